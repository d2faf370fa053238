/*
 * Looks up a string by binary search over the id-sorted table, returning null when the id is
 * absent.
 */
#include "platform/Ressources.h"

#include <algorithm>

namespace plateforme {

const char* ChaineRessource(UINT id) {
  const EntreeChaine* fin = TableChaines + NombreChaines;
  const EntreeChaine* e =
      std::lower_bound(TableChaines, fin, id, [](const EntreeChaine& a, UINT cle) { return a.id < cle; });
  return (e != fin && e->id == id) ? e->texte : nullptr;
}

}  // namespace plateforme
