// Damaged JPEG files: every read ends with a picture or with libjpeg's
// message and no buffer, never a crash or an endless read.
#include "raster/JpegFile.h"

#include "tests/common/Test.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Writes a 37 x 21 picture whose bytes run i * 7 modulo 256, so the coder has varied data, and
// returns the JPEG file's bytes.
std::string JpegValide(bool couleur) {
  const int l = 37, h = 21;
  std::vector<BYTE> pixels(static_cast<std::size_t>(l) * h * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>(i * 7);
  const std::string chemin = test::Temporaire() + "/modele.jpg";
  EXPECT_TRUE(JpegFile::EcrireJpeg(chemin.c_str(), pixels.data(), l, h, couleur, 75));
  return test::LireOctets(chemin);
}

void Lire(const std::string& chemin) {
  // Four OK answers are queued so that any message boxes the read opens are answered, and the test
  // never blocks.
  for (int i = 0; i < 4; ++i) test::Boites().Repondre(IDOK);
  int l = -1, h = -1;
  BYTE* image = JpegFile::LireJpeg(chemin.c_str(), &l, &h);
  if (image) {
    EXPECT_GT(l, 0);
    EXPECT_GT(h, 0);
    // Every byte of the picture is there to be read.
    unsigned somme = 0;
    // On success the sum reads all l * h * 3 bytes, so a buffer shorter than the sizes given shows
    // up under a memory checker.
    for (std::size_t i = 0; i < static_cast<std::size_t>(l) * h * 3; ++i) somme += image[i];
    (void)somme;
    std::free(image);
  } else {
    // A refused read must also reset the sizes to 0.
    EXPECT_EQ(l, 0);
    EXPECT_EQ(h, 0);
  }
  test::Boites().Effacer();
}

TEST(RobustesseJpeg, CoupeEtBrouille) {
  const std::string chemin = test::Temporaire() + "/abime.jpg";
  // A fixed seed gives the same damage on every run, so a failing flip can be found again.
  std::mt19937 alea(2026);
  for (bool couleur : {true, false}) {
    const std::string original = JpegValide(couleur);
    ASSERT_FALSE(original.empty());
    // The step is 1 + size / 60, so about 61 cuts, the first at 0 bytes, an empty file.
    for (std::size_t n = 0; n < original.size(); n += 1 + original.size() / 60) {
      SCOPED_TRACE(testing::Message() << "cut at " << n);
      test::EcrireOctets(chemin, original.substr(0, n));
      Lire(chemin);
    }
    for (int essai = 0; essai < 200; ++essai) {
      std::string t = original;
      // One to four bytes are replaced, cycling with the trial number.
      for (int k = 0; k < 1 + essai % 4; ++k) t[alea() % t.size()] = static_cast<char>(alea());
      SCOPED_TRACE(testing::Message() << "flip " << essai);
      test::EcrireOctets(chemin, t);
      Lire(chemin);
    }
  }
}

// A frame header announcing 65500 x 65500 over a few bytes of data; a
// directory and an empty file given as the picture.
TEST(RobustesseJpeg, EntetesEtCheminsHostiles) {
  const std::string d = test::Temporaire();
  std::string geant = JpegValide(true);
  // Stopping at i + 8 keeps the four size bytes written below inside the string.
  for (std::size_t i = 0; i + 8 < geant.size(); ++i)
    if (static_cast<unsigned char>(geant[i]) == 0xFF && static_cast<unsigned char>(geant[i + 1]) == 0xC0) {
      geant[i + 5] = geant[i + 7] = '\xFF';
      geant[i + 6] = geant[i + 8] = '\xDC';
      break;
    }
  // Only the first half is kept, so the scan data runs out long before the declared size.
  test::EcrireOctets(d + "/geant.jpg", geant.substr(0, geant.size() / 2));
  test::EcrireOctets(d + "/vide.jpg", "");
  std::filesystem::create_directory(d + "/dossier.jpg");
  for (const char* nom : {"geant.jpg", "vide.jpg", "dossier.jpg"}) {
    SCOPED_TRACE(nom);
    for (int i = 0; i < 4; ++i) test::Boites().Repondre(IDOK);
    int l = -1, h = -1;
    BYTE* image = JpegFile::LireJpeg((d + "/" + nom).c_str(), &l, &h);
    EXPECT_EQ(image, nullptr);
    std::free(image);
    EXPECT_FALSE(test::Boites().Boites().empty());
    test::Boites().Effacer();
  }
}

}  // namespace
