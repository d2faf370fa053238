// Start-up of the application: the display checks and the GIS root check.
#include "shell/VantrelApp.h"

#include "commun/PaletteLumora.h"
#include "platform/BibliothequeTiff.h"
#include "platform/Fichier.h"
#include "platform/InternetSession.h"
#include "platform/PropertySheet.h"
#include "platform/WinApp.h"
#include "shell/MainFrame.h"
#include "shell/ObjetsGlobaux.h"

#include "platform/ObjetsGdi.h"
#include "resources/IdentifiantsBase.h"
#include "tests/common/Test.h"

#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// The names of the shared libraries mapped into the process whose file name
// holds one of the given words.
std::vector<std::string> BibliothequesChargees(std::initializer_list<const char*> mots) {
  std::pair<std::initializer_list<const char*>*, std::vector<std::string>> etat{&mots, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* donnees) {
        auto& e = *static_cast<decltype(etat)*>(donnees);
        const std::string nom = info->dlpi_name ? info->dlpi_name : "";
        for (const char* mot : *e.first)
          if (nom.find(mot) != std::string::npos) e.second.push_back(nom);
        return 0;
      },
      &etat);
  return etat.second;
}

}  // namespace

// Start-up up to the database-open dialog, in a fresh process, maps none
// of the libraries that only a download or a TIFF needs; the first use of
// each loads it.
TEST(DemarrageDeathTest, SansBibliothequesDesTelechargementsNiDesTiff) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        plateforme::ChangerRepertoire(test::Source("data/demo").c_str());
        plateforme::DefinirPiloteModal(&test::Dialogues());
        test::Dialogues().Repondre(IDD_BASE_OUVRIR, [](plateforme::Pilote& p) { p.Cliquer(IDCANCEL); });
        const BOOL demarre = ApplicationVantrel.InitInstance();
        const auto chargees = BibliothequesChargees({"libcurl", "libtiff"});
        for (const std::string& nom : chargees) std::fprintf(stderr, "[chargee] %s\n", nom.c_str());
        if (!demarre || !chargees.empty()) std::exit(1);
        CInternetSession session("Vantrel");
        if (BibliothequesChargees({"libcurl"}).size() != 1) std::exit(2);
        if (!plateforme::Tiff() || BibliothequesChargees({"libtiff"}).size() != 1) std::exit(3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A start that finds a copy running for the same user and display hands
// over to it and says so, in one line on the standard error.
TEST(Demarrage, CopieDejaOuverteDiteSurLErreurStandard) {
  ASSERT_TRUE(plateforme::EnregistrerInstance("Vantrel"));
  ::testing::internal::CaptureStderr();
  const BOOL demarre = ApplicationVantrel.InitInstance();
  const std::string sortie = ::testing::internal::GetCapturedStderr();
  plateforme::LibererInstance("Vantrel");
  EXPECT_FALSE(demarre);
  EXPECT_EQ(sortie, "Vantrel is already running for this user and display (" + plateforme::NomInstance("Vantrel") +
                        "): that copy was asked to come forward.\n");
}

// Another user's plain file or listening socket at the name the shared
// temporary folder would hold for this user and display does not keep the
// program from starting: the start goes on to the database-open dialog.
TEST(DemarrageDeathTest, AncienNomPrisParUnAutreUtilisateur) {
  if (geteuid() != 0) GTEST_SKIP() << "another user needs root";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* cas;
    bool ecoute;
  } cas[] = {{"a plain file", false}, {"a listening socket", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    EXPECT_EXIT(
        {
          const std::string ancien = QDir::tempPath().toStdString() + "/" + plateforme::NomInstance("Vantrel");
          std::unique_ptr<test::EcouteAilleurs> ecoute;
          if (c.ecoute)
            ecoute = std::make_unique<test::EcouteAilleurs>(ancien, 65533);
          else if (test::EnfantComme(65533, [&] {
                     test::EcrireOctets(ancien, "sien");
                     return 0;
                   }) != 0)
            std::exit(2);
          if (c.ecoute && !ecoute->Pret()) std::exit(2);
          plateforme::ChangerRepertoire(test::Source("data/demo").c_str());
          plateforme::DefinirPiloteModal(&test::Dialogues());
          test::Dialogues().Repondre(IDD_BASE_OUVRIR, [](plateforme::Pilote& p) { p.Cliquer(IDCANCEL); });
          const BOOL demarre = ApplicationVantrel.InitInstance();
          ecoute.reset();
          unlink(ancien.c_str());
          std::exit(demarre ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// A start that cannot take its name says why, in a box and on the standard
// error, and ends with a code that says it failed: where no private folder
// can be had, and where the socket cannot be made at the place found.
TEST(DemarrageDeathTest, SansNomInstanceMessageEtCodeUn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* cas;
    std::string maison;  // below the test's scratch folder
    bool vantrelFichier; // .vantrel a file in it
    const char* dit;
  } cas[] = {
      {"no private folder", "/m", true,
       "\\[boite\\] Vantrel cannot start: it finds no folder of yours alone to mark that it is open\\. "
       "XDG_RUNTIME_DIR must name a folder of yours closed to others; else your home folder must be yours, and "
       "\\.vantrel in it a folder of yours \\(not a link\\) or free to be made there\\."},
      {"a path too long for a socket", "/" + std::string(100, 'm'), false,
       "\\[boite\\] Vantrel cannot start: it cannot mark that it is open for this user and display at "
       "/[^ ]*/m+/\\.vantrel/Vantrel-[^ ]*\\."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    EXPECT_EXIT(
        {
          const std::string maison = test::Temporaire() + c.maison;
          mkdir(maison.c_str(), 0700);
          if (c.vantrelFichier) test::EcrireOctets(maison + "/.vantrel", "");
          unsetenv("XDG_RUNTIME_DIR");
          setenv("HOME", maison.c_str(), 1);
          Environnement.DefinirLangue(2);
          plateforme::DefinirEnregistreurBoites(&g_boitesEnfant);
          g_boitesEnfant.Repondre(IDOK);
          std::atexit(ImprimerBoites);
          ApplicationVantrel.InitInstance();
          std::fprintf(stderr, "still running\n");
          std::exit(3);
        },
        ::testing::ExitedWithCode(1), c.dit);
  }
}

TEST(Demarrage, AProposTroisPagesDansLaLangue) {
  struct {
    int langue;
    const char* titre;
  } cas[] = {{0, "A propos de Vantrel..."}, {1, "Acerca de Vantrel..."}, {2, "About Vantrel..."}, {5, "A propos de Vantrel..."}};
  for (const auto& c : cas) {
    Environnement.DefinirLangue(c.langue);
    std::string titre;
    int pages = 0, rougesIcone = 0;
    test::Dialogues().RepondreFeuille([&](plateforme::Pilote& p) {
      CString t;
      p.Fenetre().GetWindowText(t);
      titre = t.GetString();
      auto& feuille = static_cast<CPropertySheet&>(p.Fenetre());
      pages = feuille.GetPageCount();
      if (c.langue == 2) p.EnregistrerPng(test::Sortie() + "/apropos.png");
      // The first page shows the program's icon: the red of its digitised line.
      const QImage image = p.Image();
      rougesIcone = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if ((image.pixel(x, y) & 0xFFFFFFu) == 0xD02020u) ++rougesIcone;
      p.Ok();
    });
    // The command reaches the application through its message map.
    EXPECT_TRUE(ApplicationVantrel.OnCmdMsg(57664, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(titre, c.titre);
    EXPECT_EQ(pages, 3);
    EXPECT_GE(rougesIcone, 10) << "the icon area is blank";
  }
  Environnement.DefinirLangue(0);
}

TEST(Demarrage, SurLaRacineDeDemonstration) {
  const std::string avant = plateforme::RepertoireCourant();
  ASSERT_TRUE(plateforme::ChangerRepertoire(test::Source("data/demo").c_str()));
  // The database-open dialog shows at once, on the first database and the
  // first user of the demo root; cancelled, the program goes on without.
  test::Dialogues().Repondre(IDD_BASE_OUVRIR, [](plateforme::Pilote& p) {
    EXPECT_EQ(p.Elements(IDC_BASES), std::vector<std::string>{"Demo"});
    EXPECT_EQ(p.Selection(IDC_BASES), 0);
    EXPECT_EQ(p.Texte(IDC_UTILISATEURS), "Demo user");
    p.Cliquer(IDCANCEL);
  });
  ASSERT_TRUE(ApplicationVantrel.InitInstance());
  ASSERT_NE(CadrePrincipal, nullptr);
  EXPECT_EQ(AfxGetApp()->m_pMainWnd, CadrePrincipal);
  EXPECT_EQ(ClasseFenetreEnregistree, 1);
  EXPECT_EQ(std::string(RepertoireDemarrage), plateforme::RepertoireCourant());
  EXPECT_EQ(Environnement.Langue(), 2);
  CString titre;
  CadrePrincipal->GetWindowText(titre);
  EXPECT_EQ(titre, " Vantrel 9.07 ");
  // No database: every menu but Base greyed.
  CMenu* menu = CadrePrincipal->GetMenu();
  ASSERT_NE(menu, nullptr);
  for (int i = 1; i < menu->GetMenuItemCount(); ++i) EXPECT_TRUE(menu->GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) << i;
  // The context menus of the view.
  EXPECT_EQ(ApplicationVantrel.MenuZone.GetSubMenu(0)->GetMenuItemID(0), 33090u);
  EXPECT_EQ(ApplicationVantrel.MenuArc.GetSubMenu(0)->GetMenuItemID(0), 33177u);
  EXPECT_NE(ApplicationVantrel.MenuEnsembleArcs.GetSubMenu(0), nullptr);
  // The display palette: imagery grey ramp, thematic colour cube, entries
  // 0-235 follow the tables, 236-255 never change.
  EXPECT_EQ(PaletteEcran.PremiereEntree, 2);
  PALETTEENTRY e[256];
  ASSERT_EQ(PaletteEcran.GetPaletteEntries(0, 256, e), 256u);
  EXPECT_EQ(e[150].peRed, static_cast<BYTE>(PaletteEcran.Rouge[150]));
  EXPECT_EQ(e[150].peRed, e[150].peBlue);
  const int rouge240 = PaletteEcran.Rouge[240], rouge100 = PaletteEcran.Rouge[100];
  PaletteEcran.Rouge[240] = 255 - e[240].peRed;
  PaletteEcran.Rouge[100] = 255 - e[100].peRed;
  PaletteEcran.AnimerPalette();
  PALETTEENTRY apres[256];
  PaletteEcran.GetPaletteEntries(0, 256, apres);
  EXPECT_EQ(apres[240].peRed, e[240].peRed);
  EXPECT_EQ(apres[100].peRed, static_cast<BYTE>(255 - e[100].peRed));
  // A palette-index colour drawn where no palette is selected takes the
  // display palette's entry.
  EXPECT_EQ(plateforme::ResoudreCouleur(PALETTEINDEX(100), nullptr),
            RGB(apres[100].peRed, apres[100].peGreen, apres[100].peBlue));
  PaletteEcran.Rouge[240] = rouge240;
  PaletteEcran.Rouge[100] = rouge100;
  PaletteEcran.AnimerPalette();

  CadrePrincipal->DestroyWindow();
  Environnement.DefinirLangue(0);
  EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
  EXPECT_EQ(ApplicationVantrel.ExitInstance(), 0);
  EXPECT_EQ(ClasseFenetreEnregistree, 0);
  EXPECT_TRUE(plateforme::ChangerRepertoire(avant.c_str()));
}
