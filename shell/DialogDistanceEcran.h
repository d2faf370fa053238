// The on-screen distance window: the view fills its texts while the distance
// tool is on; Init empties the line, Exit (or Esc) ends the tool.
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogDistanceEcran : public CDialog {
 public:
  CDialogDistanceEcran();
  // Shows the window (made on first use), its texts reset, near the top
  // right of the parent's client area; 0 when it cannot be made.
  int Creer(CWnd* parent);
  void Terminer();
  void Reinitialiser();
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange* pDX) override;

  CString LatitudeTexte = "***";
  CString LongitudeTexte = "***";
  CString LongueurLigneTexte = "0";
  CString LongueurSegmentTexte = "0";
  double LongueurSegment = 0.0;
  double LongueurLigne = 0.0;

  DECLARE_MESSAGE_MAP()
};

extern CDialogDistanceEcran FenetreDistance;
