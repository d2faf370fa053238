// Dialogs from templates: data exchange and validation, radio groups,
// sorted lists, notifications through message maps, modal dialogs answered
// by a script, the look of a laid-out template.
#include "platform/Controles.h"
#include "platform/Cp1252.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/FenetreQt.h"
#include "platform/Dialog.h"
#include "platform/ModeleDialogue.h"
#include "platform/SurfaceFenetre.h"
#include "tests/common/Test.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>

#include <cmath>

using plateforme::Pilote;
using namespace plateforme;

namespace {

// Templates of the tests.
const ControleModele kPlages[] = {
    {-1, CTRL_STATIQUE, "Count:"},
    {1001, CTRL_EDITION, "", WS_TABSTOP},
    {-1, CTRL_STATIQUE, "Scale:"},
    {1002, CTRL_EDITION, "", WS_TABSTOP},
    {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON},
    {IDCANCEL, CTRL_BOUTON, "Cancel"},
};
// Ranges template: two static labels with id -1, edits 1001 and 1002, and OK and Cancel;
// CDialogPlages and the dialogs derived from it open it by its id 9001.
const ModeleDialogue kModelePlages{9001, "Ranges", kPlages, std::size(kPlages)};

// The CTRL_GROUPE and CTRL_FIN_GROUPE entries frame the first pair of radios. WS_GROUP on 1010,
// 1020 and 1030 starts a new group each time, so clicking a radio only unchecks radios of its own
// group.
const ControleModele kRadios[] = {
    {1000, CTRL_GROUPE, " Hemisphere"},
    {1010, CTRL_RADIO, "North", WS_GROUP | WS_TABSTOP},
    {1011, CTRL_RADIO, "South"},
    {0, CTRL_FIN_GROUPE, nullptr},
    {1020, CTRL_RADIO, "Zones", WS_GROUP | WS_TABSTOP},
    {1021, CTRL_RADIO, "Lines"},
    {1022, CTRL_RADIO, "Points"},
    {1030, CTRL_CASE, "Visible", WS_GROUP | WS_TABSTOP},
    {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON},
    {IDCANCEL, CTRL_BOUTON, "Cancel"},
};
const ModeleDialogue kModeleRadios{9002, "Radios", kRadios, std::size(kRadios)};

// Lists template: the drop-down list 1040 and the editable combo 1041 sort their items. Of the
// three lists, 1050 sorts and notifies, 1051 sorts and allows several selections, and 1052 has
// neither. The two 'Range' buttons 1061 and 1062 share one handler.
const ControleModele kListes[] = {
    {-1, CTRL_STATIQUE, "Datum:"},
    {1040, CTRL_COMBO, "", CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP},
    {-1, CTRL_STATIQUE, "Scale factor:"},
    {1041, CTRL_COMBO, "", CBS_DROPDOWN | CBS_SORT | WS_TABSTOP},
    {-1, CTRL_STATIQUE, "Databases:"},
    {1050, CTRL_LISTE, "", LBS_SORT | LBS_NOTIFY | WS_TABSTOP},
    {1051, CTRL_LISTE, "", LBS_SORT | LBS_MULTIPLESEL | WS_TABSTOP},
    {1052, CTRL_LISTE, "", WS_TABSTOP},
    {1060, CTRL_BOUTON, "Open..."},
    {1061, CTRL_BOUTON, "Range"},
    {1062, CTRL_BOUTON, "Range"},
    {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON},
    {IDCANCEL, CTRL_BOUTON, "Cancel"},
};
const ModeleDialogue kModeleListes{9003, "Lists", kListes, std::size(kListes)};

// gtest runs SetUp of each global environment once, before any test, so every CDialog built from
// 9001, 9002 or 9003 finds its template already registered.
class ModelesDeTest : public ::testing::Environment {
 public:
  void SetUp() override {
    for (const ModeleDialogue* m : {&kModelePlages, &kModeleRadios, &kModeleListes}) EnregistrerModeleDialogue(m);
  }
};
// AddGlobalTestEnvironment takes ownership of the environment; the pointer is kept only so that
// the call runs during static initialisation.
const auto* const g_modeles = ::testing::AddGlobalTestEnvironment(new ModelesDeTest);

class CDialogPlages : public CDialog {
 public:
  CDialogPlages() : CDialog(9001) {}
  int Nombre = 3;
  double Echelle = 1.0;
  // Each DDV call follows the DDX of the field it checks. A failing check therefore shows its
  // message and gives focus back to that field, as the range test expects for 1001 and 1002.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 1001, Nombre);
    DDV_MinMaxInt(pDX, Nombre, 1, 10);
    DDX_Text(pDX, 1002, Echelle);
    DDV_MinMaxDouble(pDX, Echelle, 0.5, 2.0);
  }
};

class CDialogRadios : public CDialog {
 public:
  CDialogRadios() : CDialog(9002) {}
  int Hemisphere = 1;
  int Genre = -1;
  int Visible = 0;
  void DoDataExchange(CDataExchange* pDX) override {
    // DDX_Radio exchanges the index of the checked radio counted from the first radio of the
    // group, 1010 or 1020, or -1 when none is checked.
    DDX_Radio(pDX, 1010, Hemisphere);
    DDX_Radio(pDX, 1020, Genre);
    DDX_Check(pDX, 1030, Visible);
  }
};

TEST(Dialogue, RangeFailuresShowTheLibraryMessageKeepTheDialogAndFocusTheField) {
  struct Cas {
    int langue;
    const char* nombre;
    const char* echelle;
    const char* message;  // nullptr: accepted
    int focus;
  };
  // The expected texts show the language each number selects here: 0 gives French, 1 Spanish, 2
  // English. "99999999999" does not fit in an int and gets the plain integer message, not the
  // range one. "1,5" and an empty scale are refused as not numbers. " 7 " is accepted with its
  // spaces.
  const Cas cas[] = {
      {0, "12", "1", "Tapez un nombre entier compris entre 1 et 10.", 1001},
      {2, "0", "1", "Please enter an integer between 1 and 10.", 1001},
      {1, "5", "2.5", "Escriba un número entre 0.5 y 2.", 1002},
      {0, "abc", "1", "Tapez un nombre entier.", 1001},
      {2, "4", "", "Please enter a number.", 1002},
      {1, "4", "1,5", "Escriba un número.", 1002},
      {0, "99999999999", "1", "Tapez un nombre entier.", 1001},
      {0, " 7 ", "0.5", nullptr, 0},
      {2, "10", "2", nullptr, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nombre + std::string(" / ") + c.echelle);
    // Clears the message boxes kept by the previous case, so the count of one below only sees this
    // case.
    test::Boites().Effacer();
    DefinirLangueInterface(c.langue);
    CDialogPlages d;
    Pilote p = Pilote::Ouvrir(d);
    ASSERT_TRUE(p.Taper(1001, c.nombre));
    ASSERT_TRUE(p.Taper(1002, c.echelle));
    // The box is modal while OK is handled, so its answer has to be queued before the click; it is
    // queued only when a box is expected.
    if (c.message) test::Boites().Repondre(IDOK);
    ASSERT_TRUE(p.Cliquer(IDOK));
    if (c.message) {
      ASSERT_EQ(test::Boites().Boites().size(), 1u);
      EXPECT_EQ(test::Boites().Boites()[0].texte, c.message);
      EXPECT_EQ(test::Boites().Boites()[0].type, MB_ICONEXCLAMATION);
      // A failed validation keeps the dialog open instead of ending it with IDOK.
      EXPECT_FALSE(p.Termine());
      EXPECT_EQ(p.Focus(), c.focus);
      // The field's whole text is selected, ready to be typed again.
      int debut = -1, fin = -1;
      // GetSel gives the selection bounds; 0 up to the text length means the whole field is
      // selected.
      static_cast<CEdit*>(d.GetDlgItem(c.focus))->GetSel(debut, fin);
      EXPECT_EQ(debut, 0);
      EXPECT_EQ(fin, static_cast<int>(p.Texte(c.focus).size()));
    } else {
      EXPECT_TRUE(test::Boites().Boites().empty());
      EXPECT_TRUE(p.Termine());
      EXPECT_EQ(p.Resultat(), IDOK);
    }
  }
}

