// Files of a few hundred bytes whose headers declare pictures of hundreds
// of megabytes: each is refused with the loader's message, within a bound
// on processor time and on the largest block allocated, and leaves no
// picture behind.
#include "raster/ImageVectorisation.h"
#include "raster/JpegFile.h"
#include "tests/common/JpegEssai.h"
#include "tests/common/Test.h"

#include <gtest/gtest.h>
#include <tiff.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr double kSecondesMaximum = 1.0;
constexpr std::size_t kOctetsMaximum = 64u << 20;

void Mot16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 255);
  s += static_cast<char>((v >> 8) & 255);
}
void Mot32(std::string& s, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 255);
}

unsigned Gros16(const std::string& s, std::size_t i) {
  return (static_cast<unsigned char>(s[i]) << 8) | static_cast<unsigned char>(s[i + 1]);
}
void EcrireGros16(std::string& s, std::size_t i, unsigned v) {
  s[i] = static_cast<char>(v >> 8);
  s[i + 1] = static_cast<char>(v & 255);
}

enum class Codage { Sequentiel, Progressif, Arithmetique, ArithmetiqueProgressif };

// A 16 x 16 grey JPEG as the program writes it, its frame header made to
// declare 6,632 x 43,947 pixels (or the size given) and the file ended
// right after the scan header (or an end-of-image marker there), then as
// many bytes of 0 as are asked. Progressive: the frame becomes SOF2 and the
// scan the DC scan that opens a progression; arithmetic: the frame becomes
// SOF9, or SOF10 progressive.
std::string JpegGeant(Codage codage, bool finImage, std::size_t apres = 0, unsigned largeur = 6632,
                      unsigned hauteur = 43947) {
  const bool progressif = codage == Codage::Progressif || codage == Codage::ArithmetiqueProgressif;
  std::vector<BYTE> gris(16 * 16 * 3, 128);
  const std::string chemin = test::Temporaire() + "/modele.jpg";
  EXPECT_TRUE(JpegFile::EcrireJpeg(chemin.c_str(), gris.data(), 16, 16, false, 75));
  std::string s = test::LireOctets(chemin);
  for (std::size_t p = 2; p + 4 <= s.size();) {
    const unsigned marqueur = static_cast<unsigned char>(s[p + 1]);
    const std::size_t fin = p + 2 + Gros16(s, p + 2);
    if (marqueur == 0xC0) {
      EcrireGros16(s, p + 5, hauteur);
      EcrireGros16(s, p + 7, largeur);
      if (progressif) s[p + 1] = static_cast<char>(0xC2);
      if (codage == Codage::Arithmetique) s[p + 1] = static_cast<char>(0xC9);
      if (codage == Codage::ArithmetiqueProgressif) s[p + 1] = static_cast<char>(0xCA);
    } else if (marqueur == 0xDA) {
      if (progressif) s[fin - 3] = s[fin - 2] = s[fin - 1] = 0;  // Ss, Se, Ah/Al
      return s.substr(0, fin) + (finImage ? "\xFF\xD9" : "") + std::string(apres, '\0');
    }
    p = fin;
  }
  ADD_FAILURE() << "no scan header";
  return s;
}

// A progressive grey JPEG of 5,056 x 5,056 pixels whose 5,000 scans hold
// no data: its DC scan, then 4,999 scans of the whole AC spectrum (10 bytes
// each), and the end of the image: 50 KB, a bit for each block of the
// picture. Or of `cote` x `cote` pixels in `balayages` scans, its DC scan
// holding `zeros` bytes of 0 followed by `segment`, in the coding given.
std::string JpegBalayagesVides(unsigned cote = 5056, int balayages = 5000, std::size_t zeros = 0,
                               const std::string& segment = "", Codage codage = Codage::Progressif) {
  std::string s = JpegGeant(codage, false, zeros, cote, cote) + segment;
  for (int i = 1; i < balayages; ++i) s += std::string("\xFF\xDA\0\x08\x01\x01\0\x01\x3F\0", 10);
  return s + "\xFF\xD9";
}

