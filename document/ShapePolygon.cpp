/*
 * Builds one zone's polygon from the document arcs that border it: ChargerArcs gathers those arcs
 * and sizes a point array to all their vertices, then ConstruireAnneaux chains arcs end to end
 * into closed rings, writes each ring's points into that array and sets each ring's orientation
 * and parent. A ShapeRing owns no points: it reads Points[PremierPoint .. PremierPoint +
 * NombrePoints - 1] of its ShapePolygon, so its methods need that array, and reversing a ring
 * rewrites it. Vider or Detruire frees rings and points.
 */
#include "document/ShapePolygon.h"

#include "commun/EnvironnementAffichage.h"
#include "document/DocumentVecteur.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

void ShapeRing::Initialiser(ShapePolygon* proprietaire, int premierPoint, int nombrePoints) {
  Proprietaire = proprietaire;
  PremierPoint = premierPoint;
  NombrePoints = nombrePoints;
  Aire = 0.0;
  std::fill(Fenetre, Fenetre + 4, 0.0);
  Parent = -1;
}

// Shoelace sum over consecutive pairs only, with no term from the last point back to the first, so
// it is the signed area when the last point repeats the first; counter-clockwise gives a positive
// area: (0,0),(1,0),(1,1),(0,1),(0,0) sums 0+1+1+0 = 2, area 1.
double ShapeRing::CalculerAire() {
  double somme = 0.0;
  const CPointQuiral* p = Proprietaire && Proprietaire->Points ? Proprietaire->Points + PremierPoint : nullptr;
  if (p)
    for (int i = 1; i < NombrePoints; ++i) somme += p[i - 1].x * p[i].y - p[i].x * p[i - 1].y;
  Aire = 0.5 * somme;
  return Aire;
}

// Fenetre is set too, for the nesting test in ConstruireAnneaux; without a point array all stays 0
// and 0 is returned, while with zero points the bounds stay 0 yet 1 is returned.
int ShapeRing::CalculerFenetre(double& xmin, double& ymin, double& xmax, double& ymax) {
  xmin = ymin = xmax = ymax = 0.0;
  std::fill(Fenetre, Fenetre + 4, 0.0);
  if (!Proprietaire || !Proprietaire->Points) return 0;
  const CPointQuiral* p = Proprietaire->Points + PremierPoint;
  for (int i = 0; i < NombrePoints; ++i) {
    if (i == 0) {
      xmin = xmax = p[0].x;
      ymin = ymax = p[0].y;
      continue;
    }
    ElargirBornes(p[i].x, xmin, xmax);
    ElargirBornes(p[i].y, ymin, ymax);
  }
  Fenetre[0] = xmin;
  Fenetre[1] = ymin;
  Fenetre[2] = xmax;
  Fenetre[3] = ymax;
  return 1;
}

// Aire is negated, not recomputed, so it must already hold the ring's area for its sign to stay
// true.
void ShapeRing::InverserSens() {
  if (Proprietaire && Proprietaire->Points)
    std::reverse(Proprietaire->Points + PremierPoint, Proprietaire->Points + PremierPoint + NombrePoints);
  Aire = -Aire;
}

bool ShapeRing::ContientPoint(double x, double y) const {
  if (!Proprietaire || !Proprietaire->Points) return false;
  const CPointQuiral* p = Proprietaire->Points + PremierPoint;
  int croisements = 0;
  for (int i = 1; i < NombrePoints; ++i) {
    const CPointQuiral& a = p[i - 1];
    const CPointQuiral& b = p[i];
    // This is an even-odd test counting edges that cross the horizontal line through y strictly
    // left of x; horizontal edges never cross it, and the half-open range [low y, high y) below
    // counts a vertex shared by two edges once.
    if (a.y == b.y) continue;
    const CPointQuiral& bas = a.y < b.y ? a : b;
    const CPointQuiral& haut = a.y < b.y ? b : a;
    if (y < bas.y || y >= haut.y) continue;
    // An edge wholly left of x crosses without computing where; when x is at or left of both ends
    // there is no crossing, so only the rest need xi.
    if (x > a.x && x > b.x) {
      ++croisements;
    } else if (x > std::min(a.x, b.x)) {
      const double xi = bas.x + (y - bas.y) * (haut.x - bas.x) / (haut.y - bas.y);
      if (xi < x) ++croisements;
    }
  }
  return croisements % 2 == 1;
}

