// The frame's commands on the document's selection (deselect, mark, delete,
// undo, vertex coordinates), the coordinates window, the graphic scale, the
// screen capture, and the view's device context for other windows.
#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/PreferencesGlobales.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/DialogEditCoordonnees.h"
#include "editing/LiensEdition.h"
#include "geodesy/Projection.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsEdition.h"
#include "shell/CaptureEcran.h"
#include "shell/MainFrame.h"
#include "shell/OutilsVue.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

CView* ObtenirVueActive() { return CadrePrincipal ? CadrePrincipal->GetActiveView() : nullptr; }

CDC* ObtenirDCVue() {
  CView* vue = ObtenirVueActive();
  return vue ? vue->GetDC() : nullptr;
}

void LibererDCVue(CDC* dc) {
  if (CView* vue = ObtenirVueActive()) vue->ReleaseDC(dc);
}

namespace {

// The current arc of a lines or zones document, null when none.
CArc* ArcCourant(int& a) {
  const CDocumentVecteur& d = DocumentCourant;
  a = d.SelectionArcs.Courant;
  if (!d.Ouvert || d.TypeGraphique == 1 || a < 0 || a >= d.NombreArcs || !d.Arcs) return nullptr;
  return d.Arcs[a];
}

bool ObjetCourantValide() {
  const CDocumentVecteur& d = DocumentCourant;
  return d.SelectionObjets.Courant >= 0 && d.SelectionObjets.Courant < d.NombreObjets;
}

}  // namespace

void CMainFrame::DeselectionnerTout() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert) return;
  d.SelectionObjets.Courant = -1;
  d.SelectionObjets.Nombre = 0;
  d.ViderSelectionArcs();
  LiensVue.InvaliderVue();
}

void CMainFrame::MarquerSelection() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert || d.TypeGraphique != 1 || !ObjetCourantValide()) return;
  const int i = d.SelectionObjets.Courant;
  d.InverserMarquePoint(i);
  // Only the point's cross changes: it is drawn again where it stands, in
  // the mark colour while marked. Repainting the whole view for one cross
  // would redraw every object of a full document at each click.
  CView* vue = GetActiveView();
  if (!vue) return;
  vue::DCVue dc(vue);
  d.TracerObjet(dc.Dc(), i, d.TesterMarquePoint(i) ? Preferences.CouleurMarque : Preferences.CouleurSelection);
}

void CMainFrame::SupprimerSelection() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert) return;
  if (d.TypeGraphique == 1) {
    // Every listed point, in list order; the later entries follow the
    // renumbering. Point deletions cannot be undone.
    ListeSelection& l = d.SelectionObjets;
    std::vector<int> liste(l.Elements, l.Elements + std::max(l.Nombre, 0));
    for (std::size_t k = 0; k < liste.size(); ++k) {
      const int i = liste[k];
      if (i < 0 || i >= d.NombreObjets || !d.SupprimerObjet(i, 0)) continue;
      for (std::size_t j = k + 1; j < liste.size(); ++j)
        if (liste[j] > i) --liste[j];
    }
    l.Courant = -1;
    l.Nombre = 0;
    d.ViderJournal();
    LiensVue.InvaliderVue();
    return;
  }
  int a;
  CArc* arc = ArcCourant(a);
  if (!arc) return;
  if (arc->SommetSelectionne < 0) {
    const int reponse = AfxMessageBox(
        Environnement.Texte("Etes-vous sûr de vouloir supprimer tous les arcs sélectionnés ?",
                            "Realmente desea suprimir todos los arcos seleccionados ?",
                            "Are you sure to want to delete all selected arcs ?"),
        MB_YESNOCANCEL | MB_ICONQUESTION);
    if (reponse != IDYES) return;
    const int selectionnes = d.SelectionArcs.Nombre;
    if (selectionnes == 1) {
      d.EnregistrerArc(0, arc, JournalAnnulation::ArcSupprime);
      d.SupprimerArc(a);
    } else {
      // Several arcs: too many to take back.
      d.ViderJournal();
      for (int k = 0; k < selectionnes && d.SelectionArcs.Courant >= 0; ++k) d.SupprimerArc(d.SelectionArcs.Courant);
    }
    d.ViderSelectionArcs();
    if (d.TypeGraphique == 3 || selectionnes > 1) {
      d.SelectionObjets.Courant = -1;
      d.SelectionObjets.Nombre = 0;
    }
  } else if (arc->NombreSommets > 2) {
    d.EnregistrerArc(0, arc, JournalAnnulation::ArcModifie);
    arc->SupprimerSommet(arc->SommetSelectionne);
    arc->CalculerFenetre();
  } else {
    // An arc cannot keep fewer than two vertices: it goes whole.
    d.EnregistrerArc(0, arc, JournalAnnulation::ArcSupprime);
    d.SupprimerArc(a);
    d.ViderSelectionArcs();
    d.SelectionObjets.Courant = -1;
    d.SelectionObjets.Nombre = 0;
  }
  d.Modifie = d.ARedessiner = 1;
  LiensVue.InvaliderVue();
}

