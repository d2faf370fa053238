// A save replaces the document's files (and an export the Shapefile's) as
// one set: whatever stops it, the files read back as the previous version
// whole or the new one whole, a failed save leaves the previous bytes, and
// the files keep their modes.
#include "tests/document/SauvegardeEssai.h"

#include "commun/EcritureRemplacement.h"
#include "commun/Utilitaires.h"
#include "document/FichiersDocumentOutils.h"
#include "document/RemplacementFichiers.h"
#include "platform/Fichier.h"
#include "platform/Lieu.h"
#include "platform/SommeFichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using testdoc::TestDocument;

namespace {

using namespace sauvegarde;

// Runs `fonction` in a child process that may not write `dossier`, as a
// read-only copy of the user's own files: the folder and its files are
// given to an unprivileged user (a child of root, who writes anywhere, runs
// as that user) and the folder made read-only. What `fonction` returns,
// or -99 when the child reported nothing.
int EnfantSansEcriture(const std::string& dossier, const std::function<int()>& fonction) {
  if (geteuid() == 0) {
    for (const auto& e : fs::directory_iterator(dossier))
      if (lchown(e.path().c_str(), Personne, Personne) != 0) return -1;
    if (chown(dossier.c_str(), Personne, Personne) != 0) return -1;
  }
  if (chmod(dossier.c_str(), 0555) != 0) return -1;
  const int code = Comme(Personne, [&](Rapport&) { return fonction(); }).resultat;
  chmod(dossier.c_str(), 0755);
  return code;
}

const char* const MessageDisquePlein =
    "Erreur d'\xe9"
    "criture dans le fichier ! Disque plein ?";

using SauvegardeEnUnPasTest = TestSauvegarde;

// Every state a save can leave when it is stopped between two of its steps,
// on a file system with second names and on one without (the previous
// versions kept as copies): a real save of a 40 x 40 lattice with keys and
// values (its ".txt" is new) over a 30 x 30 one with keys, stopped before
// its first rename, then brought to each state by its own steps (renames
// and removals, which keep what the journal marks). Each opens as one
// version whole, the save's names gone: the previous one until the last
// file has reached its name, the opening saying that the save did not
// happen once the journal was written; the new one from then on. The same
// in a place this program may not write (the version read where it lies,
// nothing changed), and with the journal cut short by a power cut.
TEST_F(SauvegardeEnUnPasTest, EtatsDUneSauvegardeInterrompue) {
  const Fichiers ancien = Sauvegarde(30, 1, "ancien"), nouveau = Sauvegarde(40, 3, "nouveau");
  const std::pair<int, int> versionAncienne{900, 1860}, versionNouvelle{1600, 3280};
  const char* const gardes[] = {".car", ".zon", ".arc"};
  using Pas = std::function<void(const std::string&)>;
  const auto renommer = [](const char* de, const char* vers) {
    return [de, vers](const std::string& d) { ASSERT_EQ(std::rename((d + de).c_str(), (d + vers).c_str()), 0); };
  };
  const auto retirer = [](std::vector<std::string> noms) {
    return [noms](const std::string& d) {
      for (const std::string& n : noms) ASSERT_EQ(unlink((d + n).c_str()), 0) << n;
    };
  };
  // The kept versions as the save holds them before the journal records
  // them: second names, or copies not yet at their names.
  const auto gardesAvantJournal = [&](bool copies) -> Pas {
    if (!copies) return [](const std::string&) {};
    return [](const std::string& d) {
      for (const char* e : {".car", ".zon", ".arc"})
        ASSERT_EQ(std::rename((d + "/doc" + e + ".vold").c_str(), (d + "/doc" + e + ".vold.vtmp").c_str()), 0);
    };
  };
  enum Attendu { Ancienne, AncienneDite, Nouvelle };
  struct Etat {
    const char* nom;
    std::function<std::vector<Pas>(bool copies)> pas;
    Attendu attendu;
  };
  const Pas sansJournal = retirer({"/doc.car.vsav"});
  const Etat etats[] = {
      {"temporaires ecrits",
       [&](bool) -> std::vector<Pas> {
         return {sansJournal, retirer({"/doc.car.vold", "/doc.zon.vold", "/doc.arc.vold"})};
       },
       Ancienne},
      {"versions gardees, journal pas encore ecrit",
       [&](bool copies) -> std::vector<Pas> { return {sansJournal, gardesAvantJournal(copies)}; }, Ancienne},
      {"journal ecrit, copies pas encore a leur nom",
       [&](bool copies) -> std::vector<Pas> { return {gardesAvantJournal(copies)}; }, AncienneDite},
      {"journal en place", [](bool) -> std::vector<Pas> { return {}; }, AncienneDite},
      {".arc remplace", [&](bool) -> std::vector<Pas> { return {renommer("/doc.arc.vtmp", "/doc.arc")}; },
       AncienneDite},
      {".zon remplace",
       [&](bool) -> std::vector<Pas> {
         return {renommer("/doc.arc.vtmp", "/doc.arc"), renommer("/doc.zon.vtmp", "/doc.zon")};
       },
       AncienneDite},
      {".txt en place",
       [&](bool) -> std::vector<Pas> {
         return {renommer("/doc.arc.vtmp", "/doc.arc"), renommer("/doc.zon.vtmp", "/doc.zon"),
                 renommer("/doc.txt.vtmp", "/doc.txt")};
       },
       AncienneDite},
      {".car remplace",
       [&](bool) -> std::vector<Pas> {
         return {renommer("/doc.arc.vtmp", "/doc.arc"), renommer("/doc.zon.vtmp", "/doc.zon"),
                 renommer("/doc.txt.vtmp", "/doc.txt"), renommer("/doc.car.vtmp", "/doc.car")};
       },
       Nouvelle},
      {"versions gardees retirees, journal encore la",
       [&](bool) -> std::vector<Pas> {
         return {renommer("/doc.arc.vtmp", "/doc.arc"), renommer("/doc.zon.vtmp", "/doc.zon"),
                 renommer("/doc.txt.vtmp", "/doc.txt"), renommer("/doc.car.vtmp", "/doc.car"),
                 retirer({"/doc.car.vold", "/doc.zon.vold", "/doc.arc.vold"})};
       },
       Nouvelle},
  };
  char modele[] = "/tmp/vantrel-etats-XXXXXX";
  ASSERT_NE(mkdtemp(modele), nullptr);
  const std::string lectureSeule = modele;
  ASSERT_EQ(chmod(modele, 0755), 0);
  const auto lienOriginal = plateforme::FaireLienPhysique;
  int k = 0;
  for (const bool copies : {false, true})
    for (const Etat& e : etats) {
      SCOPED_TRACE(std::string(e.nom) + (copies ? ", copies" : ", second names"));
      // The save stopped in `d`, brought to the state; the journal cut to
      // half its length where asked.
      const auto preparer = [&](const std::string& d, bool coupe) {
        EcrireDossier(d, ancien);
        Quadrillage(40, 3);
        CopierTronque(doc->Chemin, sizeof doc->Chemin, (d + "/doc").c_str());
        if (copies) plateforme::FaireLienPhysique = [](int, const char*, int, const char*) { return errno = EPERM, -1; };
        const bool arretee = SauvegardeArretee(*doc, 1);
        plateforme::FaireLienPhysique = lienOriginal;
        ASSERT_TRUE(arretee);
        for (const char* g : gardes) {
          struct stat st {};
          ASSERT_EQ(stat((d + "/doc" + g + ".vold").c_str(), &st), 0);
          EXPECT_EQ(st.st_nlink, copies ? 1u : 2u) << g;
        }
        for (const Pas& p : e.pas(copies)) p(d);
        if (coupe) {
          const std::string journal = test::LireOctets(d + "/doc.car.vsav");
          test::EcrireOctets(d + "/doc.car.vsav", journal.substr(0, journal.size() / 2));
        }
      };
      const std::pair<int, int> attendu = e.attendu == Nouvelle ? versionNouvelle : versionAncienne;
      const auto ditBien = [&](const std::string& d) {
        const auto& boites = test::Boites().Boites();
        if (e.attendu != AncienneDite) return boites.empty();
        return boites.size() == 1 &&
               boites[0].texte.find("Le dernier enregistrement de " + d + "/doc.car") != std::string::npos;
      };

      const std::string sous = dossier + "/etat" + std::to_string(k);
      preparer(sous, false);
      Fichiers prepare = LireDossier(sous);
      prepare.erase("doc.car.vlck");  // the killed save's lock, taken and let go
      test::Boites().Effacer();
      if (e.attendu == AncienneDite) test::Boites().Repondre(IDOK);
      EXPECT_EQ(Lu(sous + "/doc"), attendu);
      EXPECT_TRUE(ditBien(sous));
      // The new header, saved now, bears the time of this save. Without a
      // journal the opening leaves the save's names (the next save takes
      // them away).
      const auto sansDate = [](Fichiers f) {
        if (f.count("doc.car")) f["doc.car"] = "";
        return f;
      };
      EXPECT_TRUE(e.attendu == Nouvelle    ? sansDate(LireDossier(sous)) == sansDate(nouveau)
                  : e.attendu == Ancienne ? LireDossier(sous) == prepare
                                          : LireDossier(sous) == ancien);

      const std::string seule = lectureSeule + "/etat" + std::to_string(k);
      preparer(seule, false);
      const Fichiers avant = LireDossier(seule);
      const int code = EnfantSansEcriture(seule, [&] {
        test::Boites().Effacer();
        test::Boites().Repondre(IDOK);
        const bool bien = Lu(seule + "/doc") == attendu && ditBien(seule);
        test::Boites().Effacer();
        return bien ? 0 : 1;
      });
      EXPECT_EQ(code, 0) << "read-only";
      EXPECT_TRUE(LireDossier(seule) == avant) << "read-only";

      // Cut short, the journal confirms nothing: every version kept goes back.
      if (e.attendu != Ancienne && e.attendu != Nouvelle) {
        const std::string coupe = sous + "-coupe";
        preparer(coupe, true);
        test::Boites().Effacer();
        test::Boites().Repondre(IDOK);
        EXPECT_EQ(Lu(coupe + "/doc"), versionAncienne);
        EXPECT_TRUE(ditBien(coupe));
        Fichiers reste = LireDossier(coupe);
        if (reste.count("doc.txt") && !ancien.count("doc.txt")) reste.erase("doc.txt");
        EXPECT_TRUE(reste == ancien);
      }
      ++k;
    }
  fs::remove_all(lectureSeule);
}

// Every state a save of the earlier form (its journal without marks) can
// leave when it is stopped between two of its steps (the files of two real
// saves, a 30 x 30 lattice with keys saved over by a 40 x 40 one with keys
// and values, so that its ".txt" is new), read back: each opens as one
// version whole, and the save's other names are gone. Until every file has
// reached its name the previous version comes back, and the opening says
// that the last save did not happen; from then on (no temporary left, the
// journal still there) the new one is kept. That save removed its journal
// before its kept versions: those left without a journal refuse the
// opening, named.
TEST_F(SauvegardeEnUnPasTest, EtatsDUneSauvegardeInterrompueAncienneForme) {
  const Fichiers ancien = Sauvegarde(30, 1, "ancien"), nouveau = Sauvegarde(40, 3, "nouveau");
  ASSERT_EQ(ancien.size(), 3u);
  ASSERT_EQ(nouveau.size(), 4u);
  const std::pair<int, int> versionAncienne{900, 1860}, versionNouvelle{1600, 3280};
  // The journal as the save writes it: the files in the order they are
  // registered, "A" for those that had a previous version.
  const std::string journal = "A doc.car\nN doc.txt\nA doc.zon\nA doc.arc\n";
  auto moitie = [](const std::string& s) { return s.substr(0, s.size() / 2); };
  auto N = [&](const char* e) { return nouveau.at(std::string("doc") + e); };
  auto A = [&](const char* e) { return ancien.at(std::string("doc") + e); };

  // Each step adds to or changes the files of the one before.
  enum Attendu { Ancienne, AncienneDite, Nouvelle, Refusee };
  struct Etape {
    const char* nom;
    std::function<void(Fichiers&)> faire;
    Attendu attendu;
  };
  const Etape etapes[] = {
      {"temporaires en cours d'ecriture",
       [&](Fichiers& f) {
         f["doc.car.vtmp"] = "";
         f["doc.txt.vtmp"] = N(".txt");
         f["doc.zon.vtmp"] = moitie(N(".zon"));
       },
       Ancienne},
      {"temporaires complets",
       [&](Fichiers& f) {
         f["doc.zon.vtmp"] = N(".zon");
         f["doc.arc.vtmp"] = N(".arc");
         f["doc.car.vtmp"] = N(".car");
       },
       Ancienne},
      {"journal en cours d'ecriture", [&](Fichiers& f) { f["doc.car.vsav.vtmp"] = moitie(journal); }, Ancienne},
      {"journal en place",
       [&](Fichiers& f) {
         f.erase("doc.car.vsav.vtmp");
         f["doc.car.vsav"] = journal;
       },
       AncienneDite},
      {"copie de l'ancien .car en cours", [&](Fichiers& f) { f["doc.car.vold.vtmp"] = moitie(A(".car")); },
       AncienneDite},
      {"anciens fichiers gardes",
       [&](Fichiers& f) {
         f.erase("doc.car.vold.vtmp");
         for (const char* e : {".car", ".zon", ".arc"}) f[std::string("doc") + e + ".vold"] = A(e);
       },
       AncienneDite},
      // The mix of the old reader: a new ".arc" beside the old ".zon" and ".car".
      {".arc remplace",
       [&](Fichiers& f) {
         f.erase("doc.arc.vtmp");
         f["doc.arc"] = N(".arc");
       },
       AncienneDite},
      {".zon remplace",
       [&](Fichiers& f) {
         f.erase("doc.zon.vtmp");
         f["doc.zon"] = N(".zon");
       },
       AncienneDite},
      {".txt en place (sans version precedente)",
       [&](Fichiers& f) {
         f.erase("doc.txt.vtmp");
         f["doc.txt"] = N(".txt");
       },
       AncienneDite},
      {".car remplace, journal encore la",
       [&](Fichiers& f) {
         f.erase("doc.car.vtmp");
         f["doc.car"] = N(".car");
       },
       Nouvelle},
      {"journal retire", [&](Fichiers& f) { f.erase("doc.car.vsav"); }, Refusee},
      {"anciens fichiers retires",
       [&](Fichiers& f) {
         for (const char* e : {".car", ".zon", ".arc"}) f.erase(std::string("doc") + e + ".vold");
       },
       Nouvelle},
  };
  // Read-only states lie under /tmp, where an unprivileged user reaches them.
  char modele[] = "/tmp/vantrel-lecture-seule-XXXXXX";
  ASSERT_NE(mkdtemp(modele), nullptr);
  const std::string lectureSeule = modele;
  ASSERT_EQ(chmod(modele, 0755), 0);
  Fichiers etat = ancien;
  int k = 0;
  for (const Etape& e : etapes) {
    SCOPED_TRACE(e.nom);
    e.faire(etat);
    const std::string sous = dossier + "/etat" + std::to_string(k++);
    EcrireDossier(sous, etat);
    const std::pair<int, int> attendu = e.attendu == Refusee    ? std::make_pair(-1, -1)
                                        : e.attendu == Nouvelle ? versionNouvelle
                                                                : versionAncienne;
    // The box the opening shows, if any.
    const auto ditBien = [&](const std::string& doc) {
      const auto& boites = test::Boites().Boites();
      if (e.attendu == Ancienne || e.attendu == Nouvelle) return boites.empty();
      const std::string texte = e.attendu == Refusee ? doc + ".car.vold, une version" : "Le dernier enregistrement de " + doc + ".car";
      return boites.size() == 1 && boites[0].texte.find(texte) != std::string::npos;
    };

    // The same state in a place this program may not write: the version
    // is read as it lies, the disk left as it is.
    const std::string seule = lectureSeule + "/etat" + std::to_string(k);
    EcrireDossier(seule, etat);
    const int code = EnfantSansEcriture(seule, [&] {
      test::Boites().Effacer();
      test::Boites().Repondre(IDOK);
      return Lu(seule + "/doc") == attendu && ditBien(seule + "/doc") ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "read-only";
    EXPECT_TRUE(LireDossier(seule) == etat) << "read-only";

    // The journal cut short by a power cut (empty, or its first line cut)
    // confirmed nothing: the previous version comes back.
    if (etat.count("doc.car.vsav"))
      for (std::size_t longueur : {std::size_t{0}, std::size_t{12}}) {
        SCOPED_TRACE("journal cut to " + std::to_string(longueur));
        Fichiers coupe = etat;
        coupe["doc.car.vsav"] = journal.substr(0, longueur);
        const std::string dossierCoupe = sous + "-coupe" + std::to_string(longueur);
        EcrireDossier(dossierCoupe, coupe);
        test::Boites().Effacer();
        test::Boites().Repondre(IDOK);
        EXPECT_EQ(Lu(dossierCoupe + "/doc"), versionAncienne);
        ASSERT_EQ(test::Boites().Boites().size(), 1u);
        EXPECT_NE(test::Boites().Boites()[0].texte.find("Le dernier enregistrement de " + dossierCoupe + "/doc.car"),
                  std::string::npos);
        // The previous files are back; the new ".txt", which had none, may stay.
        Fichiers reste = LireDossier(dossierCoupe);
        if (reste.count("doc.txt") && !ancien.count("doc.txt")) reste.erase("doc.txt");
        EXPECT_TRUE(reste == ancien);
      }

    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(Lu(sous + "/doc"), attendu);
    EXPECT_TRUE(ditBien(sous + "/doc"));
    // Only the files of that version remain, as they were saved (nothing
    // changes where the opening is refused). Without a journal nothing is
    // removed: a journal beside a name that leads here may need the
    // temporaries; the next save takes them away.
    EXPECT_TRUE(LireDossier(sous) == (e.attendu == Refusee || e.attendu == Ancienne ? etat
                                      : e.attendu == Nouvelle                       ? nouveau
                                                                                    : ancien));
    if (e.attendu == Ancienne) {
      Quadrillage(40, 3);
      ASSERT_EQ(SauverSous(sous + "/doc"), 1);
      EXPECT_FALSE(ResteDeSauvegarde(LireDossier(sous)));
      EXPECT_EQ(Lu(sous + "/doc"), versionNouvelle);
    }
  }

  fs::remove_all(lectureSeule);

  // A previous file that cannot be put back (something in the way of its
  // name): the previous version is read where it lies, not as a mix, and
  // the journal is kept for a later try.
  Fichiers bloque = ancien;
  bloque.erase("doc.arc");
  bloque["doc.arc.vold"] = A(".arc");
  bloque["doc.zon"] = N(".zon");
  bloque["doc.zon.vold"] = A(".zon");
  bloque["doc.car.vold"] = A(".car");
  bloque["doc.car.vsav"] = journal;
  const std::string sous = dossier + "/bloque";
  EcrireDossier(sous, bloque);
  fs::create_directories(sous + "/doc.arc/plein");
  test::Boites().Effacer();
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(Lu(sous + "/doc"), versionAncienne);
  EXPECT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_TRUE(fs::exists(sous + "/doc.car.vsav"));

}

// Journals that no save writes, each beside the previous version saved
// whole: the opening is refused, naming the journal, and nothing on the
// disk changes. An undo stopped part way goes on. A file another put at
// the kept version's name of a file that had none says nothing of the
// journal: followed, it leaves that file alone. And the first save of a
// document stopped once every file had reached its name: it is kept and
// opens as saved; stopped before, it is undone and the opening says the
// document is gone.
TEST_F(SauvegardeEnUnPasTest, JournauxQuUneSauvegardeNEcritPas) {
  const Fichiers ancien = Sauvegarde(3, 1, "ancien"), nouveau = Sauvegarde(4, 3, "nouveau");
  const std::pair<int, int> versionAncienne{9, 24}, versionNouvelle{16, 40}, refus{-1, -1};
  const std::string premiere = "N doc.car\nN doc.txt\nN doc.zon\nN doc.arc\n";
  const char* const illisible = "doc.car.vsav n'est pas tel qu'un enregistrement l'\xe9"
                                "crit";
  const char* const annulee = "doc.car a \xe9t\xe9 interrompu et n'a pas eu lieu";
  const struct {
    const char* nom;
    Fichiers ajout;         // over the previous version, or over the new one alone
    bool sauvegardeNeuve;   // the new version's files alone: a first save
    const char* retire;     // a file not there ("" for none)
    std::pair<int, int> lu; // what opens ({-1, -1}: nothing, said)
    const char* dit;        // what the box says after the folder's name ("": no box)
    const char* reste;      // "inchange", "ancien", "nouveau", "vide"
    Fichiers resteEnPlus;   // and these files
  } cas[] = {
      {"un nom deux fois", {{"doc.car.vsav", "A doc.car\nN doc.car\n"}, {"doc.car.vold", ancien.at("doc.car")}},
       false, "", refus, illisible, "inchange", {}},
      {"nom hors du document", {{"doc.car.vsav", "N autre.dat\n"}, {"autre.dat", "garde"}}, false, "", refus,
       illisible, "inchange", {}},
      {"ligne de marque inconnue", {{"doc.car.vsav", "X doc.arc\n"}}, false, "", refus, illisible, "inchange", {}},
      {"empreinte illisible",
       {{"doc.car.vsav", "vantrel-journal 2\nA .car 12:x:3:4 1:2:3:4 1:2:3:4 doc.car\n"}},
       false, "", refus, illisible, "inchange", {}},
      {"fichier en double",
       {{"doc.car.vsav", "vantrel-journal 2\nN .arc 1:2:3:4 - - doc.arc\nN .arc 1:2:3:4 - - doc.arc\n"}},
       false, "", refus, illisible, "inchange", {}},
      // The ".txt" is new and renamed; the header was not: the ".txt" goes,
      // the other user's file at its kept version's name stays.
      {"N avec un .vold qu'aucune sauvegarde n'a fait",
       {{"doc.car.vsav", "A doc.car\nN doc.txt\n"},
        {"doc.car.vold", ancien.at("doc.car")},
        {"doc.car.vtmp", nouveau.at("doc.car")},
        {"doc.txt", nouveau.at("doc.txt")},
        {"doc.txt.vold", "d'un autre"}},
       false, "", versionAncienne, annulee, "ancien", {{"doc.txt.vold", "d'un autre"}}},
      // A failed save that had reached every name was being undone (its
      // mark left, the header already back) when it stopped: the undo goes on.
      {"annulation commencee apres tous les renommages",
       {{"doc.car.vsav", "A doc.car\nA doc.zon\nA doc.arc\n"},
        {"doc.car.vsav.vtmp", ""},
        {"doc.zon", nouveau.at("doc.zon")},
        {"doc.arc", nouveau.at("doc.arc")},
        {"doc.zon.vold", ancien.at("doc.zon")},
        {"doc.arc.vold", ancien.at("doc.arc")}},
       false, "", versionAncienne, annulee, "ancien", {}},
      {"premiere sauvegarde, tous les noms atteints", {{"doc.car.vsav", premiere}}, true, "", versionNouvelle, "",
       "nouveau", {}},
      {"premiere sauvegarde, en-tete pas encore renomme",
       {{"doc.car.vsav", premiere}, {"doc.car.vtmp", nouveau.at("doc.car")}},
       true, "doc.car", refus, "doc.car a \xe9t\xe9 interrompu avant d'\xea"
                                "tre complet", "vide", {}},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string sous = dossier + "/cas" + std::to_string(k++);
    Fichiers etat = c.sauvegardeNeuve ? nouveau : ancien;
    for (const auto& [nom, octets] : c.ajout) etat[nom] = octets;
    etat.erase(c.retire);
    EcrireDossier(sous, etat);
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(Lu(sous + "/doc"), c.lu);
    if (*c.dit) {
      ASSERT_EQ(test::Boites().Boites().size(), 1u);
      EXPECT_NE(test::Boites().Boites()[0].texte.find(sous + "/" + c.dit), std::string::npos)
          << test::Boites().Boites()[0].texte;
    } else {
      EXPECT_TRUE(test::Boites().Boites().empty());
    }
    const std::string reste = c.reste;
    Fichiers attendu = reste == "inchange" ? etat : reste == "ancien" ? ancien : reste == "nouveau" ? nouveau : Fichiers{};
    for (const auto& [nom, octets] : c.resteEnPlus) attendu[nom] = octets;
    EXPECT_TRUE(LireDossier(sous) == attendu);
    // Nothing left is in the way of the next opening.
    if (c.lu != refus) {
      test::Boites().Effacer();
      EXPECT_EQ(Lu(sous + "/doc"), c.lu);
      EXPECT_TRUE(test::Boites().Boites().empty());
    }
  }
}

// A directory in the way of a final name fails the save, which names it as
// what it is: the previous files are there, byte for byte, with no name of
// the save left.
// Likewise when the previous header cannot be kept aside (a directory in the
// way of its second name). A stale second name of the data file left by an
// earlier save, with no journal to follow, refuses the save as it refuses
// the opening, naming it: it is never taken for the previous version.
TEST_F(SauvegardeEnUnPasTest, RenommageEchoueRemetLesAnciensFichiers) {
  const struct {
    const char* nom;
    int choix;           // graphic choice: 0 zones, 2 points
    const char* bloque;  // the name a directory stands in
    bool sansEntete;     // the previous ".car" is the directory
    bool copiePerimee;   // a stale "doc.pt.vold"
    const char* nomme;   // the name the message says is taken
  } cas[] = {
      {"2e renommage (.txt) d'un document de points", 2, "doc.txt", false, false, ".txt est pris par un dossier"},
      {"3e renommage (.txt) d'un document de zones", 0, "doc.txt", false, false, ".txt est pris par un dossier"},
      {"4e renommage (.car) d'un document de zones", 0, "doc.car", true, false, ".car est pris par un dossier"},
      {"ancien .car impossible a garder", 2, "doc.car.vold", false, false, ".car.vold est pris par un dossier"},
      {"ancien .car impossible a garder, copie perimee du .pt", 2, "doc.car.vold", false, true,
       ".pt.vold, une version pr\xe9" "c\xe9" "dente qu'il a gard\xe9" "e, n'a pas de journal qui la suive\n"
       "D\xe9" "placez-la ailleurs pour ouvrir le document tel que ses fichiers sont"},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string sous = dossier + "/cas" + std::to_string(k++);
    fs::create_directories(sous);
    const std::string base = sous + "/doc";
    // The previous version: keys only, so that the new ".txt" has none.
    doc = std::make_unique<CDocumentVecteur>();
    Creer(c.choix, 1, 6);
    if (c.choix == 2) {
      AjouterPoint(10, 20, "a");
    } else {
      AjouterZone(20, 5, 5, "a");
      AjouterArc({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 20, 2);
    }
    CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
    ASSERT_EQ(doc->EcrireFichiers(), 1);
    if (c.sansEntete) fs::remove(base + ".car");
    fs::create_directories(sous + "/" + c.bloque + "/plein");
    // A failed save leaves what it found, the stale second name too.
    if (c.copiePerimee) test::EcrireOctets(base + ".pt.vold", "perime");
    const Fichiers avant = LireDossier(sous);

    // The new version has keys and values, and more objects.
    doc = std::make_unique<CDocumentVecteur>();
    Creer(c.choix, 3, 6);
    if (c.choix == 2) {
      AjouterPoint(10, 20, "a", 1);
      AjouterPoint(30, 40, "b", 2);
    } else {
      AjouterZone(20, 5, 5, "a", 1);
      AjouterZone(21, 15, 5, "b", 2);
      AjouterArc({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 20, 2);
      AjouterArc({{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 0}}, 21, 2);
    }
    CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(doc->EcrireFichiers(), 0);
    EXPECT_EQ(doc->Modifie, 1);
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_NE(test::Boites().Boites()[0].texte.find(base + c.nomme + " !"), std::string::npos)
        << test::Boites().Boites()[0].texte;
    EXPECT_TRUE(LireDossier(sous) == avant);
  }
}

// Saves in place that run out of room (a file-size limit in a child
// process) on each file in turn: the child reports through its exit status
// whether the save failed with the disk-full message; the previous files
// are then there byte for byte, with no name of the save left, already when
// the message shows (another program may be waiting for the lock as long as
// it stays). The same for a Shapefile exported again over a previous export.
TEST_F(SauvegardeEnUnPasTest, SauvegardesSurDisquePleinGardentLesOctets) {
  enum Sortie { Signale = 0, Reussi = 1, SansMessage = 2, DitSousVerrou = 3 };
  const struct {
    const char* nom;
    int attribut;
    int n;                 // lattice side of the new version (the previous is 3)
    const char* limitant;  // the file of the new version that does not fit
    bool shapefile;        // an export (polygons) rather than the document
  } cas[] = {
      {"document: .txt", 3, 30, ".txt", false},
      {"document: .zon", 1, 30, ".zon", false},
      {"document: .arc", 1, 30, ".arc", false},
      {"document: .car", 1, 1, ".car", false},
      {"export: .dbf", 3, 30, ".dbf", true},
      {"export: .shp", 1, 30, ".shp", true},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string sous = dossier + "/plein" + std::to_string(k++);
    fs::create_directories(sous);
    const std::string base = sous + "/doc";
    // Saves (or exports) the lattice of side n at `chemin`.
    auto ecrire = [&](int n, const std::string& chemin) {
      Quadrillage(n, c.attribut);
      CopierTronque(doc->Chemin, sizeof doc->Chemin, chemin.c_str());
      return c.shapefile ? doc->ExporterShapefile(chemin.c_str(), 0, 0, 0) : doc->EcrireFichiers();
    };
    // The sizes of the new version's files, written elsewhere.
    fs::create_directories(sous + "-essai");
    ASSERT_EQ(ecrire(c.n, sous + "-essai/doc"), 1);
    // The files written before it are smaller: it is the first that fails.
    const long long limite = static_cast<long long>(fs::file_size(sous + "-essai/doc" + c.limitant)) - 1;

    ASSERT_EQ(ecrire(3, base), 1);
    const Fichiers avant = LireDossier(sous);
    test::Boites().Effacer();
    const int sortie = test::EnfantSousLimiteTaille(limite, [&] {
      // The box is answered by its OK button, once the folder is looked at.
      bool resteAuMessage = false;
      test::Boites().surImprevue = [&](const plateforme::BoiteMontree&) {
        resteAuMessage = resteAuMessage || ResteDeSauvegarde(LireDossier(sous));
      };
      if (ecrire(c.n, base) != 0) return static_cast<int>(Reussi);
      const auto& boites = test::Boites().Boites();
      if (boites.size() != 1 || boites[0].texte != MessageDisquePlein) return static_cast<int>(SansMessage);
      return resteAuMessage ? static_cast<int>(DitSousVerrou) : static_cast<int>(Signale);
    });
    test::Boites().Effacer();  // the box went to the child
    EXPECT_EQ(sortie, Signale);
    EXPECT_TRUE(LireDossier(sous) == avant);
  }
}

// A private document stays private once saved again: every file keeps the
// mode of the one it replaces, and a file the save adds (its keys and
// values, ".txt") takes the header's; an export again over a private
// export too.
TEST_F(SauvegardeEnUnPasTest, FichiersPrivesLeRestent) {
  Quadrillage(3, 1);
  const std::string base = Chemin("prive");
  CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
  ASSERT_EQ(doc->EcrireFichiers(), 1);
  ASSERT_EQ(doc->ExporterShapefile(base.c_str(), 0, 0, 0), 1);
  const char* const extensions[] = {".car", ".txt", ".zon", ".arc", ".shp", ".shx", ".dbf", ".prj", ".cpg"};
  for (const char* e : extensions)
    if (fs::exists(base + e)) {
      ASSERT_EQ(chmod((base + e).c_str(), 0600), 0) << e;
    }
  ASSERT_FALSE(fs::exists(base + ".txt"));
  Quadrillage(3, 3);
  AjouterZone(99, 1, 1, "x", 1);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
  doc->Modifie = 1;
  ASSERT_EQ(doc->EcrireFichiers(), 1);
  ASSERT_EQ(doc->ExporterShapefile(base.c_str(), 0, 0, 0), 1);
  for (const char* e : extensions) EXPECT_EQ(Mode(base + e), 0600u) << e;
}

// Every temporary of a save or an export allows its owner alone until it
// holds all its bytes, whatever the mode of the file it replaces: another
// user never reads the new version of a private document while it is
// written, nor where the save is stopped before its renames. Each file then
// takes the mode of the one it replaces, or a new file's (0666 less the
// umask). Seen before every call on a file the save makes.
TEST_F(SauvegardeEnUnPasTest, TemporairesPrivesTantQuIlsSEcrivent) {
  Quadrillage(3, 3);
  const char* const extensions[] = {".car", ".txt", ".zon", ".arc", ".shp", ".shx", ".dbf", ".prj", ".cpg"};
  // Per temporary: its modes as seen, each with the size it then had.
  static std::string dossierVu;
  static std::map<std::string, std::vector<std::pair<unsigned, long long>>> vus;
  plateforme::AvantAppelFichier = [] {
    std::error_code e;
    for (const auto& f : fs::directory_iterator(dossierVu, e)) {
      struct stat st {};
      if (f.path().string().ends_with(plateforme::SuffixeProvisoire) && lstat(f.path().c_str(), &st) == 0)
        vus[f.path().filename().string()].emplace_back(st.st_mode & 07777, st.st_size);
    }
  };
  const mode_t masque = umask(022);
  const struct {
    const char* nom;
    int mode;  // of the files replaced; -1: none
    unsigned attendu;
  } cas[] = {{"nouveau", -1, 0644}, {"prive", 0600, 0600}, {"public", 0644, 0644}, {"groupe", 0660, 0660}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string base = Chemin(c.nom);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
    if (c.mode >= 0) {
      ASSERT_EQ(doc->EcrireFichiers(), 1);
      ASSERT_EQ(doc->ExporterShapefile(base.c_str(), 0, 0, 0), 1);
      for (const char* e : extensions) ASSERT_EQ(chmod((base + e).c_str(), c.mode), 0) << e;
      doc->Modifie = 1;
    }
    dossierVu = dossier;
    vus.clear();
    const int sauve = doc->EcrireFichiers(), exporte = doc->ExporterShapefile(base.c_str(), 0, 0, 0);
    ASSERT_EQ(sauve, 1);
    ASSERT_EQ(exporte, 1);
    for (const char* e : extensions) {
      const std::string nom = std::string(c.nom) + e + plateforme::SuffixeProvisoire;
      const long long taille = static_cast<long long>(fs::file_size(base + e));
      ASSERT_TRUE(vus.count(nom)) << nom;
      bool entier = false;
      for (const auto& [mode, vue] : vus[nom]) {
        if (mode != 0600u) {
          EXPECT_EQ(vue, taille) << nom << " allows more than its owner before it is whole";
        }
        if (vue == taille) entier = true;
      }
      EXPECT_TRUE(entier) << nom;
      EXPECT_EQ(Mode(base + e), c.attendu) << e;
    }
  }
  umask(masque);
  plateforme::AvantAppelFichier = nullptr;
}

// The bytes this process has read through the system so far.
long long OctetsLus() {
  std::FILE* f = std::fopen("/proc/self/io", "r");
  if (!f) return -1;
  long long lus = -1;
  char ligne[128];
  while (std::fgets(ligne, sizeof ligne, f))
    if (std::sscanf(ligne, "rchar: %lld", &lus) == 1) break;
  std::fclose(f);
  return lus;
}

// A save marks each data file it writes from its bytes as they go out: it
// reads back none of them. It marks the previous version of each file
// without reading it where that is the very file the document's last save
// put there, unchanged since; otherwise (the first save of a document read
// from its files, or a file changed since, even in place with its size and
// last write kept) it reads it once. For a document of points, of lines and
// of zones with keys and values: a save after the reading reads no more
// than the previous files and the header; the next one, the headers alone;
// then, its data file changed in place, a save stopped before its renames
// has a journal that gives each file the sum of the bytes it holds, the
// new ones as their temporaries, the previous ones as they now lie.
TEST_F(SauvegardeEnUnPasTest, SauvegardeNeRelitPasCeQuElleEcrit) {
  if (OctetsLus() < 0) GTEST_SKIP() << "no /proc/self/io";
  const struct {
    const char* nom;
    int choix;            // 0 zones, 1 lines, 2 points
    const char* donnees;  // the data file changed in place
  } cas[] = {{"zones", 0, ".arc"}, {"lignes", 1, ".lg"}, {"points", 2, ".pt"}};
  const auto taille = [](const std::string& f) { return static_cast<long long>(fs::file_size(f)); };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string base = Chemin(c.nom);
    Creer(c.choix, 3, 12);
    for (int i = 0; i < 20000; ++i) {
      char cle[16];
      std::snprintf(cle, sizeof cle, "K%d", i);
      const double x = 100 + i % 300, y = 5000 + i / 300;
      if (c.choix == 2) {
        AjouterPoint(x, y, cle, i);
      } else if (c.choix == 1) {
        AjouterLigne({{x, y}, {x + 0.5, y + 0.5}, {x + 1, y}}, cle, i);
      } else {
        AjouterArc({{x, y}, {x + 0.5, y}, {x + 0.5, y + 0.5}, {x, y + 0.5}, {x, y}}, 20 + i, 2);
        AjouterZone(20 + i, x + 0.25, y + 0.25, cle, i);
      }
    }
    Sauver(c.nom);
    // Read again, as an opening does, then saved twice.
    doc = std::make_unique<CDocumentVecteur>();
    ASSERT_EQ(doc->LireDocument(base.c_str()), 1);
    long long precedents = 0;
    for (const char* e : fichiers::ExtensionsDocument)
      if (fs::exists(base + e)) precedents += taille(base + e);
    for (int fois = 0; fois < 2; ++fois) {
      doc->Modifie = 1;
      const long long entete = taille(base + ".car"), avant = OctetsLus();
      ASSERT_EQ(doc->EcrireFichiers(), 1);
      const long long lus = OctetsLus() - avant, permis = (fois == 0 ? precedents : entete) + entete + 4096;
      EXPECT_LE(lus, permis) << (fois == 0 ? "after the reading" : "saved again");
    }

    // One byte changed in the middle, its size and last write kept.
    ASSERT_TRUE(ChangerUnOctetSurPlace(base + c.donnees, taille(base + c.donnees) / 2));
    ASSERT_TRUE(SauvegardeArretee(*doc, 1));
    // Per line "A|N extension new previous kept temporary kept-name place",
    // each mark ends with the size and last write, then the sum.
    const auto marque = [&](const std::string& m, const std::string& fichier, const std::string& ligne) {
      std::uint64_t somme = 0;
      ASSERT_TRUE(plateforme::SommeFichier(fichier.c_str(), somme)) << fichier;
      EXPECT_NE(m.find(":" + std::to_string(taille(fichier)) + ":"), std::string::npos) << ligne;
      EXPECT_TRUE(m.ends_with(":" + std::to_string(somme))) << fichier << ": " << ligne;
    };
    std::istringstream journal(test::LireOctets(base + ".car.vsav"));
    std::size_t precedentes = 0;
    for (std::string ligne; std::getline(journal, ligne);) {
      std::istringstream champs(ligne);
      std::string genre, extension, nouveau, ancien;
      if (!(champs >> genre >> extension >> nouveau >> ancien) || (genre != "A" && genre != "N")) continue;
      marque(nouveau, base + extension + plateforme::SuffixeProvisoire, ligne);
      if (genre == "A") {
        marque(ancien, base + extension, ligne);
        ++precedentes;
      }
    }
    EXPECT_GE(precedentes, 3u);
  }
}

// A save's journal, and its temporary, are never more open than the files
// of the set: nobody reads in it the sums of files that user may not read.
// In a 0755 folder, a document whose files are 0600, or of modes that share
// only 0600, has its journal seen 0600 at most at every step of its save;
// one whose files are 0644 keeps a journal the other users may read (and
// follow, where they could have replaced the files). Its owner, who saves
// the files, always reads it, whatever bits the files give theirs.
TEST_F(SauvegardeEnUnPasTest, JournalPasPlusOuvertQueLesFichiers) {
  const struct {
    const char* nom;
    unsigned car, donnees, attendu;
  } cas[] = {
      {"private", 0600, 0600, 0600},
      {"modes that share 0600", 0640, 0604, 0600},
      {"open", 0644, 0644, 0644},
      {"files their owner may not read", 0640, 0064, 0640},
  };
  // The journal's names, and the modes seen there at the save's steps.
  static std::string journal;
  static unsigned vu;
  static int vus;
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string sous = Chemin(("journal" + std::to_string(k++)).c_str());
    fs::create_directories(sous);
    ASSERT_EQ(chmod(sous.c_str(), 0755), 0);
    const std::string base = sous + "/doc";
    Quadrillage(3, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
    ASSERT_EQ(doc->EcrireFichiers(), 1);
    ASSERT_EQ(chmod((base + ".car").c_str(), c.car), 0);
    for (const char* e : {".zon", ".arc"}) ASSERT_EQ(chmod((base + e).c_str(), c.donnees), 0);
    journal = base + ".car.vsav";
    vu = 0;
    vus = 0;
    plateforme::AvantAppelFichier = [] {
      for (const std::string& n : {journal, journal + ".vtmp"}) {
        struct stat st {};
        if (lstat(n.c_str(), &st) == 0) {
          vu |= st.st_mode & 07777;
          ++vus;
        }
      }
    };
    AjouterZone(99, 1, 1, "x", 1);
    doc->Modifie = 1;
    const int sauve = doc->EcrireFichiers();
    plateforme::AvantAppelFichier = nullptr;
    ASSERT_EQ(sauve, 1);
    EXPECT_GT(vus, 0);
    EXPECT_EQ(vu, c.attendu) << std::oct << vu;
    EXPECT_FALSE(fs::exists(journal));
  }
}

// A previous ".shp" that cannot be opened for writing refuses the export
// with the write message naming it; the previous export stays whole.
TEST_F(SauvegardeEnUnPasTest, ShapefileProtegeGardeLExportPrecedent) {
  Quadrillage(3, 3);
  const struct {
    const char* nom;
    bool repertoire;  // a directory where the ".shp" was; otherwise a read-only file
  } cas[] = {{"repertoire", true}, {"lecture seule", false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string sous = dossier + "/" + c.nom;
    fs::create_directories(sous);
    const std::string base = sous + "/export";
    ASSERT_EQ(doc->ExporterShapefile(base.c_str(), 0, 0, 0), 1);
    if (c.repertoire) {
      fs::remove(base + ".shp");
      fs::create_directories(base + ".shp/plein");
    } else {
      ASSERT_EQ(chmod((base + ".shp").c_str(), 0444), 0);
    }
    const Fichiers avant = LireDossier(sous);
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(doc->ExporterShapefile(base.c_str(), 0, 0, 0), 0);
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_NE(test::Boites().Boites()[0].texte.find(base + ".shp"), std::string::npos)
        << test::Boites().Boites()[0].texte;
    EXPECT_TRUE(LireDossier(sous) == avant);
  }
}

// Two programs on one document (two users of a shared folder): two saves
// started together, and a save while the other program opens the document.
// A save waits for the other's; what reads back is one version whole, the one
// of the save that reported success last, with no name of a save left; an
// opening reads one version whole.
TEST_F(SauvegardeEnUnPasTest, DeuxProgrammesSurUnDocument) {
  const VersionsConcurrentes v = Concurrentes();
  const auto& precedent = v.precedent;
  const auto& versions = v.versions;
  const auto versionPrecedente = v.versionPrecedente;
  CDocumentVecteur* const sauves[] = {v.Sauve(0), v.Sauve(1)};
  const std::string base = dossier + "/doc";
  for (CDocumentVecteur* d : {precedent.get(), sauves[0], sauves[1]})
    CopierTronque(d->Chemin, sizeof d->Chemin, base.c_str());

  for (const bool avecOuverture : {false, true})
    for (int essai = 0; essai < 3; ++essai) {
      SCOPED_TRACE(std::string(avecOuverture ? "save and opening" : "two saves") + ", trial " +
                   std::to_string(essai));
      ASSERT_EQ(precedent->EcrireFichiers(), 1);
      // Each lattice saved by a child of its own (or the document opened).
      std::vector<std::pair<uid_t, Operation>> operations;
      for (int quoi = 0; quoi < 2; ++quoi)
        operations.push_back({geteuid(), [&, quoi](Rapport& r) {
                                if (avecOuverture && quoi == 1) {
                                  const std::pair<int, int> lu = Lu(base);
                                  r.zones = lu.first;
                                  r.arcs = lu.second;
                                  return lu.first >= 0 ? 1 : 0;
                                }
                                return sauves[quoi]->EcrireFichiers();
                              }});
      const std::vector<Rapport> rapports = Ensemble(operations, 022);
      ASSERT_EQ(rapports.size(), 2u);
      // The version the reports say: that of the last save reported done.
      std::pair<int, int> attendu = versionPrecedente;
      long long dernier = -1;
      for (const Rapport& x : rapports) {
        // Nothing here keeps a save waiting long enough to be refused.
        EXPECT_EQ(x.resultat, 1) << "operation " << x.quoi;
        if (avecOuverture && x.quoi == 1) {
          const std::pair<int, int> lu{x.zones, x.arcs};
          EXPECT_TRUE(lu == versionPrecedente || lu == versions[0]) << lu.first << " zones, " << lu.second << " arcs";
        } else if (x.resultat == 1 && x.finNs > dernier) {
          dernier = x.finNs;
          attendu = versions[x.quoi];
        }
      }
      EXPECT_EQ(Lu(base), attendu);
      EXPECT_FALSE(ResteDeSauvegarde(LireDossier(dossier)));
    }
}

// A program killed while it holds the document's lock lets it go with it:
// a later save neither waits for it nor is refused, and leaves no lock file.
TEST_F(SauvegardeEnUnPasTest, VerrouDUnProgrammeArreteNeBloqueRien) {
  Quadrillage(3, 1);
  const std::string base = Chemin("doc");
  CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
  ASSERT_EQ(doc->EcrireFichiers(), 1);
  {
    test::VerrouTenuAilleurs programme(fichiers::VerrouDocument(base));
    ASSERT_TRUE(programme.Pris());
    ASSERT_TRUE(programme.Tuer());
  }
  ASSERT_TRUE(fs::exists(fichiers::VerrouDocument(base)));  // left by the killed program
  const auto debut = std::chrono::steady_clock::now();
  doc->Modifie = 1;
  EXPECT_EQ(doc->EcrireFichiers(), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
  EXPECT_EQ(Lu(base), std::make_pair(9, 24));
  EXPECT_FALSE(ResteDeSauvegarde(LireDossier(dossier)));
}

// A file system that keeps no modes (FAT through FUSE, where chmod answers
// ENOSYS, or EPERM) takes saves over existing files: the document, the
// Shapefile export and a single file.
TEST_F(SauvegardeEnUnPasTest, SystemeSansModesPrendLesSauvegardes) {
  static int erreur;
  const auto chmodOriginal = plateforme::ChangerModeFichier;
  for (int e : {ENOSYS, EPERM}) {
    SCOPED_TRACE(e);
    erreur = e;
    Quadrillage(3, 3);
    const std::string base = Chemin(("doc" + std::to_string(e)).c_str());
    CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
    ASSERT_EQ(doc->EcrireFichiers(), 1);
    ASSERT_EQ(doc->ExporterShapefile(base.c_str(), 0, 0, 0), 1);
    const std::string seul = base + ".seul";
    ASSERT_TRUE(EcrireEnRemplacant(seul.c_str(), "wb", [](std::FILE* f) { return std::fputs("1", f) >= 0; }));
    // Modes that differ from the temporaries' (their owner's alone), so that
    // a save asks to set them.
    for (const char* x : {".car", ".txt", ".zon", ".arc", ".shp", ".shx", ".dbf", ".prj", ".cpg", ".seul"})
      ASSERT_EQ(chmod((base + x).c_str(), 0640), 0) << x;
    plateforme::ChangerModeFichier = [](int, unsigned) {
      errno = erreur;
      return -1;
    };
    AjouterZone(99, 1, 1, "x", 1);
    doc->Modifie = 1;
    test::Boites().Effacer();
    EXPECT_EQ(doc->EcrireFichiers(), 1);
    EXPECT_EQ(doc->ExporterShapefile(base.c_str(), 0, 0, 0), 1);
    EXPECT_TRUE(EcrireEnRemplacant(seul.c_str(), "wb", [](std::FILE* f) { return std::fputs("2", f) >= 0; }));
    plateforme::ChangerModeFichier = chmodOriginal;
    EXPECT_TRUE(test::Boites().Boites().empty());
    EXPECT_EQ(Lu(base), std::make_pair(10, 24));
    EXPECT_EQ(test::LireOctets(seul), "2");
  }
  // Any other refusal is a failed save, the previous file kept.
  erreur = EIO;
  const std::string seul = Chemin("autre");
  ASSERT_TRUE(EcrireEnRemplacant(seul.c_str(), "wb", [](std::FILE* f) { return std::fputs("1", f) >= 0; }));
  ASSERT_EQ(chmod(seul.c_str(), 0640), 0);
  plateforme::ChangerModeFichier = [](int, unsigned) {
    errno = erreur;
    return -1;
  };
  test::Boites().Repondre(IDOK);
  EXPECT_FALSE(EcrireEnRemplacant(seul.c_str(), "wb", [](std::FILE* f) { return std::fputs("2", f) >= 0; }));
  plateforme::ChangerModeFichier = chmodOriginal;
  EXPECT_EQ(test::LireOctets(seul), "1");
}

// A document shared through symbolic links (each of its files a link to the
// shared copy, one relative, the others absolute), and a single file reached
// through a link: the save writes the files the links name, the links stay.
TEST_F(SauvegardeEnUnPasTest, SauvegardeAuTraversDeLiens) {
  Quadrillage(3, 3);
  const std::string partage = dossier + "/partage", utilisateur = dossier + "/utilisateur";
  fs::create_directories(partage);
  fs::create_directories(utilisateur);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, (partage + "/doc").c_str());
  ASSERT_EQ(doc->EcrireFichiers(), 1);
  const char* const extensions[] = {".car", ".txt", ".zon", ".arc"};
  for (const char* e : extensions) {
    const std::string cible = std::string(e) == ".zon" ? "../partage/doc.zon" : partage + "/doc" + e;
    fs::create_symlink(cible, utilisateur + "/doc" + e);
  }
  test::EcrireOctets(partage + "/preferences", "avant");
  fs::create_symlink("../partage/preferences", utilisateur + "/preferences");

  AjouterZone(99, 1, 1, "x", 1);
  doc->Modifie = 1;
  CopierTronque(doc->Chemin, sizeof doc->Chemin, (utilisateur + "/doc").c_str());
  EXPECT_EQ(doc->EcrireFichiers(), 1);
  EXPECT_TRUE(EcrireEnRemplacant((utilisateur + "/preferences").c_str(), "wb",
                                 [](std::FILE* f) { return std::fputs("apres", f) >= 0; }));
  for (const char* e : extensions) EXPECT_TRUE(fs::is_symlink(utilisateur + "/doc" + e)) << e;
  EXPECT_TRUE(fs::is_symlink(utilisateur + "/preferences"));
  EXPECT_EQ(test::LireOctets(partage + "/preferences"), "apres");
  // Those who read the shared copy see the new version.
  EXPECT_EQ(Lu(partage + "/doc"), std::make_pair(10, 24));
  EXPECT_EQ(Lu(utilisateur + "/doc"), std::make_pair(10, 24));
  EXPECT_FALSE(ResteDeSauvegarde(LireDossier(partage)));
  EXPECT_FALSE(ResteDeSauvegarde(LireDossier(utilisateur)));
}

// A document whose files are links to a folder the user may not write:
// the save cannot make its temporaries where the links lead, and the
// refusal names that folder (and the link), not the link alone. Nothing
// changes.
TEST_F(SauvegardeEnUnPasTest, DossierOuMenentLesLiensProtege) {
  char modele[] = "/tmp/vantrel-liens-XXXXXX";
  ASSERT_NE(mkdtemp(modele), nullptr);
  const std::string racine = modele, donnees = racine + "/donnees", utilisateur = racine + "/utilisateur";
  ASSERT_EQ(chmod(modele, 0755), 0);
  fs::create_directories(donnees);
  fs::create_directories(utilisateur);
  Quadrillage(3, 1);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, (donnees + "/doc").c_str());
  ASSERT_EQ(doc->EcrireFichiers(), 1);
  for (const char* e : {".car", ".zon", ".arc"})
    fs::create_symlink("../donnees/doc" + std::string(e), utilisateur + "/d" + e);
  // The administrator writes anywhere: an unprivileged user saves.
  const uid_t qui = geteuid() == 0 ? Personne : geteuid();
  for (const std::string& d : {donnees, utilisateur}) {
    for (const auto& e : fs::directory_iterator(d)) ASSERT_EQ(lchown(e.path().c_str(), qui, qui), 0);
    ASSERT_EQ(lchown(d.c_str(), qui, qui), 0);
  }
  ASSERT_EQ(chmod(donnees.c_str(), 0555), 0);
  const Fichiers avant = LireDossier(donnees);
  Quadrillage(4, 1);
  const Rapport r = Comme(qui, [&](Rapport&) { return SauverSous(utilisateur + "/d"); });
  chmod(donnees.c_str(), 0755);
  EXPECT_EQ(r.resultat, 0);
  EXPECT_EQ(r.boites, 1);
  EXPECT_NE(std::string(r.texte).find("dans le dossier " + donnees + ", o\xf9 m\xe8ne le lien " + utilisateur + "/d.car"),
            std::string::npos)
      << r.texte;
  EXPECT_TRUE(LireDossier(donnees) == avant);
  fs::remove_all(racine);
}

// Two documents on one set of files: the user's document "utilisateur/d"
// whose files are her own links to the files of "donnees/doc" (every file:
// two names for one document; or only its ".arc", which the two documents
// share). A save through the links is stopped before each of its renames
// (0: let finish), then each name is opened twice, in both orders. Every
// opening reads one version whole: the previous one, the first to find the
// save saying that it did not happen; or it is refused, naming the version
// kept beside the shared file, while the save's journal lies where that
// name does not lead (and the journal stays). Once both are opened, every
// name reads the previous version with no word, no name of the save is
// left, and the links stay links.
TEST_F(SauvegardeEnUnPasTest, DocumentsLies) {
  const Fichiers ancien = Sauvegarde(3, 3, "ancien");
  ASSERT_EQ(ancien.size(), 4u);
  const std::pair<int, int> versionAncienne{9, 24}, versionNouvelle{16, 40}, refus{-1, -1};
  const char* const extensions[] = {".car", ".txt", ".zon", ".arc"};
  const struct {
    const char* nom;
    std::vector<std::string> liens;
    std::pair<int, int> donneesApres;  // "donnees/doc" once the save is done
  } cas[] = {{"tous les fichiers", {".car", ".txt", ".zon", ".arc"}, versionNouvelle},
             {"le .arc seul", {".arc"}, {9, 40}}};
  int k = 0;
  for (const auto& c : cas)
    for (int renommage = 0; renommage <= 4; ++renommage)
      for (const bool donneesDAbord : {false, true}) {
        SCOPED_TRACE(std::string(c.nom) + ", stopped before rename " + std::to_string(renommage) +
                     (donneesDAbord ? ", donnees opened first" : ""));
        const std::string sous = dossier + "/liens" + std::to_string(k++);
        const std::string donnees = sous + "/donnees", utilisateur = sous + "/utilisateur";
        EcrireDossier(donnees, {});
        EcrireDossier(utilisateur, {});
        bool partage = false;
        for (const char* e : extensions) {
          const std::string octets = ancien.at(std::string("doc") + e);
          test::EcrireOctets(donnees + "/doc" + e, octets);
          const bool lien = std::find(c.liens.begin(), c.liens.end(), e) != c.liens.end();
          if (lien)
            fs::create_symlink("../donnees/doc" + std::string(e), utilisateur + "/d" + e);
          else
            test::EcrireOctets(utilisateur + "/d" + e, octets);
          partage = partage || !lien;
        }
        Quadrillage(4, 3);
        CopierTronque(doc->Chemin, sizeof doc->Chemin, (utilisateur + "/d").c_str());
        ASSERT_TRUE(SauvegardeArretee(*doc, renommage));
        // The journal of the save, where it lies.
        const std::string journal = (partage ? utilisateur + "/d" : donnees + "/doc") + ".car.vsav";
        EXPECT_EQ(fs::exists(journal), renommage > 0);

        bool dite = false;  // an opening said that the save did not happen
        const std::string noms[2] = {donneesDAbord ? donnees + "/doc" : utilisateur + "/d",
                                     donneesDAbord ? utilisateur + "/d" : donnees + "/doc"};
        for (const std::string& nom : noms)
          for (int fois = 0; fois < 2; ++fois) {
            SCOPED_TRACE(nom + ", opening " + std::to_string(fois + 1));
            const bool nomDonnees = nom == donnees + "/doc";
            std::pair<int, int> lu = versionAncienne;
            std::string dit;
            if (renommage == 0) {
              lu = nomDonnees ? c.donneesApres : versionNouvelle;
            } else if (!dite && (!partage || !nomDonnees)) {
              dit = "Le dernier enregistrement de " + nom + ".car a \xe9t\xe9 interrompu";
              dite = true;
            } else if (!dite && renommage >= 2) {
              // The shared ".arc" was replaced: its kept version, beside it,
              // has no journal there.
              lu = refus;
              dit = donnees + "/doc.arc.vold, une version pr\xe9" "c\xe9" "dente qu'il a gard\xe9" "e";
            }
            test::Boites().Effacer();
            test::Boites().Repondre(IDOK);
            EXPECT_EQ(Lu(nom), lu);
            if (dit.empty()) {
              EXPECT_TRUE(test::Boites().Boites().empty());
            } else {
              ASSERT_EQ(test::Boites().Boites().size(), 1u);
              EXPECT_NE(test::Boites().Boites()[0].texte.find(dit), std::string::npos)
                  << test::Boites().Boites()[0].texte;
            }
            if (lu == refus) {
              EXPECT_TRUE(fs::exists(journal));
            }
          }
        for (const std::string& nom : noms) {
          test::Boites().Effacer();
          EXPECT_EQ(Lu(nom), renommage > 0                   ? versionAncienne
                             : nom == donnees + "/doc" ? c.donneesApres
                                                       : versionNouvelle);
          EXPECT_TRUE(test::Boites().Boites().empty());
        }
        for (const char* e : extensions) {
          const bool lien = std::find(c.liens.begin(), c.liens.end(), e) != c.liens.end();
          EXPECT_EQ(fs::is_symlink(utilisateur + "/d" + e), lien) << e;
          if (renommage > 0) {
            EXPECT_EQ(test::LireOctets(utilisateur + "/d" + e), ancien.at(std::string("doc") + e)) << e;
            EXPECT_EQ(test::LireOctets(donnees + "/doc" + e), ancien.at(std::string("doc") + e)) << e;
          }
        }
        EXPECT_FALSE(ResteDeSauvegarde(LireDossier(donnees)));
        EXPECT_FALSE(ResteDeSauvegarde(LireDossier(utilisateur)));
      }
}

// A data file that has other names (a second name of a private file, put
// at the document's name): the save keeps its previous version by one name
// more (the journal knows it by its mark, whatever its other names), as
// private as the file while it lies in the folder; the other name keeps
// the previous bytes.
TEST_F(SauvegardeEnUnPasTest, FichierAPlusieursNomsGardeSaVersion) {
  Quadrillage(3, 1);
  Sauver("doc");
  const std::string base = Chemin("doc"), autreNom = Chemin("autre-nom");
  ASSERT_EQ(chmod((base + ".arc").c_str(), 0600), 0);
  ASSERT_EQ(link((base + ".arc").c_str(), autreNom.c_str()), 0);
  const std::string avant = test::LireOctets(autreNom);
  static std::string ancien;
  static unsigned modeVu, nomsVus;
  ancien = base + ".arc.vold";
  modeVu = nomsVus = 0;
  plateforme::AvantRemplacement = [](const char*) {
    struct stat st {};
    if (stat(ancien.c_str(), &st) != 0) return;
    modeVu = st.st_mode & 07777;
    nomsVus = static_cast<unsigned>(st.st_nlink);
  };
  AjouterZone(99, 1, 1, "x", 1);
  doc->Modifie = 1;
  const int sauve = doc->EcrireFichiers();
  plateforme::AvantRemplacement = nullptr;
  EXPECT_EQ(sauve, 1);
  // Seen before the last rename, the ".arc" replaced already: the kept
  // version and the other name.
  EXPECT_EQ(modeVu, 0600u);
  EXPECT_EQ(nomsVus, 2u);
  EXPECT_EQ(test::LireOctets(autreNom), avant);
  EXPECT_EQ(Mode(base + ".arc"), 0600u);
  EXPECT_EQ(Lu(base), std::make_pair(10, 24));
}

// Another user swaps a temporary of the save before its rename (a folder
// both may write): the data file replaced by a file of theirs, the
// temporary by a link to a private file. The save is refused naming the
// temporary; the private file keeps its mode and bytes, no link takes a
// name of the document.
TEST_F(SauvegardeEnUnPasTest, TemporaireEchangeAvantSonRenommage) {
  Quadrillage(3, 1);
  Sauver("doc");
  const std::string base = Chemin("doc"), prive = Chemin("prive");
  test::EcrireOctets(prive, "secret");
  ASSERT_EQ(chmod(prive.c_str(), 0600), 0);
  static std::string cible;
  cible = base;
  plateforme::AvantRemplacement = [](const char* provisoire) {
    if (std::string(provisoire) != cible + ".arc.vtmp") return;
    unlink((cible + ".arc").c_str());
    test::EcrireOctets(cible + ".arc", "de l'autre");
    chmod((cible + ".arc").c_str(), 0666);
    unlink(provisoire);
    symlink((fs::path(cible).parent_path() / "prive").c_str(), provisoire);
  };
  AjouterZone(99, 1, 1, "x", 1);
  doc->Modifie = 1;
  test::Boites().Effacer();
  test::Boites().Repondre(IDOK);
  const int sauve = doc->EcrireFichiers();
  plateforme::AvantRemplacement = nullptr;
  EXPECT_EQ(sauve, 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find(base + ".arc.vtmp est pris par un lien symbolique"),
            std::string::npos)
      << test::Boites().Boites()[0].texte;
  EXPECT_EQ(Mode(prive), 0600u);
  EXPECT_EQ(test::LireOctets(prive), "secret");
  for (const char* e : {".car", ".zon", ".arc"}) EXPECT_FALSE(fs::is_symlink(base + e)) << e;
  EXPECT_EQ(Lu(base), std::make_pair(9, 24));
}

// Document files the user made read-only (0444, in a folder that may be
// written): the save is refused with the write message naming the file, and
// nothing changes. Likewise a single file.
TEST_F(SauvegardeEnUnPasTest, DocumentProtegeRefuse) {
  for (const char* protege : {".car", ".zon", ".txt"}) {
    SCOPED_TRACE(protege);
    Quadrillage(3, 3);
    const std::string sous = dossier + "/protege" + protege;
    fs::create_directories(sous);
    const std::string base = sous + "/doc";
    CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
    ASSERT_EQ(doc->EcrireFichiers(), 1);
    ASSERT_EQ(chmod((base + protege).c_str(), 0444), 0);
    const Fichiers avant = LireDossier(sous);
    AjouterZone(99, 1, 1, "x", 1);
    doc->Modifie = 1;
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(doc->EcrireFichiers(), 0);
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_NE(test::Boites().Boites()[0].texte.find(base + protege), std::string::npos)
        << test::Boites().Boites()[0].texte;
    EXPECT_TRUE(LireDossier(sous) == avant);
    EXPECT_EQ(Mode(base + protege), 0444u);
  }
  const std::string seul = Chemin("seul");
  test::EcrireOctets(seul, "garde");
  ASSERT_EQ(chmod(seul.c_str(), 0444), 0);
  test::Boites().Effacer();
  test::Boites().Repondre(IDOK);
  EXPECT_FALSE(EcrireEnRemplacant(seul.c_str(), "wb", [](std::FILE* f) { return std::fputs("non", f) >= 0; }));
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find(seul + " !"), std::string::npos) << test::Boites().Boites()[0].texte;
  EXPECT_EQ(test::LireOctets(seul), "garde");
}

}  // namespace

// A save stopped part way, one of the names it left then given a second
// name elsewhere (by a backup that links the files of the folder, or by
// another user): the journal tells the save's own files by their marks,
// whatever their names. The opening puts the previous version back whole,
// says that the last save did not happen, and leaves nothing of the save
// beside the document; the other name keeps its file. The lock file the
// killed save left, linked the same way, is taken as it is.
TEST_F(SauvegardeEnUnPasTest, NomsDeLaSauvegardeLiesAilleurs) {
  const Fichiers ancien = Sauvegarde(3, 3, "ancien");
  const struct {
    const char* nom;
    int renommage;  // the save stopped before this rename
  } cas[] = {{".car.vsav", 2}, {".car.vsav", 4}, {".arc.vold", 2}, {".car.vtmp", 4}, {".car.vlck", 3}};
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.nom) + ", stopped before rename " + std::to_string(c.renommage));
    const std::string sous = dossier + "/lies" + std::to_string(k++), autreNom = sous + "-copie";
    EcrireDossier(sous, ancien);
    Quadrillage(4, 3);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (sous + "/doc").c_str());
    ASSERT_TRUE(SauvegardeArretee(*doc, c.renommage));
    ASSERT_EQ(link((sous + "/doc" + c.nom).c_str(), autreNom.c_str()), 0);
    const std::string lie = test::LireOctets(autreNom);
    for (int fois = 0; fois < 2; ++fois) {
      test::Boites().Effacer();
      if (fois == 0) test::Boites().Repondre(IDOK);
      EXPECT_EQ(Lu(sous + "/doc"), std::make_pair(9, 24));
      ASSERT_EQ(test::Boites().Boites().size(), fois == 0 ? 1u : 0u);
      if (fois == 0) {
        EXPECT_NE(test::Boites().Boites()[0].texte.find("Le dernier enregistrement de " + sous + "/doc.car"),
                  std::string::npos)
            << test::Boites().Boites()[0].texte;
      }
    }
    EXPECT_TRUE(LireDossier(sous) == ancien);
    EXPECT_EQ(test::LireOctets(autreNom), lie);
  }
}

