// A folder that several users write (a database shared on a server, a
// team's folder): what another user leaves there (links, a journal, a lock
// file) never makes this user's opening or save act on files it did not
// make, nor write through a name it did not just create; and two users
// saving one document end with one version whole, the one the reports say.
// The users are children of the test that become two unprivileged users, so
// the tables run only as root.
#include "tests/document/SauvegardeEssai.h"

#include "commun/EcritureRemplacement.h"
#include "document/FichiersDocumentOutils.h"
#include "document/RemplacementFichiers.h"
#include "platform/Fichier.h"
#include "platform/SommeFichier.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace sauvegarde;

class DossierPartageTest : public TestDeuxUtilisateurs {
 public:
  // A case's folders: `partage`, of mode `mode`, where the user saved the
  // document "d" (a 3 x 3 lattice), and the user's private folder `prive`
  // (0700), with "secret.txt" and the document "perso" (a 2 x 2 lattice).
  void Preparer(const std::string& nom, mode_t mode) {
    partage = racine + "/" + nom + "/partage";
    prive = racine + "/" + nom + "/prive";
    fs::create_directories(partage);
    fs::create_directories(prive);
    Quadrillage(2, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (prive + "/perso").c_str());
    ASSERT_EQ(doc->EcrireFichiers(), 1);
    test::EcrireOctets(prive + "/secret.txt", "secret");
    Quadrillage(3, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (partage + "/d").c_str());
    ASSERT_EQ(doc->EcrireFichiers(), 1);
    for (const std::string& d : {partage, prive})
      for (const auto& e : fs::directory_iterator(d)) Donner(e.path().string(), Utilisateur);
    Donner(prive, Utilisateur);
    ASSERT_EQ(chmod(prive.c_str(), 0700), 0);
    ASSERT_EQ(chmod(partage.c_str(), mode), 0);
  }
  // A symbolic link of the other user.
  void Lien(const std::string& cible, const std::string& nom) {
    fs::create_symlink(cible, partage + "/" + nom);
    Donner(partage + "/" + nom, Autre);
  }
  // A file of the other user.
  void FichierAutre(const std::string& nom, const std::string& octets, mode_t mode = 0644) {
    test::EcrireOctets(partage + "/" + nom, octets);
    Donner(partage + "/" + nom, Autre);
    ASSERT_EQ(chmod((partage + "/" + nom).c_str(), mode), 0);
  }

  // A save of the other user, under a umask of 077, killed while it holds
  // the lock `verrou`. Whether it was.
  static bool SauvegardeTuee(const std::string& verrou) {
    test::VerrouTenuAilleurs sauvegarde(verrou, Autre, 077);
    return sauvegarde.Pris() && sauvegarde.Tuer();
  }

  std::string partage, prive;
};

// The operations of the user, each in a child.
enum class Action { Ouvrir, Ajouter, Sauver, SauverFichier, Exporter };

