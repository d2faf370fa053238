// Start-up: the program beside a bare Qt main window (fenetre_qt_nue) and
// the same window with a menu bar and a status text (fenetre_qt_nue
// --textes: the fonts any window with text loads), each started N times,
// interleaved (the order turns at each round), on the X display of DISPLAY
// (tools/bench/bench_demarrage.sh starts an Xvfb of its own). For each start
// the clock runs from the fork to
//   - "painted": the first pixels land inside a mapped top-level window (a
//     DAMAGE rectangle of the root window, which holds its inferiors'
//     drawing);
//   - "mapped": that window was mapped (the root window's MapNotify);
// and the process's CPU time (every thread, /proc/PID/task/*/schedstat) is
// read at "painted". The process is then killed. Medians, and the ratios
// of the program to each window. The first start of each is a warm-up (page cache
// warm from then on) and is not counted.
//   bench_demarrage GIS_ROOT PROGRAM BARE_WINDOW [repetitions]
#include "tools/bench/Mediane.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Horloge = std::chrono::steady_clock;

struct Mesure {
  double carte = 0;     // ms to the mapping of the first window painted
  double peinture = 0;  // ms to its first pixels
  double cpu = 0;       // ms of CPU of the process up to its first pixels
};

struct Rectangle {
  int x = 0, y = 0, largeur = 0, hauteur = 0;
};

double Millisecondes(Horloge::time_point debut) {
  return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}

// CPU time of every thread of the process, in ms.
double CpuProcessus(pid_t pid) {
  double ns = 0;
  std::error_code erreur;
  for (const auto& tache : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", erreur)) {
    std::ifstream f(tache.path() / "schedstat");
    double n = 0;
    if (f >> n) ns += n;
  }
  return ns / 1e6;
}

void ViderRepertoire(const std::string& repertoire) {
  std::error_code erreur;
  for (const auto& e : std::filesystem::directory_iterator(repertoire, erreur)) std::filesystem::remove_all(e, erreur);
}

class Banc {
 public:
  Banc(Display* d, std::string racine, std::string temporaire)
      : d_(d), racine_(std::move(racine)), temporaire_(std::move(temporaire)) {
    int erreurBase = 0;
    if (!XDamageQueryExtension(d_, &evenementDamage_, &erreurBase)) {
      std::fprintf(stderr, "The X server has no DAMAGE extension.\n");
      std::exit(1);
    }
    racineX_ = DefaultRootWindow(d_);
    XSelectInput(d_, racineX_, SubstructureNotifyMask);
    damage_ = XDamageCreate(d_, racineX_, XDamageReportRawRectangles);
    XSync(d_, False);
  }

  // One start of programme; false when it showed nothing within 60 s.
  bool Demarrer(const std::string& programme, const char* argument, Mesure& m) {
    Vider();
    const auto debut = Horloge::now();
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(racine_.c_str()) != 0) _exit(126);
      const int nul = open("/dev/null", O_WRONLY);
      dup2(nul, 1);
      dup2(nul, 2);
      // Local sockets (the one-copy check) in a folder emptied after each
      // start, so that a killed start leaves nothing to the next one.
      setenv("TMPDIR", temporaire_.c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      unsetenv("VANTREL_TEST_SERVEUR_WEB");
      execl(programme.c_str(), programme.c_str(), argument, static_cast<char*>(nullptr));
      _exit(127);
    }
    // Top-level windows of the start, and the time each was mapped (a
    // window shown then hidden at once does not count).
    std::map<Window, Rectangle> fenetres;
    std::map<Window, double> cartes;
    bool peinte = false;
    while (!peinte && Millisecondes(debut) < 60000) {
      if (!XPending(d_)) {
        pollfd p{ConnectionNumber(d_), POLLIN, 0};
        poll(&p, 1, 100);
        continue;
      }
      XEvent e;
      XNextEvent(d_, &e);
      if (e.type == CreateNotify && e.xcreatewindow.parent == racineX_) {
        const auto& c = e.xcreatewindow;
        fenetres[c.window] = {c.x, c.y, c.width, c.height};
      } else if (e.type == ConfigureNotify && e.xconfigure.event == racineX_) {
        const auto& c = e.xconfigure;
        fenetres[c.window] = {c.x, c.y, c.width, c.height};
      } else if (e.type == MapNotify && e.xmap.event == racineX_ && !e.xmap.override_redirect) {
        cartes[e.xmap.window] = Millisecondes(debut);
      } else if (e.type == UnmapNotify && e.xunmap.event == racineX_) {
        cartes.erase(e.xunmap.window);
      } else if (e.type == evenementDamage_ + XDamageNotify) {
        const XRectangle& a = reinterpret_cast<XDamageNotifyEvent*>(&e)->area;
        for (const auto& [fenetre, instant] : cartes) {
          const Rectangle& r = fenetres[fenetre];
          if (a.x < r.x + r.largeur && r.x < a.x + a.width && a.y < r.y + r.hauteur && r.y < a.y + a.height) {
            m.carte = instant;
            m.peinture = Millisecondes(debut);
            m.cpu = CpuProcessus(pid);
            peinte = true;
            break;
          }
        }
      }
    }
    kill(pid, SIGKILL);
    int etat = 0;
    waitpid(pid, &etat, 0);
    Vider();
    ViderRepertoire(temporaire_);
    return peinte;
  }

 private:
  // Forgets the events and damage left by the previous start.
  void Vider() {
    XSync(d_, False);
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
    }
    XDamageSubtract(d_, damage_, None, None);
    XSync(d_, False);
  }

  Display* d_;
  std::string racine_;
  std::string temporaire_;
  Window racineX_ = 0;
  Damage damage_ = 0;
  int evenementDamage_ = 0;
};

