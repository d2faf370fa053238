#include "platform/EcritureFichier.h"

#include "platform/Curseur.h"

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

std::string CheminVerrou(const std::string& chemin) { return CheminAtteintDansSaPortee(chemin.c_str()) + SuffixeVerrou; }

namespace {

using Cause = EchecEcriture::Cause;

// Whether a failure names something in the way, to be described.
bool Obstacle(Cause cause) {
  return cause == Cause::LienEtranger || cause == Cause::NomPris || cause == Cause::VerrouBloque;
}

// The failure `cause` of the write of `chemin`, at the name `nom`; what was
// in the way, as it lay there (by default, as it lies at `nom`: the name
// given may lead to it through the user's own links).
EchecEcriture EchecDe(Cause cause, const std::string& chemin, const std::string& nom, int erreur,
                      const InfosNom* infos = nullptr) {
  EchecEcriture e;
  e.cause = cause;
  e.chemin = chemin;
  e.nom = nom;
  if (Obstacle(cause)) e.infos = infos ? *infos : DecrireNom(nom.c_str());
  e.erreur = erreur ? erreur : EIO;
  return e;
}

// The place `chemin` reaches for a write: this user's and the
// administrator's symbolic links followed, in its folders as at its end.
// false at another user's link, which `lien` then names as it was reached
// (errno EPERM), or where the path cannot be resolved. Both doors reach the
// file they write through it: another user of a shared folder would
// otherwise choose, with a link at any name on the way, which of this
// user's files a write changes.
bool PlacerPourEcrire(const char* chemin, Lieu& lieu, std::string& lien) {
  std::string nom;
  return NomSysteme(chemin, nom) && ResoudreLieu(nom, SuiviLiens::Surs, LienFinal::Suivi, lieu, &lien);
}

// Why `chemin` may not be replaced (Aucune when it may). Where it may,
// `lieu` is the place its name reaches, which the write replaces; where it
// may not, `nom` names what is at stake, `infos` what is in the way, and
// `erreur` the error.
Cause Remplacable(const char* chemin, Lieu& lieu, std::string& nom, InfosNom& infos, int& erreur) {
  nom = chemin;
  std::string lien;
  if (!PlacerPourEcrire(chemin, lieu, lien)) {
    erreur = errno;
    if (lien.empty()) return Cause::Ecriture;
    nom = CheminProgramme(lien);
    infos = DecrireNom(nom.c_str());
    return Cause::LienEtranger;
  }
  erreur = EACCES;
  infos = DecrireLieu(lieu);
  if (infos.nature == NatureNom::Absent) return Cause::Aucune;
  // Only a regular file is replaced: a folder, a pipe or a device (the
  // system's own, reached through a link) keeps its place, and so does a
  // link put at the name since it was looked at.
  if (!infos.Regulier()) return Cause::NomPris;
  // Read-only for everyone is the user's protection whoever saves, the
  // administrator included, as a read-only file is on the system the
  // program comes from; a file this user may not write (another user's in a
  // shared folder) is not replaced through the folder's rights either.
  if (infos.Protege() || faccessat(lieu.Dossier(), lieu.nom.c_str(), W_OK, AT_EACCESS) != 0)
    return Cause::Refuse;
  return Cause::Aucune;
}

}  // namespace

