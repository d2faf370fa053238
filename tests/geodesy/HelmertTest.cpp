// Datum shifts: Molodensky and Helmert against PROJ's results, the built-in
// Helmert list, and the inversion of a Helmert record.
#include "geodesy/AngleDms.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/ListeHelmert.h"
#include "geodesy/Molodensky.h"
#include "tests/geodesy/ReferencesDecalages.h"

#include "tests/common/Test.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Squared eccentricity from flattening, e² = 2f − f² written as f(2 − f); f =
// 0.0033528106647474805 gives about 0.0066943800.
double E2(double f) { return f * (2.0 - f); }

// Longitude difference in arc-minutes, modulo a turn.
double EcartLongitude(double a, double b) {
  // fmod takes whole turns of 21600 arc-minutes out of the difference before it is folded: a
  // result of 10799.5 against a reference of −10800.5 differs by exactly 21600, which becomes 0.
  return ReplierLongitude(std::fmod(a - b, 21600.0));
}

TEST(Molodensky, ZeroShiftsReturnTheInput) {
  CMolodensky m;
  // All five shifts and differences are zero, so any change in the output would come from the
  // transform's own arithmetic.
  m.Initialiser(6378137.0, E2(0.0033528106647474805), 0, 0, 0, 0, 0);
  double lon, colat, h;
  m.Transformer(12345.678, 2345.5, 12.5, lon, colat, h);
  EXPECT_EQ(lon, 12345.678);  // not folded either
  EXPECT_EQ(colat, 2345.5);
  EXPECT_EQ(h, 12.5);
}

TEST(Molodensky, MatchesProj) {
  for (const auto& c : references::Molodensky) {
    CMolodensky m;
    m.Initialiser(c.A, E2(c.F), c.Dx, c.Dy, c.Dz, c.Da, c.Df);
    double lon, colat, h;
    // Inputs are in arc-minutes, and colatitude is 5400 (90°) minus the latitude: latitude 45°
    // gives 2700.
    m.Transformer(c.Lon * 60.0, 5400.0 - c.Lat * 60.0, c.H, lon, colat, h);
    SCOPED_TRACE(::testing::Message() << c.A << " " << c.Lon << " " << c.Lat);
    // 1e-6 arc-minute is about 2 mm.
    EXPECT_NEAR(EcartLongitude(lon, c.LonSortie * 60.0), 0.0, 1e-6);
    // Colatitude needs no folding, so it is compared directly; 1e-3 m on height is one millimetre.
    EXPECT_NEAR(colat, 5400.0 - c.LatSortie * 60.0, 1e-6);
    EXPECT_NEAR(h, c.HSortie, 1e-3);
  }
}

