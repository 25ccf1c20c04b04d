// The command editor from its layout: the kind's offer under "All Commands" and its filter,
// a command added to and removed from a vector, saved to its file and read back, and the
// modal editor that hands the edited vector to the program.
#include "forms/wx/Unit_Frame_Opciones_Teclas.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/treectrl.h>
#include <wx/generic/treectlg.h>
#include <wx/listbox.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/comandas/Lista_comandas.h"
#include "MotorVarno/comandas/comandas.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

std::vector<int> Comandas(const TVectorComandas& v) {
  std::vector<int> r;
  for (int i = 0; i < v.Numero(); i++)
    if (v.Existe(i)) r.push_back(v[i].comanda);
  return r;
}

std::vector<std::string> Ofertas(wxGenericTreeCtrl* a) {
  std::vector<std::string> r;
  wxTreeItemIdValue c;
  for (wxTreeItemId n = a->GetFirstChild(a->GetRootItem(), c); n.IsOk(); n = a->GetNextChild(a->GetRootItem(), c))
    r.push_back(a->GetItemText(n).ToStdString());
  return r;
}

// The main tool bar's vector pointed at a file of the test with two commands; name and items
// come back afterwards.
class EditorComandas : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    nombre = v.NomFitx;
    items.Anyade_Vector_Copia(v);
    v.Vacia();
    v.NomFitx = dir.file("buttonsL.cxml").c_str();
    v.Anyade_Comanda(101);
    v.Anyade_Comanda(102);
    ventana = new wxFrame(nullptr, wxID_ANY, "editor");
    listo = true;
  }
  void TearDown() override {
    if (!listo) return;
    TForm::Vacia_Resultados_Modales();
    ventana->Destroy();
    v.Vacia();
    v.Anyade_Vector_Copia(items);
    v.NomFitx = nombre;
    // Back as it was, unset included.
    TStringNomFitx::Set_this_Path_Exe(exe.empty() ? "" : (exe + "/x").c_str());
  }
  varno_test::TempDir dir;
  TVectorComandas& v = CjtoComandas_Botones;
  TVectorComandas items;
  TStringNomFitx nombre;
  std::string exe;
  wxFrame* ventana = nullptr;
  bool listo = false;
};

TEST_F(EditorComandas, TheOfferIsTheKindsCatalogueNarrowedByTheFilter) {
  bool cambiado = false;
  auto* f = new TFrame_Opciones_Teclas(ventana, 0, cambiado, 0);
  ASSERT_NE(f->Disponibles(), nullptr);
  EXPECT_EQ(f->Disponibles()->GetItemText(f->Disponibles()->GetRootItem()).ToStdString(), "All Commands");
  const std::vector<std::string> todas = Ofertas(f->Disponibles());
  TListaTodasComandas catalogo;
  catalogo.Set_Comandas(TipoComandas_ToolBar);
  ASSERT_EQ((int)todas.size(), catalogo.Numero());
  DString primero;
  NomComanda(catalogo[0], primero, nullptr);
  EXPECT_EQ(todas[0], primero.c_str());

  ASSERT_NE(f->Filtro(), nullptr);
  f->Filtro()->SetValue("ZOOM");
  f->Actu_Disponibles();
  const std::vector<std::string> zoom = Ofertas(f->Disponibles());
  EXPECT_FALSE(zoom.empty());
  EXPECT_LT(zoom.size(), todas.size());
  for (std::string s : zoom) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    EXPECT_NE(s.find("zoom"), std::string::npos) << s;
  }
  f->Filtro()->SetValue("no command is named like this");
  f->Actu_Disponibles();
  EXPECT_TRUE(Ofertas(f->Disponibles()).empty());
  // The caption names the kind.
  DString titulo, esperado;
  f->GetNom(titulo);
  Nom_Tipo_Comanda(0, esperado);
  EXPECT_EQ(std::string(titulo.c_str()), esperado.c_str());
  EXPECT_FALSE(cambiado);
}

TEST_F(EditorComandas, AddedAndRemovedCommandsAreSavedAndReadBack) {
  bool cambiado = false;
  auto* f = new TFrame_Opciones_Teclas(ventana, 0, cambiado, 0);
  TListaTodasComandas catalogo;
  catalogo.Set_Comandas(TipoComandas_ToolBar);
  const int nueva = catalogo[catalogo.Numero() - 1];
  ASSERT_TRUE(f->Selecciona_Disponible(nueva));
  // After the chosen item, or at the end with none chosen.
  f->Lista()->SetSelection(0);
  f->ButtonAnyadirClick(nullptr);
  EXPECT_TRUE(cambiado);
  EXPECT_EQ(Comandas(f->Editado()), (std::vector<int>{101, nueva, 102}));
  EXPECT_EQ(f->Lista()->GetCount(), 3u);
  // The program's vector waits for the editor to be read.
  EXPECT_EQ(Comandas(v), (std::vector<int>{101, 102}));

  f->ButtonGuardarClick(nullptr);
  EXPECT_EQ(Comandas(v), (std::vector<int>{101, nueva, 102}));
  TVectorComandas leido;
  DString error;
  ASSERT_TRUE(leido.Lee(TStringNomFitx(dir.file("buttonsL.cxml").c_str()), error)) << error.c_str();
  EXPECT_EQ(Comandas(leido), (std::vector<int>{101, nueva, 102}));

  f->Lista()->SetSelection(0);
  f->ButtonQuitarClick(nullptr);
  // Nothing chosen: nothing goes.
  f->Lista()->SetSelection(wxNOT_FOUND);
  EXPECT_FALSE(f->Quita_Seleccionado());
  f->ButtonGuardarClick(nullptr);
  ASSERT_TRUE(leido.Lee(TStringNomFitx(dir.file("buttonsL.cxml").c_str()), error)) << error.c_str();
  EXPECT_EQ(Comandas(leido), (std::vector<int>{nueva, 102}));
  // The offer's own node adds nothing.
  f->Disponibles()->SelectItem(f->Disponibles()->GetRootItem());
  EXPECT_FALSE(f->Anyade_Seleccionado());
}

TEST_F(EditorComandas, TheModalEditorHandsTheEditedVectorToTheProgram) {
  struct Caso {
    int resultado;
    bool anyade;
    bool cambiado;
    std::vector<int> queda;
  };
  const Caso casos[] = {
      {1, true, true, {101, 102, 103}},
      {2, false, false, {101, 102, 103}},
  };
  for (const Caso& k : casos) {
    std::string titulo;
    TForm::Encola_Resultado_Modal(k.resultado, [&](TForm& host) {
      titulo = host.GetTitle().ToStdString();
      for (wxWindow* w : host.GetChildren())
        if (auto* f = dynamic_cast<TFrame_Opciones_Teclas*>(w)) {
          f->Lista()->SetSelection(wxNOT_FOUND);
          if (k.anyade && f->Selecciona_Disponible(103)) f->Anyade_Seleccionado();
        }
    });
    EXPECT_EQ(Ejecuta_Editor_Comandas(0), k.cambiado);
    EXPECT_EQ(Comandas(v), k.queda);
    DString esperado;
    Nom_Tipo_Comanda(0, esperado);
    EXPECT_EQ(titulo, esperado.c_str());
  }
  // A kind without a vector opens nothing.
  EXPECT_FALSE(Ejecuta_Editor_Comandas(21));
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0);
}

}  // namespace
