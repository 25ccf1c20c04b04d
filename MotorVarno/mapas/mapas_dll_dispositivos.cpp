// What plug-ins add besides files read: the formats of the file dialogs, GPS protocols with
// their device entries, a joystick and map downloads.
#include <cstring>

#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/mapas/chart_formatos.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/mapas/mapas_dll_priv.h"
#include "MotorVarno/programa/procesos_lentos.h"

namespace {

// Which entries of a kind a dialog lists.
enum EFiltroTipo {
  FT_TODOS,           // every entry
  FT_ESCRITURA,       // writable ones only
  FT_SIN_DOLAR,       // descriptions not beginning with "$"
  FT_RASTER_ABRIR,    // writable, or not beginning with "$"
  FT_NO_REPETIDOS,    // an extension the table has no row for yet
};

bool Listado(const TTipotFitxPlugIn& t, int filtro_tipo, const TTablaFormatosPlugIn& tabla) {
  const bool dolar = t.descripcion.c_str()[0] == '$';
  switch (filtro_tipo) {
    case FT_ESCRITURA: return t.escritura;
    case FT_SIN_DOLAR: return !dolar;
    case FT_RASTER_ABRIR: return t.escritura || !dolar;
    case FT_NO_REPETIDOS: return !tabla.Tiene_Extension(t.extension.c_str());
    default: return true;
  }
}

}  // namespace

// ---------------------------------------------------------------- dialog formats

void TListaMapasPlugIn::Lista_Formatos(TTablaFormatosPlugIn& tabla, DString& filtro, int tipo, int filtro_tipo,
                                       const char* carpeta) const {
  Asegura_Resto();
  std::vector<std::shared_ptr<TFormatMapaPlugIn>> copia;
  {
    std::lock_guard<std::mutex> l(cerrojo);
    copia = plugins;
  }
  for (const auto& p : copia) {
    for (const TTipotFitxPlugIn& t : p->Tipos(tipo)) {
      if (!Listado(t, filtro_tipo, tabla)) continue;
      if (filtro.strlen() > 0) filtro << "|";
      filtro << t.descripcion.c_str() << " (*." << t.extension.c_str() << ")|*." << t.extension.c_str();
      tabla.Anyade_Fila(t.extension.c_str(), carpeta);
    }
  }
}

void TListaMapasPlugIn::GetListaFormatosWpts(TTablaFormatosPlugIn& tabla, DString& filtro, bool solo_escritura) const {
  Lista_Formatos(tabla, filtro, PLUGIN_WPTS, solo_escritura ? FT_ESCRITURA : FT_TODOS, "");
}

void TListaMapasPlugIn::GetListaFormatosTrack(TTablaFormatosPlugIn& tabla, DString& filtro, bool solo_escritura) const {
  Lista_Formatos(tabla, filtro, PLUGIN_TRACK, solo_escritura ? FT_ESCRITURA : FT_TODOS, "");
}

void TListaMapasPlugIn::GetListaFormatosRaster(TTablaFormatosPlugIn& tabla, DString& filtro,
                                               bool solo_escritura) const {
  Lista_Formatos(tabla, filtro, PLUGIN_RASTER, solo_escritura ? FT_ESCRITURA : FT_RASTER_ABRIR, "");
}

void TListaMapasPlugIn::GetListaFormatosDEM(TTablaFormatosPlugIn& tabla, DString& filtro) const {
  Lista_Formatos(tabla, filtro, PLUGIN_DEMF, FT_TODOS, "");
  Lista_Formatos(tabla, filtro, PLUGIN_DEMP, FT_TODOS, "");
}

void TListaMapasPlugIn::GetListaFormatosMapas(TTablaFormatosPlugIn& tabla, DString& filtro) const {
  Config.directorios.Maps2.Init(false);
  const DString carpeta = Config.directorios.Maps2.Numero() > 0 ? DString(Config.directorios.Maps2[0]) : DString("");
  Lista_Formatos(tabla, filtro, PLUGIN_MAPA, FT_SIN_DOLAR, carpeta.c_str());
  Lista_Formatos(tabla, filtro, PLUGIN_VECT_FAST, FT_SIN_DOLAR, carpeta.c_str());
}

void TListaMapasPlugIn::GetListaFormatosMapasVectImport(TTablaFormatosPlugIn& tabla, DString& filtro) const {
  Lista_Formatos(tabla, filtro, PLUGIN_VECT_IMPORT, FT_NO_REPETIDOS, "");
}

// ---------------------------------------------------------------- protocols

