/*
 * Fills the raster link table with defaults, where both windows are null and the projection
 * reaction does nothing.
 */
#include "raster/LiensRaster.h"

LiensRaster LiensRasterParDefaut() {
  LiensRaster l;
  l.FenetreZoom = []() -> CFenetreZoom* { return nullptr; };
  l.FenetreImage = []() -> CFenetreImage* { return nullptr; };
  l.ApresProjection = [] {};
  return l;
}

LiensRaster LiensImage = LiensRasterParDefaut();
