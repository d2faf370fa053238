// The view's paint on its own surface, through the real frame and document:
// canvas, grid, scale bar, the document's points, arcs, selection, closure
// marks, labels, zone fill and the digitised object.
#include "tests/shell/Vue.h"

#include "commun/PaletteLumora.h"
#include "commun/TracesVue.h"
#include "platform/ObjetsGdi.h"

#include <set>
#include <utility>

using testvue::Montage;
using testvue::Pixel;

namespace {

// Resolves a colour as the painted surface would show it, through the display palette, so that a
// PALETTEINDEX value can be compared with the RGB of a pixel; qRgb sets alpha to 255, matching
// what Pixel forces.
QRgb Resolue(COLORREF c) {
  const COLORREF r = plateforme::ResoudreCouleur(c, &PaletteEcran);
  return qRgb(GetRValue(r), GetGValue(r), GetBValue(r));
}

// The background colour as painted: every pixel of an empty canvas has this value.
QRgb Fond() { return Resolue(Environnement.CouleurFond); }

// The pixels of a colour in a rectangle.
std::set<std::pair<int, int>> PixelsDe(const QImage& im, QRgb c, int x1, int y1, int x2, int y2) {
  // Both corners are inclusive, and a set counts each pixel once: (300, 130)-(300, 150) is a
  // column of 21 pixels.
  std::set<std::pair<int, int>> s;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Pixel(im, x, y) == c) s.insert({x, y});
  return s;
}

}  // namespace

// With no database open, the whole client area is background, even with a document, a counted
// object and guides switched on: the count must equal largeur × hauteur.
TEST(VueDessin, SansBaseSeulementLeCanevas) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  // A document and digitised points are there, but no database is open.
  m.Document(2);
  // One object is counted without being placed; the test expects nothing of it to show.
  DocumentCourant.NombreObjets = 1;
  m.cadre->AfficherAmorces = 1;
  const QImage& im = m.Peindre();
  const QRgb fond = Fond();
  EXPECT_EQ(PixelsDe(im, fond, 0, 0, m.largeur - 1, m.hauteur - 1).size(),
            static_cast<std::size_t>(m.largeur * m.hauteur));
}

TEST(VueDessin, GrilleDeLignesEtDeCroix) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->AfficherEchelleGraphique = 0;
  m.cadre->AfficherAmorces = 1;
  // At 1000 m per pixel, a step of 50000 m is 50 pixels.
  GrilleAffichage.Pas = 50000.0;  // 50 pixels
  GrilleAffichage.Couleur = 249;  // red
  const QRgb rouge = Resolue(PALETTEINDEX(249));
  const QImage& im = m.Peindre();
  // Columns every 50 pixels from x 0, x max excluded; rows every 50 pixels
  // up from the bottom row.
  std::set<int> colonnes, attendues;
  // Scanning a single row collects every red column the grid draws there.
  for (int x = 0; x < m.largeur; ++x)
    if (Pixel(im, x, 25) == rouge) colonnes.insert(x);
  for (int x = 0; x < m.largeur; x += 50) attendues.insert(x);
  EXPECT_EQ(colonnes, attendues);
  std::set<int> lignes, lignesAttendues;
  for (int y = 0; y < m.hauteur; ++y)
    if (Pixel(im, 25, y) == rouge) lignes.insert(y);
  // Rows are counted up from the bottom row: a height of 300 gives 299, 249, …, 49.
  for (int y = m.hauteur - 1; y >= 0; y -= 50) lignesAttendues.insert(y);
  EXPECT_EQ(lignes, lignesAttendues);

  GrilleAffichage.Type = ParametresGrille::GrilleCroix;
  const QImage& croix = m.Peindre();
  // A cross of arms 3 at each node: nothing between the crosses.
  const int y = m.hauteur - 51;
  EXPECT_EQ(Pixel(croix, 50, y), rouge);
  EXPECT_EQ(Pixel(croix, 47, y), rouge);
  EXPECT_EQ(Pixel(croix, 50, y - 3), rouge);
  EXPECT_NE(Pixel(croix, 55, y), rouge);
  EXPECT_NE(Pixel(croix, 50, y - 25), rouge);
}

