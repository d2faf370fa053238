#include "geodesy/PageLambertsecante.h"

#include "geodesy/AnglesPages.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

BEGIN_MESSAGE_MAP(CPageLambertsecante, CPropertyPage)
ON_EN_CHANGE(IDC_DEGRES_MERIDIEN, &CPageLambertsecante::OnChangeDegres)
ON_EN_CHANGE(IDC_DEGRES_LATITUDE, &CPageLambertsecante::OnChangeDegres)
ON_EN_CHANGE(IDC_DEGRES_PARALLELE1, &CPageLambertsecante::OnChangeDegres)
ON_EN_CHANGE(IDC_DEGRES_PARALLELE2, &CPageLambertsecante::OnChangeDegres)
END_MESSAGE_MAP()

CPageLambertsecante::CPageLambertsecante() : CPropertyPage(IDD_PAGE_LAMBERT_SECANTE) {}

CPageLambertsecante::CPageLambertsecante(const CAngleDms& meridien, const CAngleDms& latitude,
                                         const CAngleDms& parallele1, const CAngleDms& parallele2, double x, double y)
    : CPropertyPage(IDD_PAGE_LAMBERT_SECANTE),
      m_OuestMeridien(meridien.Hemisphere),
      m_DegresMeridien(meridien.Degres),
      m_MinutesMeridien(meridien.Minutes),
      m_SecondesMeridien(meridien.Secondes),
      m_DegresParallele1(parallele1.Degres),
      m_MinutesParallele1(parallele1.Minutes),
      m_SecondesParallele1(parallele1.Secondes),
      m_SudParallele1(parallele1.Hemisphere),
      m_DegresParallele2(parallele2.Degres),
      m_MinutesParallele2(parallele2.Minutes),
      m_SecondesParallele2(parallele2.Secondes),
      m_SudParallele2(parallele2.Hemisphere),
      m_DegresLatitude(latitude.Degres),
      m_MinutesLatitude(latitude.Minutes),
      m_SudLatitude(latitude.Hemisphere),
      m_SecondesLatitude(latitude.Secondes),
      m_X(x),
      m_Y(y) {}

CPageLambertsecante::~CPageLambertsecante() = default;

void CPageLambertsecante::DoDataExchange(CDataExchange* pDX) {
  bool avant = m_EchangeEnCours;
  m_EchangeEnCours = true;
  try {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DEGRES_MERIDIEN, m_DegresMeridien);
    DDV_MinMaxInt(pDX, m_DegresMeridien, 0, 180);
    DDX_Text(pDX, IDC_MINUTES_MERIDIEN, m_MinutesMeridien);
    DDV_MinMaxInt(pDX, m_MinutesMeridien, 0, 59);
    DDX_Text(pDX, IDC_SECONDES_MERIDIEN, m_SecondesMeridien);
    DDV_MinMaxDouble(pDX, m_SecondesMeridien, 0.0, 59.9999);
    DDX_Radio(pDX, IDC_EST, m_OuestMeridien);
    DDX_Text(pDX, IDC_DEGRES_PARALLELE1, m_DegresParallele1);
    DDV_MinMaxInt(pDX, m_DegresParallele1, 0, 90);
    DDX_Text(pDX, IDC_MINUTES_PARALLELE1, m_MinutesParallele1);
    DDV_MinMaxInt(pDX, m_MinutesParallele1, 0, 59);
    DDX_Text(pDX, IDC_SECONDES_PARALLELE1, m_SecondesParallele1);
    DDV_MinMaxDouble(pDX, m_SecondesParallele1, 0.0, 59.9999);
    DDX_Text(pDX, IDC_DEGRES_PARALLELE2, m_DegresParallele2);
    DDV_MinMaxInt(pDX, m_DegresParallele2, 0, 90);
    DDX_Text(pDX, IDC_MINUTES_PARALLELE2, m_MinutesParallele2);
    DDV_MinMaxInt(pDX, m_MinutesParallele2, 0, 59);
    DDX_Text(pDX, IDC_SECONDES_PARALLELE2, m_SecondesParallele2);
    DDV_MinMaxDouble(pDX, m_SecondesParallele2, 0.0, 59.9999);
    DDX_Text(pDX, IDC_DEGRES_LATITUDE, m_DegresLatitude);
    DDV_MinMaxInt(pDX, m_DegresLatitude, 0, 90);
    DDX_Text(pDX, IDC_MINUTES_LATITUDE, m_MinutesLatitude);
    DDV_MinMaxInt(pDX, m_MinutesLatitude, 0, 59);
    DDX_Radio(pDX, IDC_NORD, m_SudLatitude);
    DDX_Text(pDX, IDC_SECONDES_LATITUDE, m_SecondesLatitude);
    DDV_MinMaxDouble(pDX, m_SecondesLatitude, 0.0, 59.9999);
    DDX_Text(pDX, IDC_X_ORIGINE, m_X);
    DDV_MinMaxDouble(pDX, m_X, 0.0, 10000000.0);
    DDX_Text(pDX, IDC_Y_ORIGINE, m_Y);
    DDV_MinMaxDouble(pDX, m_Y, 0.0, 10000000.0);
  } catch (...) {
    m_EchangeEnCours = avant;
    throw;
  }
  m_EchangeEnCours = avant;
}

BOOL CPageLambertsecante::PreTranslateMessage(MSG* pMsg) {
  if (m_Bulles.m_hWnd) m_Bulles.RelayEvent(pMsg);
  return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CPageLambertsecante::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_Bulles.Create(this);
  m_Bulles.Activate(TRUE);
  return TRUE;
}

void CPageLambertsecante::OnChangeDegres() {
  if (m_EchangeEnCours) return;
  UpdateData(TRUE);
  // A half-turn of longitude or a quarter-turn of latitude has nothing beyond it.
  if (m_DegresMeridien == 180) {
    m_MinutesMeridien = 0;
    m_SecondesMeridien = 0.0;
  }
  if (m_DegresLatitude == 90) {
    m_MinutesLatitude = 0;
    m_SecondesLatitude = 0.0;
  }
  if (m_DegresParallele1 == 90) {
    m_MinutesParallele1 = 0;
    m_SecondesParallele1 = 0.0;
  }
  if (m_DegresParallele2 == 90) {
    m_MinutesParallele2 = 0;
    m_SecondesParallele2 = 0.0;
  }
  UpdateData(FALSE);
}

BOOL CPageLambertsecante::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  if (MinutesDArc(m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien) > 10800.0) {
    AfficherLongitudeInvalide();
    return FALSE;
  }
  if (MinutesDArc(m_DegresLatitude, m_MinutesLatitude, m_SecondesLatitude) > 5400.0 ||
      MinutesDArc(m_DegresParallele1, m_MinutesParallele1, m_SecondesParallele1) > 5400.0 ||
      MinutesDArc(m_DegresParallele2, m_MinutesParallele2, m_SecondesParallele2) > 5400.0) {
    AfficherLatitudeInvalide();
    return FALSE;
  }
  m_SudParallele1 = m_SudLatitude;
  m_SudParallele2 = m_SudLatitude;
  return CPropertyPage::OnKillActive();
}
