// Templates of the projection pages, the datum and transformation dialogs
// and the two coordinate calculators.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsGeodesie.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// clang-format off
// An angle as three edits (degrees, minutes, seconds) with their units, on
// the row of the control before them when suite is set, else on a row of
// their own; style is added to the three edits' own.
#define ANGLE_STYLE(deg, min, sec, suite, style)                                        \
  {deg, CTRL_EDITION, nullptr, WS_GROUP | (style),                                      \
   (suite) ? static_cast<UINT>(suite) : static_cast<UINT>(DISP_LARGE), 5},              \
      {IDC_STATIC, CTRL_STATIQUE, "°", 0, DISP_MEME_LIGNE},                             \
      {min, CTRL_EDITION, nullptr, (style), DISP_MEME_LIGNE, 4},                        \
      {IDC_STATIC, CTRL_STATIQUE, "'", 0, DISP_MEME_LIGNE},                             \
      {sec, CTRL_EDITION, nullptr, (style), DISP_MEME_LIGNE, 8},                        \
      {IDC_STATIC, CTRL_STATIQUE, "\"", 0, DISP_MEME_LIGNE}
// ANGLE is ANGLE_STYLE with no extra style. The two casts give both branches of the conditional
// the type UINT. The edit widths are 5, 4 and 8. WS_GROUP on the degree edit also closes any radio
// group opened before it, such as a preceding hemisphere pair.
#define ANGLE(deg, min, sec, suite) ANGLE_STYLE(deg, min, sec, suite, 0)
// A pair of hemisphere radios, the first one value 0.
#define HEMISPHERE(premier, texte1, second, texte2)                                     \
  {premier, CTRL_RADIO, texte1, WS_GROUP | BS_AUTORADIOBUTTON, DISP_MEME_LIGNE},        \
      {second, CTRL_RADIO, texte2, BS_AUTORADIOBUTTON, DISP_MEME_LIGNE}
// The meridian angle takes suite 0, so its edits start their own row with DISP_LARGE, and the
// East/West radios follow on that row.
#define MERIDIEN_CENTRAL                                                                \
  ANGLE(IDC_DEGRES_MERIDIEN, IDC_MINUTES_MERIDIEN, IDC_SECONDES_MERIDIEN, 0),           \
      HEMISPHERE(IDC_EST, "East", IDC_OUEST, "West")
// The tangent parallel uses the same layout, with North/South radios.
#define PARALLELE_TANGENT                                                               \
  ANGLE(IDC_DEGRES_LATITUDE, IDC_MINUTES_LATITUDE, IDC_SECONDES_LATITUDE, 0),           \
      HEMISPHERE(IDC_NORD, "North", IDC_SUD, "South")
// Group ends in this file use identifier 0, unlike the IDC_STATIC ends of the other files.
#define FIN_GROUPE {0, CTRL_FIN_GROUPE, nullptr}
// The central meridian, the tangent parallel and the coordinates of the
// tangent point, each in its group: the whole tangent-point page, and the
// tangent Lambert page before its scale factor.
#define GROUPES_POINT_TANGENT                                                           \
  {IDC_STATIC, CTRL_GROUPE, " Central meridian"},                                       \
      MERIDIEN_CENTRAL,                                                                 \
      FIN_GROUPE,                                                                       \
      {IDC_STATIC, CTRL_GROUPE, " Tangential parallel", WS_GROUP},                      \
      PARALLELE_TANGENT,                                                                \
      FIN_GROUPE,                                                                       \
      {IDC_STATIC, CTRL_GROUPE, " Coordinates of the tangential point", WS_GROUP},      \
      {IDC_STATIC, CTRL_STATIQUE, "x ="},                                               \
      {IDC_X_ORIGINE, CTRL_EDITION, nullptr, 0, 0, 14},                                 \
      {IDC_STATIC, CTRL_STATIQUE, "y ="},                                               \
      {IDC_Y_ORIGINE, CTRL_EDITION, nullptr, 0, 0, 14},                                 \
      FIN_GROUPE
// clang-format on

