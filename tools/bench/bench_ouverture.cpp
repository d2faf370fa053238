// Opening a database of 799 relations of 20 attributes each (the dictionary
// is 1.3 MB), locally and over loopback HTTP (python3's http.server on
// 127.0.0.1), beside the curl command fetching the same files over the same
// server. Wall-clock time (the network is in it), interleaved repetitions,
// medians; the files are in the page cache after the first repetition.
//   build/bench/tools/bench/bench_ouverture [repetitions]
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/SessionBase.h"
#include "platform/Fichier.h"
#include "platform/InternetSession.h"
#include "tests/common/ServeurEssai.h"
#include "tools/bench/Mediane.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRelations = 799;
constexpr int kAttributs = 20;

// Formats one fixed record padded with spaces to 80 characters. Longer text is cut at 127 by the
// buffer and then at 80 by resize.
std::string Enregistrement(const char* format, auto... valeurs) {
  char t[128];
  std::snprintf(t, sizeof t, format, valeurs...);
  std::string s = t;
  s.resize(80, ' ');
  return s;
}

void Ecrire(const std::string& chemin, const std::string& octets) {
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  std::fwrite(octets.data(), 1, octets.size(), f);
  std::fclose(f);
}

// The dictionary is two records plus, for each relation, one record and 20 attribute records. That
// makes 2 + 799 × 21 = 16,781 records of 80 bytes, 1,342,480 bytes.
void EcrireBase(const std::string& d) {
  std::filesystem::create_directories(d);
  std::string base = Enregistrement("%8s%4d%13s%8d", "", 1, "", 1);
  base += Enregistrement("%-12.12s%4d%6d%6d%6d%6d%8d", "bench", kRelations, -600, 3000, 600, 2400, 1);
  std::string acces;
  char t[128];
  // The access file starts with a header line followed by one 'b' per relation.
  std::snprintf(t, sizeof t, "%-32.32s%6d%6d%-4.4s%4d%4d%4d%4d%4d%4d", "bench", 1, 9, "tous", kRelations, 0, 0, 0, 0, 0);
  acces = t + std::string(kRelations, 'b');
  for (int r = 1; r <= kRelations; ++r) {
    base += Enregistrement("R%-15d%1d%4d%4s%-8.8s%-8.8s%-8.8s%8d%8d", r, 4, kAttributs, "", "idx", "dat", "geo", 1, 1);
    for (int a = 1; a <= kAttributs; ++a) base += Enregistrement("A%-15d%1d%8d%8d", a, 2, 0, 0);
    // Each relation then adds seven 4-digit fields, 20 'b' characters and the numbers 1 to 20 as
    // 4-digit fields.
    std::snprintf(t, sizeof t, "%4d%4d%4d%4d%4d%4d%4d", r, kAttributs, 0, 0, 0, 0, 0);
    acces += t + std::string(kAttributs, 'b');
    for (int a = 1; a <= kAttributs; ++a) {
      std::snprintf(t, sizeof t, "%4d", a);
      acces += t;
    }
  }
  Ecrire(d + "/base", base);
  Ecrire(d + "/fpacc", acces);
  Ecrire(d + "/bench_Datum.txt", "0\n0\n0\n0\n0\n0\n0\nWGS 1984\n");
}

template <class F>
double Chronometrer(F f) {
  const auto debut = std::chrono::steady_clock::now();
  f();
  // Returns milliseconds of wall-clock time on the steady clock.
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

}  // namespace

int main(int argc, char** argv) {
  // The repetition count comes from the first argument, at least 1, and defaults to 15.
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const std::string racine = (std::filesystem::temp_directory_path() / "vantrel-bench-ouverture").string();
  // The tree is removed and rewritten on each start, so no earlier run's files remain.
  std::filesystem::remove_all(racine);
  EcrireBase(racine + "/base/bench");
  std::filesystem::create_directories(racine + "/users/bench");
  // The start directory is set to racine and the process moves there, so the relative paths
  // "base/bench" and "users/bench" given to Ouvrir resolve under it.
  CopierTronque(RepertoireDemarrage, sizeof RepertoireDemarrage, racine.c_str());
  plateforme::ChangerRepertoire(racine.c_str());
  Environnement.LargeurEcran = Environnement.LargeurClient = 1280;
  Environnement.HauteurEcran = Environnement.HauteurClient = 1024;

  // The server serves racine/base, so adresse + "/bench" reaches the same directory the local open
  // reads.
  test::ServeurEssai serveur(test::ServeurEssai::Http, racine + "/base");
  if (!serveur.Pret()) {
    std::fprintf(stderr, "the HTTP server did not start\n");
    return 1;
  }
  const std::string adresse = serveur.Adresse() + "/bench";
  // The files the open asks for, in its order (two of them missing).
  std::string commandeCurl = "curl -s";
  // Without -f, curl exits with 0 on an HTTP error status, so the absent files do not abort the
  // run.
  for (const char* f : {"base", "bench_Datum.txt", "bench_Projection.txt", "Projection.txt", "base", "fpacc"})
    commandeCurl += " -o /dev/null " + adresse + "/" + f;

  std::vector<double> local, distant, curl;
  long long requetes = 0;
  // Each repetition does a local open, then an HTTP open, then curl, in that order. Any open that
  // fails or reads a relation count other than kRelations aborts.
  for (int i = 0; i < repetitions; ++i) {
    local.push_back(Chronometrer([] {
      SessionBase b;
      if (!b.Ouvrir("bench", "base/bench", "tous", "Bench", "users/bench") || b.NombreRelations != kRelations)
        std::abort();
    }));
    const long long avant = CInternetSession::NombreRequetes();
    distant.push_back(Chronometrer([&adresse] {
      SessionBase b;
      if (!b.Ouvrir("bench", adresse.c_str(), "tous", "Bench", "users/bench") || b.NombreRelations != kRelations)
        std::abort();
    }));
    // The request count is taken per repetition, and the one printed is that of the last
    // repetition.
    requetes = CInternetSession::NombreRequetes() - avant;
    curl.push_back(Chronometrer([&commandeCurl] {
      if (std::system(commandeCurl.c_str()) != 0) std::abort();
    }));
  }
  const double l = Mediane(local), d = Mediane(distant), c = Mediane(curl);
  std::printf("open of %d relations x %d attributes, %d repetitions, medians of wall time:\n", kRelations, kAttributs,
              repetitions);
  std::printf("  local open                 %8.2f ms\n", l);
  std::printf("  HTTP open                  %8.2f ms  (%lld requests)\n", d, requetes);
  std::printf("  curl, same 6 files         %8.2f ms  (6 requests, one process)\n", c);
  std::printf("  ratio HTTP open / curl     %8.2f\n", d / c);
  return 0;
}
