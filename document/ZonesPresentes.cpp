/*
 * Builds, from the zone numbers of a document's objects, a set that answers membership either by a
 * bitmap of 64-bit words (highest number below BitmapMax) or by binary search in a sorted copy.
 * ReparerCotes then uses that set to rewrite an arc's sides.
 */
#include "document/ZonesPresentes.h"

#include "document/Arc.h"

#include <algorithm>
#include <new>

ZonesPresentes::ZonesPresentes(const int* numeros, int n) {
  for (int i = 0; i < n; ++i) m_plusHaut = std::max(m_plusHaut, numeros[i]);
  try {
    if (m_plusHaut < BitmapMax) {
      // One bit per number up to the highest. For example, a highest number of 130 gives 130/64+1
      // = 3 words, and zone 130 sets bit 2 of word 2. Negative numbers are left unmarked.
      m_marques.assign(static_cast<std::size_t>(m_plusHaut) / 64 + 1, 0);
      for (int i = 0; i < n; ++i)
        if (const int z = numeros[i]; z >= 0) m_marques[static_cast<std::size_t>(z) / 64] |= std::uint64_t{1} << (z % 64);
    } else {
      m_presentes.assign(numeros, numeros + n);
      std::sort(m_presentes.begin(), m_presentes.end());
    }
  } catch (const std::bad_alloc&) {
    // m_valide stays false, so ReparerCotes leaves every arc as it is.
    return;
  }
  m_valide = true;
}

bool ZonesPresentes::Present(int z) const {
  if (z < 0) return false;
  if (!m_marques.empty()) return z <= m_plusHaut && (m_marques[static_cast<std::size_t>(z) / 64] >> (z % 64) & 1) != 0;
  return std::binary_search(m_presentes.begin(), m_presentes.end(), z);
}

void ZonesPresentes::ReparerCotes(CArc& arc, int sansZone) const {
  if (!m_valide) return;
  const int gauche = arc.ZoneGauche, droite = arc.ZoneDroite;
  if (!Present(gauche)) {
    if (Present(droite)) {
      arc.ZoneGauche = droite;
      arc.ZoneDroite = 2;
    } else {
      arc.ZoneGauche = arc.ZoneDroite = sansZone;
    }
  } else if (droite >= 20 && !Present(droite)) {
    arc.ZoneDroite = 2;
  }
}
