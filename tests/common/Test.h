// Helpers shared by the tests.
#pragma once

#include "platform/MessageBox.h"
#include "platform/PiloteDialogue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace test {

// The message boxes of the running test: script answers with Repondre before
// the code shows them; a box nobody scripted fails the test, and so does a
// scripted answer left over at the end of the test.
plateforme::EnregistreurBoites& Boites();

// The modal windows of the running test (dialogs, property sheets, file
// dialogs, the folder chooser): script each with Repondre... before the code
// opens it; a window nobody scripted fails the test (and is cancelled), so
// does a script that leaves its dialog open or an answer left unused.
// Dialogs the test opens itself are driven with plateforme::Pilote::Ouvrir.
plateforme::ScriptModal& Dialogues();

// Source tree (tests/data fixtures) and a fresh output directory for the
// running test (PNG renderings to look at, written files).
std::string Source(const std::string& relatif = "");
std::string Sortie();

// A fresh scratch directory for the running test (removed at its start).
std::string Temporaire();
// The folder holding every Temporaire() of this test process.
std::string DossierTemporaireDuProcessus();

// Reads or writes a whole file as bytes.
std::string LireOctets(const std::string& chemin);
void EcrireOctets(const std::string& chemin, const std::string& octets);
// A fixture opened for writing with a stdio mode ("w", "wb", "a+", "r+",
// ...), a text mode translated as the program's files are: the program
// writes only through the doors of platform/EcritureFichier.h, which a
// fixture made by the test itself need not go through. nullptr on failure.
std::FILE* OuvrirEcriture(const std::string& chemin, const char* mode);

// Whether an outside program is on the PATH (interoperability tests).
bool OutilPresent(const char* nom);

// Runs a shell command, returns its standard output; code receives the exit status.
std::string Executer(const std::string& commande, int* code = nullptr);

// Processor time of the calling thread, in seconds. A bound on the work of a
// computation (a reader that must not turn quadratic on a hostile file) is
// checked on it rather than on the wall clock, which a loaded machine
// stretches without the code doing more.
double SecondesProcesseur();

// Runs `fonction` in a child process whose files cannot grow past `limite`
// bytes: a write beyond fails (EFBIG) instead of ending the process, as on a
// full disk. The child's exit status is what `fonction` returns (0-255); -1
// when it did not exit by itself. What the child shows (message boxes) stays
// in the child: `fonction` reports it through its status.
int EnfantSousLimiteTaille(long long limite, const std::function<int()>& fonction);

// Runs `fonction` in a child process as the user `uid` (when the tests run
// as root and `uid` is not 0), which an alarm ends after two minutes. The
// child's exit status is what `fonction` returns (0-255); -1 when it did
// not exit by itself. What the child shows stays in the child.
int EnfantComme(uid_t uid, const std::function<int()>& fonction);

// Runs `fonction` in `nombre` child processes at once, each given its rank
// (0 to nombre - 1), all let go together once every one is started (two
// programs changing one file): their exit statuses in rank order, what
// `fonction` returns (0-255), -1 for a child that did not exit by itself
// (an alarm ends a child after a minute). What a child shows stays in it.
std::vector<int> EnParallele(int nombre, const std::function<int(int)>& fonction);

// A disk that fails to force anything onto it (EIO), while an instance
// lives and `enPanne` holds: plateforme::ForcerDescripteur stands in for
// fsync, which is given back at the end.
class DisqueEnPanne {
 public:
  explicit DisqueEnPanne(bool enPanne = true);
  ~DisqueEnPanne();
  DisqueEnPanne(const DisqueEnPanne&) = delete;
  DisqueEnPanne& operator=(const DisqueEnPanne&) = delete;
};

// Another user's swap in a folder everyone may write, while an instance
// lives: `a` and `b` exchange their names (RENAME_EXCHANGE) just before the
// `rang`-th call the platform makes to the file system on a name
// (plateforme::AvantAppelFichier); never where `rang` is not positive.
// Appels() counts the calls made so far.
class EchangeAuRang {
 public:
  EchangeAuRang(const std::string& a, const std::string& b, int rang);
  ~EchangeAuRang();
  EchangeAuRang(const EchangeAuRang&) = delete;
  EchangeAuRang& operator=(const EchangeAuRang&) = delete;
  int Appels() const;
};

// Another program, in a child process running as `uid` (when the tests run
// as root and `uid` is not 0): it runs `preparer`, says whether that went
// through (Pret), then waits until Tuer() or the end of the object, and is
// killed, as a program stopped part way.
class ProgrammeAilleurs {
 public:
  ProgrammeAilleurs(uid_t uid, const std::function<bool()>& preparer);
  ~ProgrammeAilleurs() { Tuer(); }
  ProgrammeAilleurs(const ProgrammeAilleurs&) = delete;
  ProgrammeAilleurs& operator=(const ProgrammeAilleurs&) = delete;
  bool Pret() const { return m_pret; }
  // Kills the child; whether it was still there to be killed.
  bool Tuer();

 private:
  pid_t m_enfant = -1;
  bool m_pret = false;
};

// Another program's save holding the lock file `chemin` (the platform's
// VerrouFichier), under the file-creation mask `masque`.
class VerrouTenuAilleurs : public ProgrammeAilleurs {
 public:
  explicit VerrouTenuAilleurs(const std::string& chemin, uid_t uid = 0, mode_t masque = 022);
  // Whether the child took the lock.
  bool Pris() const { return Pret(); }
};

// Another user's program listening on a local socket at `chemin` (the
// socket file stays once it is killed, as after such a program). Anyone
// may connect to it.
class EcouteAilleurs : public ProgrammeAilleurs {
 public:
  EcouteAilleurs(const std::string& chemin, uid_t uid);
};

// The largest single block allocated (malloc, new, the libraries' own
// allocations) while an instance lives, seen through the sanitizers'
// allocation hooks; without sanitizers nothing is seen and Octets() stays 0
// (Mesuree() says which).
class PlusGrandeAllocation {
 public:
  PlusGrandeAllocation();
  ~PlusGrandeAllocation();
  PlusGrandeAllocation(const PlusGrandeAllocation&) = delete;
  PlusGrandeAllocation& operator=(const PlusGrandeAllocation&) = delete;
  std::size_t Octets() const;
  static bool Mesuree();
};

}  // namespace test
