// The digitising options: a fixed distance between two digitised points and
// a fixed angle between two segments, which the view applies to the clicks
// of the arc tool. OK writes them into the preferences.
#pragma once

#include "platform/Dialog.h"

class CDialogSaisieOptions : public CDialog {
 public:
  explicit CDialogSaisieOptions(CWnd* pParent = nullptr);

  int ContrainteDistance = 0;
  double DistanceImposee = 0.0;
  int ContrainteAngle = 0;
  double AngleImpose = 0.0;
  // Shown, never stored: no setting of this system follows them.
  int Accrochage = 0;
  int Poursuite = 0;

  // The values a stored constraint is replaced with when out of range.
  static constexpr double AngleParDefaut = 0.0;
  static constexpr double DistanceParDefaut = 100.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void ActiverChamps();
  DECLARE_MESSAGE_MAP()
};
