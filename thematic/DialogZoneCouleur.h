// How "Fill every zone" paints: all zones in one colour, or each in the
// palette colours.
//
//   CDialogZoneCouleur d(choix, couleur, this);
//   if (d.DoModal() == IDOK) use d.PeintureUniforme, d.CouleurUniforme
#pragma once

#include "platform/Dialog.h"

class CDialogZoneCouleur : public CDialog {
 public:
  CDialogZoneCouleur(int peinture, COLORREF couleur, CWnd* parent = nullptr);

  int PeintureUniforme = 0;  // 0 one colour, 1 the palette colours
  COLORREF CouleurUniforme = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPaint() override;
  afx_msg void OnCouleur();
  afx_msg void OnChoix();
  DECLARE_MESSAGE_MAP()
};
