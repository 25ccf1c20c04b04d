// The viewer's timer step and repaint gate on clocks the test turns: a step within the same
// millisecond does nothing, a wrap of the tick count never stalls the steps nor the gate, and
// the gate waits about twice the last paint time (1.5 times while the fleet is active).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/error_tiempo_real.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "support/TestSupport.h"

namespace {

double reloj_ms = 0;
double reloj_utc = 1.7e9;
double Ticks() { return reloj_ms; }
double Utc() { return reloj_utc; }

// Records the common steps it is given; reports activity while told to.
struct VisorPasos : TVisor_Varnoxiswx {
  std::vector<int> pasos;
  bool activo = false;
  bool EvTimer(int transcurrido, bool& actividad) override {
    pasos.push_back(transcurrido);
    actividad = activo;
    return activo;
  }
  using TVisor_Varnoxis::EvTimer;
};

// Keeps the messages it is asked to show.
struct Documento_Timer : TDatos_Varnoxis {
  using TDatos_Varnoxis::TDatos_Varnoxis;
  std::vector<std::string> mensajes;
  int MessageBoxGPS(const char* texto, const char* titulo, int flags, int, TCallbackVarno*) override {
    mensajes.push_back(std::string(texto) + "|" + std::to_string(flags));
    return 1;
  }
};

struct Visor_Timer {
  VisorPasos visor;
  Documento_Timer datos{&visor};
  int repintados = 0;
  Visor_Timer() {
    visor.vista_win.relojes.ticks = Ticks;
    visor.vista_win.relojes.utc = Utc;
    visor.SetDatos(&datos);
    visor.ctx_GUI = this;
    visor.fn_Invalidate = [](void* c) { static_cast<Visor_Timer*>(c)->repintados++; };
  }
  ~Visor_Timer() { visor.SetDatos(nullptr); }
};

TEST(VisorTimer, PasoEnElMismoMilisegundoNoHaceNada) {
  Visor_Timer v;
  v.visor.activo = true;
  reloj_ms = 5000;
  v.visor.tick_timer = 4990;
  EXPECT_TRUE(v.visor.EvTimer(-1));
  ASSERT_EQ(v.visor.pasos, std::vector<int>{10});
  EXPECT_EQ(v.repintados, 1) << "an active step repaints";
  EXPECT_TRUE(v.visor.EvTimer(-1));
  EXPECT_EQ(v.visor.pasos.size(), 1u) << "no time passed: no step";
  EXPECT_EQ(v.repintados, 1);
  EXPECT_EQ(v.visor.tick_timer, 5000);
  // Without activity the animation ends and nothing repaints.
  v.visor.activo = false;
  reloj_ms = 5016;
  EXPECT_FALSE(v.visor.EvTimer(-1));
  EXPECT_EQ(v.repintados, 1);
}

// The tick count restarts at 0 after 2^32 ms: the steps across it measure the few ms that
// passed, as after it.
TEST(VisorTimer, VueltaDelContadorNoDetieneLosPasos) {
  Visor_Timer v;
  v.visor.activo = true;
  v.visor.tick_timer = 4294967290.0;  // 6 ms before the wrap
  const double relojes[] = {10, 26, 42};
  for (double t : relojes) {
    reloj_ms = t;
    EXPECT_TRUE(v.visor.EvTimer(-1));
  }
  EXPECT_EQ(v.visor.pasos, (std::vector<int>{16, 16, 16}));
  EXPECT_EQ(v.repintados, 3);
}

TEST(VisorTimer, StartTimerPlayMideDesdeElArranque) {
  Visor_Timer v;
  reloj_ms = 777;
  EXPECT_FALSE(v.visor.StartTimerPlay(true)) << "no hook: false";
  EXPECT_EQ(v.visor.tick_timer, 777);
  static bool pedido = false;
  v.visor.fn_StartTimerPlay = [](void* c, bool b) {
    pedido = b;
    return c != nullptr;
  };
  reloj_ms = 900;
  EXPECT_TRUE(v.visor.StartTimerPlay(true));
  EXPECT_TRUE(pedido);
  EXPECT_EQ(v.visor.tick_timer, 900);
}

TEST(VisorTimer, PuedoRepintarAhoraEsperaDosVecesElPintado) {
  Visor_Timer v;
  struct Caso {
    double pintado_ms, antes_s, despues_s;
  };
  const Caso casos[] = {{400, 0.99, 1.01}, {1200, 3.39, 3.41}, {0, 0.19, 0.21}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pintado_ms);
    v.visor.tiempo_pintado = c.pintado_ms;
    v.visor.hora_fin_pintado.SetSegs1970(1.7e9 + 0.25);
    reloj_utc = 1.7e9 + 0.25 + c.antes_s;
    EXPECT_FALSE(v.visor.Puedo_Repintar_Ahora());
    reloj_utc = 1.7e9 + 0.25 + c.despues_s;
    EXPECT_TRUE(v.visor.Puedo_Repintar_Ahora());
  }
  // Nothing painted yet: a repaint may start.
  v.visor.hora_fin_pintado = TTempsUTC();
  EXPECT_TRUE(v.visor.Puedo_Repintar_Ahora());
}

