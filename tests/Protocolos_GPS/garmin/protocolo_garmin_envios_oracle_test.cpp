// What we upload to the Garmin device emulator must read back through gpsbabel: positions,
// altitudes below sea level, point times, segments and names.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/garmin/protocolo_garmin.h"
#include "Protocolos_GPS/puerto_com.h"
#include "support/TestSupport.h"
#include "tests/Protocolos_GPS/garmin/garmin_emulador_prueba.h"

using namespace varno_test;

namespace {

// Point i of the uploaded track is stamped kT + 10 * i, and the horas table near the end of the
// test spells out the same instants, so the two must change together.
constexpr double kT = 1711197319;  // 2024-03-23T12:35:19Z

// Takes latitude before longitude, while TPuntoGrados takes longitude first, so the two are
// swapped on the way in.
TBaliza* Baliza_Garmin_envios(const char* nombre, double lat, double lon, float altura) {
  TBaliza* w = new TBaliza;
  w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
  w->posicion = TPuntoGrados(lon, lat);
  // Set after the coordinates, so that assigning them has no chance to overwrite the altitude.
  w->posicion.altura = altura;
  return w;
}

struct Elemento {
  double lat, lon;
  std::string cuerpo;
};

// Returns the matching elements in document order. It expects lat before lon, one blank between
// them and nothing after lon; an element written in another way is left out, which the size checks
// in the test would show.
std::vector<Elemento> Elementos(const std::string& gpx, const std::string& etiqueta) {
  std::vector<Elemento> r;
  // [\s\S] is used because a dot does not match a line break in this regex grammar. The lazy *?
  // stops at the first closing tag; a greedy one would join all the points into a single match.
  std::regex e("<" + etiqueta + " lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\">([\\s\\S]*?)</" + etiqueta + ">");
  for (std::sregex_iterator m(gpx.begin(), gpx.end(), e), fin; m != fin; ++m)
    r.push_back({std::stod((*m)[1]), std::stod((*m)[2]), (*m)[3]});
  return r;
}

// Gives the text of the first such tag, or an empty string when it is missing. For a number that
// empty string makes std::stod throw, so a point without altitude still fails the test.
std::string Campo(const std::string& cuerpo, const std::string& nombre) {
  std::smatch m;
  return std::regex_search(cuerpo, m, std::regex("<" + nombre + ">([^<]*)</" + nombre + ">")) ? m[1].str()
                                                                                              : std::string();
}

}  // namespace

