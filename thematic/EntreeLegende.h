// One entry of a nominal legend as the legend editors hold it: a modality
// value, its label and the style fields of every kind (a zone editor uses
// the colour and the pattern, a line editor the colour, style code and
// width, a symbol editor the shape, fill and outline fields), and its place
// in a record of the legend palette library.
#pragma once

#include "platform/Couleur.h"
#include "thematic/PalettesValeurs.h"

namespace legende {
constexpr int kLongueurValeur = 32;
constexpr int kLongueurLibelle = 100;
constexpr char kValeurInconnue[] = "valeur inconnue";
}  // namespace legende

struct EntreeLegende {
  char Valeur[legende::kLongueurValeur + 1] = {};
  char Libelle[legende::kLongueurLibelle + 1] = {};
  COLORREF Couleur = 0;           // fill colour (zones, symbols), line colour
  int Trame = 1;                  // fill pattern 1-100 (zones)
  int Style = 0;                  // style code (lines)
  double Epaisseur = 0.05;        // line width, millimetres
  int Forme = 2;                  // symbol shape 0-25
  COLORREF CouleurContour = 0;    // symbol outline colour
  int Remplissage = 1;            // symbol fill flag: above 0 filled
  double EpaisseurContour = 25.0; // symbol outline width, hundredths of a mm
  double Taille = 200.0;          // symbol size, hundredths of a mm

  void DefinirTextes(const char* valeur, const char* libelle);
};

// The entry as a record entry of a legend of that kind (fppalv::kLegendeZones,
// kLegendeLignes or kLegendeSymboles), and back: the fields the kind does not
// use are written as the library's blanks and not read. A value read back is
// cut to 32 characters and a label to 100.
EntreePaletteValeurs EntreeVersPalette(const EntreeLegende& e, int genre);
void PaletteVersEntree(const EntreePaletteValeurs& p, int genre, EntreeLegende& e);
