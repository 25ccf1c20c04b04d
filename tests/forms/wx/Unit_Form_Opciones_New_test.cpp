// The options window from its layout on the shipped options tree: the tree with its root
// beside the properties of the chosen page, a page asked for shown alone, ReInit rebuilding
// from the root; and the datum list and about box the same commands reach.
#include "forms/wx/Unit_Form_Opciones_New.h"

#include <gtest/gtest.h>
#include <wx/treectrl.h>
#include <wx/generic/treectlg.h>
#include <wx/listctrl.h>

#include <memory>
#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/opciones/manager_config.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/visor/fabrica_opciones.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "forms/comun/tcFrame_Arbol.h"
#include "forms/comun/tcFrame_Propiedades.h"
#include "forms/wx/Unit_Form_Lista_Datums.h"
#include "forms/wx/wx_vcl_StringGrid.h"
#include "forms/wx/Unit_Form_YoAbout.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

class FormOpciones : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    app = TStringNomFitx::Ret_Path_AppData().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Enlaza_Opciones_Visor();
    // The viewers' notes go to a log of the test, not to the program's main log.
    antes = TRegistra::Comun();
    log = std::make_unique<TRegistra>(dir.file("log.txt").c_str(), true, true);
    TRegistra::SetComun(log.get());
    listo = true;
  }
  void TearDown() override {
    if (!listo) return;
    TRegistra::SetComun(antes);
    // Later viewers of the run make no options tree of their own.
    Enlaza_Fabrica_Opciones(nullptr);
    TForm::Vacia_Resultados_Modales();
    // The datum table's loader moves the application-data folder; both come back as they were.
    TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
    TStringNomFitx::Set_this_Path_Exe(exe.empty() ? "" : (exe + "/x").c_str());
  }
  std::string exe, app;
  bool listo = false;
  varno_test::TempDir dir;
  std::unique_ptr<TRegistra> log;
  TRegistra* antes = nullptr;
};

TEST_F(FormOpciones, TheTreeOfTheOptionsRootOrOnePageAlone) {
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TConfigManagerMain* raiz = visor.GetConfigManagerMain(true);
  ASSERT_NE(raiz, nullptr);
  ASSERT_GT(raiz->paginas.Numero(), 2);
  struct Caso {
    const char* pagina;
    bool con_arbol;
    const char* id;  // of the page shown, "" for the first page
  } const casos[] = {
      {nullptr, true, ""},
      {"", true, ""},
      {"GPS", false, "GPS"},
      {"3dlandscapes", false, "3dlandscapes"},
      {"no-such-page", true, ""},
  };
  TConfigManager* primera = &raiz->paginas[raiz->paginas.Origen()];
  for (const Caso& k : casos) {
    bool visto = false;
    TForm::Encola_Resultado_Modal(1, [&](TForm& f) {
      visto = true;
      auto& o = dynamic_cast<TForm_Opciones_New&>(f);
      EXPECT_EQ(Form_Opciones_New, &o);
      EXPECT_EQ(o.Con_Arbol(), k.con_arbol);
      auto* pagina = dynamic_cast<TConfigManager*>(o.Pagina());
      ASSERT_NE(pagina, nullptr);
      // The whole tree opens on its first page, with the page chosen in the tree.
      EXPECT_EQ(std::string(pagina->id.c_str()), *k.id ? k.id : primera->id.c_str());
      if (!*k.id) {
        EXPECT_EQ(pagina, primera);
        EXPECT_EQ(o.Arbol().GetElementoGPS(o.Arbol().Arbol()->GetSelection()), primera);
      }
      EXPECT_EQ(o.Propiedades().GetElem(), o.Pagina());
      wxGenericTreeCtrl* a = o.Arbol().Arbol();
      ASSERT_NE(a, nullptr);
      // The root carries the options root, one selection, its pages below it.
      EXPECT_FALSE(a->HasFlag(wxTR_MULTIPLE));
      EXPECT_EQ(o.Arbol().GetElementoGPS(a->GetRootItem()), raiz);
      EXPECT_EQ((int)a->GetChildrenCount(a->GetRootItem(), false), raiz->paginas.Numero());
      EXPECT_FALSE(o.Arbol().use_icons);
      EXPECT_EQ(o.Arbol().visor, nullptr);
      if (k.con_arbol) {
        // Choosing a page in the tree shows its options.
        wxTreeItemIdValue c;
        wxTreeItemId n = a->GetFirstChild(a->GetRootItem(), c);
        a->SelectItem(n);
        EXPECT_EQ(o.Pagina(), o.Arbol().GetElementoGPS(n));
        EXPECT_EQ(o.Propiedades().GetElem(), o.Pagina());
        // ReInit builds the tree again from the root.
        const int antes = o.Arbol().regeneraciones;
        o.ReInit();
        EXPECT_EQ(o.Arbol().regeneraciones, antes + 1);
        EXPECT_EQ(o.Pagina(), primera);
        // Choosing the tree's root keeps the page shown.
        wxTreeItemIdValue c2;
        a->GetFirstChild(a->GetRootItem(), c2);
        wxTreeItemId segunda = a->GetNextChild(a->GetRootItem(), c2);
        a->SelectItem(segunda);
        TElementoGPS* vista = o.Pagina();
        EXPECT_NE(vista, primera);
        a->SelectItem(a->GetRootItem());
        EXPECT_EQ(o.Pagina(), vista);
        EXPECT_EQ(o.Propiedades().GetElem(), vista);
      }
    });
    EXPECT_EQ(TForm_Opciones_New::Ejecuta(propio.get(), k.pagina), 1) << (k.pagina ? k.pagina : "(null)");
    EXPECT_TRUE(visto);
    EXPECT_EQ(Form_Opciones_New, nullptr);
  }
}

