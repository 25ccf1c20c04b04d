#!/usr/bin/env python3
"""Checks a compiled road network against networkx on the source lines.

usage: red_creator_networkx.py LINES TOLERANCE EDGES PAIRS
LINES: one line per road entity, "lon lat lon lat ..." (degrees).
TOLERANCE: metres; vertices closer than it are one place.
EDGES: the compiled network's links, "lon1 lat1 lon2 lat2 metres" (one per road piece).
PAIRS: "lon1 lat1 lon2 lat2 metres" route lengths the network's search found.

Places are the vertices merged within the tolerance (union-find over a hash grid). Joints are
the places holding a line end or vertices of more than one line; each line is cut at its
joints into pieces whose lengths are haversine sums (radius 6,371,000 m). The check: as many
joints as the network's nodes, the same pieces between the same joints with lengths within
1 m, and every route length within 1 m per piece of networkx's Dijkstra over the pieces with
their lengths truncated to whole metres (as the network stores them).
prints "ok JOINTS PIECES ROUTES" or the first disagreements."""
import math
import sys
from collections import defaultdict

import networkx as nx

R = 6371000.0


def haversine(a, b):
    la1, la2 = math.radians(a[1]), math.radians(b[1])
    dla = la2 - la1
    dlo = math.radians(b[0] - a[0])
    h = math.sin(dla / 2) ** 2 + math.cos(la1) * math.cos(la2) * math.sin(dlo / 2) ** 2
    return 2 * math.asin(math.sqrt(min(1.0, h))) * R


def main():
    flines, tol, fedges, fpairs = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
    lines = []
    for t in open(flines):
        v = [float(x) for x in t.split()]
        lines.append([(v[i], v[i + 1]) for i in range(0, len(v), 2)])
    verts = [(li, k, p) for li, l in enumerate(lines) for k, p in enumerate(l)]
    parent = list(range(len(verts)))

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    cell = tol / 111319.49 * 2
    grid = defaultdict(list)
    for i, (_, _, p) in enumerate(verts):
        grid[(int(p[0] // cell), int(p[1] // cell))].append(i)
    for (cx, cy), ids in grid.items():
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for j in grid.get((cx + dx, cy + dy), ()):
                    for i in ids:
                        if i < j and haversine(verts[i][2], verts[j][2]) < tol:
                            parent[find(i)] = find(j)
    place = {}
    for i, (li, k, _) in enumerate(verts):
        place[(li, k)] = find(i)
    members = defaultdict(set)
    ends = set()
    for li, l in enumerate(lines):
        for k in range(len(l)):
            members[place[(li, k)]].add(li)
        ends.add(place[(li, 0)])
        ends.add(place[(li, len(l) - 1)])
    joints = {p for p, m in members.items() if len(m) > 1 or p in ends}
    centre = {}
    for i, (_, _, p) in enumerate(verts):
        centre.setdefault(find(i), p)

    pieces = []
    g = nx.Graph()
    for li, l in enumerate(lines):
        start, length = 0, 0.0
        for k in range(1, len(l)):
            length += haversine(l[k - 1], l[k])
            if place[(li, k)] in joints:
                a, b = place[(li, start)], place[(li, k)]
                pieces.append((a, b, length))
                w = math.floor(length)
                if a != b and (not g.has_edge(a, b) or g[a][b]["weight"] > w):
                    g.add_edge(a, b, weight=w, n=1)
                start, length = k, 0.0

    jl = sorted(joints)
    jgrid = defaultdict(list)
    for j in jl:
        p = centre[j]
        jgrid[(int(p[0] // cell), int(p[1] // cell))].append(j)

    def nearest(lon, lat):
        cx, cy = int(lon // cell), int(lat // cell)
        best, bd = None, 1e300
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for j in jgrid.get((cx + dx, cy + dy), ()):
                    d = haversine(centre[j], (lon, lat))
                    if d < bd:
                        best, bd = j, d
        return best if bd < tol * 2 else None

    bad = []
    edges = []
    for t in open(fedges):
        v = t.split()
        a, b = nearest(float(v[0]), float(v[1])), nearest(float(v[2]), float(v[3]))
        if a is None or b is None:
            bad.append("edge end at no joint: " + t.strip())
            continue
        edges.append((min(a, b), max(a, b), float(v[4])))
    want = sorted((min(a, b), max(a, b), l) for a, b, l in pieces)
    edges.sort()
    if len(edges) != len(want):
        bad.append("pieces: network %d, networkx %d" % (len(edges), len(want)))
    else:
        for e, w in zip(edges, want):
            if e[0] != w[0] or e[1] != w[1] or abs(e[2] - w[2]) > 1.0:
                bad.append("piece %s against %s" % (e, w))
                break

    routes = 0
    for t in open(fpairs):
        v = t.split()
        a, b = nearest(float(v[0]), float(v[1])), nearest(float(v[2]), float(v[3]))
        if a is None or b is None:
            bad.append("route end at no joint: " + t.strip())
            continue
        path = nx.dijkstra_path(g, a, b, weight="weight")
        d = nx.path_weight(g, path, weight="weight")
        routes += 1
        if abs(d - float(v[4])) > max(1.0, len(path) - 1):
            bad.append("route %s: networkx %.1f over %d pieces" % (t.strip(), d, len(path) - 1))

    if bad:
        print("\n".join(bad[:10]))
        return 1
    print("ok %d %d %d" % (len(joints), len(pieces), routes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
