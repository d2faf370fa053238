#include "commun/PreferencesGlobales.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/Couleur.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// Every test starts from the defaults and puts them back.
class Preferences_ : public ::testing::Test {
 protected:
  void SetUp() override { Remettre(); }
  void TearDown() override { Remettre(); }
  static void Remettre() {
    Preferences.Initialiser();
    Environnement.ZoomPlus = 1.5;
    Environnement.ZoomMoins = 0.8;
    Environnement.CouleurFond = 0x02808080;
    Environnement.Orientation = 0;
    Environnement.Explorateur = 1;
  }
  std::string r_ = test::Temporaire();
  void Lire(const std::string& texte) {
    test::EcrireOctets(r_ + "/fpVantrelInit.txt", texte);
    LireFichierPreferences(r_.c_str());
  }
};

const char* const kDefauts =
    ".Navigation 0\n.Locked 1\n.AutoIntersection 0\n.TracerLesNoeuds 1\n.SaisieUp 0\n.ZoomMoins 0.800000\n"
    ".ZoomPlus 1.500000\n.Orientation 0\n.Explorateur 1\n.AutoPan 0\n.Curseur 1\n.TailleCroix 8\n.EpaisseurCroix 1\n"
    ".TailleSaisie 1\n.TailleArcs 1\n.TailleFontCartotheque 80\n.CouleurArcLibre 255 255 0\n.CouleurFond 128 128 128\n"
    ".CouleurMultiSelection 128 0 128\n.CouleurNormal 0 0 255\n.CouleurSaisie 166 202 240\n"
    ".CouleurSelection 0 255 255\n.CouleurSelectionPointDansArc 255 0 0\n.CouleurSelectionImage 128 0 0\n"
    ".CouleurSelectionMarkImage 0 0 0\n.Deplacement 0 50\n.LigneEquidistante 0\n.CouleurTestSimplicite 0 255 0\n"
    ".CouleurTestExtraSimplicite 0 128 0\n.LigneDegrade 0\n.LigneNbDegrade 50\n.LigneMinDegrade 10.000000\n"
    ".LigneMaxDegrade 5000.000000\n.Couleur1LigneDegrade 255 255 0\n.Couleur2LigneDegrade 255 0 0\n";

}  // namespace

TEST_F(Preferences_, EcritureOctetParOctet) {
  EcrireFichierPreferences(r_.c_str());
  EXPECT_EQ(test::LireOctets(r_ + "/fpVantrelInit.txt"), kDefauts);
  // A directory where the file cannot be made: nothing written, the
  // write-error message naming the file.
  test::Boites().Repondre(IDOK);
  EcrireFichierPreferences((r_ + "/absent").c_str());
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find(r_ + "/absent/fpVantrelInit.txt"), std::string::npos);
  EXPECT_FALSE(plateforme::ExisteChemin((r_ + "/absent").c_str()));
  // Read back, every colour is plain RGB with the same red, green and blue.
  LireFichierPreferences(r_.c_str());
  EXPECT_EQ(Preferences.CouleurNormal, RGB(0, 0, 255));
  EXPECT_EQ(Environnement.CouleurFond, RGB(128, 128, 128));
  EXPECT_EQ(Preferences.TailleCroix, 8);
  // Values the file does not keep are left as they are.
  Preferences.CouleurMarque = RGB(1, 2, 3);
  Preferences.SurfaceLissage = 99.0;
  LireFichierPreferences(r_.c_str());
  EXPECT_EQ(Preferences.CouleurMarque, RGB(1, 2, 3));
  EXPECT_EQ(Preferences.SurfaceLissage, 99.0);
}

