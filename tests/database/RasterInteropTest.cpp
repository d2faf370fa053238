// The zone image against gdal_rasterize: the same polygons (a grid of
// concave zones with shared arcs and islands) written as a relation and as
// GeoJSON in ground coordinates, rasterised at the same extent and size.
#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "tests/database/RelationsEssai.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The grid is kCotes × kCotes zones, each kTaille ground units wide, starting at kOrigine. Notches
// reach 6 units past the east edge, so the zones span 20 to 326 on x. The image is kPixels square.
constexpr int kCotes = 15, kTaille = 20, kOrigine = 20, kPixels = 400;

// Builds the relation's JSON, with all arcs first and then one label point per zone and per
// island. Through `zones` it returns the count of zones, islands included.
std::string Grille(int& zones) {
  std::string arcs, objets;
  auto ajouter = [](std::string& s, const std::string& t) { s += (s.empty() ? "" : ",") + t; };
  // Grid zones are numbered 20 + row × 15 + column, which gives 20 to 244. Islands take the
  // numbers from 245 upwards.
  auto zone = [](int i, int j) { return 20 + j * kCotes + i; };
  auto arc = [&](std::vector<std::pair<double, double>> p, int g, int d) {
    std::string s = "{\"sommets\": [";
    for (size_t k = 0; k < p.size(); ++k)
      s += (k ? "," : "") + std::string("[") + std::to_string(p[k].first) + "," + std::to_string(p[k].second) + "]";
    ajouter(arcs, s + "], \"gauche\": " + std::to_string(g) + ", \"droite\": " + std::to_string(d) + "}");
  };
  int ilot = 20 + kCotes * kCotes;
  for (int j = 0; j < kCotes; ++j)
    for (int i = 0; i < kCotes; ++i) {
      const double x = kOrigine + i * kTaille, y = kOrigine + j * kTaille;
      // Bottom edge eastwards (the zone on its left), west edge northwards
      // with a notch (the western neighbour on its left).
      arc({{x, y}, {x + kTaille, y}}, zone(i, j), j ? zone(i, j - 1) : 2);
      // The vertex at x + 6 halfway up bends this edge into the zone on the right. That makes the
      // zone concave and the western neighbour bulge into it.
      arc({{x, y}, {x + 6, y + kTaille / 2.0}, {x, y + kTaille}}, i ? zone(i - 1, j) : 2, zone(i, j));
      if (j == kCotes - 1) arc({{x + kTaille, y + kTaille}, {x, y + kTaille}}, zone(i, j), 2);
      if (i == kCotes - 1)
        arc({{x + kTaille, y}, {x + kTaille + 6, y + kTaille / 2.0}, {x + kTaille, y + kTaille}}, zone(i, j), 2);
      // The label point (x + 10, y + 3) lies inside the zone. It is clear of the notch, which is
      // only 1.8 units deep at that height, and below any island, which starts at y + 7.
      ajouter(objets, "{\"zone\": " + std::to_string(zone(i, j)) + ", \"point\": [" + std::to_string(x + 10) + "," +
                          std::to_string(y + 3) + "]}");
      // Grid cells 3, 10, … 220 each get a 6 × 6 island, 32 in all. The ring runs anticlockwise
      // with the island on its left and the zone around it on its right.
      if ((j * kCotes + i) % 7 == 3) {
        const double cx = x + 12, cy = y + 10;
        arc({{cx - 3, cy - 3}, {cx + 3, cy - 3}, {cx + 3, cy + 3}, {cx - 3, cy + 3}, {cx - 3, cy - 3}}, ilot,
            zone(i, j));
        ajouter(objets, "{\"zone\": " + std::to_string(ilot) + ", \"point\": [" + std::to_string(cx) + "," +
                            std::to_string(cy) + "]}");
        ++ilot;
      }
    }
  // This gives 225 grid zones plus 32 islands, so `zones` is 257.
  zones = ilot - 20;
  return "{\"nom\": \"Grille\", \"type\": 4, \"fichiers\": [\"g_ind\", \"g_enr\", \"g_geo\"], \"attributs\": [],"
         "\"arcs\": [" + arcs + "], \"objets\": [" + objets + "]}";
}

