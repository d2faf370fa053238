// The zone legend editor reached as a user reaches it: the explorer, the
// demo's mosaic, its pixel page, the attribute "Pays" and ">>"; a palette
// colour dropped on an entry, OK, and the mosaic drawn with it.
#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/ListeAffichage.h"
#include "database/RepresentationPixel.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "platform/Menu.h"
#include "resources/IdentifiantsExplorateur.h"
#include "resources/IdentifiantsThematique.h"
#include "shell/DialogExplorateur.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/Test.h"
#include "tests/common/VueMemoire.h"
#include "tests/shell/DemoOuverte.h"
#include "thematic/DialogPalnom.h"
#include "thematic/DialogPalnumCouleurs.h"

#include <algorithm>
#include <set>
#include <vector>

#include <memory>
#include <string>

using plateforme::Pilote;

namespace {

// Size of the opened demo view and of the memory view. Compter scans exactly this area.
constexpr int kLargeur = 400, kHauteur = 300;

// Counts the pixels equal to c, comparing only the low 24 colour bits.
int Compter(CDC& dc, COLORREF c) {
  int n = 0;
  for (int y = 0; y < kHauteur; ++y)
    for (int x = 0; x < kLargeur; ++x) n += (dc.GetPixel(x, y) & 0xFFFFFF) == c;
  return n;
}

TEST(LegendesExplorateur, PagePixelPuisEditeurDesZones) {
  // Works in a copy of the demo, so the legend edits touch only that copy.
  test::RacineEssai dans(test::CopierDemo());
  Environnement.DefinirLangue(2);
  ASSERT_NO_FATAL_FAILURE(test::OuvrirDemo(kLargeur, kHauteur));
  auto liste = std::make_unique<ListeAffichage>(&BaseOuverte);
  // The relation's number forms the tree label "  N. Mosaique" that ChoisirNoeud looks for.
  const int mosaique = BaseOuverte.ChercherRelation("Mosaique");
  {
    CDialogExplorateur d(liste.get());
    Pilote p = Pilote::Ouvrir(d);
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"demo", "  " + std::to_string(mosaique) + ". Mosaique"}));
    ASSERT_TRUE(p.Cliquer(IDC_AJOUTER));  // its ".dft" draws it at once
    ASSERT_EQ(liste->Nombre, 1);
    // Selecting layer 0 makes Properties open that layer's sheet.
    p.Choisir(IDC_LISTE_COUCHES, 0);
    std::vector<std::string> valeurs;
    // The sheet script is registered before the Properties click that opens it. The editor script
    // inside is likewise registered before ">>".
    test::Dialogues().RepondreFeuille([&](Pilote& feuille) {
      ASSERT_TRUE(feuille.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Mosaique", "  1. Pays"}));
      test::Dialogues().Repondre(IDD_PALNOM_ZONE, [&](Pilote& editeur) {
        // The cast reads the editor's entries directly, so the test can check there are 100
        // values.
        auto& e = static_cast<CDialogPalnom&>(editeur.Fenetre());
        for (int i = 0; i < e.NombreValeurs; ++i) valeurs.push_back(e.Entrees[i].Valeur);
        // Entry 3 (its row's colour box) takes palette entry 60.
        editeur.Souris(WM_LBUTTONDOWN, 420, 70 + 550 - 8 * 11 - 5);
        // Dropped at y = 70 + 3 × 20 + 10 = 140, which is row 3 of 20-pixel rows starting at 70,
        // in the middle of the row.
        editeur.Souris(WM_LBUTTONUP, 30, 70 + 3 * 20 + 10);
        editeur.Cliquer(IDOK);
      });
      ASSERT_TRUE(feuille.Cliquer(IDC_LEGENDE_NOMINALE));
      feuille.Ok();
    });
    ASSERT_TRUE(p.Cliquer(IDC_PROPRIETES));
    ASSERT_EQ(valeurs.size(), 100u);
  }
  // After OK in the editor and the sheet, the layer's pixel representation holds the edited colour
  // table.
  RepresentationPixel& r = *liste->RepresentationsPixel[0];
  ASSERT_EQ(r.NombreValeurs, 100);
  EXPECT_EQ(r.Couleurs[3], CouleurEntree(60));
  test::VueMemoire vue;
  ASSERT_NO_FATAL_FAILURE(vue.Creer(kLargeur, kHauteur));
  CDC& dc = vue.dc;
  r.Tracer(&dc);
  // The country of entry 3 is drawn in the new colour; before, in its own.
  const int nouveaux = Compter(dc, CouleurEntree(60) & 0xFFFFFF);
  // Entry 3 gets another colour and the view is cleared to white before redrawing. No pixel of
  // colour 60 may then remain, which ties those pixels to entry 3 alone.
  r.Couleurs[3] = CouleurEntree(5);
  dc.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(255, 255, 255));
  r.Tracer(&dc);
  EXPECT_GT(nouveaux, 0);
  EXPECT_EQ(Compter(dc, CouleurEntree(60) & 0xFFFFFF), 0);
  // The view's previous object is put back before the view is released.
  dc.SelectObject(vue.ancien);
  // The display list is released before the database it points to is closed.
  liste.reset();
  BaseOuverte.Fermer();
  Environnement.DefinirLangue(0);
}

