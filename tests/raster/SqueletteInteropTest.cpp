// The skeletonisation against OpenCV's Zhang-Suen thinning. The mask's two
// sub-iterations are the published ones in the other order, which is the
// published algorithm applied to the picture turned half a turn: the
// skeleton must equal OpenCV's result on the turned picture, turned back.
#include "raster/ImageVectorisation.h"
#include "tests/common/Test.h"
#include "tests/raster/MasqueEssai.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Python() { return test::OutilPresent("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

bool OpenCvPresent() {
  int code = 1;
  test::Executer(Python() + " -c 'import cv2; cv2.ximgproc.thinning' 2>/dev/null", &code);
  return code == 0;
}

// The mask as a PGM picture, top row first (N is up in both).
std::string Pgm(const CImageVectorisation& image) {
  std::string s = "P5\n" + std::to_string(image.Largeur) + " " + std::to_string(image.Hauteur) + "\n255\n";
  for (int y = image.Hauteur - 1; y >= 0; --y)
    for (int x = 0; x < image.Largeur; ++x) s += image.Masque[y * image.Largeur + x] ? '\xff' : '\0';
  return s;
}

// Thins every picture named in the list with OpenCV, turned half a turn
// and back, writing <name>.out.pgm beside it.
void AmincirAvecOpenCv(const std::vector<std::string>& fichiers) {
  std::string liste;
  for (const std::string& f : fichiers) liste += " '" + f + "'";
  const std::string script =
      "import cv2, sys\n"
      "for f in sys.argv[1:]:\n"
      "    m = cv2.imread(f, cv2.IMREAD_GRAYSCALE)\n"
      "    t = cv2.ximgproc.thinning(cv2.rotate(m, cv2.ROTATE_180), thinningType=cv2.ximgproc.THINNING_ZHANGSUEN)\n"
      "    cv2.imwrite(f + '.out.pgm', cv2.rotate(t, cv2.ROTATE_180))\n";
  const std::string chemin = fichiers[0] + ".py";
  test::EcrireOctets(chemin, script);
  int code = 1;
  test::Executer(Python() + " '" + chemin + "'" + liste + " 2>&1", &code);
  ASSERT_EQ(code, 0);
}

// The PGM written by OpenCV as a mask picture.
essai::Dessin LirePgm(const std::string& chemin, int largeur, int hauteur) {
  const std::string s = test::LireOctets(chemin);
  essai::Dessin d;
  if (s.size() < static_cast<std::size_t>(largeur) * hauteur) return d;
  const std::size_t debut = s.size() - static_cast<std::size_t>(largeur) * hauteur;
  for (int r = 0; r < hauteur; ++r) {
    std::string ligne;
    for (int x = 0; x < largeur; ++x) ligne += s[debut + static_cast<std::size_t>(r) * largeur + x] ? '#' : '.';
    d.push_back(ligne);
  }
  return d;
}

// Random unions of discs and bars, kept 3 pixels from the edges.
void Tache(CImageVectorisation& image, std::mt19937& alea, int largeur, int hauteur) {
  essai::PreparerMasque(image, essai::Dessin(hauteur, std::string(largeur, '.')));
  const int formes = 1 + static_cast<int>(alea() % 5);
  for (int k = 0; k < formes; ++k) {
    const int cx = 3 + static_cast<int>(alea() % (largeur - 6)), cy = 3 + static_cast<int>(alea() % (hauteur - 6));
    const int r = 2 + static_cast<int>(alea() % 9), l = 1 + static_cast<int>(alea() % 14);
    const bool disque = alea() % 2;
    for (int y = 3; y < hauteur - 3; ++y)
      for (int x = 3; x < largeur - 3; ++x) {
        const bool dedans = disque ? (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r
                                   : std::abs(x - cx) <= l && std::abs(y - cy) <= r / 2 + 1;
        if (dedans) image.Masque[y * largeur + x] = 1;
      }
  }
}

// Components of set pixels, 8-connected.
int Composantes(const CImageVectorisation& image) {
  std::vector<int> vu(static_cast<std::size_t>(image.Largeur) * image.Hauteur, 0);
  int n = 0;
  std::vector<int> pile;
  for (int i = 0; i < image.Largeur * image.Hauteur; ++i) {
    if (!image.Masque[i] || vu[i]) continue;
    ++n;
    pile.assign(1, i);
    vu[i] = 1;
    while (!pile.empty()) {
      const int p = pile.back();
      pile.pop_back();
      const int x = p % image.Largeur, y = p / image.Largeur;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= image.Largeur || v >= image.Hauteur) continue;
          const int q = v * image.Largeur + u;
          if (image.Masque[q] && !vu[q]) vu[q] = 1, pile.push_back(q);
        }
    }
  }
  return n;
}

}  // namespace

