// Dialog templates of the Document menu's checks, cleaning and joins.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsControles.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

const ControleModele Controles515[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Tolerance to snap nodes within:"},
    {IDC_TOLERANCE_NOEUDS, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "metres", 0, DISP_MEME_LIGNE},
    OK_ANNULER,
};
const ControleModele Controles539[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Tolerance to snap nodes within:"},
    {IDC_TOLERANCE_JOINTURE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "metres", 0, DISP_MEME_LIGNE},
    {IDC_STATIC, CTRL_STATIQUE, "Number of iterations (1-10):"},
    {IDC_ITERATIONS, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 6},
    OK_ANNULER,
};
const ControleModele Controles540[] = {
    {IDC_ARCS_ISOLES, CTRL_CASE, "Delete isolated arcs"},
    {IDC_ARCS_SANS_ZONE, CTRL_CASE, "Delete arcs without zone"},
    {IDC_CENTROIDES_ISOLES, CTRL_CASE, "Delete all isolated centroids"},
    {IDC_ARCS_DOUBLES, CTRL_CASE, "Delete all duplicated arcs"},
    {IDC_ARCS_CONNEXES, CTRL_CASE, "Merge all connected arcs"},
    {IDC_RECALCULER_CENTROIDES, CTRL_CASE, "Recalculate all centroids"},
    {IDC_FILTRER_ARCS, CTRL_CASE, "Filter all arcs"},
    {IDC_SURFACE_STATIQUE, CTRL_STATIQUE, "Minimum surface between three points :"},
    {IDC_SURFACE, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_SURFACE_UNITE, CTRL_STATIQUE, "m ²", 0, DISP_MEME_LIGNE},
    OK_ANNULER,
};
const ControleModele Controles556[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Maximum interval between two lines:"},
    {IDC_INTERVALLE_MAXIMUM, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "Minimum interval between two lines:"},
    {IDC_INTERVALLE_MINIMUM, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    OK_ANNULER,
};
const ControleModele Controles559[] = {
    {IDC_TOUS_CENTROIDES, CTRL_RADIO, "centroid of all zones, even without error", WS_GROUP},
    {IDC_CENTROIDES_FAUX, CTRL_RADIO, "only centroid for the zones with a centroid error"},
    OK_ANNULER,
};
const ControleModele Controles561[] = {
    {IDC_STATIC, CTRL_GROUPE, "Indiquer les erreurs "},
    {IDC_MODE_AU_FUR, CTRL_RADIO, "Au fur et à mesure du test", WS_GROUP},
    {IDC_MODE_A_LA_FIN, CTRL_RADIO, "Uniquement à la fin du test"},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    OK_ANNULER,
};
const ControleModele Controles566[] = {
    {IDC_REUNIR_MEME_VALEUR, CTRL_CASE,
     "Réunion autorisée si et seulement si les clés ou valeurs sont identiques"},
    {IDC_REUNIR_ARC_COMMUN, CTRL_CASE, "Réunion autorisée si et seulement si les zones partagent au moins un arc"},
    {IDC_REUNIR_RECALCULER, CTRL_CASE, "Recalculer la position du centroïde après la réunion de deux zones"},
    OK_ANNULER,
};

}  // namespace

extern const ModeleDialogue Modele515 = {IDD_DISTANCE, " Distance", Controles515, Nombre(Controles515)};
extern const ModeleDialogue Modele539 = {IDD_JOINTURE_VALEUR, " Join arcs sharing same value", Controles539,
                                         Nombre(Controles539)};
extern const ModeleDialogue Modele540 = {IDD_NETTOYER, " Clean document", Controles540, Nombre(Controles540)};
extern const ModeleDialogue Modele556 = {IDD_TEST_VALEUR, "Test values of the lines", Controles556,
                                         Nombre(Controles556)};
extern const ModeleDialogue Modele559 = {IDD_NETTOYER_CENTROIDES, " Recalculate zone centroids", Controles559,
                                         Nombre(Controles559)};
extern const ModeleDialogue Modele561 = {IDD_TEST_SUPERPOSITION, "Test de superposition de zones", Controles561,
                                         Nombre(Controles561)};
extern const ModeleDialogue Modele566 = {IDD_REUNIR_TOUTES_ZONES, "Réunir des zones", Controles566,
                                         Nombre(Controles566)};

}  // namespace plateforme
