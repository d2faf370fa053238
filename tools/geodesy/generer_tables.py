#!/usr/bin/env python3
"""Writes geodesy/TablesGeodesiques.cpp, the catalogue tables the program holds
as code (datums, datum codes, ESRI datum names, DATUM texts, EPSG CRS keys).

Inputs, all in this directory:
  datums.csv                    the datum catalogue: name, EPSG datum code,
                                ellipsoid, prime meridian, whether it carries a
                                shift to WGS 84, whether the combo lists it, the
                                EPSG datum whose transformations give the shift
                                when the entry has no code of its own, and an
                                optional transformation code or fixed shift
  datum_codes_extra.csv         datum codes whose name is not a catalogue row
  esri_datums.csv               ESRI datum names with their EPSG datum code
  datum_wkt.csv, spheroids.csv  DATUM texts of the catalogue names
  crs_codes.txt                 the EPSG CRS codes held (ranges)
  crs_geographic_conversions.txt  geographic CRSs that carry a conversion

The shifts to WGS 84 and the datum and conversion codes of the CRS keys are
read from PROJ's database (proj.db of Debian's proj-data), so the build needs
no database. Run:
  python3 tools/geodesy/generer_tables.py [/usr/share/proj/proj.db]
"""

import csv
import math
import os
import re
import sqlite3
import sys

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(os.path.dirname(ICI))
SORTIE = os.path.join(RACINE, "geodesy", "TablesGeodesiques.cpp")

# Methods that give a three-parameter shift (geocentric translations).
METHODES_TRANSLATION = ("9603", "1031", "1035", "1037")
# Publishers of the DMA/NIMA TR8350.2 datum shifts in the EPSG registry.
VERSIONS_NIMA = ("DMA", "NIMA")

# Region words of the catalogue names, in the forms the EPSG registry writes
# them in its operation versions or area names.
REGIONS = {
    "Mean Value": ["mean"],
    "Burkina Faso": ["Bfa", "Burkina"],
    "Cameroon": ["Cmr", "Cameroon"],
    "Ethiopia": ["DMA-Eth$", "Ethiopia"],
    "Mali": ["Mli", "Mali"],
    "Senegal": ["Sen", "Senegal"],
    "Sudan": ["DMA-Sud$", "Sudan"],
    "Botswana": ["Bwa", "Botswana"],
    "Burundi": ["Bdi", "Burundi"],
    "Lesotho": ["Lso", "Lesotho"],
    "Malawi": ["Mwi", "Malawi"],
    "Swaziland": ["Swz", "Swaziland", "Eswatini"],
    "Zaire": ["Cod", "Zai", "Congo DR", "Zaire"],
    "Zambia": ["Zmb", "Zambia"],
    "Zimbabwe": ["Zwe", "Zimbabwe"],
    "Kenya": ["Ken$"],
    "Tanzania": ["Tza$"],
    "Kuwait": ["Kwt", "Kuwait"],
    "Bahrain Island": ["Bhr", "Bahrain"],
    "Saudi Arabia": ["Sau", "Saudi"],
    "Cyprus": ["Cyp", "Cyprus"],
    "Egypt": ["Egy", "Egypt"],
    "England,Channel Islands,Scotland,Shetland Islands": ["Irl Gbr", "Gbr"],
    "Greece": ["Grc", "Greece"],
    "Iran": ["Irn", "Iran"],
    "Malta": ["Mlt", "Malta"],
    "Norway and Finland": ["Fin Nor", "Norway"],
    "Portugal and Spain": ["Prt Esp", "Portugal"],
    "Sardinia": ["Sard", "Sardinia"],
    "Sicily": ["Sic", "Sicily"],
    "Western United States": ["ConusW"],
    "Eastern United States": ["ConusE"],
    "Alaska": ["USA AK$", "Alaska mainland"],
    "Bahamas": ["Bha xSalv"],
    "San Salvador Island": ["Bha Salv"],
    "Canada - Mean Value": ["DMA-Can$"],
    "Canada - Alberta and British Columbia": ["Can AB BC"],
    "Eastern Canada": ["Can E"],
    "Manitoba and Ontario": ["Can MN ON"],
    "Northwest Teritories and Saskatchewan": ["Can NWT"],
    "Yukon": ["Can Yuk"],
    "Canal Zone": ["DMA-Pan"],
    "Carribean": ["Carib"],
    "Central America": ["Cen Am"],
    "Cuba": ["DMA-Cuba"],
    "Greenland": ["DMA-Grl"],
    "Mexico": ["DMA-Mex"],
    "Canada": ["Can", "Canada"],
    "CONUS": ["Conus", "CONUS"],
    "Mexico and Central America": ["Mex", "Central America"],
    "Hawaii": ["Hawaii"],
    "Kauai": ["Kauai"],
    "Maui": ["Maui"],
    "Oahu": ["Oahu"],
    "Oman": ["Omn", "Oman"],
    "United Arab Emirates": ["Are", "UAE", "Emirates"],
    "Bolivia": ["Bol", "Bolivia"],
    "Northern Chile": ["Chl N", "Chile - 19"],
    "Southern Chile": ["Chl S", "Chile - 43"],
    "Colombia": ["Col", "Colombia"],
    "Ecuador": ["Ecu$", "Ecuador"],
    "Guyana": ["Guy", "Guyana"],
    "Peru": ["Per", "Peru"],
    "Venezuela": ["Ven", "Venezuela"],
    "Argentina": ["Arg", "Argentina"],
    "Brazil": ["Bra", "Brazil"],
    "Chile": ["Chl", "Chile"],
    "Galapagos Island": ["Gal", "Galapagos"],
    "Paraguay": ["Pry", "Paraguay"],
    "Trinidad y Tobago": ["Tto", "Trinidad"],
    "Japan": ["Jpn", "Japan"],
    "Korea": ["DMA-Kor$", "Kor$"],
    "Okinawa": ["Oki", "Okinawa"],
    "Bangladesh": ["Bgd", "Bangladesh"],
    "India,Nepal": ["Ind Npl", "India"],
    "Mindanao Island": ["Mindanao"],
    "Philippines": ["Phl", "Philippines"],
}


