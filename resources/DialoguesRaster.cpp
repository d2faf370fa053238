// Dialog templates of the raster image: the overview, the pixel-selection
// window and the vectorisation dialog.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsRaster.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Declares the control lists of the raster image overview, the pixel-selection window and the
// vectorisation dialog, and the three ModeleDialogue records that expose them by dialog id and
// title. The three style constants shorten the lists: auto radio buttons, non-editable drop-down
// lists with a scroll bar and a tab stop, and digit-only edits with a tab stop. None of the
// records passes a window style or trailing numbers, so all three take the ModeleDialogue
// defaults.
constexpr DWORD Radio = BS_AUTORADIOBUTTON;
// CBS_DROPDOWNLIST gives a list the user picks from but cannot type into; the operation-mode and
// size combos use it.
constexpr DWORD Liste = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// ES_NUMBER makes the edit refuse non-digit keystrokes, so each gap field holds whole values only.
constexpr DWORD Nombre3 = ES_NUMBER | WS_TABSTOP;

// The overview: the program paints the whole client area.
const ControleModele Controles522[] = {
    {-1, CTRL_ZONE, nullptr, 0, DISP_CACHE},
};

// The pixel-selection window: the colour panel is painted above the
// controls, the magnified image to their right.
const ControleModele Controles558[] = {
    {-1, CTRL_ZONE, nullptr, 0, DISP_CACHE, 30, 13},
    {IDC_GROUPE_ZOOM, CTRL_GROUPE, " Zoom factor ", WS_GROUP},
    {IDC_ZOOM_X1, CTRL_RADIO, "x1", WS_GROUP | Radio},
    {IDC_ZOOM_X2, CTRL_RADIO, "x2", Radio, DISP_MEME_LIGNE},
    {IDC_ZOOM_X4, CTRL_RADIO, "x4", Radio, DISP_MEME_LIGNE},
    {IDC_ZOOM_X8, CTRL_RADIO, "x8", Radio, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_GROUPE_MODE, CTRL_GROUPE, " Operation Mode "},
    {IDC_MODE_OPERATION, CTRL_COMBO, nullptr, Liste | WS_GROUP, DISP_LARGE, 22},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_TAILLE_LIBELLE, CTRL_STATIQUE, "Size :"},
    {IDC_TAILLE, CTRL_COMBO, nullptr, Liste, DISP_MEME_LIGNE, 6},
    {IDC_TAILLE_UNITE, CTRL_STATIQUE, "pixels", 0, DISP_MEME_LIGNE},
    {IDC_GROUPE_COULEUR, CTRL_GROUPE, " Colour Mode "},
    {IDC_COULEUR_RVB, CTRL_RADIO, "RGB", WS_GROUP | Radio},
    {IDC_COULEUR_TSL, CTRL_RADIO, "TSL", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_GROUPE_ECARTS, CTRL_GROUPE, " Gap "},
    {IDC_ECART_LIBELLE_1, CTRL_STATIQUE, "R or T :"},
    {IDC_ECART_MOINS_1, CTRL_EDITION, nullptr, Nombre3, 0, 4},
    {IDC_ECART_PLUS_1, CTRL_EDITION, nullptr, Nombre3, DISP_MEME_LIGNE, 4},
    {IDC_ECART_LIBELLE_2, CTRL_STATIQUE, "G or S :"},
    {IDC_ECART_MOINS_2, CTRL_EDITION, nullptr, Nombre3, 0, 4},
    {IDC_ECART_PLUS_2, CTRL_EDITION, nullptr, Nombre3, DISP_MEME_LIGNE, 4},
    {IDC_ECART_LIBELLE_3, CTRL_STATIQUE, "B or L :"},
    {IDC_ECART_MOINS_3, CTRL_EDITION, nullptr, Nombre3, 0, 4},
    {IDC_ECART_PLUS_3, CTRL_EDITION, nullptr, Nombre3, DISP_MEME_LIGNE, 4},
    {IDC_ECARTS_INIT, CTRL_BOUTON, "Init"},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_GROUPE_SELECTION, CTRL_GROUPE, " Operation "},
    {IDC_SELECTIONNER, CTRL_BOUTON, "Select"},
    {IDC_REJETER, CTRL_BOUTON, "Discard", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_GROUPE_OPERATIONS, CTRL_GROUPE, " Operations "},
    {IDC_OPERATION_PIXELS_ISOLES, CTRL_RADIO, "Isolated Pixels", WS_GROUP | Radio},
    {IDC_OPERATION_LISSAGE, CTRL_RADIO, "Smoothing", Radio},
    {IDC_OPERATION_PRETRAITEMENT, CTRL_RADIO, "Pre-processing skeleton", Radio},
    {IDC_OPERATION_SQUELETTE, CTRL_RADIO, "Skeletonisation", Radio},
    {IDC_OPERATION_ESCALIERS, CTRL_RADIO, "Staircases", Radio},
    {IDC_OPERATION_TROUS, CTRL_RADIO, "Discard Holes", Radio},
    {IDC_OPERATION_EBARBER, CTRL_RADIO, "Break off the burr", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_APPLIQUER, CTRL_BOUTON, "Apply", WS_GROUP},
    {IDC_SEQUENCE_ANNULER, CTRL_BOUTON, "Undo", BS_ICON},
    {IDC_SEQUENCE_RETABLIR, CTRL_BOUTON, "Redo", BS_ICON, DISP_MEME_LIGNE},
    {IDC_SEQUENCE_INIT, CTRL_BOUTON, "Init", BS_ICON, DISP_MEME_LIGNE},
    {IDC_SEQUENCE_SAUVER, CTRL_BOUTON, "Save", BS_ICON, DISP_MEME_LIGNE},
    {IDC_BASCULE_IMAGE, CTRL_BOUTON, "F"},
    {IDC_MARQUER, CTRL_BOUTON, "M"},
};

