/*
 * Default palette callbacks return no device context, do nothing and choose no relation (0); the
 * frame's global table starts with them.
 */
#include "editing/LiensPalettes.h"

#include "platform/String.h"

namespace {
CDC* AucunDC() { return nullptr; }
void RienDC(CDC*) {}
void RienDistance(double) {}
void Rien() {}
int AucuneRelation(const char*, CString&) { return 0; }
}  // namespace

LiensPalettes LiensPalettesParDefaut() {
  return LiensPalettes{AucunDC, RienDC, RienDistance, Rien, Rien, Rien, AucuneRelation};
}

LiensPalettes LiensCadrePalettes = LiensPalettesParDefaut();
