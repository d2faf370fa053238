/*
 * Checks the shared helpers against tables of cases. The text helpers edit a caller's buffer in
 * place and return the new length, and the tests compare both. The directory removal changes the
 * process's current directory, so its fixture saves the current directory and RepertoireDemarrage,
 * points both at a temporary folder, and puts them back after each test. ComparerProjections can
 * show a message box; the test answers it through test::Boites and checks its text and style.
 */
#include "commun/Utilitaires.h"

#include "platform/Fichier.h"
#include "commun/EnvironnementAffichage.h"
#include "tests/common/Test.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The helpers modify the text they are given, so the literal is first copied into a 64-byte
// buffer. Each input must therefore fit in 63 characters plus the terminator.
std::string Appliquer(void (*f)(char*), const char* texte) {
  char tampon[64];
  std::strcpy(tampon, texte);
  f(tampon);
  return tampon;
}

}  // namespace

TEST(Utilitaires, SupprimerEspaces) {
  struct Cas {
    const char* texte;
    const char* fin;    // SupprimerEspacesFin
    const char* deux;   // SupprimerEspaces
  } cas[] = {
      {"  abc \t\r\n", "  abc", "abc"},
      {"abc", "abc", "abc"},
      {"", "", ""},
      {" \t\v\f ", "", ""},
      {"a b  ", "a b", "a b"},
      // Bytes above 127 are never white space (0xA0 is a non-breaking space in CP1252).
      {"x\xA0", "x\xA0", "x\xA0"},
  };
  for (const Cas& c : cas) {
    char a[32], b[32];
    std::strcpy(a, c.texte);
    std::strcpy(b, c.texte);
    // Each function gets its own copy because both of them trim in place. The returned count must
    // equal the length of the expected text.
    EXPECT_EQ(SupprimerEspacesFin(a), static_cast<int>(std::strlen(c.fin))) << c.texte;
    EXPECT_STREQ(a, c.fin);
    EXPECT_EQ(SupprimerEspaces(b), static_cast<int>(std::strlen(c.deux))) << c.texte;
    EXPECT_STREQ(b, c.deux);
  }
}

TEST(Utilitaires, ZerosDecimaux) {
  struct Cas {
    const char* texte;
    const char* supprimer;  // SupprimerZerosDecimaux (labels)
    const char* nettoyer;   // NettoyerZerosDecimaux (screen query)
  } cas[] = {
      {"12.500", "12.5", "12.5"},
      {"12.000", "12", "12"},
      {"0.000", "0", "0"},
      {".000", "0", "."},
      {".", "0", "."},
      {"-3.10", "-3.1", "-3.1"},
      {"1.", "1", "1."},
      // Integers are not numbers printed with decimals: their zeros stay.
      {"100", "100", "100"},
      {"0", "0", "0"},
      {"", "", ""},
  };
  // The two functions part only on a bare or trailing point: SupprimerZerosDecimaux turns "." and
  // ".000" into "0" and "1." into "1", while NettoyerZerosDecimaux leaves the point.
  for (const Cas& c : cas) {
    EXPECT_EQ(Appliquer(SupprimerZerosDecimaux, c.texte), c.supprimer) << c.texte;
    EXPECT_EQ(Appliquer(NettoyerZerosDecimaux, c.texte), c.nettoyer) << c.texte;
  }
}

TEST(Utilitaires, InsererTabulations) {
  struct Cas {
    const char* source;
    std::vector<int> indexes;
    const char* attendu;
  } cas[] = {
      {"ABCDEF", {0, 2, 3}, "A\tBC\tD\tEF"},
      {"ABCDEF", {}, "ABCDEF"},
      {"ABC", {2}, "ABC\t"},
      // Indexes beyond the text are never reached.
      {"ABC", {1, 7}, "AB\tC"},
      {"", {0}, ""},
  };
  for (const Cas& c : cas) {
    char destination[32];
    // Filling the buffer with 'Z' makes a missing terminator or a stray byte show up in the string
    // comparison.
    std::memset(destination, 'Z', sizeof destination);
    // A tab goes after the character at each index: with {0, 2, 3}, "ABCDEF" becomes "A", tab,
    // "BC", tab, "D", tab, "EF".
    InsererTabulations(c.source, destination, c.indexes.data(), static_cast<int>(c.indexes.size()));
    EXPECT_STREQ(destination, c.attendu) << c.source;
  }
}

