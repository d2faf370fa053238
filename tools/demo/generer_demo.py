#!/usr/bin/python3
"""Generates the demonstration GIS root (data/demo) from the world's countries.

Command, from the repository root (Debian python3 and gdal-bin):

    python3 tools/demo/generer_demo.py data/demo

Source: countries-50m.json of the npm package world-atlas 2.0.2 (Natural Earth
1:50m countries as TopoJSON), kept with its LICENSE in tools/demo/source so
that the generator runs offline; fetched with `npm pack world-atlas@2.0.2`.

The topology is the TopoJSON's: a border shared by two countries is one arc.
Countries whose box meets the study extent (180 W - 180 E, 60 S - 84 N) are
kept; Antarctica lies wholly south of it. Three rings of the source run
across the 180th meridian (Russia's mainland with Chukotka, Wrangel Island,
one of Fiji's islands); each is cut there into two rings closed along the
meridian, one on each side, so that every ring lies within the extent's
single turn of longitude.

Backgrounds (tools/demo/ecrire_fonds.py, with gdal-bin and Debian's
python3-ezdxf): a BMP with its ".bpw" world file and a PNG in another
projection with its ".car" description in users/demo, an 8-bit BMP of the
mosaic's classes with a colour table in users/demo, a DXF drawing with its
".car" in base/demo/d_fgr, two masks in users/demo/d_masque, metadata pages
in base/demo/d_meta and a lines document users/demo/Graticule.

Shapefiles in users/demo (ogr2ogr, Latin-1 tables): Pays (the 1:50m
countries as polygons), Frontieres (their boundaries as polylines), Centres
(a point inside each country).

The zones document users/demo/Pays50m (the 1:50m countries as
tools/pays_zones/generer_pays.py makes them, one zone per country, rings as
ogr2ogr gives them) is copied from tests/data/pays, its header with the
database's projection as the program saves it there.

Written below the GIS root: admin/fpconf and admin/fpuser (database "Demo" at
base/demo, users "Demo user" in users/demo and "Invité" in users/invite, the
second directory made by the program's first open), and in base/demo the
dictionary, values, access file, datum and projection (WGS 1984, Mercator),
the relations Pays (zones), Limites (lines), Centres (points) and Mosaique
(pixels, rasterised by gdal_rasterize in the same Mercator), their ".dft"
files and LISEZMOI.txt.
"""

import hashlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ICI)
import ecrire_fonds  # noqa: E402
import ecrire_relations as er  # noqa: E402

SOURCE = os.path.join(ICI, "source", "countries-50m.json")
# The countries zones document that the demonstration user finds ready.
DOCUMENT_PAYS = os.path.join(ICI, "..", "..", "tests", "data", "pays", "Pays50m")
EXTENSIONS_DOCUMENT = (".car", ".arc", ".zon")
COMMANDE = "python3 tools/demo/generer_demo.py data/demo"

# Study extent in arc-minutes: west longitude, colatitude of the south edge
# (60 S), east longitude, colatitude of the north edge (84 N).
EMPRISE = (-10800, 9000, 10800, 360)
EMPRISE_DEGRES = (-180.0, -60.0, 180.0, 84.0)

A_WGS84 = 6378137.0
F_WGS84 = 1.0 / 298.257223563
E2_WGS84 = F_WGS84 * (2.0 - F_WGS84)
E_WGS84 = math.sqrt(E2_WGS84)

# Mercator (type 5) on WGS 84, central meridian 0: the projection vector.
PROJECTION = [5.0, A_WGS84, E2_WGS84] + [0.0] * 17

# The mosaic: 1000 columns over the whole turn, square pixels, 700 rows from
# 60 S northwards (beyond 84 N), in tiles of 250 x 350 pixels.
COLONNES, LIGNES = 1000, 700
COLONNES_TUILE, LIGNES_TUILE = 250, 350
RESOLUTION = 2.0 * math.pi * A_WGS84 / COLONNES

NATURES = ["Frontière", "Côte"]
NATURE_FRONTIERE, NATURE_COTE = 1, 2
DECILES = 10

NOM_BASE = "demo"
UTILISATEURS = [("Demo user", "users/demo"), ("Invité", "users/invite")]


# ---------------------------------------------------------------------------
# Source

