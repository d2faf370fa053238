// Zone images: classes of a numeric attribute, codes per zone, and client
// areas beyond the old 2,500-line limit of the scan-line table.
#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "tests/database/RelationsEssai.h"

#include <string>
#include <vector>

namespace {

// Four 10 x 10 squares side by side (zones 20-23) with shared arcs; values
// 0, 22, 23 and 100 of a type-4 attribute, 1 of a type-2 one, one nominal
// value.
std::string Rangee() {
  std::string arcs;
  auto arc = [&](double x0, double y0, double x1, double y1, int g, int d) {
    char t[200];
    std::snprintf(t, sizeof t, "%s{\"sommets\": [[%g, %g], [%g, %g]], \"gauche\": %d, \"droite\": %d}",
                  arcs.empty() ? "" : ",", x0, y0, x1, y1, g, d);
    arcs += t;
  };
  for (int i = 0; i < 4; ++i) {
    arc(i * 10, 0, i * 10 + 10, 0, 20 + i, 2);   // bottom, eastwards
    arc(i * 10 + 10, 10, i * 10, 10, 20 + i, 2); // top, westwards
    if (i < 3) arc(i * 10 + 10, 0, i * 10 + 10, 10, 20 + i, 21 + i);
  }
  arc(0, 10, 0, 0, 20, 2);
  arc(40, 0, 40, 10, 23, 2);
  return "{\"nom\": \"Rangee\", \"type\": 4, \"fichiers\": [\"r_ind\", \"r_enr\", \"r_geo\"],"
         "\"attributs\": [{\"nom\": \"Taux\", \"type\": 4}, {\"nom\": \"Surface\", \"type\": 2},"
         "{\"nom\": \"Sorte\", \"type\": 1, \"valeurs\": [\"Forest\"]}], \"arcs\": [" +
         arcs +
         "], \"objets\": [{\"zone\": 20, \"point\": [5, 5], \"valeurs\": [0, 1, 1]},"
         "{\"zone\": 21, \"point\": [15, 5], \"valeurs\": [22, 1, 1]},"
         "{\"zone\": 22, \"point\": [25, 5], \"valeurs\": [23, 1, 1]},"
         "{\"zone\": 23, \"point\": [35, 5], \"valeurs\": [100, 1, 1]}]}";
}

class RasterZones : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = std::make_unique<test::BaseRelations>(Rangee());
    ASSERT_TRUE(base_->ecrit);
    ASSERT_EQ(base_->Ouvrir(session_), 1);
    relation_ = session_.ChercherRelation("Rangee");
  }
  void TearDown() override {
    session_.Fermer();
    base_.reset();
    Environnement.LargeurClient = Environnement.HauteurClient = 0;
  }
  void Client(int largeur, int hauteur, double x1, double x2, double y1 = -5, double y2 = 15) {
    Environnement.LargeurClient = largeur;
    Environnement.HauteurClient = hauteur;
    ASSERT_EQ(session_.FenetreEtudeCourante->DefinirFenetre(session_.ProjectionBase, x1, y1, x2, y2, largeur,
                                                           hauteur),
              1);
    image_.assign(static_cast<std::size_t>(largeur) * hauteur, -7);
  }
  int Pixel(double u, double v) {
    int x, y;
    session_.ConvertirDocumentVersEcran(u, v, x, y);
    return image_[static_cast<std::size_t>(y) * Environnement.LargeurClient + x];
  }
  std::unique_ptr<test::BaseRelations> base_;
  SessionBase session_;
  int relation_ = 0;
  std::vector<int> image_;
};

TEST_F(RasterZones, ClassesEtCodes) {
  Client(400, 200, -2, 42);
  // a = 0, b = 100, 5 classes: 0 -> 1, 22 -> 1, 23 -> 2, 100 -> 5.
  ASSERT_EQ(session_.RasteriserZonesValeurs(relation_, 1, 0.0f, 100.0f, 5, image_.data()), 1);
  EXPECT_EQ(Pixel(5, 5), 1);
  EXPECT_EQ(Pixel(15, 5), 1);
  EXPECT_EQ(Pixel(25, 5), 2);
  EXPECT_EQ(Pixel(35, 5), 5);
  EXPECT_EQ(Pixel(20, 12), 0);
  // Zones 20 and 21 share a class: the run goes through their common arc.
  int x, y, xf;
  session_.ConvertirDocumentVersEcran(1, 5, x, y);
  session_.ConvertirDocumentVersEcran(19, 5, xf, y);
  for (int c = x; c <= xf; ++c) EXPECT_EQ(image_[static_cast<std::size_t>(y) * 400 + c], 1) << c;

  // Codes per zone: four distinct codes.
  ASSERT_EQ(session_.RasteriserZones(relation_, 0, image_.data()), 1);
  const int codes[4] = {Pixel(5, 5), Pixel(15, 5), Pixel(25, 5), Pixel(35, 5)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_GT(codes[i], 0);
    for (int j = 0; j < i; ++j) EXPECT_NE(codes[i], codes[j]);
  }
  EXPECT_EQ(Pixel(20, 12), 0);

  // Any numeric type gives classes: Surface (type 2) is 1 everywhere.
  ASSERT_EQ(session_.RasteriserZonesValeurs(relation_, 2, 0.0f, 100.0f, 5, image_.data()), 1);
  EXPECT_EQ(Pixel(5, 5), 1);
  EXPECT_EQ(Pixel(35, 5), 1);

  // Refusals leave the image untouched: a nominal attribute for the
  // classes, a numeric attribute for the nominal image, no image.
  image_.assign(image_.size(), -7);
  EXPECT_EQ(session_.RasteriserZonesValeurs(relation_, 3, 0.0f, 100.0f, 5, image_.data()), 0);
  EXPECT_EQ(session_.RasteriserZones(relation_, 2, image_.data()), 0);
  EXPECT_EQ(session_.RasteriserZones(relation_, 0, nullptr), 0);
  EXPECT_EQ(Pixel(5, 5), -7);
}

TEST_F(RasterZones, ClientDePlusDe2500Pixels) {
  // The last zone runs off the right edge of a 3,000-pixel-wide client.
  Client(3000, 100, 0, 36, 4.5, 5.5);
  ASSERT_EQ(session_.RasteriserZonesValeurs(relation_, 1, 0.0f, 100.0f, 5, image_.data()), 1);
  int x, y;
  session_.ConvertirDocumentVersEcran(35, 5, x, y);
  EXPECT_EQ(image_[static_cast<std::size_t>(y) * 3000 + 2999], 5);
  EXPECT_EQ(image_[static_cast<std::size_t>(y) * 3000 + 2700], 5);
  ASSERT_EQ(session_.RasteriserZones(relation_, 0, image_.data()), 1);
  EXPECT_GT(image_[static_cast<std::size_t>(y) * 3000 + 2999], 0);
  EXPECT_EQ(image_[static_cast<std::size_t>(y) * 3000 + 2999], image_[static_cast<std::size_t>(y) * 3000 + 2600]);
}

}  // namespace
