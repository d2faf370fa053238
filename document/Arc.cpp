/*
 * Edits, measures and queries one arc's vertices and keeps its bounding window. Vertices live in
 * Sommets, and NombreSommets counts those in use, which can be fewer than Sommets holds: the
 * capacity constructor sizes the storage but leaves the count at 0. Most vertex edits end with
 * CalculerFenetre, which rebuilds Fenetre in study-window coordinates and advances Generation. The
 * edits that skip it (EcrireSommet, ModifierSommetXY, InverserSens, NormaliserLongitudes) advance
 * Generation themselves. Proximity queries run in document coordinates, or in screen pixels for
 * CalculerDistanceEcran.
 */
#include "document/Arc.h"

#include "document/BornesFenetre.h"
#include "document/LiensDocument.h"
#include "document/ReserveArcs.h"
#include "geodesy/AngleDms.h"
#include "geodesy/Helmert.h"
#include "geodesy/Molodensky.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

// Distance from q to the segment a-b (length l > 0).
double DistanceSegment(const CPointQuiral& a, const CPointQuiral& b, double l, double qx, double qy) {
  // Before a the distance is to a, past b it is to b, otherwise it is the across distance; e.g.
  // a=(0,0), b=(10,0), q=(-3,4) gives le_long -3, so the result is the distance to a, 5.
  const ProjectionSegment p = ProjeterSurSegment(a, b, l, qx, qy);
  if (p.le_long < 0.0) {
    const double dx = qx - a.x, dy = qy - a.y;
    return std::sqrt(dx * dx + dy * dy);
  }
  if (p.le_long <= l) return p.travers;
  const double ex = qx - b.x, ey = qy - b.y;
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

// Capacity is clamped to 0..MaxSommets, so CArc(1500) gets 1000 slots and CArc(-5) none;
// NombreSommets stays 0 either way.
CArc::CArc(int capacite) {
  ++Generation;
  if (capacite > MaxSommets) capacite = MaxSommets;
  if (capacite < 0) capacite = 0;
  Sommets.resize(static_cast<std::size_t>(capacite));
}

// n is taken as given, not clamped, and NombreSommets keeps its default of 0 until the reserve
// sets it.
CArc::CArc(CPointQuiral* sommets, int n) : Sommets(sommets, static_cast<std::size_t>(n)) {
  ++Generation;
}

CArc::~CArc() {
  ++Generation;
}

void* CArc::operator new(std::size_t taille) {
  return ::operator new(taille);
}

void* CArc::operator new(std::size_t taille, const std::nothrow_t&) noexcept {
  return ::operator new(taille, std::nothrow);
}

void CArc::operator delete(void* p) noexcept {
  // An arc of a reserve leaves its memory to the reserve.
  if (!p || ReserveArcs::Contient(p)) return;
  ::operator delete(p);
}

void CArc::LireSommet(int i, double& x, double& y) const {
  // The bound is the storage size, not NombreSommets, so a slot past the count but inside the
  // capacity is read without error.
  if (i < 0 || static_cast<std::size_t>(i) >= Sommets.size()) throw std::out_of_range("CArc::LireSommet");
  x = Sommets[static_cast<std::size_t>(i)].x;
  y = Sommets[static_cast<std::size_t>(i)].y;
}

void CArc::EcrireSommet(int i, double x, double y) {
  // Generation advances before the bound check, so a call that throws still advances it; the
  // window is not recomputed.
  ++Generation;
  if (i < 0 || static_cast<std::size_t>(i) >= Sommets.size()) throw std::out_of_range("CArc::EcrireSommet");
  Sommets[static_cast<std::size_t>(i)].Definir(x, y);
}

void CArc::ModifierSommet(int i, const CPointQuiral& p) {
  ModifierSommetXY(i, p.x, p.y);
}

void CArc::ModifierSommetXY(int i, double x, double y) {
  ++Generation;
  if (i < 0) throw std::out_of_range("CArc::ModifierSommet");
  // An index past the end grows the storage to i+1 slots but leaves NombreSommets and the window
  // unchanged.
  if (static_cast<std::size_t>(i) >= Sommets.size()) Sommets.resize(static_cast<std::size_t>(i) + 1);
  Sommets[static_cast<std::size_t>(i)].Definir(x, y);
}

int CArc::InsererSommet(double x, double y, int i) {
  // The new vertex goes after index i: i=-1 puts it first and i=NombreSommets-1 appends it; e.g.
  // with 3 vertices, i=1 places it at index 2. Returns 0 when the arc is full or i is out of
  // range.
  if (NombreSommets >= MaxSommets || i >= NombreSommets || i < -1) return 0;
  if (Sommets.size() < static_cast<std::size_t>(NombreSommets)) Sommets.resize(static_cast<std::size_t>(NombreSommets));
  Sommets.insert(Sommets.begin() + (i + 1), CPointQuiral(x, y));
  ++NombreSommets;
  CalculerFenetre();
  return 1;
}

void CArc::SupprimerSommet(int i) {
  if (NombreSommets <= 0 || i < 0 || i >= NombreSommets) return;
  Sommets.erase(Sommets.begin() + i);
  --NombreSommets;
  CalculerFenetre();
  // Only a selection left past the new end is clamped; when the last vertex goes it becomes -1.
  if (SommetSelectionne >= NombreSommets) SommetSelectionne = NombreSommets - 1;
}

// The window is copied rather than recomputed, while the selection and both marks are reset on the
// copy.
void CArc::Copier(const CArc* source) {
  if (!source || source == this) return;
  ++Generation;
  Drapeau = source->Drapeau;
  NombreSommets = source->NombreSommets;
  ZoneGauche = source->ZoneGauche;
  ZoneDroite = source->ZoneDroite;
  if (Sommets.size() < static_cast<std::size_t>(NombreSommets)) Sommets.resize(static_cast<std::size_t>(NombreSommets));
  std::copy_n(source->Sommets.begin(), NombreSommets, Sommets.begin());
  std::copy_n(source->Fenetre, 4, Fenetre);
  SommetSelectionne = -1;
  MarqueBoucle = 0;
  MarqueIntersection = 0;
}

void CArc::InverserSens() {
  ++Generation;
  // The window stays valid because the vertex set is the same; only the used vertices are
  // reversed.
  std::reverse(Sommets.begin(), Sommets.begin() + NombreSommets);
}

namespace {

// Batch callback for CalculerBornesFenetre: vertices are already contiguous, so the count and
// scratch buffer are ignored and a pointer at debut is returned.
const CPointQuiral* LotSommets(const void* source, int debut, int, CPointQuiral*) {
  return static_cast<const CPointQuiral*>(source) + debut;
}

}  // namespace

void CArc::CalculerFenetre() {
  ++Generation;
  FenetreDesSommets(Fenetre);
}

void CArc::BornesDesSommets(double bornes[4]) const {
  bornes[0] = bornes[1] = bornes[2] = bornes[3] = 0.0;
  if (NombreSommets <= 0) return;
  const CPointQuiral* sommets = Sommets.data();
  // A direct extent is tried first; when the link cannot give one, the vertices are fed in
  // batches. An empty arc keeps all-zero bounds.
  if (!Liens.DocumentVersFenetre.EtendueDirecte(sommets, NombreSommets, bornes))
    CalculerBornesFenetre(sommets, LotSommets, NombreSommets, bornes);
}

void CArc::FenetreDesSommets(double fenetre[4]) const {
  BornesDesSommets(fenetre);
  // A span wider than half a turn is widened in x to the whole turn and y is kept; e.g. x from
  // -10000 to 10000 (span 20000) becomes -10800..10800.
  if (fenetre[2] - fenetre[0] > DemiTour) {
    fenetre[0] = -DemiTour;
    fenetre[2] = DemiTour;
  }
}

bool CArc::FenetreAJour() const {
  double calculee[4];
  FenetreDesSommets(calculee);
  // The comparison is bitwise, so -0.0 against 0.0 counts as stale.
  return std::memcmp(calculee, Fenetre, sizeof calculee) == 0;
}

void CArc::CalculerFenetreProjetee(double& xmin, double& ymin, double& xmax, double& ymax) const {
  xmin = ymin = xmax = ymax = 0.0;
  // The vertices are projected a run at a time: one call per run.
  constexpr int Lot = 64;
  // Room for 64 projected (X,Y) pairs: 150 vertices are converted in runs of 64, 64 and 22. The
  // first vertex overall seeds the bounds; an empty arc keeps zeros.
  double XY[2 * Lot];
  for (int debut = 0; debut < NombreSommets; debut += Lot) {
    const int n = std::min(Lot, NombreSommets - debut);
    Liens.GeoVersProjection.Convertir(Sommets.data() + debut, n, XY);
    for (int i = 0; i < n; ++i) {
      const double X = XY[2 * i], Y = XY[2 * i + 1];
      if (debut + i == 0) {
        xmin = xmax = X;
        ymin = ymax = Y;
        continue;
      }
      xmin = std::min(xmin, X);
      xmax = std::max(xmax, X);
      ymin = std::min(ymin, Y);
      ymax = std::max(ymax, Y);
    }
  }
}

// Raw document-coordinate bounds, with no study-window conversion and no whole-turn widening.
void CArc::CalculerFenetreDocument(double& xmin, double& ymin, double& xmax, double& ymax) const {
  xmin = ymin = xmax = ymax = 0.0;
  for (int i = 0; i < NombreSommets; ++i) {
    const CPointQuiral& p = Sommets[static_cast<std::size_t>(i)];
    if (i == 0) {
      xmin = xmax = p.x;
      ymin = ymax = p.y;
      continue;
    }
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
}

void CArc::ChangerDatumMolodensky(CMolodensky& molodensky) {
  for (int i = 0; i < NombreSommets; ++i) {
    CPointQuiral& p = Sommets[static_cast<std::size_t>(i)];
    double hauteur;
    // Heights enter as 0 and the resulting height is dropped, so only the horizontal position
    // changes.
    molodensky.Transformer(p.x, p.y, 0.0, p.x, p.y, hauteur);
  }
  CalculerFenetre();
}

void CArc::ChangerDatumHelmert(const CHelmert& helmert) {
  for (int i = 0; i < NombreSommets; ++i) {
    CPointQuiral& p = Sommets[static_cast<std::size_t>(i)];
    double hauteur;
    helmert.Transformer(p.x, p.y, 0.0, p.x, p.y, hauteur);
  }
  CalculerFenetre();
}

// The offset is in projected units: each vertex goes to the projection, is shifted there and comes
// back.
void CArc::Deplacer(double dx, double dy) {
  for (int i = 0; i < NombreSommets; ++i) {
    CPointQuiral& p = Sommets[static_cast<std::size_t>(i)];
    double X, Y;
    Liens.GeoVersProjection(p.x, p.y, X, Y);
    Liens.ProjectionVersGeo(X + dx, Y + dy, p.x, p.y);
  }
  CalculerFenetre();
}

void CArc::NormaliserLongitudes() {
  ++Generation;
  for (int i = 0; i < NombreSommets; ++i)
    Sommets[static_cast<std::size_t>(i)].x = ReplierLongitude(Sommets[static_cast<std::size_t>(i)].x);
}

void CArc::NettoyerSommets() {
  if (NombreSommets <= 0) return;
  const int avant = NombreSommets;
  int k = 0;
  for (int i = 0; i < NombreSommets; ++i) {
    const CPointQuiral& p = Sommets[static_cast<std::size_t>(i)];
    // Pass one keeps vertices with x in -21600..21600 and y in 0..10800; pass two drops a vertex
    // equal to the one kept before it, so (1,1),(1,1),(2,2) becomes (1,1),(2,2).
    if (p.x < -21600.0 || p.x > 21600.0 || p.y < 0.0 || p.y > 10800.0) continue;
    Sommets[static_cast<std::size_t>(k++)] = p;
  }
  NombreSommets = k;
  if (NombreSommets > 0) {
    k = 1;
    for (int i = 1; i < NombreSommets; ++i) {
      const CPointQuiral& p = Sommets[static_cast<std::size_t>(i)];
      const CPointQuiral& garde = Sommets[static_cast<std::size_t>(k - 1)];
      if (p.x == garde.x && p.y == garde.y) continue;
      Sommets[static_cast<std::size_t>(k++)] = p;
    }
    NombreSommets = k;
  }
  CalculerFenetre();
  // The selection is reset whenever any vertex was removed, since indices may have shifted.
  if (NombreSommets < avant) SommetSelectionne = -1;
}

void CArc::ArrondirCoordonnees(int precision) {
  if (NombreSommets <= 0) return;
  double f;
  // Precision 1..5 maps to factors 1e6 down to 1e2, and any other value to 1e7. floor rounds
  // toward minus infinity, so with 1e2, -1.234 becomes -1.24. The clean-up then merges vertices
  // that rounding made equal.
  switch (precision) {
    case 1:
      f = 1e6;
      break;
    case 2:
      f = 1e5;
      break;
    case 3:
      f = 1e4;
      break;
    case 4:
      f = 1e3;
      break;
    case 5:
      f = 1e2;
      break;
    default:
      f = 1e7;
      break;
  }
  for (int i = 0; i < NombreSommets; ++i) {
    CPointQuiral& p = Sommets[static_cast<std::size_t>(i)];
    p.y = std::floor(p.y * f) / f;
    p.x = std::floor(p.x * f) / f;
  }
  NettoyerSommets();
}

// Closed means first and last vertex exactly equal, so a single vertex counts as closed.
int CArc::EstFerme() const {
  if (NombreSommets < 1) return 0;
  const CPointQuiral& a = Sommets[0];
  const CPointQuiral& b = Sommets[static_cast<std::size_t>(NombreSommets - 1)];
  return a.x == b.x && a.y == b.y ? 1 : 0;
}

void CArc::CalculerCentroide(double& x, double& y) const {
  x = y = 0.0;
  // Fan of triangles from vertex 0 that leaves out the last vertex as the closing copy of the
  // first; m is twice each signed area. For the square (0,0),(1,0),(1,1),(0,1),(0,0) the two
  // triangles give m=1 each, sums 3 and 3, area 2, centroid 3/6 = (0.5, 0.5).
  if (NombreSommets <= 3) return;
  const CPointQuiral& p0 = Sommets[0];
  double sx = 0.0, sy = 0.0, aire = 0.0;
  for (int i = 1; i <= NombreSommets - 3; ++i) {
    const CPointQuiral& pi = Sommets[static_cast<std::size_t>(i)];
    const CPointQuiral& pj = Sommets[static_cast<std::size_t>(i + 1)];
    const double m = (pi.x - p0.x) * (pj.y - p0.y) - (pj.x - p0.x) * (pi.y - p0.y);
    sx += m * (p0.x + pi.x + pj.x);
    sy += m * (p0.y + pi.y + pj.y);
    aire += m;
  }
  if (aire != 0.0) {
    sx /= 3.0 * aire;
    sy /= 3.0 * aire;
  }
  x = sx;
  y = sy;
}

void CArc::CalculerMilieu(double& x, double& y) const {
  x = y = 0.0;
  if (NombreSommets < 2) return;
  // The middle goes by vertex index, not by length: 5 vertices give vertex 2, and 4 give the
  // average of vertices 1 and 2.
  const int h = NombreSommets / 2;
  if (NombreSommets % 2) {
    x = Sommets[static_cast<std::size_t>(h)].x;
    y = Sommets[static_cast<std::size_t>(h)].y;
  } else {
    x = (Sommets[static_cast<std::size_t>(h - 1)].x + Sommets[static_cast<std::size_t>(h)].x) / 2.0;
    y = (Sommets[static_cast<std::size_t>(h - 1)].y + Sommets[static_cast<std::size_t>(h)].y) / 2.0;
  }
}

double CArc::CalculerDistance(double x, double y) const {
  // Starting from the first vertex keeps a distance even when every segment has zero length and is
  // skipped.
  if (NombreSommets < 2) return 1e30;
  double d = std::hypot(x - Sommets[0].x, y - Sommets[0].y);
  for (int i = 1; i < NombreSommets; ++i) {
    const CPointQuiral& a = Sommets[static_cast<std::size_t>(i - 1)];
    const CPointQuiral& b = Sommets[static_cast<std::size_t>(i)];
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l <= 0.0) continue;
    d = std::min(d, DistanceSegment(a, b, l, x, y));
  }
  return d;
}

int CArc::CalculerDistanceEcran(int px, int py) const {
  // Each vertex goes document, then projection, then screen; the distance is truncated to whole
  // pixels.
  if (NombreSommets < 2) return 99999;
  // Vertex by vertex, keeping only the previous pixel.
  auto pixel = [&](int i) {
    double X, Y;
    int ex, ey;
    Liens.GeoVersProjection(Sommets[static_cast<std::size_t>(i)].x, Sommets[static_cast<std::size_t>(i)].y, X, Y);
    Liens.TerrainVersEcran(X, Y, ex, ey);
    CPointQuiral p;
    p.Definir(ex, ey);
    return p;
  };
  CPointQuiral a = pixel(0);
  double d = std::hypot(px - a.x, py - a.y);
  for (int i = 1; i < NombreSommets; ++i) {
    const CPointQuiral b = pixel(i);
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l > 0.0) d = std::min(d, DistanceSegment(a, b, l, px, py));
    a = b;
  }
  return static_cast<int>(d);
}

