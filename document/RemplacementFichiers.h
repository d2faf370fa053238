// A save that replaces a set of files (a document's header and data files,
// the files of a Shapefile) as one step, and the recovery of one that was
// stopped part way; the openings of a document that go through it.
#pragma once

#include "commun/EcritureRemplacement.h"
#include "platform/Fichier.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace fichiers {

// What tells a file a save made or kept from anything else put at its name
// later: its number in the file system (0 where the file system does not
// keep numbers: then not compared), its size and the time of its last
// write to the nanosecond. A file keeps all of them through renames and
// second names.
struct Empreinte {
  unsigned long long numero = 0;
  long long taille = -1;  // -1: no file
  long long modification = 0, modificationNs = 0;
  bool Presente() const { return taille >= 0; }
  // Whether the regular file described is the one marked.
  bool Correspond(const plateforme::InfosNom& n) const;
};

// Readers find the previous set whole or the new one whole, never a mix,
// whatever stops the save and wherever, a power cut included.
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
//     then renamed, so that it is either absent or whole). It records what
//     the save made and kept: for each file, whether it had a previous
//     version, and the marks (Empreinte) of the new file, of the previous
//     one and of the one kept, with the place the save writes it.
//  5. The copies take their ".vold" names; the folders' names are forced
//     onto the disk.
//  6. The temporaries are renamed over their files, the one registered
//     first (the main file) last; each keeps the mode of the file it
//     replaces. The folders' names are forced onto the disk.
//  7. The ".vold" names are removed, then the journal, and that forced onto
//     the disk.
// A failure from step 4 on undoes what was done, by the journal's marks.
//
// Any name that reaches the main file, through links of whoever's, finds
// the journal: it lies beside a name on the way (NomsJusquAuFichier). The
// recovery (Recuperer) acts on exactly the files the journal marks, and
// anything else at a name is in the way: with every file the new one the
// save is completed; otherwise each file the save replaced gets back the
// version it kept, and a file it made where there was none goes; where a
// file is neither, or a kept version is gone, nothing is done and the
// opening is refused, naming it. A journal is followed only when it is a
// regular file of this user, or of a user who could have replaced the
// files it acts on (PouvaitRemplacer); one of such a user that cannot be
// read or is not as a save writes it refuses the opening, naming it.
// Without a journal to follow, leftovers of this user's saves are removed,
// and a previous version kept beside a file (not the file itself) refuses
// the opening, naming it: the journal of that save lies where this name
// does not lead.
//
// Journals of the earlier form (lines "A <name>" and "N <name>", without
// marks, beside the main file's name) are still followed, by what lies at
// the names: see RemplacementFichiers.cpp.
class RemplacementFichiers {
 public:
  // Without a journal: for one file, whose rename is a step of its own.
  RemplacementFichiers() = default;
  // A set whose main file is `principal`.
  explicit RemplacementFichiers(const std::string& principal);
  RemplacementFichiers(const RemplacementFichiers&) = delete;
  RemplacementFichiers& operator=(const RemplacementFichiers&) = delete;
  ~RemplacementFichiers();

  // The name to write instead of the final one, to be created with
  // ModeProvisoireBinaire or ModeProvisoireTexte.
  std::string Provisoire(const std::string& final);
  // Forgets a file that could not be created (and whose writing may be skipped).
  void Retirer(const std::string& provisoire);
  // Puts the written files in the place of their final names, as above.
  // false when the set could not be replaced: the previous files are back
  // in place (unless putting them back failed too: the journal then stays
  // for the next reading), and EnEchec() names the file that failed (the
  // first registered when the journal itself could not be written), or
  // what lay in the way at a name the save needed.
  bool Valider();
  const std::string& EnEchec() const { return m_enEchec; }
  // Says why Valider failed: the name taken and by what, or the write
  // message naming the file.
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
  };
  // A file of the set as the journal records it.
  struct Entree {
    std::string extension;  // which file of the set
    std::string cible;      // where the save wrote it
    bool precedent = false;  // a previous version existed
    Empreinte nouveau, ancien, garde;  // the file made, the previous one, the one kept
    // Found by an examination: what lies at the file's place, and whether
    // the kept version lies beside it.
    enum class Etat { Precedent, Nouveau, Autre } etat = Etat::Precedent;
    bool gardeLa = false;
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
  // part way, as above; without a journal, this user's leftovers beside
  // the set's files are removed. `examen` receives what was found, and
  // `defaite` whether an interrupted save was undone.
  static Recuperation Recuperer(const std::string& principal, const std::string& base,
                                std::initializer_list<const char*> extensions, Examen* examen = nullptr,
                                bool* defaite = nullptr);

 private:
  struct Fichier {
    std::string provisoire, final;
    std::string cible;  // the file final reaches, this user's links followed
  };
  // Valider's steps; false at the first that fails.
  bool Remplacer();
  bool GarderAnciens();
  bool EcrireJournal();
  // Records the failure of Valider.
  void Echouer(const std::string& nom, bool obstacle);
  // Puts the previous files back by the journal's marks and removes the
  // journal; false when a file could not be put back (the journal stays).
  bool Annuler();
  std::vector<Fichier> m_fichiers;
  std::vector<Entree> m_entrees;
  std::string m_journal;
  std::string m_enEchec;
  bool m_obstacle = false;  // m_enEchec is a name taken by something else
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

// Where the saves of a set whose main file is `principal` write its
// journal: beside the file the name reaches through this user's links.
std::string JournalDe(const std::string& principal);
// The journal of a document's saves (path without extension), and the lock
// its saves and openings hold.
std::string JournalDocument(const std::string& chemin);
std::string VerrouDocument(const std::string& chemin);

// The start of a save of a set of files: the lock of its main file taken
// (another program's save or opening of it waited for a while), and an
// interrupted save of the set completed or undone (Recuperer), as its
// journal would otherwise name the previous files of this save. false,
// said, when the set is still busy, the interrupted save cannot be undone,
// or another user's journal lies at the journal's name. A journal that no
// save wrote, or that the save cannot follow, is replaced: the save makes
// the set whole.
bool PreparerRemplacement(plateforme::VerrouFichier& verrou, const std::string& principal, const std::string& base,
                          std::initializer_list<const char*> extensions);

// A document's files as an opening reads them, for as long as it lives:
// the document's lock held (another program's save of it waited for), an
// interrupted save completed or undone first; where it cannot be undone (a
// read-only place, another user's files in a sticky folder), the previous
// version is read as it lies, each file the save replaced from the version
// it kept, and the disk is left unchanged. Nothing is read while another
// program saves the document for longer than the wait, while something
// that is no lock file lies at the lock's name, or while the journal of an
// interrupted save cannot be followed (Examen says why).
class LectureDocument {
 public:
  explicit LectureDocument(const std::string& chemin);
  // The document is not to be read (see above).
  bool Refusee() const { return m_refus != Refus::Aucun; }
  // Says why.
  void DireRefus() const;
  // The last save was interrupted: this opening undid it, or reads the
  // previous version where the save kept it.
  bool SauvegardeDefaite() const { return m_defaite; }
  // The file to read for the document's file of that extension.
  std::string Fichier(const char* extension) const;

 private:
  enum class Refus { Aucun, Occupe, VerrouBloque, Journal };
  plateforme::VerrouFichier m_verrou;
  std::string m_chemin;
  Refus m_refus = Refus::Aucun;
  RemplacementFichiers::Examen m_examen;
  bool m_defaite = false;
  // The previous version kept beside the names is read.
  bool m_anciens = false;
};

}  // namespace fichiers
