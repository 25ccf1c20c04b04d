// The waypoint-file list's own commands in a real window under xvfb-run: properties of
// several selected waypoints change only those of the multiple selection and only on OK;
// import appends the waypoints of a picked file; export writes copies of the selection.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_Frame_Listas.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// Answer of the faked file dialog: a path means the user picked it, an empty string means cancel.
// It sits at namespace scope because the dialog callback is a lambda without captures.
std::string elegido;
// Result of the faked properties dialog. The fake edits the element it is given before returning
// this, so false shows that an edit already made on that element is dropped.
bool aceptar_props = false;
std::string nombre_proxy;

class ListaWaypoints : public ::testing::Test {
 protected:
  // Each global setting is saved before it is replaced, and the column setting is in place before
  // the panel is built and activated.
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    campos_antes = Config.campos.Campos_Lista_Waypoints.c_str();
    // Opening and saving list the files among the recent ones: put back afterwards.
    for (TConfigRecent* r : Recientes()) recientes_antes.push_back(r->Texto().c_str());
    Config.campos.Campos_Lista_Waypoints = "701,";
    Enlaza_Frame_Listas();
    marco = new wxFrame(nullptr, wxID_ANY, "wpts", wxDefaultPosition, wxSize(500, 300));
    panel = new TCFrame_Listas;
    panel->Create(marco);
    panel->Construct();
    marco->Show();
    fichero = new TBalizas(nullptr);
    fichero->nombre = dir.file("w.wpt").c_str();
    int k = 0;
    for (const char* n : {"alfa", "bravo", "charlie"}) {
      auto* w = new TBaliza(fichero);
      w->SetSubString(TBaliza::TXT_NOMBRE, n);
      w->posicion.lat = TPuntoCoord::Codifica(41.0 + 0.01 * k);
      // The increment sits in the longitude line, so both coordinates of a waypoint use the same
      // k: bravo gets 41.01 and 2.01, charlie 41.02 and 2.02.
      w->posicion.lon = TPuntoCoord::Codifica(2.0 + 0.01 * k++);
      fichero->Anyade(*w, -1, false);
    }
    ASSERT_TRUE(v.datos.Anyade_Objeto(*fichero));
    panel->Activa(fichero, 0, &v.visor, nullptr);
    // Stands in for the properties dialog: it records the name of the one element it receives and
    // sets a symbol on it, whether or not the edit is then accepted.
    v.escritorio.fn_Muestra_Propiedades = [](void*, TElementoGPS* e, bool, TEnumCampo, bool, const char*) {
      auto* w = static_cast<TBaliza*>(e);
      nombre_proxy = w->Nombre();
      w->SetSubString(TBaliza::TXT_SIMBOLO, "flag");
      return aceptar_props;
    };
    // The callback returns 1 for a cancel too; the user's choice travels in p.aceptado.
    NomArchivos_SetCallbackFileOpen(
        [](void*, TOpenFileNameVarno& p) {
          p.aceptado = !elegido.empty();
          p.nombre = elegido.c_str();
          return 1;
        },
        nullptr);
  }
  // The dialog callback is removed even when SetUp stopped before creating the frame; the rest
  // needs marco. The panel is deleted before the frame it was created in.
  void TearDown() override {
    NomArchivos_SetCallbackFileOpen(nullptr, nullptr);
    if (!marco) return;
    delete panel;
    marco->Destroy();
    Config.campos.Campos_Lista_Waypoints = campos_antes.c_str();
    // Saved texts are matched by index, so Recientes() must keep returning its entries in the same
    // order.
    for (size_t i = 0; i < recientes_antes.size(); i++) Recientes()[i]->Set_Texto(recientes_antes[i].c_str());
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  static std::vector<TConfigRecent*> Recientes() { return {&Config.files.RecentFiles.recent, &Config.files.Recent_Wpts}; }
  TFrameListasDatos& D() { return panel->datos; }
  // Rows are selected in the order given, and the export test relies on that order.
  void Selecciona(std::initializer_list<int> filas) {
    D().tabla.Clear_Seleccion();
    for (int f : filas) D().tabla.Selecciona(f);
  }
  // A waypoint without a symbol may give a null pointer, which would be invalid for std::string.
  std::string Simbolo(int i) {
    const char* s = (*fichero)[i].GetSubString(TBaliza::TXT_SIMBOLO);
    return s ? s : "";
  }

  varno_test::TempDir dir;
  std::string campos_antes, exe_antes;
  std::vector<std::string> recientes_antes;
  visor_prueba::Visor v;
  wxFrame* marco = nullptr;
  TCFrame_Listas* panel = nullptr;
  TBalizas* fichero = nullptr;
};

