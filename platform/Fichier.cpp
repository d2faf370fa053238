#include "platform/Fichier.h"

#include "platform/Cp1252.h"
#include "platform/Curseur.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <climits>
#include <ctime>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/uio.h>
#include <unistd.h>

namespace plateforme {

namespace {

// A stream in the Windows text mode, built on a raw file descriptor. The
// FILE around it is unbuffered so that every position query reaches the
// cookie, which keeps the raw position; the cookie buffers on its own.
struct FluxTexte {
  int fd = -1;
  bool ajout = false;
  off_t position = 0;             // raw position of the next byte read or written
  std::vector<char> lu;           // raw bytes read ahead
  off_t debutLu = 0;              // raw position of lu[0]
  std::string aEcrire;            // raw bytes waiting to be written at debutEcrit
  off_t debutEcrit = 0;
  bool erreur = false;

  bool ViderEcriture() {
    std::size_t fait = 0;
    while (fait < aEcrire.size()) {
      ssize_t n = pwrite(fd, aEcrire.data() + fait, aEcrire.size() - fait, debutEcrit + static_cast<off_t>(fait));
      if (n < 0) {
        if (errno == EINTR) continue;
        erreur = true;
        return false;
      }
      fait += static_cast<std::size_t>(n);
    }
    aEcrire.clear();
    return true;
  }

