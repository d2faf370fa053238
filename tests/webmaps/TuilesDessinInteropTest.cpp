// The tiles as the view draws them, against GDAL: tiles cut by gdal2tiles
// (nearest neighbour) from a rasterised world, served on the loopback, fetched
// by a refresh and drawn on the canvas; beside gdalwarp (nearest neighbour)
// of the same world onto the view's pixel grid. The demonstration database
// is in Mercator on WGS 84 (the tiles are reprojected from Web Mercator);
// switched to Web Mercator, the tiles are only scaled.
#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "geodesy/Projection.h"
#include "platform/DC.h"
#include "platform/EnregistrementImage.h"
#include "platform/Gdiplus.h"
#include "platform/ObjetsGdi.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/ServeurEssai.h"
#include "tests/common/Test.h"
#include "tests/webmaps/TuilesEssai.h"
#include "webmaps/ServeurImagesParam.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const char* const kMercator = "+proj=merc +lon_0=0 +datum=WGS84 +units=m +no_defs";
constexpr int kZoomTuiles = 4;  // the world's 4096 pixels are the tiles' own at zoom 4

class TuilesDessinInterop : public ::testing::Test {
 protected:
  static constexpr int kLargeur = 400, kHauteur = 300;

  // Tiles and world made once for the suite.
  static void SetUpTestSuite() {
    if (!test::OutilPresent("gdal2tiles.py") || !test::OutilPresent("gdalwarp") ||
        !test::OutilPresent("gdal_rasterize") || !test::OutilPresent("ogr2ogr"))
      return;
    const char* tmp = std::getenv("TMPDIR");
    tuiles_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-tuiles-dessin-" + std::to_string(getpid());
    int code = 0;
    test::Executer("rm -rf '" + tuiles_ + "' && bash '" + test::Source("tools/tuiles/faire-tuiles.sh") + "' '" +
                       tuiles_ + "/servi' " + std::to_string(kZoomTuiles) + " near '" + tuiles_ + "/monde.tif' 2>&1",
                   &code);
    pret_ = code == 0;
  }
  static void TearDownTestSuite() {
    if (!tuiles_.empty()) test::Executer("rm -rf '" + tuiles_ + "'");
  }

