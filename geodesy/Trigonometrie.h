// Sine and cosine, arc tangent, arc tangent of a quotient and arc sine for
// the projection transforms, inlined where libm's calls cost most of a
// conversion.
//
// Sine and cosine: reduction by pi/2 in three parts of 33 bits (exact
// products for the arguments taken here), then the classic minimax
// polynomials of degree 13 and 14 on [-pi/4, pi/4] with the reduction's tail
// carried in; one reduction serves both. Arc tangent: the argument is brought
// to |t| < 7/16 about one of 0, 1/2, 1, 3/2 or infinity, whose arc tangent is
// a constant in two parts, then an odd polynomial of degree 23. The
// reduction of an arc tangent of a quotient works on the pair itself (one
// division), chosen from a table rather than by branches so that scattered
// positions cost no mispredictions. Errors stay within about one unit in the
// last place (the tests measure them against libm over the whole domain).
//
// Outside the ranges the reductions are exact for (large, infinite, zero or
// not-a-number arguments), libm answers.
//
// Each function also takes a pair of arguments (geodesy/Paire.h), for the
// run forms of the transforms: the same operations lane by lane, the same
// bits as two calls on the lone values.
#pragma once

#include "geodesy/Paire.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace trigo {

#ifdef VANTREL_TRIGONOMETRIE_LIBM
// The same names on libm, for the tests that compare whole transforms with
// what libm gives (another namespace: no inline function has two bodies).
inline namespace libm {
inline void SinusCosinus(double x, double& s, double& c) {
  s = std::sin(x);
  c = std::cos(x);
}
inline double Sinus(double x) { return std::sin(x); }
inline double Cosinus(double x) { return std::cos(x); }
inline double ArcTangente(double x) { return std::atan(x); }
inline double ArcTangente2(double y, double x) { return std::atan2(y, x); }
inline double ArcSinus(double x) { return std::asin(x); }
inline void DeuxSinusCosinus(double a, double b, double& sa, double& ca, double& sb, double& cb) {
  SinusCosinus(a, sa, ca);
  SinusCosinus(b, sb, cb);
}
}  // namespace libm
#else
inline namespace noyaux {

namespace detail {

// Largest argument reduced here: n below 2^17 keeps n times each 33-bit part
// of pi/2 exact.
constexpr double kReductionMax = 1.0e5;
constexpr double kDeuxSurPi = 6.36619772367581382433e-01;
constexpr double kPiSur2Haut = 1.57079632673412561417e+00;       // first 33 bits
constexpr double kPiSur2Milieu = 6.07710050630396597660e-11;     // next 33 bits
constexpr double kPiSur2Reste = 2.02226624879595063154e-21;      // pi/2 minus both
constexpr double kArrondiEntier = 6755399441055744.0;           // 1.5 * 2^52

constexpr double kS1 = -1.66666666666666324348e-01;
constexpr double kS2 = 8.33333333332248946124e-03;
constexpr double kS3 = -1.98412698298579493134e-04;
constexpr double kS4 = 2.75573137070700676789e-06;
constexpr double kS5 = -2.50507602534068634195e-08;
constexpr double kS6 = 1.58969099521155010221e-10;

constexpr double kC1 = 4.16666666666666019037e-02;
constexpr double kC2 = -1.38888888888741095749e-03;
constexpr double kC3 = 2.48015872894767294178e-05;
constexpr double kC4 = -2.75573143513906633035e-07;
constexpr double kC5 = 2.08757232129817482790e-09;
constexpr double kC6 = -1.13596475577881948265e-11;

// sin(x + y) and cos(x + y) for |x| <= pi/4, y the tail of the reduction.
// The polynomials go by pairs of terms (Estrin's scheme): a shorter chain of
// dependent operations than Horner's, which the transforms, chaining one
// function into the next, wait on.
template <class T>
inline T NoyauSinus(T x, T y) {
  const T z = x * x, v = z * x, z2 = z * z;
  const T r = (kS2 + z * kS3) + z2 * ((kS4 + z * kS5) + z2 * kS6);
  return x - ((z * (0.5 * y - v * r) - y) - v * kS1);
}

template <class T>
inline T NoyauCosinus(T x, T y) {
  const T z = x * x, z2 = z * z;
  const T r = z * ((kC1 + z * kC2) + z2 * (kC3 + z * kC4) + (z2 * z2) * (kC5 + z * kC6));
  const T hz = 0.5 * z, w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + (z * r - x * y));
}

// x minus n pi/2 as r + rr, n the nearest integer to x / (pi/2).
inline int Reduire(double x, double& r, double& rr) {
  const double fn = (x * kDeuxSurPi + kArrondiEntier) - kArrondiEntier;
  const double t = x - fn * kPiSur2Haut;
  const double w = fn * kPiSur2Milieu;
  r = t - w;
  rr = ((t - r) - w) - fn * kPiSur2Reste;
  return static_cast<int>(fn);
}

inline double ChangerSigne(double v, bool negatif) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) ^ (static_cast<std::uint64_t>(negatif) << 63));
}

