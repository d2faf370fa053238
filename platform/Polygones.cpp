// Scan conversion of polygons with the Windows fill convention: a pixel is
// the integer point at its position; it is inside when that point is, left
// and top edges included, right and bottom excluded.
#include "platform/DCInterne.h"

#include <algorithm>
#include <cmath>

namespace plateforme {

namespace {

struct Arete {
  int yHaut, yBas;  // rows yHaut .. yBas-1
  double x0, y0, pente;
  int sens;  // +1 downwards, -1 upwards
};

}  // namespace

void SpansPolygonesF(const double* xy, const int* nombres, int polygones, int mode,
                     const std::function<void(int y, int x0, int x1)>& span) {
  // Working tables kept between calls: a view draws many polygons.
  static thread_local std::vector<Arete> aretes;
  static thread_local std::vector<Arete*> actives;
  static thread_local std::vector<std::pair<double, int>> croisements;
  aretes.clear();
  actives.clear();
  const double* p = xy;
  for (int k = 0; k < polygones; ++k) {
    int n = nombres[k];
    for (int i = 0; i < n; ++i) {
      double ax = p[2 * i], ay = p[2 * i + 1];
      int j = (i + 1) % n;
      double bx = p[2 * j], by = p[2 * j + 1];
      if (ay == by) continue;
      int sens = 1;
      if (ay > by) std::swap(ax, bx), std::swap(ay, by), sens = -1;
      int yHaut = static_cast<int>(std::ceil(ay)), yBas = static_cast<int>(std::ceil(by));
      if (yBas <= yHaut) continue;
      aretes.push_back(Arete{yHaut, yBas, ax, ay, (bx - ax) / (by - ay), sens});
    }
    p += 2 * n;
  }
  if (aretes.empty()) return;
  std::sort(aretes.begin(), aretes.end(), [](const Arete& a, const Arete& b) { return a.yHaut < b.yHaut; });
  int yMax = aretes.front().yBas;
  for (const Arete& a : aretes) yMax = std::max(yMax, a.yBas);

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
    for (Arete* a : actives) croisements.emplace_back(a->x0 + (y - a->y0) * a->pente, a->sens);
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

void SpansPolygones(const POINT* points, const int* nombres, int polygones, int mode,
                    const std::function<void(int y, int x0, int x1)>& span) {
  static thread_local std::vector<double> xy;
  xy.clear();
  const POINT* p = points;
  for (int k = 0; k < polygones; ++k)
    for (int i = 0; i < nombres[k]; ++i, ++p) xy.push_back(p->x), xy.push_back(p->y);
  std::vector<double> copie;
  copie.swap(xy);  // the callback may draw another polygon
  SpansPolygonesF(copie.data(), nombres, polygones, mode, span);
  copie.swap(xy);
}

}  // namespace plateforme
