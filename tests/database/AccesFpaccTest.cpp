#include "database/SessionBase.h"

#include "platform/Fichier.h"
#include "tests/common/BaseEssai.h"

#include <cstdio>
#include <string>

namespace {

using test::Format;

struct Fichier {
  std::FILE* f;
  explicit Fichier(const std::string& chemin) : f(plateforme::OuvrirFichier(chemin.c_str(), "rb")) {}
  ~Fichier() {
    if (f) std::fclose(f);
  }
};

// A version 8 file: 24-byte header, views with their names shifted by their
// positions, relations of 24 bytes followed by their attribute numbers.
std::string Version8() {
  std::string s = Format("%-12.12s%6d%6d", "alpes", 2, 8);
  // "ABCD" stored as B, D, F, H; "tous" as u, q, x, w.
  s += Format("%-4.4s%4d%16s", "BDFH", 1, "");
  s += Format("%4d%4d%16s", 3, 2, "") + "   5  12";
  s += Format("%-4.4s%4d%16s", "uqxw", 2, "");
  s += Format("%4d%4d%16s", 1, 1, "") + "   2";
  s += Format("%4d%4d%16s", 2, 0, "");
  return s;
}

// The oldest form: 80-byte records, 100 attribute numbers per relation.
std::string Ancien() {
  std::string s = test::Enregistrement(Format("%13s%4d", "", 1));
  s += test::Enregistrement(Format("%-4.4s%18s%4d%4d", "tous", "", 9, 2));
  s += test::Enregistrement(Format("%4d%4d", 1, 2));
  std::string numeros;
  for (int a = 1; a <= 100; ++a) numeros += Format("%4d", a == 1 ? 7 : a == 2 ? 3 : 99);
  s += numeros;
  s += test::Enregistrement(Format("%4d%4d", 2, 0)) + std::string(400, ' ');
  return s;
}

}  // namespace

TEST(AccesFpacc, LectureDeLaVueVoulue) {
  const std::string r = test::Temporaire();
  // Two views, the wanted one second, the first with groups: the reader
  // passes every entry of the first (groups, codes, attribute numbers).
  std::string s = Format("%-32.32s%6d%6d", "essai", 2, 9);
  s += Format("%-4.4s%4d%4d%4d%4d%4d%4d", "tous", 2, 1, 0, 0, 0, 0) + Format("%-32.32s", "Groupe A") + "gbbf";
  s += Format("%4d%4d%4d%4d%4d%4d%4d", 1, 3, 1, 0, 0, 0, 0) + Format("%-32.32s", "Noms") + "gbfbb" + "   1   2   3";
  s += Format("%4d%4d%4d%4d%4d%4d%4d", 2, 1, 0, 0, 0, 0, 0) + "b" + "   4";
  s += Format("%-4.4s%4d%4d%4d%4d%4d%4d", "adm", 1, 0, 1, 0, 0, 0) + "b";
  s += Format("%4d%4d%4d%4d%4d%4d%4d", 5, 2, 0, 0, 0, 0, 0) + "bb" + "   6   9";
  test::EcrireOctets(r + "/fpacc", s);

  struct Cas {
    const char* vue;
    int relations, drapeau;
  } cas[] = {{"adm", 1, 1}, {"tous", 2, 0}, {"admin", 0, 0}, {"", 0, 0}, {"Adm", 0, 0}};
  for (const Cas& c : cas) {
    Fichier f(r + "/fpacc");
    AccesRelationFpacc acces;
    int drapeau = -1;
    EXPECT_EQ(SessionBase::LireFpacc(f.f, c.vue, drapeau, acces), c.relations) << c.vue;
    if (c.relations == 0) continue;
    EXPECT_EQ(drapeau, c.drapeau) << c.vue;
    if (std::string(c.vue) == "tous") {
      EXPECT_EQ(acces.NombreGroupes, 1);
      EXPECT_EQ(std::string(acces.NomsGroupes[0], 8), "Groupe A");
      EXPECT_EQ(std::string(acces.Codes, 4), "gbbf");
    }
    // The file is left at the first relation entry of the view.
    int bloc = 0, attributs = 0;
    AccesAttributFpacc relation;
    SessionBase::LireAttributFpacc(f.f, bloc, attributs, relation);
    EXPECT_EQ(bloc, std::string(c.vue) == "adm" ? 5 : 1);
    EXPECT_EQ(attributs, std::string(c.vue) == "adm" ? 2 : 3);
  }
  // No file: no view.
  AccesRelationFpacc acces;
  int drapeau = 0;
  EXPECT_EQ(SessionBase::LireFpacc(nullptr, "tous", drapeau, acces), 0);
}

