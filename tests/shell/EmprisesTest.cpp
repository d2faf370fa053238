// Extents of a relation's objects and of the objects of one value, the
// sheets of a relation's index and the values of an attribute, on a copy of
// the demonstration database.
#include "shell/EmpriseObjets.h"

#include "commun/EnvironnementAffichage.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "geodesy/Projection.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "platform/PropertySheet.h"
#include "resources/IdentifiantsExplorateur.h"
#include "resources/IdentifiantsCadre.h"
#include "shell/MainFrame.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "shell/PageFeuille.h"
#include "shell/PageValeurs.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/Test.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using plateforme::Pilote;

namespace {

constexpr int kLigneIndex = 82;

class Emprises : public ::testing::Test {
 protected:
  void SetUp() override {
    racine_ = test::CopierDemo();
    dans_ = std::make_unique<test::RacineEssai>(racine_);
    Environnement.DefinirLangue(2);
  }
  void TearDown() override {
    BaseOuverte.Fermer();
    dans_.reset();
    Environnement.DefinirLangue(0);
  }
  bool Ouvrir() { return BaseOuverte.Ouvrir("demo", "base/demo", "tous", "Demo user", "users/dupont") != 0; }
  std::string Fichier(const char* nom) const { return racine_ + "/base/demo/" + nom; }
  std::string racine_;
  std::unique_ptr<test::RacineEssai> dans_;
};

// The value of a points record's column, rewritten in place.
void EcrireValeurPoint(std::string& enregistrements, int taille, int objet, int colonne, float valeur) {
  std::memcpy(&enregistrements[static_cast<std::size_t>(objet * taille + 8 + 4 * (colonne - 1))], &valeur, 4);
}

float LirePoint(const std::string& enregistrements, int taille, int objet, int k) {
  float v;
  std::memcpy(&v, &enregistrements[static_cast<std::size_t>(objet * taille + 4 * k)], 4);
  return v;
}

}  // namespace

TEST_F(Emprises, ObjetsDesTroisGenres) {
  ASSERT_TRUE(Ouvrir());
  const int pays = BaseOuverte.ChercherRelation("Pays");
  const int limites = BaseOuverte.ChercherRelation("Limites");
  const int centres = BaseOuverte.ChercherRelation("Centres");
  ASSERT_GT(pays * limites * centres, 0);
  // Zones: the union of the index's block boxes (which hold their objects).
  double x1, y1, x2, y2;
  ASSERT_EQ(CalculerEmpriseObjets(pays, x1, y1, x2, y2), 1);
  const std::string index = test::LireOctets(Fichier("pays_ind"));
  double u1 = 1e9, v1 = 1e9, u2 = -1e9, v2 = -1e9;
  for (std::size_t i = 0; i + kLigneIndex <= index.size(); i += kLigneIndex) {
    double a, b, c, d;
    ASSERT_EQ(std::sscanf(index.c_str() + i + 17, "%8lf%8lf%8lf%8lf", &a, &b, &c, &d), 4);
    u1 = std::min(u1, a), v1 = std::min(v1, b), u2 = std::max(u2, c), v2 = std::max(v2, d);
  }
  EXPECT_NEAR(x1, u1, 0.01);
  EXPECT_NEAR(y1, v1, 0.01);
  EXPECT_NEAR(x2, u2, 0.01);
  EXPECT_NEAR(y2, v2, 0.01);
  // Lines and points lie within it.
  double a1, b1, a2, b2;
  ASSERT_EQ(CalculerEmpriseObjets(limites, a1, b1, a2, b2), 1);
  EXPECT_GE(a1, x1 - 0.01);
  EXPECT_LE(b2, y2 + 0.01);
  ASSERT_EQ(CalculerEmpriseObjets(centres, a1, b1, a2, b2), 1);
  EXPECT_GT(a1, x1);
  EXPECT_LT(a2, x2);
  // Nothing found: no extent.
  EXPECT_EQ(CalculerEmpriseObjets(99, a1, b1, a2, b2), 0);
}

