// Garmin data records: what each record writes reads back, the bytes that matter sit where
// the device expects them, and a short or unknown record fails with a text, never an over-read.
#include "Protocolos_GPS/garmin/garmin_registros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/error_pr.h"

namespace {

// A full circle is 2^32 semicircles and a stored unit is two of them, about 1.68e-7 degrees.
const double UNIDAD = 360.0 / 4294967296.0 * 2;  // one position unit, degrees

// Reads a little-endian value. Each byte is widened to unsigned before the shift, since a byte of
// 0x80 or more shifted by 24 would not fit an int. The offset is not checked: four bytes must
// follow it.
uint32_t U32(const std::vector<uint8_t>& d, size_t o) {
  return (uint32_t)d[o] | ((uint32_t)d[o + 1] << 8) | ((uint32_t)d[o + 2] << 16) | ((uint32_t)d[o + 3] << 24);
}
// Copies the bit pattern with memcpy, because reading the integer through a float pointer is
// undefined in C++.
float F32(const std::vector<uint8_t>& d, size_t o) {
  uint32_t u = U32(d, o);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
// Overwrites four bytes already in the record and never grows it, so the record must be written or
// assigned first.
void PF32(std::vector<uint8_t>& d, size_t o, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  for (int i = 0; i < 4; i++) d[o + i] = (uint8_t)(u >> (8 * i));
}
void PF64(std::vector<uint8_t>& d, size_t o, double x) {
  uint64_t u;
  std::memcpy(&u, &x, 8);
  for (int i = 0; i < 8; i++) d[o + i] = (uint8_t)(u >> (8 * i));
}

// Runs f and returns the text of the TErrorPr it throws, or an empty string if it throws nothing,
// so a record accepted by mistake shows up as a text mismatch. Other exceptions pass through.
std::string Error_De(const std::function<void()>& f) {
  try {
    f();
  } catch (const TErrorPr& e) {
    EXPECT_TRUE(e.recuperable);
    return e.mensaje.c_str();
  }
  return "";
}

class GarminRegistros : public ::testing::Test {
 protected:
  void SetUp() override { GarminIcons.Init(); }
};

// Takes the latitude first, while TPuntoGrados wants the longitude first. The symbol is fixed to
// "Marina", which the round trip looks for.
TBaliza Baliza(const char* nombre, const char* descr, double lat, double lon, float alt) {
  TBaliza w;
  w.SetSubString(TBaliza::TXT_NOMBRE, nombre);
  w.SetSubString(TBaliza::TXT_DESCRIPCION, descr);
  w.SetSubString(TBaliza::TXT_SIMBOLO, "Marina");
  w.posicion = TPuntoGrados(lon, lat, alt);
  return w;
}

}  // namespace

TEST_F(GarminRegistros, WaypointsRoundTripByRecord) {
  struct Caso {
    int tipo;
    // The string records add the texts with their terminators to a fixed part. For D108 that is 48
    // + 13 for "Cumbre Norte" + 10 for "Pico alto" + 2 for two empty strings = 73.
    size_t largo;       // written bytes
    const char* nombre;  // read back
    const char* descr;
    // -9999 where the record brings back no altitude. The records from 150 to 155 return whole
    // metres, so 1234.5 comes back as 1234.
    float altura;        // read back
    bool simbolo;        // the record carries the symbol
  };
  // Fixed-text records upper-case and cut the name; the string records keep it whole.
  const Caso casos[] = {
      {100, 58, "CUMBRE", "PICO ALTO", -9999, false},
      {103, 60, "CUMBRE", "PICO ALTO", -9999, true},
      {104, 65, "CUMBRE", "PICO ALTO", -9999, true},
      {107, 65, "CUMBRE", "PICO ALTO", -9999, true},
      {108, 48 + 13 + 10 + 2, "Cumbre Norte", "Pico alto", 1234.5f, true},
      {109, 52 + 13 + 10 + 2, "Cumbre Norte", "Pico alto", 1234.5f, true},
      {110, 62 + 13 + 10 + 2, "Cumbre Norte", "Pico alto", 1234.5f, true},
      {150, 115, "CUMBRE", "PICO ALTO", 1234, false},
      {151, 124, "CUMBRE", "PICO ALTO", 1234, false},
      {152, 124, "CUMBRE", "PICO ALTO", 1234, false},
      {154, 126, "CUMBRE", "PICO ALTO", 1234, true},
      {155, 127, "CUMBRE", "PICO ALTO", 1234, true},
  };
  const TBaliza w = Baliza("Cumbre Norte", "Pico alto", 42.123456, -3.654321, 1234.5f);
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.tipo);
    TObjetoGarmin o(k.tipo);
    o << w;
    EXPECT_EQ(o.datos.size(), k.largo);
    TBaliza r;
    o >> r;
    EXPECT_STREQ(r.GetSubString(TBaliza::TXT_NOMBRE), k.nombre);
    EXPECT_STREQ(r.GetSubString(TBaliza::TXT_DESCRIPCION), k.descr);
    EXPECT_FLOAT_EQ(r.posicion.altura, k.altura);
    EXPECT_NEAR(r.posicion.Lat(), 42.123456, 1.5 * UNIDAD);
    EXPECT_NEAR(r.posicion.Lon(), -3.654321, 1.5 * UNIDAD);
    const char* s = r.GetSubString(TBaliza::TXT_SIMBOLO);
    // A null text is turned into an empty one, since EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(s ? s : "", k.simbolo ? "Marina" : "");
  }
}

