// The one door for the files the program writes: a file written whole
// replaces the one its name reaches only once every byte is on the disk,
// never through another user's link; a file changed in place is opened only
// when it is a regular file reached through no other user's link; and
// OuvrirFichier opens nothing else for writing.
#include "platform/EcritureFichier.h"

#include "tests/common/Test.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Cause = plateforme::EchecEcriture::Cause;

// The user whose files are at stake (when the tests run as root), and
// another user of a shared folder.
constexpr uid_t Utilisateur = 65533;
constexpr uid_t Autre = 65534;

void Donner(const std::string& chemin, uid_t uid) { ASSERT_EQ(lchown(chemin.c_str(), uid, uid), 0) << chemin; }

// The names of a folder.
std::set<std::string> Noms(const std::string& dossier) {
  std::set<std::string> noms;
  for (const auto& e : fs::directory_iterator(dossier)) noms.insert(e.path().filename().string());
  return noms;
}

bool EcrireApres(std::FILE* f) { return std::fputs("apres", f) >= 0; }

}  // namespace

// Every write mode but the exclusive creation is refused with EPERM, and
// neither the file at the name nor an absent one is touched.
TEST(EcritureFichier, OuvrirFichierNEcritQueCeQuIlCree) {
  const std::string d = test::Temporaire(), present = d + "/present", absent = d + "/absent";
  test::EcrireOctets(present, "garde");
  for (const char* mode : {"w", "wb", "wt", "w+", "w+b", "a", "ab", "a+", "ab+", "r+", "r+b", "rb+", "r+t"})
    for (const std::string& chemin : {present, absent}) {
      SCOPED_TRACE(std::string(mode) + " " + chemin);
      errno = 0;
      EXPECT_EQ(plateforme::OuvrirFichier(chemin.c_str(), mode), nullptr);
      EXPECT_EQ(errno, EPERM);
    }
  EXPECT_EQ(test::LireOctets(present), "garde");
  EXPECT_FALSE(fs::exists(absent));
}