TEST_F(Preferences_, Cles) {
  struct Cas {
    const char* ligne;
    COLORREF PreferencesGlobales::*couleur;
    COLORREF attendue;
  } cas[] = {
      // The three longer keys are tried before ".CouleurSelection".
      {".CouleurSelectionImage 10 20 30\n", &PreferencesGlobales::CouleurSelectionImage, RGB(10, 20, 30)},
      {".CouleurSelection 1 2 3\n", &PreferencesGlobales::CouleurSelection, RGB(1, 2, 3)},
      {".CouleurSelectionPointDansArc 4 5 6\n", &PreferencesGlobales::CouleurSelectionPointDansArc, RGB(4, 5, 6)},
      {".CouleurTestSimplicite 255 0 0\n", &PreferencesGlobales::CouleurTestSimplicite, RGB(255, 0, 0)},
      // The low byte of each number.
      {".CouleurNormal 256 257 -1\n", &PreferencesGlobales::CouleurNormal, RGB(0, 1, 255)},
      // A short colour line keeps the old colour.
      {".CouleurSaisie 7 8\n", &PreferencesGlobales::CouleurSaisie, PALETTERGB(166, 202, 240)},
  };
  for (const Cas& c : cas) {
    Preferences.Initialiser();
    const PreferencesGlobales avant = Preferences;
    Lire(c.ligne);
    EXPECT_EQ(Preferences.*c.couleur, c.attendue) << c.ligne;
    // Nothing else moved.
    PreferencesGlobales apres = Preferences;
    apres.*c.couleur = avant.*c.couleur;
    EXPECT_EQ(std::memcmp(&apres, &avant, sizeof avant), 0) << c.ligne;
  }
  Preferences.Initialiser();
  Lire(".TailleCroix 12\n");
  EXPECT_EQ(Preferences.TailleCroix, 12);
  Lire(".Deplacement 1 75\r\n.LigneMinDegrade 2.5\n.Inconnue 3\nTailleCroix 20\n.Orientation x\n");
  EXPECT_EQ(Preferences.DeplacementLimite, 1);
  EXPECT_EQ(Preferences.ToleranceDeplacement, 75);
  EXPECT_EQ(Preferences.LigneMinDegrade, 2.5);
  EXPECT_EQ(Preferences.TailleCroix, 12);
  EXPECT_EQ(Environnement.Orientation, 0);
  // A missing file changes nothing.
  LireFichierPreferences((r_ + "/absent").c_str());
  EXPECT_EQ(Preferences.TailleCroix, 12);
}

TEST_F(Preferences_, ValeursHorsDesBornesDesPages) {
  struct Cas {
    const char* ligne;
    double attendu;
    double (*lire)();
  } cas[] = {
      {".ZoomPlus 0\n", 1.1, [] { return Environnement.ZoomPlus; }},
      {".ZoomPlus 50\n", 10.0, [] { return Environnement.ZoomPlus; }},
      {".ZoomMoins 2\n", 0.9, [] { return Environnement.ZoomMoins; }},
      {".LigneNbDegrade 300\n", 255, [] { return double(Preferences.LigneNbDegrade); }},
      {".LigneNbDegrade 0\n", 1, [] { return double(Preferences.LigneNbDegrade); }},
      {".TailleCroix 2\n", 4, [] { return double(Preferences.TailleCroix); }},
      {".EpaisseurCroix 9\n", 5, [] { return double(Preferences.EpaisseurCroix); }},
      {".TailleArcs -3\n", 1, [] { return double(Preferences.TailleArcs); }},
      {".Orientation 7\n", 1, [] { return double(Environnement.Orientation); }},
      {".LigneEquidistante 5\n", 2, [] { return double(Preferences.LigneEquidistante); }},
      {".Deplacement 1 0\n", 1, [] { return double(Preferences.ToleranceDeplacement); }},
      {".ZoomPlus nan\n", 1.5, [] { return Environnement.ZoomPlus; }},
  };
  for (const Cas& c : cas) {
    Remettre();
    Lire(c.ligne);
    EXPECT_EQ(c.lire(), c.attendu) << c.ligne;
  }
}

// Writes that fail part way (a file-size limit in a child process, as on a
// full disk): the previous file stays byte for byte, so the next start keeps
// the user's settings, and the write-error message says the save failed. A
// save that succeeds keeps the permission bits of the file it replaces.
TEST_F(Preferences_, EcritureInterrompueGardeLeFichierPrecedent) {
  const std::string chemin = r_ + "/fpVantrelInit.txt";
  Preferences.TailleCroix = 12;
  EcrireFichierPreferences(r_.c_str());
  const std::string avant = test::LireOctets(chemin);
  ASSERT_GT(avant.size(), 700u);
  Preferences.TailleCroix = 20;
  for (const long long limite : {0LL, 100LL, static_cast<long long>(avant.size()) - 10}) {
    SCOPED_TRACE(limite);
    const int etat = test::EnfantSousLimiteTaille(limite, [&] {
      test::Boites().Repondre(IDOK);
      EcrireFichierPreferences(r_.c_str());
      const auto& boites = test::Boites().Boites();
      return boites.size() == 1 && boites[0].texte.find(chemin) != std::string::npos ? 0 : 1;
    });
    EXPECT_EQ(etat, 0);
    EXPECT_EQ(test::LireOctets(chemin), avant);
    EXPECT_EQ(plateforme::ListerRepertoire(r_.c_str()).size(), 1u);
  }
  ASSERT_EQ(chmod(chemin.c_str(), 0600), 0);
  EcrireFichierPreferences(r_.c_str());
  LireFichierPreferences(r_.c_str());
  EXPECT_EQ(Preferences.TailleCroix, 20);
  struct stat st {};
  ASSERT_EQ(stat(chemin.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}
