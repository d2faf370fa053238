// Loading raster images: BMP files written here byte by byte, their
// refusals and damaged copies; BMP, TIFF and JPEG files made by outside
// tools compared pixel by pixel with what those tools read.
#include "raster/ImageVectorisation.h"
#include "tests/common/Test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

void Mot16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 255);
  s += static_cast<char>((v >> 8) & 255);
}
void Mot32(std::string& s, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 255);
}

// A BMP file: headers, an optional colour table, then the pixel rows as
// given (bottom row first, already padded by the caller when it wants).
std::string Bmp(int largeur, int hauteur, int bits, const std::string& donnees, std::uint32_t compression = 0,
                long long tailleImage = -1, const std::string& palette = "", const char* type = "BM") {
  std::string s = type;
  const std::uint32_t debut = 54 + static_cast<std::uint32_t>(palette.size());
  Mot32(s, debut + static_cast<std::uint32_t>(donnees.size()));
  Mot32(s, 0);
  Mot32(s, debut);
  Mot32(s, 40);
  Mot32(s, static_cast<std::uint32_t>(largeur));
  Mot32(s, static_cast<std::uint32_t>(hauteur));
  Mot16(s, 1);
  Mot16(s, static_cast<unsigned>(bits));
  Mot32(s, compression);
  Mot32(s, tailleImage < 0 ? static_cast<std::uint32_t>(donnees.size()) : static_cast<std::uint32_t>(tailleImage));
  for (int k = 0; k < 4; ++k) Mot32(s, 0);
  return s + palette + donnees;
}

// The rows of a 24-bit picture of w × h pixels whose pixel (x, y) has blue
// x, green y, red x + y, each row padded to 4 bytes.
std::string Lignes24(int w, int h) {
  std::string s;
  for (int y = 0; y < h; ++y) {
    std::string l;
    for (int x = 0; x < w; ++x) l += {static_cast<char>(x), static_cast<char>(y), static_cast<char>(x + y)};
    while (l.size() % 4) l += '\0';
    s += l;
  }
  return s;
}

struct Charge {
  int ok;
  std::vector<std::string> textes;
};

Charge Charger(CImageVectorisation& image, const std::string& octets, const char* extension = "bmp",
               int reponses = 0) {
  // One scratch directory per test, made once.
  static std::string dossier;
  static const testing::TestInfo* pour = nullptr;
  if (pour != testing::UnitTest::GetInstance()->current_test_info()) {
    pour = testing::UnitTest::GetInstance()->current_test_info();
    dossier = test::Temporaire();
  }
  const std::string base = dossier + "/image";
  test::EcrireOctets(base + "." + extension, octets);
  for (int k = 0; k < reponses; ++k) test::Boites().Repondre(IDOK);
  Charge c;
  c.ok = extension[0] == 't' || extension[0] == 'T' ? image.ChargerTiff(base.c_str(), extension)
                                                     : image.ChargerBmp(base.c_str(), extension);
  for (const auto& b : test::Boites().Boites()) c.textes.push_back(b.texte);
  test::Boites().Effacer();
  return c;
}

int Rouge(COLORREF c) { return static_cast<int>(c & 255); }
int Vert(COLORREF c) { return static_cast<int>((c >> 8) & 255); }
int Bleu(COLORREF c) { return static_cast<int>((c >> 16) & 255); }

}  // namespace

