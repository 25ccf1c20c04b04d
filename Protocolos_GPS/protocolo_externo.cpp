#include "Protocolos_GPS/protocolo_externo.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/sistema/rscom_base.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

TRscombase* Puerto(TGPSPlugIn* g) { return g ? static_cast<TRscombase*>(g->puerto) : nullptr; }

bool EvGpsTransmit(TGPSPlugIn* g, const char* bytes, int32_t n) {
  TRscombase* p = Puerto(g);
  if (!p || !bytes || n < 0) return false;
  try {
    return p->transmit(bytes, n, false) == n;
  } catch (const TXErrorRScom&) {
    return false;
  }
}

// Without an end-of-message byte: one read, the bytes as they came. With one: polls of 10 ms
// until a read holds the byte, the buffer is full or the time is up; the text ends with a zero
// that always fits the plug-in's buffer.
int32_t EvGpsReceive(TGPSPlugIn* g, int32_t timeout_ms, char* buffer, int32_t maximo) {
  TRscombase* p = Puerto(g);
  if (!p || !buffer || maximo <= 0) return -1;
  try {
    DString leido;
    if (g->fin_mensaje == 0) {
      const int r = p->recibe(timeout_ms, leido, maximo, false);
      if (r <= 0) return 0;
      std::memcpy(buffer, leido.c_str(), (size_t)r);
      return r;
    }
    const int capacidad = maximo - 1;
    int total = 0;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (total < capacidad) {
      const int r = p->recibe(10, leido, capacidad - total, false);
      if (r > 0) {
        std::memcpy(buffer + total, leido.c_str(), (size_t)r);
        total += r;
        if (std::memchr(leido.c_str(), (char)g->fin_mensaje, (size_t)r)) break;
      }
      if (std::chrono::steady_clock::now() >= fin) break;
    }
    buffer[total] = 0;
    return total;
  } catch (const TXErrorRScom&) {
    return -1;
  }
}

// The points of a track download; text lines are gathered as an IGC flight.
struct TContextoTrack {
  TVolGPS* vuelo;
  DString texto;
};

bool Punto_Track(const TDataLoaderPlugIn* l, const TDataHeaderPlugIn*, const TDataPointPlugIn* pt) {
  TContextoTrack* c = static_cast<TContextoTrack*>(l->contexto);
  if (!c || !pt) return false;
  if (pt->texto) {
    c->texto << pt->texto;
    return true;
  }
  if (!std::isfinite(pt->lon) || !std::isfinite(pt->lat) || std::fabs(pt->lat) > 90 || std::fabs(pt->lon) > 360 ||
      !std::isfinite(pt->tiempo))
    return false;
  TDataPointPlugIn r = *pt;
  if (!std::isfinite(r.altura)) r.altura = -9999;
  if (!std::isfinite(r.altura_baro)) r.altura_baro = -9999;
  TPuntVol* p = new TPuntVol(c->vuelo);
  if (!p->Lee_PlugIn(r)) {
    delete p;
    return false;
  }
  c->vuelo->Anyade_Punto(*p, -1, true);
  return true;
}

// A record's field is read only when the size the plug-in gave covers it.
template <class R>
bool Cubre(const R* r, size_t desde, size_t bytes) {
  return r && r->size >= 0 && (size_t)r->size >= desde + bytes;
}

// One entry of the device's track list per record: the start (the date text when there is
// one), the duration after it, and the device's number kept for the download.
bool Punto_Lista_Tracks(const TDataLoaderPlugIn* l, const TDataHeaderPlugIn* h, const TDataPointPlugIn* pt) {
  auto* lista = static_cast<std::vector<TTrackDispositivo>*>(l->contexto);
  if (!lista || !Cubre(pt, offsetof(TDataPointPlugIn, tiempo), sizeof pt->tiempo)) return false;
  TTrackDispositivo t;
  if (Cubre(h, offsetof(TDataHeaderPlugIn, numero), sizeof h->numero)) t.numero = h->numero;
  if (Cubre(h, offsetof(TDataHeaderPlugIn, duracion), sizeof h->duracion)) t.duracion = h->duracion;
  const char* fecha = Cubre(pt, offsetof(TDataPointPlugIn, fecha), sizeof pt->fecha) ? pt->fecha : nullptr;
  if (std::isfinite(pt->tiempo) && pt->tiempo > 0) t.inicio = pt->tiempo;
  if (fecha) {
    TTempsUTC f;
    if (f.Lee_Fecha_aaaa_mm_dd_hora(fecha, "-;:/ ") && f.Es_Valido()) t.inicio = f.Segs1970();
    else t.inicio = 0;
  }
  if (t.inicio > 0) {
    TTempsUTC u;
    u.SetSegs1970(t.inicio);
    u.A_str_aaaa_mm_dd_hora(t.texto);
  } else if (fecha) {
    t.texto = fecha;  // not a date we read: shown as the device wrote it
  }
  if (t.duracion > 0) {
    DString d;
    TDifTemps(t.duracion).A_str_Hora(d, true, true, true, false);
    t.texto << " " << d.c_str();
  }
  lista->push_back(t);
  return true;
}

