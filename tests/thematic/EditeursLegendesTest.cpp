// The nominal legend editors driven as a user would: list, scrolling, drags,
// wheel, Cut, Paste, Sort, Auto, Load, OK, Cancel, Apply; the symbol
// chooser; and the library dialogs.
#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "database/TracerSymbole.h"
#include "document/LiensDocument.h"
#include "palette/OutilsPalette.h"
#include "platform/Controles.h"
#include "platform/DC.h"
#include "platform/FenetreQt.h"
#include "platform/Menu.h"
#include "resources/IdentifiantsPalette.h"
#include "resources/IdentifiantsThematique.h"
#include "tests/common/Test.h"
#include "tests/common/VueMemoire.h"
#include "tests/database/RelationsEssai.h"
#include "thematic/DialogPalnomCharger.h"
#include "thematic/DialogPalnomLigne.h"
#include "thematic/DialogPalnomSauver.h"
#include "thematic/DialogPalnomSymbole.h"
#include "thematic/DialogPalnomZone.h"
#include "thematic/DialogSymboleChoisir.h"
#include "thematic/LiensThematique.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using plateforme::Pilote;

// Zones 20-25 side by side using modalities 2 and 5 of "Sorte" (6 values);
// a line relation and a point relation.
std::string Relations() {
  std::string arcs;
  // Six 10 by 10 rings laid along x from 0 to 60, carrying zone numbers 20 to 25; the comma goes
  // before every ring but the first, so the JSON array stays well formed.
  for (int i = 0; i < 6; ++i) arcs += (i ? "," : "") + test::Anneau(i * 10, 0, i * 10 + 10, 10, 20 + i);
  // Zone objects carry 2, 5, 2, 0, -1e30 and 5, so only modalities 2 and 5 of Sorte fall in 1 to
  // 6. The two roads carry 3 and 1, which LegendeAutomatique expects back as Route then Chemin.
  // The point layer is Villes with one nominal attribute.
  return "{\"nom\": \"Rangee\", \"type\": 4, \"fichiers\": [\"r_ind\", \"r_enr\", \"r_geo\"],"
         "\"attributs\": [{\"nom\": \"Sorte\", \"type\": 1, \"valeurs\": [\"Un\", \"Deux\", \"Trois\", \"Quatre\", "
         "\"Cinq\", \"Six\"]}], \"arcs\": [" +
         arcs +
         "], \"objets\": [{\"zone\": 20, \"point\": [5, 5], \"valeurs\": [2]},"
         "{\"zone\": 21, \"point\": [15, 5], \"valeurs\": [5]},"
         "{\"zone\": 22, \"point\": [25, 5], \"valeurs\": [2]},"
         "{\"zone\": 23, \"point\": [35, 5], \"valeurs\": [0]},"
         "{\"zone\": 24, \"point\": [45, 5], \"valeurs\": [-1e30]},"
         "{\"zone\": 25, \"point\": [55, 5], \"valeurs\": [5]}]},"
         "{\"nom\": \"Routes\", \"type\": 2, \"fichiers\": [\"c_ind\", \"c_enr\", \"c_geo\"],"
         "\"attributs\": [{\"nom\": \"Nature\", \"type\": 1, \"valeurs\": [\"Route\", \"Piste\", \"Chemin\"]}],"
         "\"arcs\": [{\"sommets\": [[0, 2], [60, 2]], \"gauche\": 0, \"droite\": 0},"
         "{\"sommets\": [[0, 8], [60, 8]], \"gauche\": 0, \"droite\": 0}],"
         "\"objets\": [{\"arc\": 0, \"valeurs\": [3]}, {\"arc\": 1, \"valeurs\": [1]}]},"
         "{\"nom\": \"Villes\", \"type\": 3, \"fichiers\": [\"p_ind\", \"p_enr\", \"\"],"
         "\"attributs\": [{\"nom\": \"Rang\", \"type\": 1, \"valeurs\": [\"Capitale\", \"Ville\"]}], \"objets\": ["
         "{\"point\": [5, 5], \"valeurs\": [2]}, {\"point\": [25, 5], \"valeurs\": [2]}]}";
}

// Client size and size of the memory view. SetUp maps the document rectangle -2..62 by -2..12 onto
// these 640 by 120 pixels.
constexpr int kLargeur = 640, kHauteur = 120;
// Ligne and the press coordinates of the tests count from this y. For example, the arrow presses
// use kHaut - 10 and kHaut + 565.
constexpr int kHaut = 70;  // list top of the zone and symbol editors

// The memory view the editors draw into. prises counts each call of the ObtenirDCVue hook, so a
// test can prove that Apply took no device context at all.
struct VueEssai : test::VueMemoire {
  int prises = 0;
};
// The hooks installed in SetUp capture nothing, so they reach the fixture's view through this
// pointer. It points at vue_ only between SetUp and TearDown.
VueEssai* g_vue = nullptr;

