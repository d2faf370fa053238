/*
 * Turns the refusals and failures that the platform's write functions report
 * (plateforme::EchecEcriture, plateforme::InfosNom) into exclamation message boxes, each text
 * given in French, Spanish and English through Environnement.Texte. DossierAtteignable and
 * VerrouillerPourSauvegarde are checked before a save writes anything. EcrireEnRemplacant does the
 * write and then reports through DireNonConfirme or DireEchecEcriture, which pick the message from
 * the failure's cause. Every box goes through the local AfficherTexte, which fills a printf format
 * with up to five strings. Several formats refer to those strings by position (%2$s), so one text
 * can name an argument twice or skip one.
 */
#include "commun/EcritureRemplacement.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

// True in three cases: the name may be replaced, the refusal was for any cause other than another
// user's link, or the refused name is, per MemePlace, the same place as CheminCible of `chemin`.
// In the last case the link is at the file's own name and is left to the save to report.
bool DossierAtteignable(const std::string& chemin, bool dire) {
  plateforme::EchecEcriture refus;
  if (PeutEtreRemplace(chemin.c_str(), &refus) || refus.cause != plateforme::EchecEcriture::Cause::LienEtranger ||
      plateforme::MemePlace(refus.nom.c_str(), plateforme::CheminCible(chemin.c_str()).c_str()))
    return true;
  // Only a link on the way to the folder gets here; `dire` false lets a caller check quietly.
  if (dire) DireObstacle(refus);
  return false;
}

bool VerrouillerPourSauvegarde(plateforme::VerrouFichier& verrou, const std::string& chemin) {
  // Uses the default `dire`, so a blocked folder is reported here and no lock file is made.
  if (!DossierAtteignable(chemin)) return false;
  plateforme::EchecEcriture echec;
  if (plateforme::VerrouillerPourEcriture(verrou, chemin.c_str(), &echec)) return true;
  // Any failure to take the lock is reported before returning, so callers only need to stop.
  DireEchecEcriture(echec);
  return false;
}

bool DireObstacle(const plateforme::EchecEcriture& echec) {
  using Cause = plateforme::EchecEcriture::Cause;
  // Obstacles are reported with what the platform saw at the name when it refused (`infos`), not
  // what lies there now. Any other cause returns false, so the caller may show a message of its
  // own.
  switch (echec.cause) {
    case Cause::LienEtranger:
    case Cause::NomPris:
    case Cause::VerrouBloque:
      // A foreign link, a taken name and a blocked lock all share one message: the name is taken.
      AfficherNomPris(echec.nom.c_str(), echec.infos);
      return true;
    case Cause::Occupe:
      AfficherFichierOccupe(echec.chemin.c_str(), echec.nom.c_str(), echec.parOuverture);
      return true;
    default:
      return false;
  }
}

// Reporting runs in order: no failure says nothing; an obstacle gets its own message; then a
// failed creation of the temporary; then the generic write message with the stored error number.
void DireEchecEcriture(const plateforme::EchecEcriture& echec) {
  using Cause = plateforme::EchecEcriture::Cause;
  if (!echec.Echoue() || DireObstacle(echec)) return;
  if (echec.cause == Cause::Creation) {
    // AfficherEchecCreation reads errno as its first step, so the stored error is put back there
    // first. The temporary's name (`nom`) goes in as `provisoire` and the file's path as `nom`.
    errno = echec.erreur;
    AfficherEchecCreation(echec.nom, echec.chemin);
    return;
  }
  AfficherErreurEcriture(echec.chemin.c_str(), echec.erreur);
}

// Called after a successful write; a write the disk did not confirm still counts as done, so this
// is only a warning.
void DireNonConfirme(const plateforme::EchecEcriture& echec) {
  if (echec.nonConfirme) AfficherEcritureNonConfirmee(echec.chemin.c_str());
}

void AfficherEcritureNonConfirmee(const char* chemin) {
  // A path too long for the buffer is cut short in the message, since snprintf truncates.
  char texte[2048];
  std::snprintf(
      texte, sizeof texte,
      Environnement.Texte("Le fichier %s a été écrit, mais le disque n'a pas confirmé qu'il l'a enregistré !\n"
                          "Une coupure de courant avant qu'il ne l'écrive pourrait laisser la version précédente.",
                          "¡El archivo %s se ha escrito, pero el disco no ha confirmado que lo haya grabado !\n"
                          "Un corte de corriente antes de que lo escriba podría dejar la versión anterior.",
                          "The file %s was written, but the disk did not confirm that it saved it !\nA power cut "
                          "before it writes it out may leave the previous version."),
      chemin);
  AfxMessageBox(texte, MB_OK | MB_ICONEXCLAMATION);
}

