// Damaged and hostile images decoded from memory: every format either gives
// an image or the "unknown format" status, without crash, hang or a giant
// allocation from a few bytes of header.
#include "platform/BornesJpeg.h"
#include "platform/EntetesBitmap.h"
#include "platform/Fichier.h"
#include "platform/Gdiplus.h"

#include "tests/common/JpegEssai.h"
#include "tests/common/Test.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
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

// A JPEG as Qt writes it, progressive or not; empty when it cannot.
std::string CoderJpeg(const QImage& im, bool progressif) {
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  QImageWriter ecrivain(&tampon, "jpeg");
  ecrivain.setProgressiveScanWrite(progressif);
  if (!ecrivain.write(im)) return std::string();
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

// A little-endian TIFF written from its directory's entries (each a tag,
// a type, 3 SHORT or 4 LONG, and its values): the header, the directory, the
// values too long for their entry, then the strips given, whose offsets are
// filled in, and their byte counts unless `octetsBandes` is false.
struct Entree {
  uint16_t etiquette, type;
  std::vector<uint32_t> valeurs;
};
std::string TiffEntrees(std::vector<Entree> entrees, const std::vector<std::string>& bandes = {},
                        bool octetsBandes = true) {
  if (!bandes.empty()) {
    entrees.push_back({273, 4, std::vector<uint32_t>(bandes.size())});
    if (octetsBandes) {
      std::vector<uint32_t> octets;
      for (const std::string& b : bandes) octets.push_back(static_cast<uint32_t>(b.size()));
      entrees.push_back({279, 4, octets});
    }
  }
  std::sort(entrees.begin(), entrees.end(), [](const Entree& a, const Entree& b) { return a.etiquette < b.etiquette; });
  auto taille = [](const Entree& e) { return static_cast<uint32_t>(e.valeurs.size() * (e.type == 3 ? 2 : 4)); };
  uint32_t debutBandes = 8 + 2 + 12 * static_cast<uint32_t>(entrees.size()) + 4;
  for (const Entree& e : entrees)
    if (taille(e) > 4) debutBandes += taille(e);
  for (Entree& e : entrees)
    if (e.etiquette == 273 && !bandes.empty())
      for (std::size_t i = 0, debut = debutBandes; i < bandes.size(); debut += bandes[i].size(), ++i)
        e.valeurs[i] = static_cast<uint32_t>(debut);
  std::string t("II*\0\x08\0\0\0", 8), horsEntrees;
  auto u16 = [](std::string& s, uint32_t v) {
    s += static_cast<char>(v & 255), s += static_cast<char>((v >> 8) & 255);
  };
  auto u32 = [&](std::string& s, uint32_t v) { u16(s, v & 0xFFFF), u16(s, v >> 16); };
  u16(t, static_cast<uint32_t>(entrees.size()));
  for (const Entree& e : entrees) {
    std::string valeurs;
    for (uint32_t v : e.valeurs) e.type == 3 ? u16(valeurs, v) : u32(valeurs, v);
    u16(t, e.etiquette), u16(t, e.type), u32(t, static_cast<uint32_t>(e.valeurs.size()));
    if (valeurs.size() > 4) {
      u32(t, 8 + 2 + 12 * static_cast<uint32_t>(entrees.size()) + 4 + static_cast<uint32_t>(horsEntrees.size()));
      horsEntrees += valeurs;
    } else {
      t += valeurs + std::string(4 - valeurs.size(), '\0');
    }
  }
  u32(t, 0);
  t += horsEntrees;
  for (const std::string& b : bandes) t += b;
  return t;
}

// The entries of an 8-bit RGB picture of `largeur` x `hauteur`, `lignes`
// rows a strip, in the compression given (1 none, 5 LZW).
std::vector<Entree> EntreesRvb(uint32_t largeur, uint32_t hauteur, uint32_t compression, uint32_t lignes) {
  return {{256, 4, {largeur}}, {257, 4, {hauteur}}, {258, 3, {8, 8, 8}}, {259, 3, {compression}},
          {262, 3, {2}},       {277, 3, {3}},       {278, 4, {lignes}}};
}

// Bytes coded in LZW as TIFF writes it, each byte a code of its own: a
// clear code, the bytes and the end code, 9 bits each, first bit highest
// (the table the decoder builds stays below 512 codes for up to 250 bytes).
std::string LzwLitteral(const std::string& octets) {
  std::vector<uint32_t> codes{256};
  for (unsigned char c : octets) codes.push_back(c);
  codes.push_back(257);
  std::string s;
  uint32_t accumulateur = 0;
  int bits = 0;
  for (uint32_t code : codes) {
    accumulateur = (accumulateur << 9) | code;
    for (bits += 9; bits >= 8; bits -= 8) s += static_cast<char>((accumulateur >> (bits - 8)) & 255);
  }
  if (bits > 0) s += static_cast<char>((accumulateur << (8 - bits)) & 255);
  return s;
}

// A compression no codec of libtiff reads (a private code).
constexpr uint32_t kCompressionInconnue = 65281;

// A bilevel picture of `largeur` x `hauteur` in the compression given, one
// strip of the bytes given.
std::string TiffBinaire(uint32_t largeur, uint32_t hauteur, uint32_t compression, const std::string& bande) {
  return TiffEntrees({{256, 4, {largeur}},
                      {257, 4, {hauteur}},
                      {258, 3, {1}},
                      {259, 3, {compression}},
                      {262, 3, {PHOTOMETRIC_MINISWHITE}},
                      {277, 3, {1}},
                      {278, 4, {hauteur}}},
                     {bande});
}

// The JBIG stream that libjbig writes for a 23 x 17 bilevel picture, 1
// (white) but where x * y is a multiple of 5: its 20-byte header (no
// resolution reduction, one plane, 23 x 17 pixels, stripes of 2 rows,
// typical prediction), then its nine stripes, each closed by FF 02. The
// header may be made to declare another size, or stripes of another height.
std::string FluxJbig(uint32_t largeur = 23, uint32_t hauteur = 17, uint32_t lignesBande = 2) {
  std::string s("\0\0\x01\0", 4);
  for (uint32_t v : {largeur, hauteur, lignesBande})
    for (int k = 3; k >= 0; --k) s += static_cast<char>((v >> (8 * k)) & 255);
  s += std::string("\x08\0\x03\x1C", 4);
  return s + std::string(
                 "\x72\xA4\xB6\xFF\x02\xC0\xFF\x02\xE9\x7C\xFF\x02\xA0\xEA\xFF\x02\xC0\xFF\x02\xD3\xFF\x02"
                 "\xE0\xFF\x02\x68\xFF\x02\xFF\x02",
                 30);
}
bool NoirJbig(uint32_t x, uint32_t y) { return (x * y) % 5 == 0; }

// A 23 x 17 JBIG TIFF, black on white, in one strip of the stream given
// (libtiff decodes a JBIG picture in one strip only). libtiff keeps the
// stream of a strip of FillOrder 1 (the default) with each byte's bits
// reversed, and one of FillOrder 2 as it is.
std::string TiffJbig(std::string flux, uint32_t ordre = FILLORDER_MSB2LSB) {
  if (ordre == FILLORDER_MSB2LSB)
    for (char& c : flux) {
      unsigned v = static_cast<unsigned char>(c), r = 0;
      for (int k = 0; k < 8; ++k) r |= ((v >> k) & 1) << (7 - k);
      c = static_cast<char>(r);
    }
  return TiffEntrees({{256, 4, {23}},
                      {257, 4, {17}},
                      {258, 3, {1}},
                      {259, 3, {COMPRESSION_JBIG}},
                      {262, 3, {PHOTOMETRIC_MINISBLACK}},
                      {266, 3, {ordre}},
                      {277, 3, {1}},
                      {278, 4, {17}}},
                     {flux});
}

// A BMP of `largeur` x `hauteur` pixels of `bits`, uncompressed unless
// said, with a table of two colours and the pixel bytes (or run-length
// codes) given.
std::string BmpEntete(int32_t largeur, int32_t hauteur, uint16_t bits, const std::string& pixels,
                      uint32_t compression = BI_RGB) {
  const uint32_t debut = 14 + 40 + 8;
  BITMAPFILEHEADER f{TYPE_BITMAP_BM, debut + static_cast<uint32_t>(pixels.size()), 0, 0, debut};
  BITMAPINFOHEADER i{40, largeur, hauteur, 1, bits, compression, 0, 0, 0, 2, 0};
  std::string s(reinterpret_cast<const char*>(&f), sizeof f);
  s.append(reinterpret_cast<const char*>(&i), sizeof i);
  s += std::string("\0\0\0\0\xFF\xFF\xFF\0", 8);
  return s + pixels;
}

// Bits written as '0' and '1', the first bit highest in each byte (as
// libtiff reads a strip of FillOrder 1), each row padded to a byte when
// `octetParLigne`, the end padded with zeros.
std::string Bits(const std::vector<std::string>& lignes, bool octetParLigne) {
  std::string tout;
  for (const std::string& l : lignes) {
    tout += l;
    if (octetParLigne) tout.append((8 - tout.size() % 8) % 8, '0');
  }
  tout.append((8 - tout.size() % 8) % 8, '0');
  std::string s;
  for (std::size_t i = 0; i < tout.size(); i += 8) s += static_cast<char>(std::stoi(tout.substr(i, 8), nullptr, 2));
  return s;
}

// One-dimensional fax codes: the white make-up code of 1,664 pixels (the
// most pixels a bit of any code gives), the white run of no pixel that ends
// a run, and the end of line.
const std::string kBlanc1664 = "011000", kBlancZero = "00110101", kFinDeLigne = "000000000001";
std::string Repete(const std::string& s, std::size_t n) {
  std::string r;
  for (std::size_t i = 0; i < n; ++i) r += s;
  return r;
}

// A BMP of 1,076 bytes whose header size field reads `tailleEntete`, then
// the fields of the old 12-byte header (16-bit width and height, planes,
// bits): 16,384 x 13,000 pixels at 8 bits, the rest zeros, no pixel past
// the offset its file header gives them (the end).
std::string BmpAncienGeant(uint32_t tailleEntete) {
  std::string s = "BM";
  auto u16 = [&s](uint32_t v) { s += static_cast<char>(v & 255), s += static_cast<char>((v >> 8) & 255); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  u32(1076), u32(0), u32(1076), u32(tailleEntete), u16(16384), u16(13000), u16(1), u16(8);
  s.resize(1076, '\0');
  return s;
}

// A 16 x 16 JPEG as Qt writes it, in colour or in grey, sequential or
// progressive, its frame header made to declare `largeur` x `hauteur` and
// the file cut `donnees` bytes into its first scan's data, then `zeros`
// bytes of 0.
std::string JpegAnnonce(bool progressif, uint16_t largeur, uint16_t hauteur, std::size_t donnees,
                        std::size_t zeros = 0, bool gris = false) {
  QImage im(16, 16, gris ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) im.setPixel(x, y, gris ? qRgb(x * 16, x * 16, x * 16) : qRgb(x * 16, y * 16, 90));
  std::string s = CoderJpeg(im, progressif);
  EXPECT_FALSE(s.empty());
  auto gros16 = [&s](std::size_t i) {
    return static_cast<std::size_t>(static_cast<unsigned char>(s[i]) << 8 | static_cast<unsigned char>(s[i + 1]));
  };
  for (std::size_t p = 2; p + 4 <= s.size();) {
    const unsigned marqueur = static_cast<unsigned char>(s[p + 1]);
    const std::size_t fin = p + 2 + gros16(p + 2);
    if (marqueur == 0xC0 || marqueur == 0xC2) {
      s[p + 5] = static_cast<char>(hauteur >> 8), s[p + 6] = static_cast<char>(hauteur & 255);
      s[p + 7] = static_cast<char>(largeur >> 8), s[p + 8] = static_cast<char>(largeur & 255);
    } else if (marqueur == 0xDA) {
      return s.substr(0, fin + donnees) + std::string(zeros, '\0');
    }
    p = fin;
  }
  ADD_FAILURE() << "no scan header";
  return s;
}

// A progressive grey JPEG declaring `largeur` x `hauteur`: the headers Qt
// writes for a sequential one up to its scan's (their Huffman tables, DC and
// AC), the frame made progressive (in arithmetic coding when asked) and the
// scan its DC scan, that scan holding `zeros` bytes of 0 (codes of a DC
// difference of 0, two bits a block, in Huffman coding) and followed by
// `segment`, then `balayages` - 1 scan headers of the whole AC spectrum (10
// bytes each), none holding data, and the end of the image.
std::string JpegBalayagesVides(uint16_t largeur, uint16_t hauteur, int balayages, std::size_t zeros = 0,
                               const std::string& segment = "", bool arithmetique = false) {
  std::string s = JpegAnnonce(false, largeur, hauteur, 0, 0, true);
  const std::size_t trame = s.find("\xFF\xC0");
  if (trame == std::string::npos) return s;
  s[trame + 1] = arithmetique ? '\xCA' : '\xC2';
  s[s.size() - 2] = '\0';  // the scan's spectrum ends at its DC coefficient
  s += std::string(zeros, '\0') + segment;
  for (int i = 1; i < balayages; ++i) s += std::string("\xFF\xDA\0\x08\x01\x01\0\x01\x3F\0", 10);
  return s + "\xFF\xD9";
}

// A sequential 64 x 64 JPEG (Huffman coding, libjpeg's default tables)
// whose frame has components of ids `ids` sampled `facteurs`, the first
// 2x2 (its blocks are the picture's), and two scans: one of the first
// component holding 8 bytes, a bit for each of its blocks, then one of
// selectors `selecteurs` holding `donnees` bytes.
std::string JpegDeuxBalayages(const std::string& ids, const std::string& facteurs, const std::string& selecteurs,
                              std::size_t donnees) {
  std::string j("\xFF\xD8\xFF\xDB\x00\x43\x00", 7);
  j += std::string(64, '\x01');
  j += std::string("\xFF\xC0\x00", 3) + static_cast<char>(8 + 3 * ids.size()) + std::string("\x08\x00\x40\x00\x40", 5) +
       static_cast<char>(ids.size());
  for (std::size_t k = 0; k < ids.size(); ++k) j += std::string(1, ids[k]) + facteurs[k] + '\0';
  j += std::string("\xFF\xDA\x00\x08\x01", 5) + ids[0] + std::string("\x00\x00\x3F\x00", 4) + std::string(8, '\x55');
  j += std::string("\xFF\xDA\x00", 3) + static_cast<char>(6 + 2 * selecteurs.size()) +
       static_cast<char>(selecteurs.size());
  for (const char s : selecteurs) j += std::string(1, s) + '\0';
  j += std::string("\x00\x3F\x00", 3) + std::string(donnees, '\x55');
  return j + "\xFF\xD9";
}

// How the libjpeg linked here reads a JPEG's scans: the blocks it goes
// through in each, in order, ending with -1 where it fails.
void LireBalayagesAvecLibjpeg(const std::string& j, std::vector<long long>& blocs) {
  struct Erreur {
    jpeg_error_mgr standard;
    std::jmp_buf retour;
  } erreur;
  jpeg_decompress_struct codec;
  codec.err = jpeg_std_error(&erreur.standard);
  erreur.standard.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Erreur*>(c->err)->retour, 1); };
  erreur.standard.emit_message = [](j_common_ptr, int) {};
  if (setjmp(erreur.retour)) {
    jpeg_destroy_decompress(&codec);
    blocs.push_back(-1);
    return;
  }
  jpeg_create_decompress(&codec);
  jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(j.data()), static_cast<unsigned long>(j.size()));
  jpeg_read_header(&codec, TRUE);
  codec.buffered_image = TRUE;
  jpeg_start_decompress(&codec);
  for (int r = JPEG_REACHED_SOS; r != JPEG_REACHED_EOI; r = jpeg_consume_input(&codec))
    if (r == JPEG_REACHED_SOS)
      blocs.push_back(static_cast<long long>(codec.MCUs_per_row) * codec.MCU_rows_in_scan * codec.blocks_in_MCU);
  jpeg_destroy_decompress(&codec);
}
std::vector<long long> BlocsDesBalayagesSelonLibjpeg(const std::string& j) {
  std::vector<long long> blocs;
  LireBalayagesAvecLibjpeg(j, blocs);
  return blocs;
}

