// Imports of text files: a 500,000-row points CSV (Document > Import >
// Points) beside ogr2ogr turning the same CSV into a Shapefile, and a
// 200,000-entity R12 DXF of LINEs and POLYLINEs (Document > Import > DXF,
// as lines) beside ogr2ogr turning it into a Shapefile. Interleaved
// repetitions, medians of wall-clock times, page cache warm (each file is
// read once before the timed runs). Run from an optimised tree:
//   build/bench/tools/bench/bench_import_texte
// VANTREL_BENCH_REPETITIONS sets the repetitions (5).
#include "document/DocumentVecteur.h"
#include "geodesy/Projection.h"
#include "import/AnalyseurCoordonnees.h"
#include "platform/MessageBox.h"
#include "tools/bench/Mediane.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

constexpr int kLignesCsv = 500000;
constexpr int kEntitesDxf = 200000;

double Secondes(Horloge::time_point debut) { return std::chrono::duration<double>(Horloge::now() - debut).count(); }

// Returns the value of VANTREL_BENCH_REPETITIONS when it parses to a positive integer. If the
// variable is unset, zero, negative or starts with no digits, atoi gives 0 or less and the count
// falls back to 5.
int Repetitions() {
  const char* n = std::getenv("VANTREL_BENCH_REPETITIONS");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 5;
}

std::string Dossier() {
  // The function-local static runs the lambda only on the first call, so the directory is created
  // once and every later call returns the same path.
  static const std::string d = [] {
    const std::string chemin = std::filesystem::temp_directory_path().string() + "/bench_import_texte";
    std::filesystem::create_directories(chemin);
    return chemin;
  }();
  return d;
}

// The fixed seed 7 makes every run write the same points.csv, overwriting any earlier one.
std::string EcrireCsv() {
  const std::string chemin = Dossier() + "/points.csv";
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  std::mt19937 alea(7);
  std::uniform_real_distribution<double> lon(-180, 180), lat(-80, 80);
  std::fputs("lon,lat,nom\n", f);
  // Each row holds the longitude and latitude to six decimals and a name made of P and the row
  // index, P0 to P499999.
  for (int i = 0; i < kLignesCsv; ++i) std::fprintf(f, "%.6f,%.6f,P%d\n", lon(alea), lat(alea), i);
  std::fclose(f);
  return chemin;
}

std::string EcrireDxf() {
  const std::string chemin = Dossier() + "/entites.dxf";
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  std::mt19937 alea(11);
  std::uniform_real_distribution<double> lon(-170, 170), lat(-70, 70);
  // The header section is opened and closed at once, and then the ENTITIES section is opened and
  // left open for the loop.
  std::fputs("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n", f);
  for (int i = 0; i < kEntitesDxf; ++i) {
    const double x = lon(alea), y = lat(alea);
    // Even indices give LINEs and odd ones give POLYLINEs, so there are 100,000 of each, 200,000
    // in all.
    if (i % 2 == 0) {
      // The end point is offset by 0.5 on both axes. With x within ±170 and y within ±70, no end
      // goes past 170.5 or 70.5.
      std::fprintf(f, "  0\nLINE\n  8\n0\n 10\n%.6f\n 20\n%.6f\n 11\n%.6f\n 21\n%.6f\n", x, y, x + 0.5, y + 0.5);
    } else {
      // Group 66 set to 1 announces that VERTEX records follow, up to the SEQEND.
      std::fputs("  0\nPOLYLINE\n  8\n0\n 66\n1\n 10\n0.0\n 20\n0.0\n", f);
      // The five vertices step 0.1 east and 0.1 south, so the last one lies at (x + 0.4, y - 0.4).
      for (int k = 0; k < 5; ++k) std::fprintf(f, "  0\nVERTEX\n  8\n0\n 10\n%.6f\n 20\n%.6f\n", x + 0.1 * k, y - 0.1 * k);
      std::fputs("  0\nSEQEND\n  8\n0\n", f);
    }
  }
  std::fputs("  0\nENDSEC\n  0\nEOF\n", f);
  std::fclose(f);
  return chemin;
}

// Reads the whole file in 1 MiB blocks and discards them, only to load it into the page cache. The
// loop stops at the first short read, which is either the end or an error. A file that fails to
// open is skipped.
void Lire(const std::string& chemin) {
  std::vector<char> tampon(1 << 20);
  std::FILE* f = std::fopen(chemin.c_str(), "rb");
  while (f && std::fread(tampon.data(), 1, tampon.size(), f) == tampon.size()) {
  }
  if (f) std::fclose(f);
}

