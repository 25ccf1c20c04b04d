// What lies under a pixel: the nearest track point or segment by the pixels of the last
// paint, the click coordinate with its snapping, and the 3D search while the live thread
// appends points.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"

using visor_prueba::VisorPuntero;

namespace {

// A track whose points were last drawn at the given pixels.
TVolGPS& Track_En(VisorPuntero& v, std::initializer_list<TPointIG> pixeles) {
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  for (const TPointIG& p : pixeles) {
    TPuntVol q;
    q.coord = VisorPuntero::En(p.x - 400, 300 - p.y);
    const int i = volgps_prueba::Anyade_Punto_cp(*t, q);
volgps_prueba::Punto((*t), i).pos_pantalla = p;
  }
  EXPECT_TRUE(v.datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
  return *t;
}

}  // namespace

TEST(TVisor_Varnoxis_Posiciones, TheNearestTrackPointWithinTenPixelsElseTheSegment) {
  VisorPuntero v;
  TVolGPS& t = Track_En(v, {TPointIG(100, 100), TPointIG(200, 100), TPointIG(200, 200)});
  struct Caso {
    TPointIG pixel;
    int punto, segmento;
  } casos[] = {
      {TPointIG(109, 100), 0, -1},   // 9 px from the first point
      {TPointIG(111, 100), -1, 1},   // 11 px: on the line, the segment ending at the later point
      {TPointIG(200, 160), -1, 2},
      {TPointIG(195, 195), 2, -1},
  };
  for (const Caso& c : casos) {
    float d = 0;
    int punto = 7, segmento = 7;
    EXPECT_EQ(v.comun.Localiza_Punto_Track_Proximo(TPuntoCoord(), c.pixel, d, punto, segmento), &t);
    EXPECT_EQ(punto, c.punto) << c.pixel.x << "," << c.pixel.y;
    EXPECT_EQ(segmento, c.segmento) << c.pixel.x << "," << c.pixel.y;
  }
  // A hidden track is never found.
  volgps_prueba::flags(t) &= ~FLAG_ELEM_VISIBLE;
  float d = 0;
  int punto = 0, segmento = 0;
  EXPECT_EQ(v.comun.Localiza_Punto_Track_Proximo(TPuntoCoord(), TPointIG(100, 100), d, punto, segmento), nullptr);
  EXPECT_EQ(punto, -1);
  EXPECT_EQ(segmento, -1);
}

TEST(TVisor_Varnoxis_Posiciones, ATrackOfTenThousandPointsIsNeverFoundBySegment) {
  VisorPuntero v;
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  for (int i = 0; i < 10000; i++) {
    TPuntVol q;
    q.coord = VisorPuntero::En(i, 0);
volgps_prueba::Punto((*t), volgps_prueba::Anyade_Punto_cp(*t, q, -1, false)).pos_pantalla = TPointIG(i * 40, 500);
  }
  ASSERT_TRUE(v.datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
  float d = 0;
  int punto = 0, segmento = 0;
  // 20 px from both ends of a segment, on it.
  v.comun.Localiza_Punto_Track_Proximo(TPuntoCoord(), TPointIG(60, 500), d, punto, segmento);
  EXPECT_EQ(segmento, -1);
  EXPECT_EQ(punto, -1);
  // Its points are still found.
  EXPECT_EQ(v.comun.Localiza_Punto_Track_Proximo(TPuntoCoord(), TPointIG(83, 502), d, punto, segmento), t);
  EXPECT_EQ(punto, 2);
}

TEST(TVisor_Varnoxis_Posiciones, TheClickSnapsToTheSelectedWaypointAndToATrackPointNearerThanEight) {
  VisorPuntero v;
  TBaliza& w = v.Baliza(300, 200);
  v.comun.punto_click = VisorPuntero::Pixel(-100, -50);
  v.comun.SetObjetoSeleccionado(&w);
  TPuntoCoord c;
  TElementoGPS* e = nullptr;
  int i = 0;
  ASSERT_TRUE(v.comun.GetClickCoord(c, &e, &i));
  EXPECT_TRUE(c == w.posicion);
  EXPECT_EQ(e, &w);

  TVolGPS& t = Track_En(v, {TPointIG(100, 100), TPointIG(300, 300)});
  v.comun.SetObjetoSeleccionado(volgps_prueba::Elem(&t));
  v.comun.indice_seleccionado = 1;
  struct Caso {
    int dx;
    bool al_punto;
  } casos[] = {{7, true}, {8, false}};
  for (const Caso& k : casos) {
    v.comun.punto_click = TPointIG(300 + k.dx, 300);
    ASSERT_TRUE(v.comun.GetClickCoord(c, &e, &i));
    EXPECT_EQ(c == volgps_prueba::Punto(t, 1).coord, k.al_punto) << k.dx;
    EXPECT_EQ(e == volgps_prueba::Elem(&t), k.al_punto) << k.dx;
    EXPECT_EQ(i, -1);
  }
  // The ground position keeps the terrain fallback as altitude when there is no terrain.
  v.comun.SetObjetoSeleccionado(nullptr);
  ASSERT_TRUE(v.comun.GetClickCoord(c, nullptr, nullptr));
  EXPECT_EQ(c.altura, -9999);
}

// In the 3D terrain view the search reads every track under its lock while the live thread
// appends to it (run under ThreadSanitizer by ./test.sh --tsan).
TEST(TVisor_Varnoxis_Posiciones, TheThreeDSearchReadsTracksUnderTheirLock) {
  VisorPuntero v;
  TVolGPS& t = Track_En(v, {TPointIG(100, 100), TPointIG(200, 100)});
  v.vista.modo3D = 2;
  std::atomic<bool> fin{false};
  std::atomic<int> anyadidos{0};
  std::thread vivo([&] {
    for (int i = 0; i < 20000 && !fin; i++) {
      TPuntVol q;
      q.coord = VisorPuntero::En(i, 10);
      TThreadBlockElem bloqueo(volgps_prueba::Elem(t), true, "prueba");
      volgps_prueba::Anyade_Punto_cp(t, q, -1, false);
      anyadidos++;
    }
  });
  while (anyadidos == 0) std::this_thread::yield();
  int encontrados = 0;
  const int busquedas = 100;
  for (int k = 0; k < busquedas; k++) {
    float d = 0;
    int punto = -1, segmento = -1;
    if (v.comun.Localiza_Punto_Track_Proximo(TPuntoCoord(), TPointIG(150, 100), d, punto, segmento)) encontrados++;
  }
  fin = true;
  vivo.join();
  v.vista.modo3D = 0;
  EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 2 + anyadidos);
  EXPECT_EQ(encontrados, busquedas);
}

TEST(TVisor_Varnoxis_Posiciones, TheHintIsTheElementUnderThePointerAndRemembersItsPlace) {
  VisorPuntero v;
  TBaliza& w = v.Baliza(0, 0);
  w.SetSubString(TBaliza::TXT_NOMBRE, "Cima");
  v.comun.objeto_senyalado = &w;
  v.comun.indice_senyalado = -1;
  TPuntoCoord p = VisorPuntero::En(5, 5);
  DString propio;
  w.Hint_Elemento(propio, -1, &p, -1);
  ASSERT_GT(propio.strlen(), 0);
  DString texto("stale");
  v.comun.Hint_Elemento_Modo(texto, &p);
  // No GPS fix and no terrain: only the element's own hint.
  EXPECT_STREQ(texto.c_str(), propio.c_str());
  EXPECT_TRUE(v.comun.coord_hint == p);
}

TEST(TVisor_Varnoxis_Posiciones, InTheTerrainViewTheGroundIsWhereTheRayMeetsTheRelief) {
  Registro_Iniciado();
  VisorPuntero v;
  varno_test::TempDir dir;
  Escribe_Rejilla(dir.file("llano"), 40, 30, std::vector<int16_t>(40 * 30, 100), 2.0, 41.5, 0.01);
  ASSERT_NE(Anyade_Relieve(v.datos.relieves, dir.file("llano.hdr")), nullptr);
  TPuntoCoord ojo = VisorPuntero::En(0, -3000), mira = VisorPuntero::En(0, 0);
  ojo.altura = 2000;
  v.vista.Set_Vista_3D(2, ojo, mira, 0, 1.3f);
  v.vista.Calcula_Matrices();
  TPuntoCoord c;
  ASSERT_TRUE(v.comun.GetCoordsPantallaSuperf(TPointIG(400, 500), c));
  EXPECT_NEAR(c.altura, 100, 0.5);
  TPuntoUTM u;
  ASSERT_TRUE(c.A_UTM(u));
  // Ahead of the eye, towards the point looked at.
  EXPECT_GT(u.y, VisorPuntero::kY - 3000);
  EXPECT_NEAR(u.x, VisorPuntero::kX, 50);
  // The top row looks above the horizon: no ground there.
  EXPECT_FALSE(v.comun.GetCoordsPantallaSuperf(TPointIG(400, 0), c));

  // The wheel zooms about the ground under the pointer: it stays under the pointer.
  const TPointIG p(520, 450);
  TPuntoCoord bajo;
  ASSERT_TRUE(v.comun.GetCoordsPantallaSuperf(p, bajo));
  const float escala = v.vista.escala;
  v.comun.ZoomWheel(-1, p, -1);
  EXPECT_NEAR(v.vista.escala, escala / 0.8f, escala * 1e-3);
  v.vista.Calcula_Matrices();
  TPointIG q;
  ASSERT_TRUE(v.vista.cvar(bajo, q));
  EXPECT_LE(std::abs(q.x - p.x) + std::abs(q.y - p.y), 3) << q.x << "," << q.y;
}