constexpr double kAT[] = {
    3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
    -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
    6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
    -3.65315727442169155270e-02, 1.62858201153657823623e-02,
};

// atan(v / u) for v, u >= 0 is atan(c) + atan(t), t = (a v + b u) / (c v + d u)
// with c the constant of the interval of v / u, whose arc tangent is
// haut + bas.
struct ReductionArcTangente {
  double a, b, c, d, haut, bas;
};
constexpr ReductionArcTangente kReductions[] = {
    {1.0, 0.0, 0.0, 1.0, 0.0, 0.0},                                                  // below 7/16: itself
    {2.0, -1.0, 1.0, 2.0, 4.63647609000806093515e-01, 2.26987774529616870924e-17},   // about 1/2
    {1.0, -1.0, 1.0, 1.0, 7.85398163397448278999e-01, 3.06161699786838301793e-17},   // about 1
    {1.0, -1.5, 1.5, 1.0, 9.82793723247329054082e-01, 1.39033110312309984516e-17},   // about 3/2
    {0.0, -1.0, 1.0, 0.0, 1.57079632679489655800e+00, 6.12323399573676603587e-17},   // toward infinity
};

// haut + bas + atan(t) for the reduced argument t.
template <class T>
inline T ArcTangenteReduite(T t, T haut, T bas) {
  // The odd series in t as z P(z), z = t^2, P by Estrin's scheme.
  const T z = t * t, z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
  const T p01 = kAT[0] + z * kAT[1], p23 = kAT[2] + z * kAT[3], p45 = kAT[4] + z * kAT[5];
  const T p67 = kAT[6] + z * kAT[7], p89 = kAT[8] + z * kAT[9];
  const T p = (p01 + z2 * p23) + z4 * (p45 + z2 * p67) + z8 * (p89 + z2 * kAT[10]);
  return haut - ((t * (z * p) - bas) - t);
}

// atan(v / u) for finite v, u > 0 (or u = 1 and any finite v >= 0).
inline double ArcTangentePositive(double v, double u) {
  const int k = (v >= 0.4375 * u) + (v >= 0.6875 * u) + (v >= 1.1875 * u) + (v >= 2.4375 * u);
  const ReductionArcTangente& m = kReductions[k];
  const double t = (m.a * v + m.b * u) / (m.c * v + m.d * u);
  return ArcTangenteReduite(t, m.haut, m.bas);
}

// The same for two pairs; each lane reads its own row of the table.
inline paire::Paire ArcTangentePositive(paire::Paire v, paire::Paire u) {
  using paire::Paire;
  // Each comparison holding is -1 in its lane.
  const auto k = -((v >= 0.4375 * u) + (v >= 0.6875 * u) + (v >= 1.1875 * u) + (v >= 2.4375 * u));
  const ReductionArcTangente& m0 = kReductions[k[0]];
  const ReductionArcTangente& m1 = kReductions[k[1]];
  const Paire a{m0.a, m1.a}, b{m0.b, m1.b}, c{m0.c, m1.c}, d{m0.d, m1.d};
  const Paire t = (a * v + b * u) / (c * v + d * u);
  return ArcTangenteReduite(t, Paire{m0.haut, m1.haut}, Paire{m0.bas, m1.bas});
}

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiBas = 1.22464679914735317720e-16;  // pi minus kPi
constexpr double kGrand = 1.0e300;

}  // namespace detail