class Editeurs : public ::testing::Test {
 protected:
  // The base is built once for the whole suite from Relations under the name "legendes", then
  // removed by TearDownTestSuite.
  static void SetUpTestSuite() { base_ = test::BaseDuProcessus(Relations(), "legendes"); }
  static void TearDownTestSuite() { test::SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    ASSERT_TRUE(base_->ecrit);
    ASSERT_EQ(base_->Ouvrir(BaseOuverte), 1);
    RelierDocumentABase(Liens);
    // Deleting the palette library file gives each test an empty library. SauverEtChargerParGenre
    // counts exactly the records it adds.
    std::remove((std::string(BaseOuverte.RepertoireUtilisateur) + "/fppalv").c_str());
    Environnement.DefinirLangue(2);
    Environnement.LargeurEcran = 1280;
    Environnement.HauteurEcran = 1024;
    // The client size must match the memory view, or screen coordinates from
    // ConvertirDocumentVersEcran would miss its pixels.
    Environnement.LargeurClient = kLargeur;
    Environnement.HauteurClient = kHauteur;
    // The study window covers every zone (0..60 by 0..10) with a margin of 2. PixelVue(15, 5)
    // therefore lands inside zone 21.
    ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->DefinirFenetre(BaseOuverte.ProjectionBase, -2, -2, 62, 12, kLargeur,
                                                                kHauteur),
              1);
    ASSERT_NO_FATAL_FAILURE(vue_.Creer(kLargeur, kHauteur));
    g_vue = &vue_;
    // The previous hooks are kept here and put back in TearDown, so the redirection does not
    // outlive the test.
    liens_ = LiensCadreThematique;
    // Every drawing the editors do on the view goes into vue_.dc, and each request is counted.
    LiensCadreThematique.ObtenirDCVue = [] {
      ++g_vue->prises;
      return &g_vue->dc;
    };
    // Release does nothing, because the context belongs to vue_ and lives as long as the fixture.
    LiensCadreThematique.LibererDCVue = [](CDC*) {};
    LiensCadreThematique.RedessinerVue = [] { ++redessins_; };
    // redessins_ is static, so it keeps its value across tests unless reset here.
    redessins_ = 0;
  }
  void TearDown() override {
    // The hooks are restored before g_vue is cleared. Once vue_ is gone, the installed lambdas
    // would point at a dead view.
    LiensCadreThematique = liens_;
    g_vue = nullptr;
    // The view's original bitmap goes back into its context before vue_ is destroyed.
    vue_.dc.SelectObject(vue_.ancien);
    // Menu answers queued by a test (SymbolesOkEtMenu305) and never consumed must not reach the
    // next test.
    plateforme::EffacerReponsesMenus();
    BaseOuverte.Fermer();
  }
  // Converts a document point to the view pixel under it and reads that pixel. The mask keeps the
  // 24 colour bits, so the result compares equal to an RGB() value.
  COLORREF PixelVue(double u, double v) {
    int x, y;
    BaseOuverte.ConvertirDocumentVersEcran(u, v, x, y);
    return vue_.dc.GetPixel(x, y) & 0xFFFFFF;
  }
  // A snapshot of every pixel, compared before and after Apply to show that something was drawn.
  std::string Vue() { return vue_.Pixels(); }
  // Builds a zone record with n entries. The first six take the names of the modalities, and later
  // ones are "v6", "v7" and so on, so entry 27 is "v27". Each colour is RGB(i, 0, 0), so a colour
  // tells the entry's starting index, and every pattern is 1.
  RepresentationZone Zone(int n) {
    RepresentationZone z(&BaseOuverte);
    std::strcpy(z.NomRelation, "Rangee");
    z.Attribut = 1;
    std::strcpy(z.NomAttribut, "Sorte");
    z.ModeRemplissage = 1;
    z.SousMode = 0;
    z.NombreValeurs = n;
    static const char* const modalites[] = {"Un", "Deux", "Trois", "Quatre", "Cinq", "Six"};
    for (int i = 0; i < n; ++i) {
      if (i < 6)
        std::snprintf(z.Valeurs[i], sizeof z.Valeurs[i], "%s", modalites[i]);
      else
        std::snprintf(z.Valeurs[i], sizeof z.Valeurs[i], "v%d", i);
      std::snprintf(z.Libelles[i], sizeof z.Libelles[i], "l%d", i);
      z.Couleurs[i] = RGB(i, 0, 0);
      z.Trames[i] = 1;
    }
    return z;
  }
  // The y in the middle of visible row r, with rows 20 pixels high. Row 3 is 70 + 60 + 10 = 140.
  static int Ligne(int r) { return kHaut + 20 * r + 10; }

  static std::unique_ptr<test::BaseRelations> base_;
  // Static because the RedessinerVue hook captures nothing. Each Apply that redraws adds one.
  static int redessins_;
  VueEssai vue_;
  LiensThematique liens_{};
};
std::unique_ptr<test::BaseRelations> Editeurs::base_;
int Editeurs::redessins_ = 0;

