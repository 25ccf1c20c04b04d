// Any bytes as the main-road table of a TeleAtlas delivery beside a shapefile of three roads:
// the main-road reader keeps at most those three roads, every kept one with its speed capped,
// or stops with a text; never a crash or a huge allocation.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/mapImportTeleatlas.h"
#include "mapfactory/mapStats.h"

namespace {

// Shifts from the top byte down, so the order doesn't depend on the host: 9994 (0x270A) is
// appended as 00 00 27 0A.
void Be(std::string& b, uint32_t v) {
  for (int i = 3; i >= 0; i--) b.push_back((char)(v >> (8 * i)));
}
template <class T>
void Le(std::string& b, T v) {
  // Copies the value as it lies in memory, so the output is little-endian only on a little-endian
  // host; T fixes the width.
  b.append((const char*)&v, sizeof v);
}

// Three two-point polylines, with their index.
void Escribe_Shapefile(const std::string& base) {
  std::string shp, shx;
  // Bytes of one record after its 8-byte header: type, box, part count, point count, part start
  // and two points, 80 in all.
  const int contenido = 4 + 32 + 4 + 4 + 4 + 32;
  auto Cabecera = [](std::string& b, uint32_t palabras) {
    Be(b, 9994);
    for (int i = 0; i < 5; i++) Be(b, 0);
    Be(b, palabras);
    Le<int32_t>(b, 1000);
    Le<int32_t>(b, 3);
    for (double v : {2.0, 41.0, 2.3, 41.3, 0.0, 0.0, 0.0, 0.0}) Le(b, v);
  };
  // Lengths count 16-bit words: 50 for the header, then 4 + 40 for each record, giving 182 words,
  // or 364 bytes.
  Cabecera(shp, (uint32_t)(50 + 3 * (4 + contenido / 2)));
  Cabecera(shx, (uint32_t)(50 + 3 * 4));
  for (int i = 0; i < 3; i++) {
    // Must be taken before the record is appended to shp: the offsets come out as 50, 94 and 138
    // words.
    Be(shx, (uint32_t)(shp.size() / 2));
    Be(shx, contenido / 2);
    Be(shp, (uint32_t)i + 1);
    Be(shp, contenido / 2);
    Le<int32_t>(shp, 3);
    for (double v : {2.0 + 0.1 * i, 41.0, 2.1 + 0.1 * i, 41.1}) Le(shp, v);
    Le<int32_t>(shp, 1);
    Le<int32_t>(shp, 2);
    Le<int32_t>(shp, 0);
    for (double v : {2.0 + 0.1 * i, 41.0, 2.1 + 0.1 * i, 41.1}) Le(shp, v);
  }
  varno_fuzz::Carpeta::Una().Escribe(base + ".shp", (const uint8_t*)shp.data(), shp.size());
  varno_fuzz::Carpeta::Una().Escribe(base + ".shx", (const uint8_t*)shx.data(), shx.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  // Written once per process, since the geometry never changes; the folder must therefore not be
  // emptied between inputs, which replace only the table.
  static const bool hecho = (Escribe_Shapefile("nw"), true);
  (void)hecho;
  varno_fuzz::Carpeta::Una().Escribe("nw.dbf", data, size);
  TMapImportTeleatlas imp(TStringNomFitx(varno_fuzz::Carpeta::Una().file("x.ta_creator").c_str()));
  imp.capasRed1.Anyade(1);
  imp.funcClassRed1.Anyade(7);
  TMonitorProc proc;
  TMapStats stats("fuzz");
  TMapa mapa(nullptr);
  TStringNomFitx f(varno_fuzz::Carpeta::Una().file("nw.shp").c_str());
  try {
    imp.Datos_Adicionales_NW(f, mapa, proc, stats);
  } catch (const DString& e) {
    FUZZ_CHECK(e.strlen() > 0);
    return 0;
  } catch (const char* e) {
    FUZZ_CHECK(e && *e);
    return 0;
  }
  if (TMapaVectorial* v = mapa.GetMapaVectorialEd()) {
    int n = 0;
    for (int i = 0; i < v->cjto.lineas.Numero(); i++) {
      // Numero() bounds the slots, not the lines present, so empty ones are skipped before being
      // read or counted.
      if (!v->cjto.lineas.Existe(i)) continue;
      n++;
      if (v->cjto.lineas[i].ruta) FUZZ_CHECK(v->cjto.lineas[i].ruta->speed <= 150);
    }
    FUZZ_CHECK(n <= 3);
  }
  return 0;
}
