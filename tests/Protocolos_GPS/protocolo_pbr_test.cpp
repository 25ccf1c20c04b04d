// The PBR flight-instrument protocol: identification, the flight list and the flight
// download on a pseudo-terminal written by the test, and the waypoint and route transfers
// against the instrument emulator (emuladores/instrumento_pbr.py).
#include "Protocolos_GPS/protocolo_pbr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"
#include "instrumento_pbr_prueba.h"
#include "puertos_prueba.h"
#include "support/TestSupport.h"
#include "tests/ModulosComunes/config/EntornoConfig.h"

using namespace varno_test;

namespace {

// The checksum covers the body alone, without the "$" and the "*", and goes out as two upper-case
// hex digits. The tests use it both for the instrument's answers and for the requests they expect.
std::string Sentencia(const std::string& cuerpo) {
  char b[8];
  std::snprintf(b, sizeof b, "*%02X", TComandaNMEA_Base::Calcula_Checksum(cuerpo.c_str(), (int)cuerpo.size()));
  return "$" + cuerpo + b + "\r\n";
}

// The message starts as "(none)", so a call that threw nothing can be told from one that threw an
// empty message.
struct ErrorLanzado {
  std::string mensaje = "(none)";
  bool recuperable = false;
};

// Only a TErrorPr is turned into a result. Another kind of exception passes through and fails the
// test.
ErrorLanzado Error_De_Pbr(const std::function<void()>& f) {
  ErrorLanzado r;
  try {
    f();
  } catch (const TErrorPr& e) {
    r.mensaje = e.mensaje.c_str();
    r.recuperable = e.recuperable;
  }
  return r;
}

// Cuts at each line feed and drops it. Text after the last line feed is not returned, so a
// half-received line never counts as one.
std::vector<std::string> Lineas(const std::string& t) {
  std::vector<std::string> r;
  size_t i = 0;
  for (size_t j; (j = t.find('\n', i)) != std::string::npos; i = j + 1) r.push_back(t.substr(i, j - i));
  return r;
}

std::string Comm_Protocolo_pbr(int n) { return PtrIdiomaDef->Comm[n].c_str(); }

// A small flight as an instrument sends it.
std::string Vuelo(int puntos) {
  // The date record reads as day, month, year: 190726 is 19 July 2026.
  std::string s = "AXPBGALILEO\r\nHFDTE190726\r\n";
  for (int i = 0; i < puntos; i++) {
    char b[64];
    // One point a second from 10:00:00, with the latitude moving by a thousandth of a minute:
    // point 61 becomes B100101 at 4600061N. Each record is 37 bytes with its line end, so 200
    // points make 7400 bytes.
    std::snprintf(b, sizeof b, "B10%02d%02d4600%03dN00700000EA0100001020\r\n", i / 60 % 60, i % 60, i % 1000);
    s += b;
  }
  return s + "GPBR0123\r\n";
}

// Our port on a pseudo-terminal whose other end the test writes.
struct PuertoPty {
  PtyPrueba pty;
  TPuertoCom puerto;
  PuertoPty() {
    puerto.SetDispositivo(pty.ruta.c_str());
    abierto = puerto.Init(0, 57600, false);
  }
  // The port is closed in the destructor body, while the pseudo-terminal under it still exists,
  // since members are destroyed only afterwards.
  ~PuertoPty() { puerto.Cierra(); }
  bool abierto = false;
};

class ProtocoloPBR : public ::testing::Test {
 protected:
  // Failures are told apart by their wording: the real dictionary.
  static void SetUpTestSuite() {
    // The dictionary pointer is global, so the previous one is kept and put back when the suite
    // ends.
    guardado = PtrIdiomaDef;
    EntornoConfig entorno;
    // Static, because PtrIdiomaDef goes on pointing at it after this function has returned.
    static TIdiomaDefGPS d((DataDir() + "/idioma.def").c_str());
    PtrIdiomaDef = &d;
    DString error;
    Inicia_Idioma_Varnoxis(error);
  }
  static void TearDownTestSuite() {
    PtrIdiomaDef = guardado;
    Enlaza_Textos_Idioma(nullptr);
  }
  void SetUp() override {
    Carga_Tabla_Datums();
    // The configuration is shared by the whole test program. A test may change this wait, and
    // TearDown restores the value read here.
    espera_flujo = Config.com.Comm_TimeWait_Galileo.Get();
    p.timeout_rx = 50;
    p.pausa_descarga_ms = 0;
    p.silencio_descarga_ms = 150;
    p.pausa_punto_ruta_ms = 0;
  }
  void TearDown() override {
    Config.com.Comm_TimeWait_Galileo = espera_flujo;
    Ajuste_Set_Str("Com", "Fix_Zavivadov_Bug_114", "1");
  }
  static TIdiomaDefGPS* guardado;
  int espera_flujo = 800;
  TProtocoloGalileo p;
  TEventoGPSMonitor monitor;
};
TIdiomaDefGPS* ProtocoloPBR::guardado = nullptr;

}  // namespace

