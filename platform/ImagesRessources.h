// Images of the program's resources (cursors, bitmaps, icons), kept in resources/
// as XPM drawings compiled into the program.
#pragma once

#include "platform/TypesWindows.h"

namespace plateforme {

enum GenreImageRessource { RessourceCurseur = 1, RessourceBitmap = 2, RessourceIcone = 3 };

struct ImageRessource {
  int genre;
  UINT id;
  int xChaud, yChaud;  // hot spot of a cursor
  const char* const* xpm;
};

// The table of resources/ and its size.
extern const ImageRessource TableImagesRessources[];
extern const int NombreImagesRessources;

const ImageRessource* TrouverImageRessource(int genre, UINT id);

}  // namespace plateforme
