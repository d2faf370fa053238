// The Document > Check commands: most are toggles that run their check and
// make the view draw its marks until they are chosen again.
#include "commun/EnvironnementAffichage.h"
#include "document/DocumentVecteur.h"
#include "editing/LiensEdition.h"
#include "platform/MessageBox.h"
#include "platform/Curseur.h"
#include "platform/Document.h"
#include "resources/IdentifiantsEdition.h"
#include "shell/MainFrame.h"
#include "shell/ObjetsGlobaux.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int TypeZones = 2;
constexpr int TypeLignes = 3;
// The status bar is repainted at most this often by progress texts.
constexpr auto IntervalleProgression = std::chrono::milliseconds(50);

void InvaliderFenetre() {
  if (!CadrePrincipal) return;
  if (CView* vue = CadrePrincipal->GetActiveView())
    vue->Invalidate(TRUE);
  else
    CadrePrincipal->Invalidate(TRUE);
}

void AfficherProgression(const char* texte) {
  static auto dernier = std::chrono::steady_clock::time_point{};
  const auto maintenant = std::chrono::steady_clock::now();
  if (!CadrePrincipal || maintenant - dernier < IntervalleProgression) return;
  dernier = maintenant;
  CadrePrincipal->AfficherBarreEtat(texte);
}

bool ZonesOuLignes(const CDocumentVecteur& d) {
  return d.Ouvert && (d.TypeGraphique == TypeZones || d.TypeGraphique == TypeLignes);
}

void MontrerErreurs(int erreurs) {
  if (erreurs == 0) {
    AfxMessageBox(Environnement.Texte("Aucune erreur.", "Ningún error.", "No error."), MB_OK);
    return;
  }
  char texte[96];
  std::snprintf(texte, sizeof texte,
                Environnement.Texte("%d erreur(s) détectée(s) !", " %d error(es) !", "%d error(s) detected !"), erreurs);
  AfxMessageBox(texte, MB_OK);
}

}  // namespace

void CMainFrame::RelierControlesAuCadre() {
  LiensVue.AfficherEtat = AfficherProgression;
}

// Loops and intersections exclude each other; the centroid, duplicate
// centroid and overlap flags form the other group.
void CMainFrame::BasculerBoucles() {
  int& drapeau = DrapeauxControle[ControleBoucles];
  if (drapeau) {
    drapeau = 0;
    InvaliderFenetre();
    return;
  }
  {
    CWaitCursor attente;
    DocumentCourant.TesterSimplicite();
  }
  drapeau = 1;
  DrapeauxControle[ControleIntersections] = 0;
  InvaliderFenetre();
}

void CMainFrame::BasculerIntersections() {
  int& drapeau = DrapeauxControle[ControleIntersections];
  if (drapeau) {
    drapeau = 0;
    InvaliderFenetre();
    return;
  }
  {
    CWaitCursor attente;
    DocumentCourant.TesterExtraSimplicite();
  }
  drapeau = 1;
  DrapeauxControle[ControleBoucles] = 0;
  InvaliderFenetre();
}

void CMainFrame::BasculerCentroides(int controle) {
  int& drapeau = DrapeauxControle[controle];
  if (drapeau) {
    drapeau = 0;
    InvaliderFenetre();
    return;
  }
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert || (controle == ControleCentroides && d.TypeGraphique != TypeZones)) return;
  int erreurs;
  {
    CWaitCursor attente;
    erreurs = controle == ControleCentroides ? d.TesterCentroides() : d.TesterCentroidesDoubles();
  }
  if (erreurs != 0) {
    DrapeauxControle[ControleCentroides] = DrapeauxControle[ControleCentroidesDoubles] =
        DrapeauxControle[ControleSuperposition] = 0;
    drapeau = 1;
    InvaliderFenetre();
  }
  MontrerErreurs(erreurs);
}

void CMainFrame::BasculerCentroidesZones() {
  BasculerCentroides(ControleCentroides);
}

void CMainFrame::BasculerCentroidesDoubles() {
  BasculerCentroides(ControleCentroidesDoubles);
}

void CMainFrame::TesterFermetureZones() {
  CDocumentVecteur& d = DocumentCourant;
  int ouverts;
  {
    CWaitCursor attente;
    ouverts = d.CompterObjetsZoneOuverte();
  }
  const int test = ouverts == 0 ? 1 : 0;
  if (d.Test != test) {
    d.Test = test;
    d.ARedessiner = 1;
    d.Modifie = 1;
  }
  AfxMessageBox(test ? Environnement.Texte("Toutes les zones sont bien fermées.",
                                           "Todas las zonas estan bien cerradas.", "All zones are well closed.")
                     : Environnement.Texte("Toutes les zones ne sont pas bien fermées !",
                                           "Todas las zonas no están bien cerradas !", "Not all zones are closed !"),
                MB_OK);
}

void CMainFrame::ToutesVerifications() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  CWaitCursor attente;
  d.TesterSimplicite();
  d.TesterExtraSimplicite();
  if (d.TypeGraphique != TypeZones) return;
  d.TesterFermetureZones();
  d.TesterCentroides();
  d.TesterCentroidesDoubles();
}

void CMainFrame::MettreAJourBoucles(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && ZonesOuLignes(DocumentCourant));
  pCmdUI->SetCheck(DrapeauxControle[ControleBoucles]);
}
void CMainFrame::MettreAJourIntersections(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && ZonesOuLignes(DocumentCourant));
  pCmdUI->SetCheck(DrapeauxControle[ControleIntersections]);
}
void CMainFrame::MettreAJourCentroidesZones(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && DocumentCourant.Ouvert && DocumentCourant.TypeGraphique == TypeZones);
  pCmdUI->SetCheck(DrapeauxControle[ControleCentroides]);
}
void CMainFrame::MettreAJourCentroidesDoubles(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && DocumentCourant.Ouvert);
  pCmdUI->SetCheck(DrapeauxControle[ControleCentroidesDoubles]);
}
