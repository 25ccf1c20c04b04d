// Our downloads against gpsbabel's: both read the same device emulator (waypoints below sea
// level and without altitude, a route, a track of two segments) and must find the same data.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/garmin/protocolo_garmin.h"
#include "Protocolos_GPS/puerto_com.h"
#include "support/TestSupport.h"
#include "tests/Protocolos_GPS/garmin/garmin_emulador_prueba.h"

using namespace varno_test;

namespace {

// Keeps ele as text, not as a number, so that a missing altitude (an empty string) stays distinct
// from an altitude of 0.
struct Punto_Transferencias {
  double lat, lon;
  std::string ele, nombre, extra;  // extra: a waypoint's comment, a track point's time
};

// The elements of one kind in a GPX text; ele is empty when the element has none.
std::vector<Punto_Transferencias> Puntos(const std::string& gpx, const std::string& etiqueta, const std::string& campo) {
  std::vector<Punto_Transferencias> r;
  // Matches only elements whose opening tag has exactly lat and then lon, and that have a closing
  // tag. The class [\s\S] lets the body run over several lines, and the lazy *? stops it at the
  // first closing tag, so two neighbouring points are not read as one.
  std::regex e("<" + etiqueta + " lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\">([\\s\\S]*?)</" + etiqueta + ">");
  // Takes the first child element with that name and gives an empty string when there is none. The
  // text is returned as written in the XML, with no entities decoded.
  auto Campo = [](const std::string& cuerpo, const std::string& nombre) {
    std::smatch m;
    return std::regex_search(cuerpo, m, std::regex("<" + nombre + ">([^<]*)</" + nombre + ">")) ? m[1].str()
                                                                                                : std::string();
  };
  for (std::sregex_iterator m(gpx.begin(), gpx.end(), e), fin; m != fin; ++m) {
    const std::string cuerpo = (*m)[3];
    r.push_back({std::stod((*m)[1]), std::stod((*m)[2]), Campo(cuerpo, "ele"), Campo(cuerpo, "name"),
                 Campo(cuerpo, campo)});
  }
  return r;
}

// Counts plain text matches. Callers pass the whole tag with its closing bracket, so "<trk>" does
// not also count "<trkseg>" or "<trkpt".
int Cuenta_Transferencias(const std::string& t, const std::string& que) {
  int n = 0;
  for (size_t p = t.find(que); p != std::string::npos; p = t.find(que, p + 1)) n++;
  return n;
}

// The margin of 1.5e-6 degrees is about 17 cm of latitude, which leaves room for rounding on both
// sides.
void Compara_Posicion(const TPuntoCoord& nuestro, const Punto_Transferencias& suyo) {
  EXPECT_NEAR(nuestro.Lat(), suyo.lat, 1.5e-6);
  EXPECT_NEAR(nuestro.Lon(), suyo.lon, 1.5e-6);
}

// Writes a time the way the GPX text has it, so the two can be compared as strings. Fractions of a
// second are cut off, not rounded. If seconds count from 1970, 1711197319 lies 45319 s into its
// day and ends in T12:35:19Z.
std::string Hora_ISO(double segundos) {
  TTempsUTC t{TTemps64_UTC(segundos)};
  DString fecha;
  t.A_Str_aaaa_mm_dd(fecha);
  char hora[16];
  std::snprintf(hora, sizeof hora, "T%02d:%02d:%02dZ", t.hora, t.minuto, (int)t.segundos);
  return std::string(fecha.c_str()) + hora;
}

}  // namespace

