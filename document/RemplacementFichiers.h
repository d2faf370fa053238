// A save that replaces a set of files (a document's header and data files,
// the files of a Shapefile) as one step, and the recovery of one that was
// stopped part way; the openings of a document that go through it.
#pragma once

#include "commun/EcritureRemplacement.h"
#include "document/FichiersPoses.h"
#include "platform/Fichier.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace fichiers {

// What tells a file a save made or kept from anything else put at its name
// later: the sum of its bytes, with its size, read at each comparison (a
// file changed in place within the clock's tick, or its times set back,
// keeps its number, size and last write); and where the file system keeps
// lasting numbers, its number and the time of its last write to the
// nanosecond, which tell the very file from a copy of the same bytes. A
// file keeps all of them through renames and second names; a copy keeps its
// sum. Journals of an earlier version hold no sums: their files are known by
// the number (0 where not kept), size and time alone.
struct Empreinte {
  unsigned long long numero = 0;
  long long taille = -1;  // -1: no file
  long long modification = 0, modificationNs = 0;
  bool avecSomme = false;
  std::uint64_t somme = 0;
  bool Presente() const { return taille >= 0; }
  // Whether the regular file at `chemin` holds the bytes marked (without a
  // sum: is that very file, by its marks).
  bool Correspond(const std::string& chemin) const;
  // Whether it is that very file, by its number (never where the number
  // was not kept).
  bool MemeFichier(const std::string& chemin) const;
};

// What the writing of a save's temporary sent out, every byte summed in
// order as it went (Flux::Ecrits): where its file is still the one written
// (its number) and of that size, its sum need not be read back.
struct OctetsEcrits {
  bool connus = false;
  std::uint64_t somme = 0;
  long long taille = 0;
  unsigned long long peripherique = 0, numero = 0;
  // Whether `n` describes the very file written, of the size written.
  bool Decrivent(const plateforme::InfosNom& n) const {
    return connus && n.Regulier() && n.peripherique == peripherique && n.numero == numero && n.taille == taille;
  }
};

