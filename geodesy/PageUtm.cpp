/*
 * Property page for a UTM or transverse Mercator projection that keeps the zone combo and the
 * central meridian in step. Picking a zone writes the meridian of that zone into the members and
 * the controls. Editing the meridian or its hemisphere reselects the zone through IndexZoneUtm.
 * Three buttons fill the usual false easting and northing, and OnKillActive checks the meridian
 * before the page can be left.
 */
#include "geodesy/PageUtm.h"

#include "commun/EnvironnementAffichage.h"
#include "geodesy/AnglesPages.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CPageUtm, CPropertyPage)
ON_CBN_SELCHANGE(IDC_ZONE_UTM, &CPageUtm::OnSelectionZone)
ON_EN_CHANGE(IDC_DEGRES_MERIDIEN, &CPageUtm::OnChangeMeridien)
ON_EN_CHANGE(IDC_MINUTES_MERIDIEN, &CPageUtm::OnChangeMeridien)
ON_EN_CHANGE(IDC_SECONDES_MERIDIEN, &CPageUtm::OnChangeMeridien)
ON_BN_CLICKED(IDC_EST, &CPageUtm::OnChoixHemisphere)
ON_BN_CLICKED(IDC_OUEST, &CPageUtm::OnChoixHemisphere)
ON_BN_CLICKED(IDC_UTM, &CPageUtm::OnUtm)
ON_BN_CLICKED(IDC_UTM_NORD, &CPageUtm::OnUtmNord)
ON_BN_CLICKED(IDC_UTM_SUD, &CPageUtm::OnUtmSud)
END_MESSAGE_MAP()

CPageUtm::CPageUtm() : CPropertyPage(IDD_PAGE_UTM) {}

CPageUtm::CPageUtm(const CAngleDms& meridien, double facteurEchelle, double x, double y)
    : CPropertyPage(IDD_PAGE_UTM),
      m_FacteurEchelle(facteurEchelle),
      m_DegresMeridien(meridien.Degres),
      m_MinutesMeridien(meridien.Minutes),
      m_SecondesMeridien(meridien.Secondes),
      m_OuestMeridien(meridien.Hemisphere),
      m_X(x),
      m_Y(y) {}

CPageUtm::~CPageUtm() = default;

void CPageUtm::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ZONE_UTM, m_ComboZone);
  DDX_Control(pDX, IDC_FACTEUR_ECHELLE, m_ComboFacteur);
  EchangerTexteCombo(pDX, IDC_FACTEUR_ECHELLE, m_FacteurEchelle);
  DDV_MinMaxDouble(pDX, m_FacteurEchelle, 0.9, 1.1);
  EchangerMeridien(pDX, m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien, m_OuestMeridien);
  DDX_Text(pDX, IDC_X, m_X);
  DDX_Text(pDX, IDC_Y, m_Y);
}

BOOL CPageUtm::PreTranslateMessage(MSG* pMsg) {
  if (m_Bulles.m_hWnd) m_Bulles.RelayEvent(pMsg);
  return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CPageUtm::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  char texte[32];
  // Entries 0 to 59 hold zones 1 to 60, so a zone is its index plus one; "no" follows as entry 60.
  for (int zone = 1; zone <= 60; ++zone) {
    std::snprintf(texte, sizeof texte, "%d", zone);
    m_ComboZone.AddString(texte);
  }
  m_ComboZone.AddString("no");
  // A degree count outside 0 to 180 leaves the zone combo with no selection.
  if (m_DegresMeridien >= 0 && m_DegresMeridien <= 180) SelectionnerZone();

  // The edit part keeps the page's own factor; these are the usual ones.
  AjouterFacteursTransverses(m_ComboFacteur);

  m_Bulles.Create(this);
  m_Bulles.AddTool(&m_ComboFacteur, Environnement.Texte("Facteur d'échelle", "Factor de escala", "Scale factor"));
  m_Bulles.AddTool(&m_ComboZone, Environnement.Texte("Zone UTM (de 1 à 30 dans chaque hémisphère)",
                                                     "Zona UTM (de 1 a 30 en cada hemisferio)",
                                                     "UTM Zone (from 1 to 30 in each hemisphere)"));
  m_Bulles.Activate(TRUE);
  return TRUE;
}

void CPageUtm::SelectionnerZone() {
  m_ComboZone.SetCurSel(IndexZoneUtm(m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien, m_OuestMeridien));
}

void CPageUtm::OnSelectionZone() {
  // The other fields are read first, so the UpdateData(FALSE) below writes them back as the user
  // left them.
  if (!UpdateData(TRUE)) return;
  int index = m_ComboZone.GetCurSel();
  // Indices from IndexSansZoneUtm on, and no selection (-1), leave the meridian unchanged.
  if (index < 0 || index >= IndexSansZoneUtm) return;
  int zone = index + 1;
  // Zones 31 to 60 are east: zone 31 gives 3°E and zone 60 gives 177°E. Zones 1 to 30 are west:
  // zone 1 gives 177°W and zone 30 gives 3°W.
  if (zone > 30) {
    m_OuestMeridien = 0;
    m_DegresMeridien = 6 * zone - 183;
  } else {
    m_OuestMeridien = 1;
    m_DegresMeridien = 183 - 6 * zone;
  }
  m_MinutesMeridien = 0;
  m_SecondesMeridien = 0.0;
  UpdateData(FALSE);
}

void CPageUtm::OnChangeMeridien() {
  // A change can arrive before the zone combo is attached to its control, and nothing is done
  // then.
  if (!m_ComboZone.m_hWnd) return;
  if (!UpdateData(TRUE)) return;
  if (m_DegresMeridien >= 0 && m_DegresMeridien <= 180) SelectionnerZone();
}

void CPageUtm::OnChoixHemisphere() {
  // Unlike a degree change, a hemisphere change reselects the zone without a 0 to 180 test on the
  // degrees.
  if (!m_ComboZone.m_hWnd) return;
  if (!UpdateData(TRUE)) return;
  SelectionnerZone();
}

// The three buttons write their one field only, so that what the user has
// typed elsewhere on the page and not yet taken stays as it is.
void CPageUtm::OnUtm() {
  m_X = 500000.0;
  SetDlgItemText(IDC_X, "500000");
}

void CPageUtm::OnUtmNord() {
  m_Y = 0.0;
  SetDlgItemText(IDC_Y, "0");
}

void CPageUtm::OnUtmSud() {
  m_Y = 10000000.0;
  SetDlgItemText(IDC_Y, "10000000");
}

// Only the meridian is checked here. The factor range and the coordinates are covered by the
// exchange.
BOOL CPageUtm::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  if (!VerifierMeridien(m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien)) return FALSE;
  return CPropertyPage::OnKillActive();
}
