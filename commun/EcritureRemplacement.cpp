#include "commun/EcritureRemplacement.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <cerrno>
#include <cstdio>

double AttenteVerrouSauvegarde = 10.0;

bool PeutEtreRemplace(const char* chemin) {
  // A link a save does not follow (another user's) is neither written
  // through nor replaced.
  if (!chemin || plateforme::NatureDuNom(plateforme::CheminCible(chemin).c_str()) == plateforme::NatureNom::Lien)
    return false;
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
  const std::string nomVerrou = CheminVerrou(chemin);
  switch (verrou.Prendre(nomVerrou.c_str(), AttenteVerrouSauvegarde)) {
    case plateforme::VerrouFichier::Etat::Pris:
    case plateforme::VerrouFichier::Etat::SansVerrou:
      return true;
    case plateforme::VerrouFichier::Etat::Occupe:
      AfficherSauvegardeEnCours(chemin.c_str(), nomVerrou.c_str());
      return false;
    case plateforme::VerrouFichier::Etat::Imbrique:
      break;
  }
  AfficherErreurEcriture(chemin.c_str());
  return false;
}

void AfficherSauvegardeEnCours(const char* chemin, const char* verrou) {
  char texte[2048];
  std::snprintf(texte, sizeof texte,
                Environnement.Texte("Un autre programme enregistre le fichier %s !\nRéessayez plus tard (verrou : %s).",
                                    "¡Otro programa está guardando el archivo %s !\nVuelva a intentarlo más tarde "
                                    "(bloqueo: %s).",
                                    "Another program is saving the file %s !\nTry again later (lock: %s)."),
                chemin ? chemin : "", verrou ? verrou : "");
  AfxMessageBox(texte, MB_OK | MB_ICONEXCLAMATION);
}


std::string CheminProvisoire(const std::string& chemin) { return chemin + SuffixeProvisoire; }

std::string CheminVerrou(const std::string& chemin) { return plateforme::CheminAtteint(chemin.c_str()) + SuffixeVerrou; }

namespace {

// The temporary `provisoire` of a single-file save, created anew with the
// stdio `mode`: this save's own leftover at the name is removed (a link
// there with it, not followed), and "x" creates the file only where nothing
// lies, so that a save never writes through a name someone else put there.
// nullptr when it cannot be made (errno EEXIST: something at the name this
// program may not remove).
std::FILE* CreerProvisoire(const std::string& provisoire, const char* mode) {
  plateforme::SupprimerFichier(provisoire.c_str());
  return plateforme::OuvrirFichier(provisoire.c_str(), (std::string(mode) + "x").c_str());
}

}  // namespace

bool EcrireEnRemplacant(const char* chemin, const char* mode, const std::function<bool(std::FILE*)>& ecrire) {
  if (!chemin) return false;
  if (!PeutEtreRemplace(chemin)) {
    AfficherErreurEcriture(chemin);
    return false;
  }
  const std::string cible = plateforme::CheminCible(chemin), provisoire = CheminProvisoire(cible);
  // Said once the lock is let go, so that nobody waits on a box.
  plateforme::BoitesRetenues messages;
  plateforme::VerrouFichier verrou;
  if (!VerrouillerPourSauvegarde(verrou, chemin)) return false;
  std::FILE* f = CreerProvisoire(provisoire, mode);
  if (!f) {
    AfficherErreurEcriture(errno == EEXIST ? provisoire.c_str() : chemin);
    return false;
  }
  bool ecrit = ecrire(f);
  ecrit = !std::ferror(f) && ecrit;
  ecrit = plateforme::FermerSurDisque(f, provisoire.c_str()) && ecrit;
  if (ecrit && plateforme::RemplacerFichier(provisoire.c_str(), cible.c_str()) &&
      plateforme::ForcerDossierSurDisque(cible.c_str()))
    return true;
  plateforme::SupprimerFichier(provisoire.c_str());
  AfficherErreurEcriture(chemin);
  return false;
}
