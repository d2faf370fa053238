// Toolbar 129 of the main frame: buttons in order, 0 for a separator bar.
#include "platform/FrameWnd.h"
#include "platform/ModeleMenu.h"
#include "resources/IdentifiantsShell.h"

#include "resources/BarreOutils129.xpm"

namespace plateforme {

namespace {

// The array's length, not a terminator, ends the button list, so entries can be added or removed
// here and the count passed below follows on its own. Literal numbers and named ids are mixed
// freely.
const UINT Boutons129[] = {
    33050, 33051, 0, 33052, 0,
    33080, 33081, 33082, 33087, 33047, 0,
    33241, 57643, 33257, 0, 33012, 0,
    33044, 33046, 33045, 0,
    33023, 33243, 32674, 0, 33043, 0,
    33015, 33016, 33014, 32691, 33017, 32687, 32688, 33025, 0,
    33170, 33179, 33171, 33172, 33178, 0,
    33190, 33191, 0,
    ID_BASE_PREFERENCES, 33004, 33006, 33005, 0,
    33244, 0,
    ID_APP_ABOUT, 57669,
};

}  // namespace

// The one row ties IDR_BARRE_OUTILS to this button array, its element count and the BarreOutils129
// image from the included XPM file.
const ModeleBarreOutils TableBarresOutils[] = {
    {IDR_BARRE_OUTILS, 16, 15, Boutons129, sizeof Boutons129 / sizeof Boutons129[0], BarreOutils129},
};
// NombreBarresOutils follows the table's length, so another toolbar needs only a new row.
const int NombreBarresOutils = sizeof TableBarresOutils / sizeof TableBarresOutils[0];

}  // namespace plateforme
