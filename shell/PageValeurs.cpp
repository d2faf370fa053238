/*
 * Lists, each time the page is shown, the values of the attribute picked on the wizard's first
 * page, and reports the picked one by its 1-based number, 0 for none; a double click finishes the
 * wizard at once.
 */
#include "shell/PageValeurs.h"

#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsCadre.h"

#include <vector>

BEGIN_MESSAGE_MAP(CPageValeurs, CPropertyPage)
  ON_LBN_DBLCLK(IDC_WIND_LISTE, &CPageValeurs::OnDoubleClic)
END_MESSAGE_MAP()

CPageValeurs::CPageValeurs(const int* relationChoisie, const int* attributChoisi)
    : CPropertyPage(IDD_PAGE_VALEURS), RelationChoisie(relationChoisie), AttributChoisi(attributChoisi) {}

void CPageValeurs::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIND_LISTE, Liste);
}

BOOL CPageValeurs::OnSetActive() {
  if (CPropertySheet* feuille = Feuille()) feuille->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  Relation = RelationChoisie ? *RelationChoisie : 0;
  Attribut = AttributChoisi ? *AttributChoisi : 0;
  Liste.ResetContent();
  int n = 0;
  // Relation and attribute are both checked against their counts and for empty slots; any miss
  // leaves n at 0 and the list empty.
  if (Relation >= 1 && Relation <= BaseOuverte.NombreRelations && BaseOuverte.Relations[Relation]) {
    const RelationDico& r = *BaseOuverte.Relations[Relation];
    if (Attribut >= 1 && Attribut <= r.NombreAttributs && r.Attributs[Attribut]) n = r.Attributs[Attribut]->NombreValeurs;
  }
  Liste.InitStorage(n, 0);
  CurseurValeurs curseur;
  if (n > 0 && curseur.Ouvrir(&BaseOuverte, Relation, Attribut)) {
    // One byte more than the cursor's width, for the terminator.
    std::vector<char> texte(static_cast<std::size_t>(curseur.Largeur) + 1);
    for (int i = 1; i <= n; ++i) {
      curseur.LireValeurSuivante(texte.data());
      // The item data keeps the value's number i, so the choice maps back to the value whatever
      // the item's position in the list.
      Liste.SetItemData(Liste.AddString(texte.data()), static_cast<DWORD_PTR>(i));
    }
    curseur.Fermer();
  }
  return CPropertyPage::OnSetActive();
}

void CPageValeurs::OnDoubleClic() {
  CPropertySheet* feuille = Feuille();
  if (!feuille) return;
  // The modal result is set to finish before the Finish button is pressed, so a double click ends
  // the wizard as Finish does.
  feuille->m_nModalResult = ID_WIZFINISH;
  feuille->PressButton(PSBTN_FINISH);
}

BOOL CPageValeurs::OnWizardFinish() {
  // The page exchanges its list alone, read here itself: nothing to refuse.
  (void)UpdateData(TRUE);
  const int choix = Liste.GetCurSel();
  // No selection gives 0; otherwise the number kept in the item data.
  ValeurChoisie = choix < 0 ? 0 : static_cast<int>(Liste.GetItemData(choix));
  return CPropertyPage::OnWizardFinish();
}