// What another user leaves in the shared folder, then one operation of the
// user: the user's private files are byte for byte as they were, and so is
// the shared folder where the operation was refused (or only read); a save
// that went ahead wrote regular files of the user's own and reads back.
TEST_F(DossierPartageTest, CeQuUnAutreLaisseNAgitPasSurLesFichiersDeLUtilisateur) {
  const std::pair<int, int> versionD{9, 24}, versionSauvee{16, 40};
  constexpr std::pair<int, int> Indifferent{-2, -2};
  // The other user's links from the document "q" into the user's private
  // folder, with a journal of "N" lines; links at the temporaries' names of
  // the user's document "d".
  const auto liensVersLePrive = [](DossierPartageTest& t) {
    t.Lien(t.prive + "/perso.car", "q.car");
    t.Lien(t.prive + "/perso.zon", "q.zon");
    t.Lien(t.prive + "/secret.txt", "q.arc");
    t.FichierAutre("q.car.vsav", "N q.car\nN q.zon\nN q.arc\n");
  };
  const auto liensAuxTemporaires = [](DossierPartageTest& t) {
    t.Lien(t.prive + "/perso.car", "d.car.vtmp");
    t.Lien(t.prive + "/perso.zon", "d.zon.vtmp");
    t.Lien(t.prive + "/secret.txt", "d.arc.vtmp");
    t.Lien(t.prive + "/perso.arc", "d.car.vsav.vtmp");
  };
  const auto liensNouveauDocument = [](DossierPartageTest& t) {
    t.Lien(t.prive + "/perso.car", "n.car");
    t.Lien(t.prive + "/perso.zon", "n.zon");
    t.Lien(t.prive + "/absent.arc", "n.arc");
  };
  const auto journalN = [](DossierPartageTest& t) { t.FichierAutre("d.car.vsav", "N d.car\nN d.zon\nN d.arc\n"); };
  const auto journalEtMarqueLies = [](DossierPartageTest& t) {
    test::EcrireOctets(t.prive + "/vieux.car.vsav", "N d.car\nN d.txt\nN d.zon\nN d.arc\n");
    Donner(t.prive + "/vieux.car.vsav", Utilisateur);
    ASSERT_EQ(link((t.prive + "/vieux.car.vsav").c_str(), (t.partage + "/d.car.vsav").c_str()), 0);
    ASSERT_EQ(link((t.prive + "/secret.txt").c_str(), (t.partage + "/d.car.vsav.vtmp").c_str()), 0);
  };
  const struct {
    const char* nom;
    mode_t partage;  // 01777: sticky; 0777: anyone may remove anyone's names
    std::function<void(DossierPartageTest&)> laisser;
    Action action;
    const char* document;     // the document opened, added or saved, in the shared folder
    int resultat;             // -1: either
    std::pair<int, int> lu;   // the document after an opening
    const char* message;      // the name the box names ("": no box; nullptr: either)
    bool partageInchange;
  } cas[] = {
      {"liens vers le dossier prive, journal N de l'autre", 01777, liensVersLePrive, Action::Ouvrir, "q", -1,
       Indifferent, nullptr, true},
      {"les memes, ajoutes au document ouvert", 01777, liensVersLePrive, Action::Ajouter, "q", -1, Indifferent,
       nullptr, true},
      // However the journal came to be the user's own, a link's target is
      // never removed on its word.
      {"liens vers le dossier prive, journal N de l'utilisateur", 01777,
       [&](DossierPartageTest& t) {
         liensVersLePrive(t);
         Donner(t.partage + "/q.car.vsav", Utilisateur);
       },
       Action::Ajouter, "q", -1, Indifferent, nullptr, false},
      {"liens aux noms des temporaires, dossier colle", 01777, liensAuxTemporaires, Action::Sauver, "d", 0,
       Indifferent, "d.car.vtmp", true},
      {"liens aux noms des temporaires, dossier ouvert a tous", 0777, liensAuxTemporaires, Action::Sauver, "d", 1,
       Indifferent, "", false},
      {"lien au temporaire d'un fichier seul (.opr), dossier colle", 01777,
       [](DossierPartageTest& t) { t.Lien(t.prive + "/secret.txt", "s.opr.vtmp"); }, Action::SauverFichier, "s.opr",
       0, Indifferent, "s.opr.vtmp", true},
      {"lien au temporaire d'un fichier seul (.opr), dossier ouvert a tous", 0777,
       [](DossierPartageTest& t) { t.Lien(t.prive + "/secret.txt", "s.opr.vtmp"); }, Action::SauverFichier, "s.opr",
       1, Indifferent, "", false},
      // Another user's links at the names a save writes: neither written
      // through nor replaced, whatever the folder allows; the save is
      // refused and names the first.
      {"liens de l'autre aux noms d'un nouveau document, dossier colle", 01777, liensNouveauDocument,
       Action::Sauver, "n", 0, Indifferent, "n.car", true},
      {"les memes, dossier ouvert a tous", 0777, liensNouveauDocument, Action::Sauver, "n", 0, Indifferent, "n.car",
       true},
      // His link standing for the folder of the document saved: nothing is
      // made, taken or removed where it leads (her own link there at a
      // temporary's name stays).
      {"lien de l'autre pour le dossier du document", 01777,
       [](DossierPartageTest& t) {
         t.Lien(t.prive, "lien");
         fs::create_symlink("secret.txt", t.prive + "/d.car.vtmp");
         Donner(t.prive + "/d.car.vtmp", Utilisateur);
       },
       Action::Sauver, "lien/d", 0, Indifferent, "lien", true},
      {"lien de l'autre au nom d'un fichier seul (.opr)", 0777,
       [](DossierPartageTest& t) { t.Lien(t.prive + "/secret.txt", "t.opr"); }, Action::SauverFichier, "t.opr", 0,
       Indifferent, "t.opr", true},
      {"lien au temporaire d'un export Shapefile, dossier colle", 01777,
       [](DossierPartageTest& t) { t.Lien(t.prive + "/secret.txt", "e.shp.vtmp"); }, Action::Exporter, "e", 0,
       Indifferent, "e.shp.vtmp", true},
      {"lien au temporaire d'un export Shapefile, dossier ouvert a tous", 0777,
       [](DossierPartageTest& t) { t.Lien(t.prive + "/secret.txt", "e.shp.vtmp"); }, Action::Exporter, "e", 1,
       Indifferent, "", false},
      {"journal N de l'autre sur le document de l'utilisateur", 01777, journalN, Action::Ouvrir, "d", 1, versionD,
       "", true},
      {"le meme, a la sauvegarde", 01777, journalN, Action::Sauver, "d", 0, Indifferent, "d.car.vsav", true},
      // The user's first save of "d" stopped once every file had reached
      // its name: another user's files at a temporary's name and at the
      // undo's mark do not make it look unfinished.
      {"premiere sauvegarde achevee, temporaire et marque de l'autre", 01777,
       [](DossierPartageTest& t) {
         t.FichierAutre("d.car.vsav", "N d.car\nN d.zon\nN d.arc\n");
         Donner(t.partage + "/d.car.vsav", Utilisateur);
         t.FichierAutre("d.arc.vtmp", "");
         t.Lien(t.prive + "/secret.txt", "d.car.vsav.vtmp");
       },
       Action::Ouvrir, "d", 1, versionD, "", false},
      // The user's own journal, but second names the user's save cannot
      // have made: in a sticky folder another user's files are not taken
      // for a previous version. No temporary is left: the save had reached
      // every name and is completed, the other user's files left alone.
      {"journal A de l'utilisateur, .vold de l'autre", 01777,
       [](DossierPartageTest& t) {
         t.FichierAutre("d.car.vsav", "A d.car\nA d.zon\nA d.arc\n");
         Donner(t.partage + "/d.car.vsav", Utilisateur);
         for (const char* e : {".car", ".zon", ".arc"})
           t.FichierAutre(std::string("d") + e + ".vold", test::LireOctets(t.prive + "/perso" + e));
       },
       Action::Ouvrir, "d", 1, versionD, "", false},
      // Second names of the user's own files that the other user made: a
      // leftover journal of the user's (four "N" lines) beside the user's
      // shared document, and a private file at the undo's mark. Nothing
      // tells that journal from the user's own save's: the opening is
      // refused and names it, nothing removed; so is a save, which would
      // have to go over it.
      {"journal de l'utilisateur et marque lies par l'autre", 01777, journalEtMarqueLies, Action::Ouvrir, "d", 0,
       Indifferent, "d.car.vsav", true},
      {"les memes, a la sauvegarde", 01777, journalEtMarqueLies, Action::Sauver, "d", 0, Indifferent, "d.car.vsav",
       true},
      {"journal A de l'autre et ses .vold", 01777,
       [](DossierPartageTest& t) {
         t.FichierAutre("d.car.vsav", "A d.car\nA d.zon\nA d.arc\n");
         for (const char* e : {".car", ".zon", ".arc"})
           t.FichierAutre(std::string("d") + e + ".vold", test::LireOctets(t.prive + "/perso" + e));
       },
       Action::Ouvrir, "d", 1, versionD, "", true},
      // Cut short, it names no file, and would put back every ".vold".
      {"journal coupe de l'autre et ses .vold", 01777,
       [](DossierPartageTest& t) {
         t.FichierAutre("d.car.vsav", "A d.c");
         for (const char* e : {".car", ".zon", ".arc"})
           t.FichierAutre(std::string("d") + e + ".vold", test::LireOctets(t.prive + "/perso" + e));
       },
       Action::Ouvrir, "d", 1, versionD, "", true},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Preparer("cas" + std::to_string(k++), c.partage);
    if (c.action == Action::SauverFichier) {
      test::EcrireOctets(partage + "/s.opr", "avant");
      Donner(partage + "/s.opr", Utilisateur);
    }
    c.laisser(*this);
    const Fichiers prives = LireDossier(prive), partages = LireDossier(partage);
    Quadrillage(4, 1);
    const std::string chemin = partage + "/" + c.document;
    const Rapport r = Comme(Utilisateur, [&](Rapport& rapport) {
      int resultat = 0;
      switch (c.action) {
        case Action::Ouvrir:
          resultat = doc->LireDocument(chemin.c_str());
          break;
        case Action::Ajouter: {
          CDocumentVecteur ouvert;
          ouvert.CreerEntete("ouvert", 25000, "moi", 0, 1, 10);
          resultat = ouvert.AjouterDocument(chemin.c_str());
          rapport.zones = ouvert.NombreObjets;
          return resultat;
        }
        case Action::Sauver:
          resultat = SauverSous(chemin);
          break;
        case Action::Exporter:
          return doc->ExporterShapefile(chemin.c_str(), 2, 0, 0);
        case Action::SauverFichier:
          return EcrireEnRemplacant(chemin.c_str(), "wb", [](std::FILE* f) { return std::fputs("apres", f) >= 0; })
                     ? 1
                     : 0;
      }
      rapport.zones = doc->NombreObjets;
      rapport.arcs = doc->NombreArcs;
      return resultat;
    });
    EXPECT_NE(r.resultat, -99) << "no report";
    if (c.resultat >= 0) {
      EXPECT_EQ(r.resultat, c.resultat);
    }
    if (c.lu != Indifferent) {
      EXPECT_EQ(std::make_pair(r.zones, r.arcs), c.lu);
    }
    if (c.message && !*c.message) {
      EXPECT_EQ(r.boites, 0) << r.texte;
    } else if (c.message) {
      EXPECT_EQ(r.boites, 1);
      EXPECT_NE(std::string(r.texte).find(partage + "/" + c.message + " "), std::string::npos) << r.texte;
    }
    EXPECT_TRUE(LireDossier(prive) == prives);
    if (c.partageInchange) {
      EXPECT_TRUE(LireDossier(partage) == partages);
    }
    if (c.resultat == 1 && c.action == Action::Sauver) {
      // Regular files of the user, read back as saved.
      for (const char* e : {".car", ".zon", ".arc"}) {
        struct stat st {};
        ASSERT_EQ(lstat((chemin + e).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_uid == Utilisateur) << e;
      }
      EXPECT_EQ(Lu(chemin), versionSauvee);
      EXPECT_FALSE(ResteDeSauvegarde(LireDossier(partage)));
    }
    if (c.resultat == 1 && c.action == Action::SauverFichier) {
      EXPECT_FALSE(fs::is_symlink(chemin));
      EXPECT_EQ(test::LireOctets(chemin), "apres");
    }
  }
}

// The user's save stopped part way, then something of the other user put
// at the name of a version the save keeps: his file, a pipe, a folder.
// Beside the ".txt", which had no previous version (sticky folder or open
// to all), it says nothing of the save: the opening puts the previous
// version back, says that the save did not happen and leaves it alone; the
// user's next save goes ahead. In an open folder he may also take the
// place of a version the save kept: where the save had replaced the file
// it was kept for, the previous version cannot come back whole, and the
// save, whose new files all lie at their names or as their temporaries,
// is completed instead (his object left where it is); where not, the
// previous version comes back.
TEST_F(DossierPartageTest, NomDUneVersionGardeePrisParUnAutre) {
  const std::pair<int, int> versionD{9, 24}, versionSauvee{16, 40};
  const struct {
    const char* objet;
    std::function<void(const std::string&)> mettre;
  } objets[] = {
      {"fichier de l'autre", [](const std::string& nom) { test::EcrireOctets(nom, "de l'autre"); }},
      {"tube", [](const std::string& nom) { ASSERT_EQ(mkfifo(nom.c_str(), 0644), 0); }},
      {"dossier", [](const std::string& nom) { fs::create_directories(nom + "/plein"); }},
  };
  const struct {
    const char* nom;
    mode_t partage;
    const char* fichier;  // whose kept version's name is taken
    int renommage;        // the save stopped before this rename (.arc, .zon, .txt, .car)
    bool acheve;
  } cas[] = {{"N, dossier colle", 01777, "d.txt", 3, false},
             {"N, dossier ouvert a tous", 0777, "d.txt", 3, false},
             {"A remplace, dossier ouvert a tous", 0777, "d.zon", 3, true},
             {"A pas encore remplace, dossier ouvert a tous", 0777, "d.zon", 2, false}};
  int k = 0;
  for (const auto& o : objets)
    for (const auto& c : cas) {
      SCOPED_TRACE(std::string(o.objet) + ", " + c.nom);
      Preparer("garde" + std::to_string(k++), c.partage);
      Quadrillage(4, 3);
      CopierTronque(doc->Chemin, sizeof doc->Chemin, (partage + "/d").c_str());
      ASSERT_TRUE(SauvegardeArretee(*doc, c.renommage, Utilisateur));
      const std::string garde = partage + "/" + c.fichier + ".vold";
      fs::remove(garde);
      o.mettre(garde);
      Donner(garde, Autre);
      Fichiers avant = LireDossier(partage);
      avant.erase("d.car.vlck");  // the killed save's lock, taken and let go
      const Rapport r = Ouverture(Utilisateur, partage + "/d");
      if (c.acheve) {
        EXPECT_EQ(r.boites, 0) << r.texte;
        EXPECT_EQ(r.resultat, 1);
        EXPECT_EQ(std::make_pair(r.zones, r.arcs), versionSauvee);
        EXPECT_FALSE(fs::exists(partage + "/d.car.vsav"));
        EXPECT_EQ(LireDossier(partage).count(std::string(c.fichier) + ".vold"), 1u);
        continue;
      }
      EXPECT_EQ(r.boites, 1);
      EXPECT_EQ(r.resultat, 1);
      EXPECT_EQ(std::make_pair(r.zones, r.arcs), versionD);
      EXPECT_NE(std::string(r.texte).find("Le dernier enregistrement de " + partage + "/d.car"), std::string::npos)
          << r.texte;
      EXPECT_EQ(LireDossier(partage).count(std::string(c.fichier) + ".vold"), 1u);
      if (std::string(c.fichier) == "d.txt") {
        Quadrillage(4, 3);
        const Rapport s = Comme(Utilisateur, [&](Rapport&) { return SauverSous(partage + "/d"); });
        EXPECT_EQ(s.resultat, 1);
        EXPECT_EQ(s.boites, 0) << s.texte;
        EXPECT_EQ(Lu(partage + "/d"), versionSauvee);
      }
    }
}

// Another user's file at a name a save needs in a sticky folder: the
// second name of the previous header or the journal's temporary refuse the
// save, the user's files as they were; the ".txt" temporary makes the save
// skip the ".txt", which keeps its previous keys and values, and say so.
// Each message names that file and says what it is.
TEST_F(DossierPartageTest, CeQuiEstEnTraversDUneSauvegardeEstNomme) {
  const struct {
    const char* nom;
    int resultat;
  } cas[] = {{"d.car.vold", 0}, {"d.car.vsav.vtmp", 0}, {"d.txt.vtmp", 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Preparer(std::string("travers-") + c.nom, 01777);
    test::EcrireOctets(partage + "/d.txt", "Z20;1.000000\r\n");
    Donner(partage + "/d.txt", Utilisateur);
    FichierAutre(c.nom, "de l'autre");
    const Fichiers partages = LireDossier(partage);
    Quadrillage(4, 3);
    const Rapport r = Comme(Utilisateur, [&](Rapport&) { return SauverSous(partage + "/d"); });
    EXPECT_EQ(r.resultat, c.resultat);
    EXPECT_EQ(r.boites, 1);
    EXPECT_NE(std::string(r.texte).find(partage + "/" + c.nom + " est pris par le fichier d'un autre utilisateur"),
              std::string::npos)
        << r.texte;
    if (c.resultat == 0) {
      EXPECT_TRUE(LireDossier(partage) == partages);
    } else {
      EXPECT_NE(std::string(r.texte).find(partage + "/d.txt n'a pas"), std::string::npos) << r.texte;
      EXPECT_EQ(Lu(partage + "/d"), std::make_pair(16, 40));
    }
  }
}

// A save stopped before each of its renames by one user of a folder two
// users share, then an opening by each: a team's folder (open to both, not
// sticky), the other user saving over the user's document; a sticky folder
// the user owns, the user saving over the other user's document. Each
// opening reads one version whole (the previous one, saying that the last
// save did not happen while its journal is there; the new one without a
// word when the save was let finish), and once the user who may put the
// previous files back has opened, they are back under the names.
TEST_F(DossierPartageTest, SauvegardeArreteeDUnAutreUtilisateur) {
  const struct {
    const char* nom;
    mode_t partage;
    uid_t proprietaireDossier, proprietaireDocument, sauveur;
    bool premierDefait;  // the first to open puts the previous files back
  } cas[] = {{"dossier d'equipe", 0777, 0, Utilisateur, Autre, true},
             {"dossier colle de l'utilisatrice", 01777, Utilisateur, Autre, Utilisateur, false}};
  const std::pair<int, int> versionAncienne{9, 24}, versionNouvelle{16, 40};
  int k = 0;
  for (const auto& c : cas)
    for (int renommage = 0; renommage <= 3; ++renommage) {
      SCOPED_TRACE(std::string(c.nom) + ", stopped before rename " + std::to_string(renommage));
      Preparer("arretee" + std::to_string(k++), c.partage);
      Donner(partage, c.proprietaireDossier);
      for (const char* e : {".car", ".zon", ".arc"}) {
        Donner(partage + "/d" + e, c.proprietaireDocument);
        ASSERT_EQ(chmod((partage + "/d" + e).c_str(), 0666), 0);
      }
      const Fichiers ancien = LireDossier(partage);
      Quadrillage(4, 1);
      CopierTronque(doc->Chemin, sizeof doc->Chemin, (partage + "/d").c_str());
      ASSERT_TRUE(SauvegardeArretee(*doc, renommage, c.sauveur, 0));
      bool journal = renommage > 0;
      for (const uid_t lecteur : {c.sauveur == Autre ? Utilisateur : Autre, c.sauveur}) {
        SCOPED_TRACE(lecteur);
        const Rapport r = Ouverture(lecteur, partage + "/d");
        EXPECT_EQ(r.resultat, 1);
        EXPECT_EQ(r.boites, journal ? 1 : 0) << r.texte;
        if (journal) {
          EXPECT_NE(std::string(r.texte).find("Le dernier enregistrement de " + partage + "/d.car"), std::string::npos)
              << r.texte;
        }
        EXPECT_EQ(std::make_pair(r.zones, r.arcs), renommage == 0 ? versionNouvelle : versionAncienne);
        journal = journal && !c.premierDefait;
      }
      Fichiers reste = LireDossier(partage);
      reste.erase("d.car.vlck");
      if (renommage > 0) {
        EXPECT_TRUE(reste == ancien);
      } else {
        EXPECT_FALSE(ResteDeSauvegarde(reste));
      }
    }
}

// A team's folder (not sticky, open to both): the user saves over the
// other user's document (its files open to both) and the save stops part
// way. The previous version it keeps is the other user's files under
// second names; the user's next opening puts it back, or keeps the new
// version once every file had reached its name, as for the user's own files.
TEST_F(DossierPartageTest, SauvegardeInterrompueSurLesFichiersDUnCoequipier) {
  Quadrillage(4, 1);
  const std::string nouveau = racine + "/nouveau";
  fs::create_directories(nouveau);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, (nouveau + "/d").c_str());
  ASSERT_EQ(doc->EcrireFichiers(), 1);
  const Fichiers N = LireDossier(nouveau);
  const char* const extensions[] = {".car", ".zon", ".arc"};
  const struct {
    const char* nom;
    std::vector<const char*> remplaces;  // the files the save had renamed into place
    bool carEnAttente;                   // the header's temporary still there
    std::pair<int, int> lu;
  } cas[] = {
      {".arc et .zon remplaces", {".arc", ".zon"}, true, {9, 24}},
      {"tous remplaces, journal encore la", {".arc", ".zon", ".car"}, false, {16, 40}},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Preparer("equipe" + std::to_string(k++), 0777);
    const std::string d = partage + "/d";
    // The other user's document; the user's save keeps each file under a
    // second name (a hard link: the other user's file still), then renames
    // its own files into place.
    for (const char* e : extensions) {
      Donner(d + e, Autre);
      ASSERT_EQ(chmod((d + e).c_str(), 0666), 0);
    }
    const Fichiers precedent = LireDossier(partage);
    for (const char* e : extensions) ASSERT_EQ(link((d + e).c_str(), (d + e + ".vold").c_str()), 0);
    test::EcrireOctets(d + ".car.vsav", "A d.car\nA d.zon\nA d.arc\n");
    Donner(d + ".car.vsav", Utilisateur);
    for (const char* e : c.remplaces) {
      ASSERT_EQ(unlink((d + e).c_str()), 0);
      test::EcrireOctets(d + e, N.at(std::string("d") + e));
      Donner(d + e, Utilisateur);
    }
    if (c.carEnAttente) {
      test::EcrireOctets(d + ".car.vtmp", N.at("d.car"));
      Donner(d + ".car.vtmp", Utilisateur);
    }
    const Rapport r = Ouverture(Utilisateur, d);
    EXPECT_EQ(r.resultat, 1);
    EXPECT_EQ(r.boites, c.carEnAttente ? 1 : 0) << r.texte;
    EXPECT_EQ(std::make_pair(r.zones, r.arcs), c.lu);
    // One version whole, and nothing of the save left.
    Fichiers reste = LireDossier(partage);
    reste.erase("d.car.vlck");
    EXPECT_TRUE(reste == (c.carEnAttente ? precedent : N));
  }
}

// Something at the lock's name that is no lock file a save takes: the
// other user's file of mode 0600 the user may not open (perhaps a lock file
// in the making: waited for), a link, a folder, a pipe the user may open
// only to read (which must not block). The user's save and opening are
// refused with a message that names the lock's name and says what lies
// there; nothing changes, and the private file stays private. A second
// name of the user's private file there (a backup that links a folder's
// files gives a lock file left behind one) is only locked: the save and
// the opening go ahead, the private file keeps its bytes, its mode and its
// own name. A save of the other user killed under a umask of 077 leaves a
// lock file every user may take.
TEST_F(DossierPartageTest, VerrouQueLUtilisateurNePeutPrendre) {
  const struct {
    const char* nom;
    std::function<void(DossierPartageTest&)> laisser;
    const char* quoi;  // what the message says lies there
    bool attendu;      // waited for before the refusal
  } cas[] = {
      {"fichier 0600 de l'autre", [](DossierPartageTest& t) { t.FichierAutre("d.car.vlck", "", 0600); },
       "le fichier d'un autre utilisateur", true},
      {"lien", [](DossierPartageTest& t) { t.Lien(t.prive + "/secret.txt", "d.car.vlck"); }, "un lien symbolique",
       false},
      {"dossier",
       [](DossierPartageTest& t) {
         fs::create_directories(t.partage + "/d.car.vlck");
         Donner(t.partage + "/d.car.vlck", Autre);
       },
       "un dossier", false},
      {"tube de l'autre",
       [](DossierPartageTest& t) {
         ASSERT_EQ(mkfifo((t.partage + "/d.car.vlck").c_str(), 0644), 0);
         Donner(t.partage + "/d.car.vlck", Autre);
       },
       "un tube", false},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Preparer("verrou" + std::to_string(k++), 01777);
    c.laisser(*this);
    const Fichiers prives = LireDossier(prive), partages = LireDossier(partage);
    const unsigned modeSecret = Mode(prive + "/secret.txt");
    const std::string chemin = partage + "/d";
    for (const Action action : {Action::Sauver, Action::Ouvrir}) {
      Quadrillage(4, 1);
      const auto debut = std::chrono::steady_clock::now();
      const Rapport r = Comme(Utilisateur, [&](Rapport&) {
        if (action == Action::Ouvrir) return doc->LireDocument(chemin.c_str());
        return SauverSous(chemin);
      });
      const auto duree = std::chrono::steady_clock::now() - debut;
      if (c.attendu) {
        EXPECT_GE(duree, std::chrono::milliseconds(400));
      }
      EXPECT_EQ(r.resultat, 0);
      EXPECT_EQ(r.boites, 1);
      EXPECT_NE(std::string(r.texte).find("Le nom " + chemin + ".car.vlck est pris par " + c.quoi),
                std::string::npos)
          << r.texte;
      EXPECT_TRUE(LireDossier(prive) == prives);
      EXPECT_TRUE(LireDossier(partage) == partages);
      EXPECT_EQ(Mode(prive + "/secret.txt"), modeSecret);
    }
  }

  Preparer("second-nom", 01777);
  ASSERT_EQ(chmod((prive + "/secret.txt").c_str(), 0600), 0);
  ASSERT_EQ(link((prive + "/secret.txt").c_str(), (partage + "/d.car.vlck").c_str()), 0);
  for (const Action action : {Action::Ouvrir, Action::Sauver}) {
    Quadrillage(4, 1);
    const Rapport r = Comme(Utilisateur, [&](Rapport&) {
      return action == Action::Ouvrir ? doc->LireDocument((partage + "/d").c_str()) : SauverSous(partage + "/d");
    });
    EXPECT_EQ(r.resultat, 1);
    EXPECT_EQ(r.boites, 0) << r.texte;
  }
  EXPECT_EQ(test::LireOctets(prive + "/secret.txt"), "secret");
  EXPECT_EQ(Mode(prive + "/secret.txt"), 0600u);
  EXPECT_FALSE(fs::exists(partage + "/d.car.vlck"));
  EXPECT_EQ(Lu(partage + "/d"), std::make_pair(16, 40));

  Preparer("tuee", 01777);
  ASSERT_TRUE(SauvegardeTuee(partage + "/d.car.vlck"));
  EXPECT_EQ(Mode(partage + "/d.car.vlck"), 0666u);
  Quadrillage(4, 1);
  const Rapport r = Comme(Utilisateur, [&](Rapport&) { return SauverSous(partage + "/d"); });
  EXPECT_EQ(r.resultat, 1);
  EXPECT_EQ(r.boites, 0) << r.texte;
  EXPECT_EQ(Lu(partage + "/d"), std::make_pair(16, 40));
}

// A journal of a team-mate (a folder both may write) that the user may not
// read: it may describe a save of the document that the user cannot
// follow, so the opening is refused, naming the journal and its owner,
// and nothing changes.
TEST_F(DossierPartageTest, JournalIllisibleDUnCoequipierRefuseLOuverture) {
  Preparer("illisible", 0777);
  FichierAutre("d.car.vsav", "A d.car\nA d.zon\nA d.arc\n", 0600);
  const Fichiers partages = LireDossier(partage);
  const Rapport r = Comme(Utilisateur, [&](Rapport&) { return doc->LireDocument((partage + "/d").c_str()); });
  EXPECT_EQ(r.resultat, 0);
  EXPECT_EQ(r.boites, 1);
  const std::string texte = r.texte;
  EXPECT_NE(texte.find("utilisateur " + plateforme::NomUtilisateur(Autre) + " a"), std::string::npos) << texte;
  EXPECT_NE(texte.find("(journal " + partage + "/d.car.vsav)"), std::string::npos) << texte;
  EXPECT_TRUE(LireDossier(partage) == partages);
}

// The user opens the other user's document through that user's links in
// the shared folder while that user saves it: the opening waits for the
// lock beside the files the links reach, where that user's saves take it,
// and is refused naming it. A save of the user through the links is refused
// without being written.
TEST_F(DossierPartageTest, OuvertureParLesLiensDUnAutrePartageSonVerrou) {
  Preparer("liens", 01777);
  const std::string autre = racine + "/liens/autre";
  fs::create_directories(autre);
  for (const char* e : {".car", ".zon", ".arc"}) {
    fs::copy_file(partage + "/d" + e, autre + "/o" + e);
    Donner(autre + "/o" + e, Autre);
    Lien("../autre/o" + std::string(e), std::string("l") + e);
  }
  Donner(autre, Autre);
  test::VerrouTenuAilleurs sauvegarde(autre + "/o.car.vlck", Autre);
  ASSERT_TRUE(sauvegarde.Pris());
  Fichiers siens = LireDossier(autre);
  siens.erase("o.car.vlck");
  const Rapport r = Comme(Utilisateur, [&](Rapport&) { return doc->LireDocument((partage + "/l").c_str()); });
  sauvegarde.Tuer();
  EXPECT_EQ(r.resultat, 0);
  EXPECT_NE(std::string(r.texte).find("/autre/o.car.vlck)"), std::string::npos) << r.texte;

  Quadrillage(4, 1);
  const Rapport s = Comme(Utilisateur, [&](Rapport&) { return SauverSous(partage + "/l"); });
  EXPECT_EQ(s.resultat, 0);
  EXPECT_NE(std::string(s.texte).find(partage + "/l.car est pris par un lien symbolique (utilisateur " +
                                      plateforme::NomUtilisateur(Autre) + ") !"),
            std::string::npos)
      << s.texte;
  Fichiers apres = LireDossier(autre);
  apres.erase("o.car.vlck");
  EXPECT_TRUE(apres == siens);
}

// Two users of a team's folder (open to both, files open to both) save one
// document at once, or one saves while the other opens it, repeated; each
// time after a save of one of them killed under a umask of 077, and with a
// lock file of the other's that the first cannot take (mode 0600, a link, a
// folder). What reads back is one version whole: that of the last save
// reported done, or the previous one when none was; an opening reads one
// version whole or is refused with a message.
TEST_F(DossierPartageTest, DeuxUtilisateursSurUnDocument) {
  const VersionsConcurrentes v = Concurrentes();
  const auto& precedent = v.precedent;
  const auto& versions = v.versions;
  const auto versionPrecedente = v.versionPrecedente;
  CDocumentVecteur* const sauves[] = {v.Sauve(0), v.Sauve(1)};
  const uid_t utilisateurs[] = {Utilisateur, Autre};

  const struct {
    const char* nom;
    const char* verrou;  // what lies at the lock's name: "tue" (the lock file of a killed save), "0600", "lien", "dossier"
  } cas[] = {{"verrou d'une sauvegarde tuee", "tue"},
             {"fichier 0600 d'un troisieme", "0600"},
             {"lien", "lien"},
             {"dossier", "dossier"}};
  int k = 0;
  for (const auto& c : cas) {
    const bool bloque = std::string(c.verrou) != "tue";
    // Saves that nothing blocks wait as long as the program does.
    AttenteVerrouSauvegarde = bloque ? 0.5 : 10.0;
    Preparer("deux" + std::to_string(k++), 0777);
    const std::string base = partage + "/doc", verrou = partage + "/doc.car.vlck";
    for (CDocumentVecteur* d : {precedent.get(), sauves[0], sauves[1]})
      CopierTronque(d->Chemin, sizeof d->Chemin, base.c_str());
    for (const bool avecOuverture : {false, true})
      for (int essai = 0; essai < 3; ++essai) {
        SCOPED_TRACE(std::string(c.nom) + (avecOuverture ? ", save and opening" : ", two saves") + ", trial " +
                     std::to_string(essai));
        // The previous version, files open to both users.
        fs::remove_all(verrou);
        const Rapport avant = Comme(Utilisateur, [&](Rapport&) { return precedent->EcrireFichiers(); });
        ASSERT_EQ(avant.resultat, 1) << avant.texte;
        for (const char* e : {".car", ".txt", ".zon", ".arc"}) ASSERT_EQ(chmod((base + e).c_str(), 0666), 0);
        if (std::string(c.verrou) == "tue") {
          ASSERT_TRUE(SauvegardeTuee(verrou));
        } else if (std::string(c.verrou) == "0600") {
          test::EcrireOctets(verrou, "");
          ASSERT_EQ(chown(verrou.c_str(), Personne - 2, Personne - 2), 0);
          ASSERT_EQ(chmod(verrou.c_str(), 0600), 0);
        } else if (std::string(c.verrou) == "lien") {
          fs::create_symlink(prive + "/secret.txt", verrou);
        } else {
          fs::create_directories(verrou);
        }
        std::vector<std::pair<uid_t, Operation>> operations;
        for (int quoi = 0; quoi < 2; ++quoi) {
          if (avecOuverture && quoi == 1) {
            operations.push_back({utilisateurs[quoi], [&](Rapport& r) {
                                    doc = std::make_unique<CDocumentVecteur>();
                                    const int lu = doc->LireDocument(base.c_str());
                                    r.zones = doc->NombreObjets;
                                    r.arcs = doc->NombreArcs;
                                    return lu + 2;  // 2: refused, 3: opened
                                  }});
          } else {
            operations.push_back({utilisateurs[quoi], [&, quoi](Rapport& r) {
                                    // The version it saves, for the reading that follows.
                                    r.zones = sauves[quoi]->NombreObjets;
                                    r.arcs = sauves[quoi]->NombreArcs;
                                    return sauves[quoi]->EcrireFichiers();
                                  }});
          }
        }
        // Files open to both users.
        const std::vector<Rapport> rapports = Ensemble(operations, 0);
        ASSERT_EQ(rapports.size(), 2u);
        // The version the reports say: that of the last save reported done.
        std::pair<int, int> attendu = versionPrecedente;
        long long dernier = -1;
        for (const Rapport& x : rapports) {
          const bool ouverture = x.resultat >= 2;
          if (bloque) {
            // Refused, and said.
            EXPECT_TRUE(x.resultat == 0 || x.resultat == 2) << x.resultat;
            EXPECT_NE(std::string(x.texte).find(verrou), std::string::npos) << x.texte;
          }
          if (ouverture && x.resultat == 3) {
            const std::pair<int, int> lu{x.zones, x.arcs};
            EXPECT_TRUE(lu == versionPrecedente || lu == versions[0]) << lu.first << " zones, " << lu.second << " arcs";
          } else if (ouverture) {
            EXPECT_EQ(x.boites, 1);
          } else if (x.resultat == 1 && x.finNs > dernier) {
            dernier = x.finNs;
            attendu = {x.zones, x.arcs};
          }
        }
        fs::remove_all(verrou);
        EXPECT_EQ(Lu(base), attendu);
        EXPECT_EQ(test::LireOctets(prive + "/secret.txt"), "secret");
      }
  }
}

}  // namespace

