#include "shell/VantrelApp.h"

#include "shell/EnvironnementAffichage.h"

CVantrelApp::CVantrelApp() : CWinApp("Vantrel") {}

BOOL CVantrelApp::InitInstance() {
  // Environnement was built before the Qt application existed: its screen
  // metrics are read now, before anything looks at them.
  Environnement.LireMetriquesEcran();
  plateforme::MontrerFenetreProvisoire(" Vantrel 9.07 ");
  return TRUE;
}

int CVantrelApp::ExitInstance() { return CWinApp::ExitInstance(); }
