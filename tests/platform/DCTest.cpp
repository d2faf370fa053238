// Device contexts: checked on the pixels they leave, not on the calls made.
#include "platform/DC.h"
#include "platform/SurfaceFenetre.h"

#include "tests/common/Test.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// COLORREF keeps red in its low byte (see the PALETTERGB check below), so these values are not
// QRgb and must be split with GetRValue and the like before reaching a QImage.
const COLORREF Blanc = RGB(255, 255, 255), Noir = RGB(0, 0, 0), Rouge = RGB(255, 0, 0), Bleu = RGB(0, 0, 255);

// The fill colour is taken apart channel by channel because COLORREF's byte order is the reverse
// of QImage's ARGB.
QImage Surface(int l, int h, COLORREF fond = Blanc) {
  QImage im(l, h, QImage::Format_RGB32);
  im.fill(QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
  return im;
}

// A background where every pixel differs from its neighbours, so a shape
// drawn twice in XOR that misses or doubles a pixel shows.
QImage SurfaceBruitee(int l, int h) {
  // A fixed seed gives the same noise on every run, so failures can be reproduced.
  QImage im(l, h, QImage::Format_RGB32);
  unsigned v = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < l; ++x) {
      // A linear congruential step; the upper 24 bits of the state become RGB and alpha is forced
      // opaque.
      v = v * 1103515245u + 12345u;
      im.setPixel(x, y, 0xFF000000u | (v >> 8));
    }
  return im;
}

// Reads through the device context rather than the image, so coordinates are logical and a point
// outside the clip region gives CLR_INVALID (see Decoupage).
COLORREF Px(CDC& dc, int x, int y) { return dc.GetPixel(x, y); }

// The pixels of the image that differ from the reference, as "x,y" strings.
std::vector<std::string> Differences(const QImage& a, const QImage& b) {
  std::vector<std::string> d;
  // Alpha is masked off so only colour counts; the size of a drives the loops, so b must be at
  // least as large.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu))
        d.push_back(std::to_string(x) + "," + std::to_string(y));
  return d;
}

// The COLORREF is rearranged into QImage's 0xRRGGBB layout before comparing, e.g. RGB(255, 0, 0)
// becomes 0xFF0000.
int Compter(const QImage& im, COLORREF c) {
  int n = 0;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x)
      if ((im.pixel(x, y) & 0xFFFFFFu) == static_cast<unsigned>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c))) ++n;
  return n;
}

}  // namespace

// ------------------------------------------------------------- raster operations

struct CasDessin {
  // The name labels failures, since the drawing itself is an opaque lambda.
  const char* nom;
  std::function<void(CDC&)> dessiner;
};

// The parameter is (mix mode, index into the drawing table), combined over 3 modes × 9 drawings.
class DessinDouble : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(DessinDouble, DessinerDeuxFoisRestaureLImage) {
  auto [mode, cas] = GetParam();
  // Static, so the table is built once and shared by all 27 instantiations.
  static const std::vector<CasDessin> dessins = {
      {"ligne", [](CDC& dc) { dc.MoveTo(3, 4); dc.LineTo(57, 33); }},
      {"ligne raide", [](CDC& dc) { dc.MoveTo(50, 2); dc.LineTo(41, 58); }},
      {"polyligne", [](CDC& dc) {
         // The fifth point leaves the closed path, so the start vertex is reached by two segments
         // and must still not be touched twice.
         POINT p[] = {{5, 5}, {50, 8}, {30, 40}, {5, 5}, {55, 55}};
         dc.Polyline(p, 5);
       }},
      {"rectangle", [](CDC& dc) { dc.Rectangle(4, 6, 40, 30); }},
      {"ellipse", [](CDC& dc) { dc.Ellipse(7, 3, 52, 41); }},
      {"polygone", [](CDC& dc) {
         // The edges of this outline cross one another, so the fill also covers the crossing
         // regions under the mix mode.
         POINT p[] = {{5, 50}, {30, 2}, {55, 50}, {2, 20}, {58, 20}};
         dc.Polygon(p, 5);
       }},
      {"plume large", [](CDC& dc) {
         CPen pen(PS_SOLID, 5, Bleu);
         CPen* ancienne = dc.SelectObject(&pen);
         POINT p[] = {{5, 5}, {50, 10}, {20, 50}};
         dc.Polyline(p, 3);
         dc.SelectObject(ancienne);
       }},
      {"tirets", [](CDC& dc) {
         CPen pen(PS_DASHDOT, 1, Rouge);
         CPen* ancienne = dc.SelectObject(&pen);
         dc.MoveTo(0, 30);
         dc.LineTo(60, 31);
         dc.SelectObject(ancienne);
       }},
      {"secteur", [](CDC& dc) { dc.Pie(5, 5, 55, 45, 55, 25, 30, 5); }},
  };
  // reference keeps the untouched noise so the second pass can be compared with it pixel for
  // pixel.
  QImage im = SurfaceBruitee(60, 60), reference = im.copy();
  plateforme::DCSurface dc(&im);
  // XOR, NOT-XOR and NOT are each their own inverse, so drawing the same shape twice must give
  // back the original. The hatched brush makes the fill interiors part of that check too.
  CBrush brosse(HS_DIAGCROSS, Rouge);
  dc.SelectObject(&brosse);
  CPen pen(PS_SOLID, 1, RGB(0, 128, 255));  // black would leave XOR unchanged
  dc.SelectObject(&pen);
  dc.SetROP2(mode);
  dessins[static_cast<std::size_t>(cas)].dessiner(dc);
  // The first pass must change something, or the restore check would pass trivially.
  EXPECT_FALSE(Differences(im, reference).empty()) << dessins[static_cast<std::size_t>(cas)].nom;
  dessins[static_cast<std::size_t>(cas)].dessiner(dc);
  EXPECT_EQ(Differences(im, reference), std::vector<std::string>{}) << dessins[static_cast<std::size_t>(cas)].nom;
}

// Range(0, 9) is half-open and matches the nine entries of dessins.
INSTANTIATE_TEST_SUITE_P(Modes, DessinDouble,
                         ::testing::Combine(::testing::Values(R2_XORPEN, R2_NOTXORPEN, R2_NOT),
                                            ::testing::Range(0, 9)));

TEST(DC, LigneCaoutchoucNotXorSurFondBlanc) {
  QImage im = Surface(40, 20);
  plateforme::DCSurface dc(&im);
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  dc.SelectObject(&pen);
  // NOT-XOR of red on white: XOR with white inverts red, and the NOT inverts it back, so red
  // appears.
  dc.SetROP2(R2_NOTXORPEN);
  dc.MoveTo(2, 10);
  dc.LineTo(30, 10);
  // On white, NOT-XOR shows the pen's own colour.
  EXPECT_EQ(Px(dc, 2, 10), Rouge);
  EXPECT_EQ(Px(dc, 29, 10), Rouge);
  // LineTo stops before its end point, so x = 30 stays white.
  EXPECT_EQ(Px(dc, 30, 10), Blanc);
  // The rubber line moves: erase the old one, draw the new one.
  dc.MoveTo(2, 10);
  dc.LineTo(30, 10);
  dc.MoveTo(2, 10);
  dc.LineTo(30, 15);
  // Redrawing the first line under NOT-XOR restored white; only the new line's 28 pixels (x 2 to
  // 29) are red, and at x = 20 it is already below row 10.
  EXPECT_EQ(Compter(im, Rouge), 28);
  EXPECT_EQ(Px(dc, 20, 10), Blanc);
}

