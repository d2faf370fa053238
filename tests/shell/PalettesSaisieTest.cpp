// The digitising palettes in the real frame: the buttons of the line and arc
// palettes after each step, undo and redo of points, close, the starts at a
// remembered point, Add with its automatic key, the point palette's Enter
// and Esc, the zone palette's refusals, the digitising options and the
// assignment of values by interval.
#include "tests/shell/Vue.h"

#include "editing/DialogSaisieOptions.h"
#include "editing/LiensPalettes.h"
#include "editing/TraitSaisie.h"
#include "platform/MessagesFenetre.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsSaisie.h"

#include <functional>

using plateforme::Pilote;
using testvue::Montage;

namespace {

// What the view does on a click of the arc tool: the point appended, the
// rubber band's fixed end moved there, the palette told.
void Cliquer(CDialogSaisieTrace& palette, int x, int y) {
  // The point must be accepted (return 1). The last geographic point, the last screen point and
  // the current point are then all set to the click, so the rubber band starts there.
  // ApresPointClique runs only after the buffer is updated.
  TamponSaisie& t = TamponSaisieObjet;
  const CPointQuiral g = Montage::Geo(x, y);
  ASSERT_EQ(t.AjouterPoint(g.x, g.y), 1);
  t.DernierPointGeo[0] = g.x;
  t.DernierPointGeo[1] = g.y;
  t.DernierPointEcran[0] = t.PointCourant[0] = x;
  t.DernierPointEcran[1] = t.PointCourant[1] = y;
  palette.ApresPointClique();
}

// Enabled state of undo, redo, close, Add, start at last and at first.
struct Boutons {
  // One flag for each palette button in the order Lire fills them. The defaulted == and the <<
  // below let EXPECT_EQ compare and print whole button sets.
  bool annuler, retablir, fermer, ajouter, dernier, premier;
  bool operator==(const Boutons&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Boutons& b) {
  return os << "undo " << b.annuler << " redo " << b.retablir << " close " << b.fermer << " add " << b.ajouter
            << " last " << b.dernier << " first " << b.premier;
}

// Aggregate initialisation: the order of these calls must match the field order of Boutons.
Boutons Lire(const Pilote& p) {
  return {p.Actif(IDC_BARRE_ANNULER_POINT), p.Actif(IDC_BARRE_RETABLIR_POINT), p.Actif(IDC_BARRE_FERMER),
          p.Actif(IDC_BARRE_AJOUTER),       p.Actif(IDC_BARRE_DERNIER_POINT),  p.Actif(IDC_BARRE_PREMIER_POINT)};
}

// A base is opened and the menus are enabled for every test. SetUp and TearDown both end any arc
// in progress and clear the remembered first and last points, because the digitising buffer is
// shared between tests.
struct Palettes : ::testing::Test {
  Montage m;
  void SetUp() override {
    ASSERT_NE(m.cadre, nullptr);
    m.OuvrirBase();
    m.cadre->ActiverMenus();
    TamponSaisieObjet.TerminerArc();
    TamponSaisieObjet.PremierPointMemorise = TamponSaisieObjet.DernierPointMemorise = 0;
  }
  void TearDown() override {
    TamponSaisieObjet.TerminerArc();
    TamponSaisieObjet.PremierPointMemorise = TamponSaisieObjet.DernierPointMemorise = 0;
  }
  // Reads point i of the digitising buffer as geographic coordinates.
  static CPointQuiral Point(int i) { return {TamponSaisieObjet.Points[i][0], TamponSaisieObjet.Points[i][1]}; }
};

}  // namespace

// Each step is checked against the point count, the count shown on the palette and the six
// buttons. Close needs three points and appends a copy of the first. The two start buttons are
// enabled only on an empty buffer after a first click or an Add.
TEST_F(Palettes, BoutonsDeLaPaletteArcApresChaqueEtape) {
  m.Document(0);
  CMainFrame* c = m.cadre;
  c->ChoisirModeOutil(ModeSaisieArc);
  CDialogSaisieArc& arc = c->BarreSaisieArc;
  ASSERT_TRUE(arc.Montree());
  Pilote p(arc);
  struct Etape {
    const char* quoi;
    std::function<void()> faire;
    int points;
    Boutons boutons;
  } etapes[] = {
      {"tool chosen, nothing remembered", [] {}, 0, {false, false, false, false, false, false}},
      {"first click", [&] { Cliquer(arc, 100, 100); }, 1, {true, false, false, false, false, false}},
      {"second click", [&] { Cliquer(arc, 200, 100); }, 2, {true, false, false, true, false, false}},
      {"third click", [&] { Cliquer(arc, 200, 200); }, 3, {true, false, true, true, false, false}},
      {"undo", [&] { p.Cliquer(IDC_BARRE_ANNULER_POINT); }, 2, {true, true, false, true, false, false}},
      {"undo", [&] { p.Cliquer(IDC_BARRE_ANNULER_POINT); }, 1, {true, true, false, false, false, false}},
      {"undo the only point", [&] { p.Cliquer(IDC_BARRE_ANNULER_POINT); }, 0, {false, true, false, false, true, true}},
      {"redo", [&] { p.Cliquer(IDC_BARRE_RETABLIR_POINT); }, 1, {true, true, false, false, false, false}},
      {"redo", [&] { p.Cliquer(IDC_BARRE_RETABLIR_POINT); }, 2, {true, true, false, true, false, false}},
      {"redo the last", [&] { p.Cliquer(IDC_BARRE_RETABLIR_POINT); }, 3, {true, false, true, true, false, false}},
      {"close", [&] { p.Cliquer(IDC_BARRE_FERMER); }, 4, {true, false, false, true, false, false}},
      {"Add", [&] { p.Cliquer(IDC_BARRE_AJOUTER); }, 0, {false, false, false, false, true, true}},
      {"start at the last point", [&] { p.Cliquer(IDC_BARRE_DERNIER_POINT); }, 1,
       {true, false, false, false, false, false}},
      {"erase all", [&] { p.Cliquer(IDC_BARRE_EFFACER_POINTS); }, 0, {false, true, false, false, true, true}},
      {"redo after erasing", [&] { p.Cliquer(IDC_BARRE_RETABLIR_POINT); }, 1, {true, false, false, false, false, false}},
      {"tool chosen again with a point", [&] {
         // Leaving the tool and coming back re-reads the buffer. With one point, Add is then
         // enabled, unlike after "redo after erasing".
         c->ChoisirModeOutil(ModeSelectionArc);
         c->ChoisirModeOutil(ModeSaisieArc);
       }, 1, {true, false, false, true, false, false}},
  };
  for (const Etape& e : etapes) {
    e.faire();
    EXPECT_EQ(TamponSaisieObjet.NombrePoints, e.points) << e.quoi;
    EXPECT_EQ(p.Texte(IDC_BARRE_NOMBRE_POINTS), std::to_string(e.points)) << e.quoi;
    EXPECT_EQ(Lire(p), e.boutons) << e.quoi;
  }
  // Add stored the closed arc of four points; the next one started at its
  // last point, which is its first.
  ASSERT_EQ(DocumentCourant.NombreArcs, 1);
  const CArc* a = DocumentCourant.Arcs[0];
  ASSERT_EQ(a->NombreSommets, 4);
  EXPECT_EQ(a->Sommets[0].x, a->Sommets[3].x);
  EXPECT_EQ(a->Sommets[0].y, a->Sommets[3].y);
  EXPECT_EQ(Point(0).x, a->Sommets[0].x);
}

// Undoing the sole point empties the buffer and leaves one point to redo. A second undo fails
// because its button is disabled. Redo restores the geographic point and the screen point of the
// click.
TEST_F(Palettes, AnnulerLeSeulPointPuisLeRetablir) {
  m.Document(0);
  m.cadre->ChoisirModeOutil(ModeSaisieArc);
  CDialogSaisieArc& arc = m.cadre->BarreSaisieArc;
  Pilote p(arc);
  Cliquer(arc, 120, 80);
  const CPointQuiral clic = Montage::Geo(120, 80);
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_ANNULER_POINT));
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 0);
  EXPECT_EQ(TamponSaisieObjet.IndexPoint, 0);
  EXPECT_EQ(TamponSaisieObjet.NombrePointsRetablissables, 1);
  EXPECT_FALSE(p.Cliquer(IDC_BARRE_ANNULER_POINT));
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_RETABLIR_POINT));
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 1);
  EXPECT_EQ(TamponSaisieObjet.NombrePointsRetablissables, 0);
  EXPECT_EQ(Point(0).x, clic.x);
  EXPECT_EQ(Point(0).y, clic.y);
  EXPECT_EQ(TamponSaisieObjet.DernierPointGeo[0], clic.x);
  EXPECT_EQ(TamponSaisieObjet.DernierPointEcran[0], 120);
  EXPECT_EQ(TamponSaisieObjet.DernierPointEcran[1], 80);
  EXPECT_FALSE(p.Cliquer(IDC_BARRE_RETABLIR_POINT));
}

