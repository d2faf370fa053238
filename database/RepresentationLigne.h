// How a line relation is drawn: all arcs with one pen, contour lines, or
// widths and colours by one or two attributes.
#pragma once

#include "database/LectureDft.h"
#include "platform/ObjetsGdi.h"

class CDC;
class SessionBase;

class RepresentationLigne {
 public:
  explicit RepresentationLigne(SessionBase* base);
  void LireDft(std::FILE* f);
  void Tracer(CDC* dc);
  // Mode 3: the width in hundredths of a millimetre of a value, or a
  // negative number for a value outside the range.
  double LargeurValeur(double v) const;

  SessionBase* Base;
  char NomRelation[100];
  int ModeLignes = 0;
  COLORREF Couleur;
  int Style = 0;
  double Epaisseur = 5.0;
  int CourbesMaitresses = 1;
  int CourbesSecondaires = 1;
  double EquidistanceMaitresse = 200.0;
  double EquidistanceSecondaire = 40.0;
  double EpaisseurMaitresse = 100.0;
  double EpaisseurSecondaire = 5.0;
  COLORREF CouleurMaitresse;
  COLORREF CouleurSecondaire;
  int ValeursMaitresses = 0, ValeursSecondaires = 0;
  COLORREF CouleurValeursMaitresses, CouleurValeursSecondaires;
  LOGFONT PoliceMaitresse{}, PoliceSecondaire{};
  int TaillePoliceMaitresse = 60, TaillePoliceSecondaire = 60;
  int AttributNumerique = 0;
  char NomAttributNumerique[100];
  float ValeurMinimum = 0.0f, ValeurMaximum = 1.0f;
  int EtirementEpaisseur = 0;
  double EpaisseurMinimum = 5.0, EpaisseurMaximum = 5.0;
  int AttributNominal = 0;
  char NomAttributNominal[100];
  int NombreValeurs = 0;
  char Valeurs[dft::kEntreesLegende][33] = {};
  char Libelles[dft::kEntreesLegende][101] = {};
  COLORREF CouleursLegende[dft::kEntreesLegende];
  int StylesLegende[dft::kEntreesLegende] = {};
  double EpaisseursLegende[dft::kEntreesLegende];
};
