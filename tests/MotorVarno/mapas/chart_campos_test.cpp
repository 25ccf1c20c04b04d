// A map's property fields, its context menu and the point-of-interest queries of marine
// charts, in and out of developer mode.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/balizas_mapas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts_balizas.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"

namespace {

bool dev_on = false;

// Developer mode through the element model's hook, put back afterwards.
struct Desarrollador {
  explicit Desarrollador(bool on) {
    dev_on = on;
    Enlaza_Modo_Desarrollador([] { return dev_on; });
  }
  ~Desarrollador() { Enlaza_Modo_Desarrollador(nullptr); }
};

struct VectorEditable : TMapaVectorialBase {
  VectorEditable() : TMapaVectorialBase(nullptr) {}
  bool VectorialEditable() const override { return true; }
  bool EsVacia() const override { return false; }
};

// A named raster map (a picture in memory) or an editable vector map.
std::unique_ptr<TMapa> Mapa(bool vectorial, const char* fichero = "/m/topo.imp") {
  auto m = std::make_unique<TMapa>(nullptr);
  m->nombre = fichero;
  m->Name = "Topo";
  if (vectorial)
    m->MapaVectorial = new VectorEditable();
  else
    m->Dib = new TDibIGformat();
  return m;
}

std::vector<int> Campos(TMapa& m) {
  TCampos c;
  m.Obten_Campos_Props(c);
  std::vector<int> v;
  for (int i = 0; i < c.Numero(); i++) v.push_back((int)c[i].campo);
  return v;
}

// The menu as text: commands by number, captions given by the map in quotes, submenus in
// brackets after their title.
std::string Menu(const TVectorComandas& menu) {
  std::string s;
  for (int i = 0; i < menu.Numero(); i++) {
    const TItemComanda& it = menu[i];
    if (!s.empty()) s += " ";
    if (it.submenu) {
      s += "[" + std::string(it.nombre.c_str()) + ": " + Menu(*it.submenu) + "]";
      continue;
    }
    s += std::to_string(it.comanda);
    if (it.nombre.strlen() > 0) s += "\"" + std::string(it.nombre.c_str()) + "\"";
  }
  return s;
}

std::string Menu(TMapa& m, int flags, bool* contribuye = nullptr) {
  TVectorComandas menu;
  const bool r = m.SetMenuPopup(menu, (EFlagsContextMenuElemGPS)flags, 0);
  if (contribuye) *contribuye = r;
  return Menu(menu);
}

TEST(TMapaCampos, PropertyFieldsInAndOutOfDeveloperMode) {
  struct Caso {
    bool vectorial;
    bool dev;
    std::vector<int> campos;
  };
  const Caso casos[] = {
      {false, false, {801, 849, 811, 805, 806, 812, 815, 816, 807, 810, 813, 814, 817, 836, 827, 830, 855, 833, 834, 842}},
      {false, true, {801, 849, 811, 805, 806, 812, 815, 852, 816, 807, 810, 813, 814, 817, 836, 827, 830, 855,
                     833, 834, 2708, 848, 842, 845, 825, 840, 841, 854, 846, 847, 808}},
      {true, false, {801, 849, 811, 805, 806, 812, 815, 816, 807, 819, 821, 822, 835, 833, 834, 842}},
      {true, true, {801, 849, 811, 805, 806, 812, 843, 815, 852, 816, 807, 819, 821, 822, 835, 833, 834, 2708, 848,
                    842, 845, 825, 840, 841, 854, 846, 847, 808}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.vectorial ? "vector" : "raster") + (c.dev ? " developer" : ""));
    Desarrollador d(c.dev);
    auto m = Mapa(c.vectorial);
    EXPECT_EQ(Campos(*m), c.campos);
  }
  // An empty placeholder shows only the first block.
  Desarrollador d(false);
  TMapa vacio(nullptr);
  vacio.MapaVacio = 1;
  EXPECT_EQ(Campos(vacio), (std::vector<int>{811, 805, 806, 812, 815, 816}));
}

