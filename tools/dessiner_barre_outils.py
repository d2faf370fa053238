#!/usr/bin/env python3
"""Draws the button images of toolbar 129 (16 x 15 pixels each) and writes
them as one horizontal XPM strip, resources/BarreOutils129.xpm.

    python3 tools/dessiner_barre_outils.py
"""
import os

from grille_pixels import GrillePixels

L, H = 16, 15
COULEURS = {
    ' ': 'None', '.': '#000000', 'w': '#FFFFFF', 'r': '#C00000', 'b': '#0040C0',
    'g': '#008000', 'y': '#E0C000', 'G': '#A0A0A0', 'd': '#606060', 'c': '#00A0C0',
    'o': '#E07000', 'p': '#A000A0', 'l': '#C0D8F0',
}


class Image(GrillePixels):
    def __init__(self):
        super().__init__(L, H)

    def boite(self, x0, y0, x1, y1, fond, bord='.'):
        self.plein(x0, y0, x1, y1, fond)
        self.cadre(x0, y0, x1, y1, bord)

    def croix(self, x, y, c, t=1):
        self.ligne(x - t, y, x + t, y, c); self.ligne(x, y - t, x, y + t, c)

    def texte(self, x, y, chaine, c):
        for ch in chaine:
            lignes = POLICE[ch]
            for j, l in enumerate(lignes):
                for i, v in enumerate(l):
                    if v == '#':
                        self.pt(x + i, y + j, c)
            x += len(lignes[0]) + 1


POLICE = {
    '?': ['###', '..#', '.##', '...', '.#.'],
    '+': ['...', '.#.', '###', '.#.', '...'],
    '-': ['...', '...', '###', '...', '...'],
    'Q': ['###', '#.#', '#.#', '###', '..#'],
    'A': ['.#.', '#.#', '###', '#.#', '#.#'],
    'i': ['#', '.', '#', '#', '#'],
    'V': ['#.#', '#.#', '#.#', '#.#', '.#.'],
    'L': ['#..', '#..', '#..', '#..', '###'],
}


def page(im):
    im.boite(3, 1, 12, 13, 'w')
    im.ligne(9, 1, 12, 4, '.'); im.plein(10, 1, 12, 3, ' '); im.ligne(9, 1, 9, 4, '.'); im.ligne(9, 4, 12, 4, '.')


def nouveau(im):
    page(im); im.pt(13, 0, 'y'); im.croix(13, 1, 'y')


def ouvrir(im):
    im.boite(1, 5, 11, 13, 'y'); im.boite(1, 3, 5, 5, 'y')
    im.ligne(4, 8, 14, 8, '.'); im.ligne(14, 8, 11, 13, '.'); im.ligne(4, 8, 1, 13, '.')


def sauver(im):
    im.boite(1, 1, 14, 14, 'b'); im.boite(4, 1, 11, 6, 'w'); im.plein(5, 10, 10, 14, 'G')


def point_sel(im):
    im.ligne(3, 2, 3, 12, '.'); im.ligne(3, 2, 10, 9, '.'); im.ligne(3, 12, 6, 9, '.'); im.ligne(6, 9, 10, 9, '.')
    im.plein(11, 11, 13, 13, 'r')


def fleche(im):
    for k in range(8):
        im.ligne(2, 1 + k, 2 + k, 1 + k, '.')
    im.ligne(2, 9, 5, 9, '.'); im.ligne(5, 9, 7, 13, '.')


def arc_sel(im):
    fleche(im); im.ligne(8, 13, 15, 6, 'r'); im.plein(8, 12, 9, 13, 'r'); im.plein(14, 5, 15, 6, 'r')


def zone_sel(im):
    im.boite(6, 5, 15, 14, 'l', 'b'); fleche(im)


def rect_sel(im):
    for x in range(1, 15, 2):
        im.pt(x, 2, '.'); im.pt(x, 13, '.')
    for y in range(2, 14, 2):
        im.pt(1, y, '.'); im.pt(14, y, '.')
    im.ligne(4, 10, 11, 5, 'r')


def deselection(im):
    fleche(im); im.ligne(9, 9, 14, 14, 'r'); im.ligne(14, 9, 9, 14, 'r')


def coord_sommet(im):
    im.ligne(1, 12, 6, 5, 'b'); im.ligne(6, 5, 14, 9, 'b'); im.plein(5, 4, 7, 6, 'r')
    im.texte(9, 0, 'i', '.'); im.ligne(11, 1, 13, 1, '.'); im.ligne(11, 3, 13, 3, '.')


