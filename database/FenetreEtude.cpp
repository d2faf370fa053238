/*
 * Keeps the study window in three forms: study-window arc-minutes in Fenetre, the matching
 * projected rectangle in FenetreProjetee, and the scale derived from it. It also keeps a stack of
 * earlier windows for undo and redo. DefinirEmprise must run first, because it sets the extent and
 * the one-turn range LimitesX that every conversion and clamp relies on. Each window change copies
 * the whole object first, clamps x to LimitesX, projects the corners and derives the scale; a
 * projection that fails restores the copy, history and zoom levels included.
 */
#include "database/FenetreEtude.h"

#include "document/PointQuiral.h"
#include "geodesy/Projection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// One full turn of longitude in arc-minutes, 360 times 60.
constexpr double kTour = 21600.0;

}  // namespace

CFenetreEtude::CFenetreEtude() {
  std::memset(Emprise, 0, sizeof Emprise);
  std::memset(Fenetre, 0, sizeof Fenetre);
  std::memset(FenetreProjetee, 0, sizeof FenetreProjetee);
  std::memset(Historique, 0, sizeof Historique);
  NiveauZoom = 0;
  NiveauZoomMax = 0;
  Coupure = 0.0;
  LimitesX[0] = LimitesX[1] = 0.0;
  Echelle = 1.0;
  EchelleInverse = 0.0;
}

void CFenetreEtude::DefinirEmprise(int ouest, int sud, int est, int nord) {
  Emprise[0] = ReplierLongitude(ouest);
  Emprise[1] = sud;
  Emprise[2] = ReplierLongitude(est);
  Emprise[3] = nord;
  double milieu = (Emprise[0] + Emprise[2]) / 2.0;
  // An extent whose east edge is west of its west edge crosses the 180th meridian.
  double oppose = ReplierLongitude(Emprise[2] - Emprise[0] >= 0.0 ? milieu + 10800.0 : milieu + kTour);
  // Example, with ReplierLongitude keeping longitudes in -10800..10800: ouest 0 and est 1200 give
  // milieu 600 and oppose -10200 (11400 folded), so Coupure is -10200. LimitesX is then
  // -10200..11400, the one turn centred on the extent's middle.
  Coupure = oppose - Emprise[0];
  if (Coupure < 0.0) {
    LimitesX[0] = Coupure;
    LimitesX[1] = Coupure + kTour;
  } else {
    LimitesX[0] = Coupure - kTour;
    LimitesX[1] = Coupure;
  }
}

void CFenetreEtude::ConvertirDocumentVersFenetre(double longitude, double colatitude, double& u, double& v) const {
  u = ReplierLongitude(longitude) - Emprise[0];
  // Moves u by one turn so it lands inside LimitesX. With Coupure -10200, a longitude of -10500
  // gives u -10500, which is below the cut, so u becomes 11100.
  if (u < Coupure && Coupure < 0.0)
    u += kTour;
  else if (u > Coupure && Coupure > 0.0)
    u -= kTour;
  // v is 0 on the south edge and grows northward, because colatitude shrinks toward the pole.
  v = Emprise[1] - colatitude;
}

void CFenetreEtude::ConvertirDocumentVersFenetre(const CPointQuiral* positions, int n, double* uv) const {
  for (int i = 0; i < n; ++i) ConvertirDocumentVersFenetre(positions[i].x, positions[i].y, uv[2 * i], uv[2 * i + 1]);
}

void CFenetreEtude::ConvertirFenetreVersDocument(double u, double v, double& longitude, double& colatitude) const {
  longitude = ReplierLongitude(Emprise[0] + u);
  colatitude = Emprise[1] - v;
}

void CFenetreEtude::BornerX() {
  Fenetre[0] = std::clamp(Fenetre[0], LimitesX[0], LimitesX[1]);
  BornerX2();
}

void CFenetreEtude::BornerX2() {
  Fenetre[2] = std::clamp(Fenetre[2], LimitesX[0], LimitesX[1]);
  // Clamping can push both edges to the same limit, and a window can also be given with x1 past
  // x2; either way the window falls back to the full turn instead of keeping no width or a
  // negative one.
  if (Fenetre[0] >= Fenetre[2]) {
    Fenetre[0] = LimitesX[0];
    Fenetre[2] = LimitesX[1];
  }
}

void CFenetreEtude::LireHistorique(int entree) {
  // Historique is indexed by coordinate first, then by entry.
  for (int k = 0; k < 4; ++k) Fenetre[k] = Historique[k][entree];
}

void CFenetreEtude::EcrireHistorique(int entree) {
  for (int k = 0; k < 4; ++k) Historique[k][entree] = Fenetre[k];
}

