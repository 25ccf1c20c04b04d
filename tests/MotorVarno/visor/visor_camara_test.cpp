// The viewer's camera over a loaded map on a clock the test turns: a glide to a point and its
// hand-over, refusals that leave the view alone, the follow step keeping a followed track in
// the middle of the view or turning the view with it, and the rotation command through the
// input hook.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/camara_prueba.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/visor/visor_fwd.h"

using vista_prueba::reloj_ms;

namespace {

// A replayed track as the camera sees it: where it is and where it heads.
struct TrackSeguido : TVolGPS {
  TrackSeguido() : TVolGPS(nullptr) {}
  TPuntoCoord pos;
  float rumbo = -10;
  int vistos = 0;
  bool GetCoordsView(int, TPuntoCoord& p, float& r, bool& mantener, float& vel, int& tipo, int, float& z) override {
    p = pos;
    r = rumbo;
    mantener = false;
    return true;
  }
  void SetViewedPos(const TPuntoCoord&) override { vistos++; }
};

class Camara : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Abre_Mapa_Camara(v, dir));
    reloj_ms = 1000;
    EXPECT_TRUE(v.datos.Anyade_Objeto(track));
  }
  void TearDown() override {
    Config.tiempo_real.CenterMode_MovingMap = modo;
    Config.tiempo_real.TrackUp_MovingMap = track_up;
  }
  TPuntoCoord Bajo(int x, int y) {
    TPuntoCoord c;
    EXPECT_TRUE(v.vista.cvar_inv(TPointIG(x, y), c));
    return c;
  }
  TPointIG Pixel(const TPuntoCoord& c) {
    v.vista.Calcula_Matrices();
    TPointIG p;
    EXPECT_TRUE(v.vista.cvar(c, p));
    return p;
  }
  void Paso(int ms) {
    reloj_ms += ms;
    visor_prueba::Reloj(v.visor, -1);
  }
  varno_test::TempDir dir;
  visor_prueba::Visor v;
  TrackSeguido& track = *new TrackSeguido;
  int modo = Config.tiempo_real.CenterMode_MovingMap.Get();
  int track_up = Config.tiempo_real.TrackUp_MovingMap.GetValor();
};

}  // namespace

TEST_F(Camara, GlideToAPointLandsThereAndFreesTheCamera) {
  TPuntoCoord destino = Bajo(1400, 300);
  ASSERT_TRUE(v.comun.StartTransicionadorCoord(destino, -1, -100));
  EXPECT_EQ(v.comun.transicionador.duracion, 3333);
  EXPECT_EQ(v.comun.elemento_camara, &v.comun.transicionador);
  TPointIG antes = Pixel(destino);
  for (int i = 0; i < 200 && v.comun.transicionador.en_curso; i++) {
    Paso(50);
    v.comun.CalculaVista();  // as every paint does
    TPointIG ahora = Pixel(destino);
    EXPECT_LE(ahora.x, antes.x + 1);  // the target only comes nearer
    antes = ahora;
  }
  EXPECT_FALSE(v.comun.transicionador.en_curso);
  EXPECT_EQ(reloj_ms, 1000 + 3350);
  EXPECT_NEAR(Pixel(destino).x, 400, 1);
  EXPECT_NEAR(Pixel(destino).y, 300, 1);
  EXPECT_EQ(v.comun.elemento_camara, nullptr);
  // A glide whose camera is taken away stops at the next step.
  ASSERT_TRUE(v.comun.StartTransicionadorCoord(Bajo(-600, 300), -1, -100));
  v.comun.Set_Elemento_Camara_Exclava(nullptr, false, -1);
  Paso(50);
  EXPECT_FALSE(v.comun.transicionador.en_curso);
}

TEST_F(Camara, TooNearLeavesTheViewAndFollowsAtOnce) {
  const TPuntoCoord centro = v.vista.GetCoordCenter();
  EXPECT_FALSE(v.comun.StartTransicionadorCoord(Bajo(402, 300), -1, -100));
  EXPECT_FALSE(v.comun.transicionador.en_curso);
  EXPECT_EQ(v.comun.elemento_camara, nullptr);
  EXPECT_EQ(v.vista.GetCoordCenter(), centro);
  // An element that near is followed without a glide.
  track.pos = Bajo(401, 301);
  v.comun.Set_Elemento_Camara_Exclava(&track, true, -1);
  EXPECT_EQ(v.comun.elemento_camara, &track);
  EXPECT_FALSE(v.comun.transicionador.en_curso);
  // A far one gets a glide, which ends on it and hands the camera over.
  track.pos = Bajo(900, 300);
  v.comun.Set_Elemento_Camara_Exclava(&track, true, 1000);
  EXPECT_EQ(v.comun.elemento_camara, &v.comun.transicionador);
  for (int i = 0; i < 40 && v.comun.transicionador.en_curso; i++) Paso(50);
  EXPECT_EQ(v.comun.elemento_camara, &track);
  EXPECT_EQ(v.comun.transicionador.elemento_destino, nullptr);
}

