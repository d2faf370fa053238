// Fill patterns: pattern 1 is solid, 2-82 hatches, dots, bricks and tufts.
// On the screen a pattern is drawn pixel by pixel from a rule on the pixel's
// coordinates; on a printer the same number is drawn with pens and brushes
// at a size that does not depend on the pixel grid.
#pragma once

// 1 when pixel (x, y) is set in pattern numero on the screen, else 0.
// Remainders are those of truncated division, so the rules continue into
// negative coordinates with the sign of the coordinate.
int TesterPixelTrame(int x, int y, int numero);

// How a pattern is drawn on a printer.
struct TrameParam {
  int Genre = 1;        // 0 nothing, 1 solid, 2 dots, 4-9 lines, 10 bricks, 11 tufts
  int Epaisseur = 10;   // pen width
  int Espacement = 200; // spacing

  void Initialiser();
  void DefinirParNumero(int numero);
};
