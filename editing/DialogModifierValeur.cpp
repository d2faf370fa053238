/*
 * Dialog editing one key and one value, its fields enabled by the document's attribute type;
 * CDialogSelectionValeur reuses it with its own template and empty fields. A null key starts as an
 * empty string.
 */
#include "editing/DialogModifierValeur.h"

#include "document/DocumentVecteur.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsEdition.h"

BEGIN_MESSAGE_MAP(CDialogModifierValeur, CDialog)
END_MESSAGE_MAP()

CDialogModifierValeur::CDialogModifierValeur(const char* cle, double valeur, CWnd* pParent)
    : CDialogModifierValeur(IDD_MODIFIER_VALEUR, cle, valeur, pParent) {}

CDialogModifierValeur::CDialogModifierValeur(UINT modele, const char* cle, double valeur, CWnd* pParent)
    : CDialog(modele, pParent), m_Cle(cle ? cle : ""), m_Valeur(valeur) {}

BOOL CDialogModifierValeur::OnInitDialog() {
  CDialog::OnInitDialog();
  const int type = DocumentCourant.TypeAttribut;
  // Type 1 enables only the key, 2 only the value, 3 both; any other type disables both.
  const BOOL cle = type == 1 || type == 3, valeur = type == 2 || type == 3;
  GetDlgItem(IDC_CLE_STATIQUE)->EnableWindow(cle);
  GetDlgItem(IDC_CLE)->EnableWindow(cle);
  GetDlgItem(IDC_VALEUR_STATIQUE)->EnableWindow(valeur);
  GetDlgItem(IDC_VALEUR)->EnableWindow(valeur);
  return TRUE;
}

void CDialogModifierValeur::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_CLE, m_Cle);
  DDX_Text(pDX, IDC_VALEUR, m_Valeur);
}

CDialogSelectionValeur::CDialogSelectionValeur(CWnd* pParent)
    : CDialogModifierValeur(IDD_SELECTION_VALEUR, "", 0.0, pParent) {}