TEST_F(Emprises, LignesSansLargeur) {
  // Every arc box of the lines made zero-width: the whole turn.
  std::string geo = test::LireOctets(Fichier("lim_geo"));
  for (std::size_t b = 0; b + 48 <= geo.size(); b += 48) {
    float x = 100.0f;
    std::memcpy(&geo[b + 16], &x, 4);
    std::memcpy(&geo[b + 24], &x, 4);
  }
  test::EcrireOctets(Fichier("lim_geo"), geo);
  ASSERT_TRUE(Ouvrir());
  double x1, y1, x2, y2;
  ASSERT_EQ(CalculerEmpriseObjets(BaseOuverte.ChercherRelation("Limites"), x1, y1, x2, y2), 1);
  EXPECT_EQ(x1, -10800.0);
  EXPECT_EQ(x2, 10800.0);
}

TEST_F(Emprises, ValeursArrondiesAuDixieme) {
  ASSERT_TRUE(Ouvrir());
  const int centres = BaseOuverte.ChercherRelation("Centres");
  const RelationDico& r = *BaseOuverte.Relations[centres];
  const int colonne = r.Attributs[1]->Numero;
  const int taille = 8 + 4 * r.NombreValeursObjet;
  std::string enr = test::LireOctets(Fichier("cen_enr"));
  const int n = static_cast<int>(enr.size()) / taille;
  ASSERT_GE(n, 3);
  for (int i = 0; i < n; ++i) EcrireValeurPoint(enr, taille, i, colonne, 1000.0f);
  EcrireValeurPoint(enr, taille, 0, colonne, 2.95f);
  EcrireValeurPoint(enr, taille, 1, colonne, 3.85f);
  EcrireValeurPoint(enr, taille, 2, colonne, 2.85f);
  test::EcrireOctets(Fichier("cen_enr"), enr);
  double x1, y1, x2, y2;
  ASSERT_EQ(CalculerEmpriseValeurs(centres, 1, 3, x1, y1, x2, y2), 1);
  const float px[2] = {LirePoint(enr, taille, 0, 0), LirePoint(enr, taille, 1, 0)};
  EXPECT_FLOAT_EQ(static_cast<float>(x1), std::min(px[0], px[1]));
  EXPECT_FLOAT_EQ(static_cast<float>(x2), std::max(px[0], px[1]));
  ASSERT_EQ(CalculerEmpriseValeurs(centres, 1, 2, x1, y1, x2, y2), 1);
  EXPECT_FLOAT_EQ(static_cast<float>(x1), LirePoint(enr, taille, 2, 0));
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(y1, y2);
  EXPECT_EQ(CalculerEmpriseValeurs(centres, 1, 4, x1, y1, x2, y2), 0);
  EXPECT_EQ(CalculerEmpriseValeurs(centres, 1, 0, x1, y1, x2, y2), 0);
  // Missing values and values no value number can be: no object's.
  for (int i = 0; i < n; ++i) EcrireValeurPoint(enr, taille, i, colonne, i % 2 ? -1e30f : 3e38f);
  test::EcrireOctets(Fichier("cen_enr"), enr);
  EXPECT_EQ(CalculerEmpriseValeurs(centres, 1, 2, x1, y1, x2, y2), 0);
}

