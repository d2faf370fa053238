// Resource, command, status-pane and string numbers of the application, the
// main frame and its bars.
#pragma once

// The main frame: menu, accelerators and document strings (128), toolbar
// (129); the view's context menus.
#define IDR_CADRE_PRINCIPAL 128
#define IDR_BARRE_OUTILS 129
#define IDR_MENU_ARC 508
#define IDR_MENU_ZONE 509
#define IDR_MENU_ENSEMBLE_ARCS 510

// Templates: the three pages of the About sheet, the frame's modeless bars.
#define IDD_PAGE_APROPOS_VANTREL 220
#define IDD_PAGE_APROPOS_ORBETH 221
#define IDD_PAGE_APROPOS_BIBLIOTHEQUES 222
#define IDD_FENETRE_CHARTE 240
#define IDD_FENETRE_COORDONNEES 269
#define IDD_SAISIE_ARC 550
#define IDD_SAISIE_LIGNE 551
#define IDD_SAISIE_POINT 552
#define IDD_SAISIE_ZONE 554

// Commands of the Base menu. About and Exit are the class library's
// ID_APP_ABOUT and ID_APP_EXIT (platform/FrameWnd.h).
#define ID_BASE_OUVRIR 33001
#define ID_BASE_FERMER 33002
#define ID_BASE_PREFERENCES 33003

// Display commands of the frame: the coordinates window, the graphic scale,
// the screen capture.
#define ID_BASCULER_FENETRE_COORDONNEES 33043
#define ID_ECHELLE_GRAPHIQUE 33245
#define ID_COPIE_ECRAN 33244

// Status panes (their update handlers and string-table texts).
#define ID_VOLET_ECHELLE 101
#define ID_VOLET_MODE 102
#define ID_VOLET_CLE 103
#define ID_VOLET_VALEUR 104
#define ID_VOLET_ZONES 105

// Strings: the interface language ("français", "español", "english") and
// the start-up refusals.
#define IDS_LANGUE_INTERFACE 61211
#define IDS_CONFIGURATION_ABSENTE 61212
#define IDS_COULEURS_INSUFFISANTES 61217
#define IDS_RESOLUTION_INSUFFISANTE 61218
