// The legend editors and cartography pages reach the view, the backgrounds
// and the status bar through their links, filled here.
#include "editing/LiensEdition.h"
#include "platform/Wnd.h"
#include "shell/GestionFonds.h"
#include "shell/MainFrame.h"
#include "thematic/LiensThematique.h"

void CMainFrame::RelierThematiqueAuCadre() {
  LiensCadreThematique.ObtenirDCVue = [] { return ObtenirDCVue(); };
  LiensCadreThematique.LibererDCVue = [](CDC* dc) { LibererDCVue(dc); };
  LiensCadreThematique.RedessinerVue = [] {
    if (CView* vue = ObtenirVueActive()) {
      vue->Invalidate(TRUE);
      vue->UpdateWindow();
    }
  };
  LiensCadreThematique.RedessinerFonds = [] { Fonds.RedessinerFonds(); };
  LiensCadreThematique.RedessinerEntree = [](int entree) { Fonds.TracerEntree(entree); };
  LiensCadreThematique.AfficherEtat = [](const char* texte) { LiensVue.AfficherEtat(texte); };
  LiensCadreThematique.EchapDemande = [] { return LiensVue.EchapDemande(); };
}
