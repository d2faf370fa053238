// Dialog templates of the Document menu: properties, datum, the exports,
// displacement and accuracy; and the option dialogs of the document-wide
// cleaning, joining and zone merging.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsDocument.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Name, operator and scale are the only editable boxes; the path, datum, object type, attribute,
// dates and counts are ES_READONLY and serve for display only. The count boxes use width 12 and
// the text boxes width 36.
const ControleModele Controles542[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Document name:"},
    {IDC_PROPRIETES_NOM, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 36},
    {IDC_STATIC, CTRL_STATIQUE, "Operator name:"},
    {IDC_PROPRIETES_OPERATEUR, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 36},
    {IDC_STATIC, CTRL_STATIQUE, "Storing file:"},
    {IDC_PROPRIETES_CHEMIN, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | ES_READONLY, DISP_MEME_LIGNE, 36},
    {IDC_STATIC, CTRL_STATIQUE, "Scale : 1/"},
    {IDC_PROPRIETES_ECHELLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "Datum:"},
    {IDC_PROPRIETES_DATUM, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | ES_READONLY, DISP_MEME_LIGNE, 36},
    {IDC_STATIC, CTRL_STATIQUE, "Type of digitised objects:"},
    {IDC_PROPRIETES_TYPE, CTRL_EDITION, nullptr, ES_READONLY, DISP_MEME_LIGNE, 36},
    {IDC_STATIC, CTRL_STATIQUE, "For each object, was entered: "},
    {IDC_PROPRIETES_ATTRIBUT, CTRL_EDITION, nullptr, ES_READONLY, DISP_MEME_LIGNE, 36},
    {IDC_STATIC, CTRL_STATIQUE, "Creation Date:"},
    {IDC_PROPRIETES_CREATION, CTRL_EDITION, nullptr, ES_READONLY, DISP_MEME_LIGNE, 36},
    {IDC_STATIC, CTRL_STATIQUE, "Date of last update:"},
    {IDC_PROPRIETES_MISE_A_JOUR, CTRL_EDITION, nullptr, ES_READONLY, DISP_MEME_LIGNE, 36},
    {IDC_STATIC, CTRL_STATIQUE, "Number of digitised objects:"},
    {IDC_PROPRIETES_OBJETS, CTRL_EDITION, nullptr, ES_READONLY, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "Number of digitised arcs:"},
    {IDC_PROPRIETES_ARCS, CTRL_EDITION, nullptr, ES_READONLY, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "Number of digitised points:"},
    {IDC_PROPRIETES_POINTS, CTRL_EDITION, nullptr, ES_READONLY, DISP_MEME_LIGNE, 12},
    {IDC_PROPRIETES_FIN, CTRL_CASE, "Digitising completed", WS_GROUP},
    {IDC_PROPRIETES_TEST, CTRL_CASE, "Tested without error"},
    OK_ANNULER,
};

// CBS_DROPDOWNLIST with CBS_SORT restricts the new datum to the listed names, shown in
// alphabetical order. The Molodensky and Helmert radios form one group, opened by WS_GROUP on the
// first and closed by the WS_GROUP on the Parameters button.
const ControleModele Controles535[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Current Datum:"},
    {IDC_DATUM_COURANT, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | ES_READONLY, DISP_MEME_LIGNE, 44},
    {IDC_STATIC, CTRL_STATIQUE, "New datum:"},
    {IDC_DATUM_NOUVEAU, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, DISP_MEME_LIGNE, 44},
    {IDC_DATUM_APPLIQUER, CTRL_CASE, "Apply to every object of the opened document", WS_GROUP},
    {IDC_DATUM_MOLODENSKY, CTRL_RADIO, "Molodensky", WS_GROUP},
    {IDC_DATUM_HELMERT, CTRL_RADIO, "Helmert"},
    {IDC_DATUM_PARAMETRES, CTRL_BOUTON, "Parameters", WS_GROUP},
    OK_ANNULER,
};

// Three entries shared by the shapefile and ASCII export dialogs. The WS_GROUP on Decimal degrees
// starts a new radio group, so these two radios stay apart from the radios listed before the
// macro, and the UTM check box's WS_GROUP closes them. The macro is undefined after its second
// use.
#define COORDONNEES_EXPORT                                                     \
  {IDC_EXPORT_DEGRES, CTRL_RADIO, "Decimal degrees", WS_GROUP},              \
  {IDC_EXPORT_PROJETEES, CTRL_RADIO, "Projection co-ordinates"},             \
  {IDC_EXPORT_UTM_NORD, CTRL_CASE, "UTM North (not standard, +10 000 000)", WS_GROUP}

