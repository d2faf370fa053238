// The datum combo box: filling, prefix selection and reading the datum.
#include "geodesy/ComboDatum.h"
#include "geodesy/Datum.h"
#include "platform/Dialog.h"
#include "platform/ModeleDialogue.h"
#include "platform/PiloteDialogue.h"

#include "tests/common/Test.h"

#include <cmath>

namespace {

using namespace plateforme;

constexpr int kIdCombo = 1001;
constexpr UINT kModele = 64701;
constexpr UINT kModeleTrie = 64702;

const ControleModele kControles[] = {{kIdCombo, CTRL_COMBO, "", CBS_DROPDOWN | WS_TABSTOP}};
// Identical to kControles except for CBS_SORT, which lets the sorted test compare the same
// catalogue in the box's own order.
const ControleModele kControlesTries[] = {{kIdCombo, CTRL_COMBO, "", CBS_DROPDOWN | CBS_SORT | WS_TABSTOP}};
const ModeleDialogue kModeleDatum{kModele, "Datum", kControles, 1};
const ModeleDialogue kModeleDatumTrie{kModeleTrie, "Datum", kControlesTries, 1};

class ComboDatum : public ::testing::Test {
 protected:
  // Both templates are registered before each test, ahead of the CDialog constructors that take
  // their ids.
  void SetUp() override {
    EnregistrerModeleDialogue(&kModeleDatum);
    EnregistrerModeleDialogue(&kModeleDatumTrie);
  }
};

TEST_F(ComboDatum, FillsTheListInCatalogueOrder) {
  CDialog dialogue(kModele);
  Pilote pilote = Pilote::Ouvrir(dialogue);
  CComboDatum combo;
  ASSERT_TRUE(combo.SubclassDlgItem(kIdCombo, &dialogue));
  // A stale row added first: the count of 442 and row 0 reading as ABIDJAN 1987 both require
  // Remplir to drop it.
  combo.AddString("reste");
  combo.Remplir();
  EXPECT_EQ(combo.GetCount(), 442);
  EXPECT_EQ(combo.GetCurSel(), 0);
  CString texte;
  combo.GetLBText(441, texte);
  EXPECT_EQ(texte, "ZANDERIJ (Suriname)");
  CDatum d;
  // LireDatum returns the selected index, here 0 since Remplir leaves the first row selected, and
  // fills d from that row.
  EXPECT_EQ(combo.LireDatum(d), 0);
  EXPECT_EQ(d.Nom, "ABIDJAN 1987");
  EXPECT_EQ(d.Code, 6143);
}

TEST_F(ComboDatum, SortedBoxShowsTheNamesSorted) {
  CDialog dialogue(kModeleTrie);
  Pilote pilote = Pilote::Ouvrir(dialogue);
  CComboDatum combo;
  ASSERT_TRUE(combo.SubclassDlgItem(kIdCombo, &dialogue));
  combo.Remplir();
  EXPECT_EQ(combo.GetCount(), 442);
  // The catalogue lists Kuwait before Bahrain; the sorted box the other way.
  int bahrein = combo.FindStringExact(-1, "Ain el Abd 1970 (Bahrain Island)");
  int koweit = combo.FindStringExact(-1, "Ain el Abd 1970 (Kuwait)");
  ASSERT_GE(bahrein, 0);
  // Only the Bahrain index is asserted; a missing Kuwait row gives -1 and fails the EXPECT_LT
  // anyway.
  EXPECT_LT(bahrein, koweit);
}

TEST_F(ComboDatum, SelectsByPrefixIgnoringCase) {
  CDialog dialogue(kModele);
  Pilote pilote = Pilote::Ouvrir(dialogue);
  CComboDatum combo;
  ASSERT_TRUE(combo.SubclassDlgItem(kIdCombo, &dialogue));
  combo.Remplir();
  struct {
    const char* nom;
    const char* choisi;
  } cas[] = {{"TOKYO", "TOKYO (Mean Value)"}, {"tokyo (japan)", "TOKYO (Japan)"}, {"Bissau", "BISSAU"}};
  for (const auto& c : cas) {
    int index = combo.SelectionnerDatum(c.nom);
    ASSERT_GE(index, 0) << c.nom;
    EXPECT_EQ(combo.GetCurSel(), index);
    CString texte;
    combo.GetLBText(index, texte);
    EXPECT_EQ(texte, c.choisi);
  }
  int avant = combo.GetCurSel();
  EXPECT_EQ(combo.SelectionnerDatum("Zzz inconnu"), -1);
  // An unknown name returns -1 and leaves the previous selection in place.
  EXPECT_EQ(combo.GetCurSel(), avant);
}

TEST_F(ComboDatum, ReadsTheParametersOfTheSelection) {
  CDialog dialogue(kModele);
  Pilote pilote = Pilote::Ouvrir(dialogue);
  CComboDatum combo;
  ASSERT_TRUE(combo.SubclassDlgItem(kIdCombo, &dialogue));
  combo.Remplir();
  double a, e2, dx, dy, dz, da, df;
  ASSERT_GE(combo.SelectionnerDatum("WGS 1984"), 0);
  combo.LireParametres(a, e2, dx, dy, dz, da, df);
  EXPECT_EQ(a, 6378137.0);
  EXPECT_DOUBLE_EQ(e2, 0.0066943799901413165);
  EXPECT_EQ(dx, 0.0);
  EXPECT_EQ(da, 0.0);
  EXPECT_EQ(df, 0.0);

  ASSERT_GE(combo.SelectionnerDatum("Agadez"), 0);
  combo.LireParametres(a, e2, dx, dy, dz, da, df);
  double f = 0.0034075495200156457;
  EXPECT_EQ(a, 6378249.2);
  // e2 is derived from the flattening as f(2 − f): 0.0034075495 × 1.9965924505 ≈ 0.0068034876.
  EXPECT_DOUBLE_EQ(e2, f * (2.0 - f));
  EXPECT_EQ(dx, 0.0);
  // da and df are taken against the WGS 1984 row, which reads them as 0: 6378137 − 6378249.2 =
  // −112.2, and df subtracts f from 0.0033528106647 ≈ 1/298.257223563.
  EXPECT_NEAR(da, -112.2, 1e-9);
  EXPECT_DOUBLE_EQ(df, 0.0033528106647474805 - f);
}

TEST_F(ComboDatum, NothingSelectedGivesWgs1984) {
  CDialog dialogue(kModele);
  Pilote pilote = Pilote::Ouvrir(dialogue);
  CComboDatum combo;
  ASSERT_TRUE(combo.SubclassDlgItem(kIdCombo, &dialogue));
  combo.Remplir();
  combo.SetCurSel(-1);
  CDatum d;
  ASSERT_TRUE(d.DefinirParNom("Agadez"));
  // With no selection LireDatum returns -1 and overwrites d, which held Agadez, with the WGS 1984
  // record.
  EXPECT_EQ(combo.LireDatum(d), -1);
  EXPECT_EQ(d.Nom, "WGS 1984");
  double a, e2, dx, dy, dz, da, df;
  // LireParametres falls back the same way, returning -1 and the WGS 1984 semi-major axis.
  EXPECT_EQ(combo.LireParametres(a, e2, dx, dy, dz, da, df), -1);
  EXPECT_EQ(a, 6378137.0);
}

}  // namespace
