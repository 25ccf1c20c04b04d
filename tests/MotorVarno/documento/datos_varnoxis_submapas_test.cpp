// The document's map-window services: the vector editor's context menus, the sub-DEM cut and
// the frames of the catalogued maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/mapas/mapa_prueba.h"
#include "tests/MotorVarno/mapas/pintar_prueba.h"
#include "tests/MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

// A menu as its command numbers; a submenu's title item as -1 followed by its commands and -2.
std::vector<int> Comandas_Submapas(const TVectorComandas& menu) {
  std::vector<int> r;
  for (int i = 0; i < menu.Numero(); i++) {
    if (!menu.Existe(i)) continue;
    if (menu[i].submenu) {
      r.push_back(-1);
      for (int c : Comandas_Submapas(*menu[i].submenu)) r.push_back(c);
      r.push_back(-2);
    } else {
      r.push_back(menu[i].comanda);
    }
  }
  return r;
}

bool desarrollador = false;

struct ModoYTextos {
  explicit ModoYTextos(bool dev) {
    desarrollador = dev;
    Enlaza_Modo_Desarrollador([] { return desarrollador; });
    Enlaza_Textos_Idioma([](const char* s, int n, DString& t) {
      if (std::string(s) != "Mapas" || n != 231) return false;
      t = "Combine";
      return true;
    });
  }
  ~ModoYTextos() {
    Enlaza_Modo_Desarrollador(nullptr);
    Enlaza_Textos_Idioma(nullptr);
  }
};

TPolilineaCoords& Entidad(TCjtoPolilineasCoords& cjto, int tipo) {
  auto* p = new TPolilineaCoords(&cjto);
  p->tipo_linea = (uint8_t)tipo;
  for (int i = 0; i < 4; i++) {
    TPuntoCoord q;
    q.lon = TPuntoCoord::Codifica(1 + 0.01 * (i & 1));
    q.lat = TPuntoCoord::Codifica(40 + 0.01 * (i >> 1));
    p->Anyade_Punto(q);
  }
  cjto.Anyade_Linea(*p);
  return *p;
}

}  // namespace

TEST(TDatos_Varnoxis_Submapas, EditorMenuFitsTheCurrentEntity) {
  // type of the current entity (0: none; -1: no set), vertex selection, developer mode.
  struct Caso {
    int tipo;
    bool vertices;
    bool dev;
    std::vector<int> menu;
  };
  const std::vector<Caso> casos = {
      {-1, false, false, {1610, 1607, 1609, 1611, 1612, 1658, 10, 1601}},
      {-1, false, true, {1610, 1607, 1609, 1611, 1612, 1658, 1631, 1616, 10, 1601}},
      {0, false, false, {1610, 1607, 1609, 1611, 1612, 1658, 1642, 10, 1601}},
      {9, false, false, {1610, 1607, 1611, 1658, 1659, 10, 1601}},
      {4, false, true, {1610, 1607, 1609, 1611, 1612, 1658, 1642, 1644, 1649, 1653, 2624, 1631, 1616, 10, 1601}},
      {3, false, false, {1610, 1607, 1609, 1611, 1658, 1642, 10, 1601}},
      {3, true, false, {1610, 1607, 1609, 1611, 1612, 1658, 1642, 10, 1601}},
  };
  for (const Caso& c : casos) {
    ModoYTextos modo(c.dev);
    TDatos_Varnoxis d;
    TCjtoPolilineasCoords cjto(nullptr);
    if (c.tipo > 0) {
      Entidad(cjto, 4);
      Entidad(cjto, c.tipo);
      cjto.linea_select = 1;
      if (c.vertices) cjto.Selecciona_Vertices(1, 0, 2);
    }
    TVectorComandas menu;
    d.SetMenuPopupEditMapaVectorial(menu, true, c.tipo < 0 ? nullptr : &cjto);
    EXPECT_EQ(Comandas_Submapas(menu), c.menu) << c.tipo << " " << c.vertices << " " << c.dev;
    if (c.tipo == 9) {
      // The point's "move" entry carries the text of command 1609.
      DString texto;
      NomComanda(Command_EditPol_Borra_Punto, texto, nullptr);
      EXPECT_STREQ(menu[1].nombre.c_str(), texto.c_str());
    }
  }
}

