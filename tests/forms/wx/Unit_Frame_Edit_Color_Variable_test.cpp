// The colour-scale editor in a real window: the grid shows the highest stop on top, a value
// edited in place commits on Return, on leaving the box or on a click in the grid and re-sorts
// the stops; the same value again writes nothing. Delete keeps two stops at least; default,
// save and load go through the table file, and a file that does not read keeps the table.
#include "forms/wx/Unit_Frame_Edit_Color_Variable.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/graficas/color_variable.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "forms/wx/wx_vcl_StringGrid.h"
#include "support/TestSupport.h"

namespace {

// A table whose Guarda stores its own file and counts the writes.
class TablaEditor : public TColorVariableParams {
 public:
  // The default has two stops, -10 and 20, where the fixture starts with three at 0, 100 and 500,
  // so count and values both tell which table the editor holds.
  void SetDefault() override {
    Vector<TColorDeg> s(4, 4);
    s.Anyade(TColorDeg(TColorIG(0x0000FF), true, -10));
    s.Anyade(TColorDeg(TColorIG(0x00FF00), true, 20));
    SetDegradado(s);
  }
  // The count goes up before the write is tried, so guardados also counts a save that fails. Save
  // As goes to the name the dialog gave and leaves this count alone.
  bool Guarda(DString& error) override {
    guardados++;
    return GuardaBin(TStringNomFitx(fichero.c_str()), error);
  }
  int guardados = 0;
  std::string fichero;
};

// Names the file dialog will answer with, in the order the dialogs open. An empty queue plays the
// user who cancels. It sits at file scope because Dialogo_Editor is a plain function with no
// context argument.
std::deque<std::string> nombres_editor;
int dialogos_editor = 0;
// Each accepted dialog uses up one name, so a test that loads and then saves must queue two.
bool Dialogo_Editor(TPeticionDialogoArchivo& p) {
  dialogos_editor++;
  if (nombres_editor.empty()) return false;
  p.nombres.Anyade(DString(nombres_editor.front().c_str()));
  nombres_editor.pop_front();
  return true;
}
struct CajaEditor {
  std::string texto, titulo;
  int flags;
};
std::vector<CajaEditor> cajas_editor;
// Records every message box for the test to check. A null text is kept as an empty string, since a
// std::string cannot be built from a null pointer.
int Caja_Editor(void*, const char* texto, const char* titulo, int flags) {
  cajas_editor.push_back({texto ? texto : "", titulo ? titulo : "", flags});
  return 6;  // yes to a question such as replacing a file
}
int llamadas_editor = 0;
void Llamada_Editor() { llamadas_editor++; }

class EditorEscala : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the toolkit nothing is built and ventana stays null, which is what TearDown tests
    // before it destroys the window.
    if (!varno_test::EntornoWx::Listo()) return;
    exe_ = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Enlaza_Dialogo_Archivo(Dialogo_Editor);
    Application_MessageBox_Guion(Caja_Editor, nullptr);
    nombres_editor.clear();
    cajas_editor.clear();
    dialogos_editor = llamadas_editor = 0;
    tabla.fichero = dir.file("propia.hipcolrs");
    // The stops go in ascending order and the middle one is not fixed (second argument false),
    // which the edit test needs to see that a stop keeps its kind.
    Vector<TColorDeg> s(4, 4);
    s.Anyade(TColorDeg(TColorIG(0x0000FF), true, 0));
    s.Anyade(TColorDeg(TColorIG(0x00FF00), false, 100));
    s.Anyade(TColorDeg(TColorIG(0xFF0000), true, 500));
    tabla.SetDegradado(s);
    ventana = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(300, 240));
    marco = new TFrame_Edit_Color_Variable;
    marco->Create_WX(ventana);
    // The frame works on this very table, so its edits can be read straight from tabla.
    marco->Init(tabla);
    // Hooked after Init, so llamadas_editor counts only changes made later by a test.
    marco->callback = Llamada_Editor;
    ventana->Show();
  }
  // The two hooks come off first, even when SetUp stopped early, so no later test meets these
  // scripted answers.
  void TearDown() override {
    Application_MessageBox_Guion(nullptr, nullptr);
    Enlaza_Dialogo_Archivo(nullptr);
    if (!ventana) return;
    ventana->Destroy();
    TStringNomFitx::Set_this_Path_Exe(exe_.c_str());
  }
  TStringGrid& Grid() { return *marco->StringGridColors; }
  // Takes column then row, the reverse of the grid's own call: Celda(1, 0) is the value on the top
  // row.
  std::string Celda(int c, int r) { return Grid().GetCellValueV(r, c).c_str(); }
  // Reads the table and not the grid, lowest stop first, so its last element is the one shown on
  // row 0.
  std::vector<double> Valores() {
    std::vector<double> v;
    for (int i = 0; i < tabla.Numero(); i++) v.push_back(tabla[i].Valor());
    return v;
  }
  // Double-clicks a cell as the toolkit reports it: the cursor moves, then the event.
  void DobleClic(int r, int c) {
    Grid().SetGridCursor(r, c);
    wxGridEvent e(Grid().GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, &Grid(), r, c);
    Grid().ProcessWindowEvent(e);
  }
  // Unlike DobleClic this leaves the cursor where it was and sends the event alone.
  void Clic(int r, int c) {
    wxGridEvent e(Grid().GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &Grid(), r, c);
    Grid().ProcessWindowEvent(e);
  }
  // Runs the box's key handlers only; no character is typed, so the text has to come from Escribe.
  void Tecla(int codigo) {
    wxKeyEvent k(wxEVT_KEY_DOWN);
    k.m_keyCode = codigo;
    k.SetEventObject(marco->EditAlt);
    marco->EditAlt->ProcessWindowEvent(k);
  }
  // Sends the focus event by hand, so the result does not depend on the desktop really giving the
  // box the focus.
  void Sale() {
    wxFocusEvent f(wxEVT_KILL_FOCUS, marco->EditAlt->GetId());
    f.SetEventObject(marco->EditAlt);
    marco->EditAlt->ProcessWindowEvent(f);
  }
  // ChangeValue sets the text without raising a text event.
  void Escribe(const char* t) { marco->EditAlt->ChangeValue(t); }

  varno_test::TempDir dir;
  TablaEditor tabla;
  std::string exe_;
  wxFrame* ventana = nullptr;
  TFrame_Edit_Color_Variable* marco = nullptr;
};

