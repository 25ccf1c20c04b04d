#include "Protocolos_GPS/thread_comm.h"

#include <algorithm>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/sistema/rscom_base.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/programa/hilo_principal.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/lista_puertos_com.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/registra_gps.h"

namespace {

DString Comm(int n) { return Texto_Idioma("Comunicaciones", n); }

DString Sin_Ampersand(const DString& t) {
  DString r;
  for (const char* c = t.c_str() ? t.c_str() : ""; *c; c++)
    if (*c != '&') r << *c;
  return r;
}

// The serial-link error's own text.
DString Texto_RScom(const TXErrorRScom& e) {
  DString t;
  e.GetString(t);
  return t;
}

}  // namespace

// ---------------------------------------------------------------- the slow-process function

bool func_comm_gps(void* p, DString& error, TMonitorProc* monitor) {
  TPeticionComm& peticion = *static_cast<TPeticionComm*>(p);
  if (monitor) {
    TMonitorProcCritSect cs;
    monitor->str_proceso = Comm(0);
    // Every probe watches the cancel: the progress window offers it from the start.
    if (monitor->pos.load() < 0) monitor->pos = 0;
  }
  TEventoGPSMonitor m(nullptr, monitor);
  // The identification's port outlives the thread: it goes to the request when connected.
  std::unique_ptr<TPuertoCom> conectado;
  if (peticion.orden == ORDEN_PRUEBA_TIEMPO_REAL) conectado.reset(new TPuertoCom);
  TThreadComm hilo(m, peticion.orden, peticion.datos, peticion.indice_puerto, conectado.get());
  hilo.apagar_al_final = peticion.apagar_al_final;
  hilo.Execute();
  if (conectado && hilo.Exito()) peticion.puerto_conectado = std::move(conectado);
  // A notice given on success (the clock's) is no failure: the outcome is the run's own.
  peticion.texto = peticion.orden == ORDEN_PRUEBA_TIEMPO_REAL ? hilo.Version_Conexion() : hilo.Texto_Final();
  if (hilo.Exito()) return true;
  error = hilo.Texto_Final();
  if (error.strlen() == 0) error = Comm(8);
  return false;
}

// ---------------------------------------------------------------- the thread

TThreadComm::TThreadComm(TEventoGPSMonitor& m, int orden_, void* datos_, int indice, TPuertoCom* prestado)
    : TThreadQRB("TThreadComm"),
      puerto_propio(prestado ? nullptr : new TPuertoCom),
      puerto(prestado ? *prestado : *puerto_propio),
      orden(orden_),
      datos(datos_),
      indice_puerto(indice),
      monitor(m) {}

TThreadComm::~TThreadComm() { Espera(); }

bool TThreadComm::Conecta(TDatosVersionGPS& version) {
  TErrorPr error;
  DString fallo;
  try {
    if (LProtocolos.ConectaL(monitor, version, orden, indice_puerto, puerto, true, error, nullptr)) {
      monitor.PostInitOkVersion(version.version.c_str());
      return true;
    }
    if (error.mensaje.strlen()) {
      fallo = error.mensaje;
    } else {
      // No reason given: say which port did not answer.
      const int num = Config.Puertos.Existe(indice_puerto) ? Config.Puertos[indice_puerto].puerto : 0;
      if (num == -101)
        fallo = Comm(63);
      else
        fallo.Dsprintf_Verificado("i", "COM%d", Comm(5).c_str(), num + 1);
    }
  } catch (const TXErrorRScom& e) {
    fallo << "Error TXErrorRScom 1 in TThreadComm::Run ()" << Texto_RScom(e);
  } catch (const TErrorPr& e) {
    fallo = e.mensaje;
  } catch (const TXErrorVectoresDG& e) {
    fallo << "Error vectores_dg 1, in TThreadComm::Run ()  id=" << (int)e.codigo;
  } catch (const DString& e) {
    fallo << "TThreadComm::Run () (1),=" << e;
  } catch (...) {
    fallo = "Undefined Error 1 (...) in TThreadComm::Run () ";
  }
  if (fallo.strlen() == 0) fallo = Comm(8);
  monitor.PostSetErrMessage(fallo.c_str());
  puerto.Cierra();
  return false;
}

