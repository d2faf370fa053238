/*
 * Finds natural-break limits over ascending floats in two stages. CandidatsSeuilsNaturels
 * histograms the values, retrying with half as many bins while it finds too many candidates, and
 * turns each merged valley into a position in the values. OptimiserSeuilsNaturels builds prefix
 * sums with Sommes, then Recherche walks every ascending choice of K - 1 candidates, pruning early
 * classes that already hold a tenth of the total deviation, and keeps the lowest ratio.
 * CalculerSeuilsNaturels chains the two, and the optimiser falls back to equal-count classes when
 * no choice scores.
 */
#include "thematic/SeuilsNaturels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

// 80 bins for at most kSeuilGrand values, 160 above; each of the kEssais tries halves the count,
// e.g. 80, 40, 20, 10.
constexpr int kBinsPetit = 80;
constexpr int kBinsGrand = 160;
constexpr int kSeuilGrand = 2000;
constexpr int kEssais = 4;
// A try giving this many candidates or more is retried with fewer bins.
constexpr int kCandidatsTrop = 40;
constexpr double kElagage = 0.1;
// A choice is kept only below the best ratio so far, so the first must score under 100.
constexpr double kMeilleurInitial = 100.0;

// Candidate bins merged: each run of consecutive bins becomes its middle.
int Fusionner(int* candidats, int m) {
  // Works in place, since sortie never passes i: candidates 3, 4, 5, 9 become 4 and 9.
  int sortie = 0;
  for (int i = 0; i < m;) {
    int j = i;
    while (j + 1 < m && candidats[j + 1] == candidats[j] + 1) ++j;
    candidats[sortie++] = (candidats[i] + candidats[j]) / 2;
    i = j + 1;
  }
  return sortie;
}

// One class: its count, mean and deviation.
struct Classe {
  double n = 0.0, moyenne = 0.0, ecart = 0.0;
};

// Sums of a class in O(log n): prefix sums of the values and of their
// squares, both taken from the overall mean so that the squared deviations
// lose little to cancellation.
class Sommes {
 public:
  // Entry i + 1 of each prefix array sums the first i + 1 deviations, so a range costs two
  // lookups; v is kept for Calculer, so it must outlive this object. Returns false when the arrays
  // cannot be allocated.
  bool Preparer(int n, const float* v, double moyenne) {
    m_v = v;
    m_moyenne = moyenne;
    try {
      m_s.assign(static_cast<std::size_t>(n) + 1, 0.0);
      m_q.assign(static_cast<std::size_t>(n) + 1, 0.0);
    } catch (const std::bad_alloc&) {
      return false;
    }
    for (int i = 0; i < n; ++i) {
      const double d = static_cast<double>(v[i]) - moyenne;
      m_s[static_cast<std::size_t>(i) + 1] = m_s[static_cast<std::size_t>(i)] + d;
      m_q[static_cast<std::size_t>(i) + 1] = m_q[static_cast<std::size_t>(i)] + d * d;
    }
    return true;
  }
  // Positions a..b (inclusive; empty when b < a).
  Classe Calculer(int a, int b, int critere) const {
    Classe c;
    // An empty range gives a count of 0, which the weighted criterion rejects.
    if (b < a) return c;
    const std::size_t ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b) + 1;
    c.n = static_cast<double>(b - a + 1);
    const double s = m_s[ib] - m_s[ia];
    const double centre = s / c.n;  // the class mean minus the overall mean
    c.moyenne = centre + m_moyenne;
    if (critere == seuils::kEcartsAbsolus) {
      // Values below the class mean, then the others.
      const float* debut = m_v + a;
      const float* fin = m_v + b + 1;
      // lower_bound needs the class ascending: iq is the first position at or above the class
      // mean.
      const std::size_t iq = ia + static_cast<std::size_t>(
                                      std::lower_bound(debut, fin, c.moyenne,
                                                       [](float x, double y) { return static_cast<double>(x) < y; }) -
                                      debut);
      // Values 1, 2, 6 (mean 3) give bas = 2 + 1 = 3 and haut = 3, so ecart is 6.
      const double bas = centre * static_cast<double>(iq - ia) - (m_s[iq] - m_s[ia]);
      const double haut = (m_s[ib] - m_s[iq]) - centre * static_cast<double>(ib - iq);
      c.ecart = std::max(bas + haut, 0.0);
    } else {
      // Sum of d squared minus (sum d)² / n: the squared deviations from the class's own mean,
      // clamped at 0 against rounding.
      c.ecart = std::max((m_q[ib] - m_q[ia]) - s * centre, 0.0);
    }
    return c;
  }

 private:
  const float* m_v = nullptr;
  double m_moyenne = 0.0;
  std::vector<double> m_s, m_q;
};

