// The desktop viewer's pointer on a synthetic document (a blank UTM map at one pixel per
// metre): which element each hit rule answers, the pick tolerance, click and add selection,
// the rubber band's order, the pointer modes and the view margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/superposiciones/selector_rect.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using visor_prueba::VisorPuntero;

namespace {

// A viewer whose view draws into a bitmap, as the rubber band and the highlights need.
struct Puntero : VisorPuntero {
  TDibIGrasterizable marco;
  Puntero() {
    marco.Crea(800, -600);
    vista.BeginPaint(marco);
  }
  ~Puntero() { vista.EndPaint(); }

  // A route through the points (metres from the centre), filed in the document.
  TRuta& Ruta(std::initializer_list<std::pair<double, double>> puntos) {
    TRuta* r = new TRuta(nullptr);
    for (auto& p : puntos) {
      TBaliza* w = new TBaliza(r);
      w->posicion = En(p.first, p.second);
      r->Anyade(*w);
    }
    EXPECT_TRUE(datos.Anyade_Objeto(*r));
    return *r;
  }
  // A track through the points, placed where the last paint would have drawn them.
  TVolGPS& Track(std::initializer_list<std::pair<int, int>> puntos) {
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    for (auto& p : puntos) {
      TPuntVol q;
      q.coord = En(p.first, p.second);
volgps_prueba::Punto((*t), volgps_prueba::Anyade_Punto_cp(*t, q)).pos_pantalla = Pixel(p.first, p.second);
    }
    EXPECT_TRUE(datos.Anyade_Objeto(*volgps_prueba::Elem(t)));
    return *t;
  }
  TElementoGPS* Busca(const TPointIG& p, int64_t& sub) {
    sub = 77;  // what rules that name no part leave alone
    return escritorio.Busca_Objeto_en(p, sub, false);
  }
};

// Restores "Windows"/"UIWindowsScale" after a test that changes it.
struct EscalaUI {
  float antes = Config.windows.UIWindowsScale.Get();
  explicit EscalaUI(float f) { Config.windows.UIWindowsScale = f; }
  ~EscalaUI() { Config.windows.UIWindowsScale = antes; }
};

}  // namespace

TEST(TVisor_Varnoxis_Puntero, EachHitRuleAnswersItsElementAndPart) {
  enum Que { NADA, BALIZA, RUTA, TRACK, MOVIL, REGLA };
  struct Caso {
    const char* nombre;
    int estado;
    int dx, dy;  // the pointer, pixels from the centre
    Que que;
    int64_t sub;
  } casos[] = {
      {"a waypoint lying on a route wins over the route", 0, 0, 0, BALIZA, 77},
      {"a route point outside route editing is its leg", 0, 200, 1, RUTA, ~(int64_t)1},
      {"a route leg gives its complement", 0, 100, 2, RUTA, ~(int64_t)0},
      {"in route editing the route point comes first", 13, 200, 1, RUTA, 1},
      {"a mobile within ten pixels", 0, 0, -300, MOVIL, 77},
      {"a track point gives the larger index", 0, -298, 200, TRACK, 1},
      {"the ruler's first point", 5, 300, -300, REGLA, 1},
      {"an empty place on a blank map is nothing", 0, 350, 250, NADA, 77},
  };
  for (const Caso& c : casos) {
    Puntero v;
    TBaliza& w = v.Baliza(0, 0);
    TRuta& r = v.Ruta({{0, 0}, {200, 0}, {400, 0}});
    TVolGPS& t = v.Track({{-400, 200}, {-300, 200}});
    v.datos.flota.Activate(-1, nullptr, nullptr);
    TDatosGPSActual fix;
    fix.posicion = VisorPuntero::En(0, -305);
    fix.tiene_posicion = true;
    v.datos.flota[0].Registra(fix);
    v.escritorio.estado = c.estado;
    if (c.estado == 5) v.escritorio.linea_medicion.Init(v.vista, VisorPuntero::En(302, -301));
    int64_t sub = 0;
    TElementoGPS* e = v.Busca(VisorPuntero::Pixel(c.dx, c.dy), sub);
    TElementoGPS* esperado[] = {nullptr, &w, &r, &volgps_prueba::Elem(t), &v.datos.flota[0], &v.escritorio.linea_medicion};
    EXPECT_EQ(e, esperado[c.que]) << c.nombre;
    EXPECT_EQ(sub, c.sub) << c.nombre;
  }
  // Nothing to show: no map, no answer.
  visor_prueba::VisorUtm vacio;
  int64_t sub = 0;
  EXPECT_EQ(vacio.escritorio.Busca_Objeto_en(TPointIG(10, 10), sub, false), nullptr);
}

