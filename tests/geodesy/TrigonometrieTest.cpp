// The inlined sine, cosine, arc tangents and arc sine against libm: over the
// whole domain the transforms use, a few million random arguments stay
// within one unit in the last place of libm's result (the arc sine, built on
// a square root, within two), and the special values come out as libm's.
// The forms on pairs give each lane the bits of the lone form.
#include "geodesy/Trigonometrie.h"

#include "tests/common/Test.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// |a - b| in units in the last place of b.
double Ulps(double a, double b) {
  if (a == b) return 0.0;
  const double ulp = std::nextafter(std::fabs(b), HUGE_VAL) - std::fabs(b);
  return std::fabs(a - b) / (ulp > 0.0 ? ulp : std::numeric_limits<double>::denorm_min());
}

// Same value, or both not a number; zeros with their sign.
bool Identiques(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

// The same value, or within one unit in the last place.
bool Proches(double a, double b) {
  return Identiques(a, b) || Ulps(a, b) <= 1.0;
}

constexpr int kTirages = 600000;

TEST(Trigonometrie, SineAndCosineWithinOneUlpOfLibm) {
  std::mt19937_64 alea(1);
  // Angles of the sphere, a band about zero where the polynomials work
  // unreduced, and large multiples of pi/2 where the reduction cancels most.
  std::uniform_real_distribution<double> angle(-7.0, 7.0), petit(-0.8, 0.8), large(-1.0e5, 1.0e5);
  std::uniform_int_distribution<int> multiple(-60000, 60000);
  std::uniform_real_distribution<double> voisin(-1e-6, 1e-6);
  double pire = 0.0;
  for (int i = 0; i < kTirages; ++i) {
    double x;
    switch (i % 4) {
      case 0: x = angle(alea); break;
      case 1: x = petit(alea); break;
      case 2: x = large(alea); break;
      default: x = multiple(alea) * (M_PI / 2.0) + voisin(alea); break;
    }
    double s, c;
    trigo::SinusCosinus(x, s, c);
    pire = std::max({pire, Ulps(s, std::sin(x)), Ulps(c, std::cos(x))});
    ASSERT_LE(pire, 1.0) << x;
  }
  EXPECT_LE(Ulps(trigo::Sinus(2.0), std::sin(2.0)), 1.0);
  EXPECT_LE(Ulps(trigo::Cosinus(2.0), std::cos(2.0)), 1.0);
}

TEST(Trigonometrie, ArcTangentsWithinOneUlpOfLibm) {
  std::mt19937_64 alea(2);
  std::uniform_real_distribution<double> exposant(-12.0, 12.0), signe(-1.0, 1.0), proche(0.0, 3.0);
  double pire = 0.0;
  for (int i = 0; i < kTirages; ++i) {
    // Magnitudes over 24 decades, and the interval boundaries of the
    // reduction (7/16, 11/16, 19/16, 39/16) densely.
    const double x = i % 2 ? std::copysign(std::pow(10.0, exposant(alea)), signe(alea))
                           : std::copysign(proche(alea), signe(alea));
    pire = std::max(pire, Ulps(trigo::ArcTangente(x), std::atan(x)));
    const double y = std::copysign(std::pow(10.0, exposant(alea)), signe(alea));
    const double z = i % 3 ? signe(alea) * 4e7 : std::copysign(std::pow(10.0, exposant(alea)), signe(alea));
    pire = std::max(pire, Ulps(trigo::ArcTangente2(y, z), std::atan2(y, z)));
    ASSERT_LE(pire, 1.0) << x << " " << y << " " << z;
  }
}

TEST(Trigonometrie, ArcSineWithinTwoUlpsOfLibm) {
  std::mt19937_64 alea(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0), bord(0.0, 1e-9);
  double pire = 0.0;
  for (int i = 0; i < kTirages; ++i) {
    const double x = i % 2 ? u(alea) : std::copysign(1.0 - bord(alea), u(alea));
    pire = std::max(pire, Ulps(trigo::ArcSinus(x), std::asin(x)));
    ASSERT_LE(pire, 2.0) << x;
  }
}

// Each lane of a pair gets exactly what the lone form gives, the lanes
// taking different paths (quadrants, reductions, libm's special values).
TEST(Trigonometrie, PairsGiveTheBitsOfLoneValues) {
  std::mt19937_64 alea(9);
  std::uniform_real_distribution<double> angle(-20.0, 20.0), unite(-1.0, 1.0), large(-1e3, 1e3);
  std::vector<double> v;
  for (int i = 0; i < 200000; ++i) v.push_back(i % 3 == 0 ? angle(alea) : i % 3 == 1 ? unite(alea) : large(alea));
  const double inf = HUGE_VAL, nan = std::numeric_limits<double>::quiet_NaN();
  for (double x : {0.0, -0.0, 1.0, -1.0, 1e5, 1e5 + 1, 1e300, inf, -inf, nan}) v.push_back(x);
  auto pareil = [](paire::Paire p, double a, double b) {
    return std::memcmp(&p[0], &a, sizeof a) == 0 && std::memcmp(&p[1], &b, sizeof b) == 0;
  };
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double a = v[i], b = v[(i * 7919 + 1) % n];
    const paire::Paire p{a, b}, q{b, a};
    paire::Paire s, c;
    trigo::SinusCosinus(p, s, c);
    double sa, ca, sb, cb;
    trigo::SinusCosinus(a, sa, ca);
    trigo::SinusCosinus(b, sb, cb);
    ASSERT_TRUE(pareil(s, sa, sb) && pareil(c, ca, cb)) << a << " " << b;
    ASSERT_TRUE(pareil(trigo::ArcTangente(p), trigo::ArcTangente(a), trigo::ArcTangente(b))) << a << " " << b;
    ASSERT_TRUE(pareil(trigo::ArcTangente2(p, q), trigo::ArcTangente2(a, b), trigo::ArcTangente2(b, a))) << a << " " << b;
    ASSERT_TRUE(pareil(trigo::ArcSinus(p), trigo::ArcSinus(a), trigo::ArcSinus(b))) << a << " " << b;
  }
}

TEST(Trigonometrie, SpecialValuesAreLibms) {
  const double inf = HUGE_VAL, nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min();
  for (double x : {0.0, -0.0, tiny, -tiny, 1e-300, 1e5, -1e5, 1e5 + 1, 1e300, inf, -inf, nan}) {
    SCOPED_TRACE(x);
    double s, c;
    trigo::SinusCosinus(x, s, c);
    EXPECT_TRUE(Proches(s, std::sin(x)));
    EXPECT_TRUE(Proches(c, std::cos(x)));
    EXPECT_TRUE(Proches(trigo::ArcTangente(x), std::atan(x)));
    EXPECT_EQ(std::signbit(trigo::ArcTangente(x)), std::signbit(std::atan(x)));
  }
  EXPECT_TRUE(Identiques(trigo::Sinus(-0.0), -0.0));
  // The quadrants of the quotient's arc tangent, zeros and infinities.
  const double valeurs[] = {0.0, -0.0, 1.0, -1.0, 1e-310, inf, -inf, nan};
  for (double y : valeurs)
    for (double x : valeurs) EXPECT_TRUE(Identiques(trigo::ArcTangente2(y, x), std::atan2(y, x))) << y << " " << x;
  for (double x : {1.0, -1.0, 0.0, -0.0, 1.0 + 1e-15, -2.0, inf, nan})
    EXPECT_TRUE(Identiques(trigo::ArcSinus(x), std::asin(x))) << x;
}

}  // namespace