TEST_F(Camara, TargetRemovedDuringTheGlideIsNotTouchedAgain) {
  track.pos = Bajo(1200, 300);
  const TPuntoCoord ultimo = track.pos;
  v.comun.Set_Elemento_Camara_Exclava(&track, true, 2000);
  ASSERT_EQ(v.comun.transicionador.elemento_destino, &track);
  Paso(500);
  ASSERT_TRUE(v.comun.Elimina_Objeto(track, false));
  EXPECT_EQ(v.comun.transicionador.elemento_destino, nullptr);
  for (int i = 0; i < 40 && v.comun.transicionador.en_curso; i++) Paso(50);
  EXPECT_FALSE(v.comun.transicionador.en_curso);
  EXPECT_EQ(v.comun.elemento_camara, nullptr);
  EXPECT_NEAR(Pixel(ultimo).x, 400, 1);
}

TEST_F(Camara, CentreModeOneWaitsUntilTheElementLeavesTheMiddle) {
  Config.tiempo_real.CenterMode_MovingMap = 1;
  v.comun.Set_Elemento_Camara_Exclava(&track, false, -1);
  const TPuntoCoord centro = v.vista.GetCoordCenter();
  // The middle 70 %: x from 120 to 680, y from 90 to 510.
  for (TPointIG p : {TPointIG(650, 300), TPointIG(130, 500), TPointIG(400, 95)}) {
    track.pos = Bajo(p.x, p.y);
    EXPECT_FALSE(v.comun.Recenter_CamaraExaclava()) << p.x << "," << p.y;
    EXPECT_EQ(v.vista.GetCoordCenter(), centro);
  }
  EXPECT_EQ(track.vistos, 0);
  track.pos = Bajo(700, 300);
  EXPECT_TRUE(v.comun.Recenter_CamaraExaclava());
  EXPECT_EQ(track.vistos, 1);
  EXPECT_NEAR(Pixel(track.pos).x, 400, 1);
  EXPECT_NEAR(Pixel(track.pos).y, 300, 1);
  // A view moved by hand is left alone until its pause is over.
  track.pos = Bajo(790, 300);
  v.vista.DesactivaTemp_ModoDesplaza_MovingMap(1);
  EXPECT_FALSE(v.comun.Recenter_CamaraExaclava());
  // A track that leaves the document is no longer followed.
  v.comun.Cancela_Referencias_A(track);
  EXPECT_EQ(v.comun.elemento_camara, nullptr);
}

TEST_F(Camara, TrackUpTurnsTheViewAtTheRotatingSpeed) {
  Config.tiempo_real.CenterMode_MovingMap = 2;
  Config.tiempo_real.TrackUp_MovingMap = 1;
  ASSERT_FLOAT_EQ(Config.tiempo_real.MapRotatingSpeed.Get(), 0.5f);
  track.pos = v.vista.GetCoordCenter();
  track.rumbo = 1.0f;
  v.comun.Set_Elemento_Camara_Exclava(&track, false, -1);
  v.vista.tickSeguimiento = (int)reloj_ms;
  for (int i = 1; i <= 5; i++) {
    reloj_ms += 100;
    EXPECT_TRUE(v.comun.Recenter_CamaraExaclava());
    EXPECT_NEAR(v.vista.rumbo, -0.05f * i, 1e-5) << i;
  }
  // Within 0.02 rad of the heading nothing turns.
  v.vista.SetRumboVista(-1.0f + 0.015f);
  reloj_ms += 100;
  v.comun.Recenter_CamaraExaclava();
  EXPECT_FLOAT_EQ(v.vista.rumbo, -1.0f + 0.015f);
  // North up without track-up.
  Config.tiempo_real.TrackUp_MovingMap = 0;
  reloj_ms += 10000;
  v.comun.Recenter_CamaraExaclava();
  EXPECT_FLOAT_EQ(v.vista.rumbo, 0);
}

TEST_F(Camara, RotationCommandTurnsTheViewThroughTheInputHook) {
  struct Respuesta {
    std::string propuesto, tecleado;
  } r;
  v.comun.ctx_Execute_Dialog_Input = &r;
  v.comun.fn_Execute_Dialog_Input = [](void* c, const char*, const char*, DString& texto) {
    Respuesta& r = *static_cast<Respuesta*>(c);
    r.propuesto = texto.c_str();
    texto = r.tecleado.c_str();
    return true;
  };
  Config.tiempo_real.TrackUp_MovingMap = 0;
  r.tecleado = "90";
  EXPECT_TRUE(v.comun.Ejecuta_Comanda(Command_Vistas_Girar, false, "", 0));
  EXPECT_EQ(r.propuesto, "0");
  for (int i = 0; i < 100 && v.comun.vel_giro != 0; i++) Paso(100);
  EXPECT_FLOAT_EQ(v.vista.rumbo, (float)M_PI / 2);
  EXPECT_EQ(Config.tiempo_real.TrackUp_MovingMap.GetValor(), 1);
  // "0" turns it back and leaves the setting as it is.
  Config.tiempo_real.TrackUp_MovingMap = 0;
  r.tecleado = "0";
  v.comun.Click_Command_Vistas_Girar();
  EXPECT_EQ(r.propuesto, "90");
  for (int i = 0; i < 100 && v.comun.vel_giro != 0; i++) Paso(100);
  EXPECT_FLOAT_EQ(v.vista.rumbo, 0);
  EXPECT_EQ(Config.tiempo_real.TrackUp_MovingMap.GetValor(), 0);
}
