// Document > Import > Shapefile and Document > Split > Vantrel through the
// real frame's menus, with scripted file dialogs.
#include "database/LiensBase.h"
#include "document/LiensDocument.h"
#include "platform/Fichier.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsExplorateur.h"
#include "resources/IdentifiantsImport.h"
#include "tests/common/Test.h"
#include "tests/database/RelationsEssai.h"
#include "tests/import/ShapefileEssai.h"
#include "tests/shell/CadreCommandes.h"

#include <string>

using plateforme::Pilote;

namespace {

// Menu paths for ChoisirMenu: Document is top menu 1, Import its item 26 and Split its item 28;
// Shapefile is item 0 in both submenus, and Vantrel item 1 of Split.
constexpr int kDocument = 1, kImporter = 26, kShapefile = 0, kDecouper = 28, kVantrel = 1;

// The frame's caption as a std::string, searched for the opened document's name.
std::string Titre(CMainFrame* cadre) {
  CString t;
  cadre->GetWindowText(t);
  return static_cast<const char*>(t);
}

// Writes base.shp, base.shx and base.dbf: a polygon file (shape type 5) of two records, each with
// one square part, and a table with one 12-character field "name" holding "Nord" then "Sud".
void Ecrire(const std::string& base) {
  std::string shp, shx;
  essai::Fichiers(5, {essai::Parties(5, {essai::Carre(1, 40, 2)}), essai::Parties(5, {essai::Carre(5, 40, 2)})}, shp,
                  shx);
  test::EcrireOctets(base + ".shp", shp);
  test::EcrireOctets(base + ".shx", shx);
  test::EcrireOctets(base + ".dbf", essai::Dbf({{"name", 'C', 12}}, {{"Nord"}, {"Sud"}}));
}

}  // namespace

// Answers to the file dialog and the import dialog are queued before the menu command runs; the
// dialog answer picks field 0, sends NM_CLICK on the list and confirms.
TEST(ShapefileCadre, ImportDepuisLeMenu) {
  testcadre::CadreCommandes c(2);
  ASSERT_NE(c.cadre, nullptr);
  c.cadre->ActiverMenus();
  const std::string dossier = test::Temporaire();
  Ecrire(dossier + "/pays");
  test::Dialogues().RepondreFichier(dossier + "/pays.shp");
  test::Dialogues().Repondre(IDD_IMPORT_SHAPEFILE, [](Pilote& p) {
    EXPECT_EQ(p.Texte(IDC_SHP_NOMBRE), "This Shapefile contains 2 objects.");
    p.Choisir(IDC_SHP_CHAMPS, 0);
    p.NotifierNm(IDC_SHP_CHAMPS, NM_CLICK);
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kImporter, kShapefile}));
  const auto& montres = test::Dialogues().Fichiers();
  ASSERT_FALSE(montres.empty());
  EXPECT_EQ(montres.back().filtre, "Documents Shapefile (*.shp)|*.shp|All Files (*.*)|*.*||");
  EXPECT_EQ(montres.back().extension, ".shp");
  const CDocumentVecteur& d = DocumentCourant;
  ASSERT_TRUE(d.Ouvert);
  EXPECT_EQ(d.TypeGraphique, 2);
  EXPECT_EQ(d.NombreObjets, 2);
  // Keys are stored at a fixed width, so the second object's key starts TailleCle bytes in; its
  // first three bytes must be "Sud".
  EXPECT_EQ(std::string(d.Cles + d.TailleCle, 3), "Sud");
  EXPECT_EQ(std::string(d.Chemin), dossier + "/pays");
  EXPECT_EQ(std::string(d.Operateur), "Importation Shapefile");
  EXPECT_EQ(c.cadre->ModeOutil, 2);
  EXPECT_NE(Titre(c.cadre).find("document : pays"), std::string::npos) << Titre(c.cadre);
  // With a document open, Import > Shapefile is greyed.
  EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {kDocument, kImporter, kShapefile}).grisee);
  // Close (Document item 2) then runs with the document marked unmodified.
  DocumentCourant.Modifie = 0;
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, 2}));  // Close
}

// ".SHP" loses its extension; ".Shp" keeps it, so that nothing is found.
TEST(ShapefileCadre, ExtensionDuNom) {
  testcadre::CadreCommandes c(2);
  ASSERT_NE(c.cadre, nullptr);
  c.cadre->ActiverMenus();
  const std::string dossier = test::Temporaire();
  Ecrire(dossier + "/grand");
  // "grand.SHP" has its extension dropped, so grand.shp is found and the type control is enabled.
  test::Dialogues().RepondreFichier(dossier + "/grand.SHP");
  test::Dialogues().Repondre(IDD_IMPORT_SHAPEFILE, [](Pilote& p) {
    EXPECT_TRUE(p.Actif(IDC_SHP_GENRE));
    p.Cliquer(IDCANCEL);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kImporter, kShapefile}));
  // "grand.Shp" keeps its extension: "grand.Shp.shp" cannot be opened, two message boxes are each
  // answered with OK, and the dialog still shows with the type control disabled.
  test::Dialogues().RepondreFichier(dossier + "/grand.Shp");
  test::Boites().Repondre(IDOK);
  test::Boites().Repondre(IDOK);
  test::Dialogues().Repondre(IDD_IMPORT_SHAPEFILE, [](Pilote& p) {
    EXPECT_FALSE(p.Actif(IDC_SHP_GENRE));
    p.Cliquer(IDCANCEL);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kImporter, kShapefile}));
  ASSERT_EQ(test::Boites().Boites().size(), 2u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Error opening the file " + dossier + "/grand.Shp.shp !");
  EXPECT_FALSE(DocumentCourant.Ouvert);
  // Split > Vantrel only asks for a file.
  test::Dialogues().RepondreFichier(dossier + "/grand.car");
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kDecouper, kVantrel}));
  EXPECT_EQ(test::Dialogues().Fichiers().back().filtre, "Documents Vantrel (*.car)|*.car||");
  EXPECT_FALSE(DocumentCourant.Ouvert);
}