TEST(DC, ModesDeMelangeSurLesBits) {
  struct Cas {
    int mode;
    COLORREF attendu;  // pen 0x0000FF (red) on 0x00F0F0 destination
  } cas[] = {
      {R2_COPYPEN, RGB(255, 0, 0)},        {R2_XORPEN, RGB(255 ^ 0xF0, 0xF0, 0)},
      {R2_NOTXORPEN, RGB(0xF0, 0x0F, 0xFF)}, {R2_NOT, RGB(0x0F, 0x0F, 0xFF)},
      {R2_MASKPEN, RGB(0xF0, 0, 0)},        {R2_MERGEPEN, RGB(255, 0xF0, 0)},
      {R2_BLACK, Noir},                     {R2_WHITE, Blanc},
      {R2_NOP, RGB(0xF0, 0xF0, 0)},         {R2_NOTCOPYPEN, RGB(0, 255, 255)},
  };
  // Worked example for XOR: red channel 0xFF ^ 0xF0 = 0x0F, green 0x00 ^ 0xF0 = 0xF0, blue 0.
  // NOT-XOR inverts that to (0xF0, 0x0F, 0xFF). Pixel 1 lies on the line away from both ends.
  for (const Cas& c : cas) {
    QImage im = Surface(4, 1, RGB(0xF0, 0xF0, 0));
    plateforme::DCSurface dc(&im);
    CPen pen(PS_SOLID, 1, Rouge);
    dc.SelectObject(&pen);
    dc.SetROP2(c.mode);
    dc.MoveTo(0, 0);
    dc.LineTo(4, 0);
    EXPECT_EQ(Px(dc, 1, 0), c.attendu) << "mode " << c.mode;
  }
}

// ------------------------------------------------------------- lines

TEST(DC, LineToLaisseLeDernierPixel) {
  // Each case is start, end and expected black count: a line covers the larger of |dx| and |dy|
  // pixels, e.g. (1,1)–(9,1) gives 8, and a zero-length line draws nothing.
  struct Cas {
    POINT a, b;
    int pixels;
  } cas[] = {{{1, 1}, {9, 1}, 8}, {{9, 1}, {1, 1}, 8}, {{3, 0}, {3, 7}, 7}, {{0, 0}, {6, 6}, 6}, {{5, 5}, {5, 5}, 0}};
  for (const Cas& c : cas) {
    QImage im = Surface(12, 12);
    plateforme::DCSurface dc(&im);
    dc.MoveTo(c.a);
    dc.LineTo(c.b);
    EXPECT_EQ(Compter(im, Noir), c.pixels);
    // The end point is never painted, which lets joined segments share a vertex without painting
    // it twice.
    EXPECT_EQ(Px(dc, c.b.x, c.b.y), Blanc);
    // The start is checked only when something was drawn; for the empty line the start is the end.
    if (c.pixels) {
      EXPECT_EQ(Px(dc, c.a.x, c.a.y), Noir);
    }
    // The current position moves to the end point even though that pixel is not painted.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(c.b));
  }
}

// A line is clipped to the surface before it is stepped: the pixels on a
// small surface are those of the same line drawn whole on a large one, the
// dashes in step, also after a segment that lies mostly or wholly outside.
TEST(DC, LigneDecoupeeCommeLaLigneEntiere) {
  // The large surface is shifted by 100 and is 340 pixels square, so every coordinate from -100 to
  // 139 lands on it unclipped.
  constexpr int kLargeur = 40, kHauteur = 30, kDecalage = 100;
  // Fixed seed: the same 300 random polylines on every run.
  std::mt19937 alea(7);
  auto coordonnee = [&] { return static_cast<int>(alea() % 240) - 100; };
  for (int essai = 0; essai < 300; ++essai) {
    const POINT p[3] = {{coordonnee(), coordonnee()}, {coordonnee(), coordonnee()}, {coordonnee(), coordonnee()}};
    QImage petite = Surface(kLargeur, kHauteur), grande = Surface(2 * kDecalage + 140, 2 * kDecalage + 140);
    for (int k = 0; k < 2; ++k) {
      QImage& im = k == 0 ? petite : grande;
      const int d = k == 0 ? 0 : kDecalage;
      plateforme::DCSurface dc(&im);
      // Odd trials use a dash-dot pen on an opaque blue background, so the dash phase across
      // clipped segments is compared too.
      CPen pen(essai % 2 ? PS_DASHDOT : PS_SOLID, 1, Noir);
      dc.SelectObject(&pen);
      dc.SetBkColor(Bleu);
      dc.SetBkMode(OPAQUE);
      dc.MoveTo(p[0].x + d, p[0].y + d);
      for (int i = 1; i < 3; ++i) dc.LineTo(p[i].x + d, p[i].y + d);
    }
    // The window of the large surface that corresponds to the small one.
    const QImage attendue = grande.copy(kDecalage, kDecalage, kLargeur, kHauteur);
    ASSERT_TRUE(Differences(petite, attendue).empty())
        << essai << ": " << p[0].x << "," << p[0].y << " " << p[1].x << "," << p[1].y << " " << p[2].x << ","
        << p[2].y;
  }
}

// A line between wild coordinates (a damaged file) costs its visible pixels
// only, and crosses the surface where the ideal line does.
TEST(DC, LigneImmenseDecoupeeAvantDEtrePas) {
  QImage im = Surface(100, 100);
  plateforme::DCSurface dc(&im);
  // The processor-time bound fails if the line is stepped over its whole span of billions of
  // columns instead of only the visible part.
  const double debut = test::SecondesProcesseur();
  dc.MoveTo(-2000000000, -1000000000 + 50);
  dc.LineTo(2000000000, 1000000000 + 50);
  EXPECT_LT(test::SecondesProcesseur() - debut, 0.2);
  // One pixel a column, until the line leaves by the bottom edge at x = 99
  // (y = 99.5, rounded down the surface).
  EXPECT_EQ(Compter(im, Noir), 99);
  // Sampled every 7 columns; the line has slope 1/2 through (0, 50), and the expected row rounds
  // halves up, e.g. x = 7 gives row 54.
  for (int x = 0; x < 99; x += 7) EXPECT_EQ(Px(dc, x, 50 + (x + 1) / 2), Noir) << x;
}

TEST(DC, PolyligneFermeeToucheChaquePixelUneFois) {
  QImage im = Surface(20, 20);
  plateforme::DCSurface dc(&im);
  dc.SetROP2(R2_XORPEN);
  CPen pen(PS_SOLID, 1, Blanc);
  dc.SelectObject(&pen);
  POINT p[] = {{2, 2}, {12, 2}, {12, 9}, {2, 9}, {2, 2}};
  // Each side paints its length without its end point, 10 or 7 pixels, so the four sides add up to
  // 34 with no corner repeated.
  dc.Polyline(p, 5);
  // XOR white on white gives black: every frame pixel once, none twice.
  EXPECT_EQ(Compter(im, Noir), 2 * 10 + 2 * 7);
}

