"""Backgrounds of the demonstration GIS root, made from the countries of the
demonstration database (called by generer_demo.py):

- users/demo/Europe.bmp with its world file Europe.bpw: Europe in the
  database's Mercator, rasterised by gdal_rasterize (land, sea, borders);
- users/demo/Classe.bmp: the classes of the mosaic's "Classe" layer at half
  size as an 8-bit BMP whose colour table (written by gdal_translate from a
  VRT) holds the sea, the ten classes and a hue circle: a source for
  Display > Palette > Load > BMP Palette;
- users/demo/Afrique.png with its description Afrique.car: Africa in
  another projection, the geographic plate carree of the program (metres
  along the equator and the meridians, type 1), made by ogr2ogr and
  gdal_rasterize;
- base/demo/d_fgr/Capitales.dxf (AutoCAD R12, written by python3-ezdxf) with
  its description Capitales.car, and d_fgr/Contenu.txt for remote access:
  the largest countries' points, circles, names, a frame, arcs;
- users/demo/d_masque: the masks Europe and Afrique (.car, .msk run lengths
  of the countries, .arc outline);
- base/demo/d_meta: one metadata page per relation;
- users/demo/Graticule.car and Graticule.lg: a lines document of parallels
  and meridians, valued by their degree;
- users/demo/Scan.tif with its description Scan.car: a "scanned map" of
  Western Europe's borders (the Limites relation) in the database's
  Mercator, rasterised by gdal_rasterize at a third of its size and enlarged
  by gdal_translate, so that its strokes are three pixels thick, LZW
  compressed; and Scan.opr, an operation file for Image > Run that selects
  the border colour, thins the strokes and cleans them.
- imports/: files for the Document > Import commands (ecrire_imports.py).
"""

import math
import os
import struct
import subprocess
import tempfile

import ecrire_imports

A_WGS84 = 6378137.0
MERCATOR = "+proj=merc +lon_0=0 +datum=WGS84 +units=m +no_defs"
PLATE_CARREE = "+proj=eqc +lat_ts=0 +lon_0=0 +datum=WGS84 +units=m +no_defs"
GEOGRAPHIQUE = "+proj=longlat +datum=WGS84 +no_defs"

# Line ends of the text files the program itself writes (descriptions,
# headers): its text mode's CR LF.
FIN_DE_LIGNE_PROGRAMME = "\r\n"

TERRE = (238, 230, 200)
MER = (170, 205, 235)
FRONTIERE = (110, 90, 80)

EUROPE = (-25.0, 34.0, 45.0, 72.0)  # west, south, east, north (degrees)
SCAN = (-6.0, 41.0, 17.0, 56.0)
AFRIQUE = (-20.0, -36.0, 55.0, 38.0)


def _gdal(*arguments):
    subprocess.run([str(a) for a in arguments], check=True)


def _rasteriser_rgb(zones, lignes, emprise, largeur, hauteur, sortie):
    """An RGB GeoTIFF: sea, the land of the zones, then the borders' lines."""
    x0, y0, x1, y1 = emprise
    commun = ["-te", "%.6f" % x0, "%.6f" % y0, "%.6f" % x1, "%.6f" % y1, "-ts", largeur, hauteur]
    _gdal("gdal_rasterize", "-q", "-ot", "Byte", "-of", "GTiff", "-init", MER[0], "-init", MER[1], "-init", MER[2],
          "-burn", TERRE[0], "-burn", TERRE[1], "-burn", TERRE[2], *commun, zones, sortie)
    _gdal("gdal_rasterize", "-q", "-b", 1, "-b", 2, "-b", 3, "-burn", FRONTIERE[0], "-burn", FRONTIERE[1],
          "-burn", FRONTIERE[2], lignes, sortie)


def _vecteur_texte(vecteur):
    return "".join("%.15f\n" % v for v in vecteur)


def _mercator(lon, lat):
    lam, phi = math.radians(lon), math.radians(lat)
    e = math.sqrt(6.69437999014e-3)
    es = e * math.sin(phi)
    return A_WGS84 * lam, A_WGS84 * (math.log(math.tan(math.pi / 4 + phi / 2)) -
                                      e / 2 * math.log((1 + es) / (1 - es)))


