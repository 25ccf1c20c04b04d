// Text POI lists and their field-style relation from any bytes: the input is a uint32 LE
// length of the ".prt" text, that text, then the list, read once as GeoNames and once as
// BDNyme lines. Every entity added is a point of a layer in 1..16383.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/txtMapParser.h"

namespace {

template <class T>
void Lee(const std::string& lista, TDatosPRT& prt) {
  FILE* f = fmemopen((void*)lista.data(), lista.size(), "rb");
  if (!f) return;
  TMapaVectorial v(nullptr);
  CTxtMapParser<T> p;
  TPuntoCoord a, b;
  a.lat = TPuntoCoord::Codifica(-90);
  a.lon = TPuntoCoord::Codifica(-180);
  b.lat = TPuntoCoord::Codifica(90);
  b.lon = TPuntoCoord::Codifica(179.9);
  p.rectangulo = TRectCoord(a, b);
  p.maxItems = 50;
  p.ParseStream(f, (int64_t)lista.size(), v, prt, nullptr);
  std::fclose(f);
  FUZZ_CHECK(v.cjto.Numero() <= 50);
  for (int i = 0; i < v.cjto.lineas.Numero(); i++) {
    const TPolilineaCoords& l = v.cjto.lineas[i];
    FUZZ_CHECK(l.tipo_linea == TIPO_LINEA_PUNTO && l.Numero_Puntos() == 1);
    FUZZ_CHECK(l.capa_id >= 1 && l.capa_id <= 16383);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carga_Datums_Proyecciones();
  if (size < 4 || size > (1 << 20)) return 0;
  uint32_t n;
  std::memcpy(&n, data, 4);
  if (n > size - 4) return 0;
  const std::string prt((const char*)data + 4, n), lista((const char*)data + 4 + n, size - 4 - n);
  TDatosPRT p;
  if (!p.Lee_PRT_Texto(prt.data(), prt.size())) return 0;
  Lee<CGeoNames>(lista, p);
  Lee<CBDNyme>(lista, p);
  return 0;
}
