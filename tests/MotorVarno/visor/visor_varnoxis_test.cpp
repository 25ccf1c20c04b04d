// The desktop viewer as an element: the root of the data tree, the fields it answers itself,
// the children it takes, its context menu, the command entry and the real-time message sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_varnoxis.h"

using visor_prueba::Visor;

namespace {

// Reads one field's text through the viewer's own lookup. The check inside is an EXPECT, so a
// field the viewer doesn't answer is reported with its number and the test still goes on to
// compare the returned text.
DString Campo_Varnoxis(TVisor_Varnoxis& v, int campo) {
  TValCampo valor;
  TParamsRetValCampo p;
  EXPECT_TRUE(v.Retorna_Val_Campo_Global2(campo, valor, p)) << campo;
  return valor.texto;
}

// A viewer whose window layer records the messages it is posted.
class VisorMensajes : public TVisor_Varnoxis {
 public:
  // Stores each message as one row, in call order, so a test can compare the whole sequence at
  // once.
  bool PostMessage(unsigned a, uintptr_t b, uintptr_t c) override {
    mensajes.push_back({a, b, c});
    return true;
  }
  std::vector<std::vector<uintptr_t>> mensajes;
};

}  // namespace

TEST(TVisor_Varnoxis_Elemento, TheDataTreeRootHasFourListsAndOneLoadedElementsNode) {
  Visor v;
  EXPECT_EQ(v.visor.Numero(), 4);
  // The fifth entry stands for the index just past the end: ElemN(4) must answer null, as must
  // ElemN(-1), which the loop handles apart because it can't index this array.
  TElementoGPS* listas[] = {&v.datos.charts, &v.datos.vuelos, &v.datos.balizas, &v.datos.rutas, nullptr};
  for (int i = -1; i <= 4; i++) EXPECT_EQ(v.visor.ElemN(i), i < 0 ? nullptr : listas[i]) << i;

  // The mode is set outside the viewer, so the test fixes it before counting; the limit of two
  // children below holds only with it off.
  Set_Modo_Desarrollador(false);
  VectorP<TElementoGPS> hijos(8, 8, false);
  const int n = v.visor.ObtenHijos_Adv(hijos, nullptr);
  EXPECT_LE(n, 2) << "outside developer mode: loaded elements and devices";
  TElementoGPS* cargados = v.datos.GetLoadedElements();
  ASSERT_NE(cargados, nullptr);
  EXPECT_EQ(&hijos[0], cargados);
  // A fresh vector, so the node found in it comes from the second call and not from what the first
  // one left behind.
  VectorP<TElementoGPS> otra(8, 8, false);
  v.visor.ObtenHijos_Adv(otra, nullptr);
  EXPECT_EQ(&otra[0], cargados) << "the node is made once";
  EXPECT_TRUE(v.visor.Verifica_Objeto(cargados));
  EXPECT_TRUE(v.visor.Verifica_Objeto(&v.visor.linea_medicion));
  EXPECT_FALSE(v.visor.Verifica_Objeto(nullptr));
}

TEST(TVisor_Varnoxis_Elemento, TheViewerAnswersItsOwnFields) {
  Visor v;
  DString version;
  GetSWVersion(version);
  // Compared with what GetSWVersion gives, not with a literal, so a new version number doesn't
  // break the test.
  EXPECT_STREQ(Campo_Varnoxis(v.visor, 2201).c_str(), version.c_str());
  // No paint yet: no frame rate and no paint time.
  EXPECT_STREQ(Campo_Varnoxis(v.visor, 1705).c_str(), "0 f/s");
  EXPECT_STREQ(Campo_Varnoxis(v.visor, 1708).c_str(), "0.0");
  EXPECT_STREQ(Campo_Varnoxis(v.visor, 831).c_str(), "0.0 MB");
  // No terrain under the pointer.
  EXPECT_STREQ(Campo_Varnoxis(v.visor, 23).c_str(), "?");
  TCampos campos;
  v.visor.Obten_Campos_Props(campos);
  ASSERT_EQ(campos.Numero(), 2);
}

