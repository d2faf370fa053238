/*
 * Classes a colour table by flattening it into runs of one colour. Each Classer method works out
 * class limits from its values and rebuilds the ramp through ReconstruireRampe. Equal intervals
 * then computes table positions directly; the other methods hand their limits to Placer, which
 * places each inner limit with PositionTable. AplatirClasses then paints every run with the colour
 * of its middle entry. The nested-means limit functions drop a limit that does not exceed the one
 * before it, so they can yield fewer classes than their name says.
 */
#include "thematic/Classification.h"

#include "thematic/SeuilsNaturels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kDerniere = rampes::kTaille - 1;

// Places the inner limits 1..k-1 over the range of limits 0..k and
// flattens; false when the range is empty.
bool Placer(TableClassee t, const double* limites, int k) {
  const double d = std::fabs(limites[k] - limites[0]);
  // The negated test also rejects NaN, so a range of zero or not a number leaves the table
  // untouched.
  if (!(d > 0.0)) return false;
  int positions[seuils::kLimitesMax] = {0};
  // Example: limits 0, 10, 20, 40 with n 255 put the inner limits at trunc(10 × 255 / 40) = 63 and
  // 127; positions[0] stays 0 from its initialiser.
  for (int c = 1; c < k; ++c) positions[c] = PositionTable(limites[c], limites[0], limites[k], t.nombre);
  AplatirClasses(t, positions, k);
  return true;
}

// The mean of the values in [a, b), or the default when there are none.
float MoyenneIntervalle(const float* v, int m, float a, float b, float defaut) {
  double somme = 0.0;
  int n = 0;
  for (int i = 0; i < m; ++i)
    if (v[i] >= a && v[i] < b) somme += v[i], ++n;
  return n ? static_cast<float>(somme / n) : defaut;
}

}  // namespace

int PositionTable(double v, double v0, double vDernier, int n) {
  // A value below v0 is placed by its distance from v0. When vDernier equals v0 the quotient is
  // infinite or NaN: infinity clamps to n, NaN falls to 0.
  const double x = std::fabs(v - v0) * n / std::fabs(vDernier - v0);
  if (!(x > 0.0)) return 0;
  return x >= n ? n : static_cast<int>(x);
}

void AplatirClasses(TableClassee t, const int* positions, int k) {
  if (k < 1) return;
  const int n = std::clamp(t.nombre, 0, rampes::kTaille);
  int debut = 0;
  for (int c = 1; c <= k; ++c) {
    // The last class runs through entry n, never past the table.
    const int fin = c < k ? std::clamp(positions[c], debut, n) : std::min(n, kDerniere) + 1;
    // Example with n 255, k 2 and positions[1] 127, on a table whose last index is 255: class 1
    // paints 0..126 with entry 63, class 2 paints 127..255 with entry (127 + 255) / 2 = 191.
    const COLORREF milieu = t.couleurs[std::min((debut + (c < k ? fin : n)) / 2, kDerniere)];
    for (int i = debut; i < fin && i <= kDerniere; ++i) t.couleurs[i] = milieu;
    debut = std::max(debut, fin);
  }
}

void ReconstruireRampe(TableClassee t) {
  if (t.genre >= rampes::kJauneRouge && t.genre <= rampes::kVert) CalculerRampeTable(t.genre, t.couleurs, t.nombre);
}

bool ClasserIntervallesEgaux(TableClassee t, int k, double minimum, double maximum) {
  const double etendue = std::fabs(maximum - minimum);
  const double w = etendue / k;
  // k of zero gives an infinite width and a negative k a negative one, so both fail here, as does
  // an empty range.
  if (!(w > 0.0) || !std::isfinite(w)) return false;
  ReconstruireRampe(t);
  // Limit c sits at w c n / |maximum - minimum|, which is c n / k exactly:
  // computed in integers, since the product in doubles can land just below
  // a whole number and be truncated one entry early.
  int positions[seuils::kLimitesMax] = {0};
  // Example: k 3 and n 255 give positions 85 and 170.
  for (int c = 1; c < k; ++c) positions[c] = c * t.nombre / k;
  AplatirClasses(t, positions, k);
  return true;
}