int CArc::ChercherPointProche(double x, double y, double tolerance, double seuilSommet, double& xp, double& yp,
                              double& distance, int& index) const {
  index = -1;
  xp = yp = 0.0;
  distance = 1e30;
  if (NombreSommets < 2) return -1;
  double u, v;
  // Quick reject against the window widened by tolerance on each side, in study-window
  // coordinates.
  Liens.DocumentVersFenetre(x, y, u, v);
  if (u < Fenetre[0] - tolerance || u > Fenetre[2] + tolerance || v < Fenetre[1] - tolerance ||
      v > Fenetre[3] + tolerance)
    return -1;
  // Only vertices within tolerance qualify. The code is 1 for the first, 2 for the last, 3 for an
  // interior vertex and -1 for none. With no vertex found, distance becomes the tolerance itself,
  // e.g. 2 from 4, so a segment must be nearer than that.
  double meilleur = tolerance * tolerance;
  for (int i = 0; i < NombreSommets; ++i) {
    const CPointQuiral& p = Sommets[static_cast<std::size_t>(i)];
    const double d2 = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
    if (d2 < meilleur) {
      meilleur = d2;
      index = i;
      xp = p.x;
      yp = p.y;
    }
  }
  int code = index == -1 ? -1 : index == 0 ? 1 : index == NombreSommets - 1 ? 2 : 3;
  distance = std::sqrt(meilleur);
  if (distance < seuilSommet) return code;
  // A segment foot strictly nearer than the best vertex takes over: the code becomes 0, index is
  // the segment's first vertex, and xp,yp is the foot.
  for (int i = 1; i < NombreSommets; ++i) {
    const CPointQuiral& a = Sommets[static_cast<std::size_t>(i - 1)];
    const CPointQuiral& b = Sommets[static_cast<std::size_t>(i)];
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l <= 0.0) continue;
    const ProjectionSegment p = ProjeterSurSegment(a, b, l, x, y);
    if (p.le_long >= 0.0 && p.le_long <= l && p.travers < distance) {
      distance = p.travers;
      index = i - 1;
      code = 0;
      xp = a.x + p.ux * p.le_long;
      yp = a.y + p.uy * p.le_long;
    }
  }
  return index == -1 ? -1 : code;
}

