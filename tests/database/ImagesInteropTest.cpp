// Georeferenced images of the demonstration database against GDAL: the
// placement read from a ".bpw" world file against gdalinfo, where the image
// lands in the view against gdaltransform, and the resampling of an image
// in another projection against gdaltransform (footprint) and gdalwarp
// (pixels, nearest neighbour, exact transformation, the same grid).
#include "database/ImageAffichee.h"
#include "geodesy/Projection.h"
#include "platform/Gdiplus.h"
#include "tests/database/FondsEssai.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kPlateCarree = "+proj=eqc +lat_ts=0 +lon_0=0 +datum=WGS84 +units=m +no_defs";
const char* const kMercator = "+proj=merc +lon_0=0 +datum=WGS84 +units=m +no_defs";

class ImagesInterop : public ::testing::Test {
 protected:
  static constexpr int kLargeur = 400, kHauteur = 400;
  void SetUp() override {
    if (!test::OutilPresent("gdalinfo") || !test::OutilPresent("gdaltransform") || !test::OutilPresent("gdalwarp"))
      GTEST_SKIP() << "GDAL tools missing";
    travail_ = test::Temporaire();
    racine_ = travail_ + "/demo";
    test::Executer("cp -r '" + test::Source("data/demo") + "' '" + racine_ + "'");
    dans_ = std::make_unique<test::RacineEssai>(racine_);
    ASSERT_EQ(BaseOuverte.Ouvrir("demo", "base/demo", "tous", "Demo user", "users/demo"), 1);
    RelierDocumentABase(Liens);
    Environnement.LargeurClient = kLargeur;
    Environnement.HauteurClient = kHauteur;
    ASSERT_TRUE(ecran_.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc_.CreateCompatibleDC(&ecran_));
    ASSERT_TRUE(image_.CreateCompatibleBitmap(&ecran_, kLargeur, kHauteur));
    ancien_ = dc_.SelectObject(&image_);
    dc_.FillSolidRect(0, 0, kLargeur, kHauteur, test::kFondBlanc);
  }
  void TearDown() override {
    if (ancien_) dc_.SelectObject(ancien_);
    Environnement.LargeurClient = Environnement.HauteurClient = 0;
    BaseOuverte.Fermer();
    dans_.reset();
  }
  void Fenetre(double X1, double Y1, double X2, double Y2) {
    ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, X1, Y1, X2, Y2,
                                                                        kLargeur, kHauteur),
              1);
  }
  // gdaltransform of "x y" lines, the results as pairs.
  std::vector<std::pair<double, double>> Transformer(const std::string& arguments, const std::string& points) {
    const std::string fichier = travail_ + "/points.txt";
    test::EcrireOctets(fichier, points);
    std::istringstream sortie(test::Executer("gdaltransform " + arguments + " < '" + fichier + "'"));
    std::vector<std::pair<double, double>> r;
    double x, y, z;
    while (sortie >> x >> y >> z) r.push_back({x, y});
    return r;
  }
  std::string travail_, racine_;
  std::unique_ptr<test::RacineEssai> dans_;
  CDC ecran_, dc_;
  CBitmap image_;
  CBitmap* ancien_ = nullptr;
};