TEST(Chargement, BmpSelonLaProfondeur) {
  {
    CImageVectorisation image;
    // 24 bits, 3 × 2: rows padded to 12 bytes, row 0 at the bottom.
    ASSERT_EQ(Charger(image, Bmp(3, 2, 24, Lignes24(3, 2))).ok, 1);
    EXPECT_EQ(image.Largeur, 3);
    EXPECT_EQ(image.Hauteur, 2);
    EXPECT_EQ(image.Chargee, 1);
    EXPECT_EQ(image.ModeCouleur, CImageVectorisation::kModeDirect);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(image.LireCouleurPixel(x, y), PALETTERGB(x + y, y, x));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(image.Masque[i], 0);
  }
  {
    // 8 bits with a palette: entry i = (red 255 - i, green i, blue 7).
    std::string palette;
    for (int i = 0; i < 256; ++i) palette += {char(7), static_cast<char>(i), static_cast<char>(255 - i), '\0'};
    const std::string lignes = std::string("\x01\x02\x03\0", 4) + std::string("\x0a\x0b\x0c\0", 4);
    CImageVectorisation image;
    ASSERT_EQ(Charger(image, Bmp(3, 2, 8, lignes, 0, -1, palette)).ok, 1);
    EXPECT_EQ(image.ModeCouleur, CImageVectorisation::kModePalette);
    EXPECT_EQ(image.TaillePalette, 256);
    EXPECT_EQ(image.LireCouleurPixel(1, 0), PALETTERGB(253, 2, 7));
    EXPECT_EQ(image.LireCouleurPixel(2, 1), PALETTERGB(243, 12, 7));
  }
  {
    // 16 bits: the low five bits times 8 as a grey level (0x7FFF gives 248,
    // 0x0021 gives 8).
    std::string lignes;
    Mot16(lignes, 0x7FFF);
    Mot16(lignes, 0x0021);
    CImageVectorisation image;
    ASSERT_EQ(Charger(image, Bmp(2, 1, 16, lignes)).ok, 1);
    EXPECT_EQ(image.LireCouleurPixel(0, 0), PALETTERGB(248, 248, 248));
    EXPECT_EQ(image.LireCouleurPixel(1, 0), PALETTERGB(8, 8, 8));
  }
  {
    // 32 bits: the fourth byte is dropped.
    const std::string lignes("\x01\x02\x03\x99\x04\x05\x06\x99", 8);
    CImageVectorisation image;
    ASSERT_EQ(Charger(image, Bmp(2, 1, 32, lignes)).ok, 1);
    EXPECT_EQ(image.LireCouleurPixel(1, 0), PALETTERGB(6, 5, 4));
  }
  {
    // A depth of 2 bits is read as 24-bit data.
    CImageVectorisation image;
    ASSERT_EQ(Charger(image, Bmp(3, 2, 2, Lignes24(3, 2))).ok, 1);
    EXPECT_EQ(image.LireCouleurPixel(2, 1), PALETTERGB(3, 1, 2));
  }
}

TEST(Chargement, BmpRefuses) {
  const char* invalide = "Format d'image invalide (not a Windows bmp File ?) !";
  const char* nonSupporte = "Type d'image non supporté !";
  const char* lecture = "Erreur de lecture de l'image !";
  const std::string lignes = Lignes24(3, 2);
  struct Cas {
    const char* nom;
    std::string octets;
    const char* message;
  } cas[] = {
      {"not BM", Bmp(3, 2, 24, lignes, 0, -1, "", "MB"), invalide},
      {"shorter than its headers", Bmp(3, 2, 24, lignes).substr(0, 30), invalide},
      {"1 bit", Bmp(3, 2, 1, lignes), nonSupporte},
      {"4 bits", Bmp(3, 2, 4, lignes), nonSupporte},
      {"run-length compressed", Bmp(3, 2, 24, lignes, 1), nonSupporte},
      {"top-down rows", Bmp(3, -2, 24, lignes), nonSupporte},
      {"no rows", Bmp(3, 0, 24, lignes), nonSupporte},
      {"negative width", Bmp(-3, 2, 24, lignes), nonSupporte},
      {"image size larger than the rows", Bmp(3, 2, 24, lignes, 0, 30), lecture},
      {"image size smaller than the rows", Bmp(3, 2, 24, lignes, 0, 20), lecture},
      {"last row cut", Bmp(3, 2, 24, lignes, 0, 24).substr(0, 54 + 20), lecture},
      // The image size agrees with the one row the file holds: the second
      // row would be left unread.
      {"image size of one row of two", Bmp(3, 2, 24, lignes.substr(0, 12), 0, 12), lecture},
      // 65536 × 32768 pixels of 3 bytes: beyond one buffer.
      {"2^31 pixels claimed", Bmp(65536, 32768, 24, ""), "Mémoire insuffisante !"},
      {"16 bits, 2^31 pixels claimed", Bmp(65536, 32768, 16, ""), "Mémoire insuffisante !"},
  };
  for (const Cas& c : cas) {
    CImageVectorisation image;
    const Charge r = Charger(image, c.octets, "bmp", 1);
    EXPECT_EQ(r.ok, 0) << c.nom;
    EXPECT_EQ(image.Chargee, 0) << c.nom;
    ASSERT_EQ(r.textes.size(), 1u) << c.nom;
    EXPECT_EQ(r.textes[0], c.message) << c.nom;
  }
  // A missing file fails without a message.
  CImageVectorisation image;
  EXPECT_EQ(image.ChargerBmp((test::Temporaire() + "/absent").c_str()), 0);
  EXPECT_TRUE(test::Boites().Boites().empty());
}