void CFenetreEtude::Empiler() {
  // The window about to be replaced goes into the next entry so that AnnulerZoom can return to it.
  // With all 100 levels in use, entries 2..100 move down to 1..99 and the newest goes into entry
  // 100; entry 101 stays free for the redo copy that AnnulerZoom writes.
  if (NiveauZoom < kNiveauxHistorique) {
    ++NiveauZoom;
  } else {
    // The oldest window is dropped.
    for (int k = 0; k < 4; ++k)
      std::memmove(&Historique[k][1], &Historique[k][2], (kNiveauxHistorique - 1) * sizeof(double));
  }
  EcrireHistorique(NiveauZoom);
  NiveauZoomMax = std::max(NiveauZoomMax, NiveauZoom);
}

bool CFenetreEtude::DefinirEchelle(double largeurProjetee, double hauteurProjetee, int largeur, int hauteur) {
  largeurProjetee = std::fabs(largeurProjetee);
  hauteurProjetee = std::fabs(hauteurProjetee);
  // These comparisons are written negated so that NaN sizes are refused as well.
  if (!(largeurProjetee > 0.0) || !(hauteurProjetee > 0.0) || largeur <= 0 || hauteur <= 0) return false;
  // Example: a window 1000 m wide and 500 m high in a 200 by 200 pixel client gives min(0.2, 0.4),
  // so 0.2 pixels per metre and 5 metres per pixel. The height then grows to 1000 m.
  double echelle = std::min(largeur / largeurProjetee, hauteur / hauteurProjetee);
  if (!std::isfinite(echelle) || !(echelle > 0.0)) return false;
  Echelle = echelle;
  EchelleInverse = 1.0 / echelle;
  // The projected window grows from its bottom-left corner in the direction
  // that had room to spare, so it has exactly the client's proportions.
  FenetreProjetee[2] = FenetreProjetee[0] + largeur * EchelleInverse;
  FenetreProjetee[3] = FenetreProjetee[1] + hauteur * EchelleInverse;
  return true;
}

bool CFenetreEtude::ProjeterOuRevenir(const CFenetreEtude& avant, const CProjection& projection, int largeur,
                                      int hauteur) {
  // avant is a copy of the whole object, so restoring it also undoes what Empiler did to
  // Historique and NiveauZoom.
  if (Projeter(projection, largeur, hauteur)) return true;
  *this = avant;
  return false;
}

bool CFenetreEtude::Projeter(const CProjection& projection, int largeur, int hauteur) {
  double longitude, colatitude;
  // Only the two corners are projected; the rectangle between them in metres is taken as the
  // projected window.
  ConvertirFenetreVersDocument(Fenetre[0], Fenetre[1], longitude, colatitude);
  projection.ConvertirGeoVersProjection(longitude, colatitude, FenetreProjetee[0], FenetreProjetee[1]);
  ConvertirFenetreVersDocument(Fenetre[2], Fenetre[3], longitude, colatitude);
  projection.ConvertirGeoVersProjection(longitude, colatitude, FenetreProjetee[2], FenetreProjetee[3]);
  return DefinirEchelle(FenetreProjetee[2] - FenetreProjetee[0], FenetreProjetee[3] - FenetreProjetee[1], largeur,
                        hauteur);
}

int CFenetreEtude::DefinirFenetre(const CProjection* projection, double x1, double y1, double x2, double y2,
                                  int largeur, int hauteur) {
  if (!projection) return 0;
  // The copy is taken before anything changes, so a refused projection leaves the window as it
  // was.
  CFenetreEtude avant = *this;
  Fenetre[0] = x1, Fenetre[1] = y1, Fenetre[2] = x2, Fenetre[3] = y2;
  BornerX();
  if (!ProjeterOuRevenir(avant, *projection, largeur, hauteur)) return 0;
  return 1;
}

int CFenetreEtude::ChangerFenetre(const CProjection* projection, double x1, double y1, double x2, double y2,
                                  int largeur, int hauteur) {
  if (!projection) return 0;
  CFenetreEtude avant = *this;
  // Only y is put in order, so y1 is the south edge; an inverted x is handled by BornerX2, which
  // resets it to the full turn.
  if (y2 < y1) std::swap(y1, y2);
  // Pushed before Fenetre is overwritten, so the history holds the window being left.
  Empiler();
  Fenetre[0] = x1, Fenetre[1] = y1, Fenetre[2] = x2, Fenetre[3] = y2;
  BornerX();
  if (!ProjeterOuRevenir(avant, *projection, largeur, hauteur)) return 0;
  // The far corner of the extended projected window, brought into the
  // projection's domain, becomes the window's north-east corner.
  double X = FenetreProjetee[2], Y = FenetreProjetee[3];
  projection->LimiterCoordonnees(X, Y);
  double longitude, colatitude;
  projection->ConvertirProjectionVersGeo(X, Y, longitude, colatitude);
  ConvertirDocumentVersFenetre(longitude, colatitude, Fenetre[2], Fenetre[3]);
  BornerX2();
  return 1;
}

