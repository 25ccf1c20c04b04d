#pragma once
// The tracking-server protocols: the live positions, attributes and messages of the user's
// friends (TProtocolo_KMQ), or of a public broadcast group, fetched from an HTTP server and
// handed to the real-time thread as fixes, as a receiver's protocol would. Every query value
// is percent-encoded; the server is reached over https unless a loopback host asks for http.
#include <atomic>
#include <cstdint>

#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/protocolo.h"

class TEventoGPSMonitor;
typedef int TEnumCampo;

// One contact while the contact list is gathered.
struct TContactoAux {
  DString Id, Email, Nombre_Contacto;
};

// One entry of the seven-day track list: a contact's day.
class TTracksDispKMQ : public TTracksDisp {
 public:
  TTempsLocal Dia;
  DString Email;
};

class TProtocolo_KMQ : public TProtocolo {
 public:
  TProtocolo_KMQ();
  ~TProtocolo_KMQ() override;

  bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                int orden, bool persiste, TErrorPr& error) override;
  void Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                   bool flag, int indice) override;
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool saltar,
                             TErrorPr& error, TEventoGPSMonitor& monitor) override;
  // Sends the mobile's attribute text to the server; a failed transfer throws, the answer
  // is not looked at.
  void Guarda_Props_Movil(TDatosMovilMovingMap& movil, TPuertoCom& puerto) override;
  bool Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& fix, bool flag) override;
  void Obten_Lista_Tracks_Disponibles(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
  int Baudios(TPuertoCom*, int) override { return -1; }
  bool UsarPuertoSerie() override { return false; }
  bool Publico() override { return false; }
  bool Admites_Bajar_Track() const override;
  bool Debo_Esperar_Cobertura() override { return false; }
  bool Es_Protocolo_Servidor() override { return true; }
  virtual DString GetStrLoginKMQ();

  bool LogIn(DString& error, TEventoGPSMonitor& monitor);
  void LogOut() { SessionId = ""; }
  // One exchange, up to three attempts; url is rebuilt with the new session after a 420.
  bool Transrec_Internet(DString& url, DString& respuesta, Vector<DString>& palabras,
                         TEventoGPSMonitor& monitor, DString& error);
  bool gete(TVecDatosGPSActual& fixes, TEventoGPSMonitor& monitor, DString& error, int desde,
            int hasta, const char* movil, bool fgps);
  bool getstatee(TVecDatosGPSActual& fixes, TEventoGPSMonitor& monitor, DString& error,
                 bool entradas_nombre);
  bool Anyade_Puntos_Resp(const DString& url, const DString& respuesta,
                          Vector<DString>& palabras, TVecDatosGPSActual& fixes, DString& error,
                          bool entradas_nombre);
  bool Lee_Linea_B(const DString& linea, const char* movil, TDatosGPSActual& fix);
  void Lee_Digitales(const DString& linea, TDatosGPSActual& fix);
  void Lee_Estados(const DString&, TDatosGPSActual&) {}
  static void Crea_Str_Error(const DString& codigo, DString& mensaje);
  [[noreturn]] static void Lanza_Error(const DString& codigo);
  void Registra_Error_Internet(const DString& url, const DString& error, int longitud_rx);
  static void Log_Error(int codigo, const char* tx, const char* rx, const char* descr);
  void Crea_InternetQRB();
  void Guarda_Last_Time();
  void Limpia_Caracteres_GPRS(DString&) {}

  // Contacts, track history and account requests.
  bool Obtener_Contactos(Vector<DString>& emails, DString& error);
  bool Descarga_Track(TVolGPS& track, const char* movil, const TTempsLocal& desde,
                      const TTempsLocal& hasta, TEventoGPSMonitor& monitor, DString& error);
  bool Login_Envios(DString& error, unsigned& identificador);
  bool Anyade_Contacto(const char* email, DString& error);
  bool Borra_Contacto(const char* email, DString& error);
  bool Verifica_Conexion(DString& error);

  DString Canal;
  DString SessionId;
  TInternetQRB* Internet = nullptr;
  uint32_t Last_Time = 0;
  TTempsUTC Hora_Ultima_Peticion;
  uint32_t Segs_Espera = 30;
  uint32_t Segs_Espera_Config = 30;
  int Valor_U = 0;
  TTempsUTC Hora_Login;

  // Position-request cycles of the whole program (both protocol objects, any port thread).
  static std::atomic<int> Num_Peticiones;

 protected:
  TProtocolo_KMQ(const char* nombre, const char* codigo);
  // The tracking pages' base address ("https://host").
  DString Base() const;
  // The base of the position and state pages ("gete.php" or "getbroad.php").
  bool Contactos_Comun(Vector<TContactoAux>& contactos, DString& error);
  bool Amigos_Cuentas(const char* pagina, const char* email, DString& error);

 private:
  void Inicia_KMQ();
};

class TProtocolo_KMQ_Broadcast : public TProtocolo_KMQ {
 public:
  TProtocolo_KMQ_Broadcast();
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool saltar,
                             TErrorPr& error, TEventoGPSMonitor& monitor) override;
  DString GetStrLoginKMQ() override;
  void Set_Canal(const char* nombre);
};

// An attribute text "PRMLP:X907=value" (prefixed) or "907=value" into its field and value.
void Parsea_Atributos_KMQ(const DString& texto, TEnumCampo& campo, DString& valor, bool prefijado);
// Appends one TTracksDispKMQ per contact for the day, indices from primero on.
void Anyade_Dia(VectorP<TTracksDisp>& lista, TTempsLocal& dia, Vector<DString>& contactos,
                int primero);
