// Simplification and checks of arcs: filtering, the look-ahead and
// Douglas-Peucker generalisations, loops and contacts, segment crossings,
// and the appending of an arc to a ring of the Shapefile export.
#include "document/Arc.h"

#include "commun/OrientationExacte.h"
#include "document/LiensDocument.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The projected vertices of an arc. Arcs are processed by the hundred
// thousand, one at a time: the buffer is kept from call to call.
const std::vector<CPointQuiral>& Projeter(const CPointQuiral* sommets, int n) {
  thread_local std::vector<CPointQuiral> p;
  if (p.capacity() < 1000) p.reserve(1000);
  p.resize(static_cast<std::size_t>(n));
  // A run at a time: one call of the conversion per run.
  constexpr int Lot = 64;
  double XY[2 * Lot];
  for (int debut = 0; debut < n; debut += Lot) {
    const int m = std::min(Lot, n - debut);
    Liens.GeoVersProjection.Convertir(sommets + debut, m, XY);
    for (int i = 0; i < m; ++i) p[static_cast<std::size_t>(debut + i)].Definir(XY[2 * i], XY[2 * i + 1]);
  }
  return p;
}

// Removes consecutive vertices equal to the one kept before them.
int RetirerConsecutifs(CPointQuiral* s, int n) {
  if (n <= 0) return n;
  int k = 1;
  for (int i = 1; i < n; ++i) {
    if (s[static_cast<std::size_t>(i)].x == s[static_cast<std::size_t>(k - 1)].x &&
        s[static_cast<std::size_t>(i)].y == s[static_cast<std::size_t>(k - 1)].y)
      continue;
    s[static_cast<std::size_t>(k++)] = s[static_cast<std::size_t>(i)];
  }
  return k;
}

double DistanceDroite(const CPointQuiral& a, double ux, double uy, const CPointQuiral& j) {
  return std::fabs((j.y - a.y) * ux - (j.x - a.x) * uy);
}

bool Egaux(const CPointQuiral& a, const CPointQuiral& b) {
  return a.x == b.x && a.y == b.y;
}

void DouglasPeucker(CPointQuiral* s, const std::vector<CPointQuiral>& p, double t, int debut, int fin) {
  while (fin - debut > 2) {
    const CPointQuiral& a = p[static_cast<std::size_t>(debut)];
    const CPointQuiral& b = p[static_cast<std::size_t>(fin)];
    if (Egaux(a, b)) {
      --fin;  // a closed ring: work on the vertices before the closing one
      continue;
    }
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    const double ux = (b.x - a.x) / l, uy = (b.y - a.y) / l;
    int m = debut + 1;
    double dmax = -1.0;
    for (int i = debut + 1; i < fin; ++i) {
      const double d = DistanceDroite(a, ux, uy, p[static_cast<std::size_t>(i)]);
      if (d > dmax) {
        dmax = d;
        m = i;
      }
    }
    if (!(dmax > t)) {
      for (int i = debut + 1; i < fin; ++i) s[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(debut)];
      return;
    }
    DouglasPeucker(s, p, t, debut, m);
    debut = m;
  }
}

}  // namespace

void CArc::Filtrer(double tolerance) {
  if (NombreSommets <= 2) return;
  const std::vector<CPointQuiral>& p = Projeter(Sommets.data(), NombreSommets);
  int k = 0, c = 1, sortie = 1;
  for (int n = 2; n < NombreSommets; ++n) {
    const CPointQuiral& K = p[static_cast<std::size_t>(k)];
    const CPointQuiral& C = p[static_cast<std::size_t>(c)];
    const CPointQuiral& N = p[static_cast<std::size_t>(n)];
    const double a = (N.y - K.y) * (C.x - K.x) - (N.x - K.x) * (C.y - K.y);
    if (!(-tolerance < a && a < tolerance)) {
      Sommets[static_cast<std::size_t>(sortie++)] = Sommets[static_cast<std::size_t>(c)];
      k = c;
    }
    c = n;
  }
  Sommets[static_cast<std::size_t>(sortie++)] = Sommets[static_cast<std::size_t>(NombreSommets - 1)];
  NombreSommets = sortie;
  CalculerFenetre();
}

