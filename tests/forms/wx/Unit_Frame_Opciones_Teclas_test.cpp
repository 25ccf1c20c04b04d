// The command editor from its layout: the kind's offer under "All Commands" and its filter,
// a command added to and removed from a vector, saved to its file and read back, the modal
// editor that hands the edited vector to the program, repeated commands, submenu moves, key
// maps through the key dialog, and the key codes and their names.
#include "forms/wx/Unit_Frame_Opciones_Teclas.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/treectrl.h>
#include <wx/generic/treectlg.h>
#include <wx/defs.h>
#include <wx/event.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/comandas/Lista_comandas.h"
#include "MotorVarno/comandas/comandas.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/Unit_Form_Seleccionar_Tecla.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// Lists the command numbers of one level only. Empty slots are skipped and a submenu appears as -1
// without its contents, which have to be listed with a call of their own.
std::vector<int> Comandas(const TVectorComandas& v) {
  std::vector<int> r;
  for (int i = 0; i < v.Numero(); i++)
    if (v.Existe(i)) r.push_back(v[i].comanda);
  return r;
}

// Texts of the root's direct children, in tree order. The same cookie has to go through the first
// and the next calls, as it holds the place in the walk.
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
    // Name and items are copied before the vector is emptied, because v is the program's own
    // vector and TearDown has to give it back.
    nombre = v.NomFitx;
    items.Anyade_Vector_Copia(v);
    v.Vacia();
    // With the name pointing into the temporary folder, a save from the editor cannot reach the
    // user's tool bar file.
    v.NomFitx = dir.file("buttonsL.cxml").c_str();
    // These two are commands 101 and 102 in the lists the tests expect.
    v.Anyade_Comanda(Command_Vistas_ZoomDins);
    v.Anyade_Comanda(Command_Vistas_ZoomFora);
    ventana = new wxFrame(nullptr, wxID_ANY, "editor");
    // Set last, so TearDown restores only what a complete SetUp has changed.
    listo = true;
  }
  void TearDown() override {
    if (!listo) return;
    // Drops modal answers that a failed test left queued, which the next test's dialog would
    // otherwise take.
    TForm::Vacia_Resultados_Modales();
    ventana->Destroy();
    v.Vacia();
    v.Anyade_Vector_Copia(items);
    v.NomFitx = nombre;
    // Back as it was, unset included.
    TStringNomFitx::Set_this_Path_Exe(exe.empty() ? "" : (exe + "/x").c_str());
  }
  varno_test::TempDir dir;
  // A reference to the global vector, not a copy: every change through v is seen by the program.
  TVectorComandas& v = CjtoComandas_Botones;
  TVectorComandas items;
  TStringNomFitx nombre;
  std::string exe;
  wxFrame* ventana = nullptr;
  bool listo = false;
};

