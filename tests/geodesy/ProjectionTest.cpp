/*
 * Unit tests of CProjection's record handling: default values, type and parameter setters and what
 * they return, UTM zone and central-meridian folding, equality, copying, effective type and
 * longitude-interval adjustment. Setters are expected to return 1 when they change the record and
 * 0 when the new value matches the old. Several tests chain calls on one record, so each
 * expectation depends on the calls before it. Angles are held in arc-minutes and latitudes as
 * colatitudes from the north pole, 5400 being the equator.
 */
#include "geodesy/Projection.h"

#include "tests/common/Test.h"

#include <cmath>
#include <cstring>

TEST(Projection, Construction) {
  CProjection p;
  EXPECT_EQ(p.Type, CProjection::TypeGeographique);
  EXPECT_STREQ(p.Nom, "Géographique");
  EXPECT_EQ(p.Ellipsoide.Code, 7030);
  EXPECT_EQ(p.FacteurEchelle, 0.9996);
  EXPECT_EQ(p.ZoneUtm, 1);
  // Colatitudes in minutes from the north pole: 5400 is the equator, 3300 is 35 degrees north and
  // 2100 is 55 degrees north.
  EXPECT_EQ(p.ColatitudeOrigine, 5400);
  EXPECT_EQ(p.ColatitudeParallele1, 3300);
  EXPECT_EQ(p.ColatitudeParallele2, 2100);
  EXPECT_EQ(p.CodeEpsg, -1);
  EXPECT_EQ(p.MetresParUnite, 1.0);
  EXPECT_EQ(p.UnitesParMetre, 1.0);
  EXPECT_EQ(p.MeridienCentral, 0.0);
  char nom[128];
  p.CopierNom(nom);
  // CopierNom is expected to give a single-byte encoding of the name, unlike the Nom field checked
  // above.
  EXPECT_STREQ(nom, "G\xE9ographique");  // CP1252
}

// DefinirType returns 1 when the type changes and 0 on a repeat; the name follows the type only
// for the named types below.
TEST(Projection, DefinirType) {
  CProjection p;
  EXPECT_EQ(p.DefinirType(9), 1);  // a preset code: stored, name unchanged
  EXPECT_EQ(p.Type, 9);
  EXPECT_STREQ(p.Nom, "Géographique");
  EXPECT_EQ(p.DefinirType(CProjection::TypeUtm), 1);
  EXPECT_STREQ(p.Nom, "Transverse Mercator");
  EXPECT_EQ(p.DefinirType(CProjection::TypeUtm), 0);
  p.DefinirType(CProjection::TypeLambertSecante);
  EXPECT_STREQ(p.Nom, "Lambert Sécante");
  p.DefinirType(CProjection::TypeInconnue);
  EXPECT_STREQ(p.Nom, "Inconnue");
}

TEST(Projection, ZoneUtm) {
  // Each case is degrees, west flag, expected zone: 3 east gives zone 1, 3 west zone 30 and 9 east
  // zone 2.
  struct Cas {
    int degres, ouest, zone;
  } cas[] = {{3, 0, 1}, {3, 1, 30}, {0, 1, 30}, {177, 1, 1}, {179, 0, 30}, {9, 0, 2}, {0, 0, 1}};
  for (const Cas& c : cas) {
    CProjection p;
    p.DefinirMeridienCentralDms(c.degres, 0, 0.0, c.ouest);
    EXPECT_EQ(p.ZoneUtm, c.zone) << c.degres << (c.ouest ? " W" : " E");
  }
}