enum class Donnees {
  BandeHorsDuFichier,
  TuileHorsDuFichier,
  LzwSansOctets,
  BandesVidesAZero,
  CompressionInconnue,
  ZstdIndecodable,
  JpegIndecodable
};

// A compression no codec of libtiff reads (a private code).
constexpr std::uint32_t kCompressionInconnue = 65281;

// A 16,000 x 16,000 RGB TIFF of 122 to 138 bytes, one directory, whose data
// cannot hold the picture: one strip (or tile) beyond the end of the file;
// one LZW strip of 16 bytes (a clear code, then zeros) without
// StripByteCounts, libtiff estimating its count; or two uncompressed strips
// at offset 0 of 0 bytes, and 16 bytes after the directory. Or a bilevel
// 16,384 x 16,384 TIFF of 1,222 bytes, one strip of 1,100 bytes that no
// codec reads: of a compression libtiff does not know, or Zstandard bytes
// that do not decode. Or a 16,384 x 16,384 JPEG TIFF in YCbCr subsampled
// 2 x 2, one strip of 200,000 bytes (no fewer than such a strip may
// compress to) that are not JPEG: the strip decoded would be 384 MiB.
std::string TiffGeant(Donnees donnees) {
  std::string t = "II*";
  t += '\0';
  Mot32(t, 8);
  struct Entree {
    std::uint16_t etiquette, type;
    std::uint32_t valeur, nombre = 1;
  };
  const bool tuiles = donnees == Donnees::TuileHorsDuFichier;
  const bool lzw = donnees == Donnees::LzwSansOctets;
  const bool binaire = donnees == Donnees::CompressionInconnue || donnees == Donnees::ZstdIndecodable;
  const bool jpeg = donnees == Donnees::JpegIndecodable;
  const std::uint32_t bande = jpeg ? 200000 : 1100;
  std::vector<Entree> entrees = {{256, 4, 16000}, {257, 4, 16000}, {258, 3, 8}, {259, 3, lzw ? 5u : 1u}, {262, 3, 2}};
  if (binaire)
    entrees = {{256, 4, 16384},
               {257, 4, 16384},
               {258, 3, 1},
               {259, 3, donnees == Donnees::ZstdIndecodable ? COMPRESSION_ZSTD : kCompressionInconnue},
               {262, 3, PHOTOMETRIC_MINISWHITE},
               {273, 4, 0},
               {277, 3, 1},
               {278, 4, 16384},
               {279, 4, bande}};
  else if (jpeg)
    entrees = {{256, 4, 16384},
               {257, 4, 16384},
               {258, 3, 8},
               {259, 3, COMPRESSION_JPEG},
               {262, 3, PHOTOMETRIC_YCBCR},
               {273, 4, 0},
               {277, 3, 3},
               {278, 4, 16384},
               {279, 4, bande}};
  else if (tuiles)
    entrees.insert(entrees.end(),
                   {{277, 3, 3}, {322, 4, 16000}, {323, 4, 16000}, {324, 4, 100000}, {325, 4, 16000u * 16000u * 3u}});
  else if (donnees == Donnees::BandeHorsDuFichier)
    entrees.insert(entrees.end(), {{273, 4, 100000}, {277, 3, 3}, {278, 4, 16000}, {279, 4, 16000u * 16000u * 3u}});
  else if (lzw)
    entrees.insert(entrees.end(), {{273, 4, 0}, {277, 3, 3}, {278, 4, 16000}});
  else
    entrees.insert(entrees.end(), {{273, 3, 0, 2}, {277, 3, 3}, {278, 4, 8000}, {279, 3, 0, 2}});
  Mot16(t, static_cast<unsigned>(entrees.size()));
  for (Entree& e : entrees) {
    if ((lzw || binaire || jpeg) && e.etiquette == 273)
      e.valeur = 8 + 2 + 12 * static_cast<std::uint32_t>(entrees.size()) + 4;
    Mot16(t, e.etiquette);
    Mot16(t, e.type);
    Mot32(t, e.nombre);
    if (e.type == 3) {
      for (std::uint32_t k = 0; k < e.nombre; ++k) Mot16(t, e.valeur);
      if (e.nombre == 1) Mot16(t, 0);
    } else {
      Mot32(t, e.valeur);
    }
  }
  Mot32(t, 0);
  if (lzw) t += std::string("\x80", 1) + std::string(15, '\0');  // the strip
  if (donnees == Donnees::BandesVidesAZero) t += std::string(16, '\0');
  if (binaire || jpeg) t += std::string(bande, '\x5A');
  return t;
}