TEST(VisorTimer, IsOkToRepaintConLaFlotaActiva) {
  Visor_Timer v;
  v.visor.tiempo_pintado = 2000;
  v.visor.tick_fin_pintado = 10000;
  reloj_ms = 10100;
  EXPECT_TRUE(v.visor.IsOkToRepaint()) << "no fleet: always";
  ASSERT_TRUE(v.datos.flota.Activate(0, nullptr, nullptr));
  struct Caso {
    double pintado_ms, fin, no, si;
  };
  const Caso casos[] = {
      {2000, 10000, 13000, 13001},
      {200, 10000, 11500, 11501},
      // The paint ended 296 ms before the tick count wrapped.
      {2000, 4294967000.0, 2704, 2705},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.no);
    v.visor.tiempo_pintado = c.pintado_ms;
    v.visor.tick_fin_pintado = c.fin;
    reloj_ms = c.no;
    EXPECT_FALSE(v.visor.IsOkToRepaint());
    reloj_ms = c.si;
    EXPECT_TRUE(v.visor.IsOkToRepaint());
  }
  v.datos.flota.Desactivate(0, nullptr);
}

// The protocols' switch to real-time input, as the test wants it to answer.
bool tiempo_real_ok = true;
struct TiempoReal {
  bool (*antes)(int, bool);
  TiempoReal() : antes(Enlaces_Documento_Protocolos().activa_tiempo_real) {
    Enlaces_Documento_Protocolos().activa_tiempo_real = [](int, bool) { return tiempo_real_ok; };
  }
  ~TiempoReal() { Enlaces_Documento_Protocolos().activa_tiempo_real = antes; }
};

TEST(VisorMovingMap, ArrancarUnPuertoActivoLoPara) {
  TiempoReal tr;
  Visor_Timer v;
  tiempo_real_ok = false;
  EXPECT_FALSE(v.visor.Inicia_Moving_Map(nullptr, true, 0, false)) << "the protocols refuse real time";
  EXPECT_FALSE(v.datos.flota.EsActivo());
  tiempo_real_ok = true;
  EXPECT_TRUE(v.visor.Inicia_Moving_Map(nullptr, true, 0, false));
  EXPECT_TRUE(v.datos.flota.EsActivo(0));
  EXPECT_TRUE(v.visor.Inicia_Moving_Map(nullptr, true, 0, false));
  EXPECT_FALSE(v.datos.flota.EsActivo(0)) << "started again: stopped";

  // Commands 201 and 237 switch the main GPS on, with the idle animation, and off again.
  static int arranques = 0;
  v.visor.fn_StartTimerPlay = [](void*, bool) { return ++arranques > 0; };
  EXPECT_TRUE(v.visor.Activa_Moving_Map(true));
  EXPECT_TRUE(v.datos.flota.EsActivo(0));
  EXPECT_EQ(arranques, 1);
  EXPECT_TRUE(v.visor.Activa_Moving_Map(true));
  EXPECT_FALSE(v.datos.flota.EsActivo());
  EXPECT_EQ(arranques, 1);
}