// 70-byte files whose headers claim pictures of any size: the sizes are
// never multiplied past 64 bits; a picture too large for a buffer gets the
// memory message, one the file is far too short for the read message, and
// neither allocates anything.
TEST(Chargement, BmpTaillesHostiles) {
  const char* memoire = "Mémoire insuffisante !";
  const char* lecture = "Erreur de lecture de l'image !";
  const std::string seize(16, '\x55');
  struct Cas {
    std::uint32_t largeur, hauteur;
    int bits;
    long long tailleImage;
    const char* message;
  } cas[] = {
      {2147483647, 2147483647, 24, -1, memoire},
      {2147483647, 2147483647, 32, -1, memoire},
      {2147483647, 2147483647, 16, -1, memoire},
      {2147483647, 2147483647, 2, -1, memoire},  // read as 24 bits
      {2147483647, 2147483647, 24, 0, memoire},  // image size 0: the row size times the height
      {2147483647, 1, 32, 0, memoire},
      {1, 2147483647, 8, 0, lecture},             // the colour table is missing
      {1, 2147483647, 24, 0, memoire},
      {16000, 16000, 24, 0, lecture},             // fits a buffer, not this file
      {46341, 46341, 16, 0xFFFFFFFF, memoire},
      {1, 1, 24, 0xFFFFFFFF, lecture},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.largeur << " x " << c.hauteur << ", " << c.bits << " bits");
    const std::string octets = Bmp(static_cast<int>(c.largeur), static_cast<int>(c.hauteur), c.bits, seize, 0,
                                   c.tailleImage);
    ASSERT_EQ(octets.size(), 70u);
    CImageVectorisation image;
    const Charge r = Charger(image, octets, "bmp", 1);
    EXPECT_EQ(r.ok, 0);
    EXPECT_FALSE(image.Pixels);
    ASSERT_EQ(r.textes.size(), 1u);
    EXPECT_EQ(r.textes[0], c.message);
  }
}

namespace {

// Sets the used-colour count of a BMP's information header.
std::string CouleursDeclarees(std::string bmp, std::uint32_t nombre) {
  std::string n;
  Mot32(n, nombre);
  return bmp.replace(14 + 32, 4, n);
}

}  // namespace

// An 8-bit BMP with a table of only the colours it declares: the pixels take
// those colours, never the table of the image loaded before; the entries
// beyond it keep the grey ramp. A table cut by the end of the file is a
// read error.
TEST(Chargement, BmpTableDeCouleursCourte) {
  CImageVectorisation image;
  std::string pleine;
  for (int i = 0; i < 256; ++i) pleine += {char(9), char(9), char(9), '\0'};
  ASSERT_EQ(Charger(image, Bmp(2, 1, 8, std::string(4, '\0'), 0, -1, pleine)).ok, 1);
  ASSERT_EQ(image.LireCouleurPixel(0, 0), PALETTERGB(9, 9, 9));
  // Four colours (blue, green, red, reserved), pixels at offset 70.
  const std::string quatre("\x10\x20\x30\0\x40\x50\x60\0\x70\x80\x90\0\xa0\xb0\xc0\0", 16);
  const std::string courte = CouleursDeclarees(Bmp(4, 1, 8, std::string("\x03\x01\x00\x07", 4), 0, -1, quatre), 4);
  ASSERT_EQ(courte.size(), 74u);
  const Charge r = Charger(image, courte);
  ASSERT_EQ(r.ok, 1);
  EXPECT_TRUE(r.textes.empty());
  EXPECT_EQ(image.TaillePalette, 256);
  EXPECT_EQ(image.LireCouleurPixel(0, 0), PALETTERGB(0xc0, 0xb0, 0xa0));
  EXPECT_EQ(image.LireCouleurPixel(1, 0), PALETTERGB(0x60, 0x50, 0x40));
  EXPECT_EQ(image.LireCouleurPixel(2, 0), PALETTERGB(0x30, 0x20, 0x10));
  EXPECT_EQ(image.LireCouleurPixel(3, 0), PALETTERGB(7, 7, 7));
  // Declared 4, the file ends inside the third entry.
  const Charge coupee = Charger(image, courte.substr(0, 54 + 10), "bmp", 1);
  EXPECT_EQ(coupee.ok, 0);
  ASSERT_EQ(coupee.textes.size(), 1u);
  EXPECT_EQ(coupee.textes[0], "Erreur de lecture de l'image !");
}

