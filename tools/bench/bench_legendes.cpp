// The automatic legend of the zone legend editor (Auto: the modalities that
// the relation's objects use, read through the object cursor, then their
// texts) on the generated relation of 500,000 zones with 100 modalities;
// beside ogrinfo listing the distinct values of the same attribute of the
// same squares in a GeoPackage (made once with ogr2ogr from the GeoJSON).
// The comparison is rough: ogrinfo starts a process and prints its result,
// and our Auto also reads the value texts and builds the legend entries.
// Interleaved repetitions, medians; ours in thread CPU time, ogrinfo's in
// the CPU time of the child process; the page cache is warm for both.
//
// The same comparison for the zone page of the cartographic properties:
// choosing "Sorte" in its attribute tree builds the legend of the values
// used (between two timings the attribute is unchosen, so each choice
// builds it again).
//
// Run from an optimised tree: build/bench/tools/bench/bench_legendes
#include "platform/PiloteDialogue.h"
#include "platform/PropertySheet.h"
#include "resources/IdentifiantsPages.h"
#include "thematic/PageCartZone.h"
#include "platform/WinApp.h"
#include "resources/IdentifiantsThematique.h"
#include "thematic/DialogPalnomZone.h"
#include "database/RepresentationZone.h"
#include "tools/bench/Grille.h"
#include "tools/bench/Mediane.h"

#include <sys/resource.h>

#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kRepetitions = 5;

double CpuFil() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double CpuEnfants() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  const std::string racine = grille::Preparer();
  if (racine.empty() || !grille::Ouvrir(racine, "grille", "users/bench", 1920, 1080)) {
    std::printf("grid: cannot open the database\n");
    return 1;
  }
  const std::string geojson = grille::Geojson(racine);
  const std::string gpkg = racine + "/geojson/Grille.gpkg";
  const bool avecOgr = grille::Executer("command -v ogrinfo >/dev/null && command -v ogr2ogr >/dev/null") == 0;
  if (avecOgr && !std::filesystem::exists(gpkg) &&
      grille::Executer("ogr2ogr -f GPKG -nln Grille '" + gpkg + "' '" + geojson + "'") != 0) {
    std::printf("ogr2ogr failed\n");
    return 1;
  }
  const std::string ogr = "ogrinfo -q -ro -sql \"SELECT DISTINCT Sorte FROM Grille\" '" + gpkg + "' >/dev/null";

  {
    RepresentationZone zone(&BaseOuverte);
    std::strcpy(zone.NomRelation, "Grille");
    zone.Attribut = 1;
    std::strcpy(zone.NomAttribut, "Sorte");
    CDialogPalnomZone editeur;
    editeur.LireRepresentationZone(&zone);
    plateforme::Pilote pilote = plateforme::Pilote::Ouvrir(editeur);

    std::vector<double> auto_, ogrCpu;
    for (int k = 0; k < kRepetitions; ++k) {
      const double debut = CpuFil();
      pilote.Cliquer(IDC_PALNOM_AUTO);
      auto_.push_back(CpuFil() - debut);
      if (editeur.NombreValeurs != grille::kSortes) {
        std::printf("Auto found %d modalities instead of %d\n", editeur.NombreValeurs, grille::kSortes);
        return 1;
      }
      if (avecOgr) {
        const double d = CpuEnfants();
        if (grille::Executer(ogr) != 0) {
          std::printf("ogrinfo failed: %s\n", ogr.c_str());
          return 1;
        }
        ogrCpu.push_back(CpuEnfants() - d);
      }
    }
    const double a = Mediane(auto_);
    std::printf("automatic legend of %d zones, %d modalities (medians of %d):\n", grille::kColonnes * grille::kRangees,
                grille::kSortes, kRepetitions);
    std::printf("  Auto (zone legend editor):              %8.1f ms\n", a * 1e3);
    if (avecOgr) {
      const double g = Mediane(ogrCpu);
      std::printf("  ogrinfo SELECT DISTINCT on a GeoPackage: %8.1f ms (CPU of the process)\n", g * 1e3);
      std::printf("  ratio ours / ogrinfo: %.2f\n", a / g);
    } else {
      std::printf("  ogrinfo not found: no comparison\n");
    }
  }  // the editor closes before Qt ends
  {
    RepresentationZone zone(&BaseOuverte);
    std::strcpy(zone.NomRelation, "Grille");
    zone.ModeRemplissage = 1;
    zone.Attribut = 0;
    zone.NomAttribut[0] = '\0';
    CPropertySheet feuille(" Symbology properties");
    CPageCartZone page;
    page.LireRepresentation(&zone, 0);
    feuille.AddPage(&page);
    plateforme::Pilote pilote = plateforme::Pilote::Ouvrir(feuille);
    pilote.Cliquer(IDC_ZONE_ATTRIBUT);
    std::vector<double> choix, ogrCpu;
    for (int k = 0; k < kRepetitions; ++k) {
      pilote.ChoisirNoeud(IDC_PAGE_ARBRE, {"Grille"});
      const double debut = CpuFil();
      pilote.ChoisirNoeud(IDC_PAGE_ARBRE, {"Grille", "  1. Sorte"});
      choix.push_back(CpuFil() - debut);
      if (zone.NombreValeurs != grille::kSortes) {
        std::printf("the zone page found %d values instead of %d\n", zone.NombreValeurs, grille::kSortes);
        return 1;
      }
      if (avecOgr) {
        const double d = CpuEnfants();
        if (grille::Executer(ogr) != 0) {
          std::printf("ogrinfo failed: %s\n", ogr.c_str());
          return 1;
        }
        ogrCpu.push_back(CpuEnfants() - d);
      }
    }
    const double a = Mediane(choix);
    std::printf("nominal attribute chosen on the zone page (medians of %d):\n", kRepetitions);
    std::printf("  zone page, \"Sorte\" chosen:               %8.1f ms\n", a * 1e3);
    if (avecOgr) {
      const double g = Mediane(ogrCpu);
      std::printf("  ogrinfo SELECT DISTINCT on a GeoPackage: %8.1f ms (CPU of the process)\n", g * 1e3);
      std::printf("  ratio ours / ogrinfo: %.2f\n", a / g);
    }
    pilote.Annuler();
  }  // the sheet closes before Qt ends
  BaseOuverte.Fermer();
  plateforme::TerminerQt();
  return 0;
}
