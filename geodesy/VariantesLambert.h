// The fixed Lambert zones (French zones, Lambert 93, the CC zones, Tunisia,
// Mexico): never stored as a type, a zone writes a tangent (3) or secant (4)
// record with fixed parameters, and is recognised again from them.
#pragma once

class CProjection;

struct VarianteLambert {
  int Code;            // 9-16, 18-20, 22-30
  const char* Nom;     // menu name
  int Type;            // 3 tangent, 4 secant
  int CodeEllipsoide;  // EPSG
  // Angles: degrees, minutes, seconds, hemisphere flag (1 west or south).
  int DegresMeridien, MinutesMeridien;
  double SecondesMeridien;
  int OuestMeridien;
  int DegresOrigine, MinutesOrigine;
  double SecondesOrigine;
  int DegresParallele1, MinutesParallele1;  // secant only
  int DegresParallele2, MinutesParallele2;  // secant only
  double FacteurEchelle;                    // tangent only
  double FausseAbscisse, FausseOrdonnee;
};

// The 20 zones in code order.
extern const VarianteLambert TableVariantesLambert[];
extern const int NombreVariantesLambert;

// The zone of a code, nullptr when the code names none.
const VarianteLambert* ChercherVarianteLambert(int code);

// Writes the zone into the record (type, ellipsoid, parameters; a secant zone
// leaves the scale factor as it was) and finalises it. 1, or 0 when the code
// names no zone (the record is then untouched).
int DefinirVarianteLambert(int code, CProjection& projection);
