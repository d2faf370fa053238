// The line-style chooser.
#include "palette/DialogTraitChoisir.h"
#include "tests/palette/FixturePalette.h"

using plateforme::Pilote;

namespace {

using TraitChoisir = PaletteTest;

// The style code 43102 unpacks into the pattern and the three marks, and each of these shows
// checked. The arrow width 160 is shown in hundredths as 1.6. With nothing changed, OK gives back
// the code, the width and the colour unchanged.
TEST_F(TraitChoisir, CodeDecodeEtRenduInchange) {
  CDialogTraitChoisir trait(RGB(10, 20, 30), 150, 43102);
  EXPECT_EQ(trait.Motif, 2);
  EXPECT_EQ(trait.MarqueDebut, 1);
  EXPECT_EQ(trait.MarqueFin, 3);
  EXPECT_EQ(trait.MarqueMilieu, 4);
  Pilote p = Pilote::Ouvrir(trait);
  EXPECT_EQ(p.Coche(1022), BST_CHECKED);
  EXPECT_EQ(p.Coche(1026), BST_CHECKED);
  EXPECT_EQ(p.Coche(1033), BST_CHECKED);
  EXPECT_EQ(p.Coche(1039), BST_CHECKED);
  EXPECT_EQ(p.Texte(1070), "1.6");
  p.Image();
  p.EnregistrerPng(test::Sortie() + "/310.png");
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(p.Resultat(), IDOK);
  EXPECT_EQ(trait.CodeStyle, 43102);
  EXPECT_DOUBLE_EQ(trait.Epaisseur, 150);
  EXPECT_EQ(trait.Couleur, RGB(10, 20, 30));
}

// From code 3000 the end mark is 3. Clicking its button again clears it to 0 and checks 1030
// instead, and a further click sets it back. Pattern buttons do not clear on a second click, so
// 1022 clicked twice leaves the pattern 1022 stands for (2 in the first test), and the code
// becomes 3002.
TEST_F(TraitChoisir, SecondClicEffaceLaMarque) {
  CDialogTraitChoisir trait(0, 100, 3000);
  Pilote p = Pilote::Ouvrir(trait);
  ASSERT_TRUE(p.Cliquer(1033));  // the end mark already selected
  EXPECT_EQ(trait.MarqueFin, 0);
  EXPECT_EQ(p.Coche(1030), BST_CHECKED);
  ASSERT_TRUE(p.Cliquer(1033));
  EXPECT_EQ(trait.MarqueFin, 3);
  ASSERT_TRUE(p.Cliquer(1022));  // the pattern group is plain radio buttons
  ASSERT_TRUE(p.Cliquer(1022));
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(trait.CodeStyle, 3002);
}

// The width is typed in units and stored in hundredths, as the cases show: 2.5 gives 250, 20 and
// 35 both give 2000, −1 gives 1, and 0 stays 0.
TEST_F(TraitChoisir, LargeursBornees) {
  struct Cas {
    const char* saisie;
    double attendu;
  } cas[] = {{"35", 2000}, {"-1", 1}, {"0", 0}, {"2.5", 250}, {"20", 2000}};
  for (const Cas& c : cas) {
    CDialogTraitChoisir trait(0, 100, 0);
    Pilote p = Pilote::Ouvrir(trait);
    ASSERT_TRUE(p.Taper(1349, c.saisie));
    ASSERT_TRUE(p.Ok());
    EXPECT_DOUBLE_EQ(trait.Epaisseur, c.attendu) << c.saisie;
  }
}

// The program's sizes are reset before each case because an accepted case writes them. A refused
// pair shows a message box and keeps the dialog open. The pair 500 and 1 passes, but only the base
// is stored, as 100.
TEST_F(TraitChoisir, TailleDesMarques) {
  struct Cas {
    const char *largeur, *base;
    bool accepte;
    int largeurAttendue, baseAttendue;
  } cas[] = {
      {"2.5", "0.7", true, 250, 70},
      {"500", "1", true, 160, 100},   // 500 passes the check but is not stored
      {"0", "1", false, 160, 50},     // refused: nothing written
      {"1", "600", false, 160, 50},
  };
  for (const Cas& c : cas) {
    Environnement.LargeurFleche = 160;
    Environnement.BaseFleche = 50;
    CDialogTraitChoisir trait(0, 100, 0);
    Pilote p = Pilote::Ouvrir(trait);
    ASSERT_TRUE(p.Taper(1070, c.largeur));
    ASSERT_TRUE(p.Taper(1071, c.base));
    // The message box raised by the refused OK is given its answer before OK is pressed.
    if (!c.accepte) test::Boites().Repondre(IDOK);
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(p.Termine(), c.accepte) << c.largeur << " " << c.base;
    if (!c.accepte) {
      // Cancel after the refused OK keeps the program's sizes too.
      ASSERT_TRUE(p.Annuler());
      EXPECT_EQ(p.Resultat(), IDCANCEL);
    }
    EXPECT_EQ(Environnement.LargeurFleche, c.largeurAttendue) << c.largeur;
    EXPECT_EQ(Environnement.BaseFleche, c.baseAttendue) << c.base;
  }
}

// Cancel after typing a new width leaves the program's arrow width at 160.
TEST_F(TraitChoisir, AnnulerLaisseTout) {
  CDialogTraitChoisir trait(0, 100, 0);
  Pilote p = Pilote::Ouvrir(trait);
  ASSERT_TRUE(p.Taper(1070, "3"));
  ASSERT_TRUE(p.Annuler());
  EXPECT_EQ(Environnement.LargeurFleche, 160);
}

// On a display without a palette, the colour button opens the window scripted under 243. Its click
// at (45, 161) sets red to 255 and keeps green and blue.
TEST_F(TraitChoisir, BoutonCouleurOuvreLaTeinteSurEcranSansPalette) {
  CDialogTraitChoisir trait(RGB(1, 2, 3), 100, 0);
  Pilote p = Pilote::Ouvrir(trait);
  test::Dialogues().Repondre(243, [](Pilote& t) {
    t.Souris(WM_LBUTTONDOWN, 45, 161);
    t.Cliquer(IDOK);
  });
  ASSERT_TRUE(p.Cliquer(1149));
  EXPECT_EQ(trait.Couleur, RGB(255, 2, 3));
  // On a palette display the palette chooser opens, from the colour.
  Environnement.EcranAPalette = 1;
  // With EcranAPalette set, the window scripted under 241 opens instead, and its click at (15, 15)
  // picks entry 2.
  test::Dialogues().Repondre(241, [](Pilote& c) {
    c.Souris(WM_LBUTTONDOWN, 15, 15);
    c.Cliquer(IDOK);
  });
  ASSERT_TRUE(p.Cliquer(1149));
  EXPECT_EQ(trait.Couleur, RGB(Entree(2).r, Entree(2).g, Entree(2).b));
  // The swatch around the button shows the colour.
  CRect r;
  // The button's rectangle, taken into client coordinates, locates the swatch drawn around it,
  // five pixels to its left.
  trait.GetDlgItem(1149)->GetWindowRect(&r);
  trait.ScreenToClient(&r);
  const QImage image = p.Image();
  EXPECT_EQ(Pixel(image, r.left - 5, r.top + 2), Entree(2));
}

}  // namespace