TEST_F(GarminRegistros, WaypointFieldsAndTexts) {
  // A six-letter name and an empty description: 48 + 7 + 1 + 2 bytes.
  TObjetoGarmin o(108);
  // The altitude of -9999 is the program's mark for none, and the writer must turn it into the
  // device's own mark instead of sending it as metres.
  o << Baliza("ABCDEF", "", 0, 0, -9999);
  ASSERT_EQ(o.datos.size(), 58u);
  EXPECT_EQ(o.datos[3], 0x60);
  EXPECT_EQ(o.datos[1], 255);
  EXPECT_GT(F32(o.datos, 32), 1e24f);  // no altitude: the device's unknown
  EXPECT_EQ(std::string((const char*)o.datos.data() + 48), "ABCDEF");

  // A fixed field is cut at the first dot and padded with spaces; spaces read away.
  TObjetoGarmin f(100);
  f << Baliza("a.b", "x", 0, 0, 0);
  EXPECT_EQ(std::string((const char*)f.datos.data(), 6), "A     ");
  // Puts a second letter before the padding: "AB    " must read back as "AB".
  f.datos[1] = 'B';
  TBaliza r;
  f >> r;
  EXPECT_STREQ(r.GetSubString(TBaliza::TXT_NOMBRE), "AB");

  // Depth in D109 stands for a negative altitude; depth 0 leaves the altitude field.
  struct Caso { float prof; float altura; };
  for (const Caso& k : {Caso{12.5f, -12.5f}, Caso{0, 77}}) {
    TObjetoGarmin g(109);
    g << Baliza("P", "", 0, 0, 77);
    // Bytes 36 to 39 hold the depth. The altitude of 77 written before stays in the record, so the
    // case with 12.5 shows that a depth wins over it.
    PF32(g.datos, 36, k.prof);
    TBaliza b;
    g >> b;
    EXPECT_FLOAT_EQ(b.posicion.altura, k.altura);
  }

  // The device takes one byte per character: an accented letter of the program's text.
  DString acento("S\xc3\xb3ller");
  // The literal is UTF-8, where the accented letter takes two bytes. The text is marked as such
  // (code page 65001) and then converted, so the record must end up with the single byte 0xF3.
  acento.SetCodepage(65001);
  acento.ChangeCodepage(-1);
  TObjetoGarmin c(108);
  c << Baliza(acento.c_str(), "", 0, 0, 0);
  EXPECT_EQ(std::string((const char*)c.datos.data() + 48), "S\xf3ller");
  TBaliza leida;
  c >> leida;
  EXPECT_STREQ(leida.GetSubString(TBaliza::TXT_NOMBRE), acento.c_str());

  // A name and description that do not fit the reserved room.
  std::string largo(160, 'x');
  TObjetoGarmin l(108);
  // Text that is too long for a string record is an error; it is not cut as in the fixed fields.
  EXPECT_EQ(Error_De([&] { l << Baliza("NOMBRE", largo.c_str(), 0, 0, 0); }), "Error 2 in Str_a_GarminVarios");
}

