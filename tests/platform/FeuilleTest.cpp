// Property sheets and wizards through the driver.
#include "platform/DataExchange.h"
#include "platform/FenetreQt.h"
#include "platform/ModeleDialogue.h"
#include "platform/PropertySheet.h"
#include "tests/common/Test.h"

#include <QApplication>
#include <QKeyEvent>

using plateforme::Pilote;
using namespace plateforme;

namespace {

// Template 9101 has a single edit field, 1001, which holds the zone number.
const ControleModele kPageNombre[] = {
    {-1, CTRL_STATIQUE, "Zone:"},
    {1001, CTRL_EDITION, "", WS_TABSTOP},
};
const ModeleDialogue kModeleNombre{9101, " Zone", kPageNombre, std::size(kPageNombre)};

// Templates 9102 and 9103 share one checkbox, 1030, and differ only in their title.
const ControleModele kPageCase[] = {
    {1030, CTRL_CASE, "Confirmed", WS_TABSTOP},
};
const ModeleDialogue kModeleCase{9102, " Confirmation", kPageCase, std::size(kPageCase)};
const ModeleDialogue kModeleTroisieme{9103, " Third", kPageCase, std::size(kPageCase)};

class Modeles : public ::testing::Environment {
 public:
  // Registers all three templates once before any test, so each CPropertyPage finds its template
  // by id.
  void SetUp() override {
    for (const ModeleDialogue* m : {&kModeleNombre, &kModeleCase, &kModeleTroisieme}) EnregistrerModeleDialogue(m);
  }
};
// The pointer is kept only so the environment is added during static initialisation; gtest then
// owns the object.
const auto* const g_modeles = ::testing::AddGlobalTestEnvironment(new Modeles);

// An ordered list of page events, shared by all pages of one test.
struct Journal {
  std::vector<std::string> evenements;
  void Noter(const std::string& e) { evenements.push_back(e); }
};

class CPageNombre : public CPropertyPage {
 public:
  explicit CPageNombre(Journal& j) : CPropertyPage(9101), m_journal(j) {}
  int Zone = 5;
  // On save, the field's text goes into Zone and any value outside 1 to 60 fails validation,
  // showing a message box; on load, Zone is written into the field.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 1001, Zone);
    DDV_MinMaxInt(pDX, Zone, 1, 60);
  }
  BOOL OnSetActive() override {
    m_journal.Noter("nombre:actif");
    // Feuille() may return null, so it is checked; on a wizard's first page only Next is enabled.
    if (auto* f = Feuille(); f && f->IsWizard()) f->SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
  }
  void OnOK() override { m_journal.Noter("nombre:ok"); }

 private:
  Journal& m_journal;
};

class CPageCase : public CPropertyPage {
 public:
  CPageCase(Journal& j, UINT modele = 9102) : CPropertyPage(modele), m_journal(j) {}
  int Confirme = 0;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, 1030, Confirme); }
  BOOL OnSetActive() override {
    m_journal.Noter("case:actif");
    // As the program's pages do: the sheet is told by a posted message.
    GetParent()->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
    return CPropertyPage::OnSetActive();
  }
  // Reads the checkbox first; returning FALSE while it is unchecked shows a message and keeps the
  // wizard open.
  BOOL OnWizardFinish() override {
    UpdateData(TRUE);
    if (!Confirme) {
      AfxMessageBox("Please, confirm.");
      return FALSE;
    }
    m_journal.Noter("case:fin");
    return CPropertyPage::OnWizardFinish();
  }
  void OnOK() override { m_journal.Noter("case:ok"); }

 private:
  Journal& m_journal;
};

