// Edits one colour by its red, green and blue levels on the level-bar panel
// and returns the new levels; the caller writes them where it wants. The
// dialog borrows palette entries 100-195 (its bars) and 230 (its preview)
// while it runs and gives every entry back when it closes.
//
//   CDialogCouleurModifier modification(couleur, parent);
//   if (modification.DoModal() == IDOK) use RougeChoisi, VertChoisi, BleuChoisi
#pragma once

#include "platform/Dialog.h"

class CDialogCouleurModifier : public CDialog {
 public:
  // Only the three low bytes of the colour count (a palette-relative colour
  // gives its levels).
  CDialogCouleurModifier(COLORREF couleur, CWnd* parent = nullptr);

  int RougeChoisi = 0;
  int VertChoisi = 0;
  int BleuChoisi = 0;
  COLORREF CouleurInitiale = 0;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnMouseMove(UINT drapeaux, CPoint point) override;

  DECLARE_MESSAGE_MAP()

 private:
  void RemplirEntreesTravail();
  void RendrePalette();
  int m_rouge[256] = {};
  int m_vert[256] = {};
  int m_bleu[256] = {};
};
