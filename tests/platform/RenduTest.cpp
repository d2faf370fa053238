// A picture of what the device contexts draw, written to the test output to
// be looked at: every pen style, every hatch, text, and an XOR rubber line
// drawn twice (nothing must remain of it).
#include "platform/DC.h"

#include "tests/common/Test.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

// Draws pen styles, hatches and text into a white image, saves it as a PNG for inspection, and
// asserts only that the XOR line leaves no trace.
TEST(Rendu, PlanchePlumesHachuresTexte) {
  QImage im(640, 600, QImage::Format_RGB32);
  im.fill(Qt::white);
  // The DC draws straight into `im`, so the later im.copy() captures everything drawn so far.
  plateforme::DCSurface dc(&im);
  CFont police;
  // The size is in tenths of a point: 90 gives 9 points.
  police.CreatePointFont(90, "Arial", &dc);
  CFont* anciennePolice = dc.SelectObject(&police);
  dc.SetBkMode(TRANSPARENT);

  const struct {
    int style;
    const char* nom;
  } styles[] = {{PS_SOLID, "PS_SOLID"},     {PS_DASH, "PS_DASH"},           {PS_DOT, "PS_DOT"},
                {PS_DASHDOT, "PS_DASHDOT"}, {PS_DASHDOTDOT, "PS_DASHDOTDOT"}, {PS_NULL, "PS_NULL"}};
  // Each style takes two rows 20 px apart, for widths 1 and 4. Six styles therefore move y from 20
  // to 260.
  int y = 20;
  for (const auto& s : styles) {
    for (int largeur : {1, 4}) {
      CPen pen(s.style, largeur, RGB(0, 0, 160));
      CPen* ancienne = dc.SelectObject(&pen);
      dc.MoveTo(140, y);
      // The line drops 6 px over its length, so dash patterns show along a slant.
      dc.LineTo(400, y + 6);
      dc.SelectObject(ancienne);
      dc.TextOut(10, y - 7, s.nom, static_cast<int>(std::strlen(s.nom)));
      dc.TextOut(118, y - 7, largeur == 1 ? "1" : "4", 1);
      y += 20;
    }
  }
  // Geometric pen: flat caps, mitred joins, user dashes.
  {
    LOGBRUSH lb{BS_SOLID, RGB(0, 130, 0), 0};
    DWORD tirets[] = {20, 6, 4, 6};
    CPen pen;
    // A user style with 4 entries: dash 20, gap 6, dash 4, gap 6, at width 5, with flat ends and
    // mitred joins.
    pen.CreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5, &lb, 4, tirets);
    CPen* ancienne = dc.SelectObject(&pen);
    // The bend at the middle point makes the mitred join visible.
    POINT p[] = {{140, y}, {260, y + 20}, {400, y}};
    dc.Polyline(p, 3);
    dc.SelectObject(ancienne);
    dc.TextOut(10, y - 7, "ExtCreatePen", 12);
    // 40 px instead of 20 because the polyline dips 20 px below y.
    y += 40;
  }

  // Hatches, opaque on yellow and transparent.
  const struct {
    int hachure;
    const char* nom;
  } hachures[] = {{HS_HORIZONTAL, "HS_HORIZONTAL"}, {HS_VERTICAL, "HS_VERTICAL"}, {HS_FDIAGONAL, "HS_FDIAGONAL"},
                  {HS_BDIAGONAL, "HS_BDIAGONAL"},   {HS_CROSS, "HS_CROSS"},       {HS_DIAGCROSS, "HS_DIAGCROSS"}};
  // Six cells 104 px apart from x = 10: the last ends at 10 + 5 × 104 + 90 = 620, inside the 640
  // px width.
  int x = 10;
  for (const auto& h : hachures) {
    CBrush brosse(h.hachure, RGB(200, 0, 0));
    CBrush* ancienne = dc.SelectObject(&brosse);
    // OPAQUE fills the gaps between hatch lines with the yellow background colour; the TRANSPARENT
    // ellipse below leaves them white.
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 255, 160));
    dc.Rectangle(x, y, x + 90, y + 60);
    dc.SetBkMode(TRANSPARENT);
    dc.Ellipse(x + 10, y + 70, x + 80, y + 120);
    dc.SelectObject(ancienne);
    dc.TextOut(x, y + 125, h.nom, static_cast<int>(std::strlen(h.nom)));
    x += 104;
  }
  // Covers the 60 px rectangle, the ellipse down to y + 120 and the label at y + 125.
  y += 150;

  // Text: opaque background, right-aligned, rotated.
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(RGB(200, 230, 255));
  dc.SetTextColor(RGB(120, 0, 120));
  const char* opaque = "Texte opaque : \xc9t\xe9 \xe0 Montr\xe9" "al";
  dc.TextOut(10, y, opaque, static_cast<int>(std::strlen(opaque)));
  // TA_RIGHT makes x = 630 the right end of the text.
  dc.SetTextAlign(TA_RIGHT | TA_TOP);
  dc.TextOut(630, y, "TA_RIGHT", 8);
  dc.SetTextAlign(TA_LEFT | TA_BASELINE);
  dc.SetBkMode(TRANSPARENT);
  LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfWeight = FW_BOLD;
  // Escapement is in tenths of a degree: 450 gives 45 degrees. The negative height asks for a
  // character height of 16.
  lf.lfEscapement = 450;
  std::strcpy(lf.lfFaceName, "Times New Roman");
  CFont oblique;
  oblique.CreateFontIndirect(&lf);
  dc.SelectObject(&oblique);
  dc.TextOut(480, y + 90, "45 degr\xe9s", 9);
  dc.SelectObject(anciennePolice);

  // XOR rubber line drawn twice over a filled area: nothing remains.
  CBrush gris(RGB(200, 220, 255));
  CRect zone(10, y + 30, 300, y + 90);
  dc.FillRect(&zone, &gris);
  // The area is filled before the copy, so the XOR line crosses both the fill and the white page.
  QImage avant = im.copy();
  CPen caoutchouc(PS_SOLID, 1, RGB(255, 255, 255));
  dc.SelectObject(&caoutchouc);
  // XOR with a white pen inverts each pixel, and a second identical pass inverts it back.
  dc.SetROP2(R2_XORPEN);
  for (int fois = 0; fois < 2; ++fois) {
    dc.MoveTo(0, y + 20);
    dc.LineTo(320, y + 100);
  }
  EXPECT_EQ(im, avant);
  // And one NOT-XOR rubber line left on purpose, to be seen.
  CPen noir(PS_SOLID, 1, RGB(0, 0, 0));
  dc.SelectObject(&noir);
  // NOT-XOR with black inverts the pixels under the line, so it stays visible on any background.
  dc.SetROP2(R2_NOTXORPEN);
  dc.MoveTo(10, y + 95);
  dc.LineTo(300, y + 35);
  // Back to plain copying, so the captions are not combined with what lies under them.
  dc.SetROP2(R2_COPYPEN);
  dc.SelectObject(&police);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.TextOut(310, y + 40, "XOR line drawn twice: gone", 26);
  dc.TextOut(310, y + 60, "NOT-XOR line drawn once", 23);
  dc.SelectObject(anciennePolice);

  std::string chemin = test::Sortie() + "/planche-dessin.png";
  ASSERT_TRUE(im.save(QString::fromStdString(chemin)));
}