TEST_F(Editeurs, DefilementEtSelection) {
  RepresentationZone z = Zone(29);
  CDialogPalnomZone e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  // 29 entries, one more than the 28 rows the list shows, as Molette measures.
  EXPECT_EQ(e.NombreValeurs, 29);
  EXPECT_EQ(p.Texte(IDC_PALNOM_VALEUR), "Un");
  // The up arrow is not there at the top; the down arrow pages by 27.
  p.Souris(WM_LBUTTONDOWN, 15, kHaut - 10);
  EXPECT_EQ(e.PremiereLigne, 0);
  // y = 635 is the down arrow. One page is 27 rows, and the current entry moves to the new first
  // row.
  p.Souris(WM_LBUTTONDOWN, 15, kHaut + 565);
  EXPECT_EQ(e.PremiereLigne, 27);
  EXPECT_EQ(e.EntreeCourante, 27);
  EXPECT_EQ(p.Texte(IDC_PALNOM_VALEUR), "v27");
  // A second page down is refused: with first row 27, rows 27 and 28 already show the end of the
  // list.
  p.Souris(WM_LBUTTONDOWN, 15, kHaut + 565);
  EXPECT_EQ(e.PremiereLigne, 27);
  // Back up: the current entry is still among the rows shown.
  p.Souris(WM_LBUTTONDOWN, 15, kHaut - 10);
  EXPECT_EQ(e.PremiereLigne, 0);
  EXPECT_EQ(e.EntreeCourante, 27);
  // Selecting row 0 again sets the current entry to 0, which the x = 300 press must leave
  // unchanged.
  p.Souris(WM_LBUTTONDOWN, 100, Ligne(0));

  // x = 300 is neither a row nor a column; the first press selects, the
  // second on the colour box starts a row drag.
  p.Souris(WM_LBUTTONDOWN, 300, Ligne(3));
  EXPECT_EQ(e.EntreeCourante, 0);
  // The first press on row 3's colour box only selects the entry, so no drag starts yet.
  p.Souris(WM_LBUTTONDOWN, 30, Ligne(3));
  EXPECT_EQ(e.EntreeCourante, 3);
  EXPECT_EQ(e.LigneGlissee, -1);
  EXPECT_EQ(p.Texte(IDC_PALNOM_LIBELLE), "l3");
  p.Souris(WM_LBUTTONDOWN, 30, Ligne(3));
  EXPECT_EQ(e.LigneGlissee, 3);
  // Dropped on row 1: the entry moves there, the others shift down.
  p.Souris(WM_LBUTTONUP, 30, Ligne(1));
  EXPECT_STREQ(e.Entrees[1].Valeur, "Quatre");
  EXPECT_STREQ(e.Entrees[2].Valeur, "Deux");
  EXPECT_STREQ(e.Entrees[3].Valeur, "Trois");
  EXPECT_EQ(e.EntreeCourante, 1);
}

TEST_F(Editeurs, Molette) {
  RepresentationZone z = Zone(30);
  CDialogPalnomZone e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  // A wheel notch up at entry 0 has nowhere to go.
  p.Molette(120, 100, 100);
  EXPECT_EQ(e.EntreeCourante, 0);
  // 27 notches down reach entry 27 while row 0 stays first, so the list shows 28 rows.
  for (int i = 0; i < 27; ++i) p.Molette(-120, 100, 100);
  EXPECT_EQ(e.EntreeCourante, 27);
  EXPECT_EQ(e.PremiereLigne, 0);
  // On the 28th visible row the list scrolls by exactly one.
  p.Molette(-120, 100, 100);
  EXPECT_EQ(e.EntreeCourante, 28);
  EXPECT_EQ(e.PremiereLigne, 1);
  p.Molette(-120, 100, 100);
  EXPECT_EQ(e.EntreeCourante, 29);
  EXPECT_EQ(e.PremiereLigne, 2);
  // The last entry: nothing.
  p.Molette(-120, 100, 100);
  EXPECT_EQ(e.EntreeCourante, 29);
  EXPECT_EQ(e.PremiereLigne, 2);
}

TEST_F(Editeurs, TramesEtPalette) {
  RepresentationZone z = Zone(6);
  CDialogPalnomZone e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  struct {
    // Four presses on the pattern palette, at x 330 and 360, both near the bottom and near the
    // top. Each sets the pattern of current entry 0.
    int x, y, trame;
  } trames[] = {{330, kHaut + 549, 50}, {360, kHaut + 549, 100}, {330, kHaut + 1, 1}, {360, kHaut + 12, 52}};
  for (const auto& c : trames) {
    p.Souris(WM_LBUTTONDOWN, c.x, c.y);
    EXPECT_EQ(e.Entrees[0].Trame, c.trame) << c.x << "," << c.y;
  }
  // Press on colour cell 2 of the palette at x = 390 to start a colour drag.
  p.Souris(WM_LBUTTONDOWN, 390, kHaut + 549);
  EXPECT_EQ(e.CouleurGlissee, 2);
  // The release at (200, 650) is not on a row, yet the colour still lands on current entry 0.
  p.Souris(WM_LBUTTONUP, 200, 650);
  EXPECT_EQ(e.Entrees[0].Couleur, CouleurEntree(2));
  // Entry 5 dropped on row 2 of 6: rows 2-5 take 5, 4, 3, 2; row 6 stays.
  p.Souris(WM_LBUTTONDOWN, 390, kHaut + 550 - 3 * 11 - 5);
  EXPECT_EQ(e.CouleurGlissee, 5);
  // A move with the button held in between does not end the drag; only the release does.
  p.Souris(WM_MOUSEMOVE, 100, 300, MK_LBUTTON);
  p.Souris(WM_LBUTTONUP, 30, Ligne(1));
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(e.Entrees[r].Couleur, CouleurEntree(6 - r)) << r;
  // RGB(5, 0, 0) is the colour Zone gave entry 5, so the fill stopped after four rows.
  EXPECT_EQ(e.Entrees[5].Couleur, RGB(5, 0, 0));
  EXPECT_EQ(e.CouleurGlissee, -1);
}

