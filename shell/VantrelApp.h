// The application object of Vantrel: start-up (one instance, display
// checks, the GIS root check, the database-open dialog at once) and end.
#pragma once

#include "platform/Menu.h"
#include "platform/WinApp.h"

class CVantrelApp : public CWinApp {
 public:
  CVantrelApp();
  ~CVantrelApp() override;
  BOOL InitInstance() override;
  int ExitInstance() override;
  void OnAppAbout();

  // 1 when no other instance runs; 0 when one was found and brought forward.
  static int TesterInstanceUnique();
  // The refusal of a display, as a string resource id: 61217 (a palette
  // display under 8 bits), 61218 (under 800 x 600 pixels), or 0 when it is
  // accepted.
  static UINT VerifierAffichage(int bitsParPixel, int capacitesRaster, int largeur, int hauteur);

  // The 256-entry logical palette built from PaletteEcran's tables at
  // start-up (entries 0-235 animatable, 236-255 fixed), attached to it.
  static void ConstruirePaletteLogique();

  CMenu MenuZone;
  CMenu MenuArc;
  CMenu MenuEnsembleArcs;

  DECLARE_MESSAGE_MAP()
};

// 1 once the name "Vantrel" is held by this process (the window class that
// a second start looks for).
extern int ClasseFenetreEnregistree;
