// Garmin frames on the wire and the link layer over a real pseudo-terminal.
#include "Protocolos_GPS/garmin/garmin_paquetes.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Protocolos_GPS/puerto_com.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"

namespace {

// Takes the bytes as ints so that zero bytes stay in the string; building it from a C literal
// would stop at the first one.
std::string Bytes(std::initializer_list<int> l) {
  std::string s;
  for (int b : l) s += (char)b;
  return s;
}

// The packet as it travels on the wire: Genera_Str builds the plain frame and Expande_10 then
// doubles each 0x10 inside it. The size comes from datos, so data holding zeros goes out whole.
std::string Trama(uint16_t pid, const std::string& datos) {
  return Expande_10(TPaqueteDatosGarmin(pid, (int)datos.size(), datos.data()).Genera_Str());
}

std::string Texto(const TErrorPr& e) { return e.mensaje.c_str(); }

// A port on the slave of a pseudo-terminal whose master plays the device.
struct Enlace {
  Enlace() {
    puerto.SetDispositivo(pty.ruta.c_str());
    puerto.Init(0, 9600, false);
  }
  // The body runs before the members are destroyed, so the port closes while the pseudo-terminal
  // still exists.
  ~Enlace() { puerto.Cierra(); }
  PtyPrueba pty;
  TPuertoCom puerto;
};

TEST(GarminPaquetes, FramesAreStuffedAndRestored) {
  // The checksum makes id, size, data and itself add up to 0 modulo 256. For id 6 with data 254, 0
  // the sum is 6 + 2 + 254 + 0 = 262 = 0x106, and negating its low byte gives 0xFA.
  struct Caso {
    uint16_t pid;
    std::string datos;
    std::string en_linea;  // empty: only the length is checked
    // Start, id, size, checksum and the two closing bytes make 6, plus the data and one more byte
    // for each doubled 0x10. With 255 data bytes of 0x10 that is 6 + 510 = 516.
    size_t longitud;
  } casos[] = {
      {254, "", Bytes({0x10, 254, 0, 2, 0x10, 3}), 6},
      {6, Bytes({254, 0}), Bytes({0x10, 6, 2, 254, 0, 0xFA, 0x10, 3}), 8},
      // a size of 16 is doubled
      {10, std::string(16, '\x01'), "", 6 + 16 + 1},
      {0x10 + 0x100, Bytes({0x10}), Bytes({0x10, 0x10, 0x10, 1, 0x10, 0x10, 0xDF, 0x10, 3}), 9},
      // the checksum itself equals 0x10
      {0xEE, Bytes({1}), Bytes({0x10, 0xEE, 1, 1, 0x10, 0x10, 0x10, 3}), 8},
      {34, std::string(255, '\x10'), "", 516},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pid);
    TPaqueteDatosGarmin p(c.pid, (int)c.datos.size(), c.datos.data());
    std::string s = Expande_10(p.Genera_Str());
    EXPECT_EQ(s.size(), c.longitud);
    if (!c.en_linea.empty()) {
      EXPECT_EQ(s, c.en_linea);
    }
    int faltan = -1;
    std::vector<uint8_t> b(s.begin(), s.end());
    // The size is normally the third byte, but an id of 0x10 is doubled and pushes it to the
    // fourth. Testing b[1] too keeps a doubled size of 16 from being taken for a doubled id.
    EXPECT_TRUE(String_Completo(b[2] == 0x10 && b[1] == 0x10 ? b[3] : b[2], b.data(), (int)b.size(), faltan));
    EXPECT_EQ(faltan, 0);
    TPaqueteRx rx;
    // Elimina_10 works inside the same buffer and returns the shorter length, which is the one
    // Rellena_Rx must be given.
    rx.Rellena_Rx(b.data(), Elimina_10(b.data(), (int)b.size()));
    // The id has one byte on the wire, so 0x110 arrives as 0x10.
    EXPECT_EQ(rx.pid, c.pid & 0xFF);
    EXPECT_TRUE(rx.datos == p.datos);
  }
}

