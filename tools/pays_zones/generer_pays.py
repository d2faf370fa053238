#!/usr/bin/python3
"""Makes the countries of world-atlas 2.0.2 (Natural Earth 1:110m, 1:50m and
1:10m countries as TopoJSON) into Shapefiles and zones documents.

    python3 tools/pays_zones/generer_pays.py PAYS_ZONES DOSSIER [ECHELLE...]

PAYS_ZONES is the built tools/pays_zones program, DOSSIER where the files go,
ECHELLE among 110m, 50m and 10m (default 110m and 50m). Needs Debian's npm
(the package is fetched with `npm pack world-atlas@2.0.2`) and gdal-bin.

Per scale, in DOSSIER:
- countries-<scale>.shp/.shx/.dbf/.prj/.cpg: `ogr2ogr -a_srs EPSG:4326` of
  the TopoJSON's "countries" object, as ogr2ogr gives it: rings that jump
  across the 180th meridian stay as they are, Antarctica is there.
- Pays<scale>.car/.zon/...: the zones document. Each country is a zone
  (numbers from 20 in the Shapefile's order) keyed by its name; each of its
  rings, read from the Shapefile with its exact coordinates, becomes arcs of
  at most 1000 vertices with the country on the left and the outside (2) on
  the right; the centroid is the country's ST_PointOnSurface
  (`ogrinfo -dialect SQLite`). Shared borders stay two arcs, one per country,
  as in the Shapefile: cleaning the document is the program's work.
"""
import csv
import io
import os
import struct
import subprocess
import sys
import tempfile

PAQUET = "world-atlas@2.0.2"
ECHELLES = {"110m": 110000000, "50m": 50000000, "10m": 10000000}
# The .Creation and .Date of the documents: fixed so that the command makes
# the same files byte for byte every time.
DATE_DOCUMENTS = "Sat Dec 12 00:00:00 2026"
# The DBF header's date of the Shapefiles, fixed for the same reason.
DATE_DBF = "2026-12-12"
FORME_POLYGONE = 5


def executer(commande, **options):
    return subprocess.run(commande, check=True, **options)


def recuperer_paquet(dossier):
    executer(["npm", "pack", "--silent", PAQUET], cwd=dossier, stdout=subprocess.DEVNULL)
    archives = [n for n in os.listdir(dossier) if n.endswith(".tgz")]
    if len(archives) != 1:
        raise SystemExit("npm pack gave %d archives" % len(archives))
    executer(["tar", "xzf", archives[0]], cwd=dossier)
    return os.path.join(dossier, "package")


def convertir(json, shp):
    for extension in (".shp", ".shx", ".dbf", ".prj", ".cpg"):
        if os.path.exists(shp[:-4] + extension):
            os.remove(shp[:-4] + extension)
    executer(["ogr2ogr", "-a_srs", "EPSG:4326", "-f", "ESRI Shapefile", "-lco", "ENCODING=UTF-8",
              "-lco", "DBF_DATE_LAST_UPDATE=" + DATE_DBF, shp, json, "countries"])


def lire_anneaux(shp):
    """The rings of each record of a polygon Shapefile, in file order, each a
    list of (longitude, latitude) exactly as stored."""
    with open(shp, "rb") as f:
        donnees = f.read()
    enregistrements = []
    position = 100
    while position < len(donnees):
        _, mots = struct.unpack(">ii", donnees[position:position + 8])
        contenu = donnees[position + 8:position + 8 + 2 * mots]
        position += 8 + 2 * mots
        forme, = struct.unpack("<i", contenu[:4])
        if forme != FORME_POLYGONE:
            raise SystemExit("%s: a record of shape type %d" % (shp, forme))
        parties, points = struct.unpack("<ii", contenu[36:44])
        debuts = list(struct.unpack("<%di" % parties, contenu[44:44 + 4 * parties])) + [points]
        xy = struct.unpack("<%dd" % (2 * points), contenu[44 + 4 * parties:44 + 4 * parties + 16 * points])
        enregistrements.append([[(xy[2 * k], xy[2 * k + 1]) for k in range(debuts[p], debuts[p + 1])]
                                for p in range(parties)])
    return enregistrements


def lire_noms_centres(shp):
    """Name and ST_PointOnSurface of each record, in file order."""
    couche = os.path.basename(shp)[:-4]
    requete = ('SELECT name, ST_X(ST_PointOnSurface(geometry)) AS x, ST_Y(ST_PointOnSurface(geometry)) AS y '
               'FROM "%s"' % couche)
    sortie = executer(["ogr2ogr", "-f", "CSV", "/vsistdout/", "-dialect", "SQLite", "-sql", requete,
                       "-lco", "STRING_QUOTING=ALWAYS", shp], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    lignes = list(csv.DictReader(io.StringIO(sortie.stdout.decode("utf-8"))))
    return [(l["name"], float(l["x"]), float(l["y"])) for l in lignes]


def minutes(lon, lat):
    """Document coordinates: longitude and colatitude in arc-minutes."""
    return lon * 60.0, (90.0 - lat) * 60.0


def ecrire_anneaux(chemin, noms_centres, anneaux):
    with open(chemin, "w", encoding="cp1252", newline="\n") as f:
        for (nom, x, y), pays in zip(noms_centres, anneaux):
            f.write("P %s\n" % nom)
            f.write("C %.17g %.17g\n" % minutes(x, y))
            for anneau in pays:
                f.write("A %d\n" % len(anneau))
                for lon, lat in anneau:
                    f.write("%.17g %.17g\n" % minutes(lon, lat))


def main():
    if len(sys.argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    programme, dossier = os.path.abspath(sys.argv[1]), sys.argv[2]
    echelles = sys.argv[3:] or ["110m", "50m"]
    for e in echelles:
        if e not in ECHELLES:
            raise SystemExit("unknown scale %s (110m, 50m or 10m)" % e)
    os.makedirs(dossier, exist_ok=True)
    with tempfile.TemporaryDirectory() as temporaire:
        paquet = recuperer_paquet(temporaire)
        for e in echelles:
            shp = os.path.join(dossier, "countries-%s.shp" % e)
            convertir(os.path.join(paquet, "countries-%s.json" % e), shp)
            anneaux = lire_anneaux(shp)
            noms_centres = lire_noms_centres(shp)
            if len(noms_centres) != len(anneaux):
                raise SystemExit("%s: %d names for %d records" % (shp, len(noms_centres), len(anneaux)))
            texte = os.path.join(temporaire, "anneaux-%s.txt" % e)
            ecrire_anneaux(texte, noms_centres, anneaux)
            executer([programme, texte, os.path.join(dossier, "Pays%s" % e), "Pays %s" % e, str(ECHELLES[e]),
                      DATE_DOCUMENTS])
    return 0


if __name__ == "__main__":
    sys.exit(main())