  // Raw byte at position p, reading ahead as needed; -1 at end of file.
  int Octet(off_t p) {
    if (p < debutLu || p >= debutLu + static_cast<off_t>(lu.size())) {
      lu.resize(65536);
      ssize_t n;
      do {
        n = pread(fd, lu.data(), lu.size(), p);
      } while (n < 0 && errno == EINTR);
      if (n <= 0) {
        lu.clear();
        debutLu = p;
        if (n < 0) erreur = true;
        return -1;
      }
      lu.resize(static_cast<std::size_t>(n));
      debutLu = p;
    }
    return static_cast<unsigned char>(lu[static_cast<std::size_t>(p - debutLu)]);
  }
};

ssize_t LireTexte(void* cookie, char* tampon, std::size_t taille) {
  auto* f = static_cast<FluxTexte*>(cookie);
  if (!f->aEcrire.empty() && !f->ViderEcriture()) return -1;
  std::size_t n = 0;
  while (n < taille) {
    int c = f->Octet(f->position);
    if (c < 0 || c == 0x1A) break;
    if (c == '\r') {
      int suivant = f->Octet(f->position + 1);
      if (suivant == '\n') {
        tampon[n++] = '\n';
        f->position += 2;
        continue;
      }
    }
    tampon[n++] = static_cast<char>(c);
    f->position += 1;
  }
  if (n == 0 && f->erreur) return -1;
  return static_cast<ssize_t>(n);
}

ssize_t EcrireTexte(void* cookie, const char* donnees, std::size_t taille) {
  auto* f = static_cast<FluxTexte*>(cookie);
  if (f->ajout) {
    if (!f->ViderEcriture()) return -1;
    struct stat st;
    if (fstat(f->fd, &st) != 0) return -1;
    f->position = st.st_size;
  }
  if (f->aEcrire.empty()) f->debutEcrit = f->position;
  if (f->debutEcrit + static_cast<off_t>(f->aEcrire.size()) != f->position) {
    if (!f->ViderEcriture()) return -1;
    f->debutEcrit = f->position;
  }
  const off_t avant = static_cast<off_t>(f->aEcrire.size());
  for (std::size_t i = 0; i < taille; ++i) {
    if (donnees[i] == '\n') f->aEcrire += '\r';
    f->aEcrire += donnees[i];
  }
  f->position += static_cast<off_t>(f->aEcrire.size()) - avant;
  // Read-ahead no longer reflects the file where we wrote.
  f->lu.clear();
  if (f->aEcrire.size() >= 65536 || f->ajout) {
    if (!f->ViderEcriture()) return -1;
  }
  return static_cast<ssize_t>(taille);
}

int ChercherTexte(void* cookie, off64_t* decalage, int origine) {
  auto* f = static_cast<FluxTexte*>(cookie);
  if (!f->aEcrire.empty() && !f->ViderEcriture()) return -1;
  off_t base = 0;
  if (origine == SEEK_CUR) {
    base = f->position;
  } else if (origine == SEEK_END) {
    struct stat st;
    if (fstat(f->fd, &st) != 0) return -1;
    base = st.st_size;
  }
  off_t cible = base + static_cast<off_t>(*decalage);
  if (cible < 0) {
    errno = EINVAL;
    return -1;
  }
  f->position = cible;
  *decalage = cible;
  return 0;
}

// The text streams open, by their FILE, so that their descriptor can be
// forced onto the disk (fileno knows none of a stream of our own).
std::mutex MutexFluxTexte;
std::vector<std::pair<std::FILE*, FluxTexte*>>& FluxTexteOuverts() {
  static std::vector<std::pair<std::FILE*, FluxTexte*>> ouverts;
  return ouverts;
}

int FermerTexte(void* cookie) {
  auto* f = static_cast<FluxTexte*>(cookie);
  {
    std::lock_guard<std::mutex> garde(MutexFluxTexte);
    std::erase_if(FluxTexteOuverts(), [f](const auto& e) { return e.second == f; });
  }
  bool ok = f->aEcrire.empty() || f->ViderEcriture();
  ok = (close(f->fd) == 0) && ok && !f->erreur;
  delete f;
  return ok ? 0 : -1;
}

struct ModeAnalyse {
  bool binaire = false;
  bool lecture = false, ecriture = false, creer = false, tronquer = false, ajout = false;
  bool exclusif = false;  // "x": a new file, never one already at the name
  bool valide = false;
};

ModeAnalyse AnalyserMode(const char* mode) {
  ModeAnalyse m;
  if (!mode || !*mode) return m;
  bool plus = std::strchr(mode, '+') != nullptr;
  m.binaire = std::strchr(mode, 'b') != nullptr;
  m.exclusif = std::strchr(mode, 'x') != nullptr;
  switch (mode[0]) {
    case 'r': m.lecture = true; m.ecriture = plus; break;
    case 'w': m.ecriture = true; m.lecture = plus; m.creer = m.tronquer = true; break;
    case 'a': m.ecriture = true; m.lecture = plus; m.creer = m.ajout = true; break;
    default: return m;
  }
  m.valide = !m.exclusif || mode[0] == 'w';
  return m;
}

}  // namespace

// ---- Names ----

bool NomIntenable(const char* chemin) {
  return chemin && std::strchr(chemin, static_cast<char>(OctetIntenable)) != nullptr;
}

bool NomSysteme(const char* chemin, std::string& nom) {
  if (!chemin) {
    errno = EINVAL;
    return false;
  }
  if (NomIntenable(chemin)) {
    errno = EILSEQ;
    return false;
  }
  nom = Cp1252VersUtf8(chemin);
  return true;
}

std::string CheminSysteme(const char* chemin) {
  std::string nom;
  if (NomSysteme(chemin, nom)) return nom;
  // A name the program cannot hold is no name of the file system: the path
  // given instead can be neither reached nor made, whoever asks.
  return "/dev/null/" + Cp1252VersUtf8(chemin ? chemin : "");
}

std::string CheminProgramme(const std::string& cheminSysteme) { return Utf8VersCp1252Marque(cheminSysteme); }

namespace {

// The place the program's path `chemin` reaches (Lieu.h).
bool Placer(const char* chemin, SuiviLiens suivi, LienFinal fin, Lieu& lieu, std::string* etranger = nullptr) {
  std::string nom;
  return NomSysteme(chemin, nom) && ResoudreLieu(nom, suivi, fin, lieu, etranger);
}

// What lies at a place, a link there not followed.
bool Decrire(const Lieu& lieu, struct stat& st) {
  return fstatat(lieu.Dossier(), lieu.nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// What lies at `chemin`: a link at its end followed (`suivre`) or not,
// looked at in the folder its path reaches.
bool Etat(const char* chemin, bool suivre, struct stat& st) {
  Lieu lieu;
  return Placer(chemin, SuiviLiens::Tous, suivre ? LienFinal::Suivi : LienFinal::Garde, lieu) && Decrire(lieu, st);
}

// ---- Files this program created ----

// The files this program created anew (mode "x"), by their place: a save
// renames a temporary only while its name still holds the file it wrote.
// A descriptor of each is kept until its name is renamed or removed, so
// that its number cannot be given to another file meanwhile (a file
// removed and made again at once often gets the number it had).
struct Creation {
  int fd = -1;
  dev_t dev = 0;
  ino_t ino = 0;
  // Given its access before its rename (DonnerModeDuRemplace): where no
  // file lies at its final name, it keeps it.
  bool accesDonne = false;
};
std::mutex MutexCreations;
std::vector<std::pair<std::string, Creation>>& Creations() {
  static std::vector<std::pair<std::string, Creation>> creations;
  return creations;
}

// The creation at `place`, taken out of the list; false when there is none.
bool OublierCreation(const std::string& place, Creation& creation) {
  std::lock_guard<std::mutex> garde(MutexCreations);
  auto& c = Creations();
  const auto i = std::find_if(c.begin(), c.end(), [&](const auto& e) { return e.first == place; });
  if (i == c.end()) return false;
  creation = i->second;
  c.erase(i);
  return true;
}

void LacherCreation(const std::string& place) {
  Creation creation;
  if (OublierCreation(place, creation)) close(creation.fd);
}

void RetenirCreation(const std::string& place, int fd, const struct stat& st) {
  LacherCreation(place);
  const int double_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (double_ < 0) return;
  std::lock_guard<std::mutex> garde(MutexCreations);
  Creations().push_back({place, {double_, st.st_dev, st.st_ino}});
}

}  // namespace

std::FILE* OuvrirFichier(const char* chemin, const char* mode) {
  ModeAnalyse m = AnalyserMode(mode);
  if (!chemin || !m.valide) {
    errno = EINVAL;
    return nullptr;
  }
  // A file is written only through the doors of EcritureFichier.h, which
  // create their files here anew: any other write would go through
  // whatever lies at the name, another user's link included.
  if (m.ecriture && !m.exclusif) {
    errno = EPERM;
    return nullptr;
  }
  int drapeaux = O_CLOEXEC | (m.lecture && m.ecriture ? O_RDWR : m.ecriture ? O_WRONLY : O_RDONLY);
  if (m.creer) drapeaux |= O_CREAT;
  if (m.tronquer) drapeaux |= O_TRUNC;
  if (m.ajout && m.binaire) drapeaux |= O_APPEND;
  // Never waits in the open: a pipe put at the name (another user's, in a
  // shared folder) would block it until someone opened its other end.
  drapeaux |= O_NONBLOCK;
  if (m.exclusif) {
    // Created anew in the folder its path reaches through no other user's
    // link: whatever lies at the name, a link included, makes it fail, so
    // that a temporary is never written through a name someone else put
    // there.
    Lieu lieu;
    if (!Placer(chemin, SuiviLiens::Surs, LienFinal::Garde, lieu)) return nullptr;
    return CreerFichier(lieu, mode);
  }
  // Read from the folder its path reaches (within a save or an opening, the
  // folders it first reached), every link followed.
  Lieu lieu;
  if (!Placer(chemin, SuiviLiens::Tous, LienFinal::Suivi, lieu)) return nullptr;
  AnnoncerAppelFichier();
  const int fd = openat(lieu.Dossier(), lieu.nom.c_str(), drapeaux | O_NOFOLLOW);
  if (fd < 0) return nullptr;
  // The program reads only regular files: a device or a pipe given in
  // place of a data file would never end (/dev/zero), a directory holds no
  // bytes.
  struct stat st;
  const bool lu = fstat(fd, &st) == 0;
  if (!lu || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int e = lu && S_ISDIR(st.st_mode) ? EISDIR : lu && !S_ISREG(st.st_mode) ? EINVAL : errno;
    close(fd);
    errno = e;
    return nullptr;
  }
  return FluxDuDescripteur(fd, mode);
}

namespace {

// The mode a file is created with by CreerFichier: its owner's alone.
constexpr mode_t kModeProvisoire = 0600;

}  // namespace

std::FILE* CreerFichier(const Lieu& lieu, const char* mode) {
  const ModeAnalyse m = AnalyserMode(mode);
  if (!m.valide || mode[0] != 'w') {
    errno = EINVAL;
    return nullptr;
  }
  int drapeaux = O_CLOEXEC | O_NONBLOCK | O_CREAT | O_EXCL | O_NOFOLLOW | O_TRUNC | (m.lecture ? O_RDWR : O_WRONLY);
  AnnoncerAppelFichier();
  // Its owner's alone until it holds all its bytes: what it is written for
  // (a new version of a private file) is nobody else's to read meanwhile.
  // It takes its final mode just before its rename (RemplacerLieu).
  const int fd = openat(lieu.Dossier(), lieu.nom.c_str(), drapeaux, kModeProvisoire);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int e = errno ? errno : EINVAL;
    close(fd);
    errno = e;
    return nullptr;
  }
  RetenirCreation(lieu.Chemin(), fd, st);
  std::string modeFlux;
  for (const char* c = mode; *c; ++c)
    if (*c != 'x') modeFlux += *c;
  return FluxDuDescripteur(fd, modeFlux.c_str());
}

bool SupprimerCreation(const Lieu& lieu) {
  Creation creation;
  if (!OublierCreation(lieu.Chemin(), creation)) return false;
  struct stat st;
  const bool sienne = Decrire(lieu, st) && S_ISREG(st.st_mode) && st.st_dev == creation.dev && st.st_ino == creation.ino;
  close(creation.fd);
  if (!sienne) return false;
  AnnoncerAppelFichier();
  return unlinkat(lieu.Dossier(), lieu.nom.c_str(), 0) == 0;
}

std::FILE* FluxDuDescripteur(int fd, const char* mode) {
  const ModeAnalyse m = AnalyserMode(mode);
  if (fd < 0 || !m.valide) {
    if (fd >= 0) close(fd);
    errno = EINVAL;
    return nullptr;
  }
  if (m.binaire) {
    std::string modeC;
    modeC += mode[0];
    if (std::strchr(mode, '+')) modeC += '+';
    modeC += 'b';
    std::FILE* f = fdopen(fd, modeC.c_str());
    if (!f) {
      const int e = errno;
      close(fd);
      errno = e;
    }
    return f;
  }
  auto* flux = new FluxTexte;
  flux->fd = fd;
  flux->ajout = m.ajout;
  cookie_io_functions_t fonctions{LireTexte, EcrireTexte, ChercherTexte, FermerTexte};
  std::string modeC = m.lecture && m.ecriture ? "r+" : m.ecriture ? "w" : "r";
  std::FILE* f = fopencookie(flux, modeC.c_str(), fonctions);
  if (!f) {
    close(fd);
    delete flux;
    return nullptr;
  }
  std::setvbuf(f, nullptr, _IONBF, 0);
  std::lock_guard<std::mutex> garde(MutexFluxTexte);
  FluxTexteOuverts().push_back({f, flux});
  return f;
}

bool ExisteChemin(const char* chemin) {
  if (!chemin || !*chemin) return false;
  struct stat st;
  return Etat(chemin, true, st);
}

bool EstRepertoire(const char* chemin) {
  if (!chemin || !*chemin) return false;
  struct stat st;
  return Etat(chemin, true, st) && S_ISDIR(st.st_mode);
}

bool CreerRepertoire(const char* chemin) {
  Lieu lieu;
  if (!chemin || !*chemin || !Placer(chemin, SuiviLiens::Surs, LienFinal::Garde, lieu)) return false;
  AnnoncerAppelFichier();
  return mkdirat(lieu.Dossier(), lieu.nom.c_str(), 0777) == 0;
}

bool SupprimerRepertoire(const char* chemin) {
  Lieu lieu;
  if (!chemin || !Placer(chemin, SuiviLiens::Surs, LienFinal::Garde, lieu)) return false;
  AnnoncerAppelFichier();
  if (unlinkat(lieu.Dossier(), lieu.nom.c_str(), AT_REMOVEDIR) != 0) return false;
  OublierLieu(lieu);
  return true;
}

bool SupprimerRepertoireRecursif(const char* chemin) {
  // A link in the tree is a name to take away, never a way into another
  // folder whose files would go with it.
  if (NatureDuNom(chemin) != NatureNom::Dossier) return false;
  bool ok = true;
  for (const EntreeRepertoire& e : ListerRepertoire(chemin)) {
    std::string sous = std::string(chemin) + "/" + e.nom;
    ok = (NatureDuNom(sous.c_str()) == NatureNom::Dossier ? SupprimerRepertoireRecursif(sous.c_str())
                                                           : SupprimerFichier(sous.c_str())) &&
         ok;
  }
  return SupprimerRepertoire(chemin) && ok;
}

bool SupprimerFichier(const char* chemin) {
  Lieu lieu;
  if (!chemin || !Placer(chemin, SuiviLiens::Surs, LienFinal::Garde, lieu)) return false;
  LacherCreation(lieu.Chemin());
  AnnoncerAppelFichier();
  if (unlinkat(lieu.Dossier(), lieu.nom.c_str(), 0) != 0) return false;
  OublierLieu(lieu);
  return true;
}

bool RenommerFichier(const char* ancien, const char* nouveau) {
  Lieu source, destination;
  if (!ancien || !nouveau || !Placer(ancien, SuiviLiens::Surs, LienFinal::Garde, source) ||
      !Placer(nouveau, SuiviLiens::Surs, LienFinal::Garde, destination))
    return false;
  LacherCreation(source.Chemin());
  AnnoncerAppelFichier();
  if (renameat(source.Dossier(), source.nom.c_str(), destination.Dossier(), destination.nom.c_str()) != 0)
    return false;
  OublierLieu(source);
  OublierLieu(destination);
  return true;
}

namespace {

// Whether a refusal to set the mode of a file this program just made comes
// from a file system that keeps no modes (FAT through FUSE answers ENOSYS
// or EPERM), which no mode would protect anyway.
bool ModeSansEffet(int erreur) {
  return erreur == ENOSYS || erreur == ENOTSUP || erreur == EOPNOTSUPP || erreur == EPERM;
}

// The mode a file made anew gets: everyone may read and write it, less the
// process's umask. Read from the kernel's account of the process, not by
// setting the umask and putting it back, which another thread creating a
// file meanwhile would see.
unsigned ModeNouveauFichier() {
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char ligne[256];
    unsigned masque = 0;
    bool lu = false;
    while (!lu && std::fgets(ligne, sizeof ligne, f)) lu = std::sscanf(ligne, "Umask: %o", &masque) == 1;
    std::fclose(f);
    if (lu) return 0666u & ~masque;
  }
  // No such account (a kernel before 4.7): the most private of the usual
  // masks, so that nothing is opened wider than the user set.
  return 0600u;
}

// Gives the file this program made at `fd` (described by `fait`) the access
// of the file `modele` describes: its group first, then its mode. Group
// bits are for the members of the group the file has: where it cannot
// take the model's (a group this user is not in), its members were others
// to the model, and its group's bits are no more than the others'. false
// where the mode is refused, but by a file system that keeps none.
bool DonnerAccesDe(int fd, const struct stat& fait, const struct stat& modele) {
  unsigned mode = modele.st_mode & 07777;
  if (fait.st_gid != modele.st_gid && fchown(fd, static_cast<uid_t>(-1), modele.st_gid) != 0)
    mode &= ~070u | ((mode & 07u) << 3);
  return ((fait.st_mode & 07777) == mode && fait.st_gid == modele.st_gid) || ChangerModeFichier(fd, mode) == 0 ||
         ModeSansEffet(errno);
}

}  // namespace

int (*ChangerModeFichier)(int fd, unsigned mode) = [](int fd, unsigned mode) {
  return fchmod(fd, static_cast<mode_t>(mode));
};

void (*AvantRemplacement)(const char* provisoire) = nullptr;

bool RemplacerFichier(const char* provisoire, const char* final) {
  Lieu nouveau, ancien;
  if (!provisoire || !final || !Placer(provisoire, SuiviLiens::Surs, LienFinal::Garde, nouveau) ||
      !Placer(final, SuiviLiens::Surs, LienFinal::Garde, ancien))
    return false;
  if (AvantRemplacement) AvantRemplacement(provisoire);
  return RemplacerLieu(nouveau, ancien);
}

namespace {

// Whether the name `nouveau` still holds the file of `creation`, alone.
bool ASonNom(const Creation& creation, const Lieu& nouveau) {
  struct stat s;
  return Decrire(nouveau, s) && S_ISREG(s.st_mode) && s.st_nlink == 1 && s.st_dev == creation.dev &&
         s.st_ino == creation.ino;
}

// Gives the temporary of `creation`, at `nouveau`, the access of the file
// at `ancien`, or where there is none, of the file at `modele` (where
// given), or else the mode of a file made anew (unless its access was
// given already), through its own descriptor. false, errno EEXIST, where
// the name no longer holds it.
bool DonnerModeFinal(const Creation& creation, const Lieu& nouveau, const Lieu& ancien,
                     const Lieu* modele = nullptr) {
  struct stat sp;
  if (fstat(creation.fd, &sp) != 0 || !ASonNom(creation, nouveau)) {
    errno = EEXIST;
    return false;
  }
  // The temporary was made by this program a moment ago: a refusal to set
  // its mode comes from a file system that keeps none.
  struct stat st;
  if ((Decrire(ancien, st) && S_ISREG(st.st_mode)) || (modele && Decrire(*modele, st) && S_ISREG(st.st_mode)))
    return DonnerAccesDe(creation.fd, sp, st);
  if (creation.accesDonne) return true;
  const unsigned mode = ModeNouveauFichier();
  return (sp.st_mode & 07777) == mode || ChangerModeFichier(creation.fd, mode) == 0 || ModeSansEffet(errno);
}

}  // namespace

bool DonnerModeDuRemplace(const char* provisoire, const char* final, const char* modele) {
  Lieu nouveau, ancien, lieuModele;
  if (!provisoire || !final || !Placer(provisoire, SuiviLiens::Surs, LienFinal::Garde, nouveau) ||
      !Placer(final, SuiviLiens::Surs, LienFinal::Garde, ancien) ||
      (modele && !Placer(modele, SuiviLiens::Surs, LienFinal::Garde, lieuModele)))
    return false;
  std::lock_guard<std::mutex> garde(MutexCreations);
  auto& c = Creations();
  const auto i = std::find_if(c.begin(), c.end(), [&](const auto& e) { return e.first == nouveau.Chemin(); });
  if (i == c.end()) {
    errno = ENOENT;
    return false;
  }
  if (!DonnerModeFinal(i->second, nouveau, ancien, modele ? &lieuModele : nullptr)) return false;
  i->second.accesDonne = true;
  return true;
}

bool RemplacerLieu(const Lieu& nouveau, const Lieu& ancien) {
  // Only the file this program created at the name is renamed, and its
  // mode set through its own descriptor: a name swapped since (a link to
  // someone's private file, another file, a second name of one) is never
  // acted upon, neither through chmod nor by the rename.
  Creation creation;
  if (!OublierCreation(nouveau.Chemin(), creation)) {
    errno = ENOENT;
    return false;
  }
  const int fd = creation.fd;
  // A temporary no longer at its name is not this program's any more; one
  // that is stays known as its own, so that whoever gives up the write may
  // still take it away.
  const auto echec = [&](int erreur) {
    if (erreur == EEXIST) {
      close(fd);
    } else {
      std::lock_guard<std::mutex> garde(MutexCreations);
      Creations().push_back({nouveau.Chemin(), creation});
    }
    errno = erreur;
    return false;
  };
  if (!DonnerModeFinal(creation, nouveau, ancien)) return echec(errno);
  if (!ASonNom(creation, nouveau)) return echec(EEXIST);
  AnnoncerAppelFichier();
  if (renameat(nouveau.Dossier(), nouveau.nom.c_str(), ancien.Dossier(), ancien.nom.c_str()) != 0)
    return echec(errno);
  OublierLieu(ancien);
  close(fd);
  return true;
}

namespace {

// `chemin` with the symbolic links at its end followed: every one, or only
// those of the user `uid` and the administrator's; at most `liens` of them
// (as many as the system itself follows before it gives up). Each link is
// read where its path's folders were reached (within a scope, once).
// Which links at a path's end SuivreLiens follows.
enum class LiensSuivis {
  Tous,     // whoever's
  Surs,     // the user's given and the administrator's
  Portee,   // those, and another user's where he could have made a file
            // at the place it names
};

std::string SuivreLiens(const char* chemin, LiensSuivis suivis, uid_t uid, int liens = 40) {
  if (!chemin) return std::string();
  std::string nom;
  if (!NomSysteme(chemin, nom)) return chemin;
  for (int i = 0; i < liens; ++i) {
    Lieu lieu;
    LienLu lu;
    if (!ResoudreLieu(nom, SuiviLiens::Tous, LienFinal::Garde, lieu) || !RegarderLien(lieu, lu) || !lu.lien) break;
    const std::size_t p = nom.rfind('/');
    const std::string suivant = lu.cible[0] == '/' || p == std::string::npos ? lu.cible : nom.substr(0, p + 1) + lu.cible;
    if (suivis != LiensSuivis::Tous && lu.proprietaire != uid && lu.proprietaire != 0 &&
        (suivis == LiensSuivis::Surs || !PouvaitCreer(lu.proprietaire, CheminProgramme(suivant).c_str())))
      break;
    nom = suivant;
  }
  return CheminProgramme(nom);
}

}  // namespace

std::string CheminCible(const char* chemin) { return SuivreLiens(chemin, LiensSuivis::Surs, geteuid()); }

std::string CheminCibleDe(const char* chemin, unsigned uid) { return SuivreLiens(chemin, LiensSuivis::Surs, uid); }

std::string CheminAtteint(const char* chemin) { return SuivreLiens(chemin, LiensSuivis::Tous, 0); }

std::string CheminAtteintDansSaPortee(const char* chemin) {
  return SuivreLiens(chemin, LiensSuivis::Portee, geteuid());
}

std::string CheminReel(const char* chemin) {
  if (!chemin) return std::string();
  Lieu lieu;
  struct stat st;
  if (!Placer(chemin, SuiviLiens::Tous, LienFinal::Suivi, lieu) || !Decrire(lieu, st)) return chemin;
  return CheminProgramme(lieu.Chemin());
}

bool MemePlace(const char* a, const char* b) {
  Lieu x, y;
  if (!a || !b || !Placer(a, SuiviLiens::Tous, LienFinal::Garde, x) || !Placer(b, SuiviLiens::Tous, LienFinal::Garde, y))
    return false;
  if (x.nom != y.nom || x.nom == "." || x.nom == "..") return false;
  struct stat dx, dy;
  return fstat(x.Dossier(), &dx) == 0 && fstat(y.Dossier(), &dy) == 0 && dx.st_dev == dy.st_dev &&
         dx.st_ino == dy.st_ino;
}

std::vector<std::string> NomsJusquAuFichier(const char* chemin) {
  std::vector<std::string> noms;
  if (!chemin) return noms;
  noms.emplace_back(chemin);
  // As many links as the system itself follows before it gives up.
  for (int i = 0; i < 40; ++i) {
    std::string suivant = SuivreLiens(noms.back().c_str(), LiensSuivis::Tous, 0, 1);
    if (suivant == noms.back()) break;
    noms.push_back(std::move(suivant));
  }
  return noms;
}

int (*FaireLienPhysique)(int dossierExistant, const char* existant, int dossierNouveau, const char* nouveau) =
    [](int dossierExistant, const char* existant, int dossierNouveau, const char* nouveau) {
      return linkat(dossierExistant, existant, dossierNouveau, nouveau, 0);
    };

bool LierFichier(const char* existant, const char* nouveau) {
  Lieu a, b;
  if (!existant || !nouveau || !Placer(existant, SuiviLiens::Surs, LienFinal::Garde, a) ||
      !Placer(nouveau, SuiviLiens::Surs, LienFinal::Garde, b))
    return false;
  AnnoncerAppelFichier();
  return FaireLienPhysique(a.Dossier(), a.nom.c_str(), b.Dossier(), b.nom.c_str()) == 0;
}

int (*ForcerDescripteur)(int fd) = fsync;

namespace {

// fsync of `fd`; what a file system that keeps nothing to force answers
// counts as done.
bool ForcerSurLeDisque(int fd) {
  int r;
  do {
    r = ForcerDescripteur(fd);
  } while (r != 0 && errno == EINTR);
  return r == 0 || errno == EINVAL || errno == EROFS || errno == ENOSYS || errno == ENOTSUP;
}

// fsync of what `nom` names in `dossier`, opened with `drapeaux`.
bool Synchroniser(int dossier, const char* nom, int drapeaux) {
  AnnoncerAppelFichier();
  // Not waiting on a pipe someone put at the name since it was written.
  const int fd = openat(dossier, nom, drapeaux | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool ok = ForcerSurLeDisque(fd);
  const int erreur = errno;
  close(fd);
  errno = erreur;
  return ok;
}

}  // namespace

bool ForcerSurDisque(const char* chemin) {
  Lieu lieu;
  return chemin && Placer(chemin, SuiviLiens::Tous, LienFinal::Garde, lieu) &&
         Synchroniser(lieu.Dossier(), lieu.nom.c_str(), O_RDONLY | O_NOFOLLOW);
}

bool ForcerFlux(std::FILE* f) {
  // Once every byte went out (a text stream keeps some of its own), the
  // descriptor written through is the one forced: the name may lead
  // elsewhere by now.
  bool ok = std::fflush(f) == 0;
  int fd = fileno(f);
  if (fd < 0) {
    std::lock_guard<std::mutex> garde(MutexFluxTexte);
    for (const auto& [flux, texte] : FluxTexteOuverts())
      if (flux == f) {
        ok = texte->ViderEcriture() && ok;
        fd = texte->fd;
      }
  }
  if (fd < 0) {
    errno = EBADF;
    return false;
  }
  if (!ok) return false;
  AnnoncerAppelFichier();
  return ForcerSurLeDisque(fd);
}

bool FermerSurDisque(std::FILE* f) {
  bool ok = ForcerFlux(f);
  const int erreur = errno;
  const bool ferme = std::fclose(f) == 0;
  if (!ok) errno = erreur;
  return ferme && ok;
}

bool ForcerDossierDuLieu(const Lieu& lieu) { return Synchroniser(lieu.Dossier(), ".", O_RDONLY | O_DIRECTORY); }

bool ForcerDossierSurDisque(const char* chemin) {
  Lieu lieu;
  return chemin && Placer(chemin, SuiviLiens::Tous, LienFinal::Garde, lieu) &&
         Synchroniser(lieu.Dossier(), ".", O_RDONLY | O_DIRECTORY);
}

bool CopierFichier(const char* source, const char* destination) {
  std::FILE* e = OuvrirFichier(source, "rb");
  if (!e) return false;
  std::FILE* s = OuvrirFichier(destination, "wbx");
  // The copy is as private as its source before it holds any of its bytes
  // (a file system that keeps no modes has none to give).
  struct stat st, copie;
  if (!s || fstat(fileno(e), &st) != 0 || fstat(fileno(s), &copie) != 0 || !DonnerAccesDe(fileno(s), copie, st)) {
    if (s) {
      std::fclose(s);
      SupprimerFichier(destination);
    }
    std::fclose(e);
    return false;
  }
  char tampon[65536];
  bool ok = true;
  std::size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, e)) > 0)
    if (std::fwrite(tampon, 1, n, s) != n) {
      ok = false;
      break;
    }
  ok = !std::ferror(e) && ok;
  std::fclose(e);
  ok = (std::fclose(s) == 0) && ok;
  // A copy cut short is not left under its name; the cause of the failure
  // (a full disk...) is what errno says.
  if (!ok) {
    const int erreur = errno;
    SupprimerFichier(destination);
    errno = erreur;
  }
  return ok;
}

