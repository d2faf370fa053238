/*
 * Defines the About sheet's first page and the application's About command, which shows it
 * followed by two plain pages built from their templates.
 */
#include "shell/PageVantrelAbout.h"

#include "commun/EnvironnementAffichage.h"
#include "shell/VantrelApp.h"

#include "platform/PropertySheet.h"
#include "resources/IdentifiantsShell.h"

IMPLEMENT_DYNCREATE(CPageVantrelAbout, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageVantrelAbout, CPropertyPage)
END_MESSAGE_MAP()

CPageVantrelAbout::CPageVantrelAbout() : CPropertyPage(IDD_PAGE_APROPOS_VANTREL) {}
CPageVantrelAbout::~CPageVantrelAbout() = default;

void CVantrelApp::OnAppAbout() {
  CPropertySheet feuille(Environnement.Texte("A propos de Vantrel...", "Acerca de Vantrel...", "About Vantrel..."));
  CPageVantrelAbout premiere;
  // The pages are locals that outlive DoModal, which returns only when the sheet closes.
  CPropertyPage deuxieme(IDD_PAGE_APROPOS_ORBETH);
  CPropertyPage troisieme(IDD_PAGE_APROPOS_BIBLIOTHEQUES);
  feuille.AddPage(&premiere);
  feuille.AddPage(&deuxieme);
  feuille.AddPage(&troisieme);
  feuille.DoModal();
}
