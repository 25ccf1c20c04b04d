// Temporary bodies of the route's file operations until their format units land; the
// colleagues who write those units delete this file.
#include "MotorVarno/balizas/ruta.h"

namespace {
bool Pendiente(DString& error) {
  error = "Load: Command not implemented";
  return false;
}
}  // namespace

bool TRuta::Lee_GPX(const TStringNomFitx&, DString& error, TMonitorProc&, bool) {
  return Pendiente(error);
}
bool TRuta::Lee_GPX_gpx(TItemXML&, DString& error) { return Pendiente(error); }
bool TRuta::Lee_GPX_rte(TItemXML&, DString& error) { return Pendiente(error); }
void TRuta::Lee_SubItem_GPX(TItemXML&) {}
bool TRuta::Guarda_GPX(const TStringNomFitx&, DString& error, TMonitorProc&) {
  return Pendiente(error);
}
bool TRuta::Guarda_GPX(TItemXML&, TMonitorProc&) const { return false; }
bool TRuta::Lee_TXT(const TStringNomFitx&, DString& error) { return Pendiente(error); }
