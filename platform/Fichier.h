// Files and directories as the program uses them: C stdio streams opened
// through OuvrirFichier, paths in CP1252 with "/" as separator.
//
// Binary modes ("rb", "wbx", "r+b", ...) are raw. Text modes (no "b": "r",
// "rt", "wtx", "a+", "r+", ...) behave as the Windows C library's text mode, so
// the files the program writes are byte-identical with those of the Windows
// program and Windows-made files read unchanged:
//   - "\n" is written as CR LF; CR LF is read as "\n"; a lone CR stays;
//   - a Ctrl-Z byte (0x1A) ends the data on reading;
//   - ftell and fseek use raw file positions (bytes on disk).
// A character pushed back with ungetc after a translated line end shifts
// ftell by one, as the stream cannot know what it stood for.
#pragma once

#include "platform/Lieu.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace plateforme {

// Opens chemin (CP1252) with a C stdio mode; nullptr on failure (errno set).
// It reads ("r", "rb", "rt": a regular file only, every link followed), or
// creates a file anew ("wx", "wbx",
// "wtx", ...: O_EXCL, a link at the name not followed, in the folder its
// path reaches through no other user's link; its owner's alone, 0600), as
// the doors of
// EcritureFichier.h do for the temporaries they write. Any other
// write mode ("w", "wb", "a", "r+", ...) is refused with errno EPERM: a file
// is written or changed only through those doors, which never write through
// another user's link. A malformed mode gives EINVAL.
std::FILE* OuvrirFichier(const char* chemin, const char* mode);
// The stream of the open descriptor `fd` with the stdio `mode`, translated
// as OuvrirFichier's; the stream owns the descriptor (closed with it, or at
// once on failure: nullptr, errno set). The doors of EcritureFichier.h
// build their streams with it.
std::FILE* FluxDuDescripteur(int fd, const char* mode);

// A run of bytes to be written from where it lies in memory.
struct MorceauFichier {
  const void* octets;
  std::size_t taille;
};

// Writes the runs, in order, at the current position of f (what f has
// buffered goes first), handing the system many runs per call, with no copy
// of their bytes in the program. A short write or an interrupted call is
// carried on where it stopped. false on a failure (disk full, ...; errno
// set), what was written before it staying written. A binary stream is
// written through its descriptor; a text stream through its own writes.
bool EcrireMorceaux(std::FILE* f, const MorceauFichier* morceaux, std::size_t nombre);

// Every function here takes a path in CP1252 and acts on it as Lieu.h
// says: its folders resolved a name at a time, then the act (a look, a
// reading, a creation, a change, a link, a rename, a removal, a lock, a
// forcing) made relative to the folder reached (within a PorteeResolution,
// the folders a save or an opening first reached). A path that holds a
// name the program cannot hold (below) is refused, errno EILSEQ.

// CP1252 path to the name handed to the file system (UTF-8), and back. The
// code page does not hold every name (a folder named in Cyrillic, Greek or
// CJK, bytes that are not UTF-8, a control character of its undefined
// places): CheminProgramme marks each byte of such a character
// (OctetIntenable, Cp1252.h), so that it is never taken for another name;
// such a path is refused wherever it is given (NomIntenable), and shown
// as the system holds it. CheminSysteme of such a path gives one that no
// call can reach or make.
std::string CheminSysteme(const char* chemin);
std::string CheminProgramme(const std::string& cheminSysteme);
// Whether `chemin` holds a name the program cannot hold.
bool NomIntenable(const char* chemin);
// The system's name of `chemin`; false, errno EILSEQ, where it holds a
// name the program cannot hold.
bool NomSysteme(const char* chemin, std::string& nom);

