#include "import/AnalyseurCoordonnees.h"

#include "geodesy/Projection.h"
#include "tests/common/Test.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

std::unique_ptr<AnalyseurCoordonnees> Dms(int modeX, int modeY) {
  auto a = std::make_unique<AnalyseurCoordonnees>();
  a->Initialiser();
  a->ModeX = modeX;
  a->ModeY = modeY;
  return a;
}

}  // namespace

TEST(AnalyseurCoordonnees, ValeursInitiales) {
  AnalyseurCoordonnees a;
  a.ModeX = 3;
  a.LireCle = 1;
  a.Initialiser();
  EXPECT_EQ(a.Separateur, ';');
  EXPECT_EQ(a.ModeX, 0);
  EXPECT_EQ(a.ColonneX, 1);
  EXPECT_EQ(a.ColonneY, 2);
  EXPECT_EQ(a.LireCle, 0);
  EXPECT_EQ(a.ProjectionSource, nullptr);
}

TEST(AnalyseurCoordonnees, DegresMinutesHemispheres) {
  // Degrees, minutes, hemisphere of x in fields 1-3, degrees and hemisphere of y in 4-5.
  struct Cas {
    const char* ligne;
    double x, y;
  } cas[] = {
      {"2;30;W;45;N", 21450, 2700},
      {"2;30;O;45;N", 21450, 2700},      // any word but the six east words is west
      {"2;30;Ouest;45;S", 21450, 8100},
      {"2;30;E;45;north", 150, 2700},
      {"2;30;est;45;sud", 150, 8100},
      {"2;30;east;45;Nord", 150, 8100},  // only the listed spellings count as north
      {" 2 ; 30 ;W ;  45;N ", 21450, 2700},  // blanks around separators
      {"2;30;W;45;N;", 21450, 2700},
      {"2;30;;45;N", 150, 2700},         // an empty hemisphere field: east
  };
  for (const Cas& c : cas) {
    auto a = Dms(1, 1);
    a->ColonneMinutesX = 2;
    a->ColonneHemisphereX = 3;
    a->ColonneY = 4;
    a->ColonneHemisphereY = 5;
    double x = -1, y = -1;
    ASSERT_EQ(a->LireLigneDms(c.ligne, x, y), 1) << c.ligne;
    EXPECT_DOUBLE_EQ(x, c.x) << c.ligne;
    EXPECT_DOUBLE_EQ(y, c.y) << c.ligne;
  }
}

TEST(AnalyseurCoordonnees, SignesEtModes) {
  struct Cas {
    int modeX, modeY;
    int minutes, secondes;  // columns of x minutes and seconds (y minutes follow when set)
    const char* ligne;
    double x, y;
  } cas[] = {
      {1, 1, 2, 0, "-2;30;45;15", 21450, 2685},   // the sign of the degrees carries to the minutes
      {1, 1, 2, 0, "2;30;-30;15", 150, 7215},     // latitude -30 15: south
      {1, 1, 2, 3, "-2;30;36;-30;15", 21600 - 150.6, 5400 + 1815},
      // A "-0" degree field keeps its sign: 30 minutes west, 30 minutes south.
      {1, 1, 2, 0, "-0;30;-0;30", 21570, 5430},
      {1, 1, 2, 0, "0;30;0;30", 30, 5370},
      {2, 2, 2, 0, "2;30;45;0", 150, 2700},
      {3, 3, 2, 0, "2;30;45;0", 21450, 8100},
      {2, 4, 2, 0, "2;30;45;0", 150, 2700},  // a colatitude: degrees to minutes only
  };
  for (const Cas& c : cas) {
    auto a = Dms(c.modeX, c.modeY);
    a->ColonneMinutesX = c.minutes;
    a->ColonneSecondesX = c.secondes;
    a->ColonneY = c.secondes ? 4 : 3;
    a->ColonneMinutesY = c.secondes ? 5 : 4;
    double x, y;
    ASSERT_EQ(a->LireLigneDms(c.ligne, x, y), 1) << c.ligne;
    EXPECT_NEAR(x, c.x, 1e-9) << c.ligne;
    EXPECT_NEAR(y, c.y, 1e-9) << c.ligne;
  }
}

TEST(AnalyseurCoordonnees, SeparateurBlanc) {
  auto a = Dms(1, 1);
  a->Separateur = ' ';
  double x, y;
  ASSERT_EQ(a->LireLigneDms("   -2.5     45.25  ", x, y), 1);
  EXPECT_DOUBLE_EQ(x, 21600 - 150);
  EXPECT_DOUBLE_EQ(y, 5400 - 2715);
}

