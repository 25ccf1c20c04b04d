#!/usr/bin/env python3
"""Checks route search costs against networkx's Dijkstra on the exported network.

usage: red_dijkstra_networkx.py EDGES PAIRS MODE [BANS]
EDGES: lines "a b length speed" (a directed link the search may take, the length in metres
  and the speed class).
PAIRS: lines "a b cost" (cost -1: the search found no route; pairs ended by a search limit
  are not listed).
MODE: "shortest" (weight = length), "fastest" (weight = trunc(length / (speed + 18)), 0 -> 2)
  or "turns" (shortest over the line graph: a turn from link a-b onto b-c is allowed unless
  "b a c" is listed in BANS or c is a, the way back).
prints "ok COUNT" or the first disagreements."""
import sys
from collections import defaultdict

import networkx as nx


def peso(modo, largo, velocidad):
    if modo == "fastest":
        w = int(largo // (velocidad + 18))
        return 2 if w == 0 else w
    return largo


def main():
    fedges, fpairs, modo = sys.argv[1:4]
    enlaces = []
    for linea in open(fedges):
        a, b, largo, v = linea.split()
        enlaces.append((int(a), int(b), int(largo), int(v)))
    pares = [tuple(int(x) if i < 2 else float(x) for i, x in enumerate(l.split())) for l in open(fpairs)]
    por_origen = defaultdict(list)
    for a, b, c in pares:
        por_origen[a].append((b, c))

    g = nx.DiGraph()
    if modo in ("shortest", "fastest"):
        for a, b, largo, v in enlaces:
            w = peso(modo, largo, v)
            if not g.has_edge(a, b) or g[a][b]["weight"] > w:
                g.add_edge(a, b, weight=w)
    else:
        prohibidos = set()
        for linea in open(sys.argv[4]):
            b, a, c = (int(x) for x in linea.split())
            prohibidos.add((b, a, c))
        salen = defaultdict(list)
        for a, b, largo, v in enlaces:
            salen[a].append((b, largo))
        for a, b, largo, v in enlaces:
            for c, largo2 in salen[b]:
                if c != a and (b, a, c) not in prohibidos:
                    g.add_edge((a, b), (b, c), weight=largo2)
        for a in por_origen:
            for b, largo in salen[a]:
                g.add_edge(("S", a), (a, b), weight=largo)
        llegan = defaultdict(list)
        for a, b, largo, v in enlaces:
            llegan[b].append(a)

    fallos = []
    for a, destinos in por_origen.items():
        fuente = a if modo != "turns" else ("S", a)
        # A search never costs less than networkx's; when the search found every destination
        # networkx need not look past the dearest one.
        costes = [c for _, c in destinos]
        tope = None if min(costes) < 0 else max(costes)
        if fuente not in g:
            dist = {}
        else:
            dist = nx.single_source_dijkstra_path_length(g, fuente, cutoff=tope, weight="weight")
        for b, c in destinos:
            if modo != "turns":
                d = dist.get(b, -1) if a != b else 0
            else:
                ds = [dist[(x, b)] for x in llegan[b] if (x, b) in dist]
                d = min(ds) if ds else -1
            if d != c:
                fallos.append(f"{a} -> {b}: search {c:g}, networkx {d}")
    if fallos:
        print(f"{len(fallos)} of {len(pares)} differ")
        print("\n".join(fallos[:10]))
    else:
        print(f"ok {len(pares)}")


main()
