// Elevation grids: an ESRI "hdr" header and its BIL heights (a 16-bit length, the header
// text, then the heights). Any input reads or is refused with an error text; a grid that
// reads answers heights and writes back as a grid of the same size.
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
  if (size < 2 || size > (1 << 20)) return 0;
  size_t n = (size_t)(data[0] | data[1] << 8);
  if (n > size - 2) n = size - 2;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string hdr = dir.Escribe("g.hdr", data + 2, n);
  dir.Escribe("g.bil", data + 2 + n, size - 2 - n);
  Tdem d;
  DString error;
  if (!d.Lee(TStringNomFitx(hdr.c_str()), error, nullptr)) {
    if (error.strlen() == 0) varno_fuzz::Falla("grid refused without an error text");
    return 0;
  }
  float h;
  TPuntoCoord centro;
  if (d.Plano_a_Coords((d.x0 + d.x1) / 2, (d.y0 + d.y1) / 2, centro)) d.Altura(centro, h);
  if ((int64_t)d.columnas * d.filas > 1 << 20) return 0;  // writing back is for small grids
  const std::string copia = dir.file("c.hdr");
  if (!d.Guarda_HDR(TStringNomFitx(copia.c_str()), 0, 0, d.columnas - 1, d.filas - 1, error))
    varno_fuzz::Falla("grid not written: %s", error.c_str());
  Tdem b;
  if (!b.Lee(TStringNomFitx(copia.c_str()), error, nullptr)) varno_fuzz::Falla("written grid does not read: %s", error.c_str());
  if (b.columnas != d.columnas || b.filas != d.filas) varno_fuzz::Falla("written grid changes size");
  return 0;
}
