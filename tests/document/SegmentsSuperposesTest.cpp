// Segment pairs that run on top of each other, touch or cross, in every axis
// direction and diagonally, and the same pairs moved by one unit in the last
// place: the segment test against an exact rational oracle.
#include "commun/OrientationExacte.h"
#include "document/Arc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Point {
  double x, y;
};

// Coordinates are multiples of 2^-56 below 2^7: exact as 128-bit integers,
// and so are the products of their differences.
using Entier = __int128;
constexpr int Echelle = 56;

Entier Exact(double v) {
  const double s = std::ldexp(v, Echelle);
  EXPECT_EQ(s, std::trunc(s)) << v << " is not a multiple of 2^-56";
  EXPECT_LT(std::fabs(v), 128.0);
  return static_cast<Entier>(static_cast<long long>(s));
}

int Signe(Entier v) {
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

Entier Vectoriel(Point a, Point b, Point c) {
  return (Exact(b.x) - Exact(a.x)) * (Exact(c.y) - Exact(a.y)) - (Exact(b.y) - Exact(a.y)) * (Exact(c.x) - Exact(a.x));
}

Entier Scalaire(Point a, Point b, Point c) {
  return (Exact(b.x) - Exact(a.x)) * (Exact(c.x) - Exact(a.x)) + (Exact(b.y) - Exact(a.y)) * (Exact(c.y) - Exact(a.y));
}

// 1 when the two segments share a stretch of some length, or cross at one
// point inside both; 0 when they only touch (an end on the other, ends
// together), or meet nowhere.
int Oracle(Point a, Point b, Point c, Point d) {
  const auto egal = [](Point p, Point q) { return p.x == q.x && p.y == q.y; };
  if (egal(a, b) || egal(c, d)) return 0;
  const int oc = Signe(Vectoriel(a, b, c)), od = Signe(Vectoriel(a, b, d));
  if (oc == 0 && od == 0) {
    // Positions along A-B, A at 0 and B at |AB|^2.
    const Entier tc = Scalaire(a, b, c), td = Scalaire(a, b, d), tb = Scalaire(a, b, b);
    return std::max<Entier>(0, std::min(tc, td)) < std::min(tb, std::max(tc, td)) ? 1 : 0;
  }
  const int oa = Signe(Vectoriel(c, d, a)), ob = Signe(Vectoriel(c, d, b));
  return oc * od < 0 && oa * ob < 0 ? 1 : 0;
}

double DistanceSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

struct Paire {
  std::string nom;
  Point a, b, c, d;
};

// Checks the segment test on one pair: the oracle's verdict, and where the
// test reports something, a point of both segments (for a shared stretch,
// where it starts: an end of one of them).
void Verifier(const Paire& p, int attendu) {
  SCOPED_TRACE(p.nom);
  double x = -7, y = -7;
  const int r = CalculerIntersectionSegments(p.a.x, p.a.y, p.b.x, p.b.y, p.c.x, p.c.y, p.d.x, p.d.y, x, y);
  ASSERT_EQ(r, attendu);
  if (r == 0) {
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    return;
  }
  EXPECT_LE(DistanceSegment({x, y}, p.a, p.b), 1e-9) << x << " " << y;
  EXPECT_LE(DistanceSegment({x, y}, p.c, p.d), 1e-9) << x << " " << y;
  if (Signe(Vectoriel(p.a, p.b, p.c)) == 0 && Signe(Vectoriel(p.a, p.b, p.d)) == 0) {
    const bool bout = (x == p.c.x && y == p.c.y) || (x == p.d.x && y == p.d.y) || (x == p.a.x && y == p.a.y) ||
                      (x == p.b.x && y == p.b.y);
    EXPECT_TRUE(bout) << "a shared stretch starts at an end of one of them: " << x << " " << y;
  }
}

// A pair in the frame of a line: positions t along the direction u and s
// across it (along n, u turned a quarter), from the origin o.
struct Cadre {
  const char* nom;
  Point o, u;
  Point En(double t, double s) const { return {o.x + t * u.x - s * u.y, o.y + t * u.y + s * u.x}; }
};

struct CasCadre {
  const char* nom;
  double a[2], b[2], c[2], d[2];  // (t, s) of each end
  int attendu;
  bool loinDesBouts;  // any contact lies away from A's ends: ulp moves keep the test's tolerance out of play
};

}  // namespace

