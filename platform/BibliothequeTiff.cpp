#include "platform/BibliothequeTiff.h"

#include "platform/BibliothequeDifferee.h"
#include "platform/BornesImages.h"
#include "platform/Gdiplus.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace plateforme {

namespace {

const FonctionsTiff* Charger() {
  // The run-time name of the library the headers belong to
  // (platform/CMakeLists.txt reads it from the library found at
  // configuration).
  void* bibliotheque = OuvrirBibliotheque(VANTREL_BIBLIOTHEQUE_TIFF);
  if (!bibliotheque) return nullptr;
  static FonctionsTiff f;
  const bool complet = Resoudre(bibliotheque, "TIFFFdOpen", f.FdOpen) &&
                       Resoudre(bibliotheque, "TIFFClientOpen", f.ClientOpen) &&
                       Resoudre(bibliotheque, "TIFFClose", f.Close) &&
                       Resoudre(bibliotheque, "TIFFGetField", f.GetField) &&
                       Resoudre(bibliotheque, "TIFFGetFieldDefaulted", f.GetFieldDefaulted) &&
                       Resoudre(bibliotheque, "TIFFSetField", f.SetField) &&
                       Resoudre(bibliotheque, "TIFFRGBAImageOK", f.RGBAImageOK) &&
                       Resoudre(bibliotheque, "TIFFReadRGBAImage", f.ReadRGBAImage) &&
                       Resoudre(bibliotheque, "TIFFReadRGBAImageOriented", f.ReadRGBAImageOriented) &&
                       Resoudre(bibliotheque, "TIFFSetErrorHandler", f.SetErrorHandler) &&
                       Resoudre(bibliotheque, "TIFFSetWarningHandler", f.SetWarningHandler) &&
                       Resoudre(bibliotheque, "TIFFIsTiled", f.IsTiled) &&
                       Resoudre(bibliotheque, "TIFFNumberOfStrips", f.NumberOfStrips) &&
                       Resoudre(bibliotheque, "TIFFNumberOfTiles", f.NumberOfTiles) &&
                       Resoudre(bibliotheque, "TIFFGetStrileOffset", f.GetStrileOffset) &&
                       Resoudre(bibliotheque, "TIFFGetStrileByteCount", f.GetStrileByteCount) &&
                       Resoudre(bibliotheque, "TIFFVStripSize64", f.VStripSize64) &&
                       Resoudre(bibliotheque, "TIFFIsBigTIFF", f.IsBigTIFF) &&
                       Resoudre(bibliotheque, "TIFFIsCODECConfigured", f.IsCODECConfigured) &&
                       Resoudre(bibliotheque, "TIFFReadEncodedStrip", f.ReadEncodedStrip) &&
                       Resoudre(bibliotheque, "TIFFReadEncodedTile", f.ReadEncodedTile) &&
                       Resoudre(bibliotheque, "TIFFVTileSize64", f.VTileSize64) &&
                       Resoudre(bibliotheque, "TIFFReadRawStrip", f.ReadRawStrip);
  return complet ? &f : nullptr;
}

// The most bytes of decoded picture one byte of a strip or tile can give in
// the file's compression, for data a decoder reads whole; or 0 if libtiff
// cannot count them. The codings whose codes take a least number of bits
// for each row or block are counted by it instead: the one-dimensional fax
// codings (OctetsFax1DMinimum) and both forms of JPEG (OctetsJpegMinimum).
uint64_t OctetsDecodesParOctet(const FonctionsTiff& t, TIFF* tif, uint16_t compression) {
  switch (compression) {
    case COMPRESSION_NONE:
      return 1;
    // A blank row costs a single bit in Group 4 (one vertical code
    // repeating the row above), 14 in Group 3's two-dimensional coding (an
    // end of line, the bit saying the row is two-dimensional, that code),
    // whatever its width: eight rows a byte for both. The one-dimensional
    // codings are counted by their rows' make-up codes (OctetsFax1DMinimum).
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
      return t.VStripSize64(tif, 8);
    case COMPRESSION_PACKBITS:     // a run of 128 bytes in 2
    case COMPRESSION_NEXT:         // 63 pixels of 2 bits in one byte
    case COMPRESSION_THUNDERSCAN:  // 63 pixels of 4 bits in one byte
      return 64;
    case COMPRESSION_SGILOG:  // 129 bytes of a byte plane in 2, decoded to 3 reals a pixel
    case COMPRESSION_SGILOG24:
      return 256;
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE:
      return kOctetsDeflateParOctet;
    // Each code of 9 to 12 bits a string one byte longer than the one
    // before at best, until the table of 4,094 is full: 1,362 measured.
    case COMPRESSION_LZW:
      return 2048;
    case COMPRESSION_PIXARLOG:  // Deflate's 1,032 on samples of 2 bytes decoded up to 4
      return 4096;
    case COMPRESSION_LZMA:  // a repeated match of 273 bytes in 14 decisions of 0.022 bit at the least: 7,000
      return 16384;
    case COMPRESSION_ZSTD:  // a block of 128 KiB of one byte in 4 bytes (3 of header, the byte)
      return 32768;
    // Codings without such a bound (a JBIG page, a WebP or LERC tile of one
    // value is a header and little more): Zstandard's, generous but finite.
    case COMPRESSION_JBIG:
    case COMPRESSION_WEBP:
    case COMPRESSION_LERC:
      return 32768;
    default:  // a codec this list does not know: no more than a general-purpose coder, Deflate, gives
      return kOctetsDeflateParOctet;
  }
}

// The fewest bytes in which the one-dimensional fax codings (Modified
// Huffman: CCITT RLE, the same in 16-bit words, Group 3 without its
// two-dimensional option) can give `lignes` rows of `largeur` pixels; 0 for
// any other coding. A row is its runs, each run make-up codes of multiples
// of 64 pixels then a code that ends it, whatever the row above. The code
// giving the most pixels a bit is the white make-up code of 1,664 pixels in
// 6 bits (2,560 take 12): a row takes at least 6 bits for each 1,664 of its
// pixels, a white row of 16,777,216 pixels 7,562 bytes. libtiff fills in a
// row whose codes end early (an end of line, a code it does not know) with
// pixels no code gave. The RLE codings start each row on a byte at least.
uint64_t OctetsFax1DMinimum(const FonctionsTiff& t, TIFF* tif, uint16_t compression, uint64_t lignes,
                            uint32_t largeur) {
  constexpr uint64_t kPixelsMeilleurCode = 1664, kBitsMeilleurCode = 6;
  const bool rle = compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTRLEW;
  uint32_t options = 0;  // none when the tag is missing
  if (compression == COMPRESSION_CCITTFAX3) t.GetField(tif, TIFFTAG_GROUP3OPTIONS, &options);
  if (!rle && (compression != COMPRESSION_CCITTFAX3 || (options & GROUP3OPT_2DENCODING))) return 0;
  const uint64_t bits =
      std::max<uint64_t>(1, (kBitsMeilleurCode * largeur + kPixelsMeilleurCode - 1) / kPixelsMeilleurCode);
  const uint64_t bitsLigne = rle ? (bits + 7) / 8 * 8 : bits;
  if (lignes > UINT64_MAX / bitsLigne) return UINT64_MAX;
  return (lignes * bitsLigne + 7) / 8;
}

// The fewest bytes in which JPEG, in either form, can give the picture as
// libtiff decodes it; 0 for any other coding. Huffman coding spends a bit
// at the fewest on each block of 8 x 8 samples of each component (the code
// of its DC difference), whatever the block holds; the file's bytes give at
// most 512 decoded bytes each in 8 bits, where a ratio of 2,048 had 70 KB of
// zero bytes in one grey strip drawn as a picture of 12,000 x 12,000. A
// strip is decoded over the picture's width, a tile whole: each tile's
// blocks count. Samples in planes of their own are as many pictures of one
// component; YCbCr's chroma is subsampled as the picture says.
uint64_t OctetsJpegMinimum(const FonctionsTiff& t, TIFF* tif, uint16_t compression, uint32_t largeur,
                           uint32_t hauteur, uint16_t echantillons, uint16_t plans) {
  if (compression != COMPRESSION_JPEG && compression != COMPRESSION_OJPEG) return 0;
  const bool separes = plans == PLANARCONFIG_SEPARATE;
  uint64_t l = largeur, h = hauteur, pieces = separes ? echantillons : 1;
  if (t.IsTiled(tif)) {
    uint32_t lt = 0, ht = 0;
    t.GetField(tif, TIFFTAG_TILEWIDTH, &lt);
    t.GetField(tif, TIFFTAG_TILELENGTH, &ht);
    l = lt, h = ht, pieces = t.NumberOfTiles(tif);
  }
  auto blocs = [](uint64_t n, uint64_t facteur) { return (n + 8 * facteur - 1) / (8 * facteur); };
  const uint64_t pleins = blocs(l, 1) * blocs(h, 1);
  uint16_t photometrie = 0, horizontal = 1, vertical = 1;
  t.GetField(tif, TIFFTAG_PHOTOMETRIC, &photometrie);
  uint64_t blocsPiece = separes ? pleins : pleins * echantillons;
  if (!separes && photometrie == PHOTOMETRIC_YCBCR && echantillons == 3) {
    t.GetFieldDefaulted(tif, TIFFTAG_YCBCRSUBSAMPLING, &horizontal, &vertical);
    blocsPiece = pleins + 2 * blocs(l, std::max<uint16_t>(horizontal, 1)) * blocs(h, std::max<uint16_t>(vertical, 1));
  }
  if (pieces != 0 && blocsPiece > UINT64_MAX / pieces) return UINT64_MAX;
  return (blocsPiece * pieces + 7) / 8;
}

// Whether the samples are laid out as the coding can code them, known
// before a buffer is sized by them: the fax codings and JBIG code bilevel
// pictures, a sample of a bit a pixel. Declared with 60,000 samples of
// 60,000 bits, a fax picture of 186 bytes had the check size one row of
// 3.6 GB before any decoder looked at its bits.
bool EchantillonsCodables(uint16_t compression, uint16_t bits, uint16_t echantillons) {
  switch (compression) {
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
    case COMPRESSION_JBIG:
      return bits == 1 && echantillons == 1;
    default:
      return true;
  }
}

// The byte with its bits in the other order.
unsigned char Renverse(unsigned char o) {
  o = static_cast<unsigned char>((o & 0xF0) >> 4 | (o & 0x0F) << 4);
  o = static_cast<unsigned char>((o & 0xCC) >> 2 | (o & 0x33) << 2);
  return static_cast<unsigned char>((o & 0xAA) >> 1 | (o & 0x55) << 1);
}

// Whether the JBIG stream of the picture's strip declares the picture.
// libtiff hands the strip to libjbig, which sizes its planes and decodes its
// rows by the stream's own header, not by the TIFF's: 20 bytes, the lowest
// and highest resolution layers, the planes, a reserved byte, then the
// width, the height and the rows of a stripe (4 bytes each, most
// significant first), then MX, MY, the order and the options. A header
// declaring 2,147,483,671 x 17 in a file of a few hundred bytes had it
// allocate gigabytes and decode for minutes before libtiff found the result
// larger than the strip. So the stream must declare one plane (libtiff
// keeps the first), the picture's width and its height exactly (the rows of
// a shorter one would keep whatever the buffer held), and not that a later
// marker may change its height (VLENGTH). libtiff decodes a JBIG picture in
// a single strip, never in tiles. It keeps the stream of a strip whose
// FillOrder is 1 with each byte's bits reversed, and reverses them before
// decoding (both loaders open files in the default order); of FillOrder 2
// as it is.
bool FluxJbigConforme(const FonctionsTiff& t, TIFF* tif) {
  constexpr tmsize_t kEntete = 20;
  constexpr unsigned char kVLength = 0x20;
  if (t.IsTiled(tif) || t.NumberOfStrips(tif) != 1) return false;
  uint32_t largeur = 0, hauteur = 0;
  uint16_t ordre = FILLORDER_MSB2LSB;
  t.GetField(tif, TIFFTAG_IMAGEWIDTH, &largeur);
  t.GetField(tif, TIFFTAG_IMAGELENGTH, &hauteur);
  t.GetFieldDefaulted(tif, TIFFTAG_FILLORDER, &ordre);
  unsigned char e[kEntete];
  if (t.ReadRawStrip(tif, 0, e, kEntete) != kEntete) return false;
  if (ordre == FILLORDER_MSB2LSB)
    for (unsigned char& o : e) o = Renverse(o);
  auto mot = [&e](int k) {
    return static_cast<uint32_t>(e[k]) << 24 | static_cast<uint32_t>(e[k + 1]) << 16 |
           static_cast<uint32_t>(e[k + 2]) << 8 | e[k + 3];
  };
  return e[2] == 1 && mot(4) == largeur && mot(8) == hauteur && !(e[19] & kVLength);
}

// Whether the first strip or tile begins to decode: bytes a codec cannot
// read, whatever their count, then fail before the picture is allocated for
// them. Decoded into a buffer of a few rows, so that a picture held in one
// strip does not need its size twice: one row, except
// - JBIG, which decodes a strip at once and refuses a smaller buffer: the
//   whole strip, at 1 bit a pixel, in a buffer the ratio above has bounded
//   and of the size its stream's header was found to declare;
// - JPEG, which decodes a row of blocks at once (8 rows times the vertical
//   subsampling of its chroma, 32 at most): that row, or the strip if
//   shorter. Subsampled YCbCr is decoded as the RGBA reader has libtiff give
//   it, converted to RGB, which stops at any row; left subsampled, libtiff
//   decodes it only by whole strips. The colour mode is put back after.
bool DebutDecode(const FonctionsTiff& t, TIFF* tif, uint16_t compression) {
  const bool tuiles = t.IsTiled(tif) != 0;
  uint32_t hauteur = 0, lignes = 0;
  if (tuiles) {
    t.GetField(tif, TIFFTAG_TILELENGTH, &lignes);
  } else {
    t.GetField(tif, TIFFTAG_IMAGELENGTH, &hauteur);
    t.GetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &lignes);
    lignes = std::min(lignes, hauteur);
  }
  uint32_t premieres = 1;
  int modeCouleur = -1;  // the JPEG colour mode to put back, if changed
  if (compression == COMPRESSION_JBIG) {
    premieres = lignes;
  } else if (compression == COMPRESSION_JPEG) {
    uint16_t photometrie = 0, horizontal = 1, vertical = 1;
    t.GetField(tif, TIFFTAG_PHOTOMETRIC, &photometrie);
    if (photometrie == PHOTOMETRIC_YCBCR) {
      t.GetFieldDefaulted(tif, TIFFTAG_YCBCRSUBSAMPLING, &horizontal, &vertical);
      int mode = JPEGCOLORMODE_RGB;
      if (t.GetField(tif, TIFFTAG_JPEGCOLORMODE, &mode) && mode != JPEGCOLORMODE_RGB &&
          t.SetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB))
        modeCouleur = mode;
    }
    premieres = std::min(8u * std::max<uint32_t>(vertical, 1), lignes);
  }
  const uint64_t octets = tuiles ? t.VTileSize64(tif, premieres) : t.VStripSize64(tif, premieres);
  bool decode = false;
  if (octets != 0 && octets <= static_cast<uint64_t>(std::numeric_limits<tmsize_t>::max())) {
    const std::unique_ptr<unsigned char[]> tampon(new (std::nothrow) unsigned char[octets]);
    const tmsize_t n = static_cast<tmsize_t>(octets);
    decode = tampon && (tuiles ? t.ReadEncodedTile(tif, 0, tampon.get(), n)
                               : t.ReadEncodedStrip(tif, 0, tampon.get(), n)) == n;
  }
  if (modeCouleur >= 0) t.SetField(tif, TIFFTAG_JPEGCOLORMODE, modeCouleur);
  return decode;
}

}  // namespace

