/*
 * Runs the colour chooser and its pattern variant. Couleur is a plain colour that can come from a
 * grid entry or from the level bars, and paint outlines every grid entry of that colour. A right
 * click edits an entry through CDialogCouleurModifier. The Palette button's menu switches the
 * working range, opens the range editors, or loads built-in palettes. CDialogTeinteTrame reuses
 * all of this in a wider window, overriding the preview, pattern drawing, pattern hit test and
 * repaint so that a pattern number is chosen as well.
 */
#include "palette/DialogTeinte.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "palette/DialogCouleurBenday.h"
#include "palette/DialogCouleurContraste.h"
#include "palette/DialogCouleurCreer.h"
#include "palette/DialogCouleurDegrade.h"
#include "palette/DialogCouleurModifier.h"
#include "palette/GrillePalette.h"
#include "palette/LiensPalette.h"
#include "palette/OutilsPalette.h"
#include "palette/PanneauNiveaux.h"
#include "platform/DC.h"
#include "resources/IdentifiantsPalette.h"

namespace {

constexpr UINT kModeleTeinte = IDD_TEINTE;
constexpr UINT kModeleTeinteTrame = IDD_TEINTE_TRAME;
constexpr UINT kMenuPalette = IDR_MENU_PALETTE;
constexpr int kBoutonPalette = 1306;
constexpr int kHauteur = 640;

// The grid: columns from x = 190, blocks from y = 40, 250 and 520.
constexpr int kGaucheGrille = 190, kDroiteGrille = 390;
constexpr int kHautGrille = 40, kBasGrille = 580;

// The pattern columns of the pattern window.
constexpr int kGaucheTrames = 400;

}  // namespace

