// Dialog templates of the Document > Import commands: the three pages of the
// points wizard, the lines and sections options, the DXF options and the
// version-1 document.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsImport.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

#define CHOIX_FICHIER_DONNEES                                                   \
  {IDC_STATIC, CTRL_STATIQUE, "Data file:"},                                    \
  {IDC_IMPORT_CHEMIN, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 40}, \
  {IDC_IMPORT_PARCOURIR, CTRL_BOUTON, "&Browse", 0, DISP_MEME_LIGNE}

#define LIGNE_MONTREE                                                              \
  {IDC_IMPORT_LIGNE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | ES_READONLY, DISP_LARGE, 60}, \
  {IDC_IMPORT_MONTRER, CTRL_BOUTON, "Show row"}

#define PROPRIETES_DOCUMENT                                                           \
  {IDC_STATIC, CTRL_STATIQUE, "Document name:"},                                      \
  {IDC_IMPORT_NOM, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 30},         \
  {IDC_STATIC, CTRL_STATIQUE, "Operator name:"},                                      \
  {IDC_IMPORT_OPERATEUR, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 30},   \
  {IDC_STATIC, CTRL_STATIQUE, "Scale : 1/"},                                          \
  {IDC_IMPORT_ECHELLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12}

#define ATTRIBUTS_DOCUMENT(premier)                                                          \
  {IDC_STATIC, CTRL_GROUPE, "For each object, the document holds"},                         \
  {premier, CTRL_RADIO, "A nominal value (key)", WS_GROUP},                                 \
  {premier + 1, CTRL_RADIO, "A numeric value"},                                             \
  {premier + 2, CTRL_RADIO, "A nominal and a numeric value"},                               \
  {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},                                                   \
  {IDC_IMPORT_LIBELLE_TAILLE_CLE, CTRL_STATIQUE, "Number of characters for nominal value:"}, \
  {IDC_IMPORT_TAILLE_CLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 6}

#define PROJECTION_FICHIER                                          \
  {IDC_STATIC, CTRL_STATIQUE, "Coordinates of input file:"},      \
  {IDC_IMPORT_PROJECTION, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | WS_VSCROLL, DISP_MEME_LIGNE, 30}

// First points page. The ten delimiter radios take the ids IDC_IMPORT_SEPARATEUR + 0 to + 9, so
// the checked id minus IDC_IMPORT_SEPARATEUR gives the delimiter's index: 3 for the semicolon, 6
// for the space and 9 for a typed ASCII code. The code edit beside the last radio carries
// WS_GROUP. That starts a new group, so arrow keys cycle only through the ten radios. The header
// check box likewise opens a group of its own.
const ControleModele Controles527[] = {
    CHOIX_FICHIER_DONNEES,
    {IDC_STATIC, CTRL_GROUPE, "Delimiter"},
    {IDC_IMPORT_SEPARATEUR, CTRL_RADIO, "<tab> (tabulation)", WS_GROUP},
    {IDC_IMPORT_SEPARATEUR + 1, CTRL_RADIO, ": (colon)"},
    {IDC_IMPORT_SEPARATEUR + 2, CTRL_RADIO, ", (comma)"},
    {IDC_IMPORT_SEPARATEUR + 3, CTRL_RADIO, "; (semicolon)"},
    {IDC_IMPORT_SEPARATEUR + 4, CTRL_RADIO, ". (point)"},
    {IDC_IMPORT_SEPARATEUR + 5, CTRL_RADIO, "! (exclamation mark)"},
    {IDC_IMPORT_SEPARATEUR + 6, CTRL_RADIO, "<space>"},
    {IDC_IMPORT_SEPARATEUR + 7, CTRL_RADIO, "| (vertical bar)"},
    {IDC_IMPORT_SEPARATEUR + 8, CTRL_RADIO, "Every character (except a-z or 0-9)"},
    {IDC_IMPORT_SEPARATEUR + 9, CTRL_RADIO, "ASCII Code (1-255) :"},
    {IDC_IMPORT_CODE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_GROUP, DISP_MEME_LIGNE, 6},
    {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},
    {IDC_IMPORT_ENTETE, CTRL_CASE, "First row contains fields header", WS_GROUP},
    LIGNE_MONTREE,
    {IDC_IMPORT_NOMBRE_LIGNES, CTRL_STATIQUE, "The file content ...... lines.", 0, DISP_LARGE},
};