TEST(ProtocoloGarminEnviosOracle, GpsbabelReadsBackOurUploads) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  GarminIcons.Init();
  bool (*antes)(DString&) = fn_Pregunta_Nombre_Track_Garmin;
  // Accepts the proposed name unchanged unless it is empty, so the track name found in the GPX is
  // the one the protocol derived from the file name.
  fn_Pregunta_Nombre_Track_Garmin = [](DString& nombre) { return nombre.strlen() > 0; };
  // Lives outside the block below: our port is closed and the protocol gone before gpsbabel opens
  // the same link, while the emulator still holds the uploads.
  EmuladorGarmin gps;
  {
    TPuertoCom puerto;
    puerto.SetDispositivo(gps.enlace.c_str());
    puerto.Init(0, 9600, false);
    TProtocoloGarmin protocolo;
    TEventoGPSMonitor monitor;
    TDatosVersionGPS v;
    TErrorPr error;
    ASSERT_TRUE(protocolo.ConectaP(monitor, puerto, v, ORDEN_TIEMPO_REAL, false, error)) << error.mensaje.c_str();
    TBalizas balizas(nullptr);
    balizas.Anyade(*Baliza_Garmin_envios("ALFA", 41.5, 2.25, 100));
    balizas.Anyade(*Baliza_Garmin_envios("BAJO", 31.5, 35.5, -20));
    protocolo.Enviar_Balizas(monitor, balizas, puerto);
    TRuta ruta(nullptr);
    ruta.nombre = "/rutas/IDA.rte";
    ruta.Anyade(*Baliza_Garmin_envios("R0", 41.0, 2.0, 10));
    ruta.Anyade(*Baliza_Garmin_envios("R1", 41.1, 2.1, 10));
    protocolo.Enviar_Ruta(monitor, ruta, puerto);
    auto tracks_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& tracks = *tracks_propio;
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    volgps_prueba::nombre(*t) = "/tracks/VUELTA.trk";
    for (int i = 0; i < 4; i++) {
      TPuntVol* p = new TPuntVol;
      p->coord = TPuntoGrados(2.1 + i * 0.001, 41.3 - i * 0.001);
      p->SetAlturaGPS(-20);
      p->tiempo = kT + 10 * i;
      // Odd points carry UNIDO and even ones do not, so points 0 and 2 each open a segment: 0-1
      // and 2-3.
      p->flags_punt.flags = TFlagsPunt::VALIDO | (i % 2 ? TFlagsPunt::UNIDO : 0);
      volgps_prueba::Anyade_Punt(*t, *p, false, false);
    }
    tracks.Anyade(*t);
    protocolo.Enviar_Tracks(monitor, tracks, puerto);
    puerto.Cierra();
  }
  fn_Pregunta_Nombre_Track_Garmin = antes;

  const std::string salida = gps.dir.file("gpsbabel.gpx");
  // The flags -w, -r and -t ask for waypoints, routes and tracks in one run. A conversation that
  // stalls is killed after 30 seconds and gives a status other than 0.
  ASSERT_EQ(varno_test::Run("timeout 30 gpsbabel -w -r -t -i garmin -f '" + gps.enlace + "' -o gpx -F '" + salida + "' 2>&1").status,
            0);
  const std::string gpx = ReadFile(salida);

  const std::vector<Elemento> wpts = Elementos(gpx, "wpt");
  ASSERT_EQ(wpts.size(), 2u) << gpx;
  EXPECT_EQ(Campo(wpts[1].cuerpo, "name"), "BAJO");
  // One millionth of a degree of latitude is about 11 cm, which leaves room for rounding in the
  // conversions but not for a misplaced point.
  EXPECT_NEAR(wpts[1].lat, 31.5, 1e-6);
  EXPECT_NEAR(wpts[1].lon, 35.5, 1e-6);
  EXPECT_NEAR(std::stod(Campo(wpts[1].cuerpo, "ele")), -20, 1e-3);

  // The route was named by a path, /rutas/IDA.rte; directory and extension must be gone.
  EXPECT_NE(gpx.find("<name>IDA</name>"), std::string::npos) << gpx;
  const std::vector<Elemento> rtepts = Elementos(gpx, "rtept");
  ASSERT_EQ(rtepts.size(), 2u);
  EXPECT_EQ(Campo(rtepts[1].cuerpo, "name"), "R1");
  EXPECT_NEAR(rtepts[1].lat, 41.1, 1e-6);

  EXPECT_NE(gpx.find("<name>VUELTA</name>"), std::string::npos);
  const std::vector<Elemento> trkpts = Elementos(gpx, "trkpt");
  ASSERT_EQ(trkpts.size(), 4u);
  const char* horas[] = {"2024-03-23T12:35:19Z", "2024-03-23T12:35:29Z", "2024-03-23T12:35:39Z",
                         "2024-03-23T12:35:49Z"};
  for (size_t i = 0; i < trkpts.size(); i++) {
    SCOPED_TRACE(i);
    // i is unsigned, but i * 0.001 is a double, so the subtraction cannot wrap around.
    EXPECT_NEAR(trkpts[i].lat, 41.3 - i * 0.001, 1e-6);
    EXPECT_NEAR(trkpts[i].lon, 2.1 + i * 0.001, 1e-6);
    EXPECT_NEAR(std::stod(Campo(trkpts[i].cuerpo, "ele")), -20, 1e-3);
    EXPECT_EQ(Campo(trkpts[i].cuerpo, "time"), horas[i]);
  }
  int segmentos = 0;
  // Searching again from p + 1 steps past the match just counted.
  for (size_t p = gpx.find("<trkseg>"); p != std::string::npos; p = gpx.find("<trkseg>", p + 1)) segmentos++;
  EXPECT_EQ(segmentos, 2);
}
