// Waypoint, route and track downloads from the Garmin device emulator on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/garmin/garmin_registros.h"
#include "Protocolos_GPS/garmin/protocolo_garmin.h"
#include "Protocolos_GPS/puerto_com.h"
#include "tests/Protocolos_GPS/garmin/garmin_emulador_prueba.h"

namespace {

constexpr double kT_Garmin_transferencias = 1711197319;  // the emulator's first track point

// A connected device.
class Dispositivo_Garmin_transferencias : public EmuladorGarmin {
 public:
  explicit Dispositivo_Garmin_transferencias(const std::string& opciones, const std::string& registros = "")
      : EmuladorGarmin(opciones, registros) {
    GarminIcons.Init();
    puerto.SetDispositivo(enlace.c_str());
    puerto.Init(0, 9600, false);
    TDatosVersionGPS v;
    TErrorPr error;
    conectado = protocolo.ConectaP(monitor, puerto, v, ORDEN_TIEMPO_REAL, false, error);
  }
  ~Dispositivo_Garmin_transferencias() { puerto.Cierra(); }
  TPuertoCom puerto;
  TProtocoloGarmin protocolo;
  TEventoGPSMonitor monitor;
  bool conectado = false;
};

void Espera_Punto(const TPuntoCoord& p, double lat, double lon) {
  EXPECT_NEAR(p.lat, TPuntoCoord::Codifica(lat), 1.5);
  EXPECT_NEAR(p.lon, TPuntoCoord::Codifica(lon), 1.5);
}

std::string Texto_Comm_Garmin_transferencias(int n) {
  const char* t = PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : nullptr;
  return t && *t ? t : "_???_";
}

bool Unido_Garmin_transferencias(const TPuntVol& p) { return (p.flags_punt.flags & TFlagsPunt::UNIDO) != 0; }

std::string Hex(const std::vector<uint8_t>& d) {
  std::string s;
  char b[3];
  for (uint8_t c : d) {
    std::snprintf(b, sizeof b, "%02x", c);
    s += b;
  }
  return s;
}

TEST(ProtocoloGarminTransferencias, DownloadsWaypointsRouteAndTrack) {
  struct Caso {
    bool rapido, separa;
    int acks_track;  // acknowledgements of track records the device took
  } casos[] = {{true, true, 11}, {false, false, 10}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.rapido);
    Config.com.Comm_Fast_Garmin = c.rapido;
    Dispositivo_Garmin_transferencias gps("--extremos");
    ASSERT_TRUE(gps.conectado);

    TBalizas balizas(nullptr);
    gps.protocolo.Bajar_Balizas(gps.monitor, balizas, gps.puerto);
    ASSERT_EQ(balizas.Numero(), 5);
    EXPECT_STREQ(balizas[0].GetSubString(TBaliza::TXT_NOMBRE), "CASA");
    EXPECT_STREQ(balizas[0].GetSubString(TBaliza::TXT_DESCRIPCION), "HOME");
    Espera_Punto(balizas[1].posicion, 42.5, 1.5);
    EXPECT_FLOAT_EQ(balizas[1].posicion.altura, 2913);
    EXPECT_FLOAT_EQ(balizas[3].posicion.altura, -415);  // below sea level
    EXPECT_FLOAT_EQ(balizas[4].posicion.altura, -9999);  // none
    EXPECT_EQ(gps.Recibidos("6 2300"), 5);

    VectorP<TRuta> rutas;
    gps.protocolo.Bajar_Rutas(gps.monitor, rutas, gps.puerto);
    ASSERT_EQ(rutas.Numero(), 1);
    EXPECT_STREQ(rutas[0].nombre.c_str(), "RUTA1");
    ASSERT_EQ(rutas[0].Numero(), 3);
    EXPECT_STREQ(rutas[0][2].GetSubString(TBaliza::TXT_NOMBRE), "PUERTO");
    Espera_Punto(rutas[0][2].posicion, 41.375, 2.18);
    EXPECT_EQ(gps.Recibidos("6 6200"), 2);  // the links

    auto tracks_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& tracks = *tracks_propio;
    tracks.Anyade(*volgps_prueba::Crea(nullptr));
    volgps_prueba::duracion_descarga_ms(tracks[0]) = -1;
    const uint32_t antes = GetTickCount();
    gps.protocolo.Bajar_Track(gps.monitor, tracks, gps.puerto, c.separa, 0);
    const uint32_t total = GetTickCount() - antes;
    ASSERT_EQ(tracks.Numero(), 1);
    TVolGPS& t = tracks[0];
    // The track keeps how long its download took (a device that sends at once: 0 ms).
    EXPECT_GE(volgps_prueba::duracion_descarga_ms(t), 0);
    EXPECT_LE((uint32_t)volgps_prueba::duracion_descarga_ms(t), total);
    EXPECT_STREQ(volgps_prueba::nombre_gps(t).c_str(), c.separa ? "TRACK1" : "");
    ASSERT_EQ(volgps_prueba::puntos(t).Numero(), 8);
    EXPECT_FALSE(volgps_prueba::sin_fecha(t));
    for (int i = 0; i < 8; i++) {
      SCOPED_TRACE(i);
      const TPuntVol& p = volgps_prueba::puntos(t)[i];
      const int k = i < 5 ? i : i - 5;  // the second segment starts at point 5
      EXPECT_EQ(Unido_Garmin_transferencias(p), k != 0);
      Espera_Punto(p.coord, i < 5 ? 41.387 + k * 0.0001 : 31.5 + k * 0.0001, i < 5 ? 2.1699 + k * 0.0002 : 35.5);
      EXPECT_FLOAT_EQ(p.altura_gps, i < 5 ? 10.0f + k : -410.0f - k);
      EXPECT_NEAR((double)p.tiempo, kT_Garmin_transferencias + (i < 5 ? 0 : 600) + 5 * k, 1e-3);
    }
    // Every record is answered as a track point; the fast step answers the last one ahead.
    EXPECT_EQ(gps.Recibidos_Al_Menos("6 2200", c.acks_track), c.acks_track);
  }
  Config.com.Comm_Fast_Garmin = true;
}

