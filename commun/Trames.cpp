/*
 * Fills rectangles with numbered patterns in two ways that keep the same numbers. On the screen,
 * TesterPixelTrame decides pixel by pixel. On a printer, DefinirParNumero turns the number into a
 * kind, a pen width and a spacing, and TrameParam::RemplirRectangle draws those with lines and
 * dots. RemplirRectangleTrame and RemplirRectTrame choose the way: pattern 1 is always a solid
 * rectangle, and Environnement.TesterImpression decides between printer and screen for the others.
 * No state is kept between calls; each printer drawing builds its own TrameParam.
 */
#include "commun/Trames.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <utility>

namespace {

// Periods of the line families 11-40, in order of the pattern number: 11 uses 3 and 20 uses 24.
// The two tables below serve the diagonal families 41-70 and the band families 71-80.
constexpr int kPeriodesLignes[10] = {3, 4, 5, 6, 8, 10, 12, 16, 20, 24};
constexpr int kPeriodesDiagonales[10] = {4, 5, 6, 8, 10, 12, 14, 18, 24, 30};
constexpr int kPeriodesBandes[5] = {4, 6, 8, 10, 12};

// Dots set at (0, 0) and (p/2, p/2) of every p by p cell.
bool PointsDecales(int x, int y, int p) {
  int mx = x % p, my = y % p;
  return (mx == 0 && my == 0) || (mx == p / 2 && my == p / 2);
}

}  // namespace

int TesterPixelTrame(int x, int y, int numero) {
  int n = numero;
  bool allume = false;
  if (n == 1) {
    allume = true;
  } else if (n == 2) {
    // Checkerboard: (0,0) and (1,1) are set, (1,0) is not.
    allume = x % 2 == y % 2;
  } else if (n == 3) {
    // Pattern 3: y % 4 must be 0 for even x and 2 for odd x, so (0,0), (1,2) and (2,4) are set.
    allume = 2 * (x % 2) == y % 4;
  } else if (n == 4) {
    allume = PointsDecales(x, y, 4);
  } else if (n == 5) {
    // Dots 6 columns apart on every fourth row, moved by 3 columns on the rows that are 2 mod 4.
    allume = (y % 4 == 0 && x % 6 == 0) || (y % 4 == 2 && x % 6 == 3);
  } else if (n == 6) {
    allume = (y % 6 == 0 && x % 6 == 0) || (y % 6 == 3 && x % 6 == 2);
  } else if (n >= 7 && n <= 10) {
    static constexpr int periodes[4] = {8, 12, 16, 20};
    // Patterns 7-10 are the staggered dots of PointsDecales with periods 8 to 20.
    allume = PointsDecales(x, y, periodes[n - 7]);
  } else if (n >= 11 && n <= 20) {
    // Patterns 11-20 are horizontal lines, 21-30 vertical lines and 31-40 both, at the periods of
    // kPeriodesLignes: 11 is every third row, 20 every 24th.
    allume = y % kPeriodesLignes[n - 11] == 0;
  } else if (n >= 21 && n <= 30) {
    allume = x % kPeriodesLignes[n - 21] == 0;
  } else if (n >= 31 && n <= 40) {
    int p = kPeriodesLignes[n - 31];
    allume = x % p == 0 || y % p == 0;
  } else if (n >= 41 && n <= 50) {
    int q = kPeriodesDiagonales[n - 41];
    // Patterns 41-50 are diagonals where both remainders match; with q = 4 that sets (0,0), (1,1)
    // and (5,1). Patterns 51-60 take the other slope and 61-70 take both.
    allume = x % q == y % q;
  } else if (n >= 51 && n <= 60) {
    int q = kPeriodesDiagonales[n - 51];
    allume = x % q + y % q == q - 1;
  } else if (n >= 61 && n <= 70) {
    int q = kPeriodesDiagonales[n - 61];
    allume = x % q == y % q || x % q + y % q == q - 1;
  } else if (n >= 71 && n <= 75) {
    int p = kPeriodesBandes[n - 71], m = y % p;
    // m >= 0 matters for negative y, whose remainders are zero or negative: there only the rows
    // where m is 0 are set. With p = 4, rows 0 and 1 of each band are set and rows 2 and 3 are
    // not.
    allume = m >= 0 && m < p / 2;
  } else if (n >= 76 && n <= 80) {
    int p = kPeriodesBandes[n - 76], m = x % p;
    allume = m >= 0 && m < p / 2;
  } else if (n == 81) {
    // Bricks: a horizontal joint every 10 rows and vertical joints every 20 columns, moved by 10
    // in every second course of 10 rows.
    int decalage = (y / 10) % 2 == 0 ? 0 : 10;
    allume = y % 10 == 0 || (x + decalage) % 20 == 0;
  }
  // Numbers with no rule here, 0 and 82 among them, set nothing on the screen.
  return allume ? 1 : 0;
}

