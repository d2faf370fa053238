// The document with a real open database: its study window across the 180th
// meridian and a transverse Mercator projection.
#include "tests/document/Commun.h"

#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"

#include <cmath>
#include <cstring>
#include <vector>

using testdoc::TestDocument;

namespace {

class DocumentAvecBaseTest : public TestDocument {
 protected:
  void SetUp() override {
    TestDocument::SetUp();
    RelierDocumentABase(Liens);
    BaseOuverte.FenetreEtudeCourante = new CFenetreEtude;
    // Extent from 170 E to 170 W: continuous across the 180th meridian.
    BaseOuverte.FenetreEtudeCourante->DefinirEmprise(10200, 4000, -10200, 2000);
    BaseOuverte.ProjectionBase = new CProjection;
    CProjection& p = *BaseOuverte.ProjectionBase;
    p.DefinirType(CProjection::TypeUtm);
    p.DefinirMeridienCentral(10620);  // 177 E
    p.DefinirFacteurEchelle(0.9996);
    p.DefinirFausseOrigine(500000.0, 10000000.0);
    p.Finaliser();
    BaseOuverte.Ouverte = 1;
  }
  void TearDown() override {
    BaseOuverte.Ouverte = 0;
    delete BaseOuverte.FenetreEtudeCourante;
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.FenetreEtudeCourante = nullptr;
    BaseOuverte.ProjectionBase = nullptr;
    TestDocument::TearDown();
  }
};

TEST_F(DocumentAvecBaseTest, FenetreDArcAuTraversDu180) {
  Creer(1, 2);
  AjouterLigne({{10700, 3000}, {-10700, 3000}}, "", 1);
  const CArc* arc = doc->Arcs[0];
  // Study-window x runs on across the meridian: the arc is 200 arc-minutes wide.
  EXPECT_NEAR(arc->Fenetre[2] - arc->Fenetre[0], 200.0, 1e-9);
  double xmin, ymin, xmax, ymax;
  ASSERT_EQ(doc->CalculerEtendueFenetre(xmin, ymin, xmax, ymax), 1);
  double x1, y1, x2, y2;
  BaseOuverte.FenetreEtudeCourante->ConvertirFenetreVersDocument(xmin, ymin, x1, y1);
  BaseOuverte.FenetreEtudeCourante->ConvertirFenetreVersDocument(xmax, ymax, x2, y2);
  EXPECT_NEAR(x1, 10700, 1e-9);
  EXPECT_NEAR(x2, -10700, 1e-9);
}

// A line wider than half a turn of this study window (from 150 E eastwards
// across the 180th meridian to 16 40' W) keeps the whole turn as its window;
// the header's extent is where its vertices lie.
TEST_F(DocumentAvecBaseTest, EtendueDUneLigneDePlusDUnDemiTour) {
  Creer(1, 2);
  AjouterLigne({{9000, 3000}, {10700, 3050}, {-1000, 3000}}, "", 1);
  EXPECT_TRUE(doc->Arcs[0]->FenetreFaitLeTour());
  Sauver("large");
  const std::string car = test::LireOctets(Chemin("large.car"));
  EXPECT_NE(car.find(".Wind 9000.000000 3050.000000 -1000.000000 3000.000000\r\n"), std::string::npos) << car;
}

// The drawing and the windows of arcs project runs of vertices through the
// base's projection: the same bits as a vertex at a time, across the blocks
// the run is cut into.
TEST_F(DocumentAvecBaseTest, ProjectionDeSuitesDeSommets) {
  std::vector<CPointQuiral> sommets;
  for (int i = 0; i < 203; ++i) sommets.emplace_back(10500.0 + 1.7 * i, 2000.0 + 13.1 * i);
  sommets.emplace_back(-10800.0, 0.0);
  sommets.emplace_back(10800.0, 10800.0);
  for (int n : {0, 1, 2, 63, 64, 65, 205}) {
    std::vector<double> XY(2 * static_cast<std::size_t>(n) + 2, -1.0);
    Liens.GeoVersProjection.Convertir(sommets.data(), n, XY.data());
    for (int i = 0; i < n; ++i) {
      double X, Y;
      Liens.GeoVersProjection(sommets[i].x, sommets[i].y, X, Y);
      ASSERT_EQ(std::memcmp(&X, &XY[2 * i], sizeof X), 0) << n << " " << i;
      ASSERT_EQ(std::memcmp(&Y, &XY[2 * i + 1], sizeof Y), 0) << n << " " << i;
    }
    EXPECT_EQ(XY[2 * n], -1.0) << "nothing written past the run";
  }
}

TEST_F(DocumentAvecBaseTest, EnteteAvecLaProjectionDeLaBase) {
  Creer(2, 2);
  AjouterPoint(10700, 3000, "", 1);
  Sauver("b");
  std::string car = test::LireOctets(Chemin("b.car"));
  const std::size_t p = car.find(".Projection\r\n");
  ASSERT_NE(p, std::string::npos);
  std::string vecteur = car.substr(p + 13);
  int lignes = 0;
  for (std::size_t i = 0; (i = vecteur.find("\r\n", i)) != std::string::npos; i += 2) ++lignes;
  EXPECT_EQ(lignes, 20);
  EXPECT_NE(vecteur.find("10000000.000000000000000"), std::string::npos) << vecteur;
  EXPECT_NE(car.find(".Wind 10700.000000 3000.000000 10700.000000 3000.000000\r\n"), std::string::npos) << car;
}

TEST_F(DocumentAvecBaseTest, ShapefileProjeteEtPrjNordUtm) {
  Creer(2, 2);
  AjouterPoint(10620, 5400 - 60 * 45, "", 1);  // 45 N on the central meridian
  AjouterPoint(10620, 5400 + 60 * 45, "", 2);  // 45 S
  for (int utm : {0, 1}) {
    const std::string base = Chemin(utm ? "nord" : "sud");
    ASSERT_EQ(doc->ExporterShapefile(base.c_str(), 2, 1, utm), 1);
    const std::string shp = test::LireOctets(base + ".shp");
    double yNord, ySud;
    std::memcpy(&yNord, shp.data() + 100 + 8 + 12, 8);
    std::memcpy(&ySud, shp.data() + 100 + 28 + 8 + 12, 8);
    EXPECT_NEAR(yNord, utm ? 14982950.4 : 4982950.4, 0.1);  // only the option keeps the 10,000,000
    EXPECT_NEAR(ySud, 5017049.6, 0.1);
    const std::string prj = test::LireOctets(base + ".prj");
    EXPECT_NE(prj.find("PROJCS["), std::string::npos) << prj;
    EXPECT_NE(prj.find(utm ? "False_Northing\",0.00]" : "False_Northing\",10000000.00]"), std::string::npos) << prj;
  }
}

}  // namespace
