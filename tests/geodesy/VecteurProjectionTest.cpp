/*
 * Exercises the 20-entry parameter vector of CProjection: ExporterVecteur and ImporterVecteur
 * between record and vector, EcrireVecteur and LireVecteur to and from text files, and the lone
 * reader of CVecteurProjection. Entry 0 holds the type and entries 1 and 2 the ellipsoid's
 * semi-major axis and squared eccentricity. Entries 3..9 are filled depending on the type, with 8
 * and 9 the false origin, and 10..19 stay zero. Both directions can write back: UTM puts its
 * 500000 / 10000000 false origin into the record and into the caller's vector. A read that fails
 * returns -1 and leaves the record as it was.
 */
#include "geodesy/Projection.h"

#include "platform/Fichier.h"
#include "tests/common/Test.h"

#include <cmath>
#include <cstdio>
#include <string>

TEST(VecteurProjection, ExportParDefaut) {
  CProjection p;
  CVecteurProjection v;
  p.ExporterVecteur(v);
  // A default record exports type 1, its ellipsoid's two numbers and zeros everywhere else.
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 6378137);
  EXPECT_EQ(v[2], 0.0066943799901413165);
  for (int i = 3; i < 20; ++i) EXPECT_EQ(v[i], 0.0) << i;
}

TEST(VecteurProjection, EntreesParType) {
  // Which entries each type fills: a record with every parameter set to a
  // non-zero value shows it.
  struct Cas {
    int type;
    const char* remplies;  // indexes 3..9 as 0/1
  } cas[] = {
      {1, "0100000"},  {5, "0100000"},  {2, "1110011"},  {3, "1110011"},   {17, "1110011"},
      {4, "1111111"},  {8, "0111111"},  {6, "0110011"},  {7, "0110011"},   {21, "0110011"},
      {34, "0110011"}, {38, "0100011"}, {31, "0000000"}, {100, "0000000"}, {999, "0000000"},
  };
  for (const Cas& c : cas) {
    CProjection p;
    p.DefinirType(c.type);
    p.DefinirFacteurEchelle(0.9);
    p.DefinirMeridienCentral(60);
    p.DefinirColatitudeOrigine(2000);
    p.DefinirColatitudeParallele1(1900);
    p.DefinirColatitudeParallele2(2100);
    p.DefinirFausseOrigine(10, 20);
    CVecteurProjection v;
    p.ExporterVecteur(v);
    EXPECT_EQ(v[0], c.type);
    // Type 4 fills all seven entries 3..9, type 38 only 4, 8 and 9, and types 31, 100 and 999
    // none.
    for (int i = 3; i <= 9; ++i) EXPECT_EQ(v[i] != 0.0, c.remplies[i - 3] == '1') << c.type << " entry " << i;
    for (int i = 10; i < 20; ++i) EXPECT_EQ(v[i], 0.0);
  }
}

TEST(VecteurProjection, ExportUtmSansFausseOrigine) {
  CProjection p;
  p.DefinirType(CProjection::TypeUtm);
  CVecteurProjection v;
  p.ExporterVecteur(v);
  // No false origin was set, yet the export writes UTM's, and the record keeps it.
  EXPECT_EQ(v[8], 500000);
  EXPECT_EQ(v[9], 10000000);
  EXPECT_EQ(p.FausseAbscisse, 500000);  // the record itself changed
  EXPECT_EQ(p.FausseOrdonnee, 10000000);
}

// Fills the leading entries in order; the rest keep what a default-constructed vector holds.
static CVecteurProjection Vecteur(std::initializer_list<double> valeurs) {
  CVecteurProjection v;
  int i = 0;
  for (double x : valeurs) v[i++] = x;
  return v;
}

