/*
 * Answers the same contact questions as CArc::TesterIntersection and CArc::TesterBoucle, and hands
 * small or non-finite arcs to those methods. For long arcs, only what lies in the common box of
 * vertex extents is examined. Shared vertices are found by binary search in a sorted copy made by
 * TrierSommets. Crossings are found by querying, for each segment, a grid of the other arc's
 * segments built by Indexer and read by Candidats. The sorted vertices, the grid arrays and the
 * candidate list are members reused from call to call.
 */
#include "editing/ContactArcs.h"

#include "document/Arc.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Below this many vertex pairs the plain loops cost less than sorting.
constexpr long long PairesDirectes = 4096;
// Cells of the grid along each axis at most, and the cells a segment may
// cover before it goes to the list every query takes.
constexpr int CellulesParAxeMax = 256;
constexpr int CellulesParSegmentMax = 16;
// A query covering more cells than this takes every segment instead.
constexpr int CellulesParRequeteMax = 64;

// Orders by x then y using only <, so sort and lower_bound share one strict ordering. Only finite
// coordinates reach it, because BoiteFinie screens arcs first.
bool AvantSommet(double ax, double ay, double bx, double by) {
  return ax < bx || (!(bx < ax) && ay < by);
}

}  // namespace

bool ContactArcs::Boite::Contient(const CPointQuiral& p) const {
  return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
}

bool ContactArcs::Boite::Rencontre(const CPointQuiral& p, const CPointQuiral& q) const {
  // Overlap of the segment's own bounding box with the box, edges included. A segment may pass
  // this without touching the box itself.
  return std::max(p.x, q.x) >= x1 && std::min(p.x, q.x) <= x2 && std::max(p.y, q.y) >= y1 && std::min(p.y, q.y) <= y2;
}

bool ContactArcs::BoiteFinie(const CArc& arc, Boite& b) {
  // The box starts inverted so the first vertex sets all four bounds. An arc with no vertices
  // keeps the inverted box and still returns true.
  b = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (int k = 0; k < arc.NombreSommets; ++k) {
    const CPointQuiral& p = arc.Sommets[static_cast<std::size_t>(k)];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    b.x1 = std::min(b.x1, p.x), b.y1 = std::min(b.y1, p.y);
    b.x2 = std::max(b.x2, p.x), b.y2 = std::max(b.y2, p.y);
  }
  return true;
}

int ContactArcs::Colonne(double x) const {
  // Clamping puts points on or past the box edges into the border cells, and a zero cell width
  // maps everything to column 0. For example, with x1=0, m_lx=2.5 and m_n=4, x=10 gives 4, clamped
  // to 3.
  return m_lx > 0.0 ? static_cast<int>(std::clamp((x - m_boite.x1) / m_lx, 0.0, m_n - 1.0)) : 0;
}

int ContactArcs::Ligne(double y) const {
  return m_ly > 0.0 ? static_cast<int>(std::clamp((y - m_boite.y1) / m_ly, 0.0, m_m - 1.0)) : 0;
}

void ContactArcs::Couvrir(const CPointQuiral& p, const CPointQuiral& q, int& c1, int& r1, int& c2, int& r2) const {
  c1 = Colonne(std::min(p.x, q.x)), c2 = Colonne(std::max(p.x, q.x));
  r1 = Ligne(std::min(p.y, q.y)), r2 = Ligne(std::max(p.y, q.y));
}

void ContactArcs::TrierSommets(const CArc& b, const Boite& c) {
  m_sommets.clear();
  for (int k = 0; k < b.NombreSommets; ++k) {
    const CPointQuiral& q = b.Sommets[static_cast<std::size_t>(k)];
    if (c.Contient(q)) m_sommets.push_back({q.x, q.y, k});
  }
  // Equal positions are ordered by vertex index, so the lowest index of equal vertices comes first
  // in each run.
  std::sort(m_sommets.begin(), m_sommets.end(), [](const Sommet& s, const Sommet& t) {
    if (AvantSommet(s.x, s.y, t.x, t.y)) return true;
    if (AvantSommet(t.x, t.y, s.x, s.y)) return false;
    return s.k < t.k;
  });
}