int CFenetreEtude::ChangerFenetreProjetee(const CProjection* projection, double X1, double Y1, double X2, double Y2,
                                          int largeur, int hauteur) {
  if (!projection) return 0;
  CFenetreEtude avant = *this;
  Empiler();
  FenetreProjetee[0] = X1, FenetreProjetee[1] = Y1, FenetreProjetee[2] = X2, FenetreProjetee[3] = Y2;
  if (!DefinirEchelle(X2 - X1, Y2 - Y1, largeur, hauteur)) {
    *this = avant;
    return 0;
  }
  // DefinirEchelle has extended the rectangle to the client's proportions, so the far corner is
  // read back from it.
  X2 = FenetreProjetee[2];
  Y2 = FenetreProjetee[3];

  // Bounding box, in study-window coordinates, of sample points of the
  // projected rectangle: its centre, both diagonals and a 100 by 100 grid.
  double umin, vmin, umax, vmax;
  auto ajouter = [&](double X, double Y, bool premier) {
    double longitude, colatitude, u, v;
    projection->ConvertirProjectionVersGeo(X, Y, longitude, colatitude);
    ConvertirDocumentVersFenetre(longitude, colatitude, u, v);
    if (premier) {
      umin = umax = u;
      vmin = vmax = v;
    } else {
      umin = std::min(umin, u), umax = std::max(umax, u);
      vmin = std::min(vmin, v), vmax = std::max(vmax, v);
    }
  };
  // A projected rectangle maps to a curved shape in longitude and colatitude, so its corners alone
  // would not bound it. Samples taken every hundredth of each side catch the edges that bulge out.
  // The steps are floating point, so the loops may stop just short of the far edges.
  const double dx = (X2 - X1) / 100.0, dy = (Y2 - Y1) / 100.0;
  ajouter((X1 + X2) / 2.0, (Y1 + Y2) / 2.0, true);
  for (double X = X1, Y = Y1; X <= X2 && Y <= Y2; X += dx, Y += dy) ajouter(X, Y, false);
  for (double X = X2, Y = Y1; X >= X1 && Y < Y2; X -= dx, Y += dy) ajouter(X, Y, false);
  for (double X = X1; X <= X2; X += dx)
    for (double Y = Y1; Y <= Y2; Y += dy) ajouter(X, Y, false);
  // Unlike the other changes, this box is stored without BornerX.
  Fenetre[0] = umin, Fenetre[1] = vmin, Fenetre[2] = umax, Fenetre[3] = vmax;
  return 1;
}

int CFenetreEtude::RecalculerProjection(const CProjection* projection, int largeur, int hauteur) {
  if (!projection) return 0;
  CFenetreEtude avant = *this;
  double lon1, colat1, lon2, colat2;
  // The corners go back to longitude and colatitude so the new projection can test them against
  // its own antimeridian.
  ConvertirFenetreVersDocument(Fenetre[0], Fenetre[1], lon1, colat1);
  ConvertirFenetreVersDocument(Fenetre[2], Fenetre[3], lon2, colat2);
  // The new projection may cut the window at its antimeridian: the nearer
  // end of the longitude interval then moves just beyond it.
  if (projection->AjusterIntervalleLongitude(lon1, colat1, lon2, colat2) == 0) {
    ConvertirDocumentVersFenetre(lon1, colat1, Fenetre[0], Fenetre[1]);
    ConvertirDocumentVersFenetre(lon2, colat2, Fenetre[2], Fenetre[3]);
  }
  BornerX();
  if (!ProjeterOuRevenir(avant, *projection, largeur, hauteur)) return 0;
  return 1;
}

int CFenetreEtude::AnnulerZoom(const CProjection* projection, int largeur, int hauteur) {
  if (!projection || NiveauZoom < 1) return 0;
  CFenetreEtude avant = *this;
  // Example: after one change, NiveauZoom is 1 and entry 1 holds the earlier window. Undo saves
  // the current window in entry 2, reads entry 1 and drops to level 0.
  EcrireHistorique(NiveauZoom + 1);
  LireHistorique(NiveauZoom);
  --NiveauZoom;
  if (!ProjeterOuRevenir(avant, *projection, largeur, hauteur)) return 0;
  return 1;
}

int CFenetreEtude::RetablirZoom(const CProjection* projection, int largeur, int hauteur) {
  if (!projection || NiveauZoom >= NiveauZoomMax) return 0;
  CFenetreEtude avant = *this;
  // Redo from level 0 reads entry 2, the window that undo saved there, and goes back up to level
  // 1; NiveauZoomMax bounds how far redo can go.
  LireHistorique(NiveauZoom + 2);
  ++NiveauZoom;
  if (!ProjeterOuRevenir(avant, *projection, largeur, hauteur)) return 0;
  return 1;
}
