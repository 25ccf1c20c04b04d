// Playback of tracks and routes by the document's animator, the live input toggle, the
// track of live recording and the sending of data to a GPS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_play.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/tracks/tracks_prueba.h"

using tracks_prueba::k2020;

namespace {

// A track of 11 points 10 s and 100 m apart, from 2020-01-01 00:00 UTC.
TVolGPS& Track_Movil(TDatos_Varnoxis& d) {
  // Ten stretches give eleven points, so the track ends 100 s after its start. The tests place the
  // clock by this: point i is reached at 10 * i seconds.
  auto* v = volgps_prueba::Crea(nullptr);
  tracks_prueba::Llena(*v, tracks_prueba::Camino(k2020, {{10, 100, 10}}));
  volgps_prueba::nombre(*v) = "/tmp/replay.plt";
  EXPECT_TRUE(d.Anyade_Objeto(volgps_prueba::Elem(*v)));
  return *v;
}

double Reloj_Movil(const TDatos_Varnoxis& d) { return d.animador.reloj.Segs1970(); }

// The members are initialised in the order they are declared, and v is made by adding a track to
// d, so d has to stay in front of it.
struct Play {
  TDatos_Varnoxis d;
  TVolGPS& v = Track_Movil(d);
  TDatosMovilMovingMap* m = nullptr;
  Play() {
    // Config is shared by the whole program, so the speed is set each time and not assumed. The
    // animated element and the clock are also set before the simulator starts, because it takes
    // the animated element to make its mobile.
    Config.play.Velocidad.SetValorStr("10", false);
    d.animador.animado = volgps_prueba::Elem(&v);
    d.animador.reloj = TTempsUTC(2020, 1, 1, 0, 0, 30);
    m = d.Ini_Simulador(false);
  }
  // For tests that only care about the clock and the flags: the fix is thrown away. The redraw
  // flag is cleared first, while cambiado keeps the caller's value until the step changes it.
  bool Paso(double ms, bool& redibujar, bool& cambiado) {
    TDatosGPSActual fix;
    redibujar = false;
    return d.Ev_Timer_Animador(*m, ms, redibujar, fix, cambiado);
  }
};

// Points to the message list of the running test and is null otherwise, so boxes from other tests
// are not recorded.
std::vector<std::string>* cajas_Movil = nullptr;
int Mensaje_Movil(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  if (cajas_Movil) cajas_Movil->push_back(texto);
  return 1;
}

}  // namespace

TEST(TDatos_Varnoxis_Movil, SpeedAndDirectionOfTheClock) {
  Play p;
  ASSERT_NE(p.m, nullptr);
  EXPECT_EQ(p.d.GetAnimationTrack(), volgps_prueba::Base(&p.v));
  struct Caso {
    bool pausado, rebobinando, avance;
    double segundos;  // clock change for a 100 ms step
    bool paso;
  };
  // At speed 10 a step of 100 ms moves the clock 1 s. Rewinding and fast forward multiply that by
  // 20, giving -20 s and 20 s. When paused the clock stands still and the step returns false.
  const Caso casos[] = {
      {false, false, false, 1, true},
      {false, true, false, -20, true},
      {false, false, true, 20, true},
      {true, false, false, 0, false},
  };
  for (const Caso& c : casos) {
    p.d.animador.pausado = c.pausado;
    p.d.animador.rebobinando = c.rebobinando;
    p.d.animador.avance_rapido = c.avance;
    // Starting at 50 s keeps each case within the track: the clock ends between 30 s and 70 s, so
    // reaching an end does not interfere with the result.
    p.d.animador.reloj = TTempsUTC(2020, 1, 1, 0, 0, 50);
    const double antes = Reloj_Movil(p.d);
    // cambiado starts as true so that the paused case has to set it to false, not merely leave it
    // alone.
    bool redibujar = false, cambiado = true;
    EXPECT_EQ(p.Paso(100, redibujar, cambiado), c.paso);
    EXPECT_NEAR(Reloj_Movil(p.d) - antes, c.segundos, 1e-3) << c.rebobinando << c.avance << c.pausado;
    EXPECT_EQ(cambiado, c.paso);
  }
}

