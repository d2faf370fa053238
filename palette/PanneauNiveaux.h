// The level-bar panel shared by the palette windows and the palette editors:
// three vertical bars of 32 bands for red, green and blue (level 0 at the
// bottom, 255 at the top), a step arrow above and below each bar, and under
// them the cyan, magenta and yellow percentages with their own step arrows.
// All positions are client pixels; a panel may be drawn shifted to the right.
#pragma once

#include "platform/Couleur.h"

class CDC;

namespace panneau {

constexpr int kCanaux = 3;
constexpr int kBandes = 32;
// A band shows 8 levels: band k has its channel at 8k.
constexpr int kPasBande = 8;
// Left edge of the red bar; the green and blue bars follow every 50 pixels.
constexpr int kGaucheBarre = 41;
constexpr int kPasBarres = 50;
// A move with only the left button held inside these bounds drags along a bar.
constexpr int kGlissementGauche = 40, kGlissementDroite = 161;
constexpr int kGlissementHaut = 148, kGlissementBas = 430;

// The channel (0 red, 1 green, 2 blue) whose bar column holds x, or -1.
int CanalSousX(int x, int decalage = 0);

// Level of a channel after a click at height y on its bar: a height on the
// bar sets it, the arrows step it by one within 0-255; other heights leave it.
int NiveauApresClicBarre(int niveau, int y);
// The same on the percentage arrows: the cyan, magenta or yellow percentage
// steps by one within 0-100 and the level follows.
int NiveauApresClicPourcentage(int niveau, int y);

// A left click on the panel: applies the bar or percentage rule to the
// channel under it. True when the click fell on a bar column at a height one
// of the rules handles (the window then repaints).
bool Cliquer(int x, int y, int niveaux[kCanaux], bool pourcentages = true, int decalage = 0);

// Whether a mouse move counts as a click on the bars.
bool Glissement(unsigned drapeaux, int x, int y, int decalage = 0);

// Band colours: computed from the colour (the other two channels unchanged),
// or those of three blocks of 32 palette entries from base.
void BandesCalculees(const int niveaux[kCanaux], COLORREF bandes[kCanaux][kBandes]);
void BandesEntrees(int base, COLORREF bandes[kCanaux][kBandes]);
// Fills the three blocks of 32 scratch entries from base so that their bands
// follow palette animation: block c holds the colour with channel c at 8k.
void RemplirBarresTravail(int base, int rouge, int vert, int bleu);

// Draws the bars, their labels, arrows, marks and level texts, and the
// percentage rows when asked.
void Tracer(CDC* dc, const int niveaux[kCanaux], const COLORREF bandes[kCanaux][kBandes], bool pourcentages,
            int decalage = 0);

}  // namespace panneau
