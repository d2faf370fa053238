#include "commun/EcritureRemplacement.h"

#include "platform/Fichier.h"

bool PeutEtreRemplace(const char* chemin) {
  if (!plateforme::ExisteChemin(chemin)) return true;
  // Read-only for everyone is the user's protection whoever saves, the
  // administrator included, as a read-only file is on the system the
  // program comes from.
  if (plateforme::FichierProtege(chemin)) return false;
  std::FILE* f = plateforme::OuvrirFichier(chemin, "r+b");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool VerrouillerPourSauvegarde(plateforme::VerrouFichier& verrou, const std::string& chemin) {
  const auto etat = verrou.Prendre(CheminVerrou(chemin).c_str(), AttenteVerrouSauvegarde);
  return etat == plateforme::VerrouFichier::Etat::Pris || etat == plateforme::VerrouFichier::Etat::SansVerrou;
}

std::string CheminProvisoire(const std::string& chemin) { return chemin + SuffixeProvisoire; }

std::string CheminVerrou(const std::string& chemin) { return plateforme::CheminCible(chemin.c_str()) + SuffixeVerrou; }

bool EcrireEnRemplacant(const char* chemin, const char* mode, const std::function<bool(std::FILE*)>& ecrire) {
  if (!chemin || !PeutEtreRemplace(chemin)) return false;
  plateforme::VerrouFichier verrou;
  if (!VerrouillerPourSauvegarde(verrou, chemin)) return false;
  const std::string cible = plateforme::CheminCible(chemin), provisoire = CheminProvisoire(cible);
  std::FILE* f = plateforme::OuvrirFichier(provisoire.c_str(), mode);
  if (!f) return false;
  bool ecrit = ecrire(f);
  ecrit = !std::ferror(f) && ecrit;
  ecrit = plateforme::FermerSurDisque(f, provisoire.c_str()) && ecrit;
  if (ecrit && plateforme::RemplacerFichier(provisoire.c_str(), cible.c_str()))
    return plateforme::ForcerDossierSurDisque(cible.c_str());
  plateforme::SupprimerFichier(provisoire.c_str());
  return false;
}
