// Filling a sorted list box with one item per object of a large document
// (the objects list), each item given its object index as item data.
#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/ModeleDialogue.h"
#include "platform/PiloteDialogue.h"
#include "platform/WinApp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace plateforme;

// LBS_SORT makes AddString insert each string at its sorted place and return that index, which is
// why SetItemData is given that return value.
const ControleModele kControles[] = {
    {1092, CTRL_LISTE, "", LBS_SORT | LBS_MULTIPLESEL | LBS_NOTIFY},
    {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON},
};
// Dialog template 9990 is registered once per benchmark call and instantiated by CDialog(9990).
const ModeleDialogue kModele{9990, "Objects", kControles, 2};

void RemplirListeTriee(benchmark::State& etat) {
  EnregistrerModeleDialogue(&kModele);
  const int n = static_cast<int>(etat.range(0));
  for (auto _ : etat) {
    // A new dialog on each iteration, so every fill starts from an empty list; opening it is
    // inside the timed loop.
    CDialog d(9990);
    Pilote p = Pilote::Ouvrir(d);
    auto* liste = static_cast<CListBox*>(d.GetDlgItem(1092));
    unsigned x = 12345;
    for (int i = 0; i < n; ++i) {
      // A fixed 32-bit linear congruential sequence (unsigned arithmetic wraps) adds the same keys
      // in the same unsorted order on every run. Taking it modulo 1000000 allows duplicate keys.
      x = x * 1103515245u + 12345u;
      char cle[32];
      std::snprintf(cle, sizeof cle, "Parcelle %u", x % 1000000u);
      liste->SetItemData(liste->AddString(cle), static_cast<DWORD_PTR>(i));
    }
    // The search from -1 covers the whole list, and DoNotOptimize keeps its result.
    benchmark::DoNotOptimize(liste->FindStringExact(-1, "Parcelle 999999"));
  }
  etat.SetItemsProcessed(etat.iterations() * n);
}
BENCHMARK(RemplirListeTriee)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  plateforme::TerminerQt();
  return 0;
}
