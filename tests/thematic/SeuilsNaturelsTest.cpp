// Natural breaks: the comparator, the driver's histogram and candidates,
// the optimiser's search and fallback, and the optimiser checked against
// textbook oracles on seeded arrays (Fisher's dynamic program for the
// additive criteria, plain enumeration for the weighted one).
#include "tests/common/Test.h"
#include "thematic/SeuilsNaturels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

namespace {

struct Resultat {
  int retour = 0;
  double score = 0.0;
  int classes = 0;
  std::vector<double> limites = std::vector<double>(seuils::kLimitesMax, -7.0);
};

Resultat Calculer(int k, int critere, const std::vector<float>& v) {
  Resultat r;
  r.retour = CalculerSeuilsNaturels(k, critere, static_cast<int>(v.size()), v.data(), r.score, r.classes,
                                    r.limites.data());
  return r;
}

Resultat Optimiser(int k, int critere, const std::vector<float>& v, const std::vector<int>& positions) {
  Resultat r;
  r.score = OptimiserSeuilsNaturels(k, critere, static_cast<int>(v.size()), v.data(),
                                    static_cast<int>(positions.size()), positions.data(), r.classes,
                                    r.limites.data());
  return r;
}

std::vector<double> Limites(const Resultat& r) {
  return std::vector<double>(r.limites.begin(), r.limites.begin() + r.classes + 1);
}

// Values drawn so that bin b of an 80-bin histogram over 0..80 holds
// comptes[b] of them (the value b + 1.5; the last bin only holds the
// largest value, 80), with 0 as the smallest value.
std::vector<float> DepuisHistogramme(const std::vector<int>& comptes) {
  std::vector<float> v{0.0f};
  for (int b = 0; b < 80; ++b)
    for (int i = 0; i < std::max(comptes[static_cast<std::size_t>(b)], b == 79 ? 1 : 0); ++i)
      v.push_back(b == 79 ? 80.0f : static_cast<float>(b) + 1.5f);
  std::sort(v.begin(), v.end());
  return v;
}

TEST(SeuilsNaturels, ComparerFlottants) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct {
    float a, b;
    int attendu;
  } cas[] = {{1.0f, 2.0f, -1}, {2.0f, 1.0f, 1}, {2.0f, 2.0f, 0}, {nan, 1.0f, 0}, {1.0f, nan, 0}};
  for (const auto& c : cas) EXPECT_EQ(ComparerFlottants(&c.a, &c.b), c.attendu) << c.a << " " << c.b;
}