// The numeric editor from the pixel page's numeric ">>" on the mosaic's
// "Classe": Auto, a ramp, equal intervals, OK; the mosaic is then drawn in
// five colours.
TEST(LegendesExplorateur, PagePixelPuisEditeurNumerique) {
  test::RacineEssai dans(test::CopierDemo());
  Environnement.DefinirLangue(2);
  ASSERT_NO_FATAL_FAILURE(test::OuvrirDemo(kLargeur, kHauteur));
  // A copy of the screen gradient is kept so the end of the test can restore it after the
  // topographic ramp is chosen.
  const std::vector<COLORREF> degrade(std::begin(PaletteEcran.Degrade), std::end(PaletteEcran.Degrade));
  auto liste = std::make_unique<ListeAffichage>(&BaseOuverte);
  const int mosaique = BaseOuverte.ChercherRelation("Mosaique");
  {
    CDialogExplorateur d(liste.get());
    Pilote p = Pilote::Ouvrir(d);
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"demo", "  " + std::to_string(mosaique) + ". Mosaique"}));
    ASSERT_TRUE(p.Cliquer(IDC_AJOUTER));
    p.Choisir(IDC_LISTE_COUCHES, 0);
    double minimum = 0, maximum = 0;
    test::Dialogues().RepondreFeuille([&](Pilote& feuille) {
      ASSERT_TRUE(feuille.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Mosaique", "  2. Classe"}));
      test::Dialogues().Repondre(IDD_PALNUM_COULEURS, [&](Pilote& editeur) {
        auto& e = static_cast<CDialogPalnumCouleurs&>(editeur.Fenetre());
        editeur.Cliquer(IDC_PALNUM_AUTO);
        minimum = e.Minimum, maximum = e.Maximum;
        // The context-menu answer is queued before the click that opens the menu.
        plateforme::RepondreMenuContextuel(ID_RAMPE_TOPOGRAPHIE);
        editeur.Cliquer(IDC_PALNUM_COULEURS);
        // Five equal-interval classes.
        plateforme::RepondreMenuContextuel(ID_CLASSES_INTERVALLES5);
        editeur.Cliquer(IDC_PALNUM_CLASSES);
        editeur.Cliquer(IDOK);
      });
      ASSERT_TRUE(feuille.Cliquer(IDC_LEGENDE_NUMERIQUE));
      feuille.Ok();
    });
    ASSERT_TRUE(p.Cliquer(IDC_PROPRIETES));
    // The deciles of the countries' surfaces.
    EXPECT_EQ(minimum, 1.0);
    EXPECT_EQ(maximum, 10.0);
  }
  RepresentationPixel& r = *liste->RepresentationsPixel[0];
  EXPECT_EQ(r.ModeDessin, 1);
  EXPECT_EQ(r.Minimum, 1.0f);
  EXPECT_EQ(r.Maximum, 10.0f);
  // The table has 255 entries but only 5 distinct colours, one per class.
  ASSERT_EQ(r.NombreCouleurs, 255);
  std::set<COLORREF> table(r.Couleurs, r.Couleurs + 255);
  EXPECT_EQ(table.size(), 5u);
  test::VueMemoire vue;
  ASSERT_NO_FATAL_FAILURE(vue.Creer(kLargeur, kHauteur));
  CDC& dc = vue.dc;
  r.Tracer(&dc);
  std::set<COLORREF> dessinees;
  for (int y = 0; y < kHauteur; ++y)
    for (int x = 0; x < kLargeur; ++x) dessinees.insert(dc.GetPixel(x, y) & 0xFFFFFF);
  // White is dropped from the set. At least three classes must show, and every drawn colour must
  // come from the table.
  dessinees.erase(RGB(255, 255, 255));
  EXPECT_GE(dessinees.size(), 3u);
  for (COLORREF c : dessinees) EXPECT_TRUE(table.count(c)) << std::hex << c;
  dc.SelectObject(vue.ancien);
  liste.reset();
  BaseOuverte.Fermer();
  // Restores the gradient saved at the start of the test.
  std::copy(degrade.begin(), degrade.end(), PaletteEcran.Degrade);
  Environnement.DefinirLangue(0);
}

}  // namespace
