#include "Protocolos_GPS/thread_tiempo_real.h"

#include <algorithm>

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/registra_gps.h"

namespace {
void Log_Real(const char* texto) {
  if (RegistraGPS) RegistraGPS->Reg(texto, true);
}
}  // namespace

TThreadTiempoReal::TThreadTiempoReal(int puerto_, TReceptorTiempoReal* receptor_)
    : TThreadQRB("TThreadTiempoReal"), num_puerto(puerto_), receptor(receptor_) {
  monitor.stop = false;
}

TThreadTiempoReal::~TThreadTiempoReal() { Parate(false); }

bool TThreadTiempoReal::Inicia(TEventoGPS* e) {
  Log_Real("Orden MovingMap thread Inicia");
  monitor.stop = false;
  terminado = false;
  evento = e;
  movil_guardar = nullptr;
  iniciado = Start();
  return iniciado;
}

void TThreadTiempoReal::Parate(bool sin) {
  sin_desconectar = sin;
  if (!iniciado) return;
  if (!terminado) {
    Log_Real("Orden MovingMap thread Parate");
    monitor.stop = true;
    // A protocol call in progress finishes first: its reads time out and see the flag.
    for (int n = 1; !terminado; n++) {
      if (Dormir)
        Dormir(100);
      else
        Sleep(100);
      monitor.stop = true;
      if (n % 100 == 0) Log_Real("TThreadTiempoReal no responde!");
    }
  }
  Espera();
}

DString TThreadTiempoReal::Texto_Error() const {
  std::lock_guard<std::mutex> g(cerrojo);
  return texto_error;
}

TDatosGPSActual TThreadTiempoReal::Estado_Puerto() const {
  std::lock_guard<std::mutex> g(cerrojo);
  return estado_puerto;
}

bool TThreadTiempoReal::GetStaticNavigation() { return Config.tiempo_real.UseStaticNavigation_p.GetValor() != 0; }

void TThreadTiempoReal::Get_Status_Downloads(bool& activo, int& total, int& posicion, DString& texto) {
  const DString error = Texto_Error();
  if (error.strlen()) {
    activo = true;
    texto = error;
    total = posicion = 0;
    return;
  }
  const int f = fase.load();
  activo = f == 1;
  if (f == 2) {
    texto = Texto_Idioma("MovingMap", 95);
    TTempsUTC ahora;
    ahora.Set_Ahora();
    activo = ahora - inicio_peticion > 20;
    total = posicion = 0;
  } else if (f == 1) {
    total = monitor.npasos.load();
    posicion = monitor.pos.load();
    texto = Texto_Idioma("MovingMap", 96);
    texto << posicion << "/" << total;
  }
}

void TThreadTiempoReal::Pausa(int ms) const {
  if (Dormir) {
    Dormir(ms);
    return;
  }
  for (int t = 0; t < ms && !Parado(); t += 20) Sleep(std::min(20, ms - t));
}

void TThreadTiempoReal::Pon_Error(const char* texto) {
  std::lock_guard<std::mutex> g(cerrojo);
  texto_error = texto ? texto : "";
}

void TThreadTiempoReal::Nuevo_Estado(const TDatosGPSActual& fix) {
  {
    std::lock_guard<std::mutex> g(cerrojo);
    estado_puerto = fix;
  }
  if (receptor) receptor->NuevoEstadoGPS(num_puerto, fix);
}

void TThreadTiempoReal::Post_Message(unsigned id, unsigned codigo, uintptr_t parametro) {
  if (evento) evento->Post_Message(id, codigo + 256u * (unsigned)num_puerto, parametro);
}

void TThreadTiempoReal::PostMessageRepaint() {
  if (evento) evento->Post_MessageNew(TEventoGPS::MSG_REPINTA, 4, 0);
}

void TThreadTiempoReal::PostMessageErrorGrave(const char* texto) {
  if (!texto) texto = "";
  Pon_Error(texto);
  Log_Real(texto);
  if (!evento) return;
  auto* r = new TErrorTiempoReal;
  r->puerto = num_puerto;
  r->tipo = 1;
  r->texto = texto;
  evento->Post_MessageNew(TEventoGPS::MSG_REPINTA, 1, reinterpret_cast<uintptr_t>(r));
}

