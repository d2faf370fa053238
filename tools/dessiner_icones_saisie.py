#!/usr/bin/env python3
"""Draws the icons of the digitising palettes and of the objects lists'
zoom button (16 x 16 pixels each) and writes one XPM file per icon into
resources/icones:

    158 undo the last point      159 redo it
    168 erase all points         502 close on the first point
    503 start at the first point 504 start at the last point
    505 select arcs by clicks    506 select arcs by a rectangle
    162 zoom on the chosen object

    python3 tools/dessiner_icones_saisie.py
"""
import os

from grille_pixels import GrillePixels

L = H = 16
COULEURS = {
    ' ': 'None', '.': '#000000', 'w': '#FFFFFF', 'r': '#C00000', 'b': '#0040C0',
    'g': '#008000', 'G': '#A0A0A0', 'd': '#606060', 'o': '#E07000', 'l': '#C0D8F0',
}


class Image(GrillePixels):
    def __init__(self):
        super().__init__(L, H)

    def sommet(self, x, y, c='r'):
        self.plein(x - 1, y - 1, x + 1, y + 1, c)


# A digitised line of three segments shared by several icons.
LIGNE = [(1, 13), (5, 6), (10, 10), (14, 3)]


def trace(im, points, c='b'):
    for (a, b) in zip(points, points[1:]):
        im.ligne(a[0], a[1], b[0], b[1], c)


def fleche_retour(im, x0, x1, y, c, gauche):
    """A bent arrow from x0 to x1 along row y, head at x1."""
    im.ligne(x0, y, x1, y, c)
    s = -1 if gauche else 1
    for k in range(1, 4):
        im.ligne(x1 - s * k, y - k, x1 - s * k, y + k, c)


def annuler(im):
    # The line loses its last segment (grey), an arrow turns back.
    trace(im, LIGNE[:3]); im.ligne(10, 10, 14, 3, 'G')
    for (x, y) in LIGNE[:3]:
        im.sommet(x, y)
    fleche_retour(im, 14, 7, 1, 'g', True)


def retablir(im):
    trace(im, LIGNE)
    for (x, y) in LIGNE:
        im.sommet(x, y)
    fleche_retour(im, 2, 9, 1, 'g', False)


def effacer(im):
    # The line struck out by a red cross.
    trace(im, LIGNE, 'G')
    im.ligne(2, 2, 13, 13, 'r'); im.ligne(3, 2, 14, 13, 'r')
    im.ligne(13, 2, 2, 13, 'r'); im.ligne(14, 2, 3, 13, 'r')


def fermer(im):
    # An open ring whose last segment (red) returns to the first point.
    anneau = [(3, 12), (2, 4), (9, 1), (14, 7), (10, 13)]
    trace(im, anneau)
    im.ligne(10, 13, 3, 12, 'r')
    for (x, y) in anneau:
        im.sommet(x, y, 'b')
    im.sommet(3, 12, 'r')


def depart(im, premier):
    # The previous arc in grey; the new one (blue) leaves from its first or
    # last point, marked in red.
    ancien = [(1, 4), (6, 2), (11, 5), (15, 3)]
    trace(im, ancien, 'G')
    x, y = ancien[0] if premier else ancien[-1]
    im.ligne(x, y, 8 if premier else 9, 13, 'b')
    im.sommet(x, y, 'r')
    im.sommet(8 if premier else 9, 13, 'b')


def selection_clics(im):
    # An arc picked by the arrow's tip.
    im.ligne(1, 14, 14, 9, 'r'); im.ligne(1, 13, 14, 8, 'r')
    for k in range(8):
        im.ligne(4, 1 + k, 4 + k, 1 + k, '.')
    im.ligne(4, 9, 7, 9, '.'); im.ligne(7, 9, 9, 13, '.')
    for k in range(6):
        im.ligne(5, 2 + k, 4 + k, 2 + k, 'w')


def selection_rectangle(im):
    # Arcs inside a dotted rectangle.
    for x in range(0, 16, 2):
        im.pt(x, 1, '.'); im.pt(x, 14, '.')
    for y in range(1, 15, 2):
        im.pt(0, y, '.'); im.pt(15, y, '.')
    im.ligne(3, 11, 7, 5, 'r'); im.ligne(7, 5, 12, 9, 'r'); im.ligne(3, 4, 12, 4, 'r')


def zoom_objet(im):
    # A magnifying glass over a zone (orange, red outline).
    zone = [(1, 8), (4, 3), (9, 2), (11, 6), (7, 10), (2, 11)]
    for y in range(16):
        xs = []
        for (a, b) in zip(zone, zone[1:] + zone[:1]):
            if (a[1] <= y < b[1]) or (b[1] <= y < a[1]):
                xs.append(a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
        xs.sort()
        for x0, x1 in zip(xs[::2], xs[1::2]):
            im.ligne(round(x0), y, round(x1), y, 'o')
    trace(im, zone + zone[:1], 'r')
    im.cercle(9, 7, 4, '.')
    im.ligne(12, 10, 15, 14, 'd'); im.ligne(12, 11, 14, 14, 'd'); im.ligne(13, 10, 15, 13, 'd')


ICONES = [
    (158, annuler), (159, retablir), (168, effacer), (502, fermer),
    (503, lambda im: depart(im, True)), (504, lambda im: depart(im, False)),
    (505, selection_clics), (506, selection_rectangle), (162, zoom_objet),
]


def main():
    dossier = os.path.join(os.path.dirname(__file__), '..', 'resources', 'icones')
    for numero, dessin in ICONES:
        im = Image()
        dessin(im)
        utilisees = sorted({c for ligne in im.p for c in ligne})
        sortie = ['/* XPM */', f'// Icon {numero} of the {"objects lists" if numero == 162 else "digitising palettes"}, '
                  'made by tools/dessiner_icones_saisie.py.',
                  f'static const char* const icone_{numero}[] = {{', f'    "{L} {H} {len(utilisees)} 1",']
        for c in utilisees:
            sortie.append(f'    "{c} c {COULEURS[c]}",')
        for ligne in im.p:
            sortie.append(f'    "{"".join(ligne)}",')
        sortie.append('};')
        with open(os.path.join(dossier, f'{numero}.xpm'), 'w') as f:
            f.write('\n'.join(sortie) + '\n')
    print(f'{len(ICONES)} icons')


if __name__ == '__main__':
    main()
