#include "tests/document/Commun.h"

#include "document/FichiersDocumentOutils.h"
#include "document/ShapePolygon.h"
#include "platform/Fichier.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>

using testdoc::TestDocument;

namespace {

int Gros(const std::string& o, std::size_t p) {
  const auto* u = reinterpret_cast<const unsigned char*>(o.data() + p);
  return static_cast<int>((unsigned(u[0]) << 24) | (unsigned(u[1]) << 16) | (unsigned(u[2]) << 8) | unsigned(u[3]));
}
int Petit(const std::string& o, std::size_t p) {
  int v;
  std::memcpy(&v, o.data() + p, 4);
  return v;
}
double Reel(const std::string& o, std::size_t p) {
  double v;
  std::memcpy(&v, o.data() + p, 8);
  return v;
}

struct Forme {
  int numero, type;
  std::vector<int> parties;
  std::vector<CPointQuiral> points;
};

// Reads back every record of a ".shp" (and checks it against its ".shx").
std::vector<Forme> LireShp(const std::string& base) {
  const std::string shp = test::LireOctets(base + ".shp"), shx = test::LireOctets(base + ".shx");
  std::vector<Forme> formes;
  EXPECT_EQ(Gros(shp, 0), 9994);
  EXPECT_EQ(static_cast<std::size_t>(Gros(shp, 24)) * 2, shp.size());
  EXPECT_EQ(static_cast<std::size_t>(Gros(shx, 24)) * 2, shx.size());
  std::size_t p = 100;
  for (int k = 0; p < shp.size(); ++k) {
    EXPECT_EQ(static_cast<std::size_t>(Gros(shx, 100 + 8 * k)) * 2, p);
    Forme f;
    f.numero = Gros(shp, p);
    const int mots = Gros(shp, p + 4);
    EXPECT_EQ(Gros(shx, 100 + 8 * k + 4), mots);
    const std::size_t c = p + 8;
    f.type = Petit(shp, c);
    if (f.type == 1) {
      f.points.push_back({Reel(shp, c + 4), Reel(shp, c + 12)});
    } else if (f.type == 3 || f.type == 5) {
      const int r = Petit(shp, c + 36), m = Petit(shp, c + 40);
      for (int i = 0; i < r; ++i) f.parties.push_back(Petit(shp, c + 44 + 4 * i));
      const std::size_t debut = c + 44 + 4 * r;
      for (int i = 0; i < m; ++i) f.points.push_back({Reel(shp, debut + 16 * i), Reel(shp, debut + 16 * i + 8)});
    }
    formes.push_back(f);
    p = c + 2 * static_cast<std::size_t>(mots);
  }
  return formes;
}

double Aire(const std::vector<CPointQuiral>& p, std::size_t debut, std::size_t fin) {
  double s = 0;
  for (std::size_t i = debut + 1; i < fin; ++i) s += p[i - 1].x * p[i].y - p[i].x * p[i - 1].y;
  return s / 2;
}

// Zones of one zone number whose boundary passes twice (or more) through one
// node, their arcs in an order that leads the chaining back to that node
// before the chain closes: each must come out as rings that touch, not as one
// ring crossing its own node.
struct ZoneQuiSeTouche {
  const char* nom;
  std::vector<std::vector<CPointQuiral>> arcs;  // zone 20 on the left
  std::vector<double> aires;                    // signed ring areas, ascending
  int parties;                                  // polygons in GEOS's eyes
};

const std::vector<ZoneQuiSeTouche>& ZonesQuiSeTouchent() {
  static const std::vector<ZoneQuiSeTouche> cas = {
      // Two squares meeting at their corner (10, 10); the second one's arcs
      // chained forward, then backward.
      {"deux carres",
       {{{0, 0}, {0, 10}, {10, 10}},
        {{10, 10}, {10, 20}, {20, 20}},
        {{10, 10}, {20, 10}, {20, 20}},
        {{10, 10}, {10, 0}, {0, 0}}},
       {-100, -100},
       2},
      // A square with a square hole (a diamond) whose corner lies on the
      // outer ring at (0, 5); the hole is one closed arc.
      {"trou touchant",
       {{{0, 0}, {0, 5}},
        {{0, 5}, {3, 8}, {6, 5}, {3, 2}, {0, 5}},
        {{0, 5}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}},
       {-100, 18},
       1},
      // Three triangles meeting at the origin, the chain entering there
      // three times.
      {"trois anneaux",
       {{{4, 1}, {0, 0}},
        {{0, 0}, {-1, 4}, {-4, 1}},
        {{-4, 1}, {0, 0}},
        {{0, 0}, {-1, -4}, {1, -4}, {0, 0}},
        {{1, 4}, {4, 1}},
        {{0, 0}, {1, 4}}},
       {-7.5, -7.5, -4},
       3},
  };
  return cas;
}

class ExportShapefileTest : public TestDocument {
 protected:
  void SetUp() override {
    TestDocument::SetUp();
    // Projected coordinates equal to the stored ones, to read shapes back easily.
    Liens.GeoVersProjection = [](double x, double y, double& X, double& Y) {
      X = x;
      Y = y;
    };
  }
  std::string Exporter(int genre, int projete = 1, int utm = 0, const char* nom = "sortie") {
    const std::string base = Chemin(nom);
    EXPECT_EQ(doc->ExporterShapefile(base.c_str(), genre, projete, utm), 1);
    return base;
  }
  // Zones around squares: outer (0..10) with a hole (3..7) holding an island (4..6).
  void ZonesImbriquees() {
    Creer(0, 3, 10);
    AjouterZone(20, 1, 1, "couronne", 1.5);
    AjouterZone(21, 5, 5, "ile", 2.5);
    AjouterArc({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, 20, 2);  // clockwise already
    AjouterArc({{3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}}, 2, 20);      // the hole, counter-clockwise
    AjouterArc({{4, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 4}}, 21, 20);     // the island
  }
  void Construire(const ZoneQuiSeTouche& c) {
    doc = std::make_unique<CDocumentVecteur>();
    Creer(0, 3, 10);
    AjouterZone(20, 1, 1, c.nom, 1);
    for (const auto& arc : c.arcs) AjouterArc(arc, 20, 2);
  }
};

TEST_F(ExportShapefileTest, AnneauUniqueRendSensHoraire) {
  Creer(0, 2);
  AjouterZone(20, 1, 1);
  AjouterArc({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 20, 2);  // counter-clockwise
  const auto formes = LireShp(Exporter(0));
  ASSERT_EQ(formes.size(), 1u);
  EXPECT_EQ(formes[0].type, 5);
  ASSERT_EQ(formes[0].points.size(), 5u);
  EXPECT_LT(Aire(formes[0].points, 0, 5), 0);  // clockwise
}

// A ring against the 180th meridian from the east, in degrees: its vertices
// on the meridian stay at +180 in the polygon and the lines, so the ring
// keeps its area instead of spanning the whole map; -180 stays -180.
TEST_F(ExportShapefileTest, MeridienDe180DegresGardeSonCote) {
  Creer(0, 2);
  AjouterZone(20, 10790, 5000);
  AjouterZone(21, -10790, 5000);
  AjouterArc({{10780, 4980}, {10800, 4980}, {10800, 5020}, {10780, 5020}, {10780, 4980}}, 20, 2);
  AjouterArc({{-10800, 4980}, {-10780, 4980}, {-10780, 5020}, {-10800, 5020}, {-10800, 4980}}, 21, 2);
  const struct {
    int genre;
    std::size_t forme;
  } cas[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.genre * 10 + static_cast<int>(c.forme));
    const auto formes = LireShp(Exporter(c.genre, 0));
    ASSERT_EQ(formes.size(), 2u);
    const std::vector<CPointQuiral>& p = formes[c.forme].points;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_NEAR(std::fabs(Aire(p, 0, 5)), 20.0 / 60 * 40.0 / 60, 1e-12);
    for (const CPointQuiral& q : p) EXPECT_GE(std::fabs(q.x), 179.5) << q.x;
    const double cote = c.forme == 0 ? 180.0 : -180.0;
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [&](const CPointQuiral& q) { return q.x == cote; }), 2 + (p[0].x == cote));
  }
}

