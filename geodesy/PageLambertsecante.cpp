/*
 * Property page for the secant projections' parameters. It exchanges the central meridian, the two
 * standard parallels, the origin latitude and the origin coordinates with the dialog, mostly
 * through shared helpers. Whenever a degree field changes it clears the minutes and seconds of
 * angles at their bound, and it checks every angle again when the page is left. The parallels take
 * the origin's North/South choice once validation passes. Tool tips are created in OnInitDialog
 * and fed messages by PreTranslateMessage.
 */
#include "geodesy/PageLambertsecante.h"

#include "geodesy/AnglesPages.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

namespace {

// A half-turn of longitude or a quarter-turn of latitude has nothing beyond
// it: at the bound the minutes and seconds go back to 0.
void ArreterAuBord(int degres, int bord, int& minutes, double& secondes) {
  // Example: a meridian of 180 degrees 30 minutes 15 seconds becomes 180 degrees 0 minutes 0
  // seconds, while 179 degrees 30 minutes is left alone.
  if (degres != bord) return;
  minutes = 0;
  secondes = 0.0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPageLambertsecante, CPropertyPage)
ON_EN_CHANGE(IDC_DEGRES_MERIDIEN, &CPageLambertsecante::OnChangeDegres)
ON_EN_CHANGE(IDC_DEGRES_LATITUDE, &CPageLambertsecante::OnChangeDegres)
ON_EN_CHANGE(IDC_DEGRES_PARALLELE1, &CPageLambertsecante::OnChangeDegres)
ON_EN_CHANGE(IDC_DEGRES_PARALLELE2, &CPageLambertsecante::OnChangeDegres)
END_MESSAGE_MAP()

CPageLambertsecante::CPageLambertsecante() : CPropertyPage(IDD_PAGE_LAMBERT_SECANTE) {}

// Each angle is split into degree, minute, second and hemisphere fields. The parallels'
// hemispheres are stored here but replaced by the origin's in OnKillActive.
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
  CPropertyPage::DoDataExchange(pDX);
  EchangerMeridien(pDX, m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien, m_OuestMeridien);
  EchangerAngle(pDX, IDC_DEGRES_PARALLELE1, IDC_MINUTES_PARALLELE1, IDC_SECONDES_PARALLELE1, 90, m_DegresParallele1,
                m_MinutesParallele1, m_SecondesParallele1);
  EchangerAngle(pDX, IDC_DEGRES_PARALLELE2, IDC_MINUTES_PARALLELE2, IDC_SECONDES_PARALLELE2, 90, m_DegresParallele2,
                m_MinutesParallele2, m_SecondesParallele2);
  // North/South is read before the seconds here: a failed check on them
  // leaves the hemisphere taken, and the page writes it back as it is.
  DDX_Text(pDX, IDC_DEGRES_LATITUDE, m_DegresLatitude);
  // Degrees 0 to 90, minutes 0 to 59, seconds 0 to 59.9999. A value such as 90 degrees 30 minutes
  // passes these checks, and OnChangeDegres clears it to 90 degrees 0 minutes.
  DDV_MinMaxInt(pDX, m_DegresLatitude, 0, 90);
  DDX_Text(pDX, IDC_MINUTES_LATITUDE, m_MinutesLatitude);
  DDV_MinMaxInt(pDX, m_MinutesLatitude, 0, 59);
  DDX_Radio(pDX, IDC_NORD, m_SudLatitude);
  DDX_Text(pDX, IDC_SECONDES_LATITUDE, m_SecondesLatitude);
  DDV_MinMaxDouble(pDX, m_SecondesLatitude, 0.0, 59.9999);
  EchangerOrigine(pDX, m_X, m_Y, 10000000.0);
}

BOOL CPageLambertsecante::PreTranslateMessage(MSG* pMsg) {
  // The tool tip window exists only after OnInitDialog, so earlier messages are not relayed.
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
  // If any field fails its check, nothing is clamped or written back. Otherwise each angle at its
  // bound is zeroed and the values return to the controls.
  if (!UpdateData(TRUE)) return;
  ArreterAuBord(m_DegresMeridien, 180, m_MinutesMeridien, m_SecondesMeridien);
  ArreterAuBord(m_DegresLatitude, 90, m_MinutesLatitude, m_SecondesLatitude);
  ArreterAuBord(m_DegresParallele1, 90, m_MinutesParallele1, m_SecondesParallele1);
  ArreterAuBord(m_DegresParallele2, 90, m_MinutesParallele2, m_SecondesParallele2);
  UpdateData(FALSE);
}

BOOL CPageLambertsecante::OnKillActive() {
  // Returning FALSE keeps the user on this page.
  if (!UpdateData(TRUE)) return FALSE;
  if (!VerifierMeridien(m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien)) return FALSE;
  // One message at most: the first latitude out of range stops the others.
  if (!VerifierLatitude(m_DegresLatitude, m_MinutesLatitude, m_SecondesLatitude) ||
      !VerifierLatitude(m_DegresParallele1, m_MinutesParallele1, m_SecondesParallele1) ||
      !VerifierLatitude(m_DegresParallele2, m_MinutesParallele2, m_SecondesParallele2))
    return FALSE;
  // Runs only after every check passes, so a rejected page leaves the parallels' hemispheres
  // untouched.
  m_SudParallele1 = m_SudLatitude;
  m_SudParallele2 = m_SudLatitude;
  return CPropertyPage::OnKillActive();
}
