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
  decltype(&TIFFOpen) Open;
  decltype(&TIFFClientOpen) ClientOpen;
  decltype(&TIFFClose) Close;
  decltype(&TIFFGetField) GetField;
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
};

// The library, loaded on the first call by one thread only; later calls
// return the same table. Null when the library or one of its entry points
// cannot be found: the caller then fails as on a file libtiff cannot open.
const FonctionsTiff* Tiff();

// Whether every strip or tile of the open file's picture lies within the
// file's `taille` bytes: a header of a few bytes may place its data far
// beyond the end, which libtiff finds only once the picture is allocated.
bool DonneesTiffDansFichier(const FonctionsTiff& t, TIFF* tif, unsigned long long taille);

}  // namespace plateforme
