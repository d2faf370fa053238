#include "database/FenetreEtude.h"
#include "document/PointQuiral.h"

#include "geodesy/Projection.h"
#include "tests/common/Test.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The geographic projection on WGS 84 (central meridian 0) is linear: X is
// the longitude and Y the latitude, both times M metres per arc-minute.
const double M = 6378137.0 * std::acos(-1.0) / 10800.0;

class FenetreEtudeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f_ = std::make_unique<CFenetreEtude>();
    // West -600, south colatitude 3000 (latitude 40), east 600, north colatitude 1800.
    f_->DefinirEmprise(-600, 3000, 600, 1800);
  }
  CProjection geo_;
  std::unique_ptr<CFenetreEtude> f_;
};

void AttendreFenetre(const CFenetreEtude& f, double x1, double y1, double x2, double y2, double tolerance = 1e-6) {
  EXPECT_NEAR(f.Fenetre[0], x1, tolerance);
  EXPECT_NEAR(f.Fenetre[1], y1, tolerance);
  EXPECT_NEAR(f.Fenetre[2], x2, tolerance);
  EXPECT_NEAR(f.Fenetre[3], y2, tolerance);
}

}  // namespace

TEST(FenetreEtude, Repliement) {
  struct Cas {
    double entree, sortie;
  } cas[] = {{10800, 10800}, {-10800, -10800}, {10801, -10799}, {-10801, 10799}, {32401, 10801}, {0, 0}};
  for (const Cas& c : cas) EXPECT_EQ(ReplierLongitude(c.entree), c.sortie) << c.entree;
}

TEST(FenetreEtude, EmpriseEtCoupure) {
  struct Cas {
    int ouest, est;
    double coupure, basse, haute;
  } cas[] = {
      {-600, 600, 11400, -10200, 11400},
      {10200, -10200, -10200, -10200, 11400},  // across the 180th meridian
      {-10800, 10800, 21600, 0, 21600},      // the whole world
      {11000, 11400, 11000, -10600, 11000},  // longitudes folded once first
  };
  for (const Cas& c : cas) {
    CFenetreEtude f;
    f.DefinirEmprise(c.ouest, 3000, c.est, 1800);
    EXPECT_DOUBLE_EQ(f.Coupure, c.coupure) << c.ouest << " " << c.est;
    EXPECT_DOUBLE_EQ(f.LimitesX[0], c.basse) << c.ouest << " " << c.est;
    EXPECT_DOUBLE_EQ(f.LimitesX[1], c.haute) << c.ouest << " " << c.est;
    EXPECT_DOUBLE_EQ(f.LimitesX[1] - f.LimitesX[0], 21600.0);
  }
}

TEST(FenetreEtude, DocumentVersFenetreDeChaqueCoteDeLAntimeridien) {
  struct Cas {
    int ouest, est;
    double longitude, u;
  } cas[] = {
      {-600, 600, 10790, 11390},  {-600, 600, -10790, -10190}, {-600, 600, 0, 600},
      {-600, 600, 11400, -9600},  // folded once first
      {10200, -10200, -10500, 900}, {10200, -10200, 10500, 300}, {10200, -10200, 10200, 0},
  };
  for (const Cas& c : cas) {
    CFenetreEtude f;
    f.DefinirEmprise(c.ouest, 3000, c.est, 1800);
    double u, v;
    f.ConvertirDocumentVersFenetre(c.longitude, 2000, u, v);
    EXPECT_DOUBLE_EQ(u, c.u) << c.ouest << " " << c.longitude;
    EXPECT_DOUBLE_EQ(v, 1000.0);
  }
}