int TThreadComm::Run() {
  exito = false;
  texto_final = "";
  TProtocolo* protocolo = LProtocolos.Actual_Num_Puerto(indice_puerto);
  if (!protocolo) {
    texto_final = "NOP";
    monitor.Mensaje_Fin(false, texto_final.c_str());
    return 0;
  }
  TDatosVersionGPS version;
  if (orden != ORDEN_AUTODETECTAR && !Conecta(version)) {
    texto_final = monitor.texto_final;
    return 0;
  }
  version_conexion = version.version;
  if (orden == ORDEN_PRUEBA_TIEMPO_REAL) {
    // Only the identification was asked for; the port stays connected.
    exito = true;
    return 0;
  }

  bool fallo = false;
  DString final;
  TProtocolo& p = *protocolo;
  try {
    switch (orden) {
      case ORDEN_ENVIAR_BALIZAS:
        p.Enviar_Balizas(monitor, *static_cast<TBalizasBase*>(datos), puerto);
        break;
      case ORDEN_BAJAR_TRACKS:
      case ORDEN_BAJAR_TRACKS2:
        Baja_Tracks(p, *static_cast<TPeticionTracks*>(datos), version);
        break;
      case ORDEN_ENVIAR_TRACKS:
        p.Enviar_Tracks(monitor, *static_cast<VectorP<TVolGPS>*>(datos), puerto);
        break;
      case ORDEN_VERSION: {
        TDatosVersionGPS& v = *static_cast<TDatosVersionGPS*>(datos);
        v = version;
        if (v.version.strlen() == 0) {
          TErrorPr error;
          if (p.Pregunta_Version(monitor, v, puerto, false, ORDEN_VERSION, error)) {
            v.nombre_protocolo = p.GetNomProtocolo(puerto);
          } else {
            final = error.mensaje;
            fallo = true;
          }
        }
        break;
      }
      case ORDEN_BAJAR_BALIZAS:
        p.Bajar_Balizas(monitor, *static_cast<TBalizas*>(datos), puerto);
        break;
      case ORDEN_ENVIAR_RUTA:
        p.Enviar_Ruta(monitor, *static_cast<TRuta*>(datos), puerto);
        break;
      case ORDEN_BAJAR_RUTAS:
        p.Bajar_Rutas(monitor, *static_cast<VectorP<TRuta>*>(datos), puerto);
        break;
      case ORDEN_PONER_EN_HORA: {
        TVecDatosGPSActual fixes;
        TErrorPr error;
        bool con_posicion = false;
        try {
          if (p.Pregunta_Datos_Actual(fixes, puerto, false, error, monitor))
            for (int i = 0; i < fixes.Numero(); i++) con_posicion = con_posicion || fixes[i].tiene_posicion;
        } catch (...) {
          con_posicion = false;
        }
        if (con_posicion) {
          // Setting the computer clock needs privileges the program does not have: only
          // the program's local-time offset is refreshed.
          TTempsUTC::Set_Hora_PC();
          final = Comm(48);
        } else {
          final = Comm(49);
          fallo = true;
        }
        break;
      }
      case ORDEN_NOMBRE_USUARIO:
        p.Set_Nombre_Usuario(static_cast<const char*>(datos), puerto);
        break;
      case ORDEN_BORRAR_TRACK:
        p.Borra_Track(puerto);
        break;
      case ORDEN_APAGAR:
        p.Apaga_GPS(puerto);
        break;
      case ORDEN_TIEMPO_REAL: {
        TErrorPr error;
        if (!MovingMap_Espera_Cobertura_GPS(p, puerto, error)) throw_TErrorPr(error);
        break;
      }
      case ORDEN_NADA:
        break;
      case ORDEN_ENVIAR_MAPA_VECTORIAL:
        p.Enviar_MapaVectorial(monitor, puerto, *static_cast<const TMapaVectorial*>(datos));
        break;
      case ORDEN_ENVIAR_FECHA:
        p.Enviar_Fecha(puerto, *static_cast<TTempsUTC*>(datos));
        break;
      case ORDEN_BORRAR_BALIZAS:
        p.Borra_Waypoints(puerto);
        break;
      case ORDEN_BORRAR_RUTAS:
        p.Borra_Rutas(puerto);
        break;
      case ORDEN_LEE_PANEL_CONTROL:
        p.Lee_Panel_Control(puerto, datos, monitor);
        break;
      case ORDEN_GUARDA_PANEL_CONTROL:
        p.Envia_Panel_Control(puerto, datos, monitor);
        break;
      case ORDEN_AUTODETECTAR:
        Autodetect_GPS(*static_cast<TAutodetectData*>(datos), monitor);
        break;
      default:
        // The box is shown on the main thread while this one waits.
        MessageBox_Procesos_Lentos("mensaje no tratado", "Run", 0);
        break;
    }
  } catch (const TErrorPr& e) {
    final = e.mensaje;
    fallo = true;
  } catch (const TXErrorRScom& e) {
    final = "TXErrorRScom error:";
    final << Texto_RScom(e);
    fallo = true;
  } catch (const TXErrorVectoresDG& e) {
    final = "Error vectores_dg, id=";
    final << (int)e.codigo;
    fallo = true;
  } catch (const DString& e) {
    final = "TThreadComm::Run () (2),=";
    final << e;
    fallo = true;
  } catch (...) {
    final = "Error indeterminado 2 (...) ";
    fallo = true;
  }
  if (fallo && final.strlen() == 0) final = Comm(8);

  if (apagar_al_final) {
    try {
      p.Apaga_GPS(puerto);
    } catch (...) {
    }
  }
  try {
    p.Desconecta(puerto);
  } catch (...) {
  }
  try {
    puerto.Cierra();
  } catch (...) {
  }
  texto_final = final;
  exito = !fallo;
  monitor.Mensaje_Fin(exito, texto_final.c_str());
  return 0;
}

