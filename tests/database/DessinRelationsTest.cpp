// The relation drawers on a memory device context at a fixed resolution
// (0.1 pixel per hundredth of a millimetre: one pixel per 0.1 mm).
#include "commun/EnvironnementAffichage.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "database/TracerSymbole.h"
#include "document/LiensDocument.h"
#include "platform/DC.h"
#include "tests/common/Test.h"
#include "tests/database/RelationsEssai.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Colours the checks compare pixels against; kBlanc is also the cleared background, so any pixel a
// drawer leaves untouched reads as kBlanc.
constexpr COLORREF kBlanc = RGB(255, 255, 255);
constexpr COLORREF kRouge = RGB(255, 0, 0);
constexpr COLORREF kVert = RGB(0, 255, 0);
constexpr COLORREF kBleu = RGB(0, 0, 255);
constexpr COLORREF kNoir = RGB(0, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Client size in pixels, used for the study window, the bitmap and every background clear.
constexpr int kLargeur = 460, kHauteur = 160;

// Zones 20-23: four 10 x 10 squares side by side with shared arcs, Sorte
// Forest, Lac, Champ, Champ; the top of zone 23 is invisible (18). Lines at
// y 2, 5 and 8 from x 0 to 40: heights 400, 440, 430, widths 50, 100, 101.
// Points at (5, 5), (25, 5) and three at (35, 5).
std::string Relations() {
  std::string arcs;
  // Appends one arc as JSON, with a comma before all but the first; g and d are the zone numbers
  // on its left and right, with 2 on every outer edge.
  auto arc = [&](double x0, double y0, double x1, double y1, int g, int d) {
    char t[200];
    std::snprintf(t, sizeof t, "%s{\"sommets\": [[%g, %g], [%g, %g]], \"gauche\": %d, \"droite\": %d}",
                  arcs.empty() ? "" : ",", x0, y0, x1, y1, g, d);
    arcs += t;
  };
  // For i = 1 the loop emits the bottom (10,0)-(20,0) and the top (20,10)-(10,10) of zone 21, each
  // with 21 on the left, and the shared edge (20,0)-(20,10) between 21 and 22; only the last
  // square's top gets 18.
  for (int i = 0; i < 4; ++i) {
    arc(i * 10, 0, i * 10 + 10, 0, 20 + i, 2);
    arc(i * 10 + 10, 10, i * 10, 10, 20 + i, i == 3 ? 18 : 2);
    if (i < 3) arc(i * 10 + 10, 0, i * 10 + 10, 10, 20 + i, 21 + i);
  }
  // These two end edges close zones 20 and 23, which the loop's shared edges leave open.
  arc(0, 10, 0, 0, 20, 2);
  arc(40, 0, 40, 10, 23, 2);
  // Sorte values are indices into its list starting at 1, so zone 20 is Forest (1) and zones 22
  // and 23 are both Champ (3).
  const std::string zones =
      "{\"nom\": \"Rangee\", \"type\": 4, \"fichiers\": [\"r_ind\", \"r_enr\", \"r_geo\"],"
      "\"attributs\": [{\"nom\": \"Sorte\", \"type\": 1, \"valeurs\": [\"Forest\", \"Lac\", \"Champ\"]}], \"arcs\": [" +
      arcs +
      "], \"objets\": [{\"zone\": 20, \"point\": [5, 5], \"valeurs\": [1]},"
      "{\"zone\": 21, \"point\": [15, 5], \"valeurs\": [2]},"
      "{\"zone\": 22, \"point\": [25, 5], \"valeurs\": [3]},"
      "{\"zone\": 23, \"point\": [35, 5], \"valeurs\": [3]}]}";
  const std::string lignes =
      "{\"nom\": \"Courbes\", \"type\": 2, \"fichiers\": [\"c_ind\", \"c_enr\", \"c_geo\"],"
      "\"attributs\": [{\"nom\": \"Hauteur\", \"type\": 2}, {\"nom\": \"Largeur\", \"type\": 2},"
      "{\"nom\": \"Nature\", \"type\": 1, \"valeurs\": [\"Route\"]}], \"arcs\": ["
      "{\"sommets\": [[0, 2], [40, 2]], \"gauche\": 0, \"droite\": 0},"
      "{\"sommets\": [[0, 5], [40, 5]], \"gauche\": 0, \"droite\": 0},"
      "{\"sommets\": [[0, 8], [40, 8]], \"gauche\": 0, \"droite\": 0}],"
      "\"objets\": [{\"arc\": 0, \"valeurs\": [400, 50, 1]}, {\"arc\": 1, \"valeurs\": [440, 100, 1]},"
      "{\"arc\": 2, \"valeurs\": [430, 101, 1]}]}";
  // V, S and A to C feed the symbol, size and diagram tests: point (5, 5) has shares 1, 1, 2,
  // point (25, 5) a single share of 5, and the three points stacked at (35, 5) differ only in V
  // and S.
  const std::string points =
      "{\"nom\": \"Points\", \"type\": 3, \"fichiers\": [\"p_ind\", \"p_enr\", \"\"],"
      "\"attributs\": [{\"nom\": \"V\", \"type\": 2}, {\"nom\": \"S\", \"type\": 2}, {\"nom\": \"A\", \"type\": 2},"
      "{\"nom\": \"B\", \"type\": 2}, {\"nom\": \"C\", \"type\": 2}, {\"nom\": \"Nom\", \"type\": 1, \"valeurs\": "
      "[\"Forest\"]}], \"objets\": ["
      "{\"point\": [5, 5], \"valeurs\": [3.14159, 0, 1, 1, 2, 1]},"
      "{\"point\": [25, 5], \"valeurs\": [2, 0, 0, 0, 5, 1]},"
      "{\"point\": [35, 5], \"valeurs\": [0, 5, null, null, null, null]},"
      "{\"point\": [35, 5], \"valeurs\": [1, 20, null, null, null, null]},"
      "{\"point\": [35, 5], \"valeurs\": [2, 10, null, null, null, null]}]}";
  // The three relations are joined with commas for test::BaseDuProcessus to build the base from.
  return zones + "," + lignes + "," + points;
}

// The base is built once for the suite; each test then opens it, fixes the display scale and study
// window, and draws into a white memory bitmap that the helpers read back.
class DessinRelations : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { base_ = test::BaseDuProcessus(Relations(), "dessin"); }
  static void TearDownTestSuite() { test::SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    // A fatal assertion in SetUp skips the test body, so no drawer runs against a base that was
    // not written or did not open.
    ASSERT_TRUE(base_->ecrit);
    ASSERT_EQ(base_->Ouvrir(BaseOuverte), 1);
    RelierDocumentABase(Liens);
    // The scale is saved here and restored in TearDown because Environnement is shared by every
    // test; at 0.1, a thickness of 10 hundredths is one pixel and a DecalageY of -300 is 30
    // pixels.
    pixels_ = Environnement.PixelsParCentiemeMm;
    Environnement.PixelsParCentiemeMm = 0.1;
    Environnement.LargeurClient = kLargeur;
    Environnement.HauteurClient = kHauteur;
    // The window spans -2 to 42 by -2 to 12, a margin of 2 units around the 40 x 10 strip, so the
    // outlines at 0, 10 and 40 land inside the bitmap.
    ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->DefinirFenetre(BaseOuverte.ProjectionBase, -2, -2, 42, 12, kLargeur,
                                                                kHauteur),
              1);
    ASSERT_TRUE(ecran_.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc_.CreateCompatibleDC(&ecran_));
    // The bitmap is made compatible with the screen DC rather than dc_, because a fresh memory DC
    // holds a one-pixel monochrome bitmap and a bitmap compatible with it would have no colours.
    ASSERT_TRUE(image_.CreateCompatibleBitmap(&ecran_, kLargeur, kHauteur));
    // The DC's own bitmap is kept so TearDown can put it back before image_ is destroyed while
    // still selected.
    ancien_ = dc_.SelectObject(&image_);
    dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
  }
  void TearDown() override {
    dc_.SelectObject(ancien_);
    Environnement.PixelsParCentiemeMm = pixels_;
    // Client size is zeroed rather than restored.
    Environnement.LargeurClient = Environnement.HauteurClient = 0;
    // Pairs with the Ouvrir in SetUp, so each test starts on a freshly opened base.
    BaseOuverte.Fermer();
  }
  // Maps a document point to its pixel, moved by dx, dy pixels; the mask drops GetPixel's top byte
  // so the result compares equal to the RGB constants.
  COLORREF Pixel(double u, double v, int dx = 0, int dy = 0) {
    int x, y;
    BaseOuverte.ConvertirDocumentVersEcran(u, v, x, y);
    return dc_.GetPixel(x + dx, y + dy) & 0xFFFFFF;
  }
  // Pixels of colour c in the column through (u, v), from 15 pixels above to 15 below.
  int Epaisseur(double u, double v, COLORREF c) {
    int x, y, n = 0;
    BaseOuverte.ConvertirDocumentVersEcran(u, v, x, y);
    // The column is 31 pixels tall, so a stroke thicker than that still reads as 31.
    for (int j = y - 15; j <= y + 15; ++j) n += (dc_.GetPixel(x, j) & 0xFFFFFF) == c;
    return n;
  }
  // Static so the base is written once per suite and shared by all its tests.
  static std::unique_ptr<test::BaseRelations> base_;
  double pixels_ = 0.0;
  CDC ecran_, dc_;
  CBitmap image_;
  CBitmap* ancien_ = nullptr;
};

