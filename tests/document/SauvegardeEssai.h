// Shared by the tests of saves and openings: the files of a folder as a
// map, lattices of zones to save, and children that run as another user.
#pragma once

#include "tests/document/Commun.h"

#include "commun/Utilitaires.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/SommeFichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sauvegarde {

namespace fs = std::filesystem;

// The files of a folder, name to bytes (directories as "<dir>", links as
// "-> target").
using Fichiers = std::map<std::string, std::string>;

inline Fichiers LireDossier(const std::string& dossier) {
  Fichiers f;
  for (const auto& e : fs::directory_iterator(dossier)) {
    const std::string nom = e.path().filename().string();
    if (e.is_symlink())
      f[nom] = "-> " + fs::read_symlink(e.path()).string();
    else if (e.is_fifo())
      f[nom] = "<fifo>";
    else
      f[nom] = e.is_directory() ? "<dir>" : test::LireOctets(e.path().string());
  }
  return f;
}

inline void EcrireDossier(const std::string& dossier, const Fichiers& fichiers) {
  fs::create_directories(dossier);
  for (const auto& [nom, octets] : fichiers) test::EcrireOctets(dossier + "/" + nom, octets);
}

inline unsigned Mode(const std::string& chemin) {
  struct stat st {};
  EXPECT_EQ(stat(chemin.c_str(), &st), 0) << chemin;
  return st.st_mode & 07777u;
}

// Whether a folder holds a name that only a save in progress or an
// interrupted one leaves (temporaries, journal, second names, lock).
inline bool ResteDeSauvegarde(const Fichiers& f) {
  for (const auto& [nom, octets] : f)
    for (const char* suffixe : {".vtmp", ".vsav", ".vold", ".vlck"})
      if (nom.ends_with(suffixe)) return true;
  return false;
}

// An unprivileged user, as the read-only tests run their children.
inline constexpr uid_t Personne = 65534;

// What a child reports of the operation it ran.
struct Rapport {
  int quoi = -1;              // which of the operations started together
  int resultat = -1;          // what the operation returned (-99: no report)
  int zones = -1, arcs = -1;  // a document the operation read or saved
  int boites = 0;             // message boxes shown
  char texte[1024] = "";      // the first one's text
  long long finNs = 0;        // when it ended (monotonic clock)
};
using Operation = std::function<int(Rapport&)>;

