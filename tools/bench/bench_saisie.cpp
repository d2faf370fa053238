// Digitising in a large zones document: adding digitised arcs with automatic
// join, crossings off then on, through the spatial index beside the plain
// loops over every arc on the same sequence; and the nearest-arc search of a
// click at full capacity. Run from an optimised tree:
//   build/bench/tools/bench/bench_saisie
// VANTREL_BENCH_AJOUTS sets the number of adds (10,000), VANTREL_BENCH_ORACLE
// the number of them also run through the plain loops (300).
#include "commun/PreferencesGlobales.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/IndexArcs.h"
#include "editing/SourceArcs.h"
#include "editing/TamponSaisie.h"
#include "tools/bench/Mediane.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

int Entier(const char* nom, int defaut) {
  const char* v = std::getenv(nom);
  return v ? std::max(1, std::atoi(v)) : defaut;
}

// The plain loops: every arc for every search, every window at the end.
class SourceLitterale : public SourceArcs {
 public:
  void Preparer(const CDocumentVecteur&) override {}
  void ArcsRecouvrant(const CDocumentVecteur& doc, double, double, double, double, int depuis,
                      std::vector<int>& sortie) override {
    sortie.clear();
    for (int i = depuis + 1; i < doc.NombreArcs; ++i) sortie.push_back(i);
  }
  void ArcsAuNoeud(const CDocumentVecteur& doc, double, double, std::vector<int>& sortie) override {
    sortie.clear();
    for (int i = 0; i < doc.NombreArcs; ++i) sortie.push_back(i);
  }
  void ArcChange(const CDocumentVecteur&, int) override {}
  void Terminer(CDocumentVecteur& doc) override { doc.CalculerFenetresArcs(); }
};

// A zones network: n x n nodes 1 arc-minute apart joined by arcs of
// `intermediaires` inner vertices at most.
std::unique_ptr<CDocumentVecteur> Reseau(int cote, int maxIntermediaires, unsigned graine) {
  auto doc = std::make_unique<CDocumentVecteur>();
  doc->CreerEntete("banc", 50000, "banc", 0, 2, 12);
  std::mt19937 alea(graine);
  std::uniform_int_distribution<int> intermediaires(0, maxIntermediaires);
  std::uniform_real_distribution<double> bruit(-0.2, 0.2);
  int numero = 0;
  auto relier = [&](double ax, double ay, double bx, double by) {
    if (doc->NombreArcs >= CDocumentVecteur::MaxArcs) return;
    const int k = intermediaires(alea);
    auto* arc = new CArc(k + 2);
    arc->Sommets[0].Definir(ax, ay);
    for (int m = 1; m <= k; ++m) {
      const double t = static_cast<double>(m) / (k + 1);
      arc->Sommets[static_cast<std::size_t>(m)].Definir(ax + t * (bx - ax) + (ay == by ? 0.0 : bruit(alea)),
                                                        ay + t * (by - ay) + (ay == by ? bruit(alea) : 0.0));
    }
    arc->Sommets[static_cast<std::size_t>(k + 1)].Definir(bx, by);
    arc->NombreSommets = k + 2;
    arc->ZoneGauche = 20 + numero % 50;
    arc->ZoneDroite = 2;
    arc->CalculerFenetre();
    doc->Arcs[doc->NombreArcs++] = arc;
    ++numero;
  };
  for (int i = 0; i < cote; ++i)
    for (int j = 0; j < cote; ++j) {
      const double x = -3000.0 + i, y = 3000.0 + j;
      if (i + 1 < cote) relier(x, y, x + 1, y);
      if (j + 1 < cote) relier(x, y, x, y + 1);
    }
  return doc;
}

// Digitised arcs of 2-50 points whose ends lie within the gap of existing
// arcs; half of them walk far enough to cross some arcs.
std::vector<std::vector<CPointQuiral>> Sequence(const CDocumentVecteur& doc, int nombre, int cote, unsigned graine) {
  std::mt19937 alea(graine);
  std::uniform_int_distribution<int> points(2, 50), arc(0, doc.NombreArcs - 1);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<std::vector<CPointQuiral>> sequence;
  auto pres = [&] {
    const CArc* a = doc.Arcs[arc(alea)];
    const CPointQuiral& p = a->Sommets[static_cast<std::size_t>(a->NombreSommets / 2)];
    return CPointQuiral(p.x + (u(alea) - 0.5) * 0.05, p.y + (u(alea) - 0.5) * 0.05);
  };
  for (int s = 0; s < nombre; ++s) {
    std::vector<CPointQuiral> p{pres()};
    const int n = points(alea);
    // Half of them cross a few arcs: about two arc-minutes in all.
    const bool traverse = s % 2 == 0;
    for (int k = 1; k < n - 1; ++k) {
      const CPointQuiral& d = p.back();
      const double pas = traverse ? 4.0 / n : 0.002;
      const double x = std::clamp(d.x + (u(alea) - 0.5) * pas, -3000.0, -3000.0 + cote);
      const double y = std::clamp(d.y + (u(alea) - 0.5) * pas, 3000.0, 3000.0 + cote);
      p.emplace_back(x, y);
    }
    if (traverse) {
      // Ends beside the network node nearest to the walk's end.
      const CPointQuiral& d = p.back();
      p.emplace_back(std::round(d.x) + 0.01, std::round(d.y) - 0.01);
    } else {
      const CPointQuiral d = p.back();
      p.emplace_back(d.x + 0.001, d.y + 0.001);
    }
    sequence.push_back(std::move(p));
  }
  return sequence;
}

double Ajouter(CDocumentVecteur& doc, const std::vector<CPointQuiral>& points) {
  TamponSaisieObjet.Vider();
  for (const CPointQuiral& p : points) TamponSaisieObjet.AjouterPoint(p.x, p.y);
  const auto debut = Horloge::now();
  doc.AjouterArcSaisi(0, 0);
  return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}

