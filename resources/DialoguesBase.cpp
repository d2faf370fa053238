// Dialog templates of the Base menu: the database-open dialog, the folder
// chooser and the seven preference pages.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsBase.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Page is passed as the style of each preference page below, so those templates create child
// windows to be embedded in a parent, not top-level dialogs.
constexpr DWORD Page = WS_CHILD;
// Auto radio buttons uncheck the others of their group by themselves. A group runs from a control
// with WS_GROUP up to the next control with WS_GROUP, which is why each first radio and each
// control after the last radio carries that style.
constexpr DWORD Radio = BS_AUTORADIOBUTTON;
// Auto check boxes toggle their own checked state on a click.
constexpr DWORD Case = BS_AUTOCHECKBOX;
// A drop-down list combo box lets the user pick an item but not type free text; WS_VSCROLL scrolls
// a long list.
constexpr DWORD Liste15 = CBS_DROPDOWNLIST | WS_VSCROLL;

// The folder chooser's template holds a single label.
const ControleModele Controles223[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Directory name:"},
};

// The database list is sorted and, through LBS_NOTIFY, reports selection changes to the dialog.
// The user and external-view combos are CBS_DROPDOWN, so a name not in the list can still be
// typed. IDC_BASE_DISTANTE has its own id, unlike the IDC_STATIC labels, so code can reach it.
// This dialog lists its own OK and Cancel buttons; BS_DEFPUSHBUTTON makes OK answer the Enter key.
const ControleModele Controles500[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Database name:"},
    {IDC_BASES, CTRL_LISTE, nullptr, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 0, 28, 6},
    {IDC_STATIC, CTRL_STATIQUE, "User :"},
    {IDC_UTILISATEURS, CTRL_COMBO, nullptr, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 0, 28},
    {IDC_STATIC, CTRL_STATIQUE, "External view :"},
    {IDC_VUES_EXTERNES, CTRL_COMBO, nullptr, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 0, 28},
    {IDC_BASE_DISTANTE, CTRL_STATIQUE, "This database is on remote access (Internet)", 0, DISP_LARGE},
    {IDOK, CTRL_BOUTON, "&OK", BS_DEFPUSHBUTTON},
    {IDCANCEL, CTRL_BOUTON, "&Cancel"},
};

// The WS_GROUP on IDC_ZOOM_PLUS closes the two orientation radios' group; without it the radio
// group would reach into the following controls. The colour buttons carry DISP_ECHANTILLON and
// form two rows: Background opens a row of four, and Marqué, which lacks DISP_MEME_LIGNE, opens a
// row of three. IDC_COULEUR_SELECTION and IDC_COULEUR_MULTISELECTION reappear on the image page,
// and IDC_CASE_1041 reappears on the zones page under another label.
const ControleModele Controles544[] = {
    {IDC_STATIC, CTRL_GROUPE, " Map orientation"},
    {IDC_CHOIX1, CTRL_RADIO, "to the north", WS_GROUP | Radio},
    {IDC_CHOIX2, CTRL_RADIO, "to the south", Radio, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_STATIC, CTRL_STATIQUE, "Zoom In factor:"},
    {IDC_ZOOM_PLUS, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 8},
    {IDC_STATIC, CTRL_STATIQUE, "Zoom Out factor:"},
    {IDC_ZOOM_MOINS, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 8},
    {IDC_AUTO_PAN, CTRL_CASE, "Automatic scrolling at edges", Case},
    {IDC_CASE_1041, CTRL_CASE, "Display a relation with its own cartographic default parameters", Case},
    {IDC_STATIC, CTRL_GROUPE, " Colours", WS_GROUP},
    {IDC_COULEUR_FOND, CTRL_BOUTON, "Background", 0, DISP_ECHANTILLON},
    {IDC_COULEUR_NORMAL, CTRL_BOUTON, "Objects", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_COULEUR_SELECTION, CTRL_BOUTON, "Selection", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_COULEUR_ARC_LIBRE, CTRL_BOUTON, "Isolated arcs", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_COULEUR_MARQUE, CTRL_BOUTON, "Marqué", 0, DISP_ECHANTILLON},
    {IDC_COULEUR_SAISIE, CTRL_BOUTON, "Digitisation", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_COULEUR_MULTISELECTION, CTRL_BOUTON, "Multiple selection", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_COULEUR_POINT_ARC, CTRL_BOUTON, "Point d'un arc", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_STATIC, CTRL_STATIQUE, "Cross size :"},
    {IDC_TAILLE_CROIX, CTRL_EDITION, "", ES_NUMBER | WS_GROUP, 0, 6},
    {IDC_STATIC, CTRL_STATIQUE, "Cross thickness:"},
    {IDC_EPAISSEUR_CROIX, CTRL_COMBO, nullptr, Liste15, 0, 6},
    {IDC_STATIC, CTRL_GROUPE, " Arc thickness", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Current:"},
    {IDC_TAILLE_SAISIE, CTRL_COMBO, nullptr, Liste15, 0, 6},
    {IDC_STATIC, CTRL_STATIQUE, "Validated arcs:"},
    {IDC_TAILLE_ARCS, CTRL_COMBO, nullptr, Liste15, 0, 6},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_CASE_1040, CTRL_CASE, "Always display arcs nodes", Case | WS_GROUP},
};