TEST(TVisor_Varnoxis_Puntero, ThePickToleranceGrowsWithTheWindowScale) {
  struct Caso {
    float escala;
    int dx;
    bool encontrado;
  } casos[] = {{1.0f, 14, true}, {1.0f, 15, false}, {2.0f, 19, true}, {2.0f, 20, false}};
  for (const Caso& c : casos) {
    EscalaUI escala(c.escala);
    Puntero v;  // the document takes the tolerance when it is made
    TBaliza& w = v.Baliza(0, 0);
    EXPECT_FLOAT_EQ(visor_prueba::Tolerancia_Puntero(), c.escala * 5 + 10);
    int64_t sub;
    EXPECT_EQ(v.Busca(VisorPuntero::Pixel(c.dx, 0), sub) == &w, c.encontrado) << c.escala << " " << c.dx;
  }
}

TEST(TVisor_Varnoxis_Puntero, ShiftClicksAddAndRemoveMembersOfTheMultipleSelection) {
  Puntero v;
  TBaliza& a = v.Baliza(0, 0);
  TBaliza& b = v.Baliza(100, 0);
  const TPointIG pa = VisorPuntero::Pixel(0, 0), pb = VisorPuntero::Pixel(100, 0);
  EXPECT_TRUE(visor_prueba::SetFocus_Objeto_Coords(v.visor, pa, false));
  EXPECT_EQ(v.datos.GetElemSelect(), &a);
  EXPECT_FALSE(visor_prueba::SetFocus_Objeto_Coords(v.visor, pa, false)) << "the same click changes nothing";
  // Adding the selected element itself with no multiple selection changes nothing.
  EXPECT_FALSE(visor_prueba::SetFocus_Objeto_Coords(v.visor, pa, true));
  EXPECT_EQ(v.datos.GetElemSelect(), &a);
  EXPECT_EQ(v.datos.Multiple().seleccionados.Numero(), 0);

  EXPECT_TRUE(visor_prueba::SetFocus_Objeto_Coords(v.visor, pb, true));
  ASSERT_EQ(v.datos.Multiple().seleccionados.Numero(), 2);
  EXPECT_EQ(v.escritorio.GetObjetoSeleccionado(), &v.datos.Multiple());
  // Taking out the second-to-last member leaves the other one as the single selection.
  EXPECT_FALSE(visor_prueba::SetFocus_Objeto_Coords(v.visor, pa, true));
  EXPECT_EQ(v.datos.Multiple().seleccionados.Numero(), 0);
  EXPECT_EQ(v.datos.GetElemSelect(), &b);
  EXPECT_EQ(v.escritorio.GetObjetoSeleccionado(), &b);
}

