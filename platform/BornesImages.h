// What a picture's own bytes can give, format by format, known from its
// header before it is decoded: a header of a few bytes may declare a
// picture of a gigabyte that its decoder builds, clears or fills in whole
// whatever the data that follow hold. Each rule credits the format's coding
// with the most its codes can give, so that a picture whose bytes do give it
// is decoded and one whose bytes cannot is refused at the cost of its
// header. The counts of a BMP's rows are in platform/EntetesBitmap.h, the
// rules of JPEG in platform/BornesJpeg.h, those of TIFF in
// platform/BibliothequeTiff.cpp.
#pragma once

#include <QImage>
#include <QSize>

#include <string>

class QImageReader;

namespace plateforme {

// The most bytes one byte of Deflate data gives: a match of 258 bytes
// coded in two bits.
inline constexpr unsigned long long kOctetsDeflateParOctet = 1032;

// Whether a picture of `taille` that Qt decodes in `format`, with the
// `enSus` bytes its decoder holds besides, and its copy in 32 bits that the
// program holds, fit the ceiling together: all are held while the copy is
// made (there is none when Qt decodes it in 32 bits).
bool ImageEtCopieAdmises(const QSize& taille, QImage::Format format, unsigned long long enSus = 0);

// Whether the picture that Qt's `lecteur`, over `octets`, would build can
// be given by those bytes (else Illisible) and fits the ceiling (else
// TropGrande), known before it is decoded: the size and format the reader
// gives (where it gives no format, the most its format decodes to), what
// the decoder holds besides, and what the bytes can give by the rule of the
// format the reader found (BMP, PNG, PBM/PGM/PPM, XBM, XPM, GIF, ICO,
// JPEG). A format without a rule, or a header the rule has no reading for,
// is refused as Illisible.
enum class Lecture { Admise, Illisible, TropGrande };
Lecture LectureQtAdmise(const std::string& octets, QImageReader& lecteur);

}  // namespace plateforme
