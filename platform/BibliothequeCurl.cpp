#include "platform/BibliothequeCurl.h"

#include <dlfcn.h>

namespace plateforme {

namespace {

template <typename Fonction>
bool Resoudre(void* bibliotheque, const char* nom, Fonction& fonction) {
  fonction = reinterpret_cast<Fonction>(dlsym(bibliotheque, nom));
  return fonction != nullptr;
}

const FonctionsCurl* Charger() {
  // The run-time name of the library the headers belong to
  // (platform/CMakeLists.txt reads it from the library found at
  // configuration).
  void* bibliotheque = dlopen(VANTREL_BIBLIOTHEQUE_CURL, RTLD_NOW | RTLD_LOCAL);
  if (!bibliotheque) return nullptr;
  static FonctionsCurl f;
  decltype(&curl_global_init) initialiser = nullptr;
  const bool complet = Resoudre(bibliotheque, "curl_global_init", initialiser) &&
                       Resoudre(bibliotheque, "curl_easy_init", f.easy_init) &&
                       Resoudre(bibliotheque, "curl_easy_setopt", f.easy_setopt) &&
                       Resoudre(bibliotheque, "curl_easy_perform", f.easy_perform) &&
                       Resoudre(bibliotheque, "curl_easy_getinfo", f.easy_getinfo) &&
                       Resoudre(bibliotheque, "curl_easy_reset", f.easy_reset) &&
                       Resoudre(bibliotheque, "curl_easy_cleanup", f.easy_cleanup) &&
                       Resoudre(bibliotheque, "curl_easy_strerror", f.easy_strerror);
  // The library stays loaded to the end of the process: handles and its
  // global state may be in use anywhere.
  if (!complet) return nullptr;
  initialiser(CURL_GLOBAL_DEFAULT);
  return &f;
}

}  // namespace

const FonctionsCurl* Curl() {
  static const FonctionsCurl* const fonctions = Charger();
  return fonctions;
}

}  // namespace plateforme
