/*
 * Property page for a central meridian and a tangent point: the meridian, a latitude and the X/Y
 * of the origin. The constructor copies both angles and the origin into the members,
 * DoDataExchange binds them to the controls, and OnKillActive keeps the page until the exchange
 * and both angle checks pass.
 */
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
  EchangerMeridien(pDX, m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien, m_OuestMeridien);
  // This page passes 180 as the latitude bound and 2e7 to EchangerOrigine, twice the tangent
  // Lambert page's 1e7.
  EchangerLatitude(pDX, 180, m_DegresLatitude, m_MinutesLatitude, m_SecondesLatitude, m_SudLatitude);
  EchangerOrigine(pDX, m_X, m_Y, 20000000.0);
}

BOOL CPageMCPT::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  // The checks run in order, meridian then latitude. The first failure stops the page change, so
  // the latitude check never runs with a bad meridian.
  if (!VerifierMeridien(m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien)) return FALSE;
  if (!VerifierLatitude(m_DegresLatitude, m_MinutesLatitude, m_SecondesLatitude)) return FALSE;
  return CPropertyPage::OnKillActive();
}
