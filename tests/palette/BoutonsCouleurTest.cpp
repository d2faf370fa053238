// What colour and colour-and-pattern buttons open on each kind of display.
#include "palette/BoutonsCouleur.h"
#include "palette/DialogCouleurTrameChoisir.h"
#include "tests/palette/FixturePalette.h"

using plateforme::Pilote;

namespace {

using BoutonsCouleur = PaletteTest;

// ChoisirCouleurBouton picks its chooser template from Environnement.EcranAPalette: 243 when it is
// 0 and 241 when it is 1. Cancel returns false and leaves the colour as it came in. A click then
// OK returns true with entry 2's colour.
TEST_F(BoutonsCouleur, CouleurSelonLAffichage) {
  struct Cas {
    int ecranAPalette;
    UINT modele;
  } cas[] = {{0, 243}, {1, 241}};
  for (const Cas& c : cas) {
    Environnement.EcranAPalette = c.ecranAPalette;
    // Clearing the log lets the final check see only this case's two openings, both of the same
    // template.
    test::Dialogues().Effacer();
    COLORREF couleur = RGB(1, 2, 3);
    test::Dialogues().Repondre(c.modele, [](Pilote& d) { d.Cliquer(IDCANCEL); });
    EXPECT_FALSE(ChoisirCouleurBouton(nullptr, couleur));
    EXPECT_EQ(couleur, RGB(1, 2, 3));
    // Entry 2: at (10, 10) in the chooser, (190, 40) in the palette window.
    const int x = c.modele == 241 ? 15 : 195, y = c.modele == 241 ? 15 : 45;
    // The answer is queued before the call, so it runs inside the modal dialog when that template
    // opens.
    test::Dialogues().Repondre(c.modele, [x, y](Pilote& d) {
      d.Souris(WM_LBUTTONDOWN, x, y);
      d.Cliquer(IDOK);
    });
    EXPECT_TRUE(ChoisirCouleurBouton(nullptr, couleur));
    EXPECT_EQ(couleur, RGB(Entree(2).r, Entree(2).g, Entree(2).b)) << c.modele;
    EXPECT_EQ(test::Dialogues().Montres(), (std::vector<UINT>{c.modele, c.modele}));
  }
}

// On a palette display the button opens template 242, seeded with the palette index of the
// incoming colour and with the incoming pattern.
TEST_F(BoutonsCouleur, CouleurEtTrameSurEcranAPalette) {
  Environnement.EcranAPalette = 1;
  COLORREF couleur = PALETTERGB(Entree(40).r, Entree(40).g, Entree(40).b);
  int trame = 9;
  test::Dialogues().Repondre(242, [](Pilote& d) {
    auto& choix = static_cast<CDialogCouleurTrameChoisir&>(d.Fenetre());
    EXPECT_EQ(choix.Index, 40);
    EXPECT_EQ(choix.Trame, 9);
    // (250, 11) is pattern 26, the first cell of the second column in TrameSousClic's cases.
    d.Souris(WM_LBUTTONDOWN, 250, 11);
    d.Cliquer(IDOK);
  });
  EXPECT_TRUE(ChoisirCouleurTrameBouton(nullptr, couleur, trame));
  EXPECT_EQ(trame, 26);
  EXPECT_EQ(couleur, RGB(Entree(40).r, Entree(40).g, Entree(40).b));
  // A colour outside the thematic range opens nothing.
  couleur = RGB(Entree(150).r, Entree(150).g, Entree(150).b);
  // The call returns false without opening anything, so the log still holds the single 242.
  EXPECT_FALSE(ChoisirCouleurTrameBouton(nullptr, couleur, trame));
  EXPECT_EQ(test::Dialogues().Montres().size(), 1u);
}

// Without EcranAPalette being set here, the button opens template 244. The click picks pattern 26
// and the colour comes back as given.
TEST_F(BoutonsCouleur, CouleurEtTrameSurEcranSansPalette) {
  COLORREF couleur = RGB(9, 9, 9);
  int trame = 3;
  test::Dialogues().Repondre(244, [](Pilote& d) {
    d.Souris(WM_LBUTTONDOWN, 431, 41);
    d.Cliquer(IDOK);
  });
  EXPECT_TRUE(ChoisirCouleurTrameBouton(nullptr, couleur, trame));
  EXPECT_EQ(trame, 26);
  EXPECT_EQ(couleur, RGB(9, 9, 9));
}

}  // namespace