namespace {

InfosNom Infos(const struct stat& st) {
  InfosNom infos;
  infos.nature = S_ISLNK(st.st_mode)   ? NatureNom::Lien
                 : S_ISDIR(st.st_mode) ? NatureNom::Dossier
                 : !S_ISREG(st.st_mode) ? NatureNom::Autre
                 : st.st_uid == geteuid() ? NatureNom::FichierPropre
                                          : NatureNom::FichierEtranger;
  infos.proprietaire = st.st_uid;
  infos.noms = static_cast<unsigned long>(st.st_nlink);
  infos.peripherique = static_cast<unsigned long long>(st.st_dev);
  infos.numero = static_cast<unsigned long long>(st.st_ino);
  infos.taille = static_cast<long long>(st.st_size);
  infos.modification = static_cast<long long>(st.st_mtim.tv_sec);
  infos.modificationNs = static_cast<long long>(st.st_mtim.tv_nsec);
  infos.changement = static_cast<long long>(st.st_ctim.tv_sec);
  infos.changementNs = static_cast<long long>(st.st_ctim.tv_nsec);
  infos.mode = st.st_mode & 07777;
  infos.groupe = st.st_gid;
  return infos;
}

}  // namespace

InfosNom DecrireNom(const char* chemin) {
  struct stat st;
  if (!chemin || !Etat(chemin, false, st)) return InfosNom();
  return Infos(st);
}

