#include "Protocolos_GPS/protocolos.h"

#include <sys/stat.h>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/sistema/rscom_base.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/cjto_vuelos.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/storage_elements.h"
#include "Protocolos_GPS/thread_comm.h"
#include "Protocolos_GPS/thread_tiempo_real_flota.h"

TProtocolos Protocolos;
TProtocolos& Protocolo = Protocolos;

namespace {
TProtocolo* Actual() { return LProtocolos.Actual(); }
}  // namespace

TProtocolos::TProtocolos() = default;

TProtocolos::~TProtocolos() {
  Cierra_Thread_Envios();
  Cierra_Puerto_Prueba();
}

void TProtocolos::Cierra_Puerto_Prueba() {
  // The port itself lets go of what its connection holds (a plug-in's instance, the link):
  // the protocol now configured may not be the one that connected it.
  puerto_prueba.reset();
}

void TProtocolos::Cierra_Thread_Envios() {
  delete thread_envios;
  thread_envios = nullptr;
}

bool TProtocolos::Comanda(int orden, void* datos, int indice_puerto, bool apagar) {
  // Two readers on one serial line would split its bytes: the test's port goes first.
  Cierra_Puerto_Prueba();
  TPeticionComm peticion;
  peticion.orden = orden;
  peticion.datos = datos;
  peticion.indice_puerto = indice_puerto;
  peticion.apagar_al_final = apagar;
  DString titulo, error;
  TThreadComm::Get_Descripcion_OrdenS(orden, datos, titulo);
  const DString texto = Texto_Idioma("Comunicaciones", 0);
  const bool ok = Ejecuta_Proceso_Lento(func_comm_gps, &peticion, error, titulo.c_str(), texto.c_str(), true);
  texto_resultado = ok ? peticion.texto : error;
  if (peticion.puerto_conectado) {
    puerto_prueba = std::move(peticion.puerto_conectado);
  }
  if (Actual()) {
    ultimos_rx = Actual()->ultimos_rx;
    ultimos_rx_erroneos = Actual()->ultimos_rx_erroneos;
  }
  return ok;
}

bool TProtocolos::TestGPSMovingMap(DString& texto) {
  const bool ok = Comanda(ORDEN_PRUEBA_TIEMPO_REAL, nullptr);
  texto = texto_resultado;
  return ok;
}

bool TProtocolos::Envia_Vuelos(TVecVuelos& tracks) {
  VectorP<TVolGPS> lista(10, 10, false);
  for (int i = 0; i < tracks.Numero(); i++)
    if (TVolGPS* t = tracks.Vuelo(i)) lista.Anyade(*t);
  return Envia_Vuelos(lista);
}

bool TProtocolos::Envia_Vuelos(VectorP<TVolGPS>& tracks) { return Comanda(ORDEN_ENVIAR_TRACKS, &tracks); }
bool TProtocolos::Enviar_Balizas(TBalizas& fichero, int) { return Comanda(ORDEN_ENVIAR_BALIZAS, &fichero); }
bool TProtocolos::Enviar_Ruta(TRuta& ruta) { return Comanda(ORDEN_ENVIAR_RUTA, &ruta); }

bool TProtocolos::Bajar_Track(VectorP<TVolGPS>& lista, bool flag, int& indice) {
  TPeticionTracks peticion;
  peticion.tracks = &lista;
  peticion.flag = flag;
  peticion.indice = indice;
  const bool ok = Comanda(ORDEN_BAJAR_TRACKS, &peticion);
  indice = peticion.indice;
  if (lista.Numero() == 0) lista.Anyade(*new TVolGPS(nullptr));
  return ok;
}

bool TProtocolos::Ini_Bajar_Track(VectorP<TVolGPS>& lista, bool flag) {
  int indice = -1;
  return Bajar_Track(lista, flag, indice);
}

bool TProtocolos::Bajar_Balizas(TBalizas& fichero) { return Comanda(ORDEN_BAJAR_BALIZAS, &fichero); }
bool TProtocolos::Bajar_Ruta(VectorP<TRuta>& rutas) { return Comanda(ORDEN_BAJAR_RUTAS, &rutas); }
bool TProtocolos::Poner_en_Hora() { return Comanda(ORDEN_PONER_EN_HORA, nullptr); }
bool TProtocolos::Borra_Rutas() { return Comanda(ORDEN_BORRAR_RUTAS, nullptr); }
bool TProtocolos::Borra_Waypoints() { return Comanda(ORDEN_BORRAR_BALIZAS, nullptr); }
bool TProtocolos::Borra_Track() { return Comanda(ORDEN_BORRAR_TRACK, nullptr); }
bool TProtocolos::Apagar_GPS() { return Comanda(ORDEN_APAGAR, nullptr); }

