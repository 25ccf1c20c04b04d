// The list controls of a layout as real windows: the combo box's styles, owner drawing and item
// height, the radio group's fixed buttons, check marks, a drag of the program dropped on a list
// box, and the datum and unit tables filling and reading a combo box.
#include "forms/wx/wx_vcl_ComboBox.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/unidades/unidades.h"
#include "forms/comun/wx_vcl_dnd.h"
#include "forms/wx/EntornoWx.h"
#include "forms/wx/wx_vcl_Form.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

// A form built from the test layout that writes down what its controls report. ListaDragDrop is
// declared by name for the layout's events, while PintaItem is attached by hand to the combos of
// the drawing test.
class TForm_PruebaListas : public TForm {
 public:
  TForm_PruebaListas() {
    scale = 0;
    Create_wx();
  }
  void DeclareControls() override {
    DECLARA_EVENTO_VCL(TForm_PruebaListas, ListaDragDrop);
  }
  void ListaDragDrop(TvclObject* sender, TvclObject* source, int x, int y) {
    drops.push_back({sender, source, x, y});
  }
  // The indices pile up in pintados until a test clears them, whereas rect and estado hold just
  // the latest call.
  void PintaItem(TControl*, int i, const TRectIG& r, TOwnerDrawState s) {
    pintados.push_back(i);
    rect = r;
    estado = s;
  }
  struct Drop {
    TvclObject *sender, *source;
    int x, y;
  };
  std::vector<Drop> drops;
  std::vector<int> pintados;
  TRectIG rect;
  TOwnerDrawState estado = odNone;
};

// Each test gets a fresh form read from the test data folder, with empty settings. The program and
// data paths are process-wide, so they are saved here and put back afterwards.
class ListCtrls : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    app_antes = TStringNomFitx::Ret_Path_AppData().c_str();
    // The setter takes the path of a program file and the getter gives its folder, hence the
    // made-up last part here and the "/x" in TearDown. It must come before the form is made, which
    // looks for its layout there.
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Ajustes_Vacia_Memoria();
    f = new TForm_PruebaListas;
    combo = f->Control<TComboBox>("Combo");
    // A fatal failure in SetUp keeps the test body from running, so the tests use combo without
    // checking it; TearDown still runs.
    ASSERT_NE(combo, nullptr) << "no layout read";
  }
  void TearDown() override {
    delete f;
    Ajustes_Vacia_Memoria();
    // Empty when SetUp stopped before saving the path; there is then nothing to put back.
    if (!exe_antes.empty()) TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
    // The datum test reads its table from a missing folder; a log first written later in the
    // run would go there too.
    TStringNomFitx::Set_this_Path_de_AppData(app_antes.c_str());
  }
  // A combo made in code with a style, placed on the form.
  TComboBox* Nuevo_Combo(int estilo) {
    auto* c = new TComboBox;
    // Style goes before Parent because the window takes its style bits when it is made and ignores
    // later changes.
    c->Style = estilo;
    c->Parent = f;
    return c;
  }
  TForm_PruebaListas* f = nullptr;
  TComboBox* combo = nullptr;
  std::string exe_antes, app_antes;
};

TEST_F(ListCtrls, ComboStyleActsWhenTheWindowIsMade) {
  struct Caso {
    int estilo;
    long bits;
  } casos[] = {{0, 0x1020}, {1, 0x1010}, {2, 0x0010}};
  for (const Caso& c : casos) {
    TComboBox* cb = Nuevo_Combo(c.estilo);
    EXPECT_EQ(cb->Style.wxSyle(), c.bits) << c.estilo;
    // The mask keeps bits 0x1000, 0x20 and 0x10, so other flags on the window cannot upset the
    // comparison.
    EXPECT_EQ(cb->GetWindowStyleFlag() & 0x1030, c.bits) << c.estilo;
  }
  EXPECT_EQ((int)combo->Style, 1);
  EXPECT_STREQ(combo->GetName().utf8_str(), "comboBox");
  // Too late: the window keeps the style it was made with.
  combo->Style = 2;
  // Style 2 would read 0x0010 under this mask; the window still shows the 0x1010 of style 1.
  EXPECT_EQ(combo->GetWindowStyleFlag() & 0x1030, 0x1010);
}