InfosNom DecrireLieu(const Lieu& lieu) {
  struct stat st;
  if (!Decrire(lieu, st)) return InfosNom();
  return Infos(st);
}

bool NumerosDurablesSelonType(long type) {
  // The magic numbers of the file systems in linux/magic.h.
  constexpr long Msdos = 0x4d44, Exfat = 0x2011BAB0, Fuse = 0x65735546, Cifs = 0xFF534D42, Smb2 = 0xFE534D42,
                 Smb = 0x517B;
  switch (type) {
    case Msdos:
    case Exfat:
    case Fuse:
    case Cifs:
    case Smb2:
    case Smb:
      return false;
    default:
      return true;
  }
}

namespace {

// The type (statfs's f_type) of the file system holding `chemin`; false
// where it cannot be told.
bool TypeDuSysteme(const char* chemin, long& type) {
  struct statfs sf;
  Lieu lieu;
  if (!chemin || !Placer(chemin, SuiviLiens::Tous, LienFinal::Garde, lieu) || fstatfs(lieu.Dossier(), &sf) != 0)
    return false;
  type = static_cast<long>(sf.f_type);
  return true;
}

}  // namespace

bool (*NumerosDurables)(const char* chemin) = [](const char* chemin) {
  // Where it cannot be told, the numbers are not relied upon.
  long type = 0;
  return TypeDuSysteme(chemin, type) && NumerosDurablesSelonType(type);
};

