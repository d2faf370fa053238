/*
 * Property page for the central meridian alone. The constructor seeds degrees, minutes, seconds
 * and the west flag, DoDataExchange binds them to their controls, and OnKillActive refuses to
 * leave the page until the exchange and the meridian check both pass.
 */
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
  EchangerMeridien(pDX, m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien, m_OuestMeridien);
}

BOOL CPageMC::OnKillActive() {
  // A field that fails its check has shown its message already.
  if (!UpdateData(TRUE)) return FALSE;
  // The meridian is only range-checked here, after the exchange has filled the members from the
  // controls.
  if (!VerifierMeridien(m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien)) return FALSE;
  return CPropertyPage::OnKillActive();
}