TEST_F(ProtocoloPBR, IdentificationNamesTheInstrumentKind) {
  struct Caso {
    const char* respuesta;
    bool ok;
    const char* version;
    const char* propietario;
    const char* error;
  } casos[] = {
      // A sentence of another kind before the answer is passed over.
      {"GPRMC,,V,,,,,,,,,", true, "Brauniger Varnoo 1.14", "Anna Pilot", ""},
      {"PBRSNP,5030,Anna Pilot,SN1,2.01", true, "Flytech 5030 2.01", "Anna Pilot", ""},
      {"PBRSNP,IQ ONE,Anna Pilot,SN1,3.0", true, "IQ ONE 3.0", "Anna Pilot", ""},
      {"PBRSNP,GALILEO,Anna Pilot,SN1", false, "", "", "Error Galileo-2"},
  };
  // In each case the answer is already on the line when the question goes out, so no second thread
  // is needed.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.respuesta);
    PuertoPty pp;
    ASSERT_TRUE(pp.abierto);
    std::string bytes = Sentencia(c.respuesta);
    // Only the first case begins with "G". Its sentence is noise, and the real identification
    // follows it on the line.
    if (c.respuesta[0] == 'G') bytes += Sentencia("PBRSNP,GALILEO,Anna Pilot,SN1,1.14");
    pp.pty.Escribe(bytes);
    TDatosVersionGPS v;
    TErrorPr e;
    EXPECT_EQ(p.Pregunta_Version(monitor, v, pp.puerto, false, ORDEN_VERSION, e), c.ok) << e.mensaje.c_str();
    EXPECT_EQ(pp.pty.Lee(100), Sentencia("PBRSNP,"));
    EXPECT_STREQ(e.mensaje.c_str(), c.error);
    if (!c.ok) continue;
    EXPECT_STREQ(v.version.c_str(), c.version);
    EXPECT_STREQ(v.propietario.c_str(), c.propietario);
    EXPECT_STREQ(v.numero_serie.c_str(), "SN1");
  }
}

// The index is reversed only when the firmware is exactly 1.14 and the setting is on. With 10
// flights listed, flight 0 is then requested as 09. Firmware 1.145 shows that a matching prefix is
// not enough, and an empty firmware also sends the index unchanged.
TEST_F(ProtocoloPBR, FlightListAndTheIndexSentForEachFirmware) {
  struct Caso {
    const char* firmware;
    bool arreglo;
    const char* pedido;
  } casos[] = {
      {"1.14", true, "PBRTR,09"}, {"1.13", true, "PBRTR,00"}, {"1.145", true, "PBRTR,00"},
      {"1.14", false, "PBRTR,00"}, {"", true, "PBRTR,00"},
  };
  bool primero = true;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.firmware) + (c.arreglo ? " fix" : ""));
    PuertoPty pp;
    ASSERT_TRUE(pp.abierto);
    Ajuste_Set_Str("Com", "Fix_Zavivadov_Bug_114", c.arreglo ? "1" : "0");
    // The count of the first list serves every download after it.
    for (; primero; primero = false) {
      std::string lista;
      for (int i = 0; i < 10; i++) {
        char b[80];
        // Flight 0 is sent without its last field, the duration, so its name in the list ends
        // after the start time, while flight 9 carries all three parts.
        std::snprintf(b, sizeof b, "PBRTL,10,%02d,%02d.07.26,12:00:00%s", i, i + 1, i ? ",01:30:00" : "");
        lista += Sentencia(b);
      }
      // 0x11 is XON, sent after the last sentence of the list.
      pp.pty.Escribe(lista + "\x11");
      TVectorTracksDisp vuelos;
      p.Obten_Lista_Tracks_Disponibles(pp.puerto, vuelos);
      ASSERT_EQ(vuelos.Numero(), 10);
      // The count is read through a free function, not from the port, which is why it still holds
      // for the later cases with their new ports.
      EXPECT_EQ(Vuelos_Ultima_Lista_Galileo(), 10);
      EXPECT_STREQ(vuelos[0].nombre.c_str(), "01.07.26   12:00:00");
      EXPECT_STREQ(vuelos[9].nombre.c_str(), "10.07.26   12:00:00    01:30:00");
      EXPECT_EQ(vuelos[9].indice, 9);
      // Takes the list request off the line, so that the read after the download sees the download
      // request alone.
      pp.pty.Lee(50);
    }

    // Set directly, as no identification runs in this test.
    p.firmware = c.firmware;
    pp.pty.Escribe(Vuelo(20));
    auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
    VectorP<TVolGPS>& tracks = *tracks_propio;
    ASSERT_EQ(Error_De_Pbr([&] { p.Bajar_Track(monitor, tracks, pp.puerto, false, 0); }).mensaje, "(none)");
    EXPECT_EQ(pp.pty.Lee(50), Sentencia(std::string(c.pedido)));
    ASSERT_EQ(tracks.Numero(), 1);
    EXPECT_EQ(volgps_prueba::NumeroPuntos(tracks[0]), 20);
  }
}

