// The journals of interrupted saves against what another user leaves on
// the way (his files at the set's names, copies of its temporaries, files
// at its kept versions' names, his journals): the refusals they bring name
// what to act on, and following those remedies never loses a version nor
// ends in a mix of two.
#include "tests/document/SauvegardeEssai.h"

#include "commun/EcritureRemplacement.h"
#include "document/FichiersDocumentOutils.h"
#include "document/RemplacementFichiers.h"
#include "platform/Fichier.h"
#include "platform/SommeFichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace sauvegarde;

class RemedesJournauxTest : public TestDeuxUtilisateurs {
 public:
  // A folder of the case, of `uid` and `mode`.
  std::string Dossier(const std::string& nom, mode_t mode, uid_t uid = Utilisateur) {
    const std::string d = racine + "/" + nom;
    fs::create_directories(d);
    Donner(d, uid);
    EXPECT_EQ(chmod(d.c_str(), mode), 0);
    return d;
  }

  // The files of the set `base` (path without extension) in its folder.
  static Fichiers Ensemble(const std::string& base,
                           std::initializer_list<const char*> extensions = fichiers::ExtensionsDocument) {
    Fichiers f;
    for (const char* e : extensions) {
      struct stat st {};
      if (lstat((base + e).c_str(), &st) == 0 && S_ISREG(st.st_mode)) f[e] = test::LireOctets(base + e);
    }
    return f;
  }
  // The new version an interrupted save left: each file's temporary where
  // it still lies, otherwise the file.
  static Fichiers NouvelleVersion(const std::string& base,
                                  std::initializer_list<const char*> extensions = fichiers::ExtensionsDocument) {
    Fichiers f;
    for (const char* e : extensions) {
      struct stat st {};
      if (lstat((base + e + ".vtmp").c_str(), &st) == 0)
        f[e] = test::LireOctets(base + e + ".vtmp");
      else if (lstat((base + e).c_str(), &st) == 0)
        f[e] = test::LireOctets(base + e);
    }
    return f;
  }

  // Follows every remedy the refusals of `ouvrir` name: removes (or moves
  // away) what they name, as root, which stands for whoever owns it, or
  // opens as her the document they name. Each names something that lies
  // there. The steps taken, and the last report.
  Rapport SuivreRemedes(const std::function<Rapport()>& ouvrir, std::vector<std::string>& etapes, int maximum = 8) {
    Rapport r;
    for (int i = 0; i < maximum; ++i) {
      r = ouvrir();
      if (r.resultat == 1) return r;
      const std::string texte = r.texte;
      std::smatch m;
      std::string nom;
      bool deplacer = false;
      static const std::regex journalSon("Retirez son journal (\\S+)");
      static const std::regex journalLe("[Rr]etirez le journal (\\S+)");
      static const std::regex version("annul\xe9 : (\\S+), une version pr\xe9" "c\xe9" "dente");
      static const std::regex pris("Le nom (\\S+) est pris par");
      static const std::regex nonSuivi("\\(journal (\\S+)\\)");
      static const std::regex deplacerNom("D\xe9placez (\\S+) ");
      static const std::regex ouvrirDocument("Ouvrez le document auquel appartient (\\S+),");
      if (std::regex_search(texte, m, ouvrirDocument)) {
        const std::string fichier = m[1];
        if (!fs::exists(fs::symlink_status(fichier))) {
          ADD_FAILURE() << "the refusal names no document that lies there: " << texte;
          etapes.push_back("?? no document at " + fichier + "   <= " + texte);
          return r;
        }
        const std::string document = fichier.substr(0, fichier.rfind('.'));
        const Rapport autre = Ouverture(Utilisateur, document);
        etapes.push_back("open " + document + (autre.resultat == 1 ? "" : " (refused)") + "   <= " + texte);
        continue;
      }
      if (std::regex_search(texte, m, deplacerNom)) {
        nom = m[1];
        deplacer = true;
      } else if (std::regex_search(texte, m, journalSon) || std::regex_search(texte, m, journalLe) ||
          std::regex_search(texte, m, pris) || std::regex_search(texte, m, nonSuivi)) {
        nom = m[1];
      } else if (std::regex_search(texte, m, version)) {
        nom = m[1];
        deplacer = true;
      } else {
        etapes.push_back("?? " + texte);
        return r;
      }
      if (!fs::exists(fs::symlink_status(nom))) {
        ADD_FAILURE() << "the refusal names nothing that lies there: " << texte;
        etapes.push_back("?? nothing at " + nom + "   <= " + texte);
        return r;
      }
      etapes.push_back((deplacer ? "move " : "remove ") + nom + "   <= " + texte);
      if (deplacer)
        fs::rename(nom, racine + "/deplace" + std::to_string(i));
      else
        fs::remove(nom);
    }
    return r;
  }
  // The same for the user's opening of the document `chemin`.
  Rapport SuivreRemedes(const std::string& chemin, std::vector<std::string>& etapes, int maximum = 8) {
    return SuivreRemedes([&] { return Ouverture(Utilisateur, chemin); }, etapes, maximum);
  }
  // Her save of a 4x4 with keys and values as `base`, stopped before its
  // rename number `renommage`; whether it stopped there.
  bool SauvegardeArreteeDe4x4(const std::string& base, int renommage) {
    Quadrillage(4, 3);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
    return SauvegardeArretee(*doc, renommage, Utilisateur);
  }
};

std::string Etapes(const std::vector<std::string>& e) {
  std::string s;
  for (const auto& x : e) s += "\n  " + x;
  return s;
}