def annuler(im):
    im.ligne(4, 6, 11, 6, 'b'); im.ligne(11, 6, 13, 8, 'b'); im.ligne(13, 8, 13, 10, 'b'); im.ligne(13, 10, 11, 12, 'b')
    im.ligne(11, 12, 6, 12, 'b')
    for k in range(4):
        im.ligne(4 - k, 6 - k, 4 - k, 6 + k, 'b')


def marquer(im):
    im.cercle(7, 7, 5, '.', 'w'); im.plein(6, 6, 8, 8, 'r'); im.ligne(12, 2, 14, 0, 'g'); im.ligne(10, 0, 12, 2, 'g')


def supprimer(im):
    im.ligne(2, 2, 13, 13, 'r'); im.ligne(13, 2, 2, 13, 'r'); im.ligne(3, 2, 13, 12, 'r'); im.ligne(12, 2, 2, 12, 'r')


def saisie_point(im):
    im.croix(7, 7, '.', 5); im.plein(6, 6, 8, 8, 'r')


def saisie_arc(im):
    im.ligne(1, 13, 5, 4, 'b'); im.ligne(5, 4, 10, 10, 'b'); im.ligne(10, 10, 14, 2, 'b')
    for (x, y) in [(1, 13), (5, 4), (10, 10), (14, 2)]:
        im.plein(x - 1, y - 1, x, y, 'r')


def saisie_zone(im):
    im.ligne(2, 4, 9, 1, 'b'); im.ligne(9, 1, 14, 8, 'b'); im.ligne(14, 8, 7, 13, 'b'); im.ligne(7, 13, 2, 4, 'b')
    im.plein(7, 6, 9, 8, 'g')


def explorateur(im):
    im.cercle(7, 7, 6, 'b', 'l'); im.ligne(1, 7, 13, 7, 'b'); im.ligne(7, 1, 7, 13, 'b')
    im.cercle(7, 7, 3, 'b')


def question_ecran(im):
    im.boite(1, 1, 14, 13, 'w'); im.texte(6, 4, '?', 'b')


def distances(im):
    im.ligne(1, 12, 14, 3, 'r'); im.croix(1, 12, '.', 1); im.croix(14, 3, '.', 1)
    im.ligne(1, 14, 14, 14, '.'); im.pt(1, 13, '.'); im.pt(14, 13, '.')


def fenetre_coord(im):
    im.boite(0, 2, 15, 12, 'w'); im.plein(1, 3, 14, 4, 'b'); im.texte(2, 6, 'L', '.'); im.ligne(7, 8, 13, 8, '.')


def loupe(im, signe):
    im.cercle(6, 6, 4, '.', 'l'); im.ligne(9, 9, 14, 14, 'd'); im.ligne(10, 9, 14, 13, 'd')
    if signe:
        im.texte(5, 4, signe, '.')


def zoom_rect(im):
    loupe(im, None); im.cadre(4, 4, 8, 8, 'r')


def ajuster(im):
    im.cadre(0, 0, 15, 14, 'd'); im.ligne(3, 11, 7, 4, 'b'); im.ligne(7, 4, 12, 9, 'b')
    for (x, y) in [(1, 1), (14, 1), (1, 13), (14, 13)]:
        im.pt(x, y, 'r')


def deplacer(im):
    im.ligne(7, 1, 7, 13, '.'); im.ligne(1, 7, 13, 7, '.')
    for k in range(3):
        im.ligne(7 - k, 1 + k, 7 + k, 1 + k, '.'); im.ligne(7 - k, 13 - k, 7 + k, 13 - k, '.')
        im.ligne(1 + k, 7 - k, 1 + k, 7 + k, '.'); im.ligne(13 - k, 7 - k, 13 - k, 7 + k, '.')


def zoom_precedent(im):
    loupe(im, None)
    for k in range(3):
        im.ligne(3 + k, 6 - k, 3 + k, 6 + k, 'b')
    im.ligne(6, 6, 9, 6, 'b')


def zoom_suivant(im):
    loupe(im, None)
    for k in range(3):
        im.ligne(9 - k, 6 - k, 9 - k, 6 + k, 'b')
    im.ligne(3, 6, 6, 6, 'b')


def rafraichir(im):
    im.cercle(7, 7, 5, 'g'); im.plein(6, 1, 9, 4, ' ')
    im.ligne(9, 1, 9, 4, 'g'); im.ligne(9, 4, 12, 4, 'g')


def diviser(im):
    im.ligne(1, 12, 6, 7, 'b'); im.ligne(9, 6, 14, 1, 'b'); im.ligne(5, 3, 10, 10, 'r')


def fermer(im):
    im.cercle(7, 7, 5, 'b'); im.plein(6, 1, 8, 3, 'r')


