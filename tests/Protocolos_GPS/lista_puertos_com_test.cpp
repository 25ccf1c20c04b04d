// The serial port list: USB receivers by their stable names, real UARTs, then the paths of
// the "Com" setting; port n is entry n, shown "COM" n+1.
#include "Protocolos_GPS/lista_puertos_com.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "ModulosComunes/sistema/rscom_base.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"

namespace {

TEST(ListaPuertosCOM, UsbDevicesThenConfiguredPathsInOrder) {
  // Both ';' and ',' separate paths, and the blank entry between them is dropped, so the setting
  // gives two ports.
  PuertosPrueba puertos("/dev/pts/7; ,/tmp/gps-link");
  // ttyUSBx, ttyUSB and tty0 must stay out of the list: the first two lack a number after the
  // prefix, and the third has another prefix.
  for (const char* f : {"ttyUSB10", "ttyUSB0", "ttyACM1", "ttyS0", "ttyS3", "ttyUSBx", "ttyUSB", "tty0"})
    varno_test::WriteFile(puertos.Dev(f), "");
  ASSERT_EQ(mkdir(puertos.Dev("serial").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(puertos.Dev("serial/by-id").c_str(), 0755), 0);
  // The target is relative to the folder of the link, so it leads back to ttyUSB0 in the test's
  // device folder. ttyUSB10 gets no link and is therefore listed by its path.
  ASSERT_EQ(symlink("../../ttyUSB0", puertos.Dev("serial/by-id/usb-u-blox_GNSS_receiver-if00").c_str()), 0);
  ASSERT_EQ(symlink("../../ttyACM1", puertos.Dev("serial/by-id/usb-Garmin_GPS_18x-if00").c_str()), 0);

  TListaPuertosCOMM lista;
  lista.Recalcula();
  // The ttyS* here are plain files: no UART driver answers for them.
  const std::string esperado[] = {
      "COM1: usb-u-blox_GNSS_receiver-if00",
      "COM2: " + puertos.Dev("ttyUSB10"),
      "COM3: usb-Garmin_GPS_18x-if00",
      "COM4: /dev/pts/7",
      "COM5: /tmp/gps-link",
  };
  ASSERT_EQ(lista.Numero(), 5);
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(lista[i].puerto, i);
    EXPECT_EQ(lista[i].GetStrComDesc().c_str(), esperado[i]);
  }
  // The list shows the stable name, but the device name is the path the link leads to.
  EXPECT_STREQ(TRscombase::NombreDispositivo(0).c_str(), puertos.Dev("ttyUSB0").c_str());
  EXPECT_STREQ(TRscombase::NombreDispositivo(2).c_str(), puertos.Dev("ttyACM1").c_str());
  EXPECT_STREQ(TRscombase::NombreDispositivo(4).c_str(), "/tmp/gps-link");
  EXPECT_STREQ(TRscombase::NombreDispositivo(5).c_str(), "");
  EXPECT_STREQ(TRscombase::NombreDispositivo(TRscombase::PuertoUSB).c_str(), puertos.Dev("ttyUSB0").c_str());
  EXPECT_STREQ(TRscombase::NombreDispositivo(-101).c_str(), "");

  DString t("port ");
  // Port 7 is not in the list, so its "COM8" is added to the text already there. A listed port
  // replaces the whole text, as the next call shows.
  lista.GetStrPort(7, t);
  EXPECT_STREQ(t.c_str(), "port COM8");
  lista.GetStrPort(3, t);
  EXPECT_STREQ(t.c_str(), "COM4: /dev/pts/7");

  lista.Recalcula();  // again: the same five, not ten
  EXPECT_EQ(lista.Numero(), 5);
}

TEST(ListaPuertosCOM, FirstAndNextPortOfTheScan) {
  TListaPuertosCOMM vacia;
  EXPECT_EQ(vacia.Puerto_Inicial(-1), -1);
  EXPECT_EQ(vacia.Puerto_Siguiente(5), -1);

  TListaPuertosCOMM lista;
  lista.Anyade(0, "a");
  lista.Anyade(2, "b");
  // The ports are 0 and 2, with a gap. A listed port is kept as the start, and any other, such as
  // 7, gives the first. The next after 0 is 2, after 2 it wraps to 0, and after an unlisted port
  // it is the first.
  const struct {
    int inicial, da_inicial, siguiente, da_siguiente;
  } casos[] = {{0, 0, 0, 2}, {2, 2, 2, 0}, {7, 0, 7, 0}, {-1, 0, -1, 0}};
  for (const auto& c : casos) {
    EXPECT_EQ(lista.Puerto_Inicial(c.inicial), c.da_inicial) << c.inicial;
    EXPECT_EQ(lista.Puerto_Siguiente(c.siguiente), c.da_siguiente) << c.siguiente;
  }
  TDescPuertoSerie usb;
  usb.puerto = TRscombase::PuertoUSB;
  usb.nombre = "COM-101";
  usb.descripcion = "USB";
  // The USB entry shows its description alone, without a "COM-101: " in front.
  EXPECT_STREQ(usb.GetStrComDesc().c_str(), "USB");
}

}  // namespace
