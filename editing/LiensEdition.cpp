#include "editing/LiensEdition.h"

#include "document/LiensDocument.h"

namespace {
void Rien() {}
void RienRectangle(int, int, int, int) {}
void RienArc(int, COLORREF) {}
int AucunMode() {
  return 0;
}
}  // namespace

LiensEdition LiensEditionParDefaut() {
  return LiensEdition{Rien, RienRectangle, RienArc, AucunMode};
}

LiensEdition LiensVue = LiensEditionParDefaut();

void GeoVersEcran(double x, double y, int& px, int& py) {
  double X, Y;
  Liens.GeoVersProjection(x, y, X, Y);
  Liens.TerrainVersEcran(X, Y, px, py);
}