TEST(GarminPaquetes, MalformedFramesAreRejectedWithTheirReason) {
  // The plain frame is 10 06 02 FE 00 FA 10 03: the checksum is at index 5 and the closing 0x03 at
  // index 7, the positions altered below.
  const std::string ack = TPaqueteDatosGarmin(6, 2, 254, 0).Genera_Str();
  std::string mal_checksum = ack, sin_dle = ack, sin_etx = ack, largo = ack + "x";
  mal_checksum[5] ^= 1;
  sin_dle[0] = 0;
  sin_etx[7] = 4;
  struct Caso {
    std::string trama, texto;
  } casos[] = {
      {ack.substr(0, 5), "Paquete erroneo, demasiado corto"},
      {sin_dle, "Paquete no empieza por DLE"},
      {largo, "Paquete de longitud discordante 9 8"},
      {sin_etx, "Paquete no acaba por EOF"},
      {mal_checksum, "Error de Checksum"},
  };
  for (const Caso& c : casos) {
    TPaqueteRx rx;
    try {
      rx.Rellena_Rx(reinterpret_cast<const uint8_t*>(c.trama.data()), (int)c.trama.size());
      ADD_FAILURE() << c.texto;
    } catch (const TErrorPr& e) {
      EXPECT_EQ(Texto(e), c.texto);
      EXPECT_TRUE(e.recuperable);
      // Four characters are enough only while the frame length has one digit; the lengths here are
      // 5, 8 and 9.
      EXPECT_EQ(std::string(e.datos.c_str()).substr(0, 4), "L=" + std::to_string(c.trama.size()) + " ");
    }
  }
  // Inside a stuffed frame a DLE is doubled or closes it; anything else is an error.
  struct Stuffing {
    std::string bytes, texto;
  } malos[] = {
      {Bytes({0x10, 6, 2, 0x10, 5, 0, 0x10, 3}), "Error: Caracter no correcto tras 0x10"},
      {Bytes({0x10, 6, 2, 0x10, 3, 0, 0x10, 3}), "Error: Mensaje continua tras 0x10 0x03"},
  };
  for (const Stuffing& m : malos) {
    int faltan = 0;
    try {
      // The size argument is 2 because both frames carry 2 as their third byte.
      String_Completo(2, reinterpret_cast<const uint8_t*>(m.bytes.data()), (int)m.bytes.size(), faltan);
      ADD_FAILURE() << m.texto;
    } catch (const TErrorPr& e) {
      EXPECT_EQ(Texto(e), m.texto);
    }
  }
  int faltan = 0;
  std::string cabeza = Bytes({0x10, 34, 20, 1, 2});
  EXPECT_FALSE(String_Completo(20, reinterpret_cast<const uint8_t*>(cabeza.data()), 5, faltan));
  // A frame with 20 data bytes takes 26 in all, and 5 have come, so 21 are missing.
  EXPECT_EQ(faltan, 21);
}

TEST(GarminPaquetes, TwoFramesInOneReadAreBothReceived) {
  Enlace e;
  ASSERT_GE(e.puerto.handle, 0);
  // A frame shorter than one read and a long stuffed record in one write, then the tail of
  // a frame that began before we listened and a frame after it.
  e.pty.Escribe(Trama(254, "") + Trama(34, std::string(40, '\x10')));
  TPaqueteRx rx;
  TErrorPr error;
  ASSERT_TRUE(TEnlaceGarmin::Recibe(e.puerto, rx, error, 500)) << Texto(error);
  EXPECT_EQ(rx.pid, 254);
  ASSERT_TRUE(TEnlaceGarmin::Recibe(e.puerto, rx, error, 500)) << Texto(error);
  EXPECT_EQ(rx.pid, 34);
  EXPECT_EQ(rx.datos.len, 40);

  // The 0x10 of the old tail is followed by 0x03, so it closes a frame and must not be taken as
  // the start of one.
  e.pty.Escribe(Bytes({0x77, 0x10, 0x03}) + Trama(12, Bytes({7, 0})));
  ASSERT_TRUE(TEnlaceGarmin::Recibe(e.puerto, rx, error, 500)) << Texto(error);
  EXPECT_EQ(rx.pid, 12);

  EXPECT_FALSE(TEnlaceGarmin::Recibe(e.puerto, rx, error, 100));
  EXPECT_TRUE(error.no_responde);
  EXPECT_TRUE(error.recuperable);
  EXPECT_EQ(std::string(error.datos.c_str()), "No response TProtocoloGarmin::Recibe 1 0 0 100");
}

