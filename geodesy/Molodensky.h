// Datum shift by the Molodensky formulas on a position in arc-minutes of
// longitude and colatitude plus an ellipsoidal height in metres.
#pragma once

class CMolodensky {
 public:
  CMolodensky();
  // Source ellipsoid (a, e2) and the shifts to the target: dx, dy, dz and
  // da, df (target minus source).
  void Initialiser(double a, double e2, double dx, double dy, double dz, double da, double df);
  void Transformer(double longitude, double colatitude, double hauteur, double& longitudeSortie,
                   double& colatitudeSortie, double& hauteurSortie);

  double A, F;
  double Dx, Dy, Dz;
  double Da, Df;
  double BSurA, ASurB;
  double E2;
  double R;  // radians per arc-minute
  // Work values of the last transformation.
  double Phi, SinLambda, CosLambda, SinPhi, CosPhi, N, M, DLambda, DPhi, DH;
};