TEST(Dialogue, UnsignedAndByteFieldsRefuseWhatTheyCannotHold) {
  // BYTE and UINT members use the unsigned DDX_Text overloads. Those overloads check the range of
  // the type itself, with no DDV call.
  struct CDialogOctets : CDialog {
    CDialogOctets() : CDialog(9001) {}
    BYTE Octet = 7;
    UINT Nombre = 8;
    void DoDataExchange(CDataExchange* pDX) override {
      DDX_Text(pDX, 1001, Octet);
      DDX_Text(pDX, 1002, Nombre);
    }
  };
  struct Cas {
    const char* octet;
    const char* nombre;
    const char* message;
  };
  // 256 is one past the largest BYTE and gets the 0 to 255 range message. -1 is refused by the
  // UINT field with the positive-number message. 4294967295, the largest UINT, is read back whole.
  const Cas cas[] = {
      {"256", "1", "Tapez un nombre entier compris entre 0 et 255."},
      {"255", "-1", "Tapez un entier positif."},
      {"0", "4294967295", nullptr},
  };
  for (const Cas& c : cas) {
    test::Boites().Effacer();
    CDialogOctets d;
    Pilote p = Pilote::Ouvrir(d);
    EXPECT_EQ(p.Texte(1001), "7");
    p.Taper(1001, c.octet);
    p.Taper(1002, c.nombre);
    if (c.message) test::Boites().Repondre(IDOK);
    // UpdateData(TRUE) returns TRUE only when every field was read; on failure the box text is
    // checked instead.
    EXPECT_EQ(d.UpdateData(TRUE), c.message == nullptr);
    if (c.message) EXPECT_EQ(test::Boites().Boites().at(0).texte, c.message);
    else EXPECT_EQ(d.Nombre, 4294967295u);
  }
}

TEST(Dialogue, ValuesAreShownWithTheLibraryFormatsAndReadBack) {
  CDialogPlages d;
  d.Nombre = -4;
  d.Echelle = 1.0 / 3.0;
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Texte(1001), "-4");
  // A double is shown with 15 significant digits: one third becomes "0.333333333333333", while 0.1
  // below shows as "0.1" with no trailing digits.
  EXPECT_EQ(p.Texte(1002), "0.333333333333333");
  d.Echelle = 0.1;
  d.UpdateData(FALSE);
  EXPECT_EQ(p.Texte(1002), "0.1");
  // The reading side accepts a leading plus sign and exponent notation: "+8" gives 8 and "1e0"
  // gives 1.0.
  p.Taper(1001, "+8");
  p.Taper(1002, "1e0");
  EXPECT_TRUE(d.UpdateData(TRUE));
  EXPECT_EQ(d.Nombre, 8);
  EXPECT_EQ(d.Echelle, 1.0);
}

TEST(Dialogue, CancelAndEscapeEndWithoutReadingTheFields) {
  // Runs both ways of cancelling. Nombre stays 3 because the invalid text is never read, so no
  // validation box appears.
  for (bool echap : {false, true}) {
    CDialogPlages d;
    Pilote p = Pilote::Ouvrir(d);
    p.Taper(1001, "not a number");
    if (echap) p.Touche(1001, VK_ESCAPE);
    else p.Cliquer(IDCANCEL);
    EXPECT_TRUE(p.Termine());
    EXPECT_EQ(p.Resultat(), IDCANCEL);
    EXPECT_EQ(d.Nombre, 3);
  }
}

TEST(Dialogue, EnterPressesTheDefaultButton) {
  CDialogPlages d;
  Pilote p = Pilote::Ouvrir(d);
  p.Taper(1001, "6");
  // Return in edit 1002 presses the default OK button. OK runs the exchange, reading 6 from 1001
  // and the untouched valid scale from 1002.
  p.Touche(1002, VK_RETURN);
  EXPECT_TRUE(p.Termine());
  EXPECT_EQ(d.Nombre, 6);
}

TEST(Dialogue, RadioGroupsAreIndependentAndExchangeTheirIndex) {
  CDialogRadios d;
  Pilote p = Pilote::Ouvrir(d);
  // Hemisphere = 1 checks the second radio, 1011. Genre = -1 leaves the whole 1020 group
  // unchecked.
  EXPECT_EQ(p.Coche(1010), BST_UNCHECKED);
  EXPECT_EQ(p.Coche(1011), BST_CHECKED);
  for (int id : {1020, 1021, 1022}) EXPECT_EQ(p.Coche(id), BST_UNCHECKED) << id;

  p.Cliquer(1020);
  p.Cliquer(1022);
  EXPECT_EQ(p.Coche(1020), BST_UNCHECKED);
  EXPECT_EQ(p.Coche(1022), BST_CHECKED);
  EXPECT_EQ(p.Coche(1011), BST_CHECKED) << "the other group is untouched";
  // GetCheckedRadioButton scans 1020 to 1022 and returns the id of the checked one.
  EXPECT_EQ(d.GetCheckedRadioButton(1020, 1022), 1022);
  p.Cliquer(1030);
  p.Cliquer(IDOK);
  EXPECT_EQ(d.Hemisphere, 1);
  // 1022 is the third radio counted from 1020, so Genre reads back as index 2. The check box was
  // clicked once, so Visible goes from 0 to 1.
  EXPECT_EQ(d.Genre, 2);
  EXPECT_EQ(d.Visible, 1);
}