bool ContactArcs::Indexer(const CArc& b, const Boite& c) {
  const int m = b.NombreSommets;
  int dedans = 0;
  for (int k = 1; k < m; ++k)
    if (c.Rencontre(b.Sommets[static_cast<std::size_t>(k - 1)], b.Sommets[static_cast<std::size_t>(k)])) ++dedans;
  if (dedans == 0) return false;
  // This aims at about one segment per cell. For example, 1000 segments meeting the box give 31 by
  // 31 cells. A box flat in x or y gets one column or one row.
  const int cote = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(dedans))), 1, CellulesParAxeMax);
  m_boite = c;
  m_n = c.x2 > c.x1 ? cote : 1;
  m_m = c.y2 > c.y1 ? cote : 1;
  m_lx = (c.x2 - c.x1) / m_n;
  m_ly = (c.y2 - c.y1) / m_m;
  const std::size_t cellules = static_cast<std::size_t>(m_n) * static_cast<std::size_t>(m_m);
  m_debuts.assign(cellules + 1, 0);
  m_grands.clear();
  m_tous.clear();
  auto parcourir = [&](auto&& inscrire) {
    for (int k = 1; k < m; ++k) {
      const CPointQuiral& q0 = b.Sommets[static_cast<std::size_t>(k - 1)];
      const CPointQuiral& q1 = b.Sommets[static_cast<std::size_t>(k)];
      if (!c.Rencontre(q0, q1)) continue;
      int c1, r1, c2, r2;
      Couvrir(q0, q1, c1, r1, c2, r2);
      // Such a segment is listed once in m_grands rather than in every cell it covers.
      if ((c2 - c1 + 1) * (r2 - r1 + 1) > CellulesParSegmentMax) {
        inscrire(-1, k);
        continue;
      }
      for (int r = r1; r <= r2; ++r)
        for (int col = c1; col <= c2; ++col) inscrire(r * m_n + col, k);
    }
  };
  // The first pass counts entries per cell at index cell+1, and the prefix sum then turns the
  // counts into each cell's first offset. The second pass fills the cells, using m_candidats as
  // per-cell write cursors. That vector is cleared again at the start of Candidats.
  parcourir([&](int cellule, int k) {
    if (cellule < 0)
      m_grands.push_back(k);
    else
      ++m_debuts[static_cast<std::size_t>(cellule) + 1];
  });
  for (std::size_t e = 1; e <= cellules; ++e) m_debuts[e] += m_debuts[e - 1];
  m_segments.resize(static_cast<std::size_t>(m_debuts[cellules]));
  m_candidats.assign(m_debuts.begin(), m_debuts.end() - 1);  // fill positions
  parcourir([&](int cellule, int k) {
    if (cellule >= 0) m_segments[static_cast<std::size_t>(m_candidats[static_cast<std::size_t>(cellule)]++)] = k;
    // Each segment's entries are consecutive and k rises, so m_tous stays ascending with each
    // segment once.
    if (m_tous.empty() || m_tous.back() != k) m_tous.push_back(k);
  });
  return true;
}

void ContactArcs::Candidats(const CPointQuiral& p0, const CPointQuiral& p1, int apres) {
  m_candidats.clear();
  int c1, r1, c2, r2;
  Couvrir(p0, p1, c1, r1, c2, r2);
  // A wide query takes every indexed segment after apres, already ascending and unique.
  if ((c2 - c1 + 1) * (r2 - r1 + 1) > CellulesParRequeteMax) {
    for (int k : m_tous)
      if (k > apres) m_candidats.push_back(k);
    return;
  }
  for (int r = r1; r <= r2; ++r)
    for (int col = c1; col <= c2; ++col) {
      const std::size_t e = static_cast<std::size_t>(r * m_n + col);
      for (int i = m_debuts[e]; i < m_debuts[e + 1]; ++i)
        if (m_segments[static_cast<std::size_t>(i)] > apres) m_candidats.push_back(m_segments[static_cast<std::size_t>(i)]);
    }
  for (int k : m_grands)
    if (k > apres) m_candidats.push_back(k);
  std::sort(m_candidats.begin(), m_candidats.end());
  // A segment registered in several covered cells, or also in m_grands, is kept once.
  m_candidats.erase(std::unique(m_candidats.begin(), m_candidats.end()), m_candidats.end());
}