// Second points page. X has four kinds and Y has five, and each set is a radio group opened by
// WS_GROUP. All eight field edits are numbered from IDC_IMPORT_CHAMP_X. X takes offsets 0 to 3
// (degrees or coordinate, minutes, seconds, east/west) and Y takes offsets 4 to 7 in the same
// order. So the Y degrees field is IDC_IMPORT_CHAMP_X + 4, and code can walk the eight fields as
// one run of ids. The two result edits are read-only, so only code writes the x and y shown beside
// Test.
const ControleModele Controles524[] = {
    PROJECTION_FICHIER,
    {IDC_STATIC, CTRL_GROUPE, "X"},
    {IDC_IMPORT_GENRE_X, CTRL_RADIO, "Projection co-ordinates", WS_GROUP},
    {IDC_IMPORT_GENRE_X + 1, CTRL_RADIO, "Longitude"},
    {IDC_IMPORT_GENRE_X + 2, CTRL_RADIO, "Eastern longitude"},
    {IDC_IMPORT_GENRE_X + 3, CTRL_RADIO, "Western longitude"},
    {IDC_STATIC, CTRL_STATIQUE, "Field of degrees or co-ordinate:"},
    {IDC_IMPORT_CHAMP_X, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_GROUP, DISP_MEME_LIGNE, 5},
    {IDC_STATIC, CTRL_STATIQUE, "minutes:"},
    {IDC_IMPORT_CHAMP_X + 1, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 5},
    {IDC_STATIC, CTRL_STATIQUE, "seconds:"},
    {IDC_IMPORT_CHAMP_X + 2, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 5},
    {IDC_STATIC, CTRL_STATIQUE, "East / West:"},
    {IDC_IMPORT_CHAMP_X + 3, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 5},
    {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},
    {IDC_STATIC, CTRL_GROUPE, "Y"},
    {IDC_IMPORT_GENRE_Y, CTRL_RADIO, "Projection co-ordinates", WS_GROUP},
    {IDC_IMPORT_GENRE_Y + 1, CTRL_RADIO, "Latitude"},
    {IDC_IMPORT_GENRE_Y + 2, CTRL_RADIO, "North latitude"},
    {IDC_IMPORT_GENRE_Y + 3, CTRL_RADIO, "South latitude"},
    {IDC_IMPORT_GENRE_Y + 4, CTRL_RADIO, "Colatitude"},
    {IDC_STATIC, CTRL_STATIQUE, "Field of degrees or co-ordinate:"},
    {IDC_IMPORT_CHAMP_X + 4, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_GROUP, DISP_MEME_LIGNE, 5},
    {IDC_STATIC, CTRL_STATIQUE, "minutes:"},
    {IDC_IMPORT_CHAMP_X + 5, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 5},
    {IDC_STATIC, CTRL_STATIQUE, "seconds:"},
    {IDC_IMPORT_CHAMP_X + 6, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 5},
    {IDC_STATIC, CTRL_STATIQUE, "North / South:"},
    {IDC_IMPORT_CHAMP_X + 7, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 5},
    {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},
    LIGNE_MONTREE,
    {IDC_IMPORT_TESTER, CTRL_BOUTON, "Test", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "x ="},
    {IDC_IMPORT_RESULTAT_X, CTRL_EDITION, nullptr, ES_READONLY, DISP_MEME_LIGNE, 24},
    {IDC_STATIC, CTRL_STATIQUE, "y =", 0, DISP_MEME_LIGNE},
    {IDC_IMPORT_RESULTAT_Y, CTRL_EDITION, nullptr, ES_READONLY, DISP_MEME_LIGNE, 24},
};

