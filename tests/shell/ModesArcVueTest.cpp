// Arc > Divide and Arc > Move chosen in the frame's menus, then the view's
// clicks and drags: the division ends its tool after one click and gives the
// menus back; the move moves, duplicates with Shift or Ctrl, does nothing
// dropped on its anchor and keeps to the move limit. Neither leaves
// anything to undo.
#include "tests/shell/VueEssai.h"

#include "platform/FrameWnd.h"
#include "resources/IdentifiantsEdition.h"

using testvue::VueEssai;

namespace {

constexpr int kEdit = 3, kArc = 4;
constexpr int kAnnuler = 0, kDiviser = 2, kDeplacer = 6;

struct ModesArc : VueEssai {
  void SetUp() override {
    VueEssai::SetUp();
    m.cadre->ActiverMenus();
  }
  bool Choisir(std::initializer_list<int> chemin) { return plateforme::ChoisirMenu(m.cadre, chemin); }
  bool Grise(std::initializer_list<int> chemin) { return plateforme::ApparenceMenu(m.cadre, chemin).grisee; }
};

}  // namespace

TEST_F(ModesArc, DiviserFinitApresUnClic) {
  for (int choix : {0, 1}) {
    SCOPED_TRACE(choix);
    m.Document(choix);
    m.Arc({{100, 100}, {300, 100}}, choix == 0 ? 20 : 0, choix == 0 ? 2 : 0);
    if (choix == 1) {
      DocumentCourant.NombreObjets = 1;
      DocumentCourant.EcrireCleValeur(0, "route", 7.0);
    }
    DocumentCourant.SelectionnerArc(0, 0);
    ASSERT_TRUE(Choisir({kArc, kDiviser}));
    EXPECT_EQ(m.cadre->ModeOutil, ModeDivisionArc);
    EXPECT_EQ(m.cadre->MenusActifs, 0);
    Clic(200, 100);
    ASSERT_EQ(DocumentCourant.NombreArcs, 2);
    EXPECT_NE(m.cadre->ModeOutil, ModeDivisionArc);
    EXPECT_EQ(m.cadre->MenusActifs, 1);
    EXPECT_EQ(PixelSommet(0, 1), CPoint(200, 100));
    EXPECT_EQ(PixelSommet(1, 0), CPoint(200, 100));
    EXPECT_EQ(DocumentCourant.Arcs[1]->ZoneGauche, DocumentCourant.Arcs[0]->ZoneGauche);
    if (choix == 1) {
      char cle[16];
      double valeur = 0;
      DocumentCourant.LireCleValeur(1, cle, valeur);
      EXPECT_STREQ(cle, "route");
      EXPECT_EQ(valeur, 7.0);
    }
    // A second click is an ordinary one: nothing more is divided.
    Clic(150, 100);
    EXPECT_EQ(DocumentCourant.NombreArcs, 2);
    EXPECT_TRUE(Grise({kEdit, kAnnuler}));
  }
}

TEST_F(ModesArc, DeplacerDupliquerAncreEtLimite) {
  m.Document(1);
  Echelle(1.0);
  m.Arc({{100, 100}, {150, 100}}, 0, 0);
  DocumentCourant.NombreObjets = 1;
  DocumentCourant.SelectionnerArc(0, 0);
  DocumentCourant.Modifie = 0;  // as just saved, so only the drags can set it
  ASSERT_TRUE(Choisir({kArc, kDeplacer}));
  EXPECT_EQ(m.cadre->ModeOutil, ModeDeplacementSelection);
  EXPECT_TRUE(plateforme::ApparenceMenu(m.cadre, {kArc, kDeplacer}).cochee);
  Glisser(200, 200, 200, 200);  // dropped on its anchor
  EXPECT_EQ(PixelSommet(0, 0), CPoint(100, 100));
  EXPECT_EQ(DocumentCourant.Modifie, 0);
  Glisser(200, 200, 230, 210);
  EXPECT_EQ(PixelSommet(0, 0), CPoint(130, 110));
  EXPECT_EQ(DocumentCourant.Modifie, 1);
  const struct {
    UINT touche;
    int arcs;
  } copies[] = {{MK_SHIFT, 2}, {MK_CONTROL, 3}};
  for (const auto& c : copies) {
    Glisser(200, 200, 200, 240, c.touche);
    ASSERT_EQ(DocumentCourant.NombreArcs, c.arcs);
    EXPECT_EQ(PixelSommet(0, 0), CPoint(130, 110));  // the original stays
  }
  EXPECT_EQ(PixelSommet(1, 0), CPoint(130, 150));
  EXPECT_TRUE(Grise({kEdit, kAnnuler}));
  // With the limit on, a move goes no further than its length.
  Preferences.DeplacementLimite = 1;
  Preferences.ToleranceDeplacement = 20;
  DocumentCourant.SelectionnerArc(0, 0);
  Glisser(200, 200, 300, 200);
  EXPECT_EQ(PixelSommet(0, 0), CPoint(150, 110));
}