TEST_F(ProtocoloPBR, FlightDownloadFailuresAndCancels) {
  const std::string vuelo = Vuelo(200);  // some 7 KB
  struct Caso {
    const char* nombre;
    std::string llegado;     // on the line
    std::string en_enlace;   // already in the link's buffer
    bool cancelado;
    std::string mensaje;
    bool recuperable;
    int puntos;
  } casos[] = {
      {"silence", "", "", false, Comm_Protocolo_pbr(9), false, 0},
      {"cut inside a point", vuelo.substr(0, vuelo.size() - 20), "", false,
       "Error Downloading the track. Some characters have been lost. Please retry", true, 0},
      {"no date", "AXPB\r\nB1000004600000N00700000EA0100001020\r\n", "", false,
       "Record HFDTE is necesary in the file to select a date", true, 0},
      {"cancelled early", "", vuelo.substr(0, 3000), true, Comm_Protocolo_pbr(8), false, 0},
      // A cancel after enough of the flight reads what came.
      {"cancelled late", "", vuelo, true, "(none)", false, 200},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    PuertoPty pp;
    ASSERT_TRUE(pp.abierto);
    pp.pty.Escribe(c.llegado);
    // The link keeps its buffered bytes and their count separately, so both are set here and have
    // to agree.
    pp.puerto.buffer_rx = "";
    pp.puerto.buffer_rx.Anyade(c.en_enlace.data(), (int)c.en_enlace.size());
    pp.puerto.bytes_buffer = (int)c.en_enlace.size();
    TEventoGPSMonitor m;
    m.cancelado = c.cancelado;
    auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
    VectorP<TVolGPS>& tracks = *tracks_propio;
    ErrorLanzado e = Error_De_Pbr([&] { p.Bajar_Track(m, tracks, pp.puerto, false, 3); });
    EXPECT_EQ(e.mensaje, c.mensaje);
    // Without an exception the flag holds just its default, so it is compared only when an error
    // was expected.
    if (c.mensaje != "(none)") EXPECT_EQ(e.recuperable, c.recuperable);
    if (c.puntos) {
      EXPECT_EQ(volgps_prueba::NumeroPuntos(tracks[0]), c.puntos);
      // A cancel that still yields a flight is cleared by the download. The two cancelled cases
      // bracket the limit: 3000 bytes end in an error, 7400 are read as a flight.
      EXPECT_FALSE(m.cancelado);
    }
  }
  PuertoPty pp;
  auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  // The refusal does not depend on the content: the list is empty and the call still throws.
  ErrorLanzado e = Error_De_Pbr([&] { p.Enviar_Tracks(monitor, tracks, pp.puerto); });
  EXPECT_EQ(e.mensaje, "It is not possible to send tracks to this GPS.");
  EXPECT_TRUE(e.recuperable);
}