std::unique_ptr<test::BaseRelations> DessinRelations::base_;

TEST_F(DessinRelations, ZonesParLegendeEtContoursParAttribut) {
  RepresentationZone zone(&BaseOuverte);
  std::strcpy(zone.NomRelation, "Rangee");
  // Fill by the legend of Sorte: Champ and Forest have entries and Lac none, so zone 21 stays
  // white.
  zone.ModeRemplissage = 1;
  std::strcpy(zone.NomAttribut, "Sorte");
  zone.NombreValeurs = 2;
  std::strcpy(zone.Valeurs[0], "Champ");
  zone.Couleurs[0] = kVert;
  zone.Trames[0] = 0;  // pattern 0 paints nothing
  std::strcpy(zone.Valeurs[1], "Forest");
  zone.Couleurs[1] = kRouge;
  zone.Trames[1] = 1;
  // An arc between equal values takes CouleurMemeValeur, one between different values
  // CouleurValeursDifferentes, and one with the outside CouleurExterieur; the edge x = 30 lies
  // between two Champ zones, hence blue at (30, 5).
  zone.ModeContours = 2;
  std::strcpy(zone.NomAttributContours, "Sorte");
  zone.CouleurMemeValeur = kBleu, zone.CouleurValeursDifferentes = kMagenta, zone.CouleurExterieur = kNoir;
  zone.EpaisseurMemeValeur = zone.EpaisseurValeursDifferentes = zone.EpaisseurExterieur = 10.0;
  zone.Tracer(&dc_);
  EXPECT_EQ(Pixel(5, 5), kRouge);
  EXPECT_EQ(Pixel(15, 5), kBlanc);  // "Lac" has no entry
  EXPECT_EQ(Pixel(25, 5), kBlanc);  // pattern 0
  EXPECT_EQ(Pixel(30, 5), kBleu);   // Champ | Champ
  EXPECT_EQ(Pixel(10, 5), kMagenta);
  EXPECT_EQ(Pixel(20, 5), kMagenta);
  // (15, 0) is on the bottom of zone 21, whose right side is 2.
  EXPECT_EQ(Pixel(15, 0), kNoir);
  EXPECT_EQ(Pixel(25, 10), kNoir);
  EXPECT_EQ(Pixel(35, 10), kBlanc);  // the invisible arc (18) is never drawn

  // Hill-shading set: outlines only.
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
  // With hill shading named, the fill is left out and only the outlines are drawn, as the two
  // checks below show.
  zone.Ombrage = 1;
  std::strcpy(zone.NomRelationOmbrage, "Mosaique");
  std::strcpy(zone.NomAttributOmbrage, "Classe");
  zone.Tracer(&dc_);
  EXPECT_EQ(Pixel(5, 5), kBlanc);
  EXPECT_EQ(Pixel(10, 5), kMagenta);
}