def lire_csv(nom):
    with open(os.path.join(ICI, nom), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def texte_c(s):
    """A C string literal of s (UTF-8 source; the compiler stores CP1252)."""
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t") + '"'


def nombre_c(v):
    r = repr(float(v))
    return r


class Base:
    def __init__(self, chemin):
        self.db = sqlite3.connect(chemin)
        self.meta = dict(self.db.execute("select key, value from metadata"))

    def translations(self, datum):
        """Geocentric translations from a datum's geographic CRSs to WGS 84."""
        requete = """
          select h.code, h.name, coalesce(h.operation_version, ''), h.tx, h.ty, h.tz,
                 h.deprecated,
                 coalesce((select group_concat(e.name, ' | ') from usage u
                   join extent e on e.auth_name = u.extent_auth_name and e.code = u.extent_code
                   where u.object_table_name = 'helmert_transformation'
                     and u.object_auth_name = 'EPSG' and u.object_code = h.code), '')
          from helmert_transformation h
          where h.auth_name = 'EPSG' and h.target_crs_auth_name = 'EPSG' and h.target_crs_code = '4326'
            and h.method_code in (%s)
            and h.source_crs_auth_name = 'EPSG'
            and h.source_crs_code in (select code from geodetic_crs
                 where auth_name = 'EPSG' and datum_auth_name = 'EPSG' and datum_code = ?)
          order by h.deprecated, cast(h.code as integer)""" % ",".join("'%s'" % m for m in METHODES_TRANSLATION)
        return [dict(code=int(r[0]), nom=r[1], version=r[2], dx=r[3], dy=r[4], dz=r[5],
                     deprecie=r[6], zone=r[7])
                for r in self.db.execute(requete, (str(datum),))]

    def operation(self, reference):
        """One Helmert transformation by "AUTH:code" (translations, rotations
        in arc-seconds, scale in ppm, rotation convention, source CRS)."""
        auth, code = reference.split(":")
        r = self.db.execute(
            "select code, name, coalesce(operation_version,''), tx, ty, tz, rx, ry, rz, "
            "scale_difference, method_code, source_crs_auth_name, source_crs_code, "
            "target_crs_auth_name, target_crs_code, rotation_uom_code, scale_difference_uom_code "
            "from helmert_transformation where auth_name=? and code=?", (auth, code)).fetchone()
        if r is None:
            raise SystemExit("transformation %s absente de la base" % reference)
        rot = [v or 0.0 for v in r[6:9]]
        if rot != [0.0, 0.0, 0.0] and str(r[15]) != "9104":
            raise SystemExit("rotations de %s dans une unite inattendue" % reference)
        echelle = r[9] or 0.0
        if echelle and str(r[16]) != "9202":
            raise SystemExit("echelle de %s dans une unite inattendue" % reference)
        return dict(ref=reference, code=int(r[0]) if auth == "EPSG" else -1, nom=r[1], version=r[2],
                    t=[r[3], r[4], r[5]], r=rot, s=echelle,
                    cadre=str(r[10]) in ("9607", "1032", "1038"),
                    source=(r[11], r[12]), cible=(r[13], r[14]))

    def chaine_epsg(self, datum):
        """Concatenated EPSG operations to WGS 84 from a datum's CRSs, each as
        its list of step references."""
        res = []
        for (code,) in self.db.execute(
                "select c.code from concatenated_operation c where c.auth_name='EPSG' "
                "and c.target_crs_code='4326' and c.deprecated=0 and c.source_crs_code in "
                "(select code from geodetic_crs where auth_name='EPSG' and datum_code=?) "
                "order by cast(c.code as integer)", (str(datum),)):
            etapes = ["%s:%s" % e for e in self.db.execute(
                "select step_auth_name, step_code from concatenated_operation_step "
                "where operation_auth_name='EPSG' and operation_code=? order by step_number", (code,))]
            if all(self.db.execute("select 1 from helmert_transformation where auth_name=? and code=?",
                                   tuple(e.split(":"))).fetchone() for e in etapes):
                res.append((int(code), etapes))
        return res

    def helmert_7(self, datum):
        """Seven-parameter transformations to WGS 84 from a datum's CRSs."""
        return ["EPSG:%s" % c for (c,) in self.db.execute(
            "select code from helmert_transformation where auth_name='EPSG' and target_crs_code='4326' "
            "and deprecated=0 and method_code in ('9606','9607','1032','1033','1037','1038') "
            "and source_crs_code in (select code from geodetic_crs where auth_name='EPSG' and datum_code=?) "
            "order by cast(code as integer)", (str(datum),))]

    def centre_zone(self, reference):
        auth, code = reference.split(":")
        r = self.db.execute(
            "select e.south_lat, e.north_lat, e.west_lon, e.east_lon from usage u join extent e "
            "on e.auth_name=u.extent_auth_name and e.code=u.extent_code "
            "where u.object_table_name in ('helmert_transformation','concatenated_operation') "
            "and u.object_auth_name=? and u.object_code=?", (auth, code)).fetchone()
        if r is None:
            return 0.0, 0.0
        ouest, est = r[2], r[3]
        if est < ouest:
            est += 360.0
        lon = (ouest + est) / 2.0
        if lon > 180.0:
            lon -= 360.0
        return (r[0] + r[1]) / 2.0, lon

    def ellipsoide_crs(self, auth, code):
        r = self.db.execute(
            "select el.semi_major_axis, el.inv_flattening, el.semi_minor_axis from geodetic_crs g "
            "join geodetic_datum d on d.auth_name=g.datum_auth_name and d.code=g.datum_code "
            "join ellipsoid el on el.auth_name=d.ellipsoid_auth_name and el.code=d.ellipsoid_code "
            "where g.auth_name=? and g.code=?", (auth, code)).fetchone()
        a, rf, b = r
        f = 1.0 / rf if rf else (1.0 - b / a if b else 0.0)
        return a, f * (2.0 - f)

    def translation_equivalente(self, references, zone):
        """The geocentric translation that a chain of Helmert steps gives: the
        sum of the translations when no step rotates or scales, else the shift
        the chain gives at the centre of the area of use of `zone`."""
        ops = [self.operation(r) for r in references]
        if all(o["r"] == [0.0, 0.0, 0.0] and not o["s"] for o in ops):
            return [round(sum(o["t"][i] for o in ops), 6) for i in range(3)], ops, None
        lat, lon = self.centre_zone(zone)
        a, e2 = self.ellipsoide_crs(*ops[0]["source"])
        phi, lam = math.radians(lat), math.radians(lon)
        n = a / math.sqrt(1.0 - e2 * math.sin(phi) ** 2)
        x0 = [n * math.cos(phi) * math.cos(lam), n * math.cos(phi) * math.sin(lam),
              n * (1.0 - e2) * math.sin(phi)]
        x = list(x0)
        for o in ops:
            rx, ry, rz = [math.radians(v / 3600.0) * (-1.0 if o["cadre"] else 1.0) for v in o["r"]]
            k = 1.0 + o["s"] * 1e-6
            x = [o["t"][0] + k * (x[0] - rz * x[1] + ry * x[2]),
                 o["t"][1] + k * (rz * x[0] + x[1] - rx * x[2]),
                 o["t"][2] + k * (-ry * x[0] + rx * x[1] + x[2])]
        return [round(x[i] - x0[i], 3) for i in range(3)], ops, (lat, lon)

    def crs(self, code):
        """(datum code, conversion code) of an EPSG CRS, or None when absent."""
        c = str(code)
        r = self.db.execute(
            "select g.datum_code, p.conversion_code from projected_crs p join geodetic_crs g "
            "on g.auth_name = p.geodetic_crs_auth_name and g.code = p.geodetic_crs_code "
            "where p.auth_name='EPSG' and p.code=?", (c,)).fetchone()
        if r:
            return int(r[0]), int(r[1]) if r[1] is not None else -1, "projete"
        r = self.db.execute("select datum_code from geodetic_crs where auth_name='EPSG' and code=?",
                            (c,)).fetchone()
        if r:
            return int(r[0]), -1, "geographique"
        r = self.db.execute("select datum_code from vertical_crs where auth_name='EPSG' and code=?",
                            (c,)).fetchone()
        if r:
            return int(r[0]), -1, "vertical"
        r = self.db.execute(
            "select horiz_crs_code from compound_crs where auth_name='EPSG' and code=?", (c,)).fetchone()
        if r:
            return None
        return None


def region_du_nom(nom):
    m = re.search(r"\(([^()]*)\)\s*$", nom)
    return m.group(1) if m else None


def correspond(motif, t, champ):
    """Whether a region word matches a transformation's operation version
    (champ "version") or its area names (champ "zone")."""
    if motif.endswith("$"):
        if champ != "version":
            return False
        # The whole region part of the version, after the publisher ("DMA-").
        m, v = motif[:-1], t["version"]
        return v == m or v.split("-", 1)[-1] == m
    return motif.lower() in t[champ].lower()


def selon_region(region, candidats):
    """The first candidate whose version names the region, else the first
    whose area does."""
    if not region or region not in REGIONS:
        return None
    for champ in ("version", "zone"):
        for motif in REGIONS[region]:
            for t in candidats:
                if correspond(motif, t, champ):
                    return t
    return None


def choisir(entree, candidats):
    """The transformation whose translation the entry carries: for the names
    written in capitals the DMA/NIMA (TR8350.2) shift of the entry's region,
    for the others the EPSG registry's own (first by code)."""
    nom = entree["name"]
    capitales = re.sub(r"\(.*?\)", "", nom)
    capitales = sum(1 for c in capitales if c.isupper()) > 0.6 * max(1, sum(1 for c in capitales if c.isalpha()))
    actifs = [t for t in candidats if not t["deprecie"]] or candidats
    nima = [t for t in actifs if t["version"].split("-")[0] in VERSIONS_NIMA]
    autres = [t for t in actifs if t not in nima]
    region = region_du_nom(nom)
    if capitales and nima:
        return selon_region(region, nima) or nima[0]
    if autres:
        return selon_region(region, autres) or autres[0]
    return actifs[0] if actifs else None


def generer(chemin_base):
    base = Base(chemin_base)
    datums = lire_csv("datums.csv")
    rapport = []
    lignes_datums = []
    for e in datums:
        code = int(e["datum_code"]) if e["datum_code"] else -1
        decalage = e["shift"] == "yes"
        dx = dy = dz = 0.0
        origine = ""
        transfo = -1
        if decalage:
            if e["dx"] != "":
                dx, dy, dz = float(e["dx"]), float(e["dy"]), float(e["dz"])
                origine = "fixed"
                if e["transformation"]:
                    transfo = int(e["transformation"].split(":")[1])
            elif e["transformation"]:
                refs = e["transformation"].split("+")
                (dx, dy, dz), ops, centre = base.translation_equivalente(refs, refs[0])
                transfo = ops[0]["code"] if len(ops) == 1 else -1
                origine = " + ".join(("%s %s %s" % (o["ref"], o["nom"], o["version"])).strip() for o in ops)
                if centre:
                    origine += " (at %.2f, %.2f)" % centre
            else:
                datum_recherche = int(e["shift_datum"]) if e["shift_datum"] else code
                t = choisir(e, base.translations(datum_recherche)) if datum_recherche > 0 else None
                if t is not None:
                    dx, dy, dz, transfo = t["dx"], t["dy"], t["dz"], t["code"]
                    origine = "EPSG:%d %s %s" % (t["code"], t["nom"], t["version"])
                elif datum_recherche > 0 and base.chaine_epsg(datum_recherche):
                    code_chaine, refs = base.chaine_epsg(datum_recherche)[0]
                    (dx, dy, dz), ops, centre = base.translation_equivalente(refs, "EPSG:%d" % code_chaine)
                    transfo = code_chaine
                    origine = "EPSG:%d = " % code_chaine + " + ".join("%s %s" % (o["ref"], o["nom"]) for o in ops)
                    if centre:
                        origine += " (at %.2f, %.2f)" % centre
                elif datum_recherche > 0 and base.helmert_7(datum_recherche):
                    ref = base.helmert_7(datum_recherche)[0]
                    (dx, dy, dz), ops, centre = base.translation_equivalente([ref], ref)
                    transfo = ops[0]["code"]
                    origine = "%s %s %s (at %.2f, %.2f)" % (ref, ops[0]["nom"], ops[0]["version"], *centre)
                elif e["ellipsoid"] in ("7019", "7030"):
                    origine = "geocentric datum, no shift"
                else:
                    raise SystemExit("aucune translation pour %s" % e["name"])
        if decalage and not origine:
            origine = "fixed"
        rapport.append("%-60s %6s %10.3f %10.3f %10.3f  %s" % (e["name"], transfo, dx, dy, dz, origine))
        lignes_datums.append((e["name"], code, int(e["ellipsoid"]), int(e["prime_meridian"]),
                              decalage, dx, dy, dz, transfo, e["combo"] == "1"))
    return base, rapport, lignes_datums


def lire_codes_crs():
    codes = []
    with open(os.path.join(ICI, "crs_codes.txt")) as f:
        for ligne in f:
            ligne = ligne.strip()
            if not ligne or ligne.startswith("#"):
                continue
            if "-" in ligne:
                a, b = map(int, ligne.split("-"))
                codes.extend(range(a, b + 1))
            else:
                codes.append(int(ligne))
    conversions = {}
    with open(os.path.join(ICI, "crs_geographic_conversions.txt")) as f:
        for ligne in f:
            if ligne.startswith("#") or ":" not in ligne:
                continue
            conv, liste = ligne.split(":")
            for c in liste.split():
                conversions[int(c)] = int(conv)
    return codes, conversions


# Engineering CRSs of the key set that the registry records outside proj.db.
CRS_FIXES = {5819: (6326, 15594), 5820: (6326, 15595), 5821: (-1, 19850)}


def tables_crs(base):
    codes, conversions = lire_codes_crs()
    assert len(codes) == len(set(codes)) == 3652, len(codes)
    lignes, absents = [], []
    for c in sorted(codes):
        if c in CRS_FIXES:
            d, v = CRS_FIXES[c]
        else:
            r = base.crs(c)
            if r is None:
                absents.append(c)
                d, v = -1, -1
            else:
                d, v = r[0], r[1]
                if r[2] == "geographique":
                    v = conversions.get(c, -1)
        lignes.append((c, d, v))
    return lignes, absents


def table_codes(datums):
    """The datum-code lookup: the first catalogue row of each code, except
    the codes whose name comes from the extra list (or that it drops)."""
    extra = lire_csv("datum_codes_extra.csv")
    exclus = {1034} | {int(e["datum_code"]) for e in extra}
    par_code = {}
    for (nom, code, *_reste) in datums:
        if code > 0 and code not in exclus and code not in par_code:
            par_code[code] = (nom, 0)
    for e in extra:
        par_code[int(e["datum_code"])] = (e["name"], int(e["prime_meridian"]) if e["prime_meridian"] else 0)
    return sorted((c, n, m) for c, (n, m) in par_code.items())


def tables_wkt():
    spheroides = {e["ellipsoid"]: e["spheroid_text"] for e in lire_csv("spheroids.csv")}
    lignes = []
    for e in lire_csv("datum_wkt.csv"):
        if e["esri_name"]:
            texte = 'DATUM["%s",%s]' % (e["esri_name"], spheroides[e["spheroid"]])
        else:
            texte = ""
        lignes.append((e["name"], texte))
    return lignes


def ecrire(chemin_base):
    base, rapport, datums = generer(chemin_base)
    codes = table_codes(datums)
    esri = [(e["esri_name"], int(e["datum_code"])) for e in lire_csv("esri_datums.csv")]
    wkt = tables_wkt()
    crs, absents = tables_crs(base)
    # The counts the program relies on.
    assert len(datums) == 447 and sum(1 for d in datums if d[9]) == 442
    assert len(codes) == 407, len(codes)
    assert len(esri) == 254
    assert len(wkt) == 440 and sum(1 for _, t in wkt if t) == 359
    m = base.meta
    o = []
    o.append("// Generated by tools/geodesy/generer_tables.py; do not edit.")
    o.append("// Source: PROJ %s database (proj-data %s), EPSG registry %s (%s), ESRI %s."
             % (m.get("PROJ.VERSION"), m.get("PROJ_DATA.VERSION"), m.get("EPSG.VERSION"),
                m.get("EPSG.DATE"), m.get("ESRI.VERSION")))
    o.append("// Each datum's shift to WGS 84 names the transformation it was taken from;")
    o.append("// \"fixed\" marks values that the catalogue itself defines.")
    if absents:
        o.append("// CRS keys absent from the database (datum and conversion -1): %s."
                 % ", ".join(map(str, absents)))
    o.append('#include "geodesy/TablesGeodesiques.h"')
    o.append("")
    o.append("namespace tables_geodesiques {")
    o.append("")
    o.append("const EntreeDatum Datums[%d] = {" % len(datums))
    for (nom, code, ell, pm, dec, dx, dy, dz, transfo, _combo), r in zip(datums, rapport):
        origine = r[r.rfind("  ") + 2:] if dec else ""
        commentaire = "  // " + (origine or "?") if dec else ""
        o.append("    {%s, %d, %d, %d, %s, %s, %s, %s},%s" % (
            texte_c(nom), code, ell, pm, "true" if dec else "false",
            nombre_c(dx), nombre_c(dy), nombre_c(dz), commentaire))
    o.append("};")
    o.append("")
    o.append("const EntreeCodeDatum CodesDatums[%d] = {" % len(codes))
    for c, n, pm in codes:
        o.append("    {%d, %s, %d}," % (c, texte_c(n), pm))
    o.append("};")
    o.append("")
    o.append("const EntreeNomEsri NomsEsri[%d] = {" % len(esri))
    for n, c in esri:
        o.append("    {%s, %d}," % (texte_c(n), c))
    o.append("};")
    o.append("")
    o.append("const EntreeTexteWkt TextesWkt[%d] = {" % len(wkt))
    for n, t in wkt:
        o.append("    {%s, %s}," % (texte_c(n), texte_c(t)))
    o.append("};")
    o.append("")
    o.append("const EntreeCrsEpsg CrsEpsg[%d] = {" % len(crs))
    for c, d, v in crs:
        o.append("    {%d, %d, %d}," % (c, d, v))
    o.append("};")
    o.append("")
    o.append("}  // namespace tables_geodesiques")
    with open(SORTIE, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(o) + "\n")
    print("ecrit %s" % SORTIE)


if __name__ == "__main__":
    chemin = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/proj/proj.db"
    if "--rapport" in sys.argv:
        print("\n".join(generer(chemin)[1]))
    else:
        ecrire(chemin)
