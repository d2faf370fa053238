// Dialog templates of the cartographic property pages (zones, outlines,
// lines, symbols, values, diagrams) and of the small dialogs they open.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsPages.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Style of the property pages: a child window without a caption, hosted inside another window.
constexpr DWORD Page = WS_CHILD;
// Style of the small dialogs that the pages open: a popup with a title bar and a system menu.
constexpr DWORD Modal = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// An automatic radio is checked on click and clears the other radios of its WS_GROUP group without
// any handler code.
constexpr DWORD Radio = BS_AUTORADIOBUTTON;
// An automatic check box toggles its own state on each click.
constexpr DWORD Case = BS_AUTOCHECKBOX;
// Style of every attribute tree: expand buttons, connecting lines including those at the root, a
// selection still shown when the tree loses focus, a border and a Tab stop.
constexpr DWORD Arbre = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// Zones page. The three fill radios form one group, with a ">>" button beside "Fill every zone".
// The three drawing-mode radios form a second group, each with its own ">>" button on its line.
// IDC_PAGE_TITRE_1050, IDC_PAGE_NOM_1051 (which starts as "none") and IDC_PAGE_ARBRE recur on
// other pages, so handling keyed on these ids serves each page that holds them. The hill-shading
// box opens a further group, with Mosaic beside it.
const ControleModele Controles312[] = {
    {IDC_STATIC, CTRL_GROUPE, " Fill", WS_GROUP},
    {IDC_ZONE_SANS, CTRL_RADIO, "No fill", WS_GROUP | Radio},
    {IDC_ZONE_ATTRIBUT, CTRL_RADIO, "Fill zones according to one attribute", Radio},
    {IDC_ZONE_TOUTES, CTRL_RADIO, "Fill every zone", Radio},
    {IDC_ZONE_UNIFORME, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_PAGE_TITRE_1050, CTRL_STATIQUE, "Selected attribute:"},
    {IDC_PAGE_NOM_1051, CTRL_STATIQUE, "none", 0, 0, 30},
    {IDC_PAGE_ARBRE, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 8},
    {IDC_STATIC, CTRL_GROUPE, " Drawing mode", WS_GROUP},
    {IDC_ZONE_COULEURS_TRAMES, CTRL_RADIO, "Colors and patterns", WS_GROUP | Radio},
    {IDC_PAGE_LEGENDE, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_ZONE_DEGRADE, CTRL_RADIO, "Color gradation", Radio},
    {IDC_PAGE_DEGRADE, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_ZONE_DENSITE, CTRL_RADIO, "Dot density", Radio},
    {IDC_PAGE_DENSITE, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_ZONE_OMBRAGE, CTRL_CASE, "Hill-shading", WS_GROUP | Case},
    {IDC_ZONE_MOSAIQUE, CTRL_BOUTON, "Mosaic...", 0, DISP_MEME_LIGNE},
};

// Outlines page. There are three display radios, and "Display all arcs" has a ">>" button with the
// same id as the one on the lines page. Each of the three arc check boxes starts its own group and
// has its own ">>" button, so the three boxes toggle independently. The closing static holds two
// sentences separated by a newline.
const ControleModele Controles313[] = {
    {IDC_STATIC, CTRL_GROUPE, " Outlines", WS_GROUP},
    {IDC_CONTOUR_AUCUN, CTRL_RADIO, "Don't display", WS_GROUP | Radio},
    {IDC_CONTOUR_TOUS, CTRL_RADIO, "Display all arcs", Radio},
    {IDC_PAGE_TRAIT_TOUS, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_CONTOUR_ATTRIBUT, CTRL_RADIO, "Display arcs according to one attribute", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_PAGE_TITRE_1050, CTRL_STATIQUE, "Selected attribute:"},
    {IDC_PAGE_NOM_1051, CTRL_STATIQUE, "none", 0, 0, 30},
    {IDC_PAGE_ARBRE, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 7},
    {IDC_CONTOUR_DIFFERENTES, CTRL_CASE, "Arcs between different values", WS_GROUP | Case},
    {IDC_CONTOUR_TRAIT_DIFFERENTES, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_CONTOUR_MEMES, CTRL_CASE, "Arcs between same value", WS_GROUP | Case},
    {IDC_CONTOUR_TRAIT_MEMES, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_CONTOUR_EXTERIEURS, CTRL_CASE, "Arcs adjacent to the outside", WS_GROUP | Case},
    {IDC_CONTOUR_TRAIT_EXTERIEURS, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_PAGE_TITRE_1052, CTRL_STATIQUE,
     "The outer arcs must be drawn independently of the others.\nIf you want to draw only the outer arcs, choose any "
     "attribute.",
     0, DISP_LARGE, 44, 2},
};

