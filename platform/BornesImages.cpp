#include "platform/BornesImages.h"

#include "platform/BornesJpeg.h"
#include "platform/EntetesBitmap.h"
#include "platform/Gdiplus.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cctype>
#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace plateforme {

namespace {

unsigned Octet(const std::string& o, std::size_t i) {
  return static_cast<unsigned char>(o[i]);
}

// A value of `octets` bytes read from `i`, least significant first.
uint32_t Petit(const std::string& o, std::size_t i, int octets) {
  uint32_t v = 0;
  for (int k = octets - 1; k >= 0; --k) v = (v << 8) | Octet(o, i + static_cast<std::size_t>(k));
  return v;
}

// A 32-bit value read from `i`, most significant first.
uint32_t Gros32(const std::string& o, std::size_t i) {
  return static_cast<uint32_t>(Octet(o, i)) << 24 | Octet(o, i + 1) << 16 | Octet(o, i + 2) << 8 | Octet(o, i + 3);
}

// Counts from a header may pass 64 bits once multiplied: they stop at the
// largest value, which no file reaches.
unsigned long long Produit(unsigned long long a, unsigned long long b) {
  return a != 0 && b > ~0ULL / a ? ~0ULL : a * b;
}
unsigned long long Somme(unsigned long long a, unsigned long long b) {
  return b > ~0ULL - a ? ~0ULL : a + b;
}

// BMP information headers that Qt's reader reads in the 40-byte layout: the
// 40-byte header itself, OS/2's of 64 bytes and versions 4 and 5, which
// begin with its fields. It compares the whole 32-bit size field with them
// and reads any other size, 12 + 65,536 as well as 0xFD00000C, as the old
// 12-byte header of 16-bit width and height.
constexpr uint32_t kEntetesInfo[] = {40, 64, 108, 124};

// Whether a BMP file holds the rows its header declares, its header read as
// Qt's reader reads it; by the rules of platform/EntetesBitmap.h, an
// uncompressed picture whose rows run past the end of the file (the rule
// the program's own BMP loader applies), or a run-length coded one with more
// pixels than its codes can give, is refused before the reader builds it.
bool LignesBmpPresentes(const std::string& o) {
  constexpr std::size_t kEnteteFichier = 14, kEnteteAncien = 12;
  if (o.size() < kEnteteFichier + 4) return false;
  const uint32_t debutPixels = Petit(o, 10, 4), tailleEntete = Petit(o, kEnteteFichier, 4);
  const bool info = std::find(std::begin(kEntetesInfo), std::end(kEntetesInfo), tailleEntete) != std::end(kEntetesInfo);
  if (o.size() < kEnteteFichier + (info ? sizeof(BITMAPINFOHEADER) : kEnteteAncien)) return false;
  LONG largeur = 0, hauteur = 0;
  WORD bits = 0;
  DWORD compression = BI_RGB;
  if (info) {
    largeur = static_cast<LONG>(Petit(o, 18, 4));
    hauteur = static_cast<LONG>(Petit(o, 22, 4));
    bits = static_cast<WORD>(Petit(o, 28, 2));
    compression = Petit(o, 30, 4);
  } else {
    largeur = static_cast<int16_t>(Petit(o, 18, 2));
    hauteur = static_cast<int16_t>(Petit(o, 20, 2));
    bits = static_cast<WORD>(Petit(o, 24, 2));
  }
  // Bytes past the start the header gives the pixels: the reader never
  // starts them earlier.
  const unsigned long long presents = debutPixels < o.size() ? o.size() - debutPixels : 0;
  if (compression == BI_RLE8 || compression == BI_RLE4) {
    const unsigned long long lignes =
        hauteur < 0 ? 0ULL - static_cast<unsigned long long>(hauteur) : static_cast<unsigned long long>(hauteur);
    return largeur <= 0 || static_cast<unsigned long long>(largeur) * lignes <= PixelsRleMaximum(presents);
  }
  return presents >= OctetsPixelsDib(largeur, hauteur, bits);
}

constexpr char kSignaturePng[] = "\x89PNG\r\n\x1A\n";
constexpr std::size_t kOctetsSignaturePng = sizeof kSignaturePng - 1;

bool EstPng(const std::string& o) { return o.compare(0, kOctetsSignaturePng, kSignaturePng) == 0; }

// The bytes of a PNG's IDAT chunks, its chunks walked from its signature up
// to its end chunk; -1 when one does not lie in the file (its length, type,
// data and CRC): libpng allocates a chunk's data at the length the chunk
// declares before it reads them, as soon as Qt's reader is asked for the
// size (a text chunk declaring 2^31 - 1 bytes in a file of 51 cost 2 GB). A
// file may end between chunks, where libpng stops reading.
long long OctetsIdatPng(const std::string& o) {
  constexpr std::size_t kCadre = 12;                 // length, type, CRC
  constexpr uint32_t kLongueurMaximum = 0x7FFFFFFF;  // as libpng reads one
  long long idat = 0;
  for (std::size_t p = kOctetsSignaturePng; p < o.size();) {
    if (o.size() - p < kCadre) return -1;
    const uint32_t longueur = Gros32(o, p);
    if (longueur > kLongueurMaximum || longueur > o.size() - p - kCadre) return -1;
    if (o.compare(p + 4, 4, "IDAT") == 0) idat += longueur;
    if (o.compare(p + 4, 4, "IEND") == 0) break;
    p += kCadre + longueur;
  }
  return idat;
}

// Whether a PNG's compressed data can give its rows: the rows its decoder
// inflates (a filter byte and the samples of each row, in each of the seven
// passes when interlaced) are at most 1,032 bytes for each byte of its IDAT
// chunks. A file whose first chunk is not a valid header, or whose chunks
// do not lie in the file, is not read.
bool DonneesPngSuffisantes(const std::string& o) {
  constexpr std::size_t kEntete = kOctetsSignaturePng + 8;  // then the header's 13 bytes
  if (o.size() < kEntete + 13 || o.compare(kOctetsSignaturePng + 4, 4, "IHDR") != 0) return false;
  const uint32_t largeur = Gros32(o, kEntete), hauteur = Gros32(o, kEntete + 4);
  const unsigned profondeur = Octet(o, kEntete + 8), type = Octet(o, kEntete + 9);
  const bool entrelacee = Octet(o, kEntete + 12) != 0;
  // Samples a pixel by colour type: grey, -, RGB, palette, grey and alpha,
  // -, RGBA.
  constexpr unsigned kEchantillons[] = {1, 0, 3, 1, 2, 0, 4};
  const unsigned echantillons = type < std::size(kEchantillons) ? kEchantillons[type] : 0;
  if (echantillons == 0 || profondeur == 0 || profondeur > 16) return false;
  auto lignes = [&](unsigned long long l, unsigned long long h) {
    return l == 0 ? 0 : Produit(h, 1 + (Produit(l, echantillons * profondeur) + 7) / 8);
  };
  unsigned long long inflates = 0;
  if (!entrelacee) {
    inflates = lignes(largeur, hauteur);
  } else {
    // Adam7: the first column and row of each pass, and its steps.
    constexpr unsigned kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& [x, y, dx, dy] : kPasses) {
      const unsigned long long l = largeur > x ? (largeur - x + dx - 1ULL) / dx : 0,
                               h = hauteur > y ? (hauteur - y + dy - 1ULL) / dy : 0;
      inflates = Somme(inflates, lignes(l, h));
    }
  }
  const long long idat = OctetsIdatPng(o);
  return idat >= 0 && inflates <= Produit(static_cast<unsigned long long>(idat), kOctetsDeflateParOctet);
}

