#!/usr/bin/python3
"""Writes a GIS database in the program's file formats from a description.

The program reads GIS databases but never writes their relations; this module
is the one writer, used by the demonstration database generator
(generer_demo.py) and by tests that need relation fixtures. It writes:

  base            the dictionary: 80-byte text records (header, description,
                  one block per relation: the relation record, then one
                  record per attribute)
  valeurs         16-byte value texts of the nominal attributes
  fpacc           the access file, version 9, with its external views
  <nom>_Datum.txt, <nom>_Projection.txt
  relation files  index (82-byte text lines), records, geometry (48-byte
                  blocks), for zones (type 4), lines (type 2), points (type 3)
  <relation>.dft  default representations, given as text lines
  mosaics         descriptor, tile index and pixel data of pixel relations

and, on request, the zones, lines and points of each relation as GeoJSON in
the ground coordinates of the database's projection (for gdal_rasterize and
ogrinfo to work on exactly the same geometry).

Description (a dict, or a JSON file for the command line):

  {"nom": "demo",                   database name: fpacc header, file names
   "titre": "demo",                 name in the dictionary's description
   "emprise": [x0, y0, x1, y1],     study extent, whole arc-minutes: west
                                    longitude, colatitude of the origin (south)
                                    edge, east longitude, colatitude of the
                                    opposite edge
   "datum": "WGS 1984",
   "projection": [20 numbers],      the projection vector (type 1 or 5 for
                                    GeoJSON output)
   "estampille": 12345,             optional; else a checksum of the dictionary
   "relations": [...],
   "vues": [...]}                   optional; else one view "tous" of everything

Relations (coordinates are document coordinates: arc-minute offsets from the
extent's origin, x eastwards, y northwards):

  {"nom": "Pays", "type": 4, "fichiers": ["pays_ind", "pays_enr", "pays_geo"],
   "attributs": [{"nom": "Nom", "type": 1, "valeurs": ["A", "B"],
                  "description": "..."},
                 {"nom": "Surface", "type": 2, "description": "km2"}],
   "arcs": [{"sommets": [[x, y], ...], "gauche": 20, "droite": 2}],
   "objets": [...], "blocs": [...], "dft": ["line", ...]}

  An arc of more than 5,000 vertices, which the program refuses, is written
  only when it says "trop_long": true (a fixture of that refusal).

  type 4 objects: {"zone": 20, "point": [x, y], "valeurs": [1, 2.5]}
  type 2 objects: {"arc": 0, "point": [x, y] (optional), "valeurs": [...]}
  type 3 objects: {"point": [x, y], "valeurs": [...]}
  type 1 objects: {"valeurs": [...]} (the record file alone, the second name)
  type 5: {"repertoire": "base/demo", "mosaique": {"resolution": r,
           "colonnes": c, "lignes": l, "projection": [20 numbers],
           "tuiles": [{"x": X0, "y": Y0, "donnees": {"attribute": bytes}}]}}
           (the tile's pixels, rows from south to north, each from west to
           east: bytes, or in JSON a list of byte values or a base64 text)

A nominal value is its 1-based number in the attribute's list, None (or a
missing entry) is the missing value. Blocks are {"nom": "...", "objets":
[object indexes]}; a zone block holds the arcs of its zones and no arc may
join two blocks; a line block holds the arcs of its lines. Without "blocs" a
relation is one block. Attributes with the same value list share their
records of "valeurs".

Views: {"nom": "tous", "drapeau": 0, "codes": "bbb", "groupes": ["..."],
        "relations": [{"relation": "Pays", "attributs": ["Nom", "Surface"],
                       "codes": "bb", "groupes": []}]}

Command line: ecrire_relations.py description.json DIRECTORY [--geojson DIR]
[--racine GIS_ROOT]. A pixel relation's directory is relative to the GIS
root: with --racine its mosaic goes below that root at that place, without
it into the database directory.
"""

import base64
import json
import math
import os
import struct
import sys
import zlib

