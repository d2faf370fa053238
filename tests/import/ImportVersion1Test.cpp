// Document > Import > Quiral v. 1: version-1 documents made by the tests,
// through their two control points.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "document/LiensDocument.h"
#include "geodesy/Projection.h"
#include "tests/common/Test.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A vertex given as a table position, in table units; the import turns it into document
// coordinates through the similarity of the two control points.
struct Sommet {
  int i, j;
};
// One object to write: its key, the value of a line, the zones of an arc, and its vertices, of
// which Points uses only the first.
struct Objet {
  const char* cle;
  double valeur;
  int gauche, droite;  // zones of an arc
  std::vector<Sommet> sommets;
};

// Counts the calls of the zone-closure hook that the fixture installs, so a test can tell whether
// the import displayed the closures.
int FermeturesAffichees = 0;
// Last mode given to the tool-choice hook, -1 until the import chooses one.
int ModeChoisi = -1;

// Fixture that writes the version-1 files of one document in a temporary folder, all sharing the
// base path titre with their own extensions; each test imports from titre and then reads the
// global DocumentCourant.
struct Version1 {
  std::string dossier = test::Temporaire();
  std::string titre = dossier + "/ancien";
  CProjection degres;
  // Sets the language whose message texts the tests compare, makes degres read coordinates as
  // decimal degrees, and routes the two document hooks into the counters above, resetting them
  // first so that one fixture never sees another's calls.
  Version1() {
    Environnement.DefinirLangue(2);
    degres.DefinirDegresDecimaux();
    FermeturesAffichees = 0;
    ModeChoisi = -1;
    Liens.AfficherFermetureZones = [] { ++FermeturesAffichees; };
    Liens.ChoisirModeOutil = [](int mode) { ModeChoisi = mode; };
  }
  // Puts the shared document, hooks and language back to their defaults, since DocumentCourant and
  // Liens are global and the next test would otherwise start from this one's import.
  ~Version1() {
    DocumentCourant.Reinitialiser();
    Liens = LiensParDefaut();
    Environnement.DefinirLangue(0);
  }
  // Writes the ".car" header: the document kind and the attribute kind, then each control point as
  // ground coordinates followed by its table position; the trailing spaces after some values let
  // the tests check that the import trims them.
  void Entete(int type, int attribut, double x1, double y1, int i1, int j1, double x2, double y2, int i2, int j2) {
    char texte[1024];
    std::snprintf(texte, sizeof texte,
                  ".Version 1\n.Nom essai ancien  \n.Date 12/03/1990  \n.Creation Mon Mar 12 10:00:00 1990\n"
                  ".Operateur Jean Dupont   \n.Datum NTF\n.Echelle 25000\n.Type %d\n.Attribut %d\n.TailleCle 20\n"
                  ".Amer1 %.6f %.6f %d %d\n.Amer2 %.6f %.6f %d %d\n",
                  type, attribut, x1, y1, i1, j1, x2, y2, i2, j2);
    test::EcrireOctets(titre + ".car", texte);
  }
  // Writes the ".pt" file, one line per object: the first vertex as two 6-wide integers, then the
  // key left-justified on 20 characters, the key size that the header declares.
  void Points(const std::vector<Objet>& objets) {
    std::string s;
    for (const Objet& o : objets) {
      char ligne[96];
      std::snprintf(ligne, sizeof ligne, "%6d%6d%-20s\n", o.sommets[0].i, o.sommets[0].j, o.cle);
      s += ligne;
    }
    test::EcrireOctets(titre + ".pt", s);
  }
  // ".lg" or ".arc" records of 72 characters followed by fin; the header of
  // object k names the header of object suivants[k] (1-based records).
  void Arcs(const char* extension, bool lignes, const std::vector<Objet>& objets, const char* fin,
            std::vector<int> suivants = {}) {
    // Record 0 is the file header, filled in once the header numbers are known.
    std::vector<std::string> enregistrements(1);
    std::vector<int> entetes;
    for (const Objet& o : objets) {
      // The 1-based number of the header record about to be appended: with a first object of 2
      // vertices it is 2 and its vertex record is 3, so a second object's header is 4.
      entetes.push_back(static_cast<int>(enregistrements.size()) + 1);
      enregistrements.emplace_back();
      // Six vertices of 12 characters fill the 72 of a record, so 13 vertices take three records
      // of 6, 6 and 1.
      for (std::size_t s = 0; s < o.sommets.size(); s += 6) {
        std::string r;
        for (std::size_t k = s; k < s + 6 && k < o.sommets.size(); ++k) {
          char v[16];
          std::snprintf(v, sizeof v, "%6d%6d", o.sommets[k].i, o.sommets[k].j);
          r += v;
        }
        enregistrements.push_back(r);
      }
    }
    char r[96];
    // File header: the number of the first object's header, a 0, and the object count.
    std::snprintf(r, sizeof r, "%6d%6d%6d", entetes.empty() ? 0 : entetes[0], 0, static_cast<int>(objets.size()));
    enregistrements[0] = r;
    for (std::size_t k = 0; k < objets.size(); ++k) {
      const Objet& o = objets[k];
      // Without suivants, each header names the next object's header and the last one names 0,
      // which ends the chain.
      const int suivant = k < suivants.size() ? entetes[static_cast<std::size_t>(suivants[k])]
                          : k + 1 < objets.size() ? entetes[k + 1] : 0;
      // A line header holds the key, the value, a 1, the vertex count and the next header; an arc
      // header holds the left and right zones in place of the key and value.
      if (lignes)
        std::snprintf(r, sizeof r, "%-20s%13.3f%2d%3d%6d", o.cle, o.valeur, 1, static_cast<int>(o.sommets.size()),
                      suivant);
      else
        std::snprintf(r, sizeof r, "%4d%4d%3d%6d", o.gauche, o.droite, static_cast<int>(o.sommets.size()), suivant);
      // entetes holds 1-based numbers, hence the -1 to reach the placeholder.
      enregistrements[static_cast<std::size_t>(entetes[k] - 1)] = r;
    }
    std::string s;
    for (std::string& e : enregistrements) {
      // Every record is padded with spaces to 72 before its ending, and the ending may be empty,
      // so the import has to find the records by their length.
      e.resize(72, ' ');
      s += e + fin;
    }
    test::EcrireOctets(titre + extension, s);
  }
  // Key i as stored: a fixed slice of TailleCle characters from the document's key array, padding
  // included.
  std::string Cle(int i) const {
    return std::string(DocumentCourant.Cles + static_cast<std::size_t>(i) * DocumentCourant.TailleCle,
                       static_cast<std::size_t>(DocumentCourant.TailleCle));
  }
};

}  // namespace