TEST_F(DessinRelations, ZonesUniformesEtContoursDeTous) {
  RepresentationZone zone(&BaseOuverte);
  std::strcpy(zone.NomRelation, "Rangee");
  // Mode 2 fills every zone with CouleurUniforme whatever its value, and contour mode 1 draws
  // every arc in CouleurContour.
  zone.ModeRemplissage = 2;
  zone.CouleurUniforme = kVert;
  zone.ModeContours = 1;
  zone.CouleurContour = kNoir;
  zone.EpaisseurContour = 10.0;
  zone.Tracer(&dc_);
  for (double u : {5.0, 15.0, 25.0, 35.0}) EXPECT_EQ(Pixel(u, 5), kVert);
  EXPECT_EQ(Pixel(10, 5), kNoir);
  // (20, 12) lies in the margin above the strip, so the fill stays inside the zones.
  EXPECT_EQ(Pixel(20, 12), kBlanc);
}

TEST_F(DessinRelations, CourbesDeNiveau) {
  RepresentationLigne ligne(&BaseOuverte);
  std::strcpy(ligne.NomRelation, "Courbes");
  ligne.ModeLignes = 2;
  std::strcpy(ligne.NomAttributNumerique, "Hauteur");
  // AttributNumerique is the attribute's place in the relation: Hauteur is first.
  ligne.AttributNumerique = 1;
  ligne.CouleurMaitresse = kRouge, ligne.CouleurSecondaire = kBleu;
  ligne.EpaisseurMaitresse = ligne.EpaisseurSecondaire = 10.0;
  ligne.Tracer(&dc_);
  EXPECT_EQ(Pixel(20, 2), kRouge);  // 400 / 200
  EXPECT_EQ(Pixel(20, 5), kBleu);   // 440 / 40
  EXPECT_EQ(Pixel(20, 8), kBlanc);  // 430: neither
  // With a secondary spacing of 0 the 430 line is drawn in the secondary colour; the bitmap is not
  // cleared, so the earlier lines remain.
  ligne.EquidistanceSecondaire = 0.0;
  ligne.Tracer(&dc_);
  EXPECT_EQ(Pixel(20, 8), kBleu);
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
  // Both kinds of line switched off: nothing is drawn, not even the master 400.
  ligne.CourbesMaitresses = ligne.CourbesSecondaires = 0;
  ligne.Tracer(&dc_);
  EXPECT_EQ(Pixel(20, 2), kBlanc);
}

