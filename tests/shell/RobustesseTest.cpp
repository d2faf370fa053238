// Hostile text for the shell's readers: the coordinate line parser, the font
// records and the file-existence test.
#include "geodesy/Projection.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "import/AnalyseurCoordonnees.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "tests/common/Test.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

// Random lines of digits, signs, separators, letters and odd bytes, with
// every layout of columns and modes: a line gives a finite position or none.
TEST(RobustesseAnalyseur, LignesAleatoires) {
  std::mt19937 alea(42);
  const std::string alphabet = "0123456789;;;;,.-+eEnNaAiIfFsSwWoO \t\x01\xff\xe9";
  auto a = std::make_unique<AnalyseurCoordonnees>();
  for (int essai = 0; essai < 3000; ++essai) {
    a->Initialiser();
    a->ModeX = 1 + static_cast<int>(alea() % 3);
    a->ModeY = 1 + static_cast<int>(alea() % 4);
    a->Separateur = essai % 7 == 0 ? ',' : ';';
    int* colonnes[] = {&a->ColonneX, &a->ColonneMinutesX, &a->ColonneSecondesX, &a->ColonneHemisphereX,
                       &a->ColonneY, &a->ColonneMinutesY, &a->ColonneSecondesY, &a->ColonneHemisphereY,
                       &a->ColonneCle, &a->ColonneValeur};
    for (int* c : colonnes) *c = static_cast<int>(alea() % 9) - 1;
    if (essai % 50 == 0) a->ColonneX = 2147483647;
    a->LireCle = a->LireValeur = 1;
    std::string ligne;
    const std::size_t longueur = essai % 97 == 0 ? 6000 + alea() % 3000 : alea() % 60;
    for (std::size_t i = 0; i < longueur; ++i) ligne += alphabet[alea() % alphabet.size()];
    SCOPED_TRACE(ligne.substr(0, 80));
    double x = 0, y = 0;
    if (a->LireLigneDms(ligne.c_str(), x, y) == 1) {
      EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
    }
    char cle[AnalyseurCoordonnees::kLongueurChampMax + 1];
    double valeur = 0;
    a->LireLigneNumerique(ligne.c_str(), cle, valeur);
    EXPECT_TRUE(std::isfinite(valeur));
    EXPECT_LE(std::strlen(cle), static_cast<std::size_t>(AnalyseurCoordonnees::kLongueurChampMax));
    a->Separateur = 0;
    a->LireLigneNumerique(ligne.c_str(), cle, valeur);
    EXPECT_TRUE(std::isfinite(valeur));
    EXPECT_LE(std::strlen(cle), static_cast<std::size_t>(AnalyseurCoordonnees::kLongueurChampMax));
  }
}

// Fields that read as numbers but are none: no position comes out of them.
TEST(RobustesseAnalyseur, NombresQuiNenSontPas) {
  const char* const lignes[] = {"nan;45",   "2;inf",         "-infinity;1", "1e999;1", "1;-1e400",
                                "NAN(1);2", "1e308;1e308",   "0x1p1024;1"};
  auto a = std::make_unique<AnalyseurCoordonnees>();
  for (const char* ligne : lignes) {
    SCOPED_TRACE(ligne);
    a->Initialiser();
    a->ModeX = 1;
    a->ModeY = 1;
    double x = 0, y = 0;
    EXPECT_EQ(a->LireLigneDms(ligne, x, y), 0);
  }
  // A value that is no number reads as 0, as unreadable text does.
  a->Initialiser();
  a->LireValeur = 1;
  a->ColonneValeur = 2;
  char cle[AnalyseurCoordonnees::kLongueurChampMax + 1];
  for (const char* ligne : {"k;nan", "k;-inf", "k;1e999"}) {
    double valeur = 7;
    EXPECT_EQ(a->LireLigneNumerique(ligne, cle, valeur), 1);
    EXPECT_EQ(valeur, 0.0) << ligne;
  }
  // Projected positions the projection cannot invert give no position.
  CProjection utm;
  utm.DefinirType(CProjection::TypeUtm);
  utm.DefinirFacteurEchelle(0.9996);
  utm.DefinirFausseOrigine(500000, 0);
  utm.Finaliser();
  a->Initialiser();
  a->ProjectionSource = &utm;
  for (const char* ligne : {"1e300;1e300", "-1e308;5", "500000;1e200"}) {
    double px = 0, py = 0;
    if (a->LireLigneDms(ligne, px, py) == 1) {
      EXPECT_TRUE(std::isfinite(px) && std::isfinite(py)) << ligne;
    }
  }
  // A finite line still reads.
  a->Initialiser();
  a->ModeX = a->ModeY = 1;
  double x = 0, y = 0;
  ASSERT_EQ(a->LireLigneDms("2;45", x, y), 1);
  EXPECT_DOUBLE_EQ(x, 120);
  EXPECT_DOUBLE_EQ(y, 2700);
}

// Font records cut anywhere, with huge numbers, binary bytes or a 100 KB
// face-name line: a record is read whole or refused, the face name always
// terminated.
TEST(RobustesseLogFont, RecordsAbimes) {
  const std::string valide = "-13 0 900 0 700 1 0 0 0 3 2 1 34\r\nTimes New Roman\r\n";
  std::vector<std::string> textes;
  for (std::size_t n = 0; n <= valide.size(); ++n) textes.push_back(valide.substr(0, n));
  textes.push_back("99999999999999999999 0 0 0 0 0 0 0 0 0 0 0 0\nA\n");
  textes.push_back("-2147483648 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1\n" + std::string(100000, 'z'));
  textes.push_back(std::string("1 2 3 4 5 6 7 8 9 10 11 12 13\n\0\0\xff", 33));
  textes.push_back("1 2 3 4 5 6 7 8 9 10 11 12 x\nA\n");
  const std::string chemin = test::Temporaire() + "/police.txt";
  for (std::size_t i = 0; i < textes.size(); ++i) {
    SCOPED_TRACE(i);
    test::EcrireOctets(chemin, textes[i]);
    std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
    ASSERT_NE(f, nullptr);
    LOGFONT p{};
    std::memset(p.lfFaceName, 'q', sizeof p.lfFaceName);
    if (LireLogFont(f, &p) == 1) {
      EXPECT_LT(std::strlen(p.lfFaceName), sizeof p.lfFaceName);
    }
    std::fclose(f);
  }
}

// Odd paths: empty, over-long, with wildcards in folder names, a folder
// that is missing, non-UTF-8 bytes.
TEST(RobustesseFichier, CheminsBizarres) {
  const std::string d = test::Temporaire();
  test::EcrireOctets(d + "/a.txt", "x");
  struct Cas {
    std::string chemin;
    int attendu;
  };
  const std::vector<Cas> cas = {
      {"", 0},
      {std::string(100000, 'a'), 0},
      {d + "/" + std::string(300, 'b') + "/*.txt", 0},
      {d + "/*.txt", 1},
      {d + "/*/*.txt", 0},
      {d + "/absent/*", 0},
      {d + "/\xff\xfe*", 0},
      {d + "/a.txt/*", 0},
      {"*", 1},
      {"/", 1},
      {d + "/", 1},
      {d + "//a.txt", 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.chemin.substr(0, 120));
    EXPECT_EQ(TesterFichierExiste(c.chemin.c_str()), c.attendu);
  }
}

}  // namespace
