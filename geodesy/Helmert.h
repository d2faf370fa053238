// The seven-parameter Helmert transformation (rotation of the coordinate
// frame) through geocentric coordinates, on a position in arc-minutes of
// longitude and colatitude plus an ellipsoidal height in metres.
#pragma once

#include "platform/String.h"

class CDatum;

class CHelmert {
 public:
  CHelmert();
  CHelmert(const CHelmert& autre) { Copier(autre); }
  CHelmert& operator=(const CHelmert& autre) {
    if (this != &autre) Copier(autre);
    return *this;
  }

  // Translations (m), rotations (arc-seconds), scale difference (ppm).
  void DefinirParametres(double dx, double dy, double dz, double rx, double ry, double rz, double echelle);
  void LireParametres(double& dx, double& dy, double& dz, double& rx, double& ry, double& rz,
                      double& echelle) const;
  // Ellipsoids and EPSG datum codes of the input and output positions.
  void DefinirDatums(const CDatum& source, const CDatum& cible);
  void DefinirEllipsoides(double aSource, double e2Source, double aCible, double e2Cible);
  // Reverses the direction: parameters negated, scale inverted (rounded to
  // 1e-4 ppm), datum codes and ellipsoids exchanged.
  void Inverser();
  // The output longitude lies in -10800..10800.
  void Transformer(double longitude, double colatitude, double hauteur, double& longitudeSortie,
                   double& colatitudeSortie, double& hauteurSortie) const;
  void Copier(const CHelmert& autre);

  double Dx, Dy, Dz;
  double Rx, Ry, Rz;
  double Echelle;
  double ASource, E2Source;
  double ACible, E2Cible;
  double R;
  double Pi;
  CString Nom;
  int CodeTransformation;
  int CodeDatumSource, CodeDatumCible;
};