TEST(TVisor_Varnoxis_Puntero, TheRubberBandAppendsWaypointsTracksMapsAndReliefsInThatOrder) {
  varno_test::TempDir dir;
  const std::string base = dir.path() + "/rejilla";
  // A geographic grid of 0.01 degree cells around the view (2.16 E, 41.37 N).
  Escribe_Rejilla(base, 40, 40, std::vector<int16_t>(1600, 300), 2.0, 41.6, 0.01);
  Puntero v;
  TRelieve* relieve = Anyade_Relieve(v.datos.relieves, base + ".hdr");
  ASSERT_NE(relieve, nullptr);
  TVolGPS& t = v.Track({{10, 10}, {500, 500}});
  TBaliza& w = v.Baliza(-20, 20);
  v.Baliza(300, 300);  // outside
  TMapa* mapa = dynamic_cast<TMapa*>(v.datos.charts.ElemN(0));
  ASSERT_NE(mapa, nullptr);
  visor_prueba::Selecciona_Rect(v.visor, TRectIG(300, 200, 500, 400));
  VectorP<TElementoGPS>& sel = v.datos.Multiple().seleccionados;
  ASSERT_EQ(sel.Numero(), 4);
  EXPECT_EQ(&sel[0], &w);
  EXPECT_EQ(&sel[1], volgps_prueba::Elem(&t));
  EXPECT_EQ(&sel[2], mapa);
  EXPECT_EQ(&sel[3], relieve);
  EXPECT_TRUE(v.escritorio.rect_seleccion.lleno);
  // The rectangle is half-open: a waypoint on its right edge stays out.
  TBaliza& borde = v.Baliza(100, 0);
  visor_prueba::Selecciona_Rect(v.visor, TRectIG(400, 300, 500, 301));
  for (int i = 0; i < sel.Numero(); i++) EXPECT_NE(&sel[i], &borde);
}

TEST(TVisor_Varnoxis_Puntero, TheRubberBandAloneMarksTheSelectedTrackPoints) {
  Puntero v;
  // New points start with every flag bit set, the selected one too.
  TVolGPS& t = v.Track({{-200, 0}, {0, 0}, {200, 0}});
  visor_prueba::Selecciona_Rect(v.visor, TRectIG(350, 250, 450, 350));
  std::string marcados;
  for (int i = 0; i < volgps_prueba::NumeroPuntos(t); i++) marcados += (volgps_prueba::Punto(t, i).flags_punt.flags & TFlagsPunt::SELECCIONADO) ? '1' : '0';
  EXPECT_EQ(marcados, "010");
}

TEST(TVisor_Varnoxis_Puntero, PointerModesAndMarginsAnswerTheirCommands) {
  Puntero v;
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda(Command_Vistas_Modo_Seleccion, false, nullptr, -1));
  EXPECT_EQ(v.vista.modo, 3);
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda(Command_Vistas_Modo_Identificar, false, nullptr, -1));
  EXPECT_EQ(v.vista.modo, 8);
  // The coordinate dialog is the window's: unbound, command 140 moves nothing.
  TPuntoCoord antes;
  ASSERT_TRUE(v.escritorio.GetCoordCentral(antes));
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda(Command_Vistas_Zoom_to_Coordenadas, false, nullptr, -1));
  TPuntoCoord despues;
  ASSERT_TRUE(v.escritorio.GetCoordCentral(despues));
  EXPECT_TRUE(antes == despues);

  // The margins move the centre of the view off the middle of the window.
  v.vista.Posiciona_Centro_y_Escala(VisorPuntero::En(0, 0), 1.0f);
  const TPointIG medio = v.vista.pixelCentro;
  v.escritorio.margenes[0] = 30;
  v.escritorio.margenes[3] = 10;
  v.escritorio.Cambio_View();
  v.vista.Posiciona_Centro_y_Escala(VisorPuntero::En(0, 0), 1.0f);
  EXPECT_EQ(v.vista.pixelCentro.x, medio.x - 30);
  EXPECT_EQ(v.vista.pixelCentro.y, medio.y - 10);

  TRectIGd r;
  EXPECT_FALSE(visor_prueba::GetRectSelector(v.visor, r));
}