TEST(SegmentsSuperposes, CasDeDepartEtOrientationExacte) {
  const std::vector<std::pair<Paire, int>> cas = {
      {{"identical", {0, 0}, {3, 4}, {0, 0}, {3, 4}}, 1},
      {{"reversed", {0, 0}, {3, 4}, {3, 4}, {0, 0}}, 1},
      {{"unit diagonal", {0, 0}, {1, 1}, {0, 0}, {1, 1}}, 1},
      {{"partial diagonal", {0, 0}, {3, 4}, {1.5, 2}, {4.5, 6}}, 1},
      {{"crossing", {0, 0}, {10, 0}, {5, -1}, {5, 1}}, 1},
      {{"crossing at the end", {0, 0}, {10, 0}, {10, -1}, {10, 1}}, 0},
      {{"end on the line", {0, 0}, {10, 0}, {5, 0}, {5, 1}}, 0},
  };
  for (const auto& [p, attendu] : cas) {
    EXPECT_EQ(Oracle(p.a, p.b, p.c, p.d), attendu) << p.nom;
    Verifier(p, attendu);
  }
  // The side test itself: on the line whatever the rounding of the
  // differences, and the smallest step off it seen.
  EXPECT_EQ(SigneOrientation(0, 0, 3, 4, 1.5, 2), 0);
  EXPECT_EQ(SigneOrientation(0.1, 0.2, 0.7, 1.0, 0.4, 0.6), Signe(Vectoriel({0.1, 0.2}, {0.7, 1.0}, {0.4, 0.6})));
  EXPECT_EQ(SigneOrientation(0, 0, 3, 4, 1.5, std::nextafter(2.0, 3.0)), 1);
  EXPECT_EQ(SigneOrientation(0, 0, 3, 4, 1.5, std::nextafter(2.0, 1.0)), -1);
  EXPECT_EQ(SigneOrientation(0, 0, 3, 4, std::nextafter(1.5, 2.0), 2), -1);
}

TEST(SegmentsSuperposes, TableDansToutesLesDirectionsEtAUnUlpPres) {
  // From an origin that no position of the cases brings to 0 (a coordinate
  // of 0 moved by one unit would leave the oracle's grid).
  const Point o{2.125, 2.125};
  const Cadre cadres[] = {
      {"east", o, {1, 0}},         {"west", o, {-1, 0}},          {"north", o, {0, 1}},        {"south", o, {0, -1}},
      {"diagonal 3-4", o, {3, 4}}, {"diagonal -3 4", o, {-3, 4}}, {"diagonal 1-1", o, {1, 1}},
  };
  const CasCadre cas[] = {
      {"identical", {0, 0}, {1, 0}, {0, 0}, {1, 0}, 1, true},
      {"reversed", {0, 0}, {1, 0}, {1, 0}, {0, 0}, 1, true},
      {"partial overlap", {0, 0}, {1, 0}, {0.5, 0}, {1.5, 0}, 1, true},
      {"partial overlap, reversed", {0, 0}, {1, 0}, {1.5, 0}, {0.5, 0}, 1, true},
      {"overlap before A", {0, 0}, {1, 0}, {-0.5, 0}, {0.25, 0}, 1, true},
      {"contained", {0, 0}, {1, 0}, {0.25, 0}, {0.75, 0}, 1, true},
      {"containing", {0, 0}, {1, 0}, {-1, 0}, {2, 0}, 1, true},
      {"same start, shorter", {0, 0}, {1, 0}, {0, 0}, {0.5, 0}, 1, true},
      {"end to end", {0, 0}, {1, 0}, {1, 0}, {2, 0}, 0, true},
      {"end to end, reversed", {0, 0}, {1, 0}, {2, 0}, {1, 0}, 0, true},
      {"end to start", {0, 0}, {1, 0}, {-1, 0}, {0, 0}, 0, true},
      {"collinear apart", {0, 0}, {1, 0}, {1.5, 0}, {2, 0}, 0, true},
      {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 0, true},
      {"crossing", {0, 0}, {1, 0}, {0.5, -1}, {0.5, 1}, 1, true},
      {"slanted crossing", {0, 0}, {1, 0}, {0.25, -1}, {0.75, 1}, 1, true},
      {"T-junction from the left", {0, 0}, {1, 0}, {0.5, 0}, {0.5, 1}, 0, true},
      {"T-junction from the right", {0, 0}, {1, 0}, {0.5, -1}, {0.5, 0}, 0, true},
      {"A's end on C-D", {0, 0}, {1, 0}, {1, -1}, {1, 1}, 0, false},
      {"ends together, at an angle", {0, 0}, {1, 0}, {1, 0}, {2, 1}, 0, false},
      {"apart", {0, 0}, {1, 0}, {2, -1}, {2, 1}, 0, true},
  };
  for (const Cadre& f : cadres) {
    for (const CasCadre& c : cas) {
      Paire p{std::string(f.nom) + ", " + c.nom, f.En(c.a[0], c.a[1]), f.En(c.b[0], c.b[1]), f.En(c.c[0], c.c[1]),
              f.En(c.d[0], c.d[1])};
      EXPECT_EQ(Oracle(p.a, p.b, p.c, p.d), c.attendu) << p.nom;
      Verifier(p, c.attendu);
      // C moved by one unit in the last place, each way along each axis:
      // just on the line, just off it, just across it.
      if (!c.loinDesBouts) continue;
      for (int axe = 0; axe < 2; ++axe)
        for (double vers : {-1e9, 1e9}) {
          Paire q = p;
          double& v = axe == 0 ? q.c.x : q.c.y;
          v = std::nextafter(v, vers);
          q.nom += std::string(axe == 0 ? ", C.x " : ", C.y ") + (vers < 0 ? "- 1 ulp" : "+ 1 ulp");
          Verifier(q, Oracle(q.a, q.b, q.c, q.d));
        }
    }
  }
}