TEST(Projection, SettersSignalentLeChangement) {
  CProjection p;
  EXPECT_EQ(p.DefinirMeridienCentralDms(0, 0, 0.0, 0), 0);
  EXPECT_EQ(p.DefinirMeridienCentralDms(0, 0, 1e-300, 0), 1);  // seconds: exact inequality
  // A scale-factor step of 1e-13 counts as no change, so this setter compares with a tolerance,
  // unlike the seconds above.
  EXPECT_EQ(p.DefinirFacteurEchelle(0.9996 + 1e-13), 0);
  EXPECT_EQ(p.DefinirFacteurEchelle(0.9997), 1);
  EXPECT_EQ(p.DefinirFausseOrigine(0, 0), 0);
  EXPECT_EQ(p.DefinirFausseOrigine(0, 1), 1);
  // 46 degrees 48 minutes north becomes colatitude 5400 - 2808 = 2592; setting that same
  // colatitude directly is then no change.
  EXPECT_EQ(p.DefinirLatitudeOrigineDms(46, 48, 0.0, 0), 1);
  EXPECT_EQ(p.ColatitudeOrigine, 2592);
  EXPECT_EQ(p.DefinirLatitudeOrigineDms(46, 48, 0.0, 0), 0);
  EXPECT_EQ(p.DefinirColatitudeOrigine(2592), 0);
  // Colatitude 8208 lies 2808 minutes past the equator, so the DMS fields are expected to read
  // back 46 degrees 48 minutes south.
  EXPECT_EQ(p.DefinirColatitudeParallele1(8208), 1);
  EXPECT_EQ(p.SudParallele1, 1);
  EXPECT_EQ(p.DegresParallele1, 46);
  EXPECT_EQ(p.MinutesParallele1, 48);
  // 10 degrees south gives colatitude 5400 + 600 = 6000.
  EXPECT_EQ(p.DefinirParallele2Dms(10, 0, 0.0, 1), 1);
  EXPECT_EQ(p.ColatitudeParallele2, 6000);

  CAngleDms a = p.LireParallele2Dms();
  EXPECT_EQ(a.Degres, 10);
  EXPECT_EQ(a.Hemisphere, 1);
  // 30 minutes south gives 5400 + 30 = 5430; 102 degrees west gives longitude -6120 minutes.
  p.FixerLatitudeOrigineDms(CAngleDms(0, 30, 0.0, 1));
  EXPECT_EQ(p.ColatitudeOrigine, 5430);
  p.FixerMeridienCentralDms(CAngleDms(102, 0, 0.0, 1));
  EXPECT_EQ(p.MeridienCentral, -6120);
  EXPECT_EQ(p.LireMeridienCentralDms().Degres, 102);
}

TEST(Projection, MeridienCentralReplie) {
  CProjection p;
  // 21000 minutes lies beyond half a turn and folds by 21600 to -600, that is 10 degrees west,
  // which the test expects in zone 29.
  EXPECT_EQ(p.DefinirMeridienCentral(21000), 1);
  EXPECT_EQ(p.MeridienCentral, -600);
  CAngleDms a = p.LireMeridienCentralDms();
  EXPECT_EQ(a.Degres, 10);
  EXPECT_EQ(a.Minutes, 0);
  EXPECT_EQ(a.Hemisphere, 1);
  EXPECT_EQ(p.ZoneUtm, 29);
  // The same place a turn away is no change.
  EXPECT_EQ(p.DefinirMeridienCentral(-600 + 21600), 0);
}

TEST(Projection, DefinirWebMercatorEtDegres) {
  CProjection p;
  // Ellipsoid, meridian and false origin are set away from their Web Mercator values so that
  // DefinirWebMercator must overwrite each of them.
  p.DefinirEllipsoideParCode(7022);
  p.DefinirMeridienCentralDms(12, 0, 0.0, 0);
  p.DefinirFausseOrigine(100, 200);
  EXPECT_EQ(p.DefinirWebMercator(), 1);
  EXPECT_EQ(p.Type, CProjection::TypeWebMercator);
  EXPECT_EQ(p.Ellipsoide.Code, 7030);
  EXPECT_EQ(p.MeridienCentral, 0.0);
  EXPECT_EQ(p.FausseAbscisse, 0.0);
  EXPECT_EQ(p.DefinirWebMercator(), 0);
  EXPECT_EQ(p.DefinirDegresDecimaux(), 1);
  EXPECT_STREQ(p.Nom, "Géographique (degrés)");
  EXPECT_EQ(p.DefinirDegresDecimaux(), 0);
}

// A type-3 record with the parameters of the Lambert II Centre zone.
static void LambertIICentre(CProjection& p, int ellipsoide = 7011) {
  p.DefinirType(CProjection::TypeLambertTangente);
  p.DefinirEllipsoideParCode(ellipsoide);
  p.DefinirFacteurEchelle(0.99987742);
  // 140.23375 minutes is 2 degrees 20 minutes 14.025 seconds east, and colatitude 2592 is 46
  // degrees 48 minutes north; Finaliser runs last, after every parameter is set.
  p.DefinirMeridienCentral(140.23375);
  p.DefinirColatitudeOrigine(2592);
  p.DefinirFausseOrigine(600000, 200000);
  p.Finaliser();
}

