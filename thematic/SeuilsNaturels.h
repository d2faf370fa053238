// Natural breaks: class limits of sorted values placed where the values are
// sparse. The driver builds a coarse histogram of the values, takes its
// valleys (and, when they are too few, the bins where its curvature
// changes sign) as candidate limits and turns each into a position in the
// sorted values; the optimiser tries every choice of limits among the
// candidates and keeps the one whose classes deviate least from their own
// means. It is a heuristic: its limits are values of the data, not the
// optimum of an exhaustive method over every position.
#pragma once

namespace seuils {
constexpr int kLimitesMax = 1002;   // limits array of the callers
constexpr int kClassesMax = 1001;   // the most classes a limits array holds
constexpr int kClassesCherchees = 7;  // the search handles 2 to 7 classes
constexpr int kCandidatsMax = 500;
// Criteria of the optimiser.
constexpr int kEcartsAbsolus = 0;   // sum of absolute deviations; score = 1 - ratio
constexpr int kEcartsCarres = 1;    // sum of squared deviations; score = ratio
constexpr int kVariancesPonderees = 2;  // within over between, classes weighted by their share squared
}  // namespace seuils

// Ascending order of two floats for qsort: -1, 1, or 0 (equal, or either
// not a number).
int ComparerFlottants(const void* a, const void* b);

// Limits of at most k classes of the n sorted values (finite, missing ones
// removed) under a criterion; limites holds seuils::kLimitesMax doubles.
// Returns 1 with the optimiser's result (nombreClasses K and limits 0..K:
// the smallest value, the largest value of each class but the last, the
// largest value), or, when no choice scored, K = k classes of equal counts
// and score -1.0. Fewer than 2 values: 1, no classes (0), score -1.0.
// Returns 0 with no classes and score -1.0 when every try met too many
// candidates, when k is above seuils::kClassesMax, or when the values'
// range is beyond the 32-bit arithmetic of the histogram.
int CalculerSeuilsNaturels(int k, int critere, int n, const float* valeurs, double& score, int& nombreClasses,
                           double* limites);

// The candidates of the driver: the candidate bins (merged) and their
// positions in the values (each array of seuils::kCandidatsMax), the bin
// count of the histogram that gave them; their number, or -1 when every try
// met too many, -2 when the range is beyond 32-bit arithmetic.
int CandidatsSeuilsNaturels(int k, int n, const float* valeurs, int* candidats, int* positions, int& bins);

// The search over m candidate positions (non-decreasing, each in 0..n-1):
// the score (see the criteria), or -1.0 when the equal-count fallback was
// used or nothing could be done (k or n below 2).
double OptimiserSeuilsNaturels(int k, int critere, int n, const float* valeurs, int m, const int* positions,
                               int& nombreClasses, double* limites);
