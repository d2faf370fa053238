/*
 * Checks conversions between document angles and degrees, minutes and seconds. Longitudes are
 * arc-minutes, east positive. Latitudes are colatitudes in minutes from the north pole, with 5400
 * at the equator. Each conversion gives or takes a hemisphere flag, and seconds that reach 60 when
 * rounded are carried into the minutes. The bounded arcsine and absolute value are checked last.
 */
#include "geodesy/AngleDms.h"

#include "tests/common/Test.h"

#include <cmath>

TEST(AngleDms, Constructeurs) {
  // A default angle has hemisphere 1, while Effacer sets it to 0.
  CAngleDms a;
  EXPECT_EQ(a.Degres, 0);
  EXPECT_EQ(a.Minutes, 0);
  EXPECT_EQ(a.Secondes, 0.0);
  EXPECT_EQ(a.Hemisphere, 1);
  a.Effacer();
  EXPECT_EQ(a.Hemisphere, 0);
  CAngleDms b(2, 20, 14.025, 1);
  EXPECT_EQ(b.Degres, 2);
  EXPECT_EQ(b.Minutes, 20);
  EXPECT_EQ(b.Secondes, 14.025);
  EXPECT_EQ(b.Hemisphere, 1);
}

TEST(AngleDms, LongitudeEnDms) {
  struct Cas {
    double longitude;
    int degres, minutes;
    double secondes;
    int ouest;
  } cas[] = {
      {10800, 180, 0, 0.0, 0},       {-10800, 180, 0, 0.0, 1}, {10801, 179, 59, 0.0, 1},  // folded once
      {0.999999, 0, 1, 0.0, 0},   // 59.99994 s prints as 60.000: carried
      {59.999995, 1, 0, 0.0, 0},  // carried into the degree
      {140.23375, 2, 20, 14.025, 0}, {-6120, 102, 0, 0.0, 1},  {0.0, 0, 0, 0.0, 0},
      {std::nan(""), 0, 0, 0.0, 0},  // no integer overflow on what is not an angle
  };
  for (const Cas& c : cas) {
    int d, m, w;
    double s;
    ConvertirLongitudeEnDms(c.longitude, d, m, s, w);
    EXPECT_EQ(d, c.degres) << c.longitude;
    EXPECT_EQ(m, c.minutes) << c.longitude;
    EXPECT_NEAR(s, c.secondes, 1e-9) << c.longitude;
    EXPECT_EQ(w, c.ouest) << c.longitude;
  }
}

// Colatitude 2592 is 5400 − 2808, that is 46.8° or 46°48' north; 8208 lies as far past the
// equator, so it is south. 2870.1 leaves 2529.9 minutes, which is 42°9'54" north.
TEST(AngleDms, ColatitudeEnDms) {
  struct Cas {
    double colatitude;
    int degres, minutes;
    double secondes;
    int sud;
  } cas[] = {
      {5400, 0, 0, 0.0, 0}, {5400.5, 0, 0, 30.0, 1}, {2592, 46, 48, 0.0, 0},   {8208, 46, 48, 0.0, 1},
      {0, 90, 0, 0.0, 0},   {10800, 90, 0, 0.0, 1},  {2870.1, 42, 9, 54.0, 0},
  };
  for (const Cas& c : cas) {
    int d, m, h;
    double s;
    ConvertirColatitudeEnDms(c.colatitude, d, m, s, h);
    EXPECT_EQ(d, c.degres) << c.colatitude;
    EXPECT_EQ(m, c.minutes) << c.colatitude;
    EXPECT_NEAR(s, c.secondes, 1e-9) << c.colatitude;
    EXPECT_EQ(h, c.sud) << c.colatitude;
  }
}

TEST(AngleDms, DmsEnMinutes) {
  double v;
  ConvertirDmsEnLongitude(2, 20, 14.025, 0, v);
  EXPECT_DOUBLE_EQ(v, 140.23375);
  ConvertirDmsEnLongitude(2, 20, 14.025, 1, v);
  EXPECT_DOUBLE_EQ(v, -140.23375);
  ConvertirDmsEnLongitude(2, 20, 14.025, 2, v);  // only 1 means west
  EXPECT_DOUBLE_EQ(v, 140.23375);
  ConvertirDmsEnColatitude(46, 48, 0.0, 0, v);
  EXPECT_DOUBLE_EQ(v, 2592);
  ConvertirDmsEnColatitude(46, 48, 0.0, 1, v);
  EXPECT_DOUBLE_EQ(v, 8208);
  ConvertirDmsEnColatitude(46, 48, 0.0, 2, v);  // any non-zero flag is south
  EXPECT_DOUBLE_EQ(v, 8208);
}

TEST(AngleDms, MinutesEnDegres) {
  struct Cas {
    double longitude, colatitude, lonDeg, latDeg;
  } cas[] = {
      {-60, 5400, -1, 0},
      {21660, 0, 1, 90},
      {10800, 5400, -180, 0},  // +180 comes out as -180
      {10799.4, 10800, 179.99, -90},
      {-10800, 2400, -180, 50},
  };
  for (const Cas& c : cas) {
    double lo, la;
    // Latitude is 90 − colatitude / 60, and longitude is folded into [−180, 180): 21660 minutes is
    // 361°, which comes out as 1°.
    ConvertirMinutesEnDegres(c.longitude, c.colatitude, lo, la);
    EXPECT_NEAR(lo, c.lonDeg, 1e-12) << c.longitude;
    EXPECT_NEAR(la, c.latDeg, 1e-12) << c.colatitude;
  }
}

TEST(AngleDms, FonctionsNumeriques) {
  const double pi = std::acos(-1.0);
  // Arguments outside [−1, 1] are clamped, so 1.5 gives exactly π/2 instead of NaN.
  EXPECT_EQ(ArcSinusBorne(1.5), pi / 2);
  EXPECT_EQ(ArcSinusBorne(-3), -pi / 2);
  EXPECT_EQ(ArcSinusBorne(0.5), std::asin(0.5));
  EXPECT_EQ(ValeurAbsolue(-2.5), 2.5);
  EXPECT_EQ(ValeurAbsolue(2.5), 2.5);
}
