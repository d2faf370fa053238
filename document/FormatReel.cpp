#include "document/FormatReel.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fichiers {

namespace {

// Below this magnitude v x 10^6 stays under 2^53: the product's integer part
// is exact and its rounding error is one double.
constexpr double LimiteRapide = 9.0e9;
// Below this magnitude every value prints as zero (0.0000005 is halfway).
constexpr double LimiteZero = 1e-7;
constexpr double Million = 1e6;

// The four characters of every number below 10^4, leading zeros included:
// a number of sixteen digits is four lookups.
struct QuatreChiffres {
  char texte[10000][4];
  constexpr QuatreChiffres() : texte{} {
    for (int i = 0; i < 10000; ++i) {
      texte[i][0] = static_cast<char>('0' + i / 1000);
      texte[i][1] = static_cast<char>('0' + i / 100 % 10);
      texte[i][2] = static_cast<char>('0' + i / 10 % 10);
      texte[i][3] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr QuatreChiffres TableChiffres;

// The eight characters of v (below 10^8), most significant first, as the
// bytes of one little-endian word.
std::uint64_t HuitCaracteres(std::uint32_t v) {
  std::uint32_t haut, bas;
  std::memcpy(&haut, TableChiffres.texte[v / 10000], 4);
  std::memcpy(&bas, TableChiffres.texte[v % 10000], 4);
  return haut | static_cast<std::uint64_t>(bas) << 32;
}

constexpr std::uint64_t ZerosAscii = 0x3030303030303030ULL;
constexpr std::uint64_t CentMillions = 100000000;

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

// round(a x 10^6) for 0 <= a < LimiteRapide, on the exact product: the
// product p plus its error e is exact, so comparing the fraction of p, less
// one half, with -e tells below, above or exactly halfway without rounding.
std::uint64_t MillioniemesArrondis(double a) {
  if (a < LimiteZero) return 0;
  const double produit = a * Million;
  const double erreur = ErreurProduit(a, produit);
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
  // Below 9 x 10^15: sixteen digits, ten before the point and six after.
  const std::uint64_t n = MillioniemesArrondis(a);
  const std::uint64_t texteHaut = HuitCaracteres(static_cast<std::uint32_t>(n / CentMillions)),
                      texteBas = HuitCaracteres(static_cast<std::uint32_t>(n % CentMillions));
  // The leading zeros of the integer part, its last digit always kept.
  const std::uint64_t haut = texteHaut - ZerosAscii;
  const int zeros = haut ? std::countr_zero(haut) / 8 : 8 + (((texteBas - ZerosAscii) & 0xFF) == 0);
  // The sixteen characters stay in registers: the integer part starts the
  // pair shifted past its zeros, the decimals end the low word.
  const unsigned __int128 texte = (static_cast<unsigned __int128>(texteBas) << 64 | texteHaut) >> (8 * zeros);
  if (std::signbit(v)) *p++ = '-';
  // Whole words are stored: the bytes past the text lie in the room the
  // caller gives and are left for it to overwrite.
  std::memcpy(p, &texte, 16);
  p += 10 - zeros;
  *p = '.';
  const std::uint64_t decimales = texteBas >> 16;
  std::memcpy(p + 1, &decimales, 8);
  return p + 7;
}

}  // namespace fichiers