namespace {

// The user's save of "d" with a ".txt" it never had, stopped before its
// third rename (".arc" and ".zon" replaced), then another user's "d.txt"
// (the sticky bit lets anyone make a new name) or his pipe there: the
// opening is refused, naming it. The user saves again: whatever the folder
// allows, the save is refused as the opening is, naming it, and leaves the
// disk as it found it, the interrupted save's journal and kept versions
// included; once the other user's file is gone, the interrupted save is
// undone and the previous version reads whole.
TEST_F(DossierPartageTest, SauvegardeEchoueeSurUnJournalBloque) {
  const std::pair<int, int> versionD{9, 24};
  const struct {
    const char* nom;
    mode_t partage;
    bool tube;
  } cas[] = {{"fichier 0666, dossier colle", 01777, false},
             {"tube, dossier colle", 01777, true},
             {"fichier 0666, dossier ouvert a tous", 0777, false}};
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Preparer("bloque" + std::to_string(k++), c.partage);
    Quadrillage(4, 3);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (partage + "/d").c_str());
    ASSERT_TRUE(SauvegardeArretee(*doc, 3, Utilisateur));
    const std::string txt = partage + "/d.txt";
    if (c.tube) {
      ASSERT_EQ(mkfifo(txt.c_str(), 0644), 0);
      Donner(txt, Autre);
    } else {
      FichierAutre("d.txt", "de l'autre", 0666);
    }
    const std::string nomme = txt + " n'est ni un fichier";
    const Rapport r = Ouverture(Utilisateur, partage + "/d");
    EXPECT_EQ(r.resultat, 0);
    EXPECT_NE(std::string(r.texte).find(nomme), std::string::npos) << r.texte;
    Fichiers avant = LireDossier(partage);
    avant.erase("d.car.vlck");
    ASSERT_EQ(avant.count("d.car.vsav"), 1u);
    ASSERT_EQ(avant.count("d.arc.vold"), 1u);

