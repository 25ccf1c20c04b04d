// The Log-it family of track loggers: what each offers, the owner and erase commands, and the
// MuzzyLogger's track list against an emulated logger on a pseudo-terminal.
#include "Protocolos_GPS/protocolo_logit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// Checks the protocol classes from two sides: by the values their calls leave behind, and by the
// lines an emulated logger says it received. The emulator is a Python process in the background,
// and it meets the tests through files in a temporary folder: its pid, the path of its device and
// its log. The path must be there before the port can open, so a test asserts abierto before it
// uses puerto. The speeds, the name field and the check value need no emulator.
class Registrador {
 public:
  explicit Registrador(const std::string& args) {
    // The & lets the shell end while the emulator runs on. $! is the pid of that background
    // process, saved to a file because the destructor needs it later.
    Run("python3 '" + varno_test::SourceDir() + "/tests/Protocolos_GPS/emuladores/registrador_logit.py' '" + dir.path() +
        "' " + args + " >/dev/null 2>&1 & echo $! > '" + dir.file("pid") + "'");
    std::ifstream(dir.file("pid")) >> pid;
    varno_test::Espera_Hasta([&] { return access(dir.file("path").c_str(), 0) == 0; });
    std::string ruta;
    std::ifstream(dir.file("path")) >> ruta;
    puerto.SetDispositivo(ruta.c_str());
    // At the NMEA speed: going back to NMEA output then leaves the link alone.
    abierto = !ruta.empty() && puerto.Init(0, 4800, false);
  }
  ~Registrador() {
    puerto.Cierra();
    // A pid that could not be read stays 0, and kill with 0 would signal the whole process group
    // of the test.
    if (pid > 0) kill(pid, SIGTERM);
  }
  // The lines the logger received, once the count of them has arrived.
  std::vector<std::string> Lineas(size_t al_menos) {
    std::vector<std::string> r;
    varno_test::Espera_Hasta([&] {
      // Each poll reads the log from its start, so the lines of the poll before must go or they
      // would count twice.
      r.clear();
      std::ifstream f(dir.file("log"));
      for (std::string l; std::getline(f, l);) r.push_back(l);
      return r.size() >= al_menos;
    }, 120, 20);
    return r;
  }
  TempDir dir;
  int pid = 0;
  TPuertoCom puerto;
  bool abierto = false;
};

}  // namespace

TEST(ProtocoloLogIt, SpeedsAndCountsOfEachLogger) {
  TProtocolo_Log_It logit;
  TProtocolo_Tracklogger tracklogger;
  TProtocolo_MuzzyLogger muzzy;
  struct {
    TProtocolo_Log_It* p;
    std::vector<int> velocidades;
  } casos[] = {{&logit, {4800, 19200, 38400, 57600}},
               {&tracklogger, {4800, 19200, 38400, 57600, 115200}},
               {&muzzy, {4800, 19200, 38400, 57600}}};
  for (auto& c : casos) {
    SCOPED_TRACE(c.p->Nom3().c_str());
    Vector<int> v(4, 4);
    int defecto = 0;
    DString nota;
    c.p->Obten_Velocidades(v, defecto, nota);
    ASSERT_EQ(v.Numero(), (int)c.velocidades.size());
    for (int i = 0; i < v.Numero(); i++) EXPECT_EQ(v[i], c.velocidades[i]);
    EXPECT_EQ(defecto, 57600);
    // Every speed offered stays; any other becomes the default.
    for (int pedida : {1200, 4800, 9600, 19200, 38400, 57600, 115200}) {
      // Verifica_Velocidad_Tracks changes its argument in place, so pedida is kept for the
      // comparison. 115200 stays with the Tracklogger and becomes 57600 with the other two; 9600
      // becomes 57600 with all three.
      int s = pedida;
      c.p->Verifica_Velocidad_Tracks(s);
      bool ofrecida = false;
      for (int o : c.velocidades) ofrecida |= o == pedida;
      EXPECT_EQ(s, ofrecida ? pedida : 57600) << pedida;
    }
    EXPECT_FALSE(c.p->Reintenta_Download_Track(100));
    EXPECT_EQ(c.p->Total_Paquetes(nullptr, 0), 32000);
    EXPECT_EQ(c.p->Total_Paquetes(nullptr, 3), 32000);
    bool rx = true, tx = true;
    c.p->Obten_Depende_Datums(rx, tx);
    EXPECT_FALSE(rx || tx);
    EXPECT_TRUE(c.p->Admites_Bajar_Track() && c.p->Admites_Borrar_Track() && c.p->Admites_Nombre_Usuario());
    EXPECT_FALSE(c.p->Admites_MovingMap() || c.p->Admites_Enviar_Track() || c.p->Admites_Bajar_Balizas() ||
                 c.p->Admites_Enviar_Balizas() || c.p->Admites_Bajar_Rutas() || c.p->Admites_Enviar_Rutas());
    TEventoGPSMonitor m;
    TPuertoCom puerto;
    try {
      c.p->Bajar_Balizas(m, *(TBalizas*)nullptr, puerto);
      ADD_FAILURE() << "waypoint download accepted";
    } catch (const TErrorPr& e) {
      EXPECT_STREQ(e.mensaje.c_str(), "NOP");
      EXPECT_FALSE(e.recuperable);
      EXPECT_STREQ(e.datos.c_str(), "");
    }
  }
}