TEST(DC, StylesCosmetiques) {
  struct Cas {
    int style;
    const char* motif;  // first 24 pixels of a horizontal line: # pen, - background
  } cas[] = {
      {PS_SOLID, "########################"},
      {PS_DASH, "##################------"},
      {PS_DOT, "###---###---###---###---"},
      {PS_DASHDOT, "#########------###------"},
      {PS_DASHDOTDOT, "#########---###---###---"},
      {PS_NULL, "------------------------"},
  };
  // Each style is drawn in both background modes on a green surface, so gaps stay green when
  // transparent and turn blue when opaque.
  for (const Cas& c : cas) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
      QImage im = Surface(30, 3, RGB(0, 255, 0));
      plateforme::DCSurface dc(&im);
      CPen pen(c.style, 1, Noir);
      dc.SelectObject(&pen);
      dc.SetBkColor(Bleu);
      dc.SetBkMode(mode);
      dc.MoveTo(0, 1);
      dc.LineTo(29, 1);
      std::string vu;
      for (int x = 0; x < 24; ++x) {
        COLORREF p = Px(dc, x, 1);
        // Any colour other than black or blue reads as '-', which is the untouched green in
        // transparent mode.
        vu += p == Noir ? '#' : p == Bleu ? 'b' : '-';
      }
      std::string attendu = c.motif;
      // Gaps take the background colour in opaque mode (a null pen draws nothing).
      if (mode == OPAQUE && c.style != PS_NULL)
        for (char& ch : attendu)
          if (ch == '-') ch = 'b';
      EXPECT_EQ(vu, attendu) << "style " << c.style << " mode " << mode;
    }
  }
}

// ------------------------------------------------------------- rectangles and ellipses

TEST(DC, RectangleInclusifExclusif) {
  QImage im = Surface(12, 10);
  plateforme::DCSurface dc(&im);
  CBrush brosse(Rouge);
  dc.SelectObject(&brosse);
  // Right and bottom are exclusive: the outline occupies columns 2 to 7 and rows 2 to 5, and the
  // brush fills the 4 × 2 inside.
  dc.Rectangle(2, 2, 8, 6);
  std::vector<std::string> lignes;
  for (int y = 0; y < 8; ++y) {
    std::string l;
    for (int x = 0; x < 10; ++x) {
      COLORREF p = Px(dc, x, y);
      l += p == Noir ? '#' : p == Rouge ? 'r' : '.';
    }
    lignes.push_back(l);
  }
  std::vector<std::string> attendu = {"..........", "..........", "..######..", "..#rrrr#..",
                                      "..#rrrr#..", "..######..", "..........", ".........."};
  EXPECT_EQ(lignes, attendu);
}

TEST(DC, RemplissagesSansPlumeEtFillRect) {
  QImage im = Surface(12, 10);
  plateforme::DCSurface dc(&im);
  CBrush brosse(Rouge);
  dc.SelectObject(&brosse);
  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(2, 2, 8, 6);  // without a pen: one pixel smaller
  // Without the outline the fill covers columns 2 to 6 and rows 2 to 4, 5 × 3 pixels.
  EXPECT_EQ(Compter(im, Rouge), 5 * 3);
  EXPECT_EQ(Px(dc, 6, 4), Rouge);
  EXPECT_EQ(Px(dc, 7, 4), Blanc);
  CRect r(2, 2, 8, 6);
  // FillRect excludes only the right and bottom edges, so the same rectangle gives 6 × 4.
  dc.FillRect(&r, &brosse);
  EXPECT_EQ(Compter(im, Rouge), 6 * 4);
  // FillSolidRect takes x, y, width and height, so it covers 3 × 2, and it leaves the background
  // colour set to the fill colour.
  dc.FillSolidRect(0, 0, 3, 2, Bleu);
  EXPECT_EQ(Compter(im, Bleu), 6);
  EXPECT_EQ(dc.GetBkColor(), Bleu);
}

TEST(DC, EllipseDansSaBoite) {
  struct Cas {
    int l, t, r, b;
  } cas[] = {{2, 3, 22, 13}, {0, 0, 9, 9}, {5, 5, 6, 6}, {1, 1, 31, 4}};
  // The boxes include an odd-sized one, a 1 × 1 box and a flat 30 × 3 one; each must reach all
  // four edges of its box.
  for (const Cas& c : cas) {
    QImage im = Surface(34, 16);
    plateforme::DCSurface dc(&im);
    CBrush brosse(Rouge);
    dc.SelectObject(&brosse);
    dc.Ellipse(c.l, c.t, c.r, c.b);
    int xmin = 99, xmax = -1, ymin = 99, ymax = -1;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x)
        if (Px(dc, x, y) != Blanc) {
          // The bounding box of the painted pixels, compared below with the box minus its
          // exclusive right and bottom edges.
          xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
          // Symmetric about the centre of the box.
          EXPECT_NE(Px(dc, c.l + c.r - 1 - x, c.t + c.b - 1 - y), Blanc);
        }
    EXPECT_EQ(xmin, c.l);
    EXPECT_EQ(xmax, c.r - 1);
    EXPECT_EQ(ymin, c.t);
    EXPECT_EQ(ymax, c.b - 1);
  }
}

TEST(DC, ContourDEllipseFermeEtInterieurPlein) {
  QImage im = Surface(30, 30);
  plateforme::DCSurface dc(&im);
  CBrush brosse(Rouge);
  dc.SelectObject(&brosse);
  dc.Ellipse(2, 2, 26, 20);
  // A flood from outside never reaches the red interior: the outline is closed.
  QImage vu = im.copy();
  // Depth-first flood from the corner over white pixels, painting them green in the copy; any
  // white pixel left afterwards is enclosed by the outline yet missed by the fill.
  std::vector<QPoint> pile{{0, 0}};
  while (!pile.empty()) {
    QPoint p = pile.back();
    pile.pop_back();
    // Off-image points and every non-white pixel (outline, fill or already flooded) stop the
    // spread.
    if (!vu.valid(p) || (vu.pixel(p) & 0xFFFFFF) != 0xFFFFFF) continue;
    vu.setPixel(p, 0xFF00FF00u);
    for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) pile.push_back(p + d);
  }
  EXPECT_EQ(Compter(vu, Blanc), 0);
  EXPECT_GT(Compter(vu, Rouge), 200);
  EXPECT_EQ(Px(dc, 14, 11), Rouge);
}

// ------------------------------------------------------------- brushes