    Quadrillage(4, 3);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (partage + "/d").c_str());
    doc->Modifie = 1;
    const Rapport s = Comme(Utilisateur, [&](Rapport&) { return doc->EcrireFichiers(); });
    EXPECT_EQ(s.resultat, 0);
    EXPECT_NE(std::string(s.texte).find(nomme), std::string::npos) << s.texte;
    EXPECT_NE(std::string(s.texte).find("Le document n'est pas enregistr"), std::string::npos) << s.texte;
    Fichiers apres = LireDossier(partage);
    apres.erase("d.car.vlck");
    EXPECT_TRUE(apres == avant);
    // His file gone, the interrupted save is undone: nothing was lost.
    fs::remove(txt);
    const Rapport o = Ouverture(Utilisateur, partage + "/d");
    EXPECT_EQ(o.resultat, 1);
    EXPECT_EQ(std::make_pair(o.zones, o.arcs), versionD);
    EXPECT_NE(std::string(o.texte).find("Le dernier enregistrement de " + partage + "/d.car"), std::string::npos)
        << o.texte;
    Fichiers reste = LireDossier(partage);
    reste.erase("d.car.vlck");
    EXPECT_FALSE(ResteDeSauvegarde(reste));
  }
}

// A leftover of the user's at a temporary's name ("d.arc.vtmp", left by a
// save stopped before its journal), and another user's files at every
// spare name beside it ("d.arc.2.vtmp" to ".9", a sticky folder): the save
// is refused naming the first of his files, as another user's file, and
// the folder is as it found it, her leftover included.
TEST_F(DossierPartageTest, NomsDeRechangePrisParUnAutre) {
  Preparer("rechange", 01777);
  test::EcrireOctets(partage + "/d.arc.vtmp", "un reste");
  Donner(partage + "/d.arc.vtmp", Utilisateur);
  for (int n = 2; n <= 9; ++n) FichierAutre("d.arc." + std::to_string(n) + ".vtmp", "de l'autre");
  Fichiers avant = LireDossier(partage);
  Quadrillage(4, 1);
  const Rapport r = Comme(Utilisateur, [&](Rapport&) { return SauverSous(partage + "/d"); });
  EXPECT_EQ(r.resultat, 0);
  EXPECT_EQ(r.boites, 1);
  EXPECT_NE(std::string(r.texte).find(partage + "/d.arc.2.vtmp est pris par le fichier d'un autre utilisateur"),
            std::string::npos)
      << r.texte;
  Fichiers apres = LireDossier(partage);
  apres.erase("d.car.vlck");
  avant.erase("d.car.vlck");
  EXPECT_TRUE(apres == avant);
}