int CArc::GeneraliserLang(int n, double tolerance) {
  // A tolerance that is not positive would never accept an end: refused.
  if (NombreSommets <= 2 || n < 2 || !(tolerance > 0.0)) return 0;
  NombreSommets = RetirerConsecutifs(Sommets.data(), NombreSommets);
  if (NombreSommets <= 2) {
    CalculerFenetre();
    return 0;
  }
  const std::vector<CPointQuiral>& p = Projeter(Sommets.data(), NombreSommets);
  const int dernier = NombreSommets - 1;
  int a = 0, k = 0;
  while (true) {
    Sommets[static_cast<std::size_t>(k++)] = Sommets[static_cast<std::size_t>(a)];
    const CPointQuiral& A = p[static_cast<std::size_t>(a)];
    int f = std::min(a + n, dernier);
    while (f > a + 1) {
      while (Egaux(p[static_cast<std::size_t>(f)], A) && f > a + 1) --f;
      if (f == a + 1 || Egaux(p[static_cast<std::size_t>(f)], A)) {
        f = a + 1;
        break;
      }
      const CPointQuiral& E = p[static_cast<std::size_t>(f)];
      const double l = std::hypot(E.x - A.x, E.y - A.y);
      const double ux = (E.x - A.x) / l, uy = (E.y - A.y) / l;
      int loin = -1;
      for (int j = a + 1; j < f; ++j)
        if (DistanceDroite(A, ux, uy, p[static_cast<std::size_t>(j)]) >= tolerance) {
          loin = j;
          break;
        }
      if (loin < 0) break;
      f = loin;
    }
    if (f <= a) f = a + 1;
    a = f;
    if (a >= dernier) break;
  }
  Sommets[static_cast<std::size_t>(k)] = Sommets[static_cast<std::size_t>(dernier)];
  NombreSommets = RetirerConsecutifs(Sommets.data(), k + 1);
  CalculerFenetre();
  SommetSelectionne = -1;
  return 1;
}

void CArc::GeneraliserDouglasPeucker(double tolerance, int debut, int fin) {
  // A tolerance that is not positive is refused: the arc stays as it is.
  if (!(tolerance > 0.0) || debut < 0 || fin >= NombreSommets || fin - debut <= 2) return;
  const std::vector<CPointQuiral>& p = Projeter(Sommets.data(), NombreSommets);
  DouglasPeucker(Sommets.data(), p, tolerance, debut, fin);
}

void CArc::SupprimerDoublons() {
  if (NombreSommets >= 3) NombreSommets = RetirerConsecutifs(Sommets.data(), NombreSommets);
  CalculerFenetre();
  SommetSelectionne = -1;
}

int CArc::TesterBoucle(double& x, double& y) {
  x = y = 0.0;
  MarqueBoucle = 0;
  const int n = NombreSommets;
  if (n < 3) return 1;
  const auto& s = Sommets;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (Egaux(s[static_cast<std::size_t>(i)], s[static_cast<std::size_t>(j)])) {
        MarqueBoucle = 1;
        x = s[static_cast<std::size_t>(i)].x;
        y = s[static_cast<std::size_t>(i)].y;
        return 0;
      }
    }
  for (int j = 0; j + 1 < n; ++j) {
    const CPointQuiral& a = s[static_cast<std::size_t>(j)];
    const CPointQuiral& b = s[static_cast<std::size_t>(j + 1)];
    for (int k = j + 1; k + 1 < n; ++k) {
      const CPointQuiral& c = s[static_cast<std::size_t>(k)];
      const CPointQuiral& d = s[static_cast<std::size_t>(k + 1)];
      if (CalculerIntersectionSegments(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, x, y)) {
        MarqueBoucle = 1;
        return 0;
      }
    }
  }
  x = y = 0.0;
  return 1;
}