TEST_F(ExportShapefileTest, ChaineDeQuatreArcsNoeudsUneFois) {
  Creer(0, 2);
  AjouterZone(20, 1, 1);
  // A (P to Q), B (R to Q), C (R to S), D (S to P).
  AjouterArc({{0, 0}, {0, 5}, {0, 10}}, 20, 2);
  AjouterArc({{10, 10}, {5, 10}, {0, 10}}, 20, 2);
  AjouterArc({{10, 10}, {10, 0}}, 2, 20);
  AjouterArc({{10, 0}, {0, 0}}, 20, 2);
  const auto formes = LireShp(Exporter(0));
  ASSERT_EQ(formes.size(), 1u);
  const std::vector<CPointQuiral> attendus = {{0, 0}, {0, 5}, {0, 10}, {5, 10}, {10, 10}, {10, 0}, {0, 0}};
  ASSERT_EQ(formes[0].points.size(), attendus.size());
  for (std::size_t i = 0; i < attendus.size(); ++i) {
    EXPECT_EQ(formes[0].points[i].x, attendus[i].x) << i;
    EXPECT_EQ(formes[0].points[i].y, attendus[i].y) << i;
  }
}

TEST_F(ExportShapefileTest, TrouEtIlot) {
  ZonesImbriquees();
  const auto formes = LireShp(Exporter(0));
  ASSERT_EQ(formes.size(), 2u);
  const Forme& couronne = formes[0];
  // The island's arc carries zone 20 on its right side: it is a ring of zone 20 too, inside the hole.
  ASSERT_EQ(couronne.parties.size(), 3u);
  EXPECT_EQ(couronne.parties[0], 0);
  EXPECT_EQ(couronne.parties[1], 5);
  EXPECT_EQ(couronne.parties[2], 10);
  EXPECT_LT(Aire(couronne.points, 0, 5), 0);    // outer: clockwise
  EXPECT_GT(Aire(couronne.points, 5, 10), 0);   // hole: counter-clockwise
  EXPECT_LT(Aire(couronne.points, 10, 15), 0);  // island in the hole: clockwise again
  EXPECT_EQ(formes[1].parties.size(), 1u);
  EXPECT_LT(Aire(formes[1].points, 0, 5), 0);
}

