// Dialog templates of the colour palette and style dialogs. Most of these
// dialogs paint their grids, bars and ramps themselves and place their
// buttons at fixed pixels when they open; their templates list the controls.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsPalette.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Declares the control lists for several dialogs: colour choice, palette editing, gradation, the
// palette library and arc properties. Each list is paired with a dialog id, a title, a window
// style and two trailing numbers in a ModeleDialogue record. Several records reuse one list:
// Controles243 serves two colour dialogs and Controles245 serves four, so a change to a shared
// list reaches every dialog built from it. Only the ModeleDialogue objects have external linkage;
// the lists stay in the unnamed namespace and are reached only through the records. Most lists end
// with the OK_ANNULER entries from OutilsModeles.h.
const ControleModele Controles241[] = {OK_ANNULER, {1153, CTRL_BOUTON, ">>"}};
const ControleModele Controles242[] = {OK_ANNULER};
// The Palette button carries DISP_BOUTONS ahead of the OK_ANNULER entries. Both Modele243 and
// Modele244 build from this array.
const ControleModele Controles243[] = {{1306, CTRL_BOUTON, "Palette", 0, DISP_BOUTONS}, OK_ANNULER};
const ControleModele Controles245[] = {OK_ANNULER};
// Benday dialog: each label is followed by its field on the same row (DISP_MEME_LIGNE). The
// percentage edit starts at 20. The up-down listed right after it has UDS_SETBUDDYINT and
// UDS_ARROWKEYS, so arrow keys step it and it writes its value as an integer into its buddy
// window; UDS_ALIGNRIGHT puts it at the buddy's right edge.
const ControleModele Controles248[] = {
    {1155, CTRL_STATIQUE, "Benday : "},
    {1157, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | WS_VSCROLL, DISP_MEME_LIGNE, 24},
    {1159, CTRL_STATIQUE, "yellow (%) :"},
    {1158, CTRL_EDITION, "20", ES_AUTOHSCROLL, DISP_MEME_LIGNE, 5},
    {1100, CTRL_COMPTEUR, nullptr, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS},
    OK_ANNULER,
};
// Apply sits between OK and Cancel here, so the three buttons are listed one by one. OK is the
// default push button, so Enter triggers it, and its WS_GROUP starts the keyboard group of the
// three buttons.
const ControleModele Controles250[] = {
    {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON | WS_GROUP},
    {3, CTRL_BOUTON, "Apply"},
    {IDCANCEL, CTRL_BOUTON, "Cancel"},
};

// The palette library: the list of stored palettes beside the swatches the
// dialogs paint; Load, Print, Delete and Exit, or the name to save under.
const ControleModele Controles251[] = {
    {IDC_PALETTES_TITRE, CTRL_STATIQUE, "Your Orbeth palettes:"},
    {IDC_PALETTES_LISTE, CTRL_LISTE, nullptr, LBS_NOTIFY | WS_VSCROLL | WS_BORDER, DISP_LARGE, 24, 7},
    {IDOK, CTRL_BOUTON, "Load", BS_DEFPUSHBUTTON | WS_GROUP},
    {IDC_PALETTES_IMPRIMER, CTRL_BOUTON, "Print"},
    {IDC_PALETTES_SUPPRIMER, CTRL_BOUTON, "Delete"},
    {IDCANCEL, CTRL_BOUTON, "Exit"},
};
// Save dialog: the same list as Controles251, above a group box holding the label and the name
// edit. The box opens at IDC_PALETTES_CADRE and closes at the CTRL_FIN_GROUPE entry, so any
// control inserted between them falls inside it. WS_GROUP on the edit keeps it out of the list's
// keyboard group.
const ControleModele Controles252[] = {
    {IDC_PALETTES_TITRE, CTRL_STATIQUE, "Existing Orbeth palettes:"},
    {IDC_PALETTES_LISTE, CTRL_LISTE, nullptr, LBS_NOTIFY | WS_VSCROLL | WS_BORDER, DISP_LARGE, 24, 7},
    {IDC_PALETTES_CADRE, CTRL_GROUPE, nullptr, WS_GROUP},
    {IDC_PALETTES_LIBELLE_NOM, CTRL_STATIQUE, "Save current palette as:"},
    {IDC_PALETTES_NOM, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_GROUP, 0, 20},
    {0, CTRL_FIN_GROUPE, nullptr},
    OK_ANNULER,
};

