// The palette editors: colour creation and modification, permutation,
// contrast, gradation and Benday.
#include "palette/DialogCouleurBenday.h"
#include "palette/DialogCouleurContraste.h"
#include "palette/DialogCouleurCreer.h"
#include "palette/DialogCouleurDegrade.h"
#include "palette/DialogCouleurModifier.h"
#include "palette/DialogCouleurPermuter.h"
#include "palette/DialogTeinte.h"
#include "tests/palette/FixturePalette.h"

using plateforme::Pilote;

namespace {

// Centre of an entry's cell in the creation dialog's grid of the range.
CPoint CelluleCreation(int entree) {
  // Entries fill columns of 32 from the bottom up, 30 px apart across and 17 px per row. With
  // PremiereEntree 2, entry 40 has rang 38, which is column 1, row 6, at (240, 441).
  const int rang = entree - PaletteEcran.PremiereEntree;
  return {210 + 30 * (rang / 32), 543 - 17 * (rang % 32)};
}

// Both bounds are inclusive, and each entry is compared against a snapshot taken earlier.
void AttendreEgal(const Instantane& avant, int debut, int fin) {
  for (int i = debut; i <= fin; ++i) EXPECT_EQ(Entree(i), avant.e[i]) << "entry " << i;
}

using CouleurCreer = PaletteTest;

// On opening, the editor selects the range's first entry, 2. With entries 10 and 50 equal,
// clicking 50's cell selects 10, the first of the two.
TEST_F(CouleurCreer, CouleursEgalesSelectionnentLaPremiere) {
  Ecrire(10, {1, 2, 3});
  Ecrire(50, {1, 2, 3});
  CDialogCouleurCreer creation;
  Pilote p = Pilote::Ouvrir(creation);
  EXPECT_EQ(PaletteEcran.IndexEdition, 2);
  p.Image();
  const CPoint c = CelluleCreation(50);
  p.Souris(WM_LBUTTONDOWN, c.x, c.y);
  EXPECT_EQ(PaletteEcran.IndexEdition, 10);
  p.Image();
  p.EnregistrerPng(test::Sortie() + "/245.png");
}

TEST_F(CouleurCreer, MajCopieLaCouleurEditeeClicSimpleNeFaitQueChoisir) {
  CDialogCouleurCreer creation;
  Pilote p = Pilote::Ouvrir(creation);
  p.Image();
  const Instantane avant;
  CPoint c = CelluleCreation(40);
  p.Souris(WM_LBUTTONDOWN, c.x, c.y);
  EXPECT_EQ(PaletteEcran.IndexEdition, 40);
  // A plain click only selects, so the whole thematic range is unchanged.
  AttendreEgal(avant, 2, 101);
  p.Image();
  c = CelluleCreation(60);
  // Shift copies the edited entry, 40, into the clicked one before making it the edited entry.
  p.Souris(WM_LBUTTONDOWN, c.x, c.y, MK_SHIFT);
  EXPECT_EQ(PaletteEcran.IndexEdition, 60);
  EXPECT_EQ(Entree(60), avant.e[40]);
  p.Image();
  c = CelluleCreation(70);
  // Control copies too: entry 70 gets 60's colour, which is entry 40's.
  p.Souris(WM_LBUTTONDOWN, c.x, c.y, MK_CONTROL);
  EXPECT_EQ(Entree(70), avant.e[40]);
  // The bars edit the chosen entry itself.
  p.Souris(WM_LBUTTONDOWN, 45, 416);
  EXPECT_EQ(Entree(70).r, 0);
}

// In the imagery range, opening overwrites low entries for the scratch bars. OK keeps the edit to
// entry 110, puts back 0–101 and 230–255, and redraws the backgrounds once. Cancel also restores
// 102–229.
TEST_F(CouleurCreer, ImagerieOkRendLAutrePlageEtLesEntreesZeroUnAnnulerTout) {
  for (bool ok : {true, false}) {
    // Rerunning SetUp resets the palette and the counters, so each pass starts from the same
    // state.
    SetUp();
    PaletteEcran.ChoisirPlageImagerie();
    PaletteEcran.CouleurCourante = 110;
    const Instantane avant;
    CDialogCouleurCreer creation;
    Pilote p = Pilote::Ouvrir(creation);
    p.Image();  // the scratch bars take entries 0-95
    EXPECT_NE(Entree(1), avant.e[1]);
    // x 95 is the green bar, and y 161 is its top level, 255.
    p.Souris(WM_LBUTTONDOWN, 95, 161);
    EXPECT_EQ(Entree(110).g, 255);
    ASSERT_TRUE(ok ? p.Ok() : p.Annuler());
    AttendreEgal(avant, 0, 101);
    AttendreEgal(avant, 230, 255);
    if (ok) {
      EXPECT_EQ(Entree(110).g, 255);
      EXPECT_EQ(CompteurFonds(), 1);
    } else {
      AttendreEgal(avant, 102, 229);
    }
  }
}

// AfficherFenetre shows the editor modeless. Cancel hides the window and CompteurOutil counts one
// close. Showing it again restarts editing on the current colour, 5, in the same window the Pilote
// still drives, and OK counts a second close.
TEST_F(CouleurCreer, NonModalTermineLOutilDuCadre) {
  CDialogCouleurCreer creation;
  creation.AfficherFenetre(nullptr);
  creation.Modal = 0;
  ASSERT_TRUE(creation.m_hWnd);
  EXPECT_TRUE(creation.IsWindowVisible());
  Pilote p(creation);
  p.Souris(WM_LBUTTONDOWN, 45, 416);
  ASSERT_TRUE(p.Annuler());
  EXPECT_FALSE(creation.IsWindowVisible());
  EXPECT_EQ(CompteurOutil(), 1);
  // Shown again: a new backup, the same window.
  PaletteEcran.CouleurCourante = 5;
  creation.AfficherFenetre(nullptr);
  EXPECT_EQ(PaletteEcran.IndexEdition, 5);
  // The red bar at its top writes 255 into entry 5.
  p.Souris(WM_LBUTTONDOWN, 45, 161);
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(Entree(5).r, 255);
  EXPECT_EQ(CompteurOutil(), 2);
}

using CouleurModifier = PaletteTest;

// The constructor splits the PALETTERGB into the three chosen channels. Each bar's level is 416 −
// y (red at x 45, blue at x 145), so y 216 gives blue 200 and dragging to y 300 gives red 116.
// Entry 230 previews the colour while the dialog runs, and OK puts it back, so no entry changes.
TEST_F(CouleurModifier, NeChangeAucuneEntree) {
  const Instantane avant;
  CDialogCouleurModifier modification(PALETTERGB(10, 20, 30));
  EXPECT_EQ(modification.RougeChoisi, 10);
  EXPECT_EQ(modification.VertChoisi, 20);
  EXPECT_EQ(modification.BleuChoisi, 30);
  Pilote p = Pilote::Ouvrir(modification);
  p.Image();
  p.Souris(WM_LBUTTONDOWN, 145, 216);
  p.Souris(WM_MOUSEMOVE, 45, 300, MK_LBUTTON);
  EXPECT_EQ(modification.BleuChoisi, 200);
  EXPECT_EQ(modification.RougeChoisi, 116);
  EXPECT_EQ(Entree(230), (Rvb{116, 20, 200})) << "the preview entry while it runs";
  const QImage image = p.Image();
  EXPECT_EQ(Pixel(image, 100, 70), (Rvb{116, 20, 200}));
  p.EnregistrerPng(test::Sortie() + "/246.png");
  ASSERT_TRUE(p.Ok());
  AttendreEgal(avant, 0, 255);
}

using CouleurPermuter = PaletteTest;

// Columns sit 80 px apart from x 30, and rows go 18 px up from y 573. Each column holds 32 entries
// starting at entry 2, so column 1 row 6 is 2 + 32 + 6 = 40 and column 3 row 0 is 98.
TEST_F(CouleurPermuter, GlisserEchangeDeuxEntrees) {
  CDialogCouleurPermuter permutation;
  Pilote p = Pilote::Ouvrir(permutation);
  struct Cas {
    int x1, y1, x2, y2;
    int a, b;  // entries swapped, -1 none
  } cas[] = {
      {30, 573, 110, 465, 2, 40},    // column 0 row 0 onto column 1 row 6
      {30, 573, 30, 573, -1, -1},    // onto itself
      {30, 573, 70, 465, -1, -1},    // released between the columns
      {270, 573, 30, 573, 98, 2},    // column 3 row 0 holds entry 98
      {5, 573, 110, 465, -1, -1},    // pressed outside the columns
  };
  for (const Cas& c : cas) {
    // Each case resets the palette but keeps the same open dialog. After every drag IndexEdition
    // is back to -1, and only a press and release on two different entries swaps them.
    SetUp();
    const Instantane depart;
    p.Souris(WM_LBUTTONDOWN, c.x1, c.y1);
    p.Souris(WM_MOUSEMOVE, (c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, MK_LBUTTON);
    p.Souris(WM_LBUTTONUP, c.x2, c.y2);
    EXPECT_EQ(PaletteEcran.IndexEdition, -1);
    for (int i = 0; i < 256; ++i) {
      const Rvb attendu = i == c.a ? depart.e[c.b] : i == c.b ? depart.e[c.a] : depart.e[i];
      EXPECT_EQ(Entree(i), attendu) << i;
    }
  }
  // Column 3 stops at the end of the range.
  EXPECT_EQ(CDialogCouleurPermuter::EntreeSousPression(270, 573 - 18 * 3), 101);
  EXPECT_EQ(CDialogCouleurPermuter::EntreeSousPression(270, 573 - 18 * 4), -1);
  p.Image();
  p.EnregistrerPng(test::Sortie() + "/247.png");
  ASSERT_TRUE(p.Ok());
  // OK redraws the backgrounds once.
  EXPECT_EQ(CompteurFonds(), 1);
}

using CouleurContraste = PaletteTest;

// The ramp holds its own indexes, so each output shows which input landed there: the input at k
// moves to m. With k 50 and m 25, outputs 12 and 25 read inputs 24 and 50. With k 0 and m 50,
// outputs up to 50 all read input 0.
TEST_F(CouleurContraste, Reechantillonnage) {
  COLORREF rampe[100], r[100];
  for (int i = 0; i < 100; ++i) rampe[i] = static_cast<COLORREF>(i);
  struct Cas {
    int k, m;
    int i, attendu;
  } cas[] = {
      {50, 50, 0, 0},   {50, 50, 49, 49}, {50, 50, 99, 99},  // same height: same ramp
      {50, 25, 25, 50}, {50, 25, 12, 24}, {50, 25, 99, 99},  // the pressed colour moves down
      {50, 0, 0, 50},   {50, 0, 99, 99},                     // released at the bottom: no empty side
      {0, 50, 49, 0},   {0, 50, 50, 0},   {0, 50, 99, 98},
  };
  for (const Cas& c : cas) {
    CDialogCouleurContraste::Reechantillonner(rampe, 100, c.k, c.m, r);
    EXPECT_EQ(static_cast<int>(r[c.i]), c.attendu) << c.k << " " << c.m << " " << c.i;
  }
}

TEST_F(CouleurContraste, GlisserPuisOkOuAnnuler) {
  for (bool ok : {true, false}) {
    SetUp();
    const Instantane avant;
    CDialogCouleurContraste contraste;
    Pilote p = Pilote::Ouvrir(contraste);
    // y 200 is ramp entry 50 and y 250 is entry 25, so there are 2 px per entry, with lower
    // entries further down.
    p.Souris(WM_LBUTTONDOWN, 100, 200);  // entry 50 of the ramp
    p.Souris(WM_MOUSEMOVE, 100, 230, MK_LBUTTON);
    p.Souris(WM_LBUTTONUP, 100, 250);  // to entry 25
    // Releasing the button sets Cassure back to -1.
    EXPECT_EQ(contraste.Cassure, -1);
    AttendreEgal(avant, 0, 255);  // nothing before OK
    const Rvb vingtCinq = {GetRValue(contraste.Rampe[25]), GetGValue(contraste.Rampe[25]), GetBValue(contraste.Rampe[25])};
    // Ramp entry i mirrors palette entry i + 2, so the drag put palette 52's colour at ramp 25.
    EXPECT_EQ(vingtCinq, avant.e[52]);
    if (ok) {
      p.Image();
      p.EnregistrerPng(test::Sortie() + "/249.png");
    }
    ASSERT_TRUE(ok ? p.Ok() : p.Annuler());
    if (ok) {
      // OK writes ramp 25 into palette entry 27 and leaves the imagery and fixed entries alone.
      EXPECT_EQ(Entree(27), avant.e[52]);
      AttendreEgal(avant, 102, 255);
    } else {
      AttendreEgal(avant, 0, 255);
    }
  }
}

using CouleurDegrade = PaletteTest;

TEST_F(CouleurDegrade, PremiereRampeEtAppliquer) {
  const Instantane avant;
  // With -1, -1 the first run starts at the range's first entry and edits the next one. Its two
  // end colours, from entries 2 and 101, are copied into work entries 128 and 129.
  CDialogCouleurDegrade degrade(-1, -1);
  EXPECT_EQ(PaletteEcran.IndexSource, 2);
  EXPECT_EQ(PaletteEcran.IndexEdition, 3);
  EXPECT_EQ(Entree(128), avant.e[2]);
  EXPECT_EQ(Entree(129), avant.e[101]);
  Pilote p = Pilote::Ouvrir(degrade);
  // Strip entries sit 3 px apart going up from y 417 at entry 2, so y 387 is entry 12.
  p.Souris(WM_LBUTTONDOWN, 90, 417 - 30);  // entry 12: nearer the last index, so the last
  EXPECT_EQ(PaletteEcran.IndexSource, 2);
  EXPECT_EQ(PaletteEcran.IndexEdition, 12);
  EXPECT_EQ(Entree(2), avant.e[2]);
  EXPECT_EQ(Entree(12), avant.e[101]);
  const Rvb debut = avant.e[2], fin = avant.e[101];
  auto canal = [](int a, int b, int h) { return static_cast<int>(h * (static_cast<float>(b - a) / 10)) + a; };
  // Entry 7 is step 5 of 10 from 2 to 12, so each channel is a + 5 × (b − a) / 10, truncated.
  EXPECT_EQ(Entree(7), (Rvb{canal(debut.r, fin.r, 5), canal(debut.g, fin.g, 5), canal(debut.b, fin.b, 5)}));
  // A strip click nearer the first index moves it only below the last.
  p.Souris(WM_LBUTTONDOWN, 90, 417 - 9);  // entry 5
  EXPECT_EQ(PaletteEcran.IndexSource, 5);
  EXPECT_EQ(PaletteEcran.IndexEdition, 12);
  EXPECT_EQ(Entree(4), avant.e[4]) << "the range restored before the new run";
  // Button 3 applies the run: its end becomes the next start, editing moves to 13, and both work
  // entries hold the same colour, with CouleurEditee at 129.
  ASSERT_TRUE(p.Cliquer(3));
  EXPECT_EQ(PaletteEcran.IndexSource, 12);
  EXPECT_EQ(PaletteEcran.IndexEdition, 13);
  EXPECT_EQ(Entree(128), Entree(129));
  EXPECT_EQ(degrade.CouleurEditee, 129);
  p.Image();
  p.EnregistrerPng(test::Sortie() + "/250.png");
}

// The index texts, three-digit indexes in every language, end before the
// red bar's level figure drawn on the same rows: a gap of background shows.
TEST_F(CouleurDegrade, TextesDesIndexAvantLesChiffresDesBarres) {
  for (int langue : {0, 1, 2}) {
    Environnement.DefinirLangue(langue);
    CDialogCouleurDegrade degrade(-1, -1);
    Pilote p = Pilote::Ouvrir(degrade);
    const int f = PaletteEcran.PremiereEntree, l = PaletteEcran.DerniereEntree;
    ASSERT_GE(l - f + 1, 100);
    // Here the last entry's index is at least 101, so it has three digits.
    p.Souris(WM_LBUTTONDOWN, 90, 417 - 3 * (l - f) - 1);  // the last entry: a three-digit index
    const QImage image = p.Image();
    // The 12 × 31 patch left of x 180 must match the background sampled at (20, 500).
    const QColor fond = image.pixelColor(20, 500);
    for (int y = 425; y < 456; ++y)
      for (int x = 168; x < 180; ++x) ASSERT_EQ(image.pixelColor(x, y), fond) << langue << " " << x << "," << y;
    p.Annuler();
  }
  // Language 0 is set back for the tests that follow.
  Environnement.DefinirLangue(0);
}

// For each range the test clicks the last entry and presses Apply twice, and both source and edit
// stay at l.
TEST_F(CouleurDegrade, AppliquerEnFinDePlageEtOkRendLAutrePlage) {
  for (bool thematique : {true, false}) {
    SetUp();
    if (!thematique) PaletteEcran.ChoisirPlageImagerie();
    const Instantane avant;
    const int f = PaletteEcran.PremiereEntree, l = PaletteEcran.DerniereEntree;
    CDialogCouleurDegrade degrade(-1, -1);
    Pilote p = Pilote::Ouvrir(degrade);
    p.Image();
    p.Souris(WM_LBUTTONDOWN, 90, 417 - 3 * (l - f) - 1);  // the last entry
    EXPECT_EQ(PaletteEcran.IndexEdition, l);
    ASSERT_TRUE(p.Cliquer(3));
    ASSERT_TRUE(p.Cliquer(3));
    EXPECT_EQ(PaletteEcran.IndexSource, l);
    EXPECT_EQ(PaletteEcran.IndexEdition, l);
    // A run of one entry: it takes the start colour.
    p.Souris(WM_LBUTTONDOWN, 185, 161);  // red of the edited (end) colour to 255
    const int fin = degrade.CouleurEditee;
    // The run from l to l is a single entry, which takes the start colour in EntreeTravail1, while
    // the end colour in CouleurEditee has red 255.
    EXPECT_EQ(Entree(l), Entree(PaletteEcran.EntreeTravail1));
    EXPECT_EQ(Entree(fin).r, 255);
    ASSERT_TRUE(p.Ok());
    if (thematique) {
      AttendreEgal(avant, 102, 229);
    } else {
      AttendreEgal(avant, 0, 101);
    }
    // In both passes OK leaves the other range and the fixed entries 230–255 as they were.
    AttendreEgal(avant, 230, 255);
  }
}

using CouleurBenday = PaletteTest;

// Combo 1157 offers 7 grid choices, the last being "image palette", and the grid fills entries 102
// to 201. At 20 % the fixed channel is 255 × 0.8 = 204, and typing 50 makes it 127.5, stored as
// 128. Choice 3 fixes cyan instead and relabels 1159. Choice 6 hides the percentage box, blanks
// the label and restores entry 150 from the saved palette.
TEST_F(CouleurBenday, GrilleAVingtPourCent) {
  CDialogCouleurBenday benday;
  Pilote p = Pilote::Ouvrir(benday);
  EXPECT_EQ(p.Elements(1157).size(), 7u);
  EXPECT_EQ(p.Elements(1157)[6], "image palette");
  EXPECT_EQ(Entree(102), (Rvb{255, 255, 204}));
  EXPECT_EQ(Entree(201), (Rvb{35, 35, 204}));
  ASSERT_TRUE(p.Taper(1158, "50"));
  EXPECT_EQ(Entree(102), (Rvb{255, 255, 128}));
  ASSERT_TRUE(p.Choisir(1157, 3));  // magenta across, yellow up, cyan fixed
  EXPECT_EQ(p.Texte(1159), "cyan (%) :");
  EXPECT_EQ(Entree(102 + 10 * 9 + 0), (Rvb{128, 255, 35}));
  const QImage image = p.Image();
  EXPECT_EQ(Pixel(image, 30, 533), Entree(102));
  p.EnregistrerPng(test::Sortie() + "/248.png");
  ASSERT_TRUE(p.Choisir(1157, 6));
  EXPECT_FALSE(p.Visible(1158));
  EXPECT_EQ(p.Texte(1159), "             ");
  EXPECT_EQ(Entree(150), (Rvb{PaletteEcran.RougeSauve[150], PaletteEcran.VertSauve[150], PaletteEcran.BleuSauve[150]}));
}

// 150 % is refused with one message box, answered with OK, and the grid keeps its 20 % colours.
TEST_F(CouleurBenday, PourcentageHorsBornesRefuse) {
  CDialogCouleurBenday benday;
  Pilote p = Pilote::Ouvrir(benday);
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Taper(1158, "150"));
  EXPECT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(Entree(102), (Rvb{255, 255, 204}));
}

// In the imagery range a Control click writes the grid into 102–201 and leaves 202–229 alone. OK
// restores entries 0–101 and keeps the grid.
TEST_F(CouleurBenday, CtrlEnImagerieRemplit102A201) {
  PaletteEcran.ChoisirPlageImagerie();
  const Instantane avant;
  CDialogCouleurBenday benday;
  Pilote p = Pilote::Ouvrir(benday);
  p.Souris(WM_LBUTTONDOWN, 100, 100, MK_CONTROL);
  EXPECT_EQ(Entree(102), (Rvb{255, 255, 204}));
  EXPECT_EQ(Entree(201), (Rvb{35, 35, 204}));
  AttendreEgal(avant, 202, 229);
  ASSERT_TRUE(p.Ok());
  AttendreEgal(avant, 0, 101);
  EXPECT_EQ(Entree(201), (Rvb{35, 35, 204}));
}

// Dragging a grid cell onto a range entry copies it, and dragging a range entry onto another swaps
// the two. OK restores 102–229 and redraws the backgrounds once.
TEST_F(CouleurBenday, GlisserDeLaGrilleOuDeLaPlage) {
  const Instantane avant;
  CDialogCouleurBenday benday;
  Pilote p = Pilote::Ouvrir(benday);
  // Grid cell (0, 0) onto the range's first entry.
  p.Souris(WM_LBUTTONDOWN, 40, 538);
  p.Souris(WM_LBUTTONUP, 40, 289);
  EXPECT_EQ(Entree(2), (Rvb{255, 255, 204}));
  // Range entry 3 onto entry 12: exchanged.
  p.Souris(WM_LBUTTONDOWN, 70, 289);
  p.Souris(WM_LBUTTONUP, 70, 267);
  EXPECT_EQ(Entree(3), avant.e[13]);
  EXPECT_EQ(Entree(13), avant.e[3]);
  // A drop on the grid does nothing.
  const Instantane milieu;
  p.Souris(WM_LBUTTONDOWN, 40, 289);
  p.Souris(WM_LBUTTONUP, 40, 538);
  AttendreEgal(milieu, 0, 255);
  EXPECT_EQ(PaletteEcran.IndexEdition, -1);
  ASSERT_TRUE(p.Ok());
  AttendreEgal(avant, 102, 229);
  ASSERT_EQ(CompteurFonds(), 1);
}

// Cancel after a grid fill restores all 256 entries.
TEST_F(CouleurBenday, AnnulerRendTout) {
  const Instantane avant;
  CDialogCouleurBenday benday;
  Pilote p = Pilote::Ouvrir(benday);
  p.Souris(WM_LBUTTONDOWN, 100, 100, MK_CONTROL);
  ASSERT_TRUE(p.Annuler());
  AttendreEgal(avant, 0, 255);
}

using FenetrePalette = PaletteTest;

// Button 1306 pops a context menu whose answer is set beforehand, and each command opens its
// editor's template, which OK closes. The gradation, opened with its defaults, leaves editing at
// the range's first entry + 1, as in PremiereRampeEtAppliquer.
TEST_F(FenetrePalette, LesEditeursDuMenuPalette) {
  CDialogTeinte teinte(RGB(0, 0, 0));
  Pilote p = Pilote::Ouvrir(teinte);
  PaletteEcran.CouleurCourante = 40;
  struct Cas {
    UINT commande, modele;
  } cas[] = {{32575, 245}, {32577, 248}, {32579, 249}, {32578, 250}};
  for (const Cas& c : cas) {
    plateforme::RepondreMenuContextuel(c.commande);
    test::Dialogues().Repondre(c.modele, [](Pilote& d) { d.Cliquer(IDOK); });
    ASSERT_TRUE(p.Cliquer(1306));
  }
  EXPECT_EQ(test::Dialogues().Montres(), (std::vector<UINT>{245, 248, 249, 250}));
  EXPECT_EQ(PaletteEcran.IndexEdition, PaletteEcran.PremiereEntree + 1) << "the gradation ran last";
}

}  // namespace

