// Any bytes as a TeleAtlas address-index delivery: two little-endian lengths, a geometry file,
// its index, then one dBase table standing for every area map's table (a0 to a9, OA06, SM) and
// for the name, relation, connection, replacement, area and geocoding tables. The tree and the
// streets are built, or refused with a required-column text, never a crash.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "mapfactory/indice_geocodes_mpvf_creator_teleatlas.h"
#include "mapfactory/red_creator_teleatlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> p;  // geometry, index, table
  if (!varno_fuzz::Partes(data, size, 2, p)) return 0;
  const varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  const std::string& dbf = p[2];
  std::vector<std::string> mapas = {"oa06", "sm"};
  for (int n = 0; n <= 9; n++) mapas.push_back("a" + std::to_string(n));
  for (const std::string& m : mapas) {
    c.Escribe(m + ".shp", p[0]);
    c.Escribe(m + ".shx", p[1]);
    c.Escribe(m + ".dbf", dbf);
  }
  for (const char* t : {"an", "oanm", "pp", "cn", "ai", "ta", "gc"}) c.Escribe(std::string(t) + ".dbf", dbf);
  std::vector<DString> idiomas;
  TIndiceGeoCodesMPVFCreatorTeleatlas b(nullptr, 1252, 1252);
  b.idiomas = &idiomas;
  b.carpeta_datos = c.path().c_str();
  b.SetVersion(26);
  TTablaTeleAtlasVarno tabla;
  TListaCarreteras carreteras;
  for (int i = 0; i < 3; i++) {
    tabla.AnyadeEq(i + 1, i);
    auto r = std::make_unique<TCarretera2>();
    r->id = i;
    r->extremo1 = i;
    carreteras.push_back(std::move(r));
  }
  tabla.Ordena();
  auto Texto = [](const DString& e) {
    const std::string s = e.c_str();
    FUZZ_CHECK(s == "Error Obteniento Int64" || s == "Error Obteniento String");
  };
  DString error;
  try {
    FUZZ_CHECK(b.CreateAdministrativeTree(nullptr, "", error));
  } catch (const DString& e) {
    Texto(e);
  }
  try {
    const int n = Anyade_Geocodes(b, nullptr, tabla, carreteras, nullptr, error);
    FUZZ_CHECK(n >= 0);
  } catch (const DString& e) {
    Texto(e);
  }
  for (auto it = b.lista_areas.begin(); it != b.lista_areas.end(); ++it) FUZZ_CHECK(it->second->nivel <= 9);
  return 0;
}