LONGUEUR_ENREGISTREMENT = 80
LONGUEUR_VALEUR = 16
LONGUEUR_LIGNE_INDEX = 82
OCTETS_BLOC_GEOMETRIE = 48
VALEUR_MANQUANTE = -1e30
VERSION_FPACC = 9

TYPE_TABLE = 1
TYPE_LIGNES = 2
TYPE_POINTS = 3
TYPE_ZONES = 4
TYPE_PIXELS = 5
TYPES_NOMINAUX = (1, 5)

ZONE_PREMIERE = 20
SOMMETS_MAX = 5000


class ErreurDescription(Exception):
    pass


# ---------------------------------------------------------------------------
# Fixed-width CP1252 fields

def texte(valeur):
    return valeur.encode("cp1252")


def champ(valeur, largeur):
    """A CP1252 text cut to `largeur` bytes and padded with blanks."""
    octets = texte(valeur)[:largeur]
    return octets + b" " * (largeur - len(octets))


def entier(valeur, largeur):
    octets = b"%*d" % (largeur, valeur)
    if len(octets) != largeur:
        raise ErreurDescription("%d does not fit in %d columns" % (valeur, largeur))
    return octets


def enregistrement(*morceaux):
    ligne = b"".join(morceaux)
    if len(ligne) > LONGUEUR_ENREGISTREMENT:
        raise ErreurDescription("dictionary record longer than 80 bytes")
    return ligne + b" " * (LONGUEUR_ENREGISTREMENT - len(ligne))


def f32(v):
    """The value as the 4-byte float that the files store."""
    return struct.unpack("<f", struct.pack("<f", v))[0]


# ---------------------------------------------------------------------------
# Projections: ground coordinates of the GeoJSON output (the program's own
# formulas for the geographic and Mercator types)

RADIANS_PAR_MINUTE = math.pi / 10800.0


def replier(v):
    if v > 10800.0:
        return v - 21600.0
    if v < -10800.0:
        return v + 21600.0
    return v


def projeter(vecteur, longitude, colatitude):
    """Geographic arc-minutes to ground coordinates."""
    type_projection = int(vecteur[0])
    a = vecteur[1]
    e2 = vecteur[2]
    dl = replier(longitude - vecteur[4])
    x = dl * RADIANS_PAR_MINUTE * a
    if type_projection == 5:
        sud = colatitude > 5400.0
        phi = ((colatitude - 5400.0) if sud else (5400.0 - colatitude)) * RADIANS_PAR_MINUTE
        e = math.sqrt(e2)
        es = e * math.sin(phi)
        v = a * (math.log(math.tan(math.pi / 4.0 + phi / 2.0)) - e / 2.0 * math.log((1.0 + es) / (1.0 - es)))
        return x, (-v if sud else v)
    if type_projection == 1:
        return x, (5400.0 - colatitude) * RADIANS_PAR_MINUTE * a
    raise ErreurDescription("GeoJSON output knows projection types 1 and 5 only")


# ---------------------------------------------------------------------------
# Description helpers

class Base:
    def __init__(self, description):
        self.d = description
        self.nom = description["nom"]
        self.emprise = [int(v) for v in description["emprise"]]
        self.relations = description["relations"]
        if len(self.relations) > 799:
            raise ErreurDescription("more than 799 relations")
        self.par_nom = {}
        for numero, relation in enumerate(self.relations, 1):
            if relation["nom"] in self.par_nom:
                raise ErreurDescription("two relations named %s" % relation["nom"])
            self.par_nom[relation["nom"]] = (numero, relation)
        self.premieres_valeurs = {}
        self.valeurs = []
        for relation in self.relations:
            for attribut in relation["attributs"]:
                if attribut["type"] in TYPES_NOMINAUX:
                    cle = tuple(attribut["valeurs"])
                    if cle not in self.premieres_valeurs:
                        self.premieres_valeurs[cle] = len(self.valeurs) + 1
                        self.valeurs.extend(cle)

    def document_vers_geo(self, x, y):
        return replier(self.emprise[0] + x), self.emprise[1] - y

    def document_vers_terrain(self, x, y):
        return projeter(self.d["projection"], *self.document_vers_geo(x, y))


