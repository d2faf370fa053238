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

constexpr int kLargeur = 1920, kHauteur = 1080;
constexpr int kColonnes = 1000, kRangees = 500;  // 500,000 zones
constexpr double kCote = 6.0;                      // arc-minutes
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

double Mesurer(const std::function<void()>& f) {
  const double debut = CpuFil();
  f();
  return CpuFil() - debut;
}

int Executer(const std::string& commande) {
  const int code = std::system(commande.c_str());
  return WIFEXITED(code) ? WEXITSTATUS(code) : -1;
}

// The description of the generated database for the relation writer: the
// grid of zones (bottom and west side of each cell, the outer sides too).
bool EcrireDescription(const std::string& chemin) {
  std::ofstream f(chemin);
  f << "{\"nom\": \"grille\", \"titre\": \"grille\", \"emprise\": [-3000, 5400, 3000, 2400], "
       "\"datum\": \"WGS 1984\", \"projection\": [5.0, 6378137.0, 0.0066943799901413165, 0, 0, 0, 0, 0, 0, 0, 0, "
       "0, 0, 0, 0, 0, 0, 0, 0, 0], \"relations\": [";
  auto zone = [](int i, int j) { return i < 0 || j < 0 || i >= kColonnes || j >= kRangees ? 2 : 20 + j * kColonnes + i; };
  std::string arcs;
  arcs.reserve(100'000'000);
  char t[256];
  int nombreArcs = 0;
  for (int j = 0; j <= kRangees; ++j)
    for (int i = 0; i <= kColonnes; ++i) {
      const double x = i * kCote, y = j * kCote;
      if (i < kColonnes) {
        std::snprintf(t, sizeof t, "%s{\"sommets\": [[%g, %g], [%g, %g]], \"gauche\": %d, \"droite\": %d}",
                      nombreArcs ? "," : "", x, y, x + kCote, y, zone(i, j), zone(i, j - 1));
        arcs += t;
        ++nombreArcs;
      }
      if (j < kRangees) {
        std::snprintf(t, sizeof t, "%s{\"sommets\": [[%g, %g], [%g, %g]], \"gauche\": %d, \"droite\": %d}",
                      nombreArcs ? "," : "", x, y + kCote, x, y, zone(i, j), zone(i - 1, j));
        arcs += t;
        ++nombreArcs;
      }
    }
  f << "{\"nom\": \"Grille\", \"type\": 4, \"fichiers\": [\"g_ind\", \"g_enr\", \"g_geo\"], \"attributs\": "
       "[{\"nom\": \"Sorte\", \"type\": 1, \"valeurs\": [\"A\", \"B\", \"C\", \"D\", \"E\"]}], \"arcs\": ["
    << arcs << "], \"objets\": [";
  for (int j = 0; j < kRangees; ++j)
    for (int i = 0; i < kColonnes; ++i) {
      std::snprintf(t, sizeof t, "%s{\"zone\": %d, \"point\": [%g, %g], \"valeurs\": [%d]}", i || j ? "," : "",
                    zone(i, j), (i + 0.5) * kCote, (j + 0.5) * kCote, 1 + (i * 7 + j * 3) % 5);
      f << t;
    }
  f << "]}]}";
  return static_cast<bool>(f);
}

