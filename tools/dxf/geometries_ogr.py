#!/usr/bin/python3
"""Prints the geometries GDAL reads from a vector file, one a line, for the
import tests to compare with: the entity's last DXF subclass ("-" when the
file has none), then "POINT x y" or "LINESTRING n x1 y1 ... xn yn" (a
polygon gives one line per ring), with 17 significant digits. Blocks are
read where they are defined (DXF_INLINE_BLOCKS=FALSE); INSERT references
and features without geometry are left out.

Command line: geometries_ogr.py fichier [where on the DXF entities]
"""

import json
import os
import subprocess
import sys


def lignes(geometrie):
    genre = geometrie["type"]
    if genre == "GeometryCollection":
        for g in geometrie["geometries"]:
            yield from lignes(g)
        return
    c = geometrie["coordinates"]
    if genre == "Point":
        yield "POINT %.17g %.17g" % (c[0], c[1])
    elif genre == "MultiPoint":
        for p in c:
            yield "POINT %.17g %.17g" % (p[0], p[1])
    elif genre == "LineString":
        yield "LINESTRING %d %s" % (len(c), " ".join("%.17g %.17g" % (p[0], p[1]) for p in c))
    elif genre == "MultiLineString":
        for l in c:
            yield from lignes({"type": "LineString", "coordinates": l})
    elif genre == "Polygon":
        for anneau in c:
            yield from lignes({"type": "LineString", "coordinates": anneau})
    elif genre == "MultiPolygon":
        for p in c:
            yield from lignes({"type": "Polygon", "coordinates": p})


def main(fichier, ou=None):
    env = dict(os.environ, DXF_INLINE_BLOCKS="FALSE")
    commande = ["ogr2ogr", "-f", "GeoJSONSeq", "-lco", "COORDINATE_PRECISION=17", "/vsistdout/", fichier]
    if ou:
        # Block definitions carry no layer of their own: only the entities.
        commande += ["entities", "-where", ou]
    sortie = subprocess.run(commande, env=env, check=True, capture_output=True, text=True).stdout
    for ligne in sortie.splitlines():
        ligne = ligne.strip().lstrip("\x1e")
        if not ligne:
            continue
        objet = json.loads(ligne)
        proprietes = objet.get("properties") or {}
        if proprietes.get("BlockName") and not proprietes.get("Block"):
            continue  # an INSERT
        classe = (proprietes.get("SubClasses") or "-").split(":")[-1]
        if objet.get("geometry"):
            for l in lignes(objet["geometry"]):
                print(classe, l)


if __name__ == "__main__":
    main(*sys.argv[1:])