// Each row pairs the ground size of a pixel with the bar length and text expected. The unit moves
// from mm through cm and m to km as the length grows.
TEST(VueDessin, LongueurEtTexteDeLEchelle) {
  struct Cas {
    double metresParPixel;
    double longueur;
    const char* texte;
  } cas[] = {
      {1.0, 100.0, "100 m"},          {5.0 / 200.0, 10.0, "10 m"},  // L = 5 exactly: bounds are strict
      {0.004 / 200.0, 0.001, "1 mm"}, {0.4 / 200.0, 0.1, "10 cm"},  {4000.0 / 200.0, 1000.0, "1 km"},
      {3000000.0, 600000000.0, "600000 km"},
  };
  for (const Cas& c : cas) {
    // DOUBLE_EQ allows a few units in the last place, since lengths such as 0.001 have no exact
    // binary value.
    EXPECT_DOUBLE_EQ(LongueurEchelleGraphique(c.metresParPixel), c.longueur) << c.metresParPixel;
    char texte[64];
    TexteEchelleGraphique(c.longueur, texte, sizeof texte);
    EXPECT_STREQ(texte, c.texte);
  }
}

TEST(VueDessin, EchelleGraphiquePlaceeDepuisLEcran) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  // The bar is placed from the screen size, not the client size. Both values are saved here and
  // restored at the end.
  const int largeurEcran = Environnement.LargeurEcran, hauteurEcran = Environnement.HauteurEcran;
  Environnement.LargeurEcran = 400;
  Environnement.HauteurEcran = 300;
  // 1000 m per pixel: L = 200 km, rounded to 100 km, 100 pixels long, from
  // x = 400 - 100 - 40 on the line y = 300 - 160.
  const QImage& im = m.Peindre();
  const QRgb noir = qRgb(0, 0, 0);
  // The bar covers x 260 to 359 inclusive: 100 pixels. One pixel beyond each end is left
  // unchecked.
  EXPECT_EQ(Pixel(im, 260, 140), noir);
  EXPECT_EQ(Pixel(im, 359, 140), noir);
  EXPECT_NE(Pixel(im, 258, 140), noir);
  EXPECT_NE(Pixel(im, 361, 140), noir);
  // The bar is 8 pixels thick.
  EXPECT_EQ(PixelsDe(im, noir, 300, 130, 300, 150).size(), 8u);
  EXPECT_FALSE(PixelsDe(im, noir, 280, 110, 340, 130).empty()) << "the label above it";
  // A bar that would end beyond the screen width is not drawn.
  Environnement.LargeurEcran = 200;
  // sans refers to the view's surface, so it also holds what the direct calls below draw.
  const QImage& sans = m.Peindre();
  {
    // The block releases the device context before the surface is read.
    CClientDC dc(m.vue);
    // Both calls start at x 150. The one with 51 leaves nothing near y 50, and the one with 50
    // draws near y 90. So a bar ending at 150 + 50 = 200, the screen width, is still drawn.
    StyleEchelle{}.Tracer(&dc, 150, 50, 51, 1000.0);
    StyleEchelle{}.Tracer(&dc, 150, 90, 50, 1000.0);
  }
  EXPECT_TRUE(PixelsDe(sans, noir, 140, 25, 199, 55).empty());
  EXPECT_FALSE(PixelsDe(sans, noir, 150, 85, 199, 95).empty());
  Environnement.LargeurEcran = largeurEcran;
  Environnement.HauteurEcran = hauteurEcran;
}

