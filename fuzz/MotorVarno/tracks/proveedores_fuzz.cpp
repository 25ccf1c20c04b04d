// Track-sharing provider lists: whatever the list holds, a command parameter carries only a
// checked provider id and checked format names.
#include <regex>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/tracks/volgps_menus.h"

namespace {
void Verifica(const TVectorComandas& m) {
  static const std::regex forma("/provider=[A-Za-z0-9_.-]{1,64} /formats=([A-Za-z0-9_.-]{1,64}\\|)*");
  for (int i = 0; i < m.Numero(); i++) {
    if (!m.Existe(i)) continue;
    const TItemComanda& it = m[i];
    if (it.submenu) Verifica(*it.submenu);
    if (it.parametro.strlen() > 0 && !std::regex_match(it.parametro.c_str(), forma))
      varno_fuzz::Falla("unchecked parameter: %s", it.parametro.c_str());
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  std::string f = c.Escribe("ptp.dat", data, size);
  TVectorComandas menu;
  AddSendToTrackProvidersSubMenu(menu, TStringNomFitx(f.c_str()));
  Verifica(menu);
  return 0;
}
