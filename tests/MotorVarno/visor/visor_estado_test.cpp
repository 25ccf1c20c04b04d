// The play state the buttons show, and the status-bar panes: their field lists and the
// colour of the element under the pointer.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

struct VisorEstado : TVisor_Varnoxis {
  explicit VisorEstado(IDC_Varnoxis& v) : TVisor_Varnoxis(v) {}
  bool timer = false;
  std::string movingmap = "?";
  bool HayTimerPlayOn() override { return timer; }
  void SetStatusBarMovingMap(const char* t) override { movingmap = t; }
};

struct Entorno_Estado {
  vista_prueba::Vista vista;
  VisorEstado visor{vista};
  TDatos_Varnoxis datos{&visor};
  std::string panel = "?";
  Entorno_Estado() {
    visor.SetDatos(&datos);
    visor.status_bar = this;
    visor.fn_SetStatusBarText = [](void* bar, int item, const char* t) {
      if (item == 0) static_cast<Entorno_Estado*>(bar)->panel = t;
    };
  }
  ~Entorno_Estado() { visor.SetDatos(nullptr); }
};

// Answers a colour for the field the status bar asks.
struct Coloreado : TElementoGPS {
  Coloreado() : TElementoGPS(TIPO_OBJ_BALIZA, nullptr) {}
  bool Retorna_Val_Campo_Global1(TEnumCampo c, TValCampo& v, bool, bool) override {
    if (c != 169) return false;
    v.numero = 0x0000FF;
    return true;
  }
};

}  // namespace

TEST(TVisor_Varnoxis_Estado, PlayState) {
  Entorno_Estado e;
  TVisor_Varnoxis& v = e.visor;
  TAnimador09& a = e.datos.animador;
  // No replay mobile: stopped, whatever the timer.
  e.visor.timer = true;
  EXPECT_EQ(v.Estado_Play(), 3);
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  ASSERT_TRUE(e.datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
  ASSERT_TRUE(e.datos.flota.Ini_Simulador_1(volgps_prueba::Elem(t)));
  struct Caso {
    bool timer, pausa, rew, ff;
    float giro;
    int estado;
  };
  const Caso casos[] = {
      {false, false, false, false, 0, 3}, {false, true, false, false, 0, 2}, {true, false, false, false, 0, 1},
      {true, false, false, false, 0.05f, 0}, {true, true, true, true, 0.05f, 0}, {true, false, false, true, 0, 5},
      {true, true, true, false, 0, 2},     {true, false, true, false, 0, 4},   {true, true, false, true, 0, 5},
  };
  for (const Caso& c : casos) {
    e.visor.timer = c.timer;
    a.pausado = c.pausa;
    a.rebobinando = c.rew;
    a.avance_rapido = c.ff;
    v.vel_giro = c.giro;
    EXPECT_EQ(v.Estado_Play(), c.estado) << c.timer << c.pausa << c.rew << c.ff << " " << c.giro;
  }
  e.datos.flota.Fin_Simulador();
  EXPECT_EQ(v.Estado_Play(), 3);
}

TEST(TVisor_Varnoxis_Estado, StatusPanes) {
  Entorno_Estado e;
  const DString campos = Config.campos.BarraStatus.Get(), campos_mm = Config.tiempo_real.Campos_Status_MovingMap2.Get();
  // Empty lists give empty panes.
  Config.campos.BarraStatus = "";
  Config.tiempo_real.Campos_Status_MovingMap2 = "";
  e.visor.Actu_Barras_Status();
  EXPECT_EQ(e.panel, "");
  EXPECT_EQ(e.visor.movingmap, "");
  // Black without an element under the pointer, that element's colour with one.
  EXPECT_EQ(e.visor.color_barra_status.color, 0u);
  Coloreado c;
  e.visor.objeto_senyalado = &c;
  e.visor.Actu_Barra_Status_1();
  EXPECT_EQ(e.visor.color_barra_status.color, 0x0000FFu);
  e.visor.objeto_senyalado = nullptr;
  e.visor.Actu_Barra_Status_1();
  EXPECT_EQ(e.visor.color_barra_status.color, 0u);
  Config.campos.BarraStatus = campos.c_str();
  Config.tiempo_real.Campos_Status_MovingMap2 = campos_mm.c_str();
}

// In the calibration state the primary map's calibration points are marked; in any other
// state, or without a map, nothing is drawn.
TEST(TVisor_Varnoxis_Estado, CalibrationPointsOfThePrimaryMap) {
  visor_prueba::Visor v;
  v.visor.estado = 1;
  v.Borra_Marco(0x00FF00);
  v.visor.Pinta_Cruz_Ajustes();
  EXPECT_EQ(v.Pixel(400, 300), 0x00FF00u);

  TVolGPS& t = v.Track({{2.0, 41.0}, {2.1, 41.1}});
  v.visor.Modificado_Objetos(true, volgps_prueba::Elem(&t));  // a blank map calibrated by its two corners
  TMapa* mapa = v.datos.charts.Primario();
  ASSERT_TRUE(mapa);
  ASSERT_EQ(mapa->Puntos.Numero(), 2);
  v.vista.Calcula_Matrices();
  auto marcados = [&](int i) {
    TPointIG p;
    EXPECT_TRUE(v.vista.cvar(mapa->Puntos[i].coordenadas.coord(-1), p));
    int n = 0;
    for (int y = p.y - 8; y <= p.y + 8; y++)
      for (int x = p.x - 8; x <= p.x + 8; x++)
        if (x >= 0 && y >= 0 && x < 800 && y < 600 && v.Pixel(x, y) != 0x00FF00u) n++;
    return n;
  };
  v.visor.estado = 0;
  v.Borra_Marco(0x00FF00);
  v.visor.Pinta_Cruz_Ajustes();
  EXPECT_EQ(marcados(0) + marcados(1), 0);
  v.visor.estado = 1;
  v.visor.Pinta_Cruz_Ajustes();
  EXPECT_GT(marcados(0), 10);
  EXPECT_GT(marcados(1), 10);
}