bool ClasserQuantiles(TableClassee t, int k, const float* v, int m) {
  // m / k of zero means fewer values than classes.
  if (k < 1 || m < 1 || m / k == 0) return false;
  ReconstruireRampe(t);
  const float x = std::fabs(v[m - 1] - v[0]);
  if (!(x > 0.0f) || !std::isfinite(x)) return false;
  const int pas = m / k;
  double limites[seuils::kLimitesMax];
  limites[0] = v[0];
  // Example: m 10 and k 3 give pas 3 and inner limits v[2] and v[5]; v[6] to v[9] all fall in the
  // last class.
  for (int c = 1; c < k; ++c) limites[c] = v[c * pas - 1];
  limites[k] = v[m - 1];
  return Placer(t, limites, k);
}

bool ClasserSeuilsNaturels(TableClassee t, int k, const float* v, int m) {
  double score = -1.0;
  int K = 0;
  double limites[seuils::kLimitesMax];
  // The call writes K, the number of classes it found, which can be below k.
  CalculerSeuilsNaturels(k, seuils::kEcartsAbsolus, m, v, score, K, limites);
  if (K < 2) return false;
  ReconstruireRampe(t);
  return Placer(t, limites, K);
}

// Example: values 1, 2, 3, 10 give M 4, L 2 and U 10; U is not below hi, so the limits are 1, 2,
// 4, 10 and 3 is returned.
int LimitesMoyennesEmboitees4(const float* v, int m, double* limites) {
  if (m < 1) return 0;
  double somme = 0.0;
  for (int i = 0; i < m; ++i) somme += v[i];
  float M = static_cast<float>(somme / m);
  const float lo = v[0], hi = v[m - 1];
  float L, U;
  if (lo < M) {
    double bas = 0.0, haut = 0.0;
    int nb = 0, nh = 0;
    for (int i = 0; i < m; ++i) {
      if (v[i] <= M)
        bas += v[i], ++nb;
      else
        haut += v[i], ++nh;
    }
    L = nb ? static_cast<float>(bas / nb) : lo;
    U = nh ? static_cast<float>(haut / nh) : M;
  } else {
    // All values equal: every limit collapses to lo and 0 classes are returned.
    L = U = M = lo;
  }
  int n = 0;
  limites[n++] = lo;
  if (lo < L) limites[n++] = L;
  if (L < M) limites[n++] = M;
  if (M < U) limites[n++] = U;
  if (U < hi) limites[n++] = hi;
  return n - 1;
}

int LimitesMoyennesEmboitees8(const float* v, int m, double* limites) {
  if (m < 1) return 0;
  double somme = 0.0;
  for (int i = 0; i < m; ++i) somme += v[i];
  const float M = static_cast<float>(somme / m);
  const float lo = v[0], hi = v[m - 1];
  // Half-open intervals: a value equal to hi belongs to no group, and an empty interval falls back
  // to the default given.
  const float m1 = MoyenneIntervalle(v, m, lo, M, lo);
  const float m2 = MoyenneIntervalle(v, m, M, hi, M);
  const float m11 = MoyenneIntervalle(v, m, lo, m1, lo);
  const float m12 = MoyenneIntervalle(v, m, m1, M, m1);
  const float m21 = MoyenneIntervalle(v, m, M, m2, M);
  const float m22 = MoyenneIntervalle(v, m, m2, hi, m2);
  const float suite[] = {lo, m11, m1, m12, M, m21, m2, m22, hi};
  int n = 0;
  limites[n++] = lo;
  for (int i = 1; i < 9; ++i)
    if (suite[i - 1] < suite[i]) limites[n++] = suite[i];
  return n - 1;
}

bool ClasserMoyennesEmboitees4(TableClassee t, const float* v, int m) {
  double limites[10];
  const int K = LimitesMoyennesEmboitees4(v, m, limites);
  // Fewer than two classes returns before the ramp is rebuilt, leaving the table unchanged.
  if (K < 2) return false;
  ReconstruireRampe(t);
  return Placer(t, limites, K);
}

bool ClasserMoyennesEmboitees8(TableClassee t, const float* v, int m) {
  double limites[10];
  const int K = LimitesMoyennesEmboitees8(v, m, limites);
  if (K <= 1) return false;
  ReconstruireRampe(t);
  return Placer(t, limites, K);
}