// Whether a PBM, PGM or PPM file holds the samples its header declares,
// past the header (the magic number, then width, height and, but in a
// bitmap, the largest value, each after white space or comments). Raw, each
// its bytes: rows of bits packed in bytes, samples of 2 bytes past a largest
// value of 255. Plain, a digit and a separator each but the last: the reader
// reads a sample's digits up to what is not one, a bit of a plain bitmap as
// well. A header the reader read otherwise is refused.
bool EchantillonsPnmPresents(const std::string& o, const QSize& taille) {
  if (o.size() < 2 || o[0] != 'P' || o[1] < '1' || o[1] > '6') return false;
  const int genre = o[1] - '0';
  const bool bitmap = genre == 1 || genre == 4, brut = genre >= 4;
  const unsigned long long echantillonsPixel = genre == 3 || genre == 6 ? 3 : 1;
  std::size_t p = 2;
  auto entier = [&o, &p](unsigned long long& v) {
    while (p < o.size() && (std::isspace(static_cast<unsigned char>(o[p])) || o[p] == '#')) {
      if (o[p] == '#') {
        while (p < o.size() && o[p] != '\n' && o[p] != '\r') ++p;
      } else {
        ++p;
      }
    }
    if (p == o.size() || !std::isdigit(static_cast<unsigned char>(o[p]))) return false;
    for (v = 0; p < o.size() && std::isdigit(static_cast<unsigned char>(o[p])); ++p)
      v = Somme(Produit(v, 10), o[p] - '0');
    return true;
  };
  unsigned long long largeur = 0, hauteur = 0, maximum = 1;
  if (!entier(largeur) || !entier(hauteur) || (!bitmap && !entier(maximum))) return false;
  if (largeur != static_cast<unsigned long long>(taille.width()) ||
      hauteur != static_cast<unsigned long long>(taille.height()))
    return false;
  const unsigned long long pixels = Produit(largeur, hauteur), presents = o.size() - p;
  if (!brut) return presents + 1 >= Produit(2, Produit(pixels, echantillonsPixel));
  if (bitmap) return presents >= Produit((largeur + 7) / 8, hauteur);
  return presents >= Produit(Produit(pixels, echantillonsPixel), maximum > 255 ? 2 : 1);
}

