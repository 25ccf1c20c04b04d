# Makes the GeoJSON sources of the shapefile conversion check, and compares what the
# compiled map gave back with the sources (shapely).
#   make OUT          lines.geojson and polys.geojson in OUT
#   compare OUT STEP  reads OUT/source.txt and OUT/pieces.txt
import json, sys

def make(out):
    lines = [
        [[2.03, 41.03], [2.1, 41.2], [2.3, 41.31], [2.47, 41.44]],          # across four cells
        [[2.01 + i * 0.00006, 41.01 + (i % 5) * 0.00004] for i in range(3000)],  # one cell
        [[2.26, 41.05], [2.3, 41.07]],
    ]
    outer = [[2.02, 41.02], [2.02, 41.45], [2.45, 41.45], [2.45, 41.02], [2.02, 41.02]]
    holes = [[[2.1, 41.1], [2.2, 41.1], [2.2, 41.2], [2.1, 41.2], [2.1, 41.1]],
             [[2.2, 41.26], [2.35, 41.26], [2.35, 41.4], [2.2, 41.26]]]  # across the middle
    polys = [[outer] + holes, [[[2.3, 41.05], [2.4, 41.05], [2.4, 41.15], [2.3, 41.05]]]]
    def fc(kind, coords, capa):
        return {"type": "FeatureCollection", "features": [
            {"type": "Feature", "properties": {"capa": capa(i)},
             "geometry": {"type": kind, "coordinates": c}} for i, c in enumerate(coords)]}
    json.dump(fc("LineString", lines, lambda i: 1), open(out + "/lines.geojson", "w"))
    json.dump(fc("Polygon", polys, lambda i: 100 + i), open(out + "/polys.geojson", "w"))

def parse(path):
    # "kind key|x y;x y|x y;..." with one ring per "|" part
    r = []
    for l in open(path):
        head, *rings = l.rstrip("\n").split("|")
        kind, key = head.split()
        r.append((kind, int(key), [[tuple(map(float, p.split())) for p in g.split(";")] for g in rings]))
    return r

def compare(out, step):
    from shapely.geometry import LineString, MultiLineString, Polygon
    from shapely.ops import linemerge, unary_union
    fails = []
    source, pieces = parse(out + "/source.txt"), parse(out + "/pieces.txt")
    for kind, key, rings in pieces:
        if len(rings[0]) > 2047:
            fails.append("%s %d: a piece of %d points" % (kind, key, len(rings[0])))
    for kind, key, rings in source:
        mine = [r for k, n, r in pieces if k == kind and n == key]
        if not mine:
            fails.append("%s %d: lost" % (kind, key))
            continue
        if kind == "L":
            want = LineString(rings[0])
            got = linemerge(MultiLineString([r[0] for r in mine]))
        else:
            want = Polygon(rings[0], rings[1:])
            got = unary_union([Polygon(r[0]).buffer(0) for r in mine])
            if abs(got.area - want.area) > 0.001 * want.area:
                fails.append("%s %d: area %.1f, source %.1f" % (kind, key, got.area, want.area))
            # Islands stay holes of the joined area: no cell keeps one as a ring of its own.
            if got.geom_type != "Polygon" or len(got.interiors) != len(want.interiors):
                fails.append("%s %d: pieces join as %s" % (kind, key, got.geom_type))
        d = want.hausdorff_distance(got)
        if d > step:
            fails.append("%s %d: Hausdorff %.3f above %.3f" % (kind, key, d, step))
    print("\n".join(fails) if fails else "ok")
    return 1 if fails else 0

if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        sys.exit(compare(sys.argv[2], float(sys.argv[3])))