# ---------------------------------------------------------------------------
# Dictionary, values, access file, datum and projection

def ecrire_dictionnaire(base, dossier):
    enregistrements = []
    for relation in base.relations:
        attributs = relation["attributs"]
        if len(attributs) > 299:
            raise ErreurDescription("more than 299 attributes in %s" % relation["nom"])
        tete = [champ(relation["nom"], 16), entier(relation["type"], 1), entier(len(attributs), 4), b" " * 4]
        if relation["type"] == TYPE_PIXELS:
            tete.append(champ(relation["repertoire"], 55))
        else:
            fichiers = list(relation.get("fichiers", [])) + ["", "", ""]
            tete += [champ(fichiers[0], 8), champ(fichiers[1], 8), champ(fichiers[2], 8), entier(1, 8)]
            if relation["type"] in (2, 4, 6, 7):
                tete.append(entier(1, 8))
        enregistrements.append(enregistrement(*tete))
        for attribut in attributs:
            if attribut["type"] in TYPES_NOMINAUX:
                nombre = len(attribut["valeurs"])
                premiere = base.premieres_valeurs[tuple(attribut["valeurs"])]
            else:
                nombre = attribut.get("nombre_valeurs", 0)
                premiere = 0
            enregistrements.append(enregistrement(
                champ(attribut["nom"], 16), entier(attribut["type"], 1), entier(nombre, 8),
                entier(premiere, 8), b" " * 7, champ(attribut.get("description", "aucune"), 40)))
    x0, y0, x1, y1 = base.emprise
    description = enregistrement(champ(base.d.get("titre", base.nom), 12), entier(len(base.relations), 4),
                                 entier(x0, 6), entier(y0, 6), entier(x1, 6), entier(y1, 6), entier(1, 8))
    corps = description + b"".join(enregistrements)
    estampille = base.d.get("estampille", zlib.crc32(corps) % 100000000)
    entete = enregistrement(b"DICOBASE", entier(1, 4), b" " * 13, entier(estampille, 8))
    with open(os.path.join(dossier, "base"), "wb") as f:
        f.write(entete + corps)


def ecrire_valeurs(base, dossier):
    with open(os.path.join(dossier, "valeurs"), "wb") as f:
        for v in base.valeurs:
            f.write(champ(v, LONGUEUR_VALEUR))


def codes_plats(n):
    return "b" * n


def verifier_codes(codes, nombre, groupes, quoi):
    if len(codes) != nombre + 2 * len(groupes):
        raise ErreurDescription("%s: %d codes for %d items and %d groups" % (quoi, len(codes), nombre, len(groupes)))
    if codes.count("b") != nombre or codes.count("g") != len(groupes) or codes.count("f") != len(groupes):
        raise ErreurDescription("%s: codes %s" % (quoi, codes))


def ecrire_fpacc(base, dossier):
    vues = base.d.get("vues")
    if vues is None:
        vues = [{"nom": "tous", "drapeau": 0,
                 "relations": [{"relation": r["nom"], "attributs": [a["nom"] for a in r["attributs"]]}
                               for r in base.relations]}]
    sortie = [champ(base.nom, 32), entier(len(vues), 6), entier(VERSION_FPACC, 6)]
    for vue in vues:
        entrees = vue["relations"]
        groupes = vue.get("groupes", [])
        codes = vue.get("codes", codes_plats(len(entrees)))
        verifier_codes(codes, len(entrees), groupes, "view " + vue["nom"])
        if len(texte(vue["nom"])) > 4:
            raise ErreurDescription("view name %s longer than 4" % vue["nom"])
        sortie += [champ(vue["nom"], 4), entier(len(entrees), 4), entier(len(groupes), 4),
                   entier(vue.get("drapeau", 0), 4), entier(0, 4) * 3]
        sortie += [champ(g, 32) for g in groupes]
        sortie.append(texte(codes))
        for entree in entrees:
            numero, relation = base.par_nom[entree["relation"]]
            noms = [a["nom"] for a in relation["attributs"]]
            attributs = [noms.index(n) + 1 for n in entree["attributs"]]
            groupes_a = entree.get("groupes", [])
            codes_a = entree.get("codes", codes_plats(len(attributs)))
            verifier_codes(codes_a, len(attributs), groupes_a, "relation " + relation["nom"])
            sortie += [entier(numero, 4), entier(len(attributs), 4), entier(len(groupes_a), 4), entier(0, 4) * 4]
            sortie += [champ(g, 32) for g in groupes_a]
            sortie.append(texte(codes_a))
            sortie += [entier(m, 4) for m in attributs]
    with open(os.path.join(dossier, "fpacc"), "wb") as f:
        f.write(b"".join(sortie))