TEST(VisorMovingMap, SegundoGPSSinSegundoPuerto) {
  TiempoReal tr;
  Visor_Timer v;
  // Another test may have left a second port in the settings.
  const int antes = Config.Puertos.total_puertos.Get();
  Config.Puertos.total_puertos = 1;
  v.visor.Click_Command_MovingMap_Activar_GPS_2();
  Config.Puertos.total_puertos = antes;
  ASSERT_EQ(v.datos.mensajes.size(), 1u);
  EXPECT_EQ(v.datos.mensajes[0], "You need to confugurate a second serial conection|16");
  EXPECT_FALSE(v.datos.flota.EsActivo());
}

}  // namespace

// The viewer's own steps, not recorded.
struct Visor_Real {
  TVisor_Varnoxiswx visor;
  Documento_Timer datos{&visor};
  int repintados = 0;
  Visor_Real() {
    visor.vista_win.relojes.ticks = Ticks;
    visor.vista_win.relojes.utc = Utc;
    visor.SetDatos(&datos);
    visor.ctx_GUI = this;
    visor.fn_Invalidate = [](void* c) { static_cast<Visor_Real*>(c)->repintados++; };
  }
  ~Visor_Real() { visor.SetDatos(nullptr); }
};

TEST(VisorTimer, TiltAndTurnAnimationsEndExactlyOnTheirLimits) {
  Visor_Real v;
  IDC_Varnoxis& vista = v.visor.vista_win;
  struct {
    float angulo, velocidad, esperado;
  } casos[] = {{0.9f, 0.1f, 0.95f}, {0.05f, -0.1f, 0.0f}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.velocidad);
    vista.anguloX = c.angulo;
    v.visor.vel_inclinacion = c.velocidad;
    bool actividad = false;
    v.visor.EvTimer(100, actividad);
    EXPECT_FLOAT_EQ(vista.anguloX, c.esperado);
    EXPECT_EQ(v.visor.vel_inclinacion, 0);
    EXPECT_TRUE(actividad) << "the last step shows";
    EXPECT_FALSE(v.visor.EvTimer(100, actividad)) << "and nothing follows";
  }
  EXPECT_EQ(vista.modo3D, 0) << "down to 0, the 3D view is left";
  // A turn whose step passes its target ends on it, in either direction.
  for (float objetivo : {0.3f, -0.3f}) {
    SCOPED_TRACE(objetivo);
    vista.SetRumboVista(0);
    v.visor.SetRumboVistaAnim(objetivo);
    ASSERT_NE(v.visor.vel_giro, 0);
    bool actividad = false;
    v.visor.EvTimer(5000, actividad);  // 2.5 rad at the animation's speed
    EXPECT_NEAR(std::remainder(vista.rumbo - objetivo, 2 * M_PI), 0, 1e-6);
    EXPECT_EQ(v.visor.vel_giro, 0);
  }
}

