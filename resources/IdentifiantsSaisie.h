// Resource numbers of the digitising palettes (points, lines, arcs, zones,
// assignment of values by interval), of the digitising options and of their
// icons.
#pragma once

// Templates.
#define IDD_SAISIE_ARC 550
#define IDD_SAISIE_LIGNE 551
#define IDD_SAISIE_POINT 552
#define IDD_SAISIE_OPTIONS 553
#define IDD_SAISIE_ZONE 554
#define IDD_MODIFIER_PAR_INTERSECTION 532

// Icons of the palettes' image buttons.
#define IDI_ANNULER_POINT 158
#define IDI_RETABLIR_POINT 159
#define IDI_EFFACER_POINTS 168
#define IDI_FERMER_ARC 502
#define IDI_DEPART_PREMIER_POINT 503
#define IDI_DEPART_DERNIER_POINT 504
#define IDI_SELECTION_CLICS 505
#define IDI_SELECTION_RECTANGLE 506

// Controls of the palettes that the frame and the view set, enable or focus.
#define IDC_BARRE_CLE 1636
#define IDC_BARRE_LIBELLE_CLE 1050
#define IDC_BARRE_VALEUR 1575
#define IDC_BARRE_LIBELLE_VALEUR 1051
#define IDC_BARRE_NOMBRE_POINTS 1584
#define IDC_BARRE_AJOUTER 1570
#define IDC_BARRE_FERMER 1580
#define IDC_BARRE_PREMIER_POINT 1583
#define IDC_BARRE_DERNIER_POINT 1582
#define IDC_BARRE_ANNULER_POINT 1578
#define IDC_BARRE_RETABLIR_POINT 1579
#define IDC_BARRE_EFFACER_POINTS 1376
#define IDC_BARRE_OPTIONS 1664
// The four indicators of the line and arc palettes, also the checks of the
// options dialog.
#define IDC_CONTRAINTE_DISTANCE 1639
#define IDC_ACCROCHAGE 1586
#define IDC_CONTRAINTE_ANGLE 1548
#define IDC_POURSUITE 1637
// Point palette: the snapping relation's name.
#define IDC_RELATION_ACCROCHAGE 1052
// Zone palette: arcs selected by clicks (1020) or by a rectangle (1021).
#define IDC_SELECTION_CLICS 1020
#define IDC_SELECTION_RECTANGLE 1021

// Options dialog: the two values, their units and the labels of the Snap
// and Track checks.
#define IDC_VALEUR_DISTANCE 1589
#define IDC_VALEUR_ANGLE 1591
#define IDC_UNITE_DISTANCE 1592
#define IDC_UNITE_ANGLE 1593
#define IDC_LIBELLE_ACCROCHAGE 1594
#define IDC_LIBELLE_POURSUITE 1595

// Assignment of values by interval.
#define IDC_VALEUR_DEPART 1575
#define IDC_INTERVALLE 1576
#define IDC_VALEUR_PREMIERE_LIGNE 1040
#define IDC_SENS_CROISSANT 1020
#define IDC_SENS_DECROISSANT 1021
#define IDC_MODIFIER_VALEURS 1153

// Document > Automatic arc value increment.
#define ID_INCREMENT_VALEURS_ARCS 33063
