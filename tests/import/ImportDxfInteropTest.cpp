// Document > Import > DXF beside GDAL's reading of the same files: DXF
// written by ezdxf (R12 and R2000) and by GDAL itself.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "database/LecteurDxf.h"
#include "geodesy/Projection.h"
#include "import/CalquesDxf.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 1, kZones = 2, kLignes = 3;

// A point or a line, in decimal degrees.
struct Geometrie {
  bool point = false;
  std::vector<double> xy;
  // Orders geometries so both lists sort the same way before they are compared: by kind, then
  // vertex count, then first vertex rounded to a millionth of a degree, so tiny differences
  // between the two readers do not change the order. It reads xy[0] and xy[1], so every geometry
  // must hold at least one vertex.
  bool operator<(const Geometrie& autre) const {
    auto cle = [](const Geometrie& g) {
      return std::make_tuple(g.point, g.xy.size(), std::round(g.xy[0] * 1e6), std::round(g.xy[1] * 1e6));
    };
    return cle(*this) < cle(autre);
  }
};

// The echo prints "oui" only when python3 can import ezdxf, so any other output, like a missing
// ogr2ogr, makes the interop tests skip.
bool OutilsPresents() {
  return test::OutilPresent("ogr2ogr") &&
         test::Executer("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null && echo oui") == "oui\n";
}

// GDAL's geometries of the file, without the entities the import does not
// read; lines split into the import's arcs of at most 1000 vertices.
std::vector<Geometrie> SelonGdal(const std::string& dxf, bool points, const std::string& ou = "") {
  // Entity classes that GDAL reports but the import does not turn into points or arcs; their rows
  // are dropped so both sides describe the same entities.
  static const std::set<std::string> nonLues = {"AcDbMText", "AcDbPolyline", "AcDbHatch", "AcDbCircle", "AcDbArc",
                                                "AcDbBlockReference"};
  int code = -1;
  // Runs the helper script on the file, with the optional attribute filter quoted as its second
  // argument. Stderr is discarded and the exit code is checked without stopping the test, so a
  // failing script shows up as a size mismatch in Comparer.
  const std::string sortie = test::Executer("/usr/bin/python3 '" + test::Source("tools/dxf/geometries_ogr.py") + "' '" +
                                                dxf + "'" + (ou.empty() ? "" : " \"" + ou + "\"") + " 2>/dev/null",
                                            &code);
  EXPECT_EQ(code, 0);
  std::vector<Geometrie> g;
  std::istringstream lignes(sortie);
  std::string ligne;
  while (std::getline(lignes, ligne)) {
    std::istringstream l(ligne);
    std::string classe, genre;
    // Each row starts with the GDAL class and the geometry kind; a POINT row then carries x y, and
    // any other row a vertex count n followed by n pairs.
    l >> classe >> genre;
    if (nonLues.count(classe)) continue;
    if (genre == "POINT") {
      Geometrie p;
      p.point = true;
      p.xy.resize(2);
      l >> p.xy[0] >> p.xy[1];
      if (points) g.push_back(p);
      continue;
    }
    int n = 0;
    l >> n;
    // A count of 0 gives an empty vector and no arc below.
    std::vector<double> xy(2 * static_cast<std::size_t>(n));
    for (double& v : xy) l >> v;
    // A points comparison drops every line, and a lines comparison drops every point above, since
    // each import type builds only one kind.
    if (points) continue;
    // Splits like the import: pieces of at most MaxSommets vertices, each starting on the last
    // vertex of the one before, hence the step of MaxSommets - 1. With 1000 and n = 2500 the
    // pieces are [0,1000), [999,1999) and [1998,2500), of 1000, 1000 and 502 vertices; n = 1000
    // gives one piece because 999 + 1 < 1000 fails, and n = 1 gives none.
    for (int debut = 0; debut + 1 < n; debut += CArc::MaxSommets - 1) {
      const int fin = std::min(n, debut + CArc::MaxSommets);
      Geometrie arc;
      arc.xy.assign(xy.begin() + 2 * debut, xy.begin() + 2 * fin);
      g.push_back(arc);
    }
  }
  // Sorting makes the comparison independent of the order of entities in the file.
  std::sort(g.begin(), g.end());
  return g;
}

