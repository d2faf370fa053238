#include "platform/Lieu.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <functional>
#include <memory_resource>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace plateforme {

void (*AvantAppelFichier)() = nullptr;

DossierOuvert::~DossierOuvert() {
  if (m_fd >= 0) close(m_fd);
}

namespace {

// `dossier` + "/" + `nom` into `sortie` (whose memory is kept from one call
// to the next).
template <typename Texte>
void Joindre(Texte& sortie, std::string_view dossier, std::string_view nom) {
  sortie.assign(dossier);
  if (sortie.empty() || sortie.back() != '/') sortie += '/';
  sortie += nom;
}

std::string Joindre(std::string_view dossier, std::string_view nom) {
  std::string c;
  Joindre(c, dossier, nom);
  return c;
}

// The folder of an absolute path ("/" for the root and what lies in it).
std::string_view Parent(std::string_view chemin) {
  const std::size_t p = chemin.rfind('/');
  return p == 0 || p == std::string_view::npos ? std::string_view("/") : chemin.substr(0, p);
}

}  // namespace

std::string Lieu::Chemin() const { return nom == "." ? dossier->Chemin() : Joindre(dossier->Chemin(), nom); }

// What a resolution saw at a path from the root: a folder, opened, or a
// link, with its owner and what it names.
struct Vu {
  std::shared_ptr<const DossierOuvert> dossier;
  bool lien = false;
  uid_t proprietaire = 0;
  std::string cible;
};

