// The moving-map toggles through the command dispatch, the bit switches of profile settings,
// the followed element's pixel, the mobiles of the fleet and the display switches.
#include "MotorVarno/visor/visor_movingmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

struct VisorMM : TVisor_Varnoxis {
  explicit VisorMM(IDC_Varnoxis& v) : TVisor_Varnoxis(v) {}
  int marcas = 0;
  void Actu_Checks_Global() override { marcas++; }
};

struct Entorno_Movingmap {
  vista_prueba::Vista vista;
  VisorMM visor{vista};
  TDatos_Varnoxis datos{&visor};
  Entorno_Movingmap() {
    visor.SetDatos(&datos);
    vista.Set_Proyeccion(vista_prueba::Utm31());
    vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4620000), 1.0f);
    vista.Calcula_Matrices();
  }
  ~Entorno_Movingmap() { visor.SetDatos(nullptr); }
  // A live mobile whose last fix lies at the UTM point.
  TDatosMovilMovingMap& Movil(double x, double y) {
    EXPECT_TRUE(datos.flota.Activate((int)datos.flota.Numero() + 10, nullptr, nullptr));
    TDatosMovilMovingMap& m = datos.flota[datos.flota.Numero() - 1];
    TDatosGPSActual f;
    f.posicion = vista_prueba::Utm(x, y);
    f.tiene_posicion = true;
    m.Registra(f);
    return m;
  }
};

// Settings the tests change, put back afterwards.
struct Ajustes_Movingmap {
  int centro = Config.tiempo_real.CenterMode_MovingMap.Get();
  int arriba = Config.tiempo_real.TrackUp_MovingMap.GetValor();
  int zoom = Config.tiempo_real.Autozoom_MovingMap.GetValor();
  int sombras = Config.vista3d.Shading.GetValor();
  int noche = Config.windows.Vision_Nocturna.Get();
  bool suave = Config.vistas.Smooth_Camera_Pannings.Get();
  ~Ajustes_Movingmap() {
    Config.tiempo_real.CenterMode_MovingMap = centro;
    Config.tiempo_real.TrackUp_MovingMap = arriba;
    Config.tiempo_real.Autozoom_MovingMap = zoom;
    Config.vista3d.Shading = sombras;
    Config.windows.Vision_Nocturna = noche;
    Config.vistas.Smooth_Camera_Pannings = suave;
  }
};

}  // namespace

TEST(TVisor_Varnoxis_MovingMap, BitSwitches) {
  Ajustes_Movingmap ajustes;
  TintConfigRtng& s = Config.tiempo_real.Autozoom_MovingMap;
  struct Caso {
    int antes, bits, despues;
  };
  // Any of the bits set clears them all; none set sets them all.
  const Caso swaps[] = {{2, 6, 0}, {1, 6, 7}, {6, 6, 0}, {9, 6, 15}};
  for (const Caso& c : swaps) {
    s = c.antes;
    SwapBitConfig(s, c.bits);
    EXPECT_EQ(s.GetValor(), c.despues) << c.antes;
  }
  s = 5;
  SetBitConfig(s, 2, true);
  EXPECT_EQ(s.GetValor(), 7);
  SetBitConfig(s, 3, false);
  EXPECT_EQ(s.GetValor(), 4);
}