// A folder as a message shows it, every link resolved.
std::string CheminReelDe(const std::string& dossier) { return fs::canonical(dossier).string(); }

// Another user's journals beside the user's sets, naming files of hers
// elsewhere: her document "e" whose save was interrupted (its journal and
// the versions it kept), in the shared folder or in a folder of her own
// (0755, 0711), named by the lines of what an earlier version's save found
// ("R"), with a file line for a file of his own that makes the journal look
// complete; or file lines of his for files of hers (an absent one in her
// private folder, whose temporary lies there; through his link into her
// folder, a journal of the earliest form). Her opening, her save, or a
// reading of a Shapefile set: nothing of hers outside the set changes,
// each set reads one version whole or is refused with a message naming
// what is in the way, and "e" then reads its previous version whole.
// Last, her own save of "s/d" through her header link "s/d.car" ->
// "store/d.car" stopped part way, and his journal beside the link naming
// hers: her opening follows her own journal, never his.
TEST_F(DossierPartageTest, JournalDUnAutreNAgitQueSurSonEnsemble) {
  const std::pair<int, int> versionD{9, 24}, versionE{4, 12};
  // The user's document "e" in `ou`, saved, then saved again and stopped
  // before its second rename.
  const auto sauvegardeInterrompue = [&](const std::string& ou) {
    fs::create_directories(ou);
    Donner(ou, Utilisateur);
    Quadrillage(2, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (ou + "/e").c_str());
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return doc->EcrireFichiers(); }).resultat, 1);
    Quadrillage(4, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (ou + "/e").c_str());
    ASSERT_TRUE(SauvegardeArretee(*doc, 2, Utilisateur));
  };
  // His journal at `journal`, of the earlier version: a file line for his
  // own file "<partage>/x<extension>", and what its save "found": every
  // name of the interrupted save of "e" in `ou`.
  const auto journalTrouves = [&](const std::string& journal, const char* extension, const std::string& ou) {
    const std::string sien = partage + "/x" + extension;
    test::EcrireOctets(sien, "de l'autre");
    Donner(sien, Autre);
    std::string texte = std::string("vantrel-journal 3\nN ") + extension + " " + MarquesDe(sien) + " - - x" +
                        extension + ".vtmp - " + sien + "\n";
    for (const auto& e : fs::directory_iterator(ou)) {
      const std::string nom = e.path().filename().string();
      if (nom.starts_with("e.") && (nom.ends_with(".vsav") || nom.ends_with(".vold") || nom.ends_with(".vtmp")))
        texte += "R " + MarquesDe(e.path().string()) + " " + e.path().string() + "\n";
    }
    test::EcrireOctets(journal, texte);
    Donner(journal, Autre);
  };
  const auto trouvesD = [&](DossierPartageTest& t, const std::string& ou) {
    journalTrouves(t.partage + "/d.car.vsav", ".car", ou);
  };
  enum class Quoi { Ouvrir, Sauver, LireShapefile };
  const struct {
    const char* nom;
    mode_t partage;
    const char* ouE;  // where "e" lies: "partage", or a folder of hers and its mode
    mode_t modeOuE;
    Quoi quoi;
    std::function<void(DossierPartageTest&, const std::string& ouE)> laisser;
    int resultat;
    const char* nomme;  // what the message names ("": no message)
  } cas[] = {
      {"trouves dans le dossier partage, ouverture", 01777, "partage", 0, Quoi::Ouvrir, trouvesD, 1, ""},
      {"les memes, sauvegarde", 01777, "partage", 0, Quoi::Sauver, trouvesD, 0, "d.car.vsav"},
      {"les memes, dossier d'equipe", 0777, "partage", 0, Quoi::Ouvrir, trouvesD, 0, "x.car"},
      {"trouves dans son dossier 0755", 01777, "mien", 0755, Quoi::Ouvrir, trouvesD, 1, ""},
      {"trouves dans son dossier 0711, sauvegarde", 01777, "mien", 0711, Quoi::Sauver, trouvesD, 0, "d.car.vsav"},
      {"trouves, lecture d'un jeu Shapefile", 01777, "mien", 0755, Quoi::LireShapefile,
       [&](DossierPartageTest& t, const std::string& ou) { journalTrouves(t.partage + "/f.shp.vsav", ".shp", ou); },
       1, ""},
      // A file line for an absent file of her private folder, marked as her
      // temporary there.
      {"fichier absent de son dossier prive", 0777, "mien", 0755, Quoi::Ouvrir,
       [](DossierPartageTest& t, const std::string&) {
         const std::string temporaire = t.prive + "/absent.arc.vtmp";
         test::EcrireOctets(temporaire, "le sien");
         Donner(temporaire, Utilisateur);
         ASSERT_EQ(chmod(t.prive.c_str(), 0755), 0);
         t.FichierAutre("d.car.vsav", "vantrel-journal 3\nN .arc " + MarquesDe(temporaire) +
                                          " - - absent.arc.vtmp - " + t.prive + "/absent.arc\n");
       },
       0, "absent.arc"},
      // The earliest form beside his link "d.pt" into her folder: its undo
      // would take her temporary beside the file the link reaches.
      {"forme la plus ancienne par son lien", 01777, "mien", 0755, Quoi::Ouvrir,
       [](DossierPartageTest& t, const std::string&) {
         ASSERT_EQ(chmod(t.prive.c_str(), 0755), 0);
         test::EcrireOctets(t.prive + "/x.pt.vtmp", "le sien");
         Donner(t.prive + "/x.pt.vtmp", Utilisateur);
         t.Lien(t.prive + "/x.pt", "d.pt");
         t.FichierAutre("d.car.vsav", "N d.pt\n");
       },
       1, ""},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Preparer("ensemble" + std::to_string(k++), c.partage);
    const std::string ouE = std::string(c.ouE) == "partage" ? partage : racine + "/mien" + std::to_string(k);
    sauvegardeInterrompue(ouE);
    if (c.modeOuE) {
      ASSERT_EQ(chmod(ouE.c_str(), c.modeOuE), 0);
    }
    if (c.quoi == Quoi::LireShapefile) {
      Quadrillage(3, 1);
      CopierTronque(doc->Chemin, sizeof doc->Chemin, (partage + "/f").c_str());
      ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return doc->ExporterShapefile((partage + "/f").c_str(), 2, 0, 0); })
                    .resultat,
                1);
    }
    c.laisser(*this, ouE);
    Fichiers eAvant = LireDossier(ouE), prives = LireDossier(prive);
    std::erase_if(eAvant, [](const auto& f) { return !f.first.starts_with("e."); });
    Quadrillage(4, 1);
    const Rapport r = Comme(Utilisateur, [&](Rapport& rapport) {
      switch (c.quoi) {
        case Quoi::Ouvrir: {
          const int lu = doc->LireDocument((partage + "/d").c_str());
          rapport.zones = doc->NombreObjets;
          rapport.arcs = doc->NombreArcs;
          return lu;
        }
        case Quoi::Sauver:
          return SauverSous(partage + "/d");
        case Quoi::LireShapefile: {
          const fichiers::LectureEnsemble lecture(partage + "/f.shp", partage + "/f", fichiers::ExtensionsShapefile);
          if (lecture.Refusee()) lecture.DireRefus();
          return lecture.Refusee() ? 0 : 1;
        }
      }
      return -1;
    });
    EXPECT_EQ(r.resultat, c.resultat) << r.texte;
    if (*c.nomme) {
      EXPECT_EQ(r.boites, 1);
      EXPECT_NE(std::string(r.texte).find(c.nomme), std::string::npos) << r.texte;
    } else {
      EXPECT_EQ(r.boites, 0) << r.texte;
    }
    if (c.quoi == Quoi::Ouvrir && r.resultat == 1) {
      EXPECT_EQ(std::make_pair(r.zones, r.arcs), versionD);
    }
    Fichiers eApres = LireDossier(ouE);
    std::erase_if(eApres, [](const auto& f) { return !f.first.starts_with("e."); });
    EXPECT_TRUE(eApres == eAvant);
    EXPECT_TRUE(LireDossier(prive) == prives);
    // "e" is as its interrupted save left it: its own opening puts the
    // previous version back whole.
    const Rapport e = Ouverture(Utilisateur, ouE + "/e");
    EXPECT_EQ(e.resultat, 1);
    EXPECT_EQ(std::make_pair(e.zones, e.arcs), versionE);
    EXPECT_NE(std::string(e.texte).find("Le dernier enregistrement de " + ouE + "/e.car"), std::string::npos)
        << e.texte;
  }

  // Her own save of "s/d" through her header link, stopped part way, and
  // his journal beside the link naming hers and the versions it kept.
  Preparer("lien", 01777);
  const std::string s = partage + "/s", store = partage + "/store";
  for (const std::string& d : {s, store}) {
    fs::create_directories(d);
    Donner(d, Utilisateur);
  }
  ASSERT_EQ(chmod(s.c_str(), 01777), 0);
  fs::create_symlink("../store/d.car", s + "/d.car");
  Donner(s + "/d.car", Utilisateur);
  Quadrillage(3, 1);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, (s + "/d").c_str());
  ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return doc->EcrireFichiers(); }).resultat, 1);
  Quadrillage(4, 1);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, (s + "/d").c_str());
  ASSERT_TRUE(SauvegardeArretee(*doc, 2, Utilisateur));
  ASSERT_TRUE(fs::exists(store + "/d.car.vsav"));
  const std::string sien = partage + "/x.car";
  test::EcrireOctets(sien, "de l'autre");
  Donner(sien, Autre);
  std::string texte = "vantrel-journal 3\nN .car " + MarquesDe(sien) + " - - x.car.vtmp - " + sien + "\n";
  // Named as her opening spells them, through the link.
  for (const std::string& dossierE : {s, s + "/../store"})
    for (const auto& e : fs::directory_iterator(dossierE)) {
      const std::string nom = dossierE + "/" + e.path().filename().string();
      if (nom.ends_with(".vold") || nom.ends_with(".vsav")) texte += "R " + MarquesDe(nom) + " " + nom + "\n";
    }
  test::EcrireOctets(s + "/d.car.vsav", texte);
  Donner(s + "/d.car.vsav", Autre);
  const Rapport r = Ouverture(Utilisateur, s + "/d");
  EXPECT_EQ(r.resultat, 1);
  EXPECT_EQ(std::make_pair(r.zones, r.arcs), versionD);
  EXPECT_NE(std::string(r.texte).find("Le dernier enregistrement de " + s + "/d.car"), std::string::npos) << r.texte;
  EXPECT_FALSE(fs::exists(store + "/d.car.vsav"));
  // Read again: the same version, her journal done with.
  EXPECT_EQ(Lu(s + "/d"), versionD);
}

