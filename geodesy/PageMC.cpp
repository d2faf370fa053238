#include "geodesy/PageMC.h"

#include "geodesy/AnglesPages.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

BEGIN_MESSAGE_MAP(CPageMC, CPropertyPage)
END_MESSAGE_MAP()

CPageMC::CPageMC() : CPropertyPage(IDD_PAGE_MC) {}

CPageMC::CPageMC(const CAngleDms& meridien)
    : CPropertyPage(IDD_PAGE_MC),
      m_DegresMeridien(meridien.Degres),
      m_MinutesMeridien(meridien.Minutes),
      m_SecondesMeridien(meridien.Secondes),
      m_OuestMeridien(meridien.Hemisphere) {}

CPageMC::~CPageMC() = default;

void CPageMC::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DEGRES_MERIDIEN, m_DegresMeridien);
  DDV_MinMaxInt(pDX, m_DegresMeridien, 0, 180);
  DDX_Text(pDX, IDC_MINUTES_MERIDIEN, m_MinutesMeridien);
  DDV_MinMaxInt(pDX, m_MinutesMeridien, 0, 59);
  DDX_Text(pDX, IDC_SECONDES_MERIDIEN, m_SecondesMeridien);
  DDV_MinMaxDouble(pDX, m_SecondesMeridien, 0.0, 59.9999);
  DDX_Radio(pDX, IDC_EST, m_OuestMeridien);
}

BOOL CPageMC::OnKillActive() {
  // A field that fails its check has shown its message already.
  if (!UpdateData(TRUE)) return FALSE;
  if (MinutesDArc(m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien) > 10800.0) {
    AfficherLongitudeInvalide();
    return FALSE;
  }
  return CPropertyPage::OnKillActive();
}
