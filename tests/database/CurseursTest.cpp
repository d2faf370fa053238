// Reading relations: the object cursor over blocks, records and arcs, local
// and remote, the value cursor, and the scans of a relation.
#include "database/CurseurObjets.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/ArcRelation.h"
#include "platform/Fichier.h"
#include "platform/InternetSession.h"
#include "tests/common/ServeurEssai.h"
#include "tests/database/RelationsEssai.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::Anneau;

// Zones: three blocks of squares along x (block 1 at x 0..100, an empty
// block, block 2 at 1000..1100, block 3 at 12000..12100, east of the
// extent's middle); points; lines with a 5,001-vertex arc between two
// ordinary ones; a row of twelve zones with three values each.
std::string Relations() {
  std::string zones = "{\"nom\": \"Zones\", \"type\": 4, \"fichiers\": [\"z_ind\", \"z_enr\", \"z_geo\"],"
                      "\"attributs\": [{\"nom\": \"Sorte\", \"type\": 1, \"valeurs\": [\"Forest\", \"Lac\"]},"
                      "{\"nom\": \"Valeur\", \"type\": 2}], \"arcs\": [" +
                      Anneau(0, 0, 50, 50, 20) + "," + Anneau(60, 0, 100, 50, 21) + "," +
                      Anneau(1000, 0, 1100, 50, 22) + "," + Anneau(12000, 0, 12100, 50, 23) +
                      "], \"objets\": [{\"zone\": 20, \"point\": [25, 25], \"valeurs\": [1, 3]},"
                      "{\"zone\": 21, \"point\": [80, 25], \"valeurs\": [2, -1]},"
                      "{\"zone\": 22, \"point\": [1050, 25], \"valeurs\": [1, null]},"
                      "{\"zone\": 23, \"point\": [12050, 25], \"valeurs\": [null, 2]}],"
                      "\"blocs\": [{\"nom\": \"A\", \"objets\": [0, 1]}, {\"nom\": \"vide\", \"objets\": []},"
                      "{\"nom\": \"B\", \"objets\": [2]}, {\"nom\": \"C\", \"objets\": [3]}]}";
  std::string points = "{\"nom\": \"Points\", \"type\": 3, \"fichiers\": [\"p_ind\", \"p_enr\", \"\"],"
                       "\"attributs\": [{\"nom\": \"Valeur\", \"type\": 2}], \"objets\": ["
                       "{\"point\": [10, 10], \"valeurs\": [1]}, {\"point\": [200, 10], \"valeurs\": [2]},"
                       "{\"point\": [300, 10], \"valeurs\": [3]}]}";
  std::string long_ = "[";
  for (int i = 0; i < 5001; ++i) long_ += (i ? "," : "") + std::string("[") + std::to_string(i % 100) + ", 5]";
  long_ += "]";
  std::string lignes = "{\"nom\": \"Lignes\", \"type\": 2, \"fichiers\": [\"l_ind\", \"l_enr\", \"l_geo\"],"
                       "\"attributs\": [{\"nom\": \"Valeur\", \"type\": 2}], \"arcs\": ["
                       "{\"sommets\": [[0, 0], [10, 10]], \"gauche\": 0, \"droite\": 0},"
                       "{\"sommets\": " + long_ + ", \"gauche\": 0, \"droite\": 0, \"trop_long\": true},"
                       "{\"sommets\": [[20, 20], [30, 30], [40, 20]], \"gauche\": 0, \"droite\": 0}],"
                       "\"objets\": [{\"arc\": 0, \"valeurs\": [1]}, {\"arc\": 1, \"valeurs\": [2]},"
                       "{\"arc\": 2, \"valeurs\": [3]}]}";
  std::string rangee = "{\"nom\": \"Rangee\", \"type\": 4, \"fichiers\": [\"r_ind\", \"r_enr\", \"r_geo\"],"
                       "\"attributs\": [{\"nom\": \"A\", \"type\": 2}, {\"nom\": \"B\", \"type\": 2},"
                       "{\"nom\": \"C\", \"type\": 2}], \"arcs\": [";
  std::string objets;
  for (int i = 0; i < 12; ++i) {
    rangee += (i ? "," : "") + Anneau(i * 10, 100, i * 10 + 8, 108, 20 + i);
    objets += (i ? "," : "") + std::string("{\"zone\": ") + std::to_string(20 + i) + ", \"point\": [" +
              std::to_string(i * 10 + 4) + ", 104], \"valeurs\": [" + std::to_string(i) + ", 0, 0]}";
  }
  rangee += "], \"objets\": [" + objets + "]}";
  return zones + "," + points + "," + lignes + "," + rangee;
}

