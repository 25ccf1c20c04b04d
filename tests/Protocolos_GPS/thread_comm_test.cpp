// One order of the communications thread run as a slow process, as the facade runs it: the
// outcome and final text of the orders, the questions put to the user on the main thread
// while the worker waits, auto-detection of receivers on pseudo-terminals, and the drives a
// volume holds.
#include "Protocolos_GPS/thread_comm.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/protocolo_magellan.h"
#include "Protocolos_GPS/protocolos.h"
#include "tests/ModulosComunes/config/EntornoConfig.h"
#include "tests/Protocolos_GPS/emisor_nmea_prueba.h"
#include "tests/Protocolos_GPS/protocolo_registrado_prueba.h"

using namespace varno_test;

namespace {

// A device without a serial link: it answers what the test sets and notes what it is asked.
class ProtocoloFalso : public TProtocolo {
 public:
  // The first name is the one Usa_Protocolo looks up in LProtocolos; it has to stay equal to the
  // text the fixture passes.
  ProtocoloFalso() : TProtocolo("Falso_comm", "FAL") {}
  int Baudios(TPuertoCom*, int) override { return -1; }
  bool Es_Protocolo_Servidor() override { return false; }
  // With no serial port to open, the orders run to their end on a machine without any device.
  bool UsarPuertoSerie() override { return false; }
  // The question itself succeeds every time; only the presence of a position varies, and that is
  // what decides the clock order. It writes to the last fix without looking, so the caller must
  // pass at least one.
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom&, bool, TErrorPr&, TEventoGPSMonitor&) override {
    fixes.Ultimo().tiene_posicion = con_posicion;
    return true;
  }
  void Obten_Lista_Tracks_Disponibles(TPuertoCom&, TVectorTracksDisp& lista) override {
    for (size_t i = 0; i < tracks_disp.size(); i++) {
      auto* t = new TTracksDisp;
      t->nombre = tracks_disp[i].c_str();
      t->indice = (int)i;
      lista.Anyade(*t);
    }
  }
  // Only notes which track was asked for and leaves the list alone, so the names a test finds
  // there afterwards come from the code under test.
  void Bajar_Track(TEventoGPSMonitor&, VectorP<TVolGPS>&, TPuertoCom&, bool, int n) override { descargas.push_back(n); }
  void Apaga_GPS(TPuertoCom&) override { apagados++; }

  bool con_posicion = true;
  std::vector<std::string> tracks_disp;
  std::vector<int> descargas;
  int apagados = 0;
};

// Does not own the object. SetUp points it at the fixture's protocol and TearDown clears it, so
// Falso() may be called only between the two.
ProtocoloFalso* falso_actual = nullptr;  // the running test's, registered by its fixture
ProtocoloFalso& Falso() { return *falso_actual; }

// What the main thread saw of the boxes and questions.
struct Visto {
  // Atomic because a box raised from a wrong thread must still be counted correctly. The texts are
  // plain strings and are read once the order has ended.
  std::atomic<int> cajas{0}, fuera_hilo_principal{0};
  std::string texto, titulo;
  int respuesta_radios = -1;  // -1: cancel
} visto;

// Takes the place of the real box and answers 1. A call from outside the main thread is counted
// and not stopped, so the test can report it at the end.
int Caja(void*, const char* texto, const char* titulo, int, int, TCallbackVarno*) {
  visto.cajas++;
  if (!TThreadQRB::InMainThreadNow()) visto.fuera_hilo_principal++;
  visto.texto = texto;
  visto.titulo = titulo;
  return 1;
}

// A negative answer stands for cancel: the result is false, though elegido is written all the
// same.
bool Radios(const Vector<DString>&, int& elegido, const char*, const char*) {
  if (!TThreadQRB::InMainThreadNow()) visto.fuera_hilo_principal++;
  elegido = visto.respuesta_radios;
  return visto.respuesta_radios >= 0;
}

// The runner's window that only "puts up" a window: jobs run on the worker thread and the
// runner's own wait serves the main thread's queue.
bool Ventana_Comm(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }

