// The one-instance rule: a second start finds the first by its name, which
// comes forward (restored when minimised).
#include "platform/FenetreQt.h"
#include "platform/WinApp.h"

#include "tests/common/Test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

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