TEST(TMapaCampos, ContextMenuInAndOutOfDeveloperMode) {
  DiccionarioPrueba dic;
  ASSERT_TRUE(dic.ok);
  const std::string cerrar = "353\"Close  (Topo)\"";
  const std::string editar_raster = "[Edit: 359 373 365]";
  const std::string orden = "[Map order: 355 358 357 10 303]";
  struct Caso {
    bool vectorial;
    bool dev;
    int flags;
    std::string menu;
  };
  const Caso casos[] = {
      {false, false, 0, "354 " + cerrar + " 363 2609 10 329 339 356 10 " + editar_raster + " " + orden},
      {false, true, 0, "354 " + cerrar + " 363 2609 10 329 339 356 10 " + editar_raster + " " + orden},
      {true, false, 0, "354 " + cerrar + " 363 2609 10 329 339 10 [Edit: 362] " + orden},
      {true, true, 0, "354 1610 360 " + cerrar + " 363 2609 10 329 339 10 [Edit: 362] " + orden},
      // Reduced: no edit submenu; the order submenu only for developers.
      {false, false, 4, "354 " + cerrar + " 363 2609 10 10"},
      {false, true, 4, "354 " + cerrar + " 363 2609 10 10 " + orden},
      // Short: the caption without the name, zoom to the map, no list of maps.
      {false, false, 2, "354 353\"Close\" 363 2609 10 157 356 10 " + editar_raster + " [Map order: 355 358 357 10]"},
      {false, false, 0x40, "343 354 157"},
      {false, true, 0x80, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.vectorial ? "vector" : "raster") + (c.dev ? " developer " : " ") +
                 std::to_string(c.flags));
    Desarrollador d(c.dev);
    auto m = Mapa(c.vectorial);
    bool contribuye = false;
    EXPECT_EQ(Menu(*m, c.flags, &contribuye), c.menu);
    EXPECT_EQ(contribuye, c.flags != 0x80);
  }
}

TEST(TMapaCampos, ContextMenuVariantsOfTheMapState) {
  DiccionarioPrueba dic;
  ASSERT_TRUE(dic.ok);
  Desarrollador d(false);
  {
    // A modified map offers saving; a fast vector map file is never saved from here.
    auto m = Mapa(false);
    m->TeModifique();
    EXPECT_EQ(Menu(*m, 4), "354 353\"Close  (Topo)\" 374 363 2609 10 10");
    auto f = Mapa(true, "/m/roads.mpvf");
    f->TeModifique();
    EXPECT_EQ(Menu(*f, 4), "354 353\"Close  (Topo)\" 2609 10 10");
  }
  {
    // A layer of a multi-layer map: its sheet, zoom, and removal unless the parent is read-only.
    TMapa padre(nullptr);
    TMapa* capa = new TMapa(&padre);
    EXPECT_EQ(Menu(*capa, 0), "354 157 352");
    padre.flags |= FLAG_ELEM_SOLO_LECTURA;
    EXPECT_EQ(Menu(*capa, 0), "354 157");
    delete capa;
  }
  {
    // Without a display name the short menu has nothing to offer.
    TMapa sin(nullptr);
    bool contribuye = true;
    EXPECT_EQ(Menu(sin, 2, &contribuye), "");
    EXPECT_FALSE(contribuye);
  }
}

TEST(TMapaCampos, ValuesAndChangesOfTheEditableFields) {
  DiccionarioPrueba dic;
  ASSERT_TRUE(dic.ok);
  Desarrollador d(false);
  auto m = Mapa(false);
  TValCampo v;
  TParamsRetValCampo p;
  // No transparent colour: the language's word, not a number.
  ASSERT_TRUE(m->Retorna_Val_Campo_Global2(827, v, p));
  EXPECT_STREQ(v.texto.c_str(), "Default");
  // No zoom limit: the language's word and no value.
  m->MinZoomLevel = -1;
  EXPECT_FALSE(m->Retorna_Val_Campo_Global2(833, v, p));
  EXPECT_STREQ(v.texto.c_str(), "(none)");
  EXPECT_FALSE(m->Retorna_Val_Campo_Global2(3333, v, p));
  EXPECT_STREQ(v.texto.c_str(), "Internal Error");

  for (int c : {827, 828, 830, 833, 834, 855, 2708}) EXPECT_TRUE(m->Campo_Global_Editable(c)) << c;
  for (int c : {801, 805, 812, 842}) EXPECT_FALSE(m->Campo_Global_Editable(c)) << c;

  DString error;
  TValCampo recarga(10, "");
  ASSERT_TRUE(m->Modifica_Campo_Global2(828, recarga, error));
  EXPECT_DOUBLE_EQ((double)m->ReloadTime, 60.0) << "reloading never comes sooner than a minute";
  EXPECT_TRUE(m->Modificado());
  struct Visible {
    double valor;
    bool visible;
  };
  for (const Visible& c : {Visible{0.5, false}, Visible{0.6, true}, Visible{0, false}}) {
    TValCampo x(c.valor, "");
    ASSERT_TRUE(m->Modifica_Campo_Global2(2708, x, error));
    EXPECT_EQ(m->IsVisible(), c.visible) << c.valor;
  }
  error = "x";
  EXPECT_FALSE(m->Modifica_Campo_Global2(801, v, error));
  EXPECT_STREQ(error.c_str(), "");
}

