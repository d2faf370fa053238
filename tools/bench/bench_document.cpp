// Vector documents at full capacity: writing and reading the document files
// (beside write() to a temporary file forced onto the disk and renamed over
// the old one, and fread into fresh memory, of the same bytes) and the
// Shapefile export (beside ogr2ogr copying the same Shapefile). Run from an
// optimised tree:
//   build/bench/tools/bench/bench_document
// VANTREL_BENCH_OBJETS sets the object count (500,000 by default),
// VANTREL_BENCH_REPETITIONS the interleaved repetitions (5).
#include "commun/Utilitaires.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "platform/GrandBloc.h"
#include "platform/MessageBox.h"
#include "tools/bench/Mediane.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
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

// Thread CPU time (user and system: the copies into and out of the page
// cache count) and wall time of f.
struct Mesure {
  double cpu = 0, mur = 0;
};
double CpuFil() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
template <class F>
Mesure Mesurer(F f) {
  const double cpu = CpuFil();
  const auto mur = Horloge::now();
  f();
  return {CpuFil() - cpu, Secondes(mur)};
}
std::string LireTout(const std::string& chemin) {
  std::string octets(static_cast<std::size_t>(std::filesystem::file_size(chemin)), '\0');
  std::FILE* f = std::fopen(chemin.c_str(), "rb");
  if (f) {
    if (std::fread(octets.data(), 1, octets.size(), f) != octets.size()) octets.clear();
    std::fclose(f);
  }
  return octets;
}

// The reference save: the same bytes written with write() in 1 MB blocks to
// a temporary file, forced onto the disk (fsync) and renamed over the old
// one, then the folder's names forced (the same safe-save pattern as the
// document's, which forces its files before their names reach them).
void EcrireReference(const std::vector<std::pair<std::string, std::string>>& fichiers) {
  for (const auto& [chemin, octets] : fichiers) {
    const std::string provisoire = chemin + ".tmp";
    const int fd = open(provisoire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) continue;
    for (std::size_t fait = 0; fait < octets.size();) {
      const ssize_t n = write(fd, octets.data() + fait, std::min<std::size_t>(1 << 20, octets.size() - fait));
      if (n <= 0) break;
      fait += static_cast<std::size_t>(n);
    }
    fsync(fd);
    close(fd);
    std::rename(provisoire.c_str(), chemin.c_str());
  }
  if (fichiers.empty()) return;
  const std::string dossier = std::filesystem::path(fichiers.front().first).parent_path().string();
  const int fd = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// The reference read: each file read whole with fread into freshly allocated
// memory, released after the measure. The memory is fresh from the system
// each time (see main): the fread pays for touching it, as the document read
// pays for touching its tables. The second reference reads into fresh blocks
// in large pages, as the document's arc reserve is: where touching fresh
// memory costs much more than copying it (a virtual machine), only this one
// shows what the read costs beyond the memory it fills.
struct Lu {
  void* bloc;
  std::size_t taille;
  bool grandes;
};
void Rendre(std::vector<Lu>& lus) {
  for (const Lu& l : lus) {
    if (l.grandes)
      plateforme::LibererGrandBloc(l.bloc, l.taille);
    else
      delete[] static_cast<char*>(l.bloc);
  }
  lus.clear();
}
std::vector<Lu> LireReference(const std::vector<std::string>& chemins, bool grandesPages) {
  std::vector<Lu> lus;
  for (const std::string& chemin : chemins) {
    const std::size_t taille = static_cast<std::size_t>(std::filesystem::file_size(chemin));
    lus.push_back({grandesPages ? plateforme::ReserverGrandBloc(taille) : new char[taille], taille, grandesPages});
    if (grandesPages) plateforme::PreparerRemplissage(lus.back().bloc, taille);
    std::FILE* f = std::fopen(chemin.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(lus.back().bloc, 1, taille, f));
    std::fclose(f);
  }
  return lus;
}

// A document of n objects: 1 points, 2 zones (each bounded by one closed
// ring of 10-50 vertices), 3 lines of 10-50 vertices.
std::unique_ptr<CDocumentVecteur> Construire(int choix, int n) {
  auto doc = std::make_unique<CDocumentVecteur>();
  doc->CreerEntete("banc", 50000, "banc", choix, 3, 12);
  std::mt19937 alea(42);
  std::uniform_int_distribution<int> sommets(10, 50);
  std::uniform_real_distribution<double> position(-10000.0, 10000.0), colatitude(600.0, 10000.0), valeur(0.0, 1e5);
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
    doc->EcrireCleValeur(i, cle, valeur(alea));
  }
  return doc;
}

