/*
 * Builds a Benday chart in 100 scratch entries of the display palette and lets the user place its
 * colours into the working range. OnInitDialog saves the whole palette and fills the grid; the
 * order combo and the percentage edit refill it through Rafraichir. A press fills
 * PaletteEcran.IndexSource and IndexEdition, a move drags a square, and the release writes into
 * the range entry under the cursor.
 */
#include "palette/DialogCouleurBenday.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "palette/LiensPalette.h"
#include "palette/OutilsPalette.h"
#include "platform/Controles.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsPalette.h"

#include <utility>

namespace {

constexpr UINT kModele = IDD_COULEUR_BENDAY;
constexpr int kStatiqueBenday = 1155, kComboOrdre = 1157, kEditionPourcentage = 1158, kStatiquePourcentage = 1159;
constexpr int kCompteur = 1100;
// Index of the combo item added after the six orders; RemplirGrille treats it as any order outside
// 0-5 and gives the grid entries back their saved colours.
constexpr int kOrdreAutrePlage = 6;

// Levels of the ten columns or rows; a level l gives the component 255 - l.
constexpr int kNiveaux[10] = {0, 12, 25, 37, 50, 75, 100, 140, 180, 220};

// Channels: 0 cyan (lowers red), 1 magenta (green), 2 yellow (blue).
struct OrdreCanaux {
  // Which channel varies across the columns, which varies down the rows, and which stays at the
  // percentage; each order uses the three channels once.
  int colonnes, lignes, fixe;
  const char *francais, *espagnol, *anglais, *libelle;
};
constexpr OrdreCanaux kOrdres[6] = {
    {0, 1, 2, "cyan, magenta, jaune", "cyan, magenta, amarillo", "cyan, magenta, yellow", "yellow (%) :"},
    {0, 2, 1, "cyan, jaune, magenta", "cyan, amarillo, magenta", "cyan, yellow, magenta", "magenta (%) :"},
    {1, 0, 2, "magenta, cyan, jaune", "magenta, cyan, amarillo", "magenta, cyan, yellow", "yellow (%) :"},
    {1, 2, 0, "magenta, jaune, cyan", "magenta, amarillo, cyan", "magenta, yellow, cyan", "cyan (%) :"},
    {2, 0, 1, "jaune, cyan, magenta", "amarillo, cyan, magenta", "yellow, cyan, magenta", "magenta (%) :"},
    {2, 1, 0, "jaune, magenta, cyan", "amarillo, magenta, cyan", "yellow, magenta, cyan", "cyan (%) :"},
};

// The working range: rows of ten cells from the bottom (entry F + 10r + c at
// x = 25 + 30c, y = 279 - 22r); the grid below it (row k at y = 528 - 22k).
constexpr int kGauche = 25, kPasX = 30, kPasY = 22, kLargeur = 30, kHauteur = 21;

}  // namespace

BEGIN_MESSAGE_MAP(CDialogCouleurBenday, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_CBN_SELCHANGE(kComboOrdre, &CDialogCouleurBenday::OnOrdre)
  ON_EN_CHANGE(kEditionPourcentage, &CDialogCouleurBenday::OnPourcentage)
END_MESSAGE_MAP()

CDialogCouleurBenday::CDialogCouleurBenday(CWnd* parent) : CDialog(kModele, parent) {
  Libelle = kOrdres[0].libelle;
  Pourcentage = 20;
}

// Entry 102 when the working range is thematic, otherwise 2, so the grid's 100 entries are 102-201
// or 2-101.
int CDialogCouleurBenday::BaseGrille() { return PaletteEcran.PlageThematique ? 102 : 2; }

void CDialogCouleurBenday::RemplirGrille(int ordre, int pourcentage) {
  const int g = BaseGrille();
  // Order 6, or -1 when nothing is selected, copies the colours saved in OnInitDialog back into
  // the grid.
  if (ordre < 0 || ordre >= 6) {
    for (int i = g; i < g + 100; ++i)
      EcrireEntree(i, PaletteEcran.RougeSauve[i], PaletteEcran.VertSauve[i], PaletteEcran.BleuSauve[i]);
    return;
  }
  const OrdreCanaux& o = kOrdres[ordre];
  for (int k = 0; k < 10; ++k)
    for (int c = 0; c < 10; ++c) {
      int composante[3];
      // Example: order 0 at 20 %, row 2, column 4 gives red 255 - 50 = 205, green 255 - 25 = 230
      // and blue 255 - 5100 / 100 = 204, written to entry g + 24.
      composante[o.colonnes] = 255 - kNiveaux[c];
      composante[o.lignes] = 255 - kNiveaux[k];
      composante[o.fixe] = 255 - pourcentage * 255 / 100;
      EcrireEntree(g + 10 * k + c, composante[0], composante[1], composante[2]);
    }
}

void CDialogCouleurBenday::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kEditionPourcentage, Pourcentage);
  // Same 0-100 range as the spin control; a failed check makes UpdateData(TRUE) return FALSE,
  // which OnPourcentage and OnOK test.
  DDV_MinMaxInt(pDX, Pourcentage, 0, 100);
}

