#!/usr/bin/env python3
"""Draws the 26 icons (18 x 18 pixels, white transparent) of the relation
and attribute trees and of the explorer's layer list, and writes them as one
horizontal XPM strip, resources/icones/184.xpm:
0 database, 1 refused item (red cross), 2-7 relation kinds (2 pixels,
3 zones, 4 points, 5 lines, 6 attribute table, 7 pixels, third variant),
8 group folder, 10 and 11 the empty and ticked check boxes of a
checked list, 12-20 attribute kinds, 22-25 layer rows (22 visible and
relation, 23 visible, 24 hidden and relation, 25 hidden).

    python3 tools/dessiner_icones_arbres.py
"""
import os

from grille_pixels import GrillePixels

L = H = 18
N = 26
COULEURS = {
    'w': '#FFFFFF', '.': '#000000', 'r': '#D00000', 'b': '#0050C8', 'g': '#008A00', 'y': '#E8C000',
    'G': '#A0A0A0', 'd': '#606060', 'c': '#00A0C0', 'o': '#E07000', 'p': '#A000A0', 'l': '#B8D4F0',
    'v': '#70C070', 'k': '#F0E0A0',
}

# 3 x 5 digits and letters for the attribute kinds.
GLYPHES = {
    'A': ["010", "101", "111", "101", "101"], 'T': ["111", "010", "010", "010", "010"],
    '2': ["111", "001", "111", "100", "111"], '3': ["111", "001", "111", "001", "111"],
    '4': ["101", "101", "111", "001", "001"], '6': ["111", "100", "111", "101", "111"],
    '7': ["111", "001", "010", "010", "010"], '9': ["111", "101", "111", "001", "111"],
}


class Image(GrillePixels):
    def __init__(self):
        super().__init__(L, H, 'w')

    def rect(self, x0, y0, x1, y1, c, plein=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                bord = x in (x0, x1) or y in (y0, y1)
                if bord:
                    self.pt(x, y, c)
                elif plein:
                    self.pt(x, y, plein)

    def glyphe(self, g, x0, y0, c, echelle=2):
        for j, rangee in enumerate(GLYPHES[g]):
            for i, v in enumerate(rangee):
                if v == '1':
                    for a in range(echelle):
                        for b in range(echelle):
                            self.pt(x0 + i * echelle + a, y0 + j * echelle + b, c)


def base():
    im = Image()
    for y in range(3, 15):
        im.pt(3, y, '.'), im.pt(14, y, '.')
    for x in range(4, 14):
        for y in (4, 8, 12):
            im.pt(x, y, 'b')
        for y in range(5, 8):
            im.pt(x, y, 'l')
        for y in range(9, 12):
            im.pt(x, y, 'l')
    for x in range(4, 14):
        im.pt(x, 2, '.'), im.pt(x, 15, '.')
    return im


def croix():
    im = Image()
    for k in range(3, 15):
        im.ligne(3, 3, 14, 14, 'r'), im.ligne(4, 3, 15, 14, 'r')
        im.ligne(14, 3, 3, 14, 'r'), im.ligne(15, 3, 4, 14, 'r')
    return im


def pixels(variante=False):
    im = Image()
    teintes = ['v', 'g', 'k', 'y'] if not variante else ['c', 'b', 'l', 'p']
    for j in range(4):
        for i in range(4):
            im.rect(1 + i * 4, 1 + j * 4, 4 + i * 4, 4 + j * 4, 'd', teintes[(i + j) % 4])
    return im


def zones():
    im = Image()
    contour = [(2, 12), (5, 3), (12, 2), (16, 7), (13, 15), (6, 15)]
    for y in range(H):
        xs = []
        for (xa, ya), (xb, yb) in zip(contour, contour[1:] + contour[:1]):
            if (ya <= y < yb) or (yb <= y < ya):
                xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            for x in range(int(a) + 1, int(b) + 1):
                im.pt(x, y, 'v')
    for (xa, ya), (xb, yb) in zip(contour, contour[1:] + contour[:1]):
        im.ligne(xa, ya, xb, yb, 'g')
    return im


def points():
    im = Image()
    for cx, cy in ((4, 5), (12, 4), (8, 12), (14, 13)):
        im.rect(cx - 1, cy - 1, cx + 1, cy + 1, 'r', 'r')
    return im


def lignes():
    im = Image()
    im.ligne(1, 14, 6, 5, 'b'), im.ligne(6, 5, 11, 11, 'b'), im.ligne(11, 11, 16, 2, 'b')
    im.ligne(1, 15, 6, 6, 'b'), im.ligne(6, 6, 11, 12, 'b'), im.ligne(11, 12, 16, 3, 'b')
    return im


def table():
    im = Image()
    im.rect(1, 1, 16, 16, 'd')
    im.glyphe('A', 6, 4, '.')
    return im


def dossier():
    im = Image()
    im.rect(1, 3, 7, 5, 'o', 'y')
    im.rect(1, 5, 16, 15, 'o', 'y')
    return im


def attribut(g, couleur):
    im = Image()
    im.rect(1, 1, 16, 16, couleur)
    im.glyphe(g, 6, 4, couleur)
    return im


def rvb():
    im = Image()
    im.rect(1, 1, 5, 16, 'd', 'r')
    im.rect(6, 1, 11, 16, 'd', 'g')
    im.rect(12, 1, 16, 16, 'd', 'b')
    return im


def oeil(visible, marque):
    im = Image()
    if marque:
        im.rect(0, 0, 17, 17, 'l', 'l')
    for x in range(2, 16):
        d = abs(x - 8.5)
        h = int(round(4.5 * (1 - (d / 7.0) ** 2)))
        im.pt(x, 9 - h, '.'), im.pt(x, 9 + h, '.')
    if visible:
        im.rect(7, 7, 10, 11, 'b', 'b')
        im.pt(8, 8, 'w')
    else:
        im.ligne(3, 15, 15, 3, 'r'), im.ligne(4, 15, 16, 3, 'r')
    return im


def case(cochee):
    im = Image()
    im.rect(3, 3, 14, 14, 'd')
    im.rect(4, 4, 13, 13, 'G')
    if cochee:
        for e in (0, 1):
            im.ligne(5, 8 + e, 7, 10 + e, '.'), im.ligne(7, 10 + e, 12, 5 + e, '.')
    return im


def icones():
    vide = Image()
    return [base(), croix(), pixels(), zones(), points(), lignes(), table(), pixels(True), dossier(),
            vide, case(False), case(True),
            attribut('T', 'p'), attribut('2', 'b'), attribut('3', 'b'), attribut('4', 'b'), rvb(),
            attribut('6', 'g'), attribut('7', 'g'), attribut('A', 'o'), attribut('9', 'g'),
            vide, oeil(True, True), oeil(True, False), oeil(False, True), oeil(False, False)]


def main():
    ims = icones()
    assert len(ims) == N
    racine = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    chemin = os.path.join(racine, "resources", "icones", "184.xpm")
    with open(chemin, "w", encoding="ascii", newline="\n") as f:
        f.write("/* XPM */\n/* Drawn by tools/dessiner_icones_arbres.py */\n")
        f.write("static const char* const bitmap_184[] = {\n")
        f.write('"%d %d %d 1",\n' % (L * N, H, len(COULEURS)))
        for k, v in COULEURS.items():
            f.write('"%s c %s",\n' % (k, v))
        for y in range(H):
            f.write('"' + "".join("".join(im.p[y]) for im in ims) + '"' + (",\n" if y < H - 1 else "\n"))
        f.write("};\n")


if __name__ == "__main__":
    main()