// Erase all keeps every point for redo, and redo gives them back in click order. A click after two
// undos drops the redo stack: 3 - 2 + 1 = 2 points.
TEST_F(Palettes, ToutEffacerPuisRetablirDansLOrdre) {
  m.Document(0);
  m.cadre->ChoisirModeOutil(ModeSaisieArc);
  CDialogSaisieArc& arc = m.cadre->BarreSaisieArc;
  Pilote p(arc);
  const int pixels[3][2] = {{50, 60}, {150, 70}, {160, 170}};
  for (const auto& px : pixels) Cliquer(arc, px[0], px[1]);
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_EFFACER_POINTS));
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 0);
  EXPECT_EQ(p.Texte(IDC_BARRE_NOMBRE_POINTS), "0");
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(p.Cliquer(IDC_BARRE_RETABLIR_POINT)) << k;
    EXPECT_EQ(TamponSaisieObjet.NombrePoints, k + 1);
    EXPECT_EQ(TamponSaisieObjet.DernierPointEcran[0], pixels[k][0]) << k;
    EXPECT_EQ(TamponSaisieObjet.DernierPointEcran[1], pixels[k][1]) << k;
    const CPointQuiral g = Montage::Geo(pixels[k][0], pixels[k][1]);
    EXPECT_EQ(TamponSaisieObjet.DernierPointGeo[0], g.x) << k;
  }
  EXPECT_FALSE(p.Cliquer(IDC_BARRE_RETABLIR_POINT));
  // A point clicked after an undo ends what redo could restore.
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_ANNULER_POINT));
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_ANNULER_POINT));
  Cliquer(arc, 300, 40);
  EXPECT_FALSE(p.Cliquer(IDC_BARRE_RETABLIR_POINT));
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 2);
  EXPECT_EQ(TamponSaisieObjet.NombrePointsRetablissables, 0);
}