// Whether an XBM's characters can give its rows' bytes. A byte is written
// "0x" and two hexadecimal digits, and the reader looks for the next "0x"
// from the byte's last digit on: bytes whose last digit is 0 follow each
// other in 3 characters ("0x00x00x0..."), n bytes in 3n + 1 at the fewest,
// counted from the first "0x" of the file.
bool CaracteresXbmPresents(const std::string& o, const QSize& taille) {
  const std::size_t debut = o.find("0x");
  if (debut == std::string::npos) return false;
  const unsigned long long octets =
      Produit((taille.width() + 7ULL) / 8, static_cast<unsigned long long>(taille.height()));
  return o.size() - debut >= Somme(Produit(3, octets), 1);
}

// The size an XBM's header declares, read as Qt's reader reads it: the
// first line that begins with '#' (within the first 4,096 bytes), "#define",
// a name, then the width; the next line the same with the height; each of 1
// to 32,767. Invalid where the text holds no such header.
QSize TailleXbm(const std::string& o) {
  constexpr std::size_t kRegardes = 4096;
  constexpr int kCote = 32767;
  std::size_t p = 0;
  while (p < std::min(o.size(), kRegardes) && o[p] != '#') {
    p = o.find('\n', p);
    if (p == std::string::npos) return {};
    ++p;
  }
  auto valeur = [&o, &p]() {
    const std::size_t fin = std::min(o.find('\n', p), o.size());
    int v = 0;
    const bool lue = o.compare(p, 7, "#define") == 0 &&
                     std::sscanf(o.substr(p + 7, fin - p - 7).c_str(), "%*s %d", &v) == 1 && v > 0 && v <= kCote;
    p = fin + 1;
    return lue ? v : 0;
  };
  if (p >= o.size()) return {};
  const int largeur = valeur();
  const int hauteur = largeur > 0 && p < o.size() ? valeur() : 0;
  return hauteur > 0 ? QSize(largeur, hauteur) : QSize();
}

// Whether an XPM's characters can give its pixels: each pixel is written in
// as many characters as its values say, in the rows after its colours; the
// reader fills in rows written short. Counted past the values, the file's
// first string: width, height, colours and characters a pixel. Values the
// reader read otherwise are refused.
bool CaracteresXpmPresents(const std::string& o, const QSize& taille) {
  const std::size_t debut = o.find('"');
  const std::size_t fin = debut == std::string::npos ? std::string::npos : o.find('"', debut + 1);
  if (fin == std::string::npos) return false;
  int largeur = 0, hauteur = 0, couleurs = 0, caracteres = 0;
  if (std::sscanf(o.substr(debut + 1, fin - debut - 1).c_str(), "%d %d %d %d", &largeur, &hauteur, &couleurs,
                  &caracteres) != 4 ||
      largeur != taille.width() || hauteur != taille.height() || caracteres <= 0)
    return false;
  const unsigned long long pixels =
      Produit(static_cast<unsigned long long>(largeur), static_cast<unsigned long long>(hauteur));
  return o.size() - fin - 1 >= Produit(pixels, static_cast<unsigned long long>(caracteres));
}

// The most pixels the LZW codes of a GIF frame can give in `bits` bits, its
// codes starting at `taillePremiere` + 1 bits (its minimum code size). The
// first code gives one pixel; each later one at most one pixel more than
// the longest string the table holds (the entry it adds is the string
// before it and one pixel) until the table's 4,096 entries are full, and
// from then on at most its longest entry. A code is read in as many bits
// as the next free entry needs, 12 at most, as the reader widens them.
// Clear codes only start the strings over.
unsigned long long PixelsLzwMaximum(unsigned taillePremiere, unsigned long long bits) {
  constexpr unsigned long long kEntrees = 4096;
  constexpr unsigned kLargeurMaximum = 12;
  unsigned largeur = taillePremiere + 1;
  unsigned long long suivante = (1ULL << taillePremiere) + 2;  // past the clear and end codes
  unsigned long long pixels = 0, plusLongue = 0;
  while (bits >= largeur) {
    if (plusLongue > 0 && suivante >= kEntrees) return Somme(pixels, Produit(bits / largeur, plusLongue));
    bits -= largeur;
    if (plusLongue++ > 0) {
      ++suivante;
      if (suivante >= (1ULL << largeur) && largeur < kLargeurMaximum) ++largeur;
    }
    pixels += plusLongue;
  }
  return pixels;
}