TEST(Dialogue, RadioGroupWithNothingCheckedGivesMinusOne) {
  CDialogRadios d;
  d.Hemisphere = 0;
  d.Genre = 7;  // outside the group: no radio checked
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Coche(1010), BST_CHECKED);
  // CheckRadioButton checks 1011 and unchecks every other radio from 1010 to 1011, so the exchange
  // reads Hemisphere back as 1.
  d.CheckRadioButton(1010, 1011, 1011);
  EXPECT_EQ(d.IsDlgButtonChecked(1010), 0u);
  EXPECT_TRUE(d.UpdateData(TRUE));
  EXPECT_EQ(d.Hemisphere, 1);
  // Index 7 matched no radio at open, so nothing in the group was checked, and reading gives -1.
  EXPECT_EQ(d.Genre, -1);
}

// ---------------------------------------------------------------------------

class CDialogListes : public CDialog {
 public:
  // Template 9003. Only 1040 and 1050 are attached to members; the tests reach the other controls
  // through GetDlgItem.
  CDialogListes() : CDialog(9003) {}
  CComboBox Combo;
  CListBox Liste;
  // Counters raised by the message-map handlers; the tests compare them after simulated user
  // actions.
  int ChangementsCombo = 0, ChangementsListe = 0, DoubleClics = 0, Plage = 0, Ouvertures = 0;
  INT_PTR ResultatEnfant = 0;
  int NombreEnfant = 0;
  std::vector<std::string> Messages;
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, 1040, Combo);
    DDX_Control(pDX, 1050, Liste);
  }
  // Runs before the control gets the key. Returning TRUE consumes the Delete key, so the list
  // never sees it; every other message goes on to the base class.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // The Delete key in the list removes its selected item.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && pMsg->hwnd == Liste.m_hWnd) {
      if (Liste.GetCurSel() >= 0) Liste.DeleteString(static_cast<UINT>(Liste.GetCurSel()));
      return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
  }
  afx_msg void OnCombo() { ++ChangementsCombo; }
  afx_msg void OnListe() { ++ChangementsListe; }
  afx_msg void OnDouble() { ++DoubleClics; }
  // The id of the clicked button is added, so after one click on each the sum 1061 + 1062 shows
  // both were routed to this handler.
  afx_msg void OnPlage(UINT id) { Plage += static_cast<int>(id); }
  // Runs a nested modal dialog from inside a notification handler. The test answers it with the
  // script registered for 9001.
  afx_msg void OnOuvrir() {
    ++Ouvertures;
    CDialogPlages enfant;
    ResultatEnfant = enfant.DoModal();
    NombreEnfant = enfant.Nombre;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDialogListes, CDialog)
ON_CBN_SELCHANGE(1040, &CDialogListes::OnCombo)
ON_LBN_SELCHANGE(1050, &CDialogListes::OnListe)
ON_LBN_DBLCLK(1050, &CDialogListes::OnDouble)
ON_BN_CLICKED(1060, &CDialogListes::OnOuvrir)
ON_CONTROL_RANGE(BN_CLICKED, 1061, 1062, &CDialogListes::OnPlage)
END_MESSAGE_MAP()

const char* const kNoms[] = {"b", "A", "a-c", "ab", "\xC9" "a", "10", "9", "_x", "Z\xE8" "bre", "zebre"};
// Case is ignored, accents only part equal texts, hyphens are skipped,
// symbols come before digits and digits before letters.
const std::vector<std::string> kOrdre = {"_x", "10", "9", "A", "ab", "a-c", "b", "\xC9" "a", "zebre", "Z\xE8" "bre"};

// The expected order follows the comment above kOrdre. "10" sorts before "9" because digits are
// compared one character at a time. "a-c" sorts after "ab" because the hyphen is skipped and "ac"
// follows "ab".
TEST(Dialogue, SortedComboAndListKeepTheWindowsOrder) {
  CDialogListes d;
  Pilote p = Pilote::Ouvrir(d);
  for (const char* nom : kNoms) {
    int i = d.Combo.AddString(nom);
    CString lu;
    d.Combo.GetLBText(i, lu);
    // Reading back at the returned index gives the same text only if AddString reports where the
    // sorted insertion put the item, not the count of items.
    EXPECT_EQ(lu, nom) << "AddString returns the index where the item went";
    d.Liste.AddString(nom);
  }
  EXPECT_EQ(p.Elements(1040), kOrdre);
  EXPECT_EQ(p.Elements(1050), kOrdre);
  // InsertString keeps the position asked for, even in a sorted list.
  d.Combo.InsertString(0, "zz");
  // "zz" would sort last, but InsertString puts it at index 0 as asked.
  EXPECT_EQ(p.Elements(1040).front(), "zz");
}

TEST(Dialogue, SelectStringTakesTheFirstPrefixMatchAfterTheStartWrappingAround) {
  CDialogListes d;
  Pilote p = Pilote::Ouvrir(d);
  for (const char* nom : kNoms) d.Combo.AddString(nom);
  struct Cas {
    int apres;
    const char* prefixe;
    int attendu;
  };
  // Indices refer to kOrdre. From -1, "a" first matches "A" at 3. After 3 it matches "ab" at 4.
  // After 5 no later item begins with "a", so the search wraps and finds 3 again. The match
  // ignores case: "ZE" finds "zebre" at 8. "1" finds "10" at 1.
  const Cas cas[] = {
      {-1, "a", 3},  {3, "a", 4},        {5, "A", 3},       {-1, "ZE", 8},
      {-1, "z\xE8", 9}, {-1, "abc", CB_ERR}, {-1, "1", 1},    {8, "", 9},
  };
  for (const Cas& c : cas) {
    d.Combo.SetCurSel(0);
    EXPECT_EQ(d.Combo.SelectString(c.apres, c.prefixe), c.attendu) << c.apres << " " << c.prefixe;
    // A failed SelectString leaves the selection set just before it, index 0.
    EXPECT_EQ(d.Combo.GetCurSel(), c.attendu == CB_ERR ? 0 : c.attendu);
  }
  // FindStringExact ignores case but wants the whole text: "AB" finds "ab" at 4, and "a" finds "A"
  // at 3, not "ab".
  EXPECT_EQ(d.Combo.FindStringExact(-1, "AB"), 4);
  EXPECT_EQ(d.Combo.FindStringExact(-1, "a"), 3);
  EXPECT_EQ(d.Combo.FindString(-1, "q"), CB_ERR);
  // Only the combo was filled in this test.
  EXPECT_EQ(d.Liste.SelectString(-1, "ZE"), CB_ERR) << "the list is still empty";
}

class CDialogFacteur : public CDialog {
 public:
  CDialogFacteur() : CDialog(9003) {}
  CString Facteur;
  bool Exact = false;
  // The items are added before the base call, which performs the first exchange. That way the
  // value can already be matched against the list when the dialog opens.
  BOOL OnInitDialog() override {
    auto* c = static_cast<CComboBox*>(GetDlgItem(1041));
    for (const char* f : {"1.0000", "0.9999", "1.000399787532", "0.9996", "1.000458"}) c->AddString(f);
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    // DDX_CBStringExact selects only an item equal to the text. DDX_CBString selects the first
    // item that begins with it; either way the edit part shows the value when nothing matches.
    if (Exact) DDX_CBStringExact(pDX, 1041, Facteur);
    else DDX_CBString(pDX, 1041, Facteur);
  }
};