TEST_F(Editeurs, CouperCollerTrier) {
  RepresentationZone z = Zone(3);
  // Entry 0, "Étang", starts out as the current entry.
  std::strcpy(z.Libelles[0], "\xC9tang");  // CP1252 "Étang"
  std::strcpy(z.Libelles[1], "Zone");
  std::strcpy(z.Libelles[2], "Bois");
  z.Trames[2] = 40;
  CDialogPalnomZone e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  // Sort puts "Étang" after "Zone": its first byte, 0xC9, orders after 'Z' here.
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_TRIER));
  EXPECT_STREQ(e.Entrees[0].Libelle, "Bois");
  EXPECT_STREQ(e.Entrees[1].Libelle, "Zone");
  EXPECT_STREQ(e.Entrees[2].Libelle, "\xC9tang");
  EXPECT_EQ(e.EntreeCourante, 2);  // the current entry follows
  // A second click on Sort reverses the order.
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_TRIER));
  EXPECT_STREQ(e.Entrees[0].Libelle, "\xC9tang");
  EXPECT_STREQ(e.Entrees[2].Libelle, "Bois");

  // Cut then Paste moves the entry to the end with its colour and pattern.
  p.Souris(WM_LBUTTONDOWN, 100, Ligne(2));
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COUPER));
  EXPECT_EQ(e.NombreValeurs, 2);
  EXPECT_EQ(e.EntreeCourante, 1);  // the last was cut
  // The freed slot takes the first colour of the screen palette.
  EXPECT_EQ(e.Entrees[2].Couleur, CouleurEntree(PaletteEcran.PremiereEntree));
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COLLER));
  EXPECT_STREQ(e.Entrees[2].Libelle, "Bois");
  EXPECT_EQ(e.Entrees[2].Trame, 40);
  EXPECT_EQ(e.EntreeCourante, 2);
  // Cutting "Étang" from the head and pasting it puts it at the end, behind "Zone" and "Bois".
  p.Souris(WM_LBUTTONDOWN, 100, Ligne(0));
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COUPER));
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COLLER));
  EXPECT_EQ(e.NombreValeurs, 3);
  EXPECT_STREQ(e.Entrees[0].Libelle, "Zone");
  EXPECT_STREQ(e.Entrees[1].Libelle, "Bois");
  EXPECT_STREQ(e.Entrees[2].Libelle, "\xC9tang");
  // Cutting down to the only entry leaves "valeur inconnue".
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COUPER));
  EXPECT_EQ(e.NombreValeurs, 1);
  EXPECT_STREQ(e.Entrees[0].Valeur, "valeur inconnue");
  EXPECT_EQ(e.Entrees[0].Trame, 1);
  EXPECT_EQ(e.Entrees[0].Couleur, CouleurEntree(PaletteEcran.PremiereEntree));
  EXPECT_EQ(p.Texte(IDC_PALNOM_VALEUR), "valeur inconnue");
}

TEST_F(Editeurs, CollerDansUneLegendePleine) {
  // 100 entries, a legend this test treats as full, so Paste adds nothing and the selection stays
  // on entry 0.
  RepresentationZone z = Zone(100);
  CDialogPalnomZone e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COLLER));
  EXPECT_EQ(e.NombreValeurs, 100);
  EXPECT_EQ(e.EntreeCourante, 0);
}

// Modalities 2 and 5 of 6 are used; an old entry of value 5 keeps its label,
// colour and pattern.
TEST_F(Editeurs, LegendeAutomatique) {
  // Entry 0 is "Un", which no zone uses. Entry 1 becomes "Cinq" with its own label, colour and
  // pattern.
  RepresentationZone z = Zone(2);
  std::strcpy(z.Valeurs[1], "Cinq");
  std::strcpy(z.Libelles[1], "cinquieme");
  z.Couleurs[1] = RGB(9, 9, 9);
  z.Trames[1] = 77;
  CDialogPalnomZone e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  // Auto rebuilds the legend from the modalities the objects use. "Deux" is new and takes its
  // value as label and pattern 1. "Un" is dropped.
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_AUTO));
  ASSERT_EQ(e.NombreValeurs, 2);
  EXPECT_STREQ(e.Entrees[0].Valeur, "Deux");
  EXPECT_STREQ(e.Entrees[0].Libelle, "Deux");
  EXPECT_EQ(e.Entrees[0].Trame, 1);
  EXPECT_STREQ(e.Entrees[1].Libelle, "cinquieme");
  EXPECT_EQ(e.Entrees[1].Couleur, RGB(9, 9, 9));
  EXPECT_EQ(e.Entrees[1].Trame, 77);

  // Lines keep the modalities their objects use too.
  RepresentationLigne l(&BaseOuverte);
  std::strcpy(l.NomRelation, "Routes");
  l.AttributNominal = 1;
  CDialogPalnomLigne el;
  el.LireRepresentation(&l);
  Pilote pl = Pilote::Ouvrir(el);
  ASSERT_TRUE(pl.Cliquer(IDC_PALNOM_AUTO));
  ASSERT_EQ(el.NombreValeurs, 2);
  EXPECT_STREQ(el.Entrees[0].Valeur, "Route");
  EXPECT_STREQ(el.Entrees[1].Valeur, "Chemin");
}

