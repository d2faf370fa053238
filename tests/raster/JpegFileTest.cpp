/*
 * Checks that JpegFile writes and reads JPEG pictures as packed R G B rows, top row first, in
 * colour and in grey, and that missing, foreign, truncated, damaged or oversized files come back
 * as nullptr with zero sizes and exactly one error box. Boxes are recorded by test::Boites, which
 * is cleared and told to answer IDOK before a read that should fail. Buffers from LireJpeg are
 * malloc-owned and released through Tampon. The interop tests run djpeg and cjpeg when present, to
 * compare against another reader and writer.
 */
#include "raster/JpegFile.h"

#include "platform/MessageBox.h"
#include "tests/common/Test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// LireJpeg hands back memory that is released with std::free, so unique_ptr needs this deleter
// rather than delete.
struct LibererC {
  void operator()(BYTE* p) const { std::free(p); }
};
using Tampon = std::unique_ptr<BYTE, LibererC>;

// A 100 × 100 picture: red top band, green left half below, blue right half.
std::vector<BYTE> Image100() {
  // Packed R G B with no row padding: pixel (x, y) starts at (y * 100 + x) * 3.
  std::vector<BYTE> im(100 * 100 * 3);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      BYTE* p = &im[(y * 100 + x) * 3];
      if (y < 20) p[0] = 230, p[1] = 10, p[2] = 10;
      else if (x < 50) p[0] = 10, p[1] = 220, p[2] = 10;
      else p[0] = 20, p[1] = 20, p[2] = 210;
    }
  return im;
}

int EcartMax(const BYTE* a, const BYTE* b, std::size_t n) {
  int e = 0;
  // The bytes are promoted to int before subtracting, so the result lies in -255..255 and abs
  // gives the true gap.
  for (std::size_t i = 0; i < n; ++i) e = std::max(e, std::abs(a[i] - b[i]));
  return e;
}

}  // namespace

TEST(JpegFile, AllerRetourCouleur) {
  std::string chemin = test::Temporaire() + "/couleur.jpg";
  std::vector<BYTE> source = Image100();
  // true asks for colour output, 95 is the quality.
  ASSERT_TRUE(JpegFile::EcrireJpeg(chemin.c_str(), source.data(), 100, 100, true, 95));
  // Starting from -1 makes the size checks prove that LireJpeg wrote both values.
  int l = -1, h = -1;
  Tampon lu(JpegFile::LireJpeg(chemin.c_str(), &l, &h));
  ASSERT_TRUE(lu);
  EXPECT_EQ(l, 100);
  EXPECT_EQ(h, 100);
  // R, G, B order, top row first (samples away from the colour edges).
  const BYTE* p = lu.get() + (5 * 100 + 5) * 3;
  EXPECT_GT(p[0], 200);
  EXPECT_LT(p[2], 40);
  // Pixel (90, 90) lies in the blue right half, well away from the band and the green-blue edge.
  p = lu.get() + (90 * 100 + 90) * 3;
  EXPECT_GT(p[2], 180);
  EXPECT_LT(p[0], 50);
  // A successful read must not show any box.
  EXPECT_TRUE(test::Boites().Boites().empty());
}

TEST(JpegFile, EcritureEnGris) {
  std::string chemin = test::Temporaire() + "/gris.jpg";
  std::vector<BYTE> source(16 * 8 * 3);
  for (std::size_t i = 0; i < source.size(); i += 3) source[i] = 200, source[i + 1] = 100, source[i + 2] = 50;
  // false writes a single grey channel, which LireJpeg expands back to three equal bytes.
  ASSERT_TRUE(JpegFile::EcrireJpeg(chemin.c_str(), source.data(), 16, 8, false, 100));
  int l = 0, h = 0;
  Tampon lu(JpegFile::LireJpeg(chemin.c_str(), &l, &h));
  ASSERT_TRUE(lu);
  // 16 × 8 = 128 pixels; the product is checked so a swapped width and height still passes.
  ASSERT_EQ(l * h, 128);
  for (int i = 0; i < l * h; ++i) {
    const BYTE* p = lu.get() + i * 3;
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    EXPECT_NEAR(p[0], 124, 1);  // 0.299 × 200 + 0.587 × 100 + 0.114 × 50 = 124.2
  }
}

