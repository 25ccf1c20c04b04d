#pragma once
// The host's side of the records lent to plug-ins: text results and the progress monitor.
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/mapas/datos_plugin.h"

class TMonitorProc;

// A text result whose text lands in its own string.
struct TStringPlugInPriv : TStringPlugIn {
  TStringPlugInPriv();
  TStringPlugInPriv(const TStringPlugInPriv&) = delete;
  TStringPlugInPriv& operator=(const TStringPlugInPriv&) = delete;
  DString texto;
};

// The host monitor behind the plug-ins' monitor; null: every operation does nothing.
struct TMonitorProcessPlugInPriv : TMonitorProcessPlugIn_KK {
  explicit TMonitorProcessPlugInPriv(TMonitorProc* m);
  TMonitorProc* monitor1;
  TMonitorProc* monitor2;
};

// Plug-ins are code of others: an exception thrown through an entry becomes an error text.
template <class F>
bool Llama_PlugIn(const char* nombre_entrada, DString& error, F llamada) {
  try {
    return llamada();
  } catch (const DString& e) {
    error = e;
  } catch (...) {
    error = "Exception in ";
    error << nombre_entrada;
  }
  return false;
}