// ES_NUMBER lets the tolerance box take digits only, so a decimal point or a minus sign cannot be
// typed. The three centreline radios form one group, started by IDC_CHOIX1 and closed by the
// WS_GROUP on the next group box.
const ControleModele Controles545[] = {
    {IDC_DEPLACEMENT_LIMITE, CTRL_CASE, "Set maximum displacement", Case | WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Snapping tolerance:"},
    {IDC_TOLERANCE, CTRL_EDITION, "", ES_NUMBER, 0, 8},
    {IDC_STATIC, CTRL_STATIQUE, "metres", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_GROUPE, " Centreline", WS_GROUP},
    {IDC_CHOIX1, CTRL_RADIO, "Generated from an increment of distance", WS_GROUP | Radio},
    {IDC_CHOIX2, CTRL_RADIO, "Generated from the nearest neighbour", Radio},
    {IDC_CHOIX3, CTRL_RADIO, "Generated from a skeletonisation process", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_STATIC, CTRL_GROUPE, " Colours of the checks", WS_GROUP},
    {IDC_COULEUR_SIMPLICITE, CTRL_BOUTON, "Arcs with loops", 0, DISP_ECHANTILLON},
    {IDC_COULEUR_EXTRA_SIMPLICITE, CTRL_BOUTON, "Extra simplicity", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_STATIC, CTRL_FIN_GROUPE},
};

// The image page holds only the two selection colour buttons.
const ControleModele Controles546[] = {
    {IDC_STATIC, CTRL_GROUPE, " Colours of the selection"},
    {IDC_COULEUR_SELECTION, CTRL_BOUTON, "Selection", 0, DISP_ECHANTILLON},
    {IDC_COULEUR_MULTISELECTION, CTRL_BOUTON, "Selection bis", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_STATIC, CTRL_FIN_GROUPE},
};

// The four mode radios and the minimum edit boxes share one group box, yet the WS_GROUP on
// IDC_DISTANCE_MINIMUM ends the radio group, so the group box and the radio group are separate.
// Distance, angle, area and gap boxes use ES_NUMBER, so they accept whole numbers only. The cursor
// and coordinate radios each start a group of their own, and their ids continue the IDC_CHOIX
// numbering of this page.
const ControleModele Controles547[] = {
    {IDC_STATIC, CTRL_GROUPE, " Digitising mode"},
    {IDC_CHOIX1, CTRL_RADIO, "Simple (one click = one point)", WS_GROUP | Radio},
    {IDC_CHOIX2, CTRL_RADIO, "Continous on distance", Radio},
    {IDC_CHOIX3, CTRL_RADIO, "Continous on angle", Radio},
    {IDC_CHOIX4, CTRL_RADIO, "Continous on surface", Radio},
    {IDC_STATIC, CTRL_STATIQUE, "Minimum distance:"},
    {IDC_DISTANCE_MINIMUM, CTRL_EDITION, "", ES_NUMBER | WS_GROUP, 0, 6},
    {IDC_STATIC, CTRL_STATIQUE, "pixels", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, " Minimum angle :"},
    {IDC_ANGLE_MINIMUM, CTRL_EDITION, "", ES_NUMBER, 0, 6},
    {IDC_STATIC, CTRL_STATIQUE, "degrees", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "Minimum area :"},
    {IDC_SURFACE_MINIMUM, CTRL_EDITION, "", ES_NUMBER, 0, 6},
    {IDC_STATIC, CTRL_STATIQUE, "square pixels", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_SAISIE_CONTINUE, CTRL_CASE, "Stream mode digitising (holding down left button of the mouse)", Case | WS_GROUP},
    {IDC_JONCTION_AUTO, CTRL_CASE, "Automatic join", Case},
    {IDC_STATIC, CTRL_STATIQUE, "Gap :"},
    {IDC_ECART, CTRL_EDITION, "", ES_NUMBER, 0, 6},
    {IDC_STATIC, CTRL_STATIQUE, "pixels", 0, DISP_MEME_LIGNE},
    {IDC_LOCKED, CTRL_CASE, "Keep shared nodes attached when moving arcs", Case},
    {IDC_AUTO_INTERSECTION, CTRL_CASE,
     "Divide automatically new arcs at the intersections with other arcs (zone editing mode only)", Case},
    {IDC_STATIC, CTRL_GROUPE, " Cursor", WS_GROUP},
    {IDC_CHOIX5, CTRL_RADIO, "Black", WS_GROUP | Radio},
    {IDC_CHOIX6, CTRL_RADIO, "White", Radio, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_STATIC, CTRL_GROUPE, " Coordinates", WS_GROUP},
    {IDC_CHOIX7, CTRL_RADIO, "degrés, minutes, secondes", WS_GROUP | Radio},
    {IDC_CHOIX8, CTRL_RADIO, "Decimal degrees", Radio, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
};

// The five fill radios form one group, which the WS_GROUP on IDC_COULEUR closes. IDC_REMPLIR_ZONES
// sits before the group box and is not part of it.
const ControleModele Controles548[] = {
    {IDC_REMPLIR_ZONES, CTRL_CASE, "Fill validated and closed zones", Case | WS_GROUP},
    {IDC_STATIC, CTRL_GROUPE, " Fill", WS_GROUP},
    {IDC_CHOIX1, CTRL_RADIO, "With the same colour for all the zones", WS_GROUP | Radio},
    {IDC_CHOIX2, CTRL_RADIO, "With a different colour for each key or value", Radio},
    {IDC_CHOIX3, CTRL_RADIO, "With one colour per muliple key", Radio},
    {IDC_CHOIX4, CTRL_RADIO, "With a different colour for each zone", Radio},
    {IDC_CHOIX5, CTRL_RADIO, "Fill only selected zone", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_COULEUR, CTRL_BOUTON, "Colour", WS_GROUP, DISP_ECHANTILLON},
    {IDC_CASE_1041, CTRL_CASE, "Try to close zones automatically during the validation", Case | WS_GROUP},
    {IDC_TRANSPARENTES, CTRL_CASE, "Transparent colours", Case},
};

// Width and height take whole numbers only through ES_NUMBER. The two radios reuse IDC_CHOIX1 and
// IDC_CHOIX2, so the page's code reads the same ids as the other pages.
const ControleModele Controles560[] = {
    {IDC_CASE_1040, CTRL_CASE, "Rafraîchir automatiquement lors d'un changement de fenêtre", Case | WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Width:"},
    {IDC_NOMBRE_1070, CTRL_EDITION, "", ES_NUMBER | WS_GROUP, 0, 6},
    {IDC_STATIC, CTRL_STATIQUE, "pixels", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "Height:"},
    {IDC_NOMBRE_1071, CTRL_EDITION, "", ES_NUMBER, 0, 6},
    {IDC_STATIC, CTRL_STATIQUE, "pixels", 0, DISP_MEME_LIGNE},
    {IDC_CHOIX1, CTRL_RADIO, "Image satellite", WS_GROUP | Radio},
    {IDC_CHOIX2, CTRL_RADIO, "Carte", Radio, DISP_MEME_LIGNE},
};

// The minimum, maximum and colour-count boxes use ES_NUMBER, so only non-negative whole numbers
// can be typed. Each colour button sits beside its value box.
const ControleModele Controles562[] = {
    {IDC_CHOIX1, CTRL_RADIO, "Utiliser les couleurs par défaut", WS_GROUP | Radio},
    {IDC_CHOIX2, CTRL_RADIO, "Couleurs dégradées en fonction de la valeur de la ligne", Radio},
    {IDC_STATIC, CTRL_STATIQUE, "Valeur minimum :"},
    {IDC_VALEUR_MINIMUM, CTRL_EDITION, "", ES_NUMBER | WS_GROUP, 0, 10},
    {IDC_COULEUR_MINIMUM, CTRL_BOUTON, "Minimum", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_STATIC, CTRL_STATIQUE, "Valeur maximum :"},
    {IDC_VALEUR_MAXIMUM, CTRL_EDITION, "", ES_NUMBER, 0, 10},
    {IDC_COULEUR_MAXIMUM, CTRL_BOUTON, "Maximum", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_STATIC, CTRL_STATIQUE, "Nombre de couleurs du dégradé :"},
    {IDC_NOMBRE_1070, CTRL_EDITION, "", ES_NUMBER, 0, 6},
    {IDC_STATIC, CTRL_GROUPE, " Dessin des valeurs sur les courbes ", WS_GROUP, DISP_LARGE, 0, 2},
    {IDC_STATIC, CTRL_FIN_GROUPE},
};

}  // namespace

// Each template pairs a dialog id and a title with its control array and the count that Nombre
// takes from it.
extern const ModeleDialogue Modele223 = {IDD_REPERTOIRE, " Select a directory", Controles223, Nombre(Controles223)};
extern const ModeleDialogue Modele500 = {IDD_BASE_OUVRIR, " Open a Orbeth database", Controles500,
                                         Nombre(Controles500)};
// The preference pages differ from the two dialogs above by passing Page as their style.
extern const ModeleDialogue Modele544 = {IDD_PREFERENCE_DESSIN, "Dessin  ", Controles544, Nombre(Controles544), Page};
extern const ModeleDialogue Modele545 = {IDD_PREFERENCE_ARC, "Arcs  ", Controles545, Nombre(Controles545), Page};
extern const ModeleDialogue Modele546 = {IDD_PREFERENCE_IMAGE, "Image  ", Controles546, Nombre(Controles546), Page};
extern const ModeleDialogue Modele547 = {IDD_PREFERENCE_SAISIE, "Saisie  ", Controles547, Nombre(Controles547), Page};
extern const ModeleDialogue Modele548 = {IDD_PREFERENCE_ZONES, "Zones  ", Controles548, Nombre(Controles548), Page};
extern const ModeleDialogue Modele560 = {IDD_PREFERENCE_GOOGLEMAPS, "Fenêtre Google Maps  ", Controles560,
                                         Nombre(Controles560), Page};
extern const ModeleDialogue Modele562 = {IDD_PREFERENCE_COURBES, "Courbes  ", Controles562, Nombre(Controles562),
                                         Page};

}  // namespace plateforme