TEST(TDatos_Varnoxis_Movil, AStepGivesTheFixOfTheTrackAtTheClock) {
  Play p;
  TDatosGPSActual fix;
  bool redibujar = false, cambiado = false;
  // A step of 0 ms leaves the clock at 30 s but still yields a fix, which must be that of point 3
  // (30 / 10).
  ASSERT_TRUE(p.d.Ev_Timer_Animador(*p.m, 0, redibujar, fix, cambiado));
  EXPECT_TRUE(redibujar);
  EXPECT_TRUE(fix.tiene_posicion);
  EXPECT_EQ(fix.estado, 1);
  // At 30 s the track is at its fourth point.
  EXPECT_NEAR(Distancia(fix.posicion, volgps_prueba::Punto(p.v, 3).coord, DIST_CIRCULO_MAXIMO), 0, 1);
  TDatosGPSActual ultimo;
  // The mobile keeps the fix as its last one, besides giving it to the caller.
  EXPECT_TRUE(p.m->Ultimo(ultimo));
}

TEST(TDatos_Varnoxis_Movil, ATrackRestartsAtItsEndARouteStops) {
  Play p;
  // One step takes the clock from 99.5 s to 100.5 s, past the last point at 100 s. The track then
  // starts again exactly at its first time, dropping the extra half second.
  p.d.animador.reloj = TTempsUTC(2020, 1, 1, 0, 1, 39.5);
  bool redibujar, cambiado;
  EXPECT_TRUE(p.Paso(100, redibujar, cambiado));
  EXPECT_DOUBLE_EQ(Reloj_Movil(p.d), k2020);

  TDatos_Varnoxis& d = p.d;
  auto* r = new TRuta(nullptr);
  for (int i = 0; i < 3; i++) {
    TPuntoCoord c;
    c = TPuntoGrados(2, 40 + 0.001 * i, 0);
    r->Anyade_coord(c, "w");
    (*r)[i].tiempo.segs = k2020 + 10 * i;
  }
  ASSERT_TRUE(d.Anyade_Objeto(*r));
  d.animador.animado = r;
  TDatosMovilMovingMap* m = d.Ini_Simulador(false);
  ASSERT_NE(m, nullptr);
  // The route's points are at 0, 10 and 20 s, so the step ends at 20.5 s, past the last one.
  // Unlike a track, the route returns false and leaves the clock there, yet still asks for a
  // redraw.
  d.animador.reloj = TTempsUTC(2020, 1, 1, 0, 0, 19.5);
  TDatosGPSActual fix;
  redibujar = false;
  EXPECT_FALSE(d.Ev_Timer_Animador(*m, 100, redibujar, fix, cambiado));
  EXPECT_TRUE(redibujar);
  EXPECT_NEAR(Reloj_Movil(d), k2020 + 20.5, 1e-3);
}

TEST(TDatos_Varnoxis_Movil, AMobileWithoutElementEndsTheReplay) {
  Play p;
  p.d.animador.pausado = false;
  TDatosMovilMovingMap* live = nullptr;
  // The live mobile joins the fleet behind the replay one, hence index 1 below. It has no element
  // to play.
  p.d.flota.Activate(-1, nullptr, nullptr);
  ASSERT_EQ(p.d.flota.Numero(), 2);
  live = &p.d.flota[1];
  bool redibujar = false, cambiado = false;
  TDatosGPSActual fix;
  // The step ends the replay as a whole, so p.m no longer belongs to the fleet and must not be
  // used after this call.
  EXPECT_FALSE(p.d.Ev_Timer_Animador(*live, 100, redibujar, fix, cambiado));
  // The replay mobiles are gone, the live one stays.
  ASSERT_EQ(p.d.flota.Numero(), 1);
  EXPECT_TRUE(p.d.flota.EsActivo(-1));
}

TEST(TDatos_Varnoxis_Movil, IniciaMovingMapTogglesThePortAndNeedsRealTimeInput) {
  TDatos_Varnoxis d;
  // No real-time input on this platform: a port is not started.
  d.Inicia_Moving_Map(nullptr, true, nullptr, false, 2);
  EXPECT_FALSE(d.flota.EsActivo(2));
  // The same call starts port 2 the first time and stops it the second. The fourth argument
  // decides whether the port may start at all, as the call before this one shows.
  d.Inicia_Moving_Map(nullptr, true, nullptr, true, 2);
  EXPECT_TRUE(d.flota.EsActivo(2));
  d.Inicia_Moving_Map(nullptr, true, nullptr, true, 2);
  EXPECT_FALSE(d.flota.EsActivo());
  // With the second argument false the port number is not used: mobile -1 becomes active, even
  // though the fourth argument is false as well.
  d.Inicia_Moving_Map(nullptr, false, nullptr, false, 2);
  EXPECT_TRUE(d.flota.EsActivo(-1));
}