// Save and read of a whole document beside the references, interleaved:
// each repetition runs the five in turn, rotating which goes first; medians
// of thread CPU time. The files are in the page cache throughout (each read
// follows a write of the same files): the figures compare the program's work
// with the system's copying, not with a disk.
void EcrireLire(benchmark::State& etat) {
  const int choix = static_cast<int>(etat.range(0));
  const int n = NombreObjets();
  const char* r = std::getenv("VANTREL_BENCH_REPETITIONS");
  const int repetitions = r ? std::max(1, std::atoi(r)) : 5;
  auto doc = Construire(choix, n);
  const std::string base = Dossier() + "/doc" + std::to_string(choix);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
  if (!doc->EcrireFichiers()) etat.SkipWithError("write failed");
  const std::vector<std::string> donnees = choix == 0   ? std::vector<std::string>{".zon", ".arc"}
                                           : choix == 1 ? std::vector<std::string>{".lg"}
                                                        : std::vector<std::string>{".pt"};
  // What the save writes and what the read reads, as bytes.
  std::vector<std::pair<std::string, std::string>> ecrits;
  std::vector<std::string> lus = {base + ".car"};
  long long octetsEcrits = 0, octetsLus = 0;
  for (const std::string& e : {std::string(".car"), std::string(".txt")}) ecrits.emplace_back(base + "-ref" + e, LireTout(base + e));
  for (const std::string& e : donnees) {
    ecrits.emplace_back(base + "-ref" + e, LireTout(base + e));
    lus.push_back(base + e);
  }
  for (const auto& f : ecrits) octetsEcrits += static_cast<long long>(f.second.size());
  for (const auto& f : lus) octetsLus += static_cast<long long>(std::filesystem::file_size(f));
  EcrireReference(ecrits);

  std::vector<double> sauve, sauveRef, lit, litRef, litRefGrandes, sauveMur, sauveRefMur, litMur;
  for (auto _ : etat) {
    for (int k = 0; k < repetitions; ++k) {
      for (int tour = 0; tour < 5; ++tour) {
        switch ((tour + k) % 5) {
          case 0: {
            const Mesure m = Mesurer([&] { benchmark::DoNotOptimize(doc->EcrireFichiers()); });
            sauve.push_back(m.cpu);
            sauveMur.push_back(m.mur);
            break;
          }
          case 1: {
            const Mesure m = Mesurer([&] { EcrireReference(ecrits); });
            sauveRef.push_back(m.cpu);
            sauveRefMur.push_back(m.mur);
            break;
          }
          case 2: {
            auto lu = std::make_unique<CDocumentVecteur>();
            const Mesure m = Mesurer([&] {
              if (!lu->LireDocument(base.c_str())) etat.SkipWithError("read failed");
            });
            lit.push_back(m.cpu);
            litMur.push_back(m.mur);
            break;
          }
          case 3:
          case 4: {
            const bool grandes = (tour + k) % 5 == 4;
            std::vector<Lu> memoire;
            (grandes ? litRefGrandes : litRef).push_back(Mesurer([&] { memoire = LireReference(lus, grandes); }).cpu);
            Rendre(memoire);
            break;
          }
        }
      }
    }
  }
  const double s = Mediane(sauve), sr = Mediane(sauveRef), l = Mediane(lit), lr = Mediane(litRef),
               lg = Mediane(litRefGrandes);
  etat.counters["objets"] = n;
  etat.counters["Mo_ecrits"] = static_cast<double>(octetsEcrits) / 1e6;
  etat.counters["Mo_lus"] = static_cast<double>(octetsLus) / 1e6;
  etat.counters["sauve_ms"] = 1e3 * s;
  etat.counters["sauve_ref_ms"] = 1e3 * sr;
  etat.counters["lit_ms"] = 1e3 * l;
  etat.counters["lit_ref_ms"] = 1e3 * lr;
  etat.counters["ratio_sauve"] = s / sr;
  // Forcing onto the disk is waited for, not computed: wall time shows it.
  etat.counters["sauve_mur_ms"] = 1e3 * Mediane(sauveMur);
  etat.counters["sauve_ref_mur_ms"] = 1e3 * Mediane(sauveRefMur);
  etat.counters["ratio_sauve_mur"] = Mediane(sauveMur) / Mediane(sauveRefMur);
  etat.counters["ratio_lit"] = l / lr;
  etat.counters["lit_ref_grandes_pages_ms"] = 1e3 * lg;
  etat.counters["ratio_lit_grandes_pages"] = l / lg;
  etat.SetLabel(std::string(doc->TypeGraphique == 1 ? "points" : doc->TypeGraphique == 2 ? "zones" : "lignes") +
                ", page cache warm, medians of " + std::to_string(repetitions) + " (CPU of the thread)");
}