// A TIFF of `largeur` x `hauteur` of 8-bit grey in one strip, in new-style
// JPEG (7) or old-style (6, its stream given as its JPEGInterchangeFormat
// too): a grey JPEG's headers declaring that size up to its scan's data,
// then `zeros` bytes of 0 for the data, which decode as codes.
std::string TiffJpegGris(uint32_t compression, uint16_t largeur, uint16_t hauteur, std::size_t zeros) {
  const std::string flux = JpegAnnonce(false, largeur, hauteur, 0, zeros, true);
  std::vector<Entree> entrees = {{256, 4, {largeur}}, {257, 4, {hauteur}}, {258, 3, {8}},
                                 {259, 3, {compression}}, {262, 3, {PHOTOMETRIC_MINISBLACK}}, {277, 3, {1}},
                                 {278, 4, {hauteur}}};
  if (compression == COMPRESSION_OJPEG) {
    // Its offset is the strip's: the directory's size does not depend on it.
    const std::string essai = TiffEntrees(entrees, {flux});
    entrees.push_back({513, 4, {static_cast<uint32_t>(essai.size() - flux.size() + 24)}});
    entrees.push_back({514, 4, {static_cast<uint32_t>(flux.size())}});
  }
  return TiffEntrees(entrees, {flux});
}

// LZW codes of a GIF frame, each of the width given, packed from the lowest
// bit.
std::string CodesLzw(const std::vector<std::pair<unsigned, unsigned>>& codes) {
  std::string s;
  unsigned long accumulateur = 0;
  unsigned bits = 0;
  for (const auto& [code, largeur] : codes) {
    accumulateur |= static_cast<unsigned long>(code) << bits;
    for (bits += largeur; bits >= 8; bits -= 8, accumulateur >>= 8) s += static_cast<char>(accumulateur & 255);
  }
  if (bits > 0) s += static_cast<char>(accumulateur & 255);
  return s;
}

// The LZW codes (codes of 2 bits, so a clear code 4 and an end code 5) of
// `pixels` pixels of colour 1, each code giving as many pixels as a code
// can: the first one, each later one the entry it adds to the table, one
// pixel longer than the one before, and once the table's 4,096 entries are
// full its longest, of 4,091 pixels; the last no more than the pixels left.
// A code is read in as many bits as the next free entry needs, 12 at most.
std::string LzwUneCouleur(unsigned long long pixels) {
  std::vector<std::pair<unsigned, unsigned>> codes{{4, 3}, {1, 3}};
  unsigned largeur = 3, suivant = 6, longueur = 1;
  auto entree = [](unsigned long long n) { return n == 1 ? 1u : 6u + static_cast<unsigned>(n) - 2; };
  for (unsigned long long reste = pixels - 1; reste > 0;) {
    const unsigned long long n = std::min<unsigned long long>(suivant < 4096 ? longueur + 1 : longueur, reste);
    codes.push_back({entree(n), largeur});
    reste -= n;
    if (suivant < 4096) {
      longueur = static_cast<unsigned>(n);
      if (++suivant >= (1u << largeur) && largeur < 12) ++largeur;
    }
  }
  codes.push_back({5, largeur});
  return CodesLzw(codes);
}

