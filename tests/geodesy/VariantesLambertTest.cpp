/*
 * Checks that every entry of the Lambert zone table, applied to a projection record through
 * DefinirVarianteLambert, sets its type, ellipsoid, name and parameters so that TypeEffectif
 * reports the zone code back, also after a Copier. Further cases pin the numbers of some zones and
 * show which scale factors still count as the zone after Finaliser. They also show that moving the
 * false origin, the ellipsoid or a parallel makes TypeEffectif fall back to the plain secant type.
 */
#include "geodesy/VariantesLambert.h"

#include "geodesy/Projection.h"
#include "tests/common/Test.h"

#include <cstring>
#include <set>

TEST(VariantesLambert, ChaqueZoneEstReconnue) {
  std::set<int> codes;
  for (int i = 0; i < NombreVariantesLambert; ++i) {
    const VarianteLambert& v = TableVariantesLambert[i];
    codes.insert(v.Code);
    CProjection p;
    p.DefinirFacteurEchelle(0.123);
    // A known code returns 1; an unknown one returns 0 (see code 17 below).
    EXPECT_EQ(DefinirVarianteLambert(v.Code, p), 1);
    EXPECT_EQ(p.Type, v.Type) << v.Nom;
    EXPECT_EQ(p.Ellipsoide.Code, v.CodeEllipsoide) << v.Nom;
    EXPECT_EQ(p.TypeEffectif(), v.Code) << v.Nom;
    if (v.Type == CProjection::TypeLambertSecante) {
      // Secant zones do not write the scale factor, so the 0.123 set before survives.
      EXPECT_EQ(p.FacteurEchelle, 0.123) << v.Nom;  // left as it was
    }
    EXPECT_STREQ(p.Nom, v.Type == CProjection::TypeLambertTangente ? "Lambert Tangente" : "Lambert Sécante");
    // A copy through the parameter vector is still the zone.
    CProjection q;
    q.Copier(p);
    EXPECT_EQ(q.TypeEffectif(), v.Code) << v.Nom;
  }
  // The table holds exactly these codes; 17 and 21 are gaps.
  std::set<int> attendus = {9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  EXPECT_EQ(codes, attendus);
}

TEST(VariantesLambert, Valeurs) {
  CProjection p;
  DefinirVarianteLambert(11, p);
  // Colatitudes are in minutes of arc from the pole: 44°6' is 2646 minutes, so 5400 - 2646 = 2754.
  EXPECT_EQ(p.ColatitudeOrigine, 5400 - (44 * 60 + 6));
  EXPECT_EQ(p.FacteurEchelle, 0.999877499);
  EXPECT_EQ(p.FausseAbscisse, 600000);
  EXPECT_EQ(p.FausseOrdonnee, 200000);
  EXPECT_DOUBLE_EQ(p.MeridienCentral, 140.23375);

  DefinirVarianteLambert(16, p);
  EXPECT_EQ(p.MeridienCentral, -6120);
  EXPECT_EQ(p.OuestMeridien, 1);
  EXPECT_EQ(p.FausseAbscisse, 2000000);
  EXPECT_EQ(p.FausseOrdonnee, 2000000);

  DefinirVarianteLambert(12, p);
  EXPECT_EQ(p.FacteurEchelle, 0.99994471);
  EXPECT_DOUBLE_EQ(p.ColatitudeOrigine, 2870.1);
  EXPECT_EQ(p.FausseOrdonnee, 185361.369);

  // CC zones: origin n degrees, parallels n -+ 0.75, false northing from n.
  for (int n = 42; n <= 50; ++n) {
    // Codes 22..30 are n = 42..50. For n = 46 (code 26): origin 5400 - 2760 = 2640, parallels
    // 45°15' and 46°45' give 2685 and 2595, and the false northing is 5 × 1000000 + 200000 =
    // 5200000.
    DefinirVarianteLambert(22 + n - 42, p);
    EXPECT_EQ(p.ColatitudeOrigine, 5400 - n * 60);
    EXPECT_EQ(p.ColatitudeParallele1, 5400 - (n * 60 - 45));
    EXPECT_EQ(p.ColatitudeParallele2, 5400 - (n * 60 + 45));
    EXPECT_EQ(p.FausseOrdonnee, (n - 41) * 1000000.0 + 200000);
    EXPECT_EQ(p.FausseAbscisse, 1700000);
  }

  // A code that names no zone leaves the record alone.
  CProjection q;
  // Code 17 returns 0 and q keeps its default geographic type.
  EXPECT_EQ(DefinirVarianteLambert(17, q), 0);
  EXPECT_EQ(q.Type, CProjection::TypeGeographique);
}

TEST(VariantesLambert, FacteurAHuitDecimales) {
  // The tangent page keeps eight decimals of k0: those values are the zone
  // too, and a k0 farther away is not.
  struct Cas {
    int code;
    double k0;
    int attendu;
  } cas[] = {
      {9, 0.99987734, 9},   {11, 0.9998775, 11},  {18, 0.99962554, 18}, {19, 0.99962577, 19},
      {10, 0.99987742, 10}, {12, 0.99994471, 12}, {10, 0.99987743, 3},  {12, 0.99987771, 3},
  };
  for (const Cas& c : cas) {
    CProjection p;
    DefinirVarianteLambert(c.code, p);
    p.DefinirFacteurEchelle(c.k0);
    // Finaliser runs before TypeEffectif so that the new factor is taken into account. A k0 of
    // 0.99987743 against zone 10's 0.99987742 is already one step too far at eight decimals, and
    // the record reports plain type 3.
    p.Finaliser();
    EXPECT_EQ(p.TypeEffectif(), c.attendu) << c.code << " " << c.k0;
  }
}

TEST(VariantesLambert, ParametreDifferent) {
  CProjection p;
  DefinirVarianteLambert(20, p);
  EXPECT_EQ(p.TypeEffectif(), 20);
  p.DefinirFausseOrigine(700000, 6600000.001);
  // A false northing off by 0.001 is enough to lose the zone.
  EXPECT_EQ(p.TypeEffectif(), CProjection::TypeLambertSecante);
  DefinirVarianteLambert(20, p);
  p.DefinirEllipsoideParCode(7030);
  EXPECT_EQ(p.TypeEffectif(), CProjection::TypeLambertSecante);
  DefinirVarianteLambert(20, p);
  // A second parallel one second of arc away from the zone's also drops to the plain secant type.
  p.DefinirParallele2Dms(49, 0, 1.0, 0);
  EXPECT_EQ(p.TypeEffectif(), CProjection::TypeLambertSecante);
}
