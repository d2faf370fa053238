#include "platform/EcritureFichier.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plateforme {

double AttenteVerrouSauvegarde = 10.0;

std::string CheminProvisoire(const std::string& chemin) { return chemin + SuffixeProvisoire; }

std::string CheminVerrou(const std::string& chemin) { return CheminAtteint(chemin.c_str()) + SuffixeVerrou; }

namespace {

using Cause = EchecEcriture::Cause;

// Whether a failure names something in the way, to be described.
bool Obstacle(Cause cause) {
  return cause == Cause::LienEtranger || cause == Cause::NomPris || cause == Cause::VerrouBloque;
}

// The failure `cause` of the write of `chemin`, at the name `nom`; what was
// in the way is described as it lies at `decrit` (by default `nom`: the
// name given may lead to it through the user's own links).
EchecEcriture EchecDe(Cause cause, const std::string& chemin, const std::string& nom, int erreur,
                      const std::string* decrit = nullptr) {
  EchecEcriture e;
  e.cause = cause;
  e.chemin = chemin;
  e.nom = nom;
  if (Obstacle(cause)) e.infos = DecrireNom((decrit ? *decrit : nom).c_str());
  e.erreur = erreur ? erreur : EIO;
  return e;
}

// The system name `nom` with every symbolic link on its way followed (in
// its folders as at its end) where it is this user's or the
// administrator's. false at another user's link, which `lien` then names
// as it was reached (errno EPERM), or where links go round (ELOOP). Both
// doors reach the file they write through it: another user of a shared
// folder would otherwise choose, with a link at any name on the way, which
// of this user's files a write changes.
bool ResoudreSansLienEtranger(const std::string& nom, std::string& resolu, std::string& lien) {
  const uid_t uid = geteuid();
  // The names still to go through, the next one last.
  std::vector<std::string> reste;
  const auto empiler = [&reste](const std::string& chemin) {
    std::vector<std::string> morceaux;
    std::size_t debut = 0;
    while (debut <= chemin.size()) {
      const std::size_t fin = std::min(chemin.find('/', debut), chemin.size());
      if (fin > debut) morceaux.push_back(chemin.substr(debut, fin - debut));
      debut = fin + 1;
    }
    reste.insert(reste.end(), morceaux.rbegin(), morceaux.rend());
  };
  bool absolu = !nom.empty() && nom[0] == '/';
  std::vector<std::string> faits;  // the folders reached, no link among them
  const auto composer = [&](const std::string* suivant) {
    std::string c = absolu ? "/" : "";
    for (std::size_t i = 0; i < faits.size(); ++i) c += (i ? "/" : "") + faits[i];
    if (suivant) c += (faits.empty() ? "" : "/") + *suivant;
    return c.empty() ? std::string(".") : c;
  };
  empiler(nom);
  // As many links as the system itself follows before it gives up.
  int liens = 0;
  while (!reste.empty()) {
    const std::string morceau = reste.back();
    reste.pop_back();
    if (morceau == ".") continue;
    if (morceau == "..") {
      // What was reached holds no link: going back up is taking a name off.
      if (!faits.empty() && faits.back() != "..")
        faits.pop_back();
      else if (!absolu)
        faits.push_back(morceau);
      continue;
    }
    const std::string candidat = composer(&morceau);
    struct stat st;
    if (lstat(candidat.c_str(), &st) != 0) {
      // Nothing further to look at: the opening says what is missing.
      faits.push_back(morceau);
      while (!reste.empty()) {
        faits.push_back(reste.back());
        reste.pop_back();
      }
      break;
    }
    if (!S_ISLNK(st.st_mode)) {
      faits.push_back(morceau);
      continue;
    }
    if (st.st_uid != uid && st.st_uid != 0) {
      lien = candidat;
      errno = EPERM;
      return false;
    }
    if (++liens > 40) {
      errno = ELOOP;
      return false;
    }
    std::vector<char> cible(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1);
    const ssize_t n = readlink(candidat.c_str(), cible.data(), cible.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= cible.size()) {
      errno = n < 0 ? errno : ELOOP;
      return false;
    }
    const std::string destination(cible.data(), static_cast<std::size_t>(n));
    if (destination[0] == '/') {
      absolu = true;
      faits.clear();
    }
    empiler(destination);
  }
  resolu = composer(nullptr);
  return true;
}

// Why `chemin` may not be replaced (Aucune when it may). Where it may,
// `cible` is the file its name reaches (ResoudreSansLienEtranger), which
// the write replaces; where it may not, `nom` names what is at stake,
// `decrit` where what is in the way lies, and `erreur` the error.
Cause Remplacable(const char* chemin, std::string& cible, std::string& nom, std::string& decrit, int& erreur) {
  nom = chemin;
  std::string resolu, lien;
  if (!ResoudreSansLienEtranger(CheminSysteme(chemin), resolu, lien)) {
    erreur = errno;
    if (lien.empty()) return Cause::Ecriture;
    nom = decrit = CheminProgramme(lien);
    return Cause::LienEtranger;
  }
  cible = decrit = CheminProgramme(resolu);
  erreur = EACCES;
  const InfosNom infos = DecrireNom(decrit.c_str());
  if (infos.nature == NatureNom::Absent) return Cause::Aucune;
  // Only a regular file is replaced: a folder, a pipe or a device (the
  // system's own, reached through a link) keeps its place, and so does a
  // link put at the name since it was looked at.
  if (!infos.Regulier()) return Cause::NomPris;
  // Read-only for everyone is the user's protection whoever saves, the
  // administrator included, as a read-only file is on the system the
  // program comes from; a file this user may not write (another user's in a
  // shared folder) is not replaced through the folder's rights either.
  if (FichierProtege(decrit.c_str()) ||
      faccessat(AT_FDCWD, CheminSysteme(decrit.c_str()).c_str(), W_OK, AT_EACCESS) != 0)
    return Cause::Refuse;
  return Cause::Aucune;
}

}  // namespace

