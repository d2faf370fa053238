// The coordinates of one point or vertex in projected metres, edited as two
// plain numbers.
#pragma once

#include "platform/Dialog.h"

class CDialogEditCoordonnees : public CDialog {
 public:
  CDialogEditCoordonnees(double x, double y, CWnd* pParent = nullptr);

  double m_X;
  double m_Y;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
