// Cursors, bitmaps and icons of the program, drawn as XPM images
// (resources/curseurs, resources/traits, resources/icones).
#include "platform/ImagesRessources.h"

#include "resources/curseurs/171.xpm"
#include "resources/curseurs/172.xpm"
#include "resources/curseurs/174.xpm"
#include "resources/curseurs/175.xpm"
#include "resources/curseurs/176.xpm"
#include "resources/icones/128.xpm"
#include "resources/icones/152.xpm"
#include "resources/icones/153.xpm"
#include "resources/icones/154.xpm"
#include "resources/icones/155.xpm"
#include "resources/icones/156.xpm"
#include "resources/icones/157.xpm"
#include "resources/icones/169.xpm"
#include "resources/icones/401.xpm"
#include "resources/icones/402.xpm"
#include "resources/icones/403.xpm"
#include "resources/icones/404.xpm"
#include "resources/icones/405.xpm"
#include "resources/icones/406.xpm"
#include "resources/icones/407.xpm"
#include "resources/icones/408.xpm"
#include "resources/icones/409.xpm"
#include "resources/icones/410.xpm"
#include "resources/icones/411.xpm"
#include "resources/icones/412.xpm"
#include "resources/icones/413.xpm"
#include "resources/icones/414.xpm"
#include "resources/icones/415.xpm"
#include "resources/icones/416.xpm"
#include "resources/icones/417.xpm"
#include "resources/icones/418.xpm"
#include "resources/icones/419.xpm"
#include "resources/icones/420.xpm"
#include "resources/icones/421.xpm"
#include "resources/icones/422.xpm"
#include "resources/icones/423.xpm"
#include "resources/icones/424.xpm"
#include "resources/icones/425.xpm"
#include "resources/icones/426.xpm"
#include "resources/icones/158.xpm"
#include "resources/icones/159.xpm"
#include "resources/icones/162.xpm"
#include "resources/icones/168.xpm"
#include "resources/icones/184.xpm"
#include "resources/icones/502.xpm"
#include "resources/icones/503.xpm"
#include "resources/icones/504.xpm"
#include "resources/icones/505.xpm"
#include "resources/icones/506.xpm"
#include "resources/traits/186.xpm"
#include "resources/traits/187.xpm"
#include "resources/traits/188.xpm"
#include "resources/traits/189.xpm"
#include "resources/traits/190.xpm"
#include "resources/traits/195.xpm"
#include "resources/traits/196.xpm"
#include "resources/traits/197.xpm"
#include "resources/traits/198.xpm"
#include "resources/traits/199.xpm"
#include "resources/traits/200.xpm"
#include "resources/traits/201.xpm"
#include "resources/traits/202.xpm"
#include "resources/traits/203.xpm"
#include "resources/traits/204.xpm"
#include "resources/traits/205.xpm"
#include "resources/traits/206.xpm"
#include "resources/traits/207.xpm"
#include "resources/traits/208.xpm"
#include "resources/traits/209.xpm"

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
    // Line styles: the dash patterns, then the start, end and middle marks
    // (drawn by tools/dessiner-traits.py).
    {RessourceBitmap, 186, 0, 0, bitmap_186},
    {RessourceBitmap, 187, 0, 0, bitmap_187},
    {RessourceBitmap, 188, 0, 0, bitmap_188},
    {RessourceBitmap, 189, 0, 0, bitmap_189},
    {RessourceBitmap, 190, 0, 0, bitmap_190},
    {RessourceBitmap, 195, 0, 0, bitmap_195},
    {RessourceBitmap, 196, 0, 0, bitmap_196},
    {RessourceBitmap, 197, 0, 0, bitmap_197},
    {RessourceBitmap, 198, 0, 0, bitmap_198},
    {RessourceBitmap, 199, 0, 0, bitmap_199},
    {RessourceBitmap, 200, 0, 0, bitmap_200},
    {RessourceBitmap, 201, 0, 0, bitmap_201},
    {RessourceBitmap, 202, 0, 0, bitmap_202},
    {RessourceBitmap, 203, 0, 0, bitmap_203},
    {RessourceBitmap, 204, 0, 0, bitmap_204},
    {RessourceBitmap, 205, 0, 0, bitmap_205},
    {RessourceBitmap, 206, 0, 0, bitmap_206},
    {RessourceBitmap, 207, 0, 0, bitmap_207},
    {RessourceBitmap, 208, 0, 0, bitmap_208},
    {RessourceBitmap, 209, 0, 0, bitmap_209},
    // The program's icon: a map sheet with a zone, a river and a line being
    // digitised, its vertices marked.
    {RessourceIcone, 128, 0, 0, icone_128},
    // The relation and attribute trees and the explorer's layer list: 26
    // icons of 18 x 18 pixels, white transparent (drawn by
    // tools/dessiner_icones_arbres.py).
    {RessourceBitmap, 184, 0, 0, bitmap_184},
    // The digitising palettes' buttons (drawn by tools/dessiner_icones_saisie.py):
    // undo and redo a point, erase all, close, start at the first or last point
    // of the previous arc, select arcs by clicks or by a rectangle.
    {RessourceIcone, 152, 0, 0, icone_152},
    {RessourceIcone, 153, 0, 0, icone_153},
    {RessourceIcone, 154, 0, 0, icone_154},
    {RessourceIcone, 155, 0, 0, icone_155},
    {RessourceIcone, 156, 0, 0, icone_156},
    {RessourceIcone, 157, 0, 0, icone_157},
    {RessourceIcone, 169, 0, 0, icone_169},
    {RessourceIcone, 401, 0, 0, icone_401},
    {RessourceIcone, 402, 0, 0, icone_402},
    {RessourceIcone, 403, 0, 0, icone_403},
    {RessourceIcone, 404, 0, 0, icone_404},
    {RessourceIcone, 405, 0, 0, icone_405},
    {RessourceIcone, 406, 0, 0, icone_406},
    {RessourceIcone, 407, 0, 0, icone_407},
    {RessourceIcone, 408, 0, 0, icone_408},
    {RessourceIcone, 409, 0, 0, icone_409},
    {RessourceIcone, 410, 0, 0, icone_410},
    {RessourceIcone, 411, 0, 0, icone_411},
    {RessourceIcone, 412, 0, 0, icone_412},
    {RessourceIcone, 413, 0, 0, icone_413},
    {RessourceIcone, 414, 0, 0, icone_414},
    {RessourceIcone, 415, 0, 0, icone_415},
    {RessourceIcone, 416, 0, 0, icone_416},
    {RessourceIcone, 417, 0, 0, icone_417},
    {RessourceIcone, 418, 0, 0, icone_418},
    {RessourceIcone, 419, 0, 0, icone_419},
    {RessourceIcone, 420, 0, 0, icone_420},
    {RessourceIcone, 421, 0, 0, icone_421},
    {RessourceIcone, 422, 0, 0, icone_422},
    {RessourceIcone, 423, 0, 0, icone_423},
    {RessourceIcone, 424, 0, 0, icone_424},
    {RessourceIcone, 425, 0, 0, icone_425},
    {RessourceIcone, 426, 0, 0, icone_426},
    {RessourceIcone, 158, 0, 0, icone_158},
    {RessourceIcone, 159, 0, 0, icone_159},
    {RessourceIcone, 168, 0, 0, icone_168},
    {RessourceIcone, 502, 0, 0, icone_502},
    {RessourceIcone, 503, 0, 0, icone_503},
    {RessourceIcone, 504, 0, 0, icone_504},
    {RessourceIcone, 505, 0, 0, icone_505},
    {RessourceIcone, 506, 0, 0, icone_506},
    // The objects lists' zoom button: a magnifying glass over a zone.
    {RessourceIcone, 162, 0, 0, icone_162},
};

const int NombreImagesRessources = sizeof TableImagesRessources / sizeof TableImagesRessources[0];

const ImageRessource* TrouverImageRessource(int genre, UINT id) {
  for (int i = 0; i < NombreImagesRessources; ++i)
    if (TableImagesRessources[i].genre == genre && TableImagesRessources[i].id == id) return &TableImagesRessources[i];
  return nullptr;
}

}  // namespace plateforme
