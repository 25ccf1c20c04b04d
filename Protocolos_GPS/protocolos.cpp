#include "Protocolos_GPS/protocolos.h"

#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/storage_elements.h"

TProtocolos Protocolos;

namespace {
const TProtocolo* Actual() { return LProtocolos.Actual(); }
}  // namespace

bool TProtocolos::Admites_Borrar_Rutas() const { return Actual() && Actual()->Admites_Borrar_Rutas(); }
bool TProtocolos::Admites_Borrar_Waypoints() const { return Actual() && Actual()->Admites_Borrar_Waypoints(); }
bool TProtocolos::Admites_Borrar_Track() const { return Actual() && Actual()->Admites_Borrar_Track(); }
bool TProtocolos::Admites_Nombre_Usuario() const { return Actual() && Actual()->Admites_Nombre_Usuario(); }

bool TProtocolos::Bajar_Track(VectorP<TVolGPS>& lista, bool, int&) {
  if (lista.Numero() == 0) lista.Anyade(*new TVolGPS(nullptr));
  return false;
}

void Enlaza_Documento_Protocolos() {
  TEnlacesDocumentoProtocolos& e = Enlaces_Documento_Protocolos();
  e.ultimos_mensajes_rx = [](DString& t) { Protocolos.UltimosMensajesRx(t); };
  e.ultimos_mensajes_rx_erroneos = [](DString& t) { Protocolos.UltimosMensajesRxErroneos(t); };
  e.envia_vuelos = [](VectorP<TVolGPS>& v) { return Protocolos.Envia_Vuelos(v); };
  e.enviar_balizas = [](TBalizas& b, int modo) { return Protocolos.Enviar_Balizas(b, modo); };
  e.bajar_track = [](VectorP<TVolGPS>& l, bool f, int& n) { return Protocolos.Bajar_Track(l, f, n); };
  e.activa_tiempo_real = [](int puerto, bool) { return Protocolos.Activa_TiempoReal(puerto); };
  e.bajar_balizas = [](TBalizas& b) { return Protocolos.Bajar_Balizas(b); };
  e.bajar_ruta = [](VectorP<TRuta>& l) { return Protocolos.Bajar_Ruta(l); };
  e.version_gps = []() { return Protocolos.Version_GPS(); };
  e.poner_en_hora = []() { return Protocolos.Poner_en_Hora(); };
  e.autodetect_and_save = [](int puerto, DString& t) { return Protocolos.AutodetectAndSave(puerto, t); };
  // ---- dispositivo (begin)
  e.admites_borrar_rutas = []() { return Protocolos.Admites_Borrar_Rutas(); };
  e.admites_borrar_waypoints = []() { return Protocolos.Admites_Borrar_Waypoints(); };
  e.admites_borrar_track = []() { return Protocolos.Admites_Borrar_Track(); };
  e.admites_nombre_usuario = []() { return Protocolos.Admites_Nombre_Usuario(); };
  e.borra_rutas = []() { return Protocolos.Borra_Rutas(); };
  e.borra_waypoints = []() { return Protocolos.Borra_Waypoints(); };
  e.borra_track = []() { return Protocolos.Borra_Track(); };
  e.apagar_gps = []() { return Protocolos.Apagar_GPS(); };
  e.set_nombre_usuario = [](const char* n) { return Protocolos.Set_Nombre_Usuario(n); };
  e.enviar_fecha = [](double t) { return Protocolos.Enviar_Fecha(t); };
  e.pregunta_version = [](TElementoGPS* r, bool f) { return Protocolos.Pregunta_Version(r, f); };
  // ---- (end)
  Enlaza_Crea_Storage_Elements(
      [](TElementoGPS* padre) -> TListStorageElementsBase* { return new TListStorageElements(padre); });
}
