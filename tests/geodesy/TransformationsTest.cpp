#include "geodesy/Projection.h"

#include "tests/common/Test.h"
#include "tests/geodesy/ReferencesProj.h"

#include <cmath>

namespace {

const double kPi = std::acos(-1.0);

// Angular gap in arc-minutes between two positions, the longitude measured
// on the parallel and taken modulo a turn.
double Ecart(double lon1, double colat1, double lon2, double colat2) {
  const double dl = std::remainder(lon1 - lon2, 21600.0) * std::sin(colat2 * kPi / 10800.0);
  return std::hypot(dl, colat1 - colat2);
}

// Angular distance in degrees between two positions given in degrees.
double Distance(double lon1, double lat1, double lon2, double lat2) {
  const double r = kPi / 180;
  double c =
      std::sin(lat1 * r) * std::sin(lat2 * r) + std::cos(lat1 * r) * std::cos(lat2 * r) * std::cos((lon1 - lon2) * r);
  return std::acos(std::min(1.0, std::max(-1.0, c))) / r;
}

struct Tolerance {
  const char* nom;
  double metres;   // forward against PROJ
  double minutes;  // inverse of PROJ's x, y against the position
  const char* raison;
};

// Most types follow the same closed formulas as PROJ and agree to rounding.
// The exceptions say why.
const Tolerance kTolerances[] = {
    {"01_geographique", 1e-5, 1e-8, ""},
    // A series (to the 5th and 6th powers of the longitude difference)
    // against PROJ's exact transverse Mercator: within 3 degrees of the
    // central meridian both agree to well under a centimetre.
    {"02_utm", 0.01, 1e-5, "series"},
    {"03_lambert_tangente", 1e-5, 1e-8, ""},
    {"04_lambert_secante", 1e-5, 1e-8, ""},
    {"05_mercator", 1e-5, 1e-8, ""},
    {"06_stereographique", 1e-5, 1e-8, ""},
    {"07_orthographique", 1e-5, 1e-8, ""},
    {"08_albers", 1e-5, 1e-7, ""},
    {"17_gauss", 0.01, 1e-5, "series"},
    // Bonne's meridian arc is a four-term series; PROJ's is finer.
    {"21_bonne", 0.005, 1e-5, "series"},
    {"31_webmercator", 1e-5, 1e-8, ""},
    {"34_lambert_azimutal", 1e-5, 1e-8, ""},
    {"38_miller", 1e-5, 1e-8, ""},
};

}  // namespace

TEST(Transformations, ConformesAProj) {
  for (const Tolerance& t : kTolerances) {
    SCOPED_TRACE(t.nom);
    CProjection p;
    test::ConstruireProjectionReference(t.nom, p);
    const auto references = test::LireReferences(t.nom);
    ASSERT_GT(references.size(), 50u);
    int inverses = 0;
    for (const auto& r : references) {
      const double lon = test::MinutesDeLongitude(r.longitude), colat = test::ColatitudeDeLatitude(r.latitude);
      double x, y;
      p.ConvertirGeoVersProjection(lon, colat, x, y);
      EXPECT_NEAR(x, r.x, t.metres) << r.longitude << " " << r.latitude;
      EXPECT_NEAR(y, r.y, t.metres) << r.longitude << " " << r.latitude;

      // The inverse of PROJ's metres, where the record's projected box does
      // not clamp them (the box of a grid of samples can be a little smaller
      // than the domain) and, for the Lambert azimuthal, away from the
      // antipode where a micrometre of x moves the position by degrees.
      double cx = r.x, cy = r.y;
      if (p.LimiterCoordonnees(cx, cy)) continue;
      if (p.Type == CProjection::TypeLambertAzimutale && Distance(r.longitude, r.latitude, 10, 52) > 150) continue;
      double lon2, colat2;
      p.ConvertirProjectionVersGeo(r.x, r.y, lon2, colat2);
      EXPECT_LT(Ecart(lon2, colat2, lon, colat), t.minutes) << r.longitude << " " << r.latitude;
      ++inverses;
    }
    EXPECT_GT(inverses, static_cast<int>(references.size()) * 3 / 4);
  }
}

