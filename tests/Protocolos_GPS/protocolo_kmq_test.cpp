// The tracking-server protocol against a loopback server (servidor_kmq.py): the session, the
// live poll and its answer lines, the exchange's retries and errors, the broadcast group,
// contacts, and what reaches the logs.
#include "Protocolos_GPS/protocolo_kmq.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/servidor_seguimiento.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"
#include "log_principal_prueba.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

class ServidorKMQ {
 public:
  explicit ServidorKMQ(const std::string& respuestas_json) {
    WriteFile(dir_.file("answers.json"), respuestas_json);
    Run(std::string(Python()) + " '" + SourceDir() + "/tests/Protocolos_GPS/servidor_kmq.py' '" +
        dir_.path() + "' >/dev/null 2>&1 &");
    Espera_Hasta([&] {
      std::ifstream f(dir_.file("port"));
      return bool(f >> port_ >> pid_);
    });
  }
  ~ServidorKMQ() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  std::vector<std::string> Peticiones() const {
    std::vector<std::string> v;
    std::istringstream in(ReadFile(dir_.file("log")));
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
  int port_ = 0, pid_ = 0;

 private:
  TempDir dir_;
};

// Points the protocol at the server with a one-second interval; puts the settings back.
class AjustesKMQ {
 public:
  explicit AjustesKMQ(const ServidorKMQ& s)
      : host(Config.gprs.Host_Servidor_KMQ.Get()), usuario(Config.gprs.GPRS_User_Name.Get()),
        timing(Config.gprs.GPRS_Sending_Timing.Get()), last(Config.gprs.GPRS_Last_Time.Get()) {
    Config.gprs.Host_Servidor_KMQ = ("http://127.0.0.1:" + std::to_string(s.port_)).c_str();
    Config.gprs.GPRS_User_Name = "x&sid=y";
    Config.gprs.GPRS_Sending_Timing = 1;
    Config.gprs.GPRS_Last_Time = 0;
    Config.gprs.Id_Dispositivo = "d3v1ce";
  }
  ~AjustesKMQ() {
    Config.gprs.Host_Servidor_KMQ = host;
    Config.gprs.GPRS_User_Name = usuario;
    Config.gprs.GPRS_Sending_Timing = timing;
    Config.gprs.GPRS_Last_Time = last;
  }
  DString host, usuario;
  int timing, last;
};

// A B line as the server writes it: the mobile field, time, latitude, longitude, altitude.
std::string Linea_B(unsigned t, int lat, int lon, int alt) {
  char b[64];
  std::snprintf(b, sizeof b, "B%010u%010u%c%07d%c%08d%s%04d", 1u, t, lat < 0 ? 'S' : 'N', std::abs(lat),
                lon < 0 ? 'W' : 'E', std::abs(lon), alt >= 0 ? "+" : "", alt);
  return b;
}

std::string Hex_KMQ(const std::string& s) {
  static const char* h = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : s) {
    r += h[c >> 4];
    r += h[c & 15];
  }
  return r;
}

// The value of key in a query.
std::string Valor_KMQ(const std::string& q, const std::string& key) {
  size_t p = q.find("&" + key + "=");
  if (p == std::string::npos) p = q.find("?" + key + "=");
  if (p == std::string::npos) return "";
  p += key.size() + 2;
  const size_t fin = q.find('&', p);
  return q.substr(p, fin == std::string::npos ? std::string::npos : fin - p);
}

struct Poll {
  bool ok;
  TErrorPr error;
};

Poll Sondea_KMQ(TProtocolo_KMQ& p, TVecDatosGPSActual& fixes) {
  TEventoGPSMonitor monitor;
  TPuertoCom puerto;
  TDatosVersionGPS version;
  Poll r{false, {}};
  if (!p.ConectaP(monitor, puerto, version, 14, false, r.error)) return r;
  EXPECT_STREQ(version.version.c_str(), "Varnoxis KMQ");
  r.ok = p.Pregunta_Datos_Actual(fixes, puerto, false, r.error, monitor);
  return r;
}

}  // namespace