// OK writes the count and the entries and leaves the slots beyond; Cancel
// writes nothing; Apply draws and puts the record back byte for byte.
TEST_F(Editeurs, OkAnnulerAppliquer) {
  RepresentationZone z = Zone(4);
  CDialogPalnomZone e;
  e.LireRepresentationZone(&z);
  {
    Pilote p = Pilote::Ouvrir(e);
    ASSERT_TRUE(p.Taper(IDC_PALNOM_LIBELLE, "change"));
    ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COUPER));
    ASSERT_TRUE(p.Annuler());
  }
  EXPECT_EQ(z.NombreValeurs, 4);
  EXPECT_STREQ(z.Libelles[0], "l0");

  // A legend longer than the record's count: Apply writes six slots and
  // puts every one back.
  RepresentationZone avant = Zone(6);
  avant.NombreValeurs = 2;
  RepresentationZone z2 = avant;
  CDialogPalnomZone e2;
  e2.LireRepresentationZone(&z2);
  Pilote p = Pilote::Ouvrir(e2);
  // Four pastes bring the legend from 2 to 6 entries.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COLLER));
  p.Souris(WM_LBUTTONDOWN, 100, Ligne(0));
  ASSERT_EQ(e2.EntreeCourante, 0);
  // Rows 1 to 5 get the record's own values back, so Apply draws each zone with a known entry.
  // Every row turns blue.
  for (int r = 1; r < 6; ++r) e2.Entrees[r].DefinirTextes(avant.Valeurs[r], "x");
  for (int r = 0; r < 6; ++r) e2.Entrees[r].Couleur = RGB(0, 0, 200);
  const std::string vueAvant = Vue();
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_APPLIQUER));
  // Apply draws with the edited entries, then restores the record: z2 matches avant byte for byte
  // while the view has changed.
  EXPECT_EQ(std::memcmp(&z2, &avant, sizeof avant), 0);
  EXPECT_NE(Vue(), vueAvant);
  // (15, 5) is inside zone 21, whose value 5 is "Cinq", now drawn blue.
  EXPECT_EQ(PixelVue(15, 5), RGB(0, 0, 200));  // zone 21, "Cinq"
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(z2.NombreValeurs, 6);
  EXPECT_EQ(z2.Couleurs[5], RGB(0, 0, 200));
  EXPECT_STREQ(z2.Libelles[5], "x");
  // Slots beyond the count keep what they held.
  EXPECT_EQ(std::memcmp(z2.Valeurs[6], avant.Valeurs[6], sizeof avant.Valeurs[6] * 94), 0);
  EXPECT_EQ(z2.Couleurs[6], avant.Couleurs[6]);
}

TEST_F(Editeurs, OkSansEntreeEcritUnCompteNul) {
  RepresentationZone z = Zone(3);
  CDialogPalnomZone e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  // Setting the count directly gives OK an empty legend. It writes 0 but does not clear Valeurs.
  e.NombreValeurs = 0;
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(z.NombreValeurs, 0);
  EXPECT_STREQ(z.Valeurs[2], "Trois");
}

// Save, then load back under the same name: a symbol record saved first
// under that name is skipped by the zone editor's load.
TEST_F(Editeurs, SauverEtChargerParGenre) {
  BibliothequePalettes b(BaseOuverte.RepertoireUtilisateur);
  std::vector<EntreePaletteValeurs> symboles(5);
  // A symbol record named "pays1", of another kind than the zone legend.
  ASSERT_TRUE(b.Ajouter("pays1", fppalv::kLegendeSymboles, symboles.data(), 5));
  RepresentationZone z = Zone(3);
  z.Trames[1] = 33;
  CDialogPalnomZone e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  test::Dialogues().Repondre(IDD_PALNOM_SAUVER, [](Pilote& s) {
    // The save dialog lists names of every kind, including the symbol record.
    EXPECT_EQ(s.Elements(IDC_PALNOM_LISTE), std::vector<std::string>{"pays1"});
    s.Taper(IDC_PALNOM_NOM, "pays2");
    s.Cliquer(IDOK);
  });
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_SAUVER));
  // Two records: "pays1" (symbols) and the new "pays2" (zones).
  ASSERT_EQ(b.Lister(fppalv::kTousGenres).size(), 2u);
  // A zone record under the symbol record's name, found by the zone load.
  std::vector<EntreePaletteValeurs> zones;
  ASSERT_TRUE(b.Lire("pays2", fppalv::kLegendeZones, zones));
  // A zone record under "pays1" that holds the three entries just saved, pattern 33 included.
  ASSERT_TRUE(b.Ajouter("pays1", fppalv::kLegendeZones, zones.data(), 3));
  // Cutting first leaves 2 entries, so a count of 3 after the load proves the load replaced the
  // entries.
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COUPER));
  test::Dialogues().Repondre(IDD_PALNOM_CHARGER, [](Pilote& c) {
    EXPECT_EQ(c.Elements(IDC_PALNOM_LISTE), (std::vector<std::string>{"pays1", "pays2"}));
    c.ChoisirTexte(IDC_PALNOM_LISTE, "pays1");
    c.Cliquer(IDOK);
  });
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_CHARGER));
  EXPECT_EQ(e.NombreValeurs, 3);
  EXPECT_EQ(e.Entrees[1].Trame, 33);
  // After the load, the value field shows the first loaded entry.
  EXPECT_EQ(p.Texte(IDC_PALNOM_VALEUR), "Un");
}