int CArc::SelectionnerSommet(double x, double y) {
  if (NombreSommets <= 0) return -1;
  int meilleur = 0;
  double d2min = 1e300;
  for (int i = 0; i < NombreSommets; ++i) {
    const CPointQuiral& p = Sommets[static_cast<std::size_t>(i)];
    const double d2 = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
    if (d2 < d2min) {
      d2min = d2;
      meilleur = i;
    }
  }
  // Ten pixels in metres over 1852 metres per nautical mile, i.e. per arc-minute; at 5 m per pixel
  // r is about 0.027. A nearest vertex outside r clears the selection.
  const double r = 10.0 * Liens.MetresParPixel() / 1852.0;
  SommetSelectionne = r * r > d2min ? meilleur : -1;
  return SommetSelectionne;
}

int CArc::AjouterSommetClique(double x, double y) {
  if (NombreSommets >= MaxSommets) return -1;
  int position;
  if (NombreSommets <= 1) {
    position = NombreSommets;
  } else {
    int segment = -1, sommet = 0;
    double dSegment = 1e8;
    // Tracks the nearest segment foot, counted only under 1e8, and the nearest vertex, starting
    // from vertex 0.
    double dSommet = std::hypot(x - Sommets[0].x, y - Sommets[0].y);
    for (int i = 1; i < NombreSommets; ++i) {
      const CPointQuiral& a = Sommets[static_cast<std::size_t>(i - 1)];
      const CPointQuiral& b = Sommets[static_cast<std::size_t>(i)];
      const double l = std::hypot(b.x - a.x, b.y - a.y);
      if (l <= 0.0) continue;
      const ProjectionSegment p = ProjeterSurSegment(a, b, l, x, y);
      if (p.le_long >= 0.0 && p.le_long <= l && p.travers < dSegment) {
        dSegment = p.travers;
        segment = i - 1;
      }
      const double db = std::hypot(x - b.x, y - b.y);
      if (db < dSommet) {
        dSommet = db;
        sommet = i;
      }
    }
    // A tie goes to the vertex branch. A nearer segment inserts after its first vertex, a nearest
    // first vertex inserts at the front, and a nearest last vertex appends.
    if (dSommet > dSegment) {
      position = segment + 1;
    } else if (sommet == 0) {
      position = 0;
    } else if (sommet == NombreSommets - 1) {
      position = NombreSommets;
    } else {
      const CPointQuiral& p0 = Sommets[static_cast<std::size_t>(sommet - 1)];
      const CPointQuiral& pk = Sommets[static_cast<std::size_t>(sommet)];
      const CPointQuiral& p1 = Sommets[static_cast<std::size_t>(sommet + 1)];
      const double la = std::hypot(pk.x - p0.x, pk.y - p0.y);
      const double lb = std::hypot(p1.x - pk.x, p1.y - pk.y);
      // ea is how far the click lies past pk along the incoming segment (negative before pk); eb
      // is its absolute offset along the outgoing one. When eb <= ea the vertex goes after pk,
      // otherwise before it.
      const double ea = la > 0.0 ? ((x - p0.x) * (pk.x - p0.x) + (y - p0.y) * (pk.y - p0.y)) / la - la : -la;
      const double eb = lb > 0.0 ? std::fabs(((x - pk.x) * (p1.x - pk.x) + (y - pk.y) * (p1.y - pk.y)) / lb) : 0.0;
      position = eb <= ea ? sommet + 1 : sommet;
    }
  }
  if (Sommets.size() < static_cast<std::size_t>(NombreSommets)) Sommets.resize(static_cast<std::size_t>(NombreSommets));
  Sommets.insert(Sommets.begin() + position, CPointQuiral(x, y));
  ++NombreSommets;
  // A selection at or after the insertion point shifts up by one so that it still names the same
  // vertex.
  if (SommetSelectionne >= position) ++SommetSelectionne;
  CalculerFenetre();
  return position;
}
