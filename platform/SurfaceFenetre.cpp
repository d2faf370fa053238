#include "platform/SurfaceFenetre.h"

#include <unordered_map>

namespace plateforme {

namespace {

struct Surface {
  QImage* image = nullptr;
  std::function<void(const RectangleModifie&)> modifiee;
};

std::unordered_map<CWnd*, Surface>& Surfaces() {
  static std::unordered_map<CWnd*, Surface> surfaces;
  return surfaces;
}

}  // namespace

void EnregistrerSurface(CWnd* fenetre, QImage* surface, std::function<void(const RectangleModifie&)> modifiee) {
  if (!surface) {
    Surfaces().erase(fenetre);
    return;
  }
  Surfaces()[fenetre] = Surface{surface, std::move(modifiee)};
}

QImage* SurfaceClient(CWnd* fenetre) {
  auto it = Surfaces().find(fenetre);
  return it == Surfaces().end() ? nullptr : it->second.image;
}

void SurfaceModifiee(CWnd* fenetre, const RectangleModifie& rectangle) {
  auto it = Surfaces().find(fenetre);
  if (it != Surfaces().end() && it->second.modifiee) it->second.modifiee(rectangle);
}

}  // namespace plateforme
