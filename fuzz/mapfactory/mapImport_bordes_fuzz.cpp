// Any bytes as the border and settlement maps of a delivery: a first byte choosing the vendor
// (TeleAtlas, Navteq, or a shapefile set listing its border maps), two little-endian lengths,
// a geometry, its index, then one dBase table, standing for the settlement map ("sm",
// "namedplc"), the countries map ("a0", "CartoCountry") and every subdivision map. The
// settlement map is built with a city layer for each place, and the border map with the
// border layers, or each step stops with a text; never a crash or a huge allocation.
#include <memory>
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
#include "mapfactory/mapImportTeleatlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<std::string> p;  // geometry, index, table
  if (!varno_fuzz::Partes(data + 1, size - 1, 2, p)) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  for (const char* m : {"sm", "namedplc", "a0", "a1", "a7", "CartoCountry", "AdminBndy2", "AdminBndy3", "zonas"}) {
    c.Escribe(std::string(m) + ".shp", p[0]);
    c.Escribe(std::string(m) + ".shx", p[1]);
    c.Escribe(std::string(m) + ".dbf", p[2]);
  }
  const TStringNomFitx creador("x.creator");
  std::unique_ptr<TMapImport> imp;
  switch (data[0] % 3) {
    case 0: imp.reset(new TMapImportTeleatlas(creador)); break;
    case 1: imp.reset(new TMapImportNavteq(creador)); break;
    default: imp.reset(new TMapImportRX(creador)); break;
  }
  imp->carpetaTemp = (c.path() + "/").c_str();
  imp->carpetaClay = imp->carpetaTemp;
  imp->mapListBorders = "zonas";
  TMonitorProc proc;
  if (!(imp->flags & TMapImport::RX)) {
    TMapa m(nullptr);
    try {
      imp->Crea_Mapa_SM(m, proc);
      if (TMapaVectorial* v = m.GetMapaVectorialEd())
        for (int i = 0; i < v->cjto.lineas.Numero(); i++)
          if (v->cjto.lineas.Existe(i))
            FUZZ_CHECK(v->cjto.lineas[i].capa_id >= 8193 && v->cjto.lineas[i].capa_id <= 8198);
    } catch (const DString& e) {
      FUZZ_CHECK(e.strlen() > 0);
    }
  }
  TMapa m(nullptr);
  try {
    imp->Crea_Mapa_Borde_Exterior(m, proc);
  } catch (const DString& e) {
    FUZZ_CHECK(e.strlen() > 0);
  }
  return 0;
}