def ecrire_datum_projection(base, dossier):
    with open(os.path.join(dossier, base.nom + "_Datum.txt"), "wb") as f:
        # Seven numbers that the program reads and does not use, then the name
        # it looks up in its datum catalogue.
        f.write(b"0.000000\n" * 7 + texte(base.d.get("datum", "WGS 1984")) + b"\n")
    with open(os.path.join(dossier, base.nom + "_Projection.txt"), "wb") as f:
        for v in base.d["projection"]:
            f.write(b"%.15f\n" % v)


# ---------------------------------------------------------------------------
# Relation files

class Boite:
    def __init__(self):
        self.v = [math.inf, math.inf, -math.inf, -math.inf]

    def ajouter(self, x, y):
        self.v = [min(self.v[0], x), min(self.v[1], y), max(self.v[2], x), max(self.v[3], y)]

    def unir(self, autre):
        if not autre.vide():
            self.ajouter(autre.v[0], autre.v[1])
            self.ajouter(autre.v[2], autre.v[3])

    def vide(self):
        return self.v[0] > self.v[2]


def coordonnee_index(v, vers_le_haut):
    """A box coordinate in 8 columns, read back with "%8f": the reader skips
    the blanks and then takes up to 8 characters, so every number keeps at
    least one blank before it, lest it run on into the next column. The
    decimals are those that fit, and the value is rounded outwards so that
    the box still holds every object of the block."""
    for decimales in (2, 1, 0):
        facteur = 10.0 ** decimales
        arrondi = (math.ceil(v * facteur) if vers_le_haut else math.floor(v * facteur)) / facteur
        octets = b"%8.*f" % (decimales, arrondi)
        if len(octets) == 8 and octets[:1] == b" ":
            return octets
    raise ErreurDescription("coordinate %f does not fit an index line" % v)


def ligne_index(numero, nom, boite, objets, premier, arcs, premier_arc):
    if boite.vide():
        boite = Boite()
        boite.ajouter(0.0, 0.0)
    morceaux = [entier(numero, 5), champ(nom, 12),
                coordonnee_index(boite.v[0], False), coordonnee_index(boite.v[1], False),
                coordonnee_index(boite.v[2], True), coordonnee_index(boite.v[3], True)]
    for v in (objets, premier, arcs, premier_arc):
        octets = entier(v, 8)
        if octets[:1] != b" ":
            raise ErreurDescription("%d does not fit an index line" % v)
        morceaux.append(octets)
    morceaux.append(b"\n")
    ligne = b"".join(morceaux)
    assert len(ligne) == LONGUEUR_LIGNE_INDEX
    return ligne


def valeurs_objet(relation, objet):
    sortie = []
    valeurs = list(objet.get("valeurs", []))
    if len(valeurs) > len(relation["attributs"]):
        raise ErreurDescription("%s: more values than attributes" % relation["nom"])
    valeurs += [None] * (len(relation["attributs"]) - len(valeurs))
    for v in valeurs:
        sortie.append(struct.pack("<f", VALEUR_MANQUANTE if v is None else float(v)))
    return b"".join(sortie)


