// Dialog templates of the legend editors, the legend palette library and
// the symbol chooser. The editors paint their list, patterns and palette
// themselves and place every control at fixed pixels when they open.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsThematique.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Declares the control lists, each with its ModeleDialogue record, of these dialogs: legend
// palette load and save, the three nominal legend editors, the numeric colour editor and the
// symbol chooser. The zone, line and symbol legend editors (Modele322, Modele324, Modele328) all
// build from ControlesEditeur with the same trailing numbers, so editing that list changes all
// three. The FORME macro generates the 26 shape radios of the symbol chooser and is undefined
// after use. Modal is declared after the lists, just before the records that use it.
const ControleModele Controles320[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Select a legend palette :"},
    {IDC_PALNOM_LISTE, CTRL_LISTE, nullptr, LBS_SORT | LBS_NOTIFY | WS_VSCROLL, DISP_LARGE, 40, 12},
    OK_ANNULER,
};

// Save dialog: the list of existing names above a full-width name edit. LBS_SORT keeps the names
// alphabetical here and in the load dialog, whatever order they are added in.
const ControleModele Controles321[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Existing legend palettes:"},
    {IDC_PALNOM_LISTE, CTRL_LISTE, nullptr, LBS_SORT | LBS_NOTIFY | WS_VSCROLL, DISP_LARGE, 40, 12},
    {IDC_STATIC, CTRL_STATIQUE, "Save legend palette as:"},
    {IDC_PALNOM_NOM, CTRL_EDITION, "", ES_AUTOHSCROLL, DISP_LARGE, 40},
    OK_ANNULER,
};

// The three legend editors share their controls, one a row: the editors
// place them at fixed pixels.
const ControleModele ControlesEditeur[] = {
    {IDC_PALNOM_CHARGER, CTRL_BOUTON, "Open", BS_ICON},
    {IDC_PALNOM_SAUVER, CTRL_BOUTON, "Save", BS_ICON},
    {IDC_PALNOM_COUPER, CTRL_BOUTON, "Cut", BS_ICON},
    {IDC_PALNOM_COPIER, CTRL_BOUTON, "Copy", BS_ICON},
    {IDC_PALNOM_COLLER, CTRL_BOUTON, "Paste", BS_ICON},
    {IDC_PALNOM_TRIER, CTRL_BOUTON, "Sort", BS_ICON},
    {IDC_PALNOM_INITIALISER, CTRL_BOUTON, "Symbol Initialization", BS_ICON},
    {IDC_PALNOM_AUTO, CTRL_BOUTON, "Auto"},
    {IDC_PALNOM_COULEURS, CTRL_BOUTON, "Colors", 0},
    {IDC_PALNOM_PALETTE, CTRL_BOUTON, "Palette", 0},
    {IDC_PALNOM_APPLIQUER, CTRL_BOUTON, "Apply", 0},
    {IDC_PALNOM_TITRE_VALEUR, CTRL_STATIQUE, "Value"},
    {IDC_PALNOM_TITRE_LIBELLE, CTRL_STATIQUE, "Label", 0},
    {IDC_PALNOM_VALEUR, CTRL_EDITION, "", ES_AUTOHSCROLL},
    {IDC_PALNOM_LIBELLE, CTRL_EDITION, "", ES_AUTOHSCROLL},
    OK_ANNULER,
};

// The numeric colour editor places every control at fixed pixels when it
// opens: its colour bar, histogram and grids lie between them.
const ControleModele Controles323[] = {
    {IDC_PALNUM_CHARGER, CTRL_BOUTON, "Open", BS_ICON},
    {IDC_PALNUM_SAUVER, CTRL_BOUTON, "Save", BS_ICON, DISP_MEME_LIGNE},
    {IDC_PALNUM_TITRE_MINIMUM, CTRL_STATIQUE, "Minimum :"},
    {IDC_PALNUM_MINIMUM, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_PALNUM_TITRE_MAXIMUM, CTRL_STATIQUE, "Maximum :"},
    {IDC_PALNUM_MAXIMUM, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_PALNUM_LINEAIRE, CTRL_RADIO, "Linear", WS_GROUP},
    {IDC_PALNUM_LOGARITHMIQUE, CTRL_RADIO, "Logarithmic"},
    {IDC_PALNUM_RACINE, CTRL_RADIO, "Square root"},
    {IDC_PALNUM_REPARTITION, CTRL_RADIO, "By objects repartition"},
    {IDC_PALNUM_AUTO, CTRL_BOUTON, "Auto", WS_GROUP},
    {IDC_PALNUM_HISTO, CTRL_BOUTON, "Histo", 0, DISP_MEME_LIGNE},
    {IDC_PALNUM_COULEURS, CTRL_BOUTON, "Colors", 0, DISP_MEME_LIGNE},
    {IDC_PALNUM_PALETTE, CTRL_BOUTON, "Palette", 0, DISP_MEME_LIGNE},
    {IDC_PALNUM_APPLIQUER, CTRL_BOUTON, "Apply"},
    {IDC_PALNUM_CLASSES, CTRL_BOUTON, "Clas", 0, DISP_MEME_LIGNE},
    OK_ANNULER,
};