bool VerrouillerPourEcriture(VerrouFichier& verrou, const char* chemin, EchecEcriture* echec) {
  if (!chemin) return false;
  const std::string nom = CheminVerrou(chemin);
  Cause cause = Cause::Ecriture;
  int erreur = EBUSY;
  switch (verrou.Prendre(nom.c_str(), AttenteVerrouSauvegarde)) {
    case VerrouFichier::Etat::Pris:
    case VerrouFichier::Etat::SansVerrou:
      return true;
    case VerrouFichier::Etat::Occupe:
      cause = Cause::Occupe;
      break;
    case VerrouFichier::Etat::Bloque:
      cause = Cause::VerrouBloque;
      erreur = EEXIST;
      break;
    case VerrouFichier::Etat::Imbrique:
      // This program writes the file already (a message of that write
      // showing): a second write would wait for itself.
      break;
  }
  if (echec) {
    *echec = EchecDe(cause, chemin, cause == Cause::Ecriture ? std::string(chemin) : nom, erreur);
    echec->parOuverture = cause == Cause::Occupe && verrou.OccupeParOuverture();
  }
  return false;
}

bool PeutEtreRemplace(const char* chemin, EchecEcriture* echec) {
  if (!chemin) return false;
  std::string cible, nom, decrit;
  int erreur = 0;
  const Cause cause = Remplacable(chemin, cible, nom, decrit, erreur);
  if (cause == Cause::Aucune) return true;
  if (echec) *echec = EchecDe(cause, chemin, nom, erreur, &decrit);
  return false;
}

void FichierRemplace::Echouer(Cause cause, const std::string& nom, int erreur, const std::string* decrit) {
  m_echec = EchecDe(cause, m_echec.chemin, nom, erreur, decrit);
}