// A second sheet: closed shapes with thin and wide pens, both polygon fill modes, and a clip
// region.
TEST(Rendu, PlancheFormes) {
  QImage im(640, 300, QImage::Format_RGB32);
  im.fill(Qt::white);
  plateforme::DCSurface dc(&im);
  CFont police;
  police.CreatePointFont(80, "Arial", &dc);
  dc.SelectObject(&police);
  dc.SetBkMode(TRANSPARENT);
  // The yellow brush fills every closed shape; Arc and Polyline are not filled.
  CBrush jaune(RGB(255, 230, 120));
  dc.SelectObject(&jaune);
  auto legende = [&](int x, int y, const char* t) { dc.TextOut(x, y, t, static_cast<int>(std::strlen(t))); };

  CPen fin(PS_SOLID, 1, RGB(0, 0, 0)), large(PS_SOLID, 6, RGB(0, 90, 0));
  dc.SelectObject(&fin);
  dc.Rectangle(10, 10, 90, 70);
  dc.RoundRect(110, 10, 190, 70, 30, 20);
  dc.Ellipse(210, 10, 290, 70);
  // The radials go from the centre to (390, 40) and (350, 10). The arc runs between them in GDI's
  // default counter-clockwise direction.
  dc.Pie(310, 10, 390, 70, 390, 40, 350, 10);
  // Both points lie at mid-height on opposite sides, so the chord is a horizontal line across the
  // ellipse.
  dc.Chord(410, 10, 490, 70, 490, 40, 410, 40);
  dc.Arc(510, 10, 590, 70, 590, 40, 510, 40);
  legende(10, 75, "Rectangle");
  legende(110, 75, "RoundRect");
  legende(210, 75, "Ellipse");
  legende(310, 75, "Pie");
  legende(410, 75, "Chord");
  legende(510, 75, "Arc");

  dc.SelectObject(&large);
  dc.Rectangle(20, 110, 90, 170);
  dc.Ellipse(120, 110, 190, 170);
  POINT z[] = {{220, 170}, {250, 105}, {290, 170}, {230, 130}, {300, 125}};
  dc.Polyline(z, 5);
  legende(10, 180, "Wide pen: rectangle, ellipse, polyline");

  // A five-pointed star: the centre is empty with ALTERNATE, filled with WINDING.
  dc.SelectObject(&fin);
  POINT etoile[5];
  for (int mode = 0; mode < 2; ++mode) {
    for (int i = 0; i < 5; ++i) {
      // Steps of 4π/5 (144°) visit every second point of a pentagon starting at the top. That
      // yields a star whose centre is crossed twice.
      double a = -3.14159265 / 2 + i * 4 * 3.14159265 / 5;
      etoile[i] = POINT{static_cast<LONG>(380 + mode * 110 + 45 * std::cos(a)), static_cast<LONG>(150 + 45 * std::sin(a))};
    }
    // Under ALTERNATE the centre is crossed an even number of times and stays empty; under WINDING
    // its winding count is non-zero, so it is filled.
    dc.SetPolyFillMode(mode == 0 ? ALTERNATE : WINDING);
    dc.Polygon(etoile, 5);
  }
  legende(345, 200, "ALTERNATE");
  legende(460, 200, "WINDING");

  // Clipped: a hatched ellipse seen through a triangle region.
  CRgn triangle;
  POINT t[] = {{30, 290}, {110, 215}, {190, 290}};
  triangle.CreatePolygonRgn(t, 3, ALTERNATE);
  // Drawing is limited to the triangle until the region is removed.
  dc.SelectClipRgn(&triangle);
  CBrush hachure(HS_CROSS, RGB(0, 0, 200));
  dc.SelectObject(&hachure);
  dc.Ellipse(20, 210, 200, 300);
  // Clearing the clip lets the caption draw outside the triangle.
  dc.SelectClipRgn(nullptr);
  legende(210, 270, "Clip region: triangle");

  ASSERT_TRUE(im.save(QString::fromStdString(test::Sortie() + "/planche-formes.png")));
}
