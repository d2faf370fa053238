// Access to the program's resources. The platform defines how resources are
// described; the tables themselves live in resources/ and are reached through
// these functions.
#pragma once

#include "platform/TypesWindows.h"

namespace plateforme {

// One entry of the string table: id and text (CP1252).
struct EntreeChaine {
  UINT id;
  const char* texte;
};

// Text of string resource id, or nullptr when the table has none.
const char* ChaineRessource(UINT id);

// The string table of resources/ (sorted by id, checked at first use).
extern const EntreeChaine TableChaines[];
extern const int NombreChaines;

}  // namespace plateforme
