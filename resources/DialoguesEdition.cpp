// Dialog templates of the editing engine: keys and values of objects.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsEdition.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// LBS_EXTENDEDSEL lets the user select several objects with Shift and Ctrl, and LBS_NOTIFY reports
// the changes to the dialog. BS_ICON makes the zoom button show an icon instead of its caption.
// Exit is IDOK and the default button; the list offers no Cancel button.
const ControleModele Controles530[] = {
    {IDC_LISTE_OBJETS, CTRL_LISTE, nullptr, LBS_SORT | LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL, DISP_LARGE, 40, 14},
    {IDC_EDITION_OBJET, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_LARGE, 40},
    {IDC_ZOOM_OBJET, CTRL_BOUTON, "Zoom", BS_ICON, DISP_BOUTONS},
    {IDOK, CTRL_BOUTON, "Exit", BS_DEFPUSHBUTTON | WS_GROUP},
};
// The key and value labels have their own ids, unlike the IDC_STATIC labels, so code can reach
// them as well as the boxes. The select-by-value dialog reuses this array.
const ControleModele Controles531[] = {
    {IDC_CLE_STATIQUE, CTRL_STATIQUE, "Key:"},
    {IDC_CLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 30},
    {IDC_VALEUR_STATIQUE, CTRL_STATIQUE, "Value : "},
    {IDC_VALEUR, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 16},
    OK_ANNULER,
};
// The digit count is a drop-down list, so only its listed values can be picked; the other five
// fields are edit boxes.
const ControleModele Controles533[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Prefix:"},
    {IDC_PREFIXE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 20},
    {IDC_STATIC, CTRL_STATIQUE, "Suffix :"},
    {IDC_SUFFIXE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 20},
    {IDC_STATIC, CTRL_STATIQUE, "Number of digits:"},
    {IDC_CHIFFRES, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | WS_VSCROLL, DISP_MEME_LIGNE, 6},
    {IDC_STATIC, CTRL_STATIQUE, "Initial value :"},
    {IDC_VALEUR_INITIALE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 10},
    {IDC_STATIC, CTRL_STATIQUE, "Increment:"},
    {IDC_INCREMENT, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 10},
    {IDC_STATIC, CTRL_STATIQUE, "Maximum number of characters :"},
    {IDC_TAILLE_CLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 10},
    OK_ANNULER,
};
// This object list has no LBS_NOTIFY, so selection changes are not reported to the dialog. The
// three radios form one group, closed by the WS_GROUP on the prefix label. The prefix, suffix,
// size and fill labels have their own ids so code can reach them.
const ControleModele Controles534[] = {
    {IDC_LISTE_OBJETS, CTRL_LISTE, nullptr, LBS_SORT | WS_VSCROLL, DISP_LARGE, 40, 10},
    {IDC_CHOIX_PREFIXE, CTRL_RADIO, "Ajouter un préfixe", WS_GROUP},
    {IDC_CHOIX_SUFFIXE, CTRL_RADIO, "Ajouter un suffixe"},
    {IDC_CHOIX_TAILLE, CTRL_RADIO, "Uniformiser la taille des clés (max. 40 caractères)"},
    {IDC_PREFIXE_STATIQUE, CTRL_STATIQUE, "Prefix to add:", WS_GROUP},
    {IDC_PREFIXE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 20},
    {IDC_SUFFIXE_STATIQUE, CTRL_STATIQUE, "Suffix to add :"},
    {IDC_SUFFIXE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 20},
    {IDC_TAILLE_STATIQUE, CTRL_STATIQUE, "Taille minimum pour une clé (1-40) :"},
    {IDC_TAILLE_CLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 6},
    {IDC_REMPLISSAGE_STATIQUE, CTRL_STATIQUE, "Caractère à ajouter en préfixe si nécessaire :"},
    {IDC_REMPLISSAGE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 6},
    OK_ANNULER,
};
// Like the objects list but with no edit box, and it allows one selection at a time.
const ControleModele Controles564[] = {
    {IDC_LISTE_OBJETS, CTRL_LISTE, nullptr, LBS_SORT | LBS_NOTIFY | WS_VSCROLL, DISP_LARGE, 30, 14},
    {IDC_ZOOM_OBJET, CTRL_BOUTON, "Zoom", BS_ICON, DISP_BOUTONS},
    {IDOK, CTRL_BOUTON, "Exit", BS_DEFPUSHBUTTON | WS_GROUP},
};
// The point count is read-only; the two adjacent zones and the visibility check can be edited.
const ControleModele Controles512[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Number of points:"},
    {IDC_NOMBRE_SOMMETS, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | ES_READONLY, DISP_MEME_LIGNE, 10},
    {IDC_STATIC, CTRL_STATIQUE, "Adjacent zone 1 :"},
    {IDC_ZONE_GAUCHE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 10},
    {IDC_STATIC, CTRL_STATIQUE, "Adjacent zone 2 :"},
    {IDC_ZONE_DROITE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 10},
    {IDC_ARC_VISIBLE, CTRL_CASE, "Visible arc"},
    OK_ANNULER,
};
// One surface box, shown with its square-metre unit on the same line.
const ControleModele Controles520[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Minimum surface between three points :"},
    {IDC_DISTANCE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "m ²", 0, DISP_MEME_LIGNE},
    OK_ANNULER,
};
// The Lang and Douglas-Peucker radios form one group, closed by the WS_GROUP on the height label.
// The point-count label has its own id so code can reach it.
const ControleModele Controles521[] = {
    {IDC_METHODE_LANG, CTRL_RADIO, "Lang", WS_GROUP},
    {IDC_METHODE_DOUGLAS, CTRL_RADIO, "Douglas-Peucker"},
    {IDC_STATIC, CTRL_STATIQUE, "Maximum height:", WS_GROUP},
    {IDC_DISTANCE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "metres", 0, DISP_MEME_LIGNE},
    {IDC_POINTS_STATIQUE, CTRL_STATIQUE, "Point number to check (4-20) :"},
    {IDC_POINTS, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 6},
    OK_ANNULER,
};
// Three radios in one group choose which arcs are deleted.
const ControleModele Controles563[] = {
    {IDC_TOUS_ARCS, CTRL_RADIO, "tous les arcs du document", WS_GROUP},
    {IDC_ARCS_SAUF_EXTERIEURS, CTRL_RADIO, "tous les arcs sauf les arcs extérieurs"},
    {IDC_ARCS_SAUF_SELECTIONNES, CTRL_RADIO, "tous les arcs sauf les arcs sélectionnés"},
    OK_ANNULER,
};
// The two edit boxes take the internal zone numbers described by the first label; the two check
// boxes set the merge conditions.
const ControleModele Controles565[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Numéros internes des zones (et non leurs clés)"},
    {IDC_STATIC, CTRL_STATIQUE, "Numéro de la zone à conserver :"},
    {IDC_ZONE_CONSERVEE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 10},
    {IDC_STATIC, CTRL_STATIQUE, "Numéro de la zone à supprimer :"},
    {IDC_ZONE_SUPPRIMEE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 10},
    {IDC_MEME_CLE_VALEUR, CTRL_CASE, "Réunion autorisée si et seulement si les clés ou valeurs sont identiques"},
    {IDC_ARC_COMMUN, CTRL_CASE, "Réunion autorisée si et seulement si les zones partagent au moins un arc"},
    OK_ANNULER,
};