TEST(VueDessin, CroixDesPointsSelonTailleEtEpaisseur) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->AfficherEchelleGraphique = 0;
  m.Document(2, 2);
  m.Objet(50, 50);
  // Points in their normal state are drawn in CouleurNormal.
  const QRgb bleu = Resolue(Preferences.CouleurNormal);
  struct Cas {
    int taille, epaisseur;
    std::size_t pixels;
    int bras;  // reach of the arms from the centre
  } cas[] = {{8, 1, 13, 3}, {8, 6, 1, 0}, {1, 1, 1, 0}, {8, 2, 33, 3}};
  for (const Cas& c : cas) {
    Preferences.TailleCroix = c.taille;
    Preferences.EpaisseurCroix = c.epaisseur;
    const QImage& im = m.Peindre();
    const auto pixels = PixelsDe(im, bleu, 40, 40, 60, 60);
    EXPECT_EQ(pixels.size(), c.pixels) << c.taille << " " << c.epaisseur;
    // count on a set is 0 or 1, so this checks both arm tips.
    EXPECT_TRUE(pixels.count({50 + c.bras, 50}) && pixels.count({50, 50 - c.bras}));
    EXPECT_FALSE(pixels.count({50 + c.bras + 1, 50}));
  }
}

TEST(VueDessin, ArcsNormauxLibresEtSelectionnes) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->AfficherEchelleGraphique = 0;
  // Nodes are off, so only the arc strokes colour the pixels sampled at x 100.
  Preferences.TracerLesNoeuds = 0;
  m.Document(0, 2);
  // Four horizontal arcs at y 10, 30, 50 and 70. The one with no zone on its right is free.
  m.Arc({{10, 10}, {190, 10}}, 5, 25);  // bounds zone 25: normal
  m.Arc({{10, 30}, {190, 30}}, 2, 0);   // bounds no zone: free
  m.Arc({{10, 50}, {190, 50}}, 2, 20);  // selected, not current
  m.Arc({{10, 70}, {190, 70}}, 2, 20);  // current
  // Arcs 2 and 3 are selected and 3 is current. The current arc takes CouleurSelection rather than
  // the multi-selection colour.
  DocumentCourant.SelectionArcs.Nombre = 2;
  DocumentCourant.SelectionArcs.Elements[0] = 2;
  DocumentCourant.SelectionArcs.Elements[1] = 3;
  DocumentCourant.SelectionArcs.Courant = 3;
  const QImage& im = m.Peindre();
  EXPECT_EQ(Pixel(im, 100, 10), Resolue(Preferences.CouleurNormal));
  EXPECT_EQ(Pixel(im, 100, 30), Resolue(Preferences.CouleurArcLibre));
  EXPECT_EQ(Pixel(im, 100, 50), Resolue(Preferences.CouleurMultiSelection));
  EXPECT_EQ(Pixel(im, 100, 70), Resolue(Preferences.CouleurSelection));
}

TEST(VueDessin, FermetureDesZonesAuxBoutsOuvertsSeulement) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->AfficherEchelleGraphique = 0;
  m.cadre->AfficherFermetureZones = 1;
  Preferences.TracerLesNoeuds = 0;
  m.Document(0, 2);
  // The ring ends where it starts, with zone 20 on its left and 2 on its right.
  m.Carre(20, 10, 10, 60, 60);                    // closed ring: no mark
  m.Arc({{100, 10}, {150, 10}, {150, 60}}, 21, 2);  // open: both ends marked
  m.Objet(125, 30, 21);
  const QRgb rouge = Resolue(PALETTEINDEX(249));
  const QImage& im = m.Peindre();
  // This rectangle covers the closed square and its surroundings: no closure mark is drawn there.
  EXPECT_TRUE(PixelsDe(im, rouge, 0, 0, 80, 99).empty());
  // Circles of radius 5 around (100, 10) and (150, 60).
  EXPECT_FALSE(PixelsDe(im, rouge, 94, 4, 106, 16).empty());
  EXPECT_FALSE(PixelsDe(im, rouge, 144, 54, 156, 66).empty());
  // Around the middle vertex (150, 10) there is no mark: only the open ends are marked.
  EXPECT_TRUE(PixelsDe(im, rouge, 140, 5, 160, 15).empty());
  // The drawing agrees with the document's own test: 1 for the closed zone, 0 for the open one.
  EXPECT_EQ(DocumentCourant.TesterFermetureZone(20), 1);
  EXPECT_EQ(DocumentCourant.TesterFermetureZone(21), 0);
  m.cadre->AfficherFermetureZones = 0;
  EXPECT_TRUE(PixelsDe(m.Peindre(), rouge, 90, 0, 160, 70).empty());
}

