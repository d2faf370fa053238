#include "tests/document/Commun.h"
#include "tests/document/SauvegardeEssai.h"

#include "platform/Fichier.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstring>

using testdoc::TestDocument;

namespace {

std::string Entier(int v) {
  return std::string(reinterpret_cast<const char*>(&v), 4);
}
std::string Reel(double v) {
  return std::string(reinterpret_cast<const char*>(&v), 8);
}

class ExportsDocumentTest : public TestDocument {
 protected:
  std::string Ascii(int binaire, int projete, int utm, int gmt) {
    const std::string f = Chemin("sortie.asc");
    EXPECT_EQ(doc->ExporterAscii(f.c_str(), binaire, projete, utm, gmt), 1);
    return test::LireOctets(f);
  }
};

TEST_F(ExportsDocumentTest, AsciiPoints) {
  Creer(2, 3, 6);
  AjouterPoint(120, 5400, "cle", 3.5);
  EXPECT_EQ(Ascii(0, 0, 0, 0), "2.0000 0.0000          3.50000\n");
  doc->TypeAttribut = 1;
  EXPECT_EQ(Ascii(0, 0, 0, 0), "2.0000 0.0000 cle\n");
  EXPECT_EQ(Ascii(1, 0, 0, 0), Reel(2) + Reel(0) + std::string("cle\0\0\0", 6));
}

TEST_F(ExportsDocumentTest, AsciiLignes) {
  Creer(1, 3, 8);
  AjouterLigne({{60, 5340}, {120, 5400}}, "route  ", 12.5);
  AjouterLigne({{0, 5400}}, "seul", 1);  // one vertex: still written
  EXPECT_EQ(Ascii(0, 0, 0, 0),
            "2\nroute\n        12.50000\n1.0000 1.0000\n2.0000 0.0000\n1\nseul\n         1.00000\n0.0000 0.0000\n");
  EXPECT_EQ(Ascii(1, 0, 0, 0),
            Reel(12.5) + Entier(2) + Reel(1) + Reel(1) + Reel(2) + Reel(0) + Reel(1) + Entier(1) + Reel(0) + Reel(0));
  EXPECT_EQ(Ascii(0, 0, 0, 1), "1.0000 1.0000 12.500000\n2.0000 0.0000 12.500000\n0.0000 0.0000 1.000000\n");
  doc->TypeAttribut = 1;
  EXPECT_EQ(Ascii(0, 0, 0, 1), "1.0000 1.0000 route\n2.0000 0.0000 route\n0.0000 0.0000 seul\n");
}

TEST_F(ExportsDocumentTest, AsciiZonesEtNordUtm) {
  Creer(0, 2);
  AjouterZone(20, 1, 1, "", 5);
  AjouterArc({{60, 5340}, {120, 5400}, {60, 5340}}, 20, 2);
  EXPECT_EQ(Ascii(0, 0, 0, 0), "3\n1.00 1.00\n2.00 0.00\n1.00 1.00\n");
  EXPECT_EQ(Ascii(0, 0, 0, 1), "1.00 1.00\n2.00 0.00\n1.00 1.00\n");

  // A transverse Mercator base whose northings carry 10,000,000.
  Liens.TypeProjection = [] { return 2; };
  Liens.GeoVersProjection = [](double x, double y, double& X, double& Y) {
    X = x;
    Y = y == 5340 ? 10000250.0 : y == 5400 ? 9999000.0 : 10000000.0;
  };
  EXPECT_EQ(Ascii(0, 1, 0, 1), "60.00 250.00\n120.00 9999000.00\n60.00 250.00\n");
  EXPECT_EQ(Ascii(0, 1, 1, 1), "60.00 10000250.00\n120.00 9999000.00\n60.00 10000250.00\n");
}

TEST_F(ExportsDocumentTest, AsciiRefusEtEchec) {
  Creer(2, 2);
  AjouterPoint(1, 1);
  EXPECT_EQ(doc->ExporterAscii("", 0, 0, 0, 0), 0);
  // A folder that does not exist is said as such, naming the file.
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->ExporterAscii(Chemin("absent/x.asc").c_str(), 0, 0, 0, 0), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find(Chemin("absent/x.asc")), std::string::npos);
  EXPECT_NE(test::Boites().Boites()[0].texte.find("son dossier n'existe pas"), std::string::npos)
      << test::Boites().Boites()[0].texte;
  test::Boites().Effacer();
  if (!plateforme::ExisteChemin("/dev/full")) return;
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->ExporterAscii("/dev/full", 0, 0, 0, 0), 0);
  EXPECT_EQ(test::Boites().Boites().size(), 1u);
}

