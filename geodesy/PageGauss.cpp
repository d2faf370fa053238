#include "geodesy/PageGauss.h"

#include "geodesy/AnglesPages.h"

BEGIN_MESSAGE_MAP(CPageGauss, CPageLamberttangente)
END_MESSAGE_MAP()

CPageGauss::~CPageGauss() = default;

BOOL CPageGauss::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Nothing is selected: the edit part shows the page's own factor.
  AjouterFacteursTransverses(m_ComboFacteur);
  CreerBulles();
  return TRUE;
}

BOOL CPageGauss::OnKillActive() {
  return CPageLamberttangente::OnKillActive();
}