TEST(ProtocoloGarminTransferenciasOracle, DownloadsMatchGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  GarminIcons.Init();
  std::string gpx;
  {
    // This emulator lives only in this block. The GPX is read into memory before the block ends,
    // so the passes below need nothing from it.
    EmuladorGarmin gps("--extremos");
    const std::string salida = gps.dir.file("gpsbabel.gpx");
    // One run asks for waypoints (-w), routes (-r) and tracks (-t). The 30 s timeout makes a
    // stalled transfer end with a status other than 0, so the test fails instead of hanging.
    ASSERT_EQ(varno_test::Run("timeout 30 gpsbabel -w -r -t -i garmin -f '" + gps.enlace + "' -o gpx -F '" + salida + "' 2>&1").status,
              0);
    gpx = ReadFile(salida);
  }

  // The track with the fast acknowledgement and with the plain one.
  const bool rapido_antes = Config.com.Comm_Fast_Garmin;
  for (bool rapido : {true, false}) {
    SCOPED_TRACE(rapido);
    Config.com.Comm_Fast_Garmin = rapido;
    // Each pass starts its own emulator with the options gpsbabel's had, so no download depends on
    // what an earlier one left in the device.
    EmuladorGarmin gps("--extremos");
    TPuertoCom puerto;
    puerto.SetDispositivo(gps.enlace.c_str());
    puerto.Init(0, 9600, false);
    TProtocoloGarmin protocolo;
    TEventoGPSMonitor monitor;
    TDatosVersionGPS v;
    TErrorPr error;
    ASSERT_TRUE(protocolo.ConectaP(monitor, puerto, v, ORDEN_TIEMPO_REAL, false, error)) << error.mensaje.c_str();
    TBalizas balizas(nullptr);
    protocolo.Bajar_Balizas(monitor, balizas, puerto);
    VectorP<TRuta> rutas;
    protocolo.Bajar_Rutas(monitor, rutas, puerto);
    auto tracks_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& tracks = *tracks_propio;
    // The list goes in with one empty track. The download must fill that one and not add after it,
    // since the count is later compared with the number of <trk> elements.
    tracks.Anyade(*volgps_prueba::Crea(nullptr));
    protocolo.Bajar_Track(monitor, tracks, puerto, true, 0);
    puerto.Cierra();

    const std::vector<Punto_Transferencias> wpts = Puntos(gpx, "wpt", "cmt");
    // The counts must agree before the loop, which uses the index of gpsbabel's points on our
    // list.
    ASSERT_EQ(balizas.Numero(), (int)wpts.size()) << gpx;
    for (size_t i = 0; i < wpts.size(); i++) {
      SCOPED_TRACE(wpts[i].nombre);
      const TBaliza& w = balizas[(int)i];
      EXPECT_EQ(w.GetSubString(TBaliza::TXT_NOMBRE), wpts[i].nombre);
      Compara_Posicion(w.posicion, wpts[i]);
      if (wpts[i].ele.empty()) {
        EXPECT_FLOAT_EQ(w.posicion.altura, -9999);  // neither side invents an altitude
      } else {
        EXPECT_NEAR(w.posicion.altura, std::stod(wpts[i].ele), 5e-4);
      }
      const std::string descripcion = w.GetSubString(TBaliza::TXT_DESCRIPCION);
      // The texts are compared only when ours has one. A waypoint without a description on our
      // side passes whatever comment gpsbabel wrote.
      if (!descripcion.empty()) {
        EXPECT_EQ(descripcion, wpts[i].extra);
      }
    }

    const std::vector<Punto_Transferencias> rtepts = Puntos(gpx, "rtept", "cmt");
    ASSERT_EQ(rutas.Numero(), Cuenta_Transferencias(gpx, "<rte>"));
    // Puntos gathers the route points of the whole GPX, so comparing them with the first route
    // alone works only while the device holds a single route.
    ASSERT_EQ(rutas[0].Numero(), (int)rtepts.size());
    EXPECT_NE(gpx.find("<name>" + std::string(rutas[0].nombre.c_str()) + "</name>"), std::string::npos);
    for (size_t i = 0; i < rtepts.size(); i++) {
      EXPECT_EQ(rutas[0][(int)i].GetSubString(TBaliza::TXT_NOMBRE), rtepts[i].nombre);
      Compara_Posicion(rutas[0][(int)i].posicion, rtepts[i]);
    }

    const std::vector<Punto_Transferencias> trkpts = Puntos(gpx, "trkpt", "time");
    ASSERT_EQ(tracks.Numero(), Cuenta_Transferencias(gpx, "<trk>"));
    const TVolGPS& t = tracks[0];
    EXPECT_NE(gpx.find("<name>" + std::string(volgps_prueba::nombre_gps(t).c_str()) + "</name>"), std::string::npos);
    ASSERT_EQ(volgps_prueba::puntos(t).Numero(), (int)trkpts.size());
    int segmentos = 0;
    for (size_t i = 0; i < trkpts.size(); i++) {
      SCOPED_TRACE(i);
      const TPuntVol& p = volgps_prueba::puntos(t)[(int)i];
      // A point without the UNIDO flag is not joined to the one before it, so counting such points
      // counts segments, the first one included.
      if (!(p.flags_punt.flags & TFlagsPunt::UNIDO)) segmentos++;
      Compara_Posicion(p.coord, trkpts[i]);
      // Each track point needs an <ele>: std::stod throws on an empty string.
      EXPECT_NEAR(p.altura_gps, std::stod(trkpts[i].ele), 5e-4);
      EXPECT_EQ(Hora_ISO((double)p.tiempo), trkpts[i].extra);
    }
    EXPECT_EQ(segmentos, Cuenta_Transferencias(gpx, "<trkseg>"));
    // The fixed count catches the case in which both programs lose the break between segments and
    // still agree.
    EXPECT_EQ(segmentos, 2);
  }
  Config.com.Comm_Fast_Garmin = rapido_antes;
}
