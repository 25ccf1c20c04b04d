// Any bytes as the POI map of a TeleAtlas delivery: three little-endian lengths, the geometry
// "pi.shp", its index, its table "pi.dbf", then the category table "piea.dbf". Both layouts
// are read (with and without the categories): the step builds a POI map or fails with a text,
// never a crash or a huge allocation.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/mapImportTeleatlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> p;  // geometry, index, table, categories
  if (!varno_fuzz::Partes(data, size, 3, p)) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  c.Escribe("pi.shp", p[0]);
  c.Escribe("pi.shx", p[1]);
  c.Escribe("pi.dbf", p[2]);
  c.Escribe("piea.dbf", p[3]);
  for (const char* extras : {"/mainExtras=1", ""}) {
    TMapImportTeleatlas imp{TStringNomFitx("x.ta_creator")};
    imp.carpetaTemp = (c.path() + "/").c_str();
    imp.carpetaClay = imp.carpetaTemp;
    TMapa m(nullptr);
    TListaCapas no;
    DString x(extras), err;
    TMonitorProc proc;
    if (!imp.Crea_Mapa_PI(m, no, x, proc, err)) {
      FUZZ_CHECK(err.strlen() > 0);
      continue;
    }
    if (TMapaVectorial* v = m.GetMapaVectorialEd())
      for (int i = 0; i < v->cjto.lineas.Numero(); i++)
        if (v->cjto.lineas.Existe(i)) FUZZ_CHECK(v->cjto.lineas[i].Numero_Puntos() >= 0);
  }
  return 0;
}
