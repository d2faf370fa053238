/*
 * Checks the tiles layer's arithmetic without downloading anything. It covers the zoom chosen from
 * a ground resolution and detail level, the column and row ranges of a view against oracle
 * formulas, column wrapping across the 180th meridian, and quadkeys and a second tile numbering.
 * It also covers tile addresses and cache names per provider and kind, and tile corners against
 * cs2cs. Tests that need a view attach a temporary database through Base and clear Base before
 * that database goes.
 */
#include "tests/webmaps/TuilesEssai.h"
#include "webmaps/ServeurImagesParam.h"

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

TEST(TuilesArithmetique, ChoixDuZoom) {
  // 600 m a pixel at detail 1 gives zoom 8, while 600.0001 drops to 7. 0.0 caps at 22 and 1e6 at
  // 1. Detail 0 gives one zoom less than detail 1, and for 3000 m, details 2 and 6 give zooms 6
  // and 10.
  const struct {
    double d;
    int detail, zoom;
  } cas[] = {
      {1e6, 1, 1},       {50000.0, 1, 2}, {600.0, 1, 8},  {600.0001, 1, 7}, {0.05, 1, 22},
      {0.0500001, 1, 21}, {0.0, 1, 22},    {1e6, 0, 1},    {600.0001, 0, 6}, {3000.0, 2, 6},
      {3000.0, 6, 10},    {0.15, 6, 22},   {0.15, 5, 22},  {0.4, 3, 20},     {600.0001, 7, 7},
  };
  for (const auto& c : cas)
    EXPECT_EQ(ServeurImagesParam::ZoomPourResolution(c.d, c.detail), c.zoom) << c.d << " detail " << c.detail;

  // The zoom of the view: the study window's northing extent over the
  // screen height.
  const std::string r = test::Temporaire();
  test::BaseTuiles base(r);
  Environnement.DefinirMetriques(1000, 1000, 96, 0);
  ServeurImagesParam tuiles;
  tuiles.Base = base.base.get();
  base.Vue(-10.0, 40.0, 10.0, 50.0);  // about 1.5 million metres of northing: 1500 m a pixel
  tuiles.ChoisirZoom();
  // At 1500 m a pixel the zoom is 6, and the tile size follows the zoom as the world's width over
  // 64.
  EXPECT_EQ(tuiles.Zoom, 6);
  EXPECT_DOUBLE_EQ(tuiles.TailleTuile, 2.0 * ServeurImagesParam::kDemiEtendue / 64.0);
  tuiles.Detail = 6;
  tuiles.ChoisirZoom();
  // Detail 6 raises the same view to zoom 11.
  EXPECT_EQ(tuiles.Zoom, 11);
  // Detached before the local database is destroyed.
  tuiles.Base = nullptr;
}

TEST(TuilesArithmetique, PlagesContreFormulesPubliees) {
  const std::string r = test::Temporaire();
  test::BaseTuiles base(r);
  ServeurImagesParam tuiles;
  tuiles.Base = base.base.get();
  // The fixed seed makes the thousand views the same on every run.
  std::mt19937 alea(36);
  std::uniform_real_distribution<double> lon(-179.9, 179.9), lat(-84.9, 84.9), taille(1e-4, 40.0);
  int comparees = 0;
  for (int v = 0; v < 1000; ++v) {
    const double o = lon(alea), s = lat(alea);
    // East and north edges are capped so every view stays within the range tested.
    const double e = std::min(179.95, o + taille(alea)), n = std::min(84.95, s + taille(alea));
    base.Vue(o, s, e, n);
    double eMin, nMin, eMax, nMax;
    bool decale = true;
    // The base uses its default datum, and no shift is expected.
    ASSERT_TRUE(tuiles.EmpriseVue(eMin, nMin, eMax, nMax, decale));
    EXPECT_FALSE(decale);
    for (int z = 1; z <= 22; ++z) {
      tuiles.FixerZoom(z);
      int c1, c2, l1, l2;
      tuiles.PlagesTuiles(eMin, nMin, eMax, nMax, c1, c2, l1, l2);
      // Column bounds come from the west and east edges. Row bounds come from north (l1) and south
      // (l2), because rows count down from the north.
      ASSERT_EQ(c1, test::ColonneOracle(o, z)) << v << " z " << z;
      ASSERT_EQ(c2, test::ColonneOracle(e, z)) << v << " z " << z;
      ASSERT_EQ(l1, test::LigneOracle(n, z)) << v << " z " << z;
      ASSERT_EQ(l2, test::LigneOracle(s, z)) << v << " z " << z;
      ++comparees;
    }
  }
  // 1000 views times 22 zooms.
  EXPECT_EQ(comparees, 22000);

  // West of the world's western edge and north of its northern one: column
  // and row 0; past the eastern edge the columns go on, a world's width of
  // them at most (those past the edge stand for the world's first ones).
  tuiles.FixerZoom(2);
  int c1, c2, l1, l2;
  // At zoom 2 a tile is about 1.0019e7 m. The east edge 2.2e7 lies in column 4, but with c1 at 0 a
  // range spans at most four columns, so c2 is 3. The south edge -1e6 lies 2.0998 tiles below the
  // top, in row 2.
  tuiles.PlagesTuiles(-3e7, -1e6, 2.2e7, 3e7, c1, c2, l1, l2);
  EXPECT_EQ(c1, 0);
  EXPECT_EQ(l1, 0);
  EXPECT_EQ(c2, 3);
  EXPECT_EQ(l2, 2);
  // Starting from column 3, the range may reach column 4, which ColonneDansMonde brings back to 0.
  tuiles.PlagesTuiles(1.5e7, -1e6, 2.2e7, 3e7, c1, c2, l1, l2);
  EXPECT_EQ(c1, 3);
  EXPECT_EQ(c2, 4);
  EXPECT_EQ(tuiles.ColonneDansMonde(c2), 0);
  tuiles.Base = nullptr;
}

