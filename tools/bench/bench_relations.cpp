// Relations drawn as the display list draws them, into a 1920 × 1080 memory
// device context:
//  - each relation of the demonstration database with its ".dft" (the
//    countries' fill and outlines, the borders as lines, the centres as
//    symbols and labels), and a cursor walk over each;
//  - a generated relation of 500,000 square zones sharing their arcs: a
//    nominal fill, then every arc drawn as a line (the outlines); beside
//    gdal_rasterize burning the same polygons (from GeoJSON, same extent and
//    size) into a GeoTIFF. The comparison is rough:
//    GDAL reads GeoJSON and writes a file, and draws no outlines.
// Interleaved repetitions, medians; ours in thread CPU time, GDAL's in the
// CPU time of the child process.
//
// Run from an optimised tree: build/bench/tools/bench/bench_relations
// (the generated database is written once under $TMPDIR/vantrel-bench-relations).
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/LectureDft.h"
#include "database/LiensBase.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "geodesy/Projection.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/WinApp.h"
#include "tools/bench/Grille.h"
#include "tools/bench/Mediane.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Size of the memory bitmap every relation is drawn into, also passed to the database window and
// to gdal_rasterize's -ts, so both draw the same pixel grid.
constexpr int kLargeur = 1920, kHauteur = 1080;
using grille::kColonnes;
using grille::kRangees;
// Each printed figure is the median of this many runs, so with 5 it is the third fastest.
constexpr int kRepetitions = 5;

// CPU seconds of the calling thread alone, so waiting and other threads are left out of every
// measurement.
double CpuFil() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Counts only child processes that have ended and been waited for, so the difference across one
// command measures that command.
double CpuEnfants() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Thread CPU seconds spent in f, so only drawing or walking done on this thread counts.
double Mesurer(const std::function<void()>& f) {
  const double debut = CpuFil();
  f();
  return CpuFil() - debut;
}

using grille::Executer;

bool Ouvrir(const std::string& racine, const char* base, const char* utilisateur) {
  return grille::Ouvrir(racine, base, utilisateur, kLargeur, kHauteur);
}

// An off-screen target: a memory DC compatible with the display, holding a kLargeur × kHauteur
// bitmap. The constructor selects the bitmap in and keeps the previous one, which the destructor
// selects back.
struct Surface {
  CDC ecran, dc;
  CBitmap image;
  CBitmap* ancienne = nullptr;
  Surface() {
    ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    dc.CreateCompatibleDC(&ecran);
    image.CreateCompatibleBitmap(&ecran, kLargeur, kHauteur);
    ancienne = dc.SelectObject(&image);
  }
  ~Surface() { dc.SelectObject(ancienne); }
  // A white background before each repetition, so every draw starts on the same image.
  void Effacer() { dc.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(255, 255, 255)); }
};

// A cursor walk: every object of the relation read with its values.
double Parcours(const char* nom) {
  // The relation is looked up outside the timing; only the walk of its objects is measured.
  const int r = BaseOuverte.ChercherRelation(nom);
  return Mesurer([r] { BaseOuverte.CompterObjets(r); });
}

void Demo(const std::string& source) {
  if (!Ouvrir(source + "/data/demo", "demo", "users/demo")) {
    std::printf("demo: cannot open the database\n");
    return;
  }
  Surface s;
  std::printf("demonstration database at %d x %d (medians of %d, thread CPU):\n", kLargeur, kHauteur, kRepetitions);
  // Fresh representations for each relation, so settings read from one .dft do not carry into the
  // next.
  for (const char* nom : {"Pays", "Limites", "Centres"}) {
    auto pixel = std::make_unique<RepresentationPixel>(&BaseOuverte);
    auto zone = std::make_unique<RepresentationZone>(&BaseOuverte);
    auto ligne = std::make_unique<RepresentationLigne>(&BaseOuverte);
    auto symbole = std::make_unique<RepresentationSymbole>(&BaseOuverte);
    // All four representations name the same relation, copied with a limit of 100.
    for (auto* n : {pixel->NomRelation, zone->NomRelation, ligne->NomRelation, symbole->NomRelation})
      CopierTronque(n, 100, nom);
    const std::string dft = std::string(BaseOuverte.CheminBase) + "/" + nom + ".dft";
    // The .dft beside the database sets the modes printed below, and with them what the draw does.
    LireFichierDft(dft.c_str(), &BaseOuverte, pixel.get(), zone.get(), ligne.get(), symbole.get());
    std::vector<double> dessin, parcours;
    for (int k = 0; k < kRepetitions; ++k) {
      s.Effacer();
      // Zones, then lines, then symbols are timed together; the pixel representation is read but
      // not drawn.
      dessin.push_back(Mesurer([&] {
        zone->Tracer(&s.dc);
        ligne->Tracer(&s.dc);
        symbole->Tracer(&s.dc);
      }));
      parcours.push_back(Parcours(nom));
    }
    std::printf("  %-8s zones %d/%d, lines %d, symbols %d, labels %d: draw %8.2f ms, cursor walk %7.2f ms\n", nom,
                zone->ModeRemplissage, zone->ModeContours, ligne->ModeLignes, symbole->ModeSymboles,
                symbole->ValeursActives, Mediane(dessin) * 1e3, Mediane(parcours) * 1e3);
  }
  // Closed so that Grille can open the generated database in the same BaseOuverte.
  BaseOuverte.Fermer();
}