// A GIF89a of a screen of `ecranL` x `ecranH` and two colours (black,
// white), then one frame of `largeur` x `hauteur` at (`gauche`, `haut`)
// whose LZW codes (of 2 bits) are `lzw`, in sub-blocks of 255 bytes; or,
// `coupe`, its first sub-block declaring 255 bytes and the file ending
// after the codes given.
std::string Gif(uint16_t ecranL, uint16_t ecranH, uint16_t gauche, uint16_t haut, uint16_t largeur, uint16_t hauteur,
                const std::string& lzw, bool coupe = false) {
  std::string s = "GIF89a";
  auto u16 = [&s](uint32_t v) { s += static_cast<char>(v & 255), s += static_cast<char>((v >> 8) & 255); };
  u16(ecranL), u16(ecranH);
  s += std::string("\x80\0\0\0\0\0\xFF\xFF\xFF", 9);
  s += '\x2C';
  u16(gauche), u16(haut), u16(largeur), u16(hauteur);
  s += std::string("\0\x02", 2);
  if (coupe) return s + '\xFF' + lzw;
  for (std::size_t i = 0; i < lzw.size(); i += 255) {
    const std::string bloc = lzw.substr(i, 255);
    s += static_cast<char>(bloc.size());
    s += bloc;
  }
  return s + std::string("\0\x3B", 2);
}

// An XBM of `largeur` x `hauteur` whose data are the characters given.
std::string Xbm(int largeur, int hauteur, const std::string& donnees) {
  return "#define x_width " + std::to_string(largeur) + "\n#define x_height " + std::to_string(hauteur) +
         "\nstatic char x_bits[] = {\n" + donnees + "\n};\n";
}

// An XPM of `largeur` x `hauteur`, one character a pixel, two colours ('a'
// black, 'b' white), then the rows given, each after `entre`.
std::string Xpm(int largeur, int hauteur, const std::vector<std::string>& lignes, const std::string& entre = ",\n") {
  std::string s = "/* XPM */\nstatic char *x[] = {\n\"" + std::to_string(largeur) + " " + std::to_string(hauteur) +
                  " 2 1\",\n\"a c #000000\",\n\"b c #FFFFFF\"";
  for (const std::string& l : lignes) s += entre + "\"" + l + "\"";
  return s + "};\n";
}

// A PNG of `largeur` x `hauteur` of 8-bit grey whose one IDAT chunk holds
// the bytes given, each chunk with its CRC.
std::string PngGris(uint32_t largeur, uint32_t hauteur, const std::string& idat) {
  auto crc = [](const std::string& octets) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char o : octets) {
      c ^= o;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
  };
  auto gros32 = [](uint32_t v) {
    std::string s;
    for (int k = 3; k >= 0; --k) s += static_cast<char>((v >> (8 * k)) & 255);
    return s;
  };
  auto bloc = [&](const std::string& type, const std::string& donnees) {
    return gros32(static_cast<uint32_t>(donnees.size())) + type + donnees + gros32(crc(type + donnees));
  };
  return std::string("\x89PNG\r\n\x1A\n", 8) +
         bloc("IHDR", gros32(largeur) + gros32(hauteur) + std::string("\x08\0\0\0\0", 5)) + bloc("IDAT", idat) +
         bloc("IEND", "");
}

// An icon whose one entry (given as 0 x 0, 256 pixels) is the PNG given.
std::string IcoPng(const std::string& png) {
  std::string s("\0\0\x01\0\x01\0\0\0\0\0\x01\0\x20\0", 14);
  for (uint32_t v : {static_cast<uint32_t>(png.size()), 22u})
    for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 255);
  return s + png;
}

