// The lists panel with its list frame in a real window under xvfb-run, on a route of three
// waypoints: moving a row up reorders the route with one undo entry, the header sorts and
// flips, the filtered search hides the other waypoints and "next" stops at the last match,
// and the panel closes once its route is gone. Hidden values never reach cells or the search.
#include "forms/wx/wx_Frame_Listas.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "RatonPrueba.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/Unit_Frame_Buscar_String.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

void Bombea_Listas() {
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}

// Children that report a clear secret for every field of the hidden-value magnitude.
struct HijoSecreto : TElementoGPS {
  explicit HijoSecreto(const char* n, TElementoGPS* p) : TElementoGPS(TIPO_OBJ_CONJUNTO, p) { nombre = n; }
  bool Retorna_Val_Campo_Global1(TEnumCampo, TValCampo& v, bool, bool) override {
    v.texto = "clave-secreta";
    return true;
  }
};
struct Caja_Listas : TElementoGPS {
  VectorP<TElementoGPS> hijos{0, 10, true};
  Caja_Listas() : TElementoGPS(TIPO_OBJ_CONJUNTO, nullptr) {}
  int ObtenHijos_Adv(VectorP<TElementoGPS>& l, TObtenHijosParams*) override {
    for (int i = 0; i < hijos.Numero(); i++) l.Anyade(hijos[i]);
    return l.Numero();
  }
};

class ListasPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    // The layouts come from the data folder beside the program.
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    campos_antes = Config.campos.Fields_Wpts_Rute.c_str();
    Config.campos.Fields_Wpts_Rute = "701,";  // the waypoint's name only
    Enlaza_Frame_Listas();
    marco = new wxFrame(nullptr, wxID_ANY, "listas", wxDefaultPosition, wxSize(500, 300));
    panel = new TCFrame_Listas;
    panel->Create(marco);
    panel->Construct();
    panel->ctx_Close = &cerrado;
    panel->fn_Close = [](void* c, TFrameFlotante*, bool) { *static_cast<bool*>(c) = true; };
    marco->Show();
    ruta = new TRuta(nullptr);
    ruta->nombre = "/tmp/listas.rte";
    for (const char* n : {"bravo", "charlie", "alfa"}) ruta->Anyade_coord(vista_prueba::Grados(2.0, 41.0), n);
    ASSERT_TRUE(v.datos.Anyade_Objeto(*ruta));
    panel->Activa(ruta, 0, &v.visor, nullptr);
    Bombea_Listas();
  }
  void TearDown() override {
    if (!marco) return;
    delete panel;
    marco->Destroy();
    Bombea_Listas();
    Config.campos.Fields_Wpts_Rute = campos_antes.c_str();
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  TFrameListasDatos& D() { return panel->datos; }
  std::string Celda(int fila) {
    int contador = -2;
    TValCampo val;
    D().Retorna_Val_Campo_XY(fila, 0, contador, val);
    return val.texto.c_str();
  }
  std::vector<std::string> Filas() {
    std::vector<std::string> r;
    for (int i = 0; i < D().filas.Numero(); i++) r.push_back(Celda(i));
    return r;
  }
  std::string Nombre_Ruta(int i) {
    TValCampo val;
    ruta->GetSubObjeto(i)->Retorna_Val_Campo_Global1(701, val, false, false);
    return val.texto.c_str();
  }

  std::string campos_antes, exe_antes;
  visor_prueba::Visor v;
  wxFrame* marco = nullptr;
  TCFrame_Listas* panel = nullptr;
  TRuta* ruta = nullptr;
  bool cerrado = false;
};

TEST_F(ListasPanel, RowTwoUpSwapsTheRouteWaypointsWithOneUndoEntryAndStaysSelected) {
  ASSERT_EQ(panel->GetETipo(), TIPO_OBJ_RUTA);
  ASSERT_EQ(Filas(), (std::vector<std::string>{"bravo", "charlie", "alfa"}));
  TElementoGPS* segundo = ruta->GetSubObjeto(1);
  const int undo = v.datos.Undo().Numero();
  D().SetSelIndex(1);
  D().BotSubirClick();
  EXPECT_EQ(Nombre_Ruta(0), "charlie");
  EXPECT_EQ(Nombre_Ruta(1), "bravo");
  EXPECT_EQ(v.datos.Undo().Numero(), undo + 1);
  EXPECT_TRUE(ruta->Modificado());
  EXPECT_EQ(D().GetSelItem(), 0);
  EXPECT_EQ(&D().filas[0], segundo);
  // The first row cannot go further up: nothing changes, nothing is pushed.
  D().BotSubirClick();
  EXPECT_EQ(Nombre_Ruta(0), "charlie");
  EXPECT_EQ(v.datos.Undo().Numero(), undo + 1);
}

TEST_F(ListasPanel, HeaderClicksSortAscendingThenFlipAndKeepTheSelection) {
  D().SetSelIndex(0);  // bravo
  const TPropertyTable2D_QRB& t = D().tabla;
  wxWindow* caja = dynamic_cast<TFrame_Listas*>(panel->Form())->Tabla();
  raton_prueba::Clic(caja, raton_prueba::Cabecera(t, 0));
  EXPECT_EQ(Filas(), (std::vector<std::string>{"alfa", "bravo", "charlie"}));
  EXPECT_EQ(D().GetSelItem(), 1);
  EXPECT_EQ(t.columna_orden, 0);
  EXPECT_EQ(t.direccion_orden, 1);
  raton_prueba::Clic(caja, raton_prueba::Cabecera(t, 0));
  EXPECT_EQ(t.direccion_orden, -1);
  EXPECT_EQ(Filas(), (std::vector<std::string>{"charlie", "bravo", "alfa"}));
  EXPECT_EQ(D().direccion_orden, -1);
  // Sorting the list leaves the route's own order alone.
  EXPECT_EQ(Nombre_Ruta(0), "bravo");
}

