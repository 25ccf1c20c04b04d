// The search-nearby dialog from its layout over a real catalogue: only files within the
// radius are listed, a typed name searches everywhere, OK hands back the chosen file with its
// extent, and cancel hands back nothing; a typed "city|street" lists the loaded maps' addresses,
// and OK on one hands back its place and no file.
#include "forms/wx/Unit_Form_Buscar_Prox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/listctrl.h>

#include "EntornoWx.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "Proyecciones/proyeccion_virtual.h"
#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/wx_vcl_ListView.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/red_creator.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "mapfactory/indice_geocodes_mpvf_creator_mp.h"
#include "mapa_calles_prueba.h"
#include "support/TestSupport.h"

namespace {

void Anyade(TIndiceMapas& indice, const char* nombre, double lon, double lat) {
  TIndexElemRect* e = new TIndexElemRect;
  e->nombre = nombre;
  e->tipo = 0;
  e->extremos.Incrementa(vista_prueba::Grados(lon, lat, 0), 0, true);
  e->extremos.Incrementa(vista_prueba::Grados(lon + 0.001, lat + 0.001, 0), 0, true);
  indice.ListaObjetos.Anyade(*e);
}

TEST(FormBuscarProx, ListsWhatLiesNearAndHandsBackTheChoice) {
  VARNO_REQUIRE_WX();
  // The viewer first: its version line must not bind the main log to the layouts' folder.
  visor_prueba::VisorPropio visor_propio = visor_prueba::Nuevo_Visor();
  TVisor_Varnoxis& visor = *visor_propio;
  TDatos_Varnoxis datos(&visor_prueba::Comun(visor));
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  visor_prueba::Pon_Datos(visor, &datos);
  Anyade(datos.Indice(), "/t/cerca.gpx", 2.0, 41.0);
  Anyade(datos.Indice(), "/t/lejos.gpx", 3.0, 42.0);
  TForm_Buscar_Prox f;
  ASSERT_NE(f.Lista(), nullptr) << "no layout read";
  const TPuntoCoord aqui = vista_prueba::Grados(2.0005, 41.0005, 0);

  struct Caso {
    int resultado;
    const char* nombre;
    bool respuesta;
    std::string filas, elegido;
  } casos[] = {
      {1, nullptr, true, "cerca.gpx ", "/t/cerca.gpx"},
      {1, "lejos", true, "lejos.gpx ", "/t/lejos.gpx"},  // by name: everywhere
      {2, nullptr, false, "cerca.gpx ", ""},
  };
  for (const Caso& k : casos) {
    std::string filas;
    TForm::Encola_Resultado_Modal(k.resultado, [&](TForm&) {
      for (long i = 0; i < f.Lista()->GetItemCount(); i++) filas += f.Lista()->GetItemText(i).ToStdString() + " ";
    });
    Vector<TStringNomFitx> ficheros(2, 2);
    TRectCoord rect;
    bool internet = true;
    EXPECT_EQ(f.Ejecuta2(visor, aqui, ficheros, internet, 1000, k.nombre, rect), k.respuesta);
    EXPECT_FALSE(internet);
    EXPECT_EQ(filas, k.filas);
    EXPECT_EQ(ficheros.Numero() ? std::string(ficheros[0].c_str()) : "", k.elegido);
    EXPECT_EQ(rect.lleno, k.respuesta);
  }
  TForm::Vacia_Resultados_Modales();
  visor_prueba::Pon_Datos(visor, nullptr);
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

TEST(FormBuscarProx, ATypedAddressListsTheMapsStreetsAndGoesToTheChosenOne) {
  VARNO_REQUIRE_WX();
  visor_prueba::VisorPropio visor_propio = visor_prueba::Nuevo_Visor();
  TVisor_Varnoxis& visor = *visor_propio;
  TDatos_Varnoxis datos(&visor_prueba::Comun(visor));
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  visor_prueba::Pon_Datos(visor, &datos);
  creador_test::Escritura w;
  calles_prueba::Abre_Mapa_Dos_Calles(datos, w);
  if (HasFatalFailure()) return;
  const TRectCoordf caja = calles_prueba::Caja();

  TForm_Buscar_Prox f;
  ASSERT_NE(f.Lista(), nullptr) << "no layout read";
  struct Caso {
    const char* nombre;
    const char *hay, *no_hay;
    bool con_lugar;  // a street with no road segment has no place to go to
  } casos[] = {{"Girona|nou", "Carrer Nou", "Major", false}, {"giro", "Girona", "Carrer", true}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    std::string filas;
    TForm::Encola_Resultado_Modal(1, [&](TForm&) {
      for (long i = 0; i < f.Lista()->GetItemCount(); i++) filas += f.Lista()->GetItemText(i).ToStdString() + "\n";
    });
    Vector<TStringNomFitx> ficheros(2, 2);
    TRectCoord rect;
    bool internet = false;
    EXPECT_TRUE(f.Ejecuta2(visor, TPuntoCoord(), ficheros, internet, 1000, k.nombre, rect));
    EXPECT_EQ(f.Direcciones(), 1) << filas;
    EXPECT_NE(filas.find(k.hay), std::string::npos) << filas;
    EXPECT_EQ(filas.find(k.no_hay), std::string::npos) << filas;
    EXPECT_EQ(ficheros.Numero(), 0);
    ASSERT_EQ(rect.lleno, k.con_lugar);
    if (k.con_lugar) EXPECT_TRUE(caja.Punto_Interior(rect.extremo_sw.coord(-1), 0.01f));
  }
  TForm::Vacia_Resultados_Modales();
  visor_prueba::Pon_Datos(visor, nullptr);
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

// A compiled map of two streets of Barcelona that meet at (2.10, 41.02), "MAJOR" north and
// "MARINA" east, drawn, in its network and in its address index, opened in the map set.
void Abre_Mapa_Cruce(TDatos_Varnoxis& datos, creador_test::Escritura& w, const std::string& mp) {
  varno_test::WriteFile(mp, "[Countries]\nCountry1=Spain\n[END]\n[Regions]\nRegion1=Catalunya\nCountryIdx1=1\n[END]\n"
                            "[Cities]\nCity1=Barcelona\nRegionIdx1=1\n[END-Cities]\n"
                            "[POI]\nCity=Y\nData0=(41.03,2.11)\nCityIdx=1\n[END]\n");
  TMapaVectorial m(nullptr);
  m.nombre = TStringNomFitx(mp.c_str());
  m.cjto.capas.Anyade_Capa(1, "roads").apta_routing = true;
  const char* nombres[] = {"MAJOR", "MARINA"};
  w.lineas = {{1, TIPO_LINEA_LINEA, {{2.10, 41.02}, {2.10, 41.04}}}, {1, TIPO_LINEA_LINEA, {{2.10, 41.02}, {2.12, 41.02}}}};
  for (size_t i = 0; i < w.lineas.size(); i++) {
    TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
    l->capa_id = 1;
    l->tipo_linea = TIPO_LINEA_LINEA;
    l->nombre = nombres[i];
    for (auto [lon, lat] : w.lineas[i].pts) l->Anyade_Punto(creador_test::Grados(lon, lat));
    TExtRoutingInfo& r = l->Act_Routing();
    r.lareaId = r.rareaId = 131073;
    r.numeros[0] = 1, r.numeros[1] = 99;
    m.cjto.Anyade(l);
  }
  TIndiceGeoCodesMPVFCreatorMP b(nullptr, 1252, 1252);
  TRedCreator c;
  c.indice = &b;
  c.version_indice = 7;
  TRedesMapa redes;
  redes.redes[0] = new TRedMapa(true, &redes.tmc);
  DString e;
  ASSERT_TRUE(c.Crea_InformacionRed(m, *redes.redes[0], nullptr, e, -1, 0.5, false, 1000, false)) << e.c_str();
  w.c->indice_creador = &b;
  w.c->redes = &redes;
  w.c->capas.Busca(1)->apta_routing = true;
  w.c->version_formato = 26;
  ASSERT_TRUE(w.Crea(e)) << e.c_str();
  for (size_t i = 0; i < w.lineas.size(); i++) {
    TPolilineaCoords* l = new TPolilineaCoords(&w.cjto);
    l->tipo_linea = TIPO_LINEA_LINEA;
    l->capa_id = 1;
    l->nombre = nombres[i];
    for (auto [lon, lat] : w.lineas[i].pts) l->Anyade_Punto(creador_test::Grados(lon, lat));
    w.cjto.Anyade_Linea(*l);
    w.c->Anyade_Poly_a_MPVF(w.cjto, *l, (int)i, 0, -1, -1, -1, static_cast<TDatosExtraAnyade*>(nullptr));
  }
  ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
  w.c->redes = nullptr;
  w.c->indice_creador = nullptr;
  TMapa* mapa = new TMapa(nullptr);
  ASSERT_TRUE(mapa->Lee(TStringNomFitx(w.fichero.c_str()), e, nullptr)) << e.c_str();
  ASSERT_TRUE(datos.charts.Anyade_Chart(*mapa, e, nullptr, "")) << e.c_str();
}

// "city|street|cross": the dialog lists the street's crossings the index finds, at the place
// the roads meet, a typed crossing first of all; a crossing that is no road of them lists none.
TEST(FormBuscarProx, ATypedCrossingListsWhereTheStreetsMeet) {
  VARNO_REQUIRE_WX();
  visor_prueba::VisorPropio visor_propio = visor_prueba::Nuevo_Visor();
  TVisor_Varnoxis& visor = *visor_propio;
  TDatos_Varnoxis datos(&visor_prueba::Comun(visor));
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  visor_prueba::Pon_Datos(visor, &datos);
  creador_test::Escritura w;
  Abre_Mapa_Cruce(datos, w, w.dir.file("m.mp"));
  if (HasFatalFailure()) return;
  TForm_Buscar_Prox f;
  ASSERT_NE(f.Lista(), nullptr) << "no layout read";
  struct Caso {
    const char* nombre;
    int direcciones;
  } casos[] = {{"Barcelona|MAJOR|mar", 1}, {"Barcelona|MAJOR|pi", 0}, {"Barcelona|MAJOR|*", 1}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    std::string filas;
    TForm::Encola_Resultado_Modal(1, [&](TForm&) {
      for (long i = 0; i < f.Lista()->GetItemCount(); i++) filas += f.Lista()->GetItemText(i).ToStdString() + "\n";
    });
    Vector<TStringNomFitx> ficheros(2, 2);
    TRectCoord rect;
    bool internet = false;
    f.Ejecuta2(visor, TPuntoCoord(), ficheros, internet, 1000, k.nombre, rect);
    EXPECT_EQ(f.Direcciones(), k.direcciones) << filas;
    if (k.direcciones) {
      EXPECT_NE(filas.find("MARINA  & MAJOR"), std::string::npos) << filas;
      ASSERT_TRUE(rect.lleno);
      EXPECT_LT(Distancia(rect.extremo_sw.coord(-1), creador_test::Grados(2.10, 41.02), DIST_CIRCULO_MAXIMO), 5.0);
    }
  }
  TForm::Vacia_Resultados_Modales();
  visor_prueba::Pon_Datos(visor, nullptr);
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

// A catalogue entry of kind tipo over the square of lado degrees from (lon, lat).
TIndexElemRect& Entrada(TIndiceMapas& indice, const std::string& nombre, int tipo, double lon, double lat,
                        double lado, double escala = 0, bool remoto = false) {
  TItemElemRectRet* e = new TItemElemRectRet;
  e->nombre = nombre.c_str();
  e->tipo = tipo;
  e->escala = escala;
  e->remoto = remoto;
  e->extremos.Incrementa(vista_prueba::Grados(lon, lat, 0), 0, true);
  e->extremos.Incrementa(vista_prueba::Grados(lon + lado, lat + lado, 0), 0, true);
  indice.ListaObjetos.Anyade(*e);
  return *e;
}

// A catalogued map of 0.001 degrees from (2, 41) in a picture of ancho pixels a side.
void Mapa_Catalogo(TIndiceMapas& ind, const char* nombre, int ancho, bool remoto) {
  Registro_Iniciado();
  TChartIndex* m = new TChartIndex(&ind);
  m->nombre = nombre;
  m->Proyeccion.Set_Proyeccion(PROY_LATLON);
  m->Datum = 0;
  m->BitmapWidth = ancho;
  m->BitmapHeight = ancho;
  m->Remote = remoto ? 1 : 0;
  m->Type = 8;
  m->Puntos.Vacia(true);
  const double px[3][2] = {{0, 0}, {(double)ancho, 0}, {0, (double)ancho}};
  const double dd[3][2] = {{0, 0.001}, {0.001, 0.001}, {0, 0}};
  for (int i = 0; i < 3; i++) {
    TPuntoUnion* p = new TPuntoUnion;
    p->x = (float)px[i][0];
    p->y = (float)px[i][1];
    p->coordenadas = TPuntoGrados(2.0 + dd[i][0], 41.0 + dd[i][1]);
    m->Puntos.Anyade(*p);
  }
  DString e;
  EXPECT_TRUE(m->Calcula_Proyecciones_Calibracion(e) && m->Crea_Matriz()) << e.c_str();
  TIndiceMapas::Inserta_Mapa(ind.L, *m);
}

// A fixture catalogue of a track, a route, a waypoint file written to disk, an elevation
// grid, a map and an internet map around the position, and a track far away.
struct BuscaFixture : ::testing::Test {
  visor_prueba::VisorPropio visor_propio = visor_prueba::Nuevo_Visor();
  TVisor_Varnoxis& visor = *visor_propio;
  TDatos_Varnoxis datos{&visor_prueba::Comun(visor)};
  std::string exe;
  varno_test::TempDir dir;
  int mascara_antes = 0;
  std::string wpt;
  const TPuntoCoord aqui = vista_prueba::Grados(2.0005, 41.0005, 0);
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    visor_prueba::Pon_Datos(visor, &datos);
    mascara_antes = Config.windows.Search_Objects.Get();
    TIndiceMapas& i = datos.Indice();
    Entrada(i, "/t/cerca.gpx", 0, 2.002, 41.0, 0.001);  // 125 m east
    Entrada(i, "/t/ruta.rte", 1, 2.0, 41.0, 0.001);
    Entrada(i, "/t/relieve.dem", 23, 2.0, 41.0, 0.01, 1.0 / 90);
    Mapa_Catalogo(i, "/t/mapa.map", 100, false);
    Mapa_Catalogo(i, "/t/satelite.map", 900, true);
    Entrada(i, "/t/lejos.gpx", 0, 2.1, 41.0, 0.001);
    wpt = dir.file("cumbres.wpt");
    TBalizas b(nullptr);
    const char* nombres[][2] = {{"Cima Alta", "peak"}, {"Refugio", "the hut below the CIMA"}, {"Fuente", "water"}};
    for (int k = 0; k < 3; k++) {
      TBaliza* w = new TBaliza(&b);
      w->posicion = vista_prueba::Grados(2.0 + 0.0001 * k, 41.0, 0);
      w->SetSubString(TBaliza::TXT_NOMBRE, nombres[k][0]);
      w->SetSubString(1, nombres[k][1]);
      b.Anyade(*w);
    }
    DString error;
    ASSERT_TRUE(b.GravateComo(TStringNomFitx(wpt.c_str()), error, nullptr, nullptr)) << error.c_str();
    Entrada(i, wpt, 3, 2.0, 41.0, 0.001);
  }
  void TearDown() override {
    TForm::Vacia_Resultados_Modales();
    Config.windows.Search_Objects = mascara_antes;
    visor_prueba::Pon_Datos(visor, nullptr);
    if (!exe.empty()) TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
  }
  // The rows of a run with the mask and name, through the modal seam answering cancel.
  std::vector<std::string> Filas(TForm_Buscar_Prox& f, int mascara, const char* nombre, bool* internet_visible = nullptr,
                                 std::function<void()> despues = {}) {
    Config.windows.Search_Objects = mascara;
    std::vector<std::string> filas;
    TForm::Encola_Resultado_Modal(2, [&](TForm&) {
      if (despues) despues();
      std::string t = f.Filas();
      for (size_t p = 0; (p = t.find('\n')) != std::string::npos; t.erase(0, p + 1)) filas.push_back(t.substr(0, p));
      if (internet_visible) *internet_visible = f.Boton_Internet() && f.Boton_Internet()->IsShown();
    });
    Vector<TStringNomFitx> ficheros(2, 2);
    TRectCoord rect;
    bool internet = false;
    f.Ejecuta2(visor, aqui, ficheros, internet, 1000, nombre, rect);
    return filas;
  }
  static std::string Columna(const std::vector<std::string>& filas, int c) {
    std::string t;
    for (const std::string& f : filas) {
      size_t a = 0;
      for (int i = 0; i < c; i++) a = f.find('\t', a) + 1;
      t += f.substr(a, f.find('\t', a) - a) + ";";
    }
    return t;
  }
};

TEST_F(BuscaFixture, TheMaskBitsAdmitTheirKindsAndTheInternetButtonFollowsTheMaps) {
  TForm_Buscar_Prox f;
  ASSERT_NE(f.Lista(), nullptr);
  struct Caso {
    int mascara;
    const char* nombres;
    bool internet;
  } casos[] = {
      {0x02, "cerca.gpx;", false},
      {0x01, "mapa.map;", true},
      {0x40, "satelite.map;", true},
      {0x04 | 0x08 | 0x10, "cumbres.wpt;relieve.dem;ruta.rte;", false},
      {0, "", false},
  };
  for (const Caso& c : casos) {
    bool internet = false;
    auto filas = Filas(f, c.mascara, nullptr, &internet);
    EXPECT_EQ(Columna(filas, 0), c.nombres) << std::hex << c.mascara;
    EXPECT_EQ(internet, c.internet) << std::hex << c.mascara;
    for (int b = 0; b < 9; b++) EXPECT_EQ((f.Lee_Mascara_Checks() >> b) & 1, (c.mascara >> b) & 1) << b;
  }
  // A check box clicked stores the mask and searches again.
  Config.windows.Search_Objects = 0x02;
  TForm::Encola_Resultado_Modal(2, [&](TForm&) {
    TCheckBox* rutas = f.Checks[4];
    rutas->Checked = true;
    f.CheckBoxObjectsClick(nullptr);
  });
  Vector<TStringNomFitx> ficheros(2, 2);
  TRectCoord rect;
  bool internet = false;
  f.Ejecuta2(visor, aqui, ficheros, internet, 1000, nullptr, rect);
  EXPECT_EQ(Config.windows.Search_Objects.Get(), 0x12);
  EXPECT_EQ(Columna({f.Filas().substr(0, f.Filas().find('\n'))}, 0) + std::to_string(f.Lista()->GetItemCount()),
            "cerca.gpx;2");
}

// A typed name searches everywhere and finds single waypoints by name or description in any
// case; the position inside a map shows no distance for it, one beside a track does.
TEST_F(BuscaFixture, ATypedNameSearchesEverywhereAndFindsSingleWaypoints) {
  TForm_Buscar_Prox f;
  ASSERT_NE(f.Lista(), nullptr);
  auto filas = Filas(f, 0x80 | 0x02, nullptr, nullptr, [&] {
    f.Nombre()->Text = "cima";
    f.BotScanClick(nullptr);
  });
  EXPECT_EQ(Columna(filas, 0), "Cima Alta  peak;Refugio  the hut below the CIMA;");
  EXPECT_EQ(Columna(filas, 1), dir.path() + ";" + dir.path() + ";");
  filas = Filas(f, 0x02, "lejos");
  EXPECT_EQ(Columna(filas, 0), "lejos.gpx;") << "by name: everywhere, though the position is chosen";
  filas = Filas(f, 0x01 | 0x02, nullptr);
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(Columna(filas, 0), "cerca.gpx;mapa.map;");
  const std::string distancias = Columna(filas, 3);
  EXPECT_EQ(distancias.substr(distancias.find(';')), ";;") << "inside the map: no distance";
  EXPECT_NE(distancias.substr(0, distancias.find(';')), "") << "beside the track: its distance";
}

// The scale column clicked once sorts ascending, twice descending; the internet button ends
// the dialog with false and the flag; Open folder reveals the selected file through the hook.
TEST_F(BuscaFixture, TheScaleColumnTwiceSortsDescendingAndTheInternetButtonReturnsTheFlag) {
  TForm_Buscar_Prox f;
  ASSERT_NE(f.Lista(), nullptr);
  auto Clic_Columna = [&](int c) {
    wxListEvent ev(wxEVT_LIST_COL_CLICK, f.Lista()->GetId());
    ev.SetEventObject(f.Lista());
    ev.m_col = c;
    f.Lista()->ProcessWindowEvent(ev);
  };
  std::string una, dos;
  Filas(f, 0x01 | 0x04 | 0x40, nullptr, nullptr, [&] {
    Clic_Columna(2);
    std::string t = f.Filas();
    for (size_t p = 0; (p = t.find('\n')) != std::string::npos; t.erase(0, p + 1)) una += t.substr(0, t.find('\t')) + ";";
    Clic_Columna(2);
    t = f.Filas();
    for (size_t p = 0; (p = t.find('\n')) != std::string::npos; t.erase(0, p + 1)) dos += t.substr(0, t.find('\t')) + ";";
  });
  EXPECT_EQ(una, "relieve.dem;mapa.map;satelite.map;");
  EXPECT_EQ(dos, "satelite.map;mapa.map;relieve.dem;");

  std::vector<std::string> revelados;
  static std::vector<std::string>* registro = nullptr;
  registro = &revelados;
  TVisor_Varnoxis_Comun::fn_Revela_Archivo = [](const char* n) { registro->push_back(n); };
  Config.windows.Search_Objects = 0x08;
  bool internet = false;
  wxTheApp->CallAfter([&] {
    f.Lista()->Select(0);
    f.PopupOpenMapFolderClick(nullptr);
    f.BotBuscarInternetClick(nullptr);
  });
  Vector<TStringNomFitx> ficheros(2, 2);
  TRectCoord rect;
  EXPECT_FALSE(f.Ejecuta2(visor, aqui, ficheros, internet, 1000, nullptr, rect));
  EXPECT_TRUE(internet);
  EXPECT_EQ(ficheros.Numero(), 0);
  EXPECT_EQ(revelados, std::vector<std::string>{wpt});
  TVisor_Varnoxis_Comun::fn_Revela_Archivo = nullptr;
}

}  // namespace

// The single-waypoint search skips the waypoints whose bytes cannot hold the name and reads
// the rest alone: it must answer exactly what reading every file whole answers. Own WPT text
// as written, with LF line ends, a datum changed halfway, presentation lines, coded and
// tabbed texts, mixed line ends; a GPX with a character reference; a file without the text.
TEST_F(BuscaFixture, TheSingleWaypointSearchAnswersWhatReadingEveryFileWholeAnswers) {
  TBalizas b(nullptr);
  const char* textos[][2] = {{"Cabana Alta", "the hut"},  {"Punto 1", "near the cabana"}, {"Punto_2", "x, Cabana, y"},
                             {"Fuente", "water"},         {"cabana", "lower"},            {"Alto", "CABANA  ALTA"},
                             {"Collado", "pass"},         {"Pico", "peak"}};
  for (int k = 0; k < 8; k++) {
    TBaliza* w = new TBaliza(&b);
    w->posicion = vista_prueba::Grados(2.0 + 0.0001 * k, 41.0 + 0.0001 * k, 0);
    w->SetSubString(TBaliza::TXT_NOMBRE, textos[k][0]);
    w->SetSubString(1, textos[k][1]);
    if (k == 3) w->SetSubString(TBaliza::TXT_SIMBOLO, "Flag");
    b.Anyade(*w);
  }
  const std::string base = dir.file("base.wpt");
  DString error;
  ASSERT_TRUE(b.GravateComo(TStringNomFitx(base.c_str()), error, nullptr, nullptr)) << error.c_str();
  const std::string escrito = varno_test::ReadFile(base);
  auto cambia = [](std::string t, const std::string& de, const std::string& a) {
    for (size_t p = 0; (p = t.find(de, p)) != std::string::npos; p += a.size()) t.replace(p, de.size(), a);
    return t;
  };
  const size_t mitad = escrito.find("W  Collado");
  ASSERT_NE(mitad, std::string::npos) << escrito;
  const std::string variantes[] = {
      escrito,
      cambia(escrito, "\r\n", "\n"),
      escrito.substr(0, mitad) + "G  European 1950\r\n" + escrito.substr(mitad),
      cambia(escrito, "W  Fuente", "w Flag,0,0.0,0,0,0,0,,0.0,0,-1,0\r\nW  Fuente"),
      cambia(cambia(escrito, "Punto_1", "C%41BANA_1"), "the hut", "the\thut   cabana"),
      cambia(escrito.substr(0, mitad) + "\n" + escrito.substr(mitad), "W  Pico", "W  Pico_cabana"),
  };
  TIndiceMapas& ind = datos.Indice();
  ind.ListaObjetos.Vacia();
  int n = 0;
  for (const std::string& v : variantes) {
    const std::string f = dir.file("v" + std::to_string(n++) + ".wpt");
    varno_test::WriteFile(f, v);
    Entrada(ind, f, 3, 2.0, 41.0, 0.001);
  }
  const std::string gpx = dir.file("refs.gpx");
  varno_test::WriteFile(gpx, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
                             "<wpt lat=\"41.0\" lon=\"2.0\"><name>&#67;abana</name></wpt>\n"
                             "<wpt lat=\"41.1\" lon=\"2.1\"><name>Otra</name><desc>la cabana</desc></wpt>\n</gpx>\n");
  Entrada(ind, gpx, 3, 2.0, 41.0, 0.001);
  const std::string nada = dir.file("nada.wpt");
  varno_test::WriteFile(nada, cambia(escrito, "abana", "asa"));
  Entrada(ind, nada, 3, 2.0, 41.0, 0.001);

  auto whole = [&](const char* buscado) {
    std::string r;
    for (int i = 0; i < ind.ListaObjetos.Numero(); i++) {
      TBalizas w(nullptr);
      DString e;
      const TStringNomFitx nombre = ind.ListaObjetos[i].nombre;
      if (!w.Lee(nombre, e, nullptr)) continue;
      for (int k = 0; k < w.Numero(); k++) {
        const char* n0 = w[k].GetSubString(0);
        const char* d0 = w[k].GetSubString(1);
        n0 = n0 ? n0 : "", d0 = d0 ? d0 : "";
        DString a(n0), d(d0);
        a.A_Mayusculas();
        d.A_Mayusculas();
        if (!std::strstr(a.c_str(), buscado) && !std::strstr(d.c_str(), buscado)) continue;
        char pos[64];
        std::snprintf(pos, sizeof pos, " %d %d", (int)w[k].posicion.lon, (int)w[k].posicion.lat);
        r += std::string(nombre.nom_fitx_ext().c_str()) + ": " + n0 + "  " + d0 +
             pos + "\n";
      }
    }
    return r;
  };
  for (const char* buscado : {"CABANA", "CABANA ALTA", "ALTA", "PUNTO 2", "HUT CABANA", "1", "PICO"}) {
    std::vector<TResultadoProx> r;
    TForm_Buscar_Prox::Busca_Waypoints_Indiv(ind, aqui, DString(buscado), -1, r);
    std::string t;
    for (const TResultadoProx& x : r) {
      char pos[64];
      const TPuntoCoord c = x.e.extremos.ExtremoSW();
      std::snprintf(pos, sizeof pos, " %d %d", (int)c.lon, (int)c.lat);
      t += std::string(x.e.nombre.nom_fitx_ext().c_str()) + ": " + x.display.c_str() + pos + "\n";
    }
    EXPECT_EQ(t, whole(buscado)) << buscado;
  }
  EXPECT_NE(whole("CABANA").find("v4.wpt: CABANA 1"), std::string::npos) << "a coded letter is found";
}
