#!/usr/bin/env python3
"""Runs the benchmarks behind the status table of bench/README.md and prints each row's ratio.

Every row runs its benchmark program once, ours and the peer interleaved in that run
(google-benchmark's random interleaving), pinned with taskset to the same cores (Xvfb and
Mesa's threads too, for the window rows), and takes the median of the repetitions. A peer
that is not installed, or a benchmark that was not built, is said so in the row.

  bench/run_all.py [--build DIR] [--cores 12,13] [--reps 5] [--only REGEX] [--list]

Speed ratios are our speed / the peer's (above 1 ours is faster); memory ratios our peak / the
peer's; the start-up ratio our time / the bare frame's; absolute goals print the figure itself.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

GL = "gl"  # runs on a virtual screen, Mesa's software renderer


class Row:
    def __init__(self, goal, peer, bench, filtro, pairs, env=None, reps=None, args=(), display=False,
                 tools=(), goal_text="", slow=False, printed=False, cores_one=False):
        self.goal, self.peer, self.bench, self.filtro = goal, peer, bench, filtro
        self.pairs = pairs  # (label, ours, theirs, kind[, limit])
        self.env = env or {}
        self.reps = reps
        self.args = list(args)
        self.display = display
        self.tools = tools
        self.goal_text = goal_text
        self.slow = slow
        self.printed = printed  # a program of its own that prints its figures: pairs are printed()
        self.cores_one = cores_one  # measured on one core: the first of --cores


def speed(label, ours, theirs, at_least=1.0):
    return (label, ours, theirs, "speed", at_least)


def memory(label, ours, theirs, at_most=0.5, counter="peak_MB"):
    return (label, ours, theirs, "memory:" + counter, at_most)


def frame_ms(label, ours, at_most=16.7):
    return (label, ours, None, "ms", at_most)


def fps(label, ours, at_least=20.0):
    return (label, ours, None, "fps", at_least)


def printed(label, pattern, what, limit, at_most=False, invert=False):
    """A figure read from the program's own output: the group of pattern, or the second of two
    over the first (its inverse with invert), judged against limit."""
    return (label, pattern, what, "printed:" + ("max" if at_most else "min") + (":inv" if invert else ""), limit)


def times(label, ours, theirs, at_most):
    return (label, ours, theirs, "times", at_most)


ABRIR = "BM_Abre/(gpx|kml|tcx|igc|igc_babel|uno)/|BM_Gpsbabel/(gpx_gpx|igc_igc|babel_igc_igc)/"

ROWS = [
    Row("open a 10^6-point GPX >= 3x faster, <= 0.5x the memory", "gpsbabel GPX->GPX", "bench_visor_abrir", ABRIR,
        [speed("GPX", "BM_Abre/gpx", "BM_Gpsbabel/gpx_gpx", 3), memory("GPX memory", "BM_Abre/gpx", "BM_Gpsbabel/gpx_gpx"),
         speed("KML", "BM_Abre/kml", "BM_Gpsbabel/gpx_gpx", 3), memory("KML memory", "BM_Abre/kml", "BM_Gpsbabel/gpx_gpx"),
         speed("TCX", "BM_Abre/tcx", "BM_Gpsbabel/gpx_gpx", 3), memory("TCX memory", "BM_Abre/tcx", "BM_Gpsbabel/gpx_gpx"),
         speed("IGC (own)", "BM_Abre/igc", "BM_Gpsbabel/igc_igc", 3),
         memory("IGC (own) memory", "BM_Abre/igc", "BM_Gpsbabel/igc_igc"),
         speed("IGC written by gpsbabel", "BM_Abre/igc_babel", "BM_Gpsbabel/babel_igc_igc", 3),
         memory("IGC written by gpsbabel, memory", "BM_Abre/igc_babel", "BM_Gpsbabel/babel_igc_igc")],
        tools=("gpsbabel",)),
    Row("draw a 10^6-point track <= 16.7 ms", "none (absolute)", "bench_volgps_pintar", "BM_Track_1M_",
        [frame_ms("software view, whole", "BM_Track_1M_Entero"), frame_ms("software view, panned", "BM_Track_1M_Panning"),
         frame_ms("OpenGL, tilted view, whole", "BM_Track_1M_OpenGL_Entero"),
         frame_ms("OpenGL, straight above, 1920x1080", "BM_Track_1M_OpenGL_Cenital_1080"),
         frame_ms("OpenGL, straight above, 1024x768", "BM_Track_1M_OpenGL_Cenital_768")],
        display=True),
    Row("3D view: 10^5-point flight over a DEM >= 20 frames/s", "none (absolute)", "bench_visor_pintar", "Vuelo",
        [fps("panning", "BM_Vuelo_DEM_Panning_3D_OpenGL"), fps("zooming", "BM_Vuelo_DEM_Zoom_3D_OpenGL")], display=True),
    Row("map view frames over a 10^6-point track", "gdal_rasterize (whole process)", "bench_visor_pintar",
        "BM_(Panning|Zoom)_2D|BM_gdal_rasterize",
        [speed("2D panning", "BM_Panning_2D", "BM_gdal_rasterize"), speed("2D zooming", "BM_Zoom_2D", "BM_gdal_rasterize"),
         fps("2D panning frames/s", "BM_Panning_2D", 60), fps("2D zooming frames/s", "BM_Zoom_2D", 60)],
        display=True, tools=("gdal_rasterize",)),
    Row("start-up: window settled <= 2x a bare frame", "bare 1000x700 wxFrame", "bench_arranque", "",
        [times("mapped window / bare frame", "BM_Arranque_Varnoxis", "BM_Arranque_Marco_Vacio", 2.0),
         times("settled window (last drawing) / bare frame", "BM_Asentada_Varnoxis", "BM_Asentada_Marco_Vacio", 2.0)],
        display=True),
    Row("zip members opened and read >= 1x libzip", "libzip", "bench_zip", "BM_(Varnoxis|Libzip|LibzipMemoria)/",
        [speed("1,000 from the file", "BM_Varnoxis/1000", "BM_Libzip/1000"),
         speed("10,000 from the file", "BM_Varnoxis/10000", "BM_Libzip/10000"),
         speed("50,000 from the file", "BM_Varnoxis/50000", "BM_Libzip/50000"),
         speed("1,000, libzip from memory", "BM_Varnoxis/1000", "BM_LibzipMemoria/1000"),
         speed("10,000, libzip from memory", "BM_Varnoxis/10000", "BM_LibzipMemoria/10000"),
         speed("50,000, libzip from memory", "BM_Varnoxis/50000", "BM_LibzipMemoria/50000")]),
    Row("polygon clipping >= 1x GEOS at every size", "GEOS", "bench_gpc", "BM_(Gpc|Geos)/",
        [speed("op %d, %s vertices" % (op, n), "BM_Gpc/op:%d/n:%s" % (op, n), "BM_Geos/op:%d/n:%s" % (op, n))
         for n in ("1000", "10000", "100000") for op in range(4)]),
    Row("script loops at least tclsh and lua5.4; long expressions linear", "tclsh, lua5.4", "bench_varnoscript",
        "BM_Bucle_|BM_Expresion_Larga",
        [speed("loop vs tclsh (procedure)", "BM_Bucle_VarnoScript", "BM_Bucle_Tclsh_Proc"),
         speed("loop vs lua5.4, globals and while", "BM_Bucle_VarnoScript", "BM_Bucle_Lua_Globales"),
         speed("loop vs lua5.4, local for", "BM_Bucle_VarnoScript", "BM_Bucle_Lua_For"),
         times("4x the terms (100k / 25k), time", "BM_Expresion_Larga/100000", "BM_Expresion_Larga/25000", 5.0),
         times("4x the terms (400k / 100k), time", "BM_Expresion_Larga/400000", "BM_Expresion_Larga/100000", 5.0),
         speed("10^5-term statement vs tclsh", "BM_Expresion_Larga/100000", "BM_Expresion_Larga_Tclsh/100000"),
         speed("10^5-term statement vs lua5.4", "BM_Expresion_Larga/100000", "BM_Expresion_Larga_Lua/100000")],
        tools=("tclsh", "lua5.4")),
    Row("waypoint search over files", "grep -ril", "bench_buscar_prox", "",
        [speed("200 files of 5,000 waypoints", "BM_Busca_Waypoints_Indiv", "BM_Grep_Proceso")]),
    Row("GeoJSON-like text parsed into a tree", "rapidjson, simdjson", "bench_json", "",
        [speed("%s MB vs %s" % (n, p), "BM_JsonParse/%s" % n, q % n)
         for n in ("1", "10", "100")
         for p, q in (("rapidjson", "BM_RapidJson<rapidjson::kParseDefaultFlags>/%s"),
                      ("rapidjson full precision", "BM_RapidJson<rapidjson::kParseFullPrecisionFlag>/%s"),
                      ("simdjson", "BM_SimdJson/%s"))]),
    Row("UTM forward and inverse", "PROJ", "bench_proyecciones", "(Directa|Inversa)/utm|Proj/utm",
        [speed("UTM %s, %s points" % (d, n), "%s/utm/%d" % (o, n), "Proj/utm_%s/%d" % (p, n))
         for o, p, d in (("Directa", "fwd", "forward"), ("Inversa", "inv", "inverse"))
         for n in (1 << 10, 1 << 15, 1 << 20)]),
    Row("Navteq network compile", "spatialite_osm_net", "bench_red_creator_navteq", "",
        [speed("compile of 10^5 streets", "BM_RedNavteq", "BM_SpatialiteOsmNet"),
         speed("whole nq_creator run", "BM_ImportaNavteq", "BM_SpatialiteOsmNet"),
         memory("compile, memory", "BM_RedNavteq", "BM_SpatialiteOsmNet", 1e9, "rss_kb")],
        tools=("spatialite_osm_net",), reps=3),
    Row("network compiler", "routino planetsplitter", "bench_red_creator", "",
        [speed("10^6 segments", "BM_RedCreator_Detallada", "BM_Routino_Planetsplitter")],
        tools=("planetsplitter",), reps=3),
    Row("route search p50 at least routino's, p95 <= 3x p50", "routino", "bench_red_mapa_calculos", "",
        [printed("p50 speed at %s" % b, r"ours, map file, the same pairs beside it\s+%s .*?p50 x([0-9.]+)" % b,
                 "x routino", 1.0, invert=True) for b in ("1 km", "10 km", "50 km")] +
        [printed("p95 / p50 at %s" % b, r"ours, map file, the same pairs beside it\s+%s\s+p50\s+([0-9.]+) ms\s+p95\s+([0-9.]+)" % b,
                 "p95 / p50", 3.0, at_most=True) for b in ("1 km", "10 km", "50 km")],
        args=["60", "f"], tools=("planetsplitter", "routino-router"), printed=True),
    Row("street-prefix search at least sqlite3's", "sqlite3", "bench_indice_geocodes", "BM_Calles",
        [speed("warm, vs an indexed prefix LIMIT 20", "BM_CallesCaliente", "BM_CallesSqlite"),
         speed("cold, vs an indexed prefix LIMIT 20", "BM_CallesFrio", "BM_CallesSqlite"),
         speed("warm, vs sqlite asked our question", "BM_CallesCaliente", "BM_CallesSqliteIgual")]),
    Row("off-route recalculation at least Boost Graph's Dijkstra", "Boost Graph", "bench_thread_routing", "",
        [printed("p50", r"speed ours/boost \(above 1 ours is faster\)\s+p50 ([0-9.]+)", "x Boost", 1.0),
         printed("p95", r"speed ours/boost \(above 1 ours is faster\)\s+p50 [0-9.]+\s+p95 ([0-9.]+)", "x Boost", 1.0),
         printed("process peak", r"process peak RSS ([0-9.]+) MB", "MB peak", 1e9, at_most=True)],
        cores_one=True, printed=True),
    Row("compile 10^6 shapefile lines >= 1x ogr2ogr, <= 3x its memory", "ogr2ogr -f GPKG", "bench_mapImport_generar", "",
        [speed("1 band", "BM_CompilaShapefiles/1", "BM_Ogr2ogrGPKG"),
         speed("16 bands", "BM_CompilaShapefiles/16", "BM_Ogr2ogrGPKG"),
         memory("memory", "BM_CompilaShapefiles/1", "BM_Ogr2ogrGPKG", 3.0, "peak_RSS_MB")],
        env={"VARNO_BENCH_FEATURES": "1000000"}, tools=("ogr2ogr",), reps=3, slow=True),
]


def run_name(b):
    n = b.get("run_name") or b["name"]
    # Iteration and time settings are part of the name; the rows name the benchmark alone.
    return re.sub(r"/(iterations:\d+|repeats:\d+|real_time|manual_time|min_time:[0-9.]+)", "", n)


def collect(data):
    runs, errors = {}, {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        n = run_name(b)
        if b.get("error_occurred"):
            errors[n] = b.get("error_message", "error")
            continue
        runs.setdefault(n, []).append(b)
    return runs, errors


def median(rs, key):
    vals = [r[key] if key in r else r.get("counters", {}).get(key) for r in rs]
    vals = [v for v in vals if v is not None]
    return statistics.median(vals) if vals else None


def ms(rs):
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[rs[0].get("time_unit", "ns")]
    return median(rs, "real_time") * unit


def judge(pair, runs, errors):
    label, ours, theirs, kind, limit = pair
    for n in (ours, theirs):
        if n is None:
            continue
        if n in errors:
            return label, "not run: %s (%s)" % (n, errors[n])
        if n not in runs:
            return label, "not built or not in this run: %s" % n
    a = runs[ours]
    if kind == "ms":
        v = ms(a)
        return label, "%.2f ms a frame (goal <= %g ms: %s)" % (v, limit, "met" if v <= limit else "not met")
    if kind == "fps":
        v = 1000.0 / ms(a)
        return label, "%.1f frames/s (goal >= %g: %s)" % (v, limit, "met" if v >= limit else "not met")
    b = runs[theirs]
    if kind == "speed":
        sa, sb = median(a, "items_per_second"), median(b, "items_per_second")
        if sa and sb and a[0].get("items_per_second") is not None:
            r, detail = sa / sb, "%.4g vs %.4g items/s" % (sa, sb)
        else:
            r, detail = ms(b) / ms(a), "%.4g ms vs %.4g ms" % (ms(a), ms(b))
        return label, "%.2fx (%s; goal >= %g: %s)" % (r, detail, limit, "met" if r >= limit else "not met")
    if kind == "times":
        r = ms(a) / ms(b)
        return label, "%.2fx the time (%.4g ms vs %.4g ms; goal <= %g: %s)" % (
            r, ms(a), ms(b), limit, "met" if r <= limit else "not met")
    counter = kind.split(":", 1)[1]
    ma, mb = median(a, counter), median(b, counter)
    if not ma or not mb:
        return label, "no %s counter" % counter
    r = ma / mb
    verdict = "" if limit >= 1e8 else "; goal <= %g: %s" % (limit, "met" if r <= limit else "not met")
    return label, "%.2f (%.4g vs %.4g %s%s)" % (r, ma, mb, counter, verdict)


def judge_printed(pair, text):
    label, pattern, what, kind, limit = pair
    m = re.search(pattern, text)
    if not m:
        return label, "not in the program's output"
    # Two groups: the ratio of the second to the first (p95 over p50).
    v = float(m.group(2)) / float(m.group(1)) if m.re.groups > 1 else float(m.group(1))
    if kind.endswith(":inv"):
        v = 1.0 / v if v else float("inf")
    at_most = ":max" in kind
    if limit >= 1e8:
        return label, "%.4g %s" % (v, what)
    met = v <= limit if at_most else v >= limit
    return label, "%.2f %s (goal %s %g: %s)" % (v, what, "<=" if at_most else ">=", limit, "met" if met else "not met")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.environ.get("VARNO_BENCH_BUILD", "build"))
    nproc = os.cpu_count() or 2
    ap.add_argument("--cores", default=os.environ.get("VARNO_BENCH_CORES", "%d,%d" % (max(nproc - 2, 0), nproc - 1)))
    ap.add_argument("--reps", type=int, default=int(os.environ.get("VARNO_BENCH_REPS", "5")))
    ap.add_argument("--only", default="", help="rows whose goal or program matches this expression")
    ap.add_argument("--skip-slow", action="store_true", help="leave out the rows that take minutes")
    ap.add_argument("--list", action="store_true")
    o = ap.parse_args()

    rows = [r for r in ROWS if not o.only or re.search(o.only, r.goal + " " + r.bench)]
    if o.skip_slow:
        rows = [r for r in rows if not r.slow]
    if o.list:
        for r in rows:
            print("%-28s %s" % (r.bench, r.goal))
        return 0
    bench_dir = os.path.join(o.build, "bench")
    data_dir = os.path.abspath(os.path.join(o.build, "bin", "data"))
    load = lambda: open("/proc/loadavg").read().split()[0]
    print("cores %s, %d repetitions, load %s" % (o.cores, o.reps, load()))
    for r in rows:
        print("\n## %s  [peer: %s]" % (r.goal, r.peer))
        exe = os.path.join(bench_dir, r.bench)
        if not os.path.exists(exe):
            print("  %s not built (configure with -DVARNO_BUILD_BENCH=ON)" % exe)
            continue
        for t in r.tools:
            if not shutil.which(t):
                print("  peer %s not installed: its rows are left out" % t)
        reps = r.reps or o.reps
        out = tempfile.NamedTemporaryFile(suffix=".json", delete=False).name
        cmd = ["taskset", "-c", o.cores.split(",")[0] if r.cores_one else o.cores]
        env = dict(os.environ)
        env.setdefault("VARNOXIS_DATA_DIR", data_dir)
        env.update(r.env)
        if r.display:
            env["LIBGL_ALWAYS_SOFTWARE"] = "1"
            if not env.get("DISPLAY"):
                if not shutil.which("xvfb-run"):
                    print("  no display and no xvfb-run: row left out")
                    continue
                cmd += ["xvfb-run", "-a", "-s", "-screen 0 1920x1200x24"]
        if r.printed:
            cmd += [exe] + r.args
            print("  $ %s" % " ".join(cmd))
            l0 = load()
            p = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if p.returncode != 0:
                print("  failed (exit %d): %s" % (p.returncode, p.stdout.strip()[-400:]))
                continue
            for pair in r.pairs:
                label, text = judge_printed(pair, p.stdout)
                print("  %-40s %s" % (label, text))
            print("  (one run; load %s at the start, %s at the end)" % (l0, load()))
            continue
        cmd += [exe, "--benchmark_repetitions=%d" % reps, "--benchmark_enable_random_interleaving=true",
                "--benchmark_out=" + out, "--benchmark_out_format=json"] + r.args
        if r.filtro:
            cmd.append("--benchmark_filter=" + r.filtro)
        shown = " ".join(("'%s'" % c if any(ch in c for ch in " |()<>") else c) for c in cmd if not c.startswith("--benchmark_out"))
        print("  $ %s%s" % ("".join("%s=%s " % kv for kv in r.env.items()), shown))
        l0 = load()
        p = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            data = json.load(open(out))
        except (OSError, ValueError):
            data = {}
        os.unlink(out)
        if p.returncode != 0 and not data.get("benchmarks"):
            print("  failed (exit %d): %s" % (p.returncode, p.stderr.strip()[-400:]))
            continue
        runs, errors = collect(data)
        for pair in r.pairs:
            label, text = judge(pair, runs, errors)
            print("  %-40s %s" % (label, text))
        print("  (load %s at the start, %s at the end)" % (l0, load()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