void TrameParam::Initialiser() {
  Genre = 1;
  Epaisseur = 10;
  Espacement = 200;
}

void TrameParam::DefinirParNumero(int n) {
  Epaisseur = 5;
  if (n == 1) {
    Genre = 1, Epaisseur = 10, Espacement = 100;
  } else if (n >= 2 && n <= 10) {
    Genre = 2, Espacement = 10 * n;
  } else if (n >= 11 && n <= 20) {
    Genre = 4, Espacement = 60 * (n - 10);
  } else if (n >= 21 && n <= 30) {
    Genre = 5, Espacement = 60 * (n - 20);
  } else if (n >= 31 && n <= 40) {
    Genre = 6, Espacement = 60 * (n - 30);
  } else if (n >= 41 && n <= 50) {
    Genre = 7, Espacement = 60 * (n - 40);
  } else if (n >= 51 && n <= 60) {
    Genre = 8, Espacement = 60 * (n - 50);
  } else if (n >= 61 && n <= 70) {
    Genre = 9, Espacement = 60 * (n - 60);
  } else if (n >= 71 && n <= 75) {
    Genre = 4, Epaisseur = 80, Espacement = 100 * (n - 70);
  } else if (n >= 76 && n <= 80) {
    Genre = 5, Epaisseur = 80, Espacement = 100 * (n - 75);
  } else if (n == 81) {
    Genre = 10, Epaisseur = 10, Espacement = 300;
  } else if (n == 82) {
    Genre = 11, Epaisseur = 10, Espacement = 1000;
  } else {
    Genre = 0, Epaisseur = 10, Espacement = 100;
  }
}

// ---------------------------------------------------------------- drawing
namespace {

// The smallest multiple of c that is not below v.
int PremierMultiple(int v, int c) {
  // Division truncates toward zero, so m is already the answer for a negative v: v = -5 with c = 4
  // gives -4. For v = 5, m = 4 is below 5, so the result is 8.
  int m = (v / c) * c;
  return m < v ? m + c : m;
}

void RemplirPlein(CDC* dc, int gauche, int haut, int droite, int bas, COLORREF couleur) {
  CBrush brosse;
  brosse.CreateSolidBrush(couleur);
  CGdiObject* ancienStylo = dc->SelectStockObject(NULL_PEN);
  CBrush* ancienneBrosse = dc->SelectObject(&brosse);
  dc->Rectangle(gauche, haut, droite, bas);
  dc->SelectObject(ancienneBrosse);
  dc->SelectObject(ancienStylo);
  brosse.DeleteObject();
}

// The pattern is transparent: only its set pixels are painted.
void RemplirPixels(CDC* dc, int x1, int y1, int x2, int y2, COLORREF couleur, int numero) {
  // The ranges are half-open: x2 and y2 themselves are not painted.
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      if (TesterPixelTrame(x, y, numero)) dc->SetPixelV(x, y, couleur);
}

void Segment(CDC* dc, int xa, int ya, int xb, int yb) {
  dc->MoveTo(xa, ya);
  dc->LineTo(xb, yb);
}

}  // namespace