TEST(ProtocoloKMQ, PollTurnsAnswerLinesIntoRemoteMobiles) {
  Carga_Tabla_Datums();
  LogPrincipalPrueba log;
  const std::string gete = "STATUS=OK\r\nAmovil1\r\n" + Linea_B(800000000, 4012345, -370001, 650) +
                           "\r\nD010005\r\nMhola\r\nAmovil2\r\n" + Linea_B(800000060, -123, 45, -5) +
                           "\r\nXY904=Ana\r\nF800000100\r\nG5\r\nU7\r\nS\r\n";
  ServidorKMQ srv("{\"login.php\": [\"STATUS=OK&SESSION_ID=s1\"], \"getstatee.php\": "
                  "[\"STATUS=OK\\r\\nF1000\"], \"gete.php\": [" + std::string("\"") +
                  [&] { std::string j; for (char c : gete) { if (c == '\r') j += "\\r"; else if (c == '\n') j += "\\n"; else j += c; } return j; }() +
                  "\"]}");
  AjustesKMQ ajustes(srv);
  TProtocolo_KMQ p;
  TVecDatosGPSActual fixes;
  const Poll r = Sondea_KMQ(p, fixes);
  ASSERT_TRUE(r.ok) << r.error.mensaje.c_str();
  ASSERT_EQ(fixes.Numero(), 4);
  struct Esperado {
    const char* nombre;
    bool posicion;
    double lat, lon, t;
    const char* estado;
  } esperados[] = {
      {"movil1", true, 40.12345, -3.70001, 800000000 + 946684800.0, "Puerta 5"},
      {"movil1", false, 0, 0, 0, "hola"},
      {"movil2", true, -0.00123, 0.00045, 800000060 + 946684800.0, ""},
      {"movil2", false, 0, 0, 0, ""},
  };
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const TDatosGPSActual& f = fixes[i];
    EXPECT_STREQ(f.identidad.c_str(), esperados[i].nombre);
    EXPECT_EQ(f.Es_Posicion, esperados[i].posicion);
    EXPECT_STREQ(f.texto_evento.c_str(), esperados[i].estado);
    EXPECT_STREQ(f.codigo_protocolo.c_str(), "Friends");
    if (!esperados[i].posicion) continue;
    TPuntoGrados g;
    f.posicion.A_Grados(g, -1);
    EXPECT_NEAR(g.y, esperados[i].lat, 1e-5);
    EXPECT_NEAR(g.x, esperados[i].lon, 1e-5);
    EXPECT_DOUBLE_EQ(f.tiempo.Segs1970(), esperados[i].t);
  }
  EXPECT_FLOAT_EQ(fixes[0].posicion.altura, 650);
  EXPECT_STREQ(fixes[3].Texto_Comanda.c_str(), "PRMLP:XY904=Ana");
  EXPECT_EQ(p.Last_Time, 800000100u);
  EXPECT_EQ(Config.gprs.GPRS_Last_Time.Get(), 800000100);
  EXPECT_EQ(p.Segs_Espera, 5u);  // a G line raises the interval above the configured one
  EXPECT_EQ(p.Valor_U, 7);

  // Order, session, times and channel of the requests; every value percent-encoded.
  const std::vector<std::string> q = srv.Peticiones();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].rfind("/login.php?login=x%26sid%3Dy&version=", 0), 0u) << q[0];
  EXPECT_EQ(q[1], "/getstatee.php?sid=s1&channel=");
  EXPECT_EQ(q[2], "/gete.php?sid=s1&fecha=0&channel=&fgps=1");

  // The session id never reaches the logs; the exchange log is the user's alone.
  const std::string mlp = RegistraMLP().Nombre().c_str();
  const std::string intercambio = ReadFile(mlp);
  EXPECT_NE(intercambio.find("gete: tx="), std::string::npos);
  EXPECT_EQ(intercambio.find("s1"), std::string::npos) << intercambio;
  struct stat st {};
  ASSERT_EQ(stat(mlp.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(log.Texto().find("sid=s1"), std::string::npos);
}

TEST(ProtocoloKMQ, ExchangeFaultsAndServerErrors) {
  const std::string valido = Linea_B(800000000, 4012345, -370001, 650);
  struct Caso {
    const char* nombre;
    std::string login, gete;  // JSON lists
    const char* error;        // empty: the poll succeeds
    int fixes;
  } casos[] = {
      {"no F line", "[\"SESSION_ID=s1\"]", "[\"STATUS=OK\\r\\nAm\\r\\n" + valido + "\"]",
       "Error: Mensaje incompleto. Falta F.", 0},
      {"three empty answers", "[\"SESSION_ID=s1\"]", "[\"\"]", "Error de Conexion con KMQ: rx vacio", 0},
      {"unknown code", "[\"SESSION_ID=s1\"]", "[\"ERROR=123\"]", "Unknown error: 123", 0},
      {"other status", "[\"SESSION_ID=s1\"]", "[\"STATUS=BUSY\"]", "STATUS=BUSY", 0},
      // A lapsed session: a new login, and the request again with the new session.
      {"420", "[\"SESSION_ID=s1\", \"SESSION_ID=s2\"]",
       "[\"ERROR=420\", \"STATUS=OK\\r\\nAm\\r\\n" + valido + "\\r\\nF9\"]", "", 1},
      // A short first B line is skipped and the placeholder stays until a real entry comes.
      {"short B line", "[\"SESSION_ID=s1\"]",
       "[\"STATUS=OK\\r\\nAm\\r\\n" + valido.substr(0, 40) + "\\r\\nF9\", \"STATUS=OK\\r\\nAm\\r\\n" + valido.substr(0, 40) +
           "\\r\\n" + valido + "\\r\\nF9\"]", "", 1},
      {"refused login", "[\"STATUS=OK&ERROR=406\"]", "[\"STATUS=OK\\r\\nF1\"]", "406 LA AUTENTICACIÓN NO ES CORRECTA", 0},
  };
  Carga_Tabla_Datums();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    LogPrincipalPrueba log;
    ServidorKMQ srv("{\"login.php\": " + c.login + ", \"getstatee.php\": [\"STATUS=OK\\r\\nF5\"], \"gete.php\": " + c.gete + "}");
    AjustesKMQ ajustes(srv);
    TProtocolo_KMQ p;
    TVecDatosGPSActual fixes;
    const Poll r = Sondea_KMQ(p, fixes);
    EXPECT_STREQ(r.error.mensaje.c_str(), c.error);
    EXPECT_EQ(r.ok, !*c.error);
    if (r.ok) EXPECT_EQ(fixes.Numero(), c.fixes);
    const std::vector<std::string> q = srv.Peticiones();
    const std::string nombre = c.nombre;
    if (nombre == "no F line") {
      // The report carries the failed request and the error as upper-case hex.
      ASSERT_GE(q.size(), 4u);
      const std::string& informe = q.back();
      ASSERT_EQ(informe.rfind("/regerror.php?sid=s1&", 0), 0u) << informe;
      const std::string url = "http://127.0.0.1:" + std::to_string(srv.port_) + q[q.size() - 2];
      EXPECT_EQ(Valor_KMQ(informe, "urlerr"), Hex_KMQ(url));
      EXPECT_EQ(Valor_KMQ(informe, "err"), Hex_KMQ(c.error));
      // The main log shows the report without the session, plain or in hexadecimal.
      EXPECT_NE(log.Texto().find("/regerror.php?sid=***&urlerr=***&err="), std::string::npos) << log.Texto();
      EXPECT_EQ(log.Texto().find(Hex_KMQ("sid=s1")), std::string::npos);
      EXPECT_EQ(Valor_KMQ(informe, "rxlen"), std::to_string(std::string("STATUS=OK\r\nAm\r\n" + valido).size()));
    }
    if (nombre == "three empty answers") {
      EXPECT_EQ(std::count_if(q.begin(), q.end(), [](const std::string& s) { return s.rfind("/gete.php", 0) == 0; }), 3);
      EXPECT_NE(log.Texto().find("MLPErr:errcode=1004"), std::string::npos);
    }
    if (nombre == "420") {
      ASSERT_EQ(q.size(), 5u);
      EXPECT_EQ(q[2].rfind("/gete.php?sid=s1&", 0), 0u);
      EXPECT_EQ(q[3].rfind("/login.php?", 0), 0u);
      EXPECT_EQ(q[4].rfind("/gete.php?sid=s2&", 0), 0u);
    }
    if (nombre == "refused login") EXPECT_NE(log.Texto().find("MLPErr:errcode=1001"), std::string::npos);
  }
}

