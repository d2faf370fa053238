// Fill patterns drawn on device contexts, the text measure and the palette
// animation; a sheet of the 82 patterns is written to the test output to be
// looked at.
#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/ModeleDialogue.h"
#include "platform/Fichier.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "tests/common/Test.h"

#include <QImage>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr COLORREF kBlanc = RGB(255, 255, 255);
constexpr COLORREF kRouge = RGB(200, 0, 0);

struct Image {
  QImage im;
  plateforme::DCSurface dc;
  explicit Image(int largeur = 64, int hauteur = 64)
      : im(largeur, hauteur, QImage::Format_RGB32), dc((im.fill(Qt::white), &im)) {}
  bool Allume(int x, int y) const { return im.pixel(x, y) != qRgb(255, 255, 255); }
  // Bounding box of the painted pixels.
  RECT Boite() const {
    RECT r{im.width(), im.height(), -1, -1};
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x)
        if (Allume(x, y)) r = RECT{std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x),
                                   std::max<LONG>(r.bottom, y)};
    return r;
  }
};

// The screen rules of the 82 patterns written out again, apart from the
// program's own rule, so that the drawn sheet is checked against an
// independent statement of the rules rather than against itself.
bool RegleEcranTemoin(int x, int y, int n) {
  static constexpr int p1[10] = {3, 4, 5, 6, 8, 10, 12, 16, 20, 24};
  static constexpr int q1[10] = {4, 5, 6, 8, 10, 12, 14, 18, 24, 30};
  static constexpr int p2[5] = {4, 6, 8, 10, 12};
  auto deux = [&](int p) { return (x % p == 0 && y % p == 0) || (x % p == p / 2 && y % p == p / 2); };
  if (n == 1) return true;
  if (n == 2) return x % 2 == y % 2;
  if (n == 3) return 2 * (x % 2) == y % 4;
  if (n == 4) return deux(4);
  if (n == 5) return (y % 4 == 0 && x % 6 == 0) || (y % 4 == 2 && x % 6 == 3);
  if (n == 6) return (y % 6 == 0 && x % 6 == 0) || (y % 6 == 3 && x % 6 == 2);
  if (n >= 7 && n <= 10) return deux(8 + 4 * (n - 7));
  if (n >= 11 && n <= 20) return y % p1[n - 11] == 0;
  if (n >= 21 && n <= 30) return x % p1[n - 21] == 0;
  if (n >= 31 && n <= 40) return x % p1[n - 31] == 0 || y % p1[n - 31] == 0;
  if (n >= 41 && n <= 50) return x % q1[n - 41] == y % q1[n - 41];
  if (n >= 51 && n <= 60) return x % q1[n - 51] + y % q1[n - 51] == q1[n - 51] - 1;
  if (n >= 61 && n <= 70) {
    int q = q1[n - 61];
    return x % q == y % q || x % q + y % q == q - 1;
  }
  if (n >= 71 && n <= 75) return y % p2[n - 71] < p2[n - 71] / 2;
  if (n >= 76 && n <= 80) return x % p2[n - 76] < p2[n - 76] / 2;
  if (n == 81) return y % 10 == 0 || (x + ((y / 10) % 2 ? 10 : 0)) % 20 == 0;
  return false;
}

}  // namespace

TEST(DessinTrames, EcranPixelParPixel) {
  for (int n : {2, 3, 11, 41, 55, 71, 81}) {
    Image a;
    RemplirRectangleTrame(&a.dc, 12, 9, 2, 1, kRouge, n);  // corners in either order
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        bool dedans = x >= 2 && x < 12 && y >= 1 && y < 9;
        ASSERT_EQ(a.Allume(x, y), dedans && TesterPixelTrame(x, y, n) == 1) << n << " (" << x << "," << y << ")";
      }
  }
}

TEST(DessinTrames, MotifTransparent) {
  Image a;
  a.dc.FillSolidRect(CRect(0, 0, 64, 64), RGB(0, 0, 255));
  RemplirRectangleTrame(&a.dc, 0, 0, 10, 10, kRouge, 2);
  EXPECT_EQ(a.im.pixel(0, 0), qRgb(200, 0, 0));
  EXPECT_EQ(a.im.pixel(1, 0), qRgb(0, 0, 255));  // pixels outside the pattern keep their colour
}