TEST(JpegFile, FichiersRefuses) {
  std::string dossier = test::Temporaire();
  struct Cas {
    const char* nom;
    std::string contenu;  // empty: no file at all
    const char* titre;
    const char* debutTexte;
  };
  // One valid file is written once; the truncated and corrupted cases are built from its bytes.
  std::string valide;
  {
    std::vector<BYTE> source = Image100();
    std::string chemin = dossier + "/valide.jpg";
    ASSERT_TRUE(JpegFile::EcrireJpeg(chemin.c_str(), source.data(), 100, 100, true, 80));
    valide = test::LireOctets(chemin);
  }
  // Half the bytes keeps the headers but cuts the compressed data short.
  std::string tronque = valide.substr(0, valide.size() / 2);
  std::string corrompu = valide;
  // From offset 700, every third byte becomes 0xFF, leaving the last two bytes as written.
  for (std::size_t i = 700; i < corrompu.size() - 2; i += 3) corrompu[i] = static_cast<char>(0xFF);
  // An empty debutTexte matches any text, so those cases check only the title.
  Cas cas[] = {
      {"absent.jpg", "", "Vantrel", "JPEG :\nCan't open "},
      {"bruit.jpg", std::string("GIF89a garbage, not a JPEG at all........"), "JPEG Fatal Error", "Not a JPEG file"},
      {"tronque.jpg", tronque, "JPEG Fatal Error", "Premature end of JPEG file"},
      {"vide.jpg", std::string("\xFF\xD8", 2), "JPEG Fatal Error", ""},
      {"corrompu.jpg", corrompu, "JPEG Fatal Error", ""},
  };
  for (const Cas& c : cas) {
    std::string chemin = dossier + "/" + c.nom;
    // An empty content writes nothing, so absent.jpg does not exist.
    if (!c.contenu.empty()) test::EcrireOctets(chemin, c.contenu);
    // Clearing and answering before each read lets every case be judged by its own box alone.
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    // The 7s must come back as 0, which shows that failure resets the sizes.
    int l = 7, h = 7;
    BYTE* lu = JpegFile::LireJpeg(chemin.c_str(), &l, &h);
    EXPECT_EQ(lu, nullptr) << c.nom;
    // Freeing nullptr does nothing; this only matters if a case wrongly returns a buffer.
    std::free(lu);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(h, 0);
    ASSERT_EQ(test::Boites().Boites().size(), 1u) << c.nom;
    const plateforme::BoiteMontree& b = test::Boites().Boites()[0];
    EXPECT_EQ(b.titre, c.titre) << c.nom;
    // rfind with position 0 is a starts-with test: it returns 0 only when the text begins with
    // debutTexte.
    EXPECT_EQ(b.texte.rfind(c.debutTexte, 0), 0u) << c.nom << ": " << b.texte;
    if (std::string(c.titre) == "JPEG Fatal Error") {
      // Fatal JPEG errors must carry the stop icon.
      EXPECT_EQ(b.type & MB_ICONMASK, MB_ICONSTOP);
    }
  }
  // After the loop, the only recorded box is the last case's, the corrupted file, and its text
  // must not be empty even though no prefix was required.
  EXPECT_EQ(test::Boites().Boites()[0].texte.empty(), false);
}

TEST(JpegFile, EcrituresRefusees) {
  BYTE pixel[3] = {1, 2, 3};
  // A null buffer and a zero width are refused before any file is touched, so no box appears.
  EXPECT_FALSE(JpegFile::EcrireJpeg("/tmp/x.jpg", nullptr, 1, 1, true, 50));
  EXPECT_FALSE(JpegFile::EcrireJpeg("/tmp/x.jpg", pixel, 0, 1, true, 50));
  EXPECT_TRUE(test::Boites().Boites().empty());
  // Nested folders that were never created make opening the file fail.
  std::string chemin = test::Temporaire() + "/pas/de/dossier.jpg";
  test::Boites().Repondre(IDOK);
  EXPECT_FALSE(JpegFile::EcrireJpeg(chemin.c_str(), pixel, 1, 1, true, 50));
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte,
            "Erreur \xE0 l'ouverture du fichier " + chemin + " ! (son dossier n'existe pas)");
}