TEST_F(ListasPanel, FilteredSearchHidesTheOthersAndNextStaysOnTheLastMatch) {
  auto* f = dynamic_cast<TFrame_Listas*>(panel->Form());
  ASSERT_NE(f, nullptr);
  D().Click_Command_EditPol_Buscar_DBF();
  TFrame_Buscar_String* bar = f->Buscar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->EditTexto, nullptr);
  ASSERT_NE(bar->CheckBoxFiltrar, nullptr);
  bar->CheckBoxFiltrar->SetValue(true);
  bar->EditTexto->ChangeValue("CHAR");
  bar->Busca();
  EXPECT_EQ(bar->numero, 1);
  EXPECT_EQ(D().GetSelItem(), 1);
  for (int i = 0; i < 3; i++) EXPECT_EQ((ruta->GetSubObjeto(i)->flags & 0x04) != 0, i == 1) << i;

  // Every name holds an "a": three matches; stepping on stops at the third.
  bar->EditTexto->ChangeValue("a");
  bar->Busca();
  ASSERT_EQ(bar->numero, 3);
  for (int k = 0; k < 4; k++) bar->Siguiente(1);
  EXPECT_EQ(bar->actual, 3);
  EXPECT_EQ(D().GetSelItem(), 2);

  // No match with the filter hides every waypoint; closing keeps them as they are.
  bar->EditTexto->ChangeValue("zulu");
  bar->Busca();
  EXPECT_EQ(bar->numero, 0);
  EXPECT_EQ(D().GetSelItem(), -1);
  D().BuscarCerrar();
  EXPECT_FALSE(bar->IsShown());
  for (int i = 0; i < 3; i++) EXPECT_EQ(ruta->GetSubObjeto(i)->flags & 0x04, 0) << i;
}

TEST_F(ListasPanel, DeletingTheRouteClosesThePanelAtTheNextNotice) {
  panel->Datos_Modificados(nullptr);
  EXPECT_FALSE(cerrado);
  ASSERT_TRUE(v.comun.Elimina_Objeto(*ruta, false));
  panel->Datos_Modificados(nullptr);
  EXPECT_TRUE(cerrado);
}

TEST_F(ListasPanel, HiddenValuesNeverReachCellsOrTheSearch) {
  const TEnumCampo oculto = RegistraCampo("ListaClave", "Key", (TEnumTipoMagnitudes)100, -1);
  ASSERT_EQ((int)Magnitud_Campo(oculto), 100);
  Caja_Listas caja;
  caja.hijos.Anyade(*new HijoSecreto("uno", &caja));
  TCampos campos;
  campos.Anyade(oculto);
  panel->Activa(&caja, 0, &v.visor, &campos);
  ASSERT_EQ(D().filas.Numero(), 1);
  EXPECT_EQ(Celda(0).find("clave"), std::string::npos);
  int n = 0, encontrado = 0;
  D().BuscarTexto(DString("clave"), n, encontrado, false, 0);
  EXPECT_EQ(n, 0);
  panel->datos.fuente = nullptr;  // the box goes before the panel
}

}  // namespace

namespace {
std::vector<int> Comandas_Listas(const TVectorComandas& menu) {
  std::vector<int> r;
  for (int i = 0; i < menu.Numero(); i++)
    if (menu.Existe(i)) r.push_back(menu[i].comanda);
  return r;
}

TEST_F(ListasPanel, RoutePopupOffersTheWaypointCommandsOnARowAndTheListOnesAlways) {
  TVectorComandas fuera;
  EXPECT_TRUE(D().Carga_Menu_Popup(fuera, true, 0));
  EXPECT_EQ(Comandas_Listas(fuera), (std::vector<int>{505, 10, 137, 1660}));

  TElementoGPS* w = ruta->GetSubObjeto(0);
  v.datos.SetElemSelect(w);
  v.datos.Multiple().seleccionados.Anyade(*w);
  TVectorComandas fila;
  D().Carga_Menu_Popup(fila, false, 1);
  EXPECT_EQ(Comandas_Listas(fila), (std::vector<int>{151, 452, 454, 123, 505, 10, 137, 1660}));
  // A read-only waypoint cannot be deleted from here.
  w->flags |= 0x10;
  TVectorComandas solo;
  D().Carga_Menu_Popup(solo, false, 1);
  EXPECT_EQ(Comandas_Listas(solo), (std::vector<int>{151, 454, 123, 505, 10, 137, 1660}));
  v.datos.Multiple().seleccionados.Vacia(false);
  v.datos.SetElemSelect(nullptr);
}
}  // namespace

namespace {
TEST_F(ListasPanel, ADoubleClickOnTheSelectedRowEditsTheCellInPlace) {
  auto* f = dynamic_cast<TFrame_Listas*>(panel->Form());
  ASSERT_NE(f, nullptr);
  const TPropertyTable2D_QRB& t = D().tabla;
  const TPointIG celda = raton_prueba::Celda(t, 0, 0);
  raton_prueba::Evento(f->Tabla(), wxEVT_LEFT_DCLICK, celda);
  EXPECT_FALSE(f->Editor_Activo());  // no row selected yet
  raton_prueba::Clic(f->Tabla(), celda);
  raton_prueba::Evento(f->Tabla(), wxEVT_LEFT_DCLICK, celda);
  EXPECT_TRUE(f->Editor_Activo());
  // While it edits, the keys are the editor's.
  EXPECT_FALSE(panel->ExecKeyDownUp(40, true));
}
}  // namespace
