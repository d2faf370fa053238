// The selection mask: the digital line, the rectangle clearing, the colour
// selections and the template cleaning, on masks drawn as pictures (top row
// first; row 0 of the mask is the bottom line of a picture).
#include "commun/CouleursTsl.h"
#include "raster/ImageVectorisation.h"
#include "tests/common/Test.h"
#include "tests/raster/MasqueEssai.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>

using essai::Afficher;
using essai::Dessin;
using essai::LireMasque;
using essai::Normaliser;
using essai::PreparerMasque;

namespace {

Dessin Vide(int w, int h) { return Dessin(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.')); }

// The line as written out step by step from the start, every step tried.
Dessin LigneReference(int w, int h, int x, int y, int dx, int dy) {
  Dessin d = Vide(w, h);
  auto poser = [&](long long px, long long py) {
    if (px >= 0 && py >= 0 && px < w && py < h) d[h - 1 - py][px] = '#';
  };
  poser(x, y);
  const long long n = std::max(std::llabs(dx), std::llabs(dy));
  double u = x, v = y;
  for (long long i = 0; i < n; ++i, u += static_cast<double>(dx) / n, v += static_cast<double>(dy) / n)
    poser(static_cast<long long>(u + 0.2), static_cast<long long>(v + 0.2));
  poser(static_cast<long long>(x) + dx, static_cast<long long>(y) + dy);
  return d;
}

}  // namespace

TEST(Masque, Lignes) {
  struct Cas {
    int x, y, dx, dy;
    Dessin attendu;
  } cas[] = {
      // dx = dy = 0: the one pixel.
      {2, 1, 0, 0, {"......", "..#...", "......"}},
      // Points rounded by 0.2 then truncated.
      {0, 0, 4, 2, {"....#.", "..##..", "##...."}},
      {4, 2, -4, -2, {"....#.", "..##..", "##...."}},
      // A start at -1 lands its first step (-0.8) on column 0.
      {-1, 1, 2, 0, {"......", "##....", "......"}},
      // Vertical, ends outside the image on both sides.
      {3, -5, 0, 20, {"...#..", "...#..", "...#.."}},
  };
  for (const Cas& c : cas) {
    CImageVectorisation image;
    PreparerMasque(image, Vide(6, 3));
    image.TracerLigneMasque(c.x, c.y, c.dx, c.dy, 1);
    EXPECT_EQ(LireMasque(image), c.attendu) << c.x << " " << c.y << " " << c.dx << " " << c.dy
                                            << Afficher(LireMasque(image));
  }
}

TEST(Masque, LignesCommeLeTraceCompletPasAPas) {
  // Only the steps that can meet the image are walked. A line starting in
  // the image sets exactly the pixels that trying every step sets; one
  // starting outside jumps to where it enters, and may differ from the
  // step-by-step sums only by their rounding: a pixel next to one of them.
  const unsigned graine = std::getenv("VANTREL_GRAINE") ? std::atoi(std::getenv("VANTREL_GRAINE")) : 39;
  std::mt19937 alea(graine);
  std::uniform_int_distribution<int> position(-30, 40), ecart(-70, 70);
  CImageVectorisation image;
  const int w = 11, h = 9;
  for (int essai = 0; essai < 4000; ++essai) {
    const int x = position(alea), y = position(alea), dx = ecart(alea), dy = ecart(alea);
    PreparerMasque(image, Vide(w, h));
    image.TracerLigneMasque(x, y, dx, dy, 1);
    const Dessin obtenu = LireMasque(image), reference = LigneReference(w, h, x, y, dx, dy);
    const std::string cas = "seed " + std::to_string(graine) + ": " + std::to_string(x) + " " + std::to_string(y) +
                            " " + std::to_string(dx) + " " + std::to_string(dy);
    if (x >= 0 && y >= 0 && x < w && y < h) {
      ASSERT_EQ(obtenu, reference) << cas;
      continue;
    }
    auto voisin = [&](const Dessin& d, int r, int c) {
      for (int i = std::max(0, r - 1); i <= std::min(h - 1, r + 1); ++i)
        for (int j = std::max(0, c - 1); j <= std::min(w - 1, c + 1); ++j)
          if (d[i][j] != '.') return true;
      return false;
    };
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        if (obtenu[r][c] != '.') {
          ASSERT_TRUE(voisin(reference, r, c)) << cas;
        }
        if (reference[r][c] != '.') {
          ASSERT_TRUE(voisin(obtenu, r, c)) << cas;
        }
      }
  }
}

TEST(Masque, LignesHostilesFinissentAussitot) {
  CImageVectorisation image;
  PreparerMasque(image, Vide(40, 30));
  const auto debut = std::chrono::steady_clock::now();
  image.TracerLigneMasque(0, 1, INT_MAX, 0, 1);
  image.TracerLigneMasque(-2000000000, 5, 2100000000, 0, 1);
  image.TracerLigneMasque(INT_MAX, INT_MAX, INT_MIN, INT_MIN, 1);
  image.TracerLigneMasque(-2000000000, -2000000000, 2000000000, 2000000000, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
  const Dessin m = LireMasque(image);
  EXPECT_EQ(m[29 - 1], std::string(40, '#'));  // row 1 across the image
  EXPECT_EQ(m[29 - 5], std::string(40, '#'));  // row 5 from far left
  EXPECT_EQ(m[29][0], '#');                    // the diagonal reaches (0, 0)
}

TEST(Masque, EffacerRectangleBorne) {
  struct Cas {
    int x0, y0, w, h;
    Dessin attendu;
  } cas[] = {
      {1, 1, 2, 1, {"######", "######", "#..###", "######"}},
      // The start is brought into the image, the extent is kept from there.
      {-2, -2, 3, 2, {"######", "######", "...###", "...###"}},
      // A start beyond the image comes back to its last column.
      {10, 3, 5, 1, {"#####.", "######", "######", "######"}},
      {0, 0, 6, 0, {"######", "######", "######", "######"}},
      {2, 2, -3, 5, {"######", "######", "######", "######"}},
  };
  for (const Cas& c : cas) {
    CImageVectorisation image;
    PreparerMasque(image, Dessin(4, "######"));
    image.EffacerRectangle(c.x0, c.y0, c.w, c.h);
    EXPECT_EQ(LireMasque(image), c.attendu) << c.x0 << " " << c.y0 << Afficher(LireMasque(image));
  }
}

TEST(Masque, SelectionsParCouleur) {
  // Random colours; each selection agrees with the levels and with the
  // hue-saturation conversion, counts what it changed and leaves the rest.
  std::mt19937 alea(7);
  CImageVectorisation image;
  const int w = 23, h = 17;
  PreparerMasque(image, Vide(w, h));
  for (int i = 0; i < w * h * 3; ++i) image.Pixels[i] = static_cast<BYTE>(alea());
  auto niveaux = [&](int i, bool tsl, BYTE n[3]) {
    const BYTE* p = &image.Pixels[i * 3];
    n[0] = p[2], n[1] = p[1], n[2] = p[0];
    if (tsl) ConvertirRvbVersTsl(n[0], n[1], n[2], n[0], n[1], n[2]);
  };
  const BYTE b[6] = {40, 200, 10, 180, 60, 250};
  auto dans = [&](const BYTE n[3]) {
    return n[0] >= b[0] && n[0] <= b[1] && n[1] >= b[2] && n[1] <= b[3] && n[2] >= b[4] && n[2] <= b[5];
  };
  for (bool tsl : {false, true}) {
    image.EffacerMasque();
    // A rectangle inside the image: nothing outside it is touched.
    const int n = tsl ? image.SelectionnerTsl(3, 2, 15, 11, b[0], b[1], b[2], b[3], b[4], b[5])
                      : image.SelectionnerRvb(3, 2, 15, 11, b[0], b[1], b[2], b[3], b[4], b[5]);
    int attendus = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        BYTE lv[3];
        niveaux(y * w + x, tsl, lv);
        const bool choisi = x >= 3 && x < 18 && y >= 2 && y < 13 && dans(lv);
        attendus += choisi;
        ASSERT_EQ(image.Masque[y * w + x], choisi ? 1 : 0) << x << "," << y << " tsl " << tsl;
      }
    EXPECT_EQ(n, attendus);
    EXPECT_GT(n, 0);
    // Rejecting a range touches selected pixels only and counts what it cleared.
    image.Masque[0] = 1;  // selected, outside the range or not: counted only when cleared
    const BYTE r[6] = {0, 255, 0, 128, 0, 255};
    const int avant = [&] {
      int c = 0;
      for (int i = 0; i < w * h; ++i) {
        BYTE lv[3];
        niveaux(i, tsl, lv);
        c += image.Masque[i] && lv[1] <= 128;
      }
      return c;
    }();
    const int rejetes = tsl ? image.RejeterTsl(0, 0, w, h, r[0], r[1], r[2], r[3], r[4], r[5])
                            : image.RejeterRvb(0, 0, w, h, r[0], r[1], r[2], r[3], r[4], r[5]);
    EXPECT_EQ(rejetes, avant);
    for (int i = 0; i < w * h; ++i) {
      BYTE lv[3];
      niveaux(i, tsl, lv);
      if (lv[1] <= 128) {
        ASSERT_EQ(image.Masque[i], 0);
      }
    }
  }
  // The full range selects every pixel, those already selected included;
  // a minimum above its maximum selects nothing.
  EXPECT_EQ(image.SelectionnerRvb(0, 0, w, h, 0, 255, 0, 255, 0, 255), w * h);
  image.EffacerMasque();
  EXPECT_EQ(image.SelectionnerRvb(-5, -5, 1000, 1000, 200, 100, 0, 255, 0, 255), 0);
}

TEST(Masque, CouleurDUnPixelSelonLeMode) {
  CImageVectorisation image;
  PreparerMasque(image, Vide(2, 1));
  image.Pixels[0] = 10, image.Pixels[1] = 20, image.Pixels[2] = 30;
  EXPECT_EQ(image.LireCouleurPixel(0, 0), PALETTERGB(30, 20, 10));
  image.ModeCouleur = CImageVectorisation::kModePalette;
  image.Pixels[1] = 77;
  image.TaillePalette = 256;
  image.Rouge[77] = 1, image.Vert[77] = 2, image.Bleu[77] = 3;
  EXPECT_EQ(image.LireCouleurPixel(1, 0), PALETTERGB(1, 2, 3));
  // Without a palette of its own, the display palette's imagery range.
  image.TaillePalette = 0;
  EXPECT_EQ(image.LireCouleurPixel(1, 0), PALETTEINDEX(102 + 77 / 2));
}

TEST(Masque, PixelsIsoles3x3) {
  struct Cas {
    Dessin avant, apres;
    int compte;
  } cas[] = {
      // A lone pixel goes; one on column 0 or in the two top rows stays.
      {{"......", "#.....", "......", "..#...", "......", "......"},
       {"......", "#.....", "......", "......", "......", "......"},
       1},
      // A hole whose four edge neighbours are set is filled, corners or not.
      {{"......", ".###..", ".#.#..", "..#...", "......", "......"},
       {"......", ".###..", ".###..", "..#...", "......", "......"},
       1},
  };
  for (const Cas& c : cas) {
    CImageVectorisation image;
    PreparerMasque(image, c.avant);
    EXPECT_EQ(image.NettoyerPixelsIsoles3(0, 0, 6, 6), c.compte);
    EXPECT_EQ(LireMasque(image), Normaliser(c.apres)) << Afficher(LireMasque(image));
  }
  // Smaller than a window: unchanged.
  CImageVectorisation petite;
  PreparerMasque(petite, {"...", ".#.", "..."});
  EXPECT_EQ(petite.NettoyerPixelsIsoles3(0, 0, 3, 3), 0);
  EXPECT_EQ(LireMasque(petite), Normaliser({"...", ".#.", "..."}));
}

TEST(Masque, PairesEtTrous4x4) {
  struct Cas {
    const char* nom;
    Dessin avant, apres;
  } cas[] = {
      {"vertical pair, then the scan resumes 4 windows on: the second pair stays",
       {"..........", "..........", "..#.#.....", "..#.#.....", "..........", ".........."},
       {"..........", "..........", "....#.....", "....#.....", "..........", ".........."}},
      {"horizontal pair",
       {"........", "........", "...##...", "........", "........", "........"},
       {"........", "........", "........", "........", "........", "........"}},
      {"a pair touching something stays",
       {"........", "........", "...##...", ".....#..", "........", "........"},
       {"........", "........", "...##...", ".....#..", "........", "........"}},
      // A horizontal hole in row H - 3 is seen by template D only, which
      // wants its four corners unset.
      {"hole in row H-3, corners unset",
       {"........", "...##...", "..#..#..", "...##...", "........", "........"},
       {"........", "...##...", "..####..", "...##...", "........", "........"}},
      {"hole in row H-3, a corner set",
       {"........", "..###...", "..#..#..", "...##...", "........", "........"},
       {"........", "..###...", "..#..#..", "...##...", "........", "........"}},
      // Lower, template C fills it whatever its corners.
      {"hole in row 2, a corner set",
       {"........", "........", "..###...", "..#..#..", "...##...", "........"},
       {"........", "........", "..###...", "..####..", "...##...", "........"}},
  };
  for (const Cas& c : cas) {
    CImageVectorisation image;
    PreparerMasque(image, c.avant);
    image.NettoyerPixelsIsoles4(0, 0, image.Largeur, image.Hauteur);
    EXPECT_EQ(LireMasque(image), Normaliser(c.apres)) << c.nom << Afficher(LireMasque(image));
  }
}

TEST(Masque, Lissage) {
  struct Cas {
    const char* nom;
    Dessin avant, apres;
  } cas[] = {
      {"a lone pixel and a line's ends",
       {"........", "........", "..#.....", "........", "........", ".####...", "........"},
       {"........", "........", "........", "........", "........", "..##....", "........"}},
      {"a one-pixel bump on a straight edge",
       {"........", "........", "...#....", "..####..", "..####..", "........"},
       {"........", "........", "........", "..####..", "..####..", "........"}},
  };
  for (const Cas& c : cas) {
    CImageVectorisation image;
    PreparerMasque(image, c.avant);
    EXPECT_EQ(image.Lisser(0, 0, image.Largeur, image.Hauteur), 1);
    EXPECT_EQ(LireMasque(image), Normaliser(c.apres)) << c.nom << Afficher(LireMasque(image));
  }
}

TEST(Masque, LesBordsRestentIntacts) {
  // On the whole image the template operations never change column 0, row
  // 0, the two rightmost columns and the two top rows.
  std::mt19937 alea(3);
  for (int essai = 0; essai < 20; ++essai) {
    CImageVectorisation image;
    Dessin d = Vide(12, 10);
    for (auto& l : d)
      for (char& c : l) c = alea() % 3 ? '.' : '#';
    PreparerMasque(image, d);
    image.NettoyerPixelsIsoles3(0, 0, 12, 10);
    image.NettoyerPixelsIsoles4(0, 0, 12, 10);
    image.Lisser(0, 0, 12, 10);
    const Dessin m = LireMasque(image);
    for (int r = 0; r < 10; ++r)
      for (int x = 0; x < 12; ++x)
        if (x == 0 || x >= 10 || r <= 1 || r == 9) {
          ASSERT_EQ(m[r][x], d[r][x]) << x << "," << 9 - r;
        }
  }
}