// A run of positions converts each as the single call does, on both sides of
// the antimeridian and of the cut.
TEST(FenetreEtude, DocumentVersFenetreParSuite) {
  std::vector<CPointQuiral> positions;
  for (double longitude = -11400; longitude <= 11400; longitude += 37.5) positions.push_back({longitude, 2000});
  for (int ouest : {-600, 10200, -10800}) {
    CFenetreEtude f;
    f.DefinirEmprise(ouest, 3000, ouest == 10200 ? -10200 : ouest + 1200, 1800);
    std::vector<double> uv(2 * positions.size());
    f.ConvertirDocumentVersFenetre(positions.data(), static_cast<int>(positions.size()), uv.data());
    for (std::size_t i = 0; i < positions.size(); ++i) {
      double u, v;
      f.ConvertirDocumentVersFenetre(positions[i].x, positions[i].y, u, v);
      EXPECT_EQ(uv[2 * i], u) << ouest << " " << positions[i].x;
      EXPECT_EQ(uv[2 * i + 1], v) << ouest << " " << positions[i].x;
    }
  }
}

TEST(FenetreEtude, AllerRetourDansLeTour) {
  for (int ouest : {-600, 10200, -10800, 5000}) {
    CFenetreEtude f;
    f.DefinirEmprise(ouest, 3000, ouest == 10200 ? -10200 : ouest + 1200, 1800);
    for (double u = f.LimitesX[0] + 0.5; u < f.LimitesX[1]; u += 97.25) {
      double longitude, colatitude, u2, v2;
      f.ConvertirFenetreVersDocument(u, -250, longitude, colatitude);
      EXPECT_GE(longitude, -10800.0);
      EXPECT_LE(longitude, 10800.0);
      f.ConvertirDocumentVersFenetre(longitude, colatitude, u2, v2);
      EXPECT_NEAR(u2, u, 1e-9) << ouest;
      EXPECT_NEAR(v2, -250, 1e-9);
    }
  }
}

TEST_F(FenetreEtudeTest, FenetreProjeteeAuxProportionsDuClient) {
  // 1200 by 1200 arc-minutes into a client of 800 by 400: the height limits
  // the scale and the projected window grows eastwards.
  ASSERT_EQ(f_->DefinirFenetre(&geo_, 0, 0, 1200, 1200, 800, 400), 1);
  EXPECT_NEAR(f_->FenetreProjetee[0], -600 * M, 1e-6);
  EXPECT_NEAR(f_->FenetreProjetee[1], 2400 * M, 1e-6);
  EXPECT_NEAR(f_->EchelleInverse, 3 * M, 1e-9);
  EXPECT_NEAR(f_->Echelle, 1 / (3 * M), 1e-15);
  EXPECT_NEAR(f_->FenetreProjetee[2], 1800 * M, 1e-6);
  EXPECT_NEAR(f_->FenetreProjetee[3], 3600 * M, 1e-6);
  EXPECT_EQ(f_->NiveauZoom, 0);

  // The reverse: a client taller than the window keeps the width.
  ASSERT_EQ(f_->DefinirFenetre(&geo_, 0, 0, 1200, 1200, 400, 800), 1);
  EXPECT_NEAR(f_->FenetreProjetee[2], 600 * M, 1e-6);
  EXPECT_NEAR(f_->FenetreProjetee[3], 4800 * M, 1e-6);
}

TEST_F(FenetreEtudeTest, BornageEnX) {
  // x outside the turn is brought to its limits; y beyond the poles is kept.
  ASSERT_EQ(f_->DefinirFenetre(&geo_, -20000, -9000, 0, 9000, 800, 600), 1);
  AttendreFenetre(*f_, -10200, -9000, 0, 9000);
  // x1 not below x2 after clamping: the whole turn.
  ASSERT_EQ(f_->DefinirFenetre(&geo_, 500, 0, 500, 100, 800, 600), 1);
  AttendreFenetre(*f_, -10200, 0, 11400, 100);
  ASSERT_EQ(f_->DefinirFenetre(&geo_, 30000, 0, 40000, 100, 800, 600), 1);
  AttendreFenetre(*f_, -10200, 0, 11400, 100);
}