// The line palette, on document 1, refuses to close two points, both by the button and by the S
// key. With three points, close appends a copy of the first, making four, and moves the last
// screen point back to (10, 10).
TEST_F(Palettes, FermerAvecDeuxPuisTroisPoints) {
  m.Document(1);
  m.cadre->ChoisirModeOutil(ModeSaisieArc);
  CDialogSaisieLigne& ligne = m.cadre->BarreSaisieLigne;
  ASSERT_TRUE(ligne.Montree());
  Pilote p(ligne);
  Cliquer(ligne, 10, 10);
  Cliquer(ligne, 100, 10);
  EXPECT_FALSE(p.Cliquer(IDC_BARRE_FERMER));
  ligne.FermerLigne();  // the S key
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 2);
  Cliquer(ligne, 100, 100);
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_FERMER));
  ASSERT_EQ(TamponSaisieObjet.NombrePoints, 4);
  EXPECT_EQ(Point(3).x, Point(0).x);
  EXPECT_EQ(Point(3).y, Point(0).y);
  EXPECT_EQ(TamponSaisieObjet.DernierPointEcran[0], 10);
  EXPECT_EQ(TamponSaisieObjet.DernierPointEcran[1], 10);
  // A closed line is not closed again.
  ligne.FermerLigne();
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 5);
  EXPECT_FALSE(p.Actif(IDC_BARRE_FERMER));
}

// AjouterArc stores the arc and remembers its first click (10, 20) and last click (110, 120).
// While the buffer has a point, both starts are ignored.
TEST_F(Palettes, DepartsSeulementSurUnTamponVide) {
  m.Document(0);
  m.cadre->ChoisirModeOutil(ModeSaisieArc);
  CDialogSaisieArc& arc = m.cadre->BarreSaisieArc;
  Pilote p(arc);
  Cliquer(arc, 10, 20);
  Cliquer(arc, 110, 20);
  Cliquer(arc, 110, 120);
  arc.AjouterArc();  // the A key
  ASSERT_EQ(DocumentCourant.NombreArcs, 1);
  const CPointQuiral premier = Montage::Geo(10, 20), dernier = Montage::Geo(110, 120);
  // While the new arc has a point, neither start does anything.
  Cliquer(arc, 300, 300);
  EXPECT_FALSE(p.Actif(IDC_BARRE_PREMIER_POINT));
  arc.PartirDuPremierPoint();
  arc.PartirDuDernierPoint();
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 1);
  // Empty again, each start appends its remembered point.
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_ANNULER_POINT));
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_PREMIER_POINT));
  EXPECT_EQ(Point(0).x, premier.x);
  EXPECT_EQ(Point(0).y, premier.y);
  // The start moves the screen points to the remembered point's pixel, just as a click there
  // would.
  EXPECT_EQ(TamponSaisieObjet.DernierPointEcran[0], 10);
  EXPECT_EQ(TamponSaisieObjet.PointCourant[1], 20);
  // The start took the slot redo would have restored from.
  EXPECT_FALSE(p.Actif(IDC_BARRE_RETABLIR_POINT));
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_ANNULER_POINT));
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_DERNIER_POINT));
  EXPECT_EQ(Point(0).x, dernier.x);
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 1);
}