TEST(TDatos_Varnoxis_Movil, CreaTrackMovingMapReusesOrMakesTheTrack) {
  TDatos_Varnoxis d;
  varno_test::TempDir dir;
  TVolGPS& v = Track_Movil(d);
  // The name differs from the loaded track only in case, so that track is reused and the count
  // stays at 1. A second track for the same file would leave two elements with one name.
  EXPECT_EQ(d.Crea_Track_MovingMap(TStringNomFitx("/TMP/REPLAY.PLT")), &v);
  EXPECT_EQ(d.vuelos.Numero(), 1);
  TVolGPS* nuevo = d.Crea_Track_MovingMap(TStringNomFitx(dir.file("live.plt").c_str()));
  ASSERT_NE(nuevo, nullptr);
  EXPECT_EQ(d.vuelos.Numero(), 2);
  // The new track is already in the document's list, which is its parent, so the caller does not
  // add it again.
  EXPECT_EQ(volgps_prueba::Padre(*nuevo), &d.vuelos);
  EXPECT_EQ(std::string(volgps_prueba::nombre(*nuevo).c_str()), dir.file("live.plt"));
  // The line width comes from the real-time settings, so the expected value is read from there and
  // not written as a number.
  EXPECT_EQ(volgps_prueba::ancho_linea(*nuevo), Config.tiempo_real.Espesor__Track_Movingmap.Get());
  EXPECT_NE(std::string(volgps_prueba::modelo_gps(*nuevo).c_str()).find("Varnoxis WX"), std::string::npos);
}

TEST(TDatos_Varnoxis_Movil, EnviarBalizasWithAnEmptyActiveFileSaysSoAndSendsNothing) {
  std::vector<std::string> vistas;
  cajas_Movil = &vistas;
  SetCallbackProcesosLentos(nullptr, Mensaje_Movil, nullptr);
  Enlaza_Textos_Idioma([](const char* s, int n, DString& t) {
    if (std::string(s) != "Balizas" || n != 1) return false;
    t = "no waypoints";
    return true;
  });
  // Being static, the counter can be used by a lambda without captures, which the plain function
  // hook needs. It keeps its value between runs, so it is set to zero here.
  static int enviados = 0;
  enviados = 0;
  TEnlacesDocumentoProtocolos& e = Enlaces_Documento_Protocolos();
  // The table of hooks is shared by the program, so the previous sender is kept and put back at
  // the end.
  auto antes = e.enviar_balizas;
  e.enviar_balizas = [](TBalizas&, int) { return ++enviados > 0; };
  {
    TDatos_Varnoxis d;
    auto* b = new TBalizas(nullptr, 0);
    b->nombre = "/tmp/Waypoints.wpt";
    ASSERT_TRUE(d.Anyade_Objeto(*b));
    d.balizas.activo = b;
    // The active file has no waypoints, so the message is shown and the sender is not called.
    // After one waypoint is added, the same call reaches the sender once.
    d.Enviar_Balizas();
    EXPECT_EQ(enviados, 0);
    EXPECT_EQ(vistas, (std::vector<std::string>{"no waypoints"}));
    TBalizas* activo = d.balizas.Activo();
    ASSERT_NE(activo, nullptr);
    TBaliza* w = new TBaliza(activo);
    w->posicion = TPuntoGrados(2, 41, 0);
    activo->Anyade(*w);
    d.Enviar_Balizas();
    EXPECT_EQ(enviados, 1);
  }
  e.enviar_balizas = antes;
  Enlaza_Textos_Idioma(nullptr);
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  cajas_Movil = nullptr;
}

TEST(TDatos_Varnoxis_Movil, AReplayOfAClosedElementEndsInsteadOfReadingIt) {
  Play p;
  auto* r = new TRuta(nullptr);
  ASSERT_TRUE(p.d.Anyade_Objeto(*r));
  // The fixture's own mobile is already there, so the fleet now holds two: one for the track and
  // one for the route.
  TDatosMovilMovingMap* m = p.d.flota.Ini_Simulador_n(r, false);
  ASSERT_EQ(p.d.flota.Numero(), 2);
  // The route is closed behind the fleet's back.
  p.d.rutas.rutas.Elimina(0);
  bool redibujar = false, cambiado = false;
  TDatosGPSActual fix;
  // The mobile still refers to the route just removed. The step must find out that the route is no
  // longer in the document before it uses anything of it, and then end the replay.
  EXPECT_FALSE(p.d.Ev_Timer_Animador(*m, 100, redibujar, fix, cambiado));
  // Ending the replay also takes away the mobile of the track, although the track is still open.
  // Both m and p.m are out of use from here on.
  EXPECT_EQ(p.d.flota.Numero(), 0);
}