bool TProtocolos::Set_Nombre_Usuario(const char* nombre) {
  return Comanda(ORDEN_NOMBRE_USUARIO, const_cast<char*>(nombre ? nombre : ""));
}

bool TProtocolos::Enviar_Fecha(double utc) {
  TTempsUTC t;
  t.SetSegs1970(utc);
  return Comanda(ORDEN_ENVIAR_FECHA, &t);
}

bool TProtocolos::Pregunta_Version(TDatosVersionGPS& version, bool) {
  return Comanda(ORDEN_VERSION, &version);
}

void TProtocolos::Enviar_MapaVectorial(TMapaVectorial& mapa) { Comanda(ORDEN_ENVIAR_MAPA_VECTORIAL, &mapa); }

bool TProtocolos::ConectandoPuertoUSB() const {
  return Config.Puertos.Existe(0) && Config.Puertos[0].puerto == TRscombase::PuertoUSB;
}

bool TProtocolos::Activa_TiempoReal(int puerto) {
  TProtocolo* p = LProtocolos.Actual_Num_Puerto(puerto);
  return p && !p->Debo_Esperar_Cobertura();
}

bool TProtocolos::Admites_Apagar() const { return Actual() && Actual()->Admites_Apagar(); }
bool TProtocolos::Admites_Preguntar_Version() const { return Actual() && Actual()->Admites_Preguntar_Version(); }
bool TProtocolos::Admites_Borrar_Rutas() const { return Actual() && Actual()->Admites_Borrar_Rutas(); }
bool TProtocolos::Admites_Borrar_Waypoints() const { return Actual() && Actual()->Admites_Borrar_Waypoints(); }
bool TProtocolos::Admites_Borrar_Track() const { return Actual() && Actual()->Admites_Borrar_Track(); }
bool TProtocolos::Admites_Nombre_Usuario() const { return Actual() && Actual()->Admites_Nombre_Usuario(); }

bool TProtocolos::Autodetect(int& puerto, DString& nombre, int& velocidad, DString& error) {
  TAutodetectData datos;
  Comanda(ORDEN_AUTODETECTAR, &datos);
  if (!datos.encontrado) {
    error = datos.error.strlen() ? datos.error : texto_resultado;
    return false;
  }
  puerto = datos.puerto;
  nombre = datos.nombre_protocolo;
  velocidad = datos.velocidad;
  error = "";
  return true;
}

bool TProtocolos::AutodetectAndSave(int indice, DString& texto) {
  int puerto = 0, velocidad = 0;
  DString nombre, error;
  texto = "";
  if (!Autodetect(puerto, nombre, velocidad, error)) {
    texto = error;
    return false;
  }
  texto = Texto_Idioma("Comunicaciones", 61);
  if (puerto == TRscombase::PuertoUSB)
    texto << " USB";
  else
    texto << " " << (puerto + 1);
  TConfigPuerto& ajustes = Config.Puertos[indice];
  ajustes.velocidad = velocidad;
  ajustes.puerto = puerto;
  ajustes.nombre_protocolo = nombre;
  const int n = LProtocolos.BuscaNom(nombre.c_str());
  if (n >= 0) ajustes.protocolo = n;
  Config.Puertos.Guarda();
  return true;
}

namespace {

bool Existe_Fichero(const TStringNomFitx& f) {
  struct stat s;
  return stat(f.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

TStringNomFitx Une(const char* raiz, const char* relativo) {
  TStringNomFitx f(raiz ? raiz : "");
  if (f.strlen() && f.c_str()[f.strlen() - 1] != '/') f << "/";
  f << relativo;
  return f;
}

}  // namespace

int TProtocolos::SmellDriveGPS(const char* raiz, TStringNomFitx& fichero) {
  const TStringNomFitx reginfo = Une(raiz, "QuelbyData/RegInfo.ini");
  if (Existe_Fichero(reginfo)) {
    TDiccionarioQRB d;
    DString error, os;
    if (d.LeeFitx(reginfo, error) && d.BuscaItem("os", os) && os == "Android") {
      fichero = reginfo;
      return 1;
    }
  }
  const TStringNomFitx gps_ini = Une(raiz, "Quelby/gps.ini");
  if (Existe_Fichero(gps_ini)) {
    fichero = gps_ini;
    return 1;
  }
  if (Existe_Fichero(reginfo)) return 2;
  if (Existe_Fichero(Une(raiz, "Oskavi/gps.ini"))) return 5;
  if (Existe_Fichero(Une(raiz, "QuelbyOEM/gps.ini"))) return 7;
  TStringNomFitx f("");
  const int r = LProtocolos.SmellDriveGPS(raiz, f);
  if (r) fichero = f;
  return r;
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
  // ---- fleet real-time readers
  Enlaza_Flota_TiempoReal();
}
