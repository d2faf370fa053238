// Cursors, bitmaps and icons of the program, drawn as XPM images
// (resources/curseurs, resources/icones).
#include "platform/ImagesRessources.h"

#include "resources/curseurs/171.xpm"
#include "resources/curseurs/172.xpm"
#include "resources/curseurs/174.xpm"
#include "resources/curseurs/175.xpm"
#include "resources/curseurs/176.xpm"
#include "resources/icones/128.xpm"

namespace plateforme {

const ImageRessource TableImagesRessources[] = {
    // Zoom in and zoom out: a magnifying glass, hot spot at the centre of its lens.
    {RessourceCurseur, 171, 12, 12, curseur_171},
    {RessourceCurseur, 172, 12, 12, curseur_172},
    // Pan: an open hand.
    {RessourceCurseur, 174, 15, 15, curseur_174},
    // Digitising: thin cross hairs, black or white.
    {RessourceCurseur, 175, 15, 15, curseur_175},
    {RessourceCurseur, 176, 15, 15, curseur_176},
    // The program's icon: a map sheet with a zone, a river and a line being
    // digitised, its vertices marked.
    {RessourceIcone, 128, 0, 0, icone_128},
};

const int NombreImagesRessources = sizeof TableImagesRessources / sizeof TableImagesRessources[0];

const ImageRessource* TrouverImageRessource(int genre, UINT id) {
  for (int i = 0; i < NombreImagesRessources; ++i)
    if (TableImagesRessources[i].genre == genre && TableImagesRessources[i].id == id) return &TableImagesRessources[i];
  return nullptr;
}

}  // namespace plateforme