TEST_F(EditorComandas, TheOfferIsTheKindsCatalogueNarrowedByTheFilter) {
  bool cambiado = false;
  // The first number is the kind of command list, 0 being the tool bar. The frame keeps cambiado
  // by reference and sets it on the first edit; the window owns the frame, so the tests do not
  // delete it.
  auto* f = new TFrame_Opciones_Teclas(ventana, 0, cambiado, 0);
  ASSERT_NE(f->Disponibles(), nullptr);
  EXPECT_EQ(f->Disponibles()->GetItemText(f->Disponibles()->GetRootItem()).ToStdString(), "All Commands");
  const std::vector<std::string> todas = Ofertas(f->Disponibles());
  TListaTodasComandas catalogo;
  // The catalogue is built again apart from the frame, so the tree is compared with the source and
  // not with itself.
  catalogo.Set_Comandas(TipoComandas_ToolBar);
  ASSERT_EQ((int)todas.size(), catalogo.Numero());
  DString primero;
  NomComanda(catalogo[0], primero, nullptr);
  EXPECT_EQ(todas[0], primero.c_str());

  ASSERT_NE(f->Filtro(), nullptr);
  // Typed in capitals while the names are lowered below, so the match must ignore case.
  f->Filtro()->SetValue("ZOOM");
  f->Actu_Disponibles();
  const std::vector<std::string> zoom = Ofertas(f->Disponibles());
  EXPECT_FALSE(zoom.empty());
  EXPECT_LT(zoom.size(), todas.size());
  for (std::string s : zoom) {
    // The unsigned char matters: tolower is undefined for a negative char, which an accented
    // letter may be.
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
  // Looking and filtering are not edits, so the flag stays down.
  EXPECT_FALSE(cambiado);
}

TEST_F(EditorComandas, AddedAndRemovedCommandsAreSavedAndReadBack) {
  bool cambiado = false;
  auto* f = new TFrame_Opciones_Teclas(ventana, 0, cambiado, 0);
  TListaTodasComandas catalogo;
  catalogo.Set_Comandas(TipoComandas_ToolBar);
  // Taken from the end of the catalogue, so the test needs no fixed number for the new command.
  const int nueva = catalogo[catalogo.Numero() - 1];
  ASSERT_TRUE(f->Selecciona_Disponible(nueva));
  // Before the chosen entry, or at the end with none chosen.
  f->Selecciona(&f->Editado()[1]);
  f->ButtonAnyadirClick(nullptr);
  EXPECT_TRUE(cambiado);
  EXPECT_EQ(Comandas(f->Editado()), (std::vector<int>{101, nueva, 102}));
  EXPECT_EQ(f->Botones()->GetChildrenCount(f->Botones()->GetRootItem()), 3u);
  // The program's vector waits for the editor to be read.
  EXPECT_EQ(Comandas(v), (std::vector<int>{101, 102}));

  f->ButtonGuardarClick(nullptr);
  EXPECT_EQ(Comandas(v), (std::vector<int>{101, nueva, 102}));
  TVectorComandas leido;
  DString error;
  ASSERT_TRUE(leido.Lee(TStringNomFitx(dir.file("buttonsL.cxml").c_str()), error)) << error.c_str();
  EXPECT_EQ(Comandas(leido), (std::vector<int>{101, nueva, 102}));

  // The last entry removed, the one before it is chosen.
  f->Selecciona(&f->Editado()[2]);
  f->ButtonQuitarClick(nullptr);
  EXPECT_EQ(f->GetSelectedItem(), &f->Editado()[1]);
  f->Selecciona(&f->Editado()[0]);
  f->ButtonQuitarClick(nullptr);
  // Nothing chosen: nothing goes.
  f->Selecciona(nullptr);
  EXPECT_FALSE(f->Quita_Seleccionado());
  f->ButtonGuardarClick(nullptr);
  // leido already holds three entries from the first read; finding one shows that Lee replaces the
  // contents.
  ASSERT_TRUE(leido.Lee(TStringNomFitx(dir.file("buttonsL.cxml").c_str()), error)) << error.c_str();
  EXPECT_EQ(Comandas(leido), (std::vector<int>{nueva}));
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
  // The cases run in order on the same vector: the second is cancelled and still finds the 103
  // that the first one added.
  const Caso casos[] = {
      {1, true, true, {101, 102, 103}},
      {2, false, false, {101, 102, 103}},
  };
  for (const Caso& k : casos) {
    std::string titulo;
    // Queues the answer for the next modal form together with a script that runs on it, in place
    // of a user. The title is copied out there to be compared once the editor has returned.
    TForm::Encola_Resultado_Modal(k.resultado, [&](TForm& host) {
      titulo = host.GetTitle().ToStdString();
      for (wxWindow* w : host.GetChildren())
        if (auto* f = dynamic_cast<TFrame_Opciones_Teclas*>(w)) {
          // With nothing chosen the command goes to the end, hence 103 last.
          f->Selecciona(nullptr);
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
  // Both queued answers were used, one for each case, and the kind without a vector asked for
  // none.
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0);
}

std::vector<std::string> avisos_teclas;

int Anota_Aviso(void*, const char* texto, const char*, int) {
  avisos_teclas.push_back(texto);
  return 1;
}

// Another global vector pointed at a file of the test; its items and name come back.
struct VectorPrestado {
  // Name and target are copied in the initialiser list, before the body overwrites them.
  VectorPrestado(TVectorComandas& v, const std::string& fichero) : v(v), nombre(v.NomFitx), objetivo(v.objetivo) {
    guardado.Anyade_Vector_Copia(v);
    v.Vacia();
    v.NomFitx = fichero.c_str();
    v.objetivo = 0;
  }
  ~VectorPrestado() {
    v.Vacia();
    v.Anyade_Vector_Copia(guardado);
    v.NomFitx = nombre;
    v.objetivo = objetivo;
  }
  TVectorComandas& v;
  TVectorComandas guardado;
  TStringNomFitx nombre;
  int objetivo;
};

TEST(TeclasComandas, KeyCodesAreVirtualKeysNamedAsAccelerators) {
  VARNO_REQUIRE_WX();
  struct Caso {
    int wx, mods, tecla;
    const char* texto;
  };
  // The low byte is the key and the bits above it the modifiers: 0x4000 Ctrl, 0x2000 Shift, 0x8000
  // Alt. F5 is 0x74, so Ctrl+Shift+F5 is 0x6074. A small letter gives the code of its capital,
  // 0x41 for 'a'.
  const Caso casos[] = {
      {WXK_F5, wxMOD_CONTROL | wxMOD_SHIFT, 0x6074, "Ctrl+Shift+F5"},
      {'a', 0, 0x41, "A"},
      {'7', wxMOD_ALT, 0x8037, "Alt+7"},
      {WXK_RETURN, 0, 13, "Enter"},
      {WXK_LEFT, wxMOD_SHIFT, 0x2025, "Shift+Left"},
      {WXK_NUMPAD3, 0, 0x63, "KP_3"},
      {',', wxMOD_CONTROL, 0x40BC, "Ctrl+,"},
  };
  for (const Caso& k : casos) {
    EXPECT_EQ(Tecla_De_wx(k.wx, k.mods), k.tecla) << k.texto;
    EXPECT_STREQ(ShortCutToText(k.tecla).c_str(), k.texto);
    EXPECT_STREQ(Texto_Tecla(k.tecla).c_str(), k.texto);
  }
  // A bare modifier has no code; the handheld buttons have no toolkit key but their own name.
  EXPECT_EQ(Tecla_De_wx(WXK_SHIFT, wxMOD_SHIFT), 0);
  EXPECT_EQ(Tecla_De_wx(WXK_CONTROL, wxMOD_CONTROL), 0);
  EXPECT_STREQ(ShortCutToText(195).c_str(), "");
  // The handheld buttons count up from 192: button 3 is 195 and button 6 is 198.
  EXPECT_STREQ(Texto_Tecla(195).c_str(), "VK_APP3");
  EXPECT_STREQ(Texto_Tecla(198).c_str(), "VK_APP6");
  EXPECT_STREQ(ShortCutToText(0).c_str(), "");
}

TEST(TeclasComandas, TheKeyDialogTakesPressedKeysAndRefusesUsedOnes) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm::Vacia_Resultados_Modales();
  avisos_teclas.clear();
  Application_MessageBox_Guion(Anota_Aviso, nullptr);
  TForm_Seleccionar_Tecla& f = Form_Seleccionar_Tecla_Crea();
  EXPECT_EQ(&f, Form_Seleccionar_Tecla);
  ASSERT_NE(f.HotKeyTecla, nullptr);
  ASSERT_NE(f.BotonPocket, nullptr);
  f.usadas = {0x41};
  int tecla = 0x42;
  // Starts as true, so the false found later can only come from the script having run.
  bool pocket = true;
  // The key pressed in the field, a used key refused with the dialog left open, then OK.
  TForm::Encola_Resultado_Modal(1, [&](TForm&) {
    pocket = f.BotonPocket->IsShown();
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = WXK_F5;
    e.m_controlDown = e.m_shiftDown = true;
    e.SetEventObject(f.HotKeyTecla);
    f.HotKeyTecla->GetEventHandler()->ProcessEvent(e);
  });
  EXPECT_TRUE(f.Ejecuta("Zoom", &tecla, 0, false));
  EXPECT_EQ(tecla, 0x6074);
  EXPECT_FALSE(pocket);
  EXPECT_EQ(f.HotKeyTecla->GetValue().ToStdString(), "Ctrl+Shift+F5");

  // Cleared because the accepted run left its result there; still 0 after the click means that the
  // dialog was not closed.
  f.ModalResult = 0;
  f.Pon_Tecla(0x41);
  f.BotOkClick(nullptr);
  EXPECT_EQ((int)f.ModalResult, 0);
  ASSERT_EQ(avisos_teclas.size(), 1u);
  EXPECT_EQ(avisos_teclas[0], "Error, This key is in use!.");
  // No key: the dialog stays open without a word.
  f.Pon_Tecla(0);
  f.BotOkClick(nullptr);
  EXPECT_EQ((int)f.ModalResult, 0);
  EXPECT_EQ(avisos_teclas.size(), 1u);

  // A handheld map offers its buttons; cancelling keeps the old key.
  tecla = 13;
  TForm::Encola_Resultado_Modal(2, [&](TForm&) {
    pocket = f.BotonPocket->IsShown();
    f.ClickVKAPPn(3);
    EXPECT_EQ(f.Tecla(), 195);
    EXPECT_EQ(f.BotonPocket->GetLabel().ToStdString(), "VK_APP3");
  });
  // The third argument marks a handheld map, which shows the button for its keys. The field holds
  // 195 when the dialog is cancelled, yet tecla keeps its 13.
  EXPECT_FALSE(f.Ejecuta("Zoom", &tecla, 1, false));
  EXPECT_TRUE(pocket);
  EXPECT_EQ(tecla, 13);
  Application_MessageBox_Guion(nullptr, nullptr);
  TStringNomFitx::Set_this_Path_Exe(exe.empty() ? "" : (exe + "/x").c_str());
}

TEST_F(EditorComandas, RepeatedCommandsAreRefusedSaveTheFreeOnes) {
  avisos_teclas.clear();
  Application_MessageBox_Guion(Anota_Aviso, nullptr);
  bool cambiado = false;
  auto* f = new TFrame_Opciones_Teclas(ventana, 0, cambiado, 0);
  struct Caso {
    int comanda;
    bool entra;
  };
  // 101 and 102 are already in the vector, 10 may be repeated, and 0 is no command and is refused
  // without a message.
  const Caso casos[] = {{101, false}, {102, false}, {10, true}, {10, true}, {0, false}};
  for (const Caso& k : casos) {
    avisos_teclas.clear();
    EXPECT_EQ(f->Selecciona_Item(k.comanda, -1, nullptr), k.entra) << k.comanda;
    // A message is due only when a real command is refused.
    EXPECT_EQ(avisos_teclas.size(), k.entra || k.comanda < 1 ? 0u : 1u) << k.comanda;
    if (!k.entra && !avisos_teclas.empty()) EXPECT_EQ(avisos_teclas[0], "This command was already selected.");
  }
  // More commands that may be repeated. With -1 and no target each goes to the end, so the pairs
  // stay together in the final list.
  for (int libre : {554, 556, 566, 576}) {
    ASSERT_TRUE(f->Selecciona_Item(libre, -1, nullptr)) << libre;
    EXPECT_TRUE(f->Selecciona_Item(libre, -1, nullptr)) << libre;
  }
  EXPECT_EQ(Comandas(f->Editado()), (std::vector<int>{101, 102, 10, 10, 554, 554, 556, 556, 566, 566, 576, 576}));
  Application_MessageBox_Guion(nullptr, nullptr);
}

TEST_F(EditorComandas, ASubmenuNeverMovesIntoItselfAndLeeWritesOnlyChanges) {
  // Kind 5 edits this vector, so it is borrowed before the frame is created and copies it.
  VectorPrestado menu(CjtoComandas_MenuPpal, dir.file("menu.cxml"));
  TVectorComandas& m = CjtoComandas_MenuPpal;
  m.Anyade_Comanda(Command_Vistas_ZoomDins);
  TVectorComandas sub;
  sub.Anyade_Comanda(Command_Vistas_ZoomFora);
  sub.Anyade_Comanda(Command_Vistas_Demora_Distancia);
  m.Anyade_Popup("Sub", sub);
  bool cambiado = false;
  auto* f = new TFrame_Opciones_Teclas(ventana, 5, cambiado, 0);
  // Read unchanged, nothing is written.
  f->Lee();
  EXPECT_FALSE(std::filesystem::exists(dir.file("menu.cxml")));
  const TVectorComandas& e = f->Editado();
  ASSERT_EQ(e.Numero(), 2);
  ASSERT_NE(e[1].submenu, nullptr);
  // Pointers into the edited vector, used only while the moves are refused. After a move that
  // succeeds the entries are reached through e again, as their places have changed.
  const TItemComanda* titulo = &e[1];
  const TItemComanda* hijo = &(*e[1].submenu)[0];
  EXPECT_FALSE(f->Mueve_Nodo(f->Nodo_De(titulo), f->Nodo_De(titulo)));
  // Moving the title onto its own child would hang the submenu inside itself.
  EXPECT_FALSE(f->Mueve_Nodo(f->Nodo_De(titulo), f->Nodo_De(hijo)));
  EXPECT_FALSE(cambiado);
  EXPECT_EQ(Comandas(e), (std::vector<int>{101, -1}));
  // The root moves nothing.
  EXPECT_FALSE(f->Mueve_Nodo(f->Botones()->GetRootItem(), f->Nodo_De(&e[0])));
  // A command dropped on the submenu goes in first; the submenu dropped on a plain entry goes
  // before it.
  EXPECT_TRUE(f->Mueve_Nodo(f->Nodo_De(&e[0]), f->Nodo_De(titulo)));
  ASSERT_EQ(e.Numero(), 1);
  EXPECT_EQ(Comandas(*e[0].submenu), (std::vector<int>{101, 102, 103}));
  EXPECT_TRUE(cambiado);
  // An invalid target stands for no entry: 103 leaves the submenu and goes to the end of the top
  // level.
  EXPECT_TRUE(f->Mueve_Nodo(f->Nodo_De(&(*e[0].submenu)[2]), wxTreeItemId()));
  EXPECT_EQ(Comandas(e), (std::vector<int>{-1, 103}));
  f->Lee();
  TVectorComandas leido;
  DString error;
  ASSERT_TRUE(leido.Lee(TStringNomFitx(dir.file("menu.cxml").c_str()), error)) << error.c_str();
  EXPECT_EQ(Comandas(leido), (std::vector<int>{-1, 103}));
  ASSERT_NE(leido[0].submenu, nullptr);
  EXPECT_EQ(Comandas(*leido[0].submenu), (std::vector<int>{101, 102}));
}

TEST_F(EditorComandas, KeyMapEntriesTakeTheirKeysFromTheKeyDialog) {
  VectorPrestado teclas(CjtoComandas_Teclas, dir.file("keys.cxml"));
  TVectorComandas& t = CjtoComandas_Teclas;
  t.Anyade_Comanda(Command_Vistas_ZoomDins);
  // The key is set before the frame is created, so the editor starts with one key in use.
  t[0].tecla = 0x6074;
  bool cambiado = false;
  auto* f = new TFrame_Opciones_Teclas(ventana, 1, cambiado, 0);
  const wxTreeItemId n = f->Nodo_De(&f->Editado()[0]);
  ASSERT_TRUE(n.IsOk());
  EXPECT_EQ(f->Botones()->GetItemText(n).ToStdString().rfind("Ctrl+Shift+F5     ", 0), 0u);
  // Cancelled: nothing added.
  std::vector<int> usadas;
  // A bare 2 closes the dialog as cancelled, and a key map takes no command without a key.
  TForm::Encola_Resultado_Modal(2);
  EXPECT_FALSE(f->Selecciona_Item(102, -1, nullptr));
  EXPECT_EQ(f->Editado().Numero(), 1);
  TForm::Encola_Resultado_Modal(1, [&](TForm& d) {
    // A cast to a reference throws if another form turns up, so a wrong dialog cannot pass
    // unnoticed.
    auto& k = dynamic_cast<TForm_Seleccionar_Tecla&>(d);
    usadas = k.usadas;
    k.Pon_Tecla(0x41);
    // Goes through the OK button so that the check against the used keys runs too.
    k.BotOkClick(nullptr);
  });
  ASSERT_TRUE(f->Selecciona_Item(102, -1, nullptr));
  EXPECT_EQ(usadas, (std::vector<int>{0x6074}));
  EXPECT_EQ(f->Editado()[1].tecla, 0x41);
  // A new key for an entry: its own old key is no conflict.
  f->Selecciona(&f->Editado()[0]);
  TForm::Encola_Resultado_Modal(1, [&](TForm& d) {
    auto& k = dynamic_cast<TForm_Seleccionar_Tecla&>(d);
    usadas = k.usadas;
    k.ClickVKAPPn(3);
    k.BotOkClick(nullptr);
  });
  EXPECT_TRUE(f->Cambia_Tecla());
  // Only the other entry's key is listed; with its own 0x6074 among them the entry could not keep
  // the key it has.
  EXPECT_EQ(usadas, (std::vector<int>{0x41}));
  EXPECT_EQ(f->Editado()[0].tecla, 195);
  // The node is looked up again from the entry after the change, and its text must now start with
  // the new key's name.
  EXPECT_EQ(f->Botones()->GetItemText(f->Nodo_De(&f->Editado()[0])).ToStdString().rfind("VK_APP3     ", 0), 0u);
  // Lee stores the edited map in its file, and reading it back shows that the keys are saved with
  // the commands, a handheld button included.
  f->Lee();
  TVectorComandas leido;
  DString error;
  ASSERT_TRUE(leido.Lee(TStringNomFitx(dir.file("keys.cxml").c_str()), error)) << error.c_str();
  ASSERT_EQ(leido.Numero(), 2);
  EXPECT_EQ(leido[0].tecla, 195);
  EXPECT_EQ(leido[1].tecla, 0x41);
}

}  // namespace
