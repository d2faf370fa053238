#include "webmaps/ServeurImagesParam.h"

#include "commun/Utilitaires.h"
#include "database/SessionBase.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"

#include <cstdio>
#include <memory>
#include <string>

TEST(ServeurImagesParam, CacheDuRepertoireUtilisateur) {
  const std::string r = test::Temporaire();
  auto base = std::make_unique<SessionBase>();
  CopierTronque(base->RepertoireUtilisateur, sizeof base->RepertoireUtilisateur, r.c_str());
  const std::string cache = r + "/d_GoogleMaps";
  {
    ServeurImagesParam tuiles;
    tuiles.Afficher = 1;
    tuiles.FixerZoom(9);
    // Created, or emptied of its plain files when it exists; directories stay.
    plateforme::CreerRepertoire(cache.c_str());
    plateforme::CreerRepertoire((cache + "/sous").c_str());
    test::EcrireOctets(cache + "/imGG0x1y1z1.png", "x");
    test::EcrireOctets(cache + "/imGG0x1y1z1.car", "x");
    tuiles.Initialiser(base.get());
    EXPECT_EQ(tuiles.Base, base.get());
    EXPECT_EQ(tuiles.Afficher, 0);
    EXPECT_EQ(tuiles.Visible, 1);
    EXPECT_EQ(tuiles.Zoom, 1);
    EXPECT_DOUBLE_EQ(tuiles.TailleTuile, ServeurImagesParam::kDemiEtendue);
    EXPECT_EQ(plateforme::ListerRepertoire(cache.c_str()).size(), 1u);
    test::EcrireOctets(cache + "/imGG0x2y1z1.png", "x");
  }
  // The layer goes: its cache is emptied.
  EXPECT_FALSE(plateforme::ExisteChemin((cache + "/imGG0x2y1z1.png").c_str()));
  EXPECT_TRUE(plateforme::ExisteChemin((cache + "/sous").c_str()));

  // Zoom levels stay within 1..22.
  ServeurImagesParam tuiles;
  const struct {
    int demande, zoom;
  } cas[] = {{0, 1}, {-5, 1}, {22, 22}, {40, 22}, {3, 3}};
  for (const auto& c : cas) {
    tuiles.FixerZoom(c.demande);
    EXPECT_EQ(tuiles.Zoom, c.zoom);
    EXPECT_DOUBLE_EQ(tuiles.Resolution, tuiles.TailleTuile / 256);
  }
  // Without a database, or a user directory, there is no cache to touch.
  tuiles.Initialiser(nullptr);
  tuiles.ViderCache();
}
