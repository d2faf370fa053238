/*
 * Maps a tool mode and an interface language to a constant status prompt. Each prompt is stored as
 * a French, Spanish and English triple, and Choisir picks one string from it. TexteChoixModeOutil
 * gives the prompt for entering a mode. TexteRetourModeOutil gives the prompt for taking a mode
 * back, which reuses the entry prompt unless the mode has its own return text or none.
 */
#include "shell/TexteModeOutil.h"

#include "commun/ModesOutil.h"

namespace {

// One prompt in each of the three interface languages. Each pointer refers to a string literal, so
// the returned text lives for the whole run.
struct Triplet {
  const char* fr;
  const char* es;
  const char* en;
};

// Language 1 is Spanish and 2 is English. Every other value, including 0, negatives and 3, gives
// French; for example langue 3 returns t.fr.
const char* Choisir(const Triplet& t, int langue) {
  return langue == 1 ? t.es : (langue == 2 ? t.en : t.fr);
}

// Returned for modes with no prompt, so callers always get a valid empty string and never null.
const Triplet kVide = {"", "", ""};
const Triplet kSelection = {"Bouton de gauche pour sélectionner un objet", "Botón izquierdo para seleccionar un objeto",
                            "Left button to select an object"};
const Triplet kSelectionArcs = {"Sélection d'arcs", "Seleccion de arcos", "Arcs selection"};
const Triplet kSaisie = {"Bouton de gauche pour saisir un point", "Botón izquierdo para tomar un punto",
                         "Left button to digit a point"};
const Triplet kSaisieZone = {"Bouton de gauche pour sélectionner un arc", "Botón izquierdo para seleccionar un arco",
                             "Left button to select an arc"};
const Triplet kFenetre = {"Choisissez la nouvelle fenêtre sur l'écran (cliquer et tirer)...",
                          "Elejir la nueva ventana sobre la pantalla (click and drag)...",
                          "Choose the new window on the screen (click and drag)..."};
// Same text as kFenetre, except that each language starts in lower case.
const Triplet kFenetreRetour = {"choisissez la nouvelle fenêtre sur l'écran (cliquer et tirer)...",
                                "elejir la nueva ventana sobre la pantalla (click and drag)...",
                                "choose the new window on the screen (click and drag)..."};
const Triplet kZoomPlus = {"Bouton de gauche pour choisir le centre de la fenêtre, ESC pour sortir...",
                           "Botón izquierdo para tomar el centro de la ventana, ESC para salir...",
                           "Left button to digit the new window center, ESC to leave..."};
const Triplet kZoomMoins = {"Bouton de gauche pour choisir le centre de la fenêtre, ESC pour sortir...",
                            "Botón izquierdo para tomar el centro de la vantana, ESC para salir...",
                            "Left button to digit the new window center, ESC to leave..."};
const Triplet kZoomRectangle = {"Cliquez et déplacez pour définir la nouvelle fenêtre, ESC pour sortir...",
                                "Click y mover para definir la nueva ventana, ESC para salir...",
                                "Click and move to define the new window, ESC to leave..."};
// Differs from kZoomRectangle only in its English text, which says "drag" instead of "move".
const Triplet kZoomRectangleRetour = {"Cliquez et déplacez pour définir la nouvelle fenêtre, ESC pour sortir...",
                                      "Click y mover para definir la nueva ventana, ESC para salir...",
                                      "Click and drag to define the new window, ESC to leave..."};
const Triplet kDeplacement = {"Bouton de gauche pour choisir le centre du déplacement, ESC pour sortir...",
                              "Botón izquierdo para tomar el centro del desplazamiento, ESC para salir...",
                              "Left button to digit the center of the displacement, ESC to leave..."};
const Triplet kDeplacementRetour = {"Bouton de gauche pour choisir le centre du déplacement, ESC pour sortir...",
                                    "Botón izquierdo para tomar el centro del desplazamiento, ESC para salir...",
                                    "Left button to digit the center of displacement, ESC to leave..."};
const Triplet kAjoutSommets = {"Bouton de gauche pour ajouter des points, ESC pour sortir...",
                               "Botón izquierdo para añadir puntos, ESC para salir...",
                               "Left button to add new points, ESC to leave..."};
const Triplet kDivision = {"Bouton de gauche pour choisir le point de division, ESC pour sortir...",
                           "Botón izquierdo para tomar el punto de division, ESC para salir...",
                           "Left button to choose the point of division, ESC to leave..."};
// Same French and Spanish as kDivision; the English text is shorter.
const Triplet kDivisionRetour = {"Bouton de gauche pour choisir le point de division, ESC pour sortir...",
                                 "Botón izquierdo para tomar el punto de division, ESC para salir...",
                                 "Left button to digit the point, ESC to leave..."};
const Triplet kDeplacementSelection = {"Bouton de gauche pour déplacer la sélection, ESC pour sortir...",
                                       "Botón izquierdo para mover la selección, ESC para salir...",
                                       "Left button to move the selection, ESC to leave..."};
const Triplet kIncrement = {"Bouton de gauche pour choisir le segment d'intersection, ESC pour sortir...",
                            "Botón izquierdo para tomar el segmento de intersection, ESC para salir...",
                            "Left button for digit the intersection segment, ESC to leave..."};
const Triplet kDistance = {
    "Bouton de gauche pour saisir un point, bouton de droite pour terminer une ligne, ESC pour sortir...",
    "Botón izquierdo para tomar un punto, derecho para terminar una linea, ESC para salir...",
    "Left button for digit a point, right button to end the line, ESC to exit..."};

}  // namespace

