/*
 * Edits a copy of the caller's datum; OK reads the combo's selection back into the copy before
 * closing.
 */
#include "geodesy/DialogDatum.h"

#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

BEGIN_MESSAGE_MAP(CDialogDatum, CDialog)
END_MESSAGE_MAP()

CDialogDatum::CDialogDatum(const CDatum& datum, CWnd* pParent) : CDialog(IDD_DATUM, pParent) {
  m_Datum.Copier(datum);
}

CDialogDatum::~CDialogDatum() = default;

void CDialogDatum::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DATUM, m_ComboDatum);
}

BOOL CDialogDatum::OnInitDialog() {
  CDialog::OnInitDialog();
  m_ComboDatum.Remplir();
  // Prefix match; a name that matches no entry leaves the first entry, which Remplir selected.
  m_ComboDatum.SelectionnerDatum(m_Datum.Nom);
  return TRUE;
}

void CDialogDatum::OnOK() {
  m_ComboDatum.LireDatum(m_Datum);
  CDialog::OnOK();
}
