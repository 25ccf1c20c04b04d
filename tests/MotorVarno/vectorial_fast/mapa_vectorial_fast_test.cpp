// Fast vector maps: levels whose cells are read once, on demand, whatever the threads asking;
// the writer's interface stands in for writers of its kind.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

namespace {

// Cells of one entity whose id names the cell; cell (1, 1) cannot be read.
class MapaCeldas : public TMapaVectorialFast {
 public:
  MapaCeldas() : TMapaVectorialFast(nullptr) {}
  // The count goes up before the refusal, so failed reads are counted as well as good ones. It may
  // be reached from several threads, hence the atomic counter.
  bool Lee_Celda_Disk(TCeldaVectorialFast& c, TLevelVectorialFast& n, int i1, int i2) override {
    lecturas++;
    if (i1 == 1 && i2 == 1) return false;
    // The new line takes the cell's own set as parent and is then added to that set; nothing here
    // deletes it.
    TPolilineaCoords* l = new TPolilineaCoords(&c.cjto);
    // Level, column and row each get a decimal place: level 1, cell (2, 1) gives 1 * 100 + 2 * 10
    // + 1 = 121, the id the threads look for.
    l->id_entidad = n.nivel * 100 + i1 * 10 + i2;
    TPuntoCoord p;
    p.lon = p.lat = 0;
    l->Anyade_Punto(p);
    c.cjto.Anyade(l);
    return true;
  }
  std::atomic<int> lecturas{0};
};

}  // namespace

TEST(MapaVectorialFast, CellsAreReadOnceOnDemandFromAnyThread) {
  MapaCeldas m;
  // This level only takes index 0, so that the one under test is level 1 and its number shows in
  // the ids.
  m.Anyade_Nivel();
  TLevelVectorialFast& n = m.Anyade_Nivel();
  // Three columns and two rows: valid cells run from (0, 0) to (2, 1), which puts (3, 0) and (0,
  // -1) just outside.
  n.celdas_x = 3;
  n.celdas_y = 2;
  EXPECT_EQ(m.GetNiveles(), 2);
  EXPECT_EQ(m.Memoria_Usada_Cache(), 0);
  std::vector<std::thread> hilos;
  // Threads only count bad answers; the total is checked once they have finished.
  std::atomic<int> malas{0};
  for (int t = 0; t < 4; t++)
    hilos.emplace_back([&] {
      for (int k = 0; k < 50; k++) {
        TCeldaVectorialFast* c = n.Lee_Celda(2, 1);
        if (!c || c->cjto.Numero() != 1 || c->cjto.lineas[0].id_entidad != 121) malas++;
      }
    });
  // The threads hold references to locals of this test, so they must end before the counters are
  // judged. By then 4 * 50 = 200 requests have been made for a single read.
  for (auto& h : hilos) h.join();
  EXPECT_EQ(malas, 0);
  EXPECT_EQ(m.lecturas, 1);
  EXPECT_GT(m.Memoria_Usada_Cache(), 0);
  // Outside the grid nothing is read; an unreadable cell answers null and is asked again.
  EXPECT_EQ(n.Lee_Celda(3, 0), nullptr);
  EXPECT_EQ(n.Lee_Celda(0, -1), nullptr);
  EXPECT_EQ(m.lecturas, 1);
  // This cell lies inside the grid, so each of the two calls reaches the disk read and fails
  // there, taking the count from 1 to 3.
  EXPECT_EQ(n.Lee_Celda(1, 1), nullptr);
  EXPECT_EQ(n.Lee_Celda(1, 1), nullptr);
  EXPECT_EQ(m.lecturas, 3);
  // The plain map has no cells of its own.
  TMapaVectorialFast vacio(nullptr);
  EXPECT_EQ(vacio.Anyade_Nivel().Lee_Celda(0, 0), nullptr);
}

