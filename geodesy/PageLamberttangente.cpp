/*
 * Property page that edits a tangent Lambert projection: central meridian, tangent latitude, a
 * scale factor typed or picked in a combo, and the X/Y of the origin. The constructor seeds the
 * members from the projection, OnInitDialog fills the factor combo and creates its tooltip, and
 * DoDataExchange moves values between members and controls with range checks. OnKillActive keeps
 * the page open until that exchange and the meridian and latitude checks all pass.
 */
#include "geodesy/PageLamberttangente.h"

#include "commun/EnvironnementAffichage.h"
#include "geodesy/AnglesPages.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

#include <cstdio>

namespace {

// The scale factors of the tangent zones in use.
const double FacteursUsuels[] = {0.999625544, 0.999625769, 0.99987734, 0.99987742, 0.9998775, 0.99987771};

}  // namespace

BEGIN_MESSAGE_MAP(CPageLamberttangente, CPropertyPage)
END_MESSAGE_MAP()

CPageLamberttangente::CPageLamberttangente() : CPropertyPage(IDD_PAGE_LAMBERT_TANGENTE) {}

// Copies each angle field by field; the hemisphere flags go to m_OuestMeridien and m_SudLatitude.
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
  // Rejects a typed factor outside 0.9 to 1.1, so the page cannot be left with it.
  DDV_MinMaxDouble(pDX, m_FacteurEchelle, 0.9, 1.1);
  EchangerMeridien(pDX, m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien, m_OuestMeridien);
  // The tangent page passes 90 here and 1e7 to EchangerOrigine, where the tangent-point page
  // passes 180 and 2e7.
  EchangerLatitude(pDX, 90, m_DegresLatitude, m_MinutesLatitude, m_SecondesLatitude, m_SudLatitude);
  EchangerOrigine(pDX, m_X, m_Y, 10000000.0);
}

// Messages can arrive before OnInitDialog creates the tooltip, so they are relayed only once it
// has a window.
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
  // Index 0 is the page's own factor, so it stays selected when no usual factor equals it.
  int choisi = 0;
  for (int i = 0; i < static_cast<int>(sizeof FacteursUsuels / sizeof FacteursUsuels[0]); ++i) {
    std::snprintf(texte, sizeof texte, "%10.8f", FacteursUsuels[i]);
    int index = m_ComboFacteur.AddString(texte);
    // Only the first exact match moves the selection. With m_FacteurEchelle 0.99987742, the text
    // "0.99987742" is both entry 0 and the entry AddString returns for the fourth usual factor,
    // and that later entry is selected.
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

// Returning FALSE keeps this page active. The exchange runs first so the checks see what was
// typed.
BOOL CPageLamberttangente::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  if (!VerifierMeridien(m_DegresMeridien, m_MinutesMeridien, m_SecondesMeridien)) return FALSE;
  if (!VerifierLatitude(m_DegresLatitude, m_MinutesLatitude, m_SecondesLatitude)) return FALSE;
  return CPropertyPage::OnKillActive();
}
