// Whole-document transforms: folding, datum changes, displacement, rounding
// and extents; the datum changes and a displacement in a UTM zone against
// PROJ's cct and cs2cs.
#include "geodesy/Helmert.h"
#include "geodesy/Molodensky.h"
#include "geodesy/Projection.h"
#include "tests/editing/Moteur.h"

#include <sstream>
#include <string>

namespace {

// First eccentricity squared from flattening, e² = f(2 − f); for f = 1/297 this gives about
// 0.006723.
double E2(double f) {
  return f * (2.0 - f);
}

// Document positions are in arc-minutes: x is longitude × 60 and y is 5400 − latitude × 60. So
// 48.8° north gives y = 2472, and the equator gives y = 5400.
class TransformationsTest : public testmoteur::TestMoteur {
 protected:
  // A zones document with two centroids and two arcs, positions in degrees.
  void DocumentZones(const std::vector<std::pair<double, double>>& degres) {
    Creer(0, 2);
    std::vector<CPointQuiral> p;
    for (const auto& [lon, lat] : degres) p.emplace_back(lon * 60.0, 5400.0 - lat * 60.0);
    // The first two positions become the centroids of zones 20 and 21. Positions 2 to 4 form an
    // arc between those zones, and positions 4 and 5 form an arc from zone 20 to zone 2 that
    // shares vertex p[4], so at least six positions are needed.
    AjouterZone(20, p[0].x, p[0].y);
    AjouterZone(21, p[1].x, p[1].y);
    AjouterArc({p[2], p[3], p[4]}, 20, 21);
    AjouterArc({p[4], p[5]}, 20, 2);
  }
  // Every position of the document in order: centroids, then arc vertices.
  std::vector<CPointQuiral> Positions() const {
    std::vector<CPointQuiral> r;
    // Coordonnees stores each object's x and y side by side, so object i sits at 2i and 2i + 1.
    for (int i = 0; i < doc->NombreObjets; ++i) r.emplace_back(doc->Coordonnees[2 * i], doc->Coordonnees[2 * i + 1]);
    for (int a = 0; a < doc->NombreArcs; ++a)
      for (int k = 0; k < doc->Arcs[a]->NombreSommets; ++k) r.push_back(doc->Arcs[a]->Sommets[static_cast<std::size_t>(k)]);
    return r;
  }
  // Runs a PROJ tool on positions in degrees; gives back its first two
  // columns as document positions.
  static std::vector<CPointQuiral> Proj(const std::string& commande, const std::vector<CPointQuiral>& positions,
                                        const std::string& dossier) {
    std::string entree;
    for (const CPointQuiral& p : positions) {
      char ligne[96];
      // Each line gives longitude and latitude in degrees, then zero height and zero time: the
      // four columns cct reads.
      std::snprintf(ligne, sizeof ligne, "%.12f %.12f 0 0\n", p.x / 60.0, (5400.0 - p.y) / 60.0);
      entree += ligne;
    }
    test::EcrireOctets(dossier + "/entree.txt", entree);
    int code = -1;
    // The input goes through a file and shell redirection; code receives the tool's exit status,
    // which must be 0.
    const std::string sortie = test::Executer(commande + " < '" + dossier + "/entree.txt'", &code);
    EXPECT_EQ(code, 0) << commande;
    std::istringstream lignes(sortie);
    std::vector<CPointQuiral> r;
    double lon, lat;
    std::string reste;
    // Only the first two numbers of each output line are read; getline drops the rest of the line,
    // such as the height column.
    while (lignes >> lon >> lat) {
      std::getline(lignes, reste);
      r.emplace_back(lon * 60.0, 5400.0 - lat * 60.0);
    }
    return r;
  }
  const std::vector<std::pair<double, double>> kDegres{{2.5, 48.8}, {3.1, 47.2}, {1.9, 46.0},
                                                        {2.2, 46.5}, {4.4, 45.1}, {5.0, 44.0}};
};

// A longitude of exactly 10800 (180° east) is kept, while 10800.5 is folded by one turn of 21600
// minutes to −10799.5.
TEST_F(TransformationsTest, ReplierLesLongitudes) {
  Creer(2, 2);
  AjouterPoint(10800.0, 100);
  AjouterPoint(10800.5, 100);
  doc->NormaliserLongitudes();
  EXPECT_EQ(doc->Coordonnees[0], 10800.0);
  EXPECT_EQ(doc->Coordonnees[2], -10799.5);
}

TEST_F(TransformationsTest, DeplacementSansCentroideEtDocumentVide) {
  Creer(0, 2);
  // With neither arcs nor centroids the move is skipped; Modifie is 1 only because Creer set it.
  doc->DeplacerDocument(100.0, 0.0);  // nothing at all: nothing happens
  EXPECT_EQ(doc->Modifie, 1);  // from the new header
  doc->Modifie = 0;
  AjouterArc({{0, 0}, {1, 1}});
  doc->Annulation.Types[0] = 1;
  // Here a move of 1852 m shifts x by exactly one arc-minute, from 0 to 1, and the move clears the
  // first journal slot.
  doc->DeplacerDocument(1852.0, 0.0);  // arcs without any centroid move too
  EXPECT_DOUBLE_EQ(doc->Arcs[0]->Sommets[0].x, 1.0);
  EXPECT_EQ(doc->Modifie, 1);
  EXPECT_EQ(doc->Annulation.Types[0], 0);
}

TEST_F(TransformationsTest, ArrondiAuMetreEtEtendueSansCentroides) {
  Creer(0, 2);
  // After rounding, this arc's two ends coincide, so it is removed; the second arc survives, and
  // its end at 3.00049 becomes 3.0.
  AjouterArc({{1.0001, 1.0001}, {1.0002, 1.0009}});     // one step of 1/1000: deleted
  AjouterArc({{1.0001, 1.0001}, {3.00049, 2.0}}, 20, 2);
  AjouterArc({{5.0, 5.0}, {5.0004, 5.0002}});           // deleted too
  AjouterZone(20, 100, 100);
  doc->Annulation.Types[0] = 1;
  doc->ArrondirSommets(4);
  ASSERT_EQ(doc->NombreArcs, 1);
  EXPECT_EQ(doc->Arcs[0]->Sommets[1].x, 3.0);
  EXPECT_EQ(doc->Annulation.Types[0], 0);
  double x1, y1, x2, y2;
  // Only the surviving arc counts for the extent, and its largest x of 3.0 comes back 10800
  // higher; CompterSommets then sees its two vertices.
  ASSERT_EQ(doc->CalculerEtendueFenetre(x1, y1, x2, y2), 1);
  EXPECT_DOUBLE_EQ(x2, 10803.0);  // the centroid at 100 does not count
  EXPECT_EQ(doc->CompterSommets(), 2);
}

TEST_F(TransformationsTest, InteropMolodenskyContreCct) {
  if (!test::OutilPresent("cct")) GTEST_SKIP() << "cct (proj-bin) is not installed";
  DocumentZones(kDegres);
  const std::vector<CPointQuiral> avant = Positions();
  // Clarke 1866 to WGS 84.
  const double a = 6378206.4, f = 1.0 / 294.9786982, at = 6378137.0, ft = 1.0 / 298.257223563;
  CMolodensky m;
  // Initialiser takes the source semi-major axis and e², the shifts dX, dY and dZ in metres, and
  // the differences target minus source: da = −69.4 m and df ≈ −3.73e-5.
  m.Initialiser(a, E2(f), -8.0, 160.0, 176.0, at - a, ft - f);
  doc->Annulation.Types[0] = 1;
  // A return of 0 means success, and the datum change also clears the pending journal entry.
  EXPECT_EQ(doc->ChangerDatumMolodensky(m), 0);
  EXPECT_EQ(doc->Annulation.Types[0], 0);
  char pipeline[512];
  // The pipeline hands PROJ's molodensky step the same a, reciprocal flattening, shifts and
  // differences, with degree/radian conversions around it; %.17g keeps every digit of each double.
  std::snprintf(pipeline, sizeof pipeline,
                "cct -d 12 +proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=molodensky "
                "+a=%.17g +rf=%.17g +dx=-8 +dy=160 +dz=176 +da=%.17g +df=%.17g +step +proj=unitconvert +xy_in=rad "
                "+xy_out=deg",
                a, 1.0 / f, at - a, ft - f);
  // PROJ is fed the positions taken before the change, so both sides start from the same points.
  const std::vector<CPointQuiral> attendu = Proj(pipeline, avant, dossier);
  const std::vector<CPointQuiral> apres = Positions();
  ASSERT_EQ(attendu.size(), apres.size());
  for (std::size_t i = 0; i < apres.size(); ++i) {
    EXPECT_NEAR(apres[i].x, attendu[i].x, 1e-6) << i;  // 1e-6 arc-minute is about 2 mm
    EXPECT_NEAR(apres[i].y, attendu[i].y, 1e-6) << i;
  }
  // The windows follow the vertices.
  CArc essai(0);
  // Recomputing the window from a copy of the changed vertices must give the stored window, so the
  // datum change updated each arc's window too.
  essai.Copier(doc->Arcs[0]);
  essai.CalculerFenetre();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(essai.Fenetre[k], doc->Arcs[0]->Fenetre[k]);
}

TEST_F(TransformationsTest, InteropHelmertContreCct) {
  if (!test::OutilPresent("cct")) GTEST_SKIP() << "cct (proj-bin) is not installed";
  DocumentZones(kDegres);
  const std::vector<CPointQuiral> avant = Positions();
  CHelmert h;
  // Three translations in metres, three rotations and a scale, from the ellipsoid with a = 6378388
  // and 1/f = 297 to WGS 84. The pipeline below reads the rotations in the coordinate-frame
  // convention, so a match to 1e-6 arc-minute ties CHelmert to that sign convention.
  h.DefinirParametres(-130.95, -94.49, -139.08, 0.4405, 0.4565, -0.2244, 6.957);
  h.DefinirEllipsoides(6378388.0, E2(1.0 / 297.0), 6378137.0, E2(1.0 / 298.257223563));
  EXPECT_EQ(doc->ChangerDatumHelmert(h), 0);
  // cart turns geographic positions into Earth-centred coordinates on the source ellipsoid, and
  // helmert applies the seven parameters. The inverted cart step then returns geographic positions
  // on the WGS 84 ellipsoid.
  const std::vector<CPointQuiral> attendu = Proj(
      "cct -d 12 +proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +a=6378388.0 "
      "+rf=297.0 +step +proj=helmert +x=-130.95 +y=-94.49 +z=-139.08 +rx=0.4405 +ry=0.4565 +rz=-0.2244 +s=6.957 "
      "+convention=coordinate_frame +step +inv +proj=cart +a=6378137.0 +rf=298.257223563 +step +proj=unitconvert "
      "+xy_in=rad +xy_out=deg",
      avant, dossier);
  const std::vector<CPointQuiral> apres = Positions();
  ASSERT_EQ(attendu.size(), apres.size());
  for (std::size_t i = 0; i < apres.size(); ++i) {
    EXPECT_NEAR(apres[i].x, attendu[i].x, 1e-6) << i;
    EXPECT_NEAR(apres[i].y, attendu[i].y, 1e-6) << i;
  }
  EXPECT_EQ(doc->Modifie, 1);
}

// The Liens hooks below are lambdas without captures, so they reach the test's projection through
// this pointer. It points at a local variable and is set back to null at the end of the test.
CProjection* ProjectionEssai = nullptr;

TEST_F(TransformationsTest, InteropDeplacementDe100MetresEnUtmContreCs2cs) {
  if (!test::OutilPresent("cs2cs")) GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
  CProjection utm;
  utm.DefinirType(CProjection::TypeUtm);
  // The settings give central meridian 3° east, scale 0.9996 and false easting 500000 m, as in the
  // zone 31 that cs2cs is given; Finaliser comes after every setting.
  utm.DefinirEllipsoideParCode(7030);
  utm.DefinirMeridienCentralDms(3, 0, 0.0, 0);
  utm.DefinirFacteurEchelle(0.9996);
  utm.DefinirFausseOrigine(500000, 0);
  utm.Finaliser();
  ProjectionEssai = &utm;
  Liens.GeoVersProjection = [](double x, double y, double& X, double& Y) {
    ProjectionEssai->ConvertirGeoVersProjection(x, y, X, Y);
  };
  Liens.ProjectionVersGeo = [](double X, double Y, double& x, double& y) {
    ProjectionEssai->ConvertirProjectionVersGeo(X, Y, x, y);
  };
  DocumentZones(kDegres);
  const std::vector<CPointQuiral> avant = Positions();
  // The reference below projects each position with cs2cs, adds 100 m to the easting and projects
  // back; DeplacerDocument must agree with it within 1e-5 arc-minute.
  doc->DeplacerDocument(100.0, 0.0);
  const std::vector<CPointQuiral> apres = Positions();
  // PROJ: to UTM zone 31, 100 m east, and back.
  std::string entree;
  for (const CPointQuiral& p : avant) {
    char ligne[96];
    std::snprintf(ligne, sizeof ligne, "%.12f %.12f\n", p.x / 60.0, (5400.0 - p.y) / 60.0);
    entree += ligne;
  }
  test::EcrireOctets(dossier + "/geo.txt", entree);
  int code = -1;
  // With -f %.6f, eastings and northings are printed to the micrometre, so the text round trip
  // adds no error that counts at this tolerance.
  const std::string projete = test::Executer(
      "cs2cs -f %.6f +proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +datum=WGS84 < '" + dossier + "/geo.txt'", &code);
  ASSERT_EQ(code, 0);
  std::istringstream lignes(projete);
  std::string decale, reste;
  double X, Y;
  while (lignes >> X >> Y) {
    std::getline(lignes, reste);
    char ligne[96];
    std::snprintf(ligne, sizeof ligne, "%.6f %.6f\n", X + 100.0, Y);
    decale += ligne;
  }
  test::EcrireOctets(dossier + "/utm.txt", decale);
  const std::string retour = test::Executer(
      "cs2cs -f %.12f +proj=utm +zone=31 +datum=WGS84 +to +proj=longlat +datum=WGS84 < '" + dossier + "/utm.txt'",
      &code);
  ASSERT_EQ(code, 0);
  std::istringstream geo(retour);
  std::size_t i = 0;
  double lon, lat;
  while (geo >> lon >> lat) {
    std::getline(geo, reste);
    // More output lines than positions would index past apres, so the assertion stops the loop
    // first.
    ASSERT_LT(i, apres.size());
    // 1e-5 arc-minute is under 2 cm; the two UTM series differ by millimetres.
    EXPECT_NEAR(apres[i].x, lon * 60.0, 1e-5) << i;
    EXPECT_NEAR(apres[i].y, 5400.0 - lat * 60.0, 1e-5) << i;
    ++i;
  }
  // Fewer output lines would leave positions unchecked, so the counts must match exactly.
  EXPECT_EQ(i, apres.size());
  ProjectionEssai = nullptr;
}

}  // namespace