// A zone touching itself at a node gives one ring per loop from that node,
// none passing through a node twice, each oriented as any other ring: outer
// rings clockwise, holes counter-clockwise.
TEST_F(ExportShapefileTest, ZoneQuiSeToucheUnAnneauParBoucle) {
  for (const ZoneQuiSeTouche& c : ZonesQuiSeTouchent()) {
    SCOPED_TRACE(c.nom);
    Construire(c);
    const auto formes = LireShp(Exporter(0));
    ASSERT_EQ(formes.size(), 1u);
    const Forme& f = formes[0];
    ASSERT_EQ(f.parties.size(), c.aires.size());
    std::vector<double> aires;
    for (std::size_t r = 0; r < f.parties.size(); ++r) {
      const std::size_t debut = static_cast<std::size_t>(f.parties[r]);
      const std::size_t fin = r + 1 < f.parties.size() ? static_cast<std::size_t>(f.parties[r + 1]) : f.points.size();
      ASSERT_LT(debut + 3, fin);
      EXPECT_EQ(f.points[debut].x, f.points[fin - 1].x) << "ring " << r << " not closed";
      EXPECT_EQ(f.points[debut].y, f.points[fin - 1].y) << "ring " << r << " not closed";
      for (std::size_t i = debut; i + 1 < fin; ++i)
        for (std::size_t j = i + 1; j + 1 < fin; ++j)
          EXPECT_FALSE(f.points[i].x == f.points[j].x && f.points[i].y == f.points[j].y)
              << "ring " << r << " passes twice through (" << f.points[i].x << ", " << f.points[i].y << ")";
      aires.push_back(Aire(f.points, debut, fin));
    }
    std::sort(aires.begin(), aires.end());
    EXPECT_EQ(aires, c.aires);
  }
}