TEST(TVisor_Varnoxis_MovingMap, TrackUpAndRecentre) {
  Ajustes_Movingmap ajustes;
  Entorno_Movingmap e;
  TVisor_Varnoxis& v = e.visor;
  struct Caso {
    int arriba;
    float rumbo;
    int despues;
  };
  // Off with the view turned (by more than 0.01 rad) stays off; off and north-up turns it on.
  const Caso casos[] = {{1, 0.0f, 0}, {0, 0.02f, 0}, {0, 0.5f, 0}, {0, 0.005f, 1}};
  for (const Caso& c : casos) {
    Config.tiempo_real.TrackUp_MovingMap = c.arriba;
    e.vista.SetRumboVista(c.rumbo);
    e.visor.marcas = 0;
    EXPECT_TRUE(v.Ejecuta_Comanda(Command_MovingMap_GirarMapa, false, nullptr, -1));
    EXPECT_EQ(Config.tiempo_real.TrackUp_MovingMap.GetValor(), c.despues) << c.rumbo;
    EXPECT_GT(e.visor.marcas, 0);
    if (c.despues) continue;
    // The view turns back north in steps of the timer.
    for (int i = 0; i < 30; i++) {
      vista_prueba::reloj_ms += 100;
      v.EvTimer(-1);
    }
    EXPECT_NEAR(std::remainder(e.vista.rumbo, 2 * M_PI), 0.01, 0.03) << c.rumbo;
  }

  // Recentring hands the view back to the moving map and switches the centring on.
  Config.tiempo_real.CenterMode_MovingMap = 0;
  Config.vistas.Smooth_Camera_Pannings = true;
  e.vista.motivosPausa = 2;
  e.vista.AnimPixel = true;
  TDatosMovilMovingMap& m = e.Movil(430000, 4620000);
  v.elemento_camara = &m;
  EXPECT_TRUE(v.Ejecuta_Comanda(Command_MovingMap_CenterGPS_Recenter, false, nullptr, -1));
  EXPECT_EQ(Config.tiempo_real.CenterMode_MovingMap.Get(), 2);
  EXPECT_EQ(e.vista.motivosPausa, 0);
  EXPECT_FALSE(e.vista.AnimPixel);
  EXPECT_EQ(v.elemento_camara, &m);
  // The follow step's hand-back is the same command.
  Config.tiempo_real.CenterMode_MovingMap = 0;
  e.vista.motivosPausa = 2;
  e.visor.marcas = 0;
  v.Recentra_Camara_MovingMap();
  EXPECT_EQ(Config.tiempo_real.CenterMode_MovingMap.Get(), 2);
  EXPECT_EQ(e.vista.motivosPausa, 0);
  EXPECT_GT(e.visor.marcas, 0);
}

TEST(TVisor_Varnoxis_MovingMap, PixelOfTheFollowedMobile) {
  Ajustes_Movingmap ajustes;
  Entorno_Movingmap e;
  TPointIG normal(400, 300), rumbo(400, 450);
  Config.tiempo_real.CenterMode_MovingMap = 2;
  Config.tiempo_real.TrackUp_MovingMap = 1;
  // No live input: the view takes the track-up pixel.
  e.visor.SetPixelPosMobile(normal, rumbo);
  EXPECT_EQ(e.vista.pixelCentro.y, 450);
  EXPECT_EQ(e.visor.pos_pixel_movil.y, 300);
  EXPECT_EQ(e.visor.pos_pixel_movil_rumbo.y, 450);
  Config.tiempo_real.TrackUp_MovingMap = 0;
  e.visor.SetPixelPosMobile(normal, rumbo);
  EXPECT_EQ(e.vista.pixelCentro.y, 300);
  // Live and not moved by hand: the moving map keeps its own centre pixel.
  e.Movil(430000, 4620000);
  TPointIG otro(100, 100);
  e.visor.SetPixelPosMobile(otro, otro);
  EXPECT_EQ(e.vista.pixelCentro.y, 300);
  EXPECT_EQ(e.visor.pos_pixel_movil.y, 100);
  // Moved by hand: the resize places the view again.
  e.vista.motivosPausa = 2;
  e.visor.SetPixelPosMobile(otro, otro);
  EXPECT_EQ(e.vista.pixelCentro.y, 100);
}

