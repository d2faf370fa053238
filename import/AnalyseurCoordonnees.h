// The layout of a text line describing one point (x and y as projected
// coordinates or as degrees with optional minutes, seconds and hemisphere
// fields; optionally a key and a value) and its two parsers. Used by the
// point importers and their Test button.
//
// Results: x is a longitude in arc-minutes, a western one stored as 21600
// minus its size (0..21600); y is a colatitude in arc-minutes (0 at the North
// Pole, 5400 at the equator).
#pragma once

class CProjection;

struct AnalyseurCoordonnees {
  // Lines of at most this many characters are parsed whole; a longer line is
  // cut there.
  static constexpr int kLongueurLigneMax = 4999;
  static constexpr int kLongueurChampMax = 100;

  char Separateur = ';';  // 0: any character but a letter or digit ends a field
  int PremiereLigneEntete = 0;
  int ModeX = 0;  // 0 projected, 1 longitude (sign or hemisphere), 2 east, 3 west
  int ModeY = 0;  // 0 projected, 1 latitude (sign or hemisphere), 2 north, 3 south, 4 colatitude
  int ColonneX = 1;  // field numbers from 1; 0 for none
  int ColonneMinutesX = 0;
  int ColonneSecondesX = 0;
  int ColonneHemisphereX = 0;
  int ColonneY = 2;
  int ColonneMinutesY = 0;
  int ColonneSecondesY = 0;
  int ColonneHemisphereY = 0;
  CProjection* ProjectionSource = nullptr;  // needed when both modes are 0
  int LireCle = 0;
  int LireValeur = 0;
  int ColonneCle = 0;
  int ColonneValeur = 0;
  char LigneCourante[kLongueurLigneMax + 2] = {};  // the line, one added separator, the NUL

  void Initialiser();

  // 1 when the line gave a position in x, y; 0 otherwise (empty line, an
  // axis with none of its degree, minute and second fields, a field that is
  // not a finite number, a position that is not finite, or a projected
  // layout without ProjectionSource).
  int LireLigneDms(const char* ligne, double& x, double& y);

  // Key (buffer of at least 101 characters) and value of the line; 1 when at
  // least one of them is to be read and the line is not empty.
  int LireLigneNumerique(const char* ligne, char* cle, double& valeur);

 private:
  void PreparerLigne(const char* ligne, char separateurAjoute);
  // Field numero (from 1) of LigneCourante split on Separateur, trimmed;
  // empty when the line has fewer fields.
  void ChampSepare(int numero, char* champ) const;
  void ChampAlphanumerique(int numero, char* champ) const;
};
