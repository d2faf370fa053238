// The Lambert conic with a southern cone: northings grow northward as on
// every other projection, both ways, against PROJ's lcc.
#include "geodesy/Projection.h"

#include "tests/common/Test.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

// Mauritius: Clarke 1880 (RGS), tangent at 20°11'42.25" S.
void Tangente(CProjection& p) {
  p.DefinirType(CProjection::TypeLambertTangente);
  p.DefinirEllipsoideParCode(7012);
  p.DefinirMeridienCentralDms(57, 31, 18.58, 0);
  p.DefinirLatitudeOrigineDms(20, 11, 42.25, 1);
  p.DefinirFacteurEchelle(1.0);
  p.DefinirFausseOrigine(1000000, 1000000);
  p.Finaliser();
}

// Secant along 28° S and 36° S, origin 32° S, GRS 80.
void Secante(CProjection& p, int degresOrigine = 32, int sudOrigine = 1) {
  p.DefinirType(CProjection::TypeLambertSecante);
  p.DefinirEllipsoideParCode(7019);
  p.DefinirMeridienCentralDms(135, 0, 0.0, 0);
  p.DefinirLatitudeOrigineDms(degresOrigine, 0, 0.0, sudOrigine);
  p.DefinirParallele1Dms(28, 0, 0.0, 1);
  p.DefinirParallele2Dms(36, 0, 0.0, 1);
  p.DefinirFausseOrigine(0, 0);
  p.Finaliser();
}

struct Point {
  double lon, lat;  // degrees
  double x, y;      // PROJ's metres
};

TEST(LambertSud, TangentAndSecantMatchProjBothWays) {
  struct {
    const char* nom;
    void (*construire)(CProjection&);
    Point point;
  } cas[] = {
      // proj +proj=lcc +lat_1=-20.195069444444 +lat_0=-20.195069444444
      //   +lon_0=57.521827777778 +k_0=1 +x_0=1000000 +y_0=1000000 +ellps=clrk80
      {"tangent", Tangente, {57.7, -20.0, 1018645.7546, 1021583.7205}},
      // proj +proj=lcc +lat_0=-32 +lat_1=-28 +lat_2=-36 +lon_0=135 +ellps=GRS80
      {"secant", [](CProjection& p) { Secante(p); }, {140.0, -25.0, 507046.3951, 764092.0403}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    CProjection p;
    c.construire(p);
    double x, y;
    p.ConvertirGeoVersProjection(c.point.lon * 60.0, 5400.0 - c.point.lat * 60.0, x, y);
    EXPECT_NEAR(x, c.point.x, 1e-3);
    EXPECT_NEAR(y, c.point.y, 1e-3);
    double longitude, colatitude;
    p.ConvertirProjectionVersGeo(c.point.x, c.point.y, longitude, colatitude);
    EXPECT_NEAR(longitude, c.point.lon * 60.0, 1e-6);
    EXPECT_NEAR(colatitude, 5400.0 - c.point.lat * 60.0, 1e-6);
  }
}

// Parallels both south make a southern cone whatever the latitude of origin
// (the equator here, as in Australia's Lambert).
TEST(LambertSud, SouthernParallelsWithOriginOnTheEquator) {
  CProjection p;
  Secante(p, 0, 0);
  double x, y;
  // proj +proj=lcc +lat_0=0 +lat_1=-28 +lat_2=-36 +lon_0=135 +ellps=GRS80
  p.ConvertirGeoVersProjection(140.0 * 60.0, 5400.0 + 25.0 * 60.0, x, y);
  EXPECT_NEAR(x, 507046.3951, 1e-3);
  EXPECT_NEAR(y, -2951401.2462, 1e-3);
}

// The northern cone is the one it always was: Lambert 93's own test point.
TEST(LambertSud, NorthernConeUnchanged) {
  CProjection p;
  p.DefinirType(CProjection::TypeLambertSecante);
  p.DefinirEllipsoideParCode(7019);
  p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
  p.DefinirLatitudeOrigineDms(46, 30, 0.0, 0);
  p.DefinirParallele1Dms(44, 0, 0.0, 0);
  p.DefinirParallele2Dms(49, 0, 0.0, 0);
  p.DefinirFausseOrigine(700000, 6600000);
  p.Finaliser();
  double x, y;
  p.ConvertirGeoVersProjection(2.0 * 60.0, 5400.0 - 48.5 * 60.0, x, y);
  // Bit for bit what the cone gave before its southern form was mended; the
  // isometric latitude now takes its tangent from the sine and cosine, which
  // moves the last bits only.
  EXPECT_NEAR(x, 0x1.31b9c4a35956ep+19, 1e-8);
  EXPECT_NEAR(y, 0x1.a06c18203fd68p+22, 1e-8);
  double longitude, colatitude;
  p.ConvertirProjectionVersGeo(x, y, longitude, colatitude);
  // The inverse's latitude comes from a series since, equal to the former
  // iteration within 1e-9 arc-minute.
  EXPECT_NEAR(longitude, 0x1.ep+6, 1e-9);
  EXPECT_NEAR(colatitude, 0x1.3740000000002p+11, 1e-9);
}

TEST(LambertSudInterop, GridAgainstProjBothWays) {
  if (!test::OutilPresent("proj")) GTEST_SKIP() << "proj (proj-bin) is not installed";
  struct {
    const char* nom;
    void (*construire)(CProjection&);
    const char* definition;
    double ouest, sud, est, nord;
  } cas[] = {
      {"tangent", Tangente,
       "+proj=lcc +lat_1=-20.1950694444444444 +lat_0=-20.1950694444444444 +lon_0=57.5218277777777778 +k_0=1 "
       "+x_0=1000000 +y_0=1000000 +a=6378249.1453 +rf=293.465",
       40, -50, 80, 10},
      {"secant", [](CProjection& p) { Secante(p); },
       "+proj=lcc +lat_0=-32 +lat_1=-28 +lat_2=-36 +lon_0=135 +ellps=GRS80", 100, -70, 170, 10},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    CProjection p;
    c.construire(p);
    std::string entree;
    for (int i = 0; i <= 6; ++i)
      for (int j = 0; j <= 6; ++j) {
        char ligne[64];
        std::snprintf(ligne, sizeof ligne, "%.6f %.6f\n", c.ouest + (c.est - c.ouest) * i / 6,
                      c.sud + (c.nord - c.sud) * j / 6);
        entree += ligne;
      }
    const std::string fichier = test::Temporaire() + "/positions.txt";
    test::EcrireOctets(fichier, entree);
    int code = -1;
    const std::string sortie = test::Executer("proj -f %.6f " + std::string(c.definition) + " < '" + fichier + "'",
                                              &code);
    ASSERT_EQ(code, 0);
    std::istringstream positions(entree), resultats(sortie);
    double lon, lat;
    while (positions >> lon >> lat) {
      double px, py;
      ASSERT_TRUE(resultats >> px >> py);
      double x, y;
      p.ConvertirGeoVersProjection(lon * 60.0, 5400.0 - lat * 60.0, x, y);
      EXPECT_NEAR(x, px, 1e-5) << lon << " " << lat;
      EXPECT_NEAR(y, py, 1e-5) << lon << " " << lat;
      double longitude, colatitude;
      p.ConvertirProjectionVersGeo(px, py, longitude, colatitude);
      EXPECT_NEAR(longitude, lon * 60.0, 1e-8) << lon << " " << lat;
      EXPECT_NEAR(colatitude, 5400.0 - lat * 60.0, 1e-8) << lon << " " << lat;
    }
  }
}

}  // namespace