TEST(Squelette, InteropTachesAleatoiresCommeOpenCv) {
  if (!OpenCvPresent()) GTEST_SKIP() << "python3-opencv missing";
  const unsigned graine = std::getenv("VANTREL_GRAINE") ? std::atoi(std::getenv("VANTREL_GRAINE")) : 2026;
  std::mt19937 alea(graine);
  const std::string d = test::Temporaire();
  const int n = 100, w = 60, h = 44;
  std::vector<std::string> fichiers;
  std::vector<CImageVectorisation> images(n);
  for (int k = 0; k < n; ++k) {
    Tache(images[k], alea, w, h);
    fichiers.push_back(d + "/tache" + std::to_string(k) + ".pgm");
    test::EcrireOctets(fichiers.back(), Pgm(images[k]));
  }
  AmincirAvecOpenCv(fichiers);
  for (int k = 0; k < n; ++k) {
    CImageVectorisation& image = images[k];
    const int avant = Composantes(image);
    ASSERT_EQ(image.Squelettiser(0, 0, w, h), 1);
    const essai::Dessin squelette = essai::LireMasque(image);
    ASSERT_EQ(squelette, LirePgm(fichiers[k] + ".out.pgm", w, h))
        << "seed " << graine << ", blob " << k << essai::Afficher(squelette);
    // Stable under a second run; no component is split (a small one may
    // vanish whole when it thins down to a 2 x 2 block).
    image.Squelettiser(0, 0, w, h);
    EXPECT_EQ(essai::LireMasque(image), squelette) << k;
    EXPECT_LE(Composantes(image), avant) << k;
  }
}

TEST(Squelette, InteropFrontieresEpaissesCommeOpenCv) {
  if (!OpenCvPresent() || !test::OutilPresent("gdal_rasterize")) GTEST_SKIP() << "python3-opencv or GDAL missing";
  // The world's borders (Natural Earth, 1:110m) drawn 2 pixels thick.
  const std::string d = test::Temporaire();
  const int w = 360, h = 180;
  int code = 1;
  test::Executer("gdal_rasterize -q -burn 255 -ot Byte -of GTiff -ts " + std::to_string(w - 8) + " " +
                     std::to_string(h - 8) + " -te -180 -90 180 90 '" + test::Source("tests/data/pays/countries-110m.shp") +
                     "' '" + d + "/pays.tif' 2>&1",
                 &code);
  ASSERT_EQ(code, 0);
  CImageVectorisation lu;
  ASSERT_EQ(lu.ChargerTiff((d + "/pays").c_str()), 1);
  CImageVectorisation image;
  essai::PreparerMasque(image, essai::Dessin(h, std::string(w, '.')));
  // Polygon fills to their outlines, then each outline pixel widened by one:
  // strokes of 3 pixels, 4 pixels from the edges.
  auto plein = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < lu.Largeur && y < lu.Hauteur && (lu.LireCouleurPixel(x, y) & 255) != 0;
  };
  for (int y = 0; y < lu.Hauteur; ++y)
    for (int x = 0; x < lu.Largeur; ++x) {
      if (!plein(x, y) || (plein(x - 1, y) && plein(x + 1, y) && plein(x, y - 1) && plein(x, y + 1))) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) image.Masque[(y + 4 + dy) * w + x + 4 + dx] = 1;
    }
  test::EcrireOctets(d + "/frontieres.pgm", Pgm(image));
  AmincirAvecOpenCv({d + "/frontieres.pgm"});
  ASSERT_EQ(image.Squelettiser(0, 0, w, h), 1);
  EXPECT_EQ(essai::LireMasque(image), LirePgm(d + "/frontieres.pgm.out.pgm", w, h));
}