// Expands to one group box, five push-like bitmap radios with consecutive ids premier to
// premier+4, and the group end. WS_GROUP on the first radio only makes the five one radio group,
// and DISP_MEME_LIGNE on the other four keeps them on its row. Example: " Pattern" at 1020 takes
// 1020–1024, and " Middle" at 1035 ends at 1039, below the arrow edits 1070 and 1071.
#define GROUPE_TRAITS(titre, premier)                                                 \
  {IDC_STATIC, CTRL_GROUPE, titre, WS_GROUP},                                         \
  {premier, CTRL_RADIO, nullptr, BS_PUSHLIKE | BS_BITMAP | WS_GROUP, 0, 6, 2},        \
  {premier + 1, CTRL_RADIO, nullptr, BS_PUSHLIKE | BS_BITMAP, DISP_MEME_LIGNE, 6, 2}, \
  {premier + 2, CTRL_RADIO, nullptr, BS_PUSHLIKE | BS_BITMAP, DISP_MEME_LIGNE, 6, 2}, \
  {premier + 3, CTRL_RADIO, nullptr, BS_PUSHLIKE | BS_BITMAP, DISP_MEME_LIGNE, 6, 2}, \
  {premier + 4, CTRL_RADIO, nullptr, BS_PUSHLIKE | BS_BITMAP, DISP_MEME_LIGNE, 6, 2}, \
  {0, CTRL_FIN_GROUPE, nullptr}

// Arc properties: colour, width, pattern, the three marks and their size.
const ControleModele Controles310[] = {
    {1149, CTRL_BOUTON, "Color", 0, DISP_ECHANTILLON},
    {IDC_STATIC, CTRL_STATIQUE, "Width :"},
    {1349, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_GROUP, DISP_MEME_LIGNE, 8},
    {IDC_STATIC, CTRL_STATIQUE, "mm", 0, DISP_MEME_LIGNE},
    GROUPE_TRAITS(" Pattern", 1020),
    GROUPE_TRAITS(" Start", 1025),
    GROUPE_TRAITS(" End", 1030),
    GROUPE_TRAITS(" Middle", 1035),
    {IDC_STATIC, CTRL_GROUPE, " Arrow :", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "width :"},
    {1070, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_GROUP, DISP_MEME_LIGNE, 8},
    {IDC_STATIC, CTRL_STATIQUE, "mm", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "base :"},
    {1071, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_GROUP, DISP_MEME_LIGNE, 8},
    {IDC_STATIC, CTRL_STATIQUE, "mm", 0, DISP_MEME_LIGNE},
    {0, CTRL_FIN_GROUPE, nullptr},
    OK_ANNULER,
};

#undef GROUPE_TRAITS
#undef OK_ANNULER

// Popup with caption and system menu; every record in this file passes it except Modele310.
constexpr DWORD Modal = WS_POPUP | WS_CAPTION | WS_SYSMENU;

}  // namespace

// Each record gives the dialog id, the title, the control list, Nombre applied to that list, the
// window style, then two further numbers.
extern const ModeleDialogue Modele241 = {IDD_COULEUR_CHOISIR, "Select Color", Controles241, Nombre(Controles241), Modal, 225, 600};
extern const ModeleDialogue Modele242 = {IDD_COULEUR_TRAME_CHOISIR, "Select color and pattern", Controles242, Nombre(Controles242), Modal,
                                         345, 565};
extern const ModeleDialogue Modele243 = {IDD_TEINTE, "Select Color", Controles243, Nombre(Controles243), Modal, 420, 640};
extern const ModeleDialogue Modele244 = {IDD_TEINTE_TRAME, "Select color and pattern", Controles243, Nombre(Controles243), Modal,
                                         540, 640};
extern const ModeleDialogue Modele245 = {IDD_COULEUR_CREER, "Modify color palette", Controles245, Nombre(Controles245), Modal, 330,
                                         675};
// Shares Controles245 with Modele245, Modele247 and Modele249; only the id, the title and the two
// trailing numbers differ.
extern const ModeleDialogue Modele246 = {IDD_COULEUR_MODIFIER, "Select color", Controles245, Nombre(Controles245), Modal, 210, 650};
extern const ModeleDialogue Modele247 = {IDD_COULEUR_PERMUTER, "Colors permutation", Controles245, Nombre(Controles245), Modal, 330,
                                         675};
extern const ModeleDialogue Modele248 = {IDD_COULEUR_BENDAY, "Modify color palette (Benday)", Controles248, Nombre(Controles248),
                                         Modal, 350, 690};
extern const ModeleDialogue Modele249 = {IDD_COULEUR_CONTRASTE, "Modify color palette (contrast)", Controles245, Nombre(Controles245),
                                         Modal, 220, 400};
extern const ModeleDialogue Modele250 = {IDD_COULEUR_DEGRADE, "Colors gradation", Controles250, Nombre(Controles250), Modal, 330, 580};
extern const ModeleDialogue Modele251 = {IDD_COULEUR_CHARGER, "Color palettes management", Controles251, Nombre(Controles251),
                                         Modal, 420, 250};
extern const ModeleDialogue Modele252 = {IDD_COULEUR_SAUVER, "Save colors palette", Controles252, Nombre(Controles252), Modal, 420,
                                         360};
// Gives only four fields, so the style and the trailing numbers take the defaults of the
// ModeleDialogue aggregate.
extern const ModeleDialogue Modele310 = {IDD_TRAIT_CHOISIR, "Arc properties", Controles310, Nombre(Controles310)};

}  // namespace plateforme
