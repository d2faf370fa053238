// The relation and attribute trees, the relation chooser, the wizard page of
// a relation and an attribute, and the lookup of a mosaic's descriptor.
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/ArbresBase.h"
#include "database/ChercherMosaique.h"
#include "database/DialogRelation.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "resources/IdentifiantsExplorateur.h"
#include "tests/database/RelationsEssai.h"

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using plateforme::Pilote;

namespace {

// Relations 1-3: Zones (attributes Nom, Surface, Teinte), Lignes, Points.
std::string Relations() {
  return "{\"nom\": \"Zones\", \"type\": 4, \"fichiers\": [\"z_ind\", \"z_enr\", \"z_geo\"],"
         "\"attributs\": [{\"nom\": \"Nom\", \"type\": 1, \"valeurs\": [\"Un\"]}, {\"nom\": \"Surface\", \"type\": 2},"
         "{\"nom\": \"Teinte\", \"type\": 8}], \"arcs\": [" +
         test::Anneau(0, 0, 10, 10, 20) +
         "], \"objets\": [{\"zone\": 20, \"point\": [5, 5], \"valeurs\": [1, 2, 3]}]},"
         "{\"nom\": \"Lignes\", \"type\": 2, \"fichiers\": [\"l_ind\", \"l_enr\", \"l_geo\"],"
         "\"attributs\": [{\"nom\": \"H\", \"type\": 2}], \"arcs\": ["
         "{\"sommets\": [[0, 2], [40, 2]], \"gauche\": 0, \"droite\": 0}],"
         "\"objets\": [{\"arc\": 0, \"valeurs\": [1]}]},"
         "{\"nom\": \"Points\", \"type\": 3, \"fichiers\": [\"p_ind\", \"p_enr\", \"\"],"
         "\"attributs\": [{\"nom\": \"H\", \"type\": 2}], \"objets\": [{\"point\": [5, 5], \"valeurs\": [1]}]}";
}

// The texts of a tree, depth-first, indented by level, with item data.
void Lister(const CTreeCtrl& arbre, HTREEITEM element, int niveau, std::vector<std::string>& sortie) {
  for (; element; element = arbre.GetNextSiblingItem(element)) {
    int image = 0, choisie = 0;
    arbre.GetItemImage(element, image, choisie);
    sortie.push_back(std::string(2 * niveau, ' ') + std::string(arbre.GetItemText(element)) + " [" +
                     std::to_string(arbre.GetItemData(element)) + "/" + std::to_string(image) + "]");
    Lister(arbre, arbre.GetChildItem(element), niveau + 1, sortie);
  }
}

std::vector<std::string> Arbre(const CTreeCtrl& arbre) {
  std::vector<std::string> s;
  Lister(arbre, arbre.GetRootItem(), 0, s);
  return s;
}

class ChoixRelations : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { base_ = test::BaseDuProcessus(Relations(), "choix"); }
  static void TearDownTestSuite() { test::SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    ASSERT_TRUE(base_->ecrit);
    ASSERT_EQ(base_->Ouvrir(BaseOuverte), 1);
  }
  void TearDown() override { BaseOuverte.Fermer(); }
  void Codes(const char* codes, int groupes) {
    AccesRelationFpacc& a = BaseOuverte.AccesVue;
    a.Initialiser();
    std::memset(a.Codes, ' ', sizeof a.Codes);
    std::memcpy(a.Codes, codes, std::strlen(codes));
    a.NombreGroupes = groupes;
    std::snprintf(a.NomsGroupes[0], sizeof a.NomsGroupes[0], "%-32s", "Objets");
    std::snprintf(a.NomsGroupes[1], sizeof a.NomsGroupes[1], "%-32s", "Autres");
  }
  static std::unique_ptr<test::BaseRelations> base_;
};

std::unique_ptr<test::BaseRelations> ChoixRelations::base_;