TEST(VecteurProjection, Import) {
  const double e2 = 0.0066943799901413165;
  {
    CProjection p;
    CVecteurProjection v = Vecteur({2, 6378137, e2, 0.9996, 180, 3000, 0, 0, 0, 0});
    EXPECT_EQ(p.ImporterVecteur(v), 1);
    EXPECT_EQ(p.ColatitudeOrigine, 5400);  // UTM: the equator whatever entry 5 holds
    EXPECT_EQ(v[8], 500000);               // the caller's vector gets the UTM false origin
    EXPECT_EQ(v[9], 10000000);
    EXPECT_EQ(p.FausseOrdonnee, 10000000);
  }
  {
    CProjection p;
    CVecteurProjection v = Vecteur({5, 6378137, e2, 0.5, 60, 3000, 0, 0, 7, 8});
    p.ImporterVecteur(v);
    EXPECT_EQ(p.MeridienCentral, 60);
    // Type 5 replaces the vector's 0.5 with 0.9996, puts the origin on the equator and ignores the
    // false origin 7, 8.
    EXPECT_EQ(p.FacteurEchelle, 0.9996);
    EXPECT_EQ(p.ColatitudeOrigine, 5400);
    EXPECT_EQ(p.FausseAbscisse, 0);
  }
  {
    CProjection p;
    CVecteurProjection v = Vecteur({38, 6378137, e2, 0.5, 60, 3000, 0, 0, 7, 8});
    p.ImporterVecteur(v);
    // Type 38 fixes scale and origin the same way but keeps the false origin from entries 8 and 9.
    EXPECT_EQ(p.FacteurEchelle, 0.9996);
    EXPECT_EQ(p.ColatitudeOrigine, 5400);
    EXPECT_EQ(p.FausseAbscisse, 7);
    EXPECT_EQ(p.FausseOrdonnee, 8);
  }
  {
    CProjection p;
    p.DefinirEllipsoideParCode(7022);
    // Type 31 ignores the vector's ellipsoid and central meridian: the record ends on ellipsoid
    // 7030 with its e² and meridian 0, whatever it held before.
    CVecteurProjection v = Vecteur({31, 6378388, 0.00672267, 0, 600, 0, 0, 0, 5, 5});
    p.ImporterVecteur(v);
    EXPECT_EQ(p.MeridienCentral, 0);
    EXPECT_EQ(p.Ellipsoide.Code, 7030);
    EXPECT_EQ(p.Ellipsoide.E2, e2);
  }
  {
    CProjection p;
    CVecteurProjection v = Vecteur({2.75, 6378137, e2, 0.9996, 180, 5400, 0, 0, 500000, 0});
    // A type of 2.75 is taken as UTM; the return value is 1 because the record changed.
    EXPECT_EQ(p.ImporterVecteur(v), 1);
    EXPECT_EQ(p.Type, CProjection::TypeUtm);
    EXPECT_EQ(p.ImporterVecteur(v), 0);  // the same vector again changes nothing
  }
}

TEST(VecteurProjection, TexteExact) {
  CProjection p;
  std::string chemin = test::Temporaire() + "/vecteur.txt";
  std::FILE* f = test::OuvrirEcriture(chemin.c_str(), "wt");
  ASSERT_NE(f, nullptr);
  p.EcrireVecteur(f);
  std::fclose(f);
  // Each entry is printed with 15 decimals and ends in CR LF, so e² appears rounded to
  // 0.006694379990141.
  std::string attendu = "1.000000000000000\r\n6378137.000000000000000\r\n0.006694379990141\r\n";
  for (int i = 3; i < 20; ++i) attendu += "0.000000000000000\r\n";
  EXPECT_EQ(test::LireOctets(chemin), attendu);
}

TEST(VecteurProjection, EcrireRelire) {
  struct Cas {
    int type, ellipsoide;
  } cas[] = {{2, 7030}, {3, 7011}, {4, 7019}, {8, 7019}, {17, 7022}, {21, 7004}, {34, 7019}, {38, 7030}};
  for (const Cas& c : cas) {
    CProjection p;
    p.DefinirType(c.type);
    p.DefinirEllipsoideParCode(c.ellipsoide);
    p.DefinirFacteurEchelle(0.99987742);
    p.DefinirMeridienCentralDms(2, 20, 14.025, 0);
    // UTM is always on the equator (its import puts it there).
    p.DefinirLatitudeOrigineDms(c.type == 2 ? 0 : 46, c.type == 2 ? 0 : 48, 0.0, 0);
    p.DefinirParallele1Dms(45, 53, 56.108, 0);
    p.DefinirParallele2Dms(47, 41, 45.652, 0);
    p.DefinirFausseOrigine(600000.123, 2200000.456);
    p.Finaliser();
    std::string chemin = test::Temporaire() + "/vecteur.txt";
    std::FILE* f = test::OuvrirEcriture(chemin.c_str(), "wt");
    ASSERT_NE(f, nullptr);
    // The lines before and after the vector check that the reader takes exactly its 20 lines and
    // no more.
    std::fputs("entete\n", f);
    p.EcrireVecteur(f);
    std::fputs("suite\n", f);
    std::fclose(f);

    CProjection q;
    f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
    ASSERT_NE(f, nullptr);
    char ligne[64];
    ASSERT_NE(std::fgets(ligne, sizeof ligne, f), nullptr);
    EXPECT_EQ(q.LireVecteur(f), 1);
    // The reader stops right after the 20th line.
    ASSERT_NE(std::fgets(ligne, sizeof ligne, f), nullptr);
    EXPECT_STREQ(ligne, "suite\n");
    std::fclose(f);
    // The 15-decimal text is enough for EstEgale to find the reread record equal to the written
    // one.
    EXPECT_TRUE(q.EstEgale(p)) << c.type;
    // Only a and e² are in the file, yet the ellipsoid code comes back.
    EXPECT_EQ(q.Ellipsoide.Code, c.ellipsoide);
  }
}

