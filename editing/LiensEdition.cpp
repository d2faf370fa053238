/*
 * Supplies the default view callbacks: each does nothing or answers 0 or null, except the
 * study-window reader, which copies the open database's window. The global table starts with these
 * defaults; GeoVersEcran maps a position through the projection, then ground to screen.
 */
#include "editing/LiensEdition.h"

#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"

#include <algorithm>

namespace {
void Rien() {}
void RienRectangle(int, int, int, int) {}
void RienArc(int, COLORREF) {}
int AucunMode() {
  return 0;
}
int FenetreDeLaBase(double fenetre[4]) {
  // Returns 0 and leaves fenetre untouched unless a base and its study window are open.
  if (!BaseOuverte.Ouverte || !BaseOuverte.FenetreEtudeCourante) return 0;
  std::copy_n(BaseOuverte.FenetreEtudeCourante->Fenetre, 4, fenetre);
  return 1;
}
void RienFenetre(double, double, double, double) {}
void RienTexte(const char*) {}
int Aucun() {
  return 0;
}
int AucunControle(int) {
  return 0;
}
CDC* AucunCanevas() {
  return nullptr;
}
}  // namespace

LiensEdition LiensEditionParDefaut() {
  return LiensEdition{Rien,  RienRectangle, RienArc,       AucunMode,    FenetreDeLaBase, RienFenetre,
                      Aucun, Aucun,         AucunControle, AucunCanevas, RienTexte, Aucun};
}

LiensEdition LiensVue = LiensEditionParDefaut();

void GeoVersEcran(double x, double y, int& px, int& py) {
  double X, Y;
  Liens.GeoVersProjection(x, y, X, Y);
  Liens.TerrainVersEcran(X, Y, px, py);
}