TEST_F(Editeurs, DialoguesDeLaBibliotheque) {
  BibliothequePalettes b(BaseOuverte.RepertoireUtilisateur);
  std::vector<EntreePaletteValeurs> e(1);
  ASSERT_TRUE(b.Ajouter("zones", fppalv::kLegendeZones, e.data(), 1));
  ASSERT_TRUE(b.Ajouter("lignes", fppalv::kLegendeLignes, e.data(), 1));
  {
    // Filtered to zone legends, the dialog lists only "zones".
    CDialogPalnomCharger c(fppalv::kLegendeZones);
    Pilote p = Pilote::Ouvrir(c);
    EXPECT_EQ(p.Elements(IDC_PALNOM_LISTE), std::vector<std::string>{"zones"});
    // OK with nothing selected shows a box and keeps the dialog open.
    test::Boites().Repondre(IDOK);
    p.Cliquer(IDOK);
    EXPECT_FALSE(p.Termine());
    EXPECT_NE(test::Boites().Boites().back().texte.find("No palet selected"), std::string::npos);
  }
  {
    // With every kind shown, "lignes" comes before "zones" although "zones" was added first.
    CDialogPalnomCharger c(fppalv::kTousGenres);
    Pilote p = Pilote::Ouvrir(c);
    EXPECT_EQ(p.Elements(IDC_PALNOM_LISTE), (std::vector<std::string>{"lignes", "zones"}));
    // Delete, from any control, after Yes.
    ASSERT_TRUE(p.ChoisirTexte(IDC_PALNOM_LISTE, "zones"));
    // The Delete key asks first, and Yes removes the selected record from the list.
    test::Boites().Repondre(IDYES);
    p.Touche(IDC_PALNOM_LISTE, VK_DELETE);
    EXPECT_EQ(p.Elements(IDC_PALNOM_LISTE), std::vector<std::string>{"lignes"});
  }
  {
    CDialogPalnomSauver s;
    Pilote p = Pilote::Ouvrir(s);
    // OK with an empty name is refused with a box.
    test::Boites().Repondre(IDOK);
    p.Cliquer(IDOK);
    EXPECT_FALSE(p.Termine());
    // Another kind's name asks to replace; No keeps the dialog open.
    ASSERT_TRUE(p.Taper(IDC_PALNOM_NOM, "lignes"));
    test::Boites().Repondre(IDNO);
    p.Cliquer(IDOK);
    EXPECT_FALSE(p.Termine());
    // Typed with trailing blanks, it is the name the library keeps: asked
    // too.
    ASSERT_TRUE(p.Taper(IDC_PALNOM_NOM, "lignes  "));
    test::Boites().Repondre(IDNO);
    p.Cliquer(IDOK);
    EXPECT_FALSE(p.Termine());
    ASSERT_TRUE(p.Taper(IDC_PALNOM_NOM, "lignes"));
    // The Delete key in the name field with no selection deletes nothing.
    p.Touche(IDC_PALNOM_NOM, VK_DELETE);
    EXPECT_EQ(p.Elements(IDC_PALNOM_LISTE), std::vector<std::string>{"lignes"});
    EXPECT_EQ(p.Texte(IDC_PALNOM_NOM), "lignes");
    // Yes on the replace question closes the dialog and records the ordinal of the record to
    // replace.
    test::Boites().Repondre(IDYES);
    p.Cliquer(IDOK);
    EXPECT_TRUE(p.Termine());
    EXPECT_EQ(s.OrdinalRemplace, 1);
  }
  // Nothing is deleted before the caller writes the new record.
  EXPECT_EQ(b.Lister(fppalv::kLegendeLignes).size(), 1u);
}

TEST_F(Editeurs, LignesLargeursEtAppliquer) {
  RepresentationLigne l(&BaseOuverte);
  std::strcpy(l.NomRelation, "Routes");
  l.AttributNominal = 1;
  l.NombreValeurs = 1;
  std::strcpy(l.Valeurs[0], "Route");
  // The record holds 35 and the editor reads 0.35: the record holds 100 times the editor's value.
  l.EpaisseursLegende[0] = 35.0;
  CDialogPalnomLigne e;
  e.LireRepresentation(&l);
  EXPECT_DOUBLE_EQ(e.Entrees[0].Epaisseur, 0.35);
  Pilote p = Pilote::Ouvrir(e);
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COLLER));
  // 0.05 in the editor goes back to the record as 5.0 on OK.
  e.Entrees[1].Epaisseur = 0.05;
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COUPER));
  // Entry 1 is cut; the slot it frees takes style 1.
  EXPECT_EQ(e.Entrees[1].Style, 1);  // the freed slot is dotted
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COLLER));
  ASSERT_TRUE(p.Cliquer(IDC_PALNOM_APPLIQUER));
  // Apply asks for exactly one redraw.
  EXPECT_EQ(redessins_, 1);
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(l.NombreValeurs, 2);
  EXPECT_DOUBLE_EQ(l.EpaisseursLegende[1], 5.0);

  // Without a representation Apply does nothing at all.
  CDialogPalnomLigne vide;
  Pilote pv = Pilote::Ouvrir(vide);
  const int prises = vue_.prises;
  ASSERT_TRUE(pv.Cliquer(IDC_PALNOM_APPLIQUER));
  EXPECT_EQ(redessins_, 1);
  EXPECT_EQ(vue_.prises, prises);
}