class ThreadComm : public ::testing::Test {
 protected:
  // The final texts are told apart by their wording: the real dictionary.
  static void SetUpTestSuite() {
    // The dictionary pointer is global; the former one is kept and put back when the suite ends.
    guardado = PtrIdiomaDef;
    // Has to exist before the dictionary is built, since loading it is what writes the cache.
    varno_test::EntornoConfig entorno;  // the dictionary's cache goes to a folder of its own
    // Static because PtrIdiomaDef keeps its address for the whole suite, long after this function
    // has returned.
    static TIdiomaDefGPS d((varno_test::DataDir() + "/idioma.def").c_str());
    PtrIdiomaDef = &d;
    DString error;
    Inicia_Idioma_Varnoxis(error);
  }
  static void TearDownTestSuite() {
    PtrIdiomaDef = guardado;
    Enlaza_Textos_Idioma(nullptr);
  }
  static TIdiomaDefGPS* guardado;
  // Kept before SetUp, which some tests call again for each of their cases.
  ThreadComm() {
    // The constructor runs once for each test. A copy taken in SetUp would, from the second call
    // on, hold the fake protocol's port, and TearDown would put that back as if it were the
    // user's.
    antes = Config.Puertos[0];
    antes1 = Config.Puertos[1];
  }
  // Doubles as the reset between the cases of one test. It leaves the last box's text and title
  // and the radio answer as they are: tests set the answer after calling it, and one reads the
  // text after later cases have run.
  void SetUp() override {
    Carga_Tabla_Datums();
    // Comes before the lines below, as Falso() goes through this pointer.
    falso_actual = falso.get();
    Usa_Protocolo("Falso_comm", 0);
    visto.cajas = 0;
    visto.fuera_hilo_principal = 0;
    Falso().con_posicion = true;
    Falso().tracks_disp.clear();
    Falso().descargas.clear();
    Falso().apagados = 0;
    SetCallbackProcesosLentos(Ventana_Comm, Caja, nullptr);
    Enlaza_Pregunta_Radios(Radios);
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    Enlaza_Pregunta_Radios(nullptr);
    Config.Puertos[0] = antes;
    Config.Puertos[1] = antes1;
    falso_actual = nullptr;
  }
  // Fills the first port's settings as a saved configuration would. The protocol's slot is found
  // by name, so the name must already be registered in LProtocolos.
  static void Usa_Protocolo(const char* nombre, int puerto) {
    Config.Puertos[0].nombre_protocolo = nombre;
    Config.Puertos[0].protocolo = LProtocolos.BuscaNom(nombre);
    Config.Puertos[0].puerto = puerto;
    Config.Puertos[0].velocidad = -1;
  }

  // Registered for as long as the fixture lives, so repeated calls of SetUp within a test find the
  // same object.
  ProtocoloRegistrado<ProtocoloFalso> falso;
  TConfigPuerto antes{nullptr}, antes1{nullptr};
};

TIdiomaDefGPS* ThreadComm::guardado = nullptr;

TEST_F(ThreadComm, OrdersEndWithTheirOutcomeAndText) {
  // The clock order succeeds with text 48 when the device has a position and fails with text 49
  // when it has none. An order that is not handled counts as a success, after one box.
  struct Caso {
    int orden;
    bool con_posicion;
    bool ok;
    int texto;  // Comunicaciones text, -1 none
    int cajas;
    int apagados;
  } const casos[] = {
      {ORDEN_PONER_EN_HORA, true, true, 48, 0, 0},
      {ORDEN_PONER_EN_HORA, false, false, 49, 0, 0},
      {ORDEN_APAGAR, true, true, -1, 0, 1},
      {13, true, true, -1, 1, 0},  // not handled: a box, and done
      {ORDEN_TIEMPO_REAL, true, true, -1, 0, 0},
  };
  for (const Caso& c : casos) {
    SetUp();
    Falso().con_posicion = c.con_posicion;
    // Taken before the order and compared after it: setting the hour must report success without
    // moving this computer's clock. Three seconds allow for a slow run.
    const time_t reloj = time(nullptr);
    const bool ok = Protocolos.Comanda(c.orden, nullptr);
    EXPECT_EQ(ok, c.ok) << c.orden;
    const std::string esperado = c.texto < 0 ? "" : Texto_Idioma("Comunicaciones", c.texto).c_str();
    EXPECT_STREQ(Protocolos.Texto_Resultado().c_str(), esperado.c_str()) << c.orden;
    // If the dictionary lacked the text, an empty expected value would match an empty result and
    // the case would prove nothing.
    if (c.texto >= 0) EXPECT_FALSE(esperado.empty());
    EXPECT_EQ(visto.cajas.load(), c.cajas) << c.orden;
    EXPECT_EQ(Falso().apagados, c.apagados) << c.orden;
    EXPECT_EQ(visto.fuera_hilo_principal.load(), 0) << c.orden;
    EXPECT_LE(std::abs((long long)(time(nullptr) - reloj)), 3) << "the clock is left alone";
  }
  // Left by the order that was not handled. The case after it raises no box, and SetUp does not
  // clear the text, so it can still be read here.
  EXPECT_EQ(visto.texto, "mensaje no tratado");
  EXPECT_EQ(visto.titulo, "Run");
}

