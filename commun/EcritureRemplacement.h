// A file saved whole or not at all. The new content is written to a
// temporary beside the file and put in its place only once every byte went
// out and the temporary was closed without error; a disk that fills up, a
// write that fails or a process that stops part way thus leaves the
// previous version as it was, never a file cut short.
#pragma once

#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"

#include <cstdio>
#include <functional>
#include <string>

// The platform's door does the writing (platform/EcritureFichier.h); this
// says what it reports, in the program's messages. Its names, as the
// program's code uses them: the temporaries' and lock files' endings (the
// document's files follow them too, so that one name marks an unfinished
// save), the wait for another program's save, the names a save writes.
using plateforme::AttenteVerrouSauvegarde;
using plateforme::CheminProvisoire;
using plateforme::CheminVerrou;
using plateforme::PeutEtreRemplace;
using plateforme::SuffixeProvisoire;
using plateforme::SuffixeVerrou;

// Whether a save may reach the folder `chemin` is written in: false, said
// (naming it, unless not `dire`), where another user's link lies on the way
// there, which the platform's doors never write through. Nothing is then
// made there, not even the save's lock; a link at the file's own name is
// in the way of that file alone, and named where the save replaces it.
bool DossierAtteignable(const std::string& chemin, bool dire = true);
// Takes for a save of `chemin` its lock (CheminVerrou), another program's
// save waited for a while. Whether the save may go on: the lock held, or
// none to be had here (where the save itself then finds whether it can
// write); not while another program holds it (or its lock file cannot be
// taken), nor inside this program's own opening or save of the same files,
// nor through another user's link on the way (DossierAtteignable). A save
// that may not go on is said here.
bool VerrouillerPourSauvegarde(plateforme::VerrouFichier& verrou, const std::string& chemin);
// Says why a write through the platform's doors failed: another user's
// link or a name taken (AfficherNomPris, naming it and what it is), another
// program's save or opening (AfficherFichierOccupe), a temporary that could not be
// created (AfficherEchecCreation), or the write message naming the file.
void DireEchecEcriture(const plateforme::EchecEcriture& echec);
// The same, only where something was in the way (another user's link, a
// name taken, a lock): whether it was said. A writer with a message of its
// own for a file it could not write says that one otherwise.
bool DireObstacle(const plateforme::EchecEcriture& echec);
// Says, of a write that replaced its file, that the disk did not confirm
// it (EchecEcriture::nonConfirme): the file is written, but a power cut
// before the disk writes it out may leave the previous version. Nothing
// otherwise.
void DireNonConfirme(const plateforme::EchecEcriture& echec);
// The same of the file `chemin`.
void AfficherEcritureNonConfirmee(const char* chemin);
// "Another program is saving the file ...", naming the lock file waited
// for; or, where its holder is an opening (that may be putting back a save
// that was interrupted), "Another program is opening the file ..."; or,
// where the file is its own lock (a change in place), "Another program is
// changing the file ...".
void AfficherFichierOccupe(const char* chemin, const char* verrou, bool ouverture);
// "The name ... is taken by ...": what lies at a name a save or an opening
// needs (a lock, a temporary, a second name, a journal) and is not its own
// to use, said with what it is (another user's file, a link, a folder...).
void AfficherNomPris(const char* nom);
// The same, with what lay at the name when it was in the way.
void AfficherNomPris(const char* nom, const plateforme::InfosNom& infos);
// Says why the temporary `provisoire` of the file `nom` could not be
// created, errno as its creation left it: something lies at its name that
// this save may not remove (AfficherNomPris), the folder a link at `nom`
// leads to where the temporary lies there, or the write message naming the
// file.
void AfficherEchecCreation(const std::string& provisoire, const std::string& nom);
// A file of a set that a save skipped (it keeps its previous contents,
// if any) because `nom` is taken, said with what lies there.
void AfficherFichierNonEnregistre(const char* fichier, const char* nom);
// An interrupted save of the user `proprietaire` that an opening can
// neither follow nor rule out: the document is not opened (or, for a save
// that meets it, `enregistrement`, not saved).
void AfficherJournalNonSuivi(const char* journal, unsigned proprietaire, bool enregistrement = false);
// Why an interrupted save of the document `chemin` can be neither completed
// nor undone by an opening, `nom` being:
enum class SauvegardeBloquee {
  AutresNoms,      // its journal, a temporary or a kept previous version of
                   // a journal that does not say which files it made, which
                   // has other names
  PasSonTravail,   // a file of the set that is neither one it made nor the
                   // version before it (moved away, the save is undone or
                   // completed)
  PasSonTravailSansRetour,  // the same, where moving it away would bring no
                            // version back to its name: the journal goes
  AncienDisparu,   // the previous version it kept, no longer there
  AncienChange,    // the previous version it kept, another file since
  JournalIllisible,  // its journal, which no save writes so
  SansJournal,     // a previous version kept by a save whose journal is
                   // nowhere to be found
  HorsEnsemble,    // a path its journal names that is no file of the
                   // document as reached here but another document's, whose
                   // interrupted save the journal is (that document is
                   // opened first)
  HorsEnsembleSansSauvegarde,  // the same, where the document that path
                               // belongs to has no interrupted save that is
                               // this journal (none, or another journal: a
                               // copy, or the same set where it lay before
                               // it was moved): the journal goes
  SansMarques,     // its journal, another user's, which marks none of the
                   // files it made (the earliest form, or cut short)
  DeuxJournaux,    // the journal of another save on its way too
};
// Says it, naming the journal to remove, `journal` of the user `auteur`
// (its owner said where it is not this user); where there is none (a
// previous version without a journal), the version to move away. The
// document is not opened (or, for a save that meets it, `enregistrement`,
// not saved).
void AfficherSauvegardeBloquee(const char* chemin, const char* nom, SauvegardeBloquee raison, const char* journal,
                               unsigned auteur, bool enregistrement = false);
// An interrupted save of the document `chemin` that an opening undid, or
// whose previous version it reads where the save kept it: the last save did
// not happen.
void AfficherSauvegardeAnnulee(const char* chemin);
// The first save of a document, interrupted before it was whole, undone by
// the opening: there is nothing saved to open.
void AfficherPremiereSauvegardeAnnulee(const char* chemin);


// Writes `chemin` through `ecrire`, which gets the temporary opened with the
// stdio `mode` ("wb", "wt", ...) and returns false on a failed write: the
// platform's door (EcrireFichierEntier), which replaces the file (keeping
// its permission bits) only when everything succeeded, its bytes forced
// onto the disk before and its new name after. Where `chemin` is a symbolic
// link of this user, the file it names is replaced and the link stays;
// another user's is not followed. Another program's save of the same file
// is waited for. false on any failure, the file left untouched and the
// failure said (DireEchecEcriture) once the lock is let go, with what
// `ecrire` showed. A file replaced is written: true, with the warning that
// the disk did not confirm it said if so (DireNonConfirme).
bool EcrireEnRemplacant(const char* chemin, const char* mode, const std::function<bool(std::FILE*)>& ecrire);

// A save of the set whose main file is `chemin` that put every file in its
// place, then met a failure of the disk as it removed what it kept (the
// previous versions, its journal) or forced that onto the disk: the set is
// saved, and the next opening finishes the save where its journal stays.
void AfficherSauvegardeInachevee(const char* chemin, const char* journal);