// Her save of "d" (3x3, no .txt) to a 4x4 with keys and values (a new
// .txt), stopped before its third rename (.arc and .zon replaced), then in
// a folder the other user may write: his file at d.txt, his removal of a
// kept version, his change of one. Every remedy the refusals name is
// followed in turn: the final opening reads one version whole, the
// previous or the new, never a mix, and never after going round. Where he
// also took away more of the save (a kept version and temporaries), no
// version may be whole any more: the refusals may then end it refused. A
// refusal that promises the save undone, and nothing else, leads to the
// previous version.
TEST_F(RemedesJournauxTest, RemedesSuivisJusquAuBout) {
  const std::pair<int, int> precedente{9, 24}, nouvelle{16, 40};
  const auto sonFichierEtOtes = [](std::vector<const char*> otes) {
    return [otes](RemedesJournauxTest&, const std::string& base) {
      for (const char* o : otes) fs::remove(base + o);
      test::EcrireOctets(base + ".txt", "de l'autre");
      Donner(base + ".txt", Autre);
    };
  };
  const struct {
    const char* nom;
    mode_t mode;
    std::function<void(RemedesJournauxTest&, const std::string& base)> laisser;
    bool refusPossible = false;
  } cas[] = {
      {"his file at d.txt, team folder", 0777,
       [](RemedesJournauxTest&, const std::string& base) {
         test::EcrireOctets(base + ".txt", "de l'autre");
         Donner(base + ".txt", Autre);
       }},
      {"his file at d.txt, sticky folder", 01777,
       [](RemedesJournauxTest&, const std::string& base) {
         test::EcrireOctets(base + ".txt", "de l'autre");
         Donner(base + ".txt", Autre);
       }},
      {"kept .arc removed, team folder", 0777,
       [](RemedesJournauxTest&, const std::string& base) { fs::remove(base + ".arc.vold"); }},
      {"kept .arc replaced by his file, team folder", 0777,
       [](RemedesJournauxTest&, const std::string& base) {
         fs::remove(base + ".arc.vold");
         test::EcrireOctets(base + ".arc.vold", "de l'autre");
         Donner(base + ".arc.vold", Autre);
       }},
      {"his file at d.txt, kept .arc removed", 0777, sonFichierEtOtes({".arc.vold"}), true},
      {"his file at d.txt, kept .arc and the .txt temporary removed", 0777,
       sonFichierEtOtes({".arc.vold", ".txt.vtmp"}), true},
      {"his file at d.txt, kept .arc and every temporary removed", 0777,
       sonFichierEtOtes({".arc.vold", ".txt.vtmp", ".car.vtmp", ".lab.vtmp", ".dbf.vtmp", ".idx.vtmp"}), true},
      {"his file at d.txt, the .txt temporary removed", 0777, sonFichierEtOtes({".txt.vtmp"}), true},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string dossier = Dossier("remede" + std::to_string(k++), c.mode);
    const std::string base = dossier + "/d";
    Quadrillage(3, 1);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(base); }).resultat, 1);
    const Fichiers avant = Ensemble(base);
    ASSERT_TRUE(SauvegardeArreteeDe4x4(base, 3));
    const Fichiers apres = NouvelleVersion(base);
    c.laisser(*this, base);
    std::vector<std::string> etapes;
    const Rapport r = SuivreRemedes(base, etapes);
    SCOPED_TRACE(Etapes(etapes));
    EXPECT_LT(etapes.size(), 8u) << "the refusals go round";
    if (!c.refusPossible) {
      EXPECT_EQ(r.resultat, 1) << r.texte;
    }
    if (r.resultat != 1) continue;
    const std::pair<int, int> lu{r.zones, r.arcs};
    EXPECT_TRUE(lu == precedente || lu == nouvelle) << lu.first << " " << lu.second;
    Fichiers finaux = Ensemble(base);
    Fichiers sansTxt = finaux;
    sansTxt.erase(".txt");
    EXPECT_TRUE(finaux == avant || sansTxt == avant || finaux == apres) << "a mix lies under the names";
    if (!etapes.empty() && etapes[0].find("sera alors annul\xe9 (") != std::string::npos) {
      EXPECT_EQ(lu, precedente) << "said undone, the save was completed";
    }
  }
}