// A PNG of 16 x 16 grey whose chunk after its header declares `longueur`
// bytes of type `type` and holds the bytes given, and ends the file there.
std::string PngBlocDeclare(const char* type, uint32_t longueur, const std::string& donnees) {
  auto gros32 = [](uint32_t v) {
    std::string s;
    for (int k = 3; k >= 0; --k) s += static_cast<char>((v >> (8 * k)) & 255);
    return s;
  };
  const std::string png = PngGris(16, 16, "");
  return png.substr(0, 8 + 25) + gros32(longueur) + type + donnees;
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

// Whether `octets` are refused by the drawing of images within a second of
// processor time, the largest block allocated under `plafond` bytes.
void RefuseeDansLesBornes(const std::string& octets, std::size_t plafond) {
  const double debut = test::SecondesProcesseur();
  {
    const test::PlusGrandeAllocation allocation;
    const Image im(octets.data(), octets.size());
    EXPECT_NE(im.GetLastStatus(), Ok);
    if (test::PlusGrandeAllocation::Mesuree()) {
      EXPECT_LT(allocation.Octets(), plafond);
    }
  }
  EXPECT_LT(test::SecondesProcesseur() - debut, 1.0);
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
// within a bound on processor time and on the largest block allocated (a
// file of a few hundred bytes costs about a second and a few megabytes at
// most), whatever their strips hold: beyond the file's end, nothing (at
// offset 0, of 0 bytes), a byte count libtiff estimates itself, data of a
// compression libtiff cannot decode, bytes its codec cannot read, a JBIG
// stream whose own header declares another picture or one-dimensional fax
// rows of more pixels than their make-up codes can give; rows a BMP file
// cannot hold, uncompressed or run-length coded, its header read as Qt's
// reader reads it; and, in the formats Qt decodes, fewer blocks than a JPEG
// scan's bytes can give, or pixels than a GIF frame's LZW codes, an XBM's or
// an XPM's characters, a PNG's compressed data or a PGM's samples can. And
// what a decoder goes through or allocates besides the picture: JPEG scans
// that hold no data (libjpeg goes through every block for each), a PNG
// chunk declaring more bytes than the file holds (libpng allocates it at
// its length), a TIFF whose samples its fax coding cannot have.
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
  // 126 bytes: one LZW strip of 10 bytes (a clear code, then zeros), no
  // StripByteCounts.
  const std::string lzw =
      TiffEntrees(EntreesRvb(16000, 16000, 5, 16000), {std::string("\x80", 1) + std::string(9, '\0')}, false);
  // 138 bytes: two uncompressed strips at offset 0 of 0 bytes, then ten
  // bytes.
  auto videsAZero = EntreesRvb(16000, 16000, 1, 8000);
  videsAZero.push_back({273, 3, {0, 0}});
  videsAZero.push_back({279, 3, {0, 0}});
  const std::string vides = TiffEntrees(videsAZero) + std::string(10, '\0');
  // 16,384 x 8,192 at 1 bit over a strip of 600 bytes: more than the most
  // that any codec credits for 16 MiB of rows.
  const std::string bande(600, '\x5A');
  // Run-length codes: runs of 255 pixels (two bytes each) and an end of
  // bitmap; rows of 7 pixels, each a run and an end of line.
  std::string runs;
  for (int i = 0; i < 100; ++i) runs += std::string("\xFF\x01", 2);
  runs += std::string("\0\x01", 2);
  std::string rangees;
  for (int i = 0; i < 200; ++i) rangees += std::string("\x07\x01\0\0", 4);
  // 168 bytes: 16,777,216 x 16 at 1 bit, one strip of 46 zero bytes, in
  // which a one-dimensional fax coding gives each row an early end.
  auto fax1D = [](uint32_t compression) { return TiffBinaire(16777216, 16, compression, std::string(46, '\0')); };
  // A frame of 16,000 x 16,000 of which the codes give 2,000 pixels or so,
  // cut after 48 bytes (79 bytes in all); or a pixel then the end code (35
  // bytes).
  const std::string gifCoupe = Gif(16000, 16000, 0, 0, 16000, 16000, LzwUneCouleur(1u << 20).substr(0, 48), true);
  const std::string gifUnPixel = Gif(16000, 16000, 0, 0, 16000, 16000, CodesLzw({{4, 3}, {1, 3}, {5, 3}}));
  std::string xbm80;
  for (int i = 0; i < 80; ++i) xbm80 += "0x00, ";
  // Every row written empty, one after the other: 13,180 bytes.
  const std::vector<std::string> rangeesVides(6553);
  // 8,192 x 8,192 of 8-bit grey (64 MiB, its copy 256 MiB) over 100 bytes
  // of compressed data, which give at most 103,200 bytes of rows.
  const std::string pngGris = PngGris(8192, 8192, std::string("\x78\x9C", 2) + std::string(98, '\0'));
  // 16,384 x 13,000 at 8 bits over 1,100 bytes, its header's size field
  // made to say one of the larger headers that begin with the 40-byte one's
  // fields.
  auto bmpEntete = [](uint32_t taille) {
    std::string b = BmpEntete(16384, 13000, 8, std::string(1100, '\0'));
    std::memcpy(b.data() + 14, &taille, 4);
    return b;
  };
  // 51 bytes: a PNG's header, then a text chunk declaring 2^31 - 1 bytes
  // with 10 of them.
  const std::string pngTexteGeant = PngBlocDeclare("tEXt", 0x7FFFFFFF, std::string("Comment\0ab", 10));
  // 8 x 8 in Group 4, 60,000 samples of 60,000 bits a pixel: a row of
  // 3.6 GB.
  const std::string faxEchantillons = TiffEntrees({{256, 4, {8}},
                                                   {257, 4, {8}},
                                                   {258, 3, {60000}},
                                                   {259, 3, {COMPRESSION_CCITTFAX4}},
                                                   {262, 3, {PHOTOMETRIC_MINISWHITE}},
                                                   {277, 3, {60000}},
                                                   {278, 4, {8}}},
                                                  {std::string(16, '\0')});
  // A restart marker every 64 blocks.
  const std::string redemarrages("\xFF\xDD\0\x04\0\x40", 6);
  const std::vector<Cas> cas = {
      {"tiff 46000 x 46000", TiffMain(46000, 46000, std::string(64, '\0'))},
      {"tiff 65535 x 32767", TiffMain(65535, 32767, std::string(64, '\0'))},
      {"tiff 1 x 2^31", TiffMain(1, 0x7FFFFFFF, std::string(64, '\0'))},
      {"tiff 0 x 5", TiffMain(0, 5, std::string(64, '\0'))},
      {"tiff 16000 x 16000, strip beyond the end", TiffMain(16000, 16000, std::string(64, '\0'), 16000u * 16000u * 3u)},
      {"tiff 16000 x 16000 in LZW without byte counts", lzw},
      {"tiff 16000 x 16000, strips at 0 of 0 bytes", vides},
      {"tiff 16384 x 8192 at 1 bit, compression 65281", TiffBinaire(16384, 8192, kCompressionInconnue, bande)},
      // Refused whether libtiff has the Zstandard codec or not.
      {"tiff 16384 x 8192 at 1 bit in Zstandard, bytes that do not decode",
       TiffBinaire(16384, 8192, COMPRESSION_ZSTD, bande)},
      // The stream's own header sizes the decoder's planes: 2,147,483,671
      // pixels wide (a bit set in its width), or 134,217,728 rows in one
      // stripe.
      {"tiff 23 x 17 in JBIG, its stream 2147483671 x 17", TiffJbig(FluxJbig(0x80000017u))},
      {"tiff 23 x 17 in JBIG, its stream 23 x 134217728 in one stripe",
       TiffJbig(FluxJbig(23, 1u << 27, 1u << 27))},
      {"bmp 60000 x 60000", bmpGeant},
      {"bmp 16384 x 16384 in RLE8, 200 bytes of runs", BmpEntete(16384, 16384, 8, runs, BI_RLE8)},
      {"bmp 16384 x 16384 in RLE4, 200 bytes of runs", BmpEntete(16384, 16384, 4, runs, BI_RLE4)},
      {"bmp 7 x 33554437 in RLE8, 200 rows", BmpEntete(7, 33554437, 8, rangees, BI_RLE8)},
      {"bmp 7 x 33554437 at 1 bit, 20 bytes of rows", BmpEntete(7, 33554437, 1, std::string(20, '\0'))},
      {"png 45056 x 45056", pngGeant},
      // The size field is 32 bits, and a header whose size is not 40, 64,
      // 108 or 124 is read as the old 12-byte one.
      {"bmp 16384 x 13000 at 8 bits, header size 12 + 65536", BmpAncienGeant(12 + 65536)},
      {"bmp 16384 x 13000 at 8 bits, header size 0xFD00000C", BmpAncienGeant(0xFD00000Cu)},
      {"bmp 16384 x 13000 at 8 bits, header size 64", bmpEntete(64)},
      {"bmp 16384 x 13000 at 8 bits, header size 108", bmpEntete(108)},
      {"bmp 16384 x 13000 at 8 bits, header size 124", bmpEntete(124)},
      {"tiff 16777216 x 16 at 1 bit in CCITT RLE, 46 bytes", fax1D(COMPRESSION_CCITTRLE)},
      {"tiff 16777216 x 16 at 1 bit in CCITT RLE words, 46 bytes", fax1D(COMPRESSION_CCITTRLEW)},
      {"tiff 16777216 x 16 at 1 bit in Group 3 1-D, 46 bytes", fax1D(COMPRESSION_CCITTFAX3)},
      {"jpeg 16000 x 16000, cut 40 bytes into its scan", JpegAnnonce(false, 16000, 16000, 40)},
      {"jpeg 16000 x 16000 progressive, cut 40 bytes into its first scan", JpegAnnonce(true, 16000, 16000, 40)},
      // libjpeg reads on right after a comment's or an application's
      // segment too short for its own length field: so must the judging of
      // the scans.
      {"jpeg 16000 x 16000, cut 40 bytes into its scan, a comment of length 0 after its start",
       test::JpegApresDebut(JpegAnnonce(false, 16000, 16000, 40), std::string("\xFF\xFE\0\0", 4))},
      {"jpeg 12000 x 12000 progressive grey, cut after its scan's header, an APP14 of length 1 after its start",
       test::JpegApresDebut(JpegAnnonce(true, 12000, 12000, 0, 0, true), std::string("\xFF\xEE\0\x01", 4))},
      {"xbm 16000 x 16000, two bytes", Xbm(16000, 16000, "0x00, 0x00")},
      {"xbm 12000 x 12000, 80 bytes", Xbm(12000, 12000, xbm80)},
      {"gif 16000 x 16000, its codes cut after 48 bytes", gifCoupe},
      {"gif 16000 x 16000, a pixel then the end code", gifUnPixel},
      {"xpm 32767 x 6553, each row empty", Xpm(32767, 6553, rangeesVides, "")},
      {"png 8192 x 8192 grey, 100 bytes of IDAT", pngGris},
      {"ico of a png 8192 x 8192 grey, 100 bytes of IDAT", IcoPng(pngGris)},
      {"pgm 8192 x 8192, 10 bytes of samples", "P5\n8192 8192\n255\n" + std::string(10, '\0')},
      {"pgm plain 8192 x 8192, 10 samples", "P2\n8192 8192\n255\n" + Repete("0 ", 10)},
      // 50 KB of scan headers, a bit for each block of the picture, where
      // each scan's own data count.
      {"jpeg 5056 x 5056 progressive grey, 5000 scans that hold no data", JpegBalayagesVides(5056, 5056, 5000)},
      // Its DC scan whole: the scans after a comment are judged still.
      {"jpeg 4096 x 4096 progressive grey, a comment of length 0 after its DC scan, then 200 scans that hold no "
       "data",
       JpegBalayagesVides(4096, 4096, 201, 65536, std::string("\xFF\xFE\0\0", 4))},
      // A byte after a 0xFF that is no marker (0xFF02, 0xFF05), met in a
      // scan's data where a restart marker is due, has libjpeg skip to the
      // next marker, reading no length, and decode on: the scans after it
      // are judged, whatever length its next bytes would make (0x07D4: the
      // length field, the restart marker and the 200 scan headers after
      // it).
      {"jpeg 4096 x 4096 progressive grey with restart intervals, 0xFF02 of length 0 before a restart marker in "
       "its DC scan, then 200 scans that hold no data",
       test::JpegApresDebut(JpegBalayagesVides(4096, 4096, 201, 65536, std::string("\xFF\x02\0\0\xFF\xD0", 6)),
                            redemarrages)},
      {"jpeg 4096 x 4096 progressive grey with restart intervals, 0xFF02 of a length that covers the 200 scans "
       "after it, which hold no data",
       test::JpegApresDebut(JpegBalayagesVides(4096, 4096, 201, 65536, std::string("\xFF\x02\x07\xD4\xFF\xD0", 6)),
                            redemarrages)},
      {"jpeg 4096 x 4096 progressive grey in arithmetic coding with restart intervals, 0xFF05 of a length that "
       "covers the 200 scans after it, which hold no data",
       test::JpegApresDebut(JpegBalayagesVides(4096, 4096, 201, 0, std::string("\xFF\x05\x07\xD4\xFF\xD0", 6), true),
                            redemarrages)},
      {"png 16 x 16, a text chunk declaring 2^31 - 1 bytes in a file of 51", pngTexteGeant},
      {"ico of that png", IcoPng(pngTexteGeant)},
      // 144 MB of rows in 71,000 bytes: 2,048 decoded bytes a byte, where
      // a bit a block of 64 gives 512.
      {"tiff 12000 x 12000 grey in JPEG, 71,000 zero bytes of data",
       TiffJpegGris(COMPRESSION_JPEG, 12000, 12000, 71000)},
      {"tiff 12000 x 12000 grey in old-style JPEG, 71,000 zero bytes of data",
       TiffJpegGris(COMPRESSION_OJPEG, 12000, 12000, 71000)},
      {"tiff 8 x 8 in Group 4, 60000 samples of 60000 bits", faxEchantillons},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // A few hundred bytes, a few kilobytes for an XPM that writes each of
    // its rows, or 50 to 70 KB for the JPEG data that would cost a pass
    // over 25 or 144 million pixels.
    ASSERT_LT(c.octets.size(), 80000u);
    RefuseeDansLesBornes(c.octets, 16u << 20);
  }
}

// A TIFF written without StripByteCounts, whose strips libtiff reads whole
// from the byte counts it estimates (the rows' bytes when uncompressed, the
// rest of the file, shared among the planes, when compressed), is read
// whole.
TEST(RobustesseImages, TiffSansOctetsDeBandesLu) {
  const uint32_t l = 5, h = 4;
  std::string pixels;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < l; ++x)
      pixels += {static_cast<char>(x * 50), static_cast<char>(y * 60), static_cast<char>(200)};
  // Separate planes: libtiff estimates the counts of as many strips as
  // samples, not of more.
  auto plan = [&](std::size_t echantillon) {
    std::string p;
    for (std::size_t i = echantillon; i < pixels.size(); i += 3) p += pixels[i];
    return p;
  };
  auto plans = EntreesRvb(l, h, 5, h);
  plans.push_back({284, 3, {2}});
  const struct {
    const char* nom;
    std::string octets;
  } cas[] = {
      {"uncompressed, one strip", TiffEntrees(EntreesRvb(l, h, 1, h), {pixels}, false)},
      {"LZW, one strip", TiffEntrees(EntreesRvb(l, h, 5, h), {LzwLitteral(pixels)}, false)},
      {"LZW, a strip a plane",
       TiffEntrees(plans, {LzwLitteral(plan(0)), LzwLitteral(plan(1)), LzwLitteral(plan(2))}, false)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Bitmap b(c.octets.data(), c.octets.size());
    ASSERT_EQ(b.GetLastStatus(), Ok);
    ASSERT_EQ(b.GetWidth(), l);
    ASSERT_EQ(b.GetHeight(), h);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < l; ++x) {
        Color couleur;
        ASSERT_EQ(b.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &couleur), Ok);
        EXPECT_EQ(couleur.GetValue(), 0xFF000000u | (x * 50) << 16 | (y * 60) << 8 | 200u) << x << " " << y;
      }
  }
}