struct Recherche {
  int K, critere, n, m;
  const float* v;
  const int* positions;
  const Sommes* sommes;
  double T, moyenne;
  double meilleur = kMeilleurInitial;
  int choix[seuils::kClassesCherchees];  // candidate indexes of the breaks
  Classe classes[seuils::kClassesCherchees + 1];
  int retenus[seuils::kClassesCherchees];
  bool trouve = false;

  // Last position of class niveau; -1 at level 0, so the first class starts at 0.
  int Position(int niveau) const { return niveau == 0 ? -1 : positions[choix[niveau - 1]]; }

  double Ratio() const {
    // When T is 0 (all values equal), 0 / 0 is NaN, which is never below meilleur, so nothing
    // scores.
    if (critere != seuils::kVariancesPonderees) {
      double d = 0.0;
      for (int j = 1; j <= K; ++j) d += classes[j].ecart;
      return d / T;
    }
    const double n2 = static_cast<double>(n) * n;
    double dedans = 0.0, entre = 0.0;
    for (int j = 1; j <= K; ++j) {
      const Classe& c = classes[j];
      // Two breaks at one position leave an empty class; NaN < meilleur is false, so the choice is
      // dropped.
      if (c.n <= 0.0) return std::numeric_limits<double>::quiet_NaN();
      const double poids = c.n * c.n / n2;
      dedans += poids * (c.ecart / c.n);
      entre += poids * (c.moyenne - moyenne) * (c.moyenne - moyenne);
    }
    return dedans / entre;
  }

  // Level j (1-based) fixes break j, which completes class j.
  void Niveau(int j) {
    const int premier = j == 1 ? 0 : choix[j - 2] + 1;
    // dernier leaves one candidate for each break still to fix: with m = 5 and K = 3, break 1
    // ranges over 0..3 and break 2 reaches 4.
    const int dernier = m - K + j;
    for (int t = premier; t <= dernier; ++t) {
      choix[j - 1] = t;
      const int bas = Position(j - 1) + 1, haut = positions[t];
      classes[j] = sommes->Calculer(bas, haut, critere);
      if (j < K - 1) {
        // A class holding a tenth of the total deviation ends the branch.
        if (classes[j].ecart / T < kElagage) Niveau(j + 1);
        continue;
      }
      // After the last break, the rest of the values form class K, and the whole choice is scored.
      classes[K] = sommes->Calculer(haut + 1, n - 1, critere);
      const double r = Ratio();
      // Strictly lower, so on ties the earliest choice in the walk stays.
      if (r < meilleur) {
        meilleur = r;
        for (int i = 0; i < K - 1; ++i) retenus[i] = positions[choix[i]];
        trouve = true;
      }
    }
  }
};

}  // namespace