// The file changed in place: what is opened, what is created, and what is
// refused, naming what stands in the way, with the file it would have
// reached left byte for byte. A file with other names is written only in a
// folder of the user's that nobody else may write: elsewhere a second name
// may be another user's, leading to a private file.
TEST(EcritureFichier, OuvertureSurPlace) {
  const bool racine = geteuid() == 0;
  const std::string d = test::Temporaire(), prive = d + "/prive";
  fs::create_directories(prive);
  ASSERT_EQ(chmod(prive.c_str(), 0700), 0);
  const std::string secret = prive + "/secret";
  const struct {
    const char* nom;
    std::function<void(const std::string& nom)> poser;  // what lies at the name
    const char* mode;
    bool autreUtilisateur;  // needs root, to give a link to another user
    const char* contenu;    // what the name reaches once written (nullptr: refused)
    Cause cause;
    const char* enTravers;  // the name the refusal gives, after the folder
    const char* ecrit = "/nom";  // the name written, after the folder
  } cas[] = {
      {"fichier, ajout", [](const std::string& n) { test::EcrireOctets(n, "avant"); }, "ab", false, "avantapres",
       Cause::Aucune, ""},
      {"fichier, mise a jour", [](const std::string& n) { test::EcrireOctets(n, "avant"); }, "r+b", false, "apres",
       Cause::Aucune, ""},
      {"fichier, vide d'abord", [](const std::string& n) { test::EcrireOctets(n, "avant plus long"); }, "wb", false,
       "apres", Cause::Aucune, ""},
      {"absent, cree", [](const std::string&) {}, "a+", false, "apres", Cause::Aucune, ""},
      {"absent, pas de creation en mise a jour", [](const std::string&) {}, "r+", false, nullptr, Cause::Ecriture,
       "/nom"},
      {"fichier, creation seule", [](const std::string& n) { test::EcrireOctets(n, "avant"); }, "wbx", false, nullptr,
       Cause::NomPris, "/nom"},
      {"tube", [](const std::string& n) { ASSERT_EQ(mkfifo(n.c_str(), 0666), 0); }, "ab", false, nullptr,
       Cause::NomPris, "/nom"},
      {"dossier", [](const std::string& n) { fs::create_directories(n); }, "ab", false, nullptr, Cause::NomPris,
       "/nom"},
      {"lien de l'utilisateur", [&](const std::string& n) { fs::create_symlink("prive/secret", n); }, "ab", false,
       "secretapres", Cause::Aucune, ""},
      {"lien d'un autre", [&](const std::string& n) {
         fs::create_symlink(secret, n);
         Donner(n, Autre);
       },
       "ab", true, nullptr, Cause::LienEtranger, "/nom"},
      // A folder on the way is another user's link to the private folder.
      {"dossier d'un autre sur le chemin", [&](const std::string& n) {
         fs::create_directories(n);
         fs::create_symlink(prive, n + "/dossier");
         Donner(n + "/dossier", Autre);
       },
       "ab", true, nullptr, Cause::LienEtranger, "/nom/dossier", "/nom/dossier/secret"},
      // A second name of the private file, in a folder open to all.
      {"second nom dans un dossier partage", [&](const std::string& n) {
         fs::create_directories(n);
         ASSERT_EQ(chmod(n.c_str(), 01777), 0);
         fs::create_hard_link(secret, n + "/fichier");
       },
       "wb", false, nullptr, Cause::NomPris, "/nom/fichier", "/nom/fichier"},
      // The same in another user's folder, which only that user may write.
      {"second nom dans le dossier d'un autre", [&](const std::string& n) {
         fs::create_directories(n);
         ASSERT_EQ(chmod(n.c_str(), 0755), 0);
         fs::create_hard_link(secret, n + "/fichier");
         Donner(n, Autre);
       },
       "r+b", true, nullptr, Cause::NomPris, "/nom/fichier", "/nom/fichier"},
      // Read-only for everyone: the user's protection, against the
      // administrator's changes too, as a save keeps it.
      {"lecture seule pour tous", [&](const std::string& n) {
         test::EcrireOctets(n, "avant");
         ASSERT_EQ(chmod(n.c_str(), 0444), 0);
       },
       "r+b", false, nullptr, Cause::Refuse, "/nom", "/nom"},
      // A backup's second name in the user's own private folder.
      {"second nom dans le dossier prive", [&](const std::string& n) {
         fs::create_directories(n);
         ASSERT_EQ(chmod(n.c_str(), 0700), 0);
         test::EcrireOctets(n + "/original", "avant");
         fs::create_hard_link(n + "/original", n + "/fichier");
       },
       "ab", false, "avantapres", Cause::Aucune, "", "/nom/fichier"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.autreUtilisateur && !racine) continue;
    test::EcrireOctets(secret, "secret");
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
    const std::string nom = d + "/nom";
    c.poser(nom);
    const std::string chemin = d + c.ecrit;
    plateforme::EchecEcriture echec;
    std::FILE* f = plateforme::OuvrirSurPlace(chemin.c_str(), c.mode, &echec);
    if (c.contenu) {
      ASSERT_NE(f, nullptr) << echec.nom;
      EXPECT_TRUE(EcrireApres(f));
      EXPECT_EQ(std::fclose(f), 0);
      EXPECT_EQ(test::LireOctets(chemin), c.contenu);
    } else {
      EXPECT_EQ(f, nullptr);
      if (f) std::fclose(f);
      EXPECT_EQ(echec.cause, c.cause);
      EXPECT_EQ(echec.nom, d + c.enTravers);
      EXPECT_EQ(echec.chemin, chemin);
      // A second name is said as such.
      if (std::string(c.nom).starts_with("second nom")) {
        EXPECT_EQ(echec.infos.noms, 2u);
      }
    }
    // The link of the user's stays a link.
    EXPECT_EQ(fs::is_symlink(nom), std::string(c.nom).starts_with("lien"));
    if (std::string(c.nom) != "lien de l'utilisateur") {
      EXPECT_EQ(test::LireOctets(secret), "secret");
    }
    fs::remove_all(nom);
  }
}

