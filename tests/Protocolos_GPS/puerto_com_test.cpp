// A GPS port carries real bytes: a pseudo-terminal listed in the "Com" setting is a COM port.
#include "Protocolos_GPS/puerto_com.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "Protocolos_GPS/error_pr.h"
#include "tests/Protocolos_GPS/log_principal_prueba.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"

namespace {

// The speed is read back from the terminal driver rather than from the port object, so a change
// that was only remembered and never applied would be noticed.
speed_t VelocidadDe(int fd) {
  termios t;
  tcgetattr(fd, &t);
  return cfgetospeed(&t);
}

TEST(PuertoCom, APseudoTerminalInTheSettingsCarriesBytesBothWays) {
  PtyPrueba gps;
  ASSERT_FALSE(gps.ruta.empty());
  // Entries are separated by semicolons and the spaces around them do not count. ConectaM numbers
  // them from zero, so 0 is the missing path and 1 the pseudo-terminal.
  PuertosPrueba puertos("/nowhere/ttyX ; " + gps.ruta);  // COM1 missing, COM2 the pty
  TConfigPuerto ajustes(nullptr);
  TErrorPr error;

  TPuertoCom p;
  EXPECT_FALSE(p.ConectaM(4800, 0, 4800, error, ajustes));
  EXPECT_NE(std::string(error.mensaje.c_str()).find("/nowhere/ttyX: No such file"), std::string::npos);
  // The same object is used after the failed attempt, which must not block a later one. The two
  // speeds differ to show that velocidad_configurada takes the third argument, not the first.
  ASSERT_TRUE(p.ConectaM(4800, 1, 9600, error, ajustes));
  EXPECT_EQ(p.puerto, 1);
  EXPECT_EQ(p.velocidad_configurada, 9600);
  EXPECT_EQ(p.timeout_caracteres, 100);
  EXPECT_TRUE(p.ConectaM(4800, 1, 9600, error, ajustes));  // already open

  gps.Escribe("$GPGGA,1*00\r\n");
  DString rx;
  // Eleven visible characters plus CR and LF make 13.
  ASSERT_EQ(p.recibe(1000, rx, 100, false), 13);
  EXPECT_STREQ(rx.c_str(), "$GPGGA,1*00\r\n");
  // Silence until the timeout gives -1, not 0.
  EXPECT_EQ(p.recibe(30, rx, 100, false), -1);  // nothing more came
  // A length of -1 sends the whole string up to its terminator: 12 characters plus CR and LF, 14
  // in all.
  EXPECT_EQ(p.transmit("$PGRMO,,2*75\r\n", -1, false), 14);
  EXPECT_EQ(gps.Lee(1000), "$PGRMO,,2*75\r\n");

  const struct {
    int bauds;
    speed_t termios;
  } velocidades[] = {{1200, B1200}, {4800, B4800}, {9600, B9600}, {38400, B38400}, {115200, B115200},
                     {19200, B19200}};
  // 19200 comes last on purpose: it is the speed that must still be set after the refusals below.
  for (const auto& v : velocidades) {
    EXPECT_TRUE(p.Cambia_Velocidad(v.bauds, false)) << v.bauds;
    EXPECT_EQ(VelocidadDe(p.handle), v.termios) << v.bauds;
    EXPECT_EQ(p.Velocidad(), v.bauds);
  }
  // A refused speed must leave the driver untouched, and 230400 is refused although termios has a
  // constant for it.
  for (int v : {0, 1000, 230400}) EXPECT_FALSE(p.Cambia_Velocidad(v, false)) << v;
  EXPECT_EQ(VelocidadDe(p.handle), B19200);

  p.Cierra();
  EXPECT_FALSE(p.Cambia_Velocidad(4800, false));
  EXPECT_TRUE(p.ConectaM(4800, 1, 4800, error, ajustes));  // opens again after closing
}

// Port -102 is the first USB serial device, opened through termios like any other.
TEST(PuertoCom, TheUsbPortIsTheFirstUsbSerialDevice) {
  PtyPrueba gps;
  ASSERT_FALSE(gps.ruta.empty());
  PuertosPrueba puertos;
  TConfigPuerto ajustes(nullptr);
  TErrorPr error;
  TPuertoCom p;
  EXPECT_FALSE(p.ConectaM(4800, TRscombase::PuertoUSB, 4800, error, ajustes));  // none present

  // The device appears only after the failed attempt, so ConectaM has to look for it again on each
  // call. Its number is 3, which shows that the first one present is taken, not just number 0.
  ASSERT_EQ(symlink(gps.ruta.c_str(), puertos.Dev("ttyACM3").c_str()), 0);
  ASSERT_TRUE(p.ConectaM(4800, TRscombase::PuertoUSB, 4800, error, ajustes));
  EXPECT_EQ(p.puerto, TRscombase::PuertoUSB);
  gps.Escribe("$GPRMC\r\n");
  DString rx;
  EXPECT_EQ(p.recibe(1000, rx, 100, false), 8);
  EXPECT_TRUE(p.Cambia_Velocidad(9600, false));
}

TEST(PuertoCom, AuxiliaryPorts) {
  PtyPrueba gps, aux;
  PuertosPrueba puertos(gps.ruta + ";" + aux.ruta);
  TErrorPr error;
  struct Caso {
    int entrada, salida;
    bool lanza, con_entrada, con_salida;
  };
  // Main port 0 is the first pseudo-terminal, so auxiliary 1 is the second; 7 lies beyond the two
  // listed and -1 asks for none. A missing input throws, while a missing output is tolerated.
  const Caso casos[] = {
      {1, 7, false, true, false},  // a missing output port is left out
      {-1, 1, false, false, true},
      {7, -1, true, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.entrada);
    LogPrincipalPrueba principal;
    TConfigPuerto ajustes(nullptr);
    ajustes.puerto_aux_entrada = c.entrada;
    ajustes.puerto_aux_salida = c.salida;
    TPuertoCom p;
    if (c.lanza) {
      try {
        p.ConectaM(4800, 0, 4800, error, ajustes);
        ADD_FAILURE() << "no error";
      } catch (const TErrorPr& e) {
        EXPECT_STREQ(e.mensaje.c_str(), "Error opening auxiliar IN COM port");
        EXPECT_TRUE(e.recuperable);
      }
      // Not left half open: the next attempt tries the input again.
      EXPECT_LT(p.handle, 0);
      EXPECT_THROW(p.ConectaM(4800, 0, 4800, error, ajustes), TErrorPr);
      continue;
    }
    ASSERT_TRUE(p.ConectaM(4800, 0, 4800, error, ajustes));
    EXPECT_EQ(p.Aux_Entrada() != nullptr, c.con_entrada);
    EXPECT_EQ(p.Aux_Salida() != nullptr, c.con_salida);
    EXPECT_EQ(p.ajustes.puerto_aux_entrada, c.entrada);
    p.Cierra();
    EXPECT_EQ(p.Aux_Entrada(), nullptr);
    EXPECT_EQ(p.Aux_Salida(), nullptr);
  }
}

}  // namespace
