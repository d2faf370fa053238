// Forward and inverse of 1,000,000 positions for every projection type, by
// our transforms and by PROJ's proj_trans_generic on the same prepared
// positions, one thread. Ours go through the run form (one call for the
// whole array, as PROJ's), and, for information, a position at a time.
// Repetitions of all the benchmarks are interleaved (Google Benchmark's
// random interleaving); the table at the end gives, per type and direction,
// the median thread CPU time of each and PROJ's time divided by ours (2 means
// twice PROJ's speed).
#include "geodesy/Projection.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// One million positions per case and direction. Nine repetitions give an odd count, so
// Rapporteur::Mediane picks the middle value.
constexpr int kNombre = 1000000;
constexpr int kRepetitions = 9;

// One projection case: the type used by Construire, a display name, the PROJ definition of the
// same projection, and the longitude and latitude bounds the random positions are drawn from.
struct Cas {
  int type;
  const char* nom;
  const char* proj;
  double lonMin, lonMax, latMin, latMax;  // degrees
};

// The records built below and these PROJ definitions describe the same
// projections (the spherical types on the sphere of radius a, as the
// interoperability tests define them).
const Cas kCas[] = {
    {CProjection::TypeGeographique, "Geographique", "+proj=eqc +lon_0=10 +R=6378137", -170, 190, -89, 89},
    {CProjection::TypeUtm, "UTM 31N", "+proj=tmerc +lon_0=3 +k_0=0.9996 +x_0=500000 +y_0=0 +ellps=WGS84", 0, 6, -80,
     84},
    {CProjection::TypeLambertTangente, "Lambert II",
     "+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=2.337229166666667 +k_0=0.99987742 +x_0=600000 +y_0=200000 "
     "+ellps=clrk80ign",
     -5, 10, 41, 52},
    {CProjection::TypeLambertSecante, "Lambert93",
     "+proj=lcc +lat_1=44 +lat_2=49 +lat_0=46.5 +lon_0=3 +x_0=700000 +y_0=6600000 +ellps=GRS80", -10, 15, 35, 60},
    {CProjection::TypeMercator, "Mercator", "+proj=merc +lon_0=0 +ellps=WGS84", -180, 180, -80, 80},
    {CProjection::TypeStereographique, "Stereographique",
     "+proj=stere +k_0=1 +lat_0=45 +lon_0=5 +x_0=1000 +y_0=2000 +R=6378137", -40, 50, 10, 80},
    {CProjection::TypeOrthographique, "Orthographique", "+proj=ortho +lat_0=30 +lon_0=20 +R=6378137", -40, 80, -30,
     85},
    {CProjection::TypeAlbers, "Albers", "+proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +ellps=GRS80", -125,
     -65, 20, 50},
    {CProjection::TypeGauss, "Gauss",
     "+proj=tmerc +lat_0=40 +lon_0=12 +k_0=1 +x_0=1000000 +y_0=500000 +ellps=intl", 9, 15, 30, 50},
    {CProjection::TypeBonne, "Bonne", "+proj=bonne +lat_1=45 +lon_0=10 +ellps=bessel", -60, 80, 10, 80},
    {CProjection::TypeWebMercator, "WebMercator", "+proj=merc +lon_0=0 +R=6378137", -180, 180, -85, 85},
    {CProjection::TypeLambertAzimutale, "Lambert azimutale",
     "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +R=6378137", -20, 40, 30, 75},
    {CProjection::TypeMiller, "Miller", "+proj=mill +lon_0=0 +R=6378137", -180, 180, -85, 85},
};

