// Any bytes as the area maps of a shapefile set's address index: three little-endian lengths,
// the area definitions ("stem|level" items separated by ","), then one shapefile (geometry,
// index, table) that stands for the area maps "a0", "a1" and the city-centre map "cc" beside
// the vector map. The tree is built or refused with a text, then compiles or says why; never
// a crash or a huge allocation.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "mapfactory/indice_geocodes_mpvf_creator_rx.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> p;  // definitions, geometry, index, table
  if (!varno_fuzz::Partes(data, size, 3, p)) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  for (const char* m : {"a0", "a1", "cc"}) {
    c.Escribe(std::string(m) + ".shp", p[1]);
    c.Escribe(std::string(m) + ".shx", p[2]);
    c.Escribe(std::string(m) + ".dbf", p[3]);
  }
  // Only the stems of the folder: a definition names no file elsewhere.
  for (char ch : p[0])
    if (ch == '/' || ch == '\\' || ch == '.') return 0;
  TIndiceGeoCodesMPVFCreatorRX b(nullptr, 1252, 1252);
  b.definiciones_areas = p[0].c_str();
  b.mapa_centros = "cc";
  DString error;
  if (!b.CreateAdministrativeTree(nullptr, TStringNomFitx(c.file("map.mpv").c_str()), error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  DString e;
  if (!b.Crea_Estructura_Compilada(e, 7)) FUZZ_CHECK(e.strlen() > 0);
  return 0;
}