bool ExisteChemin(const char* chemin);       // file or directory
bool EstRepertoire(const char* chemin);
// These act in the folder their path reaches, another user's link on the
// way not followed (false, errno EPERM): he would otherwise choose which of
// this user's files they change.
bool CreerRepertoire(const char* chemin);    // one level; false if it exists or fails
bool SupprimerRepertoire(const char* chemin);  // empty directory only
bool SupprimerRepertoireRecursif(const char* chemin);  // directory and everything below
bool SupprimerFichier(const char* chemin);
bool RenommerFichier(const char* ancien, const char* nouveau);
// Puts the written file `provisoire` in the place of `final` in one step:
// it first takes the group and permission bits of the file it replaces, so
// that a private file stays private once saved again (where this user may
// not give it that group, the group it keeps gets no more than the others
// had), or where there is none, those DonnerModeDuRemplace gave it, or else
// the mode of a file made anew (0666 less the umask); a file system that
// keeps no modes, such as FAT, does not stop it. `provisoire` must be a file
// this program created with a mode "x" (OuvrirFichier), still at its name
// alone: anything else there (a link, another file, a second name of a file) is
// neither renamed nor changed, and errno is EEXIST. false on failure, both
// names left as they were.
bool RemplacerFichier(const char* provisoire, const char* final);
// The same for places already resolved.
bool RemplacerLieu(const Lieu& provisoire, const Lieu& final);
// Gives the temporary `provisoire` (as RemplacerFichier takes it), once it
// holds all its bytes, the group and mode RemplacerFichier would give it,
// before its rename: a save of a set gives its files their modes before its
// journal, so that whoever completes the save finds them as they will be.
// Where no file lies at `final`, it takes those of `modele` (another file of
// its set, where given and there), which its rename then keeps: a file
// added to a private set is as private. false, nothing changed, where the
// name no longer holds the file created there (errno EEXIST) or holds none
// this program created (ENOENT).
bool DonnerModeDuRemplace(const char* provisoire, const char* final, const char* modele = nullptr);
// Creates anew the file at `lieu` with the stdio `mode` (without its "x"),
// as OuvrirFichier does with an "x" mode: nothing at the name is reused.
// The file allows its owner alone (0600) until RemplacerLieu gives it its
// final mode: a temporary holding a new version is nobody else's to read.
std::FILE* CreerFichier(const Lieu& lieu, const char* mode);
// Removes the file this program created at `lieu` (CreerFichier, or
// OuvrirFichier with an "x"), where its name still holds it; whether it did.
bool SupprimerCreation(const Lieu& lieu);
// Called by RemplacerFichier before it looks at the temporary, when set: a
// test stops a save there, or changes what lies at the name.
extern void (*AvantRemplacement)(const char* provisoire);
// The file a save of `chemin` writes: `chemin` itself, or, where it is a
// symbolic link of this user (or the administrator's), the file the link
// names (such links followed, a relative one from its own folder), so that
// the save reaches those who share the file through the link and the link
// stays. Another user's link is not followed: the path ends at it, and no
// save writes there (another user of a shared folder would otherwise choose
// which of this user's files a save overwrites).
std::string CheminCible(const char* chemin);
// The same for the saves of the user `uid`: where that user's save of
// `chemin` wrote (that user's links and the administrator's followed).
std::string CheminCibleDe(const char* chemin, unsigned uid);
// The file `chemin` reaches, every link followed: where the saves of its
// owner write it, and so where their lock lies.
std::string CheminAtteint(const char* chemin);
// The same, another user's link followed only where that user could have
// made a file at the place it names (PouvaitCreer): what that user's link
// leads to is never a place he could not reach himself.
std::string CheminAtteintDansSaPortee(const char* chemin);
// The folder or file `chemin` with every link and "." or ".." resolved, as
// a user reads where it is; `chemin` itself where it cannot be resolved.
std::string CheminReel(const char* chemin);
// Whether `a` and `b` name one place: the same name in the same folder,
// however each reaches that folder (links, "..", another spelling). The
// names themselves are compared as written: a link at either is not
// followed, and nothing need lie there.
bool MemePlace(const char* a, const char* b);
// Every name on the way from `chemin` to the file it reaches: `chemin`,
// then what each symbolic link names, whoever's, the file reached last.
// A save of any user writes beside one of them.
std::vector<std::string> NomsJusquAuFichier(const char* chemin);
// How RemplacerFichier sets a mode on the temporary's descriptor: fchmod,
// unless a test stands a file system without modes in its place.
extern int (*ChangerModeFichier)(int fd, unsigned mode);
// Copies `source` to a new file `destination` (created exclusively: the
// copy fails where anything lies at that name, a link included), with the
// group and permission bits of `source` as RemplacerFichier gives them; a
// copy that fails once made is removed.
bool CopierFichier(const char* source, const char* destination);
// What lies at a name itself, a link not followed: the program acts on a
// name it finds in a shared folder only when it is a file of its own user.
enum class NatureNom {
  Absent,
  FichierPropre,    // a regular file of this process's user
  FichierEtranger,  // a regular file of another user
  Lien,             // a symbolic link
  Dossier,          // a directory
  Autre,            // a pipe, a socket, a device
};
NatureNom NatureDuNom(const char* chemin);
// The same with the owner, the count of names (hard links) and the identity
// of what lies at a name.
struct InfosNom {
  NatureNom nature = NatureNom::Absent;
  unsigned proprietaire = 0;
  unsigned long noms = 0;
  unsigned long long peripherique = 0, numero = 0;
  long long taille = 0;
  long long modification = 0, modificationNs = 0;  // the last write, seconds and nanoseconds
  // The last change of the file (its bytes, times, modes or names), which
  // no program can set back.
  long long changement = 0, changementNs = 0;
  unsigned mode = 0;  // the permission bits
  unsigned groupe = 0;  // the group its group bits are for
  bool Regulier() const { return nature == NatureNom::FichierPropre || nature == NatureNom::FichierEtranger; }
  // A regular file read-only for everyone.
  bool Protege() const { return Regulier() && (mode & 0222) == 0; }
  bool MemeFichier(const InfosNom& autre) const {
    return Regulier() && autre.Regulier() && peripherique == autre.peripherique && numero == autre.numero;
  }
  // Whether this is the very file `avant` described, unchanged since: its
  // size, last write and last change the same.
  bool Inchange(const InfosNom& avant) const {
    return MemeFichier(avant) && taille == avant.taille && modification == avant.modification &&
           modificationNs == avant.modificationNs && changement == avant.changement &&
           changementNs == avant.changementNs;
  }
};
InfosNom DecrireNom(const char* chemin);
InfosNom DecrireLieu(const Lieu& lieu);
// Whether the file system holding `chemin` keeps the numbers of its files
// (InfosNom::numero) from one mounting to the next: not so FAT and exFAT,
// which make them up as files are looked at, nor what a FUSE driver or a
// network share gives (FAT through FUSE numbers its files anew at each
// mounting). A test stands another medium in its place.
extern bool (*NumerosDurables)(const char* chemin);
// The same by the file system's type (statfs's f_type).
bool NumerosDurablesSelonType(long type);
// Whether every change of a file on the file system holding `chemin` shows
// in its last change (InfosNom::changement) as this machine reads it: a
// local file system that keeps lasting numbers, not a network share, whose
// times another machine sets and this one keeps a while, nor FAT. Where it
// cannot be told, not.
bool ChangementsVisibles(const char* chemin);
// Whether the user `auteur` could replace a file of the user `proprietaire`
// at `chemin` through the rights of its folder alone: the administrator,
// the owner, or a user who may write the folder where it is not sticky or
// is that user's own, and who reaches it (every folder above it, as it was
// opened, lets that user through). What such a user leaves at a name may
// be taken for that user's work on the file there: they could have
// replaced it anyway.
bool PouvaitRemplacer(unsigned auteur, unsigned proprietaire, const char* chemin);
// Whether the user `uid` could make a file at `chemin`: the administrator,
// or a user who may write its folder and reaches it.
bool PouvaitCreer(unsigned uid, const char* chemin);
// The login name of a user (its number where it has none).
std::string NomUtilisateur(unsigned uid);
// Forces the bytes written to the file `chemin` (closed, or flushed by its
// writer) onto the disk, so that a power cut or a drive pulled out after it
// cannot leave the file empty or cut short. ForcerDossierSurDisque does the
// same for the names in the folder that holds `chemin` (files created,
// renamed or removed there). false when the system reports a failure; a
// file system that cannot force anything is not one.
bool ForcerSurDisque(const char* chemin);
bool ForcerDossierSurDisque(const char* chemin);
// How they force a descriptor: fsync, unless a test stands a failing disk
// in its place.
extern int (*ForcerDescripteur)(int fd);
// Closes f and forces its bytes onto the disk through the descriptor it
// wrote through (its name may lead elsewhere by now); false when the flush,
// the forcing or the closing fails.
bool FermerSurDisque(std::FILE* f);
// The same without closing it: its bytes written out and forced onto the
// disk; false, errno set, when that fails.
bool ForcerFlux(std::FILE* f);
// Forces onto the disk the names of the folder that holds `lieu`.
bool ForcerDossierDuLieu(const Lieu& lieu);
// A second name for the file `existant` (a hard link): both names then reach
// the same bytes and permission bits. false when it cannot be made (the name
// is taken, a directory, a file system without links).
bool LierFichier(const char* existant, const char* nouveau);
// How LierFichier makes it (linkat, relative to the folders reached),
// unless a test stands a file system without links in its place.
extern int (*FaireLienPhysique)(int dossierExistant, const char* existant, int dossierNouveau, const char* nouveau);
long long TailleFichier(const char* chemin);  // -1 when absent
// The size of an open file, for bounding counts and offsets read from it; -1
// when unknown (a text stream of the Windows translation layer, a pipe).
long long TailleFlux(std::FILE* f);
// Cuts or extends the open file f to taille bytes (what f buffered is
// written first); false on failure (errno set).
bool TronquerFichier(std::FILE* f, long long taille);

