#include "platform/WinApp.h"

#include "platform/FenetreQt.h"
#include "platform/FrameWnd.h"
#include "platform/QtPont.h"

#include <QApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

QString NomServeur(const std::string& chemin) { return QFile::decodeName(QByteArray::fromStdString(chemin)); }

// Whether the process at the other end of a connected local socket runs as
// this user: only such a copy is this user's.
bool MemeUtilisateur(qintptr descripteur) {
  ucred pair{};
  socklen_t taille = sizeof pair;
  return descripteur >= 0 &&
         getsockopt(static_cast<int>(descripteur), SOL_SOCKET, SO_PEERCRED, &pair, &taille) == 0 &&
         pair.uid == ::geteuid();
}

// The session's runtime folder, where it is one only this user can make
// files in: a folder itself (not a link), this user's, with no permission
// for the group or others.
std::string DossierExecution() {
  const char* d = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  if (!d || d[0] != '/' || ::lstat(d, &st) != 0) return std::string();
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) return std::string();
  return d;
}

// The user's home folder: HOME where it is a folder of this user's, else
// the one the password database gives. sudo may keep the calling user's
// HOME: a folder made there by root would later shut its owner out.
std::string Maison() {
  const auto aLui = [](const char* d) {
    struct stat st;
    return d && d[0] == '/' && ::stat(d, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  };
  if (const char* maison = std::getenv("HOME"); aLui(maison)) return maison;
  if (const passwd* p = ::getpwuid(::geteuid()); p && aLui(p->pw_dir)) return p->pw_dir;
  return std::string();
}

// Without a runtime folder, the folder .vantrel of the home folder: no other
// user can make a file there before this one does, as anyone can at a name
// foreseen in the shared temporary folder. Made for the user alone; found
// already there, it is used only where it is a folder (not a link) of this
// user's, and closed to others again if it was opened.
std::string DossierPersonnelInstances() {
  const std::string maison = Maison();
  if (maison.empty()) return std::string();
  const std::string dossier = maison + (maison.back() == '/' ? "" : "/") + ".vantrel";
  if (::mkdir(dossier.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
  const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::string();
  struct stat st;
  const bool prive = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                     ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
  ::close(fd);
  return prive ? dossier : std::string();
}

void AmenerAuPremierPlan() {
  CWnd* principale = AfxGetMainWnd();
  QWidget* w = principale ? Widget(principale->m_hWnd) : nullptr;
  if (!w) return;
  if (w->isMinimized()) w->showNormal();
  w->show();
  w->raise();
  // The windows it owns (floating panels, open dialogs) come forward with
  // it: without a window manager to keep them above their owner, a modal
  // dialog left beneath would leave a window that answers nothing.
  const auto aLui = [w](const QWidget* haut) {
    for (const QWidget* p = haut->parentWidget(); p; p = p->parentWidget())
      if (p == w) return true;
    return false;
  };
  for (QWidget* haut : QApplication::topLevelWidgets())
    if (haut->isVisible() && aLui(haut)) haut->raise();
  QWidget* modale = QApplication::activeModalWidget();
  if (modale && modale != w) {
    modale->raise();
    modale->activateWindow();
    return;
  }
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

std::string CheminInstance(const char* nom) {
  std::string dossier = DossierExecution();
  if (dossier.empty()) dossier = DossierPersonnelInstances();
  if (dossier.empty()) return std::string();
  return dossier + (dossier.back() == '/' ? "" : "/") + NomInstance(nom);
}

bool EnregistrerInstance(const char* nom) {
  if (!QApplication::instance()) return false;
  const std::string chemin = CheminInstance(nom);
  if (chemin.empty()) return false;
  auto serveur = std::make_unique<QLocalServer>();
  const QString nomServeur = NomServeur(chemin);
  if (!serveur->listen(nomServeur)) {
    // A name left behind by an instance that ended abnormally. The folder
    // is this user's alone: whatever else holds the name there is not
    // another user's to keep.
    QLocalServer::removeServer(nomServeur);
    if (!serveur->listen(nomServeur)) return false;
  }
  QLocalServer* s = serveur.get();
  QObject::connect(s, &QLocalServer::newConnection, s, [s] {
    while (QLocalSocket* client = s->nextPendingConnection()) {
      QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      // Another user who reaches the socket (root, a folder opened since)
      // does not move this user's window.
      if (!MemeUtilisateur(client->socketDescriptor())) {
        client->abort();
        client->deleteLater();
        continue;
      }
      AmenerAuPremierPlan();
    }
  });
  Serveurs()[nom] = std::move(serveur);
  return true;
}

void LibererInstance(const char* nom) { Serveurs().erase(nom); }

bool InstanceExistante(const char* nom) {
  const std::string chemin = CheminInstance(nom);
  if (chemin.empty()) return false;
  QLocalSocket client;
  client.connectToServer(NomServeur(chemin));
  if (!client.waitForConnected(1000)) return false;
  // A program of another user answering there is not this user's copy.
  if (!MemeUtilisateur(client.socketDescriptor())) {
    client.abort();
    return false;
  }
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