TEST(Dialogue, ComboStringExchangeSelectsByPrefixUnlessExact) {
  struct Cas {
    bool exact;
    const char* valeur;
    const char* montre;
    int selection;
  };
  // With the sorted items 0.9996, 0.9999, 1.0000, 1.000399787532 and 1.000458, "1.000" is a prefix
  // of the last three, and the non-exact form selects the first of them, index 2.
  const Cas cas[] = {
      {false, "1.000", "1.0000", 2},  // the first item beginning with the text
      {true, "1.000", "1.000", -1},   // no item is exactly it: the text as typed
      {true, "1.000458", "1.000458", 4},
      {false, "2", "2", -1},
  };
  for (const Cas& c : cas) {
    CDialogFacteur d;
    d.Exact = c.exact;
    d.Facteur = c.valeur;
    Pilote p = Pilote::Ouvrir(d);
    EXPECT_EQ(p.Elements(1041), (std::vector<std::string>{"0.9996", "0.9999", "1.0000", "1.000399787532", "1.000458"}));
    EXPECT_EQ(p.Texte(1041), c.montre) << c.valeur;
    EXPECT_EQ(p.Selection(1041), c.selection) << c.valeur;
    // "0.99" begins two items, yet reading from the editable combo gives back the typed text, not
    // an item.
    p.Taper(1041, "0.99");
    p.Cliquer(IDOK);
    EXPECT_EQ(d.Facteur, "0.99");
  }
}

TEST(Dialogue, NotificationsReachTheMessageMapOnlyForUserActions) {
  CDialogListes d;
  Pilote p = Pilote::Ouvrir(d);
  for (const char* nom : kNoms) {
    d.Combo.AddString(nom);
    d.Liste.AddString(nom);
    static_cast<CListBox*>(d.GetDlgItem(1052))->AddString(nom);
  }
  // SetCurSel from code moves the selection without sending a selection-change notification.
  d.Combo.SetCurSel(2);
  d.Liste.SetCurSel(2);
  EXPECT_EQ(d.ChangementsCombo + d.ChangementsListe, 0) << "setting from code notifies nothing";
  p.Choisir(1040, 4);
  p.Choisir(1050, 5);
  p.DoubleCliquer(1050);
  // 1052 has no LBS_NOTIFY, and the message map has no entry for it either, so choosing there
  // changes no counter.
  p.Choisir(1052, 1);  // no LBS_NOTIFY: silent
  EXPECT_EQ(d.ChangementsCombo, 1);
  EXPECT_EQ(d.ChangementsListe, 1);
  EXPECT_EQ(d.DoubleClics, 1);
  EXPECT_EQ(d.Combo.GetCurSel(), 4);
  p.Cliquer(1061);
  p.Cliquer(1062);
  EXPECT_EQ(d.Plage, 1061 + 1062);
  // PreTranslateMessage sees the key before the list.
  p.Touche(1050, VK_DELETE);
  EXPECT_EQ(d.Liste.GetCount(), static_cast<int>(std::size(kNoms)) - 1);
  EXPECT_EQ(d.Liste.FindStringExact(-1, "a-c"), LB_ERR);
}

TEST(Dialogue, MultipleSelectionList) {
  CDialogListes d;
  Pilote p = Pilote::Ouvrir(d);
  auto* l = static_cast<CListBox*>(d.GetDlgItem(1051));
  for (const char* nom : kNoms) l->AddString(nom);
  // The caret ends on the last index chosen, 6, as the check on GetCaretIndex shows.
  p.ChoisirPlusieurs(1051, {1, 4, 6});
  EXPECT_EQ(l->GetSelCount(), 3);
  int indices[10];
  ASSERT_EQ(l->GetSelItems(10, indices), 3);
  EXPECT_EQ(std::vector<int>(indices, indices + 3), (std::vector<int>{1, 4, 6}));
  EXPECT_EQ(l->GetCaretIndex(), 6);
  l->SetSel(4, FALSE);
  EXPECT_EQ(l->GetSel(4), 0);
  // Index -1 applies SetSel to every item, so all of them end up selected.
  l->SetSel(-1, TRUE);
  EXPECT_EQ(l->GetSelCount(), l->GetCount());
  EXPECT_EQ(l->SelectString(-1, "a"), LB_ERR) << "no SelectString in a multiple-selection list";
  l->SetItemData(2, 77);
  EXPECT_EQ(l->GetItemData(2), 77u);
}

TEST(Dialogue, LargeSortedListKeepsOrderDataAndSearchAcrossItsBlocks) {
  CDialogListes d;
  Pilote p = Pilote::Ouvrir(d);
  std::vector<std::pair<std::string, DWORD_PTR>> attendu;
  // Linear congruential sequence over unsigned, wrapping modulo 2^32. Keys are "k" followed by a
  // number below 500, so 3000 items carry at most 500 distinct keys, each used about six times.
  unsigned x = 7;
  for (int i = 0; i < 3000; ++i) {
    x = x * 1103515245u + 12345u;
    std::string cle = "k";
    cle += std::to_string((x >> 8) % 500u);  // many equal keys
    // The item data records the insertion order i. The data read back at each index then shows
    // which of several equal keys sits there.
    d.Liste.SetItemData(d.Liste.AddString(cle.c_str()), static_cast<DWORD_PTR>(i));
    attendu.emplace_back(cle, static_cast<DWORD_PTR>(i));
  }
  // Equal keys stay in the order they were added.
  std::stable_sort(attendu.begin(), attendu.end(),
                   [](const auto& a, const auto& b) { return ComparerTri(a.first, b.first) < 0; });
  ASSERT_EQ(d.Liste.GetCount(), 3000);
  // Samples every seventh index against the expected order, checking both the text and its data.
  for (int i = 0; i < 3000; i += 7) {
    CString t;
    d.Liste.GetText(i, t);
    EXPECT_EQ(t.Texte(), attendu[static_cast<std::size_t>(i)].first) << i;
    EXPECT_EQ(d.Liste.GetItemData(i), attendu[static_cast<std::size_t>(i)].second) << i;
  }
  // Deleting from the highest index down keeps the lower indices still to delete valid. The same
  // walk on the vector removes the same items, 1000 of the 3000.
  for (int i = 2999; i >= 0; i -= 3) d.Liste.DeleteString(static_cast<UINT>(i));
  for (int i = 2999; i >= 0; i -= 3) attendu.erase(attendu.begin() + i);
  ASSERT_EQ(d.Liste.GetCount(), static_cast<int>(attendu.size()));
  for (std::size_t i = 0; i < attendu.size(); i += 5) EXPECT_EQ(d.Liste.GetItemData(static_cast<int>(i)), attendu[i].second);
  const std::string& dernier = attendu.back().first;
  // Starts just before the last item, so the first exact match is the last item itself or an equal
  // key reached after wrapping; only the key is checked.
  int trouve = d.Liste.FindStringExact(static_cast<int>(attendu.size()) - 2, dernier.c_str());
  EXPECT_EQ(attendu[static_cast<std::size_t>(trouve)].first, dernier);
  // Starting from the last index, the search wraps to index 0, and every key begins with "k".
  EXPECT_EQ(d.Liste.FindString(static_cast<int>(attendu.size()) - 1, "k"), 0) << "the search wraps around";
}

