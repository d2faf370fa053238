// Damaged and hostile images decoded from memory: every format either gives
// an image or the "unknown format" status, without crash, hang or a giant
// allocation from a few bytes of header.
#include "platform/EntetesBitmap.h"
#include "platform/Fichier.h"
#include "platform/Gdiplus.h"

#include "tests/common/Test.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

QImage Motif() {
  QImage im(7, 5, QImage::Format_ARGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) im.setPixel(x, y, qRgba(x * 30, y * 50, 200, 255));
  return im;
}

std::string Coder(const QImage& im, const char* format) {
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  im.save(&tampon, format);
  return std::string(octets.constData(), static_cast<std::size_t>(octets.size()));
}

// A little-endian TIFF of 8-bit RGB strips written by hand, so that the
// header fields can be set to anything; the strip's byte count is that of
// the pixels given unless `octetsBande` says otherwise.
std::string TiffMain(uint32_t largeur, uint32_t hauteur, const std::string& pixels, uint32_t octetsBande = 0) {
  if (octetsBande == 0) octetsBande = static_cast<uint32_t>(pixels.size());
  std::string t("II*\0", 4);
  auto u16 = [&](uint16_t v) { t.append(reinterpret_cast<const char*>(&v), 2); };
  auto u32 = [&](uint32_t v) { t.append(reinterpret_cast<const char*>(&v), 4); };
  const uint32_t debutPixels = 8;
  u32(debutPixels + static_cast<uint32_t>(pixels.size()) + 6);  // IFD after pixels and the bits-per-sample array
  t += pixels;
  const uint32_t bps = static_cast<uint32_t>(t.size());
  u16(8), u16(8), u16(8);
  const struct {
    uint16_t tag, type;
    uint32_t n, valeur;
  } entrees[] = {{256, 4, 1, largeur},     {257, 4, 1, hauteur}, {258, 3, 3, bps},
                 {259, 3, 1, 1},           {262, 3, 1, 2},       {273, 4, 1, debutPixels},
                 {277, 3, 1, 3},           {278, 4, 1, hauteur}, {279, 4, 1, octetsBande},
                 {284, 3, 1, 1}};
  u16(static_cast<uint16_t>(std::size(entrees)));
  for (const auto& e : entrees) {
    u16(e.tag), u16(e.type), u32(e.n);
    if (e.type == 3 && e.n == 1)
      u16(static_cast<uint16_t>(e.valeur)), u16(0);
    else
      u32(e.valeur);
  }
  u32(0);
  return t;
}

void Decoder(const std::string& octets) {
  Image im(octets.data(), octets.size());
  if (im.GetLastStatus() == Ok) {
    EXPECT_GT(im.GetWidth(), 0u);
    EXPECT_GT(im.GetHeight(), 0u);
  } else {
    EXPECT_EQ(im.GetWidth(), 0u);
  }
}

// Every format cut at many lengths and with seeded byte changes.
TEST(RobustesseImages, CoupeesEtBrouillees) {
  std::vector<std::pair<const char*, std::string>> formats = {
      {"png", Coder(Motif(), "PNG")}, {"bmp", Coder(Motif(), "BMP")}, {"gif", Coder(Motif(), "GIF")},
      {"tiff", TiffMain(7, 5, std::string(7 * 5 * 3, '\x55'))}};
  std::mt19937 alea(99);
  for (const auto& [nom, original] : formats) {
    if (original.empty()) continue;  // format without a writer here
    ASSERT_EQ(Image(original.data(), original.size()).GetLastStatus(), Ok) << nom;
    for (std::size_t n = 1; n < original.size(); n += 1 + original.size() / 40) {
      SCOPED_TRACE(testing::Message() << nom << " cut at " << n);
      Decoder(original.substr(0, n));
    }
    for (int essai = 0; essai < 120; ++essai) {
      std::string t = original;
      for (int k = 0; k < 3; ++k) t[alea() % t.size()] = static_cast<char>(alea());
      SCOPED_TRACE(testing::Message() << nom << " flip " << essai);
      Decoder(t);
    }
  }
}