// Lines page. Four display radios sit above two attribute blocks. The numerical block holds a
// label, a name, a settings ">>" button and a tree; the nominal block holds a label, a name, a
// legend ">>" button and a tree. The two trees have distinct ids, so one attribute of each kind
// can be chosen at once, which matches the "one or two attributes" radio.
const ControleModele Controles314[] = {
    {IDC_STATIC, CTRL_GROUPE, " Lines", WS_GROUP},
    {IDC_LIGNE_AUCUNE, CTRL_RADIO, "Don't display", WS_GROUP | Radio},
    {IDC_LIGNE_TOUTES, CTRL_RADIO, "Display all arcs", Radio},
    {IDC_PAGE_TRAIT_TOUS, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_LIGNE_COURBES, CTRL_RADIO, "Display as contour lines", Radio},
    {IDC_LIGNE_ATTRIBUTS, CTRL_RADIO, "Display arcs according to one or two attributes (weight, colour, style)", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_PAGE_TITRE_1050, CTRL_STATIQUE, "Numerical attribute:"},
    {IDC_PAGE_NOM_1051, CTRL_STATIQUE, "none", 0, 0, 24},
    {IDC_PAGE_REGLAGES, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_PAGE_ARBRE_NUMERIQUE, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 5},
    {IDC_PAGE_TITRE_1052, CTRL_STATIQUE, "Nominal attribute:"},
    {IDC_PAGE_NOM_1053, CTRL_STATIQUE, "none", 0, 0, 24},
    {IDC_PAGE_LEGENDE, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_PAGE_ARBRE_NOMINAL, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 5},
};

// Symbols page. It uses the same two-tree layout and ids as the lines page: the numeric tree gives
// height or direction and the nominal tree gives shape and color. The symbol button starts a
// group, and Halo opens another group on the same line, followed by "Small symbols frontward".
// Only the label texts differ from the lines page, so shared handling keyed on these ids reaches
// both pages.
const ControleModele Controles315[] = {
    {IDC_STATIC, CTRL_GROUPE, " Symbols", WS_GROUP},
    {IDC_SYMBOLES_AUCUN, CTRL_RADIO, "Don't display", WS_GROUP | Radio},
    {IDC_SYMBOLES_UNIQUE, CTRL_RADIO, "Unique symbol for all", Radio},
    {IDC_SYMBOLES_ATTRIBUTS, CTRL_RADIO, "Display symbols using one or two attributes", Radio},
    {IDC_SYMBOLES_ORIENTES, CTRL_RADIO, "Oriented symbol according to one attribute", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_SYMBOLES_SYMBOLE, CTRL_BOUTON, ">>", WS_GROUP},
    {IDC_SYMBOLES_HALO, CTRL_CASE, "Halo", WS_GROUP | Case, DISP_MEME_LIGNE},
    {IDC_SYMBOLES_DEVANT, CTRL_CASE, "Small symbols frontward", Case, DISP_MEME_LIGNE},
    // Room for the sample symbol drawn under the symbol button.
    {IDC_STATIC, CTRL_ZONE, nullptr, 0, DISP_LARGE | DISP_CACHE, 44, 2},
    {IDC_PAGE_TITRE_1050, CTRL_STATIQUE, "Height or direction:"},
    {IDC_PAGE_NOM_1051, CTRL_STATIQUE, "none", 0, 0, 24},
    {IDC_PAGE_REGLAGES, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_PAGE_ARBRE_NUMERIQUE, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 5},
    {IDC_PAGE_TITRE_1052, CTRL_STATIQUE, "Shape and color:"},
    {IDC_PAGE_NOM_1053, CTRL_STATIQUE, "none", 0, 0, 24},
    {IDC_PAGE_LEGENDE, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_PAGE_ARBRE_NOMINAL, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 5},
};

