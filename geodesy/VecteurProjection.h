// A projection as 20 doubles: the form in which projections are copied,
// compared, exchanged and written into files.
//   0 type code, 1 semi-major axis a, 2 e2, 3 scale factor, 4 central meridian
//   (arc-minutes), 5 colatitude of origin, 6-7 colatitudes of the standard
//   parallels, 8 false easting, 9 false northing, 10-19 always 0.
#pragma once

#include <cstdio>

struct CVecteurProjection {
  static constexpr int Taille = 20;
  double Valeurs[Taille] = {};

  double& operator[](int i) { return Valeurs[i]; }
  const double& operator[](int i) const { return Valeurs[i]; }
  void Effacer() {
    for (double& v : Valeurs) v = 0.0;
  }

  // Reads the 20 values from the current position of a text file, each a
  // number followed by one character (the line end). False when the file
  // ends or holds something else than a finite number before the 20th value; the
  // vector is then left unchanged, as it is when the eccentricity squared
  // (value 2) lies outside [0, 1).
  bool LireVecteur(std::FILE* fichier);

  // Whether the formulas can place points with these values: every value
  // finite, an ellipsoid that exists (a > 0, e2 in [0, 1)), and a positive
  // scale factor for the types that multiply by it. A vector read from a
  // file is taken for a projection only when it is.
  bool Utilisable() const;
  // An eccentricity squared that some ellipsoid has: [0, 1).
  static bool ExcentriciteCarreePossible(double e2) { return e2 >= 0.0 && e2 < 1.0; }
};

// The two vectors compared as ComparerProjections (commun/Utilitaires.h) does.
int ComparerProjections(const CVecteurProjection& a, const CVecteurProjection& b, int avertir);
