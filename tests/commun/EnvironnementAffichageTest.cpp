/*
 * Checks the process-wide Environnement record: localized messages by language, icons of the
 * shared messages, size-to-pixel conversion, injected screen metrics and construction values.
 * Every shown box is recorded by test::Boites and needs one reply queued before the call that
 * shows it. The fixture saves language, screen size and density before each test and writes them
 * back afterwards, so changes to the global do not leak between tests.
 */
#include "commun/EnvironnementAffichage.h"

#include "platform/MessageBox.h"
#include "platform/Wnd.h"
#include "tests/common/Test.h"

#include <string>

namespace {

// Restores the process-wide record after a test changed it.
class EnvironnementTest : public ::testing::Test {
 protected:
  void SetUp() override { sauve_ = Sauve{Environnement.Langue(), Environnement.LargeurEcran, Environnement.HauteurEcran,
                                         Environnement.PixelsParCentiemeMm}; }
  void TearDown() override {
    Environnement.DefinirLangue(sauve_.langue);
    // DefinirMetriques takes pixels per inch, so the saved density per hundredth of a millimetre
    // is multiplied by 2540 and rounded to nearest by adding 0.5 before truncation: 96 / 2540
    // gives back 96.
    Environnement.DefinirMetriques(sauve_.largeur, sauve_.hauteur,
                                   static_cast<int>(sauve_.ppcm * 2540.0 + 0.5), 0);
  }
  struct Sauve {
    int langue, largeur, hauteur;
    double ppcm;
  } sauve_{};
};

}  // namespace

TEST_F(EnvironnementTest, MessagesParLangue) {
  struct Cas {
    int langue;
    const char* memoire;
    const char* ouverture;
  } cas[] = {
      {0, "M\xE9moire insuffisante !", "Erreur \xE0 l'ouverture du fichier a/b.car !"},
      {1, "\xA1Memoria insuficiente!", "Error abriendo el archivo a/b.car !"},
      {2, "No space memory left !", "Error opening the file a/b.car !"},
      // Any other language is French.
      {5, "M\xE9moire insuffisante !", "Erreur \xE0 l'ouverture du fichier a/b.car !"},
      {-1, "M\xE9moire insuffisante !", "Erreur \xE0 l'ouverture du fichier a/b.car !"},
  };
  // Each case starts from an empty record and queues two IDOK replies, one for each of the two
  // boxes shown.
  for (const Cas& c : cas) {
    test::Boites().Effacer();
    Environnement.DefinirLangue(c.langue);
    test::Boites().Repondre(IDOK);
    test::Boites().Repondre(IDOK);
    AfficherMemoireInsuffisante();
    AfficherErreurOuverture("a/b.car");
    ASSERT_EQ(test::Boites().Boites().size(), 2u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, c.memoire) << c.langue;
    EXPECT_EQ(test::Boites().Boites()[1].texte, c.ouverture) << c.langue;
  }
}

// The language is kept once: the program's triplets and the platform's own
// texts always agree, whichever side set it.
TEST_F(EnvironnementTest, UneSeuleLangueAvecLaPlateforme) {
  // A language set by the program is read back by the platform and one set by the platform is read
  // back by the program; a triplet yields its second text for 1 and its third for 2.
  Environnement.DefinirLangue(1);
  EXPECT_EQ(plateforme::LangueInterface(), 1);
  EXPECT_STREQ(plateforme::TexteLangue("fr", "es", "en"), "es");
  plateforme::DefinirLangueInterface(2);
  EXPECT_EQ(Environnement.Langue(), 2);
  EXPECT_STREQ(Environnement.Texte("fr", "es", "en"), "en");
}

TEST_F(EnvironnementTest, IconesDesMessagesPartages) {
  Environnement.DefinirLangue(2);
  for (int i = 0; i < 6; ++i) test::Boites().Repondre(IDOK);
  AfficherNonDisponible();
  AfficherMemoireInsuffisante();
  AfficherErreurOuverture("f");
  AfficherErreurLecture("f");
  AfficherErreurEcriture("f");
  AfficherMasqueNonTrouve("M1");
  const auto& b = test::Boites().Boites();
  ASSERT_EQ(b.size(), 6u);
  // Icons follow the order of the six calls above, each expected combined with MB_OK.
  const UINT icones[6] = {MB_ICONEXCLAMATION, MB_ICONSTOP, MB_ICONSTOP, MB_ICONEXCLAMATION, MB_ICONEXCLAMATION,
                          MB_ICONSTOP};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b[i].type, MB_OK | icones[i]) << i;
  EXPECT_EQ(b[3].texte, "Error reading the file f !");
  EXPECT_EQ(b[4].texte, "Error while opening the file f ! (file or disk write-protected?)");
  EXPECT_EQ(b[5].texte, "Mask M1 not found!");
  // A path holding a percent sign is shown as it is, never read as a format.
  test::Boites().Repondre(IDOK);
  AfficherErreurLecture("C:/100%s.car");
  EXPECT_EQ(test::Boites().Boites().back().texte, "Error reading the file C:/100%s.car !");
}