TEST(Chargement, BmpCoupeAChaqueOctet) {
  // Every prefix of a small file: loaded whole or refused with one message.
  std::string palette;
  for (int i = 0; i < 256; ++i) palette += {static_cast<char>(i), static_cast<char>(i), static_cast<char>(i), '\0'};
  const std::string fichiers[] = {Bmp(5, 3, 24, Lignes24(5, 3)), Bmp(5, 3, 8, std::string(24, '\x11'), 0, -1, palette),
                                  Bmp(3, 2, 16, std::string(16, '\x7f')), Bmp(3, 2, 32, std::string(24, '\x42'))};
  for (const std::string& f : fichiers)
    for (std::size_t n = 0; n <= f.size(); ++n) {
      CImageVectorisation image;
      const Charge r = Charger(image, f.substr(0, n), "bmp", 1);
      EXPECT_EQ(r.ok, n == f.size() ? 1 : 0) << n;
      EXPECT_EQ(r.textes.size(), n == f.size() ? 0u : 1u) << n;
    }
}

TEST(Chargement, TiffAbsentOuAbime) {
  // A missing or unreadable file fails; one claiming a picture too large
  // for a buffer gets the memory message before anything is allocated.
  CImageVectorisation image;
  EXPECT_EQ(image.ChargerTiff((test::Temporaire() + "/absent").c_str()), 0);
  // A pipe at the picture's name is no file to read: the load fails at
  // once, rather than wait for someone to write into it.
  const std::string tube = test::Temporaire() + "/tube";
  ASSERT_EQ(mkfifo((tube + ".tif").c_str(), 0644), 0);
  EXPECT_EQ(test::EnfantComme(0, [&] { return CImageVectorisation().ChargerTiff(tube.c_str()); }), 0);
  std::string tiff = "II*";
  tiff += '\0';
  Mot32(tiff, 8);
  // One directory: width and length 70000 × 70000, 8 bits, RGB, strips.
  const std::uint16_t etiquettes[][2] = {{256, 4}, {257, 4}, {258, 3}, {259, 3}, {262, 3}, {273, 4}, {277, 3}, {278, 4}, {279, 4}};
  const std::uint32_t valeurs[] = {70000, 70000, 8, 1, 2, 200, 3, 70000, 100};
  Mot16(tiff, 9);
  for (int k = 0; k < 9; ++k) {
    Mot16(tiff, etiquettes[k][0]);
    Mot16(tiff, etiquettes[k][1]);
    Mot32(tiff, 1);
    if (etiquettes[k][1] == 3) {
      Mot16(tiff, valeurs[k]);
      Mot16(tiff, 0);
    } else {
      Mot32(tiff, valeurs[k]);
    }
  }
  Mot32(tiff, 0);
  tiff += std::string(300, '\0');
  const Charge r = Charger(image, tiff, "tif", 1);
  EXPECT_EQ(r.ok, 0);
  ASSERT_EQ(r.textes.size(), 1u);
  EXPECT_EQ(r.textes[0], "Mémoire insuffisante !");
  // Damaged copies: a message or a failure, never a crash.
  std::mt19937 alea(11);
  for (int essai = 0; essai < 60; ++essai) {
    std::string t = tiff;
    t[8 + alea() % 120] = static_cast<char>(alea());
    CImageVectorisation autre;
    const std::string base = test::Temporaire() + "/abime";
    test::EcrireOctets(base + ".tif", t);
    test::Boites().Repondre(IDOK);
    autre.ChargerTiff(base.c_str());
    test::Boites().Effacer();
  }
}