// Readers find the previous set whole or the new one whole, never a mix,
// whatever stops the save and wherever, a power cut included; and a save
// that fails leaves the disk as it found it.
//
//  0. The caller holds the set's lock (CheminVerrou of its main file) for
//     the whole save, so that two programs never save one set at once and
//     an opening never takes a save that goes on for an interrupted one.
//  1. Every file is written beside the file its final name reaches (the one
//     a symbolic link of the user names), as "<file>.vtmp", created anew.
//     A write that fails removes them; the previous files were not touched.
//  2. A file the user protected against writing refuses the whole set.
//     Every temporary is forced onto the disk.
//  3. Each previous version gets a second name "<file>.vold" (a hard link),
//     or, where the file system has none, a copy "<file>.vold.vtmp" forced
//     onto the disk.
//  4. The journal is written beside the file the main file's name reaches,
//     "<that file>.vsav" (through its own ".vtmp", forced onto the disk,
//     then renamed, so that it is either absent or whole), open to its
//     group and the others only as far as every file of the set is (its
//     owner saves them: it reads and writes it). It records what
//     the save made and kept, and nothing else: for each file, whether it
//     had a previous version, the marks (Empreinte) of the new file, of the
//     previous one and of the one kept, the names of its temporary and of
//     the kept version, and the place the save writes it, by a path from
//     the journal's own folder (so that neither the program's current
//     folder nor a move of the folder that holds the whole set changes it).
//     A new file's sum is that of the bytes its writing sent out
//     (OctetsEcrits), a previous one's that of the file the last save put
//     there where it is unchanged since (FichiersPoses): neither is read
//     back; any other is read once.
//  5. The copies take their ".vold" names; the folders' names are forced
//     onto the disk.
//  6. The temporaries are renamed over their files, the one registered
//     first (the main file) last; each keeps the mode of the file it
//     replaces. The folders' names are forced onto the disk.
//  7. The ".vold" names are removed, then the journal, and that forced
//     onto the disk; then what the save found (below).
// A failure from step 4 until the folders confirm the renames undoes what
// was done, by the journal's marks. A failure after it leaves the set
// saved: Valider says so, with a warning (the journal, where it stays, is
// finished by the next opening).
//
// A save starts only on a set that no journal speaks for
// (PreparerRemplacement): an interrupted save it can follow is completed or
// undone first; one it cannot follow refuses the save as it refuses the
// opening, naming the journal to remove; one the opening passes over (not a
// save's, or of a user who could not have replaced the files) refuses no
// save. What an earlier save left at the
// names this one uses (temporaries and second names of a save stopped
// before its journal) is not removed before this save is whole: a second
// name of a previous file is the version this save keeps of it (its
// journal then knows it); for the rest, the save takes other names for its
// own files ("<file>.2.vtmp", "<file>.2.vold"...) and removes what it found
// once its journal is gone, if that is still as it found it (what is left
// then is no kept version, which an opening would stop on). Anything at a
// name that is no file this user may remove (a link, a pipe, a folder,
// another user's file in a sticky folder) is in the way: the save is
// refused and the message names it.
//
// Any name that reaches the main file, through links of whoever's, finds
// the journal: it lies beside a name on the way (NomsJusquAuFichier). The
// recovery (Recuperer) acts on exactly the files the journal marks, and
// anything else at a name is in the way: with every file the new one, at
// its name, the save is completed; otherwise each file the save replaced,
// or that has left its name since, gets back the version it kept, and a
// file it made where there was none goes; where a file is neither, or a
// kept version is gone or changed, nothing is done and the opening is
// refused, naming it (or the journal to remove). A journal acts only on the set
// the opening reaches now: every file it names must lie at a name on the
// way to the set's file of its extension (a link put there since is in the
// way, as any file it did not write), its other names beside those; one
// that names anything else (another set's files, this
// set's where it lay before its folder was moved) is not acted on, and the
// opening is refused, naming that path and the journal. A journal is
// followed only when it is a regular file of this user, or of a user who
// could have replaced every file it would act on (PouvaitRemplacer, which
// asks whether that user reaches their folders at all); one of a user who
// could have replaced the set's files, that cannot be read, is not as a
// save writes it, or marks none of its files (the earliest form, or cut
// short: nothing in it proves a save wrote it), refuses the opening,
// naming it. Two journals on the way to the set refuse it, naming another
// user's first, or else one away from where this user's saves write theirs
// (a copy), so that this user's own is followed once that one is gone.
// Without a journal to follow nothing is removed (a save's leftovers may be
// needed by a journal that lies beside a name this one does not lead to,
// and the next save of the set takes them away), and a previous version
// kept beside a file (not the file itself) refuses the opening, naming it.
//
// Journals of earlier versions (with marks, their paths away from the
// journal from the root, "vantrel-journal 3", whose lines of what its save
// found are not acted on; with marks but no sums, "vantrel-journal 2"; or
// lines "A <name>" and "N <name>", without marks, beside the main file's
// name) are still followed: see RemplacementFichiers.cpp.
class RemplacementFichiers {
 public:
  // Without a journal: for one file, whose rename is a step of its own.
  RemplacementFichiers() = default;
  // A set whose main file is `principal`. `poses`, where given, holds what
  // the last save of the set put in place: a file still that very file,
  // unchanged since, is marked as the previous version without being read;
  // once the set is saved it holds what this save put in place (nothing
  // after a failure).
  explicit RemplacementFichiers(const std::string& principal, FichiersPoses* poses = nullptr);
  RemplacementFichiers(const RemplacementFichiers&) = delete;
  RemplacementFichiers& operator=(const RemplacementFichiers&) = delete;
  ~RemplacementFichiers();

  // The name to write instead of the final one, to be created with
  // ModeProvisoireBinaire or ModeProvisoireTexte.
  std::string Provisoire(const std::string& final);
  // Forgets a file that could not be created (and whose writing may be skipped).
  void Retirer(const std::string& provisoire);
  // What was written into the temporary `provisoire`, once it is closed.
  void NoterEcrits(const std::string& provisoire, const OctetsEcrits& ecrits);
  // Puts the written files in the place of their final names, as above.
  // false when the set could not be replaced: the disk is as the save found
  // it (unless putting the previous files back failed too: the journal
  // then stays for the next reading), and EnEchec() names the file that
  // failed (the first registered when the journal itself could not be
  // written), or what lay in the way at a name the save needed. true once
  // every file has its new name, a failure of the disk after that said
  // here as a warning.
  bool Valider();
  const std::string& EnEchec() const { return m_enEchec; }
  // Says why Valider failed: the name taken and by what, a full disk, or
  // the write message naming the file.
  void DireEchec() const;