namespace {

// What lies at a name, as a message says it.
const char* NatureDuNom(const plateforme::InfosNom& n) {
  using plateforme::NatureNom;
  // The hard-link test comes before the ownership test, so a file with several names is described
  // as a hard link whether it is this user's or not.
  switch (n.nature) {
    case NatureNom::Lien:
      return Environnement.Texte("un lien symbolique", "un enlace simbólico", "a symbolic link");
    case NatureNom::Dossier:
      return Environnement.Texte("un dossier", "una carpeta", "a folder");
    case NatureNom::Autre:
      return Environnement.Texte("un tube, une prise ou un périphérique", "una tubería, un socket o un periférico",
                                 "a pipe, a socket or a device");
    case NatureNom::FichierEtranger:
    case NatureNom::FichierPropre:
      if (n.noms > 1)
        return Environnement.Texte("un fichier qui porte d'autres noms (lien physique)",
                                   "un archivo con otros nombres (enlace físico)",
                                   "a file with other names (hard link)");
      if (n.nature == NatureNom::FichierEtranger)
        return Environnement.Texte("le fichier d'un autre utilisateur", "el archivo de otro usuario",
                                   "another user's file");
      return Environnement.Texte("un fichier qu'aucun enregistrement n'a écrit", "un archivo que ninguna grabación escribió",
                                 "a file no save wrote");
    // An empty name, like any value not listed above, is described as "nothing".
    case NatureNom::Absent:
      break;
  }
  return Environnement.Texte("rien", "nada", "nothing");
}

// The same with its owner where it is not this user: the one who can take
// it away where the folder lets only its owner.
std::string DescriptionNom(const plateforme::InfosNom& n) {
  std::string texte = NatureDuNom(n);
  // The owner is added only when something lies at the name and its owner differs from the
  // effective user id, which is the account that would have to remove it.
  if (n.nature != plateforme::NatureNom::Absent && n.proprietaire != static_cast<unsigned>(geteuid())) {
    char proprietaire[512];
    std::snprintf(proprietaire, sizeof proprietaire,
                  Environnement.Texte(" (utilisateur %s)", " (usuario %s)", " (user %s)"),
                  plateforme::NomUtilisateur(n.proprietaire).c_str());
    texte += proprietaire;
  }
  return texte;
}

// The message `format` with up to five texts, its icon an exclamation.
void AfficherTexte(const char* format, const char* a, const char* b, const char* c = nullptr,
                   const char* d = nullptr, const char* e = nullptr) {
  char texte[4096];
  // Null strings become "", so the format can always take five arguments. A format that uses
  // fewer, or uses them by position, simply ignores the rest.
  std::snprintf(texte, sizeof texte, format, a ? a : "", b ? b : "", c ? c : "", d ? d : "", e ? e : "");
  AfxMessageBox(texte, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// When the lock waited for is the file itself, another program is changing that file in place.
// Otherwise `ouverture` chooses between "opening" and "saving", and the lock file is named as
// well.
void AfficherFichierOccupe(const char* chemin, const char* verrou, bool ouverture) {
  // A file changed in place is its own lock.
  if (std::strcmp(chemin, verrou) == 0) {
    AfficherTexte(Environnement.Texte("Un autre programme modifie le fichier %s !\nRéessayez plus tard.",
                                      "¡Otro programa está modificando el archivo %s !\nVuelva a intentarlo más tarde.",
                                      "Another program is changing the file %s !\nTry again later."),
                  chemin, nullptr);
    return;
  }
  AfficherTexte(ouverture ? Environnement.Texte("Un autre programme ouvre le fichier %s !\nRéessayez plus tard (verrou : %s).",
                                                "¡Otro programa está abriendo el archivo %s !\nVuelva a intentarlo más "
                                                "tarde (bloqueo: %s).",
                                                "Another program is opening the file %s !\nTry again later (lock: %s).")
                          : Environnement.Texte("Un autre programme enregistre le fichier %s !\nRéessayez plus tard "
                                                "(verrou : %s).",
                                                "¡Otro programa está guardando el archivo %s !\nVuelva a intentarlo más "
                                                "tarde (bloqueo: %s).",
                                                "Another program is saving the file %s !\nTry again later (lock: %s)."),
                chemin, verrou);
}

// Reads what lies at `nom` now, for callers that have no record of what the platform saw at the
// time.
void AfficherNomPris(const char* nom) { AfficherNomPris(nom, plateforme::DecrireNom(nom)); }

void AfficherNomPris(const char* nom, const plateforme::InfosNom& infos) {
  AfficherTexte(Environnement.Texte("Le nom %s est pris par %s !\nRetirez-le ou choisissez un autre nom.",
                                    "¡El nombre %s está ocupado por %s !\nRetírelo o elija otro nombre.",
                                    "The name %s is taken by %s !\nRemove it or choose another name."),
                nom, DescriptionNom(infos).c_str());
}

void AfficherEchecCreation(const std::string& provisoire, const std::string& nom) {
  // Copied first, because the calls below (message texts, path lookups) may change errno.
  const int erreur = errno;
  // The temporary's name is already taken, so what lies there is described as it is now.
  if (erreur == EEXIST) {
    AfficherNomPris(provisoire.c_str());
    return;
  }
  // The file the user's links lead to has a name the program cannot hold.
  if (plateforme::NomIntenable(provisoire.c_str())) {
    // The file's own name is shown, not the temporary's: a temporary named "dir/f" followed by
    // SuffixeProvisoire is shown as "dir/f". A temporary without that ending is shown whole.
    const std::string cible = provisoire.ends_with(SuffixeProvisoire)
                                  ? provisoire.substr(0, provisoire.size() - std::strlen(SuffixeProvisoire))
                                  : provisoire;
    AfficherNomIntenable(cible.c_str());
    return;
  }
  // A folder that is missing, a disk that fails: said as they are.
  if (erreur != EACCES && erreur != EPERM && erreur != EROFS) {
    // Only permission and read-only errors get the folder check below; a missing folder or a disk
    // error gets the plain write message with its error number.
    AfficherErreurEcriture(nom.c_str(), erreur);
    return;
  }
  // Through a link at the file's name, the temporary lies where the link
  // leads: that folder is the one that refused it. The temporary's folder
  // may be named otherwise (the links of the folders on the way followed)
  // and still be the file's.
  const std::size_t p = provisoire.rfind('/'), n = nom.rfind('/');
  // Each folder is the text before the last '/', or "." when there is none. For example, a
  // temporary "x/f" plus its ending and a file "lien" give the folders "x" and ".".
  const std::string dossier = p == std::string::npos ? "." : provisoire.substr(0, p),
                    dossierNom = n == std::string::npos ? "." : nom.substr(0, n);
  const std::string reel = plateforme::CheminReel(dossier.c_str());
  // Real paths are compared because the same folder can be reached through differently named
  // links. A mismatch means a link at the file's name led the temporary into another folder, and
  // that folder is the one named.
  if (reel != plateforme::CheminReel(dossierNom.c_str())) {
    AfficherTexte(Environnement.Texte("Impossible de créer un fichier dans le dossier %s, où mène le lien %s ! "
                                      "(dossier ou disque protégé en écriture ?)",
                                      "¡No se puede crear un archivo en la carpeta %s, adonde lleva el enlace %s ! "
                                      "(¿carpeta o disco protegido?)",
                                      "Cannot create a file in the folder %s, where the link %s leads ! (folder or "
                                      "disk write-protected?)"),
                  reel.c_str(), nom.c_str());
    return;
  }
  // The temporary lay in the file's own folder, so the refusal is reported as a write error for
  // the file.
  AfficherErreurEcriture(nom.c_str());
}

// Re-reads what lies at `nom` when the message is built, to say what took the name.
void AfficherFichierNonEnregistre(const char* fichier, const char* nom) {
  AfficherTexte(Environnement.Texte("Le fichier %s n'a pas été enregistré (il garde son contenu précédent) : le nom "
                                    "%s est pris par %s !",
                                    "¡El archivo %s no se ha guardado (conserva su contenido anterior): el nombre %s "
                                    "está ocupado por %s !",
                                    "The file %s was not saved (it keeps its previous contents): the name %s is taken "
                                    "by %s !"),
                fichier, nom, DescriptionNom(plateforme::DecrireNom(nom)).c_str());
}

namespace {

// The end of a message that refuses an opening, or a save.
const char* Consequence(bool enregistrement) {
  // Each text begins with " !\n" so that it closes the sentence it is appended to.
  return enregistrement ? Environnement.Texte(" !\nLe document n'est pas enregistré.", " !\nEl documento no se guarda.",
                                              " !\nThe document is not saved.")
                        : Environnement.Texte(" !\nLe document n'est pas ouvert.", " !\nEl documento no se abre.",
                                              " !\nThe document is not opened.");
}

}  // namespace

void AfficherJournalNonSuivi(const char* journal, unsigned proprietaire, bool enregistrement) {
  const std::string utilisateur = plateforme::NomUtilisateur(proprietaire);
  // The journal is argument 1 and the user argument 2, matching the order passed to AfficherTexte
  // below.
  const std::string format =
      std::string(Environnement.Texte("Un enregistrement de l'utilisateur %2$s a été interrompu (journal %1$s) et ne "
                                      "peut être ni repris ni annulé ici",
                                      "¡Una grabación del usuario %2$s fue interrumpida (diario %1$s) y no puede "
                                      "completarse ni anularse aquí",
                                      "A save of the user %2$s was interrupted (journal %1$s) and cannot be "
                                      "completed or undone here")) +
      Consequence(enregistrement);
  AfficherTexte(format.c_str(), journal, utilisateur.c_str());
}

void AfficherSauvegardeBloquee(const char* chemin, const char* nom, SauvegardeBloquee raison, const char* journal,
                               unsigned auteur, bool enregistrement) {
  // Stays "" for any value the switch does not list, so the message then goes straight from the
  // reason's opening words to the remedy.
  const char* pourquoi = "";
  // Every reason names `nom` as %2$s. The two "without" variants share their reason's text and
  // differ only in the remedy chosen below.
  switch (raison) {
    case SauvegardeBloquee::AutresNoms:
      pourquoi = Environnement.Texte("%2$s porte d'autres noms (lien physique) et peut ne pas être le sien",
                                     "%2$s tiene otros nombres (enlace físico) y puede no ser suyo",
                                     "%2$s has other names (hard link) and may not be its own");
      break;
    case SauvegardeBloquee::PasSonTravail:
    case SauvegardeBloquee::PasSonTravailSansRetour:
      pourquoi = Environnement.Texte("%2$s n'est ni un fichier qu'il a écrit ni la version d'avant",
                                     "%2$s no es ni un archivo que escribió ni la versión anterior",
                                     "%2$s is neither a file it wrote nor the version before");
      break;
    case SauvegardeBloquee::AncienDisparu:
      pourquoi = Environnement.Texte("la version précédente qu'il avait gardée, %2$s, n'est plus là",
                                     "la versión anterior que había guardado, %2$s, ya no está",
                                     "the previous version it kept, %2$s, is gone");
      break;
    case SauvegardeBloquee::AncienChange:
      pourquoi = Environnement.Texte("la version précédente qu'il avait gardée, %2$s, a changé depuis",
                                     "la versión anterior que había guardado, %2$s, ha cambiado desde entonces",
                                     "the previous version it kept, %2$s, has changed since");
      break;
    case SauvegardeBloquee::JournalIllisible:
      pourquoi = Environnement.Texte("son journal %2$s n'est pas tel qu'un enregistrement l'écrit",
                                     "su diario %2$s no es como una grabación lo escribe",
                                     "its journal %2$s is not as a save writes one");
      break;
    case SauvegardeBloquee::SansJournal:
      pourquoi = Environnement.Texte("%2$s, une version précédente qu'il a gardée, n'a pas de journal qui la suive",
                                     "%2$s, una versión anterior que guardó, no tiene diario que la siga",
                                     "%2$s, a previous version it kept, has no journal to follow");
      break;
    case SauvegardeBloquee::HorsEnsemble:
    case SauvegardeBloquee::HorsEnsembleSansSauvegarde:
      pourquoi = Environnement.Texte("son journal nomme %2$s, qui n'est pas un fichier du document tel qu'il est "
                                     "ouvert ici",
                                     "su diario nombra %2$s, que no es un archivo del documento tal como se abre aquí",
                                     "its journal names %2$s, which is not a file of the document as it is opened "
                                     "here");
      break;
    case SauvegardeBloquee::SansMarques:
      pourquoi = Environnement.Texte("son journal %2$s, d'un autre utilisateur, ne dit pas quels fichiers il a écrits",
                                     "su diario %2$s, de otro usuario, no dice qué archivos escribió",
                                     "its journal %2$s, another user's, does not say which files it wrote");
      break;
    case SauvegardeBloquee::DeuxJournaux:
      pourquoi = Environnement.Texte("le journal d'un autre enregistrement, %2$s, est aussi sur son chemin",
                                     "el diario de otra grabación, %2$s, también está en su camino",
                                     "the journal of another save, %2$s, lies on its way too");
      break;
  }
  // What to do. Never remove a version, nor a file or journal another
  // document may need: a file in the way of this user's own save is moved
  // (with its owner, who may be the only one able to), and the save then
  // undone or completed (where moving it brings nothing back to its name,
  // the journal goes instead); another user's journal that claims a file it
  // did not write is what goes; a journal naming another document's files is
  // followed by opening that document, where it is that document's
  // interrupted save (otherwise, a copy or a journal of a set moved since,
  // opening that document would leave it here: it goes); of two journals,
  // the one named goes and the other is then followed; otherwise the
  // journal goes; without a journal, the version it kept is moved away.
  const bool sienne = auteur == static_cast<unsigned>(geteuid());
  std::string remede;
  // This branch comes first, so a missing or empty journal always gets the "move the version away"
  // remedy, whatever the reason.
  if (!journal || !*journal) {
    remede = Environnement.Texte("\nDéplacez-la ailleurs pour ouvrir le document tel que ses fichiers sont",
                                 "\nMuévala a otro lugar para abrir el documento tal como están sus archivos",
                                 "\nMove it elsewhere to open the document as its files lie");
  } else if (raison == SauvegardeBloquee::PasSonTravail && sienne) {
    // Only for this user's own journal: the file in the way is named with its owner (%5$s), and
    // the journal with its owner (%4$s, empty here).
    remede = Environnement.Texte("\nDéplacez %2$s%5$s ailleurs : l'enregistrement sera alors annulé ou achevé "
                                 "(journal %3$s%4$s)",
                                 "\nMueva %2$s%5$s a otro lugar: la grabación se anulará o completará entonces "
                                 "(diario %3$s%4$s)",
                                 "\nMove %2$s%5$s elsewhere: the save is then undone or completed (journal "
                                 "%3$s%4$s)");
  } else if (raison == SauvegardeBloquee::HorsEnsemble) {
    // The journal here is the other document's interrupted save, so opening that document resolves
    // it. HorsEnsembleSansSauvegarde falls to the "remove the journal" text instead.
    remede = Environnement.Texte("\nOuvrez le document auquel appartient %2$s, là où il était enregistré : son "
                                 "enregistrement sera alors repris ou annulé",
                                 "\nAbra el documento al que pertenece %2$s, donde fue guardado: su grabación se "
                                 "completará o anulará entonces",
                                 "\nOpen the document %2$s belongs to, where it was saved: its save is then "
                                 "completed or undone");
  } else {
    // Every other case, including another user's PasSonTravail and both "without" variants, asks
    // for the journal to be removed. With two journals, the named one goes so the other can be
    // followed.
    remede = raison == SauvegardeBloquee::DeuxJournaux
                 ? Environnement.Texte("\nRetirez le journal %3$s%4$s : l'autre sera alors suivi",
                                       "\nRetire el diario %3$s%4$s: el otro se seguirá entonces",
                                       "\nRemove the journal %3$s%4$s: the other one is then followed")
                 : Environnement.Texte("\nRetirez son journal %3$s%4$s pour ouvrir le document tel que ses fichiers "
                                       "sont",
                                       "\nRetire su diario %3$s%4$s para abrir el documento tal como están sus "
                                       "archivos",
                                       "\nRemove its journal %3$s%4$s to open the document as its files lie");
  }
  std::string proprietaire;
  // Fills %4$s: the journal's owner, only when there is a journal and `auteur` differs from the
  // effective user id.
  if (journal && *journal && !sienne) {
    char texte[512];
    std::snprintf(texte, sizeof texte,
                  Environnement.Texte(" (de l'utilisateur %s)", " (del usuario %s)", " (of the user %s)"),
                  plateforme::NomUtilisateur(auteur).c_str());
    proprietaire = texte;
  }
  // The owner of the file in the way, where it is not this user.
  std::string proprietaireNom;
  // Fills %5$s, and only in the one case whose remedy uses it; the file is read now to find its
  // owner.
  if (raison == SauvegardeBloquee::PasSonTravail && sienne) {
    const plateforme::InfosNom n = plateforme::DecrireNom(nom);
    if (n.nature != plateforme::NatureNom::Absent && n.proprietaire != static_cast<unsigned>(geteuid())) {
      char texte[512];
      std::snprintf(texte, sizeof texte,
                    Environnement.Texte(" (de l'utilisateur %s)", " (del usuario %s)", " (of the user %s)"),
                    plateforme::NomUtilisateur(n.proprietaire).c_str());
      proprietaireNom = texte;
    }
  }
  // The full format is the opening (%1$s the document), then the reason, then the remedy, then how
  // it ends. It is filled by position from the five arguments below, with nulls becoming "".
  const std::string format =
      std::string(Environnement.Texte("Un enregistrement interrompu de %1$s ne peut être ni repris ni annulé : ",
                                      "¡Una grabación interrumpida de %1$s no puede completarse ni anularse: ",
                                      "An interrupted save of %1$s can be neither completed nor undone: ")) +
      pourquoi + remede + Consequence(enregistrement);
  AfficherTexte(format.c_str(), chemin, nom, journal, proprietaire.c_str(), proprietaireNom.c_str());
}

// Shows only the document's path; the second slot is unused.
void AfficherSauvegardeAnnulee(const char* chemin) {
  AfficherTexte(Environnement.Texte("Le dernier enregistrement de %s a été interrompu et n'a pas eu lieu : la version "
                                    "précédente est ouverte !",
                                    "¡La última grabación de %s fue interrumpida y no tuvo lugar: se abre la versión "
                                    "anterior !",
                                    "The last save of %s was interrupted and did not happen: the previous version is "
                                    "opened !"),
                chemin, nullptr);
}

void AfficherPremiereSauvegardeAnnulee(const char* chemin) {
  AfficherTexte(Environnement.Texte("Le premier enregistrement de %s a été interrompu avant d'être complet : il a été "
                                    "annulé, le document n'a pas de version enregistrée !",
                                    "¡La primera grabación de %s fue interrumpida antes de estar completa: ha sido "
                                    "anulada, el documento no tiene versión guardada !",
                                    "The first save of %s was interrupted before it was complete: it has been undone, "
                                    "the document has no saved version !"),
                chemin, nullptr);
}

bool EcrireEnRemplacant(const char* chemin, const char* mode, const std::function<bool(std::FILE*)>& ecrire) {
  // A null path fails without any message.
  if (!chemin) return false;
  // What the writing shows is said once the lock is let go, so that nobody
  // waits on a box.
  plateforme::BoitesRetenues messages;
  plateforme::EchecEcriture echec;
  // `echec` is filled in either way: on success it may still carry `nonConfirme`; on failure it
  // carries the cause. It is reported before `messages` goes out of scope.
  if (plateforme::EcrireFichierEntier(chemin, mode, ecrire, &echec)) {
    DireNonConfirme(echec);
    return true;
  }
  // The file was left untouched, and the reason is reported according to its cause.
  DireEchecEcriture(echec);
  return false;
}

void AfficherSauvegardeInachevee(const char* chemin, const char* journal) {
  // The set is saved; this only warns that the journal may remain, and that the next opening will
  // finish the save.
  AfficherTexte(Environnement.Texte("%s a été enregistré, mais le disque a signalé une erreur en achevant "
                                    "l'enregistrement : si son journal %s reste, la prochaine ouverture achève "
                                    "l'enregistrement.",
                                    "%s se ha guardado, pero el disco señaló un error al terminar la grabación: si "
                                    "su diario %s queda, la próxima apertura completa la grabación.",
                                    "%s was saved, but the disk reported an error as the save finished: if its "
                                    "journal %s remains, the next opening completes the save."),
                chemin, journal);
}
