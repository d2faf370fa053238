// Document > Import > Shapefile beside ogr2ogr copying the same Shapefile
// (-f "ESRI Shapefile"): the 1:10m countries (polygons, keys from "name")
// and synthetic files of 500,000 points, lines and polygons (generated
// keys, so the ".dbf" is rewritten each time); apart, the finish's centroid
// placement on the countries and a 500,000-point import through a mask.
// Interleaved repetitions, medians of wall-clock times, page cache warm
// (each file is read once before the timed runs). Run by
//   bash tools/bench/bench_import_shapefile.sh
// or from an optimised tree with the countries' base path as argument:
//   build/bench/tools/bench/bench_import_shapefile /path/countries-10m
// VANTREL_BENCH_REPETITIONS sets the repetitions (5).
#include "document/ArcRelation.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Projection.h"
#include "platform/MessageBox.h"
#include "tests/import/ShapefileEssai.h"
#include "tools/bench/Mediane.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;
constexpr int kEnregistrements = 500000;
std::string Pays;  // base path of the 1:10m countries

double Secondes(Horloge::time_point debut) { return std::chrono::duration<double>(Horloge::now() - debut).count(); }

int Repetitions() {
  const char* n = std::getenv("VANTREL_BENCH_REPETITIONS");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 5;
}

std::string Dossier() {
  static const std::string d = [] {
    const std::string chemin = std::filesystem::temp_directory_path().string() + "/bench_import_shapefile";
    std::filesystem::create_directories(chemin + "/d_masque");
    return chemin;
  }();
  return d;
}

void EcrireFichier(const std::string& chemin, const std::string& octets) {
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  std::fwrite(octets.data(), 1, octets.size(), f);
  std::fclose(f);
}

void Lire(const std::string& chemin) {
  std::vector<char> tampon(1 << 20);
  std::FILE* f = std::fopen(chemin.c_str(), "rb");
  while (f && std::fread(tampon.data(), 1, tampon.size(), f) == tampon.size()) {
  }
  if (f) std::fclose(f);
}

// A synthetic set of 500,000 records: points, three-point lines or squares.
std::string Ecrire(int type) {
  const std::string base = Dossier() + "/synthetique" + std::to_string(type);
  std::mt19937 alea(static_cast<unsigned>(type));
  std::uniform_real_distribution<double> lon(-170, 170), lat(-70, 70);
  std::vector<std::string> enregistrements;
  enregistrements.reserve(kEnregistrements);
  for (int i = 0; i < kEnregistrements; ++i) {
    const double x = lon(alea), y = lat(alea);
    if (type == 1) {
      enregistrements.push_back(essai::Point(1, x, y));
    } else if (type == 3) {
      essai::Anneau a;
      a.xy = {x, y, x + 0.01, y + 0.02, x + 0.03, y};
      enregistrements.push_back(essai::Parties(3, {a}));
    } else {
      enregistrements.push_back(essai::Parties(5, {essai::Carre(x, y, 0.01)}));
    }
  }
  std::string shp, shx;
  essai::Fichiers(type, enregistrements, shp, shx);
  // The header's box, for ogr2ogr.
  const double boite[4] = {-171, -71, 171, 71};
  std::memcpy(&shp[36], boite, sizeof boite);
  std::memcpy(&shx[36], boite, sizeof boite);
  EcrireFichier(base + ".shp", shp);
  EcrireFichier(base + ".shx", shx);
  std::vector<std::vector<std::string>> lignes(kEnregistrements, std::vector<std::string>{"x"});
  EcrireFichier(base + ".dbf", essai::Dbf({{"NOM", 'C', 4}}, lignes));
  return base;
}

double Ogr2ogr(const std::string& base) {
  const std::string sortie = Dossier() + "/copie.shp";
  std::filesystem::remove(sortie);
  const auto debut = Horloge::now();
  const int code = std::system(("ogr2ogr -f \"ESRI Shapefile\" -overwrite '" + sortie + "' '" + base +
                                ".shp' >/dev/null 2>&1")
                                   .c_str());
  return code == 0 ? Secondes(debut) : -1.0;
}

int Importer(const std::string& base, int champ, int masque = 0) {
  CProjection degres;
  degres.DefinirDegresDecimaux();
  CDatum datum;
  CHelmert helmert;
  return DocumentCourant.ImporterShapefile(base.c_str(), champ, "", 0, degres, 0, datum, 0, helmert, 1, masque,
                                           masque ? "cercle" : "");
}