// The symbol chooser: the 26 shapes as push-like radios showing an icon.
#define FORME(n, premiere) \
  {IDC_SYMBOLE_FORME_PREMIERE + (n), CTRL_RADIO, nullptr, BS_PUSHLIKE | BS_ICON | ((n) == 0 ? WS_GROUP : 0), \
   (premiere) ? 0u : static_cast<UINT>(DISP_MEME_LIGNE), 4, 2}
// Symbol chooser. FORME(n, premiere) gives radio IDC_SYMBOLE_FORME_PREMIERE + n, and WS_GROUP goes
// only on n = 0, so the 26 shapes form one radio group. A true premiere starts a new row: rows
// start at 0, 9 and 18, giving 9, 9 and 8 shapes, with ids up to IDC_SYMBOLE_FORME_PREMIERE + 25.
// The static_cast gives both arms of the conditional the same UINT type. In the Fill box, WS_GROUP
// on the colour button closes the Transparent/Filled pair.
const ControleModele Controles331[] = {
    {IDC_STATIC, CTRL_GROUPE, " Shape", WS_GROUP},
    FORME(0, true), FORME(1, false), FORME(2, false), FORME(3, false), FORME(4, false), FORME(5, false),
    FORME(6, false), FORME(7, false), FORME(8, false),
    FORME(9, true), FORME(10, false), FORME(11, false), FORME(12, false), FORME(13, false), FORME(14, false),
    FORME(15, false), FORME(16, false), FORME(17, false),
    FORME(18, true), FORME(19, false), FORME(20, false), FORME(21, false), FORME(22, false), FORME(23, false),
    FORME(24, false), FORME(25, false),
    {0, CTRL_FIN_GROUPE, nullptr},
    {IDC_STATIC, CTRL_GROUPE, " Outline", WS_GROUP},
    {IDC_SYMBOLE_COULEUR_CONTOUR, CTRL_BOUTON, "Color", 0, DISP_ECHANTILLON},
    {IDC_STATIC, CTRL_STATIQUE, "Width :"},
    {IDC_SYMBOLE_EPAISSEUR, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_GROUP, DISP_MEME_LIGNE, 8},
    {IDC_STATIC, CTRL_STATIQUE, "mm", 0, DISP_MEME_LIGNE},
    {0, CTRL_FIN_GROUPE, nullptr},
    {IDC_STATIC, CTRL_GROUPE, " Fill", WS_GROUP},
    {IDC_SYMBOLE_TRANSPARENT, CTRL_RADIO, " Transparent", WS_GROUP},
    {IDC_SYMBOLE_REMPLI, CTRL_RADIO, " Filled", 0, DISP_MEME_LIGNE},
    {IDC_SYMBOLE_COULEUR_REMPLISSAGE, CTRL_BOUTON, "Color", WS_GROUP, DISP_ECHANTILLON},
    {0, CTRL_FIN_GROUPE, nullptr},
    {IDC_STATIC, CTRL_STATIQUE, "Symbol size:"},
    {IDC_SYMBOLE_TAILLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_GROUP, DISP_MEME_LIGNE, 8},
    {IDC_STATIC, CTRL_STATIQUE, "mm", 0, DISP_MEME_LIGNE},
    // Room for the sample the dialog paints; hidden, as a shown area would
    // cover what the dialog paints under it.
    {IDC_SYMBOLE_APERCU, CTRL_ZONE, nullptr, 0, DISP_LARGE | DISP_CACHE, 20, 5},
    OK_ANNULER,
};
#undef FORME

// Popup with caption and system menu; every record in this file passes it.
constexpr DWORD Modal = WS_POPUP | WS_CAPTION | WS_SYSMENU;

}  // namespace

// The load and save records pass no trailing numbers, unlike the editors below.
extern const ModeleDialogue Modele320 = {IDD_PALNOM_CHARGER, " Load a legend palette", Controles320, Nombre(Controles320),
                                         Modal};
extern const ModeleDialogue Modele321 = {IDD_PALNOM_SAUVER, " Save legend palette", Controles321, Nombre(Controles321),
                                         Modal};
// Zone editor; Modele324 and Modele328 repeat this list and these numbers under other ids and
// titles.
extern const ModeleDialogue Modele322 = {IDD_PALNOM_ZONE, "Legend editor for zones", ControlesEditeur,
                                         Nombre(ControlesEditeur), Modal, 450, 720};
// Numeric editor: the four scale radios form one group, bounded by WS_GROUP on Linear and on Auto.
// Auto, Histo, Colors and Palette share a row, as do Apply and Clas.
extern const ModeleDialogue Modele323 = {IDD_PALNUM_COULEURS, "Display numerical attribute", Controles323,
                                         Nombre(Controles323), Modal, 370, 870};
extern const ModeleDialogue Modele324 = {IDD_PALNOM_LIGNE, "Legend editor for lines", ControlesEditeur,
                                         Nombre(ControlesEditeur), Modal, 450, 720};
extern const ModeleDialogue Modele328 = {IDD_PALNOM_SYMBOLE, "Edition de légende de symboles", ControlesEditeur,
                                         Nombre(ControlesEditeur), Modal, 450, 720};
// Symbol chooser record; like the load and save dialogs, it passes no trailing numbers.
extern const ModeleDialogue Modele331 = {IDD_SYMBOLE_CHOISIR, " Symbol", Controles331, Nombre(Controles331), Modal};

}  // namespace plateforme
