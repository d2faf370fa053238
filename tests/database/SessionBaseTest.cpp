#include "database/SessionBase.h"

#include "geodesy/Projection.h"
#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "tests/common/Test.h"

#include <cmath>
#include <memory>

namespace {

// An open-database record with a study window whose bottom-left corner is at
// ground (X0, Y0) and whose scale is s pixels per metre, on a client of 800
// by 600 pixels.
class SessionBaseTest : public ::testing::Test {
 protected:
  static constexpr double X0 = 500000.0, Y0 = 4000000.0, s = 0.1;  // 100 pixels per km
  static constexpr int W = 800, H = 600;

  void SetUp() override {
    largeur_ = Environnement.LargeurClient;
    hauteur_ = Environnement.HauteurClient;
    orientation_ = Environnement.Orientation;
    Environnement.LargeurClient = W;
    Environnement.HauteurClient = H;
    Environnement.Orientation = 0;
    base_ = std::make_unique<SessionBase>();
    base_->FenetreEtudeCourante = new CFenetreEtude;
    base_->ProjectionBase = new CProjection;
    CFenetreEtude& f = *base_->FenetreEtudeCourante;
    f.FenetreProjetee[0] = X0;
    f.FenetreProjetee[1] = Y0;
    f.Echelle = s;
    f.EchelleInverse = 1 / s;
  }
  void TearDown() override {
    Environnement.LargeurClient = largeur_;
    Environnement.HauteurClient = hauteur_;
    Environnement.Orientation = orientation_;
  }

  int largeur_ = 0, hauteur_ = 0, orientation_ = 0;
  std::unique_ptr<SessionBase> base_;
};

}  // namespace

TEST(SessionBase, Construction) {
  auto b = std::make_unique<SessionBase>();
  EXPECT_EQ(b->Ouverte, 0);
  EXPECT_EQ(b->FenetreEtudeCourante, nullptr);
  EXPECT_EQ(b->ProjectionBase, nullptr);
  EXPECT_EQ(b->ConnexionInternet, nullptr);
  EXPECT_EQ(b->Relations[799], nullptr);
  EXPECT_STREQ(b->NomBase, "");
  EXPECT_STREQ(b->FichierQuest, "");
}

TEST_F(SessionBaseTest, TerrainVersEcran) {
  struct Cas {
    int orientation;
    double dx, dy;  // ground offset from (X0, Y0), in pixels
    int x, y;
  } cas[] = {
      {0, 0, 0, 0, H - 1},
      {1, 0, 0, W, 1},
      {0, 10, 20, 10, H - 21},
      {1, 10, 20, W - 10, 21},
      {0, 10.4, 0, 10, H - 1},
      {0, 10.5, 0, 11, H - 1},
      // Adding 0.5 then truncating toward zero: -0.7 gives 0, -1.7 gives -1.
      {0, -0.7, 0, 0, H - 1},
      {0, -1.7, 0, -1, H - 1},
      {0, 0, -0.7, 0, H - 1},
      // 1000 km away at 100 pixels per km: clamped to +-32500.
      {0, 100000, 0, 32500, H - 1},
      {0, -100000, 0, -32500, H - 1},
      {0, 0, 100000, 0, -32500},
      {0, 0, -100000, 0, 32500},
      {1, 100000, 0, -32500, 1},
      {0, 1e300, -1e300, 32500, 32500},  // never overflows
  };
  for (const Cas& c : cas) {
    Environnement.Orientation = c.orientation;
    int x, y;
    base_->ConvertirTerrainVersEcran(X0 + c.dx / s, Y0 + c.dy / s, x, y);
    EXPECT_EQ(x, c.x) << c.orientation << " " << c.dx << " " << c.dy;
    EXPECT_EQ(y, c.y) << c.orientation << " " << c.dx << " " << c.dy;
  }
}

TEST_F(SessionBaseTest, EcranVersTerrainEtRetour) {
  for (int orientation : {0, 1}) {
    Environnement.Orientation = orientation;
    // With the map turned, row 0 lies one pixel below the window's first
    // row, and the rounding toward zero brings it back to row 1.
    for (int py = orientation; py < H; py += 7)
      for (int px = 0; px < W; px += 9) {
        double X, Y;
        base_->ConvertirEcranVersTerrain(px, py, X, Y);
        int x, y;
        base_->ConvertirTerrainVersEcran(X, Y, x, y);
        ASSERT_EQ(x, px) << orientation << " " << py;
        ASSERT_EQ(y, py) << orientation << " " << px;
      }
  }
  double X, Y;
  int x, y;
  base_->ConvertirEcranVersTerrain(3, 0, X, Y);
  base_->ConvertirTerrainVersEcran(X, Y, x, y);
  EXPECT_EQ(y, 1);
  // Left of and below the client area the truncation can move a pixel by one.
  Environnement.Orientation = 0;
  base_->ConvertirEcranVersTerrain(-5, H + 4, X, Y);
  base_->ConvertirTerrainVersEcran(X, Y, x, y);
  EXPECT_LE(std::abs(x + 5), 1);
  EXPECT_LE(std::abs(y - (H + 4)), 1);
}

