// Swaps two entries of the working range by dragging one onto the other in a
// grid of the range (four columns of 32, row 0 at the bottom). The caller
// keeps the backup and restores what it must.
#pragma once

#include "platform/Dialog.h"

class CDialogCouleurPermuter : public CDialog {
 public:
  explicit CDialogCouleurPermuter(CWnd* parent = nullptr);

  // The entry of the range under a point (press: strict column bounds,
  // release: the cells' own pixels), or -1.
  static int EntreeSousPression(int x, int y);
  static int EntreeSousRelachement(int x, int y);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnLButtonUp(UINT drapeaux, CPoint point) override;
  void OnMouseMove(UINT drapeaux, CPoint point) override;

  DECLARE_MESSAGE_MAP()

 private:
  CPoint m_carre{-1, -1};  // where the drag square is drawn
};
