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

TEST(InstanceUnique, NomParUtilisateurAffichageEtExecutionDeTest) {
  // The environment variables the name depends on, restored at the end.
  struct Variable {
    const char* nom;
    bool present;
    std::string valeur;
  } variables[] = {{"USER", false, ""}, {"DISPLAY", false, ""}, {"WAYLAND_DISPLAY", false, ""}};
  for (Variable& v : variables)
    if (const char* t = std::getenv(v.nom)) v.present = true, v.valeur = t;
  auto definir = [](const char* nom, const char* valeur) {
    if (valeur)
      setenv(nom, valeur, 1);
    else
      unsetenv(nom);
  };
  const std::string essai = "-essai" + std::to_string(getpid());
  const std::string uid = std::to_string(getuid());
  struct {
    const char* utilisateur;  // nullptr: unset
    const char* x;
    const char* wayland;
    std::string attendu;
  } cas[] = {
      {"alice", nullptr, nullptr, "Vantrel-alice" + essai},
      {"", nullptr, nullptr, "Vantrel-" + uid + essai},
      {nullptr, nullptr, nullptr, "Vantrel-" + uid + essai},
      {"alice", ":0", nullptr, "Vantrel-alice-:0" + essai},
      {"alice", ":21", nullptr, "Vantrel-alice-:21" + essai},
      {"alice", "localhost:10.0", "wayland-0", "Vantrel-alice-localhost:10.0" + essai},
      {"alice", "", "wayland-1", "Vantrel-alice-wayland-1" + essai},
      {"alice", nullptr, "/run/user/1000/wayland-0", "Vantrel-alice-_run_user_1000_wayland-0" + essai},
      {nullptr, ":1", nullptr, "Vantrel-" + uid + "-:1" + essai},
  };
  for (const auto& c : cas) {
    definir("USER", c.utilisateur);
    definir("DISPLAY", c.x);
    definir("WAYLAND_DISPLAY", c.wayland);
    EXPECT_EQ(plateforme::NomInstance("Vantrel"), c.attendu) << c.attendu;
  }
  for (const Variable& v : variables) definir(v.nom, v.present ? v.valeur.c_str() : nullptr);
}

// Two displays of one user: a copy on one does not answer a start on the other.
TEST(InstanceUnique, UneCopieParAffichage) {
  const char* avant = std::getenv("DISPLAY");
  const std::string sauve = avant ? avant : "";
  const std::string nom = "VantrelAffichage" + std::to_string(getpid());
  setenv("DISPLAY", ":91", 1);
  ASSERT_TRUE(plateforme::EnregistrerInstance(nom.c_str()));
  EXPECT_TRUE(plateforme::InstanceExistante(nom.c_str()));
  setenv("DISPLAY", ":92", 1);
  EXPECT_FALSE(plateforme::InstanceExistante(nom.c_str()));
  setenv("DISPLAY", ":91", 1);
  plateforme::LibererInstance(nom.c_str());
  if (avant)
    setenv("DISPLAY", sauve.c_str(), 1);
  else
    unsetenv("DISPLAY");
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