// Sets the type, then that type's parameters, and calls Finaliser last. Each branch must give the
// same values as the PROJ string of its case: for example, 2° 20' 14.025" is 2 + 20/60 +
// 14.025/3600 = 2.337229166…, the +lon_0 of Lambert II.
void Construire(int type, CProjection& p) {
  p.DefinirType(type);
  switch (type) {
    case CProjection::TypeGeographique:
      p.DefinirMeridienCentralDms(10, 0, 0.0, 0);
      break;
    case CProjection::TypeUtm:
      p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
      p.DefinirFacteurEchelle(0.9996);
      p.DefinirFausseOrigine(500000, 0);
      break;
    case CProjection::TypeLambertTangente:
      p.DefinirEllipsoideParCode(7011);
      p.DefinirMeridienCentralDms(2, 20, 14.025, 0);
      p.DefinirLatitudeOrigineDms(46, 48, 0.0, 0);
      p.DefinirFacteurEchelle(0.99987742);
      p.DefinirFausseOrigine(600000, 200000);
      break;
    case CProjection::TypeLambertSecante:
      p.DefinirEllipsoideParCode(7019);
      p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
      p.DefinirLatitudeOrigineDms(46, 30, 0.0, 0);
      p.DefinirParallele1Dms(44, 0, 0.0, 0);
      p.DefinirParallele2Dms(49, 0, 0.0, 0);
      p.DefinirFausseOrigine(700000, 6600000);
      break;
    case CProjection::TypeStereographique:
      p.DefinirMeridienCentralDms(5, 0, 0.0, 0);
      p.DefinirLatitudeOrigineDms(45, 0, 0.0, 0);
      p.DefinirFausseOrigine(1000, 2000);
      break;
    case CProjection::TypeOrthographique:
      p.DefinirMeridienCentralDms(20, 0, 0.0, 0);
      p.DefinirLatitudeOrigineDms(30, 0, 0.0, 0);
      break;
    case CProjection::TypeAlbers:
      p.DefinirEllipsoideParCode(7019);
      // The last argument 1 goes with the west longitude: the PROJ string for Albers has
      // +lon_0=-96.
      p.DefinirMeridienCentralDms(96, 0, 0.0, 1);
      p.DefinirLatitudeOrigineDms(23, 0, 0.0, 0);
      p.DefinirParallele1Dms(29, 30, 0.0, 0);
      p.DefinirParallele2Dms(45, 30, 0.0, 0);
      p.DefinirFausseOrigine(0, 0);
      break;
    case CProjection::TypeGauss:
      p.DefinirEllipsoideParCode(7022);
      p.DefinirMeridienCentralDms(12, 0, 0.0, 0);
      p.DefinirLatitudeOrigineDms(40, 0, 0.0, 0);
      p.DefinirFacteurEchelle(1.0);
      p.DefinirFausseOrigine(1000000, 500000);
      break;
    case CProjection::TypeBonne:
      p.DefinirEllipsoideParCode(7004);
      p.DefinirMeridienCentralDms(10, 0, 0.0, 0);
      p.DefinirLatitudeOrigineDms(45, 0, 0.0, 0);
      break;
    case CProjection::TypeWebMercator:
      p.DefinirWebMercator();
      break;
    case CProjection::TypeLambertAzimutale:
      p.DefinirEllipsoideParCode(7030);
      p.DefinirMeridienCentralDms(10, 0, 0.0, 0);
      p.DefinirLatitudeOrigineDms(52, 0, 0.0, 0);
      p.DefinirFausseOrigine(4321000, 3210000);
      break;
    // Types without a case here, such as Mercator and Miller, get only their type before
    // Finaliser.
    default:
      break;
  }
  p.Finaliser();
}

// The positions of a case, drawn once: degrees, arc-minutes, and their
// projection, which both inverses start from.
struct Donnees {
  std::vector<double> lonDeg, latDeg;         // degrees
  std::vector<double> longitude, colatitude;  // arc-minutes
  std::vector<double> x, y;                   // metres
};

