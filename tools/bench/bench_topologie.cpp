// The topology checks and cleanings on real and generated zones documents,
// beside GRASS (v.clean tool=break,rmdupl and v.build on the arcs exported
// as lines; rmline first, since one zero-length arc stops the break) and
// GEOS (ST_IsValid through ogr2ogr's SQLite dialect on the zones exported as
// polygons).
//
// Documents: the countries document given as first argument (made by
// tools/bench/bench_topologie.sh from world-atlas at 1:10m), then jittered
// lattices of square zones of about 50,000, 100,000, 200,000 and 500,000 arcs
// with injected faults: arcs that loop, arcs crossing a neighbour's boundary
// (zones that overlap), ends that miss their node (open zones), boundaries
// digitised twice (duplicated arcs), arcs cut in two (connected arcs to
// merge) and centroids outside their zone; and, for the contour check, lines
// documents of contour rings of the same sizes with some wrong values.
//
// Every operation starts from a fresh copy of the document; repetitions are
// interleaved (ours, GRASS, GEOS on one document, then the next document,
// and round again), medians of CPU time (the thread's for ours, the
// children's for the tools). Growth: time / (n log n) of each size, divided
// by that of the smallest.
//
//   build/bench/tools/bench/bench_topologie [PAYS_SANS_EXTENSION]
// VANTREL_BENCH_REPETITIONS: repetitions (3); VANTREL_BENCH_TAILLES: the
// lattice sizes, comma-separated (50000,100000,200000,500000);
// VANTREL_BENCH_OUTILS=0 skips GRASS and GEOS; VANTREL_BENCH_OPERATION=TEXT
// runs only our operations whose name holds TEXT (for profiling).
#include "commun/EnvironnementAffichage.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "platform/MessageBox.h"
#include "tools/bench/Mediane.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int Exterieur = 2;
constexpr int PremiereZone = 20;
constexpr int ChoixZones = 0;
constexpr int ChoixLignes = 1;
constexpr int AttributValeur = 2;
constexpr int ExportPolygones = 0;
constexpr int ExportLignes = 1;
// The client area the overlap test rasterises each zone in.
constexpr int LargeurClient = 1024, HauteurClient = 768;
// GRASS is run once more only while its last run took less than this (its
// break at 500,000 arcs takes many minutes).
constexpr double BudgetOutil = 120.0;
// Lattice spacing and origin in arc-minutes.
constexpr double Pas = 6.0;
constexpr double X0 = 60.0, Y0 = 1800.0;

int Repetitions() {
  const char* n = std::getenv("VANTREL_BENCH_REPETITIONS");
  return n ? std::max(1, std::atoi(n)) : 3;
}

std::vector<int> Tailles() {
  std::vector<int> t;
  const char* v = std::getenv("VANTREL_BENCH_TAILLES");
  std::stringstream s(v ? v : "50000,100000,200000,500000");
  std::string e;
  while (std::getline(s, e, ','))
    if (std::atoi(e.c_str()) > 0) t.push_back(std::atoi(e.c_str()));
  return t;
}

bool AvecOutils() {
  const char* v = std::getenv("VANTREL_BENCH_OUTILS");
  return !v || std::strcmp(v, "0") != 0;
}

double CpuFil() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

