// The cartographic property pages driven as a user would, on a small
// database: zones valued 4, 1, 4, 0, 9 of a six-value nominal attribute,
// lines and points with nominal and numeric attributes.
#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "database/FenetreEtude.h"
#include "database/LectureDft.h"
#include "database/LiensBase.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "platform/DC.h"
#include "platform/FontDialog.h"
#include "platform/PropertySheet.h"
#include "resources/IdentifiantsPages.h"
#include "resources/IdentifiantsPalette.h"
#include "resources/IdentifiantsThematique.h"
#include "tests/common/Test.h"
#include "tests/common/VueMemoire.h"
#include "tests/database/RelationsEssai.h"
#include "thematic/DialogPalnumLigne.h"
#include "thematic/LiensThematique.h"
#include "thematic/PageCartContour.h"
#include "thematic/PageCartLigne.h"
#include "thematic/PageCartZone.h"
#include "thematic/DialogPalnumSymbole.h"
#include "thematic/DialogTaillesDiagrammes.h"
#include "thematic/PageCartDiagrammes.h"
#include "thematic/PageCartSymbole.h"
#include "thematic/PageCartValeurs.h"

#include <QImage>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using plateforme::Pilote;

// Controls of the line-style chooser.
constexpr int kTraitEpaisseur = 1349, kTraitMotif = 1020;

// Builds the JSON for the suite's three relations. Parcelles is a zone relation (type 4) whose
// five objects carry zone numbers 20 to 24, matching the last argument passed to test::Anneau for
// the five arcs. Routes has 120 line objects. Villes has three points and sixteen attributes:
// Classe, Population, Altitude, then N1 to N13. The numbers the tests expect, such as the
// automatic range 25 to 400 or the Nature legend ending at Chemin, are read from the values
// written here.
std::string Relations() {
  std::string arcs;
  for (int i = 0; i < 5; ++i) arcs += (i ? "," : "") + test::Anneau(i * 10, 0, i * 10 + 8, 8, 20 + i);
  std::string numeriques;
  // These thirteen numeric attributes follow Classe, Population and Altitude, so they are numbered
  // 4 to 16 in the tree. N1 is "  4. N1" and N13 is " 16. N13", the labels the diagram test
  // selects.
  for (int i = 1; i <= 13; ++i) numeriques += ", {\"nom\": \"N" + std::to_string(i) + "\", \"type\": 2}";
  std::string cent;
  // Produces 120 value names, v1 to v120. This gives the Cent attribute more values than the
  // 100-entry legend the line test expects to see.
  for (int i = 1; i <= 120; ++i) cent += (i > 1 ? ", " : "") + std::string("\"v") + std::to_string(i) + "\"";
  std::string lignes, objetsLignes;
  for (int i = 0; i < 120; ++i) {
    lignes += (i ? "," : "") + std::string("{\"sommets\": [[") + std::to_string(i % 60) + ", " +
              std::to_string(1 + i / 60) + "], [" + std::to_string(i % 60 + 1) + ", " + std::to_string(1 + i / 60) +
              "]], \"gauche\": 0, \"droite\": 0}";
    // Each line carries three values: Nature alternates between 1 and 3, Cent is i+1 (1 to 120),
    // and Longueur is i (0 to 119). So Nature's legend holds only Route and Chemin, and the
    // automatic Longueur range is 0 to 119.
    objetsLignes += (i ? "," : "") + std::string("{\"arc\": ") + std::to_string(i) + ", \"valeurs\": [" +
                    std::to_string(i % 2 ? 3 : 1) + ", " + std::to_string(i + 1) + ", " + std::to_string(i) + "]}";
  }
  // The Sorte values of the five zones are 4, 1, 4, 0, 9. Only 1 and 4 are among the six declared
  // values, which is why the legend test expects two entries. Valeur and Rang both run from 1 to
  // 5.
  return "{\"nom\": \"Parcelles\", \"type\": 4, \"fichiers\": [\"z_ind\", \"z_enr\", \"z_geo\"],"
         "\"attributs\": [{\"nom\": \"Sorte\", \"type\": 1, \"valeurs\": [\"Un\", \"Deux\", \"Trois\", \"Quatre\", "
         "\"Cinq\", \"Six\"]}, {\"nom\": \"Valeur\", \"type\": 2}, {\"nom\": \"Rang\", \"type\": 3}], \"arcs\": [" +
         arcs +
         "], \"objets\": [{\"zone\": 20, \"point\": [4, 4], \"valeurs\": [4, 1, 1]},"
         "{\"zone\": 21, \"point\": [14, 4], \"valeurs\": [1, 2, 2]},"
         "{\"zone\": 22, \"point\": [24, 4], \"valeurs\": [4, 3, 3]},"
         "{\"zone\": 23, \"point\": [34, 4], \"valeurs\": [0, 4, 4]},"
         "{\"zone\": 24, \"point\": [44, 4], \"valeurs\": [9, 5, 5]}]},"
         "{\"nom\": \"Routes\", \"type\": 2, \"fichiers\": [\"c_ind\", \"c_enr\", \"c_geo\"],"
         "\"attributs\": [{\"nom\": \"Nature\", \"type\": 1, \"valeurs\": [\"Route\", \"Piste\", \"Chemin\"]},"
         "{\"nom\": \"Cent\", \"type\": 1, \"valeurs\": [" +
         cent + "]}, {\"nom\": \"Longueur\", \"type\": 2}], \"arcs\": [" + lignes + "], \"objets\": [" + objetsLignes +
         "]},"
         "{\"nom\": \"Villes\", \"type\": 3, \"fichiers\": [\"p_ind\", \"p_enr\", \"\"],"
         "\"attributs\": [{\"nom\": \"Classe\", \"type\": 1, \"valeurs\": [\"A\", \"B\", \"C\", \"D\"]},"
         "{\"nom\": \"Population\", \"type\": 2}, {\"nom\": \"Altitude\", \"type\": 3}" +
         numeriques +
         "], \"objets\": [{\"point\": [4, 4], \"valeurs\": [4, 100, 10, 1,2,3,4,5,6,7,8,9,10,11,12,13]},"
         "{\"point\": [14, 4], \"valeurs\": [1, 400, 20, 1,2,3,4,5,6,7,8,9,10,11,12,13]},"
         "{\"point\": [24, 4], \"valeurs\": [4, 25, 30, 1,2,3,4,5,6,7,8,9,10,11,12,13]}]}";
}

// The size in pixels of both the memory view and the client area. SetUp also passes it to
// DefinirFenetre so the window maps onto exactly this many pixels.
constexpr int kLargeur = 320, kHauteur = 80;

using Vue = test::VueMemoire;
// The drawing callbacks installed in SetUp capture nothing, so they reach the fixture's view
// through this pointer. It is set in SetUp and cleared in TearDown, and it is also used directly
// by the symbol-size Apply test.
Vue* g_vue = nullptr;

