#include "tests/common/Test.h"

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer runtime's allocation hooks. GCC installs no
// <sanitizer/allocator_interface.h>, so the one function used is declared
// here as the runtime exports it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#define VANTREL_HOOKS_ALLOCATION 1
#else
#define VANTREL_HOOKS_ALLOCATION 0
#endif

#include "platform/Cp1252.h"
#include "platform/Fichier.h"
#include "platform/NavigateurPages.h"
#include "platform/WinApp.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sstream>
#include <time.h>

// Leaks inside third-party libraries (fonts, the window system) are not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libQt6\nleak:libdbus\nleak:libglib\nleak:libgobject\n"
         "leak:libX11\nleak:libxcb\nleak:libEGL\nleak:libGLX\nleak:libfreetype\nleak:libgdal\n";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace test {

namespace {

plateforme::EnregistreurBoites g_boites;
plateforme::ScriptModal g_dialogues;

std::string NomTestCourant() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "hors-test";
  std::string nom = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : nom)
    if (c == '/') c = '_';
  return nom;
}

class ObservateurBoites : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    g_boites.Effacer();
    g_boites.surImprevue = [](const plateforme::BoiteMontree& b) {
      ADD_FAILURE() << "unscripted message box: \"" << plateforme::Cp1252VersUtf8(b.texte) << "\" (type 0x"
                    << std::hex << b.type << ")";
    };
    g_boites.pendant = nullptr;
    plateforme::DefinirEnregistreurBoites(&g_boites);
    g_dialogues.Effacer();
    g_dialogues.surImprevue = [](const std::string& quoi) { ADD_FAILURE() << quoi; };
    plateforme::DefinirPiloteModal(&g_dialogues);
    plateforme::DefinirLangueInterface(0);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (g_boites.ReponsesRestantes() > 0)
      ADD_FAILURE() << g_boites.ReponsesRestantes() << " scripted message box answer(s) never used";
    g_boites.Effacer();
    if (g_dialogues.ReponsesRestantes() > 0)
      ADD_FAILURE() << g_dialogues.ReponsesRestantes() << " scripted modal window answer(s) never used";
    g_dialogues.Effacer();
  }
};

}  // namespace

plateforme::EnregistreurBoites& Boites() { return g_boites; }
plateforme::ScriptModal& Dialogues() { return g_dialogues; }

std::string Source(const std::string& relatif) {
  return relatif.empty() ? std::string(VANTREL_SOURCE) : std::string(VANTREL_SOURCE) + "/" + relatif;
}

std::string Sortie() {
  std::string dossier = std::string(VANTREL_TEST_SORTIE) + "/" + NomTestCourant();
  std::filesystem::create_directories(dossier);
  return dossier;
}

// The child of a death test (this binary started again for one test) writes
// into its parent's folder, named in the environment, since it ends without
// cleaning; the parent's clean-up at the end of a green run removes it.
constexpr const char* kVariableDossier = "VANTREL_TESTS_DOSSIER";

std::string DossierTemporaireDuProcessus() {
  static const std::string dossier = [] {
    if (const char* herite = std::getenv(kVariableDossier); herite && *herite) return std::string(herite);
    const char* base = std::getenv("TMPDIR");
    std::string d = std::string(base && *base ? base : "/tmp") + "/vantrel-tests-" + std::to_string(::getpid());
    ::setenv(kVariableDossier, d.c_str(), 1);
    return d;
  }();
  return dossier;
}

std::string Temporaire() {
  std::string dossier = DossierTemporaireDuProcessus() + "/" + NomTestCourant();
  std::filesystem::remove_all(dossier);
  std::filesystem::create_directories(dossier);
  return dossier;
}

