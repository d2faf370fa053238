// The Document menu's cleaning, joins, divisions and key rewriting, and the
// Arc and Document entries that do nothing or say they are not available:
// questions, dialogs, wait cursor and messages around the engine.
#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "commun/PreferencesGlobales.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/DialogQuiralClesModifier.h"
#include "editing/DialoguesArc.h"
#include "editing/DialoguesNettoyage.h"
#include "editing/LiensEdition.h"
#include "platform/Curseur.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "shell/MainFrame.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// These values are compared with the document's TypeGraphique to gate each command.
constexpr int TypeZones = 2;
constexpr int TypeLignes = 3;
// Joining separated arcs closes the gaps in this many passes.
constexpr int PassesJointure = 5;

// This is true only for an open zone or line document. Every arc-wide command returns early
// otherwise.
bool ZonesOuLignes(const CDocumentVecteur& d) {
  return d.Ouvert && (d.TypeGraphique == TypeZones || d.TypeGraphique == TypeLignes);
}

// Clears the arc selection and empties the object selection, with -1 as its current index. It is
// called around engine passes that delete, merge or join arcs.
void ViderSelections(CDocumentVecteur& d) {
  d.ViderSelectionArcs();
  d.SelectionObjets.Nombre = 0;
  d.SelectionObjets.Courant = -1;
}

// Marks the document as modified and to be redrawn, then invalidates the view through LiensVue.
void Modifie(CDocumentVecteur& d) {
  d.Modifie = d.ARedessiner = 1;
  LiensVue.InvaliderVue();
}

// Only Yes counts as consent. No and Cancel both return false.
bool Confirmer(const char* francais, const char* espagnol, const char* anglais) {
  return AfxMessageBox(Environnement.Texte(francais, espagnol, anglais), MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES;
}

// The text in the chosen language is used as the format for the count. snprintf cuts the message
// at 159 characters.
void MontrerCompte(const char* francais, const char* espagnol, const char* anglais, int compte,
                   UINT type = MB_OK) {
  char texte[160];
  std::snprintf(texte, sizeof texte, Environnement.Texte(francais, espagnol, anglais), compte);
  AfxMessageBox(texte, type);
}

// Asks the snapping distance of a join or division: the dialog starts at
// the view's metres per pixel, rounded down, or 1; a negative answer is 0.
bool DemanderDistance(CWnd* parent, double& distance) {
  // The start value is the view's metres per pixel, rounded down. For example, 2.7 m/pixel gives
  // 2; 0.4 gives 0, which is replaced by 1; an infinite or NaN value also gives 1.
  const double vue = std::floor(Liens.MetresParPixel());
  CDialogDistance dialogue(vue >= 1.0 && std::isfinite(vue) ? vue : 1.0, parent);
  if (dialogue.DoModal() != IDOK) return false;
  // A negative distance typed by the user becomes 0.
  distance = dialogue.m_Distance < 0.0 ? 0.0 : dialogue.m_Distance;
  return true;
}

}  // namespace

void CMainFrame::NettoyerArcs() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  {
    // The wait cursor's scope closes before Modifie, so the normal cursor is back before the view
    // is redrawn.
    CWaitCursor attente;
    d.NettoyerArcs();
  }
  Modifie(d);
}

void CMainFrame::SupprimerArcsDoubles() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  // The question is asked before the line check. On a line document the user answers and then gets
  // the not-available message, whatever the answer was.
  const bool oui = Confirmer("Etes-vous sûr de vouloir nettoyer tous les arcs en double ?",
                             "Desea realmente limpiar todos los arcos dobles ?",
                             "Are you sure to want to clean all double arcs ?");
  if (d.TypeGraphique == TypeLignes) {
    AfficherNonDisponible();
    return;
  }
  if (!oui) return;
  int compte;
  {
    CWaitCursor attente;
    compte = d.SupprimerArcsDoubles();
    ViderSelections(d);
  }
  // A negative count shows no message, but the document is still marked as modified.
  if (compte >= 0) MontrerCompte("%d arcs supprimés.", "%d arcos suprimidos.", "%d arcs deleted.", compte);
  Modifie(d);
}