// With the first control point at the origin on both sides, the second alone sets the similarity:
// in the quarter turn, (0, 10) at (10, 0) sends the table x axis onto y, so (3, 4) becomes (-4,
// 3).
TEST(ImportVersion1, SimilitudeDesPointsDeCalage) {
  Version1 v;
  struct Cas {
    const char* nom;
    double x2, y2;
    int i2, j2;
    double longitude, latitude;  // of the table position (3, 4), degrees
  } cas[] = {
      {"identite", 10, 10, 10, 10, 3, 4},
      {"quart de tour", 0, 10, 10, 0, -4, 3},
      {"echelle 2", 20, 20, 10, 10, 6, 8},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    v.Entete(1, 1, 0, 0, 0, 0, c.x2, c.y2, c.i2, c.j2);
    v.Points({{"P1", 0, 0, 0, {{3, 4}}}, {"P2 long nom", 0, 0, 0, {{0, 0}}}});
    ASSERT_EQ(DocumentCourant.ImporterVersion1(v.titre.c_str(), v.degres), 1);
    const CDocumentVecteur& d = DocumentCourant;
    ASSERT_EQ(d.NombreObjets, 2);
    // Document coordinates are the longitude times 60, and 5400 minus the latitude times 60.
    EXPECT_NEAR(d.Coordonnees[0], c.longitude * 60, 1e-9);
    EXPECT_NEAR(d.Coordonnees[1], 5400 - c.latitude * 60, 1e-9);
    // The key keeps its padding up to the 20 characters of TailleCle.
    EXPECT_EQ(v.Cle(1), "P2 long nom         ");
    // The header's trailing spaces are gone from each text field.
    EXPECT_STREQ(d.Nom, "essai ancien");
    EXPECT_STREQ(d.Operateur, "Jean Dupont");
    EXPECT_STREQ(d.Date, "12/03/1990");
    EXPECT_STREQ(d.Creation, "Mon Mar 12 10:00:00 1990");
    EXPECT_STREQ(d.Datum, "NTF");
    EXPECT_EQ(d.Echelle, 25000);
    EXPECT_EQ(d.TailleCle, 20);
    EXPECT_EQ(d.CleValeurInitiale, 3);
    EXPECT_EQ(std::string(d.Chemin), v.titre);
    EXPECT_TRUE(d.Ouvert && d.Modifie);
    EXPECT_EQ(ModeChoisi, ModeSelectionPoint);
  }
  // Control points at the same table position: no document, no message.
  v.Entete(1, 1, 0, 0, 5, 5, 10, 10, 5, 5);
  // Two control points at the same table position leave no similarity to build.
  EXPECT_EQ(DocumentCourant.ImporterVersion1(v.titre.c_str(), v.degres), 0);
  EXPECT_FALSE(DocumentCourant.Ouvert);
  // A kind of document the format does not have.
  v.Entete(4, 1, 0, 0, 0, 0, 10, 10, 10, 10);
  // The answer is queued before the import, so its error box is answered and recorded.
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(DocumentCourant.ImporterVersion1(v.titre.c_str(), v.degres), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Error reading the file " + v.titre + ".car !");
}

// The same two lines are read with records ended by CRLF, by LF and by nothing at all.
TEST(ImportVersion1, LignesSelonLaFinDesEnregistrements) {
  Version1 v;
  std::vector<Sommet> longue;
  for (int k = 0; k < 13; ++k) longue.push_back({k, 2 * k});
  const std::vector<Objet> lignes = {{"RN7", 12.5, 0, 0, {{0, 0}, {1, 1}}}, {"D10", 3, 0, 0, longue}};
  for (const char* fin : {"\r\n", "\n", ""}) {
    SCOPED_TRACE(std::string(fin).size());
    v.Entete(3, 1, 0, 0, 0, 0, 100, 100, 100, 100);
    v.Arcs(".lg", true, lignes, fin);
    ASSERT_EQ(DocumentCourant.ImporterVersion1(v.titre.c_str(), v.degres), 1);
    const CDocumentVecteur& d = DocumentCourant;
    ASSERT_EQ(d.NombreObjets, 2);
    ASSERT_EQ(d.NombreArcs, 2);
    EXPECT_EQ(d.Arcs[1]->NombreSommets, 13);
    double x, y;
    // The last vertex, (12, 24), sits in the third record of the second line; the control points
    // (100, 100) at (100, 100) make the similarity the identity.
    d.Arcs[1]->LireSommet(12, x, y);
    EXPECT_NEAR(x, 12 * 60, 1e-9);
    EXPECT_NEAR(y, 5400 - 24 * 60, 1e-9);
    EXPECT_EQ(v.Cle(1).substr(0, 4), "D10 ");
    EXPECT_EQ(ModeChoisi, ModeSelectionArc);
  }
  // A header naming one already read ends the chain: what came before stays,
  // and the user is told.
  v.Arcs(".lg", true, {lignes[0], lignes[1], lignes[0]}, "\n", {1, 0, 0});
  test::Boites().Repondre(IDOK);
  ASSERT_EQ(DocumentCourant.ImporterVersion1(v.titre.c_str(), v.degres), 1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 2);
  EXPECT_EQ(v.Cle(1).substr(0, 4), "D10 ");
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Error reading the file " + v.titre + ".lg !");
}

TEST(ImportVersion1, ZonesEtAffichageDesFermetures) {
  Version1 v;
  // With 999 arcs the zone closures are shown once, and with 1000 they are not shown.
  for (int arcs : {999, 1000}) {
    SCOPED_TRACE(arcs);
    v.Entete(2, 3, 0, 0, 0, 0, 100, 100, 100, 100);
    std::string zon = "entete\n";
    for (int z : {3, 41, 7}) {
      char ligne[96];
      // Each zone line holds the zone number on 4 characters, two more numbers on 6, 25 blanks,
      // then the key on 20, whose second word the import drops.
      std::snprintf(ligne, sizeof ligne, "%4d%6d%6d%25s%-20s\n", z, z, z, "", "zone clef");
      zon += ligne;
    }
    test::EcrireOctets(v.titre + ".zon", zon);
    // Every arc has zone 3 on its left and zone 41 on its right, over two vertices.
    std::vector<Objet> objets(static_cast<std::size_t>(arcs), Objet{"", 0, 3, 41, {{0, 0}, {1, 2}}});
    v.Arcs(".arc", false, objets, "");
    FermeturesAffichees = 0;
    ASSERT_EQ(DocumentCourant.ImporterVersion1(v.titre.c_str(), v.degres), 1);
    const CDocumentVecteur& d = DocumentCourant;
    EXPECT_EQ(d.TypeGraphique, 2);
    EXPECT_EQ(d.TypeAttribut, 1);  // zones always carry keys
    ASSERT_EQ(d.NombreObjets, 3);
    EXPECT_EQ(d.NumerosZones[1], 41);
    // One past the largest zone number read, 41.
    EXPECT_EQ(d.ProchainNumeroZone, 42);
    EXPECT_EQ(v.Cle(0).substr(0, 4), "zone");
    EXPECT_EQ(v.Cle(0).find("clef"), std::string::npos);  // the first word only
    EXPECT_EQ(d.NombreArcs, arcs);
    EXPECT_EQ(d.Arcs[0]->ZoneGauche, 3);
    EXPECT_EQ(d.Arcs[0]->ZoneDroite, 41);
    EXPECT_EQ(d.Arcs[0]->Drapeau, 0);
    EXPECT_EQ(FermeturesAffichees, arcs < 1000 ? 1 : 0);
  }
}

// A document imported from version 1 still has its old files at its path, so the first save asks
// before replacing them.
TEST(ImportVersion1, PremierEnregistrementDemandeAvantDeRemplacer) {
  Version1 v;
  v.Entete(1, 1, 0, 0, 0, 0, 10, 10, 10, 10);
  v.Points({{"P1", 0, 0, 0, {{3, 4}}}});
  ASSERT_EQ(DocumentCourant.ImporterVersion1(v.titre.c_str(), v.degres), 1);
  const std::string ancien = test::LireOctets(v.titre + ".car");
  // No keeps the version-1 files as they are.
  test::Boites().Repondre(IDNO);
  EXPECT_EQ(DocumentCourant.Sauver(), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte,
            "The document " + v.titre + " already exists.\nDo you want to overwrite it ?");
  EXPECT_EQ(test::LireOctets(v.titre + ".car"), ancien);
  // Yes writes; the next save asks nothing.
  test::Boites().Repondre(IDYES);
  EXPECT_EQ(DocumentCourant.Sauver(), 1);
  EXPECT_NE(test::LireOctets(v.titre + ".car"), ancien);
  // Marked modified again so that the second save writes; the box count staying at 2 shows that it
  // asked nothing.
  DocumentCourant.Modifie = 1;
  EXPECT_EQ(DocumentCourant.Sauver(), 1);
  EXPECT_EQ(test::Boites().Boites().size(), 2u);
}

// Points read through a UTM projection are checked against PROJ's cs2cs, and the test is skipped
// where that tool is missing; the projection's central meridian, scale factor and false origin are
// set to match the zone named in the command.
TEST(ImportVersion1, InteropPointsUtmContreCs2cs) {
  if (!test::OutilPresent("cs2cs")) GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
  Version1 v;
  CProjection utm;
  utm.DefinirType(CProjection::TypeUtm);
  utm.DefinirEllipsoideParCode(7030);
  utm.DefinirMeridienCentralDms(3, 0, 0.0, 0);
  utm.DefinirFacteurEchelle(0.9996);
  utm.DefinirFausseOrigine(500000, 0);
  utm.Finaliser();
  // 10 m a table unit, turned a little.
  v.Entete(1, 1, 500000, 5000000, 0, 0, 509950, 5010050, 1000, 1000);
  const std::vector<Objet> points = {{"a", 0, 0, 0, {{250, 600}}}, {"b", 0, 0, 0, {{999, 3}}}, {"c", 0, 0, 0, {{0, 0}}}};
  v.Points(points);
  ASSERT_EQ(DocumentCourant.ImporterVersion1(v.titre.c_str(), utm), 1);
  // The same similarity, then PROJ's inverse UTM.
  const double a = (1000.0 * 9950 + 1000.0 * 10050) / 2e6, b = (1000.0 * 10050 - 1000.0 * 9950) / 2e6;
  std::string entree;
  for (const Objet& o : points) {
    char ligne[96];
    const double i = o.sommets[0].i, j = o.sommets[0].j;
    std::snprintf(ligne, sizeof ligne, "%.6f %.6f\n", 500000 + a * i - b * j, 5000000 + b * i + a * j);
    entree += ligne;
  }
  test::EcrireOctets(v.dossier + "/utm.txt", entree);
  int code = -1;
  const std::string sortie = test::Executer(
      "cs2cs -f %.12f +proj=utm +zone=31 +datum=WGS84 +to +proj=longlat +datum=WGS84 < '" + v.dossier + "/utm.txt'",
      &code);
  ASSERT_EQ(code, 0);
  std::istringstream geo(sortie);
  double lon, lat;
  std::string reste;
  int k = 0;
  while (geo >> lon >> lat) {
    // Drops the rest of each output line, such as the height that cs2cs prints after the two
    // angles.
    std::getline(geo, reste);
    ASSERT_LT(k, DocumentCourant.NombreObjets);
    // The document's x is in minutes, hence the longitude times 60; the tolerance is 1e-5 of a
    // minute.
    EXPECT_NEAR(DocumentCourant.Coordonnees[2 * k], lon * 60.0, 1e-5) << k;
    EXPECT_NEAR(DocumentCourant.Coordonnees[2 * k + 1], 5400.0 - lat * 60.0, 1e-5) << k;
    ++k;
  }
  // All three points came back from cs2cs.
  EXPECT_EQ(k, 3);
}