// Fixture shared by the page tests. The database is written once for the whole suite, then opened
// for each test. Each test gets a fresh memory view, and the thematic drawing callbacks are
// redirected to that view; TearDown restores the callbacks and closes the database.
class Pages : public ::testing::Test {
 protected:
  // Builds the database once per suite from Relations(); TearDownTestSuite removes it. Every test
  // therefore sees the same object values.
  static void SetUpTestSuite() { base_ = test::BaseDuProcessus(Relations(), "pages"); }
  static void TearDownTestSuite() { test::SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    // Stops the test at once if the suite database could not be written. Nothing below would be
    // meaningful on an empty base.
    ASSERT_TRUE(base_->ecrit);
    // Ouvrir reports success as 1; any other result aborts the test before the document is linked
    // to the base.
    ASSERT_EQ(base_->Ouvrir(BaseOuverte), 1);
    RelierDocumentABase(Liens);
    Environnement.DefinirLangue(2);
    Environnement.LargeurClient = kLargeur;
    Environnement.HauteurClient = kHauteur;
    // The default window, -2..62 by -2..12, contains all zones (x 0 to 48), all lines (x 0 to 61)
    // and all points. Anything computed "in the window" therefore sees every object unless a test
    // moves the window.
    Fenetre(-2, -2, 62, 12);
    ASSERT_NO_FATAL_FAILURE(vue_.Creer(kLargeur, kHauteur));
    g_vue = &vue_;
    // Saves the thematic callbacks by value so TearDown can put them back. Without this, later
    // suites would keep calling lambdas that point into a destroyed view.
    liens_ = LiensCadreThematique;
    // Apply buttons draw through this device context into vue_, which is what lets tests compare
    // Pixels() before and after. Release and redraw are no-ops so nothing else touches the view.
    LiensCadreThematique.ObtenirDCVue = [] { return &g_vue->dc; };
    LiensCadreThematique.LibererDCVue = [](CDC*) {};
    LiensCadreThematique.RedessinerVue = [] {};
  }
  void TearDown() override {
    LiensCadreThematique = liens_;
    g_vue = nullptr;
    // Reselects the object that was current when the view was created, before vue_ is destroyed
    // with the fixture.
    vue_.dc.SelectObject(vue_.ancien);
    // Clears the recorded message boxes so the next test's size() and back() checks only see its
    // own boxes.
    test::Boites().Effacer();
    BaseOuverte.Fermer();
  }
  // Static so tests can move the study window between cases. The assertion fails the calling test
  // when DefinirFenetre does not return 1.
  static void Fenetre(double x1, double y1, double x2, double y2) {
    ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->DefinirFenetre(BaseOuverte.ProjectionBase, x1, y1, x2, y2, kLargeur,
                                                                kHauteur),
              1);
  }
  // A snapshot of the view's pixels as a string. Apply tests take one before drawing and compare
  // against it afterwards.
  std::string Pixels() { return vue_.Pixels(); }
  static std::unique_ptr<test::BaseRelations> base_;
  Vue vue_;
  // Value-initialised so TearDown always has something to restore, even if SetUp fails before
  // saving the callbacks.
  LiensThematique liens_{};
};
std::unique_ptr<test::BaseRelations> Pages::base_;

// Pixels of a colour in a window's picture.
int Compter(const QImage& image, COLORREF c) {
  // Counts the pixels whose red, green and blue exactly match c; alpha is ignored. Each comparison
  // adds a bool, so every match adds 1.
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      n += qRed(p) == GetRValue(c) && qGreen(p) == GetGValue(c) && qBlue(p) == GetBValue(c);
    }
  return n;
}

// A fresh zone representation on Parcelles with no attribute: index 0 and an empty name. Each test
// then sets only the fields it checks.
std::unique_ptr<RepresentationZone> Zone() {
  auto z = std::make_unique<RepresentationZone>(&BaseOuverte);
  std::strcpy(z->NomRelation, "Parcelles");
  z->Attribut = 0;
  z->NomAttribut[0] = '\0';
  return z;
}

// Same as Zone() for Routes: both the nominal and the numeric attribute start at index 0 with
// empty names.
std::unique_ptr<RepresentationLigne> Ligne() {
  auto l = std::make_unique<RepresentationLigne>(&BaseOuverte);
  std::strcpy(l->NomRelation, "Routes");
  l->AttributNominal = l->AttributNumerique = 0;
  l->NomAttributNominal[0] = l->NomAttributNumerique[0] = '\0';
  return l;
}

// The sheet's Cancel follows the new-entry flag; a vanished attribute
// loses its name.
TEST_F(Pages, AnnulerSelonLEntreeEtAttributDisparu) {
  // Runs once for each value of the new-entry flag given to LireRepresentation. With 1 the sheet's
  // Cancel is enabled, with 0 it is not.
  for (int nouvelle : {0, 1}) {
    auto z = Zone();
    z->ModeRemplissage = 1;
    // Parcelles has only three attributes, so index 5 named "Disparu" does not exist. Reading the
    // record must clear the name before the user does anything.
    z->Attribut = 5;
    std::strcpy(z->NomAttribut, "Disparu");
    auto l = Ligne();
    l->ModeLignes = 0;
    CPropertySheet feuille(" Symbology properties");
    CPageCartZone zone;
    zone.LireRepresentation(z.get(), nouvelle);
    CPageCartLigne ligne;
    ligne.LireRepresentation(l.get(), nouvelle);
    feuille.AddPage(&zone);
    feuille.AddPage(&ligne);
    Pilote p = Pilote::Ouvrir(feuille);
    // BoutonActif is compared with a bool, so the flag must be exactly 1 to enable Cancel.
    EXPECT_EQ(p.BoutonActif(IDCANCEL), nouvelle == 1);
    EXPECT_STREQ(z->NomAttribut, "");
    EXPECT_EQ(zone.ModeRemplissage, 0);
    EXPECT_EQ(p.Coche(IDC_ZONE_SANS), BST_CHECKED);
    // A line relation without attribute opens in mode 1, even stored 0.
    ASSERT_TRUE(p.ChoisirOnglet(1));
    EXPECT_EQ(p.Coche(IDC_LIGNE_TOUTES), BST_CHECKED);
    // OK writes both pages back. The zone falls back to mode 0 because its attribute vanished, and
    // the line, stored as 0, comes back as 1.
    p.Ok();
    EXPECT_EQ(l->ModeLignes, 1);
    EXPECT_EQ(z->ModeRemplissage, 0);
  }
}

// Checks that the nominal legend lists only values that occur in the study window. The first
// window holds all five zones; the second, 200..260, holds none, so the legend is empty.
TEST_F(Pages, LegendeDesValeursUtiliseesDansLaFenetre) {
  struct Cas {
    double x1, y1, x2, y2;
    int nombre;
  } cas[] = {{-2, -2, 62, 12, 2}, {200, 200, 260, 212, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nombre);
    Fenetre(c.x1, c.y1, c.x2, c.y2);
    auto z = Zone();
    // A stale count that choosing the attribute must overwrite with 2 or 0.
    z->NombreValeurs = 7;
    CPropertySheet feuille(" Symbology properties");
    CPageCartZone page;
    page.LireRepresentation(z.get(), 1);
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    ASSERT_TRUE(p.Cliquer(IDC_ZONE_ATTRIBUT));
    // The tree path is the relation name followed by the attribute's numbered label. This label
    // format is used by every ChoisirNoeud call in the file.
    ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE, {"Parcelles", "  1. Sorte"}));
    // At once in the record: values 1 and 4 in value-file order; 0 and 9
    // are not value numbers of the attribute.
    ASSERT_EQ(z->NombreValeurs, c.nombre);
    // With two entries, value 1 gives "Un" first and value 4 gives "Quatre" second. The second
    // entry's colour is expected to be dft::PaletteCouleur(3).
    if (c.nombre) {
      EXPECT_STREQ(z->Valeurs[0], "Un");
      EXPECT_STREQ(z->Libelles[1], "Quatre");
      EXPECT_EQ(z->Couleurs[1], dft::PaletteCouleur(3));
    }
    EXPECT_EQ(p.Texte(IDC_PAGE_NOM_1051), "Sorte");
    EXPECT_EQ(p.Coche(IDC_ZONE_COULEURS_TRAMES), BST_CHECKED);
    EXPECT_TRUE(p.Actif(IDC_PAGE_LEGENDE));
    EXPECT_FALSE(p.Actif(IDC_ZONE_DEGRADE));
    // The same attribute again changes nothing.
    std::strcpy(z->Valeurs[0], "garde");
    ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE, {"Parcelles", "  1. Sorte"}));
    EXPECT_STREQ(z->Valeurs[0], "garde");
    // A numeric attribute resets the colour table; none empties the legend.
    z->Couleurs[0] = RGB(1, 2, 3);
    ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE, {"Parcelles", "  2. Valeur"}));
    EXPECT_EQ(z->Couleurs[0], PaletteEcran.Degrade[0]);
    EXPECT_EQ(p.Coche(IDC_ZONE_DEGRADE), BST_CHECKED);
    EXPECT_FALSE(p.Actif(IDC_PAGE_LEGENDE));
    // Selecting the bare relation node means no attribute: the legend count and the attribute
    // index drop to 0 and the name shows "none".
    ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE, {"Parcelles"}));
    EXPECT_EQ(z->NombreValeurs, 0);
    EXPECT_EQ(z->Attribut, 0);
    EXPECT_EQ(p.Texte(IDC_PAGE_NOM_1051), "none");
    // Fill by attribute without one is refused; the page stays.
    test::Boites().Repondre(IDOK);
    p.Ok();
    EXPECT_FALSE(p.Termine());
    // Exactly one box is expected, so no other message may be raised on the way to the refusal.
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, "No attribute selected !");
    test::Boites().Effacer();
    // The sheet is still open after the refused OK, so the test closes it explicitly.
    p.Annuler();
  }
}