TEST(Dialogue, ModalDialogFromAHandlerIsAnsweredByTheScript) {
  // Registered on the shared driver before the dialog opens. The script runs when the nested
  // DoModal shows template 9001, sees the initial "3", types 7 and presses OK.
  test::Dialogues().Repondre(9001, [](Pilote& p) {
    EXPECT_EQ(p.Texte(1001), "3");
    p.Taper(1001, "7");
    p.Cliquer(IDOK);
  });
  CDialogListes d;
  Pilote p = Pilote::Ouvrir(d);
  p.Cliquer(1060);
  EXPECT_EQ(d.Ouvertures, 1);
  EXPECT_EQ(d.ResultatEnfant, IDOK);
  EXPECT_EQ(d.NombreEnfant, 7);
  // Montres lists the template ids of the modal dialogs shown during the test.
  EXPECT_EQ(test::Dialogues().Montres(), std::vector<UINT>{9001});
}

TEST(Dialogue, AnUnexpectedModalDialogIsReportedAndCancelled) {
  ScriptModal local;
  std::vector<std::string> signales;
  local.surImprevue = [&](const std::string& s) { signales.push_back(s); };
  // A local driver with its own report callback replaces the shared one for the three modal runs
  // below.
  DefinirPiloteModal(&local);
  CDialogPlages sansScript;
  // No script exists for 9001: reported as unscripted and ended with IDCANCEL.
  INT_PTR r1 = sansScript.DoModal();
  // A script that forgets to end its dialog is reported too.
  local.Repondre(9001, [](Pilote& p) { p.Taper(1001, "4"); });
  CDialogPlages laisse;
  // The script types but never ends the dialog, which is reported as left open and cancelled.
  INT_PTR r2 = laisse.DoModal();
  // The wrong dialog where another was expected.
  local.Repondre(9002, [](Pilote& p) { p.Cliquer(IDOK); });
  CDialogPlages autre;
  // The script waits for 9002 but 9001 opens, so the mismatch is reported.
  INT_PTR r3 = autre.DoModal();
  // The shared driver is restored before any assertion, because a failing ASSERT returns early and
  // would leave the local driver installed after it is destroyed.
  DefinirPiloteModal(&test::Dialogues());
  EXPECT_EQ(r1, IDCANCEL);
  EXPECT_EQ(r2, IDCANCEL);
  EXPECT_EQ(r3, IDCANCEL);
  ASSERT_EQ(signales.size(), 3u);
  EXPECT_NE(signales[0].find("unscripted dialog 9001"), std::string::npos);
  EXPECT_NE(signales[1].find("left open"), std::string::npos);
  EXPECT_NE(signales[2].find("expected dialog 9002"), std::string::npos);
  // The cancelled dialog never read its fields, so Nombre keeps its initial 3.
  EXPECT_EQ(sansScript.Nombre, 3);
  CDialog inconnu(4242);
  // DoModal returns -1 when no template is registered under the id.
  EXPECT_EQ(inconnu.DoModal(), -1) << "a template that does not exist";
}

TEST(Dialogue, ControlsHiddenOrDisabledCannotBeUsed) {
  CDialogPlages d;
  Pilote p = Pilote::Ouvrir(d);
  d.GetDlgItem(1001)->EnableWindow(FALSE);
  d.GetDlgItem(1002)->ShowWindow(SW_HIDE);
  // Taper returns false on a disabled or hidden control and types nothing. Showing the control
  // again makes it usable.
  EXPECT_FALSE(p.Taper(1001, "2"));
  EXPECT_FALSE(p.Taper(1002, "2"));
  EXPECT_FALSE(d.GetDlgItem(1002)->IsWindowVisible());
  EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowVisible());
  d.GetDlgItem(1002)->ShowWindow(SW_SHOW);
  EXPECT_TRUE(p.Taper(1002, "2"));
  EXPECT_EQ(d.GetDlgItem(4242), nullptr);
}

TEST(Dialogue, DlgItemIntAndTextHelpers) {
  CDialogPlages d;
  Pilote p = Pilote::Ouvrir(d);
  // The cast passes the bits of -12; the display as "-12" shows the value is written as signed.
  d.SetDlgItemInt(1001, static_cast<UINT>(-12));
  EXPECT_EQ(p.Texte(1001), "-12");
  BOOL lu = FALSE;
  EXPECT_EQ(static_cast<int>(d.GetDlgItemInt(1001, &lu)), -12);
  EXPECT_TRUE(lu);
  d.SetDlgItemText(1001, "12x");
  // Trailing text after the digits makes the read fail, which the flag reports.
  d.GetDlgItemInt(1001, &lu);
  EXPECT_FALSE(lu);
  d.SetDlgItemText(1001, "Vall\xE9" "e");
  CString t;
  d.GetDlgItemText(1001, t);
  EXPECT_EQ(t, "Vall\xE9" "e") << "texts keep their CP1252 bytes through the window";
  char court[5];
  // A five-byte buffer receives four characters plus the terminator, and the count returned
  // excludes the terminator.
  EXPECT_EQ(d.GetDlgItemText(1001, court, 5), 4);
  EXPECT_STREQ(court, "Vall");
  d.SetWindowText("Titre");
  d.GetWindowText(t);
  EXPECT_EQ(t, "Titre");
}

TEST(Dialogue, DataExchangeLimitsTextLength) {
  struct CDialogTexte : CDialog {
    CDialogTexte() : CDialog(9001) {}
    CString Nom = "abc";
    void DoDataExchange(CDataExchange* pDX) override {
      DDX_Text(pDX, 1001, Nom);
      // When writing to the window, DDV_MaxChars also sets the edit's text limit, which is why
      // GetLimitText reports 5 below.
      DDV_MaxChars(pDX, Nom, 5);
    }
  };
  CDialogTexte d;
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Texte(1001), "abc");
  // The edit refuses more than five characters as the user types.
  EXPECT_EQ(static_cast<CEdit*>(d.GetDlgItem(1001))->GetLimitText(), 5u);
  p.Taper(1001, "abcdefgh");
  // Typing is cut at the limit: only the first five of the eight characters stay.
  EXPECT_EQ(p.Texte(1001), "abcde");
  // Text set by code is not limited: validation refuses it.
  d.SetDlgItemText(1001, "abcdefgh");
  test::Boites().Repondre(IDOK);
  // The validation run reads the eight characters set by code and refuses them with the length
  // message.
  EXPECT_FALSE(d.UpdateData(TRUE));
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites().back().texte, "Tapez au plus 5 caract\xE8res.");
}

