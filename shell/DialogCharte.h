// The colours-and-patterns bar under the view: the working range of the
// display palette as a strip, the first 38 patterns, and a sample of the
// current colour and pattern; a click on the strip makes its entry current.
#pragma once

#include "platform/Dialog.h"

class CDialogCharte : public CDialog {
 public:
  CDialogCharte();
  // Makes the window on first use and places it along the bottom of the
  // parent's client area, hidden; 0 when it cannot be made.
  int Creer(CWnd* parent);
  void OnPaint() override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;

  DECLARE_MESSAGE_MAP()

 private:
  void TracerEchantillon(CDC* dc, bool uni);
};