// Third points page. The key check box and the value check box each start a group, followed by
// their own field label and edit. These labels have ids of their own rather than IDC_STATIC, so
// code can address each one individually. The nominal and numeric result edits are read-only, so
// only code writes what is shown after Test.
const ControleModele Controles525[] = {
    {IDC_IMPORT_CLE, CTRL_CASE, "A nominal value (key)", WS_GROUP},
    {IDC_IMPORT_LIBELLE_COLONNE_CLE, CTRL_STATIQUE, "Field:", 0, DISP_MEME_LIGNE},
    {IDC_IMPORT_COLONNE_CLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 5},
    {IDC_IMPORT_LIBELLE_PREFIXE, CTRL_STATIQUE, "Add prefix to the key:"},
    {IDC_IMPORT_PREFIXE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 20},
    {IDC_IMPORT_VALEUR, CTRL_CASE, "A numeric value", WS_GROUP},
    {IDC_IMPORT_LIBELLE_COLONNE_VALEUR, CTRL_STATIQUE, "Field:", 0, DISP_MEME_LIGNE},
    {IDC_IMPORT_COLONNE_VALEUR, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 5},
    PROPRIETES_DOCUMENT,
    ATTRIBUTS_DOCUMENT(IDC_IMPORT_ATTRIBUT),
    LIGNE_MONTREE,
    {IDC_IMPORT_TESTER, CTRL_BOUTON, "Test", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "Nominal value :"},
    {IDC_IMPORT_RESULTAT_CLE, CTRL_EDITION, nullptr, ES_READONLY, DISP_MEME_LIGNE, 24},
    {IDC_STATIC, CTRL_STATIQUE, "Numeric value :", 0, DISP_MEME_LIGNE},
    {IDC_IMPORT_RESULTAT_VALEUR, CTRL_EDITION, nullptr, ES_READONLY, DISP_MEME_LIGNE, 16},
};

// Lines dialog: a single window holding the file, projection, line content, prefix, document
// properties and attributes, and it ends with OK_ANNULER, which the three points pages do not
// carry. The key and value controls are two check boxes in one frame, not radios, so both may be
// checked at once.
const ControleModele Controles528[] = {
    CHOIX_FICHIER_DONNEES,
    PROJECTION_FICHIER,
    {IDC_STATIC, CTRL_GROUPE, "Each line of the file holds"},
    {IDC_IMPORT_CLE, CTRL_CASE, "A nominal value (key)", WS_GROUP},
    {IDC_IMPORT_VALEUR, CTRL_CASE, "A numeric value"},
    {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},
    {IDC_IMPORT_LIBELLE_PREFIXE, CTRL_STATIQUE, "Add prefix to the key:"},
    {IDC_IMPORT_PREFIXE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 20},
    PROPRIETES_DOCUMENT,
    ATTRIBUTS_DOCUMENT(IDC_IMPORT_ATTRIBUT),
    OK_ANNULER,
};

// DXF dialog. The two layer radios have no frame; their group runs until the WS_GROUP on the layer
// list view. LVS_SINGLESEL lets that list hold only one selected item at a time. The object-type
// radios number from IDC_IMPORT_DXF_GENRE, giving offset 0 for zone, 1 for line and 2 for point.
// The attribute radios number from IDC_IMPORT_DXF_ATTRIBUT instead of IDC_IMPORT_ATTRIBUT, so the
// three ids that follow it must also be kept free.
const ControleModele Controles526[] = {
    {IDC_STATIC, CTRL_STATIQUE, "DXF file:"},
    {IDC_IMPORT_CHEMIN, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 40},
    {IDC_IMPORT_PARCOURIR, CTRL_BOUTON, "&Browse", 0, DISP_MEME_LIGNE},
    PROJECTION_FICHIER,
    {IDC_IMPORT_DXF_TOUS, CTRL_RADIO, "Import all layers", WS_GROUP},
    {IDC_IMPORT_DXF_CHOISIS, CTRL_RADIO, "Import only selected layers :"},
    {IDC_IMPORT_DXF_CALQUES, CTRL_LISTE_VUE, nullptr, LVS_SMALLICON | LVS_SINGLESEL | WS_BORDER | WS_GROUP, DISP_LARGE,
     40, 6},
    {IDC_STATIC, CTRL_GROUPE, "Type of objects"},
    {IDC_IMPORT_DXF_GENRE, CTRL_RADIO, "Zone", WS_GROUP},
    {IDC_IMPORT_DXF_GENRE + 1, CTRL_RADIO, "Line"},
    {IDC_IMPORT_DXF_GENRE + 2, CTRL_RADIO, "Point"},
    {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},
    PROPRIETES_DOCUMENT,
    ATTRIBUTS_DOCUMENT(IDC_IMPORT_DXF_ATTRIBUT),
    OK_ANNULER,
};

