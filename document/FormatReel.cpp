#include "document/FormatReel.h"

#include <charconv>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

namespace fichiers {

namespace {

#if defined(__x86_64__)
// The four digits of groups of four digits (times 4) copied into four 16-bit
// lanes each: multiplying by 1/1000, 1/100, 1/10 and 1, as high halves of
// 16-bit products, gives a, ab, abc and abcd, from which the tens subtracted
// leave a, b, c and d.
__attribute__((target("avx2"), always_inline)) inline __m256i QuatreChiffres(__m256i g) {
  const __m256i puissances = _mm256_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768, 8389, 5243,
                                               13108, -32768, 8389, 5243, 13108, -32768);
  const __m256i decalages = _mm256_setr_epi16(1 << 7, 1 << 11, 1 << 13, -32768, 1 << 7, 1 << 11, 1 << 13, -32768,
                                              1 << 7, 1 << 11, 1 << 13, -32768, 1 << 7, 1 << 11, 1 << 13, -32768);
  const __m256i v = _mm256_mulhi_epu16(_mm256_mulhi_epu16(g, puissances), decalages);
  return _mm256_sub_epi16(v, _mm256_slli_epi64(_mm256_mullo_epi16(v, _mm256_set1_epi16(10)), 16));
}

// The digits of eight numbers below 10^8 (the four integer parts, then the
// four decimal parts), each as eight characters most significant first:
// each number splits into two groups of four digits, each group copied into
// four lanes.
__attribute__((target("avx2"))) void HuitNombres(__m128i entiers, __m128i decimales, char texte[64]) {
  const __m256i x = _mm256_set_m128i(decimales, entiers);
  const __m256i inverse = _mm256_set1_epi32(static_cast<int>(0xD1B71759u));  // 2^45 / 10^4, rounded up
  const __m256i pairs = _mm256_srli_epi64(_mm256_mul_epu32(x, inverse), 45);
  const __m256i impairs = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(x, 32), inverse), 45);
  const __m256i hauts = _mm256_or_si256(pairs, _mm256_slli_epi64(impairs, 32));
  const __m256i bas = _mm256_sub_epi32(x, _mm256_mullo_epi32(hauts, _mm256_set1_epi32(10000)));
  // 16-bit groups, each number's high group first; times 4.
  const __m256i groupes = _mm256_slli_epi16(_mm256_or_si256(hauts, _mm256_slli_epi32(bas, 16)), 2);
  const __m256i g0 = _mm256_unpacklo_epi16(groupes, groupes), g1 = _mm256_unpackhi_epi16(groupes, groupes);
  // Per 128-bit half: a holds numbers 0 and (in the other half) 4, b 1 and
  // 5, c 2 and 6, d 3 and 7.
  const __m256i a = QuatreChiffres(_mm256_unpacklo_epi32(g0, g0)), b = QuatreChiffres(_mm256_unpackhi_epi32(g0, g0));
  const __m256i c = QuatreChiffres(_mm256_unpacklo_epi32(g1, g1)), d = QuatreChiffres(_mm256_unpackhi_epi32(g1, g1));
  const __m256i zeros = _mm256_set1_epi8('0');
  // Bytes: numbers 0, 1 | 4, 5 and 2, 3 | 6, 7.
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(texte), _mm256_add_epi8(_mm256_packus_epi16(a, b), zeros));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(texte + 32), _mm256_add_epi8(_mm256_packus_epi16(c, d), zeros));
}

__attribute__((target("avx2"))) bool QuatreAvx2(const double* valeurs, QuatreReelsFixes& q) {
  const __m256d v = _mm256_loadu_pd(valeurs);
  const __m256d signe = _mm256_set1_pd(-0.0);
  const __m256d a = _mm256_andnot_pd(signe, v);
  // All four below 10^8 (a NaN is not).
  if (_mm256_movemask_pd(_mm256_cmp_pd(a, _mm256_set1_pd(1e8), _CMP_LT_OQ)) != 0xF) return false;
  const __m256d magique = _mm256_set1_pd(reel_fixe::Magique);
  const __m256d produit = _mm256_mul_pd(a, _mm256_set1_pd(reel_fixe::Million));
  const __m256d n = _mm256_sub_pd(_mm256_add_pd(produit, magique), magique);
  // A product exactly halfway takes the exact way.
  const __m256d ecart = _mm256_andnot_pd(signe, _mm256_sub_pd(produit, n));
  if (_mm256_movemask_pd(_mm256_cmp_pd(ecart, _mm256_set1_pd(0.5), _CMP_EQ_OQ)) != 0) return false;
  // n = entier x 10^6 + reste. The quotient is exact: 10^-6 as a double is
  // 10^-6 (1 - e) with e about 4.5 x 10^-17, so that for a multiple of 10^6
  // the product lies within e x 2^53 < 0.5 ulp below the whole number and
  // rounds to it, and for any other n it stays 10^-6 below the next one,
  // far more than an ulp. The product by 10^6 and the difference are exact
  // (whole numbers below 2^53).
  const __m256d million = _mm256_set1_pd(reel_fixe::Million);
  const __m256d entier = _mm256_floor_pd(_mm256_mul_pd(n, _mm256_set1_pd(1e-6)));
  const __m256d reste = _mm256_sub_pd(n, _mm256_mul_pd(entier, million));
  // 99999999.9999995 rounds up to nine digits.
  if (_mm256_movemask_pd(_mm256_cmp_pd(entier, _mm256_set1_pd(1e8), _CMP_GE_OQ)) != 0) return false;
  alignas(32) char texte[64];
  HuitNombres(_mm256_cvttpd_epi32(entier), _mm256_cvttpd_epi32(reste), texte);
  // Where each number's eight characters lie (see HuitNombres).
  static constexpr int PlaceEntier[4] = {0, 8, 32, 40}, PlaceDecimales[4] = {16, 24, 48, 56};
  constexpr std::uint64_t ZerosAscii = 0x3030303030303030ULL;
  for (int j = 0; j < 4; ++j) {
    std::uint64_t e, dd;
    std::memcpy(&e, texte + PlaceEntier[j], 8);
    std::memcpy(&dd, texte + PlaceDecimales[j], 8);
    // The leading zeros (bytes in memory order), the last digit always kept.
    const int zeros = std::countr_zero((e - ZerosAscii) | (std::uint64_t{1} << 56)) / 8;
    q.entiers[j] = e >> (8 * zeros);
    q.chiffres[j] = 8 - zeros;
    q.decimales[j] = dd >> 16;  // "00dddddd": the six decimals
  }
  q.negatifs = static_cast<unsigned>(_mm256_movemask_pd(v));
  return true;
}
#endif

}  // namespace

bool PreparerQuatreReelsFixes(const double* valeurs, QuatreReelsFixes& q) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return QuatreAvx2(valeurs, q);
#endif
  return false;
}

}  // namespace fichiers