// Zone, Line and Point form one radio group, ended by the group that the macro opens.
const ControleModele Controles538[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Export in:"},
    {IDC_EXPORT_CHEMIN, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 40},
    {IDC_EXPORT_PARCOURIR, CTRL_BOUTON, "&Browse", 0, DISP_MEME_LIGNE},
    {IDC_EXPORT_ZONE, CTRL_RADIO, "Zone", WS_GROUP},
    {IDC_EXPORT_LIGNE, CTRL_RADIO, "Line"},
    {IDC_EXPORT_POINT, CTRL_RADIO, "Point"},
    COORDONNEES_EXPORT,
    {IDC_EXPORT_FRAGMENTER, CTRL_CASE, "Fragmenter en plusieurs shapefile"},
    {IDC_EXPORT_NOMBRE_STATIQUE, CTRL_STATIQUE, "Nombre de documents à créer (2-100) :"},
    {IDC_EXPORT_NOMBRE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 6},
    OK_ANNULER,
};

// Formatted and Not formatted form one radio group, ended by the group that the macro opens.
const ControleModele Controles536[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Export in:"},
    {IDC_EXPORT_CHEMIN, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 40},
    {IDC_EXPORT_PARCOURIR, CTRL_BOUTON, "&Browse", 0, DISP_MEME_LIGNE},
    {IDC_EXPORT_FORMATE, CTRL_RADIO, "Formatted", WS_GROUP},
    {IDC_EXPORT_NON_FORMATE, CTRL_RADIO, "Not formatted"},
    COORDONNEES_EXPORT,
    {IDC_EXPORT_GMT, CTRL_CASE, "GMT format"},
    OK_ANNULER,
};

#undef COORDONNEES_EXPORT

// The six radios take consecutive ids from IDC_EXPORT_FEUILLES_4, so an id's offset names the
// sheet count: offset 0 is 4 sheets and offset 3 is IDC_EXPORT_FEUILLES_4 + 3, labelled 25.
// Inserting a radio in the middle would shift every later offset.
const ControleModele Controles537[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Export in:"},
    {IDC_EXPORT_CHEMIN, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 40},
    {IDC_EXPORT_PARCOURIR, CTRL_BOUTON, "&Browse", 0, DISP_MEME_LIGNE},
    {IDC_EXPORT_FEUILLES_4, CTRL_RADIO, "4", WS_GROUP},
    {IDC_EXPORT_FEUILLES_4 + 1, CTRL_RADIO, "9"},
    {IDC_EXPORT_FEUILLES_4 + 2, CTRL_RADIO, "16"},
    {IDC_EXPORT_FEUILLES_4 + 3, CTRL_RADIO, "25"},
    {IDC_EXPORT_FEUILLES_4 + 4, CTRL_RADIO, "36"},
    {IDC_EXPORT_FEUILLES_4 + 5, CTRL_RADIO, "64"},
    OK_ANNULER,
};

// Each displacement box has its label and a metres label on the same line.
const ControleModele Controles519[] = {
    {IDC_STATIC, CTRL_STATIQUE, "to x-axis :"},
    {IDC_TRANSLATION_X, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 16},
    {IDC_STATIC, CTRL_STATIQUE, "metres", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "to y-axis :"},
    {IDC_TRANSLATION_Y, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 16},
    {IDC_STATIC, CTRL_STATIQUE, "metres", 0, DISP_MEME_LIGNE},
    OK_ANNULER,
};

// The five radios take consecutive ids from IDC_PRECISION_DIXIEME_MM, so the offset gives the
// accuracy: 0 is a tenth of a millimetre and 2 is a centimetre.
const ControleModele Controles543[] = {
    {IDC_PRECISION_DIXIEME_MM, CTRL_RADIO, "millimetre/10", WS_GROUP},
    {IDC_PRECISION_DIXIEME_MM + 1, CTRL_RADIO, "millimetre"},
    {IDC_PRECISION_DIXIEME_MM + 2, CTRL_RADIO, "Centimetre"},
    {IDC_PRECISION_DIXIEME_MM + 3, CTRL_RADIO, "Decimetre"},
    {IDC_PRECISION_DIXIEME_MM + 4, CTRL_RADIO, "Metre"},
    OK_ANNULER,
};

// One tolerance box for snapping nodes, with its unit beside it.
const ControleModele Controles515[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Tolerance to snap nodes within:"},
    {IDC_DISTANCE_NOEUDS, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "metres", 0, DISP_MEME_LIGNE},
    OK_ANNULER,
};

// The join tolerance box is followed by an iteration box; the 1 to 10 range appears only in its
// label.
const ControleModele Controles539[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Tolerance to snap nodes within:"},
    {IDC_JOINTURE_TOLERANCE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "metres", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "Number of iterations (1-10):"},
    {IDC_JOINTURE_ITERATIONS, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 6},
    OK_ANNULER,
};