TEST(VecteurProjection, FichierTronqueOuIllisible) {
  // A complete 20-line file for a type 3 record, from which the damaged cases below are cut.
  const std::string complet = [] {
    std::string t;
    const char* valeurs[] = {"3.000000000000000", "6378249.200000000000000", "0.006803487646500"};
    for (const char* v : valeurs) t += std::string(v) + "\r\n";
    for (int i = 3; i < 20; ++i) t += "0.000000000000000\r\n";
    return t;
  }();
  struct Cas {
    const char* nom;
    std::string contenu;
  } cas[] = {
      {"vide", ""},
      {"tronque", complet.substr(0, complet.size() / 2)},
      {"dix-neuf", complet.substr(0, complet.rfind("0.0"))},
      {"texte", "3.0\r\n6378249.2\r\nabc\r\n" + complet},
  };
  for (const Cas& c : cas) {
    std::string chemin = test::Temporaire() + "/vecteur.txt";
    test::EcrireOctets(chemin, c.contenu);
    CProjection p;
    p.DefinirType(CProjection::TypeUtm);
    p.DefinirFausseOrigine(1, 2);
    std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(p.LireVecteur(f), -1) << c.nom;
    std::fclose(f);
    // The record is left as it was.
    EXPECT_EQ(p.Type, CProjection::TypeUtm) << c.nom;
    EXPECT_EQ(p.FausseOrdonnee, 2) << c.nom;
    // 7030 is the ellipsoid the record had before the failed read.
    EXPECT_EQ(p.Ellipsoide.Code, 7030) << c.nom;
  }
  // The complete file reads.
  std::string chemin = test::Temporaire() + "/vecteur.txt";
  test::EcrireOctets(chemin, complet);
  CProjection p;
  std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
  EXPECT_EQ(p.LireVecteur(f), 1);
  std::fclose(f);
  // Type 3 reads as TypeLambertTangente, and the file's a and e² map to ellipsoid 7011.
  EXPECT_EQ(p.Type, CProjection::TypeLambertTangente);
  EXPECT_EQ(p.Ellipsoide.Code, 7011);
}

TEST(VecteurProjection, TypeHorsDesEntiers) {
  for (double type : {1e30, -1e30, std::nan("")}) {
    CProjection p;
    CVecteurProjection v = Vecteur({type, 6378137, 0.0066943799901413165});
    p.ImporterVecteur(v);
    // A type beyond the int range, or NaN, becomes type 0.
    EXPECT_EQ(p.Type, 0) << type;
    double x, y;
    p.ConvertirGeoVersProjection(600, 5400, x, y);  // converts as geographic
    // As geographic, 600 minutes is 10°, so x = a × π/18.
    EXPECT_NEAR(x, 6378137 * std::acos(-1.0) / 18, 1e-6);
  }
}

TEST(VecteurProjection, LectureDuVecteurSeul) {
  std::string chemin = test::Temporaire() + "/vecteur.txt";
  test::EcrireOctets(chemin, "1\n2\n3\n");
  CVecteurProjection v;
  v[0] = 7;
  std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
  ASSERT_NE(f, nullptr);
  // Three lines are too few; the vector reader returns false and leaves v untouched, with v[0]
  // still 7.
  EXPECT_FALSE(v.LireVecteur(f));
  std::fclose(f);
  EXPECT_EQ(v[0], 7);
  EXPECT_EQ(v[1], 0);
}