TEST_F(FenetreEtudeTest, ChangerFenetreRecalculeLeCoinNordEst) {
  f_->DefinirFenetre(&geo_, 0, 0, 600, 600, 800, 400);
  // y given north first is ordered; the north-east corner follows the client.
  ASSERT_EQ(f_->ChangerFenetre(&geo_, 0, 1200, 1200, 0, 800, 400), 1);
  AttendreFenetre(*f_, 0, 0, 2400, 1200, 1e-6);
  EXPECT_EQ(f_->NiveauZoom, 1);
  EXPECT_DOUBLE_EQ(f_->Historique[2][1], 600);

  // A long thin window: the extended corner lies beyond the North Pole and is
  // brought back into the projection's domain before it gives y2.
  ASSERT_EQ(f_->ChangerFenetre(&geo_, 0, 0, 11000, 100, 800, 400), 1);
  EXPECT_NEAR(f_->Fenetre[2], 11000, 1e-6);
  EXPECT_GT(f_->Fenetre[3], 1200);
  EXPECT_LE(f_->Fenetre[3], 3000 + 1e-6);
}

TEST_F(FenetreEtudeTest, ChangerFenetreProjetee) {
  ASSERT_EQ(f_->ChangerFenetreProjetee(&geo_, -600 * M, 2400 * M, 600 * M, 3600 * M, 800, 400), 1);
  EXPECT_EQ(f_->NiveauZoom, 1);
  EXPECT_NEAR(f_->FenetreProjetee[2], 1800 * M, 1e-6);
  EXPECT_NEAR(f_->FenetreProjetee[3], 3600 * M, 1e-6);
  // The bounding box of the sampled rectangle (the last grid column may fall
  // one step short of the east edge through the accumulated steps).
  EXPECT_NEAR(f_->Fenetre[0], 0, 1e-6);
  EXPECT_NEAR(f_->Fenetre[1], 0, 1e-6);
  EXPECT_GE(f_->Fenetre[2], 2400 - 24 - 1e-6);
  EXPECT_LE(f_->Fenetre[2], 2400 + 1e-6);
  EXPECT_GE(f_->Fenetre[3], 1200 - 12 - 1e-6);
  EXPECT_LE(f_->Fenetre[3], 1200 + 1e-6);
}

TEST_F(FenetreEtudeTest, FenetreSansLargeurOuHauteurRefusee) {
  ASSERT_EQ(f_->DefinirFenetre(&geo_, 0, 0, 1200, 1200, 800, 400), 1);
  const double echelle = f_->Echelle;
  // Zero projected height, zero projected width, a client of no size, no projection.
  EXPECT_EQ(f_->ChangerFenetreProjetee(&geo_, 0, 5 * M, 1000 * M, 5 * M, 800, 400), 0);
  EXPECT_EQ(f_->ChangerFenetreProjetee(&geo_, 7, 0, 7, 1000, 800, 400), 0);
  EXPECT_EQ(f_->ChangerFenetre(&geo_, 0, 300, 1200, 300, 800, 400), 0);
  EXPECT_EQ(f_->DefinirFenetre(&geo_, 0, 0, 1200, 1200, 0, 400), 0);
  EXPECT_EQ(f_->ChangerFenetre(nullptr, 0, 0, 1200, 1200, 800, 400), 0);
  EXPECT_EQ(f_->NiveauZoom, 0);
  EXPECT_EQ(f_->NiveauZoomMax, 0);
  EXPECT_EQ(f_->Echelle, echelle);
  EXPECT_TRUE(std::isfinite(f_->EchelleInverse));
  AttendreFenetre(*f_, 0, 0, 1200, 1200);
}