TEST(VisorTimer, PlaybackNeedsATrackAndFastForwardTwiceIsNormalSpeed) {
  Visor_Real v;
  EXPECT_FALSE(v.visor.Play()) << "no track in the document";
  EXPECT_FALSE(v.datos.flota.EsActivoSim());
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  for (int i = 0; i < 5; i++) {
    TPuntVol q;
    q.coord.Set_UTM("31T", 430000 + 50 * i, 4620000);
    q.tiempo.segs = 1.7e9 + 10 * i;
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  ASSERT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(t)));
  // The window's play timer runs from the first start on.
  v.visor.fn_HayTimerPlayOn = [](void*) { return true; };
  TAnimador09& a = v.datos.animador;
  ASSERT_TRUE(v.visor.Play());
  EXPECT_TRUE(v.datos.flota.EsActivoSim());
  v.visor.Click_Command_Vuelos_FF();
  EXPECT_TRUE(a.avance_rapido);
  v.visor.Click_Command_Vuelos_FF();
  EXPECT_FALSE(a.avance_rapido) << "twice: normal speed";
  v.visor.Click_Command_Vuelos_FF();
  v.visor.Click_Command_Vuelos_Rew();
  EXPECT_TRUE(a.rebobinando);
  EXPECT_FALSE(a.avance_rapido) << "rewind clears fast-forward";
  v.visor.Click_Command_Vuelos_Stop();
  EXPECT_FALSE(a.rebobinando);
  EXPECT_EQ(a.animado, nullptr);
}

// A slow paint has the camera follow the replay's mobile at once, with no glide. When the
// played track closes, the replay step ends that mobile; the camera lets go of it, and closing
// another file afterwards does not follow the gone mobile up its parents.
TEST(VisorTimer, TheCameraLetsGoOfAReplayThatEndedWithItsTrack) {
  auto Track = [] {
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    for (int i = 0; i < 5; i++) {
      TPuntVol q;
      q.coord.Set_UTM("31T", 430000 + 50 * i, 4620000);
      q.tiempo.segs = 1.7e9 + 10 * i;
      volgps_prueba::Anyade_Punto_cp(*t, q);
    }
    return t;
  };
  for (const bool por_el_paso : {true, false}) {
    SCOPED_TRACE(por_el_paso ? "the replay step runs before the close" : "the close comes first");
    Visor_Real v;
    TVolGPS* jugado = Track();
    TVolGPS* otro = Track();
    ASSERT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(jugado)));
    ASSERT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(otro)));
    v.visor.fn_HayTimerPlayOn = [](void*) { return true; };
    v.visor.tiempo_pintado = 1000;
    v.datos.SetElemSelect(volgps_prueba::Elem(jugado));
    ASSERT_TRUE(v.visor.Play());
    TElementoGPS* movil = v.visor.elemento_camara;
    ASSERT_NE(movil, nullptr);
    ASSERT_TRUE(v.datos.flota.Busca_Elemento_GPS(*movil)) << "the camera follows the replay's mobile";
    ASSERT_TRUE(v.visor.Elimina_Objeto(*volgps_prueba::Elem(jugado), false));
    if (por_el_paso) {
      v.visor.EvTimer_Play(100);
      EXPECT_FALSE(v.datos.flota.EsActivoSim()) << "the mobile went with its track";
      EXPECT_EQ(v.visor.elemento_camara, nullptr);
    } else {
      // The fleet ends the replay on its own (as the paint does when it finds it orphaned).
      v.datos.flota.Fin_Simulador();
    }
    ASSERT_TRUE(v.visor.Elimina_Objeto(*volgps_prueba::Elem(otro), false));
    EXPECT_EQ(v.visor.elemento_camara, nullptr);
  }
}

