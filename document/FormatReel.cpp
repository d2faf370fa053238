#include "document/FormatReel.h"

#include <charconv>

namespace fichiers::reel_fixe {

namespace {

// Below this magnitude v x 10^6 stays under 2^52 (see FormaterReelFixe).
constexpr double LimiteRapide = 4.5e9;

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

// round(a x 10^6) for 0 <= a < LimiteRapide, halfway cases to even on the
// exact product: when p lies halfway between n and its neighbour, the
// product's rounding error tells on which side of p the exact product lies,
// or that it is p itself, where n, being even, stays.
std::uint64_t MillioniemesArrondis(double a) {
  const double produit = a * Million;
  const double somme = produit + Magique;
  const double ecart = produit - (somme - Magique);
  const std::uint64_t n = std::bit_cast<std::uint64_t>(somme) - std::bit_cast<std::uint64_t>(Magique);
  if (std::fabs(ecart) != 0.5) return n;
  const double erreur = ErreurProduit(a, produit);
  if (ecart > 0 && erreur > 0) return n + 1;
  if (ecart < 0 && erreur < 0) return n - 1;
  return n;
}

}  // namespace

char* FormaterAutre(char* p, double v) {
  const double a = std::fabs(v);
  // Infinities, NaN and large magnitudes take the exact general conversion.
  if (!(a < LimiteRapide)) return std::to_chars(p, p + TailleMaxReelFixe, v, std::chars_format::fixed, 6).ptr;
  const std::uint64_t n = MillioniemesArrondis(a);
  const std::uint64_t entier = n / 1000000;
  const auto decimales = static_cast<std::uint32_t>(n - entier * 1000000);
  // Up to ten digits before the point: the first one or two, then eight.
  const auto haut = static_cast<std::uint32_t>(entier / 100000000);
  const auto bas = static_cast<std::uint32_t>(entier % 100000000);
  p = EcrireSigne(p, v);
  if (haut == 0) {
    p += NombreChiffres(bas);
    EcrireEntier(p, bas);
    return EcrireDecimales(p, decimales);
  }
  p += haut >= 10 ? 2 : 1;
  EcrireEntier(p, haut);
  std::memset(p, '0', static_cast<std::size_t>(8 - NombreChiffres(bas)));
  EcrireEntier(p + 8, bas);
  return EcrireDecimales(p + 8, decimales);
}

}  // namespace fichiers::reel_fixe