// A view across the 180th meridian covers the last columns of the world
// and its first ones, each once, and nothing between them.
TEST(TuilesArithmetique, VueAChevalSurLeMeridien180) {
  const std::string r = test::Temporaire();
  test::BaseTuiles base(r);
  ServeurImagesParam tuiles;
  tuiles.Base = base.base.get();
  const struct {
    const char* cas;
    double ouest, est;  // degrees, as the study window gives them
  } cas[] = {
      {"165 E a 165 O", 165.0, 195.0},
      {"la meme, donnee a l'ouest", -195.0, -165.0},
      {"de peu", 179.9, 180.2},
      {"tout pres, sans le passer", 150.0, 179.0},
      {"le monde", -180.0, 180.0},
      {"plus que le monde", -190.0, 185.0},
  };
  for (const auto& c : cas)
    for (int z : {2, 5, 10, 18}) {
      SCOPED_TRACE(std::string(c.cas) + " z " + std::to_string(z));
      base.Vue(c.ouest, 48.0, c.est, 58.0);
      tuiles.FixerZoom(z);
      double eMin, nMin, eMax, nMax;
      bool decale = true;
      ASSERT_TRUE(tuiles.EmpriseVue(eMin, nMin, eMax, nMax, decale));
      int c1, c2, l1, l2;
      tuiles.PlagesTuiles(eMin, nMin, eMax, nMax, c1, c2, l1, l2);
      EXPECT_EQ(l1, test::LigneOracle(58.0, z));
      EXPECT_EQ(l2, test::LigneOracle(48.0, z));
      std::vector<int> colonnes;
      // Columns are mapped into the world before comparison, so the range itself may run past the
      // last column.
      for (int x = c1; x <= c2; ++x) colonnes.push_back(tuiles.ColonneDansMonde(x));
      // The oracle: from the west edge brought into -180..180, eastwards
      // over the view's width, the columns past the world's end counted
      // again from 0; the whole world when the view is wider.
      const int n = 1 << z;
      std::vector<int> attendues;
      if (c.est - c.ouest >= 360.0) {
        for (int x = 0; x < n; ++x) attendues.push_back(x);
      } else {
        // For example, -195..-165 becomes 165..195 and gives the same columns as the first case.
        const double ouest = c.ouest < -180.0 ? c.ouest + 360.0 : c.ouest > 180.0 ? c.ouest - 360.0 : c.ouest;
        for (int x = test::ColonneOracle(ouest, z); x <= test::ColonneOracle(ouest + c.est - c.ouest, z); ++x)
          attendues.push_back(x % n);
      }
      ASSERT_EQ(colonnes, attendues);
    }
  tuiles.Base = nullptr;
}