// A little-endian TIFF of one directory of nine LONG entries (tag, value),
// its strip `bande` right after the directory.
std::string TiffUneBande(const std::uint32_t (&entrees)[9][2], const std::string& bande) {
  std::string t = "II*";
  t += '\0';
  Mot32(t, 8);
  Mot16(t, 9);
  for (const auto& e : entrees) {
    Mot16(t, e[0]);
    Mot16(t, 4);
    Mot32(t, 1);
    Mot32(t, e[1]);
  }
  Mot32(t, 0);
  return t + bande;
}

// A 23 x 17 bilevel JBIG TIFF in one strip: the stream libjbig writes for
// a picture white but where x * y is a multiple of 5, its header (20 bytes:
// no resolution reduction, one plane, then width, height and rows of a
// stripe, most significant byte first, then typical prediction) made to
// declare the sizes given, each byte's bits reversed as libtiff keeps them
// in a strip of the default FillOrder.
std::string TiffJbig(std::uint32_t largeur = 23, std::uint32_t hauteur = 17, std::uint32_t lignesBande = 2) {
  std::string flux("\0\0\x01\0", 4);
  for (std::uint32_t v : {largeur, hauteur, lignesBande})
    for (int k = 3; k >= 0; --k) flux += static_cast<char>((v >> (8 * k)) & 255);
  flux += std::string(
      "\x08\0\x03\x1C\x72\xA4\xB6\xFF\x02\xC0\xFF\x02\xE9\x7C\xFF\x02\xA0\xEA\xFF\x02\xC0\xFF\x02\xD3\xFF\x02"
      "\xE0\xFF\x02\x68\xFF\x02\xFF\x02",
      34);
  for (char& c : flux) {
    unsigned v = static_cast<unsigned char>(c), r = 0;
    for (int k = 0; k < 8; ++k) r |= ((v >> k) & 1) << (7 - k);
    c = static_cast<char>(r);
  }
  const std::uint32_t entrees[][2] = {{256, 23}, {257, 17}, {258, 1}, {259, COMPRESSION_JBIG}, {262, PHOTOMETRIC_MINISBLACK},
                                      {273, 8 + 2 + 9 * 12 + 4}, {277, 1}, {278, 17}, {279, static_cast<std::uint32_t>(flux.size())}};
  return TiffUneBande(entrees, flux);
}

// A 16,777,216 x 16 bilevel TIFF of 168 bytes in a one-dimensional fax
// coding, one strip of 46 zero bytes: rows the decoder ends early and fills
// in, where a white row alone needs some 7,600 bytes of make-up codes.
std::string TiffFax1D(std::uint32_t compression) {
  const std::uint32_t entrees[][2] = {
      {256, 16777216},           {257, 16}, {258, 1},  {259, compression}, {262, PHOTOMETRIC_MINISWHITE},
      {273, 8 + 2 + 9 * 12 + 4}, {277, 1},  {278, 16}, {279, 46}};
  return TiffUneBande(entrees, std::string(46, '\0'));
}

// A 12,000 x 12,000 grey TIFF in JPEG, one strip: a JPEG's headers
// declaring that size, then 71,000 zero bytes of data, which decode as
// codes (144 MB of rows, where 71,000 bytes of Huffman codes give 36 MB at
// the most).
std::string TiffJpegGris() {
  const std::string flux = JpegGeant(Codage::Sequentiel, false, 71000, 12000, 12000);
  const std::uint32_t entrees[][2] = {{256, 12000},
                                      {257, 12000},
                                      {258, 8},
                                      {259, COMPRESSION_JPEG},
                                      {262, PHOTOMETRIC_MINISBLACK},
                                      {273, 8 + 2 + 9 * 12 + 4},
                                      {277, 1},
                                      {278, 12000},
                                      {279, static_cast<std::uint32_t>(flux.size())}};
  return TiffUneBande(entrees, flux);
}

