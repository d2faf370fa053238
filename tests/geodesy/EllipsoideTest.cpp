#include "geodesy/Ellipsoide.h"

#include "geodesy/Projection.h"
#include "tests/common/Test.h"

#include <cmath>
#include <set>

TEST(Ellipsoide, ParDefautWgs84) {
  CEllipsoide e;
  EXPECT_EQ(e.Nom, "WGS 84");
  EXPECT_EQ(e.Code, 7030);
  EXPECT_EQ(e.DemiGrandAxe, 6378137.0);
  EXPECT_EQ(e.E2, 0.0066943799901413165);
  EXPECT_EQ(e.DeltaA, 0.0);
  EXPECT_EQ(e.A10, 0.0);
  EXPECT_NEAR(e.E, 0.08181919084262149, 1e-17);
  // The stored constants and those the setter computes, against the
  // meridian-arc polynomials evaluated in exact rational arithmetic on
  // f = 1/298.257223563 (rounded to 21 digits), to a few units of the last
  // place of a double.
  CEllipsoide calcule;
  calcule.DefinirParCode(7030);
  for (const CEllipsoide* c : {&e, &calcule}) {
    EXPECT_NEAR(c->E2, 6.69437999014131732839e-03, 1e-18);
    EXPECT_NEAR(c->A0, 1.00505250177924909671e+00, 1e-15);
    EXPECT_NEAR(c->A2, 5.06310858231099735621e-03, 1e-17);
    EXPECT_NEAR(c->A4, 1.06275816285679673142e-05, 1e-20);
    EXPECT_NEAR(c->A6, 2.08171794604958157226e-08, 1e-23);
    EXPECT_NEAR(c->A8, 3.86128676151354639442e-11, 1e-25);
    EXPECT_NEAR(c->EPrime2, 6.73949674227643496377e-03, 1e-18);
  }
}

TEST(Ellipsoide, ParCode) {
  CEllipsoide e;
  EXPECT_TRUE(e.DefinirParCode(7022));
  EXPECT_EQ(e.Nom, "International 1924");
  EXPECT_EQ(e.DemiGrandAxe, 6378388.0);
  EXPECT_DOUBLE_EQ(e.Aplatissement, 1.0 / 297.0);
  EXPECT_EQ(e.E2, e.Aplatissement * (2 - e.Aplatissement));
  EXPECT_EQ(e.DeltaA, -251.0);
  EXPECT_NEAR(e.E, std::sqrt(e.E2), 1e-18);
  EXPECT_NEAR(e.EPrime2, e.E2 / (1 - e.E2), 1e-18);

  EXPECT_FALSE(e.DefinirParCode(7006));
  EXPECT_EQ(e.Nom, "WGS 84");
  EXPECT_EQ(e.Code, 7030);
  EXPECT_EQ(e.DeltaA, 0.0);
  EXPECT_EQ(e.DeltaF, 0.0);
  EXPECT_EQ(e.E2, 0.0066943799901413165);
}

TEST(Ellipsoide, ParNom) {
  CEllipsoide e;
  EXPECT_TRUE(e.DefinirParNom("RGF93"));
  EXPECT_EQ(e.Code, 7031);
  EXPECT_EQ(e.DemiGrandAxe, 6378137.0001);
  EXPECT_EQ(e.Nom, "WGS 84");  // the name field keeps its text

  CEllipsoide avant;
  avant.DefinirParCode(7022);
  CEllipsoide f = avant;
  EXPECT_FALSE(f.DefinirParNom("rgf93"));
  EXPECT_EQ(f.Code, 7022);
  EXPECT_EQ(f.DemiGrandAxe, avant.DemiGrandAxe);
  EXPECT_EQ(f.E2, avant.E2);

  EXPECT_TRUE(f.DefinirParNom("South American 1969"));
  EXPECT_EQ(f.Code, 7050);

  // Every listed name is accepted, and the list holds 46 distinct names.
  std::set<std::string> noms;
  for (int i = 0; i < CEllipsoide::NombreNoms(); ++i) {
    CEllipsoide g;
    EXPECT_TRUE(g.DefinirParNom(CEllipsoide::NomCatalogue(i))) << CEllipsoide::NomCatalogue(i);
    noms.insert(CEllipsoide::NomCatalogue(i));
  }
  EXPECT_EQ(noms.size(), 46u);
  EXPECT_EQ(CEllipsoide::NomCatalogue(46), nullptr);
}