namespace {

// The bytes of every regular file of `dossier` moved to a file made anew at
// the same name, its times kept: each gets a number of its own, as on a
// medium that numbers its files afresh at each mounting (FAT through FUSE).
// Second names become files of their own, as such a medium has none.
void Renumeroter(const std::string& dossier) {
  for (const auto& e : fs::directory_iterator(dossier)) {
    if (!e.is_regular_file() || e.is_symlink()) continue;
    const std::string nom = e.path().string(), copie = nom + ".copie";
    struct stat st {};
    ASSERT_EQ(stat(nom.c_str(), &st), 0);
    test::EcrireOctets(copie, test::LireOctets(nom));
    const timespec dates[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, copie.c_str(), dates, 0), 0);
    ASSERT_EQ(std::rename(copie.c_str(), nom.c_str()), 0);
  }
}

}  // namespace

// Media whose marks cannot tell two files apart. One that keeps times to
// two seconds and no file numbers (FAT): the previous and the new header,
// of one size, saved within one two-second slot, carry one mark; a save
// stopped before the header's rename is undone by what the files hold,
// never completed with the previous header under the new data. One that
// numbers its files anew at each mounting (FAT through FUSE, unplugged
// mid-save and plugged in again): a save stopped once every file had
// reached its name is completed, one stopped before is undone, neither
// refused. And the file systems whose numbers are not kept.
TEST_F(SauvegardeEnUnPasTest, MarquesQueLeSupportNeGardePas) {
  const Fichiers ancien = Sauvegarde(30, 1, "ancien"), nouveau = Sauvegarde(40, 1, "nouveau");
  ASSERT_EQ(ancien.at("doc.car").size(), nouveau.at("doc.car").size());
  const std::pair<int, int> versionAncienne{900, 1860}, versionNouvelle{1600, 3280};
  const auto numerosDurables = plateforme::NumerosDurables;
  const auto sansDate = [](Fichiers f) {
    for (auto i = f.begin(); i != f.end();) i = i->first.ends_with(".vlck") ? f.erase(i) : std::next(i);
    if (f.count("doc.car")) f["doc.car"] = "";
    return f;
  };

  // The two-second clock: as its marks are taken, the new header is given
  // the time of the previous one.
  static std::string entete;
  const std::string fat = dossier + "/fat";
  entete = fat + "/doc.car";
  EcrireDossier(fat, ancien);
  Quadrillage(40, 1);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, (fat + "/doc").c_str());
  plateforme::NumerosDurables = [](const char* chemin) {
    if (std::string(chemin) == entete + ".vtmp") {
      const timespec dates[2] = {{1700000000, 0}, {1700000000, 0}};
      utimensat(AT_FDCWD, chemin, dates, 0);
      utimensat(AT_FDCWD, entete.c_str(), dates, 0);
    }
    return false;
  };
  // Renames: ".arc", ".zon", then the header.
  const bool arretee = SauvegardeArretee(*doc, 3);
  ASSERT_TRUE(arretee);
  struct stat precedent {}, nouvelEntete {};
  ASSERT_EQ(stat(entete.c_str(), &precedent), 0);
  ASSERT_EQ(stat((entete + ".vtmp").c_str(), &nouvelEntete), 0);
  ASSERT_EQ(precedent.st_size, nouvelEntete.st_size);
  ASSERT_EQ(precedent.st_mtim.tv_sec, nouvelEntete.st_mtim.tv_sec);
  test::Boites().Effacer();
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(Lu(fat + "/doc"), versionAncienne);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find("Le dernier enregistrement de " + fat + "/doc.car"),
            std::string::npos);
  EXPECT_TRUE(sansDate(LireDossier(fat)) == sansDate(ancien));
  plateforme::NumerosDurables = numerosDurables;

  // Files numbered anew once the save stopped, its renames done by hand.
  const struct {
    const char* nom;
    std::vector<const char*> renommes;
    bool complete;
  } cas[] = {{"every file at its name", {".arc", ".zon", ".car"}, true},
             {".arc alone at its name", {".arc"}, false},
             {"no file at its name", {}, false}};
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string sous = dossier + "/fuse" + std::to_string(k++);
    EcrireDossier(sous, ancien);
    Quadrillage(40, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (sous + "/doc").c_str());
    ASSERT_TRUE(SauvegardeArretee(*doc, 1));
    for (const char* e : c.renommes)
      ASSERT_EQ(std::rename((sous + "/doc" + e + ".vtmp").c_str(), (sous + "/doc" + e).c_str()), 0);
    Renumeroter(sous);
    test::Boites().Effacer();
    if (!c.complete) test::Boites().Repondre(IDOK);
    EXPECT_EQ(Lu(sous + "/doc"), c.complete ? versionNouvelle : versionAncienne);
    EXPECT_EQ(test::Boites().Boites().size(), c.complete ? 0u : 1u);
    EXPECT_TRUE(sansDate(LireDossier(sous)) == sansDate(c.complete ? nouveau : ancien));
  }

  // statfs's magic numbers: FAT, exFAT, FUSE and network shares keep no
  // lasting numbers.
  const struct {
    long type;
    bool durables;
  } types[] = {{0x4d44, false},     {0x2011BAB0, false}, {0x65735546, false}, {0xFF534D42, false},
               {0xFE534D42, false}, {0xEF53, true},      {0x01021994, true},  {0x58465342, true}};
  for (const auto& t : types) EXPECT_EQ(plateforme::NumerosDurablesSelonType(t.type), t.durables) << std::hex << t.type;
}