// Her save of "d" (3x3 with keys and values) to a 4x4, stopped once every
// file reached its name (each kept version and the journal still there);
// then one new file leaves its name: removed, or (in a team folder) taken
// away by the other user, who puts a file of his there that the refusal
// has her move away. The new version can no longer be whole: the other
// user, who may not change her folder, reads the previous one where the
// save kept it; once every remedy is followed, she reads the previous one
// whole, every file of it back at its name, nothing of the save left.
// Where the save had already removed the header's kept version before the
// new header went, no version is whole: the refusals name what lies there,
// and nothing is removed but the journal.
TEST_F(RemedesJournauxTest, FichierNouveauPartiApresLesRenommages) {
  const std::pair<int, int> precedente{9, 24};
  const struct {
    const char* nom;
    const char* fichier;  // the new file that leaves its name
    bool sien;            // he puts a file of his there
    bool sansGardeCar;    // the save had removed "d.car.vold"
  } cas[] = {
      {".car removed", ".car", false, false},
      {".arc removed", ".arc", false, false},
      {".txt removed", ".txt", false, false},
      {".car replaced by his file", ".car", true, false},
      {".arc replaced by his file", ".arc", true, false},
      {".txt replaced by his file", ".txt", true, false},
      {".car removed, its kept version removed by the save", ".car", false, true},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string dossier = Dossier("parti" + std::to_string(k++), c.sien ? 0777 : 0755);
    const std::string base = dossier + "/d";
    Quadrillage(3, 3);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(base); }).resultat, 1);
    const Fichiers avant = Ensemble(base);
    ASSERT_EQ(avant.size(), 4u);
    // Stopped before its last rename (the header's), which is then done.
    ASSERT_TRUE(SauvegardeArreteeDe4x4(base, 4));
    fs::rename(base + ".car.vtmp", base + ".car");
    const Fichiers nouvelle = Ensemble(base);
    ASSERT_TRUE(nouvelle != avant);
    if (c.sansGardeCar) fs::remove(base + ".car.vold");
    fs::remove(base + c.fichier);
    if (c.sien) {
      test::EcrireOctets(base + c.fichier, "de l'autre");
      Donner(base + c.fichier, Autre);
    }
    if (!c.sien && !c.sansGardeCar) {
      const Fichiers laisse = LireDossier(dossier);
      const Rapport lu = Ouverture(Autre, base);
      EXPECT_EQ(lu.resultat, 1) << lu.texte;
      EXPECT_EQ(std::make_pair(lu.zones, lu.arcs), precedente);
      EXPECT_TRUE(LireDossier(dossier) == laisse) << "his reading changed her folder";
    }
    std::vector<std::string> etapes;
    const Rapport r = SuivreRemedes(base, etapes);
    SCOPED_TRACE(Etapes(etapes));
    if (c.sansGardeCar) {
      // Neither header is left: the document does not open, and what the
      // refusals named was the journal, then the kept versions to move away.
      EXPECT_EQ(r.resultat, 0) << r.texte;
      ASSERT_FALSE(etapes.empty());
      EXPECT_NE(etapes.front().find("remove " + base + ".car.vsav "), std::string::npos);
      for (const char* e : {".zon", ".arc", ".txt"}) EXPECT_EQ(test::LireOctets(base + e), nouvelle.at(e)) << e;
      continue;
    }
    EXPECT_EQ(r.resultat, 1) << r.texte;
    EXPECT_EQ(std::make_pair(r.zones, r.arcs), precedente);
    EXPECT_TRUE(Ensemble(base) == avant) << "the previous version is not whole";
    Fichiers reste = LireDossier(dossier);
    reste.erase("d.car.vlck");
    EXPECT_FALSE(ResteDeSauvegarde(reste));
  }
}

// Her save of "d" (3x3 with keys and values) to a 4x4, stopped once every
// file reached its name, then copied with its times (a new number for each
// file: each is known by its bytes). In one program: an opening refused by
// a ".txt" that is none of the save's; then ".arc" changed in place, its
// size and last write kept (a change within the clock's tick), and the new
// ".txt" put back. The next opening judges ".arc" by what it holds now:
// refused, naming it, every kept version still there.
TEST_F(RemedesJournauxTest, FichierChangeEntreDeuxOuverturesJugeParSesOctets) {
  const std::string dossier = Dossier("octets", 0755), base = dossier + "/d";
  Quadrillage(3, 3);
  ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(base); }).resultat, 1);
  ASSERT_TRUE(SauvegardeArreteeDe4x4(base, 4));
  fs::rename(base + ".car.vtmp", base + ".car");
  const std::string copie = racine + "/copie", d = copie + "/d", cote = copie + "/mis-de-cote";
  int code = -1;
  test::Executer("cp -a '" + dossier + "' '" + copie + "'", &code);
  ASSERT_EQ(code, 0);
  fs::rename(d + ".txt", cote);
  test::EcrireOctets(d + ".txt", "autre chose");
  Donner(d + ".txt", Utilisateur);
  const Rapport r = Comme(Utilisateur, [&](Rapport& rapport) {
    rapport.zones = doc->LireDocument(d.c_str());
    test::Boites().Effacer();
    if (!ChangerUnOctetSurPlace(d + ".arc", -1)) return -2;
    if (rename(cote.c_str(), (d + ".txt").c_str()) != 0) return -2;
    return doc->LireDocument(d.c_str());
  });
  EXPECT_EQ(r.zones, 0) << "the first opening took a .txt the save did not write";
  EXPECT_EQ(r.resultat, 0) << r.texte;
  EXPECT_NE(std::string(r.texte).find(d + ".arc"), std::string::npos) << r.texte;
  for (const char* e : {".car.vold", ".arc.vold", ".zon.vold", ".car.vsav"})
    EXPECT_TRUE(fs::exists(d + e)) << e;
}

// Her save of "d" (3x3 with keys and values) to a 4x4, stopped before its
// second rename (the new ".arc" in place), then the version it kept of
// ".arc" removed, and the previous ".zon" too, which the save had not yet
// replaced: the previous version cannot come back, the new one lies whole
// at the names and as temporaries. The opening completes the save: the new
// version is read and lies whole under the names, nothing of the save left.
TEST_F(RemedesJournauxTest, SauvegardeAcheveeMalgreUnFichierPrecedentParti) {
  const std::string dossier = Dossier("acheve", 0755), base = dossier + "/d";
  Quadrillage(3, 3);
  ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(base); }).resultat, 1);
  ASSERT_TRUE(SauvegardeArreteeDe4x4(base, 2));
  const Fichiers nouvelle = NouvelleVersion(base);
  fs::remove(base + ".arc.vold");
  fs::remove(base + ".zon");
  const Rapport r = Ouverture(Utilisateur, base);
  EXPECT_EQ(r.resultat, 1) << r.texte;
  EXPECT_EQ(std::make_pair(r.zones, r.arcs), std::make_pair(16, 40));
  EXPECT_TRUE(Ensemble(base) == nouvelle) << "the new version is not whole";
  Fichiers reste = LireDossier(dossier);
  reste.erase("d.car.vlck");
  EXPECT_FALSE(ResteDeSauvegarde(reste));
}

