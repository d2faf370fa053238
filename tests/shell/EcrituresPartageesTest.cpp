// Every writer of the program, in a folder a team shares: another user's
// symbolic link at a name it writes (the file's, or the temporary's beside
// it), leading to a private file of the user in the user's own folder, or
// another user's link in the place of the folder it writes in, leading to
// that private folder, never makes it write there. Nor does a second name
// of the private file (a hard link) at the name of a file changed in
// place. The private file keeps every byte, the write is refused, the
// message names the link or the second name (as a name taken, at the
// temporary's), and nothing of the write is left behind. The user's own
// link is followed: the file it names is written, the link stays.
//
// A disk that fails once to confirm the names of a folder: a file written
// whole, which took its name before, is written, and the writer says so,
// its warning said where the writer has messages; a write that did not
// replace its file (a set, whose names the disk confirms before it renames
// them) failed.
//
// The writers run as an ordinary user in a child where the tests run as
// root (the shared folder is sticky: another user's link there cannot be
// taken away), the dialogs and the frame's commands in this process as the
// administrator, whose writes follow no other user's link either.
#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "database/Dictionnaire.h"
#include "database/LiensBase.h"
#include "database/FenetreEtude.h"
#include "database/ImageAffichee.h"
#include "database/SessionBase.h"
#include "document/TableBalayage.h"
#include "editing/LiensEdition.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Projection.h"
#include "import/DecoupageShapefile.h"
#include "palette/BibliothequePalettes.h"
#include "palette/DialogCouleurCharger.h"
#include "palette/DialogCouleurSauver.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/EnregistrementImage.h"
#include "platform/ObjetsGdi.h"
#include "platform/PiloteDialogue.h"
#include "platform/Telechargement.h"
#include "raster/JpegFile.h"
#include "resources/IdentifiantsCadre.h"
#include "resources/IdentifiantsPalette.h"
#include "shell/DialogBrowser.h"
#include "shell/DialogWindSauver.h"
#include "shell/FenetresSauvees.h"
#include "tests/common/ServeurEssai.h"
#include "tests/common/Test.h"
#include "tests/database/RelationsEssai.h"
#include "tests/document/Commun.h"
#include "tests/import/ShapefileEssai.h"
#include "tests/shell/CadreCommandes.h"
#include "thematic/PalettesValeurs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using plateforme::Pilote;

namespace {

namespace fs = std::filesystem;

// The user whose files are at stake, and another user of the shared folder.
constexpr uid_t Utilisateur = 65533;
constexpr uid_t Autre = 65534;

// The folders of one case: `partage`, a team's folder (sticky, open to
// all), where the writer writes (or another user's link there, in the
// place of that folder); `prive`, the user's own (0700), holding the
// private file `secret` (0600).
struct Lieux {
  std::string partage, prive, secret;
  std::string Nom(const char* fichier) const { return partage + "/" + fichier; }
};

struct Ecrivain {
  const char* nom;
  bool remplace;  // written whole, through a temporary beside it (else changed in place)
  bool enfant;    // run as the user in a child (else in this process as the administrator)
  const char* fichier;               // what it writes, from the shared folder
  std::optional<std::string> avant;  // what the file holds before (nullopt: absent)
  // What the private file holds: a file the writer would take for its own.
  std::string prive;
  bool dit;  // the writer says a refusal itself (else only its answer tells, for its caller to say)
  std::function<bool(const Lieux&)> ecrire;              // the write; whether it answers done
  std::function<void(const Lieux&)> preparer = nullptr;  // what else it needs in the shared folder
};

enum class Situation {
  LienEtrangerAuNom,
  LienEtrangerAuTemporaire,
  LienEtrangerEnDossier,  // the folder written in: another user's link to the private folder
  SecondNomAuNom,         // a second name of the private file
  LienPropre,
  DisqueNonConfirme,  // the disk does not confirm the names of a folder
};

const char* Nom(Situation s) {
  switch (s) {
    case Situation::LienEtrangerAuNom:
      return "lien d'un autre au nom";
    case Situation::LienEtrangerAuTemporaire:
      return "lien d'un autre au temporaire";
    case Situation::LienEtrangerEnDossier:
      return "lien d'un autre en dossier";
    case Situation::SecondNomAuNom:
      return "second nom au nom";
    case Situation::LienPropre:
      return "lien de l'utilisateur";
    case Situation::DisqueNonConfirme:
      return "disque qui ne confirme pas";
  }
  return "";
}

// A disk that fails to force the names of a folder the first time it is
// asked to (DossiersForces counts the times); and what the warning of a
// write that replaced its file then says.
int DossiersForces = 0;
int ForcerSaufPremierDossier(int fd) {
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && ++DossiersForces == 1) {
    errno = EIO;
    return -1;
  }
  return fsync(fd);
}
constexpr const char* kNonConfirme = "but the disk did not confirm";