TEST(Ellipsoide, ParParametres) {
  auto e2De = [](double f) { return f * (2 - f); };
  struct Cas {
    double a, e2;
    int code;
  } cas[] = {
      {6378137, 0.0066943800229, 7019},                 // GRS 1980
      {6378137, 0.0066943799901413165, 7030},           // WGS 84
      {6378137.0001, 0.0066943799901413165, 7030},      // tie on flattening keeps WGS 84
      {6378160, e2De(1 / 298.25), 7003},                // first of equal rows
      {6378388, 0.0066943799901413165, 7030},           // the only 6378388 row is farther in f
      {6377397.155, e2De(0.003342773182174806), 7004},  // Bessel 1841, not the later 7046 row
      {6377483.865, e2De(0.003342773182174806), 7046},
      {6378249.2, e2De(0.0034075495200156457), 7011},
  };
  for (const Cas& c : cas) {
    CEllipsoide e;
    EXPECT_TRUE(e.DefinirParParametres(c.a, c.e2));
    EXPECT_EQ(e.Code, c.code) << c.a;
    EXPECT_EQ(e.E2, c.e2) << c.a;  // the given e2 is kept exactly
    EXPECT_NEAR(e.E, std::sqrt(c.e2), 1e-18);
    EXPECT_EQ(e.DeltaA, 6378137 - e.DemiGrandAxe);
  }
}

TEST(Ellipsoide, SphereHorsCatalogueGardeSonRayon) {
  // The sphere rows carry codes the code table lacks: the record keeps the
  // row's radius instead of WGS 84's axis.
  struct Cas {
    double a;
    int code;
  } cas[] = {{6370997, 7052}, {6371007, 7048}, {6371228, 7057}};
  for (const Cas& c : cas) {
    CEllipsoide e;
    e.DefinirParParametres(c.a, 0.0);
    EXPECT_EQ(e.Code, c.code);
    EXPECT_EQ(e.DemiGrandAxe, c.a);
    EXPECT_EQ(e.Aplatissement, 0.0);
    EXPECT_EQ(e.E2, 0.0);
    EXPECT_EQ(e.E, 0.0);
    EXPECT_EQ(e.DeltaA, 6378137 - c.a);
  }
  // The sphere of WGS 84's radius (Web Mercator): the axis ties with WGS 84,
  // and the sphere row is nearest in flattening.
  CEllipsoide w;
  w.DefinirParParametres(6378137, 0.0);
  EXPECT_EQ(w.Code, 7059);
  EXPECT_EQ(w.DemiGrandAxe, 6378137.0);
  EXPECT_EQ(w.Aplatissement, 0.0);
  EXPECT_EQ(w.E2, 0.0);
}

TEST(Ellipsoide, CopieSansPi) {
  CEllipsoide a;
  a.DefinirParCode(7004);
  CEllipsoide b;
  b.Pi = 3.0;  // not carried
  b.Copier(a);
  EXPECT_EQ(b.Pi, 3.0);
  EXPECT_EQ(b.Nom, "Bessel 1841");
  EXPECT_EQ(b.A2, a.A2);
  EXPECT_EQ(b.DeltaF, a.DeltaF);
}

TEST(Ellipsoide, ProjectionParCode) {
  CProjection p;
  EXPECT_EQ(p.DefinirEllipsoideParCode(7030), 0);
  EXPECT_EQ(p.DefinirEllipsoideParCode(7019), 1);  // same a, e2 differs by about 3e-11
  EXPECT_EQ(p.Ellipsoide.Code, 7019);
  EXPECT_EQ(p.DefinirEllipsoideParCode(1234), 1);  // outside the catalogue: WGS 84
  EXPECT_EQ(p.Ellipsoide.Code, 7030);
}