// An 8 x 8 TIFF in Group 4 of 60,000 samples of 60,000 bits a pixel, one
// strip of 16 bytes: a row of 3.6 GB, in a coding of a sample of a bit.
std::string TiffFaxEchantillons() {
  const std::uint32_t entrees[][2] = {{256, 8},  {257, 8},     {258, 60000}, {259, COMPRESSION_CCITTFAX4},
                                      {262, 0},  {273, 8 + 2 + 9 * 12 + 4}, {277, 60000}, {278, 8},
                                      {279, 16}};
  return TiffUneBande(entrees, std::string(16, '\0'));
}

// A 16,384 x 16,384 BMP run-length coded in 8 bits, a table of two colours,
// then 100 runs of 255 pixels and an end of bitmap: 264 bytes.
std::string BmpRleGeant() {
  std::string b = "BM";
  Mot32(b, 264);
  Mot32(b, 0);
  Mot32(b, 14 + 40 + 8);
  for (std::uint32_t v : {40u, 16384u, 16384u}) Mot32(b, v);
  Mot16(b, 1);
  Mot16(b, 8);
  for (std::uint32_t v : {1u, 0u, 0u, 0u, 2u, 0u}) Mot32(b, v);  // BI_RLE8, ..., two colours
  b += std::string("\0\0\0\0\xFF\xFF\xFF\0", 8);
  for (int i = 0; i < 100; ++i) b += std::string("\xFF\x01", 2);
  return b + std::string("\0\x01", 2);
}

}  // namespace

