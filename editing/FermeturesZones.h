// Closure of zones from the end points of their bounding arcs, for every
// zone at once, and the index from a zone number to its first object: what a
// paint and the fill image need in one pass over the arcs and the objects,
// however many zones the document holds.
#pragma once

#include "document/PointQuiral.h"

#include <vector>

class CDocumentVecteur;

// The zone numbers a table can hold: zones are numbered from 20, objects
// are at most 500,000.
constexpr int kNumeroZoneMin = 20;
constexpr int kNumerosZonesMax = 500020;

// One past the highest zone number the tables of a document need (objects
// and both sides of every arc), never above kNumerosZonesMax.
int LimiteNumerosZones(const CDocumentVecteur& doc);

class FermeturesZones {
 public:
  // A zone is closed when every end point of its bounding arcs (an arc with
  // the zone on both sides counted once) is met an even number of times;
  // a zone without a bounding arc is closed. With garderOuverts the open end
  // points are kept, grouped by zone.
  void Calculer(const CDocumentVecteur& doc, bool garderOuverts);
  bool Fermee(int zone) const {
    return zone >= kNumeroZoneMin && zone < static_cast<int>(m_ouverte.size()) ? !m_ouverte[static_cast<std::size_t>(zone)]
                                                                                : false;
  }
  // The open end points of one zone (empty when closed).
  const CPointQuiral* PointsOuverts(int zone, int& nombre) const;

 private:
  struct Bout {
    int zone;
    double x, y;
  };
  std::vector<unsigned char> m_ouverte;
  std::vector<CPointQuiral> m_points;   // open end points, by zone
  std::vector<int> m_debutPoints;       // first open point of each zone; size limit + 1
};

class IndexZones {
 public:
  // The lowest object index carrying each zone number.
  void Construire(const CDocumentVecteur& doc);
  // -1 when no object carries the number (or it is below 20).
  int PremierObjet(int zone) const {
    return zone >= kNumeroZoneMin && zone < static_cast<int>(m_premier.size()) ? m_premier[static_cast<std::size_t>(zone)]
                                                                               : -1;
  }

 private:
  std::vector<int> m_premier;
};
