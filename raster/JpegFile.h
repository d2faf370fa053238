// Reading and writing JPEG files as packed 24-bit pixel buffers, through
// libjpeg (6b interface). A libjpeg error shows its message and makes the
// call fail; it never ends the program.
#pragma once

#include "platform/TypesWindows.h"

struct jpeg_common_struct;

namespace JpegFile {

// Reads a JPEG into width × height × 3 bytes, R G B, top row first, rows
// without padding; the caller frees the buffer with free(). On failure shows
// a message, sets width and height to 0 and returns nullptr.
BYTE* LireJpeg(const char* chemin, int* largeur, int* hauteur);

// Writes width × height pixels of 3 bytes as a JPEG of the given quality
// (0-100, baseline): in colour (the bytes taken as R G B) or in grey. A
// file that cannot be written is said, named with the cause (a folder
// missing, a full disk, what stands in the way), and false returned.
bool EcrireJpeg(const char* chemin, const BYTE* tampon, int largeur, int hauteur, bool couleur, int qualite);

// Reverses the order of the rows in place.
bool InverserLignes(BYTE* tampon, UINT octetsParLigne, UINT lignes);

// Exchanges the first and third byte of every 3-byte pixel.
bool PermuterRougeBleu(BYTE* tampon, UINT largeur, UINT hauteur);

// Row copies of the reader: row r of the buffer starts at r × width × 3.
void CopierLigneRgb(BYTE* tampon, const BYTE* ligne, int largeur, int r);
void CopierLigneGris(BYTE* tampon, const BYTE* ligne, int largeur, int r);

// libjpeg's error exit for these codecs: shows the message and jumps back
// to the caller's recovery point.
[[noreturn]] void SortieErreurFatale(jpeg_common_struct* codec);

}  // namespace JpegFile