BOOL CDialogCouleurBenday::OnInitDialog() {
  CDialog::OnInitDialog();
  PlacerDialogue(this, Environnement.LargeurEcran - 360, 40, 350, 690);
  PlacerBouton(this, IDOK, 50, 625, 100, 26);
  PlacerBouton(this, IDCANCEL, 200, 625, 100, 26);
  PlacerBouton(this, kStatiqueBenday, 20, 565, 95, 20);
  PlacerBouton(this, kComboOrdre, 120, 565, 200, 24);
  PlacerBouton(this, kStatiquePourcentage, 20, 595, 95, 20);
  PlacerBouton(this, kEditionPourcentage, 120, 590, 40, 22);
  PlacerBouton(this, kCompteur, 160, 590, 18, 22);
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kComboOrdre))) {
    for (const OrdreCanaux& o : kOrdres) combo->AddString(Environnement.Texte(o.francais, o.espagnol, o.anglais));
    combo->AddString(PaletteEcran.PlageThematique
                         ? Environnement.Texte("palette imagerie", "paleta imagen", "image palette")
                         : Environnement.Texte("palette thématique", "paleta tematica", "thematic palette"));
    combo->SetCurSel(0);
  }
  if (auto* compteur = static_cast<CSpinButtonCtrl*>(GetDlgItem(kCompteur))) compteur->SetRange32(0, 100);
  Pourcentage = 20;
  SetDlgItemText(kStatiquePourcentage, Libelle);
  UpdateData(FALSE);
  // The save must come before RemplirGrille overwrites the grid entries, since Cancel and order 6
  // rely on it; -1 indexes mean no drag is under way.
  PaletteEcran.SauvegarderPalette();
  PaletteEcran.IndexEdition = PaletteEcran.IndexSource = -1;
  RemplirGrille(0, Pourcentage);
  PaletteEcran.AnimerPalette();
  return TRUE;
}

int CDialogCouleurBenday::Ordre() const {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kComboOrdre));
  return combo ? combo->GetCurSel() : 0;
}

void CDialogCouleurBenday::Rafraichir() {
  RemplirGrille(Ordre(), Pourcentage);
  AnimerEtRepeindre(this);
}

void CDialogCouleurBenday::OnOrdre() {
  const int ordre = Ordre();
  const bool autrePlage = ordre == kOrdreAutrePlage;
  // The other range has no percentage, so its label is blank and the edit and spin are hidden.
  Libelle = autrePlage || ordre < 0 ? "             " : kOrdres[ordre].libelle;
  SetDlgItemText(kStatiquePourcentage, Libelle);
  for (int id : {kEditionPourcentage, kCompteur})
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(autrePlage ? SW_HIDE : SW_SHOW);
  UpdateData(FALSE);
  Rafraichir();
}

void CDialogCouleurBenday::OnPourcentage() {
  if (!UpdateData(TRUE)) return;
  Rafraichir();
}

void CDialogCouleurBenday::OnPaint() {
  CPaintDC dc(this);
  const CPaletteLumora& p = PaletteEcran;
  for (int e = p.PremiereEntree; e <= p.DerniereEntree; ++e) {
    const int rang = e - p.PremiereEntree;
    // Rows of ten from the bottom: rank 0 at (25, 279), rank 99 at (295, 81), and in a 128-entry
    // range rank 127 at (235, 15).
    dc.FillSolidRect(kGauche + kPasX * (rang % 10), 279 - kPasY * (rang / 10), kLargeur, kHauteur, CouleurEntree(e));
  }
  const int g = BaseGrille();
  for (int i = 0; i < 100; ++i)
    dc.FillSolidRect(kGauche + kPasX * (i % 10), 528 - kPasY * (i / 10), kLargeur, kHauteur, CouleurEntree(g + i));
}