// The automatic key is the prefix R, then the value padded to 4 digits, then the empty suffix:
// initial value 6 shows "R0006". A typed key X1 is stored instead. Add then shows the next key, 6
// + 1 as "R0007", and keeps the typed value.
TEST_F(Palettes, CleSuivanteApresAjoutDUneLigne) {
  m.Document(1, 3);
  DocumentCourant.PrefixeCle = "R";
  DocumentCourant.CleNbChiffres = 4;
  DocumentCourant.CleValeurInitiale = 6;
  DocumentCourant.CleIncrement = 1;
  DocumentCourant.SuffixeCle = "";
  m.cadre->ChoisirModeOutil(ModeSaisieArc);
  CDialogSaisieLigne& ligne = m.cadre->BarreSaisieLigne;
  Pilote p(ligne);
  EXPECT_EQ(p.Texte(IDC_BARRE_CLE), "R0006");
  ASSERT_TRUE(p.Taper(IDC_BARRE_CLE, "X1"));
  ASSERT_TRUE(p.Taper(IDC_BARRE_VALEUR, "12.5"));
  Cliquer(ligne, 20, 20);
  Cliquer(ligne, 220, 40);
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_AJOUTER));
  ASSERT_EQ(DocumentCourant.NombreArcs, 1);
  char cle[CDocumentVecteur::MaxTailleCle + 1];
  double valeur = 0.0;
  DocumentCourant.LireCleValeur(0, cle, valeur);
  EXPECT_STREQ(cle, "X1");
  EXPECT_EQ(valeur, 12.5);
  EXPECT_EQ(p.Texte(IDC_BARRE_CLE), "R0007");
  EXPECT_EQ(p.Texte(IDC_BARRE_VALEUR), "12.5");
  EXPECT_EQ(Lire(p), (Boutons{false, false, false, false, true, true}));
}

// Before the view places a point, Enter and Add do nothing. After PointPlace with PointSaisi set,
// Enter adds one object at the placed point and clears PointSaisi, so a second Enter adds nothing.
TEST_F(Palettes, EntreeDeLaPalettePointSeulementApresUnClic) {
  m.Document(2, 3);
  CMainFrame* c = m.cadre;
  c->ChoisirModeOutil(ModeSaisiePoint);
  CDialogSaisiePoint& point = c->BarreSaisiePoint;
  ASSERT_TRUE(point.Montree());
  Pilote p(point);
  ASSERT_TRUE(p.Taper(IDC_BARRE_CLE, "P1"));
  ASSERT_TRUE(p.Taper(IDC_BARRE_VALEUR, "3"));
  p.Touche(IDC_BARRE_VALEUR, VK_RETURN);
  EXPECT_EQ(DocumentCourant.NombreObjets, 0);
  EXPECT_FALSE(p.Actif(IDC_BARRE_AJOUTER));
  // The view places a point: Add is enabled and, in a document of keys and
  // values, the value field has the focus.
  TamponSaisie& t = TamponSaisieObjet;
  const CPointQuiral g = Montage::Geo(40, 50);
  t.PointSaisiGeo[0] = g.x;
  t.PointSaisiGeo[1] = g.y;
  t.PointSaisi = 1;
  point.PointPlace();
  // Focus is checked only after the event queue has run.
  QApplication::processEvents();  // the palette becomes the active window
  EXPECT_TRUE(p.Actif(IDC_BARRE_AJOUTER));
  EXPECT_EQ(p.Focus(), IDC_BARRE_VALEUR);
  p.Touche(IDC_BARRE_VALEUR, VK_RETURN);
  ASSERT_EQ(DocumentCourant.NombreObjets, 1);
  EXPECT_EQ(t.PointSaisi, 0);
  EXPECT_FALSE(p.Actif(IDC_BARRE_AJOUTER));
  char cle[CDocumentVecteur::MaxTailleCle + 1];
  double valeur = 0.0;
  DocumentCourant.LireCleValeur(0, cle, valeur);
  EXPECT_STREQ(cle, "P1");
  EXPECT_EQ(valeur, 3.0);
  EXPECT_EQ(DocumentCourant.Coordonnees[0], g.x);
  // Enter again without a new point adds nothing.
  p.Touche(IDC_BARRE_VALEUR, VK_RETURN);
  EXPECT_EQ(DocumentCourant.NombreObjets, 1);
  // A document of keys focuses the key field.
  t.PointSaisi = 1;
  // TypeAttribut 1 moves the focus to the key field when the next point is placed.
  DocumentCourant.TypeAttribut = 1;
  point.PointPlace();
  QApplication::processEvents();  // the palette becomes the active window
  EXPECT_EQ(p.Focus(), IDC_BARRE_CLE);
}