TEST_F(ChoixRelations, ArbreDesRelationsParGroupesEtMasque) {
  CDialogRelation d(&BaseOuverte, arbres::kMasqueZones | arbres::kMasqueLignes);
  Pilote p = Pilote::Ouvrir(d);
  struct Cas {
    const char* codes;
    int groupes;
    std::vector<std::string> arbre;
  } cas[] = {
      // Flat: every relation once, points refused by the mask (red cross, 0).
      {"bbb", 0, {"essai [0/0]", "    1. Zones [1/3]", "    2. Lignes [2/5]", "    3. Points [0/1]"}},
      // More 'b' codes than relations: each relation once.
      {"bbbbbb", 0, {"essai [0/0]", "    1. Zones [1/3]", "    2. Lignes [2/5]", "    3. Points [0/1]"}},
      // A group (its name without trailing blanks) and a relation after it.
      {"gbbfb", 1, {"essai [0/0]", "  Objets [0/8]", "      1. Zones [1/3]", "      2. Lignes [2/5]",
                    "    3. Points [0/1]"}},
      // A 'g' past the group count adds no group: its relations stay at the
      // current level, and its 'f' closes that level (here the root's).
      {"bgbfb", 0, {"essai [0/0]", "    1. Zones [1/3]", "    2. Lignes [2/5]"}},
      {"gbgbfbf", 1, {"essai [0/0]", "  Objets [0/8]", "      1. Zones [1/3]", "      2. Lignes [2/5]",
                      "    3. Points [0/1]"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.codes);
    Codes(c.codes, c.groupes);
    d.Arbre.RemplirRelations(&BaseOuverte, d.MasqueRelations);
    EXPECT_EQ(Arbre(d.Arbre), c.arbre);
  }
}

TEST_F(ChoixRelations, DialogueRefuseRacineGroupeEtCroixRouge) {
  Codes("gbbfb", 1);
  CDialogRelation d(&BaseOuverte, arbres::kMasqueObjets & ~arbres::kMasquePoints);
  CopierTronque(d.Titre, sizeof d.Titre, " Choix de la relation de snapping");
  Pilote p = Pilote::Ouvrir(d);
  CString titre;
  p.Fenetre().GetWindowText(titre);
  EXPECT_EQ(titre, " Choix de la relation de snapping");
  // Nothing chosen, the root, a group, a refused relation (by a double
  // click too): the message, and the dialog stays.
  const std::vector<std::vector<std::string>> refus = {
      {}, {"essai"}, {"essai", "Objets"}, {"essai", "  3. Points"}};
  for (const auto& chemin : refus) {
    SCOPED_TRACE(chemin.size());
    if (!chemin.empty()) {
      ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, chemin));
    }
    test::Boites().Repondre(IDOK);
    if (chemin.size() == 2)
      p.DoubleCliquer(IDC_ARBRE_RELATIONS);
    else
      p.Ok();
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, "Veuillez choisir une relation.");
    EXPECT_FALSE(p.Termine());
    test::Boites().Effacer();
  }
  ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "Objets", "  2. Lignes"}));
  p.DoubleCliquer(IDC_ARBRE_RELATIONS);
  EXPECT_TRUE(p.Termine());
  EXPECT_EQ(p.Resultat(), IDOK);
  EXPECT_EQ(d.RelationChoisie, 2);
}

TEST_F(ChoixRelations, TableDesMasquesDAttributs) {
  struct Cas {
    int type;
    bool pixel;
    int bits, icone;
  } cas[] = {
      {1, false, 0x001, 12}, {5, true, 0x001, 12},    {2, false, 0x002, 13}, {3, true, 0x004, 14},
      {4, false, 0x008, 15}, {6, false, 0x010, 17},   {6, true, 0x104, 14},  {7, false, 0x020, 18},
      {7, true, 0x204, 14},  {8, false, 0x040, 19},   {8, true, 0x400, 16},  {9, false, 0x080, 20},
      {9, true, 0x008, 15},  {0, false, 0, 1},        {10, true, 0, 1},      {-3, false, 0, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.type) + (c.pixel ? " pixel" : ""));
    const arbres::Genre g = arbres::GenreAttribut(c.type, c.pixel);
    EXPECT_EQ(g.bits, c.bits);
    EXPECT_EQ(g.icone, c.icone);
  }
  // The attribute tree: the relation's icon at the root, the mask's refusals
  // crossed, the initial attribute selected only when it may be chosen.
  CDialogRelation d(&BaseOuverte, arbres::kMasqueTout);
  Pilote p = Pilote::Ouvrir(d);
  CTreeCtrlAttribut attributs;
  attributs.SubclassDlgItem(IDC_ARBRE_RELATIONS, &d);
  attributs.RemplirAttributs(&BaseOuverte, 1, 0x001 | 0x002, 2);
  EXPECT_EQ(Arbre(attributs), (std::vector<std::string>{"Zones [0/3]", "    1. Nom [1/12]", "    2. Surface [2/13]",
                                                         "    3. Teinte [0/1]"}));
  EXPECT_EQ(attributs.AttributChoisi(), 2);
  attributs.RemplirAttributs(&BaseOuverte, 1, 0x001, 2);
  EXPECT_EQ(attributs.AttributChoisi(), 0);
  attributs.RemplirAttributs(&BaseOuverte, 0, 0xFFFF, 0);
  EXPECT_EQ(attributs.GetCount(), 0u);
  attributs.UnsubclassWindow();
}

