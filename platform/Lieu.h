// A place in the file system as a write, a save or an opening reaches it:
// the folder that holds a name, opened once and held by its descriptor, and
// the name in it, in the system's own bytes. Whatever is then done there (a
// file created, opened, linked, renamed, removed, forced onto the disk) is
// done relative to that descriptor (openat, renameat, linkat, unlinkat;
// fstat and fsync on descriptors): a folder on the way renamed or swapped
// for a link meanwhile changes nothing, the act lands in the folder that was
// judged.
//
// A path is resolved a name at a time from the root or the current folder:
// each folder is opened (O_PATH, no link followed), each link read through
// its own descriptor and judged by its owner there, ".." goes back to the
// folder reached before. Within a PorteeResolution every folder and link on
// the way is looked at once, whatever the path that names it again: a save
// or an opening that lives in one acts on the folders it first reached, from
// the look at its lock to its last rename or read.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace plateforme {

// A folder opened by its descriptor, and its path from the root as it was
// reached (every link and ".." resolved), in the system's bytes.
class DossierOuvert {
 public:
  DossierOuvert(int fd, std::string chemin) : m_fd(fd), m_chemin(std::move(chemin)) {}
  ~DossierOuvert();
  DossierOuvert(const DossierOuvert&) = delete;
  DossierOuvert& operator=(const DossierOuvert&) = delete;
  int Descripteur() const { return m_fd; }
  const std::string& Chemin() const { return m_chemin; }

 private:
  int m_fd;
  std::string m_chemin;
};

// A name in an opened folder ("." for the folder itself).
struct Lieu {
  std::shared_ptr<const DossierOuvert> dossier;
  std::string nom;
  int Dossier() const { return dossier->Descripteur(); }
  // Its path from the root, in the system's bytes.
  std::string Chemin() const;
};

// Which links a resolution follows.
enum class SuiviLiens {
  Tous,  // every one, whoever's: a file read or looked at
  Surs,  // this user's and the administrator's; another user's refuses the
         // path (errno EPERM), named: another user of a shared folder would
         // otherwise choose which of this user's files a write reaches
};
// What becomes of a link at the path's last name.
enum class LienFinal {
  Garde,     // the name itself is the place (a link there is what it names)
  Suivi,     // followed as SuiviLiens says (another user's refuses under Surs)
  SuiviSur,  // followed where it is this user's or the administrator's;
             // another user's is where the path ends
};

// The place `nomSysteme` (a path in the system's bytes, from the root or
// from the current folder) reaches. false, errno set, where a folder on the
// way is missing or no folder (ENOENT, ENOTDIR), cannot be searched, where
// links go round (ELOOP), or at another user's link under Surs (EPERM),
// whose path as reached `lienEtranger` then receives.
bool ResoudreLieu(std::string_view nomSysteme, SuiviLiens suivi, LienFinal fin, Lieu& lieu,
                  std::string* lienEtranger = nullptr);

// The folder at `lieu` (no link at its name followed), opened, and kept as
// the folders on the way are within a scope; nullptr, errno set, where it is
// none.
std::shared_ptr<const DossierOuvert> OuvrirDossier(const Lieu& lieu);

// What lies at `lieu` where it is a symbolic link: its owner and what it
// names, read through the link's own descriptor (within a scope, once).
struct LienLu {
  bool lien = false;
  unsigned proprietaire = 0;
  std::string cible;
};
// false, errno set, where it cannot be looked at (nothing there is no
// failure: lu.lien false).
bool RegarderLien(const Lieu& lieu, LienLu& lu);

// The folder above `dossier`, opened through its "..", kept as the others
// within a scope; nullptr at the root or where it cannot be opened.
std::shared_ptr<const DossierOuvert> OuvrirParent(const DossierOuvert& dossier);

// Forgets, within a scope, what was seen at `lieu` and below it: the
// program itself removed or renamed what lay there.
void OublierLieu(const Lieu& lieu);

// While one lives, every resolution of this thread remembers the folders
// and links it looked at, and looks at none of them again. Scopes nest: an
// inner one shares the outer's memory.
class PorteeResolution {
 public:
  PorteeResolution();
  ~PorteeResolution();
  PorteeResolution(const PorteeResolution&) = delete;
  PorteeResolution& operator=(const PorteeResolution&) = delete;
  struct Memoire;

 private:
  std::unique_ptr<Memoire> m_memoire;  // null in a nested scope
};

// Called, when set, before each call the platform makes to the file system
// that looks a folder or link up on the way (each step of a resolution) or
// acts at a name (a file created, opened, linked, renamed, removed, locked,
// forced onto the disk): a test changes what lies on the way there, at a
// step it chooses. A look at a name in a folder already opened is no such
// step: nothing renamed on the way changes the folder it looks in.
extern void (*AvantAppelFichier)();
inline void AnnoncerAppelFichier() {
  if (AvantAppelFichier) AvantAppelFichier();
}

}  // namespace plateforme
