#!/usr/bin/python3
"""Writes the DXF fixtures of the DXF import tests with python3-ezdxf, in
decimal degrees: layers A, B and C; POINTs, a LINE, an open and a closed
POLYLINE, POLYLINEs of 1000 and 2,500 vertices, a TEXT, and a BLOCK holding a
LINE and a POINT (layer A) with an INSERT of it. The R2000 file adds an LWPOLYLINE.

Command line: ecrire_dxf_import.py R12|R2000 sortie.dxf
"""

import math
import sys

import ezdxf  # python3-ezdxf (Debian)


def spirale(n, x0, y0):
    return [(x0 + 0.001 * i * math.cos(i / 50.0), y0 + 0.001 * i * math.sin(i / 50.0)) for i in range(n)]


def main(version, sortie):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    for nom in ("A", "B", "C"):
        doc.layers.add(nom)
    msp.add_point((2.35, 48.85), dxfattribs={"layer": "A"})
    msp.add_point((-3.7, 40.4), dxfattribs={"layer": "B"})
    msp.add_point((13.4, 52.5), dxfattribs={"layer": "C"})
    msp.add_line((2.35, 48.85), (13.4, 52.5), dxfattribs={"layer": "A"})
    msp.add_polyline2d([(-3.7, 40.4), (2.35, 48.85), (13.4, 52.5)], dxfattribs={"layer": "B"})
    msp.add_polyline2d([(10.0, 45.0), (12.0, 45.0), (11.0, 47.0)], close=True, dxfattribs={"layer": "C"})
    msp.add_polyline2d(spirale(1000, -60.0, -20.0), dxfattribs={"layer": "B"})
    msp.add_polyline2d(spirale(2500, 100.0, 30.0), dxfattribs={"layer": "C"})
    msp.add_text("Paris", dxfattribs={"layer": "A", "height": 0.5, "insert": (2.35, 48.85)})
    bloc = doc.blocks.new(name="CROIX")
    bloc.add_line((-0.5, 0.0), (0.5, 0.0), dxfattribs={"layer": "A"})
    bloc.add_point((0.0, 0.25), dxfattribs={"layer": "A"})
    msp.add_blockref("CROIX", (20.0, 50.0), dxfattribs={"layer": "A"})
    if version != "R12":
        msp.add_lwpolyline([(0.0, 0.0), (1.0, 1.0), (2.0, 0.0)], dxfattribs={"layer": "A"})
    doc.saveas(sortie)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
