#include "geodesy/DialogHelmert.h"

#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

BEGIN_MESSAGE_MAP(CDialogHelmert, CDialog)
ON_CBN_SELCHANGE(IDC_TRANSFORMATIONS, &CDialogHelmert::OnSelectionTransformation)
END_MESSAGE_MAP()

CDialogHelmert::CDialogHelmert(CHelmert& helmert, CWnd* pParent) : CDialog(IDD_HELMERT, pParent), m_Helmert(helmert) {
  m_Helmert.LireParametres(m_Dx, m_Dy, m_Dz, m_Rx, m_Ry, m_Rz, m_Echelle);
}

CDialogHelmert::~CDialogHelmert() = default;

void CDialogHelmert::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TRANSFORMATIONS, m_ComboTransformations);
  DDX_Text(pDX, IDC_ECHELLE, m_Echelle);
  DDX_Text(pDX, IDC_DX, m_Dx);
  DDX_Text(pDX, IDC_DY, m_Dy);
  DDX_Text(pDX, IDC_DZ, m_Dz);
  DDX_Text(pDX, IDC_RX, m_Rx);
  DDX_Text(pDX, IDC_RY, m_Ry);
  DDX_Text(pDX, IDC_RZ, m_Rz);
}

BOOL CDialogHelmert::OnInitDialog() {
  CDialog::OnInitDialog();
  m_Liste = std::make_unique<CListeHelmert>();
  m_ComboTransformations.ResetContent();
  m_Helmert.LireParametres(m_Dx, m_Dy, m_Dz, m_Rx, m_Ry, m_Rz, m_Echelle);
  int trouve = -1;
  for (int i = 0; i < m_Liste->Nombre; ++i) {
    m_ComboTransformations.AddString(m_Liste->Noms[i]);
    if (trouve < 0 && m_Liste->EstEgale(i, m_Dx, m_Dy, m_Dz, m_Rx, m_Ry, m_Rz, m_Echelle)) trouve = i;
  }
  // Failing equal parameters, the stored transformation between the
  // record's two datums, if there is one.
  if (trouve < 0) trouve = m_Liste->Chercher(m_Helmert.CodeDatumSource, m_Helmert.CodeDatumCible);
  if (trouve >= 0) {
    m_Liste->LireParametres(trouve, m_Dx, m_Dy, m_Dz, m_Rx, m_Ry, m_Rz, m_Echelle);
    m_ComboTransformations.SetCurSel(trouve);
  }
  UpdateData(FALSE);
  return TRUE;
}

void CDialogHelmert::OnSelectionTransformation() {
  // A refused field does not stop the choice: the list is read itself and
  // every field is written anew from the transformation chosen.
  (void)UpdateData(TRUE);
  int index = m_ComboTransformations.GetCurSel();
  if (index < 0 || !m_Liste) return;
  m_Liste->LireParametres(index, m_Dx, m_Dy, m_Dz, m_Rx, m_Ry, m_Rz, m_Echelle);
  UpdateData(FALSE);
}

void CDialogHelmert::OnOK() {
  // Every field must read before anything is written: a field that does not
  // leaves the dialog open and the caller's record as it was.
  if (!UpdateData(TRUE)) return;
  m_Helmert.DefinirParametres(m_Dx, m_Dy, m_Dz, m_Rx, m_Ry, m_Rz, m_Echelle);
  EndDialog(IDOK);
}
