// Edits of arcs that the view's mouse and keys share: a vertex moved to a
// pixel (dropped after a drag or nudged by an arrow key) with its journal
// entries, the automatic join of a dropped end and the nodes that follow
// it, and the selection of arcs by a rectangle.
#pragma once

#include "platform/Geometrie.h"

class CDC;

// Moves vertex s of arc a to the document position of a pixel: one journal
// entry for the arc (with ".Locked" and an end vertex, one for each arc
// whose end follows; when they do not all fit the journal is emptied), the
// end joined to the nearest arc end within the gap when `jonction` is set
// and the automatic join is on, the arc redrawn in the selection colour,
// the followers moved and redrawn. dc may be null (nothing drawn).
void DeplacerSommetVu(CDC* dc, int a, int s, CPoint pixel, bool jonction);

// The end that a vertex of arc a dropped at `pixel` joins: the arc end
// nearest to the pixel within the gap, every end at the vertex's old
// position (ancienX, ancienY) left out; arcs by index, first end before
// last, the first of equal distances kept. False when none is near enough.
bool ChercherJonction(int a, double ancienX, double ancienY, CPoint pixel, double& x, double& y);

// Adds the arcs of the rectangle from `ancrage` to `curseur` to the
// selection: drawn from left to right, the arcs whose window lies strictly
// inside it; from right to left, those whose window touches or crosses it.
void SelectionnerArcsRectangle(CPoint ancrage, CPoint curseur);
