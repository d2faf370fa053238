/*
 * Wraps dlopen and dlsym for libraries loaded on demand.
 */
#include "platform/BibliothequeDifferee.h"

#include <dlfcn.h>

namespace plateforme {

void* OuvrirBibliotheque(const char* nom) { return dlopen(nom, RTLD_NOW | RTLD_LOCAL); }

bool ResoudreSymbole(void* bibliotheque, const char* nom, void*& adresse) {
  // A null library gives a null address without calling dlsym.
  adresse = bibliotheque ? dlsym(bibliotheque, nom) : nullptr;
  return adresse != nullptr;
}

}  // namespace plateforme
