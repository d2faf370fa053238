// Dialog templates of the digitising palettes (modeless, floating over the
// view), of the digitising options and of the assignment of values by
// interval.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsSaisie.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Declares the control lists of the floating digitising palettes for arcs, lines, points and
// zones, the arc digitising options dialog and the assign-by-interval dialog, plus their
// ModeleDialogue records. Two macros build the shared parts: BOUTONS_ARC for the arc and line
// palettes, and CLE_VALEUR, the key and value rows, for the line, point and zone palettes. Both
// macros are undefined once the lists are built. Each palette ends with Add as the default push
// button, so Enter in the key or value field triggers Add. Every record except the options dialog
// passes the Palette style.
constexpr DWORD Palette = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The six image buttons, the point count, the four indicators (disabled:
// they only show the state) and Options, shared by the arc and line palettes.
#define BOUTONS_ARC                                                                  \
  {IDC_BARRE_ANNULER_POINT, CTRL_BOUTON, "Undo", BS_ICON},                           \
  {IDC_BARRE_RETABLIR_POINT, CTRL_BOUTON, "Redo", BS_ICON, DISP_MEME_LIGNE},         \
  {IDC_BARRE_DERNIER_POINT, CTRL_BOUTON, "Last", BS_ICON, DISP_MEME_LIGNE},          \
  {IDC_BARRE_PREMIER_POINT, CTRL_BOUTON, "First", BS_ICON, DISP_MEME_LIGNE},         \
  {IDC_BARRE_FERMER, CTRL_BOUTON, "Close", BS_ICON, DISP_MEME_LIGNE},                \
  {IDC_BARRE_EFFACER_POINTS, CTRL_BOUTON, "Init", BS_ICON, DISP_MEME_LIGNE},         \
  {-1, CTRL_STATIQUE, "Number of digitised points:"},                                \
  {IDC_BARRE_NOMBRE_POINTS, CTRL_EDITION, "0", ES_READONLY, DISP_MEME_LIGNE, 6},     \
  {IDC_CONTRAINTE_DISTANCE, CTRL_CASE, "Distance", WS_DISABLED},                     \
  {IDC_ACCROCHAGE, CTRL_CASE, "Snap", WS_DISABLED, DISP_MEME_LIGNE},                 \
  {IDC_CONTRAINTE_ANGLE, CTRL_CASE, "Angle", WS_DISABLED, DISP_MEME_LIGNE},          \
  {IDC_POURSUITE, CTRL_CASE, "Track", WS_DISABLED, DISP_MEME_LIGNE},                 \
  {IDC_BARRE_OPTIONS, CTRL_BOUTON, "Options"}

// Two label-and-edit rows. The key edit starts empty and is 16 wide; the value edit starts at "0"
// and is 12 wide. Both scroll horizontally when the text runs past their width (ES_AUTOHSCROLL).
#define CLE_VALEUR                                                              \
  {IDC_BARRE_LIBELLE_CLE, CTRL_STATIQUE, "Key:"},                               \
  {IDC_BARRE_CLE, CTRL_EDITION, "", ES_AUTOHSCROLL, DISP_MEME_LIGNE, 16},       \
  {IDC_BARRE_LIBELLE_VALEUR, CTRL_STATIQUE, "Value : "},                        \
  {IDC_BARRE_VALEUR, CTRL_EDITION, "0", ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12}

// Arc palette: only the shared buttons, count and indicators, then Add.
const ControleModele Controles550[] = {
    BOUTONS_ARC,
    {IDC_BARRE_AJOUTER, CTRL_BOUTON, "Add", BS_DEFPUSHBUTTON, DISP_BOUTONS},
};

// Line palette: the arc controls followed by the key and value rows. Up to Add it holds the
// controls of Controles550 in the same order.
const ControleModele Controles551[] = {
    BOUTONS_ARC,
    CLE_VALEUR,
    {IDC_BARRE_AJOUTER, CTRL_BOUTON, "Add", BS_DEFPUSHBUTTON, DISP_BOUTONS},
};

// Point palette: it has no point buttons. Unlike the arc palettes, its Snap check box is enabled,
// and the disabled 16-wide static after it holds the snap relation text.
const ControleModele Controles552[] = {
    CLE_VALEUR,
    {IDC_ACCROCHAGE, CTRL_CASE, "Snap :"},
    {IDC_RELATION_ACCROCHAGE, CTRL_STATIQUE, "(aucun)", WS_DISABLED, DISP_MEME_LIGNE, 16},
    {IDC_BARRE_AJOUTER, CTRL_BOUTON, "Add", BS_DEFPUSHBUTTON, DISP_BOUTONS},
};

// Zone palette: two push-like icon radios come after the key and value rows. WS_GROUP on the first
// opens their radio group.
const ControleModele Controles554[] = {
    CLE_VALEUR,
    {IDC_SELECTION_CLICS, CTRL_RADIO, "Select arcs", BS_PUSHLIKE | BS_ICON | WS_GROUP},
    {IDC_SELECTION_RECTANGLE, CTRL_RADIO, "Select arcs", BS_PUSHLIKE | BS_ICON, DISP_MEME_LIGNE},
    {IDC_BARRE_AJOUTER, CTRL_BOUTON, "Add", BS_DEFPUSHBUTTON, DISP_BOUTONS},
};
#undef BOUTONS_ARC
#undef CLE_VALEUR

// Options dialog: four rows, each a check box followed by its field. The distance and angle edits
// start empty, are 12 wide and are followed by their unit; the snap and track rows show a static
// text instead of an edit.
const ControleModele Controles553[] = {
    {IDC_CONTRAINTE_DISTANCE, CTRL_CASE, "Distance between two points :"},
    {IDC_VALEUR_DISTANCE, CTRL_EDITION, "", ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_UNITE_DISTANCE, CTRL_STATIQUE, "metres", 0, DISP_MEME_LIGNE},
    {IDC_CONTRAINTE_ANGLE, CTRL_CASE, "Angle between two points :"},
    {IDC_VALEUR_ANGLE, CTRL_EDITION, "", ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_UNITE_ANGLE, CTRL_STATIQUE, "degrees", 0, DISP_MEME_LIGNE},
    {IDC_ACCROCHAGE, CTRL_CASE, "Snap :"},
    {IDC_LIBELLE_ACCROCHAGE, CTRL_STATIQUE, "(none)", 0, DISP_MEME_LIGNE},
    {IDC_POURSUITE, CTRL_CASE, "Track :"},
    {IDC_LIBELLE_POURSUITE, CTRL_STATIQUE, "(none)", 0, DISP_MEME_LIGNE},
    OK_ANNULER,
};

// Interval dialog: the initial value starts at 0 and the interval at 40. The two direction radios
// follow the check box, with WS_GROUP on the first. Modify carries DISP_BOUTONS. Exit is the
// default button and returns IDOK, the only closing id in the list.
const ControleModele Controles532[] = {
    {-1, CTRL_STATIQUE, "Initial value :"},
    {IDC_VALEUR_DEPART, CTRL_EDITION, "0", ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {-1, CTRL_STATIQUE, "Interval:"},
    {IDC_INTERVALLE, CTRL_EDITION, "40", ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_VALEUR_PREMIERE_LIGNE, CTRL_CASE, "Initial value is the one of the first intersected line"},
    {IDC_SENS_CROISSANT, CTRL_RADIO, "Ascending from the first point to second one", WS_GROUP},
    {IDC_SENS_DECROISSANT, CTRL_RADIO, "Descending form the first point to the second one"},
    {IDC_MODIFIER_VALEURS, CTRL_BOUTON, "&Modify", 0, DISP_BOUTONS},
    {IDOK, CTRL_BOUTON, "&Exit", BS_DEFPUSHBUTTON | WS_GROUP},
};

}  // namespace

// The arc and line palettes share one title; only their ids and lists differ.
extern const ModeleDialogue Modele550 = {IDD_SAISIE_ARC, " Arc editor", Controles550, Nombre(Controles550), Palette};
extern const ModeleDialogue Modele551 = {IDD_SAISIE_LIGNE, " Arc editor", Controles551, Nombre(Controles551), Palette};
extern const ModeleDialogue Modele552 = {IDD_SAISIE_POINT, " Point editor", Controles552, Nombre(Controles552), Palette};
extern const ModeleDialogue Modele554 = {IDD_SAISIE_ZONE, " Zone editor", Controles554, Nombre(Controles554), Palette};
// Passes no style, so unlike the palettes it takes the ModeleDialogue default.
extern const ModeleDialogue Modele553 = {IDD_SAISIE_OPTIONS, " Arc digitising options", Controles553,
                                         Nombre(Controles553)};
extern const ModeleDialogue Modele532 = {IDD_MODIFIER_PAR_INTERSECTION, " Assign values by interval", Controles532,
                                         Nombre(Controles532), Palette};

}  // namespace plateforme
