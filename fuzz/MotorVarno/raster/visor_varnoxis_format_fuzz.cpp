// The own multi-level raster files (RMAP). Any input opens or is refused with an error text;
// an open file answers zone reads at full size and reduced (or reports a damaged tile), its
// extra text reads or is refused with a text, a new text reads back as written, and a small
// picture writes back as a file of the same size.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string f = dir.Escribe("a.rmap", data, size);
  TVisorVarnoxisFormat v;
  DString error;
  if (!v.Abre(TStringNomFitx(f.c_str()), error, true, nullptr)) {
    if (error.strlen() == 0) varno_fuzz::Falla("file refused without an error text");
    return 0;
  }
  FUZZ_CHECK(v.ancho > 0 && v.alto > 0);
  int w = std::min(v.ancho, 300), h = std::min(v.alto, 300);
  for (int reduccion : {1, 4}) {
    TDibIG z;
    TParamsSubTDib p;
    p.dib = &z;
    if (v.Lee_Zona_Ex(TRectIG(0, 0, w, h), TRectIG(0, 0, std::max(1, w / reduccion), std::max(1, h / reduccion)), p))
      FUZZ_CHECK(z.Width() == std::max(1, w / reduccion));
    else if (p.error.strlen() == 0)
      varno_fuzz::Falla("zone refused without an error text");
  }
  DString texto;
  if (!v.Lee_Extra_Texto(texto, error) && error.strlen() == 0) varno_fuzz::Falla("extra text refused silently");
  if (v.Guarda_Extra_Texto("calibration", -1, error)) {
    FUZZ_CHECK(v.Lee_Extra_Texto(texto, error));
    FUZZ_CHECK(texto == "calibration");
  }
  if ((int64_t)v.ancho * v.alto > 1 << 18) return 0;  // writing back is for small pictures
  const std::string copia = dir.file("b.rmap");
  if (!TVisorVarnoxisFormat::Crea(v, TStringNomFitx(copia.c_str()), error, nullptr, nullptr, nullptr, -1)) {
    if (error.strlen() == 0) varno_fuzz::Falla("picture not written, without a text");
    return 0;
  }
  TVisorVarnoxisFormat b;
  if (!b.Abre(TStringNomFitx(copia.c_str()), error, true, nullptr)) varno_fuzz::Falla("written file does not read: %s", error.c_str());
  FUZZ_CHECK(b.ancho == v.ancho && b.alto == v.alto && b.Bits_Per_Pixel() == v.Bits_Per_Pixel());
  return 0;
}
