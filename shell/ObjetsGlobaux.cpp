// The process-wide objects, defined together so that their construction
// order (top to bottom) and destruction order (bottom to top) are fixed.
#include "shell/ObjetsGlobaux.h"

#include "document/DocumentVecteur.h"
#include "shell/MainFrame.h"
#include "shell/PreferencesGlobales.h"

EnvironnementAffichage Environnement;
char RepertoireDemarrage[260] = "C:\\";
CPaletteLumora PaletteEcran;
SessionBase BaseOuverte;
PreferencesGlobales Preferences;
CDocumentVecteur DocumentCourant;

CVantrelApp ApplicationVantrel;

// Set while the program runs (no destruction to order).
CMainFrame* CadrePrincipal = nullptr;
int ClasseFenetreEnregistree = 0;
