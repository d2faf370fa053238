// A pipe at the name of a relation's file: its display file (".dft"), the
// database's values file, its index, record or geometry file, or the copy of
// a remote one. Another user of a shared database may leave one there; a
// reader that opened it would wait for ever for a writer. Every reader
// refuses it as a file it cannot open, and reads the file again once a
// regular one lies at the name.
#include "database/CurseurObjets.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/ListeAffichage.h"
#include "database/SessionBase.h"
#include "platform/Fichier.h"
#include "tests/common/ServeurEssai.h"
#include "tests/common/Test.h"
#include "tests/database/RelationsEssai.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

namespace {

std::string Relations() {
  return "{\"nom\": \"Zones\", \"type\": 4, \"fichiers\": [\"z_ind\", \"z_enr\", \"z_geo\"],"
         "\"attributs\": [{\"nom\": \"Sorte\", \"type\": 1, \"valeurs\": [\"Forest\", \"Lac\"]}], \"arcs\": [" +
         test::Anneau(0, 0, 50, 50, 20) + "], \"objets\": [{\"zone\": 20, \"point\": [25, 25], \"valeurs\": [1]}]}";
}

// What `lire` returns, run in a child that an alarm ends after five seconds:
// a reader that waits in the open fails the test instead of hanging it (-1).
int SansAttendre(const std::function<int()>& lire) {
  return test::EnfantSousLimiteTaille(1LL << 40, [&] {
    alarm(5);
    return lire();
  });
}

class TubesRelations : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { base_ = test::BaseDuProcessus(Relations(), "tubes"); }
  static void TearDownTestSuite() { test::SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    ASSERT_TRUE(base_->ecrit);
    test::EcrireOctets(base_->racine + "/base/essai/Zones.dft", "0\n0\n0\n0\n");
    ASSERT_EQ(base_->Ouvrir(session_), 1);
  }
  void TearDown() override { session_.Fermer(); }
  static std::unique_ptr<test::BaseRelations> base_;
  SessionBase session_;
};

std::unique_ptr<test::BaseRelations> TubesRelations::base_;

TEST_F(TubesRelations, LecteursRefusentUnTubeSansLAttendre) {
  test::ServeurEssai serveur(test::ServeurEssai::Http, base_->racine + "/base");
  ASSERT_TRUE(serveur.Pret());
  SessionBase distante;
  ASSERT_EQ(base_->Ouvrir(distante, serveur.Adresse() + "/essai"), 1);
  const int r = session_.ChercherRelation("Zones");
  ASSERT_GT(r, 0);
  // The explorer's reading of a relation added to the display list.
  auto dft = [&] {
    ListeAffichage liste(&session_);
    liste.AjouterRelation(r, 0);
    return liste.ChargerRepresentation(0);
  };
  auto valeurs = [&] {
    CurseurValeurs c;
    return c.Ouvrir(&session_, r, 1);
  };
  auto objets = [&](SessionBase& s) {
    return [&s] {
      CurseurObjets c;
      return c.Ouvrir(s.Relations[s.ChercherRelation("Zones")]);
    };
  };
  const std::string dossier = base_->racine + "/base/essai/";
  const struct {
    const char* nom;
    std::string chemin;
    std::function<int()> lire;
  } cas[] = {
      {"fichier d'affichage", dossier + "Zones.dft", dft},
      {"fichier des valeurs", session_.CheminValeurs, valeurs},
      {"index", dossier + "z_ind", objets(session_)},
      {"enregistrements", dossier + "z_enr", objets(session_)},
      {"geometrie", dossier + "z_geo", objets(session_)},
      // The copy that a remote relation's file is fetched into: found at
      // its name, it is read without a download.
      {"copie distante", std::string(distante.RepertoireTemporaire) + "/z_geo", objets(distante)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string aCote = c.chemin + ".a-cote";
    const bool present = plateforme::ExisteChemin(c.chemin.c_str());
    if (present) {
      ASSERT_TRUE(plateforme::RenommerFichier(c.chemin.c_str(), aCote.c_str()));
    }
    ASSERT_EQ(mkfifo(c.chemin.c_str(), 0644), 0);
    EXPECT_EQ(SansAttendre(c.lire), 0);
    ASSERT_TRUE(plateforme::SupprimerFichier(c.chemin.c_str()));
    if (present) {
      ASSERT_TRUE(plateforme::RenommerFichier(aCote.c_str(), c.chemin.c_str()));
    }
    EXPECT_EQ(c.lire(), 1);
  }
  distante.Fermer();
}

}  // namespace