TEST(TuilesArithmetique, Quadkey) {
  char cle[ServeurImagesParam::kZoomMax + 1];
  // At zoom 3, column 3 is binary 011 and row 5 is 101. Taking bits from the top, each digit is
  // the x bit plus twice the y bit, giving 2, 1, 3. The last digit is returned.
  EXPECT_EQ(ServeurImagesParam::CalculerQuadkey(3, 3, 5, cle), 3);
  EXPECT_STREQ(cle, "213");
  std::mt19937 alea(7);
  for (int k = 0; k < 500; ++k) {
    const int z = 1 + static_cast<int>(alea() % 22);
    const int x = static_cast<int>(alea() % (1u << z)), y = static_cast<int>(alea() % (1u << z));
    std::string attendu;
    for (int i = z - 1; i >= 0; --i) attendu += static_cast<char>('0' + (((x >> i) & 1) | (((y >> i) & 1) << 1)));
    EXPECT_EQ(ServeurImagesParam::CalculerQuadkey(z, x, y, cle), attendu.back() - '0');
    EXPECT_EQ(cle, attendu);
  }
  int zy, xy, yy;
  // The converted zoom is 18 minus z, giving 17 here and 15 below. Both row results fit
  // 2^(z-1)-1-y.
  ServeurImagesParam::ConvertirTuileYahoo(1, 1, 0, zy, xy, yy);
  EXPECT_EQ(zy, 17);
  EXPECT_EQ(xy, 1);
  EXPECT_EQ(yy, 0);
  ServeurImagesParam::ConvertirTuileYahoo(3, 2, 1, zy, xy, yy);
  EXPECT_EQ(zy, 15);
  EXPECT_EQ(yy, 2);
}

TEST(TuilesArithmetique, AdressesEtNomsParFournisseur) {
  // Clears the redirection variable so real provider addresses are built. A placeholder imagery
  // token is set, which must appear in one provider's address.
  unsetenv(kVariableServeurTest);
  ConfigurationServicesWeb.JetonImagerie = "jeton-fictif";
  const std::string r = test::Temporaire();
  test::BaseTuiles base(r);
  ServeurImagesParam tuiles;
  tuiles.Base = base.base.get();
  const struct {
    int fournisseur, zoom, x, y, genre;
    const char* adresse;
    const char* nom;
  } cas[] = {
      {0, 5, 2, 3, 0, "https://mt0.google.com/vt/lyrs=m@297000000&hl=fr&src=app&x=2&y=3&z=5&s=G", "imGG0x2y3z5.png"},
      {0, 5, 1, 4, 0, "https://mt1.google.com/vt/lyrs=m@297000000&hl=fr&src=app&x=1&y=4&z=5&s=Galileo",
       "imGG0x1y4z5.png"},
      {0, 5, 0, 0, 1, "https://mt0.google.com/vt/lyrs=t@130,r@297000000&hl=fr&src=app&x=0&y=0&z=5&s=",
       "imGG1x0y0z5.png"},
      {0, 5, 3, 1, 2, "https://khm1.google.com/kh?v=794&hl=fr-FR&&x=3&y=1&z=5", "imGG2x3y1z5.jpg"},
      {1, 3, 2, 1, 0, "http://maps.yimg.com/hx/tl?v=4.1&x=2&y=2&z=15", "imYH0x2y1z3.jpg"},
      {1, 1, 1, 0, 1, "http://maps.yimg.com/ae/ximg?v=1.7&t=a&x=1&y=0&z=17", "imYH1x1y0z1.jpg"},
      {2, 3, 3, 5, 0, "http://ecn.t3.tiles.virtualearth.net/tiles/r213.png?g=470&shading=hill&n=z", "imVE0x3y5z3.png"},
      {2, 3, 3, 5, 2, "http://ecn.t3.tiles.virtualearth.net/tiles/a213.jpeg?g=470&n=z", "imVE2x3y5z3.jpg"},
      {3, 4, 5, 9, 0, "https://tile.openstreetmap.org/4/5/9.png", "imOSMx5y9z4.png"},
      {3, 4, 5, 9, 1, "https://server.arcgisonline.com/ArcGIS/rest/services/World_Topo_Map/MapServer/tile/4/9/5",
       "imMQTx5y9z4.jpg"},
      {3, 4, 5, 9, 2, "https://api.tiles.mapbox.com/v4/digitalglobe.nal0g75k/4/5/9.png?access_token=jeton-fictif",
       "imMQTx5y9z4.jpg"},
  };
  for (const auto& c : cas) {
    tuiles.Fournisseur = c.fournisseur;
    tuiles.FixerZoom(c.zoom);
    std::string adresse, chemin;
    ASSERT_TRUE(tuiles.ConstruireUrlTuile(c.x, c.y, c.genre, adresse, chemin)) << c.nom;
    EXPECT_EQ(adresse, c.adresse);
    // The file name's prefix names the provider and the kind, followed by column, row and zoom.
    // The extension is .png or .jpg depending on the kind.
    EXPECT_EQ(chemin, r + "/d_GoogleMaps/" + c.nom);
  }
  // Kinds a provider does not have build nothing.
  std::string adresse, chemin;
  tuiles.Fournisseur = 2;
  // Provider 2 has no kind 1 and provider 1 has no kind 2, so both calls return false.
  EXPECT_FALSE(tuiles.ConstruireUrlTuile(0, 0, 1, adresse, chemin));
  tuiles.Fournisseur = 1;
  EXPECT_FALSE(tuiles.ConstruireUrlTuile(0, 0, 2, adresse, chemin));

  // The kinds asked for each provider and map type.
  const struct {
    int fournisseur, type;
    std::vector<int> genres;
  } genres[] = {{0, 0, {0, 2}}, {0, 1, {1}}, {0, 2, {2}}, {1, 0, {0}}, {1, 1, {1}}, {2, 0, {0}},
                {2, 1, {2}},    {2, 2, {2}}, {3, 0, {0}}, {3, 1, {1}}, {3, 2, {2}}, {4, 0, {}}};
  for (const auto& g : genres) {
    tuiles.Fournisseur = g.fournisseur;
    tuiles.TypeCarte = g.type;
    int k[ServeurImagesParam::kGenresMax];
    // Provider 0 with map type 0 asks for two kinds in a fixed order; provider 4 asks for none.
    const int n = tuiles.GenresDemandes(k);
    EXPECT_EQ(std::vector<int>(k, k + n), g.genres) << g.fournisseur << "," << g.type;
  }

  // The test setting: its address, "/", the service's host, the request.
  {
    // Port 9 is only text here, because building an address makes no connection.
    test::ServeurWebEssai essai("http://127.0.0.1:9");
    tuiles.Fournisseur = 0;
    tuiles.FixerZoom(5);
    ASSERT_TRUE(tuiles.ConstruireUrlTuile(2, 3, 0, adresse, chemin));
    EXPECT_EQ(adresse, "http://127.0.0.1:9/mt0.google.com/vt/lyrs=m@297000000&hl=fr&src=app&x=2&y=3&z=5&s=G");
    tuiles.Fournisseur = 3;
    tuiles.FixerZoom(4);
    ASSERT_TRUE(tuiles.ConstruireUrlTuile(5, 9, 0, adresse, chemin));
    EXPECT_EQ(adresse, "http://127.0.0.1:9/tile.openstreetmap.org/4/5/9.png");
  }
  // Restores the default configuration so the token does not reach later tests.
  ConfigurationServicesWeb = ConfigurationWeb();
  tuiles.Base = nullptr;
}

