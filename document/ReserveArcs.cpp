#include "document/ReserveArcs.h"

#include "document/Arc.h"
#include "platform/GrandBloc.h"

#include <vector>

namespace {

// The arc blocks of the reserves held, so that deleting an arc knows whether
// its memory is the heap's. Documents are few: a short list. It is never
// destroyed, so that it outlives every document however the program ends:
// the process-wide document is destroyed at exit after what was first made
// while it lived, as this list would be (the display connection that breaks
// ends the program through exit() with a document open), and a document may
// be held by an object of no construction rank.
std::vector<std::pair<const unsigned char*, const unsigned char*>>& Blocs() {
  static auto* blocs = new std::vector<std::pair<const unsigned char*, const unsigned char*>>;
  return *blocs;
}

}  // namespace

ReserveArcs::ReserveArcs(std::size_t arcs, std::size_t sommets) {
  // Large blocks from the system come untouched: only what is filled costs memory.
  m_octetsArcs = arcs * sizeof(CArc);
  m_octetsSommets = sommets * sizeof(CPointQuiral);
  m_arcs = static_cast<unsigned char*>(plateforme::ReserverGrandBloc(m_octetsArcs));
  m_sommets = static_cast<CPointQuiral*>(plateforme::ReserverGrandBloc(m_octetsSommets));
  if (!Valide()) return;
  // Both blocks are sized from the file being read and filled from it at once.
  plateforme::PreparerRemplissage(m_arcs, m_octetsArcs);
  plateforme::PreparerRemplissage(m_sommets, m_octetsSommets);
  m_capaciteArcs = arcs;
  m_capaciteSommets = sommets;
  Blocs().emplace_back(m_arcs, m_arcs + m_capaciteArcs * sizeof(CArc));
}

ReserveArcs::~ReserveArcs() {
  std::erase_if(Blocs(), [&](const auto& b) { return b.first == m_arcs; });
  plateforme::LibererGrandBloc(m_arcs, m_octetsArcs);
  plateforme::LibererGrandBloc(m_sommets, m_octetsSommets);
}

CArc* ReserveArcs::NouvelArc(int n) {
  const std::size_t nombre = static_cast<std::size_t>(n);
  if (!Valide() || m_arcsUtilises == m_capaciteArcs || m_capaciteSommets - m_sommetsUtilises < nombre) return nullptr;
  CArc* arc = new (m_arcs + m_arcsUtilises * sizeof(CArc)) CArc(m_sommets + m_sommetsUtilises, n);
  ++m_arcsUtilises;
  m_sommetsUtilises += nombre;
  return arc;
}

bool ReserveArcs::Contient(const void* p) {
  const auto* octet = static_cast<const unsigned char*>(p);
  for (const auto& b : Blocs())
    if (octet >= b.first && octet < b.second) return true;
  return false;
}
