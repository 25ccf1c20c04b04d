#!/usr/bin/env python3
"""Checks snaps against shapely: for each point, the distance to the nearest segment of the
network (squared degrees) must equal the snap's, and the snap must lie on a nearest segment
or be one of its end nodes.

usage: red_snap_shapely.py SEGMENTS SNAPS
SEGMENTS: lines "a b ax ay bx by" (node ids and end points, degrees).
SNAPS: lines "px py d2 N n" (a node) or "px py d2 R a b" (a point on the road a-b).
prints "ok COUNT" or the first disagreement."""
import sys
import warnings

warnings.filterwarnings("ignore")

from shapely.geometry import LineString, Point
from shapely.strtree import STRtree


def main():
    segs, keys = [], []
    for line in open(sys.argv[1]):
        a, b, ax, ay, bx, by = line.split()
        segs.append(LineString([(float(ax), float(ay)), (float(bx), float(by))]))
        keys.append((int(a), int(b)))
    tree = STRtree(segs)
    index = {}
    for g, k in zip(segs, keys):
        index.setdefault(tuple(g.coords), []).append(k)
    count = 0
    for line in open(sys.argv[2]):
        f = line.split()
        p = Point(float(f[0]), float(f[1]))
        d2 = float(f[2])
        best = tree.nearest(p)
        dmin = best.distance(p)
        if abs(dmin * dmin - d2) > 1e-12:
            sys.exit("point %s: shapely %.17g, snap %.17g" % (line.strip(), dmin * dmin, d2))
        # The segments at that distance; the snap must be one of them or an end of one.
        near = [k for g in tree.query(p.buffer(dmin + 1e-9)) if abs(g.distance(p) - dmin) <= 1e-12
                for k in index[tuple(g.coords)]]
        if f[3] == "N":
            ok = any(int(f[4]) in k for k in near)
        else:
            a, b = int(f[4]), int(f[5])
            ok = (a, b) in near or (b, a) in near
        if not ok:
            sys.exit("point %s is not on a nearest segment %s" % (line.strip(), near))
        count += 1
    print("ok %d" % count)


main()
