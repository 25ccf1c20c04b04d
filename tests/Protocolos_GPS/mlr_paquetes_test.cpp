// The MLR packet reader on byte streams held in memory, and the decoding of its records.
#include "Protocolos_GPS/mlr_paquetes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/error_pr.h"

namespace {

std::string Comm(int n) { return PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : ""; }

// The bytes of a test; a read after they ran out finds silence and cancels the transfer, as
// a user would end a silent one.
class Memoria : public TFuenteBytesMLR {
 public:
  Memoria(const std::string& b, bool& cancelado) : bytes(b), cancelado(cancelado) {}
  int Lee(char* out, int n, int) override {
    int r = (int)std::min<size_t>((size_t)n, bytes.size() - pos);
    std::memcpy(out, bytes.data() + pos, (size_t)r);
    pos += (size_t)r;
    if (r == 0) cancelado = true;
    return r;
  }
  std::string bytes;
  bool& cancelado;
  size_t pos = 0;
};

std::string B(std::initializer_list<int> v) {
  std::string s;
  for (int c : v) s += (char)c;
  return s;
}

// A data packet header of the type with count records of size bytes each (all zero) and the
// 4 trailing bytes, short by falta bytes.
std::string Datos(char tipo, int count, int size, int falta = 0) {
  return B({0x8B, 1, tipo, 1, 0, count}) + std::string((size_t)(count * size + 4 - falta), '\0');
}

struct Resultado {
  std::string error;  // message, then " | " and the data
  bool recuperable = false;
  TPaqueteMLR p;
};

void Lee_Paquetes(const std::string& bytes, bool resync, Resultado& r) {
  bool cancelado = false;
  Memoria m(bytes, cancelado);
  try {
    r.p.Lee(m, cancelado, resync);
  } catch (const TErrorPr& e) {
    r.error = std::string(e.mensaje.c_str()) + " | " + e.datos.c_str();
    r.recuperable = e.recuperable;
  }
}

}  // namespace

