/*
 * Refreshes the three tile version tokens. It downloads the parameter file to a local copy, reads
 * up to three white-space separated words into the environment and then deletes the copy.
 */
#include "webmaps/ParametresTuiles.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/Fichier.h"
#include "platform/Telechargement.h"
#include "webmaps/PointsAccesWeb.h"

#include <cstdio>

namespace {
constexpr const char* kNomFichier = "GG_Parameters.txt";
constexpr int kNombreVersions = 3;
constexpr int kLongueurJeton = 255;
}  // namespace

bool TelechargerParametresTuiles(EnvironnementAffichage& environnement, const std::string& repertoire) {
  const std::string adresse = AdresseWeb(kParametresTuiles, 0, kCheminParametresTuiles);
  if (adresse.empty()) return false;
  // Drops any cached copy of the address, so the download fetches the server's current file.
  DeleteUrlCacheEntry(adresse.c_str());
  const std::string copie = (repertoire.empty() ? std::string(".") : repertoire) + "/" + kNomFichier;
  if (plateforme::ExisteChemin(copie.c_str())) plateforme::SupprimerFichier(copie.c_str());
  if (URLDownloadToFileA(nullptr, adresse.c_str(), copie.c_str(), 0, nullptr) != S_OK) return false;
  std::FILE* f = plateforme::OuvrirFichier(copie.c_str(), "r");
  if (!f) return false;
  int lus = 0;
  char jeton[kLongueurJeton + 1];
  while (lus < kNombreVersions && std::fscanf(f, "%255s", jeton) == 1) environnement.VersionTuiles[lus++] = jeton;
  std::fclose(f);
  plateforme::SupprimerFichier(copie.c_str());
  return lus == kNombreVersions;
}
