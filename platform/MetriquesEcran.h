// What the program reads of the display when it starts: size in pixels,
// logical pixels per inch and whether it is a palette device.
#pragma once

namespace plateforme {

struct MetriquesEcran {
  int largeur = 1024;          // pixels
  int hauteur = 768;           // pixels
  int pixelsParPouceX = 96;    // logical pixels per inch, horizontal
  int capacitesRaster = 0;     // RC_PALETTE (0x100) set on a palette device
};

// The primary screen of the running Qt application. Before the application
// object exists, or without a screen, the defaults above. The display is
// always true colour here, so capacitesRaster never holds RC_PALETTE.
MetriquesEcran LireMetriquesEcran();

}  // namespace plateforme