TEST_F(ThreadComm, TheTrackChoiceIsAskedOnTheMainThread) {
  // On entry -2 asks for the names of all tracks, -1 lets the user choose, and 0 or more is a
  // track already chosen. In the second row the user picks 1 of A, B and C: track 1 is downloaded
  // and indice comes back as 1. With nothing on offer the device is asked for -1 itself.
  struct Caso {
    int indice;
    std::vector<std::string> disp;
    int respuesta;  // of the question; -1 cancel
    bool ok;
    std::vector<int> descargas;
    // In the rows that do not ask for all, the list ends with one track without a name, even after
    // a cancel.
    std::vector<std::string> tracks;  // the list's names afterwards
    int indice_final;
  } const casos[] = {
      {-2, {"A", "B", "C"}, -1, true, {}, {"A", "B", "C"}, -2},  // all: named, nothing downloaded
      {-1, {"A", "B", "C"}, 1, true, {1}, {""}, 1},
      {-1, {"A", "B"}, -1, false, {}, {""}, -1},                 // cancelled: nothing sent
      {-1, {}, -1, true, {-1}, {""}, -1},                        // no list: no question
      {2, {"A"}, -1, true, {2}, {""}, 2},
  };
  for (const Caso& c : casos) {
    SetUp();
    Falso().tracks_disp = c.disp;
    visto.respuesta_radios = c.respuesta;
    auto lista_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& lista = *lista_propio;
    // A copy, since Bajar_Track writes the chosen index back into it.
    int indice = c.indice;
    EXPECT_EQ(Protocolos.Bajar_Track(lista, true, indice), c.ok) << c.indice << " " << c.respuesta;
    EXPECT_EQ(Falso().descargas, c.descargas);
    EXPECT_EQ(indice, c.indice_final);
    std::vector<std::string> nombres;
    for (int i = 0; i < lista.Numero(); i++) {
      // c_str() may give null for a track without a name, and a std::string cannot be made from
      // null.
      nombres.push_back(volgps_prueba::nombre(lista[i]).c_str() ? volgps_prueba::nombre(lista[i]).c_str() : "");
      // When only the names are fetched, each track must remember its place on the device, so that
      // it can be downloaded later.
      if (c.indice == -2) EXPECT_EQ(volgps_prueba::indice_gps(lista[i]), i);
    }
    EXPECT_EQ(nombres, c.tracks);
    EXPECT_EQ(visto.fuera_hilo_principal.load(), 0);
  }
  // A cancelled choice ends with the cancel text.
  SetUp();
  Falso().tracks_disp = {"A", "B"};
  visto.respuesta_radios = -1;
  auto lista_propio = volgps_prueba::Nueva_Lista();
  VectorP<TVolGPS>& lista = *lista_propio;
  int indice = -1;
  EXPECT_FALSE(Protocolos.Bajar_Track(lista, true, indice));
  EXPECT_STREQ(Protocolos.Texto_Resultado().c_str(), Texto_Idioma("Comunicaciones", 8).c_str());
}

