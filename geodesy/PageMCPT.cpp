#include "geodesy/PageMCPT.h"

#include "geodesy/AnglesPages.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

BEGIN_MESSAGE_MAP(CPageMCPT, CPropertyPage)
END_MESSAGE_MAP()

CPageMCPT::CPageMCPT() : CPropertyPage(IDD_PAGE_MCPT) {}

CPageMCPT::CPageMCPT(const CAngleDms& meridien, const CAngleDms& latitude, double x, double y)
    : CPropertyPage(IDD_PAGE_MCPT),
      m_DegresMeridien(meridien.Degres),
      m_OuestMeridien(meridien.Hemisphere),
      m_MinutesMeridien(meridien.Minutes),
      m_SecondesMeridien(meridien.Secondes),
      m_DegresLatitude(latitude.Degres),
      m_MinutesLatitude(latitude.Minutes),
      m_SudLatitude(latitude.Hemisphere),
      m_SecondesLatitude(latitude.Secondes),
      m_X(x),
      m_Y(y) {}

CPageMCPT::~CPageMCPT() = default;

void CPageMCPT::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DEGRES_MERIDIEN, m_DegresMeridien);
  DDV_MinMaxInt(pDX, m_DegresMeridien, 0, 180);
  DDX_Text(pDX, IDC_MINUTES_MERIDIEN, m_MinutesMeridien);
  DDV_MinMaxInt(pDX, m_MinutesMeridien, 0, 59);
  DDX_Text(pDX, IDC_SECONDES_MERIDIEN, m_SecondesMeridien);
  DDV_MinMaxDouble(pDX, m_SecondesMeridien, 0.0, 59.9999);
  DDX_Radio(pDX, IDC_EST, m_OuestMeridien);
  DDX_Text(pDX, IDC_DEGRES_LATITUDE, m_DegresLatitude);
  DDV_MinMaxInt(pDX, m_DegresLatitude, 0, 180);
  DDX_Text(pDX, IDC_MINUTES_LATITUDE, m_MinutesLatitude);
  DDV_MinMaxInt(pDX, m_MinutesLatitude, 0, 59);
  DDX_Text(pDX, IDC_SECONDES_LATITUDE, m_SecondesLatitude);
  DDV_MinMaxDouble(pDX, m_SecondesLatitude, 0.0, 59.9999);
  DDX_Radio(pDX, IDC_NORD, m_SudLatitude);
  DDX_Text(pDX, IDC_X_ORIGINE, m_X);
  DDV_MinMaxDouble(pDX, m_X, 0.0, 20000000.0);
  DDX_Text(pDX, IDC_Y_ORIGINE, m_Y);
  DDV_MinMaxDouble(pDX, m_Y, 0.0, 20000000.0);
}

BOOL CPageMCPT::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  if (MinutesDArc(m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien) > 10800.0) {
    AfficherLongitudeInvalide();
    return FALSE;
  }
  if (MinutesDArc(m_DegresLatitude, m_MinutesLatitude, m_SecondesLatitude) > 5400.0) {
    AfficherLatitudeInvalide();
    return FALSE;
  }
  return CPropertyPage::OnKillActive();
}
