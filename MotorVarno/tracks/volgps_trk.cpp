// Track files: dispatch by extension, TRK text, BTRK block files, streams. Least forms
// until the readers and writers land.
#include "MotorVarno/tracks/volgps.h"

bool TVolGPS::LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc*, bool,
                    const char*) {
  nombre = fichero;
  recalcular = true;
  error = "Unknown file format: ";
  error << fichero.c_str();
  return false;
}
bool TVolGPS::Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  return LeeEx(fichero, error, monitor, false, nullptr);
}
bool TVolGPS::GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc*,
                          const char*) {
  error = "Unknown file format: ";
  error << fichero.c_str();
  return false;
}
bool TVolGPS::Lee_TRK(const TStringNomFitx&, DString&, TMonitorProc*, bool) { return false; }
bool TVolGPS::Lee_TRK(TFicheroQRB&, DString&, TMonitorProc*, bool) { return false; }
bool TVolGPS::Guarda_TRK(DString&, TMonitorProc*) { return false; }
bool TVolGPS::Guarda_TRK(TFicheroQRB&, TMonitorProc*) { return false; }
bool TVolGPS::GravateAppendReduciendo(DString&, int) { return false; }
bool TVolGPS::Lee_BTRK(const TStringNomFitx&, DString&, TMonitorProc*, bool) { return false; }
bool TVolGPS::Guarda_BTRK(DString&, TMonitorProc*, const char*) { return false; }
bool TVolGPS::Guarda_BTRK(TFicheroQRB&, TMonitorProc*, DString&, const char*) { return false; }
bool TVolGPS::GravaStream(TFicheroStreamElementoGPS&) { return false; }
bool TVolGPS::LeeStream(TFicheroStreamElementoGPS&) { return false; }
bool TVolGPS::LeeFitx(TFicheroQRB&, DString&, TMonitorProc*) { return false; }
bool TVolGPS::Lee_Puntos_BIN(TFicheroQRB&, EProyeccion) { return false; }
bool TVolGPS::Guarda_Puntos_BIN(TFicheroQRB&, EProyeccion) { return false; }
