// Road following while a track is drawn, over a compiled map written by the test: a road of
// 45 pieces of 40 m along the northing 4600000, from easting 449100 to 450900.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "mapfactory/red_creator.h"
#include "../mapas/red_prueba.h"
#include "../vectorial_fast/TdibVect_support.h"
#include "../vectorial_fast/mpvf_support.h"
#include "visor_prueba.h"

namespace {

std::vector<std::string> mensajes;

int Mensaje_Carreteras(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  mensajes.push_back(texto ? texto : "");
  return 1;
}

// A compiled map of 2 x 2 km in UTM 31 with one cell holding the road's pieces and, when
// asked, a side road leaving the joint at easting 450100 to the north.
// With a road network, its nodes every 100 m along the road, and along the side road when
// there is one; the block is written where the map file will hold it.
std::string Mapa_Carretera(bool cruce, const std::string& temporal = "") {
  celdas_test::Capas capas;
  TDibVect d;
  std::vector<celdas_test::Poli> polis;
  for (int i = 0; i < 45; i++) {
    const float x = 100 + 40.0f * i;
    polis.push_back({1, TPolilineaFast::LINEA, {{x, 1000}, {x + 40, 1000}}, "Main St"});
  }
  if (cruce) polis.push_back({1, TPolilineaFast::LINEA, {{1100, 1000}, {1100, 1400}}, "Side St"});
  celdas_test::Llena(d, polis);
  d.rect = TRectIGd(449000, 451000, 4601000, 4599000);
  for (int i = 0; i < d.num_punts; i++) d.puntsf[i].x += 449000, d.puntsf[i].y += 4599000;
  DString error;
  mpvf_test::Mapa m;
  m.sw[0] = 2.38, m.sw[1] = 41.53, m.ne[0] = 2.42, m.ne[1] = 41.56;
  m.xy[0] = 449000, m.xy[1] = 4599000, m.xy[2] = 451000, m.xy[3] = 4601000;
  m.niveles[0].nx = m.niveles[0].ny = 1;
  m.niveles[0].escala = 1;
  m.niveles[0].celdas = {celdas_test::Escribe(d, capas.capas, 0, 15, error)};
  EXPECT_FALSE(m.niveles[0].celdas[0].empty()) << error.c_str();
  if (!temporal.empty()) {
    m.red_en = [cruce, temporal](int64_t inicio) {
      TRedCompilar f;
      auto Nodo = [&f](double x, double y) {
        const TPuntoCoord c = vista_prueba::Utm(x, y);
        f.nodos.push_back({c.Lon(), c.Lat()});
        return (int)f.nodos.size() - 1;
      };
      auto Enlace = [&f](int a, int b) {
        TEnlaceCompilar e;
        e.a = a, e.b = b, e.tramo = (int)f.enlaces.size() + 1, e.metros = 100, e.categoria = 1;
        f.enlaces.push_back(e);
      };
      for (int i = 0; i < 19; i++) {
        Nodo(449100 + 100.0 * i, 4600000);
        if (i > 0) Enlace(i - 1, i);
      }
      for (int i = 1, antes = 10; cruce && i <= 4; i++) {
        const int n = Nodo(450100, 4600000 + 100.0 * i);
        Enlace(antes, n);
        antes = n;
      }
      TRedesMapa hecha;
      hecha.redes[0] = new TRedMapa(true, &hecha.tmc);
      std::vector<int32_t> id;
      DString e;
      TFicheroQRB w;
      std::string b(inicio, '\0');
      if (!Compila_Red_Celdas(f, *hecha.redes[0], &hecha.tmc, id, e) ||
          !w.Abre(TStringNomFitx(temporal.c_str()), mfEscritura | mfBinario, &e) ||
          !w.PonTokenBin(b.data(), (int)b.size()) || !Guarda_Bloque_Redes(w, hecha.redes[0], nullptr, 8, nullptr, nullptr, e) ||
          !w.Cierra(&e)) {
        ADD_FAILURE() << e.c_str();
        return std::string();
      }
      return varno_test::ReadFile(temporal).substr((size_t)inicio);
    };
  }
  return mpvf_test::Escribe(m);
}

struct Carreteras : ::testing::Test {
  varno_test::TempDir dir;
  mpvf_test::CacheUsuario cache{dir.file("cache")};
  visor_prueba::Visor v;

  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Servicios_Archivos_Documento();
    mensajes.clear();
    SetCallbackProcesosLentos(nullptr, Mensaje_Carreteras, nullptr);
    v.vista.Set_Proyeccion(vista_prueba::Utm31());
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(450000, 4600000), 1.0f);
    v.vista.Calcula_Matrices();
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    EndProcesosLentos();
  }
  void Abre_Mapa(bool cruce, bool red = false) {
    varno_test::WriteFile(dir.file("r.mpvf"), Mapa_Carretera(cruce, red ? dir.file("red.tmp") : ""));
    ASSERT_TRUE(v.escritorio.Abre_Archivo(dir.file("r.mpvf").c_str(), nullptr, "/nothread", false, -1));
  }
  // Draws a track whose one point is at that easting on the road, following the roads.
  TVolGPS& Dibuja_En(double x) {
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    TPuntVol q;
    q.coord = vista_prueba::Utm(x, 4600000);
    volgps_prueba::Anyade_Punto_cp(*t, q);
    EXPECT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(t)));
    EXPECT_TRUE(visor_prueba::Edita_Track(v.visor, t));
    visor_prueba::Click_Command_EditPol_Usar_Red_Vectorial(v.visor);
    return *t;
  }
  double X(const TPuntoCoord& c) {
    TPuntoUTM u;
    c.A_UTM(u, -1);
    return u.x;
  }
  // The alternative leading east (or north).
  int Hacia(double este, double norte) {
    TAlternativasRuta& a = *v.escritorio.alternativas;
    for (int i = 0; i < a.Numero(); i++) {
      TPuntoUTM u;
      a.Alternativa(i).punto_fin.A_UTM(u, -1);
      if ((este > 0 && u.x > este) || (norte > 0 && u.y > norte)) return i;
    }
    return -1;
  }
};