bool ChangementsVisibles(const char* chemin) {
  // The magic numbers of the local file systems in linux/magic.h; any other
  // (a network share, FAT, an overlay, FUSE) is not relied upon.
  constexpr long Ext = 0xEF53, Xfs = 0x58465342, Btrfs = 0x9123683E, Tmpfs = 0x01021994, F2fs = 0xF2F52010,
                 Zfs = 0x2FC12FC1;
  long type = 0;
  if (!TypeDuSysteme(chemin, type)) return false;
  switch (type) {
    case Ext:
    case Xfs:
    case Btrfs:
    case Tmpfs:
    case F2fs:
    case Zfs:
      return true;
    default:
      return false;
  }
}

NatureNom NatureDuNom(const char* chemin) { return DecrireNom(chemin).nature; }

namespace {

// Whether `uid` may do `acces` (S_IWOTH, S_IXOTH: write, search) in the
// folder described by `st`, by its mode bits.
bool DroitDossier(uid_t uid, const struct stat& st, mode_t acces) {
  if (uid == 0) return true;
  if (st.st_uid == uid) return (st.st_mode & (acces << 6)) != 0;
  if (st.st_mode & (acces << 3)) {
    if (const passwd* p = getpwuid(uid)) {
      if (p->pw_gid == st.st_gid) return true;
      int n = 64;
      std::vector<gid_t> groupes(static_cast<std::size_t>(n));
      if (getgrouplist(p->pw_name, p->pw_gid, groupes.data(), &n) < 0) {
        groupes.resize(static_cast<std::size_t>(n));
        if (getgrouplist(p->pw_name, p->pw_gid, groupes.data(), &n) < 0) n = 0;
      }
      for (int i = 0; i < n; ++i)
        if (groupes[static_cast<std::size_t>(i)] == st.st_gid) return true;
    }
  }
  return (st.st_mode & acces) != 0;
}

// Whether the user `uid` may write the folder of `chemin` (where it is
// sticky, and `collant` counts, only as its owner: a file of another user
// there is not that user's to replace) and reaches it.
bool EcritDansLeDossier(unsigned uid, const char* chemin, bool collant) {
  Lieu lieu;
  if (!chemin || !Placer(chemin, SuiviLiens::Tous, LienFinal::Garde, lieu)) return false;
  struct stat st;
  if (fstat(lieu.Dossier(), &st) != 0) return false;
  if (!DroitDossier(uid, st, S_IWOTH) || (collant && (st.st_mode & S_ISVTX) != 0 && st.st_uid != uid)) return false;
  // And only where that user reaches the folder at all: every folder above
  // it, as it was opened, must let that user through.
  std::shared_ptr<const DossierOuvert> dossier = lieu.dossier;
  for (int i = 0; dossier && i < 4096; ++i) {
    if (fstat(dossier->Descripteur(), &st) != 0 || !DroitDossier(uid, st, S_IXOTH)) return false;
    if (dossier->Chemin() == "/") return true;
    dossier = OuvrirParent(*dossier);
  }
  return false;
}

}  // namespace