// For each fill radio, checks what OK writes. The record starts in mode 1 with a numeric
// attribute, sub-mode 1 and uniform paint 0.
TEST_F(Pages, ModesDeRemplissageAuOk) {
  struct Cas {
    int radio;
    int mode, sousMode, peinture;
  } cas[] = {{IDC_ZONE_SANS, 0, 1, 0}, {IDC_ZONE_TOUTES, 2, 1, 1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.mode);
    auto z = Zone();
    z->ModeRemplissage = 1;
    z->SousMode = 1;
    z->Attribut = 2;
    std::strcpy(z->NomAttribut, "Valeur");
    z->PeintureUniforme = 0;
    z->CouleurUniforme = RGB(9, 9, 9);
    CPropertySheet feuille(" Symbology properties");
    CPageCartZone page;
    page.LireRepresentation(z.get(), 0);
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    // Valeur is numeric (type 2), so the gradient radio opens checked.
    EXPECT_EQ(p.Coche(IDC_ZONE_DEGRADE), BST_CHECKED);
    ASSERT_TRUE(p.Cliquer(c.radio));
    EXPECT_FALSE(p.Actif(IDC_PAGE_ARBRE));
    EXPECT_EQ(p.Actif(IDC_ZONE_UNIFORME), c.mode == 2);
    if (c.mode == 2) {
      // Choosing palette paint in the uniform-fill dialog disables its colour button. That choice
      // is what turns PeintureUniforme from 0 to 1 in the mode-2 case.
      test::Dialogues().Repondre(IDD_ZONE_COULEUR, [](Pilote& d) {
        EXPECT_TRUE(d.Actif(IDC_PEINTURE_COULEUR));
        d.Cliquer(IDC_PEINTURE_PALETTE);
        EXPECT_FALSE(d.Actif(IDC_PEINTURE_COULEUR));
        d.Cliquer(IDOK);
      });
      ASSERT_TRUE(p.Cliquer(IDC_ZONE_UNIFORME));
    }
    p.Ok();
    // ASSERT rather than EXPECT, since the record checks below only mean something once OK has
    // closed the sheet.
    ASSERT_TRUE(p.Termine());
    // Mode 0 keeps the stored sub-mode and uniform fill; mode 2 ignores the
    // attribute and writes the uniform fill.
    EXPECT_EQ(z->ModeRemplissage, c.mode);
    EXPECT_EQ(z->SousMode, c.sousMode);
    EXPECT_EQ(z->PeintureUniforme, c.peinture);
    EXPECT_STREQ(z->NomAttribut, "Valeur");
  }
}

// Checking the shading box opens the shading wizard immediately; unchecking it clears the shading
// fields in the record immediately.
TEST_F(Pages, EstompageOuvertAussitot) {
  auto z = Zone();
  z->ModeRemplissage = 1;
  z->Attribut = 2;
  std::strcpy(z->NomAttribut, "Valeur");
  CPropertySheet feuille(" Symbology properties");
  CPageCartZone page;
  page.LireRepresentation(z.get(), 0);
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  EXPECT_FALSE(p.Actif(IDC_ZONE_MOSAIQUE));
  // Setting the box opens the choice at once; this database has no pixel
  // relation, so Finish is refused and the choice cancelled: no shading.
  test::Boites().Repondre(IDOK);
  test::Dialogues().RepondreFeuille([](Pilote& assistant) {
    assistant.Terminer();
    EXPECT_FALSE(assistant.Termine());
    assistant.Annuler();
  });
  ASSERT_TRUE(p.Cliquer(IDC_ZONE_OMBRAGE));
  // No scripted answers remain, which proves the wizard was actually opened by the click.
  EXPECT_EQ(test::Dialogues().ReponsesRestantes(), 0u);
  EXPECT_EQ(z->Ombrage, 0);
  EXPECT_TRUE(p.Actif(IDC_ZONE_MOSAIQUE));
  // Clearing the box empties the shading in the record at once.
  z->Ombrage = 1;
  std::strcpy(z->NomRelationOmbrage, "Mosaique");
  ASSERT_TRUE(p.Cliquer(IDC_ZONE_OMBRAGE));
  EXPECT_EQ(z->Ombrage, 0);
  EXPECT_STREQ(z->NomRelationOmbrage, "");
  EXPECT_FALSE(p.Actif(IDC_ZONE_MOSAIQUE));
  p.Annuler();
}

// Contour mode 2 needs an attribute and at least one of three boxes. The expected exterior colour
// follows the boxes. With only exterior checked it keeps 3,3,3. With "different values" it becomes
// CouleurValeursDifferentes (1,1,1). With "same value" it becomes CouleurMemeValeur (2,2,2) and
// takes that width.
TEST_F(Pages, ContoursParAttribut) {
  struct Cas {
    bool differentes, memes, exterieurs;
    bool accepte;
    COLORREF exterieur;
  } cas[] = {
      {false, false, true, true, RGB(3, 3, 3)},
      {false, false, false, false, 0},
      {true, false, false, true, RGB(1, 1, 1)},
      {false, true, false, true, RGB(2, 2, 2)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.differentes) + std::to_string(c.memes) + std::to_string(c.exterieurs));
    auto z = Zone();
    z->ModeContours = 1;
    z->CouleurValeursDifferentes = RGB(1, 1, 1);
    z->CouleurMemeValeur = RGB(2, 2, 2);
    z->CouleurExterieur = RGB(3, 3, 3);
    // A distinctive width, so the "same value" case can see it copied to EpaisseurExterieur.
    z->EpaisseurMemeValeur = 40.0;
    CPropertySheet feuille(" Symbology properties");
    CPageCartContour page;
    page.LireRepresentation(z.get());
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    // In mode 1 the all-outlines line button is active and the attribute tree is not.
    EXPECT_TRUE(p.Actif(IDC_PAGE_TRAIT_TOUS));
    EXPECT_FALSE(p.Actif(IDC_PAGE_ARBRE));
    ASSERT_TRUE(p.Cliquer(IDC_CONTOUR_ATTRIBUT));
    // Mode 2 without attribute: this page's own wording.
    test::Boites().Repondre(IDOK);
    p.Ok();
    ASSERT_FALSE(p.Termine());
    EXPECT_EQ(test::Boites().Boites().back().texte, "Please select an attribute.");
    ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE, {"Parcelles", "  1. Sorte"}));
    // Choosing the node writes the attribute index and name into the record at once, before OK.
    EXPECT_EQ(z->AttributContours, 1);
    EXPECT_STREQ(z->NomAttributContours, "Sorte");
    if (c.differentes) p.Cliquer(IDC_CONTOUR_DIFFERENTES);
    if (c.memes) p.Cliquer(IDC_CONTOUR_MEMES);
    if (c.exterieurs) p.Cliquer(IDC_CONTOUR_EXTERIEURS);
    // The exterior line button follows the exterior box alone.
    EXPECT_EQ(p.Actif(IDC_CONTOUR_TRAIT_EXTERIEURS), c.exterieurs);
    if (!c.accepte) test::Boites().Repondre(IDOK);
    p.Ok();
    EXPECT_EQ(p.Termine(), c.accepte);
    if (!c.accepte) {
      EXPECT_EQ(test::Boites().Boites().back().texte, "Please select an option.");
      p.Annuler();
      continue;
    }
    EXPECT_EQ(z->ModeContours, 2);
    EXPECT_EQ(z->ArcsExterieurs, c.exterieurs ? 1 : 0);
    EXPECT_EQ(z->CouleurExterieur, c.exterieur);
    if (c.memes) {
      EXPECT_EQ(z->EpaisseurExterieur, 40.0);
    }
  }
}