TEST(DC, HachuresAligneesSurLOrigine) {
  struct Cas {
    int hachure;
    std::function<bool(int, int)> trait;  // u, v in the 8 × 8 cell
  } cas[] = {
      {HS_HORIZONTAL, [](int, int v) { return v == 0; }},
      {HS_VERTICAL, [](int u, int) { return u == 0; }},
      {HS_FDIAGONAL, [](int u, int v) { return u == v; }},
      {HS_BDIAGONAL, [](int u, int v) { return u + v == 7; }},
      {HS_CROSS, [](int u, int v) { return u == 0 || v == 0; }},
      {HS_DIAGCROSS, [](int u, int v) { return u == v || u + v == 7; }},
  };
  for (const Cas& c : cas) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
      QImage im = Surface(24, 24, RGB(0, 255, 0));
      plateforme::DCSurface dc(&im);
      CBrush brosse(c.hachure, Rouge);
      dc.SetBkColor(Bleu);
      dc.SetBkMode(mode);
      // The brush origin moves the 8 × 8 pattern so that cell position (0, 0) falls on (3, 2).
      dc.SetBrushOrg(3, 2);
      CRect r(1, 1, 23, 23);
      dc.FillRect(&r, &brosse);
      int fautes = 0;
      for (int y = 1; y < 23; ++y)
        for (int x = 1; x < 23; ++x) {
          // The double modulo keeps u and v in 0 to 7 left of or above the origin, e.g. x = 1
          // gives ((1 - 3) % 8 + 8) % 8 = 6.
          bool trait = c.trait(((x - 3) % 8 + 8) % 8, ((y - 2) % 8 + 8) % 8);
          // Hatch lines take the brush colour; the gaps take the background colour only in opaque
          // mode, otherwise the green underneath stays.
          COLORREF attendu = trait ? Rouge : mode == OPAQUE ? Bleu : RGB(0, 255, 0);
          if (Px(dc, x, y) != attendu) ++fautes;
        }
      EXPECT_EQ(fautes, 0) << "hatch " << c.hachure << " mode " << mode;
      // The filled rectangle starts at 1, so the corner pixel must stay green.
      EXPECT_EQ(Px(dc, 0, 0), RGB(0, 255, 0));
    }
  }
}

// At 24 bits per pixel each pixel is stored blue, green, red, so 0, 0, 255 is red. The two rows
// read red, white and white, red.
TEST(DC, BrosseMotifDeuxSurDeux) {
  // Colour, white / white, colour: the dither of the symbol fills.
  BYTE bits[2 * 6] = {0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255};
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(2, 2, 1, 24, bits));
  CBrush brosse;
  ASSERT_TRUE(brosse.CreatePatternBrush(&bitmap));
  // The bitmap is deleted before the fill, so the brush must still draw the pattern afterwards.
  bitmap.DeleteObject();
  QImage im = Surface(6, 6, Noir);
  plateforme::DCSurface dc(&im);
  CRect r(0, 0, 6, 6);
  dc.FillRect(&r, &brosse);
  // The 2 × 2 pattern tiles from the origin, so red falls wherever x + y is even.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Px(dc, x, y), (x + y) % 2 ? Blanc : Rouge) << x << "," << y;
}

// ------------------------------------------------------------- colours and palettes

