// The zone fill image "ftimage" and its painting: runs by fill mode, closed
// and open zones, the file's life with the current object and the view's
// size.
#include "tests/shell/Vue.h"

#include "commun/PaletteLumora.h"
#include "platform/ObjetsGdi.h"

#include <fstream>
#include <sstream>

using testvue::Montage;
using testvue::Pixel;

namespace {

using Ligne = std::vector<std::pair<int, int>>;

// The runs of every row of the file.
std::vector<Ligne> LireRuns(const std::string& chemin, int largeur) {
  std::vector<Ligne> lignes;
  std::ifstream f(chemin);
  int c, n;
  Ligne ligne;
  int x = 0;
  while (f >> c >> n) {
    ligne.push_back({c, n});
    x += n;
    if (x >= largeur) {
      lignes.push_back(ligne);
      ligne.clear();
      x = 0;
    }
  }
  return lignes;
}

class Remplissage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m.cadre, nullptr);
    m.OuvrirBase();
    m.cadre->AfficherEchelleGraphique = 0;
    Preferences.RemplirZones = 1;
    m.Document(0, 3);
  }
  std::vector<Ligne> Ecrire() {
    DocumentCourant.ARedessiner = 1;
    DocumentCourant.EcrireImageRemplissage(m.Ftimage().c_str());
    return LireRuns(m.Ftimage(), m.largeur);
  }
  Montage m;
};

}  // namespace

TEST_F(Remplissage, UneZoneFermeeModeUnique) {
  Preferences.ModeRemplissageZones = 0;
  m.Carre(20, 10, 10, 60, 40);
  const auto lignes = Ecrire();
  ASSERT_EQ(static_cast<int>(lignes.size()), m.hauteur);
  EXPECT_EQ(DocumentCourant.ARedessiner, 0);
  // Rows 10 to 39 cross the zone: (0, 10) (1, 50) (0, W - 60); the lower
  // edge's row is not crossed (half-open rows).
  for (int y = 0; y < m.hauteur; ++y) {
    const Ligne attendue = y >= 10 && y < 40 ? Ligne{{0, 10}, {1, 50}, {0, m.largeur - 60}} : Ligne{{0, m.largeur}};
    EXPECT_EQ(lignes[static_cast<std::size_t>(y)], attendue) << "row " << y;
  }
  // Painted: the fill colour inside, the canvas outside.
  const QImage& im = m.Peindre();
  const COLORREF vert = plateforme::ResoudreCouleur(Preferences.CouleurZones, &PaletteEcran);
  EXPECT_EQ(Pixel(im, 30, 25), qRgb(GetRValue(vert), GetGValue(vert), GetBValue(vert)));
  EXPECT_NE(Pixel(im, 80, 25), Pixel(im, 30, 25));
}

TEST_F(Remplissage, MemesClesEnModeUnRempliesCommeUne) {
  Preferences.ModeRemplissageZones = 1;
  // Two zones side by side sharing the arc x = 40, both of key "A"; a third of key "B".
  m.Arc({{40, 10}, {40, 30}}, 20, 21);
  m.Arc({{40, 30}, {10, 30}, {10, 10}, {40, 10}}, 20, 2);
  m.Arc({{40, 10}, {70, 10}, {70, 30}, {40, 30}}, 21, 2);
  m.Objet(25, 20, 20, "A");
  m.Objet(55, 20, 21, "A");
  m.Carre(22, 100, 10, 130, 30, "B");
  const auto lignes = Ecrire();
  EXPECT_EQ(lignes[20], (Ligne{{0, 10}, {1, 60}, {0, 30}, {2, 30}, {0, m.largeur - 130}}));
  // In mode 3 each zone has its own value: the shared arc separates them.
  Preferences.ModeRemplissageZones = 3;
  EXPECT_EQ(Ecrire()[20], (Ligne{{0, 10}, {1, 30}, {2, 30}, {0, 30}, {3, 30}, {0, m.largeur - 130}}));
  // Mode 2: one group for the shared key, 0 for the key of its own.
  Preferences.ModeRemplissageZones = 2;
  EXPECT_EQ(Ecrire()[20], (Ligne{{0, 10}, {1, 60}, {0, m.largeur - 70}}));
}

TEST_F(Remplissage, ZoneOuverteNonRemplie) {
  Preferences.ModeRemplissageZones = 0;
  m.Arc({{10, 10}, {60, 10}, {60, 40}, {10, 40}}, 20, 2);  // not closed
  m.Objet(30, 25, 20);
  m.Carre(21, 100, 10, 150, 40);
  const auto lignes = Ecrire();
  EXPECT_EQ(lignes[20], (Ligne{{0, 100}, {2, 50}, {0, m.largeur - 150}}));
}

