// A 2,000,000-point shapefile (20,000 lines of 100 points, an integer layer field, a name
// and a ".prj") read as an editable vector map, in the process and as a whole process that
// also writes the map's own file (MPV), beside `ogr2ogr -f FlatGeobuf` and `-f GPKG` turning
// the same file into theirs, each timed as a process. Points per second and output size.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "Proyecciones/proyeccion_virtual.h"
#include "bench/MotorVarno/datos_bench.h"
#include "tests/MotorVarno/vectorial/shapefile_support.h"

namespace {

const int kLineas = 20000;
const int kPuntos = 100;
const long long kTotal = (long long)kLineas * kPuntos;
std::string Programa;

std::string Carpeta() { return Carpeta_Bench("shp"); }

void Escribe(const std::string& f, const std::string& datos) {
  std::ofstream(f, std::ios::binary).write(datos.data(), (std::streamsize)datos.size());
}

long long Tamanyo(const std::string& f) {
  struct stat st;
  return stat(f.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

const std::string& Fichero() {
  static std::string shp = [] {
    std::mt19937 azar(56);
    std::uniform_real_distribution<double> pos(-5, 5), paso(-0.001, 0.001);
    std::vector<shp_test::Forma> formas(kLineas);
    for (int i = 0; i < kLineas; i++) {
      shp_test::Forma& f = formas[i];
      f.tipo = 3;
      f.capa = i % 17;
      f.nombre = "Street " + std::to_string(i);
      f.partes.resize(1);
      double x = 2 + pos(azar), y = 41 + pos(azar);
      for (int k = 0; k < kPuntos; k++) {
        f.partes[0].push_back({x, y});
        x += paso(azar);
        y += paso(azar);
      }
    }
    const shp_test::Ficheros d = shp_test::Escribe(formas);
    const std::string base = Carpeta() + "/lines";
    Escribe(base + ".shp", d.shp);
    Escribe(base + ".shx", d.shx);
    Escribe(base + ".dbf", d.dbf);
    Escribe(base + ".prj",
             "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
             "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
    return base + ".shp";
  }();
  return shp;
}

// Reads the shapefile whole into m; false (the error printed) when it does not read.
bool Lee_Shapefile(TMapaVectorial& m, const char* entrada, DString& e) {
  const TStringNomFitx f(entrada);
  if (m.Lee_Cabecera(f, e, nullptr, nullptr, false) && m.Lee_Vectores(f, m.proyeccion, m.datum, e, nullptr, ""))
    return true;
  std::fprintf(stderr, "%s\n", e.c_str());
  return false;
}

// Reads the shapefile and writes it as MPV; 1 unread, 2 unwritten.
int Convierte_Proceso(const char* entrada, const char* salida) {
  TMapaVectorial m(nullptr);
  DString e;
  if (!Lee_Shapefile(m, entrada, e)) return 1;
  if (!m.Guarda_MPV(TStringNomFitx(salida), e, nullptr)) {
    std::fprintf(stderr, "%s\n", e.c_str());
    return 2;
  }
  return 0;
}

// Reads the shapefile and compiles it into a fast vector map with the writer's default levels
// for its extent and points; 1 unread, 2 not compiled.
int Compila_Proceso(const char* entrada, const char* salida) {
  TMapaVectorial m(nullptr);
  DString e;
  if (!Lee_Shapefile(m, entrada, e)) return 1;
  TMapaVectorialFastCreator c(nullptr);
  int puntos = 0;
  for (int i = 0; i < m.cjto.lineas.Numero(); i++) puntos += m.cjto.lineas[i].Numero_Puntos();
  for (int i = 0; i < m.cjto.capas.Numero(); i++)
    if (m.cjto.capas.Existe(i)) c.capas.Anyade_Capa(m.cjto.capas[i].id, m.cjto.capas[i].nombre.c_str());
  TParamsCreateVect params;
  params.CalculaParams(TStringNomFitx(salida), m.extremos, puntos, 0, m.cjto.capas);
  if (params.niveles.empty()) params.Anyade(0, 1000000, 16, 16, 12);
  TProyeccion latlon;
  latlon.Set_Proyeccion(PROY_LATLON);
  if (!c.Crea(TStringNomFitx(salida), m.extremos, latlon, e, params, nullptr)) {
    std::fprintf(stderr, "%s\n", e.c_str());
    return 2;
  }
  for (int i = 0; i < m.cjto.lineas.Numero(); i++)
    c.Anyade_Poly_a_MPVF(m.cjto, m.cjto.lineas[i], i, 0, -1, -1, -1, static_cast<TDatosExtraAnyade*>(nullptr));
  if (!c.Cierra(nullptr, e)) {
    std::fprintf(stderr, "%s\n", e.c_str());
    return 2;
  }
  std::fprintf(stderr, "levels %d\n", (int)params.niveles.size());
  return 0;
}

void BM_Lee_Shapefile(benchmark::State& st) {
  const std::string& shp = Fichero();
  const TStringNomFitx f(shp.c_str());
  for (auto _ : st) {
    TMapaVectorial m(nullptr);
    DString e;
    if (!m.Lee_Cabecera(f, e, nullptr, nullptr, false) || !m.Lee_Vectores(f, m.proyeccion, m.datum, e, nullptr, "")) {
      st.SkipWithError(e.c_str());
      break;
    }
    benchmark::DoNotOptimize(m.cjto.Numero());
  }
  st.counters["points_per_s"] = benchmark::Counter((double)kTotal, benchmark::Counter::kIsIterationInvariantRate);
  st.counters["input_bytes"] = (double)(Tamanyo(shp) + Tamanyo(Carpeta() + "/lines.dbf"));
}
BENCHMARK(BM_Lee_Shapefile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// 0: ours to MPV, 1: ogr2ogr FlatGeobuf, 2: ogr2ogr GPKG, 3: ours to a compiled map.
void BM_Convierte_Proceso(benchmark::State& st) {
  const std::string& shp = Fichero();
  const int k = (int)st.range(0);
  const std::string salida =
      Carpeta() + (k == 0 ? "/out.mpv" : k == 1 ? "/out.fgb" : k == 2 ? "/out.gpkg" : "/out.mpvf");
  std::string orden;
  if (k == 0) orden = "'" + Programa + "' --convierte " + shp + " " + salida;
  else if (k == 3) orden = "'" + Programa + "' --compila " + shp + " " + salida + " 2>/dev/null";
  else
    orden = std::string("ogr2ogr -q -overwrite -f ") + (k == 1 ? "FlatGeobuf " : "GPKG ") + salida + " " + shp;
  for (auto _ : st) {
    std::remove(salida.c_str());
    if (std::system(orden.c_str()) != 0) {
      st.SkipWithError(("failed: " + orden).c_str());
      break;
    }
  }
  st.SetLabel(k == 0 ? "ours, MPV" : k == 1 ? "ogr2ogr FlatGeobuf" : k == 2 ? "ogr2ogr GPKG" : "ours, mpvf");
  st.counters["points_per_s"] = benchmark::Counter((double)kTotal, benchmark::Counter::kIsIterationInvariantRate);
  st.counters["output_bytes"] = (double)Tamanyo(salida);
  if (k == 3) {
    // Untimed check: the finest level holds every source point (pieces share their ends).
    TMapaVectorialFast m(nullptr);
    DString e;
    long long n = 0;
    if (m.Lee_Cabecera(TStringNomFitx(salida.c_str()), e, nullptr, nullptr, false) && m.Nivel(0) && m.Nivel(0)->Lee()) {
      for (int y = 0; y < m.Nivel(0)->celdas_y; y++)
        for (int x = 0; x < m.Nivel(0)->celdas_x; x++)
          if (auto c = m.CreaCeldaStats(0, x, y)) n += c->dib.num_punts;
      st.counters["levels"] = m.GetNiveles();
      st.counters["cells0"] = m.Nivel(0)->celdas_x * m.Nivel(0)->celdas_y;
    }
    st.counters["level0_points"] = (double)n;
  }
}
BENCHMARK(BM_Convierte_Proceso)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  Carga_Datums_Programa(Programa);
  DString error;
  if (ListaProyecciones->Numero() == 0 && !ListaProyecciones->Init(error))
    std::fprintf(stderr, "projections: %s\n", error.c_str());
  if (argc == 4 && std::strcmp(argv[1], "--convierte") == 0) return Convierte_Proceso(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "--compila") == 0) return Compila_Proceso(argv[2], argv[3]);
  return Corre_Benchmarks(argc, argv, Carpeta);
}