TEST_F(ImagesInterop, MondeBpwCommeGdalinfo) {
  const std::string bmp = racine_ + "/users/demo/Europe.bmp";
  ImageAffichee image(&BaseOuverte);
  image.FixerNom(bmp.c_str());
  DescriptionImage d;
  double nord = 0;
  ASSERT_EQ(image.LirePlacement(d, nord), 2);
  Gdiplus::Bitmap b(bmp.c_str());
  ASSERT_EQ(b.GetLastStatus(), Gdiplus::Ok);
  const double est = d.Xbas + b.GetWidth() * d.Resolution, sud = nord - b.GetHeight() * d.Resolution;
  // gdalinfo's corners, three decimals.
  const std::string info = test::Executer("gdalinfo '" + bmp + "'");
  double ux, uy, lx, ly;
  ASSERT_EQ(std::sscanf(info.substr(info.find("Upper Left")).c_str(), "Upper Left ( %lf, %lf)", &ux, &uy), 2) << info;
  ASSERT_EQ(std::sscanf(info.substr(info.find("Lower Right")).c_str(), "Lower Right ( %lf, %lf)", &lx, &ly), 2);
  EXPECT_NEAR(d.Xbas, ux, 1e-3);
  EXPECT_NEAR(nord, uy, 1e-3);
  EXPECT_NEAR(est, lx, 1e-3);
  EXPECT_NEAR(sud, ly, 1e-3);

  // Where it lands: the drawn rectangle against the view pixels of
  // gdaltransform's corners (pixel (0, 0) and the far corner).
  Fenetre(-4000000, 3000000, 6000000, 13000000);
  image.Tracer(&dc_, 0);
  plateforme::EnregistrerPng(&dc_, (test::Sortie() + "/europe.png").c_str());
  int gauche = kLargeur, droite = -1, haut = kHauteur, bas = -1;
  for (int y = 0; y < kHauteur; ++y)
    for (int x = 0; x < kLargeur; ++x)
      if ((dc_.GetPixel(x, y) & 0xFFFFFF) != test::kFondBlanc)
        gauche = std::min(gauche, x), droite = std::max(droite, x), haut = std::min(haut, y), bas = std::max(bas, y);
  const auto coins = Transformer("'" + bmp + "'", "0 0\n" + std::to_string(b.GetWidth()) + " " +
                                                       std::to_string(b.GetHeight()) + "\n");
  ASSERT_EQ(coins.size(), 2u);
  int x0, y0, x1, y1;
  BaseOuverte.ConvertirTerrainVersEcran(coins[0].first, coins[0].second, x0, y0);
  BaseOuverte.ConvertirTerrainVersEcran(coins[1].first, coins[1].second, x1, y1);
  EXPECT_LE(std::abs(gauche - x0), 1);
  EXPECT_LE(std::abs(haut - y0), 1);
  EXPECT_LE(std::abs(droite - (x1 - 1)), 1);
  EXPECT_LE(std::abs(bas - (y1 - 1)), 1);
}

