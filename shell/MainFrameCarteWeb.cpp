// Display > Recopie d'écran (the view written as a JPEG) and Display >
// Google Maps (the current window on the web-map page).
#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "geodesy/Projection.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "shell/CarteWeb.h"
#include "shell/DialogBrowser.h"
#include "shell/DialogScreenCapture.h"
#include "shell/MainFrame.h"
#include "webmaps/CarteWebHtml.h"

#include <cstring>
#include <string>

namespace {

constexpr double kMetresParMinute = 1852.0;
constexpr int kMargeDroite = 20;
constexpr int kHautFenetre = 150;

// The thresholds of metres per pixel, from level 1 down; below the last
// the level is 20 (19 is never given).
constexpr double kSeuilsZoom[] = {40000, 20000, 10000, 5000, 2500, 1250, 625, 312, 156,
                                  78,    40,    20,    10,    5,    2.5,  1.25, 0.75, 0.375};
constexpr int kNiveauZoomFin = 20;

std::string CheminCarteWeb() { return std::string(BaseOuverte.RepertoireUtilisateur) + "/GoogleMaps.htm"; }

// Writes the page of the current window; false when it cannot be written.
bool EcrirePageCarteWeb(const std::string& chemin) {
  const CFenetreEtude* fenetre = BaseOuverte.FenetreEtudeCourante;
  if (!fenetre) return false;
  double longitude, latitude;
  const int zoom = CentrerCarteWeb(*fenetre, Environnement.LargeurCarteWeb, longitude, latitude);
  plateforme::EchecEcriture echec;
  const bool ecrit = plateforme::EcrireFichierEntier(chemin.c_str(), "wt", [&](std::FILE* fichier) {
    EcrireCarteWebHtml(fichier, Environnement.LargeurCarteWeb, Environnement.HauteurCarteWeb, longitude, latitude,
                       zoom, Environnement.TypeCarteWeb);
    return !std::ferror(fichier);
  }, &echec);
  // What stands in the way is said, the page then not shown; so is a page
  // written that the disk did not confirm.
  if (!ecrit) DireObstacle(echec);
  DireNonConfirme(echec);
  return ecrit;
}

}  // namespace

int NiveauZoomCarteWeb(double metresParPixel) {
  int niveau = 1;
  for (double seuil : kSeuilsZoom) {
    if (metresParPixel > seuil) return niveau;
    ++niveau;
  }
  return kNiveauZoomFin;
}

int CentrerCarteWeb(const CFenetreEtude& fenetre, int largeurPage, double& longitude, double& latitude) {
  const double m = fenetre.EchelleInverse;
  double x1, y1, x2, y2;
  fenetre.ConvertirFenetreVersDocument(fenetre.Fenetre[0], fenetre.Fenetre[1], x1, y1);
  fenetre.ConvertirFenetreVersDocument(fenetre.Fenetre[2], fenetre.Fenetre[3], x2, y2);
  // Half the page's width, in arc-minutes, east of the window's west edge.
  const double x = x1 + largeurPage * 0.5 * m / kMetresParMinute;
  const double y = (y1 + y2) / 2.0;
  CProjection degres;
  degres.DefinirDegresDecimaux();
  degres.ConvertirGeoVersProjection(x, y, longitude, latitude);
  return NiveauZoomCarteWeb(m);
}

void CMainFrame::CopierEcran() {
  // The folder offered is one the capture can be written in: the one last
  // chosen while it still is, else the document's, else the home folder.
  if (!plateforme::DossierModifiable(RepertoireCapture)) {
    std::string dossier;
    if (const char* chemin = DocumentCourant.Chemin; *chemin) {
      const char* barre = std::strrchr(chemin, '/');
      dossier = barre ? std::string(chemin, static_cast<std::size_t>(barre - chemin)) : plateforme::RepertoireCourant();
    }
    if (!plateforme::DossierModifiable(dossier.c_str())) dossier = plateforme::DossierPersonnel();
    if (!plateforme::DossierModifiable(dossier.c_str())) dossier = RepertoireDemarrage;
    CopierTronque(RepertoireCapture, sizeof RepertoireCapture, dossier.c_str());
  }
  CDialogScreenCapture dialogue(NomCapture, RepertoireCapture, QualiteCapture, this);
  if (dialogue.DoModal() != IDOK) return;
  std::strncpy(NomCapture, dialogue.NomFichier.GetString(), sizeof NomCapture - 1);
  std::strncpy(RepertoireCapture, dialogue.Repertoire.GetString(), sizeof RepertoireCapture - 1);
  QualiteCapture = dialogue.Qualite;
  EcrireCaptureEcran(dialogue.Resolution == 1 ? 2 : 1);
}

namespace {
// A control whose window went with its parent counts as closed.
void OublierControlePerdu() {
  if (NavigateurCarteWeb.Controle && !NavigateurCarteWeb.Controle->m_hWnd) NavigateurCarteWeb.Controle.reset();
}
}  // namespace

void CMainFrame::AfficherCarteWeb() {
  OublierControlePerdu();
  if (!NavigateurCarteWeb.Controle && NavigateurCarteWeb.m_hWnd) NavigateurCarteWeb.DestroyWindow();
  if (NavigateurCarteWeb.m_hWnd || NavigateurCarteWeb.Controle) return;
  const std::string chemin = CheminCarteWeb();
  if (!EcrirePageCarteWeb(chemin)) return;
  if (!NavigateurCarteWeb.AfficherPage(chemin.c_str(), 1, this)) return;
  NavigateurCarteWeb.SetWindowText("Google Maps");
  CRect client;
  GetClientRect(&client);
  NavigateurCarteWeb.MoveWindow(client.Width() - Environnement.LargeurCarteWeb - kMargeDroite, kHautFenetre,
                                Environnement.LargeurCarteWeb - 10, Environnement.HauteurCarteWeb);
  NavigateurCarteWeb.ShowWindow(SW_SHOW);
}

void CMainFrame::ActualiserCarteWeb() {
  OublierControlePerdu();
  if (!NavigateurCarteWeb.Controle) {
    if (NavigateurCarteWeb.m_hWnd) NavigateurCarteWeb.DestroyWindow();
    return;
  }
  if (!NavigateurCarteWeb.m_hWnd) return;
  const std::string chemin = CheminCarteWeb();
  if (EcrirePageCarteWeb(chemin)) NavigateurCarteWeb.Naviguer(chemin.c_str());
}
