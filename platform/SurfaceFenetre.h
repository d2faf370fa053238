// Bridge between windows and device contexts. A window that the program
// paints (the view, owner-drawn controls, previews) owns a persistent client
// surface: a 32-bit image at its client size that its widget shows. Device
// contexts draw into it (inside or outside a paint) and tell the window which
// rectangle changed. Windows register their surface here; device contexts
// find it here, so neither needs the other's classes.
#pragma once

#include <functional>

class CWnd;
class QImage;

namespace plateforme {

struct RectangleModifie {
  int gauche, haut, droite, bas;  // client pixels, right and bottom excluded
};

// Called by a window when its surface is created or resized (nullptr removes
// it). actualiser, when given, runs before the surface is handed out: a
// surface that lives in the window system's buffer follows that buffer.
void EnregistrerSurface(CWnd* fenetre, QImage* surface, std::function<void(const RectangleModifie&)> modifiee,
                        std::function<void()> actualiser = nullptr);

// The client surface of a window, or nullptr when it has none.
QImage* SurfaceClient(CWnd* fenetre);

// Tells the window that part of its surface changed: it shows it soon.
void SurfaceModifiee(CWnd* fenetre, const RectangleModifie& rectangle);

}  // namespace plateforme
