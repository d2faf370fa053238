// The one-instance rule: a second start finds the first by its name, which
// comes forward (restored when minimised); the name lies where only its user
// can make files, and only a copy of that user's answers it.
#include "platform/FenetreQt.h"
#include "platform/WinApp.h"

#include "tests/common/Test.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWidget>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr uid_t Elle = 65533, Lui = 65534;

// An environment variable set (nullptr: unset) while an instance lives.
class VariableEnvironnement {
 public:
  VariableEnvironnement(const char* nom, const char* valeur) : m_nom(nom) {
    if (const char* avant = std::getenv(nom)) m_present = true, m_avant = avant;
    Definir(valeur);
  }
  ~VariableEnvironnement() { Definir(m_present ? m_avant.c_str() : nullptr); }
  VariableEnvironnement(const VariableEnvironnement&) = delete;
  VariableEnvironnement& operator=(const VariableEnvironnement&) = delete;
  void Definir(const char* valeur) {
    if (valeur)
      setenv(m_nom, valeur, 1);
    else
      unsetenv(m_nom);
  }

 private:
  const char* m_nom;
  bool m_present = false;
  std::string m_avant;
};

// Connects a local socket to `chemin`; its descriptor, or -1.
int Connecter(const std::string& chemin) {
  const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  std::strncpy(adresse.sun_path, chemin.c_str(), sizeof adresse.sun_path - 1);
  if (s >= 0 && connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0) return s;
  if (s >= 0) close(s);
  return -1;
}


// A fresh scratch folder with a short path: a socket's path must fit in
// sun_path, which the running test's scratch folder may not leave room for.
std::string DossierCourt(const char* nom) {
  const std::string d = test::DossierTemporaireDuProcessus() + "/" + nom;
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

// A folder made with `mode` and given to `uid`.
void Dossier(const std::string& chemin, mode_t mode, uid_t uid = 0) {
  ASSERT_EQ(mkdir(chemin.c_str(), 0700), 0) << chemin;
  ASSERT_EQ(chmod(chemin.c_str(), mode), 0) << chemin;
  if (uid != 0) {
    ASSERT_EQ(chown(chemin.c_str(), uid, uid), 0) << chemin;
  }
}

}  // namespace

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

