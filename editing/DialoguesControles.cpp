/*
 * Two small test dialogs that only exchange values with their fields. The interval dialog reads a
 * maximum and a minimum, each limited to 0 through 1e9. The overlay dialog reads a single radio
 * choice.
 */
#include "editing/DialoguesControles.h"

#include "platform/DataExchange.h"
#include "resources/IdentifiantsControles.h"

namespace {

constexpr double IntervalleMaximal = 1e9;

}  // namespace

BEGIN_MESSAGE_MAP(CDialogTestValeur, CDialog)
END_MESSAGE_MAP()

CDialogTestValeur::CDialogTestValeur(CWnd* pParent) : CDialog(IDD_TEST_VALEUR, pParent) {}

void CDialogTestValeur::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The maximum is read and checked first, so when it fails, the minimum is not read. No check
  // ties the minimum to the maximum.
  DDX_Text(pDX, IDC_INTERVALLE_MAXIMUM, m_Maximum);
  DDV_MinMaxDouble(pDX, m_Maximum, 0.0, IntervalleMaximal);
  DDX_Text(pDX, IDC_INTERVALLE_MINIMUM, m_Minimum);
  DDV_MinMaxDouble(pDX, m_Minimum, 0.0, IntervalleMaximal);
}

BEGIN_MESSAGE_MAP(CDialogTestSuperposition, CDialog)
END_MESSAGE_MAP()

CDialogTestSuperposition::CDialogTestSuperposition(CWnd* pParent) : CDialog(IDD_TEST_SUPERPOSITION, pParent) {}

void CDialogTestSuperposition::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The value counts from IDC_MODE_AU_FUR, so 0 selects that first radio.
  DDX_Radio(pDX, IDC_MODE_AU_FUR, m_Option);
}
