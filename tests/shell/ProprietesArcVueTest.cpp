// Arc > Properties in a zones document writes the numbers of the arc's two
// zones on the view, at their positions, before its dialog opens.
#include "tests/shell/Vue.h"

#include "commun/PaletteLumora.h"
#include "platform/FrameWnd.h"
#include "platform/ObjetsGdi.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsEdition.h"

using plateforme::Pilote;
using testvue::Montage;

namespace {

QRgb Couleur(int entree) {
  const COLORREF r = plateforme::ResoudreCouleur(PALETTEINDEX(entree), &PaletteEcran);
  return qRgb(GetRValue(r), GetGValue(r), GetBValue(r));
}

// The pixels of a colour in a rectangle, right and bottom edges excluded.
int Compter(const QImage& im, QRgb couleur, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) n += testvue::Pixel(im, x, y) == couleur;
  return n;
}

}  // namespace

TEST(ProprietesArcVue, NumerosDesZonesEcritsAvantLeDialogue) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.Document(0);
  m.Arc({{200, 40}, {200, 260}}, 25, 30);
  m.Objet(100, 150, 25);
  m.Objet(300, 150, 30);
  DocumentCourant.SelectionnerArc(0, 0);
  m.cadre->ActiverMenus();
  const QImage avant = m.Peindre().copy();
  const QRgb texte = Couleur(249), fond = Couleur(255);
  ASSERT_EQ(Compter(avant, texte, 80, 130, 140, 170), 0);
  int gauche = 0, droite = 0, fondGauche = 0, ailleurs = 0;
  test::Dialogues().Repondre(IDD_ARC_PROPRIETES, [&](Pilote& p) {
    const QImage& im = *plateforme::SurfaceClient(m.vue);
    // Text from 4 pixels left of and 6 pixels above each position.
    gauche = Compter(im, texte, 96, 144, 130, 170);
    droite = Compter(im, texte, 296, 144, 330, 170);
    fondGauche = Compter(im, fond, 96, 144, 130, 170);
    ailleurs = Compter(im, texte, 0, 0, 96, 144) + Compter(im, texte, 140, 0, 290, 300);
    p.Annuler();
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(m.cadre, {4, 0}));
  EXPECT_GT(gauche, 10);
  EXPECT_GT(droite, 10);
  EXPECT_GT(fondGauche, 10);
  // Nothing else is written.
  EXPECT_EQ(ailleurs, Compter(avant, texte, 0, 0, 96, 144) + Compter(avant, texte, 140, 0, 290, 300));
}
