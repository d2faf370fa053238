// Angles of the program: positions are arc-minutes of longitude (east
// positive, -10800..10800) and colatitude (0 at the North Pole, 5400 on the
// equator); dialogs and projection parameters show them as degrees, minutes,
// seconds and a hemisphere flag.
#pragma once

class CAngleDms {
 public:
  // 0, 0, 0.0 with the hemisphere flag 1.
  CAngleDms();
  CAngleDms(int degres, int minutes, double secondes, int hemisphere);

  // All four to 0 (flag 0).
  void Effacer();

  int Degres;       // whole degrees, not negative
  int Minutes;      // 0-59
  double Secondes;  // 0 to under 60
  int Hemisphere;   // longitude: 1 west, 0 east; latitude: 1 south, 0 north
};

// Whether a longitude in arc-minutes lies beyond -10800..10800, which
// ReplierLongitude changes.
inline bool LongitudeHorsDemiTour(double longitude) {
  return longitude > 10800.0 || longitude < -10800.0;
}

// A longitude in arc-minutes folded once by a turn toward -10800..10800:
// beyond either end it moves a whole turn back, once.
inline double ReplierLongitude(double longitude) {
  if (!LongitudeHorsDemiTour(longitude)) return longitude;
  return longitude > 0.0 ? longitude - 21600.0 : longitude + 21600.0;
}

// Longitude (folded once by a turn) and colatitude to decimal degrees; the
// longitude comes out in -180 to just under +180.
void ConvertirMinutesEnDegres(double longitude, double colatitude, double& longitudeDegres, double& latitudeDegres);

// Arc-minutes to degrees, minutes, seconds and flag; seconds that would print
// as 60.000 with three decimals are carried into the minutes.
void ConvertirLongitudeEnDms(double longitude, int& degres, int& minutes, double& secondes, int& ouest);
void ConvertirColatitudeEnDms(double colatitude, int& degres, int& minutes, double& secondes, int& sud);

// Degrees, minutes, seconds and flag to arc-minutes (flag 1 west or south).
void ConvertirDmsEnLongitude(int degres, int minutes, double secondes, int ouest, double& longitude);
void ConvertirDmsEnColatitude(int degres, int minutes, double secondes, int sud, double& colatitude);

double ValeurAbsolue(double x);

// Arc sine in radians of x clamped to [-1, 1].
double ArcSinusBorne(double x);