TEST(TVisor_Varnoxis_Puntero, StalePointersAreReportedAndDropped) {
  Puntero v;
  TBaliza& w = v.Baliza(0, 0);
  auto suelto_propio = volgps_prueba::Nuevo(nullptr);  // never filed in the document
  TVolGPS& suelto = *suelto_propio;
  const int avisos = CallbackWarningsVarnoxis.Numero();
  v.datos.SetElemSelect(&volgps_prueba::Elem(suelto));
  v.escritorio.objeto_senyalado = &w;
  EXPECT_TRUE(visor_prueba::Verifica_Objetos_SenySelec(v.visor));
  EXPECT_EQ(v.datos.GetElemSelect(), nullptr);
  EXPECT_EQ(CallbackWarningsVarnoxis.Numero(), avisos + 1);
  EXPECT_EQ(CallbackWarningsVarnoxis.Ultimo_Codigo_Reportado(), 26001);
  EXPECT_STREQ(CallbackWarningsVarnoxis.Ultimo_Texto_Reportado().c_str(), "Objeto_Seleccionado : bad pointer");
  v.escritorio.objeto_senyalado = &volgps_prueba::Elem(suelto);
  EXPECT_FALSE(visor_prueba::Verifica_Objetos_SenySelec(v.visor));
  EXPECT_EQ(v.escritorio.objeto_senyalado, nullptr);

  // The highlight of a multiple selection drops the members that went.
  TBaliza& b = v.Baliza(100, 0);
  VectorP<TElementoGPS>& sel = v.datos.Multiple().seleccionados;
  sel.Anyade(w);
  sel.Anyade(volgps_prueba::Elem(suelto));
  sel.Anyade(b);
  visor_prueba::Pinta_Objeto_Focus_Seleccionado(v.visor);
  ASSERT_EQ(sel.Numero(), 2);
  EXPECT_EQ(&sel[0], &w);
  EXPECT_EQ(&sel[1], &b);
}

TEST(TVisor_Varnoxis_Puntero, AbortingDropsTheMarkedSubTrackAndTheEditingState) {
  Puntero v;
  v.escritorio.intervalo_subtrack.inicio = 1.7e9;
  v.escritorio.intervalo_subtrack.fin = 1.7e9 + 60;
  v.escritorio.estado = 17;
  TCjtoPolilineasCoords cjto(nullptr);
  v.escritorio.polilineas_editando = &cjto;
  visor_prueba::Aborta2(v.visor);
  EXPECT_EQ(v.escritorio.intervalo_subtrack.inicio, 0);
  EXPECT_EQ(v.escritorio.estado, 0);
  EXPECT_EQ(v.escritorio.polilineas_editando, nullptr);
}

TEST(TVisor_Varnoxis_Puntero, TheScriptRectangleStartsInsideTheViewAndIsGivenBackOnce) {
  Puntero v;
  DString imp;
  vista_prueba::Utm31().Guarda_IMP(imp);
  // A rectangle of the plane wider than the screen: the selector starts on their overlap.
  const TRectIGd pedido(VisorPuntero::kX - 5000, VisorPuntero::kX + 5000, VisorPuntero::kY + 5000,
                        VisorPuntero::kY - 5000);
  visor_prueba::StartRectSelector(v.visor, pedido, imp, 0, 1.0, "km2", 0);
  ASSERT_NE(v.escritorio.selector_rect, nullptr);
  TRectIGd r;
  ASSERT_TRUE(visor_prueba::GetRectSelector(v.visor, r));
  EXPECT_LT(std::fabs(r.right - r.left), 800);
  EXPECT_GT(std::fabs(r.right - r.left), 100);
  EXPECT_GE(std::min(r.left, r.right), VisorPuntero::kX - 5000);
  EXPECT_FALSE(visor_prueba::GetRectSelector(v.visor, r)) << "given back once";
  // A projection text that does not read starts nothing.
  DString malo("not a projection");
  visor_prueba::StartRectSelector(v.visor, pedido, malo, 0, 1.0, "km2", 0);
  EXPECT_FALSE(visor_prueba::GetRectSelector(v.visor, r));
}