def joindre(im):
    im.ligne(1, 10, 6, 6, 'b'); im.ligne(9, 6, 14, 2, 'b'); im.ligne(6, 6, 9, 6, 'r'); im.pt(7, 5, 'r'); im.pt(8, 7, 'r')


def fusionner(im):
    im.ligne(1, 12, 7, 7, 'b'); im.ligne(7, 7, 14, 2, 'g'); im.plein(6, 6, 8, 8, 'r')


def deplacer_arcs(im):
    im.ligne(1, 13, 5, 7, 'G'); im.ligne(5, 7, 8, 10, 'G')
    im.ligne(6, 7, 10, 1, 'b'); im.ligne(10, 1, 13, 4, 'b'); im.ligne(3, 11, 7, 7, 'r'); im.pt(6, 7, 'r'); im.pt(7, 8, 'r')


def test_courbes(im):
    im.cercle(7, 8, 6, 'o'); im.cercle(7, 8, 3, 'o'); im.texte(11, 0, 'V', 'g')


def test_boucles(im):
    im.ligne(1, 13, 9, 3, 'b'); im.cercle(9, 6, 3, 'b'); im.ligne(11, 8, 14, 13, 'b'); im.plein(8, 2, 10, 4, 'r')


def preferences(im):
    im.cercle(7, 7, 5, 'd', 'G'); im.cercle(7, 7, 2, 'd', 'w')
    for (x, y) in [(7, 0), (7, 14), (0, 7), (14, 7), (2, 2), (12, 2), (2, 12), (12, 12)]:
        im.pt(x, y, 'd')


def verrou_noeuds(im):
    im.boite(3, 7, 12, 14, 'y'); im.cadre(5, 2, 10, 7, '.'); im.plein(7, 9, 8, 12, '.')


def auto_intersection(im):
    im.ligne(1, 1, 14, 13, 'b'); im.ligne(1, 13, 14, 1, 'b'); im.plein(6, 6, 8, 8, 'r')


def remplir_zones(im):
    im.boite(2, 2, 13, 12, 'g', 'b')


def capture(im):
    im.boite(1, 4, 14, 13, 'd'); im.plein(5, 2, 9, 4, 'd'); im.cercle(7, 8, 3, '.', 'l'); im.pt(12, 6, 'y')


def a_propos(im):
    im.cercle(7, 7, 6, 'b', 'b'); im.texte(6, 4, 'i', 'w'); im.pt(6, 3, 'w')


def aide(im):
    fleche(im); im.texte(10, 5, '?', 'b')


BOUTONS = [
    (33050, nouveau), (33051, ouvrir), 0, (33052, sauver), 0,
    (33080, point_sel), (33081, arc_sel), (33082, zone_sel), (33087, rect_sel), (33047, deselection), 0,
    (33241, coord_sommet), (57643, annuler), (33257, marquer), 0, (33012, supprimer), 0,
    (33044, saisie_point), (33046, saisie_arc), (33045, saisie_zone), 0,
    (33023, explorateur), (33243, question_ecran), (32674, distances), 0, (33043, fenetre_coord), 0,
    (33015, lambda im: loupe(im, '+')), (33016, lambda im: loupe(im, '-')), (33014, zoom_rect),
    (32691, ajuster), (33017, deplacer), (32687, zoom_precedent), (32688, zoom_suivant), (33025, rafraichir), 0,
    (33170, diviser), (33179, fermer), (33171, joindre), (33172, fusionner), (33178, deplacer_arcs), 0,
    (33190, test_courbes), (33191, test_boucles), 0,
    (33003, preferences), (33004, verrou_noeuds), (33006, auto_intersection), (33005, remplir_zones), 0,
    (33244, capture), 0, (57664, a_propos), (57669, aide),
]


def main():
    images = []
    for b in BOUTONS:
        if b:
            im = Image()
            b[1](im)
            images.append(im)
    largeur = L * len(images)
    lignes = []
    for y in range(H):
        lignes.append(''.join(''.join(im.p[y]) for im in images))
    utilisees = sorted({c for l in lignes for c in l})
    sortie = ['/* XPM */', '// Button images of toolbar 129, made by tools/dessiner_barre_outils.py.',
              'static const char* const BarreOutils129[] = {',
              f'    "{largeur} {H} {len(utilisees)} 1",']
    for c in utilisees:
        sortie.append(f'    "{c} c {COULEURS[c]}",')
    for l in lignes:
        sortie.append(f'    "{l}",')
    sortie.append('};')
    chemin = os.path.join(os.path.dirname(__file__), '..', 'resources', 'BarreOutils129.xpm')
    with open(chemin, 'w') as f:
        f.write('\n'.join(sortie) + '\n')
    print(f'{len(images)} images, {largeur} x {H}')


if __name__ == '__main__':
    main()
