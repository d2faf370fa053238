#include "tests/document/Commun.h"

#include "commun/Utilitaires.h"
#include "document/FichiersDocumentOutils.h"
#include "geodesy/AngleDms.h"
#include "platform/Fichier.h"

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <random>
#include <cstring>
#include <filesystem>

using testdoc::TestDocument;
using testdoc::Traces;

namespace {

std::string Entier(int v) {
  return std::string(reinterpret_cast<const char*>(&v), 4);
}
std::string Reel(double v) {
  return std::string(reinterpret_cast<const char*>(&v), 8);
}
std::string Cle(const char* texte, int taille) {
  std::string s(static_cast<std::size_t>(taille), '\0');
  std::memcpy(s.data(), texte, std::min<std::size_t>(std::strlen(texte), s.size()));
  return s;
}

// Where two long byte strings first differ (npos: nowhere), so that a
// failure names a place instead of printing megabytes.
std::size_t PremiereDifference(const std::string& a, const std::string& b) {
  const auto ecart = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return ecart.first == a.end() && ecart.second == b.end() ? std::string::npos
                                                           : static_cast<std::size_t>(ecart.first - a.begin());
}

class FichiersDocumentTest : public TestDocument {
 protected:
  // A ".car" header by hand.
  void Entete(const char* nom, const std::string& texte) { test::EcrireOctets(Chemin(nom) + ".car", texte); }
  static std::string EnteteType(int type, int attribut, int tailleCle = 10) {
    return ".Version 7\n.Type " + std::to_string(type) + "\n.Attribut " + std::to_string(attribut) + "\n.TailleCle " +
           std::to_string(tailleCle) + "\n";
  }
  int Lire(const char* nom) { return doc->LireDocument(Chemin(nom).c_str()); }
};

// Every graphic type with every attribute type: write, read, compare.
TEST_F(FichiersDocumentTest, AllerRetourParTypeEtAttribut) {
  for (int choix = 0; choix < 3; ++choix)
    for (int attribut = 1; attribut <= 3; ++attribut) {
      SCOPED_TRACE(testing::Message() << "choix " << choix << " attribut " << attribut);
      doc->Reinitialiser();
      Creer(choix, attribut, 7);
      doc->PrefixeCle = "P-";
      doc->CleValeurInitiale = 12;
      if (choix == 2) {
        AjouterPoint(-100.25, 5000.5, "un", 1.5);
        AjouterPoint(10800, 10799.75, "deuxdeux", -2);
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
      EXPECT_EQ(doc->Modifie, 0);

      CDocumentVecteur& lu = *doc;  // read back into the same object: it starts afresh
      ASSERT_EQ(lu.LireDocument(Chemin("doc").c_str()), 1);
      EXPECT_EQ(lu.Ouvert, 1);
      EXPECT_EQ(lu.Modifie, 0);
      EXPECT_EQ(lu.ARedessiner, 1);
      EXPECT_EQ(lu.TypeAttribut, attribut);
      EXPECT_EQ(lu.TailleCle, 7);
      EXPECT_STREQ(lu.Nom, "essai");
      EXPECT_STREQ(lu.Operateur, "moi");
      EXPECT_EQ(lu.Echelle, 25000);
      EXPECT_EQ(lu.PrefixeCle, "P-");
      EXPECT_EQ(lu.CleValeurInitiale, 12);
      EXPECT_EQ(Traces().modeOutil, choix == 2 ? 1 : 2);
      char cle[101];
      double v;
      if (choix == 2) {
        ASSERT_EQ(lu.NombreObjets, 2);
        EXPECT_EQ(lu.Coordonnees[0], -100.25);
        EXPECT_EQ(lu.Coordonnees[3], 10799.75);
        EXPECT_EQ(lu.MarquesPoints[0], 0);
        EXPECT_EQ(lu.MarquesPoints[1], 1);
        lu.LireCleValeur(1, cle, v);
        EXPECT_STREQ(cle, attribut == 2 ? "" : "deuxdeu");
        EXPECT_EQ(v, attribut == 1 ? 0 : -2);
      } else if (choix == 1) {
        ASSERT_EQ(lu.NombreObjets, 2);
        ASSERT_EQ(lu.NombreArcs, 2);
        EXPECT_EQ(lu.Arcs[0]->NombreSommets, 3);
        EXPECT_EQ(lu.Arcs[0]->Sommets[2].y, 99);
        lu.LireCleValeur(1, cle, v);
        EXPECT_STREQ(cle, attribut == 2 ? "" : "l2");
        EXPECT_EQ(v, attribut == 1 ? 0 : 8);
      } else {
        ASSERT_EQ(lu.NombreObjets, 2);
        ASSERT_EQ(lu.NombreArcs, 2);
        EXPECT_EQ(lu.NumerosZones[0], 21);
        EXPECT_EQ(lu.ProchainNumeroZone, 22);
        EXPECT_EQ(lu.Arcs[1]->ZoneGauche, 20);
        EXPECT_EQ(lu.Arcs[1]->ZoneDroite, 21);
        EXPECT_EQ(lu.Coordonnees[2], 1.5);
        lu.LireCleValeur(0, cle, v);
        EXPECT_STREQ(cle, attribut == 2 ? "" : "z");
      }
    }
}

TEST_F(FichiersDocumentTest, OctetsDesPoints) {
  Creer(2, 3, 10);
  AjouterPoint(1, 2, "k1", 0.5);
  AjouterPoint(3, 4, "0123456789", 1.5);
  AjouterPoint(5, 6, "", 2.5);
  doc->MarquesPoints[2] = 1;
  Sauver("p");
  const std::string pt = test::LireOctets(Chemin("p.pt"));
  ASSERT_EQ(pt.size(), 139u);  // 3 x 34 + 34 + 3
  EXPECT_EQ(pt.substr(0, 34), Reel(1) + Reel(2) + Reel(0.5) + Cle("k1", 10));
  EXPECT_EQ(pt.substr(34 + 24, 10), "0123456789");
  EXPECT_EQ(pt.substr(102, 16), Reel(50000.0) + Reel(50000.0));
  EXPECT_EQ(pt.substr(136), std::string("\0\0\1", 3));
  EXPECT_EQ(test::LireOctets(Chemin("p.txt")), "k1;0.500000\r\n0123456789;1.500000\r\n;2.500000\r\n");
  const std::string car = test::LireOctets(Chemin("p.car"));
  EXPECT_EQ(car.rfind(".Version 7\r\n.Nom essai\r\n.Creation ", 0), 0u);
  EXPECT_NE(car.find(".Echelle 25000\r\n.Type 1\r\n.Attribut 3\r\n.TailleCle 10\r\n.Fin 0\r\n.Test 0\r\n"
                     ".CleValeurInitiale 1\r\n.CleNbChiffres 4\r\n.CleIncrement 1\r\n"),
            std::string::npos);
  // Extent of the points (1, 2)-(5, 6), corners by study-window order.
  EXPECT_NE(car.find(".Wind 1.000000 6.000000 5.000000 2.000000\r\n.Projection\r\n"), std::string::npos);
}

// Enough points to fill the write buffer several times over, with keys of
// every length up to the whole field (no terminator), some with bytes left
// after their first zero, values of every magnitude, and a run of points
// beyond a half turn: the ".pt" holds each record as laid out field by
// field, the ".txt" each line as "%s;%f" gives it, and ".Wind" the extent
// of every point converted in order.
TEST_F(FichiersDocumentTest, GrandDocumentDePointsOctetAOctet) {
  constexpr int Taille = 12, Nombre = 60000;
  Creer(2, 3, Taille);
  std::mt19937_64 alea(7);
  std::uniform_real_distribution<double> abscisse(-10000.0, 10000.0), colatitude(600.0, 10000.0),
      valeur(-1e10, 1e10);
  std::string pt, txt;
  double u0 = 0, v0 = 0, umin = 0, vmin = 0, umax = 0, vmax = 0;
  for (int i = 0; i < Nombre; ++i) {
    // The extent's shortcut declines the run of longitudes beyond a half turn.
    const double x = i >= 30000 && i < 30100 ? 10900.0 + i % 7 : abscisse(alea), y = colatitude(alea);
    const double v = i % 3 == 0 ? valeur(alea) : i % 3 == 1 ? static_cast<double>(i) / 128.0 : -0.0;
    char cle[Taille + 1] = {};
    const int longueur = i % (Taille + 1);
    for (int k = 0; k < longueur; ++k) cle[k] = static_cast<char>('a' + (i + k) % 26);
    AjouterPoint(x, y, cle, v);
    std::string champ = Cle(cle, Taille);
    if (i % 5 == 0 && longueur + 2 < Taille) {
      // Bytes after the first zero: kept in the record, not in the text.
      champ[static_cast<std::size_t>(longueur) + 1] = 'z';
      std::memcpy(doc->Cles + static_cast<std::size_t>(i) * Taille, champ.data(), Taille);
    }
    pt += Reel(x) + Reel(y) + Reel(v) + champ;
    char ligne[400];
    std::snprintf(ligne, sizeof ligne, "%s;%f\r\n", cle, v);
    txt += ligne;
    Liens.DocumentVersFenetre(x, y, u0, v0);
    if (i == 0) {
      umin = umax = u0;
      vmin = vmax = v0;
    }
    ElargirBornes(u0, umin, umax);
    ElargirBornes(v0, vmin, vmax);
  }
  pt += Reel(50000.0) + Reel(50000.0) + Reel(0.0) + std::string(Taille, '\0') + std::string(Nombre, '\0');
  Sauver("grand");
  EXPECT_EQ(PremiereDifference(test::LireOctets(Chemin("grand.pt")), pt), std::string::npos);
  EXPECT_EQ(PremiereDifference(test::LireOctets(Chemin("grand.txt")), txt), std::string::npos);
  double coins[4];
  Liens.FenetreVersDocument(umin, vmin, coins[0], coins[1]);
  Liens.FenetreVersDocument(umax, vmax, coins[2], coins[3]);
  char wind[200];
  std::snprintf(wind, sizeof wind, ".Wind %f %f %f %f\r\n", coins[0], coins[1], coins[2], coins[3]);
  EXPECT_NE(test::LireOctets(Chemin("grand.car")).find(wind), std::string::npos) << wind;
}

// The key copies read only the field and write only the room promised: each
// field and each destination lies alone in memory of its exact size, where
// the sanitizers catch any byte beyond. Fields hold their text, then a zero
// and other bytes, or fill the whole width.
TEST(CopieDesCles, TexteEtChampDeChaqueLargeur) {
  for (std::size_t taille = 1; taille <= 40; ++taille)
    for (std::size_t longueur = 0; longueur <= taille; ++longueur) {
      std::vector<char> champ(taille, 'q');
      for (std::size_t k = 0; k < longueur; ++k) champ[k] = static_cast<char>('a' + k % 26);
      if (longueur < taille) champ[longueur] = '\0';
      std::vector<char> texte(taille, '#');
      const char* fin = fichiers::CopierTexteCle(texte.data(), champ.data(), taille);
      const char* debut = texte.data();
      EXPECT_EQ(std::string(debut, fin), std::string(champ.data(), longueur)) << taille << " " << longueur;
      std::vector<char> copie(taille, '#');
      fichiers::CopierChampCourt(copie.data(), champ.data(), taille);
      EXPECT_EQ(copie, champ) << taille << " " << longueur;
    }
}

// Arcs read from a file share the document's blocks: each is still changed,
// grown and deleted on its own, and the others keep their vertices.
TEST_F(FichiersDocumentTest, ArcsLusModifiablesUnAUn) {
  Creer(1, 2);
  AjouterLigne({{1, 100}, {2, 100}}, "", 1);
  AjouterLigne({{3, 100}, {4, 100}, {5, 100}}, "", 2);
  AjouterLigne({{6, 100}, {7, 100}}, "", 3);
  Sauver("l");
  doc = std::make_unique<CDocumentVecteur>();
  ASSERT_EQ(Lire("l"), 1);
  CArc* premier = doc->Arcs[0];
  for (int k = 0; k < 50; ++k) ASSERT_EQ(premier->InsererSommet(10 + k, 100, premier->NombreSommets - 1), 1);
  EXPECT_EQ(premier->NombreSommets, 52);
  EXPECT_EQ(premier->Sommets[51].x, 59);
  EXPECT_EQ(doc->Arcs[1]->Sommets[0].x, 3);  // the next arc's vertices are untouched
  EXPECT_EQ(doc->Arcs[1]->Sommets[2].x, 5);
  delete doc->Arcs[1];
  doc->Arcs[1] = doc->Arcs[2];
  doc->Arcs[2] = nullptr;
  doc->NombreArcs = 2;
  EXPECT_EQ(doc->Arcs[1]->Sommets[1].x, 7);
  doc->Arcs[doc->NombreArcs++] = new CArc(4);  // heap and read arcs side by side
  doc->Reinitialiser();
  EXPECT_EQ(doc->NombreArcs, 0);
}

// The values of the ".txt" are those of the C library's "%f": halfway cases,
// tiny and huge magnitudes, negative zero, infinities and NaN, and random
// bit patterns (seed printed; VANTREL_GRAINE replays it).
TEST_F(FichiersDocumentTest, TexteDesValeursCommePrintf) {
  std::vector<double> valeurs = {0.0,       -0.0,      0.5,         0.0000005, 0.0000015,  0.0000025, 2.5e-7,
                                 1e-7,      -1e-7,     1.0 / 3.0,   -2.0 / 3.0, 999999.9999995, 1e15 + 0.3,
                                 1e22,      -1e300,    1.7976931348623157e308, 5e-324, 123456.125, 0.1,
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::nan(""), -std::nan("")};
  const char* graine = std::getenv("VANTREL_GRAINE");
  const unsigned long long g = graine ? std::strtoull(graine, nullptr, 10) : std::random_device{}();
  std::printf("VANTREL_GRAINE=%llu\n", g);
  std::mt19937_64 alea(g);
  for (int i = 0; i < 2000; ++i) valeurs.push_back(std::bit_cast<double>(alea()));
  std::uniform_real_distribution<double> courantes(-1e7, 1e7);
  for (int i = 0; i < 2000; ++i) valeurs.push_back(courantes(alea));
  Creer(2, 3, 4);
  std::string attendu;
  for (double v : valeurs) {
    AjouterPoint(1, 2, "k", v);
    char texte[400];
    std::snprintf(texte, sizeof texte, "k;%f\r\n", v);
    attendu += texte;
  }
  Sauver("v");
  EXPECT_EQ(test::LireOctets(Chemin("v.txt")), attendu) << "VANTREL_GRAINE=" << g;
}

TEST_F(FichiersDocumentTest, OctetsDesZonesEtDesLignes) {
  Creer(0, 2);
  AjouterZone(20, 1, 2, "", 9.5);
  AjouterArc({{0, 0}, {1, 0}}, 20, 2);
  Sauver("z");
  const std::string zon = test::LireOctets(Chemin("z.zon"));
  ASSERT_EQ(zon.size(), 28u);
  EXPECT_EQ(zon, Entier(20) + Reel(1) + Reel(2) + Reel(9.5));
  EXPECT_EQ(test::LireOctets(Chemin("z.arc")),
            Entier(2) + Entier(1) + Entier(20) + Entier(2) + Reel(0) + Reel(0) + Reel(1) + Reel(0));

  doc->Reinitialiser();
  Creer(1, 1, 4);
  AjouterLigne({{0, 0}}, "seul");  // one vertex: no record
  AjouterLigne({{0, 0}, {2, 3}}, "ab");
  doc->Arcs[1]->Drapeau = 5;
  Sauver("l");
  EXPECT_EQ(test::LireOctets(Chemin("l.lg")),
            Entier(2) + Entier(5) + Cle("ab", 4) + Reel(0) + Reel(0) + Reel(2) + Reel(3));
  ASSERT_EQ(Lire("l"), 1);
  EXPECT_EQ(doc->NombreObjets, 1);
  char cle[101];
  double v;
  doc->LireCleValeur(0, cle, v);
  EXPECT_STREQ(cle, "ab");
}

TEST_F(FichiersDocumentTest, ReparationDesCotesALaSauvegarde) {
  Creer(0, 2);
  AjouterZone(25, 0, 0);
  const int cotes[][4] = {{0, 0, 0, 0},   {40, 25, 25, 2}, {25, 40, 25, 2},
                          {25, 2, 25, 2}, {5, 2, 0, 0},    {-7, 25, 25, 2}};
  for (const auto& c : cotes) AjouterArc({{0, 0}, {1, 1}}, c[0], c[1]);
  Sauver("r");
  ASSERT_EQ(Lire("r"), 1);
  for (int i = 0; i < static_cast<int>(std::size(cotes)); ++i) {
    EXPECT_EQ(doc->Arcs[i]->ZoneGauche, cotes[i][2]) << i;
    EXPECT_EQ(doc->Arcs[i]->ZoneDroite, cotes[i][3]) << i;
  }
}

// A save of zones repairs the sides of every arc (one of a single vertex
// too, though it is not written), also when the arc file cannot be created
// and the save fails. The windows are those the arcs keep: the header's
// extent is theirs, and the save leaves them (and the generation that
// indexes over the arcs rely on) as they were.
TEST_F(FichiersDocumentTest, SauvegardeRepareLesCotesEtGardeLesFenetres) {
  for (const bool arcsCreables : {true, false}) {
    SCOPED_TRACE(arcsCreables);
    Creer(0, 2);
    AjouterZone(25, 0, 0);
    CArc* ecrit = AjouterArc({{0, 0}, {3, 4}}, 40, 25);
    CArc* seul = AjouterArc({{7, 9}}, 25, 41);
    const std::string base = Chemin(arcsCreables ? "f" : "e");
    if (!arcsCreables) std::filesystem::create_directories(base + ".arc.vtmp");
    std::snprintf(doc->Chemin, sizeof doc->Chemin, "%s", base.c_str());
    if (!arcsCreables) test::Boites().Repondre(IDOK);  // the arc file cannot be created
    const unsigned long long generation = CArc::Generation;
    EXPECT_EQ(doc->EcrireFichiers(), arcsCreables ? 1 : 0);
    EXPECT_EQ(plateforme::ExisteChemin((base + ".arc").c_str()), arcsCreables);
    EXPECT_EQ(ecrit->ZoneGauche, 25);
    EXPECT_EQ(ecrit->ZoneDroite, 2);
    EXPECT_EQ(seul->ZoneGauche, 25);
    EXPECT_EQ(seul->ZoneDroite, 2);
    EXPECT_EQ(CArc::Generation, generation);
    // Whole-world study window: u = x + 10800, v = 10800 - y.
    auto fenetre = [](const CArc* arc) { return std::vector<double>(std::begin(arc->Fenetre), std::end(arc->Fenetre)); };
    EXPECT_EQ(fenetre(ecrit), (std::vector<double>{10800, 10796, 10803, 10800}));
    EXPECT_EQ(fenetre(seul), (std::vector<double>{10807, 10791, 10807, 10791}));
    if (arcsCreables) {
      // The extent of both windows, back in document coordinates.
      EXPECT_NE(test::LireOctets(base + ".car").find(".Wind 0.000000 9.000000 7.000000 0.000000\r\n"),
                std::string::npos);
    }
    doc->Reinitialiser();
  }
}

// The header without its ".Date" line, which every save rewrites.
std::string SansDate(std::string car) {
  const std::size_t debut = car.find(".Date ");
  if (debut != std::string::npos) car.erase(debut, car.find('\n', debut) + 1 - debut);
  return car;
}

// Objects spanning the world: an arc wider than half a turn keeps the whole
// turn as its window, yet the header's extent is that of its vertices, the
// world's extent in the study window for a ring or parallel from -10800 to
// 10800. Read back and saved again unchanged, every file is the same but
// for the date.
TEST_F(FichiersDocumentTest, EtendueDObjetsQuiFontLeTourDuMonde) {
  using Sommets = std::vector<CPointQuiral>;
  struct Cas {
    const char* nom;
    int choix;  // 0 zones, 1 lines, 2 points
    std::vector<Sommets> objets;
    const char* fenetre;
  };
  const Cas cas[] = {
      {"parallele", 1,
       {{{100, 2000}, {200, 2100}}, {{-10800, 3000}, {0, 3100}, {10800, 3000}}},
       ".Wind -10800.000000 3100.000000 10800.000000 2000.000000\r\n"},
      {"plus-d-un-demi-tour", 1,
       {{{-6000, 3000}, {6000, 3050}}},
       ".Wind -6000.000000 3050.000000 6000.000000 3000.000000\r\n"},
      {"anneau-polaire", 0,
       {{{100, 5000}, {200, 5000}, {200, 5100}, {100, 5000}},
        {{-10800, 10000}, {10800, 10000}, {10800, 10500}, {-10800, 10500}, {-10800, 10000}},
        {{150, 5000}, {160, 4900}}},
       ".Wind -10800.000000 10500.000000 10800.000000 4900.000000\r\n"},
      {"points", 2,
       {{{-10800, 3000}, {10800, 2000}}},
       ".Wind -10800.000000 3000.000000 10800.000000 2000.000000\r\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Creer(c.choix, 2);
    std::vector<const CArc*> larges;
    for (const Sommets& s : c.objets) {
      if (c.choix == 2) {
        for (const CPointQuiral& p : s) AjouterPoint(p.x, p.y);
        continue;
      }
      const CArc* arc = c.choix == 1 ? (AjouterLigne(s), doc->Arcs[doc->NombreArcs - 1]) : AjouterArc(s, 20, 2);
      if (arc->FenetreFaitLeTour()) larges.push_back(arc);
    }
    if (c.choix == 0) AjouterZone(20, 150, 5050);
    const std::string premier = std::string(c.nom) + "-1", second = std::string(c.nom) + "-2";
    Sauver(premier.c_str());
    const std::string car = test::LireOctets(Chemin(premier.c_str()) + ".car");
    EXPECT_NE(car.find(c.fenetre), std::string::npos) << car;
    // The windows the culls and the index read stay the whole turn.
    for (const CArc* arc : larges) {
      EXPECT_EQ(arc->Fenetre[0], -10800.0);
      EXPECT_EQ(arc->Fenetre[2], 10800.0);
    }

    ASSERT_EQ(Lire(premier.c_str()), 1);
    Sauver(second.c_str());
    EXPECT_EQ(SansDate(test::LireOctets(Chemin(second.c_str()) + ".car")), SansDate(car));
    for (const char* extension : {".pt", ".lg", ".zon", ".arc"}) {
      const std::string avant = Chemin(premier.c_str()) + extension;
      if (!plateforme::ExisteChemin(avant.c_str())) continue;
      EXPECT_TRUE(test::LireOctets(Chemin(second.c_str()) + extension) == test::LireOctets(avant)) << extension;
    }
    doc->Reinitialiser();
  }
}

#ifndef NDEBUG
// An operation that changes an arc's vertices without keeping its window
// is a fault the save would write into the header's extent: a debug build
// stops there, naming the arc.
TEST_F(FichiersDocumentTest, FenetrePerimeeArreteLaSauvegardeEnDebogage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int choix : {0, 1}) {
    SCOPED_TRACE(choix);
    Creer(choix, 2);
    if (choix == 0) AjouterZone(25, 0, 0);
    AjouterArc({{0, 0}, {3, 4}}, 25, 2);
    CArc* perime = AjouterArc({{1, 1}, {2, 2}}, 25, 2);
    if (choix == 1) doc->NombreObjets = 2;
    perime->Sommets[1] = CPointQuiral(5, 5);  // window not recomputed
    CopierTronque(doc->Chemin, sizeof doc->Chemin, Chemin("p").c_str());
    EXPECT_DEATH(doc->EcrireFichiers(), "arc 1: window kept");
    perime->CalculerFenetre();
    EXPECT_EQ(doc->EcrireFichiers(), 1);
    doc->Reinitialiser();
  }
}
#endif

TEST_F(FichiersDocumentTest, SauvegardeGardeLesArcsDesGrandsNumerosDeZone) {
  Creer(0, 2);
  AjouterZone(750000, 0, 0);
  AjouterZone(499999, 1, 0);
  AjouterArc({{0, 0}, {1, 1}}, 750000, 499999);
  AjouterArc({{0, 0}, {1, 2}}, 900000, 750000);  // left zone gone
  Sauver("g");
  ASSERT_EQ(Lire("g"), 1);
  ASSERT_EQ(doc->NombreArcs, 2);
  EXPECT_EQ(doc->Arcs[0]->ZoneGauche, 750000);
  EXPECT_EQ(doc->Arcs[0]->ZoneDroite, 499999);
  EXPECT_EQ(doc->Arcs[1]->ZoneGauche, 750000);
  EXPECT_EQ(doc->Arcs[1]->ZoneDroite, 2);
}

TEST_F(FichiersDocumentTest, LectureDeLEntete) {
  test::EcrireOctets(Chemin("h.pt"), Reel(50000) + Reel(50000) + Reel(0));
  struct Cas {
    std::string texte;
    int resultat;
    int tailleCle;
    const char* nom;
  } cas[] = {
      {".Type 1\n.Attribut 2\n", 0, 0, ""},  // no ".Version": version 1
      {".Version 6\n.Type 1\n.Attribut 2\n", 0, 0, ""},
      {".Version 7\n.Type 1\n.Attribut 2\n.TailleCle 0\n.Nom  carte  \n", 1, 40, " carte"},
      {".Version 7\n.Type 1\n.Attribut 2\n.TailleCle 150\n.Nom abc", 1, 100, "abc"},  // no final line end
      {".Version 7\r\n.Type 1\r\n.Attribut 2\r\n.Nom x\r\n", 1, 40, "x"},
      {".Version 7\n.Type 1\n.Attribut 2\n.Nom\n", 1, 40, ""},
      {".Version 7\n.Type 1\n.Attribut 2\n.Nom " + std::string(150, 'n') + "\n", 1, 40, nullptr},
  };
  for (const Cas& c : cas) {
    Entete("h", c.texte);
    test::Boites().Effacer();
    // A header of another version is said.
    if (!c.resultat) test::Boites().Repondre(IDOK);
    EXPECT_EQ(Lire("h"), c.resultat) << c.texte;
    if (!c.resultat) {
      EXPECT_EQ(doc->Ouvert, 0);
      ASSERT_EQ(test::Boites().Boites().size(), 1u);
      EXPECT_NE(test::Boites().Boites()[0].texte.find(Chemin("h.car") + " n'est pas l'en-t"), std::string::npos);
      continue;
    }
    EXPECT_EQ(doc->TailleCle, c.tailleCle);
    if (c.nom)
      EXPECT_STREQ(doc->Nom, c.nom);
    else
      EXPECT_EQ(std::strlen(doc->Nom), 99u);
    EXPECT_EQ(doc->CleValeurInitiale, 1);  // none in the header: after the last object
  }
}

// A key width the program never writes: records sized by any other width
// would be read out of step, so the document is refused, opened or added.
TEST_F(FichiersDocumentTest, LargeurDeCleHorsLimitesRefusee) {
  for (int largeur : {0, 150}) {
    SCOPED_TRACE(largeur);
    // Two points whose records carry keys of the stored width.
    const std::string cle(static_cast<std::size_t>(largeur), 'k');
    test::EcrireOctets(Chemin("h.pt"), Reel(10) + Reel(20) + cle + Reel(30) + Reel(40) + cle + Reel(50000) +
                                           Reel(50000) + cle + std::string(2, '\0'));
    Entete("h", EnteteType(1, 1, largeur));
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(Lire("h"), 0);
    EXPECT_EQ(doc->Ouvert, 0);
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_NE(test::Boites().Boites()[0].texte.find("h.car"), std::string::npos);
    test::Boites().Effacer();

    Creer(2, 1);
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(doc->AjouterDocument(Chemin("h").c_str()), 0);
    EXPECT_EQ(doc->NombreObjets, 0);
    EXPECT_EQ(test::Boites().Boites().size(), 1u);
    test::Boites().Effacer();
    doc->Reinitialiser();
  }
}

TEST_F(FichiersDocumentTest, FermetureDesZonesSelonLeNombreDArcs) {
  for (int n : {1499, 1500}) {
    doc->Reinitialiser();
    Creer(0, 2);
    AjouterZone(20, 0, 0);
    for (int i = 0; i < n; ++i) AjouterArc({{0, 0}, {1.0 * i, 1}}, 20, 2);
    Sauver("f");
    Traces().fermetureZones = 0;
    ASSERT_EQ(Lire("f"), 1);
    EXPECT_EQ(Traces().fermetureZones, n < 1500 ? 1 : 0) << n;
  }
}

TEST_F(FichiersDocumentTest, DonneesTronqueesOuHostiles) {
  const std::string tete = Entier(2) + Entier(1) + Reel(4);  // two vertices, value 4
  const std::string sommets = Reel(0) + Reel(0) + Reel(1) + Reel(1);
  Entete("l", EnteteType(3, 2));
  struct Cas {
    const char* quoi;
    std::string lg;
    int reponse;  // answer to the partial-open question, 0 for none
    int resultat, lignes;
  } cas[] = {
      {"short vertices, open the rest", tete + sommets + tete + Reel(1), IDYES, 1, 1},
      {"short vertices, refuse", tete + sommets + tete + Reel(1), IDNO, 0, 0},
      {"negative count", tete + sommets + Entier(-3) + Entier(1) + Reel(0), IDNO, 0, 0},
      {"huge count", tete + sommets + Entier(1 << 30) + Entier(1) + Reel(0), IDYES, 1, 1},
      {"garbage", std::string("\x01\x02\x03\x04") + std::string(36, '\x7f'), IDNO, 0, 0},
      {"short head: end of file", tete + sommets + "xyz", IDYES, 1, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    test::Boites().Effacer();
    test::EcrireOctets(Chemin("l.lg"), c.lg);
    if (c.reponse) {
      test::Boites().Repondre(IDOK);  // the file's error
      test::Boites().Repondre(c.reponse);
    }
    EXPECT_EQ(Lire("l"), c.resultat);
    EXPECT_EQ(doc->Ouvert, c.resultat);
    EXPECT_EQ(doc->NombreArcs, c.lignes);
    if (c.reponse) {
      ASSERT_EQ(test::Boites().Boites().size(), 2u);
      EXPECT_EQ(test::Boites().Boites()[1].type, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    }
  }

  // Zones: a damaged ".arc" refuses the whole document.
  Entete("z", EnteteType(2, 2));
  test::EcrireOctets(Chemin("z.zon"), Entier(20) + Reel(0) + Reel(0) + Reel(1));
  for (const std::string& arc :
       {Entier(2) + Entier(1) + Entier(20) + Entier(2) + Reel(0), Entier(1001) + Entier(1) + Entier(20) + Entier(2)}) {
    test::Boites().Effacer();
    test::EcrireOctets(Chemin("z.arc"), arc);
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(Lire("z"), 0);
    EXPECT_EQ(doc->Ouvert, 0);
    EXPECT_EQ(doc->NombreArcs, 0);
    EXPECT_EQ(doc->Coordonnees, nullptr);
  }

  // A missing data file, an unknown graphic type.
  std::filesystem::remove(Chemin("z.arc"));
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(Lire("z"), 0);
  Entete("t", EnteteType(9, 2));
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(Lire("t"), 0);
  // A document not there is said.
  test::Boites().Effacer();
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(Lire("absent"), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find(Chemin("absent.car") + " !"), std::string::npos);
}

TEST_F(FichiersDocumentTest, PointsAuDelaDeLaCapaciteEtMarquesManquantes) {
  Entete("p", EnteteType(1, 2));
  std::string pt;
  for (int i = 0; i < 3; ++i) pt += Reel(i) + Reel(i) + Reel(i);
  pt += std::string("\1", 1);  // records end without an end record: a short read
  test::EcrireOctets(Chemin("p.pt"), pt);
  // Said, and the points read offered.
  test::Boites().Repondre(IDOK);
  test::Boites().Repondre(IDYES);
  ASSERT_EQ(Lire("p"), 1);
  EXPECT_EQ(test::Boites().ReponsesRestantes(), 0u);
  EXPECT_EQ(doc->NombreObjets, 3);
  EXPECT_EQ(doc->MarquesPoints[0], 0);
}

// A disk that fills up (a file-size limit in a child process) on each file
// in turn: the save says so once, gives 0 and leaves the document modified
// and nothing of it on the disk; a directory in place of a file cannot be
// replaced. The child reports through its exit code: 0 when all held.
TEST_F(FichiersDocumentTest, EcrituresEnEchecSignalees) {
  Creer(2, 2);
  AjouterPoint(1, 1, "", 1);
  // The header (some 600 bytes) is written last, the points (49 bytes) before it.
  for (const auto& [extension, limite] : {std::pair{".car", 100LL}, std::pair{".pt", 10LL}}) {
    SCOPED_TRACE(extension);
    const std::string base = Chemin(extension + 1);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
    doc->Modifie = 1;
    const int code = test::EnfantSousLimiteTaille(limite, [&] {
      test::Boites().Effacer();
      test::Boites().Repondre(IDOK);
      const bool refuse = doc->EcrireFichiers() == 0 && doc->Modifie == 1;
      const auto& boites = test::Boites().Boites();
      const bool dit = boites.size() == 1 && boites[0].texte ==
                                                 "Erreur d'\xe9"
                                                 "criture dans le fichier ! Disque plein ?";
      return refuse && dit ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::filesystem::is_empty(dossier)) << "something of the save is left";
  }
  // A directory in place of the file: it cannot be replaced.
  std::filesystem::create_directories(Chemin("d.pt"));
  CopierTronque(doc->Chemin, sizeof doc->Chemin, Chemin("d").c_str());
  test::Boites().Effacer();
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->EcrireFichiers(), 0);
  EXPECT_FALSE(plateforme::ExisteChemin(Chemin("d.pt.vtmp").c_str()));
}

// A save that fails says why, as it is: a folder that does not exist (a
// Save as into it), a disk that reports a failure as the files are forced
// onto it. Nothing of the save is left.
TEST_F(FichiersDocumentTest, CausesDesEchecsDites) {
  Creer(2, 2);
  AjouterPoint(1, 1, "", 1);
  const struct {
    const char* nom;
    std::string chemin;
    bool disqueEnPanne;
    std::string dit;
  } cas[] = {
      {"dossier absent", Chemin("absent/d"), false,
       "Erreur \xe0 l'ouverture du fichier " + Chemin("absent/d") + ".car ! (son dossier n'existe pas)"},
      {"disque en panne", Chemin("d"), true,
       "Erreur d'\xe9" "criture dans le fichier ! Le disque a signal\xe9 une panne (erreur d'entr\xe9" "e-sortie)."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    CopierTronque(doc->Chemin, sizeof doc->Chemin, c.chemin.c_str());
    doc->Modifie = 1;
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    {
      test::DisqueEnPanne disque(c.disqueEnPanne);
      EXPECT_EQ(doc->EcrireFichiers(), 0);
    }
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, c.dit);
    EXPECT_TRUE(std::filesystem::is_empty(dossier)) << "something of the save is left";
  }
}

TEST_F(FichiersDocumentTest, SauvegardeEchoueeGardeLaCopiePrecedente) {
  Creer(2, 2);
  AjouterPoint(1, 1, "", 1);
  const std::string base = Chemin("plan");
  CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
  ASSERT_EQ(doc->EcrireFichiers(), 1);
  const std::string car = test::LireOctets(base + ".car"), pt = test::LireOctets(base + ".pt");
  ASSERT_FALSE(pt.empty());

  // The next save runs out of disk on its data file.
  AjouterPoint(2, 2, "", 2);
  doc->Modifie = 1;
  const int code = test::EnfantSousLimiteTaille(10, [&] {
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    return doc->EcrireFichiers() == 0 && doc->Modifie == 1 && test::Boites().Boites().size() == 1 ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  // The saved copy is whole: neither its header nor its data changed.
  EXPECT_EQ(test::LireOctets(base + ".car"), car);
  EXPECT_EQ(test::LireOctets(base + ".pt"), pt);
  EXPECT_FALSE(plateforme::ExisteChemin((base + ".car.vtmp").c_str()));
  EXPECT_FALSE(plateforme::ExisteChemin((base + ".pt.vtmp").c_str()));
}

// Lines and zone boundaries long enough to be written from where their
// vertices lie, between short ones that are copied: the files hold exactly
// the records, and a save that runs out of disk in them keeps the copy
// saved before whole.
TEST_F(FichiersDocumentTest, LonguesSuitesDeSommetsEtDisquePlein) {
  auto suite = [](int n, double decalage) {
    std::vector<CPointQuiral> sommets;
    for (int i = 0; i < n; ++i) sommets.emplace_back(decalage + i, 0.5 * i);
    return sommets;
  };
  auto octets = [](const std::vector<CPointQuiral>& sommets) {
    std::string s;
    for (const CPointQuiral& p : sommets) s += Reel(p.x) + Reel(p.y);
    return s;
  };
  const int longueurs[] = {2, 1000, 3, 300, 256, 255};
  for (const int choix : {1, 0}) {
    SCOPED_TRACE(choix);
    const char* extension = choix == 1 ? ".lg" : ".arc";
    Creer(choix, choix == 1 ? 1 : 2, 4);
    std::string attendu;
    for (int k = 0; k < static_cast<int>(std::size(longueurs)); ++k) {
      const auto sommets = suite(longueurs[k], 10.0 * k);
      if (choix == 1) {
        AjouterLigne(sommets, "cle");
        attendu += Entier(longueurs[k]) + Entier(1) + Cle("cle", 4) + octets(sommets);
      } else {
        AjouterArc(sommets, 30, 2);
        attendu += Entier(longueurs[k]) + Entier(1) + Entier(30) + Entier(2) + octets(sommets);
      }
    }
    if (choix == 0) AjouterZone(30, 1, 1);
    const std::string base = Chemin(choix == 1 ? "longues-l" : "longues-z");
    // The header's window: the extent of the arcs' windows, gathered by the
    // pass that writes them.
    double e[4], w[4];
    ASSERT_EQ(doc->CalculerEtendueFenetre(e[0], e[1], e[2], e[3]), 1);
    Liens.FenetreVersDocument(e[0], e[1], w[0], w[1]);
    Liens.FenetreVersDocument(e[2], e[3], w[2], w[3]);
    char fenetre[200];
    std::snprintf(fenetre, sizeof fenetre, ".Wind %f %f %f %f\r\n", w[0], w[1], w[2], w[3]);
    Sauver(choix == 1 ? "longues-l" : "longues-z");
    const std::string car = test::LireOctets(base + ".car"), donnees = test::LireOctets(base + extension);
    EXPECT_TRUE(donnees == attendu);
    EXPECT_NE(car.find(fenetre), std::string::npos) << fenetre;
    EXPECT_EQ(std::string(fenetre), ".Wind 0.000000 499.500000 1009.000000 0.000000\r\n");

    // The data file, longer by 400 vertices, no longer fits (a file-size
    // limit in a child process); the child reports through its exit code.
    AjouterLigne(suite(400, 7.0));
    doc->Modifie = 1;
    const int code = test::EnfantSousLimiteTaille(static_cast<long long>(donnees.size()), [&] {
      test::Boites().Effacer();
      test::Boites().Repondre(IDOK);
      const bool refuse = doc->EcrireFichiers() == 0 && doc->Modifie == 1;
      const auto& boites = test::Boites().Boites();
      return refuse && boites.size() == 1 &&
                     boites[0].texte ==
                         "Erreur d'\xe9"
                         "criture dans le fichier ! Disque plein ?"
                 ? 0
                 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(test::LireOctets(base + ".car"), car);
    EXPECT_TRUE(test::LireOctets(base + extension) == donnees);
    EXPECT_FALSE(plateforme::ExisteChemin((base + ".car.vtmp").c_str()));
    doc->Reinitialiser();
  }
}

// The header alone: refused without a path; written (with the date of the
// writing) without touching the data files; a place that cannot take it is
// reported.
TEST_F(FichiersDocumentTest, EnteteSeule) {
  Creer(2, 2);
  AjouterPoint(1, 2, "", 3);
  EXPECT_EQ(doc->EcrireEntete(), 0);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, Chemin("e").c_str());
  CopierTronque(doc->Date, sizeof doc->Date, "avant");
  EXPECT_EQ(doc->EcrireEntete(), 1);
  EXPECT_STRNE(doc->Date, "avant");
  const std::string car = test::LireOctets(Chemin("e.car"));
  EXPECT_EQ(car.rfind(".Version 7\r\n", 0), 0u);
  EXPECT_NE(car.find(std::string(".Date ") + doc->Date + "\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Chemin("e.pt")));
  EXPECT_EQ(doc->Modifie, 1);  // the data are not saved
  CopierTronque(doc->Chemin, sizeof doc->Chemin, Chemin("absent/e").c_str());
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->EcrireEntete(), 0);
  EXPECT_EQ(test::Boites().Boites().size(), 1u);
}

// The ".txt" beside keys and values may be skipped when it cannot be created:
// the save still succeeds and replaces the other files, and says which file
// was not saved and what lies in the way.
TEST_F(FichiersDocumentTest, SauvegardeSansTexteReussit) {
  Creer(2, 3);
  AjouterPoint(1, 1, "a", 1);
  const std::string base = Chemin("t");
  std::filesystem::create_directory(base + ".txt.vtmp");  // nothing can be created there
  CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
  doc->Modifie = 1;
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->EcrireFichiers(), 1);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find(base + ".txt n'a pas"), std::string::npos)
      << test::Boites().Boites()[0].texte;
  EXPECT_NE(test::Boites().Boites()[0].texte.find(base + ".txt.vtmp est pris par un dossier"), std::string::npos);
  EXPECT_EQ(doc->Modifie, 0);
  EXPECT_TRUE(plateforme::ExisteChemin((base + ".car").c_str()));
  EXPECT_EQ(test::LireOctets(base + ".pt").size(), 2u * 34u + 1u);
  EXPECT_FALSE(plateforme::ExisteChemin((base + ".txt").c_str()));
  EXPECT_FALSE(plateforme::ExisteChemin((base + ".pt.vtmp").c_str()));
}

// A data file that cannot take its final name: the header, replaced last,
// still describes the data beside it.
TEST_F(FichiersDocumentTest, RenommageEchoueGardeLEnteteDesDonnees) {
  Creer(2, 2);
  AjouterPoint(1, 1, "", 1);
  const std::string base = Chemin("r");
  test::EcrireOctets(base + ".car", "ancien");
  std::filesystem::create_directories(base + ".pt/plein");  // no file can be renamed over it
  CopierTronque(doc->Chemin, sizeof doc->Chemin, base.c_str());
  doc->Modifie = 1;
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->EcrireFichiers(), 0);
  EXPECT_EQ(doc->Modifie, 1);
  EXPECT_EQ(test::LireOctets(base + ".car"), "ancien");
  EXPECT_FALSE(plateforme::ExisteChemin((base + ".car.vtmp").c_str()));
  EXPECT_FALSE(plateforme::ExisteChemin((base + ".pt.vtmp").c_str()));
}

TEST_F(FichiersDocumentTest, AjoutDeZonesRenumerotees) {
  Creer(0, 2);
  AjouterZone(21, 0, 0, "", 1);
  AjouterZone(20, 1, 1, "", 2);
  AjouterArc({{0, 0}, {1, 0}}, 20, 21);
  AjouterArc({{1, 0}, {1, 1}}, 21, 2);
  Sauver("ajout");
  doc->Reinitialiser();
  Creer(0, 3);
  AjouterZone(56, 5, 5, "x", 9);
  doc->ProchainNumeroZone = 57;
  ASSERT_EQ(doc->AjouterDocument(Chemin("ajout").c_str()), 1);
  ASSERT_EQ(doc->NombreObjets, 3);
  EXPECT_EQ(doc->NumerosZones[1], 59);
  EXPECT_EQ(doc->NumerosZones[2], 58);
  EXPECT_EQ(doc->ProchainNumeroZone, 60);
  EXPECT_EQ(doc->Arcs[0]->ZoneGauche, 58);
  EXPECT_EQ(doc->Arcs[0]->ZoneDroite, 59);
  EXPECT_EQ(doc->Arcs[1]->ZoneDroite, 2);
  EXPECT_EQ(doc->Modifie, 1);
  char cle[101];
  double v;
  doc->LireCleValeur(2, cle, v);
  EXPECT_STREQ(cle, "");  // value into key and value: key blank
  EXPECT_EQ(v, 2);
}

TEST_F(FichiersDocumentTest, AjoutConversionDesAttributs) {
  // Added attribute type (rows) into open attribute type (columns).
  struct Cas {
    int ajoute, ouvert;
    const char* cle;
    double valeur;
  } cas[] = {
      {1, 1, "cle", 0}, {1, 2, "", 0},    {1, 3, "cle", 0}, {2, 1, "4.25", 0},   {2, 2, "", 4.25},
      {2, 3, "", 4.25}, {3, 1, "cle", 0}, {3, 2, "", 4.25}, {3, 3, "cle", 4.25},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.ajoute << " into " << c.ouvert);
    doc->Reinitialiser();
    Creer(2, c.ajoute, 12);
    AjouterPoint(1, 2, "cle", 4.25);
    Sauver("a");
    doc->Reinitialiser();
    Creer(2, c.ouvert, 2);
    ASSERT_EQ(doc->AjouterDocument(Chemin("a").c_str()), 1);
    ASSERT_EQ(doc->NombreObjets, 1);
    char cle[101];
    double v;
    doc->LireCleValeur(0, cle, v);
    EXPECT_EQ(std::string(cle), std::string(c.cle).substr(0, 2));  // cut to the open key width
    EXPECT_EQ(v, c.valeur);
  }
}

TEST_F(FichiersDocumentTest, AjoutRefuse) {
  Creer(2, 2);
  test::EcrireOctets(Chemin("a.pt"), Reel(50000) + Reel(50000) + Reel(0));
  for (const std::string& entete : {std::string(".Type 1\n.Attribut 2\n"), std::string(".Version 7\n.Attribut 2\n"),
                                    std::string(".Version 7\n.Type 1\n"), EnteteType(3, 2)}) {
    Entete("a", entete);
    EXPECT_EQ(doc->AjouterDocument(Chemin("a").c_str()), 0) << entete;
  }
  Entete("a", EnteteType(1, 2));
  EXPECT_EQ(doc->AjouterDocument(Chemin("a").c_str()), 1);
  doc->Reinitialiser();
  EXPECT_EQ(doc->AjouterDocument(Chemin("a").c_str()), 0);  // no document open
}

TEST_F(FichiersDocumentTest, ConversionDeLAncienEntete) {
  std::string l1 = std::string("Ma carte") + std::string(22, ' ') + "   25000" + "12/03/1994" + std::string(20, ' ');
  ASSERT_EQ(l1.size(), 68u);
  std::string l2 = std::string("Operateur X") + std::string(19, ' ');
  auto champ = [](const char* s, std::size_t n) {
    std::string t(s);
    return std::string(n - t.size(), ' ') + t;
  };
  l2 += champ("120.5", 14) + champ("5400.25", 14) + champ("10", 6) + champ("20", 6) + champ("130.5", 14) +
        champ("5300", 14) + champ("30", 6) + champ("40", 6);
  struct Cas {
    const char* chiffres;
    const char* attendu;
  } cas[] = {{"122", ".Type 2\n.Attribut 1\n.Status 1\n"},
             {"135", ".Type 3\n.Attribut 0\n.Status 1\n"},
             {"A25", ".Type 2\n.Attribut 1\n.Status A\n"}};
  for (const Cas& c : cas) {
    const std::string f = Chemin("ancien.car");
    test::EcrireOctets(f, l1 + c.chiffres + "\r\n" + l2 + "\r\n");
    ASSERT_EQ(ConvertirAncienEntete(f.c_str()), 1);
    std::string texte = test::LireOctets(f);
    for (std::size_t p; (p = texte.find("\r\n")) != std::string::npos;) texte.replace(p, 2, "\n");
    EXPECT_EQ(texte, ".Old " + l1 + c.chiffres + "\n.Old " + l2 +
                         "\n.Nom Ma carte\n.Version 1\n.Date 12/03/1994\n.Creation 12/03/1994\n"
                         ".Operateur Operateur X\n.Echelle 25000\n.Amer1 120.500000 5400.250000 10 20\n"
                         ".Amer2 130.500000 5300.000000 30 40\n" +
                         c.attendu);
    const std::string converti = test::LireOctets(f);
    EXPECT_EQ(ConvertirAncienEntete(f.c_str()), 1);  // already keyed: unchanged
    EXPECT_EQ(test::LireOctets(f), converti);
  }
  const std::string court = Chemin("court.car");
  test::EcrireOctets(court, l1 + "122\nOperateur trop court\n");
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(ConvertirAncienEntete(court.c_str()), 0);
  EXPECT_EQ(ConvertirAncienEntete(Chemin("absent.car").c_str()), 0);
}

// A conversion whose writing fails keeps the old header: it is the only copy.
TEST_F(FichiersDocumentTest, ConversionEchoueeGardeLAncienEntete) {
  const std::string l1 = std::string("Ma carte") + std::string(22, ' ') + "   25000" + std::string(30, ' ') + "122";
  // Operator, then the two landmarks in fields of 14, 14, 6 and 6 characters.
  const std::string l2 = std::string(30, 'o') + "         120.5       5400.25    10    20" +
                         "         130.5          5300    30    40";
  const std::string f = Chemin("ancien.car"), avant = l1 + "\r\n" + l2 + "\r\n";
  test::EcrireOctets(f, avant);
  // Files may not grow beyond 300 bytes: the new header (about 400) fails.
  rlimit ancienne{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
  const auto signal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limite = ancienne;
  limite.rlim_cur = 300;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  test::Boites().Repondre(IDOK);
  const int resultat = ConvertirAncienEntete(f.c_str());
  setrlimit(RLIMIT_FSIZE, &ancienne);
  std::signal(SIGXFSZ, signal);
  EXPECT_EQ(resultat, 0);
  EXPECT_EQ(test::LireOctets(f), avant);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].type, MB_OK | MB_ICONEXCLAMATION);
  const auto fichiers = std::filesystem::directory_iterator(dossier);
  EXPECT_EQ(std::distance(std::filesystem::begin(fichiers), std::filesystem::end(fichiers)), 1);  // nothing left beside it
}

}  // namespace

namespace {

class RepliTest : public testdoc::TestDocument {};

TEST_F(RepliTest, LongitudesRepliesSaufOuverturePartielle) {
  Creer(1, 2);
  AjouterLigne({{10900, 100}, {10950, 100}}, "", 1);
  Sauver("l");
  ASSERT_EQ(doc->LireDocument(Chemin("l").c_str()), 1);
  EXPECT_EQ(doc->Arcs[0]->Sommets[0].x, 10900 - 21600);
  // The same line, then a truncated one: what was read opens unfolded.
  std::string lg = test::LireOctets(Chemin("l.lg"));
  test::EcrireOctets(Chemin("l.lg"), lg + lg.substr(0, 20));
  test::Boites().Repondre(IDOK);
  test::Boites().Repondre(IDYES);
  ASSERT_EQ(doc->LireDocument(Chemin("l").c_str()), 1);
  EXPECT_EQ(doc->NombreArcs, 1);
  EXPECT_EQ(doc->Arcs[0]->Sommets[0].x, 10900);
}

// Whichever position lies beyond a half turn (a point, a centroid, an arc or
// line vertex past the first, on either side), the read folds them all.
TEST_F(RepliTest, ChaquePositionHorsDemiTourEstRepliee) {
  struct Cas {
    const char* nom;
    int choix;  // 0 zones, 1 lines, 2 points
    double x;   // the longitude beyond a half turn, placed last
  };
  const Cas cas[] = {{"points", 2, 10900}, {"centroides", 0, -10900}, {"arcs", 0, 10801},
                     {"lignes", 1, -10801}, {"rien", 1, 10800}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(c.choix, 2);
    const double attendu = ReplierLongitude(c.x);
    if (c.choix == 2) {
      AjouterPoint(100, 100);
      AjouterPoint(c.x, 100);
    } else if (c.choix == 1) {
      AjouterLigne({{100, 100}, {200, 100}}, "", 1);
      AjouterLigne({{100, 200}, {200, 200}, {c.x, 200}}, "", 2);
    } else {
      const bool centroide = std::string(c.nom) == "centroides";
      AjouterZone(20, 100, 100);
      AjouterZone(21, centroide ? c.x : 300, 100);
      AjouterArc({{100, 100}, {200, 100}, {100, 100}}, 20, 2);
      AjouterArc({{300, 100}, {400, 100}, {centroide ? 300 : c.x, 100}}, 21, 2);
    }
    Sauver("r");
    auto lu = std::make_unique<CDocumentVecteur>();
    ASSERT_EQ(lu->LireDocument(Chemin("r").c_str()), 1);
    if (c.choix == 0 && std::string(c.nom) == "centroides") {
      EXPECT_EQ(lu->Coordonnees[2], attendu);
    } else if (c.choix == 2) {
      EXPECT_EQ(lu->Coordonnees[2], attendu);
      EXPECT_EQ(lu->Coordonnees[0], 100);
    } else {
      ASSERT_EQ(lu->NombreArcs, 2);
      EXPECT_EQ(lu->Arcs[1]->Sommets[2].x, attendu);
      EXPECT_EQ(lu->Arcs[1]->Sommets[0].x, c.choix == 1 ? 100 : 300);
    }
  }
}

}  // namespace
