/*
 * Runs a modal dialog and two property pages that let the user pick a relation, or a relation and
 * then one of its attributes, from trees filled from the open database. Each keeps its choice in
 * RelationChoisie, and the second page also in AttributChoisi, taken from its trees. A missing
 * choice shows a warning in the display language and keeps the user where they are. A double-click
 * stands for OK, Next or Finish, depending on whether the page is the sheet's last. The
 * relation-and-attribute page refills its attribute tree when the chosen relation changes, and
 * labels the chosen attribute by name.
 */
#include "database/DialogRelation.h"

#include "commun/EnvironnementAffichage.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsExplorateur.h"

namespace {

// Both warnings are exclamation boxes whose text Environnement.Texte picks among French, Spanish
// and English.
void AvertirRelation() {
  AfxMessageBox(Environnement.Texte("Veuillez choisir une relation.", "Por favor elija una relación.",
                                    "Please, select a relation."),
                MB_OK | MB_ICONEXCLAMATION);
}

void AvertirAttribut() {
  AfxMessageBox(Environnement.Texte("Veuillez choisir un attribut.", "Por favor elija un atributo.",
                                    "Please, select an attribute."),
                MB_OK | MB_ICONEXCLAMATION);
}

// True only on the sheet's last page: with 3 pages, only at active index 2. A page outside any
// sheet counts as not last.
bool DernierePage(CPropertyPage& page) {
  CPropertySheet* feuille = page.Feuille();
  return feuille && feuille->GetPageCount() == feuille->GetActiveIndex() + 1;
}

}  // namespace

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogRelation, CDialog)
ON_NOTIFY(NM_DBLCLK, IDC_ARBRE_RELATIONS, &CDialogRelation::OnDoubleClic)
END_MESSAGE_MAP()

CDialogRelation::CDialogRelation(SessionBase* base, int masque, CWnd* parent)
    : CDialog(IDD_RELATION, parent), Base(base), MasqueRelations(masque) {}

void CDialogRelation::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ARBRE_RELATIONS, Arbre);
}

BOOL CDialogRelation::OnInitDialog() {
  CDialog::OnInitDialog();
  // Reset before the tree is filled, so the choice of an earlier run does not carry over.
  RelationChoisie = 0;
  Arbre.RemplirRelations(Base, MasqueRelations);
  // An empty Titre keeps the caption of the dialog resource.
  if (Titre[0]) SetWindowText(Titre);
  return TRUE;
}

void CDialogRelation::OnOK() {
  // The dialog exchanges its tree alone, read here itself: nothing to refuse.
  (void)UpdateData(TRUE);
  // A result of 0 means no relation is selected, and the dialog stays open.
  RelationChoisie = Arbre.RelationChoisie();
  if (!RelationChoisie) {
    AvertirRelation();
    return;
  }
  CDialog::OnOK();
}

// A double-click acts as the OK button, so it closes the dialog only with a relation selected.
void CDialogRelation::OnDoubleClic(NMHDR*, LRESULT* resultat) {
  OnOK();
  if (resultat) *resultat = 0;
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageRelation, CPropertyPage)
ON_NOTIFY(NM_DBLCLK, IDC_ARBRE_RELATIONS, &CPageRelation::OnDoubleClic)
END_MESSAGE_MAP()

CPageRelation::CPageRelation(SessionBase* base, int masque)
    : CPropertyPage(IDD_PAGE_RELATION), Base(base), MasqueRelations(masque) {}

void CPageRelation::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ARBRE_RELATIONS, Arbre);
}

BOOL CPageRelation::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  RelationChoisie = 0;
  Arbre.RemplirRelations(Base, MasqueRelations);
  return TRUE;
}

int CPageRelation::LireChoix() {
  // The page exchanges its tree alone, read here itself: nothing to refuse.
  (void)UpdateData(TRUE);
  RelationChoisie = Arbre.RelationChoisie();
  return RelationChoisie;
}