TEST_F(Emprises, FeuillesDeLIndex) {
  // The index of Pays: a second "Cyprus" with its own box at line 5, and a
  // record that does not read at line 8, which ends the list.
  std::string index = test::LireOctets(Fichier("pays_ind"));
  const std::string chypre = index.substr(kLigneIndex, kLigneIndex);
  std::string doublon = chypre;
  doublon.replace(17, 8, "  111.00");
  index.replace(4 * kLigneIndex, kLigneIndex, doublon);
  index.replace(7 * kLigneIndex + 17, 8, "  xx.yy ");
  test::EcrireOctets(Fichier("pays_ind"), index);
  ASSERT_TRUE(Ouvrir());
  int relation = BaseOuverte.ChercherRelation("Pays");
  CPageFeuille page(&relation);
  CPropertySheet feuille("Sheet");
  feuille.AddPage(&page);
  feuille.SetWizardMode();
  Pilote p = Pilote::Ouvrir(feuille);
  const std::vector<std::string> noms = p.Elements(IDC_WIND_LISTE);
  ASSERT_EQ(noms.size(), 7u);  // lines 1 to 7, Cyprus twice
  EXPECT_EQ(std::count(noms.begin(), noms.end(), "Cyprus"), 2);
  EXPECT_EQ(std::count(noms.begin(), noms.end(), "Russia"), 1);
  // The first record selected with its box.
  EXPECT_EQ(noms[static_cast<std::size_t>(p.Selection(IDC_WIND_LISTE))], "Russia");
  EXPECT_DOUBLE_EQ(page.x2, 21600.0);
  // The lower-left latitude alone has the format with two trailing blanks.
  EXPECT_NE(p.Texte(IDC_WIND_LATITUDE1).find("   south"), std::string::npos) << p.Texte(IDC_WIND_LATITUDE1);
  EXPECT_NE(p.Texte(IDC_WIND_LATITUDE2).find(" degrees "), std::string::npos);
  EXPECT_EQ(p.Texte(IDC_WIND_LATITUDE2).find("   north"), std::string::npos) << p.Texte(IDC_WIND_LATITUDE2);
  // Either Cyprus gives the box of the last one.
  p.ChoisirTexte(IDC_WIND_LISTE, "Cyprus");
  EXPECT_DOUBLE_EQ(page.x1, 111.0);
  // Without a selection Finish is refused.
  page.Liste.SetCurSel(-1);
  test::Boites().Repondre(IDOK);
  p.Terminer();
  EXPECT_FALSE(p.Termine());
  EXPECT_EQ(test::Boites().Boites().back().texte, "No sheet selected !");
  p.ChoisirTexte(IDC_WIND_LISTE, "Russia");
  p.Terminer();
  EXPECT_TRUE(p.Termine());
  EXPECT_DOUBLE_EQ(page.x1, 0.0);
}

TEST_F(Emprises, ValeursDUnAttribut) {
  ASSERT_TRUE(Ouvrir());
  int relation = BaseOuverte.ChercherRelation("Limites");
  int attribut = 1;  // Nature: Frontiere, Cote
  CPageValeurs page(&relation, &attribut);
  CPropertySheet feuille("Values");
  feuille.AddPage(&page);
  feuille.SetWizardMode();
  Pilote p = Pilote::Ouvrir(feuille);
  const std::vector<std::string> valeurs = p.Elements(IDC_WIND_LISTE);
  ASSERT_EQ(valeurs.size(), 2u);
  // A double click chooses and finishes; the value keeps its number in file order.
  p.ChoisirTexte(IDC_WIND_LISTE, valeurs[0].c_str());
  p.DoubleCliquer(IDC_WIND_LISTE);
  EXPECT_TRUE(p.Termine());
  // Sorted, the coast ("C...") comes first though it is the second value.
  ASSERT_EQ(valeurs[0][0], 'C') << valeurs[0];
  EXPECT_EQ(page.ValeurChoisie, 2);
}