void CMainFrame::FusionnerArcsConnexes() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  if (!Confirmer("Etes-vous sûr de vouloir réunir tous les arcs jointifs de même valeur ?",
                 "Desea realmente reunir todos los arcos unidos de mismo valor ?",
                 "Are you sure to want to bring together all arcs with possible union ?"))
    return;
  int compte;
  {
    CWaitCursor attente;
    // The selections are cleared both before and after the merge.
    ViderSelections(d);
    compte = d.FusionnerArcsConnexes();
    ViderSelections(d);
  }
  Modifie(d);
  // The count is shown even when it is zero.
  MontrerCompte("%d réunions effectuées.", "%d reuniones realizadas.", "%d joins done.", compte);
}

void CMainFrame::FiltrerTousArcs() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  CDialogFiltrer dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  {
    CWaitCursor attente;
    // The dialog only confirms the action. The smoothing area comes from the global preferences.
    d.FiltrerTousArcs(Preferences.SurfaceLissage);
  }
  Modifie(d);
}

void CMainFrame::GeneraliserTousArcs() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  CDialogGeneraliser dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  {
    CWaitCursor attente;
    d.GeneraliserTousArcs(Preferences.MethodeGeneralisation, Preferences.HauteurGeneralisation,
                          Preferences.PointsGeneralisation);
  }
  Modifie(d);
}

void CMainFrame::RecalculerCentroides() {
  CDocumentVecteur& d = DocumentCourant;
  // Centroids exist only in zone documents, so line documents are excluded here.
  if (!d.Ouvert || d.TypeGraphique != TypeZones) return;
  CDialogQuiralNettoyerCentroides dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  int compte;
  {
    CWaitCursor attente;
    compte = d.RecalculerCentroides(dialogue.m_Mode);
  }
  Modifie(d);
  MontrerCompte("%d centroïdes modifiés.", "%d centroides modificados.", "%d centroides moved.", compte);
}

void CMainFrame::ReunirZonesMemeValeur() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert || d.TypeGraphique != TypeZones) return;
  CDialogQuiralReunirToutesLesZones dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  int compte;
  {
    CWaitCursor attente;
    ViderSelections(d);
    compte = d.ReunirZonesMemeValeur(dialogue.m_MemeCleValeur, dialogue.m_ArcCommun, dialogue.m_RecalculerCentroide);
  }
  // Only a positive count marks the document as modified and redraws it. The message is shown in
  // every case.
  if (compte > 0) Modifie(d);
  MontrerCompte("%d réunions effectuées.", "%d reuniones realizadas.", "%d joins done.", compte);
}

void CMainFrame::NettoyageTotal() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  // The dialog is told whether the document holds zones.
  CDialogQuiralNettoyer dialogue(d.TypeGraphique == TypeZones, this);
  if (dialogue.DoModal() != IDOK) return;
  {
    CWaitCursor attente;
    ViderSelections(d);
    // The journal is emptied before the passes. The passes then run in a fixed order: clean,
    // delete free arcs, delete isolated centroids, delete doubles, merge, recompute centroids,
    // filter.
    d.ViderJournal();
    d.NettoyerArcs();
    // Arcs without zone are the isolated arcs: the one deletion covers both.
    if (dialogue.m_ArcsIsoles) d.SupprimerArcsLibres();
    if (dialogue.m_CentroidesIsoles) d.SupprimerCentroidesIsoles();
    if (dialogue.m_Doublons) d.SupprimerArcsDoubles();
    if (dialogue.m_Fusionner) d.FusionnerArcsConnexes();
    if (dialogue.m_Recalculer) d.RecalculerCentroides(0);
    // Unlike FiltrerTousArcs, this pass uses the area typed in this dialog, not the preference.
    if (dialogue.m_Filtrer) d.FiltrerTousArcs(dialogue.m_Surface);
  }
  Modifie(d);
}

void CMainFrame::JoindreArcsSepares() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  double distance;
  if (!DemanderDistance(this, distance)) return;
  int compte;
  {
    CWaitCursor attente;
    // Each of the PassesJointure passes uses the same snapping distance.
    compte = d.JoindreArcsSepares(distance, PassesJointure);
  }
  if (compte > 0) Modifie(d);
}