namespace {

// Four entries: 1 and 3 share a colour for the tie test, and only the first three are PC_RESERVED,
// so animation of entry 3 can be shown to have no effect.
struct Palette4 {
  CPalette palette;
  Palette4() {
    // LOGPALETTE declares one entry inline, so room for three more is added after it.
    std::vector<BYTE> memoire(sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(memoire.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 4;
    const PALETTEENTRY e[4] = {{0, 0, 0, PC_RESERVED}, {10, 20, 30, PC_RESERVED}, {200, 100, 50, PC_RESERVED},
                               {10, 20, 30, 0}};
    for (int i = 0; i < 4; ++i) lp->palPalEntry[i] = e[i];
    // The buffer is released when the constructor returns, so the palette must hold its own
    // entries.
    palette.CreatePalette(lp);
  }
};

}  // namespace

TEST(DC, CouleurIndexSuitLaPalette) {
  Palette4 p;
  QImage im = Surface(10, 4);
  plateforme::DCSurface dc(&im);
  CPalette* ancienne = dc.SelectPalette(&p.palette, FALSE);
  dc.RealizePalette();
  // A PALETTEINDEX pen is resolved against the palette each time it draws: after AnimatePalette
  // the same pen gives the new colour, while pixels already drawn keep the old one.
  CPen pen(PS_SOLID, 1, PALETTEINDEX(2));
  dc.SelectObject(&pen);
  dc.MoveTo(0, 0);
  dc.LineTo(10, 0);
  EXPECT_EQ(Px(dc, 3, 0), RGB(200, 100, 50));
  PALETTEENTRY nouvelle{1, 2, 3, PC_RESERVED};
  p.palette.AnimatePalette(2, 1, &nouvelle);
  // The same pen now draws the new entry.
  dc.MoveTo(0, 1);
  dc.LineTo(10, 1);
  EXPECT_EQ(Px(dc, 3, 1), RGB(1, 2, 3));
  EXPECT_EQ(Px(dc, 3, 0), RGB(200, 100, 50));
  // SetPixel returns the colour actually written, here the RGB of palette entry 1.
  EXPECT_EQ(dc.SetPixel(5, 2, PALETTEINDEX(1)), RGB(10, 20, 30));
  // A PALETTERGB value is written as its plain RGB colour.
  EXPECT_EQ(dc.SetPixel(6, 2, PALETTERGB(7, 8, 9)), RGB(7, 8, 9));
  // Entries without PC_RESERVED are not animated.
  PALETTEENTRY autre{9, 9, 9, 0};
  p.palette.AnimatePalette(3, 1, &autre);
  PALETTEENTRY lue;
  // The call returns the count of entries read, and entry 3 still holds red 10.
  EXPECT_EQ(p.palette.GetPaletteEntries(3, 1, &lue), 1u);
  EXPECT_EQ(lue.peRed, 10);
  // Puts back the palette that was selected before.
  dc.SelectPalette(ancienne, FALSE);
}

TEST(DC, IndexLePlusProche) {
  Palette4 p;
  EXPECT_EQ(p.palette.GetNearestPaletteIndex(RGB(0, 0, 0)), 0u);
  EXPECT_EQ(p.palette.GetNearestPaletteIndex(RGB(12, 20, 30)), 1u);  // 1 and 3 tie: the lowest index
  EXPECT_EQ(p.palette.GetNearestPaletteIndex(RGB(190, 110, 40)), 2u);
  // A palette-index value is answered with its own index.
  EXPECT_EQ(p.palette.GetNearestPaletteIndex(PALETTEINDEX(2)), 2u);
  EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
  EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
  // PALETTERGB marks the top byte with 0x02 and PALETTEINDEX with 0x01, the index in the low bits,
  // e.g. 236 is 0xEC.
  EXPECT_EQ(PALETTERGB(1, 2, 3), 0x02030201u);
  EXPECT_EQ(PALETTEINDEX(236), 0x010000ECu);
}

TEST(DC, PaletteParDefautPourLesIndex) {
  Palette4 p;
  QImage im = Surface(4, 1);
  plateforme::DCSurface dc(&im);
  // The default palette is set without a device context and resolves PALETTEINDEX when none is
  // selected; passing null goes back to the system colours.
  plateforme::DefinirPaletteParDefaut(&p.palette);
  dc.SetPixelV(0, 0, PALETTEINDEX(2));
  plateforme::DefinirPaletteParDefaut(nullptr);
  dc.SetPixelV(1, 0, PALETTEINDEX(13));  // system colour 13: red
  EXPECT_EQ(Px(dc, 0, 0), RGB(200, 100, 50));
  EXPECT_EQ(Px(dc, 1, 0), Rouge);
}

// ------------------------------------------------------------- blocks

TEST(DC, TransfertsDeBlocs) {
  QImage source = SurfaceBruitee(8, 8);
  plateforme::DCSurface dcSource(&source);
  struct Cas {
    DWORD rop;
    std::function<std::uint32_t(std::uint32_t s, std::uint32_t d)> attendu;
  } cas[] = {
      {SRCCOPY, [](std::uint32_t s, std::uint32_t) { return s; }},
      {SRCINVERT, [](std::uint32_t s, std::uint32_t d) { return s ^ d; }},
      {SRCAND, [](std::uint32_t s, std::uint32_t d) { return s & d; }},
      {SRCPAINT, [](std::uint32_t s, std::uint32_t d) { return s | d; }},
      {NOTSRCCOPY, [](std::uint32_t s, std::uint32_t) { return ~s; }},
      {DSTINVERT, [](std::uint32_t, std::uint32_t d) { return ~d; }},
  };
  // Each operation is checked as a bitwise function of source and destination: the 8 × 8 source
  // lands at (2, 3) in a 12 × 12 destination, and pixels outside that block keep their old value.
  for (const Cas& c : cas) {
    QImage dest = SurfaceBruitee(12, 12), avant = dest.copy();
    plateforme::DCSurface dc(&dest);
    ASSERT_TRUE(dc.BitBlt(2, 3, 8, 8, &dcSource, 0, 0, c.rop));
    int fautes = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        bool dedans = x >= 2 && x < 10 && y >= 3 && y < 11;
        std::uint32_t d = avant.pixel(x, y);
        std::uint32_t attendu = dedans ? c.attendu(source.pixel(x - 2, y - 3), d) : d;
        // Alpha is masked because the inverting lambdas also flip it in the expected value.
        if ((dest.pixel(x, y) & 0xFFFFFF) != (attendu & 0xFFFFFF)) ++fautes;
      }
    EXPECT_EQ(fautes, 0) << std::hex << c.rop;
  }
}

TEST(DC, PatBltEtStretchBlt) {
  QImage im = Surface(10, 10);
  plateforme::DCSurface dc(&im);
  dc.PatBlt(0, 0, 5, 5, BLACKNESS);
  EXPECT_EQ(Compter(im, Noir), 25);
  CBrush brosse(Rouge);
  dc.SelectObject(&brosse);
  dc.PatBlt(5, 5, 5, 5, PATCOPY);
  EXPECT_EQ(Compter(im, Rouge), 25);
  // Inverting everything turns the black square white and the red square cyan, and the 50 white
  // pixels black: 25 white and 25 cyan remain.
  dc.PatBlt(0, 0, 10, 10, DSTINVERT);
  EXPECT_EQ(Compter(im, Blanc), 25);
  EXPECT_EQ(Compter(im, RGB(0, 255, 255)), 25);

  // 2 × 2 source doubled, then mirrored.
  QImage petite(2, 2, QImage::Format_RGB32);
  petite.setPixel(0, 0, 0xFFFF0000u);
  petite.setPixel(1, 0, 0xFF00FF00u);
  petite.setPixel(0, 1, 0xFF0000FFu);
  petite.setPixel(1, 1, 0xFFFFFFFFu);
  plateforme::DCSurface dcPetite(&petite);
  QImage grande = Surface(4, 4, Noir);
  plateforme::DCSurface dcGrande(&grande);
  // Each source pixel becomes a 2 × 2 block, so (1, 1) comes from source (0, 0) and (2, 1) from
  // source (1, 0).
  dcGrande.StretchBlt(0, 0, 4, 4, &dcPetite, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(Px(dcGrande, 1, 1), Rouge);
  EXPECT_EQ(Px(dcGrande, 2, 1), RGB(0, 255, 0));
  EXPECT_EQ(Px(dcGrande, 1, 2), Bleu);
  EXPECT_EQ(Px(dcGrande, 3, 3), Blanc);
  // The negative width mirrors the copy: column 3 takes the source's first column (red) and column
  // 0 its second (green).
  dcGrande.StretchBlt(3, 0, -4, 4, &dcPetite, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(Px(dcGrande, 0, 0), RGB(0, 255, 0));
  EXPECT_EQ(Px(dcGrande, 3, 0), Rouge);
}

TEST(DC, ContexteMemoireEtBitmapCompatible) {
  QImage ecran = Surface(20, 20);
  plateforme::DCSurface dcEcran(&ecran);
  CDC memoire;
  ASSERT_TRUE(memoire.CreateCompatibleDC(&dcEcran));
  CBitmap bitmap;
  // A compatible bitmap takes the screen surface's format, 32 bits per pixel as checked below.
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcEcran, 10, 10));
  // The previously selected bitmap is kept so it can be reselected at the end.
  CBitmap* ancien = memoire.SelectObject(&bitmap);
  ASSERT_NE(ancien, nullptr);
  CRect tout(0, 0, 10, 10);
  CBrush blanc(Blanc), bleu(Bleu);
  memoire.FillRect(&tout, &blanc);
  memoire.SelectObject(&bleu);
  memoire.Ellipse(0, 0, 10, 10);
  dcEcran.BitBlt(5, 5, 10, 10, &memoire, 0, 0, SRCCOPY);
  // The 10 × 10 picture lands at (5, 5), so the ellipse centre (10, 10) is blue and the box corner
  // (5, 5) stays white from the memory fill.
  EXPECT_EQ(Px(dcEcran, 10, 10), Bleu);
  EXPECT_EQ(Px(dcEcran, 5, 5), Blanc);
  BITMAP info;
  ASSERT_TRUE(bitmap.GetBitmap(&info));
  EXPECT_EQ(info.bmWidth, 10);
  EXPECT_EQ(info.bmBitsPixel, 32);
  memoire.SelectObject(ancien);
}

// ------------------------------------------------------------- clipping, state, mapping

TEST(DC, Decoupage) {
  QImage im = Surface(20, 20);
  plateforme::DCSurface dc(&im);
  CBrush noir(Noir);
  // The clip is narrowed only after SaveDC, so RestoreDC(-1), which restores the most recent save,
  // drops it again.
  dc.SaveDC();
  dc.IntersectClipRect(5, 5, 10, 10);
  CRect tout(0, 0, 20, 20);
  dc.FillRect(&tout, &noir);
  // IntersectClipRect(5, 5, 10, 10) lets through 5 × 5 pixels.
  EXPECT_EQ(Compter(im, Noir), 25);
  dc.RestoreDC(-1);
  CRgn triangle;
  POINT p[] = {{0, 0}, {10, 0}, {0, 10}};
  // (9, 9) lies outside the triangle because 9 + 9 exceeds the hypotenuse x + y = 10.
  triangle.CreatePolygonRgn(p, 3, ALTERNATE);
  EXPECT_TRUE(triangle.PtInRegion(2, 2));
  EXPECT_FALSE(triangle.PtInRegion(9, 9));
  dc.SelectClipRgn(&triangle);
  CBrush rouge(Rouge);
  dc.FillRect(&tout, &rouge);
  EXPECT_EQ(Px(dc, 1, 1), Rouge);
  EXPECT_EQ(Px(dc, 12, 12), CLR_INVALID);  // outside the clip region
  EXPECT_EQ(im.pixel(12, 12), 0xFFFFFFFFu);
  EXPECT_EQ(im.pixel(9, 9), 0xFF000000u);  // left black by the first fill
  int rouges = Compter(im, Rouge);
  // A right triangle with legs of 10 holds about 50 pixels; the bounds allow for rounding along
  // the edge.
  EXPECT_GT(rouges, 40);
  EXPECT_LT(rouges, 60);
  // A null region removes clipping, so the second fill covers all 400 pixels.
  dc.SelectClipRgn(nullptr);
  dc.FillRect(&tout, &rouge);
  EXPECT_EQ(Compter(im, Rouge), 400);
}

TEST(DC, SelectionEtRestauration) {
  QImage im = Surface(4, 4);
  plateforme::DCSurface dc(&im);
  CPen rouge(PS_SOLID, 1, Rouge);
  CPen* stock = dc.SelectObject(&rouge);
  // A fresh device context starts with the stock black pen and, as checked below, the stock white
  // brush.
  EXPECT_EQ(stock, ObjetStock(BLACK_PEN));
  int niveau = dc.SaveDC();
  dc.SetROP2(R2_XORPEN);
  CPen bleu(PS_SOLID, 1, Bleu);
  dc.SelectObject(&bleu);
  // RestoreDC undoes both the mix mode and the pen selected after SaveDC.
  EXPECT_TRUE(dc.RestoreDC(niveau));
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(dc.GetCurrentPen(), &rouge);
  EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH), ObjetStock(WHITE_BRUSH));
  // A pen deleted while selected keeps drawing as created.
  {
    CPen vert(PS_SOLID, 1, RGB(0, 255, 0));
    dc.SelectObject(&vert);
  }
  dc.MoveTo(0, 0);
  dc.LineTo(3, 0);
  EXPECT_EQ(Px(dc, 1, 0), RGB(0, 255, 0));
}

