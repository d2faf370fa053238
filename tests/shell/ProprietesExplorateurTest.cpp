// The cartographic properties reached as a user reaches them, on a copy of
// the demo: the explorer, a relation added, Properties, its pages, OK; then
// the relation drawn with what the pages wrote.
#include "commun/EnvironnementAffichage.h"
#include "database/CurseurObjets.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/ListeAffichage.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "platform/DC.h"
#include "platform/PropertySheet.h"
#include "resources/IdentifiantsExplorateur.h"
#include "resources/IdentifiantsPages.h"
#include "shell/DialogExplorateur.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/Test.h"
#include "tests/common/VueMemoire.h"
#include "tests/shell/DemoOuverte.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using plateforme::Pilote;

namespace {

// The same size opens the demo and creates the memory view, so screen coordinates from
// ConvertirDocumentVersEcran land on pixels of vue_.
constexpr int kLargeur = 400, kHauteur = 300;

struct Centre {
  float x, y, surface;
  std::string nom;
};

// The countries' points with their names and surfaces, largest first.
std::vector<Centre> Centres() {
  std::vector<Centre> c;
  const int relation = BaseOuverte.ChercherRelation("Centres");
  RelationDico* r = BaseOuverte.Relations[relation];
  CurseurObjets objets;
  CurseurValeurs valeurs;
  // If either cursor fails to open, the list comes back empty, and PaysRemplisParNom then fails on
  // its count of three.
  if (!objets.Ouvrir(r) || !valeurs.Ouvrir(&BaseOuverte, relation, 1)) return c;
  // One slot more than the object's values: the loop reads the name's number from index 1 and the
  // surface from index 2.
  std::vector<float> v(static_cast<std::size_t>(r->NombreValeursObjet) + 1);
  // Room for the widest value plus two characters, so the name read into it can be taken as a C
  // string by the push_back below.
  std::vector<char> texte(static_cast<std::size_t>(valeurs.Largeur) + 2);
  while (objets.LireObjetSuivantSansFenetre(v.data()) != CurseurObjets::kFin) {
    valeurs.LireValeur(NumeroValeur(v[1]), texte.data());
    c.push_back({objets.PointX, objets.PointY, v[2], texte.data()});
  }
  // Largest surface first, so PaysRemplisParNom tries the biggest countries before any others.
  std::sort(c.begin(), c.end(), [](const Centre& a, const Centre& b) { return a.surface > b.surface; });
  return c;
}

class ProprietesExplorateur : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test works on its own copy of the demo, and dans_ keeps a RacineEssai over that copy
    // for as long as the fixture lives.
    racine_ = test::CopierDemo();
    dans_ = std::make_unique<test::RacineEssai>(racine_);
    // TearDown sets the language back to 0.
    Environnement.DefinirLangue(2);
    ASSERT_NO_FATAL_FAILURE(test::OuvrirDemo(kLargeur, kHauteur));
    // The list is built over BaseOuverte, so it needs the demo opened first; the explorer adds its
    // layers to it.
    liste_ = std::make_unique<ListeAffichage>(&BaseOuverte);
    ASSERT_NO_FATAL_FAILURE(vue_.Creer(kLargeur, kHauteur));
  }
  void TearDown() override {
    // The DC gets its former object back first, and the list is released before the base it was
    // built on is closed.
    vue_.dc.SelectObject(vue_.ancien);
    liste_.reset();
    BaseOuverte.Fermer();
    Environnement.DefinirLangue(0);
    test::Boites().Effacer();
  }
  // Adds the relation (its ".dft" draws it without a sheet), then opens its
  // properties with the script.
  void Proprietes(const char* relation, std::function<void(Pilote&)> script) {
    CDialogExplorateur d(liste_.get());
    Pilote p = Pilote::Ouvrir(d);
    const int n = BaseOuverte.ChercherRelation(relation);
    // The tree label is two spaces, the relation's number, a dot and its name: if Pays were
    // relation 3, the path would be {"demo", "  3. Pays"}.
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"demo", "  " + std::to_string(n) + ". " + relation}));
    ASSERT_TRUE(p.Cliquer(IDC_AJOUTER));
    // The added relation is the only layer, at index 0, which is why each test reads entry 0 of
    // its representation list.
    ASSERT_TRUE(p.Choisir(IDC_LISTE_COUCHES, 0));
    // The script is queued before Properties is clicked, so it runs on the sheet that click opens;
    // the check below fails if it was never used.
    test::Dialogues().RepondreFeuille(std::move(script));
    ASSERT_TRUE(p.Cliquer(IDC_PROPRIETES));
    EXPECT_EQ(test::Dialogues().ReponsesRestantes(), 0u);
  }
  COLORREF Pixel(double u, double v) {
    int x, y;
    BaseOuverte.ConvertirDocumentVersEcran(u, v, x, y);
    // The top byte is masked off so only the RGB part is compared with colours.
    return vue_.dc.GetPixel(x, y) & 0xFFFFFF;
  }
  int Compter(COLORREF c) {
    int n = 0;
    for (int y = 0; y < kHauteur; ++y)
      for (int x = 0; x < kLargeur; ++x) n += (vue_.dc.GetPixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
    return n;
  }
  std::string racine_;
  std::unique_ptr<test::RacineEssai> dans_;
  std::unique_ptr<ListeAffichage> liste_;
  test::VueMemoire vue_;
};

