// Forward and inverse of 1,000,000 positions per projection type, by our
// transforms and by PROJ's proj_trans_generic on the same positions; prints
// both throughputs and their ratio at the end.
#include "geodesy/Projection.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kNombre = 1000000;

struct Cas {
  int type;
  const char* nom;
  const char* proj;
  double lonMin, lonMax, latMin, latMax;  // degrees
};

// The records below and these PROJ definitions describe the same projections.
const Cas kCas[] = {
    {2, "UTM 31N", "+proj=tmerc +lon_0=3 +k_0=0.9996 +x_0=500000 +y_0=0 +ellps=WGS84", 0, 6, -80, 84},
    {4, "Lambert93", "+proj=lcc +lat_1=44 +lat_2=49 +lat_0=46.5 +lon_0=3 +x_0=700000 +y_0=6600000 +ellps=GRS80", -10,
     15, 35, 60},
    {5, "Mercator", "+proj=merc +lon_0=0 +ellps=WGS84", -180, 180, -80, 80},
    {31, "WebMercator", "+proj=merc +lon_0=0 +R=6378137", -180, 180, -85, 85},
    {34, "Lambert azimutal", "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +R=6378137", -20, 40, 30, 75},
};

void Construire(int type, CProjection& p) {
  switch (type) {
    case 2:
      p.DefinirType(2);
      p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
      p.DefinirFacteurEchelle(0.9996);
      p.DefinirFausseOrigine(500000, 0);
      break;
    case 4:
      p.DefinirType(4);
      p.DefinirEllipsoideParCode(7019);
      p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
      p.DefinirLatitudeOrigineDms(46, 30, 0.0, 0);
      p.DefinirParallele1Dms(44, 0, 0.0, 0);
      p.DefinirParallele2Dms(49, 0, 0.0, 0);
      p.DefinirFausseOrigine(700000, 6600000);
      break;
    case 5:
      p.DefinirType(5);
      break;
    case 31:
      p.DefinirWebMercator();
      break;
    case 34:
      p.DefinirType(34);
      p.DefinirEllipsoideParCode(7019);
      p.DefinirMeridienCentralDms(10, 0, 0.0, 0);
      p.DefinirLatitudeOrigineDms(52, 0, 0.0, 0);
      p.DefinirFausseOrigine(4321000, 3210000);
      break;
  }
  p.Finaliser();
}

// The positions of a case: degrees, then arc-minutes, and their projection.
struct Donnees {
  std::vector<double> lonDeg, latDeg;         // degrees
  std::vector<double> longitude, colatitude;  // arc-minutes
  std::vector<double> x, y;                   // metres
};

const Donnees& DonneesDe(const Cas& c) {
  static std::map<int, Donnees> cache;
  auto [it, nouveau] = cache.try_emplace(c.type);
  Donnees& d = it->second;
  if (nouveau) {
    std::mt19937 aleatoire(12345);
    std::uniform_real_distribution<double> lon(c.lonMin, c.lonMax), lat(c.latMin, c.latMax);
    CProjection p;
    Construire(c.type, p);
    for (auto* v : {&d.lonDeg, &d.latDeg, &d.longitude, &d.colatitude, &d.x, &d.y}) v->resize(kNombre);
    for (int i = 0; i < kNombre; ++i) {
      d.lonDeg[i] = lon(aleatoire);
      d.latDeg[i] = lat(aleatoire);
      d.longitude[i] = d.lonDeg[i] * 60;
      d.colatitude[i] = 5400 - d.latDeg[i] * 60;
      p.ConvertirGeoVersProjection(d.longitude[i], d.colatitude[i], d.x[i], d.y[i]);
    }
  }
  return d;
}