int TThreadTiempoReal::Run() {
  TProtocolo* protocolo = nullptr;
  conectado = false;
  try {
    Log_Real("MovingMap thread starts");
    protocolo = LProtocolos.Actual_Num_Puerto(num_puerto);
    if (!protocolo) {
      PostMessageErrorGrave("NOP");
      return 0;
    }
    TVecDatosGPSActual fixes;
    fixes.Ultimo().estado = 2;
    fixes.Ultimo().codigo_protocolo = protocolo->nombre;
    Nuevo_Estado(fixes.Ultimo());
    PostMessageRepaint();

    TEventoGPSMonitor m(evento, &monitor);
    TDatosVersionGPS version;
    TErrorPr error;
    estado_conexion = 2;
    puerto.estado_gps = &estado_conexion;
    intentos_conexion++;
    bool ok = false;
    try {
      ok = LProtocolos.ConectaL(m, version, ORDEN_TIEMPO_REAL, num_puerto, puerto, true, error, nullptr);
    } catch (...) {
      puerto.estado_gps = nullptr;
      throw;
    }
    puerto.estado_gps = nullptr;
    if (!ok) {
      // A stop asked for while connecting is no failure to report.
      if (!Parado() || error.mensaje.strlen()) PostMessageErrorGrave(error.mensaje.c_str());
      puerto.Cierra();
      return 0;
    }
    TDatosGPSActual& f = fixes.Ultimo();
    f.codigo_protocolo = protocolo->Nom3();
    f.velocidad = f.rumbo = f.rumbo_verdadero = -1;
    conectado = true;
    Log_Real("Thread Connected");

    while (!Parado()) {
      fixes.Vacia();
      fase = 2;
      ok = Pregunta_Datos_Actual(*protocolo, fixes);
      fase = 0;
      if (!ok) {
        if (Parado()) break;
        // The serious error is posted; the port is not left open behind an ended thread.
        conectado = false;
        puerto.Cierra();
        return 0;
      }
      PostMessagePunt(fixes);
    }
    conectado = false;
    Log_Real("Fin bucle ppal MovingMap thread");
    if (!sin_desconectar.load()) {
      protocolo->Desconecta(puerto);
      puerto.Cierra();
    }
    Log_Real("EndThread3");
  } catch (const TErrorPr& e) {
    PostMessageErrorGrave(e.mensaje.c_str());
    puerto.Cierra();
  } catch (const TXErrorRScom& e) {
    DString t;
    e.GetString(t);
    PostMessageErrorGrave(t.c_str());
    puerto.Cierra();
  } catch (...) {
    PostMessageErrorGrave("Undefined error 2 in TThreadTiempoReal::Run");
    puerto.Cierra();
  }
  conectado = false;
  return 0;
}

bool TThreadTiempoReal::Pregunta_Datos_Actual(TProtocolo& protocolo, TVecDatosGPSActual& fixes) {
  Pon_Error("");
  int limite = protocolo.GetNumMaxErroresAntesDeCancelar();
  if (limite < 0) limite = 20;
  int intentos = 0;
  DString ultimo_error;
  // A failed try: its state goes to the fleet; a final error ends the poll at once.
  auto fallo = [&](const TErrorPr& error, bool lanzado) -> bool {
    ultimo_error = error.mensaje;
    if (!lanzado) Pon_Error(error.mensaje.c_str());
    fixes.Ultimo().estado = 0;
    Nuevo_Estado(fixes.Ultimo());
    if (!error.recuperable && !Parado()) {
      PostMessageErrorGrave(error.mensaje.c_str());
      return false;
    }
    if (intentos >= 2) PostMessageRepaint();
    intentos++;
    if (!protocolo.UsarPuertoSerie()) {
      Pausa(lanzado ? pausa_reintento_ms / 2 : pausa_reintento_ms);
      limite = 200;
    }
    return true;
  };
  while (intentos < limite && !Parado()) {
    int paso = 2;
    try {
      {
        std::lock_guard<std::mutex> guardando(cerrojo_guardando);
        TDatosMovilMovingMap* m;
        {
          std::lock_guard<std::mutex> l(cerrojo_guardar);
          m = movil_guardar;
          movil_guardar = nullptr;
        }
        if (m) protocolo.Guarda_Props_Movil(*m, puerto);
      }
      paso = 4;
      inicio_peticion.Set_Ahora();
      TErrorPr error;
      TEventoGPSMonitor mon(evento, &monitor);
      paso = 5;
      const bool ok = protocolo.Pregunta_Datos_Actual(fixes, puerto, false, error, mon);
      paso = 6;
      if (ok) {
        fixes.Ultimo().estado = 1;
        return true;
      }
      paso = 8;
      if (!fallo(error, false)) return false;
    } catch (const TErrorPr& e) {
      if (!fallo(e, true)) return false;
    } catch (const TXErrorRScom& e) {
      DString t;
      e.GetString(t);
      PostMessageErrorGrave(t.c_str());
      return false;
    } catch (...) {
      DString t("Undefined error 1 in TThreadTiempoReal::Run");
      t << " tr=" << paso;
      PostMessageErrorGrave(t.c_str());
      return false;
    }
  }
  if (!Parado()) PostMessageErrorGrave(ultimo_error.c_str());
  return false;
}

void TThreadTiempoReal::PostMessagePunt(TVecDatosGPSActual& fixes) {
  fase = 1;
  monitor.npasos = fixes.Numero();
  monitor.pos = 0;
  bool anyadido = false;
  for (int i = 0; i < fixes.Numero(); i++) {
    TDatosGPSActual& f = fixes[i];
    if (f.tiene_posicion && receptor && receptor->AnyadePuntos(num_puerto, f)) anyadido = true;
    if (Parado()) {
      fase = 0;
      return;
    }
    monitor.pos++;
  }
  fase = 0;
  int estado_antes;
  bool posicion_antes;
  {
    std::lock_guard<std::mutex> g(cerrojo);
    estado_antes = estado_puerto.estado;
    posicion_antes = estado_puerto.tiene_posicion;
  }
  const TDatosGPSActual& u = fixes.Ultimo();
  Nuevo_Estado(u);
  if (!u.tiene_posicion) anyadido = u.tiempo - ultimo_repintado > 1.5;
  if (anyadido || u.estado != 1) {
    PostMessageRepaint();
    ultimo_repintado = u.tiempo;
  }
  if (u.identidad.strlen() || !Config.tiempo_real.Voice_Message_GPS_Connect.Get()) return;
  int aviso = 0;
  if (estado_antes != 1 && u.estado == 1)
    aviso = 2;
  else if (!posicion_antes && u.tiene_posicion)
    aviso = 1;
  else if (estado_antes == 1 && u.estado != 1)
    aviso = 3;
  else if (posicion_antes && !u.tiene_posicion)
    aviso = 4;
  if (aviso) ThreadPitidos.AvisoVoz(aviso);
}
