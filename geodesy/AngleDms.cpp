/*
 * Converts the arc-minute longitude and colatitude to decimal degrees and to degrees, minutes and
 * seconds and back, with an absolute value and a clamped arc sine.
 */
#include "geodesy/AngleDms.h"

#include <cmath>
#include <cstdio>
#include <cstring>

CAngleDms::CAngleDms() : Degres(0), Minutes(0), Secondes(0.0), Hemisphere(1) {}

CAngleDms::CAngleDms(int degres, int minutes, double secondes, int hemisphere)
    : Degres(degres), Minutes(minutes), Secondes(secondes), Hemisphere(hemisphere) {}

void CAngleDms::Effacer() {
  Degres = 0;
  Minutes = 0;
  Secondes = 0.0;
  Hemisphere = 0;
}

void ConvertirMinutesEnDegres(double longitude, double colatitude, double& longitudeDegres, double& latitudeDegres) {
  double c = longitude;
  // One turn in either direction brings the longitude into 0..21600 before the sign is chosen.
  if (c < 0)
    c += 21600.0;
  else if (c >= 21600.0)
    c -= 21600.0;
  // Values from 10800 on come out negative: 16200 gives (16200 - 21600) / 60 = -90.
  longitudeDegres = c < 10800.0 ? c / 60.0 : (c - 21600.0) / 60.0;
  // Colatitude 0 gives 90 and 5400 gives 0.
  latitudeDegres = (5400.0 - colatitude) / 60.0;
}

// Splits a non-negative value in arc-minutes; the seconds are rounded as the
// dialogs print them, so a value that would show 60.000 seconds is carried.
static void DecomposerMinutes(double valeur, int& degres, int& minutes, double& secondes) {
  // Angles are folded once by their callers; anything not a number or far
  // out of range is taken as 0 rather than overflowing the integer.
  if (!(valeur >= 0.0 && valeur < 1e9)) valeur = 0.0;
  int m = static_cast<int>(valeur);
  secondes = (valeur - m) * 60.0;
  char texte[64];
  std::snprintf(texte, sizeof texte, " %6.3f", secondes);
  int retenue = 0;
  // Example: 59.999999 arc-minutes gives 59.99994 seconds, printed 60.000, so seconds become 0 and
  // minutes 59 + 1 = 60, carried into 1 degree 0 minutes.
  if (std::strcmp(texte, " 60.000") == 0) {
    secondes = 0.0;
    retenue = 1;
  }
  minutes = m % 60 + retenue;
  if (minutes == 60) {
    degres = m / 60 + 1;
    minutes = 0;
  } else {
    degres = m / 60;
  }
}

void ConvertirLongitudeEnDms(double longitude, int& degres, int& minutes, double& secondes, int& ouest) {
  double v = ReplierLongitude(longitude);
  if (v < 0) {
    ouest = 1;
    v = -v;
  } else {
    ouest = 0;
  }
  DecomposerMinutes(v, degres, minutes, secondes);
}

void ConvertirColatitudeEnDms(double colatitude, int& degres, int& minutes, double& secondes, int& sud) {
  double v;
  // Beyond the equator is south: colatitude 6000 gives 600 arc-minutes, 10 degrees south.
  if (colatitude > 5400.0) {
    sud = 1;
    v = colatitude - 5400.0;
  } else {
    sud = 0;
    v = 5400.0 - colatitude;
  }
  DecomposerMinutes(v, degres, minutes, secondes);
}

void ConvertirDmsEnLongitude(int degres, int minutes, double secondes, int ouest, double& longitude) {
  // 10 degrees 30 minutes 30 seconds gives 630.5 arc-minutes.
  double v = (degres * 60 + minutes) + secondes / 60.0;
  longitude = ouest == 1 ? -v : v;
}

void ConvertirDmsEnColatitude(int degres, int minutes, double secondes, int sud, double& colatitude) {
  double v = (degres * 60 + minutes) + secondes / 60.0;
  colatitude = sud != 0 ? 5400.0 + v : 5400.0 - v;
}

double ValeurAbsolue(double x) {
  return x < 0 ? -x : x;
}

double ArcSinusBorne(double x) {
  // Inputs just outside the range give plus or minus pi/2 instead of a domain error.
  if (x > 1.0) return std::asin(1.0);
  if (x < -1.0) return std::asin(-1.0);
  return std::asin(x);
}