TEST_F(EditorEscala, RowsShowTheHighestStopFirstAndAValueEditedInPlaceReSorts) {
  VARNO_REQUIRE_WX();
  ASSERT_NE(marco->StringGridColors, nullptr);
  ASSERT_NE(marco->EditAlt, nullptr);
  // -1 means that no row is being edited; a commit has to bring it back.
  EXPECT_EQ(marco->fila_editada, -1);
  ASSERT_EQ(Grid().GetNumberRows(), 3);
  EXPECT_EQ(Grid().GetColSize(0), 16);
  // Columns are position, value and the colour number twice, in decimal: 0xFF0000 is 16711680 and
  // 0x00FF00 is 65280.
  const char* esperado[3][4] = {{"1", "500", "16711680", "16711680"}, {"2", "100", "65280", "65280"},
                                {"3", "0", "255", "255"}};
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 4; c++) EXPECT_EQ(Celda(c, r), esperado[r][c]) << r << "," << c;
  // Rows run against the table: with three stops row r is stop 2 - r, so row 0 is stop 2.
  EXPECT_EQ(marco->Row_a_Color(0), 2);
  EXPECT_FALSE(marco->EditAlt->IsShown());

  // Only the value column opens the box.
  DobleClic(2, 2);
  EXPECT_FALSE(marco->EditAlt->IsShown());
  DobleClic(2, 1);
  ASSERT_TRUE(marco->EditAlt->IsShown());
  EXPECT_EQ(marco->EditAlt->GetValue().ToStdString(), "0");
  EXPECT_EQ(marco->fila_editada, 2);
  // CellRect takes the column first. Its rectangle is relative to the grid, so the grid's own
  // position is added before comparing with the box.
  const TRectIG celda = Grid().CellRect(1, 2);
  EXPECT_EQ(marco->EditAlt->GetPosition().x, celda.left + 1 + Grid().GetPosition().x);
  EXPECT_EQ(marco->EditAlt->GetSize().y, celda.Height() + 2);

  // Past both neighbours: Return commits and the rows follow at once.
  Escribe("700");
  // Any other key must leave the box open; only then does the Return below prove something.
  Tecla('A');
  EXPECT_TRUE(marco->EditAlt->IsShown());
  Tecla(WXK_RETURN);
  EXPECT_FALSE(marco->EditAlt->IsShown());
  EXPECT_EQ(marco->fila_editada, -1);
  // The stop at 0 became 700 and passed 100 and 500. Its colour 255 went with it to the top row.
  EXPECT_EQ(Valores(), (std::vector<double>{100, 500, 700}));
  EXPECT_EQ(Celda(1, 0), "700");
  EXPECT_EQ(Celda(2, 0), "255");
  EXPECT_EQ(tabla.guardados, 1);
  EXPECT_EQ(llamadas_editor, 1);
  // The bytes are kept so that the next step can show the file untouched, besides the count.
  const std::string escrito = varno_test::ReadFile(tabla.fichero);
  ASSERT_FALSE(escrito.empty());

  // The same value again (within 1e-4), left by focus: nothing written.
  DobleClic(0, 1);
  // 0.00005 away from 700, half the tolerance, so it counts as the same value.
  Escribe("700.00005");
  Sale();
  EXPECT_FALSE(marco->EditAlt->IsShown());
  EXPECT_EQ(tabla.guardados, 1);
  EXPECT_EQ(varno_test::ReadFile(tabla.fichero), escrito);

  // A relative stop keeps its kind; a click in the grid commits too.
  DobleClic(2, 1);
  // The bottom row is now the stop that was at 100, the one that is not fixed.
  Escribe("-5");
  Clic(0, 0);
  EXPECT_FALSE(marco->EditAlt->IsShown());
  EXPECT_EQ(Valores(), (std::vector<double>{-5, 500, 700}));
  EXPECT_FALSE(tabla[0].fijo);
  EXPECT_EQ(tabla[0].valor_actual, -5);
  EXPECT_EQ(tabla.guardados, 2);
}