TEST_F(ExportsDocumentTest, FeuillesDePoints) {
  Creer(2, 2);
  // Extent 0..100 x 1000..1100; the points on the west and north edges belong too.
  AjouterPoint(0, 1000, "", 1);    // north-west corner: sheet 00
  AjouterPoint(100, 1100, "", 2);  // south-east corner: sheet 11
  AjouterPoint(75, 1025, "", 3);   // north-east: sheet 10
  AjouterPoint(60, 1040, "", 4);   // north-east
  ASSERT_EQ(doc->ExporterFeuilles(Chemin("carte.asc").c_str(), 2), 1);
  EXPECT_TRUE(plateforme::ExisteChemin(Chemin("carte00.car").c_str()));
  EXPECT_FALSE(plateforme::ExisteChemin(Chemin("carte01.pt").c_str()));  // no point: no file
  EXPECT_FALSE(plateforme::ExisteChemin(Chemin("carte01.car").c_str()));
  EXPECT_EQ(test::LireOctets(Chemin("carte10.pt")), Reel(75) + Reel(1025) + Reel(3) + Reel(60) + Reel(1040) + Reel(4));
  const std::string car = test::LireOctets(Chemin("carte10.car"));
  EXPECT_NE(car.find(".Nom essai10\r\n"), std::string::npos);
  EXPECT_NE(car.find(".CleValeurInitiale 0\r\n"), std::string::npos);
  EXPECT_NE(car.find(".Wind 50.000000 1050.000000 100.000000 1000.000000\r\n"), std::string::npos);

  CDocumentVecteur lu;
  ASSERT_EQ(lu.LireDocument(Chemin("carte10").c_str()), 1);
  EXPECT_EQ(lu.NombreObjets, 2);
  EXPECT_EQ(lu.CleValeurInitiale, 3);
  EXPECT_EQ(lu.Valeurs[1], 4);
  ASSERT_EQ(lu.LireDocument(Chemin("carte11").c_str()), 1);
  EXPECT_EQ(lu.NombreObjets, 1);

  // An existing sheet: No leaves it, Cancel stops.
  test::EcrireOctets(Chemin("carte00.pt"), "garde");
  test::Boites().Repondre(IDNO);
  test::Boites().Repondre(IDYES);
  test::Boites().Repondre(IDCANCEL);
  EXPECT_EQ(doc->ExporterFeuilles(Chemin("carte").c_str(), 2), 0);
  EXPECT_EQ(test::LireOctets(Chemin("carte00.pt")), "garde");
  EXPECT_EQ(test::Boites().Boites()[0].type, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
  EXPECT_EQ(doc->ExporterFeuilles("", 2), 0);
}

// An existing sheet replaced by one without objects loses its old header
// too: it would name data that is gone (points) or emptied (lines).
TEST_F(ExportsDocumentTest, FeuilleRemplaceeSansObjetPerdSonEntete) {
  struct Cas {
    int choix;
    const char* donnees;
    const char* base;
  } cas[] = {{2, ".pt", "p"}, {1, ".lg", "l"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.donnees);
    doc->Reinitialiser();
    Creer(c.choix, 2);
    // Extent 0..100 x 1000..1100, every object in the north-west sheet 00.
    if (c.choix == 2) {
      AjouterPoint(0, 1000, "", 1);
      AjouterPoint(100, 1100, "", 2);
    } else {
      AjouterLigne({{0, 1000}, {100, 1100}}, "", 1);
    }
    const std::string base = Chemin(c.base), feuille = base + "01";
    test::EcrireOctets(feuille + ".car", ".Version 7\n");
    test::EcrireOctets(feuille + c.donnees, "ancien");
    test::Boites().Repondre(IDYES);
    ASSERT_EQ(doc->ExporterFeuilles(base.c_str(), 2), 1);
    EXPECT_FALSE(plateforme::ExisteChemin((feuille + ".car").c_str()));
    EXPECT_TRUE(plateforme::ExisteChemin((base + "00.car").c_str()));
  }
}

// A sheet is one document: an export stopped before any of its renames
// leaves it whole when it is next opened, the earlier sheet or the new one,
// never the new points under the earlier header.
TEST_F(ExportsDocumentTest, FeuilleArreteeLueEntiere) {
  // Version v: v + 2 points valued v, over an extent of its own.
  const auto version = [&](int v) {
    doc->Reinitialiser();
    Creer(2, 2);
    for (int i = 0; i <= v + 1; ++i) AjouterPoint(100.0 * v * i, 1000.0 + 100.0 * v * i, "", v);
  };
  const auto fenetre = [](const std::string& car) {
    const std::string texte = test::LireOctets(car);
    const std::size_t debut = texte.find(".Wind ");
    return debut == std::string::npos ? std::string() : texte.substr(debut, texte.find('\n', debut) - debut);
  };
  std::string attendue[3];
  for (int v = 1; v <= 2; ++v) {
    version(v);
    const std::string reference = Chemin(("reference" + std::to_string(v)).c_str());
    ASSERT_EQ(doc->ExporterFeuilles(reference.c_str(), 1), 1);
    attendue[v] = fenetre(reference + "00.car");
    ASSERT_FALSE(attendue[v].empty());
  }
  ASSERT_NE(attendue[1], attendue[2]);
  for (int arret = 1;; ++arret) {
    SCOPED_TRACE("stopped before rename " + std::to_string(arret));
    const std::string base = Chemin(("f" + std::to_string(arret)).c_str());
    version(1);
    ASSERT_EQ(doc->ExporterFeuilles(base.c_str(), 1), 1);
    version(2);
    const std::optional<int> sortie = sauvegarde::OperationArretee(arret, [&] {
      test::Boites().Repondre(IDYES);  // the sheet exists
      return doc->ExporterFeuilles(base.c_str(), 1);
    });
    ASSERT_TRUE(!sortie || *sortie == 1);

    // The opening may say that the export did not happen.
    test::Boites().Effacer();
    if (!sortie) test::Boites().Repondre(IDOK);
    CDocumentVecteur lu;
    ASSERT_EQ(lu.LireDocument((base + "00").c_str()), 1);
    test::Boites().Effacer();
    const int v = lu.NombreObjets - 2;
    ASSERT_TRUE(v == 1 || v == 2) << lu.NombreObjets;
    if (sortie) {
      EXPECT_EQ(v, 2);
    }
    for (int i = 0; i < lu.NombreObjets; ++i) EXPECT_EQ(lu.Valeurs[i], v) << i;
    EXPECT_EQ(fenetre(base + "00.car"), attendue[v]);
    if (sortie) break;
  }
}

// An export that fails leaves an earlier sheet as it was: every file, the
// zones too when it is their arcs that cannot be replaced.
TEST_F(ExportsDocumentTest, FeuilleEchoueeLaisseLAncienne) {
  Creer(0, 2);
  AjouterZone(20, 5, 1005);
  AjouterArc({{0, 1000}, {10, 1000}, {10, 1010}, {0, 1000}}, 20, 2);
  const std::string base = Chemin("z");
  ASSERT_EQ(doc->ExporterFeuilles(base.c_str(), 1), 1);
  const char* fichiers[] = {"00.car", "00.zon", "00.arc"};
  std::string avant[3];
  for (int i = 0; i < 3; ++i) avant[i] = test::LireOctets(base + fichiers[i]);
  // The user protected the arcs: read-only for everyone.
  ASSERT_EQ(chmod((base + "00.arc").c_str(), 0444), 0);
  AjouterZone(21, 6, 1006);
  test::Boites().Repondre(IDYES);  // the sheet exists
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->ExporterFeuilles(base.c_str(), 1), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(test::LireOctets(base + fichiers[i]), avant[i]) << fichiers[i];
  ASSERT_EQ(test::Boites().Boites().size(), 2u);
  EXPECT_NE(test::Boites().Boites()[1].texte.find(base + "00.arc"), std::string::npos)
      << test::Boites().Boites()[1].texte;
}

TEST_F(ExportsDocumentTest, FeuillesAuTraversDuMeridien180) {
  // A study window whose west edge lies at longitude 10000, continuous across 10800.
  Liens.DocumentVersFenetre = [](double x, double y, double& u, double& v) {
    u = x - 10000;
    if (u < 0) u += 21600;
    v = 10800 - y;
  };
  Liens.FenetreVersDocument = [](double u, double v, double& x, double& y) {
    x = u + 10000;
    if (x > 10800) x -= 21600;
    y = 10800 - v;
  };
  Creer(2, 2);
  AjouterPoint(10700, 1000);
  AjouterPoint(-10700, 1100);  // east of the 180th meridian: the eastern column
  AjouterPoint(10790, 1000);
  ASSERT_EQ(doc->ExporterFeuilles(Chemin("m").c_str(), 2), 1);
  EXPECT_EQ(test::LireOctets(Chemin("m00.pt")).size(), 48u);
  EXPECT_EQ(test::LireOctets(Chemin("m11.pt")).size(), 24u);
}

// A parallel from 180 W to 180 E makes the extent the whole world: two
// columns of half a turn each, the lines that begin at 50 E and 150 E in
// the eastern one.
TEST_F(ExportsDocumentTest, FeuillesDUnDocumentQuiFaitLeTourDuMonde) {
  Creer(1, 2);
  AjouterLigne({{-10800, 3000}, {0, 3000}, {10800, 3000}}, "", 1);
  AjouterLigne({{3000, 3100}, {3100, 3200}}, "", 2);
  AjouterLigne({{9000, 3050}, {9100, 3100}}, "", 3);
  ASSERT_EQ(doc->ExporterFeuilles(Chemin("t").c_str(), 2), 1);
  EXPECT_EQ(test::LireOctets(Chemin("t00.lg")).size(), 16u + 3 * 16u);
  EXPECT_EQ(test::LireOctets(Chemin("t10.lg")).size(), 2 * (16u + 2 * 16u));
  EXPECT_NE(test::LireOctets(Chemin("t10.car")).find(".Wind 0.000000 3100.000000 10800.000000 3000.000000\r\n"),
            std::string::npos);
}

TEST_F(ExportsDocumentTest, FeuillesDeLignes) {
  Creer(1, 2);
  AjouterLigne({{0, 1000}, {100, 1100}}, "", 1);  // starts in sheet 00, written whole
  AjouterLigne({{10, 1010}}, "", 2);              // one vertex: never written
  ASSERT_EQ(doc->ExporterFeuilles(Chemin("l").c_str(), 2), 1);
  EXPECT_EQ(test::LireOctets(Chemin("l00.lg")).size(), 16u + 32u);
  EXPECT_EQ(test::LireOctets(Chemin("l01.lg")), "");  // empty file, no header
  EXPECT_FALSE(plateforme::ExisteChemin(Chemin("l01.car").c_str()));
}

TEST_F(ExportsDocumentTest, FeuillesDeZones) {
  Creer(0, 2);
  // Two zones side by side, west (30) in sheet 0x and east (40) in sheet 1x.
  AjouterZone(30, 25, 1070, "", 1);
  AjouterZone(40, 75, 1075, "", 2);
  AjouterZone(35, 20, 1080, "", 3);  // a second zone of the west sheets
  AjouterArc({{0, 1000}, {50, 1000}, {50, 1100}, {0, 1100}, {0, 1000}}, 30, 0);
  AjouterArc({{50, 1000}, {50, 1100}}, 40, 30);  // shared: right side belongs to the west sheet
  AjouterArc({{50, 1000}, {100, 1000}, {100, 1100}, {50, 1100}}, 40, 5);
  ASSERT_EQ(doc->ExporterFeuilles(Chemin("z").c_str(), 2), 1);

  CDocumentVecteur ouest;
  ASSERT_EQ(ouest.LireDocument(Chemin("z01").c_str()), 1);
  ASSERT_EQ(ouest.NombreObjets, 2);
  EXPECT_EQ(ouest.NumerosZones[0], 20);
  EXPECT_EQ(ouest.NumerosZones[1], 21);
  ASSERT_EQ(ouest.NombreArcs, 2);
  EXPECT_EQ(ouest.Arcs[0]->ZoneGauche, 20);
  EXPECT_EQ(ouest.Arcs[0]->ZoneDroite, 2);   // right side 0 becomes 2
  EXPECT_EQ(ouest.Arcs[1]->ZoneGauche, 19);  // the east zone lies in another sheet
  EXPECT_EQ(ouest.Arcs[1]->ZoneDroite, 20);

  CDocumentVecteur est;
  ASSERT_EQ(est.LireDocument(Chemin("z11").c_str()), 1);
  ASSERT_EQ(est.NombreArcs, 2);
  EXPECT_EQ(est.Arcs[0]->ZoneGauche, 20);
  EXPECT_EQ(est.Arcs[0]->ZoneDroite, 19);
  EXPECT_EQ(est.Arcs[1]->ZoneDroite, 5);
}

TEST_F(ExportsDocumentTest, FeuillesDeZonesAuxGrandsNumeros) {
  Creer(0, 2);
  // Extent 0..100 x 1000..1100: 800000 and 600000 in the west sheet, 500000 in the east one.
  AjouterZone(800000, 25, 1070);
  AjouterZone(500000, 75, 1075);
  AjouterZone(600000, 30, 1080);
  AjouterArc({{0, 1000}, {50, 1000}}, 800000, 0);
  AjouterArc({{50, 1000}, {50, 1100}}, 500000, 800000);  // right zone in the other sheet
  AjouterArc({{40, 1000}, {100, 1100}}, 600000, 800000);
  ASSERT_EQ(doc->ExporterFeuilles(Chemin("g").c_str(), 2), 1);
  CDocumentVecteur ouest;
  ASSERT_EQ(ouest.LireDocument(Chemin("g01").c_str()), 1);
  ASSERT_EQ(ouest.NombreArcs, 3);
  EXPECT_EQ(ouest.Arcs[0]->ZoneGauche, 20);
  EXPECT_EQ(ouest.Arcs[0]->ZoneDroite, 2);
  EXPECT_EQ(ouest.Arcs[1]->ZoneGauche, 19);
  EXPECT_EQ(ouest.Arcs[1]->ZoneDroite, 20);
  EXPECT_EQ(ouest.Arcs[2]->ZoneGauche, 21);
  EXPECT_EQ(ouest.Arcs[2]->ZoneDroite, 20);
  CDocumentVecteur est;
  ASSERT_EQ(est.LireDocument(Chemin("g11").c_str()), 1);
  ASSERT_EQ(est.NombreArcs, 1);
  EXPECT_EQ(est.Arcs[0]->ZoneGauche, 20);
  EXPECT_EQ(est.Arcs[0]->ZoneDroite, 19);
}

}  // namespace