TEST_F(Carreteras, OneChoiceFollowsTheRoadAtMostTwentyTimes) {
  Abre_Mapa(false);
  TVolGPS& t = Dibuja_En(449500);
  ASSERT_EQ(v.escritorio.modo_edicion, 4) << (mensajes.empty() ? "" : mensajes[0]);
  ASSERT_EQ(v.escritorio.alternativas->Numero(), 2);  // back and on, cut at the joint
  EXPECT_EQ(v.escritorio.alternativas->num_salidas, 2);
  v.escritorio.tiempo_pintado = 1000;  // a slow paint: the camera jumps instead of gliding
  v.escritorio.EvClickAlterntiva(Hacia(449500, 0));
  // The road's own vertex beside the drawn point (the map keeps half-metre steps), then
  // 20 pieces of 40 m, though the road goes on to 450900; each piece's first point is the
  // line's end already and is not repeated.
  ASSERT_EQ(volgps_prueba::puntos(t).Numero(), 22);
  EXPECT_NEAR(X(volgps_prueba::puntos(t)[1].coord), 449500, 0.5);
  EXPECT_NEAR(X(volgps_prueba::puntos(t)[21].coord), 450300, 1);
  EXPECT_EQ(v.escritorio.undo_lineas.Numero_Undo(), 20);
  // The alternatives are those at the new end.
  EXPECT_NEAR(X(v.escritorio.alternativas->posicion), 450300, 1);
  // The camera follows the new alternatives, which the viewer keeps as its own.
  v.escritorio.Verifica_Camara_Exclava();
  EXPECT_EQ(v.escritorio.elemento_camara, v.escritorio.alternativas);
  // One undo takes back the last extension only.
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  EXPECT_EQ(volgps_prueba::puntos(t).Numero(), 21);
}

TEST_F(Carreteras, AJunctionStopsTheRoadAndTheEndOfTheRoadToo) {
  Abre_Mapa(true);
  TVolGPS& t = Dibuja_En(449900);
  v.escritorio.EvClickAlterntiva(Hacia(449900, 0));
  // At 450100 the side road makes three ways: a real choice.
  ASSERT_EQ(volgps_prueba::puntos(t).Numero(), 7);
  EXPECT_NEAR(X(volgps_prueba::puntos(t)[6].coord), 450100, 1);
  ASSERT_EQ(v.escritorio.alternativas->Numero(), 3);
  // North along the side road: its end is a dead end with one way back.
  v.escritorio.EvClickAlterntiva(Hacia(0, 4600100));
  EXPECT_EQ(volgps_prueba::puntos(t).Numero(), 8);
  EXPECT_EQ(v.escritorio.alternativas->Numero(), 1);
  EXPECT_EQ(v.escritorio.alternativas->num_salidas, 1);
}

TEST_F(Carreteras, WithoutRoadsTheSubModeStaysOffAndSaysWhy) {
  TVolGPS& t = Dibuja_En(449500);
  EXPECT_EQ(v.escritorio.modo_edicion, 0);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(volgps_prueba::puntos(t).Numero(), 1);
}

TEST_F(Carreteras, AFailedRoadSearchLeavesTheLineAndItsHistory) {
  Abre_Mapa(false);
  TVolGPS& t = Dibuja_En(449500);
  ASSERT_EQ(v.escritorio.modo_edicion, 4);
  mensajes.clear();
  // A Control+click further along the road asks for the road search, which has no network.
  TPointIG p;
  ASSERT_TRUE(v.vista.cvar(vista_prueba::Utm(450500, 4600000), p));
  visor_prueba::Anyade_Punto_Edicion(v.visor, p);
  EXPECT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(volgps_prueba::puntos(t).Numero(), 1);
  EXPECT_EQ(v.escritorio.undo_lineas.Numero_Undo(), 0);
}