TEST_F(ChoixRelations, AssistantRelationEtAttribut) {
  struct Cas {
    int pages;      // pages in the sheet; the attribute page is the last
    DWORD boutons;  // its wizard buttons
  } cas[] = {{1, PSWIZB_FINISH}, {2, PSWIZB_BACK | PSWIZB_FINISH}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.pages);
    CPropertySheet feuille(" Select attribute");
    CPageRelation premiere(&BaseOuverte);
    CPageRelationAttribut page(&BaseOuverte, arbres::kMasqueTout, 0x002);
    if (c.pages == 2) feuille.AddPage(&premiere);
    feuille.AddPage(&page);
    feuille.SetWizardMode();
    Pilote p = Pilote::Ouvrir(feuille);
    if (c.pages == 2) {
      EXPECT_EQ(feuille.BoutonsAssistant(), static_cast<DWORD>(PSWIZB_NEXT));
      // Leaving the first page without a relation is refused.
      test::Boites().Repondre(IDOK);
      p.Suivant();
      EXPECT_EQ(p.PageActive(), 0);
      EXPECT_EQ(test::Boites().Boites().back().texte, "Veuillez choisir une relation.");
      ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "  3. Points"}));
      p.DoubleCliquer(IDC_ARBRE_RELATIONS);  // not the last page: Next
      EXPECT_EQ(premiere.RelationChoisie, 3);
      test::Boites().Effacer();
    }
    ASSERT_EQ(p.PageActive(), c.pages - 1);
    EXPECT_EQ(feuille.BoutonsAssistant(), c.boutons);
    // Finish with nothing: the relation first, then the attribute.
    test::Boites().Repondre(IDOK);
    p.Terminer();
    EXPECT_FALSE(p.Termine());
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "  1. Zones"}));
    test::Boites().Repondre(IDOK);
    p.Terminer();
    EXPECT_FALSE(p.Termine());
    ASSERT_EQ(test::Boites().Boites().size(), 2u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, "Veuillez choisir une relation.");
    EXPECT_EQ(test::Boites().Boites()[1].texte, "Veuillez choisir un attribut.");
    test::Boites().Effacer();
    // Only Surface (type 2) may be chosen; choosing keeps across a
    // reselection of the same relation and goes with another one.
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Zones", "  2. Surface"}));
    EXPECT_EQ(page.AttributChoisi, 2);
    EXPECT_EQ(p.Texte(IDC_LIBELLE_CHOIX), "Surface");
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Zones", "  1. Nom"}));
    EXPECT_EQ(page.AttributChoisi, 0);
    EXPECT_EQ(p.Texte(IDC_LIBELLE_CHOIX), "aucun");
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Zones", "  2. Surface"}));
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "  1. Zones"}));
    EXPECT_EQ(page.AttributChoisi, 2);
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "  2. Lignes"}));
    EXPECT_EQ(page.RelationChoisie, 2);
    EXPECT_EQ(page.AttributChoisi, 0);
    EXPECT_EQ(page.ArbreAttributs.GetItemText(page.ArbreAttributs.GetRootItem()), "Lignes");
    EXPECT_EQ(page.ArbreAttributs.GetNextItem(nullptr, TVGN_CARET), nullptr);
    // A double click on an attribute of the last page finishes the sheet.
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Lignes", "  1. H"}));
    p.DoubleCliquer(IDC_ARBRE_ATTRIBUTS);
    EXPECT_TRUE(p.Termine());
    EXPECT_EQ(p.Resultat(), ID_WIZFINISH);
    EXPECT_EQ(page.RelationChoisie, 2);
    EXPECT_EQ(page.AttributChoisi, 1);
  }
}

TEST_F(ChoixRelations, ChercherMosaique) {
  const std::string dossier = base_->racine + "/mosaiques";
  test::Executer("mkdir -p '" + dossier + "'");
  test::EcrireOctets(dossier + "/Zones_d", "descripteur");
  // Found where the path says; a missing one without relation never asks.
  std::string chemin = dossier + "/Zones_d";
  std::FILE* f = ChercherMosaique(chemin, nullptr);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  chemin = base_->racine + "/ailleurs/Zones_d";
  EXPECT_EQ(ChercherMosaique(chemin, nullptr), nullptr);
  // Asked: cancelled gives null without a message.
  RelationDico& zones = *BaseOuverte.Relations[1];
  const std::string avant = zones.Fichier2;
  test::Dialogues().AnnulerRepertoire();
  EXPECT_EQ(ChercherMosaique(chemin, &zones), nullptr);
  EXPECT_EQ(std::string(zones.Fichier2), avant);
  // A directory without the descriptor: the message.
  test::Dialogues().RepondreRepertoire(base_->racine);
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(ChercherMosaique(chemin, &zones), nullptr);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Mosaïque non trouvée !");
  // The right one: opened, and the relation keeps the directory.
  test::Dialogues().RepondreRepertoire(dossier);
  f = ChercherMosaique(chemin, &zones);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(chemin, dossier + "/Zones_d");
  EXPECT_EQ(std::string(zones.Fichier2), dossier);
  ASSERT_EQ(test::Dialogues().Montres().size(), 0u);
}

}  // namespace
