#include "document/FormatReel.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

using fichiers::FormaterReelFixe;
using fichiers::TailleMaxReelFixe;

namespace {

std::string Formate(double v) {
  char texte[TailleMaxReelFixe + 1];
  return std::string(texte, FormaterReelFixe(texte, v));
}

std::string Printf(double v) {
  char texte[400];
  std::snprintf(texte, sizeof texte, "%f", v);
  return texte;
}

// Where the short way meets the exact one: exact halfway cases (odd
// multiples of 1/128 are the only doubles exactly halfway between two
// millionths), their neighbours, the limits of the short way and of zero.
TEST(FormatReelTest, CasLimitesCommePrintf) {
  const double cas[] = {0.0,
                        -0.0,
                        1.0 / 128,
                        3.0 / 128,
                        -5.0 / 128,
                        12345.0 + 1.0 / 128,
                        std::nextafter(1.0 / 128, 1.0),
                        std::nextafter(1.0 / 128, 0.0),
                        0.0000005,
                        std::nextafter(0.0000005, 1.0),
                        1e-7,
                        std::nextafter(1e-7, 0.0),
                        -1e-7,
                        4.9999999999999998e-7,
                        0.9999995,
                        999999.9999995,
                        99999999.9999995,
                        std::nextafter(99999999.9999995, 0.0),
                        999999999.9999995,
                        -999999999.9999995,
                        1e8,
                        4.5e9,
                        std::nextafter(4.5e9, 0.0),
                        std::nextafter(4.5e9, 1e300),
                        4503599627.370496,
                        std::nextafter(4503599627.370496, 0.0),
                        9.0e9,
                        std::nextafter(9.0e9, 0.0),
                        -std::nextafter(9.0e9, 0.0),
                        8999999999.9999995,
                        9007199254.740992,
                        1e15 + 0.3,
                        -1e300,
                        std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::denorm_min(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        std::nan("")};
  for (double v : cas) EXPECT_EQ(Formate(v), Printf(v)) << std::hexfloat << v;
}

// Millions of values of every kind against the C library: random bit
// patterns, random mantissas over the exponents that reach the decimals,
// exact halfway cases, points halfway between millionths with their
// neighbours, the magnitudes of document values and coordinates, and the
// whole numbers and short decimals of typed-in values. The seed is printed;
// VANTREL_GRAINE replays it.
TEST(FormatReelTest, AleatoireCommePrintf) {
  const char* graine = std::getenv("VANTREL_GRAINE");
  const unsigned long long g = graine ? std::strtoull(graine, nullptr, 10) : std::random_device{}();
  std::printf("VANTREL_GRAINE=%llu\n", g);
  std::mt19937_64 alea(g);
  std::uniform_real_distribution<double> courantes(-1e10, 1e10), valeurs(0.0, 1e5);
  // A count of hundredths or thousandths, or a whole number, of any length.
  const auto courtes = [&] {
    const double diviseurs[] = {1.0, 100.0, 1000.0};
    const auto n = static_cast<std::int64_t>(alea() % 10000000000000ULL) >> (alea() % 40);
    return static_cast<double>(alea() % 2 ? n : -n) / diviseurs[alea() % 3];
  };
  int differences = 0;
  for (int i = 0; i < 2000000 && differences < 10; ++i) {
    double v = 0.0;
    switch (i % 7) {
      case 0:
        v = std::bit_cast<double>(alea());
        break;
      case 1:
        v = std::ldexp(static_cast<double>(alea() >> 11), static_cast<int>(alea() % 90) - 95);
        break;
      case 2:
        v = static_cast<double>(static_cast<std::int64_t>(alea() % 2000000001) - 1000000000) / 128.0;
        break;
      case 3: {
        const double milieu = (static_cast<double>(alea() % 20000000000ULL) + 0.5) / 1e6;
        const int voisin = static_cast<int>(alea() % 3);
        v = voisin == 0 ? milieu : std::nextafter(milieu, voisin == 1 ? 1e300 : -1e300);
        break;
      }
      case 4:
        v = courantes(alea);
        break;
      case 5:
        v = valeurs(alea);
        break;
      default:
        v = courtes();
        break;
    }
    const std::string attendu = Printf(v), obtenu = Formate(v);
    if (obtenu != attendu) {
      ++differences;
      ADD_FAILURE() << std::hexfloat << v << ": " << obtenu << " instead of " << attendu << " VANTREL_GRAINE=" << g;
    }
  }
}

}  // namespace

namespace {

// Four values at once: where all four are of the common kind the texts are
// printf's, where one is not (or the processor lacks the instructions) the
// four are declined, never written wrong. Groups of values of every kind,
// mixed and alike; on a processor with the instructions, common groups must
// take the fast way.
TEST(FormatReelTest, QuatreALaFoisCommePrintf) {
  std::mt19937_64 alea(20261213);
  std::uniform_real_distribution<double> valeurs(0.0, 1e5), courantes(-1e8, 1e8), petites(-1.0, 1.0);
  const auto tirer = [&](int sorte) {
    switch (sorte) {
      case 0:
        return valeurs(alea);
      case 1:
        return courantes(alea);
      case 2:
        return petites(alea);
      case 3:
        return std::bit_cast<double>(alea());
      case 4:  // halfway between two millionths, or next to it
        return std::nextafter((static_cast<double>(alea() % 100000000000000ULL) + 0.5) / 1e6,
                              alea() % 2 ? 1e300 : -1e300);
      case 5: {  // next to a whole number: the split into integer part and decimals
        const double entier = std::floor(std::fabs(courantes(alea)));
        return entier + std::array<double, 5>{0.0, 0.000001, 0.999999, 0.9999994, 0.9999996}[alea() % 5];
      }
      default:  // the edges of the common kind
        return std::array<double, 6>{-0.0, 0.0, 99999999.999999, std::nextafter(99999999.9999995, 0.0), 1e8,
                                     99999999.9999995}[alea() % 6];
    }
  };
  int rapides = 0, differences = 0;
  for (int i = 0; i < 200000 && differences < 10; ++i) {
    double v[4];
    const int sorte = static_cast<int>(alea() % 7);
    for (double& x : v) x = tirer(i % 3 == 0 ? static_cast<int>(alea() % 7) : sorte);
    fichiers::QuatreReelsFixes q;
    if (!fichiers::PreparerQuatreReelsFixes(v, q)) continue;
    ++rapides;
    for (int j = 0; j < 4; ++j) {
      char texte[TailleMaxReelFixe + 20];
      const std::string obtenu(texte, fichiers::EcrireReelPrepare(texte, q, j));
      if (obtenu != Printf(v[j])) {
        ++differences;
        ADD_FAILURE() << std::hexfloat << v[j] << ": " << obtenu << " instead of " << Printf(v[j]);
      }
    }
  }
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) {
    EXPECT_GT(rapides, 50000);
  }
#endif
}

}  // namespace
