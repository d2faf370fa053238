#!/usr/bin/env python3
"""Draws the icons of the legend editors and of the symbol chooser and writes
them as XPM files in resources/icones:
152 open, 153 save, 154 copy, 155 cut, 156 paste, 157 sort, 169 symbol
initialisation (16 x 16); 401-426 the 26 point symbols of the chooser
(20 x 20): 405 dot, 406 square, 407 circle, 408 triangle down, 409 triangle
up, 410 diamond, 411 arrow down, 412 arrow up, 413 circle with a cross, 414
circle with a triangle, 415 triangle with a dot, 416 circle in a ring, 417
plus cross, 418 diagonal cross, 419 star, 420 flag, 421 Latin cross, 422
factory, 423 pylon, 424 circle with a cross through it, 425 circle with
four outer ticks, 426 circle with a vertical bar, 401 compass rose, 402
circle with a north arrow, 403 north arrow, 404 half-shaded north arrow.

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


# The 26 symbols (20 x 20), centred on (10, 10), half-size 6.
def symbole(forme):
    def dessin(im):
        x, y, c = 10, 10, 6
        f = 'G'
        if forme == 'point':
            im.plein(9, 9, 11, 11, '.')
        elif forme == 'carre':
            im.polygone([(x - c, y - c), (x + c, y - c), (x + c, y + c), (x - c, y + c)], '.', f)
        elif forme == 'cercle':
            im.cercle(x, y, c, '.', f)
        elif forme == 'triangle_bas':
            im.polygone([(x - c, y - c), (x + c, y - c), (x, y + c)], '.', f)
        elif forme == 'triangle_haut':
            im.polygone([(x, y - c), (x + c, y + c), (x - c, y + c)], '.', f)
        elif forme == 'losange':
            im.polygone([(x, y - c), (x + c, y), (x, y + c), (x - c, y)], '.', f)
        elif forme == 'fleche_bas':
            im.polygone([(x - c, y), (x - 3, y), (x - 3, y - c), (x + 3, y - c), (x + 3, y), (x + c, y), (x, y + c)],
                        '.', f)
        elif forme == 'fleche_haut':
            im.polygone([(x + c, y), (x + 3, y), (x + 3, y + c), (x - 3, y + c), (x - 3, y), (x - c, y), (x, y - c)],
                        '.', f)
        elif forme == 'cercle_croix':
            im.cercle(x, y, c, '.', f)
            im.ligne(x - c, y, x + c, y, '.'); im.ligne(x, y - c, x, y + c, '.')
        elif forme == 'cercle_triangle':
            im.cercle(x, y, c, '.', f)
            im.polygone([(x, y - c), (x + 5, y + 3), (x - 5, y + 3)], '.')
        elif forme == 'triangle_point':
            im.polygone([(x - c, y - c), (x + c, y - c), (x, y + c)], '.', f)
            im.plein(x - 1, y - 3, x + 1, y - 1, '.')
        elif forme == 'anneau':
            im.cercle(x, y, c, '.', f)
            im.cercle(x, y, c - 2, '.')
        elif forme == 'plus':
            im.ligne(x - c, y, x + c, y, '.'); im.ligne(x, y - c, x, y + c, '.')
        elif forme == 'croix':
            im.ligne(x - c, y - c, x + c, y + c, '.'); im.ligne(x - c, y + c, x + c, y - c, '.')
        elif forme == 'etoile':
            im.ligne(x - c, y, x + c, y, '.')
            im.ligne(x - 4, y + 4, x + 4, y - 4, '.'); im.ligne(x - 4, y - 4, x + 4, y + 4, '.')
            im.ligne(x, y - c, x, y + c, '.')
        elif forme == 'drapeau':
            im.ligne(x - 3, y + c, x - 3, y - c, '.')
            im.polygone([(x - 3, y - c), (x + c, y - 3), (x - 3, y)], '.', 'r')
        elif forme == 'croix_latine':
            im.ligne(x, y - c - 1, x, y + c + 1, '.'); im.ligne(x - 4, y - 2, x + 4, y - 2, '.')
        elif forme == 'usine':
            im.polygone([(x - c, y + c), (x + c, y + c), (x + c, y - c), (x + 3, y - c), (x + 3, y - 1),
                         (x, y - 4), (x, y - 1), (x - 3, y - 4), (x - 3, y - 1), (x - c, y - 4)], '.', f)
        elif forme == 'pylone':
            im.ligne(x, y - c - 1, x - 5, y + c + 1, '.'); im.ligne(x, y - c - 1, x + 5, y + c + 1, '.')
            im.ligne(x - 4, y - 2, x + 4, y - 2, '.'); im.ligne(x - 3, y + 2, x + 3, y - 2, '.')
        elif forme == 'cercle_barre':
            im.cercle(x, y, c - 1, '.', f)
            im.ligne(x - c - 2, y, x + c + 2, y, '.'); im.ligne(x, y - c - 2, x, y + c + 2, '.')
        elif forme == 'cercle_tirets':
            im.cercle(x, y, c - 2, '.', f)
            for a, b, p, q in ((x, y - c - 3, x, y - c + 1), (x, y + c - 1, x, y + c + 3),
                               (x - c - 3, y, x - c + 1, y), (x + c - 1, y, x + c + 3, y)):
                im.ligne(a, b, p, q, '.')
        elif forme == 'cercle_verticale':
            im.cercle(x, y, c, '.', f)
            im.ligne(x, y - c - 2, x, y + c + 2, '.')
        elif forme == 'rose':
            im.polygone([(x, y - 8), (x + 2, y - 2), (x + 8, y), (x + 2, y + 2), (x, y + 8), (x - 2, y + 2), (x - 8, y),
                         (x - 2, y - 2)], '.', f)
            im.polygone([(x, y - 8), (x + 2, y - 2), (x, y)], '.', '.')
            im.cercle(x, y, 3, 'r')
        elif forme == 'cercle_nord':
            im.cercle(x, y, 5, '.')
            im.ligne(x, y + 8, x, y - 8, '.'); im.ligne(x - 2, y - 6, x, y - 8, '.'); im.ligne(x + 2, y - 6, x, y - 8, '.')
        elif forme == 'nord':
            im.polygone([(x - 3, y - 4), (x, y - 9), (x + 3, y - 4)], '.', f)
            im.ligne(x, y - 4, x, y + 1, '.'); im.ligne(x, y + 4, x, y + 9, '.')
        elif forme == 'nord_ombre':
            im.polygone([(x - 4, y + 6), (x, y - 8), (x + 4, y + 6), (x, y + 3)], '.')
            im.polygone([(x, y - 8), (x + 4, y + 6), (x, y + 3)], '.', '.')
    return dessin


FORMES = ['point', 'carre', 'cercle', 'triangle_bas', 'triangle_haut', 'losange', 'fleche_bas', 'fleche_haut',
          'cercle_croix', 'cercle_triangle', 'triangle_point', 'anneau', 'plus', 'croix', 'etoile', 'drapeau',
          'croix_latine', 'usine', 'pylone', 'cercle_barre', 'cercle_tirets', 'cercle_verticale', 'rose',
          'cercle_nord', 'nord', 'nord_ombre']
# Shape n shows icon 405 + n for n up to 21, then 401-404.
ICONES = [(152, 16, ouvrir), (153, 16, sauver), (154, 16, copier), (155, 16, couper), (156, 16, coller),
          (157, 16, trier), (169, 16, initialiser)]
ICONES += [((405 + n) if n <= 21 else (401 + n - 22), 20, symbole(f)) for n, f in enumerate(FORMES)]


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
