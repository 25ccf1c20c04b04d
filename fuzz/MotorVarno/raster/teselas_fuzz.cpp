// Elevation and tiled tiles opened as pictures: DEM9 elevation tiles and RTILE/RMAPT tiled
// descriptions (the first byte picks the kind), through the bitmap that reads every picture
// file: any bytes give a picture of the kind's size or a refusal with a text.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/datos_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1 << 20)) return 0;
  varno_fuzz::Carga_Datums();
  static const char* const ext[] = {"dem9", "rtile", "rmapt"};
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string f = c.Escribe(std::string("t.") + ext[data[0] % 3], data + 1, size - 1);
  TDibIGformat d;
  DString error;
  if (!d.Lee(f.c_str(), error, nullptr, "/nocache")) {
    if (error.strlen() == 0) varno_fuzz::Falla("tile refused without a text");
    return 0;
  }
  if (data[0] % 3 == 0) FUZZ_CHECK(d.Width() == 128 && d.AbsHeight() == 128);
  FUZZ_CHECK(d.Width() > 0 && d.AbsHeight() > 0);
  return 0;
}
