#include "document/FormatReel.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fichiers {

namespace {

// Below this magnitude v x 10^6 stays under 2^53: the product's integer part
// is exact and its rounding error is one double (a fused multiply-add gives
// it exactly).
constexpr double LimiteRapide = 9.0e9;
// Below this magnitude every value prints as zero (0.0000005 is halfway).
constexpr double LimiteZero = 1e-7;
constexpr double Million = 1e6;

constexpr char Paires[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void EcrirePaire(char* p, unsigned v) {
  std::memcpy(p, Paires + 2 * v, 2);
}

// v (below 10^10) in decimal without leading zeros ("0" for 0).
char* EcrireEntier(char* p, std::uint64_t v) {
  int chiffres = 1;
  for (std::uint64_t seuil = 10; chiffres < 10 && v >= seuil; seuil *= 10) ++chiffres;
  char* const fin = p + chiffres;
  char* q = fin;
  while (v >= 100) {
    q -= 2;
    EcrirePaire(q, static_cast<unsigned>(v % 100));
    v /= 100;
  }
  if (v >= 10)
    EcrirePaire(q - 2, static_cast<unsigned>(v));
  else
    q[-1] = static_cast<char>('0' + v);
  return fin;
}

// round(a x 10^6) for 0 <= a < LimiteRapide, on the exact product: the
// product p plus its error e is exact, so comparing the fraction of p, less
// one half, with -e tells below, above or exactly halfway without rounding.
std::uint64_t MillioniemesArrondis(double a) {
  if (a < LimiteZero) return 0;
  const double produit = a * Million;
  const double erreur = std::fma(a, Million, -produit);
  const double plancher = std::floor(produit);
  const double ecart = (produit - plancher) - 0.5;
  const auto n = static_cast<std::uint64_t>(plancher);
  // Up or down is as likely: computed, not branched on.
  const bool auDessus = ecart > -erreur, milieu = ecart == -erreur;
  return n + static_cast<std::uint64_t>(auDessus | (milieu & ((n & 1) != 0)));
}

}  // namespace

char* FormaterReelFixe(char* p, double v) {
  const double a = std::fabs(v);
  // Infinities, NaN and large magnitudes take the exact general conversion.
  if (!(a < LimiteRapide)) return std::to_chars(p, p + TailleMaxReelFixe, v, std::chars_format::fixed, 6).ptr;
  const std::uint64_t n = MillioniemesArrondis(a);
  if (std::signbit(v)) *p++ = '-';
  p = EcrireEntier(p, n / 1000000);
  *p = '.';
  const auto decimales = static_cast<unsigned>(n % 1000000);
  EcrirePaire(p + 1, decimales / 10000);
  EcrirePaire(p + 3, decimales / 100 % 100);
  EcrirePaire(p + 5, decimales % 100);
  return p + 7;
}

}  // namespace fichiers