TEST(AccesFpacc, FichierCourtOuCorrompu) {
  const std::string r = test::Temporaire();
  const std::string complet = test::Acces(test::VuesEssai());
  // Cut anywhere, the reader finds the views read in full and nothing else,
  // and never reads past the file.
  for (std::size_t n : {std::size_t{0}, std::size_t{20}, std::size_t{44}, std::size_t{60}, complet.size() - 1}) {
    test::EcrireOctets(r + "/fpacc", complet.substr(0, n));
    Fichier f(r + "/fpacc");
    AccesRelationFpacc acces;
    int drapeau = 0;
    const int tous = SessionBase::LireFpacc(f.f, "tous", drapeau, acces);
    EXPECT_EQ(tous, n >= 72 ? 3 : 0) << n;
  }
  // Group and code counts beyond the record's capacity are read past.
  std::string s = Format("%-32.32s%6d%6d", "essai", 2, 9);
  s += Format("%-4.4s%4d%4d%4d%4d%4d%4d", "gros", 990, 150, 0, 0, 0, 0) + std::string(150 * 32, 'n') +
       std::string(990 + 300, 'b');
  for (int k = 0; k < 990; ++k) s += Format("%4d%4d%4d%4d%4d%4d%4d", 1, 0, 0, 0, 0, 0, 0);
  s += Format("%-4.4s%4d%4d%4d%4d%4d%4d", "fin", 0, 0, 0, 0, 0, 0);
  test::EcrireOctets(r + "/fpacc", s);
  Fichier f(r + "/fpacc");
  AccesRelationFpacc acces;
  int drapeau = 0;
  EXPECT_EQ(SessionBase::LireFpacc(f.f, "gros", drapeau, acces), 990);
  EXPECT_EQ(acces.NombreGroupes, AccesRelationFpacc::kGroupes);
  Fichier g(r + "/fpacc");
  EXPECT_EQ(SessionBase::LireFpacc(g.f, "fin", drapeau, acces), 0);
  EXPECT_EQ(SessionBase::LireEnteteFpacc(g.f), 2);
}