def ecrire_images(dossier_utilisateur, geojson_zones, geojson_lignes, temporaire, projection_base, e2):
    # Europe, in the database's projection, placed by its world file.
    x0, y0 = _mercator(EUROPE[0], EUROPE[1])
    x1, y1 = _mercator(EUROPE[2], EUROPE[3])
    largeur = 480
    r = (x1 - x0) / largeur
    hauteur = int(round((y1 - y0) / r))
    y1 = y0 + hauteur * r
    tif = os.path.join(temporaire, "europe.tif")
    _rasteriser_rgb(geojson_zones, geojson_lignes, (x0, y0, x1, y1), largeur, hauteur, tif)
    _gdal("gdal_translate", "-q", "-of", "BMP", tif, os.path.join(dossier_utilisateur, "Europe.bmp"))
    with open(os.path.join(dossier_utilisateur, "Europe.bpw"), "w", encoding="ascii", newline="\n") as f:
        f.write("%.10f\n0.0000000000\n0.0000000000\n%.10f\n%.10f\n%.10f\n" % (r, -r, x0 + r / 2, y1 - r / 2))

    # Africa, in the plate carree, placed by its description.
    zones_pc = os.path.join(temporaire, "zones_pc.geojson")
    lignes_pc = os.path.join(temporaire, "lignes_pc.geojson")
    for source, cible in ((geojson_zones, zones_pc), (geojson_lignes, lignes_pc)):
        _gdal("ogr2ogr", "-f", "GeoJSON", "-s_srs", MERCATOR, "-t_srs", PLATE_CARREE, cible, source)
    x0, y0 = A_WGS84 * math.radians(AFRIQUE[0]), A_WGS84 * math.radians(AFRIQUE[1])
    x1, y1 = A_WGS84 * math.radians(AFRIQUE[2]), A_WGS84 * math.radians(AFRIQUE[3])
    largeur = 600
    r = (x1 - x0) / largeur
    hauteur = int(round((y1 - y0) / r))
    y1 = y0 + hauteur * r
    tif = os.path.join(temporaire, "afrique.tif")
    _rasteriser_rgb(zones_pc, lignes_pc, (x0, y0, x1, y1), largeur, hauteur, tif)
    _gdal("gdal_translate", "-q", "-of", "PNG", tif, os.path.join(dossier_utilisateur, "Afrique.png"))
    vecteur = [1.0, A_WGS84, e2] + [0.0] * 17
    with open(os.path.join(dossier_utilisateur, "Afrique.car"), "w", encoding="ascii", newline=FIN_DE_LIGNE_PROGRAMME) as f:
        f.write(".Resolution %f\n.Orientation 0\n.Xbas %f\n.Ybas %f\n.Nbcol %d\n.Nblig %d\n.Type 8\n"
                ".Datum WGS 1984\n.Projection\n" % (r, x0, y0, largeur, hauteur))
        f.write(_vecteur_texte(vecteur))
    for fichier in os.listdir(dossier_utilisateur):
        if fichier.endswith(".aux.xml"):
            os.remove(os.path.join(dossier_utilisateur, fichier))


def _ligne_operation(type_, p, octets):
    """One line of an operation file: five integers, then each parameter
    byte as the one character of that code, single blanks between."""
    texte = ("%d %d %d %d %d" % ((type_,) + tuple(p))).encode("ascii")
    return texte + b"".join(b" " + bytes([o]) for o in octets) + b"\n"


def ecrire_scan(dossier_utilisateur, geojson_zones, geojson_lignes, temporaire, projection_base):
    x0, y0 = _mercator(SCAN[0], SCAN[1])
    x1, y1 = _mercator(SCAN[2], SCAN[3])
    tiers = 300
    r = (x1 - x0) / (3 * tiers)
    hauteur = int(round((y1 - y0) / (3 * r)))
    y1 = y0 + 3 * hauteur * r
    petit = os.path.join(temporaire, "scan_petit.tif")
    _rasteriser_rgb(geojson_zones, geojson_lignes, (x0, y0, x1, y1), tiers, hauteur, petit)
    _gdal("gdal_translate", "-q", "-outsize", 3 * tiers, 3 * hauteur, "-r", "nearest", "-co", "COMPRESS=LZW",
          "-co", "PROFILE=BASELINE", petit, os.path.join(dossier_utilisateur, "Scan.tif"))
    with open(os.path.join(dossier_utilisateur, "Scan.car"), "w", encoding="ascii", newline=FIN_DE_LIGNE_PROGRAMME) as f:
        f.write(".Resolution %f\n.Orientation 0\n.Xbas %f\n.Ybas %f\n.Nbcol %d\n.Nblig %d\n.Type 8\n"
                ".Datum WGS 1984\n.Projection\n" % (r, x0, y0, 3 * tiers, 3 * hauteur))
        f.write(_vecteur_texte(projection_base))
    # Select the borders' colour, thin them to lines, remove the staircases
    # and the spurs of up to 4 pixels; the line of zeros ends the file.
    w, h = 3 * tiers, 3 * hauteur
    rvb = []
    for niveau in FRONTIERE:
        rvb += [max(niveau - 8, 0), min(niveau + 8, 255)]
    operations = [(3, (0, 0, w, h), rvb), (11, (0, 0, w, h), []), (12, (0, 0, w, h), []),
                  (14, (0, 0, w, h), [4, 0])]
    with open(os.path.join(dossier_utilisateur, "Scan.opr"), "wb") as f:
        for type_, p, octets in operations:
            f.write(_ligne_operation(type_, p, (octets + [0] * 6)[:6]))
        f.write(_ligne_operation(0, (0, 0, 0, 0), [0] * 6))
    for fichier in os.listdir(dossier_utilisateur):
        if fichier.endswith(".aux.xml"):
            os.remove(os.path.join(dossier_utilisateur, fichier))