void CMainFrame::AnnulerEdition() {
  if (!DocumentCourant.Ouvert) return;
  DocumentCourant.RejouerJournal();
  LiensVue.InvaliderVue();
}

void CMainFrame::BasculerFenetreCoordonnees() {
  if (!FenetreCoordonnees.m_hWnd) return;
  FenetreCoordonnees.ShowWindow(FenetreCoordonnees.IsWindowVisible() ? SW_HIDE : SW_SHOW);
}

void CMainFrame::EditerCoordonneesSommet() {
  CDocumentVecteur& d = DocumentCourant;
  const CProjection* projection = BaseOuverte.ProjectionBase;
  if (!d.Ouvert || !projection) return;
  double x, y;
  CArc* arc = nullptr;
  int sommet = -1;
  if (d.TypeGraphique == 1) {
    if (!ObjetCourantValide()) return;
    d.LireCoordonnees(d.SelectionObjets.Courant, x, y);
  } else {
    int a;
    arc = ArcCourant(a);
    if (!arc || arc->SommetSelectionne < 0 || arc->SommetSelectionne >= arc->NombreSommets) return;
    sommet = arc->SommetSelectionne;
    arc->LireSommet(sommet, x, y);
  }
  double px, py;
  projection->ConvertirGeoVersProjection(x, y, px, py);
  px = std::floor(px * 100.0) / 100.0;
  py = std::floor(py * 100.0) / 100.0;
  CDialogEditCoordonnees dialogue(px, py);
  if (dialogue.DoModal() != IDOK) return;
  projection->ConvertirProjectionVersGeo(dialogue.m_X, dialogue.m_Y, x, y);
  if (arc) {
    // Recorded for Undo; the arc's window follows its vertex so that
    // picking still finds it.
    d.EnregistrerArc(0, arc, JournalAnnulation::ArcModifie);
    arc->EcrireSommet(sommet, x, y);
    arc->CalculerFenetre();
  } else {
    d.EcrireCoordonnees(d.SelectionObjets.Courant, x, y);
  }
  // A moved point or vertex is an edit like any other: Close asks to save it.
  d.Modifie = d.ARedessiner = 1;
  LiensVue.InvaliderVue();
}

void CMainFrame::BasculerEchelleGraphique() {
  AfficherEchelleGraphique = !AfficherEchelleGraphique;
  Invalidate(TRUE);
}

bool CMainFrame::EcrireCaptureEcran(int facteur) {
  // The closed dialog must leave no trace in what is captured.
  Invalidate(TRUE);
  UpdateWindow();
  CView* vue = GetActiveView();
  if (!vue) return false;
  const std::string chemin = std::string(RepertoireCapture) + "/" + NomCapture + ".jpg";
  CWaitCursor attente;
  CRect client;
  vue->GetClientRect(&client);
  return CapturerFenetre(vue, client.Width(), client.Height(), facteur, chemin.c_str(), QualiteCapture);
}

// Enabling rules.
void CMainFrame::MettreAJourMarquerSelection(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  const bool actif = MenusActifs && d.Ouvert && d.TypeGraphique == 1 && ObjetCourantValide();
  pCmdUI->Enable(actif);
  pCmdUI->SetCheck(actif && d.TesterMarquePoint(d.SelectionObjets.Courant));
}

void CMainFrame::MettreAJourSupprimerSelection(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  pCmdUI->Enable(MenusActifs && d.Ouvert && (d.SelectionObjets.Courant >= 0 || d.SelectionArcs.Courant >= 0));
}

void CMainFrame::MettreAJourAnnulerEdition(CCmdUI* pCmdUI) {
  pCmdUI->Enable(DocumentCourant.Ouvert && DocumentCourant.Annulation.Types[0] != 0);
}

void CMainFrame::MettreAJourMenusActifs(CCmdUI* pCmdUI) { pCmdUI->Enable(MenusActifs); }

void CMainFrame::MettreAJourEditerCoordonnees(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  bool actif = false;
  if (MenusActifs && d.Ouvert) {
    if (d.TypeGraphique == 1) {
      actif = ObjetCourantValide();
    } else {
      int a;
      const CArc* arc = ArcCourant(a);
      actif = arc && arc->SommetSelectionne >= 0;
    }
  }
  pCmdUI->Enable(actif);
}

void CMainFrame::MettreAJourEchelleGraphique(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs);
  pCmdUI->SetCheck(AfficherEchelleGraphique != 0);
}
