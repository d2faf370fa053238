// The Image menu's commands of the frame: Open, Run and Close, and the
// update handler of the commands that need a loaded image.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "editing/TamponSaisie.h"
#include "platform/FileDialog.h"
#include "platform/Fichier.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "platform/Curseur.h"
#include "platform/MessageBox.h"
#include "raster/DialogImageVectoriser.h"
#include "raster/ImageVectorisation.h"
#include "raster/LiensRaster.h"
#include "shell/PagesPreferences.h"

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr const char* kFiltreImages =
    "JPEG file (*.jpg)|*.jpg|TIFF file (*.tif)|*.tif|BMP file (*.bmp)|*.bmp|All files (*.*)|*.*||";
constexpr const char* kFiltreOperations = "Operations (*.opr)|*.opr||";
}  // namespace

void CMainFrame::RelierRasterAuCadre() {
  LiensImage.FenetreZoom = []() -> CFenetreZoom* { return CadrePrincipal ? &CadrePrincipal->FenetreZoom : nullptr; };
  LiensImage.FenetreImage = []() -> CFenetreImage* { return CadrePrincipal ? &CadrePrincipal->FenetreImage : nullptr; };
  // New image colours in the preferences: both windows drawn again.
  LiensPages.RedessinerImage = [] {
    if (!CadrePrincipal || !ImageCourante.Chargee) return;
    CadrePrincipal->FenetreImage.TracerImage();
    CadrePrincipal->FenetreZoom.TracerImage();
  };
  // A projection read from an image description: the study window is
  // projected anew, the screen brought up to date and the menu checked.
  LiensImage.ApresProjection = [] {
    if (!CadrePrincipal) return;
    if (BaseOuverte.FenetreEtudeCourante)
      BaseOuverte.FenetreEtudeCourante->RecalculerProjection(BaseOuverte.ProjectionBase, Environnement.LargeurClient,
                                                              Environnement.HauteurClient);
    if (BaseOuverte.Ouverte) RecalculerPointsEcran();
    CadrePrincipal->RedessinerFenetre();
    CadrePrincipal->CocherMenuProjection();
  };
}

void CMainFrame::OuvrirImage() {
  CFileDialog dialogue(TRUE, ".jpg", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kFiltreImages,
                       this);
  dialogue.m_ofn.lpstrTitle =
      Environnement.Texte(" Ouvrir une image à vectoriser", " Abrir una imagen para vectorización", " Open an image file");
  if (dialogue.DoModal() != IDOK) return;
  // The base path is the chosen path without its extension and dot; the
  // extension, as typed, picks the loader.
  const std::string chemin = static_cast<const char*>(dialogue.GetPathName());
  const std::size_t barre = chemin.find_last_of('/');
  const std::size_t point = chemin.find_last_of('.');
  const bool avecExtension = point != std::string::npos && (barre == std::string::npos || point > barre);
  const std::string base = avecExtension ? chemin.substr(0, point) : chemin;
  const std::string extension = avecExtension ? chemin.substr(point + 1) : "";
  if (base.size() >= CImageVectorisation::kTailleChemin) return;

  std::FILE* description = plateforme::OuvrirFichier((base + ".car").c_str(), "rt");
  if (description) {
    std::fclose(description);
  } else if (AfxMessageBox(Environnement.Texte("Cette image n'est pas géoréférencée. Voulez-vous continuer quand même ?",
                                               "La imagen no esta georeferenciada. Quiere Ud seguir ?",
                                               "This image is no georeferenced. Do you want to continue anyway ?"),
                           MB_YESNO | MB_ICONQUESTION) == IDNO) {
    return;
  }
  int charge;
  if (extension == "bmp" || extension == "BMP")
    charge = ImageCourante.ChargerBmp(base.c_str(), extension.c_str());
  else if (extension == "tif" || extension == "TIF")
    charge = ImageCourante.ChargerTiff(base.c_str(), extension.c_str());
  else if (extension == "jpg" || extension == "JPG")
    charge = ImageCourante.ChargerJpeg(base.c_str(), extension.c_str());
  else
    return;
  if (!charge) return;
  ImageCourante.LireGeoreferencement();
  if (FenetreCoordonnees.m_hWnd && FenetreCoordonnees.IsWindowVisible()) FenetreCoordonnees.ShowWindow(SW_HIDE);
  FenetreImage.Creer(this);
  FenetreZoom.Creer(this);
  // The pixel-selection window proposes the image's name for its files.
  std::strncpy(FenetreZoom.CheminBase, ImageCourante.CheminBase, CFenetreZoom::kTailleChemin - 1);
  FenetreZoom.CheminBase[CFenetreZoom::kTailleChemin - 1] = '\0';
  if (FenetreImage.LargeurClient > 0 && FenetreImage.HauteurClient > 0)
    FenetreImage.Echelle = std::max(static_cast<double>(ImageCourante.Largeur) / FenetreImage.LargeurClient,
                                    static_cast<double>(ImageCourante.Hauteur) / FenetreImage.HauteurClient);
  FenetreZoom.ChoixZoom = 3;
  FenetreZoom.ChoisirFacteurZoom(8);
  FenetreImage.PlacerZoom(-1, -1);
  FenetreImage.TracerImage();
  if (FenetreImage.m_hWnd) FenetreImage.ShowWindow(SW_SHOW);
  FenetreZoom.TracerImage();
  if (FenetreZoom.m_hWnd) {
    FenetreZoom.UpdateData(FALSE);
    FenetreZoom.ShowWindow(SW_SHOW);
  }
}

