/*
 * Keeps one process-wide table that maps each window to its client image and two optional
 * callbacks. Windows fill or clear their entry with EnregistrerSurface. Device contexts fetch the
 * image with SurfaceClient, which first runs the window's actualiser, and then report changed
 * rectangles with SurfaceModifiee, which calls the window's modifiee. A window with no entry gets
 * nullptr and its changes are ignored.
 */
#include "platform/SurfaceFenetre.h"

#include <unordered_map>

namespace plateforme {

namespace {

struct Surface {
  QImage* image = nullptr;
  std::function<void(const RectangleModifie&)> modifiee;
  std::function<void()> actualiser;
};

// The table is a function-local static, so it is built on first use, whatever the order of static
// initialisation.
std::unordered_map<CWnd*, Surface>& Surfaces() {
  static std::unordered_map<CWnd*, Surface> surfaces;
  return surfaces;
}

}  // namespace

void EnregistrerSurface(CWnd* fenetre, QImage* surface, std::function<void(const RectangleModifie&)> modifiee,
                        std::function<void()> actualiser) {
  // A null surface removes the whole entry, and its callbacks with it.
  if (!surface) {
    Surfaces().erase(fenetre);
    return;
  }
  Surfaces()[fenetre] = Surface{surface, std::move(modifiee), std::move(actualiser)};
}

QImage* SurfaceClient(CWnd* fenetre) {
  auto it = Surfaces().find(fenetre);
  if (it == Surfaces().end()) return nullptr;
  if (it->second.actualiser) {
    // The window may register its surface again meanwhile.
    const std::function<void()> actualiser = it->second.actualiser;
    actualiser();
    it = Surfaces().find(fenetre);
    if (it == Surfaces().end()) return nullptr;
  }
  return it->second.image;
}

void SurfaceModifiee(CWnd* fenetre, const RectangleModifie& rectangle) {
  auto it = Surfaces().find(fenetre);
  if (it != Surfaces().end() && it->second.modifiee) it->second.modifiee(rectangle);
}

}  // namespace plateforme