// The world's countries touch themselves at no node: their polygons are
// written byte for byte as they always were (64-bit FNV-1a digests of the
// exports, in decimal degrees, made before zones touching themselves were
// split into rings).
TEST_F(ExportShapefileTest, PaysSansContactEcritsCommeAvant) {
  auto empreinte = [](const std::string& octets) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (unsigned char c : octets) h = (h ^ c) * 0x100000001b3u;
    return h;
  };
  const struct {
    const char* document;
    std::size_t tailleShp;
    std::uint64_t shp, shx;
  } cas[] = {
      {"Pays110m", 179772, 0xe5e3489959039aa1u, 0xf204e3ceca9d12f4u},
      {"Pays50m", 1611772, 0x1bdf36b618e6639cu, 0x2ff9b71a16f486cdu},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.document);
    doc = std::make_unique<CDocumentVecteur>();
    ASSERT_EQ(doc->LireDocument(test::Source(std::string("tests/data/pays/") + c.document).c_str()), 1);
    const std::string base = Exporter(0, 0, 0, c.document);
    const std::string shp = test::LireOctets(base + ".shp");
    EXPECT_EQ(shp.size(), c.tailleShp);
    EXPECT_EQ(empreinte(shp), c.shp);
    EXPECT_EQ(empreinte(test::LireOctets(base + ".shx")), c.shx);
  }
}

// The ASCII export writes the arcs as they are: a zone touching itself
// changes nothing there.
TEST_F(ExportShapefileTest, ZoneQuiSeToucheAsciiInchange) {
  Construire(ZonesQuiSeTouchent()[0]);
  const std::string f = Chemin("zones.asc");
  ASSERT_EQ(doc->ExporterAscii(f.c_str(), 0, 1, 0, 0), 1);
  EXPECT_EQ(test::LireOctets(f),
            "3\n0.00 0.00\n0.00 10.00\n10.00 10.00\n"
            "3\n10.00 10.00\n10.00 20.00\n20.00 20.00\n"
            "3\n10.00 10.00\n20.00 10.00\n20.00 20.00\n"
            "3\n10.00 10.00\n10.00 0.00\n0.00 0.00\n");
}

// Zone numbers are never reused and grow past any table size: such zones
// give the same polygons as small numbers do.
TEST_F(ExportShapefileTest, GrandsNumerosDeZoneMemesPolygones) {
  ZonesImbriquees();
  const std::string petits = Exporter(0, 1, 0, "petits");
  const int grands[] = {2000000000, 500000};
  for (int i = 0; i < doc->NombreObjets; ++i) doc->NumerosZones[i] = grands[i];
  for (int a = 0; a < doc->NombreArcs; ++a)
    for (int* cote : {&doc->Arcs[a]->ZoneGauche, &doc->Arcs[a]->ZoneDroite})
      if (*cote >= 20) *cote = grands[*cote - 20];
  const std::string gros = Exporter(0, 1, 0, "grands");
  EXPECT_EQ(test::LireOctets(gros + ".shp"), test::LireOctets(petits + ".shp"));
  EXPECT_EQ(test::LireOctets(gros + ".shx"), test::LireOctets(petits + ".shx"));
  EXPECT_EQ(LireShp(gros)[0].parties.size(), 3u);
}

TEST_F(ExportShapefileTest, ZoneOuverteEtAnneauDegenere) {
  Creer(0, 2);
  AjouterZone(20, 1, 1);
  AjouterZone(21, 1, 1);
  AjouterZone(22, 1, 1);
  AjouterArc({{0, 0}, {10, 0}, {10, 10}}, 20, 2);  // never closes
  AjouterArc({{20, 0}, {21, 1}, {20, 0}}, 21, 2);  // three points only: dropped
  AjouterArc({{30, 0}, {30, 10}, {40, 10}, {40, 0}, {30, 0}}, 21, 2);
  AjouterArc({{50, 0}, {50, 10}, {60, 10}, {50, 0}}, 22, 2);
  const auto formes = LireShp(Exporter(0));
  ASSERT_EQ(formes.size(), 3u);  // one record per zone: the dbf rows stay in step
  EXPECT_EQ(formes[0].type, 0);
  EXPECT_EQ(formes[1].numero, 2);
  EXPECT_EQ(formes[1].type, 5);
  EXPECT_EQ(formes[1].parties, std::vector<int>{0});
  EXPECT_EQ(formes[1].points.size(), 5u);
  EXPECT_EQ(formes[1].points[0].x, 30);
  EXPECT_EQ(formes[2].numero, 3);
}

