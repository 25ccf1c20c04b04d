#!/usr/bin/env python3
"""Checks triangulations with shapely: lines "P x0 y0 x1 y1 ..." then "T i j k ...".

Every polygon must be covered by its triangles: the areas add up to the polygon's and no
triangle reaches outside it. Prints the failures and exits 1 when there is any.
"""
import sys

from shapely.geometry import Polygon

malos = 0
lineas = open(sys.argv[1]).read().split("\n")
for k in range(0, len(lineas) - 1, 2):
    p = list(map(int, lineas[k].split()[1:]))
    t = list(map(int, lineas[k + 1].split()[1:]))
    pts = [(p[i], p[i + 1]) for i in range(0, len(p), 2)]
    poli = Polygon(pts)
    suma = 0.0
    for i in range(0, len(t), 3):
        tri = Polygon([pts[t[i]], pts[t[i + 1]], pts[t[i + 2]]])
        suma += tri.area
        fuera = tri.difference(poli).area
        if fuera > 1e-6 * max(poli.area, 1):
            print("polygon %d: triangle %d outside by %g" % (k // 2, i // 3, fuera))
            malos += 1
    if abs(suma - poli.area) > 1e-6 * poli.area:
        print("polygon %d: triangles %g, polygon %g" % (k // 2, suma, poli.area))
        malos += 1
sys.exit(1 if malos else 0)