TEST(AnalyseurCoordonnees, LignesRefusees) {
  double x = 7, y = 7;
  auto a = Dms(1, 1);
  EXPECT_EQ(a->LireLigneDms("", x, y), 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(a->LireLigneDms("abc;45", x, y), 0);  // degrees made of letters
  a->ColonneMinutesX = 2;
  a->ColonneY = 3;
  EXPECT_EQ(a->LireLigneDms("2;x;45", x, y), 0);  // minutes likewise
  // An axis whose fields are all empty or missing.
  EXPECT_EQ(a->LireLigneDms("2;30", x, y), 0);
  EXPECT_EQ(a->LireLigneDms(";;45", x, y), 0);
  // A projected layout needs its projection.
  auto p = Dms(0, 0);
  EXPECT_EQ(p->LireLigneDms("500000;4500000", x, y), 0);
}

TEST(AnalyseurCoordonnees, CoordonneesProjetees) {
  CProjection utm;
  utm.DefinirType(CProjection::TypeUtm);
  utm.DefinirMeridienCentralDms(3, 0, 0, 0);
  utm.Finaliser();
  auto a = Dms(0, 0);
  a->ProjectionSource = &utm;
  double x, y, longitude, colatitude;
  ASSERT_EQ(a->LireLigneDms("510000.5;4650000", x, y), 1);
  utm.ConvertirProjectionVersGeo(510000.5, 4650000, longitude, colatitude);
  EXPECT_DOUBLE_EQ(x, longitude);
  EXPECT_DOUBLE_EQ(y, colatitude);
}

TEST(AnalyseurCoordonnees, LignesTresLongues) {
  // A line longer than the importers' lines is cut, never written past the record.
  std::string ligne = "2;45;" + std::string(6000, 'x');
  auto a = Dms(2, 2);
  double x, y;
  ASSERT_EQ(a->LireLigneDms(ligne.c_str(), x, y), 1);
  EXPECT_DOUBLE_EQ(x, 120);
  a->LireCle = 1;
  a->ColonneCle = 3;
  char cle[101];
  double valeur;
  ASSERT_EQ(a->LireLigneNumerique(ligne.c_str(), cle, valeur), 1);
  EXPECT_EQ(std::strlen(cle), 100u);  // a field keeps 100 characters
  a->Separateur = 0;
  ASSERT_EQ(a->LireLigneNumerique(std::string(6000, 'k').c_str(), cle, valeur), 1);
  EXPECT_EQ(std::strlen(cle), 0u);  // field 3 of a single field
}

TEST(AnalyseurCoordonnees, CleEtValeur) {
  struct Cas {
    char separateur;
    int colonneCle, colonneValeur;
    const char* ligne;
    const char* cle;
    double valeur;
  } cas[] = {
      {';', 3, 4, "2;45; Parcelle 12 ; 12.5 ", "Parcelle 12", 12.5},
      {';', 3, 4, "2;45;P7;abc", "P7", 0},
      {';', 6, 7, "2;45;P7;1", "", 0},             // fields beyond the line
      {';', 3, 1, "  -7.25 ;45;P;", "P", -7.25},
      {' ', 2, 3, "a   bb    3e2", "bb", 300},
      // Without separator every other character ends a field, one each.
      {0, 1, 3, "P-17,12.5", "P", 12},
      {0, 2, 3, "P-17,12.5", "17", 12},
      {0, 3, 4, "a,,b,5", "b", 5},
      {0, 2, 1, "12 x", "x", 12},
  };
  for (const Cas& c : cas) {
    AnalyseurCoordonnees a;
    a.Initialiser();
    a.Separateur = c.separateur;
    a.LireCle = 1;
    a.LireValeur = 1;
    a.ColonneCle = c.colonneCle;
    a.ColonneValeur = c.colonneValeur;
    char cle[101] = "reste";
    double valeur = -1;
    ASSERT_EQ(a.LireLigneNumerique(c.ligne, cle, valeur), 1) << c.ligne;
    EXPECT_STREQ(cle, c.cle) << c.ligne;
    EXPECT_DOUBLE_EQ(valeur, c.valeur) << c.ligne;
  }
}

TEST(AnalyseurCoordonnees, CleOuValeurSeule) {
  AnalyseurCoordonnees a;
  a.Initialiser();
  char cle[101] = "reste";
  double valeur = 9;
  EXPECT_EQ(a.LireLigneNumerique("a;1", cle, valeur), 0);  // nothing to read
  EXPECT_STREQ(cle, "");
  EXPECT_EQ(valeur, 0);
  a.LireValeur = 1;
  a.ColonneValeur = 2;
  EXPECT_EQ(a.LireLigneNumerique("", cle, valeur), 0);
  std::strcpy(cle, "reste");
  ASSERT_EQ(a.LireLigneNumerique("a;4", cle, valeur), 1);
  EXPECT_STREQ(cle, "");
  EXPECT_EQ(valeur, 4);
}
