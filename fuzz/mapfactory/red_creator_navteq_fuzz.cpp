// Any bytes as a Navteq delivery: two little-endian lengths, the street geometry, its index,
// then one dBase table that serves as the street table and as every vendor table (conditions,
// z-levels, manoeuvres, signs, TMC codes). The compiler builds a network or stops with a text,
// never a crash or a huge allocation.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/red_creator_navteq.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> p;  // geometry, index, table
  if (!varno_fuzz::Partes(data, size, 2, p)) return 0;
  const varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Escribe("Streets.shp", p[0]);
  c.Escribe("Streets.shx", p[1]);
  for (const char* t : {"Streets.dbf", "Cdms.dbf", "zlevels.dbf", "Rdms.dbf", "Signs.dbf", "Traffic.dbf"}) c.Escribe(t, p[2]);
  TRedCreator_Navteq nq;
  nq.carpeta_datos = c.path().c_str();
  nq.version_mapa = 26;
  TMapaVectorial mapa(nullptr);
  TRedMapa red;
  DString error;
  if (!nq.Crea_InformacionRed(mapa, red, nullptr, error, -1, 0.5, false, 1000, true)) FUZZ_CHECK(error.strlen() > 0);
  return 0;
}
