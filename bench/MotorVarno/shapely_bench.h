#pragma once
// The peer of the nearest-point benchmarks: shapely's STRtree nearest query (GEOS) over the
// same points and pointers, in UTM metres, under Debian's python3. The script times its query
// loop alone (not the tree build) and reports the seconds per query, which become the
// iteration's time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_utm.h"

inline void Shapely_STRtree_Nearest(benchmark::State& st, const std::vector<double>& este,
                                    const std::vector<double>& norte, const std::vector<TPuntoCoord>& punteros) {
  char plantilla[] = "/tmp/varno_bench_strXXXXXX";
  int fd = mkstemp(plantilla);
  if (fd < 0) {
    st.SkipWithError("no temporary file");
    return;
  }
  FILE* f = fdopen(fd, "w");
  std::fprintf(f, "%zu\n", este.size());
  for (size_t i = 0; i < este.size(); i++) std::fprintf(f, "%.3f %.3f\n", este[i], norte[i]);
  for (const TPuntoCoord& p : punteros) {
    TPuntoUTM u;
    p.A_UTM(u);
    std::fprintf(f, "%.3f %.3f\n", u.x, u.y);
  }
  std::fclose(f);
  const std::string orden =
      "/usr/bin/python3 -W ignore -c 'import sys, time\n"
      "from shapely.geometry import Point\n"
      "from shapely.strtree import STRtree\n"
      "ls = open(sys.argv[1]).read().split(\"\\n\")\n"
      "n = int(ls[0])\n"
      "xy = [tuple(map(float, l.split())) for l in ls[1:] if l]\n"
      "pts = [Point(x, y) for x, y in xy[:n]]\n"
      "qs = [Point(x, y) for x, y in xy[n:]]\n"
      "tree = STRtree(pts)\n"
      "t = time.perf_counter()\n"
      "for q in qs: tree.nearest(q)\n"
      "t = time.perf_counter() - t\n"
      "print(t / len(qs))' " +
      std::string(plantilla);
  for (auto _ : st) {
    FILE* p = popen(orden.c_str(), "r");
    double segundos = -1;
    if (!p || std::fscanf(p, "%lf", &segundos) != 1) {
      if (p) pclose(p);
      st.SkipWithError("python3 with shapely not available");
      break;
    }
    pclose(p);
    st.SetIterationTime(segundos);
  }
  unlink(plantilla);
}
