/*
 * The load dialog fills its list with the library's palettes of the kind given at construction,
 * lets IntercepterSuppressionPalette see each message before the dialog does, and on OK keeps the
 * selected palette's name in NomChoisi for the caller.
 */
#include "thematic/DialogPalnomCharger.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsThematique.h"
#include "thematic/ListePalettes.h"

// A double-click on a list entry runs the same OnOK as the OK button, with the same selection
// check.
BEGIN_MESSAGE_MAP(CDialogPalnomCharger, CDialog)
  ON_LBN_DBLCLK(IDC_PALNOM_LISTE, &CDialogPalnomCharger::OnOK)
END_MESSAGE_MAP()

CDialogPalnomCharger::CDialogPalnomCharger(int genre, CWnd* parent, const char* repertoireUtilisateur)
    : CDialog(IDD_PALNOM_CHARGER, parent), TypePalette(genre),
      Bibliotheque(BibliothequeUtilisateur(repertoireUtilisateur)) {}

void CDialogPalnomCharger::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PALNOM_LISTE, Liste);
}

BOOL CDialogPalnomCharger::OnInitDialog() {
  CDialog::OnInitDialog();
  RemplirListePalettes(Liste, Bibliotheque, TypePalette);
  return TRUE;
}

BOOL CDialogPalnomCharger::PreTranslateMessage(MSG* pMsg) {
  // A message it takes is answered TRUE here, so the dialog's own translation never sees it.
  if (IntercepterSuppressionPalette(Liste, Bibliotheque, TypePalette, pMsg)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CDialogPalnomCharger::OnOK() {
  // Only the list is tied, and it holds no value to refuse: the choice is
  // read from the list itself.
  (void)UpdateData(TRUE);
  const int choix = Liste.GetCurSel();
  // With no selection the dialog warns and stays open, and NomChoisi keeps its earlier text.
  if (choix < 0) {
    AfxMessageBox(Environnement.Texte("Vous devez indiquer une palette !", "Ud debe indicar una paleta !",
                                      "No palet selected !"),
                  MB_ICONEXCLAMATION);
    return;
  }
  Liste.GetText(choix, NomChoisi);
  CDialog::OnOK();
}
