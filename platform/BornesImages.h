// What a picture's own bytes can give, format by format, known from its
// header before it is decoded: a header of a few bytes may declare a
// picture of a gigabyte that its decoder builds, clears or fills in whole
// whatever the data that follow hold. Each rule credits the format's coding
// with the most its codes can give, so that a picture whose bytes do give it
// is decoded and one whose bytes cannot is refused at the cost of its
// header. The counts of a BMP's rows are in platform/EntetesBitmap.h, the
// rules of TIFF in platform/BibliothequeTiff.cpp.
#pragma once

#include <QImage>
#include <QSize>

#include <cstdio>
#include <string>

extern "C" {
#include <jpeglib.h>
}

class QImageReader;

namespace plateforme {

// The most bytes one byte of Deflate data gives: a match of 258 bytes
// coded in two bits.
inline constexpr unsigned long long kOctetsDeflateParOctet = 1032;

// JPEG, as libjpeg read its headers up to its first scan's (the drawing of
// images through Qt's reader and the vectorisation's loader both decode
// JPEG through libjpeg):
// - whether `octets`, the bytes from the first scan's data on, can give
//   every block of the picture: Huffman coding spends at least a bit on
//   each 8 x 8 block of the full-resolution component (a code for its DC
//   difference, in a sequential scan as in a progressive DC scan; a run of
//   empty blocks in an AC scan covers many at once, but no block is without
//   its DC). Arithmetic coding has no such floor (a blank picture of
//   16,000 x 16,000 takes some 125 bytes): not judged.
// - the bytes libjpeg holds besides the picture: a picture decoded in more
//   than one scan (progressive, or whose first scan does not hold every
//   component) has the coefficients of the whole picture kept until its
//   last scan, 64 of 2 bytes for each block of each component; none for a
//   picture of one scan, decoded a row of blocks at a time.
bool DonneesJpegSuffisantes(const jpeg_decompress_struct& codec, unsigned long long octets);
unsigned long long OctetsCoefficientsJpeg(const jpeg_decompress_struct& codec);

// Whether a picture of `taille` that Qt decodes in `format`, with the
// `enSus` bytes its decoder holds besides, and its copy in 32 bits that the
// program holds, fit the ceiling together: all are held while the copy is
// made (there is none when Qt decodes it in 32 bits).
bool ImageEtCopieAdmises(const QSize& taille, QImage::Format format, unsigned long long enSus = 0);

// Whether the picture that Qt's `lecteur`, over `octets`, would build can
// be given by those bytes and fits the ceiling, known before it is decoded:
// the size and format the reader gives (where it gives no format, the most
// its format decodes to), what the decoder holds besides, and what the
// bytes can give by the rule of the format the reader found (BMP, PNG,
// PBM/PGM/PPM, XBM, XPM, GIF, ICO, JPEG). A format without a rule, or a
// header the rule has no reading for, is refused.
bool LectureQtAdmise(const std::string& octets, QImageReader& lecteur);

}  // namespace plateforme