// OnDrawItem is called directly with a memory DC, so the result does not depend on the window
// being painted or its list opened.
TEST_F(ListCtrls, OwnerDrawingOnlyInStyleTwoWithAHandler) {
  wxBitmap bmp(120, 40);
  wxMemoryDC dc(bmp);
  const wxRect r(0, 10, 100, 18);
  struct Caso {
    int estilo;
    bool manejador, pinta;
  } casos[] = {{0, true, false}, {1, true, false}, {2, false, false}, {2, true, true}};
  for (const Caso& c : casos) {
    f->pintados.clear();
    TComboBox* cb = Nuevo_Combo(c.estilo);
    cb->Items->Add("uno");
    cb->Items->Add("dos");
    if (c.manejador) cb->OnDrawItemEv = EventoVCL(&TForm_PruebaListas::PintaItem);
    cb->OnDrawItem(dc, r, 1, wxODCB_PAINTING_SELECTED);
    EXPECT_EQ(f->pintados.size(), c.pinta ? 1u : 0u) << c.estilo << c.manejador;
    // Without a call pintados is empty, and the checks below would read past its end.
    if (!c.pinta) continue;
    EXPECT_EQ(f->pintados[0], 1);
    EXPECT_EQ(f->rect.left, 0);
    EXPECT_EQ(f->rect.top, 10);
    // The right and bottom edges are start plus size, 0 + 100 and 10 + 18 = 28, not the last pixel
    // inside as wxRect::GetRight would give (99).
    EXPECT_EQ(f->rect.right, 100);
    EXPECT_EQ(f->rect.bottom, 28);
    EXPECT_EQ(f->estado, odSelected);
    cb->OnDrawItem(dc, r, 0, 0);
    EXPECT_EQ(f->estado, odNone);
  }
}

namespace {
// The qualified call skips the override in TComboBox, giving the toolkit's own height to compare
// with instead of a number that varies by platform.
struct TComboMedido : TComboBox {
  wxCoord Del_Toolkit() const { return wxOwnerDrawnComboBox::OnMeasureItem(0); }
};
}  // namespace

TEST_F(ListCtrls, ItemHeightAndWidth) {
  // Hides the fixture's combo: this one must be a TComboMedido to reach Del_Toolkit.
  auto* combo = new TComboMedido;
  combo->Parent = f;
  combo->Items->Add("x");
  // Height 0 leaves the measure to the toolkit.
  EXPECT_EQ(combo->OnMeasureItem(0), combo->Del_Toolkit());
  combo->ItemHeight = 18;
  EXPECT_EQ(combo->OnMeasureItem(0), 18);
  EXPECT_EQ(combo->OnMeasureItemWidth(0), combo->GetSize().x);
}

TEST_F(ListCtrls, RadioGroupKeepsItsTwoButtons) {
  auto* g = f->Control<TRadioGroup>("Grupo");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Items->GetCount(), 2);
  EXPECT_STREQ(g->Items->GetString(1).c_str(), "option 2---------------------------Z");
  g->Items->BeginUpdate();
  g->Items->Add("one");
  EXPECT_EQ(g->Items->GetString(0), DString("option 1---------------------------Z"));  // until the batch ends
  // The batch held a single text, so it replaces button 0 and button 1 keeps its old label.
  g->Items->EndUpdate();
  EXPECT_STREQ(g->Items->GetString(0).c_str(), "one");
  EXPECT_STREQ(g->Items->GetString(1).c_str(), "option 2---------------------------Z");
  g->Items->BeginUpdate();
  // Three texts for two buttons: "a" and "b" are taken and "c" is dropped. The Clear and Delete
  // that follow leave both in place.
  for (const char* t : {"a", "b", "c"}) g->Items->Add(t);
  g->Items->EndUpdate();
  g->Items->Clear();
  g->Items->Delete(0);
  EXPECT_EQ(g->Items->GetCount(), 2);
  EXPECT_STREQ(g->Items->GetString(0).c_str(), "a");
  EXPECT_STREQ(g->Items->GetString(1).c_str(), "b");
  EXPECT_EQ(g->GetWindowStyleFlag() & wxRA_SPECIFY_ROWS, wxRA_SPECIFY_ROWS);
}

TEST_F(ListCtrls, CheckMarksAndSelection) {
  auto* m = f->Control<TCheckListBox>("Marcas");
  auto* l = f->Control<TListBox>("Lista");
  ASSERT_NE(m, nullptr);
  ASSERT_NE(l, nullptr);
  for (const char* t : {"a", "b"}) {
    m->Items->Add(t);
    l->Items->Add(t);
  }
  m->Checked[1] = true;
  EXPECT_FALSE((bool)m->Checked[0]);
  EXPECT_TRUE((bool)m->Checked[1]);
  // An index outside the two items, like 7 here or -1 below, reads as false.
  EXPECT_FALSE((bool)m->Checked[7]);
  l->SetSelection(1);
  EXPECT_FALSE(l->Selected[0]);
  EXPECT_TRUE(l->Selected[1]);
  EXPECT_FALSE(l->Selected[-1]);
}