TEST_F(EnvironnementTest, ConversionDesTailles) {
  // 254 pixels per inch: 0.1 pixel per hundredth of a millimetre.
  Environnement.DefinirMetriques(1280, 1024, 254, 0);
  EXPECT_DOUBLE_EQ(Environnement.PixelsParCentiemeMm, 0.1);
  struct Cas {
    double taille;
    int pixels, pixelsBornes;
  } cas[] = {
      {0, 1, 1},          {-50, 1, 1},        {9.9, 1, 1},   {19.9, 1, 1},  {20, 2, 2},
      {35.99, 3, 3},      {1000, 100, 100},   {1009, 100, 100}, {2500, 250, 100},
      {1e12, 2147483647, 100},
  };
  // Sizes in hundredths of a millimetre are multiplied by 0.1 and truncated, never below 1: 19.9
  // gives 1.99, so 1, and 35.99 gives 3. Zero and negative sizes give 1, 1e12 saturates at
  // 2147483647, and the bounded form stops at 100, so 2500 gives 250 unbounded and 100 bounded.
  for (const Cas& c : cas) {
    EXPECT_EQ(Environnement.ConvertirTaille(c.taille, nullptr), c.pixels) << c.taille;
    EXPECT_EQ(Environnement.ConvertirTailleBornee(c.taille, nullptr), c.pixelsBornes) << c.taille;
  }
}

TEST_F(EnvironnementTest, MetriquesInjectees) {
  // The fourth argument sets the palette fields: 0x100 gives EcranAPalette 256 and
  // SansPaletteMaterielle 0, while 0 gives 0 and 1, as the second call checks.
  Environnement.DefinirMetriques(800, 600, 96, 0x100);
  EXPECT_EQ(Environnement.LargeurEcran, 800);
  EXPECT_EQ(Environnement.HauteurEcran, 600);
  // The client area follows the screen until the view reports its own size.
  EXPECT_EQ(Environnement.LargeurClient, 800);
  EXPECT_EQ(Environnement.HauteurClient, 600);
  EXPECT_EQ(Environnement.EcranAPalette, 256);
  EXPECT_EQ(Environnement.SansPaletteMaterielle, 0);
  EXPECT_DOUBLE_EQ(Environnement.PixelsParCentiemeMm, 96.0 / 2540.0);
  Environnement.DefinirMetriques(1920, 1080, 96, 0);
  EXPECT_EQ(Environnement.EcranAPalette, 0);
  EXPECT_EQ(Environnement.SansPaletteMaterielle, 1);
}

TEST(EnvironnementAffichage, ValeursDeConstruction) {
  // A local object, not the global, so the values read are those of construction; screen width and
  // density are only checked to be positive.
  EnvironnementAffichage e;
  EXPECT_EQ(e.Langue(), 0);
  EXPECT_EQ(e.LimiteDessin.x, 4000);
  EXPECT_EQ(e.LargeurEcranPhysique, 30480);
  EXPECT_DOUBLE_EQ(e.ZoomPlus, 1.5);
  EXPECT_DOUBLE_EQ(e.ZoomMoins, 0.8);
  EXPECT_EQ(e.CouleurFond, 0x02808080u);
  EXPECT_EQ(e.CouleurContourSymbole, 0x02FFFFFFu);
  EXPECT_EQ(e.VersionTuiles[0], "297000000");
  EXPECT_EQ(e.VersionTuiles[2], "794");
  EXPECT_EQ(e.EcranAPalette, 0);
  EXPECT_EQ(e.SansPaletteMaterielle, 1);
  EXPECT_GT(e.LargeurEcran, 0);
  EXPECT_EQ(e.LargeurClient, e.LargeurEcran);
  EXPECT_GT(e.PixelsParCentiemeMm, 0.0);
}
