#include "commun/OrientationExacte.h"

#include <cmath>
#include <limits>

namespace {

// Error-free transformations: a + b = s + e and a * b = p + e exactly.
inline void SommeExacte(double a, double b, double& s, double& e) {
  s = a + b;
  const double bv = s - a;
  const double av = s - bv;
  e = (a - av) + (b - bv);
}

inline void DifferenceExacte(double a, double b, double& d, double& e) {
  SommeExacte(a, -b, d, e);
}

inline void ProduitExact(double a, double b, double& p, double& e) {
  p = a * b;
  e = std::fma(a, b, -p);
}

// A sum kept as non-overlapping terms of increasing magnitude, zeros left
// out: its sign is that of its largest term.
class SommeSansErreur {
 public:
  void Ajouter(double b) {
    int n = 0;
    double q = b;
    for (int i = 0; i < m_nombre; ++i) {
      double s, e;
      SommeExacte(q, m_termes[i], s, e);
      q = s;
      if (e != 0.0) m_termes[n++] = e;
    }
    if (q != 0.0) m_termes[n++] = q;
    m_nombre = n;
  }
  int Signe() const {
    if (m_nombre == 0) return 0;
    return m_termes[m_nombre - 1] > 0.0 ? 1 : -1;
  }

 private:
  // Sixteen products of two terms each: never more terms than that.
  double m_termes[34] = {};
  int m_nombre = 0;
};

}  // namespace

int SigneOrientation(double ax, double ay, double bx, double by, double cx, double cy) {
  const double gx = bx - ax, dy = cy - ay, gy = by - ay, dx = cx - ax;
  const double gauche = gx * dy, droite = gy * dx;
  const double det = gauche - droite;
  // Most points are far enough from the line for the rounded value to tell.
  constexpr double eps = std::numeric_limits<double>::epsilon() / 2;
  const double borne = (3.0 + 16.0 * eps) * eps * (std::fabs(gauche) + std::fabs(droite));
  if (det > borne) return 1;
  if (-det > borne) return -1;
  // Exactly: each difference as two terms, then the eight products of terms.
  double g[2], h[2], k[2], l[2];
  DifferenceExacte(bx, ax, g[0], g[1]);
  DifferenceExacte(cy, ay, h[0], h[1]);
  DifferenceExacte(by, ay, k[0], k[1]);
  DifferenceExacte(cx, ax, l[0], l[1]);
  SommeSansErreur somme;
  for (double u : g)
    for (double v : h) {
      double p, e;
      ProduitExact(u, v, p, e);
      somme.Ajouter(p);
      somme.Ajouter(e);
    }
  for (double u : k)
    for (double v : l) {
      double p, e;
      ProduitExact(u, v, p, e);
      somme.Ajouter(-p);
      somme.Ajouter(-e);
    }
  return somme.Signe();
}
