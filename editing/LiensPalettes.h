// What the digitising palettes ask of the main frame and the view, above
// the editing floor: a device context on the view for the rubber band, the
// distance field of the coordinates window, the menu bar, the end of a
// temporary tool and the chooser of the snapping relation. The frame fills
// the table when it is created; the defaults (tests, tools) draw nowhere and
// choose nothing.
#pragma once

class CDC;
class CString;

struct LiensPalettes {
  // A device context on the view (null when there is none), given back by
  // LibererDCVue.
  CDC* (*ObtenirDCVue)();
  void (*LibererDCVue)(CDC* dc);
  // The ground length shown in the coordinates window; -1 shows "***".
  void (*AfficherDistance)(double metres);
  // Enables the menu bar again after a tool that disabled it.
  void (*ActiverMenus)();
  // Disables the menu bar while a tool runs.
  void (*DesactiverMenus)();
  // Ends a temporary tool: back to the mode that suits the document.
  void (*RetablirModeOutil)();
  // Lets the user choose, in a chooser of that title, the relation that
  // clicked points snap to; its 1-based index (0: none chosen) and its name.
  int (*ChoisirRelationAccrochage)(const char* titre, CString& nom);
};

extern LiensPalettes LiensCadrePalettes;
LiensPalettes LiensPalettesParDefaut();