bool PouvaitRemplacer(unsigned auteur, unsigned proprietaire, const char* chemin) {
  return auteur == 0 || auteur == proprietaire || EcritDansLeDossier(auteur, chemin, true);
}

bool PouvaitCreer(unsigned uid, const char* chemin) { return uid == 0 || EcritDansLeDossier(uid, chemin, false); }

std::string NomUtilisateur(unsigned uid) {
  if (const passwd* p = getpwuid(uid)) return CheminProgramme(p->pw_name);
  return std::to_string(uid);
}

long long TailleFlux(std::FILE* f) {
  struct stat st;
  if (!f) return -1;
  const int fd = fileno(f);
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

long long TailleFichier(const char* chemin) {
  struct stat st;
  if (!chemin || !Etat(chemin, true, st)) return -1;
  return static_cast<long long>(st.st_size);
}

bool TronquerFichier(std::FILE* f, long long taille) {
  if (!f || taille < 0) return false;
  if (std::fflush(f) != 0) return false;
  return ftruncate(fileno(f), static_cast<off_t>(taille)) == 0;
}

namespace {

// The locks this program holds, by place: a second holder in the same
// program would wait for itself (flock sets two descriptors of one program
// against each other).
std::mutex MutexVerrous;
std::vector<std::string>& VerrousTenus() {
  static std::vector<std::string> tenus;
  return tenus;
}

// Why one try at the lock did not take it.
enum class Essai {
  Pris,
  Tenu,          // another program holds it, or its holder just let it go
  Inaccessible,  // a regular file this program may not open (another user's)
  Bloque,        // no lock file of a save lies there: a link, a folder, a pipe
  SansVerrou,    // nothing can be created there, or locks are not kept there
};

// One try at the lock file at `lieu`: its descriptor, locked, or -1 with why
// not; `cree` whether this try made the file.
int EssayerVerrou(const Lieu& lieu, Essai& essai, bool& cree) {
  essai = Essai::Tenu;
  cree = false;
  const int dossier = lieu.Dossier();
  const char* nom = lieu.nom.c_str();
  // Not blocking in the open: a pipe at the name (another user's) is no lock
  // file, not a wait without end. A file this call creates is opened to
  // every user whatever the umask, so that a lock file left by a killed
  // program never shuts the others out; a file already there is never
  // changed (another user's second name of a private file put at the name
  // would otherwise be opened to everyone).
  constexpr int Commun = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  AnnoncerAppelFichier();
  int fd = openat(dossier, nom, O_RDWR | O_CREAT | O_EXCL | Commun, 0666);
  const bool existait = fd < 0 && errno == EEXIST;
  if (fd >= 0) {
    cree = true;
    fchmod(fd, 0666);
  } else if (existait || errno == EACCES || errno == EROFS || errno == EPERM) {
    AnnoncerAppelFichier();
    fd = openat(dossier, nom, O_RDWR | Commun);
    // A place this program may not write still takes the lock of one that
    // may (another user saving there): flock needs no write access.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = openat(dossier, nom, O_RDONLY | Commun);
  }
  struct stat st;
  if (fd < 0) {
    // No lock file, and none can be made (a place that cannot be written or
    // reached, a full disk): nobody saves here. One removed by its holder
    // in the meantime: try again.
    if (!Decrire(lieu, st)) {
      if (!existait) essai = Essai::SansVerrou;
      return -1;
    }
    essai = S_ISREG(st.st_mode) ? Essai::Inaccessible : Essai::Bloque;
    return -1;
  }
  // Only a regular file is a lock file of a save. One with other names is
  // taken as it is: it is neither written nor given a mode, and only its
  // name here goes once done.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    essai = Essai::Bloque;
    return -1;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A file system without locks: nothing to hold.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOTSUP || errno == ENOSYS) essai = Essai::SansVerrou;
    close(fd);
    return -1;
  }
  // The holder before may have removed the file once done: a lock on a
  // name no longer there guards nothing, the next one is taken afresh.
  struct stat nomme;
  if (!Decrire(lieu, nomme) || nomme.st_dev != st.st_dev || nomme.st_ino != st.st_ino) {
    close(fd);
    return -1;
  }
  essai = Essai::Pris;
  return fd;
}