TEST(ProtocoloKMQ, AnswerLinesAndAttributes) {
  Carga_Tabla_Datums();
  TProtocolo_KMQ p;
  p.Segs_Espera_Config = 30;
  struct Caso {
    const char* respuesta;
    bool ok;
    int fixes;
    uint32_t last_time, espera;
  } casos[] = {
      {"STATUS=OK\r\nF1000\r\nG5", true, 1, 1000, 30},
      {"STATUS=OK\r\nG45\r\nF3", true, 1, 3, 45},
      // Only a smaller G line brings the interval back down.
      {"STATUS=OK\r\nAm\r\nBXXXXXXXXXX0000000001X4000000E00300000+0010\r\nF3", true, 1, 3, 45},
      {"STATUS=OK\r\nD01000\r\nG1", false, 1, 3, 30},
      // A latitude past the pole is no position.
      {"STATUS=OK\r\nAm\r\nBXXXXXXXXXX0000000001N9100000E00300000+0010\r\nF4", true, 1, 4, 30},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.respuesta);
    TVecDatosGPSActual fixes;
    Vector<DString> palabras;
    DString resp(c.respuesta), err;
    resp.Separa_En_Palabras("&\r\n", palabras);
    EXPECT_EQ(p.Anyade_Puntos_Resp(resp, resp, palabras, fixes, err, false), c.ok);
    EXPECT_EQ(fixes.Numero(), c.fixes);
    EXPECT_EQ(p.Last_Time, c.last_time);
    EXPECT_EQ(p.Segs_Espera, c.espera);
  }
  // A D line of five characters changes nothing.
  TDatosGPSActual f;
  p.Lee_Digitales(DString("D0100"), f);
  EXPECT_STREQ(f.texto_evento.c_str(), "");
  p.Lee_Digitales(DString("D00000a"), f);
  EXPECT_STREQ(f.texto_evento.c_str(), "Panic 10");
  TEnumCampo campo = 0;
  DString valor;
  Parsea_Atributos_KMQ(DString("PRMLP:X907=a@b.c"), campo, valor, true);
  EXPECT_EQ(campo, 907);
  EXPECT_STREQ(valor.c_str(), "a@b.c");
  Parsea_Atributos_KMQ(DString("X611=canal"), campo, valor, false);
  EXPECT_EQ(campo, 611);
  DString m;
  TProtocolo_KMQ::Crea_Str_Error(DString("420"), m);
  EXPECT_STREQ(m.c_str(), "420 SESION FINALIZADA POR FALTA DE PETICIONES");
}