TEST_F(ImagesInterop, ReprojectionCommeGdal) {
  const std::string png = racine_ + "/users/demo/Afrique.png";
  ImageAffichee image(&BaseOuverte);
  image.FixerNom(png.c_str());
  DescriptionImage d;
  double nord = 0;
  ASSERT_EQ(image.LirePlacement(d, nord), 1);
  ASSERT_TRUE(d.ProjectionLue);
  Gdiplus::Bitmap source(png.c_str());
  ASSERT_EQ(source.GetLastStatus(), Gdiplus::Ok);
  const int W = static_cast<int>(source.GetWidth()), H = static_cast<int>(source.GetHeight());
  const double s = d.Resolution, x0 = d.Xbas, y0 = d.Ybas;
  CProjection pc, merc;
  pc.ImporterVecteur(d.Projection);
  merc.Copier(*BaseOuverte.ProjectionBase);
  CDatum wgs;
  double x = 0, y = 0;
  int colonnes = 0, lignes = 0;
  std::unique_ptr<Gdiplus::Bitmap> nous(
      ReprojeterImage(&source, x0, y0, s, &wgs, &pc, &wgs, &merc, x, y, colonnes, lignes));
  ASSERT_TRUE(nous);

  // Footprint: the border points at the pixel spacing through gdaltransform.
  std::string bord;
  char t[100];
  for (int i = 0; i <= W; ++i) {
    std::snprintf(t, sizeof t, "%.6f %.6f\n%.6f %.6f\n", x0 + i * s, y0, x0 + i * s, y0 + H * s);
    bord += t;
  }
  for (int j = 0; j <= H; ++j) {
    std::snprintf(t, sizeof t, "%.6f %.6f\n%.6f %.6f\n", x0, y0 + j * s, x0 + W * s, y0 + j * s);
    bord += t;
  }
  const auto g = Transformer(std::string("-s_srs '") + kPlateCarree + "' -t_srs '" + kMercator + "'", bord);
  ASSERT_EQ(g.size(), static_cast<std::size_t>(2 * (W + 1) + 2 * (H + 1)));
  double gx0 = 1e300, gy0 = 1e300, gx1 = -1e300, gy1 = -1e300;
  for (const auto& [gx, gy] : g) gx0 = std::min(gx0, gx), gx1 = std::max(gx1, gx), gy0 = std::min(gy0, gy), gy1 = std::max(gy1, gy);
  // Snapped outward to the resolution, then widened by one resolution
  // south and west, one more column and line east and north.
  EXPECT_LE(x, gx0);
  EXPECT_GT(x, gx0 - 2 * s);
  EXPECT_LE(y, gy0);
  EXPECT_GT(y, gy0 - 2 * s);
  EXPECT_GE(x + colonnes * s, gx1);
  EXPECT_LT(x + colonnes * s, gx1 + 3 * s);
  EXPECT_GE(y + lignes * s, gy1);
  EXPECT_LT(y + lignes * s, gy1 + 3 * s);

  // Pixels: gdalwarp, nearest neighbour and exact transformation, on our grid.
  const std::string dossier = travail_;
  char ullr[200];
  std::snprintf(ullr, sizeof ullr, "%.9f %.9f %.9f %.9f", x0, y0 + H * s, x0 + W * s, y0);
  char te[200];
  std::snprintf(te, sizeof te, "%.9f %.9f %.9f %.9f", x, y, x + colonnes * s, y + lignes * s);
  int code = 0;
  test::Executer("gdal_translate -q -a_srs '" + std::string(kPlateCarree) + "' -a_ullr " + ullr + " '" + png + "' '" +
                     dossier + "/src.tif' && gdalwarp -q -overwrite -s_srs '" + kPlateCarree + "' -t_srs '" + kMercator +
                     "' -te " + te + " -ts " + std::to_string(colonnes) + " " + std::to_string(lignes) +
                     " -r near -et 0 -dstalpha '" + dossier + "/src.tif' '" + dossier + "/gdal.tif' && gdal_translate -q -of PNG '" +
                     dossier + "/gdal.tif' '" + dossier + "/gdal.png' 2>&1",
                 &code);
  ASSERT_EQ(code, 0);
  Gdiplus::Bitmap gdal((dossier + "/gdal.png").c_str());
  ASSERT_EQ(gdal.GetLastStatus(), Gdiplus::Ok);
  ASSERT_EQ(static_cast<int>(gdal.GetWidth()), colonnes);
  ASSERT_EQ(static_cast<int>(gdal.GetHeight()), lignes);
  // A differing pixel must sit on a source pixel's edge: its centre taken
  // back into the image lands within a thousandth of a pixel of a boundary.
  // Or it lies less than a pixel west or south of the image, where the
  // source column or row truncated toward zero is still the first one and
  // gdalwarp has nothing: it then shows that first column or row.
  int differents = 0, horsBord = 0, pleins = 0, tronques = 0;
  for (int r = 0; r < lignes; ++r)
    for (int c = 0; c < colonnes; ++c) {
      Gdiplus::Color a, b;
      nous->GetPixel(c, lignes - r - 1, &a);
      gdal.GetPixel(c, lignes - r - 1, &b);
      const bool transparentA = a.GetA() == 0, transparentB = b.GetA() == 0;
      if (!transparentA) ++pleins;
      if (transparentA && transparentB) continue;
      if (transparentA == transparentB && a.ToCOLORREF() == b.ToCOLORREF()) continue;
      ++differents;
      double l, co, sx, sy;
      merc.ConvertirProjectionVersGeo(x + s / 2 + c * s, y + s / 2 + r * s, l, co);
      pc.ConvertirGeoVersProjection(l, co, sx, sy);
      const double fc = (sx - x0) / s, fr = (sy - y0) / s;
      const bool tronque = transparentB && !transparentA && fc > -1.0 && fc < W && fr > -1.0 && fr < H &&
                           (fc < 0.0 || fr < 0.0);
      if (tronque) {
        Gdiplus::Color premiere;
        source.GetPixel(static_cast<int>(fc), H - 1 - static_cast<int>(fr), &premiere);
        EXPECT_EQ(a.GetValue(), premiere.GetValue()) << c << "," << r;
        ++tronques;
        continue;
      }
      const double ec = std::fabs(fc - std::round(fc)), er = std::fabs(fr - std::round(fr));
      if (ec > 1e-3 && er > 1e-3) ++horsBord;
    }
  std::printf("resampled %d x %d: %d opaque pixels, %d differ from gdalwarp (%d west or south of the image by "
              "less than a pixel, the others all on source-pixel edges: %s)\n",
              colonnes, lignes, pleins, differents, tronques, horsBord == 0 ? "yes" : "no");
  EXPECT_GT(pleins, W * H / 2);
  EXPECT_GT(tronques, 0);
  EXPECT_EQ(horsBord, 0);
}

}  // namespace
