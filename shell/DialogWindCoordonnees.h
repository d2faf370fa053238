// A study window typed in: two corners in degrees, minutes and seconds
// (CDialogWindCoordonnees), or in projected metres (CDialogWindProjection).
// Both start from the current window; the caller applies the result.
#pragma once

#include "platform/Dialog.h"

class CDialogWindCoordonnees : public CDialog {
 public:
  explicit CDialogWindCoordonnees(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  // Lower-left longitude, lower-left latitude, upper-right longitude,
  // upper-right latitude; hemisphere 1 for West or South.
  int Degres[4] = {}, Minutes[4] = {}, Hemisphere[4] = {};
  double Secondes[4] = {};
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the result, study-window coordinates
};

class CDialogWindProjection : public CDialog {
 public:
  explicit CDialogWindProjection(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // metres
};
