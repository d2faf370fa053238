#!/usr/bin/env python3
"""Damages the valid inputs of the readers into a replay corpus.

    python3 tools/rejeu/corpus.py GRAINES CORPUS

GRAINES holds one folder per reader with its valid input "graine" (the
replay test writes them from its own small GIS root). For each, CORPUS gets
the same folder with the seed itself and damaged copies:
  - truncations: at every byte of a short seed, else at every byte of its
    first 24 and at 24 places spread over the rest;
  - in a text seed, each of its first numbers replaced by 0, -1, 2147483647,
    1e300 and nan;
  - in a binary seed, each of its first 4-byte words replaced by 0, -1,
    2147483647 and the floats 1e30 and NaN.
The same corpus can seed a fuzzer (Rejeu.EntreeStandard reads one input of
one reader from standard input)."""

import os
import re
import struct
import sys

TRONCATURES_TOUTES = 48
TRONCATURES_DEBUT = 24
TRONCATURES_REPARTIES = 24
NOMBRES_MAX = 16
MOTS_MAX = 16
VALEURS_TEXTE = [b"0", b"-1", b"2147483647", b"1e300", b"nan"]
VALEURS_BINAIRES = [struct.pack("<i", 0), struct.pack("<i", -1), struct.pack("<i", 2147483647),
                    struct.pack("<f", 1e30), struct.pack("<I", 0x7FC00000)]
NOMBRE = re.compile(rb"-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?")


def est_texte(octets):
    if b"\0" in octets:
        return False
    controles = sum(1 for o in octets if o < 32 and o not in (9, 10, 13))
    return controles * 20 <= len(octets)


def troncatures(octets):
    n = len(octets)
    if n <= TRONCATURES_TOUTES:
        places = range(n)
    else:
        reste = n - TRONCATURES_DEBUT
        places = list(range(TRONCATURES_DEBUT)) + [
            TRONCATURES_DEBUT + reste * k // TRONCATURES_REPARTIES for k in range(TRONCATURES_REPARTIES)]
    for p in sorted(set(places)):
        yield "coupe-%06d" % p, octets[:p]


def nombres(octets):
    for i, m in enumerate(NOMBRE.finditer(octets)):
        if i >= NOMBRES_MAX:
            break
        for j, v in enumerate(VALEURS_TEXTE):
            yield "nombre-%02d-%d" % (i, j), octets[:m.start()] + v + octets[m.end():]


def mots(octets):
    for i in range(min(MOTS_MAX, len(octets) // 4)):
        for j, v in enumerate(VALEURS_BINAIRES):
            yield "mot-%02d-%d" % (i, j), octets[:4 * i] + v + octets[4 * i + 4:]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    graines, corpus = sys.argv[1], sys.argv[2]
    for lecteur in sorted(os.listdir(graines)):
        chemin = os.path.join(graines, lecteur, "graine")
        if not os.path.isfile(chemin):
            continue
        with open(chemin, "rb") as f:
            graine = f.read()
        dossier = os.path.join(corpus, lecteur)
        os.makedirs(dossier, exist_ok=True)
        cas = [("graine", graine)] + list(troncatures(graine))
        cas += list(nombres(graine) if est_texte(graine) else mots(graine))
        for nom, octets in cas:
            with open(os.path.join(dossier, nom), "wb") as f:
                f.write(octets)


if __name__ == "__main__":
    main()
