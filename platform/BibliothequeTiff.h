// libtiff, loaded the first time a TIFF is read
// (platform/BibliothequeDifferee.h): linked, it and the image codecs it
// brings (WebP, JBIG, LERC, libdeflate) were mapped, relocated and
// initialised on every start of the program.
#pragma once

#include <tiffio.h>

namespace plateforme {

// The entry points of libtiff that the program calls, with the types of its
// header.
struct FonctionsTiff {
  decltype(&TIFFFdOpen) FdOpen;
  decltype(&TIFFClientOpen) ClientOpen;
  decltype(&TIFFClose) Close;
  decltype(&TIFFGetField) GetField;
  decltype(&TIFFGetFieldDefaulted) GetFieldDefaulted;
  decltype(&TIFFSetField) SetField;
  decltype(&TIFFRGBAImageOK) RGBAImageOK;
  decltype(&TIFFReadRGBAImage) ReadRGBAImage;
  decltype(&TIFFReadRGBAImageOriented) ReadRGBAImageOriented;
  decltype(&TIFFSetErrorHandler) SetErrorHandler;
  decltype(&TIFFSetWarningHandler) SetWarningHandler;
  decltype(&TIFFIsTiled) IsTiled;
  decltype(&TIFFNumberOfStrips) NumberOfStrips;
  decltype(&TIFFNumberOfTiles) NumberOfTiles;
  decltype(&TIFFGetStrileOffset) GetStrileOffset;
  decltype(&TIFFGetStrileByteCount) GetStrileByteCount;
  decltype(&TIFFVStripSize64) VStripSize64;
  decltype(&TIFFIsBigTIFF) IsBigTIFF;
  decltype(&TIFFIsCODECConfigured) IsCODECConfigured;
  decltype(&TIFFReadEncodedStrip) ReadEncodedStrip;
  decltype(&TIFFReadEncodedTile) ReadEncodedTile;
  decltype(&TIFFVTileSize64) VTileSize64;
  decltype(&TIFFReadRawStrip) ReadRawStrip;
};

// The library, loaded on the first call by one thread only; later calls
// return the same table. Null when the library or one of its entry points
// cannot be found: the caller then fails as on a file libtiff cannot open.
const FonctionsTiff* Tiff();

// Whether the strips or tiles of the open file's picture can hold it, known
// before the picture is allocated: a header of a few bytes may declare a
// picture of a gigabyte over data that cannot fill it (strips beyond the
// end, of 0 bytes at offset 0, a byte count libtiff estimates itself when
// StripByteCounts is missing, a compression libtiff has no codec for, or
// bytes its codec cannot read), which libtiff finds only once the picture is
// allocated, if at all. The compression must be one libtiff decodes, its
// samples laid out as it codes them (the fax codings and JBIG a sample of a
// bit), and what libtiff decodes at once, a strip or a tile, within the
// ceiling; the picture's bytes as its strips or tiles hold them must not
// exceed what the file's `taille` bytes the strips cover past the header
// (each counted once) can give in that compression at its highest ratio:
// exactly their bytes uncompressed, 64 times in PackBits, 1,032 in Deflate,
// eight rows a byte in the two-dimensional fax codings, 6 bits for each
// 1,664 pixels of a row in the one-dimensional ones, a bit for each block of
// 8 x 8 samples of a component in JPEG, and so on, and for a codec the
// program does not name no more than Deflate's; in JBIG, held in one strip,
// the header of the strip's stream must declare one plane of the picture's
// width and height; and the first rows of the first strip or tile must
// decode.
bool DonneesTiffSuffisantes(const FonctionsTiff& t, TIFF* tif, unsigned long long taille);

}  // namespace plateforme
