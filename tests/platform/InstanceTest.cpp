// The one-instance rule: a second start finds the first by its name, which
// comes forward (restored when minimised).
#include "platform/FenetreQt.h"
#include "platform/WinApp.h"

#include "tests/common/Test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <unistd.h>

TEST(InstanceUnique, LaSecondeTrouveLaPremiereQuiRevient) {
  const std::string nom = "VantrelEssai" + std::to_string(getpid());
  EXPECT_FALSE(plateforme::InstanceExistante(nom.c_str()));
  ASSERT_TRUE(plateforme::EnregistrerInstance(nom.c_str()));

  CWnd principale;
  ASSERT_TRUE(principale.Create(nullptr, " Vantrel 9.07 ", WS_OVERLAPPED | WS_CAPTION, CRect(0, 0, 200, 100), nullptr, 0));
  plateforme::DefinirFenetrePrincipale(&principale);
  QWidget* w = plateforme::Widget(principale.m_hWnd);
  w->showMinimized();
  QApplication::processEvents();

  EXPECT_TRUE(plateforme::InstanceExistante(nom.c_str()));
  QElapsedTimer attente;
  attente.start();
  while (w->isMinimized() && attente.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_FALSE(w->isMinimized());
  EXPECT_TRUE(w->isVisible());

  plateforme::DefinirFenetrePrincipale(nullptr);
  plateforme::LibererInstance(nom.c_str());
  EXPECT_FALSE(plateforme::InstanceExistante(nom.c_str()));
}

TEST(InstanceUnique, NomParUtilisateurEtParExecutionDeTest) {
  const char* ancien = std::getenv("USER");
  const std::string sauve = ancien ? ancien : "";
  const std::string essai = "-essai" + std::to_string(getpid());
  struct {
    const char* utilisateur;  // nullptr: unset
    std::string attendu;
  } cas[] = {
      {"alice", "Vantrel-alice" + essai},
      {"", "Vantrel-" + std::to_string(getuid()) + essai},
      {nullptr, "Vantrel-" + std::to_string(getuid()) + essai},
  };
  for (const auto& c : cas) {
    if (c.utilisateur) setenv("USER", c.utilisateur, 1);
    else unsetenv("USER");
    EXPECT_EQ(plateforme::NomInstance("Vantrel"), c.attendu) << (c.utilisateur ? c.utilisateur : "(unset)");
  }
  if (ancien) setenv("USER", sauve.c_str(), 1);
  else unsetenv("USER");
}

// A process that ends through exit() while the Qt application and a window
// exist (a refused start, a test's child process) ends with its code, not
// in a crash of Qt torn down by static destruction.
TEST(InstanceUniqueDeathTest, FinParExitAvecQtEtUneFenetre) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string nom = "VantrelFin" + std::to_string(getpid());
        plateforme::EnregistrerInstance(nom.c_str());
        (void)plateforme::InstanceExistante(nom.c_str());
        auto* principale = new CWnd;
        principale->Create(nullptr, "fin", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0);
        QApplication::processEvents();
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}
