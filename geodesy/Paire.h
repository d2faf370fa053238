// Two doubles in one register, for the run forms of the projection
// transforms, and the handful of operations their formulas use, each also
// given for a lone double under the same name. A formula written once as a
// template over the number type then runs a position at a time (double) or
// two at a time (Paire) with the same operations in the same order: lane by
// lane, the results are the same bits.
//
// Only the x86-64 baseline is assumed (SSE2: two doubles per register, no
// fused multiply-add), so every machine gives the same bits.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace paire {

using Paire = double __attribute__((vector_size(16)));
using Masque = decltype(Paire{} < Paire{});  // all ones or zero per lane
using Bits = std::uint64_t __attribute__((vector_size(16)));

// The same value in both lanes (not 0 + v, which would turn -0 into +0).
inline Paire Diffuser(double v) { return Paire{v, v}; }

inline Paire Charger(const double* p) { return Paire{p[0], p[1]}; }
inline void Ranger(Paire v, double* p) {
  p[0] = v[0];
  p[1] = v[1];
}

// --- Selection and tests of a condition ---
inline double Choisir(bool m, double a, double b) { return m ? a : b; }
inline Paire Choisir(Masque m, Paire a, Paire b) { return m ? a : b; }
// One bit per lane: set where the mask holds.
inline int BitsVoies(Masque m) {
#if defined(__SSE2__)
  return __builtin_ia32_movmskpd(std::bit_cast<Paire>(m));
#else
  return (m[0] != 0) | ((m[1] != 0) << 1);
#endif
}
inline bool Quelque(bool m) { return m; }
inline bool Quelque(Masque m) { return BitsVoies(m) != 0; }
inline bool Tous(bool m) { return m; }
inline bool Tous(Masque m) { return BitsVoies(m) == 3; }
inline bool Non(bool m) { return !m; }
inline Masque Non(Masque m) { return ~m; }

// A constant against a pair: the same in both lanes.
inline Paire Choisir(Masque m, double a, Paire b) { return Choisir(m, Diffuser(a), b); }
inline Paire Choisir(Masque m, Paire a, double b) { return Choisir(m, a, Diffuser(b)); }
inline Paire Choisir(Masque m, double a, double b) { return Choisir(m, Diffuser(a), Diffuser(b)); }

// --- Exact operations ---
inline double Abs(double v) { return std::fabs(v); }
inline Paire Abs(Paire v) {
  return std::bit_cast<Paire>(std::bit_cast<Bits>(v) & (~std::uint64_t{0} >> 1));
}
// std::min and std::max, the same comparison and the same operand on ties.
inline double Min(double a, double b) { return b < a ? b : a; }
inline Paire Min(Paire a, Paire b) { return b < a ? b : a; }
inline double Max(double a, double b) { return a < b ? b : a; }
inline Paire Max(Paire a, Paire b) { return a < b ? b : a; }
inline Paire Min(Paire a, double b) { return Min(a, Diffuser(b)); }
inline Paire Max(Paire a, double b) { return Max(a, Diffuser(b)); }
inline bool BitSigne(double v) { return std::signbit(v); }
inline Masque BitSigne(Paire v) { return std::bit_cast<Masque>(std::bit_cast<Bits>(v) >> 63) != 0; }
// The magnitude of v with the sign of s.
inline double CopierSigne(double v, double s) { return std::copysign(v, s); }
inline Paire CopierSigne(Paire v, Paire s) {
  constexpr std::uint64_t signe = std::uint64_t{1} << 63;
  return std::bit_cast<Paire>((std::bit_cast<Bits>(v) & ~signe) | (std::bit_cast<Bits>(s) & signe));
}
inline double Racine(double v) { return std::sqrt(v); }
inline Paire Racine(Paire v) {
#if defined(__SSE2__)
  return __builtin_ia32_sqrtpd(v);
#else
  return Paire{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

// f applied to each lane (the rare paths written for a lone value).
template <class F>
inline double ParVoie(double v, F f) { return f(v); }
template <class F>
inline Paire ParVoie(Paire v, F f) { return Paire{f(v[0]), f(v[1])}; }

// --- libm, a lane at a time ---
inline double Exp(double v) { return std::exp(v); }
inline Paire Exp(Paire v) { return Paire{std::exp(v[0]), std::exp(v[1])}; }
inline double Tan(double v) { return std::tan(v); }
inline Paire Tan(Paire v) { return Paire{std::tan(v[0]), std::tan(v[1])}; }
inline double Log(double v) { return std::log(v); }
inline Paire Log(Paire v) { return Paire{std::log(v[0]), std::log(v[1])}; }

}  // namespace paire