def _table_classes():
    """256 colours: the sea, ten classes from pale yellow to dark red, then a
    hue circle."""
    table = [MER]
    for k in range(10):
        t = k / 9.0
        table.append((int(round(255 - 80 * t)), int(round(240 - 220 * t)), int(round(160 - 150 * t))))
    for i in range(11, 256):
        h = (i - 11) / 245.0 * 6.0
        secteur, f = int(h) % 6, h - int(h)
        montant, descendant = int(round(255 * f)), int(round(255 * (1 - f)))
        table.append([(255, montant, 0), (descendant, 255, 0), (0, 255, montant),
                      (0, descendant, 255), (montant, 0, 255), (255, 0, descendant)][secteur])
    return table


def ecrire_bmp_classes(dossier_utilisateur, mosaique, temporaire):
    """Classe.bmp: the mosaic's class of every pixel, north up, half size."""
    colonnes, lignes = mosaique["colonnes"], mosaique["lignes"]
    pas = mosaique["resolution"]
    tuiles = mosaique["tuiles"]
    x0 = min(t["x"] for t in tuiles)
    y0 = min(t["y"] for t in tuiles)
    places = [(int(round((t["y"] - y0) / (lignes * pas))), int(round((t["x"] - x0) / (colonnes * pas))), t)
              for t in tuiles]
    nb_lignes = (max(p[0] for p in places) + 1) * lignes
    nb_colonnes = (max(p[1] for p in places) + 1) * colonnes
    grille = [bytearray(nb_colonnes) for _ in range(nb_lignes)]
    for tr, tc, t in places:
        donnees = t["donnees"]["Classe"]
        for r in range(lignes):
            grille[tr * lignes + r][tc * colonnes:(tc + 1) * colonnes] = donnees[r * colonnes:(r + 1) * colonnes]
    brut = os.path.join(temporaire, "classes.raw")
    with open(brut, "wb") as f:
        for ligne in reversed(grille):  # row 0 of the mosaic is its south edge
            f.write(bytes(ligne))
    entrees = "".join('      <Entry c1="%d" c2="%d" c3="%d" c4="255"/>\n' % c for c in _table_classes())
    vrt = os.path.join(temporaire, "classes.vrt")
    with open(vrt, "w", encoding="ascii", newline="\n") as f:
        f.write('<VRTDataset rasterXSize="%d" rasterYSize="%d">\n'
                '  <VRTRasterBand dataType="Byte" band="1" subClass="VRTRawRasterBand">\n'
                '    <ColorInterp>Palette</ColorInterp>\n    <ColorTable>\n%s    </ColorTable>\n'
                '    <SourceFilename relativetoVRT="1">classes.raw</SourceFilename>\n'
                '    <ImageOffset>0</ImageOffset><PixelOffset>1</PixelOffset><LineOffset>%d</LineOffset>\n'
                '  </VRTRasterBand>\n</VRTDataset>\n' % (nb_colonnes, nb_lignes, entrees, nb_colonnes))
    _gdal("gdal_translate", "-q", "-of", "BMP", "-outsize", "50%", "50%", "-r", "nearest", vrt,
          os.path.join(dossier_utilisateur, "Classe.bmp"))
    for fichier in os.listdir(dossier_utilisateur):
        if fichier.endswith(".aux.xml"):
            os.remove(os.path.join(dossier_utilisateur, fichier))


