/*
 * Checks the rectangle and region helpers: a rectangle holds its left and top edges but not its
 * right and bottom ones, and regions combine by AND, OR and DIFF, each reporting whether the
 * result is one rectangle or several.
 */
#include "platform/Geometrie.h"
#include "platform/ObjetsGdi.h"

#include <gtest/gtest.h>

TEST(Geometrie, RectanglesInclusifsExclusifs) {
  CRect r(10, 20, 30, 25);
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.Height(), 5);
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  // x = 30 is the right edge, so the point is outside; the next check does the same for the bottom
  // edge y = 25.
  EXPECT_FALSE(r.PtInRect(CPoint(30, 22)));
  EXPECT_FALSE(r.PtInRect(CPoint(15, 25)));
  CRect i;
  EXPECT_FALSE(i.IntersectRect(&r, CRect(30, 20, 40, 25)));  // touching is not overlapping
  EXPECT_TRUE(i.IsRectNull());
  EXPECT_TRUE(i.IntersectRect(&r, CRect(25, 0, 40, 22)));
  EXPECT_EQ(i, CRect(25, 20, 30, 22));
  CRect u;
  u.UnionRect(&r, CRect(0, 0, 0, 0));  // an empty rectangle adds nothing
  EXPECT_EQ(u, r);
  // Left 5 past right 1 and top 8 past bottom 2 make the rectangle empty until NormalizeRect swaps
  // each pair.
  CRect n(5, 8, 1, 2);
  EXPECT_TRUE(n.IsRectEmpty());
  n.NormalizeRect();
  EXPECT_EQ(n, CRect(1, 2, 5, 8));
  n.InflateRect(1, 2);
  EXPECT_EQ(n, CRect(0, 0, 6, 10));
  n.OffsetRect(CPoint(3, 4));
  EXPECT_EQ(n.TopLeft(), CPoint(3, 4));
  EXPECT_EQ(n.BottomRight() - n.TopLeft(), CSize(6, 10));
  // The centre of (3, 4, 9, 14) is ((3 + 9) / 2, (4 + 14) / 2) = (6, 9).
  EXPECT_EQ(n.CenterPoint(), CPoint(6, 9));
  EXPECT_EQ(r & CRect(0, 0, 15, 100), CRect(10, 20, 15, 25));
  EXPECT_EQ(r | CRect(0, 0, 1, 1), CRect(0, 0, 30, 25));
}

TEST(Geometrie, RegionsCombinees) {
  CRgn a, b, c;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRectRgn(5, 5, 15, 15);
  c.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(c.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
  CRect boite;
  c.GetRgnBox(&boite);
  EXPECT_EQ(boite, CRect(5, 5, 10, 10));
  // Two offset squares do not join into one rectangle, hence COMPLEXREGION; (14, 2) lies in
  // neither square.
  EXPECT_EQ(c.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(c.PtInRegion(14, 14));
  EXPECT_FALSE(c.PtInRegion(14, 2));
  // a minus b leaves an L shape: (7, 7) is in both and so removed, while (2, 7) is only in a.
  EXPECT_EQ(c.CombineRgn(&a, &b, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(c.PtInRegion(7, 7));
  EXPECT_TRUE(c.PtInRegion(2, 7));
  CRgn e;
  e.CreateEllipticRgn(0, 0, 20, 10);
  EXPECT_TRUE(e.PtInRegion(10, 5));
  // The ellipse inscribed in the 20 × 10 box misses the box's corners.
  EXPECT_FALSE(e.PtInRegion(0, 0));
  EXPECT_FALSE(e.PtInRegion(19, 9));
}