// An opening shows itself to the programs that wait for its lock by a
// shared lock of its own description on one byte of the lock file (the
// file is never written): what holds the file is then found without a
// word from the holder, and goes with it, killed or not.
constexpr off_t OctetOuverture = 1;

void MontrerOuverture(int fd) {
  struct flock l {};
  l.l_type = F_RDLCK;
  l.l_whence = SEEK_SET;
  l.l_start = OctetOuverture;
  l.l_len = 1;
  fcntl(fd, F_OFD_SETLK, &l);
}

bool OuvertureEnCours(const Lieu& lieu) {
  AnnoncerAppelFichier();
  const int fd = openat(lieu.Dossier(), lieu.nom.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  l.l_start = OctetOuverture;
  l.l_len = 1;
  const bool ouverture = fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
  close(fd);
  return ouverture;
}

}  // namespace

VerrouFichier::Etat VerrouFichier::Prendre(const char* chemin, double attenteSecondes, Usage usage) {
  Rendre();
  m_parOuverture = false;
  Lieu lieu;
  // A place that cannot be reached has no lock to take, as one where none
  // can be made: what the holder then does finds whether it can be done.
  if (!chemin || !Placer(chemin, SuiviLiens::Surs, LienFinal::Garde, lieu)) return Etat::SansVerrou;
  return Prendre(lieu, attenteSecondes, usage);
}

VerrouFichier::Etat VerrouFichier::Prendre(const Lieu& lieu, double attenteSecondes, Usage usage) {
  Rendre();
  m_parOuverture = false;
  const std::string place = lieu.Chemin();
  {
    std::lock_guard<std::mutex> garde(MutexVerrous);
    const auto& tenus = VerrousTenus();
    if (std::find(tenus.begin(), tenus.end(), place) != tenus.end()) return Etat::Imbrique;
  }
  AttenteBornee attente(attenteSecondes);
  Etat etat = Etat::Occupe;
  for (;;) {
    Essai essai;
    bool cree = false;
    const int fd = EssayerVerrou(lieu, essai, cree);
    if (fd >= 0) {
      m_cree = cree;
      if (usage == Usage::Ouverture) MontrerOuverture(fd);
      m_fd = fd;
      m_dossier = lieu.dossier;
      m_nom = lieu.nom;
      m_place = place;
      std::lock_guard<std::mutex> garde(MutexVerrous);
      VerrousTenus().push_back(place);
      etat = Etat::Pris;
      break;
    }
    if (essai == Essai::SansVerrou || essai == Essai::Bloque) {
      etat = essai == Essai::SansVerrou ? Etat::SansVerrou : Etat::Bloque;
      break;
    }
    // A file this program may not open may be a lock file another program
    // is making (open to all a moment later): it is waited for too, and
    // what still lies there at the end is no lock file.
    etat = essai == Essai::Inaccessible ? Etat::Bloque : Etat::Occupe;
    if (!attente.Patienter()) {
      if (etat == Etat::Occupe) m_parOuverture = OuvertureEnCours(lieu);
      break;
    }
  }
  return etat;
}