def blocs_relation(relation):
    blocs = relation.get("blocs")
    if blocs is None:
        blocs = [{"nom": relation["nom"], "objets": list(range(len(relation["objets"])))}]
    vus = sorted(i for b in blocs for i in b["objets"])
    if vus != list(range(len(relation["objets"]))):
        raise ErreurDescription("%s: blocks must hold every object once" % relation["nom"])
    return blocs


class Geometrie:
    """The geometry file: arcs in 48-byte blocks numbered from 1."""

    def __init__(self):
        self.octets = bytearray()
        self.tetes = []   # (position of the head, head block) of each written arc

    def prochain_bloc(self):
        return len(self.octets) // OCTETS_BLOC_GEOMETRIE + 1

    def ajouter(self, arc):
        sommets = [(f32(x), f32(y)) for x, y in arc["sommets"]]
        if len(sommets) > SOMMETS_MAX and not arc.get("trop_long"):
            raise ErreurDescription("an arc of %d vertices (at most %d)" % (len(sommets), SOMMETS_MAX))
        boite = Boite()
        for x, y in sommets:
            boite.ajouter(x, y)
        bloc = self.prochain_bloc()
        tete = struct.pack("<iiii4f", arc["gauche"], arc["droite"], len(sommets), 0,
                           *(boite.v if sommets else [0.0] * 4))
        self.octets += tete + bytes(OCTETS_BLOC_GEOMETRIE - len(tete))
        donnees = b"".join(struct.pack("<ff", x, y) for x, y in sommets)
        reste = -len(donnees) % OCTETS_BLOC_GEOMETRIE
        self.octets += donnees + bytes(reste)
        self.tetes.append(bloc)
        return bloc, boite

    def chainer(self, blocs):
        """Each head's next block is the next arc of the same block, the last 0."""
        for courant, suivant in zip(blocs, blocs[1:] + [0]):
            position = (courant - 1) * OCTETS_BLOC_GEOMETRIE + 12
            self.octets[position:position + 4] = struct.pack("<i", suivant)


def ecrire_fichier(dossier, nom, octets):
    with open(os.path.join(dossier, nom), "wb") as f:
        f.write(octets)


def ecrire_zones(relation, dossier):
    arcs = relation["arcs"]
    objets = relation["objets"]
    blocs = blocs_relation(relation)
    bloc_de_zone = {}
    for n, bloc in enumerate(blocs):
        for i in bloc["objets"]:
            z = objets[i]["zone"]
            if z < ZONE_PREMIERE or z in bloc_de_zone:
                raise ErreurDescription("%s: zone number %d" % (relation["nom"], z))
            bloc_de_zone[z] = n
    arcs_de_bloc = [[] for _ in blocs]
    for i, arc in enumerate(arcs):
        zones = [z for z in (arc["gauche"], arc["droite"]) if z >= ZONE_PREMIERE]
        if not zones:
            raise ErreurDescription("%s: arc %d bounds no zone" % (relation["nom"], i))
        numeros = {bloc_de_zone[z] for z in zones}
        if len(numeros) != 1:
            raise ErreurDescription("%s: arc %d joins two blocks" % (relation["nom"], i))
        arcs_de_bloc[numeros.pop()].append(i)
    geometrie = Geometrie()
    boite_zone = {}
    index, enregistrements = [], []
    premier_objet = 1
    for n, bloc in enumerate(blocs):
        boite_bloc = Boite()
        blocs_arcs = []
        for i in arcs_de_bloc[n]:
            tete, boite = geometrie.ajouter(arcs[i])
            blocs_arcs.append(tete)
            for z in (arcs[i]["gauche"], arcs[i]["droite"]):
                if z >= ZONE_PREMIERE:
                    boite_zone.setdefault(z, Boite()).unir(boite)
            boite_bloc.unir(boite)
        geometrie.chainer(blocs_arcs)
        for i in bloc["objets"]:
            objet = objets[i]
            boite = boite_zone.get(objet["zone"], Boite())
            if boite.vide():
                raise ErreurDescription("%s: zone %d has no arc" % (relation["nom"], objet["zone"]))
            x, y = objet["point"]
            boite_bloc.ajouter(f32(x), f32(y))
            # Type 6 records carry a real and an integer after the box.
            suite = struct.pack("<fi", objet.get("reel", 0.0), objet.get("entier", 0)) if relation["type"] == 6 else b""
            enregistrements.append(struct.pack("<i2f4f", objet["zone"], x, y, *boite.v) + suite +
                                   valeurs_objet(relation, objet))
        index.append(ligne_index(n + 1, bloc["nom"], boite_bloc, len(bloc["objets"]), premier_objet,
                                 len(blocs_arcs), blocs_arcs[0] if blocs_arcs else 0))
        premier_objet += len(bloc["objets"])
    f1, f2, f3 = relation["fichiers"]
    ecrire_fichier(dossier, f1, b"".join(index))
    ecrire_fichier(dossier, f2, b"".join(enregistrements))
    ecrire_fichier(dossier, f3, bytes(geometrie.octets))