// The save alone beside its reference, interleaved, medians of thread CPU
// time: what a profile of the save looks at, without the reads around it.
// The second argument 1 saves the document as reading its files leaves it
// (vertices side by side in the document's blocks) rather than as built
// (each arc and its vertices in memory of their own).
void Sauver(benchmark::State& etat) {
  const int choix = static_cast<int>(etat.range(0));
  const bool relu = etat.range(1) != 0;
  const int n = NombreObjets();
  const char* r = std::getenv("VANTREL_BENCH_REPETITIONS");
  const int repetitions = r ? std::max(1, std::atoi(r)) : 5;
  auto doc = Construire(choix, n);
  const std::string base = Dossier() + "/seul" + std::to_string(choix);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
  if (!doc->EcrireFichiers()) etat.SkipWithError("write failed");
  if (relu) {
    doc = std::make_unique<CDocumentVecteur>();
    if (!doc->LireDocument(base.c_str())) etat.SkipWithError("read failed");
  }
  std::vector<std::pair<std::string, std::string>> ecrits;
  for (const char* e : {".car", ".txt", ".pt", ".lg", ".zon", ".arc"})
    if (std::filesystem::exists(base + e)) ecrits.emplace_back(base + "-ref" + e, LireTout(base + e));
  // The system's share (copies into the page cache, file creation) apart.
  const auto systeme = [] {
    rusage u;
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_stime.tv_sec) + 1e-6 * static_cast<double>(u.ru_stime.tv_usec);
  };
  std::vector<double> sauve, sauveRef, sauveSys, sauveRefSys, sauveMur, sauveRefMur;
  for (auto _ : etat) {
    for (int k = 0; k < repetitions; ++k) {
      for (int tour = 0; tour < 2; ++tour) {
        const double avant = systeme();
        if ((tour + k) % 2 == 0) {
          const Mesure m = Mesurer([&] { benchmark::DoNotOptimize(doc->EcrireFichiers()); });
          sauve.push_back(m.cpu);
          sauveMur.push_back(m.mur);
          sauveSys.push_back(systeme() - avant);
        } else {
          const Mesure m = Mesurer([&] { EcrireReference(ecrits); });
          sauveRef.push_back(m.cpu);
          sauveRefMur.push_back(m.mur);
          sauveRefSys.push_back(systeme() - avant);
        }
      }
    }
  }
  const double s = Mediane(sauve), sr = Mediane(sauveRef);
  etat.counters["sauve_systeme_ms"] = 1e3 * Mediane(sauveSys);
  etat.counters["sauve_ref_systeme_ms"] = 1e3 * Mediane(sauveRefSys);
  long long octets = 0;
  for (const auto& f : ecrits) octets += static_cast<long long>(f.second.size());
  etat.counters["Mo_ecrits"] = static_cast<double>(octets) / 1e6;
  etat.counters["sauve_ms"] = 1e3 * s;
  etat.counters["sauve_ref_ms"] = 1e3 * sr;
  etat.counters["ratio_sauve"] = s / sr;
  etat.counters["sauve_mur_ms"] = 1e3 * Mediane(sauveMur);
  etat.counters["sauve_ref_mur_ms"] = 1e3 * Mediane(sauveRefMur);
  etat.counters["ratio_sauve_mur"] = Mediane(sauveMur) / Mediane(sauveRefMur);
  etat.SetLabel(std::string(choix == 2 ? "points" : choix == 0 ? "zones" : "lignes") + (relu ? " read back" : "") +
                ", page cache warm, medians of " + std::to_string(repetitions) + " (CPU of the thread)");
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
BENCHMARK(Sauver)->ArgsProduct({{2, 1, 0}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Shapefile)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // Blocks of 1.5 MiB and more come from the system and go back to it when
  // freed, whatever came before: the document read and its reference both
  // fill fresh memory every repetition, as a read does in a program just
  // started, instead of one of them reusing what an earlier repetition left
  // in the heap. Smaller blocks (the 1 MiB write buffers) stay in the heap.
  mallopt(M_MMAP_THRESHOLD, 3 << 19);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
