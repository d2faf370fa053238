// The cursor-coordinates window: geographic and projected position of the
// mouse in the view, and the distance measured by a tool.
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogGlobeCoordonnees : public CDialog {
 public:
  CDialogGlobeCoordonnees();
  // Shows the window (made on first use) near the top right of the
  // parent's client area; 0 when it cannot be made.
  int Creer(CWnd* parent);
  // The position of a pixel of the view.
  void AfficherCoordonnees(int x, int y);
  // A distance in metres; "***" for a negative one.
  void AfficherDistance(double d);
  void DoDataExchange(CDataExchange* pDX) override;

  // The texts of a geographic position in the interface language: degrees,
  // minutes and seconds, or decimal degrees (navigation not 0).
  static void TextesGeographiques(double longitude, double colatitude, int navigation, int langue, CString& texteLongitude,
                                  CString& texteLatitude);

  CString LatitudeTexte = "***";
  CString LongitudeTexte = "***";
  CString YTexte = "***";
  CString XTexte = "***";
  CString DistanceTexte = "***";
};
