// What the legend editors, palettes and cartography pages ask of the program
// above them: a device context on the view (to preview a legend straight
// into it) and its release, the view redrawn at once, the backgrounds
// redrawn from the display list, one entry of the display list drawn again,
// a text in the status bar and whether Esc was pressed during a long scan.
// The frame fills the table when it is created; the defaults (tests, tools)
// draw nowhere, show nothing and never see Esc.
#pragma once

class CDC;

struct LiensThematique {
  // A device context on the view (null when there is none), given back by
  // LibererDCVue.
  CDC* (*ObtenirDCVue)();
  void (*LibererDCVue)(CDC* dc);
  // The whole view invalidated and repainted at once.
  void (*RedessinerVue)();
  // Every background of the view drawn again from the display list.
  void (*RedessinerFonds)();
  // Entry i (0-based) of the display list drawn again over the canvas.
  void (*RedessinerEntree)(int entree);
  // A text in the status bar.
  void (*AfficherEtat)(const char* texte);
  // Takes the waiting keyboard and mouse input; 1 when Esc was among it.
  int (*EchapDemande)();
};

extern LiensThematique LiensCadreThematique;
LiensThematique LiensThematiqueParDefaut();
