// The page window hands a local page to the desktop's browser and shows the
// page's text only when no browser could be started. The launcher is a
// recorder here: no test ever starts a real browser.
#include "platform/NavigateurPages.h"
#include "platform/Wnd.h"
#include "tests/common/Test.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_urls;
bool g_demarre = true;

bool Enregistreur(const std::string& url) {
  g_urls.push_back(url);
  return g_demarre;
}

class NavigateurPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_urls.clear();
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

}  // namespace