// What the user types or chooses with characters the code page cannot hold
// (a folder in Cyrillic given by a file dialog, a name typed in Greek) is
// refused, named as written, never read back as "?" (which names another
// file); what the code page holds goes through as typed.
TEST(Dialogue, DataExchangeRefusesTextsTheCodePageCannotHold) {
  // The edits of one template, the editable combo of another.
  struct CDialogTextes : CDialog {
    // The combo case uses template 9003 for its editable combo 1041; the edit cases use 9001.
    explicit CDialogTextes(bool combo) : CDialog(combo ? 9003 : 9001), m_combo(combo) {}
    bool m_combo;
    CString Chemin, Echelle;
    char Nom[16] = "";
    void DoDataExchange(CDataExchange* pDX) override {
      if (m_combo) {
        DDX_CBString(pDX, 1041, Echelle);
        return;
      }
      DDX_Text(pDX, 1001, Chemin);
      // Nom is a fixed char buffer, so its size is passed to bound the copy.
      DDX_Text(pDX, 1002, Nom, sizeof Nom);
    }
  };
  const std::string cyrillique = Utf8VersCp1252Marque("/tmp/\xD0\xBA\xD0\xB0\xD1\x80\xD1\x82\xD1\x8B/d");
  const std::string grec = Utf8VersCp1252Marque("\xCE\xB3\xCE\xB7");
  const struct {
    int champ;
    std::string texte;
    bool refuse;
  } cas[] = {
      {1001, cyrillique, true},
      {1002, grec, true},
      {1041, grec, true},
      {1001, "/tmp/\xE9t\xE9 \x80/c\x9C" "ur", false},
      {1041, "\xE9chelle", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    CDialogTextes d(c.champ == 1041);
    Pilote p = Pilote::Ouvrir(d);
    // The text is set from code, then read by UpdateData(TRUE), just as an edit filled by another
    // dialog would be read.
    d.SetDlgItemText(c.champ, c.texte.c_str());
    if (c.refuse) test::Boites().Repondre(IDOK);
    EXPECT_EQ(d.UpdateData(TRUE), !c.refuse);
    if (c.refuse) {
      ASSERT_EQ(test::Boites().Boites().size(), 1u);
      const std::string texte = test::Boites().Boites().back().texte;
      // The message quotes the refused text as set, and the member holds no '?' in place of
      // characters it cannot hold.
      EXPECT_NE(texte.find(c.texte), std::string::npos) << texte;
      EXPECT_NE(texte.find("ne peut pas tenir"), std::string::npos) << texte;
      EXPECT_EQ(std::string(d.Chemin.GetString()).find('?'), std::string::npos);
    } else {
      EXPECT_TRUE(test::Boites().Boites().empty());
      const std::string lu = c.champ == 1001 ? std::string(d.Chemin.GetString()) : std::string(d.Echelle.GetString());
      EXPECT_EQ(lu, c.texte);
    }
    test::Boites().Effacer();
    // Closes the dialog and clears the boxes before the next case opens a new one.
    p.Annuler();
  }
}

// ---------------------------------------------------------------------------
// Look of a laid-out template.

const ControleModele kApercu[] = {
    {-1, CTRL_STATIQUE, "Name of the projection:"},
    {1100, CTRL_EDITION, "Lambert conformal conic", WS_TABSTOP},
    {1101, CTRL_GROUPE, " Central meridian"},
    {-1, CTRL_STATIQUE, "Degrees:"},
    {1102, CTRL_EDITION, "3", ES_NUMBER | WS_TABSTOP},
    {1103, CTRL_RADIO, "East", WS_GROUP | WS_TABSTOP},
    {1104, CTRL_RADIO, "West"},
    {-1, CTRL_STATIQUE, "Minutes:", WS_GROUP},
    {1105, CTRL_EDITION, "0", WS_TABSTOP},
    {0, CTRL_FIN_GROUPE, nullptr},
    {1106, CTRL_GROUPE, " Document"},
    {1107, CTRL_RADIO, "Zones", WS_GROUP | WS_TABSTOP},
    {1108, CTRL_RADIO, "Lines"},
    {1109, CTRL_RADIO, "Points"},
    {-1, CTRL_STATIQUE, "Datum:", WS_GROUP},
    {1110, CTRL_COMBO, "", CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP},
    {-1, CTRL_STATIQUE, "Width:"},
    {1111, CTRL_EDITION, "40", WS_TABSTOP},
    {-1, CTRL_STATIQUE, "characters", 0, DISP_MEME_LIGNE},
    {0, CTRL_FIN_GROUPE, nullptr},
    {-1, CTRL_STATIQUE, "Spheroids:"},
    {1112, CTRL_LISTE, "", LBS_SORT | LBS_NOTIFY | WS_TABSTOP},
    {1113, CTRL_CASE, "UTM North (not standard, +10 000 000)", WS_TABSTOP},
    {1114, CTRL_ZONE, nullptr, 0, 0, 6, 2},
    {IDOK, CTRL_BOUTON, "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, CTRL_BOUTON, "&Cancel", WS_TABSTOP},
};
// Layout test template with two framed groups, one of them holding two radio pairs.
const ModeleDialogue kModeleApercu{9004, " Projection parameters", kApercu, std::size(kApercu)};

// A swatch the dialog paints itself on the area's client surface.
class CEchantillon : public CStatic {
 public:
  // Fills the control's client surface with one colour; nothing is painted when no surface is
  // returned.
  void OnPaint() override {
    QImage* s = SurfaceClient(this);
    if (s) s->fill(QColor(200, 30, 30));
  }
};

class CDialogApercu : public CDialog {
 public:
  CDialogApercu() : CDialog(9004) {}
  CEchantillon Echantillon;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1114, Echantillon); }
  // The base call comes first, then the combo and list are filled and selected and one radio of
  // each group is checked. These values are what the saved PNG and the image below show.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* c = static_cast<CComboBox*>(GetDlgItem(1110));
    for (const char* n : {"WGS 84", "European 1950", "NTF (Paris)", "North American 1983"}) c->AddString(n);
    c->SetCurSel(0);
    auto* l = static_cast<CListBox*>(GetDlgItem(1112));
    for (const char* n : {"GRS 1980", "Airy 1830", "Clarke 1880 (IGN)", "Bessel 1841", "International 1924"})
      l->AddString(n);
    l->SetCurSel(1);
    CheckRadioButton(1103, 1104, 1103);
    CheckRadioButton(1107, 1109, 1108);
    return TRUE;
  }
};

