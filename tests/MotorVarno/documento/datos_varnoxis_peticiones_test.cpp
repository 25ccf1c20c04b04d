// Requests of the external interface that change the loaded waypoints or show a message.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

namespace {

struct Caja {
  std::string texto, titulo;
  int flags, extra;
};
std::vector<Caja>* cajas_Peticiones = nullptr;
int Mensaje_Peticiones(void*, const char* texto, const char* titulo, int flags, int extra, TCallbackVarno*) {
  if (cajas_Peticiones) cajas_Peticiones->push_back({texto, titulo, flags, extra});
  return 1;
}

// The document with an active waypoint file holding one waypoint "Base" at 2E 41N.
struct DocumentoPeticiones : ::testing::Test {
  TDatos_Varnoxis d;
  TBalizas* activo = nullptr;

  void SetUp() override {
    activo = new TBalizas(nullptr, 0);
    activo->nombre = "/tmp/activo.wpt";
    ASSERT_TRUE(d.Anyade_Objeto(*activo));
    d.balizas.activo = activo;
    TBaliza* w = new TBaliza(activo);
    w->SetSubString(TBaliza::TXT_NOMBRE, "Base");
    w->posicion.lon = TPuntoCoord::Codifica(2);
    w->posicion.lat = TPuntoCoord::Codifica(41);
    activo->Anyade(*w, -1, false);
    activo->TeGuarde();
  }
  std::vector<std::string> Nombres() const {
    std::vector<std::string> r;
    for (int i = 0; i < activo->balizas.Numero(); i++)
      if (activo->balizas.Existe(i)) r.push_back(activo->balizas[i].Nombre());
    return r;
  }
};

}  // namespace

TEST_F(DocumentoPeticiones, Request12AppendsAWaypointWithEveryField) {
  d.ExecVarnoxisAPI_datos(12, "Top,Summit,1.5,42.25,2100,Flag");
  ASSERT_EQ(Nombres(), (std::vector<std::string>{"Base", "Top"}));
  const TBaliza& w = activo->balizas[1];
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_DESCRIPCION), "Summit");
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_SIMBOLO), "Flag");
  EXPECT_NEAR(w.posicion.Lon(), 1.5, 1e-6);
  EXPECT_NEAR(w.posicion.Lat(), 42.25, 1e-6);
  EXPECT_FLOAT_EQ(w.posicion.altura, 2100);
  EXPECT_TRUE(activo->Modificado());

  // Five fields: no symbol. Four or fewer, or a position off the globe: nothing.
  d.ExecVarnoxisAPI_datos(12, "Low,,3,40,10");
  ASSERT_EQ(Nombres().size(), 3u);
  const char* descripcion = activo->balizas[2].GetSubString(TBaliza::TXT_DESCRIPCION);
  EXPECT_TRUE(!descripcion || !*descripcion);
  for (const char* malo : {"Four,d,1,2", "", "Far,d,500,42,0", "Far,d,1,-95,0", "Text,d,east,42,0", "Text,d,1,42,high"})
    d.ExecVarnoxisAPI_datos(12, malo);
  EXPECT_EQ(Nombres().size(), 3u);
}

TEST_F(DocumentoPeticiones, Request13RemovesTheFirstWaypointOfThatName) {
  d.ExecVarnoxisAPI_datos(12, "Top,a,1,42,0");
  d.ExecVarnoxisAPI_datos(12, "Top,b,1,42,0");
  d.ExecVarnoxisAPI_datos(13, "Nobody");
  EXPECT_EQ(Nombres().size(), 3u);
  d.ExecVarnoxisAPI_datos(13, "Top");
  ASSERT_EQ(Nombres(), (std::vector<std::string>{"Base", "Top"}));
  EXPECT_STREQ(activo->balizas[1].GetSubString(TBaliza::TXT_DESCRIPCION), "b");
}

TEST_F(DocumentoPeticiones, Request16MovesAWaypointOnlyWithFourFields) {
  const TPuntoCoord antes = activo->balizas[0].posicion;
  for (const char* malo : {"Base,5,45,100,x", "Base,5,45", "Nobody,5,45,100", "Base,5,95,100", "Base,5,4x,100"}) {
    d.ExecVarnoxisAPI_datos(16, malo);
    EXPECT_EQ(activo->balizas[0].posicion, antes) << malo;
  }
  EXPECT_FALSE(activo->Modificado());
  d.ExecVarnoxisAPI_datos(16, "Base,5,45,100");
  const TPuntoCoord& p = activo->balizas[0].posicion;
  EXPECT_NEAR(p.Lon(), 5, 1e-6);
  EXPECT_NEAR(p.Lat(), 45, 1e-6);
  EXPECT_FLOAT_EQ(p.altura, 100);
  EXPECT_TRUE(activo->Modificado());
}

