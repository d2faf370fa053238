// The process-wide objects of the frame. The others are defined beside their
// classes (Environnement, PaletteEcran, BaseOuverte, DocumentCourant); each
// carries its rank (commun/RangsConstruction.h), which fixes the order of
// construction (increasing rank) and destruction (the reverse).
#include "shell/ObjetsGlobaux.h"

#include "commun/RangsConstruction.h"
#include "shell/MainFrame.h"

OBJET_GLOBAL(kRangApplication) CVantrelApp ApplicationVantrel;

// Set while the program runs (no destruction to order).
CMainFrame* CadrePrincipal = nullptr;
int ClasseFenetreEnregistree = 0;
