// Resource and command numbers of the Document menu's checks, cleaning,
// joins and divisions, and of the value and overlap tests' dialogs (the
// cleaning options' dialogs are in IdentifiantsDocument.h).
#pragma once

// Templates.
#define IDD_TEST_VALEUR 556
#define IDD_TEST_SUPERPOSITION 561

// Controls.
#define IDC_INTERVALLE_MAXIMUM 1575
#define IDC_INTERVALLE_MINIMUM 1577
#define IDC_MODE_AU_FUR 1020
#define IDC_MODE_A_LA_FIN 1021

// Document menu: checks.
#define ID_CONTROLE_COHERENCE 33190
#define ID_CONTROLE_SUPERPOSITION 33194
#define ID_TEST_VALEUR_ARC 33106
#define ID_ZONE_TEST_FERMETURE 33091
#define ID_ZONE_TEST_INTERSECTION 33092
#define ID_TEST_FERMETURE_ARCS 33181

// Document menu: cleaning, joins, divisions, keys.
#define ID_NETTOYER_ARCS 33205
#define ID_FILTRER_TOUS_ARCS 33207
#define ID_GENERALISER_TOUS_ARCS 33208
#define ID_RECALCULER_CENTROIDES 33209
#define ID_SUPPRIMER_ARCS_DOUBLES 33202
#define ID_FUSIONNER_ARCS_CONNEXES 33203
#define ID_REUNIR_ZONES_MEME_VALEUR 33261
#define ID_NETTOYAGE_TOTAL 33204
#define ID_SUPPRIMER_OBJETS_DUPLIQUES 33210
#define ID_JOINDRE_ARCS_SEPARES 33220
#define ID_JOINDRE_ARCS_MEME_VALEUR 33221
#define ID_DIVISER_AUX_NOEUDS 33222
#define ID_DIVISER_AUX_INTERSECTIONS 33223
#define ID_MODIFIER_CLES 33067

// Entries that do nothing, and the one that says so.
#define ID_DOCUMENT_ACCROCHAGE 33061
#define ID_ARC_LISSER 33103
#define ID_ARC_AXE_CENTRAL 33109
#define ID_ARC_DIVISER_SEGMENTS 33107
#define ID_DOCUMENT_AJOUTER 33057
#define ID_ARC_AJOUTER_SOMMETS 33105
#define ID_ARC_INVERSER_SENS 33101