// One edit box for each coordinate, beside its label.
const ControleModele Controles517[] = {
    {IDC_STATIC, CTRL_STATIQUE, "x ="},
    {IDC_COORDONNEE_X, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 20},
    {IDC_STATIC, CTRL_STATIQUE, "y ="},
    {IDC_COORDONNEE_Y, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 20},
    OK_ANNULER,
};
// Object type and attribute type are two radio groups: each opens with WS_GROUP on its first
// radio, and the key-size label's WS_GROUP closes the second.
const ControleModele Controles541[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Name of document to create:"},
    {IDC_NOM_DOCUMENT, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 30},
    {IDC_STATIC, CTRL_STATIQUE, "Operator name:"},
    {IDC_OPERATEUR, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 30},
    {IDC_STATIC, CTRL_STATIQUE, "Scale : 1/"},
    {IDC_ECHELLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_TYPE_ZONE, CTRL_RADIO, "Zone", WS_GROUP},
    {IDC_TYPE_LIGNE, CTRL_RADIO, "Line"},
    {IDC_TYPE_POINT, CTRL_RADIO, "Point"},
    {IDC_ATTRIBUT_CLE, CTRL_RADIO, "A nominal value (key)", WS_GROUP},
    {IDC_ATTRIBUT_VALEUR, CTRL_RADIO, "A numeric value"},
    {IDC_ATTRIBUT_CLE_VALEUR, CTRL_RADIO, "A nominal value and a numeric value"},
    {IDC_CLE_STATIQUE, CTRL_STATIQUE, "Number of characters for nominal value:", WS_GROUP},
    {IDC_TAILLE_CLE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 6},
    OK_ANNULER,
};

#undef OK_ANNULER

}  // namespace

// The objects-list dialog.
extern const ModeleDialogue Modele530 = {IDD_LISTE_CLES, " Objects list", Controles530, Nombre(Controles530)};
extern const ModeleDialogue Modele531 = {IDD_MODIFIER_VALEUR, " Edit object attribute", Controles531,
                                         Nombre(Controles531)};
extern const ModeleDialogue Modele533 = {IDD_PROPRIETES_CLES, " Keys properties", Controles533, Nombre(Controles533)};
extern const ModeleDialogue Modele534 = {IDD_MODIFIER_CLES, " Edit all document keys", Controles534,
                                         Nombre(Controles534)};
extern const ModeleDialogue Modele517 = {IDD_COORDONNEES_POINT, " Point coordinates", Controles517,
                                         Nombre(Controles517)};
extern const ModeleDialogue Modele541 = {IDD_NOUVEAU_DOCUMENT, " New document to digitize...", Controles541,
                                         Nombre(Controles541)};
// Shares Controles531 with the attribute editor, so both dialogs read IDC_CLE and IDC_VALEUR under
// different titles.
extern const ModeleDialogue Modele555 = {IDD_SELECTION_VALEUR, " Select objects by value", Controles531,
                                         Nombre(Controles531)};
// The list of the document's objects by number.
extern const ModeleDialogue Modele564 = {IDD_LISTE_NUMEROS, " Objets du document par numéro", Controles564,
                                         Nombre(Controles564)};

// The arc properties dialog.
extern const ModeleDialogue Modele512 = {IDD_ARC_PROPRIETES, " Arc properties", Controles512, Nombre(Controles512)};
extern const ModeleDialogue Modele520 = {IDD_FILTRER, " Arc smoothing", Controles520, Nombre(Controles520)};
extern const ModeleDialogue Modele521 = {IDD_GENERALISER, " Arc generalisation", Controles521, Nombre(Controles521)};
// Chooses which arcs to delete.
extern const ModeleDialogue Modele563 = {IDD_SUPPRIMER_ARCS, "Supprimer des arcs", Controles563, Nombre(Controles563)};
// Merges two zones given by their internal numbers.
extern const ModeleDialogue Modele565 = {IDD_REUNIR_DEUX_ZONES, "Réunir deux zones", Controles565,
                                         Nombre(Controles565)};

}  // namespace plateforme