// Her export "e" over an earlier one, stopped before its last rename (the
// ".dbf"'s: every other new file in place) or once every file reached its
// name; then a file leaves its name (the previous ".dbf", which the export
// had not yet replaced, or the new ".shp"). The reading takes the previous
// export whole, every file of it back at its name.
TEST_F(RemedesJournauxTest, ExportDontUnFichierEstParti) {
  const struct {
    const char* nom;
    int renommage;        // the rename the export stopped before (0: after the last)
    const char* fichier;  // the file that leaves its name
  } cas[] = {
      {"before the last rename, the previous .dbf removed", 5, ".dbf"},
      {"after the last rename, the new .shp removed", 0, ".shp"},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string dossier = Dossier("export" + std::to_string(k++), 0755);
    const std::string base = dossier + "/e";
    Quadrillage(3, 1);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return doc->ExporterShapefile(base.c_str(), 2, 0, 0); }).resultat, 1);
    const Fichiers avant = Ensemble(base, fichiers::ExtensionsShapefile);
    ASSERT_EQ(avant.size(), 5u);
    Quadrillage(4, 1);
    ASSERT_TRUE(OperationArretee(c.renommage ? c.renommage : 5,
                                 [&] { return doc->ExporterShapefile(base.c_str(), 2, 0, 0); },
                                 Utilisateur) == std::nullopt);
    if (!c.renommage) fs::rename(base + ".dbf.vtmp", base + ".dbf");
    fs::remove(base + c.fichier);
    std::vector<std::string> etapes;
    const Rapport r = SuivreRemedes(
        [&] {
          return Comme(Utilisateur, [&](Rapport& rapport) {
            const fichiers::LectureEnsemble lecture(base + ".shp", base, fichiers::ExtensionsShapefile);
            if (lecture.Refusee()) {
              lecture.DireRefus();
              return 0;
            }
            // Whether each file read is the previous export's.
            rapport.zones = 1;
            for (const char* e : fichiers::ExtensionsShapefile) {
              const std::string f = lecture.Fichier(e);
              if (f.empty() || !fs::exists(f) || test::LireOctets(f) != avant.at(e)) rapport.zones = 0;
            }
            return 1;
          });
        },
        etapes);
    SCOPED_TRACE(Etapes(etapes));
    EXPECT_EQ(r.resultat, 1) << r.texte;
    EXPECT_EQ(r.zones, 1) << "the previous export is not read whole";
    EXPECT_TRUE(Ensemble(base, fichiers::ExtensionsShapefile) == avant) << "the previous export is not whole";
    Fichiers reste = LireDossier(dossier);
    reste.erase("e.shp.vlck");
    EXPECT_FALSE(ResteDeSauvegarde(reste));
  }
}

// Her save of "d" (3x3 with keys and values) to a 4x4, stopped before its
// second rename (the new ".arc" in place), then a name of the set given a
// link of hers to where its file now lies (the file moved away, her link
// put in its place). The link is at the very name the journal names: the
// refusals never send her to another document, and following them ends in
// one version whole.
TEST_F(RemedesJournauxTest, LienMisALaPlaceDUnFichierApresLArret) {
  const std::pair<int, int> precedente{9, 24}, nouvelle{16, 40};
  for (const char* e : {".car", ".zon", ".arc"}) {
    SCOPED_TRACE(e);
    const std::string dossier = Dossier(std::string("lien") + e, 0755), base = dossier + "/d";
    Quadrillage(3, 3);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(base); }).resultat, 1);
    ASSERT_TRUE(SauvegardeArreteeDe4x4(base, 2));
    const std::string ailleurs = racine + "/ailleurs" + e;
    fs::rename(base + e, ailleurs);
    fs::create_symlink(ailleurs, base + e);
    Donner(base + e, Utilisateur);
    std::vector<std::string> etapes;
    const Rapport r = SuivreRemedes(base, etapes);
    SCOPED_TRACE(Etapes(etapes));
    EXPECT_EQ(r.resultat, 1) << r.texte;
    const std::pair<int, int> lu{r.zones, r.arcs};
    EXPECT_TRUE(lu == precedente || lu == nouvelle) << "a mix was read: " << lu.first << " " << lu.second;
    for (const std::string& etape : etapes)
      EXPECT_EQ(etape.find("Ouvrez le document auquel appartient " + base + e), std::string::npos)
          << "the refusal sends her to the document she opens: " << etape;
  }
}

// Refusals that have her move a file away so that the save is undone, where
// no version of that file can then come to its name (the journal keeps
// none, nor is its temporary there): following them must not take apart a
// set that lies whole.
// - her journal copied beside another document of hers of the same name
//   (a 5x5, whole): no file of it is one the save wrote or kept;
// - her save stopped once every file reached its name and the header's
//   kept version was removed, then his copy of the new header (its very
//   bytes) put in its place in a team folder.
TEST_F(RemedesJournauxTest, DeplacerSansVersionARemettreNeDefaitPasUnEnsembleEntier) {
  {
    SCOPED_TRACE("her journal copied beside another document");
    const std::string c = Dossier("c", 0755), k = Dossier("k", 0755);
    Quadrillage(5, 3);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(k + "/d"); }).resultat, 1);
    const Fichiers autre = Ensemble(k + "/d");
    Quadrillage(3, 3);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(c + "/d"); }).resultat, 1);
    ASSERT_TRUE(SauvegardeArreteeDe4x4(c + "/d", 2));
    fs::copy_file(c + "/d.car.vsav", k + "/d.car.vsav");
    Donner(k + "/d.car.vsav", Utilisateur);
    std::vector<std::string> etapes;
    const Rapport r = SuivreRemedes(k + "/d", etapes);
    SCOPED_TRACE(Etapes(etapes));
    EXPECT_EQ(r.resultat, 1) << r.texte;
    EXPECT_EQ(std::make_pair(r.zones, r.arcs), std::make_pair(25, 60));
    EXPECT_TRUE(Ensemble(k + "/d") == autre) << "her other document is no longer whole";
    const Rapport o = Ouverture(Utilisateur, c + "/d");
    EXPECT_EQ(o.resultat, 1) << o.texte;
    EXPECT_EQ(std::make_pair(o.zones, o.arcs), std::make_pair(9, 24));
  }
  {
    SCOPED_TRACE("his copy of the new header, its kept version removed by the save");
    const std::string dossier = Dossier("equipe", 0777), base = dossier + "/d";
    Quadrillage(3, 3);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(base); }).resultat, 1);
    ASSERT_TRUE(SauvegardeArreteeDe4x4(base, 4));
    fs::rename(base + ".car.vtmp", base + ".car");
    fs::remove(base + ".car.vold");
    const Fichiers nouvelle = Ensemble(base);
    const std::string octets = test::LireOctets(base + ".car");
    fs::remove(base + ".car");
    test::EcrireOctets(base + ".car", octets);
    Donner(base + ".car", Autre);
    std::vector<std::string> etapes;
    const Rapport r = SuivreRemedes(base, etapes);
    SCOPED_TRACE(Etapes(etapes));
    EXPECT_EQ(r.resultat, 1) << r.texte;
    EXPECT_EQ(std::make_pair(r.zones, r.arcs), std::make_pair(16, 40));
    EXPECT_TRUE(Ensemble(base) == nouvelle) << "the new version, whole before, is no longer";
  }
}