// Expands to six entries: degrees, minutes and seconds edits, each followed by its degree, minute
// or second mark as a label. Every use needs three distinct ids. The version-1 dialog uses it four
// times, for longitude, latitude, width and height, which takes twelve ids in all.
#define ANGLE_DMS(degres, minutes, secondes)                                   \
  {degres, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 5},       \
  {IDC_STATIC, CTRL_STATIQUE, "°", 0, DISP_MEME_LIGNE},                      \
  {minutes, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 4},      \
  {IDC_STATIC, CTRL_STATIQUE, "'", 0, DISP_MEME_LIGNE},                      \
  {secondes, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 8},     \
  {IDC_STATIC, CTRL_STATIQUE, "''", 0, DISP_MEME_LIGNE}

// Version-1 document dialog. East/West and North/South are each a pair of radios whose group opens
// with WS_GROUP on the first radio, and the WS_GROUP on the x edit starts the next group. Width
// and height each take both an angle in degrees, minutes and seconds and a length in metres, in
// edits with separate ids. Date and key are read-only, so code fills them. The default button is
// labelled Import rather than OK, and Cancel follows it.
const ControleModele Controles529[] = {
    PROJECTION_FICHIER,
    {IDC_STATIC, CTRL_GROUPE, "Lower left point"},
    {IDC_STATIC, CTRL_STATIQUE, "Longitude:"},
    ANGLE_DMS(IDC_V1_LONGITUDE_DEGRES, IDC_V1_LONGITUDE_MINUTES, IDC_V1_LONGITUDE_SECONDES),
    {IDC_V1_EST, CTRL_RADIO, "East", WS_GROUP, DISP_MEME_LIGNE},
    {IDC_V1_OUEST, CTRL_RADIO, "West", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "Latitude:"},
    ANGLE_DMS(IDC_V1_LATITUDE_DEGRES, IDC_V1_LATITUDE_MINUTES, IDC_V1_LATITUDE_SECONDES),
    {IDC_V1_NORD, CTRL_RADIO, "North", WS_GROUP, DISP_MEME_LIGNE},
    {IDC_V1_SUD, CTRL_RADIO, "South", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "x (m):"},
    {IDC_V1_X, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_GROUP, DISP_MEME_LIGNE, 14},
    {IDC_STATIC, CTRL_STATIQUE, "y (m):", 0, DISP_MEME_LIGNE},
    {IDC_V1_Y, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 14},
    {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},
    {IDC_STATIC, CTRL_GROUPE, "Size of the document"},
    {IDC_STATIC, CTRL_STATIQUE, "Width:"},
    ANGLE_DMS(IDC_V1_LARGEUR_DEGRES, IDC_V1_LARGEUR_MINUTES, IDC_V1_LARGEUR_SECONDES),
    {IDC_V1_LARGEUR_METRES, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 14},
    {IDC_STATIC, CTRL_STATIQUE, "m", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "Height:"},
    ANGLE_DMS(IDC_V1_HAUTEUR_DEGRES, IDC_V1_HAUTEUR_MINUTES, IDC_V1_HAUTEUR_SECONDES),
    {IDC_V1_HAUTEUR_METRES, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 14},
    {IDC_STATIC, CTRL_STATIQUE, "m", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE, nullptr},
    {IDC_STATIC, CTRL_STATIQUE, "Scale:"},
    {IDC_V1_ECHELLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 14},
    {IDC_STATIC, CTRL_STATIQUE, "Date:"},
    {IDC_V1_DATE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | ES_READONLY, DISP_MEME_LIGNE, 30},
    {IDC_STATIC, CTRL_STATIQUE, "Operator name:"},
    {IDC_V1_OPERATEUR, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 30},
    {IDC_STATIC, CTRL_STATIQUE, "Key:"},
    {IDC_V1_CLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | ES_READONLY, DISP_MEME_LIGNE, 14},
    {IDOK, CTRL_BOUTON, "Import", BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CTRL_BOUTON, "Cancel"},
};

