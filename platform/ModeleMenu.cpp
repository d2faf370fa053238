/*
 * Finds menu, accelerator and toolbar templates by resource id in the resource tables.
 */
#include "platform/ModeleMenu.h"

namespace plateforme {

namespace {

template <class T>
const T* Chercher(const T* table, int nombre, UINT id) {
  for (int i = 0; i < nombre; ++i)
    if (table[i].id == id) return &table[i];
  return nullptr;
}

}  // namespace

const ModeleMenu* ModeleMenuRessource(UINT id) { return Chercher(TableMenus, NombreMenus, id); }
const ModeleAccelerateurs* AccelerateursRessource(UINT id) { return Chercher(TableAccelerateurs, NombreAccelerateurs, id); }
const ModeleBarreOutils* BarreOutilsRessource(UINT id) { return Chercher(TableBarresOutils, NombreBarresOutils, id); }

}  // namespace plateforme
