/*
 * Default link table whose functions do nothing, return no device context and never report Esc.
 * LiensCadreThematique starts as this table until the frame replaces it.
 */
#include "thematic/LiensThematique.h"

namespace {
CDC* AucunDC() { return nullptr; }
void RienDC(CDC*) {}
void Rien() {}
void RienEntree(int) {}
void RienTexte(const char*) {}
int PasEchap() { return 0; }
}  // namespace

LiensThematique LiensThematiqueParDefaut() {
  return {&AucunDC, &RienDC, &Rien, &Rien, &RienEntree, &RienTexte, &PasEchap};
}

LiensThematique LiensCadreThematique = LiensThematiqueParDefaut();
