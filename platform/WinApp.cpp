#include "platform/WinApp.h"

#include "platform/FenetreQt.h"
#include "platform/FrameWnd.h"
#include "platform/QtPont.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

CWinApp* g_application = nullptr;
// Deleted by TerminerQt only: a process that ends through exit() (a refused
// start, a test's child process) must not tear Qt down during static
// destruction, after objects it still refers to are gone.
QApplication* g_qt = nullptr;
// Added to instance names by test and benchmark runs.
std::string g_isolement;

}  // namespace

CWinApp::CWinApp(const char* nomApplication) : m_pszAppName(nomApplication) { g_application = this; }

CWinApp::~CWinApp() {
  if (g_application == this) g_application = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

// The templates and their documents go while the platform still runs; the
// application object itself lives until static destruction.
int CWinApp::ExitInstance() {
  m_modeles.clear();
  return 0;
}

int CWinApp::Run() {
  // Idle time is given by the main frame when its message loop becomes idle
  // (CWinApp::OnIdle).
  if (QApplication::instance() && m_pMainWnd) QApplication::exec();
  return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG) {
  if (auto* cadre = dynamic_cast<CFrameWnd*>(m_pMainWnd)) cadre->OnIdleUpdateCmdUI();
  return FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate) m_modeles.emplace_back(pTemplate);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  rCmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
  for (int i = 1; i < m_argc; ++i) {
    if (m_argv[i] && m_argv[i][0] != '-') {
      rCmdInfo.m_nShellCommand = CCommandLineInfo::FileOpen;
      rCmdInfo.m_strFileName = m_argv[i];
      break;
    }
  }
}

void CWinApp::OnFileNew() {
  m_nouveauReussi = FALSE;
  if (m_modeles.empty()) return;
  m_nouveauReussi = m_modeles.front()->OpenDocumentFile(nullptr) != nullptr;
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileOpen:  // the program opens its documents itself
      OnFileNew();
      return m_nouveauReussi;
    case CCommandLineInfo::FileNothing:
      return TRUE;
  }
  return FALSE;
}

CWinApp* AfxGetApp() { return g_application; }

namespace plateforme {

bool InitialiserQt(int& argc, char** argv) {
  if (!QApplication::instance()) g_qt = new QApplication(argc, argv);
  // Qt sets the locale from the environment; the program's files must
  // always use the decimal point.
  std::setlocale(LC_NUMERIC, "C");
  return QApplication::instance() != nullptr;
}

void TerminerQt() {
  delete g_qt;
  g_qt = nullptr;
}

void QuitterBoucle(int code) { QApplication::exit(code); }

void TerminerProcessus(int code) {
  std::fflush(nullptr);
  std::exit(code);
}

namespace {

std::map<std::string, std::unique_ptr<QLocalServer>>& Serveurs() {
  static std::map<std::string, std::unique_ptr<QLocalServer>> serveurs;
  return serveurs;
}

QString NomServeur(const char* nom) { return QString::fromLocal8Bit(NomInstance(nom).c_str()); }

void AmenerAuPremierPlan() {
  CWnd* principale = AfxGetMainWnd();
  QWidget* w = principale ? Widget(principale->m_hWnd) : nullptr;
  if (!w) return;
  if (w->isMinimized()) w->showNormal();
  w->show();
  w->raise();
  w->activateWindow();
}

}  // namespace

std::string NomInstance(const char* nom) {
  const char* utilisateur = std::getenv("USER");
  std::string n = std::string(nom) + "-" +
                  (utilisateur && *utilisateur ? std::string(utilisateur) : std::to_string(::getuid()));
  // One copy per desktop session: the X display, else the Wayland socket.
  // The name becomes a socket file name: no separator in it.
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* affichage = x && *x ? x : wayland && *wayland ? wayland : nullptr;
  if (affichage) {
    n += "-";
    for (const char* c = affichage; *c; ++c)
      n += std::isalnum(static_cast<unsigned char>(*c)) || *c == '.' || *c == ':' || *c == '-' ? *c : '_';
  }
  return n + g_isolement;
}

void IsolerInstance(const char* marque) { g_isolement = std::string("-") + marque + std::to_string(::getpid()); }

bool EnregistrerInstance(const char* nom) {
  if (!QApplication::instance()) return false;
  auto serveur = std::make_unique<QLocalServer>();
  const QString nomServeur = NomServeur(nom);
  if (!serveur->listen(nomServeur)) {
    // A name left behind by an instance that ended abnormally.
    QLocalServer::removeServer(nomServeur);
    if (!serveur->listen(nomServeur)) return false;
  }
  QLocalServer* s = serveur.get();
  QObject::connect(s, &QLocalServer::newConnection, s, [s] {
    while (QLocalSocket* client = s->nextPendingConnection()) {
      QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      AmenerAuPremierPlan();
    }
  });
  Serveurs()[nom] = std::move(serveur);
  return true;
}

void LibererInstance(const char* nom) { Serveurs().erase(nom); }

bool InstanceExistante(const char* nom) {
  QLocalSocket client;
  client.connectToServer(NomServeur(nom));
  if (!client.waitForConnected(1000)) return false;
  // The connection itself asks the holder to come forward.
  client.write("premier plan");
  client.waitForBytesWritten(500);
  client.disconnectFromServer();
  return true;
}

}  // namespace plateforme

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  app->m_argc = argc;
  app->m_argv = argv;
  plateforme::InitialiserQt(argc, argv);
  int code = app->InitInstance() ? app->Run() : app->ExitInstance();
  plateforme::TerminerQt();
  return code;
}
