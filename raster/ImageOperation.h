// One recorded change of the selection mask, a link of the operation
// sequence of the pixel-selection window, and its line in an operation file
// (".opr").
#pragma once

#include "platform/TypesWindows.h"

#include <cstdint>
#include <cstdio>

class CImageVectorisation;

// Operation numbers, as stored in operation files.
enum TypeOperation : std::uint32_t {
  kOperationPixel = 1,
  kOperationLigne = 2,
  kOperationSelectionRvb = 3,
  kOperationSelectionTsl = 4,
  kOperationRejetRvb = 5,
  kOperationRejetTsl = 6,
  kOperationEffacerRectangle = 7,
  kOperationPixelsIsoles = 8,
  kOperationLissage = 9,
  kOperationPretraitement = 10,
  kOperationSquelette = 11,
  kOperationEscaliers = 12,
  kOperationTrous = 13,
  kOperationEbarbage = 14,
  kOperationJonction = 19,
  kOperationCoupureNoeuds = 20,
};

struct ImageOperation {
  std::uint32_t Type = 0;
  // The rectangle x0, y0, w, h; a line's x, y, dx, dy; a pixel's x, y, 1, 1.
  int P1 = 0, P2 = 0, P3 = 0, P4 = 0;
  BYTE B[6] = {};
  ImageOperation* Suivante = nullptr;
  ImageOperation* Precedente = nullptr;

  void Initialiser();
  // Applies the operation with its own rectangle.
  void Appliquer(CImageVectorisation& image) const;
  // Applies the operation as it acts inside the clip rectangle (x, y, w, h),
  // writing nothing outside it (undo rebuilds that rectangle).
  void AppliquerDecoupee(CImageVectorisation& image, int x, int y, int w, int h) const;
  // The rectangle that undoing the operation rebuilds: a line's bounding
  // box with both ends, the recorded rectangle otherwise.
  void RectangleAnnulation(long long& x0, long long& y0, long long& w, long long& h) const;
};

// Writes the operation's line: type and the four integers in decimal, then
// each parameter byte as the one character of that code, single blanks
// between the eleven fields. With null, the terminating line of zeros.
bool EcrireOperation(std::FILE* f, const ImageOperation* operation);
// Reads one line: five integers, then six parameters, each the one byte
// after one blank, then the line end. false at the end of the file, on a
// line without eleven fields (the integers are not looked for on the next
// line) and on a type of 0 or less.
bool LireOperation(std::FILE* f, ImageOperation& operation);