TEST_F(ListCtrls, ADragDroppedOnAListBoxReportsTheSourceAndItsOwnPoint) {
  auto* l = f->Control<TListBox>("Lista");
  auto* origen = f->Control<TButton>("Origen");
  ASSERT_NE(l, nullptr);
  ASSERT_NE(origen, nullptr);
  // The layout's OnDragDrop gave the list box its drop target, on its own window.
  auto* t = static_cast<TDropTargetVCL*>(l->dropTarget);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(l->GetDropTarget(), t);
  EXPECT_EQ(origen->dropTarget, nullptr);
  bool llamado = false;
  // The lambda captures nothing; the flag reaches it through contexto. It must stay false, since a
  // drag that starts inside the program goes to the form's handler and not to the one for dropped
  // files.
  Application->OnDropFiles = [](void* c, Vector<TStringNomFitx>&, TPointIG) { *(bool*)c = true; };
  Application->contexto = &llamado;
  // The drag loop calls the target while the source is set; no data comes from the toolkit.
  Source_DnD = origen;
  EXPECT_EQ(t->OnDragOver(12, 34, wxDragMove), wxDragCopy);
  EXPECT_EQ(t->OnData(12, 34, wxDragMove), wxDragMove);
  // These globals are reset before the next ASSERT, which leaves the test at once on failure and
  // would leave contexto pointing at a dead local.
  Source_DnD = nullptr;
  Application->OnDropFiles = nullptr;
  Application->contexto = nullptr;
  ASSERT_EQ(f->drops.size(), 1u);
  EXPECT_EQ(f->drops[0].source, origen);
  EXPECT_EQ(f->drops[0].sender, l);
  EXPECT_EQ(f->drops[0].x, 12);
  EXPECT_EQ(f->drops[0].y, 34);
  EXPECT_FALSE(llamado);
}

TEST_F(ListCtrls, DatumComboSharesGetListaAndRecordsTheChoice) {
  DString error;
  // The table is global and may already be loaded by an earlier test; it is read just once.
  if (Datums.Numero() == 0) {
    TStringNomFitx::Set_this_Path_de_AppData((varno_test::DataDir() + "/no-such-folder").c_str());
    ASSERT_TRUE(Datums.Lee(error)) << error.c_str();
  }
  const int wgs = Datums.Obten_Datum_Str("WGS 84");
  ASSERT_GE(wgs, 0);
  // Any datum other than WGS 84 will do: entry 1, or entry 2 when WGS 84 is itself entry 1.
  const DString otro = Datums[wgs == 1 ? 2 : 1].nombre;
  // The recent names lead the list: otro is item 0, WGS 84 item 1, the dashes item 2, and the
  // table follows. WGS 84 thus appears twice.
  Ajuste_Set_Str("Files", "Recent_Datums", (std::string(otro.c_str()) + ",WGS 84").c_str());
  Datums.Rellena_Combo(combo, wgs);
  VectorP<TValCampo> valores(200, 100, true);
  Datums.Get_Lista(valores);
  ASSERT_EQ(combo->Items->GetCount(), valores.Numero());
  for (int i = 0; i < valores.Numero(); i++)
    ASSERT_STREQ(combo->Items->GetString(i).c_str(), valores[i].texto.c_str()) << i;
  EXPECT_STREQ(combo->Items->GetString(2).c_str(), "-----------");
  // The first item of the remembered name is the one chosen: the recent one.
  EXPECT_EQ(combo->GetSelection(), 1);
  EXPECT_EQ(Datums.Lee_Combo(combo), wgs);
  // Reading the choice moved it to the front: "otro,WGS 84" became "WGS 84,otro".
  EXPECT_STREQ(Ajuste_Str("Files", "Recent_Datums", "").c_str(), (std::string("WGS 84,") + otro.c_str()).c_str());
  combo->SetSelection(2);
  // The line of dashes is no datum, so it reads as -1, just like an empty selection.
  EXPECT_EQ(Datums.Lee_Combo(combo), -1);
  combo->SetSelection(wxNOT_FOUND);
  EXPECT_EQ(Datums.Lee_Combo(combo), -1);
}

TEST_F(ListCtrls, UnitComboStoresOnlyAUnit) {
  // With -1 for the unit, the combo selects the default one of the magnitude.
  Unidades.Rellena_Combo(combo, MAG_DISTANCIA, -1);
  Vector<DString> nombres(10, 10);
  Unidades.Rellena_Lista_Combo(nombres, MAG_DISTANCIA);
  ASSERT_EQ(combo->Items->GetCount(), nombres.Numero());
  const int sel = combo->GetSelection();
  ASSERT_GE(sel, 0);
  EXPECT_EQ(Unidades.Busca_Unidad(combo->Items->GetString(sel).c_str()), Unidades.Unidad_Por_Defecto(MAG_DISTANCIA));
  Unidades.Rellena_Combo(combo, MAG_DISTANCIA, UNI_MILLA);
  EXPECT_EQ(Unidades.Lee_Combo(combo, MAG_DISTANCIA, true), UNI_MILLA);
  EXPECT_EQ(Unidades.Unidad_Por_Defecto(MAG_DISTANCIA), UNI_MILLA);
  combo->Items->Add("parsec");
  combo->SetSelection(combo->Items->GetCount() - 1);
  // "parsec" matches no unit, so the read gives UNI_NINGUNA and the default stays at the mile
  // stored above.
  EXPECT_EQ(Unidades.Lee_Combo(combo, MAG_DISTANCIA, true), UNI_NINGUNA);
  EXPECT_EQ(Unidades.Unidad_Por_Defecto(MAG_DISTANCIA), UNI_MILLA);
}