TEST_F(DessinRelations, LargeursParValeur) {
  // a50 is the expected pixel count of the line of value 50 for each stretch mode; the line of
  // value 100, at the top of the range, is 110 hundredths, 11 pixels, in every mode.
  struct Cas {
    int etirement;
    int a50;  // pixels of the value 50
  } cas[] = {{0, 6}, {1, 9}, {2, 8}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.etirement);
    dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
    RepresentationLigne ligne(&BaseOuverte);
    std::strcpy(ligne.NomRelation, "Courbes");
    ligne.ModeLignes = 3;
    ligne.Couleur = kRouge;
    std::strcpy(ligne.NomAttributNumerique, "Largeur");
    ligne.AttributNumerique = 2;
    // Values 0 to 100 map onto 10 to 110 hundredths, 1 to 11 pixels; with stretch 0 the value 50
    // gives 60 hundredths, six pixels.
    ligne.ValeurMinimum = 0, ligne.ValeurMaximum = 100;
    ligne.EpaisseurMinimum = 10, ligne.EpaisseurMaximum = 110;
    ligne.EtirementEpaisseur = c.etirement;
    ligne.Tracer(&dc_);
    EXPECT_NEAR(Epaisseur(20, 2, kRouge), c.a50, 1);
    EXPECT_NEAR(Epaisseur(20, 5, kRouge), 11, 1);
    EXPECT_EQ(Pixel(20, 8), kBlanc);  // 101 is out of range
  }
  // T(vMax - vMin) = 0: every value in range gets wMin.
  RepresentationLigne ligne(&BaseOuverte);
  ligne.ValeurMinimum = ligne.ValeurMaximum = 50;
  ligne.EpaisseurMinimum = 10, ligne.EpaisseurMaximum = 110;
  // With ValeurMinimum equal to ValeurMaximum only 50 is in range and gets EpaisseurMinimum; 51 is
  // out of range, which LargeurValeur signals by a negative width.
  EXPECT_EQ(ligne.LargeurValeur(50), 10.0);
  EXPECT_LT(ligne.LargeurValeur(51), 0.0);

  // A nominal legend matching no value: nothing drawn, the message once.
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
  RepresentationLigne nominal(&BaseOuverte);
  std::strcpy(nominal.NomRelation, "Courbes");
  nominal.ModeLignes = 3;
  std::strcpy(nominal.NomAttributNominal, "Nature");
  nominal.AttributNominal = 3;
  // "Chemin" is not among Nature's values, whose only one is Route, so no line matches the legend.
  nominal.NombreValeurs = 1;
  std::strcpy(nominal.Valeurs[0], "Chemin");
  // The queued IDOK answers the message box the drawer raises, and Boites records each box shown.
  test::Boites().Repondre(IDOK);
  nominal.Tracer(&dc_);
  EXPECT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(Pixel(20, 2), kBlanc);
}