TEST(Helmert, Defaults) {
  CHelmert h;
  double p[7];
  h.LireParametres(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
  // A default record holds seven zero parameters, so its transform is an identity (see the
  // identity test below).
  for (double v : p) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(h.Nom, "Not registered");
  EXPECT_EQ(h.CodeTransformation, -1);
  EXPECT_EQ(h.CodeDatumSource, -1);
  EXPECT_EQ(h.CodeDatumCible, -1);
  EXPECT_EQ(h.ASource, 6378137.0);
  EXPECT_EQ(h.E2Cible, 0.0066943799901);
}

// Forward: each built-in transformation with the ellipsoids of its datums,
// against PROJ's coordinate-frame Helmert; the longitude comes out folded.
TEST(Helmert, BuiltInTransformationsMatchProj) {
  CListeHelmert liste;
  for (const auto& c : references::Helmert) {
    CHelmert h;
    double p[7];
    // Slot numbers come from the reference table, so the list's ordering must stay as the table
    // expects.
    liste.LireParametres(c.Slot, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    h.DefinirParametres(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    h.DefinirEllipsoides(c.ASource, E2(c.FSource), c.ACible, E2(c.FCible));
    double lon, colat, haut;
    // The reference ellipsoids set above are the source and target used by this call.
    h.Transformer(c.Lon * 60.0, 5400.0 - c.Lat * 60.0, c.H, lon, colat, haut);
    SCOPED_TRACE(::testing::Message() << "slot " << c.Slot << " at " << c.Lon << " " << c.Lat);
    // −10800 and 10800 arc-minutes are −180° and +180°, the folded range.
    EXPECT_GE(lon, -10800.0);
    EXPECT_LE(lon, 10800.0);
    EXPECT_NEAR(lon, c.LonAvant * 60.0, 1e-6);
    EXPECT_NEAR(colat, 5400.0 - c.LatAvant * 60.0, 1e-6);
    EXPECT_NEAR(haut, c.HAvant, 1e-3);
  }
}

// Inverse: the inverted record takes positions of the target datum back to
// the source datum (ellipsoids exchanged); the parameters are only negated,
// which leaves second-order terms that grow with the rotations (up to some
// 10 cm for the 16" and 19" rotations of slots 9 and 21). Ellipsoids left the
// wrong way round would be off by tens to hundreds of metres.
TEST(Helmert, InverseMatchesProjInverse) {
  CListeHelmert liste;
  for (const auto& c : references::Helmert) {
    CHelmert h;
    double p[7];
    liste.LireParametres(c.Slot, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    h.DefinirParametres(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    h.DefinirEllipsoides(c.ASource, E2(c.FSource), c.ACible, E2(c.FCible));
    // Inverser acts on the record in place, so the same input now goes from the target datum to
    // the source datum.
    h.Inverser();
    double lon, colat, haut;
    h.Transformer(c.Lon * 60.0, 5400.0 - c.Lat * 60.0, c.H, lon, colat, haut);
    SCOPED_TRACE(::testing::Message() << "slot " << c.Slot << " at " << c.Lon << " " << c.Lat);
    // 1e-4 arc-minute is about 18 cm.
    EXPECT_NEAR(lon, c.LonInverse * 60.0, 1e-4);
    EXPECT_NEAR(colat, 5400.0 - c.LatInverse * 60.0, 1e-4);
    // The 0.2 m height tolerance makes room for the second-order terms of up to about 10 cm
    // described above.
    EXPECT_NEAR(haut, c.HInverse, 0.2);
  }
}

TEST(Helmert, InversionOfParametersAndDatums) {
  CDatum ed50, wgs84;
  ASSERT_TRUE(ed50.DefinirParNom("EUROPEAN 1950 (Mean Value)"));
  CHelmert h;
  h.DefinirParametres(-130.95, -94.49, -139.08, 0.4405, 0.4565, -0.2244, 6.957);
  // wgs84 is default-constructed, and the expectations below show it yields the target code and
  // semi-major axis.
  h.DefinirDatums(ed50, wgs84);
  EXPECT_EQ(h.CodeDatumSource, 6230);
  EXPECT_EQ(h.CodeDatumCible, 6326);
  EXPECT_EQ(h.ASource, 6378388.0);
  // Inversion negates translations and rotations and exchanges datum codes and ellipsoids: Dx
  // −130.95 becomes 130.95 and Rz −0.2244 becomes 0.2244.
  h.Inverser();
  double p[7];
  h.LireParametres(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
  EXPECT_EQ(p[0], 130.95);
  EXPECT_EQ(p[5], 0.2244);
  // Only the scale is compared with a tolerance rather than exactly, here and after the second
  // inversion below.
  EXPECT_DOUBLE_EQ(p[6], -6.957);
  EXPECT_EQ(h.CodeDatumSource, 6326);
  EXPECT_EQ(h.CodeDatumCible, 6230);
  EXPECT_EQ(h.ASource, 6378137.0);
  EXPECT_EQ(h.ACible, 6378388.0);
  // A second inversion restores the original signs and the source ellipsoid.
  h.Inverser();
  h.LireParametres(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
  EXPECT_EQ(p[0], -130.95);
  EXPECT_EQ(p[3], 0.4405);
  EXPECT_NEAR(p[6], 6.957, 1e-4);
  EXPECT_EQ(h.ASource, 6378388.0);

  // A record with only a scale checks that the scale alone inverts to its negative.
  CHelmert k;
  k.DefinirParametres(0, 0, 0, 0, 0, 0, 0.447);
  k.Inverser();
  k.LireParametres(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
  EXPECT_DOUBLE_EQ(p[6], -0.447);
}

TEST(Helmert, IdentityKeepsThePositionAndFoldsTheLongitude) {
  CHelmert h;
  struct {
    double lon, lat;
  } cas[] = {{-89.0, 45.0}, {89.0, -45.0}, {120.0, 30.0}, {179.5, -10.0}, {-120.0, 60.0}, {-179.5, 5.0}};
  for (const auto& c : cas) {
    double lon, colat, haut;
    h.Transformer(c.lon * 60.0, 5400.0 - c.lat * 60.0, 50.0, lon, colat, haut);
    EXPECT_NEAR(lon, c.lon * 60.0, 1e-7) << c.lon;
    EXPECT_NEAR(colat, 5400.0 - c.lat * 60.0, 1e-7) << c.lon;
    // Height gets a looser tolerance than the angles because it comes back through the ellipsoid
    // conversion.
    EXPECT_NEAR(haut, 50.0, 1e-4) << c.lon;
  }
}

TEST(Helmert, EquatorTakesItsHeightFromXOrY) {
  CHelmert h;
  double lon, colat, haut;
  // Colatitude 5400 is the equator; 600 arc-minutes is 10° of longitude.
  h.Transformer(600.0, 5400.0, 100.0, lon, colat, haut);
  EXPECT_NEAR(lon, 600.0, 1e-9);
  EXPECT_NEAR(colat, 5400.0, 1e-9);
  EXPECT_NEAR(haut, 100.0, 1e-6);
  // 5400 arc-minutes is 90° of longitude, where the X coordinate is near zero, so the height has
  // to be recovered from Y.
  h.Transformer(5400.0, 5400.0, 100.0, lon, colat, haut);  // cos of the longitude ~ 0
  EXPECT_NEAR(haut, 100.0, 1e-6);
}

TEST(Helmert, CopyCarriesEverything) {
  CHelmert a;
  // Arguments run Dx, Dy, Dz, Rx, Ry, Rz, scale, which is why Rz reads back as 6 and Echelle as 7.
  a.DefinirParametres(1, 2, 3, 4, 5, 6, 7);
  a.DefinirEllipsoides(6378388.0, 0.0067, 6378137.0, 0.0066);
  a.Nom = "essai";
  a.CodeTransformation = 1234;
  a.CodeDatumSource = 6230;
  a.CodeDatumCible = 6326;
  CHelmert b;
  // Copier must carry the name, codes and ellipsoids as well as the seven parameters.
  b.Copier(a);
  EXPECT_EQ(b.Rz, 6.0);
  EXPECT_EQ(b.Echelle, 7.0);
  EXPECT_EQ(b.ASource, 6378388.0);
  EXPECT_EQ(b.E2Cible, 0.0066);
  EXPECT_EQ(b.Nom, "essai");
  EXPECT_EQ(b.CodeTransformation, 1234);
  EXPECT_EQ(b.CodeDatumSource, 6230);
  EXPECT_EQ(b.CodeDatumCible, 6326);
}

TEST(ListeHelmert, LookupsAndParameters) {
  CListeHelmert liste;
  // With 32 entries, the valid slots are 0 to 31.
  EXPECT_EQ(liste.Nombre, 32);
  EXPECT_EQ(liste.Chercher(6230, 6326), 0);
  EXPECT_EQ(liste.Chercher(6201, 6326), 5);
  // The lookup depends on order: this source–target pair gives −1, while the pair on the next line
  // is found.
  EXPECT_EQ(liste.Chercher(6326, 6171), -1);
  EXPECT_EQ(liste.Chercher(6275, 6171), 16);
  EXPECT_EQ(liste.Noms[30], "Thailand, onshore and offshore, INDIAN 1975 to WGS84");
  double p[7];
  // 32 is one past the end, −1 is below it and 499 is far beyond; each one must overwrite the 99
  // sentinels with zeros.
  for (int slot : {32, -1, 499}) {
    for (double& v : p) v = 99.0;
    liste.LireParametres(slot, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    for (double v : p) EXPECT_EQ(v, 0.0) << slot;
  }
  liste.LireParametres(7, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
  EXPECT_EQ(p[1], -276.959);
  EXPECT_EQ(p[6], -1.094246);
  EXPECT_TRUE(liste.EstEgale(7, -162.619, -276.959, -161.764, 0.067753, -2.243649, -1.158827, -1.094246));
  // EstEgale compares every value exactly, so a scale cut to −1.0942 does not match.
  EXPECT_FALSE(liste.EstEgale(7, -162.619, -276.959, -161.764, 0.067753, -2.243649, -1.158827, -1.0942));
  // Slot 40 is out of range, so even all-zero parameters compare unequal.
  EXPECT_FALSE(liste.EstEgale(40, 0, 0, 0, 0, 0, 0, 0));
}

// Live check with PROJ: one transformation run through cs2cs now (between
// two-dimensional CRSs cs2cs passes the height through, so only the position
// is compared).
TEST(HelmertInterop, Cs2csAgrees) {
  // The test is skipped, not failed, when PROJ's command-line tools are not installed.
  if (!test::OutilPresent("cs2cs")) GTEST_SKIP() << "cs2cs absent";
  CListeHelmert liste;
  const int slot = 27;  // Spain (except NW), ED50 to WGS 84
  double p[7];
  liste.LireParametres(slot, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
  CDatum ed50, wgs84;
  ASSERT_TRUE(ed50.DefinirParNom("EUROPEAN 1950 (Mean Value)"));
  CHelmert h;
  h.DefinirParametres(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
  h.DefinirDatums(ed50, wgs84);
  char commande[1024];
  // %% leaves a literal %.10f for cs2cs. The rotations are negated because +towgs84 takes them in
  // the position-vector convention, while the list's entries match PROJ's coordinate-frame
  // Helmert.
  std::snprintf(commande, sizeof commande,
                "echo '-3.70379 40.41678 650' | cs2cs -f %%.10f +proj=longlat +ellps=intl "
                "+towgs84=%g,%g,%g,%g,%g,%g,%g +type=crs +to +proj=longlat +datum=WGS84 +type=crs",
                p[0], p[1], p[2], -p[3], -p[4], -p[5], p[6]);
  int code = -1;
  std::istringstream sortie(test::Executer(commande, &code));
  // A nonzero exit code means cs2cs refused the command, so the parsed numbers would be
  // meaningless.
  ASSERT_EQ(code, 0);
  double lonRef = 0, latRef = 0;
  sortie >> lonRef >> latRef;
  double lon, colat, haut;
  h.Transformer(-3.70379 * 60.0, 5400.0 - 40.41678 * 60.0, 650.0, lon, colat, haut);
  EXPECT_NEAR(lon, lonRef * 60.0, 1e-6);
  EXPECT_NEAR(colat, 5400.0 - latRef * 60.0, 1e-6);
}

// Live check with PROJ: catalogue datums shifted to WGS 84 by Molodensky,
// as callers build the record from two datums (source minus target).
TEST(MolodenskyInterop, CctAgreesOnCatalogueDatums) {
  if (!test::OutilPresent("cct")) GTEST_SKIP() << "cct absent";
  CDatum wgs84;
  for (const char* nom : {"NORTH AMERICAN 1927 (Mean Value)", "TOKYO (Japan)", "ARC 1950 (Zambia)",
                          "Nouvelle Triangulation Francaise (Paris)", "VOIROL 1960"}) {
    SCOPED_TRACE(nom);
    CDatum source;
    ASSERT_TRUE(source.DefinirParNom(nom));
    CMolodensky m;
    // Each datum difference is source minus WGS 84, and the same values go to both our record and
    // the cct pipeline.
    double da = source.Ellipsoide.DeltaA - wgs84.Ellipsoide.DeltaA;
    double df = source.Ellipsoide.DeltaF - wgs84.Ellipsoide.DeltaF;
    m.Initialiser(source.Ellipsoide.DemiGrandAxe, source.Ellipsoide.E2, source.Dx - wgs84.Dx,
                  source.Dy - wgs84.Dy, source.Dz - wgs84.Dz, da, df);
    char commande[1024];
    std::snprintf(commande, sizeof commande,
                  "echo '2.5 45.25 300 0' | cct -d 12 +proj=pipeline +step +proj=unitconvert +xy_in=deg "
                  "+xy_out=rad +step +proj=molodensky +a=%.10f +rf=%.15g +dx=%.6f +dy=%.6f +dz=%.6f "
                  "+da=%.10f +df=%.20g +step +proj=unitconvert +xy_in=rad +xy_out=deg",
                  source.Ellipsoide.DemiGrandAxe, 1.0 / source.Ellipsoide.Aplatissement, source.Dx, source.Dy,
                  source.Dz, da, df);
    int code = -1;
    std::istringstream sortie(test::Executer(commande, &code));
    ASSERT_EQ(code, 0);
    double lonRef = 0, latRef = 0, hRef = 0;
    // cct prints longitude, latitude and height in that order; the trailing time is not read.
    sortie >> lonRef >> latRef >> hRef;
    double lon, colat, h;
    m.Transformer(2.5 * 60.0, 5400.0 - 45.25 * 60.0, 300.0, lon, colat, h);
    EXPECT_NEAR(lon, lonRef * 60.0, 1e-6);
    EXPECT_NEAR(colat, 5400.0 - latRef * 60.0, 1e-6);
    EXPECT_NEAR(h, hRef, 1e-3);
  }
}

}  // namespace