int CArc::TesterIntersection(const CArc* autre, double& x, double& y, int& i, int& j) const {
  x = y = 0.0;
  i = j = 0;
  if (!autre || autre == this) return 1;
  if (!TesterRecouvrementFenetre(autre->Fenetre[0], autre->Fenetre[1], autre->Fenetre[2], autre->Fenetre[3])) return 1;
  const int n = NombreSommets, m = autre->NombreSommets;
  for (int a = 0; a < n; ++a) {
    const CPointQuiral& p = Sommets[static_cast<std::size_t>(a)];
    for (int b = 0; b < m; ++b) {
      const CPointQuiral& q = autre->Sommets[static_cast<std::size_t>(b)];
      if (!Egaux(p, q)) continue;
      const bool boutP = a == 0 || a == n - 1;
      const bool boutQ = b == 0 || b == m - 1;
      if (boutP && boutQ) continue;
      x = p.x;
      y = p.y;
      i = a;
      j = b;
      return 0;
    }
  }
  for (int a = 1; a < n; ++a) {
    const CPointQuiral& p0 = Sommets[static_cast<std::size_t>(a - 1)];
    const CPointQuiral& p1 = Sommets[static_cast<std::size_t>(a)];
    for (int b = 1; b < m; ++b) {
      const CPointQuiral& q0 = autre->Sommets[static_cast<std::size_t>(b - 1)];
      const CPointQuiral& q1 = autre->Sommets[static_cast<std::size_t>(b)];
      if (CalculerIntersectionSegments(p0.x, p0.y, p1.x, p1.y, q0.x, q0.y, q1.x, q1.y, x, y)) {
        i = a - 1;
        j = b - 1;
        return 0;
      }
    }
  }
  x = y = 0.0;
  return 1;
}

int CArc::ChercherIntersectionSegment(double x1, double y1, double x2, double y2, double& x, double& y) const {
  x = y = 0.0;
  double u1, v1, u2, v2;
  Liens.DocumentVersFenetre(x1, y1, u1, v1);
  Liens.DocumentVersFenetre(x2, y2, u2, v2);
  if (u1 > u2) std::swap(u1, u2);
  if (v1 > v2) std::swap(v1, v2);
  if (!TesterRecouvrementFenetre(u1, v1, u2, v2)) return 0;
  for (int i = 1; i < NombreSommets; ++i) {
    const CPointQuiral& c = Sommets[static_cast<std::size_t>(i - 1)];
    const CPointQuiral& d = Sommets[static_cast<std::size_t>(i)];
    if (CalculerIntersectionSegments(x1, y1, x2, y2, c.x, c.y, d.x, d.y, x, y)) return 1;
  }
  x = y = 0.0;
  return 0;
}