// Her save of "d" (3x3 with keys and values) to a 4x4, stopped once every
// file reached its name (each kept version and the journal still there);
// then a new file changed in place, its size and last write kept (a change
// within the clock's tick, or times set back). The save is completed only
// where each file holds the bytes its journal marks: here it is not, and
// the previous version, whole in the kept versions, is what she ends with.
TEST_F(RemedesJournauxTest, FichierNouveauChangeSurPlaceAvantLOuverture) {
  for (const char* e : {".arc", ".car"}) {
    SCOPED_TRACE(e);
    const std::string dossier = Dossier(std::string("tic") + e, 0755), base = dossier + "/d";
    Quadrillage(3, 3);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(base); }).resultat, 1);
    const Fichiers avant = Ensemble(base);
    ASSERT_TRUE(SauvegardeArreteeDe4x4(base, 4));
    fs::rename(base + ".car.vtmp", base + ".car");
    ASSERT_TRUE(ChangerUnOctetSurPlace(base + e, static_cast<long long>(fs::file_size(base + e) / 2)));
    std::vector<std::string> etapes;
    const Rapport r = SuivreRemedes(base, etapes);
    SCOPED_TRACE(Etapes(etapes));
    EXPECT_EQ(r.resultat, 1) << r.texte;
    EXPECT_EQ(std::make_pair(r.zones, r.arcs), std::make_pair(9, 24));
    EXPECT_TRUE(Ensemble(base) == avant) << "the save was completed over a file that does not hold its bytes";
  }
}

}  // namespace

namespace {

// Her document "s/d" whose header is her link "s/d.car" -> "../store/d.car",
// and "store/d", a copy of it beside that header: the journal of her save
// of "s/d", stopped before its second rename, lies beside "store/d.car".
// Opening "store/d" is refused, naming the document the journal belongs
// to (removing that journal would lose the version "s/d" kept); opening
// "s/d" undoes the save, after which "store/d" opens too.
TEST_F(RemedesJournauxTest, JournalDUnAutreDocumentSuiviEnOuvrantCeDocument) {
  const std::string s = Dossier("s", 0755), store = Dossier("store", 0755);
  fs::create_symlink("../store/d.car", s + "/d.car");
  Donner(s + "/d.car", Utilisateur);
  Quadrillage(3, 1);
  ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(s + "/d"); }).resultat, 1);
  for (const char* e : {".zon", ".arc"}) {
    fs::copy_file(s + "/d" + e, store + "/d" + e);
    Donner(store + "/d" + e, Utilisateur);
  }
  Quadrillage(4, 1);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, (s + "/d").c_str());
  ASSERT_TRUE(SauvegardeArretee(*doc, 2, Utilisateur));
  ASSERT_TRUE(fs::exists(store + "/d.car.vsav"));
  const Rapport refus = Ouverture(Utilisateur, store + "/d");
  EXPECT_EQ(refus.resultat, 0);
  const std::string texte = refus.texte;
  EXPECT_NE(texte.find("Ouvrez le document auquel appartient " + s + "/d."), std::string::npos) << texte;
  // The journal is that document's save, which its opening follows: it is
  // not to be removed.
  EXPECT_EQ(texte.find("etirez"), std::string::npos) << texte;
  const Rapport o = Ouverture(Utilisateur, s + "/d");
  EXPECT_EQ(o.resultat, 1) << o.texte;
  EXPECT_EQ(std::make_pair(o.zones, o.arcs), std::make_pair(9, 24));
  const Rapport ensuite = Ouverture(Utilisateur, store + "/d");
  EXPECT_EQ(ensuite.resultat, 1) << ensuite.texte;
  EXPECT_EQ(std::make_pair(ensuite.zones, ensuite.arcs), std::make_pair(9, 24));
}

