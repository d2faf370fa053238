#include "document/ReserveArcs.h"

#include "document/Arc.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The arc blocks of the reserves held, so that deleting an arc knows whether
// its memory is the heap's. Documents are few: a short list.
std::vector<std::pair<const unsigned char*, const unsigned char*>>& Blocs() {
  static std::vector<std::pair<const unsigned char*, const unsigned char*>> blocs;
  return blocs;
}

}  // namespace

ReserveArcs::ReserveArcs(std::size_t arcs, std::size_t sommets) {
  // Large blocks from the system come untouched: only what is filled costs memory.
  m_arcs = static_cast<unsigned char*>(std::malloc(std::max<std::size_t>(arcs, 1) * sizeof(CArc)));
  m_sommets = static_cast<CPointQuiral*>(std::malloc(std::max<std::size_t>(sommets, 1) * sizeof(CPointQuiral)));
  if (!Valide()) return;
  m_capaciteArcs = arcs;
  m_capaciteSommets = sommets;
  Blocs().emplace_back(m_arcs, m_arcs + m_capaciteArcs * sizeof(CArc));
}

ReserveArcs::~ReserveArcs() {
  std::erase_if(Blocs(), [&](const auto& b) { return b.first == m_arcs; });
  std::free(m_arcs);
  std::free(m_sommets);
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