void Afficher(const char* nom, const std::vector<Mesure>& v, Mesure& medianes) {
  std::vector<double> c, p, u;
  for (const Mesure& m : v) {
    c.push_back(m.carte);
    p.push_back(m.peinture);
    u.push_back(m.cpu);
  }
  medianes = {Mediane(c), Mediane(p), Mediane(u)};
  std::printf("%-22s mapped %8.1f ms   painted %8.1f ms   CPU to paint %8.1f ms\n", nom, medianes.carte,
              medianes.peinture, medianes.cpu);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s GIS_ROOT PROGRAM BARE_WINDOW [repetitions]\n", argv[0]);
    return 2;
  }
  const std::string racine = std::filesystem::absolute(argv[1]).string();
  const std::string programme = std::filesystem::absolute(argv[2]).string();
  const std::string nue = std::filesystem::absolute(argv[3]).string();
  const int repetitions = argc > 4 ? std::atoi(argv[4]) : 21;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "No X display (DISPLAY=%s).\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    return 1;
  }
  char modele[] = "/tmp/bench_demarrage.XXXXXX";
  if (!mkdtemp(modele)) return 1;
  Banc banc(d, racine, modele);

  struct Demarre {
    const char* nom;
    std::string programme;
    const char* argument;  // null: none
    std::vector<Mesure> mesures;
    Mesure medianes;
  } demarres[] = {
      {"program", programme, nullptr, {}, {}},
      {"bare Qt main window", nue, nullptr, {}, {}},
      {"same with texts", nue, "--textes", {}, {}},
  };
  constexpr int n = sizeof demarres / sizeof demarres[0];
  Mesure m;
  for (int i = -1; i < repetitions; ++i) {
    for (int k = 0; k < n; ++k) {
      Demarre& demarre = demarres[(i + n + k) % n];
      if (!banc.Demarrer(demarre.programme, demarre.argument, m)) {
        std::fprintf(stderr, "%s showed no window within 60 s.\n", demarre.nom);
        return 1;
      }
      if (i >= 0) demarre.mesures.push_back(m);  // the first round warms the page cache
    }
  }
  std::filesystem::remove_all(modele);
  XCloseDisplay(d);

  std::printf("%d interleaved starts each, page cache warm, medians (wall clock from fork):\n", repetitions);
  for (Demarre& demarre : demarres) Afficher(demarre.nom, demarre.mesures, demarre.medianes);
  const Mesure& a = demarres[0].medianes;
  for (int k = 1; k < n; ++k) {
    const Mesure& b = demarres[k].medianes;
    std::printf("ratio to %-13s mapped %8.3f      painted %8.3f      CPU to paint %8.3f\n",
                k == 1 ? "bare window" : "with texts", a.carte / b.carte, a.peinture / b.peinture, a.cpu / b.cpu);
  }
  return 0;
}