namespace {

// What taking the lock of a write of `chemin` answered, as a failure
// (VerrouillerPourEcriture).
bool VerrouObtenu(VerrouFichier& verrou, VerrouFichier::Etat etat, const char* chemin, EchecEcriture* echec) {
  const std::string nom = CheminVerrou(chemin);
  Cause cause = Cause::Ecriture;
  int erreur = EBUSY;
  switch (etat) {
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

}  // namespace

bool VerrouillerPourEcriture(VerrouFichier& verrou, const char* chemin, EchecEcriture* echec) {
  if (!chemin) return false;
  return VerrouObtenu(verrou, verrou.Prendre(CheminVerrou(chemin).c_str(), AttenteVerrouSauvegarde), chemin, echec);
}

bool VerrouillerPourEcriture(VerrouFichier& verrou, const char* chemin, const Lieu& lieu, EchecEcriture* echec) {
  if (!chemin) return false;
  return VerrouObtenu(verrou, verrou.Prendre(lieu, AttenteVerrouSauvegarde), chemin, echec);
}

bool PeutEtreRemplace(const char* chemin, EchecEcriture* echec) {
  if (!chemin) return false;
  Lieu lieu;
  std::string nom;
  InfosNom infos;
  int erreur = 0;
  const Cause cause = Remplacable(chemin, lieu, nom, infos, erreur);
  if (cause == Cause::Aucune) return true;
  if (echec) *echec = EchecDe(cause, chemin, nom, erreur, &infos);
  return false;
}

void FichierRemplace::Echouer(Cause cause, const std::string& nom, int erreur, const InfosNom* infos) {
  m_echec = EchecDe(cause, m_echec.chemin, nom, erreur, infos);
}

std::FILE* FichierRemplace::Ouvrir(const char* chemin, const char* mode) {
  Abandonner();
  m_echec = EchecEcriture{};
  m_echec.chemin = chemin ? chemin : "";
  if (!chemin || !*chemin || !mode || mode[0] != 'w' || std::strchr(mode, 'x')) {
    Echouer(Cause::Ecriture, m_echec.chemin, EINVAL);
    return nullptr;
  }
  std::string nom;
  InfosNom infos;
  int erreur = 0;
  if (const Cause cause = Remplacable(chemin, m_lieu, nom, infos, erreur); cause != Cause::Aucune) {
    Echouer(cause, nom, erreur, &infos);
    return nullptr;
  }
  // Everything from here on is done in the folder the name reached: the
  // lock, the temporary, its rename, the forcing of the folder.
  m_provisoire = {m_lieu.dossier, m_lieu.nom + SuffixeProvisoire};
  const std::string provisoire = CheminProgramme(m_provisoire.Chemin());
  if (!VerrouillerPourEcriture(m_verrou, chemin, {m_lieu.dossier, m_lieu.nom + SuffixeVerrou}, &m_echec))
    return nullptr;
  // What an earlier write left at the temporary's name goes, a link there
  // with it, not followed; what this user may not remove stays, and the
  // creation, which never goes through a name already taken, fails on it.
  AnnoncerAppelFichier();
  unlinkat(m_provisoire.Dossier(), m_provisoire.nom.c_str(), 0);
  m_fichier = CreerFichier(m_provisoire, mode);
  if (!m_fichier) {
    const int e = errno;
    Echouer(e == EEXIST ? Cause::NomPris : Cause::Creation, provisoire, e);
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
  if (!FermerSurDisque(f)) {
    ecrit = false;
    erreur = errno;
  }
  if (!ecrit) {
    Echouer(Cause::Ecriture, m_echec.chemin, erreur);
    Abandonner();
    return false;
  }
  if (!RemplacerLieu(m_provisoire, m_lieu)) {
    erreur = errno;
    if (erreur == EEXIST) {
      // Something else took the temporary's name: it is not this write's
      // to remove.
      m_provisoireCree = false;
      Echouer(Cause::NomPris, CheminProgramme(m_provisoire.Chemin()), erreur);
    } else {
      Echouer(Cause::Ecriture, m_echec.chemin, erreur);
    }
    Abandonner();
    return false;
  }
  m_provisoireCree = false;
  // The file is replaced: the write is done, whatever follows. A disk that
  // does not confirm the names of the folder is only warned of.
  if (!ForcerDossierDuLieu(m_lieu)) {
    m_echec.nonConfirme = true;
    m_echec.erreur = errno ? errno : EIO;
  }
  m_verrou.Rendre();
  return true;
}

void FichierRemplace::Abandonner() {
  if (m_fichier) std::fclose(m_fichier);
  m_fichier = nullptr;
  if (m_provisoireCree) SupprimerCreation(m_provisoire);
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
bool NomsOuvertsAuxAutres(const Lieu& lieu) {
  struct stat st;
  if (fstat(lieu.Dossier(), &st) != 0) return true;
  return st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

std::FILE* OuvrirSurPlace(const char* chemin, const char* mode, EchecEcriture* echec) {
  const auto echouer = [&](Cause cause, const std::string& nom, int erreur) -> std::FILE* {
    if (echec) *echec = EchecDe(cause, chemin ? chemin : "", nom, erreur);
    errno = erreur;
    return nullptr;
  };
  if (!chemin || !*chemin || !mode || !std::strchr("raw", mode[0]) || (mode[0] == 'r' && !std::strchr(mode, '+')))
    return echouer(Cause::Ecriture, chemin ? chemin : "", EINVAL);
  const bool plus = std::strchr(mode, '+') != nullptr, exclusif = std::strchr(mode, 'x') != nullptr;
  const bool creer = mode[0] != 'r', vider = mode[0] == 'w';
  Lieu lieu;
  std::string lien;
  if (!PlacerPourEcrire(chemin, lieu, lien)) {
    const int erreur = errno;
    return lien.empty() ? echouer(Cause::Ecriture, chemin, erreur)
                        : echouer(Cause::LienEtranger, CheminProgramme(lien), erreur);
  }
  const std::string place = CheminProgramme(lieu.Chemin());
  // What lies at the end of the user's own links, in the way: named by the
  // name given, described as it is.
  const auto enTravers = [&](int erreur, const InfosNom& infos) -> std::FILE* {
    if (echec) *echec = EchecDe(Cause::NomPris, chemin, chemin, erreur, &infos);
    errno = erreur;
    return nullptr;
  };
  const int acces = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (plus || mode[0] == 'r' ? O_RDWR : O_WRONLY);
  const InfosNom avant = DecrireLieu(lieu);
  int fd = -1;
  if (avant.nature != NatureNom::Absent) {
    // Only a regular file is changed: a pipe would hold the program in a
    // write nobody reads, a device swallow the data, a folder hold no bytes.
    if (exclusif || !avant.Regulier()) return enTravers(EEXIST, avant);
    AnnoncerAppelFichier();
    fd = openat(lieu.Dossier(), lieu.nom.c_str(), acces);
    if (fd < 0) {
      const int erreur = errno;
      if (erreur == ELOOP || erreur == ENXIO || erreur == EISDIR) return enTravers(erreur, DecrireLieu(lieu));
      return echouer(erreur == EACCES || erreur == EPERM || erreur == EROFS ? Cause::Refuse : Cause::Ecriture, place,
                     erreur);
    }
    // The file opened is the one looked at, not what was put at its name
    // in between.
    struct stat ouvert;
    if (fstat(fd, &ouvert) != 0 || !S_ISREG(ouvert.st_mode) ||
        static_cast<unsigned long long>(ouvert.st_dev) != avant.peripherique ||
        static_cast<unsigned long long>(ouvert.st_ino) != avant.numero) {
      close(fd);
      return enTravers(EEXIST, DecrireLieu(lieu));
    }
    // Read-only for everyone is the user's protection, whoever changes it,
    // as for a file replaced whole.
    if ((ouvert.st_mode & 0222) == 0) {
      close(fd);
      return echouer(Cause::Refuse, place, EACCES);
    }
    // A file with other names, where another user may have made this one,
    // may be a private file of this user's given a name here by that user.
    // Told by the file opened, so that a name made between the look and the
    // opening counts too; and by the folder opened.
    if (ouvert.st_nlink > 1 && NomsOuvertsAuxAutres(lieu)) {
      InfosNom infos = avant;
      infos.noms = static_cast<unsigned long>(ouvert.st_nlink);
      close(fd);
      return enTravers(EMLINK, infos);
    }
    if (vider && ftruncate(fd, 0) != 0) {
      const int erreur = errno;
      close(fd);
      return echouer(Cause::Ecriture, place, erreur);
    }
  } else {
    if (!creer) return echouer(Cause::Ecriture, place, ENOENT);
    // Created anew: whatever appeared at the name since makes it fail.
    AnnoncerAppelFichier();
    fd = openat(lieu.Dossier(), lieu.nom.c_str(), acces | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
      const int e = errno;
      return e == EEXIST ? enTravers(e, DecrireLieu(lieu)) : echouer(Cause::Ecriture, place, e);
    }
  }
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int erreur = errno;
    close(fd);
    return echouer(Cause::Ecriture, place, erreur);
  }
  std::string modeFlux;
  for (const char* c = mode; *c; ++c)
    if (*c != 'x') modeFlux += *c;
  std::FILE* f = FluxDuDescripteur(fd, modeFlux.c_str());
  if (!f) return echouer(Cause::Ecriture, place, errno);
  return f;
}

bool VerrouillerSurPlace(std::FILE* f, const char* chemin, EchecEcriture* echec) {
  const std::string nom = chemin ? chemin : "";
  const int fd = f ? fileno(f) : -1;
  if (fd < 0) {
    if (echec) *echec = EchecDe(Cause::Ecriture, nom, nom, EBADF);
    errno = EBADF;
    return false;
  }
  struct flock tout {};
  tout.l_type = F_WRLCK;
  tout.l_whence = SEEK_SET;
  tout.l_start = 0;
  tout.l_len = 0;  // to the end, however far the file grows
  AttenteBornee attente(AttenteVerrouSauvegarde);
  bool pris = true;
  for (;;) {
    if (fcntl(fd, F_OFD_SETLK, &tout) == 0) break;
    const int erreur = errno;
    if (erreur == EINTR) continue;
    // A file system that keeps no such locks (an old kernel, a network
    // share without a lock service): nothing to hold.
    if (erreur == EINVAL || erreur == ENOLCK || erreur == EOPNOTSUPP || erreur == ENOTSUP || erreur == ENOSYS) break;
    if (!attente.Patienter()) {
      pris = false;
      break;
    }
  }
  if (pris) return true;
  if (echec) *echec = EchecDe(Cause::Occupe, nom, nom, EBUSY);
  errno = EBUSY;
  return false;
}

bool NommeLeFlux(std::FILE* f, const char* chemin) {
  struct stat ouvert;
  std::string nom;
  if (!f || fstat(fileno(f), &ouvert) != 0 || !NomSysteme(chemin, nom)) return false;
  // The links at the path's end are read again, not as the scope first saw
  // them: one renamed over or removed since leads elsewhere now. The folders
  // on the way stay those the opening reached. As for a write, only this
  // user's and the administrator's links are followed, as many as the
  // system follows.
  const unsigned utilisateur = static_cast<unsigned>(geteuid());
  for (int liens = 0; liens <= 40; ++liens) {
    Lieu lieu;
    LienLu lu;
    if (!ResoudreLieu(nom, SuiviLiens::Surs, LienFinal::Garde, lieu)) return false;
    OublierLieu(lieu);
    if (!RegarderLien(lieu, lu)) return false;
    if (!lu.lien) {
      const InfosNom nomme = DecrireLieu(lieu);
      return nomme.Regulier() && nomme.peripherique == static_cast<unsigned long long>(ouvert.st_dev) &&
             nomme.numero == static_cast<unsigned long long>(ouvert.st_ino);
    }
    if (lu.proprietaire != utilisateur && lu.proprietaire != 0) return false;
    nom = lu.cible.starts_with('/') ? lu.cible : lieu.dossier->Chemin() + "/" + lu.cible;
  }
  return false;
}

}  // namespace plateforme