TEST(ProtocoloKMQ, BroadcastUsesItsPagesAndTrimsOldFixes) {
  TTempsUTC ahora;
  ahora.Set_Ahora();
  const unsigned t = (unsigned)(ahora.Segs1970() - 946684800.0);
  const std::string gete = "STATUS=OK\\r\\nAviejo\\r\\n" + Linea_B(t - 7200, 100, 100, 1) + "\\r\\nMold\\r\\nAnuevo\\r\\n" +
                           Linea_B(t - 60, 200, 200, 1) + "\\r\\nMnew\\r\\nF" + std::to_string(t);
  Carga_Tabla_Datums();
  ServidorKMQ srv("{\"login.php\": [\"SESSION_ID=b1\"], \"getstatebroad.php\": [\"STATUS=OK\\r\\nF5\"], \"getbroad.php\": [\"" +
                  gete + "\"]}");
  AjustesKMQ ajustes(srv);
  TProtocolo_KMQ_Broadcast p;
  p.Set_Canal("x&sid=y");
  TVecDatosGPSActual fixes;
  const Poll r = Sondea_KMQ(p, fixes);
  ASSERT_TRUE(r.ok) << r.error.mensaje.c_str();
  // The old fix and the message of a mobile left without fixes go; the new ones stay.
  ASSERT_EQ(fixes.Numero(), 2);
  EXPECT_STREQ(fixes[0].identidad.c_str(), "nuevo");
  EXPECT_STREQ(fixes[1].texto_evento.c_str(), "new");
  const std::vector<std::string> q = srv.Peticiones();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].rfind("/login.php?login=BROADCAST&register=", 0), 0u);
  EXPECT_EQ(q[0].find("d3v1ce"), std::string::npos);
  EXPECT_EQ(q[2].find("&channel=X611%3Dx%26sid%3Dy"), q[2].find("&channel="));
  EXPECT_NE(q[2].find("&channel="), std::string::npos);
}