TEST_F(GarminRegistros, SemicirclesAndTimes) {
  // Degrees are semicircles * 180 / 2^31: 0x20000000 is 2^29, a quarter of 2^31, and gives 45.
  struct Caso { int32_t lat, lon; double grados_lat, grados_lon; bool valida; };
  const Caso casos[] = {
      {0x20000000, 0, 45, 0, true},
      {0, INT32_MIN, 0, -180, true},
      {-0x20000000, 0x40000000, -45, 90, true},
      {INT32_MAX, INT32_MAX, 180, 180, false},  // the device's "no position"
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.lat);
    Semicircle_Type s{k.lat, k.lon};
    TPuntoCoord p;
    EXPECT_EQ(s.Guarda(p), k.valida);
    // Without a position there is nothing to compare or to write back.
    if (!k.valida) continue;
    EXPECT_NEAR(p.Lat(), k.grados_lat, 1.5 * UNIDAD);
    EXPECT_NEAR(p.Lon(), k.grados_lon, 1.5 * UNIDAD);
    Semicircle_Type v;
    v.Lee(p);
    EXPECT_NEAR(v.lat, k.lat, 3);  // one stored position unit is two semicircles
    EXPECT_NEAR(v.lon, k.lon, 3);
  }
  // 180 degrees east is the meridian of -2^31; an unset position is the device's "none".
  TPuntoCoord este;
  este = TPuntoGrados(180, 10);
  Semicircle_Type s180;
  s180.Lee(este);
  // 180 degrees would be 2^31, one more than an int32_t can hold, so it has to come out as the
  // same meridian from the west.
  EXPECT_EQ(s180.lon, INT32_MIN);
  Semicircle_Type nada;
  nada.Lee(TPuntoCoord());
  EXPECT_EQ(nada.lat, INT32_MAX);
  TPuntoCoord q;
  EXPECT_FALSE(nada.Guarda(q));

  TTempsUTC t;
  Inv_Transforma_Tiempo_Garmin(0, t);
  // Time 0 of the device is 7304 days after 1970, and 7304 * 86400 = 631065600 seconds.
  EXPECT_EQ(t, TTempsUTC(1989, 12, 31, 0, 0, 0));
  EXPECT_DOUBLE_EQ(t.Segs1970(), 631065600.0);

  TObjetoGarmin d(600);
  d << TTempsUTC(2024, 5, 6, 23, 59, 58.7);
  ASSERT_EQ(d.datos.size(), 8u);
  // The fraction is cut, not rounded: 58.7 seconds are stored as 58 in the last byte.
  EXPECT_EQ(d.datos[7], 58);
  TTempsUTC r;
  // The same eight bytes are read again under number 601, which the reader takes like 600.
  d.tipo = 601;
  d >> r;
  EXPECT_EQ(r, TTempsUTC(2024, 5, 6, 23, 59, 58));
}

TEST_F(GarminRegistros, TrackPointsRoundTripByRecord) {
  TPuntVol p;
  p.coord = TPuntoGrados(2.5, 41.25);
  p.SetAlturaGPS(-20);  // below sea level: written as it is
  // The device counts from its own epoch, so the record must hold just the 1000000 added here.
  p.tiempo = 631065600.0 + 1000000;
  p.flags_punt.flags = TFlagsPunt::VALIDO;  // starts a new segment
  p.pulso = 140;
  p.cadencia = 88.7f;
  p.distancia = 1500;
  p.temperatura = 293.15f;
  // Position, time and a final byte make the 13 bytes of D300, which has no altitude and so reads
  // back -9999. D301 adds altitude and depth, 13 + 8 = 21, and D302 four more for the temperature.
  struct Caso { int tipo; size_t largo; float altura; };
  const Caso casos[] = {{300, 13, -9999}, {301, 21, -20}, {302, 25, -20}, {303, 20, -20}, {304, 24, -20}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.tipo);
    TObjetoGarmin o(k.tipo);
    o << p;
    ASSERT_EQ(o.datos.size(), k.largo);
    EXPECT_EQ(U32(o.datos, 8), 1000000u);  // the point's time, for every record
    TPuntVol r;
    // The flag is set beforehand, so the check below passes only if the reader clears it.
    r.flags_punt.flags = TFlagsPunt::UNIDO;
    o >> r;
    EXPECT_NEAR(r.coord.Lat(), 41.25, 1.5 * UNIDAD);
    EXPECT_NEAR(r.coord.Lon(), 2.5, 1.5 * UNIDAD);
    EXPECT_DOUBLE_EQ(r.tiempo.segs, p.tiempo.segs);
    EXPECT_FLOAT_EQ(r.altura_gps, k.altura);
    EXPECT_FALSE(r.flags_punt.flags & TFlagsPunt::UNIDO);
    EXPECT_TRUE(r.flags_punt.flags & TFlagsPunt::VALIDO);
    if (k.tipo == 301 || k.tipo == 302) {
      EXPECT_GT(F32(o.datos, 16), 1e24f);  // depth unknown
    }
    if (k.tipo == 302) {
      EXPECT_NEAR(r.temperatura, 293.15f, 1e-3);
    }
    if (k.tipo >= 303) {
      EXPECT_EQ(r.pulso, 140);
    }
    if (k.tipo == 304) {
      // The cadence is stored as a whole number, and 88.7 loses its fraction.
      EXPECT_FLOAT_EQ(r.cadencia, 88);
      EXPECT_FLOAT_EQ(r.distancia, 1500);
    }
  }
}

