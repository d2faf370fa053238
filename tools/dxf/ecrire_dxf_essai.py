#!/usr/bin/python3
"""Writes the DXF fixture of the DXF background tests (AutoCAD R12, with
python3-ezdxf) from the centroids of a few countries of the demonstration
source (a CSV of name, longitude, latitude in degrees, made by ogr2ogr):

  layers L1..L9 of colours 1-9 and L30 of colour 30;
  one POINT per country, on the layers in turn;
  two LINEs, an open POLYLINE of three vertices, a closed one of three;
  a polyface mesh of four vertices with the faces (1, 2, 3, 0) and
  (1, -2, 3, 4) (the edge from vertex 2 to vertex 3 invisible);
  a CIRCLE, an ARC from 0 to 90 degrees, two TEXTs of the given heights;
  a BLOCK holding one LINE and an INSERT of it.

Coordinates are metres of the Mercator on WGS 84 (the demonstration
database's projection).

Command line: ecrire_dxf_essai.py points.csv sortie.dxf petite_hauteur grande_hauteur
"""

import csv
import math
import sys

import ezdxf  # python3-ezdxf (Debian)

A = 6378137.0
E = math.sqrt(0.0066943799901413165)


def mercator(lon, lat):
    phi = math.radians(lat)
    es = E * math.sin(phi)
    y = A * math.log(math.tan(math.pi / 4 + phi / 2) * ((1 - es) / (1 + es)) ** (E / 2))
    return A * math.radians(lon), y


def main(entree, sortie, petite, grande):
    with open(entree, newline="") as f:
        pays = {l["name"]: mercator(float(l["x"]), float(l["y"])) for l in csv.DictReader(f)}
    fr, de, it, pl, es, se = (pays[n] for n in ("France", "Germany", "Italy", "Poland", "Spain", "Sweden"))
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    for c in list(range(1, 10)) + [30]:
        doc.layers.add("L%d" % c, color=c)
    for i, p in enumerate((fr, de, it, pl, es, se)):
        msp.add_point(p, dxfattribs={"layer": "L%d" % (i + 1)})
    msp.add_line(fr, de, dxfattribs={"layer": "L30"})
    msp.add_line(es, it, dxfattribs={"layer": "L1", "color": 256})
    msp.add_polyline2d([es, fr, de], dxfattribs={"layer": "L3"})
    msp.add_polyline2d([fr, de, pl], close=True, dxfattribs={"layer": "L5"})
    face = msp.add_polyface(dxfattribs={"layer": "L6"})
    face.append_faces([[fr, de, it], [fr, de, it, pl]])
    # The second face hides its edge from vertex 2 to vertex 3.
    faces = [v for v in face.vertices if v.dxf.flags & 128 and not v.dxf.flags & 64]
    faces[1].dxf.vtx1 = -abs(faces[1].dxf.vtx1)
    msp.add_circle(se, 200000.0, dxfattribs={"layer": "L4"})
    msp.add_arc(it, 300000.0, 0, 90, dxfattribs={"layer": "L2"})
    msp.add_text("France", dxfattribs={"layer": "L7", "height": petite, "insert": fr})
    msp.add_text("Germany", dxfattribs={"layer": "L8", "height": grande, "insert": de})
    bloc = doc.blocks.new(name="CROIX")
    bloc.add_line((-50000.0, 0.0), (50000.0, 0.0), dxfattribs={"layer": "L9"})
    msp.add_blockref("CROIX", pl)
    doc.saveas(sortie)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]))