void TThreadComm::Baja_Tracks(TProtocolo& p, TPeticionTracks& peticion, const TDatosVersionGPS& version) {
  VectorP<TVolGPS>& tracks = *peticion.tracks;
  if (peticion.indice < 0) peticion.indice = Pregunta_Vuelo_Descargar(peticion.indice, tracks);
  if (tracks.Numero() == 0) tracks.Anyade(*new TVolGPS(nullptr));
  if (peticion.indice != -2) p.Bajar_Track(monitor, tracks, puerto, peticion.flag, peticion.indice);
  const DString nombre = p.GetNomProtocolo(puerto);
  const DString codigo = p.GetNomProtocolo3(puerto);
  for (int i = 0; i < tracks.Numero(); i++)
    if (tracks.Existe(i))
      tracks[i].Set_Datos_GPS(nombre.c_str(), version.version.c_str(), version.numero_serie.c_str(),
                              version.propietario.c_str(), codigo.c_str());
}

int TThreadComm::Pregunta_Vuelo_Descargar(int indice, VectorP<TVolGPS>& tracks) {
  if (indice >= 0) return indice;
  monitor.Mensaje_Usuario(Comm(68).c_str());
  TProtocolo* p = LProtocolos.Actual_Num_Puerto(indice_puerto);
  TVectorTracksDisp lista;
  if (p) p->Obten_Lista_Tracks_Disponibles(puerto, lista);
  if (lista.Numero() == 0) return -1;
  if (indice == -2) {
    tracks.Vacia(true);
    for (int i = 0; i < lista.Numero(); i++) {
      auto* t = new TVolGPS(nullptr);
      if (lista.Existe(i)) t->nombre = lista[i].nombre;
      t->indice_gps = (uint16_t)i;
      tracks.Anyade(*t);
    }
    return -2;
  }
  respuesta = SIN_RESPUESTA;
  if (monitor.sink) {
    monitor.sink->Post_Message(TEventoGPS::MSG_ELIGE_TRACK, reinterpret_cast<uintptr_t>(&respuesta),
                               reinterpret_cast<uintptr_t>(&lista));
  } else {
    // No window listens: the choice is put to the user on the main thread.
    struct TEleccion {
      TVectorTracksDisp* lista;
      std::atomic<int>* respuesta;
    } e{&lista, &respuesta};
    Ejecuta_En_Hilo_Principal(
        [](void* d) {
          TEleccion& e = *static_cast<TEleccion*>(d);
          Vector<DString> nombres;
          for (int i = 0; i < e.lista->Numero(); i++) nombres.Anyade(e.lista->Existe(i) ? (*e.lista)[i].nombre : DString(""));
          int elegido = 0;
          const bool ok = Pregunta_Radios(nombres, elegido, Texto_Idioma("Menu", 33).c_str(), Comm(68).c_str());
          e.respuesta->store(ok ? elegido : -2);
        },
        &e);
  }
  while (respuesta.load() == SIN_RESPUESTA && !monitor.Cancelado()) Sleep(100);
  const int r = respuesta.load();
  if (monitor.Cancelado() || r == -2 || r == SIN_RESPUESTA) throw_TErrorPr(false, Comm(8).c_str(), "");
  return r;
}