TEST_F(FormOpciones, TheCommandsReachTheWindowsThroughTheBoundHooks) {
  Carga_Tabla_Datums();
  Enlaza_Dialogos_Opciones_Wx();
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  std::string vistos;
  TForm::Encola_Resultado_Modal(1, [&](TForm& f) {
    if (auto* o = dynamic_cast<TForm_Opciones_New*>(&f)) vistos += std::string("opciones:") + (o->Con_Arbol() ? "tree " : "page ");
  });
  TForm::Encola_Resultado_Modal(1, [&](TForm& f) {
    auto* d = dynamic_cast<TForm_Lista_Datums*>(&f);
    ASSERT_NE(d, nullptr);
    vistos += "datums:" + std::to_string((int)d->StringGridDatums->RowCount - 1) + " ";
    EXPECT_EQ(std::string(d->StringGridDatums->Cells[0][1].c_str()), Datums[0].nombre.c_str());
  });
  TForm::Encola_Resultado_Modal(1, [&](TForm& f) {
    auto* a = dynamic_cast<TForm_YoAbout*>(&f);
    ASSERT_NE(a, nullptr);
    DString v;
    GetSWVersion(v);
    EXPECT_NE(std::string(a->Texto_Version().c_str()).find(v.c_str()), std::string::npos);
    EXPECT_NE(a->GetTitle().ToStdString().find(a->Texto_Nombre().c_str()), std::string::npos);
    vistos += "about";
  });
  visor.Ejecuta_Comanda(Command_Archivo_Opciones_GPS, false, nullptr, -1);
  visor.Ejecuta_Comanda(Command_Options_List_of_Datums, false, nullptr, -1);
  visor.Ejecuta_Comanda(Command_Ayuda_About, false, nullptr, -1);
  EXPECT_EQ(vistos, "opciones:page datums:" + std::to_string(Datums.Numero()) + " about");
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0);
  TEnlacesVisor::Enlaza_Dialogos_Opciones(TEnlacesVisor::TDialogosOpciones{});
}

}  // namespace