TEST(Projection, TypeEffectif) {
  CProjection p;
  LambertIICentre(p);
  // With ellipsoid 7011 the record is recognised as variant 10; the same parameters on ellipsoid
  // 7022 keep the plain tangent type.
  EXPECT_EQ(p.TypeEffectif(), 10);
  EXPECT_EQ(p.ReconnaitreVariante(), 10);
  CProjection q;
  LambertIICentre(q, 7022);
  EXPECT_EQ(q.TypeEffectif(), CProjection::TypeLambertTangente);
  CProjection r;
  r.DefinirType(CProjection::TypeUtm);
  // A UTM record with default parameters matches no variant, so ReconnaitreVariante gives 0 and
  // the effective type stays the declared one.
  EXPECT_EQ(r.ReconnaitreVariante(), 0);
  EXPECT_EQ(r.TypeEffectif(), CProjection::TypeUtm);
  r.DefinirType(CProjection::TypeLambertSecante);
  EXPECT_EQ(r.TypeEffectif(), CProjection::TypeLambertSecante);
}

TEST(Projection, EgaliteParLeVecteur) {
  CProjection a, b;
  LambertIICentre(a);
  LambertIICentre(b);
  // Name, EPSG code and unit code are left out of the comparison, but a 1e-9 metre shift in false
  // northing is not.
  std::strcpy(b.Nom, "autre");
  b.CodeEpsg = 27572;
  b.CodeUnite = 1;
  EXPECT_TRUE(a.EstEgale(b));
  b.DefinirFausseOrigine(600000, 200000 + 1e-9);
  EXPECT_FALSE(a.EstEgale(b));

  // Comparing type-2 records without a false origin gives both the UTM one.
  CProjection u, v;
  u.DefinirType(CProjection::TypeUtm);
  v.DefinirType(CProjection::TypeUtm);
  // EstEgale is expected to write the UTM false origin into both records, as the next two lines
  // check.
  EXPECT_TRUE(u.EstEgale(v));
  EXPECT_EQ(u.FausseOrdonnee, 10000000);
  EXPECT_EQ(v.FausseAbscisse, 500000);
}

TEST(Projection, Copier) {
  CProjection a, b;
  LambertIICentre(a);
  a.CodeEpsg = 27572;
  // Copier returns 1 on a change and 0 when the record already matches; the EPSG code stays at its
  // default and the name is reset from the type.
  EXPECT_EQ(b.Copier(a), 1);
  EXPECT_TRUE(b.EstEgale(a));
  EXPECT_EQ(b.CodeEpsg, -1);  // not carried
  EXPECT_EQ(b.TypeEffectif(), 10);
  EXPECT_STREQ(b.Nom, "Lambert Tangente");
  EXPECT_EQ(b.Copier(a), 0);
  // The bounds are recomputed, not copied.
  EXPECT_EQ(b.XMin, a.XMin);
  EXPECT_EQ(b.Constantes[1], a.Constantes[1]);
}

// Returns 1 for an interval that does not cross the antimeridian and 0 when it moves one end: the
// end nearer the antimeridian jumps to 0.01 minute inside it on the opposite side, the east end on
// a tie; the colatitudes are left alone.
TEST(Projection, AjusterIntervalleLongitude) {
  CProjection p;  // central meridian 0: antimeridian 10800
  struct Cas {
    double w, e;
    int resultat;
    double wApres, eApres;
  } cas[] = {
      {-10790, 10790, 1, -10790, 10790},  // ordinary interval without the antimeridian
      {-5000, 5000, 1, -5000, 5000},
      {10000, -10000, 0, 10000, 10799.99},    // across 180 degrees, 800 from each end: east end moves
      {10500, -10000, 0, -10799.99, -10000},  // west end 300 away, east 800: west end moves
      {9000, -10500, 0, 9000, 10799.99},      // west end 1800 away, east 300: east end moves
  };
  for (const Cas& c : cas) {
    double w = c.w, e = c.e, c1 = 1000, c2 = 2000;
    EXPECT_EQ(p.AjusterIntervalleLongitude(w, c1, e, c2), c.resultat) << c.w << " " << c.e;
    EXPECT_NEAR(w, c.wApres, 1e-9) << c.w << " " << c.e;
    EXPECT_NEAR(e, c.eApres, 1e-9) << c.w << " " << c.e;
    EXPECT_EQ(c1, 1000);
    EXPECT_EQ(c2, 2000);
  }
  // Central meridian 90 east: antimeridian -90 degrees.
  CProjection q;
  // Meridian 5400 puts the antimeridian at -5400, inside the interval from -6000 to -4000; the
  // west end is nearer, so it moves.
  q.DefinirMeridienCentral(5400);
  double w = -6000, e = -4000, c = 0;
  EXPECT_EQ(q.AjusterIntervalleLongitude(w, c, e, c), 0);
  EXPECT_NEAR(w, -5400 + 0.01, 1e-9);  // A - W = 600, E - A = 1400
  EXPECT_EQ(e, -4000);
}