TEST(MapaVectorialFast, TheWriterInterfaceTakesFakes) {
  DString error;
  TMapaVectorialFastCreator propio(nullptr);
  TParamsCreateVect params;
  // The parameters still hold no level at this point; one is added only after this refusal.
  EXPECT_FALSE(propio.Crea(TStringNomFitx("x.mpvf"), TRectCoord(), TProyeccion(), error, params, nullptr));
  EXPECT_STREQ(error.c_str(), "Error param in TMapaVectorialFast");
  EXPECT_TRUE(propio.EsFast());
  params.niveles.push_back({0, 10});

  struct Falso : TMapaVectorialFastCreator {
    Falso() : TMapaVectorialFastCreator(nullptr) {}
    bool Crea(const TStringNomFitx&, const TRectCoord&, const TProyeccion&, DString&, const TParamsCreateVect& p,
              TMonitorProc*) override {
      niveles_pedidos = (int)p.niveles.size();
      return true;
    }
    bool Anyade_Poly_a_MPVF(TCjtoPolilineasCoords&, TPolilineaCoords& l, int, int, int hasta, int, int,
                            TExtRoutingInfo* r) override {
      ids.push_back(l.id_entidad);
      con_ruta += r ? 1 : 0;
      // The result depends on an argument, so the caller can tell that it arrived: the call below
      // passes 0 and gets true, while -1 would give false.
      return hasta >= 0;
    }
    bool Cierra(TMonitorProc*, DString&) override { return cerrado = true; }
    int niveles_pedidos = 0, con_ruta = 0;
    bool cerrado = false;
    std::vector<int> ids;
  } falso;
  // All calls go through the base reference, so they reach the fake only by virtual dispatch.
  TMapaVectorialFastCreator& c = falso;
  TCjtoPolilineasCoords cjto(nullptr);
  TPolilineaCoords l(&cjto);
  l.id_entidad = 5;
  TExtRoutingInfo ruta;
  ASSERT_TRUE(c.Crea(TStringNomFitx("x.mpvf"), TRectCoord(), TProyeccion(), error, params, nullptr));
  EXPECT_TRUE(c.Anyade_Poly_a_MPVF(cjto, l, 0, 0, 0, -1, -1, &ruta));
  EXPECT_TRUE(c.Cierra(nullptr, error));
  EXPECT_EQ(falso.niveles_pedidos, 1);
  EXPECT_EQ(falso.ids, std::vector<int>{5});
  EXPECT_EQ(falso.con_ruta, 1);
  EXPECT_TRUE(falso.cerrado);
}

TEST(MapaVectorialFast, FieldsAnswerTheMapsStateAndRefuseOthers) {
  TMapaVectorialFast m(nullptr);
  m.codepage = 1250;
  m.edificios = 1;
  m.primer_nivel = 2;
  m.version_formato = 25;
  // The raw pointer is kept because the node count is changed further down, after the network has
  // been handed over.
  auto* red = new TRedMapaMPVF(&m);
  m.redes_mpvf = std::make_unique<TRedesMapa>(red, nullptr);
  struct Caso {
    int campo;
    double numero;
  } casos[] = {{808, 1250}, {819, 1}, {821, 0}, {822, 0}, {835, 0}, {851, 2}, {854, 25}};
  TParamsRetValCampo p;
  for (const Caso& c : casos) {
    // Starts from a value that no case expects, so a field that answers true without writing its
    // number fails the comparison.
    TValCampo v(99, "old");
    EXPECT_TRUE(m.Retorna_Val_Campo_Global2(c.campo, v, p)) << c.campo;
    EXPECT_EQ(v.numero, c.numero) << c.campo;
  }
  red->num_nodos = 2;  // a network of more than one node is usable
  TValCampo v;
  ASSERT_TRUE(m.Retorna_Val_Campo_Global2(835, v, p));
  EXPECT_EQ(v.numero, 1);
  m.edificios = 0;
  ASSERT_TRUE(m.Retorna_Val_Campo_Global2(819, v, p));
  EXPECT_EQ(v.numero, 0);

  for (int campo : {801, 820, 853, 855}) {
    TValCampo w;
    EXPECT_FALSE(m.Retorna_Val_Campo_Global2(campo, w, p)) << campo;
    EXPECT_STREQ(w.texto.c_str(), "Internal Error");
  }
}