TEST(Utilitaires, SupprimerExtension) {
  struct Cas {
    const char* nom;
    const char* attendu;
  } cas[] = {
      {"plan.ancien.car", "plan.ancien"},
      {"plan  ", "plan"},
      {"plan.car  ", "plan"},
      {".profil", ".profil"},
      {"a.", "a"},
      {"", ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(Appliquer(SupprimerExtension, c.nom), c.attendu) << c.nom;
}

TEST(Utilitaires, Arrondis) {
  struct Cas {
    double x;
    unsigned int n;
    double inferieur, superieur;
  } cas[] = {
      {-1.234, 2, -1.24, -1.23},
      {1.231, 2, 1.23, 1.24},
      {2.5, 0, 2.0, 3.0},
      {123.456789, 4, 123.4567, 123.4568},
      // Any count of decimals outside 0..9 works as 2.
      {1.231, 12, 1.23, 1.24},
      {1.231, 10, 1.23, 1.24},
  };
  for (const Cas& c : cas) {
    // EXPECT_DOUBLE_EQ allows for the last-bit error that scaling by a power of ten can leave, for
    // example in 123.4567.
    EXPECT_DOUBLE_EQ(ArrondirInferieur(c.x, c.n), c.inferieur) << c.x << " " << c.n;
    EXPECT_DOUBLE_EQ(ArrondirSuperieur(c.x, c.n), c.superieur) << c.x << " " << c.n;
  }
}

TEST(Utilitaires, NombresDivers) {
  std::int32_t v = 0x0A0B0C0D;
  // The four bytes are reversed, so 0x0A0B0C0D reads back as 0x0D0C0B0A.
  InverserOctets(&v);
  EXPECT_EQ(v, 0x0D0C0B0A);
  std::int32_t taille = 0x00000100;  // 256, little-endian, read from a big-endian field
  InverserOctets(&taille);
  EXPECT_EQ(taille, 0x00010000);

  EXPECT_EQ(Signe(-0.5), -1);
  // Both zeros count as positive, and a NaN gives 0.
  EXPECT_EQ(Signe(0.0), 1);
  EXPECT_EQ(Signe(-0.0), 1);
  EXPECT_EQ(Signe(7.0), 1);
  EXPECT_EQ(Signe(std::nan("")), 0);

  double a = 5, b = 2;
  OrdonnerReels(&a, &b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 5);
  int i = -1, j = 3;
  // A pair that is already in order stays as it is.
  OrdonnerEntiers(&i, &j);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(j, 3);
}

// Names read from a database (a listing, a dictionary) that may be joined
// to a folder: plain names only, never one that leaves the folder.
TEST(Utilitaires, EstNomFichierSimple) {
  struct Cas {
    const char* nom;
    bool simple;
  } cas[] = {
      {"Capitales", true},     {"pays_enr", true},    {"Relief 2 (copie)", true}, {"Am\xe9rique", true},
      {".dft", true},          {"", false},           {"..", false},              {"../x", false},
      {"a..b", false},         {"/tmp/x", false},     {"d_fgr/x", false},         {"a\\b", false},
      {"x\ty", false},        {"x\ny", false},      {"x\x7fy", false},         {"*", false},
      {"x?", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(EstNomFichierSimple(c.nom), c.simple) << c.nom;
  // A null name is refused rather than read.
  EXPECT_FALSE(EstNomFichierSimple(nullptr));
}

TEST(Utilitaires, TesterFichierExiste) {
  std::string dossier = test::Temporaire();
  std::ofstream(dossier + "/plan.car") << "x";
  EXPECT_EQ(TesterFichierExiste((dossier + "/plan.car").c_str()), 1);
  EXPECT_EQ(TesterFichierExiste(dossier.c_str()), 1);
  // The last part may hold * and ? wildcards. "pl?n.CAR" matches plan.car, so the match ignores
  // case, and a folder on its own also counts as existing.
  EXPECT_EQ(TesterFichierExiste((dossier + "/*.car").c_str()), 1);
  EXPECT_EQ(TesterFichierExiste((dossier + "/pl?n.CAR").c_str()), 1);
  EXPECT_EQ(TesterFichierExiste((dossier + "/*.zon").c_str()), 0);
  EXPECT_EQ(TesterFichierExiste((dossier + "/absent").c_str()), 0);
  EXPECT_EQ(TesterFichierExiste(""), 0);
}

class SupprimerRepertoireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // RepertoireDemarrage is pointed at the temporary root, so a failing removal that goes back to
    // the startup directory lands in racine_, where the tests can check it.
    depart_ = plateforme::RepertoireCourant();
    std::strcpy(sauve_, RepertoireDemarrage);
    racine_ = test::Temporaire();
    CopierTronque(RepertoireDemarrage, sizeof RepertoireDemarrage, racine_.c_str());
    plateforme::ChangerRepertoire(racine_.c_str());
  }
  void TearDown() override {
    plateforme::ChangerRepertoire(depart_.c_str());
    std::strcpy(RepertoireDemarrage, sauve_);
  }
  std::string depart_, racine_;
  char sauve_[260];
};

TEST_F(SupprimerRepertoireTest, VideToutSaufLeRepertoire) {
  namespace fs = std::filesystem;
  fs::create_directories(racine_ + "/u/a/b");
  std::ofstream(racine_ + "/u/f1") << "1";
  std::ofstream(racine_ + "/u/a/f2") << "2";
  std::ofstream(racine_ + "/u/a/b/f3") << "3";
  // A link to a directory outside is removed as a link; its target is kept.
  fs::create_directories(racine_ + "/dehors");
  std::ofstream(racine_ + "/dehors/garde") << "g";
  // The link lies inside the folder that is emptied, while its target lies outside it. That target
  // must still hold its file afterwards.
  fs::create_directory_symlink(racine_ + "/dehors", racine_ + "/u/lien");

  std::string u = racine_ + "/u";
  EXPECT_TRUE(SupprimerRepertoire(u.c_str()));
  EXPECT_TRUE(fs::is_directory(u));
  EXPECT_TRUE(fs::is_empty(u));
  EXPECT_TRUE(fs::exists(racine_ + "/dehors/garde"));
  // On success the current directory is the parent of the emptied one.
  EXPECT_EQ(fs::canonical(plateforme::RepertoireCourant()), fs::canonical(racine_));
}

TEST_F(SupprimerRepertoireTest, EchecsRamenentAuRepertoireDeDemarrage) {
  namespace fs = std::filesystem;
  // A missing folder fails at once and still leaves the process in the startup directory.
  EXPECT_FALSE(SupprimerRepertoire((racine_ + "/absent").c_str()));
  EXPECT_EQ(fs::canonical(plateforme::RepertoireCourant()), fs::canonical(racine_));

  // A name the program cannot express in its code page cannot be deleted:
  // the walk stops deep inside the tree and must not stay there.
  fs::create_directories(racine_ + "/u/a");
  std::ofstream(racine_ + "/u/a/\xD0\xB6.txt") << "x";
  // Moving to "/" first means the final check shows that the function went back to the startup
  // directory, not that it simply stayed where it was.
  plateforme::ChangerRepertoire("/");
  EXPECT_FALSE(SupprimerRepertoire((racine_ + "/u").c_str()));
  EXPECT_EQ(fs::canonical(plateforme::RepertoireCourant()), fs::canonical(racine_));
}

TEST(Utilitaires, ComparerProjections) {
  // Only the first ten of the 20 values are listed. Aggregate initialisation sets the other ten to
  // zero.
  double a[20] = {2, 6378137, 0.00669438, 0.9996, -180, 5400, 3300, 2100, 500000, 0};
  double b[20];
  std::memcpy(b, a, sizeof a);
  EXPECT_EQ(ComparerProjections(a, b, 1), 1);

  // Values are compared at six decimals.
  a[3] = 1.0000001, b[3] = 1.0000002;
  EXPECT_EQ(ComparerProjections(a, b, 1), 1);
  a[3] = 1.0000004, b[3] = 1.0000006;
  // With 0 as the last argument, a mismatch returns 0 and shows no box. With 1, as below, it shows
  // the warning.
  EXPECT_EQ(ComparerProjections(a, b, 0), 0);

  Environnement.DefinirLangue(2);
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(ComparerProjections(a, b, 1), 0);
  // The language is set back before the assertions, so a failed check cannot leave English behind
  // for later tests.
  Environnement.DefinirLangue(0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Incompatible geographic projections !");
  EXPECT_EQ(test::Boites().Boites()[0].type, MB_OK | MB_ICONEXCLAMATION);

  // The last of the 20 positions counts too.
  std::memcpy(b, a, sizeof a);
  // At six decimals, 1e-5 becomes 0.000010, which is not the 0 in a[19].
  b[19] = 1e-5;
  EXPECT_EQ(ComparerProjections(a, b, 0), 0);
}