// A strip that cannot be decoded after one that can: the picture is
// refused rather than drawn with the rows that strip should have given.
TEST(RobustesseImages, TiffBandeIllisibleRefusee) {
  const uint32_t l = 5, h = 4;
  const std::string deuxLignes(l * 2 * 3, '\x40');
  const struct {
    const char* nom;
    std::vector<std::string> bandes;
  } cas[] = {
      {"second LZW strip of bad codes", {LzwLitteral(deuxLignes), std::string(10, '\xFF')}},
      {"second LZW strip cut short", {LzwLitteral(deuxLignes), LzwLitteral(deuxLignes).substr(0, 8)}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string octets = TiffEntrees(EntreesRvb(l, h, 5, 2), c.bandes);
    const Image im(octets.data(), octets.size());
    EXPECT_NE(im.GetLastStatus(), Ok);
    EXPECT_EQ(im.GetWidth(), 0u);
  }
  // Both strips whole: read.
  const std::string entier = TiffEntrees(EntreesRvb(l, h, 5, 2), {LzwLitteral(deuxLignes), LzwLitteral(deuxLignes)});
  const Image im(entier.data(), entier.size());
  EXPECT_EQ(im.GetLastStatus(), Ok);
}

// A JBIG TIFF is read when the header of its strip's stream declares one
// plane of the TIFF's width and height, in either bit order; otherwise it is
// refused, the picture never decoded in a shape that is not the TIFF's.
TEST(RobustesseImages, TiffJbigSelonLEnteteDeSonFlux) {
  std::string deuxPlans = FluxJbig(), hauteurVariable = FluxJbig();
  deuxPlans[2] = 2;
  hauteurVariable[19] |= 0x20;  // VLENGTH
  const struct {
    const char* nom;
    std::string octets;
    bool lu;
  } cas[] = {
      {"as libjbig wrote it", TiffJbig(FluxJbig()), true},
      {"as libjbig wrote it, FillOrder 2", TiffJbig(FluxJbig(), FILLORDER_LSB2MSB), true},
      // Rows of the same bytes as the TIFF's, filled in a shape not its own.
      {"a stream 22 wide", TiffJbig(FluxJbig(22)), false},
      {"a stream 24 wide", TiffJbig(FluxJbig(24)), false},
      // Rows the stream does not give would keep what the buffer held.
      {"a stream of 16 rows", TiffJbig(FluxJbig(23, 16)), false},
      {"a stream of 18 rows", TiffJbig(FluxJbig(23, 18)), false},
      {"a stream whose height a later marker may change", TiffJbig(hauteurVariable), false},
      {"a stream of two planes", TiffJbig(deuxPlans), false},
      {"a strip shorter than a stream's header", TiffJbig(FluxJbig().substr(0, 19)), false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Bitmap b(c.octets.data(), c.octets.size());
    if (!c.lu) {
      EXPECT_NE(b.GetLastStatus(), Ok);
      continue;
    }
    ASSERT_EQ(b.GetLastStatus(), Ok);
    ASSERT_EQ(b.GetWidth(), 23u);
    ASSERT_EQ(b.GetHeight(), 17u);
    int fautes = 0;
    for (uint32_t y = 0; y < 17; ++y)
      for (uint32_t x = 0; x < 23; ++x) {
        Color couleur;
        ASSERT_EQ(b.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &couleur), Ok);
        if (couleur.GetValue() != (NoirJbig(x, y) ? 0xFF000000u : 0xFFFFFFFFu)) ++fautes;
      }
    EXPECT_EQ(fautes, 0);
  }
}

// A run-length coded BMP is read when its codes can give every pixel of the
// picture: 255 pixels for each two bytes at most. Rows of 300 pixels, runs
// of 255 and 45 (black, white), then an end of line; or one row of two runs
// of 255 (white, black) and nothing after, 510 pixels: one more, and a
// pixel is left that no code gives.
TEST(RobustesseImages, BmpRleBorneParSesOctets) {
  constexpr ARGB kNoir = 0xFF000000u, kBlanc = 0xFFFFFFFFu;
  const std::string lignes8("\xFF\x00\x2D\x01\0\0\xFF\x00\x2D\x01\0\0\0\x01", 14);
  const std::string lignes4("\xFF\x00\x2D\x11\0\0\xFF\x00\x2D\x11\0\0\0\x01", 14);
  const std::string deuxRuns8("\xFF\x01\xFF\x00", 4);
  const std::string deuxRuns4("\xFF\x11\xFF\x00", 4);
  const struct {
    const char* nom;
    std::string octets;
    uint32_t largeur;         // 0: refused
    ARGB premiers, suivants;  // the first 255 pixels of a row, the others
  } cas[] = {
      {"RLE8 300 x 2", BmpEntete(300, 2, 8, lignes8, BI_RLE8), 300, kNoir, kBlanc},
      {"RLE4 300 x 2", BmpEntete(300, 2, 4, lignes4, BI_RLE4), 300, kNoir, kBlanc},
      {"RLE8 510 x 1 in two runs", BmpEntete(510, 1, 8, deuxRuns8, BI_RLE8), 510, kBlanc, kNoir},
      {"RLE4 510 x 1 in two runs", BmpEntete(510, 1, 4, deuxRuns4, BI_RLE4), 510, kBlanc, kNoir},
      {"RLE8 511 x 1 in two runs", BmpEntete(511, 1, 8, deuxRuns8, BI_RLE8), 0, 0, 0},
      {"RLE4 511 x 1 in two runs", BmpEntete(511, 1, 4, deuxRuns4, BI_RLE4), 0, 0, 0},
      {"RLE8 1 x 511 in two runs", BmpEntete(1, 511, 8, deuxRuns8, BI_RLE8), 0, 0, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Bitmap b(c.octets.data(), c.octets.size());
    if (c.largeur == 0) {
      EXPECT_NE(b.GetLastStatus(), Ok);
      continue;
    }
    ASSERT_EQ(b.GetLastStatus(), Ok);
    ASSERT_EQ(b.GetWidth(), c.largeur);
    for (INT y = 0; y < static_cast<INT>(b.GetHeight()); ++y)
      for (INT x = 0; x < static_cast<INT>(c.largeur); ++x) {
        Color couleur;
        ASSERT_EQ(b.GetPixel(x, y, &couleur), Ok);
        ASSERT_EQ(couleur.GetValue(), x < 255 ? c.premiers : c.suivants) << x << " " << y;
      }
  }
}

// A JPEG TIFF written by libtiff, of smooth colours (red across, green
// down, blue fixed; grey across and down), and where its first strip or
// tile lies in the file.
struct TiffJpeg {
  std::string octets;
  uint64_t debutPremiere = 0, octetsPremiere = 0;
};
struct FormeJpeg {
  const char* nom;
  uint32_t largeur, hauteur;
  uint16_t photometrie, horizontal, vertical;  // YCbCr subsampling
  uint32_t lignes, tuile;                      // rows a strip, or square tiles
};
uint8_t Rouge(const FormeJpeg& f, uint32_t x) {
  return static_cast<uint8_t>(x * 255 / (f.largeur - 1));
}
uint8_t Vert(const FormeJpeg& f, uint32_t y) {
  return static_cast<uint8_t>(y * 255 / std::max(f.hauteur - 1, 1u));
}
uint8_t Gris(const FormeJpeg& f, uint32_t x, uint32_t y) {
  return static_cast<uint8_t>((x + y) * 255 / (f.largeur + f.hauteur - 2));
}
TiffJpeg EcrireTiffJpeg(const FormeJpeg& f) {
  const std::string chemin = test::Temporaire() + "/jpeg.tif";
  TIFF* t = TIFFOpen(chemin.c_str(), "w");
  EXPECT_NE(t, nullptr);
  if (!t) return {};
  const bool gris = f.photometrie == PHOTOMETRIC_MINISBLACK;
  const uint32_t echantillons = gris ? 1 : 3;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, f.largeur);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, f.hauteur);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, echantillons);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, f.photometrie);
  if (f.photometrie == PHOTOMETRIC_YCBCR) {
    TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, f.horizontal, f.vertical);
    TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);  // given RGB, libjpeg converts
  }
  auto pixel = [&](uint32_t x, uint32_t y, unsigned char* p) {
    if (gris) {
      p[0] = Gris(f, x, y);
    } else {
      p[0] = Rouge(f, x), p[1] = Vert(f, y), p[2] = 96;
    }
  };
  bool ecrit = true;
  if (f.tuile) {
    TIFFSetField(t, TIFFTAG_TILEWIDTH, f.tuile);
    TIFFSetField(t, TIFFTAG_TILELENGTH, f.tuile);
    std::vector<unsigned char> tuile(static_cast<std::size_t>(f.tuile) * f.tuile * echantillons);
    for (uint32_t ty = 0; ty < f.hauteur; ty += f.tuile)
      for (uint32_t tx = 0; tx < f.largeur; tx += f.tuile) {
        for (uint32_t y = 0; y < f.tuile; ++y)
          for (uint32_t x = 0; x < f.tuile; ++x)
            pixel(std::min(tx + x, f.largeur - 1), std::min(ty + y, f.hauteur - 1),
                  &tuile[(static_cast<std::size_t>(y) * f.tuile + x) * echantillons]);
        ecrit = ecrit && TIFFWriteTile(t, tuile.data(), tx, ty, 0, 0) > 0;
      }
  } else {
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, f.lignes);
    std::vector<unsigned char> ligne(static_cast<std::size_t>(f.largeur) * echantillons);
    for (uint32_t y = 0; y < f.hauteur; ++y) {
      for (uint32_t x = 0; x < f.largeur; ++x) pixel(x, y, &ligne[static_cast<std::size_t>(x) * echantillons]);
      ecrit = ecrit && TIFFWriteScanline(t, ligne.data(), y, 0) == 1;
    }
  }
  TIFFClose(t);
  EXPECT_TRUE(ecrit);
  TiffJpeg resultat;
  t = TIFFOpen(chemin.c_str(), "r");
  if (t) {
    resultat.debutPremiere = TIFFGetStrileOffset(t, 0);
    resultat.octetsPremiere = TIFFGetStrileByteCount(t, 0);
    TIFFClose(t);
  }
  resultat.octets = test::LireOctets(chemin);
  return resultat;
}

