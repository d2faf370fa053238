// Stretches the working range on either side of a break point: the user
// presses on a ramp of the range's colours and drags; the colour that stood
// at the pressed height moves to the released height and both sides are
// resampled. The palette changes only on OK.
#pragma once

#include "platform/Dialog.h"

class CDialogCouleurContraste : public CDialog {
 public:
  explicit CDialogCouleurContraste(CWnd* parent = nullptr);

  int NombreCouleurs = 100;   // 100 thematic, 128 imagery
  COLORREF Rampe[256] = {};   // the range's colours, bottom-up
  int Cassure = -1;           // pixel height of the pressed point above the bottom, -1 none

  // The ramp resampled so that entry k (pressed) moves to entry m (released).
  static void Reechantillonner(const COLORREF* rampe, int n, int k, int m, COLORREF* resultat);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnLButtonUp(UINT drapeaux, CPoint point) override;
  void OnMouseMove(UINT drapeaux, CPoint point) override;

  DECLARE_MESSAGE_MAP()

 private:
  bool DansRampe(CPoint point) const;
  void TracerRampe(CDC* dc, const COLORREF* rampe) const;
  void TracerLigne(int y);
  COLORREF m_apercu[256] = {};
  int m_ligne = -1;  // height of the NOT-XOR line drawn, -1 none
};