int ComparerFlottants(const void* a, const void* b) {
  const float x = *static_cast<const float*>(a), y = *static_cast<const float*>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

double OptimiserSeuilsNaturels(int k, int critere, int n, const float* v, int m, const int* positions,
                               int& nombreClasses, double* limites) {
  nombreClasses = 0;
  for (int i = 0; i < seuils::kLimitesMax; ++i) limites[i] = 0.0;
  if (k <= 1 || n <= 1) return -1.0;
  if (m < 0) m = 0;
  // m candidates allow at most m + 1 classes: k = 5 with m = 2 searches K = 3.
  const int K = std::min(k, m + 1);
  double total = 0.0;
  for (int i = 0; i < n; ++i) total += v[i];
  const double moyenne = total / n;
  double T = 0.0;
  for (int i = 0; i < n; ++i) {
    const double d = static_cast<double>(v[i]) - moyenne;
    // Absolute deviations for the absolute criterion, squared ones for the other two, as Sommes
    // computes per class.
    T += critere == seuils::kEcartsAbsolus ? std::fabs(d) : d * d;
  }
  double meilleur = kMeilleurInitial;
  // Other criteria, K outside 2..7, or a failed allocation go straight to the fallback.
  if (critere >= seuils::kEcartsAbsolus && critere <= seuils::kVariancesPonderees && K >= 2 &&
      K <= seuils::kClassesCherchees) {
    Sommes sommes;
    if (sommes.Preparer(n, v, moyenne)) {
      Recherche r{K, critere, n, m, v, positions, &sommes, T, moyenne};
      r.Niveau(1);
      if (r.trouve) {
        meilleur = r.meilleur;
        limites[0] = v[0];
        for (int j = 1; j < K; ++j) limites[j] = v[r.retenus[j - 1]];
        limites[K] = v[n - 1];
        nombreClasses = K;
      }
    }
  }
  if (nombreClasses == 0) {
    // Nothing scored: classes of equal counts.
    const int kk = std::min(k, seuils::kClassesMax);
    // n = 10 and k = 3 give pas = 3 and limits v[0], v[3], v[6], v[9]; the remainder joins the
    // last class.
    const int pas = n / kk;
    for (int i = 0; i < kk; ++i) limites[i] = v[i * pas];
    limites[kk] = v[n - 1];
    nombreClasses = kk;
    return -1.0;
  }
  // The absolute criterion reports 1 minus its ratio, so higher is better there.
  return critere == seuils::kEcartsAbsolus ? 1.0 - meilleur : meilleur;
}

int CandidatsSeuilsNaturels(int k, int n, const float* v, int* candidats, int* positions, int& bins) {
  bins = 0;
  if (n < 2) return 0;
  float vmin = v[0], vmax = v[n - 1];
  if (!std::isfinite(vmin) || !std::isfinite(vmax)) return -2;
  // Equal values: a unit range keeps the bin width positive.
  if (vmax == vmin) vmax = vmin + 1.0f;
  int nb = n <= kSeuilGrand ? kBinsPetit : kBinsGrand;
  double histogramme[kBinsGrand];
  for (int essai = 0; essai < kEssais; ++essai, nb /= 2) {
    bins = nb;
    const float etendue = vmax - vmin;
    const float w = etendue / static_cast<float>(nb);
    const float echelle = static_cast<float>(nb) / etendue;
    // A range the 32-bit arithmetic cannot hold gives no classes.
    if (!std::isfinite(etendue) || !std::isfinite(echelle) || !(w > 0.0f) || !std::isfinite(w)) return -2;
    for (int b = 0; b < nb; ++b) histogramme[b] = 0.0;
    for (int i = 0; i < n; ++i) {
      const float x = (v[i] - vmin) * echelle;
      // One less than the truncated product: the values less than a bin
      // above the minimum fall before the first bin. Only what can become a
      // bin is truncated.
      if (!(x >= 1.0f && x < static_cast<float>(nb) + 1.0f)) continue;
      // With nb = 80, x = 2.5 lands in bin 1.
      const int b = static_cast<int>(x) - 1;
      if (b >= 0 && b < nb) histogramme[b] += 1.0;
    }
    auto vallee = [&](int j) { return histogramme[j - 1] >= histogramme[j] && histogramme[j + 1] >= histogramme[j]; };
    int m = 0;
    // Bins 0 and nb - 1 lack a neighbour; a flat stretch gives a run of valleys that Fusionner
    // collapses.
    for (int j = 1; j <= nb - 2; ++j)
      if (vallee(j)) candidats[m++] = j;
    m = Fusionner(candidats, m);
    // Fewer than two candidates per class requested widens the search.
    if (m < 2 * k) {
      // Too few valleys: the bins where the curvature changes sign too.
      auto courbure = [&](int i) { return (histogramme[i - 1] + histogramme[i + 1]) / 2.0 - histogramme[i]; };
      m = 0;
      for (int j = 1; j <= nb - 2; ++j)
        if (vallee(j) || (j > 1 && j < nb - 2 && courbure(j) * courbure(j + 1) < 0.0)) candidats[m++] = j;
      m = Fusionner(candidats, m);
    }
    if (m >= kCandidatsTrop) continue;
    int p = 0;
    for (int c = 0; c < m; ++c) {
      // The middle of the candidate bin, rounded to a float.
      const float limite =
          static_cast<float>(static_cast<double>(vmin + static_cast<float>(candidats[c]) * w) + 0.5 * w);
      while (p < n - 1 && v[p] < limite) ++p;
      positions[c] = p;
    }
    return m;
  }
  return -1;
}

int CalculerSeuilsNaturels(int k, int critere, int n, const float* v, double& score, int& nombreClasses,
                           double* limites) {
  nombreClasses = 0;
  score = -1.0;
  if (n < 2) return 1;
  if (k > seuils::kClassesMax) return 0;
  int candidats[seuils::kCandidatsMax];
  int positions[seuils::kCandidatsMax];
  int bins = 0;
  // A try yields at most nb - 2 = 158 candidates, within the kCandidatsMax arrays.
  const int m = CandidatsSeuilsNaturels(k, n, v, candidats, positions, bins);
  if (m < 0) return 0;
  score = OptimiserSeuilsNaturels(k, critere, n, v, m, positions, nombreClasses, limites);
  return 1;
}