TEST(DessinTrames, RectanglesPleinsEtLimites) {
  // A screen fill of (0, 0)-(10, 10) in a pattern touches coordinates 0 to 9.
  // The solid pattern draws the rectangle primitive with the null pen, which
  // leaves out its right and bottom edges: corners (0, 0)-(11, 11) with
  // RemplirRectangleTrame cover the same 0 to 9, the record's own corners
  // with RemplirRectTrame 0 to 8.
  Image a, b, c;
  RemplirRectangleTrame(&a.dc, 0, 0, 10, 10, kRouge, 31);
  RECT ra = a.Boite();
  EXPECT_EQ(ra.right, 9);
  EXPECT_EQ(ra.bottom, 9);
  RemplirRectangleTrame(&b.dc, 10, 10, 0, 0, kRouge, 1);
  RECT rb = b.Boite();
  EXPECT_EQ(rb.left, 0);
  EXPECT_EQ(rb.top, 0);
  EXPECT_EQ(rb.right, 9);
  EXPECT_EQ(rb.bottom, 9);
  RemplirRectTrame(&c.dc, RECT{0, 0, 10, 10}, kRouge, 1);
  RECT rc = c.Boite();
  EXPECT_EQ(rc.right, 8);
  EXPECT_EQ(rc.bottom, 8);
  // Pattern 82 and numbers outside 1-82 draw nothing on the screen.
  for (int n : {82, 0, 83}) {
    Image d;
    RemplirRectangleTrame(&d.dc, 0, 0, 60, 60, kRouge, n);
    EXPECT_EQ(d.Boite().right, -1) << n;
  }
}

TEST(DessinTrames, Imprimante) {
  // A printing device context in device units: pattern 11 draws horizontal
  // lines 60 apart, pattern 82 tufts, pattern 0 nothing.
  Image a(400, 400);
  a.dc.m_bPrinting = TRUE;
  ASSERT_EQ(Environnement.TesterImpression(&a.dc), 1);
  RemplirRectangleTrame(&a.dc, 0, 0, 300, 300, kRouge, 11);
  EXPECT_TRUE(a.Allume(150, 60));
  EXPECT_TRUE(a.Allume(150, 120));
  EXPECT_FALSE(a.Allume(150, 90));
  EXPECT_FALSE(a.Allume(150, 61 + 3));

  Image b(1400, 1400);
  b.dc.m_bPrinting = TRUE;
  RemplirRectangleTrame(&b.dc, 0, 0, 1200, 1200, kRouge, 82);
  EXPECT_TRUE(b.Allume(100, 0));    // the stroke from (0, 0) to (400, 0)
  EXPECT_TRUE(b.Allume(200, 100));  // the stem from (200, 0) to (200, 200)
  EXPECT_TRUE(b.Allume(500, 1000)); // the next row is shifted by half a step
  EXPECT_FALSE(b.Allume(600, 600));

  Image c(200, 200);
  c.dc.m_bPrinting = TRUE;
  RemplirRectangleTrame(&c.dc, 0, 0, 150, 150, kRouge, 0);
  RemplirRectangleTrame(&c.dc, 0, 0, 150, 150, kRouge, 83);
  EXPECT_EQ(c.Boite().right, -1);

  // Diagonals of kind 7 pass through the top edge at multiples of the spacing.
  Image d(400, 400);
  d.dc.m_bPrinting = TRUE;
  RemplirRectangleTrame(&d.dc, 0, 0, 300, 300, kRouge, 41);
  EXPECT_TRUE(d.Allume(100, 40));   // on x - y = 60
  EXPECT_TRUE(d.Allume(40, 100));   // on x - y = -60
  EXPECT_FALSE(d.Allume(130, 100)); // halfway between two lines
}

TEST(DessinTrames, ContourRectangle) {
  Image a;
  CPen stylo(PS_SOLID, 1, kRouge);
  CPen* ancien = a.dc.SelectObject(&stylo);
  TracerContourRectangle(&a.dc, 5, 5, 20, 30);
  a.dc.SelectObject(ancien);
  EXPECT_TRUE(a.Allume(5, 17));
  EXPECT_TRUE(a.Allume(20, 17));
  EXPECT_TRUE(a.Allume(12, 5));
  EXPECT_TRUE(a.Allume(12, 30));
  EXPECT_FALSE(a.Allume(12, 17));
}