// JPEG TIFFs as libtiff writes them, in YCbCr subsampled (2 x 4 gives rows
// of blocks of 32 rows), RGB and grey, in strips (one for the whole picture,
// shorter than a row of blocks) and in tiles: read whole, the largest block
// allocated no more than the picture and a little. Their first strip or
// tile made of bytes that are not JPEG: refused, the largest block no more
// than the file and a little (a few rows decoded, not a strip as large as
// the picture).
TEST(RobustesseImages, TiffJpegLuOuRefuseSansDecoderUneBandeEntiere) {
  constexpr std::size_t kMarge = 1u << 20;
  const FormeJpeg formes[] = {
      {"YCbCr 2 x 2, 4096 x 4096 in one strip", 4096, 4096, PHOTOMETRIC_YCBCR, 2, 2, 4096, 0},
      {"YCbCr 2 x 4, one strip", 300, 200, PHOTOMETRIC_YCBCR, 2, 4, 200, 0},
      {"YCbCr 4 x 1, one strip", 300, 200, PHOTOMETRIC_YCBCR, 4, 1, 200, 0},
      {"YCbCr 2 x 2, tiles of 128", 300, 200, PHOTOMETRIC_YCBCR, 2, 2, 0, 128},
      {"RGB, strips of 16 rows", 300, 200, PHOTOMETRIC_RGB, 1, 1, 16, 0},
      {"grey, one strip of 5 rows", 300, 5, PHOTOMETRIC_MINISBLACK, 1, 1, 5, 0},
  };
  for (const FormeJpeg& f : formes) {
    SCOPED_TRACE(f.nom);
    TiffJpeg tiff = EcrireTiffJpeg(f);
    ASSERT_GT(tiff.octetsPremiere, 0u);
    ASSERT_LE(tiff.debutPremiere + tiff.octetsPremiere, tiff.octets.size());
    const std::size_t image = static_cast<std::size_t>(f.largeur) * f.hauteur * 4;
    {
      const test::PlusGrandeAllocation allocation;
      Bitmap b(tiff.octets.data(), tiff.octets.size());
      ASSERT_EQ(b.GetLastStatus(), Ok);
      ASSERT_EQ(b.GetWidth(), f.largeur);
      ASSERT_EQ(b.GetHeight(), f.hauteur);
      if (test::PlusGrandeAllocation::Mesuree()) {
        EXPECT_LE(allocation.Octets(), image + kMarge);
      }
      int fautes = 0;
      for (uint32_t y = 0; y < f.hauteur; y += 1 + f.hauteur / 40)
        for (uint32_t x = 0; x < f.largeur; x += 1 + f.largeur / 40) {
          Color c;
          ASSERT_EQ(b.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c), Ok);
          const bool gris = f.photometrie == PHOTOMETRIC_MINISBLACK;
          const int attendu[3] = {gris ? Gris(f, x, y) : Rouge(f, x), gris ? Gris(f, x, y) : Vert(f, y),
                                  gris ? Gris(f, x, y) : 96};
          if (std::abs(c.GetR() - attendu[0]) > 12 || std::abs(c.GetG() - attendu[1]) > 12 ||
              std::abs(c.GetB() - attendu[2]) > 12)
            ++fautes;
        }
      EXPECT_EQ(fautes, 0);
    }
    std::fill_n(tiff.octets.begin() + static_cast<std::ptrdiff_t>(tiff.debutPremiere),
                static_cast<std::ptrdiff_t>(tiff.octetsPremiere), '\x5A');
    {
      const test::PlusGrandeAllocation allocation;
      const Image im(tiff.octets.data(), tiff.octets.size());
      EXPECT_NE(im.GetLastStatus(), Ok);
      if (test::PlusGrandeAllocation::Mesuree()) {
        EXPECT_LE(allocation.Octets(), tiff.octets.size() + kMarge);
      }
    }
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

// A picture Qt decodes in fewer than 32 bits counts against the ceiling
// with the copy in 32 bits it is converted to, both held at once, before
// either is made: a PNG of some 33 KB declaring 16,384 x 16,384 at 1 bit
// (32 MiB decoded, then a copy of 1 GiB) is refused at the cost of its
// header.
TEST(RobustesseImages, CopieEn32BitsDansLePlafond) {
  QImage binaire(16384, 16384, QImage::Format_Mono);
  ASSERT_FALSE(binaire.isNull());
  binaire.fill(0);
  const std::string png = Coder(binaire, "PNG");
  binaire = QImage();
  ASSERT_LT(png.size(), 64000u);
  RefuseeDansLesBornes(png, 4u << 20);
}

// A progressive JPEG has libjpeg hold the coefficients of its whole
// picture (64 of 2 bytes a block, every component) besides the picture Qt
// builds: both count against the ceiling. 12,800 x 12,800 (655 MB in 32
// bits, 491 MB of coefficients in 4:2:0) over 500,000 bytes in its first
// scan, enough for a bit a block of each component: refused at the cost of
// its header. A progressive JPEG Qt writes is read.
TEST(RobustesseImages, CoefficientsJpegDansLePlafond) {
  RefuseeDansLesBornes(JpegAnnonce(true, 12800, 12800, 0, 500000), 4u << 20);
  QImage im(640, 480, QImage::Format_RGB32);
  im.fill(qRgb(40, 160, 220));
  const std::string jpeg = CoderJpeg(im, true);
  ASSERT_FALSE(jpeg.empty());
  const Image lue(jpeg.data(), jpeg.size());
  EXPECT_EQ(lue.GetLastStatus(), Ok);
  EXPECT_EQ(lue.GetWidth(), 640u);
}

// A BMP of 13 x 7 pixels at `bits` a pixel: 1, 4 or 8 through a table of
// as many colours as the depth holds, 16 at most; 24 or 32 direct.
// Uncompressed, or in run-length codes (a run of one pixel each, each row
// ended); its rows stored bottom-up or, `hautEnBas`, top-down under a
// negative height.
constexpr int kLargeurMotifBmp = 13, kHauteurMotifBmp = 7;
int CouleursMotifBmp(uint16_t bits) { return bits <= 8 ? std::min(1 << bits, 16) : 0; }
ARGB CouleurMotifBmp(uint16_t bits, int x, int y) {
  if (bits <= 8) {
    const int i = (x + 3 * y) % CouleursMotifBmp(bits);
    return Color::MakeARGB(255, static_cast<BYTE>(i * 16), static_cast<BYTE>(255 - i * 16), static_cast<BYTE>(i * 8));
  }
  return Color::MakeARGB(255, static_cast<BYTE>(x * 19), static_cast<BYTE>(y * 36), static_cast<BYTE>((x + y) * 9));
}
std::string BmpMotif(uint16_t bits, uint32_t compression, bool hautEnBas) {
  const int couleurs = CouleursMotifBmp(bits);
  std::string pixels;
  for (int k = 0; k < kHauteurMotifBmp; ++k) {
    const int y = hautEnBas ? k : kHauteurMotifBmp - 1 - k;
    auto indice = [&](int x) { return (x + 3 * y) % couleurs; };
    if (compression == BI_RLE8) {
      for (int x = 0; x < kLargeurMotifBmp; ++x) pixels += {'\x01', static_cast<char>(indice(x))};
      pixels += std::string(2, '\0');
      continue;
    }
    if (compression == BI_RLE4) {
      for (int x = 0; x < kLargeurMotifBmp; x += 2) {
        const bool deux = x + 1 < kLargeurMotifBmp;
        pixels += {static_cast<char>(deux ? 2 : 1), static_cast<char>(indice(x) << 4 | (deux ? indice(x + 1) : 0))};
      }
      pixels += std::string(2, '\0');
      continue;
    }
    std::string ligne;
    if (bits <= 8) {
      unsigned accumulateur = 0, n = 0;
      for (int x = 0; x < kLargeurMotifBmp; ++x) {
        accumulateur = accumulateur << bits | static_cast<unsigned>(indice(x));
        if ((n += bits) == 8) ligne += static_cast<char>(accumulateur), accumulateur = 0, n = 0;
      }
      if (n > 0) ligne += static_cast<char>(accumulateur << (8 - n));
    } else {
      for (int x = 0; x < kLargeurMotifBmp; ++x) {
        const Color c(CouleurMotifBmp(bits, x, y));
        ligne += {static_cast<char>(c.GetB()), static_cast<char>(c.GetG()), static_cast<char>(c.GetR())};
        if (bits == 32) ligne += '\0';
      }
    }
    ligne.resize((ligne.size() + 3) / 4 * 4, '\0');
    pixels += ligne;
  }
  if (compression != BI_RGB) pixels += std::string("\0\x01", 2);
  std::string table;
  for (int i = 0; i < couleurs; ++i) {
    const Color c(CouleurMotifBmp(bits, i, 0));
    table += {static_cast<char>(c.GetB()), static_cast<char>(c.GetG()), static_cast<char>(c.GetR()), '\0'};
  }
  const uint32_t debut = 14 + 40 + static_cast<uint32_t>(table.size());
  BITMAPFILEHEADER f{TYPE_BITMAP_BM, debut + static_cast<uint32_t>(pixels.size()), 0, 0, debut};
  BITMAPINFOHEADER i{40,          kLargeurMotifBmp, hautEnBas ? -kHauteurMotifBmp : kHauteurMotifBmp,
                     1,           bits,             compression,
                     static_cast<DWORD>(pixels.size()), 0, 0,
                     static_cast<DWORD>(couleurs), 0};
  std::string s(reinterpret_cast<const char*>(&f), sizeof f);
  s.append(reinterpret_cast<const char*>(&i), sizeof i);
  return s + table + pixels;
}

// A BMP stored top-down, under a negative height, is read as Qt reads it:
// pixel for pixel the BMP of the same picture stored bottom-up, at every
// depth, uncompressed and in run-length codes.
TEST(RobustesseImages, BmpDeHautEnBasLuCommeDeBasEnHaut) {
  const struct {
    const char* nom;
    uint16_t bits;
    uint32_t compression;
  } cas[] = {{"1 bit", 1, BI_RGB},   {"4 bits", 4, BI_RGB}, {"8 bits", 8, BI_RGB},  {"24 bits", 24, BI_RGB},
             {"32 bits", 32, BI_RGB}, {"RLE8", 8, BI_RLE8}, {"RLE4", 4, BI_RLE4}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string basEnHaut = BmpMotif(c.bits, c.compression, false), hautEnBas = BmpMotif(c.bits, c.compression, true);
    Bitmap bas(basEnHaut.data(), basEnHaut.size()), haut(hautEnBas.data(), hautEnBas.size());
    ASSERT_EQ(bas.GetLastStatus(), Ok);
    ASSERT_EQ(haut.GetLastStatus(), Ok);
    ASSERT_EQ(haut.GetWidth(), static_cast<UINT>(kLargeurMotifBmp));
    ASSERT_EQ(haut.GetHeight(), static_cast<UINT>(kHauteurMotifBmp));
    int fautes = 0;
    for (int y = 0; y < kHauteurMotifBmp; ++y)
      for (int x = 0; x < kLargeurMotifBmp; ++x) {
        Color h, b;
        ASSERT_EQ(haut.GetPixel(x, y, &h), Ok);
        ASSERT_EQ(bas.GetPixel(x, y, &b), Ok);
        if (h.GetValue() != b.GetValue() || (b.GetValue() & 0xFFFFFFu) != (CouleurMotifBmp(c.bits, x, y) & 0xFFFFFFu))
          ++fautes;
      }
    EXPECT_EQ(fautes, 0);
  }
}

// Pictures whose codes give every pixel at the most those codes can give
// are read whole: one-dimensional fax rows of make-up codes of 1,664 pixels
// in 6 bits, a blank Group 4 page of a bit a row, a GIF frame each of whose
// codes is one pixel longer than the one before, an XBM of 3 characters a
// byte ("0x0", the next "0x" starting at the byte's last digit), plain PGM
// of a digit and a space a sample, an XPM of a character a pixel, the PNG
// Qt writes of one grey, and the progressive JPEG it writes of one grey,
// whose AC scans are runs of 32,767 empty blocks. Declared larger over the
// same bytes (or an XPM whose rows are empty), their decoders would fill in
// what the bytes do not give: refused. A GIF whose screen is larger than
// its frame is read, the rest of the screen background. libjpeg goes
// through every block of a picture for each of its scans: a JPEG of 100
// scans is read, one of 101 refused.
TEST(RobustesseImages, ImagesAuPlusDeCeQueDonnentLeursCodes) {
  constexpr ARGB kBlanc = 0xFFFFFFFFu, kNoir = 0xFF000000u;
  // 166,400 pixels a row: 100 make-up codes and the end of the run; or the
  // same codes ended by an end of line in rows twice as wide.
  const std::string ligne1664 = Repete(kBlanc1664, 100) + kBlancZero;
  const std::vector<std::string> lignesRle(16, ligne1664), lignesCourtes(16, Repete(kBlanc1664, 100) + kFinDeLigne),
      lignesG3(16, kFinDeLigne + ligne1664);
  // 16,384 x 1,024: a vertical code of one bit a row, then the end of the
  // page (two ends of line): 131 bytes.
  const std::string pageG4 = Bits({Repete("1", 1024) + kFinDeLigne + kFinDeLigne}, false);
  const std::string gif4096 = LzwUneCouleur(4096u * 4096u);
  const std::string xbm3 = Repete("0x0", 64) + "0";  // 64 bytes of 0
  QImage gris(4096, 4096, QImage::Format_Grayscale8);
  gris.fill(200);
  const std::string png = Coder(gris, "PNG");
  const std::string jpeg = CoderJpeg(gris, true);
  ASSERT_FALSE(jpeg.empty());
  gris = QImage();
  const struct {
    const char* nom;
    std::string octets;
    uint32_t largeur, hauteur;  // 0: refused
    ARGB couleur;               // of the pixel at (0, 0) and of the last one
  } cas[] = {
      {"tiff RLE 166400 x 16, make-up codes", TiffBinaire(166400, 16, COMPRESSION_CCITTRLE, Bits(lignesRle, true)),
       166400, 16, kBlanc},
      {"tiff RLE 332800 x 16, the same codes, each row ended early",
       TiffBinaire(332800, 16, COMPRESSION_CCITTRLE, Bits(lignesCourtes, true)), 0, 0, 0},
      {"tiff Group 3 1-D 166400 x 16, make-up codes",
       TiffBinaire(166400, 16, COMPRESSION_CCITTFAX3, Bits(lignesG3, false)), 166400, 16, kBlanc},
      {"tiff Group 4 blank page 16384 x 1024 in 131 bytes", TiffBinaire(16384, 1024, COMPRESSION_CCITTFAX4, pageG4),
       16384, 1024, kBlanc},
      {"gif 4096 x 4096 of one colour", Gif(4096, 4096, 0, 0, 4096, 4096, gif4096), 4096, 4096, kBlanc},
      {"gif 4096 x 4200, the same codes", Gif(4096, 4200, 0, 0, 4096, 4200, gif4096), 0, 0, 0},
      {"gif screen 4096 x 4096, a frame of one pixel", Gif(4096, 4096, 0, 0, 1, 1, CodesLzw({{4, 3}, {1, 3}, {5, 3}})),
       4096, 4096, 0},
      {"xbm 64 x 8, three characters a byte", Xbm(64, 8, xbm3), 64, 8, kBlanc},
      {"xbm 64 x 9, the same characters", Xbm(64, 9, xbm3), 0, 0, 0},
      {"pgm plain 3 x 2", "P2\n3 2\n255\n0 0 0 0 0 0", 3, 2, kNoir},
      {"pgm plain 3 x 3, the same samples", "P2\n3 3\n255\n0 0 0 0 0 0", 0, 0, 0},
      {"xpm 4 x 2", Xpm(4, 2, {"abbb", "bbba"}), 4, 2, kNoir},
      {"xpm 64 x 64, each row empty", Xpm(64, 64, std::vector<std::string>(64)), 0, 0, 0},
      {"png 4096 x 4096 of one grey, as Qt writes it", png, 4096, 4096, 0xFFC8C8C8u},
      {"jpeg 4096 x 4096 of one grey, progressive, as Qt writes it", jpeg, 4096, 4096, 0},
      {"jpeg 64 x 64 in 100 scans", test::JpegEnBalayages(100), 64, 64, 0},
      {"jpeg 64 x 64 in 101 scans", test::JpegEnBalayages(101), 0, 0, 0},
      // Its components of ids 1, 4, 1, the first scan naming 1 and 1.
      {"jpeg 64 x 64 of components 1, 4, 1 in 100 scans", test::JpegIdsUnQuatreUn(100), 64, 64, 0},
      {"jpeg 64 x 64 of components 1, 4, 1 in 101 scans in arithmetic coding", test::JpegIdsUnQuatreUn(101, true), 0, 0,
       0},
      {"jpeg 64 x 64 in 101 scans, a comment of length 0 after the first",
       test::JpegApresPremierBalayage(test::JpegEnBalayages(101), std::string("\xFF\xFE\0\0", 4)), 0, 0, 0},
      // Restart markers between the blocks are no end of a scan's data.
      {"jpeg 64 x 64 in 100 scans, a restart marker after each block", test::JpegEnBalayages(100, 1), 64, 64, 0},
      {"jpeg 64 x 64 in 100 scans in arithmetic coding, a restart marker after each block",
       test::JpegEnBalayages(100, 1, true), 64, 64, 0},
      // libjpeg skips from a 0xFF02 or a 0xFF05 met where a restart marker
      // is due to the next marker, and decodes every scan after it.
      {"jpeg 64 x 64 in 101 scans with restart markers, 0xFF02 of length 0 before the last of the first scan",
       test::JpegMarqueurAvantRedemarrage(test::JpegEnBalayages(101, 1), 0x02, 0), 0, 0, 0},
      {"jpeg 64 x 64 in 101 scans with restart markers, 0xFF02 of a length that covers the scans after it",
       test::JpegMarqueurAvantRedemarrage(test::JpegEnBalayages(101, 1), 0x02), 0, 0, 0},
      {"jpeg 64 x 64 in 101 scans in arithmetic coding with restart markers, 0xFF05 of a length that covers the "
       "scans after it",
       test::JpegMarqueurAvantRedemarrage(test::JpegEnBalayages(101, 1, true), 0x05), 0, 0, 0},
      // libjpeg reads it as if the comment were not there.
      {"jpeg 7 x 5 as Qt writes it, a comment of length 0 after its start",
       test::JpegApresDebut(CoderJpeg(Motif(), false), std::string("\xFF\xFE\0\0", 4)), 7, 5, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Bitmap b(c.octets.data(), c.octets.size());
    if (c.largeur == 0) {
      EXPECT_NE(b.GetLastStatus(), Ok);
      continue;
    }
    ASSERT_EQ(b.GetLastStatus(), Ok);
    ASSERT_EQ(b.GetWidth(), c.largeur);
    ASSERT_EQ(b.GetHeight(), c.hauteur);
    if (c.couleur == 0) continue;  // background
    for (const auto& [x, y] :
         {std::pair<INT, INT>{0, 0}, {static_cast<INT>(c.largeur) - 1, static_cast<INT>(c.hauteur) - 1}}) {
      Color couleur;
      ASSERT_EQ(b.GetPixel(x, y, &couleur), Ok);
      EXPECT_EQ(couleur.GetValue(), c.couleur) << x << " " << y;
    }
  }
}

// A frame whose components repeat an id (1, 1, 3, sampled 1x1, 2x2, 1x1)
// and a scan naming 1, 1, 3: libjpeg takes for each of the scan's
// components the first of the frame's from its own place on with its id,
// so the three in their order, six blocks a unit of 16 x 16 pixels. A
// sequential scan of 1,024 x 1,024 spends a bit on each of those 24,576
// blocks: 2,500 bytes of data are too few, 3,100 enough. Taking each
// repeated id for the first component (three blocks a unit) admitted the
// short one.
TEST(RobustesseImages, JpegAuxIdsDeComposantesRepetes) {
  const auto jpeg = [](unsigned char id2, unsigned char id3, std::size_t donnees) {
    std::string j("\xFF\xD8", 2);
    j += std::string("\xFF\xC0\x00\x11\x08\x04\x00\x04\x00\x03", 10);
    j += std::string("\x01\x11\x00", 3) + static_cast<char>(id2) + std::string("\x22\x00", 2) +
         static_cast<char>(id3) + std::string("\x11\x00", 2);
    j += std::string("\xFF\xDA\x00\x0C\x03\x01\x00", 7) + static_cast<char>(id2) + std::string(1, '\0') +
         static_cast<char>(id3) + std::string("\x00\x00\x3F\x00", 4);
    j += std::string(donnees, '\x55');
    return j + std::string("\xFF\xD9", 2);
  };
  using V = plateforme::BalayagesJpeg::Verdict;
  const struct {
    unsigned char id2, id3;
    std::size_t donnees;
    V verdict;
  } cas[] = {
      {1, 3, 2500, V::DonneesCourtes}, {1, 3, 3100, V::Admis}, {1, 1, 2500, V::DonneesCourtes},
      {2, 3, 2500, V::DonneesCourtes}, {2, 3, 3100, V::Admis},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.id2) + " " + std::to_string(c.id3) + " " + std::to_string(c.donnees));
    const std::string j = jpeg(c.id2, c.id3, c.donnees);
    EXPECT_EQ(plateforme::BalayagesJpeg::Juger(reinterpret_cast<const unsigned char*>(j.data()), j.size()),
              c.verdict);
  }
}