// Vectorisation dialog: the name edit spans the width, and the scale edit takes digits only after
// the "1/" label. The radio sets are split by WS_GROUP. The Zone radio opens the object pair, and
// the nominal-value radio closes it and opens the three attribute radios. WS_GROUP on the label
// before the key-size edit closes those, so arrow keys move only within each set.
const ControleModele Controles523[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Name :"},
    {IDC_VECT_NOM, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_TABSTOP, DISP_LARGE, 30},
    {IDC_STATIC, CTRL_STATIQUE, "Scale : 1/"},
    {IDC_VECT_ECHELLE, CTRL_EDITION, nullptr, ES_NUMBER | WS_TABSTOP, 0, 10},
    {IDC_STATIC, CTRL_GROUPE, " Objects ", WS_GROUP},
    {IDC_VECT_ZONE, CTRL_RADIO, "Zone", WS_GROUP | Radio},
    {IDC_VECT_LIGNE, CTRL_RADIO, "Line", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_STATIC, CTRL_GROUPE, " Attributes "},
    {IDC_VECT_CLE, CTRL_RADIO, "A nominal value (key)", WS_GROUP | Radio},
    {IDC_VECT_VALEUR, CTRL_RADIO, "A numeric value", Radio},
    {IDC_VECT_CLE_VALEUR, CTRL_RADIO, "A nominal value and a numeric value", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_VECT_LIBELLE_TAILLE, CTRL_STATIQUE, "Number of characters for nominal value:", WS_GROUP},
    {IDC_VECT_TAILLE_CLE, CTRL_EDITION, nullptr, ES_NUMBER | WS_TABSTOP, 0, 6},
    OK_ANNULER,
};

}  // namespace

// Overview window: its list holds only a hidden zone, so no control lies over the client area the
// program paints.
extern const ModeleDialogue Modele522 = {IDD_IMAGE_APERCU, "Image", Controles522, Nombre(Controles522)};
// Pixel selection: the zoom radios x1 to x8 share one row. Each gap row puts a minus edit and a
// plus edit of four digits after its label, and the seven operation radios form one group closed
// by WS_GROUP on Apply. Undo, Redo, Init and Save use BS_ICON and share a row, so they show an
// icon in place of their text.
extern const ModeleDialogue Modele558 = {IDD_SELECTION_PIXELS, " Pixel selection", Controles558,
                                         Nombre(Controles558)};
extern const ModeleDialogue Modele523 = {IDD_IMAGE_VECTORISER, " Image Vectorisation : document to create",
                                         Controles523, Nombre(Controles523)};

}  // namespace plateforme