TEST(JpegFile, LignesEtCanaux) {
  BYTE t[9] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
  // The second argument is the bytes per row and the third the row count: three rows of three
  // bytes come back bottom row first.
  ASSERT_TRUE(JpegFile::InverserLignes(t, 3, 3));
  EXPECT_EQ(std::vector<BYTE>(t, t + 9), (std::vector<BYTE>{3, 3, 3, 2, 2, 2, 1, 1, 1}));
  BYTE q[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // With (2, 4) the eight bytes form four rows of two, so {1,2} and {7,8} swap places, as do {3,4}
  // and {5,6}.
  ASSERT_TRUE(JpegFile::InverserLignes(q, 2, 4));
  EXPECT_EQ(std::vector<BYTE>(q, q + 8), (std::vector<BYTE>{7, 8, 5, 6, 3, 4, 1, 2}));
  EXPECT_FALSE(JpegFile::InverserLignes(nullptr, 3, 3));
  BYTE p[6] = {10, 20, 30, 40, 50, 60};
  // Two pixels in one row: bytes 0 and 2 of each pixel are exchanged and the middle byte stays.
  ASSERT_TRUE(JpegFile::PermuterRougeBleu(p, 2, 1));
  EXPECT_EQ(std::vector<BYTE>(p, p + 6), (std::vector<BYTE>{30, 20, 10, 60, 50, 40}));
  EXPECT_FALSE(JpegFile::PermuterRougeBleu(nullptr, 2, 1));
}

namespace {

// Reads a binary PPM or PGM ("P6"/"P5") as packed R G B.
std::vector<BYTE> LirePnm(const std::string& octets, int* l, int* h) {
  std::istringstream s(octets);
  std::string magie;
  int maximum;
  // Header tokens are read as text; the following get() skips the single whitespace byte before
  // the binary samples.
  s >> magie >> *l >> *h >> maximum;
  s.get();
  std::vector<BYTE> rgb;
  for (int i = 0; i < *l * *h; ++i) {
    if (magie == "P6") {
      for (int k = 0; k < 3; ++k) rgb.push_back(static_cast<BYTE>(s.get()));
    } else {
      BYTE g = static_cast<BYTE>(s.get());
      // Each grey sample is repeated three times so it can be compared byte for byte with
      // LireJpeg's R G B output.
      rgb.insert(rgb.end(), {g, g, g});
    }
  }
  return rgb;
}

}  // namespace

TEST(JpegFileInterop, DjpegLitCeQueNousEcrivons) {
  // The test is skipped, not failed, on machines without the tool.
  if (!test::OutilPresent("djpeg")) GTEST_SKIP() << "djpeg missing";
  std::string dossier = test::Temporaire();
  std::vector<BYTE> source = Image100();
  for (bool couleur : {true, false}) {
    std::string chemin = dossier + (couleur ? "/c.jpg" : "/g.jpg");
    ASSERT_TRUE(JpegFile::EcrireJpeg(chemin.c_str(), source.data(), 100, 100, couleur, 90));
    int code = -1;
    // With -pnm, djpeg writes P6 for a colour file and P5 for a grey one, which the next check
    // relies on.
    std::string pnm = test::Executer("djpeg -pnm '" + chemin + "'", &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(pnm.substr(0, 2), couleur ? "P6" : "P5");
    int l = 0, h = 0;
    std::vector<BYTE> parDjpeg = LirePnm(pnm, &l, &h);
    ASSERT_EQ(l, 100);
    ASSERT_EQ(h, 100);
    int lL = 0, hL = 0;
    Tampon lu(JpegFile::LireJpeg(chemin.c_str(), &lL, &hL));
    ASSERT_TRUE(lu);
    // The same decoder behind both: identical pixels.
    EXPECT_EQ(EcartMax(lu.get(), parDjpeg.data(), parDjpeg.size()), 0);
    if (couleur) {
      // Inside the green area, away from the colour edges.
      std::size_t debut = 3 * (100 * 40 + 5);
      EXPECT_LT(EcartMax(parDjpeg.data() + debut, source.data() + debut, 3 * 35), 30);
    }
  }
}

TEST(JpegFileInterop, NousLisonsCeQueCjpegEcrit) {
  if (!test::OutilPresent("cjpeg")) GTEST_SKIP() << "cjpeg missing";
  std::string dossier = test::Temporaire();
  // A 3 × 2 PPM with distinct pixels, at the best quality.
  std::string ppm = "P6\n3 2\n255\n";
  const BYTE pixels[18] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
  ppm.append(reinterpret_cast<const char*>(pixels), 18);
  test::EcrireOctets(dossier + "/p.ppm", ppm);
  int code = -1;
  // -sample 1x1 keeps full colour resolution and quality 100 keeps the decoded bytes close to the
  // source.
  test::Executer("cjpeg -quality 100 -sample 1x1 -outfile '" + dossier + "/p.jpg' '" + dossier + "/p.ppm'", &code);
  ASSERT_EQ(code, 0);
  int l = 0, h = 0;
  Tampon lu(JpegFile::LireJpeg((dossier + "/p.jpg").c_str(), &l, &h));
  ASSERT_TRUE(lu);
  ASSERT_EQ(l, 3);
  ASSERT_EQ(h, 2);
  EXPECT_LT(EcartMax(lu.get(), pixels, 18), 40);
  EXPECT_GT(lu.get()[0], 200);   // red first
  EXPECT_GT(lu.get()[8], 200);   // blue third pixel, third byte
}

namespace {

// The file with the width and height of its frame header replaced.
std::string AvecTaille(std::string jpeg, unsigned largeur, unsigned hauteur) {
  // The scan looks for the baseline frame marker FF C0; after it come a two-byte length and a
  // one-byte precision, so the height is at i+5..i+6 and the width at i+7..i+8, high byte first.
  // If no such marker exists, the file comes back unchanged.
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == 0xC0) {
      // For example, a height of 38401 is 0x9601, stored as 0x96 then 0x01.
      jpeg[i + 5] = static_cast<char>(hauteur >> 8);
      jpeg[i + 6] = static_cast<char>(hauteur & 0xFF);
      jpeg[i + 7] = static_cast<char>(largeur >> 8);
      jpeg[i + 8] = static_cast<char>(largeur & 0xFF);
      break;
    }
  return jpeg;
}

std::string Ecrit(const std::string& chemin, int l, int h, bool couleur, int qualite) {
  std::vector<BYTE> pixels(static_cast<std::size_t>(l) * h * 3);
  // Values cycle through 40..209 so the picture is not flat and its compressed data is not
  // trivial.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>(40 + (i * 13) % 170);
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
  EXPECT_TRUE(JpegFile::EcrireJpeg(chemin.c_str(), pixels.data(), l, h, couleur, qualite));
  return test::LireOctets(chemin);
}

}  // namespace

// A header of a few hundred bytes that announces a giant picture is refused
// at once with the JPEG error box, before anything is allocated or decoded
// (libjpeg would fill the whole declared picture in grey).
TEST(JpegFile, TailleGeanteDeLEnteteRefuseeAussitot) {
  const std::string d = test::Temporaire();
  // An 8 × 8 grey picture at quality 5 gives a file of only a few hundred bytes, which the next
  // line checks.
  const std::string petit = Ecrit(d + "/petit.jpg", 8, 8, false, 5);
  ASSERT_LT(petit.size(), 400u);
  struct {
    const char* nom;
    std::string octets;
    const char* texte;
  } cas[] = {
      {"63490x38401.jpg", AvecTaille(petit, 63490, 38401), "Image too large: 63490 x 38401 pixels"},
      {"gris-20000.jpg", AvecTaille(Ecrit(d + "/gris.jpg", 7, 5, false, 75), 20000, 20000),
       "Image too large: 20000 x 20000 pixels"},
  };
  for (const auto& c : cas) {
    const std::string chemin = d + "/" + c.nom;
    test::EcrireOctets(chemin, c.octets);
    test::Boites().Repondre(IDOK);
    int l = 7, h = 7;
    // The read is timed because a slow refusal would mean the declared picture was decoded anyway.
    const auto debut = std::chrono::steady_clock::now();
    Tampon lu(JpegFile::LireJpeg(chemin.c_str(), &l, &h));
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    EXPECT_EQ(lu, nullptr) << c.nom;
    EXPECT_EQ(l, 0);
    EXPECT_EQ(h, 0);
    EXPECT_LT(secondes, 10.0) << c.nom << ": decoded instead of refused";
    ASSERT_EQ(test::Boites().Boites().size(), 1u) << c.nom;
    EXPECT_EQ(test::Boites().Boites()[0].titre, "JPEG Fatal Error");
    EXPECT_EQ(test::Boites().Boites()[0].texte, c.texte);
    // Clearing here lets the next case count only its own box.
    test::Boites().Effacer();
  }
}

// Damage inside the image data is only warned about by libjpeg: the picture
// still opens, whole, without a message.
TEST(JpegFile, PhotographieLegerementAbimeeSOuvre) {
  const std::string d = test::Temporaire();
  std::vector<BYTE> source = Image100();
  const std::string chemin = d + "/abimee.jpg";
  ASSERT_TRUE(JpegFile::EcrireJpeg(chemin.c_str(), source.data(), 100, 100, true, 80));
  std::string octets = test::LireOctets(chemin);
  // Three quarters into the file lands in the compressed data, below the rows checked at the end.
  const std::size_t milieu = octets.size() * 3 / 4;
  for (std::size_t i = milieu; i < milieu + 4; ++i)
    if (static_cast<unsigned char>(octets[i]) != 0xFF) octets[i] = static_cast<char>(octets[i] ^ 0x24);
  test::EcrireOctets(chemin, octets);
  int l = 0, h = 0;
  Tampon lu(JpegFile::LireJpeg(chemin.c_str(), &l, &h));
  ASSERT_NE(lu, nullptr);
  EXPECT_EQ(l, 100);
  EXPECT_EQ(h, 100);
  // A warning from inside the data must not show any box.
  EXPECT_TRUE(test::Boites().Boites().empty());
  // The top band, before the damage, is intact.
  EXPECT_LE(EcartMax(lu.get(), source.data(), 100 * 10 * 3), 40);
}
