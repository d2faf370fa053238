// The colour chooser of a palette display: a grid of the display palette's
// thematic, imagery and fixed entries; the result is an entry and its colour.
// Its ">>" button edits the selected entry's levels.
//
//   CDialogCouleurChoisir choix(index, parent);   // or (colour, parent)
//   if (choix.DoModal() == IDOK) use choix.Index, choix.Couleur
#pragma once

#include "platform/Dialog.h"

class CDialogCouleurChoisir : public CDialog {
 public:
  // From a palette entry: the colour is that entry's.
  CDialogCouleurChoisir(int index, CWnd* parent = nullptr);
  // From a colour: the palette's nearest entry starts selected, and the
  // colour stays the one given until the user picks an entry.
  CDialogCouleurChoisir(COLORREF couleur, CWnd* parent = nullptr);

  int Index = 0;
  COLORREF Couleur = 0;

  // The entry under a click (-1 for none: between the blocks, beyond a block).
  static int EntreeSousClic(int x, int y);

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnLButtonDblClk(UINT drapeaux, CPoint point) override;
  afx_msg void OnModifier();

  DECLARE_MESSAGE_MAP()
};
