/*
 * Dialog that chooses how every zone is filled: one colour or the palette colours. The radio is
 * exchanged through DDX. The colour button opens a chooser and repaints the dialog, and OnPaint
 * draws the chosen colour as a sample inside that button.
 */
#include "thematic/DialogZoneCouleur.h"

#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "palette/BoutonsCouleur.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsPages.h"

BEGIN_MESSAGE_MAP(CDialogZoneCouleur, CDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_PEINTURE_COULEUR, &CDialogZoneCouleur::OnCouleur)
ON_BN_CLICKED(IDC_PEINTURE_UNIE, &CDialogZoneCouleur::OnChoix)
ON_BN_CLICKED(IDC_PEINTURE_PALETTE, &CDialogZoneCouleur::OnChoix)
END_MESSAGE_MAP()

CDialogZoneCouleur::CDialogZoneCouleur(int peinture, COLORREF couleur, CWnd* parent)
    : CDialog(IDD_ZONE_COULEUR, parent), PeintureUniforme(peinture), CouleurUniforme(couleur) {}

void CDialogZoneCouleur::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_PEINTURE_UNIE, PeintureUniforme);
}

void CDialogZoneCouleur::OnChoix() {
  if (!UpdateData(TRUE)) return;
  // At opening the button is enabled whatever the choice; a radio decides.
  GetDlgItem(IDC_PEINTURE_COULEUR)->EnableWindow(PeintureUniforme == 0);
}

void CDialogZoneCouleur::OnCouleur() {
  // The dialog is repainted only when the chooser returns true, so the sample shows the new
  // colour.
  if (ChoisirCouleurBouton(this, CouleurUniforme)) Invalidate(TRUE);
}

void CDialogZoneCouleur::OnPaint() {
  CPaintDC dc(this);
  // The display palette is selected and realized before the sample is drawn, and the old palette
  // is put back afterwards.
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  TracerEchantillonCouleur(this, &dc, GetDlgItem(IDC_PEINTURE_COULEUR), CouleurUniforme);
  dc.SelectPalette(ancienne, FALSE);
}