// Her document "s/d" whose header is her link "s/d.car" -> "../store/d.car":
// her save stopped before its second rename (".arc" replaced) leaves its
// journal beside "store/d.car", and a copy of it lies beside her link. The
// refusal names the copy, which her saves never write; once it is removed
// the journal is followed, and the previous version read whole.
TEST_F(RemedesJournauxTest, CopieDeSonJournalPresDuLienDEntete) {
  const std::string s = Dossier("s", 0755), store = Dossier("store", 0755);
  fs::create_symlink("../store/d.car", s + "/d.car");
  Donner(s + "/d.car", Utilisateur);
  Quadrillage(3, 1);
  ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(s + "/d"); }).resultat, 1);
  const Fichiers avant = Ensemble(s + "/d");
  Quadrillage(4, 1);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, (s + "/d").c_str());
  ASSERT_TRUE(SauvegardeArretee(*doc, 2, Utilisateur));
  fs::copy_file(store + "/d.car.vsav", s + "/d.car.vsav");
  Donner(s + "/d.car.vsav", Utilisateur);
  std::vector<std::string> etapes;
  const Rapport r = SuivreRemedes(s + "/d", etapes);
  SCOPED_TRACE(Etapes(etapes));
  ASSERT_EQ(r.resultat, 1) << r.texte;
  ASSERT_FALSE(etapes.empty());
  EXPECT_NE(etapes.front().find("remove " + s + "/d.car.vsav "), std::string::npos);
  EXPECT_EQ(std::make_pair(r.zones, r.arcs), std::make_pair(9, 24));
  EXPECT_TRUE(Ensemble(s + "/d") == avant) << "a mix lies under the names";
}

// In a sticky folder, his file (or pipe, or link, or a journal of his) at
// the very name her save writes its journal beside "d.car" (and her
// export beside "e.shp"): the opening passes over it; her save and export
// cannot write their journal there and are refused, naming it with its
// owner (the only one who may take it away), her files unchanged.
TEST_F(RemedesJournauxTest, NomDuJournalPrisParUnAutreNommeAvecLui) {
  const struct {
    const char* nom;
    std::function<void(const std::string&)> mettre;
  } cas[] = {
      {"fichier", [](const std::string& n) { test::EcrireOctets(n, "de l'autre"); }},
      {"journal", [](const std::string& n) { test::EcrireOctets(n, "vantrel-journal 4\nX\n"); }},
      {"tube", [](const std::string& n) { ASSERT_EQ(mkfifo(n.c_str(), 0644), 0); }},
      {"lien", [](const std::string& n) { fs::create_symlink("/etc/passwd", n); }},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string p = Dossier("colle" + std::to_string(k++), 0755);
    Quadrillage(3, 1);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(p + "/d"); }).resultat, 1);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return doc->ExporterShapefile((p + "/e").c_str(), 2, 0, 0); }).resultat, 1);
    Donner(p, 0);
    ASSERT_EQ(chmod(p.c_str(), 01777), 0);
    for (const char* j : {"/d.car.vsav", "/e.shp.vsav"}) {
      c.mettre(p + j);
      Donner(p + j, Autre);
    }
    const Fichiers avant = Ensemble(p + "/d");
    const Rapport o = Ouverture(Utilisateur, p + "/d");
    EXPECT_EQ(o.resultat, 1) << o.texte;
    Quadrillage(4, 1);
    const Rapport sv = Comme(Utilisateur, [&](Rapport&) { return SauverSous(p + "/d"); });
    EXPECT_EQ(sv.resultat, 0);
    EXPECT_NE(std::string(sv.texte).find(p + "/d.car.vsav est pris par"), std::string::npos) << sv.texte;
    EXPECT_NE(std::string(sv.texte).find("(utilisateur " + plateforme::NomUtilisateur(Autre) + ")"), std::string::npos)
        << sv.texte;
    EXPECT_TRUE(Ensemble(p + "/d") == avant);
    const Rapport ex = Comme(Utilisateur, [&](Rapport&) { return doc->ExporterShapefile((p + "/e").c_str(), 2, 0, 0); });
    EXPECT_EQ(ex.resultat, 0);
    EXPECT_NE(std::string(ex.texte).find(p + "/e.shp.vsav est pris par"), std::string::npos) << ex.texte;
  }
}

// Her Shapefile set "f" written by another program (no ".prj"), then her
// export over it stopped before its second rename (the new ".prj" in
// place). The other user, who may not put it back, reads the previous
// version where the export kept it: with no ".prj", which that version
// never had.
TEST_F(RemedesJournauxTest, VersionGardeeLueSansLeFichierQueLaSauvegardeAjoutait) {
  const std::string p = Dossier("shp", 0755), base = p + "/f";
  Quadrillage(3, 1);
  ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return doc->ExporterShapefile(base.c_str(), 2, 0, 0); }).resultat, 1);
  fs::remove(base + ".prj");
  fs::remove(base + ".cpg");
  const std::string shpAvant = test::LireOctets(base + ".shp");
  Quadrillage(4, 1);
  ASSERT_TRUE(OperationArretee(2, [&] { return doc->ExporterShapefile(base.c_str(), 2, 1, 0); }, Utilisateur) ==
              std::nullopt);
  ASSERT_TRUE(fs::exists(base + ".shp.vsav"));
  ASSERT_TRUE(fs::exists(base + ".prj"));
  const Rapport r = Comme(Autre, [&](Rapport& rapport) {
    const fichiers::LectureEnsemble lecture(base + ".shp", base, fichiers::ExtensionsShapefile);
    if (lecture.Refusee()) return 0;
    const std::string shp = lecture.Fichier(".shp"), prj = lecture.Fichier(".prj");
    rapport.zones = test::LireOctets(shp) == shpAvant;
    rapport.arcs = !prj.empty() && fs::exists(prj);
    std::snprintf(rapport.texte, sizeof rapport.texte, "%s | %s", shp.c_str(), prj.c_str());
    return 1;
  });
  ASSERT_EQ(r.resultat, 1);
  EXPECT_EQ(r.zones, 1) << r.texte;
  EXPECT_EQ(r.arcs, 0) << "the previous version read with the new projection: " << r.texte;
}

