// The datum, Molodensky, Helmert and mosaic-warning dialogs through the
// dialog driver.
#include "geodesy/Datum.h"
#include "geodesy/DialogDatum.h"
#include "geodesy/DialogHelmert.h"
#include "geodesy/DialogMolodensky.h"
#include "geodesy/DialogWarningMosaique.h"
#include "geodesy/Helmert.h"
#include "resources/IdentifiantsGeodesie.h"
#include "commun/EnvironnementAffichage.h"
#include "tests/common/Test.h"

#include <string>
#include <vector>

using plateforme::Pilote;

namespace {

// The record is first set by name, then its Dx is changed to 1.0. OK still gives back -84, -95,
// -130 and ellipsoid 7022, so the result is rebuilt from the catalogue row named in the combo, not
// copied from the record passed in.
TEST(DialogueDatum, ShowsTheDatumSelectedAndGivesBackTheCatalogueRecord) {
  CDatum grece;
  ASSERT_TRUE(grece.DefinirParNom("EUROPEAN 1950 (Greece)"));
  grece.Dx = 1.0;  // the dialog gives back the catalogue's shift, not this one
  CDialogDatum d(grece);
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Texte(IDC_DATUM), "EUROPEAN 1950 (Greece)");
  std::vector<std::string> noms = p.Elements(IDC_DATUM);
  // The combo holds the whole datum catalogue: 442 names. Adding or removing a catalogue row
  // changes this count.
  ASSERT_EQ(noms.size(), 442u);
  EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/datum.png"));
  p.Cliquer(IDOK);
  ASSERT_TRUE(p.Termine());
  EXPECT_EQ(p.Resultat(), IDOK);
  EXPECT_EQ(d.m_Datum.Nom, "EUROPEAN 1950 (Greece)");
  EXPECT_EQ(d.m_Datum.Ellipsoide.Code, 7022);
  EXPECT_EQ(d.m_Datum.Dx, -84.0);
  EXPECT_EQ(d.m_Datum.Dy, -95.0);
  EXPECT_EQ(d.m_Datum.Dz, -130.0);
}

// The record carries "agadez" in lower case and the combo shows "Agadez", so the name lookup on
// opening ignores case.
TEST(DialogueDatum, NameCaseIgnoredAndCancelReturnsCancel) {
  CDatum datum;
  datum.Nom = "agadez";
  CDialogDatum d(datum);
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Texte(IDC_DATUM), "Agadez");
  p.Cliquer(IDCANCEL);
  EXPECT_EQ(p.Resultat(), IDCANCEL);
}

TEST(DialogueMolodensky, ShowsTheOutputShiftsFromWgs84AndGivesBackTheInputOnes) {
  // The first three arguments fill the input fields as given. The output fields show the last
  // three with their sign reversed: -168, -60, 320 appear as 168, 60, -320.
  CDialogMolodensky d(-84, -95, -130, -168, -60, 320);
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Texte(IDC_DX), "-84");
  EXPECT_EQ(p.Texte(IDC_DY), "-95");
  EXPECT_EQ(p.Texte(IDC_DZ), "-130");
  EXPECT_EQ(p.Texte(IDC_DX_SORTIE), "168");
  EXPECT_EQ(p.Texte(IDC_DY_SORTIE), "60");
  EXPECT_EQ(p.Texte(IDC_DZ_SORTIE), "-320");
  EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/molodensky.png"));
  // Only DX is retyped. DY still reads back as -95, so OK reads every input field into the
  // m_*Entree members, not just the edited one.
  p.Taper(IDC_DX, "-87.5");
  p.Cliquer(IDOK);
  ASSERT_EQ(p.Resultat(), IDOK);
  EXPECT_EQ(d.m_DxEntree, -87.5);
  EXPECT_EQ(d.m_DyEntree, -95.0);
}

