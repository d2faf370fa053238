// Document > Split > Shapefile: one document per value of a zone attribute,
// made of the Shapefile's objects inside the zones of that value.
#include "import/DecoupageShapefile.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Projection.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"
#include "tests/database/RelationsEssai.h"
#include "tests/import/ShapefileEssai.h"

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(DecoupageShapefile, Etiquettes) {
  struct Cas {
    const char* texte;
    int valeur;
    const char* etiquette;
  } cas[] = {
      {"Zone A-1", 1, "Zone_A_1"},
      {"", 7, "00007"},
      {"C\xF4te d'Ivoire", 3, "C\xF4te_d_Ivoire"},
      {"a/b\\c\xD7", 2, "a_b_c_"},
      {"", 123456, "12345"},
  };
  // Each case pins one labelling rule of EtiquetteValeur, which makes a file-name label from a
  // value's text: spaces, dashes and slashes become underscores ("Zone A-1" gives "Zone_A_1"), and
  // an empty text falls back to the value number padded to five digits ("00007"), cut to five
  // characters when longer (123456 gives "12345"). The text is streamed so a failure names its
  // case.
  for (const Cas& c : cas) EXPECT_EQ(EtiquetteValeur(c.texte, c.valeur), c.etiquette) << c.texte;
}

// The relation: zones 20 and 21 of values 1 and 3 in the first block, zone
// 22 of value 3 in the second; value 2 has no zone. The Shapefile: a point
// in each zone and one outside all.
std::string DescriptionRelation(int type) {
  // The type comes from the test parameter (4 or 6). Object values are 1-based indexes into the
  // attribute's list: 1 is "Zone A-1" and 3 is "Lac", so "Vide" (2) has no zone. Each ring's last
  // argument matches the zone number that the objects use.
  return "{\"nom\": \"Pays\", \"type\": " + std::to_string(type) +
         ", \"fichiers\": [\"p_ind\", \"p_enr\", \"p_geo\"],"
         "\"attributs\": [{\"nom\": \"Nom\", \"type\": 1, \"valeurs\": [\"Zone A-1\", \"Vide\", \"Lac\"]}],"
         "\"arcs\": [" + test::Anneau(0, 0, 50, 50, 20) + "," + test::Anneau(60, 0, 100, 50, 21) + "," +
         test::Anneau(200, 0, 250, 50, 22) +
         "], \"objets\": [{\"zone\": 20, \"point\": [25, 25], \"valeurs\": [1]},"
         "{\"zone\": 21, \"point\": [80, 25], \"valeurs\": [3]},"
         "{\"zone\": 22, \"point\": [225, 25], \"valeurs\": [3]}],"
         "\"blocs\": [{\"nom\": \"A\", \"objets\": [0, 1]}, {\"nom\": \"B\", \"objets\": [2]}]}";
}

// Kept at namespace scope so the captureless lambda set in SetUp can append to it; SetUp clears it
// before every test.
std::vector<std::string> Etats;

