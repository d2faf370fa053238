#include "geodesy/PageLamberttangente.h"

#include "geodesy/AnglesPages.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"
#include "shell/EnvironnementAffichage.h"

#include <cstdio>

namespace {

// The scale factors of the tangent zones in use.
const double FacteursUsuels[] = {0.999625544, 0.999625769, 0.99987734, 0.99987742, 0.9998775, 0.99987771};

}  // namespace

BEGIN_MESSAGE_MAP(CPageLamberttangente, CPropertyPage)
END_MESSAGE_MAP()

CPageLamberttangente::CPageLamberttangente() : CPropertyPage(IDD_PAGE_LAMBERT_TANGENTE) {}

CPageLamberttangente::CPageLamberttangente(const CAngleDms& meridien, const CAngleDms& latitude, double facteurEchelle,
                                           double x, double y)
    : CPropertyPage(IDD_PAGE_LAMBERT_TANGENTE),
      m_FacteurEchelle(facteurEchelle),
      m_OuestMeridien(meridien.Hemisphere),
      m_DegresMeridien(meridien.Degres),
      m_MinutesMeridien(meridien.Minutes),
      m_SecondesMeridien(meridien.Secondes),
      m_DegresLatitude(latitude.Degres),
      m_MinutesLatitude(latitude.Minutes),
      m_SudLatitude(latitude.Hemisphere),
      m_SecondesLatitude(latitude.Secondes),
      m_X(x),
      m_Y(y) {}

CPageLamberttangente::~CPageLamberttangente() = default;

void CPageLamberttangente::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FACTEUR_ECHELLE, m_ComboFacteur);
  EchangerTexteCombo(pDX, IDC_FACTEUR_ECHELLE, m_FacteurEchelle);
  DDV_MinMaxDouble(pDX, m_FacteurEchelle, 0.9, 1.1);
  DDX_Text(pDX, IDC_DEGRES_MERIDIEN, m_DegresMeridien);
  DDV_MinMaxInt(pDX, m_DegresMeridien, 0, 180);
  DDX_Text(pDX, IDC_MINUTES_MERIDIEN, m_MinutesMeridien);
  DDV_MinMaxInt(pDX, m_MinutesMeridien, 0, 59);
  DDX_Text(pDX, IDC_SECONDES_MERIDIEN, m_SecondesMeridien);
  DDV_MinMaxDouble(pDX, m_SecondesMeridien, 0.0, 59.9999);
  DDX_Radio(pDX, IDC_EST, m_OuestMeridien);
  DDX_Text(pDX, IDC_DEGRES_LATITUDE, m_DegresLatitude);
  DDV_MinMaxInt(pDX, m_DegresLatitude, 0, 90);
  DDX_Text(pDX, IDC_MINUTES_LATITUDE, m_MinutesLatitude);
  DDV_MinMaxInt(pDX, m_MinutesLatitude, 0, 59);
  DDX_Text(pDX, IDC_SECONDES_LATITUDE, m_SecondesLatitude);
  DDV_MinMaxDouble(pDX, m_SecondesLatitude, 0.0, 59.9999);
  DDX_Radio(pDX, IDC_NORD, m_SudLatitude);
  DDX_Text(pDX, IDC_X_ORIGINE, m_X);
  DDV_MinMaxDouble(pDX, m_X, 0.0, 10000000.0);
  DDX_Text(pDX, IDC_Y_ORIGINE, m_Y);
  DDV_MinMaxDouble(pDX, m_Y, 0.0, 10000000.0);
}

BOOL CPageLamberttangente::PreTranslateMessage(MSG* pMsg) {
  if (m_Bulles.m_hWnd) m_Bulles.RelayEvent(pMsg);
  return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CPageLamberttangente::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The page's own factor first, then the usual ones, all with eight
  // decimals: the text chosen is what the page reads back.
  char texte[32];
  m_ComboFacteur.ResetContent();
  std::snprintf(texte, sizeof texte, "%10.8f", m_FacteurEchelle);
  m_ComboFacteur.AddString(texte);
  int choisi = 0;
  for (int i = 0; i < static_cast<int>(sizeof FacteursUsuels / sizeof FacteursUsuels[0]); ++i) {
    std::snprintf(texte, sizeof texte, "%10.8f", FacteursUsuels[i]);
    int index = m_ComboFacteur.AddString(texte);
    if (choisi == 0 && FacteursUsuels[i] == m_FacteurEchelle) choisi = index;
  }
  m_ComboFacteur.SetCurSel(choisi);
  CreerBulles();
  return TRUE;
}

void CPageLamberttangente::CreerBulles() {
  m_Bulles.Create(this);
  m_Bulles.AddTool(&m_ComboFacteur, Environnement.Texte("Facteur d'échelle", "Factor de escala", "Scale factor"));
  m_Bulles.Activate(TRUE);
}

BOOL CPageLamberttangente::OnKillActive() {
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
