#include "geodesy/PageGauss.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CPageGauss, CPageLamberttangente)
END_MESSAGE_MAP()

CPageGauss::~CPageGauss() = default;

BOOL CPageGauss::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Nothing is selected: the edit part shows the page's own factor.
  char texte[32];
  std::snprintf(texte, sizeof texte, "%6.4f", 0.9996);
  m_ComboFacteur.AddString(texte);
  std::snprintf(texte, sizeof texte, "%6.4f", 0.9999);
  m_ComboFacteur.AddString(texte);
  std::snprintf(texte, sizeof texte, "%6.4f", 1.0);
  m_ComboFacteur.AddString(texte);
  std::snprintf(texte, sizeof texte, "%14.12f", 1.000399787532);
  m_ComboFacteur.AddString(texte);
  std::snprintf(texte, sizeof texte, "%8.6f", 1.000458);
  m_ComboFacteur.AddString(texte);
  CreerBulles();
  return TRUE;
}

BOOL CPageGauss::OnKillActive() {
  return CPageLamberttangente::OnKillActive();
}
