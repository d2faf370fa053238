// The text "%f" gives for a real (six decimals, rounded to nearest with
// halfway cases to even on the exact binary value), written straight into
// memory: the ".txt" of a document holds one per object.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fichiers {

// Longest text written: a sign, the 309 digits of the largest double, the
// point and six decimals.
inline constexpr int TailleMaxReelFixe = 1 + 309 + 1 + 6;

// Writes "%f" of v at p (room for TailleMaxReelFixe characters); the end of
// the text. Bytes of that room past the end may be overwritten. Inline: a
// save writes one per object, half a million in a row, and the common case
// is a few dozen instructions.
inline char* FormaterReelFixe(char* p, double v);

namespace reel_fixe {

constexpr double Million = 1e6;
// Adding 2^52 to a double below it rounds it to a whole number (to even
// halfway) and leaves that number in the low bits.
constexpr double Magique = 0x1p52;

// The two characters of every number below 100: small enough to stay in the
// first-level cache while a save streams megabytes past it.
struct DeuxChiffres {
  char texte[100][2];
  constexpr DeuxChiffres() : texte{} {
    for (int i = 0; i < 100; ++i) {
      texte[i][0] = static_cast<char>('0' + i / 10);
      texte[i][1] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr DeuxChiffres TableChiffres;
inline constexpr std::uint32_t Puissances[] = {0, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

inline void DeuxCaracteres(char* p, std::uint32_t v) {
  std::memcpy(p, TableChiffres.texte[v], 2);
}

// The count of decimal digits of v < 10^8 (1 for 0): 1233 / 4096 approaches
// log10(2), so that t is the count or one more.
inline int NombreChiffres(std::uint32_t v) {
  const int t = (32 - std::countl_zero(v | 1)) * 1233 >> 12;
  return t + 1 - (v < Puissances[t]);
}

// The digits of v (below 10^8) ending at fin, two at a time from the right.
inline void EcrireEntier(char* fin, std::uint32_t v) {
  while (v >= 100) {
    fin -= 2;
    DeuxCaracteres(fin, v % 100);
    v /= 100;
  }
  if (v >= 10)
    DeuxCaracteres(fin - 2, v);
  else
    fin[-1] = static_cast<char>('0' + v);
}

// The sign of v, stored either way and kept only for a negative value.
inline char* EcrireSigne(char* p, double v) {
  *p = '-';
  return p + std::signbit(v);
}

// The point and the six decimals at p; the end of the text.
inline char* EcrireDecimales(char* p, std::uint32_t decimales) {
  *p = '.';
  DeuxCaracteres(p + 1, decimales / 10000);
  DeuxCaracteres(p + 3, decimales / 100 % 100);
  DeuxCaracteres(p + 5, decimales % 100);
  return p + 7;
}

// The rest, out of line: magnitudes of 10^8 and more, products exactly
// halfway between two millionths, infinities and NaN.
char* FormaterAutre(char* p, double v);

}  // namespace reel_fixe

// Below 10^8 the product p = |v| x 10^6 stays under 2^52, where adding 2^52
// rounds it to the nearest whole number n with p - n exact. Unless p lies
// exactly halfway, n is also the rounding of the exact product, which lies
// within half an ulp of p.
inline char* FormaterReelFixe(char* p, double v) {
  using namespace reel_fixe;
  const double a = std::fabs(v);
  if (!(a < 1e8)) [[unlikely]]
    return FormaterAutre(p, v);
  const double produit = a * Million;
  const double somme = produit + Magique;
  const double ecart = produit - (somme - Magique);
  const std::uint64_t n = std::bit_cast<std::uint64_t>(somme) - std::bit_cast<std::uint64_t>(Magique);
  const auto entier = static_cast<std::uint32_t>(n / 1000000);
  // 99999999.9999995 rounds up to nine digits.
  if (std::fabs(ecart) == 0.5 || entier >= 100000000) [[unlikely]]
    return FormaterAutre(p, v);
  p = EcrireSigne(p, v) + NombreChiffres(entier);
  EcrireEntier(p, entier);
  return EcrireDecimales(p, static_cast<std::uint32_t>(n - std::uint64_t{entier} * 1000000));
}

// Four values at once, where the processor has the vector instructions for
// it: a writer of many values lays each text out with EcrireReelPrepare.
// The vector work replaces most of the per-value arithmetic of
// FormaterReelFixe, which a save of half a million values spends most of
// its time in.
struct QuatreReelsFixes {
  // The characters of each integer part, shifted so that its first digit is
  // the first byte; `chiffres` of them count.
  std::uint64_t entiers[4];
  // The six decimals of each, from the first byte.
  std::uint64_t decimales[4];
  int chiffres[4];
  unsigned negatifs;  // bit j: value j carries a sign
};
// false when one of the four values is not of the common kind (magnitude of
// 10^8 or more, a product exactly halfway, not finite) or the processor
// lacks the instructions: the caller then writes each with FormaterReelFixe.
bool PreparerQuatreReelsFixes(const double* valeurs, QuatreReelsFixes& q);

// The text of value j of q at p, as FormaterReelFixe writes it; the end of
// the text. Up to 18 bytes from p may be written.
inline char* EcrireReelPrepare(char* p, const QuatreReelsFixes& q, int j) {
  *p = '-';
  p += (q.negatifs >> j) & 1;
  std::memcpy(p, &q.entiers[j], 8);
  p += q.chiffres[j];
  *p = '.';
  std::memcpy(p + 1, &q.decimales[j], 8);
  return p + 7;
}

}  // namespace fichiers
