// The page window hands a local page to the desktop's browser and shows the
// page's text only when no browser could be started. The launcher is a
// recorder here: no test ever starts a real browser.
#include "platform/NavigateurPages.h"
#include "platform/Wnd.h"
#include "tests/common/Test.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> g_urls;
std::function<void()> g_echec;  // the failure report of the last hand-off
bool g_demarre = true;

bool Enregistreur(const std::string& url, std::function<void()> echec) {
  g_urls.push_back(url);
  g_echec = std::move(echec);
  return g_demarre;
}

class NavigateurPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_urls.clear();
    g_echec = nullptr;
    avant = CNavigateurPages::RemplacerLanceur(Enregistreur);
    ASSERT_TRUE(parent.Create(nullptr, "Parent", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(page.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1));
  }
  void TearDown() override {
    CNavigateurPages::RemplacerLanceur(avant);
    g_demarre = true;
  }
  CNavigateurPages::Lanceur avant = nullptr;
  CWnd parent;
  CNavigateurPages page;
};

TEST_F(NavigateurPagesTest, LaPageVaAuNavigateurUneFoisParChemin) {
  const std::string dossier = test::Temporaire() + "/d d";  // a blank to encode
  test::Executer("mkdir -p '" + dossier + "'");
  const std::string chemin = dossier + "/Carte.htm", autre = dossier + "/Autre.htm";
  test::EcrireOctets(chemin, "<html><body>carte</body></html>\n");
  test::EcrireOctets(autre, "<html>autre</html>\n");

  ASSERT_TRUE(page.Navigate(chemin.c_str()));
  const std::string attendue = "file://" + dossier.substr(0, dossier.size() - 3) + "d%20d/Carte.htm";
  ASSERT_EQ(g_urls, std::vector<std::string>{attendue});
  EXPECT_TRUE(page.DansLeNavigateur());
  EXPECT_EQ(std::string(page.Page()), chemin);
  const std::string texte = page.TexteAffiche().GetString();
  EXPECT_EQ(texte.find("<body>"), std::string::npos) << texte;
  EXPECT_NE(texte.find(g_urls[0]), std::string::npos) << texte;

  // The page rewritten and loaded again (the view moved): no second tab.
  test::EcrireOctets(chemin, "<html><body>carte 2</body></html>\n");
  ASSERT_TRUE(page.Navigate(chemin.c_str()));
  EXPECT_EQ(g_urls.size(), 1u);
  // Another page goes to the browser.
  ASSERT_TRUE(page.Navigate(autre.c_str()));
  ASSERT_EQ(g_urls.size(), 2u);
  EXPECT_EQ(g_urls[1].substr(g_urls[1].size() - 10), "/Autre.htm");

  // The opener ends in error later (no browser after all): the text shows.
  ASSERT_TRUE(g_echec);
  g_echec();
  EXPECT_FALSE(page.DansLeNavigateur());
  EXPECT_EQ(std::string(page.TexteAffiche().GetString()), "<html>autre</html>\n");
  // Once the window has gone, a late report touches nothing.
  ASSERT_TRUE(page.Navigate(chemin.c_str()));
  auto tardif = g_echec;
  page.DestroyWindow();
  tardif();

  // A relative path becomes an absolute URL.
  EXPECT_EQ(CNavigateurPages::UrlFichier("a/../b.htm").rfind("file:///", 0), 0u);
  EXPECT_EQ(CNavigateurPages::UrlFichier("a/../b.htm").find(".."), std::string::npos);
}

TEST_F(NavigateurPagesTest, SansNavigateurLeTexteEstAffiche) {
  g_demarre = false;
  const std::string chemin = test::Temporaire() + "/Carte.htm";
  test::EcrireOctets(chemin, "<html><body>carte</body></html>\n");
  ASSERT_TRUE(page.Navigate(chemin.c_str()));
  EXPECT_EQ(g_urls.size(), 1u);
  EXPECT_FALSE(page.DansLeNavigateur());
  EXPECT_EQ(std::string(page.TexteAffiche().GetString()), "<html><body>carte</body></html>\n");
  // Tried again at the next load, in case one can be started by then.
  ASSERT_TRUE(page.Navigate(chemin.c_str()));
  EXPECT_EQ(g_urls.size(), 2u);
  // A page that cannot be read goes nowhere.
  EXPECT_FALSE(page.Navigate((chemin + ".absent").c_str()));
  EXPECT_EQ(g_urls.size(), 2u);
}

// The desktop's opener itself, a stand-in on the PATH that records the URL
// and ends as xdg-open does: 3 when it finds no browser, 0 once one took
// the page. Only a failure brings the text back.
TEST_F(NavigateurPagesTest, OuvreurDuBureauEtSonEchec) {
  CNavigateurPages::RemplacerLanceur(nullptr);  // the desktop's opener
  const std::string d = test::Temporaire();
  const std::string chemin = d + "/Carte.htm";
  test::EcrireOctets(chemin, "<html>carte</html>\n");
  const char* ancien = std::getenv("PATH");
  const std::string chemins = ancien ? ancien : "";
  setenv("PATH", (d + ":" + chemins).c_str(), 1);
  for (const int code : {3, 0}) {
    SCOPED_TRACE(code);
    std::filesystem::remove(d + "/url.txt");
    test::EcrireOctets(d + "/xdg-open", "#!/bin/sh\necho \"$1\" > '" + d + "/url.txt'\nexit " + std::to_string(code) + "\n");
    std::filesystem::permissions(d + "/xdg-open", std::filesystem::perms::owner_all);
    CNavigateurPages autre;
    ASSERT_TRUE(autre.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 2));
    ASSERT_TRUE(autre.Navigate(chemin.c_str()));
    EXPECT_TRUE(autre.DansLeNavigateur());
    // The stand-in's file exists before its line is written: wait for the
    // whole line (and, for a failure, for the text to come back), however
    // slow a loaded machine starts the process.
    const std::string attendu = CNavigateurPages::UrlFichier(chemin.c_str()) + "\n";
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 && (test::LireOctets(d + "/url.txt") != attendu || (code != 0 && autre.DansLeNavigateur())))
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(test::LireOctets(d + "/url.txt"), attendu);
    EXPECT_EQ(autre.DansLeNavigateur(), code == 0);
    EXPECT_EQ(std::string(autre.TexteAffiche().GetString()) == "<html>carte</html>\n", code != 0);
  }
  setenv("PATH", chemins.c_str(), 1);
}

}  // namespace