// What he puts at her names in a sticky folder is never taken for her
// save's work:
// - her own folder, sticky and open to all: her journal of the earliest
//   form, the mark of an undo begun, ".car" and ".arc" kept, ".zon"
//   already put back; his file at "d.zon.vold" does not go back over her
//   "d.zon";
// - his copy of her temporary (same bytes) at "d.txt", where her save was
//   adding that file, or at "n.car", where her first save was to put its
//   header: the opening is refused naming his file with him, and nothing
//   of hers is removed or replaced.
TEST_F(RemedesJournauxTest, SesFichiersNeSontPasLeTravailDeSaSauvegarde) {
  {
    SCOPED_TRACE("his file at a kept version's name, earliest form");
    const std::string p = Dossier("boite", 0755), base = p + "/d";
    Quadrillage(3, 1);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(base); }).resultat, 1);
    const Fichiers avant = Ensemble(base);
    ASSERT_EQ(chmod(p.c_str(), 01777), 0);
    test::EcrireOctets(base + ".car.vsav", "A d.car\nA d.zon\nA d.arc\n");
    test::EcrireOctets(base + ".car.vsav.vtmp", "");
    for (const char* n : {".car.vsav", ".car.vsav.vtmp"}) Donner(base + n, Utilisateur);
    for (const char* e : {".car", ".arc"}) ASSERT_EQ(link((base + e).c_str(), (base + e + ".vold").c_str()), 0);
    test::EcrireOctets(base + ".zon.vold", "de l'autre");
    Donner(base + ".zon.vold", Autre);
    const Rapport o = Ouverture(Utilisateur, base);
    EXPECT_EQ(test::LireOctets(base + ".zon"), avant.at(".zon")) << o.texte;
    EXPECT_EQ(o.resultat, 1) << o.texte;
  }
  const struct {
    const char* nom;
    const char* document;  // its name in the folder
    bool premiere;         // her first save of it
    int renommage;         // the rename her save stopped before
    const char* copie;     // the file whose temporary he copies
  } copies[] = {
      {"his copy at the file her save was adding", "d", false, 3, ".txt"},
      {"his copy at the header of her first save", "n", true, 3, ".car"},
  };
  int k = 0;
  for (const auto& c : copies) {
    SCOPED_TRACE(c.nom);
    const std::string p = Dossier("copie" + std::to_string(k++), 0755), base = p + "/" + c.document;
    Donner(p, 0);
    ASSERT_EQ(chmod(p.c_str(), 01777), 0);
    if (!c.premiere) {
      Quadrillage(3, 1);
      ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(base); }).resultat, 1);
    }
    ASSERT_TRUE(SauvegardeArreteeDe4x4(base, c.renommage));
    const std::string sienne = base + c.copie;
    ASSERT_TRUE(fs::exists(sienne + ".vtmp"));
    ASSERT_FALSE(fs::exists(sienne));
    test::EcrireOctets(sienne, test::LireOctets(sienne + ".vtmp"));
    Donner(sienne, Autre);
    // What lies there but the lock the opening takes.
    const auto contenu = [&] {
      Fichiers f = LireDossier(p);
      f.erase(std::string(c.document) + ".car.vlck");
      return f;
    };
    const Fichiers avant = contenu();
    const Rapport o = Ouverture(Utilisateur, base);
    EXPECT_EQ(o.resultat, 0);
    const std::string texte = o.texte;
    EXPECT_NE(texte.find("D\xE9placez " + sienne + " (de l'utilisateur " + plateforme::NomUtilisateur(Autre) + ")"),
              std::string::npos)
        << texte;
    EXPECT_TRUE(contenu() == avant) << "the opening changed her folder";
    // Once he has taken it away, her save is undone.
    fs::remove(sienne);
    const Rapport ensuite = Ouverture(Utilisateur, base);
    if (c.premiere) {
      EXPECT_EQ(ensuite.resultat, 0);
      EXPECT_FALSE(fs::exists(base + ".car.vsav"));
    } else {
      EXPECT_EQ(ensuite.resultat, 1) << ensuite.texte;
      EXPECT_EQ(std::make_pair(ensuite.zones, ensuite.arcs), std::make_pair(9, 24));
    }
  }
}

