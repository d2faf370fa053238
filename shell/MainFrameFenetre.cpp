// The Window menu: the study window's description, and its change on
// screen, from a saved window, a georeferenced image, the document, typed
// corners, and back and forward in the zoom history; saving a window.
#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "platform/FileDialog.h"
#include "resources/IdentifiantsShell.h"
#include "document/DocumentVecteur.h"
#include "geodesy/Projection.h"
#include "resources/IdentifiantsCadre.h"
#include "shell/DialogWindCharger.h"
#include "shell/DialogWindCoordonnees.h"
#include "shell/DialogWindDescription.h"
#include "shell/DialogWindSauver.h"
#include "shell/EmpriseImage.h"
#include "shell/MainFrame.h"

namespace {

// Description and pattern pairs separated by bars, offering bmp, TIFF and JPEG images in the file
// dialog.
constexpr const char* kFiltreImages =
    "Images bmp (*.bmp)|*.bmp|Images TIFF (*.tif)|*.tif|Images JPEG (*.jpg)|*.jpg|||";

// Gives null when no database is open, even if a study window is still set. Every Window command
// starts from this, so each does nothing without an open base.
CFenetreEtude* FenetreOuverte() { return BaseOuverte.Ouverte ? BaseOuverte.FenetreEtudeCourante : nullptr; }

}  // namespace

// Changes no window itself. It only puts the frame in the window-choosing tool mode, and does
// nothing when no database is open.
void CMainFrame::ChoisirFenetreEcran() {
  if (!BaseOuverte.Ouverte) return;
  ChoisirModeOutil(ModeChoixFenetre);
}

void CMainFrame::ChoisirFenetreImage() {
  CFenetreEtude* fenetre = FenetreOuverte();
  if (!fenetre) return;
  CFileDialog dialogue(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFiltreImages, this);
  if (dialogue.DoModal() != IDOK) return;
  double X1, Y1, X2, Y2;
  // The image's extent is read as projected corners. When it cannot be read, the window stays as
  // it was.
  if (!LireEmpriseImage(dialogue.GetPathName(), X1, Y1, X2, Y2)) return;
  // The screen is refreshed only when the study window accepts the new corners (a nonzero return).
  if (fenetre->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, X1, Y1, X2, Y2, Environnement.LargeurClient,
                                      Environnement.HauteurClient))
    MettreAJourApresFenetre();
}

namespace {

// Whether going back (or forward) in the history would change the window:
// a window of the history that the current projection cannot show is
// refused by the study window, and the command would do nothing.
bool DeplacementPossible(const CFenetreEtude& fenetre, bool arriere) {
  // A quick range check before any trial. For example, with NiveauZoom 2 and NiveauZoomMax 2,
  // going forward is refused here while going back goes on to the trial.
  if (arriere ? fenetre.NiveauZoom <= 0 : fenetre.NiveauZoomMax - fenetre.NiveauZoom <= 0) return false;
  // The step is tried on a copy, so the real window never moves. Only a return of 1 counts as a
  // change.
  CFenetreEtude essai = fenetre;
  const int l = Environnement.LargeurClient, h = Environnement.HauteurClient;
  return (arriere ? essai.AnnulerZoom(BaseOuverte.ProjectionBase, l, h)
                  : essai.RetablirZoom(BaseOuverte.ProjectionBase, l, h)) == 1;
}

}  // namespace

void CMainFrame::AnnulerZoom() {
  CFenetreEtude* fenetre = FenetreOuverte();
  // Checks the same bound as DeplacementPossible but runs no trial. A refused step simply leaves
  // the view untouched.
  if (!fenetre || fenetre->NiveauZoom <= 0) return;
  if (fenetre->AnnulerZoom(BaseOuverte.ProjectionBase, Environnement.LargeurClient, Environnement.HauteurClient))
    MettreAJourApresFenetre();
}

void CMainFrame::RetablirZoom() {
  CFenetreEtude* fenetre = FenetreOuverte();
  if (!fenetre || fenetre->NiveauZoomMax - fenetre->NiveauZoom <= 0) return;
  if (fenetre->RetablirZoom(BaseOuverte.ProjectionBase, Environnement.LargeurClient, Environnement.HauteurClient))
    MettreAJourApresFenetre();
}