// Headers that announce huge pictures over a few bytes of data: refused
// quickly, without allocating for the announced size.
TEST(RobustesseImages, DimensionsAnnonceesGeantes) {
  struct Cas {
    const char* nom;
    std::string octets;
  };
  std::string bmp = Coder(Motif(), "BMP");
  auto bmpGeant = bmp;
  const int32_t l = 60000, h = -60000;
  std::memcpy(bmpGeant.data() + 18, &l, 4);
  std::memcpy(bmpGeant.data() + 22, &h, 4);
  std::string png = Coder(Motif(), "PNG");
  auto pngGeant = png;
  const unsigned char grand[4] = {0x00, 0x00, 0xB0, 0x00};  // 45056 big-endian
  std::memcpy(pngGeant.data() + 16, grand, 4);
  std::memcpy(pngGeant.data() + 20, grand, 4);
  const std::vector<Cas> cas = {
      {"tiff 46000 x 46000", TiffMain(46000, 46000, std::string(64, '\0'))},
      {"tiff 65535 x 32767", TiffMain(65535, 32767, std::string(64, '\0'))},
      {"tiff 1 x 2^31", TiffMain(1, 0x7FFFFFFF, std::string(64, '\0'))},
      {"tiff 0 x 5", TiffMain(0, 5, std::string(64, '\0'))},
      {"bmp 60000 x 60000", bmpGeant},
      {"png 45056 x 45056", pngGeant},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const double debut = test::SecondesProcesseur();
    Image im(c.octets.data(), c.octets.size());
    const double secondes = test::SecondesProcesseur() - debut;
    EXPECT_LT(secondes, 10.0);  // far above a refusal, far below decoding the announced size
    if (im.GetLastStatus() == Ok) {
      EXPECT_LE(static_cast<double>(im.GetWidth()) * im.GetHeight(), 64e6);
    }
  }
}

// A TIFF of a few bytes whose strip lies beyond the file's end is refused
// before a picture of its declared size is allocated.
TEST(RobustesseImages, BandeTiffHorsDuFichier) {
  const std::string tiff = TiffMain(16000, 16000, std::string(64, '\0'), 16000u * 16000u * 3u);
  const test::PlusGrandeAllocation allocation;
  Image im(tiff.data(), tiff.size());
  EXPECT_NE(im.GetLastStatus(), Ok);
  if (test::PlusGrandeAllocation::Mesuree()) {
    EXPECT_LT(allocation.Octets(), 64u << 20);
  }
}

// A directory or an empty file given as the image's path.
TEST(RobustesseImages, CheminsQuiNeSontPasDesImages) {
  const std::string d = test::Temporaire();
  std::filesystem::create_directory(d + "/dossier.png");
  test::EcrireOctets(d + "/vide.png", "");
  for (const char* nom : {"dossier.png", "vide.png", "absent.png"}) {
    SCOPED_TRACE(nom);
    Image im((d + "/" + nom).c_str());
    EXPECT_NE(im.GetLastStatus(), Ok);
  }
}

// One ceiling for every image reader, Qt's included: a scanned map of
// 12,000 x 9,000 pixels (324 MB in RGB, 432 MB in 32 bits) is held; past
// 1 GiB nothing is.
TEST(RobustesseImages, PlafondCommunATousLesLecteurs) {
  const struct {
    unsigned long long octets;
    bool admise;
  } cas[] = {{0, true},
             {12000ULL * 9000 * 3, true},
             {12000ULL * 9000 * 4, true},
             {1ULL << 30, true},
             {(1ULL << 30) + 1, false},
             {20000ULL * 20000 * 3, false},
             {65536ULL * 32768 * 3, false}};
  for (const auto& c : cas) EXPECT_EQ(plateforme::TailleImageAdmise(c.octets), c.admise) << c.octets;
  EXPECT_EQ(QImageReader::allocationLimit(), 1024);
}

// Row sizes from header fields read from a file.
TEST(RobustesseImages, OctetsLigneDib) {
  const struct {
    LONG largeur;
    WORD bits;
    DWORD attendu;
  } cas[] = {{7, 24, 24}, {1, 1, 4}, {33, 1, 8}, {0, 24, 0}, {-5, 24, 0}, {LONG(-2147483647 - 1), 32, 0},
             {2147483647, 32, 0}, {2147483647, 1, 268435456}};
  for (const auto& c : cas) EXPECT_EQ(OctetsLigneDib(c.largeur, c.bits), c.attendu) << c.largeur << " " << c.bits;
}

}  // namespace
