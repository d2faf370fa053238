// Dialog templates of the application shell: the About pages and the
// modeless bars that the main frame creates with itself.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsShell.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Declares the control lists, each with its ModeleDialogue record, of the shell's windows. These
// are the three About pages, the colours-and-patterns bar, the navigation, on-screen query and
// distance bars, and the screen-capture and projection graticules dialogs. The About records use
// WS_CHILD, so each page is created inside another window with no caption of its own. The bars use
// BarreFlottante. The capture and graticule records spell out WS_POPUP | WS_CAPTION | WS_SYSMENU,
// the same bits as BarreFlottante.
constexpr DWORD BarreFlottante = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// First About page: an icon and two centred text rows, each spanning the full width. With SS_ICON
// the static's text names the icon to show instead of being displayed.
const ControleModele Controles220[] = {
    {-1, CTRL_STATIQUE, "128", SS_ICON, DISP_LARGE},
    {-1, CTRL_STATIQUE, "Vantrel version 9.07.016", SS_CENTER, DISP_LARGE},
    {-1, CTRL_STATIQUE, "(07/09/2021)", SS_CENTER, DISP_LARGE},
};

// Second page: two full-width statics, 48 wide, one sentence each.
const ControleModele Controles221[] = {
    {-1, CTRL_STATIQUE, "Digitising and vector editing of the Orbeth geographic information system.", 0, DISP_LARGE, 48},
    {-1, CTRL_STATIQUE, "Points, lines and zones with their keys and values, topology checks and cleaning.", 0,
     DISP_LARGE, 48},
};

// Third page: the same layout as the second.
const ControleModele Controles222[] = {
    {-1, CTRL_STATIQUE, "Images are read with libjpeg and libtiff.", 0, DISP_LARGE, 48},
    {-1, CTRL_STATIQUE, "Projections and datums are computed by the program itself.", 0, DISP_LARGE, 48},
};

// Colours and patterns: the bar paints its whole client area itself (strip,
// pattern row, sample). The zone only gives the window its size before it is
// placed; hidden, as a shown zone would cover the swatches painted under it.
const ControleModele Controles240[] = {
    {-1, CTRL_ZONE, nullptr, 0, DISP_LARGE | DISP_CACHE, 80, 4},
};

// Wide enough for a position in degrees, minutes and seconds
// ("  12 degrees  9 ' 27.17 ''  north").
constexpr int kLargeurDms = 38;

// Navigation bar: five pairs of a label and a read-only edit, each pair on one row. Latitude and
// longitude use kLargeurDms; the y, x and d fields are 14 wide. Every edit starts with "***".
const ControleModele Controles269[] = {
    {-1, CTRL_STATIQUE, "Lat."},  {1051, CTRL_EDITION, "***", ES_READONLY, DISP_MEME_LIGNE, kLargeurDms},
    {-1, CTRL_STATIQUE, "Long."}, {1050, CTRL_EDITION, "***", ES_READONLY, DISP_MEME_LIGNE, kLargeurDms},
    {-1, CTRL_STATIQUE, "y ="},   {1196, CTRL_EDITION, "***", ES_READONLY, DISP_MEME_LIGNE, 14},
    {-1, CTRL_STATIQUE, "x ="},   {1195, CTRL_EDITION, "***", ES_READONLY, DISP_MEME_LIGNE, 14},
    {-1, CTRL_STATIQUE, "d ="},   {1252, CTRL_EDITION, "***", ES_READONLY, DISP_MEME_LIGNE, 14},
};

// Query window: a tree with expand buttons and lines from the root, then Exit in the button row,
// returning IDOK.
const ControleModele Controles549[] = {
    {1675, CTRL_ARBRE, "", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0, 40, 18},
    {IDOK, CTRL_BOUTON, "&Exit", 0, DISP_BOUTONS},
};

