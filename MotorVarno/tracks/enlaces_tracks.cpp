#include "MotorVarno/tracks/enlaces_tracks.h"

#include "ModulosComunes/sistema/enlaces_arranque.h"

namespace {
// What the start-up bound, for the check of hooks left unbound.
TEnlacesTracks& Enlazados_Tracks() {
  static TEnlacesTracks e;
  return e;
}
}  // namespace

void Enlaza_Tracks(const TEnlacesTracks& e) {
  Enlaza_Obten_Despegue(e.obten_despegue);
  Enlazados_Tracks() = e;
}

namespace {
void Sin_Enlazar_Tracks(std::vector<std::string>& sin) {
  if (!Enlazados_Tracks().obten_despegue) sin.push_back("obten_despegue");
}
[[maybe_unused]] const bool kRegistradoTracks = Registra_Enlaces_Arranque("tracks", Sin_Enlazar_Tracks);
}  // namespace