TEST(ProtocoloKMQ, ContactTracks) {
  const std::string estado =
      "STATUS=OK\\r\\nAm1\\r\\nCana@x.org\\r\\nAm2\\r\\nCbob@x.org\\r\\nAm3\\r\\nCcid is@x.org\\r\\nF5";
  Carga_Tabla_Datums();
  ServidorKMQ srv("{\"login.php\": [\"SESSION_ID=c1\"], \"getstatee.php\": [\"" + estado +
                  "\"], \"gete.php\": [\"STATUS=OK\\r\\nAm1\\r\\n" + Linea_B(800000000, 100, 100, 1) +
                  "\\r\\nAm2\\r\\n" + Linea_B(800000010, 200, 200, 1) + "\\r\\nXY904=z\\r\\nF9\"]}");
  AjustesKMQ ajustes(srv);
  TProtocolo_KMQ p;
  Vector<DString> emails;
  DString err;
  ASSERT_TRUE(p.Obtener_Contactos(emails, err)) << err.c_str();
  ASSERT_EQ(emails.Numero(), 3);
  EXPECT_STREQ(emails[2].c_str(), "cid is@x.org");
  EXPECT_STREQ(p.SessionId.c_str(), "");

  // Index 7 of three contacts: two days back, the second contact.
  auto tracks_propio = volgps_prueba::Nueva_Lista(4, 4, true);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  tracks.Anyade(*volgps_prueba::Crea(nullptr));
  TEventoGPSMonitor monitor;
  TPuertoCom puerto;
  p.Bajar_Track(monitor, tracks, puerto, false, 7);
  const std::string gete = srv.Peticiones().back();
  TTempsUTC hoy;
  hoy.Set_Ahora();
  const long desde = (long)(TTempsUTC(hoy.anyo, hoy.mes, hoy.dia).Segs1970() - 946684800.0) - 2 * 86400;
  EXPECT_EQ(gete, "/gete.php?sid=c1&fecha=" + std::to_string(desde) + "&fechaf=" + std::to_string(desde + 86400) +
                      "&imei=bob%40x.org&channel=");
  // Fixes of two mobiles make two tracks; attribute lines add no point.
  ASSERT_EQ(tracks.Numero(), 2);
  EXPECT_STREQ(volgps_prueba::piloto(tracks[0]).c_str(), "m1");
  EXPECT_STREQ(volgps_prueba::piloto(tracks[1]).c_str(), "m2");
  EXPECT_EQ(volgps_prueba::NumeroPuntos(tracks[0]), 1);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(tracks[1]), 1);
}

