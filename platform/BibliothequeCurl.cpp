/*
 * Loads libcurl on first use and fills a table with its easy-interface entry points. Curl keeps
 * the result in a function-local static, so the loading and curl_global_init run only once.
 */
#include "platform/BibliothequeCurl.h"

#include "platform/BibliothequeDifferee.h"

namespace plateforme {

namespace {

const FonctionsCurl* Charger() {
  // The run-time name of the library the headers belong to
  // (platform/CMakeLists.txt reads it from the library found at
  // configuration).
  void* bibliotheque = OuvrirBibliotheque(VANTREL_BIBLIOTHEQUE_CURL);
  if (!bibliotheque) return nullptr;
  static FonctionsCurl f;
  decltype(&curl_global_init) initialiser = nullptr;
  // The && chain stops at the first missing symbol, and any gap makes Charger return null, so
  // callers never get a partly filled table.
  const bool complet = Resoudre(bibliotheque, "curl_global_init", initialiser) &&
                       Resoudre(bibliotheque, "curl_easy_init", f.easy_init) &&
                       Resoudre(bibliotheque, "curl_easy_setopt", f.easy_setopt) &&
                       Resoudre(bibliotheque, "curl_easy_perform", f.easy_perform) &&
                       Resoudre(bibliotheque, "curl_easy_getinfo", f.easy_getinfo) &&
                       Resoudre(bibliotheque, "curl_easy_reset", f.easy_reset) &&
                       Resoudre(bibliotheque, "curl_easy_cleanup", f.easy_cleanup) &&
                       Resoudre(bibliotheque, "curl_easy_strerror", f.easy_strerror);
  if (!complet) return nullptr;
  // Global initialisation runs only after every entry point has resolved.
  initialiser(CURL_GLOBAL_DEFAULT);
  return &f;
}

}  // namespace

const FonctionsCurl* Curl() {
  static const FonctionsCurl* const fonctions = Charger();
  return fonctions;
}

}  // namespace plateforme
