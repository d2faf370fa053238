// The one door through which the program writes a file. OuvrirFichier opens
// nothing else for writing (see Fichier.h).
//
// A file written whole (an export, a report, a picture, a download, a
// description) is written as the documents are: to a temporary
// "<file>.vtmp" created anew beside the file its name reaches (never
// through whatever lies at the temporary's name), its bytes forced onto the
// disk, then renamed in its place by RemplacerFichier, which keeps the
// replaced file's permission bits. The file is replaced once the rename is
// done: a disk that then does not confirm the names of its folder is warned
// of, the write done all the same. A write that fails changes nothing: the
// previous file, if any, keeps every byte. The file's save lock
// (CheminVerrou) is held meanwhile, so that two programs never write it at
// once.
//
// A file changed where it lies (appended to, or updated in place: the
// palette libraries, the saved windows, a database's dictionary) is opened
// only when it is a regular file. Where the mode creates it and it is
// absent, it is created anew. One with other names (hard links) is changed
// only in a folder of this user's that nobody else may write.
//
// Both doors resolve a name by one rule: this user's and the
// administrator's symbolic links are followed, in the folders on the way as
// at the end (the file they name is written and the links stay); another
// user's link anywhere on the way is not: the write is refused, naming it,
// for another user of a shared folder would otherwise choose which of this
// user's files it changes. The name is resolved once (Lieu.h): the lock,
// the temporary, its rename, the opening in place and the forcing onto the
// disk are then done relative to the folder reached, so that a folder on
// the way swapped meanwhile for another user's link changes nothing
// outside the folder that was judged.
//
// The doors say what failed (EchecEcriture); the program's messages are
// commun/'s (EcritureRemplacement.h), which says it.
#pragma once

#include "platform/Fichier.h"

#include <cstdio>
#include <functional>
#include <string>

namespace plateforme {

// The ending of the temporaries written beside the files they replace, and
// of the lock file beside a file being written.
inline constexpr char SuffixeProvisoire[] = ".vtmp";
inline constexpr char SuffixeVerrou[] = ".vlck";
// How long a write or an opening waits for another program's save of the
// same file before it is refused (10 s; variable so that tests need not
// wait that long).
extern double AttenteVerrouSauvegarde;

// The temporary written beside `chemin` until it replaces it.
std::string CheminProvisoire(const std::string& chemin);
// The lock file of the saves of `chemin`, beside the file its links reach,
// so that every program reaching the file through any name shares it;
// another user's link only where he could have put a file there himself
// (CheminAtteintDansSaPortee): nothing is made where he could not reach.
std::string CheminVerrou(const std::string& chemin);

// What made a write fail.
struct EchecEcriture {
  enum class Cause {
    Aucune,
    LienEtranger,  // `nom`: another user's symbolic link, on the way to the
                   // file: not followed, nothing written
    NomPris,       // `nom`: something that is not this write's to use lies
                   // at a name it needs (the temporary's, taken before the
                   // rename too), or at the file's own name (or at the end
                   // of the user's links from it): no regular file, but a
                   // folder, a pipe, a device; or, for a file changed in
                   // place, a file with other names in a folder others
                   // may write
    Occupe,        // `nom`: the lock file of another program's save of the
                   // file, which went on longer than the wait
    VerrouBloque,  // `nom`: the lock's name, where lies no lock file
    Refuse,        // the file may not be written: read-only for everyone,
                   // or not this user's to write
    Creation,      // `nom`: the temporary, which could not be created
                   // (`erreur`): a folder or a disk that refuses
    Ecriture,      // a write, the closing, the forcing onto the disk or the
                   // rename failed (`erreur`: disk full, ...), the file
                   // could not be opened, or its name not resolved (links
                   // that go round)
  };
  Cause cause = Cause::Aucune;
  std::string chemin;  // the file written, as its writer named it
  std::string nom;     // the name at stake (see Cause)
  InfosNom infos;      // what was in the way, as it lay at `nom` or at the
                       // end of the user's own links from it
  int erreur = 0;      // errno of the call that failed
  bool parOuverture = false;  // Occupe: the lock's holder is opening the file
  // No failure, but a warning: the file was replaced, and the disk did not
  // confirm that the names of its folder are written out (`erreur`): a
  // power cut before it writes them may leave the previous version.
  bool nonConfirme = false;
  bool Echoue() const { return cause != Cause::Aucune; }
};

// Takes for a write of `chemin` its lock (CheminVerrou), another program's
// save waited for AttenteVerrouSauvegarde. Whether the write may go on: the
// lock held, or none to be had here (where the write itself then finds
// whether it can be made). Not while another program holds it (Occupe),
// while something that is no lock file lies at its name (VerrouBloque), nor
// inside this program's own write of the same file (Ecriture): *echec
// (when given) then says which.
bool VerrouillerPourEcriture(VerrouFichier& verrou, const char* chemin, EchecEcriture* echec = nullptr);
// The same, the lock file at a place already resolved.
bool VerrouillerPourEcriture(VerrouFichier& verrou, const char* chemin, const Lieu& lieu,
                             EchecEcriture* echec = nullptr);

// Whether `chemin` may be replaced: absent, or a regular file this user may
// write that is not read-only for everyone, and not reached through
// another user's link anywhere on the way. An existing file that the user
// protected against writing stays protected: a rename would otherwise
// replace it through the folder's rights alone. Nothing is opened to find
// out; where it may not, *echec (when given) says why.
bool PeutEtreRemplace(const char* chemin, EchecEcriture* echec = nullptr);

// A file written whole through several calls: Ouvrir gives the temporary's
// stream, Valider puts it in the file's place; a FichierRemplace destroyed
// (or abandoned) before that removes its temporary and leaves the file as
// it was. The lock is held from Ouvrir to Valider or Abandonner, and let go
// before either returns.
class FichierRemplace {
 public:
  FichierRemplace() = default;
  ~FichierRemplace() { Abandonner(); }
  FichierRemplace(const FichierRemplace&) = delete;
  FichierRemplace& operator=(const FichierRemplace&) = delete;