// The icon folder of a map comes from its vector data, whose parent is the map: the question
// goes down once and is answered there.
TEST(TMapaCampos, TheIconFolderIsTheVectorDatasOwn) {
  auto m = Mapa(true);
  m->MapaVectorial->Set_Padre(m.get());
  TValCampo v;
  TParamsRetValCampo p;
  m->Retorna_Val_Campo_Global2(842, v, p);
  EXPECT_STREQ(v.texto.c_str(), "");
  m->MapaVectorial->path_iconos = "poi.zip";
  m->Retorna_Val_Campo_Global2(842, v, p);
  EXPECT_STREQ(v.texto.c_str(), "poi.zip");
}

// ---- marine-chart points of interest

struct LecturasPOIs {
  TEnlacesBalizasCharts antes = Enlaces_Balizas_Charts();
  static inline std::atomic<int> lecturas{0};
  static inline std::atomic<bool> falla{false};
  LecturasPOIs() {
    Enlaza_Balizas_a_Mapas();
    TEnlacesBalizasCharts e = Enlaces_Balizas_Charts();
    e.lee_pois = [](const TStringNomFitx&, const char* consulta, TBalizas& lista) {
      lecturas++;
      if (falla) return false;
      TBaliza* w = new TBaliza(&lista);
      w->SetSubString(TBaliza::TXT_NOMBRE, consulta);
      lista.Anyade(*w, -1, true);
      return true;
    };
    Enlaza_Balizas_Charts(e);
    lecturas = 0;
    falla = false;
  }
  ~LecturasPOIs() { Enlaza_Balizas_Charts(antes); }
};

TEST(TMapaConsultas, RepeatedPointQueriesAreAnsweredOncePerMap) {
  LecturasPOIs l;
  TMapa a(nullptr), b(nullptr);
  a.nombre = "/c/a.nv2";
  b.nombre = "/c/b.nv2";
  TPuntoCoord p;
  p = TPuntoGrados(3.5, 41.25);
  p.altura = 250;
  TBalizas la(nullptr), lb(nullptr);
  ASSERT_TRUE(a.Lee_POIs_En_Coord(&p, la, 0));
  ASSERT_TRUE(a.Lee_POIs_En_Coord(&p, la, 0));
  EXPECT_EQ(l.lecturas, 1) << "the same point on the same map is read once";
  ASSERT_EQ(la.Numero(), 1);
  EXPECT_NE(std::string(la[0].Nombre()).find("/rad=250.000000 /readMode=0"), std::string::npos) << la[0].Nombre();
  // Another map keeps its own last point: the query at the same point reads it.
  ASSERT_TRUE(b.Lee_POIs_En_Coord(&p, lb, 0));
  EXPECT_EQ(l.lecturas, 2);
  ASSERT_TRUE(a.Lee_POIs_En_Coord(&p, la, 0));
  EXPECT_EQ(l.lecturas, 2) << "map a still remembers its point";
  // Another mode always reads.
  ASSERT_TRUE(a.Lee_POIs_En_Coord(&p, la, 1));
  EXPECT_EQ(l.lecturas, 3);
  // A failed reading is not remembered as an answer.
  TPuntoCoord q = p;
  q.lat += 1000;
  l.falla = true;
  EXPECT_FALSE(b.Lee_POIs_En_Coord(&q, lb, 0));
  l.falla = false;
  TBaliza* w = new TBaliza(&lb);
  lb.Anyade(*w, -1, true);
  EXPECT_TRUE(b.Lee_POIs_En_Coord(&q, lb, 0));
  EXPECT_EQ(l.lecturas, 5);
}

TEST(TMapaConsultas, PointQueriesFromSeveralThreadsKeepEachMapsLastPoint) {
  LecturasPOIs l;
  TMapa mapas[2] = {TMapa(nullptr), TMapa(nullptr)};
  mapas[0].nombre = "/c/a.nv2";
  mapas[1].nombre = "/c/b.nv2";
  std::vector<std::thread> hilos;
  for (int t = 0; t < 4; t++)
    hilos.emplace_back([&mapas, t] {
      TBalizas lista(nullptr);
      TPuntoCoord p;
      p = TPuntoGrados(1, 1);
      for (int i = 0; i < 200; i++) mapas[(t + i) % 2].Lee_POIs_En_Coord(&p, lista, 0);
    });
  for (auto& h : hilos) h.join();
  // Each thread's first query on each map reads; later ones find that map's point (the
  // list of the asking thread is never empty after its first answer).
  EXPECT_LE(l.lecturas.load(), 8);
  EXPECT_GE(l.lecturas.load(), 2);
}

}  // namespace
