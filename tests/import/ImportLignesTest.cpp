// Document > Import > Lines and Sections.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "geodesy/Projection.h"
#include "tests/common/Test.h"

#include <string>
#include <vector>

namespace {

struct Import {
  CProjection degres;
  std::string dossier = test::Temporaire();
  Import() {
    Environnement.DefinirLangue(2);
    degres.DefinirDegresDecimaux();
  }
  ~Import() {
    DocumentCourant.Reinitialiser();
    Environnement.DefinirLangue(0);
  }
  std::string Fichier(const std::string& contenu) {
    // Each call rewrites the same lignes.txt, so each import reads only the content just given.
    const std::string chemin = dossier + "/lignes.txt";
    test::EcrireOctets(chemin, contenu);
    return chemin;
  }
  // Imports into a lines document named "routes" with key prefix "L". cle and valeur turn on
  // reading a key and a value from each count line, and taille is the key width.
  int Lignes(const std::string& contenu, int cle = 0, int valeur = 0, int attribut = 0, int taille = 40) {
    return DocumentCourant.ImporterLignes(Fichier(contenu).c_str(), degres, cle, valeur, "L", "routes", "", 0,
                                          attribut, taille);
  }
  // Sections get no prefix and a fixed key width of 40.
  int Sections(const std::string& contenu, int cle = 0, int valeur = 0, int attribut = 0) {
    return DocumentCourant.ImporterSections(Fichier(contenu).c_str(), degres, cle, valeur, "", "troncons", "", 0,
                                            attribut, 40);
  }
};

// A line of n vertices (i/100 degrees east, 45 north), with a count line.
std::string Ligne(int n, const char* fin = "\n") {
  // std::to_string writes six decimals, so Ligne(2) ends at "0.010000 45". A zero or negative n
  // writes only the count line.
  std::string s = std::to_string(n) + fin;
  for (int i = 0; i < n; ++i) s += std::to_string(i / 100.0) + " 45" + fin;
  return s;
}

std::string Cle(int i) {
  // Keys sit end to end in Cles, TailleCle characters each. Trailing blanks and NULs are trimmed,
  // and an all-blank key becomes "" because npos + 1 wraps to 0.
  std::string cle(DocumentCourant.Cles + static_cast<std::size_t>(i) * DocumentCourant.TailleCle,
                  static_cast<std::size_t>(DocumentCourant.TailleCle));
  return cle.substr(0, cle.find_last_not_of(std::string(" \0", 2)) + 1);
}

std::vector<int> Sommets() {
  std::vector<int> n;
  for (int a = 0; a < DocumentCourant.NombreArcs; ++a) n.push_back(DocumentCourant.Arcs[a]->NombreSommets);
  return n;
}

}  // namespace

