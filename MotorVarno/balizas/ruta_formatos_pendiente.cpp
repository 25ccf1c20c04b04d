// Temporary bodies of the route's file operations until their format units land; the
// colleagues who write those units delete this file.
#include "MotorVarno/balizas/ruta.h"

namespace {
// Fills the error and returns false in one call, so an operation with an error argument can end in
// a single return. Reading and saving share the same text.
bool Pendiente(DString& error) {
  error = "Load: Command not implemented";
  return false;
}
}  // namespace

// The flag is cleared before the refusal, so a true left by an earlier read does not outlast this
// failed one.
bool TRuta::LeeEx(const TStringNomFitx&, DString& error, TMonitorProc*, bool, const char*) {
  leida_ozi = false;
  return Pendiente(error);
}
bool TRuta::GravateComo(const TStringNomFitx&, DString& error, TMonitorProc*, const char*) {
  return Pendiente(error);
}
// There is no error argument here: false is the only sign of failure the caller gets.
bool TRuta::GravaStream(TFicheroStreamElementoGPS&) { return false; }
bool TRuta::LeeStream(TFicheroStreamElementoGPS&) { return false; }
bool TRuta::Lee_RTE(const TStringNomFitx&, DString& error, TMonitorProc*, bool) {
  return Pendiente(error);
}
bool TRuta::Lee_RTE(TFicheroQRB&, DString& error, TMonitorProc*, bool) { return Pendiente(error); }
bool TRuta::Guarda_RTE(DString& error, TMonitorProc*) { return Pendiente(error); }
bool TRuta::Guarda_RTE(TFicheroQRB&, DString& error, TMonitorProc*) { return Pendiente(error); }
bool TRuta::Lee_OZI(DString&, TFicheroQRB&, DString& error) { return Pendiente(error); }
bool TRuta::Lee_GPX(const TStringNomFitx&, DString& error, TMonitorProc&, bool) {
  return Pendiente(error);
}
bool TRuta::Lee_GPX_gpx(TItemXML&, DString& error) { return Pendiente(error); }
bool TRuta::Lee_GPX_rte(TItemXML&, DString& error) { return Pendiente(error); }
// With neither a result nor an error argument there is nothing to report through; the route stays
// unchanged.
void TRuta::Lee_SubItem_GPX(TItemXML&) {}
bool TRuta::Guarda_GPX(const TStringNomFitx&, DString& error, TMonitorProc&) {
  return Pendiente(error);
}
bool TRuta::Guarda_GPX(TItemXML&, TMonitorProc&) const { return false; }
// The two IGC operations also fail without a text, and leave the line or file handed to them
// untouched.
bool TRuta::Lee_Ruta_IGC_C(const DString&, bool) { return false; }
bool TRuta::Guarda_Ruta_IGC_C(TFicheroQRB&, const TTempsLocal&) { return false; }
bool TRuta::Lee_TXT(const TStringNomFitx&, DString& error) { return Pendiente(error); }
bool TRuta::Lee_Ruta_OLC(const TStringNomFitx&, DString& error) { return Pendiente(error); }
