// Writes a zones document of countries from the rings that generer_pays.py
// reads out of a Shapefile: each ring as arcs of at most 1000 vertices with
// its country on the left and the outside (2) on the right, the country's
// name as its key, its centroid where the rings file puts it.
//
//   pays_zones anneaux.txt CHEMIN_SANS_EXTENSION NOM ECHELLE DATE
//
// The rings file, in document coordinates (arc-minutes of longitude and
// colatitude), CP1252: per country "P <name>", "C <x> <y>" (its centroid),
// then per ring "A <n>" and n lines "<x> <y>". DATE goes into the header's
// creation and modification lines so that the same input makes the same
// files.
#include "commun/Utilitaires.h"
#include "document/DocumentVecteur.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int PremiereZone = 20;
constexpr int Exterieur = 2;
constexpr int ChoixZones = 0;
constexpr int AttributCle = 1;
constexpr int TailleCle = 40;
constexpr const char* Operateur = "world-atlas 2.0.2";
constexpr const char* DatumWgs84 = "WGS 1984";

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

bool Erreur(const char* texte, const std::string& detail) {
  std::fprintf(stderr, "pays_zones: %s%s\n", texte, detail.c_str());
  return false;
}

bool LireAnneaux(std::ifstream& entree, CDocumentVecteur& d) {
  std::string ligne;
  int zone = PremiereZone - 1;
  std::vector<CPointQuiral> p;
  while (std::getline(entree, ligne)) {
    if (ligne.rfind("P ", 0) == 0) {
      if (d.NombreObjets >= CDocumentVecteur::MaxObjets) return Erreur("too many countries", "");
      ++zone;
      const int i = d.NombreObjets++;
      d.NumerosZones[i] = zone;
      d.Coordonnees[2 * i] = d.Coordonnees[2 * i + 1] = 0.0;
      d.EcrireCleValeur(i, ligne.substr(2).c_str(), 0.0);
      d.ProchainNumeroZone = zone + 1;
    } else if (ligne.rfind("C ", 0) == 0 && d.NombreObjets > 0) {
      std::istringstream s(ligne.substr(2));
      const int i = d.NombreObjets - 1;
      if (!(s >> d.Coordonnees[2 * i] >> d.Coordonnees[2 * i + 1])) return Erreur("bad centroid: ", ligne);
    } else if (ligne.rfind("A ", 0) == 0 && d.NombreObjets > 0) {
      const long n = std::strtol(ligne.c_str() + 2, nullptr, 10);
      if (n < 2) return Erreur("a ring of fewer than 2 vertices: ", ligne);
      p.assign(static_cast<std::size_t>(n), CPointQuiral{});
      for (auto& q : p) {
        if (!std::getline(entree, ligne)) return Erreur("the file ends inside a ring", "");
        std::istringstream s(ligne);
        if (!(s >> q.x >> q.y)) return Erreur("bad vertex: ", ligne);
      }
      // Pieces of at most 1000 vertices, each starting where the last ended.
      const std::size_t dernier = p.size() - 1;
      for (std::size_t debut = 0; debut < dernier; debut += CArc::MaxSommets - 1) {
        const std::size_t fin = std::min(dernier, debut + CArc::MaxSommets - 1);
        if (!AjouterArc(d, p, debut, fin, zone)) return Erreur("too many arcs", "");
      }
    } else {
      return Erreur("unexpected line: ", ligne);
    }
  }
  return true;
}

// The document's extent as the header's window line gives it: west
// longitude, colatitude of the south edge, east longitude, colatitude of the
// north edge. Written from the vertices themselves: without a database the
// window of a ring that runs across the 180th meridian would come out as a
// half turn.
std::string LigneFenetre(const CDocumentVecteur& d) {
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
  bool premier = true;
  for (int i = 0; i < d.NombreArcs; ++i) {
    const CArc* arc = d.Arcs[i];
    for (int k = 0; k < arc->NombreSommets; ++k) {
      const CPointQuiral& p = arc->Sommets[k];
      xmin = premier ? p.x : std::min(xmin, p.x);
      xmax = premier ? p.x : std::max(xmax, p.x);
      ymin = premier ? p.y : std::min(ymin, p.y);
      ymax = premier ? p.y : std::max(ymax, p.y);
      premier = false;
    }
  }
  char ligne[200];
  std::snprintf(ligne, sizeof ligne, ".Wind %f %f %f %f", xmin, ymax, xmax, ymin);
  return ligne;
}

// The header's creation and modification lines get the given date, its
// window line the document's true extent. Every line ends with CR LF, the
// replaced ones too, as the program writes its headers in text mode.
bool CompleterEntete(const std::string& chemin, const std::string& date, const std::string& fenetre) {
  std::ifstream entree(chemin, std::ios::binary);
  if (!entree) return Erreur("cannot read ", chemin);
  std::string texte, ligne;
  while (std::getline(entree, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.rfind(".Creation ", 0) == 0) ligne = ".Creation " + date;
    if (ligne.rfind(".Date ", 0) == 0) ligne = ".Date " + date;
    if (ligne.rfind(".Wind ", 0) == 0) ligne = fenetre;
    texte += ligne + "\r\n";
  }
  entree.close();
  std::ofstream sortie(chemin, std::ios::binary | std::ios::trunc);
  sortie << texte;
  return sortie.good() || Erreur("cannot write ", chemin);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: pays_zones anneaux.txt CHEMIN_SANS_EXTENSION NOM ECHELLE DATE\n");
    return 2;
  }
  std::ifstream entree(argv[1]);
  if (!entree) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  CDocumentVecteur d;
  if (d.CreerEntete(argv[3], std::atoi(argv[4]), Operateur, ChoixZones, AttributCle, TailleCle) != 1) return 1;
  CopierTronque(d.Datum, sizeof d.Datum, DatumWgs84);
  if (!LireAnneaux(entree, d)) return 1;
  CopierTronque(d.Chemin, sizeof d.Chemin, argv[2]);
  if (!d.EcrireFichiers()) return 1;
  if (!CompleterEntete(std::string(argv[2]) + ".car", argv[5], LigneFenetre(d))) return 1;
  std::printf("%s: %d countries, %d arcs\n", argv[2], d.NombreObjets, d.NombreArcs);
  return 0;
}
