// Any bytes as a 3D-buildings delivery: three little-endian lengths, the footprints map
// "huellas.mpv", then the facades shapefile "fachadas" (geometry, index, table), named by the
// creator file beside them. The buildings map is made (and, when walls matched, written as
// "fachadas.mpv" that reads again) or refused with a text; never a crash or a huge allocation.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/mapImport_edificios.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> p;  // footprints, facade geometry, index, table
  if (!varno_fuzz::Partes(data, size, 3, p)) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  c.Escribe("huellas.mpv", p[0]);
  c.Escribe("fachadas.shp", p[1]);
  c.Escribe("fachadas.shx", p[2]);
  c.Escribe("fachadas.dbf", p[3]);
  const std::string creador =
      c.Escribe("e.ta_creatorE", "src_dbf_1=huellas.mpv\nsrc_dfc_1=fachadas.shp\ntextures=tex\noutput=out\n");
  DString error;
  int n = -1;
  if (!Crea_Mapa_Edificios_TA(TStringNomFitx(creador.c_str()), nullptr, error, &n)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  FUZZ_CHECK(n >= 0);
  if (n > 0) {
    TMapaVectorial m(nullptr);
    TProyeccion proy;
    DString e;
    FUZZ_CHECK(m.Lee_Vectores(TStringNomFitx(c.file("fachadas.mpv").c_str()), proy, 0, e, nullptr, nullptr));
  }
  return 0;
}