// Fills each case's data only on its first request, keyed by type, and returns the cached copy
// afterwards. The types in kCas are distinct, so no two cases share an entry. The fixed seed draws
// the same positions on every run.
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
      // Colatitude in arc-minutes is 90° × 60 = 5400 minus the latitude in minutes: latitude 45°
      // gives 5400 - 2700 = 2700.
      d.colatitude[i] = 5400 - d.latDeg[i] * 60;
      // The position-at-a-time forward gives the x and y that both inverse benchmarks start from.
      p.ConvertirGeoVersProjection(d.longitude[i], d.colatitude[i], d.x[i], d.y[i]);
    }
  }
  return d;
}

void NotreDirect(benchmark::State& etat, const Cas* c) {
  const Donnees& d = DonneesDe(*c);
  CProjection p;
  // The projection is built and the output arrays allocated outside the loop, so only the
  // transform is timed.
  Construire(c->type, p);
  std::vector<double> x(kNombre), y(kNombre);
  for (auto _ : etat) {
    p.ConvertirGeoVersProjection(d.longitude.data(), d.colatitude.data(), x.data(), y.data(), kNombre);
    benchmark::DoNotOptimize(x.data());
    // DoNotOptimize and ClobberMemory keep the written results from being optimised away.
    benchmark::ClobberMemory();
  }
  // Items are positions, so the report gives positions per second.
  etat.SetItemsProcessed(etat.iterations() * kNombre);
}

void NotreInverse(benchmark::State& etat, const Cas* c) {
  const Donnees& d = DonneesDe(*c);
  CProjection p;
  Construire(c->type, p);
  std::vector<double> lon(kNombre), colat(kNombre);
  for (auto _ : etat) {
    p.ConvertirProjectionVersGeo(d.x.data(), d.y.data(), lon.data(), colat.data(), kNombre);
    benchmark::DoNotOptimize(lon.data());
    benchmark::ClobberMemory();
  }
  etat.SetItemsProcessed(etat.iterations() * kNombre);
}

