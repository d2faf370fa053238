// The "Palette" menu (304) of the legend editors: the display palette's
// dialogs (Modify, Benday, Contrast, Gradation) and standard palettes run
// on its working range from inside an editor, which then repaints. The
// nominal editors work on the thematic range and give the imagery range
// back when it was the one in use; the numeric editor works on the range of
// its relation (imagery for mosaics) and gives back the range that was in
// use. Load and Save have no command in the editors.
#pragma once

#include "platform/TypesWindows.h"

class CWnd;

struct EditeurPalette {
  CWnd* fenetre;
  bool numerique;           // the numeric colour editor
  bool repeindreSiPalette;  // Benday and Contrast repaint on a palette display too
  bool plageImagerie;       // numeric editor of a mosaic
  int premiere, derniere;   // numeric editor: its palette ramp's entries (Gradation)
};

// Runs one command of menu 304; false for a command the menu does not
// hold here.
bool ExecuterMenuPalette(const EditeurPalette& editeur, UINT commande);
