/*
 * Collects the name, scale, key size, object type and attribute choice for the new document. The
 * key-size field is enabled except when value-only is chosen, and OK will not close the dialog
 * without a name.
 */
#include "raster/DialogImageVectoriser.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsRaster.h"

BEGIN_MESSAGE_MAP(CDialogImageVectoriser, CDialog)
  ON_BN_CLICKED(IDC_VECT_CLE, &CDialogImageVectoriser::OnAttribut)
  ON_BN_CLICKED(IDC_VECT_VALEUR, &CDialogImageVectoriser::OnAttribut)
  ON_BN_CLICKED(IDC_VECT_CLE_VALEUR, &CDialogImageVectoriser::OnAttribut)
END_MESSAGE_MAP()

CDialogImageVectoriser::CDialogImageVectoriser(CWnd* parent) : CDialog(IDD_IMAGE_VECTORISER, parent) {}

void CDialogImageVectoriser::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_VECT_NOM, Nom);
  DDX_Text(pDX, IDC_VECT_ECHELLE, Echelle);
  DDX_Text(pDX, IDC_VECT_TAILLE_CLE, TailleCle);
  // A key size outside 1 to 100 makes UpdateData(TRUE) fail, so OK leaves the dialog open.
  DDV_MinMaxInt(pDX, TailleCle, 1, 100);
  DDX_Radio(pDX, IDC_VECT_ZONE, TypeObjet);
  DDX_Radio(pDX, IDC_VECT_CLE, ChoixAttribut);
}

BOOL CDialogImageVectoriser::OnInitDialog() {
  CDialog::OnInitDialog();
  ActiverTailleCle();
  return TRUE;
}

void CDialogImageVectoriser::ActiverTailleCle() {
  // Reads the live button state, not ChoixAttribut, because the member changes only through
  // UpdateData; this way the fields follow each click at once.
  const bool cle = IsDlgButtonChecked(IDC_VECT_VALEUR) != BST_CHECKED;
  if (CWnd* c = GetDlgItem(IDC_VECT_LIBELLE_TAILLE)) c->EnableWindow(cle);
  if (CWnd* c = GetDlgItem(IDC_VECT_TAILLE_CLE)) c->EnableWindow(cle);
}

void CDialogImageVectoriser::OnAttribut() { ActiverTailleCle(); }

void CDialogImageVectoriser::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (Nom.IsEmpty()) {
    AfxMessageBox(Environnement.Texte("Vous devez indiquer un nom pour le document !",
                                      "Ud debe indicar un nombre para el documento !",
                                      "You must enter a name for the document !"),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // EndDialog is called directly so the dialog closes only after the name check; by then the
  // values are already in the members.
  EndDialog(IDOK);
}