  void SetUp() override {
    if (!pret_) GTEST_SKIP() << "GDAL tools (gdal-bin, python3-gdal) missing";
    travail_ = test::Temporaire();
    racine_ = travail_ + "/demo";
    test::Executer("cp -r '" + test::Source("data/demo") + "' '" + racine_ + "'");
    dans_ = std::make_unique<test::RacineEssai>(racine_);
    ASSERT_EQ(BaseOuverte.Ouvrir("demo", "base/demo", "tous", "Demo user", "users/demo"), 1);
    RelierDocumentABase(Liens);
    Environnement.DefinirMetriques(kLargeur, kHauteur, 96, 0);
    ASSERT_TRUE(ecran_.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc_.CreateCompatibleDC(&ecran_));
    ASSERT_TRUE(image_.CreateCompatibleBitmap(&ecran_, kLargeur, kHauteur));
    ancien_ = dc_.SelectObject(&image_);
    dc_.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(255, 255, 255));
  }
  void TearDown() override {
    if (ancien_) dc_.SelectObject(ancien_);
    Environnement.LargeurClient = Environnement.HauteurClient = 0;
    if (dans_) BaseOuverte.Fermer();
    dans_.reset();
  }

  // Refreshes the tiles of the view (projected corners in the database's
  // projection) from the loopback server, draws them, and compares the
  // canvas with gdalwarp of the world onto the same pixels.
  // A differing pixel must lie on an edge of the reference: within rayon
  // pixels there, another colour.
  void Comparer(const char* cas, const std::string& projectionGdal, int rayon, double X1, double Y1, double X2,
                double Y2) {
    CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
    ASSERT_EQ(f.ChangerFenetreProjetee(BaseOuverte.ProjectionBase, X1, Y1, X2, Y2, kLargeur, kHauteur), 1);

    const std::string journal = travail_ + "/journal.txt";
    test::ServeurEssai serveur(test::ServeurEssai::Http, tuiles_ + "/servi", journal);
    ASSERT_TRUE(serveur.Pret());
    ServeurImagesParam tuiles;
    {
      test::ServeurWebEssai essai(serveur.Adresse());
      tuiles.Initialiser(&BaseOuverte);
      tuiles.Fournisseur = ServeurImagesParam::kFournisseurOuvert;
      tuiles.Afficher = 1;
      tuiles.TelechargerTuiles();
    }
    ASSERT_EQ(tuiles.Zoom, kZoomTuiles) << cas;
    ASSERT_GT(tuiles.DernierBilan.telechargees, 0) << cas;
    ASSERT_EQ(tuiles.DernierBilan.echecs, 0) << cas;
    tuiles.TracerTuiles(&dc_);
    plateforme::EnregistrerPng(&dc_, (test::Sortie() + "/tuiles-" + cas + ".png").c_str());

    // Pixel column c is centred on X = X1 + c / scale, row r on
    // Y = Y1 + (H - 1 - r) / scale (the view's conversion): gdalwarp's grid
    // starts half a pixel before.
    const double s = 1.0 / f.Echelle, x0 = f.FenetreProjetee[0] - s / 2, y0 = f.FenetreProjetee[1] - s / 2;
    char te[200];
    std::snprintf(te, sizeof te, "%.9f %.9f %.9f %.9f", x0, y0, x0 + kLargeur * s, y0 + kHauteur * s);
    const std::string gdal = travail_ + "/gdal-" + cas;
    int code = 0;
    test::Executer("gdalwarp -q -overwrite -t_srs '" + projectionGdal + "' -te " + te + " -ts " +
                       std::to_string(kLargeur) + " " + std::to_string(kHauteur) + " -r near -et 0 '" + tuiles_ +
                       "/monde.tif' '" + gdal + ".tif' && gdal_translate -q -of PNG '" + gdal + ".tif' '" + gdal +
                       ".png' 2>&1",
                   &code);
    ASSERT_EQ(code, 0) << cas;
    Gdiplus::Bitmap reference((gdal + ".png").c_str());
    ASSERT_EQ(reference.GetLastStatus(), Gdiplus::Ok);
    ASSERT_EQ(static_cast<int>(reference.GetWidth()), kLargeur);
    ASSERT_EQ(static_cast<int>(reference.GetHeight()), kHauteur);
    auto attendu = [&](int x, int y) {
      Gdiplus::Color c;
      reference.GetPixel(x, y, &c);
      return c.ToCOLORREF() & 0xFFFFFF;
    };
    int egaux = 0, differents = 0, horsBord = 0;
    for (int y = 0; y < kHauteur; ++y)
      for (int x = 0; x < kLargeur; ++x) {
        const COLORREF a = attendu(x, y);
        if ((dc_.GetPixel(x, y) & 0xFFFFFF) == a) {
          ++egaux;
          continue;
        }
        ++differents;
        bool bord = false;
        for (int dy = -rayon; dy <= rayon && !bord; ++dy)
          for (int dx = -rayon; dx <= rayon && !bord; ++dx) {
            const int u = x + dx, v = y + dy;
            bord = u >= 0 && v >= 0 && u < kLargeur && v < kHauteur && attendu(u, v) != a;
          }
        if (!bord) ++horsBord;
      }
    std::printf("%s: %d of %d pixels equal to gdalwarp, %d differ, %d of them off the edges\n", cas, egaux,
                kLargeur * kHauteur, differents, horsBord);
    EXPECT_GE(egaux, kLargeur * kHauteur * 99 / 100) << cas;
    EXPECT_EQ(horsBord, 0) << cas;
    tuiles.ViderCache();
  }

  static inline std::string tuiles_;
  static inline bool pret_ = false;
  std::string travail_, racine_;
  std::unique_ptr<test::RacineEssai> dans_;
  CDC ecran_, dc_;
  CBitmap image_;
  CBitmap* ancien_ = nullptr;
};

// The western Mediterranean, about 7,800 m a pixel: zoom 4 tiles enlarged
// by a quarter, coasts all over. In Mercator each tile is resampled twice
// (onto a Mercator grid of its own resolution, then onto the view), so an
// edge may move by two view pixels; in Web Mercator once, by one.
TEST_F(TuilesDessinInterop, CommeGdalwarpEnMercatorEtEnWebMercator) {
  Comparer("mercator", kMercator, 2, 0.0, 3.0e6, 3.12e6, 5.34e6);
  BaseOuverte.ProjectionBase->DefinirWebMercator();
  ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->RecalculerProjection(BaseOuverte.ProjectionBase, kLargeur, kHauteur), 1);
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(255, 255, 255));
  Comparer("web-mercator", "EPSG:3857", 1, 0.0, 3.0e6, 3.12e6, 5.34e6);
}

}  // namespace