// Each test first sets interface language 2, so the message text compared below is the one shown
// in that language.
class DialogueHelmert : public ::testing::Test {
 protected:
  void SetUp() override { plateforme::DefinirLangueInterface(2); }
  CListeHelmert liste;
  // A linear scan over the first Nombre names that needs an exact match. It returns -1 when no
  // entry has that name, and the tests assert against that before relying on the index.
  int Index(const char* nom) const {
    for (int i = 0; i < liste.Nombre; ++i)
      if (liste.Noms[i] == nom) return i;
    return -1;
  }
  // Builds a record between the two datums given by code and leaves the seven parameters for the
  // caller to set with DefinirParametres.
  static CHelmert Record(int source, int cible) {
    CHelmert h;
    CDatum a, b;
    a.DefinirParCode(source);
    b.DefinirParCode(cible);
    h.DefinirDatums(a, b);
    return h;
  }
};

// Datums 6326 to 6171 with shifts -168, -60, 320 and zero rotations and scale equal the seven
// values of the NTF to RGF93 entry, so that row is selected on opening.
TEST_F(DialogueHelmert, RecordEqualToAStoredTransformationOpensWithItSelected) {
  int ntf = Index("France, NTF to RGF93 (IGN)");
  ASSERT_GE(ntf, 0);
  CHelmert h = Record(6326, 6171);
  h.DefinirParametres(-168, -60, 320, 0, 0, 0, 0);
  CDialogHelmert d(h);
  Pilote p = Pilote::Ouvrir(d);
  // The list shows every entry of CListeHelmert, in the same order, since the selection index is
  // compared with Index().
  ASSERT_EQ(p.Elements(IDC_TRANSFORMATIONS).size(), static_cast<std::size_t>(liste.Nombre));
  EXPECT_EQ(p.Selection(IDC_TRANSFORMATIONS), ntf);
  EXPECT_EQ(p.Texte(IDC_DX), "-168");
  EXPECT_EQ(p.Texte(IDC_DZ), "320");
  EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/helmert.png"));

  // Another entry replaces all seven fields; OK writes them into the record.
  int liban = Index("Lebanon, European Datum 1950 to WGS84 (NATO)");
  // Choosing a row rewrites all seven fields at once, each with the text of that entry's stored
  // value.
  ASSERT_TRUE(p.Choisir(IDC_TRANSFORMATIONS, liban));
  EXPECT_EQ(p.Texte(IDC_DX), "-417.78");
  EXPECT_EQ(p.Texte(IDC_DY), "472.76");
  EXPECT_EQ(p.Texte(IDC_DZ), "-208.24");
  EXPECT_EQ(p.Texte(IDC_RX), "9.831");
  EXPECT_EQ(p.Texte(IDC_RY), "2.9");
  EXPECT_EQ(p.Texte(IDC_RZ), "-18.947");
  EXPECT_EQ(p.Texte(IDC_ECHELLE), "-4.592");
  p.Cliquer(IDOK);
  ASSERT_EQ(p.Resultat(), IDOK);
  double dx, dy, dz, rx, ry, rz, k;
  // h is read after OK, so the dialog writes into the very record it was given.
  h.LireParametres(dx, dy, dz, rx, ry, rz, k);
  EXPECT_EQ(dx, -417.78);
  EXPECT_EQ(ry, 2.9);
  EXPECT_EQ(k, -4.592);
}

// The datums 6275 to 6171 match those of the NTF row, so the dialog opens on that row. It shows
// the row's parameters (-168, rotation 0), not the record's 1 to 7.
TEST_F(DialogueHelmert, RecordBetweenDatumsOfAStoredTransformationOpensWithItsParameters) {
  CHelmert h = Record(6275, 6171);
  h.DefinirParametres(1, 2, 3, 4, 5, 6, 7);
  CDialogHelmert d(h);
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Selection(IDC_TRANSFORMATIONS), Index("France, NTF to RGF93 (IGN)"));
  EXPECT_EQ(p.Texte(IDC_DX), "-168");
  EXPECT_EQ(p.Texte(IDC_RX), "0");
  // Cancel after opening on a stored row must not write that row's values into the record.
  p.Cliquer(IDCANCEL);
  double dx, dy, dz, rx, ry, rz, k;
  h.LireParametres(dx, dy, dz, rx, ry, rz, k);
  EXPECT_EQ(dx, 1.0) << "Cancel leaves the record as it was";
  EXPECT_EQ(k, 7.0);
}