void CMainFrame::JoindreArcsMemeValeur() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert || d.TypeGraphique != TypeLignes) return;
  CDialogQuiralJointureValeur dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  int compte;
  {
    CWaitCursor attente;
    compte = d.JoindreArcsMemeValeur(dialogue.m_Tolerance, dialogue.m_Iterations);
  }
  // Only the view is invalidated. The document's Modifie and ARedessiner flags are not set here.
  LiensVue.InvaliderVue();
  MontrerCompte("%d jointures effectuées.", "%d uniones realizadas.", "%d joins done.", compte);
}

// Shared by both division commands: it clears the selections, marks the document as modified and
// reports the count. This message is always in French.
void CMainFrame::TerminerDivision(int compte) {
  CDocumentVecteur& d = DocumentCourant;
  ViderSelections(d);
  Modifie(d);
  char texte[96];
  std::snprintf(texte, sizeof texte, "Nombre de modifications d'arc: %d", compte);
  AfxMessageBox(texte, MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::DiviserAuxNoeuds() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  double distance;
  if (!DemanderDistance(this, distance)) return;
  int compte;
  {
    CWaitCursor attente;
    compte = d.DiviserArcsAuxNoeuds(distance);
  }
  TerminerDivision(compte);
}

void CMainFrame::DiviserAuxIntersections() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  int compte;
  {
    CWaitCursor attente;
    compte = d.DiviserArcsAuxIntersections();
  }
  TerminerDivision(compte);
}

void CMainFrame::ModifierCles() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert) return;
  CDialogQuiralClesModifier dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  d.ModifierCles(dialogue.m_Choix, dialogue.m_Prefixe, dialogue.m_Suffixe, dialogue.m_TailleMinimale,
                 dialogue.m_Remplissage);
  // The flags are set, but the view is not invalidated here.
  d.Modifie = d.ARedessiner = 1;
}

void CMainFrame::AjouterDocument() {
  if (!DocumentCourant.Ouvert) return;
  CFileDialog dialogue(TRUE, ".car", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       CDocumentVecteur::FiltreDocuments, this);
  if (dialogue.DoModal() != IDOK) return;
  // The chosen path is passed to AjouterDocument without its .car extension.
  const std::string chemin = CDocumentVecteur::CheminSansCar(dialogue.GetPathName());
  if (DocumentCourant.AjouterDocument(chemin.c_str())) {
    Invalidate(TRUE);
    return;
  }
  AfxMessageBox(Environnement.Texte("Importation impossible !", "No se pudo importar !", "Impossible import !"), MB_OK);
}

void CMainFrame::RienAFaire() {}

void CMainFrame::DiviserEnSegments() {
  AfficherNonDisponible();
}

// ---------------------------------------------------------------------------
// Enabling rules of these entries.

void CMainFrame::MettreAJourLignes(CCmdUI* pCmdUI) {
  // Enabled only while the menus are active and an open document is of the line type.
  pCmdUI->Enable(MenusActifs && DocumentCourant.Ouvert && DocumentCourant.TypeGraphique == TypeLignes);
}

void CMainFrame::AjouterSommets() {
  const CDocumentVecteur& d = DocumentCourant;
  // A current arc must be selected, otherwise the mode does not change.
  if (!ZonesOuLignes(d) || d.SelectionArcs.Courant < 0) return;
  // Each click of the view then adds a vertex to the current arc.
  ChoisirModeOutil(ModeAjoutSommets);
}

void CMainFrame::InverserSensArc() {
  CDocumentVecteur& d = DocumentCourant;
  const int a = d.SelectionArcs.Courant;
  // The current index must be in range and the arc pointer non-null before the direction is
  // reversed.
  if (!d.Ouvert || a < 0 || a >= d.NombreArcs || !d.Arcs[a]) return;
  d.Arcs[a]->InverserSens();
  d.Modifie = d.ARedessiner = 1;
  // Only the arrows of the arcs' direction show the change.
  if (AfficherSensArcs) LiensVue.InvaliderVue();
}