inline long long Maintenant() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Runs the operations together, each in a child as its user (only a child
// of root changes user) with the file-creation mask `masque`, released at
// once when all are started. Their reports, in the order they ended.
inline std::vector<Rapport> Ensemble(const std::vector<std::pair<uid_t, Operation>>& operations, mode_t masque) {
  int depart[2], retour[2];
  std::vector<Rapport> rapports;
  if (pipe(depart) != 0) return rapports;
  if (pipe(retour) != 0) return rapports;
  std::fflush(nullptr);
  std::vector<pid_t> enfants;
  for (std::size_t quoi = 0; quoi < operations.size(); ++quoi) {
    const pid_t enfant = fork();
    if (enfant != 0) {
      enfants.push_back(enfant);
      continue;
    }
    // A child that waits for ever fails the test rather than hanging it.
    alarm(120);
    const uid_t uid = operations[quoi].first;
    if (geteuid() == 0 && uid != 0 && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(254);
    umask(masque);
    close(depart[1]);
    close(retour[0]);
    test::Boites().Effacer();
    test::Boites().surImprevue = nullptr;
    char c;
    if (read(depart[0], &c, 1) != 1) _exit(3);
    Rapport r;
    r.quoi = static_cast<int>(quoi);
    r.resultat = operations[quoi].second(r);
    r.finNs = Maintenant();
    const auto& boites = test::Boites().Boites();
    r.boites = static_cast<int>(boites.size());
    if (!boites.empty()) std::snprintf(r.texte, sizeof r.texte, "%s", boites[0].texte.c_str());
    std::fflush(nullptr);
    _exit(write(retour[1], &r, sizeof r) == sizeof r ? 0 : 3);
  }
  close(depart[0]);
  close(retour[1]);
  const std::string signaux(operations.size(), 'g');
  if (write(depart[1], signaux.data(), signaux.size()) != static_cast<ssize_t>(signaux.size())) ADD_FAILURE();
  close(depart[1]);
  Rapport r;
  while (read(retour[0], &r, sizeof r) == sizeof r) rapports.push_back(r);
  close(retour[0]);
  for (const pid_t e : enfants) {
    int etat = 0;
    EXPECT_EQ(waitpid(e, &etat, 0), e);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
  }
  return rapports;
}

// One operation as `uid`, and its report.
inline Rapport Comme(uid_t uid, const Operation& operation) {
  const std::vector<Rapport> r = Ensemble({{uid, operation}}, 022);
  return r.empty() ? Rapport{-1, -99} : r.front();
}

// Runs `operation` in a child as `uid` under the file-creation mask
// `masque`, stopped as a killed program just before the rename number
// `renommage` of its temporaries (1 for the first; 0 lets it finish). Its
// result, or nothing where it stopped there.
inline std::optional<int> OperationArretee(int renommage, const std::function<int()>& operation,
                                           uid_t uid = geteuid(), mode_t masque = 022) {
  static int restant;
  restant = renommage;
  const std::vector<Rapport> r = Ensemble({{uid,
                                            [&](Rapport&) {
                                              plateforme::AvantRemplacement = [](const char*) {
                                                if (--restant == 0) _exit(0);
                                              };
                                              return operation();
                                            }}},
                                          masque);
  if (r.empty()) return std::nullopt;
  return r.front().resultat;
}

// Saves `d` so (OperationArretee). Whether the child stopped there (for 0:
// whether the save succeeded).
inline bool SauvegardeArretee(CDocumentVecteur& d, int renommage, uid_t uid = geteuid(), mode_t masque = 022) {
  const std::optional<int> r = OperationArretee(renommage, [&d] { return d.EcrireFichiers(); }, uid, masque);
  return renommage == 0 ? r == 1 : !r;
}

class TestSauvegarde : public testdoc::TestDocument {
 protected:
  // Three versions of one document for saves that compete: the one saved
  // before, and two larger ones, each with the zones and arcs it reads back as.
  struct VersionsConcurrentes {
    std::unique_ptr<CDocumentVecteur> precedent, grand, moyen;
    std::pair<int, int> versionPrecedente{576, 1200};
    std::pair<int, int> versions[2] = {{8100, 16380}, {4900, 9940}};
    CDocumentVecteur* Sauve(int quoi) const { return quoi == 0 ? grand.get() : moyen.get(); }
  };
  VersionsConcurrentes Concurrentes() {
    VersionsConcurrentes v;
    Quadrillage(24, 3);
    v.precedent = std::move(doc);
    Quadrillage(90, 1);
    v.grand = std::move(doc);
    Quadrillage(70, 3);
    v.moyen = std::move(doc);
    return v;
  }
  // A lattice of n x n square zones (numbers from 20), each side an arc of
  // two vertices: 2 n (n + 1) arcs. Attribute type 1 (key) or 3 (key and
  // value, with its ".txt").
  void Quadrillage(int n, int attribut) {
    doc = std::make_unique<CDocumentVecteur>();
    Creer(0, attribut, 10);
    auto numero = [n](int r, int c) { return r < 0 || c < 0 || r >= n || c >= n ? 2 : 20 + r * n + c; };
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        char cle[16];
        std::snprintf(cle, sizeof cle, "Z%d", numero(r, c));
        AjouterZone(numero(r, c), 100 + 10 * c + 5, 5000 + 10 * r + 5, cle, r + c);
      }
    for (int r = 0; r <= n; ++r)
      for (int c = 0; c < n; ++c)
        AjouterArc({{100.0 + 10 * c, 5000.0 + 10 * r}, {110.0 + 10 * c, 5000.0 + 10 * r}}, numero(r, c),
                   numero(r - 1, c));
    for (int c = 0; c <= n; ++c)
      for (int r = 0; r < n; ++r)
        AjouterArc({{100.0 + 10 * c, 5000.0 + 10 * r}, {100.0 + 10 * c, 5010.0 + 10 * r}}, numero(r, c - 1),
                   numero(r, c));
  }
  // The files of a lattice saved alone as "doc" in a folder of its own.
  Fichiers Sauvegarde(int n, int attribut, const char* nom) {
    Quadrillage(n, attribut);
    const std::string sous = dossier + "/" + nom;
    fs::create_directories(sous);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (sous + "/doc").c_str());
    EXPECT_EQ(doc->EcrireFichiers(), 1);
    return LireDossier(sous);
  }
  // Saves the document under `chemin` (a path without extension), as Save
  // as does; what EcrireFichiers returns.
  int SauverSous(const std::string& chemin) {
    CopierTronque(doc->Chemin, sizeof doc->Chemin, chemin.c_str());
    doc->Modifie = 1;
    return doc->EcrireFichiers();
  }
  // The document at `chemin` as read: its zones and arcs, or -1 when refused.
  std::pair<int, int> Lu(const std::string& chemin) {
    doc = std::make_unique<CDocumentVecteur>();
    if (doc->LireDocument(chemin.c_str()) != 1) return {-1, -1};
    return {doc->NombreObjets, doc->NombreArcs};
  }
};