TEST_F(ExportShapefileTest, PointsEtNordUtm) {
  Liens.TypeProjection = [] { return 2; };
  Liens.GeoVersProjection = [](double x, double y, double& X, double& Y) {
    X = x;
    Y = y < 5400 ? 15000000.0 : 5000000.0;  // false northing 10,000,000
  };
  Creer(2, 2);
  AjouterPoint(1, 100, "", 1);
  AjouterPoint(2, 6000, "", 2);
  auto formes = LireShp(Exporter(2, 1, 0));
  ASSERT_EQ(formes.size(), 2u);
  EXPECT_EQ(formes[0].points[0].y, 5000000.0);
  EXPECT_EQ(formes[1].points[0].y, 5000000.0);
  formes = LireShp(Exporter(2, 1, 1));
  EXPECT_EQ(formes[0].points[0].y, 15000000.0);
}

// A geometry file longer than the format's 32-bit count of 16-bit words
// cannot be written: the export stops, says why and leaves no files behind.
// The limit is lowered so that a few points reach it.
TEST_F(ExportShapefileTest, LongueurAuDelaDuFormatRefusee) {
  struct Limite {
    std::int64_t ancienne = fichiers::MotsMaxShapefile;
    ~Limite() { fichiers::MotsMaxShapefile = ancienne; }
  } limite;
  Creer(2, 2);
  for (int i = 0; i < 3; ++i) AjouterPoint(i, 100, "", i);
  fichiers::MotsMaxShapefile = 50 + 3 * 14;  // header, then 3 records of 4 + 10 words: just fits
  EXPECT_EQ(LireShp(Exporter(2, 1, 0, "juste")).size(), 3u);

  AjouterPoint(3, 100, "", 3);
  const std::string base = Chemin("trop");
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->ExporterShapefile(base.c_str(), 2, 1, 0), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte,
            "Le fichier Shapefile d\xe9passerait la taille maximale du format (4 Go) !");
  EXPECT_EQ(test::Boites().Boites()[0].type, MB_OK | MB_ICONEXCLAMATION);
  for (const char* extension : {".shp", ".shx", ".dbf", ".prj"})
    EXPECT_FALSE(plateforme::ExisteChemin((base + extension).c_str())) << extension;
}

TEST_F(ExportShapefileTest, TableAttributaire) {
  Creer(2, 3, 10);
  AjouterPoint(1, 1, "abc", 2.5);
  AjouterPoint(2, 2, "", 12345678901.0);  // does not fit "%16.5f"
  const std::string base = Exporter(2, 0, 0, "pts.shp");
  EXPECT_TRUE(plateforme::ExisteChemin(Chemin("pts.shx").c_str()));
  const std::string dbf = test::LireOctets(base.substr(0, base.size() - 4) + ".dbf");
  ASSERT_EQ(dbf.size(), 97u + 2 * 27 + 1);
  EXPECT_EQ(dbf[0], 3);
  EXPECT_GE(static_cast<unsigned char>(dbf[1]), 120);  // years from 1900
  EXPECT_EQ(Petit(dbf, 4), 2);
  EXPECT_EQ(dbf[8], 97);
  EXPECT_EQ(dbf[10], 27);
  // Reserved bytes stay zero but for the language driver: Windows ANSI 1252.
  EXPECT_EQ(dbf.substr(12, 20), std::string(17, '\0') + "\x57" + std::string(2, '\0'));
  EXPECT_EQ(dbf.substr(32, 12), std::string("Id         C"));
  EXPECT_EQ(dbf[32 + 16], 10);
  EXPECT_EQ(dbf.substr(64, 12), std::string("Valeur     N"));
  EXPECT_EQ(dbf[96], '\x0d');
  EXPECT_EQ(dbf.substr(97, 27), " abc                2.50000");
  EXPECT_EQ(dbf.substr(124, 27), "           12345678901.0000");
  EXPECT_EQ(dbf.back(), '\x1a');
  // The code page beside the table, for the readers that look there first.
  EXPECT_EQ(test::LireOctets(Chemin("pts.cpg")), "1252");
}

TEST_F(ExportShapefileTest, ArcsDeZonesEtExportVide) {
  Creer(0, 2);
  const std::string base = Exporter(1);
  const std::string shp = test::LireOctets(base + ".shp");
  EXPECT_EQ(shp.size(), 100u);
  EXPECT_EQ(Gros(shp, 24), 50);
  EXPECT_EQ(Reel(shp, 36), 0.0);
  EXPECT_EQ(Petit(test::LireOctets(base + ".dbf"), 4), 0);

  AjouterArc({{0, 0}, {1, 1}}, 20, 2);
  AjouterArc({{1, 1}, {2, 0}, {3, 3}}, 20, 2);
  const auto formes = LireShp(Exporter(1));
  ASSERT_EQ(formes.size(), 2u);
  EXPECT_EQ(formes[1].type, 3);
  EXPECT_EQ(formes[1].points.size(), 3u);
  const std::string dbf = test::LireOctets(Chemin("sortie.dbf"));
  EXPECT_EQ(dbf[8], 65);
  EXPECT_EQ(dbf.substr(65 + 17, 17), "        2        ");
}

