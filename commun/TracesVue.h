// Small drawing routines of the view that the document drawing and the
// background drawers share: the cross marking a vertex or a digitised point,
// and the brush of a zone by its style code.
#pragma once

#include "platform/TypesWindows.h"

class CDC;
class CBrush;

// The cross of a vertex: its size and thickness come from the preferences
// ".TailleCroix" and ".EpaisseurCroix"; every pixel is set one by one.
void TracerCroixSommet(CDC* dc, int x, int y, COLORREF couleur);

// Zone brush style codes.
enum StyleBrosseZone : int {
  BrosseAucune = 0,
  BrossePleine = 1,
  BrosseCroisementDiagonal = 2,
  BrosseDiagonaleDescendante = 3,
  BrosseDiagonaleMontante = 4,
  BrosseCroisement = 5,
  BrosseHorizontale = 6,
  BrosseVerticale = 7,
  BrosseDamier = 8,
};

// Makes the brush of a style code in the brush object: 0 for code 0 (the
// stock null brush), 1 otherwise; codes above 8 are solid.
int CreerBrosseZone(CBrush& brosse, COLORREF couleur, int style);
