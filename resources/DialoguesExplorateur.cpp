// Dialog templates of the relation and attribute choosers, the cartographic
// explorer and the pixel page of the cartographic properties.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsExplorateur.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Page templates receive only WS_CHILD as their window style, so they are created as child windows
// inside a host window. Templates that pass no style leave that member to ModeleDialogue's own
// default.
constexpr DWORD Page = WS_CHILD;
// Auto radio buttons check themselves when clicked and clear the other radios of their group. A
// group runs from a control with WS_GROUP up to the next control with WS_GROUP.
constexpr DWORD Radio = BS_AUTORADIOBUTTON;
// Every tree in this file uses this style: expand buttons, connecting lines including at the root,
// the selection kept visible when focus leaves, a border and a tab stop.
constexpr DWORD Arbre = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// A page holding only the relation tree. The dialog form below adds OK_ANNULER and raises the
// tree's height from 16 to 18.
const ControleModele Controles225[] = {
    {IDC_ARBRE_RELATIONS, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 16},
};

const ControleModele Controles226[] = {
    {IDC_ARBRE_RELATIONS, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 18},
    OK_ANNULER,
};

// Two trees, relations above attributes, each 10 high. The static IDC_LIBELLE_CHOIX starts with
// the text "none" at width 30.
const ControleModele Controles227[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Relations:"},
    {IDC_ARBRE_RELATIONS, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 10},
    {IDC_STATIC, CTRL_STATIQUE, "Attributes:"},
    {IDC_ARBRE_ATTRIBUTS, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 10},
    {IDC_STATIC, CTRL_STATIQUE, "Chosen attribute:"},
    {IDC_LIBELLE_CHOIX, CTRL_STATIQUE, "none", 0, 0, 30},
};

// The four radios form one group, opened by WS_GROUP on the first radio and closed by WS_GROUP on
// the Illumination group box. The two ">>" buttons sit on the rows of the first two radios. The
// sun edits take ES_NUMBER, so they accept digits only. The Z factor edit lacks it, so a value
// such as 2.5 can be typed.
const ControleModele Controles311[] = {
    {IDC_LIBELLE_CHOIX, CTRL_STATIQUE, "Attribute to draw : none", 0, DISP_LARGE, 44},
    {IDC_ARBRE_ATTRIBUTS, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 44, 9},
    {IDC_STATIC, CTRL_GROUPE, " Drawing mode", WS_GROUP},
    {IDC_MODE_COULEURS_TRAMES, CTRL_RADIO, "Colors and patterns", WS_GROUP | Radio},
    {IDC_LEGENDE_NOMINALE, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_MODE_DEGRADE, CTRL_RADIO, "Color gradation", Radio},
    {IDC_LEGENDE_NUMERIQUE, CTRL_BOUTON, ">>", 0, DISP_MEME_LIGNE},
    {IDC_MODE_ESTOMPAGE, CTRL_RADIO, "Illumination", Radio},
    {IDC_MODE_RVB, CTRL_RADIO, "RGB colors", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_STATIQUE_1051, CTRL_GROUPE, " Illumination", WS_GROUP},
    {IDC_STATIQUE_1052, CTRL_STATIQUE, "Sun orientation (degrees):"},
    {IDC_AZIMUT_SOLEIL, CTRL_EDITION, "", ES_NUMBER | WS_GROUP, 0, 6},
    {IDC_STATIQUE_1053, CTRL_STATIQUE, "Sun angle above horizon (degrees):"},
    {IDC_HAUTEUR_SOLEIL, CTRL_EDITION, "", ES_NUMBER, 0, 6},
    {IDC_STATIQUE_1054, CTRL_STATIQUE, "Z-axis scale factor:"},
    {IDC_FACTEUR_Z, CTRL_EDITION, "", ES_AUTOHSCROLL, 0, 6},
    {IDC_STATIQUE_1055, CTRL_STATIQUE, "(0 to 20)", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_FIN_GROUPE},
};

