/*
 * Draws the grid and the scale bar on a device context the caller supplies, converting coordinates
 * through the open database session BaseOuverte. The grid settings live in the global
 * GrilleAffichage, which the graticule dialog reads. Tracer takes the current study window's
 * projected extent at each call, so it draws nothing when no window is current. Each routine
 * restores the pen, font and modes it changed.
 */
#include "shell/DessinVue.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/RangsConstruction.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "platform/Couleur.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// After the digitising buffers, before the document.
OBJET_GLOBAL(kRangGrilleAffichage) ParametresGrille GrilleAffichage;

ParametresGrille& ParametresGrille::Initialiser() {
  Pas = 1000.0;
  Type = GrilleLignes;
  Couleur = 236;
  return *this;
}

namespace {

// The grid positions from lo (excluded below) while below hi.
template <class F>
void PourChaqueLigne(double lo, double hi, double pas, F f) {
  // Starts at the first multiple of pas at or above lo. With lo 2500 and pas 1000, floor gives
  // 2000, which is below lo, so the first line is at 3000.
  double v = std::floor(lo / pas) * pas;
  if (v < lo) v += pas;
  for (; v < hi; v += pas) f(v);
}

}  // namespace

void ParametresGrille::Tracer(CDC* dc) const {
  const CFenetreEtude* fenetre = BaseOuverte.FenetreEtudeCourante;
  // !(Pas > 0.0) turns away a zero, negative or NaN step before it is used as a divisor.
  if (!fenetre || !(Pas > 0.0) || (Type != GrilleLignes && Type != GrilleCroix)) return;
  const double xmin = fenetre->FenetreProjetee[0], ymin = fenetre->FenetreProjetee[1];
  const double xmax = fenetre->FenetreProjetee[2], ymax = fenetre->FenetreProjetee[3];
  // A step so small against the window that it would draw more lines than
  // pixels draws nothing (a grid would be a solid fill).
  if ((xmax - xmin) / Pas > 100000.0 || (ymax - ymin) / Pas > 100000.0) return;
  CPen stylo(PS_SOLID, 1, PALETTEINDEX(Couleur));
  CPen* ancien = dc->SelectObject(&stylo);
  auto ecran = [](double X, double Y, int& x, int& y) { BaseOuverte.ConvertirTerrainVersEcran(X, Y, x, y); };
  if (Type == GrilleLignes) {
    PourChaqueLigne(xmin, xmax, Pas, [&](double X) {
      int x1, y1, x2, y2;
      ecran(X, ymin, x1, y1);
      ecran(X, ymax, x2, y2);
      dc->MoveTo(x1, y1);
      dc->LineTo(x2, y2);
    });
    PourChaqueLigne(ymin, ymax, Pas, [&](double Y) {
      int x1, y1, x2, y2;
      ecran(xmin, Y, x1, y1);
      ecran(xmax, Y, x2, y2);
      dc->MoveTo(x1, y1);
      dc->LineTo(x2, y2);
    });
  } else {
    PourChaqueLigne(xmin, xmax, Pas, [&](double X) {
      PourChaqueLigne(ymin, ymax, Pas, [&](double Y) {
        int px, py;
        ecran(X, Y, px, py);
        dc->MoveTo(px - 3, py);
        dc->LineTo(px + 3, py);
        dc->MoveTo(px, py - 3);
        dc->LineTo(px, py + 3);
      });
    });
  }
  dc->SelectObject(ancien);
}

// Example: at 2 m per pixel, l is 400; the loop passes the bounds 0.005 to 50, stops at 500 and
// returns 100. Above the last bound, 5e8, l is returned unrounded.
double LongueurEchelleGraphique(double metresParPixel) {
  const double l = metresParPixel * 200.0;
  double borne = 0.005, arrondi = 0.001;
  for (int k = 0; k < 12; ++k, borne *= 10.0, arrondi *= 10.0)
    if (l < borne) return arrondi;
  return l;
}

// Units switch below 1 cm, 1 m and 1 km, and %.0f rounds: 0.005 prints as 5 mm, 1600 as 2 km.
void TexteEchelleGraphique(double r, char* texte, int taille) {
  if (r < 0.01)
    std::snprintf(texte, static_cast<std::size_t>(taille), "%-.0f mm", r * 1000.0);
  else if (r < 1.0)
    std::snprintf(texte, static_cast<std::size_t>(taille), "%-.0f cm", r * 100.0);
  else if (r < 1000.0)
    std::snprintf(texte, static_cast<std::size_t>(taille), "%-.0f m", r);
  else
    std::snprintf(texte, static_cast<std::size_t>(taille), "%-.0f km", r / 1000.0);
}

void StyleEchelle::Tracer(CDC* dc, int x, int y, int n, double longueur) const {
  if (x + n > Environnement.LargeurEcran) return;
  CFont police;
  police.CreatePointFont(80, "Arial", dc);
  CFont* anciennePolice = dc->SelectObject(&police);
  // Copy mode makes the bar and the label overwrite the map exactly, and the transparent
  // background leaves the map visible around the letters; both modes are restored at the end.
  const int ancienMode = dc->SetROP2(R2_COPYPEN);
  const int ancienFond = dc->SetBkMode(TRANSPARENT);
  LOGBRUSH description{BS_SOLID, Couleur, 0};
  CPen stylo;
  // A geometric pen with flat caps keeps the 8-pixel-thick bar exactly n pixels long.
  stylo.CreatePen(static_cast<int>(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT), 8, &description);
  CPen* ancienStylo = dc->SelectObject(&stylo);
  dc->MoveTo(x, y);
  dc->LineTo(x + n, y);
  dc->SelectObject(ancienStylo);
  char texte[64];
  TexteEchelleGraphique(longueur, texte, sizeof texte);
  const CSize t = dc->GetTextExtent(texte, static_cast<int>(std::strlen(texte)));
  dc->TextOut(x + (n - t.cx) / 2, y - 20, texte, static_cast<int>(std::strlen(texte)));
  dc->SetBkMode(ancienFond);
  dc->SetROP2(ancienMode);
  dc->SelectObject(anciennePolice);
}
