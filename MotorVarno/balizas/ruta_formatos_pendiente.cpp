// Temporary bodies of the route's file operations until their format units land; the
// colleagues who write those units delete this file.
#include "MotorVarno/balizas/ruta.h"

namespace {
bool Pendiente(DString& error) {
  error = "Load: Command not implemented";
  return false;
}
}  // namespace

bool TRuta::Lee_RTE_Magellan(DString&, TFicheroQRB&, DString& error) { return Pendiente(error); }
bool TRuta::Guarda_RTE_Magellan(const TStringNomFitx&, DString& error) { return Pendiente(error); }
