#include "geodesy/VecteurProjection.h"

#include "commun/Utilitaires.h"

#include <cmath>

bool CVecteurProjection::LireVecteur(std::FILE* fichier) {
  double lus[Taille];
  for (double& v : lus)
    if (std::fscanf(fichier, "%lf%*c", &v) != 1 || !std::isfinite(v)) return false;
  // An eccentricity squared outside [0, 1) describes no ellipsoid.
  if (!(lus[2] >= 0.0 && lus[2] < 1.0)) return false;
  for (int i = 0; i < Taille; ++i) Valeurs[i] = lus[i];
  return true;
}

int ComparerProjections(const CVecteurProjection& a, const CVecteurProjection& b, int avertir) {
  return ComparerProjections(a.Valeurs, b.Valeurs, avertir);
}