TEST(TDatos_Varnoxis_Submapas, NotEditingMenuAndTheReliefAndTrackForms) {
  for (bool dev : {false, true}) {
    ModoYTextos modo(dev);
    TDatos_Varnoxis d;
    std::vector<int> esperado = {1602, 1603, 1604, 1605, 1606, 1637};
    if (dev) esperado.push_back(1638);
    esperado.insert(esperado.end(), {10, 1601});
    TVectorComandas a, b, c;
    d.SetMenuPopupEditMapaVectorial(a, false, nullptr);
    d.SetMenuPopupEditRelive(b, false);
    d.SetMenuPopupEditTrack(c, false);
    EXPECT_EQ(Comandas_Submapas(a), esperado);
    EXPECT_EQ(Comandas_Submapas(b), esperado);
    EXPECT_EQ(Comandas_Submapas(c), esperado);
  }
  // A subclass that changes the editor menu changes the relief's and the track's too.
  struct Propio : TDatos_Varnoxis {
    void SetMenuPopupEditMapaVectorial(TVectorComandas& m, bool, TCjtoPolilineasCoords* cjto) override {
      m.Anyade_Comanda(cjto ? 1 : 2);
    }
  } propio;
  TVectorComandas m;
  propio.SetMenuPopupEditRelive(m, true);
  propio.SetMenuPopupEditTrack(m, false);
  EXPECT_EQ(Comandas_Submapas(m), (std::vector<int>{2, 2}));
}

TEST(TDatos_Varnoxis_Submapas, MultipleSelectionMenuByEntityTypes) {
  struct Caso {
    std::vector<int> tipos;
    bool dev;
    std::vector<int> menu;
  };
  const std::vector<Caso> casos = {
      {{3, 3}, false, {1610, 1607, -1, 1654, 1655, 1656, -2}},
      {{3, 3, 3}, false, {1610, 1607, 1613, 1642}},
      {{4, 4}, true, {1610, 1607, 1613, 1657, 1642}},
      {{4, 4}, false, {1610, 1607, 1642}},
      {{9, 9}, false, {1610, 1607, 1659}},
      {{3, 9}, true, {1610, 1607}},
      {{}, false, {1610, 1607, 1642, 1659}},
  };
  for (const Caso& c : casos) {
    ModoYTextos modo(c.dev);
    TDatos_Varnoxis d;
    TCjtoPolilineasCoords cjto(nullptr);
    TElementoGPSMultipleProps sel;
    sel.seleccionados.Anyade(cjto);  // not an entity: not counted
    for (int t : c.tipos) sel.seleccionados.Anyade(Entidad(cjto, t));
    TVectorComandas menu;
    d.SetMenuPopupEditMapaVectorial_Multiple(menu, &cjto, sel);
    EXPECT_EQ(Comandas_Submapas(menu), c.menu) << c.tipos.size() << " " << c.dev;
    // The submenu's title, and the three polygons' joining entry, read {K231}.
    if (c.menu.size() > 2 && (c.menu[2] == -1 || c.tipos.size() == 3)) EXPECT_STREQ(menu[2].nombre.c_str(), "Combine");
  }
}

