// Any bytes as a Navteq area delivery: two little-endian lengths, a geometry file, its index,
// then one dBase table standing for the five boundary maps' and the named places' tables, the
// street table and the area table. The tree is built or refused, never a crash.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "mapfactory/indice_geocodes_mpvf_creator_navteq.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8 || size > (1 << 20)) return 0;
  uint32_t n_shp, n_shx;
  std::memcpy(&n_shp, data, 4);
  std::memcpy(&n_shx, data + 4, 4);
  const std::string resto = varno_fuzz::Texto(data + 8, size - 8);
  if (n_shp > resto.size() || n_shx > resto.size() - n_shp) return 0;
  const varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  const std::string dbf = resto.substr(n_shp + n_shx);
  for (const char* n : {"AdminBndy1", "AdminBndy2", "AdminBndy3", "AdminBndy4", "AdminBndy5", "NamedPlc"}) {
    c.Escribe(std::string(n) + ".shp", resto.substr(0, n_shp));
    c.Escribe(std::string(n) + ".shx", resto.substr(n_shp, n_shx));
    c.Escribe(std::string(n) + ".dbf", dbf);
  }
  c.Escribe("Streets.dbf", dbf);
  c.Escribe("MtdArea.dbf", dbf);
  std::vector<DString> idiomas;
  TIndiceGeoCodesMPVFCreatorNavteq b(nullptr, 1252, 1252);
  b.idiomas = &idiomas;
  b.carpeta_datos = c.path().c_str();
  DString error;
  b.CreateAdministrativeTree(nullptr, "", error);
  return 0;
}