// A window that listens answers the track choice by writing the answer cell from its own
// thread; only the identification order leaves the connection without a final message.
class SinkRespuesta : public TEventoGPS {
 public:
  // The choice message brings the address of the answer cell in a and the tracks on offer in b.
  // The list is counted before Libera_Mensaje, which may free what the message carries.
  void Post_Message(unsigned m, uintptr_t a, uintptr_t b) override {
    if (m == TEventoGPS::MSG_FIN) fines++;
    if (m == TEventoGPS::MSG_ELIGE_TRACK) {
      auto* celda = reinterpret_cast<std::atomic<int>*>(a);
      opciones = reinterpret_cast<TVectorTracksDisp*>(b)->Numero();
      // Answers from another thread after 150 ms, so the worker is really kept waiting. By then
      // Post_Message has returned, so the cell has to stay valid until it is written.
      hilos.emplace_back([celda, this] {
        usleep(150000);
        celda->store(respuesta);
      });
    }
    TEventoGPS::Libera_Mensaje(m, a, b);
  }
  void Post_MessageNew(unsigned m, uintptr_t a, uintptr_t b) override { Post_Message(m, a, b); }
  // The threads use this object, and destroying a std::thread that was not joined ends the
  // program, so all are joined before the members go.
  ~SinkRespuesta() override {
    for (auto& h : hilos) h.join();
  }
  int fines = 0, opciones = 0, respuesta = 0;
  std::vector<std::thread> hilos;
};

TEST_F(ThreadComm, AListeningWindowAnswersTheChoiceAndTheIdentificationOrderEndsQuietly) {
  // In the answer cell -2 means cancel, while as the index of a request it means all tracks. The
  // cancelled row still gets its final message but downloads nothing.
  struct Caso {
    int orden, respuesta;
    bool ok;
    int fines;
    std::vector<int> descargas;
  } const casos[] = {
      {ORDEN_BAJAR_TRACKS, 1, true, 1, {1}},
      {ORDEN_BAJAR_TRACKS, -2, false, 1, {}},  // the window's cancel
      {ORDEN_PRUEBA_TIEMPO_REAL, 0, true, 0, {}},
  };
  for (const Caso& c : casos) {
    SetUp();
    Falso().tracks_disp = {"A", "B", "C"};
    // Declared before the monitor and the order that post to it, so it is destroyed after both.
    SinkRespuesta sink;
    sink.respuesta = c.respuesta;
    TEventoGPSMonitor m(&sink, nullptr);
    auto lista_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& lista = *lista_propio;
    TPeticionTracks peticion;
    peticion.tracks = &lista;
    peticion.indice = -1;
    TThreadComm hilo(m, c.orden, &peticion, 0);
    // Called directly and not started as a thread, so the order has ended when its result is read
    // on the next line.
    hilo.Execute();
    EXPECT_EQ(hilo.Exito(), c.ok) << c.orden << " " << c.respuesta;
    EXPECT_EQ(sink.fines, c.fines);
    EXPECT_EQ(Falso().descargas, c.descargas);
    // Only the track order offers a list; for the identification order opciones would stay 0.
    if (c.orden == ORDEN_BAJAR_TRACKS) EXPECT_EQ(sink.opciones, 3);
  }
}

TEST_F(ThreadComm, TheRealTimeTestReportsTheIdentification) {
  DString texto;
  EXPECT_TRUE(Protocolos.TestGPSMovingMap(texto));
  EXPECT_STREQ(texto.c_str(), "!!!!");  // what a protocol that cannot identify devices says
}

// The descriptors the process holds open.
int Descriptores() {
  // The handle opened to list the folder is counted too. It is there on each call, so compare two
  // results and do not rely on the number itself.
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) n += e.path().filename() != ".";
  return n;
}