// The driver's histogram: its size by the value count, the valleys merged
// into the middle of their run, the inflection points when valleys are too
// few.
TEST(SeuilsNaturels, Candidats) {
  int candidats[seuils::kCandidatsMax], positions[seuils::kCandidatsMax], bins = 0;
  for (int n : {2000, 2001}) {
    // Two values: every bin between them is empty, one merged candidate.
    std::vector<float> v(static_cast<std::size_t>(n), 0.0f);
    std::fill(v.begin() + n / 2, v.end(), 1.0f);
    ASSERT_GE(CandidatsSeuilsNaturels(3, n, v.data(), candidats, positions, bins), 0);
    EXPECT_EQ(bins, n == 2000 ? 80 : 160) << n;
  }
  // Counts rising with the distance to the valleys: a run of valley bins
  // becomes its middle (integer division), a lone valley stays.
  auto valleesA = [](const std::vector<int>& creux) {
    std::vector<int> comptes(80);
    for (int j = 0; j < 80; ++j) {
      int d = 1000;
      for (int c : creux) d = std::min(d, std::abs(j - c));
      comptes[static_cast<std::size_t>(j)] = 1 + d;
    }
    return comptes;
  };
  struct {
    std::vector<int> creux;
    std::vector<int> attendus;
  } cas[] = {{{10, 11, 12, 50}, {11, 50}}, {{10, 11, 50}, {10, 50}}, {{30}, {30}}};
  for (const auto& c : cas) {
    const std::vector<float> v = DepuisHistogramme(valleesA(c.creux));
    ASSERT_LE(v.size(), 2000u);
    const int m = CandidatsSeuilsNaturels(1, static_cast<int>(v.size()), v.data(), candidats, positions, bins);
    // One valley is fewer than 2k = 2: the inflection rule runs and finds
    // nothing more on these piecewise-linear counts.
    EXPECT_EQ(std::vector<int>(candidats, candidats + std::max(m, 0)), c.attendus);
    // Each position is the first value at or above c + 0.5, the middle of
    // bin c counted from the minimum without the histogram's shift: the
    // first value of bin c - 1.
    for (int i = 0; i < m; ++i) {
      const float milieu = static_cast<float>(candidats[i]) + 0.5f;
      EXPECT_GE(v[static_cast<std::size_t>(positions[i])], milieu);
      if (positions[i] > 0) {
        EXPECT_LT(v[static_cast<std::size_t>(positions[i]) - 1], milieu);
      }
    }
  }
  // A single-peaked histogram with two bends and no valley: the bends
  // (where the curvature changes sign) are the candidates.
  std::vector<int> pic(80);
  for (int j = 0; j < 80; ++j) pic[static_cast<std::size_t>(j)] = 1 + std::min(j, 79 - j) + (j >= 11 && j <= 68 ? 2 : 0);
  const std::vector<float> v = DepuisHistogramme(pic);
  const int m = CandidatsSeuilsNaturels(2, static_cast<int>(v.size()), v.data(), candidats, positions, bins);
  EXPECT_EQ(std::vector<int>(candidats, candidats + std::max(m, 0)), (std::vector<int>{10, 68}));
}

TEST(SeuilsNaturels, CasDuContrat) {
  // Criterion 0, values 1, 2, 10, one candidate at position 1: classes
  // {1, 2} and {10}, ratio (1 + 0) / 11.333.
  Resultat r = Optimiser(2, seuils::kEcartsAbsolus, {1, 2, 10}, {1});
  EXPECT_NEAR(r.score, 1.0 - 1.0 / (34.0 / 3.0), 1e-12);
  EXPECT_NEAR(r.score, 0.9118, 1e-4);
  EXPECT_EQ(Limites(r), (std::vector<double>{1, 2, 10}));

  // One candidate allows two classes whatever is asked.
  r = Optimiser(5, seuils::kEcartsAbsolus, {1, 2, 3, 10, 11}, {2});
  EXPECT_EQ(Limites(r), (std::vector<double>{1, 3, 11}));
  // No candidate: classes of equal counts, score -1.
  const std::vector<float> dix{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  r = Optimiser(4, seuils::kEcartsAbsolus, dix, {});
  EXPECT_EQ(r.score, -1.0);
  EXPECT_EQ(Limites(r), (std::vector<double>{1, 3, 5, 7, 10}));
  // Two candidates on one position: an empty class costs nothing under the
  // additive criteria; the weighted criterion never keeps it.
  const std::vector<float> six{1, 2, 3, 10, 11, 12};
  for (int critere : {seuils::kEcartsAbsolus, seuils::kEcartsCarres}) {
    r = Optimiser(3, critere, six, {2, 2});
    EXPECT_EQ(Limites(r), (std::vector<double>{1, 3, 3, 12})) << critere;
    EXPECT_NE(r.score, -1.0);
  }
  r = Optimiser(3, seuils::kVariancesPonderees, six, {2, 2});
  EXPECT_EQ(r.score, -1.0);
  EXPECT_EQ(Limites(r), (std::vector<double>{1, 3, 11, 12}));
  // Equal ratios: the first choice in search order stays.
  r = Optimiser(2, seuils::kEcartsAbsolus, {0, 2, 4}, {0, 1});
  EXPECT_EQ(Limites(r), (std::vector<double>{0, 0, 4}));
  // k of 1 or less, or fewer than two values: nothing.
  for (const auto& c : {std::make_pair(1, std::vector<float>{1, 2, 3}), std::make_pair(3, std::vector<float>{4})}) {
    r = Optimiser(c.first, seuils::kEcartsAbsolus, c.second, {0});
    EXPECT_EQ(r.score, -1.0);
    EXPECT_EQ(r.classes, 0);
  }
}

TEST(SeuilsNaturels, Pilote) {
  struct Cas {
    std::vector<float> valeurs;
    int k;
    int retour, classes;
    double score;  // NaN: not checked
  };
  const double nd = std::numeric_limits<double>::quiet_NaN();
  const Cas cas[] = {
      {{}, 3, 1, 0, -1.0},
      {{5}, 3, 1, 0, -1.0},
      // All equal: every ratio is undefined, equal-count classes.
      {std::vector<float>(50, 3.0f), 4, 1, 4, -1.0},
      // More classes than a limits array holds.
      {{1, 2, 3}, 1002, 0, 0, -1.0},
      // A range beyond 32-bit arithmetic.
      {{-3e38f, 3e38f}, 3, 0, 0, -1.0},
      {{1, 1, 1, 9, 9, 9}, 2, 1, 2, nd},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.valeurs.size() << " values, k " << c.k);
    const Resultat r = Calculer(c.k, seuils::kEcartsAbsolus, c.valeurs);
    EXPECT_EQ(r.retour, c.retour);
    EXPECT_EQ(r.classes, c.classes);
    if (!std::isnan(c.score)) {
      EXPECT_EQ(r.score, c.score);
    }
  }
  const Resultat egaux = Calculer(4, seuils::kEcartsAbsolus, std::vector<float>(50, 3.0f));
  EXPECT_EQ(Limites(egaux), std::vector<double>(5, 3.0));
  // Two clusters: the break falls between them.
  const Resultat deux = Calculer(2, seuils::kEcartsAbsolus, {1, 1, 1, 9, 9, 9});
  EXPECT_EQ(deux.limites[0], 1.0);
  EXPECT_EQ(deux.limites[2], 9.0);
}