TEST_F(EditorEscala, DeleteKeepsTwoStopsAndDefaultRestoresTheTable) {
  VARNO_REQUIRE_WX();
  // Captions are compared through the same text lookup, with the same fallback, so the check holds
  // whatever language is loaded.
  EXPECT_STREQ(marco->PopupDeleteItem->caption.c_str(), Texto_Idioma("Windows", 6, "&Eliminar").c_str());
  EXPECT_STREQ(marco->PopupLoadColors->caption.c_str(), Texto_Idioma("DirizAVE", 191, "Load colours...").c_str());
  Grid().SetGridCursor(0, 0);
  // Delete acts on the cursor's row; row 0 is the highest stop, so 500 goes.
  marco->PopupDeleteItemClick(nullptr);
  EXPECT_EQ(Valores(), (std::vector<double>{0, 100}));
  EXPECT_EQ(Grid().GetNumberRows(), 2);
  EXPECT_EQ(tabla.guardados, 1);
  marco->PopupDeleteItemClick(nullptr);
  EXPECT_EQ(Valores(), (std::vector<double>{0, 100}));
  EXPECT_EQ(tabla.guardados, 1);

  marco->PopupSetAsDefaultClick(nullptr);
  EXPECT_EQ(Valores(), (std::vector<double>{-10, 20}));
  EXPECT_EQ(Celda(1, 0), "20");
  EXPECT_EQ(tabla.guardados, 2);
  // One call for the accepted delete and one for the default; the refused delete made none.
  EXPECT_EQ(llamadas_editor, 2);
}

