// Points, sizes and rectangles of the Windows interface, with the class
// library's wrappers. Rectangles are inclusive-exclusive: right and bottom are
// the first column and row outside; a rectangle whose right <= left or
// bottom <= top is empty.
#pragma once

#include "platform/TypesWindows.h"

#include <algorithm>

struct POINT {
  LONG x, y;
};
struct SIZE {
  LONG cx, cy;
};
// Fields in this order let CRect view left and top, and right and bottom, as two points.
struct RECT {
  LONG left, top, right, bottom;
};
typedef POINT* LPPOINT;
typedef const POINT* LPCPOINT;
typedef SIZE* LPSIZE;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

// Null gives FALSE and writes nothing. The corners are stored as given, not ordered, so SetRect(r,
// 10, 0, 5, 5) yields an empty rectangle.
inline BOOL SetRect(LPRECT r, int gauche, int haut, int droite, int bas) {
  if (!r) return FALSE;
  *r = RECT{gauche, haut, droite, bas};
  return TRUE;
}
inline BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
inline BOOL CopyRect(LPRECT d, LPCRECT s) {
  if (!d || !s) return FALSE;
  *d = *s;
  return TRUE;
}
// A null pointer counts as empty. {0, 0, 0, 5} is empty because right <= left, even though its
// height is 5.
inline BOOL IsRectEmpty(LPCRECT r) { return !r || r->right <= r->left || r->bottom <= r->top; }
inline BOOL EqualRect(LPCRECT a, LPCRECT b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
// Right and bottom are excluded: {0, 0, 10, 10} holds (9, 9) but not (10, 0).
inline BOOL PtInRect(LPCRECT r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
inline BOOL OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}
// Each side moves outward by dx or dy, so the width grows by 2 x dx: {0, 0, 10, 10} inflated by
// (2, 1) gives {-2, -1, 12, 11}. Negative values shrink it.
inline BOOL InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return TRUE;
}
// Intersection; an empty result is set to all zeros and returns FALSE.
inline BOOL IntersectRect(LPRECT d, LPCRECT a, LPCRECT b) {
  if (!d || !a || !b) return FALSE;
  // The result is built in a local before d is written, so d may be the same rectangle as a or b,
  // as operator&= does. Example: {0, 0, 10, 10} and {5, 5, 20, 20} give {5, 5, 10, 10}, while {10,
  // 0, 20, 10} touches only at a border and gives all zeros.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(d);
    return FALSE;
  }
  *d = r;
  return TRUE;
}
// Smallest rectangle holding both; empty operands are ignored.
inline BOOL UnionRect(LPRECT d, LPCRECT a, LPCRECT b) {
  if (!d || !a || !b) return FALSE;
  // An empty operand adds nothing, even where it lies: {0, 0, 0, 0} with {5, 5, 8, 8} gives {5, 5,
  // 8, 8}, not {0, 0, 8, 8}.
  bool va = !IsRectEmpty(a), vb = !IsRectEmpty(b);
  if (!va && !vb) {
    SetRectEmpty(d);
    return FALSE;
  }
  if (!va) {
    *d = *b;
    return TRUE;
  }
  if (!vb) {
    *d = *a;
    return TRUE;
  }
  *d = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
  return TRUE;
}

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int x, int y) : SIZE{x, y} {}
  // Implicit, so a plain SIZE passes wherever a CSize is taken.
  CSize(SIZE s) : SIZE(s) {}
  bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(SIZE s) const { return !(*this == s); }
  void operator+=(SIZE s) { cx += s.cx, cy += s.cy; }
  void operator-=(SIZE s) { cx -= s.cx, cy -= s.cy; }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  CPoint(POINT p) : POINT(p) {}
  CPoint(SIZE s) : POINT{s.cx, s.cy} {}
  void Offset(int dx, int dy) { x += dx, y += dy; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void Offset(SIZE s) { Offset(s.cx, s.cy); }
  void SetPoint(int x0, int y0) { x = x0, y = y0; }
  bool operator==(POINT p) const { return x == p.x && y == p.y; }
  bool operator!=(POINT p) const { return !(*this == p); }
  void operator+=(SIZE s) { x += s.cx, y += s.cy; }
  void operator-=(SIZE s) { x -= s.cx, y -= s.cy; }
  void operator+=(POINT p) { x += p.x, y += p.y; }
  void operator-=(POINT p) { x -= p.x, y -= p.y; }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  // Difference of two points is a size, as in the class library.
  CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
  CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  CRect(LPCRECT r) : RECT(*r) {}
  CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
  CRect(POINT hg, POINT bd) : RECT{hg.x, hg.y, bd.x, bd.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // Views left and top as one point, so assigning through the reference moves those two edges in
  // place and leaves right and bottom alone.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // Integer division truncates toward zero: {0, 0, 5, 5} gives (2, 2), and left -5 with right 0
  // gives x = -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Checks all four fields for zero, not the extent: {5, 5, 5, 5} is empty but not null.
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(LPCRECT r) { ::CopyRect(this, r); }
  BOOL EqualRect(LPCRECT r) const { return ::EqualRect(this, r); }
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  // Each side moves by its own amount, so only left and top shift when r and b are 0.
  void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  void DeflateRect(SIZE s) { DeflateRect(s.cx, s.cy); }
  void DeflateRect(int l, int t, int r, int b) { left += l, top += t, right -= r, bottom -= b; }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  // Keeps the size and shifts the top-left corner: {2, 3, 12, 8} moved to (0, 0) becomes {0, 0,
  // 10, 5}.
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
  // Swaps reversed edges so that {10, 10, 0, 0}, which counts as empty, becomes {0, 0, 10, 10}.
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
  BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

  bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != 0; }
  bool operator!=(const RECT& r) const { return !(*this == r); }
  void operator+=(POINT p) { OffsetRect(p.x, p.y); }
  void operator+=(SIZE s) { OffsetRect(s.cx, s.cy); }
  void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
  void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
  // This rectangle is both destination and operand. With no overlap it becomes all zeros.
  void operator&=(const RECT& r) { ::IntersectRect(this, this, &r); }
  // Leaves this rectangle unchanged when the other is empty, and takes the other's value when this
  // one is empty.
  void operator|=(const RECT& r) { ::UnionRect(this, this, &r); }
  CRect operator+(POINT p) const { CRect r(*this); r += p; return r; }
  CRect operator-(POINT p) const { CRect r(*this); r -= p; return r; }
  CRect operator+(SIZE s) const { CRect r(*this); r += s; return r; }
  CRect operator-(SIZE s) const { CRect r(*this); r -= s; return r; }
  // The result starts at all zeros and stays so when the two rectangles do not overlap.
  CRect operator&(const RECT& o) const { CRect r; ::IntersectRect(&r, this, &o); return r; }
  CRect operator|(const RECT& o) const { CRect r; ::UnionRect(&r, this, &o); return r; }
};