TEST_F(ThreadComm, TheIdentificationOrderLeavesItsPortConnectedUntilTheNextOrderAndNoPositionGoesOut) {
  PtyPrueba pty;
  PuertosPrueba puertos(pty.ruta);
  Usa_Protocolo("NMEA", 0);
  // The fixture restores the ports but not this timeout, so the test keeps it and puts it back at
  // its end.
  const int espera = Config.com.Comm_NNEA_Timeout.Get();
  Config.com.Comm_NNEA_Timeout = 1000;
  int antes = 0;
  {
    // The block ends the sender before the port is looked at, so afterwards nothing but the test's
    // own sentence arrives on the line.
    EmisorNMEA emisor(pty);
    ASSERT_TRUE(Protocolos.Poner_en_Hora()) << Protocolos.Texto_Resultado().c_str();  // the runner is warm
    // Taken after one full order, so whatever the runner opens on first use is already in the
    // count.
    antes = Descriptores();
    DString texto;
    ASSERT_TRUE(Protocolos.TestGPSMovingMap(texto)) << texto.c_str();
  }
  TPuertoCom* puerto = Protocolos.Puerto_Prueba();
  ASSERT_NE(puerto, nullptr);
  EXPECT_GE(puerto->handle, 0);
  // The one extra descriptor is the port left connected.
  EXPECT_EQ(Descriptores(), antes + 1);
  // Still connected: what the receiver sends now reaches it.
  DString bytes;
  // Throws away what the sender left behind; otherwise an old $GPGGA could pass for the one
  // written next.
  puerto->Vacia_Buffers(true);
  pty.Escribe("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n");
  EXPECT_GT(puerto->recibe(1000, bytes, 200, false), 0);
  EXPECT_NE(std::string(bytes.c_str()).find("$GPGGA"), std::string::npos);
  // The next order closes it before it runs, once.
  {
    EmisorNMEA emisor(pty);
    EXPECT_TRUE(Protocolos.Poner_en_Hora()) << Protocolos.Texto_Resultado().c_str();
  }
  EXPECT_EQ(Protocolos.Puerto_Prueba(), nullptr);
  EXPECT_EQ(Descriptores(), antes);
  {
    EmisorNMEA emisor(pty);
    DString texto;
    ASSERT_TRUE(Protocolos.TestGPSMovingMap(texto)) << texto.c_str();
  }
  Protocolos.Cierra_Puerto_Prueba();
  // Closing a second time must change nothing: the count below is still the starting one.
  Protocolos.Cierra_Puerto_Prueba();
  EXPECT_EQ(Descriptores(), antes);
  // There is no position output: a fix goes nowhere.
  Vector<TDatosGPSActual> fixes;
  TDatosGPSActual fix;
  fix.tiene_posicion = true;
  fixes.Anyade(fix);
  // Filled beforehand to show that the refusal leaves the caller's text untouched.
  DString error("previous");
  EXPECT_FALSE(Protocolos.Envia_Posicion_NMEA(fixes, error, true));
  EXPECT_STREQ(error.c_str(), "previous");
  EXPECT_EQ(pty.Lee(100), "");
  // A failed identification keeps no port.
  Config.Puertos[0].puerto = 7;
  DString texto;
  // The list holds a single port, number 0, so port 7 cannot be opened and the identification
  // fails.
  EXPECT_FALSE(Protocolos.TestGPSMovingMap(texto));
  EXPECT_EQ(Protocolos.Puerto_Prueba(), nullptr);
  EXPECT_EQ(Descriptores(), antes);
  Config.com.Comm_NNEA_Timeout = espera;
}

TEST_F(ThreadComm, ClockOrderOnAnNmeaReceiver) {
  PtyPrueba pty;
  PuertosPrueba puertos(pty.ruta);
  // Keeps sending for the whole test, so the order finds sentences with a position whenever it
  // reads.
  EmisorNMEA emisor(pty);
  Usa_Protocolo("NMEA", 0);
  const int espera = Config.com.Comm_NNEA_Timeout.Get();
  Config.com.Comm_NNEA_Timeout = 1000;
  const time_t reloj = time(nullptr);
  EXPECT_TRUE(Protocolos.Poner_en_Hora()) << Protocolos.Texto_Resultado().c_str();
  EXPECT_STREQ(Protocolos.Texto_Resultado().c_str(), Texto_Idioma("Comunicaciones", 48).c_str());
  EXPECT_LE(std::abs((long long)(time(nullptr) - reloj)), 5);
  Config.com.Comm_NNEA_Timeout = espera;
}

