// Writes a zones document of countries from the rings of ecrire_anneaux.py:
// each ring as arcs of at most 1000 vertices bounding its country on the
// left (outside 2 on the right), the country's name as its key, its
// centroid placed well inside by the program's recalculation.
//
//   pays_zones anneaux.txt CHEMIN_SANS_EXTENSION
#include "commun/Utilitaires.h"
#include "document/DocumentVecteur.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int PremiereZone = 20;
constexpr int Exterieur = 2;
constexpr int ChoixZones = 0;
constexpr int AttributCle = 1;
constexpr int TailleCle = 40;

bool AjouterArc(CDocumentVecteur& d, const std::vector<CPointQuiral>& p, std::size_t debut, std::size_t fin,
                int zone) {
  if (d.NombreArcs >= CDocumentVecteur::MaxArcs) return false;
  auto* arc = new CArc(static_cast<int>(fin - debut + 1));
  for (std::size_t k = debut; k <= fin; ++k) arc->Sommets[k - debut] = p[k];
  arc->NombreSommets = static_cast<int>(fin - debut + 1);
  arc->ZoneGauche = zone;
  arc->ZoneDroite = Exterieur;
  arc->CalculerFenetre();
  d.Arcs[d.NombreArcs++] = arc;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pays_zones anneaux.txt CHEMIN_SANS_EXTENSION\n");
    return 2;
  }
  std::ifstream entree(argv[1]);
  if (!entree) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  CDocumentVecteur d;
  if (d.CreerEntete("Pays", 50000000, "world-atlas 2.0.2", ChoixZones, AttributCle, TailleCle) != 1) return 1;
  std::string ligne;
  int zone = PremiereZone - 1;
  while (std::getline(entree, ligne)) {
    if (ligne.rfind("P ", 0) == 0) {
      ++zone;
      const int i = d.NombreObjets++;
      d.NumerosZones[i] = zone;
      d.Coordonnees[2 * i] = d.Coordonnees[2 * i + 1] = 0.0;
      d.EcrireCleValeur(i, ligne.substr(2).c_str(), 0.0);
      d.ProchainNumeroZone = zone + 1;
      continue;
    }
    if (ligne.rfind("A ", 0) != 0) continue;
    const std::size_t n = std::stoul(ligne.substr(2));
    std::vector<CPointQuiral> p(n);
    for (std::size_t k = 0; k < n && std::getline(entree, ligne); ++k) {
      std::istringstream s(ligne);
      s >> p[k].x >> p[k].y;
    }
    // Pieces of at most 1000 vertices, each starting where the last ended.
    for (std::size_t debut = 0; debut + 1 < n; debut += CArc::MaxSommets - 1) {
      const std::size_t fin = std::min(n - 1, debut + CArc::MaxSommets - 1);
      if (!AjouterArc(d, p, debut, fin, zone)) return 1;
    }
  }
  d.RecalculerCentroides(0);
  CopierTronque(d.Chemin, sizeof d.Chemin, argv[2]);
  if (!d.EcrireFichiers()) return 1;
  std::printf("%d countries, %d arcs\n", d.NombreObjets, d.NombreArcs);
  return 0;
}