std::vector<Geometrie> SelonImport() {
  const CDocumentVecteur& d = DocumentCourant;
  std::vector<Geometrie> g;
  // Document coordinates are in minutes, with y counted south from the north pole. So x / 60 is
  // the longitude and (5400 - y) / 60 the latitude: y = 2700 is 45 degrees north and y = 6600 is
  // 20 degrees south.
  auto degres = [](double x, double y, std::vector<double>& xy) {
    xy.push_back(x / 60.0);
    xy.push_back((5400.0 - y) / 60.0);
  };
  // A points document keeps one x y pair per object in Coordonnees; any other type is read through
  // its arcs.
  if (d.TypeGraphique == kPoints) {
    for (int i = 0; i < d.NombreObjets; ++i) {
      Geometrie p;
      p.point = true;
      degres(d.Coordonnees[2 * i], d.Coordonnees[2 * i + 1], p.xy);
      g.push_back(p);
    }
  } else {
    for (int a = 0; a < d.NombreArcs; ++a) {
      Geometrie arc;
      for (int s = 0; s < d.Arcs[a]->NombreSommets; ++s) {
        double x, y;
        d.Arcs[a]->LireSommet(s, x, y);
        degres(x, y, arc.xy);
      }
      g.push_back(arc);
    }
  }
  std::sort(g.begin(), g.end());
  return g;
}

void Comparer(const std::vector<Geometrie>& attendu, const std::vector<Geometrie>& lu) {
  // An ASSERT in this void helper returns only from Comparer; the test is marked failed and goes
  // on to its next case.
  ASSERT_EQ(lu.size(), attendu.size());
  for (std::size_t k = 0; k < lu.size(); ++k) {
    ASSERT_EQ(lu[k].point, attendu[k].point) << k;
    ASSERT_EQ(lu[k].xy.size(), attendu[k].xy.size()) << k;
    // The tolerance is 1e-9 degrees; k and c name the geometry and coordinate that differ.
    for (std::size_t c = 0; c < lu[k].xy.size(); ++c) ASSERT_NEAR(lu[k].xy[c], attendu[k].xy[c], 1e-9) << k << " " << c;
  }
}

struct Dxf {
  std::string dossier = test::Temporaire();
  CProjection degres;
  Dxf() {
    // Language 2 holds for the fixture's life; the destructor restores 0 and empties the current
    // document, so the next test starts with none open.
    Environnement.DefinirLangue(2);
    // Decimal degrees, so DXF coordinates are taken as longitude and latitude.
    degres.DefinirDegresDecimaux();
  }
  ~Dxf() {
    DocumentCourant.Reinitialiser();
    Environnement.DefinirLangue(0);
  }
  std::string Ezdxf(const char* version) {
    // The file is named after the version, e.g. R12.dxf; the script receives the version and the
    // path.
    const std::string chemin = dossier + "/" + version + ".dxf";
    int code = -1;
    test::Executer("/usr/bin/python3 '" + test::Source("tools/dxf/ecrire_dxf_import.py") + "' " + version + " '" +
                       chemin + "'",
                   &code);
    EXPECT_EQ(code, 0);
    return chemin;
  }
  std::string Gdal() {
    const std::string source = dossier + "/source.geojson";
    // Two points, one of them with an OGR_STYLE label, a three-vertex line and a closed polygon;
    // ogr2ogr then writes them as DXF.
    test::EcrireOctets(source,
                       R"j({"type":"FeatureCollection","features":[)j"
                       R"j({"type":"Feature","properties":{"OGR_STYLE":"LABEL(f:\"Arial\",t:\"Paris\")"},)j"
                       R"j("geometry":{"type":"Point","coordinates":[2.35,48.85]}},)j"
                       R"j({"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[-3.7,40.4]}},)j"
                       R"j({"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[0,0],[1,1],[2,0]]}},)j"
                       R"j({"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[[[10,45],[12,45],[11,47],[10,45]]]}})j"
                       "]}");
    const std::string chemin = dossier + "/gdal.dxf";
    int code = -1;
    test::Executer("ogr2ogr -f DXF '" + chemin + "' '" + source + "' 2>/dev/null", &code);
    EXPECT_EQ(code, 0);
    return chemin;
  }
  int Importer(const std::string& chemin, int type, int choix = 0, const unsigned char* marques = nullptr) {
    // choix and marques select layers, choix 1 with one mark per layer. The last argument is the
    // key width: TextesEnClesEtPolyligneDeMilleSommets sets it to 10 and gets a text cut to ten
    // characters.
    return DocumentCourant.ImporterDxf(chemin.c_str(), degres, choix, marques, "dxf", "", 0, type, 1, 40);
  }
};

}  // namespace

