#include "Protocolos_GPS/protocolo_kmq.h"

#include <cstdlib>
#include <string>

#include "ModulosComunes/codecs/cod5bits.h"
#include "ModulosComunes/internet/respuesta_clave_valor.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/servidor_seguimiento.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_fwd.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_top.h"
#include "Protocolos_GPS/puerto_com.h"

std::atomic<int> TProtocolo_KMQ::Num_Peticiones{0};

namespace {

const double kSegs2000KMQ = 946684800.0;
const char* kSinRecibirKMQ = "XXXXXXXXXXXXXXXXXXXX";

DString Enc_KMQ(const DString& v) { return TInternetQRB::Codifica_Valor_URL(v.c_str()); }

void Log_KMQ(const DString& t) { RegistraComun(Oculta_Secretos_MLP(t.c_str()).c_str(), false); }

// A C integer from the columns [a, b) of the line.
long Campo_KMQ(const std::string& l, size_t a, size_t b) {
  if (a >= l.size()) return 0;
  return std::strtol(l.substr(a, b - a).c_str(), nullptr, 10);
}

}  // namespace

// ---- construction

TProtocolo_KMQ::TProtocolo_KMQ() : TProtocolo("Varno-Friends", "Friends") { Inicia_KMQ(); }
TProtocolo_KMQ::TProtocolo_KMQ(const char* nombre, const char* codigo) : TProtocolo(nombre, codigo) {
  Inicia_KMQ();
}
TProtocolo_KMQ_Broadcast::TProtocolo_KMQ_Broadcast() : TProtocolo_KMQ("Varno-Broadcast", "Brod") {}

void TProtocolo_KMQ::Inicia_KMQ() {
  Pon_Capacidades(CAP_MOVINGMAP);
  Segs_Espera = Segs_Espera_Config = (uint32_t)std::max(0, Config.gprs.GPRS_Sending_Timing.Get());
}

TProtocolo_KMQ::~TProtocolo_KMQ() { delete Internet; }

bool TProtocolo_KMQ::Admites_Bajar_Track() const { return Modo_Desarrollador(); }

DString TProtocolo_KMQ::Base() const { return Base_Servidor_KMQ(); }

void TProtocolo_KMQ::Crea_InternetQRB() {
  if (!Internet) Internet = new TInternetQRB;
  Internet->solo_https = Es_Base_HTTPS(Base());
}

void TProtocolo_KMQ::Guarda_Last_Time() { Config.gprs.GPRS_Last_Time = (int)Last_Time; }

DString TProtocolo_KMQ::GetStrLoginKMQ() {
  DString t("?login=");
  t << Enc_KMQ(Config.gprs.GPRS_User_Name.Get()).c_str();
  return t;
}

DString TProtocolo_KMQ_Broadcast::GetStrLoginKMQ() {
  DString claro = Config.gprs.User_Login2.Get();
  DString v;
  GetSWVersion(v);
  claro << "&" << Id_Dispositivo_Instalacion().c_str() << "&" << v.c_str();
  DString cod;
  String_to_Cod5Str(claro.c_str(), cod, -1);
  DString t("?login=BROADCAST&register=");
  t << Enc_KMQ(cod).c_str();
  return t;
}

void TProtocolo_KMQ_Broadcast::Set_Canal(const char* nombre) {
  Canal = "";
  if (nombre && *nombre) {
    Canal = "X611=";
    Canal << nombre;
  }
}

// ---- errors and logs

void TProtocolo_KMQ::Crea_Str_Error(const DString& codigo, DString& mensaje) {
  switch (std::atoi(codigo.c_str())) {
    case 404: mensaje = "404 NO SE HA PODIDO INTRODUCIR LA SESSION O ESTA REPETIDO"; break;
    case 405: mensaje = "405 EL CLIENTE NO ESTA EN LA BASE DE DATOS"; break;
    case 406: mensaje = "406 LA AUTENTICACIÓN NO ES CORRECTA"; break;
    case 407: mensaje = "407 ERROR NO SE PUDO ACTUALIZAR EL DESLOGUEO"; break;
    case 408: mensaje = "408 ERROR no se entraron todos los datos de entrada para desloguear"; break;
    case 409: mensaje = "409 NO SE PUSO SESSION_ID que este abierta"; break;
    case 411: mensaje = "411 NO SE HA PODIDO ELIMINAR SESIONES ANTERIORES"; break;
    case 420: mensaje = "420 SESION FINALIZADA POR FALTA DE PETICIONES"; break;
    case 500: mensaje = "500 Internal server error"; break;
    default:
      mensaje = "Unknown error: ";
      mensaje << codigo.c_str();
  }
}

