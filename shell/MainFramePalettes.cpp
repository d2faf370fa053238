// The digitising palettes in the frame: what they reach of the frame and the
// view, their creation with the frame, and Document > Automatic arc value
// increment, which shows the value-increment palette with tool mode 17.
#include "commun/ModesOutil.h"
#include "commun/Utilitaires.h"
#include "database/DialogRelation.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensPalettes.h"
#include "editing/TamponSaisie.h"
#include "platform/CmdUI.h"
#include "platform/DC.h"
#include "shell/MainFrame.h"

#include <cstdio>

namespace {
constexpr int TypeLignes = 3;
constexpr int AttributValeur = 2;
}  // namespace

void CMainFrame::RelierPalettesAuCadre() {
  LiensCadrePalettes.ObtenirDCVue = [] { return ObtenirDCVue(); };
  LiensCadrePalettes.LibererDCVue = [](CDC* dc) { LibererDCVue(dc); };
  LiensCadrePalettes.AfficherDistance = [](double metres) {
    if (CadrePrincipal) CadrePrincipal->FenetreCoordonnees.AfficherDistance(metres);
  };
  LiensCadrePalettes.ActiverMenus = [] {
    if (CadrePrincipal) CadrePrincipal->ActiverMenus();
  };
  LiensCadrePalettes.DesactiverMenus = [] {
    if (CadrePrincipal) CadrePrincipal->DesactiverMenus();
  };
  LiensCadrePalettes.RetablirModeOutil = [] {
    if (CadrePrincipal) CadrePrincipal->RetablirModeOutil();
  };
  // The snapping relation: one of the zones, lines and points relations.
  LiensCadrePalettes.ChoisirRelationAccrochage = [](const char* titre, CString& nom) {
    CDialogRelation choix(&BaseOuverte, arbres::kMasqueObjets, CadrePrincipal);
    CopierTronque(choix.Titre, sizeof choix.Titre, titre);
    if (choix.DoModal() != IDOK || choix.RelationChoisie < 1 || choix.RelationChoisie > BaseOuverte.NombreRelations)
      return 0;
    nom = BaseOuverte.Relations[choix.RelationChoisie]->Nom;
    return choix.RelationChoisie;
  };
  // A document reset forgets what was digitised and hides the palettes.
  Liens.OublierSaisie = [] {
    OublierSaisieObjet();
    if (CadrePrincipal) CadrePrincipal->CacherPalettes();
  };
}

void CMainFrame::CreerPalettes() {
  for (CPaletteSaisie* palette : std::initializer_list<CPaletteSaisie*>{
           &BarreSaisiePoint, &BarreSaisieLigne, &BarreSaisieArc, &BarreSaisieZone, &BarreIncrementValeur})
    palette->CreerCachee(this);
}

void CMainFrame::IncrementerValeursArcs() {
  const CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert || d.TypeGraphique != TypeLignes || d.TypeAttribut != AttributValeur) return;
  if (!BarreIncrementValeur.Creer(this)) return;
  DesactiverMenus();
  ChoisirModeOutil(ModeIncrementValeur);
}

void CMainFrame::MettreAJourIncrementerValeurs(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  pCmdUI->Enable(MenusActifs && d.Ouvert && d.TypeGraphique == TypeLignes && d.TypeAttribut == AttributValeur);
}
