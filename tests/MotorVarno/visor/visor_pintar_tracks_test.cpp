// What the viewer paints of its tracks: the playback display modes while a track replays,
// the marked sub-track highlighted, and members of a multiple selection drawn as selected.
#include <gtest/gtest.h>

#include "MotorVarno/config/ajustes_play.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"

namespace {

const double k2023 = 1685577600;  // 2023-06-01 00:00:00 UTC

struct PintarTracks : ::testing::Test {
  visor_prueba::Visor v{320, 240};
  TVolGPS* t = nullptr;
  int modo_antes = 0;

  void SetUp() override {
    modo_antes = Config.play.Modo_Animacion.Get();
    t = &v.Track({{2.0, 41.0}, {2.02, 41.0}, {2.04, 41.0}, {2.06, 41.0}, {2.08, 41.0},
                  {2.10, 41.0}, {2.12, 41.0}, {2.14, 41.0}, {2.16, 41.0}, {2.18, 41.0}});
    for (int i = 0; i < volgps_prueba::NumeroPuntos(*t); i++) volgps_prueba::puntos(*t)[i].tiempo.segs = k2023 + 60 * i;
    volgps_prueba::Recalculate(*t, true, false);
    v.escritorio.Modificado_Objetos(true, volgps_prueba::Elem(t));
    v.escritorio.Pinta(false);  // the view settles on the track
  }
  void TearDown() override {
    Config.play.Modo_Animacion = modo_antes;
    v.datos.flota.Fin_Simulador();
  }
  // Paints the tracks; which points got a place on the screen.
  std::vector<int> Pintados(int* n = nullptr) {
    volgps_prueba::Anula_Pant(*t);
    v.Borra_Marco(0xFFFFFF);
    const int r = visor_prueba::Pinta_Vuelos(v.visor, v.vista, false);
    if (n) *n = r;
    std::vector<int> p;
    for (int i = 0; i < volgps_prueba::NumeroPuntos(*t); i++)
      if (volgps_prueba::puntos(*t)[i].pos_pantalla.x != -10000) p.push_back(i);
    return p;
  }
  void Juega(int modo, int punto) {
    Config.play.Modo_Animacion = modo;
    ASSERT_NE(v.datos.flota.Ini_Simulador_1(volgps_prueba::Elem(t)), nullptr);
    v.datos.animador.reloj = TTempsUTC(TTemps64_UTC(k2023 + 60 * punto));
  }
  int Negros() {
    int n = 0;
    for (int y = 0; y < 240; y++)
      for (int x = 0; x < 320; x++) n += v.Pixel(x, y) == 0;
    return n;
  }
};

TEST_F(PintarTracks, PlaybackModesShowTheStretchBeforeOrAfterThePlaybackTime) {
  int n = 0;
  EXPECT_EQ(Pintados(&n).size(), 10u);
  EXPECT_EQ(n, 1);
  struct Caso {
    int modo, punto;
    std::vector<int> pintados;
  } casos[] = {
      {3, 6, {6, 7, 8, 9}},
      {2, 3, {0, 1, 2, 3}},
      {0, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {3, -5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // before the start: all still to come
      {2, -5, {}},
      {1, 3, {}},
  };
  for (const Caso& c : casos) {
    Juega(c.modo, c.punto);
    EXPECT_EQ(Pintados(), c.pintados) << c.modo << " " << c.punto;
    v.datos.flota.Fin_Simulador();
  }
  // Mode 1 hides the tracks only while playing.
  Config.play.Modo_Animacion = 1;
  EXPECT_EQ(Pintados(&n).size(), 10u);
  EXPECT_EQ(n, 1);
}

TEST_F(PintarTracks, TheMarkedSubTrackIsHighlighted) {
  Pintados();
  const int sin_marca = Negros();
  v.escritorio.intervalo_subtrack.inicio = k2023 + 60 * 2;
  v.escritorio.intervalo_subtrack.fin = k2023 + 60 * 5;
  Pintados();
  // The stretch gets a dark border that the plain track lacks.
  EXPECT_GT(Negros(), sin_marca + 20);
  EXPECT_EQ(volgps_prueba::ultimo_punto_pintado(*t), 9);
}

TEST_F(PintarTracks, AMemberOfTheMultipleSelectionIsDrawnAsSelected) {
  Pintados();
  const std::string simple = v.Pixeles();
  TVolGPS& otro = v.Track({{2.0, 41.05}, {2.1, 41.05}});
  v.datos.Multiple().seleccionados.Anyade(volgps_prueba::Elem(*t));
  v.datos.Multiple().seleccionados.Anyade(volgps_prueba::Elem(otro));
  v.datos.SetElemSelect(&v.datos.Multiple());
  volgps_prueba::Modifica_Visible(otro, false);
  volgps_prueba::puntos(otro)[0].pos_pantalla.x = 5;
  Pintados();
  EXPECT_TRUE(v.Pixeles() != simple);
  // A hidden track is skipped and forgets its screen places.
  EXPECT_EQ(volgps_prueba::puntos(otro)[0].pos_pantalla.x, -10000);
  v.datos.Multiple().seleccionados.Vacia(false);
  v.datos.SetElemSelect(nullptr);
}

}  // namespace