void TrameParam::RemplirRectangle(CDC* dc, int x1, int y1, int x2, int y2, COLORREF couleur) const {
  if (!dc || Genre == 0) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  int c = Espacement, w = Epaisseur;
  // Under MM_LOMETRIC the stored values are divided by 10. DefinirParNumero(13) gives spacing 180
  // and width 5, hence c = 18 and w = 0; a GDI pen of width 0 is drawn one pixel wide.
  if (dc->GetMapMode() == MM_LOMETRIC) {
    c = Espacement / 10;
    w = Epaisseur / 10;
  }
  if (c <= 0) c = 1;  // never a step that does not advance
  if (Genre == 1) {
    RemplirPlein(dc, x1, y1, x2 + 1, y2 + 1, couleur);
    return;
  }
  // Dots and tufts stand on a staggered grid: every second row is shifted
  // by half a step, beginning with the first row unshifted.
  auto grille = [&](auto&& point) {
    // rang counts the rows so that odd rows start c/2 further on. With c = 10 and x1 = 0, row 0
    // has points at 0, 10, 20 and row 1 at 5, 15, 25.
    int rang = 0;
    for (int y = PremierMultiple(y1, c); y < y2; y += c, ++rang)
      for (int x = PremierMultiple(x1, c) + (rang % 2 ? c / 2 : 0); x < x2; x += c) point(x, y);
  };
  if (Genre == 2) {
    grille([&](int x, int y) { dc->SetPixelV(x, y, couleur); });
    return;
  }
  // The pen is selected once for every line kind below and released at the end.
  CPen stylo(PS_SOLID, w, couleur);
  CPen* ancien = dc->SelectObject(&stylo);
  const int h = y2 - y1;
  // x1 rounded toward zero to a multiple of c: the offset from which the diagonal loops start.
  const int u = (x1 / c) * c;
  auto horizontales = [&] {
    for (int y = PremierMultiple(y1, c); y < y2; y += c) Segment(dc, x1, y, x2, y);
  };
  auto verticales = [&] {
    for (int x = PremierMultiple(x1, c); x < x2; x += c) Segment(dc, x, y1, x, y2);
  };
  // Lines x - (y - y1) = k c, along which x grows with y.
  auto descendantes = [&] {
    // The lines are drawn in three stages: those cut by the left edge, those running from the top
    // edge to the bottom, then those cut by the right edge. For x1 = y1 = 0, x2 = 30, y2 = 10 and
    // c = 10 (so h = 10, u = 0): the first stage draws (10,10)-(0,0), the second (10,0)-(20,10)
    // and (20,0)-(30,10), and the third a single point at (30,0).
    for (int t = u; t + h > x1; t -= c) Segment(dc, t + h, y2, x1, y1 + (x1 - t));
    int t = u + c;
    for (; t + h <= x2; t += c) Segment(dc, t, y1, t + h, y2);
    for (; t <= x2; t += c) Segment(dc, t, y1, x2, y1 + (x2 - t));
  };
  // Lines x + (y - y2) = k c, along which x shrinks as y grows.
  auto montantes = [&] {
    // The same three stages mirrored: lines cut by the left edge, full lines rising from the
    // bottom edge to the right, then lines cut by the right edge.
    for (int b = u; b + h > x1; b -= c) Segment(dc, b + h, y1, x1, y2 - (x1 - b));
    int b = u + c;
    for (; b + h <= x2; b += c) Segment(dc, b, y2, b + h, y1);
    for (; b <= x2; b += c) Segment(dc, b, y2, x2, y2 - (x2 - b));
  };
  switch (Genre) {
    case 4: horizontales(); break;
    case 5: verticales(); break;
    case 6: horizontales(), verticales(); break;
    case 7: descendantes(); break;
    case 8: montantes(); break;
    case 9: descendantes(), montantes(); break;
    case 10:
      // Bricks: an upper course of bricks 2c long, then the joints of the
      // lower course, shifted by one brick.
      for (int y = PremierMultiple(y1, c); y < y2; y += 2 * c)
        for (int x = u; x < x2; x += 2 * c) {
          Segment(dc, x, y, x, y + c);
          Segment(dc, x, y, x + 2 * c, y);
          Segment(dc, x, y + c, x + 2 * c, y + c);
          Segment(dc, x + c, y + c, x + c, y + 2 * c);
        }
      break;
    case 11:
      // Tufts of grass, in device units whatever the mapping mode.
      grille([&](int x, int y) {
        Segment(dc, x, y, x + 400, y);
        Segment(dc, x + 200, y, x + 200, y + 200);
        Segment(dc, x + 200, y, x + 100, y + 150);
        Segment(dc, x + 200, y, x + 300, y + 150);
      });
      break;
    // Kind 3, which DefinirParNumero never gives, and any kind above 11 draw nothing, though the
    // pen is still selected and released.
    default: break;
  }
  dc->SelectObject(ancien);
  stylo.DeleteObject();
}

