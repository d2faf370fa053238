#include "geodesy/VecteurProjection.h"

#include "commun/Utilitaires.h"
#include "geodesy/Projection.h"

#include <cmath>

bool CVecteurProjection::LireVecteur(std::FILE* fichier) {
  double lus[Taille];
  for (double& v : lus)
    if (std::fscanf(fichier, "%lf%*c", &v) != 1 || !std::isfinite(v)) return false;
  if (!ExcentriciteCarreePossible(lus[2])) return false;
  for (int i = 0; i < Taille; ++i) Valeurs[i] = lus[i];
  return true;
}

bool CVecteurProjection::Utilisable() const {
  for (double v : Valeurs)
    if (!std::isfinite(v)) return false;
  if (!(Valeurs[1] > 0.0) || !ExcentriciteCarreePossible(Valeurs[2])) return false;
  // The types whose formulas take the scale factor (the others leave it 0);
  // the type is the entry truncated, as the import takes it.
  const int type = std::fabs(Valeurs[0]) < 1e9 ? static_cast<int>(Valeurs[0]) : 0;
  const bool facteur = type == CProjection::TypeUtm || type == CProjection::TypeLambertTangente ||
                       type == CProjection::TypeLambertSecante || type == CProjection::TypeGauss;
  return !facteur || Valeurs[3] > 0.0;
}

int ComparerProjections(const CVecteurProjection& a, const CVecteurProjection& b, int avertir) {
  return ComparerProjections(a.Valeurs, b.Valeurs, avertir);
}
