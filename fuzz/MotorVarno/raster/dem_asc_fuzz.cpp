// ArcView ASCII grids through the elevation-model import, with a projection given (the first
// byte's low bit) or left to the file: any text imports or is refused with a text, never
// allocating more than the text can fill; a grid imported with its projection writes back as
// a grid that reads again with the same size.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/raster/dem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1 << 20)) return 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string asc = dir.Escribe("g.asc", data + 1, size - 1);
  TProyeccion utm;
  utm.Set_Proyeccion("NUTM31");
  Tdem d;
  DString error;
  bool falta = false;
  const bool ok = d.Importa_DEM(TStringNomFitx(asc.c_str()), (data[0] & 1) ? &utm : nullptr, falta, -1, error, nullptr);
  if (!ok) {
    if (error.strlen() == 0 && !falta) varno_fuzz::Falla("grid refused without a text");
    return 0;
  }
  FUZZ_CHECK(d.columnas >= 1 && d.filas >= 1);
  FUZZ_CHECK((int64_t)d.columnas * d.filas <= (int64_t)size);
  // Without a projection the import asks the user for one before anything is written.
  if (falta || (int64_t)d.columnas * d.filas > 1 << 16) return 0;
  const std::string hdr = dir.file("c.hdr");
  if (!d.Guarda_HDR(TStringNomFitx(hdr.c_str()), 0, 0, d.columnas - 1, d.filas - 1, error))
    varno_fuzz::Falla("grid not written: %s", error.c_str());
  Tdem b;
  if (!b.Lee(TStringNomFitx(hdr.c_str()), error, nullptr))
    varno_fuzz::Falla("written grid does not read: %s", error.c_str());
  FUZZ_CHECK(b.columnas == d.columnas && b.filas == d.filas);
  return 0;
}