// The Shapefile's fields, its datum and projection, the kind of document;
// the import adds the mask and its preview, the split the cleaning.
#define CHAMPS_SHAPEFILE(masque)                                                                              \
  {IDC_SHP_NOMBRE, CTRL_STATIQUE, "Number of objects in shapefile : 0", 0, DISP_LARGE, 50},                  \
  {IDC_STATIC, CTRL_STATIQUE, "Select key attribute (DBF file fields):", 0, DISP_LARGE},                     \
  {IDC_SHP_CHAMPS, CTRL_LISTE_VUE, nullptr, LVS_SMALLICON | LVS_SINGLESEL | WS_BORDER | WS_GROUP, 0, 34, 5},   \
  masque,                                                                                                    \
  {IDC_STATIC, CTRL_STATIQUE, "Values taken by the key attribute:", 0, DISP_LARGE},                          \
  {IDC_SHP_VALEURS, CTRL_LISTE, nullptr, WS_VSCROLL | WS_BORDER, DISP_LARGE, 30, 15},                        \
  {IDC_SHP_NOMINAL, CTRL_CASE, "Nominal key, even if the selected attribute is numerical"},                  \
  {IDC_STATIC, CTRL_STATIQUE, "Add prefix to the key:"},                                                     \
  {IDC_SHP_PREFIXE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12}

// The split's cleaning.
#define NETTOYAGE_SHAPEFILE {IDC_SHP_MASQUE, CTRL_CASE, "Automatic cleaning of each file"}

// The import's mask beside the fields.
#define MASQUE_SHAPEFILE                                                                                     \
  {IDC_SHP_MASQUES, CTRL_LISTE, nullptr, LBS_NOTIFY | WS_VSCROLL | WS_BORDER, DISP_MEME_LIGNE, 16, 5},         \
  {IDC_SHP_MASQUE, CTRL_CASE, "Importation only on a mask"},                                                 \
  {IDC_STATIC, CTRL_STATIQUE, "Selected mask:", 0, DISP_MEME_LIGNE}

// The datum is picked from a drop-down list. The datum-change check box is followed by the
// Molodensky and Helmert radios; WS_GROUP on Molodensky opens their group, so exactly one method
// is checked at a time.
#define DATUM_SHAPEFILE                                                                                     \
  {IDC_STATIC, CTRL_STATIQUE, "Datum du Shapefile :"},                                                       \
  {IDC_SHP_DATUM, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | WS_VSCROLL, DISP_MEME_LIGNE, 30},                  \
  {IDC_SHP_CHANGER_DATUM, CTRL_CASE, "Changement de datum"},                                                 \
  {IDC_SHP_MOLODENSKY, CTRL_RADIO, "Molodensky", WS_GROUP},                                                  \
  {IDC_SHP_HELMERT, CTRL_RADIO, "Helmert"}

// The type radios number from IDC_SHP_GENRE: offset 0 is zone, 1 is line and 2 is point, the same
// order as the DXF type radios.
#define GENRE_SHAPEFILE                                                                                     \
  {IDC_STATIC, CTRL_GROUPE, "Type of document to create "},                                                  \
  {IDC_SHP_GENRE, CTRL_RADIO, "Zone", WS_GROUP},                                                             \
  {IDC_SHP_GENRE + 1, CTRL_RADIO, "Line"},                                                                   \
  {IDC_SHP_GENRE + 2, CTRL_RADIO, "Point"},                                                                  \
  {IDC_STATIC, CTRL_FIN_GROUPE, nullptr}