// Times one ogr2ogr run from the shell, so process start is included. The old .shp is removed
// first. A nonzero exit status gives -1.0, which the callers push like any other time.
double Ogr2ogr(const std::string& options, const std::string& source, const std::string& nom) {
  const std::string sortie = Dossier() + "/" + nom + ".shp";
  std::filesystem::remove(sortie);
  const auto debut = Horloge::now();
  const int code = std::system(("ogr2ogr -f \"ESRI Shapefile\" -overwrite " + options + " '" + sortie + "' '" +
                                source + "' >/dev/null 2>&1")
                                   .c_str());
  return code == 0 ? Secondes(debut) : -1.0;
}

void Rapporter(benchmark::State& etat, const char* nom, const std::vector<double>& nous, const std::vector<double>& ogr,
               int n) {
  // The ratio is ours over ogr2ogr, so above 1 means we are slower: for example, 1.2 s against 0.8
  // s gives 1.50.
  const double a = Mediane(nous), b = Mediane(ogr);
  etat.counters["nous_s"] = a;
  etat.counters["ogr2ogr_s"] = b;
  etat.counters["ratio_ogr2ogr"] = a / b;
  std::printf("%s: %d, ours %.3f s, ogr2ogr %.3f s, ratio %.2f (medians of %zu, interleaved, page cache warm)\n",
              nom, n, a, b, a / b, nous.size());
}

void PointsCsv(benchmark::State& etat) {
  const std::string csv = EcrireCsv();
  Lire(csv);
  // These settings match the file EcrireCsv writes: a comma separator, a header line
  // "lon,lat,nom", and the key read from column 3, the name column.
  AnalyseurCoordonnees options;
  options.Initialiser();
  options.Separateur = ',';
  options.PremiereLigneEntete = 1;
  options.ModeX = options.ModeY = 1;
  options.LireCle = 1;
  options.ColonneCle = 3;
  std::vector<double> nous, ogr;
  // With Iterations(1) the body runs once. Each repetition inside it times our import, then
  // ogr2ogr, so slow spells of the machine fall on both sides.
  for (auto _ : etat) {
    for (int r = 0; r < Repetitions(); ++r) {
      const auto debut = Horloge::now();
      if (!DocumentCourant.ImporterPoints(csv.c_str(), options, "", "points", "", 0, 0, 10))
        etat.SkipWithError("import failed");
      // The time is taken before Reinitialiser, so the document reset is left out of our
      // measurement. The reset makes the next import start from an empty document.
      nous.push_back(Secondes(debut));
      DocumentCourant.Reinitialiser();
      // ogr2ogr is told which columns hold the coordinates so that it builds point geometries,
      // like our import.
      ogr.push_back(Ogr2ogr("-oo X_POSSIBLE_NAMES=lon -oo Y_POSSIBLE_NAMES=lat", csv, "points"));
    }
  }
  Rapporter(etat, "points CSV", nous, ogr, kLignesCsv);
}

void EntitesDxf(benchmark::State& etat) {
  const std::string dxf = EcrireDxf();
  Lire(dxf);
  // The coordinates written by EcrireDxf are degrees, so the import is given a decimal-degree
  // projection.
  CProjection degres;
  degres.DefinirDegresDecimaux();
  std::vector<double> nous, ogr;
  for (auto _ : etat) {
    for (int r = 0; r < Repetitions(); ++r) {
      const auto debut = Horloge::now();
      if (!DocumentCourant.ImporterDxf(dxf.c_str(), degres, 0, nullptr, "dxf", "", 0, 3, 1, 10))
        etat.SkipWithError("import failed");
      nous.push_back(Secondes(debut));
      DocumentCourant.Reinitialiser();
      // -nlt LINESTRING makes ogr2ogr write both entity kinds as one line layer.
      ogr.push_back(Ogr2ogr("-nlt LINESTRING", dxf, "entites"));
    }
  }
  Rapporter(etat, "DXF entities", nous, ogr, kEntitesDxf);
}

}  // namespace

// The repetitions run inside the function, so a single iteration is asked for. UseRealTime reports
// wall-clock time, which includes the child processes.
BENCHMARK(PointsCsv)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EntitesDxf)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // No box waits for a person: the maximum-objects message is answered.
  static plateforme::EnregistreurBoites boites;
  // The recorder is static so that it outlives every benchmark. It is registered before any of
  // them run.
  plateforme::DefinirEnregistreurBoites(&boites);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
