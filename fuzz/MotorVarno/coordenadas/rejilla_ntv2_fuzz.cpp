// NTv2 grid files: the overview header, then every sub-grid, then conversions at points in
// and around the sub-grids. A refusal carries an error text; a conversion that succeeds
// gives a finite point.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rejilla_ntv2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string f = dir.Escribe("t.gsb", data, size);
  TDatumFileNTV2 g;
  DString error;
  if (!g.Lee(TStringNomFitx(f.c_str()), error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  g.LeeTodo();
  for (int i = 0; i < g.subrejillas.Numero() && i < 8; i++) {
    if (!g.subrejillas.Existe(i)) continue;
    const TDatumSubRejilla& s = g.subrejillas[i];
    // Bounds in seconds, longitude positive west; points in degrees, east positive.
    const double lat[] = {s.lat_sur, (s.lat_sur + s.lat_norte) / 2, s.lat_norte};
    const double lon[] = {s.lon_este, (s.lon_este + s.lon_oeste) / 2, s.lon_oeste};
    for (double la : lat)
      for (double lo : lon) {
        if (!std::isfinite(la) || !std::isfinite(lo)) continue;
        for (bool adelante : {true, false}) {
          TPuntoGrados p(-lo / 3600, la / 3600);
          if (g.Convert(p, adelante)) FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
        }
      }
  }
  return 0;
}