TEST(VueDessin, CerclesDesCentroidesEtDesSuperpositionsSelonLesDrapeaux) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->AfficherEchelleGraphique = 0;
  m.Document(0, 2);
  // Object 0 is flagged as a duplicate centroid and object 1 as an overlap.
  m.Objet(40, 50, 20);
  m.Objet(140, 50, 21);
  DocumentCourant.MarquesCentroidesDoubles[0] = 1;
  DocumentCourant.MarquesSuperposition[1] = 1;
  const QRgb cyan = Resolue(PALETTEINDEX(250)), jaune = Resolue(PALETTEINDEX(251));
  struct Cas {
    int centroides, doublons, superposition;
    bool cercleCentroide, cercleSuperposition;
  } cas[] = {{0, 0, 0, false, false}, {1, 0, 0, true, false}, {0, 1, 0, true, false}, {0, 0, 1, false, true}};
  for (const Cas& c : cas) {
    m.cadre->DrapeauxControle[2] = c.centroides;
    m.cadre->DrapeauxControle[3] = c.doublons;
    m.cadre->DrapeauxControle[4] = c.superposition;
    const QImage& im = m.Peindre();
    EXPECT_EQ(!PixelsDe(im, cyan, 30, 40, 50, 60).empty(), c.cercleCentroide);
    EXPECT_EQ(!PixelsDe(im, jaune, 130, 40, 150, 60).empty(), c.cercleSuperposition);
  }
}

TEST(VueDessin, EtiquettesDansLaLimiteDeDessinSeulement) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->AfficherEchelleGraphique = 0;
  m.Document(0, 3);
  m.Objet(50, 50, 20, "A", 1.0);
  // Labels are written in palette entry 236.
  const QRgb texte = Resolue(PALETTEINDEX(236));
  m.cadre->AfficherNumerosZones = 1;
  EXPECT_FALSE(PixelsDe(m.Peindre(), texte, 40, 40, 80, 60).empty());
  // The limit is 4000 pixels: at its edge nothing is written.
  const PointEntier limite = Environnement.LimiteDessin;
  // With the limit moved to (50, 50), where the object sits, no label is written anywhere in the
  // 200 × 100 area.
  Environnement.LimiteDessin = {50, 50};
  EXPECT_TRUE(PixelsDe(m.Peindre(), texte, 0, 0, 199, 99).empty());
  Environnement.LimiteDessin = limite;
  m.cadre->AfficherNumerosZones = 0;
  // Keys are written from the centroid downwards, hence the rectangle from y 50 to 75.
  m.cadre->AfficherCles = 1;
  EXPECT_FALSE(PixelsDe(m.Peindre(), texte, 40, 50, 60, 75).empty());
}

TEST(VueDessin, ObjetEnCoursDeSaisie) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->AfficherEchelleGraphique = 0;
  m.Document(1, 2);
  // Two buffered points of a line document at y 20. The midpoint x 70 of the stroke between them
  // must take the digitising colour.
  const CPointQuiral a = Montage::Geo(20, 20), b = Montage::Geo(120, 20);
  TamponSaisieObjet.AjouterPoint(a.x, a.y);
  TamponSaisieObjet.AjouterPoint(b.x, b.y);
  const QRgb saisie = Resolue(Preferences.CouleurSaisie);
  EXPECT_EQ(Pixel(m.Peindre(), 70, 20), saisie);
}
