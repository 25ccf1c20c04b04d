/*
 * Checks the parts of TRscombase that need no device: error texts, the refusal to work on a closed
 * link, a failed open, the bytes prepared for sending and the simulator text.
 */
#include "ModulosComunes/sistema/rscom_base.h"

#include <gtest/gtest.h>

TEST(TXErrorRScom, TextsOfEveryKind) {
  struct Case {
    int tipo;
    const char* detalle;
    int sys;
    const char* texto;
  } cases[] = {
      {4, "COM3", 5, "Error, puerto cerrado! COM3 lasterror= 5"},
      {4, nullptr, 0, "Error, puerto cerrado!"},
      {0, nullptr, 0, "Ya conectado"},
      {1, nullptr, 0, ""},
      {1, "x", 0, " x"},
      {2, nullptr, 13, "Error de Windows: lasterror= 13"},
      {3, nullptr, 0, "Error en la recepcion"},
      {5, nullptr, 0, "Error, en la transmision!"},
      {9, nullptr, 0, "Error default"},
  };
  for (const Case& c : cases) {
    TXErrorRScom e(c.tipo, c.detalle, c.sys);
    TXErrorRScom copia(e);
    DString t;
    copia.GetString(t);
    EXPECT_STREQ(t.c_str(), c.texto);
  }
}

TEST(TRscombase, ClosedLinkChecksAndFailedOpen) {
  TRscombase l;
  EXPECT_EQ(l.timeout_rx, 25500);
  EXPECT_EQ(l.timeout_caracteres, 40);
  // This port value passes the connection check although no handle is open; the ports in the loop
  // below do not.
  l.puerto = TRscombase::PuertoSinHandle;
  EXPECT_NO_THROW(l.Verifica_Conectado());
  for (int port : {0, 3, -101}) {
    l.puerto = port;
    // Caught by hand rather than with EXPECT_THROW, because the kind of error is checked too.
    try {
      l.Verifica_Conectado();
      ADD_FAILURE() << "no throw for port " << port;
    } catch (const TXErrorRScom& e) {
      EXPECT_EQ(e.tipo, TXErrorRScom::PuertoCerrado);
    }
    DString out;
    EXPECT_THROW(l.recibe(10, out, 5, false), TXErrorRScom);
    EXPECT_THROW(l.transmit("x", 1, false), TXErrorRScom);
  }
  // A device that does not exist: the open fails quietly and the link stays closed.
  l.SetDispositivo("/nonexistent/ttyUSB99");
  EXPECT_FALSE(l.Init(0, 4800, false));
  EXPECT_EQ(l.handle, -1);
  EXPECT_NO_THROW(l.Cierra());
}

TEST(TRscombase, BytesAsSentAndSimulatorText) {
  TRscombase l;
  DString out;
  l.Arregla_tx(out, "$PGRMO\0xyz", 10);
  // Ten bytes are sent, 6 + the zero + 3, so the embedded zero must survive; the eleventh is the
  // added terminator.
  EXPECT_EQ(std::string(out.Get_str(), 11), std::string("$PGRMO\0xyz\0", 11));
  // A length of -1 takes the text up to its terminator.
  l.Arregla_tx(out, "abc", -1);
  EXPECT_STREQ(out.c_str(), "abc");
  EXPECT_GE(out.clentot(), 6);

  TRscombase::SetStringRSCOM_Simulator("$GPGGA,1");
  EXPECT_STREQ(TRscombase::GetStringRSCOM_Simulator().c_str(), "$GPGGA,1");
  TRscombase::DeleteStringRSCOM_Simulator();
  EXPECT_TRUE(TRscombase::GetStringRSCOM_Simulator().Es_Null());
}