TEST_F(Emprises, MenusParRelations) {
  ASSERT_TRUE(Ouvrir());
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CDocument* doc = modele.OpenDocumentFile(nullptr, FALSE);
  ASSERT_TRUE(doc && !doc->Vues().empty());
  CMainFrame* cadre = dynamic_cast<CMainFrame*>(doc->Vues()[0]->GetParentFrame());
  ASSERT_NE(cadre, nullptr);
  Environnement.DefinirLangue(2);
  cadre->ActiverMenus();
  // The client size is the view's: later frames of the suite read it.
  const test::TailleClientGardee tailleClient;
  Environnement.LargeurClient = 800;
  Environnement.HauteurClient = 600;
  CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
  auto noeud = [](const char* nom) {
    return std::vector<std::string>{"demo", "  " + std::to_string(BaseOuverte.ChercherRelation(nom)) + ". " + nom};
  };

  // Window > Sheet: Pays, then Cyprus: the window starts at its box.
  test::Dialogues().RepondreFeuille([&](Pilote& p) {
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, noeud("Pays")));
    p.Suivant();
    ASSERT_TRUE(p.ChoisirTexte(IDC_WIND_LISTE, "Cyprus"));
    p.Terminer();
  });
  cadre->SendMessage(WM_COMMAND, ID_FENETRE_FEUILLE, 0);
  EXPECT_NEAR(f.Fenetre[0], 12738.0, 0.5);
  EXPECT_NEAR(f.Fenetre[1], 5674.17, 0.5);
  EXPECT_EQ(f.NiveauZoom, 1);

  // Window > Objects: Centres, confirmed: the points' extent.
  double x1, y1, x2, y2;
  ASSERT_EQ(CalculerEmpriseObjets(BaseOuverte.ChercherRelation("Centres"), x1, y1, x2, y2), 1);
  test::Dialogues().Repondre(IDD_RELATION, [&](Pilote& p) {
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, noeud("Centres")));
    p.Ok();
  });
  test::Dialogues().Repondre(IDD_WIND_CONFIRMER, [](Pilote& p) { p.Ok(); });
  cadre->SendMessage(WM_COMMAND, ID_FENETRE_OBJETS, 0);
  EXPECT_NEAR(f.Fenetre[0], x1, 0.5);
  EXPECT_NEAR(f.Fenetre[1], y1, 0.5);
  EXPECT_EQ(f.NiveauZoom, 2);

  // Window > Values: Limites, Nature, the first value: a window wider than
  // the arcs of that value by a quarter on each side.
  test::Dialogues().RepondreFeuille([&](Pilote& p) {
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, noeud("Limites")));
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Limites", "  1. Nature"}));
    p.Suivant();
    ASSERT_TRUE(p.Choisir(IDC_WIND_LISTE, 0));
    p.Terminer();
  });
  cadre->SendMessage(WM_COMMAND, ID_FENETRE_VALEURS, 0);
  EXPECT_EQ(f.NiveauZoom, 3);

  // Projection > Mosaic: the mosaic's own projection, the same Mercator.
  DocumentCourant.Modifie = 0;
  test::Dialogues().Repondre(IDD_RELATION, [&](Pilote& p) {
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, noeud("Mosaique")));
    p.Ok();
  });
  cadre->SendMessage(WM_COMMAND, ID_PROJECTION_MOSAIQUE, 0);
  EXPECT_EQ(BaseOuverte.ProjectionBase->Type, CProjection::TypeMercator);
  EXPECT_EQ(DocumentCourant.Modifie, 1);
  DocumentCourant.Modifie = 0;
  cadre->DestroyWindow();
}

TEST(ElargirEmprise, QuartOuTailleDeLaFenetre) {
  const double fenetre[4] = {0, 0, 100, 60};
  double x1 = 10, y1 = 20, x2 = 50, y2 = 40;
  ElargirEmpriseValeurs(fenetre, x1, y1, x2, y2);
  EXPECT_DOUBLE_EQ(x1, 0);
  EXPECT_DOUBLE_EQ(x2, 60);
  EXPECT_DOUBLE_EQ(y1, 15);
  EXPECT_DOUBLE_EQ(y2, 45);
  // A single point: the window's size around it.
  x1 = x2 = 30, y1 = y2 = 30;
  ElargirEmpriseValeurs(fenetre, x1, y1, x2, y2);
  EXPECT_DOUBLE_EQ(x1, -20);
  EXPECT_DOUBLE_EQ(x2, 80);
  EXPECT_DOUBLE_EQ(y1, 0);
  EXPECT_DOUBLE_EQ(y2, 60);
}