const FonctionsTiff* Tiff() {
  static const FonctionsTiff* const fonctions = Charger();
  return fonctions;
}

bool DonneesTiffSuffisantes(const FonctionsTiff& t, TIFF* tif, unsigned long long taille) {
  uint32_t hauteur = 0, largeur = 0;
  uint16_t compression = COMPRESSION_NONE, plans = PLANARCONFIG_CONTIG, echantillons = 1, bits = 1;
  t.GetField(tif, TIFFTAG_IMAGELENGTH, &hauteur);
  t.GetField(tif, TIFFTAG_IMAGEWIDTH, &largeur);
  t.GetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  t.GetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &plans);
  t.GetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &echantillons);
  t.GetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  // A compression libtiff has no codec for decodes nothing.
  if (!t.IsCODECConfigured(compression) || !EchantillonsCodables(compression, bits, echantillons)) return false;
  // What libtiff decodes at once, a strip (its rows, at most the picture's)
  // or a tile, and every buffer the check sizes, within the ceiling. Zero
  // on a size libtiff cannot count.
  const bool tuiles = t.IsTiled(tif) != 0;
  uint32_t lignes = 0;
  if (tuiles) {
    t.GetField(tif, TIFFTAG_TILELENGTH, &lignes);
  } else {
    t.GetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &lignes);
    lignes = std::min(lignes, hauteur);
  }
  const uint64_t unite = tuiles ? t.VTileSize64(tif, lignes) : t.VStripSize64(tif, lignes);
  if (unite == 0 || !TailleImageAdmise(unite)) return false;
  // The picture's bytes as the strips or tiles hold them once decoded: its
  // rows, in each plane when the samples are in planes of their own (chroma
  // subsampled as stored), or every tile whole. Zero for a picture of 0
  // rows.
  const uint64_t plansDecodes = plans == PLANARCONFIG_SEPARATE ? echantillons : 1;
  const uint64_t plan = tuiles ? unite : t.VStripSize64(tif, hauteur);
  const uint64_t pieces = tuiles ? t.NumberOfTiles(tif) : plansDecodes;
  if (plan == 0 || pieces == 0 || plan > UINT64_MAX / pieces) return false;
  const uint64_t image = plan * pieces;
  uint64_t necessaires = std::max(OctetsFax1DMinimum(t, tif, compression, hauteur * plansDecodes, largeur),
                                  OctetsJpegMinimum(t, tif, compression, largeur, hauteur, echantillons, plans));
  if (necessaires == 0) {
    const uint64_t parOctet = OctetsDecodesParOctet(t, tif, compression);
    if (parOctet == 0) return false;
    necessaires = image / parOctet + (image % parOctet != 0 ? 1 : 0);
  }
  // The bytes of the file that can hold data: past the header, before the
  // end.
  const uint64_t entete = t.IsBigTIFF(tif) ? 16 : 8;
  if (taille <= entete) return false;
  // Old-style JPEG may read its stream from JPEGInterchangeFormat, outside
  // the strips: any byte of the file may hold it. Its decoder goes through
  // that stream in order, strip after strip: it is not started ahead of the
  // reading.
  if (compression == COMPRESSION_OJPEG) return taille - entete >= necessaires;
  // The file's bytes the strips or tiles cover, each counted once: strips
  // whose counts libtiff estimated (every one the rest of the file) overlap.
  std::vector<std::pair<uint64_t, uint64_t>> etendues;
  const uint32_t nombre = t.IsTiled(tif) ? t.NumberOfTiles(tif) : t.NumberOfStrips(tif);
  for (uint32_t i = 0; i < nombre; ++i) {
    const uint64_t decalage = t.GetStrileOffset(tif, i), octets = t.GetStrileByteCount(tif, i);
    if (decalage >= taille) continue;
    const uint64_t debut = std::max(decalage, entete), fin = octets < taille - decalage ? decalage + octets : taille;
    if (debut < fin) etendues.emplace_back(debut, fin);
  }
  if (!std::is_sorted(etendues.begin(), etendues.end())) std::sort(etendues.begin(), etendues.end());
  uint64_t couverts = 0, jusqua = 0;
  for (const auto& [debut, fin] : etendues) {
    if (fin > jusqua) couverts += fin - std::max(debut, jusqua), jusqua = fin;
  }
  return couverts >= necessaires && (compression != COMPRESSION_JBIG || FluxJbigConforme(t, tif)) &&
         DebutDecode(t, tif, compression);
}

}  // namespace plateforme