// Every TEST_P runs once per relation type given to INSTANTIATE_TEST_SUITE_P. Each run gets a
// fresh database and Shapefile and the shared options_.
class Decoupage : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // Language 2 gives the English messages that the tests compare against; TearDown sets it back
    // to 0.
    Environnement.DefinirLangue(2);
    base_ = std::make_unique<test::BaseRelations>(DescriptionRelation(GetParam()));
    ASSERT_TRUE(base_->ecrit);
    ASSERT_EQ(base_->Ouvrir(BaseOuverte), 1);
    RelierDocumentABase(Liens);
    plateforme::CreerRepertoire("users/dupont/d_masque");
    Etats.clear();
    LiensVue.AfficherEtat = [](const char* t) { Etats.push_back(t); };
    // Returning 0 means no stop is requested, so the split runs through every value;
    // EchapApresLaValeurEnCours replaces this with 1.
    LiensVue.EchapDemande = [] { return 0; };
    dossier_ = base_->racine + "/shp";
    plateforme::CreerRepertoire(dossier_.c_str());
    std::vector<std::string> points;
    // The four points in window units: (25,20) in ring 20 (0..50), (80,30) in ring 21 (60..100),
    // (225,10) in ring 22 (200..250), and (150,25) outside every ring. The DBF gives them keys a,
    // b, c, d in that order.
    for (auto [u, v] : std::vector<std::pair<double, double>>{{25, 20}, {80, 30}, {225, 10}, {150, 25}}) {
      double x, y;
      Liens.FenetreVersDocument(u, v, x, y);
      // Document x is in minutes of longitude and y in minutes of colatitude, so x/60 gives
      // degrees and (5400 - y)/60 gives latitude; y = 2700 gives 45°. This matches the
      // decimal-degree projection set below.
      points.push_back(essai::Point(1, x / 60.0, (5400.0 - y) / 60.0));
    }
    std::string shp, shx;
    essai::Fichiers(1, points, shp, shx);
    test::EcrireOctets(dossier_ + "/villes.shp", shp);
    test::EcrireOctets(dossier_ + "/villes.shx", shx);
    test::EcrireOctets(dossier_ + "/villes.dbf",
                       essai::Dbf({{"NOM", 'C', 8}}, {{"a"}, {"b"}, {"c"}, {"d"}}));
    projection_.DefinirDegresDecimaux();
    options_.base = dossier_ + "/villes";
    options_.champ = 0;
    options_.projection = &projection_;
    options_.datum = &datum_;
    options_.helmert = &helmert_;
    // Genre 2 imports points; the dialog's third kind radio is the point kind.
    options_.genre = 2;
  }
  // The teardown restores the globals that SetUp changed, then closes the database before the
  // object holding its files is freed.
  void TearDown() override {
    DocumentCourant.Reinitialiser();
    LiensVue = LiensEditionParDefaut();
    Liens = LiensParDefaut();
    BaseOuverte.Fermer();
    base_.reset();
    Environnement.DefinirLangue(0);
  }
  int Relation() { return BaseOuverte.ChercherRelation("Pays"); }
  // The document's keys, by reading it back.
  std::vector<std::string> Cles(const std::string& chemin) {
    std::vector<std::string> cles;
    // A document that cannot be read yields an empty list, so the test's comparison fails instead
    // of reading stale objects.
    if (!DocumentCourant.LireDocument(chemin.c_str())) return cles;
    for (int i = 0; i < DocumentCourant.NombreObjets; ++i) {
      char cle[128];
      double v;
      DocumentCourant.LireCleValeur(i, cle, v);
      cles.emplace_back(cle);
    }
    // Resets the shared document so that the next read, or the check that no document is open,
    // starts from empty.
    DocumentCourant.Reinitialiser();
    return cles;
  }
  std::unique_ptr<test::BaseRelations> base_;
  std::string dossier_;
  CProjection projection_;
  CDatum datum_;
  CHelmert helmert_;
  OptionsDecoupage options_;
};

TEST_P(Decoupage, UnDocumentParValeur) {
  ASSERT_EQ(DecouperShapefile(BaseOuverte, Relation(), 1, options_), DecoupageFait);
  const std::string a = dossier_ + "/villes_Zone_A_1", c = dossier_ + "/villes_Lac";
  // Point a lies in zone 20 (value 1). Points b and c lie in zones 21 and 22, both value 3, so
  // they share one document even though they sit in different blocks. Point d is in no zone and
  // appears in no document.
  EXPECT_EQ(Cles(a), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Cles(c), (std::vector<std::string>{"b", "c"}));
  // Value 2 has no zone, so no ".car" is written for it.
  EXPECT_FALSE(plateforme::ExisteChemin((dossier_ + "/villes_Vide.car").c_str()));
  EXPECT_FALSE(DocumentCourant.Ouvert);
  // The state message names the path without its extension.
  EXPECT_EQ(Etats.front(), "Creating file : " + a);
  EXPECT_EQ(Etats.back(), "Done.");
  // The document's name: the Shapefile's and the label.
  ASSERT_TRUE(DocumentCourant.LireDocument(a.c_str()));
  EXPECT_EQ(std::string(DocumentCourant.Nom), "villes_Zone_A_1");
  DocumentCourant.Reinitialiser();
  // Again: the documents there are skipped; the value without zone is
  // tried again and still gives nothing.
  Etats.clear();
  // This snapshot shows that the second run leaves an existing document's bytes untouched.
  const std::string avant = test::LireOctets(a + ".car");
  ASSERT_EQ(DecouperShapefile(BaseOuverte, Relation(), 1, options_), DecoupageFait);
  // Only "Vide", which still has no file, is attempted again. The run still ends with "Done.".
  EXPECT_EQ(Etats, (std::vector<std::string>{"Creating file : " + dossier_ + "/villes_Vide", "Done."}));
  EXPECT_EQ(test::LireOctets(a + ".car"), avant);
}