// Finds the first three consecutive points turning the ring's way (d, twice the signed triangle
// area, has the sign of Aire), a convex corner, and returns a point inside that triangle, its
// weights 1/4, 1/4 and 1/2 summing to 1. A zero area, recomputed once, or no such corner gives 0
// and (0,0).
int ShapeRing::CalculerPointInterieur(double& x, double& y) {
  x = y = 0.0;
  if (Aire == 0.0) CalculerAire();
  if (Aire == 0.0 || !Proprietaire || !Proprietaire->Points) return 0;
  const CPointQuiral* p = Proprietaire->Points + PremierPoint;
  for (int k = 0; k + 2 <= NombrePoints - 1; ++k) {
    const CPointQuiral &a = p[k], &b = p[k + 1], &c = p[k + 2];
    const double d = a.x * b.y - b.x * a.y + b.x * c.y - c.x * b.y + c.x * a.y - a.x * c.y;
    if ((d > 0.0 && Aire > 0.0) || (d < 0.0 && Aire < 0.0)) {
      x = 0.25 * (a.x + b.x) + 0.5 * c.x;
      y = 0.25 * (a.y + b.y) + 0.5 * c.y;
      return 1;
    }
  }
  return 0;
}

// qsort passes pointers to whole entries, read here as doubles: this is only right for entries
// whose first member is the double key, as Entree is.
int ComparerReels(const void* a, const void* b) {
  const double x = *static_cast<const double*>(a), y = *static_cast<const double*>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

// Pointers are set to null, not freed: what they held must already be released by Vider or
// Detruire.
void ShapePolygon::Initialiser(int numeroZone, int projete) {
  NumeroZone = numeroZone;
  Projete = projete;
  NombreArcs = NombreAnneaux = TotalPoints = 0;
  std::fill(Anneaux, Anneaux + MaxAnneaux, nullptr);
  Points = nullptr;
}

// Keeps the arcs with the zone on either side; more than MaxArcs of them, or no vertex in all,
// gives 0. Points gets room for each kept arc's vertices once, filled by ConstruireAnneaux from
// TotalPoints 0.
int ShapePolygon::ChargerArcs() {
  delete[] Points;
  Points = nullptr;
  NombreArcs = NombreAnneaux = TotalPoints = 0;
  long long somme = 0;
  const CDocumentVecteur& doc = Document ? *Document : DocumentCourant;
  auto prendre = [&](CArc* arc) {
    if (!arc || (arc->ZoneGauche != NumeroZone && arc->ZoneDroite != NumeroZone)) return true;
    if (NombreArcs >= MaxArcs) return false;
    Arcs[NombreArcs++] = arc;
    somme += arc->NombreSommets;
    return true;
  };
  // IndexZone + 1 is read, so IndexDebuts needs IndexTaille + 1 entries; without a usable index
  // every arc of the document is scanned.
  if (IndexDebuts && IndexArcs && IndexZone >= 0 && IndexZone < IndexTaille) {
    for (int k = IndexDebuts[IndexZone]; k < IndexDebuts[IndexZone + 1]; ++k)
      if (!prendre(doc.Arcs[IndexArcs[k]])) return 0;
  } else {
    for (int i = 0; i < doc.NombreArcs; ++i)
      if (!prendre(doc.Arcs[i])) return 0;
  }
  if (somme <= 0) return 0;
  Points = new (std::nothrow) CPointQuiral[static_cast<std::size_t>(somme)];
  if (!Points) return 0;
  TotalPoints = 0;
  return 1;
}

// Kept rings' points lie end to end in Points from index 0. Gives 0 with no arc or points, a
// failed allocation, a chain that cannot close, or no ring kept.
int ShapePolygon::ConstruireAnneaux() {
  NombreAnneaux = 0;
  TotalPoints = 0;
  const int k = NombreArcs;
  if (k <= 0 || !Points) return 0;
  std::vector<CPointQuiral> debuts, fins;
  std::vector<unsigned char> libres, inverses;
  // The chain's arcs and, beside each, the node where it starts.
  std::vector<int> chaine;
  std::vector<CPointQuiral> noeuds;
  try {
    debuts.resize(static_cast<std::size_t>(k));
    fins.resize(static_cast<std::size_t>(k));
    libres.assign(static_cast<std::size_t>(k), 1);
    inverses.assign(static_cast<std::size_t>(k), 0);
    chaine.reserve(static_cast<std::size_t>(k));
    noeuds.reserve(static_cast<std::size_t>(k));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  for (int i = 0; i < k; ++i) {
    const CArc* arc = Arcs[i];
    if (arc->NombreSommets <= 0) {
      libres[static_cast<std::size_t>(i)] = 0;  // nothing to chain
      continue;
    }
    debuts[static_cast<std::size_t>(i)] = arc->Sommets[0];
    fins[static_cast<std::size_t>(i)] = arc->Sommets[static_cast<std::size_t>(arc->NombreSommets - 1)];
  }
  auto egaux = [](const CPointQuiral& a, const CPointQuiral& b) { return a.x == b.x && a.y == b.y; };
  // The arcs of the chain from position debut on become a ring, unless it
  // has 3 points or fewer (or cannot be allocated): its points are taken back.
  auto poserAnneau = [&](std::size_t debut) {
    // Each arc is given its direction flag and both counters, which the call advances by the
    // points it adds.
    const int avant = TotalPoints;
    int nombre = 0;
    for (std::size_t c = debut; c < chaine.size(); ++c) {
      const int a = chaine[c];
      Arcs[a]->AjouterSommetsAnneau(inverses[static_cast<std::size_t>(a)], Projete, TotalPoints, nombre, Points);
    }
    ShapeRing* anneau = nombre > 3 ? new (std::nothrow) ShapeRing : nullptr;
    if (!anneau) {
      TotalPoints = avant;
      return;
    }
    anneau->Initialiser(this, avant, nombre);
    Anneaux[NombreAnneaux++] = anneau;
  };
  int premier = -1;
  while (NombreAnneaux < MaxAnneaux) {
    // Seeds are taken upward, so every arc below the seed f is already used and continuations are
    // sought only above f.
    int f = premier + 1;
    while (f < k && !libres[static_cast<std::size_t>(f)]) ++f;
    if (f >= k) break;
    premier = f;
    chaine.assign(1, f);
    noeuds.assign(1, debuts[static_cast<std::size_t>(f)]);
    libres[static_cast<std::size_t>(f)] = 0;
    inverses[static_cast<std::size_t>(f)] = 0;
    CPointQuiral e = fins[static_cast<std::size_t>(f)];
    for (;;) {
      // Back at its start the chain is closed. Back at a node passed since
      // (a zone touching itself at a point), the loop from that node is a
      // ring of its own: one ring passing twice through a node is not a
      // valid polygon for other tools. The chain goes on from that node.
      const auto retour =
          std::find_if(noeuds.begin(), noeuds.end(), [&](const CPointQuiral& n) { return egaux(n, e); });
      if (retour == noeuds.begin()) break;
      // Example: with nodes A, B, C and e back at B, the arcs from position 1 on become a ring,
      // the chain keeps its first arc, and B is again its end.
      if (retour != noeuds.end()) {
        const auto boucle = static_cast<std::size_t>(retour - noeuds.begin());
        poserAnneau(boucle);
        chaine.resize(boucle);
        noeuds.resize(boucle);
        if (NombreAnneaux >= MaxAnneaux) break;
      }
      bool joint = false;
      // An arc starting at e is taken forward; one ending there is taken reversed, its start
      // becoming the new end.
      for (int j = f + 1; j < k && !joint; ++j) {
        if (!libres[static_cast<std::size_t>(j)]) continue;
        if (egaux(debuts[static_cast<std::size_t>(j)], e)) {
          inverses[static_cast<std::size_t>(j)] = 0;
          joint = true;
        } else if (egaux(fins[static_cast<std::size_t>(j)], e)) {
          inverses[static_cast<std::size_t>(j)] = 1;
          joint = true;
        }
        if (joint) {
          libres[static_cast<std::size_t>(j)] = 0;
          chaine.push_back(j);
          noeuds.push_back(e);
          e = inverses[static_cast<std::size_t>(j)] ? debuts[static_cast<std::size_t>(j)]
                                                    : fins[static_cast<std::size_t>(j)];
        }
      }
      if (!joint) return 0;  // an open chain: the zone has no polygon
    }
    // At the cap the rest of the chain, like the remaining arcs, is not used.
    if (NombreAnneaux < MaxAnneaux) poserAnneau(0);
  }
  if (NombreAnneaux == 0) return 0;

  // Orientation and nesting.
  const int n = NombreAnneaux;
  struct Entree {
    double aire;
    int anneau;
  };
  std::vector<Entree> ordre;
  std::vector<unsigned char> orientes;
  try {
    ordre.reserve(static_cast<std::size_t>(n));
    orientes.assign(static_cast<std::size_t>(n), 0);
  } catch (const std::bad_alloc&) {
    AfficherMemoireInsuffisante();
    return 0;
  }
  // Zero-area rings stay out of nesting and orientation: Parent stays -1 and their direction stays
  // as built.
  for (int i = 0; i < n; ++i) {
    double a, b, c, d;
    Anneaux[i]->CalculerFenetre(a, b, c, d);
    Anneaux[i]->CalculerAire();
    if (Anneaux[i]->Aire != 0.0) ordre.push_back({std::abs(Anneaux[i]->Aire), i});
  }
  std::qsort(ordre.data(), ordre.size(), sizeof(Entree), ComparerReels);
  const int m = static_cast<int>(ordre.size());
  // With areas ascending, the first later ring whose bounds hold r's and whose inside holds r's
  // interior point is the smallest enclosing ring, r's parent.
  for (int p = 0; p < m; ++p) {
    ShapeRing* r = Anneaux[ordre[static_cast<std::size_t>(p)].anneau];
    double ix, iy;
    r->CalculerPointInterieur(ix, iy);
    for (int q = p + 1; q < m; ++q) {
      const ShapeRing* o = Anneaux[ordre[static_cast<std::size_t>(q)].anneau];
      if (o->Fenetre[0] <= r->Fenetre[0] && o->Fenetre[1] <= r->Fenetre[1] && o->Fenetre[2] >= r->Fenetre[2] &&
          o->Fenetre[3] >= r->Fenetre[3] && o->ContientPoint(ix, iy)) {
        r->Parent = ordre[static_cast<std::size_t>(q)].anneau;
        break;
      }
    }
  }
  // Largest first: a ring not yet oriented is outer and is made clockwise (negative area); its
  // children then become counter-clockwise holes. For A enclosing B enclosing C: A is clockwise, B
  // a hole, and C clockwise when reached.
  for (int p = m - 1; p >= 0; --p) {
    const int i = ordre[static_cast<std::size_t>(p)].anneau;
    ShapeRing* r = Anneaux[i];
    if (!orientes[static_cast<std::size_t>(i)]) {
      if (r->Aire > 0.0) r->InverserSens();
      orientes[static_cast<std::size_t>(i)] = 1;
    }
    // A hole's islands are outer rings again: only clockwise rings give holes.
    if (r->Aire > 0.0) continue;
    for (int q = p - 1; q >= 0; --q) {
      const int j = ordre[static_cast<std::size_t>(q)].anneau;
      if (orientes[static_cast<std::size_t>(j)] || Anneaux[j]->Parent != i) continue;
      if (Anneaux[j]->Aire < 0.0) Anneaux[j]->InverserSens();
      orientes[static_cast<std::size_t>(j)] = 1;
    }
  }
  return 1;
}

// Rings lie end to end from index 0, so the first CompterPoints() points are all of their points.
int ShapePolygon::CalculerFenetre(double& xmin, double& ymin, double& xmax, double& ymax) const {
  xmin = ymin = xmax = ymax = 0.0;
  const int m = CompterPoints();
  if (!Points || NombreAnneaux == 0 || m == 0) return 0;
  xmin = xmax = Points[0].x;
  ymin = ymax = Points[0].y;
  for (int i = 1; i < m; ++i) {
    ElargirBornes(Points[i].x, xmin, xmax);
    ElargirBornes(Points[i].y, ymin, ymax);
  }
  return 1;
}

int ShapePolygon::CompterPoints() const {
  int total = 0;
  for (int i = 0; i < NombreAnneaux; ++i)
    if (Anneaux[i]) total += Anneaux[i]->NombrePoints;
  return total;
}

void ShapePolygon::Vider() {
  Detruire();
  NombreArcs = NombreAnneaux = TotalPoints = 0;
}

void ShapePolygon::Detruire() {
  delete[] Points;
  Points = nullptr;
  for (ShapeRing*& anneau : Anneaux) {
    delete anneau;
    anneau = nullptr;
  }
}
