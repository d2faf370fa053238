// What the editing engine asks of the view: repaints, the immediate drawing
// of a new line and the current tool mode. The view fills the table; the
// defaults (tests, tools) do nothing.
#pragma once

#include "platform/TypesWindows.h"

class CDC;

struct LiensEdition {
  // Invalidates the whole main window.
  void (*InvaliderVue)();
  // Invalidates a rectangle of the view (pixels, right and bottom excluded).
  void (*InvaliderRectangle)(int x1, int y1, int x2, int y2);
  // Draws arc i of the document at once in a colour.
  void (*TracerArc)(int i, COLORREF couleur);
  // The current tool mode.
  int (*ModeOutil)();
  // The study window's displayed window (study-window coordinates x1, y1,
  // x2, y2); 0 when no database is open.
  int (*LireFenetreEtude)(double fenetre[4]);
  // Shows another window of the study window and redraws the backgrounds.
  void (*ChangerFenetreEtude)(double x1, double y1, double x2, double y2);
  // The main frame's display flags that the document drawing reads:
  // Display > Arcs direction, Display > Closure of zones, and check flag k
  // (0 coherence, 1 loops, 2 centroids, 3 duplicated centroids, 4 overlaps,
  // 5 intersections).
  int (*AfficherSensArcs)();
  int (*AfficherFermetureZones)();
  int (*DrapeauControle)(int k);
  // The background canvas from which the edit-style drawing copies erased
  // pixels back; null when there is none.
  CDC* (*Canevas)();
  // Writes a progress text into the status bar.
  void (*AfficherEtat)(const char* texte);
  // Takes the keyboard and mouse input waiting for the program without
  // acting on it; 1 when Esc was among it.
  int (*EchapDemande)();
};

extern LiensEdition LiensVue;
LiensEdition LiensEditionParDefaut();

// A document position to a view pixel through the current projection.
void GeoVersEcran(double x, double y, int& px, int& py);