// The six category radios make one group that ends at IDC_LIBELLE_CHOIX, which carries WS_GROUP.
// Both document buttons are created with WS_DISABLED and stay disabled until code enables them.
// IDOK is the default button, so Enter activates it, and the ampersand makes C its mnemonic. The
// layer list view allows a single selection and keeps it visible without focus.
const ControleModele Controles518[] = {
    {IDC_CATEGORIE_RELATIONS, CTRL_RADIO, "Relations", WS_GROUP | Radio},
    {IDC_CATEGORIE_IMAGES, CTRL_RADIO, "Georeferenced Images", Radio},
    {IDC_CATEGORIE_DOCUMENTS, CTRL_RADIO, "Vantrel documents", Radio},
    {IDC_CATEGORIE_FONDS, CTRL_RADIO, "Fonds graphiques", Radio},
    {IDC_CATEGORIE_WMS, CTRL_RADIO, "Web Map Serveur", Radio},
    {IDC_CATEGORIE_TUILES, CTRL_RADIO, "Serveurs (Google, Yahoo!, Bing, Digital Globe)", Radio},
    {IDC_LIBELLE_CHOIX, CTRL_STATIQUE, "Database relations:", WS_GROUP, DISP_LARGE},
    // The relation tree and the graphic backgrounds take turns in one place.
    {IDC_ARBRE_RELATIONS, CTRL_ARBRE, nullptr, Arbre, 0, 28, 9},
    {IDC_LISTE_FONDS, CTRL_LISTE, nullptr, LBS_NOTIFY | WS_VSCROLL | WS_BORDER, DISP_MEME_LIGNE | DISP_CACHE, 22, 9},
    {IDC_AJOUTER, CTRL_BOUTON, ">>"},
    {IDC_AJOUTER_DOCUMENT, CTRL_BOUTON, "Add document", WS_DISABLED, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "Objects to display:", 0, DISP_LARGE},
    {IDC_LISTE_COUCHES, CTRL_LISTE_VUE, nullptr,
     LVS_SMALLICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, DISP_LARGE, 46, 8},
    {IDC_MONTER, CTRL_BOUTON, "Up"},
    {IDC_DESCENDRE, CTRL_BOUTON, "Down", 0, DISP_MEME_LIGNE},
    {IDC_PROPRIETES, CTRL_BOUTON, "Properties", 0, DISP_MEME_LIGNE},
    {IDC_SUPPRIMER, CTRL_BOUTON, "Remove", 0, DISP_MEME_LIGNE},
    {IDC_OUVRIR_DOCUMENT, CTRL_BOUTON, "Open doc", WS_DISABLED, DISP_MEME_LIGNE},
    {IDC_TRACER, CTRL_BOUTON, "Draw"},
    {IDC_TOUT_TRACER, CTRL_BOUTON, "Draw all"},
    {IDC_VIDER, CTRL_BOUTON, "Clear"},
    {IDOK, CTRL_BOUTON, "&Close", BS_DEFPUSHBUTTON},
};

}  // namespace

// extern gives these const objects external linkage, which namespace-scope const objects otherwise
// lack, so other translation units can refer to them by name. Of the five templates, only the
// three pages pass Page.
extern const ModeleDialogue Modele225 = {IDD_PAGE_RELATION, " Select relation", Controles225, Nombre(Controles225),
                                         Page};
extern const ModeleDialogue Modele226 = {IDD_RELATION, " Select relation", Controles226, Nombre(Controles226)};
extern const ModeleDialogue Modele227 = {IDD_PAGE_RELATION_ATTRIBUT, " Select attribute", Controles227,
                                         Nombre(Controles227), Page};
extern const ModeleDialogue Modele311 = {IDD_PAGE_CART_PIXEL, " Mosaic", Controles311, Nombre(Controles311), Page};
extern const ModeleDialogue Modele518 = {IDD_EXPLORATEUR, " Cartographic Explorer", Controles518,
                                         Nombre(Controles518)};

}  // namespace plateforme