TEST(Dialogue, TemplateLayoutIsReadable) {
  // Template 9004 is registered here rather than in the global environment.
  EnregistrerModeleDialogue(&kModeleApercu);
  CDialogApercu d;
  Pilote p = Pilote::Ouvrir(d);
  std::string png = test::Sortie() + "/apercu.png";
  ASSERT_TRUE(p.EnregistrerPng(png));
  QImage image = p.Image();
  CRect client;
  d.GetClientRect(&client);
  EXPECT_GT(client.Width(), 250);
  EXPECT_LT(client.Width(), 900);
  EXPECT_LT(client.Height(), 900);
  // Every control lies inside the client area, and no two controls overlap
  // unless one is the group box that frames the other.
  std::vector<std::pair<int, CRect>> places;
  for (const ControleModele& c : kApercu) {
    // End-group markers are not controls, and several statics share id -1, so GetDlgItem cannot
    // tell those apart; both kinds are skipped.
    if (c.genre == CTRL_FIN_GROUPE || c.id == -1) continue;
    CWnd* w = d.GetDlgItem(c.id);
    ASSERT_NE(w, nullptr) << c.id;
    CRect r;
    w->GetWindowRect(&r);
    d.ScreenToClient(&r);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom) << c.id;
    EXPECT_GT(r.Width(), 0) << c.id;
    places.emplace_back(c.id, r);
  }
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      // A pair is exempt from the overlap check when either member is one of the two group boxes,
      // 1101 or 1106, because a group box frames the controls inside it.
      bool groupe = places[i].first == 1101 || places[i].first == 1106 || places[j].first == 1101 ||
                    places[j].first == 1106;
      CRect inter;
      if (!groupe) {
        EXPECT_FALSE(inter.IntersectRect(&places[i].second, &places[j].second))
            << places[i].first << " and " << places[j].first;
      }
    }
  // The radios of a pair sit side by side; the OK and Cancel buttons share
  // the bottom row, Cancel on the right.
  CRect est, ouest, ok, annuler;
  for (auto& [id, r] : places) {
    if (id == 1103) est = r;
    if (id == 1104) ouest = r;
    if (id == IDOK) ok = r;
    if (id == IDCANCEL) annuler = r;
  }
  EXPECT_EQ(est.top, ouest.top);
  EXPECT_LT(est.right, ouest.left);
  EXPECT_EQ(ok.top, annuler.top);
  EXPECT_LT(ok.right, annuler.left);
  // OK starts below the middle of the client area, so it sits in the bottom row.
  EXPECT_GT(ok.top, client.Height() / 2);
  // The swatch painted by the program shows in the window.
  CRect zone;
  d.GetDlgItem(1114)->GetWindowRect(&zone);
  d.ScreenToClient(&zone);
  // The centre pixel of area 1114 shows the colour CEchantillon paints. That shows the control's
  // own paint reaches the captured image.
  QColor milieu = image.pixelColor(zone.CenterPoint().x, zone.CenterPoint().y);
  EXPECT_EQ(milieu, QColor(200, 30, 30));
}

// A dialog that paints its own client area and reacts to clicks on it,
// as the colour choosers do.
const ControleModele kPeinte[] = {
    {1153, CTRL_BOUTON, ">>", 0, DISP_BOUTONS},
    {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON},
    {IDCANCEL, CTRL_BOUTON, "Cancel"},
};
// This template also gives a window style and a client size of 220 by 160, which the paint test
// checks as a minimum.
const ModeleDialogue kModelePeinte{9005, " Colour", kPeinte, std::size(kPeinte), WS_POPUP | WS_CAPTION, 220, 160};

class CDialogCouleur : public CDialog {
 public:
  CDialogCouleur() : CDialog(9005) {}
  int Index = 0;
  int Peintures = 0;
  // Index 0 is blue and index 1 is green, matching the pixels the paint test expects.
  static COLORREF Teinte(int i) { return i == 0 ? RGB(0, 0, 255) : RGB(0, 160, 0); }
  void OnPaint() override {
    CPaintDC dc(this);
    ++Peintures;
    // Two 30-pixel squares at x = 10 and x = 50, from y = 10 to 40. The black frame around the
    // chosen one spans x = 8 + 40 * Index to 42 + 40 * Index.
    for (int i = 0; i < 2; ++i) dc.FillSolidRect(10 + 40 * i, 10, 30, 30, Teinte(i));
    CRect choisi(8 + 40 * Index, 8, 42 + 40 * Index, 42);
    CBrush noir;
    noir.CreateSolidBrush(RGB(0, 0, 0));
    dc.FrameRect(&choisi, &noir);
  }
  void OnLButtonDown(UINT, CPoint p) override {
    // Only clicks between y = 10 and 39 count. The x test picks the square under the point: (65,
    // 25) falls in 50 to 79, so Index becomes 1.
    if (p.y < 10 || p.y >= 40) return;
    for (int i = 0; i < 2; ++i)
      if (p.x >= 10 + 40 * i && p.x < 40 + 40 * i) Index = i;
    // Invalidate asks for a repaint, which moves the frame; Peintures above 1 in the test shows
    // that repaint happened.
    Invalidate();
  }
  void Marquer() {
    // Drawing outside a paint stays on the window until the next paint.
    CClientDC dc(this);
    dc.FillSolidRect(100, 10, 10, 10, RGB(255, 0, 0));
  }
};

TEST(Dialogue, DialogPaintsItsClientAreaAndTakesClicks) {
  EnregistrerModeleDialogue(&kModelePeinte);
  CDialogCouleur d;
  Pilote p = Pilote::Ouvrir(d);
  CRect client;
  d.GetClientRect(&client);
  EXPECT_GE(client.Width(), 220);
  EXPECT_GE(client.Height(), 160);
  QImage avant = p.Image();
  EXPECT_EQ(avant.pixelColor(20, 20), QColor(0, 0, 255));
  // Index 0 frames the first square, so column 8 is black before the click.
  EXPECT_EQ(avant.pixelColor(8, 20), QColor(0, 0, 0)) << "the selection outline";
  p.Souris(WM_LBUTTONDOWN, 65, 25);
  EXPECT_EQ(d.Index, 1);
  d.Marquer();
  QImage apres = p.Image();
  EXPECT_EQ(apres.pixelColor(60, 20), QColor(0, 160, 0));
  EXPECT_EQ(apres.pixelColor(48, 20), QColor(0, 0, 0));
  // After the repaint the frame is at x = 48, and column 8 is no longer black.
  EXPECT_NE(apres.pixelColor(8, 20), QColor(0, 0, 0));
  EXPECT_GT(d.Peintures, 1);
  p.EnregistrerPng(test::Sortie() + "/couleur.png");
}