TEST_F(Carreteras, AClickOnAMapWithARoadNetworkDrawsTheRoadRouteToIt) {
  red_prueba::EnlacesRutas enlaces;
  Abre_Mapa(true, true);
  TVolGPS& t = Dibuja_En(449500);
  ASSERT_EQ(v.escritorio.modo_edicion, 4);
  mensajes.clear();
  // Up the side road: the route turns at the junction, nothing cuts the corner.
  TPointIG p;
  ASSERT_TRUE(v.vista.cvar(vista_prueba::Utm(450100, 4600400), p));
  visor_prueba::Anyade_Punto_Edicion(v.visor, p);
  ASSERT_TRUE(mensajes.empty()) << mensajes[0];
  ASSERT_GE(volgps_prueba::puntos(t).Numero(), 3);
  double junta = 1e9;
  for (int i = 0; i < volgps_prueba::puntos(t).Numero(); i++) {
    TPuntoUTM u;
    volgps_prueba::puntos(t)[i].coord.A_UTM(u, -1);
    // Every point lies on one of the two roads.
    EXPECT_TRUE(std::fabs(u.y - 4600000) < 1 || std::fabs(u.x - 450100) < 1) << u.x << " " << u.y;
    junta = std::min(junta, std::hypot(u.x - 450100, u.y - 4600000));
  }
  EXPECT_LT(junta, 1);
  TPuntoUTM fin;
  volgps_prueba::puntos(t)[volgps_prueba::puntos(t).Numero() - 1].coord.A_UTM(fin, -1);
  EXPECT_NEAR(fin.x, 450100, 1);
  EXPECT_NEAR(fin.y, 4600400, 1);
  EXPECT_EQ(v.escritorio.undo_lineas.Numero_Undo(), 1);
}

TEST_F(Carreteras, TheRoadSearchsRouteJoinsTheDrawnLine) {
  red_prueba::EnlacesRutas enlaces;
  const TPuntoCoord a = vista_prueba::Utm(449800, 4600000), b = vista_prueba::Utm(450300, 4600100);
  charts_prueba::Anyade(v.datos.charts, new red_prueba::MapaRed("/m/red.mpvf", 1, new red_prueba::RedPrueba({a, b}),
                                                               nullptr, 2, 41, 1));
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  TPuntVol q;
  q.coord = a;
  volgps_prueba::Anyade_Punto_cp(*t, q);
  ASSERT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(t)));
  ASSERT_TRUE(visor_prueba::Edita_Track(v.visor, t));
  visor_prueba::Navega_TrackEdit_Hasta(v.visor, b);
  EXPECT_TRUE(mensajes.empty()) << mensajes[0];
  // The route's start is the line's end already: only its end joins.
  ASSERT_EQ(volgps_prueba::puntos(*t).Numero(), 2);
  EXPECT_EQ(volgps_prueba::puntos(*t)[1].coord, b);
  EXPECT_EQ(v.escritorio.undo_lineas.Numero_Undo(), 1);
}

TEST_F(Carreteras, WithTheRouteEditorShowingARouteAChoiceGoesToTheRoute) {
  Abre_Mapa(false);
  TVolGPS& t = Dibuja_En(449500);
  TRuta* r = new TRuta(nullptr);
  r->Anyade_coord(vista_prueba::Utm(449500, 4600000), "start");
  ASSERT_TRUE(v.datos.Anyade_Objeto(*r));
  v.escritorio.ruta_editor = r;
  v.escritorio.EvClickAlterntiva(Hacia(449500, 0));
  EXPECT_EQ(r->Numero(), 2);
  EXPECT_EQ(volgps_prueba::puntos(t).Numero(), 1);
  v.escritorio.ruta_editor = nullptr;
}

TEST_F(Carreteras, AReleaseOnAnAlternativesEndGrowsTheLine) {
  Abre_Mapa(false);
  TVolGPS& t = Dibuja_En(450020);
  const int n = Hacia(450020, 0);
  // The alternative's arrow ends 40 pixels along its road from the end of the line.
  TPointIG inicio, p;
  v.escritorio.alternativas->Alternativa(n).Calcula_PuntFin(v.vista, inicio, p);
  ASSERT_NEAR(std::hypot(p.x - inicio.x, p.y - inicio.y), 40, 1.5);
  // The overlay marks the alternative under the pointer; the other arrow stays plain.
  v.Borra_Marco(0xFFFFFF);
  v.escritorio.punto_raton = p;
  visor_prueba::Pinta_Edicion_MouseMove(v.visor, v.vista);
  EXPECT_NE(v.Pixel(p.x, p.y), 0xFFFFFFu);
  EXPECT_EQ(v.escritorio.alternativas->senyalado, n);
  EXPECT_FALSE(visor_prueba::Click_Alternativa(v.visor, TPointIG(p.x + 14, p.y + 6)));
  EXPECT_TRUE(visor_prueba::Click_Alternativa(v.visor, TPointIG(p.x + 13, p.y + 6)));
  EXPECT_EQ(volgps_prueba::puntos(t).Numero(), 22);
}

}  // namespace
