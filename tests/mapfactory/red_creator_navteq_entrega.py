# Writes a small Navteq-style delivery with pyshp: python3 red_creator_navteq_entrega.py FOLDER SPEC.json
# Points are metres east and north of (2 E, 41 N). A table is written only when SPEC names it.
import json
import math
import os
import sys

import shapefile

sys.dont_write_bytecode = True
import tabla_dbf  # noqa: E402

carpeta, spec = sys.argv[1], json.load(open(sys.argv[2]))
M_LAT = 111319.49
M_LON = M_LAT * math.cos(math.radians(41))
SI_NO = ["DIVIDER", "INTERINTER", "CONTRACC", "RAMP", "PAVED", "AR_PEDEST", "AR_AUTO", "AR_TRAFF", "FERRY_TYPE",
         "POIACCESS", "URBAN", "MULTIDIGIT", "FOURWHLDR", "TOLLWAY"]
DEFECTO = {"DIVIDER": "N", "PAVED": "Y", "AR_PEDEST": "Y", "AR_AUTO": "Y", "AR_TRAFF": "Y", "FERRY_TYPE": "H"}


def grados(p):
    return [2 + p[0] / M_LON, 41 + p[1] / M_LAT]


# Address columns of the street table, written when SPEC has "address": true; a street gives
# them in "addr" (names as text, house numbers as text as the vendor writes them, area ids,
# postcodes).
DIRECCION = [("ST_NM_BASE", "C", 30), ("ST_TYP_BEF", "C", 10), ("ST_TYP_AFT", "C", 10), ("L_REFADDR", "C", 10),
             ("L_NREFADDR", "C", 10), ("R_REFADDR", "C", 10), ("R_NREFADDR", "C", 10), ("L_AREA_ID", "N", 10),
             ("R_AREA_ID", "N", 10), ("L_POSTCODE", "C", 11), ("R_POSTCODE", "C", 11)]


def campos_direccion(w):
    for c in DIRECCION:
        w.field(*c)


def valores_direccion(s):
    a = s.get("addr", {})
    return [a.get(c[0], "" if c[1] == "C" else 0) for c in DIRECCION]


# "altstreets": [[LINK_ID, ST_NAME, ST_NM_BASE, ST_TYP_BEF, ST_TYP_AFT], ...], a shapefile of no
# shapes beside the streets.
def alt_streets(filas):
    tabla_dbf.tabla(carpeta, "AltStreets", [("LINK_ID", "N", 10), ("ST_NAME", "C", 30), ("ST_NM_BASE", "C", 30),
                                            ("ST_TYP_BEF", "C", 10), ("ST_TYP_AFT", "C", 10)], filas, solo_dbf=False)


def tabla(nombre, campos, filas):
    tabla_dbf.tabla(carpeta, nombre, campos, filas)


if "streets" in spec:
    w = shapefile.Writer(os.path.join(carpeta, "Streets"), shapeType=shapefile.POLYLINE)
    w.field("LINK_ID", "N", 10)
    w.field("ST_NAME", "C", 30)
    w.field("FUNC_CLASS", "N", 1)
    w.field("FR_SPD_LIM", "N", 3)
    w.field("TO_SPD_LIM", "N", 3)
    w.field("DIR_TRAVEL", "C", 1)
    for c in SI_NO:
        w.field(c, "C", 1)
    if spec.get("address"):
        campos_direccion(w)
    for s in spec["streets"]:
        w.line([[grados(p) for p in s["pts"]]])
        a = dict(DEFECTO)
        a.update(s.get("attrs", {}))
        w.record(s["link"], s.get("name", ""), s.get("fc", 4), s.get("fr", 50), s.get("to", 50), s.get("dir", "B"),
                 *[a.get(c, "N") for c in SI_NO], *(valores_direccion(s) if spec.get("address") else []))
    w.close()
    if "truncate" in spec:
        os.truncate(os.path.join(carpeta, "Streets.shp"), spec["truncate"])
if "cdms" in spec:
    tabla("Cdms", [("LINK_ID", "N", 10), ("COND_ID", "N", 10), ("COND_TYPE", "N", 2)], spec["cdms"])