void Ajouts(int autoIntersection) {
  const int cote = 224;  // about 100,000 arcs
  const int nombre = Entier("VANTREL_BENCH_AJOUTS", 10000);
  const int oracle = std::min(nombre, Entier("VANTREL_BENCH_ORACLE", 300));
  Preferences.AutoIntersection = autoIntersection;
  auto rapide = Reseau(cote, 8, 7);
  auto lent = Reseau(cote, 8, 7);
  const auto sequence = Sequence(*rapide, nombre, cote, 11);
  std::printf("\nDigitised arcs, %d adds to a zones document of %d arcs, automatic join on, crossings %s\n", nombre,
              rapide->NombreArcs, autoIntersection ? "on" : "off");
  // The index is built once for the document (at its first use); the adds
  // then keep it current.
  const auto debut = Horloge::now();
  IndexDocument.Preparer(*rapide);
  std::printf("  index built in %.1f ms\n", std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
  // The first adds alternate between the index and the plain loops on two
  // copies of the same document; the rest run through the index alone.
  SourceLitterale litterale;
  std::vector<double> temps, tempsIndexPrefixe, tempsBoucles;
  std::vector<int> reconstruit(static_cast<std::size_t>(nombre), 0);
  for (int s = 0; s < nombre; ++s) {
    const int reconstructions = IndexDocument.Reconstructions();
    const double t = Ajouter(*rapide, sequence[static_cast<std::size_t>(s)]);
    reconstruit[static_cast<std::size_t>(s)] = IndexDocument.Reconstructions() - reconstructions;
    temps.push_back(t);
    if (s < oracle) {
      tempsIndexPrefixe.push_back(t);
      const unsigned long long generation = CArc::Generation;
      SourceArcsEssai = &litterale;
      tempsBoucles.push_back(Ajouter(*lent, sequence[static_cast<std::size_t>(s)]));
      SourceArcsEssai = nullptr;
      CArc::Generation = generation;  // the other document's arcs
      if (s == oracle - 1 && rapide->NombreArcs != lent->NombreArcs)
        std::printf("  the index and the plain loops disagree: %d arcs against %d\n", rapide->NombreArcs,
                    lent->NombreArcs);
    }
  }
  double somme = 0.0;
  for (double t : temps) somme += t;
  std::vector<double> tries = temps;
  std::sort(tries.begin(), tries.end());
  const double p99 = tries[static_cast<std::size_t>(0.99 * static_cast<double>(tries.size() - 1))];
  std::printf("  index: mean %.3f ms, median %.3f ms, 99th percentile %.3f ms, max %.3f ms per add; %d arcs after\n",
              somme / nombre, Mediane(temps), p99, tries.back(), rapide->NombreArcs);
  // The slowest adds, with what they did: a rebuilt index would show here.
  std::vector<int> ordre(static_cast<std::size_t>(nombre));
  for (int s = 0; s < nombre; ++s) ordre[static_cast<std::size_t>(s)] = s;
  std::partial_sort(ordre.begin(), ordre.begin() + std::min(nombre, 3), ordre.end(), [&](int a, int b) {
    return temps[static_cast<std::size_t>(a)] > temps[static_cast<std::size_t>(b)];
  });
  for (int k = 0; k < std::min(nombre, 3); ++k) {
    const auto s = static_cast<std::size_t>(ordre[static_cast<std::size_t>(k)]);
    std::printf("  slow add #%zu: %.3f ms, %zu points, index rebuilt %d times\n", s, temps[s], sequence[s].size(),
                reconstruit[s]);
  }
  std::printf("  first %d adds: index median %.3f ms, plain loops median %.3f ms, ratio loops/index %.1f\n", oracle,
              Mediane(tempsIndexPrefixe), Mediane(tempsBoucles), Mediane(tempsBoucles) / Mediane(tempsIndexPrefixe));
}

// Nearest arc of a click at full capacity: 500,000 arcs of 10-50 vertices.
void BM_ChercherArcProche(benchmark::State& etat) {
  static std::unique_ptr<CDocumentVecteur> doc;
  if (!doc) {
    doc = std::make_unique<CDocumentVecteur>();
    doc->CreerEntete("banc", 50000, "banc", 0, 2, 12);
    std::mt19937 alea(3);
    std::uniform_int_distribution<int> sommets(10, 50);
    std::uniform_real_distribution<double> x(-6000.0, 6000.0), y(1000.0, 9000.0), pas(-0.5, 0.5);
    for (int i = 0; i < CDocumentVecteur::MaxArcs; ++i) {
      const int n = sommets(alea);
      auto* arc = new CArc(n);
      double px = x(alea), py = y(alea);
      for (int k = 0; k < n; ++k) {
        arc->Sommets[static_cast<std::size_t>(k)].Definir(px, py);
        px += pas(alea);
        py += pas(alea);
      }
      arc->NombreSommets = n;
      arc->CalculerFenetre();
      doc->Arcs[doc->NombreArcs++] = arc;
    }
  }
  std::mt19937 alea(5);
  std::uniform_real_distribution<double> x(-6000.0, 6000.0), y(1000.0, 9000.0);
  IndexDocument.Preparer(*doc);  // built once, outside the clicks
  for (auto _ : etat) {
    double d;
    benchmark::DoNotOptimize(doc->ChercherArcProche(x(alea), y(alea), d));
  }
}
BENCHMARK(BM_ChercherArcProche)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  // A fine screen: the snapping gap of 6 pixels is 0.06 arc-minute.
  Liens.MetresParPixel = [] { return 18.52; };
  Ajouts(0);
  Ajouts(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
