// Dialog templates of the study window: its description and confirmation,
// the windows typed in degrees or metres, the saved windows, the sheet and
// value pages of the Window menu's wizards.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsCadre.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Only the two page templates, IDD_PAGE_FEUILLE and IDD_PAGE_VALEURS, pass this style, so only
// they are created as child windows.
constexpr DWORD Page = WS_CHILD;
// Every list in this file uses this style. Entries are kept sorted alphabetically, clicks and
// double-clicks are reported to the parent, and the list has a vertical scroll bar and a border.
constexpr DWORD Liste = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER;

// The nine texts of a window's description.
#define TEXTES_DESCRIPTION                                                       \
  {IDC_STATIC, CTRL_GROUPE, " Left lower point "},                               \
  {-1, CTRL_STATIQUE, "Longitude : "},                                           \
  {IDC_WIND_LONGITUDE1, CTRL_STATIQUE, "", 0, 0, 60},                            \
  {-1, CTRL_STATIQUE, "Latitude : "},                                            \
  {IDC_WIND_LATITUDE1, CTRL_STATIQUE, "", 0, 0, 60},                             \
  {-1, CTRL_STATIQUE, "Co-ordinates (projection): "},                            \
  {IDC_WIND_X1, CTRL_STATIQUE, "", 0, 0, 60},                                    \
  {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},                                        \
  {IDC_STATIC, CTRL_GROUPE, " Right upper point "},                              \
  {-1, CTRL_STATIQUE, "Longitude : "},                                           \
  {IDC_WIND_LONGITUDE2, CTRL_STATIQUE, "", 0, 0, 60},                            \
  {-1, CTRL_STATIQUE, "Latitude : "},                                            \
  {IDC_WIND_LATITUDE2, CTRL_STATIQUE, "", 0, 0, 60},                             \
  {-1, CTRL_STATIQUE, "Co-ordinates (projection): "},                            \
  {IDC_WIND_X2, CTRL_STATIQUE, "", 0, 0, 60},                                    \
  {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},                                        \
  {IDC_STATIC, CTRL_GROUPE, ""},                                                 \
  {-1, CTRL_STATIQUE, "Projection : "},                                          \
  {IDC_WIND_NOM_PROJECTION, CTRL_STATIQUE, "", 0, 0, 60},                        \
  {-1, CTRL_STATIQUE, "Resolution (pixels per row):"},                           \
  {IDC_WIND_RESOLUTION, CTRL_STATIQUE, "", 0, 0, 60},                            \
  {-1, CTRL_STATIQUE, "Accuracy (meters): "},                                    \
  {IDC_WIND_PRECISION, CTRL_STATIQUE, "", 0, 0, 60},                             \
  {IDC_STATIC, CTRL_FIN_GROUPE, nullptr}

// The confirmation dialog shows the description texts followed by OK_ANNULER.
const ControleModele Controles271[] = {
    TEXTES_DESCRIPTION,
    OK_ANNULER,
};

// The description dialog keeps the same texts but offers a single OK. That button is the default
// and starts its own group. TEXTES_DESCRIPTION is undefined right after this array, so only these
// two templates can use it.
const ControleModele Controles273[] = {
    TEXTES_DESCRIPTION,
    {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON | WS_GROUP},
};
#undef TEXTES_DESCRIPTION

// Degrees, minutes and seconds of one value with its two hemispheres.
#define VALEUR_DMS(libelle, id, hemisphere1, hemisphere2)          \
  {-1, CTRL_STATIQUE, libelle},                                     \
  {id, CTRL_EDITION, "", 0, DISP_MEME_LIGNE, 5},                    \
  {-1, CTRL_STATIQUE, "°", 0, DISP_MEME_LIGNE},                     \
  {id + 1, CTRL_EDITION, "", 0, DISP_MEME_LIGNE, 4},                \
  {-1, CTRL_STATIQUE, "'", 0, DISP_MEME_LIGNE},                     \
  {id + 2, CTRL_EDITION, "", 0, DISP_MEME_LIGNE, 9},                \
  {-1, CTRL_STATIQUE, "\"", 0, DISP_MEME_LIGNE},                    \
  {id + 3, CTRL_RADIO, hemisphere1, WS_GROUP | BS_AUTORADIOBUTTON, DISP_MEME_LIGNE}, \
  {id + 4, CTRL_RADIO, hemisphere2, BS_AUTORADIOBUTTON, DISP_MEME_LIGNE}