// SiRF frames as a receiver keeps sending them (a navigation message with negative
// coordinates: many bytes with the top bit set).
void Emite_Sirf(const PtyPrueba& pty, std::atomic<bool>& fin) {
  std::string payload = {2};
  // The first byte is 0x80. From i = 37 on, i * 7 no longer fits in a byte (37 * 7 = 259) and the
  // cast keeps the low eight bits, but bit 7 stays set through the OR.
  for (int i = 0; i < 40; i++) payload += (char)(0x80 | (i * 7));
  unsigned suma = 0;
  // Read as unsigned char: where char is signed, these bytes would be added as negative numbers
  // and spoil the checksum.
  for (unsigned char b : payload) suma += b;
  std::string trama = "\xA0\xA2";
  // Added as a char, since a zero inside a string literal would end the text there. With 41 bytes
  // of payload the high byte of the length is 0 and the low byte 41.
  trama += (char)0;
  trama += (char)payload.size();
  trama += payload;
  // The checksum has 15 bits, so the top bit of its high byte is cleared.
  trama += (char)((suma >> 8) & 0x7F);
  trama += (char)(suma & 0xFF);
  trama += "\xB0\xB3";
  while (!fin.load()) {
    pty.Escribe(trama);
    usleep(250000);  // a pause longer than the reader's gap between bytes ends each read
  }
}

TEST_F(ThreadComm, AutodetectFindsNmeaAndSirfPeersAndSavesThem) {
  PtyPrueba nmea, sirf;
  // With both peers listed, the first port that answers wins, so the same two paths in the other
  // order give the other protocol. Each time the result is port 0, the first of the list.
  struct Caso {
    std::string puertos;
    bool encontrado;
    int puerto;
    const char* nombre;
  } const casos[] = {
      {nmea.ruta, true, 0, "NMEA"},
      {sirf.ruta + ";" + nmea.ruta, true, 0, "Sirf"},
      {nmea.ruta + ";" + sirf.ruta, true, 0, "NMEA"},
      {"", false, 0, ""},  // no port at all
  };
  EmisorNMEA emisor(nmea);
  std::atomic<bool> fin{false};
  // Shares sirf and fin with the test by reference; fin is set and the thread joined at the end,
  // before either is destroyed.
  std::thread hilo_sirf([&] { Emite_Sirf(sirf, fin); });
  for (const Caso& c : casos) {
    PuertosPrueba puertos(c.puertos);
    int puerto = -1, velocidad = 0;
    DString nombre, error;
    EXPECT_EQ(Protocolos.Autodetect(puerto, nombre, velocidad, error), c.encontrado) << c.puertos;
    if (c.encontrado) {
      EXPECT_EQ(puerto, c.puerto);
      EXPECT_STREQ(nombre.c_str(), c.nombre);
      EXPECT_EQ(velocidad, 4800);
    } else {
      EXPECT_STREQ(error.c_str(), Texto_Idioma("Comunicaciones", 62).c_str());
    }
  }
  {
    // A USB receiver is tried before the ports listed after it.
    PuertosPrueba puertos(nmea.ruta);
    // The link makes the SiRF peer look like a USB receiver although the list names only the NMEA
    // port. Its result, port 0 and Sirf, shows that it was placed ahead of the list.
    ASSERT_EQ(symlink(sirf.ruta.c_str(), puertos.Dev("ttyUSB0").c_str()), 0);
    int puerto = -1, velocidad = 0;
    DString nombre, error;
    ASSERT_TRUE(Protocolos.Autodetect(puerto, nombre, velocidad, error));
    EXPECT_EQ(puerto, 0);
    EXPECT_STREQ(nombre.c_str(), "Sirf");
  }
  {
    PuertosPrueba puertos(sirf.ruta + ";" + nmea.ruta);
    // Set to another number first, so the 0 found afterwards must have been saved by the
    // detection.
    Config.Puertos[1].puerto = 3;
    DString texto;
    ASSERT_TRUE(Protocolos.AutodetectAndSave(1, texto));
    EXPECT_EQ(Config.Puertos[1].puerto, 0);
    EXPECT_EQ(Config.Puertos[1].velocidad, 4800);
    EXPECT_STREQ(Config.Puertos[1].nombre_protocolo.c_str(), "Sirf");
    // Name and slot are saved together and have to agree.
    EXPECT_EQ(Config.Puertos[1].protocolo, LProtocolos.BuscaNom("Sirf"));
    DString esperado = Texto_Idioma("Comunicaciones", 61);
    esperado << " 1";
    EXPECT_STREQ(texto.c_str(), esperado.c_str());
  }
  fin = true;
  hilo_sirf.join();
}

