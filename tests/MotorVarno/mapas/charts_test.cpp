// The map set: display order by detail, the primary map in both modes, the placeholder,
// closing maps to respect the maximum count (with the save question and its cancel, and
// never a question off the main thread), the locks that keep a painting main thread and a
// worker that adds and closes maps apart, and the drawing of the set into a view of pixels.
#include "MotorVarno/mapas/charts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/servicios_archivos.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/mapas/charts_prueba.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "support/TestSupport.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "support/PlugInsImagen.h"

using charts_prueba::Anyade;
using charts_prueba::MapaPrueba;
using vista_prueba::LienzoMapa;

namespace {

// A setting changed for one test.
struct Ajuste {
  TintConfig& ajuste;
  int antes;
  Ajuste(TintConfig& a, int v) : ajuste(a), antes(a.Get()) { ajuste = v; }
  ~Ajuste() { ajuste = antes; }
};
struct AjusteBool {
  TboolConfig& ajuste;
  bool antes;
  AjusteBool(TboolConfig& a, bool v) : ajuste(a), antes(a.Get()) { ajuste = v; }
  ~AjusteBool() { ajuste = antes; }
};

// The view's pixel as a colour value (the picture keeps red and blue the other way round).
uint32_t Color(const LienzoMapa& dc, int x, int y) {
  const uint32_t v = dc(x, y);
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

std::vector<std::string> Nombres(VectorP<TMapa>& v) {
  std::vector<std::string> r;
  for (int i = 0; i < v.Numero(); i++) r.push_back(v[i].nombre.c_str());
  return r;
}

// The save question answered by a script: every question asked, and the answer given.
struct GuionGuardar {
  std::vector<std::string> preguntas;
  std::vector<std::thread::id> hilos;
  int respuesta = 2;
  static int Responde(void* c, const char* texto, const char*, int flags, int, TCallbackVarno*) {
    GuionGuardar& g = *static_cast<GuionGuardar*>(c);
    g.preguntas.push_back(texto);
    g.hilos.push_back(std::this_thread::get_id());
    EXPECT_EQ(flags, 35);  // yes, no and cancel
    return g.respuesta;
  }
  GuionGuardar() {
    Enlaza_Servicios_Archivos_Documento();
    SetCallbackProcesosLentos(nullptr, Responde, this);
  }
  ~GuionGuardar() {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    Enlaza_Servicios_Archivos(nullptr);
  }
};

}  // namespace

TEST(TCjtoCharts, DisplayOrderRunsFromTheMostDetailedAndEqualGoesBehind) {
  TCjtoCharts set(nullptr);
  Anyade(set, new MapaPrueba("/m/dos.imp", 2));
  Anyade(set, new MapaPrueba("/m/cinco.imp", 5));
  Anyade(set, new MapaPrueba("/m/uno.imp", 1));
  Anyade(set, new MapaPrueba("/m/cinco_b.imp", 5));  // equal detail: behind the first one
  Anyade(set, new MapaPrueba("/m/diez.imp", 10));
  EXPECT_EQ(Nombres(set.VecOrden),
            (std::vector<std::string>{"/m/diez.imp", "/m/cinco.imp", "/m/cinco_b.imp", "/m/dos.imp", "/m/uno.imp"}));
  EXPECT_EQ(Nombres(set.VecCharts), (std::vector<std::string>{"/m/dos.imp", "/m/cinco.imp", "/m/uno.imp",
                                                              "/m/cinco_b.imp", "/m/diez.imp"}));
  EXPECT_EQ(set.MapaDelantero()->nombre, TStringNomFitx("/m/diez.imp"));
  EXPECT_EQ(set.VecCharts[0].Padre(), &set);

  // Moving by steps: out of the order is refused and changes nothing.
  TMapa& dos = set.VecOrden[3];
  EXPECT_FALSE(set.Desplaza_Orden_hijo(&dos, 2));
  EXPECT_FALSE(set.Desplaza_Orden_hijo(&dos, -4));
  EXPECT_TRUE(set.Desplaza_Orden_hijo(&dos, 0));  // more than one entry to move among
  EXPECT_TRUE(set.Desplaza_Orden_hijo(&dos, -3));
  EXPECT_EQ(&set.VecOrden[0], &dos);
  set.Pon_Detras(dos);
  EXPECT_EQ(&set.VecOrden[4], &dos);
  set.Pon_Delante(dos);
  EXPECT_EQ(&set.VecOrden[0], &dos);
  EXPECT_TRUE(set.Alternar_Mapas());
  EXPECT_EQ(&set.VecOrden[4], &dos);

  TCjtoCharts uno(nullptr);
  Anyade(uno, new MapaPrueba("/m/solo.imp", 1));
  EXPECT_FALSE(uno.Alternar_Mapas());
  EXPECT_FALSE(uno.Desplaza_Orden_hijo(&uno.VecOrden[0], 0));
}

TEST(TCjtoCharts, PrimaryMapIsTheLastLoadedInModeOneAndTheFirstInModeTwo) {
  for (int modo : {1, 2}) {
    SCOPED_TRACE(modo);
    Ajuste a(Config.mapa.PrimaryMapMode, modo);
    TCjtoCharts set(nullptr);
    EXPECT_EQ(set.Primario(), nullptr);
    MapaPrueba* a1 = Anyade(set, new MapaPrueba("/m/a.imp", 1));
    MapaPrueba* b = Anyade(set, new MapaPrueba("/m/b.imp", 2));
    MapaPrueba* c = Anyade(set, new MapaPrueba("/m/c.imp", 3));
    EXPECT_EQ(set.Primario(), modo == 2 ? a1 : c);
    DString nom;
    set.Nom_Primario(nom);
    EXPECT_STREQ(nom.c_str(), modo == 2 ? "a.imp" : "c.imp");
    set.Actu_Primario();
    EXPECT_EQ(a1->Primario, modo == 2 ? 1 : 0);
    EXPECT_EQ(c->Primario, modo == 2 ? 0 : 1);
    set.Set_Primario(b);
    EXPECT_EQ(set.Primario(), b);

    // A map shown only when zoomed in (zoom-out limit 500 m/pixel) cannot be primary: the
    // maps that can move to the primary place, the first of them in load order ending there.
    TCjtoCharts otro(nullptr);
    MapaPrueba* p1 = Anyade(otro, new MapaPrueba("/m/p1.imp", 1));
    MapaPrueba* p2 = Anyade(otro, new MapaPrueba("/m/p2.imp", 1));
    MapaPrueba* detalle = new MapaPrueba("/m/detalle.imp", 9);
    detalle->MaxZoomLevel = 500;
    if (modo == 2) {
      // In mode 2 it is added in front of the others through the primary place.
      otro.Set_Primario(p2);
      Anyade(otro, detalle);
      otro.Set_Primario(detalle);
      otro.Verifica_Primario();
      EXPECT_EQ(Nombres(otro.VecCharts),
                (std::vector<std::string>{"/m/p1.imp", "/m/p2.imp", "/m/detalle.imp"}));
    } else {
      Anyade(otro, detalle);
      EXPECT_EQ(Nombres(otro.VecCharts),
                (std::vector<std::string>{"/m/detalle.imp", "/m/p2.imp", "/m/p1.imp"}));
    }
    EXPECT_EQ(otro.Primario(), p1);
    EXPECT_TRUE(otro.Primario()->PuedeSerPrimario());
  }
}

TEST(TCjtoCharts, ThePlaceholderGivesWayToTheFirstRealMap) {
  TCjtoCharts set(nullptr);
  Anyade(set, new MapaPrueba("/m/a.imp", 1));
  Anyade(set, new MapaPrueba("/m/b.imp", 2));
  set.Cierra_Todos_Nuevo();
  ASSERT_EQ(set.Numero(), 1);
  EXPECT_TRUE(set.VecCharts[0].MapaVacio);
  EXPECT_TRUE(set.EsVacio());
  EXPECT_FALSE(set.TieneHijos());
  VectorP<TElementoGPS> hijos(5, 5, false);
  EXPECT_EQ(set.ObtenHijos_Adv(hijos, nullptr), 0);

  MapaPrueba* c = Anyade(set, new MapaPrueba("/m/c.imp", 3));
  ASSERT_EQ(set.Numero(), 1);
  EXPECT_EQ(&set.VecCharts[0], c);
  EXPECT_EQ(Nombres(set.VecOrden), (std::vector<std::string>{"/m/c.imp"}));
  EXPECT_FALSE(set.EsVacio());
  EXPECT_EQ(set.ObtenHijos_Adv(hijos, nullptr), 1);
}

// Adding a map that is already loaded, while the primary map is empty, must not empty the
// set (and delete the map being added with it): it only checks the primary place.
TEST(TCjtoCharts, AddingALoadedMapWhileThePrimaryIsEmptyKeepsEveryMap) {
  Ajuste modo(Config.mapa.PrimaryMapMode, 1);
  TCjtoCharts set(nullptr);
  MapaPrueba* real = Anyade(set, new MapaPrueba("/m/real.imp", 2));
  // An empty map in the primary place beside the real one.
  MapaPrueba* vacio = new MapaPrueba("", 1);
  set.VecCharts.Anyade(*vacio);
  set.VecOrden.Anyade(*vacio);
  vacio->Set_Padre(&set);
  ASSERT_TRUE(set.Primario()->Es_Vacio());

  DString error;
  EXPECT_TRUE(set.Anyade_Chart(*real, error, nullptr, ""));
  ASSERT_EQ(set.Numero(), 2);
  EXPECT_EQ(set.Busca_Mapa("/m/real.imp"), real);
  EXPECT_EQ(real->nombre, TStringNomFitx("/m/real.imp"));  // still alive and loaded
  EXPECT_EQ(set.Primario(), vacio);  // the empty map may stand there: only its zoom limit counts
  EXPECT_EQ(set.VecOrden.Numero(), 2);

  // A new map does replace the empty one, and a real map with unsaved changes stays.
  real->TeModifique();
  MapaPrueba* otro = Anyade(set, new MapaPrueba("/m/otro.imp", 3));
  EXPECT_EQ(Nombres(set.VecCharts), (std::vector<std::string>{"/m/real.imp", "/m/otro.imp"}));
  EXPECT_EQ(set.Primario(), otro);
}

TEST(TCjtoCharts, MaxNumberClosesTheFirstMapOfTheSameKindAfterTheSaveQuestion) {
  Ajuste maximo(Config.mapa.MapsMaxNumber, 2);
  GuionGuardar guion;
  TCjtoCharts set(nullptr);
  Anyade(set, new MapaPrueba("/m/raster.imp", 1, 0, 0x008));
  MapaPrueba* vector = Anyade(set, charts_prueba::Vectorial("/m/vector.imp", 2));
  vector->TeModifique();

  // Cancel: nothing changes and the new map is not added.
  guion.respuesta = 2;
  MapaPrueba* nuevo = charts_prueba::Vectorial("/m/nuevo.imp", 3);
  DString error;
  EXPECT_FALSE(set.Anyade_Chart(*nuevo, error, nullptr, ""));
  ASSERT_EQ(guion.preguntas.size(), 1u);
  EXPECT_NE(guion.preguntas[0].find("/m/vector.imp"), std::string::npos);
  EXPECT_EQ(Nombres(set.VecCharts), (std::vector<std::string>{"/m/raster.imp", "/m/vector.imp"}));
  EXPECT_EQ(Nombres(set.VecOrden), (std::vector<std::string>{"/m/vector.imp", "/m/raster.imp"}));
  EXPECT_EQ(nuevo->Padre(), nullptr);
  EXPECT_TRUE(vector->Modificado());

  // No (do not save): the vector map sharing the new map's kind goes, the raster stays.
  guion.respuesta = 7;
  EXPECT_TRUE(set.Anyade_Chart(*nuevo, error, nullptr, "")) << error.c_str();
  EXPECT_EQ(guion.preguntas.size(), 2u);
  EXPECT_EQ(Nombres(set.VecCharts), (std::vector<std::string>{"/m/raster.imp", "/m/nuevo.imp"}));
  EXPECT_EQ(set.Busca_Chart_Tipo(0x004), 1);
  EXPECT_EQ(set.Busca_Chart_Tipo(0x100), -1);

  // An unchanged map is closed without a question; none of the kind: the first one goes.
  Anyade(set, new MapaPrueba("/m/otro.imp", 1, 0, 0x040));
  EXPECT_EQ(guion.preguntas.size(), 2u);
  EXPECT_EQ(Nombres(set.VecCharts), (std::vector<std::string>{"/m/nuevo.imp", "/m/otro.imp"}));

  // While the open-a-map callback runs nothing is closed.
  set.CargandoChart = true;
  Anyade(set, new MapaPrueba("/m/cargado.imp", 1));
  set.CargandoChart = false;
  EXPECT_EQ(set.Numero(), 3);
}

TEST(TCjtoCharts, AwayFromTheMainThreadOnlyMapsWithoutChangesAreClosed) {
  Ajuste maximo(Config.mapa.MapsMaxNumber, 2);
  GuionGuardar guion;
  guion.respuesta = 7;
  TCjtoCharts set(nullptr);
  MapaPrueba* a = Anyade(set, new MapaPrueba("/m/a.imp", 1, 0, 0x008));
  Anyade(set, new MapaPrueba("/m/b.imp", 1, 0, 0x008));
  a->TeModifique();
  bool primero = false, segundo = true, cierra = true;
  DString error;
  std::thread trabajo([&] {
    ASSERT_FALSE(TThreadQRB::InMainThreadNow());
    // a has changes: b goes although a comes first and shares the kind.
    primero = set.Anyade_Chart(*new MapaPrueba("/m/c.imp", 1, 0, 0x008), error, nullptr, "");
    // Now every other map is c or a; c has changes too: nothing can go.
    set.VecCharts[1].TeModifique();
    MapaPrueba* d = new MapaPrueba("/m/d.imp", 1, 0, 0x008);
    segundo = set.Anyade_Chart(*d, error, nullptr, "");
    if (!segundo) delete d;
    cierra = set.Cierra_Chart(*a, true);
  });
  trabajo.join();
  EXPECT_TRUE(primero);
  EXPECT_FALSE(segundo);
  EXPECT_FALSE(cierra);
  EXPECT_FALSE(std::string(error.c_str()).empty());
  EXPECT_TRUE(guion.preguntas.empty());
  EXPECT_EQ(Nombres(set.VecCharts), (std::vector<std::string>{"/m/a.imp", "/m/c.imp"}));
}

TEST(TCjtoCharts, ClosingRemovesFromBothOrdersAndTakingOutDoesNotDelete) {
  GuionGuardar guion;
  TCjtoCharts set(nullptr);
  Anyade(set, new MapaPrueba("/m/a.imp", 1, 0, 0x001));
  MapaPrueba* b = Anyade(set, new MapaPrueba("/m/b.tif", 2, 0, 0x002));
  MapaPrueba* c = Anyade(set, new MapaPrueba("/m/c.imp", 3, 0, 0x002));
  c->TeModifique();
  guion.respuesta = 2;
  EXPECT_FALSE(set.Cierra_Chart(*c, true));
  EXPECT_EQ(set.Numero(), 3);
  EXPECT_TRUE(set.Cierra_Chart(*c, false));
  EXPECT_EQ(Nombres(set.VecOrden), (std::vector<std::string>{"/m/b.tif", "/m/a.imp"}));

  EXPECT_TRUE(set.Saca_Hijo(*b));
  EXPECT_EQ(set.Numero(), 1);
  EXPECT_EQ(set.VecOrden.Numero(), 1);
  EXPECT_FALSE(set.Busca_Elemento_GPS(*b));
  delete b;  // still ours

  set.Cierra_Todos_Rutables();
  EXPECT_EQ(set.Numero(), 0);
}

TEST(TCjtoCharts, PaintingSkipsAFrameWhileAnotherThreadWrites) {
  TCjtoCharts set(nullptr);
  MapaPrueba* m = Anyade(set, new MapaPrueba("/m/a.imp", 1, 0xFF0000));
  LienzoMapa dc(20, 20, 430000, 4580000, 1);
  std::atomic<int> fase{0};
  std::thread escritor([&] {
    TThreadBlockElem w(set, true, "test");
    fase = 1;
    while (fase.load() != 2) std::this_thread::yield();
  });
  while (fase.load() != 1) std::this_thread::yield();
  TParamsPintarCharts p;
  p.Borrar = true;
  EXPECT_FALSE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(m->pintadas, 0);
  EXPECT_EQ(Color(dc, 5, 5), 0xFFFFFFu);  // the view is left as it was, not even cleared
  fase = 2;
  escritor.join();
  EXPECT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(m->pintadas, 1);
}

// A worker adds and closes maps (making room by count) while the main thread paints in a
// loop: the locks keep them apart, and the map with unsaved changes is never closed nor
// asked about off the main thread.
TEST(TCjtoCharts, AWorkerAddsAndClosesMapsWhileTheMainThreadPaints) {
  Ajuste maximo(Config.mapa.MapsMaxNumber, 4);
  GuionGuardar guion;
  TCjtoCharts set(nullptr);
  MapaPrueba* guardar = Anyade(set, new MapaPrueba("/m/cambiado.imp", 0.5, 0x0000FF));
  guardar->TeModifique();
  LienzoMapa dc(40, 30, 430000, 4580000, 1);
  std::atomic<bool> fin{false};
  std::atomic<int> frames{0};
  int anyadidos = 0, cerrados = 0;
  std::thread trabajo([&] {
    // On a loaded machine the worker could otherwise finish before the first frame.
    while (frames.load() == 0) std::this_thread::yield();
    for (int i = 0; i < 300; i++) {
      std::string nom = "/m/w" + std::to_string(i) + ".imp";
      MapaPrueba* m = new MapaPrueba(nom.c_str(), 1 + (i % 7), 0x00FF00 + i);
      DString error;
      if (set.Anyade_Chart(*m, error, nullptr, ""))
        anyadidos++;
      else
        delete m;
      if (i % 5 == 4) {
        TMapa* ultimo = nullptr;
        {
          TThreadBlockElem r(set, false, "test");
          if (set.VecCharts.Numero() > 1) ultimo = &set.VecCharts[set.VecCharts.Numero() - 1];
        }
        if (ultimo && ultimo != guardar && set.Cierra_Chart(*ultimo, true)) cerrados++;
      }
    }
    fin = true;
  });
  TParamsPintarCharts p;
  p.Borrar = true;
  while (!fin.load()) {
    set.Pinta(dc, p, nullptr);
    frames++;
  }
  trabajo.join();
  EXPECT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_GT(frames.load(), 0);
  EXPECT_EQ(anyadidos, 300);
  EXPECT_GT(cerrados, 0);
  EXPECT_TRUE(guion.preguntas.empty());
  EXPECT_EQ(set.Busca_Mapa("/m/cambiado.imp"), guardar);
  EXPECT_LE(set.Numero(), 4);
  EXPECT_EQ(set.VecOrden.Numero(), set.Numero());
}

// ---- drawing into a view of pixels

TEST(TCjtoCharts, ARasterCoveringTheViewHidesWhatIsBehindIt) {
  TCjtoCharts set(nullptr);
  LienzoMapa dc(60, 40, 430000, 4580000, 1);
  MapaPrueba* delante = Anyade(set, new MapaPrueba("/m/delante.imp", 9, 0x00FF00));
  MapaPrueba* cubre = Anyade(set, new MapaPrueba("/m/cubre.imp", 5, 0xFF0000));
  MapaPrueba* detras = Anyade(set, new MapaPrueba("/m/detras.imp", 1, 0x0000FF));
  // The front map shows only in a small square; the middle one covers the view and more.
  delante->Zona(dc, {vector2D(10, 10), vector2D(20, 10), vector2D(20, 20), vector2D(10, 20)});
  cubre->Zona(dc, {vector2D(-50, -50), vector2D(110, -50), vector2D(110, 90), vector2D(-50, 90)});
  TParamsPintarCharts p;
  p.Borrar = true;
  ASSERT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(detras->pintadas, 0);
  EXPECT_EQ(cubre->pintadas, 1);
  EXPECT_EQ(delante->pintadas, 1);
  EXPECT_EQ(Color(dc, 15, 15), 0x00FF00u);  // the front map inside its area
  EXPECT_EQ(Color(dc, 40, 30), 0xFF0000u);  // the covering map around it
  EXPECT_EQ(delante->Progreso_Lectura, 1.0f);

  // Not covering any more: the back map is drawn again first.
  cubre->Zona(dc, {vector2D(0, 0), vector2D(30, 0), vector2D(0, 30)});
  ASSERT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(detras->pintadas, 1);
}

TEST(TCjtoCharts, ARasterWithATriangularAreaLeavesTheOtherMapsOutsideIt) {
  TCjtoCharts set(nullptr);
  LienzoMapa dc(60, 40, 430000, 4580000, 1);
  MapaPrueba* triangulo = Anyade(set, new MapaPrueba("/m/triangulo.imp", 5, 0xFF0000));
  Anyade(set, new MapaPrueba("/m/fondo.imp", 1, 0x0000FF));
  triangulo->Zona(dc, {vector2D(0, 0), vector2D(60, 40), vector2D(0, 40)});
  TParamsPintarCharts p;
  p.Borrar = true;
  ASSERT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(Color(dc, 5, 35), 0xFF0000u);   // inside the triangle: the front map
  EXPECT_EQ(Color(dc, 55, 5), 0x0000FFu);   // outside it: the map behind
  EXPECT_EQ(Color(dc, 30, 10), 0x0000FFu);
  EXPECT_EQ(Color(dc, 30, 30), 0xFF0000u);

  // A useful area wholly outside the view draws nothing: the map is skipped.
  triangulo->Zona(dc, {vector2D(100, 100), vector2D(120, 100), vector2D(100, 120)});
  ASSERT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(triangulo->pintadas, 1);
  EXPECT_EQ(Color(dc, 5, 35), 0x0000FFu);
}

TEST(TCjtoCharts, ReliefsBehindRastersAreSkippedIn3DUnlessForced) {
  TCjtoCharts set(nullptr);
  LienzoMapa dc(20, 20, 430000, 4580000, 1);
  MapaPrueba* raster = Anyade(set, new MapaPrueba("/m/raster.imp", 5, 0xFF0000));
  MapaPrueba* r1 = new MapaPrueba("/m/r1.dem", 2);
  MapaPrueba* r2 = new MapaPrueba("/m/r2.dem", 1);
  r1->tipo = r2->tipo = TIPO_OBJ_RELIEVE;
  Anyade(set, r1);
  Anyade(set, r2);
  dc.modo3D = 2;
  TParamsPintarCharts p;
  {
    Ajuste forzar(Config.vista3d.ForceDrawDEM_3D, 0);
    ASSERT_TRUE(set.Pinta(dc, p, nullptr));
    EXPECT_EQ(raster->pintadas, 1);
    EXPECT_EQ(r1->pintadas + r2->pintadas, 0);
  }
  {
    Ajuste forzar(Config.vista3d.ForceDrawDEM_3D, 1);
    ASSERT_TRUE(set.Pinta(dc, p, nullptr));
    EXPECT_EQ(raster->pintadas, 2);
    EXPECT_EQ(r1->pintadas + r2->pintadas, 2);
    EXPECT_EQ(dc.flagsPintado, 3);
  }
  // Shading: the relief behind is drawn again over the raster, with transparency 257.
  dc.modo3D = 0;
  AjusteBool sombra(Config.mapa.DrawMapsShadingRelief, true);
  ASSERT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(r2->pintadas, 3);
  EXPECT_EQ(r2->opacidad_al_pintar, 257);
  EXPECT_EQ(r2->Opacidad, 255);
}

TEST(TCjtoCharts, AVectorMapOverRastersTellsTheViewWhatLiesBeneath) {
  TCjtoCharts set(nullptr);
  LienzoMapa dc(20, 20, 430000, 4580000, 1);
  MapaPrueba* vector = Anyade(set, charts_prueba::Vectorial("/m/calles.mpv", 9));
  Anyade(set, new MapaPrueba("/m/orto.imp", 2, 0xFF0000));
  TParamsPintarCharts p;
  ASSERT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(vector->etapa, 2);
  EXPECT_EQ(vector->capas_debajo, 1);
  EXPECT_EQ(dc.flagsPintado, 1);
  p.ModoVectorial = 1;
  MapaPrueba* relieve = new MapaPrueba("/m/r.dem", 1);
  relieve->tipo = TIPO_OBJ_RELIEVE;
  Anyade(set, relieve);
  ASSERT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(vector->etapa, 1);
  EXPECT_EQ(vector->capas_debajo, 3);
  EXPECT_EQ(dc.flagsPintado, 3);

  // Layers with 32-bit alpha blend by themselves.
  charts_prueba::Datos(*vector).capas.Busca(1)->transparencia32 = true;
  ASSERT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(vector->etapa, 0);
  EXPECT_EQ(vector->capas_debajo, 0);
}

TEST(TCjtoCharts, WithNoMapPaintingOnlyClearsTheView) {
  TCjtoCharts set(nullptr);
  LienzoMapa dc(10, 10, 430000, 4580000, 1);
  dc.bmp.SetAllPixels(TColorIG(0x123456));
  TParamsPintarCharts p;
  ASSERT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(Color(dc, 3, 3), 0x123456u);
  p.Borrar = true;
  {
    Ajuste fondo(Config.colores.Color_Fondo_Mapa, 0x00ABCDEF);
    ASSERT_TRUE(set.Pinta(dc, p, nullptr));
    EXPECT_EQ(Color(dc, 3, 3), 0xABCDEFu);
    Ajuste noche(Config.windows.Vision_Nocturna, 1);
    ASSERT_TRUE(set.Pinta(dc, p, nullptr));
    EXPECT_EQ(Color(dc, 3, 3), 0u);
  }
  // A hidden set draws no map.
  MapaPrueba* m = Anyade(set, new MapaPrueba("/m/a.imp", 1, 0xFF0000));
  set.Modifica_Visible(false);
  ASSERT_TRUE(set.Pinta(dc, p, nullptr));
  EXPECT_EQ(m->pintadas, 0);
}

// ---- reliefs, catalogue and globe

namespace {
// The document's relief list as the set sees it: own reliefs, and references to reliefs that
// are layers of multi-layer maps.
struct ListaRelieves : TListaRelievesCharts {
  VectorP<TMapa> propios{2, 2, true};
  std::vector<TMapa*> refs;
  int actualizaciones = 0;
  ListaRelieves() : TListaRelievesCharts(nullptr) {}
  int Numero_Propios() const override { return propios.Numero(); }
  TMapa* Relieve_Propio(int i) override { return &propios[i]; }
  void Vacia_Refs() override { refs.clear(); }
  void Anyade_Ref(TMapa& r) override { refs.push_back(&r); }
  void Actu_Lista_Refs() override { actualizaciones++; }
  bool Saca_Hijo(TElementoGPS& e) override {
    for (int i = 0; i < propios.Numero(); i++)
      if (&propios[i] == &e) {
        propios.Eliminado_Objeto(i);
        return true;
      }
    return false;
  }
};

TMapa* AbreDelCatalogo(void* c, const TStringNomFitx& f) {
  TCjtoCharts& set = *static_cast<TCjtoCharts*>(c);
  if (f.es_extension("bad")) return nullptr;
  return Anyade(set, new MapaPrueba(f.c_str(), 1));
}
}  // namespace

TEST(TCjtoCharts, ReliefsStayBehindTheMapsAndLayerReliefsAreReferenced) {
  TCjtoCharts set(nullptr);
  ListaRelieves relieves;
  set.Relieves = &relieves;
  MapaPrueba* r = new MapaPrueba("/m/r.dem", 100);
  r->tipo = TIPO_OBJ_RELIEVE;
  relieves.propios.Anyade(*r);
  set.Actu_Relieves();
  ASSERT_EQ(set.VecOrden.Numero(), 1);

  // The placeholder alone with a relief: the relief gives the primary place.
  Anyade(set, new MapaPrueba("/m/x.imp", 1));
  set.Cierra_Todos_Nuevo();
  EXPECT_EQ(set.Primario(), r);

  Anyade(set, new MapaPrueba("/m/a.imp", 1));
  TMapa* capas = set.Crea_Veltaroa();
  MapaPrueba* capa_relieve = new MapaPrueba("/m/capa.dem", 1);
  capa_relieve->tipo = TIPO_OBJ_RELIEVE;
  capas->SubMapas->mapas.Anyade(*capa_relieve);
  set.Actu_Relieves();
  // Maps in front (the detailed relief too), the list's own reliefs at the back.
  EXPECT_EQ(Nombres(set.VecOrden), (std::vector<std::string>{"/m/a.imp", "New Veltaro.imp", "/m/r.dem"}));
  ASSERT_EQ(relieves.refs.size(), 1u);
  EXPECT_EQ(relieves.refs[0], capa_relieve);
  // Painting takes the visible layers of a multi-layer map in its place.
  VectorP<TMapa> L(5, 5, false);
  set.GetChartsPintar(L, 1);
  EXPECT_EQ(Nombres(L), (std::vector<std::string>{"/m/a.imp", "/m/capa.dem", "/m/r.dem"}));
  EXPECT_EQ(set.Numero2(), 3);

  // A relief taken out goes back to its list's owner, out of the display order.
  EXPECT_TRUE(set.Saca_Hijo(*r));
  EXPECT_EQ(set.VecOrden.Numero(), 2);
  delete r;
  set.Relieves = nullptr;
}

TEST(TCjtoCharts, LoadingAllMapsOpensTheCatalogueUpToTheMaximum) {
  struct Caso {
    int maximo;
    std::vector<std::string> cargados;
  };
  // Everything is closed first (the map loaded before too); the ".bad" one does not open.
  const Caso casos[] = {
      {0, {"/c/a.imp"}},  // stops after the first map not loaded, opened or not
      {2, {"/c/a.imp", "/c/c.imp"}},
      {9, {"/c/a.imp", "/c/c.imp", "/c/d.imp", "/c/e.imp"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.maximo);
    Ajuste maximo(Config.mapa.MapsMaxNumber, c.maximo);
    AjusteBool todos(Config.mapa.LoadAllMaps, true);
    TCjtoCharts set(nullptr);
    TIndiceMapas indice(nullptr);
    for (const char* f : {"/c/b.bad", "/c/a.imp", "/c/c.imp", "/c/d.imp", "/c/e.imp"})
      indice.Anyade_Chart_Lista_Marcos(f, true);  // unreadable names kept as given
    set.IndiceMapas = &indice;
    EXPECT_EQ(set.CargaMapa("/c/a.imp"), nullptr);  // no callback yet
    set.FuncAbrirChart = AbreDelCatalogo;
    set.DatosAbrirChart = &set;
    Anyade(set, new MapaPrueba("/c/a.imp", 1));
    set.CargaTodosMapas();
    EXPECT_FALSE(Config.mapa.LoadAllMaps.Get());
    EXPECT_EQ(Nombres(set.VecCharts), c.cargados);
    set.IndiceMapas = nullptr;
  }
}

TEST(TCjtoCharts, TheGlobeTextureIsAWholeWorldMapOfItsPicture) {
  varno_test::Carga_PlugIns_Imagen();
  varno_test::TempDir dir;
  const std::string foto = dir.file("mundo.bmp");
  {
    TDibIGformat d;
    ASSERT_TRUE(d.Crea(64, -32, 24, 0, nullptr, false));
    DString error;
    ASSERT_TRUE(d.Guarda(foto.c_str(), error, nullptr)) << error.c_str();
  }
  TCjtoCharts set(nullptr);
  set.Carga_Mapa_Mundial();  // the space view is off
  EXPECT_EQ(set.MapaMundial, nullptr);
  AjusteBool espacio(Config.vista3d.Space_3D_Enabled, true);
  TstringConfig& globo = Config.vista3d.Globe_3D_Map;
  DString antes = globo.Get();
  globo = foto.c_str();
  set.Carga_Mapa_Mundial();
  ASSERT_NE(set.MapaMundial, nullptr);
  EXPECT_EQ(set.MapaMundial->BitmapWidth, 64);
  EXPECT_EQ(set.MapaMundial->BitmapHeight, 32);
  // The picture's corners are the world's.
  TPuntoCoord no, se;
  ASSERT_TRUE(set.MapaMundial->bitmap_a_Coord(vector2D(0, 0), no, -1));
  ASSERT_TRUE(set.MapaMundial->bitmap_a_Coord(vector2D(64, 32), se, -1));
  TPuntoGrados g_no, g_se;
  no.A_Grados(g_no);
  se.A_Grados(g_se);
  EXPECT_NEAR(g_no.x, -180, 1e-6);
  EXPECT_NEAR(g_no.y, 90, 1e-6);
  EXPECT_NEAR(g_se.x, 180, 1e-6);
  EXPECT_NEAR(g_se.y, -90, 1e-6);
  // An unreadable picture leaves no globe.
  globo = dir.file("no_hay.bmp").c_str();
  set.Carga_Mapa_Mundial();
  EXPECT_EQ(set.MapaMundial, nullptr);
  globo = antes.c_str();
}

TEST(TCjtoCharts, FieldsMenuAndPropertiesText) {
  TCjtoCharts set(nullptr);
  TVectorComandas menu;
  EXPECT_FALSE(set.SetMenuPopup(menu, CMENU_NINGUNO, 0));
  EXPECT_TRUE(set.SetMenuPopup(menu, (EFlagsContextMenuElemGPS)0x40, 0));
  ASSERT_EQ(menu.Numero(), 1);
  EXPECT_EQ(menu[0].comanda, 343);
  MapaPrueba* m = Anyade(set, new MapaPrueba("/m/a.imp", 1));
  m->Proyeccion.Set_Proyeccion(PROY_LATLON);
  Anyade(set, new MapaPrueba("/m/b.imp", 2));
  TVectorComandas menu2;
  EXPECT_TRUE(set.SetMenuPopup(menu2, CMENU_NINGUNO, 0));
  std::vector<int> comandas;
  for (int i = 0; i < menu2.Numero(); i++) comandas.push_back(menu2[i].comanda);
  EXPECT_EQ(comandas, (std::vector<int>{151, 301, 302, 305, 303, 341, 334}));

  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(set.Retorna_Val_Campo_Global2(2101, v, p));
  EXPECT_EQ(v.numero, 2);
  ASSERT_TRUE(set.Retorna_Val_Campo_Global2(807, v, p));
  EXPECT_NE(std::string(v.texto.c_str()).find(" MB"), std::string::npos);
  EXPECT_TRUE(set.Campo_Global_Editable(832));
  EXPECT_FALSE(set.Campo_Global_Editable(807));
  {
    Ajuste cache(Config.mapa.Maximum_MegaRAM_Cache_Maps_v25, 80);
    TValCampo nuevo(120, "");
    DString error;
    EXPECT_TRUE(set.Modifica_Campo_Global2(832, nuevo, error));
    EXPECT_EQ(Config.mapa.Maximum_MegaRAM_Cache_Maps_v25.Get(), 120);
    EXPECT_FALSE(set.Modifica_Campo_Global2(807, nuevo, error));
  }
  TCampos campos;
  set.Obten_Campos_Props(campos);
  ASSERT_GE(campos.Numero(), 8);
  EXPECT_EQ((int)campos[0].campo, 2101);
  EXPECT_EQ((int)campos[campos.Numero() - 1].campo, 832);

  DString texto;
  set.Propiedades_Charts(texto);
  EXPECT_EQ(std::string(texto.c_str()).rfind("Maps: 2, memory: ", 0), 0u) << texto.c_str();

  // The caches' figures, from what the raster layer reports.
  TCachesRaster antes = Caches_Raster();
  Caches_Raster().celdas_propias = [] { return (int64_t)5 << 20; };
  Caches_Raster().lectores_cache = [] { return (int64_t)3 << 10; };
  Caches_Raster().tiempo_celda = [] { return 12.5; };
  const struct {
    int campo;
    double numero;
    const char* fin;
  } cifras[] = {{823, 5, " MB"}, {824, 3, " kB"}, {853, 12.5, "ms"}};
  for (const auto& c : cifras) {
    ASSERT_TRUE(set.Retorna_Val_Campo_Global2(c.campo, v, p)) << c.campo;
    EXPECT_EQ(v.numero, c.numero) << c.campo;
    const std::string t = v.texto.c_str();
    EXPECT_EQ(t.substr(t.size() - std::strlen(c.fin)), c.fin) << t;
  }
  Caches_Raster() = antes;
}

TEST(TCjtoCharts, TheTreeAtAPointListsTheLoadedMapsThenTheCataloguedOnesByName) {
  varno_test::TempDir dir;
  TCjtoCharts set(nullptr);
  TIndiceMapas indice(nullptr);
  for (const char* n : {"zeta", "a", "beta"}) {
    const std::string imp = dir.file(std::string(n) + ".imp");
    ASSERT_EQ(mapa_prueba::Escribe_IMP(imp, std::string(n) + ".png", 2.0, 41.0), "");
    ASSERT_TRUE(indice.Anyade_Chart_Lista_Marcos(imp.c_str(), false)) << n;
  }
  set.IndiceMapas = &indice;
  MapaPrueba* a = Anyade(set, new MapaPrueba(dir.file("a.imp").c_str(), 1));
  VectorP<TElementoGPS> lista(10, 10, false);
  set.ObtenHijos_y_Index(lista, TPuntoCoord());
  std::vector<std::string> nombres;
  for (int i = 0; i < lista.Numero(); i++) nombres.push_back(lista[i].nombre.c_str());
  // The loaded map (marked), then the others of the catalogue in name order.
  EXPECT_EQ(nombres, (std::vector<std::string>{dir.file("a.imp"), dir.file("beta.imp"), dir.file("zeta.imp")}));
  EXPECT_TRUE(a->flags & 0x40);
  VectorP<TElementoGPS> cargados(10, 10, false);
  EXPECT_EQ(set.ObtenHijos_sinIndex(cargados), 1);
  set.IndiceMapas = nullptr;
}

TEST(TCjtoCharts, ProgressOfTheDrawnMapsForTheStatusLine) {
  LienzoMapa dc(10, 10, 430000, 4580000, 1);
  struct Caso {
    const char* que;
    const char* bitmap;  // the picture file, "" none
    bool vector_vacio;
    bool resultado;
    float porcentaje;
  };
  const Caso casos[] = {
      {"a picture without reader yet", "/m/a.jpg", false, true, 0},
      {"a map without picture", "", false, false, 100},
      {"empty vector data", "", true, true, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    TCjtoCharts set(nullptr);
    MapaPrueba* m = Anyade(set, new MapaPrueba("/m/a.imp", 1));
    m->Bitmap = c.bitmap;
    if (c.vector_vacio) m->MapaVectorial = new TMapaVectorialBase(m);
    float p = -5, p2 = -5;
    bool refresh = false;
    DString nombres("");
    EXPECT_EQ(set.EstadoProcesos(p, nombres, p2, refresh, dc), c.resultado);
    EXPECT_FLOAT_EQ(p, c.porcentaje);
    EXPECT_FLOAT_EQ(p2, -1);
    EXPECT_FALSE(refresh);
  }
  TCjtoCharts vacio(nullptr);
  float p, p2;
  bool refresh = false;
  DString nombres("");
  EXPECT_FALSE(vacio.EstadoProcesos(p, nombres, p2, refresh, dc));
}

TEST(TCjtoCharts, ClosingByExtensionAndByRoutingKind) {
  struct Caso {
    const char* que;
    int (*cierra)(TCjtoCharts&);
    std::vector<std::string> quedan;
  };
  const Caso casos[] = {
      // A map of another kind that remains is not touched.
      {"by extension of the map or picture file", [](TCjtoCharts& s) { return s.Cierra_Todos_Ext("ecw"); },
       {"/m/r.imp"}},
      // The last map cannot be closed: it becomes an empty map.
      {"every map of the extension",
       [](TCjtoCharts& s) { return s.Cierra_Todos_Ext("imp") + s.Cierra_Todos_Ext("ecw"); },
       {""}},
      {"routable", [](TCjtoCharts& s) { s.Cierra_Todos_Rutables(); return 0; }, {"/m/a.ecw", "/m/b.imp"}},
      {"not routable", [](TCjtoCharts& s) { s.Cierra_Todos_NoRutables(); return 0; }, {"/m/r.imp"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    TCjtoCharts set(nullptr);
    Anyade(set, new MapaPrueba("/m/a.ecw", 1, 0, 0x008));
    MapaPrueba* b = Anyade(set, new MapaPrueba("/m/b.imp", 2, 0, 0x008));
    b->Bitmap = "/m/b.ECW";
    Anyade(set, new MapaPrueba("/m/r.imp", 3, 0, 0x001));
    c.cierra(set);
    EXPECT_EQ(Nombres(set.VecCharts), c.quedan);
    EXPECT_EQ(set.VecOrden.Numero(), set.VecCharts.Numero());
  }
}

TEST(TCjtoCharts, UnionOfTheVisibleMapsRectanglesInTheView) {
  TCjtoCharts set(nullptr);
  LienzoMapa dc(100, 100, 430000, 4580000, 1);
  TProyeccion utm = vista_prueba::Utm31();
  auto calibrado = [&](const char* nom, double pixM, double x0, double y0, double x1, double y1) {
    MapaPrueba* m = new MapaPrueba(nom, pixM);
    TRectCoord r;
    r.Incrementa(vista_prueba::Utm(x0, y0), 0, false);
    r.Incrementa(vista_prueba::Utm(x1, y1), 0, false);
    EXPECT_TRUE(m->Set_Vacia(r, 100, 100, &utm));
    m->MapaVacio = 0;
    m->Escala_pixM_Cache = (float)pixM;
    return Anyade(set, m);
  };
  TRectIGd rect;
  EXPECT_FALSE(set.GetRectIGd_Mapas(rect, dc, 2));  // no map
  calibrado("/m/a.imp", 2, 430000, 4580000, 430050, 4580040);
  calibrado("/m/b.imp", 1, 429980, 4579990, 430010, 4580020);
  MapaPrueba* lejos = calibrado("/m/lejos.imp", 3, 440000, 4590000, 440100, 4590100);
  lejos->Modifica_Visible(false);  // hidden maps do not count
  ASSERT_TRUE(set.GetRectIGd_Mapas(rect, dc, 2));
  EXPECT_NEAR(rect.left, 429980, 1);
  EXPECT_NEAR(rect.right, 430050, 1);
  EXPECT_NEAR(rect.bottom, 4579990, 1);
  EXPECT_NEAR(rect.top, 4580040, 1);
  // A visible map that cannot give its rectangle (no calibration) makes it fail.
  Anyade(set, new MapaPrueba("/m/sin.imp", 5));
  EXPECT_FALSE(set.GetRectIGd_Mapas(rect, dc, 2));
}