TEST(TVisor_Varnoxis_MovingMap, Mobiles) {
  Entorno_Movingmap e;
  TVisor_Varnoxis& v = e.visor;
  TDatosMovilMovingMap& a = e.Movil(431000, 4620000);
  TDatosMovilMovingMap& b = e.Movil(432000, 4621000);
  // The first live mobile is the fleet's selected one; selecting another centres the view on
  // its last fix and makes the camera follow it.
  ASSERT_EQ(e.datos.flota.MovilSeleccionado(), &a);
  EXPECT_TRUE(v.Ejecuta_Comanda_Obj(Command_Popup_MovingMap_SelectMobile, &b, false, nullptr, -1));
  EXPECT_EQ(e.datos.flota.MovilSeleccionado(), &b);
  EXPECT_EQ(e.datos.GetElemSelect(), &b);
  EXPECT_EQ(v.elemento_camara, &b);
  TPointIG p;
  e.vista.Calcula_Matrices();  // as the next paint does
  ASSERT_TRUE(e.vista.cvar(vista_prueba::Utm(432000, 4621000), p));
  EXPECT_NEAR(p.x, 400, 1);
  EXPECT_NEAR(p.y, 300, 1);
  // The one already selected does not move the view.
  e.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4620000), 1.0f);
  e.vista.Calcula_Matrices();
  v.SetSelectedMovile(&b);
  e.vista.Calcula_Matrices();
  ASSERT_TRUE(e.vista.cvar(vista_prueba::Utm(430000, 4620000), p));
  EXPECT_NEAR(p.x, 400, 1);
  EXPECT_TRUE(v.Ejecuta_Comanda_Obj(Command_Popup_MovingMap_SelectMobile, &a, false, nullptr, -1));
  e.vista.Calcula_Matrices();
  ASSERT_TRUE(e.vista.cvar(vista_prueba::Utm(431000, 4620000), p));
  EXPECT_NEAR(p.x, 400, 1);

  // Going to a mobile navigates to a waypoint at its last fix.
  EXPECT_TRUE(v.Ejecuta_Comanda_Obj(Command_Popup_MovingMap_Goto_a_El, &b, false, nullptr, -1));
  ASSERT_TRUE(b.destino);
  EXPECT_EQ(e.datos.flota.navegacion, b.destino);
  EXPECT_EQ(b.destino->posicion, vista_prueba::Utm(432000, 4621000));

  // Removing one: out of the fleet, and nothing keeps pointing at it.
  const int n = e.datos.flota.Numero();
  EXPECT_TRUE(v.Ejecuta_Comanda_Obj(Command_Popup_MovingMap_DeleteMobile, &a, false, nullptr, -1));
  EXPECT_EQ(e.datos.flota.Numero(), n - 1);
  EXPECT_EQ(v.elemento_camara, nullptr);
  EXPECT_EQ(e.datos.GetElemSelect(), nullptr);
  // The fleet then answers with its most recent mobile, never the removed one.
  EXPECT_EQ(e.datos.flota.MovilSeleccionado(), &b);
  EXPECT_TRUE(v.Ejecuta_Comanda_Obj(Command_Popup_MovingMap_DeleteMobile, &b, false, nullptr, -1));
  EXPECT_EQ(e.datos.flota.navegacion, nullptr);
}

TEST(TVisor_Varnoxis_MovingMap, DisplaySwitches) {
  Ajustes_Movingmap ajustes;
  Entorno_Movingmap e;
  TVisor_Varnoxis& v = e.visor;
  int avisos = 0;
  v.fn_Actu_Nocturno = [](void* c) { ++*static_cast<int*>(c); };
  v.ctx_Actu_Nocturno = &avisos;
  Config.windows.Vision_Nocturna = 0;
  EXPECT_TRUE(v.Ejecuta_Comanda(Command_Vistas_Vision_Nocturna, false, "", -1));
  EXPECT_EQ(Config.windows.Vision_Nocturna.Get(), 1);
  EXPECT_TRUE(v.Ejecuta_Comanda(Command_Vistas_Vision_Nocturna, false, nullptr, -1));
  EXPECT_EQ(Config.windows.Vision_Nocturna.Get(), 0);
  EXPECT_TRUE(v.Ejecuta_Comanda(Command_Vistas_Vision_Nocturna, false, "3", -1));
  EXPECT_EQ(Config.windows.Vision_Nocturna.Get(), 3);
  // The refresh re-applies a stored value as on or off.
  EXPECT_TRUE(v.Ejecuta_Comanda(Command_Vistas_Refresh_Vision_Nocturna, false, nullptr, -1));
  EXPECT_EQ(Config.windows.Vision_Nocturna.Get(), 1);
  EXPECT_EQ(avisos, 4);

  Config.vista3d.Shading = 1;
  EXPECT_TRUE(v.Ejecuta_Comanda(Command_Vistas3D_Luces, false, nullptr, -1));
  EXPECT_EQ(Config.vista3d.Shading.GetValor(), 0);
  EXPECT_TRUE(v.Ejecuta_Comanda(Command_Vistas3D_Luces, false, nullptr, -1));
  EXPECT_EQ(Config.vista3d.Shading.GetValor(), 1);
}

