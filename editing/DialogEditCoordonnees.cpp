/*
 * Two-field dialog whose data exchange copies the two edit boxes into m_X and m_Y and back, the
 * constructor's values being shown first.
 */
#include "editing/DialogEditCoordonnees.h"

#include "platform/DataExchange.h"
#include "resources/IdentifiantsEdition.h"

BEGIN_MESSAGE_MAP(CDialogEditCoordonnees, CDialog)
END_MESSAGE_MAP()

CDialogEditCoordonnees::CDialogEditCoordonnees(double x, double y, CWnd* pParent)
    : CDialog(IDD_COORDONNEES_POINT, pParent), m_X(x), m_Y(y) {}

void CDialogEditCoordonnees::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_COORDONNEE_X, m_X);
  DDX_Text(pDX, IDC_COORDONNEE_Y, m_Y);
}
