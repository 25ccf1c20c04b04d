// What a Garmin device reports of itself: capability arrays and product data.
#include "Protocolos_GPS/garmin/garmin_capacidades.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Protocolos_GPS/garmin/garmin_paquetes.h"
#include "Protocolos_GPS/protocolo.h"

namespace {

// Packs a list such as "A301 D108" into three bytes per record: the letter, then the number with
// its low byte first. A301 becomes 'A', 0x2D, 0x01, and A010 is read as decimal 10.
TPaqueteDatosGarmin Array(const std::string& texto) {
  std::string d;
  std::istringstream in(texto);
  std::string e;
  while (in >> e) {
    int n = std::stoi(e.substr(1));
    d += e[0];
    d += (char)(n & 0xFF);
    d += (char)(n >> 8);
  }
  return TPaqueteDatosGarmin(GARMIN_PID_PROTOCOL_ARRAY, (int)d.size(), d.data());
}

TEST(GarminCapacidades, ArrayFillsEveryMemberAndItsText) {
  const char* kArray =
      "P000 L001 A010 A100 D108 A201 D202 D108 D210 A301 D310 D301 A500 D501 A600 D600 A700 D700 A800 D800";
  TProtCaps c;
  std::string texto;
  Set_Capacidades_Por_Rx(Array(kArray), c, texto);
  EXPECT_EQ(texto, std::string(kArray) + " ");
  struct {
    int valor, esperado;
  } casos[] = {{c.a_comandos, 10}, {c.a_wpt, 100},     {c.d_wpt, 108},     {c.a_rte, 201},   {c.d_rte_hdr, 202},
               {c.d_rte_link, 210}, {c.a_trk, 301},     {c.d_trk_hdr, 310}, {c.d_trk_pt, 301}, {c.a_almanac, 500},
               {c.d_almanac, 501}, {c.a_fecha, 600},    {c.d_fecha, 600},   {c.a_posicion, 700}, {c.d_posicion, 700},
               {c.a_pvt, 800},     {c.d_pvt, 800},      {c.link, 1},        {c.producto, -1}};
  for (size_t i = 0; i < sizeof casos / sizeof casos[0]; i++) EXPECT_EQ(casos[i].valor, casos[i].esperado) << i;

  // A second array starts from the defaults; the first D80x stays; laps and courses.
  texto = "Product";
  // c still holds the first array's values here, so the checks below show the reset: a_pvt falls
  // from 800 to -1 as no A800 came, and d_wpt from 108 to 100. The text is not reset: the new list
  // follows it on its own line.
  Set_Capacidades_Por_Rx(Array("L002 A906 A1006 D802 D800"), c, texto);
  EXPECT_EQ(texto, "Product\r\nL002 A906 A1006 D802 D800 ");
  EXPECT_EQ(c.d_pvt, 802);
  EXPECT_EQ(c.a_pvt, -1);
  EXPECT_EQ(c.a_9xx, 906);
  EXPECT_TRUE(c.Tiene_Laps());
  EXPECT_TRUE(c.Tiene_Courses());
  EXPECT_EQ(c.d_wpt, 100);
  EXPECT_EQ(c.a_trk, -1);
  EXPECT_EQ(c.Pid_Wpt_Data(), 43);
  EXPECT_EQ(c.Pid_Rte_Wpt_Data(), 39);
  // With link 0 there is no packet id to give, so both calls throw instead of returning a number.
  c.link = 0;
  EXPECT_THROW(c.Pid_Wpt_Data(), TErrorPr);
  EXPECT_THROW(c.Pid_Rte_Wpt_Data(), TErrorPr);

  // Seven bytes make two records; another packet id is refused.
  TPaqueteDatosGarmin siete(GARMIN_PID_PROTOCOL_ARRAY, 7, "A\x2d\x01" "D\x34\x01" "X");
  texto.clear();
  // 0x012D is 301 and 0x0134 is 308; the seventh byte, X, is too short for a record and is passed
  // over.
  Set_Capacidades_Por_Rx(siete, c, texto);
  EXPECT_EQ(texto, "A301 D308 ");
  EXPECT_TRUE(c.Puede_Enviar_Tracks());
  TProtCaps a302;
  a302.SetProt('A', 302);
  EXPECT_FALSE(a302.Puede_Enviar_Tracks());
  // The three bytes would make a well-formed A001, so the packet id is what brings the throw.
  EXPECT_THROW(Set_Capacidades_Por_Rx(TPaqueteDatosGarmin(255, 3, "A\1\0"), c, texto), TErrorPr);
}

TEST(GarminCapacidades, ProductDataGivesDescriptionAndFurtherLines) {
  struct Caso {
    std::string datos, descripcion, lineas;
    int id;
  } casos[] = {
      {std::string("\x6f\x00\x40\x01", 4) + "eTrex Legend" + std::string(1, '\0') + "ROM 2.01" +
           std::string(1, '\0') + "Maps" + std::string(1, '\0'),
       "eTrex Legend", "ROM 2.01\r\nMaps\r\n", 111},
      // The description fills the packet: no further lines.
      {std::string("\xff\xff\x40\x01", 4) + "GPS 12" + std::string(1, '\0'), "GPS 12", "", -1},
      // A further string without its terminating zero is left out.
      {std::string("\x60\x00\x00\x00", 4) + "GPS 38" + std::string(1, '\0') + "ABCDE", "GPS 38", "", 96},
  };
  // The id is in the first two bytes, low byte first: 6F 00 gives 111, and FF FF is expected as
  // -1. The data hold zero bytes, hence the explicit lengths above; a plain literal would end at
  // the first zero.
  for (const Caso& c : casos) {
    TDatosVersionGPS v;
    Lee_Product_ID(TPaqueteDatosGarmin(GARMIN_PID_PRODUCT_DATA, (int)c.datos.size(), c.datos.data()), v);
    EXPECT_EQ(v.id_producto, c.id);
    EXPECT_STREQ(v.version.c_str(), c.descripcion.c_str());
    EXPECT_STREQ(v.lineas_producto.c_str(), c.lineas.c_str());
  }
  TDatosVersionGPS v;
  // Both strings in the eight bytes end in a zero, but only the first gives a line; Z adds
  // nothing.
  Lee_Extended_Product(TPaqueteDatosGarmin(GARMIN_PID_EXT_PRODUCT_DATA, 8, "EXT 1\0Z\0"), v);
  EXPECT_STREQ(v.lineas_producto.c_str(), "EXT 1\r\n");

  // The table is empty: any product gets the defaults with its id.
  TProtCaps caps;
  // Set beforehand so that the -1 below proves the member was put back, not merely left alone.
  caps.SetProt('A', 800);
  ListaProtsGarmin.Obten_Protocolos(413, caps);
  EXPECT_EQ(caps.producto, 413);
  EXPECT_EQ(caps.a_pvt, -1);
  EXPECT_EQ(caps.d_fecha, 600);
}

}  // namespace