void VerrouFichier::Rendre() {
  if (m_fd < 0) return;
  // The lock is exclusive: its holder is alone and may take the file away
  // (only the file it locked: nothing put at the name since); a program
  // waiting on it finds the name gone and makes a new one.
  struct stat tenu, nomme;
  const Lieu lieu{m_dossier, m_nom};
  if ((m_cree || !m_laisserTrouve) && fstat(m_fd, &tenu) == 0 && Decrire(lieu, nomme) &&
      tenu.st_dev == nomme.st_dev && tenu.st_ino == nomme.st_ino) {
    AnnoncerAppelFichier();
    unlinkat(m_dossier->Descripteur(), m_nom.c_str(), 0);
  }
  close(m_fd);
  m_fd = -1;
  {
    std::lock_guard<std::mutex> garde(MutexVerrous);
    auto& tenus = VerrousTenus();
    if (const auto i = std::find(tenus.begin(), tenus.end(), m_place); i != tenus.end()) tenus.erase(i);
  }
  m_dossier.reset();
  m_nom.clear();
  m_place.clear();
  m_cree = m_laisserTrouve = false;
}

bool DossierModifiable(const char* chemin) {
  Lieu lieu;
  struct stat st;
  if (!chemin || !*chemin || !Placer(chemin, SuiviLiens::Tous, LienFinal::Suivi, lieu) || !Decrire(lieu, st) ||
      !S_ISDIR(st.st_mode))
    return false;
  return faccessat(lieu.Dossier(), lieu.nom.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string DossierPersonnel() {
  if (const char* maison = std::getenv("HOME"); maison && *maison) return CheminProgramme(maison);
  if (const passwd* p = getpwuid(geteuid()); p && p->pw_dir) return CheminProgramme(p->pw_dir);
  return std::string();
}

std::string RepertoireCourant() {
  std::vector<char> tampon(4096);
  while (!getcwd(tampon.data(), tampon.size())) {
    if (errno != ERANGE) return std::string();
    tampon.resize(tampon.size() * 2);
  }
  return CheminProgramme(tampon.data());
}

bool ChangerRepertoire(const char* chemin) {
  // Entered through the folder the path reaches, as every act: another
  // user's link on the way is not followed (the program makes and removes
  // its working files there).
  Lieu lieu;
  if (!chemin || !*chemin || !Placer(chemin, SuiviLiens::Surs, LienFinal::Suivi, lieu)) return false;
  const std::shared_ptr<const DossierOuvert> dossier = OuvrirDossier(lieu);
  return dossier && fchdir(dossier->Descripteur()) == 0;
}

bool CorrespondMotif(const char* nom, const char* motif) {
  // Iterative wildcard match with one backtrack point.
  const char* etoileMotif = nullptr;
  const char* etoileNom = nullptr;
  while (*nom) {
    if (*motif == '*') {
      etoileMotif = ++motif;
      etoileNom = nom;
    } else if (*motif == '?' ||
               std::tolower(static_cast<unsigned char>(*motif)) == std::tolower(static_cast<unsigned char>(*nom))) {
      ++motif;
      ++nom;
    } else if (etoileMotif) {
      motif = etoileMotif;
      nom = ++etoileNom;
    } else {
      return false;
    }
  }
  while (*motif == '*') ++motif;
  return *motif == '\0';
}

std::vector<EntreeRepertoire> ListerRepertoire(const char* chemin, const char* motif) {
  std::vector<EntreeRepertoire> entrees;
  Lieu lieu;
  if (!Placer(chemin && *chemin ? chemin : ".", SuiviLiens::Tous, LienFinal::Suivi, lieu)) return entrees;
  const auto dossier = OuvrirDossier(lieu);
  if (!dossier) return entrees;
  AnnoncerAppelFichier();
  const int fd = openat(dossier->Descripteur(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return entrees;
  DIR* d = fdopendir(fd);
  if (!d) {
    close(fd);
    return entrees;
  }
  while (dirent* e = readdir(d)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    EntreeRepertoire entree;
    entree.nom = CheminProgramme(e->d_name);
    if (motif && !CorrespondMotif(entree.nom.c_str(), motif)) continue;
    struct stat st;
    entree.repertoire = fstatat(fd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    entrees.push_back(std::move(entree));
  }
  closedir(d);
  std::sort(entrees.begin(), entrees.end(),
            [](const EntreeRepertoire& a, const EntreeRepertoire& b) { return a.nom < b.nom; });
  return entrees;
}

bool EcrireMorceaux(std::FILE* f, const MorceauFichier* morceaux, std::size_t nombre) {
  if (std::fflush(f) != 0) return false;
  const int fd = fileno(f);
  if (fd < 0) {
    // A text stream translates its line ends itself.
    for (std::size_t i = 0; i < nombre; ++i)
      if (morceaux[i].taille > 0 && std::fwrite(morceaux[i].octets, 1, morceaux[i].taille, f) != morceaux[i].taille)
        return false;
    return true;
  }
  constexpr std::size_t ParAppel = IOV_MAX;
  iovec lot[ParAppel];
  std::size_t suivant = 0;  // the first run not wholly written
  std::size_t fait = 0;     // bytes of that run already written
  while (suivant < nombre) {
    std::size_t n = 0, demandes = 0;
    for (std::size_t i = suivant; i < nombre && n < ParAppel; ++i, ++n) {
      const std::size_t debut = i == suivant ? fait : 0;
      lot[n].iov_base = const_cast<char*>(static_cast<const char*>(morceaux[i].octets) + debut);
      lot[n].iov_len = morceaux[i].taille - debut;
      demandes += lot[n].iov_len;
    }
    std::size_t ecrits = 0;
    if (demandes > 0) {
      const ssize_t e = writev(fd, lot, static_cast<int>(n));
      if (e < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (e == 0) {
        // Nothing taken and no reason given: stop rather than ask forever.
        errno = EIO;
        return false;
      }
      ecrits = static_cast<std::size_t>(e);
    }
    // Past the runs written whole (empty ones too), into the one cut short.
    while (suivant < nombre && ecrits >= morceaux[suivant].taille - fait) {
      ecrits -= morceaux[suivant].taille - fait;
      ++suivant;
      fait = 0;
    }
    fait += ecrits;
  }
  return true;
}

}  // namespace plateforme
