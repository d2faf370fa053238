/*
 * Lets the user pick an entry of the display palette from a grid of three blocks, and edit that
 * entry. A click selects the entry under the cursor and takes its colour, and a double click ends
 * with OK. The Modify button writes the edited levels back into the selected entry.
 */
#include "palette/DialogCouleurChoisir.h"

#include "commun/PaletteLumora.h"
#include "palette/DialogCouleurModifier.h"
#include "palette/GrillePalette.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "resources/IdentifiantsPalette.h"

namespace {
constexpr UINT kModele = IDD_COULEUR_CHOISIR;
constexpr int kBoutonModifier = 1153;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogCouleurChoisir, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_BN_CLICKED(kBoutonModifier, &CDialogCouleurChoisir::OnModifier)
END_MESSAGE_MAP()

CDialogCouleurChoisir::CDialogCouleurChoisir(int index, CWnd* parent) : CDialog(kModele, parent) {
  // An index outside 0-255 falls back to entry 0.
  Index = index >= 0 && index < 256 ? index : 0;
  Couleur = CouleurEntree(Index);
}

CDialogCouleurChoisir::CDialogCouleurChoisir(COLORREF couleur, CWnd* parent) : CDialog(kModele, parent) {
  const UINT proche = PaletteEcran.GetNearestPaletteIndex(couleur);
  // No platform palette yet: the first entry.
  Index = proche < 256 ? static_cast<int>(proche) : 0;
  Couleur = couleur;
}

int CDialogCouleurChoisir::EntreeSousClic(int x, int y) {
  // Divisions truncate toward zero, as the cells are addressed.
  auto dans = [x, y](int haut, int nombre, int premiere) {
    // Cells are 20 pixels square from x = 10, ten a row: x = 55, y = 35 in the first block gives
    // 45 / 20 + 10 * (25 / 20) = 12, entry 14.
    const int decalage = (x - 10) / 20 + 10 * ((y - haut) / 20);
    return decalage >= 0 && decalage < nombre ? premiere + decalage : -1;
  };
  // Blocks: entries 2-101 above y = 210, 102-229 between y = 220 and 480, 236-255 between y = 490
  // and 550.
  if (y < 210) return dans(10, 100, 2);
  if (y > 220 && y < 480) return dans(220, 128, 102);
  if (y > 490 && y < 550) return dans(490, 20, 236);
  return -1;
}

BOOL CDialogCouleurChoisir::OnInitDialog() {
  CDialog::OnInitDialog();
  DimensionnerCentrer(this, 225, 600);
  PlacerBouton(this, IDOK, 15, 535, 55, 25);
  PlacerBouton(this, IDCANCEL, 85, 535, 55, 25);
  PlacerBouton(this, kBoutonModifier, 155, 535, 55, 25);
  return TRUE;
}

void CDialogCouleurChoisir::OnPaint() {
  CPaintDC dc(this);
  GrilleChoix.Tracer(&dc);
  GrilleChoix.Entourer(&dc, Index);
}

void CDialogCouleurChoisir::OnLButtonDown(UINT, CPoint point) {
  const int entree = EntreeSousClic(point.x, point.y);
  if (entree < 0) return;
  Index = entree;
  Couleur = CouleurEntree(entree);
  Invalidate();
}

void CDialogCouleurChoisir::OnLButtonDblClk(UINT drapeaux, CPoint point) {
  // The first click of the double click has made the selection.
  OnOK();
}

void CDialogCouleurChoisir::OnModifier() {
  CDialogCouleurModifier modification(CouleurEntreeRelative(Index), this);
  if (modification.DoModal() == IDOK) {
    // Only IDOK writes the new levels; the repaint follows either way.
    EcrireEntree(Index, modification.RougeChoisi, modification.VertChoisi, modification.BleuChoisi);
    Couleur = CouleurEntree(Index);
  }
  AnimerEtRepeindre(this);
}