TEST_F(ThreadComm, WaypointDownloadFromAReceiverEmulator) {
  // The emulator is a Python script, so the test can only run where python3 is found.
  VARNO_REQUIRE_TOOL("python3");
  TempDir dir;
  // Runs the emulator in the background and keeps its process number in a file, as the shell that
  // started it is gone when Run returns. The emulator writes the path of its terminal to "path".
  varno_test::Run("python3 '" + varno_test::SourceDir() + "/tests/Protocolos_GPS/emuladores/receptor_magellan.py' '" + dir.file("path") +
      "' '" + dir.file("log") + "' normal >/dev/null 2>&1 & echo $! > '" + dir.file("pid") + "'");
  int pid = 0;
  std::ifstream(dir.file("pid")) >> pid;
  // The emulator starts on its own time, so the test waits for the file before it reads the
  // terminal's path.
  varno_test::Espera_Hasta([&] { return access(dir.file("path").c_str(), 0) == 0; });
  std::string ruta;
  std::ifstream(dir.file("path")) >> ruta;
  ASSERT_FALSE(ruta.empty());
  PuertosPrueba puertos(ruta);
  Usa_Protocolo("Magellan", 0);
  auto* magellan = dynamic_cast<TProtocoloMagellan*>(LProtocolos.Protocolo(RANURA_MAGELLAN));
  ASSERT_NE(magellan, nullptr);
  // The protocol object is shared by the whole program: its timeout is shortened for this download
  // only and put back after it.
  const int espera = magellan->timeout_rx;
  magellan->timeout_rx = 100;
  TBalizas fichero(nullptr);
  EXPECT_TRUE(Protocolos.Bajar_Balizas(fichero)) << Protocolos.Texto_Resultado().c_str();
  EXPECT_EQ(fichero.Numero(), 3);
  magellan->timeout_rx = espera;
  // If the number could not be read, pid is 0, and kill(0) would signal the test's own process
  // group.
  if (pid > 0) kill(pid, SIGTERM);
}

TEST(SmellDriveGPS, WhatAVolumeHolds) {
  struct Caso {
    // Path on the volume and the text to write there. With both gps.ini files present the Quelby
    // one decides, and a RegInfo.ini is told apart by its text: a unit type gives 2, Android gives
    // 1.
    std::vector<std::pair<std::string, std::string>> ficheros;
    int tipo;
    const char* fichero;  // relative to the volume; "" none
  } const casos[] = {
      {{{"Quelby/gps.ini", "[a]\n"}, {"Oskavi/gps.ini", "[a]\n"}}, 1, "Quelby/gps.ini"},
      {{{"QuelbyData/RegInfo.ini", "unittype=card\ndevid=X\n"}}, 2, ""},
      {{{"QuelbyData/RegInfo.ini", "os=Android\n"}}, 1, "QuelbyData/RegInfo.ini"},
      {{{"Oskavi/gps.ini", "[a]\n"}}, 5, ""},
      {{{"QuelbyOEM/gps.ini", "[a]\n"}}, 7, ""},
      {{{"notes.txt", "x"}}, 0, ""},
  };
  // This test has no fixture to register anything, so the list of protocols is set up here before
  // the facade uses it.
  LProtocolos.Init();
  for (const Caso& c : casos) {
    TempDir vol;
    for (const auto& f : c.ficheros) {
      varno_test::Run("mkdir -p \"$(dirname '" + vol.file(f.first) + "')\"");
      WriteFile(vol.file(f.first), f.second);
    }
    TStringNomFitx fichero("");
    EXPECT_EQ(Protocolos.SmellDriveGPS(vol.path().c_str(), fichero), c.tipo) << c.ficheros[0].first;
    // Here a path comes back only for type 1; for the card and the other programs the type is told
    // and the name stays empty.
    EXPECT_STREQ(fichero.c_str(), *c.fichero ? vol.file(c.fichero).c_str() : "") << c.ficheros[0].first;
  }
}

}  // namespace