// Esc on the point palette keeps the tool, the palette and the greyed menus. On each other
// palette, Esc switches to arc selection, enables the menus and hides the palette. A lone Alt
// switches to view panning on every palette.
TEST_F(Palettes, EchapEtAltSelonLaPalette) {
  CMainFrame* c = m.cadre;
  // The point palette swallows Esc: the tool and the palette stay.
  m.Document(2);
  c->ChoisirModeOutil(ModeSaisiePoint);
  {
    Pilote p(c->BarreSaisiePoint);
    c->GriserMenus();
    p.Touche(0, VK_ESCAPE);
    EXPECT_EQ(c->ModeOutil, ModeSaisiePoint);
    EXPECT_TRUE(c->BarreSaisiePoint.Montree());
    EXPECT_EQ(c->MenusActifs, 0);
    // A lone Alt pans.
    p.Touche(0, VK_MENU, true);
    EXPECT_EQ(c->ModeOutil, ModeDeplacementVue);
  }
  // The other palettes set arc selection and enable the menus.
  struct Cas {
    int document, mode;
    CPaletteSaisie* palette;
  } cas[] = {{1, ModeSaisieArc, &c->BarreSaisieLigne},
             {0, ModeSaisieArc, &c->BarreSaisieArc},
             {0, ModeSaisieZone, &c->BarreSaisieZone}};
  for (const Cas& k : cas) {
    m.Document(k.document);
    // Going through ModeAucun first makes choosing the tool show its palette again after the
    // previous case hid it.
    c->ChoisirModeOutil(ModeAucun);
    c->ChoisirModeOutil(k.mode);
    ASSERT_TRUE(k.palette->Montree()) << k.mode;
    Pilote p(*k.palette);
    c->GriserMenus();
    p.Touche(0, VK_ESCAPE);
    EXPECT_EQ(c->ModeOutil, ModeSelectionArc) << k.document;
    EXPECT_EQ(c->MenusActifs, 1) << k.document;
    EXPECT_FALSE(k.palette->Montree()) << k.document;
    c->ChoisirModeOutil(k.mode);
    p.Touche(0, VK_MENU, true);
    EXPECT_EQ(c->ModeOutil, ModeDeplacementVue) << k.document;
  }
  // Without a document Alt changes nothing, and is still not the menu bar's.
  DocumentCourant.Reinitialiser();
  c->ChoisirModeOutil(ModeAucun);
  Pilote p(c->BarreSaisieArc);
  // The key is still taken by the palette (the call returns true), but without a document the tool
  // stays ModeAucun.
  EXPECT_TRUE(p.Touche(0, VK_MENU, true));
  EXPECT_EQ(c->ModeOutil, ModeAucun);
}

TEST_F(Palettes, RefusDeLaPaletteZone) {
  // Language 0 gives the French messages compared below.
  Environnement.DefinirLangue(0);
  m.Document(0);
  CMainFrame* c = m.cadre;
  // An arc between two zones, an open arc and a closed ring of two arcs.
  m.Arc({{300, 50}, {400, 50}}, 20, 21);
  m.Arc({{50, 200}, {150, 200}, {150, 300}}, 0, 0);
  m.Arc({{400, 200}, {500, 200}, {500, 300}}, 0, 0);
  m.Arc({{500, 300}, {400, 300}, {400, 200}}, 0, 0);
  DocumentCourant.ProchainNumeroZone = 22;
  DocumentCourant.PrefixeCle = "Z";
  DocumentCourant.CleNbChiffres = 2;
  DocumentCourant.CleValeurInitiale = 1;
  DocumentCourant.CleIncrement = 1;
  c->ChoisirModeOutil(ModeSaisieZone);
  CDialogSaisieZone& zone = c->BarreSaisieZone;
  Pilote p(zone);
  EXPECT_EQ(p.Texte(IDC_BARRE_CLE), "Z01");
  struct Cas {
    std::vector<int> arcs;
    const char* message;
  } cas[] = {
      {{}, "Aucun arc séléctionné !"},
      {{0, 2, 3}, "Un arc appartient déjà à deux zones !"},
      {{1}, "Zone non fermée !\n(Avez-vous bien sélectionné tous les arcs ?)"},
  };
  for (const Cas& k : cas) {
    DocumentCourant.ViderSelectionArcs();
    for (int a : k.arcs) DocumentCourant.SelectionnerArc(a, 1);
    // The old boxes are cleared and one OK is queued, so each refusal must show exactly one box.
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    ASSERT_TRUE(p.Cliquer(IDC_BARRE_AJOUTER));
    ASSERT_EQ(test::Boites().Boites().size(), 1u) << k.message;
    EXPECT_EQ(test::Boites().Boites()[0].texte, k.message);
    EXPECT_EQ(DocumentCourant.NombreObjets, 0) << k.message;
    // A refused Add does not use up the automatic key.
    EXPECT_EQ(p.Texte(IDC_BARRE_CLE), "Z01");
  }
  // The open arc's two ends are circled in red on the view.
  const QImage& surface = *plateforme::SurfaceClient(m.vue);
  // Looks for pure red 8 to 12 pixels right of each open end, where the circle around that end
  // crosses the row.
  for (const auto& bout : {std::pair{50, 200}, std::pair{150, 300}}) {
    bool rouge = false;
    for (int dx = 8; dx <= 12; ++dx)
      rouge = rouge || testvue::Pixel(surface, bout.first + dx, bout.second) == qRgb(255, 0, 0);
    EXPECT_TRUE(rouge) << bout.first << ", " << bout.second;
  }
  // The closed ring makes zone 22, and the next key shows.
  DocumentCourant.ViderSelectionArcs();
  DocumentCourant.SelectionnerArc(2, 1);
  DocumentCourant.SelectionnerArc(3, 1);
  ASSERT_TRUE(p.Cliquer(IDC_BARRE_AJOUTER));
  EXPECT_EQ(DocumentCourant.NombreObjets, 1);
  // The new zone takes ProchainNumeroZone, 22, on arc 2's left. The key moves on to Z02 and the
  // tool stays.
  EXPECT_EQ(DocumentCourant.Arcs[2]->ZoneGauche, 22);
  EXPECT_EQ(p.Texte(IDC_BARRE_CLE), "Z02");
  EXPECT_EQ(c->ModeOutil, ModeSaisieZone);
}

