// The screen query window on the demonstration database: the relations of
// the display list from the bottom up, a click on a country and on the sea,
// values as the tree shows them, and Exit giving the tool back.
#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/ListeAffichage.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "platform/FrameWnd.h"
#include "shell/DialogQuestEcran.h"
#include "shell/GestionFonds.h"
#include "shell/MainFrame.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "tests/common/BaseEssai.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class QuestionEcran : public ::testing::Test {
 protected:
  void SetUp() override {
    racine_ = test::Temporaire() + "/demo";
    test::Executer("cp -r '" + test::Source("data/demo") + "' '" + racine_ + "'");
    dans_ = std::make_unique<test::RacineEssai>(racine_);
    CDocument* doc = modele_.OpenDocumentFile(nullptr, FALSE);
    ASSERT_TRUE(doc && !doc->Vues().empty());
    cadre_ = dynamic_cast<CMainFrame*>(doc->Vues()[0]->GetParentFrame());
    ASSERT_TRUE(cadre_);
    ASSERT_EQ(BaseOuverte.Ouvrir("demo", "base/demo", "tous", "Demo user", "users/demo"), 1);
    RelierDocumentABase(Liens);
    Environnement.LargeurClient = 400;
    Environnement.HauteurClient = 300;
    // Western Europe.
    ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, -1.5e6, 4e6, 2.5e6,
                                                                        7e6, 400, 300),
              1);
    Fonds.CreerListe(&BaseOuverte);
  }
  void TearDown() override {
    if (FenetreQuestion.m_hWnd) FenetreQuestion.DestroyWindow();
    Fonds.LibererListe();
    BaseOuverte.Fermer();
    DocumentCourant.Reinitialiser();
    if (cadre_ && cadre_->m_hWnd) cadre_->DestroyWindow();
    LiensVue = LiensEditionParDefaut();
    Environnement.LargeurClient = Environnement.HauteurClient = 0;
    dans_.reset();
  }
  // The tree, one line per item, children indented by two blanks.
  std::string Arbre() {
    std::string s;
    CTreeCtrl& a = FenetreQuestion.Arbre;
    std::vector<std::pair<HTREEITEM, int>> pile;
    for (HTREEITEM e = a.GetRootItem(); e; e = a.GetNextSiblingItem(e)) pile.push_back({e, 0});
    while (!pile.empty()) {
      auto [e, n] = pile.front();
      pile.erase(pile.begin());
      s += std::string(static_cast<std::size_t>(2 * n), ' ') + std::string(a.GetItemText(e)) + "\n";
      std::vector<std::pair<HTREEITEM, int>> enfants;
      for (HTREEITEM c = a.GetChildItem(e); c; c = a.GetNextSiblingItem(c)) enfants.push_back({c, n + 1});
      pile.insert(pile.begin(), enfants.begin(), enfants.end());
    }
    return s;
  }
  // The view pixel of a geographic position in degrees.
  POINT Ecran(double longitude, double latitude) {
    POINT p;
    BaseOuverte.ConvertirGeoVersEcran(longitude * 60, (90 - latitude) * 60, p.x, p.y);
    return p;
  }
  void Ajouter(const char* relation) { Fonds.Liste->AjouterRelation(BaseOuverte.ChercherRelation(relation)); }

  std::string racine_;
  std::unique_ptr<test::RacineEssai> dans_;
  CSingleDocTemplate modele_{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CMainFrame* cadre_ = nullptr;
};

