#include "platform/Fichier.h"

#include "platform/Cp1252.h"
#include "platform/Curseur.h"
#include "platform/EcritureFichier.h"

#include "tests/common/Test.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using plateforme::OuvrirFichier;
using plateforme::OuvrirSurPlace;

namespace {

std::string Chemin(const char* nom) { return test::Temporaire() + "/" + nom; }

}  // namespace

TEST(ModeTexte, EcritCrLfEtRelitLf) {
  std::string chemin = Chemin("a.txt");
  std::FILE* f = OuvrirSurPlace(chemin.c_str(), "wt");
  ASSERT_TRUE(f);
  std::fprintf(f, ".Version 3\n.Type %d\n", 2);
  std::fputs("fin", f);
  EXPECT_EQ(std::ftell(f), 24);  // raw position: two CR LF pairs
  ASSERT_EQ(std::fclose(f), 0);
  EXPECT_EQ(test::LireOctets(chemin), ".Version 3\r\n.Type 2\r\nfin");

  f = OuvrirFichier(chemin.c_str(), "rt");
  ASSERT_TRUE(f);
  char ligne[64];
  ASSERT_TRUE(std::fgets(ligne, sizeof ligne, f));
  EXPECT_STREQ(ligne, ".Version 3\n");
  EXPECT_EQ(std::ftell(f), 12);
  ASSERT_TRUE(std::fgets(ligne, sizeof ligne, f));
  EXPECT_STREQ(ligne, ".Type 2\n");
  EXPECT_EQ(std::ftell(f), 21);
  // Seeking back to a raw position reads from there.
  ASSERT_EQ(std::fseek(f, 12, SEEK_SET), 0);
  ASSERT_TRUE(std::fgets(ligne, sizeof ligne, f));
  EXPECT_STREQ(ligne, ".Type 2\n");
  std::fclose(f);

  // The same file in binary mode is raw.
  f = OuvrirFichier(chemin.c_str(), "rb");
  ASSERT_TRUE(f);
  ASSERT_TRUE(std::fgets(ligne, sizeof ligne, f));
  EXPECT_STREQ(ligne, ".Version 3\r\n");
  std::fclose(f);
}

TEST(ModeTexte, FichierWindowsLuAvecFscanf) {
  std::string chemin = Chemin("fpconf");
  test::EcrireOctets(chemin, "12\r\n-7\r\nNom de la base\r\n3;\r\n");
  std::FILE* f = OuvrirFichier(chemin.c_str(), "r");
  ASSERT_TRUE(f);
  int a = 0, b = 0, c = 0;
  ASSERT_EQ(std::fscanf(f, "%d%*c", &a), 1);
  ASSERT_EQ(std::fscanf(f, "%d%*c", &b), 1);
  char ligne[64];
  ASSERT_TRUE(std::fgets(ligne, sizeof ligne, f));
  EXPECT_STREQ(ligne, "Nom de la base\n");
  ASSERT_EQ(std::fscanf(f, "%d%*c", &c), 1);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -7);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(std::ftell(f), 26);  // after "3;": the CR LF is still to read
  std::fclose(f);
}

TEST(ModeTexte, CasLimitesDeLecture) {
  struct Cas {
    const char* octets;
    const char* lu;
  } cas[] = {
      {"a\rb\r\n", "a\rb\n"},    // a lone CR stays
      {"a\r", "a\r"},            // CR at the end of the file stays
      {"a\r\r\nb", "a\r\nb"},    // CR before CR LF
      {"ab\x1A" "cd", "ab"},     // Ctrl-Z ends the data
      {"", ""},
  };
  for (const Cas& c : cas) {
    std::string chemin = Chemin("cas.txt");
    test::EcrireOctets(chemin, c.octets);
    std::FILE* f = OuvrirFichier(chemin.c_str(), "rt");
    ASSERT_TRUE(f);
    std::string lu;
    int ch;
    while ((ch = std::fgetc(f)) != EOF) lu += static_cast<char>(ch);
    std::fclose(f);
    EXPECT_EQ(lu, c.lu) << "input " << testing::PrintToString(std::string(c.octets));
  }
}

