/*
 * Picks a point symbol's shape, fill, colours, outline width and size. The constructor keeps each
 * size both in millimetres for the fields and in hundredths. CalculerCentiemes refreshes the
 * hundredths after each accepted size edit and on OK. Shape and fill radios repaint a fixed-size
 * sample, and the colour buttons open a palette picker or a hue picker depending on the display.
 */
#include "thematic/DialogSymboleChoisir.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "database/TracerSymbole.h"
#include "palette/DialogCouleurChoisir.h"
#include "palette/DialogTeinte.h"
#include "platform/Controles.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Icone.h"
#include "resources/IdentifiantsThematique.h"

namespace {
constexpr double kCentiemes = 100.0;
// The sample is always drawn at this size, whatever Taille holds.
constexpr int kTailleApercu = 20;
// Shapes 0-21 show icons 405-426, shapes 22-25 icons 401-404.
constexpr int kPremiereIconeForme = 405;
constexpr int kFormesDepuis405 = 22;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogSymboleChoisir, CDialog)
  ON_WM_PAINT()
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SYMBOLE_FORME_PREMIERE, IDC_SYMBOLE_FORME_DERNIERE, &CDialogSymboleChoisir::OnForme)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SYMBOLE_TRANSPARENT, IDC_SYMBOLE_REMPLI, &CDialogSymboleChoisir::OnRemplissage)
  ON_BN_CLICKED(IDC_SYMBOLE_COULEUR_CONTOUR, &CDialogSymboleChoisir::OnCouleurContour)
  ON_BN_CLICKED(IDC_SYMBOLE_COULEUR_REMPLISSAGE, &CDialogSymboleChoisir::OnCouleurRemplissage)
  ON_EN_CHANGE(IDC_SYMBOLE_TAILLE, &CDialogSymboleChoisir::OnTailles)
  ON_EN_CHANGE(IDC_SYMBOLE_EPAISSEUR, &CDialogSymboleChoisir::OnTailles)
END_MESSAGE_MAP()

CDialogSymboleChoisir::CDialogSymboleChoisir(int mode, int forme, COLORREF remplissage, COLORREF contour,
                                             int typeRemplissage, double epaisseurContour, double taille,
                                             CWnd* parent)
    : CDialog(IDD_SYMBOLE_CHOISIR, parent), Mode(mode) {
  // An out-of-range shape falls back to shape 0, so the radio exchange and the icon lookup stay in
  // range.
  Forme = forme >= 0 && forme < kFormes ? forme : 0;
  CouleurRemplissage = remplissage;
  CouleurContour = contour;
  TypeRemplissage = typeRemplissage;
  // Any positive fill kind checks the filled radio; the kind itself stays in TypeRemplissage until
  // a fill radio is clicked.
  Remplissage = typeRemplissage > 0 ? 1 : 0;
  EpaisseurContour = epaisseurContour / kCentiemes;
  Taille = taille / kCentiemes;
  // The hundredths start from the arguments, not from a round trip through millimetres.
  EpaisseurContourCentiemes = epaisseurContour;
  TailleCentiemes = taille;
}

CDialogSymboleChoisir::~CDialogSymboleChoisir() {
  // Only non-null icon handles are released.
  for (HICON& i : Icones)
    if (i) DestroyIcon(i);
  DestroyWindow();
}

int CDialogSymboleChoisir::IconeForme(int forme) {
  // Shape 3 gives icon 408; shape 23 gives IDI_SYMBOLE_PREMIER + 1.
  return forme < kFormesDepuis405 ? kPremiereIconeForme + forme : IDI_SYMBOLE_PREMIER + forme - kFormesDepuis405;
}

void CDialogSymboleChoisir::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The exchange order matters: a refused size stops the exchange before the shape radio is read.
  DDX_Radio(pDX, IDC_SYMBOLE_TRANSPARENT, Remplissage);
  DDX_Text(pDX, IDC_SYMBOLE_EPAISSEUR, EpaisseurContour);
  DDV_MinMaxDouble(pDX, EpaisseurContour, 0.0, kEpaisseurMax);
  DDX_Text(pDX, IDC_SYMBOLE_TAILLE, Taille);
  DDV_MinMaxDouble(pDX, Taille, 0.0, kTailleMax);
  DDX_Radio(pDX, IDC_SYMBOLE_FORME_PREMIERE, Forme);
}

