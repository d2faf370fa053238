// Classification of the numeric editor's colour table: the table keeps its
// ramp but is flattened into runs of one colour, one run a class, the run
// boundaries being the class limits placed on the table. Four methods
// choose the limits: equal intervals, quantiles, natural breaks and nested
// means. Each returns true when it flattened the table; on false the table
// is unchanged, except that quantiles and natural breaks may already have
// rebuilt the ramp when the values turn out to have no range.
//
// Before flattening, the table is rebuilt from the remembered ramp when
// that ramp is one of kinds 1 to 8, so that classifying again starts from
// the smooth ramp; other kinds (Blue-Red, the kind after Invert, and the
// single-hue and second topography tables) are flattened as they are.
#pragma once

#include "platform/Couleur.h"
#include "thematic/Rampes.h"

struct TableClassee {
  COLORREF (&couleurs)[rampes::kTaille];
  int& nombre;  // meaningful entries: 255 or 256
  int genre;    // remembered ramp kind
};

// The position of a value on the table between the lowest and highest
// limit: trunc(|v - v0| n / |vDernier - v0|), kept within 0..n.
int PositionTable(double v, double v0, double vDernier, int n);

// Flattens with boundaries 0 = p[0] <= p[1] <= ... <= p[k-1]: each class
// takes the colour of its middle entry (read before its run is written);
// the last class runs to entry n (at most 255), its middle kept inside the
// table.
void AplatirClasses(TableClassee t, const int* positions, int k);

// Rebuilds the ramp when its kind is 1 to 8.
void ReconstruireRampe(TableClassee t);

// k runs of equal length between the editor's bounds.
bool ClasserIntervallesEgaux(TableClassee t, int k, double minimum, double maximum);
// Limits v[c (m / k) - 1] of the m sorted values, placed by the values' own
// range.
bool ClasserQuantiles(TableClassee t, int k, const float* valeurs, int m);
// Natural breaks of the m sorted values (criterion 0, at most k classes).
bool ClasserSeuilsNaturels(TableClassee t, int k, const float* valeurs, int m);
// Nested means of 4 or 8 classes of the m sorted values (a sample); for 8
// classes the values equal to the highest belong to no group.
bool ClasserMoyennesEmboitees4(TableClassee t, const float* valeurs, int m);
bool ClasserMoyennesEmboitees8(TableClassee t, const float* valeurs, int m);
// The limits themselves (lowest first), for the tests and the editor.
int LimitesMoyennesEmboitees4(const float* valeurs, int m, double* limites);
int LimitesMoyennesEmboitees8(const float* valeurs, int m, double* limites);