namespace {

class ExportsEchecsTest : public testdoc::TestDocument {};

TEST_F(ExportsEchecsTest, FeuillesSurDisquePlein) {
  if (!plateforme::ExisteChemin("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Creer(0, 2);
  AjouterZone(20, 5, 1005);
  AjouterArc({{0, 1000}, {10, 1000}, {10, 1010}, {0, 1000}}, 20, 2);
  // The sheet's ".arc" lands on a full disk: both of its data files go.
  ASSERT_EQ(symlink("/dev/full", Chemin("z00.arc").c_str()), 0);
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->ExporterFeuilles(Chemin("z").c_str(), 1), 0);
  EXPECT_FALSE(plateforme::ExisteChemin(Chemin("z00.zon").c_str()));
  EXPECT_FALSE(plateforme::ExisteChemin(Chemin("z00.car").c_str()));
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].type, MB_OK | MB_ICONEXCLAMATION);

  // A sheet header that cannot be written is reported too.
  test::Boites().Effacer();
  ASSERT_EQ(symlink("/dev/full", Chemin("y00.car").c_str()), 0);
  test::Boites().Repondre(IDYES);  // the sheet "exists"
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->ExporterFeuilles(Chemin("y").c_str(), 1), 0);
  EXPECT_EQ(test::Boites().Boites().size(), 2u);
}

}  // namespace