TEST_F(ProtocoloPBR, RouteUploadSendsWaypointsHeaderAndNumberedPoints) {
  VARNO_REQUIRE_TOOL("python3");
  InstrumentoPBR ins;
  ASSERT_TRUE(ins.abierto);
  // With 500 ms for each wait, three sentences that ran into the time-out would already use up the
  // 1500 ms allowed below.
  Config.com.Comm_TimeWait_Galileo = 500;
  TRuta ruta(nullptr);
  ruta.numero_ruta = 3;
  // Folder and extension must not reach the instrument: the header is expected to carry "Alps
  // Tour", filled with spaces to 17 characters.
  ruta.nombre = "/tmp/rutas/Alps Tour.rte";
  const char* nombres[] = {"CIMA", "COL", "LANDING"};
  for (int i = 0; i < 3; i++) {
    TBaliza* w = new TBaliza(&ruta);
    w->SetSubString(TBaliza::TXT_NOMBRE, nombres[i]);
    w->posicion = TPuntoGrados(7.1 + i * 0.01, 46.2, 1000.0f);
    ruta.Anyade(*w);
  }
  const auto t0 = std::chrono::steady_clock::now();
  p.Enviar_Ruta(monitor, ruta, ins.puerto);
  p.Borra_Waypoints(ins.puerto);
  p.Borra_Rutas(ins.puerto);
  // Each stored sentence waits for the instrument's XOFF and XON, not for the time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1500));
  std::vector<std::string> lineas = Lineas(ins.Recibido());
  // Three waypoints, one route header, three route points and two erase commands make 9 lines, and
  // the checks below index up to the last of them.
  ASSERT_GE(lineas.size(), 9u);
  for (int i = 0; i < 3; i++) EXPECT_EQ(lineas[i].rfind("$PBRWPR,", 0), 0u) << lineas[i];
  // The fields are route 03, 04 sentences in all (the header and three points) and 00 for the
  // header's own place. The points follow as 01 to 03 with the route name left empty.
  EXPECT_EQ(lineas[3] + "\r\n", Sentencia("PBRRTR,03,04,00,Alps Tour        "));
  for (int i = 0; i < 3; i++) {
    DString n;
    // The expected name comes from the program's own shortening, so this checks the padding to 17
    // characters and the order, not how a name is shortened.
    TComandaNMEA::Set_Nom_CurtLlarg(n, ruta[i]);
    std::string nombre = n.c_str();
    nombre.resize(17, ' ');
    EXPECT_EQ(lineas[4 + i] + "\r\n", Sentencia("PBRRTR,03,04,0" + std::to_string(i + 1) + ",," + nombre));
  }
  EXPECT_EQ(lineas[7] + "\r\n", Sentencia("PBRWPX,,"));
  EXPECT_EQ(lineas[8] + "\r\n", Sentencia("PBRRTX,,"));
}

TEST_F(ProtocoloPBR, WaypointAndRouteDownloads) {
  VARNO_REQUIRE_TOOL("python3");
  InstrumentoPBR ins;
  ASSERT_TRUE(ins.abierto);
  TBalizas balizas(nullptr);
  p.Bajar_Balizas(monitor, balizas, ins.puerto);
  ASSERT_EQ(balizas.Numero(), 3);
  EXPECT_STREQ(balizas[0].GetSubString(TBaliza::TXT_DESCRIPCION), "Summit");
  // 46.208333 is 46 degrees 12.5 minutes, and the longitude 7.120833 is 7 degrees 7.25 minutes.
  EXPECT_NEAR(balizas[0].posicion.Lat(), 46.208333, 1e-6);
  EXPECT_NEAR(balizas[0].posicion.Lon(), 7.120833, 1e-6);

  // A route already in the list without waypoints goes too.
  VectorP<TRuta> rutas(2, 2);
  rutas.Anyade(*new TRuta(nullptr));
  p.Bajar_Rutas(monitor, rutas, ins.puerto);
  ASSERT_EQ(rutas.Numero(), 1);
  EXPECT_STREQ(rutas[0].nombre.c_str(), "TOUR");
  // Both waypoints named CIMA, then LANDING; the point before any header is dropped.
  ASSERT_EQ(rutas[0].Numero(), 3);
  // The two waypoints share a name, so the description is what shows that the second one was taken
  // and not the first one twice.
  EXPECT_STREQ(rutas[0][1].GetSubString(TBaliza::TXT_DESCRIPCION), "Second summit");
  // The name keeps its trailing spaces, nine characters in all.
  EXPECT_STREQ(rutas[0][2].GetSubString(TBaliza::TXT_NOMBRE), "LANDING  ");
}

TEST_F(ProtocoloPBR, WholeMemoryIsAskedAgainUntilTheInstrumentSends) {
  PuertoPty pp;
  ASSERT_TRUE(pp.abierto);
  p.pausa_descarga_ms = 100;
  p.silencio_descarga_ms = 100;
  std::string pedido;
  std::thread instrumento([&] {
    // Two requests go unanswered, the third gets the flight.
    const std::string una = Sentencia("PBRIGC,");
    // Gathers requests until three have come, however the bytes are split between reads. The limit
    // of 20 reads lets the thread end even if they never arrive.
    for (int i = 0; i < 20 && pedido.size() < 3 * una.size(); i++) pedido += pp.pty.Lee(400);
    pp.pty.Escribe(Vuelo(30));
  });
  auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  // Index -1 asks for the whole memory: the request is PBRIGC instead of PBRTR with a flight
  // number.
  ErrorLanzado e = Error_De_Pbr([&] { p.Bajar_Track(monitor, tracks, pp.puerto, false, -1); });
  // The thread writes to pedido, so it may be read here only after the join.
  instrumento.join();
  EXPECT_EQ(e.mensaje, "(none)");
  EXPECT_EQ(pedido, Sentencia("PBRIGC,") + Sentencia("PBRIGC,") + Sentencia("PBRIGC,"));
  ASSERT_EQ(tracks.Numero(), 1);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(tracks[0]), 30);
}