// Whether the first frame of a GIF, the one the reader decodes, can be given
// by its LZW codes: its pixels on the picture of `taille` (the screen, or
// where the screen gives no size the frame's extent) no more than the bytes
// of its codes can give. The rest of the picture, a screen larger than the
// frame, is background. A block the reader does not know is refused.
bool PixelsGifPresents(const std::string& o, const QSize& taille) {
  constexpr std::size_t kEntete = 13;  // signature, screen size, flags, background, aspect
  constexpr unsigned kExtension = 0x21, kImage = 0x2C, kTable = 0x80;
  auto table = [](unsigned drapeaux) { return drapeaux & kTable ? std::size_t{3} << ((drapeaux & 7) + 1) : 0; };
  // Sub-blocks from `p`, each its count then its bytes, up to an empty one:
  // the bytes the file holds of them.
  auto sousBlocs = [&o](std::size_t& p) {
    unsigned long long octets = 0;
    while (p < o.size()) {
      const std::size_t compte = Octet(o, p++);
      const std::size_t n = std::min(compte, o.size() - p);
      if (n == 0) break;
      octets += n;
      p += n;
    }
    return octets;
  };
  if (o.size() < kEntete) return false;
  std::size_t p = kEntete + table(Octet(o, 10));
  while (p < o.size()) {
    const unsigned bloc = Octet(o, p++);
    if (bloc == kExtension) {
      ++p;  // its label
      sousBlocs(p);
      continue;
    }
    constexpr std::size_t kDescripteur = 9;  // left, top, width, height, flags
    if (bloc != kImage || o.size() - p < kDescripteur + 1) return false;
    const unsigned long long gauche = Petit(o, p, 2), haut = Petit(o, p + 2, 2), largeur = Petit(o, p + 4, 2),
                             hauteur = Petit(o, p + 6, 2);
    p += kDescripteur + table(Octet(o, p + 8));
    if (p >= o.size()) return false;
    const unsigned taillePremiere = Octet(o, p++);
    if (taillePremiere > 12) return false;  // the reader refuses codes past 13 bits
    auto visibles = [](unsigned long long debut, unsigned long long longueur, int image) {
      const unsigned long long fin =
          std::min<unsigned long long>(debut + longueur, static_cast<unsigned long long>(image));
      return fin > debut ? fin - debut : 0;
    };
    const unsigned long long pixels =
        visibles(gauche, largeur, taille.width()) * visibles(haut, hauteur, taille.height());
    return pixels <= PixelsLzwMaximum(taillePremiere, Produit(8, sousBlocs(p)));
  }
  return false;  // no frame
}

// The bytes of an icon's first entry, the one the reader decodes; empty
// when they do not lie in the file (the reader refuses them).
std::string PremiereEntreeIcone(const std::string& o) {
  constexpr std::size_t kEntete = 6, kEntree = 16;  // its bytes, then where they start, at 8 and 12
  if (o.size() < kEntete + kEntree) return {};
  const std::size_t octets = Petit(o, kEntete + 8, 4), debut = Petit(o, kEntete + 12, 4);
  return debut <= o.size() && octets <= o.size() - debut ? o.substr(debut, octets) : std::string();
}

struct ErreurJpeg {
  jpeg_error_mgr standard;
  std::jmp_buf retour;
};

// Whether a JPEG's scans can give their blocks (platform/BornesJpeg.h), and
// the bytes libjpeg holds besides the picture while decoding it, its
// headers read through its first scan's as the reader's libjpeg reads them.
// Headers libjpeg cannot read are refused.
bool BlocsJpegPresents(const std::string& o, unsigned long long& enSus) {
  jpeg_decompress_struct codec;
  ErreurJpeg erreur;
  codec.err = jpeg_std_error(&erreur.standard);
  erreur.standard.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<ErreurJpeg*>(c->err)->retour, 1); };
  erreur.standard.emit_message = [](j_common_ptr, int) {};
  if (setjmp(erreur.retour)) {
    jpeg_destroy_decompress(&codec);
    return false;
  }
  jpeg_create_decompress(&codec);
  jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(o.data()), static_cast<unsigned long>(o.size()));
  const bool image = jpeg_read_header(&codec, TRUE) == JPEG_HEADER_OK;
  const bool suffisantes =
      image && BalayagesJpeg::Juger(reinterpret_cast<const unsigned char*>(o.data()), o.size()) ==
                   BalayagesJpeg::Verdict::Admis;
  enSus = image ? OctetsCoefficientsJpeg(codec) : 0;
  jpeg_destroy_decompress(&codec);
  return suffisantes;
}

}  // namespace

