// Our transforms against PROJ's cs2cs, run live on random positions.
#include "geodesy/CrsEpsg.h"
#include "geodesy/Datum.h"
#include "geodesy/Projection.h"

#include "tests/common/Test.h"
#include "tests/geodesy/ReferencesProj.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

namespace {

// The PROJ definition of a record (spherical types on the sphere of radius a).
std::string ChaineProj(const CProjection& p) {
  // %.17g writes enough digits to read back the same double, so PROJ sees exactly our parameters.
  auto nombre = [](const char* cle, double v) {
    char t[64];
    std::snprintf(t, sizeof t, " +%s=%.17g", cle, v);
    return std::string(t);
  };
  const double lon0 = p.MeridienCentral / 60.0;
  // Colatitude in arc-minutes becomes latitude in degrees: 2610 gives (5400 − 2610)/60 = 46.5.
  const double lat0 = (5400.0 - p.ColatitudeOrigine) / 60.0;
  const double lat1 = (5400.0 - p.ColatitudeParallele1) / 60.0;
  const double lat2 = (5400.0 - p.ColatitudeParallele2) / 60.0;
  const std::string fausse = nombre("x_0", p.FausseAbscisse) + nombre("y_0", p.FausseOrdonnee);
  const std::string ellipsoide = nombre("a", p.Ellipsoide.DemiGrandAxe) + nombre("es", p.Ellipsoide.E2);
  const std::string sphere = nombre("R", p.Ellipsoide.DemiGrandAxe);
  switch (p.Type) {
    case CProjection::TypeGeographique:
      return "+proj=eqc" + nombre("lon_0", lon0) + sphere;
    case CProjection::TypeUtm:
      return "+proj=tmerc" + nombre("lon_0", lon0) + nombre("k_0", p.FacteurEchelle) + fausse + ellipsoide;
    case CProjection::TypeLambertTangente:
      // Giving lat_1 the origin's latitude makes PROJ's lcc a one-parallel cone with scale k_0,
      // matching the tangent type.
      return "+proj=lcc" + nombre("lat_1", lat0) + nombre("lat_0", lat0) + nombre("lon_0", lon0) +
             nombre("k_0", p.FacteurEchelle) + fausse + ellipsoide;
    case CProjection::TypeLambertSecante:
      return "+proj=lcc" + nombre("lat_1", lat1) + nombre("lat_2", lat2) + nombre("lat_0", lat0) +
             nombre("lon_0", lon0) + fausse + ellipsoide;
    case CProjection::TypeMercator:
      return "+proj=merc" + nombre("lon_0", lon0) + ellipsoide;
    case CProjection::TypeStereographique:
      return "+proj=stere +k_0=1" + nombre("lat_0", lat0) + nombre("lon_0", lon0) + fausse + sphere;
    case CProjection::TypeOrthographique:
      return "+proj=ortho" + nombre("lat_0", lat0) + nombre("lon_0", lon0) + fausse + sphere;
    case CProjection::TypeAlbers:
      return "+proj=aea" + nombre("lat_1", lat1) + nombre("lat_2", lat2) + nombre("lat_0", lat0) +
             nombre("lon_0", lon0) + fausse + ellipsoide;
    case CProjection::TypeGauss:
      return "+proj=tmerc" + nombre("lat_0", lat0) + nombre("lon_0", lon0) + nombre("k_0", p.FacteurEchelle) + fausse +
             ellipsoide;
    case CProjection::TypeBonne:
      return "+proj=bonne" + nombre("lat_1", lat0) + nombre("lon_0", lon0) + fausse + ellipsoide;
    case CProjection::TypeWebMercator:
      return "+proj=merc" + nombre("lon_0", lon0) + sphere;
    case CProjection::TypeLambertAzimutale:
      return "+proj=laea" + nombre("lat_0", lat0) + nombre("lon_0", lon0) + fausse + sphere;
    case CProjection::TypeMiller:
      return "+proj=mill" + nombre("lon_0", lon0) + fausse + sphere;
    // Unhandled types give an empty string, and the caller asserts against that.
    default:
      return "";
  }
}

struct Cas {
  const char* nom;
  double lonMin, lonMax, latMin, latMax;  // degrees, where positions are drawn
  // metres bounds the forward difference in projected units; minutes bounds the inverse difference
  // in arc-minutes.
  double metres, minutes;                 // forward and inverse tolerances
};

// Regions: the transverse types within 3 degrees of their meridian (the
// series), the orthographic on its near side, the others over most of their
// domain; the tolerances are those of the reference tables.
const Cas kCas[] = {
    {"01_geographique", -170, 190, -89, 89, 1e-5, 1e-8},
    {"02_utm", 0, 6, -80, 84, 0.01, 1e-5},
    {"03_lambert_tangente", -30, 35, 10, 85, 1e-5, 1e-8},
    {"04_lambert_secante", -40, 45, -20, 85, 1e-5, 1e-8},
    {"05_mercator", -239, 119, -85, 85, 1e-5, 1e-8},
    {"06_stereographique", -85, 95, -30, 89, 1e-5, 1e-8},
    {"07_orthographique", -40, 80, -30, 85, 1e-5, 1e-8},
    {"08_albers", -170, -20, -10, 89, 1e-5, 1e-7},
    {"17_gauss", 9, 15, -10, 80, 0.01, 1e-5},
    {"21_bonne", -160, 175, -80, 89, 0.005, 1e-5},
    {"31_webmercator", -179, 179, -85, 85, 1e-5, 1e-8},
    {"34_lambert_azimutal", -80, 100, -20, 89, 1e-5, 1e-8},
    {"38_miller", -209, 149, -89, 89, 1e-5, 1e-8},
};

}  // namespace

