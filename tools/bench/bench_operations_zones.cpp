// Bulk operations on a zones document of 500,000 arcs: deleting every arc
// but 6,000 selected ones, deleting the free arcs when half of the arcs are
// free, merging two zones, excluding then including 5,000 selected arcs.
// Each is printed beside one pass copying the arc table (the pointers, with
// each arc's two zone numbers read): the least any compaction of that table
// must do. Interleaved repetitions, medians. Run from an optimised tree:
//   build/bench/tools/bench/bench_operations_zones
// VANTREL_BENCH_REPETITIONS sets the repetitions (5).
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "tools/bench/Mediane.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

// A grid of 499 by 499 square zones: 499,000 arcs of two vertices between
// neighbouring cells (or a cell and the outside), and 1,000 excluded arcs
// beside the grid: 500,000 arcs and 249,001 zones.
constexpr int kCote = 499;
constexpr int kArcs = 500000;

int Repetitions() {
  const char* n = std::getenv("VANTREL_BENCH_REPETITIONS");
  return n ? std::max(1, std::atoi(n)) : 5;
}

int Zone(int ligne, int colonne) {
  return 20 + ligne * kCote + colonne;
}

void AjouterArc(CDocumentVecteur& d, double x1, double y1, double x2, double y2, int a, int b) {
  auto* arc = new CArc(2);
  arc->Sommets[0].Definir(x1, y1);
  arc->Sommets[1].Definir(x2, y2);
  arc->NombreSommets = 2;
  arc->ZoneGauche = std::min(a, b);
  arc->ZoneDroite = std::max(a, b);
  if (arc->ZoneGauche == 2) std::swap(arc->ZoneGauche, arc->ZoneDroite);
  arc->CalculerFenetre();
  d.Arcs[d.NombreArcs++] = arc;
}

std::unique_ptr<CDocumentVecteur> Grille() {
  auto d = std::make_unique<CDocumentVecteur>();
  if (!d->CreerEntete("grille", 25000, "bench", 0, 2, 10)) std::abort();
  const auto zone = [](int l, int c) { return l < 0 || c < 0 || l >= kCote || c >= kCote ? 2 : Zone(l, c); };
  for (int l = 0; l <= kCote; ++l)
    for (int c = 0; c < kCote; ++c) AjouterArc(*d, c, l, c + 1, l, zone(l - 1, c), zone(l, c));
  for (int c = 0; c <= kCote; ++c)
    for (int l = 0; l < kCote; ++l) AjouterArc(*d, c, l, c, l + 1, zone(l, c - 1), zone(l, c));
  while (d->NombreArcs < kArcs) {
    const double x = kCote + 10 + d->NombreArcs % 100;
    AjouterArc(*d, x, 0, x, 1, 0, 0);
    d->Arcs[d->NombreArcs - 1]->ZoneGauche = d->Arcs[d->NombreArcs - 1]->ZoneDroite = 0;
  }
  for (int l = 0; l < kCote; ++l)
    for (int c = 0; c < kCote; ++c) {
      const int i = d->NombreObjets++;
      d->Coordonnees[2 * i] = c + 0.5;
      d->Coordonnees[2 * i + 1] = l + 0.5;
      d->NumerosZones[i] = Zone(l, c);
      d->Valeurs[i] = 1.0;
    }
  d->ProchainNumeroZone = Zone(kCote, 0);
  return d;
}

// Selects `nombre` arcs spread over the table.
void Selectionner(CDocumentVecteur& d, int nombre) {
  const int pas = d.NombreArcs / nombre;
  for (int k = 0; k < nombre; ++k) d.SelectionnerArc(k * pas, 1);
}

// The lower bound: the arc pointers copied to a new table, each arc's zone
// numbers read on the way.
double CopierTable(const CDocumentVecteur& d) {
  static std::vector<CArc*> copie;
  copie.assign(static_cast<std::size_t>(d.NombreArcs), nullptr);
  long somme = 0;
  const auto debut = Horloge::now();
  for (int i = 0; i < d.NombreArcs; ++i) {
    CArc* a = d.Arcs[i];
    somme += a->ZoneGauche + a->ZoneDroite;
    copie[static_cast<std::size_t>(i)] = a;
  }
  const double t = std::chrono::duration<double>(Horloge::now() - debut).count();
  if (somme == 42) std::puts("");
  return t;
}

struct Operation {
  const char* nom;
  std::function<void(CDocumentVecteur&)> preparer;
  std::function<void(CDocumentVecteur&)> executer;
  std::function<bool(const CDocumentVecteur&)> verifier;
};

}  // namespace

int main() {
  const int repetitions = Repetitions();
  const Operation operations[] = {
      {"delete all arcs but 6,000 selected", [](CDocumentVecteur& d) { Selectionner(d, 6000); },
       [](CDocumentVecteur& d) { d.SupprimerTousArcs(2); },
       [](const CDocumentVecteur& d) { return d.NombreArcs == 6000; }},
      {"delete the free arcs, half of the arcs",
       [](CDocumentVecteur& d) {
         for (int i = 0; i < d.NombreArcs; i += 2) d.Arcs[i]->ZoneGauche = d.Arcs[i]->ZoneDroite = 0;
       },
       [](CDocumentVecteur& d) { d.SupprimerArcsLibres(); },
       [](const CDocumentVecteur& d) {
         // The odd arcs of the grid stay; the excluded arcs beside it go.
         bool libre = false;
         for (int i = 0; i < d.NombreArcs; ++i) libre = libre || d.Arcs[i]->ZoneGauche < 20;
         return !libre && d.NombreArcs == 2 * kCote * (kCote + 1) / 2;
       }},
      {"merge two zones", [](CDocumentVecteur&) {},
       [](CDocumentVecteur& d) { d.ReunirDeuxZones(Zone(kCote / 2, kCote / 2), Zone(kCote / 2, kCote / 2 + 1), 0, 1); },
       [](const CDocumentVecteur& d) { return d.NombreArcs == kArcs - 1 && d.NombreObjets == kCote * kCote - 1; }},
      {"exclude then include 5,000 selected arcs",
       [](CDocumentVecteur& d) {
         Selectionner(d, 5000);
         d.SelectionnerObjet(0, 0);
       },
       [](CDocumentVecteur& d) {
         d.ExclureArcsSelectionnes(0, -1);
         d.InclureArcsSelectionnes(Zone(0, 0));
       },
       [](const CDocumentVecteur& d) {
         return d.Arcs[d.SelectionArcs.Elements[1]]->ZoneGauche == Zone(0, 0) && d.NombreArcs == kArcs;
       }},
  };
  std::printf("Zones document of %d arcs and %d zones; %d interleaved repetitions, medians\n", kArcs, kCote * kCote,
              repetitions);
  for (const Operation& op : operations) {
    std::vector<double> temps, copies;
    bool juste = true;
    for (int r = 0; r < repetitions; ++r) {
      std::unique_ptr<CDocumentVecteur> d = Grille();
      op.preparer(*d);
      copies.push_back(CopierTable(*d));
      const auto debut = Horloge::now();
      op.executer(*d);
      temps.push_back(std::chrono::duration<double>(Horloge::now() - debut).count());
      juste = juste && op.verifier(*d);
    }
    const double t = Mediane(temps), c = Mediane(copies);
    std::printf("  %-42s %9.2f ms   table copy %7.2f ms   ratio %6.1f%s\n", op.nom, 1e3 * t, 1e3 * c, t / c,
                juste ? "" : "   (WRONG RESULT)");
  }
  return 0;
}