BEGIN_MESSAGE_MAP(CDialogTeinte, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_BN_CLICKED(kBoutonPalette, &CDialogTeinte::OnPalette)
  ON_COMMAND(ID_PALETTE_THEMATIQUE, &CDialogTeinte::OnThematique)
  ON_COMMAND(ID_PALETTE_IMAGERIE, &CDialogTeinte::OnImagerie)
  ON_COMMAND(ID_PALETTE_MODIFIER, &CDialogTeinte::OnModifier)
  ON_COMMAND(ID_PALETTE_BENDAY, &CDialogTeinte::OnBenday)
  ON_COMMAND(ID_PALETTE_CONTRASTE, &CDialogTeinte::OnContraste)
  ON_COMMAND(ID_PALETTE_DEGRADE, &CDialogTeinte::OnDegrade)
  ON_COMMAND_RANGE(ID_PALETTE_CUBE, ID_PALETTE_OZV, &CDialogTeinte::OnChargerPalette)
END_MESSAGE_MAP()

CDialogTeinte::CDialogTeinte(COLORREF couleur, CWnd* parent) : CDialogTeinte(kModeleTeinte, couleur, 420, parent) {}

CDialogTeinte::CDialogTeinte(UINT modele, COLORREF couleur, int largeur, CWnd* parent)
    : CDialog(modele, parent), m_largeur(largeur) {
  // Stored as an absolute colour, so it can be compared with CouleurEntree results in OnPaint.
  Couleur = CouleurAbsolue(couleur);
  Menu.LoadMenu(kMenuPalette);
}

CDialogTeinte::~CDialogTeinte() {
  Menu.DestroyMenu();
  DestroyWindow();
}

// Columns are 20 pixels wide from x = 191. The three blocks map to entries 2-101, 102-229 and
// 236-255. For example, x = 250 and y = 100 give column 3 plus 10 × 3, so entry 35. Cells past
// each block's count return -1.
int CDialogTeinte::EntreeSousClic(int x, int y, bool fixes) {
  if (x <= kGaucheGrille || x >= kDroiteGrille) return -1;
  const int colonne = (x - kGaucheGrille) / 20;
  if (y >= 41 && y <= 239) {
    const int decalage = colonne + 10 * ((y - 40) / 20);
    return decalage <= 99 ? 2 + decalage : -1;
  }
  if (y >= 251 && y <= 509) {
    const int decalage = colonne + 10 * ((y - 250) / 20);
    return decalage <= 127 ? 102 + decalage : -1;
  }
  // The third block, entries 236-255, is reachable only when fixes is true.
  if (fixes && y >= 521 && y <= 579) {
    const int decalage = colonne + 10 * ((y - 520) / 20);
    return decalage <= 19 ? 236 + decalage : -1;
  }
  return -1;
}

BOOL CDialogTeinte::OnInitDialog() {
  CDialog::OnInitDialog();
  DimensionnerCentrer(this, m_largeur, kHauteur);
  if (m_largeur == 420) {
    PlacerBouton(this, IDOK, 80, 575, 80, 26);
    PlacerBouton(this, IDCANCEL, 240, 575, 80, 26);
  } else {
    PlacerBouton(this, IDOK, m_largeur - 380, kHauteur - 65, 80, 26);
    PlacerBouton(this, IDCANCEL, m_largeur - 240, kHauteur - 65, 80, 26);
  }
  PlacerBouton(this, kBoutonPalette, 250, 10, 80, 22);
  return TRUE;
}

void CDialogTeinte::TracerApercu(CDC* dc) { dc->FillSolidRect(40, 30, 120, 80, Couleur); }

void CDialogTeinte::OnPaint() {
  CPaintDC dc(this);
  const int niveaux[3] = {GetRValue(Couleur), GetGValue(Couleur), GetBValue(Couleur)};
  COLORREF bandes[3][32];
  // The bands come from the levels themselves rather than from palette entries, because Couleur
  // need not be an entry.
  panneau::BandesCalculees(niveaux, bandes);
  TracerApercu(&dc);
  panneau::Tracer(&dc, niveaux, bandes, true);
  GrilleFenetre.Tracer(&dc);
  // Every entry of the chosen colour is outlined.
  for (const BlocGrille& b : GrilleFenetre.blocs)
    for (int i = b.premiere; i < b.premiere + b.nombre; ++i)
      if (CouleurEntree(i) == Couleur) GrilleFenetre.Entourer(&dc, i);
  TracerTrames(&dc);
}

void CDialogTeinte::OnLButtonDown(UINT, CPoint point) {
  if (point.x > kGaucheGrille && point.x < kDroiteGrille) {
    const int entree = EntreeSousClic(point.x, point.y, true);
    // A click on an empty cell inside the grid's columns is not passed on to the bars or the
    // patterns.
    if (entree < 0) return;
    Couleur = CouleurEntree(entree);
    RepeindreApresClic();
    return;
  }
  int niveaux[3] = {GetRValue(Couleur), GetGValue(Couleur), GetBValue(Couleur)};
  if (panneau::Cliquer(point.x, point.y, niveaux)) {
    // After a bar edit, Couleur is a plain RGB value and may match no grid entry.
    Couleur = RGB(niveaux[0], niveaux[1], niveaux[2]);
    RepeindreApresClic();
    return;
  }
  // The base class's CliquerTrame is not shown here. CDialogTeinteTrame's version returns true
  // when a pattern is picked.
  if (CliquerTrame(point)) RepeindreApresClic();
}

void CDialogTeinte::OnMouseMove(UINT drapeaux, CPoint point) {
  if (panneau::Glissement(drapeaux, point.x, point.y)) OnLButtonDown(drapeaux, point);
}

void CDialogTeinte::OnLButtonDblClk(UINT, CPoint point) {
  // Accepts on any double click within the grid's box, empty cells included.
  if (point.x > kGaucheGrille && point.x < kDroiteGrille && point.y > kHautGrille && point.y < kBasGrille) OnOK();
}

void CDialogTeinte::OnRButtonDown(UINT, CPoint point) {
  // Fixed colours cannot be edited.
  const int entree = EntreeSousClic(point.x, point.y, false);
  if (entree < 0) return;
  CDialogCouleurModifier modification(CouleurEntree(entree), this);
  if (modification.DoModal() != IDOK) return;
  // The entry's new levels go into the palette and are animated, and the chosen colour follows the
  // edited entry.
  EcrireEntree(entree, modification.RougeChoisi, modification.VertChoisi, modification.BleuChoisi);
  PaletteEcran.AnimerPalette();
  Couleur = CouleurEntree(entree);
  Invalidate();
}

void CDialogTeinte::OnPalette() {
  CWnd* bouton = GetDlgItem(kBoutonPalette);
  CMenu* popup = Menu.GetSubMenu(0);
  if (!bouton || !popup) return;
  CRect r;
  bouton->GetWindowRect(&r);
  // The popup opens under the Palette button, aligned to its left edge.
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, r.left, r.bottom, this);
}

void CDialogTeinte::OnThematique() {
  PaletteEcran.ChoisirPlageThematique();
  // The menu shows the chosen range as the only checked item of the pair.
  Menu.CheckMenuItem(ID_PALETTE_THEMATIQUE, MF_BYCOMMAND | MF_CHECKED);
  Menu.CheckMenuItem(ID_PALETTE_IMAGERIE, MF_BYCOMMAND | MF_UNCHECKED);
}

void CDialogTeinte::OnImagerie() {
  PaletteEcran.ChoisirPlageImagerie();
  Menu.CheckMenuItem(ID_PALETTE_IMAGERIE, MF_BYCOMMAND | MF_CHECKED);
  Menu.CheckMenuItem(ID_PALETTE_THEMATIQUE, MF_BYCOMMAND | MF_UNCHECKED);
}

