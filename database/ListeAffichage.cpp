#include "database/ListeAffichage.h"

void ListeAffichage::Tracer(CDC*) {
  // No entry can be added yet: nothing to draw.
}