TEST_F(DocumentoPeticiones, Request18ShowsTheMessageOfItsFields) {
  std::vector<Caja> vistas;
  cajas_Peticiones = &vistas;
  SetCallbackProcesosLentos(nullptr, Mensaje_Peticiones, nullptr);
  d.ExecVarnoxisAPI_datos(18, "x|Hello|Title|64|0");
  d.ExecVarnoxisAPI_datos(18, "x|Only text");
  d.ExecVarnoxisAPI_datos(23, "line 0 0 10 10");  // noted, nothing shown
  d.ExecVarnoxisAPI_datos(99, "x|Hello");
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  cajas_Peticiones = nullptr;
  ASSERT_EQ(vistas.size(), 2u);
  EXPECT_EQ(vistas[0].texto, "Hello");
  EXPECT_EQ(vistas[0].titulo, "Title");
  EXPECT_EQ(vistas[0].flags, 64);
  EXPECT_EQ(vistas[0].extra, 0);
  EXPECT_EQ(vistas[1].texto, "Only text");
  EXPECT_EQ(vistas[1].titulo, "");
  EXPECT_EQ(vistas[1].flags, 0);
}

namespace {

// Vector data with a road network, optionally with an address index.
struct DatosRed : TMapaVectorialBase {
  explicit DatosRed(TElementoGPS* padre) : TMapaVectorialBase(padre) {}
  bool HayInfoRed() const override { return true; }
};

TMapa& Mapa_Ruta(TDatos_Varnoxis& d, std::vector<const char*> paises, std::vector<const char*> paises2 = {}) {
  auto* m = new TMapa(&d.charts);
  auto* v = new DatosRed(m);
  for (const char* p : paises) v->paises.push_back(DString(p));
  for (const char* p : paises2) v->paises2.push_back(DString(p));
  m->MapaVectorial = v;
  d.charts.VecCharts.Anyade(*m);
  d.charts.VecOrden.Anyade(*m);
  return *m;
}

void Paises_Catalogo(TDatos_Varnoxis& d, std::vector<const char*> nombres) {
  auto escritura = d.Indice().Lock_Escritura();
  for (const char* n : nombres) {
    auto* p = new TPaisIndice;
    p->Nombre = n;
    p->NombreLista = n;
    d.Indice().ListaPaises.Anyade(*p);
  }
}

std::string Pais_Guardado() { return Ajuste_Str("Mapa", "DefaultCountry", "").c_str(); }

}  // namespace

TEST(TDatos_Varnoxis_Peticiones, CountryListPicksTheStoredOrTheRoutingMapsCountry) {
  struct Caso {
    const char* guardado;
    std::vector<const char*> ruta, ruta2;  // no routing map when empty
    std::vector<const char*> catalogo;
    int indice;
    const char* queda;
  };
  const std::vector<Caso> casos = {
      // No routing map: a country no catalogued map lists stays, index 0.
      {"Atlantis", {}, {}, {"France", "Spain"}, 0, "Atlantis"},
      {"Spain", {}, {}, {"France", "Spain"}, 1, "Spain"},
      // The routing map does not list it: its first country takes over.
      {"Atlantis", {"Spain", "Andorra"}, {}, {"Spain", "France", "Andorra"}, 2, "Spain"},
      // Listed by the routing map: its name in the second list finds the catalogue's entry.
      {"Espana", {"Espana"}, {"Spain"}, {"Andorra", "Spain"}, 1, "Espana"},
      // Nothing catalogued.
      {"Spain", {}, {}, {}, -1, ""},
  };
  for (const Caso& c : casos) {
    TDatos_Varnoxis d;
    if (!c.ruta.empty()) Mapa_Ruta(d, c.ruta, c.ruta2);
    Paises_Catalogo(d, c.catalogo);
    Ajuste_Set_Str("Mapa", "DefaultCountry", c.guardado);
    Vector<DString> nombres;
    int indice = 99;
    EXPECT_EQ(d.GetCountryList(nombres, indice), !c.catalogo.empty()) << c.guardado;
    EXPECT_EQ(indice, c.indice) << c.guardado;
    EXPECT_EQ(Pais_Guardado(), c.queda) << c.guardado;
    EXPECT_EQ(nombres.Numero(), (int)c.catalogo.size());
  }
  Ajuste_Set_Str("Mapa", "DefaultCountry", "");
}

TEST(TDatos_Varnoxis_Peticiones, GeocodingCapabilitiesAndKeyboards) {
  TDatos_Varnoxis d;
  EXPECT_EQ(d.GetAdvGeocodingCaps(), 0);
  EXPECT_EQ(d.GetCountryMapKeyboard(), d.GetCountryKeyboard());
  Paises_Catalogo(d, {"Spain"});
  EXPECT_EQ(d.GetAdvGeocodingCaps(), 2);
  TMapa& m = Mapa_Ruta(d, {"Spain"});
  int entradas = 0;
  m.MapaVectorial->indice_direcciones = &entradas;
  EXPECT_EQ(d.GetAdvGeocodingCaps(), 2);  // an empty address index
  m.MapaVectorial->entradas_direcciones = 10;
  EXPECT_EQ(d.GetAdvGeocodingCaps(), 3);
  m.MapaVectorial->indice_direcciones = nullptr;
  m.MapaVectorial->teclado = L"QWERTY";
  EXPECT_EQ(d.GetCountryMapKeyboard(), L"QWERTY");
  EXPECT_NE(d.GetCountryKeyboard(), L"QWERTY");
}