bool TThreadComm::MovingMap_Espera_Cobertura_GPS(TProtocolo& p, TPuertoCom& com, TErrorPr& error) {
  bool fallo_anterior = false;
  DString ultimo_error;
  bool con_posicion = false;
  while (!con_posicion && !monitor.Cancelado()) {
    if (fallo_anterior)
      monitor.Mensaje_Error(ultimo_error.strlen() ? ultimo_error.c_str() : "GPS Error!");
    else
      monitor.Mensaje_Usuario(Comm(50).c_str());
    TVecDatosGPSActual fixes;
    TErrorPr e;
    bool ok = false;
    try {
      ok = p.Pregunta_Datos_Actual(fixes, com, true, e, monitor);
    } catch (const TErrorPr& x) {
      e = x;
      ok = false;
    }
    fallo_anterior = !ok;
    if (!ok) {
      ultimo_error = e.mensaje;
      if (!e.recuperable && e.mensaje.strlen()) break;
      Sleep(100);
      continue;
    }
    DString vista, dop;
    for (int i = 0; i < fixes.Numero(); i++) {
      con_posicion = con_posicion || fixes[i].tiene_posicion;
      if (fixes[i].vista_satelites.strlen()) vista = fixes[i].vista_satelites;
      if (fixes[i].texto_dop.strlen()) dop = fixes[i].texto_dop;
    }
    if (!con_posicion && (vista.strlen() || dop.strlen())) {
      texto_satelites = vista;
      texto_satelites << dop;
      if (monitor.sink)
        monitor.sink->Post_Message(TEventoGPS::MSG_SATELITES,
                                   reinterpret_cast<uintptr_t>(new DString(texto_satelites)), 0);
    }
    if (!con_posicion) Sleep(100);
  }
  p.Desconecta(com);
  if (con_posicion) return true;
  error.mensaje = monitor.Cancelado() || ultimo_error.strlen() == 0 ? Comm(8) : ultimo_error;
  return false;
}

// ---------------------------------------------------------------- auto-detection

namespace {

// What the first bytes of a port say about the receiver: "NMEA", "Sirf" or nothing.
// Binary frames hold zero bytes: n is the count read, not the text's length.
const char* Reconoce(const DString& bytes, int n) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.c_str());
  int altos = 0, comas = 0, dolares = 0, finales = 0, a0 = 0, a2 = 0;
  for (int i = 0; i < n; i++) {
    if (b[i] & 0x80) altos++;
    comas += b[i] == ',';
    dolares += b[i] == '$';
    finales += b[i] == '\r' || b[i] == '\n';
    a0 += b[i] == 0xA0;
    a2 += b[i] == 0xA2;
  }
  if (n >= 40 && altos <= 10 && comas && dolares && finales) return "NMEA";
  if (n >= 20 && altos >= 4 && a0 && a2) return "Sirf";
  return nullptr;
}

}  // namespace

