// Any bytes as a Navteq delivery with addresses: four little-endian lengths, the street
// geometry and its index, a boundary geometry and its index, then one dBase table standing
// for the street, "AltStreets", area and boundary tables. The compiler fills the address
// index or stops with a text, never a crash or a huge allocation.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/indice_geocodes_mpvf_creator_navteq.h"
#include "mapfactory/red_creator_navteq.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> partes;
  if (!varno_fuzz::Partes(data, size, 4, partes)) return 0;
  const std::string& dbf = partes[4];
  const varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Escribe("Streets.shp", partes[0]);
  c.Escribe("Streets.shx", partes[1]);
  c.Escribe("AltStreets.shp", partes[0]);
  for (const char* b : {"AdminBndy1", "AdminBndy2", "AdminBndy3"}) {
    c.Escribe(std::string(b) + ".shp", partes[2]);
    c.Escribe(std::string(b) + ".shx", partes[3]);
    c.Escribe(std::string(b) + ".dbf", dbf);
  }
  for (const char* t : {"Streets.dbf", "AltStreets.dbf", "MtdArea.dbf"}) c.Escribe(t, dbf);
  std::vector<DString> idiomas;
  TIndiceGeoCodesMPVFCreatorNavteq b(nullptr, 1252, 1252);
  b.idiomas = &idiomas;
  TRedCreator_Navteq nq;
  nq.carpeta_datos = c.path().c_str();
  nq.indice = &b;
  nq.version_indice = 7;
  TMapaVectorial mapa(nullptr);
  TRedMapa red;
  DString error;
  if (!nq.Crea_InformacionRed(mapa, red, nullptr, error, -1, 0.5, false, 1000, false)) FUZZ_CHECK(error.strlen() > 0);
  return 0;
}