// Tile corners against PROJ: the lower-left corner of a tile, taken back to
// degrees by the published inverse, goes to the same metres through cs2cs.
TEST(TuilesArithmetique, CoinsInterop) {
  if (!test::OutilPresent("cs2cs")) GTEST_SKIP() << "cs2cs (proj-bin) missing";
  ServeurImagesParam tuiles;
  std::ostringstream entree;
  std::vector<std::pair<double, double>> coins;
  std::mt19937 alea(9);
  for (int k = 0; k < 200; ++k) {
    const int z = 1 + static_cast<int>(alea() % 18);
    tuiles.FixerZoom(z);
    const int n = 1 << z;
    const int x = static_cast<int>(alea() % n), y = static_cast<int>(alea() % (n - 1));
    // Lower-left corner in metres: columns run east from the western edge, and the corner is the
    // bottom of row y, counted down from the northern edge.
    const double xbas = x * tuiles.TailleTuile - tuiles.DemiEtendue;
    const double ybas = tuiles.DemiEtendue - (y + 1) * tuiles.TailleTuile;
    const double lon = (x / static_cast<double>(n)) * 360.0 - 180.0;
    // The latitude of the top of row y+1 is the bottom of row y.
    const double lat = std::atan(std::sinh(M_PI * (1.0 - 2.0 * (y + 1) / static_cast<double>(n)))) * 180.0 / M_PI;
    char ligne[96];
    // cs2cs reads EPSG:4326 as latitude then longitude and prints easting, northing and height.
    std::snprintf(ligne, sizeof ligne, "%.12f %.12f\n", lat, lon);
    entree << ligne;
    coins.emplace_back(xbas, ybas);
  }
  const std::string r = test::Temporaire();
  test::EcrireOctets(r + "/coins.txt", entree.str());
  // All corners go through a single cs2cs run and are read back in the same order.
  std::istringstream sortie(test::Executer("cs2cs -f %.6f EPSG:4326 EPSG:3857 < '" + r + "/coins.txt'"));
  for (const auto& [xbas, ybas] : coins) {
    double e = 0, n = 0, h = 0;
    ASSERT_TRUE(sortie >> e >> n >> h);
    // Easting and northing must agree within a millimetre.
    EXPECT_NEAR(e, xbas, 1e-3);
    EXPECT_NEAR(n, ybas, 1e-3);
  }
}