TEST(DessinTrames, PlancheDesMotifs) {
  // 82 swatches of 60 by 40 pixels with their numbers, 10 per row (pattern
  // 82 stays empty on the screen).
  Image planche(10 * 70 + 10, 9 * 60 + 10);
  CDC& dc = planche.dc;
  dc.SetBkMode(TRANSPARENT);
  for (int n = 1; n <= 82; ++n) {
    int x = 10 + ((n - 1) % 10) * 70, y = 10 + ((n - 1) / 10) * 60;
    RemplirRectangleTrame(&dc, x, y, x + 60, y + 40, RGB(0, 0, 128), n);
    CPen stylo(PS_SOLID, 1, RGB(160, 160, 160));
    CPen* ancien = dc.SelectObject(&stylo);
    TracerContourRectangle(&dc, x - 1, y - 1, x + 60, y + 40);
    dc.SelectObject(ancien);
    char texte[8];
    std::snprintf(texte, sizeof texte, "%d", n);
    dc.TextOut(x, y + 42, texte, static_cast<int>(std::strlen(texte)));
  }
  std::string chemin = test::Sortie() + "/motifs.png";
  ASSERT_TRUE(planche.im.save(QString::fromStdString(chemin)));
  // Each swatch holds exactly its pattern's pixels (pattern 82 none).
  for (int n = 1; n <= 82; ++n) {
    int x = 10 + ((n - 1) % 10) * 70, y = 10 + ((n - 1) / 10) * 60;
    int differents = 0, allumes = 0;
    for (int j = 0; j < 40; ++j)
      for (int i = 0; i < 60; ++i) {
        bool peint = planche.im.pixel(x + i, y + j) == qRgb(0, 0, 128);
        allumes += peint;
        differents += peint != RegleEcranTemoin(x + i, y + j, n);
      }
    EXPECT_EQ(differents, 0) << n;
    EXPECT_EQ(allumes > 0, n != 82) << n;
  }
}

TEST(DessinTrames, PlancheImprimante) {
  // Six patterns as a printer draws them, in device units of a printer page
  // (spacings of 60 to 1000 units): bricks, tufts, both diagonals, grid,
  // thick bands and dots.
  const int numeros[6] = {81, 82, 61, 35, 73, 5};
  Image page(3 * 740 + 40, 2 * 600 + 40);
  page.dc.m_bPrinting = TRUE;
  for (int k = 0; k < 6; ++k) {
    int x = 40 + (k % 3) * 740, y = 40 + (k / 3) * 600;
    RemplirRectangleTrame(&page.dc, x, y, x + 700, y + 560, RGB(0, 90, 0), numeros[k]);
    CPen stylo(PS_SOLID, 1, RGB(160, 160, 160));
    CPen* ancien = page.dc.SelectObject(&stylo);
    TracerContourRectangle(&page.dc, x, y, x + 700, y + 560);
    page.dc.SelectObject(ancien);
    // Lines stay within the rectangle, apart from bricks and tufts that may
    // run past its right and bottom edges by up to one brick or tuft.
    if (numeros[k] != 81 && numeros[k] != 82) {
      for (int j = y + 562; j < y + 600 && j < page.im.height(); ++j)
        EXPECT_EQ(page.im.pixel(x + 350, j), qRgb(255, 255, 255)) << numeros[k];
    }
  }
  ASSERT_TRUE(page.im.save(QString::fromStdString(test::Sortie() + "/imprimante.png")));
}