TEST(Feuille, APageWithAnInvalidFieldRefusesToBeLeftAndRefusesOk) {
  Journal j;
  CPageNombre nombre(j);
  CPageCase confirmation(j);
  // Uses template 9103 and is never activated, so its OnOK never appears in the journal.
  CPageCase jamaisVue(j, 9103);
  CPropertySheet feuille(" Preferences");
  feuille.AddPage(&nombre);
  feuille.AddPage(&confirmation);
  feuille.AddPage(&jamaisVue);
  Pilote p = Pilote::Ouvrir(feuille);
  EXPECT_EQ(p.PageActive(), 0);
  EXPECT_EQ(p.Texte(1001), "5");
  EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/feuille.png"));
  // 75 is above the 1 to 60 range, so leaving the page must fail.
  p.Taper(1001, "75");

  // Queues IDOK as the answer to the range message box that the failed validation shows.
  test::Boites().Repondre(IDOK);
  // Changing tabs validates the current page; the failure keeps page 0 active and puts the focus
  // back on field 1001.
  EXPECT_FALSE(p.ChoisirOnglet(1));
  EXPECT_EQ(p.PageActive(), 0);
  EXPECT_EQ(test::Boites().Boites().back().texte, "Tapez un nombre entier compris entre 1 et 60.");
  EXPECT_EQ(p.Focus(), 1001);

  test::Boites().Repondre(IDOK);
  // OK validates as well: a second message box appears and the sheet stays open.
  p.Ok();
  EXPECT_FALSE(p.Termine());
  EXPECT_EQ(test::Boites().Boites().size(), 2u);

  // 31 is inside the range, so the tab change succeeds.
  p.Taper(1001, "31");
  EXPECT_TRUE(p.ChoisirOnglet(1));
  EXPECT_EQ(p.PageActive(), 1);
  p.Cliquer(1030);
  EXPECT_TRUE(p.Ok());
  EXPECT_TRUE(p.Termine());
  EXPECT_EQ(p.Resultat(), IDOK);
  EXPECT_EQ(nombre.Zone, 31);
  EXPECT_EQ(confirmation.Confirme, 1);
  // Every page shown applies its values; the page never shown does not.
  EXPECT_EQ(j.evenements, (std::vector<std::string>{"nombre:actif", "case:actif", "nombre:ok", "case:ok"}));
}

TEST(Feuille, CancelKeepsTheMembers) {
  Journal j;
  CPageNombre nombre(j);
  CPropertySheet feuille(" Preferences");
  feuille.AddPage(&nombre);
  // The callback runs with a driver on the sheet once DoModal opens it.
  test::Dialogues().RepondreFeuille([](Pilote& p) {
    p.Taper(1001, "12");
    p.Annuler();
  });
  // Cancel skips the data exchange, so Zone keeps its initial value of 5.
  EXPECT_EQ(feuille.DoModal(), IDCANCEL);
  EXPECT_EQ(nombre.Zone, 5);
  EXPECT_EQ(nombre.m_hWnd, nullptr) << "the page's window goes with the sheet";
}

// Esc and Enter typed in a page's field are the sheet's keys: Cancel, and
// the default button (OK, which reads the pages).
TEST(Feuille, EscapeAndEnterInAPageFieldEndTheSheet) {
  // For each key: the expected result and Zone. Escape cancels and keeps 5; Return presses OK and
  // reads the typed 12.
  struct Cas {
    Qt::Key touche;
    INT_PTR resultat;
    int zone;
  } const cas[] = {{Qt::Key_Escape, IDCANCEL, 5}, {Qt::Key_Return, IDOK, 12}};
  for (const Cas& c : cas) {
    Journal j;
    CPageNombre nombre(j);
    CPropertySheet feuille(" Preferences");
    feuille.AddPage(&nombre);
    Pilote p = Pilote::Ouvrir(feuille);
    ASSERT_TRUE(p.Taper(1001, "12"));
    // The key event goes straight to the Qt widget behind the edit handle rather than through the
    // driver.
    QWidget* champ = Widget(nombre.GetDlgItem(1001)->m_hWnd);
    ASSERT_NE(champ, nullptr);
    QKeyEvent appui(QEvent::KeyPress, c.touche, Qt::NoModifier);
    QApplication::sendEvent(champ, &appui);
    // Posted messages are run before the end of the sheet is checked.
    ExecuterMessagesPostes();
    ASSERT_TRUE(p.Termine()) << c.touche;
    EXPECT_EQ(p.Resultat(), c.resultat);
    EXPECT_EQ(nombre.Zone, c.zone);
  }
}