TEST_F(SessionBaseTest, SansOrientation) {
  Environnement.Orientation = 1;
  double X, Y, X2, Y2;
  base_->ConvertirEcranVersTerrainSansOrientation(30, 40, X, Y);
  EXPECT_DOUBLE_EQ(X, X0 + 30 / s);
  EXPECT_DOUBLE_EQ(Y, Y0 + (H - 40 - 1) / s);
  base_->ConvertirEcranVersTerrain(30, 40, X2, Y2);
  EXPECT_DOUBLE_EQ(X2, X0 + (W - 30) / s);
  EXPECT_DOUBLE_EQ(Y2, Y0 + (40 - 1) / s);
}

TEST_F(SessionBaseTest, DocumentEtGeographique) {
  // Extent from 170 degrees east across the 180th meridian; geographic
  // projection on meridian 0.
  CFenetreEtude& f = *base_->FenetreEtudeCourante;
  f.DefinirEmprise(10200, 3000, -10200, 1800);
  const double M = 6378137.0 * std::acos(-1.0) / 10800.0;

  // Document x 900 puts x0 + x beyond 10800: the longitude is folded back.
  double X, Y, u, v;
  base_->ConvertirDocumentVersTerrain(900, 100, X, Y);
  EXPECT_NEAR(X, -10500 * M, 1e-6);
  EXPECT_NEAR(Y, (5400 - 2900) * M, 1e-6);
  base_->ConvertirTerrainVersDocument(X, Y, u, v);
  EXPECT_NEAR(u, 900, 1e-9);
  EXPECT_NEAR(v, 100, 1e-9);

  // Geographic and document positions reach the same pixel.
  int xg, yg, xd, yd;
  base_->ConvertirGeoVersEcran(-10500, 2900, xg, yg);
  base_->ConvertirDocumentVersEcran(900, 100, xd, yd);
  EXPECT_EQ(xg, xd);
  EXPECT_EQ(yg, yd);

  // A pixel goes back to the position it came from, within half a pixel.
  f.FenetreProjetee[0] = -10600 * M;
  f.FenetreProjetee[1] = 2400 * M;
  f.Echelle = 1 / M;  // one pixel per arc-minute
  base_->ConvertirDocumentVersEcran(900, 100, xd, yd);
  EXPECT_EQ(xd, 100);
  EXPECT_EQ(yd, H - 1 - 100);
  double longitude, colatitude;
  base_->ConvertirEcranVersGeo(xd, yd, longitude, colatitude);
  EXPECT_NEAR(longitude, -10500, 0.5);
  EXPECT_NEAR(colatitude, 2900, 0.5);
  base_->ConvertirEcranVersDocument(xd, yd, u, v);
  EXPECT_NEAR(u, 900, 0.5);
  EXPECT_NEAR(v, 100, 0.5);
}

TEST_F(SessionBaseTest, ProjectionTransverseMercator) {
  // Document to pixel and back through a real projection.
  CProjection& utm = *base_->ProjectionBase;
  utm.DefinirType(CProjection::TypeUtm);
  utm.DefinirMeridienCentralDms(3, 0, 0, 0);
  utm.Finaliser();
  CFenetreEtude& f = *base_->FenetreEtudeCourante;
  f.DefinirEmprise(0, 3000, 600, 2400);
  ASSERT_EQ(f.DefinirFenetre(&utm, 0, 0, 600, 600, W, H), 1);
  for (double u = 10; u < 600; u += 97)
    for (double v = 10; v < 600; v += 83) {
      int x, y;
      base_->ConvertirDocumentVersEcran(u, v, x, y);
      ASSERT_GE(x, -1);
      ASSERT_LE(x, W);
      double u2, v2;
      base_->ConvertirEcranVersDocument(x, y, u2, v2);
      // One pixel is about 600 / 600 arc-minutes here.
      EXPECT_NEAR(u2, u, 2.0) << u << " " << v;
      EXPECT_NEAR(v2, v, 2.0) << u << " " << v;
    }
}