TEST(DessinTrames, MesurerTexte) {
  Image a(400, 100);
  LOGFONT police{};
  police.lfHeight = 123;
  police.lfWeight = FW_NORMAL;
  std::strcpy(police.lfFaceName, "Arial");
  CSize etroit, large, vide;
  MesurerTexte(etroit, &a.dc, 100, &police, "ii");
  MesurerTexte(large, &a.dc, 100, &police, "MMMMMMMM");
  MesurerTexte(vide, &a.dc, 100, &police, "");
  EXPECT_EQ(police.lfHeight, 123);  // restored
  EXPECT_GT(large.cx, etroit.cx);
  EXPECT_EQ(vide.cx, 0);
  // A 10-point line is some 3.5 mm high: between 2.5 and 6 mm in hundredths.
  EXPECT_GT(large.cy, 250);
  EXPECT_LT(large.cy, 600);
  // On the screen the result is the pixel extent divided by the pixels per
  // hundredth of a millimetre.
  CFont f;
  LOGFONT copie = police;
  copie.lfHeight = -100;
  f.CreatePointFontIndirect(&copie, &a.dc);
  CFont* ancienne = a.dc.SelectObject(&f);
  CSize pixels = a.dc.GetTextExtent("MMMMMMMM", 8);
  a.dc.SelectObject(ancienne);
  EXPECT_EQ(large.cx, static_cast<LONG>(pixels.cx / Environnement.PixelsParCentiemeMm));

  // Printing in MM_LOMETRIC: the extent in tenths of a millimetre times 10.
  a.dc.m_bPrinting = TRUE;
  a.dc.SetMapMode(MM_LOMETRIC);
  CSize imprime;
  MesurerTexte(imprime, &a.dc, 100, &police, "MMMMMMMM");
  EXPECT_EQ(imprime.cx % 10, 0);
  EXPECT_GT(imprime.cx, 0);
}

TEST(DessinTrames, LireLogFont) {
  std::string dossier = test::Temporaire();
  std::string chemin = dossier + "/police.txt";
  test::EcrireOctets(chemin,
                     "-13 0 900 0 700 1 0 0 0 3 2 1 34\r\n"
                     "Times New Roman\r\n"
                     "10 0 0 0 400 0 0 0 0 0 0 0 0\r\n"
                     "Une police dont le nom depasse largement trente et un caracteres\r\n"
                     "12 0 0 0 400 0 0 0 0 0 0 0 0\r\n"
                     "Arial\r\n"
                     "1 2 3\r\n");
  std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
  ASSERT_NE(f, nullptr);
  LOGFONT p{};
  ASSERT_EQ(LireLogFont(f, &p), 1);
  EXPECT_EQ(p.lfHeight, -13);
  EXPECT_EQ(p.lfEscapement, 900);
  EXPECT_EQ(p.lfWeight, 700);
  EXPECT_EQ(p.lfItalic, 1);
  EXPECT_EQ(p.lfOutPrecision, 3);
  EXPECT_EQ(p.lfPitchAndFamily, 34);
  EXPECT_STREQ(p.lfFaceName, "Times New Roman");
  // A long face name keeps 31 characters and the next record still reads.
  ASSERT_EQ(LireLogFont(f, &p), 1);
  EXPECT_STREQ(p.lfFaceName, "Une police dont le nom depasse ");
  ASSERT_EQ(LireLogFont(f, &p), 1);
  EXPECT_EQ(p.lfHeight, 12);
  EXPECT_STREQ(p.lfFaceName, "Arial");
  // Fewer than 13 integers.
  EXPECT_EQ(LireLogFont(f, &p), 0);
  std::fclose(f);

  // No face-name line.
  test::EcrireOctets(chemin, "1 2 3 4 5 6 7 8 9 10 11 12 13\n");
  f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(LireLogFont(f, &p), 0);
  std::fclose(f);
}