bool ImageEtCopieAdmises(const QSize& taille, QImage::Format format, unsigned long long enSus) {
  if (taille.width() <= 0 || taille.height() <= 0) return false;
  const unsigned long long largeur = static_cast<unsigned long long>(taille.width()),
                           hauteur = static_cast<unsigned long long>(taille.height());
  // Held in 32 bits, with a copy or without, the picture passes the ceiling
  // past a quarter of it in pixels; below, the counts stay far inside 64
  // bits.
  if (largeur * hauteur > kOctetsImageMaximum / 4) return false;
  const bool trenteDeux = format == QImage::Format_ARGB32 || format == QImage::Format_RGB32;
  const unsigned long long copie = trenteDeux ? 0 : 4 * largeur * hauteur;
  const unsigned long long decodee =
      format == QImage::Format_Invalid ? 0
                                       : (largeur * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4 * hauteur;
  return TailleImageAdmise(Somme(decodee + copie, enSus));
}

Lecture LectureQtAdmise(const std::string& octets, QImageReader& lecteur) {
  // A PNG's chunks are walked before the reader reads any (an icon's PNG
  // entry as well, judged as a PNG below).
  if (EstPng(octets) && OctetsIdatPng(octets) < 0) return Lecture::Illisible;
  // The reader tells an XBM from other text by decoding it whole, the
  // picture allocated and cleared where the data stop short (32 MB for a
  // header of 16,000 x 16,000 over two bytes), before it gives a size: an
  // XBM's header is read first, as the reader reads it, and its characters
  // judged.
  const QSize xbm = TailleXbm(octets);
  if (xbm.isValid() && !CaracteresXbmPresents(octets, xbm)) return Lecture::Illisible;
  const QByteArray format = lecteur.format();
  QSize taille = lecteur.size();
  QImage::Format decodee = lecteur.imageFormat();
  // A BMP stored top-down declares a negative height, which the reader gives
  // as it is before it reads the picture the right way up: the picture's
  // height is its absolute value (the most negative height has none).
  if (format == "bmp" && taille.height() < 0 && taille.height() > INT_MIN) taille.setHeight(-taille.height());
  // A picture whose size the reader does not give ahead cannot be judged.
  if (taille.width() <= 0 || taille.height() <= 0) return Lecture::Illisible;
  unsigned long long enSus = 0;
  bool donnee = false;
  if (format == "bmp") {
    donnee = LignesBmpPresentes(octets);
  } else if (format == "png") {
    donnee = DonneesPngSuffisantes(octets);
  } else if (format == "pbm" || format == "pgm" || format == "ppm") {
    donnee = EchantillonsPnmPresents(octets, taille);
  } else if (format == "xbm") {
    donnee = CaracteresXbmPresents(octets, taille);
  } else if (format == "xpm") {
    donnee = CaracteresXpmPresents(octets, taille);
  } else if (format == "gif") {
    donnee = PixelsGifPresents(octets, taille);
    decodee = QImage::Format_ARGB32;  // the reader tells only once decoded
  } else if (format == "jpeg") {
    donnee = BlocsJpegPresents(octets, enSus);
  } else if (format == "ico") {
    // A PNG entry is decoded as a PNG, of its own size whatever the entry
    // says, and judged as one; another is at most 256 x 256, the reader
    // taking no larger.
    const std::string entree = PremiereEntreeIcone(octets);
    if (EstPng(entree)) {
      QByteArray donnees = QByteArray::fromRawData(entree.data(), static_cast<qsizetype>(entree.size()));
      QBuffer tampon(&donnees);
      if (!tampon.open(QIODevice::ReadOnly)) return Lecture::Illisible;
      QImageReader png(&tampon, "png");
      return LectureQtAdmise(entree, png);
    }
    donnee = !entree.empty();
  }
  if (!donnee) return Lecture::Illisible;
  return ImageEtCopieAdmises(taille, decodee, enSus) ? Lecture::Admise : Lecture::TropGrande;
}

}  // namespace plateforme
