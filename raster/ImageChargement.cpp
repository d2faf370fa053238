// The three loaders of the raster image: BMP read here, TIFF through
// libtiff, JPEG through the JPEG file functions. Each produces the same
// layout: rows bottom first, one palette index or three bytes blue, green,
// red per pixel.
#include "raster/ImageVectorisation.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/TableCouleursBmp.h"
#include "platform/BibliothequeTiff.h"
#include "platform/Curseur.h"
#include "platform/Fichier.h"
#include "platform/Gdiplus.h"
#include "platform/MessageBox.h"
#include "raster/JpegFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// The largest picture or mask buffer the program allocates.
constexpr long long kOctetsMaximum = 2147483647LL;
// Any size beyond that limit.
constexpr long long kTropGrand = kOctetsMaximum + 1;
// First entry of the display palette's imagery range.
constexpr int kDebutImagerie = 102;

std::string CheminFichier(const char* base, const char* extension) {
  return std::string(base) + "." + extension;
}

bool DescriptionPresente(const char* base) {
  std::FILE* f = plateforme::OuvrirFichier((std::string(base) + ".car").c_str(), "rt");
  if (!f) return false;
  std::fclose(f);
  return true;
}

void AfficherTypeNonSupporte(const char* espagnol) {
  AfxMessageBox(Environnement.Texte("Type d'image non supporté !", espagnol, "Type image not supported !"),
                MB_OK | MB_ICONSTOP);
}

// a × b for sizes of 0 or more read from a file, or kTropGrand when the
// product passes the largest buffer: never multiplied beyond 64 bits.
long long ProduitBorne(long long a, long long b) {
  if (a > kOctetsMaximum || b > kOctetsMaximum || (a != 0 && b > kOctetsMaximum / a)) return kTropGrand;
  return a * b;
}

void AfficherErreurLecture() {
  AfxMessageBox(Environnement.Texte("Erreur de lecture de l'image !", "Error leyendo la imagen !",
                                    "Error reading the image !"),
                MB_OK | MB_ICONSTOP);
}

// Bytes from the current position to the end of the file, -1 when the file
// cannot be measured. The position is left at the end.
long long OctetsRestants(std::FILE* f, long long depuis) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long long fin = std::ftell(f);
  return fin < 0 ? -1 : fin - depuis;
}

const char* const kNonImplemente = "Tipo de imagen no implementado !";
const char* const kNonReconnu = "Tipo de imagen no reconocido !";

CImageVectorisation::Tampon Allouer(long long octets) {
  return CImageVectorisation::Tampon(static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(octets))));
}

struct FermerFichier {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

}  // namespace

bool CImageVectorisation::TailleAdmise(long long largeur, long long hauteur, int octetsParPixel,
                                       long long surplus) const {
  // Sizes come from the file: a picture beyond what one buffer may hold gets
  // the memory message before anything is allocated, whatever the factors.
  const long long octets = ProduitBorne(ProduitBorne(largeur, hauteur), octetsParPixel) + surplus;
  if (octets > kOctetsMaximum || !plateforme::TailleImageAdmise(static_cast<unsigned long long>(octets))) {
    AfficherMemoireInsuffisante();
    return false;
  }
  return true;
}

void CImageVectorisation::TerminerChargement(const char* cheminBase, int largeur, int hauteur) {
  Hauteur = hauteur;
  Largeur = largeur;
  Chargee = 1;
  std::memset(Masque.get(), 0, static_cast<std::size_t>(largeur) * hauteur);
  if (cheminBase != CheminBase) {
    std::strncpy(CheminBase, cheminBase, kTailleChemin - 1);
    CheminBase[kTailleChemin - 1] = '\0';
  }
}

