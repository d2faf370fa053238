#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"

#include "geodesy/Projection.h"
#include "platform/Fichier.h"
#include "tests/common/BaseEssai.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A GIS root with the test database under base/essai, the user directory
// users/dupont and a screen of 1000 by 500 pixels; everything is put back
// at the end.
class OuvertureBase : public ::testing::Test {
 protected:
  void SetUp() override {
    racine_ = test::Temporaire();
    test::EcrireBaseEssai(racine_ + "/base/essai");
    test::Executer("mkdir -p '" + racine_ + "/users/dupont'");
    dans_ = std::make_unique<test::RacineEssai>(racine_);
    ecran_[0] = Environnement.LargeurEcran;
    ecran_[1] = Environnement.HauteurEcran;
    ecran_[2] = Environnement.LargeurClient;
    ecran_[3] = Environnement.HauteurClient;
    Environnement.LargeurEcran = Environnement.LargeurClient = 1000;
    Environnement.HauteurEcran = Environnement.HauteurClient = 500;
  }
  void TearDown() override {
    base_.reset();
    dans_.reset();
    Environnement.LargeurEcran = ecran_[0];
    Environnement.HauteurEcran = ecran_[1];
    Environnement.LargeurClient = ecran_[2];
    Environnement.HauteurClient = ecran_[3];
  }
  int Ouvrir(const char* chemin = "base/essai", const char* utilisateur = "users/dupont", const char* nom = "essai") {
    return base_->Ouvrir(nom, chemin, "tous", "Dupont", utilisateur);
  }
  std::string Chemin(const std::string& relatif) const { return racine_ + "/" + relatif; }
  bool Existe(const std::string& relatif) const { return plateforme::ExisteChemin(Chemin(relatif).c_str()); }

  std::string racine_;
  std::unique_ptr<test::RacineEssai> dans_;
  std::unique_ptr<SessionBase> base_ = std::make_unique<SessionBase>();
  int ecran_[4] = {};
};

}  // namespace

TEST_F(OuvertureBase, OuvertureLocale) {
  ASSERT_EQ(Ouvrir(), 1);
  SessionBase& b = *base_;
  EXPECT_EQ(b.Ouverte, 1);
  EXPECT_EQ(b.Distante, 0);
  EXPECT_EQ(b.ConnexionInternet, nullptr);
  EXPECT_STREQ(b.CheminDictionnaire, "base/essai/base");
  EXPECT_STREQ(b.CheminValeurs, "base/essai/valeurs");
  EXPECT_STREQ(b.RepertoireTemporaire, "users/dupont/d_tmp");
  EXPECT_STREQ(b.FichierQuest, "users/dupont/Quest.tmp");
  EXPECT_EQ(b.RepertoireCree, 0);
  EXPECT_TRUE(Existe("users/dupont/d_tmp"));
  EXPECT_EQ(b.NombreRelations, 3);
  EXPECT_EQ(b.Estampille, 7);
  EXPECT_EQ(std::string(b.DatumBase.Nom.GetString()), "WGS 1984");
  EXPECT_EQ(b.DatumReconnu, 1);
  // No projection file: geographic, central meridian on the extent's middle.
  EXPECT_EQ(b.ProjectionBase->Type, 1);
  EXPECT_DOUBLE_EQ(b.ProjectionBase->MeridienCentral, 0.0);
  EXPECT_EQ(plateforme::RepertoireCourant(), racine_);
}

// A program that ends through exit() with the database open (Qt ends so
// when the X connection breaks; a tool leaving main does the same) closes
// it from the process-wide session's destructor, after the thread's own
// objects are destroyed: the closing removes the session's files without
// touching any of them.
TEST_F(OuvertureBase, FinParExitBaseOuverte) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (BaseOuverte.Ouvrir("essai", "base/essai", "tous", "Dupont", "users/dupont") != 1) std::exit(2);
        test::EcrireOctets(BaseOuverte.FichierQuest, "?");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(OuvertureBase, PrefixesDistants) {
  // Only these four prefixes make an address remote; "Http:" is a local
  // path (here one that does not exist, so the dictionary is missing).
  struct Cas {
    const char* chemin;
    int distante;
  } cas[] = {{"Http://127.0.0.1:9/essai", 0}, {"hTTP://x", 0}, {"ftps://x", 0}};
  for (const Cas& c : cas) {
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(Ouvrir(c.chemin), 0) << c.chemin;
    EXPECT_EQ(base_->Ouverte, 0);
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, "Impossible d'ouvrir le dictionnaire de la base Orbeth !");
    test::Boites().Effacer();
    // A failed open leaves the record closed and empty.
    EXPECT_STREQ(base_->NomBase, "");
    EXPECT_EQ(base_->FenetreEtudeCourante, nullptr);
  }
}

