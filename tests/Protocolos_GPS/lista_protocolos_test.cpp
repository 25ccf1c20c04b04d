// The protocol registry: its fixed places, the protocol a port's settings choose, and the
// connection of a port over real pseudo-terminals (speed, failures, the port scan).
#include "Protocolos_GPS/lista_protocolos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/puerto_com.h"
#include "tests/Protocolos_GPS/emisor_nmea_prueba.h"
#include "tests/Protocolos_GPS/esperas_cortas_prueba.h"

namespace {

// Builds the message a test expects from a text of the "Comunicaciones" section and one argument.
// An 'i' in tipos passes valor as a number, so Formato(5, "i", "9") fills in 9, and it needs
// digits there because std::stoi throws without them. Any other letter passes valor as text, as in
// Formato(12, "s", "COM3").
std::string Formato(int texto, const char* tipos, const std::string& valor) {
  DString t;
  if (*tipos == 'i')
    t.Dsprintf_Verificado("i", "COM%d", Texto_Idioma("Comunicaciones", texto).c_str(), std::stoi(valor));
  else
    t.Dsprintf_Verificado("s", "%s", Texto_Idioma("Comunicaciones", texto).c_str(), valor.c_str());
  return t.c_str();
}

// GoogleTest builds a new fixture for each test, so protocols that one test adds or removes are
// not seen by the next.
class ListaProtocolos : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    lista.Init();
  }
  // Makes settings that are handed straight to ConectaL, apart from those in Config.Puertos. A
  // velocidad of -1 chooses no speed. ConectaL also writes to them: after a scan,
  // puerto_encontrado holds the port that answered.
  TConfigPuerto Ajustes(int puerto, int protocolo, int velocidad = -1) {
    TConfigPuerto a(nullptr);
    a.puerto = puerto;
    a.protocolo = protocolo;
    a.velocidad = velocidad;
    return a;
  }

  EsperasCortas esperas;  // silent ports answer soon
  TListaProtocolos lista;
};

// Every protocol class has a row: the built-in places each once, the others with the reason
// they are not offered, and each row builds a named object.
TEST_F(ListaProtocolos, EveryProtocolClassHasARow) {
  int n = 0;
  const TFilaProtocolo* filas = Filas_Protocolos(n);
  std::vector<int> veces(NUM_RANURAS, 0);
  for (int i = 0; i < n; i++) {
    const TFilaProtocolo& f = filas[i];
    std::unique_ptr<TProtocolo> p(f.crea());
    ASSERT_NE(p, nullptr) << f.clase;
    EXPECT_GT(p->nombre.strlen(), 0) << f.clase;
    if (f.ranura < 0) {
      EXPECT_TRUE(f.motivo && *f.motivo) << f.clase;
    } else {
      // Stops the test before a place beyond the table is used as an index into veces.
      ASSERT_LT(f.ranura, NUM_RANURAS) << f.clase;
      veces[f.ranura]++;
      EXPECT_EQ(f.motivo, nullptr) << f.clase;
    }
  }
  // As each place must be taken exactly once, this leaves 10 rows without a place. Adding a
  // protocol class that is not offered means raising the 10.
  EXPECT_EQ(n, NUM_RANURAS + 10);
  for (int r = 0; r < NUM_RANURAS; r++) EXPECT_EQ(veces[r], 1) << r;
}

TEST_F(ListaProtocolos, BuiltInProtocolsKeepTheirPlaces) {
  lista.Init();  // a second time adds nothing
  ASSERT_EQ(lista.Numero(), 7);
  // The order is part of the check, because settings can choose a protocol by its index alone.
  const char* codigos[] = {"Auto", "GAR", "MAG", "NMEA", "Sirf", "Friends", "Brod"};
  for (int i = 0; i < 7; i++) EXPECT_STREQ(lista.Protocolo(i)->codigo.c_str(), codigos[i]) << i;
  struct {
    const char* nombre;
    // The search ignores case but needs the whole name: "nmea" finds 3, while "NMEA " with its
    // trailing space and the empty name give -1.
    int indice;
  } nombres[] = {{"nmea", 3}, {"Auto-Detect", 0}, {"MAGELLAN", 2}, {"Varno-Broadcast", 6}, {"NMEA ", -1}, {"", -1}};
  for (const auto& c : nombres) {
    EXPECT_EQ(lista.BuscaNom(c.nombre), c.indice) << c.nombre;
    EXPECT_EQ(lista.Existe(c.nombre), c.indice >= 0);
  }
  EXPECT_EQ(lista.protocolo_servidor, lista.Protocolo(6));
  EXPECT_EQ(lista.protocolo_broadcast, lista.Protocolo(6));
  EXPECT_FALSE(lista.Protocolo(5)->UsarPuertoSerie());
}

