"""A small grid of palette letters that the icon-drawing scripts paint into
before writing it as XPM: points, Bresenham lines, filled and framed boxes,
circles."""


class GrillePixels:
    def __init__(self, largeur, hauteur, fond=' '):
        self.l, self.h = largeur, hauteur
        self.p = [[fond] * largeur for _ in range(hauteur)]

    def pt(self, x, y, c):
        if 0 <= x < self.l and 0 <= y < self.h:
            self.p[y][x] = c

    def ligne(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        e = dx + dy
        while True:
            self.pt(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * e
            if e2 >= dy:
                e += dy
                x0 += sx
            if e2 <= dx:
                e += dx
                y0 += sy

    def cadre(self, x0, y0, x1, y1, c):
        self.ligne(x0, y0, x1, y0, c); self.ligne(x1, y0, x1, y1, c)
        self.ligne(x1, y1, x0, y1, c); self.ligne(x0, y1, x0, y0, c)

    def plein(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.pt(x, y, c)

    def cercle(self, cx, cy, r, c, plein=None):
        """The ring of radius r around (cx, cy), its inside filled when plein
        is given."""
        for y in range(self.h):
            for x in range(self.l):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if plein and d < r - 0.5:
                    self.pt(x, y, plein)
                elif abs(d - r) < 0.55:
                    self.pt(x, y, c)