bool Punto_Waypoint(const TDataLoaderPlugIn* l, const TDataHeaderPlugIn*, const TDataPointPlugIn* pt) {
  TBalizas* lista = static_cast<TBalizas*>(l->contexto);
  if (!lista || !Cubre(pt, 0, sizeof(TDataPointPlugIn))) return false;
  TBaliza* w = new TBaliza(lista);
  if (!w->Lee_PlugIn(*pt, 0)) {
    delete w;
    return false;
  }
  lista->Anyade(*w, -1, true);
  return true;
}

// The routes of a download: the one being filled changes with the name in the header.
struct TContextoRutas {
  VectorP<TRuta>* rutas;
  TElementoGPS* padre;
  TRuta* actual = nullptr;
  std::string nombre;
};

bool Punto_Ruta(const TDataLoaderPlugIn* l, const TDataHeaderPlugIn* h, const TDataPointPlugIn* pt) {
  TContextoRutas* c = static_cast<TContextoRutas*>(l->contexto);
  if (!c || !Cubre(pt, 0, sizeof(TDataPointPlugIn))) return false;
  const char* n = Cubre(h, offsetof(TDataHeaderPlugIn, nombre), sizeof h->nombre) && h->nombre ? h->nombre : "";
  TBaliza* w = new TBaliza(nullptr);
  if (!w->Lee_PlugIn(*pt, 0)) {
    delete w;
    return false;
  }
  if (!c->actual || c->nombre != n) {
    c->actual = new TRuta(c->padre);
    c->actual->nombre = n;
    c->nombre = n;
    c->rutas->Anyade(*c->actual);
  }
  w->Set_Padre(c->actual);
  c->actual->Anyade(*w, -1, true);
  return true;
}

// Real-time queries deliver their sentence as text: what comes through the loader is ignored.
bool Punto_Ignorado(const TDataLoaderPlugIn*, const TDataHeaderPlugIn*, const TDataPointPlugIn*) { return false; }

}  // namespace

TProtocolo_Externo::TProtocolo_Externo(const char* descripcion_, const char* nombre, char fin_mensaje)
    : TProtocolo_Terminal(nombre, 0, 2000, nombre), descripcion(descripcion_ ? descripcion_ : "") {
  gps.size = sizeof gps;
  gps.baudios = 9600;
  gps.fin_mensaje = (int32_t)(signed char)fin_mensaje;
  gps.Envia = EvGpsTransmit;
  gps.Recibe = EvGpsReceive;
}

TProtocolo_Externo::~TProtocolo_Externo() { Desconecta(); }

bool TProtocolo_Externo::Conecta(TRscombase& puerto, DString& error) {
  Desconecta();
  std::shared_ptr<TFormatMapaPlugIn> p = ListaMapasPlugIn.GetPlugInComm(Nombre());
  if (!p) {
    error = "There is No plugIn for this protocol";
    return false;
  }
  gps.puerto = &puerto;
  gps.num_puerto = puerto.puerto;
  if (!p->VarnoPlugIn_GPS_Open(Nombre(), &gps, error)) {
    gps.puerto = nullptr;
    return false;
  }
  plugin = p;
  return true;
}

void TProtocolo_Externo::Desconecta() {
  if (!plugin) return;
  plugin->VarnoPlugIn_GPS_Close(&gps);
  plugin.reset();
  gps.puerto = nullptr;
}

bool TProtocolo_Externo::Version(DString& version, DString& error) {
  return plugin && plugin->VarnoPlugIn_GPS_GetVersion(&gps, version, error);
}

bool TProtocolo_Externo::Descarga_Track(int item, TVolGPS& vuelo, DString& error, TMonitorProc* monitor) {
  if (!plugin) return false;
  TContextoTrack c{&vuelo, DString()};
  TDataLoaderPlugIn loader;
  loader.contexto = &c;
  loader.punto_callback = Punto_Track;
  loader.tipo_datos = 1;
  if (!plugin->VarnoPlugIn_GPS_Download_Data(&gps, item, &loader, monitor, error)) return false;
  if (c.texto.strlen() > 0) return vuelo.Set_IGC(c.texto, error, monitor);
  return true;
}