// Another user's journal of the earliest form, which marks none of its
// files, beside his link into a folder of the user's that he cannot even
// reach (her home 0700 holds "sub", 0777, with her only copy of
// "thesis.txt"), and the empty mark of an undo begun: her opening and her
// Shapefile export are refused, naming his journal and him, and
// "thesis.txt" remains.
TEST_F(DossierPartageTest, JournalSansMarquesDUnAutreNeSuitRien) {
  const struct {
    const char* nom;
    const char* lien;     // his link, beside the set's main file
    const char* journal;  // his journal
    bool exporter;
  } cas[] = {
      {"ouverture", "d.pt", "d.car.vsav", false},
      {"export Shapefile", "e.cpg", "e.shp.vsav", true},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Preparer("sansmarques" + std::to_string(k++), 0777);
    const std::string sub = prive + "/sub", these = sub + "/thesis.txt";
    fs::create_directories(sub);
    test::EcrireOctets(these, "sa these");
    Donner(sub, Utilisateur);
    Donner(these, Utilisateur);
    ASSERT_EQ(chmod(sub.c_str(), 0777), 0);
    Lien(these, c.lien);
    FichierAutre(c.journal, std::string("N ") + c.lien + "\n");
    FichierAutre(std::string(c.journal) + ".vtmp", "");
    Quadrillage(3, 1);
    const Rapport r = Comme(Utilisateur, [&](Rapport&) {
      return c.exporter ? doc->ExporterShapefile((partage + "/e").c_str(), 2, 0, 0)
                        : doc->LireDocument((partage + "/d").c_str());
    });
    EXPECT_EQ(r.resultat, 0);
    EXPECT_EQ(r.boites, 1);
    const std::string texte = r.texte;
    EXPECT_NE(texte.find(partage + "/" + c.journal + " (de l'utilisateur " + plateforme::NomUtilisateur(Autre) + ")"),
              std::string::npos)
        << texte;
    EXPECT_EQ(test::LireOctets(these), "sa these");
  }
}

