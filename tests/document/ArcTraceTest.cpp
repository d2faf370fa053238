// Arc drawing, checked on the pixels of a memory device context where a
// vertex (x, y) falls on pixel (x, y).
#include "tests/document/Commun.h"

#include "commun/EnvironnementAffichage.h"
#include "document/ArcRelation.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"

namespace {

const COLORREF Blanc = RGB(255, 255, 255), Noir = RGB(0, 0, 0), Rouge = RGB(255, 0, 0), Vert = RGB(0, 255, 0);

class ArcTraceTest : public testdoc::TestDocument {
 protected:
  void SetUp() override {
    TestDocument::SetUp();
    Liens.DocumentVersFenetre = [](double x, double y, double& u, double& v) {
      u = x;
      v = y;
    };
    Liens.FenetreVersDocument = Liens.DocumentVersFenetre;
    Liens.GeoVersProjection = [](double x, double y, double& X, double& Y) {
      X = x >= 1000 ? x + 2e7 : x;  // beyond 1000: across the limits of the projection
      Y = y;
    };
    Liens.TerrainVersEcran = [](double X, double Y, int& px, int& py) {
      px = static_cast<int>(X >= 1e7 ? X - 2e7 - 1000 + 60 : X);
      py = static_cast<int>(Y);
    };
    // A colour bitmap: one compatible with the screen, not with a memory DC.
    ASSERT_TRUE(ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc.CreateCompatibleDC(&ecran));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&ecran, 100, 100));
    ancien = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 100, 100, Blanc);
    dc.SelectObject(&crayon);
    fondCouleur = Environnement.CouleurFond;
  }
  void TearDown() override {
    Environnement.CouleurFond = fondCouleur;
    dc.SelectObject(ancien);
    TestDocument::TearDown();
  }
  std::unique_ptr<CArc> Arc(std::vector<CPointQuiral> s) {
    auto arc = std::make_unique<CArc>(static_cast<int>(s.size()));
    for (std::size_t i = 0; i < s.size(); ++i) arc->ModifierSommet(static_cast<int>(i), s[i]);
    arc->NombreSommets = static_cast<int>(s.size());
    arc->CalculerFenetre();
    return arc;
  }
  int Compter(COLORREF c) {
    int n = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) n += dc.GetPixel(x, y) == c;
    return n;
  }

  CDC ecran, dc;
  CBitmap bitmap;
  CBitmap* ancien = nullptr;
  CPen crayon{PS_SOLID, 1, Noir};
  COLORREF fondCouleur = 0;
};

TEST_F(ArcTraceTest, PolyligneEtMemePixel) {
  Arc({{10, 10}, {30, 10}})->Tracer(&dc, 0, 0, Rouge);
  EXPECT_EQ(Compter(Noir), 20);  // the last pixel is left out, as LineTo does
  EXPECT_EQ(dc.GetPixel(10, 10), Noir);
  dc.FillSolidRect(0, 0, 100, 100, Blanc);
  Arc({{50.2, 50.2}, {50.4, 50.7}, {50.9, 50.1}})->Tracer(&dc, 0, 0, Rouge);
  EXPECT_EQ(Compter(Noir), 0);
  auto seul = Arc({{10, 10}});
  seul->Tracer(&dc, 1, 1, Rouge);
  EXPECT_EQ(Compter(Noir), 0);
}

TEST_F(ArcTraceTest, SautDeProjectionNonTrace) {
  // (990, 40) projects beside the others; (1010, 40) jumps by 2e7 m but lands at pixel 70.
  auto arc = Arc({{20, 40}, {40, 40}, {1010, 40}, {1010, 60}});
  arc->Fenetre[0] = 0;  // keep it in view whatever the window says
  arc->Fenetre[2] = 90;
  arc->TracerDecale(&dc, 0, 0);
  EXPECT_EQ(dc.GetPixel(30, 40), Noir);
  EXPECT_EQ(dc.GetPixel(55, 40), Blanc);  // no line across the jump
  EXPECT_EQ(dc.GetPixel(70, 50), Noir);   // the piece after it is drawn
}

TEST_F(ArcTraceTest, FenetreHorsZoneEtTourComplet) {
  Environnement.LimiteDessin = PointEntier{100, 100};
  auto hors = Arc({{-50, 10}, {-20, 10}});
  auto copie = Arc({{10, 10}, {30, 10}});
  copie->Fenetre[0] = -10800;  // the window of an arc round the whole world
  copie->Fenetre[2] = 10800;
  hors->Tracer(&dc, 0, 0, Rouge);
  EXPECT_EQ(Compter(Noir), 0);
  copie->Tracer(&dc, 0, 0, Rouge);
  EXPECT_EQ(Compter(Noir), 20);
  Environnement.LimiteDessin = PointEntier{4000, 4000};
}