namespace {
// What the view wrote, with its colour.
std::vector<std::pair<std::string, uint32_t>>* textos_movingmap = nullptr;
bool Anota_Texto_Movingmap(void*, IDC&, TColorIG color, TColorIG*, DString& t, TRectIG&, int, int, int, int) {
  if (textos_movingmap) textos_movingmap->push_back({t.c_str(), color.color});
  return true;
}
TSizeIG Mide_Texto_Movingmap(void*, const char* t, int n, int, int) {
  return TSizeIG(8 * (n < 0 ? (int)std::strlen(t) : n), 12);
}
}  // namespace

TEST(TVisor_Varnoxis_MovingMap, TheDeveloperCountdownShowsTheSecondsLeftBeforeRecentring) {
  visor_prueba::Visor v;
  Set_Modo_Desarrollador(true);
  ASSERT_TRUE(v.datos.flota.Activate(0, nullptr, nullptr));
  std::vector<std::pair<std::string, uint32_t>> textos;
  textos_movingmap = &textos;
  IDC::SetFontFunctionCallbacks(Anota_Texto_Movingmap, Mide_Texto_Movingmap, nullptr, nullptr);
  auto escritos = [&] {
    textos.clear();
    v.visor.Repinta_Modo(v.vista);
    return textos;
  };
  EXPECT_TRUE(escritos().empty()) << "the view follows: no countdown";
  vista_prueba::reloj_utc = 1.7e9;
  v.vista.DesactivaTemp_ModoDesplaza_MovingMap(1);
  vista_prueba::reloj_utc += 3.5;
  const auto t = escritos();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].first, std::to_string(Config.tiempo_real.Time_To_Recenter.GetValor() - 4)) << "whole seconds left";
  EXPECT_EQ(t[0].second, 0x6060FFu) << "light red (red in the low byte)";
  vista_prueba::reloj_utc += Config.tiempo_real.Time_To_Recenter.GetValor();
  EXPECT_TRUE(escritos().empty()) << "time is up";
  IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
  textos_movingmap = nullptr;
  v.vista.motivosPausa = 0;
  v.datos.flota.Desactivate(0, nullptr);
  Set_Modo_Desarrollador(false);
}

namespace {
// The file name of the map in front, without folder; "" with none.
std::string Mapa_Delante(TDatos_Varnoxis& d) {
  TMapa* m = d.charts.MapaDelantero();
  return m ? std::string(m->nombre.nom_fitx_ext().c_str()) : std::string();
}
}  // namespace