namespace {

// A 2 × 4 grey TIFF in two strips of two rows (10, 20, 30, 40 then 50, 60,
// 70, 80 from the top), its directory before the pixels so that the file
// can be cut inside the second strip.
std::string TiffDeuxBandes() {
  std::string t = "II*";
  t += '\0';
  Mot32(t, 8);
  const std::uint16_t entrees[][4] = {
      {256, 3, 1, 2},   {257, 3, 1, 4}, {258, 3, 1, 8},   {259, 3, 1, 1},  {262, 3, 1, 1},
      {273, 3, 2, 122}, {277, 3, 1, 1}, {278, 3, 1, 2},   {279, 3, 2, 4},
  };
  Mot16(t, 9);
  for (const auto& e : entrees) {
    Mot16(t, e[0]);
    Mot16(t, e[1]);
    Mot32(t, e[2]);
    Mot16(t, e[3]);
    // Two values: the second strip's offset, or its byte count.
    Mot16(t, e[2] == 2 ? (e[0] == 273 ? 126u : 4u) : 0u);
  }
  Mot32(t, 0);
  EXPECT_EQ(t.size(), 122u);
  return t + "\x0a\x14\x1e\x28\x32\x3c\x46\x50";
}

}  // namespace

// A strip that cannot be read is a read error, not rows of the strip
// before it.
TEST(Chargement, TiffBandeCoupee) {
  CImageVectorisation image;
  const std::string tiff = TiffDeuxBandes();
  ASSERT_EQ(Charger(image, tiff, "tif").ok, 1);
  EXPECT_EQ(image.LireCouleurPixel(1, 3), PALETTERGB(20, 20, 20));
  EXPECT_EQ(image.LireCouleurPixel(0, 0), PALETTERGB(70, 70, 70));
  const Charge r = Charger(image, tiff.substr(0, tiff.size() - 2), "tif", 1);
  EXPECT_EQ(r.ok, 0);
  EXPECT_EQ(image.Chargee, 0);
  EXPECT_FALSE(image.Pixels);
  ASSERT_EQ(r.textes.size(), 1u);
  EXPECT_EQ(r.textes[0], "Erreur de lecture de l'image !");
}

// ---------------------------------------------------------------------------
// Files made by outside tools.

namespace {

// A 41 × 29 picture with smooth and sharp changes, as a binary PPM.
std::string Ppm() {
  std::string s = "P6\n41 29\n255\n";
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 41; ++x)
      s += {static_cast<char>(x * 6), static_cast<char>(y * 8), static_cast<char>(((x / 5 + y / 4) % 2) * 200 + 20)};
  return s;
}

// The colour of every pixel as convert reads it, rows from the top.
std::vector<std::uint32_t> PixelsConvert(const std::string& chemin, int largeur, int hauteur) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(largeur) * hauteur, 0xFFFFFFFFu);
  std::istringstream texte(test::Executer("convert '" + chemin + "' -depth 8 txt:- 2>/dev/null"));
  std::string ligne;
  while (std::getline(texte, ligne)) {
    int x, y;
    const std::size_t diese = ligne.find('#');
    if (ligne.empty() || ligne[0] == '#' || diese == std::string::npos) continue;
    if (std::sscanf(ligne.c_str(), "%d,%d:", &x, &y) != 2 || x < 0 || y < 0 || x >= largeur || y >= hauteur) continue;
    p[static_cast<std::size_t>(y) * largeur + x] = static_cast<std::uint32_t>(std::stoul(ligne.substr(diese + 1, 6), nullptr, 16));
  }
  return p;
}

}  // namespace

