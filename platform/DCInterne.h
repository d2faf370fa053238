// Pieces shared by the drawing sources of the platform (Qt included).
#pragma once

#include "platform/ObjetsGdi.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <vector>

namespace plateforme {

// Pixels of a CBitmap: always 32 bits in memory; bitsParPixel is what the
// program asked for (1 for monochrome bitmaps, reported by GetBitmap).
struct ImageBitmap {
  QImage image;
  int bitsParPixel = 32;
};

// COLORREF 0x00bbggrr <-> pixel 0xffrrggbb.
inline std::uint32_t VersPixel(COLORREF c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF DepuisPixel(std::uint32_t p) {
  return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

// Horizontal runs of pixels [x0, x1) on row y of a filled polygon set: the
// pixel at integer (x, y) is inside when the point is inside, left and top
// edges included, right and bottom excluded. mode ALTERNATE or WINDING.
void SpansPolygones(const POINT* points, const int* nombres, int polygones, int mode,
                    const std::function<void(int y, int x0, int x1)>& span);

// The same for polygons of real coordinates (x, y pairs).
void SpansPolygonesF(const double* xy, const int* nombres, int polygones, int mode,
                     const std::function<void(int y, int x0, int x1)>& span);

// Region rectangles <-> spans helpers.
void NormaliserRegion(std::vector<RECT>& rectangles);

// The 20 static colours of the system palette.
const std::vector<PALETTEENTRY>& PaletteSysteme();

}  // namespace plateforme