if "zlevels" in spec:
    tabla("zlevels", [("LINK_ID", "N", 10), ("POINT_NUM", "N", 4), ("Z_LEVEL", "N", 2), ("NODE_ID", "N", 10)],
          spec["zlevels"])
if "rdms" in spec:
    tabla("Rdms", [("LINK_ID", "N", 10), ("COND_ID", "N", 10), ("MAN_LINKID", "N", 10), ("SEQ_NUMBER", "N", 2)],
          spec["rdms"])
if "traffic" in spec:
    tabla("Traffic", [("LINK_ID", "N", 10), ("TRAFFIC_CD", "C", 12)], spec["traffic"])
if "signs" in spec:
    tabla("Signs", [("SRC_LINKID", "N", 10), ("DST_LINKID", "N", 10), ("SIGN_ID", "N", 10), ("SEQ_NUM", "N", 2),
                    ("EXIT_NUM", "C", 8), ("BR_RTEID", "C", 8), ("SIGN_TXTTP", "C", 1), ("SIGN_TEXT", "C", 30),
                    ("TOW_RTEID", "C", 8)], spec["signs"])
for n, poligonos in spec.get("adminbndy", {}).items():
    w = shapefile.Writer(os.path.join(carpeta, "AdminBndy" + n), shapeType=shapefile.POLYGON)
    w.field("AREA_ID", "N", 10)
    w.field("POLYGON_NM", "C", 30)
    for area, nombre, x, y in poligonos:
        # A clockwise square of 1 km with its south-west corner at (x, y).
        w.poly([[grados(p) for p in [(x, y), (x, y + 1000), (x + 1000, y + 1000), (x + 1000, y), (x, y)]]])
        w.record(area, nombre)
    w.close()
if "namedplc" in spec:
    # Rows: name, LINK_ID, x, y and, when any row has them, a layer and a population (None: blank).
    extra = any(len(f) > 4 for f in spec["namedplc"])
    w = shapefile.Writer(os.path.join(carpeta, "NamedPlc"), shapeType=shapefile.POINT)
    w.field("POI_NAME", "C", 30)
    w.field("LINK_ID", "N", 10)
    if extra:
        w.field("LAYER", "N", 6)
        w.field("POPULATION", "N", 12)
    for f in spec["namedplc"]:
        w.point(*grados((f[2], f[3])))
        w.record(f[0], f[1], *((list(f[4:]) + [0, None])[:2] if extra else []))
    w.close()
# POI files by name: rows name, POI_NMTYPE, layer, x, y.
for n, pois in spec.get("pois", {}).items():
    w = shapefile.Writer(os.path.join(carpeta, n), shapeType=shapefile.POINT)
    w.field("POI_NAME", "C", 30)
    w.field("POI_NMTYPE", "C", 1)
    w.field("LAYER", "N", 8)
    for nombre, tipo, capa, x, y in pois:
        w.point(*grados((x, y)))
        w.record(nombre, tipo, capa)
    w.close()
if "railrds" in spec:
    w = shapefile.Writer(os.path.join(carpeta, "RailRds"), shapeType=shapefile.POLYLINE)
    w.field("LINK_ID", "N", 10)
    for link, pts in spec["railrds"]:
        w.line([[grados(p) for p in pts]])
        w.record(link)
    w.close()
if "streets_areas" in spec:
    tabla("Streets", [("LINK_ID", "N", 10), ("L_AREA_ID", "N", 10), ("R_AREA_ID", "N", 10)], spec["streets_areas"])
if "mtdarea" in spec:
    tabla("MtdArea", [("AREA_ID", "N", 10), ("ADMIN_LVL", "N", 1)] + [("AREACODE_%d" % k, "N", 6) for k in range(1, 6)] +
          [("AREA_NAME", "C", 30), ("LANG_CODE", "C", 3), ("AREA_TYPE", "C", 1)], spec["mtdarea"])
if "carto" in spec:
    w = shapefile.Writer(os.path.join(carpeta, "CartoCountry"), shapeType=shapefile.POLYLINE)
    w.field("ID", "N", 4)
    for k, linea in enumerate(spec["carto"]):
        w.line([[grados(p) for p in linea]])
        w.record(k)
    w.close()
if "altstreets" in spec:
    alt_streets(spec["altstreets"])