TEST(ProjInterop, Cs2csPositionsAleatoires) {
  if (!test::OutilPresent("cs2cs")) GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
  // A fresh seed each run, printed; VANTREL_GRAINE=<seed> replays a run.
  unsigned graine = std::random_device{}();
  if (const char* impose = std::getenv("VANTREL_GRAINE"))
    graine = static_cast<unsigned>(std::strtoul(impose, nullptr, 10));
  std::printf("random positions: VANTREL_GRAINE=%u\n", graine);
  SCOPED_TRACE("seed " + std::to_string(graine) + " (VANTREL_GRAINE replays it)");
  std::mt19937 aleatoire(graine);
  for (const Cas& c : kCas) {
    SCOPED_TRACE(c.nom);
    CProjection p;
    test::ConstruireProjectionReference(c.nom, p);
    const std::string definition = ChaineProj(p);
    ASSERT_FALSE(definition.empty());

    std::uniform_real_distribution<double> lon(c.lonMin, c.lonMax), lat(c.latMin, c.latMax);
    std::vector<std::pair<double, double>> positions;
    std::string entree;
    for (int i = 0; i < 200; ++i) {
      // Both sides work on the position exactly as written for cs2cs.
      char ligne[64];
      // Twelve decimals in degrees is far below every tolerance, and reading the line back keeps
      // both sides on the same rounded values.
      std::snprintf(ligne, sizeof ligne, "%.12f %.12f\n", lon(aleatoire), lat(aleatoire));
      double lo, la;
      std::sscanf(ligne, "%lf %lf", &lo, &la);
      positions.emplace_back(lo, la);
      entree += ligne;
    }
    const std::string fichier = test::Temporaire() + "/positions.txt";
    test::EcrireOctets(fichier, entree);
    // Each source geographic CRS uses the same +a/+es or +R as the projection, so cs2cs applies no
    // datum shift. Each token is cut from its key to the next space, or to the end of the string
    // when it is the last token.
    std::string geo = "+proj=longlat";
    for (const char* cle : {" +a=", " +es=", " +R="}) {
      std::size_t i = definition.find(cle);
      if (i != std::string::npos) geo += definition.substr(i, definition.find(' ', i + 1) - i);
    }
    int code = -1;
    const std::string sortie =
        test::Executer("cs2cs -f %.6f " + geo + " +to " + definition + " < '" + fichier + "'", &code);
    ASSERT_EQ(code, 0);

    std::istringstream lignes(sortie);
    int comparees = 0;
    for (const auto& [lonDeg, latDeg] : positions) {
      std::string x, y;
      std::string ligne;
      // cs2cs writes one line per input line, so output lines pair with positions in order.
      ASSERT_TRUE(std::getline(lignes, ligne));
      std::istringstream champs(ligne);
      champs >> x >> y;
      // Positions PROJ refuses are skipped and not counted.
      if (x == "*" || x == "inf") continue;  // refused by PROJ
      const double px = std::stod(x), py = std::stod(y);
      double ox, oy;
      const double lonMin = lonDeg * 60, colat = 5400 - latDeg * 60;
      p.ConvertirGeoVersProjection(lonMin, colat, ox, oy);
      EXPECT_NEAR(ox, px, c.metres) << lonDeg << " " << latDeg;
      EXPECT_NEAR(oy, py, c.metres) << lonDeg << " " << latDeg;
      // Copies are passed because LimiterCoordonnees may change its arguments, and the inverse
      // must start from PROJ's own px, py.
      double cx = px, cy = py;
      if (!p.LimiterCoordonnees(cx, cy)) {
        double lon2, colat2;
        p.ConvertirProjectionVersGeo(px, py, lon2, colat2);
        // remainder brings the longitude difference into ±10800 arc-minutes. Multiplying by
        // sin(colatitude), which equals cos(latitude), turns it into distance along the parallel:
        // at 60° latitude an error of 2e-8 counts as 1e-8.
        const double dl = std::remainder(lon2 - lonMin, 21600.0) * std::sin(colat * M_PI / 10800);
        EXPECT_LT(std::hypot(dl, colat2 - colat), c.minutes) << lonDeg << " " << latDeg;
      }
      ++comparees;
    }
    // At least 151 of the 200 positions must survive PROJ's refusals.
    EXPECT_GT(comparees, 150);
  }
}

