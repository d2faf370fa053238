/*
 * Does the geometry and drawing of the level bars. Hit tests turn a click or drag into a channel
 * and a new level. The band colours come either from the levels or from palette entries, and
 * Tracer draws everything from the levels and bands it is given. Every x position takes the
 * caller's shift decalage; heights are fixed.
 */
#include "palette/PanneauNiveaux.h"

#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "platform/MessagesFenetre.h"
#include "platform/ObjetsGdi.h"
#include "platform/String.h"

#include <cstdio>

namespace panneau {

namespace {

// The bar spans 416 - 161 = 255 pixels, one per level.
constexpr int kBasBarre = 416;   // level 0
constexpr int kHautBarre = 161;  // level 255
constexpr int kLargeurClic = 21; // columns 41-61, 91-111, 141-161
constexpr int kLargeurBarre = 23;
constexpr int kFlecheHautDebut = 146, kFlecheHautFin = 157;
constexpr int kFlecheBasDebut = 420, kFlecheBasFin = 431;
constexpr int kPourcentHaut = 505, kPourcentHautFin = 514;
constexpr int kPourcentBasDebut = 521, kPourcentBas = 530;

// Channel 1, unshifted, starts at 41 + 50 = 91.
int GaucheBarre(int canal, int decalage) { return kGaucheBarre + kPasBarres * canal + decalage; }

// Level 255 gives 0 %, level 0 gives 100 %, and level 128 gives 49 (127 / 255, truncated).
int Pourcentage(int niveau) { return static_cast<int>((255 - niveau) / 255.0 * 100); }

void Triangle(CDC* dc, int gauche, int haut, int bas, bool versLeHaut) {
  const int centre = gauche + kLargeurBarre / 2;
  POINT p[3];
  if (versLeHaut) {
    p[0] = {centre, haut};
    p[1] = {centre - 6, bas};
    p[2] = {centre + 6, bas};
  } else {
    p[0] = {centre - 6, haut};
    p[1] = {centre + 6, haut};
    p[2] = {centre, bas};
  }
  dc->Polygon(p, 3);
}

void Texte(CDC* dc, int x, int y, const char* texte) { dc->TextOut(x, y, texte, static_cast<int>(std::char_traits<char>::length(texte))); }

}  // namespace

int CanalSousX(int x, int decalage) {
  for (int c = 0; c < kCanaux; ++c) {
    const int gauche = GaucheBarre(c, decalage);
    // Only 21 of the bar's 23 pixels take a click.
    if (x >= gauche && x < gauche + kLargeurClic) return c;
  }
  return -1;
}

int NiveauApresClicBarre(int niveau, int y) {
  // The bar is tested first; y = 300 gives level 116. The arrow heights lie outside the bar.
  if (y >= kHautBarre && y <= kBasBarre) return kBasBarre - y;
  if (y >= kFlecheHautDebut && y <= kFlecheHautFin) return niveau < 255 ? niveau + 1 : 255;
  if (y >= kFlecheBasDebut && y <= kFlecheBasFin) return niveau > 0 ? niveau - 1 : 0;
  return niveau;
}

int NiveauApresClicPourcentage(int niveau, int y) {
  int p = Pourcentage(niveau);
  if (y <= kPourcentHautFin) {
    if (p < 100) ++p;
  } else if (y >= kPourcentBasDebut) {
    if (p > 0) --p;
  }
  // The percentage turns back into a level, truncated: level 128 is 49 %, an up click makes it 50
  // %, and that gives level 127.
  return static_cast<int>(255 - p / 100.0 * 255);
}

bool Cliquer(int x, int y, int niveaux[kCanaux], bool pourcentages, int decalage) {
  const int canal = CanalSousX(x, decalage);
  if (canal < 0) return false;
  // Bar and arrow heights are handled before the percentage row, which counts only when it is
  // shown.
  if ((y >= kHautBarre && y <= kBasBarre) || (y >= kFlecheHautDebut && y <= kFlecheHautFin) ||
      (y >= kFlecheBasDebut && y <= kFlecheBasFin)) {
    niveaux[canal] = NiveauApresClicBarre(niveaux[canal], y);
    return true;
  }
  if (pourcentages && y >= kPourcentHaut && y <= kPourcentBas) {
    niveaux[canal] = NiveauApresClicPourcentage(niveaux[canal], y);
    return true;
  }
  return false;
}

bool Glissement(unsigned drapeaux, int x, int y, int decalage) {
  // Only the left button, with no key or other button held, counts; x is shifted, y is not.
  return drapeaux == MK_LBUTTON && x > kGlissementGauche + decalage && x <= kGlissementDroite + decalage &&
         y >= kGlissementHaut && y < kGlissementBas;
}

void BandesCalculees(const int niveaux[kCanaux], COLORREF bandes[kCanaux][kBandes]) {
  for (int c = 0; c < kCanaux; ++c)
    for (int k = 0; k < kBandes; ++k) {
      int n[kCanaux] = {niveaux[0], niveaux[1], niveaux[2]};
      // Band k carries 8k, so the top band is 248, not 255.
      n[c] = kPasBande * k;
      bandes[c][k] = RGB(n[0], n[1], n[2]);
    }
}

void BandesEntrees(int base, COLORREF bandes[kCanaux][kBandes]) {
  // Block c is entries base + 32c to base + 32c + 31, the layout RemplirBarresTravail writes.
  for (int c = 0; c < kCanaux; ++c)
    for (int k = 0; k < kBandes; ++k) bandes[c][k] = CouleurEntree(base + kBandes * c + k);
}

void RemplirBarresTravail(int base, int rouge, int vert, int bleu) {
  for (int k = 0; k < kBandes; ++k) {
    EcrireEntree(base + k, kPasBande * k, vert, bleu);
    EcrireEntree(base + kBandes + k, rouge, kPasBande * k, bleu);
    EcrireEntree(base + 2 * kBandes + k, rouge, vert, kPasBande * k);
  }
}

void Tracer(CDC* dc, const int niveaux[kCanaux], const COLORREF bandes[kCanaux][kBandes], bool pourcentages,
            int decalage) {
  static const char* const kLettresRvb[kCanaux] = {"[R]", "[G]", "[B]"};
  static const char* const kLettresCmj[kCanaux] = {"[C]", "[M]", "[Y]"};
  CPen noir(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush noire(RGB(0, 0, 0));
  CPen* ancienCrayon = dc->SelectObject(&noir);
  CBrush* ancienneBrosse = dc->SelectObject(&noire);
  const int ancienFond = dc->SetBkMode(TRANSPARENT);
  char texte[16];
  for (int c = 0; c < kCanaux; ++c) {
    const int gauche = GaucheBarre(c, decalage);
    for (int k = 0; k < kBandes; ++k)
      dc->FillSolidRect(gauche, kBasBarre - kPasBande * k - (kPasBande - 1), kLargeurBarre, kPasBande, bandes[c][k]);
    Texte(dc, gauche + 1, 125, kLettresRvb[c]);
    Triangle(dc, gauche, 145, 156, true);
    Triangle(dc, gauche, 421, 432, false);
    // The level's mark beside the bar.
    const int y = kBasBarre - niveaux[c];
    dc->MoveTo(gauche + kLargeurBarre + 1, y);
    dc->LineTo(gauche + kLargeurBarre + 8, y);
    std::snprintf(texte, sizeof texte, "%3d", niveaux[c]);
    Texte(dc, gauche, 440, texte);
    if (pourcentages) {
      Texte(dc, gauche + 1, 484, kLettresCmj[c]);
      Triangle(dc, gauche, 504, 515, true);
      Triangle(dc, gauche, 520, 531, false);
      std::snprintf(texte, sizeof texte, "%3d", Pourcentage(niveaux[c]));
      Texte(dc, gauche, 540, texte);
    }
  }
  // The percent sign is drawn once, right of the blue column.
  if (pourcentages) Texte(dc, 165 + decalage, 540, "%");
  dc->SetBkMode(ancienFond);
  dc->SelectObject(ancienneBrosse);
  dc->SelectObject(ancienCrayon);
}

}  // namespace panneau