TEST(PetitsFichiers, ImagesAnnonceesGeantesRefusees) {
  struct Cas {
    const char* cas;
    std::string octets;
    const char* extension;
    const char* message;
  };
  const char* const kFinJpeg = "Premature end of JPEG file";
  const char* const kLecture = "Erreur de lecture de l'image !";
  const char* const kTropDeBalayages = "Too many scans in this JPEG file (more than 100)";
  // A restart marker every 64 blocks.
  const std::string redemarrages("\xFF\xDD\0\x04\0\x40", 6);
  const std::vector<Cas> cas = {
      {"JPEG sequentiel coupe apres les entetes", JpegGeant(Codage::Sequentiel, false), "jpg", kFinJpeg},
      {"JPEG sequentiel fini apres les entetes", JpegGeant(Codage::Sequentiel, true), "jpg", kFinJpeg},
      {"JPEG progressif coupe apres les entetes", JpegGeant(Codage::Progressif, false), "jpg", kFinJpeg},
      {"JPEG progressif fini apres les entetes", JpegGeant(Codage::Progressif, true), "jpg", kFinJpeg},
      {"JPEG arithmetique coupe apres les entetes", JpegGeant(Codage::Arithmetique, false), "jpg", kFinJpeg},
      {"JPEG arithmetique fini apres les entetes", JpegGeant(Codage::Arithmetique, true), "jpg", kFinJpeg},
      // As many bytes as the blocks would need, after the end of the image:
      // no scan's data.
      {"JPEG sequentiel fini puis rempli", JpegGeant(Codage::Sequentiel, true, 600000), "jpg", kFinJpeg},
      {"JPEG progressif fini puis rempli", JpegGeant(Codage::Progressif, true, 600000), "jpg", kFinJpeg},
      // Enough bytes in its scan for a bit a block, but the coefficients
      // libjpeg holds for a progressive picture (583 MB) with the picture
      // (874 MB) pass the ceiling.
      {"JPEG progressif rempli apres les entetes", JpegGeant(Codage::Progressif, false, 600000), "jpg",
       "Image too large: 6632 x 43947 pixels"},
      // libjpeg goes through every block for each scan, whatever it holds.
      {"JPEG progressif de 5056 x 5056 en 5000 balayages vides", JpegBalayagesVides(), "jpg", kFinJpeg},
      {"JPEG de 101 balayages", test::JpegEnBalayages(101), "jpg", kTropDeBalayages},
      // Components of ids 1, 4, 1, the first scan naming 1 and 1: libjpeg
      // reads the first and the last and goes on.
      {"JPEG arithmetique de composantes 1, 4, 1 en 101 balayages", test::JpegIdsUnQuatreUn(101, true), "jpg",
       kTropDeBalayages},
      // libjpeg reads on right after an application's segment or a DNL too
      // short for its own length field: so must the judging of the scans.
      {"JPEG progressif de 14000 x 14000 coupe apres les entetes, un APP0 de longueur 0 apres son debut",
       test::JpegApresDebut(JpegGeant(Codage::Progressif, false, 0, 14000, 14000), std::string("\xFF\xE0\0\0", 4)),
       "jpg", kFinJpeg},
      {"JPEG de 101 balayages, un DNL de longueur 1 apres le premier",
       test::JpegApresPremierBalayage(test::JpegEnBalayages(101), std::string("\xFF\xDC\0\x01", 4)), "jpg",
       kTropDeBalayages},
      // A byte after a 0xFF that is no marker (0xFF02, 0xFF05), met in a
      // scan's data where a restart marker is due, has libjpeg skip to the
      // next marker, reading no length, and decode on: the scans after it
      // are judged, whatever length its next bytes would make.
      {"JPEG de 101 balayages a redemarrages, un 0xFF02 de longueur 0 avant le dernier marqueur de redemarrage "
       "du premier",
       test::JpegMarqueurAvantRedemarrage(test::JpegEnBalayages(101, 1), 0x02, 0), "jpg", kTropDeBalayages},
      {"JPEG de 101 balayages a redemarrages, un 0xFF02 d'une longueur qui couvre les balayages suivants",
       test::JpegMarqueurAvantRedemarrage(test::JpegEnBalayages(101, 1), 0x02), "jpg", kTropDeBalayages},
      {"JPEG arithmetique de 101 balayages a redemarrages, un 0xFF05 d'une longueur qui couvre les balayages "
       "suivants",
       test::JpegMarqueurAvantRedemarrage(test::JpegEnBalayages(101, 1, true), 0x05), "jpg", kTropDeBalayages},
      {"JPEG progressif de 4096 x 4096 a redemarrages, un 0xFF02 de longueur 0 avant un marqueur de redemarrage "
       "dans son balayage DC, puis 200 balayages vides",
       test::JpegApresDebut(JpegBalayagesVides(4096, 201, 65536, std::string("\xFF\x02\0\0\xFF\xD0", 6)), redemarrages),
       "jpg", kFinJpeg},
      // 0x07D4: the length field, the restart marker and the 200 scan
      // headers after it.
      {"JPEG progressif arithmetique de 4096 x 4096 a redemarrages, un 0xFF05 d'une longueur qui couvre les 200 "
       "balayages vides suivants",
       test::JpegApresDebut(
           JpegBalayagesVides(4096, 201, 0, std::string("\xFF\x05\x07\xD4\xFF\xD0", 6), Codage::ArithmetiqueProgressif),
           redemarrages),
       "jpg", kTropDeBalayages},
      {"TIFF en bandes hors du fichier", TiffGeant(Donnees::BandeHorsDuFichier), "tif", kLecture},
      {"TIFF en tuiles hors du fichier", TiffGeant(Donnees::TuileHorsDuFichier), "tif", kLecture},
      {"TIFF LZW sans nombres d'octets", TiffGeant(Donnees::LzwSansOctets), "tif", kLecture},
      {"TIFF en bandes vides a l'offset 0", TiffGeant(Donnees::BandesVidesAZero), "tif", kLecture},
      {"TIFF d'une compression inconnue", TiffGeant(Donnees::CompressionInconnue), "tif", kLecture},
      // Refused whether libtiff has the Zstandard codec or not.
      {"TIFF Zstandard indecodable", TiffGeant(Donnees::ZstdIndecodable), "tif", kLecture},
      {"TIFF JPEG en une bande indecodable", TiffGeant(Donnees::JpegIndecodable), "tif", kLecture},
      // The JBIG stream's own header sizes the decoder's planes.
      {"TIFF JBIG dont le flux declare 2147483671 x 17", TiffJbig(0x80000017u), "tif", kLecture},
      {"TIFF JBIG dont le flux declare 23 x 134217728 en une bande", TiffJbig(23, 1u << 27, 1u << 27), "tif",
       kLecture},
      {"TIFF CCITT RLE de 16777216 x 16", TiffFax1D(COMPRESSION_CCITTRLE), "tif", kLecture},
      {"TIFF CCITT RLE en mots de 16777216 x 16", TiffFax1D(COMPRESSION_CCITTRLEW), "tif", kLecture},
      {"TIFF JPEG gris de 12000 x 12000, 71000 octets nuls", TiffJpegGris(), "tif", kLecture},
      {"TIFF Groupe 4 de 60000 echantillons de 60000 bits", TiffFaxEchantillons(), "tif", kLecture},
      {"BMP RLE8 de 16384 x 16384", BmpRleGeant(), "bmp", "Type d'image non supporté !"},
  };
  const std::string base = test::Temporaire() + "/image";
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.cas);
    ASSERT_LT(c.octets.size(), 700000u);
    test::EcrireOctets(base + "." + c.extension, c.octets);
    CImageVectorisation image;
    test::Boites().Repondre(IDOK);
    int charge = -1;
    const double debut = test::SecondesProcesseur();
    {
      const test::PlusGrandeAllocation plus;
      charge = c.extension[0] == 'j'   ? image.ChargerJpeg(base.c_str(), c.extension)
               : c.extension[0] == 'b' ? image.ChargerBmp(base.c_str(), c.extension)
                                       : image.ChargerTiff(base.c_str(), c.extension);
      if (test::PlusGrandeAllocation::Mesuree()) {
        EXPECT_LT(plus.Octets(), kOctetsMaximum);
      }
    }
    EXPECT_LT(test::SecondesProcesseur() - debut, kSecondesMaximum);
    EXPECT_EQ(charge, 0);
    EXPECT_EQ(image.Chargee, 0);
    EXPECT_FALSE(image.Pixels);
    EXPECT_EQ(test::Boites().Boites().size(), 1u);
    if (!test::Boites().Boites().empty()) {
      EXPECT_EQ(test::Boites().Boites()[0].texte, c.message);
    }
    test::Boites().Effacer();
  }
}