// A live mobile's fixes open the catalogue's best map for its place: the most detailed one,
// a coarser one only where the finer does not reach, never again a file that does not open,
// and nothing while the user looks elsewhere or the change is switched off.
TEST(TVisor_Varnoxis_MovingMap, EachFixOpensTheBestCataloguedMapForItsPlace) {
  Carga_Tabla_Datums();
  Enlaza_Servicios_Archivos_Documento();
  varno_test::EntornoConfig entorno;
  varno_test::TempDir dir;
  Config.directorios.Recorded_Tracks3 = dir.path().c_str();
  const int modo = Config.tiempo_real.CambioMapa_MovingMap.GetValor();
  const int carretera = Config.tiempo_real.XX_OffRoadOnRoadMode.Get();
  Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
  Config.tiempo_real.CambioMapa_MovingMap = 1;
  struct Plano {
    const char* nombre;
    double lon, lat, lado;
  };
  // A wide map, a detailed one inside it, one far east and one whose file gets damaged.
  const Plano planos[] = {{"ancho", 2.0, 41.0, 0.4}, {"detalle", 2.05, 41.0, 0.05}, {"este", 3.0, 41.0, 0.1},
                          {"roto", 4.0, 41.0, 0.1}};
  Entorno_Movingmap e;
  TIndiceMapas& indice = e.datos.Indice();
  indice.Vacia();
  for (const Plano& p : planos) {
    const std::string imp = dir.file(std::string(p.nombre) + ".imp");
    ASSERT_EQ(mapa_prueba::Escribe_IMP(imp, std::string(p.nombre) + ".png", p.lon, p.lat, true, p.lado), "");
    ASSERT_TRUE(indice.Anyade_Chart_Lista_Marcos(TStringNomFitx(imp.c_str()), false)) << p.nombre;
  }
  varno_test::WriteFile(dir.file("roto.imp"), "not a map");
  e.datos.charts.Vacia();
  TDatosMovilMovingMap& m = e.Movil(431000, 4620000);
  ASSERT_EQ(e.datos.flota.MovilSeleccionado(), &m);
  auto Fix = [&](double lon, double lat) {
    TDatosGPSActual f;
    f.posicion = vista_prueba::Grados(lon, lat);
    f.tiene_posicion = true;
    f.tiempo.Set_Ahora();
    e.visor.Nuevo_Punto_Moving_Map(&m, true, f, true);
  };
  e.vista.SetRumboVista(1.0f);
  struct Paso {
    double lon, lat;
    int modo;          // "CambioMapa_MovingMap"
    bool apartado;     // the user moved the view away
    float escala;      // the view's pixels per metre first, when above 0
    const char* delante;
    int cargados;
  };
  const Paso pasos[] = {
      {2.07, 41.02, 1, false, 0, "detalle.imp", 1},  // the finest of the two that hold the place
      {2.071, 41.021, 1, false, 0, "detalle.imp", 1},
      {2.30, 41.20, 1, false, 0, "ancho.imp", 2},    // beyond the detailed one: the wide one
      {2.07, 41.02, 1, false, 0, "detalle.imp", 2},  // back: the loaded detailed one comes forward
      {3.05, 41.05, 1, true, 0, "detalle.imp", 2},   // looking elsewhere keeps the map
      {3.05, 41.05, 0, false, 0, "detalle.imp", 2},  // switched off with a map loaded
      {2.07, 41.02, 2, false, 0.012f, "detalle.imp", 2},  // a coarser map at the view's scale never hides a finer one
      {2.07, 41.02, 4, false, 0, "ancho.imp", 2},    // unless a less detailed one is asked for
      {3.05, 41.05, 1, false, 0, "este.imp", 3},
      {4.05, 41.05, 1, false, 0, "este.imp", 3},     // the damaged file opens nothing
  };
  for (const Paso& p : pasos) {
    Config.tiempo_real.CambioMapa_MovingMap = p.modo;
    e.vista.motivosPausa = p.apartado ? 1 : 0;
    if (p.escala > 0) e.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(p.lon, p.lat), p.escala);
    Fix(p.lon, p.lat);
    SCOPED_TRACE(std::to_string(p.lon) + " mode " + std::to_string(p.modo));
    EXPECT_EQ(Mapa_Delante(e.datos), p.delante);
    EXPECT_EQ(e.datos.charts.Numero(), p.cargados);
  }
  e.vista.motivosPausa = 0;
  EXPECT_EQ(e.vista.rumbo, 0) << "a change turns the view north";
  ASSERT_NE(e.datos.charts.MapaDelantero(), nullptr);
  EXPECT_TRUE(e.datos.charts.MapaDelantero()->Abierto_MovingMap);
  EXPECT_EQ(indice.BuscaChartNom(TStringNomFitx(dir.file("roto.imp").c_str())), nullptr)
      << "a map that does not open leaves the catalogue";
  // With nothing loaded a map opens whatever the setting, shown at its own scale.
  e.datos.charts.Vacia();
  Config.tiempo_real.CambioMapa_MovingMap = 0;
  Fix(2.30, 41.20);
  EXPECT_EQ(Mapa_Delante(e.datos), "ancho.imp");
  EXPECT_NEAR(e.visor.GetEscalaPorcent_Comun(), 1.0, 0.02);
  Config.tiempo_real.CambioMapa_MovingMap = modo;
  Config.tiempo_real.XX_OffRoadOnRoadMode = carretera;
  Config.directorios.Recorded_Tracks3.ResetValor();
}