// Forward then inverse returns the position, for origins north and south.
TEST(Transformations, AllerRetour) {
  struct Cas {
    int type;
    int sudOrigine;
    double tolerance;  // arc-minutes
  } cas[] = {
      {1, 0, 1e-8},  {2, 0, 2e-5},  {3, 0, 1e-8},  {3, 1, 1e-8},  {4, 0, 1e-8},  {4, 1, 1e-8},   {5, 0, 1e-8},
      {6, 0, 1e-8},  {6, 1, 1e-8},  {7, 0, 1e-8},  {8, 0, 1e-6},  {8, 1, 1e-6},  {17, 0, 2e-5},  {21, 0, 1e-5},
      {21, 1, 1e-5}, {31, 0, 1e-8}, {34, 0, 1e-8}, {34, 1, 1e-8}, {38, 0, 1e-8}, {100, 0, 1e-8},
  };
  for (const Cas& c : cas) {
    CProjection p;
    p.DefinirType(c.type);
    p.DefinirEllipsoideParCode(c.type == 31 ? 7030 : 7022);
    p.DefinirFacteurEchelle(c.type == 2 ? 0.9996 : 1.0);
    p.DefinirMeridienCentralDms(15, 0, 0.0, 1);
    p.DefinirLatitudeOrigineDms(40, 0, 0.0, c.sudOrigine);
    p.DefinirParallele1Dms(35, 0, 0.0, c.sudOrigine);
    p.DefinirParallele2Dms(48, 0, 0.0, c.sudOrigine);
    p.DefinirFausseOrigine(200000, 300000);
    p.Finaliser();
    const double sens = c.sudOrigine ? -1 : 1;
    // Within 3 degrees of the meridian for the transverse types, within 60
    // degrees of the origin (the near side) for the azimuthal ones.
    const bool transverse = c.type == 2 || c.type == 17;
    for (double dl = -2.5; dl <= 2.5; dl += 0.5)
      for (double lat = 5; lat <= 75; lat += 10) {
        const double lonDeg = -15 + (transverse ? dl : dl * 20);
        const double latDeg = sens * lat;
        const double lon = lonDeg * 60, colat = 5400 - latDeg * 60;
        if ((c.type == 6 || c.type == 7 || c.type == 34) && Distance(lonDeg, latDeg, -15, sens * 40) > 60) continue;
        double x, y, lon2, colat2;
        p.ConvertirGeoVersProjection(lon, colat, x, y);
        p.ConvertirProjectionVersGeo(x, y, lon2, colat2);
        EXPECT_LT(Ecart(lon2, colat2, lon, colat), c.tolerance)
            << "type " << c.type << (c.sudOrigine ? " S" : " N") << " at " << lonDeg << " " << latDeg;
      }
  }
}

