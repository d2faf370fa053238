// Menus of the program: the main menu 128, the Palette popup 303 of the
// palette windows, the context menus of the view
// (508 an arc, 509 a zone, 510 a set of arcs), and the accelerator table.
#include "platform/FrameWnd.h"
#include "platform/ModeleMenu.h"
#include "resources/IdentifiantsImport.h"
#include "resources/IdentifiantsPalette.h"
#include "resources/IdentifiantsShell.h"
#include "resources/IdentifiantsThematique.h"

namespace plateforme {

namespace {

using G = GenreLigneMenu;

// Opens a submenu. The tables are flat arrays in which nesting is shown only by pairing each POPUP
// with a later FIN, so every POPUP needs exactly one matching FIN further down the same array. The
// four fields are the line's kind, its text, its command id and its MF_ state flags. A popup
// carries no command, so its id is 0.
#define POPUP(texte) {G::Popup, texte, 0, 0}
// Same as POPUP, but the submenu's title starts greyed with MF_GRAYED. Each entry inside keeps its
// own flags, so the Document popup's items are written with plain ITEM. Only the title is marked
// greyed here.
#define POPUP_GRIS(texte) {G::Popup, texte, 0, MF_GRAYED}
// A command entry whose id is sent when it is chosen. Many entries use bare numbers instead of the
// named constants, and that number must equal the handler's id. For example, "Clean all arcs" uses
// 33205, which is ID_NETTOYER_ARCS in IdentifiantsControles.h. Changing the number on one side
// only breaks the link without any error at build time.
#define ITEM(texte, id) {G::Item, texte, id, 0}
// A command entry that starts greyed. Most greyed entries carry id 0 because they have no command,
// but some keep a real number, such as Miller 32648 and Polyconical 32656. Some also sit inside a
// popup that is already greyed.
#define ITEM_GRIS(texte, id) {G::Item, texte, id, MF_GRAYED}
// A command entry that starts with a check mark (MF_CHECKED). It is used for Geographic under
// Projection and for Thematic in the two Palette menus, the other radio-like choices of those
// groups starting unchecked.
#define ITEM_COCHE(texte, id) {G::Item, texte, id, MF_CHECKED}
// A separator line, with no text (nullptr) and command id 0.
#define SEP {G::Separateur, nullptr, 0, 0}
// Closes the most recently opened popup. A missing or extra FIN moves every later line into the
// wrong submenu, or out of it. ENTREES_LAMBERT lists items and separators only, with no FIN of its
// own. So in both places where it is expanded, Projection > Lambert and Conics > Lambert, the FIN
// written right after it closes the Lambert popup.
#define FIN {G::Fin, nullptr, 0, 0}

// Until a database is open only the Base menu is enabled.
const LigneModeleMenu Menu128[] = {
    POPUP("&Base"),
      ITEM("&Open...", ID_BASE_OUVRIR),
      ITEM("&Close", ID_BASE_FERMER),
      SEP,
      ITEM("&Preferences...", ID_BASE_PREFERENCES),
      SEP,
      ITEM("E&xit", ID_APP_EXIT),
    FIN,
    POPUP_GRIS("&Document"),
      ITEM("&New...", 33050),
      ITEM("&Open...", 33051),
      ITEM("&Close", 33054),
      ITEM("&Save", 33052),
      ITEM("Save &as ...", 33053),
      SEP,
      ITEM("&Properties", 33055),
      ITEM("A&dd", 33057),
      ITEM("Da&tum", 33060),
      ITEM("Dis&placement", 33076),
      ITEM("Snapping", 33061),
      ITEM_GRIS("Tracking", 0),
      ITEM("Automatic arc value increment", 33063),
      SEP,
      POPUP("&Keys properties"),
        ITEM("&Initial values", 33064),
        ITEM("&Modify", 33067),
      FIN,
      POPUP("Objects &list"),
        ITEM("Par clé ou valeur", 33065),
        ITEM("Par numéro interne", 33258),
      FIN,
      POPUP("S&elect"),
        ITEM("All objects", 33085),
        ITEM("All arcs", 33086),
        ITEM("Objects by value", 33088),
        ITEM("Outer arcs", 33089),
        ITEM_GRIS("All isolated arcs", 0),
        ITEM_GRIS("All dangling arcs", 0),
      FIN,
      POPUP("Delete..."),
        ITEM("All zones", 33096),
        ITEM("All isolated centroids", 33200),
        ITEM("All isolated arcs", 33201),
        ITEM("All arcs", 33256),
        ITEM_GRIS("Les petites zones", 0),
      FIN,
      POPUP("Reinitialise"),
        ITEM("Exclude all arcs", 33097),
      FIN,
      ITEM("Réunir deux zones", 33259),
      SEP,
      POPUP("Clea&n"),
        ITEM("Clean all arcs", 33205),
        ITEM("Set vertices coordinates accuracy", 33206),
        ITEM("Delete all duplicated arcs", 33202),
        ITEM("Merge all connected arcs", 33203),
        ITEM("Filter all arcs", 33207),
        ITEM("Generalisation of all arcs", 33208),
        ITEM("Recalculate centroids", 33209),
        ITEM("Réunir les zones de même valeur", 33261),
        ITEM("Supprimer les objets dupliqués", 33210),
        SEP,
        ITEM("Total cleaning", 33204),
      FIN,
      POPUP("&Join arcs"),
        ITEM("Join all separated arcs", 33220),
        ITEM("Join same numerical value arcs", 33221),
        ITEM_GRIS("Merge all nearby arcs", 0),
      FIN,
      POPUP("Di&vide arcs"),
        ITEM("At the nodes (endpoints) of the other arcs", 33222),
        ITEM("At the intersection with other arcs", 33223),
      FIN,
      POPUP("C&heck"),
        ITEM("Coherence of contour lines value", 33190),
        ITEM("Existence of loops in arcs", 33191),
        ITEM("Intersection or duplication of arcs", 33195),
        ITEM("Closure of zones", 33192),
        ITEM("Centroid of zones", 33193),
        ITEM("Overlap of zones", 33194),
        ITEM("La duplication de centroïdes", 33254),
        SEP,
        ITEM("All available checkings", 33196),
      FIN,
      SEP,
      POPUP("&Import"),
        ITEM("Shapefile...", ID_IMPORTER_SHAPEFILE),
        ITEM("Quiral v. 1", ID_IMPORTER_VERSION1),
        ITEM("Points", ID_IMPORTER_POINTS),
        ITEM("Lines", ID_IMPORTER_LIGNES),
        ITEM("Sections", ID_IMPORTER_SECTIONS),
        ITEM("DXF", ID_IMPORTER_DXF),
        SEP,
        ITEM("Les clés", 33252),
      FIN,
      POPUP("E&xport"),
        ITEM("En Shapefile", 33066),
        ITEM("To ASCII", 33068),
        ITEM("To sheets", 33069),
        SEP,
        ITEM("Les clés", 33251),
      FIN,
      POPUP("Split"),
        ITEM("Shapefile...", ID_DECOUPER_SHAPEFILE),
        ITEM("Vantrel", ID_DECOUPER_VANTREL),
      FIN,
    FIN,
    POPUP_GRIS("&Projection"),
      ITEM_COCHE("Geographic", 32620),
      POPUP("Lambert"),
#define ENTREES_LAMBERT                         \
        ITEM("Lambert tangential...", 32621),   \
        ITEM("Lambert secant...", 32622),       \
        SEP,                                    \
        ITEM("Lambert I Nord", 32623),          \
        ITEM("Lambert II Centre", 32624),       \
        ITEM("Lambert III Sud", 32625),         \
        ITEM("Lambert IV Corse", 32626),        \
        ITEM("Lambert93", 32627),               \
        ITEM("Eurolambert", 32628),             \
        ITEM("Lambert extended", 32629),        \
        ITEM("Lambert Grand Champ", 32630),     \
        ITEM("Lambert Mexico", 32631),          \
        ITEM("Lambert North Tunisia", 32632),   \
        ITEM("Lambert South Tunisia", 32633),   \
        SEP,                                    \
        ITEM("Lambert CC42", 32634),            \
        ITEM("Lambert CC43", 32635),            \
        ITEM("Lambert CC44", 32636),            \
        ITEM("Lambert CC45", 32637),            \
        ITEM("Lambert CC46", 32638),            \
        ITEM("Lambert CC47", 32639),            \
        ITEM("Lambert CC48", 32640),            \
        ITEM("Lambert CC49", 32641),            \
        ITEM("Lambert CC50", 32642)
        ENTREES_LAMBERT,
      FIN,
      ITEM("UTM or TM", 32644),
      ITEM("Mercator", 32645),
      ITEM("Web Mercator", 32646),
      SEP,
      POPUP("Cylindricals"),
        ITEM("UTM or TM", 32644),
        ITEM("Mercator", 32645),
        ITEM("Web Mercator", 32646),
        ITEM("Gauss conformal", 32647),
        ITEM_GRIS("Miller", 32648),
      FIN,
      POPUP_GRIS("Pseudo cylindrical"),
        ITEM("Sinusoidal", 32649),
        ITEM("Mollweide", 32650),
        ITEM("Robinson", 32651),
        ITEM("Goode Interrupted", 32652),
        ITEM("Interrupted Mollweide", 32653),
      FIN,
      POPUP("Conics"),
        POPUP("Lambert"),
          ENTREES_LAMBERT,
        FIN,
        ITEM("Albers equivalent", 32654),
        ITEM("Bonne", 32655),
        ITEM_GRIS("Polyconical", 32656),
        ITEM_GRIS("Equidistant", 32657),
      FIN,
#undef ENTREES_LAMBERT
      POPUP("Azimuthals"),
        ITEM("Stereographic", 32658),
        ITEM("Orthographic", 32659),
        ITEM("Lambert Equal Area", 32660),
        ITEM_GRIS("Universal Polar stereographic", 32661),
        ITEM_GRIS("Alaska conformal", 32662),
        ITEM_GRIS("Gnomonic", 32663),
        ITEM_GRIS("Hammer", 32665),
        ITEM_GRIS("Near Sided Perspective", 32666),
        ITEM_GRIS("Wagner IV", 32667),
        ITEM_GRIS("Wagner VII", 32668),
      FIN,
      POPUP_GRIS("Others..."),
        ITEM("Van Der Griten", 32669),
      FIN,
      SEP,
      ITEM("Mosaic", 32670),
      ITEM("Image", 32671),
      SEP,
      POPUP("Calculations"),
        ITEM("Projection", 32672),
        ITEM("Datum", 32673),
        SEP,
        ITEM("Distances", 32674),
      FIN,
    FIN,
    POPUP_GRIS("&Edit"),
      ITEM("&Undo", 57643),
      ITEM("&Delete", 33012),
      ITEM("Deselect all", 33047),
    FIN,
    POPUP_GRIS("&Arc"),
      ITEM("&Properties", 33177),
      SEP,
      ITEM("&Divide", 33170),
      ITEM("&Join two separated arcs", 33171),
      ITEM("M&erged two connected arcs", 33182),
      ITEM("&Close", 33179),
      ITEM("&Move", 33178),
      ITEM("&Add vertices", 33105),
      ITEM("Dele&te", 33183),
      SEP,
      ITEM("&Filter", 33102),
      ITEM("&Smooth", 33103),
      ITEM("&Generalise", 33108),
      ITEM("Centre&line", 33109),
    FIN,
    POPUP_GRIS("&Window"),
      ITEM("Properties", 32680),
      ITEM("On screen", 32686),
      ITEM("Sheet", 32681),
      POPUP("File"),
        ITEM("Load", 32689),
        ITEM("Save", 32690),
      FIN,
      ITEM("Objects", 32682),
      ITEM("Values", 32683),
      ITEM("Document", 32691),
      ITEM("Image", 32692),
      ITEM("Co-ordinates", 32684),
      ITEM("Projection", 32685),
      SEP,
      ITEM("Undo", 32687),
    FIN,
    POPUP_GRIS("D&isplay"),
      ITEM("Colours and Patterns", 33022),
      SEP,
      ITEM("Cartographic Explorer", 33023),
      ITEM("Projection graticules", 33020),
      ITEM("Graphic scale", 33245),
      ITEM("Maps collection", 33032),
      SEP,
      ITEM("Zones numbers", 33027),
      ITEM("Closure of zones", 33029),
      ITEM("Objects keys", 33028),
      ITEM("Objects numerical value", 33031),
      ITEM("Arcs direction", 33030),
      SEP,
      ITEM("Recopie d'écran...", 33244),
      ITEM("Refresh", 33025),
      SEP,
      POPUP("Palette"),
        ITEM_COCHE("Thematic", ID_PALETTE_THEMATIQUE),
        ITEM("Imagery", ID_PALETTE_IMAGERIE),
        SEP,
        POPUP("Load"),
          ITEM("Orbeth Palette", ID_PALETTE_CHARGER),
          ITEM("BMP Palette", ID_PALETTE_BMP),
        FIN,
        ITEM("Save", ID_PALETTE_SAUVER),
        SEP,
        ITEM("Modify", ID_PALETTE_MODIFIER),
        ITEM("Permute", ID_PALETTE_PERMUTER),
        ITEM("Benday", ID_PALETTE_BENDAY),
        ITEM("Contrast", ID_PALETTE_CONTRASTE),
        ITEM("Gradation", ID_PALETTE_DEGRADE),
        SEP,
        ITEM("Velarisk", ID_PALETTE_CUBE),
        ITEM("Grey", ID_PALETTE_GRIS),
        ITEM("NTSC", ID_PALETTE_NTSC),
        ITEM("OZV", ID_PALETTE_OZV),
        ITEM("Pseudo colour", ID_PALETTE_PSEUDO_COULEURS),
        ITEM("Telecolour", ID_PALETTE_TELECOULEUR),
        ITEM("Compocolour", ID_PALETTE_COMPOCOULEUR),
        ITEM("GIF", ID_PALETTE_GIF),
      FIN,
      SEP,
      ITEM("Google Maps", 33033),
    FIN,
    POPUP_GRIS("I&mage"),
      ITEM("&Open...", 33230),
      ITEM("&Close", 33231),
      SEP,
      ITEM("&Pixel selection", 33233),
      ITEM("&Run", 33235),
      ITEM("&Vectorise", 33232),
    FIN,
    POPUP_GRIS("&Help"),
      ITEM("&About Vantrel...", ID_APP_ABOUT),
    FIN,
};

// The Palette button of the palette windows.
const LigneModeleMenu Menu303[] = {
    POPUP("Palette"),
      ITEM_COCHE("Thematic", ID_PALETTE_THEMATIQUE),
      ITEM("Imagery", ID_PALETTE_IMAGERIE),
      SEP,
      ITEM("Load", ID_PALETTE_CHARGER),
      ITEM("Save", ID_PALETTE_SAUVER),
      SEP,
      ITEM("Modify", ID_PALETTE_MODIFIER),
      ITEM("Benday", ID_PALETTE_BENDAY),
      ITEM("Contrast", ID_PALETTE_CONTRASTE),
      ITEM("Gradation", ID_PALETTE_DEGRADE),
      SEP,
      ITEM("OZV", ID_PALETTE_OZV),
      ITEM("Velarisk", ID_PALETTE_CUBE),
      ITEM("GIF", ID_PALETTE_GIF),
      ITEM("NTSC", ID_PALETTE_NTSC),
      ITEM("Grey", ID_PALETTE_GRIS),
      ITEM("Pseudocolor", ID_PALETTE_PSEUDO_COULEURS),
      ITEM("Telecolor", ID_PALETTE_TELECOULEUR),
      ITEM("Compocolor", ID_PALETTE_COMPOCOULEUR),
    FIN,
};

// The Colors button of the legend editors: colour ramps.
const LigneModeleMenu Menu301[] = {
    POPUP("Colors"),
      ITEM("Yellow-Red", ID_RAMPE_JAUNE_ROUGE),
      ITEM("Yellow-Brown", ID_RAMPE_JAUNE_BRUN),
      ITEM("Green-Red", ID_RAMPE_VERT_ROUGE),
      ITEM("Blue-Red", ID_RAMPE_BLEU_ROUGE),
      ITEM("Red", ID_RAMPE_ROUGE),
      ITEM("Green", ID_RAMPE_VERT),
      ITEM("Blue", ID_RAMPE_BLEU),
      ITEM("Yellow", ID_RAMPE_JAUNE),
      ITEM("Purple", ID_RAMPE_POURPRE),
      ITEM("Grey levels", ID_RAMPE_GRIS),
      ITEM("Topography", ID_RAMPE_TOPOGRAPHIE),
      ITEM("Topography 2", ID_RAMPE_TOPOGRAPHIE2),
      ITEM("Pseudocolor", ID_RAMPE_PSEUDO_COULEURS),
      SEP,
      ITEM("Invert...", ID_RAMPE_INVERSER),
    FIN,
};

// The Palette button of the legend editors.
const LigneModeleMenu Menu304[] = {
    POPUP("Palette"),
      ITEM("Load", ID_PALETTE_CHARGER),
      ITEM("Save", ID_PALETTE_SAUVER),
      SEP,
      ITEM("Modify", ID_PALETTE_MODIFIER),
      ITEM("Benday", ID_PALETTE_BENDAY),
      ITEM("Contrast", ID_PALETTE_CONTRASTE),
      ITEM("Gradation", ID_PALETTE_DEGRADE),
      SEP,
      ITEM("OZV", ID_PALETTE_OZV),
      ITEM("Velarisk", ID_PALETTE_CUBE),
      ITEM("GIF", ID_PALETTE_GIF),
      ITEM("NTSC", ID_PALETTE_NTSC),
      ITEM("Gris", ID_PALETTE_GRIS),
      ITEM("Pseudocolor", ID_PALETTE_PSEUDO_COULEURS),
      ITEM("Telecolor", ID_PALETTE_TELECOULEUR),
      ITEM("Compocolor", ID_PALETTE_COMPOCOULEUR),
    FIN,
};

// The Clas button of the numeric colour editor: classifications.
const LigneModeleMenu Menu307[] = {
    POPUP("Classification"),
      ITEM("Equal Intervals 5 classes", ID_CLASSES_INTERVALLES5),
      ITEM("Equal Intervals 7 classes", ID_CLASSES_INTERVALLES7),
      ITEM("Quantiles 3 classes", ID_CLASSES_QUANTILES3),
      ITEM("Quantiles 4 classes", ID_CLASSES_QUANTILES4),
      ITEM("Quantiles 5 classes", ID_CLASSES_QUANTILES5),
      ITEM("Natural breaks 3 classes", ID_CLASSES_SEUILS3),
      ITEM("Natural breaks  4 classes", ID_CLASSES_SEUILS4),
      ITEM("Natural breaks  5 classes", ID_CLASSES_SEUILS5),
      ITEM("Hierarchical averages 4 classes", ID_CLASSES_MOYENNES4),
      ITEM("Hierarchical averages 8 classes", ID_CLASSES_MOYENNES8),
    FIN,
};

// The initialisation button of the symbol legend editor.
const LigneModeleMenu Menu305[] = {
    POPUP("Symbols"),
      ITEM("All parametres", ID_SYMBOLES_TOUS_PARAMETRES),
      ITEM("Color", ID_SYMBOLES_COULEUR),
      ITEM("Shape", ID_SYMBOLES_FORME),
      ITEM("Width", ID_SYMBOLES_LARGEUR),
    FIN,
};

// Right button on an arc.
const LigneModeleMenu Menu508[] = {
    POPUP("Arc"),
      ITEM("Properties", 33177),
      ITEM("Edit attribute", 33100),
      ITEM("Edit vertex coordinates", 33241),
      SEP,
      ITEM("Divide", 33170),
      ITEM("Divide into segments", 33107),
      ITEM("Join two separated arcs", 33171),
      ITEM("Merged two connected arcs", 33182),
      ITEM("Move or duplicate", 33178),
      ITEM("Add vertices", 33105),
      ITEM("Change direction", 33101),
      ITEM("Delete", 33183),
      SEP,
      ITEM("Filter", 33102),
      ITEM("Smooth", 33103),
      ITEM("Generalise", 33108),
      ITEM("Centreline", 33109),
      SEP,
      ITEM("Check loops", 33164),
      ITEM("Check intersection or duplication", 33180),
      ITEM("Value test", 33106),
    FIN,
};

// Right button on a zone.
const LigneModeleMenu Menu509[] = {
    POPUP("Zone"),
      ITEM("Modify", 33090),
      ITEM("Delete", 33093),
      SEP,
      ITEM("Closure test", 33091),
      ITEM("Intersection test", 33092),
      SEP,
      ITEM("Exclude arcs", 33173),
      ITEM("Include all arcs", 33174),
      SEP,
      ITEM_GRIS("Properties", 33094),
    FIN,
};

// Right button on an arc of a zones document (set of arcs).
const LigneModeleMenu Menu510[] = {
    POPUP("Arcs"),
      ITEM("Properties", 33177),
      ITEM("Edit vertex coordinates", 33241),
      SEP,
      ITEM("Divide", 33170),
      ITEM("Join two separated arcs", 33171),
      ITEM("Merged two connected arcs", 33182),
      ITEM("Move or duplicate", 33178),
      ITEM("Add vertices", 33105),
      ITEM("Change direction", 33101),
      ITEM("Delete", 33183),
      SEP,
      ITEM("Filter", 33102),
      ITEM("Smooth", 33103),
      ITEM("Generalise", 33108),
      ITEM("Centreline", 33109),
      SEP,
      ITEM("Check loops", 33164),
      ITEM("Check intersection or duplication", 33180),
      ITEM("Test de fermeture", 33181),
      SEP,
      ITEM("Exclude", 33173),
      ITEM("Include", 33174),
    FIN,
};

#undef POPUP
#undef POPUP_GRIS
#undef ITEM
#undef ITEM_GRIS
#undef ITEM_COCHE
#undef SEP
#undef FIN

// Takes the array by reference so that N, the line count, is deduced from the array itself and
// always matches its length. A plain pointer would not bind here. N counts every line, separators
// and FINs included. For example, Menu305 gives 6: the POPUP, four ITEMs and the FIN.
template <std::size_t N>
constexpr ModeleMenu Menu(UINT id, const LigneModeleMenu (&lignes)[N]) {
  // ModeleMenu stores the count as an int, hence the narrowing cast from std::size_t. The menus
  // here have at most a few hundred lines.
  return ModeleMenu{id, lignes, static_cast<int>(N)};
}

// The frame's accelerators: the undo key of the class library.
const EntreeAccelerateur Accelerateurs128[] = {
    {FVIRTKEY | FCONTROL, 'Z', 57643},
};

}  // namespace

// Pairs each menu resource number with its line array. This array and NombreMenus are the ones
// defined outside the unnamed namespace, so other files reach them by these names. The arrays'
// names follow their resource numbers, for example Menu303 under IDR_MENU_PALETTE, which is 303.
// The ids for the ramp, legend-palette, symbol and classification menus come from
// IdentifiantsThematique.h. Each resource id appears once here, so a new menu needs both its array
// and a line in this table.
const ModeleMenu TableMenus[] = {
    Menu(IDR_CADRE_PRINCIPAL, Menu128),
    Menu(IDR_MENU_PALETTE, Menu303),
    Menu(IDR_MENU_RAMPES, Menu301),
    Menu(IDR_MENU_PALETTE_LEGENDE, Menu304),
    Menu(IDR_MENU_INITIALISATION_SYMBOLES, Menu305),
    Menu(IDR_MENU_CLASSIFICATION, Menu307),
    Menu(IDR_MENU_ARC, Menu508),
    Menu(IDR_MENU_ZONE, Menu509),
    Menu(IDR_MENU_ENSEMBLE_ARCS, Menu510),
};
// Derived with sizeof, so it follows any line added to or removed from TableMenus. It is currently
// 9.
const int NombreMenus = sizeof TableMenus / sizeof TableMenus[0];

// The accelerator tables, keyed by the same resource number as the main frame's menu,
// IDR_CADRE_PRINCIPAL (128). The third field is the entry count, derived with sizeof like the
// other counts. With FVIRTKEY, 'Z' is read as a virtual-key code, and FCONTROL requires the Ctrl
// key. Ctrl+Z sends 57643, the same number as Edit > Undo in Menu128, so the key and the menu
// entry issue one command.
const ModeleAccelerateurs TableAccelerateurs[] = {
    {IDR_CADRE_PRINCIPAL, Accelerateurs128, sizeof Accelerateurs128 / sizeof Accelerateurs128[0]},
};
// Computed the same way as NombreMenus. It is 1 while only the frame has accelerators.
const int NombreAccelerateurs = sizeof TableAccelerateurs / sizeof TableAccelerateurs[0];

}  // namespace plateforme
