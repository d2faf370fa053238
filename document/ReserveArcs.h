// The arcs of a document read from a file, allocated together: the arc
// objects in one block and their vertices in another, both sized from the
// file and touched only as they are filled. Such an arc is deleted as any
// other (its memory stays with the reserve); the document frees its reserves
// with its arcs.
#pragma once

#include "document/PointQuiral.h"

#include <cstddef>

class CArc;

class ReserveArcs {
 public:
  // Room for at most `arcs` arcs holding `sommets` vertices in all.
  ReserveArcs(std::size_t arcs, std::size_t sommets);
  ~ReserveArcs();
  ReserveArcs(const ReserveArcs&) = delete;
  ReserveArcs& operator=(const ReserveArcs&) = delete;

  // Whether the two blocks could be obtained.
  bool Valide() const { return m_arcs && m_sommets; }
  // A new arc of n vertices, left as they are for the caller to fill; null
  // when the reserve has no room left for it.
  CArc* NouvelArc(int n);
  // Whether p is an arc of a reserve still held.
  static bool Contient(const void* p);

 private:
  std::size_t m_octetsArcs = 0, m_octetsSommets = 0;
  unsigned char* m_arcs = nullptr;
  std::size_t m_capaciteArcs = 0, m_arcsUtilises = 0;
  CPointQuiral* m_sommets = nullptr;
  std::size_t m_capaciteSommets = 0, m_sommetsUtilises = 0;
};