// A lock shared by the programs that write one set of files (two users
// saving one document of a shared folder): a file `chemin` beside the set,
// locked with flock, so that a program that ends, killed or not, lets the
// lock go with it. The file is created when absent, open to every user
// whatever the umask (a lock file left by a killed program must not shut
// the other users out; a file already there keeps its mode), taken only
// when it is a regular file, and removed by its holder once done (the lock
// is exclusive: the holder is alone); a program waiting on the removed file
// takes the next one. A lock file is only locked, never written nor given
// another mode: one with other names (a backup that links the files of a
// folder, another user's second name of a file) is taken as it is, and
// only its name goes once done. A program never waits for a lock it holds itself.
// While it waits, the wait cursor shows.
class VerrouFichier {
 public:
  enum class Etat {
    Pris,       // held until Rendre or the destructor
    SansVerrou, // cannot be had here (a place where nothing can be created
                // and no lock file lies, a file system without locks): nothing held
    Occupe,     // held by another program for longer than the wait
    Bloque,     // something lies at the lock's name that is no lock file of
                // a save: a link, a directory, a pipe, or (still after the
                // wait) a file this program may not open; Nom() names it
    Imbrique,   // already held by this program (a drawing during a message of
                // the save or opening that holds it): nothing more held
  };
  VerrouFichier() = default;
  VerrouFichier(const VerrouFichier&) = delete;
  VerrouFichier& operator=(const VerrouFichier&) = delete;
  ~VerrouFichier() { Rendre(); }
  // What the holder does with the set: a program that waits long enough
  // tells the user which.
  enum class Usage { Sauvegarde, Ouverture };
  // Waits up to `attenteSecondes` for another holder to let it go.
  Etat Prendre(const char* chemin, double attenteSecondes, Usage usage = Usage::Sauvegarde);
  // The same at a place already resolved.
  Etat Prendre(const Lieu& lieu, double attenteSecondes, Usage usage = Usage::Sauvegarde);
  void Rendre();
  // After Occupe: whether the program holding the lock was opening the set
  // (reading it, or putting back a save that was interrupted) rather than
  // saving it.
  bool OccupeParOuverture() const { return m_parOuverture; }
  // Once let go, a lock file that lay there before this holder took it
  // stays (the holder of a place it may change nothing in); one it made
  // goes as always.
  void LaisserLeFichierTrouve() { m_laisserTrouve = true; }

