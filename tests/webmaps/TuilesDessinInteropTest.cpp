// The tiles as the view draws them, against GDAL: tiles cut by gdal2tiles
// (nearest neighbour) from a rasterised world, served on the loopback, fetched
// by a refresh and drawn on the canvas; beside gdalwarp (nearest neighbour)
// of the same world onto the view's pixel grid. The demonstration database
// is in Mercator on WGS 84 (the tiles are reprojected from Web Mercator);
// switched to Web Mercator, the tiles are only scaled; switched to Albers,
// they are reprojected with curved edges, side by side.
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
const char* const kAlbers =
    "+proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +x_0=0 +y_0=0 +datum=WGS84 +units=m +no_defs";
constexpr int kZoomTuiles = 4;  // the world's 4096 pixels are the tiles' own at zoom 4
const COLORREF kFond = RGB(255, 255, 255);  // the canvas before the tiles; no colour of the world

class TuilesDessinInterop : public ::testing::Test {
 protected:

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
    ASSERT_TRUE(ecran_.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc_.CreateCompatibleDC(&ecran_));
    Ecran(400, 300);
  }
  // A canvas (and screen) of the given size, filled with the background.
  void Ecran(int largeur, int hauteur) {
    largeur_ = largeur, hauteur_ = hauteur;
    Environnement.DefinirMetriques(largeur_, hauteur_, 96, 0);
    if (ancien_) dc_.SelectObject(ancien_);
    image_.DeleteObject();
    ASSERT_TRUE(image_.CreateCompatibleBitmap(&ecran_, largeur_, hauteur_));
    ancien_ = dc_.SelectObject(&image_);
    dc_.FillSolidRect(0, 0, largeur_, hauteur_, kFond);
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
  // pixels there, another colour. No pixel keeps the background: the world
  // covers the view.
  void Comparer(const char* cas, const std::string& projectionGdal, int rayon, double X1, double Y1, double X2,
                double Y2) {
    CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
    ASSERT_EQ(f.ChangerFenetreProjetee(BaseOuverte.ProjectionBase, X1, Y1, X2, Y2, largeur_, hauteur_), 1);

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
    std::snprintf(te, sizeof te, "%.9f %.9f %.9f %.9f", x0, y0, x0 + largeur_ * s, y0 + hauteur_ * s);
    const std::string gdal = travail_ + "/gdal-" + cas;
    int code = 0;
    test::Executer("gdalwarp -q -overwrite -t_srs '" + projectionGdal + "' -te " + te + " -ts " +
                       std::to_string(largeur_) + " " + std::to_string(hauteur_) + " -r near -et 0 '" + tuiles_ +
                       "/monde.tif' '" + gdal + ".tif' && gdal_translate -q -of PNG '" + gdal + ".tif' '" + gdal +
                       ".png' 2>&1",
                   &code);
    ASSERT_EQ(code, 0) << cas;
    Gdiplus::Bitmap reference((gdal + ".png").c_str());
    ASSERT_EQ(reference.GetLastStatus(), Gdiplus::Ok);
    ASSERT_EQ(static_cast<int>(reference.GetWidth()), largeur_);
    ASSERT_EQ(static_cast<int>(reference.GetHeight()), hauteur_);
    auto attendu = [&](int x, int y) {
      Gdiplus::Color c;
      reference.GetPixel(x, y, &c);
      return c.ToCOLORREF() & 0xFFFFFF;
    };
    int egaux = 0, differents = 0, horsBord = 0, fond = 0;
    for (int y = 0; y < hauteur_; ++y)
      for (int x = 0; x < largeur_; ++x) {
        const COLORREF a = attendu(x, y);
        if ((dc_.GetPixel(x, y) & 0xFFFFFF) == kFond) ++fond;
        if ((dc_.GetPixel(x, y) & 0xFFFFFF) == a) {
          ++egaux;
          continue;
        }
        ++differents;
        bool bord = false;
        for (int dy = -rayon; dy <= rayon && !bord; ++dy)
          for (int dx = -rayon; dx <= rayon && !bord; ++dx) {
            const int u = x + dx, v = y + dy;
            bord = u >= 0 && v >= 0 && u < largeur_ && v < hauteur_ && attendu(u, v) != a;
          }
        if (!bord) ++horsBord;
      }
    std::printf("%s: %d of %d pixels equal to gdalwarp, %d differ, %d of them off the edges, %d of background\n", cas,
                egaux, largeur_ * hauteur_, differents, horsBord, fond);
    EXPECT_GE(egaux, largeur_ * hauteur_ * 99 / 100) << cas;
    EXPECT_EQ(horsBord, 0) << cas;
    EXPECT_EQ(fond, 0) << cas;
    tuiles.ViderCache();
  }

  static inline std::string tuiles_;
  static inline bool pret_ = false;
  int largeur_ = 0, hauteur_ = 0;
  std::string travail_, racine_;
  std::unique_ptr<test::RacineEssai> dans_;
  CDC ecran_, dc_;
  CBitmap image_;
  CBitmap* ancien_ = nullptr;
};

// The western Mediterranean, about 7,800 m a pixel: zoom 4 tiles enlarged
// by a quarter, coasts all over. In Mercator the tiles are resampled once,
// together, onto the view's pixels; in Web Mercator each is scaled. Either
// way an edge may move by one view pixel at most.
TEST_F(TuilesDessinInterop, CommeGdalwarpEnMercatorEtEnWebMercator) {
  Comparer("mercator", kMercator, 1, 0.0, 3.0e6, 3.12e6, 5.34e6);
  BaseOuverte.ProjectionBase->DefinirWebMercator();
  ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->RecalculerProjection(BaseOuverte.ProjectionBase, largeur_, hauteur_), 1);
  dc_.FillSolidRect(0, 0, largeur_, hauteur_, kFond);
  Comparer("web-mercator", "EPSG:3857", 1, 0.0, 3.0e6, 3.12e6, 5.34e6);
}

// The United States in Albers at zoom 4: every tile is resampled, and
// neighbours meet along curved seams. Not one pixel between them keeps the
// background.
TEST_F(TuilesDessinInterop, SansJointsEnAlbers) {
  Ecran(800, 500);
  CProjection& albers = *BaseOuverte.ProjectionBase;
  albers.DefinirType(CProjection::TypeAlbers);
  albers.DefinirEllipsoideParCode(7030);
  albers.DefinirMeridienCentralDms(96, 0, 0.0, 1);
  albers.DefinirLatitudeOrigineDms(23, 0, 0.0, 0);
  albers.DefinirParallele1Dms(29, 30, 0.0, 0);
  albers.DefinirParallele2Dms(45, 30, 0.0, 0);
  albers.DefinirFausseOrigine(0, 0);
  albers.Finaliser();
  ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->RecalculerProjection(&albers, largeur_, hauteur_), 1);
  // 120 W to 72 W, 22 N to 48 N.
  double X1, Y1, X2, Y2;
  albers.CalculerEmprise(-120.0 * 60, 5400.0 - 22.0 * 60, -72.0 * 60, 5400.0 - 48.0 * 60, X1, Y1, X2, Y2);
  Comparer("albers", kAlbers, 1, X1, Y1, X2, Y2);
}

}  // namespace
