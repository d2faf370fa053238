#!/usr/bin/python3
"""Writes the countries of a world-atlas TopoJSON as rings in document
coordinates (longitude and colatitude in arc-minutes), for pays_zones:

    python3 tools/pays_zones/ecrire_anneaux.py countries-50m.json > anneaux.txt

One block per country: "P <name>", then per ring "A <n>" and n lines "x y".
Rings across the 180th meridian are cut there as the demo generator cuts
them (tools/demo/generer_demo.py); Antarctica, wholly south of 60 S, whose
ring runs around the pole, is left out as the demo leaves it out.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo"))
from generer_demo import couper_antimeridien, lire_topojson, points_anneau  # noqa: E402


def main():
    arcs, pays = lire_topojson(sys.argv[1])
    pays = [p for p in pays
            if max(q[1] for poly in p["polygones"] for anneau in poly for r in anneau
                   for q in arcs[r if r >= 0 else ~r]) > -60.0]
    couper_antimeridien(arcs, pays)
    sortie = sys.stdout
    for p in pays:
        sortie.write("P %s\n" % p["nom"])
        for polygone in p["polygones"]:
            for anneau in polygone:
                points = points_anneau(arcs, anneau)
                sortie.write("A %d\n" % len(points))
                for lon, lat in points:
                    sortie.write("%.17g %.17g\n" % (lon * 60.0, (90.0 - lat) * 60.0))


if __name__ == "__main__":
    main()
