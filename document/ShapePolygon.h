// The polygon of one zone for the Shapefile export: the document's arcs that
// carry the zone number chained into closed rings, oriented (outer rings
// clockwise, holes counter-clockwise) and nested.
#pragma once

#include "document/PointQuiral.h"

class CArc;
class CDocumentVecteur;
class ShapePolygon;

class ShapeRing {
 public:
  void Initialiser(ShapePolygon* proprietaire, int premierPoint, int nombrePoints);
  double CalculerAire();
  int CalculerFenetre(double& xmin, double& ymin, double& xmax, double& ymax);
  void InverserSens();
  bool ContientPoint(double x, double y) const;
  int CalculerPointInterieur(double& x, double& y);

  int NombrePoints = 0;
  int PremierPoint = 0;
  int Parent = -1;
  double Aire = 0.0;
  double Fenetre[4] = {0.0, 0.0, 0.0, 0.0};
  ShapePolygon* Proprietaire = nullptr;
};

class ShapePolygon {
 public:
  static constexpr int MaxArcs = 5000;
  static constexpr int MaxAnneaux = 1000;

  ShapePolygon() = default;
  ~ShapePolygon() { Detruire(); }
  ShapePolygon(const ShapePolygon&) = delete;
  ShapePolygon& operator=(const ShapePolygon&) = delete;

  void Initialiser(int numeroZone, int projete);
  int ChargerArcs();
  int ConstruireAnneaux();
  int CalculerFenetre(double& xmin, double& ymin, double& xmax, double& ymax) const;
  int CompterPoints() const;
  void Vider();
  void Detruire();

  int NombreArcs = 0;
  CArc* Arcs[MaxArcs] = {};
  int NumeroZone = 0;
  int Projete = 0;
  int NombreAnneaux = 0;
  int TotalPoints = 0;
  ShapeRing* Anneaux[MaxAnneaux] = {};
  CPointQuiral* Points = nullptr;
  // The document whose arcs are gathered (the current one unless told otherwise).
  const CDocumentVecteur* Document = nullptr;
  // Optional index of the document's arcs by zone (the arcs of the zone at
  // position z of the index at IndexArcs[IndexDebuts[z] .. IndexDebuts[z + 1] - 1],
  // in table order), so that gathering a zone's arcs does not rescan the whole
  // table; IndexZone is the position of NumeroZone in it.
  const int* IndexDebuts = nullptr;
  const int* IndexArcs = nullptr;
  int IndexTaille = 0;
  int IndexZone = -1;
};

// qsort order of entries that begin with a double: ascending.
int ComparerReels(const void* a, const void* b);
