#include "platform/Fichier.h"

#include "platform/Cp1252.h"
#include "platform/Curseur.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <dirent.h>
#include <fcntl.h>
#include <climits>
#include <ctime>
#include <sys/file.h>
#include <sys/stat.h>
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

int FermerTexte(void* cookie) {
  auto* f = static_cast<FluxTexte*>(cookie);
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

std::string CheminSysteme(const char* chemin) { return Cp1252VersUtf8(chemin ? chemin : ""); }

std::string CheminProgramme(const std::string& cheminSysteme) { return Utf8VersCp1252(cheminSysteme); }

std::FILE* OuvrirFichier(const char* chemin, const char* mode) {
  ModeAnalyse m = AnalyserMode(mode);
  if (!chemin || !m.valide) {
    errno = EINVAL;
    return nullptr;
  }
  const std::string nom = CheminSysteme(chemin);
  // The program reads only regular files: a device or a pipe given in place
  // of a data file would block the open or never end (/dev/zero, a FIFO).
  if (!m.ecriture) {
    struct stat st;
    if (stat(nom.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
      errno = EINVAL;
      return nullptr;
    }
  }
  int drapeaux = O_CLOEXEC | (m.lecture && m.ecriture ? O_RDWR : m.ecriture ? O_WRONLY : O_RDONLY);
  if (m.creer) drapeaux |= O_CREAT;
  if (m.tronquer) drapeaux |= O_TRUNC;
  if (m.ajout && m.binaire) drapeaux |= O_APPEND;
  // Whatever lies at the name, a link included, makes the creation fail:
  // a temporary is never written through a name someone else put there.
  if (m.exclusif) drapeaux |= O_EXCL | O_NOFOLLOW;
  // Never waits in the open: a pipe put at the name after the look above
  // (another user's, in a shared folder) would block it until someone
  // opened its other end.
  int fd = open(nom.c_str(), drapeaux | O_NONBLOCK, 0666);
  if (fd < 0) return nullptr;
  // A directory opens for reading on this system but holds no bytes: it is
  // refused, so that no reader takes it for an empty file.
  struct stat st;
  const bool lu = fstat(fd, &st) == 0;
  if (!lu || S_ISDIR(st.st_mode) || (!m.ecriture && !S_ISREG(st.st_mode)) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int e = lu && S_ISDIR(st.st_mode) ? EISDIR : lu && !S_ISREG(st.st_mode) ? EINVAL : errno;
    close(fd);
    errno = e;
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
  return f;
}

bool ExisteChemin(const char* chemin) {
  if (!chemin || !*chemin) return false;
  struct stat st;
  return stat(CheminSysteme(chemin).c_str(), &st) == 0;
}

bool EstRepertoire(const char* chemin) {
  if (!chemin || !*chemin) return false;
  struct stat st;
  return stat(CheminSysteme(chemin).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreerRepertoire(const char* chemin) {
  return chemin && *chemin && mkdir(CheminSysteme(chemin).c_str(), 0777) == 0;
}

bool SupprimerRepertoire(const char* chemin) { return chemin && rmdir(CheminSysteme(chemin).c_str()) == 0; }

bool SupprimerRepertoireRecursif(const char* chemin) {
  if (!EstRepertoire(chemin)) return false;
  bool ok = true;
  for (const EntreeRepertoire& e : ListerRepertoire(chemin)) {
    std::string sous = std::string(chemin) + "/" + e.nom;
    ok = (e.repertoire ? SupprimerRepertoireRecursif(sous.c_str()) : SupprimerFichier(sous.c_str())) && ok;
  }
  return SupprimerRepertoire(chemin) && ok;
}

bool SupprimerFichier(const char* chemin) { return chemin && unlink(CheminSysteme(chemin).c_str()) == 0; }

bool RenommerFichier(const char* ancien, const char* nouveau) {
  return ancien && nouveau && std::rename(CheminSysteme(ancien).c_str(), CheminSysteme(nouveau).c_str()) == 0;
}

int (*ChangerModeFichier)(const char* nomSysteme, unsigned mode) = [](const char* nom, unsigned mode) {
  return chmod(nom, static_cast<mode_t>(mode));
};

bool RemplacerFichier(const char* provisoire, const char* final) {
  if (!provisoire || !final) return false;
  const std::string ancien = CheminSysteme(final), nouveau = CheminSysteme(provisoire);
  struct stat st, sp;
  if (stat(ancien.c_str(), &st) == 0 && stat(nouveau.c_str(), &sp) == 0 &&
      (st.st_mode & 07777) != (sp.st_mode & 07777) && ChangerModeFichier(nouveau.c_str(), st.st_mode & 07777) != 0) {
    // The temporary was made by this program a moment ago: a refusal to set
    // its mode comes from a file system that keeps none (FAT through FUSE
    // answers ENOSYS or EPERM), which no mode would protect anyway.
    if (errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EPERM) return false;
  }
  return std::rename(nouveau.c_str(), ancien.c_str()) == 0;
}

bool FichierProtege(const char* chemin) {
  struct stat st;
  return chemin && stat(CheminSysteme(chemin).c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

namespace {

// `chemin` with the symbolic links at its end followed: every one, or only
// those of this user and the administrator's.
std::string SuivreLiens(const char* chemin, bool seulementSurs) {
  if (!chemin) return std::string();
  std::string nom = CheminSysteme(chemin);
  // As many links as the system itself follows before it gives up.
  for (int i = 0; i < 40; ++i) {
    struct stat st;
    if (lstat(nom.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (seulementSurs && st.st_uid != geteuid() && st.st_uid != 0) break;
    std::vector<char> cible(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = readlink(nom.c_str(), cible.data(), cible.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= cible.size()) break;
    const std::string lien(cible.data(), static_cast<std::size_t>(n));
    const std::size_t p = nom.rfind('/');
    nom = lien[0] == '/' || p == std::string::npos ? lien : nom.substr(0, p + 1) + lien;
  }
  return CheminProgramme(nom);
}

}  // namespace

std::string CheminCible(const char* chemin) { return SuivreLiens(chemin, true); }

std::string CheminAtteint(const char* chemin) { return SuivreLiens(chemin, false); }

bool LierFichier(const char* existant, const char* nouveau) {
  return existant && nouveau && link(CheminSysteme(existant).c_str(), CheminSysteme(nouveau).c_str()) == 0;
}

namespace {

// fsync of the descriptor of `nom` opened with `drapeaux`; what a file
// system that keeps nothing to force answers counts as done.
bool Synchroniser(const std::string& nom, int drapeaux) {
  // Not waiting on a pipe someone put at the name since it was written.
  const int fd = open(nom.c_str(), drapeaux | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  int r;
  do {
    r = fsync(fd);
  } while (r != 0 && errno == EINTR);
  const bool ok = r == 0 || errno == EINVAL || errno == EROFS || errno == ENOSYS || errno == ENOTSUP;
  close(fd);
  return ok;
}

}  // namespace

bool ForcerSurDisque(const char* chemin) { return chemin && Synchroniser(CheminSysteme(chemin), O_RDONLY); }

bool FermerSurDisque(std::FILE* f, const char* chemin) {
  const bool ferme = std::fclose(f) == 0;
  return ferme && ForcerSurDisque(chemin);
}

bool ForcerDossierSurDisque(const char* chemin) {
  if (!chemin) return false;
  std::string nom = CheminSysteme(chemin);
  const std::size_t p = nom.rfind('/');
  nom = p == std::string::npos ? std::string(".") : p == 0 ? std::string("/") : nom.substr(0, p);
  return Synchroniser(nom, O_RDONLY | O_DIRECTORY);
}

bool CopierFichier(const char* source, const char* destination) {
  std::FILE* e = OuvrirFichier(source, "rb");
  if (!e) return false;
  std::FILE* s = OuvrirFichier(destination, "wbx");
  if (!s) {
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
  return (std::fclose(s) == 0) && ok;
}

NatureNom NatureDuNom(const char* chemin) {
  struct stat st;
  if (!chemin || lstat(CheminSysteme(chemin).c_str(), &st) != 0) return NatureNom::Absent;
  if (S_ISLNK(st.st_mode)) return NatureNom::Lien;
  if (!S_ISREG(st.st_mode)) return NatureNom::Autre;
  return st.st_uid == geteuid() ? NatureNom::FichierPropre : NatureNom::FichierEtranger;
}

bool DossierCollant(const char* chemin) {
  if (!chemin) return true;
  const std::string nom = CheminSysteme(chemin);
  const std::size_t p = nom.rfind('/');
  const std::string dossier = p == std::string::npos ? "." : p == 0 ? "/" : nom.substr(0, p);
  struct stat st;
  return stat(dossier.c_str(), &st) != 0 || (st.st_mode & S_ISVTX) != 0;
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
  if (!chemin || stat(CheminSysteme(chemin).c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_size);
}

bool TronquerFichier(std::FILE* f, long long taille) {
  if (!f || taille < 0) return false;
  if (std::fflush(f) != 0) return false;
  return ftruncate(fileno(f), static_cast<off_t>(taille)) == 0;
}

namespace {

// The locks this program holds, by name: a second holder in the same
// program would wait for itself (flock sets two descriptors of one program
// against each other).
std::mutex MutexVerrous;
std::vector<std::string>& VerrousTenus() {
  static std::vector<std::string> tenus;
  return tenus;
}

}  // namespace

namespace {

double SecondesDepuis(const timespec& debut) {
  timespec maintenant;
  clock_gettime(CLOCK_MONOTONIC, &maintenant);
  return static_cast<double>(maintenant.tv_sec - debut.tv_sec) +
         1e-9 * static_cast<double>(maintenant.tv_nsec - debut.tv_nsec);
}

// One try at the lock file `nom`: its descriptor, locked; -1 with `etat`
// saying why not (Occupe: try again until the wait is over).
int EssayerVerrou(const std::string& nom, VerrouFichier::Etat& etat) {
  etat = VerrouFichier::Etat::Occupe;
  // Not blocking in the open: a pipe at the name (another user's) is a
  // lock file no one can take, not a wait without end.
  int fd = open(nom.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  // A place this program may not write still takes the lock of one that
  // may (another user saving there): flock needs no write access.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = open(nom.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  struct stat st;
  if (fd < 0) {
    // Something at the name that this program cannot open (another user's
    // file it may not read, a link, a directory, a pipe) is a lock it
    // cannot take: the set is busy, never unguarded. No lock file, and none
    // can be made (a place that cannot be written or reached, a full
    // disk): nobody saves here.
    if (lstat(nom.c_str(), &st) != 0) etat = VerrouFichier::Etat::SansVerrou;
    return -1;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  // Made by this user: every user of the folder may take it after us.
  if (st.st_uid == geteuid() && (st.st_mode & 0666) != 0666) fchmod(fd, 0666);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A file system without locks: nothing to hold.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOTSUP || errno == ENOSYS)
      etat = VerrouFichier::Etat::SansVerrou;
    close(fd);
    return -1;
  }
  // The holder before may have removed the file once done: a lock on a
  // name no longer there guards nothing, the next one is taken afresh.
  struct stat nomme;
  if (lstat(nom.c_str(), &nomme) != 0 || nomme.st_dev != st.st_dev || nomme.st_ino != st.st_ino) {
    close(fd);
    return -1;
  }
  etat = VerrouFichier::Etat::Pris;
  return fd;
}

}  // namespace

VerrouFichier::Etat VerrouFichier::Prendre(const char* chemin, double attenteSecondes) {
  Rendre();
  if (!chemin) return Etat::SansVerrou;
  const std::string nom = CheminSysteme(chemin);
  {
    std::lock_guard<std::mutex> garde(MutexVerrous);
    const auto& tenus = VerrousTenus();
    if (std::find(tenus.begin(), tenus.end(), nom) != tenus.end()) return Etat::Imbrique;
  }
  timespec debut;
  clock_gettime(CLOCK_MONOTONIC, &debut);
  bool attente = false;
  Etat etat;
  for (;;) {
    const int fd = EssayerVerrou(nom, etat);
    if (fd >= 0) {
      m_fd = fd;
      m_nom = nom;
      std::lock_guard<std::mutex> garde(MutexVerrous);
      VerrousTenus().push_back(nom);
      break;
    }
    if (etat != Etat::Occupe || SecondesDepuis(debut) >= attenteSecondes) break;
    if (!attente) {
      attente = true;
      CommencerAttente();
    }
    const timespec pas{0, 10 * 1000 * 1000};
    nanosleep(&pas, nullptr);
  }
  if (attente) TerminerAttente();
  return etat;
}

void VerrouFichier::Rendre() {
  if (m_fd < 0) return;
  // The lock is exclusive: its holder is alone and may take the file away;
  // a program waiting on it finds the name gone and makes a new one.
  unlink(m_nom.c_str());
  close(m_fd);
  m_fd = -1;
  {
    std::lock_guard<std::mutex> garde(MutexVerrous);
    auto& tenus = VerrousTenus();
    if (const auto i = std::find(tenus.begin(), tenus.end(), m_nom); i != tenus.end()) tenus.erase(i);
  }
  m_nom.clear();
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
  return chemin && *chemin && chdir(CheminSysteme(chemin).c_str()) == 0;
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
  DIR* d = opendir(CheminSysteme(chemin && *chemin ? chemin : ".").c_str());
  if (!d) return entrees;
  while (dirent* e = readdir(d)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    EntreeRepertoire entree;
    entree.nom = CheminProgramme(e->d_name);
    if (motif && !CorrespondMotif(entree.nom.c_str(), motif)) continue;
    std::string complet = std::string(chemin && *chemin ? chemin : ".") + "/" + entree.nom;
    entree.repertoire = EstRepertoire(complet.c_str());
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