// The records that EPSG codes of map servers give project as PROJ's own
// definitions of those codes.
TEST(ProjInterop, CodesEpsgMercatorCs2cs) {
  if (!test::OutilPresent("cs2cs")) GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
  const double positions[][2] = {{0, 0}, {2.35, 48.85}, {-74.0, 40.7}, {151.2, -33.9}, {-179.5, 84}, {179.9, -80}};
  std::string entree;
  // std::to_string writes six decimals, which is exact for these positions.
  for (const auto& q : positions) entree += std::to_string(q[0]) + " " + std::to_string(q[1]) + "\n";
  const std::string fichier = test::Temporaire() + "/positions.txt";
  test::EcrireOctets(fichier, entree);
  for (int crs : {3395, 3857}) {
    SCOPED_TRACE(crs);
    CDatum d;
    CProjection p;
    ASSERT_TRUE(AppliquerCrsEpsg(crs, d, p));
    int code = -1;
    const std::string sortie = test::Executer("cs2cs -f %.6f +proj=longlat +datum=WGS84 +type=crs +to EPSG:" +
                                                  std::to_string(crs) + " < '" + fichier + "'",
                                              &code);
    ASSERT_EQ(code, 0);
    std::istringstream lignes(sortie);
    for (const auto& q : positions) {
      double px = 0, py = 0;
      // Each line may carry more than x and y, so the rest is discarded and the next read starts
      // on the next line.
      ASSERT_TRUE(lignes >> px >> py);
      std::string reste;
      std::getline(lignes, reste);
      double x, y;
      p.ConvertirGeoVersProjection(q[0] * 60, 5400 - q[1] * 60, x, y);
      EXPECT_NEAR(x, px, 1e-5) << q[0] << " " << q[1];
      EXPECT_NEAR(y, py, 1e-5) << q[0] << " " << q[1];
    }
  }
}