// Records written here, served by the device: a header after points starts a track that
// keeps the first one's properties; a point dated 1989 marks its track undated; the D304
// extras become per-point fields.
TEST(ProtocoloGarminTransferencias, TrackHeadersSplitTracksAndRecordsGiveTheirFields) {
  GarminIcons.Init();
  std::string registros;
  auto Cabecera = [&](const char* nombre) {
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    volgps_prueba::nombre(v) = nombre;
    TObjetoGarmin o(310);
    o << v;
    registros += "99 " + Hex(o.datos) + "\n";
  };
  auto Punto = [&](double t, int pulso, float cadencia, float distancia) {
    TPuntVol p;
    p.coord = TPuntoGrados(2.5, 41.25);
    p.SetAlturaGPS(100);
    p.tiempo = t;
    p.pulso = (int16_t)pulso;
    p.cadencia = cadencia;
    p.distancia = distancia;
    p.flags_punt.flags = TFlagsPunt::VALIDO;
    TObjetoGarmin o(304);
    o << p;
    registros += "34 " + Hex(o.datos) + "\n";
  };
  Cabecera("/tracks/UNO.trk");
  Punto(SEGUNDOS_EPOCA_GARMIN + 100, 0, 0, 0);  // 1989
  Punto(SEGUNDOS_EPOCA_GARMIN + 110, 120, 80, 15);
  Cabecera("/tracks/DOS.trk");
  Punto(kT_Garmin_transferencias, 0, 0, 0);
  Punto(kT_Garmin_transferencias + 1, 0, 0, 0);
  Dispositivo_Garmin_transferencias gps("--caps 'P000 L001 A010 A100 D108 A201 D202 D108 D210 A301 D310 D304 A600 D600'", registros);
  ASSERT_TRUE(gps.conectado);
  ASSERT_EQ(gps.protocolo.capacidades.d_trk_pt, 304);

  auto tracks_propio = volgps_prueba::Nueva_Lista();
  VectorP<TVolGPS>& tracks = *tracks_propio;
  tracks.Anyade(*volgps_prueba::Crea(nullptr));
  volgps_prueba::SetPiloto(tracks[0], "Piloto");
  volgps_prueba::duracion_descarga_ms(tracks[0]) = -1;
  gps.protocolo.Bajar_Track(gps.monitor, tracks, gps.puerto, true, 0);
  ASSERT_EQ(tracks.Numero(), 2);
  EXPECT_STREQ(volgps_prueba::nombre_gps(tracks[0]).c_str(), "UNO");
  EXPECT_STREQ(volgps_prueba::nombre_gps(tracks[1]).c_str(), "DOS");
  EXPECT_EQ(volgps_prueba::puntos(tracks[0]).Numero(), 2);
  EXPECT_EQ(volgps_prueba::puntos(tracks[1]).Numero(), 2);
  EXPECT_GE(volgps_prueba::duracion_descarga_ms(tracks[0]), 0);  // the first track only
  EXPECT_EQ(volgps_prueba::duracion_descarga_ms(tracks[1]), 0);
  EXPECT_TRUE(volgps_prueba::sin_fecha(tracks[0]));
  EXPECT_FALSE(volgps_prueba::sin_fecha(tracks[1]));
  EXPECT_STREQ(volgps_prueba::Nom_Piloto(tracks[1]).c_str(), "Piloto");
  EXPECT_GE(volgps_prueba::CamposExtra(tracks[0]).Busca(56), 0);
  EXPECT_GE(volgps_prueba::CamposExtra(tracks[0]).Busca(94), 0);
  EXPECT_GE(volgps_prueba::CamposExtra(tracks[0]).Busca(14), 0);
  EXPECT_TRUE(volgps_prueba::mantiene_distancias(tracks[0]));
  EXPECT_LT(volgps_prueba::CamposExtra(tracks[1]).Busca(56), 0);  // no heart rate there
  EXPECT_FALSE(volgps_prueba::mantiene_distancias(tracks[1]));
}

