/*
 * Runs the colour-and-pattern chooser. The left part shows the palette grid with the current entry
 * outlined, and clicking there reads the colour on screen under the cursor and looks it up in the
 * palette. The right part shows 100 pattern swatches, numbered 1-100 column by column, which
 * TrameSousClic maps clicks back to. The preview fills a rectangle with Couleur in the chosen
 * pattern, and a double click accepts.
 */
#include "palette/DialogCouleurTrameChoisir.h"

#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "palette/GrillePalette.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "resources/IdentifiantsPalette.h"

namespace {
constexpr UINT kModele = IDD_COULEUR_TRAME_CHOISIR;
constexpr int kGaucheTrames = 220;  // patterns: four columns of 25 from here
constexpr int kApercu[4] = {240, 400, 300, 440};
}  // namespace

BEGIN_MESSAGE_MAP(CDialogCouleurTrameChoisir, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CDialogCouleurTrameChoisir::CDialogCouleurTrameChoisir(int index, int trame, CWnd* parent)
    : CDialog(kModele, parent) {
  // Values outside 0-255 become entry 0.
  Index = index >= 0 && index < 256 ? index : 0;
  Trame = trame == 0 ? 1 : trame;
  Couleur = CouleurEntree(Index);
}

// Pattern n of column k is number 25k + n + 1. For example, x = 260 and y = 40 give 1 × 25 + 2 + 1
// = 28. Clicks outside x 221-339 or y 11-384 give 0, which callers take as no pattern.
int CDialogCouleurTrameChoisir::TrameSousClic(int x, int y) {
  if (x <= kGaucheTrames || x >= kGaucheTrames + 120 || y <= 10 || y > 384) return 0;
  return ((x - kGaucheTrames) / 30) * 25 + (y - 10) / 15 + 1;
}

BOOL CDialogCouleurTrameChoisir::OnInitDialog() {
  CDialog::OnInitDialog();
  DimensionnerCentrer(this, 345, 565);
  PlacerBouton(this, IDOK, 240, 465, 80, 25);
  PlacerBouton(this, IDCANCEL, 240, 500, 80, 25);
  return TRUE;
}

void CDialogCouleurTrameChoisir::OnPaint() {
  CPaintDC dc(this);
  GrilleChoix.Tracer(&dc);
  GrilleChoix.Entourer(&dc, Index);
  const COLORREF noir = PALETTERGB(0, 0, 0);
  for (int k = 0; k < 4; ++k)
    for (int n = 0; n < 25; ++n) {
      const int x = kGaucheTrames + 30 * k, y = 10 + 15 * n;
      EntourerNoir(&dc, x, y, x + 20, y + 13);
      RemplirRectangleTrame(&dc, x, y, x + 20, y + 13, noir, 25 * k + n + 1);
    }
  EntourerNoir(&dc, kApercu[0], kApercu[1], kApercu[2], kApercu[3]);
  RemplirRectangleTrame(&dc, kApercu[0], kApercu[1], kApercu[2], kApercu[3], Couleur, Trame);
}

void CDialogCouleurTrameChoisir::OnLButtonDown(UINT, CPoint point) {
  if (point.x < kGaucheTrames) {
    // The colour shown under the cursor, found in the palette.
    CClientDC dc(this);
    const COLORREF pixel = dc.GetPixel(point.x, point.y);
    // A pixel that cannot be read, or a colour not found in the palette, leaves the choice
    // unchanged.
    if (pixel == CLR_INVALID) return;
    const int entree = PaletteEcran.ChercherCouleur(0, pixel);
    if (entree < 0) return;
    Index = entree;
    Couleur = CouleurEntree(entree);
    Invalidate();
    return;
  }
  if (const int trame = TrameSousClic(point.x, point.y)) {
    Trame = trame;
    Invalidate();
  }
}

// A double click anywhere accepts the current entry and pattern.
void CDialogCouleurTrameChoisir::OnLButtonDblClk(UINT, CPoint) { OnOK(); }