// Each VALEUR_DMS row is a label, then edits for degrees (width 5), minutes (4) and seconds (9),
// then two hemisphere radios, all on the label's row. The macro takes five consecutive identifiers
// from its base. For a base n, the edits are n, n+1 and n+2 and the radios n+3 and n+4, so no
// other control of this template may use those values. WS_GROUP on the first radio makes each pair
// its own radio group. The Right upper point box also has WS_GROUP, so the last pair of the first
// box ends there.
const ControleModele Controles272[] = {
    {IDC_STATIC, CTRL_GROUPE, " Left lower point "},
    VALEUR_DMS("Longitude :", IDC_WIND_LONGITUDE1, "East", "West"),
    VALEUR_DMS("Latitude :", IDC_WIND_LATITUDE1, "North", "South"),
    {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},
    {IDC_STATIC, CTRL_GROUPE, " Right upper point ", WS_GROUP},
    VALEUR_DMS("Longitude :", IDC_WIND_LONGITUDE2, "East", "West"),
    VALEUR_DMS("Latitude :", IDC_WIND_LATITUDE2, "North", "South"),
    {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},
    OK_ANNULER,
};
#undef VALEUR_DMS

// Here the corners are typed as projected x and y in metres, one edit of width 16 per value, each
// with its unit on the same row.
const ControleModele Controles277[] = {
    {IDC_STATIC, CTRL_GROUPE, " Left lower point "},
    {-1, CTRL_STATIQUE, "x  = "},
    {IDC_WIND_X1, CTRL_EDITION, "", 0, 0, 16},
    {-1, CTRL_STATIQUE, "meter", 0, DISP_MEME_LIGNE},
    {-1, CTRL_STATIQUE, "y = "},
    {IDC_WIND_Y1, CTRL_EDITION, "", 0, 0, 16},
    {-1, CTRL_STATIQUE, "meter", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},
    {IDC_STATIC, CTRL_GROUPE, " Point haut droit "},
    {-1, CTRL_STATIQUE, "x = "},
    {IDC_WIND_X2, CTRL_EDITION, "", 0, 0, 16},
    {-1, CTRL_STATIQUE, "meter", 0, DISP_MEME_LIGNE},
    {-1, CTRL_STATIQUE, "y = "},
    {IDC_WIND_Y2, CTRL_EDITION, "", 0, 0, 16},
    {-1, CTRL_STATIQUE, "meter", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},
    OK_ANNULER,
};

// The two corners of a saved window or of a sheet.
#define TEXTES_COINS                                              \
  {IDC_STATIC, CTRL_GROUPE, " Left lower point "},                \
  {-1, CTRL_STATIQUE, "Longitude : "},                            \
  {IDC_WIND_LONGITUDE1, CTRL_STATIQUE, "", 0, 0, 60},             \
  {-1, CTRL_STATIQUE, "Latitude : "},                             \
  {IDC_WIND_LATITUDE1, CTRL_STATIQUE, "", 0, 0, 60},              \
  {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},                         \
  {IDC_STATIC, CTRL_GROUPE, " Right upper point "},               \
  {-1, CTRL_STATIQUE, "Longitude : "},                            \
  {IDC_WIND_LONGITUDE2, CTRL_STATIQUE, "", 0, 0, 60},             \
  {-1, CTRL_STATIQUE, "Latitude : "},                             \
  {IDC_WIND_LATITUDE2, CTRL_STATIQUE, "", 0, 0, 60},              \
  {IDC_STATIC, CTRL_FIN_GROUPE, nullptr}

