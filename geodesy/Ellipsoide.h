// The reference ellipsoid held by value in every projection and datum record,
// with the terms the projection formulas and the datum shifts read, and the
// catalogue of known ellipsoids (by EPSG code, by name, by parameters).
#pragma once

#include "platform/String.h"

class CEllipsoide {
 public:
  // WGS 84 (7030).
  CEllipsoide();
  // Copies go through Copier (pi is never copied).
  CEllipsoide(const CEllipsoide& source);
  CEllipsoide& operator=(const CEllipsoide& source);

  // One of the 44 catalogue codes: true and the whole record set. Any other
  // code sets WGS 84 and returns false.
  bool DefinirParCode(int code);
  // One of the 46 catalogue names (exact, case-sensitive): true; code, axis,
  // flattening and derived terms set, the name field left as it was. Any
  // other name changes nothing and returns false.
  bool DefinirParNom(CString nom);
  // Recognises the nearest catalogue ellipsoid from a and e2 (nearest axis,
  // then nearest flattening among rows of that axis) and keeps the given e2.
  bool DefinirParParametres(double demiGrandAxe, double e2);
  // Everything except pi.
  void Copier(const CEllipsoide& source);

  // The names the catalogue accepts (the 44 of the code table, then "RGF93"
  // and "South American 1969"), for lists: index 0..NombreNoms()-1.
  static int NombreNoms();
  static const char* NomCatalogue(int index);

  double Pi;                       // acos(-1), fixed at construction
  double E;                        // first eccentricity
  double DemiE;                    // e / 2
  double EPrime2;                  // second eccentricity squared e2 / (1 - e2)
  double EPrime;                   // second eccentricity
  double A0, A2, A4, A6, A8, A10;  // meridian-arc coefficients (A10 always 0)
  CString Nom;
  int Code;              // EPSG ellipsoid code
  double DemiGrandAxe;   // a, metres
  double Aplatissement;  // f (not its inverse)
  double E2;             // first eccentricity squared
  double DeltaA;         // 6378137 - a
  double DeltaF;         // WGS 84 flattening - f

 private:
  void CalculerDerives();
  void AppliquerEntreeCatalogue(int code, double a, double f);
};
