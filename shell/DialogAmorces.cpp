/*
 * A modal dialog that edits the grid's step, kind and colour. OnInitDialog copies GrilleAffichage
 * into the members before the base OnInitDialog runs, and the base call is where the members reach
 * the controls. The colour has no control of its own. OnPaint shows it as a filled frame around
 * the colour button, which is repainted after each choice.
 */
#include "shell/DialogAmorces.h"

#include "commun/PaletteLumora.h"
#include "palette/DialogCouleurChoisir.h"
#include "platform/Couleur.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/ObjetsGdi.h"
#include "resources/IdentifiantsShell.h"
#include "shell/DessinVue.h"

namespace {
constexpr int kIdIntervalle = 1070;
constexpr int kIdLignes = 1020;
constexpr int kIdCouleur = 1149;
// The colour button sits on a frame of the colour this wide.
constexpr int kCadreCouleur = 10;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogAmorces, CDialog)
  ON_BN_CLICKED(kIdCouleur, &CDialogAmorces::OnCouleur)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogAmorces::CDialogAmorces(CWnd* parent) : CDialog(IDD_AMORCES, parent) {}

BOOL CDialogAmorces::OnInitDialog() {
  Intervalle = GrilleAffichage.Pas;
  TypeAmorces = GrilleAffichage.Type;
  Couleur = GrilleAffichage.Couleur;
  return CDialog::OnInitDialog();
}

void CDialogAmorces::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kIdIntervalle, Intervalle);
  // A step outside 1 to 10,000,000 metres keeps the dialog open with the validation message.
  DDV_MinMaxDouble(pDX, Intervalle, 1.0, 10000000.0);
  DDX_Radio(pDX, kIdLignes, TypeAmorces);
}

void CDialogAmorces::OnCouleur() {
  CDialogCouleurChoisir choix(Couleur, this);
  if (choix.DoModal() == IDOK) Couleur = choix.Index;
  // The dialog is invalidated even after Cancel; the frame then repaints in the unchanged colour.
  Invalidate(TRUE);
}

void CDialogAmorces::OnPaint() {
  CPaintDC dc(this);
  // The display palette is selected and realized so that the PALETTEINDEX colours resolve to its
  // entries.
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  if (CWnd* bouton = GetDlgItem(kIdCouleur)) {
    CRect r;
    bouton->GetWindowRect(&r);
    ScreenToClient(&r);
    r.NormalizeRect();
    r.InflateRect(kCadreCouleur, kCadreCouleur);
    CPen stylo(PS_SOLID, 1, PALETTEINDEX(Couleur));
    CBrush brosse(PALETTEINDEX(Couleur));
    CPen* ancienStylo = dc.SelectObject(&stylo);
    CBrush* ancienneBrosse = dc.SelectObject(&brosse);
    dc.Rectangle(&r);
    dc.SelectObject(ancienneBrosse);
    dc.SelectObject(ancienStylo);
  }
  dc.SelectPalette(ancienne, FALSE);
}
