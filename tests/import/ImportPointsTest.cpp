// Document > Import > Points: rows of a delimited text file into a points
// document.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "geodesy/Projection.h"
#include "import/AnalyseurCoordonnees.h"
#include "tests/common/Test.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Language 2 for the test, which makes the compared message texts the ones that language shows;
// the destructor restores 0 and empties the document.
struct Langue {
  Langue() { Environnement.DefinirLangue(2); }
  ~Langue() {
    DocumentCourant.Reinitialiser();
    Environnement.DefinirLangue(0);
  }
};

std::string Cle(int i) {
  std::string cle(DocumentCourant.Cles + static_cast<std::size_t>(i) * DocumentCourant.TailleCle,
                  static_cast<std::size_t>(DocumentCourant.TailleCle));
  // Keys are trimmed of trailing blanks and NULs, and an all-blank key gives "".
  return cle.substr(0, cle.find_last_not_of(std::string(" \0", 2)) + 1);
}

}  // namespace

TEST(ImportPoints, LignesEtSeparateurs) {
  Langue langue;
  // Each case sets up the analyser from its fields and checks the first point: x is the longitude
  // in minutes, and y is 5400 minus the latitude in minutes.
  struct Cas {
    const char* nom;
    const char* contenu;
    char separateur;
    int entete;
    int modeX, modeY;
    int colonnes[8];  // X degrees, minutes, seconds, hemisphere, then Y's
    int colonneCle;
    int points;
    // For instance 10 30 0 W gives x = -(10 * 60 + 30) = -630, and a latitude of -12.5 gives y =
    // 5400 + 750 = 6150. ModeY 4 takes 30 as a colatitude, so y = 30 * 60 = 1800, and "-0 30"
    // keeps its sign, giving x = -30.
    double x, y;  // the first point after folding
    const char* cle;
    // When no header line is skipped, "lon;lat" counts as one unreadable row. Blank and
    // whitespace-only rows are skipped without being counted, while "abc;x" and ";;" count as two.
    const char* message;  // the one box shown, "" for none
  } cas[] = {
      {"cle, latitude, longitude est", "A12;45.5;-3.25\n", ';', 0, 2, 1, {3, 0, 0, 0, 2, 0, 0, 0}, 1, 1, -195, 2670,
       "A12", ""},
      {"degres minutes secondes ouest", "10 30 0 W 45\n", ' ', 0, 1, 1, {1, 2, 3, 4, 5, 0, 0, 0}, 0, 1, -630, 2700,
       "", ""},
      {"latitude negative sans hemisphere", "0;-12.5\n", ';', 0, 1, 1, {1, 0, 0, 0, 2, 0, 0, 0}, 0, 1, 0, 6150, "",
       ""},
      {"colatitude en degres", "2;30\n", ';', 0, 2, 4, {1, 0, 0, 0, 2, 0, 0, 0}, 0, 1, 120, 1800, "", ""},
      {"tabulation", "P\t2.5\t45\r\n", '\t', 0, 1, 1, {2, 0, 0, 0, 3, 0, 0, 0}, 1, 1, 150, 2700, "P", ""},
      {"blancs en suite", "  P   2.5     45  \n", ' ', 0, 1, 1, {2, 0, 0, 0, 3, 0, 0, 0}, 1, 1, 150, 2700, "P", ""},
      {"tout caractere sauf lettres et chiffres", "2 30 0 E 45 30 15 N\n", 0, 0, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8}, 0,
       1, 150, 5400 - 2730.25, "", ""},
      {"moins zero et minutes", "-0 30 45 0\n", ' ', 0, 1, 1, {1, 2, 0, 0, 3, 4, 0, 0}, 0, 1, -30, 2700, "", ""},
      {"code choisi", "K#1#2\n", '#', 0, 1, 1, {2, 0, 0, 0, 3, 0, 0, 0}, 1, 1, 60, 5280, "K", ""},
      {"ligne d'entete sautee", "lon;lat\n1;2\n", ';', 1, 1, 1, {1, 0, 0, 0, 2, 0, 0, 0}, 0, 1, 60, 5280, "", ""},
      {"ligne d'entete lue", "lon;lat\n1;2\n", ';', 0, 1, 1, {1, 0, 0, 0, 2, 0, 0, 0}, 0, 1, 60, 5280, "",
       "1 row(s) skipped: unreadable coordinates."},
      {"lignes vides et illisibles", "1;2\n\n  \r\nabc;x\n;;\n3;4\n", ';', 0, 1, 1, {1, 0, 0, 0, 2, 0, 0, 0}, 0, 2,
       60, 5280, "", "2 row(s) skipped: unreadable coordinates."},
  };
  const std::string dossier = test::Temporaire();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = dossier + "/points.txt";
    test::EcrireOctets(chemin, c.contenu);
    auto a = std::make_unique<AnalyseurCoordonnees>();
    a->Initialiser();
    // A separator of 0 splits on any character that is neither a letter nor a digit.
    a->Separateur = c.separateur;
    a->PremiereLigneEntete = c.entete;
    a->ModeX = c.modeX;
    a->ModeY = c.modeY;
    // Pointers to the eight column fields, in the order of Cas::colonnes, so that one loop can
    // copy them.
    int* colonnes[8] = {&a->ColonneX, &a->ColonneMinutesX, &a->ColonneSecondesX, &a->ColonneHemisphereX,
                        &a->ColonneY, &a->ColonneMinutesY, &a->ColonneSecondesY, &a->ColonneHemisphereY};
    for (int k = 0; k < 8; ++k) *colonnes[k] = c.colonnes[k];
    a->LireCle = c.colonneCle > 0;
    a->ColonneCle = c.colonneCle;
    // A reply is queued only when a box is expected; the count check then catches any unexpected
    // box.
    if (*c.message) test::Boites().Repondre(IDOK);
    // Prefix "PT", name "sites", no operator, scale 0, attribute 0 and key width 10.
    ASSERT_EQ(DocumentCourant.ImporterPoints(chemin.c_str(), *a, "PT", "sites", "", 0, 0, 10), 1);
    EXPECT_EQ(test::Boites().Boites().size(), *c.message ? 1u : 0u);
    if (*c.message && !test::Boites().Boites().empty()) {
      EXPECT_EQ(test::Boites().Boites().back().texte, c.message);
    }
    // Clears the recorded boxes so the next case counts from zero.
    test::Boites().Effacer();
    const CDocumentVecteur& d = DocumentCourant;
    EXPECT_TRUE(d.Ouvert && d.Modifie && d.ARedessiner);
    EXPECT_EQ(d.TypeGraphique, 1);
    // With attribute 0 the document holds keys only.
    EXPECT_EQ(d.TypeAttribut, 1);
    ASSERT_EQ(d.NombreObjets, c.points);
    EXPECT_NEAR(d.Coordonnees[0], c.x, 1e-9);
    EXPECT_NEAR(d.Coordonnees[1], c.y, 1e-9);
    EXPECT_EQ(Cle(0), c.cle);
    // The prefix is for keys made later; the imported keys keep theirs.
    EXPECT_EQ(std::string(d.PrefixeCle), "PT");
    EXPECT_EQ(d.CleValeurInitiale, c.points + 1);
    // An empty operator argument leaves this default text.
    EXPECT_STREQ(d.Operateur, "Importation de points");
  }
}