int CImageVectorisation::ChargerBmp(const char* cheminBase, const char* extension) {
  Chargee = 0;
  CWaitCursor attente;
  Decrite = DescriptionPresente(cheminBase) ? 1 : 0;
  Fichier f(plateforme::OuvrirFichier(CheminFichier(cheminBase, extension).c_str(), "rb"));
  if (!f) return 0;
  InitialiserPaletteGrise();
  EnteteFichier = {};
  EnteteInfo = {};
  if (std::fread(&EnteteFichier, sizeof EnteteFichier, 1, f.get()) != 1 ||
      std::fread(&EnteteInfo, sizeof EnteteInfo, 1, f.get()) != 1 || EnteteFichier.bfType != TYPE_BITMAP_BM) {
    f.reset();
    AfxMessageBox(Environnement.Texte("Format d'image invalide (not a Windows bmp File ?) !",
                                      "Format d'image invalide (not a Windows bmp File ?) !",
                                      "Wrong image format (not a Windows bmp File ?) !"));
    return 0;
  }
  int bits = 8, octets = 1, mode = kModePalette, taillePalette = 0;
  switch (EnteteInfo.biBitCount) {
    case 1:
    case 4:
      f.reset();
      AfficherTypeNonSupporte(kNonImplemente);
      return 0;
    case 8:
      taillePalette = 256;
      // The entries the header declares; the others keep the grey ramp.
      if (!tablecouleursbmp::Lire(f.get(), EnteteInfo.biSize, EnteteInfo.biClrUsed, Palette)) {
        f.reset();
        AfficherErreurLecture();
        return 0;
      }
      for (int i = 0; i < 256; ++i) {
        Rouge[i] = Palette[i].rgbRed;
        Vert[i] = Palette[i].rgbGreen;
        Bleu[i] = Palette[i].rgbBlue;
      }
      if (Environnement.EcranAPalette) {
        for (int i = 0; i < 256; ++i) {
          PaletteEcran.Rouge[kDebutImagerie + i / 2] = Rouge[i];
          PaletteEcran.Vert[kDebutImagerie + i / 2] = Vert[i];
          PaletteEcran.Bleu[kDebutImagerie + i / 2] = Bleu[i];
        }
        PaletteEcran.AnimerPalette();
      }
      break;
    case 16:
    case 24:
    case 32:
      bits = EnteteInfo.biBitCount;
      octets = 3;
      mode = kModeDirect;
      break;
    default:
      // Any other depth is read as 24-bit data.
      EnteteInfo.biCompression = BI_RGB;
      EnteteInfo.biBitCount = 24;
      bits = 24;
      octets = 3;
      mode = kModeDirect;
      break;
  }
  if (EnteteInfo.biCompression != BI_RGB) {
    f.reset();
    AfficherTypeNonSupporte(kNonReconnu);
    return 0;
  }
  // Top-down files (negative height) and empty pictures are not read.
  const long long largeur = EnteteInfo.biWidth, hauteur = EnteteInfo.biHeight;
  if (largeur <= 0 || hauteur <= 0) {
    f.reset();
    AfficherTypeNonSupporte(kNonReconnu);
    return 0;
  }
  const long long pas = 4 * ((static_cast<long long>(bits) * largeur + 31) / 32);
  // Rows are read whole into their place, so the last one may pass the
  // picture by the row's filler bytes.
  const long long surplus = pas > largeur * octets ? pas - largeur * octets : 0;
  if (!TailleAdmise(largeur, hauteur, octets, surplus) || !TailleAdmise(largeur, hauteur, 1, 0)) return 0;
  // Within the limit width × height fits 31 bits and a row is at most four
  // bytes a pixel and its filler: these products stay far inside 64 bits.
  const long long taillePixels = largeur * hauteur * octets + surplus;
  const long long attendu = EnteteInfo.biSizeImage ? static_cast<long long>(EnteteInfo.biSizeImage) : pas * hauteur;
  // A file too short for the picture's pixels is a short read: known from
  // its length before a buffer the file could never fill is allocated. Only
  // the last row's filler may be missing.
  const long long restants = OctetsRestants(f.get(), EnteteFichier.bfOffBits);
  if (restants < 0 || static_cast<unsigned long long>(restants) <
                          OctetsPixelsDib(EnteteInfo.biWidth, EnteteInfo.biHeight, static_cast<WORD>(bits))) {
    f.reset();
    AfficherErreurLecture();
    return 0;
  }
  Pixels = Allouer(taillePixels);
  Masque = Allouer(largeur * hauteur);
  if (!Pixels || !Masque) {
    Pixels.reset();
    Masque.reset();
    AfficherMemoireInsuffisante();
    return 0;
  }
  BitsParPixel = bits;
  OctetsParPixel = octets;
  ModeCouleur = mode;
  TaillePalette = taillePalette;

  long long lus = 0;
  const bool place = std::fseek(f.get(), static_cast<long>(EnteteFichier.bfOffBits), SEEK_SET) == 0;
  if (place && (bits == 8 || bits == 24)) {
    for (long long k = 0; k < hauteur; ++k) {
      const std::size_t n = std::fread(&Pixels[k * largeur * octets], 1, static_cast<std::size_t>(pas), f.get());
      lus += static_cast<long long>(n);
      if (n != static_cast<std::size_t>(pas)) break;
    }
  } else if (place && bits == 16) {
    CImageVectorisation::Tampon ligne = Allouer(pas);
    if (!ligne) {
      Pixels.reset();
      Masque.reset();
      AfficherMemoireInsuffisante();
      return 0;
    }
    for (long long k = 0; k < hauteur; ++k) {
      const std::size_t n = std::fread(ligne.get(), 1, static_cast<std::size_t>(pas), f.get());
      lus += static_cast<long long>(n);
      // A last row without its filler still holds every pixel.
      const long long complets = std::min(static_cast<long long>(n) / 2, largeur);
      BYTE* p = &Pixels[k * largeur * 3];
      for (long long x = 0; x < complets; ++x, p += 3) {
        const unsigned valeur = ligne[2 * x] | (ligne[2 * x + 1] << 8);
        p[0] = p[1] = p[2] = static_cast<BYTE>(valeur * 8);
      }
      if (n != static_cast<std::size_t>(pas)) break;
    }
  } else if (place && bits == 32) {
    // Four bytes a pixel, the fourth dropped; rows hold no filler.
    CImageVectorisation::Tampon ligne = Allouer(pas);
    if (!ligne) {
      Pixels.reset();
      Masque.reset();
      AfficherMemoireInsuffisante();
      return 0;
    }
    for (long long k = 0; k < hauteur; ++k) {
      const std::size_t n = std::fread(ligne.get(), 1, static_cast<std::size_t>(pas), f.get());
      const long long complets = static_cast<long long>(n) / 4;
      BYTE* p = &Pixels[k * largeur * 3];
      for (long long x = 0; x < complets; ++x, p += 3) std::memcpy(p, &ligne[4 * x], 3);
      lus += complets * 4;
      if (n != static_cast<std::size_t>(pas)) break;
    }
  }
  f.reset();
  if (lus != attendu) {
    AfficherErreurLecture();
    Pixels.reset();
    Masque.reset();
    return 0;
  }
  TerminerChargement(cheminBase, static_cast<int>(largeur), static_cast<int>(hauteur));
  return 1;
}