// Corners are ordered before the choice, and pattern 1 is tested before the device, so it is solid
// on every device.
void RemplirRectangleTrame(CDC* dc, int x1, int y1, int x2, int y2, COLORREF couleur, int numero) {
  if (!dc) return;
  bool impression = Environnement.TesterImpression(dc);
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (numero == 1) {
    RemplirPlein(dc, x1, y1, x2 + 1, y2 + 1, couleur);
  } else if (impression) {
    TrameParam trame;
    trame.Initialiser();
    trame.DefinirParNumero(numero);
    trame.RemplirRectangle(dc, x1, y1, x2, y2, couleur);
  } else {
    RemplirPixels(dc, x1, y1, x2, y2, couleur, numero);
  }
}

// Unlike RemplirRectangleTrame, the corners are not reordered here. On the screen, a rectangle
// whose left is beyond its right paints nothing, because the pixel loops do not run.
void RemplirRectTrame(CDC* dc, const RECT& r, COLORREF couleur, int numero) {
  if (!dc) return;
  bool impression = Environnement.TesterImpression(dc);
  if (numero == 1) {
    RemplirPlein(dc, r.left, r.top, r.right, r.bottom, couleur);
  } else if (impression) {
    TrameParam trame;
    trame.Initialiser();
    trame.DefinirParNumero(numero);
    trame.RemplirRectangle(dc, r.left, r.top, r.right, r.bottom, couleur);
  } else {
    RemplirPixels(dc, r.left, r.top, r.right, r.bottom, couleur, numero);
  }
}

void TracerContourRectangle(CDC* dc, int x1, int y1, int x2, int y2) {
  if (!dc) return;
  dc->BeginPath();
  dc->MoveTo(x1, y1);
  dc->LineTo(x1, y2);
  dc->LineTo(x2, y2);
  dc->LineTo(x2, y1);
  dc->LineTo(x1, y1);
  dc->EndPath();
  dc->StrokePath();
}

namespace {

// The control's rectangle in the window's client coordinates, corners in
// order, grown by 10 pixels on every side.
bool RectangleEchantillon(CWnd* fenetre, CDC* dc, CWnd* controle, RECT& r) {
  if (!fenetre || !dc || !controle || !fenetre->m_hWnd || !controle->m_hWnd) return false;
  controle->GetWindowRect(&r);
  // Both corners are converted to the window's client coordinates, then put in order so that the
  // 10-pixel growth goes outward.
  fenetre->ScreenToClient(&r);
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  r.left -= 10;
  r.top -= 10;
  r.right += 10;
  r.bottom += 10;
  return true;
}

}  // namespace

void TracerEchantillonCouleur(CWnd* fenetre, CDC* dc, CWnd* controle, COLORREF couleur) {
  RECT r;
  if (!RectangleEchantillon(fenetre, dc, controle, r)) return;
  // Pen and brush share the colour, so outline and inside match. Both are deselected before they
  // go out of scope, so the DC never keeps a destroyed object selected.
  CPen crayon(PS_SOLID, 1, couleur);
  CBrush brosse(couleur);
  CPen* ancienCrayon = dc->SelectObject(&crayon);
  CBrush* ancienneBrosse = dc->SelectObject(&brosse);
  dc->Rectangle(&r);
  dc->SelectObject(ancienneBrosse);
  dc->SelectObject(ancienCrayon);
}

void TracerEchantillonTrame(CWnd* fenetre, CDC* dc, CWnd* controle, COLORREF couleur, int numero) {
  RECT r;
  if (!RectangleEchantillon(fenetre, dc, controle, r)) return;
  // RemplirRectTrame makes the choice between the printer and the screen drawing.
  RemplirRectTrame(dc, r, couleur, numero);
}
