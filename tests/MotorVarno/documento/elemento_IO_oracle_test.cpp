// The field table of a track in UTM against cs2cs: one row per point, x and y with 7 decimals
// and an empty column after them; every format an element is written in, read by gpsbabel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/tcx.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/proyecciones/proyeccion_export.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "../tracks/tracks_prueba.h"
#include "support/Oracle.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/documento/unicsv.h"

namespace {

// Longitude comes first because that is the order in which the longlat side of cs2cs takes its
// input.
struct Grado {
  double x, y;  // longitude, latitude
};

// Keeps empty pieces, so "a\tb\t" gives "a", "b" and "", and an empty text gives one empty piece.
// The separator must not be empty: the search would then find it at the same place forever.
std::vector<std::string> Trozos(const std::string& s, const std::string& sep) {
  std::vector<std::string> r;
  size_t i = 0;
  for (size_t j; (j = s.find(sep, i)) != std::string::npos; i = j + sep.size()) r.push_back(s.substr(i, j - i));
  r.push_back(s.substr(i));
  return r;
}

}  // namespace

TEST(ElemsIOOracle, UtmTrackTableMatchesCs2cs) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Registro_Iniciado();
  // The export projection and datum are globals read by the writer. They have to match the zone 31
  // and WGS84 passed to cs2cs below, or the two sides would compare different grids.
  ASSERT_TRUE(ProyeccionExport.Set_Proyeccion("NUTM31"));
  DatumExport = 0;

  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  std::vector<tracks_prueba::Punto> puntos;
  // A fixed seed gives the same points on every run. They lie between 0.1 and 5.9 degrees east,
  // inside zone 31, and follow one another by one second from 10:00:00.
  varno_test::Azar azar{41};
  for (int i = 0; i < 200; i++)
    puntos.push_back({azar(38, 50), azar(0.1, 5.9), 100, tracks_prueba::k2020 + 3600 * 10 + i});
  tracks_prueba::Llena(v, puntos);
  // The reference input is taken from the stored track and not from the generated points, so any
  // rounding on storing does not count as a projection error.
  std::vector<Grado> grados;
  for (int i = 0; i < volgps_prueba::NumeroPuntos(v); i++) grados.push_back({volgps_prueba::Punto(v, i).coord.Lon(), volgps_prueba::Punto(v, i).coord.Lat()});

  TCampos campos;
  campos.Anyade(*new TDatosCampo(24));
  campos.Anyade(*new TDatosCampo(2));  // UTC time of the point
  varno_test::TempDir dir;
  const std::string f = dir.file("track.csv");
  ASSERT_TRUE(ElemsIO.Guarda_Elemento_CSV(TStringNomFitx(f.c_str()), volgps_prueba::Elem(v), campos));

  std::vector<std::string> filas = Trozos(varno_test::ReadFile(f), "\r\n");
  // Each row ends in a line break, so the split leaves one empty piece at the end. It is checked
  // and removed before the rows are counted.
  ASSERT_EQ(filas.back(), "");
  filas.pop_back();
  ASSERT_EQ(filas.size(), grados.size());
  auto esperado = varno_test::Cs2csPuntos("+proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +datum=WGS84", grados, 17);
  ASSERT_EQ(esperado.size(), grados.size());
  for (size_t i = 0; i < filas.size(); i++) {
    std::vector<std::string> c = Trozos(filas[i], "\t");
    // x, y, the empty column, the time, and the closing tab.
    ASSERT_EQ(c.size(), 5u) << filas[i];
    EXPECT_EQ(c[2], "");
    EXPECT_EQ(c[4], "");
    // Counts the digits behind the point: in "431234.1234567" the point is at 6 and the length is
    // 14, and 14 - 6 - 1 is 7.
    for (int k = 0; k < 2; k++) {
      const size_t punto = c[k].find('.');
      ASSERT_NE(punto, std::string::npos) << c[k];
      EXPECT_EQ(c[k].size() - punto - 1, 7u) << c[k];
    }
    // The allowance is a millimetre in each direction.
    EXPECT_NEAR(std::atof(c[0].c_str()), esperado[i][0], 0.001) << i;
    EXPECT_NEAR(std::atof(c[1].c_str()), esperado[i][1], 0.001) << i;
    char hora[16];
    // Point 125, for example, must show 10:02:05. The time is looked for inside the cell, so other
    // text around it does no harm.
    std::snprintf(hora, sizeof hora, "10:%02d:%02d", (int)i / 60, (int)i % 60);
    EXPECT_NE(c[3].find(hora), std::string::npos) << c[3] << " " << hora;
  }
}

namespace {

// A track across midnight in two segments, waypoints with UTF-8 names and doubled blanks,
// and a route: every format each is written in reads back point for point in gpsbabel.
struct Fijo {
  // Times are seconds since 1970, and 0 means the element has no time.
  double lat, lon, segs;
  const char* nombre;
  const char* desc;
};
// Midnight UTC falls at 1623715200, so the points are at 23:59:50, 23:59:58, 00:00:05 and
// 00:00:12, with the change of day between the second and the third.
const Fijo kPuntos[] = {{41.000001, 2.000001, 1623715190, "", ""}, {41.000201, 2.000301, 1623715198, "", ""},
                        {41.001001, 2.001001, 1623715205, "", ""}, {41.001501, 2.001801, 1623715212, "", ""}};
// The second name is split into two literals because a hex escape takes every hex digit that
// follows: in one piece, the "a" of "and" would be read as part of the escape.
const Fijo kBalizas[] = {{41.123456, 2.654321, 1623666030, "Font  de l'\xC3\x80lber", "Aigua  fresca"},
                         {42.5, 1.25, 0, "Cim  \xC3\x91" "and\xC3\xBA", "Dalt"}};

TBaliza* Nueva_Baliza(TElementoGPS* padre, const Fijo& f) {
  TBaliza* b = new TBaliza(padre);
  b->SetSubString(TBaliza::TXT_NOMBRE, f.nombre);
  b->SetSubString(TBaliza::TXT_DESCRIPCION, f.desc);
  b->posicion = TPuntoGrados(f.lon, f.lat, 0);
  b->posicion.altura = 812.5f;
  b->tiempo = f.segs;
  return b;
}

}  // namespace

