// The study-window bounds of many document positions, converted a run at a
// time through Liens.DocumentVersFenetre: the windows of arcs and the extent
// of a points document.
#pragma once

#include "document/PointQuiral.h"

// Positions are converted in runs of this many.
inline constexpr int LotFenetre = 64;

// The n positions from debut (n at most LotFenetre) of a source: where they
// lie, or made in tampon (uninitialised room for LotFenetre).
using LotPositions = const CPointQuiral* (*)(const void* source, int debut, int n, CPointQuiral* tampon);

// The bounds {umin, vmin, umax, vmax} of the n > 0 positions of source,
// exactly as converting them in order and keeping each smaller or larger u
// and v (ElargirBornes) gives them.
void CalculerBornesFenetre(const void* source, LotPositions lot, int n, double bornes[4]);
