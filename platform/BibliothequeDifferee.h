// Shared libraries that only some commands need are loaded the first time
// one of them runs, by their run-time name, instead of being linked: a
// linked library is mapped, relocated and initialised with everything it
// brings before main(), on every start of the program.
#pragma once

namespace plateforme {

// The library of that run-time name (SONAME), loaded with its symbols kept
// to itself; it stays loaded to the end of the process. Null when it cannot
// be loaded.
void* OuvrirBibliotheque(const char* nom);

// The entry point of that name in a library that OuvrirBibliotheque
// loaded, typed as the caller's pointer; false when it is missing.
bool ResoudreSymbole(void* bibliotheque, const char* nom, void*& adresse);

template <typename Fonction>
bool Resoudre(void* bibliotheque, const char* nom, Fonction& fonction) {
  void* adresse = nullptr;
  if (!ResoudreSymbole(bibliotheque, nom, adresse)) return false;
  fonction = reinterpret_cast<Fonction>(adresse);
  return true;
}

}  // namespace plateforme