def ecrire_dxf(dossier_base, centres, projection_base):
    """centres: (name, x, y, area) in Mercator metres, largest first."""
    import ezdxf  # python3-ezdxf (Debian)

    doc = ezdxf.new("R12")
    doc.encoding = "cp1252"
    for nom, couleur in (("Cadre", 3), ("Cercles", 1), ("Noms", 5), ("Points", 7), ("Liaisons", 30)):
        doc.layers.add(nom, color=couleur)
    msp = doc.modelspace()
    x0, y0 = _mercator(-170.0, -55.0)
    x1, y1 = _mercator(170.0, 80.0)
    msp.add_polyline2d([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], close=True, dxfattribs={"layer": "Cadre"})
    grands = centres[:24]
    for nom, x, y, surface in grands:
        rayon = 6000.0 * math.sqrt(surface / 1000.0)
        msp.add_point((x, y), dxfattribs={"layer": "Points"})
        msp.add_circle((x, y), rayon, dxfattribs={"layer": "Cercles"})
        msp.add_arc((x, y), rayon * 1.25, 20, 160, dxfattribs={"layer": "Cercles", "color": 2})
        msp.add_text(nom, dxfattribs={"layer": "Noms", "height": 400000.0, "insert": (x + rayon, y)})
    for (_, xa, ya, _), (_, xb, yb, _) in zip(grands, grands[1:6]):
        msp.add_line((xa, ya), (xb, yb), dxfattribs={"layer": "Liaisons"})
    d_fgr = os.path.join(dossier_base, "d_fgr")
    os.makedirs(d_fgr, exist_ok=True)
    doc.saveas(os.path.join(d_fgr, "Capitales.dxf"))
    with open(os.path.join(d_fgr, "Capitales.car"), "w", encoding="ascii", newline=FIN_DE_LIGNE_PROGRAMME) as f:
        f.write(".Datum WGS 1984\n.Projection\n" + _vecteur_texte(projection_base))
    with open(os.path.join(d_fgr, "Contenu.txt"), "w", encoding="ascii", newline="\n") as f:
        f.write("Capitales Les plus grands pays\n")


