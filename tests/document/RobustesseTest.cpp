// Damaged and hostile document files: every reader must end either with sane
// data or with its refusal (and message), never crash, hang or take garbage
// for a document; the files on disk are never changed by a read.
#include "tests/document/Commun.h"

#include "document/ArcRelation.h"
#include "document/TableBalayage.h"
#include "platform/Fichier.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>

using testdoc::TestDocument;
using namespace std::string_literals;

namespace {

std::string Entier(int v) {
  return std::string(reinterpret_cast<const char*>(&v), 4);
}
std::string Reel(double v) {
  return std::string(reinterpret_cast<const char*>(&v), 8);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infini = std::numeric_limits<double>::infinity();

class RobustesseDocument : public TestDocument {
 protected:
  // A saved document of each graphic type (choix 0 zones, 1 lines, 2 points)
  // with keys and values, so that every field of the records is present.
  void Modele(int choix) {
    doc->Reinitialiser();
    Creer(choix, 3, 6);
    if (choix == 2) {
      AjouterPoint(10, 5000, "p1", 1);
      AjouterPoint(20, 5010, "p2", 2);
      AjouterPoint(30, 5020, "p3", 3);
      doc->MarquesPoints[1] = 1;
    } else if (choix == 1) {
      AjouterLigne({{0, 100}, {1, 101}, {2, 99}}, "l1", 7);
      AjouterLigne({{5, 5}, {6, 6}}, "l2", 8);
    } else {
      AjouterZone(21, 0.5, 100.5, "z", 3);
      AjouterZone(20, 1.5, 101.5, "zz", 4);
      AjouterArc({{0, 100}, {1, 100}, {1, 101}, {0, 100}}, 21, 2);
      AjouterArc({{1, 100}, {2, 100}, {2, 101}, {1, 100}}, 20, 21);
    }
    Sauver("doc");
    doc->Reinitialiser();
  }

  // Reads with plenty of scripted answers (the number of boxes depends on
  // the damage); checks the outcome is sane and the files untouched.
  int LireAbime(const std::string& chemin, int reponse = IDNO) {
    const auto avant = Instantane();
    for (int i = 0; i < 8; ++i) test::Boites().Repondre(reponse);
    const int r = doc->LireDocument(chemin.c_str());
    test::Boites().Effacer();
    if (r == 1) VerifierSain();
    EXPECT_EQ(Instantane(), avant) << "a read changed the files";
    return r;
  }

  void VerifierSain() {
    ASSERT_GE(doc->NombreObjets, 0);
    ASSERT_LE(doc->NombreObjets, CDocumentVecteur::MaxObjets);
    ASSERT_GE(doc->NombreArcs, 0);
    for (int i = 0; i < doc->NombreObjets; ++i)
      if (doc->TypeGraphique != 3) {
        EXPECT_TRUE(std::isfinite(doc->Coordonnees[2 * i]) && std::isfinite(doc->Coordonnees[2 * i + 1]))
            << "object " << i;
      }
    for (int a = 0; a < doc->NombreArcs; ++a) {
      const CArc* arc = doc->Arcs[a];
      ASSERT_NE(arc, nullptr);
      ASSERT_GE(arc->NombreSommets, 0);
      ASSERT_LE(arc->NombreSommets, CArc::MaxSommets);
      ASSERT_LE(static_cast<std::size_t>(arc->NombreSommets), arc->Sommets.size());
      for (int s = 0; s < arc->NombreSommets; ++s)
        EXPECT_TRUE(std::isfinite(arc->Sommets[s].x) && std::isfinite(arc->Sommets[s].y)) << "arc " << a;
    }
  }

  std::vector<std::string> Instantane() const {
    std::vector<std::string> r;
    for (const char* e : {".car", ".pt", ".lg", ".zon", ".arc", ".txt"}) {
      const std::string f = Chemin("abime") + e;
      r.push_back(plateforme::ExisteChemin(f.c_str()) && !std::filesystem::is_directory(f) ? test::LireOctets(f) : "-");
    }
    return r;
  }

  // Copies the model files to "abime", with one of them replaced.
  void Abimer(const char* extension, const std::string& octets) {
    for (const char* e : {".car", ".pt", ".lg", ".zon", ".arc", ".txt"}) {
      const std::string source = Chemin("doc") + e, cible = Chemin("abime") + e;
      std::error_code ec;
      std::filesystem::remove_all(cible, ec);
      if (std::strcmp(e, extension) == 0)
        test::EcrireOctets(cible, octets);
      else if (plateforme::ExisteChemin(source.c_str()))
        test::EcrireOctets(cible, test::LireOctets(source));
    }
  }
};

const char* const DonneesParChoix[3][2] = {{".zon", ".arc"}, {".lg", nullptr}, {".pt", nullptr}};

// Every truncation of every data file and of the header, and seeded byte
// flips, of each graphic type.
TEST_F(RobustesseDocument, TroncaturesEtOctetsInverses) {
  std::mt19937 alea(20261212);
  for (int choix = 0; choix < 3; ++choix) {
    Modele(choix);
    std::vector<const char*> fichiers = {".car"};
    for (const char* e : DonneesParChoix[choix])
      if (e) fichiers.push_back(e);
    for (const char* e : fichiers) {
      const std::string original = test::LireOctets(Chemin("doc") + e);
      // Lengths spread over the file, and the last byte missing.
      std::vector<std::size_t> longueurs;
      for (std::size_t n = 0; n < original.size(); n += 1 + original.size() / 10) longueurs.push_back(n);
      longueurs.push_back(original.size() - 1);
      for (std::size_t n : longueurs) {
        SCOPED_TRACE(testing::Message() << "choix " << choix << " " << e << " cut at " << n);
        Abimer(e, original.substr(0, n));
        LireAbime(Chemin("abime"), n % 2 ? IDYES : IDNO);
      }
      for (int essai = 0; essai < 8; ++essai) {
        std::string abime = original;
        const int nombre = 1 + static_cast<int>(alea() % 4);
        for (int k = 0; k < nombre; ++k) abime[alea() % abime.size()] ^= static_cast<char>(1 + alea() % 255);
        SCOPED_TRACE(testing::Message() << "choix " << choix << " " << e << " flip " << essai);
        Abimer(e, abime);
        LireAbime(Chemin("abime"), essai % 2 ? IDYES : IDNO);
      }
    }
  }
}

// Records with absurd numbers: counts beyond any arc, negative counts, and
// coordinates that are not numbers or infinite; a damaged record is refused.
TEST_F(RobustesseDocument, ValeursAbsurdesDansLesEnregistrements) {
  const std::string cle(6, 'k');
  struct Cas {
    const char* nom;
    int choix;
    const char* extension;
    std::string octets;
    bool lisible;
  };
  auto sommets = [](double x, double y) { return Reel(0) + Reel(0) + Reel(x) + Reel(y); };
  const std::vector<Cas> cas = {
      {"point NaN", 2, ".pt", Reel(NaN) + Reel(1) + Reel(0) + cle + Reel(50000) + Reel(50000) + Reel(0) + cle + "\0"s,
       false},
      {"point infinite", 2, ".pt", Reel(1) + Reel(-Infini) + Reel(0) + cle + Reel(50000) + Reel(50000) + Reel(0) + cle,
       false},
      {"point value NaN", 2, ".pt", Reel(1) + Reel(2) + Reel(NaN) + cle + Reel(50000) + Reel(50000) + Reel(0) + cle,
       true},
      {"line count huge", 1, ".lg", Entier(INT32_MAX) + Entier(1) + Reel(0) + cle + sommets(1, 1), false},
      {"line count negative", 1, ".lg", Entier(-5) + Entier(1) + Reel(0) + cle, false},
      {"line of no vertex", 1, ".lg", Entier(0) + Entier(1) + Reel(0) + cle, true},
      {"line of one vertex", 1, ".lg", Entier(1) + Entier(1) + Reel(0) + cle + Reel(3) + Reel(4), true},
      {"arc of no vertex", 0, ".arc", Entier(0) + Entier(1) + Entier(20) + Entier(0), true},
      {"line vertex NaN", 1, ".lg", Entier(2) + Entier(1) + Reel(0) + cle + sommets(NaN, 1), false},
      {"zone centroid infinite", 0, ".zon", Entier(20) + Reel(Infini) + Reel(1) + Reel(0) + cle, false},
      {"arc count huge", 0, ".arc", Entier(1 << 30) + Entier(1) + Entier(20) + Entier(0) + sommets(1, 1), false},
      {"arc count negative", 0, ".arc", Entier(INT32_MIN) + Entier(1) + Entier(20) + Entier(0), false},
      {"arc vertex NaN", 0, ".arc", Entier(2) + Entier(1) + Entier(20) + Entier(0) + sommets(1, -NaN), false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Modele(c.choix);
    Abimer(c.extension, c.octets);
    const int r = LireAbime(Chemin("abime"));
    EXPECT_EQ(r == 1, c.lisible);
    // Added to an open document: refused the same way.
    ASSERT_EQ(doc->LireDocument(Chemin("doc").c_str()), 1);
    for (int i = 0; i < 4; ++i) test::Boites().Repondre(IDOK);
    EXPECT_EQ(doc->AjouterDocument(Chemin("abime").c_str()) == 1, c.lisible);
    test::Boites().Effacer();
    VerifierSain();
  }
}

// The header: empty, over-long lines, no final line end, numbers that are
// not numbers, out-of-range numbers, a directory in place of a file.
TEST_F(RobustesseDocument, EntetesHostiles) {
  Modele(2);
  const std::string valide = test::LireOctets(Chemin("doc") + ".car");
  const std::string longue(100000, 'x');
  struct Cas {
    const char* nom;
    std::string texte;
  };
  const std::vector<Cas> cas = {
      {"empty", ""},
      {"long line first", longue + "\n" + valide},
      {"long line without end", valide + longue},
      {"long line of keywords", std::string(50000, ' ') + ".Type 3 .Type 3 .Version 7\n" + valide},
      {"keyword cut", ".Ver"},
      {"no final line end", valide.substr(0, valide.size() - 1)},
      {"text for numbers", ".Version sept\n.Type un\n.Attribut x\n.TailleCle -\n"},
      {"huge key width", valide + ".TailleCle 99999999999999999999\n"},
      {"negative key width", valide + ".TailleCle -2147483648\n"},
      {"type out of range", valide + ".Type 2147483647\n"},
      {"attribute out of range", valide + ".Attribut -1\n"},
      {"key digits absurd", valide + ".CleNbChiffres 2147483647\n.CleIncrement -2147483648\n"},
      {"binary", std::string("\0\xff\x01.Version 7\r\r\n\0", 16)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Abimer(".car", c.texte);
    if (LireAbime(Chemin("abime")) == 1) {
      EXPECT_GE(doc->TailleCle, 1);
      EXPECT_LE(doc->TailleCle, CDocumentVecteur::MaxTailleCle);
    }
  }
  // A keyword past the 199th character of a long line is part of that line,
  // not a line of its own: the points document still opens as points.
  Abimer(".car", valide + ".Nom " + std::string(194, 'n') + ".Type 3\n");
  ASSERT_EQ(LireAbime(Chemin("abime")), 1);
  EXPECT_EQ(doc->TypeGraphique, 1);
  EXPECT_EQ(doc->NombreObjets, 3);
  EXPECT_EQ(std::string(doc->Nom), std::string(99, 'n'));
  // And the same header is added as points.
  ASSERT_EQ(doc->LireDocument(Chemin("doc").c_str()), 1);
  Abimer(".car", valide + ".Type" + std::string(194, ' ') + ".Type 3\n");
  EXPECT_EQ(doc->AjouterDocument(Chemin("abime").c_str()), 1);
  EXPECT_EQ(doc->NombreObjets, 6);
  // A directory named as the header or as the data file.
  for (const char* e : {".car", ".pt"}) {
    SCOPED_TRACE(e);
    Abimer(e, "");
    std::filesystem::remove(Chemin("abime") + e);
    std::filesystem::create_directory(Chemin("abime") + e);
    EXPECT_EQ(LireAbime(Chemin("abime")), 0);
  }
}

// Openings that fall short say so, naming the file: a header that is
// empty or of another version, and data files that hold more than whole
// records (cut inside one, or of another kind, such as a text file put at
// the name), which were read only in part. Answered "no" to opening what
// was read, nothing opens.
TEST_F(RobustesseDocument, OuverturesQuiTournentCourtLeDisent) {
  const struct {
    const char* nom;
    int choix;
    const char* extension;
    std::string (*abimer)(const std::string& original);
    const char* message;
  } cas[] = {
      {"en-tete vide", 2, ".car", [](const std::string&) { return std::string(); }, "n'est pas l'en-t"},
      {"en-tete d'une autre version", 2, ".car",
       [](const std::string& o) { return ".Version 6\n" + o.substr(o.find('\n') + 1); }, "n'est pas l'en-t"},
      {"zones coupees dans un enregistrement", 0, ".zon",
       [](const std::string& o) { return o.substr(0, o.size() - 1); }, "est endommag"},
      {"texte a la place des zones", 0, ".zon", [](const std::string&) { return std::string("secret\n"); },
       "est endommag"},
      {"arcs suivis d'octets en trop", 0, ".arc", [](const std::string& o) { return o + "xyz"; }, "est endommag"},
      {"lignes suivies d'octets en trop", 1, ".lg", [](const std::string& o) { return o + "xyz"; }, "est endommag"},
      {"points coupes dans un enregistrement", 2, ".pt", [](const std::string& o) { return o.substr(0, 3 * 30 + 7); },
       "est endommag"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Modele(c.choix);
    Abimer(c.extension, c.abimer(test::LireOctets(Chemin("doc") + c.extension)));
    test::Boites().Effacer();
    for (int i = 0; i < 4; ++i) test::Boites().Repondre(IDNO);
    EXPECT_EQ(doc->LireDocument(Chemin("abime").c_str()), 0);
    ASSERT_FALSE(test::Boites().Boites().empty());
    const std::string texte = test::Boites().Boites()[0].texte;
    EXPECT_NE(texte.find(Chemin("abime") + c.extension + " " + c.message), std::string::npos) << texte;
    test::Boites().Effacer();
  }
}

// Document > Add of damaged documents onto an open one: the objects already
// there stay as they were.
TEST_F(RobustesseDocument, AjoutDeDocumentsAbimes) {
  std::mt19937 alea(7);
  for (int choix = 0; choix < 3; ++choix) {
    Modele(choix);
    for (const char* e : DonneesParChoix[choix]) {
      if (!e) continue;
      const std::string original = test::LireOctets(Chemin("doc") + e);
      for (std::size_t n = 0; n < original.size(); n += 1 + original.size() / 6) {
        for (int inverse = 0; inverse < 2; ++inverse) {
          std::string abime = original.substr(0, n);
          if (inverse && !abime.empty()) abime[alea() % abime.size()] ^= static_cast<char>(1 + alea() % 255);
          SCOPED_TRACE(testing::Message() << "choix " << choix << " " << e << " cut at " << n << " flip " << inverse);
          Abimer(e, abime);
          ASSERT_EQ(doc->LireDocument(Chemin("doc").c_str()), 1);
          const int avant = doc->NombreObjets;
          for (int i = 0; i < 8; ++i) test::Boites().Repondre(IDOK);
          doc->AjouterDocument(Chemin("abime").c_str());
          test::Boites().Effacer();
          EXPECT_GE(doc->NombreObjets, avant);
          VerifierSain();
        }
      }
    }
  }
}

// Old two-line headers with garbage: converted or refused, never overrun.
TEST_F(RobustesseDocument, AnciensEntetesHostiles) {
  const std::string l1 = "Nom du document               25000   12/03/1994                    A21";
  const std::string l2 =
      "Operateur                     100.5        200.25       10    20    300.75       400.5        30    40";
  const std::vector<std::string> textes = {
      "", "\n", "\n\n", l1, l1 + "\n", l1 + "\n" + l2.substr(0, 40), std::string(5000, '\t') + "\n" + l2 + "\n",
      l1 + "\n" + std::string(100000, '9') + "\n", l1 + "\n" + std::string(3000, ' ') + l2,
      l1 + "\n" + l2.substr(0, 30) + "nan inf -inf 1e999 2147483648 -1 -1 1 1\n"};
  for (std::size_t i = 0; i < textes.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string f = Chemin("ancien.car");
    test::EcrireOctets(f, textes[i]);
    for (int k = 0; k < 4; ++k) test::Boites().Repondre(IDOK);
    ConvertirAncienEntete(f.c_str());
    test::Boites().Effacer();
  }
  // Landmarks that are no numbers: refused with the message, the file kept.
  for (const char* amers : {"nan 1 2 3 4 5 6 7", "1 inf 2 3 4 5 6 7", "1 2 3 4 1e999 5 6 7"}) {
    SCOPED_TRACE(amers);
    const std::string f = Chemin("ancien.car"), texte = l1 + "\n" + l2.substr(0, 30) + amers + "\n";
    test::EcrireOctets(f, texte);
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(ConvertirAncienEntete(f.c_str()), 0);
    EXPECT_EQ(test::LireOctets(f), texte);
  }
}

// Database arc files of random bytes, cut blocks and absurd block numbers:
// an arc is read whole within its capacity or not at all.
TEST(RobustesseArcRelation, FichiersAleatoires) {
  auto arc = std::make_unique<ArcRelation>();
  const std::string chemin = test::Temporaire() + "/arcs.dat";
  std::mt19937 alea(48);
  for (int essai = 0; essai < 60; ++essai) {
    std::string octets(static_cast<std::size_t>(alea() % (48 * 12)), '\0');
    for (char& c : octets) c = static_cast<char>(alea());
    // Some blocks with plausible counts, so that vertex reads are reached.
    for (std::size_t b = 0; b + 12 <= octets.size(); b += 48) {
      const int n = static_cast<int>(alea() % 20) - 2;
      std::memcpy(octets.data() + b + 8, &n, 4);
    }
    test::EcrireOctets(chemin, octets);
    std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    for (int n : {INT_MIN, -1, 0, 1, 2, 3, 5, 11, 12, 13, 1000, INT_MAX}) {
      SCOPED_TRACE(testing::Message() << "try " << essai << " block " << n);
      int g = 0, d = 0, s = 0;
      arc->LireEntete(f, n, g, d, s);
      EXPECT_GE(arc->NombreSommets, 0);
      EXPECT_LE(arc->NombreSommets, ArcRelation::MaxSommets);
      if (arc->LireSommets(f, n)) {
        EXPECT_LE(arc->NombreSommets, ArcRelation::MaxSommets);
        if (arc->NombreSommets > 0) {
          EXPECT_LE(static_cast<std::size_t>(n) * 48 + static_cast<std::size_t>(arc->NombreSommets) * 8,
                    octets.size());
        }
      } else {
        EXPECT_EQ(arc->NombreSommets, 0);
      }
    }
    std::fclose(f);
  }
}

// Crossings at any position and with any labels, on lines inside and
// outside the table: runs stay on their line.
TEST(RobustesseBalayage, CroisementsAbsurdes) {
  TableBalayage table;
  table.Largeur = 40;
  table.Hauteur = 30;
  std::mt19937 alea(3);
  const int positions[] = {INT_MIN, -1, 0, 1, 38, 39, 40, 41, INT_MAX};
  for (int i = 0; i < 400; ++i)
    table.AjouterCroisement(static_cast<int>(alea() % 40) - 5, positions[alea() % std::size(positions)],
                            static_cast<int>(alea() % 5000) - 100, static_cast<int>(alea()));
  table.AjouterCroisement(INT_MIN, 0, 1, 2);
  table.AjouterCroisement(INT_MAX, 0, 1, 2);
  std::vector<int> image(40 * 30, -7), colonnes(40 * 40, -7);
  table.RemplirImage(image.data());
  for (int v : image) EXPECT_NE(v, -7);
  table.Hauteur = 40;
  table.RemplirImageColonnes(colonnes.data());
  EXPECT_TRUE(table.EcrireFichier((test::Temporaire() + "/balayage.txt").c_str()));
}

}  // namespace