TEST_F(DessinRelations, FormesDeSymboles) {
  CPen plume(PS_SOLID, 1, kNoir);
  CBrush brosse(kRouge);
  dc_.SelectObject(&plume);
  dc_.SelectObject(&brosse);
  const int sans = 0;
  // The first argument points to a halo flag, then come the shape, the centre in pixels, the size
  // and the fill brush; shape 0 sets only the centre pixel, in the pen colour.
  TracerSymbole(&sans, &dc_, 0, 20, 20, 4, &brosse);
  EXPECT_EQ(dc_.GetPixel(20, 20) & 0xFFFFFF, kNoir);
  EXPECT_EQ(dc_.GetPixel(21, 20) & 0xFFFFFF, kBlanc);
  // Shape 1 is a square reaching 4 pixels from its centre: (46, 16) is its outlined corner and
  // (44, 20) lies outside it.
  TracerSymbole(&sans, &dc_, 1, 50, 20, 4, &brosse);
  EXPECT_EQ(dc_.GetPixel(50, 20) & 0xFFFFFF, kRouge);
  EXPECT_EQ(dc_.GetPixel(46, 16) & 0xFFFFFF, kNoir);
  EXPECT_EQ(dc_.GetPixel(44, 20) & 0xFFFFFF, kBlanc);
  TracerSymbole(&sans, &dc_, 1, 80, 20, 4, nullptr);  // fill null: outline only
  EXPECT_EQ(dc_.GetPixel(80, 20) & 0xFFFFFF, kBlanc);
  EXPECT_EQ(dc_.GetPixel(76, 20) & 0xFFFFFF, kNoir);
  // Unlike the square, a circle takes the DC's selected brush, red here, even when the brush
  // argument is null.
  TracerSymbole(&sans, &dc_, 2, 110, 20, 4, nullptr);  // circles fill with the brush
  EXPECT_EQ(dc_.GetPixel(110, 20) & 0xFFFFFF, kRouge);
  TracerSymbole(&sans, &dc_, 3, 140, 20, 4, &brosse);  // point down
  EXPECT_EQ(dc_.GetPixel(140, 22) & 0xFFFFFF, kRouge);
  EXPECT_EQ(dc_.GetPixel(137, 23) & 0xFFFFFF, kBlanc);
  // A halo: a ring one pixel outside the circle, in the halo colour.
  dc_.FillSolidRect(160, 0, 40, 40, kVert);
  const int avec = 1;
  TracerSymbole(&avec, &dc_, 2, 180, 20, 4, &brosse);
  // x = 185 lies one pixel past the circle's radius of 4, on the halo ring; x = 187 lies past the
  // ring and keeps the background.
  EXPECT_EQ(dc_.GetPixel(185, 20) & 0xFFFFFF, kBlanc);
  EXPECT_EQ(dc_.GetPixel(187, 20) & 0xFFFFFF, kVert);
  EXPECT_EQ(dc_.GetPixel(180, 20) & 0xFFFFFF, kRouge);
}

