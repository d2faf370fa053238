// Fill patterns: pattern 1 is solid, 2-82 hatches, dots, bricks and tufts.
// On the screen a pattern is drawn pixel by pixel from a rule on the pixel's
// coordinates; on a printer the same number is drawn with pens and brushes
// at a size that does not depend on the pixel grid.
#pragma once

#include "platform/Couleur.h"
#include "platform/Geometrie.h"

class CDC;
class CWnd;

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
  // Draws the pattern over the rectangle (either corner order) with pens and
  // brushes; in MM_LOMETRIC spacing and width are tenths of a millimetre.
  void RemplirRectangle(CDC* dc, int x1, int y1, int x2, int y2, COLORREF couleur) const;
};

// Fills a rectangle given by two corners in either order. Pattern 1 paints
// the solid rectangle (x1, y1)-(x2 + 1, y2 + 1); on a printer the pattern is
// drawn by TrameParam; on the screen every pixel x1 <= x < x2, y1 <= y < y2
// set by the pattern is painted and the others are left as they were.
void RemplirRectangleTrame(CDC* dc, int x1, int y1, int x2, int y2, COLORREF couleur, int numero);
// The same on a rectangle record used as it is (the solid case paints exactly
// its corners).
void RemplirRectTrame(CDC* dc, const RECT& rectangle, COLORREF couleur, int numero);

// Outline of the rectangle as one path stroked with the selected pen.
void TracerContourRectangle(CDC* dc, int x1, int y1, int x2, int y2);

// Samples around a dialog's control: a rectangle 10 pixels larger than the
// control on every side, solid or in the pattern, painted before the control
// so that a coloured frame shows around it. Nothing when either is missing.
void TracerEchantillonCouleur(CWnd* fenetre, CDC* dc, CWnd* controle, COLORREF couleur);
void TracerEchantillonTrame(CWnd* fenetre, CDC* dc, CWnd* controle, COLORREF couleur, int numero);