// Typing 0.7 in the line chooser stores 70.0. The record holds 100 times the typed width, the same
// factor seen for 0.3, 2 and 100 elsewhere in this file.
TEST_F(Pages, TraitDesContoursEcritAussitot) {
  auto z = Zone();
  z->ModeContours = 1;
  CPropertySheet feuille(" Symbology properties");
  CPageCartContour page;
  page.LireRepresentation(z.get());
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  test::Dialogues().Repondre(IDD_TRAIT_CHOISIR, [](Pilote& d) {
    d.Taper(kTraitEpaisseur, "0.7");
    d.Cliquer(IDOK);
  });
  ASSERT_TRUE(p.Cliquer(IDC_PAGE_TRAIT_TOUS));
  EXPECT_DOUBLE_EQ(z->EpaisseurContour, 70.0);
  p.Annuler();
}

// Checks the nominal line legend. Nature gives two entries, Route and Chemin. Cent gives 100
// entries ending at v100, although 120 different values occur in the window.
TEST_F(Pages, LegendeDesLignes) {
  struct Cas {
    const char* attribut;
    int nombre;
    const char* dernier;
  } cas[] = {{"  1. Nature", 2, "Chemin"}, {"  2. Cent", 100, "v100"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.attribut);
    auto l = Ligne();
    // Colours already in the legend table survive choosing an attribute; later entries get palette
    // colours.
    l->CouleursLegende[0] = RGB(7, 7, 7);  // chosen earlier: kept
    CPropertySheet feuille(" Symbology properties");
    CPageCartLigne page;
    page.LireRepresentation(l.get(), 0);
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    // 1308 does nothing in modes 0 and 1.
    ASSERT_TRUE(p.Cliquer(IDC_LIGNE_ATTRIBUTS));
    // Sets width 0.3 and the pattern button kTraitMotif+2. Every legend entry then starts with
    // width 30.0 and style 2.
    test::Dialogues().Repondre(IDD_TRAIT_CHOISIR, [](Pilote& d) {
      d.Taper(kTraitEpaisseur, "0.3");
      d.Cliquer(kTraitMotif + 2);
      d.Cliquer(IDOK);
    });
    ASSERT_TRUE(p.Cliquer(IDC_PAGE_TRAIT_TOUS));
    EXPECT_DOUBLE_EQ(l->Epaisseur, 30.0);
    ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE_NOMINAL, {"Routes", c.attribut}));
    ASSERT_EQ(l->NombreValeurs, c.nombre);
    EXPECT_STREQ(l->Valeurs[c.nombre - 1], c.dernier);
    EXPECT_EQ(l->CouleursLegende[0], RGB(7, 7, 7));
    EXPECT_EQ(l->CouleursLegende[1], dft::PaletteCouleur(3));
    EXPECT_DOUBLE_EQ(l->EpaisseursLegende[c.nombre - 1], 30.0);
    EXPECT_EQ(l->StylesLegende[1], 2);
    EXPECT_TRUE(p.Actif(IDC_PAGE_LEGENDE));
    p.Ok();
    // OK with a nominal attribute stores mode 3.
    EXPECT_EQ(l->ModeLignes, 3);
  }
}

// Drives the numeric line settings: the width dialog first, then the contour dialog after
// switching radio. Each dialog refuses one bad input before accepting a good one.
TEST_F(Pages, ReglagesNumeriquesDesLignes) {
  auto l = Ligne();
  l->ModeLignes = 1;
  l->AttributNumerique = 3;
  std::strcpy(l->NomAttributNumerique, "Longueur");
  CPropertySheet feuille(" Symbology properties");
  CPageCartLigne page;
  page.LireRepresentation(l.get(), 0);
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  // The settings button stays disabled until the attribute radio is chosen.
  EXPECT_FALSE(p.Actif(IDC_PAGE_REGLAGES));
  ASSERT_TRUE(p.Cliquer(IDC_LIGNE_ATTRIBUTS));
  ASSERT_TRUE(p.Actif(IDC_PAGE_REGLAGES));
  // Width dialog: min = max accepted, max < min refused.
  test::Boites().Repondre(IDOK);
  test::Dialogues().Repondre(IDD_PALNUM_LIGNE, [](Pilote& d) {
    // Auto: the attribute's extremes in the window.
    d.Cliquer(IDC_PALNUM_AUTO);
    EXPECT_EQ(d.Texte(IDC_PALNUM_MINIMUM), "0");
    // Auto fills in the Longueur extremes in the window, 0 and 119, matching the values written by
    // Relations().
    EXPECT_EQ(d.Texte(IDC_PALNUM_MAXIMUM), "119");
    d.Taper(IDC_PALNUM_MINIMUM, "10");
    d.Taper(IDC_PALNUM_MAXIMUM, "5");
    d.Cliquer(IDOK);
    EXPECT_FALSE(d.Termine());
    d.Taper(IDC_PALNUM_MAXIMUM, "10");
    d.Taper(IDC_PALNUM_EPAISSEUR_MAXIMUM, "2");
    // The root stretch choice is what stores EtirementEpaisseur 2 below.
    d.Cliquer(IDC_PALNUM_RACINE);
    d.Cliquer(IDOK);
  });
  ASSERT_TRUE(p.Cliquer(IDC_PAGE_REGLAGES));
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Wrong values !");
  EXPECT_FLOAT_EQ(l->ValeurMinimum, 10.0f);
  EXPECT_FLOAT_EQ(l->ValeurMaximum, 10.0f);
  // A maximum width of 2 is stored as 200.0 (100 times).
  EXPECT_DOUBLE_EQ(l->EpaisseurMaximum, 200.0);
  EXPECT_EQ(l->EtirementEpaisseur, 2);
  // Contour dialog: a width of 100 mm is accepted, 100.5 refused.
  ASSERT_TRUE(p.Cliquer(IDC_LIGNE_COURBES));
  test::Boites().Repondre(IDOK);
  test::Dialogues().Repondre(IDD_PALNUM_COURBE, [](Pilote& d) {
    d.Taper(IDC_COURBE_EPAISSEUR_MAITRESSE, "100.5");
    d.Cliquer(IDOK);
    EXPECT_FALSE(d.Termine());
    d.Taper(IDC_COURBE_EPAISSEUR_MAITRESSE, "100");
    d.Taper(IDC_COURBE_EQUIDISTANCE_SECONDAIRE, "25");
    d.Cliquer(IDOK);
  });
  ASSERT_TRUE(p.Cliquer(IDC_PAGE_REGLAGES));
  // The accepted 100 is stored as 10000.0.
  EXPECT_DOUBLE_EQ(l->EpaisseurMaitresse, 10000.0);
  EXPECT_DOUBLE_EQ(l->EquidistanceSecondaire, 25.0);
  p.Ok();
  // The contour radio gives mode 2 on OK.
  EXPECT_EQ(l->ModeLignes, 2);
}

// Checks the three preview widths for a minimum width of 10 and a maximum of 100. The middle width
// is taken at the mid value. Linear (0): 10+90*50/100 = 55. Square root (2): 10+90*sqrt(50)/10 ≈
// 73.64. Logarithmic (1) over 0..99: 10+90*log(50.5)/log(100) ≈ 86.65. A zero or negative span
// yields only the minimum width.
TEST(LargeursApercu, TroisLargeursSelonLEtirement) {
  struct Cas {
    double vmin, vmax;
    int etirement;
    int nombre;
    double milieu;
  } cas[] = {
      {0, 99, 1, 3, 10.0 + 90.0 * std::log(50.5) / std::log(100.0)},
      {0, 100, 0, 3, 55.0},
      {0, 100, 2, 3, 10.0 + 90.0 * std::sqrt(50.0) / 10.0},
      {5, 5, 0, 1, 0},    // no span: the minimum width only
      {5, 4, 1, 1, 0},
      {0, 1e308, 1, 3, 10.0 + 90.0 * std::log(5e307 + 1) / std::log(1e308 + 1)},
  };
  for (const Cas& c : cas) {
    double l[3] = {};
    // The return value is how many widths were filled. Only l[0] is checked when it is 1.
    EXPECT_EQ(CDialogPalnumLigne::LargeursApercu(c.vmin, c.vmax, 10.0, 100.0, c.etirement, l), c.nombre);
    EXPECT_DOUBLE_EQ(l[0], 10.0);
    if (c.nombre == 3) {
      EXPECT_NEAR(l[1], c.milieu, 1e-9);
      EXPECT_DOUBLE_EQ(l[2], 100.0);
    }
  }
}