// The seven cleaning options are independent check boxes. The surface label and unit have their
// own ids, unlike the IDC_STATIC labels, so code can reach them along with the surface box.
const ControleModele Controles540[] = {
    {IDC_NETTOYER_ARCS_ISOLES, CTRL_CASE, "Delete isolated arcs"},
    {IDC_NETTOYER_ARCS_SANS_ZONE, CTRL_CASE, "Delete arcs without zone"},
    {IDC_NETTOYER_CENTROIDES_ISOLES, CTRL_CASE, "Delete all isolated centroids"},
    {IDC_NETTOYER_DOUBLONS, CTRL_CASE, "Delete all duplicated arcs"},
    {IDC_NETTOYER_FUSIONNER, CTRL_CASE, "Merge all connected arcs"},
    {IDC_NETTOYER_RECALCULER, CTRL_CASE, "Recalculate all centroids"},
    {IDC_NETTOYER_FILTRER, CTRL_CASE, "Filter all arcs"},
    {IDC_NETTOYER_SURFACE_STATIQUE, CTRL_STATIQUE, "Minimum surface between three points :"},
    {IDC_NETTOYER_SURFACE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_NETTOYER_SURFACE_UNITE, CTRL_STATIQUE, "m ²", 0, DISP_MEME_LIGNE},
    OK_ANNULER,
};

// Two radios in one group choose between all zones and only the zones with a centroid error.
const ControleModele Controles559[] = {
    {IDC_CENTROIDES_TOUS, CTRL_RADIO, "centroid of all zones, even without error", WS_GROUP},
    {IDC_CENTROIDES_ERREUR, CTRL_RADIO, "only centroid for the zones with a centroid error"},
    OK_ANNULER,
};

// Three independent check boxes set the conditions of the zone merge.
const ControleModele Controles566[] = {
    {IDC_REUNIR_MEME_CLE_VALEUR, CTRL_CASE,
     "Réunion autorisée si et seulement si les clés ou valeurs sont identiques"},
    {IDC_REUNIR_ARC_COMMUN, CTRL_CASE, "Réunion autorisée si et seulement si les zones partagent au moins un arc"},
    {IDC_REUNIR_RECALCULER, CTRL_CASE, "Recalculer la position du centroïde après la réunion de deux zones"},
    OK_ANNULER,
};

#undef OK_ANNULER

}  // namespace

// Every template in this file is a plain dialog: none passes a style argument.
extern const ModeleDialogue Modele542 = {IDD_PROPRIETES_DOCUMENT, " Document properties", Controles542,
                                         Nombre(Controles542)};
extern const ModeleDialogue Modele535 = {IDD_DATUM_DOCUMENT, " Modify digitized objects datum", Controles535,
                                         Nombre(Controles535)};
extern const ModeleDialogue Modele538 = {IDD_EXPORT_SHAPEFILE, " Export document in Shapefile format", Controles538,
                                         Nombre(Controles538)};
extern const ModeleDialogue Modele536 = {IDD_EXPORT_ASCII, " Export document as ASCII", Controles536,
                                         Nombre(Controles536)};
extern const ModeleDialogue Modele537 = {IDD_EXPORT_FEUILLES, " Export document in sheets", Controles537,
                                         Nombre(Controles537)};
extern const ModeleDialogue Modele519 = {IDD_TRANSLATION, " Move all digitised objects", Controles519,
                                         Nombre(Controles519)};
extern const ModeleDialogue Modele543 = {IDD_PRECISION, " Choice of accuracy for the coordinates", Controles543,
                                         Nombre(Controles543)};
// The node-snapping distance dialog.
extern const ModeleDialogue Modele515 = {IDD_DISTANCE_NOEUDS, " Distance", Controles515, Nombre(Controles515)};
// Uses the tolerance and iteration controls above.
extern const ModeleDialogue Modele539 = {IDD_JOINTURE_VALEUR, " Join arcs sharing same value", Controles539,
                                         Nombre(Controles539)};
// The document-wide cleaning dialog.
extern const ModeleDialogue Modele540 = {IDD_NETTOYER, " Clean document", Controles540, Nombre(Controles540)};
// Picks which zone centroids to recalculate.
extern const ModeleDialogue Modele559 = {IDD_NETTOYER_CENTROIDES, " Recalculate zone centroids", Controles559,
                                         Nombre(Controles559)};
// Holds the merge conditions for zones across the whole document.
extern const ModeleDialogue Modele566 = {IDD_REUNIR_ZONES, "Réunir des zones", Controles566, Nombre(Controles566)};

}  // namespace plateforme