// Distance bar: the same latitude and longitude rows as Controles269 but with their own ids. Then
// come line and segment lengths starting at "0", and Init and Exit in the button row.
const ControleModele Controles270[] = {
    {-1, CTRL_STATIQUE, "Lat."},
    {1263, CTRL_EDITION, "***", ES_READONLY, DISP_MEME_LIGNE, kLargeurDms},
    {-1, CTRL_STATIQUE, "Long."},
    {1262, CTRL_EDITION, "***", ES_READONLY, DISP_MEME_LIGNE, kLargeurDms},
    {-1, CTRL_STATIQUE, "Line (m)"},
    {1261, CTRL_EDITION, "0", ES_READONLY, DISP_MEME_LIGNE, 14},
    {-1, CTRL_STATIQUE, "Segment (m)"},
    {1260, CTRL_EDITION, "0", ES_READONLY, DISP_MEME_LIGNE, 14},
    {1376, CTRL_BOUTON, "Init", 0, DISP_BOUTONS},
    {1167, CTRL_BOUTON, "&Exit", 0, DISP_BOUTONS},
};

// Graticules dialog: an interval edit, then the Lines and Tick mark radios as one group opened by
// WS_GROUP. Next is a colour button with DISP_ECHANTILLON, like the colour buttons of the palette
// and symbol dialogs, and finally OK as the default with Cancel.
const ControleModele Controles511[] = {
    {-1, CTRL_STATIQUE, "Interval (m):"},
    {1070, CTRL_EDITION, "", ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {1020, CTRL_RADIO, "Lines", WS_GROUP},
    {1021, CTRL_RADIO, "Tick mark", 0, DISP_MEME_LIGNE},
    {1149, CTRL_BOUTON, "Colour", 0, DISP_ECHANTILLON},
    {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON},
    {IDCANCEL, CTRL_BOUTON, "Cancel", 0},
};

// Capture dialog: the file name row, then the directory row with Browse beside it. Below come a
// non-editable quality list and the Full and Half radios as one group.
const ControleModele Controles335[] = {
    {-1, CTRL_STATIQUE, "File name:"},
    {1164, CTRL_EDITION, "", ES_AUTOHSCROLL, DISP_MEME_LIGNE, 20},
    {-1, CTRL_STATIQUE, "Directory:"},
    {1165, CTRL_EDITION, "", ES_AUTOHSCROLL, DISP_MEME_LIGNE, 20},
    {1166, CTRL_BOUTON, "Browse", 0, DISP_MEME_LIGNE},
    {-1, CTRL_STATIQUE, "JPEG quality:"},
    {1096, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST, DISP_MEME_LIGNE, 8},
    {1020, CTRL_RADIO, "Full", WS_GROUP},
    {1021, CTRL_RADIO, "Half (one pixel every two)", 0, DISP_MEME_LIGNE},
    {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON},
    {IDCANCEL, CTRL_BOUTON, "Cancel", 0},
};

}  // namespace

// WS_CHILD without WS_POPUP or WS_CAPTION: the page has no frame of its own and shows inside its
// parent.
extern const ModeleDialogue Modele220 = {IDD_PAGE_APROPOS_VANTREL, "Vantrel", Controles220, Nombre(Controles220), WS_CHILD};
extern const ModeleDialogue Modele221 = {IDD_PAGE_APROPOS_ORBETH, "Orbeth", Controles221, Nombre(Controles221), WS_CHILD};
extern const ModeleDialogue Modele222 = {IDD_PAGE_APROPOS_BIBLIOTHEQUES, "Libraries", Controles222, Nombre(Controles222), WS_CHILD};
// Same style as the other bars; its list holds only the hidden sizing zone.
extern const ModeleDialogue Modele240 = {IDD_FENETRE_CHARTE, " Colours and patterns", Controles240, Nombre(Controles240), BarreFlottante};
extern const ModeleDialogue Modele269 = {IDD_FENETRE_COORDONNEES, " Navigation", Controles269, Nombre(Controles269), BarreFlottante};
extern const ModeleDialogue Modele549 = {IDD_QUESTION_ECRAN, " Interrogation on screen", Controles549,
                                         Nombre(Controles549), BarreFlottante};
extern const ModeleDialogue Modele270 = {IDD_DISTANCE_ECRAN, " Distance Calculation", Controles270, Nombre(Controles270),
                                         BarreFlottante};
extern const ModeleDialogue Modele335 = {IDD_CAPTURE_ECRAN, " Screen capture", Controles335, Nombre(Controles335),
                                         WS_POPUP | WS_CAPTION | WS_SYSMENU};
extern const ModeleDialogue Modele511 = {IDD_AMORCES, " Projection graticules", Controles511, Nombre(Controles511),
                                         WS_POPUP | WS_CAPTION | WS_SYSMENU};

}  // namespace plateforme
