/*
 * Fills the texts of the window description dialogs. Every construction passes through the
 * protected constructor, whose Initialiser sets the projection name and drawing width and blanks
 * the other texts. A missing window or projection therefore leaves those texts as single spaces.
 * The public constructor then describes the current study window. CDialogWindConfirmer describes
 * the corners it is given, projects them through the document and the database projection, and
 * works out the metres per pixel itself.
 */
#include "shell/DialogWindDescription.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsCadre.h"
#include "shell/FenetresSauvees.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The hemisphere words follow the interface language.
MotsHemisphere Mots() {
  return {Environnement.Texte(" ouest", " oeste", " west"), Environnement.Texte(" est", " este", " east"),
          Environnement.Texte(" sud", " sur", " south"), Environnement.Texte(" nord", " norte", " north")};
}

CString Projete(double x, double y) {
  char texte[128];
  std::snprintf(texte, sizeof texte, "  x = %16.2f        y = %16.2f", x, y);
  return texte;
}

// The format must take one double, and the result is cut at 63 characters.
CString Formate(const char* format, double valeur) {
  char texte[64];
  std::snprintf(texte, sizeof texte, format, valeur);
  return texte;
}

}  // namespace

// Delegating first runs Initialiser, so with no current window the dialog still shows the
// projection, the resolution and blank corners.
CDialogWindDescription::CDialogWindDescription(CWnd* parent) : CDialogWindDescription(IDD_WIND_DESCRIPTION, parent) {
  const CFenetreEtude* f = BaseOuverte.FenetreEtudeCourante;
  if (!f) return;
  const char* format = Environnement.Texte("  %3d degrés  %2d minutes  %5.2f sec ", "  %3d grados  %2d minutos  %5.2f sec ",
                                           "  %3d degrees  %2d minutes  %5.2f seconds ");
  std::string lon, lat;
  EcrireTextesCoin(f->Fenetre[0], f->Fenetre[1], format, format, Mots(), lon, lat);
  Longitude1 = lon.c_str(), Latitude1 = lat.c_str();
  EcrireTextesCoin(f->Fenetre[2], f->Fenetre[3], format, format, Mots(), lon, lat);
  Longitude2 = lon.c_str(), Latitude2 = lat.c_str();
  // The projected corners are those fitted to the client area.
  Projete1 = Projete(f->FenetreProjetee[0], f->FenetreProjetee[1]);
  Projete2 = Projete(f->FenetreProjetee[2], f->FenetreProjetee[3]);
  // The window's EchelleInverse is shown as the precision.
  Precision = Formate("  %8.2f ", f->EchelleInverse);
}

CDialogWindDescription::CDialogWindDescription(UINT modele, CWnd* parent) : CDialog(modele, parent) { Initialiser(); }

void CDialogWindDescription::Initialiser() {
  char nom[256] = " ";
  // Without a projection, the name stays a single space.
  if (const CProjection* p = BaseOuverte.ProjectionBase) p->CopierNom(nom);
  NomProjection = nom;
  Longitude1 = Latitude1 = Projete1 = Longitude2 = Latitude2 = Projete2 = Precision = " ";
  char texte[32];
  // The resolution shown is the horizontal drawing limit in pixels.
  std::snprintf(texte, sizeof texte, "  %5d ", Environnement.LimiteDessin.x);
  Resolution = texte;
}

void CDialogWindDescription::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_WIND_NOM_PROJECTION, NomProjection);
  DDX_Text(pDX, IDC_WIND_RESOLUTION, Resolution);
  DDX_Text(pDX, IDC_WIND_PRECISION, Precision);
  DDX_Text(pDX, IDC_WIND_LONGITUDE1, Longitude1);
  DDX_Text(pDX, IDC_WIND_LATITUDE1, Latitude1);
  DDX_Text(pDX, IDC_WIND_X1, Projete1);
  DDX_Text(pDX, IDC_WIND_LONGITUDE2, Longitude2);
  DDX_Text(pDX, IDC_WIND_LATITUDE2, Latitude2);
  DDX_Text(pDX, IDC_WIND_X2, Projete2);
}

CDialogWindConfirmer::CDialogWindConfirmer(double x1, double y1, double x2, double y2, CWnd* parent)
    : CDialogWindDescription(IDD_WIND_CONFIRMER, parent) {
  const CFenetreEtude* f = BaseOuverte.FenetreEtudeCourante;
  const CProjection* p = BaseOuverte.ProjectionBase;
  // Both the current window, for the document conversion, and the projection are needed. Without
  // either, the corner texts stay blank.
  if (!f || !p) return;
  const char* format =
      Environnement.Texte("  %3d degrés  %2d minutes  %5.2f secondes ", "  %3d  grados  %2d  minutos  %5.2f  segundos  ",
                          "  %3d  degrees  %2d  minutes  %5.2f  seconds  ");
  std::string lon, lat;
  EcrireTextesCoin(x1, y1, format, format, Mots(), lon, lat);
  Longitude1 = lon.c_str(), Latitude1 = lat.c_str();
  EcrireTextesCoin(x2, y2, format, format, Mots(), lon, lat);
  Longitude2 = lon.c_str(), Latitude2 = lat.c_str();
  double X1, Y1, X2, Y2, longitude, colatitude;
  f->ConvertirFenetreVersDocument(x1, y1, longitude, colatitude);
  p->ConvertirGeoVersProjection(longitude, colatitude, X1, Y1);
  f->ConvertirFenetreVersDocument(x2, y2, longitude, colatitude);
  p->ConvertirGeoVersProjection(longitude, colatitude, X2, Y2);
  Projete1 = Projete(X1, Y1);
  Projete2 = Projete(X2, Y2);
  const int limite = Environnement.LimiteDessin.x;
  // Metres per pixel across the drawing width: corners 5000 m apart over 1000 pixels give 5.00. A
  // zero or negative width gives 0 instead of a division.
  Precision = Formate("  %8.2f ", limite > 0 ? std::fabs(X2 - X1) / limite : 0.0);
}