TEST(AccesFpacc, EcrituresRelues) {
  const std::string r = test::Temporaire();
  std::FILE* f = test::OuvrirEcriture((r + "/fpacc").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  AccesRelationFpacc vue;
  vue.NombreGroupes = 1;
  std::snprintf(vue.NomsGroupes[0], 33, "%-32s", "Groupe");
  std::memcpy(vue.Codes, "gbfb", 4);
  SessionBase::EcrireEnteteFpacc(f, "une base au nom bien trop long pour l'en-tete", 1);
  SessionBase::EcrireRelationFpacc(f, "vue5x", 2, 0, vue);
  AccesAttributFpacc plate;
  SessionBase::EcrireAttributFpacc(f, 12, 1, plate);
  std::fputs("   3", f);
  SessionBase::EcrireAttributFpacc(f, 4, 0, plate);
  std::fclose(f);
  const std::string octets = test::LireOctets(r + "/fpacc");
  EXPECT_EQ(octets.substr(0, 44), "une base au nom bien trop long p     1     9");
  EXPECT_EQ(octets.substr(44, 28), "vue5   2   1   0   0   0   0");
  EXPECT_EQ(octets.substr(72 + 32, 4), "gbfb");
  EXPECT_EQ(octets.substr(108, 28 + 1 + 4), "  12   1   0   0   0   0   0b   3");

  Fichier l(r + "/fpacc");
  AccesRelationFpacc lue;
  int drapeau = 0;
  // The name was cut to 4 characters, so the 5-character name never matches.
  EXPECT_EQ(SessionBase::LireFpacc(l.f, "vue5x", drapeau, lue), 0);
  Fichier m(r + "/fpacc");
  EXPECT_EQ(SessionBase::LireFpacc(m.f, "vue5", drapeau, lue), 2);
  EXPECT_EQ(std::string(lue.Codes, 4), "gbfb");
}

TEST(AccesFpacc, Conversion) {
  struct Cas {
    const char* nom;
    std::string avant;  // "" = no file
    int resultat;
    const char* vue;
    int relations;
  } cas[] = {
      {"version 8", Version8(), 1, "ABCD", 1},
      {"version 8, second view", Version8(), 1, "tous", 2},
      {"oldest form", Ancien(), 1, "tous", 2},
      {"missing file", "", 1, "tous", 0},
      {"version 7", Format("%-12.12s%6d%6d", "alpes", 1, 7), 0, "tous", 0},
      {"version 8 cut short", Version8().substr(0, 60), 0, "ABCD", 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string r = test::Temporaire();
    if (!c.avant.empty()) test::EcrireOctets(r + "/fpacc", c.avant);
    EXPECT_EQ(SessionBase::ConvertirFpacc(r.c_str(), "alpes"), c.resultat);
    // Neither the temporary nor the lock of the write is left.
    EXPECT_EQ(plateforme::ListerRepertoire(r.c_str()).size(), c.resultat || !c.avant.empty() ? 1u : 0u);
    const std::string apres = test::LireOctets(r + "/fpacc");
    if (!c.resultat) {
      // A failed conversion keeps the old file as it was.
      EXPECT_EQ(apres, c.avant);
      continue;
    }
    EXPECT_EQ(apres.substr(0, 44), Format("%-32.32s%6d%6d", "alpes", c.avant.empty() ? 0 : c.avant == Ancien() ? 1 : 2, 9));
    // Converting again changes nothing.
    EXPECT_EQ(SessionBase::ConvertirFpacc(r.c_str(), "autre"), 1);
    EXPECT_EQ(test::LireOctets(r + "/fpacc"), apres);
    Fichier f(r + "/fpacc");
    AccesRelationFpacc vue;
    int drapeau = -1;
    ASSERT_EQ(SessionBase::LireFpacc(f.f, c.vue, drapeau, vue), c.relations);
    if (!c.relations) continue;
    EXPECT_EQ(drapeau, 0);
    // Flat arrangements, and the attribute numbers that were used.
    EXPECT_EQ(vue.NombreGroupes, 0);
    int bloc = 0, attributs = 0;
    AccesAttributFpacc relation;
    SessionBase::LireAttributFpacc(f.f, bloc, attributs, relation);
    EXPECT_EQ(relation.NombreGroupes, 0);
    char numeros[9] = {};
    ASSERT_EQ(std::fread(numeros, 1, 8, f.f), 8u);
    if (std::string(c.vue) == "ABCD") {
      EXPECT_EQ(bloc, 3);
      EXPECT_STREQ(numeros, "   5  12");
    } else if (c.avant == Ancien()) {
      EXPECT_EQ(bloc, 1);
      EXPECT_STREQ(numeros, "   7   3");
      // Only the two numbers in use were copied, then the next relation.
      SessionBase::LireAttributFpacc(f.f, bloc, attributs, relation);
      EXPECT_EQ(bloc, 2);
      EXPECT_EQ(attributs, 0);
    }
  }
}

TEST(AccesFpacc, ConversionImpossible) {
  // "fpacc" is a directory: nothing in it reads as an access file, and no
  // file takes its place, so the conversion fails, names the folder in the
  // way, leaves no temporary file and touches nothing.
  const std::string r = test::Temporaire();
  ASSERT_TRUE(plateforme::CreerRepertoire((r + "/fpacc").c_str()));
  test::EcrireOctets(r + "/fpacc/garde", "x");
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(SessionBase::ConvertirFpacc(r.c_str(), "alpes"), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find(r + "/fpacc "), std::string::npos) << test::Boites().Boites()[0].texte;
  EXPECT_EQ(plateforme::ListerRepertoire(r.c_str()).size(), 1u);
  EXPECT_EQ(test::LireOctets(r + "/fpacc/garde"), "x");
}