void TListaMapasPlugIn::GetListaProtocolos(Vector<DString>& lista) const {
  Asegura_Resto();
  std::lock_guard<std::mutex> l(cerrojo);
  for (const auto& p : plugins)
    for (const TTipotFitxPlugIn& t : p->Tipos(PLUGIN_GPS)) {
      DString s(t.descripcion);
      s << "|" << t.extension.c_str();
      lista.Anyade(s);
    }
}

std::shared_ptr<TFormatMapaPlugIn> TListaMapasPlugIn::GetPlugInComm(const char* protocolo) const {
  if (!protocolo) return nullptr;
  Asegura_Resto();
  std::lock_guard<std::mutex> l(cerrojo);
  for (const auto& p : plugins)
    for (const TTipotFitxPlugIn& t : p->Tipos(PLUGIN_GPS))
      if (std::strcmp(t.extension.c_str(), protocolo) == 0) return p;
  return nullptr;
}

bool TFormatMapaPlugIn::VarnoPlugIn_GPS_GetProtocolData(const char* protocolo, TGPSProtocolDataPlugIn* datos) {
  if (!f.GPS_GetProtocolData || !datos) return false;
  DString e;
  return Llama_PlugIn("VarnoPlugIn_GPS_GetProtocolData", e, [&] {
    f.GPS_GetProtocolData(protocolo, datos);
    return true;
  });
}

bool TFormatMapaPlugIn::VarnoPlugIn_GPS_Open(const char* protocolo, TGPSPlugIn* gps, DString& err) {
  if (!f.GPS_Open) return false;
  TStringPlugInPriv e;
  const bool ok = Llama_PlugIn("VarnoPlugIn_GPS_Open", e.texto, [&] { return f.GPS_Open(protocolo, gps, &e); });
  if (!ok) err = e.texto;
  return ok;
}

void TFormatMapaPlugIn::VarnoPlugIn_GPS_Close(TGPSPlugIn* gps) {
  if (!f.GPS_Close) return;
  DString e;
  Llama_PlugIn("VarnoPlugIn_GPS_Close", e, [&] {
    f.GPS_Close(gps);
    return true;
  });
}

bool TFormatMapaPlugIn::VarnoPlugIn_GPS_GetVersion(TGPSPlugIn* gps, DString& version, DString& err) {
  if (!f.GPS_GetVersion) return false;
  TStringPlugInPriv v, e;
  const bool ok = Llama_PlugIn("VarnoPlugIn_GPS_GetVersion", e.texto, [&] { return f.GPS_GetVersion(gps, &v, &e); });
  if (ok)
    version = v.texto;
  else
    err = e.texto;
  return ok;
}

bool TFormatMapaPlugIn::VarnoPlugIn_GPS_GetTrackList(TGPSPlugIn* gps, TDataLoaderPlugIn* loader, TMonitorProc* monitor,
                                                    DString& err) {
  if (!f.GPS_GetTrackList) return false;
  TMonitorProcessPlugInPriv m(monitor);
  TStringPlugInPriv e;
  const bool ok =
      Llama_PlugIn("VarnoPlugIn_GPS_GetTrackList", e.texto, [&] { return f.GPS_GetTrackList(gps, loader, &m, &e); });
  if (!ok) err = e.texto;
  return ok;
}

bool TFormatMapaPlugIn::VarnoPlugIn_GPS_Download_Data(TGPSPlugIn* gps, int item, TDataLoaderPlugIn* loader,
                                                     TMonitorProc* monitor, DString& err) {
  if (!f.GPS_Download_Data) {
    err = "VarnoPlugIn_GPS_Download_Data function not found in the DLL plugin";
    return false;
  }
  TMonitorProcessPlugInPriv m(monitor);
  TStringPlugInPriv e;
  const bool ok = Llama_PlugIn("VarnoPlugIn_GPS_Download_Data", e.texto,
                               [&] { return f.GPS_Download_Data(gps, item, loader, &m, &e); });
  if (!ok) err = e.texto;
  return ok;
}

bool TFormatMapaPlugIn::VarnoPlugIn_GPS_Save_Data_Open(TGPSPlugIn* gps, const char* nombre_item,
                                                      TDataLoaderPlugIn* loader, DString& err) {
  if (!f.GPS_Save_Data_Open) return false;
  TStringPlugInPriv e;
  const bool ok = Llama_PlugIn("VarnoPlugIn_GPS_Save_Data_Open", e.texto,
                               [&] { return f.GPS_Save_Data_Open(gps, nombre_item, loader, &e); });
  if (!ok) err = e.texto;
  return ok;
}