const ControleModele Controles260[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Spheroid (name) :"},
    {IDC_NOMS_ELLIPSOIDE, CTRL_LISTE, nullptr, WS_GROUP | LBS_SORT | LBS_NOTIFY | WS_VSCROLL, DISP_LARGE, 36, 12},
    {IDC_STATIC, CTRL_STATIQUE, "EPSG code :", WS_GROUP},
    {IDC_CODES_ELLIPSOIDE, CTRL_LISTE, nullptr, WS_GROUP | LBS_SORT | LBS_NOTIFY | WS_VSCROLL, DISP_LARGE, 10, 5},
    {IDC_DEPUIS_DATUM, CTRL_BOUTON, "From datum", WS_GROUP},
};

// The tangent Lambert page: the three tangent-point groups, then an editable, unsorted drop-down
// for the scale factor.
const ControleModele Controles261[] = {
    GROUPES_POINT_TANGENT,
    {IDC_STATIC, CTRL_STATIQUE, "Scale factor:"},
    // The template's initial list holds one empty entry.
    {IDC_FACTEUR_ECHELLE, CTRL_COMBO, "", CBS_DROPDOWN | WS_VSCROLL, 0, 16},
};

// The zone combo is a drop-down list, so a zone can only be picked, not typed. The scale factor
// combo here is editable and keeps its entries sorted. The UTM button shares the X edit's row, and
// the UTM North and UTM South buttons share the Y edit's row.
const ControleModele Controles262[] = {
    {IDC_STATIC, CTRL_GROUPE, " Central meridian"},
    {IDC_STATIC, CTRL_STATIQUE, "Projection origin is at the intersection of central meridian and equator."},
    MERIDIEN_CENTRAL,
    {IDC_STATIC, CTRL_STATIQUE, "UTM Zone:", WS_GROUP},
    {IDC_ZONE_UTM, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | WS_VSCROLL, 0, 6},
    FIN_GROUPE,
    {IDC_STATIC, CTRL_GROUPE, " Co-ordinate at origin", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "X ="},
    {IDC_X, CTRL_EDITION, nullptr, 0, 0, 12},
    {IDC_UTM, CTRL_BOUTON, "UTM", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "(always 500 000 for UTM)", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "Y ="},
    {IDC_Y, CTRL_EDITION, nullptr, 0, 0, 12},
    {IDC_UTM_NORD, CTRL_BOUTON, "UTM North", 0, DISP_MEME_LIGNE},
    {IDC_UTM_SUD, CTRL_BOUTON, "UTM South", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "(0 for UTM North, 10 000 000 for UTM South)"},
    FIN_GROUPE,
    {IDC_STATIC, CTRL_STATIQUE, "Scale factor:", WS_GROUP},
    {IDC_FACTEUR_ECHELLE, CTRL_COMBO, nullptr, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 0, 16},
};