// A lap splits every track at its start and adds its calories to the track's energy, which
// a later recalculation of the points keeps.
TEST(ProtocoloGarminTransferencias, LapsStartSegmentsAndAddTheirEnergy) {
  double energia[2] = {0, 0};
  for (int laps = 0; laps < 2; laps++) {
    Dispositivo_Garmin_transferencias gps(laps ? "--laps" : "");
    ASSERT_TRUE(gps.conectado);
    EXPECT_EQ(gps.protocolo.capacidades.Tiene_Laps(), laps == 1);
    auto tracks_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& tracks = *tracks_propio;
    tracks.Anyade(*volgps_prueba::Crea(nullptr));
    gps.protocolo.Bajar_Track(gps.monitor, tracks, gps.puerto, true, 0);
    TVolGPS& t = tracks[0];
    energia[laps] = volgps_prueba::energia(t);
    volgps_prueba::recalcular(t) = true;
    volgps_prueba::Recalculate(t, true, false);
    EXPECT_NEAR(volgps_prueba::energia(t), energia[laps], 1e-3);
    if (!laps) {
      EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 5);
      continue;
    }
    ASSERT_EQ(volgps_prueba::NumeroPuntos(t), 6);  // a copy of the lap's first point starts the segment
    EXPECT_TRUE(Unido_Garmin_transferencias(volgps_prueba::Punto(t, 2)));
    EXPECT_FALSE(Unido_Garmin_transferencias(volgps_prueba::Punto(t, 3)));
    EXPECT_EQ(volgps_prueba::Punto(t, 3).coord, volgps_prueba::Punto(t, 2).coord);
    EXPECT_EQ(gps.Recibidos("10 7500"), 1);
  }
  EXPECT_NEAR(energia[1] - energia[0], 100 * 1000 * 4.186, 1e-3);
}