bool TFormatMapaPlugIn::VarnoPlugIn_GPS_Save_Data_NewPoint(TGPSPlugIn* gps, TDataLoaderPlugIn* loader,
                                                          TDataHeaderPlugIn* cabecera, TDataPointPlugIn* punto,
                                                          DString& err) {
  if (!f.GPS_Save_Data_NewPoint) return false;
  TStringPlugInPriv e;
  const bool ok = Llama_PlugIn("VarnoPlugIn_GPS_Save_Data_NewPoint", e.texto,
                               [&] { return f.GPS_Save_Data_NewPoint(gps, loader, cabecera, punto, &e); });
  if (!ok) err = e.texto;
  return ok;
}

bool TFormatMapaPlugIn::VarnoPlugIn_GPS_Save_Data_Close(TGPSPlugIn* gps, TDataLoaderPlugIn* loader, DString&) {
  if (!f.GPS_Save_Data_Close) return false;
  DString e;  // the entry has no error text of its own
  return Llama_PlugIn("VarnoPlugIn_GPS_Save_Data_Close", e, [&] { return f.GPS_Save_Data_Close(gps, loader); });
}

bool TFormatMapaPlugIn::VarnoPlugIn_GPS_Delete_Data(TGPSPlugIn* gps, int item, TDataLoaderPlugIn* loader,
                                                   DString& err) {
  if (!f.GPS_Delete_Data) return false;
  TStringPlugInPriv e;
  const bool ok =
      Llama_PlugIn("VarnoPlugIn_GPS_Delete_Data", e.texto, [&] { return f.GPS_Delete_Data(gps, item, loader, &e); });
  if (!ok) err = e.texto;
  return ok;
}

int TFormatMapaPlugIn::VarnoPlugIn_GPS_GetRealTimeData(TGPSPlugIn* gps, DString& texto, TDataLoaderPlugIn* loader,
                                                      DString& err) {
  if (!f.GPS_GetRealTimeData) return 0;
  TStringPlugInPriv t, e;
  int r = 0;
  Llama_PlugIn("VarnoPlugIn_GPS_GetRealTimeData", e.texto, [&] {
    r = f.GPS_GetRealTimeData(gps, &t, loader, &e);
    return true;
  });
  texto = t.texto;
  if (r == 0) err = e.texto;
  return r;
}

// ---------------------------------------------------------------- joystick and downloads

bool TListaMapasPlugIn::GetJoystickState(TJoystickPlugIn* peticion, DString& error) {
  Asegura_Resto();
  std::shared_ptr<TFormatMapaPlugIn> j;
  {
    std::lock_guard<std::mutex> l(cerrojo);
    if (!joystick && peticion && peticion->buscar == 1)
      for (const auto& p : plugins)
        if (p->f.GetJoystickState) joystick = p;  // the last one offering it
    j = joystick;
  }
  if (!j) {
    error = "No Joystick PlugIn found";
    return false;
  }
  TStringPlugInPriv e;
  const bool ok = Llama_PlugIn("VarnoPlugIn_GetJoystickState", e.texto,
                               [&] { return j->f.GetJoystickState(peticion, &e); });
  error = e.texto;
  return ok;
}

bool TListaMapasPlugIn::Descarga_Mapa_PlugIn(const char* plugin, const char* texto1, TGeoRectPlugInData* area,
                                             const char* texto2, DString& resultado, TMonitorProc* monitor,
                                             DString& error, DString& resultado2) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(BuscaPlugInNombre(plugin));
  if (!p) {
    error = "There is No plugIn for this...";
    return false;
  }
  if (!p->f.Download_Map) {
    error = "This plugIn does not have a download function";
    return false;
  }
  if (area) area->num_mapas = Config.mapa.Num_Map_Download.Get();
  TMonitorProcessPlugInPriv m(monitor);
  TStringPlugInPriv r1, r2, e;
  const bool ok = Llama_PlugIn("VarnoPlugIn_Download_Map", e.texto,
                               [&] { return p->f.Download_Map(texto1, area, texto2, &r1, &e, &m, &r2); });
  if (ok) {
    resultado = r1.texto;
    resultado2 = r2.texto;
  } else {
    error = e.texto;
  }
  return ok;
}

bool TListaMapasPlugIn::Descarga_Nuevo_PlugIn(const char*, int, TMonitorProc*, DString&, bool) { return false; }

namespace {
bool Descarga_Nada(void*, DString&, TMonitorProc*) { return false; }
}  // namespace

bool TListaMapasPlugIn::Descarga_Nuevo_PlugIn_Proc(const char*, int, DString& error) {
  const DString titulo = chart_formatos::Texto("DirizAVE", 1, "Varnoxis");
  return Ejecuta_Proceso_Lento(Descarga_Nada, nullptr, error, titulo.c_str(), "Downloading PlugIn", true);
}