// Positions cross between WGS84 on the device and the working datum, both ways.
TEST_F(GarminRegistros, PositionsCrossToTheWorkingDatum) {
  Carga_Tabla_Datums();
  int otro = Datum_Con_Semieje(6378388);  // an International 1924 datum
  // This check stands before the setting is changed, so leaving the test here cannot alter the
  // datum for the tests that follow.
  ASSERT_GT(otro, 0);
  Ajuste_Set_Int("Coordenadas", "Datum", otro);
  // 11930464.711111112 is 2^31 / 180, the semicircles in one degree.
  Semicircle_Type s{(int32_t)(40.0 * 11930464.711111112), (int32_t)(-3.0 * 11930464.711111112)};
  TPuntoCoord p;
  bool ok = s.Guarda(p);
  Semicircle_Type v;
  v.Lee(p);
  // The datum is a shared setting, so it goes back to 0 as soon as both conversions are done and
  // before the results are checked.
  Ajuste_Set_Int("Coordenadas", "Datum", 0);
  EXPECT_TRUE(ok);
  // The shift must exceed 1e-4 degrees, about 11 m of latitude. Without this check, a Guarda and a
  // Lee that both ignored the datum would still pass the round trip.
  EXPECT_GT(std::fabs(p.Lat() - 40.0) + std::fabs(p.Lon() + 3.0), 1e-4);
  EXPECT_NEAR(v.lat, s.lat, 3);
  EXPECT_NEAR(v.lon, s.lon, 3);
}

TEST_F(GarminRegistros, TrackPointReadingMarkers) {
  // A point without time, altitude or position writes the device's unknowns and reads back so.
  TPuntVol vacio;
  // The flag must survive the trip even though the point has no position and reads back as not
  // valid.
  vacio.flags_punt.flags = TFlagsPunt::UNIDO;
  vacio.SetAlturaGPS(-9999);
  TObjetoGarmin n(304);
  n << vacio;
  EXPECT_EQ(U32(n.datos, 8), 0xFFFFFFFFu);
  EXPECT_GT(F32(n.datos, 12), 1e24f);
  TPuntVol nv;
  n >> nv;
  EXPECT_FALSE(nv.Tiene_Tiempo());
  EXPECT_FLOAT_EQ(nv.altura_gps, -9999);
  EXPECT_FALSE(nv.flags_punt.flags & TFlagsPunt::VALIDO);
  EXPECT_TRUE(nv.flags_punt.flags & TFlagsPunt::UNIDO);

  // D301 altitude 1e25 is none; D304 cadence 255 and a negative distance are none.
  TObjetoGarmin a(301);
  // All bytes start at zero, so the final one, at index 20, says that no segment starts and the
  // point reads as joined.
  a.datos.assign(21, 0);
  PF32(a.datos, 12, 1e25f);
  TPuntVol p;
  a >> p;
  EXPECT_FLOAT_EQ(p.altura_gps, -9999);
  EXPECT_TRUE(p.flags_punt.flags & TFlagsPunt::UNIDO);

  TObjetoGarmin b(304);
  b.datos.assign(24, 0);
  PF32(b.datos, 12, 1e25f);
  PF32(b.datos, 16, -3);
  // In D304 the altitude is at 12, the distance at 16 and the cadence at 21; 255 there means no
  // cadence.
  b.datos[21] = 255;
  b.datos[22] = 1;
  // This is the top byte of the latitude: 0x7F000000 semicircles are about 178.6 degrees. The
  // reader has to mark the point as not valid instead of storing it as good.
  b.datos[3] = 0x7F;  // latitude far past the pole
  TPuntVol q;
  b >> q;
  EXPECT_FLOAT_EQ(q.cadencia, -1);
  // The program's mark for no distance is -1, whatever negative value the record had.
  EXPECT_FLOAT_EQ(q.distancia, -1);
  EXPECT_FALSE(q.flags_punt.flags & TFlagsPunt::ALTURA_VALIDA);
  EXPECT_FALSE(q.flags_punt.flags & TFlagsPunt::VALIDO);
  EXPECT_EQ(q.flags_punt.caracter_igc, 'V');
  EXPECT_FALSE(q.flags_punt.flags & TFlagsPunt::UNIDO);
}

