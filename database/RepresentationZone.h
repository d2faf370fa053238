// How a zone relation is drawn: the fill (by one attribute or every zone)
// and the outlines (all arcs or by one attribute). The drawers reread the
// record at every call; the thematic pages edit it in place.
#pragma once

#include "database/LectureDft.h"

class CDC;
class SessionBase;

class RepresentationZone {
 public:
  explicit RepresentationZone(SessionBase* base);
  void LireDft(std::FILE* f);

  void Tracer(CDC* dc);
  void TracerRemplissageAttribut(CDC* dc);
  void TracerRemplissageUniforme(CDC* dc);
  void TracerContours(CDC* dc);

  SessionBase* Base;
  char NomRelation[100];
  int ModeRemplissage = 0;
  int PeintureUniforme = 0;
  COLORREF CouleurUniforme;
  int SousMode = -1;
  int Attribut = 0;
  char NomAttribut[100];
  int NombreValeurs = 0;
  char Valeurs[dft::kEntreesLegende][33] = {};
  char Libelles[dft::kEntreesLegende][101] = {};
  int Trames[dft::kCouleurs] = {};
  COLORREF Couleurs[dft::kCouleurs];
  float Minimum = 0.0f;
  float Maximum = 1.0f;
  int NombreCouleurs = 255;
  int TrameNumerique = 1;
  int Complement1 = 100;
  int Etirement = 0;
  float Complement2 = 0.0f, Complement3 = 1.0f;
  int Complement4 = 0, Complement5 = 100, Complement6 = 10, Complement7 = 1000, Complement8 = 10;
  COLORREF CouleurComplement;
  int Ombrage = 0;
  char NomRelationOmbrage[100] = {};
  char NomAttributOmbrage[100] = {};
  int HauteurSoleil = 15;
  int AzimutSoleil = 315;
  double FacteurZ = 2.0;
  int ModeContours = 1;
  COLORREF CouleurContour;
  double EpaisseurContour = 5.0;
  int StyleContour = 0;
  int AttributContours = 0;
  char NomAttributContours[100] = {};
  int ArcsMemeValeur = 1;
  int ArcsValeursDifferentes = 1;
  int ArcsExterieurs = 1;
  COLORREF CouleurMemeValeur;
  double EpaisseurMemeValeur = 5.0;
  int StyleMemeValeur = 0;
  COLORREF CouleurValeursDifferentes;
  double EpaisseurValeursDifferentes = 5.0;
  int StyleValeursDifferentes = 0;
  COLORREF CouleurExterieur;
  double EpaisseurExterieur = 5.0;
  int StyleExterieur = 0;

 private:
  bool OmbrageActif() const;
};
