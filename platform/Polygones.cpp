// Scan conversion of polygons with the Windows fill convention.
#include "platform/DCInterne.h"

#include <algorithm>
#include <cmath>

namespace plateforme {

namespace {

struct Arete {
  int yHaut, yBas;  // rows yHaut .. yBas-1
  double x, pente;  // x at the current row, change per row
  int sens;         // +1 downwards, -1 upwards
};

}  // namespace

void SpansPolygones(const POINT* points, const int* nombres, int polygones, int mode,
                    const std::function<void(int y, int x0, int x1)>& span) {
  std::vector<Arete> aretes;
  const POINT* p = points;
  for (int k = 0; k < polygones; ++k) {
    int n = nombres[k];
    for (int i = 0; i < n; ++i) {
      POINT a = p[i], b = p[(i + 1) % n];
      if (a.y == b.y) continue;
      int sens = 1;
      if (a.y > b.y) std::swap(a, b), sens = -1;
      double pente = static_cast<double>(b.x - a.x) / (b.y - a.y);
      aretes.push_back(Arete{a.y, b.y, static_cast<double>(a.x), pente, sens});
    }
    p += n;
  }
  if (aretes.empty()) return;
  std::sort(aretes.begin(), aretes.end(), [](const Arete& a, const Arete& b) { return a.yHaut < b.yHaut; });
  int yMax = aretes.front().yBas;
  for (const Arete& a : aretes) yMax = std::max(yMax, a.yBas);

  std::vector<Arete*> actives;
  std::vector<std::pair<double, int>> croisements;
  std::size_t suivante = 0;
  for (int y = aretes.front().yHaut; y < yMax; ++y) {
    while (suivante < aretes.size() && aretes[suivante].yHaut == y) actives.push_back(&aretes[suivante++]);
    actives.erase(std::remove_if(actives.begin(), actives.end(), [y](const Arete* a) { return a->yBas <= y; }),
                  actives.end());
    if (actives.empty()) {
      if (suivante < aretes.size()) y = aretes[suivante].yHaut - 1;
      continue;
    }
    croisements.clear();
    for (Arete* a : actives) {
      croisements.emplace_back(a->x + (y - a->yHaut) * a->pente, a->sens);
    }
    std::sort(croisements.begin(), croisements.end());
    // Pixel x is inside when x lies in [left crossing, right crossing).
    auto emettre = [&](double g, double d) {
      int x0 = static_cast<int>(std::ceil(g - 1e-9));
      int x1 = static_cast<int>(std::ceil(d - 1e-9));
      if (x1 > x0) span(y, x0, x1);
    };
    if (mode == WINDING) {
      int enroulement = 0;
      double debut = 0;
      for (const auto& c : croisements) {
        int avant = enroulement;
        enroulement += c.second;
        if (avant == 0 && enroulement != 0) debut = c.first;
        else if (avant != 0 && enroulement == 0) emettre(debut, c.first);
      }
    } else {
      for (std::size_t i = 0; i + 1 < croisements.size(); i += 2) emettre(croisements[i].first, croisements[i + 1].first);
    }
  }
}

}  // namespace plateforme
