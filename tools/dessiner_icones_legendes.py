#!/usr/bin/env python3
"""Draws the icons of the legend editors and writes them as XPM files in
resources/icones: 152 open, 153 save, 154 copy, 155 cut, 156 paste, 157
sort, 169 symbol initialisation (16 x 16). The symbol chooser's shape icons
(401-426) are drawn by the program's own symbol drawer: tools/icones_symboles.

    python3 tools/dessiner_icones_legendes.py
"""
import os

from grille_pixels import GrillePixels

COULEURS = {
    '.': '#000000', 'w': '#FFFFFF', 'y': '#F0D040', 'b': '#2060C0', 'r': '#C02020', 'G': '#A0A0A0',
    'd': '#606060', 'g': '#208020', 'o': '#E08020',
}


class Image(GrillePixels):
    def __init__(self, cote):
        super().__init__(cote, cote, ' ')

    def polygone(self, points, c, plein=None):
        if plein:
            for y in range(self.h):
                xs = []
                for (a, b) in zip(points, points[1:] + points[:1]):
                    if (a[1] <= y < b[1]) or (b[1] <= y < a[1]):
                        xs.append(a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
                xs.sort()
                for x0, x1 in zip(xs[::2], xs[1::2]):
                    self.ligne(round(x0), y, round(x1), y, plein)
        for a, b in zip(points, points[1:] + points[:1]):
            self.ligne(a[0], a[1], b[0], b[1], c)


# Buttons of the editors (16 x 16).
def ouvrir(im):
    im.polygone([(1, 4), (6, 4), (7, 5), (14, 5), (14, 13), (1, 13)], '.', 'y')
    im.polygone([(3, 8), (15, 8), (13, 13), (1, 13)], '.', 'o')


def sauver(im):
    im.polygone([(1, 1), (14, 1), (14, 14), (1, 14)], '.', 'b')
    im.plein(4, 2, 11, 6, 'w')
    im.plein(4, 9, 11, 14, 'G')
    im.plein(8, 3, 9, 5, '.')


def page(im, x, y, c):
    im.polygone([(x, y), (x + 6, y), (x + 8, y + 2), (x + 8, y + 9), (x, y + 9)], '.', c)
    for k in range(3):
        im.ligne(x + 2, y + 3 + 2 * k, x + 6, y + 3 + 2 * k, 'd')


def copier(im):
    page(im, 1, 1, 'w')
    page(im, 6, 5, 'w')


def couper(im):
    im.cercle(4, 12, 2, '.')
    im.cercle(11, 12, 2, '.')
    im.ligne(5, 10, 10, 1, '.')
    im.ligne(10, 10, 5, 1, '.')


def coller(im):
    im.polygone([(1, 2), (10, 2), (10, 13), (1, 13)], '.', 'o')
    im.plein(3, 1, 8, 3, 'G')
    page(im, 6, 5, 'w')


def trier(im):
    im.ligne(3, 1, 3, 13, '.')
    im.polygone([(1, 11), (5, 11), (3, 14)], '.', '.')
    for k, longueur in enumerate((3, 5, 7, 9)):
        im.plein(6, 2 + 3 * k, 6 + longueur, 3 + 3 * k, 'b')


def initialiser(im):
    for k, c in enumerate(('r', 'g', 'b', 'y')):
        im.polygone([(1, 1 + 4 * k), (5, 1 + 4 * k), (5, 3 + 4 * k), (1, 3 + 4 * k)], '.', c)
    im.ligne(7, 7, 14, 7, '.')
    im.polygone([(12, 5), (14, 7), (12, 9)], '.', '.')


ICONES = [(152, 16, ouvrir), (153, 16, sauver), (154, 16, copier), (155, 16, couper), (156, 16, coller),
          (157, 16, trier), (169, 16, initialiser)]


def main():
    dossier = os.path.join(os.path.dirname(__file__), '..', 'resources', 'icones')
    for numero, cote, dessin in ICONES:
        im = Image(cote)
        dessin(im)
        utilisees = sorted({c for ligne in im.p for c in ligne})
        sortie = ['/* XPM */',
                  f'// Icon {numero} of the legend editors, made by tools/dessiner_icones_legendes.py.',
                  f'static const char* const icone_{numero}[] = {{', f'    "{cote} {cote} {len(utilisees)} 1",']
        for c in utilisees:
            sortie.append(f'    "{c} c {"None" if c == " " else COULEURS[c]}",')
        for ligne in im.p:
            sortie.append(f'    "{"".join(ligne)}",')
        sortie.append('};')
        with open(os.path.join(dossier, f'{numero}.xpm'), 'w') as f:
            f.write('\n'.join(sortie) + '\n')
    print(f'{len(ICONES)} icons')


if __name__ == '__main__':
    main()
