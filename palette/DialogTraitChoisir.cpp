/*
 * Runs the line-style dialog. The constructor splits the style code and turns widths into
 * millimetres, and DoDataExchange moves them through the controls. The mark buttons toggle. OnOK
 * checks every field, writes the arrow sizes into the display environment and packs the code
 * again.
 */
#include "palette/DialogTraitChoisir.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "palette/BoutonsCouleur.h"
#include "platform/Controles.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsPalette.h"

namespace {

constexpr UINT kModele = IDD_TRAIT_CHOISIR;
constexpr int kBoutonCouleur = 1149;
constexpr int kEditionEpaisseur = 1349;
constexpr int kEditionLargeurFleche = 1070, kEditionBaseFleche = 1071;
// Radio groups of five buttons: pattern, start, end and middle marks.
constexpr int kMotif = 1020, kDebut = 1025, kFin = 1030, kMilieu = 1035, kDernierBouton = 1039;
// Their pictures: 186-190 for the patterns, 195-209 for the marks.
constexpr UINT kImageMotif = IDB_MOTIF_PLEIN, kImageMarques = IDB_MARQUE_DEBUT_AUCUNE;
constexpr double kTailleMin = 0.01, kTailleMax = 500;
constexpr double kEpaisseurMax = 20;

}  // namespace

// Only the mark buttons 1025-1039 reach OnMarque; the pattern radios 1020-1024 are not routed
// here.
BEGIN_MESSAGE_MAP(CDialogTraitChoisir, CDialog)
  ON_WM_PAINT()
  ON_BN_CLICKED(kBoutonCouleur, &CDialogTraitChoisir::OnCouleur)
  ON_CONTROL_RANGE(BN_CLICKED, kDebut, kDernierBouton, &CDialogTraitChoisir::OnMarque)
END_MESSAGE_MAP()

CDialogTraitChoisir::CDialogTraitChoisir(COLORREF couleur, double epaisseur, int codeStyle, CWnd* parent)
    : CDialog(kModele, parent) {
  Couleur = couleur;
  // Widths arrive in hundredths of a millimetre: 150 becomes 1.5 mm.
  Epaisseur = epaisseur / 100;
  // Code 32102 gives pattern 2, start mark 1, end mark 2, middle mark 3.
  Motif = codeStyle % 100;
  MarqueDebut = (codeStyle / 100) % 10;
  MarqueFin = (codeStyle / 1000) % 10;
  MarqueMilieu = (codeStyle / 10000) % 10;
  CodeStyle = codeStyle;
  LargeurFleche = Environnement.LargeurFleche / 100.0;
  BaseFleche = Environnement.BaseFleche / 100.0;
}

// Inverse of the constructor's split while the pattern stays under 100 and each mark under 10: (2,
// 1, 2, 3) gives 32102.
int CDialogTraitChoisir::CoderStyle(int motif, int debut, int fin, int milieu) {
  return motif + 100 * debut + 1000 * fin + 10000 * milieu;
}

BOOL CDialogTraitChoisir::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < 20; ++i) {
    // Buttons 1020-1039 are consecutive, so i picks the button too: i = 7 is button 1027, the
    // third start mark, with picture kImageMarques + 2.
    const UINT image = i < 5 ? kImageMotif + i : kImageMarques + (i - 5);
    Images[i].LoadBitmap(image);
    if (auto* bouton = static_cast<CButton*>(GetDlgItem(kMotif + i))) bouton->SetBitmap(Images[i]);
  }
  return TRUE;
}

void CDialogTraitChoisir::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kEditionEpaisseur, Epaisseur);
  DDX_Radio(pDX, kMotif, Motif);
  DDX_Radio(pDX, kDebut, MarqueDebut);
  DDX_Radio(pDX, kFin, MarqueFin);
  DDX_Radio(pDX, kMilieu, MarqueMilieu);
  DDX_Text(pDX, kEditionLargeurFleche, LargeurFleche);
  DDV_MinMaxDouble(pDX, LargeurFleche, kTailleMin, kTailleMax);
  DDX_Text(pDX, kEditionBaseFleche, BaseFleche);
  DDV_MinMaxDouble(pDX, BaseFleche, kTailleMin, kTailleMax);
}

void CDialogTraitChoisir::OnPaint() {
  CPaintDC dc(this);
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  TracerEchantillonCouleur(this, &dc, GetDlgItem(kBoutonCouleur), Couleur);
  dc.SelectPalette(ancienne, FALSE);
}

void CDialogTraitChoisir::OnCouleur() {
  if (ChoisirCouleurBouton(this, Couleur)) Invalidate();
}

void CDialogTraitChoisir::OnMarque(UINT id) {
  // A second click on the selected mark clears it.
  int* groupe = id < kFin ? &MarqueDebut : id < kMilieu ? &MarqueFin : &MarqueMilieu;
  const int avant = *groupe;
  if (!UpdateData(TRUE)) return;
  // The index did not change, so the clicked button was the one already selected; index 0, the
  // first button (no mark), is set and shown.
  if (*groupe == avant) {
    *groupe = 0;
    UpdateData(FALSE);
  }
}

void CDialogTraitChoisir::OnOK() {
  // Every field is read and checked before anything is written, so a refused
  // mark size leaves the program's arrow sizes as they were.
  if (!UpdateData(TRUE)) return;
  if (LargeurFleche > 0 && LargeurFleche < kTailleMax)
    Environnement.LargeurFleche = static_cast<int>(LargeurFleche * 100);
  if (BaseFleche > 0 && BaseFleche < kTailleMax) Environnement.BaseFleche = static_cast<int>(BaseFleche * 100);
  CodeStyle = CoderStyle(Motif, MarqueDebut, MarqueFin, MarqueMilieu);
  // A negative width becomes 0.01 mm and one above 20 becomes 20; then it goes back to hundredths,
  // so 0.5 mm leaves as 50.
  if (Epaisseur < 0) Epaisseur = 0.01;
  if (Epaisseur > kEpaisseurMax) Epaisseur = kEpaisseurMax;
  Epaisseur *= 100;
  EndDialog(IDOK);
}
