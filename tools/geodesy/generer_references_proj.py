#!/usr/bin/env python3
"""Reference positions from PROJ for the projection tests.

For every projection type, projects a grid of positions with cs2cs (Debian
proj-bin) and writes tests/data/geodesy/proj_<type>.csv: a comment line with
the PROJ definition and the cs2cs version, a header, then one line per
position: longitude and latitude in degrees, x and y in metres.

The definitions here must match the records that tests/geodesy/ProjectionTest
builds for each file (same ellipsoid, parameters and false origin).

Run from the repository root:
    python3 tools/geodesy/generer_references_proj.py
"""
import os
import subprocess
import sys

RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SORTIE = os.path.join(RACINE, "tests", "data", "geodesy")

# Ellipsoids by EPSG code: a and f as the program's catalogue holds them;
# e2 = f (2 - f) is handed to PROJ so both sides use the same value.
ELLIPSOIDES = {
    7004: (6377397.155, 0.003342773182174806),
    7011: (6378249.2, 0.0034075495200156457),
    7019: (6378137.0, 0.003352810681182319),
    7022: (6378388.0, 0.003367003367003367),
    7030: (6378137.0, 0.0033528106647474805),
}

PARIS = 2 + 20 / 60 + 14.025 / 3600


def ellipsoide(code):
    a, f = ELLIPSOIDES[code]
    return "+a=%.17g +es=%.17g" % (a, f * (2 - f))


def sphere(code):
    return "+R=%.17g" % ELLIPSOIDES[code][0]


def grille(lons, lats):
    return [(lo, la) for la in lats for lo in lons]


def pas(debut, fin, n):
    return [debut + (fin - debut) * i / (n - 1) for i in range(n)]


# name, PROJ definition, positions (degrees)
CAS = [
    ("01_geographique", "+proj=eqc +lon_0=10 " + sphere(7030),
     grille(pas(-170, 190, 13), pas(-89, 89, 9))),
    ("02_utm", "+proj=tmerc +lon_0=3 +k_0=0.9996 +x_0=500000 +y_0=0 " + ellipsoide(7030),
     grille(pas(0.0, 6.0, 7), pas(-80, 84, 15))),
    ("03_lambert_tangente",
     "+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=%.17g +k_0=0.99987742 +x_0=600000 +y_0=200000 %s"
     % (PARIS, ellipsoide(7011)),
     grille(pas(-30, 35, 14), pas(10, 85, 16))),
    ("04_lambert_secante",
     "+proj=lcc +lat_1=44 +lat_2=49 +lat_0=46.5 +lon_0=3 +x_0=700000 +y_0=6600000 " + ellipsoide(7019),
     grille(pas(-40, 45, 18), pas(-20, 85, 22))),
    ("05_mercator", "+proj=merc +lon_0=-60 " + ellipsoide(7030),
     grille(pas(-240, 120, 13), pas(-85, 85, 18))),
    ("06_stereographique", "+proj=stere +lat_0=45 +lon_0=5 +k_0=1 +x_0=1000 +y_0=2000 " + sphere(7030),
     grille(pas(-85, 95, 13), pas(-30, 89, 12))),
    ("07_orthographique", "+proj=ortho +lat_0=30 +lon_0=20 +x_0=0 +y_0=0 " + sphere(7030),
     grille(pas(-40, 80, 13), pas(-30, 85, 12))),
    ("08_albers", "+proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +x_0=0 +y_0=0 " + ellipsoide(7019),
     grille(pas(-170, -20, 16), pas(-10, 89, 12))),
    ("17_gauss", "+proj=tmerc +lat_0=40 +lon_0=12 +k_0=1 +x_0=1000000 +y_0=500000 " + ellipsoide(7022),
     grille(pas(9, 15, 7), pas(-10, 80, 10))),
    ("21_bonne", "+proj=bonne +lat_1=45 +lon_0=10 +x_0=0 +y_0=0 " + ellipsoide(7004),
     grille(pas(-160, 180, 18), pas(-80, 89, 14))),
    ("31_webmercator", "+proj=merc +lon_0=0 " + sphere(7030),
     grille(pas(-180, 180, 13), pas(-85, 85, 18))),
    ("34_lambert_azimutal", "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 " + sphere(7019),
     grille(pas(-170, 190, 19), pas(-80, 89, 14))),
    ("38_miller", "+proj=mill +lon_0=-30 +x_0=150000 +y_0=-250000 " + sphere(7030),
     grille(pas(-210, 150, 13), pas(-89, 89, 12))),
]


def projeter(definition, positions):
    geo = "+proj=longlat " + " ".join(p for p in definition.split() if p.startswith(("+a=", "+es=", "+R=")))
    entree = "".join("%.10f %.10f\n" % p for p in positions)
    commande = ["cs2cs", "-f", "%.6f"] + geo.split() + ["+to"] + definition.split()
    resultat = subprocess.run(commande, input=entree, capture_output=True, text=True, check=True)
    lignes = resultat.stdout.strip().split("\n")
    assert len(lignes) == len(positions), (definition, resultat.stderr)
    sorties = []
    for (lon, lat), ligne in zip(positions, lignes):
        champs = ligne.split()
        if champs[0] == "*":  # PROJ refuses the position (far side of the orthographic)
            continue
        sorties.append((lon, lat, float(champs[0]), float(champs[1])))
    return sorties


def version():
    r = subprocess.run(["cs2cs"], capture_output=True, text=True)
    return (r.stderr or r.stdout).split("\n")[0].strip()


def main():
    os.makedirs(SORTIE, exist_ok=True)
    v = version()
    for nom, definition, positions in CAS:
        lignes = projeter(definition, positions)
        chemin = os.path.join(SORTIE, "proj_%s.csv" % nom)
        with open(chemin, "w", newline="\n") as f:
            f.write("# python3 tools/geodesy/generer_references_proj.py, cs2cs (%s): %s\n" % (v, definition))
            f.write("longitude,latitude,x,y\n")
            for lon, lat, x, y in lignes:
                f.write("%.10f,%.10f,%.6f,%.6f\n" % (lon, lat, x, y))
        print("%s: %d positions" % (chemin, len(lignes)))


if __name__ == "__main__":
    sys.exit(main())
