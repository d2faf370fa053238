/*
 * Places palette entries in a grid of three blocks: Coin maps an entry to its cell, and Tracer and
 * Entourer draw through it.
 */
#include "palette/GrillePalette.h"

#include "palette/OutilsPalette.h"
#include "platform/DC.h"

const GrillePalette GrilleChoix = {10, {{2, 100, 10}, {102, 128, 220}, {236, 20, 490}}};
const GrillePalette GrilleFenetre = {190, {{2, 100, 40}, {102, 128, 250}, {236, 20, 520}}};

bool GrillePalette::Coin(int entree, int& x, int& y) const {
  for (const BlocGrille& b : blocs) {
    const int decalage = entree - b.premiere;
    if (decalage < 0 || decalage >= b.nombre) continue;
    // Entry 125 in GrilleChoix is offset 23 in the imagery block: column 3, row 2, corner (70,
    // 260).
    x = gauche + kPas * (decalage % kColonnes);
    y = b.haut + kPas * (decalage / kColonnes);
    return true;
  }
  // Entries 0, 1 and 230-235 fall in no block.
  return false;
}

void GrillePalette::Tracer(CDC* dc) const {
  for (const BlocGrille& b : blocs)
    for (int i = 0; i < b.nombre; ++i) {
      int x = 0, y = 0;
      Coin(b.premiere + i, x, y);
      dc->FillSolidRect(x, y, kCellule, kCellule, CouleurEntree(b.premiere + i));
    }
}

void GrillePalette::Entourer(CDC* dc, int entree) const {
  int x = 0, y = 0;
  if (Coin(entree, x, y)) EntourerNoir(dc, x - 1, y - 1, x + kCellule, y + kCellule);
}