// Scans found among a frame's components as the libjpeg linked here finds
// them, it the judge: for the scan's k-th selector, the first of the
// frame's first four components from the k-th on with that id, never one
// taken before in the scan, libjpeg failing on a scan it cannot place so.
// Every frame of three components of ids 1, 3 or 4 (sampled 2x2, 1x1 and
// 2x1, so that each set of them has its own count of blocks) and of five
// of ids 1 or 2 (the fifth never in a scan), each followed by a scan of the
// first and one of 1 to 4 selectors: a scan libjpeg fails on is refused;
// any other is admitted with a bit for each block libjpeg goes through in
// it, refused with a byte less. Renaming repeated ids took a scan naming 3
// after ids 1, 1, 3 for the second component (half the blocks), and found
// no component for a scan naming 1, 1 after ids 1, 4, 1, the walk ended
// there and the file admitted whatever came after. Pictures libjpeg writes
// with ids 1, 4, 1 and such a scan first: in 100 scans admitted; in 101,
// or in arithmetic coding followed by 3,000 scans that hold no data, each
// gone through by libjpeg, refused.
TEST(RobustesseImages, JpegComposantesTrouveesCommeLibjpeg) {
  using V = plateforme::BalayagesJpeg::Verdict;
  const auto juger = [](const std::string& j) {
    return plateforme::BalayagesJpeg::Juger(reinterpret_cast<const unsigned char*>(j.data()), j.size());
  };
  const auto suites = [](const std::string& lettres, std::size_t longueur) {
    std::vector<std::string> resultat = {""};
    for (std::size_t l = 0; l < longueur; ++l) {
      std::vector<std::string> plus;
      for (const std::string& r : resultat)
        for (const char c : lettres) plus.push_back(r + c);
      resultat = plus;
    }
    return resultat;
  };
  const struct {
    std::string lettres, facteurs;
  } trames[] = {{"\x01\x03\x04", "\x22\x11\x21"}, {"\x01\x02", "\x22\x11\x21\x12\x11"}};
  int echoues = 0;
  for (const auto& t : trames)
    for (const std::string& ids : suites(t.lettres, t.facteurs.size()))
      for (std::size_t n = 1; n <= 4; ++n)
        for (const std::string& selecteurs : suites(t.lettres, n)) {
          std::string nom = "ids";
          for (const char c : ids) nom += " " + std::to_string(c);
          nom += ", scan";
          for (const char c : selecteurs) nom += " " + std::to_string(c);
          const std::vector<long long> blocs =
              BlocsDesBalayagesSelonLibjpeg(JpegDeuxBalayages(ids, t.facteurs, selecteurs, 0));
          ASSERT_EQ(blocs.size(), 2u) << nom;
          ASSERT_GT(blocs[0], 0) << nom;
          if (blocs[1] < 0) {
            ++echoues;
            EXPECT_EQ(juger(JpegDeuxBalayages(ids, t.facteurs, selecteurs, 64)), V::ComposanteIntrouvable) << nom;
            continue;
          }
          const std::size_t octets = static_cast<std::size_t>(blocs[1] + 7) / 8;
          EXPECT_EQ(juger(JpegDeuxBalayages(ids, t.facteurs, selecteurs, octets)), V::Admis) << nom;
          EXPECT_EQ(juger(JpegDeuxBalayages(ids, t.facteurs, selecteurs, octets - 1)), V::DonneesCourtes) << nom;
        }
  EXPECT_GT(echoues, 0);

  // 67 scans in arithmetic coding, then 3,000 AC scans of the first
  // component holding no data.
  const std::string sansDonnees = test::JpegIdsUnQuatreUn(67, true);
  const std::string vides = sansDonnees.substr(0, sansDonnees.size() - 2) +
                            Repete(std::string("\xFF\xDA\0\x08\x01\x01\0\x01\x3F\0", 10), 3000) + "\xFF\xD9";
  const struct {
    const char* nom;
    std::string octets;
    std::size_t balayages;
    V verdict;
  } cas[] = {
      {"100 scans", test::JpegIdsUnQuatreUn(100), 100, V::Admis},
      {"101 scans", test::JpegIdsUnQuatreUn(101), 101, V::TropDeBalayages},
      {"67 scans in arithmetic coding, then 3,000 empty ones", vides, 3067, V::TropDeBalayages},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::vector<long long> blocs = BlocsDesBalayagesSelonLibjpeg(c.octets);
    EXPECT_EQ(blocs.size(), c.balayages);
    EXPECT_EQ(std::count(blocs.begin(), blocs.end(), -1), 0);
    EXPECT_EQ(juger(c.octets), c.verdict);
  }
}