  // What the journal of a set says of its last save.
  enum class EtatJournal {
    Absent,        // no save was interrupted
    Etranger,      // no save's journal (a link, a folder, a pipe), or one
                   // whose author could not have replaced the files it acts
                   // on: not followed
    Inaccessible,  // the journal of a user who could have replaced the
                   // files, that this user may not read
    Invalide,      // the journal of such a user, but not as a save writes it
    Bloque,        // followed, it can neither complete nor undo the save
                   // (Examen::nom, Examen::raison say why); or a previous
                   // version kept by a save with no journal to follow
    Coupe,         // cut short: the previous versions kept are put back
    Interrompu,    // the save stopped before every file reached its name
    Termine,       // every file reached its name; only the journal was left
    Achevable,     // the previous version cannot come back whole (a version
                   // it kept is gone or changed: nom, raison say which), but
                   // every file the save made lies at its name or as its
                   // temporary: the save is completed instead
  };
  // A file of the set as the journal records it.
  struct Entree {
    std::string extension;   // which file of the set
    std::string cible;       // where the save wrote it
    std::string provisoire;  // its temporary
    std::string nomGarde;    // where the previous version is kept
    bool precedent = false;  // a previous version existed
    Empreinte nouveau, ancien, garde;  // the file made, the previous one, the one kept
    // Found by an examination: what lies at the file's place (the version
    // before, or nothing where there was none; the file made; nothing where
    // there was a version before; anything else), and whether the kept
    // version lies beside it.
    enum class Etat { Precedent, Nouveau, Manquant, Autre } etat = Etat::Precedent;
    bool gardeLa = false;
    // A save's own: the kept version is a second name of the previous file
    // that it found (left by a save stopped before its journal), which a
    // failure leaves where it was.
    bool gardeTrouvee = false;
  };
  // Something a save found at a name it uses, with its marks then.
  struct Trouve {
    std::string chemin;
    Empreinte empreinte;
  };
  // What an examination of a set's journal found.
  struct Examen {
    EtatJournal etat = EtatJournal::Absent;
    std::string journal;  // the journal found (Absent: where a save writes it)
    unsigned auteur = 0;  // its owner
    std::string nom;      // Bloque, Invalide: the name to show, and why
    SauvegardeBloquee raison = SauvegardeBloquee::PasSonTravail;
    std::vector<Entree> entrees;  // Coupe, Interrompu, Termine: the files
    bool ancienneForme = false;   // a journal without marks
    // The journal a save of an earlier version found at its own journal's
    // name, kept at a second name: put back where the save is undone,
    // removed once it is completed (chemin empty: none).
    Trouve journalPrecedent;
  };
  // The journal of the set whose main file is `principal`, its other files
  // `base` followed by each extension, examined without a change.
  static Examen Examiner(const std::string& principal, const std::string& base,
                         std::initializer_list<const char*> extensions);

  enum class Recuperation {
    Faite,                // one version whole under the set's names
    JournalEtranger,      // a journal that is not followed: nothing done
    JournalInaccessible,  // a journal that may describe a save, unreadable: nothing done
    JournalInvalide,      // such a journal that no save wrote: nothing done
    Bloquee,              // neither completed nor undone: nothing done
    Echec,                // the previous files could not all be put back: the journal stays
  };
  // Brings back to one version whole a set whose replacement was stopped
  // part way, as above. `examen` receives what was found, and `defaite`
  // whether an interrupted save was undone. Where undoing a save puts back
  // a journal it had found, that one is followed in turn.
  static Recuperation Recuperer(const std::string& principal, const std::string& base,
                                std::initializer_list<const char*> extensions, Examen* examen = nullptr,
                                bool* defaite = nullptr);

 private:
  struct Fichier {
    std::string provisoire, final;
    std::string cible;  // the file final reaches, this user's links followed
    OctetsEcrits ecrits;
  };
  // Valider's steps; false at the first that fails.
  bool Remplacer();
  bool GarderAnciens();
  bool EcrireJournal();
  // The name `nom` of a file of this save at `base` followed by `suffixe`,
  // the name with the suffix `autre` after it free too: those names where
  // nothing lies there; where a file another save left lies at one (a
  // regular file this user may remove), it is recorded to go once the set
  // is whole (Trouver), and the first free "<base>.<n><suffixe>" is taken.
  // false when none is free: `nom` then names the first thing in the way
  // (anything that is not such a file is left there).
  bool NomLibre(const std::string& base, const char* suffixe, const char* autre, std::string& nom);
  // Records `chemin` as found, where a regular file this user may remove
  // lies there; whether it does.
  bool Trouver(const std::string& chemin);
  // Removes what the save found, where it is still as it was found.
  void RetirerTrouves();
  // Records the failure of Valider: the name at stake, whether something
  // lay in the way there, and the system's error.
  void Echouer(const std::string& nom, bool obstacle, int erreur = 0);
  // Puts the previous files back by the journal's marks and removes the
  // journal; false when a file could not be put back (the journal stays).
  bool Annuler();
  // Into m_poses, what this save put in place once every file of
  // `places` (the files it renamed) has its name.
  void NoterPoses(const std::vector<Fichier>& places);
  std::vector<Fichier> m_fichiers;
  std::vector<Entree> m_entrees;
  FichiersPoses* m_poses = nullptr;
  std::vector<Trouve> m_trouves;
  std::string m_principal;  // the file the main file's name reaches (a set's)
  std::string m_journal;
  std::string m_enEchec;
  bool m_obstacle = false;  // m_enEchec is a name taken by something else
  int m_erreur = 0;         // the system's error, where a call failed
  std::string m_sansNom;    // a file given no name of its own: what is in the way
  plateforme::InfosNom m_infosObstacle;
  bool m_valide = false;
  bool m_journalLaisse = false;  // an undo failed: the journal stays
};