struct HacheChemin {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

struct PorteeResolution::Memoire {
  // By path from the root; looked up without a copy of the path.
  std::unordered_map<std::string, Vu, HacheChemin, std::equal_to<>> vus;
};

namespace {

thread_local PorteeResolution::Memoire* MemoireActive = nullptr;

int OuvrirChemin(int dossier, const char* nom, int drapeaux) {
  AnnoncerAppelFichier();
  int fd;
  do {
    fd = openat(dossier, nom, drapeaux | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The entry of the folder at the absolute path `chemin`, opened from
// `depuis` by `nom` where it is not known yet; nullptr where it cannot be.
const std::shared_ptr<const DossierOuvert>* Dossier(PorteeResolution::Memoire& m, std::string_view chemin,
                                                     int depuis, const char* nom) {
  if (const auto i = m.vus.find(chemin); i != m.vus.end() && i->second.dossier) return &i->second.dossier;
  const int fd = OuvrirChemin(depuis, nom, O_PATH | O_DIRECTORY | O_NOFOLLOW);
  if (fd < 0) return nullptr;
  Vu& vu = m.vus[std::string(chemin)];
  vu = Vu();
  vu.dossier = std::make_shared<const DossierOuvert>(fd, std::string(chemin));
  return &vu.dossier;
}

const std::shared_ptr<const DossierOuvert>* Racine(PorteeResolution::Memoire& m) {
  return Dossier(m, "/", AT_FDCWD, "/");
}

const std::shared_ptr<const DossierOuvert>* Courant(PorteeResolution::Memoire& m) {
  char tampon[PATH_MAX];
  if (getcwd(tampon, sizeof tampon)) return Dossier(m, tampon, AT_FDCWD, ".");
  if (errno != ERANGE) return nullptr;
  std::vector<char> long_(2 * PATH_MAX);
  while (!getcwd(long_.data(), long_.size())) {
    if (errno != ERANGE) return nullptr;
    long_.resize(long_.size() * 2);
  }
  return Dossier(m, long_.data(), AT_FDCWD, ".");
}

// Pushes the names of `chemin`, the first last.
void Empiler(std::pmr::vector<std::string_view>& reste, std::string_view chemin) {
  const std::size_t avant = reste.size();
  std::size_t debut = 0;
  while (debut <= chemin.size()) {
    const std::size_t fin = std::min(chemin.find('/', debut), chemin.size());
    if (fin > debut) reste.push_back(chemin.substr(debut, fin - debut));
    debut = fin + 1;
  }
  std::reverse(reste.begin() + static_cast<std::ptrdiff_t>(avant), reste.end());
}

// What lies at `nom` in `parent`, looked at once: a folder (opened), a link
// (read through its own descriptor, so that the link judged by its owner is
// the one followed), or anything else (neither; `present` says whether
// something is there). The entry returned lives as long as the memory.
bool Regarder(PorteeResolution::Memoire& m, const DossierOuvert& parent, std::string_view nom, const Vu*& vu,
              bool& present, std::pmr::string& cle) {
  Joindre(cle, parent.Chemin(), nom);
  present = true;
  vu = nullptr;
  if (const auto i = m.vus.find(std::string_view(cle)); i != m.vus.end()) {
    vu = &i->second;
    return true;
  }
  const std::string nomC(nom);
  const int fd = OuvrirChemin(parent.Descripteur(), nomC.c_str(), O_PATH | O_NOFOLLOW);
  if (fd < 0) {
    present = false;
    return errno == ENOENT;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int e = errno;
    close(fd);
    errno = e;
    return false;
  }
  // Only folders and links are remembered.
  const auto retenir = [&]() -> std::pair<const std::string, Vu>& {
    auto& entree = *m.vus.try_emplace(std::string(cle)).first;
    entree.second = Vu();
    return entree;
  };
  if (S_ISDIR(st.st_mode)) {
    auto& [chemin, v] = retenir();
    v.dossier = std::make_shared<const DossierOuvert>(fd, chemin);
    vu = &v;
    return true;
  }
  if (S_ISLNK(st.st_mode)) {
    std::vector<char> cible(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = readlinkat(fd, "", cible.data(), cible.size());
    const int e = errno;
    close(fd);
    if (n <= 0 || static_cast<std::size_t>(n) >= cible.size()) {
      errno = n < 0 ? e : ENOENT;
      return false;
    }
    Vu& v = retenir().second;
    v.lien = true;
    v.proprietaire = st.st_uid;
    v.cible.assign(cible.data(), static_cast<std::size_t>(n));
    vu = &v;
    return true;
  }
  close(fd);
  return true;
}

// The memory of the running scope, or one for a single resolution.
struct MemoireDeTravail {
  PorteeResolution::Memoire locale;
  PorteeResolution::Memoire& m = MemoireActive ? *MemoireActive : locale;
};

}  // namespace

bool ResoudreLieu(std::string_view nomSysteme, SuiviLiens suivi, LienFinal fin, Lieu& lieu,
                  std::string* lienEtranger) {
  if (nomSysteme.empty()) {
    errno = ENOENT;
    return false;
  }
  MemoireDeTravail travail;
  PorteeResolution::Memoire& m = travail.m;
  // The resolution's buffers lie on its own stack (the heap past it), in no
  // state kept by the thread: a resolution runs at the program's end too (a
  // session closed by a static object's destructor), when the thread's
  // objects are already destroyed; and an opening makes many of them.
  std::array<std::byte, 4096> pile;
  std::pmr::monotonic_buffer_resource tampons(pile.data(), pile.size());
  std::pmr::string cle(&tampons);
  const uid_t uid = geteuid();
  // The folders reached, the last one holding the next name.
  std::pmr::vector<const std::shared_ptr<const DossierOuvert>*> faits(&tampons);
  if (auto depart = nomSysteme[0] == '/' ? Racine(m) : Courant(m))
    faits.push_back(depart);
  else
    return false;
  // The names still to go, the next one last.
  std::pmr::vector<std::string_view> reste(&tampons);
  Empiler(reste, nomSysteme);
  // As many links as the system itself follows before it gives up.
  int liens = 0;
  while (!reste.empty()) {
    const std::string_view nom = reste.back();
    reste.pop_back();
    if (nom == ".") continue;
    if (nom == "..") {
      // Back to the folder reached before; above the start, its parent.
      if (faits.size() > 1) {
        faits.pop_back();
      } else if ((*faits.front())->Chemin() != "/") {
        const DossierOuvert& depart = **faits.front();
        auto parent = Dossier(m, Parent(depart.Chemin()), depart.Descripteur(), "..");
        if (!parent) return false;
        faits.front() = parent;
      }
      continue;
    }
    const bool dernier = reste.empty();
    const std::shared_ptr<const DossierOuvert>& parent = *faits.back();
    if (dernier && fin == LienFinal::Garde) {
      lieu = {parent, std::string(nom)};
      return true;
    }
    const Vu* vu = nullptr;
    bool present = false;
    if (!Regarder(m, *parent, nom, vu, present, cle)) return false;
    if (!present || !vu) {
      // Nothing there, or a file: the place where it ends.
      if (dernier) {
        lieu = {parent, std::string(nom)};
        return true;
      }
      errno = present ? ENOTDIR : ENOENT;
      return false;
    }
    if (vu->dossier) {
      if (dernier) {
        lieu = {parent, std::string(nom)};
        return true;
      }
      faits.push_back(&vu->dossier);
      continue;
    }
    // A link.
    if (vu->proprietaire != uid && vu->proprietaire != 0) {
      if (dernier && fin == LienFinal::SuiviSur) {
        lieu = {parent, std::string(nom)};
        return true;
      }
      if (suivi == SuiviLiens::Surs) {
        if (lienEtranger) lienEtranger->assign(cle);
        errno = EPERM;
        return false;
      }
    }
    if (++liens > 40) {
      errno = ELOOP;
      return false;
    }
    if (vu->cible[0] == '/') {
      auto racine = Racine(m);
      if (!racine) return false;
      faits.assign(1, racine);
    }
    Empiler(reste, vu->cible);
  }
  // The path names a folder reached by "." or "..", or the root.
  lieu = {*faits.back(), "."};
  return true;
}

std::shared_ptr<const DossierOuvert> OuvrirDossier(const Lieu& lieu) {
  if (lieu.nom == ".") return lieu.dossier;
  MemoireDeTravail travail;
  const auto d = Dossier(travail.m, lieu.Chemin(), lieu.Dossier(), lieu.nom.c_str());
  return d ? *d : nullptr;
}

bool RegarderLien(const Lieu& lieu, LienLu& lu) {
  lu = LienLu();
  if (lieu.nom == ".") return true;
  MemoireDeTravail travail;
  const Vu* vu = nullptr;
  bool present = false;
  std::pmr::string cle;
  if (!Regarder(travail.m, *lieu.dossier, lieu.nom, vu, present, cle)) return false;
  if (present && vu && vu->lien) {
    lu.lien = true;
    lu.proprietaire = vu->proprietaire;
    lu.cible = vu->cible;
  }
  return true;
}

std::shared_ptr<const DossierOuvert> OuvrirParent(const DossierOuvert& dossier) {
  if (dossier.Chemin() == "/") return nullptr;
  MemoireDeTravail travail;
  const auto d = Dossier(travail.m, Parent(dossier.Chemin()), dossier.Descripteur(), "..");
  return d ? *d : nullptr;
}

void OublierLieu(const Lieu& lieu) {
  if (!MemoireActive || lieu.nom == ".") return;
  const std::string chemin = lieu.Chemin(), dessous = chemin + "/";
  std::erase_if(MemoireActive->vus, [&](const auto& e) { return e.first == chemin || e.first.starts_with(dessous); });
}

PorteeResolution::PorteeResolution() {
  if (MemoireActive) return;
  m_memoire = std::make_unique<Memoire>();
  MemoireActive = m_memoire.get();
}

PorteeResolution::~PorteeResolution() {
  if (m_memoire && MemoireActive == m_memoire.get()) MemoireActive = nullptr;
}

}  // namespace plateforme