// The user whose files are at stake, and the other user of the folders.
inline constexpr uid_t Utilisateur = 65533;
inline constexpr uid_t Autre = Personne;

// Changes one byte of the file `chemin` in place, at `position` from its
// start (from its end where negative), its size and last write kept: a
// change within the clock's tick, or one whose times were set back.
// Whether it did.
inline bool ChangerUnOctetSurPlace(const std::string& chemin, long long position) {
  struct stat st {};
  const int fd = open(chemin.c_str(), O_RDWR);
  if (fd < 0) return false;
  char octet = 0;
  const off_t ou = fstat(fd, &st) == 0 ? static_cast<off_t>(position < 0 ? st.st_size + position : position) : -1;
  bool ok = ou >= 0 && pread(fd, &octet, 1, ou) == 1;
  octet ^= 0x55;
  const timespec temps[2] = {st.st_atim, st.st_mtim};
  ok = ok && pwrite(fd, &octet, 1, ou) == 1 && futimens(fd, temps) == 0;
  close(fd);
  return ok;
}

// The marks a save's journal gives a file, as anyone who may look at it
// reads them (stat, and its bytes where they may be read).
inline std::string MarquesDe(const std::string& chemin) {
  struct stat st {};
  EXPECT_EQ(stat(chemin.c_str(), &st), 0) << chemin;
  std::uint64_t somme = 0;
  plateforme::SommeFichier(chemin.c_str(), somme);
  return std::to_string(st.st_ino) + ':' + std::to_string(st.st_size) + ':' + std::to_string(st.st_mtim.tv_sec) +
         ':' + std::to_string(st.st_mtim.tv_nsec) + ':' + std::to_string(somme);
}

// Saves and openings of two users (the tests run as root): the cases lie
// under `racine`, a fresh folder under /tmp, which both may search
// wherever the tests run; another program's save is waited for half a
// second.
class TestDeuxUtilisateurs : public TestSauvegarde {
 protected:
  void SetUp() override {
    TestSauvegarde::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "becoming two users needs root";
    char modele[] = "/tmp/vantrel-deux-XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    racine = modele;
    ASSERT_EQ(chmod(modele, 0755), 0);
    attente = plateforme::AttenteVerrouSauvegarde;
    plateforme::AttenteVerrouSauvegarde = 0.5;
  }
  void TearDown() override {
    plateforme::AttenteVerrouSauvegarde = attente;
    if (!racine.empty()) std::filesystem::remove_all(racine);
    TestSauvegarde::TearDown();
  }

 public:
  // Gives a file, link or folder to `uid`.
  static void Donner(const std::string& chemin, uid_t uid) { ASSERT_EQ(lchown(chemin.c_str(), uid, uid), 0) << chemin; }

  // The document `chemin` opened by `uid`: the report of its zones and arcs.
  Rapport Ouverture(uid_t uid, const std::string& chemin) {
    return Comme(uid, [&](Rapport& rapport) {
      const int lu = doc->LireDocument(chemin.c_str());
      rapport.zones = doc->NombreObjets;
      rapport.arcs = doc->NombreArcs;
      return lu;
    });
  }

  std::string racine;
  double attente = 0;
};

}  // namespace sauvegarde
