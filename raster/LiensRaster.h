// What the raster image asks of the main frame above it: the frame's
// pixel-selection window, which holds the operation sequence, and the view's
// reaction to a projection read from an image description. The frame fills
// the table at start-up; the defaults (tests, tools) have no window and do
// nothing.
#pragma once

class CFenetreImage;
class CFenetreZoom;

struct LiensRaster {
  // The frame's pixel-selection window; null without a frame.
  CFenetreZoom* (*FenetreZoom)();
  // The frame's overview; null without a frame.
  CFenetreImage* (*FenetreImage)();
  // The database projection changed: the study window is projected anew,
  // the view redrawn and the Projection menu's check marks set.
  void (*ApresProjection)();
};

extern LiensRaster LiensImage;
LiensRaster LiensRasterParDefaut();