// Apply draws the settings into the view but must leave the record byte for byte as before.
TEST_F(Pages, AppliquerLesLargeursLaisseLEnregistrement) {
  auto l = Ligne();
  l->ModeLignes = 1;
  l->AttributNumerique = 3;
  std::strcpy(l->NomAttributNumerique, "Longueur");
  l->Couleur = RGB(0, 200, 0);
  // A full copy taken before the dialog opens, compared with memcmp at the end.
  const RepresentationLigne avant = *l;
  // The empty view, taken before anything is drawn.
  const std::string vide = Pixels();
  CDialogPalnumLigne d(l.get(), 1, 3);
  Pilote p = Pilote::Ouvrir(d);
  p.Taper(IDC_PALNUM_MINIMUM, "0");
  p.Taper(IDC_PALNUM_MAXIMUM, "120");
  p.Taper(IDC_PALNUM_EPAISSEUR_MINIMUM, "1");
  p.Taper(IDC_PALNUM_EPAISSEUR_MAXIMUM, "2");
  // The sample: lines in the all-arcs colour.
  EXPECT_GT(Compter(p.Image(), RGB(0, 200, 0)), 0);
  ASSERT_TRUE(p.Cliquer(IDC_PALNUM_APPLIQUER));
  EXPECT_NE(Pixels(), vide);
  EXPECT_EQ(std::memcmp(&avant, l.get(), sizeof avant), 0);
}

// A paint of the width sample asks nothing, whatever the fields hold: a
// refused field leaves the sample drawn from the values last taken.
TEST_F(Pages, ApercuDesLargeursNeRefuseRien) {
  auto l = Ligne();
  l->ModeLignes = 1;
  l->AttributNumerique = 3;
  std::strcpy(l->NomAttributNumerique, "Longueur");
  l->Couleur = RGB(0, 200, 0);
  l->ValeurMinimum = 0;
  l->ValeurMaximum = 120;
  l->EpaisseurMinimum = 100;
  l->EpaisseurMaximum = 200;
  CDialogPalnumLigne d(l.get(), 1, 3);
  Pilote p = Pilote::Ouvrir(d);
  const std::size_t boites = test::Boites().Boites().size();
  for (const int champ : {IDC_PALNUM_MINIMUM, IDC_PALNUM_MAXIMUM}) {
    SCOPED_TRACE(champ);
    ASSERT_TRUE(p.Taper(champ, "4,5"));
    EXPECT_GT(Compter(p.Image(), RGB(0, 200, 0)), 0);
    EXPECT_GT(Compter(p.Image(), RGB(0, 200, 0)), 0);
    // The box count captured after opening must not grow.
    EXPECT_EQ(test::Boites().Boites().size(), boites);
    ASSERT_TRUE(p.Taper(champ, champ == IDC_PALNUM_MINIMUM ? "0" : "120"));
  }
  p.Cliquer(IDCANCEL);
}

// Checks the scripted font dialog. Sizes are in tenths of a point, so 145 means 14.5 pt. The
// chosen font is written back into the LOGFONT passed to the constructor.
TEST_F(Pages, PoliceChoisieParLeScript) {
  LOGFONT police{};
  police.lfHeight = plateforme::HauteurEcranDixiemes(80);
  std::strcpy(police.lfFaceName, "Arial");
  test::Dialogues().RepondrePolice([](LOGFONT& f, int& taille) {
    EXPECT_STREQ(f.lfFaceName, "Arial");
    // The dialog receives the size derived from the starting height, converted back to tenths of a
    // point.
    EXPECT_EQ(taille, plateforme::DixiemesPointEcran(plateforme::HauteurEcranDixiemes(80)));
    std::strcpy(f.lfFaceName, "DejaVu Serif");
    f.lfWeight = FW_BOLD;
    f.lfItalic = 1;
    taille = 145;
  });
  CFontDialog choix(&police);
  ASSERT_EQ(choix.DoModal(), IDOK);
  EXPECT_EQ(choix.GetSize(), 145);
  EXPECT_TRUE(choix.IsBold());
  EXPECT_TRUE(choix.IsItalic());
  LOGFONT sortie{};
  choix.GetCurrentFont(&sortie);
  EXPECT_STREQ(sortie.lfFaceName, "DejaVu Serif");
  EXPECT_EQ(sortie.lfHeight, plateforme::HauteurEcranDixiemes(145));
  // The caller's structure was updated too, not only the dialog's copy.
  EXPECT_STREQ(police.lfFaceName, "DejaVu Serif");
  // After AnnulerPolice, the next DoModal returns IDCANCEL.
  test::Dialogues().AnnulerPolice();
  CFontDialog annule(&police);
  EXPECT_EQ(annule.DoModal(), IDCANCEL);
}

// A fresh symbol representation on Villes with the shape, size and value attributes cleared and no
// diagram attributes.
std::unique_ptr<RepresentationSymbole> Symbole() {
  auto s = std::make_unique<RepresentationSymbole>(&BaseOuverte);
  std::strcpy(s->NomRelation, "Villes");
  s->AttributForme = s->AttributTaille = s->AttributValeurs = 0;
  s->NomAttributForme[0] = s->NomAttributTaille[0] = s->NomAttributValeurs[0] = '\0';
  s->NombreAttributsDiagramme = 0;
  return s;
}

// For each symbol radio, checks which tree is enabled, the field title, and whether OK accepts.
// The shape radio needs a nominal attribute (mode 2). The oriented radio needs a numeric one (mode
// 3).
TEST_F(Pages, SymbolesSelonLeMode) {
  struct Cas {
    int radio;
    const char* taille;
    const char* forme;
    bool accepte;
  } cas[] = {
      {IDC_SYMBOLES_ATTRIBUTS, nullptr, "  1. Classe", true},
      {IDC_SYMBOLES_ATTRIBUTS, nullptr, nullptr, false},
      {IDC_SYMBOLES_ORIENTES, nullptr, nullptr, false},
      {IDC_SYMBOLES_ORIENTES, "  3. Altitude", nullptr, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.radio) + (c.taille ? c.taille : "") + (c.forme ? c.forme : ""));
    auto s = Symbole();
    CPropertySheet feuille(" Symbology properties");
    CPageCartSymbole page;
    page.LireRepresentation(s.get(), 1);
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    EXPECT_TRUE(p.BoutonActif(IDCANCEL));
    EXPECT_FALSE(p.Actif(IDC_SYMBOLES_SYMBOLE));
    ASSERT_TRUE(p.Cliquer(c.radio));
    // The title text differs by radio: "Orientation :  : " for oriented symbols, "Width : "
    // otherwise.
    EXPECT_EQ(p.Texte(IDC_PAGE_TITRE_1050), c.radio == IDC_SYMBOLES_ORIENTES ? "Orientation :  : " : "Width : ");
    EXPECT_EQ(p.Actif(IDC_PAGE_ARBRE_NOMINAL), c.radio == IDC_SYMBOLES_ATTRIBUTS);
    if (c.forme) {
      // Values 4, 1, 4 in the window: entries A and D, then the editor.
      test::Dialogues().Repondre(IDD_PALNOM_SYMBOLE, [](Pilote& e) { e.Cliquer(IDCANCEL); });
      ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE_NOMINAL, {"Villes", c.forme}));
      EXPECT_EQ(test::Dialogues().ReponsesRestantes(), 0u);
      // Classe takes values 4, 1, 4 on the three cities. Value 1 gives "A" and value 4 gives "D":
      // two entries, even though the attribute declares four values.
      ASSERT_EQ(s->NombreValeurs, 2);
      EXPECT_STREQ(s->Valeurs[0], "A");
      EXPECT_STREQ(s->Libelles[1], "D");
      EXPECT_EQ(s->PaletteActive, 0);
      EXPECT_STREQ(s->NomAttributForme, "Classe");
      EXPECT_EQ(p.Texte(IDC_PAGE_NOM_1053), "Classe");
    }
    if (c.taille) {
      // In mode 3 the attribute is only recorded: no dialog.
      ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE_NUMERIQUE, {"Villes", c.taille}));
      EXPECT_STREQ(s->NomAttributTaille, "Altitude");
      EXPECT_FALSE(p.Actif(IDC_PAGE_REGLAGES));
    }
    // Only refused cases queue a box answer, so back() then reads that case's message.
    if (!c.accepte) test::Boites().Repondre(IDOK);
    p.Ok();
    EXPECT_EQ(p.Termine(), c.accepte);
    if (!c.accepte) {
      EXPECT_EQ(test::Boites().Boites().back().texte, "No attribute selected !");
      p.Annuler();
    } else {
      EXPECT_EQ(s->ModeSymboles, c.radio == IDC_SYMBOLES_ATTRIBUTS ? 2 : 3);
    }
  }
}

