// Downloaded elevation tiles (SRTM ".hgt", raw or zipped, and DTED). Any input reads or is
// refused with an error text; a tile that reads holds as many heights as its size says.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/raster/descargadores_dem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string nombre = dir.Escribe("t.hgt", data, size);
  for (int k = 0; k < 2; k++) {
    TTeselaDem t;
    DString error;
    const bool ok = k == 0 ? TDescargador_Dem_HGT::Lee_HGT(TStringNomFitx(nombre.c_str()), t, error)
                           : TDescargadorMapas_NIMA_Generico::Lee_DTED(TStringNomFitx(nombre.c_str()), t, error);
    if (!ok && error.strlen() == 0) varno_fuzz::Falla("tile refused without an error text");
    if (ok && (t.columnas < 2 || t.filas < 2 || t.alturas.size() != (size_t)t.columnas * t.filas))
      varno_fuzz::Falla("a tile's heights do not match its size");
  }
  return 0;
}