// The two radio buttons switch the zone palette between selection by clicks (the default) and by
// rectangle.
TEST_F(Palettes, ModeDeSelectionDesArcsDeLaPaletteZone) {
  m.Document(0);
  m.cadre->ChoisirModeOutil(ModeSaisieZone);
  CDialogSaisieZone& zone = m.cadre->BarreSaisieZone;
  Pilote p(zone);
  EXPECT_EQ(zone.ModeSelection, CDialogSaisieZone::SelectionParClics);
  ASSERT_TRUE(p.Cliquer(IDC_SELECTION_RECTANGLE));
  EXPECT_EQ(zone.ModeSelection, CDialogSaisieZone::SelectionParRectangle);
  ASSERT_TRUE(p.Cliquer(IDC_SELECTION_CLICS));
  EXPECT_EQ(zone.ModeSelection, CDialogSaisieZone::SelectionParClics);
}

// Each row gives the stored constraints and what the dialog must show. A valid value shows as
// stored (250, 359.5, 0). An out-of-range distance is replaced by 100 and an angle by 0. Either
// way its box ends up unticked and its field disabled. 1e9 is kept but stays disabled because its
// box was off.
TEST_F(Palettes, OptionsDeSaisie) {
  // Out-of-range constraints show their replacement, unticked.
  struct Cas {
    int distanceCochee;
    double distance;
    int angleCoche;
    double angle;
    const char* distanceMontree;
    bool distanceActive;
    const char* angleMontre;
    bool angleActif;
  } cas[] = {
      {1, 250.0, 1, 400.0, "250", true, "0", false},
      {1, -5.0, 1, 359.5, "100", false, "359.5", true},
      {1, 2e9, 0, -1.0, "100", false, "0", false},
      {0, 1e9, 1, 0.0, "1000000000", false, "0", true},
  };
  for (const Cas& k : cas) {
    Preferences.DistanceImposee = k.distanceCochee;
    Preferences.ValeurDistanceImposee = k.distance;
    Preferences.AngleImpose = k.angleCoche;
    Preferences.ValeurAngleImpose = k.angle;
    CDialogSaisieOptions options;
    Pilote p = Pilote::Ouvrir(options);
    EXPECT_EQ(p.Texte(IDC_VALEUR_DISTANCE), k.distanceMontree) << k.distance;
    EXPECT_EQ(p.Coche(IDC_CONTRAINTE_DISTANCE) == BST_CHECKED, k.distanceActive) << k.distance;
    EXPECT_EQ(p.Actif(IDC_VALEUR_DISTANCE), k.distanceActive) << k.distance;
    EXPECT_EQ(p.Texte(IDC_VALEUR_ANGLE), k.angleMontre) << k.angle;
    EXPECT_EQ(p.Coche(IDC_CONTRAINTE_ANGLE) == BST_CHECKED, k.angleActif) << k.angle;
    EXPECT_EQ(p.Actif(IDC_VALEUR_ANGLE), k.angleActif) << k.angle;
    EXPECT_FALSE(p.Actif(IDC_LIBELLE_ACCROCHAGE));
  }
  // Through the palette: OK writes the preferences and the indicators.
  m.Document(0);
  m.cadre->ChoisirModeOutil(ModeSaisieArc);
  Pilote palette(m.cadre->BarreSaisieArc);
  Preferences.DistanceImposee = 0;
  Preferences.ValeurDistanceImposee = 1.0;
  Preferences.AngleImpose = 1;
  Preferences.ValeurAngleImpose = 400.0;
  // Ticking the distance box enables its value and unit. Zero is refused with a message and the
  // dialog stays open, while 50 is accepted. The stored angle of 400 comes back as 0, unticked.
  test::Dialogues().Repondre(IDD_SAISIE_OPTIONS, [](Pilote& d) {
    EXPECT_FALSE(d.Actif(IDC_VALEUR_DISTANCE));
    ASSERT_TRUE(d.Cliquer(IDC_CONTRAINTE_DISTANCE));
    EXPECT_TRUE(d.Actif(IDC_VALEUR_DISTANCE));
    EXPECT_TRUE(d.Actif(IDC_UNITE_DISTANCE));
    ASSERT_TRUE(d.Taper(IDC_VALEUR_DISTANCE, "0"));
    test::Boites().Repondre(IDOK);
    d.Ok();
    EXPECT_FALSE(d.Termine());  // out of range: the dialog stays
    ASSERT_TRUE(d.Taper(IDC_VALEUR_DISTANCE, "50"));
    ASSERT_TRUE(d.Cliquer(IDC_ACCROCHAGE));
    d.Ok();
  });
  ASSERT_TRUE(palette.Cliquer(IDC_BARRE_OPTIONS));
  EXPECT_EQ(Preferences.DistanceImposee, 1);
  EXPECT_EQ(Preferences.ValeurDistanceImposee, 50.0);
  EXPECT_EQ(Preferences.AngleImpose, 0);
  EXPECT_EQ(Preferences.ValeurAngleImpose, 0.0);
  // The palette's own check boxes mirror what OK wrote.
  EXPECT_EQ(palette.Coche(IDC_CONTRAINTE_DISTANCE), BST_CHECKED);
  EXPECT_EQ(palette.Coche(IDC_CONTRAINTE_ANGLE), BST_UNCHECKED);
  EXPECT_EQ(palette.Coche(IDC_ACCROCHAGE), BST_UNCHECKED);
}

