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

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace {

// CPU time of the whole process (every thread), in milliseconds.
double CpuProcessusMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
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

// Five seconds of the shown frame's message loop with nothing to do.
void CadreInactifCinqSecondes(benchmark::State& etat) {
  Attendre(500);  // the first paints and idle passes of the new window
  double cpu = 0;
  for (auto _ : etat) {
    const double avant = CpuProcessusMs();
    Attendre(5000);
    cpu = CpuProcessusMs() - avant;
    etat.SetIterationTime(cpu / 1e3);
  }
  etat.counters["cpu_ms"] = cpu;
}
BENCHMARK(CadreInactifCinqSecondes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// One whole paint of the empty view, as a window exposed again asks for it.
void PeintureVueVide(benchmark::State& etat) {
  QWidget* w = WidgetVue();
  if (!w) {
    etat.SkipWithError("no view");
    return;
  }
  for (auto _ : etat) w->repaint();
  etat.counters["pixels"] = static_cast<double>(w->width()) * w->height();
}
BENCHMARK(PeintureVueVide)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  plateforme::IsolerInstance("bench");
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