// The two added protocols take places 7 and 8, after the seven built-in ones. Taking out the one
// at 7 brings the other down from 8 to 7, so an index kept from before a removal may point to a
// different protocol.
TEST_F(ListaProtocolos, AnAddedProtocolLeavesAndThoseAfterItMoveUpButBuiltInOnesStay) {
  TProtocolo* a = lista.Protocolo(lista.Anyade("A"));
  TProtocolo* b = lista.Protocolo(lista.Anyade("B"));
  std::unique_ptr<TProtocolo> fuera = lista.Retira(a);
  EXPECT_EQ(fuera.get(), a);
  EXPECT_EQ(lista.Numero(), 8);
  EXPECT_EQ(lista.Protocolo(7), b);
  EXPECT_EQ(lista.BuscaNom("A"), -1);
  // The pointer is still valid here because fuera now owns the object. The list no longer has it,
  // so there is nothing to hand over.
  EXPECT_EQ(lista.Retira(a), nullptr);
  EXPECT_EQ(lista.Retira(lista.Protocolo(RANURA_NMEA)), nullptr);
  EXPECT_EQ(lista.Numero(), 8);
}

TEST_F(ListaProtocolos, APortsSettingsChooseItsProtocol) {
  (void)Config.Puertos[0];
  TConfigPuerto antes(nullptr);
  antes = Config.Puertos[0];
  struct {
    const char* nombre;
    // The name comes before the index: "nmea" with index 0 gives 3. An empty name leaves the
    // choice to the index. An unknown name gives 0 even beside a valid index 3, and so does an
    // index past the end, such as 40.
    int indice, esperado;
  } casos[] = {{"", 3, 3}, {"nmea", 0, 3}, {"Unknown", 3, 0}, {"", 40, 0}};
  for (const auto& c : casos) {
    Config.Puertos[0].nombre_protocolo = c.nombre;
    Config.Puertos[0].protocolo = c.indice;
    EXPECT_EQ(lista.Actual_Num_Puerto(0), lista.Protocolo(c.esperado)) << c.nombre << c.indice;
  }
  Config.Puertos[0] = antes;
  // A port number without settings also gets the protocol at place 0. Only a list with no
  // protocols gives null, as the next check shows.
  EXPECT_EQ(lista.Actual_Num_Puerto(99), lista.Protocolo(0));
  TListaProtocolos vacia;
  EXPECT_EQ(vacia.Actual_Num_Puerto(0), nullptr);
}

TEST_F(ListaProtocolos, ConnectsAtTheSpeedOfTheProtocolOrTheSettingsOr4800) {
  PtyPrueba gps;
  PuertosPrueba puertos(gps.ruta);
  struct {
    int velocidad;
    speed_t linea;
  } casos[] = {{-1, B4800}, {9600, B9600}};
  for (const auto& c : casos) {
    TConfigPuerto a = Ajustes(0, RANURA_NMEA, c.velocidad);
    TPuertoCom com;
    TEventoGPSMonitor monitor;
    TDatosVersionGPS version;
    TErrorPr error;
    ASSERT_TRUE(lista.ConectaL(monitor, version, ORDEN_TIEMPO_REAL, 0, com, false, error, &a));
    // Reads the speed back from the slave side of the pseudo-terminal, so the check sees what was
    // really set on the line and not what the port object reports.
    termios t;
    tcgetattr(gps.esclavo, &t);
    EXPECT_EQ(cfgetospeed(&t), c.linea) << c.velocidad;
    EXPECT_STREQ(version.nombre_protocolo.c_str(), "NMEA");
    EXPECT_EQ(version.puerto, 0);
  }
}

TEST_F(ListaProtocolos, FailuresSayWhyAndWhetherToTryAgain) {
  PuertosPrueba puertos;  // no serial port at all
  // Port 8 is shown as COM9, hence the "9" in its message. It may be tried again, since a port can
  // appear later. NMEA refuses the USB port -102 for good, and the scan, -101, has no port to
  // visit here.
  struct {
    int puerto;
    std::string mensaje;
    bool recuperable;
  } casos[] = {
      {8, Formato(5, "i", "9"), true},
      {-102, "This protocol does not admit USB connections. Try a serial COM port connection.", false},
      {-101, Texto_Idioma("Comunicaciones", 63).c_str(), false},
  };
  for (const auto& c : casos) {
    TConfigPuerto a = Ajustes(c.puerto, RANURA_NMEA);
    TPuertoCom com;
    TEventoGPSMonitor monitor;
    TDatosVersionGPS version;
    TErrorPr error;
    EXPECT_FALSE(lista.ConectaL(monitor, version, ORDEN_TIEMPO_REAL, 0, com, true, error, &a));
    // Searching backwards from position 0 can only match at the start, so the message may go on
    // after the expected text.
    EXPECT_EQ(std::string(error.mensaje.c_str()).rfind(c.mensaje, 0), 0u) << error.mensaje.c_str();
    EXPECT_EQ(error.recuperable, c.recuperable) << c.puerto;
  }
}