void CMainFrame::OnUpdateAnnulerZoom(CCmdUI* pCmdUI) {
  const CFenetreEtude* fenetre = FenetreOuverte();
  // Each enabling call copies the study window and runs a full trial step.
  pCmdUI->Enable(MenusActifs && fenetre && DeplacementPossible(*fenetre, true));
}

void CMainFrame::OnUpdateRetablirZoom(CCmdUI* pCmdUI) {
  const CFenetreEtude* fenetre = FenetreOuverte();
  pCmdUI->Enable(MenusActifs && fenetre && DeplacementPossible(*fenetre, false));
}

void CMainFrame::AfficherProprietesFenetre() {
  // The dialog does all the work; its result is not looked at.
  if (!FenetreOuverte()) return;
  CDialogWindDescription dialogue(this);
  dialogue.DoModal();
}

void CMainFrame::SauverFenetre() {
  if (!FenetreOuverte()) return;
  CDialogWindSauver dialogue(this);
  dialogue.DoModal();
}

void CMainFrame::ChargerFenetre() {
  CFenetreEtude* fenetre = FenetreOuverte();
  if (!fenetre) return;
  CDialogWindCharger dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  // The saved window's corners go through ChangerFenetre, unlike the projected corners that the
  // image and document commands give to ChangerFenetreProjetee.
  if (fenetre->ChangerFenetre(BaseOuverte.ProjectionBase, dialogue.X1, dialogue.Y1, dialogue.X2, dialogue.Y2,
                              Environnement.LargeurClient, Environnement.HauteurClient))
    MettreAJourApresFenetre();
}

void CMainFrame::AjusterFenetreDocument() {
  CFenetreEtude* fenetre = FenetreOuverte();
  const CProjection* projection = BaseOuverte.ProjectionBase;
  if (!fenetre || !projection || !DocumentCourant.Ouvert) return;
  double X1, Y1, X2, Y2;
  // Stops when the document's projected extent cannot be computed, for instance with nothing in
  // it.
  if (!DocumentCourant.CalculerEtendueProjetee(X1, Y1, X2, Y2)) return;
  double lon1, colat1, lon2, colat2, x1, y1, x2, y2;
  // The corners go from projected to geographic, then into window coordinates. These are only
  // shown in the confirmation; the change itself uses the projected X1..Y2.
  projection->ConvertirProjectionVersGeo(X1, Y1, lon1, colat1);
  projection->ConvertirProjectionVersGeo(X2, Y2, lon2, colat2);
  fenetre->ConvertirDocumentVersFenetre(lon1, colat1, x1, y1);
  fenetre->ConvertirDocumentVersFenetre(lon2, colat2, x2, y2);
  CDialogWindConfirmer confirmation(x1, y1, x2, y2, this);
  if (confirmation.DoModal() != IDOK) return;
  if (fenetre->ChangerFenetreProjetee(projection, X1, Y1, X2, Y2, Environnement.LargeurClient,
                                      Environnement.HauteurClient))
    MettreAJourApresFenetre();
}

void CMainFrame::ChoisirFenetreCoordonnees() {
  CFenetreEtude* fenetre = FenetreOuverte();
  if (!fenetre) return;
  CDialogWindCoordonnees dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  // The typed-corners dialog fills lowercase x1..y2, which go to ChangerFenetre. The projection
  // dialog below fills uppercase X1..Y2 for the projected path.
  if (fenetre->ChangerFenetre(BaseOuverte.ProjectionBase, dialogue.x1, dialogue.y1, dialogue.x2, dialogue.y2,
                              Environnement.LargeurClient, Environnement.HauteurClient))
    MettreAJourApresFenetre();
}

void CMainFrame::ChoisirFenetreProjection() {
  CFenetreEtude* fenetre = FenetreOuverte();
  if (!fenetre) return;
  CDialogWindProjection dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  if (fenetre->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, dialogue.X1, dialogue.Y1, dialogue.X2, dialogue.Y2,
                                      Environnement.LargeurClient, Environnement.HauteurClient))
    MettreAJourApresFenetre();
}

// Enabled with any open document, even one whose extent cannot be computed; the command then does
// nothing.
void CMainFrame::MettreAJourAjusterDocument(CCmdUI* pCmdUI) { pCmdUI->Enable(MenusActifs && DocumentCourant.Ouvert); }
