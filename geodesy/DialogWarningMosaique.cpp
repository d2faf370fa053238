/*
 * Binds one check box to m_PlusAvertir, which starts at 1 when Environnement.AvertirMosaique is 0
 * and at 0 otherwise.
 */
#include "geodesy/DialogWarningMosaique.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

BEGIN_MESSAGE_MAP(CDialogWarningMosaique, CDialog)
END_MESSAGE_MAP()

CDialogWarningMosaique::CDialogWarningMosaique(CWnd* pParent)
    : CDialog(IDD_WARNING_MOSAIQUE, pParent), m_PlusAvertir(Environnement.AvertirMosaique == 0 ? 1 : 0) {}

CDialogWarningMosaique::~CDialogWarningMosaique() = default;

void CDialogWarningMosaique::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_PLUS_AVERTIR, m_PlusAvertir);
}
