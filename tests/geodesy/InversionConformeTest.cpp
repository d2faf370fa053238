// The latitude of the Mercator and Lambert inverses, from its isometric form,
// against the fixed-point iteration the program used before (kept here as
// the oracle): equal within 1e-9 arc-minute on every terrestrial ellipsoid.
#include "geodesy/Projection.h"

#include "tests/common/Test.h"

#include <cmath>

namespace {

// The former inversion: iterate phi = 2 atan(t ((1 + e sin phi) / (1 - e sin
// phi))^(e/2)) - pi/2 from `depart` until two values agree exactly.
double Oracle(double depart, double t, double e) {
  const double piSur2 = std::acos(-1.0) / 2.0;
  double courant = depart;
  for (int i = 0; i < 50; ++i) {
    const double es = e * std::sin(courant);
    const double suivant = 2.0 * std::atan(t * std::pow((1.0 + es) / (1.0 - es), e / 2.0)) - piSur2;
    if (suivant == courant || i == 49) break;
    courant = suivant;
  }
  return courant;
}

constexpr double kMinutesParRadian = 10800.0 / 3.14159265358979323846;

// WGS 84, Clarke 1880 (IGN), Bessel, Airy, International 1924, a sphere.
const int kEllipsoides[] = {7030, 7011, 7004, 7001, 7022, 7052};

TEST(InversionConforme, MercatorEqualsTheIterationOracle) {
  for (int code : kEllipsoides) {
    SCOPED_TRACE(code);
    CProjection p;
    p.DefinirType(CProjection::TypeMercator);
    p.DefinirEllipsoideParCode(code);
    p.Finaliser();
    const double a = p.Ellipsoide.DemiGrandAxe;
    for (double y = -3.0e7; y <= 3.0e7; y += 9973.0) {
      double longitude, colatitude;
      p.ConvertirProjectionVersGeo(0.0, y, longitude, colatitude);
      const double t = std::exp(std::fabs(y) / a);
      const double phi = Oracle(2.0 * std::atan(t) - std::acos(-1.0) / 2.0, t, p.Ellipsoide.E);
      const double attendue = y <= 0 ? 5400.0 + phi * kMinutesParRadian : 5400.0 - phi * kMinutesParRadian;
      ASSERT_NEAR(colatitude, attendue, 1e-9) << y;
    }
  }
}

TEST(InversionConforme, LambertEqualsTheIterationOracle) {
  for (int code : kEllipsoides) {
    for (int sud : {0, 1}) {
      SCOPED_TRACE(std::to_string(code) + (sud ? " south" : " north"));
      CProjection p;
      p.DefinirType(CProjection::TypeLambertSecante);
      p.DefinirEllipsoideParCode(code);
      p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
      p.DefinirLatitudeOrigineDms(46, 30, 0.0, sud);
      p.DefinirParallele1Dms(44, 0, 0.0, sud);
      p.DefinirParallele2Dms(49, 0, 0.0, sud);
      p.DefinirFausseOrigine(700000, 6600000);
      p.Finaliser();
      const double n = p.Constantes[2];
      for (double x = -3.0e6; x <= 4.0e6; x += 99991.0) {
        for (double y = -4.0e6; y <= 1.4e7; y += 99989.0) {
          double cx = x, cy = y;
          if (p.LimiterCoordonnees(cx, cy)) continue;
          double longitude, colatitude;
          p.ConvertirProjectionVersGeo(x, y, longitude, colatitude);
          const double X = x - 700000.0;
          const double Y = sud ? (6600000.0 - y) - p.Constantes[1] : y - 6600000.0 - p.Constantes[1];
          const double rho = std::sqrt(X * X + Y * Y);
          const double lq = -std::log(rho / p.Constantes[3]) / n;
          const double phi = Oracle(lq, std::exp(lq), p.Ellipsoide.E);
          const double attendue = sud ? 5400.0 + phi * kMinutesParRadian : 5400.0 - phi * kMinutesParRadian;
          ASSERT_NEAR(colatitude, attendue, 1e-9) << x << " " << y;
        }
      }
    }
  }
}

}  // namespace