int ContactArcs::Tester(const CArc* pa, const CArc* pb, double& x, double& y, int& i, int& j) {
  x = y = 0.0;
  i = j = 0;
  if (!pa || !pb || pa == pb) return 1;
  const CArc& A = *pa;
  const CArc& B = *pb;
  if (!A.TesterRecouvrementFenetre(B.Fenetre[0], B.Fenetre[1], B.Fenetre[2], B.Fenetre[3])) return 1;
  const int n = A.NombreSommets, m = B.NombreSommets;
  Boite ba, bb;
  // The pair count is computed in long long so large vertex counts cannot overflow int.
  if (static_cast<long long>(n) * m <= PairesDirectes || !BoiteFinie(A, ba) || !BoiteFinie(B, bb))
    return A.TesterIntersection(&B, x, y, i, j);
  // Equal vertices lie in both boxes, crossing segments meet both.
  const Boite c{std::max(ba.x1, bb.x1), std::max(ba.y1, bb.y1), std::min(ba.x2, bb.x2), std::min(ba.y2, bb.y2)};
  // An empty common box leaves no place where a shared vertex or a crossing could be.
  if (!(c.x1 <= c.x2 && c.y1 <= c.y2)) return 1;

  // The first shared vertex, not an end of both.
  TrierSommets(B, c);
  for (int a = 0; a < n && !m_sommets.empty(); ++a) {
    const CPointQuiral& p = A.Sommets[static_cast<std::size_t>(a)];
    if (!c.Contient(p)) continue;
    const bool boutP = a == 0 || a == n - 1;
    auto k = std::lower_bound(m_sommets.begin(), m_sommets.end(), p, [](const Sommet& s, const CPointQuiral& q) {
      return AvantSommet(s.x, s.y, q.x, q.y);
    });
    for (; k != m_sommets.end() && k->x == p.x && k->y == p.y; ++k) {
      // A vertex that is an end of both arcs (a shared node) is not a contact, but another equal
      // vertex of B may still be.
      if (boutP && (k->k == 0 || k->k == m - 1)) continue;
      x = p.x;
      y = p.y;
      i = a;
      j = k->k;
      return 0;
    }
  }

  // The first crossing pair, the other arc's segments by the cells of a grid
  // over the common box.
  if (!Indexer(B, c)) return 1;
  for (int a = 1; a < n; ++a) {
    const CPointQuiral& p0 = A.Sommets[static_cast<std::size_t>(a - 1)];
    const CPointQuiral& p1 = A.Sommets[static_cast<std::size_t>(a)];
    if (!c.Rencontre(p0, p1)) continue;
    // apres 0 keeps every segment, since segment indexes start at 1.
    Candidats(p0, p1, 0);
    for (int k : m_candidats) {
      const CPointQuiral& q0 = B.Sommets[static_cast<std::size_t>(k - 1)];
      const CPointQuiral& q1 = B.Sommets[static_cast<std::size_t>(k)];
      if (CalculerIntersectionSegments(p0.x, p0.y, p1.x, p1.y, q0.x, q0.y, q1.x, q1.y, x, y)) {
        // Each output names the first vertex of its segment.
        i = a - 1;
        j = k - 1;
        return 0;
      }
    }
  }
  // Both outputs are zeroed again on the no-contact path, as the header's answer of 1 with zeros
  // requires.
  x = y = 0.0;
  return 1;
}

int ContactArcs::TesterBoucle(CArc* arc, double& x, double& y) {
  const int n = arc->NombreSommets;
  Boite b;
  if (static_cast<long long>(n) * n <= PairesDirectes || !BoiteFinie(*arc, b)) return arc->TesterBoucle(x, y);
  x = y = 0.0;
  // The mark is cleared and set again only when a fault is found.
  arc->MarqueBoucle = 0;
  // The first vertex repeated later (the last vertex closing on the first
  // does not count): the lowest index of a run of equal vertices.
  TrierSommets(*arc, b);
  int premier = n;
  for (std::size_t e = 0; e < m_sommets.size();) {
    std::size_t f = e + 1;
    while (f < m_sommets.size() && m_sommets[f].x == m_sommets[e].x && m_sommets[f].y == m_sommets[e].y) ++f;
    // A run of exactly two, indexes 0 and n-1, is a closed arc meeting its start. For example,
    // with n=5 the run {0,4} is skipped, while {1,3} sets premier to 1.
    const bool ferme = f - e == 2 && m_sommets[e].k == 0 && m_sommets[e + 1].k == n - 1;
    if (f - e >= 2 && !ferme) premier = std::min(premier, m_sommets[e].k);
    e = f;
  }
  if (premier < n) {
    arc->MarqueBoucle = 1;
    x = arc->Sommets[static_cast<std::size_t>(premier)].x;
    y = arc->Sommets[static_cast<std::size_t>(premier)].y;
    return 0;
  }
  // The first pair of its segments that cross, the later one after the first.
  if (Indexer(*arc, b)) {
    for (int j = 1; j < n; ++j) {
      const CPointQuiral& a = arc->Sommets[static_cast<std::size_t>(j - 1)];
      const CPointQuiral& c = arc->Sommets[static_cast<std::size_t>(j)];
      // Only segments after j are taken, so each pair is tested once and no segment is tested
      // against itself.
      Candidats(a, c, j);
      for (int k : m_candidats) {
        const CPointQuiral& p = arc->Sommets[static_cast<std::size_t>(k - 1)];
        const CPointQuiral& q = arc->Sommets[static_cast<std::size_t>(k)];
        if (CalculerIntersectionSegments(a.x, a.y, c.x, c.y, p.x, p.y, q.x, q.y, x, y)) {
          arc->MarqueBoucle = 1;
          return 0;
        }
      }
    }
  }
  x = y = 0.0;
  return 1;
}