// Shapefile import. CHAMPS_SHAPEFILE receives MASQUE_SHAPEFILE, so the mask list, the "only on a
// mask" box and its label stand between the field list and the values list. The datum, the
// projection combo with Test, and then the type follow. The dialog ends with OK as the default
// button, Cancel and a "?" button.
const ControleModele Controles513[] = {
    CHAMPS_SHAPEFILE(MASQUE_SHAPEFILE),
    DATUM_SHAPEFILE,
    {IDC_STATIC, CTRL_STATIQUE, "Projection du Shapefile :"},
    {IDC_SHP_PROJECTION, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | WS_VSCROLL, DISP_MEME_LIGNE, 30},
    {IDC_SHP_TESTER, CTRL_BOUTON, "Test", 0, DISP_MEME_LIGNE},
    GENRE_SHAPEFILE,
    {IDOK, CTRL_BOUTON, "&OK", BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CTRL_BOUTON, "&Cancel"},
    {IDC_SHP_AIDE, CTRL_BOUTON, "?"},
};

// Shapefile split. It uses the same fields block but puts the cleaning box where the mask controls
// stand, and that box reuses IDC_SHP_MASQUE. Code keyed on that id therefore reads the mask box in
// the import and the cleaning box here. The type comes before the datum, and there are no OK,
// Cancel, Test or "?" buttons.
const ControleModele Controles514[] = {
    CHAMPS_SHAPEFILE(NETTOYAGE_SHAPEFILE),
    GENRE_SHAPEFILE,
    DATUM_SHAPEFILE,
    {IDC_STATIC, CTRL_STATIQUE, "Projection du Shapefile :"},
    {IDC_SHP_PROJECTION, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | WS_VSCROLL, DISP_MEME_LIGNE, 30},
};

}  // namespace

// Each model pairs a dialog id and a title with a control table and Nombre of that same table, so
// a table and its count must always be named together. This one and the next two carry the points
// importation titles.
extern const ModeleDialogue Modele527 = {IDD_IMPORT_FICHIER, "Points importation : file properties", Controles527,
                                         Nombre(Controles527)};
extern const ModeleDialogue Modele524 = {IDD_IMPORT_COORDONNEES, "Points importation : coordinates", Controles524,
                                         Nombre(Controles524)};
extern const ModeleDialogue Modele525 = {IDD_IMPORT_DOCUMENT, "Points importation : document properties",
                                         Controles525, Nombre(Controles525)};
// The lines dialog shares its file, projection, prefix, properties and attribute macros with the
// points pages, so ids in those macros must stay valid in both.
extern const ModeleDialogue Modele528 = {IDD_IMPORT_LIGNES, "Lines importation : document properties", Controles528,
                                         Nombre(Controles528)};
extern const ModeleDialogue Modele526 = {IDD_IMPORT_DXF, "DXF importation : document properties", Controles526,
                                         Nombre(Controles526)};
// The version-1 title begins with a space, as do the two Shapefile titles.
extern const ModeleDialogue Modele529 = {IDD_IMPORT_VERSION1, " Import Quiral version 1 document", Controles529,
                                         Nombre(Controles529)};
// The import's mask preview is painted at client x 280-400, y 380-500.
extern const ModeleDialogue Modele513 = {IDD_IMPORT_SHAPEFILE, " Importation d'un Shapefile", Controles513,
                                         Nombre(Controles513), WS_POPUP | WS_CAPTION | WS_SYSMENU, 420, 0};
// WS_CHILD without a caption makes this template a child laid out inside another window, unlike
// Modele513, which opens as a captioned popup with a system menu and two extra values.
extern const ModeleDialogue Modele514 = {IDD_DECOUPER_SHAPEFILE, " Découper un Shapefile", Controles514,
                                         Nombre(Controles514), WS_CHILD};

}  // namespace plateforme