// Another user's plain file or listening socket at the name the shared
// temporary folder would hold for this user neither keeps this user's start
// from taking its name nor answers it as a running copy. The user is not
// root here: root would remove another user's file even from the sticky
// temporary folder.
TEST(InstanceUnique, AncienNomPrisParUnAutre) {
  if (geteuid() != 0) GTEST_SKIP() << "two users need root";
  // The login name the other user reads off this one to foresee the name.
  VariableEnvironnement utilisateur("USER", "lui");
  const std::string ancien = QDir::tempPath().toStdString() + "/" + plateforme::NomInstance("Vantrel");
  const std::string racine = DossierCourt("instance-ancien");
  const struct {
    const char* cas;
    bool ecoute;
  } cas[] = {{"a plain file", false}, {"a listening socket", true}};
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const std::string execution = racine + "/" + std::to_string(k++);
    Dossier(execution, 0700, Lui);
    std::unique_ptr<test::EcouteAilleurs> ecoute;
    if (c.ecoute) {
      ecoute = std::make_unique<test::EcouteAilleurs>(ancien, Elle);
      ASSERT_TRUE(ecoute->Pret());
    } else {
      ASSERT_EQ(test::EnfantComme(Elle, [&] {
                  test::EcrireOctets(ancien, "sien");
                  return access(ancien.c_str(), F_OK) == 0 ? 0 : 1;
                }),
                0);
    }
    const int code = test::EnfantComme(Lui, [&] {
      setenv("XDG_RUNTIME_DIR", execution.c_str(), 1);
      if (plateforme::InstanceExistante("Vantrel")) return 1;
      if (!plateforme::EnregistrerInstance("Vantrel")) return 2;
      const bool trouvee = plateforme::InstanceExistante("Vantrel");
      plateforme::LibererInstance("Vantrel");
      return trouvee ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << "1: another user's taken for a running copy, 2: the name not taken, 3: its own copy not "
                          "found";
    ecoute.reset();
    unlink(ancien.c_str());
  }
}

// Another user's program listening at this user's place (put there before
// the folder was closed) is not taken for this user's copy; the start takes
// the name over from it and then finds itself.
TEST(InstanceUnique, EcouteDUnAutreUtilisateurALaPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "two users need root";
  const std::string execution = DossierCourt("instance-place") + "/run";
  Dossier(execution, 0777);
  VariableEnvironnement xdg("XDG_RUNTIME_DIR", execution.c_str());
  const std::string nom = "VantrelPlace" + std::to_string(getpid());
  const std::string chemin = execution + "/" + plateforme::NomInstance(nom.c_str());
  test::EcouteAilleurs ecoute(chemin, Elle);
  ASSERT_TRUE(ecoute.Pret());
  ASSERT_EQ(chmod(execution.c_str(), 0700), 0);
  ASSERT_EQ(plateforme::CheminInstance(nom.c_str()), chemin);
  EXPECT_FALSE(plateforme::InstanceExistante(nom.c_str()));
  ASSERT_TRUE(plateforme::EnregistrerInstance(nom.c_str()));
  EXPECT_TRUE(plateforme::InstanceExistante(nom.c_str()));
  plateforme::LibererInstance(nom.c_str());
  EXPECT_FALSE(plateforme::InstanceExistante(nom.c_str()));
}

// A client of another user that reaches the socket (the folder opened to
// others since) does not bring this user's window forward; one of the user
// does.
TEST(InstanceUnique, UnClientDUnAutreUtilisateurNeFaitPasRevenir) {
  if (geteuid() != 0) GTEST_SKIP() << "two users need root";
  const std::string execution = DossierCourt("instance-client") + "/run";
  Dossier(execution, 0700);
  VariableEnvironnement xdg("XDG_RUNTIME_DIR", execution.c_str());
  const std::string nom = "VantrelClient" + std::to_string(getpid());
  ASSERT_TRUE(plateforme::EnregistrerInstance(nom.c_str()));
  const std::string chemin = plateforme::CheminInstance(nom.c_str());

  CWnd principale;
  ASSERT_TRUE(principale.Create(nullptr, " Vantrel 9.07 ", WS_OVERLAPPED | WS_CAPTION, CRect(0, 0, 200, 100), nullptr, 0));
  plateforme::DefinirFenetrePrincipale(&principale);
  QWidget* w = plateforme::Widget(principale.m_hWnd);
  w->showMinimized();
  QApplication::processEvents();

  ASSERT_EQ(chmod(execution.c_str(), 0711), 0);
  ASSERT_EQ(chmod(chemin.c_str(), 0777), 0);
  EXPECT_EQ(test::EnfantComme(Elle, [&] {
              const int s = Connecter(chemin);
              if (s < 0) return 1;
              const bool ecrit = write(s, "premier plan", 12) == 12;
              close(s);
              return ecrit ? 0 : 2;
            }),
            0);
  QElapsedTimer attente;
  attente.start();
  while (attente.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(w->isMinimized());

  ASSERT_EQ(chmod(execution.c_str(), 0700), 0);
  EXPECT_TRUE(plateforme::InstanceExistante(nom.c_str()));
  attente.restart();
  while (w->isMinimized() && attente.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_FALSE(w->isMinimized());

  plateforme::DefinirFenetrePrincipale(nullptr);
  plateforme::LibererInstance(nom.c_str());
}

// The socket lies in the session's runtime folder only where that is a
// folder of the user's, not a link, closed to the group and others; else in
// .vantrel of the home folder, made private, used only where it is the
// user's own folder; else nowhere, and the name cannot be taken.
TEST(InstanceUnique, DossierPriveSeulement) {
  const bool racine = geteuid() == 0;
  const std::string dossier = test::Temporaire();
  const passwd* p = getpwuid(geteuid());
  const std::string maisonDuCompte = p && p->pw_dir ? p->pw_dir : "";
  const struct {
    const char* cas;
    std::function<void(const std::string& ici)> poser;
    const char* xdg;     // "@" stands for the case's folder; nullptr: unset
    const char* maison;  // likewise, for HOME
    const char* attendu; // the folder used, "@" as above, "~" the account's home; "": none
    bool racine;         // needs root (another user's files)
  } cas[] = {
      {"private runtime folder", [](const std::string& ici) { Dossier(ici + "/run", 0700); }, "@/run", "@/m",
       "@/run", false},
      {"runtime folder open to the group", [](const std::string& ici) { Dossier(ici + "/run", 0750); }, "@/run",
       "@/m", "@/m/.vantrel", false},
      {"runtime folder others may search", [](const std::string& ici) { Dossier(ici + "/run", 0701); }, "@/run",
       "@/m", "@/m/.vantrel", false},
      {"runtime folder the group may write", [](const std::string& ici) { Dossier(ici + "/run", 0720); }, "@/run",
       "@/m", "@/m/.vantrel", false},
      {"another user's runtime folder", [](const std::string& ici) { Dossier(ici + "/run", 0700, Lui); }, "@/run",
       "@/m", "@/m/.vantrel", true},
      {"runtime folder a link to a private folder",
       [](const std::string& ici) {
         Dossier(ici + "/vrai", 0700);
         ASSERT_EQ(symlink("vrai", (ici + "/run").c_str()), 0);
       },
       "@/run", "@/m", "@/m/.vantrel", false},
      {"runtime folder a file", [](const std::string& ici) { test::EcrireOctets(ici + "/run", ""); }, "@/run", "@/m",
       "@/m/.vantrel", false},
      {"runtime folder missing", [](const std::string&) {}, "@/run", "@/m", "@/m/.vantrel", false},
      {"runtime folder relative", [](const std::string& ici) { Dossier(ici + "/run", 0700); }, "run", "@/m",
       "@/m/.vantrel", false},
      {"no runtime folder", [](const std::string&) {}, nullptr, "@/m", "@/m/.vantrel", false},
      {".vantrel of the user's, opened to others",
       [](const std::string& ici) { Dossier(ici + "/m/.vantrel", 0755); }, nullptr, "@/m", "@/m/.vantrel", false},
      {".vantrel a link to a private folder",
       [](const std::string& ici) {
         Dossier(ici + "/vrai", 0700);
         ASSERT_EQ(symlink("../vrai", (ici + "/m/.vantrel").c_str()), 0);
       },
       nullptr, "@/m", "", false},
      {".vantrel another user's", [](const std::string& ici) { Dossier(ici + "/m/.vantrel", 0700, Lui); }, nullptr,
       "@/m", "", true},
      {".vantrel a file", [](const std::string& ici) { test::EcrireOctets(ici + "/m/.vantrel", ""); }, nullptr,
       "@/m", "", false},
      {"HOME another user's: the account's home", [](const std::string& ici) { Dossier(ici + "/lui", 0755, Lui); },
       nullptr, "@/lui", "~/.vantrel", true},
  };
  const std::filesystem::path avant = std::filesystem::current_path();
  // The account's own home gets a folder from one case: it goes again where
  // the run found none.
  const std::string personnel = maisonDuCompte + "/.vantrel";
  struct stat trouve;
  const bool personnelLa = lstat(personnel.c_str(), &trouve) == 0;
  VariableEnvironnement xdg("XDG_RUNTIME_DIR", nullptr), maison("HOME", nullptr);
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    if (c.racine && !racine) continue;
    const std::string ici = dossier + "/" + std::to_string(k++);
    Dossier(ici, 0755);
    Dossier(ici + "/m", 0755);
    c.poser(ici);
    const auto remplacer = [&](const char* modele) {
      std::string r = modele;
      if (r[0] == '@') r = ici + r.substr(1);
      if (r[0] == '~') r = maisonDuCompte + r.substr(1);
      return r;
    };
    xdg.Definir(c.xdg ? remplacer(c.xdg).c_str() : nullptr);
    maison.Definir(remplacer(c.maison).c_str());
    // A relative runtime folder would be looked for from the current one.
    std::filesystem::current_path(ici);
    const std::string chemin = plateforme::CheminInstance("Vantrel");
    std::filesystem::current_path(avant);
    const std::string attendu = *c.attendu ? remplacer(c.attendu) : "";
    EXPECT_EQ(chemin, attendu.empty() ? "" : attendu + "/" + plateforme::NomInstance("Vantrel"));
    struct stat st;
    if (!attendu.empty()) {
      ASSERT_EQ(lstat(attendu.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_uid, geteuid());
      EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;
    } else {
      EXPECT_FALSE(plateforme::EnregistrerInstance("Vantrel"));
    }
  }
  if (!personnelLa) rmdir(personnel.c_str());
}
