// Vector documents at full capacity: writing and reading the document files
// (beside a plain fwrite/fread of the same bytes) and the Shapefile export
// (beside ogr2ogr copying the same Shapefile). Run from an optimised tree:
//   build/bench/tools/bench/bench_document
// VANTREL_BENCH_OBJETS sets the object count (500,000 by default).
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::time_point debut) {
  return std::chrono::duration<double>(Horloge::now() - debut).count();
}

int NombreObjets() {
  const char* n = std::getenv("VANTREL_BENCH_OBJETS");
  return n ? std::max(1, std::atoi(n)) : 500000;
}

std::string Dossier() {
  const std::string d = (std::filesystem::temp_directory_path() / "vantrel-bench-document").string();
  std::filesystem::create_directories(d);
  return d;
}

long long TailleFichiers(const std::string& base, std::initializer_list<const char*> extensions) {
  long long total = 0;
  for (const char* e : extensions) total += static_cast<long long>(std::filesystem::file_size(base + e));
  return total;
}

// Writes then reads back `octets` bytes with plain stdio: the reference.
double TempsBrut(long long octets, const std::string& chemin, double& lecture) {
  std::vector<char> bloc(1 << 20, 'x');
  auto debut = Horloge::now();
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  for (long long reste = octets; reste > 0; reste -= static_cast<long long>(bloc.size()))
    std::fwrite(bloc.data(), 1,
                static_cast<std::size_t>(std::min<long long>(reste, static_cast<long long>(bloc.size()))), f);
  std::fclose(f);
  const double ecriture = Secondes(debut);
  debut = Horloge::now();
  f = std::fopen(chemin.c_str(), "rb");
  while (std::fread(bloc.data(), 1, bloc.size(), f) == bloc.size()) {
  }
  std::fclose(f);
  lecture = Secondes(debut);
  std::filesystem::remove(chemin);
  return ecriture;
}

// A document of n objects: 1 points, 2 zones (each bounded by one closed
// ring of 10-50 vertices), 3 lines of 10-50 vertices.
std::unique_ptr<CDocumentVecteur> Construire(int choix, int n) {
  auto doc = std::make_unique<CDocumentVecteur>();
  doc->CreerEntete("banc", 50000, "banc", choix, 3, 12);
  std::mt19937 alea(42);
  std::uniform_int_distribution<int> sommets(10, 50);
  std::uniform_real_distribution<double> position(-10000.0, 10000.0), colatitude(600.0, 10000.0);
  char cle[16];
  for (int i = 0; i < n; ++i) {
    const double x = position(alea), y = colatitude(alea);
    if (doc->TypeGraphique != 3) {
      doc->Coordonnees[2 * i] = x;
      doc->Coordonnees[2 * i + 1] = y;
    }
    if (doc->TypeGraphique != 1) {
      const int m = sommets(alea);
      auto* arc = new CArc(m);
      for (int s = 0; s < m; ++s) {
        const double angle = 6.283185307179586 * s / (m - 1);
        arc->ModifierSommetXY(s, x + 5.0 * std::cos(angle), y + 5.0 * std::sin(angle));
      }
      if (doc->TypeGraphique == 2) arc->ModifierSommetXY(m - 1, arc->Sommets[0].x, arc->Sommets[0].y);
      arc->NombreSommets = m;
      if (doc->TypeGraphique == 2) {
        doc->NumerosZones[i] = 20 + i;
        arc->ZoneGauche = 20 + i;
        arc->ZoneDroite = 2;
      }
      arc->CalculerFenetre();
      doc->Arcs[doc->NombreArcs++] = arc;
    }
    std::snprintf(cle, sizeof cle, "K%09d", i);
    ++doc->NombreObjets;
    doc->EcrireCleValeur(i, cle, i * 0.5);
  }
  return doc;
}

const char* Extensions[][2] = {{".pt", nullptr}, {".zon", ".arc"}, {".lg", nullptr}};

void EcrireLire(benchmark::State& etat) {
  const int choix = static_cast<int>(etat.range(0));
  const int n = NombreObjets();
  auto doc = Construire(choix, n);
  const std::string base = Dossier() + "/doc" + std::to_string(choix);
  std::snprintf(doc->Chemin, sizeof doc->Chemin, "%s", base.c_str());
  double ecriture = 0, lecture = 0;
  for (auto _ : etat) {
    auto debut = Horloge::now();
    if (!doc->EcrireFichiers()) etat.SkipWithError("write failed");
    ecriture = Secondes(debut);
    auto lu = std::make_unique<CDocumentVecteur>();
    debut = Horloge::now();
    if (!lu->LireDocument(base.c_str())) etat.SkipWithError("read failed");
    lecture = Secondes(debut);
    benchmark::DoNotOptimize(lu->NombreArcs);
  }
  const int type = doc->TypeGraphique;
  long long octets = 0;
  for (const char* e : Extensions[choix == 0 ? 1 : choix == 1 ? 2 : 0])
    if (e) octets += TailleFichiers(base, {e});
  octets += TailleFichiers(base, {".car", ".txt"});
  double lectureBrute;
  const double ecritureBrute = TempsBrut(octets, base + ".brut", lectureBrute);
  etat.counters["objets"] = n;
  etat.counters["Mo"] = static_cast<double>(octets) / 1e6;
  etat.counters["ecriture_Mo/s"] = static_cast<double>(octets) / 1e6 / ecriture;
  etat.counters["lecture_Mo/s"] = static_cast<double>(octets) / 1e6 / lecture;
  etat.counters["ratio_ecriture_fwrite"] = ecriture / ecritureBrute;
  etat.counters["ratio_lecture_fread"] = lecture / lectureBrute;
  etat.SetLabel(type == 1 ? "points" : type == 2 ? "zones" : "lignes");
}

void Shapefile(benchmark::State& etat) {
  const int choix = static_cast<int>(etat.range(0));  // 0 zones as polygons, 1 lines as polylines
  const int n = NombreObjets();
  auto doc = Construire(choix, n);
  const std::string base = Dossier() + "/shape" + std::to_string(choix);
  double nous = 0;
  for (auto _ : etat) {
    const auto debut = Horloge::now();
    if (!doc->ExporterShapefile(base.c_str(), choix == 0 ? 0 : 1, 0, 0)) etat.SkipWithError("export failed");
    nous = Secondes(debut);
  }
  const std::string copie = Dossier() + "/copie" + std::to_string(choix) + ".shp";
  std::filesystem::remove(copie);
  const auto debut = Horloge::now();
  const int code =
      std::system(("ogr2ogr -f \"ESRI Shapefile\" -overwrite " + copie + " " + base + ".shp 2>/dev/null").c_str());
  const double ogr = Secondes(debut);
  etat.counters["objets"] = n;
  etat.counters["nous_s"] = nous;
  if (code == 0) {
    etat.counters["ogr2ogr_s"] = ogr;
    etat.counters["ratio_ogr2ogr"] = nous / ogr;
  }
  etat.SetLabel(choix == 0 ? "zones" : "lignes");
}

}  // namespace

BENCHMARK(EcrireLire)->Arg(2)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Shapefile)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
