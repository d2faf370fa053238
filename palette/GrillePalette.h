// The grid of palette entries shown by the colour choosers and the palette
// windows: the thematic block (entries 2-101, ten rows), the imagery block
// (102-229, thirteen rows, the last of eight cells) and the fixed colours
// (236-255, two rows), ten cells of 19 x 19 pixels a row on a 20-pixel pitch.
// Entries 0, 1 and 230-235 are never shown.
#pragma once

#include "platform/Couleur.h"

class CDC;

struct BlocGrille {
  int premiere;  // first entry
  int nombre;    // entries in the block
  int haut;      // top of the block's first row
};

struct GrillePalette {
  int gauche;           // left edge of the first column
  BlocGrille blocs[3];  // thematic, imagery, fixed

  static constexpr int kPas = 20;
  static constexpr int kCellule = 19;
  static constexpr int kColonnes = 10;

  // Top-left corner of an entry's cell; false when the grid does not show it.
  bool Coin(int entree, int& x, int& y) const;
  // Fills every cell with its entry's colour.
  void Tracer(CDC* dc) const;
  // The selection outline of an entry: from one pixel above-left of the cell
  // to 19 pixels below-right of its corner.
  void Entourer(CDC* dc, int entree) const;
};

// The grid of the colour choosers (left edge 10, blocks at 10, 220, 490) and
// of the palette windows (left edge 190, blocks at 40, 250, 520).
extern const GrillePalette GrilleChoix;
extern const GrillePalette GrilleFenetre;