TEST_F(GarminRegistros, RouteAndTrackHeaders) {
  TRuta ruta(nullptr);
  ruta.nombre = "/datos/rutas/Vuelta al lago.rte";
  // The number has one byte in D201, so 0x107 is written as 7. The folder and the extension are
  // left out of the name, which is stored in upper case.
  ruta.numero_ruta = 0x107;
  TObjetoGarmin h(201);
  h << ruta;
  ASSERT_EQ(h.datos.size(), 21u);
  EXPECT_EQ(h.datos[0], 7);
  TRuta r(nullptr);
  h >> r;
  EXPECT_STREQ(r.nombre.c_str(), "VUELTA AL LAGO");
  EXPECT_EQ(r.numero_ruta, 7);

  ruta.nombre = "una ruta con un nombre demasiado largo.rte";
  TObjetoGarmin v(202);
  v << ruta;
  ASSERT_EQ(v.datos.size(), 30u);
  v >> r;
  // 29 characters and the terminator fill the 30 bytes; unlike D201, the letters keep their case.
  EXPECT_STREQ(r.nombre.c_str(), "una ruta con un nombre demasi");

  TObjetoGarmin link;
  link << TDatoLink{};
  ASSERT_EQ(link.datos.size(), 50u);
  EXPECT_EQ(link.datos[0], 3);
  EXPECT_EQ(link.datos[8], 0xFF);
  EXPECT_EQ(link.datos[20], 0);
  EXPECT_EQ(link.datos[22], 0xFF);

  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  volgps_prueba::nombre(track) = "/t/Paseo.trk";
  volgps_prueba::color_vol(track) = TColoresIG::DarkCyan;
  TObjetoGarmin t(310);
  t << track;
  // Two bytes before the name, the five letters of "Paseo" and a terminator. The path and the
  // extension are dropped.
  ASSERT_EQ(t.datos.size(), 2u + 5 + 1);
  EXPECT_EQ(t.datos[0], 1);
  EXPECT_EQ(t.datos[1], 5);
  auto leido_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& leido = *leido_propio;
  t.datos[1] = 6;
  t >> leido;
  EXPECT_STREQ(volgps_prueba::nombre_gps(leido).c_str(), "Paseo");
  EXPECT_EQ(volgps_prueba::color_vol(leido), TColoresIG::DarkCyan);

  // The numbers 16 and -1 lie outside the sixteen colours and fall back to black.
  struct Caso { int numero; uint32_t color; };
  for (const Caso& k : {Caso{0, TColoresIG::Black}, Caso{9, TColoresIG::LtRed}, Caso{15, TColoresIG::White},
                        Caso{16, TColoresIG::Black}, Caso{-1, TColoresIG::Black}})
    EXPECT_EQ(ColorGarmin_A_TColorIG(k.numero).color, k.color);
  EXPECT_EQ(TColorIG_A_ColorGarmin(TColoresIG::Brown), 255);

  volgps_prueba::indice_gps(track) = 0x1234;
  TObjetoGarmin i(311);
  i << track;
  ASSERT_EQ(i.datos.size(), 2u);
  // Cleared first, so that the expected index can only come from the record.
  volgps_prueba::indice_gps(leido) = 0;
  i >> leido;
  EXPECT_EQ(volgps_prueba::indice_gps(leido), 0x1234);
  // leido still had the name "Paseo" from the D310 read, and reading a D311 has to empty it.
  EXPECT_STREQ(volgps_prueba::nombre_gps(leido).c_str(), "");
}

