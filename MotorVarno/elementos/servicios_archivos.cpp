#include "MotorVarno/elementos/servicios_archivos.h"

namespace {
const TServiciosArchivos* servicios = nullptr;
}

void Enlaza_Servicios_Archivos(const TServiciosArchivos* s) { servicios = s; }

int Servicio_TipoExtension(const TStringNomFitx& nombre, int tipo, int tipo_archivo) {
  return servicios && servicios->tipo_extension ? servicios->tipo_extension(nombre, tipo, tipo_archivo) : -1;
}

bool Servicio_Abre_Elemento_noTh(TElementoGPS& e, TStringNomFitx& nombre, const char* opciones, DString& error,
                                 TMonitorProc* monitor) {
  if (!servicios || !servicios->abre_elemento_noth) {
    error = "No file service";
    return false;
  }
  return servicios->abre_elemento_noth(e, nombre, opciones, error, monitor);
}

bool Servicio_Guarda_Elemento_Directo(const TStringNomFitx& nombre, TElementoGPS& e, const char* opciones) {
  return servicios && servicios->guarda_elemento_directo &&
         servicios->guarda_elemento_directo(nombre, e, opciones);
}

bool Servicio_Guarda_Elemento_Preguntando(TElementoGPS& e, bool con_cancelar) {
  return servicios && servicios->guarda_elemento_preguntando &&
         servicios->guarda_elemento_preguntando(e, con_cancelar);
}