TEST(ModeTexte, AjoutEtLectureEcriture) {
  std::string chemin = Chemin("journal.txt");
  test::EcrireOctets(chemin, "un\r\n");
  std::FILE* f = OuvrirSurPlace(chemin.c_str(), "a+");
  ASSERT_TRUE(f);
  std::fputs("deux\n", f);
  std::fclose(f);
  EXPECT_EQ(test::LireOctets(chemin), "un\r\ndeux\r\n");

  f = OuvrirSurPlace(chemin.c_str(), "r+");
  ASSERT_TRUE(f);
  ASSERT_EQ(std::fseek(f, 4, SEEK_SET), 0);
  std::fputs("DE", f);
  ASSERT_EQ(std::fseek(f, 0, SEEK_SET), 0);
  char ligne[16];
  ASSERT_TRUE(std::fgets(ligne, sizeof ligne, f));
  ASSERT_TRUE(std::fgets(ligne, sizeof ligne, f));
  EXPECT_STREQ(ligne, "DEux\n");
  std::fclose(f);
}

TEST(ModeTexte, GrosFichierFreadEtFwrite) {
  std::string chemin = Chemin("gros.txt");
  std::string texte;
  for (int i = 0; i < 20000; ++i) texte += "ligne " + std::to_string(i) + "\n";
  std::FILE* f = OuvrirSurPlace(chemin.c_str(), "w");
  ASSERT_TRUE(f);
  ASSERT_EQ(std::fwrite(texte.data(), 1, texte.size(), f), texte.size());
  std::fclose(f);
  EXPECT_EQ(static_cast<std::size_t>(plateforme::TailleFichier(chemin.c_str())), texte.size() + 20000);
  f = OuvrirFichier(chemin.c_str(), "r");
  std::string lu(texte.size() + 10, '\0');
  std::size_t n = std::fread(lu.data(), 1, lu.size(), f);
  std::fclose(f);
  lu.resize(n);
  EXPECT_EQ(lu, texte);
}

