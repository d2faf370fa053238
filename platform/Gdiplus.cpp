#include "platform/Gdiplus.h"

#include "platform/BibliothequeTiff.h"
#include "platform/BornesImages.h"
#include "platform/Cp1252.h"
#include "platform/DC.h"
#include "platform/Fichier.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>


#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace plateforme {

namespace {
// Qt's readers, which decode the other formats, are given the same ceiling
// in place of their default of 256 MB (which refused a 12,000 x 9,000 scan
// that the program's own loaders hold), from the program's start.
[[maybe_unused]] const bool g_plafondQt = [] {
  QImageReader::setAllocationLimit(static_cast<int>(kOctetsImageMaximum >> 20));
  return true;
}();
}  // namespace

bool TailleImageAdmise(unsigned long long octets) { return octets <= kOctetsImageMaximum; }

struct DonneesImage {
  QImage image;  // ARGB32 (or RGB32 for opaque images)
};

}  // namespace plateforme

namespace Gdiplus {

namespace {

// A TIFF held in memory, read through libtiff's client procedures.
struct MemoireTiff {
  const unsigned char* octets;
  toff_t taille;
  toff_t position;
};

tsize_t LireTiff(thandle_t h, tdata_t tampon, tsize_t n) {
  auto* m = static_cast<MemoireTiff*>(h);
  if (m->position >= m->taille) return 0;
  toff_t reste = m->taille - m->position;
  toff_t lus = static_cast<toff_t>(n) < reste ? static_cast<toff_t>(n) : reste;
  std::memcpy(tampon, m->octets + m->position, lus);
  m->position += lus;
  return static_cast<tsize_t>(lus);
}
tsize_t EcrireTiff(thandle_t, tdata_t, tsize_t) { return -1; }
toff_t PositionnerTiff(thandle_t h, toff_t decalage, int origine) {
  auto* m = static_cast<MemoireTiff*>(h);
  toff_t base = origine == SEEK_CUR ? m->position : origine == SEEK_END ? m->taille : 0;
  m->position = base + decalage;
  return m->position;
}
int FermerTiff(thandle_t) { return 0; }
toff_t TailleTiff(thandle_t h) { return static_cast<MemoireTiff*>(h)->taille; }
int ProjeterTiff(thandle_t, tdata_t*, toff_t*) { return 0; }
void DeprojeterTiff(thandle_t, tdata_t, toff_t) {}

void SilenceTiff(const char*, const char*, va_list) {}

// Decodes the first image of a TIFF through libtiff, any photometric
// interpretation libtiff turns into RGBA; `statut` says why no picture
// comes of it (too large for the ceiling, or not a picture its bytes give).
QImage DecoderTiff(const std::string& octets, Status& statut) {
  statut = UnknownImageFormat;
  const plateforme::FonctionsTiff* bibliotheque = plateforme::Tiff();
  if (!bibliotheque) return QImage();
  const plateforme::FonctionsTiff& t = *bibliotheque;
  t.SetErrorHandler(SilenceTiff);
  t.SetWarningHandler(SilenceTiff);
  MemoireTiff m{reinterpret_cast<const unsigned char*>(octets.data()), static_cast<toff_t>(octets.size()), 0};
  TIFF* tif = t.ClientOpen("memoire", "rm", &m, LireTiff, EcrireTiff, PositionnerTiff, FermerTiff, TailleTiff,
                           ProjeterTiff, DeprojeterTiff);
  if (!tif) return QImage();
  uint32_t l = 0, h = 0;
  t.GetField(tif, TIFFTAG_IMAGEWIDTH, &l);
  t.GetField(tif, TIFFTAG_IMAGELENGTH, &h);
  QImage resultat;
  // Strips or tiles that cannot hold the declared picture (beyond the data,
  // empty, too few bytes for their compression, a compression libtiff cannot
  // decode or a first strip it cannot read), and layouts libtiff cannot turn
  // into colours: refused before the picture is allocated.
  const unsigned long long pixels = static_cast<unsigned long long>(l) * h;
  char raison[1024];
  const bool tenue = pixels < (1ULL << 31) && plateforme::TailleImageAdmise(4 * pixels);
  if (pixels > 0 && !tenue) statut = OutOfMemory;
  const bool admise = pixels > 0 && tenue && plateforme::DonneesTiffSuffisantes(t, tif, octets.size()) &&
                      t.RGBAImageOK(tif, raison) == 1;
  if (admise) {
    uint16_t extras = 0;
    uint16_t* genres = nullptr;
    const bool alpha = t.GetField(tif, TIFFTAG_EXTRASAMPLES, &extras, &genres) && extras > 0;
    resultat = QImage(static_cast<int>(l), static_cast<int>(h), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // libtiff writes its words straight into the picture, whose rows lie
    // 4 x width bytes apart as libtiff lays them, and each word is turned
    // into the picture's order in its place: the picture is held once. A
    // strip or tile that cannot be read stops the reading and the picture is
    // refused, rather than drawn with the rows that strip should have given.
    auto* mots = reinterpret_cast<uint32_t*>(resultat.bits());
    if (!mots || resultat.bytesPerLine() != 4 * static_cast<qsizetype>(l) ||
        !t.ReadRGBAImageOriented(tif, l, h, mots, ORIENTATION_TOPLEFT, 1)) {
      resultat = QImage();
    } else {
      for (std::size_t i = 0, n = static_cast<std::size_t>(pixels); i < n; ++i) {
        const uint32_t p = mots[i];
        mots[i] = (TIFFGetA(p) << 24) | (TIFFGetR(p) << 16) | (TIFFGetG(p) << 8) | TIFFGetB(p);
      }
    }
  }
  t.Close(tif);
  if (!resultat.isNull()) statut = Ok;
  return resultat;
}

bool EstTiff(const std::string& o) {
  return o.size() >= 4 && ((o.compare(0, 4, "II*\0", 4) == 0) || (o.compare(0, 4, "MM\0*", 4) == 0) ||
                           (o.compare(0, 4, "II+\0", 4) == 0) || (o.compare(0, 4, "MM\0+", 4) == 0));
}

// A picture of another format, through Qt's readers: refused before it is
// decoded when its bytes cannot give the picture its header declares, by
// the rule of its format, or when the size and format the reader gives,
// with what the decoder holds besides and the copy it is converted to, pass
// the ceiling (platform/BornesImages.h); and once decoded, before the copy,
// by the size and format of the picture decoded. `statut` as for a TIFF.
QImage DecoderQt(const std::string& octets, Status& statut) {
  statut = UnknownImageFormat;
  QByteArray donnees = QByteArray::fromRawData(octets.data(), static_cast<qsizetype>(octets.size()));
  QBuffer tampon(&donnees);
  if (!tampon.open(QIODevice::ReadOnly)) return QImage();
  QImageReader lecteur(&tampon);
  const plateforme::Lecture lecture = plateforme::LectureQtAdmise(octets, lecteur);
  if (lecture == plateforme::Lecture::TropGrande) statut = OutOfMemory;
  if (lecture != plateforme::Lecture::Admise) return QImage();
  const QImage im = lecteur.read();
  if (im.isNull()) return QImage();
  if (!plateforme::ImageEtCopieAdmises(im.size(), im.format())) {
    statut = OutOfMemory;
    return QImage();
  }
  statut = Ok;
  return im.convertToFormat(im.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QImage Decoder(const std::string& octets, Status& statut) {
  if (EstTiff(octets)) return DecoderTiff(octets, statut);  // ARGB32 or RGB32 already
  return DecoderQt(octets, statut);
}

std::string CheminDepuisLarge(const WCHAR* chemin) {
  if (!chemin) return {};
  return plateforme::Utf8VersCp1252Marque(QString::fromWCharArray(chemin).toStdString());
}

}  // namespace

Status GdiplusStartup(ULONG_PTR* jeton, const GdiplusStartupInput*, void*) {
  if (jeton) *jeton = 1;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR) {}

Image::Image() : m_donnees(std::make_unique<plateforme::DonneesImage>()) {}
Image::~Image() = default;

Image::Image(const char* chemin) : Image() {
  std::FILE* f = chemin ? plateforme::OuvrirFichier(chemin, "rb") : nullptr;
  if (!f) {
    m_statut = FileNotFound;
    return;
  }
  std::string octets;
  char tampon[65536];
  std::size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) octets.append(tampon, n);
  std::fclose(f);
  m_donnees->image = Decoder(octets, m_statut);
}

Image::Image(const WCHAR* chemin, BOOL) : Image(CheminDepuisLarge(chemin).c_str()) {
  if (!chemin) m_statut = InvalidParameter;
}

Image::Image(const void* donnees, std::size_t taille) : Image() {
  if (!donnees || !taille) {
    m_statut = InvalidParameter;
    return;
  }
  m_donnees->image = Decoder(std::string(static_cast<const char*>(donnees), taille), m_statut);
}

UINT Image::GetWidth() const { return static_cast<UINT>(m_donnees->image.width()); }
UINT Image::GetHeight() const { return static_cast<UINT>(m_donnees->image.height()); }

Bitmap::Bitmap(INT largeur, INT hauteur, PixelFormat format) {
  if (largeur <= 0 || hauteur <= 0) {
    m_statut = InvalidParameter;
    return;
  }
  bool alpha = format == PixelFormat32bppARGB;
  m_donnees->image = QImage(largeur, hauteur, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (m_donnees->image.isNull()) {
    m_statut = OutOfMemory;
    return;
  }
  m_donnees->image.fill(alpha ? 0u : 0xFF000000u);
}

Status Bitmap::GetPixel(INT x, INT y, Color* couleur) const {
  const QImage& im = m_donnees->image;
  if (!couleur || !im.valid(x, y)) return InvalidParameter;
  std::uint32_t p = reinterpret_cast<const std::uint32_t*>(im.constScanLine(y))[x];
  if (!im.hasAlphaChannel()) p |= 0xFF000000u;
  couleur->SetValue(p);
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& couleur) {
  QImage& im = m_donnees->image;
  if (!im.valid(x, y)) return InvalidParameter;
  std::uint32_t v = couleur.GetValue();
  if (!im.hasAlphaChannel()) v |= 0xFF000000u;
  reinterpret_cast<std::uint32_t*>(im.scanLine(y))[x] = v;
  return Ok;
}

Status Bitmap::LockBits(const Rect* rectangle, UINT drapeaux, PixelFormat format, BitmapData* donnees) {
  QImage& im = m_donnees->image;
  if (!donnees || im.isNull() || (format != PixelFormat32bppARGB && format != PixelFormat32bppRGB) ||
      !(drapeaux & (ImageLockModeRead | ImageLockModeWrite)) || (drapeaux & ImageLockModeUserInputBuf))
    return InvalidParameter;
  const Rect r = rectangle ? *rectangle : Rect(0, 0, im.width(), im.height());
  if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || r.Width > im.width() - r.X || r.Height > im.height() - r.Y)
    return InvalidParameter;
  // Decoded images are ARGB32 or RGB32 (whose alpha byte is 0xFF): either
  // reads as ARGB as it is. Reading alone leaves the pixels shared.
  uchar* bits = (drapeaux & ImageLockModeWrite) ? im.bits() : const_cast<uchar*>(im.constBits());
  donnees->Width = static_cast<UINT>(r.Width);
  donnees->Height = static_cast<UINT>(r.Height);
  donnees->Stride = static_cast<INT>(im.bytesPerLine());
  donnees->PixelFormat = format;
  donnees->Scan0 = bits + static_cast<qsizetype>(r.Y) * im.bytesPerLine() + static_cast<qsizetype>(r.X) * 4;
  donnees->Reserved = drapeaux;
  return Ok;
}

Status Bitmap::UnlockBits(BitmapData* donnees) {
  if (!donnees || !donnees->Scan0) return InvalidParameter;
  if ((donnees->Reserved & ImageLockModeWrite) && !m_donnees->image.hasAlphaChannel())
    for (UINT y = 0; y < donnees->Height; ++y) {
      auto* ligne = reinterpret_cast<std::uint32_t*>(static_cast<uchar*>(donnees->Scan0) + y * donnees->Stride);
      for (UINT x = 0; x < donnees->Width; ++x) ligne[x] |= 0xFF000000u;
    }
  donnees->Scan0 = nullptr;
  return Ok;
}

Graphics::Graphics(HDC dc) : m_dc(static_cast<CDC*>(dc)) {
  if (!m_dc) m_statut = InvalidParameter;
}

Graphics::Graphics(CDC* dc) : m_dc(dc) {
  if (!m_dc) m_statut = InvalidParameter;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
  if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic) return m_statut = InvalidParameter;
  m_mode = mode;
  return Ok;
}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT xs, INT ys, INT ls, INT hs, Unit, const void*, void*,
                           void*) {
  if (!m_dc || !image || !image->Donnees() || image->GetLastStatus() != Ok) return m_statut = InvalidParameter;
  if (dest.Width <= 0 || dest.Height <= 0 || ls <= 0 || hs <= 0) return Ok;
  // Nearest neighbour only when asked for; every other mode samples bilinearly.
  bool lisse = m_mode != InterpolationModeNearestNeighbor && m_mode != InterpolationModeLowQuality;
  m_dc->DessinerImage(image->Donnees()->image, xs, ys, ls, hs, dest.X, dest.Y, dest.Width, dest.Height, lisse);
  return Ok;
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT l, INT h) {
  if (!image) return m_statut = InvalidParameter;
  return DrawImage(image, Rect(x, y, l, h), 0, 0, static_cast<INT>(image->GetWidth()),
                   static_cast<INT>(image->GetHeight()));
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
  if (!image) return m_statut = InvalidParameter;
  return DrawImage(image, x, y, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()));
}

}  // namespace Gdiplus