// Every refusal over a journal names the journal to remove, with its owner
// where it is another user's; removing what it names never loses a version
// or another document's file, and a journal the opening passes over
// refuses no save.
// - Her journal names a file of her other document "p/e": the refusal names
//   the journal, and the path as it is reached.
// - Two journals on the way: his beside her header link "s/d.car", hers
//   beside "store/d.car" (her save killed before its third rename): his is
//   named first; once it is gone, hers is followed and the previous version
//   read whole.
// - In a sticky folder, his file at "s/d.car.vsav" beside her header link,
//   where her save never writes: her save goes through, his file stays.
TEST_F(DossierPartageTest, RefusSurUnJournalNommeLeJournal) {
  const std::pair<int, int> versionD{9, 24}, versionNeuve{16, 40};
  // Her document "s/d" through her header link "s/d.car" -> "store/d.car",
  // saved; "s" and "store" of the modes given.
  const auto documentParLien = [&](const std::string& nom, mode_t modeS, mode_t modeStore) {
    Preparer(nom, 01777);
    const std::string s = partage + "/s", store = partage + "/store";
    for (const std::string& d : {s, store}) {
      fs::create_directories(d);
      Donner(d, Utilisateur);
    }
    fs::create_symlink("../store/d.car", s + "/d.car");
    Donner(s + "/d.car", Utilisateur);
    Quadrillage(3, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (s + "/d").c_str());
    EXPECT_EQ(Comme(Utilisateur, [&](Rapport&) { return doc->EcrireFichiers(); }).resultat, 1);
    EXPECT_EQ(chmod(s.c_str(), modeS), 0);
    EXPECT_EQ(chmod(store.c_str(), modeStore), 0);
    return s;
  };

  {
    SCOPED_TRACE("journal naming another document's file");
    Preparer("hors", 0777);
    const std::string s = partage + "/s", p = partage + "/p";
    for (const std::string& d : {s, p}) {
      fs::create_directories(d);
      Donner(d, Utilisateur);
    }
    Quadrillage(3, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (s + "/d").c_str());
    ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return doc->EcrireFichiers(); }).resultat, 1);
    test::EcrireOctets(p + "/e.txt", "cles de e");
    Donner(p + "/e.txt", Utilisateur);
    const std::string journal = s + "/d.car.vsav";
    test::EcrireOctets(journal, "vantrel-journal 4\nN .txt " + MarquesDe(p + "/e.txt") +
                                    " - - e.txt.vtmp - ../p/e.txt\n");
    Donner(journal, Utilisateur);
    const Rapport r = Ouverture(Utilisateur, s + "/d");
    EXPECT_EQ(r.resultat, 0);
    const std::string texte = r.texte;
    EXPECT_NE(texte.find("son journal nomme " + CheminReelDe(p) + "/e.txt"), std::string::npos) << texte;
    // "p/e" has no interrupted save that this journal is: opening it would
    // leave the journal here, which is what goes.
    EXPECT_EQ(texte.find("Ouvrez le document"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Retirez son journal " + journal + " "), std::string::npos) << texte;
    EXPECT_EQ(texte.find("de l'utilisateur"), std::string::npos) << texte;
    EXPECT_EQ(test::LireOctets(p + "/e.txt"), "cles de e");
  }
  {
    SCOPED_TRACE("two journals on the way");
    const std::string s = documentParLien("deux", 0777, 0777), store = partage + "/store";
    Quadrillage(4, 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, (s + "/d").c_str());
    ASSERT_TRUE(SauvegardeArretee(*doc, 3, Utilisateur));
    ASSERT_TRUE(fs::exists(store + "/d.car.vsav"));
    // His: her journal's lines, beside the link.
    fs::copy_file(store + "/d.car.vsav", s + "/d.car.vsav");
    Donner(s + "/d.car.vsav", Autre);
    const Rapport r = Ouverture(Utilisateur, s + "/d");
    EXPECT_EQ(r.resultat, 0);
    EXPECT_NE(std::string(r.texte).find("Retirez le journal " + s + "/d.car.vsav (de l'utilisateur " +
                                        plateforme::NomUtilisateur(Autre) + ")"),
              std::string::npos)
        << r.texte;
    EXPECT_TRUE(fs::exists(store + "/d.car.vsav"));
    fs::remove(s + "/d.car.vsav");
    const Rapport o = Ouverture(Utilisateur, s + "/d");
    EXPECT_EQ(o.resultat, 1) << o.texte;
    EXPECT_EQ(std::make_pair(o.zones, o.arcs), versionD);
    EXPECT_NE(std::string(o.texte).find("Le dernier enregistrement de " + s + "/d.car"), std::string::npos) << o.texte;
    EXPECT_FALSE(ResteDeSauvegarde(LireDossier(store)));
  }
  {
    SCOPED_TRACE("his file at a journal's name her save does not write");
    const std::string s = documentParLien("collant", 01777, 0755), store = partage + "/store";
    test::EcrireOctets(s + "/d.car.vsav", "de l'autre");
    Donner(s + "/d.car.vsav", Autre);
    EXPECT_EQ(Ouverture(Utilisateur, s + "/d").resultat, 1);
    Quadrillage(4, 1);
    const Rapport r = Comme(Utilisateur, [&](Rapport&) { return SauverSous(s + "/d"); });
    EXPECT_EQ(r.resultat, 1) << r.texte;
    EXPECT_EQ(r.boites, 0) << r.texte;
    EXPECT_EQ(test::LireOctets(s + "/d.car.vsav"), "de l'autre");
    EXPECT_EQ(Lu(s + "/d"), versionNeuve);
    Fichiers reste = LireDossier(store);
    reste.erase("d.car.vlck");
    EXPECT_FALSE(ResteDeSauvegarde(reste));
  }
}

// Her document "equipe/sien/d", and in her private tree (0700) a copy of
// the same files, his link "equipe/x" leading there. Her save of the
// document, or her opening of it after a save of hers killed before its
// second rename, with the swap at each call they make in turn: her private
// copy keeps every byte and gets no name; her folder in the team's folder,
// under whichever name it has now, reads one version whole, the saved one
// only where the save said it was done; an opening reads the previous
// version whole, or is refused.
TEST_F(DossierPartageTest, DossierEchangePendantUneSauvegardeOuUneOuverture) {
  const std::pair<int, int> precedente{4, 12}, nouvelle{9, 24};
  enum class Quoi { Sauver, Ouvrir };
  int k = 0;
  for (const Quoi quoi : {Quoi::Sauver, Quoi::Ouvrir}) {
    const char* nomCas = quoi == Quoi::Sauver ? "save" : "opening";
    // The case's folders, made once: the team's folder and the private tree.
    const std::string modele = racine + "/modele" + std::to_string(k);
    {
      const std::string equipe = modele + "/equipe", sien = equipe + "/sien", prive = modele + "/prive";
      fs::create_directories(sien);
      fs::create_directories(prive);
      Donner(sien, Utilisateur);
      Quadrillage(2, 1);
      CopierTronque(doc->Chemin, sizeof doc->Chemin, (sien + "/d").c_str());
      ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return doc->EcrireFichiers(); }).resultat, 1);
      if (quoi == Quoi::Ouvrir) {
        Quadrillage(3, 1);
        CopierTronque(doc->Chemin, sizeof doc->Chemin, (sien + "/d").c_str());
        ASSERT_TRUE(SauvegardeArretee(*doc, 2, Utilisateur));
      }
      fs::copy(sien, prive + "/sien", fs::copy_options::recursive);
      for (const auto& e : fs::recursive_directory_iterator(prive)) Donner(e.path().string(), Utilisateur);
      Donner(prive, Utilisateur);
      fs::create_symlink("../prive/sien", equipe + "/x");
      Donner(equipe + "/x", Autre);
      ASSERT_EQ(chmod(equipe.c_str(), 0777), 0);
      ASSERT_EQ(chmod(prive.c_str(), 0700), 0);
    }
    // A copy of them for the `n`-th run, owners and modes kept.
    const auto preparer = [&](int n) {
      const std::string dossier = racine + "/echange" + std::to_string(k) + "-" + std::to_string(n);
      int code = -1;
      test::Executer("cp -a '" + modele + "' '" + dossier + "'", &code);
      EXPECT_EQ(code, 0);
      return dossier;
    };
    // The operation with her folder "sien" and his link "x" swapped at the
    // `rang`-th call (none, -1: the calls it makes are counted in
    // `rapport.zones`); its result.
    const auto operation = [&](const std::string& dossier, int rang) {
      return Comme(Utilisateur, [&, rang](Rapport& rapport) {
        const test::EchangeAuRang echange(dossier + "/equipe/sien", dossier + "/equipe/x", rang);
        int resultat;
        if (quoi == Quoi::Sauver) {
          resultat = SauverSous(dossier + "/equipe/sien/d");
        } else {
          resultat = doc->LireDocument((dossier + "/equipe/sien/d").c_str());
          rapport.zones = doc->NombreObjets;
          rapport.arcs = doc->NombreArcs;
        }
        if (rang < 0) rapport.zones = echange.Appels();
        return resultat;
      });
    };
    Quadrillage(3, 1);
    const Rapport compte = operation(preparer(0), -1);
    ASSERT_EQ(compte.resultat, 1) << compte.texte;
    const int appels = compte.zones;
    ASSERT_GT(appels, 10);
    ASSERT_LT(appels, 1000);
    for (int n = 1; n <= appels + 1; ++n) {
      SCOPED_TRACE(std::string(nomCas) + ", swapped before call " + std::to_string(n));
      const std::string dossier = preparer(n);
      const Fichiers prives = LireDossier(dossier + "/prive/sien");
      Quadrillage(3, 1);
      const Rapport r = operation(dossier, n);
      ASSERT_TRUE(r.resultat == 0 || r.resultat == 1) << r.resultat;
      EXPECT_TRUE(LireDossier(dossier + "/prive/sien") == prives);
      // The swap took place, but where it was due after the last call.
      const bool echange = fs::is_symlink(dossier + "/equipe/sien");
      EXPECT_EQ(echange, n <= appels);
      const std::string sien = dossier + (echange ? "/equipe/x" : "/equipe/sien");
      if (quoi == Quoi::Ouvrir && r.resultat == 1) {
        EXPECT_EQ(std::make_pair(r.zones, r.arcs), precedente);
      }
      const std::pair<int, int> attendue = quoi == Quoi::Sauver && r.resultat == 1 ? nouvelle : precedente;
      // An interrupted save the opening left there is put back now, and said.
      if (fs::exists(sien + "/d.car.vsav")) test::Boites().Repondre(IDOK);
      EXPECT_EQ(Lu(sien + "/d"), attendue);
      Fichiers reste = LireDossier(sien);
      reste.erase("d.car.vlck");
      EXPECT_FALSE(ResteDeSauvegarde(reste));
      fs::remove_all(dossier);
    }
    ++k;
  }
}

