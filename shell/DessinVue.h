// Drawing routines of the view: the projection grid with its settings, and
// the graphic scale bar.
#pragma once

#include "platform/TypesWindows.h"

class CDC;

struct ParametresGrille {
  ParametresGrille() { Initialiser(); }
  ParametresGrille& Initialiser();
  // The grid over the current study window.
  void Tracer(CDC* dc) const;

  enum Genre : int { GrilleLignes = 0, GrilleCroix = 1 };
  double Pas;   // metres between grid lines
  int Type;     // Genre
  int Couleur;  // display-palette index of the pen
};

extern ParametresGrille GrilleAffichage;

// The ground length of the scale bar for the study window's metres per
// pixel: 200 pixels' worth, rounded down to a power of ten.
double LongueurEchelleGraphique(double metresParPixel);
// Its label ("100 m", "10 cm", "600000 km"...).
void TexteEchelleGraphique(double longueur, char* texte, int taille);

struct StyleEchelle {
  int Style = 0;
  COLORREF Couleur = 0;
  // The bar from (x, y), n pixels long, labelled with its ground length
  // above it; nothing when it would end beyond the screen.
  void Tracer(CDC* dc, int x, int y, int n, double longueur) const;
};