namespace {

using RedessinFonds = PaletteTest;

// CompteurFonds counts background redraws. There is one per dialog closed with OK when there is no
// hardware palette and none on a palette display, while the edit itself lands in both cases.
TEST_F(RedessinFonds, SeulementSansPaletteMaterielle) {
  struct Cas {
    int ecranAPalette, sansPaletteMaterielle, redessins;
  } cas[] = {{0, 1, 1}, {1, 0, 0}};
  for (const Cas& c : cas) {
    // Each case starts the count from zero.
    CompteurFonds() = 0;
    Environnement.EcranAPalette = c.ecranAPalette;
    Environnement.SansPaletteMaterielle = c.sansPaletteMaterielle;
    // The same dialogs on both displays: the edits are made, the backgrounds
    // are redrawn only where animation does not reach the screen.
    CDialogCouleurContraste contraste;
    Pilote p = Pilote::Ouvrir(contraste);
    p.Souris(WM_LBUTTONDOWN, 100, 200);
    p.Souris(WM_LBUTTONUP, 100, 250);
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(CompteurFonds(), c.redessins) << c.ecranAPalette;
    CDialogCouleurCreer creation;
    Pilote q = Pilote::Ouvrir(creation);
    q.Souris(WM_LBUTTONDOWN, 45, 416);
    EXPECT_EQ(Entree(PaletteEcran.IndexEdition).r, 0);
    ASSERT_TRUE(q.Ok());
    EXPECT_EQ(CompteurFonds(), 2 * c.redessins) << c.ecranAPalette;
  }
}

}  // namespace
