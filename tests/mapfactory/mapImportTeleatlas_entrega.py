"""A synthetic MultiNet delivery: a street grid split into two areas (the second packed as
.tar.gz), junctions (JC), road elements (NW, with the simplified copy r-nw beside it; four of
them one-way: FT, TF and N), a banned
turn (MN 2103 with its MP path), empty sign and lane tables and speed restrictions (SR), plus a
long main road of KPH 200 running west from the grid. Writes grid.json (junctions, elements,
the ban) for the oracles; --osm writes the same network as OSM XML.

usage: mapImportTeleatlas_entrega.py OUT [--rows R] [--cols C] [--paso DEG] [--sin-tar] [--osm F]
OUT/src/<area>/ gets the area's files; OUT/grid.json the network.
"""
import argparse, json, math, os, shutil, tarfile
import shapefile

AREAS = ("esp", "and")
X0, Y0 = 2.0, 41.0


def hav(a, b):
    (x1, y1), (x2, y2) = a, b
    p1, p2 = math.radians(y1), math.radians(y2)
    h = math.sin((p2 - p1) / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(math.radians(x2 - x1) / 2) ** 2
    return 2 * math.asin(math.sqrt(h)) * 6371000


def red(filas, cols, paso):
    """Junctions {id: (x, y, area)}, elements [dict], the ban (element in, junction, element out)."""
    jc = {}
    for j in range(filas):
        for i in range(cols):
            jc[1000000 + j * cols + i] = (X0 + i * paso, Y0 + j * paso, 0 if i < cols // 2 else 1)
    el = []

    def elem(a, b, frc=4, kph=50, fow=3, nombre="", puntos=None):
        pts = puntos or [jc[a][:2], jc[b][:2]]
        largo = sum(hav(pts[k], pts[k + 1]) for k in range(len(pts) - 1))
        el.append({"id": 2000000 + len(el), "f": a, "t": b, "frc": frc, "fow": fow, "kph": kph,
                   "name": nombre, "meters": float(int(largo)), "pts": pts, "area": jc[a][2], "oneway": ""})
        return el[-1]["id"]

    for j in range(filas):
        for i in range(cols):
            n = 1000000 + j * cols + i
            if i + 1 < cols:
                elem(n, n + 1, frc=2 if j == 0 else 4, kph=90 if j == 0 else 50, nombre="Row %d" % j)
            if j + 1 < filas:
                elem(n, n + cols, kph=40 + 10 * (i % 3), nombre="Col %d" % i)
    # One-way elements (ONEWAY FT, TF and N) in the middle of the grid.
    if filas >= 5 and cols >= 5:
        J = lambda i, j: 1000000 + j * cols + i
        for a, b, sentido in ((J(2, 2), J(3, 2), "TF"), (J(2, 3), J(3, 3), "FT"), (J(2, 1), J(2, 2), "N"),
                              (J(4, 2), J(4, 3), "FT")):
            next(e for e in el if e["f"] == a and e["t"] == b)["oneway"] = sentido
    # The ban: at junction (1, 1), from the element coming from (0, 1) onto the one going to (1, 2).
    c = 1000000 + cols + 1
    e_in = next(e["id"] for e in el if e["f"] == c - 1 and e["t"] == c)
    e_out = next(e["id"] for e in el if e["f"] == c and e["t"] == c + cols)
    # The main road: 12 km west of the grid's first junction, one element, KPH 200.
    lejos = 1000000 + filas * cols
    jc[lejos] = (X0 - 0.145, Y0, 0)
    via = [(X0 - 0.145 + k * 0.145 / 6, Y0) for k in range(7)]
    elem(lejos, 1000000, frc=1, fow=1, kph=200, nombre="Autopista", puntos=via)
    return jc, el, (e_in, c, e_out)


def tabla(base, campos, filas, forma=None, puntos=None):
    w = shapefile.Writer(base, shapeType=forma) if forma is not None else shapefile.Writer(dbf=open(base + ".dbf", "wb"))
    for c in campos:
        w.field(*c)
    for k, f in enumerate(filas):
        if forma == shapefile.POINT:
            w.point(*puntos[k])
        elif forma == shapefile.POLYLINE:
            w.line([puntos[k]])
        w.record(*f)
    w.close()


N = lambda n, w=15: (n, "N", w, 0)
C = lambda n, w=30: (n, "C", w, 0)


def escribe_area(carpeta, pre, jc, el, ban, area):
    b = os.path.join(carpeta, pre + "_")
    mis_jc = [k for k in sorted(jc) if jc[k][2] == area]
    tabla(b + "jc", [N("ID"), N("FEATTYP", 4), N("JNCTTYP", 2)], [(k, 4120, 0) for k in mis_jc], shapefile.POINT,
          [jc[k][:2] for k in mis_jc])
    mis = [e for e in el if e["area"] == area]
    campos = [N("ID"), N("FEATTYP", 4), N("FT", 1), N("F_JNCTID"), N("T_JNCTID"), N("FRC", 2), N("FOW", 2),
              N("RDCOND", 1), C("NAME"), C("SHIELDNUM", 10), C("ROUTENUM", 10), N("BACKRD", 1), N("KPH", 3),
              C("ONEWAY", 2), C("TOLLRD", 2), N("LANES", 2), N("PJ", 1), ("METERS", "N", 12, 1), N("NET2CLASS", 2)]
    filas = [(e["id"], 4110, 0, e["f"], e["t"], e["frc"], e["fow"], 1, e["name"], "", "", 0, e["kph"],
              e.get("oneway", ""), "", e.get("lanes", 1), e.get("pj", 0), e["meters"], e["frc"]) for e in mis]
    for nombre in ("nw", "r-nw"):
        tabla(b + nombre, campos, filas, shapefile.POLYLINE, [e["pts"] for e in mis])
    e_in, nodo, e_out = ban
    con_ban = jc[nodo][2] == area
    tabla(b + "mn", [N("ID"), N("FEATTYP", 4), N("JNCTID"), N("BIFTYP", 2)], [(9000001, 2103, nodo, 0)] if con_ban else [],
          shapefile.POINT, [jc[nodo][:2]])
    tabla(b + "mp", [N("ID"), N("SEQNR", 3), N("TRPELID")], [(9000001, 1, e_in), (9000001, 2, e_out)] if con_ban else [])
    tabla(b + "sg", [N("ID"), N("JNCTID")], [], shapefile.POINT, [])
    tabla(b + "sp", [N("ID"), N("SEQNR", 3), N("TRPELID")], [])
    tabla(b + "si", [N("ID"), N("SEQNR", 3), N("DESTSEQ", 3), C("INFOTYP", 2), N("RNPART", 2), C("TXTCONT")], [])
    tabla(b + "ln", [N("ID"), N("FEATTYP", 4), C("FROMTO", 20), N("JNCTID")], [], shapefile.POINT, [])
    tabla(b + "lp", [N("ID"), N("SEQNR", 3), N("TRPELID"), N("TRPELTYP", 4)], [])
    tabla(b + "sr", [N("ID"), N("SPEED", 3), N("SPEEDTYP", 2)], [(e["id"], e["kph"], 0) for e in mis[:5]])


def contenido(jc, el, filas, cols, paso):
    """--contenido: a spur north of the grid's north-west corner, two elements chained through a
    junction that joins only them (the joined-segment table lists it); a tunnel, a bridge and a
    three-lane slip road in the grid. Returns what the map must show, by element id."""
    c = 1000000 + (filas - 1) * cols
    x, y = jc[c][:2]
    j, k = 1000000 + filas * cols + 1, 1000000 + filas * cols + 2
    jc[j] = (x, y + paso, 0)
    jc[k] = (x, y + 2 * paso, 0)
    n = len(el)
    for a, b in ((c, j), (j, k)):
        pa, pb = jc[a][:2], jc[b][:2]
        pts = [pa, (pa[0] + paso / 8, (pa[1] + pb[1]) / 2), pb]
        el.append({"id": 2000000 + len(el), "f": a, "t": b, "frc": 4, "fow": 3, "kph": 50, "name": "Espolon",
                   "meters": float(int(sum(hav(pts[q], pts[q + 1]) for q in range(2)))), "pts": pts, "area": 0, "oneway": ""})
    e1, e2 = el[n]["id"], el[n + 1]["id"]
    grid0 = [e for e in el if e["area"] == 0 and e["name"].startswith("Col")]
    tunel, puente, rampa = grid0[0], grid0[1], grid0[2]
    rampa["lanes"], rampa["fow"] = 3, 10
    # The SR rows: the first five elements of each area.
    sr = [e for a in (0, 1) for e in [x for x in el if x["area"] == a][:5]]
    return {"triplete": (j, e1, e2, c, k, 1, 1), "chain": [e1, e2], "speeds": {str(e["id"]): e["kph"] for e in sr},
            "tunel": tunel["id"], "puente": puente["id"], "rampa": rampa["id"],
            "estructuras": [(7000001, tunel["id"], 2, 4), (7000002, puente["id"], 1, 1)]}


def escribe_contenido(out, carpeta, pre, c):
    """The joined-segment table in OUT, an area's structure tables (SE, AS),
    POI tables (PI, PIEA) and built-up areas (SM)."""
    import struct
    with open(os.path.join(out, "TablaSimplif.tabla_sim"), "wb") as f:
        f.write(struct.pack("<ii", 31415, 1) + struct.pack("<qqqqqbb", *c["triplete"]))
    b = os.path.join(carpeta, pre + "_")
    tabla(b + "se", [N("ID"), N("FEATID"), N("ELEV", 1)], [(s, e, v) for s, e, v, _ in c["estructuras"]])
    tabla(b + "as", [N("ID"), N("STRUCTTYP", 2)], [(s, t) for s, _, _, t in c["estructuras"]])
    # Two POIs of 9F categories 253 and 255 inside the grid, in the first area only.
    pois = [(10, 7315, 0, 0, "Poi253"), (11, 7315, 0, 0, "Poi255")] if c["estructuras"] else []
    tabla(b + "pi", [N("ID"), N("FEATTYP", 4), N("MUNID"), N("SUBCAT", 6), C("NAME", 20)], pois, shapefile.POINT,
          [(X0 + 0.001, Y0 + 0.001), (X0 + 0.005, Y0 + 0.001)])
    tabla(b + "piea", [N("ID"), N("FEATTYP", 4), C("ATTTYP", 2), C("ATTVALUE", 10)],
          [(10, 7315, "9F", "253"), (11, 7315, "9F", "255")] if pois else [])
    # Two built-up areas of settlement classes 1 and 9, in the first area only.
    w = shapefile.Writer(b + "sm", shapeType=shapefile.POLYGON)
    for f in (N("ID"), N("ADMINCLASS", 2), C("NAME", 40), N("BUAID"), N("AXID"), N("ARNAMELC", 4), C("POSTCODE", 10),
              C("AXNAME", 40)):
        w.field(*f)
    for k, (clase, x0) in enumerate([(1, X0), (9, X0 + 0.008)] if pois else []):
        w.poly([[(x0, Y0), (x0, Y0 + 0.006), (x0 + 0.006, Y0 + 0.006), (x0 + 0.006, Y0), (x0, Y0)]])
        w.record(8000001 + k, clase, "Sm%d" % clase, 0, 0, 0, "0800%d" % k, "")
    w.close()


def escribe_osm(fichero, jc, el):
    with open(fichero, "w") as o:
        o.write("<?xml version='1.0' encoding='UTF-8'?>\n<osm version='0.6' generator='entrega'>\n")
        nodos, ids = {}, 0
        def nodo(p):
            nonlocal ids
            if p not in nodos:
                ids += 1
                nodos[p] = ids
                o.write("<node id='%d' lat='%.7f' lon='%.7f' version='1'/>\n" % (ids, p[1], p[0]))
            return nodos[p]
        refs = [[nodo(tuple(p)) for p in e["pts"]] for e in el]
        sentidos = {"": "", "FT": "<tag k='oneway' v='yes'/>", "TF": "<tag k='oneway' v='-1'/>",
                    "N": "<tag k='access' v='no'/>"}
        tipos = {1: "motorway", 2: "primary", 3: "secondary", 4: "residential"}
        for k, e in enumerate(el):
            o.write("<way id='%d' version='1'>" % (k + 1) + "".join("<nd ref='%d'/>" % r for r in refs[k]) +
                    "<tag k='highway' v='%s'/><tag k='name' v='%s'/><tag k='maxspeed' v='%d'/>%s</way>\n" %
                    (tipos.get(e["frc"], "residential"), e["name"], min(e["kph"], 130), sentidos[e["oneway"]]))
        o.write("</osm>\n")


def main():
    a = argparse.ArgumentParser()
    a.add_argument("out")
    a.add_argument("--rows", type=int, default=6)
    a.add_argument("--cols", type=int, default=6)
    a.add_argument("--paso", type=float, default=0.004)
    a.add_argument("--sin-tar", action="store_true", help="leave the second area unpacked")
    a.add_argument("--osm", help="also write the network as OSM XML")
    a.add_argument("--contenido", action="store_true", help="add a joined segment, structures and lanes "
                   "(contenido.json lists them)")
    x = a.parse_args()
    jc, el, ban = red(x.rows, x.cols, x.paso)
    extra = contenido(jc, el, x.rows, x.cols, x.paso) if x.contenido else None
    for k, pre in enumerate(AREAS):
        carpeta = os.path.join(x.out, "src", pre)
        os.makedirs(carpeta, exist_ok=True)
        escribe_area(carpeta, pre, jc, el, ban, k)
        if extra:
            escribe_contenido(x.out, carpeta, pre, extra if k == 0 else dict(extra, estructuras=[]))
        if k == 1 and not x.sin_tar:
            nombres = sorted(os.listdir(carpeta))
            with tarfile.open(os.path.join(carpeta, pre + ".tar.gz"), "w:gz") as t:
                for n in nombres:
                    t.add(os.path.join(carpeta, n), arcname=n)
            for n in nombres:
                os.unlink(os.path.join(carpeta, n))
    json.dump({"jc": {str(k): v for k, v in jc.items()},
               "el": [{k: e[k] for k in ("id", "f", "t", "meters", "kph", "frc", "oneway")} for e in el], "ban": ban},
              open(os.path.join(x.out, "grid.json"), "w"))
    if extra:
        json.dump(extra, open(os.path.join(x.out, "contenido.json"), "w"))
    if x.osm:
        escribe_osm(x.osm, jc, el)


if __name__ == "__main__":
    main()