TEST(TDatos_Varnoxis_Peticiones, CurrentPositionQueryAnswersItselfOtherQueriesAskTheMaps) {
  TDatos_Varnoxis d;
  TGeoCode consulta;
  consulta.tipo = 0;
  consulta.nombre = "Here";
  consulta.posicion.lon = TPuntoCoord::Codifica(2);
  consulta.posicion.lat = TPuntoCoord::Codifica(41);
  VectorP<TGeoCode> resultados{4, 4, true};
  DString error;
  ASSERT_TRUE(d.Geocode_a_Coords(consulta, resultados, 0, 10, error));
  ASSERT_EQ(resultados.Numero(), 1);
  EXPECT_STREQ(resultados[0].nombre.c_str(), "Here");
  EXPECT_EQ(resultados[0].posicion, consulta.posicion);  // no mobile: the query's own place
  consulta.tipo = 1;
  EXPECT_FALSE(d.Geocode_a_Coords(consulta, resultados, 0x100, 10, error));  // no map answers
  EXPECT_EQ(resultados.Numero(), 1);
  DString texto("x");
  EXPECT_FALSE(d.GetLocalizacion(consulta.posicion, texto, 0));
  d.RefreshNetCategory();
  EXPECT_EQ(d.categoria_red, -1);
}

namespace {

// Vector data that gives one address everywhere, or fails by throwing.
struct DatosDireccion : TMapaVectorialBase {
  bool lanza;
  DatosDireccion(TElementoGPS* padre, bool lanza) : TMapaVectorialBase(padre), lanza(lanza) {}
  bool Coords_a_Geocode(const TPuntoCoord&, DString& direccion, DString&) override {
    if (lanza) throw std::runtime_error("broken address index");
    direccion = "1 Main Street";
    return true;
  }
};
// A map that covers every point.
struct MapaTodo : TMapa {
  using TMapa::TMapa;
  bool Punto_Interior(const TPuntoCoord&, float) override { return true; }
};

}  // namespace

TEST(TDatos_Varnoxis_Peticiones, LocationTextAndAFailingAddressSearch) {
  TPuntoCoord p;
  p.lon = TPuntoCoord::Codifica(2);
  p.lat = TPuntoCoord::Codifica(41);
  for (bool lanza : {false, true}) {
    TDatos_Varnoxis d;
    auto* m = new MapaTodo(&d.charts);
    m->MapaVectorial = new DatosDireccion(m, lanza);
    d.charts.VecCharts.Anyade(*m);
    d.charts.VecOrden.Anyade(*m);
    const int antes = CallbackWarningsVarnoxis.Numero();
    DString texto("");
    EXPECT_EQ(d.GetLocalizacion(p, texto, 0), !lanza);
    if (!lanza) {
      EXPECT_STREQ(texto.c_str(), "1 Main Street");
      EXPECT_EQ(CallbackWarningsVarnoxis.Numero(), antes);
    } else {
      EXPECT_EQ(CallbackWarningsVarnoxis.Numero(), antes + 1);
      EXPECT_EQ(CallbackWarningsVarnoxis.Ultimo_Codigo_Reportado(), 12001);
      EXPECT_STREQ(CallbackWarningsVarnoxis.Ultimo_Texto_Reportado().c_str(), "TDatos_Varnoxis::Coords_a_Geocode");
    }
  }
}

namespace {

// Fast vector data whose roads are all of one category.
struct RedCategoria : TMapaVectorialFast {
  using TMapaVectorialFast::TMapaVectorialFast;
  bool GetNetCategory(const TPuntoCoord&, int& categoria) override {
    categoria = 5;
    return true;
  }
};

}  // namespace

TEST(TDatos_Varnoxis_Peticiones, TheSelectedMobileGivesThePositionAndTheRoadCategory) {
  TDatos_Varnoxis d;
  auto* m = new MapaTodo(&d.charts);
  m->MapaVectorial = new RedCategoria(m);
  d.charts.VecCharts.Anyade(*m);
  d.charts.VecOrden.Anyade(*m);
  d.RefreshNetCategory();
  EXPECT_EQ(d.categoria_red, -1);  // no mobile

  TBalizas objetivo(nullptr, 0);
  TDatosMovilMovingMap* movil = d.flota.Ini_Simulador_1(&objetivo);
  ASSERT_NE(movil, nullptr);
  TDatosGPSActual fix;
  fix.posicion.lon = TPuntoCoord::Codifica(3);
  fix.posicion.lat = TPuntoCoord::Codifica(42);
  fix.tiene_posicion = true;
  movil->Registra(fix);
  d.RefreshNetCategory();
  EXPECT_EQ(d.categoria_red, 5);

  // A current-position query is answered where the mobile is.
  TGeoCode consulta;
  consulta.tipo = 0;
  VectorP<TGeoCode> resultados{4, 4, true};
  DString error;
  ASSERT_TRUE(d.Geocode_a_Coords(consulta, resultados, 0, 10, error));
  ASSERT_EQ(resultados.Numero(), 1);
  EXPECT_EQ(resultados[0].posicion, fix.posicion);
  d.flota.Fin_Simulador();
}