// A file cut inside a scan's header: libjpeg's sources (its own, Qt's)
// give an end of image, 0xFF 0xD9, each time the file has no more bytes,
// and libjpeg reads those into the header as any other bytes; a sequential
// scan takes the bytes where its spectral selection and successive
// approximation are with only a warning, and is decoded over all its
// blocks with one byte of data or none. Sequential 64 x 64 pictures of
// components 1 and 2 (2x2 and 1x1): a scan of the first holding a bit for
// each of its 64 blocks, then a scan of the second (16 blocks) cut after
// its table byte, after its spectral start or after its spectral end: the
// cut scan is short of data. And 100 scans of the first, then the 101st
// cut: one scan past the most. Ending the walk where the file ends
// admitted all of them.
TEST(RobustesseImages, JpegCoupeDansLEnteteDUnBalayage) {
  using V = plateforme::BalayagesJpeg::Verdict;
  const std::string debut = JpegDeuxBalayages("\x01\x02", "\x22\x11", "\x01", 8);
  // Its headers and its first scan, up to the second scan's header.
  const std::string premier = debut.substr(0, debut.rfind("\xFF\xDA"));
  const std::string balayageUn = std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10) + std::string(8, '\x55');
  const std::string enteteDeux("\xFF\xDA\x00\x08\x01\x02\x00\x00\x3F\x00", 10);
  const struct {
    const char* nom;
    std::string octets;
    std::size_t balayages;  // libjpeg's
    V verdict;
  } cas[] = {
      {"the second scan's header cut after its table byte", premier + enteteDeux.substr(0, 7), 2, V::DonneesCourtes},
      {"the second scan's header cut after its spectral start", premier + enteteDeux.substr(0, 8), 2,
       V::DonneesCourtes},
      {"the second scan's header cut after its spectral end", premier + enteteDeux.substr(0, 9), 2, V::DonneesCourtes},
      {"100 scans, the 101st cut after its table byte", premier + Repete(balayageUn, 99) + balayageUn.substr(0, 7), 101,
       V::TropDeBalayages},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::vector<long long> blocs = BlocsDesBalayagesSelonLibjpeg(c.octets);
    EXPECT_EQ(blocs.size(), c.balayages);
    EXPECT_EQ(std::count(blocs.begin(), blocs.end(), -1), 0);
    EXPECT_EQ(plateforme::BalayagesJpeg::Juger(reinterpret_cast<const unsigned char*>(c.octets.data()), c.octets.size()),
              c.verdict);
  }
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