// Three horizontal lines at y 100, 200 and 300. Each one gets a value because NombreObjets is set
// to the arc count. The command opens the palette, sets its tool and greys the menus. Modify stays
// disabled until a segment is set.
TEST_F(Palettes, IncrementDesValeursParIntervalle) {
  CMainFrame* c = m.cadre;
  m.Document(1, 2);
  // Three horizontal contour lines crossed by a segment going down.
  for (int y : {100, 200, 300}) {
    m.Arc({{50, y}, {450, y}}, 0, 0);
    DocumentCourant.NombreObjets = DocumentCourant.NombreArcs;
  }
  c->SendMessage(WM_COMMAND, ID_INCREMENT_VALEURS_ARCS, 0);
  CDialogModifierParIntersection& palette = c->BarreIncrementValeur;
  ASSERT_TRUE(palette.Montree());
  EXPECT_EQ(c->ModeOutil, ModeIncrementValeur);
  EXPECT_EQ(c->MenusActifs, 0);
  Pilote p(palette);
  EXPECT_FALSE(p.Actif(IDC_MODIFIER_VALEURS));
  EXPECT_EQ(p.Texte(IDC_INTERVALLE), "40");
  // Ticking the first-line option disables the start value, and ticking it again enables it.
  ASSERT_TRUE(p.Cliquer(IDC_VALEUR_PREMIERE_LIGNE));
  EXPECT_FALSE(p.Actif(IDC_VALEUR_DEPART));
  ASSERT_TRUE(p.Cliquer(IDC_VALEUR_PREMIERE_LIGNE));
  EXPECT_TRUE(p.Actif(IDC_VALEUR_DEPART));
  ASSERT_TRUE(p.Taper(IDC_VALEUR_DEPART, "500"));
  ASSERT_TRUE(p.Cliquer(IDC_SENS_DECROISSANT));
  const CPointQuiral a = Montage::Geo(250, 50), b = Montage::Geo(250, 350);
  // The segment goes down from y 50 to y 350 and crosses the lines in order. With start 500,
  // interval 40 and decreasing values, the lines get 500, 460 and 420.
  palette.DefinirSegment(a.x, a.y, b.x, b.y);
  ASSERT_TRUE(p.Cliquer(IDC_MODIFIER_VALEURS));
  EXPECT_EQ(DocumentCourant.Valeurs[0], 500.0);
  EXPECT_EQ(DocumentCourant.Valeurs[1], 460.0);
  EXPECT_EQ(DocumentCourant.Valeurs[2], 420.0);
  // One Modify per segment.
  EXPECT_FALSE(p.Cliquer(IDC_MODIFIER_VALEURS));
  // Exit ends the tool and enables the menus.
  ASSERT_TRUE(p.Cliquer(IDOK));
  EXPECT_FALSE(palette.Montree());
  EXPECT_EQ(c->ModeOutil, ModeSelectionArc);
  EXPECT_EQ(c->MenusActifs, 1);
}

