/*
 * Runs the swap dialog over the working range. OnPaint lays the range out in four columns of 32
 * cells, with rank 0 at the bottom of the first column. A press stores the source entry in
 * PaletteEcran.IndexEdition, where -1 means no drag. Moves draw the drag square through m_carre,
 * and the release swaps the two entries' levels in place. IndexEdition is reset to -1 after every
 * release that had a source.
 */
#include "palette/DialogCouleurPermuter.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "palette/LiensPalette.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "resources/IdentifiantsPalette.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr UINT kModele = IDD_COULEUR_PERMUTER;

// The row counts up from y = 580 in 18-pixel steps. In column 1, y = 400 gives (580 - 400) / 18 =
// 10, so rank 42. Ranks past DerniereEntree return -1; in a 100-entry range, rank 100 (column 3,
// row 4) is empty.
int Entree(int colonne, int y, int basExclu) {
  if (colonne < 0 || y < 8 || y >= basExclu) return -1;
  const int rang = 32 * colonne + (580 - y) / 18;
  const int entree = PaletteEcran.PremiereEntree + rang;
  return entree <= PaletteEcran.DerniereEntree ? entree : -1;
}

void Echanger(int a, int b) {
  std::swap(PaletteEcran.Rouge[a], PaletteEcran.Rouge[b]);
  std::swap(PaletteEcran.Vert[a], PaletteEcran.Vert[b]);
  std::swap(PaletteEcran.Bleu[a], PaletteEcran.Bleu[b]);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogCouleurPermuter, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CDialogCouleurPermuter::CDialogCouleurPermuter(CWnd* parent) : CDialog(kModele, parent) {}

int CDialogCouleurPermuter::EntreeSousPression(int x, int y) {
  for (int c = 0; c < 4; ++c)
    if (x > 10 + 80 * c && x < 50 + 80 * c) return Entree(c, y, 580);
  return -1;
}

int CDialogCouleurPermuter::EntreeSousRelachement(int x, int y) {
  for (int c = 0; c < 4; ++c)
    if (x >= 11 + 80 * c && x <= 49 + 80 * c) return Entree(c, y, 580);
  return -1;
}

BOOL CDialogCouleurPermuter::OnInitDialog() {
  CDialog::OnInitDialog();
  PlacerDialogue(this, Environnement.LargeurEcran - 340, 40, 330, 675);
  PlacerBouton(this, IDOK, 50, 610, 100, 26);
  PlacerBouton(this, IDCANCEL, 180, 610, 100, 26);
  return TRUE;
}

void CDialogCouleurPermuter::OnPaint() {
  CPaintDC dc(this);
  const int ancienFond = dc.SetBkMode(TRANSPARENT);
  char texte[16];
  for (int entree = PaletteEcran.PremiereEntree; entree <= PaletteEcran.DerniereEntree; ++entree) {
    const int rang = entree - PaletteEcran.PremiereEntree;
    const int c = rang / 32, r = rang % 32;
    dc.FillSolidRect(10 + 80 * c, 565 - 18 * r, 40, 16, CouleurEntree(entree));
    // Labels go on entries whose palette index is a multiple of 4 and show the 1-based rank. In a
    // range starting at 102, entry 104 is labelled "  3".
    if (entree % 4 == 0) {
      std::snprintf(texte, sizeof texte, "%3d", rang + 1);
      dc.TextOut(55 + 80 * c, 566 - 18 * r, texte, static_cast<int>(std::strlen(texte)));
    }
  }
  dc.SetBkMode(ancienFond);
}

void CDialogCouleurPermuter::OnLButtonDown(UINT, CPoint point) {
  // IndexEdition holds the drag source. A press outside the cells stores -1, which makes the later
  // move and release do nothing.
  PaletteEcran.IndexEdition = EntreeSousPression(point.x, point.y);
  if (PaletteEcran.IndexEdition < 0) return;
  m_carre = point;
  CarreGlissement(this, point.x, point.y);
}

void CDialogCouleurPermuter::OnMouseMove(UINT drapeaux, CPoint point) {
  if (drapeaux != MK_LBUTTON || PaletteEcran.IndexEdition < 0) return;
  // The square is drawn again at its previous point before it is drawn at the new one. OnLButtonUp
  // repeats the same step before swapping.
  CarreGlissement(this, m_carre.x, m_carre.y);
  m_carre = point;
  CarreGlissement(this, m_carre.x, m_carre.y);
}

void CDialogCouleurPermuter::OnLButtonUp(UINT, CPoint point) {
  const int source = PaletteEcran.IndexEdition;
  if (source < 0) return;
  CarreGlissement(this, m_carre.x, m_carre.y);
  const int cible = EntreeSousRelachement(point.x, point.y);
  if (cible >= 0) {
    // Only the levels in the palette arrays are exchanged. The palette is then animated and the
    // window repainted.
    Echanger(source, cible);
    AnimerEtRepeindre(this);
  }
  PaletteEcran.IndexEdition = -1;
}

void CDialogCouleurPermuter::OnOK() {
  // OK only redraws the backgrounds. The swaps are already in the palette.
  RedessinerFondsApresPalette();
  CDialog::OnOK();
}