TEST_F(ExportShapefileTest, FichiersImpossibles) {
  Creer(2, 2);
  EXPECT_EQ(doc->ExporterShapefile("", 2, 0, 0), 0);
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->ExporterShapefile(Chemin("absent/x").c_str(), 2, 0, 0), 0);
  std::filesystem::create_directories(Chemin("p.prj"));
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->ExporterShapefile(Chemin("p").c_str(), 2, 0, 0), 0);  // the ".prj" is reported
  ASSERT_EQ(test::Boites().Boites().size(), 2u);
  // The code page likewise.
  std::filesystem::create_directories(Chemin("q.cpg"));
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->ExporterShapefile(Chemin("q").c_str(), 2, 0, 0), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 3u);
  EXPECT_NE(test::Boites().Boites()[2].texte.find("q.cpg"), std::string::npos) << test::Boites().Boites()[2].texte;
}

// A kind of shape the document's objects cannot give is refused before any
// file is written.
TEST_F(ExportShapefileTest, CombinaisonSansFormeRefusee) {
  const struct {
    int choix, genre;  // graphic choice (0 zones, 1 lines, 2 points), exported kind (0 polygons, 1 lines, 2 points)
  } cas[] = {{2, 1}, {2, 0}, {1, 0}, {1, 2}, {0, 3}};
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << "choix " << c.choix << ", genre " << c.genre);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(c.choix, 3);
    if (c.choix == 2) AjouterPoint(60, 5400, "a", 1);
    if (c.choix == 1) AjouterLigne({{0, 5400}, {60, 5460}}, "a", 1);
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(doc->ExporterShapefile(Chemin("refus").c_str(), c.genre, 0, 0), 0);
    ASSERT_FALSE(test::Boites().Boites().empty());
    EXPECT_EQ(test::Boites().Boites().back().type & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
    for (const char* e : {".shp", ".shx", ".dbf", ".cpg", ".prj"})
      EXPECT_FALSE(std::filesystem::exists(Chemin("refus") + e)) << e;
  }
}

// A geometry file that cannot be created leaves no attribute table behind.
TEST_F(ExportShapefileTest, GeometrieImpossibleRetireLaTable) {
  Creer(2, 2);
  AjouterPoint(60, 5400, "", 1);
  std::filesystem::create_directories(Chemin("t.shp"));
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->ExporterShapefile(Chemin("t").c_str(), 2, 0, 0), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find("t.shp"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Chemin("t.dbf")));
  EXPECT_FALSE(std::filesystem::exists(Chemin("t.shx")));
  EXPECT_FALSE(std::filesystem::exists(Chemin("t.cpg")));
}

// Real readers: GDAL's ogrinfo and shapelib's shpdump and dbfdump.
class ExportShapefileInterop : public ExportShapefileTest {
 protected:
  void SetUp() override {
    ExportShapefileTest::SetUp();
    if (!test::OutilPresent("ogrinfo") || !test::OutilPresent("shpdump") || !test::OutilPresent("dbfdump"))
      GTEST_SKIP() << "gdal-bin or shapelib missing";
  }
  // shpdump and dbfdump read the export without complaint; their outputs.
  std::string Shapelib(const std::string& base, std::string& dbf) {
    int code = -1;
    const std::string shp = test::Executer("shpdump -validate " + base + ".shp 2>&1", &code);
    EXPECT_EQ(code, 0) << shp;
    EXPECT_EQ(shp.find("rror"), std::string::npos) << shp;
    dbf = test::Executer("dbfdump " + base + ".dbf 2>&1", &code);
    EXPECT_EQ(code, 0) << dbf;
    return shp;
  }
  std::string Ogr(const std::string& arguments) {
    int code = -1;
    const std::string sortie = test::Executer("ogrinfo -ro " + arguments + " 2>&1", &code);
    EXPECT_EQ(code, 0) << sortie;
    return sortie;
  }
};