def lire_topojson(chemin):
    with open(chemin, encoding="utf-8") as f:
        topologie = json.load(f)
    (sx, sy), (tx, ty) = topologie["transform"]["scale"], topologie["transform"]["translate"]
    arcs = []
    for arc in topologie["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    pays = []
    for g in topologie["objects"]["countries"]["geometries"]:
        polygones = [g["arcs"]] if g["type"] == "Polygon" else g["arcs"]
        pays.append({"nom": g["properties"]["name"], "polygones": polygones})
    return arcs, pays


def points_anneau(arcs, anneau):
    points = []
    for ref in anneau:
        p = arcs[ref] if ref >= 0 else arcs[~ref][::-1]
        points.extend(p if not points else p[1:])
    return points


def saute_meridien(points):
    return any(abs(b[0] - a[0]) > 180.0 for a, b in zip(points, points[1:]))


def morceaux_arc(points):
    """The arc cut where it runs across the 180th meridian: the pieces, each
    ending (and the next beginning) on the meridian at the crossing's latitude."""
    morceaux = [[points[0]]]
    for a, b in zip(points, points[1:]):
        if abs(b[0] - a[0]) > 180.0:
            m = 180.0 if a[0] > 0 else -180.0
            bx = b[0] + 360.0 if m > 0 else b[0] - 360.0
            y = a[1] if bx == a[0] else a[1] + (m - a[0]) * (b[1] - a[1]) / (bx - a[0])
            morceaux[-1].append((m, y))
            morceaux.append([(-m, y)])
        morceaux[-1].append(b)
    return [[p for i, p in enumerate(m) if i == 0 or p != m[i - 1]] for m in morceaux]


def couper_anneau(arcs, anneau, usages):
    """A ring that runs twice across the 180th meridian becomes two rings, one
    on each side, each closed along the meridian. The arcs that cross are
    coasts (used once); their pieces and the closing stretch of meridian
    become new arcs, the other arcs stay."""
    jetons = []
    for ref in anneau:
        points = arcs[ref] if ref >= 0 else arcs[~ref][::-1]
        if not saute_meridien(points):
            jetons.append(("arc", ref))
            continue
        if usages[ref if ref >= 0 else ~ref] != 1:
            raise SystemExit("a border across the 180th meridian")
        morceaux = morceaux_arc(points)
        for k, m in enumerate(morceaux):
            if k:
                jetons.append(("coupure", None))
            jetons.append(("points", m))
    coupures = [i for i, j in enumerate(jetons) if j[0] == "coupure"]
    if len(coupures) != 2:
        raise SystemExit("a ring that crosses the 180th meridian %d times" % len(coupures))
    jetons = jetons[coupures[0] + 1:] + jetons[:coupures[0]]
    milieu = [i for i, j in enumerate(jetons) if j[0] == "coupure"][0]
    anneaux = []
    for partie in (jetons[:milieu], jetons[milieu + 1:]):
        if len(partie) == 1:
            points = partie[0][1]
            arcs.append(points + [points[0]])
            anneaux.append([len(arcs) - 1])
        else:
            # The last piece, the meridian and the first piece make one arc.
            arcs.append(partie[-1][1] + partie[0][1])
            anneaux.append([len(arcs) - 1] + [j[1] for j in partie[1:-1]])
    return anneaux


def couper_antimeridien(arcs, pays):
    usages = {}
    for p in pays:
        for polygone in p["polygones"]:
            for anneau in polygone:
                for ref in anneau:
                    a = ref if ref >= 0 else ~ref
                    usages[a] = usages.get(a, 0) + 1
    for p in pays:
        nouveaux = []
        for polygone in p["polygones"]:
            if not any(saute_meridien(arcs[r if r >= 0 else ~r]) for anneau in polygone for r in anneau):
                nouveaux.append(polygone)
                continue
            if len(polygone) != 1:
                raise SystemExit("%s: a ring with holes across the 180th meridian" % p["nom"])
            nouveaux += [[a] for a in couper_anneau(arcs, polygone[0], usages)]
        p["polygones"] = nouveaux


# ---------------------------------------------------------------------------
# Measures on the WGS 84 ellipsoid

def q_authalique(phi):
    s = math.sin(phi)
    return (1.0 - E2_WGS84) * (s / (1.0 - E2_WGS84 * s * s) -
                               1.0 / (2.0 * E_WGS84) * math.log((1.0 - E_WGS84 * s) / (1.0 + E_WGS84 * s)))


def aire_arc(points):
    """The arc's share of the area (m2) of the zone on its left: the
    trapezoids of the cylindrical equal-area projection."""
    s = 0.0
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        s += (math.radians(xa) - math.radians(xb)) * (q_authalique(math.radians(ya)) +
                                                        q_authalique(math.radians(yb))) / 2.0
    return s * A_WGS84 * A_WGS84 / 2.0


def longueur_arc(points):
    """Length in metres, each segment measured with the radii of curvature of
    its middle latitude."""
    total = 0.0
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        phi = math.radians((ya + yb) / 2.0)
        w = 1.0 - E2_WGS84 * math.sin(phi) ** 2
        m = A_WGS84 * (1.0 - E2_WGS84) / w ** 1.5
        n = A_WGS84 / math.sqrt(w)
        total += math.hypot(m * math.radians(yb - ya), n * math.cos(phi) * math.radians(xb - xa))
    return total


def aire_plane(points):
    return sum(xa * yb - xb * ya for (xa, ya), (xb, yb) in zip(points, points[1:])) / 2.0


def mercator(lon, lat):
    return er.projeter(PROJECTION, lon * 60.0, 5400.0 - lat * 60.0)


def document(lon, lat):
    return lon * 60.0 - EMPRISE[0], EMPRISE[1] - (5400.0 - lat * 60.0)


# ---------------------------------------------------------------------------
# Names

def cle_tri(nom):
    return unicodedata.normalize("NFKD", nom).encode("ascii", "ignore").decode().lower()


def noms_courts(noms):
    """Names cut to 16 CP1252 bytes, without the blanks a cut may leave at the
    end (the value records pad with blanks); a cut name met before gets "~2",
    "~3"... in its last bytes."""
    pris = set()
    sortie = []
    for nom in noms:
        court = nom.encode("cp1252")[:16].decode("cp1252").rstrip()
        k = 2
        while court in pris:
            suffixe = "~%d" % k
            court = nom.encode("cp1252")[:16 - len(suffixe)].decode("cp1252").rstrip() + suffixe
            k += 1
        pris.add(court)
        sortie.append(court)
    return sortie


# ---------------------------------------------------------------------------
# Interior points

def candidats_interieurs(arcs, pays):
    """Points inside the country: the middles of the widest runs inside its
    polygons along several parallels, widest first."""
    candidats = []
    for polygone in pays["polygones"]:
        anneaux = [points_anneau(arcs, a) for a in polygone]
        ys = [y for x, y in anneaux[0]]
        ymin, ymax = min(ys), max(ys)
        for k in (0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8, 0.1, 0.9):
            y = ymin + k * (ymax - ymin)
            while any(py == y for a in anneaux for _, py in a):
                y += 1e-9
            xs = []
            for anneau in anneaux:
                for (xa, ya), (xb, yb) in zip(anneau, anneau[1:]):
                    if (ya > y) != (yb > y):
                        xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for xa, xb in zip(xs[0::2], xs[1::2]):
                candidats.append((xb - xa, (xa + xb) / 2.0, y))
    candidats.sort(key=lambda c: -c[0])
    return [(x, y) for _, x, y in candidats]


def pixel(lon, lat):
    x, y = mercator(lon, lat)
    return (int(math.floor((y - mercator(0.0, EMPRISE_DEGRES[1])[1]) / RESOLUTION)),
            int(math.floor((x + math.pi * A_WGS84) / RESOLUTION)))


# ---------------------------------------------------------------------------
# Representation files

def couleur(r, g, b):
    return "%X" % (r | g << 8 | b << 16)


def police_arial():
    return ["-8 0 0 0 400 0 0 0 0 0 0 0 0", "Arial"]


RAMPE_SURFACE = [(255, 255, 204), (255, 237, 160), (254, 217, 118), (254, 178, 76), (253, 141, 60),
                 (252, 78, 42), (227, 26, 28), (189, 0, 38), (128, 0, 38), (84, 0, 26)]
RAMPE_CLASSE = [(247, 252, 245), (229, 245, 224), (199, 233, 192), (161, 217, 155), (116, 196, 118),
                (65, 171, 93), (35, 139, 69), (0, 109, 44), (0, 80, 30), (0, 60, 20)]


def dft_pays(maximum):
    contour = couleur(64, 64, 64) + " 0 5.000000"
    lignes = ["0", "1", "Pays", "1", "1", "Surface", "0", "0.000000 %f" % maximum, "1 100 1",
              str(len(RAMPE_SURFACE))]
    lignes += [couleur(*c) for c in RAMPE_SURFACE]
    lignes += ["0.000000 1.000000", couleur(240, 240, 240) + " 0 100 10 1000 10", "0",
               "1", contour, "", "1 1 1", contour, contour, contour]
    lignes += ["0"] * 8
    return lignes + ["0", "0"]


def dft_limites():
    lignes = ["0", "0", "1", "Limites", "3", couleur(0, 0, 0) + " 0 5.000000", "aucun",
              "0.000000 1.000000", "0 5.000000 5.000000", "Nature", str(len(NATURES)),
              NATURES[0], NATURES[0], couleur(192, 0, 0) + " 2 15.000000",
              NATURES[1], NATURES[1], couleur(0, 96, 192) + " 0 10.000000"]
    lignes += ["0"] * 9
    return lignes + ["0"]


def dft_centres():
    lignes = ["0", "0", "0", "1", "Centres", "1", "0", "1", "2",
              couleur(255, 255, 0) + " " + couleur(0, 0, 0), "1 15.000000 150.000000", "aucun",
              "0.000000 1.000000 1.000000", "0 0 100.000000 400.000000 400.000000", "aucun", "0",
              "1", "Nom", "0 -200", "16 1 2", couleur(0, 0, 0) + " 60"]
    lignes += police_arial()
    lignes += ["0", "0", "0"]
    return lignes + ["0"] * 6


def dft_mosaique():
    lignes = ["1", "Mosaique", "Classe", "1", "0", "1.000000 %f" % DECILES, "1 0", str(len(RAMPE_CLASSE))]
    lignes += [couleur(*c) for c in RAMPE_CLASSE]
    lignes += ["315 15 2.000000", "0"] + ["0"] * 9
    return lignes + ["0", "0", "0"]


# ---------------------------------------------------------------------------

def composantes(n, voisins):
    parent = list(range(n))

    def racine(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    for a, b in voisins:
        parent[racine(a)] = racine(b)
    groupes = {}
    for i in range(n):
        groupes.setdefault(racine(i), []).append(i)
    return list(groupes.values())


def rasteriser(chemin_geojson, dossier):
    y0 = mercator(0.0, EMPRISE_DEGRES[1])[1]
    x0 = -math.pi * A_WGS84
    sortie = os.path.join(dossier, "pays.bin")
    subprocess.run(["gdal_rasterize", "-q", "-a", "zone", "-te", "%.9f" % x0, "%.9f" % y0,
                    "%.9f" % (x0 + COLONNES * RESOLUTION), "%.9f" % (y0 + LIGNES * RESOLUTION),
                    "-ts", str(COLONNES), str(LIGNES), "-ot", "UInt16", "-init", "0", "-of", "ENVI",
                    chemin_geojson, sortie], check=True)
    with open(sortie, "rb") as f:
        octets = f.read()
    # Rows from the north; the mosaic keeps them from the south.
    valeurs = [int.from_bytes(octets[2 * i:2 * i + 2], "little") for i in range(COLONNES * LIGNES)]
    return [valeurs[(LIGNES - 1 - r) * COLONNES:(LIGNES - r) * COLONNES] for r in range(LIGNES)]


def generer(racine):
    arcs, tous_pays = lire_topojson(SOURCE)
    x0, y0, x1, y1 = EMPRISE_DEGRES

    def dans_emprise(p):
        points = [q for poly in p["polygones"] for anneau in poly for r in anneau for q in arcs[r if r >= 0 else ~r]]
        return (min(q[0] for q in points) <= x1 and max(q[0] for q in points) >= x0 and
                min(q[1] for q in points) <= y1 and max(q[1] for q in points) >= y0)

    pays = [p for p in tous_pays if dans_emprise(p)]
    couper_antimeridien(arcs, pays)

    # Which country lies on the left of each arc as stored.
    occurrences = {}
    for i, p in enumerate(pays):
        for polygone in p["polygones"]:
            for k, anneau in enumerate(polygone):
                interieur_gauche = (aire_plane(points_anneau(arcs, anneau)) > 0) == (k == 0)
                for ref in anneau:
                    a = ref if ref >= 0 else ~ref
                    occurrences.setdefault(a, []).append((i, (ref >= 0) == interieur_gauche))
    for a, occ in occurrences.items():
        if len(occ) > 2 or (len(occ) == 2 and (occ[0][0] == occ[1][0] or occ[0][1] == occ[1][1])):
            raise SystemExit("arc %d: not a border between two countries" % a)

    noms = noms_courts([p["nom"] for p in pays])
    groupes = composantes(len(pays), [(o[0][0], o[1][0]) for o in occurrences.values() if len(o) == 2])
    groupes = [sorted(g, key=lambda i: cle_tri(pays[i]["nom"])) for g in groupes]
    groupes.sort(key=lambda g: (-len(g), cle_tri(pays[g[0]]["nom"])))
    ordre = [i for g in groupes for i in g]
    zone = {i: er.ZONE_PREMIERE + k for k, i in enumerate(ordre)}
    valeurs_noms = sorted(noms, key=cle_tri)
    numero_nom = {n: k + 1 for k, n in enumerate(valeurs_noms)}

    # Arcs oriented with a zone on the left: outside 2 on the right, or the
    # greater zone number of the two.
    arcs_doc, natures, longueurs = [], [], []
    aire = [0.0] * len(pays)
    for a in sorted(occurrences):
        occ = occurrences[a]
        points = arcs[a]
        if len(occ) == 1:
            i, gauche = occ[0]
            if not gauche:
                points = points[::-1]
            gauche_droite = (zone[i], 2)
            aire[i] += aire_arc(points)
        else:
            (i, gi), (j, _) = occ
            if zone[i] > zone[j]:
                i, j, gi = j, i, not gi
            if not gi:
                points = points[::-1]
            gauche_droite = (zone[i], zone[j])
            aire[i] += aire_arc(points)
            aire[j] -= aire_arc(points)
        arcs_doc.append({"sommets": [document(x, y) for x, y in points],
                         "gauche": gauche_droite[0], "droite": gauche_droite[1]})
        natures.append(NATURE_FRONTIERE if len(occ) == 2 else NATURE_COTE)
        longueurs.append(longueur_arc(points) / 1000.0)
    surfaces = [s / 1e6 for s in aire]
    if min(surfaces) <= 0:
        raise SystemExit("a country with no area: the arcs' sides are wrong")

    # Blocks: the groups of bordering countries, named after their largest.
    def nom_groupe(g):
        return noms[max(g, key=lambda i: surfaces[i])]

    position = {i: k for k, i in enumerate(ordre)}
    blocs_zones = [{"nom": nom_groupe(g), "objets": [position[i] for i in g]} for g in groupes]
    objets_zones = [{"zone": zone[i], "point": None, "valeurs": [numero_nom[noms[i]], surfaces[i]]}
                    for i in ordre]
    nom_attribut = {"nom": "Nom", "type": 1, "valeurs": valeurs_noms, "description": "Nom du pays"}
    surface_attribut = {"nom": "Surface", "type": 2, "description": "Surface (km2)"}
    relation_pays = {"nom": "Pays", "type": 4, "fichiers": ["pays_ind", "pays_enr", "pays_geo"],
                     "attributs": [nom_attribut, surface_attribut], "arcs": arcs_doc,
                     "objets": objets_zones, "blocs": blocs_zones, "dft": None}

    # The mosaic of the countries, from the zones' polygons in Mercator.
    description = {"nom": NOM_BASE, "titre": NOM_BASE, "emprise": list(EMPRISE), "datum": "WGS 1984",
                   "projection": PROJECTION, "relations": [relation_pays]}
    with tempfile.TemporaryDirectory() as temporaire:
        base = er.Base(description)
        er.ecrire_geojson(base, relation_pays, temporaire)
        grille_zones = rasteriser(os.path.join(temporaire, "Pays.geojson"), temporaire)

    # A point inside each country, smallest first, on a pixel of its own when
    # one can be had; the point's pixel then takes its country.
    pris = {}
    points = {}
    for i in sorted(range(len(pays)), key=lambda i: surfaces[i]):
        candidats = candidats_interieurs(arcs, pays[i])
        libres = [c for c in candidats if pixel(*c) not in pris]
        siens = [c for c in libres if grille_zones[pixel(*c)[0]][pixel(*c)[1]] == zone[i]]
        choix = (siens or libres or candidats)[0]
        points[i] = choix
        pris.setdefault(pixel(*choix), i)
    for (r, c), i in pris.items():
        grille_zones[r][c] = zone[i]
    for k, i in enumerate(ordre):
        objets_zones[k]["point"] = document(*points[i])

    rang = {i: k for k, i in enumerate(sorted(range(len(pays)), key=lambda i: surfaces[i]))}
    decile = {zone[i]: rang[i] * DECILES // len(pays) + 1 for i in range(len(pays))}
    nom_de_zone = {zone[i]: numero_nom[noms[i]] for i in range(len(pays))}
    tuiles = []
    for tr in range(LIGNES // LIGNES_TUILE):
        for tc in range(COLONNES // COLONNES_TUILE):
            lignes = [grille_zones[tr * LIGNES_TUILE + r][tc * COLONNES_TUILE:(tc + 1) * COLONNES_TUILE]
                      for r in range(LIGNES_TUILE)]
            tuiles.append({"x": -math.pi * A_WGS84 + tc * COLONNES_TUILE * RESOLUTION,
                           "y": mercator(0.0, EMPRISE_DEGRES[1])[1] + tr * LIGNES_TUILE * RESOLUTION,
                           "donnees": {"Pays": bytes(nom_de_zone.get(z, 0) for l in lignes for z in l),
                                       "Classe": bytes(decile.get(z, 0) for l in lignes for z in l)}})

    relation_pays["dft"] = dft_pays(math.ceil(max(surfaces) / 1e6) * 1e6)
    blocs_lignes = []
    vus = set()
    for g, bloc in zip(groupes, blocs_zones):
        zones_g = {zone[i] for i in g}
        lignes = [k for k, arc in enumerate(arcs_doc) if arc["gauche"] in zones_g]
        vus.update(lignes)
        blocs_lignes.append({"nom": bloc["nom"], "objets": lignes})
    assert len(vus) == len(arcs_doc)
    relation_limites = {"nom": "Limites", "type": 2, "fichiers": ["lim_ind", "lim_enr", "lim_geo"],
                        "attributs": [{"nom": "Nature", "type": 1, "valeurs": NATURES,
                                       "description": "Frontière ou côte"},
                                      {"nom": "Longueur", "type": 2, "description": "Longueur (km)"}],
                        "arcs": arcs_doc, "blocs": blocs_lignes, "dft": dft_limites(),
                        "objets": [{"arc": k, "valeurs": [natures[k], longueurs[k]]}
                                   for k in range(len(arcs_doc))]}
    # The perimeter of a country: its arcs, each on both sides of a border.
    perimetres = {}
    for k, arc in enumerate(arcs_doc):
        for z in {arc["gauche"], arc["droite"]}:
            perimetres[z] = perimetres.get(z, 0.0) + longueurs[k]
    relation_centres = {"nom": "Centres", "type": 3, "fichiers": ["cen_ind", "cen_enr", ""],
                        "attributs": [dict(nom_attribut, description="Nom du pays"),
                                      surface_attribut,
                                      {"nom": "Perimetre", "type": 2, "description": "Périmètre (km)"},
                                      {"nom": "Latitude", "type": 3, "description": "Latitude du point (degrés)"}],
                        "objets": [{"point": objets_zones[k]["point"],
                                    "valeurs": objets_zones[k]["valeurs"] + [perimetres[zone[i]], points[i][1]]}
                                   for k, i in enumerate(ordre)],
                        "blocs": blocs_zones, "dft": dft_centres()}
    relation_mosaique = {"nom": "Mosaique", "type": 5, "repertoire": "base/" + NOM_BASE,
                         "attributs": [dict(nom_attribut, nom="Pays", description="Pays du pixel"),
                                       {"nom": "Classe", "type": 6, "nombre_valeurs": DECILES,
                                        "description": "Décile de la surface du pays"}],
                         "mosaique": {"resolution": RESOLUTION, "colonnes": COLONNES_TUILE,
                                      "lignes": LIGNES_TUILE, "projection": PROJECTION, "tuiles": tuiles},
                         "dft": dft_mosaique()}

    tout = lambda r: {"relation": r["nom"], "attributs": [a["nom"] for a in r["attributs"]]}  # noqa: E731
    relations = [relation_pays, relation_limites, relation_centres, relation_mosaique]
    description["relations"] = relations
    description["vues"] = [
        {"nom": "tous", "drapeau": 0, "relations": [tout(r) for r in relations]},
        {"nom": "pays", "drapeau": 0, "groupes": ["Frontières et centres"], "codes": "bgbbf",
         "relations": [{"relation": "Pays", "attributs": ["Nom", "Surface"], "groupes": ["Mesures"],
                        "codes": "bgbf"},
                       tout(relation_limites), tout(relation_centres)]},
        {"nom": "adm", "drapeau": 1,
         "relations": [{"relation": "Pays", "attributs": ["Surface", "Nom"]}, tout(relation_limites),
                       tout(relation_centres), tout(relation_mosaique)]},
    ]

    dossier_base = os.path.join(racine, "base", NOM_BASE)
    er.ecrire_base(description, dossier_base, dossier_mosaiques=racine)
    ecrire_administration(racine, {pays[i]["nom"]: points[i] for i in range(len(pays))})
    ecrire_fonds.ecrire_fonds(racine, er.Base(description), relation_pays, relation_limites, relation_centres,
                              relations, PROJECTION, E2_WGS84, EMPRISE,
                              "Natural Earth 1:50m countries (world-atlas 2.0.2)", er.ecrire_geojson)
    ecrire_lisezmoi(dossier_base, len(pays), len(arcs_doc), len(groupes))
    return pays, noms


def ecrire_entete_document(source, destination):
    """A document's header as the program saves it in the demonstration
    database: the source's keyword lines, then the database's projection
    vector (Mercator), every line ended by CR LF."""
    with open(source, "rb") as f:
        lignes = f.read().decode("ascii").replace("\r\n", "\n").split("\n")
    entete = lignes[:lignes.index(".Projection") + 1]
    with open(destination, "w", encoding="ascii", newline=ecrire_fonds.FIN_DE_LIGNE_PROGRAMME) as f:
        f.write("\n".join(entete) + "\n")
        f.write("".join("%.15f\n" % v for v in PROJECTION))


def ecrire_administration(racine, points):
    os.makedirs(os.path.join(racine, "admin"), exist_ok=True)
    with open(os.path.join(racine, "admin", "fpconf"), "wb") as f:
        f.write(b"0\n" * 19 + b"Vantrel demonstration GIS\n1\nDemo\nbase/demo\n0\n")
    with open(os.path.join(racine, "admin", "fpuser"), "wb") as f:
        f.write(b"%d\n" % len(UTILISATEURS))
        for nom, dossier in UTILISATEURS:
            f.write(nom.encode("cp1252") + b"\n" + dossier.encode("cp1252") + b"\n" + b"0\n" * 4)
    os.makedirs(os.path.join(racine, "users", "demo"), exist_ok=True)
    with open(os.path.join(racine, "users", "demo", "LISEZMOI.txt"), "w", encoding="ascii") as f:
        f.write("The demonstration user's directory: preferences and work files go here.\n"
                "Shapefiles for Document > Import > Shapefile and Document > Split > Shapefile:\n"
                "Pays (countries, polygons), Frontieres (their boundaries, polylines) and\n"
                "Centres (a point inside each country), with the fields id and name.\n")
    for extension in EXTENSIONS_DOCUMENT:
        destination = os.path.join(racine, "users", "demo", os.path.basename(DOCUMENT_PAYS) + extension)
        if extension == ".car":
            ecrire_entete_document(DOCUMENT_PAYS + extension, destination)
        else:
            shutil.copyfile(DOCUMENT_PAYS + extension, destination)
    ecrire_shapefiles(os.path.join(racine, "users", "demo"), points)


# The Shapefile set of Document > Import > Shapefile and Split > Shapefile:
# the 1:50m countries as polygons, their boundaries as polylines and a point
# inside each, in Latin-1 as the program reads ".dbf" texts.
SHAPEFILES = [
    ("Pays", None),
    ("Frontieres", "SELECT ST_Boundary(geometry) AS geometry, id, name FROM \"countries-50m\""),
    ("Centres", "SELECT {point} AS geometry, id, name FROM \"countries-50m\""),
]


def point_par_pays(points):
    """The SQL point of each country: the database's own interior point where
    it has one. GEOS's ST_PointOnSurface is wrong on the polygons that cross
    the 180th meridian (Russia's lands in the Norwegian Sea, and ST_MakeValid
    does not help), whereas the database's points are taken inside the
    polygons once cut at that meridian. A country outside the study extent
    keeps ST_PointOnSurface."""
    cas = " ".join("WHEN '%s' THEN MakePoint(%r, %r, 4326)" % (nom.replace("'", "''"), x, y)
                   for nom, (x, y) in sorted(points.items()))
    return "CASE name %s ELSE ST_PointOnSurface(geometry) END" % cas


def ecrire_shapefiles(dossier, points):
    source = os.path.join(os.path.dirname(DOCUMENT_PAYS), "countries-50m.shp")
    for nom, requete in SHAPEFILES:
        for extension in (".shp", ".shx", ".dbf", ".prj", ".cpg"):
            chemin = os.path.join(dossier, nom + extension)
            if os.path.exists(chemin):
                os.remove(chemin)
        commande = ["ogr2ogr", "-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-lco", "ENCODING=ISO-8859-1"]
        if requete:
            requete = requete.replace("{point}", point_par_pays(points))
            commande += ["-dialect", "SQLite", "-sql", requete]
            commande += ["-nlt", "MULTILINESTRING" if nom == "Frontieres" else "POINT"]
        subprocess.run(commande + [os.path.join(dossier, nom + ".shp"), source], check=True)


def ecrire_lisezmoi(dossier, pays, arcs, blocs):
    with open(SOURCE, "rb") as f:
        empreinte = hashlib.sha256(f.read()).hexdigest()
    texte = """The demonstration database "demo".

Made by the command (from the repository root, with Debian's python3 and
gdal-bin):

    {commande}

from countries-50m.json of the npm package world-atlas 2.0.2 (Natural Earth
1:50m countries as TopoJSON; ISC licence, copy in tools/demo/source/LICENSE),
sha256 {empreinte}.

Study extent 180 W - 180 E, 60 S - 84 N; datum WGS 1984 (demo_Datum.txt);
projection Mercator on WGS 84, central meridian 0 (demo_Projection.txt).
Views: "tous" (everything), "pays" (with groups), "adm" (not listed).

Relations:
- Pays, zones: {pays} countries, zone numbers from 20, {blocs} blocks (groups
  of bordering countries); attributes Nom (name, cut to 16 characters) and
  Surface (km2 on the WGS 84 ellipsoid). Files pays_ind, pays_enr, pays_geo.
- Limites, lines: the {arcs} arcs of Pays (a shared border is one arc, with
  the smaller zone number on its left, the outside 2 right of a coast);
  attributes Nature (Frontiere / Cote) and Longueur (km). Files lim_ind,
  lim_enr, lim_geo.
- Centres, points: a point inside each country; attributes Nom, Surface,
  Perimetre (km, the lengths of the country's arcs) and Latitude (degrees,
  of the point). Files cen_ind, cen_enr.
- Mosaique, pixels: Mosaique/, 1000 x 700 pixels of 40 km in 8 tiles, the
  countries rasterised by gdal_rasterize in the same Mercator, each country's
  point stamped on its pixel; attributes Pays (the name's value number) and
  Classe (decile of the country's surface, 1 smallest to 10).
Each relation has its representation file <relation>.dft and its metadata
page d_meta/<relation>.htm.

Backgrounds (tools/demo/ecrire_fonds.py; GDAL's gdal_rasterize, ogr2ogr and
gdal_translate, and python3-ezdxf for the drawing):
- d_fgr/Capitales.dxf (AutoCAD R12) and Capitales.car (datum, Mercator):
  points, circles, arcs and names of the 24 largest countries, a frame and
  a few lines; d_fgr/Contenu.txt lists it for remote access.
- ../../users/demo/Europe.bmp placed by its world file Europe.bpw (Mercator
  as the database), and Afrique.png placed by its description Afrique.car in
  the plate carree (projection type 1): land, sea and borders.
- ../../users/demo/Classe.bmp: the mosaic's classes at half size, an 8-bit
  BMP whose colour table is a source of display palette colours.
- ../../users/demo/d_masque: the masks Europe and Afrique (.car, .msk, .arc).
- ../../users/demo/Graticule.car and Graticule.lg: a lines document of
  parallels and meridians valued by their degree.
- ../../users/demo/Pays50m.car, .arc and .zon: the 1:50m countries as a
  zones document, one zone per country keyed by its name, copied from
  tests/data/pays (see its README), the header with the database's
  projection as the program saves it here.

Files for Document > Import (tools/demo/ecrire_imports.py), in ../../imports:
- Pays.csv: a point inside each country (ogr2ogr, ST_PointOnSurface),
  "X;Y;nom" in degrees with a header row: delimiter ";", header row ticked,
  X Longitude field 1, Y Latitude field 2, key field 3.
- Limites.txt: the borders and coasts simplified to 10 km, a vertex count
  and the nature as key, then the vertices in the database's Mercator.
- Troncons.txt: each border from end to end, nature then latitude and
  longitude of both ends in degrees, tab-separated (sections, key ticked).
- Pays.dxf: AutoCAD R12 in the Mercator, layers Frontieres and Cotes
  (POLYLINE) and Centres (POINT and TEXT of each country).
- Ancien.car and Ancien.pt: a version-1 points document of the countries'
  points, in table units of 200 m from 180 W 60 S, keyed by their names.
""".format(commande=COMMANDE, empreinte=empreinte, pays=pays, arcs=arcs, blocs=blocs)
    with open(os.path.join(dossier, "LISEZMOI.txt"), "w", encoding="ascii") as f:
        f.write(texte)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: %s GIS_ROOT\n" % COMMANDE.split()[1])
        return 2
    pays, noms = generer(sys.argv[1])
    print("%d countries written to %s" % (len(pays), sys.argv[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