std::uint64_t Hacher(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// A value in [-1, 1] drawn from (a, b, c).
double Alea(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  const std::uint64_t h = Hacher(a * 0x100000001b3ull ^ Hacher(b * 0x9e37ull ^ Hacher(c)));
  return static_cast<double>(h >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

void AjouterArc(CDocumentVecteur& d, const std::vector<CPointQuiral>& p, int a, int b) {
  auto* arc = new CArc(static_cast<int>(p.size()));
  for (std::size_t k = 0; k < p.size(); ++k) arc->Sommets[k] = p[k];
  arc->NombreSommets = static_cast<int>(p.size());
  arc->ZoneGauche = std::min(a, b);
  arc->ZoneDroite = std::max(a, b);
  if (arc->ZoneGauche == Exterieur) std::swap(arc->ZoneGauche, arc->ZoneDroite);
  arc->CalculerFenetre();
  d.Arcs[d.NombreArcs++] = arc;
}

struct Injections {
  int boucles = 0, croisements = 0, ouvertes = 0, doubles = 0, coupes = 0, centroides = 0;
};

// A lattice of c by c cells whose arcs number about 98% of `arcs` (room is
// left for the pieces the divisions append).
std::unique_ptr<CDocumentVecteur> Treillis(int arcs, Injections& inj) {
  const int c = static_cast<int>((-2.0 + std::sqrt(4.0 + 8.0 * 0.98 * arcs)) / 4.0);
  inj = Injections{};
  auto d = std::make_unique<CDocumentVecteur>();
  if (!d->CreerEntete("treillis", 25000, "bench", ChoixZones, AttributValeur, 10)) std::abort();
  const auto zone = [c](int ligne, int colonne) {
    return ligne < 0 || colonne < 0 || ligne >= c || colonne >= c ? Exterieur : PremiereZone + ligne * c + colonne;
  };
  const auto noeud = [](int i, int j) {
    return CPointQuiral(X0 + Pas * (i + 0.15 * Alea(1, i, j)), Y0 + Pas * (j + 0.15 * Alea(2, i, j)));
  };
  std::uint64_t e = 0;
  std::vector<CPointQuiral> p;
  // An edge from node (i0, j0) to (i1, j1) between zones a and b.
  const auto arete = [&](int i0, int j0, int i1, int j1, int a, int b, bool horizontale) {
    const CPointQuiral n0 = noeud(i0, j0), n1 = noeud(i1, j1);
    const double ux = n1.x - n0.x, uy = n1.y - n0.y;  // along
    const double vx = -uy, vy = ux;                   // across
    const auto point = [&](double u, double v) { return CPointQuiral(n0.x + u * ux + v * vx, n0.y + u * uy + v * vy); };
    p = {n0, point(1.0 / 3, 0.08 * Alea(3, e, 0)), point(2.0 / 3, 0.08 * Alea(3, e, 1)), n1};
    const std::uint64_t h = Hacher(e++);
    const bool interieure = a != Exterieur && b != Exterieur;
    switch (h % 1000) {
      case 1:  // two segments crossing each other
        p = {n0, point(0.4, 0.05), point(0.6, -0.05), point(0.6, 0.05), point(0.4, -0.05), n1};
        ++inj.boucles;
        break;
      case 2:  // across the end node into the next cell
        if (horizontale && interieure) {
          p[2] = CPointQuiral(n1.x + 0.5 * ux + 0.6 * vx, n1.y + 0.5 * uy + 0.6 * vy);
          ++inj.croisements;
        }
        break;
      case 3:  // an end off its node
        p.back().x += 1e-4 * Pas;
        ++inj.ouvertes;
        break;
      case 4:  // each zone digitised with its own boundary
        if (interieure) {
          AjouterArc(*d, p, a, Exterieur);
          std::reverse(p.begin(), p.end());
          AjouterArc(*d, p, b, Exterieur);
          ++inj.doubles;
          return;
        }
        break;
      default:
        break;
    }
    if (h % 100 == 50) {  // cut at an inner vertex: two arcs of the same zones
      AjouterArc(*d, {p.begin(), p.begin() + 2}, a, b);
      AjouterArc(*d, {p.begin() + 1, p.end()}, a, b);
      ++inj.coupes;
      return;
    }
    AjouterArc(*d, p, a, b);
  };
  for (int j = 0; j <= c; ++j)
    for (int i = 0; i < c; ++i) arete(i, j, i + 1, j, zone(j - 1, i), zone(j, i), true);
  for (int i = 0; i <= c; ++i)
    for (int j = 0; j < c; ++j) arete(i, j, i, j + 1, zone(j, i - 1), zone(j, i), false);
  for (int j = 0; j < c; ++j)
    for (int i = 0; i < c; ++i) {
      const int k = d->NombreObjets++;
      double x = 0, y = 0;
      for (int n = 0; n < 4; ++n) {
        const CPointQuiral q = noeud(i + (n & 1), j + (n >> 1));
        x += q.x / 4, y += q.y / 4;
      }
      if (Hacher(0xcafe + static_cast<std::uint64_t>(k)) % 1000 == 5) {
        x += Pas;
        ++inj.centroides;
      }
      d->Coordonnees[2 * k] = x;
      d->Coordonnees[2 * k + 1] = y;
      d->NumerosZones[k] = zone(j, i);
      d->Valeurs[k] = 1.0;
    }
  d->ProchainNumeroZone = PremiereZone + c * c;
  return d;
}

// Contour lines of about `arcs` arcs: concentric jittered rings of values
// 10, 20, 30..., each cut into arcs of four segments; one arc in a thousand
// carries a value 30 off, which its neighbours on the scan lines find
// incoherent (maximum interval 10).
std::unique_ptr<CDocumentVecteur> Courbes(int arcs, int& fausses) {
  const int anneaux = static_cast<int>(std::sqrt(0.98 * arcs));
  fausses = 0;
  auto d = std::make_unique<CDocumentVecteur>();
  if (!d->CreerEntete("courbes", 25000, "bench", ChoixLignes, AttributValeur, 10)) std::abort();
  const double cx = X0 + anneaux * Pas / 2, cy = Y0 + anneaux * Pas / 2;
  std::vector<CPointQuiral> p;
  for (int r = 1; r <= anneaux; ++r) {
    const int sommets = 8 * r;  // two arcs of four segments per ring and unit of radius
    const double rayon = r * Pas / 4;
    for (int debut = 0; debut < sommets; debut += 4) {
      p.clear();
      for (int k = debut; k <= debut + 4; ++k) {
        const double t = 2 * M_PI * (k % sommets) / sommets, j = 1.0 + 0.05 * Alea(4, r, k % sommets) / r;
        p.emplace_back(cx + rayon * j * std::cos(t), cy + rayon * j * std::sin(t));
      }
      AjouterArc(*d, p, 0, 0);
      d->Arcs[d->NombreArcs - 1]->ZoneGauche = d->Arcs[d->NombreArcs - 1]->ZoneDroite = 0;
      double valeur = 10.0 * r;
      if (Hacher(0xbeef + static_cast<std::uint64_t>(d->NombreArcs)) % 1000 == 7) {
        valeur += 30.0;
        ++fausses;
      }
      d->EcrireCleValeur(d->NombreObjets++, "", valeur);
    }
  }
  return d;
}

// A document to work on, made afresh for every run.
struct Jeu {
  std::string nom;
  long nominal = 0;  // the size the growth is measured by (arcs)
  std::function<std::unique_ptr<CDocumentVecteur>()> fabriquer;
  std::string description;
  // Contour lines of the same size, for the contour check (none for the
  // countries).
  std::function<std::unique_ptr<CDocumentVecteur>()> courbes;
};

plateforme::EnregistreurBoites Boites;
std::string Dossier;

// The number in the last message box (the checks show their counts).
int DernierCompte() {
  if (Boites.Boites().empty()) return -1;
  const std::string& t = Boites.Boites().back().texte;
  const auto k = t.find_first_of("0123456789");
  return k == std::string::npos ? -1 : std::atoi(t.c_str() + k);
}

struct Operation {
  const char* nom;
  std::function<int(CDocumentVecteur&)> executer;  // its result, shown beside the time
  bool courbes = false;                           // on the contour lines
};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> ops = {
      {"contour coherence (lines marked)",
       [](CDocumentVecteur& d) {
         d.TesterCoherenceCourbes(10.0, 0.0);
         return static_cast<int>(std::count(d.NumerosZones, d.NumerosZones + d.NombreObjets, 1));
       },
       true},
      {"loops (arcs counted)", [](CDocumentVecteur& d) { d.TesterSimplicite(); return DernierCompte(); }},
      {"intersections (arcs counted)", [](CDocumentVecteur& d) { d.TesterExtraSimplicite(); return DernierCompte(); }},
      {"closure, every zone (open)", [](CDocumentVecteur& d) { return d.CompterObjetsZoneOuverte(); }},
      {"centroids in zones (errors)", [](CDocumentVecteur& d) { return d.TesterCentroides(); }},
      {"duplicate centroids (pairs)", [](CDocumentVecteur& d) { return d.TesterCentroidesDoubles(); }},
      {"overlap of zones (none: 1)", [](CDocumentVecteur& d) { return d.TesterSuperpositionZones(1); }},
      {"all checks", [](CDocumentVecteur& d) {
         d.TesterSimplicite();
         d.TesterExtraSimplicite();
         const int fermees = d.TesterFermetureZones();
         d.TesterCentroides();
         d.TesterCentroidesDoubles();
         if (fermees) d.TesterSuperpositionZones(1);
         return fermees;
       }},
      {"divide at intersections", [](CDocumentVecteur& d) { return d.DiviserArcsAuxIntersections(); }},
      {"delete duplicated arcs", [](CDocumentVecteur& d) { return d.SupprimerArcsDoubles(); }},
      {"merge connected arcs", [](CDocumentVecteur& d) { return d.FusionnerArcsConnexes(); }},
      {"total cleaning (every box)", [](CDocumentVecteur& d) {
         d.ViderJournal();
         d.NettoyerArcs();
         d.SupprimerArcsLibres();
         d.SupprimerCentroidesIsoles();
         d.SupprimerArcsDoubles();
         d.FusionnerArcsConnexes();
         d.RecalculerCentroides(0);
         d.FiltrerTousArcs(10.0);
         return d.NombreArcs;
       }},
  };
  return ops;
}

// VANTREL_BENCH_OPERATION runs only the operations whose name holds it.
bool Choisie(const Operation& op) {
  const char* v = std::getenv("VANTREL_BENCH_OPERATION");
  return !v || std::strstr(op.nom, v);
}

// Writes a bash script of timed steps (bash's `time`, printing
// "T user sys real") into the work folder.
std::string Script(const std::string& nom, const std::string& etapes) {
  const std::string chemin = Dossier + "/" + nom;
  std::ofstream(chemin) << "TIMEFORMAT='T %3U %3S %3R'\n" << etapes;
  return chemin;
}

// Runs a command; returns the CPU seconds (user and system, children
// included) of each timed step it printed, empty on failure.
std::vector<double> Executer(const std::string& commande, const std::string& journal) {
  if (std::system((commande + " >" + journal + " 2>&1").c_str()) != 0) {
    std::fprintf(stderr, "failed: %s (see %s)\n", commande.c_str(), journal.c_str());
    return {};
  }
  std::ifstream f(journal);
  std::vector<double> temps;
  std::string l;
  while (std::getline(f, l))
    if (l.rfind("T ", 0) == 0) {
      double u = 0, s = 0, r = 0;
      if (std::sscanf(l.c_str(), "T %lf %lf %lf", &u, &s, &r) == 3) temps.push_back(u + s);
    }
  return temps;
}

struct Mesures {
  std::vector<std::vector<double>> nous;  // per operation
  std::vector<int> resultats;
  std::vector<double> import, nettoyage, construction, validite;
  int invalides = -1;
};

// GRASS on the arcs as lines: import into a new location (timed apart), then
// break and remove duplicates, then build.
// Returns the CPU seconds of the whole run.
double Grass(const std::string& lignes, Mesures& m) {
  const std::string loc = Dossier + "/loc";
  std::filesystem::remove_all(loc);
  const std::string importer = Script("grass_import.sh", "time v.in.ogr -o --quiet input=" + lignes + " output=arcs\n");
  const std::string nettoyer = Script("grass_clean.sh",
                                      "time v.clean --quiet --overwrite input=arcs output=propres type=line tool=rmline,break,rmdupl\n"
                                      "time v.build --quiet map=propres\n");
  const auto a = Executer("grass -c EPSG:4326 " + loc + " --exec bash " + importer, Dossier + "/grass_import.log");
  const auto b = Executer("grass " + loc + "/PERMANENT --exec bash " + nettoyer, Dossier + "/grass_clean.log");
  if (a.size() == 1) m.import.push_back(a[0]);
  if (b.size() == 2) {
    m.nettoyage.push_back(b[0]);
    m.construction.push_back(b[1]);
  }
  double total = 0.0;
  for (double t : a) total += t;
  for (double t : b) total += t;
  return total;
}

// GEOS on the zones as polygons.
void Geos(const std::string& zones, Mesures& m) {
  const std::string csv = Dossier + "/valide.csv";
  std::filesystem::remove(csv);
  const std::string couche = std::filesystem::path(zones).stem().string();
  const std::string valider = Script("geos.sh", "time ogr2ogr -f CSV " + csv + " " + zones +
                                                    " -dialect SQLite -sql 'SELECT ST_IsValid(geometry) AS valide FROM " +
                                                    couche + "'\n");
  const auto t = Executer("bash " + valider, Dossier + "/geos.log");
  if (t.size() == 1) m.validite.push_back(t[0]);
  std::ifstream f(csv);
  std::string l;
  int invalides = 0;
  std::getline(f, l);
  while (std::getline(f, l))
    if (l != "1" && l != "\"1\"") ++invalides;
  m.invalides = invalides;
}

// The tools' input of one document: its arcs as lines and its zones as
// polygons, in a folder of its own.
struct Fichiers {
  std::string lignes, zones;
  bool ok = false;
  double dernierGrass = 0.0;
};

Fichiers Exporter(const Jeu& jeu, std::size_t numero) {
  Fichiers f;
  const std::string dossier = Dossier + "/jeu" + std::to_string(numero);
  std::filesystem::create_directories(dossier);
  f.lignes = dossier + "/arcs.shp";
  f.zones = dossier + "/zones.shp";
  auto d = jeu.fabriquer();
  f.ok = d->ExporterShapefile(f.lignes.c_str(), ExportLignes, 0, 0) &&
         d->ExporterShapefile(f.zones.c_str(), ExportPolygones, 0, 0);
  if (!f.ok) std::fprintf(stderr, "export failed\n");
  return f;
}

// One repetition on one document: every chosen operation of ours, then the
// tools.
void Mesurer(const Jeu& jeu, Fichiers& fichiers, bool outils, Mesures& m) {
  const auto& ops = Operations();
  m.nous.resize(ops.size());
  m.resultats.resize(ops.size(), 0);
  for (std::size_t k = 0; k < ops.size(); ++k) {
    if (!Choisie(ops[k]) || (ops[k].courbes && !jeu.courbes)) continue;
    auto d = ops[k].courbes ? jeu.courbes() : jeu.fabriquer();
    Boites.Effacer();
    const double debut = CpuFil();
    m.resultats[k] = ops[k].executer(*d);
    m.nous[k].push_back(CpuFil() - debut);
  }
  if (!outils || !fichiers.ok) return;
  // A tool run past the budget is not repeated: its first time stands.
  if (fichiers.dernierGrass < BudgetOutil) fichiers.dernierGrass = Grass(fichiers.lignes, m);
  Geos(fichiers.zones, m);
}

double Med(const std::vector<double>& v) {
  return v.empty() ? std::nan("") : Mediane(v);
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = Repetitions();
  const bool outils = AvecOutils();
  Dossier = (std::filesystem::temp_directory_path() / "vantrel-bench-topologie").string();
  std::filesystem::create_directories(Dossier);
  plateforme::DefinirEnregistreurBoites(&Boites);
  Boites.surImprevue = [](const plateforme::BoiteMontree&) {};
  Liens = LiensParDefaut();
  static std::string repertoire;
  repertoire = Dossier;
  Liens.RepertoireUtilisateur = [] { return repertoire.c_str(); };
  Environnement.LargeurClient = LargeurClient;
  Environnement.HauteurClient = HauteurClient;

  std::vector<Jeu> jeux;
  if (argc > 1) {
    const std::string chemin = argv[1];
    CDocumentVecteur essai;
    if (!essai.LireDocument(chemin.c_str())) {
      std::fprintf(stderr, "cannot read the document %s\n", chemin.c_str());
      return 1;
    }
    long sommets = 0;
    for (int i = 0; i < essai.NombreArcs; ++i) sommets += essai.Arcs[i]->NombreSommets;
    char t[160];
    std::snprintf(t, sizeof t, "%d arcs, %ld vertices, %d zones", essai.NombreArcs, sommets, essai.NombreObjets);
    jeux.push_back({"countries 1:10m", essai.NombreArcs, [chemin] {
                      auto d = std::make_unique<CDocumentVecteur>();
                      if (!d->LireDocument(chemin.c_str())) std::abort();
                      return d;
                    },
                    t});
  }
  for (int n : Tailles()) {
    Injections inj;
    auto d = Treillis(n, inj);
    char t[384];
    std::snprintf(t, sizeof t,
                  "%d arcs, %d zones; injected: %d loops, %d crossings, %d open ends, %d doubled boundaries, "
                  "%d cut arcs, %d misplaced centroids",
                  d->NombreArcs, d->NombreObjets, inj.boucles, inj.croisements, inj.ouvertes, inj.doubles, inj.coupes,
                  inj.centroides);
    char nom[32];
    std::snprintf(nom, sizeof nom, "lattice %dk", n / 1000);
    int fausses = 0;
    auto c = Courbes(n, fausses);
    const std::size_t l = std::strlen(t);
    std::snprintf(t + l, sizeof t - l, "; contour lines: %d arcs, %d wrong values", c->NombreArcs, fausses);
    jeux.push_back({nom, n,
                    [n] {
                      Injections i;
                      return Treillis(n, i);
                    },
                    t, [n] {
                      int f = 0;
                      return Courbes(n, f);
                    }});
  }

  std::printf("Topology on zones documents; %d interleaved repetitions, medians of CPU seconds "
              "(ours: the thread; GRASS, GEOS: the child processes); overlap rasters %dx%d\n",
              repetitions, LargeurClient, HauteurClient);
  const auto& ops = Operations();
  // The repetitions go round every document in turn, so that a change of the
  // machine's load reaches every size alike rather than some sizes only.
  std::vector<Mesures> toutes(jeux.size());
  std::vector<Fichiers> fichiers(jeux.size());
  if (outils)
    for (std::size_t j = 0; j < jeux.size(); ++j) fichiers[j] = Exporter(jeux[j], j);
  for (int r = 0; r < repetitions; ++r) {
    for (std::size_t j = 0; j < jeux.size(); ++j) Mesurer(jeux[j], fichiers[j], outils, toutes[j]);
    std::fprintf(stderr, "repetition %d of %d done\n", r + 1, repetitions);
  }
  for (std::size_t j = 0; j < jeux.size(); ++j) {
    const Jeu& jeu = jeux[j];
    const Mesures& m = toutes[j];
    std::printf("\n%s: %s\n", jeu.nom.c_str(), jeu.description.c_str());
    for (std::size_t k = 0; k < ops.size(); ++k)
      if (!m.nous[k].empty())
        std::printf("  %-32s %10.1f ms   result %d\n", ops[k].nom, 1e3 * Med(m.nous[k]), m.resultats[k]);
    if (outils) {
      const double clean = Med(m.nettoyage) + Med(m.construction), geos = Med(m.validite);
      std::printf("  GRASS v.in.ogr (apart)           %10.1f ms   (%zu runs)\n", 1e3 * Med(m.import), m.import.size());
      std::printf("  GRASS v.clean rmline,break,rmdupl %9.1f ms\n", 1e3 * Med(m.nettoyage));
      std::printf("  GRASS v.build                    %10.1f ms\n", 1e3 * Med(m.construction));
      std::printf("  GEOS ST_IsValid (ogr2ogr)        %10.1f ms   invalid %d\n", 1e3 * geos, m.invalides);
      const auto temps = [&](const char* nom) {
        for (std::size_t k = 0; k < ops.size(); ++k)
          if (std::strncmp(ops[k].nom, nom, std::strlen(nom)) == 0) return Med(m.nous[k]);
        return std::nan("");
      };
      const double inter = temps("intersections"), div = temps("divide at"), dbl = temps("delete duplicated");
      const double bou = temps("loops"), fer = temps("closure");
      std::printf("  ratio to GRASS clean+build: intersections %.3f, divide at intersections %.3f, "
                  "duplicated arcs %.3f\n",
                  inter / clean, div / clean, dbl / clean);
      std::printf("  ratio to GEOS ST_IsValid: loops %.3f, intersections %.3f, closure %.3f, the three %.3f\n",
                  bou / geos, inter / geos, fer / geos, (bou + inter + fer) / geos);
    }
  }
  std::fflush(stdout);

  // Growth over the lattices: time / (n log n), the smallest lattice as 1.
  const std::size_t premier = argc > 1 ? 1 : 0;
  if (jeux.size() > premier + 1) {
    std::printf("\nGrowth, time/(n log n) relative to %s (about 1: n log n; 2 per doubling: quadratic)\n",
                jeux[premier].nom.c_str());
    std::printf("  %-32s", "");
    for (std::size_t j = premier; j < jeux.size(); ++j) std::printf(" %12s", jeux[j].nom.c_str());
    std::printf("\n");
    const auto ligne = [&](const char* nom, const std::function<double(const Mesures&)>& temps) {
      std::printf("  %-32s", nom);
      const double n0 = static_cast<double>(jeux[premier].nominal);
      const double base = temps(toutes[premier]) / (n0 * std::log(n0));
      for (std::size_t j = premier; j < jeux.size(); ++j) {
        const double n = static_cast<double>(jeux[j].nominal);
        std::printf(" %12.2f", temps(toutes[j]) / (n * std::log(n)) / base);
      }
      std::printf("\n");
    };
    for (std::size_t k = 0; k < ops.size(); ++k) ligne(ops[k].nom, [k](const Mesures& m) { return Med(m.nous[k]); });
    if (outils) {
      ligne("GRASS v.clean + v.build", [](const Mesures& m) { return Med(m.nettoyage) + Med(m.construction); });
      ligne("GEOS ST_IsValid", [](const Mesures& m) { return Med(m.validite); });
    }
  }
  plateforme::DefinirEnregistreurBoites(nullptr);
  return 0;
}