def _blocs_arc(points):
    """A database arc file holding one closed arc (zone 20 on its left)."""
    n = len(points)
    octets = bytearray(48)
    struct.pack_into("<ii", octets, 0, 1, 8)
    bloc = 2
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    tete = bytearray(48)
    struct.pack_into("<iiii4f", tete, 0, 20, 2, n, bloc + 2 + (n - 1) // 6, min(xs), min(ys), max(xs), max(ys))
    octets += tete
    sommets = [c for p in points for c in p]
    while len(sommets) % 12:
        sommets += [0.0, 0.0]
    for k in range(0, len(sommets), 12):
        octets += struct.pack("<12f", *sommets[k:k + 12])
    return bytes(octets)


def ecrire_masques(dossier_utilisateur, geojson_zones, temporaire, emprise_base):
    """Masks of two regions: the cells (120 columns) covered by countries."""
    d_masque = os.path.join(dossier_utilisateur, "d_masque")
    os.makedirs(d_masque, exist_ok=True)
    zones_geo = os.path.join(temporaire, "zones_geo.geojson")
    _gdal("ogr2ogr", "-f", "GeoJSON", "-s_srs", MERCATOR, "-t_srs", GEOGRAPHIQUE, zones_geo, geojson_zones)
    for nom, (o, s, e, n) in (("Europe", EUROPE), ("Afrique", AFRIQUE)):
        colonnes = 120
        pas = (e - o) / colonnes
        lignes = int(round((n - s) / pas))
        sortie = os.path.join(temporaire, nom + ".bin")
        _gdal("gdal_rasterize", "-q", "-ot", "Byte", "-of", "ENVI", "-init", 0, "-burn", 1,
              "-te", o, s, o + colonnes * pas, s + lignes * pas, "-ts", colonnes, lignes, zones_geo, sortie)
        with open(sortie, "rb") as f:
            cellules = f.read()
        # Document coordinates: arc-minutes east of the west edge and north of
        # the south edge of the database's extent.
        u0 = o * 60.0 - emprise_base[0]
        v0 = emprise_base[1] - (5400.0 - s * 60.0)
        with open(os.path.join(d_masque, nom + ".car"), "w", encoding="ascii", newline=FIN_DE_LIGNE_PROGRAMME) as f:
            f.write("%f %f\n%f\n%d\n%d\n" % (u0, v0, pas * 60.0, colonnes, lignes))
        with open(os.path.join(d_masque, nom + ".msk"), "w", encoding="ascii", newline="\n") as f:
            # Rows from the south; runs of equal cells.
            for r in range(lignes - 1, -1, -1):
                ligne = cellules[r * colonnes:(r + 1) * colonnes]
                runs = []
                for c in ligne:
                    if runs and runs[-1][0] == c:
                        runs[-1][1] += 1
                    else:
                        runs.append([c, 1])
                f.write(" ".join("%d %d" % (v, k) for v, k in runs) + "\n")
        u1 = u0 + colonnes * pas * 60.0
        v1 = v0 + lignes * pas * 60.0
        with open(os.path.join(d_masque, nom + ".arc"), "wb") as f:
            f.write(_blocs_arc([(u0, v0), (u1, v0), (u1, v1), (u0, v1), (u0, v0)]))


def ecrire_metadonnees(dossier_base, relations, source):
    d_meta = os.path.join(dossier_base, "d_meta")
    os.makedirs(d_meta, exist_ok=True)
    for r in relations:
        lignes = "".join("<tr><td>%s</td><td>%d</td><td>%s</td></tr>\n" %
                         (a["nom"], a["type"], a.get("description", "")) for a in r["attributs"])
        texte = ("<html><head><meta charset=\"windows-1252\"><title>%s</title></head><body>\n"
                 "<h1>Relation %s</h1>\n<p>Type %d. Source: %s.</p>\n"
                 "<table border=\"1\"><tr><th>Attribut</th><th>Type</th><th>Description</th></tr>\n%s</table>\n"
                 "</body></html>\n") % (r["nom"], r["nom"], r["type"], source, lignes)
        with open(os.path.join(d_meta, r["nom"] + ".htm"), "w", encoding="cp1252", newline="\n") as f:
            f.write(texte)


def ecrire_document(dossier_utilisateur, emprise_base, projection_base):
    """Graticule: a lines document (type 3) with values (attribute type 2) in
    geographic arc-minutes: parallels every 15 degrees from 60 S to 75 N,
    meridians every 30 degrees from 60 S to 84 N."""
    lignes = []
    for lat in range(-60, 76, 15):
        lignes.append((float(lat), [(lon * 60.0, 5400.0 - lat * 60.0) for lon in range(-180, 181, 2)]))
    for lon in range(-180, 181, 30):
        lignes.append((float(lon), [(lon * 60.0, 5400.0 - lat * 60.0) for lat in range(-60, 85, 2)]))
    with open(os.path.join(dossier_utilisateur, "Graticule.lg"), "wb") as f:
        for valeur, sommets in lignes:
            f.write(struct.pack("<iid", len(sommets), 0, valeur))
            for x, y in sommets:
                f.write(struct.pack("<dd", x, y))
    o, s, e, n = emprise_base
    entete = (".Version 7\n.Nom Graticule\n.Datum WGS 1984\n.Echelle 0\n.Type 3\n.Attribut 2\n.TailleCle 40\n"
              ".Fin 0\n.Test 0\n.CleValeurInitiale 1\n.CleNbChiffres 4\n.CleIncrement 1\n"
              ".Wind %f %f %f %f\n.Projection\n" % (o, s, e, n))
    with open(os.path.join(dossier_utilisateur, "Graticule.car"), "w", encoding="ascii", newline=FIN_DE_LIGNE_PROGRAMME) as f:
        f.write(entete + _vecteur_texte(projection_base))


def ecrire_fonds(racine, base, relation_pays, relation_limites, relation_centres, relations, projection, e2,
                 emprise, source, ecrire_geojson):
    dossier_base = os.path.join(racine, "base", base.nom)
    dossier_utilisateur = os.path.join(racine, "users", "demo")
    with tempfile.TemporaryDirectory() as temporaire:
        ecrire_geojson(base, relation_pays, temporaire)
        ecrire_geojson(base, relation_limites, temporaire)
        zones = os.path.join(temporaire, relation_pays["nom"] + ".geojson")
        lignes = os.path.join(temporaire, relation_limites["nom"] + ".geojson")
        ecrire_images(dossier_utilisateur, zones, lignes, temporaire, projection, e2)
        ecrire_scan(dossier_utilisateur, zones, lignes, temporaire, projection)
        ecrire_masques(dossier_utilisateur, zones, temporaire, emprise)
        ecrire_imports.ecrire_imports(racine, zones, lignes, temporaire)
        mosaique = next(r for r in relations if r["nom"] == "Mosaique")
        ecrire_bmp_classes(dossier_utilisateur, mosaique["mosaique"], temporaire)
    terrain = base.document_vers_terrain
    noms = relation_centres["attributs"][0]["valeurs"]
    centres = [(noms[int(o["valeurs"][0]) - 1],) + tuple(terrain(*o["point"])) + (o["valeurs"][1],)
               for o in relation_centres["objets"]]
    centres.sort(key=lambda c: -c[3])
    ecrire_dxf(dossier_base, centres, projection)
    ecrire_metadonnees(dossier_base, relations, source)
    ecrire_document(dossier_utilisateur, emprise, projection)
