// Elevation and tiled tiles opened as pictures: DEM9 elevation tiles, RTILE/RMAPT tiled
// descriptions and a map's picture description read as XML (the first byte picks the kind),
// through the bitmap that reads every picture file. No layout of theirs is read: any bytes
// give a refusal with a text that names the file, and no picture or reader is left.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/datos_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1 << 20)) return 0;
  varno_fuzz::Carga_Datums();
  static const char* const ext[] = {"dem9", "rtile", "rmapt", "imp"};
  const int tipo = data[0] % 4;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string f = c.Escribe(std::string("t.") + ext[tipo], data + 1, size - 1);
  TDibIGformat d;
  DString error;
  bool ok;
  if (tipo == 3) {
    DString texto(varno_fuzz::Texto(data + 1, size - 1).c_str());
    TItemXML raiz;
    TGestorXML gestor;
    DString e;
    if (!gestor.Lee_Str(texto, raiz, e)) return 0;
    ok = d.Lee_XML(raiz, f.c_str(), error, nullptr);
  } else {
    ok = d.Lee(f.c_str(), error, nullptr, tipo == 1 ? "/nocache" : nullptr);
  }
  FUZZ_CHECK(!ok);
  if (error.strlen() == 0) varno_fuzz::Falla("tile refused without a text");
  FUZZ_CHECK(std::string(error.c_str()).find(std::string("t.") + ext[tipo]) != std::string::npos);
  FUZZ_CHECK(d.Width() == 0 && !d.EsDinamico());
  return 0;
}
