/*
 * Draws the colour bar from PaletteEcran and changes that palette's current colour on a click.
 * OnPaint lays out the strip, the pattern boxes and the sample; OnLButtonUp reads back the clicked
 * pixel, matches it to an entry and redraws only the sample. Both select and realize PaletteEcran
 * first, so palette indices draw and read back as the same colours.
 */
#include "shell/DialogCharte.h"

#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "platform/Couleur.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "resources/IdentifiantsShell.h"
#include "shell/MainFrame.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr int kEntreeTexte = 236;
constexpr int kEntreeFond = 243;
constexpr int kEntreeContour = 248;
constexpr int kHautBande = 3, kBasBande = 22;
constexpr int kNombreTrames = 38;
constexpr RECT kEchantillon = {925, 5, 985, 45};
}  // namespace

BEGIN_MESSAGE_MAP(CDialogCharte, CDialog)
  ON_WM_LBUTTONUP()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogCharte::CDialogCharte() = default;

int CDialogCharte::Creer(CWnd* parent) {
  if (!parent) return 0;
  CRect client;
  parent->GetClientRect(&client);
  // Only a first creation takes the parent's width less 20; a window that already exists is set
  // 1000 wide. Example: a 1200 × 900 client gives a bar at (10, 845), 1180 × 80.
  int largeur = 1000;
  if (!m_hWnd) {
    if (!Create(IDD_FENETRE_CHARTE, parent)) return 0;
    largeur = client.Width() - 20;
  }
  SetWindowPos(nullptr, 10, client.Height() - 55, largeur, 80, SWP_NOZORDER | SWP_HIDEWINDOW);
  return 1;
}

void CDialogCharte::TracerEchantillon(CDC* dc, bool uni) {
  const CPaletteLumora& p = PaletteEcran;
  if (uni) {
    CPen contour(PS_SOLID, 1, PALETTEINDEX(kEntreeContour));
    CBrush brosse(PALETTEINDEX(p.CouleurCourante));
    CPen* ancienStylo = dc->SelectObject(&contour);
    CBrush* ancienneBrosse = dc->SelectObject(&brosse);
    dc->Rectangle(&kEchantillon);
    dc->SelectObject(ancienneBrosse);
    dc->SelectObject(ancienStylo);
  } else {
    RemplirRectangleTrame(dc, kEchantillon.left, kEchantillon.top, kEchantillon.right, kEchantillon.bottom,
                          PALETTEINDEX(p.CouleurCourante), p.TrameCourante);
  }
  char texte[32];
  // The first number is the entry's 1-based place in the range: CouleurCourante = PremiereEntree +
  // 4 with pattern 3 prints "  5, 3".
  std::snprintf(texte, sizeof texte, "%3d,%2d", p.CouleurCourante - p.PremiereEntree + 1, p.TrameCourante);
  dc->TextOut(935, 20, texte, static_cast<int>(std::strlen(texte)));
}

void CDialogCharte::OnPaint() {
  CPaintDC dc(this);
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  CGdiObject* anciennePolice = dc.SelectStockObject(ANSI_VAR_FONT);
  dc.SetTextColor(PALETTEINDEX(kEntreeTexte));
  dc.SetBkColor(PALETTEINDEX(kEntreeFond));
  dc.SetBkMode(OPAQUE);
  // One pen per palette index, so the strip and the outline can select a pen by entry number; they
  // are freed only after the old pen is put back below.
  auto stylos = std::make_unique<CPen[]>(256);
  for (int i = 0; i < 256; ++i) stylos[static_cast<std::size_t>(i)].CreatePen(PS_SOLID, 1, PALETTEINDEX(i));
  CPen* ancienStylo = dc.SelectObject(&stylos[0]);
  const CPaletteLumora& p = PaletteEcran;
  // Each entry takes 9 columns in the thematic range and 7 otherwise: 20 entries at 7 fill x = 5
  // to 144. The loop also keeps e within 0–255, the range of the pens.
  const int bande = p.PlageThematique ? 9 : 7;
  int x = 5;
  for (int e = p.PremiereEntree; e <= p.DerniereEntree && e >= 0 && e < 256; ++e) {
    dc.SelectObject(&stylos[static_cast<std::size_t>(e)]);
    for (int k = 0; k < bande; ++k, ++x) {
      dc.MoveTo(x, kHautBande);
      dc.LineTo(x, kBasBande);
    }
  }
  dc.SelectObject(&stylos[kEntreeContour]);
  for (int k = 1; k <= kNombreTrames; ++k) {
    // Boxes are 22 wide on a 24 step: box 38 starts at 5 + 24 × 37 = 893 and ends at 915, left of
    // the sample at 925.
    const int gauche = 5 + 24 * (k - 1);
    dc.Rectangle(gauche, 30, gauche + 22, 45);
    RemplirRectangleTrame(&dc, gauche, 30, gauche + 22, 45, PALETTEINDEX(0), k);
  }
  TracerEchantillon(&dc, false);
  dc.SelectObject(ancienStylo);
  dc.SelectObject(anciennePolice);
  dc.SelectPalette(ancienne, FALSE);
}

void CDialogCharte::OnLButtonUp(UINT nFlags, CPoint point) {
  CClientDC dc(this);
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  CDialog::OnLButtonUp(nFlags, point);
  CPaletteLumora& p = PaletteEcran;
  // Only clicks in the strip's rows count. The pixel's colour is matched to an entry from
  // PremiereEntree, and a match outside the range is ignored.
  if (point.y >= 4 && point.y <= kBasBande) {
    const int index = p.ChercherCouleur(p.PremiereEntree, dc.GetPixel(point.x, point.y));
    if (index >= p.PremiereEntree && index <= p.DerniereEntree) {
      p.CouleurCourante = index;
      CGdiObject* anciennePolice = dc.SelectStockObject(ANSI_VAR_FONT);
      dc.SetTextColor(PALETTEINDEX(kEntreeTexte));
      dc.SetBkColor(PALETTEINDEX(kEntreeFond));
      dc.SetBkMode(OPAQUE);
      TracerEchantillon(&dc, true);
      dc.SelectObject(anciennePolice);
      // In the palette tool the previous last colour moves down one place and the main frame
      // repaints its left area.
      if (CadrePrincipal && CadrePrincipal->ModeOutil == ModePalette) {
        p.AvantDerniereCouleur = p.DerniereCouleur;
        p.DerniereCouleur = index;
        CRect r(10, 10, 200, 600);
        CadrePrincipal->InvalidateRect(&r, TRUE);
      }
    }
  }
  dc.SelectPalette(ancienne, FALSE);
}