// The three selection modes share one prompt, and so do point and arc digitising. Rectangle
// selection has a title-like text instead. Modes not listed, such as ModeRequeteEcran and
// ModeAucun, get the empty prompt.
const char* TexteChoixModeOutil(int mode, int langue) {
  switch (mode) {
    case ModeSelectionPoint:
    case ModeSelectionArc:
    case ModeSelectionZone: return Choisir(kSelection, langue);
    case ModeSelectionRectangle: return Choisir(kSelectionArcs, langue);
    case ModeSaisiePoint:
    case ModeSaisieArc: return Choisir(kSaisie, langue);
    case ModeSaisieZone: return Choisir(kSaisieZone, langue);
    case ModeChoixFenetre: return Choisir(kFenetre, langue);
    case ModeZoomPlus: return Choisir(kZoomPlus, langue);
    case ModeZoomMoins: return Choisir(kZoomMoins, langue);
    case ModeZoomRectangle: return Choisir(kZoomRectangle, langue);
    case ModeDeplacementVue: return Choisir(kDeplacement, langue);
    case ModeAjoutSommets: return Choisir(kAjoutSommets, langue);
    case ModeDivisionArc: return Choisir(kDivision, langue);
    case ModeDeplacementSelection: return Choisir(kDeplacementSelection, langue);
    case ModeIncrementValeur: return Choisir(kIncrement, langue);
    case ModeDistanceEcran: return Choisir(kDistance, langue);
    default: return Choisir(kVide, langue);
  }
}

const char* TexteRetourModeOutil(int mode, int langue) {
  switch (mode) {
    case ModeSelectionPoint:
    case ModeSelectionArc:
    case ModeSelectionZone:
    // Rectangle selection returns the click-to-select prompt rather than its entry text.
    case ModeSelectionRectangle: return Choisir(kSelection, langue);
    case ModeChoixFenetre: return Choisir(kFenetreRetour, langue);
    case ModeZoomRectangle: return Choisir(kZoomRectangleRetour, langue);
    case ModeDeplacementVue: return Choisir(kDeplacementRetour, langue);
    case ModeDivisionArc: return Choisir(kDivisionRetour, langue);
    case ModeIncrementValeur:
    case ModeRequeteEcran:
    case ModeDistanceEcran:
    // Increment and distance have entry prompts but are taken back with an empty one.
    case ModeAucun: return Choisir(kVide, langue);
    // Every other mode reuses its entry prompt. For example, ModeZoomPlus returns kZoomPlus, and
    // ModeSaisieZone returns kSaisieZone.
    default: return TexteChoixModeOutil(mode, langue);
  }
}
