// The view's zone fill image against gdal_rasterize: a zones document with
// concave zones sharing arcs, islands and holes, exported as a projected
// Shapefile and rasterised by GDAL on the view's own grid (the projected
// window for the extent, the client area for the size).
#include "tests/shell/Vue.h"

#include <fstream>
#include <sstream>

using testvue::Montage;

namespace {

constexpr int kCellule = 120, kMarge = 15;

// The image of "ftimage": one code per pixel, row after row.
std::vector<int> LireImage(const std::string& chemin, int largeur, int hauteur) {
  std::vector<int> image;
  image.reserve(static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur));
  std::ifstream f(chemin);
  for (int code, n; f >> code >> n;) image.insert(image.end(), static_cast<std::size_t>(n), code);
  return image;
}

// An ESRI ASCII grid written by gdal_translate, without its header.
std::vector<int> LireGrille(const std::string& chemin) {
  std::ifstream f(chemin);
  std::string ligne;
  std::vector<int> valeurs;
  while (std::getline(f, ligne)) {
    if (!ligne.empty() && std::isalpha(static_cast<unsigned char>(ligne[0]))) continue;
    std::istringstream s(ligne);
    for (int v; s >> v;) valeurs.push_back(v);
  }
  return valeurs;
}

}  // namespace

TEST(RemplissageInterop, ImageDesZonesCommeGdalRasterize) {
  if (!test::OutilPresent("gdal_rasterize") || !test::OutilPresent("gdal_translate")) GTEST_SKIP() << "no GDAL";
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.Document(0, 2);
  Preferences.ModeRemplissageZones = 3;  // every zone its own code: zone - 19

  // A grid of cells, each a zone whose west side has a notch (concave, and
  // shared with the western neighbour), whose bottom side slants; one cell
  // in three holds a diamond island zone, one in five a square hole.
  const int colonnes = (m.largeur - 2 * kMarge - 20) / kCellule, rangees = (m.hauteur - 2 * kMarge) / kCellule;
  ASSERT_GE(colonnes * rangees, 4);
  auto zone = [&](int i, int j) { return i < 0 || j < 0 || i >= colonnes || j >= rangees ? 2 : 20 + j * colonnes + i; };
  auto x0 = [](int i) { return kMarge + i * kCellule; };
  auto y0 = [](int j, int i) { return kMarge + j * kCellule + (i % 2) * 7; };  // bottom sides slant
  int prochaine = 20 + colonnes * rangees;
  for (int j = 0; j <= rangees; ++j)
    for (int i = 0; i <= colonnes; ++i) {
      // Top side of cell (i, j), from its top left to its top right corner.
      if (i < colonnes) m.Arc({{x0(i), y0(j, i)}, {x0(i + 1), y0(j, i + 1)}}, zone(i, j - 1), zone(i, j));
      // West side, with its notch pointing east.
      if (j < rangees)
        m.Arc({{x0(i), y0(j, i)}, {x0(i) + 37, y0(j, i) + kCellule / 2}, {x0(i), y0(j + 1, i)}}, zone(i, j),
              zone(i - 1, j));
      if (i == colonnes || j == rangees) continue;
      const int z = zone(i, j), cx = x0(i) + 75, cy = y0(j, i) + 60;
      m.Objet(x0(i) + 100, y0(j, i) + 12, z, "", z);
      if ((j * colonnes + i) % 3 == 1) {
        const int ilot = prochaine++;
        m.Arc({{cx, cy - 25}, {cx + 25, cy}, {cx, cy + 25}, {cx - 25, cy}, {cx, cy - 25}}, ilot, z);
        m.Objet(cx, cy, ilot, "", ilot);
      } else if ((j * colonnes + i) % 5 == 2) {
        m.Arc({{cx - 15, cy - 15}, {cx + 15, cy - 15}, {cx + 15, cy + 15}, {cx - 15, cy + 15}, {cx - 15, cy - 15}}, 2,
              z);
      }
    }
  DocumentCourant.ProchainNumeroZone = prochaine;
  DocumentCourant.ARedessiner = 1;
  DocumentCourant.EcrireImageRemplissage(m.Ftimage().c_str());
  const std::vector<int> image = LireImage(m.Ftimage(), m.largeur, m.hauteur);
  ASSERT_EQ(image.size(), static_cast<std::size_t>(m.largeur) * static_cast<std::size_t>(m.hauteur));

  const std::string shp = m.dossier + "/zones.shp";
  ASSERT_EQ(DocumentCourant.ExporterShapefile(shp.c_str(), 0, 1, 1), 1);
  const double* f = BaseOuverte.FenetreEtudeCourante->FenetreProjetee;
  char commande[2048];
  std::snprintf(commande, sizeof commande,
                "gdal_rasterize -q -a Valeur -ot Int32 -init 0 -te %.6f %.6f %.6f %.6f -ts %d %d '%s' '%s/g.tif' && "
                "gdal_translate -q -of AAIGrid '%s/g.tif' '%s/g.asc'",
                f[0], f[1], f[2], f[3], m.largeur, m.hauteur, shp.c_str(), m.dossier.c_str(), m.dossier.c_str(),
                m.dossier.c_str());
  int code = 0;
  test::Executer(commande, &code);
  ASSERT_EQ(code, 0);
  const std::vector<int> gdal = LireGrille(m.dossier + "/g.asc");
  ASSERT_EQ(gdal.size(), image.size());

  // Our code c is zone c + 19, GDAL's the zone number itself (the value of
  // each zone's object); 0 is outside for both.
  const int W = m.largeur, H = m.hauteur;
  auto zoneImage = [&](std::size_t k) { return image[k] ? image[k] + 19 : 0; };
  auto bord = [&](int x, int y) {
    const std::size_t k = static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int u = x + dx, v = y + dy;
        if (u < 0 || v < 0 || u >= W || v >= H) continue;
        const std::size_t l = static_cast<std::size_t>(v) * static_cast<std::size_t>(W) + static_cast<std::size_t>(u);
        if (zoneImage(l) != zoneImage(k) || gdal[l] != gdal[k]) return true;
      }
    return false;
  };
  int differents = 0, horsBord = 0, remplis = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x);
      if (gdal[k]) ++remplis;
      if (zoneImage(k) == gdal[k]) continue;
      ++differents;
      if (!bord(x, y)) ++horsBord;
    }
  std::printf("fill image against gdal_rasterize: %d zones, %d of %d pixels differ (%d filled by GDAL), all on "
              "boundaries: %s\n",
              prochaine - 20, differents, W * H, remplis, horsBord ? "no" : "yes");
  EXPECT_GT(remplis, W * H / 2);
  EXPECT_EQ(horsBord, 0);
  EXPECT_LE(differents, W * H / 100);
}
