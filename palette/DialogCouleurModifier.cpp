/*
 * Runs the single-colour editor. The levels live in RougeChoisi, VertChoisi and BleuChoisi, and
 * every paint or click pushes them into the scratch bar entries and the preview entry before
 * animating the palette. OnInitDialog snapshots all 256 entries, and both OK and Cancel write the
 * snapshot back, so only the three levels outlive the dialog.
 */
#include "palette/DialogCouleurModifier.h"

#include "commun/PaletteLumora.h"
#include "palette/LiensPalette.h"
#include "palette/OutilsPalette.h"
#include "palette/PanneauNiveaux.h"
#include "platform/DC.h"
#include "resources/IdentifiantsPalette.h"

namespace {
constexpr UINT kModele = IDD_COULEUR_MODIFIER;
constexpr int kBaseBarres = 100;  // scratch bars: entries 100-195
constexpr int kEntreeApercu = 230;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogCouleurModifier, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CDialogCouleurModifier::CDialogCouleurModifier(COLORREF couleur, CWnd* parent) : CDialog(kModele, parent) {
  RougeChoisi = GetRValue(couleur);
  VertChoisi = GetGValue(couleur);
  BleuChoisi = GetBValue(couleur);
  CouleurInitiale = couleur;
}

BOOL CDialogCouleurModifier::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowPos(nullptr, 0, 0, 210, 650, SWP_NOMOVE | SWP_NOZORDER);
  PlacerBouton(this, IDOK, 20, 585, 70, 26);
  PlacerBouton(this, IDCANCEL, 120, 585, 70, 26);
  // The snapshot that RendrePalette writes back on OK and on Cancel.
  for (int i = 0; i < 256; ++i) {
    m_rouge[i] = PaletteEcran.Rouge[i];
    m_vert[i] = PaletteEcran.Vert[i];
    m_bleu[i] = PaletteEcran.Bleu[i];
  }
  return TRUE;
}

void CDialogCouleurModifier::RemplirEntreesTravail() {
  // Both the bars and the preview read their colours from palette entries, so the entries are
  // rewritten and animated before anything is drawn.
  panneau::RemplirBarresTravail(kBaseBarres, RougeChoisi, VertChoisi, BleuChoisi);
  EcrireEntree(kEntreeApercu, RougeChoisi, VertChoisi, BleuChoisi);
  PaletteEcran.AnimerPalette();
}

void CDialogCouleurModifier::RendrePalette() {
  for (int i = 0; i < 256; ++i) EcrireEntree(i, m_rouge[i], m_vert[i], m_bleu[i]);
  // The platform palette must not keep the scratch colours either: drawings
  // by palette index read it on every display.
  PaletteEcran.AnimerPalette();
}

void CDialogCouleurModifier::OnPaint() {
  CPaintDC dc(this);
  // Refilled on every paint, so the bars and preview always match the current levels.
  RemplirEntreesTravail();
  dc.FillSolidRect(40, 30, 120, 80, CouleurEntree(kEntreeApercu));
  const int niveaux[3] = {RougeChoisi, VertChoisi, BleuChoisi};
  COLORREF bandes[3][32];
  panneau::BandesEntrees(kBaseBarres, bandes);
  panneau::Tracer(&dc, niveaux, bandes, true);
}

void CDialogCouleurModifier::OnLButtonDown(UINT, CPoint point) {
  int niveaux[3] = {RougeChoisi, VertChoisi, BleuChoisi};
  // A false return leaves the levels and the screen unchanged.
  if (!panneau::Cliquer(point.x, point.y, niveaux)) return;
  RougeChoisi = niveaux[0];
  VertChoisi = niveaux[1];
  BleuChoisi = niveaux[2];
  RemplirEntreesTravail();
  AnimerEtRepeindre(this);
}

void CDialogCouleurModifier::OnMouseMove(UINT drapeaux, CPoint point) {
  // A drag is handled as a click only when panneau::Glissement accepts it.
  if (panneau::Glissement(drapeaux, point.x, point.y)) OnLButtonDown(drapeaux, point);
}

void CDialogCouleurModifier::OnOK() {
  // OK differs from Cancel only in redrawing the backgrounds; the chosen levels stay in the
  // members for the caller.
  RendrePalette();
  RedessinerFondsApresPalette();
  CDialog::OnOK();
}

void CDialogCouleurModifier::OnCancel() {
  RendrePalette();
  CDialog::OnCancel();
}