void Grille() {
  const std::string racine = grille::Preparer();
  // An empty root means the generated database is unavailable, and the grid is skipped.
  if (racine.empty()) return;
  if (!Ouvrir(racine, "grille", "users/bench")) {
    std::printf("grid: cannot open the database\n");
    return;
  }
  const std::string geojson = grille::Geojson(racine);
  if (geojson.empty()) return;
  Surface s;
  // The four values of the study window's projected extent go to -te in order, so GDAL burns the
  // same area at the same size.
  const double* f = BaseOuverte.FenetreEtudeCourante->FenetreProjetee;
  char gdal[2048];
  std::snprintf(gdal, sizeof gdal,
                "gdal_rasterize -q -a Sorte -ot Byte -init 0 -te %.6f %.6f %.6f %.6f -ts %d %d '%s' "
                "'%s/g.tif'",
                f[0], f[1], f[2], f[3], kLargeur, kHauteur, geojson.c_str(), racine.c_str());
  // Without gdal_rasterize on the path, only our timings are printed.
  const bool avecGdal = Executer("command -v gdal_rasterize >/dev/null") == 0;

  RepresentationZone remplie(&BaseOuverte);
  std::strcpy(remplie.NomRelation, "Grille");
  remplie.ModeRemplissage = 1;
  std::strcpy(remplie.NomAttribut, "Sorte");
  // One colour per value S1 to S<kSortes> of attribute Sorte; for example, e = 0 gives S1 in
  // RGB(0, 200, 90).
  remplie.NombreValeurs = grille::kSortes;
  for (int e = 0; e < grille::kSortes; ++e) {
    std::snprintf(remplie.Valeurs[e], sizeof remplie.Valeurs[e], "S%d", e + 1);
    remplie.Couleurs[e] = RGB(2 * e, 200 - 2 * e, 90 + e);
    remplie.Trames[e] = 1;
  }
  // Outlines are off here and fill is off in the second representation, so fill and outlines are
  // timed apart.
  remplie.ModeContours = 0;
  RepresentationZone contours(&BaseOuverte);
  std::strcpy(contours.NomRelation, "Grille");
  contours.ModeRemplissage = 0;
  contours.ModeContours = 1;
  contours.CouleurContour = RGB(0, 0, 0);

  std::vector<double> remplissage, contour, gdalCpu, parcours;
  for (int k = 0; k < kRepetitions; ++k) {
    s.Effacer();
    // The outlines are drawn over the fill on the same bitmap, cleared once per repetition.
    remplissage.push_back(Mesurer([&] { remplie.Tracer(&s.dc); }));
    contour.push_back(Mesurer([&] { contours.Tracer(&s.dc); }));
    parcours.push_back(Parcours("Grille"));
    if (avecGdal) {
      const double debut = CpuEnfants();
      // GDAL runs as a child process, so its cost is read from the children's CPU time; a failure
      // ends the grid without a summary.
      if (Executer(gdal) != 0) {
        std::printf("gdal_rasterize failed: %s\n", gdal);
        return;
      }
      gdalCpu.push_back(CpuEnfants() - debut);
    }
  }
  const double r = Mediane(remplissage), c = Mediane(contour);
  // Shared arcs of a kColonnes × kRangees grid, counted as (kColonnes+1)·kRangees +
  // kColonnes·(kRangees+1); 2 × 2 zones share 3·2 + 2·3 = 12 arcs.
  std::printf("generated relation, %d zones sharing %d arcs, at %d x %d (medians of %d):\n", kColonnes * kRangees,
              (kColonnes + 1) * kRangees + kColonnes * (kRangees + 1), kLargeur, kHauteur, kRepetitions);
  std::printf("  nominal fill:                   %8.1f ms\n", r * 1e3);
  std::printf("  every arc drawn as a line:      %8.1f ms\n", c * 1e3);
  std::printf("  cursor walk:                    %8.1f ms\n", Mediane(parcours) * 1e3);
  if (avecGdal) {
    const double g = Mediane(gdalCpu);
    std::printf("  gdal_rasterize, same polygons:  %8.1f ms (CPU of the process)\n", g * 1e3);
    // A ratio above 1 means ours took more CPU; the second ratio adds the outline time to ours
    // only.
    std::printf("  ratio ours / GDAL: fill %.2f, fill and outlines %.2f\n", r / g, (r + c) / g);
    std::printf("  (rough: GDAL reads GeoJSON and writes a GeoTIFF, and draws no outlines)\n");
  } else {
    std::printf("  gdal_rasterize not found: no comparison\n");
  }
  BaseOuverte.Fermer();
}

}  // namespace

int main(int argc, char** argv) {
  // Overwrite flag 0 keeps any QT_QPA_PLATFORM already set; otherwise offscreen, so no display is
  // needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  // The demonstration database is read under the source tree named by VANTREL_SOURCE.
  Demo(VANTREL_SOURCE);
  Grille();
  plateforme::TerminerQt();
  return 0;
}