// Controls that handle their own notifications (reflected messages).
class CComboReflet : public CComboBox {
 public:
  int Vus = 0;
  // Reflected through ON_CONTROL_REFLECT: the combo handles the selection change itself, and the
  // parent's ON_CBN_SELCHANGE handler is not called.
  afx_msg void OnChoix() { ++Vus; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CComboReflet, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, &CComboReflet::OnChoix)
END_MESSAGE_MAP()

class CListeRefletEx : public CListBox {
 public:
  int Vus = 0;
  afx_msg BOOL OnChoix() {
    ++Vus;
    // With ON_CONTROL_REFLECT_EX, FALSE lets the notification go on to the parent's map as well.
    return FALSE;  // the parent sees it too
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CListeRefletEx, CListBox)
ON_CONTROL_REFLECT_EX(LBN_SELCHANGE, &CListeRefletEx::OnChoix)
END_MESSAGE_MAP()

class CDialogReflets : public CDialogListes {
 public:
  CComboReflet ComboPropre;
  CListeRefletEx ListePropre;
  // Attaches the reflecting controls to 1040 and 1050 in place of Combo and Liste. The dialog
  // keeps CDialogListes's message map, so its counters still work.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, 1040, ComboPropre);
    DDX_Control(pDX, 1050, ListePropre);
  }
};

TEST(Dialogue, ReflectedNotificationsReachTheControlFirst) {
  CDialogReflets d;
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(d.GetDlgItem(1040), &d.ComboPropre) << "GetDlgItem gives the attached object";
  d.ComboPropre.AddString("a");
  d.ComboPropre.AddString("b");
  d.ListePropre.AddString("a");
  d.ListePropre.AddString("b");
  p.Choisir(1040, 1);
  p.Choisir(1050, 1);
  EXPECT_EQ(d.ComboPropre.Vus, 1);
  // The combo's reflected handler took the notification, so the dialog's counter stays 0. The
  // list's handler returned FALSE, so both counters rose.
  EXPECT_EQ(d.ChangementsCombo, 0) << "handled by the control itself";
  EXPECT_EQ(d.ListePropre.Vus, 1);
  EXPECT_EQ(d.ChangementsListe, 1);
}

class CDialogCles : public CDialogPlages {
 public:
  int Suppressions = 0;
  BOOL PreTranslateMessage(MSG* m) override {
    // Counts and consumes Delete only when it is aimed at edit 1001; other messages go to the base
    // class.
    if (m->message == WM_KEYDOWN && m->wParam == VK_DELETE && m->hwnd == GetDlgItem(1001)->m_hWnd) {
      ++Suppressions;
      return TRUE;
    }
    return CDialogPlages::PreTranslateMessage(m);
  }
};

TEST(Dialogue, ModalLoopWithRealEvents) {
  // Without a driver the dialog runs its own event loop; real key events go
  // through PreTranslateMessage, and OK ends the loop.
  DefinirPiloteModal(nullptr);
  CDialogCles d;
  QObject garde;
  // Runs once the loop is running. A real Delete key event goes through PreTranslateMessage; then
  // 9 is typed and Return presses OK, which reads Nombre and ends the loop.
  QTimer::singleShot(0, &garde, [&] {
    ASSERT_NE(d.m_hWnd, nullptr);
    QWidget* edition = Widget(d.GetDlgItem(1001)->m_hWnd);
    QKeyEvent suppr(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edition, &suppr);
    Pilote p(d);
    p.Taper(1001, "9");
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edition, &entree);
  });
  // Ends a loop still open after ten seconds with IDABORT. Both timers use garde as context, so Qt
  // drops them once garde is destroyed at the end of the test.
  QTimer::singleShot(10000, &garde, [&] {
    if (d.m_hWnd) d.EndDialog(IDABORT);
  });
  INT_PTR r = d.DoModal();
  DefinirPiloteModal(&test::Dialogues());
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(d.Nombre, 9);
  EXPECT_EQ(d.Suppressions, 1);
  // Ending the dialog clears m_hWnd.
  EXPECT_EQ(d.m_hWnd, nullptr);
}

// A dialog that places itself when it opens keeps its place; one that does
// not opens centred.
class CDialogPlace : public CDialog {
 public:
  CDialogPlace(bool placer) : CDialog(9005), m_placer(placer) {}
  QPoint Position;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Moves the window during initialisation; the test checks this place survives the opening.
    if (m_placer) SetWindowPos(nullptr, 37, 41, 300, 200, SWP_NOZORDER);
    return TRUE;
  }

 private:
  bool m_placer;
};

TEST(Dialogue, ModalDialogThatPlacesItselfKeepsItsPlace) {
  // Registered here too, so this test finds template 9005 even when it runs alone.
  EnregistrerModeleDialogue(&kModelePeinte);
  for (bool placer : {true, false}) {
    DefinirPiloteModal(nullptr);
    CDialogPlace d(placer);
    QObject garde;
    // Records the window's top-left corner after the dialog has opened, then ends it with IDOK.
    QTimer::singleShot(0, &garde, [&] {
      if (!d.m_hWnd) return;
      CRect r;
      d.GetWindowRect(&r);
      d.Position = QPoint(r.left, r.top);
      d.EndDialog(IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    DefinirPiloteModal(&test::Dialogues());
    if (placer)
      EXPECT_EQ(d.Position, QPoint(37, 41));
    else
      EXPECT_NE(d.Position, QPoint(37, 41));
  }
}

}  // namespace

// A page that recomputes its fields on every change of one of them: setting
// the fields from the members must not run that handler.
class CDialogSuivi : public CDialog {
 public:
  CDialogSuivi() : CDialog(9003) {}
  CString Facteur = "0.9996";
  int Changements = 0;
  void DoDataExchange(CDataExchange* pDX) override {
    // On saving, the combo text is read a second time as a double, so text that is not a number
    // fails there with the number message. The value read is discarded.
    DDX_CBString(pDX, 1041, Facteur);
    double valeur = 0;
    if (pDX->m_bSaveAndValidate) DDX_Text(pDX, 1041, valeur);
  }
  afx_msg void OnChangementFacteur() { ++Changements; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDialogSuivi, CDialog)
ON_CBN_EDITCHANGE(1041, &CDialogSuivi::OnChangementFacteur)
END_MESSAGE_MAP()

TEST(Dialogue, NotificationsAreHeldBackWhileDataIsExchanged) {
  CDialogSuivi d;
  Pilote p = Pilote::Ouvrir(d);
  // The count after opening is the baseline, so only changes made afterwards are compared.
  const int apresOuverture = d.Changements;
  d.Facteur = "0.99987742";
  d.UpdateData(FALSE);
  EXPECT_EQ(p.Texte(1041), "0.99987742");
  // Writing the member to the combo does not raise the edit-change handler.
  EXPECT_EQ(d.Changements, apresOuverture);
  // Typed by the user, the change is notified.
  p.Taper(1041, "0.5");
  EXPECT_GT(d.Changements, apresOuverture);
  // A number field inside a combo that fails: the library message, no crash.
  p.Taper(1041, "abc");
  test::Boites().Repondre(IDOK);
  // "abc" passes DDX_CBString but fails the number read, so one box is shown and focus returns to
  // 1041.
  EXPECT_FALSE(d.UpdateData(TRUE));
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(p.Focus(), 1041);
}