// Values page. Two radios decide whether values are drawn. The offset from the centroid is entered
// in millimetres along X and Y. The character count edit opens a group that also holds the first
// character and decimals edits. The Paste button starts disabled, and nothing in this table
// enables it. Every edit here starts with an empty string as its text.
const ControleModele Controles316[] = {
    {IDC_VALEURS_SANS, CTRL_RADIO, "Don't display attribute values", WS_GROUP | Radio},
    {IDC_VALEURS_AVEC, CTRL_RADIO, "Display attribute values", Radio},
    {IDC_VALEURS_TITRE, CTRL_STATIQUE, "Selected attribute:", WS_GROUP},
    {IDC_VALEURS_NOM, CTRL_STATIQUE, "none", 0, 0, 30},
    {IDC_PAGE_ARBRE, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 6},
    {IDC_VALEURS_GROUPE_DECALAGE, CTRL_GROUPE, " Offset from the centroid", WS_GROUP},
    {IDC_VALEURS_TITRE_X, CTRL_STATIQUE, "X-axis (mm):"},
    {IDC_VALEURS_DECALAGE_X, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 8},
    {IDC_VALEURS_TITRE_Y, CTRL_STATIQUE, "Y-axis (mm):"},
    {IDC_VALEURS_DECALAGE_Y, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 8},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_VALEURS_POLICE, CTRL_BOUTON, "Font", WS_GROUP},
    {IDC_VALEURS_COULEUR, CTRL_BOUTON, "Color", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_VALEURS_TITRE_CARACTERES, CTRL_STATIQUE, "Number of characters to display:"},
    {IDC_VALEURS_CARACTERES, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 5},
    {IDC_VALEURS_TITRE_PREMIER, CTRL_STATIQUE, "First character in the string:"},
    {IDC_VALEURS_PREMIER, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 5},
    {IDC_VALEURS_TITRE_DECIMALES, CTRL_STATIQUE, "Number of decimals to display:"},
    {IDC_VALEURS_DECIMALES, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 5},
    {IDC_VALEURS_CONDITION_ACTIVE, CTRL_CASE, "Condition :", WS_GROUP | Case},
    {IDC_VALEURS_COLLER, CTRL_BOUTON, "Paste", WS_DISABLED, DISP_MEME_LIGNE},
    {IDC_VALEURS_CONDITION, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, DISP_LARGE, 44},
};

