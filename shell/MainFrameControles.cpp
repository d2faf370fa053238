// The Document > Check commands: most are toggles that run their check and
// make the view draw its marks until they are chosen again.
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "commun/PaletteLumora.h"
#include "document/DocumentVecteur.h"
#include "editing/LiensEdition.h"
#include "editing/DialoguesControles.h"
#include "platform/EntreeUtilisateur.h"
#include "platform/MessageBox.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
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

// Asks for a full repaint, erasing the background, of the active view, or of the whole frame when
// no view is active. It does nothing while CadrePrincipal is null, so the toggles can run before
// the frame exists.
void InvaliderFenetre() {
  if (!CadrePrincipal) return;
  if (CView* vue = CadrePrincipal->GetActiveView())
    vue->Invalidate(TRUE);
  else
    CadrePrincipal->Invalidate(TRUE);
}

// A progress text that came too soon after the last one shown: kept (the
// latest wins) and shown by a message posted to the frame, so that the text
// left in the status bar is always the last one written ("done", the final
// count), never a stale one.
struct ProgressionRetenue {
  // Only the latest held-back text is kept; CopierTronque copies it into this 256-byte buffer,
  // replacing any earlier held text.
  char texte[256] = "";
  bool retenue = false;
  // Keeps at most one MessageProgressionRetenue in the queue. Later held-back texts only overwrite
  // texte until the handler clears this flag.
  bool messagePoste = false;
  unsigned long ecriture = 0;  // the frame's count of status texts when held back
};
// Single instance shared by AfficherProgression, which fills it, and AfficherProgressionRetenue,
// which empties it. RelierControlesAuCadre resets it.
ProgressionRetenue Retenue;

// Installed as LiensVue.AfficherEtat. A text is shown at once if at least 50 ms have passed since
// the last one shown; otherwise it is held and shown later by a posted message. Example: texts at
// 0, 20 and 40 ms. The first is shown, the 20 ms one is held, the 40 ms one replaces it, and the
// posted message then shows the 40 ms text.
void AfficherProgression(const char* texte) {
  // A default time point lies at the clock's epoch, so the first text normally passes the interval
  // test and is shown directly.
  static auto dernier = std::chrono::steady_clock::time_point{};
  if (!CadrePrincipal) return;
  const auto maintenant = std::chrono::steady_clock::now();
  if (maintenant - dernier >= IntervalleProgression) {
    dernier = maintenant;
    // A text shown directly cancels any held one, so a message still in the queue cannot put an
    // older text back over it.
    Retenue.retenue = false;
    CadrePrincipal->AfficherBarreEtat(texte);
    return;
  }
  CopierTronque(Retenue.texte, sizeof Retenue.texte, texte);
  Retenue.retenue = true;
  // The frame's write count at hold time; the handler compares it so that a held text is dropped
  // if any other status text was written after it.
  Retenue.ecriture = CadrePrincipal->EcrituresBarreEtat;
  // PostMessage gives FALSE when posting fails. The flag then stays false, and the next held-back
  // text tries to post again.
  if (!Retenue.messagePoste)
    Retenue.messagePoste = CadrePrincipal->PostMessage(CMainFrame::MessageProgressionRetenue) != FALSE;
}

// True for an open document of zones (2) or lines (3); the loops, intersections and all-checks
// commands require it.
bool ZonesOuLignes(const CDocumentVecteur& d) {
  return d.Ouvert && (d.TypeGraphique == TypeZones || d.TypeGraphique == TypeLignes);
}

// Zero errors gives a plain "no error" box. Otherwise the count is formatted, in the language
// Environnement.Texte picks, into a 96-byte buffer that snprintf never overruns.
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

// Open line documents whose TypeAttribut is 2: the only ones for which the coherence and value
// tests are enabled.
bool LignesAvecValeurs(const CDocumentVecteur& d) {
  return d.Ouvert && d.TypeGraphique == TypeLignes && d.TypeAttribut == 2;
}

bool Zones(const CDocumentVecteur& d) {
  return d.Ouvert && d.TypeGraphique == TypeZones;
}