  // The stream to write `chemin` through, opened with the stdio `mode` ("wb",
  // "wt", "w"; the Windows text translation as OuvrirFichier has it);
  // nullptr when the write is refused or the temporary cannot be made
  // (Echec() says why).
  std::FILE* Ouvrir(const char* chemin, const char* mode);
  std::FILE* Fichier() const { return m_fichier; }
  // Closes the stream and replaces the file, as above; false when anything
  // failed (a write on the stream included), the file then left as it was.
  // Once the file is replaced, true: Echec() then holds the warning that the
  // disk did not confirm it (nonConfirme), if so.
  bool Valider();
  // Removes the temporary and lets the lock go; the file stays as it was.
  void Abandonner();
  const EchecEcriture& Echec() const { return m_echec; }

 private:
  void Echouer(EchecEcriture::Cause cause, const std::string& nom, int erreur, const InfosNom* infos = nullptr);
  VerrouFichier m_verrou;
  std::FILE* m_fichier = nullptr;
  Lieu m_lieu, m_provisoire;  // the file replaced, and its temporary beside it
  bool m_provisoireCree = false;  // the temporary at its name is this write's
  EchecEcriture m_echec;
};

// Writes `chemin` whole through `ecrire`, which gets the temporary's stream
// (opened with `mode`) and returns false on a failed write. Whether the file
// was replaced; otherwise *echec (when given) says why, the file untouched.
// A file replaced that the disk did not confirm is warned of in *echec
// (nonConfirme).
bool EcrireFichierEntier(const char* chemin, const char* mode, const std::function<bool(std::FILE*)>& ecrire,
                         EchecEcriture* echec = nullptr);

// Opens `chemin` to change it in place, with the stdio `mode`: "r+" (with
// "b" or "t") updates it where it is; "a" or "a+" appends to it, creating
// it when absent; "w" or "w+" empties it, creating it when absent; an "x"
// in the mode creates it and nothing else. Only a regular file is opened,
// reached through no other user's symbolic link: every link on the way
// (folders included) is followed only when it is this user's or the
// administrator's, and the file is then opened without following a link at
// its name and checked to be the one looked at. A file with other names is
// not opened (NomPris, naming it) unless its folder is this user's and
// nobody else may write it. A file created is created anew: never through
// a link, nor over anything put at the name since. nullptr on failure,
// *echec (when given) saying why.
std::FILE* OuvrirSurPlace(const char* chemin, const char* mode, EchecEcriture* echec = nullptr);

// Locks the file of `f`, a stream of OuvrirSurPlace in a binary mode,
// against every other change in place of it: an exclusive lock of its open
// file description (fcntl F_OFD_SETLK) on the whole file, which other
// programs and users, other descriptions in this program, and the other
// machines of a network file system see alike; held until the stream is
// closed, and let go with it however the program ends. Taken before the
// file is read or measured, so that a change is made from a reading no
// other change follows until it ends. Another change of the file is
// waited for AttenteVerrouSauvegarde seconds, the wait cursor showing.
// true once locked, or where the file system keeps no such locks (the
// change then goes on without, as a save does without its lock file);
// false after the wait (Occupe, `nom` the file itself, which holds the
// lock) or for a stream with no descriptor, *echec (when given) saying why.
bool VerrouillerSurPlace(std::FILE* f, const char* chemin, EchecEcriture* echec = nullptr);

// Whether `chemin` still names the file of `f`, a stream of OuvrirSurPlace:
// false once another file was renamed over it (a program that replaces the
// file whole, which no lock of the file keeps out) or it was removed. Its
// folders are resolved as OuvrirSurPlace resolves them, within the scope
// (PorteeResolution) that opened it: those the opening reached.
bool NommeLeFlux(std::FILE* f, const char* chemin);

}  // namespace plateforme
