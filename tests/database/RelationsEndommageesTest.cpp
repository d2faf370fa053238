// Relations whose files end before their counts do: an index block that
// declares 9,999,999 objects or arcs (the most an 8-column count holds
// with the blank that parts it from the field before), a record file cut
// in the middle of a record, a chain of arcs that loops. Every scan (count,
// largest zone, sorted values, query) ends at what the files hold,
// quickly, and says once that the relation is damaged.
#include "database/CurseurObjets.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"
#include "tests/database/RelationsEssai.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::Anneau;

std::string Relations() {
  std::string zones = "{\"nom\": \"Zones\", \"type\": 4, \"fichiers\": [\"z_ind\", \"z_enr\", \"z_geo\"],"
                      "\"attributs\": [{\"nom\": \"Valeur\", \"type\": 2}], \"arcs\": [" +
                      Anneau(0, 0, 50, 50, 20) + "," + Anneau(60, 0, 100, 50, 21) +
                      "], \"objets\": [{\"zone\": 20, \"point\": [25, 25], \"valeurs\": [1]},"
                      "{\"zone\": 21, \"point\": [80, 25], \"valeurs\": [2]}]}";
  std::string lignes = "{\"nom\": \"Lignes\", \"type\": 2, \"fichiers\": [\"l_ind\", \"l_enr\", \"l_geo\"],"
                       "\"attributs\": [{\"nom\": \"Valeur\", \"type\": 2}], \"arcs\": ["
                       "{\"sommets\": [[0, 0], [10, 10]], \"gauche\": 0, \"droite\": 0},"
                       "{\"sommets\": [[20, 20], [30, 30]], \"gauche\": 0, \"droite\": 0}],"
                       "\"objets\": [{\"arc\": 0, \"valeurs\": [1]}, {\"arc\": 1, \"valeurs\": [2]}]}";
  std::string points = "{\"nom\": \"Points\", \"type\": 3, \"fichiers\": [\"p_ind\", \"p_enr\", \"\"],"
                       "\"attributs\": [{\"nom\": \"Valeur\", \"type\": 2}], \"objets\": ["
                       "{\"point\": [10, 10], \"valeurs\": [1]}, {\"point\": [20, 10], \"valeurs\": [2]}]}";
  return zones + "," + lignes + "," + points;
}

// Index line fields: 17 characters of number and name, four 8-column reals,
// then objects, first object, arcs and first arc in 8 columns each.
constexpr std::size_t kColonneObjets = 17 + 4 * 8, kColonneArcs = kColonneObjets + 16;

class RelationsEndommagees : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = test::BaseDuProcessus(Relations(), "endommagees");
    ASSERT_TRUE(base_->ecrit);
  }
  void TearDown() override {
    session_.Fermer();
    test::SupprimerBaseDuProcessus(base_);
  }
  std::string Fichier(const char* nom) { return base_->racine + "/base/essai/" + nom; }
  // Writes `valeur` (8 columns) at `colonne` of the first index line.
  void Declarer(const char* index, std::size_t colonne, const char* valeur) {
    std::string octets = test::LireOctets(Fichier(index));
    ASSERT_GT(octets.size(), colonne + 8);
    octets.replace(colonne, 8, valeur);
    test::EcrireOctets(Fichier(index), octets);
  }
  void Couper(const char* fichier, long long enlever) {
    std::string octets = test::LireOctets(Fichier(fichier));
    octets.resize(static_cast<std::size_t>(static_cast<long long>(octets.size()) - enlever));
    test::EcrireOctets(Fichier(fichier), octets);
  }
  // Every scan of the relation, each within the time limit; the objects
  // counted.
  int Parcourir(const char* nom) {
    EXPECT_EQ(base_->Ouvrir(session_), 1);
    const int r = session_.ChercherRelation(nom);
    EXPECT_GT(r, 0);
    double* f = session_.FenetreEtudeCourante->Fenetre;
    f[0] = -10, f[1] = -10, f[2] = 200, f[3] = 200;
    const double debut = test::SecondesProcesseur();
    const int n = session_.CompterObjets(r);
    session_.CalculerMaxPoints(r);
    std::vector<float> valeurs(100);
    session_.LireValeursTriees(r, 1, valeurs.data(), static_cast<int>(valeurs.size()));
    CurseurObjets curseur;
    if (curseur.Ouvrir(session_.Relations[r])) {
      float v[CurseurObjets::kAttributsMax + 1];
      curseur.InterrogerPoint(25, 25, v);
      curseur.InterrogerPoint(5, 5, v);
    }
    EXPECT_LT(test::SecondesProcesseur() - debut, 2.0);
    return n;
  }
  std::unique_ptr<test::BaseRelations> base_;
  SessionBase session_;
};

// A block declaring far more objects than the record file holds: the scans
// count what is there; the relation is damaged, said once.
TEST_F(RelationsEndommagees, CompteDObjetsAuDelaDuFichier) {
  for (const char* index : {"z_ind", "l_ind", "p_ind"}) Declarer(index, kColonneObjets, " 9999999");
  for (const char* nom : {"Zones", "Lignes", "Points"}) {
    SCOPED_TRACE(nom);
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(Parcourir(nom), 2);
    EXPECT_EQ(test::Boites().Boites().size(), 1u);
    session_.Fermer();
  }
}

// A record cut by the end of its file: the scans end at the last whole
// record, with the read message once for the relation however many scans
// meet it.
TEST_F(RelationsEndommagees, EnregistrementCoupe) {
  struct Cas {
    const char* nom;
    const char* enregistrements;
    int entiers;  // objects left whole
  } cas[] = {{"Zones", "z_enr", 1}, {"Lignes", "l_enr", 1}, {"Points", "p_enr", 1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Couper(c.enregistrements, 3);
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(Parcourir(c.nom), c.entiers);
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_NE(test::Boites().Boites()[0].texte.find(c.nom), std::string::npos);
    session_.Fermer();
  }
}

// Arcs: a block declaring 9,999,999 arcs, and an arc whose next arc is
// itself; the chains end within what the geometry file holds.
TEST_F(RelationsEndommagees, ChaineDArcsSansFin) {
  Declarer("z_ind", kColonneArcs, " 9999999");
  // The first arc's head: left, right, vertex count, next arc (block 1).
  std::string geo = test::LireOctets(Fichier("z_geo"));
  const int un = 1;
  geo.replace(12, 4, reinterpret_cast<const char*>(&un), 4);
  test::EcrireOctets(Fichier("z_geo"), geo);
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(Parcourir("Zones"), 2);
  EXPECT_EQ(test::Boites().Boites().size(), 1u);
}

}  // namespace
