// Any bytes as a Navteq POI delivery: two little-endian lengths, a geometry, its index, then
// one dBase table. They stand for the POI map "poi" of the POI list, the boundary map
// "AdminBndy4" and the conditions table "Cdms.dbf", with the POI style of the formats folder.
// The POI step builds its map or stops with a text, and the conditions table then removes at
// most what the map holds. Never a crash or a huge allocation.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/mapImportNavteq.h"
#include "mapfactory/mapImportRX.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> p;  // geometry, index, table
  if (!varno_fuzz::Partes(data, size, 2, p)) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  for (const char* m : {"poi", "AdminBndy4"}) {
    c.Escribe(std::string(m) + ".shp", p[0]);
    c.Escribe(std::string(m) + ".shx", p[1]);
    c.Escribe(std::string(m) + ".dbf", p[2]);
  }
  c.Escribe("Cdms.dbf", p[2]);
  ::mkdir(c.file("formats").c_str(), 0700);
  c.Escribe("formats/poi.prt", "HTL=5000\nNOT FOUND VALUE=16381\n");
  TMapImportNavteq imp{TStringNomFitx("x.nq_creator")};
  imp.carpetaTemp = (c.path() + "/").c_str();
  imp.carpetaClay = imp.carpetaTemp;
  imp.carpetaFormats = (c.file("formats") + "/").c_str();
  imp.mapListPOIs = "poi,,poi";
  TMapa m(nullptr);
  TListaCapas no;
  DString x, err;
  TMonitorProc proc;
  try {
    if (!imp.Crea_Mapa_PI(m, no, x, proc, err)) {
      FUZZ_CHECK(err.strlen() > 0);
      return 0;
    }
  } catch (const DString& e) {
    FUZZ_CHECK(e.strlen() > 0);
    return 0;
  }
  TMapaVectorial* v = m.GetMapaVectorialEd();
  FUZZ_CHECK(v != nullptr);
  const int antes = v->cjto.Numero();
  try {
    imp.Elimina_Tramos_Obras(*v, TStringNomFitx(c.file("Cdms.dbf").c_str()), proc);
  } catch (const DString& e) {
    FUZZ_CHECK(e.strlen() > 0);
  }
  FUZZ_CHECK(v->cjto.Numero() <= antes);
  return 0;
}
