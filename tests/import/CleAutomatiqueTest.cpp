// The automatic key the palettes propose is never a key the document
// already holds, whatever set the counter: opening a map sheet, an import
// that left rows or records out, the adds that follow.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "document/LiensDocument.h"
#include "editing/TamponSaisie.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Projection.h"
#include "import/AnalyseurCoordonnees.h"
#include "tests/common/Test.h"
#include "tests/import/ShapefileEssai.h"

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Session {
  std::string dossier = test::Temporaire();
  CProjection degres;
  Session() {
    Environnement.DefinirLangue(2);
    degres.DefinirDegresDecimaux();
  }
  ~Session() {
    DocumentCourant.Reinitialiser();
    Liens = LiensParDefaut();
    test::Boites().Effacer();
    Environnement.DefinirLangue(0);
  }
  std::string Fichier(const char* nom, const std::string& contenu) const {
    const std::string chemin = dossier + "/" + nom;
    test::EcrireOctets(chemin, contenu);
    return chemin;
  }
};

std::string CleLue(int i) {
  char cle[CDocumentVecteur::MaxTailleCle + 1];
  double valeur;
  DocumentCourant.LireCleValeur(i, cle, valeur);
  return cle;
}

std::string Proposee() {
  char cle[CDocumentVecteur::MaxTailleCle + 64];
  DocumentCourant.CleAutomatique(cle, sizeof cle);
  return cle;
}

// What the palettes do on Add: the object takes the key shown.
void Ajouter(const std::string& cle) {
  CDocumentVecteur& d = DocumentCourant;
  if (d.TypeGraphique == 3) {
    TamponSaisieObjet.Vider();
    TamponSaisieObjet.AjouterPoint(60.0 * d.NombreObjets, 2700);
    TamponSaisieObjet.AjouterPoint(60.0 * d.NombreObjets + 30, 2730);
  }
  ASSERT_GE(d.AjouterObjet(60.0 * d.NombreObjets, 2700, cle.c_str(), 0.0), 0);
}

// A points document digitised with the automatic keys 0001-0008, points
// alternately west and east, the first four north: each sheet of a 2 x 2
// export holds two keys that are not its first two numbers.
void FeuilleOuverte(const Session& s) {
  CDocumentVecteur& d = DocumentCourant;
  ASSERT_EQ(d.CreerEntete("carte", 25000, "moi", 2, 1, 10), 1);
  for (int i = 0; i < 8; ++i) {
    const std::string cle = Proposee();
    ASSERT_GE(d.AjouterObjet(i % 2 ? 90 : 10, i < 4 ? 1010 : 1090, cle.c_str(), 0.0), 0);
  }
  ASSERT_EQ(CleLue(2), "0003");
  const std::string feuilles = s.dossier + "/feuille";
  ASSERT_EQ(d.ExporterFeuilles(feuilles.c_str(), 2), 1);
  ASSERT_EQ(d.LireDocument((feuilles + "00").c_str()), 1);
  ASSERT_EQ(d.NombreObjets, 2);
}

// Five rows with keys 0001-0005; the fourth's latitude does not read.
void PointsAvecLigneIllisible(const Session& s) {
  const std::string chemin = s.Fichier("points.txt", "0001;1;45\n0002;2;45\n0003;3;45\n0004;4;x\n0005;5;45\n");
  AnalyseurCoordonnees a;
  a.Initialiser();
  a.Separateur = ';';
  a.ModeX = a.ModeY = 1;
  a.ColonneX = 2;
  a.ColonneY = 3;
  a.LireCle = 1;
  a.ColonneCle = 1;
  test::Boites().Repondre(IDOK);  // the skipped row is reported
  ASSERT_EQ(DocumentCourant.ImporterPoints(chemin.c_str(), a, "", "sites", "", 0, 0, 10), 1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 4);
}

