// The pen of what is being digitised: solid, of the digitising width and
// colour, on the view with the display palette realised. The rubber band is
// drawn in NOT-XOR mix, so that drawing it twice restores the view; a fixed
// segment is drawn in copy mix.
#pragma once

class CDC;

enum class MixTrait { Copie, Inverse };

void TracerTraitSaisie(CDC* dc, int x1, int y1, int x2, int y2, MixTrait mix);

// The ground length in metres of a segment of the view (pixels).
double LongueurTerrain(int x1, int y1, int x2, int y2);
