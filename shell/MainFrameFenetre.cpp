// The Window menu's commands that change the study window: on screen, from
// a georeferenced image, and back and forward in the zoom history.
#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "platform/FileDialog.h"
#include "resources/IdentifiantsShell.h"
#include "shell/EmpriseImage.h"
#include "shell/MainFrame.h"

namespace {

constexpr const char* kFiltreImages =
    "Images bmp (*.bmp)|*.bmp|Images TIFF (*.tif)|*.tif|Images JPEG (*.jpg)|*.jpg|||";

CFenetreEtude* FenetreOuverte() { return BaseOuverte.Ouverte ? BaseOuverte.FenetreEtudeCourante : nullptr; }

}  // namespace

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
  if (!LireEmpriseImage(dialogue.GetPathName(), X1, Y1, X2, Y2)) return;
  if (fenetre->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, X1, Y1, X2, Y2, Environnement.LargeurClient,
                                      Environnement.HauteurClient))
    RedessinerFenetre();
}

void CMainFrame::AnnulerZoom() {
  CFenetreEtude* fenetre = FenetreOuverte();
  if (!fenetre || fenetre->NiveauZoom <= 0) return;
  fenetre->AnnulerZoom(BaseOuverte.ProjectionBase, Environnement.LargeurClient, Environnement.HauteurClient);
  RedessinerFenetre();
}

void CMainFrame::RetablirZoom() {
  CFenetreEtude* fenetre = FenetreOuverte();
  if (!fenetre || fenetre->NiveauZoomMax - fenetre->NiveauZoom <= 0) return;
  fenetre->RetablirZoom(BaseOuverte.ProjectionBase, Environnement.LargeurClient, Environnement.HauteurClient);
  RedessinerFenetre();
}

void CMainFrame::OnUpdateAnnulerZoom(CCmdUI* pCmdUI) {
  const CFenetreEtude* fenetre = FenetreOuverte();
  pCmdUI->Enable(MenusActifs && fenetre && fenetre->NiveauZoom > 0);
}

void CMainFrame::OnUpdateRetablirZoom(CCmdUI* pCmdUI) {
  const CFenetreEtude* fenetre = FenetreOuverte();
  pCmdUI->Enable(MenusActifs && fenetre && fenetre->NiveauZoomMax - fenetre->NiveauZoom > 0);
}
