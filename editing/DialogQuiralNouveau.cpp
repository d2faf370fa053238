/*
 * Collects the settings of a new document. OnOK closes the dialog only when data exchange succeeds
 * and a name is given. The key width fields follow the attribute radio buttons and are disabled
 * for a document of values only.
 */
#include "editing/DialogQuiralNouveau.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsEdition.h"

BEGIN_MESSAGE_MAP(CDialogQuiralNouveau, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ATTRIBUT_CLE, IDC_ATTRIBUT_CLE_VALEUR, &CDialogQuiralNouveau::OnChoixAttribut)
END_MESSAGE_MAP()

CDialogQuiralNouveau::CDialogQuiralNouveau(CWnd* pParent) : CDialog(IDD_NOUVEAU_DOCUMENT, pParent) {}

BOOL CDialogQuiralNouveau::OnInitDialog() {
  CDialog::OnInitDialog();
  // Choice 1 is value only, the one attribute kind without keys.
  ActiverTailleCle(m_ChoixAttribut != 1);
  return TRUE;
}

void CDialogQuiralNouveau::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NOM_DOCUMENT, m_Nom);
  DDX_Text(pDX, IDC_OPERATEUR, m_Operateur);
  DDX_Text(pDX, IDC_ECHELLE, m_Echelle);
  DDX_Radio(pDX, IDC_TYPE_ZONE, m_ChoixGraphique);
  DDX_Radio(pDX, IDC_ATTRIBUT_CLE, m_ChoixAttribut);
  DDX_Text(pDX, IDC_TAILLE_CLE, m_TailleCle);
  // A width outside 1 to 100 makes UpdateData fail, so OnOK keeps the dialog open.
  DDV_MinMaxInt(pDX, m_TailleCle, 1, 100);
}

void CDialogQuiralNouveau::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_Nom.IsEmpty()) {
    AfxMessageBox(Environnement.Texte("Vous devez indiquer un nom pour le document !",
                                      "Debe indicar un nombre para el documento !",
                                      "You must enter a name for the document !"),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}

// The range covers the attribute buttons; only the value button disables the key width.
void CDialogQuiralNouveau::OnChoixAttribut(UINT id) { ActiverTailleCle(id != IDC_ATTRIBUT_VALEUR); }

void CDialogQuiralNouveau::ActiverTailleCle(bool active) {
  // Each control is checked for null before it is enabled.
  if (CWnd* c = GetDlgItem(IDC_TAILLE_CLE)) c->EnableWindow(active);
  if (CWnd* c = GetDlgItem(IDC_CLE_STATIQUE)) c->EnableWindow(active);
}
