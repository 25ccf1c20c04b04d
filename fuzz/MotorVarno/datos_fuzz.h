#pragma once
// The shipped data folder as the program's own, without user settings, and its datum table
// loaded once, as the program does at start-up.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "FuzzSupport.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"

namespace varno_fuzz {
inline bool Carga_Datums() {
  static const bool listo = [] {
    TStringNomFitx::Set_this_Path_Exe(VARNO_SOURCE_DIR "/data/varnoxis");
    TStringNomFitx::Set_this_Path_de_AppData(VARNO_SOURCE_DIR "/data/no-such-folder");
    DString error;
    return Datums.Lee(error);
  }();
  return listo;
}

// The datum table and the projections built into the program; a failure ends the run.
inline void Carga_Datums_Proyecciones() {
  if (!Carga_Datums()) Falla("datum table");
  DString error;
  if (ListaProyecciones->Numero() == 0 && !ListaProyecciones->Init(error))
    Falla("projections: %s", error.c_str());
}

// The shipped language file in English, bound as the program binds it at start-up, for
// readers whose refusals are language texts without a default.
inline void Carga_Idioma() {
  static TIdiomaDefGPS* idioma = [] {
    auto* d = new TIdiomaDefGPS(VARNO_SOURCE_DIR "/data/idioma.def");
    DString error;
    if (!d->Init2(0, error, -1, -1)) Falla("language file: %s", error.c_str());
    return d;
  }();
  static TIdiomaDefGPS* const activo = idioma;
  Enlaza_Textos_Idioma([](const char* seccion, int n, DString& texto) {
    TIdiomaSeccion* s = activo->Seccion_Nombre(seccion);
    if (!s || !s->Existe(n)) return false;
    texto = (*s)[n];
    return true;
  });
}
}  // namespace varno_fuzz