// A numeric size attribute opens the size settings dialog immediately. The stored entry flag is 0,
// so Cancel stays disabled.
TEST_F(Pages, TailleParAttributOuvreLeReglage) {
  auto s = Symbole();
  s->ModeSymboles = 2;
  s->AttributForme = 1;
  std::strcpy(s->NomAttributForme, "Classe");
  CPropertySheet feuille(" Symbology properties");
  CPageCartSymbole page;
  page.LireRepresentation(s.get(), 0);
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  EXPECT_FALSE(p.BoutonActif(IDCANCEL));
  test::Dialogues().Repondre(IDD_PALNUM_SYMBOLE, [](Pilote& d) {
    d.Cliquer(IDC_PALNUM_AUTO);
    // Auto takes the Population extremes of the three cities, 25 and 400.
    EXPECT_EQ(d.Texte(IDC_PALNUM_MINIMUM), "25");
    EXPECT_EQ(d.Texte(IDC_PALNUM_MAXIMUM), "400");
    d.Cliquer(IDC_PALNUM_TAILLE);
    d.Taper(IDC_PALNUM_MINIMUM, "10");
    d.Taper(IDC_PALNUM_MAXIMUM, "20");
    d.Taper(IDC_PALNUM_EPAISSEUR_MINIMUM, "1");
    d.Taper(IDC_PALNUM_EPAISSEUR_MAXIMUM, "3");
    d.Cliquer(IDOK);
  });
  ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE_NUMERIQUE, {"Villes", "  2. Population"}));
  EXPECT_EQ(test::Dialogues().ReponsesRestantes(), 0u);
  EXPECT_EQ(s->EchelleTaille, 1);
  EXPECT_FLOAT_EQ(s->ValeurTailleMaximum, 20.0f);
  // A maximum size of 3 is stored as 300.0.
  EXPECT_DOUBLE_EQ(s->TailleMaximum, 300.0);
  EXPECT_TRUE(p.Actif(IDC_PAGE_REGLAGES));
  // The chooser shows the record's size and outline width; OK keeps them.
  s->Taille = 250.0;
  s->EpaisseurContour = 35.0;
  // A fill colour that appears nowhere else on the page, so Compter can find the symbol drawn
  // under its button.
  s->CouleurRemplissage = RGB(250, 0, 250);
  s->TypeRemplissage = 1;
  s->Forme = 1;
  test::Dialogues().Repondre(IDD_SYMBOLE_CHOISIR, [](Pilote& d) {
    // The chooser shows the record's values divided by 100: 250 becomes "2.5" and 35 becomes
    // "0.35".
    EXPECT_EQ(d.Texte(IDC_SYMBOLE_TAILLE), "2.5");
    EXPECT_EQ(d.Texte(IDC_SYMBOLE_EPAISSEUR), "0.35");
    d.Cliquer(IDOK);
  });
  ASSERT_TRUE(p.Cliquer(IDC_SYMBOLES_SYMBOLE));
  EXPECT_DOUBLE_EQ(s->Taille, 250.0);
  EXPECT_DOUBLE_EQ(s->EpaisseurContour, 35.0);
  // The page shows the symbol under its button, repainted after the
  // chooser's OK.
  EXPECT_GT(Compter(p.Image(), RGB(250, 0, 250)), 0);
  p.Ok();
}

TEST(TailleSymboles, SelonLaRegle) {
  struct Cas {
    int echelle;
    double vmin, vmax, ref, tmin, tmax, tref;
    double valeur, taille;
    bool valides;
  } cas[] = {
      {0, 0, 1, 100, 1, 4, 5, 400, 1000, true},
      {0, 0, 1, 100, 1, 4, 5, 25, 250, true},
      {1, 10, 20, 1, 1, 3, 4, 15, 200, true},
      {2, 0, 1, 1, 1, 4, 4, 0.001, 100, true},
      {0, 0, 1, 0, 1, 4, 5, 1, 0, false},      // reference value 0
      {2, 5, 1, 1, 1, 4, 4, 1, 0, false},      // max below min
      {0, 5, 1, 1, 1, 4, 4, 1, 400, true},     // surface: the order does not matter
      {1, 0, 1, 1, 1, 4, NAN, 1, 0, false},    // not a number
  };
  for (const Cas& c : cas) {
    // Built without a record, only to call Valides and TailleValeur on the fields set below.
    CDialogPalnumSymbole d(nullptr, 0, 0);
    d.EchelleTaille = c.echelle;
    d.ValeurTailleMinimum = c.vmin;
    d.ValeurTailleMaximum = c.vmax;
    d.ValeurReference = c.ref;
    d.TailleMinimum = c.tmin;
    d.TailleMaximum = c.tmax;
    d.TailleReference = c.tref;
    // Valides must reject a zero reference for surface, a maximum below the minimum for the
    // logarithmic rule, and a NaN size. For surface, a reversed range is accepted.
    EXPECT_EQ(d.Valides(), c.valides) << c.valeur;
    if (c.valides) {
      EXPECT_NEAR(d.TailleValeur(c.valeur), c.taille, 1e-9) << c.valeur;
    }
  }
}

// What OK refuses depends on the scale chosen. A reversed range is refused for the size scale but
// accepted for the width scale. A reference size of 0 with surface gives the width message. A
// reference value of 0 passes OK.
TEST_F(Pages, ReglageDesTaillesAuOk) {
  struct Cas {
    int echelle;
    const char *vmin, *vmax, *ref, *tref;
    bool accepte;
    const char* message;
  } cas[] = {
      {IDC_PALNUM_SURFACE, "0", "1", "0", "5", true, nullptr},  // reference 0: only the sample refuses it
      {IDC_PALNUM_TAILLE, "5", "1", "1", "5", false, "Wrong values !"},
      {IDC_PALNUM_LARGEUR, "5", "1", "1", "5", true, nullptr},
      {IDC_PALNUM_SURFACE, "0", "1", "1", "0", false, "Wrong values for widths !"},
  };
  for (const Cas& c : cas) {
    auto s = Symbole();
    CDialogPalnumSymbole d(s.get(), 3, 2);
    Pilote p = Pilote::Ouvrir(d);
    p.Cliquer(c.echelle);
    p.Taper(IDC_PALNUM_MINIMUM, c.vmin);
    p.Taper(IDC_PALNUM_MAXIMUM, c.vmax);
    p.Taper(IDC_PALNUM_REFERENCE, c.ref);
    p.Taper(IDC_PALNUM_TAILLE_REFERENCE, c.tref);
    if (!c.accepte) test::Boites().Repondre(IDOK);
    p.Cliquer(IDOK);
    EXPECT_EQ(p.Termine(), c.accepte) << c.ref;
    if (c.message) {
      EXPECT_EQ(test::Boites().Boites().back().texte, c.message);
    }
    // Clears the boxes after each case, so the next case's back() reads only its own message.
    test::Boites().Effacer();
  }
}

