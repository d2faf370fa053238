// The geodetic catalogues the program holds as code: datums by name, datum
// names by EPSG code, ESRI datum names, DATUM texts of ESRI projection text
// and the EPSG CRS keys. The data are generated (TablesGeodesiques.cpp).
#pragma once

namespace tables_geodesiques {

// A datum of the name catalogue; the shift is the datum's translation to
// WGS 84 in metres, given only when Decalages is set.
struct EntreeDatum {
  const char* Nom;
  int Code;             // EPSG datum code, -1 for none
  int Ellipsoide;       // EPSG ellipsoid code
  int MeridienOrigine;  // EPSG prime-meridian code
  bool Decalages;
  double Dx, Dy, Dz;
};
// The first NombreDatumsListe entries are those of the datum combo box, in order.
inline constexpr int NombreDatums = 447;
inline constexpr int NombreDatumsListe = 442;
extern const EntreeDatum Datums[NombreDatums];

// Datum names by EPSG datum code, in ascending code order; MeridienOrigine
// is 0 when the lookup leaves the record's prime meridian unchanged.
struct EntreeCodeDatum {
  int Code;
  const char* Nom;
  int MeridienOrigine;
};
inline constexpr int NombreCodesDatums = 407;
extern const EntreeCodeDatum CodesDatums[NombreCodesDatums];

// ESRI datum names with their EPSG datum code; the first row of a name wins.
struct EntreeNomEsri {
  const char* Nom;
  int Code;
};
inline constexpr int NombreNomsEsri = 254;
extern const EntreeNomEsri NomsEsri[NombreNomsEsri];

// The DATUM[...] text of a catalogue name (empty for the names held without one).
struct EntreeTexteWkt {
  const char* Nom;
  const char* Texte;
};
inline constexpr int NombreTextesWkt = 440;
extern const EntreeTexteWkt TextesWkt[NombreTextesWkt];

// EPSG CRS code -> datum code and conversion code (-1 for none), ascending CRS order.
struct EntreeCrsEpsg {
  int Crs;
  int Datum;
  int Conversion;
};
inline constexpr int NombreCrsEpsg = 3653;
extern const EntreeCrsEpsg CrsEpsg[NombreCrsEpsg];

}  // namespace tables_geodesiques