TEST(ImportDxf, InteropCommeGdalAuxEntitesPres) {
  if (!OutilsPresents()) GTEST_SKIP() << "ezdxf or ogr2ogr missing";
  Dxf d;
  // Each file is imported as points, then as lines; every import replaces the current document and
  // must return 1 and leave it open.
  for (const std::string& chemin : {d.Ezdxf("R12"), d.Ezdxf("R2000"), d.Gdal()}) {
    SCOPED_TRACE(chemin);
    for (int type : {kPoints, kLignes}) {
      SCOPED_TRACE(type);
      ASSERT_EQ(d.Importer(chemin, type), 1);
      EXPECT_TRUE(DocumentCourant.Ouvert);
      Comparer(SelonGdal(chemin, type == kPoints), SelonImport());
      if (type == kLignes) {
        // In a lines document each arc is its own object.
        EXPECT_EQ(DocumentCourant.NombreObjets, DocumentCourant.NombreArcs);
      }
    }
  }
}

TEST(ImportDxf, InteropCalqueChoisiCommeGdal) {
  if (!OutilsPresents()) GTEST_SKIP() << "ezdxf or ogr2ogr missing";
  Dxf d;
  const std::string chemin = d.Ezdxf("R12");
  CalquesDxf table;
  // Lists the file's layers by feeding each code/value pair that LecteurDxf reads to CalquesDxf.
  std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char valeur[LecteurDxf::kTailleLigne];
  int code = 0;
  while (LecteurDxf::LirePaire(f, code, valeur)) table.Paire(code, valeur);
  std::fclose(f);
  // One mark per layer, in the order of Noms(); only layer "B" is marked, so only it is imported
  // with choix 1.
  unsigned char marques[CalquesDxf::kCalquesMax] = {};
  const auto b = std::find(table.Noms().begin(), table.Noms().end(), "B");
  ASSERT_NE(b, table.Noms().end());
  marques[b - table.Noms().begin()] = 1;
  for (int type : {kPoints, kLignes}) {
    ASSERT_EQ(d.Importer(chemin, type, 1, marques), 1);
    // GDAL is filtered on the same layer.
    Comparer(SelonGdal(chemin, type == kPoints, "Layer='B'"), SelonImport());
  }
}

