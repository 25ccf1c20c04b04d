// Route searches, snapping and itineraries dispatched by the map set over routable maps whose
// road networks the tests supply.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/movingmap/thread_routing.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapa_calles_prueba.h"
#include "mapa_prueba.h"
#include "red_prueba.h"

using namespace red_prueba;
using charts_prueba::Anyade;

namespace {

const float kRadio = 0.0008952466f;

std::string Texto_MovingMap(int n) {
  return (*PtrIdiomaDef->Seccion_Nombre("MovingMap"))[n].c_str();
}

TEST(TCjtoChartsRutas, ABackMapWinsTheSnapOnlyBelowNinetyPercentOfTheFrontMapsDistance) {
  struct Caso {
    double atras;  // distance of the back map's node, as a share of the front map's
    bool gana_atras;
  };
  const TPuntoCoord p = P(1, 41);
  const double d_delante = 0.0005;
  for (const Caso& c : {Caso{0.95, false}, Caso{0.92, false}, Caso{0.88, true}, Caso{0.5, true}}) {
    SCOPED_TRACE(c.atras);
    TCjtoCharts set(nullptr);
    RedPrueba* delante = new RedPrueba({P(1 + d_delante, 41)});
    RedPrueba* atras = new RedPrueba({P(1, 41 + d_delante * c.atras)});
    Anyade(set, new MapaRed("/m/detallado.mpvf", 10, delante));
    Anyade(set, new MapaRed("/m/general.mpvf", 1, atras));
    ASSERT_STREQ(set.VecOrden[0].nombre.c_str(), "/m/detallado.mpvf") << "the more detailed map is in front";
    TLocalizedRedNodoCarret r;
    ASSERT_TRUE(set.Localiza_Nodo_o_Carretera(p, kRadio, false, 0, r));
    EXPECT_EQ(r.Red(), c.gana_atras ? (TRedMapa*)atras : (TRedMapa*)delante);
    EXPECT_EQ(r.nodo, 0);
  }
}

TMapa* Abre_Rutable(void* contexto, const TStringNomFitx& f) {
  TCjtoCharts& set = *static_cast<TCjtoCharts*>(contexto);
  return Anyade(set, new MapaRed(f.c_str(), 5, new RedPrueba({P(1.05, 41.05)}), nullptr, 1, 41, 0.1));
}

TEST(TCjtoChartsRutas, APointOnNoLoadedMapOpensTheCataloguedRoutableMap) {
  EnlacesRutas enlaces;
  varno_test::TempDir dir;
  mapa_prueba::ServicioTipos tipos;
  const DString app = TStringNomFitx::Ret_Path_AppData();
  TStringNomFitx::Set_this_Path_de_AppData((dir.path() + "/").c_str());
  // Two catalogued maps at the point: a plain picture and one declared routable.
  const std::string plano = dir.file("plano.imp"), rutable = dir.file("rutable.imp");
  ASSERT_EQ(mapa_prueba::Escribe_IMP(plano, "plano.png", 1.0, 41.0), "");
  ASSERT_EQ(mapa_prueba::Escribe_IMP(rutable, "rutable.png", 1.0, 41.0), "");
  {
    std::ifstream in(rutable);
    std::stringstream s;
    s << in.rdbuf();
    std::string t = s.str();
    // Declared routable in its header.
    const size_t i = t.find("</Header>");
    ASSERT_NE(i, std::string::npos);
    t.insert(i, "Type=1\r\n");
    std::ofstream(rutable) << t;
  }
  TIndiceMapas indice(nullptr);
  ASSERT_TRUE(indice.Anyade_Chart_Lista_Marcos(plano.c_str(), false));
  ASSERT_TRUE(indice.Anyade_Chart_Lista_Marcos(rutable.c_str(), false));

  TCjtoCharts set(nullptr);
  set.IndiceMapas = &indice;
  set.FuncAbrirChart = Abre_Rutable;
  set.DatosAbrirChart = &set;
  // A routable map elsewhere is loaded; nothing at the point.
  Anyade(set, new MapaRed("/m/lejos.mpvf", 10, new RedPrueba({P(10, 50)}), nullptr, 9, 49));
  TLocalizedRedNodoCarret r;
  ASSERT_TRUE(set.Localiza_Nodo_o_Carretera(P(1.05, 41.05), kRadio, false, 0, r));
  ASSERT_EQ(set.VecCharts.Numero(), 2);
  EXPECT_STREQ(set.VecCharts[1].nombre.c_str(), rutable.c_str()) << "only the routable map is opened";
  EXPECT_EQ(r.Red(), static_cast<MapaRed&>(set.VecCharts[1]).detallada);
  // Once loaded it answers without the catalogue.
  set.FuncAbrirChart = nullptr;
  TLocalizedRedNodoCarret r2;
  EXPECT_TRUE(set.Localiza_Nodo_o_Carretera(P(1.05, 41.05), kRadio, false, 0, r2));
  set.IndiceMapas = nullptr;
  TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
}

TEST(TCjtoChartsRutas, RouteSearchErrorsAreTheLanguageTexts) {
  DiccionarioPrueba dic;
  ASSERT_TRUE(dic.ok);
  EnlacesRutas enlaces;
  TCjtoCharts set(nullptr);
  Anyade(set, new MapaRed("/m/a.mpvf", 10, new RedPrueba({P(0.5, 40.5), P(1.5, 40.5)}, 2, 7), nullptr, 0, 40));
  Anyade(set, new MapaRed("/m/b.mpvf", 9, new RedPrueba({P(5.5, 40.5)}, 3, 7), nullptr, 5, 40));
  Anyade(set, new MapaRed("/m/c.mpvf", 8, new RedPrueba({P(10.5, 40.5)}, 3, 8), nullptr, 10, 40));
  struct Caso {
    TPuntoCoord inicio, fin;
    int texto;  // 0: found
  };
  const Caso casos[] = {
      {P(0.5, 40.5), P(1.5, 40.5), 0},
      {P(0.9, 40.9), P(1.5, 40.5), 170},   // the start is on no road
      {P(0.5, 40.5), P(1.9, 40.9), 169},   // the end is on no road
      {P(0.5, 40.5), P(5.5, 40.5), 0},     // regions that join (both first ids >= 2, same second)
      {P(0.5, 40.5), P(10.5, 40.5), 196},  // regions that do not
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    TDadesCamiCurt d;
    d.inicio = c.inicio;
    d.fin = c.fin;
    const bool ok = set.BuscaTramoVectorial(d);
    EXPECT_EQ(ok, c.texto == 0);
    if (c.texto) {
      EXPECT_EQ(std::string(d.error.c_str()), Texto_MovingMap(c.texto));
    }
    delete d.ruta;
  }
  // The texts of route searches and route building are in the shipped language file.
  for (int n : {129, 169, 170, 191, 211, 214}) EXPECT_FALSE(Texto_MovingMap(n).empty()) << n;
  EXPECT_STREQ((*PtrIdiomaDef->Seccion_Nombre("OLC"))[21].c_str(), "Start");
}

TEST(TCjtoChartsRutas, TheSearchHoldsTheNetworksLockAndRunsTheFastLevelFirst) {
  EnlacesRutas enlaces;
  TCjtoCharts set(nullptr);
  RedPrueba* det = new RedPrueba({P(0.5, 40.5), P(1.5, 41.5), P(0.5, 40.501)});
  RedPrueba* rap = new RedPrueba({P(0.5, 40.5), P(1.5, 41.5), P(0.5, 40.501)});
  Anyade(set, new MapaRed("/m/a.mpvf", 10, det, rap));
  {
    // No route of its own: the fast network's route is the answer.
    TDadesCamiCurt d;
    d.inicio = P(0.5, 40.5);
    d.fin = P(0.5, 40.501);
    ASSERT_TRUE(set.BuscaTramoVectorial(d));
    ASSERT_NE(d.ruta, nullptr);
    EXPECT_EQ(rap->llamadas.size(), 1u);
    EXPECT_EQ(det->llamadas.size(), 0u);
    EXPECT_EQ(rap->llamadas[0].nivel, 1);
    EXPECT_TRUE(rap->llamadas[0].cerrojo_tomado);
    delete d.ruta;
  }
  rap->llamadas.clear();
  {
    // A route of its own over a long way: the detailed level inside the fast route's corridor.
    TRuta propia(nullptr);
    TDadesCamiCurt d;
    d.inicio = P(0.5, 40.5);
    d.fin = P(1.5, 41.5);
    d.ruta = &propia;
    det->reintentos[0] = 2;
    ASSERT_TRUE(set.BuscaTramoVectorial(d));
    ASSERT_EQ(rap->llamadas.size(), 1u);
    ASSERT_EQ(det->llamadas.size(), 1u);
    EXPECT_EQ(det->llamadas[0].nivel, 0);
    EXPECT_TRUE(det->llamadas[0].corredor);
    EXPECT_NEAR(det->llamadas[0].tolerancia, 0.0008952466, 1e-12);
    EXPECT_TRUE(det->llamadas[0].cerrojo_tomado);
    ASSERT_NE(propia.GetRutaOnRoad(), nullptr);
    EXPECT_EQ(propia.GetRutaOnRoad()->calc_retrys_tot, 2);
    // A short way with a route of its own goes straight to the detailed network.
    TRuta corta(nullptr);
    d.fin = P(0.5, 40.501);
    d.ruta = &corta;
    ASSERT_TRUE(set.BuscaTramoVectorial(d));
    EXPECT_EQ(rap->llamadas.size(), 1u);
    ASSERT_EQ(det->llamadas.size(), 2u);
    EXPECT_FALSE(det->llamadas[1].corredor);
  }
  // The lock is free again afterwards.
  EXPECT_TRUE(set.Redes->TryEntra());
  set.Redes->Sale();
}

TEST(TCjtoChartsRutas, ItineraryLegsTakeTheirEndCodesAndAFailedLegIsMarked) {
  EnlacesRutas enlaces;
  TCjtoCharts set(nullptr);
  const std::vector<TPuntoCoord> paradas = {P(0.5, 40.5), P(0.6, 40.5), P(0.7, 40.5)};
  RedPrueba* red = new RedPrueba({P(0.4, 40.5), paradas[0], paradas[1], paradas[2]});
  Anyade(set, new MapaRed("/m/a.mpvf", 10, red));
  for (bool falla : {false, true}) {
    SCOPED_TRACE(falla);
    red->llamadas.clear();
    red->destinos_fallidos.clear();
    if (falla) red->destinos_fallidos.push_back(paradas[1]);
    TListaGeoCodes itinerario;  // room for more stops than it holds
    for (const TPuntoCoord& p : paradas) {
      TGeoCode* g = new TGeoCode();
      g->posicion = p;
      itinerario.paradas.Anyade(*g);
    }
    ASSERT_GT(itinerario.paradas.Maximo(), 3);
    const bool ok = set.RefreshItinerary(itinerario, P(0.4, 40.5), -1, nullptr);
    EXPECT_EQ(ok, !falla);
    std::vector<int> codigos;
    for (const Llamada& l : red->llamadas) codigos.push_back(l.codigo_fin);
    if (!falla) {
      EXPECT_EQ(codigos, (std::vector<int>{1700, 1700, 402}));
      for (int i = 0; i < 3; i++) {
        EXPECT_DOUBLE_EQ(itinerario.paradas[i].distancia_acumulada, 1000.0 * (i + 1));
        EXPECT_EQ(itinerario.paradas[i].duracion_acumulada, 100 * (i + 1));
      }
    } else {
      EXPECT_EQ(codigos, (std::vector<int>{1700, 1700}));
      EXPECT_DOUBLE_EQ(itinerario.paradas[0].distancia_acumulada, 1000.0);
      EXPECT_EQ(itinerario.paradas[0].duracion_acumulada, 100);
      EXPECT_EQ(itinerario.paradas[1].duracion_acumulada, -2);
    }
  }
}

// A see-through map over (0..2, 40..42) whose editable vector data holds lines on layer 3.
charts_prueba::MapaPrueba* MapaLineas(TCjtoCharts& set, const char* nom, double pixM,
                                      std::initializer_list<std::pair<TPuntoCoord, TPuntoCoord>> lineas) {
  charts_prueba::MapaPrueba* m = new charts_prueba::MapaPrueba(nom, pixM, 0x00FF00, 0x004);
  TMapaVectorial* v = new TMapaVectorial(m);
  v->Nuevo();
  v->cjto.capas.Anyade_Capa(3, "roads");
  for (const auto& l : lineas) {
    TPolilineaCoords* e = new TPolilineaCoords(&v->cjto);
    e->Anyade_Punto(l.first);
    e->Anyade_Punto(l.second);
    e->capa_id = 3;
    e->capa = v->cjto.capas.Busca(3);
    v->cjto.Anyade(e);
  }
  m->MapaVectorial = v;
  for (const TPuntoCoord& p : {P(0, 40), P(2, 40), P(2, 42), P(0, 42)}) m->ZonaUtil.Anyade_Punto(p);
  m->ZonaUtil_Definida = 1;
  return Anyade(set, m);
}

TEST(TCjtoChartsRutas, ThePolylineUnderAPointComesFromTheMapThatHasOneInTheLayerMask) {
  TCjtoCharts set(nullptr);
  MapaLineas(set, "/m/delante.mpv", 10, {{P(1.5, 41.5), P(1.6, 41.5)}});
  charts_prueba::MapaPrueba* atras =
      MapaLineas(set, "/m/atras.mpv", 1, {{P(0.5, 40.5), P(0.6, 40.5)}, {P(1, 41), P(1.01, 41)}});
  ASSERT_STREQ(set.VecOrden[0].nombre.c_str(), "/m/delante.mpv");
  TMapaVectorial& v = *static_cast<TMapaVectorial*>(atras->MapaVectorial);
  const TPuntoCoord p = P(1.005, 41.0001);  // about 11 m from the back map's second line

  struct Caso {
    uint16_t mascara;
    bool visible;
    bool encuentra;
  };
  for (const Caso& c : {Caso{0, true, true}, Caso{0x0008, true, true}, Caso{0x0001, true, false},
                        Caso{0, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.mascara << " visible " << c.visible);
    if (c.visible)
      atras->flags |= FLAG_ELEM_VISIBLE;
    else
      atras->flags &= ~FLAG_ELEM_VISIBLE;
    EXPECT_EQ(set.BuscaPolilinea(p, 20, c.mascara, 1.0, false), c.encuentra ? &v.cjto.lineas[1] : nullptr);
    long long id = -1;
    TMapa* m = set.Busca_Mapa_En(p, 2.0f, c.mascara, &id);
    if (c.encuentra) {
      EXPECT_EQ(m, atras);
      EXPECT_EQ(id, 1) << "the entity's index in the low word, 0 above";
    } else {
      EXPECT_STREQ(m ? m->nombre.c_str() : "", "/m/delante.mpv") << "no polyline: the front map under the point";
      EXPECT_EQ(id, -1);
    }
  }
}

// A compiled street grid, n x n crossings 100 m apart, opened in a map set.
struct CallesCompiladas {
  EnlacesRutas enlaces;
  varno_test::TempDir dir;
  std::string fichero = dir.file("calles.mpvf");
  TCjtoCharts set{nullptr};
  int n;
  CallesCompiladas(int lado, int max_nodos) : n(lado) {
    DString e;
    EXPECT_TRUE(mapa_calles_prueba::Compila_Calles(fichero, n, n, 100, max_nodos, e)) << e.c_str();
  }
  bool Abre() {
    DString e;
    TMapa* m = mapa_calles_prueba::Abre(fichero, e);
    EXPECT_NE(m, nullptr) << e.c_str();
    if (!m) return false;
    EXPECT_TRUE(set.Anyade_Chart(*m, e, nullptr, "")) << e.c_str();
    return set.VecCharts.Numero() == 1;
  }
  // The route's length between crossings (x, y), 0 and the reason when none.
  double Metros(int x0, int y0, int x1, int y1, DString& error) {
    TRuta ruta(nullptr);
    TDadesCamiCurt d;
    d.inicio = mapa_calles_prueba::En(x0 * 100.0, y0 * 100.0);
    d.fin = mapa_calles_prueba::En(x1 * 100.0, y1 * 100.0);
    d.ruta = &ruta;
    if (!set.BuscaTramoVectorial(d)) {
      error = d.error;
      return 0;
    }
    return ruta.GetRutaOnRoad() ? ruta.GetRutaOnRoad()->DistanciaTotal() : -1;
  }
};

TEST(TCjtoChartsRutas, EveryCrossingOfACompiledGridIsRoutedFromTheCentreAndFromItsCorners) {
  // One network cell, and cells of at most four crossings: the extent's last longitude and
  // latitude belong to it as its first ones do.
  for (int max_nodos : {1000, 4}) {
    SCOPED_TRACE(max_nodos);
    CallesCompiladas calles(3, max_nodos);
    ASSERT_TRUE(calles.Abre());
    const int c[][2] = {{1, 1}, {0, 0}, {2, 2}, {2, 0}, {0, 2}};
    for (const auto& o : c)
      for (int y = 0; y < 3; y++)
        for (int x = 0; x < 3; x++) {
          if (x == o[0] && y == o[1]) continue;
          SCOPED_TRACE(::testing::Message() << o[0] << "," << o[1] << " -> " << x << "," << y);
          DString error;
          const double m = calles.Metros(o[0], o[1], x, y, error);
          EXPECT_STREQ(error.c_str(), "");
          // Blocks of 100 m as the grid lays them, 99 m as the map measures them.
          const int cuadras = std::abs(x - o[0]) + std::abs(y - o[1]);
          EXPECT_NEAR(m, 99.0 * cuadras, 1.0 * cuadras);
        }
  }
}

// Every copy of a compiled map with one word changed (its checksum left as it was) opens or is
// refused with a text; one that opens answers route requests, a cell that cannot be read
// failing the request with the reason and leaving the map open for the next one.
TEST(TCjtoChartsRutas, AMapWithADamagedWordFailsItsRequestsWithTheReasonAndStaysOpen) {
  CallesCompiladas calles(3, 1000);
  const std::string bueno = varno_test::ReadFile(calles.fichero);
  ASSERT_GT(bueno.size(), 64u);
  const std::string roto = calles.dir.file("roto.mpvf");
  int celdas_ilegibles = 0, con_texto = 0;
  size_t ilegible = 0;
  for (size_t k = 0; k + 4 <= bueno.size(); k += 4) {
    SCOPED_TRACE(k);
    std::string copia = bueno;
    for (size_t i = k; i < k + 4; i++) copia[i] = (char)(copia[i] ^ 0x5A);
    varno_test::WriteFile(roto, copia);
    DString e;
    TMapa* m = mapa_calles_prueba::Abre(roto, e);
    if (!m) {
      EXPECT_GT(e.strlen(), 0u) << "refused without a text";
      continue;
    }
    TCjtoCharts set(nullptr);
    if (!set.Anyade_Chart(*m, e, nullptr, "")) continue;
    for (int vez = 0; vez < 2; vez++) {
      TRuta ruta(nullptr);
      TDadesCamiCurt d;
      d.inicio = mapa_calles_prueba::En(0, 0);
      d.fin = mapa_calles_prueba::En(200, 200);
      d.ruta = &ruta;
      if (set.BuscaTramoVectorial(d)) continue;
      EXPECT_GT(d.error.strlen(), 0u) << "a failed request says why";
      con_texto++;
      if (std::string(d.error.c_str()) == "Error Accesing Map file") {
        celdas_ilegibles++;
        ilegible = k;
      }
    }
    EXPECT_EQ(set.VecCharts.Numero(), 1) << "the map stays open";
  }
  ASSERT_GT(celdas_ilegibles, 0) << "some word lies in the network's cell";
  EXPECT_EQ(celdas_ilegibles % 2, 0) << "both requests of a copy fail alike";

  // The moving map's routing thread serves one request after the other on such a map.
  std::string copia = bueno;
  for (size_t i = ilegible; i < ilegible + 4; i++) copia[i] = (char)(copia[i] ^ 0x5A);
  varno_test::WriteFile(roto, copia);
  DString e;
  TMapa* m = mapa_calles_prueba::Abre(roto, e);
  ASSERT_NE(m, nullptr) << e.c_str();
  TCjtoCharts set(nullptr);
  ASSERT_TRUE(set.Anyade_Chart(*m, e, nullptr, "")) << e.c_str();
  TRuta ruta(nullptr);
  ruta.Anyade_coord(mapa_calles_prueba::En(0, 0), "salida");
  ruta.Anyade_coord(mapa_calles_prueba::En(200, 200), "destino");
  TThreadRouting t(nullptr, &set);
  for (int vez = 0; vez < 2; vez++) {
    SCOPED_TRACE(vez);
    t.Recalcula_Ruta(&ruta, mapa_calles_prueba::En(0, 0), 0);
    EXPECT_EQ(t.Rechazos(), 0);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string estado;
    while (std::chrono::steady_clock::now() < limite) {
      DString s;
      t.GetStringState(s);
      estado = s.c_str();
      if (!t.Ocupado() && estado.find("Err:") != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_NE(estado.find("Err:Error Accesing Map file"), std::string::npos) << estado;
    EXPECT_EQ(t.Actu_Ruta(), nullptr);
  }
}

}  // namespace