TEST(ProtocoloKMQ, TrackOfNoContactIsRefused) {
  ServidorKMQ srv("{\"login.php\": [\"SESSION_ID=c1\"], \"getstatee.php\": [\"STATUS=OK\\r\\nF5\"]}");
  AjustesKMQ ajustes(srv);
  TProtocolo_KMQ p;
  auto tracks_propio = volgps_prueba::Nueva_Lista(4, 4, true);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  tracks.Anyade(*volgps_prueba::Crea(nullptr));
  TEventoGPSMonitor monitor;
  TPuertoCom puerto;
  try {
    p.Bajar_Track(monitor, tracks, puerto, false, 0);
    FAIL() << "no error";
  } catch (const TErrorPr& e) {
    EXPECT_STREQ(e.mensaje.c_str(), "no contacts");
    EXPECT_FALSE(e.recuperable);
  }
  TVectorTracksDisp lista;
  p.Obten_Lista_Tracks_Disponibles(puerto, lista);
  EXPECT_EQ(lista.Numero(), 0);
}

TEST(ProtocoloKMQ, MobilePropertiesReachTheServerEncoded) {
  ServidorKMQ srv("{\"putstatee.php\": [\"STATUS=OK\"]}");
  AjustesKMQ ajustes(srv);
  TProtocolo_KMQ p;
  p.SessionId = "s1";
  TDatosMovilMovingMap movil(nullptr, nullptr);
  movil.Identificador = "K 1&x";
  movil.Atributos.nick = "Ann&sid=z";
  TPuertoCom puerto;
  p.Guarda_Props_Movil(movil, puerto);
  const std::vector<std::string> q = srv.Peticiones();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0], "/putstatee.php?sid=s1&datos=AK%201%26x%2AX904%3DAnn%26sid%3Dz%2A");

  // A failed transfer throws a recoverable error naming the request, without the session.
  Config.gprs.Host_Servidor_KMQ = "http://127.0.0.1:1";
  try {
    p.Guarda_Props_Movil(movil, puerto);
    FAIL() << "no error";
  } catch (const TErrorPr& e) {
    EXPECT_TRUE(e.recuperable);
    EXPECT_STREQ(e.mensaje.c_str(),
                 "Error en putstatee.php http://127.0.0.1:1/putstatee.php?sid=***&datos=AK%201%26x%2AX904%3DAnn%26sid%3Dz%2A");
  }
}

// The account server's refusals carry its text; one without a text shows the answer.
TEST(ProtocoloKMQ, AccountAndContactRefusalsSayWhy) {
  struct Caso {
    const char* respuesta;
    bool ok;
    const char* error;
  } casos[] = {
      {"imei=5&contactimei=7", true, ""},
      {"ERROR=closed", false, "closed"},
      {"STATUS=OK&ERROR=&imei=5", false, "Error in rx: STATUS=OK&ERROR=&imei=5"},
  };
  const DString cuentas = Config.gprs.Servidor_Cuentas.Get();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.respuesta);
    const std::string r = std::string("[\"") + c.respuesta + "\"]";
    ServidorKMQ srv("{\"regedit/friends_login.php\": " + r + ", \"regedit/friends_add.php\": " + r +
                    ", \"regedit/friends_delete.php\": " + r + "}");
    AjustesKMQ ajustes(srv);
    Config.gprs.Servidor_Cuentas = ("http://127.0.0.1:" + std::to_string(srv.port_)).c_str();
    TProtocolo_KMQ p;
    DString error;
    unsigned id = 0;
    EXPECT_EQ(p.Login_Envios(error, id), c.ok);
    EXPECT_STREQ(error.c_str(), c.error);
    EXPECT_EQ(id, c.ok ? 5u : 0u);
    for (int k = 0; k < 2; k++) {
      error = "";
      EXPECT_EQ(k ? p.Borra_Contacto("a@b.c", error) : p.Anyade_Contacto("a@b.c", error), c.ok) << k;
      EXPECT_STREQ(error.c_str(), c.error) << k;
    }
  }
  Config.gprs.Servidor_Cuentas = cuentas.c_str();
}
