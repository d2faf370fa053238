// The colour and colour-and-pattern choosers of a palette display.
#include "palette/DialogCouleurChoisir.h"
#include "palette/DialogCouleurTrameChoisir.h"
#include "tests/palette/FixturePalette.h"

using plateforme::Pilote;

namespace {

using ChoixCouleur = PaletteTest;

// EntreeSousClic maps a point to an entry with no window open, and -1 means no entry. The cases
// probe each block's corners and the rows just past them. The thematic block holds 2–101, imagery
// holds 102–229 with a short last row, and the fixed colours hold 236–255.
TEST_F(ChoixCouleur, ClicParBlocEtEntreLesBlocs) {
  struct Cas {
    int x, y, entree;
  } cas[] = {
      {10, 10, 2},    {199, 10, 11},  {15, 205, 92},   {195, 205, 101},  // thematic corners
      {15, 210, -1},  {15, 215, -1},  {15, 220, -1},                      // gap
      {15, 221, 102}, {155, 470, 229}, {175, 470, -1},                    // imagery; its short last row
      {15, 480, -1},  {15, 490, -1},                                      // gap
      {15, 491, 236}, {195, 529, 255}, {195, 530, -1}, {15, 550, -1},     // fixed colours
  };
  for (const Cas& c : cas) EXPECT_EQ(CDialogCouleurChoisir::EntreeSousClic(c.x, c.y), c.entree) << c.x << "," << c.y;
}

TEST_F(ChoixCouleur, ClicPuisOkRendLEntreeEtSaCouleur) {
  // Built from an index, the chooser's Couleur starts as that screen palette entry's colour.
  CDialogCouleurChoisir choix(5);
  Pilote p = Pilote::Ouvrir(choix);
  EXPECT_EQ(choix.Couleur, RGB(PaletteEcran.Rouge[5], PaletteEcran.Vert[5], PaletteEcran.Bleu[5]));
  p.Souris(WM_LBUTTONDOWN, 15, 225);
  EXPECT_EQ(choix.Index, 102);
  p.Souris(WM_LBUTTONDOWN, 15, 215);  // between the blocks: nothing
  EXPECT_EQ(choix.Index, 102);
  const QImage image = p.Image();
  EXPECT_EQ(Pixel(image, 14, 224), Entree(102));
  EXPECT_EQ(Pixel(image, 9, 219), (Rvb{0, 0, 0})) << "the selection outline";
  p.EnregistrerPng(test::Sortie() + "/241.png");
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(p.Resultat(), IDOK);
  // OK turns the selected index into Couleur.
  EXPECT_EQ(choix.Couleur, RGB(Entree(102).r, Entree(102).g, Entree(102).b));
}

TEST_F(ChoixCouleur, CouleurAbsenteDeLaPaletteSelectionneLaPlusProche) {
  // (11, 71, 88) is nearest the cube's (10, 70, 90): entry 2 + 4 + 1.
  CDialogCouleurChoisir choix(RGB(11, 71, 88));
  // The nearest entry is found in the constructor, before any window exists. Couleur keeps the
  // exact requested colour rather than entry 7's, because no click changed the selection.
  EXPECT_EQ(choix.Index, 7);
  Pilote p = Pilote::Ouvrir(choix);
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(choix.Index, 7);
  EXPECT_EQ(choix.Couleur, RGB(11, 71, 88));
}

TEST_F(ChoixCouleur, DoubleClicTermineAvecOk) {
  CDialogCouleurChoisir choix(2);
  Pilote p = Pilote::Ouvrir(choix);
  // (35, 30) is row 1, column 1 of the thematic block, so 2 + 10 + 1 = 13. The double click ends
  // the dialog with IDOK and that entry selected.
  p.Souris(WM_LBUTTONDOWN, 35, 30);
  p.Souris(WM_LBUTTONUP, 35, 30);
  p.Souris(WM_LBUTTONDBLCLK, 35, 30);
  EXPECT_TRUE(p.Termine());
  EXPECT_EQ(p.Resultat(), IDOK);
  EXPECT_EQ(choix.Index, 13);
}

// Button 1153 opens template 246 on the selected entry. Its OK writes straight into entry 20 and
// into Couleur. Its Cancel leaves all 256 entries as they were in the Instantane taken before it
// opened.
TEST_F(ChoixCouleur, ModifierEcritLEntreeSurOk) {
  CDialogCouleurChoisir choix(20);
  Pilote p = Pilote::Ouvrir(choix);
  test::Dialogues().Repondre(246, [](Pilote& m) {
    m.Souris(WM_LBUTTONDOWN, 45, 416);  // red to 0
    m.Souris(WM_LBUTTONDOWN, 95, 161);  // green to 255
    m.Cliquer(IDOK);
  });
  ASSERT_TRUE(p.Cliquer(1153));
  EXPECT_EQ(Entree(20), (Rvb{0, 255, PaletteEcran.Bleu[20]}));
  EXPECT_EQ(choix.Couleur, RGB(0, 255, PaletteEcran.Bleu[20]));
  const Instantane avant;
  test::Dialogues().Repondre(246, [](Pilote& m) {
    m.Souris(WM_LBUTTONDOWN, 45, 300);
    m.Cliquer(IDCANCEL);
  });
  ASSERT_TRUE(p.Cliquer(1153));
  for (int i = 0; i < 256; ++i) EXPECT_EQ(Entree(i), avant.e[i]) << i;
}

using ChoixCouleurTrame = PaletteTest;

// An index of -1 becomes 0 and a pattern of 0 becomes 1, while in-range values pass through
// unchanged.
TEST_F(ChoixCouleurTrame, IndexMoinsUnEtTrameZero) {
  CDialogCouleurTrameChoisir choix(-1, 0);
  EXPECT_EQ(choix.Index, 0);
  EXPECT_EQ(choix.Trame, 1);
  CDialogCouleurTrameChoisir autre(40, 57);
  EXPECT_EQ(autre.Index, 40);
  EXPECT_EQ(autre.Trame, 57);
}

TEST_F(ChoixCouleurTrame, CasesDeTramesAuxBords) {
  struct Cas {
    int x, y, trame;
  } cas[] = {
      {221, 11, 1},  {249, 11, 1},  {250, 11, 26}, {221, 25, 2}, {339, 384, 100}, {309, 384, 75},
      {220, 11, 0},  {221, 10, 0},  {221, 385, 0}, {340, 11, 0},
  };
  // Patterns run down a column of 25, and the next column starts at x 250, so (250, 11) is 26.
  // Every point just off the grid's edges gives 0.
  for (const Cas& c : cas)
    EXPECT_EQ(CDialogCouleurTrameChoisir::TrameSousClic(c.x, c.y), c.trame) << c.x << "," << c.y;
}

TEST_F(ChoixCouleurTrame, CouleurParLePixelTrameSansToucherLaCouleur) {
  CDialogCouleurTrameChoisir choix(2, 5);
  Pilote p = Pilote::Ouvrir(choix);
  QImage image = p.Image();  // the window is painted: the clicks read its pixels
  p.Souris(WM_LBUTTONDOWN, 75, 75);  // entry 2 + 3 + 30
  // The colour click changes Index only, and Trame keeps 5.
  EXPECT_EQ(choix.Index, 35);
  EXPECT_EQ(choix.Trame, 5);
  p.Souris(WM_LBUTTONDOWN, 300, 200);  // pattern 75 + 12 + 1 - 25... column 2, swatch 12
  // 63 = column 2 × 25 + swatch 12 + 1. The pattern click leaves Index alone.
  EXPECT_EQ(choix.Trame, 2 * 25 + 12 + 1);
  EXPECT_EQ(choix.Index, 35);
  image = p.Image();
  p.EnregistrerPng(test::Sortie() + "/242.png");
  // The background between the blocks holds no palette colour: nothing changes.
  ASSERT_EQ(PaletteEcran.ChercherCouleur(0, RGB(Pixel(image, 15, 215).r, Pixel(image, 15, 215).g,
                                                Pixel(image, 15, 215).b)),
            -1);
  p.Souris(WM_LBUTTONDOWN, 15, 215);
  EXPECT_EQ(choix.Index, 35);
  ASSERT_TRUE(p.Ok());
  // OK turns Index 35 into Couleur.
  EXPECT_EQ(choix.Couleur, RGB(Entree(35).r, Entree(35).g, Entree(35).b));
}

}  // namespace