int CDialogCouleurBenday::EntreePlage(CPoint point) const {
  const CPaletteLumora& p = PaletteEcran;
  // Top edge of the rows drawn: 81 for ten rows of 100 entries, 15 for thirteen rows of 128.
  const int haut = p.PlageThematique ? 81 : 15;
  if (point.x <= kGauche || point.x >= kGauche + 300 || point.y <= haut || point.y >= 300) return -1;
  // Rows counted down from y = 15 and flipped: y = 290 gives 12 - 275 / 22 = 0; the missing cells
  // of a partial last row give an entry past DerniereEntree, hence -1.
  const int c = (point.x - kGauche) / kPasX, r = 12 - (point.y - 15) / kPasY;
  const int e = p.PremiereEntree + 10 * r + c;
  return e >= p.PremiereEntree && e <= p.DerniereEntree ? e : -1;
}

int CDialogCouleurBenday::EntreeGrille(CPoint point) const {
  if (point.x <= kGauche || point.x >= kGauche + 300 || point.y <= 330 || point.y >= 550) return -1;
  // Same flip for the grid: y = 540 gives 9 - 210 / 22 = 0, the bottom row drawn at y = 528.
  const int c = (point.x - kGauche) / kPasX, k = 9 - (point.y - 330) / kPasY;
  return BaseGrille() + 10 * k + c;
}

void CDialogCouleurBenday::OnLButtonDown(UINT drapeaux, CPoint point) {
  CPaletteLumora& p = PaletteEcran;
  p.IndexEdition = p.IndexSource = -1;
  // Ctrl with the left button alone: the grid overwrites the range's first 100 entries, so the
  // last 28 of a 128-entry range keep their colours.
  if (drapeaux == (MK_LBUTTON | MK_CONTROL)) {
    const int g = BaseGrille();
    for (int i = 0; i < 100; ++i) EcrireEntree(p.PremiereEntree + i, p.Rouge[g + i], p.Vert[g + i], p.Bleu[g + i]);
    AnimerEtRepeindre(this);
    return;
  }
  if (const int e = EntreePlage(point); e >= 0) {
    // A range entry sets both indexes, which means a swap on release; a grid cell sets only
    // IndexEdition, which means a copy.
    p.IndexSource = p.IndexEdition = e;
  } else if (const int g = EntreeGrille(point); g >= 0) {
    p.IndexEdition = g;
  } else {
    return;
  }
  m_carre = point;
  CarreGlissement(this, point.x, point.y);
}

void CDialogCouleurBenday::OnMouseMove(UINT drapeaux, CPoint point) {
  if (drapeaux != MK_LBUTTON || PaletteEcran.IndexEdition < 0) return;
  CarreGlissement(this, m_carre.x, m_carre.y);
  m_carre = point;
  CarreGlissement(this, m_carre.x, m_carre.y);
}

void CDialogCouleurBenday::OnLButtonUp(UINT, CPoint point) {
  CPaletteLumora& p = PaletteEcran;
  if (p.IndexEdition < 0) return;
  CarreGlissement(this, m_carre.x, m_carre.y);
  if (const int cible = EntreePlage(point); cible >= 0) {
    // No source means the drag began on the grid, so the cell's colour goes through EcrireEntree;
    // otherwise the two range entries swap levels in the arrays directly.
    if (p.IndexSource < 0) {
      const int g = p.IndexEdition;
      EcrireEntree(cible, p.Rouge[g], p.Vert[g], p.Bleu[g]);
    } else {
      const int s = p.IndexSource;
      std::swap(p.Rouge[s], p.Rouge[cible]);
      std::swap(p.Vert[s], p.Vert[cible]);
      std::swap(p.Bleu[s], p.Bleu[cible]);
    }
  }
  AnimerEtRepeindre(this);
  p.IndexEdition = p.IndexSource = -1;
}

void CDialogCouleurBenday::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The other range held the grid's scratch colours; it is restored while the working range keeps
  // its edits.
  PaletteEcran.RestaurerAutrePlage();
  PaletteEcran.AnimerPalette();
  RedessinerFondsApresPalette();
  EndDialog(IDOK);
}

void CDialogCouleurBenday::OnCancel() {
  PaletteEcran.RestaurerPalette();
  PaletteEcran.AnimerPalette();
  CDialog::OnCancel();
}