TEST(ImportPoints, CleEcriteDepuisLaValeur) {
  Langue langue;
  const std::string chemin = test::Temporaire() + "/valeurs.txt";
  // Values sit in column 3 and no key column is read, so each key is written from its value: 1e21
  // prints as "1e+21".
  test::EcrireOctets(chemin, "1;2;0.1\n1;2;1e21\n1;2;-7\n");
  AnalyseurCoordonnees a;
  a.Initialiser();
  a.ModeX = a.ModeY = 1;
  a.LireValeur = 1;
  a.ColonneValeur = 3;
  // The operator "op" and the scale 5000 are stored in the document.
  ASSERT_EQ(DocumentCourant.ImporterPoints(chemin.c_str(), a, "", "v", "op", 5000, 0, 40), 1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 3);
  EXPECT_EQ(Cle(0), "0.1");
  EXPECT_EQ(Cle(1), "1e+21");
  EXPECT_EQ(Cle(2), "-7");
  EXPECT_STREQ(DocumentCourant.Operateur, "op");
  EXPECT_EQ(DocumentCourant.Echelle, 5000);
  // Both kept when the document holds both.
  ASSERT_EQ(DocumentCourant.ImporterPoints(chemin.c_str(), a, "", "v", "", 0, 2, 40), 1);
  EXPECT_EQ(DocumentCourant.TypeAttribut, 3);
  EXPECT_EQ(Cle(0), "");
  EXPECT_DOUBLE_EQ(DocumentCourant.Valeurs[2], -7);
}

TEST(ImportPoints, RefusSansNomNiFichier) {
  Langue langue;
  AnalyseurCoordonnees a;
  a.Initialiser();
  const std::string chemin = test::Temporaire() + "/p.txt";
  test::EcrireOctets(chemin, "1;2\n");
  // An empty name refuses the import without any box.
  EXPECT_EQ(DocumentCourant.ImporterPoints(chemin.c_str(), a, "", "", "", 0, 0, 40), 0);
  // An empty path is refused the same way.
  EXPECT_EQ(DocumentCourant.ImporterPoints("", a, "", "n", "", 0, 0, 40), 0);
  EXPECT_FALSE(DocumentCourant.Ouvert);
  test::Boites().Repondre(IDOK);
  // A missing file is refused with one box, and no document is left open.
  EXPECT_EQ(DocumentCourant.ImporterPoints((chemin + ".absent").c_str(), a, "", "n", "", 0, 0, 40), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_FALSE(DocumentCourant.Ouvert);
}

TEST(ImportPoints, CapaciteAtteinte) {
  Langue langue;
  const std::string chemin = test::Temporaire() + "/plein.txt";
  std::string contenu;
  // Each "1;2\n" is 4 characters.
  contenu.reserve(CDocumentVecteur::MaxObjets * 6 + 16);
  for (int i = 0; i < CDocumentVecteur::MaxObjets; ++i) contenu += "1;2\n";
  test::EcrireOctets(chemin, contenu);
  AnalyseurCoordonnees a;
  a.Initialiser();
  a.ModeX = a.ModeY = 1;
  test::Boites().Repondre(IDOK);
  // Key width 4. Exactly MaxObjets rows all fit, yet the limit box is still shown once.
  ASSERT_EQ(DocumentCourant.ImporterPoints(chemin.c_str(), a, "", "plein", "", 0, 0, 4), 1);
  EXPECT_EQ(DocumentCourant.NombreObjets, CDocumentVecteur::MaxObjets);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte,
            "You have reached the maximun number of objects for a Vantrel document !");
}