void TProtocolo_KMQ::Lanza_Error(const DString& codigo) {
  DString m;
  Crea_Str_Error(codigo, m);
  throw_TErrorPr(true, m.c_str(), "");
}

void TProtocolo_KMQ::Log_Error(int codigo, const char* tx, const char* rx, const char* descr) {
  DString t("MLPErr:errcode=");
  t << codigo << " tx=" << (tx ? tx : "") << "  rx=" << (rx ? rx : "") << "  descr=" << (descr ? descr : "");
  Log_KMQ(t);
}

void TProtocolo_KMQ::Registra_Error_Internet(const DString& url, const DString& error, int longitud_rx) {
  const DString hex_url = url.PasaHexL(-1), hex_error = error.PasaHexL(-1);
  DString u = Base();
  u << "/regerror.php?sid=" << Enc_KMQ(SessionId).c_str() << "&urlerr=" << hex_url.c_str() << "&err="
    << hex_error.c_str() << "&rxlen=" << longitud_rx;
  Crea_InternetQRB();
  DString r, e;
  Internet->DescargaHTTP_QRB_Str(u.c_str(), r, e, nullptr);
  Log_KMQ(u);
  Log_KMQ(error);
}

// ---- session

bool TProtocolo_KMQ::LogIn(DString& error, TEventoGPSMonitor& monitor) {
  DString url = Base();
  url << "/login.php" << GetStrLoginKMQ().c_str() << "&version=" << Version_Programa_100();
  Crea_InternetQRB();
  DString respuesta, e;
  if (!Internet->DescargaHTTP_QRB_Str(url.c_str(), respuesta, e, monitor.monitor)) {
    Log_Error(1003, url.c_str(), respuesta.c_str(), e.c_str());
    error = Texto_Idioma("Mapas", 37, "The tracking server cannot be reached");
    return false;
  }
  SessionId = "";
  Last_Time = 0;
  // The login answer is "&" pieces only, every one of them "key=value".
  const TRespuestaClaveValor respuesta_pares(respuesta, "&");
  for (const TParClaveValor& p : respuesta_pares.Piezas()) {
    const DString &k = p.clave, &v = p.valor;
    if (!p.asignacion) {
      error = "Error parseando respuesta de login";
      return false;
    }
    if (!k.Strcmp("ERROR")) {
      Log_Error(1001, url.c_str(), respuesta.c_str(), "");
      Crea_Str_Error(v, error);
      return false;
    }
    if (!k.Strcmp("SESSION_ID")) SessionId = v;
  }
  if (!SessionId.strlen()) {
    error = "No se ha recibido session_id";
    return false;
  }
  return true;
}

bool TProtocolo_KMQ::ConectaP(TEventoGPSMonitor& monitor, TPuertoCom&, TDatosVersionGPS& version,
                              int, bool, TErrorPr& error) {
  Last_Time = 0;
  TTempsUTC ahora;
  ahora.Set_Ahora();
  if (SessionId.strlen() && !Hora_Login.Es_NULL() && ahora - Hora_Login < 60) return true;
  Hora_Ultima_Peticion = TTempsUTC();
  DString e;
  if (!LogIn(e, monitor)) {
    error = TErrorPr(true, e.c_str(), nombre.c_str());
    return false;
  }
  Sleep(1000);
  version.version = "Varnoxis KMQ";
  Hora_Login.Set_Ahora();
  return true;
}

// ---- exchanges