TEST_F(GarminRegistros, PositionVelocityTimeAndSatellites) {
  // The heading is the angle from north towards east, in radians from 0 to 2 pi: a velocity to the
  // west, (-1, 0), must give 3 pi / 2 and not a negative angle. Without a fix the heading stays 0,
  // but the speed is still computed.
  struct Caso { uint16_t fix; float este, norte; bool valido; float rumbo; };
  // Fix types: 1 none, 2 a 2D fix, 3 a 3D fix.
  const Caso casos[] = {{1, 0, 1, false, 0},
                        {2, 1, 0, true, (float)(M_PI / 2)},
                        {3, 0, -2, true, (float)M_PI},
                        {4, -1, 0, true, (float)(3 * M_PI / 2)}};
  for (const Caso& k : casos) {
    TObjetoGarmin o(800);
    o.datos.assign(64, 0);
    // The altitude comes from two fields: 100 here plus the -50 at offset 54 gives the 50 expected
    // below.
    PF32(o.datos, 0, 100);
    PF32(o.datos, 4, 7.5f);
    o.datos[16] = (uint8_t)k.fix;
    PF64(o.datos, 18, 3600.25);
    // Latitude and longitude come as doubles in radians, not in semicircles.
    PF64(o.datos, 26, 0.5);
    PF64(o.datos, 34, -0.25);
    PF32(o.datos, 42, k.este);
    PF32(o.datos, 46, k.norte);
    PF32(o.datos, 54, -50);
    o.datos[58] = 18;
    o.datos[60] = 10;  // days
    TDatosGPSActual f;
    o >> f;
    EXPECT_EQ(f.tiene_posicion, k.valido);
    EXPECT_NEAR(f.rumbo, k.rumbo, 1e-6);
    EXPECT_NEAR(f.velocidad, std::hypot(k.este, k.norte), 1e-6);
    EXPECT_FLOAT_EQ(f.posicion.altura, 50);
    EXPECT_TRUE(f.altura_conocida);
    EXPECT_FLOAT_EQ(f.error_posicion, 7.5f);
    EXPECT_NEAR(f.posicion.Lat(), 0.5 * 180 / M_PI, 1.5 * UNIDAD);
    EXPECT_NEAR(f.posicion.Lon(), -0.25 * 180 / M_PI, 1.5 * UNIDAD);
    // Days and seconds of the week are added to the device's epoch and the 18 leap seconds are
    // taken off: 631065600 + 864000 + 3600.25 - 18 = 631933182.25.
    EXPECT_NEAR(f.tiempo.Segs1970(), 631065600.0 + 10 * 86400 + 3600.25 - 18, 1e-3);
  }

  TObjetoGarmin s(800114);
  s.datos.assign(84, 0);
  // Twelve entries of seven bytes, 84 in all. An id of 255 marks an empty entry, which stays in
  // the list with number 0.
  for (int i = 0; i < 12; i++) s.datos[i * 7] = 255;
  s.datos[0] = 5;
  // The signal is a 16-bit value, lowest byte first; 0x8000 is half its range and reads as 500.
  // The azimuth has the same byte order: 0x2C, 0x01 is 300.
  s.datos[1] = 0x00; s.datos[2] = 0x80;  // 0x8000
  s.datos[3] = 45;
  s.datos[4] = 0x2C; s.datos[5] = 0x01;  // 300
  s.datos[6] = 4;
  // The 4 in the status byte marks the satellite as used; the second satellite is left with status
  // 0 and is not counted.
  s.datos[7] = 9;
  s.datos[8] = 0x00; s.datos[9] = 0xFF;  // 0xFF00: no signal
  TDatosGPSActual f;
  s >> f;
  ASSERT_EQ(f.lista_satelites.size(), 12u);
  EXPECT_EQ(f.lista_satelites[0].numero, 5);
  EXPECT_FLOAT_EQ(f.lista_satelites[0].senyal, 500);
  EXPECT_FLOAT_EQ(f.lista_satelites[0].azimut, 300);
  EXPECT_TRUE(f.lista_satelites[0].usado);
  EXPECT_FLOAT_EQ(f.lista_satelites[1].senyal, 0);
  EXPECT_EQ(f.lista_satelites[2].numero, 0);
  EXPECT_EQ(f.satelites, 1);
  s.datos[6] = 0;
  s >> f;
  // With no satellite in use the count is -1, not 0.
  EXPECT_EQ(f.satelites, -1);
}

