#include "document/LiensDocument.h"

#include "document/PointQuiral.h"
#include "geodesy/AngleDms.h"
#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "geodesy/TextePrj.h"

#include <cmath>
#include <cstring>

// The defaults describe the program without a database (tests, tools): a
// whole-world study window and a plate carree projection of 1852 m per
// arc-minute. The open database's links (database/LiensBase.h) replace the
// conversions and fall back on these while no database is open.

namespace {

void DocumentVersFenetreDefaut(double x, double y, double& u, double& v) {
  u = ReplierLongitude(x) + 10800.0;
  v = 10800.0 - y;
}

// The same a run at a time, two positions at once: the folding of
// ReplierLongitude written as selections over a pair of longitudes.
void DocumentVersFenetreDefautSuite(const CPointQuiral* positions, int n, double* uv) {
  using Paire = double __attribute__((vector_size(16)));
  constexpr Paire DemiTour = {10800.0, 10800.0}, Tour = {21600.0, 21600.0};
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    const Paire x = {positions[i].x, positions[i + 1].x}, y = {positions[i].y, positions[i + 1].y};
    const Paire replie = x > DemiTour ? x - Tour : x < -DemiTour ? x + Tour : x;
    const Paire u = replie + DemiTour, v = DemiTour - y;
    uv[2 * i] = u[0];
    uv[2 * i + 1] = v[0];
    uv[2 * i + 2] = u[1];
    uv[2 * i + 3] = v[1];
  }
  for (; i < n; ++i) DocumentVersFenetreDefaut(positions[i].x, positions[i].y, uv[2 * i], uv[2 * i + 1]);
}

// The window of a run without converting each position: wherever no
// longitude needs folding, u = x + 10800 only grows with x and v = 10800 - y
// only shrinks as y grows, rounding included, and neither is ever -0; so the
// bounds of u and v are those of x and y converted. Runs with a longitude
// beyond a half turn, or starting with a NaN longitude, are declined; a NaN
// further on is passed over either way, and a first NaN colatitude stays in
// v's bounds either way.
bool EtendueFenetreDefaut(const CPointQuiral* positions, int n, double fenetre[4]) {
  using Paire = double __attribute__((vector_size(16)));  // x, y
  const auto lire = [positions](int i) {
    Paire p;
    std::memcpy(&p, &positions[i], sizeof p);
    return p;
  };
  const auto plusPetite = [](Paire a, Paire b) { return b < a ? b : a; };
  const auto plusGrande = [](Paire a, Paire b) { return a < b ? b : a; };
  // Four sets side by side, so that the comparisons need not wait on one
  // another; the order does not matter here, no bound being a zero of
  // either sign once converted.
  Paire min0 = lire(0), min1 = min0, min2 = min0, min3 = min0;
  Paire max0 = min0, max1 = min0, max2 = min0, max3 = min0;
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const Paire a = lire(i), b = lire(i + 1), c = lire(i + 2), d = lire(i + 3);
    min0 = plusPetite(min0, a);
    max0 = plusGrande(max0, a);
    min1 = plusPetite(min1, b);
    max1 = plusGrande(max1, b);
    min2 = plusPetite(min2, c);
    max2 = plusGrande(max2, c);
    min3 = plusPetite(min3, d);
    max3 = plusGrande(max3, d);
  }
  for (; i < n; ++i) {
    min0 = plusPetite(min0, lire(i));
    max0 = plusGrande(max0, lire(i));
  }
  const Paire minimum = plusPetite(plusPetite(min0, min1), plusPetite(min2, min3));
  const Paire maximum = plusGrande(plusGrande(max0, max1), plusGrande(max2, max3));
  const double xmin = minimum[0], ymin = minimum[1], xmax = maximum[0], ymax = maximum[1];
  if (!(xmin >= -10800.0 && xmax <= 10800.0)) return false;
  fenetre[0] = xmin + 10800.0;
  fenetre[1] = 10800.0 - ymax;
  fenetre[2] = xmax + 10800.0;
  fenetre[3] = 10800.0 - ymin;
  return true;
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
    .DocumentVersFenetre = {DocumentVersFenetreDefaut, DocumentVersFenetreDefautSuite, EtendueFenetreDefaut},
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
