// Any bytes as a Navteq area delivery: two little-endian lengths, a geometry file, its index,
// then one dBase table standing for the five boundary maps' and the named places' tables, the
// street table and the area table. The tree is built or refused, never a crash.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "mapfactory/indice_geocodes_mpvf_creator_navteq.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> p;  // geometry, index, table
  if (!varno_fuzz::Partes(data, size, 2, p)) return 0;
  const varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  const std::string& dbf = p[2];
  for (const char* n : {"AdminBndy1", "AdminBndy2", "AdminBndy3", "AdminBndy4", "AdminBndy5", "NamedPlc"}) {
    c.Escribe(std::string(n) + ".shp", p[0]);
    c.Escribe(std::string(n) + ".shx", p[1]);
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