// Every reader refuses a record one byte short, and an unknown number, with a text.
TEST_F(GarminRegistros, ShortAndUnknownRecordsFail) {
  // For the string records the length is one byte below the fixed part, since their texts may be
  // missing: 47 for D108, whose fixed part has 48.
  struct Caso { int tipo; size_t largo; int que; };  // que: 0 waypoint, 1 point, 2 track, 3 time, 4 fix, 5 route
  const Caso casos[] = {
      {100, 57, 0}, {103, 59, 0}, {104, 64, 0}, {107, 64, 0}, {108, 47, 0}, {109, 51, 0}, {110, 61, 0},
      {150, 114, 0}, {151, 123, 0}, {154, 125, 0}, {155, 126, 0},
      {300, 12, 1}, {301, 20, 1}, {302, 24, 1}, {303, 19, 1}, {304, 23, 1},
      {310, 1, 2}, {311, 1, 2}, {600, 7, 3}, {800, 63, 4}, {800114, 83, 4}, {201, 20, 5},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.tipo);
    TObjetoGarmin o(k.tipo);
    o.datos.assign(k.largo, 0);
    TBaliza w; TPuntVol p; auto v_propio = volgps_prueba::Nuevo(nullptr); TVolGPS& v = *v_propio; TTempsUTC t; TDatosGPSActual f; TRuta r(nullptr);
    std::string e = Error_De([&] {
      // The operator is chosen by the type of the object at compile time, so que has to pick the
      // object that suits the record.
      switch (k.que) {
        case 0: o >> w; break;
        case 1: o >> p; break;
        case 2: o >> v; break;
        case 3: o >> t; break;
        case 4: o >> f; break;
        default: o >> r; break;
      }
    });
    EXPECT_EQ(e, "Registro Garmin demasiado corto D" + std::to_string(k.tipo));
  }
  // A string record without its strings reads them empty.
  TObjetoGarmin sin(108);
  // Exactly the fixed part of D108: one byte more than the length refused above, and enough to be
  // read.
  sin.datos.assign(48, 0);
  TBaliza w;
  sin >> w;
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_NOMBRE), "");

  TBaliza b = Baliza("N", "", 0, 0, 0);
  TPuntVol p;
  TObjetoGarmin o;
  struct Desconocido { int tipo; std::function<void()> f; const char* error; };
  // The functions hold o by reference and run in the loop below, after its number is set. The
  // entries with 301 and 108 use known numbers with the wrong kind of object, which must fail as
  // well.
  const Desconocido otros[] = {
      {101, [&] { o << b; }, "Estructura Garmin desconocida D101"},
      {102, [&] { o << b; }, "Estructura Garmin desconocida D102"},
      {301, [&] { o << b; }, "Formato de Balizas desconocido"},
      {101, [&] { o >> b; }, "Formato de Balizas desconocido: D101"},
      {305, [&] { o >> p; }, "Error: estructura D3XX desconocida D305"},
      {108, [&] { o << p; }, "Error: estructura D3XX desconocida"},
      {313, [&] { auto v = volgps_prueba::Nuevo(nullptr); o >> *v; }, "Error, Unknown D31X structure 313"},
      {203, [&] { TRuta r(nullptr); o >> r; }, "Error: estructura D20X desconocida"},
      {602, [&] { TTempsUTC t; o >> t; }, "Error: estructura D6XX desconocida"},
      {801, [&] { TDatosGPSActual f; o >> f; }, "Error: Unknown D8XX structure."},
  };
  for (const Desconocido& k : otros) {
    SCOPED_TRACE(k.error);
    o.tipo = k.tipo;
    // 200 bytes are more than any length in the table above, so a failure comes from the number
    // and not from a short record.
    o.datos.assign(200, 0);
    EXPECT_EQ(Error_De(k.f), k.error);
  }
}