// The oracles.

// Deviation of values a..b (inclusive) from their own mean: absolute or
// squared; 0 for an empty class.
double Ecart(const std::vector<float>& v, int a, int b, int critere) {
  if (b < a) return 0.0;
  double s = 0.0;
  for (int i = a; i <= b; ++i) s += v[static_cast<std::size_t>(i)];
  const double m = s / (b - a + 1);
  double d = 0.0;
  for (int i = a; i <= b; ++i) {
    const double e = v[static_cast<std::size_t>(i)] - m;
    d += critere == seuils::kEcartsAbsolus ? std::fabs(e) : e * e;
  }
  return d;
}

double EcartTotal(const std::vector<float>& v, int critere) {
  return Ecart(v, 0, static_cast<int>(v.size()) - 1, critere);
}

struct Optimum {
  double ratio = std::numeric_limits<double>::infinity();
  std::vector<int> breaks;  // positions of the K - 1 breaks
};

// Fisher's dynamic program over the candidate positions for an additive
// cost: cost[j][t], the best sum of classes 1..j when break j is candidate t.
Optimum Fisher(const std::vector<float>& v, const std::vector<int>& p, int K, int critere) {
  const int m = static_cast<int>(p.size()), n = static_cast<int>(v.size());
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<std::vector<double>> cout(static_cast<std::size_t>(K), std::vector<double>(static_cast<std::size_t>(m), inf));
  std::vector<std::vector<int>> avant(static_cast<std::size_t>(K), std::vector<int>(static_cast<std::size_t>(m), -1));
  for (int t = 0; t < m; ++t) cout[1][static_cast<std::size_t>(t)] = Ecart(v, 0, p[static_cast<std::size_t>(t)], critere);
  for (int j = 2; j <= K - 1; ++j)
    for (int t = j - 1; t < m; ++t)
      for (int s = j - 2; s < t; ++s) {
        const double c = cout[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(s)] +
                         Ecart(v, p[static_cast<std::size_t>(s)] + 1, p[static_cast<std::size_t>(t)], critere);
        if (c < cout[static_cast<std::size_t>(j)][static_cast<std::size_t>(t)]) {
          cout[static_cast<std::size_t>(j)][static_cast<std::size_t>(t)] = c;
          avant[static_cast<std::size_t>(j)][static_cast<std::size_t>(t)] = s;
        }
      }
  Optimum o;
  int fin = -1;
  double meilleur = inf;
  for (int t = K - 2; t < m; ++t) {
    const double c = cout[static_cast<std::size_t>(K - 1)][static_cast<std::size_t>(t)] +
                     Ecart(v, p[static_cast<std::size_t>(t)] + 1, n - 1, critere);
    if (c < meilleur) meilleur = c, fin = t;
  }
  o.ratio = meilleur / EcartTotal(v, critere);
  for (int j = K - 1, t = fin; j >= 1 && t >= 0; t = avant[static_cast<std::size_t>(j)][static_cast<std::size_t>(t)], --j)
    o.breaks.insert(o.breaks.begin(), p[static_cast<std::size_t>(t)]);
  return o;
}