// Apply with symbol sizes draws without changing the record; invalid settings draw nothing.
TEST_F(Pages, AppliquerLesTaillesLaisseLEnregistrement) {
  auto s = Symbole();
  s->ModeSymboles = 1;
  s->AttributTaille = 2;
  std::strcpy(s->NomAttributTaille, "Population");
  const RepresentationSymbole avant = *s;
  const std::string vide = Pixels();
  CDialogPalnumSymbole d(s.get(), 3, 2);
  Pilote p = Pilote::Ouvrir(d);
  p.Taper(IDC_PALNUM_MAXIMUM, "500");
  p.Taper(IDC_PALNUM_REFERENCE, "100");
  p.Taper(IDC_PALNUM_TAILLE_REFERENCE, "5");
  // The sample shows three symbols of the record's fill colour.
  EXPECT_GT(Compter(p.Image(), s->CouleurRemplissage), 0);
  ASSERT_TRUE(p.Cliquer(IDC_PALNUM_APPLIQUER));
  EXPECT_NE(Pixels(), vide);
  EXPECT_EQ(std::memcmp(&avant, s.get(), sizeof avant), 0);
  // Invalid settings draw nothing.
  g_vue->dc.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(255, 255, 255));
  p.Taper(IDC_PALNUM_REFERENCE, "0");
  ASSERT_TRUE(p.Cliquer(IDC_PALNUM_APPLIQUER));
  EXPECT_EQ(Pixels(), vide);
}

// Which value-label controls are enabled depends on the attribute type. Numeric Altitude enables
// decimals and condition. Nominal Classe enables characters and the first-character option. No
// attribute disables the offsets and the font too.
TEST_F(Pages, ValeursSelonLAttribut) {
  struct Cas {
    const char* attribut;
    bool decimales, caracteres;
  } cas[] = {{"  3. Altitude", true, false}, {"  1. Classe", false, true}, {nullptr, false, false}};
  auto s = Symbole();
  s->ValeursActives = 1;
  // Villes has sixteen attributes, so index 9 exists (N6). It is the name "Disparu" that fails to
  // match, and that is enough to open the page without values.
  s->AttributValeurs = 9;
  std::strcpy(s->NomAttributValeurs, "Disparu");
  CPropertySheet feuille(" Symbology properties");
  CPageCartValeurs page;
  page.LireRepresentation(s.get());
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  // The vanished attribute opens the page without values.
  EXPECT_EQ(p.Coche(IDC_VALEURS_SANS), BST_CHECKED);
  EXPECT_STREQ(s->NomAttributValeurs, "");
  EXPECT_FALSE(p.Actif(IDC_PAGE_ARBRE));
  ASSERT_TRUE(p.Cliquer(IDC_VALEURS_AVEC));
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.attribut ? c.attribut : "none");
    // A null attribute selects only the relation node, meaning no attribute.
    ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE, c.attribut ? std::vector<std::string>{"Villes", c.attribut}
                                                         : std::vector<std::string>{"Villes"}));
    EXPECT_EQ(p.Actif(IDC_VALEURS_DECIMALES), c.decimales);
    EXPECT_EQ(p.Actif(IDC_VALEURS_CONDITION_ACTIVE), c.decimales);
    EXPECT_EQ(p.Actif(IDC_VALEURS_CARACTERES), c.caracteres);
    EXPECT_EQ(p.Actif(IDC_VALEURS_PREMIER), c.caracteres);
    EXPECT_EQ(p.Actif(IDC_VALEURS_DECALAGE_X), c.attribut != nullptr);
    EXPECT_EQ(p.Actif(IDC_VALEURS_POLICE), c.attribut != nullptr);
  }
  p.Annuler();
}

// Walks the value-label settings to an accepted OK. A malformed condition and an out-of-range
// offset are each refused first. Offsets are stored in hundredths, cut toward zero, and the font
// is written at once.
TEST_F(Pages, ConditionEtDecalages) {
  auto s = Symbole();
  CPropertySheet feuille(" Symbology properties");
  CPageCartValeurs page;
  page.LireRepresentation(s.get());
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  ASSERT_TRUE(p.Cliquer(IDC_VALEURS_AVEC));
  ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE, {"Villes", "  3. Altitude"}));
  EXPECT_FALSE(p.Visible(IDC_VALEURS_CONDITION));
  ASSERT_TRUE(p.Cliquer(IDC_VALEURS_CONDITION_ACTIVE));
  EXPECT_TRUE(p.Visible(IDC_VALEURS_CONDITION));
  // A condition that does not parse keeps the page (the calculator says why).
  ASSERT_TRUE(p.Taper(IDC_VALEURS_CONDITION, "V[Altitude] > > 2"));
  test::Boites().Repondre(IDOK);
  p.Ok();
  EXPECT_FALSE(p.Termine());
  EXPECT_EQ(test::Boites().Boites().size(), 1u);
  // Longer than the record holds, or offsets beyond its integers: refused
  // with the range messages, nothing cut.
  ASSERT_TRUE(p.Taper(IDC_VALEURS_CONDITION, ("V[Altitude] > 2" + std::string(90, ' ')).c_str()));
  EXPECT_EQ(p.Texte(IDC_VALEURS_CONDITION).size(), 99u);
  ASSERT_TRUE(p.Taper(IDC_VALEURS_CONDITION, "V[Altitude] > 2"));
  // 3e7 is refused by OK as out of range, so the sheet stays open.
  ASSERT_TRUE(p.Taper(IDC_VALEURS_DECALAGE_X, "3e7"));
  test::Boites().Repondre(IDOK);
  p.Ok();
  EXPECT_FALSE(p.Termine());
  ASSERT_TRUE(p.Taper(IDC_VALEURS_DECALAGE_X, "1.234"));
  // -1.239 becomes -123 rather than -124, showing the offsets are truncated toward zero, not
  // rounded.
  ASSERT_TRUE(p.Taper(IDC_VALEURS_DECALAGE_Y, "-1.239"));
  // A scripted font lands in the record with its size, at once.
  test::Dialogues().RepondrePolice([](LOGFONT& f, int& taille) {
    std::strcpy(f.lfFaceName, "DejaVu Sans Mono");
    taille = 120;
  });
  ASSERT_TRUE(p.Cliquer(IDC_VALEURS_POLICE));
  EXPECT_STREQ(s->PoliceValeurs.lfFaceName, "DejaVu Sans Mono");
  EXPECT_EQ(s->TaillePoliceValeurs, 120);
  p.Ok();
  ASSERT_TRUE(p.Termine());
  EXPECT_EQ(s->DecalageX, 123);
  EXPECT_EQ(s->DecalageY, -123);
  EXPECT_STREQ(s->Condition, "V[Altitude] > 2");
  EXPECT_EQ(s->ConditionActive, 1);
  EXPECT_EQ(s->ValeursActives, 1);
}