void TThreadComm::Autodetect_GPS(TAutodetectData& d, TEventoGPSMonitor& m) {
  d.encontrado = false;
  ListaPuertosCOM.Recalcula();
  // USB receivers first (the list names them before the UARTs and the extra paths).
  std::vector<int> puertos;
  for (int i = 0; i < ListaPuertosCOM.Numero(); i++)
    if (ListaPuertosCOM.Existe(i) && ListaPuertosCOM[i].puerto == TRscombase::PuertoUSB) puertos.push_back(TRscombase::PuertoUSB);
  for (int i = 0; i < ListaPuertosCOM.Numero(); i++)
    if (ListaPuertosCOM.Existe(i) && ListaPuertosCOM[i].puerto >= 0) puertos.push_back(ListaPuertosCOM[i].puerto);

  static const int velocidades[] = {4800, 9600, 19200};
  for (int pasada = 0; pasada < 2 && !m.Cancelado(); pasada++) {
    m.Start((int)puertos.size() + 1);
    for (size_t k = 0; k < puertos.size() && !m.Cancelado(); k++) {
      const int num = puertos[k];
      m.Progress2(0, (int)k);
      if (num == TRscombase::PuertoUSB) {
        TConfigPuerto ajustes(nullptr);
        ajustes = Config.Puertos[0];
        ajustes.puerto = TRscombase::PuertoUSB;
        ajustes.protocolo = RANURA_GARMIN;
        ajustes.nombre_protocolo = "";
        TDatosVersionGPS version;
        TErrorPr error;
        bool ok = false;
        try {
          ok = LProtocolos.ConectaL(m, version, -1, 0, puerto, true, error, &ajustes);
        } catch (...) {
          ok = false;
        }
        puerto.Cierra();
        if (ok) {
          d.puerto = num;
          d.nombre_protocolo = "Garmin";
          d.velocidad = 4800;
          d.encontrado = true;
          return;
        }
        continue;
      }
      auto mensaje = [&](int velocidad) {
        DString que, t;
        que << "COM" << (num + 1) << "  " << velocidad;
        t.Dsprintf_Verificado("s", "%s", Comm(12).c_str(), que.c_str());
        m.Mensaje_Usuario(t.c_str());
      };
      mensaje(velocidades[0]);
      TConfigPuerto ajustes(nullptr);
      TErrorPr error;
      bool abierto = false;
      try {
        abierto = LProtocolos.Conecta_S(velocidades[0], num, puerto, -1, error, ajustes);
      } catch (...) {
        abierto = false;
      }
      if (!abierto) continue;
      try {
        for (int v = 0; v < 3 && !m.Cancelado(); v++) {
          if (v > 0) {
            mensaje(velocidades[v]);
            if (!puerto.Cambia_Velocidad(velocidades[v], false)) break;
          }
          DString bytes;
          const int n = puerto.recibe(espera_deteccion[pasada], bytes, 1000, false);
          if (n <= 0) continue;
          if (const char* nombre = Reconoce(bytes, n)) {
            d.puerto = num;
            d.velocidad = velocidades[v];
            d.nombre_protocolo = nombre;
            d.encontrado = true;
            puerto.Cierra();
            return;
          }
        }
      } catch (...) {
        // A port that fails while read is given up.
      }
      puerto.Cierra();
    }
  }
  d.error = Comm(62);
}

// ---------------------------------------------------------------- descriptions

bool TThreadComm::Get_Descripcion_OrdenS(int orden, void* datos, DString& texto) {
  texto = "";
  auto menu = [](int n) { return Texto_Idioma("Menu", n); };
  switch (orden) {
    case ORDEN_ENVIAR_BALIZAS:
    case ORDEN_NADA: texto = menu(35); break;
    case ORDEN_BAJAR_TRACKS:
    case ORDEN_BAJAR_TRACKS2: {
      texto = menu(33);
      auto* p = static_cast<TPeticionTracks*>(datos);
      if (p && p->tracks && p->tracks->Numero() > 0 && p->tracks->Existe(0) && (*p->tracks)[0].nombre.strlen())
        texto << ": " << (*p->tracks)[0].nombre;
      break;
    }
    case ORDEN_ENVIAR_TRACKS: texto = Texto_Idioma("Vuelos", 2); break;
    case ORDEN_VERSION: texto = menu(37); break;
    case ORDEN_BAJAR_BALIZAS: {
      texto = menu(34);
      auto* b = static_cast<TBalizas*>(datos);
      if (b && b->nombre.strlen()) texto << ": " << b->nombre;
      break;
    }
    case ORDEN_ENVIAR_RUTA: texto = Texto_Idioma("Rutas", 4); break;
    case ORDEN_BAJAR_RUTAS: texto = menu(36); break;
    case ORDEN_PONER_EN_HORA: texto = Comm(27); break;
    case ORDEN_NOMBRE_USUARIO: texto = menu(72); break;
    case ORDEN_BORRAR_TRACK: texto = menu(71); break;
    case ORDEN_APAGAR: texto = menu(73); break;
    case ORDEN_TIEMPO_REAL: texto = Comm(42); break;
    case ORDEN_ENVIAR_MAPA_VECTORIAL: texto = "Enviar Mapa Vectorial al GPS"; break;
    case ORDEN_BORRAR_BALIZAS: texto = menu(122); break;
    case ORDEN_BORRAR_RUTAS: texto = menu(121); break;
    case ORDEN_LEE_PANEL_CONTROL: texto = "Read GPS Control Panel"; break;
    case ORDEN_GUARDA_PANEL_CONTROL: texto = "Save GPS Control Panel"; break;
    case ORDEN_AUTODETECTAR: texto = "Autodetect GPS"; break;
    case ORDEN_PRUEBA_TIEMPO_REAL: texto = "COM_TESTMOVINGMAPGPS"; break;
    default: return false;
  }
  texto = Sin_Ampersand(texto);
  return true;
}
