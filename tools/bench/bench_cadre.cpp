// The program's frame on the demo GIS root, as a user starts it: the CPU
// time it uses while shown with nothing to do (expected 0), and the time of
// one full paint of the empty view (background fill and showing it).
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise; for
// figures on a real X server: QT_QPA_PLATFORM=xcb DISPLAY=:N bench_cadre
#include "platform/Fichier.h"
#include "platform/FenetreQt.h"
#include "platform/PiloteDialogue.h"
#include "platform/WinApp.h"
#include "shell/MainFrame.h"
#include "shell/ObjetsGlobaux.h"
#include "resources/IdentifiantsBase.h"
#include "resources/IdentifiantsShell.h"
#include "database/SessionBase.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

// CPU time of the whole process (every thread, the window system's reader
// included), in milliseconds.
double CpuProcessusMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// CPU time of the calling thread (the one running the message loop), in milliseconds.
double CpuFilMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void Attendre(int ms) {
  QEventLoop boucle;
  QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
  boucle.exec();
}

QWidget* WidgetVue() {
  CView* vue = CadrePrincipal ? CadrePrincipal->GetActiveView() : nullptr;
  return vue ? plateforme::Widget(vue->m_hWnd) : nullptr;
}

// Counts the events the application delivers (paints included).
class CompteurEvenements : public QObject {
 public:
  long nombre = 0;
  bool eventFilter(QObject*, QEvent*) override {
    ++nombre;
    return false;
  }
};

// Five seconds of the shown frame's message loop with nothing to do.
void CadreInactifCinqSecondes(benchmark::State& etat) {
  Attendre(2000);  // the first paints and idle passes of the new window
  double cpu = 0;
  CompteurEvenements compteur;
  QCoreApplication::instance()->installEventFilter(&compteur);
  double fil = 0;
  for (auto _ : etat) {
    const double avant = CpuProcessusMs(), avantFil = CpuFilMs();
    Attendre(5000);
    cpu = CpuProcessusMs() - avant;
    fil = CpuFilMs() - avantFil;
    etat.SetIterationTime(fil / 1e3);
  }
  QCoreApplication::instance()->removeEventFilter(&compteur);
  // What entering and leaving a wait costs by itself: a wait of 50 ms.
  const double avantReference = CpuFilMs();
  Attendre(50);
  etat.counters["wait_itself_ms"] = CpuFilMs() - avantReference;
  etat.counters["thread_cpu_ms"] = fil;
  etat.counters["process_cpu_ms"] = cpu;
  // The timer that ends the wait is the only one expected.
  etat.counters["events"] = static_cast<double>(compteur.nombre);
}
BENCHMARK(CadreInactifCinqSecondes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// One whole paint of the empty view, as an invalidation asks for it.
void PeintureVueVide(benchmark::State& etat) {
  QWidget* w = WidgetVue();
  if (!w) {
    etat.SkipWithError("no view");
    return;
  }
  Attendre(1000);  // shown and exposed: a hidden window would not paint
  CView* vue = CadrePrincipal->GetActiveView();
  CompteurEvenements compteur;
  w->installEventFilter(&compteur);
  // Invalidated first: a paint with nothing invalid only shows the surface.
  for (auto _ : etat) {
    vue->Invalidate(TRUE);
    w->repaint();
  }
  w->removeEventFilter(&compteur);
  etat.counters["pixels"] = static_cast<double>(w->width()) * w->height();
  // One paint event reaches the view per repetition.
  etat.counters["paints_per_iteration"] = static_cast<double>(compteur.nombre) / static_cast<double>(etat.iterations());
}
BENCHMARK(PeintureVueVide)->Unit(benchmark::kMicrosecond);

// Base > Open of the demonstration database to its first paint, as the user
// chooses it (the dialog answered OK with its first database), then one
// paint of the view with the database open. Runs after the empty-frame
// measures (registered last); each open is followed by Base > Close.
void OuvertureDemoJusquALaPeinture(benchmark::State& etat) {
  QWidget* w = WidgetVue();
  if (!w) {
    etat.SkipWithError("no view");
    return;
  }
  plateforme::ScriptModal script;
  script.surImprevue = [](const std::string&) {};
  plateforme::DefinirPiloteModal(&script);
  for (auto _ : etat) {
    script.Repondre(IDD_BASE_OUVRIR, [](plateforme::Pilote& p) { p.Cliquer(IDOK); });
    CadrePrincipal->SendMessage(WM_COMMAND, ID_BASE_OUVRIR);
    w->repaint();
    etat.PauseTiming();
    if (!BaseOuverte.Ouverte) {
      etat.SkipWithError("the demonstration database did not open");
      break;
    }
    CadrePrincipal->SendMessage(WM_COMMAND, ID_BASE_FERMER);
    QApplication::processEvents();
    etat.ResumeTiming();
  }
  plateforme::DefinirPiloteModal(nullptr);
}
BENCHMARK(OuvertureDemoJusquALaPeinture)->Unit(benchmark::kMillisecond)->Iterations(5);

void PeintureDemo(benchmark::State& etat) {
  QWidget* w = WidgetVue();
  if (!w) {
    etat.SkipWithError("no view");
    return;
  }
  plateforme::ScriptModal script;
  script.surImprevue = [](const std::string&) {};
  script.Repondre(IDD_BASE_OUVRIR, [](plateforme::Pilote& p) { p.Cliquer(IDOK); });
  plateforme::DefinirPiloteModal(&script);
  CadrePrincipal->SendMessage(WM_COMMAND, ID_BASE_OUVRIR);
  plateforme::DefinirPiloteModal(nullptr);
  if (!BaseOuverte.Ouverte) {
    etat.SkipWithError("the demonstration database did not open");
    return;
  }
  Attendre(500);
  CView* vue = CadrePrincipal->GetActiveView();
  for (auto _ : etat) {
    vue->Invalidate(TRUE);
    w->repaint();
  }
  etat.counters["pixels"] = static_cast<double>(w->width()) * w->height();
  CadrePrincipal->SendMessage(WM_COMMAND, ID_BASE_FERMER);
}
BENCHMARK(PeintureDemo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  plateforme::IsolerInstance("bench");
  // The start asks which database to open: cancelled, the view stays empty.
  plateforme::ScriptModal dialogues;
  dialogues.surImprevue = [](const std::string&) {};
  plateforme::DefinirPiloteModal(&dialogues);
  const std::string racine = std::string(VANTREL_SOURCE) + "/data/demo";
  // Start-up shows the database-open dialog: cancelled, the frame stays
  // without a database, its view empty.
  plateforme::ScriptModal script;
  script.Repondre(IDD_BASE_OUVRIR, [](plateforme::Pilote& p) { p.Cliquer(IDCANCEL); });
  plateforme::DefinirPiloteModal(&script);
  if (!plateforme::ChangerRepertoire(racine.c_str()) || !ApplicationVantrel.InitInstance() || !CadrePrincipal) {
    std::fprintf(stderr, "the program did not start on %s\n", racine.c_str());
    return 1;
  }
  plateforme::DefinirPiloteModal(nullptr);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CadrePrincipal->DestroyWindow();
  ApplicationVantrel.ExitInstance();
  plateforme::TerminerQt();
  return 0;
}