TEST(MlrPaquetes, HeadersAndBlocks) {
  struct Caso {
    const char* que;
    std::string bytes;
    bool resync;
    const char* error;  // start of "message | data"; "" none
    int tipo, npaq, registros;
  } casos[] = {
      {"resync onto a start", B({0x00, 0x8B, 0x05, 'T', 0x01, 'D'}) + "EBUT", true, "", 1, 5, 0},
      {"no resync", B({0x00, 0x8B, 0x05, 'T', 0x01, 'D'}) + "EBUT", false, "Error MLR-1 | 00 8B 05 54 01 44", 0, 0, 0},
      {"resync short of the header", B({0x00, 0x00, 0x8B, 0x05, 'T', 0x01, 'D'}), true, "Error MLR-2 | 8B 05 54 01", 0, 0, 0},
      {"end", B({0x8B, 0xFE, 'W', 2, 'F', 'I'}) + "N", false, "", 3, -2, 0},
      {"two track records", Datos('T', 2, 18), false, "", 2, 1, 2},
      {"track block one short", Datos('T', 2, 18, 1), false, "Error MLR-10", 0, 1, 0},
      {"count byte 0x80", Datos('T', 0x80, 18), false, "", 2, 1, 128},
      {"waypoint records", Datos('W', 3, 22), false, "", 2, 1, 3},
      {"version 3", B({0x8B, 1, 'T', 3, 'D', 'E'}) + "BUT", false, "Error MLR-4", 0, 1, 0},
      {"data byte 4 not 0", B({0x8B, 1, 'T', 1, 'X', 2}), false, "Error MLR-5", 0, 1, 0},
      {"end word FO", B({0x8B, 1, 'T', 1, 'F', 'O'}) + "N", false, "@1 | error MLR-7 FO", 0, 1, 0},
      {"end word FIX", B({0x8B, 1, 'T', 1, 'F', 'I'}) + "X", false, "@1 | error MLR-9 X", 0, 1, 0},
      {"route data is not read", B({0x8B, 1, 'R', 1, 0, 2}), false, "", 0, 1, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Resultado r;
    Lee_Paquetes(c.bytes, c.resync, r);
    std::string esperado = c.error;
    if (esperado.rfind("@1", 0) == 0) esperado = Comm(1) + esperado.substr(2);
    if (esperado.empty()) {
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(r.p.tipoMsg, c.tipo);
      EXPECT_EQ(r.p.numdatos(), c.registros);
    } else {
      EXPECT_EQ(r.error.rfind(esperado, 0), 0u) << r.error;
      EXPECT_TRUE(r.recuperable);
    }
    if (c.npaq) EXPECT_EQ(r.p.npaq, c.npaq);
  }
}

TEST(MlrPaquetes, WaitsPastNoiseUntilCancelled) {
  bool cancelado = false;
  // Short headers and one of no known type are passed over; then silence until the cancel.
  Memoria m(B({0x8B, 1, 'Q', 1, 0, 0}) + "xyz", cancelado);
  TPaqueteMLR p;
  try {
    p.Lee(m, cancelado, false);
    FAIL() << "no error";
  } catch (const TErrorPr& e) {
    EXPECT_EQ(std::string(e.mensaje.c_str()), Comm(8));
    EXPECT_FALSE(e.recuperable);
  }
}

TEST(MlrPaquetes, StartOfATransferSkipsOtherPacketsAndItsTail) {
  bool cancelado = false;
  // Garbage before the first header and an end packet first, then the waypoint start with
  // its 4 bytes, then a data packet.
  Memoria m("\x01\x02" + B({0x8B, 1, 'T', 1, 'F', 'I'}) + "N" + B({0x8B, 3, 'W', 1, 'D', 'E'}) + "BUT" + "abcd" +
                Datos('W', 1, 22) + "!",
            cancelado);
  TPaqueteMLR p;
  p.Lee_Inicio(m, 'W', cancelado);
  EXPECT_TRUE(p.EsInicio_Balizas());
  EXPECT_EQ(p.npaq, 3);
  p.Lee(m, cancelado, false);
  EXPECT_EQ(p.tipoMsg, TPaqueteMLR::DATOS);
  EXPECT_EQ(p.numdatos(), 1);
  EXPECT_EQ(std::string(p.StrInfo().c_str()), "npaq=1 TX=W tipoMsg=2 numdatos=1");
}

TEST(MlrPaquetes, TrackRecords) {
  Carga_Tabla_Datums();
  struct Caso {
    std::string lat, alt;
    int bandera;
    double grados, metros;
    bool unido;
    int alto;
  } casos[] = {
      {B({0x20, 0, 0, 0}), B({0xFF, 0xFF, 0x9C}), 0x30, 45.0, -10.0, true, 3},
      {B({0xE0, 0, 0, 0}), B({0x00, 0x01, 0xF4}), 0x01, -45.0, 50.0, false, 0},
      {B({0, 0, 0, 0}), B({0x80, 0x00, 0x00}), 0xF2, 0.0, -838860.8, false, 15},
  };
  for (const Caso& c : casos) {
    for (bool baro : {false, true}) {
      SCOPED_TRACE(c.grados + (baro ? 1000 : 0));
      // Number 7, time 0, the latitude, longitude -90 degrees, the altitude and the flags.
      std::string r = B({0, 7, 0, 0, 0, 0}) + c.lat + B({0xC0, 0, 0, 0}) + c.alt + std::string(1, (char)c.bandera);
      ASSERT_EQ(r.size(), 18u);
      TDatoMLR d(18, 0, r.data());
      TPuntVol p;
      int numero = -1;
      d.Lee_Punto_Track(p, numero, baro);
      EXPECT_EQ(numero, 7);
      EXPECT_DOUBLE_EQ(p.tiempo.segs, 315964800.0);  // 1980-01-06 00:00:00 UTC
      EXPECT_NEAR(p.coord.Lat(), c.grados, 1.5 * TPuntoCoord::grados_por_unidad);
      EXPECT_NEAR(p.coord.Lon(), -90.0, 1.5 * TPuntoCoord::grados_por_unidad);
      EXPECT_NEAR(p.coord.altura, c.metros, 0.07);  // a float holds -838860.8 to 1/16 m
      EXPECT_NEAR(baro ? p.altura_baro : p.altura_gps, c.metros, 0.07);
      EXPECT_EQ((p.flags_punt.flags & TFlagsPunt::UNIDO) != 0, c.unido);
      EXPECT_EQ(p.flags_punt.flags >> 8, c.alto);
    }
  }
}

TEST(MlrPaquetes, WaypointRecordAndBlockIndex) {
  Carga_Tabla_Datums();
  // Two records in one block: the second is taken by its index.
  std::string primero(22, '\0');
  std::string w = std::string("AB\x19" "C  ", 6) + "????" + B({0x20, 0, 0, 0, 0xE0, 0, 0, 0, 0x00, 0x01, 0xF4}) + "?";
  ASSERT_EQ(w.size(), 22u);
  std::string bloque = primero + w;
  TDatoMLR d(22, 1, bloque.data());
  TBaliza b(nullptr);
  d.Lee_Baliza(b);
  EXPECT_STREQ(b.Nombre(), "AB C");
  EXPECT_NEAR(b.posicion.Lat(), 45.0, 1.5 * TPuntoCoord::grados_por_unidad);
  EXPECT_NEAR(b.posicion.Lon(), -45.0, 1.5 * TPuntoCoord::grados_por_unidad);
  EXPECT_NEAR(b.posicion.altura, 50.0, 0.01);
}
