// What the editing engine asks of the view: repaints, the immediate drawing
// of a new line and the current tool mode. The view fills the table; the
// defaults (tests, tools) do nothing.
#pragma once

#include "platform/TypesWindows.h"

struct LiensEdition {
  // Invalidates the whole main window.
  void (*InvaliderVue)();
  // Invalidates a rectangle of the view (pixels, right and bottom excluded).
  void (*InvaliderRectangle)(int x1, int y1, int x2, int y2);
  // Draws arc i of the document at once in a colour.
  void (*TracerArc)(int i, COLORREF couleur);
  // The current tool mode, and a change of it.
  int (*ModeOutil)();
};

extern LiensEdition LiensVue;
LiensEdition LiensEditionParDefaut();

// A document position to a view pixel through the current projection.
void GeoVersEcran(double x, double y, int& px, int& py);
