// The first contact between two arcs, as CArc::TesterIntersection finds it
// (the first shared vertex that is not an end of both arcs, by the first
// arc's vertices in order, then the other's; else the first pair of
// crossing segments in the same order), and the first fault of one arc as
// CArc::TesterBoucle finds it. Long arcs are not compared vertex by vertex
// and segment by segment: only what lies in the common box can touch, equal
// vertices are found in a sorted copy, and crossing candidates in a grid of
// cells over the box. The buffers are kept from one call to the next.
#pragma once

#include "document/PointQuiral.h"

#include <vector>

class CArc;

class ContactArcs {
 public:
  // Same answer and outputs as a->TesterIntersection(b, x, y, i, j): 0 with
  // the point and the vertex or segment index in each arc on contact, 1
  // (and zeros) without.
  int Tester(const CArc* a, const CArc* b, double& x, double& y, int& i, int& j);
  // Same answer, outputs and loop mark as arc->TesterBoucle(x, y).
  int TesterBoucle(CArc* arc, double& x, double& y);

 private:
  struct Boite {
    double x1, y1, x2, y2;
    bool Contient(const CPointQuiral& p) const;
    bool Rencontre(const CPointQuiral& p, const CPointQuiral& q) const;
  };
  struct Sommet {
    double x, y;
    int k;
  };
  // The box of an arc's vertices; false when a coordinate is not finite
  // (the plain loops then decide: such a segment compares unlike any box).
  static bool BoiteFinie(const CArc& arc, Boite& b);
  // The arc's vertices in the box, by position then index.
  void TrierSommets(const CArc& arc, const Boite& c);
  // The grid of the arc's segments meeting the box; false when none does.
  bool Indexer(const CArc& arc, const Boite& c);
  // The indexed segments after `apres` whose cells a segment's box covers,
  // ascending, each once.
  void Candidats(const CPointQuiral& p0, const CPointQuiral& p1, int apres);
  int Colonne(double x) const;
  int Ligne(double y) const;
  void Couvrir(const CPointQuiral& p, const CPointQuiral& q, int& c1, int& r1, int& c2, int& r2) const;

  std::vector<Sommet> m_sommets;
  Boite m_boite{};
  int m_n = 1, m_m = 1;          // cells along x and y
  double m_lx = 0.0, m_ly = 0.0; // cell sizes
  std::vector<int> m_debuts;     // first entry of each cell, one past the last cell
  std::vector<int> m_segments;   // segment indexes (their last vertex), by cell
  std::vector<int> m_grands;     // segments over too many cells, in every answer
  std::vector<int> m_tous;       // every indexed segment, ascending
  std::vector<int> m_candidats;
};
