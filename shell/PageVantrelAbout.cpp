#include "shell/PageVantrelAbout.h"

#include "commun/EnvironnementAffichage.h"
#include "shell/VantrelApp.h"

#include "platform/PropertySheet.h"

IMPLEMENT_DYNCREATE(CPageVantrelAbout, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageVantrelAbout, CPropertyPage)
END_MESSAGE_MAP()

CPageVantrelAbout::CPageVantrelAbout() : CPropertyPage(220) {}
CPageVantrelAbout::~CPageVantrelAbout() = default;

void CVantrelApp::OnAppAbout() {
  CPropertySheet feuille(Environnement.Texte("A propos de Vantrel...", "Acerca de Vantrel...", "About Vantrel..."));
  CPageVantrelAbout premiere;
  CPropertyPage deuxieme(221);
  CPropertyPage troisieme(222);
  feuille.AddPage(&premiere);
  feuille.AddPage(&deuxieme);
  feuille.AddPage(&troisieme);
  feuille.DoModal();
}