void Comparer(benchmark::State& etat, const char* nom, const std::string& base, int champ) {
  Lire(base + ".shp");
  Lire(base + ".dbf");
  std::vector<double> nous, ogr;
  int objets = 0;
  for (auto _ : etat) {
    for (int r = 0; r < Repetitions(); ++r) {
      // The ".dbf" rewrite of generated keys goes on the first run only:
      // a second finds ".dbf.old" there and leaves the table alone.
      const auto debut = Horloge::now();
      if (!Importer(base, champ)) etat.SkipWithError("import failed");
      nous.push_back(Secondes(debut));
      objets = DocumentCourant.NombreObjets;
      DocumentCourant.Reinitialiser();
      ogr.push_back(Ogr2ogr(base));
    }
  }
  const double a = Mediane(nous), b = Mediane(ogr);
  etat.counters["nous_s"] = a;
  etat.counters["ogr2ogr_s"] = b;
  etat.counters["ratio_ogr2ogr"] = a / b;
  std::printf("%s: %d objects, ours %.3f s, ogr2ogr %.3f s, ratio %.2f (medians of %zu, interleaved, page cache warm)\n",
              nom, objets, a, b, a / b, nous.size());
}

void Pays10m(benchmark::State& etat) { Comparer(etat, "1:10m countries", Pays, 1); }
void Points(benchmark::State& etat) { Comparer(etat, "500,000 points", Ecrire(1), -1); }
void Lignes(benchmark::State& etat) { Comparer(etat, "500,000 lines", Ecrire(3), -1); }
void Polygones(benchmark::State& etat) { Comparer(etat, "500,000 polygons", Ecrire(5), -1); }

// The centroid placement of the finish, alone, on the countries.
void Centroides(benchmark::State& etat) {
  std::vector<double> temps;
  for (auto _ : etat) {
    for (int r = 0; r < Repetitions(); ++r) {
      Importer(Pays, 1);
      const auto debut = Horloge::now();
      DocumentCourant.RecalculerCentroides(0);
      temps.push_back(Secondes(debut));
      DocumentCourant.Reinitialiser();
    }
  }
  etat.counters["s"] = Mediane(temps);
  std::printf("centroid placement, 1:10m countries: %.3f s (median of %zu)\n", Mediane(temps), temps.size());
}

// 500,000 points through a mask of a 2,000-vertex circle.
void PointsMasque(benchmark::State& etat) {
  const std::string base = Ecrire(1);
  static std::string repertoire = Dossier();
  Liens.RepertoireUtilisateur = [] { return repertoire.c_str(); };
  {
    std::FILE* f = std::fopen((Dossier() + "/d_masque/cercle.arc").c_str(), "wb");
    auto arc = std::make_unique<ArcRelation>();
    arc->NombreSommets = 2000;
    for (int i = 0; i < 2000; ++i) {
      const double t = 2 * M_PI * i / 1999;
      double u, v;
      Liens.DocumentVersFenetre(60 * 90 * std::cos(t), 5400 - 60 * 50 * std::sin(t), u, v);
      arc->Sommets[i].Definir(u, v);
    }
    arc->Ecrire(f, 20, 2, 2);
    std::fseek(f, 0, SEEK_SET);
    const int32_t tete[2] = {1, 8};
    std::fwrite(tete, 4, 2, f);
    std::fclose(f);
  }
  Lire(base + ".shp");
  std::vector<double> avec, sans;
  int gardes = 0;
  for (auto _ : etat) {
    for (int r = 0; r < Repetitions(); ++r) {
      auto debut = Horloge::now();
      Importer(base, -2, 1);
      avec.push_back(Secondes(debut));
      gardes = DocumentCourant.NombreObjets;
      DocumentCourant.Reinitialiser();
      debut = Horloge::now();
      Importer(base, -2, 0);
      sans.push_back(Secondes(debut));
      DocumentCourant.Reinitialiser();
    }
  }
  std::printf("500,000 points through a 2,000-vertex mask: %d kept, %.3f s (without mask %.3f s; medians of %zu)\n",
              gardes, Mediane(avec), Mediane(sans), avec.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_import_shapefile COUNTRIES_10M_BASE (see bench_import_shapefile.sh)\n");
    return 2;
  }
  Pays = argv[1];
  // No box waits for a person (the maximum-objects warning at 500,000).
  static plateforme::EnregistreurBoites boites;
  boites.surImprevue = [](const plateforme::BoiteMontree&) {};
  plateforme::DefinirEnregistreurBoites(&boites);
  benchmark::RegisterBenchmark("import/pays10m", Pays10m)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("import/points", Points)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("import/lignes", Lignes)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("import/polygones", Polygones)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("finition/centroides", Centroides)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("import/points_masque", PointsMasque)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RunSpecifiedBenchmarks();
  plateforme::DefinirEnregistreurBoites(nullptr);
  return 0;
}