TEST_F(ExportShapefileInterop, PolygonesLusParOgrEtShapelib) {
  ZonesImbriquees();
  const std::string base = Exporter(0, 0);  // decimal degrees: the .prj is geographic
  const std::string resume = Ogr("-al -so " + base + ".shp");
  EXPECT_NE(resume.find("Geometry: Polygon"), std::string::npos) << resume;
  EXPECT_NE(resume.find("Feature Count: 2"), std::string::npos) << resume;
  EXPECT_NE(resume.find("Id: String (10.0)"), std::string::npos) << resume;
  EXPECT_NE(resume.find("Valeur: Real (16.5)"), std::string::npos) << resume;
  EXPECT_NE(resume.find("WGS"), std::string::npos) << resume;
  const std::string valide =
      Ogr("-dialect SQLite -sql \"SELECT ST_IsValid(geometry) AS v FROM sortie\" " + base + ".shp");
  EXPECT_EQ(valide.find("v (Integer) = 0"), std::string::npos) << valide;
  EXPECT_NE(valide.find("v (Integer) = 1"), std::string::npos) << valide;
  const std::string toutes = Ogr("-al " + base + ".shp");
  EXPECT_NE(toutes.find("Id (String) = couronne"), std::string::npos) << toutes;
  EXPECT_NE(toutes.find("Valeur (Real) = 2.5"), std::string::npos) << toutes;

  const std::string shp = test::Executer("shpdump -validate " + base + ".shp 2>&1");
  EXPECT_NE(shp.find("Shapefile Type: Polygon   # of Shapes: 2"), std::string::npos) << shp;
  EXPECT_EQ(shp.find("rror"), std::string::npos) << shp;
  // The rings of the first shape as shpdump prints them: outer clockwise, the
  // hole counter-clockwise, the island in the hole clockwise.
  std::vector<std::vector<CPointQuiral>> anneaux;
  std::istringstream lignes(shp.substr(shp.find("Shape:0"), shp.find("Shape:1") - shp.find("Shape:0")));
  for (std::string ligne; std::getline(lignes, ligne);) {
    const std::size_t ouvre = ligne.find('(');
    if (ouvre == std::string::npos || ligne.find("Bounds") != std::string::npos ||
        ligne.find("to (") != std::string::npos)
      continue;
    double x, y;
    if (std::sscanf(ligne.c_str() + ouvre, "(%lf,%lf", &x, &y) != 2) continue;
    if (ligne.find("Ring") != std::string::npos) anneaux.emplace_back();
    if (!anneaux.empty()) anneaux.back().push_back({x, y});
  }
  ASSERT_EQ(anneaux.size(), 3u) << shp;
  EXPECT_LT(Aire(anneaux[0], 0, anneaux[0].size()), 0);
  EXPECT_GT(Aire(anneaux[1], 0, anneaux[1].size()), 0);
  EXPECT_LT(Aire(anneaux[2], 0, anneaux[2].size()), 0);
  const std::string dbf = test::Executer("dbfdump " + base + ".dbf 2>&1");
  EXPECT_NE(dbf.find("couronne"), std::string::npos) << dbf;
  EXPECT_NE(dbf.find("2.50000"), std::string::npos) << dbf;
}