TEST_P(Decoupage, EchapApresLaValeurEnCours) {
  // With the stop always requested, the first value's document is still completed before the split
  // stops, so Zone_A_1 exists and Lac does not.
  LiensVue.EchapDemande = [] { return 1; };
  ASSERT_EQ(DecouperShapefile(BaseOuverte, Relation(), 1, options_), DecoupageArrete);
  EXPECT_TRUE(plateforme::ExisteChemin((dossier_ + "/villes_Zone_A_1.car").c_str()));
  EXPECT_FALSE(plateforme::ExisteChemin((dossier_ + "/villes_Lac.car").c_str()));
  EXPECT_EQ(Etats.back(), "Stopped by the user.");
}

TEST_P(Decoupage, FenetreSansZone) {
  double* f = BaseOuverte.FenetreEtudeCourante->Fenetre;
  // Four bounds placed in an area that none of the relation's rings reaches.
  f[0] = 5000, f[1] = 5000, f[2] = 5100, f[3] = 5100;
  // Queues the answer for the message box that the refusal raises.
  test::Boites().Repondre(IDOK);
  ASSERT_EQ(DecouperShapefile(BaseOuverte, Relation(), 1, options_), DecoupageSansZone);
  EXPECT_EQ(test::Boites().Boites().back().texte, "The study window holds no zone of this relation !");
  // The refusal comes before any document is started, so no state message was shown.
  EXPECT_TRUE(Etats.empty());
}

// Squares of one zone, the second given twice: the cleaning removes the
// run of vertices the copies share; without it only the plain clean-up
// runs and every ring keeps its five vertices.
TEST_P(Decoupage, NettoyageOuNon) {
  std::vector<essai::Anneau> carres;
  for (double u0 : {10.0, 20.0}) {
    essai::Anneau a;
    // Each ring is closed by repeating its first vertex, giving five vertices. The square at u0 =
    // 10 and the one at u0 = 20 share the edge u = 20.
    for (auto [u, v] : std::vector<std::pair<double, double>>{{u0, 10}, {u0, 20}, {u0 + 10, 20}, {u0 + 10, 10}, {u0, 10}}) {
      double x, y;
      Liens.FenetreVersDocument(u, v, x, y);
      a.xy.push_back(x / 60.0);
      a.xy.push_back((5400.0 - y) / 60.0);
    }
    carres.push_back(a);
  }
  std::string shp, shx;
  // Three polygon records (type 5): the first square, then the second square twice, keyed a, b, c.
  essai::Fichiers(5, {essai::Parties(5, {carres[0]}), essai::Parties(5, {carres[1]}), essai::Parties(5, {carres[1]})}, shp, shx);
  // Genre 0 imports zones.
  options_.genre = 0;
  int sommets[2];
  for (int nettoyage : {0, 1}) {
    // Each pass gets its own file set. An existing document would otherwise be skipped, as
    // UnDocumentParValeur shows, and the second pass would measure nothing.
    const std::string base = dossier_ + "/carres" + std::to_string(nettoyage);
    test::EcrireOctets(base + ".shp", shp);
    test::EcrireOctets(base + ".shx", shx);
    test::EcrireOctets(base + ".dbf", essai::Dbf({{"NOM", 'C', 8}}, {{"a"}, {"b"}, {"c"}}));
    options_.base = base;
    options_.nettoyage = nettoyage;
    ASSERT_EQ(DecouperShapefile(BaseOuverte, Relation(), 1, options_), DecoupageFait);
    ASSERT_TRUE(DocumentCourant.LireDocument((base + "_Zone_A_1").c_str()));
    // Without cleaning there are 3 rings × 5 vertices = 15 vertices.
    sommets[nettoyage] = DocumentCourant.CompterSommets();
    // Cleaning removes vertices but keeps all three objects.
    EXPECT_EQ(DocumentCourant.NombreObjets, 3);
    DocumentCourant.Reinitialiser();
  }
  EXPECT_EQ(sommets[0], 15);
  EXPECT_LT(sommets[1], sommets[0]);
}

INSTANTIATE_TEST_SUITE_P(Types, Decoupage, ::testing::Values(4, 6));

}  // namespace
