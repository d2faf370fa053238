// A file changed where it lies: a library whose records keep their places
// (the colour and legend palette libraries, the saved windows), changed by a
// few writes at places of the file and a cut of its length. Each write
// reads first the bytes it writes over, and a cut the bytes it cuts off, so
// that a change that fails anywhere (a write stopped part way by a full disk
// or a quota, the flush, the closing, the forcing onto the disk) is undone:
// the file gets back every byte and the length it had, and the user is told
// the real cause. Bytes written over a record are put back rather than the
// change being made elsewhere first: the records keep their places, which
// other files and lists refer to, and bytes a file already holds take no
// more room on the disk to be written again.
//
// A change holds the file locked (plateforme::VerrouillerSurPlace) from its
// opening, before anything is read, to its end: two programs (two sessions
// of one user, two users of a team library) never make a change from one
// reading, the later one reading what the earlier wrote. A change that asks
// the user something between the reading it shows and its writes does not
// keep the others waiting on the answer: it reads, asks, then opens its
// change, reads again, and gives it up (Perime) where the file no longer
// holds what the question was about.
//
//   ModificationSurPlace modification;
//   std::FILE* f = modification.Ouvrir(chemin, false);   // read it through f
//   const bool ecrit = f && modification.Ecrire(position, octets);
//   if (!modification.Terminer(ecrit)) modification.Echec().Dire();
#pragma once

#include "commun/EnvironnementAffichage.h"
#include "platform/EcritureFichier.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Why a change in place failed, for whoever has the messages to say it.
struct EchecSurPlace {
  enum class Cause {
    Aucune,
    Ouverture,  // the file could not be opened (ouverture says why)
    Refus,      // its writer gave the change up, nothing having failed:
                // the file does not hold what the change needs (damaged,
                // or edited by hand)
    Ecriture,   // a write, the flush, the closing or the forcing failed
    Perime,     // its writer gave the change up: what it was made from (a
                // record found by an earlier reading) is no longer what the
                // file opened holds (changed, or another file at its name);
                // or the file is shorter than the change left it (cut
                // meanwhile by a program that takes no lock)
  };
  Cause cause = Cause::Aucune;
  plateforme::EchecEcriture ouverture;
  std::string chemin;
  int erreur = 0;  // Ecriture: the system's error of the call that failed
  bool Echoue() const { return cause != Cause::Aucune; }
  // Says it: what stood in the way of the opening (another user's link, a
  // name taken, another program's save), else the write message naming the
  // file by the system's error (a file or folder missing, a refusal); a
  // change given up, the file named as damaged and left as it was (or as
  // changed since it was read, and left as it is); a write
  // that failed, the full-disk message (or the disk's failure). Nothing
  // when nothing failed.
  void Dire() const;
};

class ModificationSurPlace {
 public:
  ModificationSurPlace() = default;
  // A change left open is given up (Abandonner).
  ~ModificationSurPlace() { Abandonner(); }
  ModificationSurPlace(const ModificationSurPlace&) = delete;
  ModificationSurPlace& operator=(const ModificationSurPlace&) = delete;

  // Opens `chemin` for update through the platform's door
  // (plateforme::OuvrirSurPlace, binary), or, with `creer`, creates it anew
  // when it is absent, and locks it until the change ends (another
  // change of it waited for a while). The stream to read the file through
  // (every write goes through Ecrire and Tronquer); nullptr when it cannot
  // be opened, or another change holds it past the wait (Echec() says
  // why).
  std::FILE* Ouvrir(const char* chemin, bool creer);
  std::FILE* Fichier() const { return m_fichier; }
  // The length the file had at the opening, and its length as the change
  // has left it so far.
  long long TailleAvant() const { return m_tailleAvant; }
  long long Taille() const { return m_taille; }

  // Writes the bytes at `position` (at most the file's length: Taille()
  // writes after its last byte), the bytes written over kept. false when the write
  // failed, or is refused: asked past the end of the file, or over more
  // bytes than memory can keep, or the file no longer of the length the
  // change left it (Perime).
  bool Ecrire(long long position, const void* octets, std::size_t taille);
  bool Ecrire(long long position, const std::string& octets) { return Ecrire(position, octets.data(), octets.size()); }
  // Cuts the file to `taille` bytes (at most its length), the bytes cut off
  // kept; false as Ecrire.
  bool Tronquer(long long taille);
  // The append of a library: the bytes go at `fin`, the end of what the
  // file holds whole, and whatever followed it (a record cut part way, in
  // no listing) is cut off first, so that a change stopped in between (the
  // program killed) leaves whole records, or one cut short where they end.
  // false as Ecrire, or where the file is shorter than `fin` (changed since
  // it was read).
  bool EcrireApres(long long fin, const void* octets, std::size_t taille);
  bool EcrireApres(long long fin, const std::string& octets) { return EcrireApres(fin, octets.data(), octets.size()); }

  // Ends the change. Kept (`garder`, and every write went well): the file
  // is forced onto the disk (and the names of its folder where it was
  // empty: created now, or by a creation cut short), then closed; true
  // once it is on the disk. Otherwise the file gets back its bytes and
  // length, through the stream still open, and false: Echec() says why.
  bool Terminer(bool garder = true);
  // Closes the file, putting back whatever the change wrote; a file left
  // unchanged is only closed. Nothing is said.
  void Abandonner();
  // Gives the change up because the file no longer holds what it was made
  // from (EchecSurPlace::Cause::Perime); Terminer then puts back whatever
  // was written.
  void Perime() { m_echec.cause = EchecSurPlace::Cause::Perime; }

  const EchecSurPlace& Echec() const { return m_echec; }

  // Called, when set, before the first write or cut of each change, once
  // the reading it is made from is done: a test holds changes there while
  // other programs try theirs.
  static void (*AvantChangement)();
  // Called, when set, before every write and every cut: a test stops the
  // program there.
  static void (*AvantEcriture)();

 private:
  // Bytes the file held at a position before the change wrote over them or
  // cut them off.
  struct Morceau {
    long long position;
    std::string octets;
  };
  // The most openings a change makes where another file was renamed over
  // the name each time it was locked.
  static constexpr int kOuverturesAuPlus = 3;
  // Opens `chemin` (created when absent, with `creer`) and locks it; nullptr
  // when it cannot, m_echec.ouverture saying why.
  std::FILE* OuvrirVerrouille(const char* chemin, bool creer);
  bool Echouer();
  // Reads and keeps the `taille` bytes at `position`, before a write over
  // them or a cut.
  bool Garder(long long position, std::size_t taille);
  // Puts back into f the bytes kept, the last written first, and the length.
  bool Remettre(std::FILE* f) const;

  // The folders of the file and its name resolved once, from the opening
  // to the end of the change.
  plateforme::PorteeResolution m_portee;
  std::FILE* m_fichier = nullptr;
  long long m_tailleAvant = -1;
  long long m_taille = -1;
  std::vector<Morceau> m_avant;
  bool m_change = false;  // a write or a cut was attempted
  EchecSurPlace m_echec;
};
