/*
 * Lets the user stretch the working range's colours around a break point, and writes them to the
 * palette only on OK. The constructor saves the palette and copies the range into Rampe. A press
 * records its height in Cassure, each move previews the resampled ramp from m_apercu under a
 * NOT-XOR line, and the release stores the resampling in Rampe.
 */
#include "palette/DialogCouleurContraste.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "palette/LiensPalette.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "resources/IdentifiantsPalette.h"

namespace {
constexpr UINT kModele = IDD_COULEUR_CONTRASTE;
constexpr int kGauche = 60, kDroite = 160, kBas = 300;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogCouleurContraste, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CDialogCouleurContraste::CDialogCouleurContraste(CWnd* parent) : CDialog(kModele, parent) {
  PaletteEcran.SauvegarderPalette();
  NombreCouleurs = PaletteEcran.PlageThematique ? 100 : 128;
  for (int i = 0; i < NombreCouleurs; ++i) Rampe[i] = CouleurEntree(PaletteEcran.PremiereEntree + i);
}

// Entries below m read indexes 0 to k, those above read k to n; example n = 100, k = 30, m = 50: i
// = 25 reads 15, i = 75 reads 70 / 50 * 25 + 30 = 65.
void CDialogCouleurContraste::Reechantillonner(const COLORREF* rampe, int n, int k, int m, COLORREF* resultat) {
  // Each side is stretched only when it has entries (no slope of an empty side).
  for (int i = 0; i < m; ++i) {
    int j = static_cast<int>(static_cast<double>(k) / m * i);
    resultat[i] = rampe[j < n ? j : n - 1];
  }
  for (int i = m; i < n; ++i) {
    int j = static_cast<int>(static_cast<double>(n - k) / (n - m) * (i - m)) + k;
    resultat[i] = rampe[j < n ? j : n - 1];
  }
}

BOOL CDialogCouleurContraste::OnInitDialog() {
  CDialog::OnInitDialog();
  PlacerDialogue(this, (Environnement.LargeurEcran - 220) / 2, 40, 220, 400);
  PlacerBouton(this, IDOK, 20, 335, 80, 26);
  PlacerBouton(this, IDCANCEL, 120, 335, 80, 26);
  return TRUE;
}

bool CDialogCouleurContraste::DansRampe(CPoint p) const {
  // Two pixels an entry, so a point inside gives 0 to n - 1 once its height above kBas is halved.
  return p.x > kGauche && p.x < kDroite && p.y > kBas - 2 * NombreCouleurs && p.y < kBas;
}

void CDialogCouleurContraste::TracerRampe(CDC* dc, const COLORREF* rampe) const {
  for (int i = 0; i < NombreCouleurs; ++i) dc->FillSolidRect(kGauche, kBas - 2 * i - 1, kDroite - kGauche + 1, 2, rampe[i]);
}

void CDialogCouleurContraste::TracerLigne(int y) {
  CClientDC dc(this);
  // NOT-XOR with a black pen inverts the pixels, so drawing the same line twice erases it.
  const int ancienMode = dc.SetROP2(R2_NOTXORPEN);
  CPen noir(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* ancien = dc.SelectObject(&noir);
  for (int ligne = y - 1; ligne <= y + 1; ++ligne) {
    dc.MoveTo(55, ligne);
    dc.LineTo(165, ligne);
  }
  dc.SelectObject(ancien);
  dc.SetROP2(ancienMode);
}

void CDialogCouleurContraste::OnPaint() {
  CPaintDC dc(this);
  TracerRampe(&dc, Rampe);
  // The repaint covers any line, so none is left to erase.
  m_ligne = -1;
}

void CDialogCouleurContraste::OnLButtonDown(UINT, CPoint point) {
  if (!DansRampe(point)) return;
  Cassure = kBas - point.y;
  m_ligne = point.y;
  TracerLigne(m_ligne);
}

void CDialogCouleurContraste::OnMouseMove(UINT drapeaux, CPoint point) {
  if (drapeaux != MK_LBUTTON || Cassure < 0 || !DansRampe(point)) return;
  if (m_ligne >= 0) TracerLigne(m_ligne);
  // Heights are halved into entries; only the preview is drawn, and Rampe stays unchanged until
  // the release.
  Reechantillonner(Rampe, NombreCouleurs, Cassure / 2, (kBas - point.y) / 2, m_apercu);
  {
    CClientDC dc(this);
    TracerRampe(&dc, m_apercu);
  }
  m_ligne = point.y;
  TracerLigne(m_ligne);
}

void CDialogCouleurContraste::OnLButtonUp(UINT, CPoint point) {
  if (Cassure < 0) return;
  if (m_ligne >= 0) TracerLigne(m_ligne);
  m_ligne = -1;
  if (DansRampe(point)) {
    // A separate buffer, because resampling in place would read entries already overwritten.
    COLORREF nouvelle[256];
    Reechantillonner(Rampe, NombreCouleurs, Cassure / 2, (kBas - point.y) / 2, nouvelle);
    for (int i = 0; i < NombreCouleurs; ++i) Rampe[i] = nouvelle[i];
    CRect rampe(kGauche, kBas - 2 * NombreCouleurs, kDroite + 1, kBas + 1);
    InvalidateRect(&rampe);
  }
  Cassure = -1;
}

void CDialogCouleurContraste::OnOK() {
  for (int i = 0; i < NombreCouleurs; ++i)
    EcrireEntree(PaletteEcran.PremiereEntree + i, GetRValue(Rampe[i]), GetGValue(Rampe[i]), GetBValue(Rampe[i]));
  PaletteEcran.AnimerPalette();
  RedessinerFondsApresPalette();
  CDialog::OnOK();
}

void CDialogCouleurContraste::OnCancel() {
  PaletteEcran.RestaurerPalette();
  PaletteEcran.AnimerPalette();
  CDialog::OnCancel();
}