// How many times `texte` holds `motif`.
std::size_t Occurrences(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (std::size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

void Donner(const std::string& chemin, uid_t uid) { ASSERT_EQ(lchown(chemin.c_str(), uid, uid), 0) << chemin; }

// The names below a folder that only a write in progress leaves.
std::vector<std::string> Restes(const std::string& dossier) {
  std::vector<std::string> restes;
  for (const auto& e : fs::recursive_directory_iterator(dossier)) {
    const std::string nom = e.path().string();
    if (nom.ends_with(SuffixeProvisoire) || nom.ends_with(SuffixeVerrou)) restes.push_back(nom);
  }
  return restes;
}

// What a case left: the writer's answer and the texts of its boxes.
struct Bilan {
  bool fait = false;
  std::string boites;
};

class EcrituresPartagees : public testdoc::TestDocument {
 protected:
  void SetUp() override {
    TestDocument::SetUp();
    Environnement.DefinirLangue(2);
    Environnement.LargeurClient = 400;
    Environnement.HauteurClient = 300;
    racine = geteuid() == 0;
    char modele[] = "/tmp/vantrel-ecritures-XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    dossierCas = modele;
    ASSERT_EQ(chmod(modele, 0755), 0);
    attente = AttenteVerrouSauvegarde;
    AttenteVerrouSauvegarde = 0.5;
  }
  void TearDown() override {
    AttenteVerrouSauvegarde = attente;
    Environnement.LargeurClient = Environnement.HauteurClient = 0;
    Environnement.DefinirLangue(0);
    test::Boites().Effacer();
    if (!dossierCas.empty()) fs::remove_all(dossierCas);
    TestDocument::TearDown();
  }

  // Lays the case out for the user `qui`.
  Lieux Preparer(const Ecrivain& e, Situation s, uid_t qui) {
    Lieux l;
    const std::string d = dossierCas + "/" + std::to_string(numero++), commun = d + "/partage";
    l.prive = d + "/prive";
    // Where the folder written in is another user's link to the private
    // folder, what the writer finds there lies in the private folder, the
    // file it writes being the private one.
    const bool enDossier = s == Situation::LienEtrangerEnDossier;
    l.partage = enDossier ? l.prive : commun;
    l.secret = enDossier ? l.Nom(e.fichier) : l.prive + "/secret";
    fs::create_directories(commun);
    const std::string nom = l.Nom(e.fichier);
    fs::create_directories(fs::path(nom).parent_path());
    fs::create_directories(l.prive);
    test::EcrireOctets(l.secret, e.prive);
    if (e.preparer) e.preparer(l);
    if (s == Situation::LienPropre) {
      const std::string cible = l.prive + "/cible";
      if (e.avant) test::EcrireOctets(cible, *e.avant);
      fs::create_symlink(cible, nom);
    } else if ((s == Situation::LienEtrangerAuTemporaire || s == Situation::DisqueNonConfirme) && e.avant) {
      test::EcrireOctets(nom, *e.avant);
    }
    // Every file is the user's, every folder of the shared one root's
    // (sticky: the user may not take another user's names away).
    for (const auto& x : fs::recursive_directory_iterator(d))
      if (!x.is_directory() || x.is_symlink() || x.path().string().starts_with(l.prive)) Donner(x.path(), qui);
    Donner(l.prive, qui);
    for (const auto& x : fs::recursive_directory_iterator(commun))
      if (x.is_directory() && !x.is_symlink()) {
        EXPECT_EQ(chmod(x.path().c_str(), 01777), 0);
      }
    EXPECT_EQ(chmod(commun.c_str(), 01777), 0);
    EXPECT_EQ(chmod(l.prive.c_str(), 0700), 0);
    EXPECT_EQ(chmod(l.secret.c_str(), 0600), 0);
    if (enDossier) {
      l.partage = commun + "/sortie";
      fs::create_symlink(l.prive, l.partage);
      Donner(l.partage, Autre);
    } else if (s == Situation::SecondNomAuNom) {
      fs::create_hard_link(l.secret, nom);
    } else if (s == Situation::LienEtrangerAuNom || s == Situation::LienEtrangerAuTemporaire) {
      const std::string lien = s == Situation::LienEtrangerAuNom ? nom : nom + SuffixeProvisoire;
      fs::create_symlink(l.secret, lien);
      Donner(lien, Autre);
    }
    return l;
  }

  // Runs the write, in a child as `qui` or here, and collects what it showed.
  static Bilan Executer(const Ecrivain& e, const Lieux& l, uid_t qui) {
    const auto ecrire = [&] {
      test::Boites().Effacer();
      test::Boites().surImprevue = nullptr;
      Bilan bilan;
      bilan.fait = e.ecrire(l);
      for (const auto& b : test::Boites().Boites()) bilan.boites += b.texte + "\n";
      test::Boites().Effacer();
      return bilan;
    };
    if (!e.enfant) return ecrire();
    int tube[2];
    if (pipe(tube) != 0) return {};
    const int code = test::EnfantComme(qui, [&] {
      close(tube[0]);
      const Bilan bilan = ecrire();
      const std::string rapport = (bilan.fait ? "1" : "0") + bilan.boites;
      return write(tube[1], rapport.data(), rapport.size()) == static_cast<ssize_t>(rapport.size()) ? 0 : 3;
    });
    close(tube[1]);
    std::string rapport;
    char bloc[4096];
    for (ssize_t n; (n = read(tube[0], bloc, sizeof bloc)) > 0;) rapport.append(bloc, static_cast<std::size_t>(n));
    close(tube[0]);
    EXPECT_EQ(code, 0) << "the child did not report";
    if (rapport.empty()) return {};
    return {rapport[0] == '1', rapport.substr(1)};
  }

  void Verifier(const std::vector<Ecrivain>& ecrivains) {
    for (const Ecrivain& e : ecrivains)
      for (const Situation s :
           {Situation::LienEtrangerAuNom, Situation::LienEtrangerAuTemporaire, Situation::LienEtrangerEnDossier,
            Situation::SecondNomAuNom, Situation::LienPropre, Situation::DisqueNonConfirme}) {
        SCOPED_TRACE(std::string(e.nom) + ", " + Nom(s));
        // The administrator may take away what another user left at a
        // temporary's name: that case needs an ordinary user.
        if (s == Situation::LienEtrangerAuTemporaire && (!e.remplace || !e.enfant)) continue;
        // A file written whole puts a new file in the place of a second
        // name, which leaves the private file as it was; only a file
        // changed in place writes through it.
        if (s == Situation::SecondNomAuNom && e.remplace) continue;
        if (s == Situation::DisqueNonConfirme && !e.remplace) continue;
        if (s != Situation::LienPropre && s != Situation::DisqueNonConfirme && !racine) continue;
        const uid_t qui = !racine ? geteuid() : e.enfant ? Utilisateur : 0;
        const Lieux l = Preparer(e, s, qui);
        const std::string nom = l.Nom(e.fichier);
        int (*const forcer)(int) = plateforme::ForcerDescripteur;
        DossiersForces = 0;
        if (s == Situation::DisqueNonConfirme) plateforme::ForcerDescripteur = ForcerSaufPremierDossier;
        const Bilan bilan = Executer(e, l, qui);
        plateforme::ForcerDescripteur = forcer;
        EXPECT_EQ(test::LireOctets(l.secret), e.prive) << "the private file was written";
        EXPECT_TRUE(Restes(l.partage).size() == (s == Situation::LienEtrangerAuTemporaire ? 1u : 0u))
            << "left behind: " << testing::PrintToString(Restes(l.partage));
        EXPECT_TRUE(Restes(l.prive).empty());
        if (s == Situation::LienPropre) {
          EXPECT_TRUE(bilan.fait) << bilan.boites;
          EXPECT_TRUE(fs::is_symlink(nom));
          EXPECT_NE(test::LireOctets(l.prive + "/cible"), e.avant.value_or("")) << "the file the link names";
          continue;
        }
        if (s == Situation::DisqueNonConfirme) {
          // Never a failure said of a file replaced; the warning said once
          // by a writer that has messages.
          if (fs::exists(nom) && test::LireOctets(nom) != e.avant.value_or("")) {
            EXPECT_TRUE(bilan.fait) << bilan.boites;
            EXPECT_EQ(Occurrences(bilan.boites, kNonConfirme), e.dit ? 1u : 0u) << bilan.boites;
          } else {
            EXPECT_EQ(test::LireOctets(nom), e.avant.value_or(""));
            EXPECT_FALSE(bilan.fait) << bilan.boites;
          }
          continue;
        }
        std::string lien = nom;
        if (s == Situation::LienEtrangerAuTemporaire) lien = nom + SuffixeProvisoire;
        if (s == Situation::LienEtrangerEnDossier) lien = l.partage;
        const char* quoi = s == Situation::SecondNomAuNom ? "a file with other names (hard link)" : "a symbolic link";
        // His link is said with him, who alone may take it away.
        const std::string proprietaire =
            s == Situation::SecondNomAuNom ? "" : " (user " + plateforme::NomUtilisateur(Autre) + ")";
        if (e.dit) {
          EXPECT_NE(bilan.boites.find("The name " + lien + " is taken by " + quoi + proprietaire + " !"),
                    std::string::npos)
              << bilan.boites;
        } else {
          EXPECT_FALSE(bilan.fait);
        }
        EXPECT_EQ(fs::is_symlink(lien), s != Situation::SecondNomAuNom);
        if (s == Situation::LienEtrangerAuTemporaire) {
          EXPECT_EQ(test::LireOctets(nom), e.avant.value_or(""));
          EXPECT_EQ(fs::exists(nom), e.avant.has_value());
        }
      }
  }

  bool racine = false;
  std::string dossierCas;
  int numero = 0;
  double attente = 0;
};

// A Shapefile of three points, and its table.
std::string Table() { return essai::Dbf({{"NOM", 'C', 4}}, {{"a"}, {"b"}, {"c"}}); }
void PointsShapefile(const std::string& base) {
  std::string shp, shx;
  essai::Fichiers(1, {essai::Point(1, 1, 1), essai::Point(1, 2, 2), essai::Point(1, 3, 3)}, shp, shx);
  test::EcrireOctets(base + ".shp", shp);
  test::EcrireOctets(base + ".shx", shx);
}

// A palette library of the four first ramps, and a legend palette library
// of one record, as their writers make them in the folder `d`.
std::string BibliothequeCouleurs(const std::string& d) {
  fs::create_directories(d);
  EXPECT_TRUE(bibliotheque::CreerInitial((d + "/fppal.col").c_str()));
  return test::LireOctets(d + "/fppal.col");
}
std::string BibliothequeLegendes(const std::string& d) {
  fs::create_directories(d);
  std::vector<EntreePaletteValeurs> entrees(1);
  EXPECT_TRUE(BibliothequePalettes(d.c_str()).Ajouter("ancienne", fppalv::kLegendeZones, entrees.data(), 1));
  return test::LireOctets(d + "/fppalv");
}

constexpr const char* kFenetre =
    "1\r\nCantal" "                                                                                              "
    "\r\nVue A               \r\n         1.5000\r\n         2.2500\r\n       100.0000\r\n       200.1250\r\n";

}  // namespace

TEST_F(EcrituresPartagees, EcrivainsDuProgramme) {
  const std::string servi = test::Temporaire() + "/servi";
  fs::create_directories(servi);
  test::EcrireOctets(servi + "/tuile.png", "contenu de la tuile");
  test::ServeurEssai serveur(test::ServeurEssai::Http, servi);
  ASSERT_TRUE(serveur.Pret());
  const std::string adresse = serveur.Adresse() + "/tuile.png";
  static std::string repertoireUtilisateur;
  const std::string table = Table(), legendes = BibliothequeLegendes(dossierCas + "/legendes");
  std::strcpy(BaseOuverte.NomBase, "Cantal");
  // A zones document of one square zone, and a points document with keys.
  Creer(0, 2);
  AjouterArc({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 20, 2);
  AjouterZone(20, 5, 5);
  const std::unique_ptr<CDocumentVecteur> zones = std::move(doc);
  doc = std::make_unique<CDocumentVecteur>();
  Creer(2, 1);
  AjouterPoint(1, 1, "a");
  AjouterPoint(2, 2, "b");
  CDocumentVecteur& points = *doc;
  const auto ecrireTexte = [](const std::string& chemin) {
    return EcrireEnRemplacant(chemin.c_str(), "wb", [](std::FILE* f) { return std::fputs("apres", f) >= 0; });
  };
  const std::vector<Ecrivain> ecrivains = {
      {"table du Shapefile, cles produites", true, true, "p.dbf", table, table, true,
       [](const Lieux& l) {
         CProjection projection;
         projection.DefinirDegresDecimaux();
         CDatum datum;
         CHelmert helmert;
         return DocumentCourant.ImporterShapefile((l.partage + "/p").c_str(), -1, "K", 0, projection, 0, datum, 0,
                                                  helmert, 1, 0, "") == 1;
       },
       [](const Lieux& l) { PointsShapefile(l.partage + "/p"); }},
      {"fichier des acces", true, true, "fpacc", std::nullopt, "secret", true,
       [](const Lieux& l) { return SessionBase::ConvertirFpacc(l.partage.c_str(), "alpes") == 1; }},
      {"export ASCII", true, true, "x.asc", "avant", "secret", true,
       [&](const Lieux& l) { return points.ExporterAscii(l.Nom("x.asc").c_str(), 0, 0, 0, 0) == 1; }},
      {"feuille exportee, donnees", true, true, "f00.pt", "avant", "secret", true,
       [&](const Lieux& l) { return points.ExporterFeuilles(l.Nom("f.asc").c_str(), 1) == 1; }},
      {"feuille exportee, en-tete", true, true, "f00.car", "avant", "secret", true,
       [&](const Lieux& l) {
         test::Boites().Repondre(IDYES);  // the sheet exists: replaced
         return points.ExporterFeuilles(l.Nom("f.asc").c_str(), 1) == 1;
       }},
      {"rapport de superposition", true, true, "TestSuperposition.txt", "avant", "secret", true,
       [&](const Lieux& l) {
         repertoireUtilisateur = l.partage;
         Liens.RepertoireUtilisateur = [] { return repertoireUtilisateur.c_str(); };
         zones->TesterSuperpositionZones(1);
         return true;
       }},
      {"fichier des cles", true, true, "cles.txt", "avant", "secret", true,
       [&](const Lieux& l) { return points.ExporterCles(l.Nom("cles.txt").c_str()) == 1; }},
      {"description d'une image", true, true, "image.car", "avant", "secret", true,
       [](const Lieux& l) {
         return EcrireDescriptionImage(l.Nom("image").c_str(), 1.0, 0, 0, 0, 2, 2, 8, "WGS 1984",
                                       CVecteurProjection());
       }},
      {"JPEG", true, true, "vue.jpg", "avant", "secret", true,
       [](const Lieux& l) {
         const BYTE rvb[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
         return JpegFile::EcrireJpeg(l.Nom("vue.jpg").c_str(), rvb, 2, 2, true, 75);
       }},
      {"table de balayage", true, true, "balayage.txt", "avant", "secret", true,
       [](const Lieux& l) {
         TableBalayage t;
         return t.Initialiser() && t.EcrireFichier(l.Nom("balayage.txt").c_str());
       }},
      {"fichier entier du programme (preferences)", true, true, "preferences", "avant", "secret", true,
       [&](const Lieux& l) { return ecrireTexte(l.Nom("preferences")); }},
      {"archive (CFile)", true, true, "d.bmp", "avant", "secret", false,
       [](const Lieux& l) {
         CFile f;
         return f.Open(l.Nom("d.bmp").c_str(), CFile::modeCreate | CFile::modeWrite) && f.Write("BM", 2) &&
                f.Close();
       }},
      {"telechargement", true, true, "tuile.png", "avant", "secret", false,
       [&](const Lieux& l) {
         return URLDownloadToFileA(nullptr, adresse.c_str(), l.Nom("tuile.png").c_str(), 0, nullptr) == S_OK;
       }},
      {"image PNG", true, true, "image.png", "avant", "secret", false,
       [](const Lieux& l) {
         CDC ecran, dc;
         CBitmap image;
         if (!dc.CreateCompatibleDC(&ecran) || !image.CreateCompatibleBitmap(&ecran, 4, 4)) return false;
         dc.SelectObject(&image);
         return plateforme::EnregistrerPng(&dc, l.Nom("image.png").c_str());
       }},
      {"bibliotheque de palettes, creation", false, true, "fppal.col", std::nullopt, "secret", true,
       [](const Lieux& l) {
         EchecSurPlace echec;
         const bool cree = bibliotheque::CreerInitial(l.Nom("fppal.col").c_str(), &echec);
         if (!cree) echec.Dire();
         return cree;
       }},
      {"bibliotheque de legendes", false, true, "fppalv", legendes, legendes, true,
       [](const Lieux& l) {
         std::vector<EntreePaletteValeurs> entrees(1);
         return BibliothequePalettes(l.partage.c_str())
             .Enregistrer("ancienne", fppalv::kLegendeZones, entrees.data(), 1, 0);
       }},
      {"fenetres sauvees, suppression", false, true, "fpwind", kFenetre, kFenetre, true,
       [](const Lieux& l) {
         std::strcpy(BaseOuverte.RepertoireUtilisateur, l.partage.c_str());
         return SupprimerFenetreSauvee(0, "Vue A");
       }},
      {"dictionnaire", false, true, "base", "avant", "secret", true,
       [](const Lieux& l) {
         SessionBase b;
         std::snprintf(b.CheminDictionnaire, sizeof b.CheminDictionnaire, "%s", l.Nom("base").c_str());
         LecteurDico dico;
         return dico.Ouvrir(b, LecteurDico::kModification) && std::fputs("apres", dico.Fichier) >= 0;
       }},
  };
  Verifier(ecrivains);
  BaseOuverte.NomBase[0] = BaseOuverte.RepertoireUtilisateur[0] = '\0';
  DocumentCourant.Reinitialiser();
}

// The writers behind a dialog or a command of the frame, in this process.
TEST_F(EcrituresPartagees, DialoguesEtCommandes) {
  testcadre::CadreCommandes cadre(2);
  ASSERT_NE(cadre.cadre, nullptr);
  cadre.cadre->ActiverMenus();
  BaseOuverte.ProjectionBase = new CProjection();
  CFenetreEtude& fenetre = *BaseOuverte.FenetreEtudeCourante;
  fenetre.DefinirEmprise(-600, 3000, 600, 2400);
  fenetre.DefinirFenetre(BaseOuverte.ProjectionBase, 0, 0, 600, 300, 400, 300);
  std::strcpy(BaseOuverte.NomBase, "Cantal");
  // The dialogs of the palette library show what they list in the screen's
  // palette: put back as it was.
  CPaletteLumora& ecran = PaletteEcran;
  const std::vector<int> rouge(ecran.Rouge, ecran.Rouge + 256), vert(ecran.Vert, ecran.Vert + 256),
      bleu(ecran.Bleu, ecran.Bleu + 256);
  const std::string couleurs = BibliothequeCouleurs(dossierCas + "/couleurs");
  const std::vector<Ecrivain> ecrivains = {
      {"bibliotheque de palettes, enregistrement", false, false, "fppal.col", couleurs, couleurs, true,
       [](const Lieux& l) {
         CDialogCouleurSauver sauver(l.partage.c_str());
         Pilote p = Pilote::Ouvrir(sauver);
         p.Taper(IDC_PALETTES_NOM, "essai");
         p.Ok();
         const bool fait = p.Termine() && p.Resultat() == IDOK;
         if (!p.Termine()) p.Annuler();
         return fait;
       }},
      {"bibliotheque de palettes, suppression", false, false, "fppal.col", couleurs, couleurs, true,
       [](const Lieux& l) {
         CDialogCouleurCharger charger(l.partage.c_str());
         Pilote p = Pilote::Ouvrir(charger);
         p.Choisir(IDC_PALETTES_LISTE, 0);
         test::Boites().Repondre(IDYES);
         p.Cliquer(IDC_PALETTES_SUPPRIMER);
         const bool fait = p.Elements(IDC_PALETTES_LISTE).size() == 3;
         p.Annuler();
         return fait;
       }},
      {"fenetres sauvees, enregistrement", false, false, "fpwind", kFenetre, kFenetre, true,
       [](const Lieux& l) {
         std::strcpy(BaseOuverte.RepertoireUtilisateur, l.partage.c_str());
         CDialogWindSauver sauver;
         Pilote p = Pilote::Ouvrir(sauver);
         p.Taper(IDC_WIND_NOM, "Vue B");
         p.Ok();
         const bool fait = p.Termine() && p.Resultat() == IDOK;
         if (!p.Termine()) p.Annuler();
         return fait;
       }},
      {"page de la carte web", true, false, "GoogleMaps.htm", "avant", "secret", true,
       [&](const Lieux& l) {
         std::strcpy(BaseOuverte.RepertoireUtilisateur, l.partage.c_str());
         cadre.cadre->SendMessage(WM_COMMAND, ID_CARTE_WEB, 0);
         const bool fait = NavigateurCarteWeb.Controle != nullptr;
         if (fait) {
           NavigateurCarteWeb.OnClose();
           cadre.cadre->ActualiserCarteWeb();
         }
         return fait;
       }},
  };
  Verifier(ecrivains);
  std::copy(rouge.begin(), rouge.end(), ecran.Rouge);
  std::copy(vert.begin(), vert.end(), ecran.Vert);
  std::copy(bleu.begin(), bleu.end(), ecran.Bleu);
  ecran.AnimerPalette();
  delete BaseOuverte.ProjectionBase;
  BaseOuverte.ProjectionBase = nullptr;
  BaseOuverte.NomBase[0] = BaseOuverte.RepertoireUtilisateur[0] = '\0';
}

// The masks of Document > Split > Shapefile, written in the user folder's
// "d_masque" for each value of a zone attribute: here the one value of the
// one zone of a database's relation, around the Shapefile's points.
TEST_F(EcrituresPartagees, MasquesDuDecoupage) {
  const std::string relation =
      "{\"nom\": \"Pays\", \"type\": 4, \"fichiers\": [\"p_ind\", \"p_enr\", \"p_geo\"],"
      "\"attributs\": [{\"nom\": \"Nom\", \"type\": 1, \"valeurs\": [\"Lac\"]}],"
      "\"arcs\": [" + test::Anneau(0, 0, 50, 50, 20) + "],"
      "\"objets\": [{\"zone\": 20, \"point\": [25, 25], \"valeurs\": [1]}],"
      "\"blocs\": [{\"nom\": \"A\", \"objets\": [0]}]}";
  test::BaseRelations base(relation);
  ASSERT_TRUE(base.ecrit);
  ASSERT_EQ(base.Ouvrir(BaseOuverte), 1);
  RelierDocumentABase(Liens);
  LiensVue.AfficherEtat = [](const char*) {};
  LiensVue.EchapDemande = [] { return 0; };
  static std::string repertoireUtilisateur;
  Liens.RepertoireUtilisateur = [] { return repertoireUtilisateur.c_str(); };
  // Two points inside the zone.
  std::vector<std::string> enregistrements;
  for (const auto& [u, v] : std::vector<std::pair<double, double>>{{20, 20}, {30, 30}}) {
    double x, y;
    Liens.FenetreVersDocument(u, v, x, y);
    enregistrements.push_back(essai::Point(1, x / 60.0, (5400.0 - y) / 60.0));
  }
  std::string shp, shx;
  essai::Fichiers(1, enregistrements, shp, shx);
  const std::string dbf = essai::Dbf({{"NOM", 'C', 4}}, {{"a"}, {"b"}});
  const std::vector<Ecrivain> ecrivains = {
      {"masque du decoupage", true, true, "d_masque/ftmp.arc", "avant", "secret", true,
       [](const Lieux& l) {
         repertoireUtilisateur = l.partage;
         CProjection projection;
         projection.DefinirDegresDecimaux();
         CDatum datum;
         CHelmert helmert;
         OptionsDecoupage options;
         options.base = l.partage + "/villes";
         options.champ = 0;
         options.projection = &projection;
         options.datum = &datum;
         options.helmert = &helmert;
         options.genre = 2;
         return DecouperShapefile(BaseOuverte, BaseOuverte.ChercherRelation("Pays"), 1, options) == DecoupageFait;
       },
       [&](const Lieux& l) {
         test::EcrireOctets(l.partage + "/villes.shp", shp);
         test::EcrireOctets(l.partage + "/villes.shx", shx);
         test::EcrireOctets(l.partage + "/villes.dbf", dbf);
       }},
  };
  Verifier(ecrivains);
  DocumentCourant.Reinitialiser();
  LiensVue = LiensEditionParDefaut();
  BaseOuverte.Fermer();
}
