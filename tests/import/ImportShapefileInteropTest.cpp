// Document > Import > Shapefile beside GDAL: files written by ogr2ogr (the
// world-atlas 1:50m countries, hand-made GeoJSON with holes, several outer
// rings, multipoints, long lines, Z, M and ZM, null geometries) and by
// shapelib. Objects and arcs against the features, rings and points ogrinfo
// reads; keys row by row; then the document exported again as a Shapefile:
// its polygons' areas (EPSG:6933) and names against the source's.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Projection.h"
#include "tests/common/Test.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One feature as ogrinfo gives it: its name and the point count of each
// ring, part or point (a point counts 1); empty for a null geometry.
struct Entite {
  std::string nom;
  // One count per ring or line part, and 1 per point.
  std::vector<int> parties;
  // Set when the WKT names POLYGON. Such a feature makes one object whatever its number of rings.
  bool polygone = false;
};

// The features of a layer from ogrinfo's ISO WKT.
std::vector<Entite> SelonOgrinfo(const std::string& shp) {
  // With -geom=ISO_WKT, Z and M forms print as "POLYGON Z" or "LINESTRING ZM". The prefix tests
  // below still match these.
  const std::string sortie = test::Executer("ogrinfo -q -al -geom=ISO_WKT '" + shp + "'");
  std::vector<Entite> entites;
  std::istringstream lignes(sortie);
  std::string ligne;
  while (std::getline(lignes, ligne)) {
    // Each "OGRFeature(" line opens a feature. Lines before the first one are skipped just below.
    if (ligne.rfind("OGRFeature(", 0) == 0) {
      entites.emplace_back();
      continue;
    }
    if (entites.empty()) continue;
    Entite& e = entites.back();
    const std::size_t nom = ligne.find("name (String) = ");
    if (nom != std::string::npos) {
      // 16 is the length of "name (String) = ".
      e.nom = ligne.substr(nom + 16);
      continue;
    }
    std::size_t debut = ligne.find_first_not_of(' ');
    if (debut == std::string::npos) continue;
    const std::string wkt = ligne.substr(debut);
    const bool geometrie = wkt.rfind("POINT", 0) == 0 || wkt.rfind("MULTIPOINT", 0) == 0 ||
                           wkt.rfind("LINESTRING", 0) == 0 || wkt.rfind("MULTILINESTRING", 0) == 0 ||
                           wkt.rfind("POLYGON", 0) == 0 || wkt.rfind("MULTIPOLYGON", 0) == 0;
    // Attribute lines and EMPTY geometries are skipped, so a null geometry leaves parties empty.
    if (!geometrie || wkt.find("EMPTY") != std::string::npos) continue;
    e.polygone = wkt.find("POLYGON") != std::string::npos;
    const bool points = wkt.find("POINT") != std::string::npos;
    // Innermost lists: rings or parts; for points, each coordinate.
    int n = 0;
    bool dedans = false;
    for (char c : wkt) {
      // Each '(' restarts the count, so only innermost lists are counted. For POLYGON ((0 0,10
      // 0,10 10,0 10,0 0),(2 2,...)), the first ')' pushes 5 and clears dedans. The outer ')' and
      // the comma between rings are then ignored until the next '(' starts the second ring.
      if (c == '(') {
        dedans = true;
        n = 1;
      } else if (c == ',' && dedans) {
        // For points each coordinate counts as one part. Inside MULTIPOINT ((3 4 1),(5 6 2)) every
        // ')' pushes 1, and in the form without inner brackets each comma and the closing bracket
        // push 1.
        if (points) e.parties.push_back(1);
        else ++n;
      } else if (c == ')' && dedans) {
        e.parties.push_back(points ? 1 : n);
        dedans = false;
      }
    }
  }
  return entites;
}

// Arcs hold at most 1000 vertices and share end vertices, so each further arc adds 999 new ones. k
// = 1001 gives 1 + 999/999 = 2, and k = 2500 gives 1 + 2498/999 = 3.
int ArcsDePartie(int k) { return k <= 1000 ? 1 : 1 + (k - 1000 + 998) / 999; }