void CDialogTeinte::ApresEditeur(INT_PTR resultat) {
  // Only an IDOK result on a display without a palette leads to a repaint; the editors animate the
  // palette themselves.
  if (resultat == IDOK && !Environnement.EcranAPalette) Invalidate();
}

void CDialogTeinte::OnModifier() {
  // The entry editor starts on the working range's first entry.
  PaletteEcran.CouleurCourante = PaletteEcran.PremiereEntree;
  CDialogCouleurCreer creation(this);
  ApresEditeur(creation.DoModal());
}

void CDialogTeinte::OnBenday() {
  CDialogCouleurBenday benday(this);
  ApresEditeur(benday.DoModal());
}

void CDialogTeinte::OnContraste() {
  CDialogCouleurContraste contraste(this);
  ApresEditeur(contraste.DoModal());
}

void CDialogTeinte::OnDegrade() {
  // Passing -1 for both ends starts the ramp between the working range's first and last entries.
  CDialogCouleurDegrade degrade(-1, -1, this);
  ApresEditeur(degrade.DoModal());
}

// Maps each palette menu command to its loader. Other commands return false and load nothing.
bool ChargerPaletteDeCommande(UINT commande) {
  switch (commande) {
    case ID_PALETTE_OZV: PaletteEcran.ChargerPaletteOZV(); return true;
    case ID_PALETTE_CUBE: PaletteEcran.ChargerPaletteCube(); return true;
    case ID_PALETTE_GIF: PaletteEcran.ChargerPaletteGif(); return true;
    case ID_PALETTE_NTSC: PaletteEcran.ChargerPaletteNtsc(); return true;
    case ID_PALETTE_GRIS: PaletteEcran.ChargerPaletteGris(); return true;
    case ID_PALETTE_PSEUDO_COULEURS: PaletteEcran.ChargerPalettePseudoCouleurs(); return true;
    case ID_PALETTE_TELECOULEUR: PaletteEcran.ChargerPaletteTelecouleur(); return true;
    case ID_PALETTE_COMPOCOULEUR: PaletteEcran.ChargerPaletteCompocouleur(); return true;
    default: return false;
  }
}

void CDialogTeinte::OnChargerPalette(UINT id) {
  if (!ChargerPaletteDeCommande(id)) return;  // the range holds other commands
  // A loaded palette is animated, then the window and the backgrounds are redrawn.
  PaletteEcran.AnimerPalette();
  Invalidate();
  RedessinerFondsApresPalette();
}

// ---------------------------------------------------------------------------

CDialogTeinteTrame::CDialogTeinteTrame(COLORREF couleur, int trame, CWnd* parent)
    : CDialogTeinte(kModeleTeinteTrame, couleur, 540, parent), Trame(trame) {}

// For example, x = 430 and y = 55 give 1 × 25 + 1 + 1 = 27. The last row's swatch spans 400-413,
// and y = 414 still maps to row 24.
int CDialogTeinteTrame::TrameSousClic(int x, int y) {
  // Down to the bottom of the last swatch of each column (40 + 25 x 15), so
  // that every pattern drawn can be picked.
  if (x <= kGaucheTrames || x >= kGaucheTrames + 120 || y <= 40 || y >= 415) return 0;
  return ((x - kGaucheTrames) / 30) * 25 + (y - 40) / 15 + 1;
}

// The preview shows Couleur in the chosen pattern, over the same rectangle the base class fills.
void CDialogTeinteTrame::TracerApercu(CDC* dc) { RemplirRectangleTrame(dc, 40, 30, 160, 110, Couleur, Trame); }

void CDialogTeinteTrame::TracerTrames(CDC* dc) {
  for (int k = 0; k < 4; ++k)
    for (int n = 0; n < 25; ++n) {
      const int x = kGaucheTrames + 30 * k, y = 40 + 15 * n;
      // The numbering matches TrameSousClic: 25 per column, from 1 at the top left.
      RemplirRectangleTrame(dc, x, y, x + 20, y + 13, RGB(0, 0, 0), 25 * k + n + 1);
    }
}

bool CDialogTeinteTrame::CliquerTrame(CPoint point) {
  const int trame = TrameSousClic(point.x, point.y);
  if (!trame) return false;
  Trame = trame;
  return true;
}

void CDialogTeinteTrame::RepeindreApresClic() {
  // Only the preview and the bars change.
  CRect client;
  GetClientRect(&client);
  // The repainted zone is the left 180 pixels above the bottom 70, which is where the preview and
  // the bars lie.
  CRect zone(0, 0, 180, client.Height() - 70);
  InvalidateRect(&zone);
}
