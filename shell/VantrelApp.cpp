#include "shell/VantrelApp.h"

CVantrelApp::CVantrelApp() : CWinApp("Vantrel") {}

BOOL CVantrelApp::InitInstance() {
  plateforme::MontrerFenetreProvisoire(" Vantrel 9.07 ");
  return TRUE;
}

int CVantrelApp::ExitInstance() { return CWinApp::ExitInstance(); }