int CImageVectorisation::ChargerTiff(const char* cheminBase, const char* extension) {
  Chargee = 0;
  CWaitCursor attente;
  Decrite = DescriptionPresente(cheminBase) ? 1 : 0;
  Pixels.reset();
  const std::string chemin = CheminFichier(cheminBase, extension);
  const plateforme::FonctionsTiff* bibliotheque = plateforme::Tiff();
  if (!bibliotheque) return 0;
  const plateforme::FonctionsTiff& t = *bibliotheque;
  // Opened as every file the program reads (a regular file, reached once,
  // never waiting on a pipe put at its name); libtiff reads that very file
  // and its size is that file's.
  long long taille = -1;
  int fd = -1;
  if (std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rb")) {
    struct stat st;
    if (fstat(fileno(f), &st) == 0) taille = st.st_size;
    fd = fcntl(fileno(f), F_DUPFD_CLOEXEC, 0);
    std::fclose(f);
  }
  if (fd < 0) return 0;
  TIFF* tif = t.FdOpen(fd, chemin.c_str(), "r");
  if (!tif) {
    close(fd);
    return 0;
  }
  BitsParPixel = 24;
  OctetsParPixel = 3;
  ModeCouleur = kModeDirect;
  TaillePalette = 0;
  uint32_t l = 0, h = 0;
  t.GetField(tif, TIFFTAG_IMAGEWIDTH, &l);
  t.GetField(tif, TIFFTAG_IMAGELENGTH, &h);
  if (l == 0 || h == 0 || l > INT_MAX || h > INT_MAX) {
    t.Close(tif);
    AfficherTypeNonSupporte(kNonReconnu);
    return 0;
  }
  // libtiff's 32-bit raster becomes the picture in its own place, and the
  // mask follows: four bytes a pixel is all the load ever holds.
  if (!TailleAdmise(l, h, 4, 0)) {
    t.Close(tif);
    return 0;
  }
  // Strips or tiles that cannot hold the declared picture (beyond the end of
  // the file, empty, or too few bytes for their compression): known before a
  // raster they could never fill is allocated.
  if (taille >= 0 && !plateforme::DonneesTiffSuffisantes(t, tif, static_cast<unsigned long long>(taille))) {
    t.Close(tif);
    AfficherErreurLecture();
    return 0;
  }
  const std::size_t pixels = static_cast<std::size_t>(l) * h;
  Tampon raster = Allouer(static_cast<long long>(pixels) * 4);  // libtiff's RGBA words
  if (!raster) {
    t.Close(tif);
    AfficherMemoireInsuffisante();
    return 0;
  }
  // A layout libtiff cannot turn into colours fails quietly, as a file it
  // cannot open does; a strip or tile that cannot be read (a file cut short)
  // stops the reading, else its rows would silently keep an earlier strip's.
  char raison[1024];
  const bool lisible = t.RGBAImageOK(tif, raison) == 1;
  if (!lisible || t.ReadRGBAImage(tif, l, h, reinterpret_cast<uint32_t*>(raster.get()), 1) != 1) {
    t.Close(tif);
    if (lisible) AfficherErreurLecture();
    return 0;
  }
  t.Close(tif);
  // Each word v becomes the bytes (v >> 16) & 255, (v >> 8) & 255, v & 255
  // (blue, green, red); pixel i's three bytes never pass the word i they
  // come from, so the words are packed forwards in place.
  BYTE* p = raster.get();
  for (std::size_t i = 0; i < pixels; ++i, p += 3) {
    uint32_t v;
    std::memcpy(&v, raster.get() + 4 * i, sizeof v);
    p[0] = static_cast<BYTE>((v >> 16) & 255);
    p[1] = static_cast<BYTE>((v >> 8) & 255);
    p[2] = static_cast<BYTE>(v & 255);
  }
  // Giving back the fourth of the block never fails; should it, the block
  // is kept whole.
  if (void* reduit = std::realloc(raster.get(), pixels * 3)) {
    (void)raster.release();
    raster.reset(static_cast<BYTE*>(reduit));
  }
  Pixels = std::move(raster);
  Masque = Allouer(static_cast<long long>(pixels));
  if (!Masque) {
    Pixels.reset();
    AfficherMemoireInsuffisante();
    return 0;
  }
  TerminerChargement(cheminBase, static_cast<int>(l), static_cast<int>(h));
  return 1;
}