TEST_F(FenetreEtudeTest, HistoriqueAnnulerRetablir) {
  f_->DefinirFenetre(&geo_, 0, 0, 100, 100, 800, 600);
  // Nothing to undo, nothing to redo.
  EXPECT_EQ(f_->AnnulerZoom(&geo_, 800, 600), 0);
  EXPECT_EQ(f_->RetablirZoom(&geo_, 800, 600), 0);
  AttendreFenetre(*f_, 0, 0, 100, 100);

  for (int i = 1; i <= 3; ++i) f_->ChangerFenetre(&geo_, i * 10, 0, i * 10 + 100, 100, 800, 600);
  EXPECT_EQ(f_->NiveauZoom, 3);
  ASSERT_EQ(f_->AnnulerZoom(&geo_, 800, 600), 1);
  EXPECT_DOUBLE_EQ(f_->Fenetre[0], 20);
  ASSERT_EQ(f_->AnnulerZoom(&geo_, 800, 600), 1);
  EXPECT_DOUBLE_EQ(f_->Fenetre[0], 10);
  ASSERT_EQ(f_->RetablirZoom(&geo_, 800, 600), 1);
  EXPECT_DOUBLE_EQ(f_->Fenetre[0], 20);
  EXPECT_EQ(f_->NiveauZoom, 2);
  EXPECT_EQ(f_->NiveauZoomMax, 3);

  // Two undos, then a new window: the redo limit stays, so redo reaches the
  // window stored two entries above (a window that undo left behind).
  f_->AnnulerZoom(&geo_, 800, 600);
  f_->AnnulerZoom(&geo_, 800, 600);
  EXPECT_EQ(f_->NiveauZoom, 0);
  f_->ChangerFenetre(&geo_, 500, 0, 600, 100, 800, 600);
  EXPECT_EQ(f_->NiveauZoom, 1);
  EXPECT_EQ(f_->NiveauZoomMax, 3);
  ASSERT_EQ(f_->RetablirZoom(&geo_, 800, 600), 1);
  EXPECT_DOUBLE_EQ(f_->Fenetre[0], 20);
  EXPECT_EQ(f_->NiveauZoom, 2);
}

TEST_F(FenetreEtudeTest, HistoriquePleinDeCentFenetres) {
  f_->DefinirFenetre(&geo_, 0, 0, 100, 100, 800, 600);
  for (int i = 1; i <= 101; ++i) f_->ChangerFenetre(&geo_, i, 0, i + 100, 100, 800, 600);
  // The 101st change dropped the oldest window (x1 = 0).
  EXPECT_EQ(f_->NiveauZoom, 100);
  EXPECT_EQ(f_->NiveauZoomMax, 100);
  EXPECT_DOUBLE_EQ(f_->Historique[0][1], 1);
  EXPECT_DOUBLE_EQ(f_->Historique[0][100], 100);
  // Undo keeps the current window at entry 101, so redo still works.
  ASSERT_EQ(f_->AnnulerZoom(&geo_, 800, 600), 1);
  EXPECT_DOUBLE_EQ(f_->Historique[0][101], 101);
  EXPECT_DOUBLE_EQ(f_->Fenetre[0], 100);
  ASSERT_EQ(f_->RetablirZoom(&geo_, 800, 600), 1);
  EXPECT_DOUBLE_EQ(f_->Fenetre[0], 101);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(f_->AnnulerZoom(&geo_, 800, 600), 1);
  EXPECT_EQ(f_->AnnulerZoom(&geo_, 800, 600), 0);
  EXPECT_DOUBLE_EQ(f_->Fenetre[0], 1);
}

TEST(FenetreEtude, RecalculerProjectionCoupeALAntimeridien) {
  // An extent across the 180th meridian, shown whole: the geographic
  // projection on meridian 0 cuts it at 10800, 600 arc-minutes from each end;
  // the east end moves to just before the cut.
  CProjection geo;
  CFenetreEtude f;
  f.DefinirEmprise(10200, 3000, -10200, 1800);
  f.DefinirFenetre(&geo, 0, 0, 1200, 1200, 800, 800);
  ASSERT_EQ(f.RecalculerProjection(&geo, 800, 800), 1);
  AttendreFenetre(f, 0, 0, 599.99, 1200, 1e-9);

  // Centred on the 180th meridian, the projection does not cut the window.
  CProjection pacifique;
  pacifique.DefinirMeridienCentral(10800);
  pacifique.Finaliser();
  CFenetreEtude g;
  g.DefinirEmprise(10200, 3000, -10200, 1800);
  g.DefinirFenetre(&pacifique, 0, 0, 1200, 1200, 800, 800);
  ASSERT_EQ(g.RecalculerProjection(&pacifique, 800, 800), 1);
  AttendreFenetre(g, 0, 0, 1200, 1200);
  EXPECT_NEAR(g.FenetreProjetee[2] - g.FenetreProjetee[0], 1200 * M, 1e-6);
}
