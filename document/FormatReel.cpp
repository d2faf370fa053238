#include "document/FormatReel.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fichiers {

namespace {

// Below this magnitude v x 10^6 stays under 2^52, where adding 2^52 rounds a
// double to a whole number and leaves that number in the low bits.
constexpr double LimiteRapide = 4.5e9;
constexpr double Million = 1e6;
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
constexpr DeuxChiffres TableChiffres;

void DeuxCaracteres(char* p, std::uint32_t v) {
  std::memcpy(p, TableChiffres.texte[v], 2);
}

// The rounding error of produit = a x 10^6: a fused multiply-add where the
// processor has one; elsewhere the exact two-product (a split into halves of
// 26 and 27 bits, each times 10^6, whose 20 bits keep every partial product
// exact). Without the instruction no compiler can contract these operations
// into a fused one, which would spoil the split.
double ErreurProduit(double a, double produit) {
#if defined(__x86_64__) && !defined(__FMA__)
  constexpr double Scission = 134217729.0;  // 2^27 + 1
  const double c = Scission * a;
  const double haute = c - (c - a), basse = a - haute;
  return (haute * Million - produit) + basse * Million;
#else
  return std::fma(a, Million, -produit);
#endif
}

// round(a x 10^6), halfway cases to even on the exact product, for
// 0 <= a < LimiteRapide. The product p is rounded to the nearest whole
// number n by adding 2^52 (the ulp of p is at most 1/2 there, so that p - n
// is exact). Unless p lies exactly halfway, n is also the rounding of the
// exact product, whose distance to p is at most half an ulp; halfway, the
// product's rounding error (rare enough to be worth a branch) tells on
// which side the exact product lies.
std::uint64_t MillioniemesArrondis(double a) {
  const double produit = a * Million;
  const double somme = produit + Magique;
  const double ecart = produit - (somme - Magique);
  std::uint64_t n = std::bit_cast<std::uint64_t>(somme) - std::bit_cast<std::uint64_t>(Magique);
  if (std::fabs(ecart) == 0.5) [[unlikely]] {
    const double erreur = ErreurProduit(a, produit);
    if (ecart > 0 && erreur > 0) ++n;
    if (ecart < 0 && erreur < 0) --n;
  }
  return n;
}

// The count of decimal digits of v (1 for 0).
int NombreChiffres(std::uint32_t v) {
  static constexpr std::uint32_t Puissances[] = {0,      10,      100,      1000,      10000,
                                                 100000, 1000000, 10000000, 100000000, 1000000000};
  // 1233 / 4096 approaches log10(2): t is the count or one more.
  const int t = (32 - std::countl_zero(v | 1)) * 1233 >> 12;
  return t + 1 - (v < Puissances[t]);
}

// The digits of v (below 10^8) ending at fin, two at a time from the right.
void EcrireEntier(char* fin, std::uint32_t v) {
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

}  // namespace

char* FormaterReelFixe(char* p, double v) {
  const double a = std::fabs(v);
  // Infinities, NaN and large magnitudes take the exact general conversion.
  if (!(a < LimiteRapide)) [[unlikely]]
    return std::to_chars(p, p + TailleMaxReelFixe, v, std::chars_format::fixed, 6).ptr;
  const std::uint64_t n = MillioniemesArrondis(a);
  const std::uint64_t entier = n / 1000000;
  const auto decimales = static_cast<std::uint32_t>(n - entier * 1000000);
  // The sign is stored either way and kept only for a negative value.
  *p = '-';
  p += std::signbit(v);
  if (entier >= 100000000) [[unlikely]] {
    // Nine or ten digits: the first one or two, then eight.
    const auto haut = static_cast<std::uint32_t>(entier / 100000000);
    const auto bas = static_cast<std::uint32_t>(entier % 100000000);
    p += haut >= 10 ? 2 : 1;
    EcrireEntier(p, haut);
    std::memset(p, '0', static_cast<std::size_t>(8 - NombreChiffres(bas)));
    EcrireEntier(p + 8, bas);
    p += 8;
  } else {
    const auto e = static_cast<std::uint32_t>(entier);
    p += NombreChiffres(e);
    EcrireEntier(p, e);
  }
  *p = '.';
  DeuxCaracteres(p + 1, decimales / 10000);
  DeuxCaracteres(p + 3, decimales / 100 % 100);
  DeuxCaracteres(p + 5, decimales % 100);
  return p + 7;
}

}  // namespace fichiers