// A track played from its menu: from its start, or from the clicked point; from three points
// on the fleet also navigates it (off-road for the clicked point).
TEST(VisorTimer, PlayingATrackFromItsMenuNavigatesItToo) {
  varno_test::TempDir grabados;
  Config.directorios.Recorded_Tracks3 = grabados.path().c_str();
  const int carretera = Config.tiempo_real.XX_OffRoadOnRoadMode.Get();
  Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
  struct Caso {
    int comanda;
    int puntos;
    int clicado;        // the clicked point of the selected track
    double reloj;       // the play clock afterwards
    bool sigue;         // the fleet navigates the track
  };
  const Caso casos[] = {{758, 5, -1, 1.7e9, true}, {758, 2, -1, 1.7e9, false}, {761, 5, 3, 1.7e9 + 30, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.comanda);
    Visor_Real v;
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    for (int i = 0; i < c.puntos; i++) {
      TPuntVol q;
      q.coord.Set_UTM("31T", 430000 + 50 * i, 4620000);
      q.tiempo.segs = 1.7e9 + 10 * i;
      volgps_prueba::Anyade_Punto_cp(*t, q);
    }
    ASSERT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(t)));
    v.datos.SetElemSelect(volgps_prueba::Elem(t));
    v.visor.indice_seleccionado = c.clicado;
    ASSERT_TRUE(v.visor.Ejecuta_Comanda_Obj((TComandasVarnoxis)c.comanda, volgps_prueba::Elem(t), false, nullptr, -1));
    EXPECT_EQ(v.datos.animador.animado, volgps_prueba::Elem(t));
    EXPECT_NEAR(v.datos.animador.reloj.Segs1970(), c.reloj, 0.5);
    EXPECT_EQ(v.datos.flota.navegacion == volgps_prueba::Elem(t), c.sigue);
    v.visor.Click_Command_Vuelos_Stop();
    v.datos.flota.Desactivate(-1, nullptr);
  }
  Config.tiempo_real.XX_OffRoadOnRoadMode = carretera;
  Config.directorios.Recorded_Tracks3.ResetValor();
}

TEST(VisorTimer, RealTimeMessagesErrorBoxesAndTheRepaintGate) {
  Visor_Real v;
  // An error record for each case, freed by the handler (the leak checker sees any left).
  struct {
    int puerto;
    bool activo;  // the port's live input is on
    const char* texto;
    const char* caja;  // null: none
    int avisos;
  } casos[] = {{3, false, "port lost", "GPS #4 port lost|16", 1}, {12, false, "ignored", "GPS #13 |16", 1},
               {0, true, "port lost", "port lost|16", 1}, {0, true, "", nullptr, 1},
               // Switched off by the user, the reader's last word is not shown.
               {1, false, "Operation cancelled", nullptr, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.puerto);
    v.datos.mensajes.clear();
    if (c.activo) ASSERT_TRUE(v.datos.flota.Activate(c.puerto, nullptr, nullptr));
    const int avisos = ThreadPitidos.Numero_Avisos();
    auto* r = new TErrorTiempoReal;
    r->puerto = c.puerto;
    r->texto = c.texto;
    EXPECT_EQ(v.visor.MsgTiempoReal(1, reinterpret_cast<uintptr_t>(r)), 0);
    EXPECT_EQ(ThreadPitidos.Numero_Avisos(), avisos + c.avisos);
    EXPECT_FALSE(v.datos.flota.EsActivo(c.puerto));
    if (c.caja) {
      ASSERT_EQ(v.datos.mensajes.size(), 1u);
      EXPECT_EQ(v.datos.mensajes[0], c.caja);
    } else {
      EXPECT_TRUE(v.datos.mensajes.empty());
    }
  }
  // A port's own receiver goes with its error.
  ASSERT_TRUE(v.datos.flota.Activate(0, nullptr, nullptr));
  v.datos.flota.CreaMovil0();
  ASSERT_GT(v.datos.flota.Numero(), 0);
  const int puerto = v.datos.flota[0].puerto;
  auto* r = new TErrorTiempoReal;
  r->puerto = puerto;
  v.visor.MsgTiempoReal(1, reinterpret_cast<uintptr_t>(r));
  ASSERT_EQ(puerto, 0);
  for (int i = 0; i < v.datos.flota.Numero(); i++) EXPECT_NE(v.datos.flota[i].puerto, puerto);
  EXPECT_FALSE(v.datos.flota.EsActivo(0));

  // New data repaints only once 1.5 paint times have passed since the last paint.
  v.visor.tiempo_pintado = 200;
  v.visor.tick_fin_pintado = 10000;
  for (auto [ahora, pinta] : {std::pair<double, bool>{10300, false}, {10301, true}}) {
    reloj_ms = ahora;
    const int antes = v.repintados;
    v.visor.MsgTiempoReal(4, 0);
    EXPECT_EQ(v.repintados > antes, pinta) << ahora;
  }
  // Without a window hook the wx viewer takes no message, so its payload stays the sender's.
  EXPECT_FALSE(v.visor.PostMessage(5178, 4, 0));
  v.visor.fn_PostMessage = [](void*, uintptr_t, uintptr_t) { return true; };
  EXPECT_FALSE(v.visor.PostMessage(5660, 4, 0)) << "only the real-time messages";
  EXPECT_TRUE(v.visor.PostMessage(5178, 4, 0));
}

