// Placing a loaded image on the ground from its description (".car"):
// missing or absurd keys keep the study window's defaults, a ".Projection"
// block switches the database projection only when it differs.
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "geodesy/VecteurProjection.h"
#include "raster/ImageVectorisation.h"
#include "raster/LiensRaster.h"
#include "tests/common/Test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Counts calls to LiensImage.ApresProjection; SetUp resets it to 0, so each test sees only its own
// calls.
int ProjectionsSuivies = 0;

struct GeoreferencementEssai : testing::Test {
  // These corner, scale and Mercator projection values are the defaults that the Cles cases expect
  // back whenever keys are missing or refused.
  void SetUp() override {
    BaseOuverte.FenetreEtudeCourante = new CFenetreEtude;
    BaseOuverte.FenetreEtudeCourante->FenetreProjetee[0] = 12000.0;
    BaseOuverte.FenetreEtudeCourante->FenetreProjetee[1] = -3400.0;
    BaseOuverte.FenetreEtudeCourante->EchelleInverse = 75.0;
    BaseOuverte.ProjectionBase = new CProjection;
    BaseOuverte.ProjectionBase->DefinirType(CProjection::TypeMercator);
    BaseOuverte.ProjectionBase->Finaliser();
    ProjectionsSuivies = 0;
    // Replacing the link with a counter lets the tests see whether the view was told to follow a
    // projection change.
    LiensImage.ApresProjection = [] { ++ProjectionsSuivies; };
    dossier = test::Temporaire();
  }
  void TearDown() override {
    // The default links are put back first; the globals are then freed and nulled so no later test
    // reaches freed objects.
    LiensImage = LiensRasterParDefaut();
    delete BaseOuverte.FenetreEtudeCourante;
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.FenetreEtudeCourante = nullptr;
    BaseOuverte.ProjectionBase = nullptr;
  }
  // The image described by texte (no description with nullptr).
  void Placer(const char* texte) {
    const std::string base = dossier + "/scan";
    // Any description left by the previous case is removed, so a nullptr case really has no file.
    std::remove((base + ".car").c_str());
    if (texte) test::EcrireOctets(base + ".car", texte);
    std::strcpy(image.CheminBase, base.c_str());
    // Decrite tells LireGeoreferencement whether to expect a description at all.
    image.Decrite = texte ? 1 : 0;
    image.LireGeoreferencement();
  }
  std::string Projection(const CProjection& p) {
    CVecteurProjection v;
    // ExporterVecteur needs a non-const object, hence the cast.
    const_cast<CProjection&>(p).ExporterVecteur(v);
    std::string s = ".Projection\n";
    char ligne[64];
    for (int k = 0; k < CVecteurProjection::Taille; ++k) {
      // Fifteen decimals keep the parameters close enough that the same projection, written and
      // read back, is found unchanged.
      std::snprintf(ligne, sizeof ligne, "%.15f\n", v[k]);
      s += ligne;
    }
    return s;
  }
  CImageVectorisation image;
  std::string dossier;
};

}  // namespace

TEST_F(GeoreferencementEssai, Cles) {
  struct Cas {
    const char* nom;
    const char* texte;
    double x, y, resolution;
  } cas[] = {
      {"no description: the study window's lower-left corner, screen pixels", nullptr, 12000.0, -3400.0, 75.0},
      {"every key", ".Resolution 2.5\n.Orientation 0\n.Xbas 1000.5\n.Ybas -500\n.Nbcol 10\n.Nblig 20\n", 1000.5, -500.0,
       2.5},
      {"no .Xbas", ".Resolution 2.5\n.Ybas -500\n", 12000.0, -500.0, 2.5},
      {"resolution 0", ".Resolution 0\n.Xbas 7\n.Ybas 8\n", 7.0, 8.0, 75.0},
      {"negative resolution", ".Resolution -3\n", 12000.0, -3400.0, 75.0},
      {"resolution not a number, origin infinite", ".Resolution nan\n.Xbas inf\n.Ybas -nan\n", 12000.0, -3400.0, 75.0},
      {"keys without values", ".Resolution\n.Xbas\n.Ybas x\n", 12000.0, -3400.0, 75.0},
      {"empty description", "", 12000.0, -3400.0, 75.0},
  };
  for (const Cas& c : cas) {
    Placer(c.texte);
    EXPECT_EQ(image.XOrigine, c.x) << c.nom;
    EXPECT_EQ(image.YOrigine, c.y) << c.nom;
    EXPECT_EQ(image.Resolution, c.resolution) << c.nom;
  }
  // Keys alone, without a .Projection block, never trigger the view.
  EXPECT_EQ(ProjectionsSuivies, 0);
}

TEST_F(GeoreferencementEssai, ProjectionDeLaDescription) {
  // The same projection: nothing follows.
  Placer((".Resolution 10\n" + Projection(*BaseOuverte.ProjectionBase)).c_str());
  EXPECT_EQ(ProjectionsSuivies, 0);
  EXPECT_EQ(BaseOuverte.ProjectionBase->Type, CProjection::TypeMercator);
  // Another one: the database projection switches and the view follows once.
  CProjection utm;
  utm.DefinirType(CProjection::TypeUtm);
  // A UTM projection with its own meridian, scale factor and false origin cannot be equal to the
  // Mercator one.
  utm.DefinirMeridienCentral(180);
  utm.DefinirFacteurEchelle(0.9996);
  utm.DefinirFausseOrigine(500000.0, 0.0);
  utm.Finaliser();
  Placer((".Resolution 10\n" + Projection(utm)).c_str());
  EXPECT_EQ(ProjectionsSuivies, 1);
  EXPECT_EQ(BaseOuverte.ProjectionBase->Type, CProjection::TypeUtm);
  // EstEgale confirms that the whole described projection was taken, not just its type.
  EXPECT_TRUE(BaseOuverte.ProjectionBase->EstEgale(utm));
}