bool TProtocolo_KMQ::Transrec_Internet(DString& url, DString& respuesta, Vector<DString>& palabras,
                                       TEventoGPSMonitor& monitor, DString& error) {
  Crea_InternetQRB();
  DString e;
  for (int intento = 0; intento < 3; intento++) {
    respuesta = "";
    e = "";
    if (!Internet->DescargaHTTP_QRB_Str(url.c_str(), respuesta, e, monitor.monitor)) continue;
    if (!respuesta.strlen()) {
      e = "rx vacio";
      continue;
    }
    respuesta.Separa_En_Palabras("&\r\n", palabras);
    DString primera = palabras.Numero() ? palabras[0] : DString();
    primera.Saca_Espacios_AntesDespues();
    TParClaveValor estado;
    TRespuestaClaveValor::Par(primera, estado);
    const DString &k = estado.clave, &v = estado.valor;
    if (!k.Strcmp("ERROR")) {
      if (std::atoi(v.c_str()) == 420 && intento < 2) {
        // The session lapsed: log in again and repeat the request with the new one.
        const DString antigua = DString("sid=") + Enc_KMQ(SessionId).c_str();
        SessionId = "";
        if (!LogIn(error, monitor)) return false;
        const DString nueva = DString("sid=") + Enc_KMQ(SessionId).c_str();
        url.Sustituye(antigua.c_str(), nueva.c_str(), false);
        continue;
      }
      Crea_Str_Error(v, error);
      return false;
    }
    if (!k.Strcmp("STATUS")) {
      if (!v.Strcmp("OK")) return true;
      error = primera;
      return false;
    }
    if (intento < 2) return true;
    error = primera;
    return false;
  }
  Log_Error(1004, url.c_str(), respuesta.c_str(), e.c_str());
  error = "Error de Conexion con KMQ: ";
  error << e.c_str();
  return false;
}

bool TProtocolo_KMQ::gete(TVecDatosGPSActual& fixes, TEventoGPSMonitor& monitor, DString& error,
                          int desde, int hasta, const char* movil, bool fgps) {
  DString url = Base();
  url << "/" << (Canal.strlen() ? "getbroad.php" : "gete.php") << "?sid=" << Enc_KMQ(SessionId).c_str()
      << "&fecha=" << (desde < 0 ? (unsigned)Last_Time : (unsigned)desde);
  if (hasta > 0) url << "&fechaf=" << hasta;
  if (movil) url << "&imei=" << Enc_KMQ(DString(movil)).c_str();
  url << "&channel=" << Enc_KMQ(Canal).c_str();
  if (fgps) url << "&fgps=1";
  DString respuesta;
  Vector<DString> palabras;
  bool ok = Transrec_Internet(url, respuesta, palabras, monitor, error);
  if (ok) {
    Registra_Log("gete", url, respuesta);
    ok = Anyade_Puntos_Resp(url, respuesta, palabras, fixes, error, false);
  }
  if (!ok) Registra_Error_Internet(url, error, respuesta.strlen());
  return ok;
}

bool TProtocolo_KMQ::getstatee(TVecDatosGPSActual& fixes, TEventoGPSMonitor& monitor, DString& error,
                               bool entradas_nombre) {
  DString url = Base();
  url << "/" << (Canal.strlen() ? "getstatebroad.php" : "getstatee.php") << "?sid="
      << Enc_KMQ(SessionId).c_str() << "&channel=" << Enc_KMQ(Canal).c_str();
  DString respuesta;
  Vector<DString> palabras;
  if (!Transrec_Internet(url, respuesta, palabras, monitor, error)) return false;
  Registra_Log("getstatee", url, respuesta);
  return Anyade_Puntos_Resp(url, respuesta, palabras, fixes, error, entradas_nombre);
}

// ---- answers

bool TProtocolo_KMQ::Anyade_Puntos_Resp(const DString&, const DString&, Vector<DString>& palabras,
                                        TVecDatosGPSActual& fixes, DString& error,
                                        bool entradas_nombre) {
  DString actual;
  bool hay_f = false, ninguna = true;
  // The list's placeholder goes only when a real entry takes its place, so the list is
  // never left empty by lines that give nothing.
  auto anyade = [&](TDatosGPSActual* f) {
    if (ninguna && fixes.Numero() == 1) fixes.Elimina(0);
    ninguna = false;
    f->codigo_protocolo = codigo;
    fixes.Anyade(*f);
  };
  auto entrada = [&](const char* comanda, const char* estado) {
    TDatosGPSActual* f = new TDatosGPSActual;
    f->identidad = actual;
    f->Es_Posicion = false;
    f->Texto_Comanda = comanda;
    f->texto_evento = estado;
    f->tiene_posicion = true;
    f->estado = 1;
    anyade(f);
  };
  for (int i = 1; i < palabras.Numero(); i++) {
    DString l = palabras[i];
    if (!l.strlen()) continue;
    const char* resto = l.c_str() + 1;
    switch (l.c_str()[0]) {
      case 'A':
        actual = resto;
        if (entradas_nombre && actual.strlen()) {
          TDatosGPSActual* f = new TDatosGPSActual;
          f->estado = 0;
          f->identidad = actual;
          anyade(f);
        }
        break;
      case 'B': {
        TDatosGPSActual* f = new TDatosGPSActual;
        f->estado = 1;
        if (Lee_Linea_B(l, actual.c_str(), *f)) anyade(f);
        else delete f;
        break;
      }
      case 'C': {
        DString c("PRMLP:X907=");
        c << resto;
        entrada(c.c_str(), "");
        break;
      }
      case 'M':
        entrada("", resto);
        break;
      case 'X':
      case 'Y': {
        DString c("PRMLP:");
        c << l.c_str();
        entrada(c.c_str(), "");
        break;
      }
      case 'D':
        if (fixes.Numero()) Lee_Digitales(l, fixes.Ultimo());
        break;
      case 'E':
        if (fixes.Numero()) Lee_Estados(l, fixes.Ultimo());
        break;
      case 'F':
        Last_Time = (uint32_t)std::strtoul(resto, nullptr, 10);
        hay_f = true;
        break;
      case 'G':
        Segs_Espera = std::max((uint32_t)std::strtoul(resto, nullptr, 10), Segs_Espera_Config);
        break;
      case 'U':
        Valor_U = std::atoi(resto);
        break;
      default:
        break;
    }
  }
  if (!hay_f) {
    error = "Error: Mensaje incompleto. Falta F.";
    return false;
  }
  return true;
}