TEST(TDatos_Varnoxis_Movil, IniSimuladorForAllTracksSelectsTheAnimatedOne) {
  Play p;
  auto* otro = volgps_prueba::Crea(nullptr);
  tracks_prueba::Llena(*otro, tracks_prueba::Camino(k2020, {{3, 50, 10}}));
  ASSERT_TRUE(p.d.Anyade_Objeto(volgps_prueba::Elem(*otro)));
  p.d.animador.animado = volgps_prueba::Elem(otro);
  TDatosMovilMovingMap* m = p.d.Ini_Simulador(true);
  ASSERT_NE(m, nullptr);
  // The single mobile of the fixture plus one per loaded track.
  EXPECT_EQ(p.d.flota.Numero(), 3);
  // All tracks get a mobile, but the one returned and selected is that of the animated element,
  // which was changed to otro before the start.
  EXPECT_EQ(m->track, otro);
  EXPECT_EQ(p.d.flota.MovilSeleccionado(), m);
  EXPECT_EQ(p.d.Busca_MovingMap(volgps_prueba::Elem(otro)), m);
}

namespace {
// Besides collecting the calls, the vector serves as the context: its address is passed to the
// document, and the callback checks that it comes back unchanged.
std::vector<std::pair<TContenedor*, float>> tocados;
void Toca(void* contexto, TContenedor* adjuntos, TDifTemps*, float velocidad) {
  EXPECT_EQ(contexto, &tocados);
  tocados.push_back({adjuntos, velocidad});
}
}  // namespace

TEST(TDatos_Varnoxis_Movil, AttachmentsPlayOncePerAttachmentAndSpeedForUnselectedMobiles) {
  Play p;
  auto* otro = volgps_prueba::Crea(nullptr);
  tracks_prueba::Llena(*otro, tracks_prueba::Camino(k2020, {{3, 50, 10}}));
  ASSERT_TRUE(p.d.Anyade_Objeto(volgps_prueba::Elem(*otro)));
  // Only point 1 of the second track, reached at 10 s, gets an attachment. The first track has
  // none, so a call can only come from otro.
  TContenedor* adjunto =volgps_prueba::Punto((*otro), 1).CreateContenedor();
  ASSERT_NE(adjunto, nullptr);
  p.d.func_play_adjunto = Toca;
  p.d.contexto_play_adjunto = &tocados;
  tocados.clear();
  TDatosMovilMovingMap* elegido = p.d.Ini_Simulador(true);  // v's mobile, selected
  ASSERT_EQ(p.d.Busca_MovingMap(volgps_prueba::Elem(otro))->track, otro);
  TDatosMovilMovingMap* m2 = nullptr;
  // The mobile is looked up by its track, because the call that starts them returns only the
  // selected one, which belongs to v.
  for (int i = 0; i < p.d.flota.Numero(); i++)
    if (p.d.flota[i].track == otro) m2 = &p.d.flota[i];
  ASSERT_NE(m2, nullptr);
  ASSERT_NE(m2, elegido);

  bool redibujar, cambiado;
  TDatosGPSActual fix;
  // At 12 s the second track has just passed the point with the attachment.
  p.d.animador.reloj = TTempsUTC(2020, 1, 1, 0, 0, 12);
  EXPECT_TRUE(p.d.Ev_Timer_Animador(*m2, 0, redibujar, fix, cambiado));
  EXPECT_TRUE(p.d.Ev_Timer_Animador(*m2, 0, redibujar, fix, cambiado));
  EXPECT_TRUE(p.d.Ev_Timer_Animador(*elegido, 0, redibujar, fix, cambiado));
  // Three steps give a single call: the first plays the attachment, the second finds the same
  // attachment at the same speed, and the third is for the selected mobile.
  ASSERT_EQ(tocados.size(), 1u);
  EXPECT_EQ(tocados[0].first, adjunto);
  EXPECT_FLOAT_EQ(tocados[0].second, 10);
  // A new speed plays it again.
  p.d.animador.avance_rapido = true;
  EXPECT_TRUE(p.d.Ev_Timer_Animador(*m2, 0, redibujar, fix, cambiado));
  ASSERT_EQ(tocados.size(), 2u);
  // Fast forward turns speed 10 into 10 * 20 = 200. The clock has not moved in these steps of 0
  // ms, so the change of speed is the only reason for the second call.
  EXPECT_FLOAT_EQ(tocados[1].second, 200);
}
