#include "geodesy/VecteurProjection.h"

bool CVecteurProjection::LireVecteur(std::FILE* fichier) {
  double lus[Taille];
  for (double& v : lus)
    if (std::fscanf(fichier, "%lf%*c", &v) != 1) return false;
  for (int i = 0; i < Taille; ++i) Valeurs[i] = lus[i];
  return true;
}