void NotreDirect(benchmark::State& etat, const Cas* c) {
  const Donnees& d = DonneesDe(*c);
  CProjection p;
  Construire(c->type, p);
  std::vector<double> x(kNombre), y(kNombre);
  for (auto _ : etat) {
    for (int i = 0; i < kNombre; ++i) p.ConvertirGeoVersProjection(d.longitude[i], d.colatitude[i], x[i], y[i]);
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
  etat.SetItemsProcessed(etat.iterations() * kNombre);
}

void NotreInverse(benchmark::State& etat, const Cas* c) {
  const Donnees& d = DonneesDe(*c);
  CProjection p;
  Construire(c->type, p);
  std::vector<double> lon(kNombre), colat(kNombre);
  for (auto _ : etat) {
    for (int i = 0; i < kNombre; ++i) p.ConvertirProjectionVersGeo(d.x[i], d.y[i], lon[i], colat[i]);
    benchmark::DoNotOptimize(lon.data());
    benchmark::ClobberMemory();
  }
  etat.SetItemsProcessed(etat.iterations() * kNombre);
}

void Proj(benchmark::State& etat, const Cas* c, PJ_DIRECTION sens) {
  const Donnees& d = DonneesDe(*c);
  PJ_CONTEXT* contexte = proj_context_create();
  PJ* pj = proj_create(contexte, c->proj);
  if (!pj) {
    etat.SkipWithError("proj_create failed");
    proj_context_destroy(contexte);
    return;
  }
  std::vector<double> u(kNombre), v(kNombre);
  for (auto _ : etat) {
    etat.PauseTiming();
    // PROJ works in place, on radians for the forward.
    if (sens == PJ_FWD) {
      for (int i = 0; i < kNombre; ++i) {
        u[i] = proj_torad(d.lonDeg[i]);
        v[i] = proj_torad(d.latDeg[i]);
      }
    } else {
      u = d.x;
      v = d.y;
    }
    etat.ResumeTiming();
    proj_trans_generic(pj, sens, u.data(), sizeof(double), kNombre, v.data(), sizeof(double), kNombre, nullptr, 0, 0,
                       nullptr, 0, 0);
    benchmark::DoNotOptimize(u.data());
    benchmark::ClobberMemory();
  }
  etat.SetItemsProcessed(etat.iterations() * kNombre);
  proj_destroy(pj);
  proj_context_destroy(contexte);
}

// Keeps the console report and notes each benchmark's positions per second.
class Rapporteur : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred && r.real_accumulated_time > 0)
        debits[r.benchmark_name()] = static_cast<double>(r.iterations) * kNombre / r.real_accumulated_time;
  }
  std::map<std::string, double> debits;
};

std::string Nom(const char* qui, const char* sens, const Cas& c) {
  return std::string(qui) + "/" + sens + "/" + std::to_string(c.type);
}

}  // namespace

int main(int argc, char** argv) {
  for (const Cas& c : kCas) {
    benchmark::RegisterBenchmark(Nom("Vantrel", "direct", c).c_str(), NotreDirect, &c)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(Nom("PROJ", "direct", c).c_str(), Proj, &c, PJ_FWD)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(Nom("Vantrel", "inverse", c).c_str(), NotreInverse, &c)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(Nom("PROJ", "inverse", c).c_str(), Proj, &c, PJ_INV)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Rapporteur rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  benchmark::Shutdown();

  std::printf("\n%-4s %-18s %-8s %16s %16s %8s\n", "type", "projection", "sens", "Vantrel pos/s", "PROJ pos/s",
              "ratio");
  for (const Cas& c : kCas)
    for (const char* sens : {"direct", "inverse"}) {
      auto n = rapporteur.debits.find(Nom("Vantrel", sens, c));
      auto p = rapporteur.debits.find(Nom("PROJ", sens, c));
      if (n == rapporteur.debits.end() || p == rapporteur.debits.end()) continue;
      std::printf("%-4d %-18s %-8s %16.0f %16.0f %8.2f\n", c.type, c.nom, sens, n->second, p->second,
                  n->second / p->second);
    }
  return 0;
}