TEST(DC, ProjectionLometrique) {
  // Forcing 127 dpi makes the mapping deterministic; OublierCapacites drops the override further
  // down.
  plateforme::ForcerCapacite(LOGPIXELSX, 127);
  plateforme::ForcerCapacite(LOGPIXELSY, 127);
  QImage im = Surface(60, 60);
  plateforme::DCSurface dc(&im);
  // MM_LOMETRIC units are 0.1 mm with y pointing up: 100 units = 10 mm = 50 pixels at 127 dpi, and
  // y = -50 maps to row 25.
  dc.SetMapMode(MM_LOMETRIC);
  POINT p{100, -50};
  dc.LPtoDP(&p);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 25);
  dc.DPtoLP(&p);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, -50);
  dc.MoveTo(0, -20);
  dc.LineTo(100, -20);  // 10 mm at 127 dpi: 50 pixels on row 10
  EXPECT_EQ(im.pixel(0, 10), 0xFF000000u);
  EXPECT_EQ(im.pixel(49, 10), 0xFF000000u);
  EXPECT_EQ(im.pixel(50, 10), 0xFFFFFFFFu);
  // Px takes logical coordinates: x 98 maps to pixel 49 and y -20 to row 10.
  EXPECT_EQ(Px(dc, 98, -20), Noir);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 127);
  // From here on the queries no longer see the forced resolution.
  plateforme::OublierCapacites();
  EXPECT_GT(dc.GetDeviceCaps(HORZRES), 0);
  EXPECT_EQ(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_FALSE(dc.IsPrinting());
}

TEST(DC, CheminsRemplisCommeLesPolygones) {
  POINT p[] = {{3, 3}, {25, 6}, {12, 22}};
  QImage a = Surface(30, 30), b = Surface(30, 30);
  plateforme::DCSurface dcA(&a), dcB(&b);
  CBrush rouge(Rouge);
  dcA.SelectObject(&rouge);
  dcB.SelectObject(&rouge);
  dcA.SelectStockObject(NULL_PEN);
  // The same triangle filled as a pen-less polygon and as a filled path must give identical
  // pixels.
  dcA.Polygon(p, 3);
  dcB.BeginPath();
  dcB.Polygon(p, 3);
  dcB.EndPath();
  dcB.FillPath();
  EXPECT_EQ(Differences(a, b), std::vector<std::string>{});
  EXPECT_GT(Compter(b, Rouge), 100);
  // Stroke and fill: the outline takes the pen.
  QImage c = Surface(30, 30);
  plateforme::DCSurface dcC(&c);
  dcC.SelectObject(&rouge);
  dcC.BeginPath();
  dcC.MoveTo(3, 3);
  dcC.LineTo(25, 6);
  dcC.LineTo(12, 22);
  dcC.CloseFigure();
  dcC.EndPath();
  dcC.StrokeAndFillPath();
  // The outline takes the stock black pen, so a vertex is black while an inside point holds the
  // red brush.
  EXPECT_EQ(Px(dcC, 3, 3), Noir);
  EXPECT_EQ(Px(dcC, 13, 10), Rouge);
  EXPECT_FALSE(dcC.StrokePath());  // the path is used up
}

// ------------------------------------------------------------- text

TEST(DC, TexteEtFond) {
  QImage im = Surface(200, 40, RGB(0, 255, 0));
  plateforme::DCSurface dc(&im);
  CFont police;
  // Point sizes are given in tenths of a point, so 100 is 10 points.
  ASSERT_TRUE(police.CreatePointFont(100, "Arial", &dc));
  dc.SelectObject(&police);
  dc.SetTextColor(Rouge);
  dc.SetBkColor(Bleu);
  CSize taille = dc.GetTextExtent("Vantrel", 7);
  EXPECT_GT(taille.cx, 30);
  EXPECT_GT(taille.cy, 8);
  dc.TextOut(10, 5, "Vantrel", 7);
  // Opaque: the cell is the background colour, the glyphs the text colour.
  int rouges = Compter(im, Rouge), bleus = Compter(im, Bleu);
  EXPECT_GT(rouges, 40);
  // In opaque mode every pixel of the text cell is either glyph or background, so the two counts
  // fill exactly the measured width × height.
  EXPECT_EQ(rouges + bleus, taille.cx * taille.cy);
  // The cell ends just before x = 10 + cx.
  EXPECT_EQ(Px(dc, 10 + taille.cx, 5), RGB(0, 255, 0));
  // Transparent: the glyphs only; the mix mode does not change text.
  QImage im2 = Surface(200, 40, RGB(0, 255, 0));
  plateforme::DCSurface dc2(&im2);
  dc2.SelectObject(&police);
  dc2.SetTextColor(Rouge);
  dc2.SetBkMode(TRANSPARENT);
  dc2.SetROP2(R2_XORPEN);
  dc2.TextOut(10, 5, "Vantrel", 7);
  EXPECT_EQ(Compter(im2, Rouge), rouges);
  TEXTMETRIC tm;
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, taille.cy);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
}

