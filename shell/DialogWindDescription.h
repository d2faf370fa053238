// The description of a study window: its corners in degrees and in
// projected metres, the projection, the drawing resolution and the ground
// size of a pixel. CDialogWindDescription describes the current window;
// CDialogWindConfirmer describes a proposed one and asks to take it.
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogWindDescription : public CDialog {
 public:
  explicit CDialogWindDescription(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange* pDX) override;

  CString NomProjection, Resolution, Precision;
  CString Longitude1, Latitude1, Projete1;
  CString Longitude2, Latitude2, Projete2;

 protected:
  CDialogWindDescription(UINT modele, CWnd* parent);
  // Projection name, the resolution, and the other texts " ".
  void Initialiser();
};

class CDialogWindConfirmer : public CDialogWindDescription {
 public:
  // The proposed window in study-window coordinates.
  CDialogWindConfirmer(double x1, double y1, double x2, double y2, CWnd* parent = nullptr);
};
