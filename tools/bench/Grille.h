// The generated relation of the benchmarks: 500,000 square zones of 6
// arc-minutes sharing their arcs ("Grille" of the database "grille"), with a
// nominal attribute "Sorte" of 100 values and a numeric attribute "Mesure",
// written once under $TMPDIR by the relation writer of the demonstration
// tools, and the same squares as GeoJSON polygons for the outside tools.
#pragma once

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "geodesy/Projection.h"
#include "platform/Fichier.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace grille {

constexpr int kColonnes = 1000, kRangees = 500;  // 500,000 zones
constexpr double kCote = 6.0;                      // arc-minutes
constexpr int kSortes = 100;

// The modality (1-100) and the measure of the zone of column i, row j.
inline int Sorte(int i, int j) { return 1 + (i * 7 + j * 3) % kSortes; }
inline double Mesure(int i, int j) { return ((i * 37 + j * 91) % 10007) / 10.0; }

inline int Executer(const std::string& commande) {
  const int code = std::system(commande.c_str());
  return WIFEXITED(code) ? WEXITSTATUS(code) : -1;
}

// The description for the relation writer: the grid of zones (bottom and
// west side of each cell, the outer sides too).
inline bool EcrireDescription(const std::string& chemin) {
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
       "[{\"nom\": \"Sorte\", \"type\": 1, \"valeurs\": [";
  for (int k = 1; k <= kSortes; ++k) f << (k > 1 ? ", " : "") << "\"S" << k << "\"";
  f << "]}, {\"nom\": \"Mesure\", \"type\": 6}], \"arcs\": [" << arcs << "], \"objets\": [";
  for (int j = 0; j < kRangees; ++j)
    for (int i = 0; i < kColonnes; ++i) {
      std::snprintf(t, sizeof t, "%s{\"zone\": %d, \"point\": [%g, %g], \"valeurs\": [%d, %.1f]}", i || j ? "," : "",
                    zone(i, j), (i + 0.5) * kCote, (j + 0.5) * kCote, Sorte(i, j), Mesure(i, j));
      f << t;
    }
  f << "]}]}";
  return static_cast<bool>(f);
}

// The same squares as GeoJSON polygons in ground coordinates (the open
// database's projection), with their modality number and measure.
inline bool EcrireGeojson(const std::string& chemin) {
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
                   "%s{\"type\": \"Feature\", \"properties\": {\"Sorte\": %d, \"Mesure\": %.1f}, \"geometry\": "
                   "{\"type\": \"Polygon\", \"coordinates\": [[[%.3f, %.3f], [%.3f, %.3f], [%.3f, %.3f], [%.3f, "
                   "%.3f], [%.3f, %.3f]]]}}\n",
                   i || j ? "," : "", Sorte(i, j), Mesure(i, j), X[0], Y[0], X[1], Y[1], X[2], Y[2], X[3], Y[3],
                   X[0], Y[0]);
    }
  std::fprintf(f, "]}\n");
  return std::fclose(f) == 0;
}

// Opens a database of a GIS root with the study window over its whole
// extent at largeur x hauteur pixels.
inline bool Ouvrir(const std::string& racine, const char* base, const char* utilisateur, int largeur, int hauteur) {
  CopierTronque(RepertoireDemarrage, sizeof RepertoireDemarrage, racine.c_str());
  plateforme::ChangerRepertoire(racine.c_str());
  Environnement.LargeurClient = largeur;
  Environnement.HauteurClient = hauteur;
  if (BaseOuverte.Ouvrir(base, (std::string("base/") + base).c_str(), "tous", "bench", utilisateur) != 1) return false;
  RelierDocumentABase(Liens);
  CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
  return f.DefinirFenetre(BaseOuverte.ProjectionBase, 0.0, 0.0, f.Emprise[2] - f.Emprise[0],
                          f.Emprise[1] - f.Emprise[3], largeur, hauteur) != 0;
}

// The generated root (written once); empty when it cannot be written.
inline std::string Preparer() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string racine = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-bench-grille";
  if (std::filesystem::exists(racine + "/base/grille/g_geo")) return racine;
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
    return "";
  }
  std::filesystem::remove(racine + "/grille.json");
  return racine;
}

// The GeoJSON of the open grid (written once); empty on failure.
inline std::string Geojson(const std::string& racine) {
  const std::string chemin = racine + "/geojson/Grille.geojson";
  if (std::filesystem::exists(chemin)) return chemin;
  std::filesystem::create_directories(racine + "/geojson");
  if (!EcrireGeojson(chemin)) {
    std::printf("the GeoJSON could not be written\n");
    return "";
  }
  return chemin;
}

}  // namespace grille