// A save of an earlier version of the program (its journal names its files
// without marks, beside the name of the header it saved by) of "s/d", whose
// header is a link to "store/d.car", stopped just before the header's
// rename: its journal beside "s/d.car", the new header's temporary and the
// previous header's second name beside "store/d.car", the data files
// replaced in "s". "store/d" opened by its own name finds no journal and
// reads its version, leaving those names; "s/d" then reads its previous
// version whole, the data put back, and says the save did not happen, in
// either order. Zones, lines and points.
TEST_F(SauvegardeEnUnPasTest, JournalAncienneFormeParUnLienDEntete) {
  // A document of `n` objects of the graphic choice (0 zones, 1 lines, 2 points).
  const auto version = [&](int choix, int n) {
    doc = std::make_unique<CDocumentVecteur>();
    Creer(choix, 1, 10);
    for (int i = 0; i < n; ++i) {
      const double x = 100 + 10 * i;
      if (choix == 0) {
        AjouterZone(20 + i, x + 5, 5005, "z");
        AjouterArc({{x, 5000}, {x + 10, 5000}, {x + 10, 5010}, {x, 5010}, {x, 5000}}, 20 + i, 2);
      } else if (choix == 1) {
        AjouterLigne({{x, 5000}, {x + 5, 5010}}, "l");
      } else {
        AjouterPoint(x, 5000, "p");
      }
    }
  };
  const struct {
    const char* nom;
    int choix;
    std::vector<const char*> donnees;
  } types[] = {{"zones", 0, {".zon", ".arc"}}, {"lines", 1, {".lg"}}, {"points", 2, {".pt"}}};
  int k = 0;
  for (const auto& t : types)
    for (const bool storeDAbord : {true, false}) {
      SCOPED_TRACE(std::string(t.nom) + (storeDAbord ? ", store/d opened first" : ", s/d opened first"));
      const std::string racine = dossier + "/forme" + std::to_string(k++), s = racine + "/s", store = racine + "/store";
      fs::create_directories(s);
      fs::create_directories(store);
      version(t.choix, 3);
      CopierTronque(doc->Chemin, sizeof doc->Chemin, (store + "/d").c_str());
      ASSERT_EQ(doc->EcrireFichiers(), 1);
      const std::pair<int, int> lu3 = Lu(store + "/d");
      version(t.choix, 5);
      CopierTronque(doc->Chemin, sizeof doc->Chemin, (racine + "/nouveau").c_str());
      ASSERT_EQ(doc->EcrireFichiers(), 1);
      // The state the earlier save left.
      std::string journal = "A d.car\n";
      fs::create_symlink("../store/d.car", s + "/d.car");
      for (const char* e : t.donnees) {
        journal += std::string("A d") + e + "\n";
        test::EcrireOctets(s + "/d" + e, test::LireOctets(racine + "/nouveau" + e));
        test::EcrireOctets(s + "/d" + e + ".vold", test::LireOctets(store + "/d" + e));
      }
      test::EcrireOctets(s + "/d.car.vsav", journal);
      test::EcrireOctets(store + "/d.car.vtmp", test::LireOctets(racine + "/nouveau.car"));
      ASSERT_EQ(link((store + "/d.car").c_str(), (store + "/d.car.vold").c_str()), 0);
      const std::string enteteAvant = test::LireOctets(store + "/d.car");

      const auto ouvrirS = [&] {
        test::Boites().Effacer();
        test::Boites().Repondre(IDOK);
        EXPECT_EQ(Lu(s + "/d"), lu3);
        ASSERT_EQ(test::Boites().Boites().size(), 1u);
        EXPECT_NE(test::Boites().Boites()[0].texte.find("Le dernier enregistrement de " + s + "/d.car"),
                  std::string::npos)
            << test::Boites().Boites()[0].texte;
      };
      if (!storeDAbord) ouvrirS();
      test::Boites().Effacer();
      EXPECT_EQ(Lu(store + "/d"), lu3);
      EXPECT_TRUE(test::Boites().Boites().empty());
      if (storeDAbord) ouvrirS();
      EXPECT_EQ(test::LireOctets(store + "/d.car"), enteteAvant);
      for (const char* e : t.donnees) EXPECT_EQ(test::LireOctets(s + "/d" + e), test::LireOctets(store + "/d" + e)) << e;
      EXPECT_FALSE(ResteDeSauvegarde(LireDossier(s)));
      // Read again, nothing more to say.
      test::Boites().Effacer();
      EXPECT_EQ(Lu(s + "/d"), lu3);
      EXPECT_TRUE(test::Boites().Boites().empty());
    }
}

