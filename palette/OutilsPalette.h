// Small rules shared by the colour choosers and the palette editors.
#pragma once

#include "platform/Couleur.h"

class CDC;
class CWnd;

// The colour of a palette entry as a plain colour value (the low byte of
// each of its red, green and blue levels).
COLORREF CouleurEntree(int entree);

// The same, marked as a colour to match in the palette (top byte 2): what the
// editors hand to the colour modification dialog.
COLORREF CouleurEntreeRelative(int entree);

// Sets the three levels of an entry.
void EcrireEntree(int entree, int rouge, int vert, int bleu);

// A colour value as red, green and blue: a palette-index colour (top byte 1)
// stands for its entry; otherwise the three low bytes.
COLORREF CouleurAbsolue(COLORREF couleur);

// After a palette edit shown in a window: the platform palette follows, and
// the window repaints itself where the display has no palette to animate.
void AnimerEtRepeindre(CWnd* fenetre);

// Places a push button of a dialog (client pixels).
void PlacerBouton(CWnd* dialogue, int id, int x, int y, int largeur, int hauteur);

// Sizes a dialog and centres it on its parent, or places it at (x, y).
void DimensionnerCentrer(CWnd* dialogue, int largeur, int hauteur);
void PlacerDialogue(CWnd* dialogue, int x, int y, int largeur, int hauteur);

// Outline of a rectangle with a black pen of width 1 (one stroked path).
void EntourerNoir(CDC* dc, int x1, int y1, int x2, int y2);

// Drag feedback: a 12 x 12 square centred on the point, drawn in NOT-XOR on
// the window's client surface; drawing it again erases it.
void CarreGlissement(CWnd* fenetre, int x, int y);
