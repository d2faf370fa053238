// Headers of BMP files and device-independent bitmaps, laid out byte for
// byte as in the files (little-endian, packed): a 14-byte file header, a
// 40-byte information header, then the colour table of RGBQUAD entries
// (blue, green, red, reserved) and the rows, bottom row first, each padded
// to 4 bytes.
#pragma once

#include "platform/Couleur.h"
#include "platform/TypesWindows.h"

#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// "BM" read as a little-endian 16-bit value.
#define TYPE_BITMAP_BM 19778

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

typedef BITMAPFILEHEADER* LPBITMAPFILEHEADER;
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;
typedef BITMAPINFO* LPBITMAPINFO;

static_assert(sizeof(BITMAPFILEHEADER) == 14, "BMP file header is 14 bytes");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BMP information header is 40 bytes");
static_assert(sizeof(RGBQUAD) == 4, "colour table entries are 4 bytes");

// Bytes of one row of a device-independent bitmap (padded to 32 bits); 0 for
// a width that is not positive or a row that would not fit 32 bits, as a
// header read from a file may hold anything.
inline DWORD OctetsLigneDib(LONG largeur, WORD bitsParPixel) {
  if (largeur <= 0) return 0;
  const unsigned long long octets = ((static_cast<unsigned long long>(largeur) * bitsParPixel + 31) / 32) * 4;
  return octets > 0xFFFFFFFFull ? 0 : static_cast<DWORD>(octets);
}

// Bytes the file of an uncompressed bitmap must hold past the start of its
// pixels: every row of the picture (top-down or not), padded to 32 bits, but
// the last, whose filler may be missing. 0 for a width that is not positive,
// no rows or no bits; ~0 when the count passes 64 bits.
inline unsigned long long OctetsPixelsDib(LONG largeur, LONG hauteur, WORD bitsParPixel) {
  if (largeur <= 0 || hauteur == 0 || bitsParPixel == 0) return 0;
  const unsigned long long bits = static_cast<unsigned long long>(largeur) * bitsParPixel;
  const unsigned long long ligne = (bits + 31) / 32 * 4, derniere = (bits + 7) / 8;
  const unsigned long long lignes =
      hauteur < 0 ? 0ULL - static_cast<unsigned long long>(hauteur) : static_cast<unsigned long long>(hauteur);
  if (lignes - 1 > (~0ULL - derniere) / ligne) return ~0ULL;
  return (lignes - 1) * ligne + derniere;
}

// The most pixels run-length codes (BI_RLE8, BI_RLE4) of `octets` bytes can
// give a value: 255 for each two bytes. A run gives at most 255 pixels in
// two bytes, a literal block at most 255 in four bytes or more; an end of
// line, a move (at most 255 columns and 255 rows in four bytes) and an end
// of bitmap give none, the pixels they pass left undefined. A picture
// declaring more pixels than its codes can give is mostly undefined, and a
// file of a few hundred bytes declaring a gigabyte of them is refused before
// a reader builds it.
inline unsigned long long PixelsRleMaximum(unsigned long long octets) { return octets / 2 * 255; }