// A save made through a relative path whose data file is a link to
// another folder ("s/d.arc" to "../store/d.arc"), stopped part way: the
// journal names where it wrote by paths that do not depend on the folder
// the program was started in, and an opening from another folder puts the
// previous version back whole.
TEST_F(SauvegardeEnUnPasTest, JournalSansDossierCourant) {
  const Fichiers ancien = Sauvegarde(3, 1, "ancien");
  const std::string s = dossier + "/s", store = dossier + "/store";
  fs::create_directories(s);
  fs::create_directories(store);
  test::EcrireOctets(s + "/d.car", ancien.at("doc.car"));
  test::EcrireOctets(s + "/d.zon", ancien.at("doc.zon"));
  test::EcrireOctets(store + "/d.arc", ancien.at("doc.arc"));
  fs::create_symlink("../store/d.arc", s + "/d.arc");
  const std::string courant = plateforme::RepertoireCourant();
  ASSERT_TRUE(plateforme::ChangerRepertoire(dossier.c_str()));
  Quadrillage(4, 1);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, "s/d");
  // Renames: ".arc" (through the link), then ".zon".
  const bool arretee = SauvegardeArretee(*doc, 2);
  ASSERT_TRUE(plateforme::ChangerRepertoire("/"));
  ASSERT_TRUE(arretee);
  EXPECT_EQ(test::LireOctets(s + "/d.car.vsav").find("s/../store"), std::string::npos);
  test::Boites().Effacer();
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(Lu(s + "/d"), std::make_pair(9, 24));
  ASSERT_TRUE(plateforme::ChangerRepertoire(courant.c_str()));
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find("Le dernier enregistrement de"), std::string::npos)
      << test::Boites().Boites()[0].texte;
  EXPECT_EQ(test::LireOctets(store + "/d.arc"), ancien.at("doc.arc"));
  EXPECT_TRUE(fs::is_symlink(s + "/d.arc"));
  EXPECT_FALSE(ResteDeSauvegarde(LireDossier(s)));
  EXPECT_FALSE(ResteDeSauvegarde(LireDossier(store)));
}

