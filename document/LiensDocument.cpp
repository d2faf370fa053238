#include "document/LiensDocument.h"

#include "document/PointQuiral.h"
#include "geodesy/AngleDms.h"
#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "geodesy/TextePrj.h"

#include <cmath>

// The defaults describe the program without a database (tests, tools): a
// whole-world study window and a plate carree projection of 1852 m per
// arc-minute. The open database's links (database/LiensBase.h) replace the
// conversions and fall back on these while no database is open.

namespace {

void DocumentVersFenetreDefaut(double x, double y, double& u, double& v) {
  u = ReplierLongitude(x) + 10800.0;
  v = 10800.0 - y;
}

void DocumentVersFenetreDefautSuite(const CPointQuiral* positions, int n, double* uv) {
  for (int i = 0; i < n; ++i) DocumentVersFenetreDefaut(positions[i].x, positions[i].y, uv[2 * i], uv[2 * i + 1]);
}

void FenetreVersDocumentDefaut(double u, double v, double& x, double& y) {
  x = ReplierLongitude(u - 10800.0);
  y = 10800.0 - v;
}

void GeoVersProjectionDefaut(double x, double y, double& X, double& Y) {
  X = x * 1852.0;
  Y = (5400.0 - y) * 1852.0;
}

void ProjectionVersGeoDefaut(double X, double Y, double& x, double& y) {
  x = X / 1852.0;
  y = 5400.0 - Y / 1852.0;
}

int TypeProjectionDefaut() {
  return 0;
}

void MinutesEnDegresDefaut(double x, double y, double& longitude, double& latitude) {
  ConvertirMinutesEnDegres(x, y, longitude, latitude);
}

bool EcrireVecteurProjectionDefaut(std::FILE* fichier) {
  CProjection parDefaut;
  parDefaut.EcrireVecteur(fichier);
  return !std::ferror(fichier);
}

bool EcrirePrjDefaut(std::FILE* fichier, int projete, int utmNord) {
  return EcrirePrjExport(fichier, nullptr, nullptr, projete, utmNord);
}

double MetresParPixelDefaut() {
  return 1852.0;
}

void TerrainVersEcranDefaut(double X, double Y, int& px, int& py) {
  px = static_cast<int>(X / 1852.0);
  py = static_cast<int>(-Y / 1852.0);
}

void Rien() {}
void RienMode(int) {}
int SauverSousDefaut() {
  return 0;
}
const char* RepertoireUtilisateurDefaut() {
  return "";
}

constexpr LiensDocument Defauts{
    .DocumentVersFenetre = {DocumentVersFenetreDefaut, DocumentVersFenetreDefautSuite},
    .FenetreVersDocument = FenetreVersDocumentDefaut,
    .GeoVersProjection = GeoVersProjectionDefaut,
    .ProjectionVersGeo = ProjectionVersGeoDefaut,
    .TypeProjection = TypeProjectionDefaut,
    .MinutesEnDegres = MinutesEnDegresDefaut,
    .EcrireVecteurProjection = EcrireVecteurProjectionDefaut,
    .EcrirePrj = EcrirePrjDefaut,
    .MetresParPixel = MetresParPixelDefaut,
    .TerrainVersEcran = TerrainVersEcranDefaut,
    .EffacerAffichageDocument = Rien,
    .OublierSaisie = Rien,
    .AfficherFermetureZones = Rien,
    .ChoisirModeOutil = RienMode,
    .SauverSous = SauverSousDefaut,
    .RepertoireUtilisateur = RepertoireUtilisateurDefaut,
};

}  // namespace

void ConversionFenetre::Convertir(const CPointQuiral* positions, int n, double* uv) const {
  if (m_suite) {
    m_suite(positions, n, uv);
    return;
  }
  for (int i = 0; i < n; ++i) m_une(positions[i].x, positions[i].y, uv[2 * i], uv[2 * i + 1]);
}

LiensDocument LiensParDefaut() {
  return Defauts;
}

constinit LiensDocument Liens = Defauts;

bool EcrirePrjExport(std::FILE* fichier, CProjection* source, const CDatum* datumSource, int projete, int utmNord) {
  CProjection projection;
  if (projete) {
    if (source) projection.Copier(*source);
    if (projection.Type == CProjection::TypeUtm && utmNord) {
      double fausseAbscisse, fausseOrdonnee;
      projection.LireFausseOrigine(fausseAbscisse, fausseOrdonnee);
      projection.DefinirFausseOrigine(fausseAbscisse, 0.0);
    }
  } else {
    projection.DefinirDegresDecimaux();
  }
  projection.Finaliser();
  // The open database's datum; WGS 84 without one.
  const CDatum datum = datumSource ? *datumSource : CDatum();
  return EcrirePrj(fichier, datum, projection);
}