TEST(Feuille, WizardGoesForwardAndFinishesOnlyWhenTheLastPageAgrees) {
  Journal j;
  CPageNombre nombre(j);
  CPageCase confirmation(j);
  CPropertySheet feuille(" Import");
  feuille.AddPage(&nombre);
  feuille.AddPage(&confirmation);
  feuille.SetWizardMode();
  test::Dialogues().RepondreFeuille([](Pilote& p) {
    EXPECT_FALSE(p.BoutonActif(ID_WIZBACK));
    EXPECT_TRUE(p.BoutonActif(ID_WIZNEXT));
    EXPECT_FALSE(p.BoutonActif(ID_WIZFINISH));
    // 0 is below the minimum of 1; Suivant still returns true even though the page does not
    // change.
    p.Taper(1001, "0");
    test::Boites().Repondre(IDOK);
    EXPECT_TRUE(p.Suivant());
    EXPECT_EQ(p.PageActive(), 0) << "the invalid zone keeps the first page";
    p.Taper(1001, "17");
    p.Suivant();
    ASSERT_EQ(p.PageActive(), 1);
    EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/assistant.png"));
    // Finish took the place of Next; Back is there.
    EXPECT_TRUE(p.BoutonActif(ID_WIZBACK));
    EXPECT_FALSE(p.BoutonActif(ID_WIZNEXT));
    EXPECT_TRUE(p.BoutonActif(ID_WIZFINISH));
    test::Boites().Repondre(IDOK);
    // With the box unchecked, Finish shows "Please, confirm." and the wizard stays open.
    p.Terminer();
    EXPECT_FALSE(p.Termine());
    p.Cliquer(1030);
    p.Terminer();
  });
  // A finished wizard returns ID_WIZFINISH from DoModal.
  EXPECT_EQ(feuille.DoModal(), ID_WIZFINISH);
  EXPECT_EQ(nombre.Zone, 17);
  EXPECT_EQ(confirmation.Confirme, 1);
  // Two boxes in all: the range message from the zone of 0, then the confirmation message.
  EXPECT_EQ(test::Boites().Boites().size(), 2u);
  EXPECT_EQ(test::Boites().Boites()[1].texte, "Please, confirm.");
  // Finishing the wizard calls no page's OnOK; only the last page's OnWizardFinish is logged.
  EXPECT_EQ(j.evenements, (std::vector<std::string>{"nombre:actif", "case:actif", "case:fin"}));
}

TEST(Feuille, WizardBackAndPressButton) {
  Journal j;
  CPageNombre nombre(j);
  CPageCase confirmation(j);
  CPropertySheet feuille(" Import");
  feuille.AddPage(&nombre);
  feuille.AddPage(&confirmation);
  feuille.SetWizardMode();
  Pilote p = Pilote::Ouvrir(feuille);
  // The second page sets its buttons by a posted message, so the queue is run before the page and
  // its buttons are checked.
  feuille.PressButton(PSBTN_NEXT);
  ExecuterMessagesPostes();  // the loop would run the page's posted message
  EXPECT_EQ(p.PageActive(), 1);
  EXPECT_TRUE(p.Precedent());
  EXPECT_EQ(p.PageActive(), 0);
  feuille.PressButton(PSBTN_BACK);  // disabled on the first page: nothing
  EXPECT_EQ(p.PageActive(), 0);
  p.Suivant();
  p.Cliquer(1030);
  // A wizard has no OK button: pressing it finishes.
  feuille.PressButton(PSBTN_OK);
  EXPECT_TRUE(p.Termine());
  EXPECT_EQ(p.Resultat(), ID_WIZFINISH);
}

TEST(Feuille, PageTitlesAndApply) {
  Journal j;
  CPageNombre nombre(j);
  CPageCase confirmation(j);
  // With PSP_USETITLE, pszTitle replaces the caption taken from the template.
  confirmation.m_psp.dwFlags |= PSP_USETITLE;
  confirmation.m_psp.pszTitle = " Choix d'un attribut";
  CPropertySheet feuille(" Preferences");
  feuille.AddPage(&nombre);
  feuille.AddPage(&confirmation);
  Pilote p = Pilote::Ouvrir(feuille);
  EXPECT_EQ(nombre.TitrePage(), " Zone");
  EXPECT_EQ(confirmation.TitrePage(), " Choix d'un attribut");
  // Apply stays disabled until a page calls SetModified; after Appliquer, the modified page's OnOK
  // runs, the sheet stays open, and Apply is disabled again.
  EXPECT_FALSE(p.BoutonActif(ID_APPLY_NOW));
  nombre.SetModified();
  EXPECT_TRUE(p.BoutonActif(ID_APPLY_NOW));
  EXPECT_TRUE(p.Appliquer());
  EXPECT_FALSE(p.Termine());
  EXPECT_FALSE(p.BoutonActif(ID_APPLY_NOW));
  EXPECT_EQ(j.evenements.back(), "nombre:ok");
}

}  // namespace
