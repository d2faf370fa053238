// Display > Projection graticules: the step, kind and colour of the grid.
#pragma once

#include "platform/Dialog.h"

class CDialogAmorces : public CDialog {
 public:
  explicit CDialogAmorces(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPaint() override;
  void OnCouleur();

  double Intervalle = 1000.0;  // metres, 1 to 10,000,000
  int TypeAmorces = 0;         // 0 lines, 1 tick marks
  int Couleur = 236;           // display-palette index

  DECLARE_MESSAGE_MAP()
};