bool TProtocolo_KMQ::Lee_Linea_B(const DString& linea, const char* movil, TDatosGPSActual& fix) {
  std::string l(linea.c_str());
  if (l.size() < 41) return false;
  if (l.size() > 44) l.resize(44);
  if ((l[21] != 'N' && l[21] != 'S') || (l[29] != 'E' && l[29] != 'W')) return false;
  const double t = (double)Campo_KMQ(l, 11, 21);
  double lat = Campo_KMQ(l, 22, 29) / 100000.0;
  double lon = Campo_KMQ(l, 30, 38) / 100000.0;
  const long alt = Campo_KMQ(l, 38, 43);
  // Digits past the globe are no position.
  if (lat > 90 || lon > 180) return false;
  if (l[21] == 'S') lat = -lat;
  if (l[29] == 'W') lon = -lon;
  TPuntoGrados g(lon, lat, (float)alt);
  DString err;
  if (!Transforma_Grados_Datum(g, 0, Config.coordenadas.Datum.Get(), err)) return false;
  TTempsUTC tiempo;
  tiempo.SetSegs1970(t + kSegs2000KMQ);
  if (!tiempo.Es_Valido()) return false;
  fix.posicion = g;
  fix.posicion.altura = (float)alt;
  fix.tiempo = tiempo;
  fix.tiene_posicion = true;
  fix.estado = 1;
  fix.identidad = movil ? movil : "";
  return true;
}

void TProtocolo_KMQ::Lee_Digitales(const DString& linea, TDatosGPSActual& fix) {
  if (linea.strlen() < 7) return;
  const std::string l(linea.c_str());
  const long tipo = std::strtol(l.substr(1, 2).c_str(), nullptr, 16);
  const unsigned long valor = std::strtoul(l.c_str() + 3, nullptr, 16);
  DString t(tipo == 0 ? "Panic" : tipo == 1 ? "Puerta" : "Other");
  t << " " << (unsigned)valor;
  fix.texto_evento = t;
  fix.estado = 1;
}

// ---- the live poll

