"""Files for the Document > Import commands, written into imports/ of the
demonstration GIS root from the countries and borders of the demonstration
database (called by ecrire_fonds.py):

- Pays.csv: a point inside each country (GDAL's ST_PointOnSurface, by
  ogr2ogr -f CSV -lco GEOMETRY=AS_XY), "X;Y;nom" in decimal degrees with a
  header row, Windows Latin-1 (points import: delimiter ";", header row,
  X Longitude field 1, Y Latitude field 2, key field 3);
- Limites.txt: the borders and coasts (simplified to 10 km by ogr2ogr
  -simplify) as lines, each a vertex count with
  its nature as key, then its vertices in the database's Mercator metres
  (lines import with the dialog's defaults);
- Troncons.txt: each border from its first to its last vertex, "nature,
  latitude, longitude, latitude, longitude" in degrees separated by tabs
  (sections import with the key box ticked);
- Pays.dxf: AutoCAD R12 (python3-ezdxf) in Mercator metres with three layers:
  Frontieres and Cotes (POLYLINE), Centres (a POINT and a TEXT per country);
- Ancien.car and Ancien.pt: a version-1 points document of the countries'
  points, in digitising-table units of 200 m from the lower-left corner of
  the study extent (180 W, 60 S), keyed by the countries' names.
"""

import json
import os
import subprocess

MERCATOR = "+proj=merc +lon_0=0 +datum=WGS84 +units=m +no_defs"
GEOGRAPHIQUE = "+proj=longlat +datum=WGS84 +no_defs"
METRES_PAR_UNITE = 200.0
UNITES_CALAGE = 100000
TOLERANCE_METRES = 10000


def _ogr(*arguments):
    subprocess.run(["ogr2ogr", *[str(a) for a in arguments]], check=True)


def _latin1(texte):
    return texte.encode("cp1252", errors="replace").decode("cp1252")


def _points(zones, temporaire, srs):
    """(name, x, y) of a point inside each country, in the srs."""
    sortie = os.path.join(temporaire, "points_%s.csv" % ("geo" if srs == GEOGRAPHIQUE else "merc"))
    _ogr("-f", "CSV", "-lco", "GEOMETRY=AS_XY", "-lco", "SEPARATOR=SEMICOLON", "-s_srs", MERCATOR, "-t_srs", srs,
         "-dialect", "SQLite", "-sql", "SELECT ST_PointOnSurface(geometry) AS geometry, Nom AS nom FROM Pays",
         sortie, zones)
    with open(sortie, encoding="utf-8") as f:
        lignes = f.read().splitlines()
    return lignes


def ecrire_imports(racine, zones, lignes, temporaire):
    dossier = os.path.join(racine, "imports")
    os.makedirs(dossier, exist_ok=True)

    csv_geo = _points(zones, temporaire, GEOGRAPHIQUE)
    with open(os.path.join(dossier, "Pays.csv"), "w", encoding="cp1252", errors="replace", newline="\r\n") as f:
        f.write("\n".join(csv_geo) + "\n")

    # The borders simplified to 10 km (GDAL's Douglas-Peucker) keep the files
    # small.
    simplifiees = os.path.join(temporaire, "limites_simplifiees.geojson")
    _ogr("-f", "GeoJSON", "-simplify", TOLERANCE_METRES, simplifiees, lignes)
    lignes = simplifiees
    with open(lignes, encoding="utf-8") as f:
        limites = json.load(f)["features"]
    with open(os.path.join(dossier, "Limites.txt"), "w", encoding="cp1252", newline="\r\n") as f:
        for l in limites:
            sommets = l["geometry"]["coordinates"]
            f.write("%d %s\n" % (len(sommets), l["properties"]["Nature"]))
            for x, y in sommets:
                f.write("%.2f %.2f\n" % (x, y))

    # The borders' ends in degrees (ogr2ogr reprojects them).
    geo = os.path.join(temporaire, "limites_geo.geojson")
    _ogr("-f", "GeoJSON", "-s_srs", MERCATOR, "-t_srs", GEOGRAPHIQUE, geo, lignes)
    with open(geo, encoding="utf-8") as f:
        limites_geo = json.load(f)["features"]
    with open(os.path.join(dossier, "Troncons.txt"), "w", encoding="cp1252", newline="\r\n") as f:
        for l in limites_geo:
            c = l["geometry"]["coordinates"]
            f.write("%s\t%.6f\t%.6f\t%.6f\t%.6f\n" % (l["properties"]["Nature"], c[0][1], c[0][0], c[-1][1], c[-1][0]))

    import ezdxf  # python3-ezdxf (Debian)

    doc = ezdxf.new("R12")
    doc.encoding = "cp1252"
    for nom, couleur in (("Frontieres", 1), ("Cotes", 5), ("Centres", 7)):
        doc.layers.add(nom, color=couleur)
    msp = doc.modelspace()
    for l in limites:
        calque = "Cotes" if l["properties"]["Nature"].startswith("C") else "Frontieres"
        msp.add_polyline2d([tuple(p) for p in l["geometry"]["coordinates"]], dxfattribs={"layer": calque})
    centres = []
    for ligne in _points(zones, temporaire, MERCATOR)[1:]:
        x, y, nom = ligne.split(";", 2)
        nom = _latin1(nom.strip('"'))
        centres.append((nom, float(x), float(y)))
        msp.add_point((float(x), float(y)), dxfattribs={"layer": "Centres"})
        msp.add_text(nom, dxfattribs={"layer": "Centres", "height": 150000.0, "insert": (float(x), float(y))})
    doc.saveas(os.path.join(dossier, "Pays.dxf"))

    # Version 1: table units from the lower-left corner of the extent.
    x0, y0 = -20037508.342789244, -8362698.548496395  # 180 W, 60 S in the Mercator
    d = METRES_PAR_UNITE * UNITES_CALAGE
    with open(os.path.join(dossier, "Ancien.car"), "w", encoding="cp1252", newline="\r\n") as f:
        f.write(".Version 1\n.Nom Ancien\n.Date 01/06/1992\n.Operateur Demonstration\n.Datum WGS 1984\n"
                ".Echelle 50000000\n.Type 1\n.Attribut 1\n.TailleCle 20\n"
                ".Amer1 %.3f %.3f 0 0\n.Amer2 %.3f %.3f %d %d\n" % (x0, y0, x0 + d, y0 + d, UNITES_CALAGE,
                                                                    UNITES_CALAGE))
    with open(os.path.join(dossier, "Ancien.pt"), "w", encoding="cp1252", errors="replace", newline="\r\n") as f:
        for nom, x, y in centres:
            i = round((x - x0) / METRES_PAR_UNITE)
            j = round((y - y0) / METRES_PAR_UNITE)
            if 0 <= i <= 999999 and 0 <= j <= 999999:
                f.write("%6d%6d%-20.20s\n" % (i, j, nom))
