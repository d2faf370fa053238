// What the palette dialogs ask of the program above them: the backgrounds
// redrawn after a palette change, and the main frame's reaction when its
// modeless palette dialog closes. The dialogs call through this table so
// that they are used (and tested) with or without a frame and a view; the
// shell points the entries at the real objects. The defaults do nothing.
#pragma once

struct LiensPalette {
  // Redraws every background of the view (the display list) from the palette.
  void (*RedessinerFonds)();
  // The modeless palette dialog closed: tool mode 0, menus enabled again.
  void (*TerminerOutilPalette)();
};

extern LiensPalette LiensDialoguesPalette;

// After a palette edit: on a display without a hardware palette the
// backgrounds are redrawn (animation does not reach the screen there).
void RedessinerFondsApresPalette();
