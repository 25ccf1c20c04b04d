#!/bin/sh
# The compile of bench_mapImport_generar's shapefile (in 1 and in 16 bands) beside
# `ogr2ogr -f GPKG` of the same file, each a process of its own under /usr/bin/time -v,
# pinned to the same cores, the three interleaved round after round; prints each run and
# the medians with their ratios (speed: ours / ogr2ogr's, above 1 faster; memory: our peak
# / ogr2ogr's).
#   VARNO_BENCH_FEATURES=1000000 bench/mapfactory/mapImport_generar_vs_ogr2ogr.sh \
#       [build dir, default build] [rounds, default 5] [cores, default 12,13]
set -eu
build=${1:-build}
rondas=${2:-5}
cpus=${3:-12,13}
prog=$build/bench/bench_mapImport_generar
dir=$(mktemp -d "${TMPDIR:-/tmp}/varno-bench-vs-ogr2ogr-XXXXXX")
trap 'rm -rf "$dir"' EXIT
"$prog" --prepara "$dir" >/dev/null
tiempos=$dir/tiempos
: >"$tiempos"

# One run: its wall seconds and peak KiB, appended under its name.
mide() {
  nombre=$1
  shift
  /usr/bin/time -v -o "$dir/time.txt" taskset -c "$cpus" "$@" >"$dir/salida.txt" 2>&1 || {
    echo "$nombre failed:" >&2
    tail -5 "$dir/salida.txt" >&2
    exit 1
  }
  awk -v n="$nombre" '
    /Elapsed \(wall clock\)/ { k = split($NF, t, ":"); s = 0; for (i = 1; i <= k; i++) s = s * 60 + t[i] }
    /Maximum resident set size/ { m = $NF }
    END { printf "%s %.2f %d\n", n, s, m }' "$dir/time.txt" | tee -a "$tiempos"
}

i=0
while [ "$i" -lt "$rondas" ]; do
  mide ours_1band "$prog" --compila "$dir" 1
  mide ours_16bands "$prog" --compila "$dir" 16
  rm -f "$dir/roads.gpkg"
  mide ogr2ogr ogr2ogr -f GPKG "$dir/roads.gpkg" "$dir/run/src/a1/es_roads.shp"
  i=$((i + 1))
done

# Medians, then the ratios to ogr2ogr's.
for n in ours_1band ours_16bands ogr2ogr; do
  t=$(awk -v n="$n" '$1 == n { print $2 }' "$tiempos" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
  m=$(awk -v n="$n" '$1 == n { print $3 }' "$tiempos" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
  echo "median $n $t $m"
done >"$dir/medianas"
awk -v r="$rondas" -v c="$cpus" '
  { t[$2] = $3; m[$2] = $4 }
  END {
    printf "%d rounds on cores %s; medians:\n", r, c
    printf "%-14s %9s %11s %12s %13s\n", "run", "time (s)", "peak (MB)", "speed ratio", "memory ratio"
    for (k = 0; k < 3; k++) {
      n = k == 0 ? "ours_1band" : (k == 1 ? "ours_16bands" : "ogr2ogr")
      printf "%-14s %9.2f %11.1f %12.2f %13.2f\n", n, t[n], m[n] / 1024, t["ogr2ogr"] / t[n], m[n] / m["ogr2ogr"]
    }
  }' "$dir/medianas"