 private:
  int m_fd = -1;
  std::shared_ptr<const DossierOuvert> m_dossier;  // the lock file's folder
  std::string m_nom;    // its name there
  std::string m_place;  // its path from the root
  bool m_parOuverture = false;
  bool m_cree = false;           // this holder made the lock file
  bool m_laisserTrouve = false;  // a lock file found there stays
};

// Whether `chemin` is a folder this user may make files in.
bool DossierModifiable(const char* chemin);
// The user's home folder ($HOME, else the password database's); empty
// where there is none.
std::string DossierPersonnel();

// Current directory (CP1252). ChangerRepertoire returns false on failure
// (another user's link on the way is not followed, as the acts above) and
// leaves the current directory as it was.
std::string RepertoireCourant();
bool ChangerRepertoire(const char* chemin);

// Entries of a directory (names only, without "." and ".."), sorted by name.
// motif is a file-name pattern with "*" and "?" ("*.car"), matched without
// regard to case as the Windows file finder does; nullptr lists everything.
struct EntreeRepertoire {
  std::string nom;
  bool repertoire = false;
};
std::vector<EntreeRepertoire> ListerRepertoire(const char* chemin, const char* motif = nullptr);

// Matches a file name against a Windows-style pattern, case-insensitively.
bool CorrespondMotif(const char* nom, const char* motif);

}  // namespace plateforme