// A file written whole. Whatever fails, the file its name reaches keeps
// every byte and nothing of the write stays beside it; what stands in the
// way is named. The user's own link (not the administrator's: the writes
// run as an ordinary user where the tests run as root) is followed and
// stays. The shared folder is sticky, as a team's folder is: another
// user's link at the temporary's name cannot be taken away.
TEST(EcritureFichier, RemplacementEntier) {
  const bool racine = geteuid() == 0;
  const uid_t qui = racine ? Utilisateur : geteuid();
  char modele[] = "/tmp/vantrel-ecriture-XXXXXX";
  ASSERT_NE(mkdtemp(modele), nullptr);
  const std::string racineCas = modele;
  ASSERT_EQ(chmod(modele, 0755), 0);
  const auto rien = [](const std::string&, const std::string&) {};
  const struct {
    const char* nom;
    std::function<void(const std::string& partage, const std::string& secret)> poser;
    bool autreUtilisateur;  // needs root, to give a link to another user
    std::function<bool(std::FILE*)> ecrire;
    long long limite;       // the size a file may grow to (a full disk)
    const char* atteint;    // what the name reaches at the end (nullptr: no file)
    bool lien;              // whether the name is a link at the end
    Cause cause;
    const char* enTravers;  // the name the failure gives, after the shared folder
    const char* sous = "";  // what the write names beyond the file's name
  } cas[] = {
      {"fichier remplace", rien, false, EcrireApres, 1LL << 40, "apres", false, Cause::Aucune, ""},
      {"lien de l'utilisateur",
       [&](const std::string& p, const std::string&) {
         fs::remove(p + "/f");
         test::EcrireOctets(p + "/ailleurs", "avant");
         fs::create_symlink("ailleurs", p + "/f");
         Donner(p + "/f", qui);
         Donner(p + "/ailleurs", qui);
       },
       false, EcrireApres, 1LL << 40, "apres", true, Cause::Aucune, ""},
      {"ecriture qui echoue", rien, false, [](std::FILE* f) { return EcrireApres(f) && false; }, 1LL << 40, "avant",
       false, Cause::Ecriture, "/f"},
      // The writer does not see the failure: the door finds it on the stream.
      {"disque plein", rien, false,
       [](std::FILE* f) {
         std::fputs(std::string(70000, 'x').c_str(), f);
         return true;
       },
       4096, "avant", false, Cause::Ecriture, "/f"},
      {"tube au nom",
       [](const std::string& p, const std::string&) {
         fs::remove(p + "/f");
         ASSERT_EQ(mkfifo((p + "/f").c_str(), 0666), 0);
       },
       false, EcrireApres, 1LL << 40, nullptr, false, Cause::NomPris, "/f"},
      {"lien d'un autre au nom",
       [](const std::string& p, const std::string& secret) {
         fs::remove(p + "/f");
         fs::create_symlink(secret, p + "/f");
         Donner(p + "/f", Autre);
       },
       true, EcrireApres, 1LL << 40, nullptr, true, Cause::LienEtranger, "/f"},
      {"lien d'un autre au temporaire",
       [](const std::string& p, const std::string& secret) {
         fs::create_symlink(secret, p + "/f.vtmp");
         Donner(p + "/f.vtmp", Autre);
       },
       true, EcrireApres, 1LL << 40, "avant", false, Cause::NomPris, "/f.vtmp"},
      // The name is another user's link to the user's private folder, written
      // as a folder on the way to the private file.
      {"dossier d'un autre sur le chemin",
       [](const std::string& p, const std::string& secret) {
         fs::remove(p + "/f");
         fs::create_symlink(fs::path(secret).parent_path(), p + "/f");
         Donner(p + "/f", Autre);
       },
       true, EcrireApres, 1LL << 40, nullptr, true, Cause::LienEtranger, "/f", "/secret"},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.autreUtilisateur && !racine) continue;
    const std::string dossier = racineCas + "/" + std::to_string(k++), partage = dossier + "/partage",
                      prive = dossier + "/prive", secret = prive + "/secret", chemin = partage + "/f";
    fs::create_directories(partage);
    fs::create_directories(prive);
    test::EcrireOctets(secret, "secret");
    test::EcrireOctets(chemin, "avant");
    for (const std::string& n : {prive, secret, chemin}) Donner(n, qui);
    ASSERT_EQ(chmod(prive.c_str(), 0700), 0);
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
    ASSERT_EQ(chmod(chemin.c_str(), 0640), 0);
    ASSERT_EQ(chmod(partage.c_str(), 01777), 0);
    c.poser(partage, secret);
    const std::set<std::string> avant = Noms(partage);
    // 0: as expected; 1: the write's answer; 2: the cause; 3: the name; 5:
    // the check a set's save makes first.
    const int code = test::EnfantComme(qui, [&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limite{static_cast<rlim_t>(c.limite), static_cast<rlim_t>(c.limite)};
      if (setrlimit(RLIMIT_FSIZE, &limite) != 0) return 4;
      const std::string ecrit = chemin + c.sous;
      // Another user's link is refused by the check before any write too.
      plateforme::EchecEcriture refus;
      if (c.cause == Cause::LienEtranger && (plateforme::PeutEtreRemplace(ecrit.c_str(), &refus) ||
                                             refus.cause != c.cause || refus.nom != partage + c.enTravers))
        return 5;
      plateforme::EchecEcriture echec;
      const bool remplace = plateforme::EcrireFichierEntier(ecrit.c_str(), "wb", c.ecrire, &echec);
      if (remplace != (c.cause == Cause::Aucune)) return 1;
      if (echec.cause != c.cause) return 2;
      if (!remplace && echec.nom != partage + c.enTravers) return 3;
      return 0;
    });
    EXPECT_EQ(code, 0) << "1: the answer, 2: the cause, 3: the name said, 5: the check first";
    EXPECT_EQ(test::LireOctets(secret), "secret");
    if (c.atteint) {
      EXPECT_EQ(test::LireOctets(chemin), c.atteint);
    }
    EXPECT_EQ(fs::is_symlink(chemin), c.lien);
    // No name more nor less, whatever happened: nothing left behind.
    EXPECT_EQ(Noms(partage), avant);
    if (std::string(c.nom) == "fichier remplace") {
      struct stat st {};
      ASSERT_EQ(stat(chemin.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
  }
  fs::remove_all(racineCas);
}

// A write whose rename fails (a folder put at the file's name while it was
// written): the file's place keeps what lies there, and the temporary goes.
TEST(EcritureFichier, RenommageQuiEchoueRetireLeTemporaire) {
  const std::string d = test::Temporaire(), chemin = d + "/f";
  test::EcrireOctets(chemin, "avant");
  plateforme::EchecEcriture echec;
  EXPECT_FALSE(plateforme::EcrireFichierEntier(chemin.c_str(), "wb", [&](std::FILE* f) {
    fs::remove(chemin);
    fs::create_directories(chemin + "/dedans");
    return EcrireApres(f);
  }, &echec));
  EXPECT_EQ(echec.cause, Cause::Ecriture);
  EXPECT_TRUE(fs::is_directory(chemin + "/dedans"));
  EXPECT_EQ(Noms(d), std::set<std::string>{"f"});
}

namespace {

// A disk that fails one forcing: the `Rang`-th call (counted in `Appels`),
// with EIO; `EchecDossier` tells whether it was a folder's.
int Rang = 0, Appels = 0;
bool EchecDossier = false;
int ForcerSaufUneFois(int fd) {
  if (++Appels != Rang) return fsync(fd);
  struct stat st {};
  EchecDossier = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  errno = EIO;
  return -1;
}

}  // namespace

// A disk that fails to force what it was given once, at each forcing of a
// file written whole in turn: before the rename, the file keeps its bytes
// and the write failed; after it (the folder's names), the file is written,
// and the write says so, with the warning that the disk did not confirm it.
// Never a failure said of a file replaced.
TEST(EcritureFichier, ForcageQuiEchoue) {
  const std::string d = test::Temporaire(), chemin = d + "/f";
  int (*const original)(int) = plateforme::ForcerDescripteur;
  plateforme::ForcerDescripteur = ForcerSaufUneFois;
  bool averti = false;
  for (Rang = 1;; ++Rang) {
    SCOPED_TRACE("forcing " + std::to_string(Rang) + " fails");
    test::EcrireOctets(chemin, "avant");
    Appels = 0;
    EchecDossier = false;
    plateforme::EchecEcriture echec;
    const bool ecrit = plateforme::EcrireFichierEntier(chemin.c_str(), "wb", EcrireApres, &echec);
    const bool echoue = Appels >= Rang;
    const std::string lu = test::LireOctets(chemin);
    EXPECT_EQ(ecrit, lu == "apres") << "read " << lu;
    EXPECT_EQ(echec.Echoue(), !ecrit);
    if (!ecrit) {
      EXPECT_EQ(lu, "avant");
      EXPECT_EQ(echec.erreur, EIO);
    }
    EXPECT_EQ(echec.nonConfirme, ecrit && echoue);
    if (echec.nonConfirme) {
      EXPECT_TRUE(EchecDossier);
      EXPECT_EQ(echec.erreur, EIO);
    }
    averti = averti || echec.nonConfirme;
    EXPECT_EQ(Noms(d), std::set<std::string>{"f"});
    // Once no forcing failed, every one has been tried.
    if (!echoue) break;
  }
  plateforme::ForcerDescripteur = original;
  EXPECT_TRUE(averti) << "no failure after the rename was tried";
}

// A folder on the way to the file, the user's own inside a team's folder
// that everyone may write, is swapped for another user's link to the same
// place in the user's private tree, at each call a door makes to the file
// system in turn. The write lands in the folder it first reached (the
// user's, under whichever name it now has), or is refused, naming the
// link; the private tree keeps every byte and gets no name.
TEST(EcritureFichier, DossierEchangeEnCoursDEcriture) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's link needs root";
  char modele[] = "/tmp/vantrel-echange-XXXXXX";
  ASSERT_NE(mkdtemp(modele), nullptr);
  const std::string racineCas = modele;
  ASSERT_EQ(chmod(modele, 0755), 0);
  const struct {
    const char* nom;
    std::function<bool(const char*)> ecrire;  // whether the door wrote
    const char* ecrit;                        // what the file then holds
  } cas[] = {
      {"fichier entier",
       [](const char* chemin) { return plateforme::EcrireFichierEntier(chemin, "wb", EcrireApres); }, "apres"},
      {"ajout sur place",
       [](const char* chemin) {
         std::FILE* f = plateforme::OuvrirSurPlace(chemin, "ab");
         return f && EcrireApres(f) && std::fclose(f) == 0;
       },
       "EQUIPEapres"},
      {"mise a jour sur place",
       [](const char* chemin) {
         std::FILE* f = plateforme::OuvrirSurPlace(chemin, "r+b");
         return f && std::fputs("NOUVE", f) >= 0 && std::fclose(f) == 0;
       },
       "NOUVEE"},
  };
  int k = 0;
  for (const auto& c : cas) {
    const auto preparer = [&](int n) {
      const std::string dossier = racineCas + "/" + std::to_string(k) + "-" + std::to_string(n);
      const std::string equipe = dossier + "/equipe", prive = dossier + "/prive";
      fs::create_directories(equipe + "/sien");
      fs::create_directories(prive + "/sien");
      test::EcrireOctets(equipe + "/sien/f", "EQUIPE");
      test::EcrireOctets(prive + "/sien/f", "PRIVEF");
      fs::create_symlink(prive + "/sien", equipe + "/x");
      for (const std::string& nom : {equipe + "/sien", equipe + "/sien/f", prive, prive + "/sien", prive + "/sien/f"})
        Donner(nom, Utilisateur);
      Donner(equipe + "/x", Autre);
      EXPECT_EQ(chmod(equipe.c_str(), 0777), 0);
      EXPECT_EQ(chmod(prive.c_str(), 0700), 0);
      return dossier;
    };
    // The calls the write makes, counted once without a swap.
    const std::string compte = preparer(0);
    const int appels = test::EnfantComme(Utilisateur, [&] {
      const test::EchangeAuRang echange(compte + "/equipe/sien", compte + "/equipe/x", 0);
      const bool ecrit = c.ecrire((compte + "/equipe/sien/f").c_str());
      return ecrit ? std::min(echange.Appels(), 250) : 255;
    });
    ASSERT_GT(appels, 2) << c.nom;
    ASSERT_LT(appels, 250) << c.nom;
    for (int n = 1; n <= appels + 1; ++n) {
      SCOPED_TRACE(std::string(c.nom) + ", swapped before call " + std::to_string(n));
      const std::string dossier = preparer(n);
      // His link "x" and her folder "sien" exchange their names before
      // the n-th call.
      const int code = test::EnfantComme(Utilisateur, [&] {
        const test::EchangeAuRang echange(dossier + "/equipe/sien", dossier + "/equipe/x", n);
        return c.ecrire((dossier + "/equipe/sien/f").c_str()) ? 0 : 1;
      });
      ASSERT_TRUE(code == 0 || code == 1) << code;
      // The private tree as it was.
      EXPECT_EQ(test::LireOctets(dossier + "/prive/sien/f"), "PRIVEF");
      EXPECT_EQ(Noms(dossier + "/prive/sien"), std::set<std::string>{"f"});
      // The user's folder, wherever it now lies: written, or as it was.
      // The swap took place, but where it was due after the last call.
      const bool echange = fs::is_symlink(dossier + "/equipe/sien");
      EXPECT_EQ(echange, n <= appels);
      const std::string sien = dossier + (echange ? "/equipe/x" : "/equipe/sien");
      EXPECT_EQ(test::LireOctets(sien + "/f"), code == 0 ? c.ecrit : "EQUIPE");
      EXPECT_EQ(Noms(sien), std::set<std::string>{"f"});
    }
    ++k;
  }
  fs::remove_all(racineCas);
}