TEST_F(QuestionEcran, PaysEtMerDuBasVersLeHaut) {
  Ajouter("Centres");
  Ajouter("Pays");  // on top: entry 0
  Fonds.Liste->AjouterImage((racine_ + "/users/demo/Europe.bmp").c_str());
  cadre_->ActiverMenus();  // as after the database opened
  cadre_->ChoisirModeOutil(ModeZoomPlus);
  cadre_->ChoisirQuestionEcran();
  ASSERT_TRUE(FenetreQuestion.m_hWnd);
  EXPECT_EQ(cadre_->ModeOutil, ModeRequeteEcran);
  // The window lists the open database: nothing closes or replaces it
  // while the window is open.
  EXPECT_EQ(cadre_->MenusActifs, 0);
  EXPECT_TRUE(plateforme::ApparenceMenu(cadre_, {0}).grisee);
  EXPECT_FALSE(plateforme::ChoisirMenu(cadre_, {0, 1}));  // Base > Close
  EXPECT_FALSE(plateforme::ChoisirMenu(cadre_, {1, 0}));  // Document > New
  EXPECT_EQ(BaseOuverte.Ouverte, 1);
  // The bottom relation first; the image is not listed.
  EXPECT_EQ(Arbre(), "demo\n  Centres\n  Pays\n");

  // A click in France: the country and the nearest centre point.
  const POINT france = Ecran(2.5, 46.5);
  FenetreQuestion.Interroger(france.x, france.y);
  const std::string arbre = Arbre();
  EXPECT_NE(arbre.find("  Pays\n    Nom : France\n    Surface : "), std::string::npos) << arbre;
  EXPECT_NE(arbre.find("  Centres\n    Nom : France\n"), std::string::npos) << arbre;

  // The Bay of Biscay: no country; the points still answer (the nearest).
  const POINT mer = Ecran(-6.0, 45.5);
  FenetreQuestion.Interroger(mer.x, mer.y);
  EXPECT_NE(Arbre().find("  Pays : pas d'objet trouvé !\n"), std::string::npos) << Arbre();

  // Exit gives back the tool that was there before.
  FenetreQuestion.OnOK();
  EXPECT_FALSE(FenetreQuestion.m_hWnd);
  EXPECT_EQ(cadre_->ModeOutil, ModeZoomPlus);
  EXPECT_EQ(cadre_->MenusActifs, 1);
  EXPECT_FALSE(plateforme::ApparenceMenu(cadre_, {0}).grisee);
}

TEST_F(QuestionEcran, ImagesSeulesEtBoutonDeLaBarre) {
  Fonds.Liste->AjouterImage((racine_ + "/users/demo/Europe.bmp").c_str());
  Fonds.Liste->AjouterFondDxf("Capitales");
  cadre_->ChoisirModeOutil(ModeDeplacementVue);
  cadre_->ChoisirQuestionEcran();
  EXPECT_EQ(Arbre(), "demo\n");
  const POINT p = Ecran(2.5, 46.5);
  FenetreQuestion.Interroger(p.x, p.y);
  EXPECT_EQ(Arbre(), "demo\n");
  // The command again closes the window and ends the tool.
  cadre_->ChoisirQuestionEcran();
  EXPECT_FALSE(FenetreQuestion.m_hWnd);
  EXPECT_EQ(cadre_->ModeOutil, ModeDeplacementVue);
}

TEST_F(QuestionEcran, TexteDesValeurs) {
  const int pays = BaseOuverte.ChercherRelation("Pays");
  ASSERT_GE(pays, 1);
  const RelationDico* r = BaseOuverte.Relations[pays];
  int nom = 0, surface = 0;
  for (int k = 1; k <= r->NombreAttributs; ++k) {
    if (std::string(r->Attributs[k]->Nom) == "Nom") nom = k;
    if (std::string(r->Attributs[k]->Nom) == "Surface") surface = k;
  }
  ASSERT_TRUE(nom && surface);
  struct Cas {
    int attribut;
    bool pixel;
    float valeur;
    const char* texte;
  } cas[] = {
      {surface, false, 12.5f, "12.5"}, {surface, false, 3.0f, "3"},
      {surface, false, -1e30f, "valeur inconnue"}, {nom, false, 0.0f, "valeur inconnue"},
      {nom, false, -1e30f, "valeur inconnue"}, {nom, true, 0.0f, "valeur inconnue"},
  };
  for (const Cas& c : cas) {
    char texte[300];
    ASSERT_TRUE(CDialogQuestEcran::TexteValeur(pays, c.attribut, c.pixel, c.valeur, texte, sizeof texte));
    EXPECT_STREQ(texte, c.texte);
  }
  char premier[300];
  ASSERT_TRUE(CDialogQuestEcran::TexteValeur(pays, nom, false, 1.0f, premier, sizeof premier));
  EXPECT_GT(std::string(premier).size(), 0u);
}

}  // namespace
