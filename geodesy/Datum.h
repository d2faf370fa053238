// The geodetic datum record: catalogue name, EPSG datum code, prime meridian,
// ellipsoid and the three-parameter shift to WGS 84; with the catalogue
// lookups (by name, by EPSG code, by ESRI name) and the DATUM text of ESRI
// projection text.
#pragma once

#include "geodesy/Ellipsoide.h"
#include "platform/String.h"

class CDatum {
 public:
  // "WGS 1984" (6326).
  CDatum();
  CDatum(const CDatum& source) { Copier(source); }
  CDatum& operator=(const CDatum& source) {
    if (this != &source) Copier(source);
    return *this;
  }

  // Back to the WGS 1984 defaults; the result of setting the ellipsoid by 7030.
  bool InitialiserWgs84();
  // One of the catalogue names (exact, case-sensitive); an empty name looks
  // the record's own name up. Not found: empty name, code -1, no shift.
  bool DefinirParNom(CString nom);
  // Sets the code and the name only (and the prime meridian for five codes).
  bool DefinirParCode(int code);
  // An ESRI datum name ("D_...") completed through the catalogue.
  bool DefinirParNomEsri(CString nomEsri);
  // The DATUM[...] clause of the record's name; false (and empty) when none.
  bool EcrireTexteWkt(CString& texte) const;
  // Same ellipsoid code and exactly the same shift (names are not compared).
  bool EstEgal(const CDatum& autre) const;
  void Copier(const CDatum& source);
  // Reads the DATUM name of the first line of a .prj file (and its spheroid
  // when the name is not a known ESRI name).
  bool LirePrj(const char* chemin);
  // Shifts are never read from a .prj file.
  bool LireDecalagesPrj(CString chemin);

  CString Nom;
  int Code;             // EPSG datum code, -1 for none
  int MeridienOrigine;  // EPSG prime-meridian code
  CEllipsoide Ellipsoide;
  bool DecalagesDonnes;
  double Dx, Dy, Dz;    // translation to WGS 84, metres
};

// 1 when the names differ (exact comparison), 0 when equal.
int ComparerNomsDatum(const CDatum& premier, const CDatum& second);