TEST_F(ArcTraceTest, MarquesFlecheEtPoignee) {
  auto arc = Arc({{10, 50}, {50, 50}});
  arc->SommetSelectionne = 1;
  arc->Tracer(&dc, 1, 1, Rouge);
  EXPECT_EQ(dc.GetPixel(8, 48), Noir);    // end mark around the first vertex
  EXPECT_EQ(dc.GetPixel(30, 50), Noir);   // arrow tip at the middle of the segment
  EXPECT_EQ(dc.GetPixel(26, 46), Noir);   // arrowhead wing: pA + 16 u + 4 n
  EXPECT_EQ(dc.GetPixel(49, 49), Rouge);  // the selected vertex's handle
  EXPECT_EQ(Compter(Rouge), 16);

  dc.FillSolidRect(0, 0, 100, 100, Blanc);
  arc->TracerPoigneeSommet(&dc, -1, Rouge);
  arc->TracerPoigneeSommet(&dc, 2, Rouge);
  EXPECT_EQ(Compter(Rouge), 0);
}

TEST_F(ArcTraceTest, SommetsEnCouleurPuisEffaces) {
  CDC fond;
  CBitmap image;
  ASSERT_TRUE(fond.CreateCompatibleDC(&ecran));
  ASSERT_TRUE(image.CreateCompatibleBitmap(&ecran, 100, 100));
  CBitmap* ancienneImage = fond.SelectObject(&image);
  fond.FillSolidRect(0, 0, 100, 100, Vert);
  auto arc = Arc({{20, 20}, {60, 20}, {60, 60}});
  arc->SommetSelectionne = 0;
  arc->TracerAvecSommetsCouleur(&dc, &fond, Rouge, 1, 0, Noir);
  EXPECT_EQ(dc.GetPixel(58, 58), Rouge);  // the square of the last vertex
  EXPECT_EQ(dc.GetPixel(18, 18), Noir);   // the handle over the first
  Environnement.CouleurFond = Blanc;
  arc->TracerAvecSommetsCouleur(&dc, &fond, Blanc, 1, 0, Noir);
  EXPECT_EQ(dc.GetPixel(58, 58), Vert);   // the background copied back
  EXPECT_EQ(dc.GetPixel(40, 20), Blanc);  // the line drawn in the background colour
  fond.SelectObject(ancienneImage);
}

TEST_F(ArcTraceTest, ArcDeBase) {
  auto arc = std::make_unique<ArcRelation>();
  arc->Initialiser();
  arc->Sommets[0].Definir(10, 80);
  arc->Sommets[1].Definir(40, 80);
  arc->NombreSommets = 2;
  arc->Tracer(&dc);
  EXPECT_EQ(Compter(Noir), 30);
}

// A solid pen of the colour for the call: the polyline and the end marks in
// it, the context's pen back afterwards, no handle when erasing.
TEST_F(ArcTraceTest, CouleurEtLargeur) {
  auto arc = Arc({{20, 50}, {60, 50}});
  arc->SommetSelectionne = 0;
  arc->TracerCouleur(&dc, Rouge, 3, 1, 0, Vert);
  EXPECT_EQ(dc.GetPixel(40, 49), Rouge);  // three pixels wide
  EXPECT_EQ(dc.GetPixel(40, 51), Rouge);
  EXPECT_EQ(dc.GetPixel(59, 48), Rouge);  // end mark around the last vertex
  EXPECT_EQ(dc.GetPixel(20, 50), Vert);   // the handle over the selected vertex
  dc.MoveTo(10, 80);
  dc.LineTo(30, 80);
  EXPECT_EQ(dc.GetPixel(20, 80), Noir);  // the context's own pen again
  dc.FillSolidRect(0, 0, 100, 100, Blanc);
  Environnement.CouleurFond = Blanc;
  arc->TracerCouleur(&dc, Blanc, 1, 0, 0, Vert);
  EXPECT_EQ(Compter(Vert), 0);
}

// The edit style: the polyline and a 4 x 4 square (right and bottom edges
// excluded) on every vertex, with the context's pen and brush.
TEST_F(ArcTraceTest, SommetsAvecCrayonEtBrosseDuContexte) {
  CBrush brosse(Vert);
  CBrush* ancienne = dc.SelectObject(&brosse);
  auto arc = Arc({{20, 30}, {60, 30}, {60, 70}});
  arc->SommetSelectionne = 2;
  arc->TracerAvecSommets(&dc, 0, Rouge);
  EXPECT_EQ(dc.GetPixel(40, 30), Noir);  // the polyline
  EXPECT_EQ(dc.GetPixel(18, 28), Noir);  // outline of the first square
  EXPECT_EQ(dc.GetPixel(19, 29), Vert);  // its inside, from the brush
  EXPECT_EQ(dc.GetPixel(22, 32), Blanc);  // right and bottom edges excluded
  EXPECT_EQ(dc.GetPixel(59, 69), Rouge);  // the handle over the selected vertex
  dc.SelectObject(ancienne);
  // A box ending exactly at pixel 0 is still drawn.
  dc.FillSolidRect(0, 0, 100, 100, Blanc);
  auto bord = Arc({{-40, 10}, {0, 10}});
  bord->TracerAvecSommets(&dc, 0, Rouge);
  EXPECT_EQ(dc.GetPixel(0, 8), Noir);
}

}  // namespace