// The same squares as GeoJSON polygons in ground coordinates (the open
// database's projection), with their legend value, for gdal_rasterize.
bool EcrireGeojson(const std::string& chemin) {
  std::FILE* f = std::fopen(chemin.c_str(), "w");
  if (!f) return false;
  const CFenetreEtude& fenetre = *BaseOuverte.FenetreEtudeCourante;
  auto sol = [&](double u, double v, double& X, double& Y) {
    double longitude, colatitude;
    fenetre.ConvertirFenetreVersDocument(u, v, longitude, colatitude);
    BaseOuverte.ProjectionBase->ConvertirGeoVersProjection(longitude, colatitude, X, Y);
  };
  std::fprintf(f, "{\"type\": \"FeatureCollection\", \"features\": [\n");
  for (int j = 0; j < kRangees; ++j)
    for (int i = 0; i < kColonnes; ++i) {
      double X[4], Y[4];
      sol(i * kCote, j * kCote, X[0], Y[0]);
      sol((i + 1) * kCote, j * kCote, X[1], Y[1]);
      sol((i + 1) * kCote, (j + 1) * kCote, X[2], Y[2]);
      sol(i * kCote, (j + 1) * kCote, X[3], Y[3]);
      std::fprintf(f,
                   "%s{\"type\": \"Feature\", \"properties\": {\"Sorte\": %d}, \"geometry\": {\"type\": "
                   "\"Polygon\", \"coordinates\": [[[%.3f, %.3f], [%.3f, %.3f], [%.3f, %.3f], [%.3f, %.3f], "
                   "[%.3f, %.3f]]]}}\n",
                   i || j ? "," : "", 1 + (i * 7 + j * 3) % 5, X[0], Y[0], X[1], Y[1], X[2], Y[2], X[3], Y[3], X[0],
                   Y[0]);
    }
  std::fprintf(f, "]}\n");
  return std::fclose(f) == 0;
}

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
  void Effacer() { dc.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(255, 255, 255)); }
};

bool Ouvrir(const std::string& racine, const char* base, const char* utilisateur) {
  CopierTronque(RepertoireDemarrage, sizeof RepertoireDemarrage, racine.c_str());
  plateforme::ChangerRepertoire(racine.c_str());
  Environnement.LargeurClient = kLargeur;
  Environnement.HauteurClient = kHauteur;
  if (BaseOuverte.Ouvrir(base, (std::string("base/") + base).c_str(), "tous", "bench", utilisateur) != 1) return false;
  RelierDocumentABase(Liens);
  CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
  return f.DefinirFenetre(BaseOuverte.ProjectionBase, 0.0, 0.0, f.Emprise[2] - f.Emprise[0],
                          f.Emprise[1] - f.Emprise[3], kLargeur, kHauteur) != 0;
}

