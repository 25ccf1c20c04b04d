#!/usr/bin/env python3
"""The rectangles of indice_mapas_bench.cpp in a shapely STRtree: microseconds per query of
the same 1,000 points (the rectangles containing the point, then the one of largest scale,
which is the smallest rectangle). Prints the figure alone."""
import time
import warnings

warnings.simplefilter("ignore")

from shapely.geometry import Point, box
from shapely.strtree import STRtree

LADO = 100


def tamanyo(i, j):
    return 0.05 + 0.05 * ((i * 7 + j * 3) % 8)


cajas = []
for i in range(LADO):
    for j in range(LADO):
        t = tamanyo(i, j)
        cajas.append(box(i * 0.1, j * 0.1, i * 0.1 + t, j * 0.1 + t))
arbol = STRtree(cajas)
puntos = [Point((k * 37 % 1000) * 0.01, (k * 91 % 1000) * 0.01) for k in range(1000)]
rondas = 5
t0 = time.perf_counter()
for _ in range(rondas):
    for p in puntos:
        dentro = [c for c in arbol.query(p) if c.covers(p)]
        if dentro:
            min(dentro, key=lambda c: c.area)
t1 = time.perf_counter()
print("%.3f" % ((t1 - t0) * 1e6 / (rondas * len(puntos))))