BOOL CPageRelation::OnSetActive() {
  // This page offers Next only, whatever its place in the sheet.
  if (Feuille()) Feuille()->SetWizardButtons(PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

// Leaving the page by Next, Back or another tab is refused while no relation is chosen.
BOOL CPageRelation::OnKillActive() {
  if (!LireChoix()) {
    AvertirRelation();
    return FALSE;
  }
  return CPropertyPage::OnKillActive();
}

// Unlike OnKillActive, the base OnOK is reached even after the warning.
void CPageRelation::OnOK() {
  if (!LireChoix()) AvertirRelation();
  CPropertyPage::OnOK();
}

void CPageRelation::OnDoubleClic(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  if (!LireChoix()) {
    AvertirRelation();
    return;
  }
  // OK on the sheet's last page, Next otherwise; nothing is pressed without a choice.
  if (Feuille()) Feuille()->PressButton(DernierePage(*this) ? PSBTN_OK : PSBTN_NEXT);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageRelationAttribut, CPropertyPage)
ON_NOTIFY(TVN_SELCHANGED, IDC_ARBRE_RELATIONS, &CPageRelationAttribut::OnChoixRelation)
ON_NOTIFY(TVN_SELCHANGED, IDC_ARBRE_ATTRIBUTS, &CPageRelationAttribut::OnChoixAttribut)
ON_NOTIFY(NM_DBLCLK, IDC_ARBRE_ATTRIBUTS, &CPageRelationAttribut::OnDoubleClicAttribut)
END_MESSAGE_MAP()

CPageRelationAttribut::CPageRelationAttribut(SessionBase* base, int masqueRelations, int masqueAttributs)
    : CPropertyPage(IDD_PAGE_RELATION_ATTRIBUT),
      Base(base),
      MasqueRelations(masqueRelations),
      MasqueAttributs(masqueAttributs) {}

void CPageRelationAttribut::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ARBRE_RELATIONS, ArbreRelations);
  DDX_Control(pDX, IDC_ARBRE_ATTRIBUTS, ArbreAttributs);
  DDX_Control(pDX, IDC_LIBELLE_CHOIX, LibelleAttribut);
}

BOOL CPageRelationAttribut::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  RelationChoisie = AttributChoisi = 0;
  ArbreRelations.RemplirRelations(Base, MasqueRelations);
  return TRUE;
}

void CPageRelationAttribut::OnChoixRelation(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  const int relation = ArbreRelations.RelationChoisie();
  // Only a change of relation clears the attribute and refills its tree. Selecting the same
  // relation again keeps the attribute choice.
  if (relation == RelationChoisie) return;
  RelationChoisie = relation;
  AttributChoisi = 0;
  ArbreAttributs.RemplirAttributs(Base, RelationChoisie, MasqueAttributs, 0);
}

void CPageRelationAttribut::OnChoixAttribut(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  AttributChoisi = ArbreAttributs.AttributChoisi();
  // The indexes are checked against the table, so a choice with no matching relation or attribute
  // shows "nothing" in the label.
  const RelationDico* r =
      Base && RelationChoisie >= 1 && RelationChoisie <= Base->NombreRelations ? Base->Relations[RelationChoisie]
                                                                                : nullptr;
  if (r && AttributChoisi >= 1 && AttributChoisi <= r->NombreAttributs && r->Attributs[AttributChoisi])
    LibelleAttribut.SetWindowText(r->Attributs[AttributChoisi]->Nom);
  else
    LibelleAttribut.SetWindowText(Environnement.Texte("aucun", "ninguno", "nothing"));
}

void CPageRelationAttribut::OnDoubleClicAttribut(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  // AttributChoisi is set only by the attribute tree's selection, which OnChoixAttribut records.
  if (!AttributChoisi) {
    AvertirAttribut();
    return;
  }
  CPropertySheet* feuille = Feuille();
  if (!feuille) return;
  if (DernierePage(*this)) {
    // The sheet's modal result is set to ID_WIZFINISH before Finish is pressed, so a modal run
    // ends with that result.
    feuille->m_nModalResult = ID_WIZFINISH;
    feuille->PressButton(PSBTN_FINISH);
  } else {
    feuille->PressButton(PSBTN_NEXT);
  }
}

BOOL CPageRelationAttribut::OnSetActive() {
  if (CPropertySheet* feuille = Feuille()) {
    const int n = feuille->GetPageCount();
    const int i = feuille->GetActiveIndex();
    DWORD boutons = PSWIZB_BACK | PSWIZB_NEXT;
    // A single page gets Finish alone. On a sheet of several pages, the first gets Next, the last
    // Back and Finish, and any other Back and Next.
    if (n == 1)
      boutons = PSWIZB_FINISH;
    else if (i == 0)
      boutons = PSWIZB_NEXT;
    else if (i == n - 1)
      boutons = PSWIZB_BACK | PSWIZB_FINISH;
    feuille->SetWizardButtons(boutons);
  }
  return CPropertyPage::OnSetActive();
}

bool CPageRelationAttribut::RefuserChoix() {
  // The page exchanges its trees alone; the choices are those their
  // selections made: nothing to refuse.
  (void)UpdateData(TRUE);
  // A missing relation is reported before a missing attribute. True means the page must not be
  // left.
  if (RelationChoisie && AttributChoisi) return false;
  if (RelationChoisie)
    AvertirAttribut();
  else
    AvertirRelation();
  return true;
}

// -1 keeps the wizard on this page, and 0 lets it move on.
LRESULT CPageRelationAttribut::OnWizardNext() { return RefuserChoix() ? -1 : 0; }

BOOL CPageRelationAttribut::OnWizardFinish() {
  // FALSE keeps the wizard open.
  if (RefuserChoix()) return FALSE;
  return CPropertyPage::OnWizardFinish();
}
