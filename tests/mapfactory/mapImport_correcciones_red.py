#!/usr/bin/python3
"""A small TeleAtlas network table and its checks.

  red DIR NAME      writes DIR/NAME.shp/.shx/.dbf: lines in degrees whose vertices lie clearly
                    off the 2 m tolerance in spherical Mercator, and the rows below
  simplificada ORIG COPY
                    prints "ok" when COPY holds, record by record, the vertices of shapely's
                    simplify(2, preserve_topology=False) of ORIG on the same Mercator plane
  filas DBF         prints FRC and NAME of each row, "FRC|NAME"
"""
import math
import random
import sys

import shapefile
from shapely.geometry import LineString

R = 6378137.0
TOL = 2.0

# FEATTYP, FRC, FOW, BACKRD, NAME, SHIELDNUM, ROUTENUM
ROWS = [
    (4130, 5, 4, 1, "Ferry", "", ""),
    (4110, 3, 14, 0, "Plaza", "", ""),
    (4110, -1, 4, 0, "Rotonda", "", ""),
    (4110, 9, 4, 0, "Camino", "", ""),
    (4110, 2, 6, 0, "Parking", "", ""),
    (4110, 1, 1, 2, "Trasera", "", ""),
    (4110, 0, 1, 0, "Autovia", "A-7", "N-2"),
    (4110, 0, 1, 0, "A-7 Autovia", "A-7", ""),
]


def merc(lon, lat):
    return R * math.radians(lon), R * math.log(math.tan(math.pi / 4 + math.radians(lat) / 2))


def inv(x, y):
    return math.degrees(x / R), math.degrees(2 * math.atan(math.exp(y / R)) - math.pi / 2)


def dist(p, a, b):
    (x, y), (x1, y1), (x2, y2) = p, a, b
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy)
    if n == 0:
        return math.hypot(x - x1, y - y1)
    return abs(dy * x - dx * y + x2 * y1 - y2 * x1) / n


def clear_of_tolerance(pts, a, b, margin=0.05):
    """Every split decision of Douglas-Peucker on pts[a..b] is far from the tolerance."""
    if b - a < 2:
        return True
    d, k = max((dist(pts[i], pts[a], pts[b]), i) for i in range(a + 1, b))
    if abs(d - TOL) < margin:
        return False
    if d <= TOL:
        return True
    return clear_of_tolerance(pts, a, k, margin) and clear_of_tolerance(pts, k, b, margin)


def linea(rng, i):
    while True:
        x0, y0 = merc(2.0 + 0.002 * i, 41.0 + 0.001 * i)
        pts, x = [], x0
        for k in range(30):
            pts.append((x, y0 + 6 * math.sin(k / 4.0) + rng.uniform(-3.5, 3.5)))
            x += rng.uniform(3, 12)
        if clear_of_tolerance(pts, 0, len(pts) - 1):
            return [inv(*p) for p in pts]


def red(carpeta, nombre):
    rng = random.Random(7)
    w = shapefile.Writer(carpeta + "/" + nombre, shapeType=shapefile.POLYLINE)
    w.field("FEATTYP", "N", 4)
    w.field("FRC", "N", 2)
    w.field("FOW", "N", 2)
    w.field("BACKRD", "N", 1)
    w.field("NAME", "C", 30)
    w.field("SHIELDNUM", "C", 8)
    w.field("ROUTENUM", "C", 8)
    w.field("RDCOND", "N", 1)
    w.field("FT", "N", 1)
    for i, r in enumerate(ROWS):
        w.line([linea(rng, i)])
        w.record(*r, 1, 0)
    w.close()


def simplificada(orig, copia):
    a, b = shapefile.Reader(orig), shapefile.Reader(copia)
    if len(a) != len(b):
        return "records %d != %d" % (len(a), len(b))
    for i, (sa, sb) in enumerate(zip(a.shapes(), b.shapes())):
        esperado = list(LineString([merc(*p) for p in sa.points]).simplify(TOL, preserve_topology=False).coords)
        hallado = [merc(*p) for p in sb.points]
        if len(esperado) != len(hallado):
            return "record %d: %d vertices, shapely keeps %d" % (i, len(hallado), len(esperado))
        for p, q in zip(esperado, hallado):
            if math.hypot(p[0] - q[0], p[1] - q[1]) > 0.05:
                return "record %d: vertex %s is %s" % (i, p, q)
        if len(esperado) >= len(sa.points):
            return "record %d was not simplified" % i
    return "ok"


def filas(dbf):
    t = shapefile.Reader(dbf=open(dbf, "rb"))
    return "\n".join("%s|%s" % (r["FRC"], r["NAME"]) for r in t.records())


if __name__ == "__main__":
    if sys.argv[1] == "red":
        red(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "simplificada":
        print(simplificada(sys.argv[2], sys.argv[3]))
    elif sys.argv[1] == "filas":
        print(filas(sys.argv[2]))