// His journals of odd shapes beside her document "d" in a team folder
// (0777: he could have replaced her files), after her save stopped before
// its second rename: no crash, no hang; each refusal names his journal with
// him; once what is named is gone, her previous version reads whole and no
// file of hers is lost.
TEST_F(RemedesJournauxTest, SesJournauxDeFormesEtranges) {
  const auto ligne = [](const std::string& base, const char* e) {
    return std::string("N ") + e + " " + MarquesDe(base + e) + " - - d" + e + ".vtmp - d" + e + "\n";
  };
  const struct {
    const char* nom;
    std::function<std::string(const std::string& base, const std::string& sien)> texte;
  } cas[] = {
      {"une ligne enorme", [](const std::string&, const std::string&) { return std::string(20u << 20, 'a'); }},
      {"mille lignes vides", [](const std::string&, const std::string&) { return std::string(1000, '\n'); }},
      {"octets nuls", [](const std::string&, const std::string& s) { return std::string(s.size(), '\0'); }},
      {"fins CRLF",
       [](const std::string&, const std::string& s) { return std::regex_replace(s, std::regex("\n"), "\r\n"); }},
      {"entete seule", [](const std::string&, const std::string&) { return std::string("vantrel-journal 4\n"); }},
      {"entete 3 seule", [](const std::string&, const std::string&) { return std::string("vantrel-journal 3\n"); }},
      {"sa copie doublee", [](const std::string&, const std::string& s) { return s + s.substr(s.find('\n') + 1); }},
      {"N sur ses fichiers actuels (forme 4)",
       [&](const std::string& base, const std::string&) {
         return "vantrel-journal 4\n" + ligne(base, ".car") + ligne(base, ".zon") + ligne(base, ".arc");
       }},
      {"N sur ses fichiers actuels par ./ et //",
       [&](const std::string& base, const std::string&) {
         std::string t = "vantrel-journal 4\n" + ligne(base, ".car") + ligne(base, ".zon") + ligne(base, ".arc");
         return std::regex_replace(t, std::regex(" d\\.(car|zon|arc)\\n"), " .//./d.$1\n");
       }},
      {"N sur ses fichiers (forme 2)",
       [&](const std::string& base, const std::string&) {
         std::string t;
         for (const char* e : {".car", ".zon", ".arc"}) {
           struct stat st {};
           stat((base + e).c_str(), &st);
           t += std::string("N ") + e + " 0:" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) +
                ":" + std::to_string(st.st_mtim.tv_nsec) + " - - " + base + e + "\n";
         }
         return "vantrel-journal 2\n" + t;
       }},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string p = Dossier("bizarre" + std::to_string(k++), 0755), base = p + "/d";
    Quadrillage(3, 1);
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(base); }).resultat, 1);
    const Fichiers avant = Ensemble(base);
    ASSERT_EQ(chmod(p.c_str(), 0777), 0);
    const std::string sien = "vantrel-journal 4\n" + ligne(base, ".car") + ligne(base, ".zon") + ligne(base, ".arc");
    test::EcrireOctets(base + ".car.vsav", c.texte(base, sien));
    Donner(base + ".car.vsav", Autre);
    std::vector<std::string> etapes;
    const double debut = test::SecondesProcesseur();
    SuivreRemedes(base, etapes);
    SCOPED_TRACE(Etapes(etapes));
    EXPECT_LT(test::SecondesProcesseur() - debut, 30.0);
    for (const auto& e : etapes) {
      EXPECT_NE(e.find("remove " + base + ".car.vsav "), std::string::npos) << e;
      EXPECT_NE(e.find("(de l'utilisateur"), std::string::npos) << e;
    }
    const Rapport o = Ouverture(Utilisateur, base);
    EXPECT_EQ(o.resultat, 1) << o.texte;
    EXPECT_EQ(std::make_pair(o.zones, o.arcs), std::make_pair(9, 24)) << o.texte;
    EXPECT_TRUE(Ensemble(base) == avant);
  }
}

}  // namespace

namespace {

// Her save of "d" (3x3 with keys and values) to a 4x4, stopped before its
// renames, before the header's, or once done but for its journal, then the
// whole set copied to "e" in the same folder (its journal, temporaries and
// kept versions included): the copy of the journal names d's files.
// Whether she opens "e" first or "d" first, each refusal followed leads to
// "e" opening, never round in a circle, and "d" then opens to one version
// whole, its files untouched by what she did for "e".
TEST_F(RemedesJournauxTest, CopieDUnEnsembleInterrompuSuivieJusquAOuvrir) {
  const std::pair<int, int> precedente{9, 24}, nouvelle{16, 40};
  const struct {
    const char* nom;
    int renommage;     // the rename the save stopped before (0: after the last)
    bool sansGardes;   // then every version it kept removed (the journal left)
  } arrets[] = {
      {"before the first rename", 1, false},
      {"before the header's rename", 4, false},
      {"after the kept versions' removal", 0, true},
  };
  int k = 0;
  for (const auto& a : arrets)
    for (const bool dAbord : {false, true}) {
      SCOPED_TRACE(std::string(a.nom) + (dAbord ? ", d opened first" : ", e opened first"));
      const std::string dossier = Dossier("copie" + std::to_string(k++), 0755), d = dossier + "/d",
                        e = dossier + "/e";
      Quadrillage(3, 3);
      ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return SauverSous(d); }).resultat, 1);
      ASSERT_TRUE(SauvegardeArreteeDe4x4(d, a.renommage ? a.renommage : 4));
      if (!a.renommage) fs::rename(d + ".car.vtmp", d + ".car");
      if (a.sansGardes)
        for (const char* x : {".car", ".txt", ".zon", ".arc"}) fs::remove(d + x + ".vold");
      ASSERT_TRUE(fs::exists(d + ".car.vsav"));
      for (const auto& [nom, octets] : LireDossier(dossier)) {
        if (!nom.starts_with("d.")) continue;
        test::EcrireOctets(dossier + "/e" + nom.substr(1), octets);
        Donner(dossier + "/e" + nom.substr(1), Utilisateur);
      }
      std::pair<int, int> lu;
      if (dAbord) {
        const Rapport o = Ouverture(Utilisateur, d);
        ASSERT_EQ(o.resultat, 1) << o.texte;
        lu = {o.zones, o.arcs};
      }
      Fichiers dAvant;
      for (const auto& [nom, octets] : LireDossier(dossier))
        if (nom.starts_with("d.") && nom != "d.car.vlck") dAvant[nom] = octets;
      std::vector<std::string> etapes;
      const Rapport r = SuivreRemedes(e, etapes);
      SCOPED_TRACE(Etapes(etapes));
      EXPECT_LT(etapes.size(), 8u) << "the refusals go round";
      EXPECT_EQ(r.resultat, 1) << r.texte;
      Fichiers dApres;
      for (const auto& [nom, octets] : LireDossier(dossier))
        if (nom.starts_with("d.") && nom != "d.car.vlck") dApres[nom] = octets;
      EXPECT_TRUE(dApres == dAvant) << "following e's refusals changed d";
      if (!dAbord) {
        const Rapport o = Ouverture(Utilisateur, d);
        ASSERT_EQ(o.resultat, 1) << o.texte;
        lu = {o.zones, o.arcs};
      }
      EXPECT_TRUE(lu == precedente || lu == nouvelle) << "a mix of d was read: " << lu.first << " " << lu.second;
    }
}

}  // namespace