TEST_F(Editeurs, SymbolesOkEtMenu305) {
  RepresentationSymbole s(&BaseOuverte);
  std::strcpy(s.NomRelation, "Villes");
  s.AttributForme = 1;
  s.NombreValeurs = 2;
  for (int i = 0; i < 2; ++i) {
    // Shapes 3 and 4, filled, size 300 and outline 30 in the record's units.
    s.FormesLegende[i] = 3 + i;
    s.TypesRemplissageLegende[i] = 1;
    s.CouleursRemplissageLegende[i] = RGB(1, 1, 1);
    s.TaillesLegende[i] = 300.0;
    s.EpaisseursContourLegende[i] = 30.0;
  }
  CDialogPalnomSymbole e;
  e.LireRepresentation(&s);
  Pilote p = Pilote::Ouvrir(e);
  struct Cas {
    UINT commande;
    const char* quoi;
  } cas[] = {{ID_SYMBOLES_TOUS_PARAMETRES, "rien"}, {ID_SYMBOLES_COULEUR, "couleur"},
             {ID_SYMBOLES_FORME, "forme"}, {ID_SYMBOLES_LARGEUR, "taille"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const EntreeLegende avant = e.Entrees[1];
    plateforme::RepondreMenuContextuel(c.commande);
    if (c.commande != ID_SYMBOLES_TOUS_PARAMETRES)
      test::Dialogues().Repondre(IDD_SYMBOLE_CHOISIR, [](Pilote& d) {
        d.Cliquer(IDC_SYMBOLE_FORME_PREMIERE + 14);
        d.Cliquer(IDC_SYMBOLE_TRANSPARENT);
        d.Taper(IDC_SYMBOLE_TAILLE, "5");
        d.Taper(IDC_SYMBOLE_EPAISSEUR, "0.5");
        d.Cliquer(IDOK);
      });
    // Initialiser brings up the context menu, whose queued answer chooses the command.
    ASSERT_TRUE(p.Cliquer(IDC_PALNOM_INITIALISER));
    const EntreeLegende& apres = e.Entrees[1];
    const bool couleur = c.commande == ID_SYMBOLES_COULEUR, forme = c.commande == ID_SYMBOLES_FORME,
               taille = c.commande == ID_SYMBOLES_LARGEUR;
    EXPECT_EQ(apres.Remplissage, couleur ? 0 : avant.Remplissage);
    EXPECT_EQ(apres.Forme, forme ? 14 : avant.Forme);
    // Choosing the shape also takes the chooser's outline, 0.5 becoming 50.
    EXPECT_DOUBLE_EQ(apres.EpaisseurContour, forme ? 50.0 : avant.EpaisseurContour);
    EXPECT_DOUBLE_EQ(apres.Taille, taille ? 500.0 : avant.Taille);
  }
  // Transparent entries keep the record's fill colour.
  e.Entrees[0].Couleur = RGB(200, 0, 0);
  e.Entrees[1].Couleur = RGB(0, 200, 0);
  e.Entrees[0].Remplissage = 1;
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(s.CouleursRemplissageLegende[0], RGB(200, 0, 0));
  EXPECT_EQ(s.CouleursRemplissageLegende[1], RGB(1, 1, 1));
  EXPECT_EQ(s.TypesRemplissageLegende[1], 0);
  EXPECT_EQ(s.FormesLegende[1], 14);
}

TEST_F(Editeurs, ChoixDuSymbole) {
  CDialogSymboleChoisir c(1, 4, RGB(1, 2, 3), RGB(4, 5, 6), 5, 25.0, 200.0);
  Pilote p = Pilote::Ouvrir(c);
  // The last argument, 200, is shown as 2: the dialog works in hundredths.
  EXPECT_EQ(p.Texte(IDC_SYMBOLE_TAILLE), "2");
  p.Cliquer(IDC_SYMBOLE_FORME_PREMIERE + 7);
  EXPECT_EQ(c.TypeRemplissage, 5);
  EXPECT_EQ(c.Forme, 7);
  struct {
    int id;
    const char* texte;
    bool accepte;
  } cas[] = {{IDC_SYMBOLE_TAILLE, "400", true},    {IDC_SYMBOLE_EPAISSEUR, "10", true},
             {IDC_SYMBOLE_TAILLE, "400.01", false}, {IDC_SYMBOLE_EPAISSEUR, "10.01", false}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.texte);
    const std::size_t boites = test::Boites().Boites().size();
    if (!k.accepte) test::Boites().Repondre(IDOK);
    p.Taper(k.id, k.texte);
    EXPECT_EQ(test::Boites().Boites().size(), boites + (k.accepte ? 0 : 1));
    p.Taper(k.id, k.id == IDC_SYMBOLE_TAILLE ? "400" : "10");
  }
  p.Cliquer(IDC_SYMBOLE_REMPLI);
  EXPECT_EQ(c.TypeRemplissage, 1);
  ASSERT_TRUE(p.Ok());
  // 400 and 10 come back as 40000 and 1000 hundredths.
  EXPECT_DOUBLE_EQ(c.TailleCentiemes, 40000.0);
  EXPECT_DOUBLE_EQ(c.EpaisseurContourCentiemes, 1000.0);
}

// The chooser's sample is seen: the chosen shape in its outline and fill
// colours inside the sample's area, repainted without the fill once
// "Transparent" is clicked.
TEST_F(Editeurs, ApercuDuChoixVisible) {
  const COLORREF fond = RGB(250, 0, 250), contour = RGB(0, 200, 0);
  CDialogSymboleChoisir c(1, 1, fond, contour, 1, 25.0, 400.0);
  Pilote p = Pilote::Ouvrir(c);
  CWnd* zone = c.GetDlgItem(IDC_SYMBOLE_APERCU);
  ASSERT_NE(zone, nullptr);
  // The sample's rectangle in the dialog's client coordinates, the frame p.Image() uses.
  CRect r;
  zone->GetWindowRect(&r);
  c.ScreenToClient(&r);
  // Counts pixels of exactly this colour inside the sample's rectangle, clipped to the image.
  auto compter = [&](COLORREF couleur) {
    const QImage image = p.Image();
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(image.height(), static_cast<int>(r.bottom)); ++y)
      for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(image.width(), static_cast<int>(r.right)); ++x) {
        const QRgb q = image.pixel(x, y);
        n += qRed(q) == GetRValue(couleur) && qGreen(q) == GetGValue(couleur) && qBlue(q) == GetBValue(couleur);
      }
    return n;
  };
  EXPECT_GT(compter(fond), 100);
  EXPECT_GT(compter(contour), 20);
  ASSERT_TRUE(p.Cliquer(IDC_SYMBOLE_TRANSPARENT));
  // Without the fill, none of the fill colour is left in the sample.
  EXPECT_EQ(compter(fond), 0);
  EXPECT_GT(compter(contour), 20);
}

