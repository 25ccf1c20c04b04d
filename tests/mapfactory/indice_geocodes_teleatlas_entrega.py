# Writes the address-index tables of a small TeleAtlas-style delivery with pyshp:
# python3 indice_geocodes_teleatlas_entrega.py FOLDER DESC.json
# Areas are squares given as [x, y, side] in metres east and north of (2 E, 41 N). A table is
# written only when DESC names it.
import json
import math
import os
import sys

import shapefile

sys.dont_write_bytecode = True
import tabla_dbf  # noqa: E402

carpeta, desc = sys.argv[1], json.load(open(sys.argv[2]))
M_LAT = 111319.49
M_LON = M_LAT * math.cos(math.radians(41))


def grados(p):
    return [2 + p[0] / M_LON, 41 + p[1] / M_LAT]


def cuadrado(c):
    x, y, s = c
    return [[grados(p) for p in [(x, y), (x, y + s), (x + s, y + s), (x + s, y), (x, y)]]]


def tabla(nombre, campos, filas):
    tabla_dbf.tabla(carpeta, nombre, campos, filas)


def mapa(nombre, campos, filas):
    w = shapefile.Writer(os.path.join(carpeta, nombre), shapeType=shapefile.POLYGON)
    for c in campos:
        w.field(*c)
    for f in filas:
        w.poly(cuadrado(f["box"]))
        w.record(*[f.get(c[0].lower(), "" if c[1] == "C" else 0) for c in campos])
    w.close()


AREA = [("ID", "N", 15), ("NAME", "C", 40), ("NAMELC", "C", 3), ("CITYCENTER", "N", 15)] + \
       [("ORDER%02d" % k, "C", 10) for k in range(10)]
for n in range(10):
    clave = "a%d" % n
    if clave in desc:
        filas = []
        for f in desc[clave]:
            f = dict(f)
            for k, v in enumerate(f.pop("orders", [])):
                f["order%02d" % k] = v
            filas.append(f)
        mapa(clave, AREA, filas)
if "oa06" in desc:
    mapa("oa06", [("ID", "N", 15), ("NAME", "C", 40), ("NAMELC", "C", 3), ("INDORDER", "N", 2),
                  ("CITYCENTER", "N", 15)], desc["oa06"])
if "sm" in desc:
    mapa("sm", [("ID", "N", 15), ("ADMINCLASS", "N", 2), ("NAME", "C", 40), ("BUAID", "N", 15), ("AXID", "N", 15),
                ("ARNAMELC", "N", 4), ("POSTCODE", "C", 10), ("AXNAME", "C", 40)], desc["sm"])
if "an" in desc:
    tabla("an", [("ID", "N", 15), ("NAME", "C", 40), ("NAMELC", "C", 3)], desc["an"])
if "oanm" in desc:
    tabla("oanm", [("ID", "N", 15), ("FEATTYP", "N", 4), ("NAME", "C", 40), ("NAMELC", "C", 3)], desc["oanm"])
if "pp" in desc:
    tabla("pp", [("PLID", "N", 15), ("BELPLTYP", "N", 4), ("BELPLID", "N", 15), ("CLASS", "N", 1)], desc["pp"])
if "cn" in desc:
    tabla("cn", [("ID", "N", 15), ("FEATTYP", "N", 4), ("TABEXT", "C", 4), ("TOID", "N", 15)], desc["cn"])
if "ai" in desc:
    tabla("ai", [("AREID", "N", 15)], desc["ai"])
if "ta" in desc:
    tabla("ta", [("ID", "N", 15), ("TRPELTYP", "N", 4), ("AREID", "N", 15), ("ARETYP", "N", 4), ("SOL", "N", 1)],
          desc["ta"])
if "gc" in desc:
    campos = [("ID", "N", 15), ("FULLNAME", "C", 40), ("NAME", "C", 40), ("NAMELC", "C", 3), ("NAMEPREFIX", "C", 10),
              ("NAMESUFFIX", "C", 10), ("L_F_ADD", "N", 6), ("L_T_ADD", "N", 6), ("R_F_ADD", "N", 6),
              ("R_T_ADD", "N", 6), ("L_PC", "C", 10), ("R_PC", "C", 10)] + \
             [("L_ORDER%02d" % k, "C", 10) for k in range(10)]
    # "gc_drop": columns left out, for a table that lacks them.
    campos = [c for c in campos if c[0] not in desc.get("gc_drop", [])]
    filas = []
    for g in desc["gc"]:
        filas.append([g.get(c[0].lower(), "" if c[1] == "C" else 0) for c in campos])
    tabla("gc", campos, filas)