TEST(VisorTimer, AViewMovedAwayCountsDownToItsRecentring) {
  Visor_Real v;
  IDC_Varnoxis& vista = v.visor.vista_win;
  bool actividad = false;
  EXPECT_FALSE(v.visor.EvTimer(100, actividad)) << "nothing moves";
  v.visor.elemento_camara = &v.datos.simulador;
  reloj_utc = 1.7e9;
  vista.DesactivaTemp_ModoDesplaza_MovingMap(1);  // the user panned
  EXPECT_TRUE(v.visor.EvTimer(100, actividad));
  EXPECT_FALSE(actividad) << "no frame before the re-centre time";
  reloj_utc += Config.tiempo_real.Time_To_Recenter.GetValor() + 0.5;
  EXPECT_TRUE(v.visor.EvTimer(100, actividad));
  EXPECT_TRUE(actividad) << "past it, a frame recentres";
  Config.tiempo_real.Time_To_Recenter = 0;
  actividad = false;
  EXPECT_FALSE(v.visor.EvTimer(100, actividad)) << "no re-centring: no countdown";
  Config.tiempo_real.Time_To_Recenter.ResetValor();
  v.visor.elemento_camara = nullptr;
  vista.motivosPausa = 0;
}

TEST(VisorTimer, APointOfTheViewersOwnGoesToItsMobileWithTheWorkAfterIt) {
  // The mobile records its track here, not in the folder the tests run in.
  varno_test::TempDir grabados;
  Config.directorios.Recorded_Tracks3 = grabados.path().c_str();
  Visor_Real v;
  TDatosGPSActual f;
  f.posicion.Set_UTM("31T", 430000, 4620000);
  f.tiene_posicion = true;
  f.estado = 1;
  f.velocidad = 5;
  f.tiempo.SetSegs1970(1.7e9);
  EXPECT_FALSE(v.visor.Nuevo_Punto_Moving_Map(nullptr, true, f, true));
  ASSERT_TRUE(v.datos.flota.Activate(0, nullptr, nullptr));
  v.datos.flota.CreaMovil0();
  TDatosMovilMovingMap* m = v.datos.flota.MovilSeleccionado();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(v.visor.Nuevo_Punto_Moving_Map(m, true, f, false)) << "without the work the answer is false";
  EXPECT_EQ(m->registrados.load(), 1);
  EXPECT_FALSE(m->Calculos_Hechos);
  EXPECT_FALSE(v.datos.animador.hora_ultimo_punto.Es_NULL());
  f.posicion.Set_UTM("31T", 430005, 4620000);
  f.tiempo.SetSegs1970(1.7e9 + 1);
  EXPECT_TRUE(v.visor.Nuevo_Punto_Moving_Map(m, true, f, true));
  EXPECT_EQ(m->registrados.load(), 2);
  EXPECT_TRUE(m->Calculos_Hechos) << "the selected mobile's work ran for this fix";
  v.datos.flota.Desactivate(0, nullptr);
  Config.directorios.Recorded_Tracks3.ResetValor();
}
