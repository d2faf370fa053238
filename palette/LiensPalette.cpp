/*
 * Starts both hooks on do-nothing functions; backgrounds are redrawn only without a hardware
 * palette and with a hook set.
 */
#include "palette/LiensPalette.h"

#include "commun/EnvironnementAffichage.h"

namespace {
void RienFonds() {}
void RienOutil() {}
}  // namespace

LiensPalette LiensDialoguesPalette = {&RienFonds, &RienOutil};

void RedessinerFondsApresPalette() {
  if (Environnement.SansPaletteMaterielle && LiensDialoguesPalette.RedessinerFonds)
    LiensDialoguesPalette.RedessinerFonds();
}
