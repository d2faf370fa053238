// The colour-and-pattern chooser of a palette display: the palette grid of
// the colour chooser beside the 100 fill patterns, with a preview; the result
// is an entry (callers take its colour from the palette) and a pattern.
//
//   CDialogCouleurTrameChoisir choix(index, trame, parent);
//   if (choix.DoModal() == IDOK) use choix.Index, choix.Trame
#pragma once

#include "platform/Dialog.h"

class CDialogCouleurTrameChoisir : public CDialog {
 public:
  // An index of -1 is taken as entry 0 and a pattern of 0 as pattern 1.
  CDialogCouleurTrameChoisir(int index, int trame, CWnd* parent = nullptr);

  int Index = 0;
  COLORREF Couleur = 0;
  int Trame = 1;

  // The pattern under a click in the pattern columns, or 0.
  static int TrameSousClic(int x, int y);

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnLButtonDblClk(UINT drapeaux, CPoint point) override;

  DECLARE_MESSAGE_MAP()
};