// A project folder moved after a save in it was interrupted, and an older
// copy of it left at the old path (a backup, a stick mounted elsewhere):
// "s/d.car" is a link to "../store/d.car", the data files lie in "s", and
// the save was stopped before its second rename. The opening of the moved
// folder puts its own previous version back whole and says the save did
// not happen; the copy at the old path is byte for byte as it was. A
// journal of the earlier version, which named the files away from it from
// the root, is not acted on there: the opening is refused, naming the
// old path, and the copy is untouched too.
TEST_F(SauvegardeEnUnPasTest, DossierDeplaceApresUneSauvegardeInterrompue) {
  const Fichiers ancien = Sauvegarde(3, 1, "ancien");
  for (const bool versionPrecedente : {false, true}) {
    SCOPED_TRACE(versionPrecedente ? "journal de la version precedente" : "journal");
    const std::string suffixe = versionPrecedente ? "-3" : "";
    const std::string projet = dossier + "/projet" + suffixe, deplace = dossier + "/deplace" + suffixe;
    fs::create_directories(projet + "/s");
    fs::create_directories(projet + "/store");
    test::EcrireOctets(projet + "/store/d.car", ancien.at("doc.car"));
    test::EcrireOctets(projet + "/s/d.zon", ancien.at("doc.zon"));
    test::EcrireOctets(projet + "/s/d.arc", ancien.at("doc.arc"));
    fs::create_symlink("../store/d.car", projet + "/s/d.car");
    Quadrillage(4, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (projet + "/s/d").c_str());
    ASSERT_TRUE(SauvegardeArretee(*doc, 2));
    const std::string journal = projet + "/store/d.car.vsav";
    ASSERT_TRUE(fs::exists(journal));
    if (versionPrecedente) {
      // Its paths from the root, as the earlier version wrote them.
      std::string texte = test::LireOctets(journal);
      texte.replace(0, texte.find('\n'), "vantrel-journal 3");
      for (std::size_t p; (p = texte.find(" ../s/")) != std::string::npos;)
        texte.replace(p, 6, " " + projet + "/s/");
      test::EcrireOctets(journal, texte);
    }
    fs::rename(projet, deplace);
    fs::copy(deplace, projet, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const Fichiers copieS = LireDossier(projet + "/s"), copieStore = LireDossier(projet + "/store");
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    const std::pair<int, int> lu = Lu(deplace + "/s/d");
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    const std::string& texte = test::Boites().Boites()[0].texte;
    if (versionPrecedente) {
      EXPECT_EQ(lu, std::make_pair(-1, -1));
      EXPECT_NE(texte.find(projet + "/s/d."), std::string::npos) << texte;
    } else {
      EXPECT_EQ(lu, std::make_pair(9, 24));
      EXPECT_NE(texte.find("Le dernier enregistrement de " + deplace + "/s/d.car"), std::string::npos) << texte;
      EXPECT_FALSE(ResteDeSauvegarde(LireDossier(deplace + "/s")));
      EXPECT_FALSE(ResteDeSauvegarde(LireDossier(deplace + "/store")));
      EXPECT_EQ(Lu(deplace + "/s/d"), std::make_pair(9, 24));
    }
    EXPECT_TRUE(LireDossier(projet + "/s") == copieS);
    EXPECT_TRUE(LireDossier(projet + "/store") == copieStore);
  }
}

// A save stopped as a killed program at each forcing onto the disk
// (fsync) in turn, over a document beside which an earlier save stopped
// before its journal left second names of its files and a temporary: the
// first opening reads one version whole (the previous one, or the new one
// once every file had its name), the next reads the same without a word,
// and a save then leaves nothing of any save beside the document.
TEST_F(SauvegardeEnUnPasTest, SauvegardeTueeAChaqueForcage) {
  for (int n = 1;; ++n) {
    SCOPED_TRACE("forcage " + std::to_string(n));
    const std::string sous = dossier + "/tuee" + std::to_string(n);
    fs::create_directories(sous);
    const std::string base = sous + "/doc";
    Quadrillage(3, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
    ASSERT_EQ(doc->EcrireFichiers(), 1);
    for (const char* e : {".zon", ".arc"})
      ASSERT_EQ(link((base + e).c_str(), (base + e + ".vold").c_str()), 0);
    test::EcrireOctets(base + ".car.vtmp", "reste");
    Quadrillage(4, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
    const Rapport r = Comme(geteuid(), [&](Rapport&) {
      static int restant;
      restant = n;
      plateforme::ForcerDescripteur = [](int fd) {
        if (--restant == 0) _exit(0);
        return fsync(fd);
      };
      return doc->EcrireFichiers();
    });
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    const std::pair<int, int> lu = Lu(base);
    test::Boites().Effacer();
    EXPECT_TRUE(lu == std::make_pair(9, 24) || lu == std::make_pair(16, 40)) << lu.first;
    EXPECT_EQ(Lu(base), lu);
    EXPECT_TRUE(test::Boites().Boites().empty());
    if (r.resultat == 1) {
      EXPECT_EQ(lu, std::make_pair(16, 40));
      break;
    }
    EXPECT_EQ(r.resultat, -99);
    ASSERT_EQ(SauverSous(base), 1);
    EXPECT_FALSE(ResteDeSauvegarde(LireDossier(sous)));
  }
}

// A disk that fails one forcing onto the disk (fsync) of a save, each in
// turn, with an input-output error and with no space left: a save reported
// failed leaves the folder byte for byte as it found it and says why (no
// space said as such); one that has put every file in its place is
// reported done, with at most a warning that says so, and reads back as
// saved, nothing of the save left once opened. For the document, its
// header saved alone, and a Shapefile export.
TEST_F(SauvegardeEnUnPasTest, DisqueEnEchecAChaqueForcage) {
  static int restant, erreur;
  const auto forcer = plateforme::ForcerDescripteur;
  plateforme::ForcerDescripteur = [](int fd) {
    if (--restant == 0) {
      errno = erreur;
      return -1;
    }
    return fsync(fd);
  };
  const struct {
    const char* nom;
    std::function<int(CDocumentVecteur&)> enregistrer;
    // Whether the set at `base` reads back whole as saved (the folder held
    // `avant` before).
    std::function<bool(const std::string& base, const Fichiers& avant)> relu;
  } operations[] = {
      {"document", [](CDocumentVecteur& d) { return d.EcrireFichiers(); },
       [this](const std::string& base, const Fichiers&) { return Lu(base) == std::make_pair(16, 40); }},
      {"en-tete seul", [](CDocumentVecteur& d) { return d.EcrireEntete(); },
       [this](const std::string& base, const Fichiers&) { return Lu(base) == std::make_pair(9, 24); }},
      {"export Shapefile",
       [](CDocumentVecteur& d) { return d.ExporterShapefile((std::string(d.Chemin) + "-shp").c_str(), 2, 0, 0); },
       [](const std::string& base, const Fichiers& avant) {
         const fichiers::LectureEnsemble l(base + "-shp.shp", base + "-shp", fichiers::ExtensionsShapefile);
         return !l.Refusee() && test::LireOctets(base + "-shp.shp") != avant.at("d-shp.shp");
       }},
  };
  int k = 0;
  for (const auto& o : operations)
    for (const int e : {EIO, ENOSPC})
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(o.nom) + (e == EIO ? ", EIO" : ", ENOSPC") + ", forcage " + std::to_string(n));
        const std::string sous = dossier + "/disque" + std::to_string(k++);
        fs::create_directories(sous);
        const std::string base = sous + "/d";
        Quadrillage(3, 3);
        CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
        ASSERT_EQ(doc->EcrireFichiers(), 1);
        ASSERT_EQ(doc->ExporterShapefile((base + "-shp").c_str(), 2, 0, 0), 1);
        Fichiers avant = LireDossier(sous);
        if (std::string(o.nom) != "en-tete seul") Quadrillage(4, 3);
        CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
        doc->Modifie = 1;
        test::Boites().Effacer();
        test::Boites().Repondre(IDOK);
        restant = n;
        erreur = e;
        const int r = o.enregistrer(*doc);
        const bool declenche = restant <= 0;
        restant = 0;
        if (!declenche) {
          EXPECT_EQ(r, 1);
          test::Boites().Effacer();
          break;
        }
        const auto& boites = test::Boites().Boites();
        Fichiers apres = LireDossier(sous);
        std::erase_if(avant, [](const auto& f) { return f.first.ends_with(".vlck"); });
        std::erase_if(apres, [](const auto& f) { return f.first.ends_with(".vlck"); });
        if (r != 1) {
          EXPECT_TRUE(apres == avant);
          ASSERT_EQ(boites.size(), 1u);
          if (e == ENOSPC) {
            EXPECT_NE(boites[0].texte.find(MessageDisquePlein), std::string::npos) << boites[0].texte;
          }
          continue;
        }
        // At most the warning that the disk failed once the set was saved.
        ASSERT_LE(boites.size(), 1u);
        if (!boites.empty()) {
          EXPECT_NE(boites[0].texte.find(", mais le disque "), std::string::npos) << boites[0].texte;
        }
        EXPECT_TRUE(o.relu(base, avant));
        EXPECT_FALSE(ResteDeSauvegarde(LireDossier(sous)));
      }
  plateforme::ForcerDescripteur = forcer;
}

// A program that holds a document's lock longer than the wait: another
// program's save or opening says whether it is saving the document or
// opening it (an opening may be putting back a save that was stopped).
TEST_F(SauvegardeEnUnPasTest, CeQueFaitLeProgrammeQuiTientLeVerrou) {
  Quadrillage(3, 1);
  const std::string base = Chemin("doc");
  CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
  ASSERT_EQ(doc->EcrireFichiers(), 1);
  const double attente = AttenteVerrouSauvegarde;
  AttenteVerrouSauvegarde = 0.3;
  for (const bool ouverture : {true, false}) {
    SCOPED_TRACE(ouverture ? "an opening holds it" : "a save holds it");
    // The holder: a real opening that stays open, or a save's lock.
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    std::fflush(nullptr);
    const pid_t enfant = fork();
    if (enfant == 0) {
      close(tube[0]);
      static std::unique_ptr<fichiers::LectureDocument> lecture;
      static plateforme::VerrouFichier verrou;
      if (ouverture)
        lecture = std::make_unique<fichiers::LectureDocument>(base);
      else
        verrou.Prendre(fichiers::VerrouDocument(base).c_str(), 1.0);
      const char c = 'p';
      if (write(tube[1], &c, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(tube[1]);
    char c;
    ASSERT_EQ(read(tube[0], &c, 1), 1);
    close(tube[0]);
    const std::string dit = ouverture ? "Un autre programme ouvre le fichier " + base + ".car"
                                      : "Un autre programme enregistre le fichier " + base + ".car";
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    doc->Modifie = 1;
    EXPECT_EQ(doc->EcrireFichiers(), 0);
    test::Boites().Repondre(IDOK);
    auto lecteur = std::make_unique<CDocumentVecteur>();
    EXPECT_EQ(lecteur->LireDocument(base.c_str()), 0);
    kill(enfant, SIGKILL);
    waitpid(enfant, nullptr, 0);
    ASSERT_EQ(test::Boites().Boites().size(), 2u);
    for (const auto& b : test::Boites().Boites()) EXPECT_NE(b.texte.find(dit), std::string::npos) << b.texte;
  }
  AttenteVerrouSauvegarde = attente;
  EXPECT_EQ(Lu(base), std::make_pair(9, 24));
}
