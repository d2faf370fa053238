// An arc of a zone or line relation of the GIS database, as read from (and
// written to) the database's arc files of 48-byte blocks. Vertices are in
// study-window coordinates and stored in place.
#pragma once

#include "document/PointQuiral.h"

#include <cstdio>

class CDC;

struct ArcRelation {
  static constexpr int MaxSommets = 5000;
  static constexpr int TailleBloc = 48;

  int NombreSommets = 0;
  int ZoneGauche = 0;
  int ZoneDroite = 0;
  int BlocSuivant = 1;
  int Reserve[2] = {0, 0};
  double Fenetre[4] = {0.0, 0.0, 0.0, 0.0};
  CPointQuiral Sommets[MaxSommets];

  void Initialiser();
  // Reads the four integers of index block n (count included).
  void LireEntete(std::FILE* f, int n, int& gauche, int& droite, int& suivant);
  // Reads the count of index block n, then its vertices; 0 (and no vertex)
  // when the file is short or the count does not fit the record.
  int LireSommets(std::FILE* f, int n);
  // `nombre` vertices from the stream's position (the block after the
  // arc's head), the count read already; 0 (and no vertex) as LireSommets.
  int LireSommetsSuivants(std::FILE* f, int nombre);
  // Writes the arc at block n; the block that follows it, 0 on a failed write.
  int Ecrire(std::FILE* f, int gauche, int droite, int n);
  void Tracer(CDC* dc) const;
  double CalculerDistance(float x, float y, int& segment) const;
};
