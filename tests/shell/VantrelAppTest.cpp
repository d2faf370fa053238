// Start-up of the application: the display checks and the GIS root check.
#include "shell/VantrelApp.h"

#include "platform/Fichier.h"
#include "platform/PropertySheet.h"
#include "shell/ObjetsGlobaux.h"

#include "tests/common/Test.h"

#include <cstdio>
#include <cstdlib>

TEST(Demarrage, VerificationDeLAffichage) {
  const UINT RC_PALETTE = 0x0100;
  struct {
    int bits, capacites, largeur, hauteur;
    UINT refus;
  } cas[] = {
      {24, 0, 800, 600, 0},
      {24, 0, 799, 600, 61218},
      {24, 0, 800, 599, 61218},
      {24, 0, 1280, 1024, 0},
      {4, 0, 1024, 768, 0},             // true colour: any resolution
      {7, RC_PALETTE, 1024, 768, 61217},
      {8, RC_PALETTE, 1024, 768, 0},
      {7, RC_PALETTE, 640, 480, 61217},  // the colour check comes first
  };
  for (const auto& c : cas)
    EXPECT_EQ(CVantrelApp::VerifierAffichage(c.bits, c.capacites, c.largeur, c.hauteur), c.refus)
        << c.bits << " " << c.capacites << " " << c.largeur << "x" << c.hauteur;
}

namespace {

// The child process of a death test gets no test events: it records its
// message boxes itself and prints them as it ends, for the parent to read.
plateforme::EnregistreurBoites g_boitesEnfant;

void ImprimerBoites() {
  for (const auto& b : g_boitesEnfant.Boites()) std::fprintf(stderr, "[boite] %s\n", b.texte.c_str());
}

}  // namespace

TEST(DemarrageDeathTest, SansConfigurationMessageEtCodeZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string vide = test::Temporaire();
  EXPECT_EXIT(
      {
        plateforme::ChangerRepertoire(vide.c_str());
        plateforme::DefinirEnregistreurBoites(&g_boitesEnfant);
        g_boitesEnfant.Repondre(IDOK);
        std::atexit(ImprimerBoites);
        ApplicationVantrel.InitInstance();
        std::fprintf(stderr, "still running\n");
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "\\[boite\\] Orbeth configuration file not found !");
}

TEST(Demarrage, AProposTroisPagesDansLaLangue) {
  struct {
    int langue;
    const char* titre;
  } cas[] = {{0, "A propos de Vantrel..."}, {1, "Acerca de Vantrel..."}, {2, "About Vantrel..."}, {5, "A propos de Vantrel..."}};
  for (const auto& c : cas) {
    Environnement.Langue = c.langue;
    std::string titre;
    int pages = 0;
    test::Dialogues().RepondreFeuille([&](plateforme::Pilote& p) {
      CString t;
      p.Fenetre().GetWindowText(t);
      titre = t.GetString();
      auto& feuille = static_cast<CPropertySheet&>(p.Fenetre());
      pages = feuille.GetPageCount();
      p.Ok();
    });
    // The command reaches the application through its message map.
    EXPECT_TRUE(ApplicationVantrel.OnCmdMsg(57664, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(titre, c.titre);
    EXPECT_EQ(pages, 3);
  }
  Environnement.Langue = 0;
}
