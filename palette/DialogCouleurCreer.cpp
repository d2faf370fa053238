/*
 * Edits one entry of the working range through level bars, with the range drawn as four columns of
 * 32 cells. The dialog runs modal, or modeless through AfficherFenetre; either way PreparerEdition
 * saves the palette and starts from CouleurCourante. OK restores the other range, and Cancel the
 * whole saved palette, before Terminer.
 */
#include "palette/DialogCouleurCreer.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "palette/LiensPalette.h"
#include "palette/OutilsPalette.h"
#include "palette/PanneauNiveaux.h"
#include "platform/DC.h"
#include "resources/IdentifiantsPalette.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr UINT kModele = IDD_COULEUR_CREER;

// The grid of the range: four columns of 32 cells, row 0 at the bottom.
constexpr int kGaucheGrille = 200, kPasColonnes = 30, kLargeurCellule = 21;
constexpr int kBasGrille = 550, kPasLignes = 17, kHauteurCellule = 15;

// 0 gives red, 1 green, and any other value blue.
int* Canal(int c) { return c == 0 ? PaletteEcran.Rouge : c == 1 ? PaletteEcran.Vert : PaletteEcran.Bleu; }

}  // namespace

BEGIN_MESSAGE_MAP(CDialogCouleurCreer, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CDialogCouleurCreer::CDialogCouleurCreer(CWnd* parent) : CDialog(kModele, parent) {}

int CDialogCouleurCreer::BaseBarres() { return PaletteEcran.PlageThematique ? 130 : 0; }

void CDialogCouleurCreer::Placer() {
  PlacerDialogue(this, Environnement.LargeurEcran - 340, 40, 330, 675);
  PlacerBouton(this, IDOK, 50, 610, 100, 26);
  PlacerBouton(this, IDCANCEL, 180, 610, 100, 26);
}

void CDialogCouleurCreer::PreparerEdition() {
  PaletteEcran.SauvegarderPalette();
  PaletteEcran.IndexEdition = PaletteEcran.CouleurCourante;
}

BOOL CDialogCouleurCreer::OnInitDialog() {
  CDialog::OnInitDialog();
  // Modal equal to 1 lays out and prepares here; otherwise AfficherFenetre does it after Create.
  if (Modal == 1) {
    Placer();
    PreparerEdition();
  }
  return TRUE;
}

void CDialogCouleurCreer::AfficherFenetre(CWnd* parent) {
  // Created once; later calls only save the palette again and show the window.
  if (!m_hWnd) {
    Create(kModele, parent);
    if (!m_hWnd) return;
    if (Modal != 1) {
      Placer();
      PreparerEdition();
    }
  } else {
    PreparerEdition();
  }
  ShowWindow(SW_SHOW);
}

bool CDialogCouleurCreer::ChoisirCouleur(COLORREF couleur) {
  const int entree = PaletteEcran.ChercherCouleur(PaletteEcran.PremiereEntree, couleur);
  // A colour not found inside the working range changes nothing and returns false.
  if (entree < PaletteEcran.PremiereEntree || entree > PaletteEcran.DerniereEntree) return false;
  PaletteEcran.IndexEdition = entree;
  RemplirBarres();
  PaletteEcran.AnimerPalette();
  // Only the area left of the grid, which starts at x = 200, is repainted.
  CRect apercu(10, 10, 200, 600);
  InvalidateRect(&apercu);
  return true;
}

void CDialogCouleurCreer::RemplirBarres() {
  const int e = PaletteEcran.IndexEdition;
  panneau::RemplirBarresTravail(BaseBarres(), PaletteEcran.Rouge[e], PaletteEcran.Vert[e], PaletteEcran.Bleu[e]);
}

void CDialogCouleurCreer::OnPaint() {
  CPaintDC dc(this);
  const int e = PaletteEcran.IndexEdition;
  if (e < 0 || e > 255) return;
  RemplirBarres();
  PaletteEcran.AnimerPalette();
  dc.FillSolidRect(40, 30, 120, 80, CouleurEntree(e));
  const int niveaux[3] = {PaletteEcran.Rouge[e], PaletteEcran.Vert[e], PaletteEcran.Bleu[e]};
  COLORREF bandes[3][32];
  panneau::BandesEntrees(BaseBarres(), bandes);
  panneau::Tracer(&dc, niveaux, bandes, true);
  for (int entree = PaletteEcran.PremiereEntree; entree <= PaletteEcran.DerniereEntree; ++entree) {
    const int rang = entree - PaletteEcran.PremiereEntree;
    // Rank 40 is column 1, row 8, drawn at x = 230, y = 550 - 136 - 14 = 400.
    const int c = rang / 32, r = rang % 32;
    dc.FillSolidRect(kGaucheGrille + kPasColonnes * c, kBasGrille - kPasLignes * r - (kHauteurCellule - 1),
                     kLargeurCellule, kHauteurCellule, CouleurEntree(entree));
  }
  const int ancienFond = dc.SetBkMode(TRANSPARENT);
  const char* libelle = Environnement.Texte("index de couleur :", "index de color :", "color index :");
  dc.TextOut(40, 577, libelle, static_cast<int>(std::strlen(libelle)));
  char numero[16];
  // The index shown counts from 1 within the range.
  std::snprintf(numero, sizeof numero, "%3d", e - PaletteEcran.PremiereEntree + 1);
  dc.TextOut(165, 577, numero, static_cast<int>(std::strlen(numero)));
  dc.SetBkMode(ancienFond);
}

void CDialogCouleurCreer::OnLButtonDown(UINT drapeaux, CPoint point) {
  const int e = PaletteEcran.IndexEdition;
  if (e < 0 || e > 255) return;
  if (point.x >= 201 && point.x <= 319 && point.y >= 11 && point.y <= 549) {
    // The entry is found by the colour shown under the cursor.
    CClientDC dc(this);
    const COLORREF pixel = dc.GetPixel(point.x, point.y);
    if (pixel == CLR_INVALID) return;
    const int entree = PaletteEcran.ChercherCouleur(PaletteEcran.PremiereEntree, pixel);
    // Entries outside the range, or the one already being edited, are ignored.
    if (entree < PaletteEcran.PremiereEntree || entree > PaletteEcran.DerniereEntree || entree == e) return;
    // Shift or Ctrl alone with the left button first copies the edited entry's colour into the
    // clicked one; editing then moves to it.
    if (drapeaux == (MK_LBUTTON | MK_SHIFT) || drapeaux == (MK_LBUTTON | MK_CONTROL))
      EcrireEntree(entree, PaletteEcran.Rouge[e], PaletteEcran.Vert[e], PaletteEcran.Bleu[e]);
    PaletteEcran.IndexEdition = entree;
    RemplirBarres();
    PaletteEcran.AnimerPalette();
    Invalidate();
    return;
  }
  int niveaux[3] = {PaletteEcran.Rouge[e], PaletteEcran.Vert[e], PaletteEcran.Bleu[e]};
  // Outside the grid, panneau::Cliquer decides whether the click changes the three levels, which
  // then go straight into the palette arrays.
  if (!panneau::Cliquer(point.x, point.y, niveaux)) return;
  for (int c = 0; c < 3; ++c) Canal(c)[e] = niveaux[c];
  RemplirBarres();
  AnimerEtRepeindre(this);
}

void CDialogCouleurCreer::OnMouseMove(UINT drapeaux, CPoint point) {
  // A drag that panneau::Glissement accepts is handled as a repeated click.
  if (panneau::Glissement(drapeaux, point.x, point.y)) OnLButtonDown(drapeaux, point);
}

void CDialogCouleurCreer::Terminer(int resultat) {
  EndDialog(resultat);
  // Backgrounds are redrawn only on OK; a non-modal run also calls the TerminerOutilPalette hook
  // when one is set.
  PaletteEcran.AnimerPalette();
  if (resultat == IDOK) RedessinerFondsApresPalette();
  if (!Modal && LiensDialoguesPalette.TerminerOutilPalette) LiensDialoguesPalette.TerminerOutilPalette();
}

void CDialogCouleurCreer::OnOK() {
  PaletteEcran.RestaurerAutrePlage();
  Terminer(IDOK);
}

void CDialogCouleurCreer::OnCancel() {
  PaletteEcran.RestaurerPalette();
  Terminer(IDCANCEL);
}
