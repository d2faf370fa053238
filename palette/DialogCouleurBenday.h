// A Benday chart: a 10 x 10 grid of colours built from cyan, magenta and
// yellow levels (two channels across the grid, the third fixed at a
// percentage), held in scratch entries of the other range. The user drags
// grid colours onto entries of the working range, or swaps two entries of
// the range; Ctrl-click copies the whole grid into the range's first 100
// entries. The seventh channel order shows the other range's own colours.
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogCouleurBenday : public CDialog {
 public:
  explicit CDialogCouleurBenday(CWnd* parent = nullptr);

  int Pourcentage = 20;  // level of the fixed channel, 0-100
  CString Libelle;       // text of the fixed channel's label

  // First entry of the grid: in the other range.
  static int BaseGrille();
  // Fills the grid's 100 scratch entries for a channel order (0-5) and a
  // percentage; order 6 gives them back their own colours.
  static void RemplirGrille(int ordre, int pourcentage);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnLButtonUp(UINT drapeaux, CPoint point) override;
  void OnMouseMove(UINT drapeaux, CPoint point) override;
  afx_msg void OnOrdre();
  afx_msg void OnPourcentage();

  DECLARE_MESSAGE_MAP()

 private:
  int Ordre() const;
  void Rafraichir();
  int EntreePlage(CPoint point) const;
  int EntreeGrille(CPoint point) const;
  CPoint m_carre{-1, -1};
};
