// The palette windows of a true-colour display.
#include "palette/DialogTeinte.h"
#include "platform/Menu.h"
#include "tests/palette/FixturePalette.h"

using plateforme::Pilote;

namespace {

using Teinte = PaletteTest;

// The cases map out the grid as ten 20-pixel cells per row, x 191 to 389: entries 2–101 from y 41
// to 239, entries 102–229 from y 251 to 509 after a gap, and the fixed entries 236–255 from y 521
// only when fixes is true. Example: (331, 509) gives column (331 − 191) / 20 = 7 and row (509 −
// 251) / 20 = 12, rounded down, so 102 + 12 × 10 + 7 = 229. (351, 509) would be 230, past the
// imagery rows, and gives −1.
TEST_F(Teinte, ClicDansLaGrille) {
  struct Cas {
    int x, y;
    bool fixes;
    int entree;
  } cas[] = {
      {191, 41, true, 2},    {389, 239, true, 101}, {191, 240, true, -1}, {191, 245, true, -1},
      {191, 250, true, -1},  {191, 251, true, 102}, {331, 509, true, 229}, {351, 509, true, -1},
      {191, 510, true, -1},  {191, 521, true, 236}, {389, 559, true, 255}, {389, 539, true, 245}, {191, 521, false, -1},
      {191, 580, true, -1},  {190, 41, true, -1},   {390, 41, true, -1},
  };
  for (const Cas& c : cas) EXPECT_EQ(CDialogTeinte::EntreeSousClic(c.x, c.y, c.fixes), c.entree) << c.x << "," << c.y;
}

TEST_F(Teinte, CouleurDIndexPriseDeLaPalette) {
  // A palette-index colour is resolved through the display tables, so the window starts on entry
  // 30's colour. A palette-relative RGB keeps its three values.
  CDialogTeinte teinte(PALETTEINDEX(30));
  EXPECT_EQ(teinte.Couleur, RGB(Entree(30).r, Entree(30).g, Entree(30).b));
  CDialogTeinte relative(PALETTERGB(1, 2, 3));
  EXPECT_EQ(relative.Couleur, RGB(1, 2, 3));
}

TEST_F(Teinte, GrilleBarresEtCellulesEgalesToutesEntourees) {
  // Entries 10 and 150 lie in different ranges and share one colour, so the outlining of equal
  // cells can be seen in both grids.
  Ecrire(10, {1, 2, 3});
  Ecrire(150, {1, 2, 3});
  CDialogTeinte teinte(RGB(200, 100, 50));
  Pilote p = Pilote::Ouvrir(teinte);
  p.Souris(WM_LBUTTONDOWN, 355, 45);  // entry 10
  EXPECT_EQ(teinte.Couleur, RGB(1, 2, 3));
  const QImage image = p.Image();
  p.EnregistrerPng(test::Sortie() + "/243.png");
  // Entry 10 at (350, 40), entry 150 at (350, 330): both outlined.
  EXPECT_EQ(Pixel(image, 349, 39), (Rvb{0, 0, 0}));
  EXPECT_EQ(Pixel(image, 349, 329), (Rvb{0, 0, 0}));
  // The corner of entry 9, whose colour differs, is not outlined.
  EXPECT_NE(Pixel(image, 329, 39), (Rvb{0, 0, 0}));
  EXPECT_EQ(Pixel(image, 100, 70), (Rvb{1, 2, 3})) << "the preview";
}

// Each case opens a fresh window on its start colour and clicks once. The bars read value = 416 −
// y: red at y 161 gives 255, green at y 300 gives 116, and y 416 gives 0. The percentage arrows
// move one percent and truncate: 99 % of 255 is 252.45 and gives 252, and 1 % is 2.55 and gives 2.
// x 75 falls between the red and green bars and changes nothing.
TEST_F(Teinte, BarresEtPourcentagesBornes) {
  struct Cas {
    COLORREF depart;
    int x, y;
    COLORREF attendu;
  } cas[] = {
      {RGB(0, 0, 0), 45, 416, RGB(0, 0, 0)},        {RGB(0, 0, 0), 45, 161, RGB(255, 0, 0)},
      {RGB(0, 0, 0), 95, 300, RGB(0, 116, 0)},       {RGB(255, 0, 0), 45, 150, RGB(255, 0, 0)},   // up arrow at 255
      {RGB(0, 0, 0), 145, 425, RGB(0, 0, 0)},        {RGB(0, 0, 7), 145, 425, RGB(0, 0, 6)},      // down arrow
      {RGB(0, 0, 0), 45, 510, RGB(0, 0, 0)},         {RGB(255, 0, 0), 45, 525, RGB(255, 0, 0)},  // steps stop at 100 and 0
      {RGB(255, 0, 0), 45, 510, RGB(252, 0, 0)},     {RGB(0, 0, 0), 45, 525, RGB(2, 0, 0)},
      {RGB(0, 0, 0), 45, 517, RGB(0, 0, 0)},         {RGB(9, 9, 9), 75, 300, RGB(9, 9, 9)},      // between steps; between bars
  };
  for (const Cas& c : cas) {
    CDialogTeinte teinte(c.depart);
    Pilote p = Pilote::Ouvrir(teinte);
    p.Souris(WM_LBUTTONDOWN, c.x, c.y);
    EXPECT_EQ(teinte.Couleur, c.attendu) << c.x << "," << c.y;
  }
}

// A move with the left button held drags the green bar to 416 − 200 = 216. A move above the bars,
// and one with Shift added, keep that value.
TEST_F(Teinte, GlissementSurUneBarreBouttonGaucheSeul) {
  CDialogTeinte teinte(RGB(0, 0, 0));
  Pilote p = Pilote::Ouvrir(teinte);
  p.Souris(WM_MOUSEMOVE, 95, 200, MK_LBUTTON);
  EXPECT_EQ(teinte.Couleur, RGB(0, 216, 0));
  p.Souris(WM_MOUSEMOVE, 95, 100, MK_LBUTTON);  // above the bars: not a drag
  p.Souris(WM_MOUSEMOVE, 95, 300, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(teinte.Couleur, RGB(0, 216, 0));
}

// A right-click opens the editing of an entry, but not for the fixed entry 236.
TEST_F(Teinte, ClicDroitEditeSaufLesCouleursFixes) {
  CDialogTeinte teinte(RGB(0, 0, 0));
  Pilote p = Pilote::Ouvrir(teinte);
  const Instantane avant;
  p.Souris(WM_RBUTTONDOWN, 191, 525);  // entry 236: no dialog (an unexpected one fails the test)
  EXPECT_EQ(test::Dialogues().Montres().size(), 0u);
  // The dialog scripted under 246 opens on the right-click of entry 2. Its click at (45, 161) sets
  // red to 255, and its OK writes the colour into entry 2 and into the window's colour together.
  test::Dialogues().Repondre(246, [](Pilote& m) {
    m.Souris(WM_LBUTTONDOWN, 45, 161);
    m.Cliquer(IDOK);
  });
  p.Souris(WM_RBUTTONDOWN, 191, 41);  // entry 2
  EXPECT_EQ(Entree(2), (Rvb{255, avant.e[2].g, avant.e[2].b}));
  EXPECT_EQ(teinte.Couleur, RGB(255, avant.e[2].g, avant.e[2].b));
  for (int i = 3; i < 256; ++i) EXPECT_EQ(Entree(i), avant.e[i]) << i;
}

// Button 1306 opens the context menu. Command 32572 leaves the thematic range (PlageThematique 0)
// and moves the check mark. Command 32588 then loads a standard palette into the imagery range
// from entry 102 and asks once for a background redraw through the counting link.
TEST_F(Teinte, MenuPaletteDeLaFenetre) {
  CDialogTeinte teinte(RGB(0, 0, 0));
  Pilote p = Pilote::Ouvrir(teinte);
  EXPECT_TRUE(teinte.Menu.GetMenuState(32571, MF_BYCOMMAND) & MF_CHECKED);
  // The menu choice is queued before the button that opens the menu is clicked.
  plateforme::RepondreMenuContextuel(32572);
  ASSERT_TRUE(p.Cliquer(1306));
  EXPECT_EQ(PaletteEcran.PlageThematique, 0);
  EXPECT_TRUE(teinte.Menu.GetMenuState(32572, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(teinte.Menu.GetMenuState(32571, MF_BYCOMMAND) & MF_CHECKED);
  // A standard palette goes into the working range (imagery now) and the
  // backgrounds are redrawn.
  plateforme::RepondreMenuContextuel(32588);
  ASSERT_TRUE(p.Cliquer(1306));
  EXPECT_EQ(Entree(102), (Rvb{113, 171, 216}));
  EXPECT_EQ(CompteurFonds(), 1);
  // A new window starts with the check mark on Thematic whatever the range.
  CDialogTeinte autre(RGB(0, 0, 0));
  EXPECT_TRUE(autre.Menu.GetMenuState(32571, MF_BYCOMMAND) & MF_CHECKED);
}

// A double click ends the window only inside the grid: at (100, 300) it is ignored, and on entry 2
// it closes the window with IDOK.
TEST_F(Teinte, DoubleClicDansLaGrilleSeulement) {
  CDialogTeinte teinte(RGB(0, 0, 0));
  Pilote p = Pilote::Ouvrir(teinte);
  p.Souris(WM_LBUTTONDBLCLK, 100, 300);
  EXPECT_FALSE(p.Termine());
  p.Souris(WM_LBUTTONDOWN, 191, 41);
  p.Souris(WM_LBUTTONDBLCLK, 191, 41);
  EXPECT_TRUE(p.Termine());
  EXPECT_EQ(p.Resultat(), IDOK);
}

using TeinteTrame = PaletteTest;

// Colour and pattern are chosen apart: a click in the colour grid leaves Trame at 7, and a click
// in the pattern grid leaves the colour. The cases give pattern 1 + 25 × column + swatch over four
// columns from x 401, and 0 outside that grid. For example, (431, 41) is column 1, swatch 0, so
// 26, and (519, 414) is 1 + 75 + 24 = 100.
TEST_F(TeinteTrame, TrameEtCouleurIndependantes) {
  CDialogTeinteTrame teinte(RGB(0, 0, 0), 7);
  Pilote p = Pilote::Ouvrir(teinte);
  p.Souris(WM_LBUTTONDOWN, 191, 41);
  EXPECT_EQ(teinte.Trame, 7);
  EXPECT_EQ(teinte.Couleur, RGB(Entree(2).r, Entree(2).g, Entree(2).b));
  p.Souris(WM_LBUTTONDOWN, 431, 41);  // column 1, swatch 0
  EXPECT_EQ(teinte.Trame, 26);
  EXPECT_EQ(teinte.Couleur, RGB(Entree(2).r, Entree(2).g, Entree(2).b));
  struct Cas {
    int x, y, trame;
  } cas[] = {{401, 41, 1}, {519, 384, 98}, {519, 414, 100}, {429, 400, 25}, {400, 41, 0}, {401, 40, 0}, {401, 415, 0}, {520, 41, 0}};
  for (const Cas& c : cas) EXPECT_EQ(CDialogTeinteTrame::TrameSousClic(c.x, c.y), c.trame) << c.x << "," << c.y;
  p.Image();
  p.EnregistrerPng(test::Sortie() + "/244.png");
  ASSERT_TRUE(p.Ok());
}

}  // namespace