bool TProtocolo_Externo::Envia_Track(const TVolGPS& vuelo, DString& error) {
  if (!plugin) return false;
  // The host sends: the loader has no object and no callback.
  TDataLoaderPlugIn loader;
  loader.tipo_datos = 1;
  const DString nombre = vuelo.nombre.nom_fitx_sinext();
  if (!plugin->VarnoPlugIn_GPS_Save_Data_Open(&gps, nombre.c_str(), &loader, error)) return false;
  for (int i = 0; i < vuelo.puntos.Numero(); i++) {
    TDataHeaderPlugIn cabecera{};  // every field the plug-in does not read is zero
    cabecera.num_puntos = -1;
    TDataPointPlugIn punto{};
    punto.altura = punto.altura_baro = -9999;
    vuelo.puntos[i].Guarda_PlugIn(punto);
    if (!plugin->VarnoPlugIn_GPS_Save_Data_NewPoint(&gps, &loader, &cabecera, &punto, error)) {
      DString ignorado;
      plugin->VarnoPlugIn_GPS_Save_Data_Close(&gps, &loader, ignorado);
      return false;
    }
  }
  return plugin->VarnoPlugIn_GPS_Save_Data_Close(&gps, &loader, error);
}

bool TProtocolo_Externo::Lista_Tracks(std::vector<TTrackDispositivo>& lista, DString& error, TMonitorProc* monitor) {
  if (!plugin) return false;
  TDataLoaderPlugIn loader;
  loader.contexto = &lista;
  loader.punto_callback = Punto_Lista_Tracks;
  loader.tipo_datos = 1;
  return plugin->VarnoPlugIn_GPS_GetTrackList(&gps, &loader, monitor, error);
}

bool TProtocolo_Externo::Descarga_Waypoints(TBalizas& balizas, DString& error, TMonitorProc* monitor) {
  if (!plugin) return false;
  TDataLoaderPlugIn loader;
  loader.contexto = &balizas;
  loader.punto_callback = Punto_Waypoint;
  loader.tipo_datos = 2;
  return plugin->VarnoPlugIn_GPS_Download_Data(&gps, 0, &loader, monitor, error);
}

bool TProtocolo_Externo::Descarga_Rutas(VectorP<TRuta>& rutas, TElementoGPS* padre, DString& error,
                                        TMonitorProc* monitor) {
  if (!plugin) return false;
  TContextoRutas c{&rutas, padre};
  TDataLoaderPlugIn loader;
  loader.contexto = &c;
  loader.punto_callback = Punto_Ruta;
  loader.tipo_datos = 3;
  return plugin->VarnoPlugIn_GPS_Download_Data(&gps, 0, &loader, monitor, error);
}

bool TProtocolo_Externo::Envia_Waypoints(const TBalizas& balizas, DString& error) {
  return Envia_Balizas(balizas, 2, error);
}

bool TProtocolo_Externo::Envia_Ruta(const TRuta& ruta, DString& error) { return Envia_Balizas(ruta, 3, error); }

bool TProtocolo_Externo::Envia_Balizas(const TBalizasBase& lista, int tipo, DString& error) {
  if (!plugin) return false;
  TDataLoaderPlugIn loader;
  loader.tipo_datos = tipo;
  const DString nombre = lista.nombre.nom_fitx_sinext();
  if (!plugin->VarnoPlugIn_GPS_Save_Data_Open(&gps, nombre.c_str(), &loader, error)) return false;
  for (int i = 0; i < lista.Numero(); i++) {
    TDataHeaderPlugIn cabecera{};
    cabecera.num_puntos = 0;
    TDataPointPlugIn punto{};
    DString n, d, s;  // the point's texts live here until the plug-in has it
    lista[i].Grava_PlugIn(punto, n, d, s);
    if (!plugin->VarnoPlugIn_GPS_Save_Data_NewPoint(&gps, &loader, &cabecera, &punto, error)) {
      DString ignorado;
      plugin->VarnoPlugIn_GPS_Save_Data_Close(&gps, &loader, ignorado);
      return false;
    }
  }
  return plugin->VarnoPlugIn_GPS_Save_Data_Close(&gps, &loader, error);
}

bool TProtocolo_Externo::Lee_Tiempo_Real(TDatosGPSActual& fix, const TConfigPuerto& puerto, DString& error) {
  if (!plugin) return false;
  TDataLoaderPlugIn loader;
  loader.punto_callback = Punto_Ignorado;
  loader.tipo_datos = 1;
  DString texto;
  int r;
  // A plug-in that never has a sentence must not hold the port's thread for ever.
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_rx);
  do {
    r = plugin->VarnoPlugIn_GPS_GetRealTimeData(&gps, texto, &loader, error);
  } while (r == 2 && std::chrono::steady_clock::now() < fin);
  if (r == 0 || r == 2) return false;
  if (texto.strlen() == 0) {
    error = "nmea-string = NULL. (VarnoPlugIn_GPS_GetRealTimeData only works with nmea string...)";
    return false;
  }
  int otras = 0;
  TErrorPr e;
  if (Trata_Sentencia_NMEA(texto, fix, otras, estado.ultima_otra, puerto, e)) return true;
  // A sentence without a position is no error; one that cannot be read is.
  if (e.Hay_Error()) error = "Error en Prot.Trata_Sentencia_NMEA";
  return false;
}