void NotreDirectPoint(benchmark::State& etat, const Cas* c) {
  const Donnees& d = DonneesDe(*c);
  CProjection p;
  Construire(c->type, p);
  std::vector<double> x(kNombre), y(kNombre);
  for (auto _ : etat) {
    // The same transform as NotreDirect, called once per position through the overload that takes
    // one position.
    for (int i = 0; i < kNombre; ++i) p.ConvertirGeoVersProjection(d.longitude[i], d.colatitude[i], x[i], y[i]);
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
  etat.SetItemsProcessed(etat.iterations() * kNombre);
}

void NotreInversePoint(benchmark::State& etat, const Cas* c) {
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
  // Each PROJ benchmark has its own context. If the definition is rejected, the benchmark is
  // marked as an error and the context is freed before returning.
  PJ_CONTEXT* contexte = proj_context_create();
  PJ* pj = proj_create(contexte, c->proj);
  if (!pj) {
    etat.SkipWithError("proj_create failed");
    proj_context_destroy(contexte);
    return;
  }
  std::vector<double> u(kNombre), v(kNombre);
  for (auto _ : etat) {
    // PROJ overwrites u and v, so they are refilled before every iteration with timing paused. The
    // forward needs radians from the degree arrays; the inverse needs a copy of the projected x
    // and y.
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
    // The stride is one double for x and y; the z and t arrays are null with a count of 0.
    proj_trans_generic(pj, sens, u.data(), sizeof(double), kNombre, v.data(), sizeof(double), kNombre, nullptr, 0, 0,
                       nullptr, 0, 0);
    benchmark::DoNotOptimize(u.data());
    benchmark::ClobberMemory();
  }
  etat.SetItemsProcessed(etat.iterations() * kNombre);
  proj_destroy(pj);
  proj_context_destroy(contexte);
}

// Gives names such as "PROJ/inverse/3". The type number keeps each case's names distinct, and the
// table later looks up times by these names.
std::string Nom(const char* qui, const char* sens, const Cas& c) {
  return std::string(qui) + "/" + sens + "/" + std::to_string(c.type);
}

// Keeps the console report and collects each benchmark's thread CPU time per
// iteration, one value per repetition.
class Rapporteur : public benchmark::ConsoleReporter {
 public:
  // Keeps the console output and records one value per repetition run, skipping aggregate rows and
  // runs in error. The value is CPU seconds per iteration: accumulated CPU time divided by the 3
  // iterations.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration && r.iterations > 0)
        temps[r.run_name.function_name].push_back(r.cpu_accumulated_time / static_cast<double>(r.iterations));
  }
  // Returns the middle element of a sorted copy, which is v[4] of 9 values. It returns NaN when a
  // name has no runs, as happens for a PROJ benchmark skipped with an error.
  double Mediane(const std::string& nom) {
    auto it = temps.find(nom);
    if (it == temps.end() || it->second.empty()) return NAN;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  std::map<std::string, std::vector<double>> temps;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Cas& c : kCas) {
    for (const char* sens : {"direct", "inverse"}) {
      const bool direct = sens[0] == 'd';
      auto* notre = direct ? benchmark::RegisterBenchmark(Nom("Vantrel", sens, c).c_str(), NotreDirect, &c)
                           : benchmark::RegisterBenchmark(Nom("Vantrel", sens, c).c_str(), NotreInverse, &c);
      auto* point = direct ? benchmark::RegisterBenchmark(Nom("Point", sens, c).c_str(), NotreDirectPoint, &c)
                           : benchmark::RegisterBenchmark(Nom("Point", sens, c).c_str(), NotreInversePoint, &c);
      auto* proj = benchmark::RegisterBenchmark(Nom("PROJ", sens, c).c_str(), Proj, &c, direct ? PJ_FWD : PJ_INV);
      // 13 cases × 2 directions × 3 kinds make 78 benchmarks. Each runs 9 repetitions of 3
      // iterations.
      for (auto* b : {notre, point, proj}) b->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(3);
    }
  }
  // Repetitions interleaved across benchmarks, so that a slow spell of the
  // machine falls on both sides.
  std::vector<char*> arguments(argv, argv + argc);
  char entrelacer[] = "--benchmark_enable_random_interleaving=true";
  // The flag goes right after the program name, ahead of the user's arguments.
  arguments.insert(arguments.begin() + 1, entrelacer);
  int nombre = static_cast<int>(arguments.size());
  benchmark::Initialize(&nombre, arguments.data());
  // Any argument Google Benchmark did not consume ends the program with status 1.
  if (benchmark::ReportUnrecognizedArguments(nombre, arguments.data())) return 1;
  Rapporteur rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  benchmark::Shutdown();

  std::printf("\nMedian thread CPU time of %d repetitions, 1,000,000 positions, one thread\n", kRepetitions);
  std::printf("(Vantrel: the run form; point: a position at a time, for information)\n");
  std::printf("%-4s %-18s %-8s %12s %12s %12s %13s %11s\n", "type", "projection", "sens", "Vantrel ms", "point ms",
              "PROJ ms", "PROJ/Vantrel", "PROJ/point");
  for (const Cas& c : kCas)
    for (const char* sens : {"direct", "inverse"}) {
      const double n = rapporteur.Mediane(Nom("Vantrel", sens, c));
      const double u = rapporteur.Mediane(Nom("Point", sens, c));
      const double p = rapporteur.Mediane(Nom("PROJ", sens, c));
      // A row is printed only when both the run form and PROJ have times. The ratio is PROJ over
      // ours: PROJ at 20 ms against ours at 10 ms gives 2.00.
      if (std::isnan(n) || std::isnan(p)) continue;
      std::printf("%-4d %-18s %-8s %12.2f %12.2f %12.2f %13.2f %11.2f\n", c.type, c.nom, sens, n * 1e3, u * 1e3,
                  p * 1e3, p / n, p / u);
    }
  return 0;
}