namespace {

struct Dialogo {
  int llamadas = 0;
  std::string propuesto;
  std::string elegido;  // empty: cancelled
  std::vector<int> filas;
};
int Responde_Dialogo(void* d, TOpenFileNameVarno& p) {
  Dialogo& g = *static_cast<Dialogo*>(d);
  g.llamadas++;
  g.propuesto = p.nombre.c_str();
  g.filas.clear();
  for (int i = 0; i < p.filas.Numero(); i++) g.filas.push_back((int)p.filas[i].subtipo);
  p.aceptado = !g.elegido.empty();
  if (p.aceptado) p.nombre = g.elegido.c_str();
  return p.aceptado ? 1 : 0;
}

TPuntoCoord Punto_Submapas(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

TRelieve& Relieve(TDatos_Varnoxis& d, const std::string& hdr) {
  auto* r = new TRelieve(&d.relieves);
  DString e;
  EXPECT_TRUE(r->Lee(TStringNomFitx(hdr.c_str()), e, nullptr)) << e.c_str();
  d.relieves.Anyade(*r);
  return *r;
}

}  // namespace

TEST(TDatos_Varnoxis_Submapas, SubDEMCutWritesAGridThatReadsBack) {
  Registro_Iniciado();
  varno_test::TempDir dir;
  // 4 x 3 cells of 0.01 degrees, upper-left centre at (2.005, 41.025).
  Escribe_Rejilla(dir.file("alto"), 4, 3, {100, 110, 120, 130, 200, 210, -9999, 230, 300, 310, 320, 330}, 2.005,
                  41.025, 0.01);
  TRectCoordi zona;
  zona.Importa_RectCoord(TRectCoord(Punto_Submapas(2.012, 41.012), Punto_Submapas(2.028, 41.028)));
  Dialogo dlg;
  NomArchivos_SetCallbackFileOpen(Responde_Dialogo, &dlg);
  {
    TDatos_Varnoxis d;
    Relieve(d, dir.file("alto.hdr"));
    for (const char* ext : {"cdem", "hdr"}) {
      dlg.elegido = dir.file(std::string("corte.") + ext);
      d.CrearSubDEMSelect(zona);
      EXPECT_EQ(dlg.propuesto, dir.file("sector-alto"));  // the dialog's row gives ".CDEM"
      Tdem leido;
      DString e;
      ASSERT_TRUE(leido.Lee(TStringNomFitx(dlg.elegido.c_str()), e, nullptr)) << ext << " " << e.c_str();
      EXPECT_EQ(leido.columnas, 2);
      EXPECT_EQ(leido.filas, 2);
      EXPECT_EQ(leido.alturas, (std::vector<int16_t>{110, 120, 210, -9999}));
      float h = 0;
      ASSERT_TRUE(leido.Altura(Punto_Submapas(2.025, 41.025), h));
      EXPECT_EQ(h, 120);
    }
    // A relief reads the program's own grid file as its grid.
    TRelieve r(nullptr);
    DString e;
    ASSERT_TRUE(r.Lee(TStringNomFitx(dir.file("corte.cdem").c_str()), e, nullptr)) << e.c_str();
    ASSERT_NE(r.Dem(), nullptr);
    EXPECT_EQ(r.Dem()->columnas, 2);

    // With two reliefs nothing is cut and nothing asked.
    Relieve(d, dir.file("alto.hdr"));
    dlg.llamadas = 0;
    d.CrearSubDEMSelect(zona);
    EXPECT_EQ(dlg.llamadas, 0);
  }
  NomArchivos_SetCallbackFileOpen(nullptr, nullptr);
}

TEST(TDatos_Varnoxis_Submapas, CatalogueFramesOnlyIn2DWhenShown) {
  varno_test::TempDir dir;
  mapa_prueba::ServicioTipos tipos;
  const std::string imp = dir.file("marco.imp");
  ASSERT_EQ(mapa_prueba::Escribe_IMP(imp, "marco.png", 3.0, 40.6), "");
  TDatos_Varnoxis d;
  ASSERT_TRUE(d.Anyade_Chart_Lista_Marcos(imp.c_str()));
  // The view is centred on the map, 200 m a pixel.
  TProyeccion utm;
  utm.Set_Proyeccion("NUTM31");
  vector2D centro;
  ASSERT_TRUE(utm.Coords_a_Proyeccion(Punto_Submapas(3.05, 40.65), centro, 0));
  // The views are made first: making one empties the settings held in memory.
  std::vector<std::unique_ptr<pintar_prueba::VistaUtm>> vistas;
  for (int i = 0; i < 5; i++) vistas.emplace_back(new pintar_prueba::VistaUtm(centro.x, centro.y, 0.005f));
  int k = 0;
  auto pinta = [&](int modo3D) {
    pintar_prueba::VistaUtm& v = *vistas[k++];
    v.modo3D = modo3D;
    d.Pintar_Marcos_Charts(v);
    return v.Cambiados();
  };
  EXPECT_GT(pinta(0), 40);
  EXPECT_EQ(pinta(1), 0);
  Ajuste_Set_Int("Mapa", "Pintar_RecuadrosMapas", 0);
  EXPECT_EQ(pinta(0), 0);
  Ajuste_Set_Int("Mapa", "Pintar_RecuadrosMapas", 1);
  Ajuste_Set_Str("Directorios", "Dir_Mapas_Marcos", "/otra/carpeta");
  EXPECT_EQ(pinta(0), 0);
  Ajuste_Set_Str("Directorios", "Dir_Mapas_Marcos", dir.path().c_str());
  EXPECT_GT(pinta(0), 40);
  Ajuste_Set_Str("Directorios", "Dir_Mapas_Marcos", "");
}

namespace {

// A loaded map whose editable vector data holds one line per name, each a short segment at
// the given longitude.
TMapa& Mapa_Vectorial(TDatos_Varnoxis& d, const char* nombre,
                      const std::vector<std::pair<std::string, double>>& lineas) {
  auto* m = new TMapa(&d.charts);
  m->nombre = nombre;
  auto* v = new TMapaVectorial(m);
  v->Nuevo();
  for (const auto& l : lineas) {
    auto* p = new TPolilineaCoords(&v->cjto);
    p->tipo_linea = TIPO_LINEA_LINEA;
    p->nombre = l.first.c_str();
    p->Anyade_Punto(Punto_Submapas(l.second, 40.0));
    p->Anyade_Punto(Punto_Submapas(l.second + 0.01, 40.01));
    v->cjto.Anyade_Linea(*p);
  }
  v->Crea_Rects(nullptr);
  m->MapaVectorial = v;
  d.charts.VecCharts.Anyade(*m);
  return *m;
}

std::vector<std::string> Nombres_Entidades(TMapa& m) {
  std::vector<std::string> r;
  auto* v = dynamic_cast<TMapaVectorial*>(m.MapaVectorial);
  if (!v) return r;
  for (int i = 0; i < v->cjto.lineas.Numero(); i++)
    if (v->cjto.lineas.Existe(i)) r.push_back(v->cjto.lineas[i].nombre.c_str());
  return r;
}

}  // namespace

TEST(TDatos_Varnoxis_Submapas, SubMapCutTakesTheGivenMapsEntities) {
  TDatos_Varnoxis d;
  Mapa_Vectorial(d, "/tmp/primero.mpv", {{"A1", 1.0}, {"A2", 1.5}});
  TMapa& segundo = Mapa_Vectorial(d, "/tmp/segundo.mpv", {{"B1", 1.0}, {"B2", 1.5}, {"B3", 3.0}});
  TMapa destino(nullptr);
  destino.nombre = "/tmp/trozo.mpv";
  const TRectCoord zona(Punto_Submapas(0.9, 39.9), Punto_Submapas(2.0, 40.1));
  ASSERT_TRUE(d.CrearSubmapaSelect(&segundo, destino, zona, false, nullptr));
  EXPECT_EQ(Nombres_Entidades(destino), (std::vector<std::string>{"B1", "B2"}));
  // The source keeps all of its own.
  EXPECT_EQ(Nombres_Entidades(segundo).size(), 3u);
}

TEST(TDatos_Varnoxis_Submapas, SubMapCutWithoutAMapAsksForTheFile) {
  std::vector<std::string> vistas;
  struct Caja {
    static int Mensaje(void* v, const char* texto, const char*, int flags, int, TCallbackVarno*) {
      static_cast<std::vector<std::string>*>(v)->push_back(std::string(texto) + "/" + std::to_string(flags));
      return 1;
    }
  };
  SetCallbackProcesosLentos(nullptr, Caja::Mensaje, &vistas);
  Enlaza_Textos_Idioma([](const char* s, int n, DString& t) {
    if (std::string(s) != "DirizAVE" || n != 66) return false;
    t = "no map";
    return true;
  });
  Dialogo dlg;
  NomArchivos_SetCallbackFileOpen(Responde_Dialogo, &dlg);
  const TRectCoord zona(Punto_Submapas(0.9, 39.9), Punto_Submapas(2.0, 40.1));
  {
    TDatos_Varnoxis d;
    TMapa destino(nullptr);
    EXPECT_FALSE(d.CrearSubmapaSelect(nullptr, destino, zona, false, nullptr));
    EXPECT_EQ(dlg.llamadas, 0);

    // A map with fast vector data: the dialog offers the fast format's row; a cut that fails
    // says why.
    auto* m = new TMapa(&d.charts);
    m->MapaVectorial = new TMapaVectorialFast(m);
    d.charts.VecCharts.Anyade(*m);
    dlg.elegido = "";
    EXPECT_FALSE(d.CrearSubmapaSelect(nullptr, destino, zona, false, nullptr));
    ASSERT_EQ(dlg.llamadas, 1);
    EXPECT_NE(std::find(dlg.filas.begin(), dlg.filas.end(), (int)ST_MPVF), dlg.filas.end());
    dlg.elegido = "/tmp/trozo.mpvf";
    EXPECT_FALSE(d.CrearSubmapaSelect(nullptr, destino, zona, false, nullptr));
    EXPECT_EQ(dlg.llamadas, 2);
    EXPECT_EQ(destino.MapaVectorial, nullptr);  // a failed cut leaves the target as it was
  }
  {
    // The only loaded map is editable: the sub-map is written to the chosen file.
    varno_test::TempDir dir;
    TDatos_Varnoxis d;
    Mapa_Vectorial(d, "/tmp/unico.mpv", {{"U1", 1.0}, {"U2", 3.0}});
    TMapa destino(nullptr);
    // A name of another format is refused; a file already there is replaced.
    dlg.elegido = dir.file("sector.dxf");
    EXPECT_FALSE(d.CrearSubmapaSelect(nullptr, destino, zona, false, nullptr));
    dlg.elegido = dir.file("sector.mpv");
    varno_test::WriteFile(dlg.elegido, "old");
    ASSERT_TRUE(d.CrearSubmapaSelect(nullptr, destino, zona, false, nullptr));
    EXPECT_NE(std::find(dlg.filas.begin(), dlg.filas.end(), (int)ST_MPV), dlg.filas.end());
    TMapaVectorial leido(nullptr);
    DString e;
    ASSERT_TRUE(leido.Lee_MPV(TStringNomFitx(dlg.elegido.c_str()), e, nullptr)) << e.c_str();
    ASSERT_EQ(leido.cjto.lineas.Numero(), 1);
    EXPECT_STREQ(leido.cjto.lineas[0].nombre.c_str(), "U1");
  }
  NomArchivos_SetCallbackFileOpen(nullptr, nullptr);
  Enlaza_Textos_Idioma(nullptr);
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  ASSERT_EQ(vistas.size(), 3u);
  EXPECT_EQ(vistas[0], "no map/0");
  // The cut's error texts, with the error icon.
  for (int i : {1, 2}) {
    EXPECT_GT(vistas[i].size(), 4u);
    EXPECT_EQ(vistas[i].substr(vistas[i].size() - 3), "/16");
  }
  EXPECT_NE(vistas[2].find("sector.dxf"), std::string::npos);
}

TEST(TDatos_Varnoxis_Submapas, ReliefOutlinesAreDrawnForEveryRelief) {
  Registro_Iniciado();
  varno_test::TempDir dir;
  Escribe_Rejilla(dir.file("alto"), 4, 3, std::vector<int16_t>(12, 500), 2.005, 41.025, 0.01);
  TProyeccion utm;
  utm.Set_Proyeccion("NUTM31");
  vector2D centro;
  ASSERT_TRUE(utm.Coords_a_Proyeccion(Punto_Submapas(2.02, 41.015), centro, 0));
  TDatos_Varnoxis d;
  {
    pintar_prueba::VistaUtm v(centro.x, centro.y, 0.02f);
    d.Pinta_Relieve_Vect(v);
    EXPECT_EQ(v.Cambiados(), 0);
  }
  Relieve(d, dir.file("alto.hdr"));
  pintar_prueba::VistaUtm v(centro.x, centro.y, 0.02f);
  d.Pinta_Relieve_Vect(v);
  EXPECT_GT(v.Cambiados(), 100);  // the outline of a grid of about 68 x 66 pixels
}