int CalculerIntersectionSegments(double xa, double ya, double xb, double yb, double xc, double yc, double xd, double yd,
                                 double& x, double& y) {
  x = y = 0.0;
  if ((xa == xb && ya == yb) || (xc == xd && yc == yd)) return 0;
  auto orienter = [](double& x0, double& y0, double& x1, double& y1) {
    if (y1 < y0 || (y1 == y0 && x1 < x0)) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
  };
  orienter(xa, ya, xb, yb);
  orienter(xc, yc, xd, yd);
  const double minx1 = std::min(xa, xb), maxx1 = std::max(xa, xb);
  const double minx2 = std::min(xc, xd), maxx2 = std::max(xc, xd);
  // After orientation ya <= yb and yc <= yd. Boxes apart: nothing shared.
  if (!(minx1 <= maxx2 && minx2 <= maxx1 && ya <= yd && yc <= yb)) return 0;
  // Which side of A-B each end of C-D lies on, decided exactly: an end on
  // the line must count as on it, or collinear segments would pass for
  // nearly parallel ones.
  const int cotC = SigneOrientation(xa, ya, xb, yb, xc, yc);
  const int cotD = SigneOrientation(xa, ya, xb, yb, xd, yd);
  if (cotC == 0 && cotD == 0) {
    // Collinear: they share a stretch when their extents along the line
    // overlap by more than a point, whatever the line's direction (boxes of
    // a horizontal or vertical stretch have no height or width). The point
    // given is where the shared stretch starts from A-B's lower end: the
    // end of C-D met first, or that end of A-B when C-D starts before it,
    // so that the point lies on both segments.
    const bool selonX = std::fabs(xb - xa) >= std::fabs(yb - ya);
    const double a0 = selonX ? xa : ya, a1 = selonX ? xb : yb;
    const double c0 = selonX ? xc : yc, c1 = selonX ? xd : yd;
    if (!(std::max(std::min(a0, a1), std::min(c0, c1)) < std::min(std::max(a0, a1), std::max(c0, c1)))) return 0;
    const bool croissant = a1 > a0;
    const bool cDabord = croissant ? c0 <= c1 : c0 >= c1;
    const double premier = cDabord ? c0 : c1;
    const bool avantA = croissant ? premier < a0 : premier > a0;
    x = avantA ? xa : cDabord ? xc : xd;
    y = avantA ? ya : cDabord ? yc : yd;
    return 1;
  }
  // Otherwise boxes that only touch give nothing, and C-D must have one end
  // strictly on each side (an end lying on the line A-B does not count).
  if (!(minx1 < maxx2 && minx2 < maxx1 && ya < yd && yc < yb)) return 0;
  if (cotC == 0 || cotD == 0 || cotC == cotD) return 0;
  // Likewise an end of A-B lying on C-D is a contact, not a crossing, even
  // where the rounded abscissa below would fall a hair inside A-B.
  const int cotA = SigneOrientation(xc, yc, xd, yd, xa, ya);
  const int cotB = SigneOrientation(xc, yc, xd, yd, xb, yb);
  if (cotA == 0 || cotB == 0 || cotA == cotB) return 0;
  const double l = std::hypot(xb - xa, yb - ya);
  const double ux = (xb - xa) / l, uy = (yb - ya) / l;
  const double tc = (xc - xa) * ux + (yc - ya) * uy;
  const double td = (xd - xa) * ux + (yd - ya) * uy;
  const double qc = (yc - ya) * ux - (xc - xa) * uy;
  const double qd = (yd - ya) * ux - (xd - xa) * uy;
  // Ends on either side by a hair may round to the same across distance.
  const bool perpendiculaire = tc == td || qd == qc;
  const double t = perpendiculaire ? tc : tc - (td - tc) * qc / (qd - qc);
  if (!(t > 1e-10)) return 0;
  if (perpendiculaire ? !(t < l) : !(t - l < -1e-10)) return 0;
  x = xa + t * ux;
  y = ya + t * uy;
  return 1;
}

int CArc::TesterRecouvrementFenetre(double x1, double y1, double x2, double y2) const {
  return x1 <= Fenetre[2] && x2 >= Fenetre[0] && y1 <= Fenetre[3] && y2 >= Fenetre[1] ? 1 : 0;
}

void CArc::AjouterSommetsAnneau(int inverse, int projete, int& position, int& nombreAnneau,
                                CPointQuiral* tampon) const {
  const int n = NombreSommets;
  auto convertir = [projete](const CPointQuiral& s, CPointQuiral& p) {
    if (projete)
      Liens.GeoVersProjection(s.x, s.y, p.x, p.y);
    else
      MinutesEnDegresExport(s.x, s.y, p.x, p.y);
  };
  int premier, pas;
  if (!inverse) {
    premier = nombreAnneau == 0 ? 0 : 1;
    pas = 1;
  } else {
    premier = nombreAnneau == 0 ? n - 1 : n - 2;
    pas = -1;
  }
  if (premier < 0 || premier >= n) return;  // nothing of this arc to take
  convertir(Sommets[static_cast<std::size_t>(premier)], tampon[position]);
  for (int i = premier + pas; i >= 0 && i < n; i += pas) {
    CPointQuiral p;
    convertir(Sommets[static_cast<std::size_t>(i)], p);
    if (p.x == tampon[position].x && p.y == tampon[position].y) continue;
    ++position;
    ++nombreAnneau;
    tampon[position] = p;
  }
  ++position;
  ++nombreAnneau;
}
