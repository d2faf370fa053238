#include "commun/EcritureRemplacement.h"

#include "platform/Fichier.h"

bool PeutEtreRemplace(const char* chemin) {
  if (!plateforme::ExisteChemin(chemin)) return true;
  std::FILE* f = plateforme::OuvrirFichier(chemin, "r+b");
  if (!f) return false;
  std::fclose(f);
  return true;
}

std::string CheminProvisoire(const std::string& chemin) { return chemin + SuffixeProvisoire; }

bool EcrireEnRemplacant(const char* chemin, const char* mode, const std::function<bool(std::FILE*)>& ecrire) {
  if (!chemin || !PeutEtreRemplace(chemin)) return false;
  const std::string provisoire = CheminProvisoire(chemin);
  std::FILE* f = plateforme::OuvrirFichier(provisoire.c_str(), mode);
  if (!f) return false;
  bool ecrit = ecrire(f);
  ecrit = !std::ferror(f) && ecrit;
  ecrit = std::fclose(f) == 0 && ecrit;
  if (ecrit && plateforme::RemplacerFichier(provisoire.c_str(), chemin)) return true;
  plateforme::SupprimerFichier(provisoire.c_str());
  return false;
}