// Diagrams page. The five diagram kinds are one radio group, with ellipses on the line of stars.
// Attributes are picked from the tree by double click, as its title says, and gathered in the list
// box below. LBS_NOTIFY makes that list box send selection and double-click notifications to the
// page. The three transformation radios form a group of their own, and Sizes and the outline
// colour button end the page.
const ControleModele Controles317[] = {
    {IDC_DIAGRAMMES_AUCUN, CTRL_RADIO, "Don't display", WS_GROUP | Radio},
    {IDC_DIAGRAMMES_CAMEMBERTS, CTRL_RADIO, "Plot pie charts", Radio},
    {IDC_DIAGRAMMES_HISTOGRAMMES, CTRL_RADIO, "Plot histograms", Radio},
    {IDC_DIAGRAMMES_ETOILES, CTRL_RADIO, "Plot stars", Radio},
    {IDC_DIAGRAMMES_ELLIPSES, CTRL_RADIO, "Plot ellipses", Radio, DISP_MEME_LIGNE},
    {IDC_DIAGRAMMES_TITRE, CTRL_STATIQUE, "Attributes (double click):", WS_GROUP, DISP_LARGE},
    {IDC_PAGE_ARBRE, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 6},
    {IDC_DIAGRAMMES_TITRE_LISTE, CTRL_STATIQUE, "Selected attributes:", 0, DISP_LARGE},
    {IDC_DIAGRAMMES_LISTE, CTRL_LISTE, nullptr, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, DISP_LARGE, 44, 5},
    {IDC_DIAGRAMMES_GROUPE_TRANSFORMATION, CTRL_GROUPE, " Transformation", WS_GROUP},
    {IDC_DIAGRAMMES_SANS_TRANSFORMATION, CTRL_RADIO, "None", WS_GROUP | Radio},
    {IDC_DIAGRAMMES_LOGARITHME, CTRL_RADIO, "Logarithm", Radio},
    {IDC_DIAGRAMMES_RACINE, CTRL_RADIO, "Square root", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_DIAGRAMMES_TAILLES, CTRL_BOUTON, "Sizes", WS_GROUP},
    {IDC_DIAGRAMMES_CONTOUR, CTRL_BOUTON, "Outline colour", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
};

// Zone painting dialog. Two radios choose between one color, set by the button beside the first
// radio, and the palette colors. OK_ANNULER closes the dialog.
const ControleModele Controles319[] = {
    {IDC_PEINTURE_UNIE, CTRL_RADIO, "With the sama color", WS_GROUP | Radio},
    {IDC_PEINTURE_COULEUR, CTRL_BOUTON, "Color", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_PEINTURE_PALETTE, CTRL_RADIO, "With the palette colors ", Radio},
    OK_ANNULER,
};

// Line width dialog. It holds the value range with an Auto button, the width range in millimetres,
// three stretch radios, the IDC_PALNUM_APERCU area flagged DISP_CACHE, and Apply flagged
// DISP_BOUTONS ahead of OK and Cancel.
const ControleModele Controles325[] = {
    {IDC_STATIC, CTRL_GROUPE, " Value :", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Minimum"},
    {IDC_PALNUM_MINIMUM, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 12},
    {IDC_STATIC, CTRL_STATIQUE, "Maximum"},
    {IDC_PALNUM_MAXIMUM, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 12},
    {IDC_PALNUM_AUTO, CTRL_BOUTON, "Auto", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_STATIC, CTRL_GROUPE, " Line width (mm) :", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Minimum"},
    {IDC_PALNUM_EPAISSEUR_MINIMUM, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 8},
    {IDC_STATIC, CTRL_STATIQUE, "Maximum"},
    {IDC_PALNUM_EPAISSEUR_MAXIMUM, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 8},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_PALNUM_GROUPE_ETIREMENT, CTRL_GROUPE, " Stretch", WS_GROUP},
    {IDC_PALNUM_LINEAIRE, CTRL_RADIO, "Linear", WS_GROUP | Radio},
    {IDC_PALNUM_LOGARITHME, CTRL_RADIO, "Logarithmic", Radio},
    {IDC_PALNUM_RACINE, CTRL_RADIO, "Square root", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_PALNUM_APERCU, CTRL_ZONE, nullptr, 0, DISP_LARGE | DISP_CACHE, 50, 9},
    {IDC_PALNUM_APPLIQUER, CTRL_BOUTON, "Apply", WS_GROUP, DISP_BOUTONS},
    OK_ANNULER,
};

// Contour lines dialog. It has two mirrored frames, main and secondary. Each frame holds a display
// box with a color button, a line width in millimetres, an interval, and a values box with its own
// color and font buttons. Every check box opens its own group, so the four boxes toggle
// independently.
const ControleModele Controles327[] = {
    {IDC_STATIC, CTRL_GROUPE, " Main contour lines", WS_GROUP},
    {IDC_COURBE_MAITRESSES, CTRL_CASE, "Display main contour lines", WS_GROUP | Case},
    {IDC_COURBE_COULEUR_MAITRESSE, CTRL_BOUTON, "Color", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_STATIC, CTRL_STATIQUE, "Line width (mm):"},
    {IDC_COURBE_EPAISSEUR_MAITRESSE, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 8},
    {IDC_STATIC, CTRL_STATIQUE, "Isolines interval:"},
    {IDC_COURBE_EQUIDISTANCE_MAITRESSE, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 8},
    {IDC_COURBE_VALEURS_MAITRESSES, CTRL_CASE, "Display contour lines values", WS_GROUP | Case},
    {IDC_COURBE_COULEUR_VALEURS_MAITRESSES, CTRL_BOUTON, "Color", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_COURBE_POLICE_MAITRESSE, CTRL_BOUTON, "Font", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_STATIC, CTRL_GROUPE, " Secondary contour lines", WS_GROUP},
    {IDC_COURBE_SECONDAIRES, CTRL_CASE, "Display secondary contour lines", WS_GROUP | Case},
    {IDC_COURBE_COULEUR_SECONDAIRE, CTRL_BOUTON, "Color", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_STATIC, CTRL_STATIQUE, "Line width (mm):"},
    {IDC_COURBE_EPAISSEUR_SECONDAIRE, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 8},
    {IDC_STATIC, CTRL_STATIQUE, "Isolines interval:"},
    {IDC_COURBE_EQUIDISTANCE_SECONDAIRE, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 8},
    {IDC_COURBE_VALEURS_SECONDAIRES, CTRL_CASE, "Display contour lines values", WS_GROUP | Case},
    {IDC_COURBE_COULEUR_VALEURS_SECONDAIRES, CTRL_BOUTON, "Color", 0, DISP_MEME_LIGNE | DISP_ECHANTILLON},
    {IDC_COURBE_POLICE_SECONDAIRE, CTRL_BOUTON, "Font", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    OK_ANNULER,
};

// Symbol dialog. It reuses the IDC_PALNUM ids of the line width dialog, but here
// IDC_PALNUM_EPAISSEUR_MAXIMUM and _MINIMUM hold symbol sizes in millimetres, with the maximum
// listed first. Code reading these ids therefore gets widths in one dialog and sizes in the other.
// The two frames share the title " Symbols size" but have separate ids,
// IDC_PALNUM_GROUPE_REFERENCE and IDC_PALNUM_GROUPE_BORNES, so each frame can be reached on its
// own. The preview area here is given 22 rather than the 9 of the line width dialog.
const ControleModele Controles329[] = {
    {IDC_STATIC, CTRL_GROUPE, " Values", WS_GROUP},
    {IDC_STATIC, CTRL_STATIQUE, "Minimum :"},
    {IDC_PALNUM_MINIMUM, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 12},
    {IDC_STATIC, CTRL_STATIQUE, "Maximum :"},
    {IDC_PALNUM_MAXIMUM, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 12},
    {IDC_PALNUM_AUTO, CTRL_BOUTON, "Auto", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_PALNUM_SURFACE, CTRL_RADIO, "Proportionality between value and surface", WS_GROUP | Radio},
    {IDC_PALNUM_TAILLE, CTRL_RADIO, "Proportionality between value and size", Radio},
    {IDC_PALNUM_LARGEUR, CTRL_RADIO, "Symbol width = value (only by scaling)", Radio},
    {IDC_PALNUM_GROUPE_REFERENCE, CTRL_GROUPE, " Symbols size", WS_GROUP},
    {IDC_PALNUM_TITRE_REFERENCE, CTRL_STATIQUE, "Value :"},
    {IDC_PALNUM_REFERENCE, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 12},
    {IDC_PALNUM_TITRE_TAILLE_REFERENCE, CTRL_STATIQUE, "Size (mm) :"},
    {IDC_PALNUM_TAILLE_REFERENCE, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 8},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_PALNUM_GROUPE_BORNES, CTRL_GROUPE, " Symbols size", WS_GROUP},
    {IDC_PALNUM_TITRE_TAILLE_MAXIMUM, CTRL_STATIQUE, "For the maximum value (mm) :"},
    {IDC_PALNUM_EPAISSEUR_MAXIMUM, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 8},
    {IDC_PALNUM_TITRE_TAILLE_MINIMUM, CTRL_STATIQUE, "For the minimum value (mm) :"},
    {IDC_PALNUM_EPAISSEUR_MINIMUM, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 8},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_PALNUM_APERCU, CTRL_ZONE, nullptr, 0, DISP_LARGE | DISP_CACHE, 50, 22},
    {IDC_PALNUM_APPLIQUER, CTRL_BOUTON, "Apply", WS_GROUP, DISP_BOUTONS},
    OK_ANNULER,
};

// Pie chart size dialog. Three radios choose a unique size, a size from the sum of the attributes,
// or a size from another attribute. A separate edit holds the unique size. The Proportionality
// frame holds a value, its size and three stretch radios. The size attribute is chosen in a tree
// using the shared IDC_PAGE_ARBRE id, with its name shown above it.
const ControleModele Controles332[] = {
    {IDC_DIAGTAILLE_UNIQUE, CTRL_RADIO, "Unique size", WS_GROUP | Radio},
    {IDC_DIAGTAILLE_SOMME, CTRL_RADIO, "Variable size (sum of attributes)", Radio},
    {IDC_DIAGTAILLE_ATTRIBUT, CTRL_RADIO, "Variable size (other attribute)", Radio},
    {IDC_DIAGTAILLE_TITRE_UNIQUE, CTRL_STATIQUE, "Size (mm)", WS_GROUP},
    {IDC_DIAGTAILLE_TAILLE_UNIQUE, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 8},
    {IDC_DIAGTAILLE_GROUPE, CTRL_GROUPE, " Proportionality", WS_GROUP},
    {IDC_DIAGTAILLE_TITRE_VALEUR, CTRL_STATIQUE, "Value :"},
    {IDC_DIAGTAILLE_VALEUR, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 10},
    {IDC_STATIC, CTRL_STATIQUE, "Size (mm) :"},
    {IDC_DIAGTAILLE_TAILLE_VARIABLE, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 8},
    {IDC_DIAGTAILLE_TITRE_ETIREMENT, CTRL_STATIQUE, "Values stretch:"},
    {IDC_DIAGTAILLE_LINEAIRE, CTRL_RADIO, "Linear", WS_GROUP | Radio},
    {IDC_DIAGTAILLE_LOGARITHME, CTRL_RADIO, "Logarithmic", Radio},
    {IDC_DIAGTAILLE_RACINE, CTRL_RADIO, "Square root", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_DIAGTAILLE_TITRE, CTRL_STATIQUE, "Size attribute:", WS_GROUP},
    {IDC_DIAGTAILLE_NOM, CTRL_STATIQUE, "none", 0, 0, 24},
    {IDC_PAGE_ARBRE, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 40, 6},
    OK_ANNULER,
};

// Holds one size edit in millimetres and one value edit, followed by OK and Cancel.
const ControleModele ControlesLongueur[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Size (mm) :"},
    {IDC_LONGUEUR_DIAGRAMME, CTRL_EDITION, "", ES_AUTOHSCROLL | WS_GROUP, 0, 10},
    {IDC_STATIC, CTRL_STATIQUE, "Value :"},
    {IDC_VALEUR_DIAGRAMME, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 10},
    OK_ANNULER,
};

}  // namespace

