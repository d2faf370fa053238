#include "shell/DialogBrowser.h"

#include "commun/RangsConstruction.h"

OBJET_GLOBAL(kRangFenetresOutils) CDialogBrowser NavigateurMetadonnees;

void CDialogBrowser::AfficherPage(const char* chemin, int, CWnd* parent) {
  if (Afficher(chemin, parent)) ShowWindow(SW_SHOW);
}
