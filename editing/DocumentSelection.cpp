// Whole-document selections, selections by value and rectangle, picking and
// point marks.
#include "document/DocumentVecteur.h"

#include "editing/IndexArcs.h"
#include "editing/LiensEdition.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Empties the arc list, then lists arcs 0 upward until either the arcs or the list's capacity run
// out. The current arc is the last one listed, or -1 when none is; for example, 5 arcs give
// entries 0 to 4 and current 4.
void CDocumentVecteur::SelectionnerTousArcs() {
  ViderSelectionArcs();
  ListeSelection& l = SelectionArcs;
  for (int a = 0; a < NombreArcs && a < ListeSelection::Capacite; ++a) l.Elements[l.Nombre++] = a;
  l.Courant = l.Nombre > 0 ? l.Elements[l.Nombre - 1] : -1;
}

// Objects 0 upward fill the list up to its capacity, and the last one becomes current. In a lines
// document object i is arc i, so the arcs are selected to match.
void CDocumentVecteur::SelectionnerTousObjets() {
  ListeSelection& l = SelectionObjets;
  l.Nombre = 0;
  for (int i = 0; i < NombreObjets && i < ListeSelection::Capacite; ++i) l.Elements[l.Nombre++] = i;
  l.Courant = l.Nombre > 0 ? l.Elements[l.Nombre - 1] : -1;
  if (TypeGraphique == 3) SelectionnerTousArcs();
}

void CDocumentVecteur::SelectionnerArcsExterieurs() {
  ViderSelectionArcs();
  ListeSelection& l = SelectionArcs;
  // Every arc is examined; the list stops when full.
  for (int a = 0; a < NombreArcs && l.Nombre < ListeSelection::Capacite; ++a) {
    const CArc* arc = Arcs[a];
    // Kept: arcs whose left zone number is at least 20 and whose right zone number is from 1 to
    // 19; empty slots are skipped.
    if (arc && arc->ZoneGauche >= 20 && arc->ZoneDroite >= 1 && arc->ZoneDroite <= 19) l.Elements[l.Nombre++] = a;
  }
  l.Courant = l.Nombre > 0 ? l.Elements[l.Nombre - 1] : -1;
}

// Only zone documents are handled. i is an object index, and its zone number picks every arc that
// has it on either side. Mode 0 starts from an empty list, mode 1 skips arcs already listed, and
// any other mode appends without checking. Once the list is full the remaining arcs are dropped,
// and the current arc is the last one added.
void CDocumentVecteur::SelectionnerArcsDeZone(int i, int mode) {
  if (TypeGraphique != 2 || i < 0 || i >= NombreObjets) return;
  if (mode == 0) ViderSelectionArcs();
  ListeSelection& l = SelectionArcs;
  const int z = NumerosZones[i];
  for (int a = 0; a < NombreArcs; ++a) {
    const CArc* arc = Arcs[a];
    if (!arc || (arc->ZoneGauche != z && arc->ZoneDroite != z)) continue;
    if (mode == 1 && std::find(l.Elements, l.Elements + l.Nombre, a) != l.Elements + l.Nombre) continue;
    if (l.Nombre >= ListeSelection::Capacite) continue;
    l.Elements[l.Nombre++] = a;
    l.Courant = a;
  }
}

void CDocumentVecteur::SelectionnerParValeur(const char* cle, double valeur) {
  SelectionObjets.Nombre = 0;
  SelectionObjets.Courant = -1;
  if (TypeGraphique == 3) ViderSelectionArcs();
  char lue[MaxTailleCle + 1];
  // Every object is examined; the lists stop when full.
  for (int i = 0; i < NombreObjets && SelectionObjets.Nombre < ListeSelection::Capacite; ++i) {
    double v;
    LireCleValeur(i, lue, v);
    // A text key (attribute type 1) must match exactly, with a null key compared as empty. Every
    // other type compares the number for exact equality, so 2.5 does not match 2.4999.
    const bool egal = TypeAttribut == 1 ? std::strcmp(lue, cle ? cle : "") == 0 : v == valeur;
    if (!egal) continue;
    SelectionObjets.Elements[SelectionObjets.Nombre++] = i;
    SelectionObjets.Courant = i;
    // In a lines document the arc with the same index joins the arc list while it has room.
    if (TypeGraphique == 3 && SelectionArcs.Nombre < ListeSelection::Capacite) {
      SelectionArcs.Elements[SelectionArcs.Nombre++] = i;
      SelectionArcs.Courant = i;
    }
  }
}

int CDocumentVecteur::SelectionnerObjetsRectangle(int x1, int y1, int x2, int y2) {
  SelectionObjets.Nombre = 0;
  if (!Ouvert || NombreObjets <= 0 || (TypeGraphique != 1 && TypeGraphique != 2)) return SelectionObjets.Nombre;
  for (int i = 0; i < NombreObjets && SelectionObjets.Nombre < ListeSelection::Capacite; ++i) {
    int px, py;
    GeoVersEcran(Coordonnees[2 * static_cast<std::size_t>(i)], Coordonnees[2 * static_cast<std::size_t>(i) + 1], px,
                 py);
    // Bounds are strict, so a point exactly on an edge is not selected, and nothing is selected
    // when x1 >= x2 or y1 >= y2.
    if (x1 < px && px < x2 && y1 < py && py < y2) SelectionnerObjet(i, 1);
  }
  return SelectionObjets.Nombre;
}

int CDocumentVecteur::ChercherObjetProche(double x, double y, double& distance) const {
  distance = 0.0;
  if (!Ouvert || NombreObjets <= 0) return -1;
  int trouve = -1;
  double meilleure = 0.0;
  if (TypeGraphique == 1 || TypeGraphique == 2) {
    for (int i = 0; i < NombreObjets; ++i) {
      const double dx = Coordonnees[2 * static_cast<std::size_t>(i)] - x;
      const double dy = Coordonnees[2 * static_cast<std::size_t>(i) + 1] - y;
      const double d2 = dx * dx + dy * dy;
      // Squared distances are compared, and the root is taken once for the winner. The strict test
      // keeps the first object on a tie.
      if (trouve < 0 || d2 < meilleure) {
        meilleure = d2;
        trouve = i;
      }
    }
    distance = std::sqrt(meilleure);
    return trouve;
  }
  // Lines: object i is the line of arc i.
  return IndexDocument.ArcLePlusProche(*this, x, y, NombreObjets, distance);
}

int CDocumentVecteur::ChercherArcProche(double x, double y, double& distance) const {
  distance = 0.0;
  if (!Ouvert || NombreArcs <= 0 || TypeGraphique == 1) return -1;
  // Point documents hold no arcs.
  return IndexDocument.ArcLePlusProche(*this, x, y, NombreArcs, distance);
}

bool CDocumentVecteur::TesterMarquePoint(int i) const {
  return TypeGraphique == 1 && MarquesPoints && i >= 0 && i < NombreObjets && MarquesPoints[i] != 0;
}

void CDocumentVecteur::InverserMarquePoint(int i) {
  if (TypeGraphique != 1 || !MarquesPoints || i < 0 || i >= NombreObjets) return;
  // Any nonzero mark becomes 0 and zero becomes 1; the document is flagged as changed but no
  // redraw is requested.
  MarquesPoints[i] = MarquesPoints[i] ? 0 : 1;
  Modifie = 1;
}