TEST(ProtocoloLogIt, OwnerNameFieldIsNineCharacters) {
  struct {
    const char* nombre;
    const char* campo;
  } casos[] = {{"ABC", "ABC      "}, {"ABCDEFGHIJKL", "ABCDEFGHI"}, {"NINE CHRS", "NINE CHRS"}, {"", "         "}};
  // Short names are filled with spaces and long ones cut: "ABC" gains six spaces, "ABCDEFGHIJKL"
  // loses "JKL", and an empty name gives nine spaces.
  for (auto& c : casos) EXPECT_STREQ(TProtocolo_Log_It::Campo_Nombre(c.nombre).c_str(), c.campo) << c.nombre;
}

TEST(ProtocoloLogIt, OwnerAndEraseCommandsReachTheLogger) {
  Registrador r("0");
  ASSERT_TRUE(r.abierto);
  TProtocolo_Log_It p;
  p.pausa_borrado_ms = 0;
  p.Set_Nombre_Usuario("ABC", r.puerto);
  p.Borra_Track(r.puerto);
  std::vector<std::string> l = r.Lineas(2);
  std::vector<std::string> ordenes;
  for (auto& x : l)
    if (x.rfind("$PMLR,06,", 0) != 0) ordenes.push_back(x);
  ASSERT_EQ(ordenes.size(), 2u);
  EXPECT_EQ(ordenes[0], "$PMLR,IDGPS,01,ABC      ,-------,*00");
  // The last field is the sum of the characters before it: "$PMLR,99,00," adds up to 693, which is
  // 02B5 in hexadecimal. The owner command ends in a plain *00 instead.
  EXPECT_EQ(ordenes[1], "$PMLR,99,00,02B5");
}

TEST(ProtocoloLogIt, MuzzyLoggerListsItsTracks) {
  // Years from 50 on are of the last century.
  const std::string fin_2009 = "2009-12-31 23:59:59", en_1950 = "1950-01-01 00:00:00";
  struct {
    const char* args;
    std::vector<std::string> textos;  // of the entries appended, indexes 1 onward
  } casos[] = {{"1", {}},
               {"3", {fin_2009, en_1950, "2026-01-01 08:30:00"}},
               {"3 other", {fin_2009, "?????", "2026-01-01 08:30:00"}}};
  for (auto& c : casos) {
    SCOPED_TRACE(c.args);
    Registrador r(c.args);
    ASSERT_TRUE(r.abierto);
    TProtocolo_MuzzyLogger p;
    p.timeout_rx = 30;  // the line reader waits this long once more after a short line
    TVectorTracksDisp lista;
    // An entry already in the list shows that the tracks are appended. It takes position 0, so
    // track i lands at i + 1, the same number as its indice.
    TTracksDisp* previa = new TTracksDisp;
    previa->nombre = "kept";
    lista.Anyade(*previa);
    p.Obten_Lista_Tracks_Disponibles(r.puerto, lista);
    EXPECT_EQ(lista.flag, 1);
    ASSERT_EQ(lista.Numero(), 1 + (int)c.textos.size());
    EXPECT_STREQ(lista[0].nombre.c_str(), "kept");
    for (size_t i = 0; i < c.textos.size(); i++) {
      EXPECT_EQ(lista[(int)i + 1].indice, (int)i + 1);
      EXPECT_STREQ(lista[(int)i + 1].nombre.c_str(), c.textos[i].c_str()) << i;
    }
    std::vector<std::string> l = r.Lineas(1 + c.textos.size());
    ASSERT_GE(l.size(), 1u);
    DString cuenta = "$PMLR,58,01,0000,";
    TProtocolo_MLR_Nmea::Anyade_CS_mlr4(cuenta);
    // The logged line has no line ending, while Anyade_CS_mlr4 adds CR LF after the check value,
    // so it is put back here.
    EXPECT_EQ(l[0] + "\r\n", cuenta.c_str());
    if (l.size() > 1) EXPECT_EQ(l[1].rfind("$PMLR,58,02,0001,", 0), 0u) << l[1];
  }
}

TEST(ProtocoloLogIt, CheckValueOfCommands) {
  // The characters are summed as signed values and printed with at least four hexadecimal digits:
  // the first command adds up to 688, so 02B0, and an empty one gives 0000. "\xFF" counts as -1,
  // which needs eight digits: the width is a minimum, not a limit.
  struct {
    const char* comanda;
    const char* resultado;
  } casos[] = {{"$PMLR,58,00,", "$PMLR,58,00,02B0\r\n"}, {"", "0000\r\n"}, {"\xFF", "\xFF" "FFFFFFFF\r\n"}};
  for (auto& c : casos) {
    DString s = c.comanda;
    TProtocolo_MLR_Nmea::Anyade_CS_mlr4(s);
    EXPECT_STREQ(s.c_str(), c.resultado);
  }
}