BOOL CDialogSymboleChoisir::OnInitDialog() {
  CDialog::OnInitDialog();
  // The fill colour button is enabled only while the filled radio is chosen.
  if (CWnd* b = GetDlgItem(IDC_SYMBOLE_COULEUR_REMPLISSAGE)) b->EnableWindow(Remplissage == 1);
  for (int n = 0; n < kFormes; ++n) {
    Icones[n] = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IconeForme(n)));
    // The radio for shape n is IDC_SYMBOLE_FORME_PREMIERE + n, the same contiguous ids that the
    // exchange and the message map use.
    if (auto* radio = static_cast<CButton*>(GetDlgItem(IDC_SYMBOLE_FORME_PREMIERE + n))) radio->SetIcon(Icones[n]);
  }
  return TRUE;
}

void CDialogSymboleChoisir::CalculerCentiemes() {
  // For example, 0.35 mm becomes 35 hundredths.
  EpaisseurContourCentiemes = EpaisseurContour * kCentiemes;
  TailleCentiemes = Taille * kCentiemes;
}

void CDialogSymboleChoisir::OnForme(UINT) {
  // A refused size also blocks a shape change, which then shows only once the size is corrected.
  if (!UpdateData(TRUE)) return;
  Invalidate(TRUE);
}

void CDialogSymboleChoisir::OnRemplissage(UINT) {
  // The fill radios are exchanged before the sizes, so the fill is the one
  // clicked even when a size is refused; only this handler turns it into
  // the fill kind, which stopping here would lose.
  (void)UpdateData(TRUE);
  // Clicking a fill radio turns any patterned fill kind into 0 or 1.
  TypeRemplissage = Remplissage;
  if (CWnd* b = GetDlgItem(IDC_SYMBOLE_COULEUR_REMPLISSAGE)) b->EnableWindow(Remplissage == 1);
  Invalidate(TRUE);
}

bool CDialogSymboleChoisir::ChoisirCouleur(COLORREF& couleur) {
  // A palette display gets the palette picker and other displays the hue dialog; on cancel the
  // colour is unchanged and false is returned.
  if (Environnement.EcranAPalette) {
    CDialogCouleurChoisir choix(couleur, this);
    if (choix.DoModal() != IDOK) return false;
    couleur = choix.Couleur;
  } else {
    CDialogTeinte choix(couleur, this);
    if (choix.DoModal() != IDOK) return false;
    couleur = choix.Couleur;
  }
  Invalidate(TRUE);
  return true;
}

void CDialogSymboleChoisir::OnCouleurContour() { ChoisirCouleur(CouleurContour); }
void CDialogSymboleChoisir::OnCouleurRemplissage() { ChoisirCouleur(CouleurRemplissage); }

void CDialogSymboleChoisir::OnTailles() {
  // The range check runs as the user types.
  if (!UpdateData(TRUE)) return;
  // The sample does not use these sizes, so no repaint is needed.
  CalculerCentiemes();
}

void CDialogSymboleChoisir::OnPaint() {
  CPaintDC dc(this);
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  // Fallback area when the sample control is missing.
  CRect apercu(130, 130, 230, 230);
  if (CWnd* zone = GetDlgItem(IDC_SYMBOLE_APERCU)) {
    zone->GetWindowRect(&apercu);
    ScreenToClient(&apercu);
  }
  // The outline is drawn one pixel wide, whatever EpaisseurContour holds.
  CPen plume(PS_SOLID, 1, CouleurContour);
  CBrush brosse(CouleurRemplissage);
  CPen* ancienCrayon = dc.SelectObject(&plume);
  CGdiObject* ancienneBrosse =
      TypeRemplissage > 0 ? dc.SelectObject(&brosse) : dc.SelectStockObject(NULL_BRUSH);
  TracerSymbole(nullptr, &dc, Forme, apercu.CenterPoint().x, apercu.CenterPoint().y, kTailleApercu,
                TypeRemplissage > 0 ? &brosse : nullptr);
  dc.SelectObject(static_cast<CBrush*>(ancienneBrosse));
  dc.SelectObject(ancienCrayon);
  TracerEchantillonCouleur(this, &dc, GetDlgItem(IDC_SYMBOLE_COULEUR_CONTOUR), CouleurContour);
  // The fill swatch, drawn with the fill kind's pattern, appears only for a filled symbol.
  if (TypeRemplissage > 0)
    TracerEchantillonTrame(this, &dc, GetDlgItem(IDC_SYMBOLE_COULEUR_REMPLISSAGE), CouleurRemplissage,
                           TypeRemplissage);
  dc.SelectPalette(ancienne, FALSE);
}

void CDialogSymboleChoisir::OnOK() {
  if (!UpdateData(TRUE)) return;
  CalculerCentiemes();
  UpdateData(FALSE);
  CDialog::OnOK();
}