// How a temporary of a save is created: anew, never through whatever lies
// at its name.
inline constexpr char ModeProvisoireBinaire[] = "wbx";
inline constexpr char ModeProvisoireTexte[] = "wtx";

// The files a document's saves may write, after its path without extension.
inline constexpr std::initializer_list<const char*> ExtensionsDocument = {".car", ".txt", ".pt", ".lg", ".zon", ".arc"};
// The files the Shapefile export writes, after the path without extension;
// its main file is the ".shp".
inline constexpr std::initializer_list<const char*> ExtensionsShapefile = {".dbf", ".shp", ".shx", ".cpg", ".prj"};

// Where the saves of a set whose main file is `principal` write its
// journal: beside the file the name reaches through this user's links.
std::string JournalDe(const std::string& principal);
// The journal of a document's saves (path without extension), and the lock
// its saves and openings hold.
std::string JournalDocument(const std::string& chemin);
std::string VerrouDocument(const std::string& chemin);

// What a save of a set holds from its start to its end: every name it uses
// resolved once, so that it acts in the folders it first reached whatever
// is renamed on the way meanwhile (platform/Lieu.h), and the set's lock.
struct TenueSauvegarde {
  plateforme::PorteeResolution portee;
  plateforme::VerrouFichier verrou;
};

// The start of a save of a set of files: the lock of its main file taken
// (another program's save or opening of it waited for a while), and an
// interrupted save of the set completed or undone (Recuperer), as its
// journal would otherwise name the previous files of this save. false,
// said, when the set is still busy, or when a journal still speaks for the
// set: an interrupted save that cannot be completed or undone here,
// another user's journal that is not followed, or anything at a journal's
// name that no save wrote (the save is refused as the opening is, naming
// it, until it is removed).
bool PreparerRemplacement(TenueSauvegarde& tenue, const std::string& principal, const std::string& base,
                          std::initializer_list<const char*> extensions);

// A set of files as an opening reads them, for as long as it lives: every
// name resolved once (the files are read from the folders first reached),
// the set's lock held (another program's save of it waited for), an
// interrupted save completed or undone first; where it cannot be undone (a
// read-only place, another user's files in a sticky folder) or may not be
// (another user's link stands for a folder on the way), the previous
// version is read as it lies, each file the save replaced from the version
// it kept, and the disk is left unchanged. Nothing is read while another
// program saves or opens the set for longer than the wait, while something
// that is no lock file lies at the lock's name, while the journal of an
// interrupted save cannot be followed (Examen says why), or where a name on
// the way to its files is one the program cannot hold.
class LectureEnsemble {
 public:
  // The set whose main file is `principal`, its files `base` followed by
  // each extension.
  LectureEnsemble(const std::string& principal, const std::string& base,
                  std::initializer_list<const char*> extensions);
  // The set is not to be read (see above).
  bool Refusee() const { return m_refus != Refus::Aucun; }
  // Says why.
  void DireRefus() const;
  // The last save was interrupted: this opening undid it, or reads the
  // previous version where the save kept it.
  bool SauvegardeDefaite() const { return m_defaite; }
  // The file to read for the set's file of that extension; empty where the
  // version read has none (a file an interrupted save made new).
  std::string Fichier(const char* extension) const;

 private:
  enum class Refus { Aucun, Occupe, VerrouBloque, Journal, NomIntenable };
  // Every name the opening uses, its reading included, resolved once: it
  // reads from the folders it first reached.
  plateforme::PorteeResolution m_portee;
  plateforme::VerrouFichier m_verrou;
  std::string m_principal, m_base;
  Refus m_refus = Refus::Aucun;
  bool m_parOuverture = false;  // Occupe: by another program's opening
  std::string m_intenable;      // NomIntenable: the name the program cannot hold
  RemplacementFichiers::Examen m_examen;
  bool m_defaite = false;
  // The previous version kept beside the names is read.
  bool m_anciens = false;
};

// A document's files as an opening reads them (path without extension).
class LectureDocument : public LectureEnsemble {
 public:
  explicit LectureDocument(const std::string& chemin);
};

}  // namespace fichiers