// Ten records keyed 0001-0010 by their field; records 3 and 9 are null.
void ShapefileAvecEnregistrementsEcartes(const Session& s) {
  std::vector<std::string> enregistrements;
  std::vector<std::vector<std::string>> lignes;
  for (int i = 1; i <= 10; ++i) {
    enregistrements.push_back(i == 3 || i == 9 ? essai::Nul() : essai::Point(1, i, 45));
    char cle[8];
    std::snprintf(cle, sizeof cle, "%04d", i);
    lignes.push_back({cle});
  }
  std::string shp, shx;
  essai::Fichiers(1, enregistrements, shp, shx);
  const std::string base = s.dossier + "/releves";
  test::EcrireOctets(base + ".shp", shp);
  test::EcrireOctets(base + ".shx", shx);
  test::EcrireOctets(base + ".dbf", essai::Dbf({{"NUM", 'C', 8}}, lignes));
  CProjection projection;
  projection.DefinirDegresDecimaux();
  CDatum datum;
  CHelmert helmert;
  ASSERT_EQ(DocumentCourant.ImporterShapefile(base.c_str(), 0, "", 0, projection, 0, datum, 0, helmert, 1, 0, ""),
            1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 8);
}

// Two lines keyed on their count lines, 0003 and 0001.
void Lignes(Session& s) {
  const std::string chemin = s.Fichier("lignes.txt", "2 0003\n0 45\n1 45\n2 0001\n0 46\n1 46\n");
  ASSERT_EQ(DocumentCourant.ImporterLignes(chemin.c_str(), s.degres, 1, 0, "", "routes", "", 0, 0, 10), 1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 2);
}

// One section keyed 0002.
void Sections(Session& s) {
  const std::string chemin = s.Fichier("sections.txt", "0002\t45\t1\t46\t2\n");
  ASSERT_EQ(DocumentCourant.ImporterSections(chemin.c_str(), s.degres, 1, 0, "", "troncons", "", 0, 0, 10), 1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 1);
}

// A version-1 points document of two points keyed 0003 and 0002.
void Version1(Session& s) {
  const std::string titre = s.dossier + "/ancien";
  s.Fichier("ancien.car",
            ".Version 1\n.Nom ancien\n.Echelle 25000\n.Type 1\n.Attribut 1\n.TailleCle 20\n"
            ".Amer1 0.000000 0.000000 0 0\n.Amer2 10.000000 10.000000 10 10\n");
  char lignes[96];
  std::snprintf(lignes, sizeof lignes, "%6d%6d%-20s\n%6d%6d%-20s\n", 1, 1, "0003", 2, 2, "0002");
  s.Fichier("ancien.pt", lignes);
  ASSERT_EQ(DocumentCourant.ImporterVersion1(titre.c_str(), s.degres), 1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 2);
}

// Two texts, 0001 and 0002, imported as keyed points.
void Dxf(Session& s) {
  const std::string chemin = s.Fichier("textes.dxf",
                                       "0\nSECTION\n2\nENTITIES\n"
                                       "0\nTEXT\n8\nA\n10\n2\n20\n3\n1\n0001\n"
                                       "0\nTEXT\n8\nA\n10\n4\n20\n5\n1\n0002\n"
                                       "0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(DocumentCourant.ImporterDxf(chemin.c_str(), s.degres, 0, nullptr, "textes", "", 0, 1, 1, 10), 1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 2);
}

}  // namespace

TEST(CleAutomatique, JamaisUneCleDuDocument) {
  struct Cas {
    const char* nom;
    std::function<void(Session&)> preparer;
    int ajouts;
  } cas[] = {
      {"feuille ouverte", FeuilleOuverte, 2},
      {"import de points, une ligne illisible", PointsAvecLigneIllisible, 2},
      {"import Shapefile, enregistrements ecartes", ShapefileAvecEnregistrementsEcartes, 2},
      {"import de lignes", Lignes, 2},
      {"import de sections", Sections, 2},
      {"import version 1", Version1, 2},
      {"import DXF", Dxf, 2},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Session s;
    c.preparer(s);
    ASSERT_FALSE(HasFatalFailure());
    for (int etape = 0; etape <= c.ajouts; ++etape) {
      SCOPED_TRACE(etape);
      std::set<std::string> cles;
      for (int i = 0; i < DocumentCourant.NombreObjets; ++i) cles.insert(CleLue(i));
      EXPECT_EQ(cles.size(), static_cast<std::size_t>(DocumentCourant.NombreObjets));
      const std::string cle = Proposee();
      EXPECT_EQ(cles.count(cle), 0u) << cle;
      if (etape < c.ajouts) Ajouter(cle);
    }
  }
}
