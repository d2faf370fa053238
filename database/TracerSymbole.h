// The point symbol shapes 0-25: one symbol at (x, y) of half-size c pixels
// with the pen and brush that the caller selected. halo: the caller's halo
// flag (shapes 1-7 first stroke a one-pixel-larger outline in the halo
// colour); remplissage: null strokes the closed outlines only, otherwise
// they are stroked and filled with the selected brush (circles are always
// filled by the selected brush).
#pragma once

class CBrush;
class CDC;

void TracerSymbole(const int* halo, CDC* dc, int forme, int x, int y, int c, const CBrush* remplissage);
