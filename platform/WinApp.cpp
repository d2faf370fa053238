#include "platform/WinApp.h"

#include "platform/QtPont.h"

#include <QApplication>
#include <QMainWindow>

#include <clocale>
#include <memory>

namespace {

CWinApp* g_application = nullptr;
std::unique_ptr<QApplication> g_qt;
std::unique_ptr<QMainWindow> g_fenetreProvisoire;

}  // namespace

CWinApp::CWinApp(const char* nomApplication) : m_pszAppName(nomApplication) { g_application = this; }

CWinApp::~CWinApp() {
  if (g_application == this) g_application = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run() {
  if (QApplication::instance()) QApplication::exec();
  return ExitInstance();
}

CWinApp* AfxGetApp() { return g_application; }

namespace plateforme {

bool InitialiserQt(int& argc, char** argv) {
  if (!QApplication::instance()) {
    g_qt = std::make_unique<QApplication>(argc, argv);
  }
  // Qt sets the locale from the environment; the program's files must
  // always use the decimal point.
  std::setlocale(LC_NUMERIC, "C");
  return QApplication::instance() != nullptr;
}

void TerminerQt() {
  g_fenetreProvisoire.reset();
  g_qt.reset();
}

void QuitterBoucle(int code) { QApplication::exit(code); }

void MontrerFenetreProvisoire(const char* titre) {
  g_fenetreProvisoire = std::make_unique<QMainWindow>();
  g_fenetreProvisoire->setWindowTitle(VersQString(titre));
  g_fenetreProvisoire->resize(1024, 700);
  g_fenetreProvisoire->show();
}

}  // namespace plateforme

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  plateforme::InitialiserQt(argc, argv);
  int code = app->InitInstance() ? app->Run() : app->ExitInstance();
  plateforme::TerminerQt();
  return code;
}