void CMainFrame::ExecuterOperations() {
  if (!ImageCourante.Chargee) return;
  CFileDialog dialogue(TRUE, ".opr", nullptr, OFN_HIDEREADONLY, kFiltreOperations, this);
  if (dialogue.DoModal() != IDOK) return;
  FenetreZoom.ExecuterFichier(dialogue.GetPathName());
}

void CMainFrame::FermerImage() { FermerImageRaster(); }

int CMainFrame::FermerImageRaster() {
  if (!ImageCourante.FermerImage()) return 0;
  ReinitialiserFenetresImage();
  return 1;
}

void CMainFrame::ReinitialiserFenetresImage() {
  FenetreImage.Reinitialiser();
  FenetreZoom.Reinitialiser();
}

void CMainFrame::AfficherSelectionPixels() {
  if (!ImageCourante.Chargee) return;
  FenetreZoom.TracerImage();
  if (FenetreZoom.m_hWnd) FenetreZoom.ShowWindow(SW_SHOW);
}

void CMainFrame::VectoriserImage() {
  if (!ImageCourante.Chargee) return;
  CDialogImageVectoriser dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  CWaitCursor attente;
  // The tracing needs one-pixel lines; these two are not recorded.
  CImageVectorisation& image = ImageCourante;
  image.Squelettiser(0, 0, image.Largeur, image.Hauteur);
  image.SupprimerEscaliers(0, 0, image.Largeur, image.Hauteur);
  // The windows show the thinned mask: after Cancel at the save question
  // they must not keep the picture from before the thinning.
  FenetreImage.TracerImage();
  FenetreZoom.TracerImage();
  if (!DocumentCourant.VectoriserImage(dialogue.Nom, dialogue.Echelle, dialogue.TypeObjet,
                                       dialogue.ChoixAttribut + 1, dialogue.TailleCle, &image))
    return;
  if (!image.FermerImage()) {
    // The user kept the image: the new document goes.
    DocumentCourant.Reinitialiser();
    return;
  }
  ReinitialiserFenetresImage();
  DocumentCourant.NettoyerArcs();
  Liens.EffacerAffichageDocument();
  MettreAJourTitre();
  Invalidate(TRUE);
  ChoisirModeOutil(2);
}

void CMainFrame::OnUpdateImage(CCmdUI* pCmdUI) { pCmdUI->Enable(MenusActifs && ImageCourante.Chargee); }