// Document > Split > Shapefile: the wizard of the attribute page and the
// Shapefile page, then one document per value and "Done." in the status bar.
TEST(ShapefileCadre, DecoupageDepuisLeMenu) {
  const std::string relation =
      "{\"nom\": \"Pays\", \"type\": 4, \"fichiers\": [\"p_ind\", \"p_enr\", \"p_geo\"],"
      "\"attributs\": [{\"nom\": \"Nom\", \"type\": 1, \"valeurs\": [\"Nord\", \"Sud\"]}],"
      "\"arcs\": [" + test::Anneau(0, 0, 50, 50, 20) + "," + test::Anneau(60, 0, 100, 50, 21) +
      "], \"objets\": [{\"zone\": 20, \"point\": [25, 25], \"valeurs\": [1]},"
      "{\"zone\": 21, \"point\": [80, 25], \"valeurs\": [2]}]}";
  test::BaseRelations base(relation);
  ASSERT_TRUE(base.ecrit);
  testcadre::CadreCommandes c(2);
  ASSERT_NE(c.cadre, nullptr);
  // The frame's own study window is deleted and the base marked closed before the test base is
  // opened in its place.
  delete BaseOuverte.FenetreEtudeCourante;
  BaseOuverte.FenetreEtudeCourante = nullptr;
  BaseOuverte.Ouverte = 0;
  ASSERT_EQ(base.Ouvrir(BaseOuverte), 1);
  RelierDocumentABase(Liens);
  plateforme::CreerRepertoire("users/dupont/d_masque");
  c.cadre->ActiverMenus();
  const std::string dossier = base.racine + "/shp";
  plateforme::CreerRepertoire(dossier.c_str());
  std::vector<std::string> points;
  // Window points (25, 20) and (80, 30) lie inside the zones of rings 0..50 and 60..100; each is
  // taken to document coordinates, then to degrees: longitude x / 60, latitude (5400 - y) / 60, so
  // y = 2700 gives 45.
  for (auto [u, v] : std::vector<std::pair<double, double>>{{25, 20}, {80, 30}}) {
    double x, y;
    Liens.FenetreVersDocument(u, v, x, y);
    points.push_back(essai::Point(1, x / 60.0, (5400.0 - y) / 60.0));
  }
  std::string shp, shx;
  // A point file (shape type 1) of the two positions, with a NOM field holding "a" and "b".
  essai::Fichiers(1, points, shp, shx);
  test::EcrireOctets(dossier + "/villes.shp", shp);
  test::EcrireOctets(dossier + "/villes.shx", shx);
  test::EcrireOctets(dossier + "/villes.dbf", essai::Dbf({{"NOM", 'C', 8}}, {{"a"}, {"b"}}));
  test::Dialogues().RepondreFichier(dossier + "/villes.shp");
  // The wizard script: choose the relation and its attribute on the first page, go Next, check the
  // Shapefile page's object count, type controls and mask box, pick field 0, then Finish.
  test::Dialogues().RepondreFeuille([](Pilote& p) {
    EXPECT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "  1. Pays"}));
    EXPECT_TRUE(p.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Pays", "  1. Nom"}));
    EXPECT_TRUE(p.Suivant());
    EXPECT_EQ(p.Texte(IDC_SHP_NOMBRE), "This Shapefile content is 2 objects.");
    EXPECT_TRUE(p.Actif(IDC_SHP_GENRE + 2));
    EXPECT_FALSE(p.Actif(IDC_SHP_GENRE));
    EXPECT_EQ(p.Coche(IDC_SHP_MASQUE), BST_CHECKED);
    EXPECT_TRUE(p.Choisir(IDC_SHP_CHAMPS, 0));
    EXPECT_TRUE(p.NotifierNm(IDC_SHP_CHAMPS, NM_CLICK));
    EXPECT_TRUE(p.Terminer());
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kDecouper, kShapefile}));
  EXPECT_EQ(test::Dialogues().Fichiers().back().filtre, "Documents Shapefile (*.shp)|*.shp||");
  // Splitting makes one ".car" per attribute value, named after the Shapefile with "_" and the
  // value.
  EXPECT_TRUE(plateforme::ExisteChemin((dossier + "/villes_Nord.car").c_str()));
  EXPECT_TRUE(plateforme::ExisteChemin((dossier + "/villes_Sud.car").c_str()));
  EXPECT_FALSE(DocumentCourant.Ouvert);
  CString etat;
  c.cadre->BarreEtat.GetWindowText(etat);
  EXPECT_EQ(std::string(etat), "Done.");
  // Closing the base and resetting the links leaves the shared globals as the other tests expect
  // them.
  BaseOuverte.Fermer();
  Liens = LiensParDefaut();
}