std::FILE* FichierRemplace::Ouvrir(const char* chemin, const char* mode) {
  Abandonner();
  m_echec = EchecEcriture{};
  m_echec.chemin = chemin ? chemin : "";
  if (!chemin || !*chemin || !mode || mode[0] != 'w' || std::strchr(mode, 'x')) {
    Echouer(Cause::Ecriture, m_echec.chemin, EINVAL);
    return nullptr;
  }
  std::string nom, decrit;
  int erreur = 0;
  if (const Cause cause = Remplacable(chemin, m_cible, nom, decrit, erreur); cause != Cause::Aucune) {
    Echouer(cause, nom, erreur, &decrit);
    return nullptr;
  }
  m_provisoire = CheminProvisoire(m_cible);
  if (!VerrouillerPourEcriture(m_verrou, chemin, &m_echec)) return nullptr;
  // What an earlier write left at the temporary's name goes, a link there
  // with it, not followed; what this user may not remove stays, and the
  // creation, which never goes through a name already taken, fails on it.
  SupprimerFichier(m_provisoire.c_str());
  m_fichier = OuvrirFichier(m_provisoire.c_str(), (std::string(mode) + "x").c_str());
  if (!m_fichier) {
    const int erreur = errno;
    Echouer(erreur == EEXIST ? Cause::NomPris : Cause::Creation, m_provisoire, erreur);
    m_verrou.Rendre();
    return nullptr;
  }
  m_provisoireCree = true;
  return m_fichier;
}

bool FichierRemplace::Valider() {
  if (!m_fichier) {
    if (!m_echec.Echoue()) Echouer(Cause::Ecriture, m_echec.chemin, EBADF);
    Abandonner();
    return false;
  }
  std::FILE* f = m_fichier;
  m_fichier = nullptr;
  // A write that failed on the stream left its mark there, not its cause.
  bool ecrit = !std::ferror(f);
  int erreur = EIO;
  // The bytes are on the disk before the name reaches them: a power cut
  // after the rename must not leave the name on a file cut short.
  if (!FermerSurDisque(f, m_provisoire.c_str())) {
    ecrit = false;
    erreur = errno;
  }
  if (!ecrit) {
    Echouer(Cause::Ecriture, m_echec.chemin, erreur);
    Abandonner();
    return false;
  }
  if (!RemplacerFichier(m_provisoire.c_str(), m_cible.c_str())) {
    erreur = errno;
    if (erreur == EEXIST) {
      // Something else took the temporary's name: it is not this write's
      // to remove.
      m_provisoireCree = false;
      Echouer(Cause::NomPris, m_provisoire, erreur);
    } else {
      Echouer(Cause::Ecriture, m_echec.chemin, erreur);
    }
    Abandonner();
    return false;
  }
  m_provisoireCree = false;
  // The file is replaced: the write is done, whatever follows. A disk that
  // does not confirm the names of the folder is only warned of.
  if (!ForcerDossierSurDisque(m_cible.c_str())) {
    m_echec.nonConfirme = true;
    m_echec.erreur = errno ? errno : EIO;
  }
  m_verrou.Rendre();
  return true;
}

void FichierRemplace::Abandonner() {
  if (m_fichier) std::fclose(m_fichier);
  m_fichier = nullptr;
  if (m_provisoireCree) SupprimerFichier(m_provisoire.c_str());
  m_provisoireCree = false;
  m_verrou.Rendre();
}

bool EcrireFichierEntier(const char* chemin, const char* mode, const std::function<bool(std::FILE*)>& ecrire,
                         EchecEcriture* echec) {
  FichierRemplace fichier;
  std::FILE* f = fichier.Ouvrir(chemin, mode);
  if (f && !ecrire(f)) {
    const int erreur = errno;
    fichier.Abandonner();
    if (echec) *echec = EchecDe(Cause::Ecriture, chemin, chemin, erreur);
    return false;
  }
  const bool ecrit = f && fichier.Valider();
  if (echec) *echec = fichier.Echec();
  return ecrit;
}

