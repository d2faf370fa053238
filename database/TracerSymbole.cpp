/*
 * Draws one point symbol, chosen by shape number, on the caller's device context using closed
 * paths, segments and ellipses. For shapes 1-7 with the halo flag set, TracerSymbole first strokes
 * an outline one pixel wider with a solid one-pixel pen in the halo colour. It then puts back the
 * caller's pen and draws the shape itself with the caller's pen and brush. Shape numbers that have
 * no case draw a single dot.
 */
#include "database/TracerSymbole.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/DC.h"

#include <cmath>
#include <initializer_list>

namespace {

// The palette entry of the brush that fills one half of each point of shape 18.
constexpr int kEntreeRose = 247;

struct Pt {
  int x, y;
};

// Closes the path from the last point back to the first. It strokes the path, or strokes and fills
// it with the currently selected brush when remplissage is non-null; remplissage is only tested,
// never selected. points must not be empty.
void Chemin(CDC* dc, std::initializer_list<Pt> points, const CBrush* remplissage) {
  dc->BeginPath();
  const Pt premier = *points.begin();
  dc->MoveTo(premier.x, premier.y);
  for (auto p = points.begin() + 1; p != points.end(); ++p) dc->LineTo(p->x, p->y);
  dc->LineTo(premier.x, premier.y);
  dc->EndPath();
  if (remplissage)
    dc->StrokeAndFillPath();
  else
    dc->StrokePath();
}

void Segment(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

// Ellipse's right and bottom bounds are exclusive, hence the +1. With r 3 at x 10, the bounds are
// 7 and 14, so the circle is 7 pixels wide.
void Cercle(CDC* dc, int x, int y, int r) { dc->Ellipse(x - r, y - r, x + r + 1, y + r + 1); }

// The outline of shapes 1-7 at half-size c around (x, y); e widens it by
// e pixels on every side (the halo).
void Contour(CDC* dc, int forme, int x, int y, int c, int e, const CBrush* remplissage) {
  // d is the half-width of the shafts of shapes 6 and 7. For example, c 9 gives d 4.
  const int d = c / 2;
  // Shape 1 is a square, 3 a triangle pointing down, 4 a triangle pointing up and 5 a diamond.
  // Shape 2 has no case here because the halo draws its circle directly.
  switch (forme) {
    case 1: Chemin(dc, {{x - c - e, y - c - e}, {x + c + e, y - c - e}, {x + c + e, y + c + e}, {x - c - e, y + c + e}}, remplissage); break;
    case 3: Chemin(dc, {{x - c - e, y - c - e}, {x + c + e, y - c - e}, {x, y + c + e}}, remplissage); break;
    case 4: Chemin(dc, {{x, y - c - e}, {x - c - e, y + c + e}, {x + c + e, y + c + e}}, remplissage); break;
    case 5: Chemin(dc, {{x, y - c - e}, {x - c - e, y}, {x, y + c + e}, {x + c + e, y}}, remplissage); break;
    // Shape 6 is an arrow whose head, of half-width c, points down and whose shaft, of half-width
    // d, rises to y - c. Shape 7 mirrors it upward.
    case 6:
      Chemin(dc, {{x - c - e, y}, {x, y + c + e}, {x + c + e, y}, {x + d + e, y}, {x + d + e, y - c - e},
                  {x - d - e, y - c - e}, {x - d - e, y}},
             remplissage);
      break;
    case 7:
      Chemin(dc, {{x + c + e, y}, {x, y - c - e}, {x - c - e, y}, {x - d - e, y}, {x - d - e, y + c + e},
                  {x + d + e, y + c + e}, {x + d + e, y}},
             remplissage);
      break;
    default: break;
  }
}

}  // namespace

void TracerSymbole(const int* halo, CDC* dc, int forme, int x, int y, int c, const CBrush* remplissage) {
  if (!dc) return;
  const int d = c / 2;
  // The halo needs a non-null flag pointer holding a non-zero value. For example, a square of c 5
  // at (10, 10) gets a halo from 4 to 16 around its own outline from 5 to 15.
  if (halo && *halo && forme >= 1 && forme <= 7) {
    CPen plumeHalo(PS_SOLID, 1, Environnement.CouleurHalo);
    // The previous pen is reselected before plumeHalo is destroyed at the end of the block, and so
    // that the shape uses the caller's pen.
    CPen* avant = dc->SelectObject(&plumeHalo);
    if (forme == 2)
      dc->Ellipse(x - c - 1, y - c - 1, x + c + 2, y + c + 2);
    else
      Contour(dc, forme, x, y, c, 1, remplissage);
    dc->SelectObject(avant);
  }
  switch (forme) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: Contour(dc, forme, x, y, c, 0, remplissage); break;
    case 2: Cercle(dc, x, y, c); break;
    case 8:
      Cercle(dc, x, y, c);
      Segment(dc, x - c, y, x + c, y);
      Segment(dc, x, y - c, x, y + c);
      break;
    case 9: {
      Cercle(dc, x, y, c);
      // Uses the sine of 60 degrees to inscribe the triangle in the circle. For example, c 10
      // gives k 8, with the base corners at (x ± 8, y + 5).
      const int k = static_cast<int>(c * 0.866);
      Chemin(dc, {{x, y - c}, {x - k, y + c / 2}, {x + k, y + c / 2}}, remplissage);
      break;
    }
    case 10:
      Chemin(dc, {{x - c, y - c}, {x + c, y - c}, {x, y + c}}, remplissage);
      dc->Ellipse(x - d, y - d, x + d + 1, y + d + 1);
      break;
    case 11: {
      // Insets a second circle by e. For example, c 16 gives e 2, which makes a ring two pixels
      // thick.
      const int e = c / 8;
      Cercle(dc, x, y, c);
      dc->Ellipse(x - c + e, y - c + e, x + c - e + 1, y + c - e + 1);
      break;
    }
    case 12:
      Segment(dc, x - c, y, x + c, y);
      Segment(dc, x, y - c, x, y + c);
      break;
    case 13:
      Segment(dc, x - c, y - c, x + c, y + c);
      Segment(dc, x - c, y + c, x + c, y - c);
      break;
    case 14: {
      // Draws a horizontal bar and two diagonals reaching k. For example, c 9 gives k 6.
      const int k = 2 * c / 3;
      Segment(dc, x - c, y, x + c, y);
      Segment(dc, x - k, y + k, x + k, y - k);
      Segment(dc, x - k, y - k, x + k, y + k);
      break;
    }
    // Draws a pole from y to y - c with a pennant from y - c to y - 2c pointing right.
    case 15:
      Chemin(dc, {{x, y - c}, {x, y - 2 * c}, {x + c, y - c - c / 3}}, remplissage);
      Segment(dc, x, y, x, y - c);
      break;
    // The ellipse below the point is recorded as a path so that, like the other outlines, it is
    // filled only when remplissage is set. A stem then rises to y - c, crossed at two thirds of c.
    case 16: {
      dc->BeginPath();
      dc->Ellipse(x - d, y + c, x + d, y);
      dc->EndPath();
      if (remplissage)
        dc->StrokeAndFillPath();
      else
        dc->StrokePath();
      const int k = 2 * c / 3;
      Segment(dc, x, y, x, y - c);
      Segment(dc, x - c / 4, y - k, x + c / 4, y - k);
      break;
    }
    case 17: {
      // For example, with c 10 (d 5, t 3) the outline has a full-height block from x + 5 to x + 10
      // and teeth at y - 3 over x, x - 5 and x - 10.
      const int t = c / 3;
      Chemin(dc, {{x - c, y + c}, {x + c, y + c}, {x + c, y - c}, {x + c - d, y - c}, {x + c - d, y},
                  {x + c % 2, y - t}, {x + c % 2, y}, {x + c - 3 * d, y - t}, {x + c - 3 * d, y},
                  {x + c - 4 * d, y - t}, {x + c - 4 * d, y}, {x - c, y - t}},
             remplissage);
      break;
    }
    // Draws in units of s = c/6: rings of radius 3.2s and 3s, four main points reaching 6s and
    // four diagonal points reaching 4s. Each point is two triangles, one filled with the rose
    // brush and the other with a copy of the caller's brush.
    case 18: {
      const int s = c / 6;
      CBrush rose(PALETTEINDEX(kEntreeRose));
      const CBrush* appelant = dc->GetCurrentBrush();
      CBrush copieAppelant;
      LOGBRUSH lb{};
      // The caller's brush is copied through its LOGBRUSH so that the alternate halves can be
      // filled like the caller's fill.
      if (appelant && appelant->GetLogBrush(&lb)) copieAppelant.CreateBrushIndirect(&lb);
      dc->SelectObject(&rose);
      Cercle(dc, x, y, static_cast<int>(3.2 * s));
      Cercle(dc, x, y, 3 * s);
      auto triangle = [&](Pt a, Pt b, Pt c2, bool roseBrosse) {
        dc->SelectObject(roseBrosse ? &rose : &copieAppelant);
        Chemin(dc, {a, b, c2}, remplissage);
      };
      const Pt centre{x, y};
      // The four main points: tip at 6s, inner corners at (±s, ±s).
      const int dx[4] = {0, 1, 0, -1}, dy[4] = {1, 0, -1, 0};
      for (int i = 0; i < 4; ++i) {
        const Pt pointe{x + 6 * s * dx[i], y + 6 * s * dy[i]};
        // These are the inner corners on either side of the point. For the point facing down (dx
        // 0, dy 1), they are (x + s, y + s) and (x - s, y + s).
        const Pt coin1{x + s * (dx[i] + dy[i]) , y + s * (dy[i] - dx[i])};
        const Pt coin2{x + s * (dx[i] - dy[i]), y + s * (dy[i] + dx[i])};
        triangle(centre, pointe, coin1, true);
        triangle(centre, pointe, coin2, false);
      }
      // These are the rounded side corners of each diagonal point. For example, s 5 gives a1 4 and
      // a2 10.
      const int a1 = static_cast<int>(std::lround(0.818 * s)), a2 = static_cast<int>(std::lround(2.091 * s));
      const int sx[4] = {1, 1, -1, -1}, sy[4] = {1, -1, -1, 1};
      for (int i = 0; i < 4; ++i) {
        const Pt coin{x + s * sx[i], y + s * sy[i]};
        const Pt pointe{x + 4 * s * sx[i], y + 4 * s * sy[i]};
        triangle(coin, pointe, {x + a1 * sx[i], y + a2 * sy[i]}, true);
        triangle(coin, pointe, {x + a2 * sx[i], y + a1 * sy[i]}, false);
      }
      // Ends with the copy selected, so the local rose brush is no longer selected when it is
      // destroyed at the end of the case.
      dc->SelectObject(&copieAppelant);
      break;
    }
    case 19: {
      // Draws a thin ring between radii 1.8s and 2.2s, a shaft reaching 5s on either side and an
      // arrowhead at its top. For example, c 10 gives s 2 and radii 3 and 4.
      const int s = c / 5;
      Cercle(dc, x, y, static_cast<int>(2.2 * s));
      Cercle(dc, x, y, static_cast<int>(1.8 * s));
      Segment(dc, x, y + 5 * s, x, y - 5 * s);
      dc->MoveTo(x + s, y - 4 * s);
      dc->LineTo(x, y - 5 * s);
      dc->LineTo(x - s, y - 4 * s);
      break;
    }
    case 20:
      // Draws a head from y - d up to y - 2d and a stem down to y, then, after a gap, a stem from
      // y + d to y + 2d. For example, c 8 gives d 4, so the head tip is at y - 8.
      Chemin(dc, {{x - d / 2, y - d}, {x, y - 2 * d}, {x + d / 2, y - d}}, remplissage);
      Segment(dc, x, y - d, x, y);
      Segment(dc, x, y + d, x, y + 2 * d);
      break;
    // LineTo leaves out its end point, so this marks the single pixel at (x, y).
    default: Segment(dc, x, y, x + 1, y); break;
  }
}
