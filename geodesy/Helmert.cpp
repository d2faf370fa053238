/*
 * Carries a position through a seven-parameter Helmert transformation. Longitude, colatitude and
 * height on the source ellipsoid become geocentric X, Y, Z, which are translated, rotated by small
 * angles and scaled, then turned back into geodetic values on the target ellipsoid by iteration.
 * Parameters are set with DefinirParametres, and ellipsoids with DefinirDatums or
 * DefinirEllipsoides, before Transformer is called. Inverser flips everything in place so the same
 * object serves the reverse direction.
 */
#include "geodesy/Helmert.h"

#include "geodesy/Datum.h"

#include <cmath>
#include <utility>

// Both sides start on the same axis (6378137 m) and e2, and R is radians per arc-minute. Datum
// codes of -1 mean no datum is recorded.
CHelmert::CHelmert()
    : Dx(0), Dy(0), Dz(0), Rx(0), Ry(0), Rz(0), Echelle(0), ASource(6378137.0), E2Source(0.0066943799901),
      ACible(6378137.0), E2Cible(0.0066943799901), R(std::acos(-1.0) / 10800.0), Pi(std::acos(-1.0)),
      Nom("Not registered"), CodeTransformation(-1), CodeDatumSource(-1), CodeDatumCible(-1) {}

void CHelmert::DefinirParametres(double dx, double dy, double dz, double rx, double ry, double rz, double echelle) {
  Dx = dx;
  Dy = dy;
  Dz = dz;
  Rx = rx;
  Ry = ry;
  Rz = rz;
  Echelle = echelle;
}

void CHelmert::LireParametres(double& dx, double& dy, double& dz, double& rx, double& ry, double& rz,
                              double& echelle) const {
  dx = Dx;
  dy = Dy;
  dz = Dz;
  rx = Rx;
  ry = Ry;
  rz = Rz;
  echelle = Echelle;
}

void CHelmert::DefinirDatums(const CDatum& source, const CDatum& cible) {
  ASource = source.Ellipsoide.DemiGrandAxe;
  E2Source = source.Ellipsoide.E2;
  CodeDatumSource = source.Code;
  ACible = cible.Ellipsoide.DemiGrandAxe;
  E2Cible = cible.Ellipsoide.E2;
  CodeDatumCible = cible.Code;
}

// Bare axes name no datum, so both codes go back to -1.
void CHelmert::DefinirEllipsoides(double aSource, double e2Source, double aCible, double e2Cible) {
  ASource = aSource;
  E2Source = e2Source;
  ACible = aCible;
  E2Cible = e2Cible;
  CodeDatumSource = -1;
  CodeDatumCible = -1;
}

void CHelmert::Inverser() {
  Dx = -Dx;
  Dy = -Dy;
  Dz = -Dz;
  Rx = -Rx;
  Ry = -Ry;
  Rz = -Rz;
  // Inverts the scale factor rather than negating it, then rounds to 1e-4 ppm. Example: 6.957
  // gives 1/1.000006957 - 1 = -6.9569516e-6, which rounds to -6.957.
  Echelle = std::floor((1.0 / (1.0 + Echelle * 1e-6) - 1.0) * 1e6 * 1e4 + 0.5) / 1e4;
  std::swap(CodeDatumSource, CodeDatumCible);
  // The inverse takes positions on the former target ellipsoid to the former
  // source one: leaving the ellipsoids in place would read and write the
  // positions on the wrong ellipsoids.
  std::swap(ASource, ACible);
  std::swap(E2Source, E2Cible);
}

void CHelmert::Transformer(double longitude, double colatitude, double hauteur, double& longitudeSortie,
                           double& colatitudeSortie, double& hauteurSortie) const {
  const double k = 1.0 + Echelle * 1e-6;
  // Rotations are in arc-seconds: dividing by 60 gives arc-minutes, and R turns those into
  // radians. Example: 0.4405 becomes about 2.136e-6 rad.
  const double rx = Rx / 60.0 * R;
  const double ry = Ry / 60.0 * R;
  const double rz = Rz / 60.0 * R;

  // Colatitude 5400 arc-minutes (90 degrees) is the equator, so latitude = 5400 - colatitude.
  double phi = (5400.0 - colatitude) * R;
  double lambda = longitude * R;
  double sinPhi = std::sin(phi);
  double n = ASource / std::sqrt(1.0 - E2Source * sinPhi * sinPhi);
  double x = (n + hauteur) * std::cos(phi) * std::cos(lambda);
  double y = (n + hauteur) * std::cos(phi) * std::sin(lambda);
  double z = (n * (1.0 - E2Source) + hauteur) * sinPhi;

  double xp = Dx + k * (x + rz * y - ry * z);
  double yp = Dy + k * (y - rz * x + rx * z);
  double zp = Dz + k * (z + ry * x - rx * y);

  const double a = ACible;
  const double e2 = E2Cible;
  double p = std::sqrt(xp * xp + yp * yp);
  // The first guess takes zp/a as the sine of the latitude. Each pass then refines the latitude
  // from N, stopping at an exact repeat or after 10 passes.
  double n0 = a / std::sqrt(1.0 - e2 * (zp / a) * (zp / a));
  double phiN = std::atan((zp + e2 * n0 * zp / a) / p);
  double sinN = std::sin(phiN);
  double nN = a / std::sqrt(1.0 - e2 * sinN * sinN);
  for (int i = 0; i < 10; ++i) {
    sinN = std::sin(phiN);
    nN = a / std::sqrt(1.0 - e2 * sinN * sinN);
    double suivant = std::atan((zp + e2 * nN * sinN) / p);
    if (suivant == phiN) break;
    phiN = suivant;
  }

  // atan2 keeps the quadrant, so the longitude stays in -pi..pi.
  double lambdaN;
  // When xp is 0 the longitude is taken as +90 or -90 degrees. A yp of 0 also falls into the -90
  // case.
  if (xp == 0.0) {
    lambdaN = yp > 0.0 ? Pi / 2.0 : -Pi / 2.0;
  } else {
    lambdaN = std::atan2(yp, xp);
  }
  longitudeSortie = lambdaN / R;
  colatitudeSortie = 5400.0 - phiN / R;

  // The height takes the sine and N of the latitude the last pass began with.
  if (sinN != 0.0) {
    hauteurSortie = zp / sinN - nN * (1.0 - e2);
  } else if (std::cos(lambdaN) != 0.0) {
    // At the equator sinN is 0, so the height comes from the X row. If cos(lambda) is also 0, the
    // Y row is used instead.
    hauteurSortie = xp / (std::cos(lambdaN) * std::cos(phiN)) - nN;
  } else {
    hauteurSortie = yp / (std::sin(lambdaN) * std::cos(phiN)) - nN;
  }
}

// Copies every field, R and Pi included. The copy constructor and assignment both go through here.
void CHelmert::Copier(const CHelmert& autre) {
  Dx = autre.Dx;
  Dy = autre.Dy;
  Dz = autre.Dz;
  Rx = autre.Rx;
  Ry = autre.Ry;
  Rz = autre.Rz;
  Echelle = autre.Echelle;
  ASource = autre.ASource;
  E2Source = autre.E2Source;
  ACible = autre.ACible;
  E2Cible = autre.E2Cible;
  R = autre.R;
  Pi = autre.Pi;
  Nom = autre.Nom;
  CodeTransformation = autre.CodeTransformation;
  CodeDatumSource = autre.CodeDatumSource;
  CodeDatumCible = autre.CodeDatumCible;
}