// Her document in a folder named outside the code page ("карты"), and her
// document "s/d" whose header "s/d.car" is her link to "../карты/d.car";
// his link "?????" (what a "?" for each letter makes of the name) to her
// private folder, which holds a document "d" of its own. Opened by the name
// the file dialog gives, saved there, or saved and opened through the
// header link: refused, the message saying the name cannot be held; no
// file of hers changes, and his link leads her nowhere.
TEST_F(DossierPartageTest, NomsHorsDeLaPageDeCode) {
  const std::string cartes = "\xD0\xBA\xD0\xB0\xD1\x80\xD1\x82\xD1\x8B";  // five Cyrillic letters
  Preparer("pagecode", 0777);
  // Her documents, made under names the program holds, then given theirs.
  Quadrillage(3, 1);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, (partage + "/cartes/d").c_str());
  fs::create_directories(partage + "/cartes");
  Donner(partage + "/cartes", Utilisateur);
  ASSERT_EQ(Comme(Utilisateur, [&](Rapport&) { return doc->EcrireFichiers(); }).resultat, 1);
  fs::rename(partage + "/cartes", partage + "/" + cartes);
  fs::create_directories(partage + "/s");
  Donner(partage + "/s", Utilisateur);
  fs::create_symlink("../" + cartes + "/d.car", partage + "/s/d.car");
  Donner(partage + "/s/d.car", Utilisateur);
  Lien(prive, "?????");
  ASSERT_EQ(chmod(prive.c_str(), 0755), 0);
  const Fichiers siens = LireDossier(partage + "/" + cartes), prives = LireDossier(prive);
  const std::string dansCartes = plateforme::CheminProgramme(partage + "/" + cartes + "/d");
  ASSERT_TRUE(plateforme::NomIntenable(dansCartes.c_str()));
  const struct {
    const char* nom;
    bool sauver;
    std::string chemin;
  } cas[] = {
      {"ouverture par le nom du dialogue", false, dansCartes},
      {"sauvegarde sous ce nom", true, dansCartes},
      {"ouverture par le lien d'en-tete", false, partage + "/s/d"},
      {"sauvegarde par le lien d'en-tete", true, partage + "/s/d"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Quadrillage(4, 1);
    const Rapport r = Comme(Utilisateur, [&](Rapport& rapport) {
      if (c.sauver) return SauverSous(c.chemin);
      const int lu = doc->LireDocument(c.chemin.c_str());
      rapport.zones = doc->NombreObjets;
      return lu;
    });
    EXPECT_EQ(r.resultat, 0);
    EXPECT_EQ(r.boites, 1);
    EXPECT_NE(std::string(r.texte).find("contient des caract\xe8res que ce programme ne peut pas tenir"),
              std::string::npos)
        << r.texte;
    EXPECT_TRUE(LireDossier(partage + "/" + cartes) == siens);
    EXPECT_TRUE(LireDossier(prive) == prives);
  }
}

// A team's document, its files of the team's group and 0640, its
// Shapefile export and ASCII export beside it. Her save and exports keep
// the team's group where she may give it (the administrator may); where
// she is not of the team, her group was among the others to those files,
// and her files give it no more than the others had. At every call on a
// file, nothing the save makes (temporaries, copies of the versions kept
// where the file system has no second names, the journal) is open to
// anyone the files are not: no bits for the others, group bits for the
// team alone.
TEST_F(DossierPartageTest, FichiersDUneEquipeGardentLeurGroupe) {
  constexpr gid_t Equipe = 4242;
  const struct {
    const char* nom;
    uid_t uid;
    bool copies;  // no second names: the versions kept are copies
    unsigned groupe, mode;
  } cas[] = {
      {"of the team", 0, false, Equipe, 0640},
      {"of the team, versions kept as copies", 0, true, Equipe, 0640},
      {"not of the team", Utilisateur, false, Utilisateur, 0600},
      {"not of the team, versions kept as copies", Utilisateur, true, Utilisateur, 0600},
  };
  const char* const extensions[] = {".car", ".txt", ".zon", ".arc", ".shp", ".shx", ".dbf", ".prj", ".cpg", ".asc"};
  static std::string vu;    // the folder looked at
  static int plusOuverts;   // names seen more open than the files
  static char premier[256];
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    vu = racine + "/equipe" + std::to_string(k++);
    fs::create_directories(vu);
    Donner(vu, Utilisateur);
    const std::string base = vu + "/d";
    Quadrillage(3, 3);
    ASSERT_EQ(SauverSous(base), 1);
    ASSERT_EQ(doc->ExporterShapefile(base.c_str(), 0, 0, 0), 1);
    ASSERT_EQ(doc->ExporterAscii((base + ".asc").c_str(), 0, 0, 0, 0), 1);
    for (const char* e : extensions) {
      ASSERT_EQ(lchown((base + e).c_str(), c.uid, Equipe), 0) << e;
      ASSERT_EQ(chmod((base + e).c_str(), 0640), 0) << e;
    }
    AjouterZone(99, 1, 1, "x", 1);
    doc->Modifie = 1;
    const bool copies = c.copies;
    const Rapport r = Comme(c.uid, [&](Rapport& rapport) {
      plusOuverts = 0;
      plateforme::AvantAppelFichier = [] {
        std::error_code erreur;
        for (const auto& f : fs::directory_iterator(vu, erreur)) {
          const std::string nom = f.path().filename().string();
          struct stat st {};
          if (!(nom.ends_with(".vtmp") || nom.ends_with(".vold") || nom.ends_with(".vsav")) ||
              lstat(f.path().c_str(), &st) != 0)
            continue;
          if ((st.st_mode & 07) || (st.st_gid != Equipe && (st.st_mode & 070))) {
            if (!plusOuverts++) std::snprintf(premier, sizeof premier, "%s %o", nom.c_str(), st.st_mode & 0777);
          }
        }
      };
      if (copies) plateforme::FaireLienPhysique = [](int, const char*, int, const char*) { return errno = EPERM, -1; };
      const bool fait = doc->EcrireFichiers() == 1 && doc->ExporterShapefile(base.c_str(), 0, 0, 0) == 1 &&
                        doc->ExporterAscii((base + ".asc").c_str(), 0, 0, 0, 0) == 1;
      plateforme::AvantAppelFichier = nullptr;
      if (plusOuverts) std::snprintf(rapport.texte, sizeof rapport.texte, "%d seen more open, first %s",
                                     plusOuverts, premier);
      return fait ? (plusOuverts ? -1 : 1) : 0;
    });
    EXPECT_EQ(r.resultat, 1) << r.texte;
    for (const char* e : extensions) {
      struct stat st {};
      ASSERT_EQ(stat((base + e).c_str(), &st), 0) << e;
      EXPECT_EQ(st.st_gid, c.groupe) << e;
      EXPECT_EQ(st.st_mode & 07777, c.mode) << e << " " << std::oct << (st.st_mode & 07777);
    }
  }
}

}  // namespace