TEST(Transformations, UtmCasParticuliers) {
  CProjection p;
  p.DefinirType(CProjection::TypeUtm);
  p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
  p.DefinirFacteurEchelle(0.9996);
  p.DefinirFausseOrigine(500000, 0);
  p.Finaliser();
  double x, y, lon, colat;
  p.ConvertirGeoVersProjection(180, 5400, x, y);
  EXPECT_NEAR(x, 500000, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  // 4 E on the equator: proj +proj=tmerc +lon_0=3 +k_0=0.9996 +x_0=500000
  // +ellps=WGS84 gives 611280.650891, 0 (the series holds to the millimetre
  // one degree from the meridian).
  p.ConvertirGeoVersProjection(240, 5400, x, y);
  EXPECT_NEAR(x, 611280.650891, 1e-3);
  EXPECT_NEAR(y, 0, 1e-9);
  p.ConvertirProjectionVersGeo(500000, 0, lon, colat);
  EXPECT_NEAR(lon, 180, 1e-9);
  EXPECT_NEAR(colat, 5400, 1e-9);

  // South with the false northing of the southern hemisphere.
  p.DefinirFausseOrigine(500000, 10000000);
  p.Finaliser();
  // 3 E 10 S on the meridian: PROJ's y with +y_0=10000000 is 8894587.508699.
  p.ConvertirGeoVersProjection(180, 6000, x, y);
  EXPECT_NEAR(x, 500000, 1e-9);
  EXPECT_NEAR(y, 8894587.508699, 1e-3);
  p.ConvertirProjectionVersGeo(x, y, lon, colat);
  EXPECT_NEAR(colat, 6000, 1e-3);

  // The inverse clamps what lies beyond a quarter meridian or two of them.
  CProjection q;
  q.DefinirType(CProjection::TypeUtm);
  q.DefinirMeridienCentralDms(3, 0, 0.0, 0);
  q.DefinirFausseOrigine(500000, 0);
  q.Finaliser();
  double l1, c1, l2, c2;
  q.InverserUtm(500000 + 3e7, 1000, l1, c1);
  q.InverserUtm(500000 + 2e7, 1000, l2, c2);
  EXPECT_EQ(l1, l2);
  EXPECT_EQ(c1, c2);
  q.InverserUtm(500000, -2e7, l1, c1);
  q.InverserUtm(500000, -1e7, l2, c2);
  EXPECT_EQ(c1, c2);
  EXPECT_GT(c1, 5400);
}

TEST(Transformations, CylindriquesCasParticuliers) {
  double x, y, lon, colat;
  {
    // Mercator: no false origin nor scale factor in the formulas.
    CProjection p;
    p.DefinirType(CProjection::TypeMercator);
    p.DefinirFacteurEchelle(0.5);
    p.DefinirFausseOrigine(1000, 2000);
    p.Finaliser();
    p.ConvertirGeoVersProjection(600, 5400, x, y);
    EXPECT_NEAR(y, 0, 1e-6);
    EXPECT_NEAR(x, 6378137 * 10 * kPi / 180, 1e-6);
    // The inverse at the top of the domain stops within its 50 rounds.
    p.ConvertirProjectionVersGeo(0, p.YMax, lon, colat);
    EXPECT_TRUE(std::isfinite(colat));
    EXPECT_NEAR(colat, 0, 1e-6);
    p.ConvertirProjectionVersGeo(0, p.YMin, lon, colat);
    EXPECT_NEAR(colat, 10800, 1e-6);
  }
  {
    // Web Mercator at the antimeridian of its central meridian.
    CProjection p;
    p.DefinirWebMercator();
    p.ConvertirGeoVersProjection(10800, 5400, x, y);
    EXPECT_NEAR(x, 20037508.34, 0.005);
    EXPECT_EQ(p.XMin, -20037509);
    EXPECT_EQ(p.XMax, 20037509);
    EXPECT_EQ(p.YMin, -20037509);
    EXPECT_EQ(p.YMax, 20037509);
    EXPECT_EQ(p.SeuilSaut, 30056263.5);
    p.ConvertirProjectionVersGeo(-20037508.342789244, 0, lon, colat);
    EXPECT_NEAR(std::fabs(lon), 10800, 1e-6);
  }
  {
    CProjection p;
    p.DefinirType(CProjection::TypeMiller);
    p.DefinirFausseOrigine(100, 200);
    p.Finaliser();
    p.ConvertirGeoVersProjection(3000, 5400, x, y);
    EXPECT_NEAR(y, 200, 1e-9);
  }
  {
    // Decimal degrees: the central meridian plays no part, and its bounds
    // are the whole globe in degrees whatever it is.
    CProjection p;
    p.DefinirMeridienCentralDms(90, 0, 0.0, 0);
    p.DefinirDegresDecimaux();
    EXPECT_EQ(p.XMin, -180);
    EXPECT_EQ(p.XMax, 180);
    EXPECT_EQ(p.YMin, -90);
    EXPECT_EQ(p.YMax, 90);
    p.ConvertirGeoVersProjection(600, 2400, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 50);
    p.ConvertirGeoVersProjection(-10000, 5400, x, y);
    EXPECT_NEAR(x, -10000 / 60.0, 1e-12);  // not clamped away
    p.ConvertirProjectionVersGeo(170, 0, lon, colat);
    EXPECT_EQ(lon, 10200);
    p.InverserDegresDecimaux(200, 0, lon, colat);
    EXPECT_EQ(lon, -9600);
  }
  {
    // Gauss at its own origin.
    CProjection p;
    p.DefinirType(CProjection::TypeGauss);
    p.DefinirEllipsoideParCode(7022);
    p.DefinirMeridienCentralDms(12, 0, 0.0, 0);
    p.DefinirLatitudeOrigineDms(40, 0, 0.0, 0);
    p.DefinirFausseOrigine(1000000, 500000);
    p.Finaliser();
    p.ConvertirGeoVersProjection(720, 3000, x, y);
    EXPECT_NEAR(x, 1000000, 1e-6);
    EXPECT_NEAR(y, 500000, 1e-6);
    p.ConvertirProjectionVersGeo(1000000, 500000, lon, colat);
    EXPECT_NEAR(lon, 720, 1e-6);
    EXPECT_NEAR(colat, 3000, 1e-6);
  }
}

TEST(Transformations, RepliementEtBornage) {
  CProjection p;
  p.DefinirType(CProjection::TypeMercator);
  p.DefinirMeridienCentralDms(170, 0, 0.0, 0);
  p.Finaliser();
  double x1, y1, x2, y2;
  // A longitude a turn away (once) folds to the same place.
  p.ConvertirGeoVersProjection(-10200 + 21600, 3000, x1, y1);
  p.ConvertirGeoVersProjection(-10200, 3000, x2, y2);
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(y1, y2);
  // East of the antimeridian of the meridian comes out on the west side.
  p.ConvertirGeoVersProjection(-10500, 5400, x1, y1);
  EXPECT_NEAR(x1, 6378137.0 * 900 * kPi / 10800, 1e-6);

  // The caller's values are not changed, and out-of-domain colatitudes clamp.
  double lon = 10000, colat = -500;
  p.ConvertirGeoVersProjection(lon, colat, x1, y1);
  EXPECT_EQ(lon, 10000);
  EXPECT_EQ(colat, -500);
  p.ConvertirGeoVersProjection(10000, 0, x2, y2);
  EXPECT_EQ(y1, y2);

  double gl = 11000, gc = 11000;
  p.LimiterGeographiques(gl, gc);
  EXPECT_EQ(gl, -10600);
  EXPECT_EQ(gc, 10800);

  // Projected clamping.
  double x = 0, y = 0;
  EXPECT_FALSE(p.LimiterCoordonnees(x, y));
  EXPECT_EQ(x, 0);
  x = 1e12;
  y = -1e12;
  EXPECT_TRUE(p.LimiterCoordonnees(x, y));
  EXPECT_EQ(x, p.XMax);
  EXPECT_EQ(y, p.YMin);
}

TEST(Transformations, LambertCasParticuliers) {
  CProjection p;
  p.DefinirType(CProjection::TypeLambertTangente);
  p.DefinirEllipsoideParCode(7011);
  p.DefinirFacteurEchelle(0.99987742);
  p.DefinirMeridienCentralDms(2, 20, 14.025, 0);
  p.DefinirLatitudeOrigineDms(46, 48, 0.0, 0);
  p.DefinirFausseOrigine(600000, 200000);
  p.Finaliser();
  double x, y, lon, colat;
  p.ConvertirGeoVersProjection(140.23375, 2592, x, y);
  EXPECT_NEAR(x, 600000, 1e-6);
  EXPECT_NEAR(y, 200000, 1e-6);
  EXPECT_EQ(p.LatitudeMin, -5240);

  // On the horizontal through the apex: a quarter turn of the cone either side.
  const double n = p.Constantes[2];
  const double yApex = 200000 + p.Constantes[1];
  p.InverserLambert(600000 + 1000, yApex, lon, colat);
  EXPECT_NEAR(lon, 140.23375 + (kPi / 2) / n * 10800 / kPi, 1e-6);
  p.InverserLambert(600000 - 1000, yApex, lon, colat);
  EXPECT_NEAR(lon, 140.23375 - (kPi / 2) / n * 10800 / kPi, 1e-6);
  // The apex itself is the pole on the central meridian, not a NaN.
  p.InverserLambert(600000, yApex, lon, colat);
  EXPECT_EQ(lon, 140.23375);
  EXPECT_NEAR(colat, 0, 1e-6);

  // Equal standard parallels make a tangent cone rather than 0/0.
  CProjection s;
  s.DefinirType(CProjection::TypeLambertSecante);
  s.DefinirMeridienCentralDms(3, 0, 0.0, 0);
  s.DefinirLatitudeOrigineDms(46, 0, 0.0, 0);
  s.DefinirParallele1Dms(46, 0, 0.0, 0);
  s.DefinirParallele2Dms(46, 0, 0.0, 0);
  s.Finaliser();
  s.ConvertirGeoVersProjection(300, 2700, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  s.ConvertirProjectionVersGeo(x, y, lon, colat);
  EXPECT_NEAR(lon, 300, 1e-8);
  EXPECT_NEAR(colat, 2700, 1e-8);
}

TEST(Transformations, AzimutalesCasParticuliers) {
  struct Cas {
    double colatitudeOrigine, colatitudePosition;
  } poles[] = {{0, 3600}, {10800, 9000}};
  for (const Cas& c : poles) {
    CProjection p;
    p.DefinirType(CProjection::TypeStereographique);
    p.DefinirMeridienCentral(600);
    p.DefinirColatitudeOrigine(c.colatitudeOrigine);
    p.Finaliser();
    double x, y, lon, colat;
    p.ConvertirGeoVersProjection(600 + 1800, c.colatitudePosition, x, y);
    p.ConvertirProjectionVersGeo(x, y, lon, colat);
    EXPECT_NEAR(lon, 2400, 1e-8) << c.colatitudeOrigine;
    EXPECT_NEAR(colat, c.colatitudePosition, 1e-8) << c.colatitudeOrigine;
  }
  // The stereographic antipode: g is nudged off 0, the result stays finite.
  CProjection p;
  p.DefinirType(CProjection::TypeStereographique);
  p.DefinirMeridienCentral(0);
  p.DefinirColatitudeOrigine(2700);
  p.Finaliser();
  double x, y;
  p.ProjeterStereographique(10800, 8100, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  // Near it, the values grow very large.
  p.ProjeterStereographique(10800 - 0.01, 8100, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  EXPECT_GT(std::hypot(x, y), 1e12);
  // The orthographic projects the far side too (onto the near side's disc).
  p.DefinirType(CProjection::TypeOrthographique);
  p.Finaliser();
  p.ConvertirGeoVersProjection(10800, 8100, x, y);
  EXPECT_LE(std::hypot(x, y), 6378137 * (1 + 1e-12));
  // Lambert azimuthal at the antipode and near it stays finite.
  p.DefinirType(CProjection::TypeLambertAzimutale);
  p.Finaliser();
  for (double d : {0.0, 1e-9, 1e-6}) {
    p.ConvertirGeoVersProjection(10800 - d, 8100 + d, x, y);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << d;
  }
}

TEST(Transformations, BonneEtAlbers) {
  {
    // Bonne on the equator uses 1/60 radian, and leaves no false origin.
    CProjection p;
    p.DefinirType(CProjection::TypeBonne);
    p.DefinirFausseOrigine(0, 2700);
    p.DefinirColatitudeOrigine(5400);
    p.Finaliser();
    EXPECT_EQ(p.Constantes[18], 1.0 / 60);
    EXPECT_EQ(p.FausseAbscisse, 0);
    EXPECT_EQ(p.FausseOrdonnee, 0);
    double x, y, lon, colat;
    p.ConvertirGeoVersProjection(600, 4800, x, y);
    p.ConvertirProjectionVersGeo(x, y, lon, colat);
    EXPECT_NEAR(lon, 600, 1e-5);
    EXPECT_NEAR(colat, 4800, 1e-5);
  }
  {
    // Albers: the projected North Pole inverts to colatitude 0, and what lies
    // beyond the pole's value of q (a corner of the projected box) as well.
    CProjection p;
    p.DefinirType(CProjection::TypeAlbers);
    p.DefinirEllipsoideParCode(7019);
    p.DefinirMeridienCentralDms(96, 0, 0.0, 1);
    p.DefinirLatitudeOrigineDms(23, 0, 0.0, 0);
    p.DefinirParallele1Dms(29, 30, 0.0, 0);
    p.DefinirParallele2Dms(45, 30, 0.0, 0);
    p.Finaliser();
    double x, y, lon, colat;
    p.ConvertirGeoVersProjection(-5760, 0, x, y);
    p.ConvertirProjectionVersGeo(x, y, lon, colat);
    EXPECT_NEAR(colat, 0, 1e-9);
    for (double px : {p.XMin, p.XMax})
      for (double py : {p.YMin, p.YMax}) {
        p.ConvertirProjectionVersGeo(px, py, lon, colat);
        EXPECT_TRUE(std::isfinite(lon) && std::isfinite(colat));
        EXPECT_LE(std::fabs(lon), 10800);
      }
  }
}

TEST(Transformations, CoinsDesBornesFinis) {
  // Every type inverts the corners of its own projected box to a position
  // in the domain.
  for (int type : {CProjection::TypeGeographique, CProjection::TypeUtm, CProjection::TypeLambertTangente,
                   CProjection::TypeLambertSecante, CProjection::TypeMercator, CProjection::TypeStereographique,
                   CProjection::TypeOrthographique, CProjection::TypeAlbers, CProjection::TypeGauss,
                   CProjection::TypeBonne, CProjection::TypeWebMercator, CProjection::TypeLambertAzimutale,
                   CProjection::TypeMiller, CProjection::TypeDegresDecimaux, CProjection::TypeInconnue}) {
    CProjection p;
    p.DefinirType(type);
    p.DefinirMeridienCentralDms(5, 0, 0.0, 0);
    p.DefinirLatitudeOrigineDms(45, 0, 0.0, 0);
    p.DefinirFausseOrigine(500000, 0);
    p.Finaliser();
    EXPECT_LT(p.XMin, p.XMax) << type;
    EXPECT_LT(p.YMin, p.YMax) << type;
    EXPECT_EQ(p.SeuilSaut, 0.75 * (p.XMax - p.XMin)) << type;
    for (double px : {p.XMin, p.XMax, 0.5 * (p.XMin + p.XMax)})
      for (double py : {p.YMin, p.YMax, 0.5 * (p.YMin + p.YMax)}) {
        double lon, colat;
        p.ConvertirProjectionVersGeo(px, py, lon, colat);
        EXPECT_TRUE(std::isfinite(lon) && std::isfinite(colat)) << type << " at " << px << " " << py;
        if (type != 999) {
          EXPECT_LE(std::fabs(lon), 10800) << type;
        }
      }
  }
}

TEST(Transformations, Emprise) {
  CProjection p;
  p.DefinirWebMercator();
  double xMin, yMin, xMax, yMax;
  // Longitude 2 west of longitude 1: samples go east from longitude 1, the
  // top and bottom edges to the walk's end.
  p.CalculerEmprise(600, 3000, 0, 3600, xMin, yMin, xMax, yMax);
  double x0, y0, x1, y1, x2, y2;
  p.ConvertirGeoVersProjection(600, 3000, x0, y0);
  p.ConvertirGeoVersProjection(600 + 1000 * 0.6, 3600, x1, y1);
  p.ConvertirGeoVersProjection(0, 3600 + 999 * 0.6, x2, y2);
  EXPECT_EQ(xMin, 0);  // the sides sampled at longitude 2
  EXPECT_EQ(xMax, x1);
  EXPECT_EQ(yMin, y2);  // the sides run from colatitude 2 by the absolute step
  EXPECT_EQ(yMax, y0);
}

// A conic's box is widest at the far corner of the edge nearer the equator:
// with colatitude 1 on that edge, the corner at longitude 2 is the one that
// neither the bottom edge nor the side (sampled from colatitude 2) reaches
// before its end.
TEST(Transformations, EmpriseAuCoinDeLaDerniereLongitude) {
  CProjection p;
  p.DefinirType(CProjection::TypeLambertSecante);
  p.DefinirEllipsoideParCode(7022);
  p.DefinirMeridienCentralDms(0, 0, 0.0, 0);
  p.DefinirLatitudeOrigineDms(46, 0, 0.0, 0);
  p.DefinirParallele1Dms(44, 0, 0.0, 0);
  p.DefinirParallele2Dms(49, 0, 0.0, 0);
  p.DefinirFausseOrigine(700000, 6600000);
  p.Finaliser();
  double xMin, yMin, xMax, yMax;
  p.CalculerEmprise(-600, 3000, 1200, 2400, xMin, yMin, xMax, yMax);
  double coin, y, avant, apres;
  p.ConvertirGeoVersProjection(1200, 3000, coin, y);
  p.ConvertirGeoVersProjection(1200 - 1.8, 3000, avant, y);  // the bottom edge's sample before the corner
  p.ConvertirGeoVersProjection(1200, 3000 - 0.6, apres, y);  // the side's last sample
  ASSERT_GT(coin, std::max(avant, apres));
  EXPECT_EQ(xMax, coin);
}

TEST(Transformations, IterationsBornees) {
  // On a very eccentric ellipsoid the latitude iterations of the Mercator and
  // Lambert inverses converge slowly: they stop after their 50 rounds with a
  // finite latitude in the right hemisphere.
  CEllipsoide e;
  e.DefinirParParametres(6378137, 0.95);
  for (int type : {CProjection::TypeMercator, CProjection::TypeLambertSecante}) {
    CProjection p;
    p.DefinirType(type);
    p.DefinirEllipsoide(e);
    p.DefinirLatitudeOrigineDms(40, 0, 0.0, 0);
    p.Finaliser();
    for (double colat : {600.0, 2400.0, 4800.0}) {
      double x, y, lon, c;
      p.ConvertirGeoVersProjection(300, colat, x, y);
      p.ConvertirProjectionVersGeo(x, y, lon, c);
      EXPECT_TRUE(std::isfinite(c)) << type << " " << colat;
      EXPECT_GE(c, 0) << type << " " << colat;
      EXPECT_LT(c, 5400) << type << " " << colat;
      EXPECT_NEAR(lon, 300, 1e-6) << type << " " << colat;
    }
  }
}

TEST(Transformations, ConesSurLEquateur) {
  // Origins and parallels on the equator (the pages accept them) give no
  // cone; the records still convert finitely and back.
  struct Cas {
    int type;
    int latitude1, latitude2;  // degrees of the parallels (north)
  } cas[] = {{3, 0, 0}, {4, 0, 0}, {8, 0, 0}};
  for (const Cas& c : cas) {
    CProjection p;
    p.DefinirType(c.type);
    p.DefinirFacteurEchelle(1.0);
    p.DefinirLatitudeOrigineDms(0, 0, 0.0, 0);
    p.DefinirParallele1Dms(c.latitude1, 0, 0.0, 0);
    p.DefinirParallele2Dms(c.latitude2, 0, 0.0, 0);
    p.Finaliser();
    EXPECT_TRUE(std::isfinite(p.XMin) && std::isfinite(p.XMax) && std::isfinite(p.YMin) && std::isfinite(p.YMax))
        << c.type;
    for (double colat : {3000.0, 5400.0, 7000.0}) {
      double x, y, lon, col;
      p.ConvertirGeoVersProjection(600, colat, x, y);
      p.ConvertirProjectionVersGeo(x, y, lon, col);
      EXPECT_NEAR(lon, 600, 1e-6) << c.type << " " << colat;
      EXPECT_NEAR(col, colat, 1e-6) << c.type << " " << colat;
    }
  }
  // An Albers whose parallels lie either side of the equator at the same
  // distance (possible through a parameter vector) as well.
  CProjection a;
  CVecteurProjection v;
  v[0] = 8, v[1] = 6378137, v[2] = 0.0066943799901413165, v[5] = 5400, v[6] = 4800, v[7] = 6000;
  a.ImporterVecteur(v);
  double x, y, lon, col;
  a.ConvertirGeoVersProjection(600, 3000, x, y);
  a.ConvertirProjectionVersGeo(x, y, lon, col);
  EXPECT_NEAR(lon, 600, 1e-6);
  EXPECT_NEAR(col, 3000, 1e-6);
}

TEST(Transformations, RepliementAuxBornes) {
  // A longitude folds once, and only beyond plus or minus 10800.
  CProjection p;  // geographic, central meridian 0
  const double metresParMinute = 6378137 * kPi / 10800;
  struct Cas {
    double longitude, minutesAttendues;
  } cas[] = {{10800, 10800}, {-10800, -10800}, {10801, -10799}, {-10801, 10799}, {32000, 10400}};  // 32000: once only
  for (const Cas& c : cas) {
    double x, y;
    p.ConvertirGeoVersProjection(c.longitude, 5400, x, y);
    EXPECT_NEAR(x, c.minutesAttendues * metresParMinute, 1e-6) << c.longitude;
  }
  double lon, colat;
  p.ConvertirProjectionVersGeo(10801 * metresParMinute, 0, lon, colat);  // clamped to the box first
  EXPECT_NEAR(std::fabs(lon), 10800, 1e-3);
}
