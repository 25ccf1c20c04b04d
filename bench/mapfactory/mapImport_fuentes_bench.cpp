// Joining a layer delivered in 20 area parts (polygon shapefiles with their tables, about
// 1 GB in all; VARNO_BENCH_JOIN_MB sets the total) into one file set, in MB of input per
// second, beside GDAL's `ogr2ogr -append` of the same parts into one shapefile. The parts and
// both outputs take about three times the total under $TMPDIR.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/MotorVarno/datos_bench.h"
#include "bench/mapfactory/proceso_bench.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/mapStats.h"

namespace {

// kPuntos counts the closing point, which repeats the first.
const int kPartes = 20, kPuntos = 200;

void Pon(std::string& b, const void* p, size_t n) { b.append((const char*)p, n); }
// Shapefile headers mix byte orders: lengths and record numbers go high byte first, so 9994 is
// written 00 00 27 0A.
void Be(std::string& b, uint32_t v) {
  const unsigned char c[4] = {(unsigned char)(v >> 24), (unsigned char)(v >> 16), (unsigned char)(v >> 8), (unsigned char)v};
  Pon(b, c, 4);
}
// Copies the host's own bytes, which is the little-endian order the format asks for only on a
// little-endian machine. Ld relies on the same.
void Le(std::string& b, int32_t v) { Pon(b, &v, 4); }
void Ld(std::string& b, double v) { Pon(b, &v, 8); }

// One area: polygons of kPuntos points in a one-degree square of its own, and a table of an
// id and a name per polygon.
void Escribe_Parte(const std::string& carpeta, int parte, int poligonos) {
  mkdir(carpeta.c_str(), 0777);
  std::string shp, shx, dbf;
  // Parts tile 5 columns by 4 rows of one-degree squares; part 7 starts at 2, 41.
  const double x0 = parte % 5, y0 = 40 + parte / 5;
  // Bytes of one polygon record without its 8-byte header: type, box, number of parts, number of
  // points, start of the single part, then 16 per point, 3248 in all.
  const int contenido = 4 + 32 + 4 + 4 + 4 + 16 * kPuntos;
  // The format counts lengths in 16-bit words, hence the half; the 64-bit product keeps large
  // counts from overflowing.
  const uint32_t largo = (uint32_t)((100 + (int64_t)poligonos * (8 + contenido)) / 2);
  auto Cabecera = [&](std::string& b, uint32_t palabras) {
    Be(b, 9994);
    b.append(20, '\0');
    Be(b, palabras);
    Le(b, 1000);
    Le(b, 5);
    Ld(b, x0), Ld(b, y0), Ld(b, x0 + 1), Ld(b, y0 + 1);
    b.append(32, '\0');
  };
  Cabecera(shp, largo);
  // The index has a header of 50 words and 4 words per record.
  Cabecera(shx, 50 + 4 * (uint32_t)poligonos);
  std::string h(32, '\0');
  h[0] = 3;
  const uint32_t n = (uint32_t)poligonos;
  std::memcpy(&h[4], &n, 4);
  // Header length is 32 bytes, 32 for each of the two columns and a terminator; a row is a
  // deletion mark plus widths 10 and 20, which the row format below must match.
  const uint16_t lc = 32 + 64 + 1, lr = 1 + 10 + 20;
  std::memcpy(&h[8], &lc, 2);
  std::memcpy(&h[10], &lr, 2);
  dbf = h;
  for (auto c : {std::make_pair("ID", std::make_pair('N', 10)), std::make_pair("NAME", std::make_pair('C', 20))}) {
    std::string d(32, '\0');
    std::memcpy(&d[0], c.first, std::strlen(c.first));
    d[11] = c.second.first;
    d[16] = (char)c.second.second;
    dbf += d;
  }
  dbf += '\r';
  for (int i = 0; i < poligonos; i++) {
    // Circles of radius 0.004 at 0.01 spacing do not touch. The 90 x 90 places repeat from i =
    // 8100 on, which lands where i = 0 did.
    const double cx = x0 + 0.05 + (i % 90) * 0.01, cy = y0 + 0.05 + (i / 90 % 90) * 0.01, r = 0.004;
    // Must come before the record is appended, while the size of shp is still the record's start.
    Be(shx, (uint32_t)(shp.size() / 2));
    Be(shx, contenido / 2);
    Be(shp, (uint32_t)i + 1);
    Be(shp, contenido / 2);
    Le(shp, 5);
    Ld(shp, cx - r), Ld(shp, cy - r), Ld(shp, cx + r), Ld(shp, cy + r);
    Le(shp, 1);
    Le(shp, kPuntos);
    Le(shp, 0);
    for (int k = 0; k < kPuntos; k++) {
      // The inner modulo brings k = 199 back to angle 0, so the last point equals the first bit
      // for bit, without rounding.
      const double a = -2 * M_PI * (k % (kPuntos - 1)) / (kPuntos - 1);  // clockwise, closed
      Ld(shp, cx + r * std::cos(a));
      Ld(shp, cy + r * std::sin(a));
    }
    char fila[64];
    std::snprintf(fila, sizeof fila, " %10d%-20s", i, ("area " + std::to_string(parte)).c_str());
    dbf += fila;
  }
  dbf += '\x1A';
  for (auto f : {std::make_pair(".shp", &shp), std::make_pair(".shx", &shx), std::make_pair(".dbf", &dbf)}) {
    FILE* o = std::fopen((carpeta + "/na_area" + f.first).c_str(), "wb");
    std::fwrite(f.second->data(), 1, f.second->size(), o);
    std::fclose(o);
  }
}

// The run's folder under $TMPDIR (else /tmp): a memory file system can hold the parts and
// both joins where the disk is short.
std::string Carpeta() {
  static std::string c = bench_mapfactory::Carpeta_Nueva("varno-bench-join-");
  return c;
}

double Megas_Entrada() {
  // Runs once, whichever benchmark comes first, so both join the same parts.
  static double mb = [] {
    const char* e = std::getenv("VARNO_BENCH_JOIN_MB");
    const double total = e ? std::atof(e) : 1000;
    const int contenido = 8 + 4 + 32 + 12 + 16 * kPuntos;
    // contenido here includes the record header: 1000 MB / 20 / 3256 gives 15,356 polygons a part.
    const int poligonos = (int)(total * 1e6 / kPartes / contenido);
    double bytes = 0;
    for (int p = 0; p < kPartes; p++) {
      const std::string c = Carpeta() + "/a" + std::to_string(p);
      Escribe_Parte(c, p, poligonos);
      struct stat st;
      for (const char* x : {"/na_area.shp", "/na_area.dbf"})
        if (stat((c + x).c_str(), &st) == 0) bytes += (double)st.st_size;
    }
    mkdir((Carpeta() + "/temp").c_str(), 0777);
    std::printf("%d parts, %.0f MB of .shp and .dbf\n", kPartes, bytes / 1e6);
    return bytes / 1e6;
  }();
  return mb;
}

void BM_JoinFiles(benchmark::State& st) {
  const double mb = Megas_Entrada();
  TMapImportRX m{TStringNomFitx("run.creator")};
  for (int p = 0; p < kPartes; p++) m.carpetas.Anyade(DString((Carpeta() + "/a" + std::to_string(p) + "/").c_str()));
  m.carpetaTemp = (Carpeta() + "/temp/").c_str();
  for (auto _ : st) {
    // Each iteration starts with an empty output folder.
    std::system(("rm -f " + Carpeta() + "/temp/*").c_str());
    TMapStats stats("Process");
    try {
      m.JoinFiles(nullptr, stats, "area", "", "na_", 0, "", false);
    } catch (...) {
      st.SkipWithError("join failed");
      break;
    }
  }
  // Items are megabytes, so the reported items per second read as MB/s.
  st.SetItemsProcessed((int64_t)(st.iterations() * mb));
}
BENCHMARK(BM_JoinFiles)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Ogr2ogrAppend(benchmark::State& st) {
  const double mb = Megas_Entrada();
  std::string orden = "rm -rf " + Carpeta() + "/ogr && mkdir " + Carpeta() + "/ogr";
  // Built once, before the timing: the first part creates the shapefile and the others append to
  // it. The && chain stops at the first failure, which system then returns as non-zero.
  for (int p = 0; p < kPartes; p++)
    orden += " && ogr2ogr -f 'ESRI Shapefile' " + std::string(p ? "-append " : "") + Carpeta() + "/ogr/area.shp " +
             Carpeta() + "/a" + std::to_string(p) + "/na_area.shp -nln area";
  for (auto _ : st) {
    if (std::system(orden.c_str()) != 0) {
      st.SkipWithError("ogr2ogr failed");
      break;
    }
  }
  st.SetItemsProcessed((int64_t)(st.iterations() * mb));
}
BENCHMARK(BM_Ogr2ogrAppend)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // These must equal the full registered names. Changing Iterations or UseRealTime above changes
  // the suffix and so needs a change here.
  Informe_Velocidad informe("BM_JoinFiles/iterations:3/real_time",
                            {{"BM_Ogr2ogrAppend/iterations:1/real_time", "ogr2ogr -append"}}, "MB/s");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  return std::system(("rm -rf " + Carpeta()).c_str());
}