TEST_F(DessinRelations, SymbolesPetitsDevantEtCouleurs) {
  // Three symbols at (35, 5) of sizes 5, 20 and 10 pixels with colours by
  // value: the smallest ends on top; value 2 = Maximum takes colour 255.
  RepresentationSymbole symbole(&BaseOuverte);
  std::strcpy(symbole.NomRelation, "Points");
  symbole.ModeSymboles = 2;
  std::strcpy(symbole.NomAttributForme, "V");
  symbole.AttributForme = 1;
  std::strcpy(symbole.NomAttributTaille, "S");
  symbole.AttributTaille = 2;
  symbole.EchelleTaille = 1;
  symbole.ValeurTailleMinimum = 0, symbole.ValeurTailleMaximum = 100;
  // Values 0 to 100 map onto 0 to 1000 hundredths, so value v gives v pixels at this scale.
  symbole.TailleMinimum = 0, symbole.TailleMaximum = 1000;  // value v: v pixels
  // V between Minimum and Maximum picks an entry of Couleurs from 0 to 255: V = 0 gives 0, V = 1
  // gives 127 and V = 2 gives 255.
  symbole.Minimum = 0, symbole.Maximum = 2;
  symbole.Couleurs[0] = kRouge;
  symbole.Couleurs[127] = kVert;
  symbole.Couleurs[255] = kBleu;
  symbole.Forme = 1;
  symbole.CouleurContour = kNoir;
  symbole.EpaisseurContour = 10;
  symbole.Tracer(&dc_);
  // Offsets 8 and 15 pick pixels that only the 10- and 20-pixel symbols cover, so each colour
  // shows only if smaller symbols are drawn after larger ones.
  EXPECT_EQ(Pixel(35, 5, 0, 0), kRouge);     // 5 px, drawn last
  EXPECT_EQ(Pixel(35, 5, 8, 0), kBleu);      // 10 px
  EXPECT_EQ(Pixel(35, 5, 15, 0), kVert);     // 20 px, drawn first
  // A value above Maximum is not drawn; a size reference of 0 draws nothing.
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
  // V = 2 now lies above Maximum, and with EchelleTaille 0 and ValeurReference 0 the other two
  // points leave no mark either, so (35, 5) stays white.
  symbole.Maximum = 1.5f;
  symbole.EchelleTaille = 0;
  symbole.ValeurReference = 0;
  symbole.Tracer(&dc_);
  EXPECT_EQ(Pixel(35, 5), kBlanc);
}

// Sizes from a display file beyond any surface: a symbol of 15,000,000
// hundredths of a millimetre is drawn at the surface's size at most (it
// covers the surface, quickly), and a label font of the most negative size
// is measured without overflow.
TEST_F(DessinRelations, TaillesDemesurees) {
  RepresentationSymbole symbole(&BaseOuverte);
  std::strcpy(symbole.NomRelation, "Points");
  symbole.ModeSymboles = 1;
  symbole.Forme = 1;
  // 15,000,000 hundredths is 1,500,000 pixels at this scale, far beyond the 460 x 160 bitmap.
  symbole.Taille = 15000000;
  symbole.CouleurRemplissage = symbole.CouleurContour = kRouge;
  const double debut = test::SecondesProcesseur();
  symbole.Tracer(&dc_);
  EXPECT_LT(test::SecondesProcesseur() - debut, 2.0);
  EXPECT_EQ(dc_.GetPixel(0, 0) & 0xFFFFFF, kRouge);
  EXPECT_EQ(dc_.GetPixel(kLargeur - 1, kHauteur - 1) & 0xFFFFFF, kRouge);
  // The cap here is max(460, 160) = 460 pixels.
  EXPECT_LE(Environnement.ConvertirTailleSurface(15000000, &dc_), std::max(kLargeur, kHauteur));
  LOGFONT police{};
  CSize etendue;
  // The most negative int is written as -2147483647 - 1 because 2147483648 does not fit in an int.
  MesurerTexte(etendue, &dc_, -2147483647 - 1, &police, "x");
  EXPECT_EQ(police.lfHeight, 0);
}