// Latin-1 bytes as UTF-8, as ogrinfo prints them.
std::string EnUtf8(const std::string& s) {
  std::string r;
  for (unsigned char c : s) {
    // Bytes of 0x80 and above become two bytes: 0xE9 gives 0xC0|3 = 0xC3 and then 0x80|0x29 =
    // 0xA9.
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else {
      r += static_cast<char>(0xC0 | (c >> 6));
      r += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return r;
}

std::string Cle(int i) {
  const CDocumentVecteur& d = DocumentCourant;
  // Key i is TailleCle bytes at offset i·TailleCle in Cles, with no terminator.
  std::string cle(d.Cles + static_cast<std::size_t>(i) * d.TailleCle, static_cast<std::size_t>(d.TailleCle));
  // Trailing blanks are dropped. An all-blank key gives npos + 1 = 0, an empty string.
  return cle.substr(0, cle.find_last_not_of(' ') + 1);
}

// A closed five-point square. The outer ring runs counter-clockwise (east first) and the hole
// clockwise (north first).
std::string Anneau(double x, double y, double cote, bool trou = false) {
  char t[300];
  if (trou)
    std::snprintf(t, sizeof t, "[[%g,%g],[%g,%g],[%g,%g],[%g,%g],[%g,%g]]", x, y, x, y + cote, x + cote, y + cote,
                  x + cote, y, x, y);
  else
    std::snprintf(t, sizeof t, "[[%g,%g],[%g,%g],[%g,%g],[%g,%g],[%g,%g]]", x, y, x + cote, y, x + cote, y + cote, x,
                  y + cote, x, y);
  return t;
}

// The geometry text is inserted as is, so "null" gives a null-geometry feature.
std::string Entites(const std::vector<std::pair<std::string, std::string>>& entites) {
  std::string s = "{\"type\":\"FeatureCollection\",\"features\":[";
  for (std::size_t i = 0; i < entites.size(); ++i)
    s += (i ? "," : "") + std::string("{\"type\":\"Feature\",\"properties\":{\"name\":\"") + entites[i].first +
         "\"},\"geometry\":" + entites[i].second + "}";
  return s + "]}";
}

// n vertices 0.01° apart in x from −10, with y = 20 + sin(0.1·i) and a constant z. 2500 vertices
// give three arcs.
std::string LigneLongue(int n, double z) {
  std::string s = "{\"type\":\"LineString\",\"coordinates\":[";
  for (int i = 0; i < n; ++i) {
    char t[80];
    std::snprintf(t, sizeof t, "%s[%.4f,%.4f,%g]", i ? "," : "", -10 + i * 0.01, 20 + std::sin(i * 0.1), z);
    s += t;
  }
  return s + "]}";
}

}  // namespace

TEST(ImportShapefileInterop, FichiersDeGdalEtDeShapelib) {
  if (!test::OutilPresent("ogr2ogr") || !test::OutilPresent("shpcreate")) GTEST_SKIP() << "gdal-bin or shapelib missing";
  Environnement.DefinirLangue(2);
  const std::string dossier = test::Temporaire();
  const std::string polygones = Entites({
      {"nul", "null"},
      {"trou", "{\"type\":\"Polygon\",\"coordinates\":[" + Anneau(0, 0, 10) + "," + Anneau(2, 2, 3, true) + "]}"},
      {"nul2", "null"},
      {"deux", "{\"type\":\"MultiPolygon\",\"coordinates\":[[" + Anneau(20, 0, 4) + "],[" + Anneau(30, 5, 2) + "]]}"},
  });
  // The null feature comes first, so the features that follow must still get their own names.
  const std::string lignes = Entites({{"nul", "null"}, {"longue", LigneLongue(2500, 3)}, {"courte", LigneLongue(3, 1)}});
  const std::string points = Entites({
      {"p", "{\"type\":\"Point\",\"coordinates\":[1.5,2.5,7]}"},
      {"nul", "null"},
      {"mp", "{\"type\":\"MultiPoint\",\"coordinates\":[[3,4,1],[5,6,2],[7,8,3]]}"},
  });
  test::EcrireOctets(dossier + "/polygones.geojson", polygones);
  test::EcrireOctets(dossier + "/lignes.geojson", lignes);
  test::EcrireOctets(dossier + "/points.geojson", points);
  // shapelib: a ring of 2,500 points and a line of 1,001, with C and N fields.
  {
    std::string anneau, ligne;
    for (int i = 0; i < 2500; ++i) {
      // t runs from 0 to −2π, so the ring turns clockwise.
      const double t = -2 * M_PI * i / 2499;
      char p[80];
      // The last vertex is set to (41, 10), the first vertex's exact value, so the ring closes
      // without trigonometric rounding.
      std::snprintf(p, sizeof p, " %.6f %.6f", i == 2499 ? 40.0 + 1 : 40 + std::cos(t), 10 + (i == 2499 ? 0 : std::sin(t)));
      anneau += p;
    }
    for (int i = 0; i < 1001; ++i) {
      char p[80];
      // 1001 points give two arcs, of 1000 and 2 vertices.
      std::snprintf(p, sizeof p, " %.4f %.4f", 50 + i * 0.001, 5 + 0.0);
      ligne += p;
    }
    const std::string a = dossier + "/anneau", l = dossier + "/ligne";
    // Each coordinate pair in anneau begins with a blank, so the pairs follow shpadd's file
    // argument directly. The table has a 12-character name field and a numeric field with 10
    // digits, 2 of them decimals.
    test::Executer("shpcreate '" + a + "' polygon && shpadd '" + a + "'" + anneau + " && dbfcreate '" + a +
                   "' -s name 12 -n surface 10 2 && dbfadd '" + a + "' Cercle 3.14");
    test::Executer("shpcreate '" + l + "' arc && shpadd '" + l + "'" + ligne + " && dbfcreate '" + l +
                   "' -s name 12 -n longueur 10 2 && dbfadd '" + l + "' Trait 1.0");
  }
  struct Cas {
    const char* nom;
    std::string commande;  // makes <dossier>/<nom>.shp ("" for the shapelib files)
    // Passed as the import's kind. The counting below treats 2 as one object per point and 1 as
    // one object per arc.
    int genre;
    // Only the polygon cases are exported and compared by area.
    bool exporter;
  } cas[] = {
      {"pays", "ogr2ogr -f 'ESRI Shapefile' -lco ENCODING=ISO-8859-1 '%s' '" +
                   test::Source("tests/data/pays/countries-50m.shp") + "'", 0, true},
      {"polygones", "ogr2ogr -f 'ESRI Shapefile' -nlt POLYGON '%s' '" + dossier + "/polygones.geojson'", 0, true},
      {"polygonesZM", "ogr2ogr -f 'ESRI Shapefile' -nlt POLYGONZM '%s' '" + dossier + "/polygones.geojson'", 0, true},
      {"polygonesM", "ogr2ogr -f 'ESRI Shapefile' -nlt POLYGONM '%s' '" + dossier + "/polygones.geojson'", 0, true},
      {"lignesZ", "ogr2ogr -f 'ESRI Shapefile' '%s' '" + dossier + "/lignes.geojson'", 1, false},
      {"lignesZM", "ogr2ogr -f 'ESRI Shapefile' -nlt LINESTRINGZM '%s' '" + dossier + "/lignes.geojson'", 1, false},
      {"pointsZ", "ogr2ogr -f 'ESRI Shapefile' -nlt MULTIPOINTZ '%s' '" + dossier + "/points.geojson'", 2, false},
      {"pointsM", "ogr2ogr -f 'ESRI Shapefile' -nlt MULTIPOINTM '%s' '" + dossier + "/points.geojson'", 2, false},
      {"anneau", "", 0, true},
      {"ligne", "", 1, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string base = dossier + "/" + c.nom;
    if (!c.commande.empty()) {
      char commande[2000];
      // The template's single %s receives the .shp path to write.
      std::snprintf(commande, sizeof commande, c.commande.c_str(), (base + ".shp").c_str());
      int code = -1;
      // Standard error is merged so that a failing ogr2ogr still returns a code, and that code
      // must be 0.
      test::Executer(std::string(commande) + " 2>&1", &code);
      ASSERT_EQ(code, 0) << commande;
    }
    // The expectations come from what GDAL reads back from the written file, not from the GeoJSON.
    const std::vector<Entite> source = SelonOgrinfo(base + ".shp");
    ASSERT_FALSE(source.empty());
    int objets = 0, arcs = 0;
    std::vector<std::string> noms;
    for (const Entite& e : source) {
      if (e.parties.empty()) continue;
      if (e.polygone) {
        ++objets;
        noms.push_back(e.nom);
      }
      for (int k : e.parties) {
        if (c.genre == 2) {
          ++objets;
          noms.push_back(e.nom);
        } else {
          // Line and zone cases count arcs. For lines, each arc is an object that carries its
          // feature's name.
          arcs += ArcsDePartie(k);
          for (int a = 0; a < ArcsDePartie(k) && c.genre == 1; ++a) noms.push_back(e.nom);
        }
      }
    }
    if (c.genre == 1) objets = arcs;
    CProjection degres;
    degres.DefinirDegresDecimaux();
    CDatum datum;
    CHelmert helmert;
    // The country table's name field is at index 1, and the other tables have it at 0.
    const int champ = std::string(c.nom) == "pays" ? 1 : 0;  // "name"
    ASSERT_EQ(DocumentCourant.ImporterShapefile(base.c_str(), champ, "", 0, degres, 0, datum, 0, helmert, c.genre, 0, ""),
              1);
    const CDocumentVecteur& d = DocumentCourant;
    EXPECT_EQ(d.NombreObjets, objets);
    EXPECT_EQ(d.NombreArcs, arcs);
    ASSERT_EQ(static_cast<int>(noms.size()), d.NombreObjets);
    for (int i = 0; i < d.NombreObjets; ++i) {
      std::string attendu = noms[static_cast<std::size_t>(i)];
      // The country file was written with ISO-8859-1 keys, so they are converted before being
      // compared with ogrinfo's UTF-8. The expected name is cut to the key's width.
      std::string cle = EnUtf8(Cle(i));
      if (attendu.size() > cle.size()) attendu.resize(cle.size());
      ASSERT_EQ(cle, attendu) << i;
    }
    if (!c.exporter) {
      DocumentCourant.Reinitialiser();
      continue;
    }
    // Exported again: one polygon per zone, each the area of its source.
    const std::string sortie = dossier + "/export_" + c.nom;
    // The document is exported before Reinitialiser clears it on the next line.
    ASSERT_EQ(DocumentCourant.ExporterShapefile(sortie.c_str(), 0, 0, 0), 1);
    DocumentCourant.Reinitialiser();
    auto aires = [&](const std::string& shp, const char* champ) {
      const std::string projete = shp.substr(0, shp.size() - 4) + "_6933.shp";
      // Both layers go to the EPSG:6933 equal-area projection so that ST_Area gives comparable
      // values.
      test::Executer("ogr2ogr -f 'ESRI Shapefile' -t_srs EPSG:6933 -s_srs EPSG:4326 '" + projete + "' '" + shp +
                     "' 2>&1");
      // The layer is the file name without its directory and ".shp": "/d/pays_6933.shp" gives
      // "pays_6933".
      const std::string couche = projete.substr(projete.rfind('/') + 1, projete.size() - projete.rfind('/') - 5);
      // Rings that run across the 180th meridian (Russia, Fiji) are left
      // out: the document folds their longitudes.
      const std::string texte = test::Executer("ogrinfo -q -dialect SQLite -sql \"SELECT " + std::string(champ) +
                                               " AS n, ST_Area(geometry) AS a FROM '" + couche +
                                               "' WHERE geometry IS NOT NULL AND MbrMinX(geometry) > -17367529"
                                               " AND MbrMaxX(geometry) < 17367529\" '" + projete + "'");
      std::vector<std::pair<std::string, double>> r;
      std::istringstream l(texte);
      std::string ligne, nom;
      while (std::getline(l, ligne)) {
        // 13 and 11 are the lengths of the two labels. A name is kept until its area line arrives.
        if (const std::size_t p = ligne.find("n (String) = "); p != std::string::npos) nom = ligne.substr(p + 13);
        if (const std::size_t p = ligne.find("a (Real) = "); p != std::string::npos)
          r.emplace_back(nom, std::atof(ligne.c_str() + p + 11));
      }
      return r;
    };
    // The source layer is named by "name" and the export by its "Id" column, and the pairs are
    // compared in order.
    const auto avant = aires(base + ".shp", "name"), apres = aires(sortie + ".shp", "Id");
    ASSERT_FALSE(avant.empty());
    ASSERT_EQ(apres.size(), avant.size());
    for (std::size_t i = 0; i < avant.size(); ++i) {
      EXPECT_EQ(apres[i].first.substr(0, 40), avant[i].first.substr(0, 40)) << i;
      // A relative tolerance of 1e-5 of the source area.
      EXPECT_NEAR(apres[i].second, avant[i].second, 1e-5 * avant[i].second) << i << " " << avant[i].first;
    }
  }
  Environnement.DefinirLangue(0);
}