namespace {

// Whether users other than this one may make names in the folder of the
// system name `nom`: a folder that is not this user's (another user's, in
// which that user makes names; the administrator's, for an ordinary user),
// or one its group or everyone may write. A name in a folder of this
// user's that nobody else may write was made by this user (or the
// administrator): a second name of a file there is the user's own (a
// backup that hard-links the files of a folder).
bool NomsOuvertsAuxAutres(const std::string& nom) {
  const std::size_t p = nom.rfind('/');
  const std::string dossier = p == std::string::npos ? "." : p == 0 ? "/" : nom.substr(0, p);
  struct stat st;
  if (stat(dossier.c_str(), &st) != 0) return true;
  return st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

std::FILE* OuvrirSurPlace(const char* chemin, const char* mode, EchecEcriture* echec) {
  const auto echouer = [&](Cause cause, const std::string& nomSysteme, int erreur) -> std::FILE* {
    if (echec) *echec = EchecDe(cause, chemin ? chemin : "", CheminProgramme(nomSysteme), erreur);
    errno = erreur;
    return nullptr;
  };
  // What lies at the end of the user's own links, in the way: named by the
  // name given, described as it is.
  const auto enTravers = [&](const std::string& nomSysteme, int erreur) -> std::FILE* {
    const std::string decrit = CheminProgramme(nomSysteme);
    if (echec) *echec = EchecDe(Cause::NomPris, chemin, chemin, erreur, &decrit);
    errno = erreur;
    return nullptr;
  };
  if (!chemin || !*chemin || !mode || !std::strchr("raw", mode[0]) || (mode[0] == 'r' && !std::strchr(mode, '+')))
    return echouer(Cause::Ecriture, CheminSysteme(chemin), EINVAL);
  const bool plus = std::strchr(mode, '+') != nullptr, exclusif = std::strchr(mode, 'x') != nullptr;
  const bool creer = mode[0] != 'r', vider = mode[0] == 'w';
  std::string nom, lien;
  if (!ResoudreSansLienEtranger(CheminSysteme(chemin), nom, lien)) {
    const int erreur = errno;
    return lien.empty() ? echouer(Cause::Ecriture, CheminSysteme(chemin), erreur)
                        : echouer(Cause::LienEtranger, lien, erreur);
  }
  const int acces = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (plus || mode[0] == 'r' ? O_RDWR : O_WRONLY);
  struct stat avant;
  int fd = -1;
  if (lstat(nom.c_str(), &avant) == 0) {
    // Only a regular file is changed: a pipe would hold the program in a
    // write nobody reads, a device swallow the data, a folder hold no bytes.
    if (exclusif || !S_ISREG(avant.st_mode)) return enTravers(nom, EEXIST);
    fd = open(nom.c_str(), acces);
    if (fd < 0) {
      const int erreur = errno;
      if (erreur == ELOOP || erreur == ENXIO || erreur == EISDIR) return enTravers(nom, erreur);
      return echouer(erreur == EACCES || erreur == EPERM || erreur == EROFS ? Cause::Refuse : Cause::Ecriture, nom,
                     erreur);
    }
    // The file opened is the one looked at, not what was put at its name
    // in between.
    struct stat ouvert;
    if (fstat(fd, &ouvert) != 0 || !S_ISREG(ouvert.st_mode) || ouvert.st_dev != avant.st_dev ||
        ouvert.st_ino != avant.st_ino) {
      close(fd);
      return enTravers(nom, EEXIST);
    }
    // A file with other names, where another user may have made this one,
    // may be a private file of this user's given a name here by that user.
    // Told by the file opened, so that a name made between the look and the
    // opening counts too.
    if (ouvert.st_nlink > 1 && NomsOuvertsAuxAutres(nom)) {
      close(fd);
      return enTravers(nom, EMLINK);
    }
    if (vider && ftruncate(fd, 0) != 0) {
      const int erreur = errno;
      close(fd);
      return echouer(Cause::Ecriture, nom, erreur);
    }
  } else {
    const int erreur = errno;
    if (erreur != ENOENT || !creer) return echouer(Cause::Ecriture, nom, erreur);
    // Created anew: whatever appeared at the name since makes it fail.
    fd = open(nom.c_str(), acces | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
      const int e = errno;
      return e == EEXIST ? enTravers(nom, e) : echouer(Cause::Ecriture, nom, e);
    }
  }
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int erreur = errno;
    close(fd);
    return echouer(Cause::Ecriture, nom, erreur);
  }
  std::string modeFlux;
  for (const char* c = mode; *c; ++c)
    if (*c != 'x') modeFlux += *c;
  std::FILE* f = FluxDuDescripteur(fd, modeFlux.c_str());
  if (!f) return echouer(Cause::Ecriture, nom, errno);
  return f;
}

}  // namespace plateforme
