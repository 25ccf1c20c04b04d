// The own multi-level raster format is written once its writer is part of the program.
#include "MotorVarno/mapas/chart.h"

bool TMapa::GuardaComo_RMAP(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, int n, double x,
                            const char* opciones) {
  (void)monitor;
  (void)n;
  (void)x;
  (void)opciones;
  if (!Dib) {
    error = "Error, no dib for MMAP";
    return false;
  }
  error = "Error: the own raster format cannot be written in this version: ";
  error << fichero.nom_fitx_ext();
  return false;
}
