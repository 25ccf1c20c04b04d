#pragma once
// The document's file services as the layers below it reach them: the element kind of a file
// by its extension and the open and save service. The document binds them at start-up;
// unbound, the kind is -1 and opening or saving fails.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TElementoGPS;
class TMonitorProc;

struct TServiciosArchivos {
  int (*tipo_extension)(const TStringNomFitx& nombre, int tipo, int tipo_archivo);
  bool (*abre_elemento_noth)(TElementoGPS& e, TStringNomFitx& nombre, const char* opciones, DString& error,
                             TMonitorProc* monitor);
  bool (*guarda_elemento_directo)(const TStringNomFitx& nombre, TElementoGPS& e, const char* opciones);
  bool (*guarda_elemento_preguntando)(TElementoGPS& e, bool con_cancelar);
};
void Enlaza_Servicios_Archivos(const TServiciosArchivos* s);

int Servicio_TipoExtension(const TStringNomFitx& nombre, int tipo = -1, int tipo_archivo = -1);
bool Servicio_Abre_Elemento_noTh(TElementoGPS& e, TStringNomFitx& nombre, const char* opciones, DString& error,
                                 TMonitorProc* monitor);
bool Servicio_Guarda_Elemento_Directo(const TStringNomFitx& nombre, TElementoGPS& e, const char* opciones);
bool Servicio_Guarda_Elemento_Preguntando(TElementoGPS& e, bool con_cancelar);
