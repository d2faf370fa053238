// How a pixel mosaic is drawn: its nominal legend or numeric palette and
// its illumination settings (defaults, or the relation's ".dft" file).
#pragma once

#include "database/LectureDft.h"

class CDC;
class SessionBase;

class RepresentationPixel {
 public:
  explicit RepresentationPixel(SessionBase* base);
  // Reads the pixel block of a ".dft" file (after its flag line).
  void LireDft(std::FILE* f);
  void Tracer(CDC* dc);

  SessionBase* Base;
  char NomRelation[100];
  int ModeDessin = -1;
  int Attribut = 0;
  char NomAttribut[100];
  int NombreValeurs = 0;
  char Valeurs[dft::kEntreesLegende][33] = {};
  char Libelles[dft::kEntreesLegende][101] = {};
  int Trames[dft::kEntreesLegende];
  float Minimum = 1.0f;
  float Maximum = 255.0f;
  int NombreCouleurs = 255;
  int TrameNumerique = 1;
  int Etirement = 0;
  int AzimutSoleil = 315;
  int HauteurSoleil = 15;
  double FacteurZ = 2.0;
  COLORREF Couleurs[dft::kCouleurs];
  int OmbrageExterne = 0;
  char NomRelationOmbrage[100];
  char NomAttributOmbrage[100];
  int HauteurSoleilOmbrage = 15;
  int AzimutSoleilOmbrage = 315;
  double FacteurZOmbrage = 2.0;
};
