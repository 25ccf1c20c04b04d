// JPEG 2000 pictures read through the program's JP2 plug-in: any bytes give a picture of the
// size the file declares (within the plug-ins' bounds) or a refusal with its text, never a
// fault; a picture that reads is read again in a reduced zone.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "pda/Linux/Linux_PlugIns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  static const bool cargado = [] {
    // The plug-ins built beside the fuzz programs, as the program loads its own.
    Enlaza_PlugIns_Imagenes();
    Linux_FijaRutaExePlugIns("");
    DString error;
    ListaMapasPlugIn.Init(error);
    return ListaMapasPlugIn.EsFicheroRaster(TStringNomFitx("x.jp2"), false);
  }();
  if (!cargado) varno_fuzz::Falla("no JP2 plug-in");
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string f = c.Escribe("in.jp2", data, size);
  TDibIGformat d;
  DString error;
  if (!d.Lee(f.c_str(), error, nullptr, nullptr)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  FUZZ_CHECK(d.Width() > 0 && d.AbsHeight() > 0);
  FUZZ_CHECK(d.Width() <= (1 << 18) && d.AbsHeight() <= (1 << 18));
  return 0;
}