TEST(MapaVectorialFast, AdvancedAddressSearchNeedsAnIndexThatOffersIt) {
  TMapaVectorialFast m(nullptr);
  m.version_formato = 26;
  EXPECT_FALSE(m.GetAdvGeocodingCaps());
  m.indice = std::make_unique<TIndiceGeoCodesMPVF>();
  EXPECT_FALSE(m.GetAdvGeocodingCaps());
  // Index and flag are both needed, and the format version still has a say: going back to 3 with
  // the same index turns the answer to false.
  m.indice->busqueda_avanzada = 1;
  EXPECT_TRUE(m.GetAdvGeocodingCaps());
  m.version_formato = 3;
  EXPECT_FALSE(m.GetAdvGeocodingCaps());
}

TEST(MapaVectorialFast, FirstLevelAndBuildingFlagAreTheEditableFields) {
  TMapaVectorialFast m(nullptr);
  m.Anyade_Nivel();
  m.Anyade_Nivel();
  DString error;
  EXPECT_TRUE(m.Campo_Global_Editable(851));
  EXPECT_FALSE(m.Campo_Global_Editable(819));
  EXPECT_FALSE(m.Campo_Global_Editable(808));
  TCampos props;
  m.Obten_Campos_Props(props);
  std::vector<int> vistos;
  for (int i = 0; i < props.Numero(); i++) vistos.push_back((int)props[i].campo);
  EXPECT_EQ(vistos, (std::vector<int>{835, 851}));
  struct Caso {
    int nivel;
    bool ok;
    // The rows share one map and run in order: 1 and then 0 are accepted, and the refused 2 and -1
    // must leave that 0 in place, since two levels allow only 0 and 1.
    int queda;
  } casos[] = {{1, true, 1}, {0, true, 0}, {2, false, 0}, {-1, false, 0}};
  for (const Caso& c : casos) {
    TValCampo v(c.nivel, "");
    EXPECT_EQ(m.Modifica_Campo_Global2(851, v, error), c.ok) << c.nivel;
    EXPECT_EQ(m.primer_nivel, c.queda) << c.nivel;
  }
  TValCampo uno(1, "");
  EXPECT_FALSE(m.Modifica_Campo_Global2(819, uno, error));
  EXPECT_EQ(m.edificios, 0);
  Enlaza_Modo_Desarrollador([] { return true; });
  EXPECT_TRUE(m.Campo_Global_Editable(819));
  EXPECT_TRUE(m.Modifica_Campo_Global2(819, uno, error));
  EXPECT_EQ(m.edificios, 1);
  // The hook is set through a free function, not on the map, so it would outlast this test. The
  // checks since it was set are EXPECT, which lets a failed one still get here.
  Enlaza_Modo_Desarrollador(nullptr);
}

TEST(MapaVectorialFast, ACompiledMapIsNotCutButGivesAnotherOneItsLayers) {
  TMapaVectorialFast fuente(nullptr), otro(nullptr);
  fuente.capas.Anyade_Capa(4, "calles");
  fuente.capas.Anyade_Capa(9, "rios");
  DString error;
  TRectCoord r;
  EXPECT_FALSE(otro.CreaTrozo(fuente, r, false, error, nullptr));
  EXPECT_STREQ(error.c_str(), "Cannot create a map section of mpvf");
  // Asked by another compiled map, the asked map's layers go to the other one.
  EXPECT_FALSE(fuente.CreaTrozo(otro, r, false, error, nullptr));
  // Stops the test on a wrong count, because the next line dereferences the layer it looks up.
  ASSERT_EQ(otro.capas.Numero(), 2);
  EXPECT_STREQ(otro.capas.Busca(9)->nombre.c_str(), "rios");
  // A map that has layers keeps its own.
  otro.capas.Busca(9)->nombre = "propia";
  EXPECT_FALSE(fuente.CreaTrozo(otro, r, false, error, nullptr));
  EXPECT_EQ(otro.capas.Numero(), 2);
  // The count would be 2 after a fresh copy too; only the changed name shows that the layers were
  // left alone.
  EXPECT_STREQ(otro.capas.Busca(9)->nombre.c_str(), "propia");
}
