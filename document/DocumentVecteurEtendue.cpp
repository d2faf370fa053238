// Whole-document measures and the folding of longitudes.
#include "document/DocumentVecteur.h"

#include "document/BornesFenetre.h"
#include "document/EtendueArcs.h"
#include "document/LiensDocument.h"
#include "geodesy/AngleDms.h"

#include <algorithm>
#include <new>

// Points (type 1) and zones (type 2) fold the x of each pair in Coordonnees; zones and lines
// (types 2 and 3) have each arc fold its own vertices, so a zones document gets both passes.
void CDocumentVecteur::NormaliserLongitudes() {
  if (!Ouvert) return;
  if ((TypeGraphique == 1 || TypeGraphique == 2) && Coordonnees)
    for (int i = 0; i < NombreObjets; ++i)
      Coordonnees[2 * static_cast<std::size_t>(i)] = ReplierLongitude(Coordonnees[2 * static_cast<std::size_t>(i)]);
  if (TypeGraphique == 2 || TypeGraphique == 3)
    for (int i = 0; i < NombreArcs; ++i)
      if (Arcs[i]) Arcs[i]->NormaliserLongitudes();
}

void CDocumentVecteur::CalculerFenetresArcs() {
  // A points document has no arcs; for the other types each arc recomputes its own window.
  if (!Ouvert || TypeGraphique == 1) return;
  for (int i = 0; i < NombreArcs; ++i)
    if (Arcs[i]) Arcs[i]->CalculerFenetre();
}

namespace {

// Points n from debut of the document's coordinates (x, y pairs).
const CPointQuiral* LotPoints(const void* source, int debut, int n, CPointQuiral* tampon) {
  // Skips debut x, y pairs, builds n points in tampon by placement new, and returns tampon
  // laundered so the new objects are reached through it.
  const double* xy = static_cast<const double*>(source) + 2 * static_cast<std::size_t>(debut);
  for (int i = 0; i < n; ++i) new (tampon + i) CPointQuiral(xy[2 * i], xy[2 * i + 1]);
  return std::launder(tampon);
}

}  // namespace

int CDocumentVecteur::CalculerEtendueFenetre(double& xmin, double& ymin, double& xmax, double& ymax) const {
  if (!Ouvert) return 0;
  if (TypeGraphique == 1) {
    // A points document has an extent only with at least one point; the corners stay untouched
    // when 0 is returned.
    if (NombreObjets <= 0 || !Coordonnees) return 0;
    double bornes[4];
    CalculerBornesFenetre(Coordonnees, LotPoints, NombreObjets, bornes);
    xmin = bornes[0];
    ymin = bornes[1];
    xmax = bornes[2];
    ymax = bornes[3];
    return 1;
  }
  EtendueArcs etendue(Arcs, NombreArcs);
  // EtendueArcs refuses when NombreArcs is zero or less or the first entry is empty, so 0 is
  // returned and the corners stay untouched.
  if (!etendue.Possible()) return 0;
  // The arcs lie apart in memory: their windows are asked for a few arcs
  // ahead, so that the waits for them overlap.
  constexpr int Avance = 8;
  for (int i = 0; i < NombreArcs; ++i) {
    // Only while arc i + Avance exists: with 20 arcs, prefetching stops after i = 11.
    if (i + Avance < NombreArcs && Arcs[i + Avance]) __builtin_prefetch(Arcs[i + Avance]->Fenetre);
    if (const CArc* arc = Arcs[i]) etendue.Ajouter(*arc);
  }
  return etendue.Lire(xmin, ymin, xmax, ymax);
}

int CDocumentVecteur::CalculerEtendueProjetee(double& xmin, double& ymin, double& xmax, double& ymax) const {
  if (!Ouvert) return 0;
  if (TypeGraphique == 1) {
    if (NombreObjets <= 0 || !Coordonnees) return 0;
    // Each point is projected before comparing, and the first one seeds all four corners.
    for (int i = 0; i < NombreObjets; ++i) {
      double X, Y;
      Liens.GeoVersProjection(Coordonnees[2 * static_cast<std::size_t>(i)],
                              Coordonnees[2 * static_cast<std::size_t>(i) + 1], X, Y);
      if (i == 0) {
        xmin = xmax = X;
        ymin = ymax = Y;
        continue;
      }
      xmin = std::min(xmin, X);
      xmax = std::max(xmax, X);
      ymin = std::min(ymin, Y);
      ymax = std::max(ymax, Y);
    }
    return 1;
  }
  // An empty first entry gives no extent even if later arcs exist; past that, empty entries are
  // skipped and the first real arc seeds the corners.
  if (NombreArcs <= 0 || !Arcs[0]) return 0;
  bool premier = true;
  for (int i = 0; i < NombreArcs; ++i) {
    if (!Arcs[i]) continue;
    double a, b, c, d;
    Arcs[i]->CalculerFenetreProjetee(a, b, c, d);
    if (premier) {
      xmin = a;
      ymin = b;
      xmax = c;
      ymax = d;
      premier = false;
      continue;
    }
    xmin = std::min(xmin, a);
    ymin = std::min(ymin, b);
    xmax = std::max(xmax, c);
    ymax = std::max(ymax, d);
  }
  return 1;
}

int CDocumentVecteur::CompterSommets() const {
  if (!Ouvert) return 0;
  // Each point counts as one vertex; otherwise the arcs' vertex counts are summed, empty entries
  // skipped.
  if (TypeGraphique == 1) return NombreObjets;
  int total = 0;
  for (int i = 0; i < NombreArcs; ++i)
    if (Arcs[i]) total += Arcs[i]->NombreSommets;
  return total;
}