TEST_F(ListaProtocolos, AScanFindsTheReceiverThenEndsAfterOneSilentRound) {
  PtyPrueba com1, com2, com3;
  PuertosPrueba puertos(com1.ruta + ";" + com2.ruta + ";" + com3.ruta);
  Config.com.Last_Autodetect_Protocol = 2;  // SiRF first: one NMEA trial per port
  TConfigPuerto a = Ajustes(-101, RANURA_AUTODETECT);
  {
    EmisorNMEA emisor(com2);
    TPuertoCom com;
    TEventoGPSMonitor monitor;
    TDatosVersionGPS version;
    TErrorPr error;
    ASSERT_TRUE(lista.ConectaL(monitor, version, ORDEN_TIEMPO_REAL, 0, com, true, error, &a))
        << error.mensaje.c_str();
    EXPECT_STREQ(version.version.c_str(), "NMEA");
    EXPECT_STREQ(version.nombre_protocolo.c_str(), "NMEA");
    // The version keeps the requested port, -101 for a scan. The port that answered goes to
    // puerto_encontrado, where 1 is the second entry, com2.
    EXPECT_EQ(version.puerto, -101);
    EXPECT_EQ(a.puerto_encontrado, 1);
    EXPECT_STREQ(com.version_dispositivo.c_str(), "NMEA");
  }
  // The receiver is gone: the scan starts at the port that answered, goes round once and
  // gives up for now, telling each port it moves to.
  a.protocolo = RANURA_NMEA;
  TPuertoCom com;
  SinkPrueba sink;
  TEventoGPSMonitor monitor(&sink, nullptr);
  TDatosVersionGPS version;
  TErrorPr error;
  EXPECT_FALSE(lista.ConectaL(monitor, version, ORDEN_TIEMPO_REAL, 0, com, true, error, &a));
  EXPECT_STREQ(error.mensaje.c_str(), Texto_Idioma("Comunicaciones", 63).c_str());
  // The text is the same as for a scan with no ports at all, but that one is not recoverable. With
  // ports present, a receiver may still turn up.
  EXPECT_TRUE(error.recuperable);
  // The scan starts at COM2, which answered last time, and sends no message for it. It then moves
  // to COM3, wraps round to COM1 and stops before reaching COM2 again.
  EXPECT_EQ(sink.Mensajes(), (std::vector<std::string>{Formato(12, "s", "COM3"), Formato(12, "s", "COM1")}));
}

// A protocol that takes USB receivers and knows any device that is on an open port.
class ProtocoloUsb : public TProtocolo {
 public:
  ProtocoloUsb() : TProtocolo("USB test", "USB") {}
  bool ConectaP(TEventoGPSMonitor&, TPuertoCom& com, TDatosVersionGPS& version, int, bool, TErrorPr&) override {
    // Leaves the number of the open port in the version text, so the test can tell which port the
    // scan had open when the protocol was tried.
    version.version << "on " << com.puerto;
    return true;
  }
  int Baudios(TPuertoCom*, int) override { return 9600; }
  bool Acepta_USB() const override { return true; }
  bool Es_Protocolo_Servidor() override { return false; }
};

TEST_F(ListaProtocolos, AScanWithAUsbProtocolTriesUsbFirstThenTheSerialPorts) {
  PtyPrueba com1;
  PuertosPrueba puertos(com1.ruta);  // no USB receiver here
  TConfigPuerto a = Ajustes(-101, lista.Anyade(new ProtocoloUsb));
  TPuertoCom com;
  SinkPrueba sink;
  TEventoGPSMonitor monitor(&sink, nullptr);
  TDatosVersionGPS version;
  TErrorPr error;
  ASSERT_TRUE(lista.ConectaL(monitor, version, ORDEN_TIEMPO_REAL, 0, com, true, error, &a)) << error.mensaje.c_str();
  EXPECT_STREQ(version.version.c_str(), "on 0");
  EXPECT_EQ(version.puerto, -101);
  EXPECT_EQ(a.puerto_encontrado, 0);
  // COM1 is announced although it is the first serial port, because the scan began at USB and had
  // to move on to it.
  EXPECT_EQ(sink.Mensajes(), std::vector<std::string>{Formato(12, "s", "COM1")});
}

}  // namespace