TEST_F(ProprietesExplorateur, PaysRemplisParNom) {
  Proprietes("Pays", [](Pilote& f) {
    ASSERT_TRUE(f.Cliquer(IDC_ZONE_ATTRIBUT));
    ASSERT_TRUE(f.ChoisirNoeud(IDC_PAGE_ARBRE, {"Pays", "  1. Nom"}));
    f.Ok();
    EXPECT_TRUE(f.Termine());
  });
  RepresentationZone& r = *liste_->RepresentationsZone[0];
  EXPECT_EQ(r.ModeRemplissage, 1);
  EXPECT_EQ(r.SousMode, 0);
  ASSERT_EQ(r.NombreValeurs, 100);  // 240 countries: the legend stops at 100
  r.Tracer(&vue_.dc);
  // Three of the largest countries that made the legend carry its colours.
  int verifies = 0;
  for (const Centre& c : Centres()) {
    int e = 0;
    while (e < r.NombreValeurs && c.nom != r.Valeurs[e]) ++e;
    if (e == r.NombreValeurs) continue;
    EXPECT_EQ(Pixel(c.x, c.y), r.Couleurs[e] & 0xFFFFFF) << c.nom;
    // Stops after three countries have been checked.
    if (++verifies == 3) break;
  }
  EXPECT_EQ(verifies, 3);
}

TEST_F(ProprietesExplorateur, LimitesParNatureEtLongueur) {
  Proprietes("Limites", [](Pilote& f) {
    ASSERT_TRUE(f.Cliquer(IDC_LIGNE_ATTRIBUTS));
    ASSERT_TRUE(f.ChoisirNoeud(IDC_PAGE_ARBRE_NOMINAL, {"Limites", "  1. Nature"}));
    ASSERT_TRUE(f.ChoisirNoeud(IDC_PAGE_ARBRE_NUMERIQUE, {"Limites", "  2. Longueur"}));
    // Queued before Settings is clicked, because that click opens the numeric line dialog: values
    // 0 to 5000 get thicknesses 0.2 to 1.
    test::Dialogues().Repondre(IDD_PALNUM_LIGNE, [](Pilote& d) {
      d.Taper(IDC_PALNUM_MINIMUM, "0");
      d.Taper(IDC_PALNUM_MAXIMUM, "5000");
      d.Taper(IDC_PALNUM_EPAISSEUR_MINIMUM, "0.2");
      d.Taper(IDC_PALNUM_EPAISSEUR_MAXIMUM, "1");
      d.Cliquer(IDOK);
    });
    ASSERT_TRUE(f.Cliquer(IDC_PAGE_REGLAGES));
    f.Ok();
    EXPECT_TRUE(f.Termine());
  });
  RepresentationLigne& r = *liste_->RepresentationsLigne[0];
  EXPECT_EQ(r.ModeLignes, 3);
  EXPECT_STREQ(r.NomAttributNominal, "Nature");
  EXPECT_STREQ(r.NomAttributNumerique, "Longueur");
  ASSERT_EQ(r.NombreValeurs, 2);
  EXPECT_FLOAT_EQ(r.ValeurMaximum, 5000.0f);
  // The typed maximum thickness 1 is stored as 100.0, a factor of 100.
  EXPECT_DOUBLE_EQ(r.EpaisseurMaximum, 100.0);
  r.Tracer(&vue_.dc);
  // Both natures are drawn in their legend colours.
  EXPECT_GT(Compter(r.CouleursLegende[0]), 0);
  EXPECT_GT(Compter(r.CouleursLegende[1]), 0);
}

TEST_F(ProprietesExplorateur, CentresTaillesParSurfaceAvecEtiquettes) {
  Proprietes("Centres", [](Pilote& f) {
    ASSERT_TRUE(f.Cliquer(IDC_SYMBOLES_ATTRIBUTS));
    test::Dialogues().Repondre(IDD_PALNUM_SYMBOLE, [](Pilote& d) {
      d.Cliquer(IDC_PALNUM_SURFACE);
      d.Taper(IDC_PALNUM_MINIMUM, "0");
      d.Taper(IDC_PALNUM_MAXIMUM, "20000000");
      d.Taper(IDC_PALNUM_REFERENCE, "1000000");
      d.Taper(IDC_PALNUM_TAILLE_REFERENCE, "4");
      d.Cliquer(IDOK);
    });
    ASSERT_TRUE(f.ChoisirNoeud(IDC_PAGE_ARBRE_NUMERIQUE, {"Centres", "  2. Surface"}));
    ASSERT_TRUE(f.ChoisirOnglet(1));
    ASSERT_TRUE(f.Cliquer(IDC_VALEURS_AVEC));
    ASSERT_TRUE(f.ChoisirNoeud(IDC_PAGE_ARBRE, {"Centres", "  1. Nom"}));
    f.Ok();
    EXPECT_TRUE(f.Termine());
  });
  RepresentationSymbole& r = *liste_->RepresentationsSymbole[0];
  EXPECT_EQ(r.ModeSymboles, 2);
  EXPECT_STREQ(r.NomAttributTaille, "Surface");
  EXPECT_FLOAT_EQ(r.ValeurReference, 1e6f);
  // The typed reference size 4 is stored as 400.0, the same factor of 100 as the line thickness.
  EXPECT_DOUBLE_EQ(r.TailleReference, 400.0);
  EXPECT_EQ(r.ValeursActives, 1);
  EXPECT_STREQ(r.NomAttributValeurs, "Nom");
  r.TracerSymboles(&vue_.dc);
  // White is counted after the symbols alone, so drawing them must have left fewer than all 120000
  // pixels white, and the labels must then cover still more.
  const int symboles = Compter(RGB(255, 255, 255));
  r.TracerValeurs(&vue_.dc);
  // Symbols drawn, then the labels over them.
  EXPECT_LT(symboles, kLargeur * kHauteur);
  EXPECT_LT(Compter(RGB(255, 255, 255)), symboles);
}

}  // namespace
