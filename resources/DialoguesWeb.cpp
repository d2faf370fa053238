// Dialog templates of the web map sources: the tile-server dialog and the
// WMS dialog.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsWeb.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Declares the control lists of the tile-server dialog and the WMS dialog, with their two
// ModeleDialogue records. Neither record passes a style, so both take the ModeleDialogue defaults.
// Radio and Case name the auto radio style and the tab-stop auto check box style that the tile
// list repeats.
constexpr DWORD Radio = BS_AUTORADIOBUTTON;
constexpr DWORD Case = BS_AUTOCHECKBOX | WS_TABSTOP;

// Tile sources: only the first source radio carries WS_GROUP, and none of the later boxes or
// radios do. So the eleven radios across the four boxes form one radio group, and picking any one
// clears the other ten. WS_GROUP on the zoom label closes that group.
const ControleModele Controles337[] = {
    {IDC_TUILES_AFFICHER, CTRL_CASE, "Display the images from the server :", Case, DISP_LARGE},
    {IDC_STATIC, CTRL_GROUPE, "Google Maps ", WS_GROUP},
    {IDC_TUILES_GOOGLE_PLAN, CTRL_RADIO, "Plan (streets and roads)", WS_GROUP | Radio},
    {IDC_TUILES_GOOGLE_RELIEF, CTRL_RADIO, "Elevation (altitud and roads)", Radio},
    {IDC_TUILES_GOOGLE_SATELLITE, CTRL_RADIO, "Satellite view", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_STATIC, CTRL_GROUPE, "Yahoo! Maps"},
    {IDC_TUILES_YAHOO_PLAN, CTRL_RADIO, "Plan (streets and roads)", Radio},
    {IDC_TUILES_YAHOO_SATELLITE, CTRL_RADIO, "Satellite view", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_STATIC, CTRL_GROUPE, " Microsoft Virtual Earth "},
    {IDC_TUILES_BING_PLAN, CTRL_RADIO, "Plan (streets and roads)", Radio},
    {IDC_TUILES_BING_HYBRIDE, CTRL_RADIO, "Hybrid (roads and satellite)", Radio},
    {IDC_TUILES_BING_SATELLITE, CTRL_RADIO, "Satellite view", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_STATIC, CTRL_GROUPE, " Digital Globe "},
    {IDC_TUILES_OSM_PLAN, CTRL_RADIO, "Plan (streets and roads)", Radio},
    {IDC_TUILES_ARCGIS_CARTE, CTRL_RADIO, "Map", Radio},
    {IDC_TUILES_AERIEN_OUVERT, CTRL_RADIO, "Open aerial", Radio},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    {IDC_TUILES_LIBELLE_ZOOM, CTRL_STATIQUE, "Resolution (zoom level) :", WS_GROUP},
    {IDC_TUILES_ZOOM, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, DISP_MEME_LIGNE, 8},
    {IDC_TUILES_SANS_CORRECTION, CTRL_CASE, "No datum correction for the images", Case | WS_GROUP, DISP_LARGE},
    {IDC_TUILES_WEB_MERCATOR, CTRL_CASE, "Use Web Mercator map projection in the display window", Case, DISP_LARGE},
    OK_ANNULER,
};

// TVS_SHOWSELALWAYS keeps the selected tree item highlighted while focus is on another control,
// such as the >> button.
constexpr DWORD Arbre = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// WMS dialog: a server list, then a URL edit with Open on its row. Below come the tree of
// available maps, a >> button, the list of selected maps, the image name edit, and the empty
// full-width static IDC_WMS_ECHELLE.
const ControleModele Controles336[] = {
    {IDC_STATIC, CTRL_STATIQUE, "WMS Servers:"},
    {IDC_WMS_SERVEURS, CTRL_COMBO, nullptr, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 44},
    {IDC_STATIC, CTRL_STATIQUE, "Server URL:"},
    {IDC_WMS_ADRESSE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 44},
    {IDC_WMS_OUVRIR, CTRL_BOUTON, "Open", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "Available maps", 0, DISP_LARGE},
    {IDC_WMS_COUCHES, CTRL_ARBRE, nullptr, Arbre, DISP_LARGE, 56, 12},
    {IDC_WMS_AJOUTER, CTRL_BOUTON, ">>"},
    {IDC_STATIC, CTRL_STATIQUE, "Selected maps:", 0, DISP_LARGE},
    {IDC_WMS_CHOISIES, CTRL_LISTE, nullptr, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, DISP_LARGE, 56, 5},
    {IDC_STATIC, CTRL_STATIQUE, "Name for tha image to create :"},
    {IDC_WMS_NOM_IMAGE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 36},
    {IDC_WMS_ECHELLE, CTRL_STATIQUE, "", 0, DISP_LARGE},
    // Never filled nor shown: one row of a line.
    {IDC_STATIC, CTRL_STATIQUE, "Style :", 0, DISP_CACHE},
    {IDC_WMS_STYLES, CTRL_LISTE, nullptr, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_DISABLED, DISP_CACHE, 20, 1},
    OK_ANNULER,
};

}  // namespace

extern const ModeleDialogue Modele336 = {IDD_WMS, " Add an image from a WMS server", Controles336,
                                         Nombre(Controles336)};

extern const ModeleDialogue Modele337 = {IDD_SERVEUR_TUILES, " Images and maps server", Controles337,
                                         Nombre(Controles337)};

}  // namespace plateforme