TEST_F(ExportShapefileInterop, LignesEtPoints) {
  Creer(1, 2);
  AjouterLigne({{60, 5340}, {120, 5400}, {180, 5300}}, "", 7);
  AjouterLigne({{0, 5400}, {60, 5400}}, "", 8);
  std::string base = Exporter(1, 0);
  std::string resume = Ogr("-al -so " + base + ".shp");
  EXPECT_NE(resume.find("Geometry: Line String"), std::string::npos) << resume;
  EXPECT_NE(resume.find("Feature Count: 2"), std::string::npos) << resume;
  EXPECT_NE(resume.find("Extent: (0.000000, 0.000000) - (3.000000, 1.666667)"), std::string::npos) << resume;

  std::string dbf;
  std::string shp = Shapelib(base, dbf);
  EXPECT_NE(shp.find("Shapefile Type: Arc   # of Shapes: 2"), std::string::npos) << shp;
  EXPECT_NE(dbf.find("8.00000"), std::string::npos) << dbf;

  doc->Reinitialiser();
  Creer(2, 1, 8);
  AjouterPoint(60, 5400, "nord");
  base = Exporter(2, 0, 0, "points");
  resume = Ogr("-al " + base + ".shp");
  EXPECT_NE(resume.find("POINT (1 0)"), std::string::npos) << resume;
  EXPECT_NE(resume.find("Id (String) = nord"), std::string::npos) << resume;
  shp = Shapelib(base, dbf);
  EXPECT_NE(shp.find("Shapefile Type: Point   # of Shapes: 1"), std::string::npos) << shp;
  EXPECT_NE(dbf.find("nord"), std::string::npos) << dbf;

  // The arcs of a zones document as polylines, numbered in the table.
  doc->Reinitialiser();
  Creer(0, 2);
  AjouterZone(20, 1, 1, "", 5);
  AjouterArc({{0, 5400}, {60, 5400}, {60, 5340}}, 20, 2);
  AjouterArc({{60, 5340}, {0, 5400}}, 20, 2);
  base = Exporter(1, 0, 0, "arcs");
  resume = Ogr("-al " + base + ".shp");
  EXPECT_NE(resume.find("Feature Count: 2"), std::string::npos) << resume;
  EXPECT_NE(resume.find("Id (String) = 2"), std::string::npos) << resume;
  shp = Shapelib(base, dbf);
  EXPECT_NE(shp.find("# of Shapes: 2"), std::string::npos) << shp;

  // The zones' centroids as points.
  base = Exporter(2, 0, 0, "centroides");
  resume = Ogr("-al -so " + base + ".shp");
  EXPECT_NE(resume.find("Geometry: Point"), std::string::npos) << resume;
  EXPECT_NE(resume.find("Feature Count: 1"), std::string::npos) << resume;
  Shapelib(base, dbf);
  EXPECT_NE(dbf.find("5.00000"), std::string::npos) << dbf;
}

// GEOS through GDAL takes each zone touching itself as valid, in as many
// polygons as it has parts.
TEST_F(ExportShapefileInterop, ZoneQuiSeToucheValideSelonGeos) {
  for (const ZoneQuiSeTouche& c : ZonesQuiSeTouchent()) {
    SCOPED_TRACE(c.nom);
    Construire(c);
    const std::string base = Exporter(0, 0, 0, "touche");
    std::string dbf;
    Shapelib(base, dbf);
    const std::string sortie =
        Ogr("-dialect SQLite -sql \"SELECT ST_IsValid(geometry) AS v, ST_NumGeometries(geometry) AS n FROM touche\" " +
            base + ".shp");
    EXPECT_NE(sortie.find("v (Integer) = 1"), std::string::npos) << sortie;
    EXPECT_NE(sortie.find("n (Integer) = " + std::to_string(c.parties)), std::string::npos) << sortie;
  }
}

// The keys are in code page 1252 and the table says so: GDAL gives the
// accented names back as they were typed, the signs only 1252 has (euro, OE,
// S with caron, curly quotes, en dash) included.
TEST_F(ExportShapefileInterop, NomsAccentuesLusCommeEcrits) {
  Creer(2, 1, 12);
  AjouterPoint(60, 5400, "Cata\xf1o");
  AjouterPoint(120, 5400, "Bogot\xe1");
  AjouterPoint(180, 5400, "\xc9vry-\xeele");
  AjouterPoint(240, 5400, "M\xfcnchen");
  AjouterPoint(300, 5400, "5 \x80");
  AjouterPoint(360, 5400, "\x8cuvre");
  AjouterPoint(420, 5400, "\x8aibenik");
  AjouterPoint(480, 5400, "\x93" "a\x94 \x96 b");
  const std::string sortie = Ogr("-al " + Exporter(2, 0, 0, "noms") + ".shp");
  for (const char* nom : {"Cata\xc3\xb1o", "Bogot\xc3\xa1", "\xc3\x89vry-\xc3\xaele", "M\xc3\xbcnchen", "5 \xe2\x82\xac",
                          "\xc5\x92uvre", "\xc5\xa0ibenik", "\xe2\x80\x9c" "a\xe2\x80\x9d \xe2\x80\x93 b"})
    EXPECT_NE(sortie.find(std::string("Id (String) = ") + nom + "\n"), std::string::npos) << nom << "\n" << sortie;
}

}  // namespace