TEST(PaletteLumora, AnimerPalette) {
  auto p = std::make_unique<CPaletteLumora>();
  EXPECT_EQ(p->AnimerPalette(), FALSE);  // no platform palette attached yet
  // Start-up's palette: entries 0-235 animatable, 236-255 fixed.
  std::unique_ptr<LOGPALETTE, void (*)(LOGPALETTE*)> lp(
      static_cast<LOGPALETTE*>(::operator new(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY))),
      [](LOGPALETTE* l) { ::operator delete(l); });
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  for (int i = 0; i < 256; ++i)
    lp->palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(p->Rouge[i]), static_cast<BYTE>(p->Vert[i]),
                                      static_cast<BYTE>(p->Bleu[i]), static_cast<BYTE>(i < 236 ? PC_RESERVED : 0)};
  ASSERT_TRUE(p->CreatePalette(lp.get()));
  p->ChargerPaletteOZV();
  p->Rouge[240] = 1;
  EXPECT_EQ(p->AnimerPalette(), TRUE);
  PALETTEENTRY e[256];
  ASSERT_EQ(p->GetPaletteEntries(0, 256, e), 256u);
  EXPECT_EQ(e[2].peRed, 255);
  EXPECT_EQ(e[2].peGreen, 239);
  EXPECT_EQ(e[2].peBlue, 182);
  EXPECT_EQ(e[240].peRed, 0);  // fixed entries never change on screen

  // A palette-index colour drawn afterwards takes the animated entry.
  Image a;
  a.dc.SelectPalette(p.get(), FALSE);
  a.dc.RealizePalette();
  a.dc.SetPixelV(3, 3, PALETTEINDEX(2));
  EXPECT_EQ(a.im.pixel(3, 3), qRgb(255, 239, 182));
}

TEST(EnvironnementAffichage, MetriquesLuesSurLEcran) {
  plateforme::ForcerCapacite(HORZRES, 799);
  plateforme::ForcerCapacite(VERTRES, 600);
  plateforme::ForcerCapacite(LOGPIXELSX, 120);
  EnvironnementAffichage e;
  e.LireMetriquesEcran();
  plateforme::OublierCapacites();
  EXPECT_EQ(e.LargeurEcran, 799);
  EXPECT_EQ(e.HauteurEcran, 600);
  EXPECT_EQ(e.LargeurClient, 799);
  EXPECT_DOUBLE_EQ(e.PixelsParCentiemeMm, 120 / 2540.0);
  EXPECT_EQ(e.EcranAPalette, 0);
  EXPECT_EQ(e.SansPaletteMaterielle, 1);
}

namespace {

const plateforme::ControleModele kEchantillon[] = {
    {1000, plateforme::CTRL_BOUTON, "Sample"},
    {IDOK, plateforme::CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON},
};
const plateforme::ModeleDialogue kModeleEchantillon{9301, "Sample", kEchantillon, 2,
                                                    WS_POPUP | WS_CAPTION, 200, 120};

class CDialogEchantillon : public CDialog {
 public:
  CDialogEchantillon() : CDialog(9301) {}
  int Trame = 0;  // 0: solid sample
  void OnPaint() override {
    CPaintDC dc(this);
    if (Trame) TracerEchantillonTrame(this, &dc, GetDlgItem(1000), RGB(255, 0, 0), Trame);
    else TracerEchantillonCouleur(this, &dc, GetDlgItem(1000), RGB(255, 0, 0));
    TracerEchantillonCouleur(this, &dc, GetDlgItem(4242), RGB(0, 0, 255));  // no such control: nothing
  }
};

}  // namespace

TEST(DessinTrames, EchantillonsAutourDUnControle) {
  plateforme::EnregistrerModeleDialogue(&kModeleEchantillon);
  for (int trame : {0, 2}) {
    CDialogEchantillon d;
    d.Trame = trame;
    plateforme::Pilote p = plateforme::Pilote::Ouvrir(d);
    CRect r;
    d.GetDlgItem(1000)->GetWindowRect(&r);
    d.ScreenToClient(&r);
    const QImage image = p.Image();
    auto rouge = [&](int x, int y) { return image.pixelColor(x, y) == QColor(255, 0, 0); };
    // The frame 10 pixels around the control, nothing beyond it.
    EXPECT_TRUE(rouge(r.left - 10, r.top - 10) || trame == 2);
    const int x = r.left - 5, y = r.top + 2;
    if (trame == 0) {
      EXPECT_TRUE(rouge(x, y));
      EXPECT_TRUE(rouge(x + 1, y));
    } else {
      // Pattern 2: a pixel is set when x and y have the same parity.
      EXPECT_NE(rouge(x, y), rouge(x + 1, y));
      EXPECT_EQ(rouge(x, y), (x % 2) == (y % 2));
    }
    EXPECT_FALSE(rouge(r.left - 12, r.top));
    EXPECT_FALSE(rouge(r.right + 11, r.top));
  }
}
