// A network-discovery plug-in for the tests: its start entry answers at once and reports, from
// a thread of its own, one handheld at 127.0.0.1 through the callback the host installed.
// Built with VARNO_DESCUBRIMIENTO_FALLA its start refuses.
#include <mutex>
#include <thread>

#include "MotorVarno/mapas/datos_plugin.h"

namespace {
std::mutex cerrojo;
TCallbackMainVarno aviso = nullptr;
void* usuario = nullptr;
std::thread hilo;
}  // namespace

extern "C" {
int32_t VarnoPlugIn_Version(void) { return 4; }
const char* VarnoPlugIn_VersionStr(void) { return "discovery 1"; }
bool VarnoPlugIn_Init(void** datos) {
  static int propio;
  if (!datos) return false;
  *datos = &propio;
  return true;
}
const char* VarnoPlugIn_GetTipoArchivos(void) { return ""; }
void VarnoPlugIn_Set_CallbackMainVarno(TCallbackMainVarno f, void* u, TStringPlugIn*) {
  std::lock_guard<std::mutex> l(cerrojo);
  aviso = f;
  usuario = u;
}
bool VarnoPlugIn_BonjourStart(void*) {
#ifdef VARNO_DESCUBRIMIENTO_FALLA
  return false;
#else
  if (hilo.joinable()) hilo.join();
  hilo = std::thread([] {
    std::lock_guard<std::mutex> l(cerrojo);
    static char direccion[] = "127.0.0.1";
    if (aviso) aviso("Bonjour", usuario, 1, direccion);
  });
  return true;
#endif
}
void VarnoPlugIn_Close(void) {
  if (hilo.joinable()) hilo.join();
}
}