TEST(Chargement, InteropImagesDOutils) {
  if (!test::OutilPresent("convert") || !test::OutilPresent("tiffcp")) GTEST_SKIP() << "convert or tiffcp missing";
  const std::string d = test::Temporaire();
  test::EcrireOctets(d + "/source.ppm", Ppm());
  const std::string s = "'" + d + "/source.ppm'";
  struct Cas {
    const char* nom;
    std::string commande;  // makes d/<nom>.<extension>
    const char* extension;
    int tolerance;  // 16-bit samples and colour maps, and JPEG decoders, may round apart
  } cas[] = {
      {"bmp24", "convert " + s + " -type TrueColor BMP3:" + d + "/bmp24.bmp", "bmp", 0},
      {"bmp32", "convert " + s + " -alpha set -define bmp3:alpha=true BMP3:" + d + "/bmp32.bmp", "bmp", 0},
      {"bmp8", "convert " + s + " -colors 60 -type Palette -compress None BMP3:" + d + "/bmp8.bmp", "bmp", 0},
      // convert's own default: a 124-byte information header, 60 colours.
      {"bmp8v5", "convert " + s + " -colors 60 -type Palette -compress None BMP:" + d + "/bmp8v5.bmp", "bmp", 0},
      {"tifnone", "convert " + s + " -compress None " + d + "/tifnone.tif", "tif", 0},
      {"tiflzw", "tiffcp -c lzw " + d + "/tifnone.tif " + d + "/tiflzw.tif", "tif", 0},
      {"tiftiled", "tiffcp -t -w 16 -l 16 " + d + "/tifnone.tif " + d + "/tiftiled.tif", "tif", 0},
      {"tifplanar", "tiffcp -p separate " + d + "/tifnone.tif " + d + "/tifplanar.tif", "tif", 0},
      {"tifpalette", "convert " + s + " -colors 40 -type Palette -compress None " + d + "/tifpal0.tif && tiffcp -c lzw " +
                         d + "/tifpal0.tif " + d + "/tifpalette.tif", "tif", 1},
      {"tif16", "convert " + s + " -depth 16 -compress None " + d + "/tif16.tif", "tif", 1},
      {"jpg", "convert " + s + " -quality 90 " + d + "/jpg.jpg", "jpg", 2},
  };
  std::mt19937 alea(5);
  for (const Cas& c : cas) {
    int code = 0;
    test::Executer(c.commande + " 2>&1", &code);
    ASSERT_EQ(code, 0) << c.nom;
    const std::string base = d + "/" + c.nom;
    CImageVectorisation image;
    const int ok = c.extension[0] == 'b'   ? image.ChargerBmp(base.c_str(), c.extension)
                   : c.extension[0] == 't' ? image.ChargerTiff(base.c_str(), c.extension)
                                           : image.ChargerJpeg(base.c_str(), c.extension);
    ASSERT_EQ(ok, 1) << c.nom;
    ASSERT_EQ(image.Largeur, 41);
    ASSERT_EQ(image.Hauteur, 29);
    const std::vector<std::uint32_t> attendu = PixelsConvert(base + "." + c.extension, 41, 29);
    for (int k = 0; k < 20; ++k) {
      const int x = static_cast<int>(alea() % 41), y = static_cast<int>(alea() % 29);
      const std::uint32_t v = attendu[static_cast<std::size_t>(y) * 41 + x];
      ASSERT_NE(v, 0xFFFFFFFFu) << c.nom;
      // convert counts rows from the top, the image from the bottom.
      const COLORREF lu = image.LireCouleurPixel(x, 28 - y);
      EXPECT_NEAR(Rouge(lu), static_cast<int>(v >> 16), c.tolerance) << c.nom << " " << x << "," << y;
      EXPECT_NEAR(Vert(lu), static_cast<int>((v >> 8) & 255), c.tolerance) << c.nom << " " << x << "," << y;
      EXPECT_NEAR(Bleu(lu), static_cast<int>(v & 255), c.tolerance) << c.nom << " " << x << "," << y;
    }
  }
  // BMPs of 1 and 4 bits and run-length compressed ones are refused with
  // their message.
  const std::pair<const char*, std::string> refuses[] = {
      {"bmp1", "convert " + s + " -type Bilevel BMP3:" + d + "/bmp1.bmp"},
      {"bmp4", "convert " + s + " -colors 12 -type Palette -compress None BMP3:" + d + "/bmp4.bmp"},
      {"bmprle", "convert " + s + " -colors 60 -type Palette -compress RLE BMP3:" + d + "/bmprle.bmp"},
  };
  for (const auto& [nom, commande] : refuses) {
    int code = 0;
    test::Executer(commande + " 2>&1", &code);
    ASSERT_EQ(code, 0) << nom;
    CImageVectorisation image;
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(image.ChargerBmp((d + "/" + nom).c_str()), 0) << nom;
    ASSERT_EQ(test::Boites().Boites().size(), 1u) << nom;
    EXPECT_EQ(test::Boites().Boites()[0].texte, "Type d'image non supporté !") << nom;
    test::Boites().Effacer();
  }
}