TEST(ImportDxf, ZonesSansZonesEtLignesEnPoints) {
  Dxf d;
  const std::string chemin = d.dossier + "/lignes.dxf";
  // A closed polyline of three vertices, a polyline of one, and a LINE.
  test::EcrireOctets(chemin,
                     "  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n  8\nA\n 70\n     1\n  0\nVERTEX\n 10\n1\n 20\n1\n"
                     "  0\nVERTEX\n 10\n2\n 20\n1\n  0\nVERTEX\n 10\n2\n 20\n2\n  0\nSEQEND\n  0\nPOLYLINE\n 70\n0\n"
                     "  0\nVERTEX\n 10\n5\n 20\n5\n  0\nSEQEND\n  0\nLINE \n  8\nA\n 10\n0\n 20\n0\n 11\n3\n 21\n4\n"
                     "  0\nENDSEC\n  0\nEOF\n");
  // Lines imported as zones: the arcs are kept, no zone object is made, and both sides of each arc
  // stay at zone 0.
  ASSERT_EQ(d.Importer(chemin, kZones), 1);
  const CDocumentVecteur& doc = DocumentCourant;
  EXPECT_EQ(doc.NombreObjets, 0);
  // The one-vertex polyline gives no arc, which leaves the closed polyline and the LINE, even
  // though the LINE's entity name carries a trailing blank.
  ASSERT_EQ(doc.NombreArcs, 2);
  for (int a = 0; a < 2; ++a) {
    EXPECT_EQ(doc.Arcs[a]->ZoneGauche, 0);
    EXPECT_EQ(doc.Arcs[a]->ZoneDroite, 0);
  }
  // The closed polyline comes back to its first vertex.
  ASSERT_EQ(doc.Arcs[0]->NombreSommets, 4);
  double x, y;
  doc.Arcs[0]->LireSommet(3, x, y);
  // The closing vertex is the first one, at (1, 1) degrees: x = 60 minutes and y = 5400 - 60 =
  // 5340.
  EXPECT_DOUBLE_EQ(x, 60);
  EXPECT_DOUBLE_EQ(y, 5340);
  EXPECT_EQ(doc.Arcs[1]->NombreSommets, 2);
  // The file holds no point entity; the points import still succeeds and opens an empty document.
  ASSERT_EQ(d.Importer(chemin, kPoints), 1);
  EXPECT_TRUE(DocumentCourant.Ouvert);
  EXPECT_EQ(DocumentCourant.NombreObjets, 0);
  // An empty name or path builds nothing and says nothing.
  EXPECT_EQ(DocumentCourant.ImporterDxf(chemin.c_str(), d.degres, 0, nullptr, "", "", 0, 3, 1, 40), 0);
  EXPECT_EQ(DocumentCourant.ImporterDxf("", d.degres, 0, nullptr, "n", "", 0, 3, 1, 40), 0);
  EXPECT_FALSE(DocumentCourant.Ouvert);
}

TEST(ImportDxf, TextesEnClesEtPolyligneDeMilleSommets) {
  Dxf d;
  const std::string chemin = d.dossier + "/textes.dxf";
  std::string s = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\nA\n10\n2\n20\n3\n1\nune ville au long nom\n0\nPOLYLINE\n8\nA\n";
  // 1000 VERTEX records, with x from 0 to 999.
  for (int i = 0; i < 1000; ++i) s += "0\nVERTEX\n8\nA\n10\n" + std::to_string(i) + "\n20\n0\n";
  s += "0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
  test::EcrireOctets(chemin, s);
  // Name "t", points, key width 10: the TEXT entity becomes one point keyed by its text cut to ten
  // characters, with value 0.
  ASSERT_EQ(DocumentCourant.ImporterDxf(chemin.c_str(), d.degres, 0, nullptr, "t", "", 0, kPoints, 3, 10), 1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 1);
  EXPECT_EQ(std::string(DocumentCourant.Cles, 10), "une ville ");
  EXPECT_EQ(DocumentCourant.Valeurs[0], 0.0);
  // A polyline of exactly 1000 vertices is one arc; no arc of one vertex follows.
  ASSERT_EQ(d.Importer(chemin, kLignes), 1);
  ASSERT_EQ(DocumentCourant.NombreArcs, 1);
  EXPECT_EQ(DocumentCourant.Arcs[0]->NombreSommets, 1000);
}