// The weighted criterion by plain enumeration of every choice.
Optimum Enumerer(const std::vector<float>& v, const std::vector<int>& p, int K) {
  const int m = static_cast<int>(p.size()), n = static_cast<int>(v.size());
  double s = 0.0;
  for (float x : v) s += x;
  const double moyenne = s / n;
  Optimum o;
  std::vector<int> t(static_cast<std::size_t>(K - 1));
  for (int i = 0; i < K - 1; ++i) t[static_cast<std::size_t>(i)] = i;
  for (;;) {
    double dedans = 0.0, entre = 0.0;
    bool vide = false;
    for (int j = 0; j < K; ++j) {
      const int a = j == 0 ? 0 : p[static_cast<std::size_t>(t[static_cast<std::size_t>(j - 1)])] + 1;
      const int b = j == K - 1 ? n - 1 : p[static_cast<std::size_t>(t[static_cast<std::size_t>(j)])];
      if (b < a) {
        vide = true;
        break;
      }
      const double nj = b - a + 1;
      double sj = 0.0;
      for (int i = a; i <= b; ++i) sj += v[static_cast<std::size_t>(i)];
      const double poids = nj * nj / (static_cast<double>(n) * n);
      dedans += poids * Ecart(v, a, b, seuils::kEcartsCarres) / nj;
      entre += poids * (sj / nj - moyenne) * (sj / nj - moyenne);
    }
    if (!vide && dedans / entre < o.ratio) {
      o.ratio = dedans / entre;
      o.breaks.clear();
      for (int i : t) o.breaks.push_back(p[static_cast<std::size_t>(i)]);
    }
    int i = K - 2;
    while (i >= 0 && t[static_cast<std::size_t>(i)] == m - K + 1 + i) --i;
    if (i < 0) break;
    ++t[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < K - 1; ++j) t[static_cast<std::size_t>(j)] = t[static_cast<std::size_t>(j - 1)] + 1;
  }
  return o;
}

// Whether the pruning rule lets the search reach a choice: each class
// 1..K-2 under a tenth of the total deviation.
bool Atteignable(const std::vector<float>& v, const std::vector<int>& breaks, int critere) {
  const double T = EcartTotal(v, critere == seuils::kEcartsAbsolus ? seuils::kEcartsAbsolus : seuils::kEcartsCarres);
  int a = 0;
  for (std::size_t j = 0; j + 1 < breaks.size(); ++j) {
    const double d =
        Ecart(v, a, breaks[j], critere == seuils::kEcartsAbsolus ? seuils::kEcartsAbsolus : seuils::kEcartsCarres);
    if (!(d / T < 0.1)) return false;
    a = breaks[j] + 1;
  }
  return true;
}

unsigned Graine() {
  const char* e = std::getenv("VANTREL_GRAINE");
  const unsigned g = e && *e ? static_cast<unsigned>(std::strtoul(e, nullptr, 10)) : 20261213u;
  std::printf("seed %u (VANTREL_GRAINE replays it)\n", g);
  return g;
}