TEST(ImportLignes, DecoupageEnArcsDeMilleSommets) {
  Import i;
  // 1001 vertices give 1000 and 2 because the second piece starts on vertex 999. Counts of 0 and
  // -2 give no line, and an empty file still opens an empty lines document.
  struct Cas {
    std::string contenu;
    std::vector<int> sommets;
  } cas[] = {
      {Ligne(1000), {1000}},
      {Ligne(1001), {1000, 2}},
      {Ligne(2500), {1000, 1000, 502}},
      {Ligne(2500, "\r\n"), {1000, 1000, 502}},
      {Ligne(3) + Ligne(0) + Ligne(-2) + Ligne(2), {3, 2}},
      {"", {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.sommets.size());
    ASSERT_EQ(i.Lignes(c.contenu), 1);
    EXPECT_TRUE(DocumentCourant.Ouvert);
    EXPECT_EQ(DocumentCourant.TypeGraphique, 3);
    EXPECT_EQ(Sommets(), c.sommets);
    // Each piece of a split line counts as an object.
    EXPECT_EQ(DocumentCourant.NombreObjets, DocumentCourant.NombreArcs);
    // Each piece continues from the last vertex of the one before.
    for (int a = 1; a < DocumentCourant.NombreArcs && c.sommets.size() == 3; ++a) {
      double x0, y0, x1, y1;
      const CArc* avant = DocumentCourant.Arcs[a - 1];
      avant->LireSommet(avant->NombreSommets - 1, x0, y0);
      DocumentCourant.Arcs[a]->LireSommet(0, x1, y1);
      EXPECT_EQ(x0, x1);
      EXPECT_EQ(y0, y1);
    }
  }
  double x, y;
  ASSERT_EQ(i.Lignes(Ligne(2)), 1);
  DocumentCourant.Arcs[0]->LireSommet(1, x, y);
  // Vertex 1 is 0.01 degrees east, or 0.6 minutes; 45 north is y = 5400 - 2700 = 2700.
  EXPECT_NEAR(x, 0.6, 1e-9);
  EXPECT_NEAR(y, 2700, 1e-9);
  EXPECT_EQ(DocumentCourant.Arcs[0]->Drapeau, 1);
}

TEST(ImportLignes, ClesValeursEtLignesCoupees) {
  Import i;
  // Key on the count line; value then key; a count line alone takes the
  // next line (the first vertex) as its key.
  ASSERT_EQ(i.Lignes("2 route nationale 7 \n0 45\n1 45\n", 1, 0, 0, 8), 1);
  EXPECT_EQ(Cle(0), "route na");  // cut to the key width
  EXPECT_EQ(std::string(DocumentCourant.PrefixeCle), "L");
  // Numbering of later keys starts after the one imported line.
  EXPECT_EQ(DocumentCourant.CleValeurInitiale, 2);
  // With attribut 2 the value 12.5 is read before the key D7.
  ASSERT_EQ(i.Lignes("2 12.5 D7\n0 45\n1 45\n", 1, 1, 2), 1);
  EXPECT_EQ(Cle(0), "D7");
  EXPECT_DOUBLE_EQ(DocumentCourant.Valeurs[0], 12.5);
  ASSERT_EQ(i.Lignes("2\n0 45\n1 45\n7 45\n", 1), 1);
  // The key took "0 45", so the vertices are "1 45" and "7 45", and the second one has x = 7 * 60
  // = 420.
  EXPECT_EQ(Cle(0), "0 45");
  ASSERT_EQ(Sommets(), std::vector<int>{2});
  double x, y;
  DocumentCourant.Arcs[0]->LireSommet(1, x, y);
  EXPECT_DOUBLE_EQ(x, 420);  // the vertices start one line late
  // A value into a keys-only document.
  ASSERT_EQ(i.Lignes("2 250\n0 45\n1 45\n", 0, 1, 0), 1);
  EXPECT_EQ(Cle(0), "250");
  // A file cut inside a vertex pair keeps what came before, and says so.
  test::Boites().Repondre(IDOK);
  // The second line announces 3 vertices but ends inside its third pair, so only the first
  // 2-vertex line is kept, and the import still returns 1.
  ASSERT_EQ(i.Lignes(Ligne(2) + "3\n0 45\n1 45\n2"), 1);
  EXPECT_EQ(Sommets(), std::vector<int>{2});
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Error reading the file " + i.dossier + "/lignes.txt !");
  // No name: nothing built, nothing said.
  EXPECT_EQ(DocumentCourant.ImporterLignes(i.Fichier(Ligne(2)).c_str(), i.degres, 0, 0, "", "", "", 0, 0, 40), 0);
  EXPECT_FALSE(DocumentCourant.Ouvert);
}

TEST(ImportLignes, ArretAuNombreMaximumDansUneLigne) {
  Import i;
  std::string contenu;
  // Each "2\n0 1\n1 1\n" is 10 characters and Ligne(2500) about 30,000, so the reservation covers
  // the whole text.
  contenu.reserve(static_cast<std::size_t>(CDocumentVecteur::MaxObjets) * 12 + 40000);
  for (int k = 0; k < CDocumentVecteur::MaxObjets - 1; ++k) contenu += "2\n0 1\n1 1\n";
  // This line is the MaxObjets-th object: only its first 1000-vertex piece fits, and its other
  // pieces are dropped.
  contenu += Ligne(2500);
  ASSERT_EQ(i.Lignes(contenu), 1);
  EXPECT_EQ(DocumentCourant.NombreObjets, CDocumentVecteur::MaxObjets);
  EXPECT_EQ(DocumentCourant.Arcs[CDocumentVecteur::MaxObjets - 1]->NombreSommets, 1000);
}

TEST(ImportSections, BoutsEnDegresEtRefus) {
  Import i;
  // Each end is latitude then longitude; empty lines, with or without \r, are skipped. The first
  // end, 45 N 3 W, gives x = -3 * 60 = -180 and y = 2700.
  ASSERT_EQ(i.Sections("45\t-3\t46\t-4\n\n\r\n12.5\t10\t-20\t30\n"), 1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 2);
  double x, y;
  DocumentCourant.Arcs[0]->LireSommet(0, x, y);
  EXPECT_DOUBLE_EQ(x, -180);  // west of the prime meridian after folding
  EXPECT_DOUBLE_EQ(y, 2700);
  DocumentCourant.Arcs[0]->LireSommet(1, x, y);
  EXPECT_DOUBLE_EQ(x, -240);
  // 46 N 4 W: y = 5400 - 46 * 60 = 2640.
  EXPECT_DOUBLE_EQ(y, 2640);
  DocumentCourant.Arcs[1]->LireSommet(1, x, y);
  EXPECT_DOUBLE_EQ(x, 1800);
  // 20 S 30 E: x = 1800 and y = 5400 + 1200 = 6600.
  EXPECT_DOUBLE_EQ(y, 6600);
  // Value and key come first.
  ASSERT_EQ(i.Sections("  7.5 \t  K1 \t1\t2\t3\t4\n", 1, 1, 2), 1);
  // Blanks around each field are trimmed before the key is stored.
  EXPECT_EQ(Cle(0), "K1");
  EXPECT_DOUBLE_EQ(DocumentCourant.Valeurs[0], 7.5);
  // One bad coordinate refuses the file.
  test::Boites().Repondre(IDOK);
  // The valid first row is not kept either: no arc remains and one box is shown.
  EXPECT_EQ(i.Sections("1\t2\t3\t4\n1\t2\tx\t4\n"), 0);
  EXPECT_FALSE(DocumentCourant.Ouvert);
  EXPECT_EQ(DocumentCourant.NombreArcs, 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
}
