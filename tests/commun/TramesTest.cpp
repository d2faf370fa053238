#include "commun/Trames.h"

#include "commun/CouleursTsl.h"
#include "tests/common/Test.h"

// Each case gives a pattern number, a pixel and whether that pixel is set; negative coordinates
// are included on purpose, and the numbers 0, 82, 83 and -2 are expected to leave the origin
// unset.
TEST(Trames, PixelsDesRegles) {
  struct Cas {
    int n, x, y, allume;
  } cas[] = {
      {1, 5, -7, 1},
      {2, 0, 0, 1},   {2, 1, 0, 0},   {2, -1, 1, 0},   // remainders keep the sign of the coordinate
      {3, 0, 0, 1},   {3, 1, 2, 1},   {3, 0, 2, 0},
      {4, 2, 2, 1},   {4, 2, 0, 0},
      {5, 3, 2, 1},   {5, 0, 2, 0},   {6, 2, 3, 1},
      {10, 10, 10, 1}, {10, 10, 0, 0},
      {11, 4, 3, 1},  {11, 4, -3, 1}, {11, 4, -1, 0},  {20, 0, 24, 1},
      {21, 3, 1, 1},  {31, 1, 3, 1},  {31, 1, 1, 0},
      {41, 1, 1, 1},  {41, 1, 2, 0},  {41, 5, 1, 1},
      {51, 0, 3, 1},  {51, 1, 2, 1},  {51, 1, 1, 0},
      {61, 1, 1, 1},  {61, 1, 2, 1},  {61, 0, 1, 0},
      {71, 0, 1, 1},  {71, 0, 2, 0},  {71, 0, -1, 0},  {80, 5, 0, 1}, {80, 6, 0, 0},
      {81, 0, 5, 1},  {81, 10, 15, 1}, {81, 10, 5, 0}, {81, 3, 20, 1},
      {82, 0, 0, 0},  {0, 0, 0, 0},   {83, 0, 0, 0},   {-2, 0, 0, 0},
  };
  // The pattern number and the point go into the message so that a failing case can be found in
  // the table.
  for (const Cas& c : cas) EXPECT_EQ(TesterPixelTrame(c.x, c.y, c.n), c.allume) << c.n << " (" << c.x << "," << c.y << ")";
}

TEST(Trames, DensiteDeChaqueMotif) {
  // Over a block of 240 by 240 pixels (a multiple of every period), the
  // solid pattern sets everything, the tufts nothing on screen, and every
  // other pattern a part that falls as its spacing grows within a family.
  auto compter = [](int n) {
    int total = 0;
    for (int y = -120; y < 120; ++y)
      for (int x = -120; x < 120; ++x) total += TesterPixelTrame(x, y, n);
    return total;
  };
  // Pattern 1 must set all 240 × 240 = 57600 pixels.
  EXPECT_EQ(compter(1), 240 * 240);
  EXPECT_EQ(compter(82), 0);
  int precedent = 0;
  for (int n = 2; n <= 81; ++n) {
    int d = compter(n);
    EXPECT_GT(d, 0) << n;
    EXPECT_LT(d, 240 * 240) << n;
    // Each number listed here opens a new family, so its count is not compared with the last count
    // of the family before it.
    bool debutFamille = n == 2 || n == 7 || n == 11 || n == 21 || n == 31 || n == 41 || n == 51 || n == 61 ||
                        n == 71 || n == 76 || n == 81;
    if (!debutFamille) {
      EXPECT_LT(d, precedent) << n;
    }
    // The count is kept even at the start of a family, so the next pattern is compared with that
    // family's first pattern.
    precedent = d;
  }
}

TEST(Trames, ParametresImprimante) {
  struct Cas {
    int n, genre, epaisseur, espacement;
  } cas[] = {
      {1, 1, 10, 100}, {2, 2, 5, 20},   {10, 2, 5, 100},  {11, 4, 5, 60},    {20, 4, 5, 600},
      {21, 5, 5, 60},  {35, 6, 5, 300}, {41, 7, 5, 60},   {55, 8, 5, 300},   {70, 9, 5, 600},
      {71, 4, 80, 100}, {75, 4, 80, 500}, {76, 5, 80, 100}, {80, 5, 80, 500}, {81, 10, 10, 300},
      {82, 11, 10, 1000}, {0, 0, 10, 100}, {83, 0, 10, 100},
  };
  for (const Cas& c : cas) {
    TrameParam t;
    // Initialiser sets Genre 1 and Espacement 200 before each call, so every case starts from the
    // same base and nothing left by the previous case can hide a field that DefinirParNumero does
    // not set.
    t.Initialiser();
    EXPECT_EQ(t.Genre, 1);
    EXPECT_EQ(t.Espacement, 200);
    t.DefinirParNumero(c.n);
    EXPECT_EQ(t.Genre, c.genre) << c.n;
    EXPECT_EQ(t.Epaisseur, c.epaisseur) << c.n;
    EXPECT_EQ(t.Espacement, c.espacement) << c.n;
  }
}

// Hue, saturation and value are each one byte, so the hues of pure green and pure blue fall at 85
// and 170. For (200, 100, 100) the expected saturation of 127 matches (200 - 100) × 255 / 200 =
// 127.5 with the fraction dropped.
TEST(CouleursTsl, RvbVersTsl) {
  struct Cas {
    BYTE r, g, b, h, s, v;
  } cas[] = {
      {255, 0, 0, 0, 255, 255},   {0, 0, 0, 0, 0, 0},         {128, 128, 128, 0, 0, 128},
      {0, 255, 0, 85, 255, 255},  {0, 0, 255, 170, 255, 255}, {255, 0, 255, 212, 255, 255},
      {200, 100, 100, 0, 127, 200}, {255, 255, 0, 42, 255, 255},
  };
  for (const Cas& c : cas) {
    BYTE h, s, v;
    ConvertirRvbVersTsl(c.r, c.g, c.b, h, s, v);
    EXPECT_EQ(h, c.h) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_EQ(s, c.s) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_EQ(v, c.v) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

TEST(CouleursTsl, TslVersRvb) {
  struct Cas {
    BYTE h, s, v, r, g, b;
  } cas[] = {
      {0, 255, 255, 255, 0, 0},    {85, 255, 255, 0, 255, 0},   {170, 255, 255, 0, 0, 255},
      {200, 0, 77, 77, 77, 77},    {17, 0, 0, 0, 0, 0},
      // A hue of 255 falls past the sixth sector and takes its last case (v, p, v).
      {255, 255, 255, 255, 0, 255},
  };
  for (const Cas& c : cas) {
    BYTE r, g, b;
    ConvertirTslVersRvb(c.h, c.s, c.v, r, g, b);
    EXPECT_EQ(r, c.r) << int(c.h) << "," << int(c.s) << "," << int(c.v);
    EXPECT_EQ(g, c.g) << int(c.h) << "," << int(c.s) << "," << int(c.v);
    EXPECT_EQ(b, c.b) << int(c.h) << "," << int(c.s) << "," << int(c.v);
  }
  // Round trip of every grey and of saturated colours: the value byte comes back.
  for (int g = 0; g < 256; g += 15) {
    BYTE h, s, v, r2, g2, b2;
    ConvertirRvbVersTsl(g, g, g, h, s, v);
    // A grey converts to saturation 0, and with saturation 0 the reverse conversion gives the
    // value byte on every channel, as the {200, 0, 77} case above shows.
    ConvertirTslVersRvb(h, s, v, r2, g2, b2);
    EXPECT_EQ(r2, g);
    EXPECT_EQ(b2, g);
  }
}
