#include "webmaps/ParametresTuiles.h"

#include "commun/EnvironnementAffichage.h"

int TelechargerParametresTuiles(EnvironnementAffichage&) {
  // Web tiles come with their own subsystem; until then the built-in
  // version tokens stay.
  return 0;
}
