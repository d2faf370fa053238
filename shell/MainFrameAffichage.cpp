// The Display menu of the main frame: what the view draws over the
// backgrounds and the document (graticules, zone numbers, keys or values,
// closure errors, arc directions, the maps collection), the colours bar and
// Refresh.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "platform/CmdUI.h"
#include "platform/Fichier.h"
#include "resources/IdentifiantsShell.h"
#include "shell/DessinVue.h"
#include "shell/DialogAmorces.h"
#include "database/DirectoryDialog.h"
#include "shell/GestionFonds.h"

#include <cstdio>

namespace {

// Shared by the helpers and update handlers below, so a test on a closed document is false
// whatever its type fields still hold.
bool Document() { return DocumentCourant.Ouvert != 0; }
bool Graphique(int a, int b = 0) {
  return Document() && (DocumentCourant.TypeGraphique == a || DocumentCourant.TypeGraphique == b);
}
// Keys need attribute type 1 or 3 and values need 2 or 3, so a type 3 document enables both
// toggles, while MettreAJourCles rejects a type 2 one.
bool Attribut(int a, int b) {
  return Document() && (DocumentCourant.TypeAttribut == a || DocumentCourant.TypeAttribut == b);
}

}  // namespace

// If Creer fails, the command does nothing; otherwise the colours bar is shown and made the active
// window.
void CMainFrame::AfficherCharte() {
  if (!FenetreCharte.Creer(this)) return;
  FenetreCharte.ShowWindow(SW_SHOW);
  FenetreCharte.SetActiveWindow();
}

// A toggle whose two directions differ: switching off needs no dialog, while switching on asks for
// the interval, type and colour, and a cancelled dialog leaves the graticules off.
void CMainFrame::ChoisirAmorces() {
  if (AfficherAmorces) {
    AfficherAmorces = 0;
    Invalidate(TRUE);
    return;
  }
  CDialogAmorces dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  GrilleAffichage.Pas = dialogue.Intervalle;
  GrilleAffichage.Type = dialogue.TypeAmorces;
  GrilleAffichage.Couleur = dialogue.Couleur;
  AfficherAmorces = 1;
  Invalidate(TRUE);
}

// Switching off also empties FichierCartotheque; switching on needs a chosen directory that can
// actually be entered.
void CMainFrame::ChoisirCartotheque() {
  if (AfficherCartotheque) {
    AfficherCartotheque = 0;
    FichierCartotheque[0] = '\0';
    Invalidate(TRUE);
    return;
  }
  CDirectoryDialog dialogue(Environnement.Texte(" Répertoire des documents ", " Directorio de los documentos ",
                                                " Directory of the documents "),
                            nullptr, this);
  if (dialogue.DoModal() != IDOK) return;
  dialogue.LireRepertoire(FichierCartotheque);
  // Entering the directory is the test; an empty name or a failure leaves the flag at 0, though
  // FichierCartotheque keeps the name read.
  if (FichierCartotheque[0] == '\0' || !plateforme::ChangerRepertoire(FichierCartotheque)) return;
  // The working directory goes back to RepertoireDemarrage, which the test just changed.
  plateforme::ChangerRepertoire(RepertoireDemarrage);
  AfficherCartotheque = 1;
  Invalidate(TRUE);
}

void CMainFrame::BasculerNumerosZones() {
  AfficherNumerosZones = !AfficherNumerosZones;
  Invalidate(TRUE);
}

void CMainFrame::BasculerFermetureZones() {
  AfficherFermetureZones = !AfficherFermetureZones;
  Invalidate(TRUE);
}

void CMainFrame::BasculerCles() {
  AfficherCles = !AfficherCles;
  // Keys and values share the place under the object: never both.
  if (AfficherCles) AfficherValeurs = 0;
  Invalidate(TRUE);
}

void CMainFrame::BasculerValeurs() {
  AfficherValeurs = !AfficherValeurs;
  if (AfficherValeurs) AfficherCles = 0;
  Invalidate(TRUE);
}

void CMainFrame::BasculerSensArcs() {
  AfficherSensArcs = !AfficherSensArcs;
  Invalidate(TRUE);
}

void CMainFrame::Rafraichir() {
  RedessinerFenetre();
}

void CMainFrame::MettreAJourAmorces(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs);
  pCmdUI->SetCheck(AfficherAmorces != 0);
}

void CMainFrame::MettreAJourCartotheque(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs);
  pCmdUI->SetCheck(AfficherCartotheque != 0);
}

void CMainFrame::MettreAJourNumerosZones(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && Graphique(2));
  // The check appears only while Graphique(2) holds: the flag survives opening another kind of
  // document but then shows unchecked.
  pCmdUI->SetCheck(AfficherNumerosZones && Graphique(2));
}

void CMainFrame::MettreAJourFermetureZones(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && Graphique(2));
  // Unlike zone numbers, this check follows the flag even while the item is disabled.
  pCmdUI->SetCheck(AfficherFermetureZones != 0);
}

void CMainFrame::MettreAJourCles(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && Attribut(1, 3));
  pCmdUI->SetCheck(AfficherCles != 0);
}

void CMainFrame::MettreAJourValeurs(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && Attribut(2, 3));
  pCmdUI->SetCheck(AfficherValeurs != 0);
}

void CMainFrame::MettreAJourSensArcs(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && Graphique(2, 3));
  pCmdUI->SetCheck(AfficherSensArcs != 0);
}