TEST(TVisor_Varnoxis_Elemento, ChildrenMenuAndReadOnlyRules) {
  Visor v;
  TPolilineaCoords linea(nullptr);
  struct Caso {
    int estado;
    bool solo_lectura;
  } casos[] = {{0, true}, {15, true}, {17, false}};
  for (const Caso& c : casos) {
    v.visor.estado = c.estado;
    EXPECT_EQ(v.visor.IsReadOnlyElement(&linea), c.solo_lectura) << c.estado;
  }
  // Back to a state where the line is read-only, so the null element's false answer below differs
  // from the line's.
  v.visor.estado = 0;
  EXPECT_FALSE(v.visor.IsReadOnlyElement(nullptr));
  EXPECT_FALSE(v.visor.DeleteElement(&linea, 0));
  EXPECT_FALSE(v.visor.Aceptas_Drag(linea, true));

  TVectorComandas menu;
  EXPECT_TRUE(v.visor.SetMenuPopup(menu, CMENU_NINGUNO, 0));
  std::vector<int> ids;
  // The identifiers are gathered in menu order; the vector comparison then fails on a missing,
  // extra or moved entry.
  for (int i = 0; i < menu.Numero(); i++) ids.push_back(menu[i].comanda);
  EXPECT_EQ(ids, (std::vector<int>{151, 501, 502, 503}));

  // A dropped track with the copy flag: a copy joins the track list, the original stays out.
  auto original_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& original = *original_propio;
  // Three points 0.01 degrees apart, at 2.00, 2.01 and 2.02; the copy must carry all three.
  for (int i = 0; i < 3; i++) {
    TPuntVol q;
    q.coord = vista_prueba::Grados(2 + 0.01 * i, 41, 100);
    volgps_prueba::Anyade_Punto_cp(original, q);
  }
  TPosInsertaHijo copia;
  copia.rechazable = true;
  DString error;
  // The count before the insertion is also the index of the appended copy: with 0 tracks before,
  // the copy is ElemN(0).
  const int antes = v.datos.vuelos.Numero();
  ASSERT_TRUE(v.visor.Inserta_Hijo(volgps_prueba::Elem(original), copia, error)) << error.c_str();
  ASSERT_EQ(v.datos.vuelos.Numero(), antes + 1);
  TVolGPS* nuevo = Como_Track(v.datos.vuelos.ElemN(antes));
  ASSERT_NE(nuevo, nullptr);
  EXPECT_NE(nuevo, &original);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(*nuevo), 3);
  // Other kinds are refused.
  EXPECT_FALSE(v.visor.Inserta_Hijo(v.datos.flota, TPosInsertaHijo(), error));
}

TEST(TVisor_Varnoxis_Elemento, TheCommandEntryActsOnTheSelectionAndTheSinkReachesTheViewer) {
  Visor v;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.1, 41.1}});
  v.datos.SetElemSelect(volgps_prueba::Elem(&t));
  // Read before the command and compared as unequal afterwards, so the test checks a toggle
  // without assuming which visibility a track starts with.
  const bool visible = volgps_prueba::IsVisible(t);
  EXPECT_TRUE(v.visor.Ejecuta_Comanda_ObjD(Command_Popup_Archivo_Modifica_Visible, nullptr, false));
  EXPECT_NE(volgps_prueba::IsVisible(t), visible);

  // Declared before the data that points to it, so it is destroyed after them.
  VisorMensajes visor;
  TDatos_Varnoxis datos{&visor};
  visor.SetDatos(&datos);
  ASSERT_NE(datos.GetEvento(), nullptr);
  EXPECT_TRUE(datos.GetEvento()->Post_Message(1, 2, 3));
  EXPECT_TRUE(datos.GetEvento()->Post_MessageNew(4, 5, 6));
  EXPECT_EQ(visor.mensajes, (std::vector<std::vector<uintptr_t>>{{1, 2, 3}, {4, 5, 6}}));
  // The data are destroyed first, being declared last; detaching them here keeps the viewer from
  // holding a dangling pointer when its own destructor runs.
  visor.SetDatos(nullptr);
}
