#!/usr/bin/env python3
"""Draws the pictures of the line-style chooser's radio buttons as XPM files
in resources/traits: 186-190 the dash patterns, 195-199 the start marks,
200-204 the end marks, 205-209 the middle marks (none, open arrowhead, barbed
arrowhead, filled triangle, diamond). Run from the source root:
    python3 tools/dessiner-traits.py
"""
import os

L, H = 40, 15
Y = 7  # the line's row (two rows thick: Y and Y + 1)


def image():
    return [[0] * L for _ in range(H)]


def point(im, x, y):
    if 0 <= x < L and 0 <= y < H:
        im[y][x] = 1


def ligne(im, x0, x1, motif=None):
    for x in range(x0, x1 + 1):
        if motif is None or motif[(x - x0) % len(motif)]:
            point(im, x, Y)
            point(im, x, Y + 1)


def segment(im, xa, ya, xb, yb):
    n = max(abs(xb - xa), abs(yb - ya), 1)
    for i in range(n + 1):
        point(im, round(xa + (xb - xa) * i / n), round(ya + (yb - ya) * i / n))


def marque(im, genre, pointe, sens):
    """A mark whose tip is at x = pointe, pointing right (sens 1) or left (-1)."""
    c = Y + 0.5
    if genre == 1:  # open arrowhead: two strokes from the tip
        segment(im, pointe, Y, pointe - sens * 6, Y - 5)
        segment(im, pointe, Y + 1, pointe - sens * 6, Y + 6)
    elif genre in (2, 3):  # barbed arrowhead, filled triangle
        longueur = 8
        for k in range(longueur + 1):
            x = pointe - sens * k
            demi = k * 5 / longueur
            for y in range(H):
                # the barbs: the back edge is notched towards the tip
                if abs(y - c) <= demi and (genre == 3 or k <= 4 + abs(y - c)):
                    point(im, x, y)
    elif genre == 4:  # diamond
        for k in range(-5, 6):
            x = pointe - sens * 5 + k
            demi = 5 - abs(k)
            for y in range(H):
                if abs(y - c) <= demi:
                    point(im, x, y)


def ecrire(numero, im):
    nom = f"bitmap_{numero}"
    lignes = [f'"{L} {H} 2 1"', '". c #FFFFFF"', '"# c #000000"']
    lignes += ['"' + "".join("#" if v else "." for v in rangee) + '"' for rangee in im]
    texte = "/* XPM */\nstatic const char* const " + nom + "[] = {\n" + ",\n".join(lignes) + "};\n"
    with open(os.path.join("resources", "traits", f"{numero}.xpm"), "w") as f:
        f.write(texte)


motifs = [None, [1, 1, 0, 0], [1] * 6 + [0] * 3, [1] * 6 + [0, 0, 1, 1, 0, 0],
          [1] * 6 + [0, 0, 1, 1, 0, 0, 1, 1, 0, 0]]
for i, m in enumerate(motifs):
    im = image()
    ligne(im, 2, L - 3, m)
    ecrire(186 + i, im)

for groupe, base in enumerate((195, 200, 205)):
    for genre in range(5):
        im = image()
        ligne(im, 3, L - 4)
        if genre:
            if groupe == 0:
                marque(im, genre, 2, -1)
            elif groupe == 1:
                marque(im, genre, L - 3, 1)
            else:
                marque(im, genre, L // 2 + 4, 1)
        ecrire(base + genre, im)