int CImageVectorisation::ChargerJpeg(const char* cheminBase, const char* extension) {
  Chargee = 0;
  CWaitCursor attente;
  Decrite = DescriptionPresente(cheminBase) ? 1 : 0;
  Pixels.reset();
  int l = 0, h = 0;
  BYTE* lu = JpegFile::LireJpeg(CheminFichier(cheminBase, extension).c_str(), &l, &h);
  if (!lu) return 0;
  // The reader's buffer, allocated with the C allocator, becomes the
  // object's picture.
  Pixels.reset(lu);
  if (!TailleAdmise(l, h, 3, 0)) {
    Pixels.reset();
    return 0;
  }
  Masque = Allouer(static_cast<long long>(l) * h);
  if (!Masque) {
    Pixels.reset();
    AfficherMemoireInsuffisante();
    return 0;
  }
  JpegFile::InverserLignes(Pixels.get(), static_cast<UINT>(l) * 3, static_cast<UINT>(h));
  JpegFile::PermuterRougeBleu(Pixels.get(), static_cast<UINT>(l), static_cast<UINT>(h));
  BitsParPixel = 24;
  OctetsParPixel = 3;
  ModeCouleur = kModeDirect;
  TaillePalette = 0;
  TerminerChargement(cheminBase, l, h);
  return 1;
}