bool TProtocolo_KMQ::Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom&, bool saltar,
                                           TErrorPr& error, TEventoGPSMonitor& monitor) {
  auto falla = [&](const char* texto) {
    error = TErrorPr(true, texto, nombre.c_str());
    return false;
  };
  try {
    fixes.Ultimo().codigo_protocolo = codigo;
    if (saltar) {
      fixes.Ultimo().tiene_posicion = true;
      return true;
    }
    if (!SessionId.strlen()) return falla("Error , no hay login");
    fixes.Vacia();
    fixes.Ultimo().identidad = kSinRecibirKMQ;
    bool nada = true;
    do {
      TTempsUTC ahora;
      for (;;) {
        ahora.Set_Ahora();
        if (Last_Time <= 1 || Hora_Ultima_Peticion.Es_NULL() ||
            ahora - Hora_Ultima_Peticion >= (double)Segs_Espera)
          break;
        Sleep(1000);
        if (monitor.Cancelado()) return falla("Error orden STOP");
      }
      DString e;
      const int n = ++Num_Peticiones;
      if (Last_Time == 0 || n % 10 == 0) {
        if (!getstatee(fixes, monitor, e, false)) return falla(e.c_str());
        const int64_t atras = Last_Time < 3600 ? 0 : (int64_t)Last_Time - 3600;
        const uint32_t cota = (uint32_t)std::max<int64_t>(Config.gprs.GPRS_Last_Time.Get(), atras);
        Last_Time = Last_Time < 2 ? cota : std::min(Last_Time, cota);
      }
      if (!gete(fixes, monitor, e, -1, 0, nullptr, true)) return falla(e.c_str());
      Guarda_Last_Time();
      Hora_Ultima_Peticion.Set_Ahora();
      nada = fixes.Numero() < 2 && fixes.Numero() > 0 && !fixes[0].identidad.Strcmp(kSinRecibirKMQ);
    } while (nada && !monitor.Cancelado());
    if (monitor.Cancelado()) return falla("Error orden STOP");
    if (!fixes.Numero()) return falla("Error, no hay puntos tras el get");
    Hora_Ultima_Peticion.Set_Ahora();
    return true;
  } catch (...) {
    return falla("Exception in TProtocolo_KMQ::Pregunta_Datos_Actual");
  }
}

bool TProtocolo_KMQ_Broadcast::Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto,
                                                     bool saltar, TErrorPr& error,
                                                     TEventoGPSMonitor& monitor) {
  const bool ok = TProtocolo_KMQ::Pregunta_Datos_Actual(fixes, puerto, saltar, error, monitor);
  if (saltar || !ok) return ok;
  try {
    TTempsUTC corte;
    corte.Set_Ahora();
    const double limite = corte.Segs1970() - 3600;
    std::vector<TDatosGPSActual*> apartados;
    for (int i = fixes.Numero() - 1; i >= 0 && fixes.Numero() > 1; i--) {
      if (fixes[i].tiempo.Segs1970() < limite) {
        apartados.push_back(new TDatosGPSActual(fixes[i]));
        fixes.Elimina(i);
      }
    }
    std::vector<TDatosGPSActual*> quedan;
    for (auto it = apartados.rbegin(); it != apartados.rend(); ++it) {
      TDatosGPSActual* f = *it;
      bool tiene = false;
      if (f->Texto_Comanda.strlen() || f->texto_evento.strlen())
        for (int i = 0; i < fixes.Numero() && !tiene; i++) tiene = !fixes[i].identidad.Strcmp(f->identidad.c_str());
      if (tiene) quedan.push_back(f);
      else delete f;
    }
    for (TDatosGPSActual* f : quedan) fixes.Anyade(*f);
    if (monitor.Cancelado()) {
      error = TErrorPr(true, "Error orden STOP", nombre.c_str());
      return false;
    }
    return true;
  } catch (...) {
    error = TErrorPr(true, "Exception in TProtocolo_KMQ_Broadcast::Pregunta_Datos_Actual", nombre.c_str());
    return false;
  }
}

// ---- mobile properties

void TProtocolo_KMQ::Guarda_Props_Movil(TDatosMovilMovingMap& movil, TPuertoCom&) {
  DString datos;
  movil.Guarda_Atributos(datos);
  DString url = Base();
  url << "/putstatee.php?sid=" << Enc_KMQ(SessionId).c_str() << "&datos=" << Enc_KMQ(datos).c_str();
  Crea_InternetQRB();
  DString respuesta, e;
  if (!Internet->DescargaHTTP_QRB_Str(url.c_str(), respuesta, e, nullptr)) {
    // The error reaches the port's log and messages: the session stays out of it.
    DString m("Error en putstatee.php ");
    m << Oculta_Secretos_MLP(url.c_str()).c_str();
    throw_TErrorPr(true, m.c_str(), "");
  }
}

bool TProtocolo_KMQ::Envia_Punto(TPuertoCom&, const TDatosGPSActual&, bool) {
  throw_TErrorPr(false, " TProtocolo_KMQ::Envia_Punto no debug!", "");
}

// ---- attributes

void Parsea_Atributos_KMQ(const DString& texto, TEnumCampo& campo, DString& valor, bool prefijado) {
  const int salto = prefijado ? 7 : 1;
  campo = 0;
  valor = "";
  if (texto.strlen() < salto) return;
  DString resto(texto.c_str() + salto), k;
  if (!resto.Separa_Por_Asignacion(k, valor)) return;
  campo = (TEnumCampo)std::atoi(k.c_str());
}