class Curseurs : public ::testing::Test {
 protected:
  // The database is written once for the suite (the writer takes a while).
  static void SetUpTestSuite() { base_ = test::BaseDuProcessus(Relations(), "curseurs"); }
  static void TearDownTestSuite() { test::SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    ASSERT_TRUE(base_->ecrit);
    ASSERT_EQ(base_->Ouvrir(session_), 1);
  }
  void TearDown() override { session_.Fermer(); }
  RelationDico* Relation(const char* nom) { return session_.Relations[session_.ChercherRelation(nom)]; }
  void Fenetre(double x1, double y1, double x2, double y2) {
    double* f = session_.FenetreEtudeCourante->Fenetre;
    f[0] = x1, f[1] = y1, f[2] = x2, f[3] = y2;
  }
  std::vector<int> Resultats(CurseurObjets& c, bool fenetre) {
    std::vector<int> r;
    float valeurs[8];
    for (int i = 0; i < 100; ++i) {
      const int lu = fenetre ? c.LireObjetSuivant(valeurs) : c.LireObjetSuivantSansFenetre(valeurs);
      r.push_back(lu);
      if (lu == -1) break;
    }
    return r;
  }
  static std::unique_ptr<test::BaseRelations> base_;
  SessionBase session_;
};

TEST_F(Curseurs, BlocsEtFenetre) {
  struct Cas {
    const char* nom;
    double fenetre[4];
    bool avecFenetre;
    std::vector<int> attendu;
  } cas[] = {
      // Only block B meets the window: its block start, its object, the end.
      {"seul le second bloc", {900, 0, 1200, 600}, true, {2, 1, -1}},
      // Block A's box meets the window, its second zone does not; the
      // empty block's box is the point (0, 0).
      {"objet hors fenetre", {0, 0, 55, 600}, true, {2, 1, 0, 2, -1}},
      // Without the window: every block (the empty one announces itself and
      // the next line is read at once), every object.
      {"sans fenetre", {900, 0, 1200, 600}, false, {2, 1, 1, 2, 2, 1, 2, 1, -1}},
      // The box of block C lies beyond x 10800 and is culled like any other.
      {"bloc a l'est", {11900, 0, 12200, 600}, true, {2, 1, -1}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Fenetre(c.fenetre[0], c.fenetre[1], c.fenetre[2], c.fenetre[3]);
    CurseurObjets curseur;
    ASSERT_EQ(curseur.Ouvrir(Relation("Zones")), 1);
    EXPECT_EQ(Resultats(curseur, c.avecFenetre), c.attendu);
  }
}

TEST_F(Curseurs, PointSurLeBordEtEnregistrements) {
  Fenetre(10, 10, 200, 600);  // points at (10, 10) and (200, 10) on the edges
  CurseurObjets points;
  ASSERT_EQ(points.Ouvrir(Relation("Points")), 1);
  EXPECT_EQ(Resultats(points, true), (std::vector<int>{2, 1, 1, 0, -1}));

  // Three values per zone record: object 10 starts at (28 + 12) x 9.
  CurseurObjets rangee;
  ASSERT_EQ(rangee.Ouvrir(Relation("Rangee")), 1);
  float valeurs[4];
  int objets = 0;
  for (int lu; objets < 10 && (lu = rangee.LireObjetSuivantSansFenetre(valeurs)) != -1;)
    if (lu == 1) ++objets;
  EXPECT_EQ(rangee.PositionEnregistrement, 360);
  EXPECT_EQ(rangee.NumeroZone, 29);
  EXPECT_EQ(valeurs[1], 9.0f);
  EXPECT_EQ(rangee.Boite[0], 90.0f);
}

TEST_F(Curseurs, ArcsRefusesEtBoites) {
  CurseurObjets lignes;
  ASSERT_EQ(lignes.Ouvrir(Relation("Lignes")), 1);
  std::vector<int> blocs;
  float valeurs[2];
  for (int lu; (lu = lignes.LireObjetSuivantSansFenetre(valeurs)) != -1;)
    if (lu == 1) blocs.push_back(lignes.BlocGeometrie);
  ASSERT_EQ(blocs.size(), 3u);
  auto arc = std::make_unique<ArcRelation>();
  // The 5,001-vertex arc is refused; the next one reads whole.
  EXPECT_EQ(lignes.LirePointsObjet(blocs[1], *arc), 0);
  EXPECT_EQ(arc->NombreSommets, 0);
  ASSERT_EQ(lignes.LirePointsObjet(blocs[2], *arc), 1);
  EXPECT_EQ(arc->NombreSommets, 3);
  EXPECT_EQ(arc->Sommets[2].x, 40.0);

  // A box east of x 10800 comes back as stored.
  CurseurObjets zones;
  ASSERT_EQ(zones.Ouvrir(Relation("Zones")), 1);
  float xmin, ymin, xmax, ymax;
  int objets, premier, arcs, premierArc;
  for (int i = 0; i < 4; ++i) ASSERT_EQ(zones.LireLigneIndex(xmin, ymin, xmax, ymax, objets, premier, arcs, premierArc), 1);
  EXPECT_EQ(objets, 1);
  ASSERT_EQ(arcs, 1);
  ASSERT_EQ(zones.LirePositionObjet(premierArc, *arc), 1);
  EXPECT_EQ(arc->Fenetre[0], 12000.0);
  EXPECT_EQ(arc->Fenetre[2], 12100.0);
  int gauche, droite, suivant;
  ASSERT_EQ(zones.LireEnteteObjet(premierArc, gauche, droite, suivant), 1);
  EXPECT_EQ(gauche, 23);
  EXPECT_EQ(droite, 2);
  EXPECT_EQ(zones.LireLigneIndex(xmin, ymin, xmax, ymax, objets, premier, arcs, premierArc), 0);
}

TEST_F(Curseurs, PixelsSansFichier) {
  RelationDico mosaique(&session_);
  mosaique.Type = kRelationPixels;
  CurseurObjets curseur;
  ASSERT_EQ(curseur.Ouvrir(&mosaique), 1);
  float valeurs[1];
  EXPECT_EQ(curseur.LireObjetSuivant(valeurs), -1);
  EXPECT_EQ(curseur.Ouvrir(nullptr), 0);
}

TEST_F(Curseurs, ValeursTexte) {
  CurseurValeurs valeurs;
  const int r = session_.ChercherRelation("Zones");
  ASSERT_EQ(valeurs.Ouvrir(&session_, r, 1), 1);
  char texte[101];
  EXPECT_EQ(valeurs.LireValeur(0, texte), 0);
  EXPECT_STREQ(texte, "");
  EXPECT_EQ(valeurs.LireValeur(3, texte), 0);
  EXPECT_EQ(valeurs.LireValeur(2, texte), 1);
  EXPECT_STREQ(texte, "Lac");  // padded with 13 blanks in the file
  EXPECT_EQ(valeurs.LireValeur(1, texte), 1);
  EXPECT_STREQ(texte, "Forest");
  EXPECT_EQ(valeurs.LireValeurSuivante(texte), 1);
  EXPECT_STREQ(texte, "Lac");
  // A numeric attribute has no texts.
  EXPECT_EQ(valeurs.Ouvrir(&session_, r, 2), 0);
}

TEST_F(Curseurs, ParcoursDeRelation) {
  Fenetre(0, 0, 1200, 600);  // every zone but the one at x 12000
  const int r = session_.ChercherRelation("Zones");
  EXPECT_EQ(session_.CompterObjets(r), 3);
  EXPECT_EQ(session_.CalculerMaxPoints(r), 22);
  EXPECT_EQ(session_.CompterObjets(session_.ChercherRelation("Points")), 3);
  float tri[8];
  // 3, -1 and a missing value inside; 2 outside the window.
  ASSERT_EQ(session_.LireValeursTriees(r, 2, tri, 8), 2);
  EXPECT_EQ(tri[0], -1.0f);
  EXPECT_EQ(tri[1], 3.0f);
  Fenetre(0, 0, 20000, 600);
  ASSERT_EQ(session_.LireValeursTriees(r, 2, tri, 8), 3);
  EXPECT_EQ(std::vector<float>(tri, tri + 3), (std::vector<float>{-1, 2, 3}));
  // Wanted not below the total: every value, in reading order, up to the count.
  float echantillon[8];
  ASSERT_EQ(session_.TirerEchantillonValeurs(r, 2, 3, 3, echantillon), 3);
  EXPECT_EQ(std::vector<float>(echantillon, echantillon + 3), (std::vector<float>{3, -1, 2}));
  ASSERT_EQ(session_.TirerEchantillonValeurs(r, 2, 2, 2, echantillon), 2);
  EXPECT_EQ(echantillon[1], -1.0f);
  const int rangee = session_.ChercherRelation("Rangee");
  const int n = session_.TirerEchantillonValeurs(rangee, 1, 12, 4, echantillon);
  EXPECT_LE(n, 4);
  EXPECT_TRUE(std::is_sorted(echantillon, echantillon + n));  // reading order
  EXPECT_EQ(session_.TirerEchantillonValeurs(r, 2, 0, 3, echantillon), 0);
}

std::unique_ptr<test::BaseRelations> Curseurs::base_;

class CurseursDistants : public Curseurs {};

TEST_F(CurseursDistants, TelechargeUneFoisEtRienSurUnEchec) {
  // The relation files served over HTTP: the first cursor downloads the
  // three files into "d_tmp", the second reuses them.
  test::Executer("mv '" + base_->racine + "/base/essai/p_enr' '" + base_->racine + "/p_enr'");
  test::ServeurEssai serveur(test::ServeurEssai::Http, base_->racine + "/base");
  ASSERT_TRUE(serveur.Pret());
  SessionBase distante;
  ASSERT_EQ(base_->Ouvrir(distante, serveur.Adresse() + "/essai"), 1);
  RelationDico* zones = distante.Relations[distante.ChercherRelation("Zones")];
  const long long avant = CInternetSession::NombreRequetes();
  CurseurObjets curseur;
  ASSERT_EQ(curseur.Ouvrir(zones), 1);
  EXPECT_EQ(CInternetSession::NombreRequetes() - avant, 3);
  EXPECT_EQ(Resultats(curseur, false), (std::vector<int>{2, 1, 1, 2, 2, 1, 2, 1, -1}));
  CurseurObjets second;
  ASSERT_EQ(second.Ouvrir(zones), 1);
  EXPECT_EQ(CInternetSession::NombreRequetes() - avant, 3);

  // The point records are missing on the server: a 404 leaves nothing.
  CurseurObjets points;
  EXPECT_EQ(points.Ouvrir(distante.Relations[distante.ChercherRelation("Points")]), 0);
  const std::string tmp = distante.RepertoireTemporaire;
  EXPECT_TRUE(test::Executer("ls '" + tmp + "'").find("p_ind") != std::string::npos);
  EXPECT_EQ(test::Executer("ls '" + tmp + "' | grep -c p_enr || true"), "0\n");
  distante.Fermer();
  test::Executer("mv '" + base_->racine + "/p_enr' '" + base_->racine + "/base/essai/p_enr'");
}

}  // namespace