// These values match no stored row, so nothing is selected. Each field shows the record's own
// value in its shortest form, 1.5 and -2.25, without trailing zeros.
TEST_F(DialogueHelmert, RecordMatchingNothingOpensWithItsOwnValuesAndNoSelection) {
  CHelmert h = Record(6326, 6171);
  h.DefinirParametres(1.5, -2.25, 3, 0.1, 0.2, 0.3, 4.5);
  CDialogHelmert d(h);
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Selection(IDC_TRANSFORMATIONS), -1);
  EXPECT_EQ(p.Texte(IDC_DX), "1.5");
  EXPECT_EQ(p.Texte(IDC_DY), "-2.25");
  EXPECT_EQ(p.Texte(IDC_RZ), "0.3");
  EXPECT_EQ(p.Texte(IDC_ECHELLE), "4.5");
  p.Cliquer(IDOK);
  EXPECT_EQ(p.Resultat(), IDOK);
}

TEST_F(DialogueHelmert, AFieldThatDoesNotReadKeepsTheDialogOpenAndTheRecordUnchanged) {
  CHelmert h = Record(6326, 6171);
  h.DefinirParametres(1, 2, 3, 4, 5, 6, 7);
  CDialogHelmert d(h);
  Pilote p = Pilote::Ouvrir(d);
  p.Taper(IDC_DX, "10");
  // "5,5" uses a comma and does not read as a number, while DX's "10" does.
  p.Taper(IDC_RY, "5,5");
  // The answer is queued before the click because the message box is modal and opens during
  // Cliquer.
  test::Boites().Repondre(IDOK);
  p.Cliquer(IDOK);
  // The dialog stays open and nothing is written, not even DX's valid 10. Fields are only stored
  // once every one of them reads.
  EXPECT_FALSE(p.Termine());
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Please enter a number.");
  double dx, dy, dz, rx, ry, rz, k;
  h.LireParametres(dx, dy, dz, rx, ry, rz, k);
  EXPECT_EQ(dx, 1.0);
  EXPECT_EQ(ry, 5.0);

  // With the comma replaced, OK writes both edits at once: DX 10 and RY 5.5.
  p.Taper(IDC_RY, "5.5");
  p.Cliquer(IDOK);
  ASSERT_EQ(p.Resultat(), IDOK);
  h.LireParametres(dx, dy, dz, rx, ry, rz, k);
  EXPECT_EQ(dx, 10.0);
  EXPECT_EQ(ry, 5.5);
}

TEST(DialogueWarningMosaique, TheBoxSilencesTheWarningForTheRestOfTheRun) {
  Environnement.AvertirMosaique = 1;
  // What the drawing of a mosaic does with the dialog.
  auto avertir = [] {
    CDialogWarningMosaique d;
    d.DoModal();
    Environnement.AvertirMosaique = d.m_PlusAvertir ? 0 : 1;
  };
  // The handler runs when IDD_WARNING_MOSAIQUE opens inside DoModal. The first run leaves the box
  // unticked, so the flag stays 1.
  test::Dialogues().Repondre(IDD_WARNING_MOSAIQUE, [](Pilote& p) {
    EXPECT_EQ(p.Coche(IDC_PLUS_AVERTIR), BST_UNCHECKED);
    EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/avertissement.png"));
    p.Cliquer(IDOK);
  });
  avertir();
  EXPECT_EQ(Environnement.AvertirMosaique, 1);
  // The second run ticks the box before OK, which sets the flag to 0.
  test::Dialogues().Repondre(IDD_WARNING_MOSAIQUE, [](Pilote& p) {
    p.Cliquer(IDC_PLUS_AVERTIR);
    p.Cliquer(IDOK);
  });
  avertir();
  EXPECT_EQ(Environnement.AvertirMosaique, 0);
  // A dialog built while the flag is 0 starts with m_PlusAvertir 1, so the constructor reads
  // Environnement.AvertirMosaique.
  CDialogWarningMosaique d;
  EXPECT_EQ(d.m_PlusAvertir, 1) << "the box starts set once silenced";
  Environnement.AvertirMosaique = 1;
}

}  // namespace