// The sheet page shows the list and the two corners only.
const ControleModele Controles274[] = {
    {-1, CTRL_STATIQUE, "Select a sheet integrated in the relation:", 0, DISP_LARGE},
    {IDC_WIND_LISTE, CTRL_LISTE, nullptr, Liste, DISP_LARGE, 40, 8},
    TEXTES_COINS,
};

// The window loader reuses the sheet page's content and adds OK_ANNULER. TEXTES_COINS is undefined
// after this array, so only these two templates use it.
const ControleModele Controles275[] = {
    {-1, CTRL_STATIQUE, "Select an available window in the list:", 0, DISP_LARGE},
    {IDC_WIND_LISTE, CTRL_LISTE, nullptr, Liste, DISP_LARGE, 40, 8},
    TEXTES_COINS,
    OK_ANNULER,
};
#undef TEXTES_COINS

// A narrower list (width 30) of saved windows sits above the name edit. ES_AUTOHSCROLL scrolls the
// edit's text sideways, so names longer than its width of 22 can be typed.
const ControleModele Controles276[] = {
    {-1, CTRL_STATIQUE, " Existing windows:", 0, DISP_LARGE},
    {IDC_WIND_LISTE, CTRL_LISTE, nullptr, Liste, DISP_LARGE, 30, 8},
    {-1, CTRL_STATIQUE, "Save window as:"},
    {IDC_WIND_NOM, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 22},
    OK_ANNULER,
};

// A page with one sorted list, width 40 and height 10, under its label.
const ControleModele Controles557[] = {
    {-1, CTRL_STATIQUE, "Categories of the attribute:", 0, DISP_LARGE},
    {IDC_WIND_LISTE, CTRL_LISTE, nullptr, Liste, DISP_LARGE, 40, 10},
};

// The page window: its page control is made by the program.
const ControleModele Controles234[] = {
    {-1, CTRL_ZONE, nullptr, 0, DISP_CACHE},
};

}  // namespace

// The only template of this file given a popup style: a window with a title bar, a system menu and
// a sizing border. Its one control is the CTRL_ZONE entry.
extern const ModeleDialogue Modele234 = {IDD_NAVIGATEUR, " Metadata", Controles234, Nombre(Controles234),
                                         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME};
// Each template pairs a dialog identifier and title with its control array and Nombre of that
// array. Templates that take no style argument, like this one, leave that member to
// ModeleDialogue's default.
extern const ModeleDialogue Modele271 = {IDD_WIND_CONFIRMER, " New study window", Controles271, Nombre(Controles271)};
extern const ModeleDialogue Modele272 = {IDD_WIND_COORDONNEES, " Set study window in geographical coordinates",
                                         Controles272, Nombre(Controles272)};
extern const ModeleDialogue Modele273 = {IDD_WIND_DESCRIPTION, " Study window description", Controles273,
                                         Nombre(Controles273)};
extern const ModeleDialogue Modele274 = {IDD_PAGE_FEUILLE, " Select a sheet", Controles274, Nombre(Controles274), Page};
extern const ModeleDialogue Modele275 = {IDD_WIND_CHARGER, " Select geographical window", Controles275,
                                         Nombre(Controles275)};
extern const ModeleDialogue Modele276 = {IDD_WIND_SAUVER, " Save geographical window", Controles276,
                                         Nombre(Controles276)};
extern const ModeleDialogue Modele277 = {IDD_WIND_PROJECTION, " Set study window in projection coordinates",
                                         Controles277, Nombre(Controles277)};
extern const ModeleDialogue Modele557 = {IDD_PAGE_VALEURS, " Selection of a value", Controles557, Nombre(Controles557),
                                         Page};

}  // namespace plateforme