std::string LireOctets(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void EcrireOctets(const std::string& chemin, const std::string& octets) {
  std::ofstream f(chemin, std::ios::binary);
  f << octets;
}

std::FILE* OuvrirEcriture(const std::string& chemin, const char* mode) {
  if (!mode || !std::strchr("rwa", mode[0])) return nullptr;
  const bool plus = std::strchr(mode, '+') != nullptr;
  int drapeaux = O_CLOEXEC | (plus ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY);
  if (mode[0] == 'w') drapeaux |= O_CREAT | O_TRUNC;
  if (mode[0] == 'a') drapeaux |= O_CREAT | O_APPEND;
  const int fd = open(plateforme::CheminSysteme(chemin.c_str()).c_str(), drapeaux, 0666);
  return fd < 0 ? nullptr : plateforme::FluxDuDescripteur(fd, mode);
}

double SecondesProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

int EnfantSousLimiteTaille(long long limite, const std::function<int()>& fonction) {
  std::fflush(nullptr);
  const pid_t enfant = fork();
  if (enfant < 0) return -1;
  if (enfant == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit l{static_cast<rlim_t>(limite), static_cast<rlim_t>(limite)};
    if (setrlimit(RLIMIT_FSIZE, &l) != 0) _exit(255);
    const int code = fonction();
    std::fflush(nullptr);
    _exit(code);
  }
  int etat = 0;
  if (waitpid(enfant, &etat, 0) != enfant || !WIFEXITED(etat)) return -1;
  return WEXITSTATUS(etat);
}

std::vector<int> EnParallele(int nombre, const std::function<int(int)>& fonction) {
  std::vector<int> etats(static_cast<std::size_t>(std::max(nombre, 0)), -1);
  std::vector<pid_t> enfants;
  int depart[2];
  if (pipe(depart) != 0) return etats;
  std::fflush(nullptr);
  for (int rang = 0; rang < nombre; ++rang) {
    const pid_t enfant = fork();
    if (enfant == 0) {
      alarm(60);
      close(depart[1]);
      // Every child waits here until the parent closes its end: they start
      // together.
      char octet;
      while (read(depart[0], &octet, 1) > 0) {
      }
      close(depart[0]);
      const int code = fonction(rang);
      std::fflush(nullptr);
      _exit(code);
    }
    enfants.push_back(enfant);
  }
  close(depart[0]);
  close(depart[1]);
  for (std::size_t i = 0; i < enfants.size(); ++i) {
    int etat = 0;
    if (enfants[i] > 0 && waitpid(enfants[i], &etat, 0) == enfants[i] && WIFEXITED(etat))
      etats[i] = WEXITSTATUS(etat);
  }
  return etats;
}

DisqueEnPanne::DisqueEnPanne(bool enPanne) {
  if (enPanne)
    plateforme::ForcerDescripteur = [](int) {
      errno = EIO;
      return -1;
    };
}

DisqueEnPanne::~DisqueEnPanne() { plateforme::ForcerDescripteur = fsync; }

namespace {

// The swap of the running EchangeAuRang (the hook is a plain function).
struct Echange {
  std::string a, b;
  int rang = 0, appels = 0;
} EchangeEnCours;

void EchangerAuRang() {
  if (++EchangeEnCours.appels != EchangeEnCours.rang) return;
  renameat2(AT_FDCWD, EchangeEnCours.a.c_str(), AT_FDCWD, EchangeEnCours.b.c_str(), RENAME_EXCHANGE);
}

}  // namespace

EchangeAuRang::EchangeAuRang(const std::string& a, const std::string& b, int rang) {
  EchangeEnCours = Echange{a, b, rang, 0};
  plateforme::AvantAppelFichier = EchangerAuRang;
}

EchangeAuRang::~EchangeAuRang() { plateforme::AvantAppelFichier = nullptr; }

int EchangeAuRang::Appels() const { return EchangeEnCours.appels; }

int EnfantComme(uid_t uid, const std::function<int()>& fonction) {
  std::fflush(nullptr);
  const pid_t enfant = fork();
  if (enfant < 0) return -1;
  if (enfant == 0) {
    // A child that waits for ever fails the test rather than hanging it.
    alarm(120);
    if (geteuid() == 0 && uid != 0 && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(254);
    const int code = fonction();
    std::fflush(nullptr);
    _exit(code);
  }
  int etat = 0;
  if (waitpid(enfant, &etat, 0) != enfant || !WIFEXITED(etat)) return -1;
  return WEXITSTATUS(etat);
}

ProgrammeAilleurs::ProgrammeAilleurs(uid_t uid, const std::function<bool()>& preparer) {
  int tube[2];
  if (pipe(tube) != 0) return;
  std::fflush(nullptr);
  m_enfant = fork();
  if (m_enfant == 0) {
    close(tube[0]);
    // A child left by a test that died ends of itself.
    alarm(600);
    if (geteuid() == 0 && uid != 0 && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(254);
    const char pret = preparer();
    if (write(tube[1], &pret, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(tube[1]);
  char pret = 0;
  m_pret = m_enfant > 0 && read(tube[0], &pret, 1) == 1 && pret;
  close(tube[0]);
}

bool ProgrammeAilleurs::Tuer() {
  if (m_enfant <= 0) return false;
  kill(m_enfant, SIGKILL);
  int etat = 0;
  const bool tue = waitpid(m_enfant, &etat, 0) == m_enfant && WIFSIGNALED(etat);
  m_enfant = -1;
  return tue;
}

EcouteAilleurs::EcouteAilleurs(const std::string& chemin, uid_t uid)
    : ProgrammeAilleurs(uid, [&chemin] {
        umask(0);
        const int s = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::strncpy(adresse.sun_path, chemin.c_str(), sizeof adresse.sun_path - 1);
        return s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 && listen(s, 8) == 0;
      }) {}

VerrouTenuAilleurs::VerrouTenuAilleurs(const std::string& chemin, uid_t uid, mode_t masque)
    : ProgrammeAilleurs(uid, [&chemin, masque] {
        umask(masque);
        static plateforme::VerrouFichier verrou;
        return verrou.Prendre(chemin.c_str(), 1.0) == plateforme::VerrouFichier::Etat::Pris;
      }) {}

namespace {

// The hooks are installed once and cannot be taken back: they record only
// while a measure is open.
std::atomic<int> MesuresOuvertes{0};
std::atomic<std::size_t> PlusGrandBloc{0};

[[maybe_unused]] void NoterAllocation(const volatile void*, std::size_t taille) {
  if (MesuresOuvertes.load(std::memory_order_relaxed) == 0) return;
  std::size_t vu = PlusGrandBloc.load(std::memory_order_relaxed);
  while (taille > vu && !PlusGrandBloc.compare_exchange_weak(vu, taille, std::memory_order_relaxed)) {
  }
}

[[maybe_unused]] void NoterLiberation(const volatile void*) {}

}  // namespace

PlusGrandeAllocation::PlusGrandeAllocation() {
#if VANTREL_HOOKS_ALLOCATION
  static const bool installes = __sanitizer_install_malloc_and_free_hooks(NoterAllocation, NoterLiberation) != 0;
  (void)installes;
#endif
  if (MesuresOuvertes.fetch_add(1) == 0) PlusGrandBloc.store(0);
}

PlusGrandeAllocation::~PlusGrandeAllocation() { MesuresOuvertes.fetch_sub(1); }

std::size_t PlusGrandeAllocation::Octets() const { return PlusGrandBloc.load(); }

bool PlusGrandeAllocation::Mesuree() { return VANTREL_HOOKS_ALLOCATION != 0; }

bool OutilPresent(const char* nom) {
  std::string commande = std::string("command -v ") + nom + " >/dev/null 2>&1";
  return std::system(commande.c_str()) == 0;
}

std::string Executer(const std::string& commande, int* code) {
  std::string sortie;
  FILE* p = ::popen(commande.c_str(), "r");
  if (!p) {
    if (code) *code = -1;
    return sortie;
  }
  char tampon[4096];
  std::size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, p)) > 0) sortie.append(tampon, n);
  int statut = ::pclose(p);
  if (code) *code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
  return sortie;
}

}  // namespace test

int main(int argc, char** argv) {
  // Only a death test's child shares its parent's scratch folder: a run of
  // this binary started by a test for another purpose has its own.
  bool enfantDeMort = false;
  for (int i = 1; i < argc; ++i) enfantDeMort = enfantDeMort || std::strstr(argv[i], "internal_run_death_test");
  if (!enfantDeMort) ::unsetenv(test::kVariableDossier);
  test::DossierTemporaireDuProcessus();
  ::testing::InitGoogleTest(&argc, argv);
  // Hermetic: the sockets of this run's instance names lie in a runtime
  // folder of its own (none is made in the user's home folder), and a copy
  // of the program running on this machine is not this run's.
  const std::string execution = test::DossierTemporaireDuProcessus() + "/execution";
  std::filesystem::create_directories(test::DossierTemporaireDuProcessus());
  if (::mkdir(execution.c_str(), 0700) == 0 || errno == EEXIST) ::setenv("XDG_RUNTIME_DIR", execution.c_str(), 1);
  // Headless: dialogs and drawing run without a display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  plateforme::IsolerInstance("essai");
  // No test ever starts a real browser: pages stay in their window, as
  // where none can be started.
  CNavigateurPages::RemplacerLanceur([](const std::string&, std::function<void()>) { return false; });
  ::testing::UnitTest::GetInstance()->listeners().Append(new test::ObservateurBoites);
  int code = RUN_ALL_TESTS();
  plateforme::TerminerQt();
  // A green run leaves nothing behind; a red one keeps its files to look at.
  if (code == 0) {
    std::error_code ignore;
    std::filesystem::remove_all(test::DossierTemporaireDuProcessus(), ignore);
  }
  return code;
}