TEST(RasterInterop, ImageDesZonesCommeGdalRasterize) {
  if (!test::OutilPresent("gdal_rasterize") || !test::OutilPresent("gdal_translate")) GTEST_SKIP() << "no GDAL";
  const std::string geojson = test::Temporaire() + "-geojson";
  test::Executer("mkdir -p '" + geojson + "'");
  int zones = 0;
  const std::string relations = Grille(zones);
  // Besides the relation files, the writer puts the GeoJSON for gdal_rasterize into `geojson`.
  test::BaseRelations base(relations, geojson);
  ASSERT_TRUE(base.ecrit);
  SessionBase session;
  ASSERT_EQ(base.Ouvrir(session), 1);
  // The client size is set before the window is defined, and both must match the image size.
  Environnement.LargeurClient = Environnement.HauteurClient = kPixels;
  CFenetreEtude& f = *session.FenetreEtudeCourante;
  // The window from 10 to 340 holds the whole grid and its notches with a margin.
  ASSERT_EQ(f.DefinirFenetre(session.ProjectionBase, 10, 10, 340, 340, kPixels, kPixels), 1);
  std::vector<int> image(kPixels * kPixels, -1);
  ASSERT_EQ(session.RasteriserZones(1, 0, image.data()), 1);

  char commande[1024];
  // Pixels outside every polygon get 0. Each polygon burns its `zone` property. The AAIGrid output
  // is text, so plain stream reads can load it.
  std::snprintf(commande, sizeof commande,
                "gdal_rasterize -q -a zone -ot Int32 -init 0 -te %.6f %.6f %.6f %.6f -ts %d %d '%s/Grille.geojson' "
                "'%s/g.tif' && gdal_translate -q -of AAIGrid '%s/g.tif' '%s/g.asc'",
                f.FenetreProjetee[0], f.FenetreProjetee[1], f.FenetreProjetee[2], f.FenetreProjetee[3], kPixels,
                kPixels, geojson.c_str(), geojson.c_str(), geojson.c_str(), geojson.c_str());
  int code = 0;
  test::Executer(commande, &code);
  ASSERT_EQ(code, 0);
  std::ifstream asc(geojson + "/g.asc");
  std::string ligne;
  // Skips the five header lines. An NODATA line does not count towards the five.
  for (int i = 0; i < 5 && std::getline(asc, ligne);) {
    if (ligne.rfind("NODATA", 0) == 0 || ligne.rfind("nodata", 0) == 0) continue;
    ++i;
  }
  std::vector<int> gdal;
  // The values come in row order from the top, like `image`.
  for (int v; asc >> v;) gdal.push_back(v);
  ASSERT_EQ(gdal.size(), image.size());

  // Our codes are per object, GDAL's the zone numbers: the one-to-one
  // match taken by majority, then every pixel compared.
  std::map<int, std::map<int, int>> votes;
  // For each of our codes, this counts the GDAL values found under it.
  for (size_t k = 0; k < image.size(); ++k) ++votes[image[k]][gdal[k]];
  std::map<int, int> correspondance;
  for (auto& [code, v] : votes) {
    int meilleur = -1, n = -1;
    for (auto& [z, c] : v)
      if (c > n) meilleur = z, n = c;
    correspondance[code] = meilleur;
  }
  // There should be one mapping for each of the 257 zones and one more for the outside.
  EXPECT_EQ(correspondance.size(), static_cast<size_t>(zones + 1));
  // Tells whether any of the 8 neighbours inside the image differs from the centre pixel.
  auto bord = [&](const std::vector<int>& im, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int u = x + dx, w = y + dy;
        if (u < 0 || w < 0 || u >= kPixels || w >= kPixels) continue;
        if (im[static_cast<size_t>(w * kPixels + u)] != im[static_cast<size_t>(y * kPixels + x)]) return true;
      }
    return false;
  };
  int differents = 0, horsBord = 0;
  for (int y = 0; y < kPixels; ++y)
    for (int x = 0; x < kPixels; ++x) {
      const size_t k = static_cast<size_t>(y * kPixels + x);
      if (correspondance[image[k]] == gdal[k]) continue;
      ++differents;
      // This counts a difference that has no boundary next to it in either image.
      if (!bord(image, x, y) && !bord(gdal, x, y)) ++horsBord;
    }
  std::printf("zone image against gdal_rasterize: %d zones, %d of %d pixels differ, all on boundaries: %s\n", zones,
              differents, kPixels * kPixels, horsBord ? "no" : "yes");
  EXPECT_EQ(horsBord, 0);
  // The two differ by the pixel centre convention (this drawer rounds to the
  // nearest pixel, GDAL burns pixels whose centre is inside): about one
  // pixel along each boundary, some 6 % of this image.
  EXPECT_LT(differents, kPixels * kPixels / 8);
  // Resets the client size so the global setting does not carry into later tests.
  Environnement.LargeurClient = Environnement.HauteurClient = 0;
  session.Fermer();
}

}  // namespace
