// The image library the program draws pictures with (georeferenced images,
// web tiles, WMS answers): bitmaps loaded from a file or from memory (BMP,
// JPEG, PNG, GIF, TIFF), their size, pixel reading and writing (one at a
// time, or rows at once between LockBits and UnlockBits), and drawing
// of a source rectangle into a destination rectangle of a device context
// with an interpolation mode. Nothing is saved through it.
#pragma once

#include "platform/TypesWindows.h"

#include <cstddef>
#include <memory>

class CDC;
typedef void* HDC;
typedef wchar_t WCHAR;
typedef std::uintptr_t ULONG_PTR;

namespace plateforme {
struct DonneesImage;

// Whether an image reader may allocate this many bytes for one decoded
// picture: the same ceiling for every format, so that a header of a few
// bytes announcing a giant picture is refused before more is allocated and
// decoded. 1 GiB: a scanned map of 12,000 x 9,000 pixels (432 MB in 32
// bits) and anything up to about 16,000 x 16,000 loads; a header announcing
// 20,000 x 20,000 is refused at once rather than filled with gigabytes.
inline constexpr unsigned long long kOctetsImageMaximum = 1ULL << 30;
bool TailleImageAdmise(unsigned long long octets);
}

namespace Gdiplus {

typedef int INT;
typedef float REAL;
typedef DWORD ARGB;
typedef int PixelFormat;

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
};

enum InterpolationMode {
  InterpolationModeInvalid = -1,
  InterpolationModeDefault = 0,
  InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2,
  InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7,
};

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };

#define PixelFormat24bppRGB 0x00021808
#define PixelFormat32bppRGB 0x00022009
#define PixelFormat32bppARGB 0x0026200A

class Color {
 public:
  Color() : m_valeur(0xFF000000u) {}
  Color(BYTE r, BYTE g, BYTE b) : m_valeur(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_valeur(MakeARGB(a, r, g, b)) {}
  explicit Color(ARGB v) : m_valeur(v) {}
  BYTE GetA() const { return static_cast<BYTE>(m_valeur >> 24); }
  BYTE GetR() const { return static_cast<BYTE>(m_valeur >> 16); }
  BYTE GetG() const { return static_cast<BYTE>(m_valeur >> 8); }
  BYTE GetB() const { return static_cast<BYTE>(m_valeur); }
  BYTE GetAlpha() const { return GetA(); }
  BYTE GetRed() const { return GetR(); }
  BYTE GetGreen() const { return GetG(); }
  BYTE GetBlue() const { return GetB(); }
  ARGB GetValue() const { return m_valeur; }
  void SetValue(ARGB v) { m_valeur = v; }
  void SetFromCOLORREF(COLORREF c) { m_valeur = MakeARGB(255, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
  COLORREF ToCOLORREF() const { return GetR() | (GetG() << 8) | (static_cast<DWORD>(GetB()) << 16); }
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) | (static_cast<ARGB>(g) << 8) | b;
  }

 private:
  ARGB m_valeur;
};

enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

// The pixels of a locked rectangle: Height rows of Width pixels, row y at
// Scan0 + y * Stride bytes, each pixel one 32-bit ARGB value (0xAARRGGBB).
class BitmapData {
 public:
  UINT Width = 0;
  UINT Height = 0;
  INT Stride = 0;
  Gdiplus::PixelFormat PixelFormat = 0;
  void* Scan0 = nullptr;
  UINT_PTR Reserved = 0;
};

struct Rect {
  INT X = 0, Y = 0, Width = 0, Height = 0;
  Rect() = default;
  Rect(INT x, INT y, INT l, INT h) : X(x), Y(y), Width(l), Height(h) {}
};

struct RectF {
  REAL X = 0, Y = 0, Width = 0, Height = 0;
  RectF() = default;
  RectF(REAL x, REAL y, REAL l, REAL h) : X(x), Y(y), Width(l), Height(h) {}
};

struct GdiplusStartupInput {
  UINT GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};

Status GdiplusStartup(ULONG_PTR* jeton, const GdiplusStartupInput* entree, void* sortie);
void GdiplusShutdown(ULONG_PTR jeton);

class Image {
 public:
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  // Loads a file (wide path, or a CP1252 path). GetLastStatus tells whether
  // it worked, and else why: FileNotFound for a file that cannot be opened,
  // OutOfMemory for a picture past the ceiling, UnknownImageFormat for bytes
  // that are not a picture the program reads or cannot give the picture
  // their header declares.
  explicit Image(const WCHAR* chemin, BOOL icm = FALSE);
  explicit Image(const char* chemin);
  // Decodes an image held in memory (the bytes of a file).
  Image(const void* donnees, std::size_t taille);
  static Image* FromFile(const WCHAR* chemin, BOOL icm = FALSE) { return new Image(chemin, icm); }

  UINT GetWidth() const;
  UINT GetHeight() const;
  Status GetLastStatus() const { return m_statut; }

  // Pixels of the decoded image (platform use).
  const plateforme::DonneesImage* Donnees() const { return m_donnees.get(); }

 protected:
  Image();
  std::unique_ptr<plateforme::DonneesImage> m_donnees;
  Status m_statut = Ok;
};

class Bitmap : public Image {
 public:
  explicit Bitmap(const WCHAR* chemin, BOOL icm = FALSE) : Image(chemin, icm) {}
  explicit Bitmap(const char* chemin) : Image(chemin) {}
  Bitmap(const void* donnees, std::size_t taille) : Image(donnees, taille) {}
  // A new bitmap of the given size, transparent black (32 bpp ARGB) or black.
  Bitmap(INT largeur, INT hauteur, PixelFormat format = PixelFormat32bppARGB);
  static Bitmap* FromFile(const WCHAR* chemin, BOOL icm = FALSE) { return new Bitmap(chemin, icm); }
  static Bitmap* FromMemory(const void* donnees, std::size_t taille) { return new Bitmap(donnees, taille); }

  Status GetPixel(INT x, INT y, Color* couleur) const;
  Status SetPixel(INT x, INT y, const Color& couleur);
  // Direct access to the rows of a rectangle (null: the whole bitmap) in a
  // 32-bit format (PixelFormat32bppARGB or PixelFormat32bppRGB; others are
  // refused), for reading, writing or both, until UnlockBits. Pixels of an
  // opaque bitmap read with alpha 255, and stay opaque whatever is written.
  Status LockBits(const Rect* rectangle, UINT drapeaux, PixelFormat format, BitmapData* donnees);
  Status UnlockBits(BitmapData* donnees);
};

class Graphics {
 public:
  // Draws on a device context, in its device pixels.
  explicit Graphics(HDC dc);
  explicit Graphics(CDC* dc);
  Status SetInterpolationMode(InterpolationMode mode);
  InterpolationMode GetInterpolationMode() const { return m_mode; }
  // Source rectangle (xs, ys, ls, hs) of the image into the destination rectangle.
  Status DrawImage(Image* image, const Rect& destination, INT xs, INT ys, INT ls, INT hs, Unit unite = UnitPixel,
                   const void* attributs = nullptr, void* rappel = nullptr, void* donneesRappel = nullptr);
  Status DrawImage(Image* image, INT x, INT y, INT l, INT h);
  Status DrawImage(Image* image, INT x, INT y);
  Status GetLastStatus() const { return m_statut; }

 private:
  CDC* m_dc;
  InterpolationMode m_mode = InterpolationModeDefault;
  Status m_statut = Ok;
};

}  // namespace Gdiplus
