// The keyed text header (".car") of a version-1 document: names and dates,
// the kind of document, and the two control points that tie digitising-table
// coordinates to map coordinates.
#pragma once

struct EnteteVersion1 {
  int Version = 0;
  char Nom[100] = "";
  char Date[100] = "non précisée";
  char Creation[136] = "";
  char Operateur[100] = "non indiqué";
  char Datum[100] = "";
  int Echelle = 0;
  int Type = 1;      // 1 points, 2 zones, 3 lines
  int Attribut = 1;  // 1 key, 2 value, 3 both
  int TailleCle = 20;
  // Map coordinates (projected metres, or arc-minutes of longitude and
  // colatitude with a geographic projection) and table coordinates of the
  // lower-left (1) and upper-right (2) control points.
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int I1 = 0, J1 = 0, I2 = 0, J2 = 0;
  bool ANom = false, ACreation = false, AOperateur = false, ADatum = false;

  // Reads the header file; false when it does not open.
  bool Lire(const char* cheminCar);
};

// The header file of a version-1 document given without extension: ".car",
// else ".CAR"; empty when neither exists.
const char* CheminEnteteVersion1(const char* titre, char* chemin, int taille);
