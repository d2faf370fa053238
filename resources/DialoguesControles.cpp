// Dialog templates of the contour value test and of the zone overlap test.
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsControles.h"
#include "resources/OutilsModeles.h"

namespace plateforme {

namespace {

// Both interval boxes sit beside their labels with width 12 and get no initial text. OK_ANNULER
// ends the list.
const ControleModele Controles556[] = {
    {IDC_STATIC, CTRL_STATIQUE, "Maximum interval between two lines:"},
    {IDC_INTERVALLE_MAXIMUM, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    {IDC_STATIC, CTRL_STATIQUE, "Minimum interval between two lines:"},
    {IDC_INTERVALLE_MINIMUM, CTRL_EDITION, nullptr, ES_AUTOHSCROLL, DISP_MEME_LIGNE, 12},
    OK_ANNULER,
};
// The two radios form one group opened by the WS_GROUP on the first, inside the group box.
const ControleModele Controles561[] = {
    {IDC_STATIC, CTRL_GROUPE, "Indiquer les erreurs "},
    {IDC_MODE_AU_FUR, CTRL_RADIO, "Au fur et à mesure du test", WS_GROUP},
    {IDC_MODE_A_LA_FIN, CTRL_RADIO, "Uniquement à la fin du test"},
    {IDC_STATIC, CTRL_FIN_GROUPE},
    OK_ANNULER,
};

}  // namespace

// The contour value test dialog.
extern const ModeleDialogue Modele556 = {IDD_TEST_VALEUR, "Test values of the lines", Controles556,
                                         Nombre(Controles556)};
// The zone overlap test dialog.
extern const ModeleDialogue Modele561 = {IDD_TEST_SUPERPOSITION, "Test de superposition de zones", Controles561,
                                         Nombre(Controles561)};

}  // namespace plateforme