inline void SinusCosinus(double x, double& s, double& c) {
  if (!(std::fabs(x) <= detail::kReductionMax)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  double r, rr;
  const unsigned q = static_cast<unsigned>(detail::Reduire(x, r, rr)) & 3u;
  const double ks = detail::NoyauSinus(r, rr), kc = detail::NoyauCosinus(r, rr);
  // Quadrants 1 and 3 swap the two; the sine is negative in 2 and 3, the
  // cosine in 1 and 2.
  const bool echange = (q & 1u) != 0;
  s = detail::ChangerSigne(echange ? kc : ks, (q & 2u) != 0);
  c = detail::ChangerSigne(echange ? ks : kc, ((q + 1u) & 2u) != 0);
}

inline double Sinus(double x) {
  double s, c;
  SinusCosinus(x, s, c);
  return s;
}

inline double Cosinus(double x) {
  double s, c;
  SinusCosinus(x, s, c);
  return c;
}

inline double ArcTangente(double x) {
  const double ax = std::fabs(x);
  if (!(ax <= detail::kGrand)) return std::atan(x);
  return std::copysign(detail::ArcTangentePositive(ax, 1.0), x);
}

inline double ArcTangente2(double y, double x) {
  const double ay = std::fabs(y), ax = std::fabs(x);
  // Zeros (whose signs choose the result), infinities and not-a-number.
  if (!(ay <= detail::kGrand && ax <= detail::kGrand) || ay == 0.0 || ax == 0.0) return std::atan2(y, x);
  double z = detail::ArcTangentePositive(ay, ax);
  if (x < 0.0) z = detail::kPi - (z - detail::kPiBas);
  return std::copysign(z, y);
}

// asin x = atan2(x, sqrt(1 - x^2)), the square's complement taken as
// (1 - x)(1 + x) so that nothing cancels near 1.
inline double ArcSinus(double x) {
  return ArcTangente2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

// --- Pairs ---

inline void SinusCosinus(paire::Paire x, paire::Paire& s, paire::Paire& c) {
  using namespace paire;
  using namespace detail;
  // Reduire's steps; the quadrant is read from the low bits of the rounded
  // quotient before the rounding constant is taken off.
  const Paire arrondi = x * kDeuxSurPi + kArrondiEntier;
  const Paire fn = arrondi - kArrondiEntier;
  const Paire t = x - fn * kPiSur2Haut;
  const Paire w = fn * kPiSur2Milieu;
  const Paire r = t - w;
  const Paire rr = ((t - r) - w) - fn * kPiSur2Reste;
  const Bits q = std::bit_cast<Bits>(arrondi);
  const Paire ks = NoyauSinus(r, rr), kc = NoyauCosinus(r, rr);
  const Masque echange = std::bit_cast<Masque>(q & 1u) != 0;
  s = std::bit_cast<Paire>(std::bit_cast<Bits>(echange ? kc : ks) ^ ((q & 2u) << 62));
  c = std::bit_cast<Paire>(std::bit_cast<Bits>(echange ? ks : kc) ^ (((q + 1u) & 2u) << 62));
  const Masque dehors = ~(Abs(x) <= kReductionMax);
  if (Quelque(dehors))
    for (int i = 0; i < 2; ++i)
      if (dehors[i]) {
        s[i] = std::sin(x[i]);
        c[i] = std::cos(x[i]);
      }
}

inline paire::Paire Sinus(paire::Paire x) {
  paire::Paire s, c;
  SinusCosinus(x, s, c);
  return s;
}

inline paire::Paire Cosinus(paire::Paire x) {
  paire::Paire s, c;
  SinusCosinus(x, s, c);
  return c;
}

inline paire::Paire ArcTangente(paire::Paire x) {
  using namespace paire;
  const Paire ax = Abs(x);
  const Masque dehors = ~(ax <= detail::kGrand);
  // Lanes left to libm get a harmless argument meanwhile.
  Paire z = CopierSigne(detail::ArcTangentePositive(Choisir(dehors, Diffuser(0.0), ax), Diffuser(1.0)), x);
  if (Quelque(dehors))
    for (int i = 0; i < 2; ++i)
      if (dehors[i]) z[i] = std::atan(x[i]);
  return z;
}

inline paire::Paire ArcTangente2(paire::Paire y, paire::Paire x) {
  using namespace paire;
  const Paire ay = Abs(y), ax = Abs(x);
  const Masque dehors = ~((ay <= detail::kGrand) & (ax <= detail::kGrand)) | (ay == 0.0) | (ax == 0.0);
  const Paire un = Diffuser(1.0);
  Paire z = detail::ArcTangentePositive(Choisir(dehors, un, ay), Choisir(dehors, un, ax));
  z = Choisir(x < 0.0, detail::kPi - (z - detail::kPiBas), z);
  z = CopierSigne(z, y);
  if (Quelque(dehors))
    for (int i = 0; i < 2; ++i)
      if (dehors[i]) z[i] = std::atan2(y[i], x[i]);
  return z;
}

inline paire::Paire ArcSinus(paire::Paire x) {
  return ArcTangente2(x, paire::Racine((1.0 - x) * (1.0 + x)));
}

// The sines and cosines of two independent angles: lone values go together
// in the lanes of a pair (one computation for both, the same bits as two),
// pairs one after the other.
inline void DeuxSinusCosinus(double a, double b, double& sa, double& ca, double& sb, double& cb) {
  paire::Paire s, c;
  SinusCosinus(paire::Paire{a, b}, s, c);
  sa = s[0], ca = c[0], sb = s[1], cb = c[1];
}
inline void DeuxSinusCosinus(paire::Paire a, paire::Paire b, paire::Paire& sa, paire::Paire& ca, paire::Paire& sb,
                             paire::Paire& cb) {
  SinusCosinus(a, sa, ca);
  SinusCosinus(b, sb, cb);
}

}  // namespace noyaux
#endif

}  // namespace trigo
