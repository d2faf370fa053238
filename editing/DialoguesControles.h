// The dialogs of the contour value test (its intervals) and of the zone
// overlap test (its way of reporting).
#pragma once

#include "platform/Dialog.h"

class CDialogTestValeur : public CDialog {
 public:
  explicit CDialogTestValeur(CWnd* pParent = nullptr);
  double m_Maximum = 40.0;
  double m_Minimum = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

class CDialogTestSuperposition : public CDialog {
 public:
  explicit CDialogTestSuperposition(CWnd* pParent = nullptr);
  // 0 ask at each overlap, 1 write them all to the report file.
  int m_Option = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
