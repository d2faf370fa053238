/*
 * Maps template numbers to dialog templates, built once from the resources table, with later
 * registrations added or replacing entries.
 */
#include "platform/ModeleDialogue.h"

#include <unordered_map>

namespace plateforme {

namespace {

std::unordered_map<UINT, const ModeleDialogue*>& Modeles() {
  static std::unordered_map<UINT, const ModeleDialogue*> modeles = [] {
    std::unordered_map<UINT, const ModeleDialogue*> m;
    // The table is walked up to its nullptr; if a number repeats, the later entry wins.
    for (const ModeleDialogue* const* p = TableModelesDialogue; *p; ++p) m[(*p)->numero] = *p;
    return m;
  }();
  return modeles;
}

}  // namespace

const ModeleDialogue* TrouverModeleDialogue(UINT numero) {
  auto it = Modeles().find(numero);
  return it == Modeles().end() ? nullptr : it->second;
}

void EnregistrerModeleDialogue(const ModeleDialogue* modele) {
  if (modele) Modeles()[modele->numero] = modele;
}

}  // namespace plateforme