// Checks the diagram attribute list. Stored lists are cut to twelve, and a thirteenth is refused.
// Stars need at least three distinct attributes. The Up, Down and Delete keys edit the list.
// Changing diagram type can empty it, and an accepted OK writes the type.
TEST_F(Pages, AttributsDesDiagrammes) {
  auto s = Symbole();
  // Fifteen stored names: the page keeps twelve.
  s->TypeDiagramme = 1;
  s->NombreAttributsDiagramme = 15;
  for (int i = 0; i < 15; ++i) {
    // Names 0 to 12 are N1 to N13; entries 13 and 14 repeat N1.
    std::snprintf(s->NomsAttributsDiagramme[i], sizeof s->NomsAttributsDiagramme[i], "N%d", i < 13 ? i + 1 : 1);
    s->CouleursDiagramme[i] = RGB(i, 0, 0);
  }
  {
    CPropertySheet feuille(" Symbology properties");
    CPageCartDiagrammes page;
    page.LireRepresentation(s.get());
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    EXPECT_EQ(p.Elements(IDC_DIAGRAMMES_LISTE).size(), 12u);
    // The last kept entry, index 11, is selected on opening.
    EXPECT_EQ(p.Selection(IDC_DIAGRAMMES_LISTE), 11);
    // A 13th is refused.
    ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE, {"Villes", " 16. N13"}));
    test::Boites().Repondre(IDOK);
    ASSERT_TRUE(p.DoubleCliquer(IDC_PAGE_ARBRE));
    EXPECT_EQ(test::Boites().Boites().back().texte, "Twelve attributes maximum !");
    p.Ok();
    EXPECT_EQ(s->NombreAttributsDiagramme, 12);
    EXPECT_STREQ(s->NomsAttributsDiagramme[11], "N12");
  }
  s->NombreAttributsDiagramme = 0;
  s->TypeDiagramme = 0;
  CPropertySheet feuille(" Symbology properties");
  CPageCartDiagrammes page;
  page.LireRepresentation(s.get());
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  EXPECT_FALSE(p.Actif(IDC_PAGE_ARBRE));
  ASSERT_TRUE(p.Cliquer(IDC_DIAGRAMMES_ETOILES));
  // Stars take the attributes without a colour dialog.
  for (const char* a : {"  2. Population", "  3. Altitude"}) {
    ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE, {"Villes", a}));
    ASSERT_TRUE(p.DoubleCliquer(IDC_PAGE_ARBRE));
  }
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.DoubleCliquer(IDC_PAGE_ARBRE));
  EXPECT_EQ(test::Boites().Boites().back().texte, "Caution! This attribute was already selected.");
  test::Boites().Repondre(IDOK);
  p.Ok();
  EXPECT_FALSE(p.Termine());
  EXPECT_EQ(test::Boites().Boites().back().texte, "You must select minimum three attributes !");
  ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE, {"Villes", "  4. N1"}));
  ASSERT_TRUE(p.DoubleCliquer(IDC_PAGE_ARBRE));
  EXPECT_EQ(p.Elements(IDC_DIAGRAMMES_LISTE), (std::vector<std::string>{"Population", "Altitude", "N1"}));
  // Up on the first and Down on the last do nothing; Delete on the last
  // selects the one before.
  ASSERT_TRUE(p.Choisir(IDC_DIAGRAMMES_LISTE, 0));
  p.Touche(IDC_DIAGRAMMES_LISTE, VK_UP);
  p.Touche(IDC_DIAGRAMMES_LISTE, VK_DOWN);
  EXPECT_EQ(p.Elements(IDC_DIAGRAMMES_LISTE), (std::vector<std::string>{"Altitude", "Population", "N1"}));
  EXPECT_EQ(p.Selection(IDC_DIAGRAMMES_LISTE), 1);
  // Down on the last entry does nothing. Delete then removes N1 and moves the selection to index
  // 1, the entry before.
  ASSERT_TRUE(p.Choisir(IDC_DIAGRAMMES_LISTE, 2));
  p.Touche(IDC_DIAGRAMMES_LISTE, VK_DOWN);
  p.Touche(IDC_DIAGRAMMES_LISTE, VK_DELETE);
  EXPECT_EQ(p.Elements(IDC_DIAGRAMMES_LISTE), (std::vector<std::string>{"Altitude", "Population"}));
  EXPECT_EQ(p.Selection(IDC_DIAGRAMMES_LISTE), 1);
  // Stars to pies empties the list; pies to histograms keeps it.
  ASSERT_TRUE(p.Cliquer(IDC_DIAGRAMMES_CAMEMBERTS));
  EXPECT_TRUE(p.Elements(IDC_DIAGRAMMES_LISTE).empty());
  // Pies ask for a colour when an attribute is added, so the IDD_TEINTE dialog is scripted before
  // adding N1, the node still selected.
  test::Dialogues().Repondre(IDD_TEINTE, [](Pilote& d) { d.Cliquer(IDOK); });
  ASSERT_TRUE(p.DoubleCliquer(IDC_PAGE_ARBRE));
  ASSERT_TRUE(p.Cliquer(IDC_DIAGRAMMES_HISTOGRAMMES));
  EXPECT_EQ(p.Elements(IDC_DIAGRAMMES_LISTE), (std::vector<std::string>{"N1"}));
  p.Touche(IDC_DIAGRAMMES_LISTE, VK_DELETE);
  EXPECT_TRUE(p.Elements(IDC_DIAGRAMMES_LISTE).empty());
  test::Boites().Repondre(IDOK);
  p.Ok();
  EXPECT_FALSE(p.Termine());
  // After an empty list is refused for histograms, ellipses are accepted with no attributes.
  // TypeDiagramme is then 0.
  ASSERT_TRUE(p.Cliquer(IDC_DIAGRAMMES_ELLIPSES));
  p.Ok();
  EXPECT_TRUE(p.Termine());
  EXPECT_EQ(s->TypeDiagramme, 0);
}

// A size attribute name absent from Villes makes the pie size dialog read mode 2 as 0. The star
// size dialog refuses a value of 0 and accepts -1 and 2.5.
TEST_F(Pages, TaillesDesDiagrammes) {
  auto s = Symbole();
  s->ModeTailleDiagramme = 2;
  std::strcpy(s->NomAttributTailleDiagramme, "Disparu");
  CDialogDiagrammesTaille camemberts;
  camemberts.LireRepresentation(s.get());
  EXPECT_EQ(camemberts.ModeTailleDiagramme, 0);
  struct Cas {
    const char* valeur;
    bool accepte;
  } cas[] = {{"0", false}, {"-1", true}, {"2.5", true}};
  for (const Cas& c : cas) {
    CDialogEtoilesTaille etoiles;
    etoiles.LireRepresentation(s.get());
    Pilote p = Pilote::Ouvrir(etoiles);
    p.Taper(IDC_VALEUR_DIAGRAMME, c.valeur);
    // Only the refused value queues a box answer, and only it checks the message.
    if (!c.accepte) test::Boites().Repondre(IDOK);
    p.Cliquer(IDOK);
    EXPECT_EQ(p.Termine(), c.accepte) << c.valeur;
    if (!c.accepte) {
      EXPECT_EQ(test::Boites().Boites().back().texte, "No null values allowed !");
    }
  }
}

// Checks the numeric colour editor on two pages of one sheet. On the zone page the gradient button
// opens it. On the symbol page, a numeric attribute in the shape tree opens it at once, with the
// attribute's extremes as its range.
TEST_F(Pages, EditeurNumeriqueDesZonesEtDesSymboles) {
  auto z = Zone();
  CPropertySheet feuille(" Symbology properties");
  CPageCartZone zone;
  zone.LireRepresentation(z.get(), 0);
  auto s = Symbole();
  s->ModeSymboles = 1;
  CPageCartSymbole symbole;
  symbole.LireRepresentation(s.get(), 0);
  feuille.AddPage(&zone);
  feuille.AddPage(&symbole);
  Pilote p = Pilote::Ouvrir(feuille);
  ASSERT_TRUE(p.Cliquer(IDC_ZONE_ATTRIBUT));
  ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE, {"Parcelles", "  2. Valeur"}));
  // The editor is cancelled, and the zero remaining answers show it was opened.
  test::Dialogues().Repondre(IDD_PALNUM_COULEURS, [](Pilote& d) { d.Cliquer(IDCANCEL); });
  ASSERT_TRUE(p.Cliquer(IDC_PAGE_DEGRADE));
  EXPECT_EQ(test::Dialogues().ReponsesRestantes(), 0u);
  // A numeric shape-and-colour attribute: its extremes as the range, then
  // the numeric editor at once.
  ASSERT_TRUE(p.ChoisirOnglet(1));
  ASSERT_TRUE(p.Cliquer(IDC_SYMBOLES_ATTRIBUTS));
  // A stale legend count that choosing the numeric attribute must reset to 0.
  s->NombreValeurs = 3;
  std::string minimum, maximum;
  test::Dialogues().Repondre(IDD_PALNUM_COULEURS, [&](Pilote& d) {
    minimum = d.Texte(IDC_PALNUM_MINIMUM);
    maximum = d.Texte(IDC_PALNUM_MAXIMUM);
    d.Cliquer(IDCANCEL);
  });
  ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE_NOMINAL, {"Villes", "  2. Population"}));
  EXPECT_EQ(test::Dialogues().ReponsesRestantes(), 0u);
  // Population over the three cities gives 25 and 400, and the record's range takes the same
  // values even though the editor was cancelled.
  EXPECT_EQ(minimum, "25");
  EXPECT_EQ(maximum, "400");
  EXPECT_FLOAT_EQ(s->Minimum, 25.0f);
  EXPECT_FLOAT_EQ(s->Maximum, 400.0f);
  EXPECT_EQ(s->PaletteActive, 1);
  EXPECT_EQ(s->NombreValeurs, 0);
  // None: back to no colouring.
  ASSERT_TRUE(p.ChoisirNoeud(IDC_PAGE_ARBRE_NOMINAL, {"Villes"}));
  EXPECT_EQ(s->PaletteActive, 0);
  EXPECT_FALSE(p.Actif(IDC_PAGE_LEGENDE));
  p.Annuler();
}

}  // namespace
