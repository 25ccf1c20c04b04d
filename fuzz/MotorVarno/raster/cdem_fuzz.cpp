// The program's own elevation grid file (".cdem"). Any input reads or is refused with an
// error text; a grid that reads answers a height and writes back as a grid of the same size.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/raster/dem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string nombre = dir.Escribe("g.cdem", data, size);
  Tdem d;
  DString error;
  if (!d.Lee(TStringNomFitx(nombre.c_str()), error, nullptr)) {
    if (error.strlen() == 0) varno_fuzz::Falla("grid refused without an error text");
    if (!d.alturas.empty()) varno_fuzz::Falla("a refused grid keeps heights");
    return 0;
  }
  float h;
  TPuntoCoord centro;
  if (d.Plano_a_Coords((d.x0 + d.x1) / 2, (d.y0 + d.y1) / 2, centro)) d.Altura(centro, h);
  const std::string copia = dir.file("c.cdem");
  if (!d.GravateComo(TStringNomFitx(copia.c_str()), error, nullptr, nullptr))
    varno_fuzz::Falla("grid not written: %s", error.c_str());
  Tdem b;
  if (!b.Lee(TStringNomFitx(copia.c_str()), error, nullptr)) varno_fuzz::Falla("written grid does not read: %s", error.c_str());
  if (b.columnas != d.columnas || b.filas != d.filas || b.alturas != d.alturas) varno_fuzz::Falla("written grid changes");
  return 0;
}
