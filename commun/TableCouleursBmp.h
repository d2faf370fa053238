// The colour table of a BMP file with one byte a pixel, read the same way
// by the raster image loader and by the display palette's BMP source: it
// follows the information header, whatever that header's own size (40,
// 108 and 124 bytes are all common), and holds the number of entries the
// header declares.
#pragma once

#include "platform/EntetesBitmap.h"

#include <cstdio>

namespace tablecouleursbmp {

constexpr int kEntreesMaximum = 256;
constexpr long kTailleEnteteFichier = 14;

// Entries of the table for the header's used-colour count: that count when
// it is 1-255, else the whole 256 (0 means all of them; more than 256 is
// more than one byte can index).
int NombreEntrees(DWORD declarees);

// Reads the table of an open BMP file whose information header is
// tailleEntete bytes long into table[0 .. NombreEntrees(declarees) - 1];
// the entries after them are not touched. Returns that number of entries,
// or 0 when the table cannot be reached or is cut by the end of the file.
int Lire(std::FILE* f, DWORD tailleEntete, DWORD declarees, RGBQUAD table[kEntreesMaximum]);

}  // namespace tablecouleursbmp