TEST(ElemsIOOracle, EveryFormatWrittenValidatesAndReadsBackInGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("xmllint");
  Registro_Iniciado();
  // These writers and the codec are bound explicitly, and this must happen before the first save.
  Enlaza_Escritor_GPX();
  Enlaza_Escritor_TCX();
  Registra_Codec_NMEA();
  varno_test::TempDir dir;
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  volgps_prueba::nombre(v) = "/t/Nit.trk";
  for (const Fijo& f : kPuntos) {
    TPuntVol* p = new TPuntVol(volgps_prueba::Elem(&v));
    p->coord = TPuntoGrados(f.lon, f.lat, 0);
    p->SetAlturaGPS(100);
    p->tiempo.segs = f.segs;
    volgps_prueba::Anyade_Punto(v, *p, -1, false);
  }
  // Clearing this flag on the third point starts the second segment there, the same place where
  // the day changes. The cast brings the complement back to the 16 bits of the field.
  volgps_prueba::Punto(v, 2).flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  volgps_prueba::Punto(v, 2).Tramo().color.color = 0xFF;
  // Needed after the points and their flags were changed by hand, so that the track's derived data
  // fits them before it is written.
  volgps_prueba::RecalculateTodo(v);
  TBalizas b(nullptr);
  for (const Fijo& f : kBalizas) b.Anyade(*Nueva_Baliza(&b, f), -1, false);
  TRuta r(nullptr);
  for (const Fijo& f : kBalizas) r.Anyade(*Nueva_Baliza(&r, f), -1, false);

  const std::string xsd = varno_test::FixturesDir() + "/schemas/";
  struct Caso {
    TElementoGPS* e;
    const char* fichero;
    const char* tipo;  // gpsbabel's kind and format
    const char* esquema;
    // The thousandth of a minute of IGC is about 0.0000167 degrees, so rounding costs up to
    // 0.0000083, which fits within 1e-5 but not within the 1e-6 of the other formats.
    double precision;  // IGC keeps minutes to three decimals
    // A negative value skips the time check for that format.
    double segundos;   // gpsbabel reads an OziExplorer day count to the second above
  } casos[] = {
      {volgps_prueba::Elem(&v), "t.gpx", "-t -i gpx", "gpx-1.1.xsd", 1e-6, 0.5},  {volgps_prueba::Elem(&v), "t.kml", "-t -i kml", nullptr, 1e-6, -1},
      {volgps_prueba::Elem(&v), "t.tcx", "-t -i gtrnctr", "tcx-2.xsd", 1e-6, 0.5}, {volgps_prueba::Elem(&v), "t.plt", "-t -i ozi", nullptr, 1e-6, 1},
      {volgps_prueba::Elem(&v), "t.igc", "-t -i igc", nullptr, 1e-5, 0.5},        {volgps_prueba::Elem(&v), "t.nmea", "-t -i nmea", nullptr, 1e-6, 0.5},
      {&b, "w.gpx", "-w -i gpx", "gpx-1.1.xsd", 1e-6, 0.5},
      {&r, "r.gpx", "-r -i gpx", "gpx-1.1.xsd", 1e-6, -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    const std::string f = dir.file(c.fichero);
    DString error;
    // Only the file name differs between the track cases, so its extension is what selects the
    // format.
    ASSERT_TRUE(c.e->GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
    if (c.esquema) {
      // Error output is joined to the normal output so that a failed validation shows its reasons,
      // and --nonet keeps xmllint from fetching anything.
      auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + c.esquema + "' '" + f + "' 2>&1");
      EXPECT_EQ(val.status, 0) << val.output;
    }
    const auto filas = varno_test::Unicsv(std::string(c.tipo) + " -f '" + f + "'");
    const bool puntos = c.e == volgps_prueba::Elem(&v);
    const size_t n = puntos ? sizeof kPuntos / sizeof *kPuntos : sizeof kBalizas / sizeof *kBalizas;
    // Stops the test on a wrong count, since the loop below indexes the rows by the expected
    // number.
    ASSERT_EQ(filas.size(), n);
    for (size_t i = 0; i < n; i++) {
      SCOPED_TRACE(i);
      const Fijo& e = puntos ? kPuntos[i] : kBalizas[i];
      EXPECT_NEAR(varno_test::NumUnicsv(filas[i], "Latitude"), e.lat, c.precision);
      EXPECT_NEAR(varno_test::NumUnicsv(filas[i], "Longitude"), e.lon, c.precision);
      if (!puntos) {
        // An exact comparison, so the doubled blanks and the accented letters must both survive
        // the round trip.
        EXPECT_EQ(filas[i].at("Name"), e.nombre);
        if (c.e == &b) {
          EXPECT_EQ(filas[i].at("Description"), e.desc);
        }
      }
      // The second waypoint has time 0, so there is nothing to compare for it even where the
      // format is checked for times.
      if (c.segundos > 0 && e.segs > 0) {
        EXPECT_NEAR(varno_test::SegundosUnicsv(filas[i]), e.segs, c.segundos);
      }
    }
  }
}