// Pages take the Page style, so each one opens as a caption-less child; the popup dialogs further
// down take Modal.
extern const ModeleDialogue Modele312 = {IDD_PAGE_CART_ZONE, " Zones", Controles312, Nombre(Controles312), Page};
extern const ModeleDialogue Modele313 = {IDD_PAGE_CART_CONTOUR, " Outlines", Controles313, Nombre(Controles313), Page};
extern const ModeleDialogue Modele314 = {IDD_PAGE_CART_LIGNE, " Lines", Controles314, Nombre(Controles314), Page};
extern const ModeleDialogue Modele315 = {IDD_PAGE_CART_SYMBOLE, " Symboles", Controles315, Nombre(Controles315),
                                         Page};
extern const ModeleDialogue Modele316 = {IDD_PAGE_CART_VALEURS, " Values", Controles316, Nombre(Controles316), Page};
extern const ModeleDialogue Modele317 = {IDD_PAGE_CART_DIAGRAMMES, " Diagrams", Controles317, Nombre(Controles317),
                                         Page};
// Modal gives the painting dialog its own title bar and system menu.
extern const ModeleDialogue Modele319 = {IDD_ZONE_COULEUR, "Painting Zones", Controles319, Nombre(Controles319), Modal};
extern const ModeleDialogue Modele325 = {IDD_PALNUM_LIGNE, " Lines width settings", Controles325,
                                         Nombre(Controles325), Modal};
extern const ModeleDialogue Modele327 = {IDD_PALNUM_COURBE, " Contour lines properties", Controles327,
                                         Nombre(Controles327), Modal};
// Modele329 and Modele325 both read the IDC_PALNUM ids, so a change to one of those ids affects
// both dialogs.
extern const ModeleDialogue Modele329 = {IDD_PALNUM_SYMBOLE, " Drawing by quantitative attribute (symbol size or color)",
                                         Controles329, Nombre(Controles329), Modal};
extern const ModeleDialogue Modele332 = {IDD_DIAGRAMMES_TAILLE, " Pies charts size", Controles332,
                                         Nombre(Controles332), Modal};
// The star size and histogram height dialogs share ControlesLongueur. They show identical controls
// under different ids and titles, and any edit to that table reaches both.
extern const ModeleDialogue Modele333 = {IDD_ETOILES_TAILLE, " Star size", ControlesLongueur, Nombre(ControlesLongueur),
                                         Modal};
extern const ModeleDialogue Modele334 = {IDD_HISTOS_TAILLE, " Histogram height", ControlesLongueur,
                                         Nombre(ControlesLongueur), Modal};

}  // namespace plateforme