TEST(GarminPaquetes, ReceiveFailuresCarryTheirReason) {
  Enlace e;
  TPaqueteRx rx;
  TErrorPr error;
  // Garbage without any DLE, 8 bytes a read: the 21st read gives up.
  e.pty.Escribe(std::string(8 * 21, 'x') + Trama(6, Bytes({1, 0})));
  EXPECT_FALSE(TEnlaceGarmin::Recibe(e.puerto, rx, error, 300));
  EXPECT_EQ(Texto(error), "Wrong data received from the GPS");
  ASSERT_TRUE(TEnlaceGarmin::Recibe(e.puerto, rx, error, 300)) << Texto(error);  // the 22nd read
  EXPECT_EQ(rx.pid, 6);

  e.pty.Escribe(Trama(21, Bytes({10, 0})));
  // Packet 21 is well formed, but it is a refusal, so Recibe returns false and tells its id and
  // length in the error data.
  EXPECT_FALSE(TEnlaceGarmin::Recibe(e.puerto, rx, error, 300));
  EXPECT_EQ(std::string(error.datos.c_str()), "Pid=21 datos.len=2");

  // The whole frame would have 26 bytes; 14 are held back.
  e.pty.Escribe(Trama(34, std::string(20, 'a')).substr(0, 12));  // the rest never comes
  EXPECT_FALSE(TEnlaceGarmin::Recibe(e.puerto, rx, error, 200));
  EXPECT_EQ(Texto(error), "Mensaje RX corto, en bucle Transrec");

  e.pty.Escribe(Bytes({0x10, 6, 2, 0x10, 5, 0, 0x10, 3}));
  // A stuffing error leaves Recibe as an exception, while the failures above come back as false
  // with error filled in.
  EXPECT_THROW(TEnlaceGarmin::Recibe(e.puerto, rx, error, 200), TErrorPr);
}

// The device side answers every packet sent to it with the given frames.
void Contesta(const PtyPrueba& pty, const std::string& respuesta, int veces) {
  for (int i = 0; i < veces; i++) {
    // Giving up after 1500 ms lets the thread end when the sender stops early, so the join cannot
    // hang.
    if (pty.Lee(1500).empty()) return;
    pty.Escribe(respuesta);
  }
}

TEST(GarminPaquetes, AcknowledgedSendToleratesOneForeignPacketAtMost) {
  const std::string ack = Trama(6, Bytes({10, 0})), otro = Trama(51, std::string(8, 'p'));
  struct Caso {
    std::string respuesta;
    bool permite_otro, ok;
  } casos[] = {
      {ack, false, true},
      {otro + ack, true, true},
      {otro + ack, false, false},
      {otro + otro + ack, true, false},
      {Trama(6, Bytes({10})), false, false},  // one data byte is not the acknowledgement
  };
  for (const Caso& c : casos) {
    Enlace e;
    // std::cref is needed because std::thread copies its arguments otherwise. A failing case is
    // answered up to twice, matching the 2 passed to TransrecACK.
    std::thread dispositivo(Contesta, std::cref(e.pty), c.respuesta, c.ok ? 1 : 2);
    TPaqueteDatosGarmin comando(10, 2, 2, 0);
    try {
      TEnlaceGarmin::TransrecACK(e.puerto, comando, c.permite_otro, 2);
      EXPECT_TRUE(c.ok);
    } catch (const TErrorPr& x) {
      EXPECT_FALSE(c.ok);
      EXPECT_TRUE(x.recuperable);
      EXPECT_EQ(std::string(x.datos.c_str()).substr(0, 36), "No hay respuesta ACK al enviar Orden");
    }
    // The thread uses e.pty, so it must finish before e goes out of scope; destroying a joinable
    // std::thread would also end the program.
    dispositivo.join();
  }
}

TEST(GarminPaquetes, FastReceiveAcknowledgesThenTakesTheNextRecord) {
  const std::string punto = Trama(34, std::string(21, '\x10'));
  struct Caso {
    std::string respuesta, error;  // error empty: the record arrives
  } casos[] = {
      {punto, ""},
      {"xyz" + punto, "Comunication error: A Garmin serial packet does not starts with DLE"},
      {Trama(21, Bytes({34, 0})), "_nak_"},
      {"", "_no_"},
  };
  for (const Caso& c : casos) {
    Enlace e;
    std::string recibido;
    // The lambda writes recibido by reference, so the main thread reads it only after the join.
    std::thread dispositivo([&] {
      recibido = e.pty.Lee(1000);
      if (!c.respuesta.empty()) e.pty.Escribe(c.respuesta);
    });
    TPaqueteRx rx;
    try {
      TEnlaceGarmin::RecibeTrans(e.puerto, rx, TEnlaceGarmin::Ack(34));
      EXPECT_EQ(c.error, "");
      EXPECT_EQ(rx.pid, 34);
      EXPECT_EQ(rx.datos.len, 21);
    } catch (const TErrorPr& x) {
      // "_no_" and "_nak_" are marks of this table, not messages: they choose which field of the
      // exception is compared.
      if (c.error == "_no_") {
        EXPECT_TRUE(x.no_responde);
      } else if (c.error == "_nak_") {
        EXPECT_STREQ(x.datos.c_str(), "Pid=21 datos.len=2");
      } else {
        EXPECT_EQ(Texto(x), c.error);
      }
    }
    dispositivo.join();
    // The acknowledgement for 34 must have gone out in every case, also when the reception failed.
    EXPECT_EQ(recibido, Trama(6, Bytes({34, 0})));
  }
}

}  // namespace