TEST(DC, AlignementEtEscapement) {
  QImage im = Surface(100, 100);
  plateforme::DCSurface dc(&im);
  LOGFONT lf{};
  lf.lfHeight = -14;
  lf.lfEscapement = 900;  // upwards
  std::strcpy(lf.lfFaceName, "Arial");
  CFont police;
  police.CreateFontIndirect(&lf);
  dc.SelectObject(&police);
  dc.SetBkMode(TRANSPARENT);
  // With TA_BASELINE, (50, 90) is on the baseline; rotated upwards, the glyphs extend above it and
  // to its left.
  dc.SetTextAlign(TA_LEFT | TA_BASELINE);
  dc.TextOut(50, 90, "Vertical", 8);
  int xmin = 999, xmax = -1, ymin = 999, ymax = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (Px(dc, x, y) == Noir) xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
  // Text running upwards is taller than it is wide, here by more than a factor of two.
  EXPECT_GT(ymax - ymin, 2 * (xmax - xmin));
  EXPECT_LE(xmax, 50);  // glyphs stand left of the baseline when rotated upwards
  EXPECT_LE(ymax, 90);
}

TEST(DC, DrawTextCentreEtCalcul) {
  QImage im = Surface(120, 40);
  plateforme::DCSurface dc(&im);
  CRect calcul(0, 0, 0, 0);
  // DT_CALCRECT only measures and returns the height; the ampersand is a prefix marker and is not
  // measured, so the width equals that of "Fichier".
  int h = dc.DrawText("&Fichier", -1, &calcul, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(h, calcul.Height());
  EXPECT_EQ(calcul.Width(), dc.GetTextExtent("Fichier", 7).cx);
  CRect r(0, 0, 120, 40);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText("Fichier", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  int xmin = 999, xmax = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x)
      if (Px(dc, x, y) == Noir) xmin = std::min(xmin, x), xmax = std::max(xmax, x);
  // The glyphs' horizontal middle must lie within 4 pixels of the rectangle's centre.
  EXPECT_NEAR((xmin + xmax) / 2.0, 60, 4);
}

// ------------------------------------------------------------- window surfaces

TEST(DC, ContexteClientDessineSurLaSurfaceDeLaFenetre) {
  QImage surface = Surface(50, 30);
  // An arbitrary non-null pointer that serves only as the key under which the surface is
  // registered.
  auto* fenetre = reinterpret_cast<CWnd*>(0x1234);
  std::vector<plateforme::RectangleModifie> avis;
  // The callback receives each changed rectangle, collected in avis.
  plateforme::EnregistrerSurface(fenetre, &surface, [&](const plateforme::RectangleModifie& r) { avis.push_back(r); });
  {
    CClientDC dc(fenetre);
    dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(5, 5);
    dc.LineTo(20, 5);
  }
  // Black NOT-XOR white gives black on the 15 pixels from x 5 to 19.
  EXPECT_EQ(Compter(surface, Noir), 15);
  // After the block there is exactly one notification: right 20 and bottom 6 lie one past the
  // painted pixels.
  ASSERT_EQ(avis.size(), 1u);
  EXPECT_EQ(avis[0].gauche, 5);
  EXPECT_EQ(avis[0].droite, 20);
  EXPECT_EQ(avis[0].haut, 5);
  EXPECT_EQ(avis[0].bas, 6);
  {
    CPaintDC dc(fenetre);
    // The paint rectangle covers the whole 50-pixel-wide surface.
    EXPECT_EQ(dc.m_ps.rcPaint.right, 50);
    dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(5, 5);
    dc.LineTo(20, 5);
  }
  // Redrawing the same line under NOT-XOR turns it back to white.
  EXPECT_EQ(Compter(surface, Noir), 0);
  plateforme::EnregistrerSurface(fenetre, nullptr, nullptr);
  CClientDC sansSurface(fenetre);  // a window without a surface draws nowhere
  // Drawing on it still reports success.
  EXPECT_TRUE(sansSurface.LineTo(10, 10));
}

TEST(DC, AttacheSurLeMemeContexte) {
  QImage im = Surface(10, 4);
  plateforme::DCSurface dc(&im);
  // For a known handle, FromHandle returns the existing object rather than a new wrapper.
  CDC* meme = CDC::FromHandle(dc.GetSafeHdc());
  EXPECT_EQ(meme, &dc);
  CDC attache;
  ASSERT_TRUE(attache.Attach(dc.GetSafeHdc()));
  attache.SetROP2(R2_NOTXORPEN);
  EXPECT_EQ(dc.GetROP2(), R2_NOTXORPEN);  // one state for both
  attache.MoveTo(0, 1);
  attache.LineTo(5, 1);
  EXPECT_EQ(Compter(im, Noir), 5);
  // Detach hands back the handle and empties attache, while dc keeps the state set through it.
  EXPECT_EQ(attache.Detach(), dc.GetSafeHdc());
  EXPECT_EQ(attache.GetSafeHdc(), nullptr);
  EXPECT_EQ(dc.GetROP2(), R2_NOTXORPEN);
}

TEST(DC, RemplissageAlterneOuEnroule) {
  // A five-pointed star drawn in one stroke: its centre is crossed twice.
  POINT etoile[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
  for (int mode : {ALTERNATE, WINDING}) {
    QImage im = Surface(40, 40);
    plateforme::DCSurface dc(&im);
    CBrush rouge(Rouge);
    dc.SelectObject(&rouge);
    dc.SelectStockObject(NULL_PEN);
    dc.SetPolyFillMode(mode);
    dc.Polygon(etoile, 5);
    // The central pentagon is enclosed twice: ALTERNATE leaves it empty, WINDING fills it.
    EXPECT_EQ(Px(dc, 20, 20), mode == WINDING ? Rouge : Blanc);
    EXPECT_EQ(Px(dc, 20, 6), Rouge);  // a point of the star
  }
}

TEST(DC, PolygoneEnXorChangeChaquePixelUneFois) {
  POINT p[] = {{3, 3}, {30, 8}, {12, 28}};
  QImage copie = Surface(34, 34), xorImage = Surface(34, 34);
  plateforme::DCSurface dcCopie(&copie), dcXor(&xorImage);
  CPen pen(PS_SOLID, 1, Noir);
  CBrush brosse(Noir);
  for (CDC* dc : {static_cast<CDC*>(&dcCopie), static_cast<CDC*>(&dcXor)}) {
    dc->SelectObject(&pen);
    dc->SelectObject(&brosse);
  }
  dcCopie.Polygon(p, 3);
  dcXor.SetROP2(R2_NOTXORPEN);  // black NOT-XOR white gives black once, white twice
  dcXor.Polygon(p, 3);
  // No differences means the XOR polygon touched each outline and interior pixel exactly once,
  // like the plain copy.
  EXPECT_EQ(Differences(copie, xorImage), std::vector<std::string>{});
}

// ------------------------------------------------------------- solid fills

// Fills that set whole rows give, under a clip region, exactly the pixels of
// the per-pixel rule: the colour (or its mix with the pixel underneath)
// inside both the block and the region, the background untouched elsewhere.
TEST(DC, RemplissagesUnisSousUneRegion) {
  const QImage fond = SurfaceBruitee(40, 30);
  const std::uint32_t rouge = 0xFFFF0000u;
  // Each case pairs a drawing with the block it should cover; the FillRect case spills past all
  // four edges, so its block is the whole 40 × 30 surface.
  struct {
    const char* nom;
    std::function<void(CDC&)> dessiner;
    CRect bloc;
    std::function<std::uint32_t(std::uint32_t)> attendu;  // from the pixel underneath
  } cas[] = {
      {"FillSolidRect", [](CDC& dc) { dc.FillSolidRect(3, 4, 30, 20, Rouge); }, CRect(3, 4, 33, 24),
       [&](std::uint32_t) { return rouge; }},
      {"FillRect", [](CDC& dc) { CBrush b(Rouge); CRect r(-5, -5, 50, 50); dc.FillRect(&r, &b); }, CRect(0, 0, 40, 30),
       [&](std::uint32_t) { return rouge; }},
      {"PatBlt PATCOPY",
       [](CDC& dc) {
         CBrush b(Rouge);
         dc.SelectObject(&b);
         dc.PatBlt(2, 1, 35, 27, PATCOPY);
         dc.SelectStockObject(WHITE_BRUSH);
       },
       CRect(2, 1, 37, 28), [&](std::uint32_t) { return rouge; }},
      {"PatBlt WHITENESS", [](CDC& dc) { dc.PatBlt(0, 0, 40, 30, WHITENESS); }, CRect(0, 0, 40, 30),
       [](std::uint32_t) { return 0xFFFFFFFFu; }},
      {"PatBlt PATINVERT",
       [](CDC& dc) {
         CBrush b(Rouge);
         dc.SelectObject(&b);
         // PATINVERT XORs the brush colour into each pixel; the expected value forces alpha back
         // to opaque.
         dc.PatBlt(0, 0, 40, 30, PATINVERT);
         dc.SelectStockObject(WHITE_BRUSH);
       },
       CRect(0, 0, 40, 30), [&](std::uint32_t d) { return (d ^ rouge) | 0xFF000000u; }},
      {"Rectangle without pen",
       [](CDC& dc) {
         CBrush b(Rouge);
         dc.SelectObject(&b);
         dc.SelectStockObject(NULL_PEN);
         // Without a pen, Rectangle(4, 4, 31, 21) fills x 4 to 29 and y 4 to 19, hence the block
         // 4, 4, 30, 20.
         dc.Rectangle(4, 4, 31, 21);
         dc.SelectStockObject(WHITE_BRUSH);
         dc.SelectStockObject(BLACK_PEN);
       },
       CRect(4, 4, 30, 20), [&](std::uint32_t) { return rouge; }},
      {"Rectangle in XOR",
       [](CDC& dc) {
         CBrush b(Rouge);
         dc.SelectObject(&b);
         dc.SelectStockObject(NULL_PEN);
         // With no pen and XOR, each interior pixel is mixed with red exactly once, over the same
         // block as the pen-less rectangle.
         dc.SetROP2(R2_XORPEN);
         dc.Rectangle(4, 4, 31, 21);
         dc.SetROP2(R2_COPYPEN);
         dc.SelectStockObject(WHITE_BRUSH);
         dc.SelectStockObject(BLACK_PEN);
       },
       CRect(4, 4, 30, 20), [&](std::uint32_t d) { return (d ^ rouge) | 0xFF000000u; }},
  };
  CRgn region;
  POINT p[] = {{0, 0}, {40, 5}, {10, 30}};
  // The same triangle clips every case; a pixel counts as touched only inside both the block and
  // the region.
  region.CreatePolygonRgn(p, 3, ALTERNATE);
  for (const auto& c : cas) {
    for (bool decoupe : {false, true}) {
      QImage im = fond.copy();
      plateforme::DCSurface dc(&im);
      if (decoupe) dc.SelectClipRgn(&region);
      c.dessiner(dc);
      int faux = 0;
      for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
          const std::uint32_t dessous = fond.pixel(x, y);
          const bool touche = c.bloc.PtInRect(CPoint(x, y)) && (!decoupe || region.PtInRegion(x, y));
          // The exact comparison includes alpha, so fills must leave every pixel opaque.
          if (im.pixel(x, y) != (touche ? c.attendu(dessous) : dessous)) ++faux;
        }
      EXPECT_EQ(faux, 0) << c.nom << (decoupe ? " clipped" : "");
    }
  }
}

// A plain block copy (SRCCOPY, same size) copies whole rows: the visible
// part of the source lands where the clip region allows, nothing else moves.
TEST(DC, CopieDeBlocSousUneRegion) {
  const QImage fond = SurfaceBruitee(40, 30);
  QImage source = SurfaceBruitee(25, 20);
  // Both noise images come from the same seed, so inverting the source keeps its pixels from
  // matching the background at the same spot.
  source.invertPixels();
  plateforme::DCSurface dcSource(&source);
  CRgn region;
  POINT p[] = {{0, 0}, {40, 5}, {10, 30}};
  region.CreatePolygonRgn(p, 3, ALTERNATE);
  // Destination origin and source origin (the source partly outside).
  const struct {
    int dx, dy, sx, sy;
  } cas[] = {{5, 4, 0, 0}, {20, 15, -5, -3}, {0, 0, 10, 8}};
  // The second case starts the source at (-5, -3), so only its overlap with the source image is
  // copied; the third reads from (10, 8) and runs past its right and bottom edges.
  for (const auto& c : cas) {
    for (bool decoupe : {false, true}) {
      QImage im = fond.copy();
      plateforme::DCSurface dc(&im);
      if (decoupe) dc.SelectClipRgn(&region);
      dc.BitBlt(c.dx, c.dy, 25, 20, &dcSource, c.sx, c.sy, SRCCOPY);
      int faux = 0;
      for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
          const int sx = x - c.dx + c.sx, sy = y - c.dy + c.sy;
          // A pixel changes only inside the destination block, where its source position lies
          // inside the 25 × 20 source and, when clipped, where the region holds it.
          const bool touche = x >= c.dx && x < c.dx + 25 && y >= c.dy && y < c.dy + 20 && sx >= 0 && sx < 25 &&
                              sy >= 0 && sy < 20 && (!decoupe || region.PtInRegion(x, y));
          if (im.pixel(x, y) != (touche ? source.pixel(sx, sy) : fond.pixel(x, y))) ++faux;
        }
      EXPECT_EQ(faux, 0) << c.dx << "," << c.dy << " from " << c.sx << "," << c.sy << (decoupe ? " clipped" : "");
    }
  }
}