// Resetting the document hides the palette and empties the digitising buffer.
TEST_F(Palettes, RemiseAZeroDuDocumentCacheLesPalettes) {
  m.Document(0);
  m.cadre->ChoisirModeOutil(ModeSaisieArc);
  Cliquer(m.cadre->BarreSaisieArc, 10, 10);
  ASSERT_TRUE(m.cadre->BarreSaisieArc.Montree());
  DocumentCourant.Reinitialiser();
  EXPECT_FALSE(m.cadre->BarreSaisieArc.Montree());
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 0);
}

TEST_F(Palettes, AccrochageDeLaPalettePoint) {
  m.Document(2);
  m.cadre->ChoisirModeOutil(ModeSaisiePoint);
  CDialogSaisiePoint& point = m.cadre->BarreSaisiePoint;
  Pilote p(point);
  EXPECT_EQ(p.Texte(IDC_RELATION_ACCROCHAGE), "(aucun)");
  EXPECT_FALSE(p.Actif(IDC_RELATION_ACCROCHAGE));
  // The links are copied so they can be put back at the end. They are not put back if an ASSERT
  // returns first.
  const LiensPalettes avant = LiensCadrePalettes;
  // No relation chosen: the box clears itself and shows "aucun".
  static int relation = 0;
  static std::string titre;
  LiensCadrePalettes.ChoisirRelationAccrochage = [](const char* t, CString& nom) {
    titre = t;
    nom = "cours_eau";
    return relation;
  };
  // Language 2 gives the English dialog title compared below.
  Environnement.DefinirLangue(2);
  // The dictionary is read again first (the test database has none).
  test::Boites().Repondre(IDOK);
  // Two OKs are queued for the message boxes that may come up while the dictionary is read.
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Cliquer(IDC_ACCROCHAGE));
  EXPECT_EQ(titre, " Choice of the relation of snapping");
  EXPECT_EQ(p.Coche(IDC_ACCROCHAGE), BST_UNCHECKED);
  EXPECT_EQ(p.Texte(IDC_RELATION_ACCROCHAGE), "aucun");
  EXPECT_FALSE(p.Actif(IDC_RELATION_ACCROCHAGE));
  // With no relation chosen, the box clears itself and no relation is stored.
  EXPECT_EQ(point.RelationAccrochage, 0);
  // A relation chosen: its name shows; clearing the box keeps it for later.
  relation = 4;
  ASSERT_TRUE(p.Cliquer(IDC_ACCROCHAGE));
  EXPECT_EQ(p.Coche(IDC_ACCROCHAGE), BST_CHECKED);
  EXPECT_EQ(p.Texte(IDC_RELATION_ACCROCHAGE), "cours_eau");
  EXPECT_TRUE(p.Actif(IDC_RELATION_ACCROCHAGE));
  ASSERT_TRUE(p.Cliquer(IDC_ACCROCHAGE));
  EXPECT_FALSE(p.Actif(IDC_RELATION_ACCROCHAGE));
  relation = 0;
  // A refused choice after an earlier one keeps relation 4 stored and its name field enabled.
  ASSERT_TRUE(p.Cliquer(IDC_ACCROCHAGE));
  EXPECT_EQ(point.RelationAccrochage, 4);
  EXPECT_TRUE(p.Actif(IDC_RELATION_ACCROCHAGE));
  LiensCadrePalettes = avant;
}

// The view's rubber band is drawn in invert mode from the only point to the cursor, which changes
// the pixel at its middle (180, 140). Undoing the point must leave the surface identical to the
// image painted before the click.
TEST_F(Palettes, AnnulerEffaceLElastiqueSansTrace) {
  m.Document(0);
  m.cadre->ChoisirModeOutil(ModeSaisieArc);
  CDialogSaisieArc& arc = m.cadre->BarreSaisieArc;
  const QImage avant = m.Peindre().copy();
  // The view's rubber band from the only point to the cursor.
  Cliquer(arc, 100, 100);
  TamponSaisieObjet.PointCourant[0] = 260;
  TamponSaisieObjet.PointCourant[1] = 180;
  // The view's DC is taken through the frame's links and given back once the band is drawn.
  CDC* dc = LiensCadrePalettes.ObtenirDCVue();
  ASSERT_NE(dc, nullptr);
  TracerTraitSaisie(dc, 100, 100, 260, 180, MixTrait::Inverse);
  LiensCadrePalettes.LibererDCVue(dc);
  const QImage* surface = plateforme::SurfaceClient(m.vue);
  EXPECT_NE(testvue::Pixel(*surface, 180, 140), testvue::Pixel(avant, 180, 140));
  // Undoing the only point erases it: the view is as it was.
  Pilote(arc).Cliquer(IDC_BARRE_ANNULER_POINT);
  EXPECT_EQ(surface->copy(), avant);
}