// Shows a warning box with an exclamation icon, in the language Environnement.Texte picks.
void Avertir(const char* francais, const char* espagnol, const char* anglais) {
  AfxMessageBox(Environnement.Texte(francais, espagnol, anglais), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// Handler of the posted message. It first allows the next post, then shows the held text only if
// it is still pending and nothing else reached the status bar since it was held. In every case the
// held text is dropped afterwards.
LRESULT CMainFrame::AfficherProgressionRetenue(WPARAM, LPARAM) {
  Retenue.messagePoste = false;
  if (Retenue.retenue && Retenue.ecriture == EcrituresBarreEtat) AfficherBarreEtat(Retenue.texte);
  Retenue.retenue = false;
  return 0;
}

void CMainFrame::RelierControlesAuCadre() {
  // A message posted to an earlier frame never arrives: start afresh.
  Retenue = ProgressionRetenue{};
  // The editing engine's progress texts go through the 50 ms throttle. Escape is reported as 1
  // when a press is waiting, 0 otherwise.
  LiensVue.AfficherEtat = AfficherProgression;
  LiensVue.EchapDemande = [] { return plateforme::ToucheEchapEnAttente() ? 1 : 0; };
}

// Toggle. Choosing it while on clears the flag and repaints. Choosing it while off asks for the
// maximum and minimum and runs the curve coherence test, then sets the flag; cancelling the dialog
// leaves it off.
void CMainFrame::BasculerCoherence() {
  int& drapeau = DrapeauxControle[ControleCoherence];
  if (drapeau) {
    drapeau = 0;
    InvaliderFenetre();
    return;
  }
  CDialogTestValeur dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  {
    // The wait cursor is scoped to the test alone, so the normal cursor is back before the
    // repaint.
    CWaitCursor attente;
    DocumentCourant.TesterCoherenceCourbes(dialogue.m_Maximum, dialogue.m_Minimum);
  }
  drapeau = 1;
  InvaliderFenetre();
}

void CMainFrame::TesterValeursArc() {
  CDocumentVecteur& d = DocumentCourant;
  const int arc = d.SelectionArcs.Courant;
  // Needs an open document and a current arc (index 0 or more); otherwise nothing is asked.
  if (!d.Ouvert || arc < 0) return;
  CDialogTestValeur dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  CWaitCursor attente;
  CWnd* vue = GetActiveView();
  if (!vue) return;
  // Circles drawn straight on the view; the next repaint takes them away.
  CClientDC dc(vue);
  // The screen palette is selected and realised before drawing so the marks' colours come from it.
  // The previous palette is put back before dc is released.
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  d.TesterValeurs(&dc, arc, dialogue.m_Maximum, dialogue.m_Minimum);
  dc.SelectPalette(ancienne, FALSE);
}

void CMainFrame::BasculerSuperposition() {
  int& drapeau = DrapeauxControle[ControleSuperposition];
  if (drapeau) {
    drapeau = 0;
    InvaliderFenetre();
    return;
  }
  CDocumentVecteur& d = DocumentCourant;
  // The first choice does nothing unless an open zones document is current; the flag stays off.
  if (!Zones(d)) return;
  // An open zone would be filled as if closed and show overlaps that are
  // artefacts of its open ring: as for all the checkings, overlaps are
  // tested only once every zone closes; until then the closure check says why.
  bool ouverte;
  {
    CWaitCursor attente;
    ouverte = d.CompterObjetsZoneOuverte() > 0;
  }
  // When any zone is open, the overlap dialog is never shown and the flag stays off. The closure
  // check's own message is shown instead.
  if (ouverte) {
    TesterFermetureZones();
    return;
  }
  CDialogTestSuperposition dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  int sansSuperposition;
  {
    CWaitCursor attente;
    // A nonzero result means no overlap was found: a message is shown and the flag stays off.
    sansSuperposition = d.TesterSuperpositionZones(dialogue.m_Option);
  }
  if (sansSuperposition) {
    AfxMessageBox(Environnement.Texte("Aucune superposition.", "Ninguna superposicion.", "No superposition."), MB_OK);
    return;
  }
  // Overlap marks replace any centroid or duplicate-centroid marks; those flags are cleared before
  // this one is set.
  DrapeauxControle[ControleCentroides] = DrapeauxControle[ControleCentroidesDoubles] = 0;
  drapeau = 1;
  InvaliderFenetre();
  // Option 1 gets the message pointing to TestSuperposition.txt in the user folder; any other
  // option gets the short message.
  if (dialogue.m_Option == 1)
    AfxMessageBox(Environnement.Texte("Test negatif ! Résultat dans le fichier TestSuperposition.txt dans le "
                                      "répertoire de l'utilisateur.",
                                      "Errores ! Resultado en el archivo TestSuperposition.txt en el directorio del "
                                      "usuario.",
                                      "Errors ! List of errors in the TestSuperposition.txt file in the user "
                                      "directory."),
                  MB_OK);
  else
    AfxMessageBox(Environnement.Texte("Test negatif !", "Errores !", "Errors !"), MB_OK);
}

void CMainFrame::TesterFermetureZoneCourante() {
  CDocumentVecteur& d = DocumentCourant;
  const int objet = d.SelectionObjets.Courant;
  // The current object must be a valid index below NombreObjets. The test is given its zone number
  // from NumerosZones, not the object index.
  if (!Zones(d) || objet < 0 || objet >= d.NombreObjets) return;
  if (d.TesterFermetureZone(d.NumerosZones[objet]))
    AfxMessageBox(Environnement.Texte("La zone est bien fermée.", "La zona esta cerrada.", "The zone is closed."), MB_OK);
  else
    AfxMessageBox(Environnement.Texte("La zone n'est pas bien fermée.", "La zona no esta cerrada.",
                                      "The zone is not closed."),
                  MB_OK);
}

void CMainFrame::TesterSuperpositionZoneCourante() {
  CDocumentVecteur& d = DocumentCourant;
  const int objet = d.SelectionObjets.Courant;
  if (!Zones(d) || objet < 0 || objet >= d.NombreObjets) return;
  int superposee;
  {
    CWaitCursor attente;
    superposee = d.TesterSuperpositionZone(objet);
  }
  // Unlike the full overlap toggle, a hit sets the overlap flag directly, without clearing the
  // centroid flags.
  if (!superposee) {
    Avertir("Aucune superposition avec une autre zone.", "Ninguna sobreposición con otra zona.", "No intersection.");
    return;
  }
  Avertir("Superposition détectée !", "Sobreposición con otra zona !", "Intersection detected !");
  DrapeauxControle[ControleSuperposition] = 1;
  InvaliderFenetre();
}

void CMainFrame::TesterFermetureArcs() {
  CDocumentVecteur& d = DocumentCourant;
  // Needs at least one selected arc; otherwise only a warning is shown.
  if (d.SelectionArcs.Nombre < 1) {
    Avertir("Aucun arc séléctionné !", "Ningún arco ha sido seleccionado !", "No arc selected !");
    return;
  }
  int fermes = 0;
  // With an active view the test draws on it using the screen palette. Without one, it gets a null
  // DC and only its result is used.
  if (CWnd* vue = GetActiveView()) {
    CClientDC dc(vue);
    CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
    dc.RealizePalette();
    fermes = d.TesterFermetureArcsSelectionnes(&dc);
    dc.SelectPalette(ancienne, FALSE);
  } else {
    fermes = d.TesterFermetureArcsSelectionnes(nullptr);
  }
  if (fermes) {
    Avertir("Ensemble d'arcs bien fermé.", "El conjunto de arcos seleccionados está cerrado.",
            "Set of arcs well closed.");
    return;
  }
  Avertir("Ensemble d'arcs non fermé !", "El conjunto de arcos seleccionados no está cerrado !",
          "Not a closed set of arcs !");
  Invalidate(TRUE);
}

void CMainFrame::MettreAJourCoherence(CCmdUI* pCmdUI) {
  // Enabled only for open line documents whose TypeAttribut is 2. The check mark follows the
  // coherence flag.
  pCmdUI->Enable(MenusActifs && LignesAvecValeurs(DocumentCourant));
  pCmdUI->SetCheck(DrapeauxControle[ControleCoherence]);
}
void CMainFrame::MettreAJourTestValeurs(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && LignesAvecValeurs(DocumentCourant));
}
void CMainFrame::MettreAJourSuperposition(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && Zones(DocumentCourant));
  pCmdUI->SetCheck(DrapeauxControle[ControleSuperposition]);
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
    // Runs with a wait cursor and no dialog. The flag is set whatever the test finds.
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

// Shared toggle for ControleCentroides and ControleCentroidesDoubles. The zones-only rule applies
// to ControleCentroides; duplicate centroids are tested on any open document. The flag is set only
// when errors are found, and the count is reported either way.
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
    // The whole group is cleared, including this flag, before drapeau is set again, so only the
    // flag just tested stays on.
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
  // Test becomes 1 only when no zone is open. Example: 3 open zones gives 0.
  const int test = ouverts == 0 ? 1 : 0;
  // The document is marked for redrawing and as modified only when the result changes, so
  // repeating the check on unchanged data leaves it unmodified.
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

// Runs every check in one go, with no dialog, no message and no DrapeauxControle change. Zone and
// line documents get both simplicity tests. Zone documents then also get the closure, centroid and
// duplicate tests.
void CMainFrame::ToutesVerifications() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  CWaitCursor attente;
  d.TesterSimplicite();
  d.TesterExtraSimplicite();
  if (d.TypeGraphique != TypeZones) return;
  const int fermees = d.TesterFermetureZones();
  d.TesterCentroides();
  d.TesterCentroidesDoubles();
  // As in BasculerSuperposition, overlaps with option 1 are tested only when the closure test
  // returned nonzero.
  if (fermees) d.TesterSuperpositionZones(1);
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
  // Enabled only for zone documents, matching the type test in BasculerCentroides.
  pCmdUI->Enable(MenusActifs && DocumentCourant.Ouvert && DocumentCourant.TypeGraphique == TypeZones);
  pCmdUI->SetCheck(DrapeauxControle[ControleCentroides]);
}
void CMainFrame::MettreAJourCentroidesDoubles(CCmdUI* pCmdUI) {
  // Duplicate centroids are enabled for any open document, whatever its graphic type.
  pCmdUI->Enable(MenusActifs && DocumentCourant.Ouvert);
  pCmdUI->SetCheck(DrapeauxControle[ControleCentroidesDoubles]);
}