// Each shape button of the chooser shows what the symbol drawer draws at its
// number, the numbering that maps, legends and saved ".dft" files use: the
// opaque part of the button's icon is, pixel for pixel, shape n drawn at the
// icon half-size in the icon colours (wherever the icon places it).
TEST_F(Editeurs, IconesDesFormesCommeLeTraceur) {
  using C = CDialogSymboleChoisir;
  C choix(1, 2, RGB(1, 2, 3), 0, 1, 25.0, 200.0);
  Pilote p = Pilote::Ouvrir(choix);
  // A 64-pixel canvas with a magenta ground, which neither icon colour matches.
  constexpr int kToile = 64;
  constexpr COLORREF kFond = RGB(255, 0, 255);
  test::VueMemoire trace;
  ASSERT_NO_FATAL_FAILURE(trace.Creer(kToile, kToile));
  // The drawer uses the selected pen and brush, so these carry the icon colours.
  CPen plume(PS_SOLID, 1, C::kContourIcone);
  CBrush brosse(C::kRemplissageIcone);
  CPen* ancienCrayon = trace.dc.SelectObject(&plume);
  CBrush* ancienneBrosse = trace.dc.SelectObject(&brosse);
  // An image's non-ground pixels inside their box.
  struct Figure {
    int largeur = 0, hauteur = 0;
    std::vector<COLORREF> pixels;
  };
  // Crops to the box around every non-ground pixel and keeps those pixels row by row. Two figures
  // then compare wherever each was placed.
  auto figure = [](int largeur, int hauteur, auto couleur) {
    int gauche = largeur, haut = hauteur, droite = -1, bas = -1;
    for (int y = 0; y < hauteur; ++y)
      for (int x = 0; x < largeur; ++x)
        if (couleur(x, y) != kFond)
          gauche = std::min(gauche, x), droite = std::max(droite, x), haut = std::min(haut, y), bas = std::max(bas, y);
    Figure f{droite - gauche + 1, bas - haut + 1, {}};
    for (int y = haut; y <= bas; ++y)
      for (int x = gauche; x <= droite; ++x) f.pixels.push_back(couleur(x, y));
    return f;
  };
  for (int forme = 0; forme < C::kFormes; ++forme) {
    SCOPED_TRACE(testing::Message() << "shape " << forme);
    auto* radio = static_cast<CButton*>(choix.GetDlgItem(IDC_SYMBOLE_FORME_PREMIERE + forme));
    ASSERT_NE(radio, nullptr);
    const QImage* icone = plateforme::ImageDeHandle(radio->GetIcon());
    ASSERT_NE(icone, nullptr);
    EXPECT_EQ(icone->width(), C::kCoteIcone);
    EXPECT_EQ(icone->height(), C::kCoteIcone);
    trace.dc.FillSolidRect(0, 0, kToile, kToile, kFond);
    // Shape forme drawn at the canvas centre at the icon half-size.
    TracerSymbole(nullptr, &trace.dc, forme, kToile / 2, kToile / 2, C::kDemiTailleIcone, &brosse);
    const Figure dessine = figure(kToile, kToile, [&](int x, int y) { return trace.dc.GetPixel(x, y); });
    const Figure montre = figure(icone->width(), icone->height(), [&](int x, int y) {
      const QRgb q = icone->pixel(x, y);
      // Transparent pixels count as ground and opaque ones keep their colour. Partly transparent
      // ones become RGB(1, 1, 1), which counts as a difference unless the drawer made the same
      // pixel.
      return qAlpha(q) == 0 ? kFond : qAlpha(q) == 255 ? RGB(qRed(q), qGreen(q), qBlue(q)) : RGB(1, 1, 1);
    });
    ASSERT_FALSE(dessine.pixels.empty());
    // Sizes that differ are reported alone, because comparing pixels would index past the smaller
    // figure.
    if (montre.largeur != dessine.largeur || montre.hauteur != dessine.hauteur) {
      ADD_FAILURE() << "the icon shows a figure of " << montre.largeur << " x " << montre.hauteur
                    << " pixels, the drawer draws " << dessine.largeur << " x " << dessine.hauteur;
      continue;
    }
    int differents = 0;
    for (std::size_t i = 0; i < dessine.pixels.size(); ++i) differents += montre.pixels[i] != dessine.pixels[i];
    EXPECT_EQ(differents, 0);
  }
  // The brush, pen and bitmap go back into the context before trace is destroyed.
  trace.dc.SelectObject(ancienneBrosse);
  trace.dc.SelectObject(ancienCrayon);
  trace.dc.SelectObject(trace.ancien);
}

// The editors as they look, written for a person to check.
TEST_F(Editeurs, Rendus) {
  RepresentationZone z = Zone(30);
  CDialogPalnomZone e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/zones.png"));
  const QImage image = p.Image();
  EXPECT_GE(image.width(), 400);

  RepresentationSymbole s(&BaseOuverte);
  std::strcpy(s.NomRelation, "Villes");
  s.NombreValeurs = 26;
  for (int i = 0; i < 26; ++i) {
    // Shapes 0 to 25, each with its own red to yellow fill, 10 green steps apart.
    s.FormesLegende[i] = i;
    s.TypesRemplissageLegende[i] = 1;
    s.CouleursRemplissageLegende[i] = RGB(250, 10 * i, 0);
    s.CouleursContourLegende[i] = 0;
    std::snprintf(s.Libelles[i], sizeof s.Libelles[i], "forme %d", i);
  }
  CDialogPalnomSymbole es;
  es.LireRepresentation(&s);
  Pilote ps = Pilote::Ouvrir(es);
  EXPECT_TRUE(ps.EnregistrerPng(test::Sortie() + "/symboles.png"));

  // The chooser with shape 22 in red, written to choix.png.
  CDialogSymboleChoisir c(1, 22, RGB(200, 0, 0), 0, 1, 25.0, 400.0);
  Pilote pc = Pilote::Ouvrir(c);
  EXPECT_TRUE(pc.EnregistrerPng(test::Sortie() + "/choix.png"));
}

}  // namespace