// A host's NMEA sentences, one at a time: a position sentence moves the mobile it names (made
// on the first), one without a valid position only replaces the last fix, and a line that is
// no sentence changes nothing.
TEST(TVisor_Varnoxis_MovingMap, AHostsNmeaSentencesMoveItsMobile) {
  Registra_Codec_NMEA();
  varno_test::TempDir dir;
  Config.directorios.Recorded_Tracks3 = dir.path().c_str();
  Entorno_Movingmap e;
  auto Con_Suma = [](const std::string& cuerpo) {
    unsigned char c = 0;
    for (char ch : cuerpo) c ^= (unsigned char)ch;
    char s[8];
    std::snprintf(s, sizeof s, "*%02X", c);
    return "$" + cuerpo + s;
  };
  struct Caso {
    std::string linea;
    double lon, lat;  // the mobile's last fix afterwards
    bool valida;
  };
  const Caso casos[] = {
      {Con_Suma("GPRMC,101500.00,A,4130.000,N,00215.000,E,10.0,90.0,150324,,"), 2.25, 41.5, true},
      {Con_Suma("GPGGA,101510.00,4130.600,N,00215.600,E,1,08,1.0,100.0,M,50.0,M,,"), 2.26, 41.51, true},
      // A receiver without a fix: its position is not taken.
      {Con_Suma("GPRMC,101520.00,V,4131.200,N,00216.200,E,,,150324,,"), 2.26, 41.51, false},
      {"not a sentence", 2.26, 41.51, false},
  };
  int puntos = -1;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    e.visor.LeeNuevoPunto_NMEA(c.linea.c_str());
    ASSERT_EQ(e.datos.flota.Numero(), 1) << "one source, one mobile";
    TDatosMovilMovingMap& m = e.datos.flota[0];
    TDatosGPSActual f;
    ASSERT_TRUE(m.Ultimo(f));
    TPuntoGrados g;
    ASSERT_TRUE(f.posicion.A_Grados(g, -1));
    EXPECT_NEAR(g.x, c.lon, 1e-6);
    EXPECT_NEAR(g.y, c.lat, 1e-6);
    EXPECT_EQ(f.tiene_posicion, c.valida);
    const int n = m.track ? volgps_prueba::NumeroPuntos(*m.track) : 0;
    if (c.valida) {
      EXPECT_GT(n, puntos) << "a valid fix is a new point";
      EXPECT_EQ(e.visor.sentencia_nmea, c.linea.c_str());
      // The GGA carries no date: it keeps the RMC's day.
      TTempsUTC esperada;
      esperada.SetSegs1970(1710497700 + (puntos < 0 ? 0 : 10));
      EXPECT_NEAR(f.tiempo.Segs1970(), esperada.Segs1970(), 0.5);
    } else {
      EXPECT_EQ(n, puntos) << "no point without a valid position";
    }
    puntos = n;
  }
  e.datos.flota.Desactivate(-1, nullptr);
  Config.directorios.Recorded_Tracks3.ResetValor();
}