TEST_F(Remplissage, ModeSelectionSansObjetCourantSupprimeLeFichier) {
  Preferences.ModeRemplissageZones = 4;
  m.Carre(20, 10, 10, 60, 40);
  m.Arc({{100, 10}, {150, 10}, {150, 40}}, 21, 2);
  m.Objet(120, 25, 21);
  test::EcrireOctets(m.Ftimage(), "ancien");
  // No current object: the file goes.
  Ecrire();
  EXPECT_FALSE(std::ifstream(m.Ftimage()).good());
  // The current zone is open: the file and the redraw flag stay.
  test::EcrireOctets(m.Ftimage(), "ancien");
  DocumentCourant.SelectionObjets.Courant = 1;
  DocumentCourant.ARedessiner = 1;
  DocumentCourant.EcrireImageRemplissage(m.Ftimage().c_str());
  EXPECT_EQ(test::LireOctets(m.Ftimage()), "ancien");
  EXPECT_EQ(DocumentCourant.ARedessiner, 1);
  EXPECT_EQ(Environnement.Orientation, 0);
  // The current zone is closed: only it is filled, with 1.
  DocumentCourant.SelectionObjets.Courant = 0;
  EXPECT_EQ(Ecrire()[20], (Ligne{{0, 10}, {1, 50}, {0, m.largeur - 60}}));
}

TEST_F(Remplissage, SansArcLeFichierEstSupprime) {
  m.Objet(30, 25, 20);
  test::EcrireOctets(m.Ftimage(), "ancien");
  Ecrire();
  EXPECT_FALSE(std::ifstream(m.Ftimage()).good());
}

TEST_F(Remplissage, CroisementEnDerniereColonneGagneUnPixel) {
  Preferences.ModeRemplissageZones = 0;
  // The zone's right edge lies beyond the view: its crossings are brought
  // onto column W - 1, and the run that ends there takes that column too.
  m.Carre(20, 10, 10, m.largeur + 50, 40);
  const auto lignes = Ecrire();
  EXPECT_EQ(lignes[20], (Ligne{{0, 10}, {1, m.largeur - 10}}));
}

TEST_F(Remplissage, UnRedimensionnementReecritLeFichier) {
  Preferences.ModeRemplissageZones = 0;
  m.Carre(20, 10, 10, 60, 40);
  m.Peindre();
  EXPECT_EQ(DocumentCourant.ARedessiner, 0);
  // A new size: the image written for the old width must be rebuilt.
  m.vue->OnSize(0, m.largeur - 20, m.hauteur);
  EXPECT_EQ(DocumentCourant.ARedessiner, 1);
}

TEST_F(Remplissage, CouleursParClasseTransparentesEtRetournees) {
  Preferences.ModeRemplissageZones = 3;
  m.Carre(20, 10, 10, 60, 40);
  m.Carre(21, 100, 10, 150, 40);
  auto couleur = [](COLORREF c) {
    const COLORREF r = plateforme::ResoudreCouleur(c, &PaletteEcran);
    return qRgb(GetRValue(r), GetGValue(r), GetBValue(r));
  };
  const QImage& im = m.Peindre();
  // Class c takes the thematic entry (c - 1) mod 100 + 2.
  EXPECT_EQ(Pixel(im, 30, 20), couleur(PALETTEINDEX(2)));
  EXPECT_EQ(Pixel(im, 120, 20), couleur(PALETTEINDEX(3)));
  // Transparent: even rows, even columns only.
  Preferences.CouleursTransparentes = 1;
  const QImage& t = m.Peindre();
  EXPECT_EQ(Pixel(t, 30, 20), couleur(PALETTEINDEX(2)));
  EXPECT_NE(Pixel(t, 31, 20), couleur(PALETTEINDEX(2)));
  EXPECT_NE(Pixel(t, 30, 21), couleur(PALETTEINDEX(2)));
  Preferences.CouleursTransparentes = 0;
  // Turned half a turn, the fill lands mirrored.
  Environnement.Orientation = 1;
  DocumentCourant.ARedessiner = 0;  // keep the image of the unturned view
  const QImage& r = m.Peindre();
  Environnement.Orientation = 0;
  EXPECT_EQ(Pixel(r, m.largeur - 30, m.hauteur - 20), couleur(PALETTEINDEX(2)));
}