// The bound leaves the pictures the program writes: a JPEG compressed as
// far as it goes (one flat grey) and a TIFF still load whole, and a JPEG
// of as many scans as the bound takes.
TEST(PetitsFichiers, ImagesEntieresLues) {
  const std::string base = test::Temporaire() + "/image";
  {
    test::EcrireOctets(base + ".jpg", test::JpegEnBalayages(100));
    CImageVectorisation image;
    EXPECT_EQ(image.ChargerJpeg(base.c_str(), "jpg"), 1);
    EXPECT_EQ(image.Largeur, 64);
    EXPECT_TRUE(test::Boites().Boites().empty());
    test::Boites().Effacer();
  }
  const int l = 640, h = 480;
  std::vector<BYTE> gris(static_cast<std::size_t>(l) * h * 3, 90);
  for (bool couleur : {false, true}) {
    ASSERT_TRUE(JpegFile::EcrireJpeg((base + ".jpg").c_str(), gris.data(), l, h, couleur, 10));
    CImageVectorisation image;
    EXPECT_EQ(image.ChargerJpeg(base.c_str(), "jpg"), 1) << couleur;
    EXPECT_EQ(image.Largeur, l);
    EXPECT_EQ(image.Hauteur, h);
    EXPECT_TRUE(test::Boites().Boites().empty());
    test::Boites().Effacer();
  }
  // Samplings, restart markers and progressions of an outside encoder, at
  // heights that end inside a band of blocks or on its edge: every row read
  // and no message.
  if (test::OutilPresent("cjpeg")) {
    for (const int hauteur : {97, 128, 200}) {
      std::string ppm = "P6\n173 " + std::to_string(hauteur) + "\n255\n";
      for (int i = 0; i < 173 * hauteur; ++i)
        ppm += {static_cast<char>(i % 173), static_cast<char>(i / 173), static_cast<char>((i * 7) % 251)};
      test::EcrireOctets(base + ".ppm", ppm);
      for (const char* options : {"-sample 1x1", "-sample 2x2", "-sample 1x2", "-sample 4x1", "-sample 2x4",
                                  "-sample 2x2 -restart 1", "-sample 1x2 -restart 3B", "-progressive",
                                  "-sample 2x2 -progressive -restart 2", "-grayscale -restart 1B"}) {
        SCOPED_TRACE(testing::Message() << options << ", " << hauteur << " rows");
        int code = 0;
        test::Executer(std::string("cjpeg -quality 30 ") + options + " -outfile '" + base + ".jpg' '" + base +
                           ".ppm' 2>&1",
                       &code);
        ASSERT_EQ(code, 0);
        CImageVectorisation image;
        EXPECT_EQ(image.ChargerJpeg(base.c_str(), "jpg"), 1);
        EXPECT_EQ(image.Hauteur, hauteur);
        EXPECT_TRUE(test::Boites().Boites().empty());
        test::Boites().Effacer();
      }
    }
  }
  // A 3 x 2 RGB TIFF, one strip, its pixels after the directory; with its
  // StripByteCounts, and without (libtiff then counts the rows' bytes).
  for (const bool octets : {true, false}) {
    SCOPED_TRACE(octets ? "StripByteCounts" : "sans StripByteCounts");
    std::string t = TiffGeant(Donnees::BandeHorsDuFichier).substr(0, 8);
    const std::uint32_t entrees[][3] = {{256, 3, 3}, {257, 3, 2}, {258, 3, 8}, {259, 3, 1}, {262, 3, 2},
                                        {273, 4, 0}, {277, 3, 3}, {278, 3, 2}, {279, 4, 18}};
    const std::uint32_t n = octets ? 9 : 8;
    Mot16(t, n);
    const std::uint32_t debutPixels = 8 + 2 + n * 12 + 4;
    for (std::uint32_t i = 0; i < n; ++i) {
      const auto& e = entrees[i];
      Mot16(t, e[0]);
      Mot16(t, e[1]);
      Mot32(t, 1);
      const std::uint32_t v = e[0] == 273 ? debutPixels : e[2];
      if (e[1] == 3) {
        Mot16(t, v);
        Mot16(t, 0);
      } else {
        Mot32(t, v);
      }
    }
    Mot32(t, 0);
    // Rows from the top: red, green, blue; then white, black, grey.
    t += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x00\x00\x80\x80\x80", 18);
    test::EcrireOctets(base + ".tif", t);
    CImageVectorisation image;
    ASSERT_EQ(image.ChargerTiff(base.c_str(), "tif"), 1);
    EXPECT_EQ(image.LireCouleurPixel(0, 1), PALETTERGB(255, 0, 0));
    EXPECT_EQ(image.LireCouleurPixel(2, 1), PALETTERGB(0, 0, 255));
    EXPECT_EQ(image.LireCouleurPixel(1, 0), PALETTERGB(0, 0, 0));
    EXPECT_EQ(image.LireCouleurPixel(2, 0), PALETTERGB(128, 128, 128));
    EXPECT_TRUE(test::Boites().Boites().empty());
    test::Boites().Effacer();
  }
  // A JBIG TIFF whose stream declares the TIFF's picture: every pixel read.
  test::EcrireOctets(base + ".tif", TiffJbig());
  CImageVectorisation image;
  ASSERT_EQ(image.ChargerTiff(base.c_str(), "tif"), 1);
  ASSERT_EQ(image.Largeur, 23);
  ASSERT_EQ(image.Hauteur, 17);
  int fautes = 0;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x)  // rows bottom first
      if (image.LireCouleurPixel(x, 16 - y) != ((x * y) % 5 == 0 ? PALETTERGB(0, 0, 0) : PALETTERGB(255, 255, 255)))
        ++fautes;
  EXPECT_EQ(fautes, 0);
  EXPECT_TRUE(test::Boites().Boites().empty());
  test::Boites().Effacer();
}
