#include "MotorVarno/visor/visor_libro_vuelos.h"
#include "ModulosComunes/config/textos_lengua.h"

#include <cstring>

#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_dlg_archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

namespace {

const char* Titulo_Libro() {
  return Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Gps : nullptr, 1, "Varnoxis");
}

void Aviso_Libro(TVisor_Varnoxis_Comun& visor, const char* texto, int flags) {
  if (visor.datos) visor.datos->MessageBoxGPS(texto, Titulo_Libro(), flags, 0, nullptr);
}

// The logbook file itself is never opened or created: the logbook lives in memory.
DString Texto_En_Memoria() {
  return Texto_Idioma("Vuelos", 352,
                      "The logbook is kept in memory: its flights come from the fleet or from a GPX logbook. "
                      "Open or save it as a GPX logbook (*.gpx).");
}

DString Titulo_Comanda(int comanda, const char* defecto) {
  DString t;
  if (const TFilaComanda* f = Fila_Comanda(comanda)) {
    if (f->seccion) t = Texto_Idioma(f->seccion, f->texto);
    else if (f->literal) t = f->literal;
  }
  if (Es_Texto_Lengua_Ausente(t.c_str())) t = defecto;
  // The menu's accelerator mark is not part of a window title.
  std::string s = t.c_str();
  for (size_t p = s.find('&'); p != std::string::npos; p = s.find('&')) s.erase(p, 1);
  return DString(s.c_str());
}

// A file name given with the command; the viewer's own options are none.
TStringNomFitx Fichero_Param(const char* param) {
  if (!param || !*param || std::strncmp(param, "/force=", 7) == 0) return TStringNomFitx();
  return TStringNomFitx(param);
}

void Abre_Desde_Dialogo(TVisor_Varnoxis_Comun& visor, const char* param) {
  TStringNomFitx fichero = Fichero_Param(param);
  const DString titulo = Titulo_Comanda(Command_LibroVuelo_1203, "Open Logbook...");
  if (!fichero.strlen() && !Get_Nombre_Archivo(TA_LIBRO_VUELOS, fichero, GNA_ABRIR, titulo.c_str())) return;
  DString error;
  if (!Abre_Libro_Vuelos(fichero, error)) Aviso_Libro(visor, error.c_str(), 16);
  else visor.Modificado_Objetos(false, &Libro_de_Vuelos);
}

void Guarda_Como(TVisor_Varnoxis_Comun& visor, const char* param) {
  TStringNomFitx fichero = Fichero_Param(param);
  const DString titulo = Titulo_Comanda(Command_LibroVuelo_1204, "Save Logbook As...");
  if (!fichero.strlen() && !Get_Nombre_Archivo(TA_LIBRO_VUELOS, fichero, GNA_GUARDAR, titulo.c_str())) return;
  DString error;
  if (!fichero.es_extension("gpx")) {
    Aviso_Libro(visor, Texto_En_Memoria().c_str(), 48);
    return;
  }
  if (!Libro_de_Vuelos.Guarda_Libro_GPX(fichero, error)) Aviso_Libro(visor, error.c_str(), 16);
}

}  // namespace

bool Abre_Libro_Vuelos(const TStringNomFitx& fichero, DString& error) {
  if (!fichero.es_extension("gpx")) {
    Libro_de_Vuelos.Abre_Fitx(fichero, error);
    error = Texto_En_Memoria();
    return false;
  }
  if (!Libro_de_Vuelos.Lee_Libro_GPX(fichero, error)) {
    DString t(fichero.c_str());
    t << ": " << error.c_str();
    error = t;
    return false;
  }
  return true;
}

bool Ejecuta_Comanda_Libro_Vuelos(TVisor_Varnoxis_Comun& visor, int comanda, TElementoGPS* e, const char* param) {
  switch (comanda) {
    case Command_LibroVuelo_1203: Abre_Desde_Dialogo(visor, param); return true;
    case Command_LibroVuelo_1204: Guarda_Como(visor, param); return true;
    case Command_LibroVuelo_1202: {
      // Creating a logbook file fails by design; the user is told what to do instead.
      DString error;
      Libro_de_Vuelos.Crea_Libro(error);
      Aviso_Libro(visor, Texto_En_Memoria().c_str(), 48);
      return true;
    }
    case Command_LibroVuelo_1208:
    case Command_LibroVuelo_1252:
      // The logbook's statistics are the fields of its properties.
      visor.Click_Command_Popup_Vistas_Ver_Propiedades(&Libro_de_Vuelos);
      return true;
    case Command_LibroVuelo_1207:
      // The logbook's flights are never drawn on the map: the check mark stays off.
      visor.Comanda_Sin_Accion(comanda, e);
      return true;
    case Command_LibroVuelo_1250:
      if (!e || e->Tipo() != TIPO_OBJ_LIBRO_VUELO) return false;
      Aviso_Libro(visor,
                  Texto_Idioma("Vuelos", 353,
                               "The logbook keeps only the summary of this flight and its reduced track; the recorded "
                               "track is not stored.")
                      .c_str(),
                  64);
      return true;
    default: return false;
  }
}
