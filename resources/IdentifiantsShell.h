// Resource, command, status-pane and string numbers of the application, the
// main frame and its bars.
#pragma once

// The digitising palettes that the frame shows by tool mode.
#include "resources/IdentifiantsSaisie.h"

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
#define IDD_QUESTION_ECRAN 549
#define IDD_DISTANCE_ECRAN 270
#define IDD_AMORCES 511
#define IDD_CAPTURE_ECRAN 335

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

// Window menu commands.
#define ID_FENETRE_ECRAN 32686
#define ID_FENETRE_IMAGE 32692
#define ID_FENETRE_ANNULER_ZOOM 32687
#define ID_FENETRE_RETABLIR_ZOOM 32688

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

// Tool commands (toolbar buttons) and tool options.
#define ID_OUTIL_SELECTION_POINT 33080
#define ID_OUTIL_SELECTION_ARC 33081
#define ID_OUTIL_SELECTION_ZONE 33082
#define ID_OUTIL_SELECTION_RECTANGLE 33087
#define ID_OUTIL_SAISIE_POINT 33044
#define ID_OUTIL_SAISIE_ZONE 33045
#define ID_OUTIL_SAISIE_ARC 33046
#define ID_OUTIL_ZOOM_RECTANGLE 33014
#define ID_OUTIL_ZOOM_PLUS 33015
#define ID_OUTIL_ZOOM_MOINS 33016
#define ID_OUTIL_DEPLACEMENT 33017
#define ID_OUTIL_QUESTION_ECRAN 33243
#define ID_OUTIL_DISTANCES 32674
#define ID_OPTION_VERROU_NOEUDS 33004
#define ID_OPTION_REMPLIR_ZONES 33005
#define ID_OPTION_AUTO_INTERSECTION 33006

// The Display menu.
#define ID_AFFICHAGE_AMORCES 33020
#define ID_AFFICHAGE_CHARTE 33022
#define ID_AFFICHAGE_EXPLORATEUR 33023
#define ID_AFFICHAGE_RAFRAICHIR 33025
#define ID_AFFICHAGE_NUMEROS_ZONES 33027
#define ID_AFFICHAGE_CLES 33028
#define ID_AFFICHAGE_FERMETURE_ZONES 33029
#define ID_AFFICHAGE_SENS_ARCS 33030
#define ID_AFFICHAGE_VALEURS 33031
#define ID_AFFICHAGE_CARTOTHEQUE 33032

// The distance field of the coordinates window that the frame sets.
#define IDC_COORDONNEES_DISTANCE 1252

// Cursors of the tools.
#define IDC_CURSEUR_ZOOM_PLUS 171
#define IDC_CURSEUR_ZOOM_MOINS 172
#define IDC_CURSEUR_DEPLACEMENT 174
#define IDC_CURSEUR_SAISIE_NOIR 175
#define IDC_CURSEUR_SAISIE_BLANC 176
