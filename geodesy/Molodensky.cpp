/*
 * Applies the Molodensky datum shift. Initialiser stores the source ellipsoid and the five shifts
 * and derives b/a, a/b and the flattening from e2; it must run before Transformer. Transformer
 * adds longitude, latitude and height corrections computed at the point, keeping each intermediate
 * in the object's fields.
 */
#include "geodesy/Molodensky.h"

#include <cmath>

CMolodensky::CMolodensky()
    : A(0), F(0), Dx(0), Dy(0), Dz(0), Da(0), Df(0), BSurA(1), ASurB(1), E2(0), R(std::acos(-1.0) / 10800.0),
      Phi(0), SinLambda(0), CosLambda(0), SinPhi(0), CosPhi(0), N(0), M(0), DLambda(0), DPhi(0), DH(0) {}

void CMolodensky::Initialiser(double a, double e2, double dx, double dy, double dz, double da, double df) {
  A = a;
  E2 = e2;
  Dx = dx;
  Dy = dy;
  Dz = dz;
  Da = da;
  Df = df;
  BSurA = std::sqrt(1.0 - e2);
  ASurB = 1.0 / BSurA;
  F = 1.0 - BSurA;
}

void CMolodensky::Transformer(double longitude, double colatitude, double hauteur, double& longitudeSortie,
                              double& colatitudeSortie, double& hauteurSortie) {
  // With all five shifts exactly zero the position comes back unchanged, and the work fields keep
  // the previous call's values.
  if (Dx == 0.0 && Dy == 0.0 && Dz == 0.0 && Da == 0.0 && Df == 0.0) {
    longitudeSortie = longitude;
    colatitudeSortie = colatitude;
    hauteurSortie = hauteur;
    return;
  }
  double lambda = longitude * R;
  Phi = (5400.0 - colatitude) * R;
  SinLambda = std::sin(lambda);
  CosLambda = std::cos(lambda);
  SinPhi = std::sin(Phi);
  CosPhi = std::cos(Phi);
  double w = 1.0 - E2 * SinPhi * SinPhi;
  N = A / std::sqrt(w);
  M = A * (1.0 - E2) / std::pow(w, 1.5);
  DLambda = (Dy * CosLambda - Dx * SinLambda) / ((N + hauteur) * CosPhi) / R;
  DPhi = (Dz * CosPhi - Dx * SinPhi * CosLambda - Dy * SinPhi * SinLambda + Da * N * E2 * SinPhi * CosPhi / A +
          Df * (M * ASurB + N * BSurA) * SinPhi * CosPhi) /
         (M + hauteur) / R;
  DH = Dx * CosPhi * CosLambda + Dy * CosPhi * SinLambda + Dz * SinPhi - Da * std::sqrt(w) +
       Df * BSurA * N * SinPhi * SinPhi;
  longitudeSortie = longitude + DLambda;
  // Latitude grows northward while colatitude shrinks, hence the subtraction.
  colatitudeSortie = colatitude - DPhi;
  hauteurSortie = hauteur + DH;
}