TEST_F(EditorEscala, SaveThenLoadIsByteIdenticalAndAFileThatDoesNotReadKeepsTheTable) {
  VARNO_REQUIRE_WX();
  const std::string a = dir.file("a.hipcolrs"), b = dir.file("b.hipcolrs");
  nombres_editor = {a};
  marco->PopupSaveColorsAsClick(nullptr);
  EXPECT_TRUE(cajas_editor.empty());
  const std::string guardado = varno_test::ReadFile(a);
  ASSERT_FALSE(guardado.empty());

  // Changes the table behind the editor's back, so the load has something to undo.
  tabla.SetDefault();
  // The load takes a, the later save takes b.
  nombres_editor = {a, b};
  marco->PopupLoadColorsClick(nullptr);
  EXPECT_EQ(Valores(), (std::vector<double>{0, 100, 500}));
  EXPECT_EQ(Celda(1, 0), "500");
  EXPECT_EQ(tabla.guardados, 1);
  marco->PopupSaveColorsAsClick(nullptr);
  EXPECT_EQ(varno_test::ReadFile(b), guardado);

  struct Caso {
    const char* nombre;
    std::string bytes;
    const char* texto;
  };
  // Only the first byte of a good file is changed, and that alone must give the version message.
  std::string version(guardado);
  version[0] = 2;
  const Caso casos[] = {{"version.hipcolrs", version, "Version error in "},
                        {"corto.hipcolrs", guardado.substr(0, 12), "Error reading "},
                        {"vacio.hipcolrs", guardado.substr(0, 20) + std::string(4, '\0'), "Error reading "},
                        {"falta.hipcolrs", "", "Error opening "}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string ruta = dir.file(c.nombre);
    // Empty bytes create no file, which is the case that cannot be opened. The temporary stream
    // closes at the end of the statement, so the load finds the data on disk.
    if (!c.bytes.empty()) std::ofstream(ruta, std::ios::binary) << c.bytes;
    cajas_editor.clear();
    nombres_editor = {ruta};
    marco->PopupLoadColorsClick(nullptr);
    ASSERT_EQ(cajas_editor.size(), 1u);
    // rfind from position 0 equal to 0 means that the text starts with the expected words.
    EXPECT_EQ(cajas_editor[0].texto.rfind(c.texto, 0), 0u) << cajas_editor[0].texto;
    EXPECT_NE(cajas_editor[0].texto.find(c.nombre), std::string::npos) << cajas_editor[0].texto;
    EXPECT_EQ(cajas_editor[0].titulo, "Varnoxis");
    EXPECT_EQ(cajas_editor[0].flags, 16);
    EXPECT_EQ(Valores(), (std::vector<double>{0, 100, 500}));
    EXPECT_EQ(Grid().GetNumberRows(), 3);
    // Still the single write of the good load: a failed one must not store the table.
    EXPECT_EQ(tabla.guardados, 1);
  }

  // A save that fails says why.
  cajas_editor.clear();
  // The folder does not exist, so the file cannot be created.
  nombres_editor = {dir.file("no/existe/c.hipcolrs")};
  marco->PopupSaveColorsAsClick(nullptr);
  ASSERT_EQ(cajas_editor.size(), 1u);
  EXPECT_EQ(cajas_editor[0].flags, 16);
  // A cancelled dialog does nothing.
  cajas_editor.clear();
  // The failed save used up the only name, so the dialog now answers as cancelled.
  marco->PopupLoadColorsClick(nullptr);
  EXPECT_TRUE(cajas_editor.empty());
  EXPECT_EQ(tabla.guardados, 1);
}

}  // namespace