std::vector<float> Tirage(std::mt19937& alea, int forme, int n) {
  std::vector<float> v(static_cast<std::size_t>(n));
  std::normal_distribution<float> normale(0.0f, 1.0f);
  std::uniform_real_distribution<float> uniforme(0.0f, 100.0f);
  std::uniform_int_distribution<int> amas(0, 3);
  for (float& x : v) {
    switch (forme) {
      case 0: x = uniforme(alea); break;
      case 1: x = std::exp(normale(alea)); break;
      default: x = 25.0f * static_cast<float>(amas(alea)) + normale(alea); break;
    }
  }
  std::sort(v.begin(), v.end());
  return v;
}

// The optimiser never scores better than the optimum over the same
// candidates, and finds it whenever the pruning rule lets the search reach
// it.
TEST(SeuilsNaturels, OraclesSurDesTirages) {
  std::mt19937 alea(Graine());
  int egaux = 0, essais = 0;
  for (int tirage = 0; tirage < 60; ++tirage) {
    const int forme = tirage % 3;
    const int n = 20 + static_cast<int>(alea() % 300);
    const std::vector<float> v = Tirage(alea, forme, n);
    // Candidates: the driver's own, or random positions.
    std::vector<int> p;
    if (tirage % 2 == 0) {
      int c[seuils::kCandidatsMax], pos[seuils::kCandidatsMax], bins;
      const int m = CandidatsSeuilsNaturels(5, n, v.data(), c, pos, bins);
      ASSERT_GE(m, 0);
      p.assign(pos, pos + std::min(m, 14));
    } else {
      const int m = 1 + static_cast<int>(alea() % 12);
      for (int i = 0; i < m; ++i) p.push_back(static_cast<int>(alea() % static_cast<unsigned>(n)));
      std::sort(p.begin(), p.end());
    }
    for (int k = 2; k <= 7; ++k) {
      const int K = std::min(k, static_cast<int>(p.size()) + 1);
      if (K < 2) continue;
      SCOPED_TRACE(testing::Message() << "draw " << tirage << " n " << n << " m " << p.size() << " k " << k);
      for (int critere : {seuils::kEcartsAbsolus, seuils::kEcartsCarres}) {
        const Resultat r = Optimiser(k, critere, v, p);
        const Optimum o = Fisher(v, p, K, critere);
        ++essais;
        if (r.score == -1.0) {
          // Nothing reached: the optimum itself must be out of reach.
          EXPECT_FALSE(Atteignable(v, o.breaks, critere));
          continue;
        }
        const double ratio = critere == seuils::kEcartsAbsolus ? 1.0 - r.score : r.score;
        EXPECT_GE(ratio, o.ratio - 1e-9 * (1.0 + o.ratio));
        if (Atteignable(v, o.breaks, critere)) {
          EXPECT_NEAR(ratio, o.ratio, 1e-9 * (1.0 + o.ratio));
          ++egaux;
        }
        EXPECT_EQ(r.classes, K);
        EXPECT_EQ(r.limites[0], v.front());
        EXPECT_EQ(r.limites[static_cast<std::size_t>(K)], v.back());
        for (int j = 1; j < K; ++j)
          EXPECT_TRUE(std::binary_search(v.begin(), v.end(), static_cast<float>(r.limites[static_cast<std::size_t>(j)])));
      }
      if (p.size() <= 8) {
        const Resultat r = Optimiser(k, seuils::kVariancesPonderees, v, p);
        const Optimum o = Enumerer(v, p, K);
        // The search keeps only ratios below its starting best, 100.
        const bool atteint = o.ratio < 100.0 && Atteignable(v, o.breaks, seuils::kVariancesPonderees);
        if (r.score != -1.0) {
          EXPECT_GE(r.score, o.ratio - 1e-9 * (1.0 + o.ratio));
          if (atteint) {
            EXPECT_NEAR(r.score, o.ratio, 1e-9 * (1.0 + o.ratio));
          }
        } else {
          EXPECT_FALSE(atteint);
        }
      }
    }
  }
  // The comparison was not vacuous.
  EXPECT_GT(egaux, essais / 4);
}

}  // namespace