def milieu(sommets):
    """The anchor of a line: its middle vertex, or the middle of the two middle ones."""
    n = len(sommets)
    if n % 2:
        return sommets[n // 2]
    (xa, ya), (xb, yb) = sommets[n // 2 - 1], sommets[n // 2]
    return (xa + xb) / 2.0, (ya + yb) / 2.0


def ecrire_lignes(relation, dossier):
    arcs = relation["arcs"]
    objets = relation["objets"]
    geometrie = Geometrie()
    index, enregistrements = [], []
    premier_objet = 1
    for n, bloc in enumerate(blocs_relation(relation)):
        boite_bloc = Boite()
        blocs_arcs = []
        for i in bloc["objets"]:
            objet = objets[i]
            arc = arcs[objet["arc"]]
            tete, boite = geometrie.ajouter(arc)
            blocs_arcs.append(tete)
            boite_bloc.unir(boite)
            x, y = objet.get("point") or milieu(arc["sommets"])
            enregistrements.append(struct.pack("<ii2f", objet.get("champ", i + 1), tete, x, y) +
                                   valeurs_objet(relation, objet))
        geometrie.chainer(blocs_arcs)
        index.append(ligne_index(n + 1, bloc["nom"], boite_bloc, len(bloc["objets"]), premier_objet,
                                 len(blocs_arcs), blocs_arcs[0] if blocs_arcs else 0))
        premier_objet += len(bloc["objets"])
    f1, f2, f3 = relation["fichiers"]
    ecrire_fichier(dossier, f1, b"".join(index))
    ecrire_fichier(dossier, f2, b"".join(enregistrements))
    ecrire_fichier(dossier, f3, bytes(geometrie.octets))


def ecrire_points(relation, dossier):
    objets = relation["objets"]
    index, enregistrements = [], []
    premier_objet = 1
    for n, bloc in enumerate(blocs_relation(relation)):
        boite_bloc = Boite()
        for i in bloc["objets"]:
            x, y = objets[i]["point"]
            boite_bloc.ajouter(f32(x), f32(y))
            enregistrements.append(struct.pack("<2f", x, y) + valeurs_objet(relation, objets[i]))
        index.append(ligne_index(n + 1, bloc["nom"], boite_bloc, len(bloc["objets"]), premier_objet, 0, 0))
        premier_objet += len(bloc["objets"])
    f1, f2 = relation["fichiers"][:2]
    ecrire_fichier(dossier, f1, b"".join(index))
    ecrire_fichier(dossier, f2, b"".join(enregistrements))


TAILLE_PIXEL = {1: 1, 5: 1, 6: 1, 7: 2, 8: 3, 9: 4}


def ecrire_mosaique(relation, dossier_base):
    """Descriptor "<relation>_d", and per attribute its tile index "<attribute>_f"
    and its pixel data "<attribute>", in <directory>/<relation>; the directory
    of the relation record is relative to the GIS root, so the mosaic is
    written below `dossier_base` at the same relative place as the database."""
    m = relation["mosaique"]
    dossier = os.path.join(dossier_base, relation["nom"])
    os.makedirs(dossier, exist_ok=True)
    res, colonnes, lignes = m["resolution"], m["colonnes"], m["lignes"]
    with open(os.path.join(dossier, relation["nom"] + "_d"), "wb") as f:
        f.write(b"%.10f\n%d\n%d\n%d\n" % (res, colonnes, lignes, len(m["tuiles"])))
        for v in m["projection"]:
            f.write(b"%.15f\n" % v)
    for attribut in relation["attributs"]:
        taille = TAILLE_PIXEL.get(attribut["type"], 1)
        attendu = colonnes * lignes * taille
        index = [b"%2d%20d\n" % (len(m["tuiles"]), taille)]
        donnees = bytearray()
        for tuile in m["tuiles"]:
            pixels = tuile["donnees"][attribut["nom"]]
            if isinstance(pixels, list):
                pixels = bytes(pixels)
            elif isinstance(pixels, str):
                pixels = base64.b64decode(pixels)
            if len(pixels) != attendu:
                raise ErreurDescription("tile of %d bytes, %d expected" % (len(pixels), attendu))
            x, y = tuile["x"], tuile["y"]
            ligne = b"%2d%20.6f%20.6f%10d%10d%20.6f%20.6f%20d\n" % (
                1, x, y, colonnes, lignes, x + colonnes * res, y + lignes * res, len(donnees))
            if len(ligne) != 123:
                raise ErreurDescription("tile coordinates too wide for the tile index")
            index.append(ligne)
            donnees += pixels
        ecrire_fichier(dossier, attribut["nom"] + "_f", b"".join(index))
        ecrire_fichier(dossier, attribut["nom"], bytes(donnees))


# ---------------------------------------------------------------------------
# GeoJSON in ground coordinates

def anneaux_zone(relation, zone):
    """The closed rings of a zone, each walked with the zone on its left."""
    segments = []
    for arc in relation["arcs"]:
        s = [tuple(p) for p in arc["sommets"]]
        if arc["gauche"] == zone and arc["droite"] == zone:
            continue
        if arc["gauche"] == zone:
            segments.append(s)
        elif arc["droite"] == zone:
            segments.append(s[::-1])
    partant = {}
    for i, s in enumerate(segments):
        partant.setdefault(s[0], []).append(i)
    utilises = [False] * len(segments)
    anneaux = []
    for i in range(len(segments)):
        if utilises[i]:
            continue
        anneau = list(segments[i])
        utilises[i] = True
        while anneau[-1] != anneau[0]:
            suite = [j for j in partant.get(anneau[-1], []) if not utilises[j]]
            if not suite:
                raise ErreurDescription("%s: zone %d does not close" % (relation["nom"], zone))
            utilises[suite[0]] = True
            anneau += segments[suite[0]][1:]
        anneaux.append(anneau)
    return anneaux


def aire_plane(anneau):
    return sum(xa * yb - xb * ya for (xa, ya), (xb, yb) in zip(anneau, anneau[1:])) / 2.0


def contient(anneau, x, y):
    dedans = False
    for (xa, ya), (xb, yb) in zip(anneau, anneau[1:]):
        if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
            dedans = not dedans
    return dedans


def polygones(anneaux):
    """Rings with the zone on their left: anticlockwise ones are outer rings,
    clockwise ones holes of the smallest outer ring that holds them."""
    exterieurs = [[a] for a in anneaux if aire_plane(a) > 0]
    for trou in (a for a in anneaux if aire_plane(a) <= 0):
        x, y = trou[0]
        hotes = [p for p in exterieurs if contient(p[0], x, y)]
        if not hotes:
            raise ErreurDescription("a hole outside every outer ring")
        min(hotes, key=lambda p: aire_plane(p[0])).append(trou)
    return exterieurs


def valeur_propriete(base, attribut, v):
    if v is None or v <= VALEUR_MANQUANTE:
        return None
    if attribut["type"] in TYPES_NOMINAUX:
        return attribut["valeurs"][int(v + 0.1) - 1]
    return v


def ecrire_geojson(base, relation, dossier):
    terrain = base.document_vers_terrain
    entites = []
    for objet in relation["objets"]:
        proprietes = {}
        for attribut, v in zip(relation["attributs"], objet.get("valeurs", [])):
            proprietes[attribut["nom"]] = valeur_propriete(base, attribut, v)
        if relation["type"] == TYPE_ZONES:
            proprietes["zone"] = objet["zone"]
            anneaux = [[terrain(x, y) for x, y in a] for a in anneaux_zone(relation, objet["zone"])]
            geometrie = {"type": "MultiPolygon", "coordinates": polygones(anneaux)}
        elif relation["type"] == TYPE_LIGNES:
            geometrie = {"type": "LineString",
                         "coordinates": [terrain(x, y) for x, y in relation["arcs"][objet["arc"]]["sommets"]]}
        else:
            geometrie = {"type": "Point", "coordinates": terrain(*objet["point"])}
        entites.append({"type": "Feature", "properties": proprietes, "geometry": geometrie})
    with open(os.path.join(dossier, relation["nom"] + ".geojson"), "w", encoding="utf-8") as f:
        json.dump({"type": "FeatureCollection", "features": entites}, f, ensure_ascii=False)


# ---------------------------------------------------------------------------

def ecrire_base(description, dossier, dossier_geojson=None, dossier_mosaiques=None):
    """Writes the whole database into `dossier`. Mosaics go below
    `dossier_mosaiques` (the GIS root their relation records are relative to;
    by default the database directory)."""
    base = Base(description)
    os.makedirs(dossier, exist_ok=True)
    ecrire_dictionnaire(base, dossier)
    ecrire_valeurs(base, dossier)
    ecrire_fpacc(base, dossier)
    ecrire_datum_projection(base, dossier)
    for relation in base.relations:
        t = relation["type"]
        if t in (TYPE_ZONES, 6):
            ecrire_zones(relation, dossier)
        elif t == TYPE_LIGNES:
            ecrire_lignes(relation, dossier)
        elif t == TYPE_POINTS:
            ecrire_points(relation, dossier)
        elif t == TYPE_PIXELS:
            ecrire_mosaique(relation, dossier if dossier_mosaiques is None
                            else os.path.join(dossier_mosaiques, relation["repertoire"]))
        elif t == TYPE_TABLE:
            ecrire_fichier(dossier, relation["fichiers"][1],
                           b"".join(valeurs_objet(relation, o) for o in relation["objets"]))
        else:
            raise ErreurDescription("relation type %d is not written" % t)
        if "dft" in relation:
            ecrire_fichier(dossier, relation["nom"] + ".dft",
                           b"".join(texte(l) + b"\n" for l in relation["dft"]))
        if dossier_geojson is not None and t in (TYPE_ZONES, TYPE_LIGNES, TYPE_POINTS):
            os.makedirs(dossier_geojson, exist_ok=True)
            ecrire_geojson(base, relation, dossier_geojson)
    return base


def main(arguments):
    usage = "usage: ecrire_relations.py description.json DIRECTORY [--geojson DIR] [--racine GIS_ROOT]\n"
    if len(arguments) < 2 or len(arguments) % 2:
        sys.stderr.write(usage)
        return 2
    options = dict(zip(arguments[2::2], arguments[3::2]))
    if set(options) - {"--geojson", "--racine"}:
        sys.stderr.write(usage)
        return 2
    with open(arguments[0], encoding="utf-8") as f:
        description = json.load(f)
    try:
        ecrire_base(description, arguments[1], options.get("--geojson"), options.get("--racine"))
    except ErreurDescription as e:
        sys.stderr.write("ecrire_relations: %s\n" % e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
