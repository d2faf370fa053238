// What a colour button or a colour-and-pattern button opens. On a palette
// display the palette choosers (an entry of the display palette); on a true-
// colour display the palette windows (any colour). Each returns true when
// the user confirmed with OK and then updates the values; Cancel leaves them.
#pragma once

#include "platform/Couleur.h"

class CWnd;

// Colour buttons: the colour chosen (on a palette display, the colour of the
// entry chosen, the nearest entry to the given colour starting selected).
bool ChoisirCouleurBouton(CWnd* parent, COLORREF& couleur);

// Colour-and-pattern buttons. On a palette display the chooser opens only
// when the colour is an entry of the thematic range (2-101); otherwise
// nothing opens and false is returned.
bool ChoisirCouleurTrameBouton(CWnd* parent, COLORREF& couleur, int& trame);