// A cursor walk: every object of the relation read with its values.
double Parcours(const char* nom) {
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
  for (const char* nom : {"Pays", "Limites", "Centres"}) {
    auto pixel = std::make_unique<RepresentationPixel>(&BaseOuverte);
    auto zone = std::make_unique<RepresentationZone>(&BaseOuverte);
    auto ligne = std::make_unique<RepresentationLigne>(&BaseOuverte);
    auto symbole = std::make_unique<RepresentationSymbole>(&BaseOuverte);
    for (auto* n : {pixel->NomRelation, zone->NomRelation, ligne->NomRelation, symbole->NomRelation})
      CopierTronque(n, 100, nom);
    const std::string dft = std::string(BaseOuverte.CheminBase) + "/" + nom + ".dft";
    LireFichierDft(dft.c_str(), &BaseOuverte, pixel.get(), zone.get(), ligne.get(), symbole.get());
    std::vector<double> dessin, parcours;
    for (int k = 0; k < kRepetitions; ++k) {
      s.Effacer();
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
  BaseOuverte.Fermer();
}

void Grille() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string racine = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-bench-relations";
  const std::string geojson = racine + "/geojson";
  if (!std::filesystem::exists(racine + "/base/grille/g_geo")) {
    std::filesystem::remove_all(racine);
    std::filesystem::create_directories(racine + "/base/grille");
    std::filesystem::create_directories(racine + "/users/bench");
    std::printf("writing the generated database (once)...\n");
    std::fflush(stdout);
    if (!EcrireDescription(racine + "/grille.json") ||
        Executer("python3 '" VANTREL_SOURCE "/tools/demo/ecrire_relations.py' '" + racine + "/grille.json' '" + racine +
                 "/base/grille'") != 0) {
      std::printf("the generated database could not be written\n");
      std::filesystem::remove_all(racine);
      return;
    }
    std::filesystem::remove(racine + "/grille.json");
  }
  if (!Ouvrir(racine, "grille", "users/bench")) {
    std::printf("grid: cannot open the database\n");
    return;
  }
  if (!std::filesystem::exists(geojson + "/Grille.geojson")) {
    std::filesystem::create_directories(geojson);
    if (!EcrireGeojson(geojson + "/Grille.geojson")) {
      std::printf("the GeoJSON could not be written\n");
      return;
    }
  }
  Surface s;
  const double* f = BaseOuverte.FenetreEtudeCourante->FenetreProjetee;
  char gdal[2048];
  std::snprintf(gdal, sizeof gdal,
                "gdal_rasterize -q -a Sorte -ot Byte -init 0 -te %.6f %.6f %.6f %.6f -ts %d %d '%s/Grille.geojson' "
                "'%s/g.tif'",
                f[0], f[1], f[2], f[3], kLargeur, kHauteur, geojson.c_str(), racine.c_str());
  const bool avecGdal = Executer("command -v gdal_rasterize >/dev/null") == 0;

  RepresentationZone remplie(&BaseOuverte);
  std::strcpy(remplie.NomRelation, "Grille");
  remplie.ModeRemplissage = 1;
  std::strcpy(remplie.NomAttribut, "Sorte");
  remplie.NombreValeurs = 5;
  const char* sortes[] = {"A", "B", "C", "D", "E"};
  for (int e = 0; e < 5; ++e) {
    std::strcpy(remplie.Valeurs[e], sortes[e]);
    remplie.Couleurs[e] = RGB(40 * e, 200 - 30 * e, 90 + 20 * e);
    remplie.Trames[e] = 1;
  }
  remplie.ModeContours = 0;
  RepresentationZone contours(&BaseOuverte);
  std::strcpy(contours.NomRelation, "Grille");
  contours.ModeRemplissage = 0;
  contours.ModeContours = 1;
  contours.CouleurContour = RGB(0, 0, 0);

  std::vector<double> remplissage, contour, gdalCpu, parcours;
  for (int k = 0; k < kRepetitions; ++k) {
    s.Effacer();
    remplissage.push_back(Mesurer([&] { remplie.Tracer(&s.dc); }));
    contour.push_back(Mesurer([&] { contours.Tracer(&s.dc); }));
    parcours.push_back(Parcours("Grille"));
    if (avecGdal) {
      const double debut = CpuEnfants();
      if (Executer(gdal) != 0) {
        std::printf("gdal_rasterize failed: %s\n", gdal);
        return;
      }
      gdalCpu.push_back(CpuEnfants() - debut);
    }
  }
  const double r = Mediane(remplissage), c = Mediane(contour);
  std::printf("generated relation, %d zones sharing %d arcs, at %d x %d (medians of %d):\n", kColonnes * kRangees,
              (kColonnes + 1) * kRangees + kColonnes * (kRangees + 1), kLargeur, kHauteur, kRepetitions);
  std::printf("  nominal fill:                   %8.1f ms\n", r * 1e3);
  std::printf("  every arc drawn as a line:      %8.1f ms\n", c * 1e3);
  std::printf("  cursor walk:                    %8.1f ms\n", Mediane(parcours) * 1e3);
  if (avecGdal) {
    const double g = Mediane(gdalCpu);
    std::printf("  gdal_rasterize, same polygons:  %8.1f ms (CPU of the process)\n", g * 1e3);
    std::printf("  ratio ours / GDAL: fill %.2f, fill and outlines %.2f\n", r / g, (r + c) / g);
    std::printf("  (rough: GDAL reads GeoJSON and writes a GeoTIFF, and draws no outlines)\n");
  } else {
    std::printf("  gdal_rasterize not found: no comparison\n");
  }
  BaseOuverte.Fermer();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  Demo(VANTREL_SOURCE);
  Grille();
  plateforme::TerminerQt();
  return 0;
}