TEST_F(DessinRelations, EtiquettesEtDiagrammes) {
  RepresentationSymbole symbole(&BaseOuverte);
  std::strcpy(symbole.NomRelation, "Points");
  symbole.ValeursActives = 1;
  std::strcpy(symbole.NomAttributValeurs, "Nom");
  symbole.CouleurValeurs = kNoir;
  symbole.TaillePoliceValeurs = 100;
  symbole.PremierCaractere = 7;  // "Forest" has 6
  symbole.Tracer(&dc_);
  int x, y;
  BaseOuverte.ConvertirDocumentVersEcran(5, 5, x, y);
  // Counts the non-white pixels of the rectangle [x0, x1) x [y0, y1).
  auto encre = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int j = y0; j < y1; ++j)
      for (int i = x0; i < x1; ++i) n += (dc_.GetPixel(i, j) & 0xFFFFFF) != kBlanc;
    return n;
  };
  EXPECT_EQ(encre(x - 40, y - 40, x + 40, y + 40), 0);
  // A label of three characters from the second on; no clear is needed because the first call drew
  // nothing.
  symbole.PremierCaractere = 2;
  symbole.NombreCaracteres = 3;
  symbole.DecalageY = -300;  // 30 pixels up
  symbole.Tracer(&dc_);
  // Ink lies only between 40 and 5 pixels above the point and none below it, so the whole label
  // moved up.
  EXPECT_GT(encre(x - 40, y - 40, x + 40, y - 5), 0);
  EXPECT_EQ(encre(x - 40, y + 5, x + 40, y + 40), 0);

  // Pie of 1, 1, 2: a quarter, a quarter and a half counter-clockwise from east.
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
  RepresentationSymbole pie(&BaseOuverte);
  std::strcpy(pie.NomRelation, "Points");
  // Type 1 is a pie over A, B and C, with colours in the same order.
  pie.TypeDiagramme = 1;
  pie.NombreAttributsDiagramme = 3;
  std::strcpy(pie.NomsAttributsDiagramme[0], "A");
  std::strcpy(pie.NomsAttributsDiagramme[1], "B");
  std::strcpy(pie.NomsAttributsDiagramme[2], "C");
  pie.CouleursDiagramme[0] = kRouge, pie.CouleursDiagramme[1] = kVert, pie.CouleursDiagramme[2] = kBleu;
  pie.TailleReferenceDiagramme = 200;  // 20 pixels
  pie.Tracer(&dc_);
  // Screen y grows downward, so y - 10 is north: red fills the north-east quarter, green the
  // north-west, and blue both southern quarters.
  EXPECT_EQ(dc_.GetPixel(x + 10, y - 10) & 0xFFFFFF, kRouge);
  EXPECT_EQ(dc_.GetPixel(x - 10, y - 10) & 0xFFFFFF, kVert);
  EXPECT_EQ(dc_.GetPixel(x - 10, y + 10) & 0xFFFFFF, kBleu);
  EXPECT_EQ(dc_.GetPixel(x + 10, y + 10) & 0xFFFFFF, kBleu);
  // One share: the whole disc.
  int x2, y2;
  // (25, 5) has shares 0, 0 and 5, so blue is its only share.
  BaseOuverte.ConvertirDocumentVersEcran(25, 5, x2, y2);
  for (int dx : {-10, 10})
    for (int dy : {-10, 10}) EXPECT_EQ(dc_.GetPixel(x2 + dx, y2 + dy) & 0xFFFFFF, kBleu) << dx << " " << dy;

  // A histogram of 3 bars of 1 mm (10 pixels), centred on the object.
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
  pie.TypeDiagramme = 2;
  pie.ValeurReferenceDiagramme = 1;
  pie.Tracer(&dc_);
  // The bars span x - 15 to x - 5, x - 5 to x + 5 and x + 5 to x + 15 and rise above the point, so
  // x - 10, x + 1 and x + 12 each hit one bar and x - 17 lies left of them all.
  EXPECT_EQ(dc_.GetPixel(x - 10, y - 5) & 0xFFFFFF, kRouge);
  EXPECT_EQ(dc_.GetPixel(x + 1, y - 5) & 0xFFFFFF, kVert);
  EXPECT_EQ(dc_.GetPixel(x + 12, y - 5) & 0xFFFFFF, kBleu);
  EXPECT_EQ(dc_.GetPixel(x - 17, y - 5) & 0xFFFFFF, kBlanc);
  // t(Vref) = 0: no diagram.
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
  // A reference value of 0 turns the diagram off.
  pie.ValeurReferenceDiagramme = 0;
  pie.Tracer(&dc_);
  EXPECT_EQ(dc_.GetPixel(x - 10, y - 5) & 0xFFFFFF, kBlanc);
}

}  // namespace