TEST(ProtocoloGarminTransferencias, RefusedAndEmptyTransfers) {
  {
    // A device with nothing ends each download at its count of 0.
    Dispositivo_Garmin_transferencias gps("", "\n");
    ASSERT_TRUE(gps.conectado);
    TBalizas balizas(nullptr);
    gps.protocolo.Bajar_Balizas(gps.monitor, balizas, gps.puerto);
    EXPECT_EQ(balizas.Numero(), 0);
    EXPECT_EQ(gps.Recibidos("6 1b00"), 0);  // a count of 0 is not acknowledged
  }
  {
    // A cancel ends a download after the record in hand, which stays; a route waypoint
    // before any route header fails the download and is dropped.
    TBaliza w;
    w.SetSubString(TBaliza::TXT_NOMBRE, "UNO");
    w.posicion = TPuntoGrados(2.5, 41.25, 10);
    TObjetoGarmin o(108);
    o << w;
    const std::string wpt = Hex(o.datos);
    Dispositivo_Garmin_transferencias gps("", "35 " + wpt + "\n35 " + wpt + "\n30 " + wpt + "\n");
    ASSERT_TRUE(gps.conectado);
    TBalizas balizas(nullptr);
    gps.monitor.cancelado = true;
    try {
      gps.protocolo.Bajar_Balizas(gps.monitor, balizas, gps.puerto);
      ADD_FAILURE();
    } catch (const TErrorPr& e) {
      EXPECT_EQ(e.mensaje.c_str(), Texto_Comm_Garmin_transferencias(8));
      EXPECT_FALSE(e.recuperable);
    }
    EXPECT_EQ(balizas.Numero(), 1);
    gps.monitor.cancelado = false;
    VectorP<TRuta> rutas;
    try {
      gps.protocolo.Bajar_Rutas(gps.monitor, rutas, gps.puerto);
      ADD_FAILURE();
    } catch (const TErrorPr& e) {
      EXPECT_STREQ(e.datos.c_str(), "Error en Pid al recibir paquete de ruta Pid=30 datos.len=55");
    }
    EXPECT_EQ(rutas.Numero(), 0);
  }
  {
    // A NAK in a route download: the previous packet is acknowledged again.
    Dispositivo_Garmin_transferencias gps("--naks 1");
    ASSERT_TRUE(gps.conectado);
    VectorP<TRuta> rutas;
    gps.protocolo.Bajar_Rutas(gps.monitor, rutas, gps.puerto);
    ASSERT_EQ(rutas.Numero(), 1);
    EXPECT_EQ(gps.Recibidos("6 1d00"), 2);  // the header, once more after the NAK
  }
  struct Caso {
    int naks;
    bool falla;
    int respuestas;  // NAKs the host sent back
  } casos[] = {{2, false, 2}, {3, true, 2}};
  // Two errors in one track record are tolerated, the third ends the download. The host
  // answers each refusal with its own; the device waits for that answer, so the exchange
  // is the same whichever receive step runs: the slow one keeps it in step.
  Config.com.Comm_Fast_Garmin = false;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.naks);
    Dispositivo_Garmin_transferencias gps("--naks " + std::to_string(c.naks));
    ASSERT_TRUE(gps.conectado);
    auto tracks_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& tracks = *tracks_propio;
    tracks.Anyade(*volgps_prueba::Crea(nullptr));
    try {
      gps.protocolo.Bajar_Track(gps.monitor, tracks, gps.puerto, true, 0);
      EXPECT_FALSE(c.falla);
      EXPECT_EQ(volgps_prueba::puntos(tracks[0]).Numero(), 5);
    } catch (const TErrorPr& e) {
      EXPECT_TRUE(c.falla) << e.mensaje.c_str() << " " << e.datos.c_str();
      EXPECT_EQ(e.mensaje.c_str(), Texto_Comm_Garmin_transferencias(1));
    }
    EXPECT_EQ(gps.Recibidos("21 2200"), c.respuestas);
  }
  Config.com.Comm_Fast_Garmin = true;
}

}  // namespace