TEST(Fichiers, NomsLatin1EtRepertoires) {
  std::string base = test::Temporaire();
  std::string dossier = base + "/R\xE9pertoire";  // "Répertoire" in CP1252
  ASSERT_TRUE(plateforme::CreerRepertoire(dossier.c_str()));
  EXPECT_TRUE(plateforme::EstRepertoire(dossier.c_str()));
  std::string fichier = dossier + "/Donn\xE9" "es.CAR";
  std::FILE* f = OuvrirSurPlace(fichier.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fclose(f);
  // The file system sees the UTF-8 name (escapes: literals are CP1252 here).
  EXPECT_TRUE(std::filesystem::exists(base + "/R\xC3\xA9pertoire/Donn\xC3\xA9" "es.CAR"));
  auto entrees = plateforme::ListerRepertoire(dossier.c_str(), "*.car");
  ASSERT_EQ(entrees.size(), 1u);
  EXPECT_EQ(entrees[0].nom, "Donn\xE9" "es.CAR");
  std::string courant = plateforme::RepertoireCourant();
  ASSERT_TRUE(plateforme::ChangerRepertoire(dossier.c_str()));
  EXPECT_EQ(plateforme::RepertoireCourant(), dossier);
  ASSERT_TRUE(plateforme::ChangerRepertoire(courant.c_str()));
  EXPECT_FALSE(plateforme::ChangerRepertoire((base + "/absent").c_str()));
  EXPECT_EQ(plateforme::RepertoireCourant(), courant);
  EXPECT_FALSE(plateforme::SupprimerRepertoire(dossier.c_str()));  // not empty
  EXPECT_TRUE(plateforme::SupprimerRepertoireRecursif(dossier.c_str()));
  EXPECT_FALSE(plateforme::ExisteChemin(dossier.c_str()));
}

// A name the code page cannot hold (Cyrillic, CJK, bytes that are not
// UTF-8, a control character of its undefined places) comes back from the
// file system marked, never as another name: every call on it is refused
// (EILSEQ), and it is shown as the system holds it. A name the code page
// holds comes back as it is.
TEST(Fichiers, NomsHorsDeLaPageDeCode) {
  const struct {
    const char* nom;
    std::string systeme;  // the name as the file system holds it (UTF-8 where it is)
    bool tenu;
    std::string programme;  // what the program holds, where it holds it
    std::string affiche;    // how a message shows it (UTF-8)
  } cas[] = {
      {"accents", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", true, "\xE9t\xE9 \x80", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
      {"cyrillique", "\xD0\xBA\xD0\xB0\xD1\x80\xD1\x82\xD1\x8B", false, "",
       "\xD0\xBA\xD0\xB0\xD1\x80\xD1\x82\xD1\x8B"},
      {"chinois", "\xE5\x9C\xB0\xE5\x9B\xB3", false, "", "\xE5\x9C\xB0\xE5\x9B\xB3"},
      {"octet hors UTF-8", "caf\xE9", false, "", "caf\xEF\xBF\xBD"},
      {"controle indefini", "a\xC2\x81" "b", false, "", "a\xC2\x81" "b"},
      {"forme trop longue", "\xC0\xAF", false, "", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  const std::string base = test::Temporaire();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string programme = plateforme::CheminProgramme(c.systeme);
    EXPECT_EQ(plateforme::NomIntenable(programme.c_str()), !c.tenu) << programme;
    if (c.tenu) {
      EXPECT_EQ(programme, c.programme);
      EXPECT_EQ(plateforme::CheminSysteme(programme.c_str()), c.systeme);
    }
    // Shown as the system holds it, held or not.
    EXPECT_EQ(plateforme::Cp1252VersUtf8Affiche(programme), c.affiche);
    // A folder of that name, and a folder whose name is what "?" would
    // make of it, holding a file of its own.
    const std::string dossier = base + "/" + c.systeme, autre = base + "/" + std::string(c.systeme.size(), '?');
    std::filesystem::create_directories(dossier);
    std::filesystem::create_directories(autre);
    test::EcrireOctets(dossier + "/f", "sien");
    test::EcrireOctets(autre + "/f", "autre");
    const auto entrees = plateforme::ListerRepertoire(base.c_str());
    const auto trouve = std::find_if(entrees.begin(), entrees.end(), [&](const auto& e) { return e.nom == programme; });
    ASSERT_NE(trouve, entrees.end());
    EXPECT_TRUE(trouve->repertoire);
    const std::string fichier = base + "/" + programme + "/f";
    std::FILE* f = plateforme::OuvrirFichier(fichier.c_str(), "rb");
    if (c.tenu) {
      ASSERT_NE(f, nullptr);
      std::fclose(f);
    } else {
      EXPECT_EQ(f, nullptr);
      EXPECT_EQ(errno, EILSEQ);
      plateforme::EchecEcriture echec;
      EXPECT_FALSE(plateforme::EcrireFichierEntier(fichier.c_str(), "wb", [](std::FILE* g) {
        return std::fputs("ecrit", g) >= 0;
      }, &echec));
      EXPECT_EQ(echec.erreur, EILSEQ);
      EXPECT_EQ(plateforme::OuvrirSurPlace(fichier.c_str(), "ab"), nullptr);
      EXPECT_FALSE(plateforme::SupprimerFichier(fichier.c_str()));
      EXPECT_FALSE(plateforme::ExisteChemin(fichier.c_str()));
      EXPECT_EQ(plateforme::CheminReel(fichier.c_str()), fichier);
    }
    // Neither file was changed, nor another taken for it.
    EXPECT_EQ(test::LireOctets(dossier + "/f"), "sien");
    EXPECT_EQ(test::LireOctets(autre + "/f"), "autre");
    std::filesystem::remove_all(dossier);
    std::filesystem::remove_all(autre);
  }
}

// The user's link to a folder named outside the code page: the doors
// follow it in the system's bytes and write the file it leads to, never
// the one a "?" for each character would name (another user's link there,
// to the private folder, included).
TEST(Fichiers, LienVersUnDossierHorsDeLaPageDeCode) {
  const std::string base = test::Temporaire(), equipe = base + "/equipe", prive = base + "/prive";
  const std::string rapports = "\xD0\xBE\xD1\x82\xD1\x87\xD1\x91\xD1\x82\xD1\x8B";  // six Cyrillic letters
  std::filesystem::create_directories(equipe + "/" + rapports);
  std::filesystem::create_directories(prive);
  test::EcrireOctets(prive + "/report.txt", "prive");
  std::filesystem::create_symlink(prive, equipe + "/??????");
  std::filesystem::create_symlink(equipe + "/" + rapports, base + "/rep");
  const std::string chemin = base + "/rep/report.txt";
  for (const char* porte : {"entier", "sur place"}) {
    SCOPED_TRACE(porte);
    bool ecrit;
    if (std::string(porte) == "entier") {
      ecrit = plateforme::EcrireFichierEntier(chemin.c_str(), "wb", [](std::FILE* f) { return std::fputs("rapport", f) >= 0; });
    } else {
      std::FILE* f = plateforme::OuvrirSurPlace(chemin.c_str(), "wb");
      ecrit = f && std::fputs("rapport", f) >= 0 && std::fclose(f) == 0;
    }
    EXPECT_TRUE(ecrit);
    EXPECT_EQ(test::LireOctets(equipe + "/" + rapports + "/report.txt"), "rapport");
    EXPECT_EQ(test::LireOctets(prive + "/report.txt"), "prive");
    std::filesystem::remove(equipe + "/" + rapports + "/report.txt");
  }
}

// Another user could replace a file through the rights of its folder only
// where he reaches the folder at all: a folder he may write, inside the
// home of a user he may not search, is out of his reach.
TEST(Fichiers, PouvaitRemplacerSeulementCeQuIlAtteint) {
  if (geteuid() != 0) GTEST_SKIP() << "two users need root";
  constexpr uid_t Elle = 65533, Lui = 65534;
  // Under /tmp, which everyone may search, whatever folder the tests run in.
  char modele[] = "/tmp/vantrel-atteint-XXXXXX";
  ASSERT_NE(mkdtemp(modele), nullptr);
  ASSERT_EQ(chmod(modele, 0755), 0);
  const std::string base = modele, maison = base + "/maison", sub = maison + "/sub";
  std::filesystem::create_directories(sub);
  test::EcrireOctets(sub + "/these.txt", "these");
  for (const std::string& nom : {maison, sub, sub + "/these.txt"}) ASSERT_EQ(lchown(nom.c_str(), Elle, Elle), 0);
  ASSERT_EQ(chmod(sub.c_str(), 0777), 0);
  for (const auto& [mode, atteint] : {std::pair{0700u, false}, std::pair{0711u, true}, std::pair{0755u, true}}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(chmod(maison.c_str(), mode), 0);
    EXPECT_EQ(plateforme::PouvaitRemplacer(Lui, Elle, (sub + "/these.txt").c_str()), atteint);
    EXPECT_TRUE(plateforme::PouvaitRemplacer(Elle, Elle, (sub + "/these.txt").c_str()));
  }
  std::filesystem::remove_all(base);
}

// Another user's link standing for a folder on the way (his "team/lien"
// to her private folder, which he cannot even enter): removing, renaming,
// linking, entering and locking through it act on nothing there; through
// her own link they act. A lock beside a file his link names is taken
// there only where he could have put a file himself.
TEST(Fichiers, LesActesNeSuiventPasLeLienDUnAutre) {
  if (geteuid() != 0) GTEST_SKIP() << "two users need root";
  constexpr uid_t Elle = 65533, Lui = 65534;
  char modele[] = "/tmp/vantrel-actes-XXXXXX";
  ASSERT_NE(mkdtemp(modele), nullptr);
  ASSERT_EQ(chmod(modele, 0755), 0);
  const std::string base = modele, equipe = base + "/equipe", prive = base + "/prive", sien = base + "/sien";
  for (const std::string& d : {equipe, prive, prive + "/vide", sien}) std::filesystem::create_directories(d);
  test::EcrireOctets(prive + "/f", "prive");
  test::EcrireOctets(prive + "/perso.car", "prive");
  test::EcrireOctets(sien + "/o.car", "sien");
  for (const std::string& n : {prive, prive + "/vide", prive + "/f", prive + "/perso.car"})
    ASSERT_EQ(lchown(n.c_str(), Elle, Elle), 0);
  ASSERT_EQ(lchown(sien.c_str(), Lui, Lui), 0);
  ASSERT_EQ(chmod(prive.c_str(), 0700), 0);
  ASSERT_EQ(chmod(equipe.c_str(), 0777), 0);
  const auto lien = [&](const std::string& cible, const std::string& nom, uid_t uid) {
    std::filesystem::create_symlink(cible, equipe + "/" + nom);
    ASSERT_EQ(lchown((equipe + "/" + nom).c_str(), uid, uid), 0);
  };
  lien(prive, "lien", Lui);
  lien(prive, "le-sien", Elle);
  lien(prive + "/perso.car", "d.car", Lui);
  lien(sien + "/o.car", "o.car", Lui);
  // A sticky folder open to all, where he keeps a document of his.
  const std::string collant = base + "/collant";
  std::filesystem::create_directories(collant);
  ASSERT_EQ(chmod(collant.c_str(), 01777), 0);
  test::EcrireOctets(collant + "/c.car", "sien");
  ASSERT_EQ(lchown((collant + "/c.car").c_str(), Lui, Lui), 0);
  lien(collant + "/c.car", "c.car", Lui);
  const std::string l = equipe + "/lien";
  const struct {
    const char* acte;
    std::function<bool()> faire;
  } actes[] = {
      {"removal", [&] { return plateforme::SupprimerFichier((l + "/f").c_str()); }},
      {"folder removal", [&] { return plateforme::SupprimerRepertoire((l + "/vide").c_str()); }},
      {"recursive removal", [&] { return plateforme::SupprimerRepertoireRecursif((l + "/vide").c_str()); }},
      {"rename", [&] { return plateforme::RenommerFichier((l + "/f").c_str(), (l + "/g").c_str()); }},
      {"second name", [&] { return plateforme::LierFichier((l + "/f").c_str(), (l + "/g").c_str()); }},
      {"folder made", [&] { return plateforme::CreerRepertoire((l + "/neuf").c_str()); }},
      {"entered", [&] { return plateforme::ChangerRepertoire(l.c_str()); }},
      {"locked", [&] {
         plateforme::VerrouFichier v;
         return v.Prendre((l + "/f.vlck").c_str(), 0) != plateforme::VerrouFichier::Etat::SansVerrou;
       }},
  };
  for (const auto& a : actes) {
    SCOPED_TRACE(a.acte);
    const int code = test::EnfantComme(Elle, [&] { return a.faire() ? 1 : 0; });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(test::LireOctets(prive + "/f"), "prive");
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(prive)) noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    EXPECT_EQ(noms, (std::vector<std::string>{"f", "perso.car", "vide"}));
  }
  // Through her own link, they act.
  EXPECT_EQ(test::EnfantComme(Elle, [&] {
              return plateforme::RenommerFichier((equipe + "/le-sien/f").c_str(), (equipe + "/le-sien/g").c_str()) &&
                             plateforme::RenommerFichier((prive + "/g").c_str(), (prive + "/f").c_str())
                         ? 1
                         : 0;
            }),
            1);
  // His link at a file's name: followed for its lock where he could have
  // put a file there (his own folder, a sticky folder open to all), not
  // into hers.
  EXPECT_EQ(test::EnfantComme(Elle, [&] {
              return plateforme::CheminVerrou(equipe + "/d.car") == equipe + "/d.car.vlck" &&
                             plateforme::CheminVerrou(equipe + "/o.car") == sien + "/o.car.vlck" &&
                             plateforme::CheminVerrou(equipe + "/c.car") == collant + "/c.car.vlck"
                         ? 1
                         : 0;
            }),
            1);
  std::filesystem::remove_all(base);
}

TEST(Fichiers, MotifsWindows) {
  struct Cas {
    const char* nom;
    const char* motif;
    bool attendu;
  } cas[] = {
      {"plan.car", "*.car", true},   {"PLAN.CAR", "*.car", true},  {"plan.carx", "*.car", false},
      {"a.b.c", "*.c", true},        {"abc", "a?c", true},         {"ac", "a?c", false},
      {"", "*", true},               {"x", "", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(plateforme::CorrespondMotif(c.nom, c.motif), c.attendu) << c.nom << " " << c.motif;
}

TEST(Fichiers, LectureRefuseLesPeripheriquesEtLesTubes) {
  // A data file replaced by a device or a pipe must be refused at once, not
  // read for ever or waited on.
  const std::string tube = test::Temporaire() + "/plan.pt";
  ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
  for (const char* mode : {"rb", "rt", "r"}) {
    EXPECT_EQ(OuvrirFichier(tube.c_str(), mode), nullptr) << mode;
    EXPECT_EQ(OuvrirFichier("/dev/zero", mode), nullptr) << mode;
  }
  // Nor is one written: OuvrirFichier writes no file it does not create,
  // and the doors change only regular files.
  errno = 0;
  EXPECT_EQ(OuvrirFichier("/dev/null", "wb"), nullptr);
  EXPECT_EQ(errno, EPERM);
  EXPECT_EQ(OuvrirSurPlace("/dev/null", "wb"), nullptr);
}

namespace {

void Rien(int) {}

// The bytes of runs of the given sizes, and the runs over them.
struct Morceaux {
  explicit Morceaux(const std::vector<std::size_t>& tailles) {
    std::mt19937 alea(11);
    for (std::size_t t : tailles)
      for (std::size_t i = 0; i < t; ++i) octets += static_cast<char>(alea());
    std::size_t debut = 0;
    for (std::size_t t : tailles) {
      runs.push_back({octets.data() + debut, t});
      debut += t;
    }
  }
  std::string octets;
  std::vector<plateforme::MorceauFichier> runs;
};

}  // namespace

// Runs of every size (empty, one byte, more runs than one system call
// takes, long ones) arrive whole and in order through a pipe that takes a
// little at a time, while a timer keeps interrupting the writer: short
// writes and interrupted calls are carried on where they stopped.
TEST(EcritureMorceaux, TubeLentEtAppelsInterrompus) {
  std::vector<std::size_t> tailles;
  for (std::size_t i = 0; i < 3000; ++i) tailles.push_back(i % 7 == 0 ? 0 : i % 97 == 0 ? 40000 + i : i % 300);
  const Morceaux m(tailles);
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  fcntl(tube[1], F_SETPIPE_SZ, 4096);
  std::string recu;
  std::thread lecteur([&] {
    char bloc[3000];
    for (;;) {
      const ssize_t n = read(tube[0], bloc, sizeof bloc);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      recu.append(bloc, static_cast<std::size_t>(n));
      usleep(20);
    }
  });
  // A signal every 100 microseconds to this thread, its call not restarted.
  struct sigaction action = {}, avant = {};
  action.sa_handler = Rien;
  sigaction(SIGALRM, &action, &avant);
  sigevent evenement = {};
  evenement.sigev_notify = SIGEV_THREAD_ID;
  evenement.sigev_signo = SIGALRM;
  evenement._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
  timer_t minuterie;
  ASSERT_EQ(timer_create(CLOCK_MONOTONIC, &evenement, &minuterie), 0);
  const itimerspec periode = {{0, 100000}, {0, 100000}};
  timer_settime(minuterie, 0, &periode, nullptr);
  std::FILE* f = fdopen(tube[1], "wb");
  ASSERT_TRUE(f);
  std::fputs("tete", f);  // what the stream buffers goes first
  const bool ecrit = plateforme::EcrireMorceaux(f, m.runs.data(), m.runs.size());
  timer_delete(minuterie);
  sigaction(SIGALRM, &avant, nullptr);
  std::fclose(f);
  lecteur.join();
  close(tube[0]);
  EXPECT_TRUE(ecrit);
  EXPECT_EQ(recu.size(), 4 + m.octets.size());
  EXPECT_TRUE(recu == "tete" + m.octets);
}

// A full disk is reported (nothing claims success); a text stream writes
// its runs with its own line ends.
TEST(EcritureMorceaux, DisquePleinEtModeTexte) {
  if (plateforme::ExisteChemin("/dev/full")) {
    const Morceaux m({10, 5000, 0, 70000});
    std::FILE* f = std::fopen("/dev/full", "wb");
    ASSERT_TRUE(f);
    errno = 0;
    EXPECT_FALSE(plateforme::EcrireMorceaux(f, m.runs.data(), m.runs.size()));
    EXPECT_EQ(errno, ENOSPC);
    std::fclose(f);
  }
  const std::string chemin = Chemin("morceaux.txt");
  std::FILE* f = OuvrirSurPlace(chemin.c_str(), "wt");
  ASSERT_TRUE(f);
  const plateforme::MorceauFichier lignes[] = {{"un\n", 3}, {"", 0}, {"deux\ntr", 7}, {"ois\n", 4}};
  EXPECT_TRUE(plateforme::EcrireMorceaux(f, lignes, std::size(lignes)));
  std::fclose(f);
  EXPECT_EQ(test::LireOctets(chemin), "un\r\ndeux\r\ntrois\r\n");
}

namespace {

volatile std::sig_atomic_t AttenteVue = 0;

}  // namespace

// A file created with "x" is a new one: whatever lies at the name, a link
// to another file included, makes the creation fail and stays as it was.
TEST(Fichiers, CreationExclusiveNeSuitRien) {
  const std::string d = test::Temporaire();
  test::EcrireOctets(d + "/cible", "garde");
  std::filesystem::create_symlink(d + "/cible", d + "/lien");
  std::filesystem::create_symlink(d + "/absente", d + "/pendant");
  for (const char* nom : {"/cible", "/lien", "/pendant"})
    for (const char* mode : {"wbx", "wtx"}) {
      SCOPED_TRACE(std::string(nom) + " " + mode);
      errno = 0;
      EXPECT_EQ(plateforme::OuvrirFichier((d + nom).c_str(), mode), nullptr);
      EXPECT_EQ(errno, EEXIST);
    }
  EXPECT_EQ(test::LireOctets(d + "/cible"), "garde");
  EXPECT_FALSE(std::filesystem::exists(d + "/absente"));
  std::FILE* f = plateforme::OuvrirFichier((d + "/neuf").c_str(), "wtx");
  ASSERT_NE(f, nullptr);
  std::fputs("a\n", f);
  std::fclose(f);
  EXPECT_EQ(test::LireOctets(d + "/neuf"), "a\r\n");
}

// A temporary whose name no longer holds the file the save wrote (swapped
// for a link to a private file, for another file, or given a second name)
// is neither renamed nor given the mode of the file it would replace: the
// replacement fails with EEXIST and every file stays as it was. The file
// written, still alone at its name, takes the mode and the place.
TEST(Fichier, TemporaireEchangeAvantSonRenommage) {
  const std::string d = test::Temporaire();
  const struct {
    const char* nom;
    void (*echanger)(const std::string& provisoire, const std::string& prive);
  } cas[] = {
      {"inchange", [](const std::string&, const std::string&) {}},
      {"lien vers un fichier prive",
       [](const std::string& p, const std::string& prive) {
         ASSERT_EQ(unlink(p.c_str()), 0);
         std::filesystem::create_symlink(prive, p);
       }},
      {"un autre fichier",
       [](const std::string& p, const std::string&) {
         ASSERT_EQ(unlink(p.c_str()), 0);
         test::EcrireOctets(p, "autre");
       }},
      {"second nom du temporaire",
       [](const std::string& p, const std::string&) { ASSERT_EQ(link(p.c_str(), (p + ".2").c_str()), 0); }},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string sous = d + "/" + std::to_string(k++);
    std::filesystem::create_directories(sous);
    const std::string final = sous + "/d.arc", provisoire = final + ".vtmp", prive = sous + "/prive";
    test::EcrireOctets(final, "avant");
    ASSERT_EQ(chmod(final.c_str(), 0666), 0);
    test::EcrireOctets(prive, "secret");
    ASSERT_EQ(chmod(prive.c_str(), 0600), 0);
    std::FILE* f = plateforme::OuvrirFichier(provisoire.c_str(), "wbx");
    ASSERT_NE(f, nullptr);
    std::fputs("apres", f);
    ASSERT_EQ(std::fclose(f), 0);
    c.echanger(provisoire, prive);
    errno = 0;
    const bool remplace = plateforme::RemplacerFichier(provisoire.c_str(), final.c_str());
    struct stat st {};
    ASSERT_EQ(stat(prive.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(test::LireOctets(prive), "secret");
    if (std::string(c.nom) == "inchange") {
      EXPECT_TRUE(remplace);
      EXPECT_EQ(test::LireOctets(final), "apres");
      ASSERT_EQ(stat(final.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0666u);
    } else {
      EXPECT_FALSE(remplace);
      EXPECT_EQ(errno, EEXIST);
      EXPECT_EQ(test::LireOctets(final), "avant");
      EXPECT_FALSE(std::filesystem::is_symlink(final));
    }
  }
}

// A lock another program holds is waited for under the wait cursor, then
// reported busy. A name where no lock file of a save lies (a link, a
// directory, a pipe) is reported in the way at once, never "no lock here",
// and nothing is done to what lies there. A second name of a private file
// is only locked: taken at once, the file keeps its mode and bytes, and
// only that name goes once done. A lock file this program makes is open
// to every user, whatever the umask.
TEST(Verrou, OccupeAttenduSousLeCurseurDAttente) {
  const std::string d = test::Temporaire();
  const std::string tenu = d + "/tenu.vlck";
  std::filesystem::create_symlink(d + "/ailleurs", d + "/lien.vlck");
  std::filesystem::create_directories(d + "/dossier.vlck");
  ASSERT_EQ(mkfifo((d + "/tube.vlck").c_str(), 0666), 0);
  test::EcrireOctets(d + "/prive", "secret");
  ASSERT_EQ(chmod((d + "/prive").c_str(), 0600), 0);
  ASSERT_EQ(link((d + "/prive").c_str(), (d + "/lie.vlck").c_str()), 0);
  test::VerrouTenuAilleurs ailleurs(tenu);
  ASSERT_TRUE(ailleurs.Pris());
  using Etat = plateforme::VerrouFichier::Etat;
  const struct {
    std::string nom;
    Etat etat;
    bool attente;
  } cas[] = {{tenu, Etat::Occupe, true},
             {d + "/lien.vlck", Etat::Bloque, false},
             {d + "/dossier.vlck", Etat::Bloque, false},
             {d + "/tube.vlck", Etat::Bloque, false},
             {d + "/lie.vlck", Etat::Pris, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    AttenteVue = 0;
    std::signal(SIGALRM, [](int) { AttenteVue = AttenteVue || plateforme::NiveauAttente() > 0; });
    const itimerval minuterie{{0, 50000}, {0, 50000}};
    setitimer(ITIMER_REAL, &minuterie, nullptr);
    plateforme::VerrouFichier v;
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(v.Prendre(c.nom.c_str(), 0.3), c.etat);
    const auto duree = std::chrono::steady_clock::now() - debut;
    const itimerval arret{};
    setitimer(ITIMER_REAL, &arret, nullptr);
    std::signal(SIGALRM, SIG_DFL);
    EXPECT_EQ(AttenteVue != 0, c.attente);
    if (!c.attente) {
      EXPECT_LT(duree, std::chrono::milliseconds(100));
    }
    EXPECT_EQ(plateforme::NiveauAttente(), 0);
  }
  // The private file keeps its mode through its second name.
  struct stat prive {};
  ASSERT_EQ(stat((d + "/prive").c_str(), &prive), 0);
  EXPECT_EQ(prive.st_mode & 0777, 0600u);
  EXPECT_EQ(prive.st_nlink, 1u);
  EXPECT_EQ(test::LireOctets(d + "/prive"), "secret");
  ailleurs.Tuer();
  EXPECT_FALSE(std::filesystem::exists(d + "/ailleurs"));

  // Nowhere to make one (a folder not there): nothing to wait for.
  {
    plateforme::VerrouFichier v;
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(v.Prendre((d + "/absent/x.vlck").c_str(), 5.0), plateforme::VerrouFichier::Etat::SansVerrou);
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1));
  }

  const mode_t masque = umask(077);
  {
    plateforme::VerrouFichier v;
    ASSERT_EQ(v.Prendre((d + "/neuf.vlck").c_str(), 1.0), plateforme::VerrouFichier::Etat::Pris);
    struct stat st {};
    ASSERT_EQ(stat((d + "/neuf.vlck").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u);
  }
  umask(masque);
}
