/*
 * Collects LAYER record names as each record closes at the next code 0 or 9.
 */
#include "import/CalquesDxf.h"

#include <cstring>

namespace {

constexpr int kCodeEntite = 0;
constexpr int kCodeVariable = 9;
constexpr int kCodeNom = 2;

}  // namespace

void CalquesDxf::Paire(int code, const char* valeur) {
  if (code == kCodeEntite || code == kCodeVariable) {
    // A layer without code 2 lists as none.
    if (m_calque && m_noms.size() < static_cast<std::size_t>(kCalquesMax)) m_noms.push_back(m_nom);
    m_nom = "none";
    m_calque = std::strcmp(valeur, "LAYER") == 0;
  } else if (code == kCodeNom) {
    m_nom = valeur;
  }
}