TEST_F(ListaWaypoints, PropertiesOfSeveralChangeOnlyTheMultipleSelectionAndOnlyOnOk) {
  ASSERT_EQ(D().filas.Numero(), 3);
  Selecciona({0, 2});
  // Rows 0 and 2 are selected in the list but only alfa is in the multiple selection, so the two
  // sets can be told apart.
  v.datos.Multiple().seleccionados.Anyade((*fichero)[0]);
  // Cleared after the setup, so that the later checks see only what the command does. The cast is
  // there because ~ yields an int.
  fichero->flags &= (uint8_t)~FLAG_ELEM_MODIFICADO;
  const int avisos = v.escritorio.avisos_modificados;

  aceptar_props = false;  // cancelled: nothing changes
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Popup_Vistas_Ver_Propiedades, nullptr));
  EXPECT_EQ(nombre_proxy, "alfa,charlie");
  for (int i = 0; i < 3; i++) EXPECT_EQ(Simbolo(i), "") << i;
  EXPECT_FALSE(fichero->Modificado());

  aceptar_props = true;
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Popup_Vistas_Ver_Propiedades, nullptr));
  EXPECT_EQ(Simbolo(0), "flag");
  EXPECT_EQ(Simbolo(1), "");
  EXPECT_EQ(Simbolo(2), "");  // selected in the list, not in the multiple selection
  EXPECT_TRUE(fichero->Modificado());
  // The count was taken before the cancelled run, so both runs together sent a single notice.
  EXPECT_EQ(v.escritorio.avisos_modificados, avisos + 1);
  v.datos.Multiple().seleccionados.Vacia(false);
}

TEST_F(ListaWaypoints, ExportWritesTheSelectionAndImportAppendsAPickedFile) {
  // Selected against file order, so the file read back must start with charlie, not alfa.
  Selecciona({2, 0});
  elegido = dir.file("sel.wpt");
  // In this list the Ocultar command exports the selection, and Mostrar below imports.
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Waypoints_Ocultar, nullptr));
  TBalizas leido(nullptr);
  DString error;
  ASSERT_TRUE(leido.Lee(TStringNomFitx(elegido.c_str()), error, nullptr)) << error.c_str();
  ASSERT_EQ(leido.Numero(), 2);
  EXPECT_STREQ(leido[0].Nombre(), "charlie");
  EXPECT_STREQ(leido[1].Nombre(), "alfa");

  elegido = "";  // cancelled: nothing appended
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Waypoints_Mostrar, nullptr));
  EXPECT_EQ(fichero->Numero(), 3);
  elegido = dir.file("sel.wpt");
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Waypoints_Mostrar, nullptr));
  // Three waypoints plus the two exported ones; the imported pair takes indices 3 and 4 in the
  // order of the file.
  ASSERT_EQ(fichero->Numero(), 5);
  EXPECT_STREQ((*fichero)[3].Nombre(), "charlie");
  EXPECT_EQ(D().filas.Numero(), 5);
  elegido = "";
}

}  // namespace

namespace {
std::string caja_texto;
// -1 means that no message box has appeared since the last reset.
int caja_flags = -1;

TEST_F(ListaWaypoints, ExportAsWebPageAsksANameAndShowsAFailureInAnErrorBox) {
  Application_MessageBox_Guion(
      [](void*, const char* texto, const char*, int flags) {
        caja_texto = texto ? texto : "";
        caja_flags = flags;
        return 1;
      },
      nullptr);
  elegido = "";  // cancelled: no page, no box
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Archivo_Guardar_Tracks_Web, nullptr));
  EXPECT_EQ(caja_flags, -1);
  // The dialog is accepted here, but the folder does not exist, so the failure comes from writing
  // the page.
  elegido = dir.file("no/such/folder/page.html");
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Archivo_Guardar_Tracks_Web, nullptr));
  EXPECT_EQ(caja_flags, 16);
  EXPECT_NE(caja_texto.find("page.html"), std::string::npos) << caja_texto;
  // Reset so that the successful export below can show it opened no box.
  caja_flags = -1;
  elegido = dir.file("page.html");
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Archivo_Guardar_Tracks_Web, nullptr));
  EXPECT_EQ(caja_flags, -1);
  // The test selects no row itself, yet bravo appears in the page.
  EXPECT_NE(varno_test::ReadFile(elegido).find("&nbsp;bravo</td>"), std::string::npos);
  // The box callback is global and would otherwise stay installed for later tests.
  Application_MessageBox_Guion(nullptr, nullptr);
  elegido = "";
}
}  // namespace