// Each secant parallel's edits follow its label on one row because ANGLE gets DISP_MEME_LIGNE. The
// origin's North/South radio group is closed by WS_GROUP on the "x =" label.
const ControleModele Controles263[] = {
    {IDC_STATIC, CTRL_GROUPE, " Central meridian"},
    MERIDIEN_CENTRAL,
    FIN_GROUPE,
    {IDC_STATIC, CTRL_GROUPE, " Secant parallels", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Parallel 1: "},
    ANGLE(IDC_DEGRES_PARALLELE1, IDC_MINUTES_PARALLELE1, IDC_SECONDES_PARALLELE1, DISP_MEME_LIGNE),
    {IDC_STATIC, CTRL_STATIQUE, "Parallel 2: "},
    ANGLE(IDC_DEGRES_PARALLELE2, IDC_MINUTES_PARALLELE2, IDC_SECONDES_PARALLELE2, DISP_MEME_LIGNE),
    FIN_GROUPE,
    {IDC_STATIC, CTRL_GROUPE, " Coordinate and position of the origin point", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Latitude: "},
    ANGLE(IDC_DEGRES_LATITUDE, IDC_MINUTES_LATITUDE, IDC_SECONDES_LATITUDE, DISP_MEME_LIGNE),
    HEMISPHERE(IDC_NORD, "North", IDC_SUD, "South"),
    {IDC_STATIC, CTRL_STATIQUE, "x =", WS_GROUP},
    {IDC_X_ORIGINE, CTRL_EDITION, nullptr, 0, 0, 14},
    {IDC_STATIC, CTRL_STATIQUE, "y ="},
    {IDC_Y_ORIGINE, CTRL_EDITION, nullptr, 0, 0, 14},
    FIN_GROUPE,
};

// Only the central meridian group, filled by MERIDIEN_CENTRAL.
const ControleModele Controles264[] = {
    {IDC_STATIC, CTRL_GROUPE, " Central meridian"},
    MERIDIEN_CENTRAL,
    FIN_GROUPE,
};

// The same groups as the tangent Lambert page, without its scale factor combo.
const ControleModele Controles265[] = {
    GROUPES_POINT_TANGENT,
};

// The two arrow buttons share one row between the projected group and the geographic group. The
// longitude radio pair is closed by WS_GROUP on the "Latitude:" label. The latitude pair is closed
// by WS_GROUP on the next group box. IDOK, labelled Exit with E as mnemonic, is the default
// button.
const ControleModele Controles266[] = {
    {IDC_STATIC, CTRL_GROUPE, " Projection calculation"},
    {IDC_STATIC, CTRL_STATIQUE, "x ="},
    {IDC_X, CTRL_EDITION, nullptr, 0, 0, 16},
    {IDC_STATIC, CTRL_STATIQUE, "y ="},
    {IDC_Y, CTRL_EDITION, nullptr, 0, 0, 16},
    FIN_GROUPE,
    {IDC_VERS_GEO, CTRL_BOUTON, "-------->", WS_GROUP},
    {IDC_VERS_PROJECTION, CTRL_BOUTON, "<--------", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_GROUPE, " Geographical coordinates", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Longitude:"},
    ANGLE(IDC_DEGRES_LONGITUDE, IDC_MINUTES_LONGITUDE, IDC_SECONDES_LONGITUDE, DISP_MEME_LIGNE),
    HEMISPHERE(IDC_LONGITUDE_EST, "East", IDC_LONGITUDE_OUEST, "West"),
    {IDC_STATIC, CTRL_STATIQUE, "Latitude:", WS_GROUP},
    ANGLE(IDC_DEGRES_LAT, IDC_MINUTES_LAT, IDC_SECONDES_LAT, DISP_MEME_LIGNE),
    HEMISPHERE(IDC_LATITUDE_NORD, "North", IDC_LATITUDE_SUD, "South"),
    FIN_GROUPE,
    {IDC_STATIC, CTRL_GROUPE, "Geographical coordinates format ", WS_GROUP},
    {IDC_PREMIER_CHOIX, CTRL_RADIO, "Degrees, minutes, seconds", WS_GROUP | BS_AUTORADIOBUTTON},
    {IDC_SECOND_CHOIX, CTRL_RADIO, "Degrees, minutes", BS_AUTORADIOBUTTON, DISP_MEME_LIGNE},
    FIN_GROUPE,
    {IDOK, CTRL_BOUTON, "&Exit", WS_GROUP | BS_DEFPUSHBUTTON},
};

// The datum combo is editable and sorted. Cancel has no WS_GROUP, so OK and Cancel form one group
// and arrow keys move between them.
const ControleModele Controles267[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Datum :"},
    {IDC_DATUM, CTRL_COMBO, nullptr, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 0, 44},
    {IDOK, CTRL_BOUTON, "&OK", WS_GROUP | BS_DEFPUSHBUTTON},
    {IDCANCEL, CTRL_BOUTON, "&Cancel"},
};

// Applied to every output edit of the conversion, so the results can be selected and copied but
// not typed over.
#define SORTIE_SEULE ES_READONLY
// The source and final datums are picked from sorted drop-down lists that cannot be typed into.
// ANGLE_STYLE passes SORTIE_SEULE to all three output angle edits, so the degree edit gets
// WS_GROUP together with ES_READONLY. The Parameters button carries IDC_UTM, the same identifier
// as a button of the UTM page; the two sit in separate templates.
const ControleModele Controles268[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Original Datum:"},
    {IDC_DATUM_SOURCE, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 0, 44},
    {IDC_STATIC, CTRL_GROUPE, " Geodesic coordinates ", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Longitude:"},
    ANGLE(IDC_DEGRES_LONGITUDE, IDC_MINUTES_LONGITUDE, IDC_SECONDES_LONGITUDE, DISP_MEME_LIGNE),
    HEMISPHERE(IDC_LONGITUDE_EST, "East", IDC_LONGITUDE_OUEST, "West"),
    {IDC_STATIC, CTRL_STATIQUE, "Latitude:", WS_GROUP},
    ANGLE(IDC_DEGRES_LAT, IDC_MINUTES_LAT, IDC_SECONDES_LAT, DISP_MEME_LIGNE),
    HEMISPHERE(IDC_LATITUDE_NORD, "North", IDC_LATITUDE_SUD, "South"),
    {IDC_STATIC, CTRL_STATIQUE, "Geodesic height:", WS_GROUP},
    {IDC_HAUTEUR, CTRL_EDITION, nullptr, 0, 0, 12},
    {IDC_STATIC, CTRL_STATIQUE, "metres", 0, DISP_MEME_LIGNE},
    FIN_GROUPE,
    {IDC_CONVERTIR, CTRL_BOUTON, "----->", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Final Datum :"},
    {IDC_DATUM_FINAL, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 0, 44},
    {IDC_STATIC, CTRL_GROUPE, " Geodesic coordinates ", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Longitude:"},
    ANGLE_STYLE(IDC_DEGRES_LONGITUDE_SORTIE, IDC_MINUTES_LONGITUDE_SORTIE, IDC_SECONDES_LONGITUDE_SORTIE,
                DISP_MEME_LIGNE, SORTIE_SEULE),
    HEMISPHERE(IDC_LONGITUDE_EST_SORTIE, "East", IDC_LONGITUDE_OUEST_SORTIE, "West"),
    {IDC_STATIC, CTRL_STATIQUE, "Latitude:", WS_GROUP},
    ANGLE_STYLE(IDC_DEGRES_LAT_SORTIE, IDC_MINUTES_LAT_SORTIE, IDC_SECONDES_LAT_SORTIE, DISP_MEME_LIGNE, SORTIE_SEULE),
    HEMISPHERE(IDC_LATITUDE_NORD_SORTIE, "North", IDC_LATITUDE_SUD_SORTIE, "South"),
    {IDC_STATIC, CTRL_STATIQUE, "Geodesic height:", WS_GROUP},
    {IDC_HAUTEUR_SORTIE, CTRL_EDITION, nullptr, SORTIE_SEULE, 0, 12},
    {IDC_STATIC, CTRL_STATIQUE, "metres", 0, DISP_MEME_LIGNE},
    FIN_GROUPE,
    {IDC_STATIC, CTRL_GROUPE, " Transformation ", WS_GROUP},
    {IDC_PREMIER_CHOIX, CTRL_RADIO, "Molodensky", WS_GROUP | BS_AUTORADIOBUTTON},
    {IDC_SECOND_CHOIX, CTRL_RADIO, "Helmert", BS_AUTORADIOBUTTON, DISP_MEME_LIGNE},
    {IDC_UTM, CTRL_BOUTON, "Parameters", WS_GROUP, DISP_MEME_LIGNE},
    FIN_GROUPE,
    {IDOK, CTRL_BOUTON, "&Exit", WS_GROUP | BS_DEFPUSHBUTTON},
};
#undef SORTIE_SEULE

// A shift in metres: "dX =" [..] "m".
// clang-format off
#define METRES(texte, id, suite)                                                        \
  {IDC_STATIC, CTRL_STATIQUE, texte, WS_GROUP, (suite)},                                \
      {id, CTRL_EDITION, nullptr, 0, DISP_MEME_LIGNE, 12},                              \
      {IDC_STATIC, CTRL_STATIQUE, "m", 0, DISP_MEME_LIGNE}
// clang-format on

const ControleModele Controles280[] = {
    {IDC_STATIC, CTRL_GROUPE, "Parameters of datum IN to WGS 1984"},
    METRES("dX =", IDC_DX, 0),
    METRES("dY =", IDC_DY, 0),
    METRES("dZ =", IDC_DZ, 0),
    FIN_GROUPE,
    {IDC_STATIC, CTRL_GROUPE, "Parameters of WGS 1984 to datum OUT", WS_GROUP},
    METRES("dX =", IDC_DX_SORTIE, 0),
    METRES("dY =", IDC_DY_SORTIE, 0),
    METRES("dZ =", IDC_DZ_SORTIE, 0),
    FIN_GROUPE,
    {IDOK, CTRL_BOUTON, "OK", WS_GROUP | BS_DEFPUSHBUTTON},
    {IDCANCEL, CTRL_BOUTON, "Cancel"},
};

// Each METRES row is a label with WS_GROUP, then a width-12 edit and an "m" unit on the same row.
// Every call here passes suite 0, so the label itself sets no row flag. The rotations add a
// seconds mark and the scale adds "ppm", and each label opens its own group. The stored
// transformations combo is editable and unsorted.
const ControleModele Controles281[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Stored transformations :"},
    {IDC_TRANSFORMATIONS, CTRL_COMBO, nullptr, CBS_DROPDOWN | WS_VSCROLL, 0, 48},
    METRES("dX =", IDC_DX, 0),
    METRES("dY =", IDC_DY, 0),
    METRES("dZ =", IDC_DZ, 0),
    {IDC_STATIC, CTRL_STATIQUE, "RX =", WS_GROUP},
    {IDC_RX, CTRL_EDITION, nullptr, 0, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "\"", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "RY =", WS_GROUP},
    {IDC_RY, CTRL_EDITION, nullptr, 0, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "\"", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "RZ =", WS_GROUP},
    {IDC_RZ, CTRL_EDITION, nullptr, 0, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "\"", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "dScale =", WS_GROUP},
    {IDC_ECHELLE, CTRL_EDITION, nullptr, 0, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "ppm", 0, DISP_MEME_LIGNE},
    {IDOK, CTRL_BOUTON, "OK", WS_GROUP | BS_DEFPUSHBUTTON},
    {IDCANCEL, CTRL_BOUTON, "Cancel"},
};
#undef METRES

// Two long static texts of width 56, a check box that toggles itself when clicked, and a default
// OK button that starts its own group.
const ControleModele Controles282[] = {
    {IDC_STATIC, CTRL_STATIQUE,
     "Warning: you are trying to use or draw a mosaic which projection is different from the current projection.", 0, 0,
     56},
    {IDC_STATIC, CTRL_STATIQUE,
     "To use this mosaic without error, set first frame projection to mosaic projection (Projection->Mosaic).", 0, 0,
     56},
    {IDC_PLUS_AVERTIR, CTRL_CASE, "Don't show this warning again", WS_GROUP | BS_AUTOCHECKBOX},
    {IDOK, CTRL_BOUTON, "OK", WS_GROUP | BS_DEFPUSHBUTTON},
};

#undef GROUPES_POINT_TANGENT
#undef FIN_GROUPE
#undef PARALLELE_TANGENT
#undef MERIDIEN_CENTRAL
#undef HEMISPHERE
#undef ANGLE
#undef ANGLE_STYLE

}  // namespace

// MODELE declares the template extern before defining it, so the const definition keeps external
// linkage. It pastes the number into both names. For example, MODELE(260, " Spheroid") yields
// Modele260 with identifier 260, title " Spheroid", Controles260 and Nombre(Controles260). No
// style is passed, so that member keeps ModeleDialogue's default.
#define MODELE(numero, titre)                                                           \
  extern const ModeleDialogue Modele##numero;                                           \
  const ModeleDialogue Modele##numero {                                                 \
    numero, titre, Controles##numero, Nombre(Controles##numero)                         \
  }

// The identifiers here are the bare numbers themselves rather than IDD constants, so each array
// name must match its number.
MODELE(260, " Spheroid");
MODELE(261, " Parameters");
MODELE(262, " Parameters");
MODELE(263, " Parameters");
MODELE(264, " Central meridian");
MODELE(265, " Parameters");
MODELE(266, " Geographical projection calculation");
MODELE(267, " Datum");
MODELE(268, " Datum conversion utility");
MODELE(280, "MOLODENSKY Transformation");
MODELE(281, "HELMERT Transformation");
MODELE(282, " Warning!");

#undef MODELE

}  // namespace plateforme