TEST_F(OuvertureBase, Datum) {
  struct Cas {
    const char* nom;
    const char* propre;    // essai_Datum.txt, nullptr for none
    const char* generique;  // Datum.txt
    const char* attendu;
    int reconnu;
  } cas[] = {
      {"own file first", "0\n0\n0\n0\n0\n0\n0\nEuropean Datum 1987\n", "0\n0\n0\n0\n0\n0\n0\nWGS 1984\n",
       "European Datum 1987", 1},
      {"generic file", nullptr, "1.5\n2\n3\n4\n5\n6\n7\nEuropean Datum 1979  \r\n", "European Datum 1979", 1},
      {"name without line end", "0\n0\n0\n0\n0\n0\n0\nEuropean Datum 1987", nullptr, "European Datum 1987", 1},
      {"no file", nullptr, nullptr, "Inconnu", 0},
      {"no name line", "0\n0\n0\n0\n0\n0\n0\n", nullptr, "Inconnu", 0},
      {"unknown name", "0\n0\n0\n0\n0\n0\n0\nDatum de nulle part\n", nullptr, "", 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    plateforme::SupprimerFichier(Chemin("base/essai/essai_Datum.txt").c_str());
    plateforme::SupprimerFichier(Chemin("base/essai/Datum.txt").c_str());
    if (c.propre) test::EcrireOctets(Chemin("base/essai/essai_Datum.txt"), c.propre);
    if (c.generique) test::EcrireOctets(Chemin("base/essai/Datum.txt"), c.generique);
    ASSERT_EQ(Ouvrir(), 1);
    EXPECT_EQ(std::string(base_->DatumBase.Nom.GetString()), c.attendu);
    EXPECT_EQ(base_->DatumReconnu, c.reconnu);
    base_->Fermer();
  }
}

TEST_F(OuvertureBase, ProjectionEtPremiereFenetre) {
  struct Cas {
    const char* nom;
    int emprise[4];
    double meridien;
    double fenetre[4];
  } cas[] = {
      // Wide and flat: the full width, the height from the screen's
      // proportions (500 / 1000).
      {"wide", {-1200, 3000, 1200, 2400}, 0.0, {0, 0, 2400, 1200}},
      // Narrow and tall: the full height, the width from them.
      {"tall", {0, 3000, 300, 2400}, 120.0, {0, 0, 1200, 600}},
      // Across the 180th meridian: meridian 180 degrees, and the window is
      // the extent's 600 minutes going east.
      {"across 180", {10500, 3000, -10500, 2400}, 10800.0, {0, 0, 1200, 600}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    test::EcrireOctets(Chemin("base/essai/base"), test::Dictionnaire(test::RelationsEssai(), 7, c.emprise));
    ASSERT_EQ(Ouvrir(), 1);
    EXPECT_DOUBLE_EQ(base_->ProjectionBase->MeridienCentral, c.meridien);
    const CFenetreEtude& f = *base_->FenetreEtudeCourante;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(f.Fenetre[k], c.fenetre[k], 1e-9) << k;
    EXPECT_EQ(f.NiveauZoom, 0);
    base_->Fermer();
  }
  // A projection file of the database replaces the default.
  CProjection mercator;
  mercator.DefinirType(CProjection::TypeMercator);
  mercator.Finaliser();
  std::FILE* f = test::OuvrirEcriture(Chemin("base/essai/essai_Projection.txt").c_str(), "wt");
  mercator.EcrireVecteur(f);
  std::fclose(f);
  const int large[4] = {-1200, 3000, 1200, 2400};
  test::EcrireOctets(Chemin("base/essai/base"), test::Dictionnaire(test::RelationsEssai(), 7, large));
  ASSERT_EQ(Ouvrir(), 1);
  EXPECT_EQ(base_->ProjectionBase->Type, 5);
  // Projected, the first window stops at the extent's north edge instead of
  // running towards the pole by the screen's proportions in arc-minutes.
  const double attendu[4] = {0, 0, 2400, 600};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(base_->FenetreEtudeCourante->Fenetre[k], attendu[k], 1e-9) << k;
}

TEST_F(OuvertureBase, FermetureGardeOuRetire) {
  // The user directory existed: it stays, with d_tmp and d_GoogleMaps
  // emptied, the work files and the web-map page gone, the user's own
  // files kept.
  ASSERT_EQ(Ouvrir(), 1);
  for (const char* f : {"users/dupont/Exec.tmp", "users/dupont/Valeurs.tmp", "users/dupont/GoogleMaps.htm",
                        "users/dupont/d_tmp/pays.dat", "users/dupont/garde.car"})
    test::EcrireOctets(Chemin(f), "x");
  test::Executer("mkdir -p '" + Chemin("users/dupont/d_GoogleMaps/sous") + "'");
  test::EcrireOctets(Chemin("users/dupont/d_GoogleMaps/sous/t.png"), "x");
  // A link out of the directory is removed, never followed.
  test::Executer("mkdir -p '" + Chemin("ailleurs") + "' && touch '" + Chemin("ailleurs/precieux") + "' && ln -s '" +
                 Chemin("ailleurs") + "' '" + Chemin("users/dupont/d_tmp/lien") + "'");
  base_->Fermer();
  EXPECT_EQ(base_->Ouverte, 0);
  EXPECT_STREQ(base_->RepertoireUtilisateur, "");
  EXPECT_EQ(base_->NombreRelations, 0);
  EXPECT_TRUE(Existe("users/dupont/d_tmp"));
  EXPECT_TRUE(Existe("users/dupont/d_GoogleMaps"));
  EXPECT_TRUE(Existe("users/dupont/garde.car"));
  for (const char* f : {"users/dupont/Exec.tmp", "users/dupont/Valeurs.tmp", "users/dupont/GoogleMaps.htm",
                        "users/dupont/d_tmp/pays.dat", "users/dupont/d_GoogleMaps/sous", "users/dupont/d_tmp/lien"})
    EXPECT_FALSE(Existe(f)) << f;
  EXPECT_TRUE(Existe("ailleurs/precieux"));
  EXPECT_EQ(plateforme::RepertoireCourant(), racine_);

  // Created by the open: it goes when only the program's files were left
  // in it, and stays (with what the user kept) otherwise.
  for (bool garde : {false, true}) {
    ASSERT_EQ(Ouvrir("base/essai", "users/nouveau"), 1);
    EXPECT_EQ(base_->RepertoireCree, 1);
    test::EcrireOctets(Chemin("users/nouveau/Temp.tmp"), "x");
    test::EcrireOctets(Chemin("users/nouveau/d_tmp/lim.geo"), "x");
    if (garde) test::EcrireOctets(Chemin("users/nouveau/fpVantrelInit.txt"), "x");
    base_->Fermer();
    EXPECT_EQ(Existe("users/nouveau"), garde);
    if (garde) {
      EXPECT_FALSE(Existe("users/nouveau/d_tmp"));
      EXPECT_FALSE(Existe("users/nouveau/Temp.tmp"));
    }
  }
  // Closing a closed record changes nothing on disk.
  const std::string avant = test::Executer("find '" + racine_ + "' | sort");
  base_->Fermer();
  EXPECT_EQ(test::Executer("find '" + racine_ + "' | sort"), avant);
}

TEST_F(OuvertureBase, EchecNeRetirePasLesRepertoires) {
  // A failed open goes through the close of a record that never opened:
  // the directories it made stay.
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(Ouvrir("base/absente", "users/autre"), 0);
  test::Boites().Effacer();
  EXPECT_TRUE(Existe("users/autre/d_tmp"));
  EXPECT_EQ(base_->RepertoireCree, 0);
}

TEST_F(OuvertureBase, BaseDeDemonstration) {
  // A copy of the demonstration database opens to its four relations, its
  // datum and its Mercator projection.
  test::Executer("cp -r '" + test::Source("data/demo/base/demo") + "' '" + Chemin("base/demo") + "'");
  ASSERT_EQ(base_->Ouvrir("demo", "base/demo", "tous", "Demo user", "users/dupont"), 1);
  ASSERT_EQ(base_->NombreRelations, 4);
  EXPECT_EQ(base_->ChercherRelation("Pays"), 1);
  EXPECT_NE(base_->ChercherRelation("Mosaique"), 0);
  EXPECT_EQ(std::string(base_->DatumBase.Nom.GetString()), "WGS 1984");
  EXPECT_EQ(base_->DatumReconnu, 1);
  EXPECT_EQ(base_->ProjectionBase->Type, 5);
  // The view "pays" keeps its group.
  base_->Fermer();
  ASSERT_EQ(base_->Ouvrir("demo", "base/demo", "pays", "Demo user", "users/dupont"), 1);
  EXPECT_EQ(base_->NombreRelations, 3);
  EXPECT_EQ(base_->AccesVue.NombreGroupes, 1);
}
