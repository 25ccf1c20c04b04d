// The layout reader's rules on small layouts written by the test, the layout data's bindings,
// shift states, and the property managers and item adaptors on real toolkit windows.
#include "forms/comun/wx_vcl_controls.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>

#include <string>
#include <vector>

#include "../wx/EntornoWx.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "support/TestSupport.h"

namespace {

// A form base with no window: the reader alone.
class TLector : public TwxVCLform {
 public:
  // The null argument stands where controls with a window pass themselves, so the reader can run
  // before any window exists.
  TLector() : TwxVCLform(nullptr) {}
  void DeclareControls() override {}
  // Reads a layout text through the file class, as a layout in the archive is read.
  void Lee(const std::string& texto) {
    // The folder is declared before the file object, so it is destroyed after it and the layout
    // outlives the reading.
    varno_test::TempDir d;
    varno_test::WriteFile(d.file("u.dfm"), texto);
    TFicheroQRB f;
    // A failed assertion returns from Lee only, not from the calling test, which then goes on with
    // nothing read and fails at its own expectations.
    ASSERT_TRUE(f.Abre(TStringNomFitx(d.file("u.dfm").c_str()), 9, nullptr));
    Lee_Object(f, 0, DString("object"), nullptr);
  }
  // Parses one property line into a fresh record and returns it. The file behind it is empty, so
  // the line has to be complete in itself, as "Glyph.Data = {0A0B}" is with both braces.
  TDataDFM Linea(const char* linea, TDataDFM* padre = nullptr) {
    TDataDFM d;
    // Set before the parse, because an Anchors line takes the parent's size while it is being
    // read.
    d.ParentData = padre;
    varno_test::TempDir t;
    varno_test::WriteFile(t.file("x"), "");
    TFicheroQRB f;
    f.Abre(TStringNomFitx(t.file("x").c_str()), 9, nullptr);
    Parse_DFM_Line(DString(linea), d, f);
    return d;
  }

 protected:
  // Refuses to make a window, which lets the LayoutDFM tests run without a display.
  bool Crea_Ventana_wx(wxWindow*) override { return false; }
};

}  // namespace

// Runs each property line through Linea and compares one field, then checks anchors and handler
// keys, which need a parent or more than one binding.
TEST(LayoutDFM, PropertyLinesFillTheirFields) {
  TLector l;
  // Each field is turned into text by a lambda without captures, so numbers and strings share one
  // table and one comparison.
  struct Caso {
    const char* linea;
    std::string (*campo)(const TDataDFM&);
    std::string esperado;
  };
  // Words are matched by exact case: "False" hides, while "false" leaves Visible at 1. An unknown
  // alignment gives 0, and a line without "=" does not store its value. Doubled quotes stay
  // doubled, and blanks at the end of a text are cut. The same word can differ by key: clBtnFace
  // is -1 as Color but 0xFF as Font.Color, and Kind fills Kind or DateKind depending on its value.
  const Caso casos[] = {
      {"Caption = 'It''s here'", [](const TDataDFM& d) { return std::string(d.Caption.c_str()); }, "It''s here"},
      {"Text = 'a b  '", [](const TDataDFM& d) { return std::string(d.Text.c_str()); }, "a b"},
      {"Color = clBlue", [](const TDataDFM& d) { return std::to_string(d.Color); }, std::to_string(0x770000)},
      {"Color = clBlack", [](const TDataDFM& d) { return std::to_string(d.Color); }, std::to_string(0xFF)},
      {"Color = clBtnFace", [](const TDataDFM& d) { return std::to_string(d.Color); }, "-1"},
      {"Font.Color = clBtnFace", [](const TDataDFM& d) { return std::to_string(d.FontColor); }, std::to_string(0xFF)},
      {"Visible = False", [](const TDataDFM& d) { return std::to_string(d.Visible); }, "0"},
      {"Visible = false", [](const TDataDFM& d) { return std::to_string(d.Visible); }, "1"},
      {"ClientWidth = 400", [](const TDataDFM& d) { return std::to_string(d.Width); }, "400"},
      {"Align = alClient", [](const TDataDFM& d) { return std::to_string(d.Align); }, "5"},
      {"Align = alMiddle", [](const TDataDFM& d) { return std::to_string(d.Align); }, "0"},
      {"Kind = bkClose", [](const TDataDFM& d) { return std::to_string(d.Kind); }, "6"},
      {"Kind = dtkTime", [](const TDataDFM& d) { return std::to_string(d.DateKind); }, "1"},
      {"BorderStyle = bsSingle", [](const TDataDFM& d) { return std::to_string(d.BorderStyle); }, "2"},
      {"MultiSelectStyle = [msControlSelect]", [](const TDataDFM& d) { return std::to_string(d.MultiSelect); }, "0"},
      {"Cursor = crHandPoint", [](const TDataDFM& d) { return std::to_string(d.Cursor); }, "-7"},
      {"Glyph.Data = {0A0B}", [](const TDataDFM& d) { return std::string(d.GlyphData.c_str()); }, "0A0B"},
      {"ModalResult 1", [](const TDataDFM& d) { return std::to_string(d.ModalResult); }, "333"},
      {"Anchors = [akLeft, akRight]", [](const TDataDFM& d) { return std::to_string(d.AnchorDistances.right); }, "-1111"},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.campo(l.Linea(c.linea)), c.esperado) << c.linea;

  // Anchors measure from what was read before them and from the parent's size.
  TDataDFM padre;
  padre.Width = 300;
  padre.Height = 200;
  TDataDFM d = l.Linea("Anchors = [akTop, akRight, akBottom]", &padre);
  // Neither Left nor Width was read first, so the terms are 0 and -1 and the distance is 301. In a
  // layout the anchors therefore have to follow the position and size lines.
  EXPECT_EQ(d.AnchorDistances.right, 300 - 0 - (-1));
  // akLeft is not in the list, so the left distance keeps -1111, the same value the table expects
  // for akRight when there is no parent.
  EXPECT_EQ(d.AnchorDistances.left, -1111);
  EXPECT_EQ(d.AnchorDistances.top, 0);
  // A handler key given twice binds twice; the first one fires.
  TDataDFM e = l.Linea("OnClick = Primero");
  e.AddEvent(evOnClick, DString("Segundo"));
  ASSERT_EQ(e.Events.Numero(), 2);
  EXPECT_EQ(e.BuscaEvento(evOnClick)->nombre, "Primero");
  EXPECT_EQ(l.Linea("OnTopLeftChanged = X").BuscaEvento(evOnTopLeftChanged)->nombre, "X");
  // An unknown handler key is passed over without adding a binding.
  EXPECT_EQ(l.Linea("OnNothing = X").Events.Numero(), 0);
}

TEST(LayoutDFM, ObjectsRecordsAndCollections) {
  TLector l;
  l.Lee(
      "object Form_L: TForm_L\n"
      "  Width = 50\n"
      "  Height = 40\n"
      "  object A: TSinClase\n"
      "    Left = 10\n"
      "    Width = 20\n"
      "    Glyph.Data = {\n"
      "      0A0B\n"
      "      0C0D}\n"
      "    object B: TSinClase\n"
      "      Columns = <\n"
      "        item\n"
      "          Caption = 'c'\n"
      "        end>\n"
      "    end\n"
      "  end\n"
      "  inline F: TFrame_F\n"
      "    inherited G: TSinClase\n"
      "      OnClick = GClick\n"
      "    end\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(l.dfm.Name, "Form_L");
  EXPECT_EQ(l.dfm.Width, 50);
  // An object is listed ahead of its children, but the form comes after all of them, so the
  // indexes below depend on this order.
  ASSERT_EQ(l.controls.Numero(), 5);  // A, B, F, G and the form itself
  EXPECT_EQ(l.controls[0].Name, "A");
  EXPECT_EQ(l.controls[1].Level, 2);
  EXPECT_EQ(l.controls[4].Level, 0);
  EXPECT_EQ(l.controls[4].control, &l);
  // The embedded frame F and the inherited G inside it both carry frame data; G's handler is
  // stored there.
  ASSERT_NE(l.controls[2].frameData, nullptr);
  ASSERT_NE(l.controls[3].frameData, nullptr);
  EXPECT_EQ(l.controls[3].frameData->BuscaEvento(evOnClick)->nombre, "GClick");
  // The form binds the inherited object's handler in its data, for the embedded frame.
  struct TForm_L : TLector {
    void GClick(TvclObject*) {}
  };
  // The part after "::" is what matches the handler name in the layout, GClick. Only the binding
  // is checked; the handler is not run.
  l.DeclareEventVCL(EventoVCL(&TForm_L::GClick), "TForm_L::GClick");
  EXPECT_EQ(l.controls[3].frameData->BuscaEvento(evOnClick)->owner, &l);
  TControl* padre = nullptr;
  int indice = -1;
  // The outputs start as null and -1, so a search that finds nothing cannot pass for a hit. Index
  // 2 is F's place after A and B.
  l.BuscaDatosFrame("F", padre, indice);
  EXPECT_EQ(indice, 2);
  EXPECT_EQ(padre, &l);
}

TEST(LayoutDFM, AnEmptyLineEndsTheReadingWithObjectsOpen) {
  TLector l;
  // CR LF lines: the line reader takes a bare LF LF as one line end.
  l.Lee("object Form_L: TForm_L\r\n  Width = 50\r\n  object A: TSinClase\r\n\r\n  end\r\nend\r\n");
  EXPECT_STREQ(l.dfm.Name.c_str(), "");  // the form's end was never read
  // A was listed when it opened, so it is present although its end was never reached.
  ASSERT_EQ(l.controls.Numero(), 1);
  EXPECT_EQ(l.controls[0].control, nullptr);
}

TEST(LayoutDFM, LayoutDataBindingsAndShiftStates) {
  TDataDFM a, b;
  a.AddEvent(evOnClick, DString("Uno"));
  a.AddEvent(evOnExit, DString("Salir"));
  b.AddEvent(evOnClick, DString("Otro"));
  b.AddEvent(evOnClick, DString("Otro2"));
  // Otro takes the place of Uno, then Otro2 that of Otro, so the count stays at 2 and Salir is
  // untouched.
  a.ImportaEventos(b);  // each imported binding replaces those of its kind: the last stays
  EXPECT_EQ(a.Events.Numero(), 2);
  EXPECT_EQ(a.BuscaEvento(evOnClick)->nombre, "Otro2");
  EXPECT_EQ(a.BuscaEvento(evOnExit)->nombre, "Salir");
  TDataDFM c;
  // Kept apart from the declaration so that the assignment operator runs, not the copy
  // constructor.
  c = a;
  a.Elimina_Evento(evOnClick);
  EXPECT_EQ(c.Events.Numero(), 2);  // a deep copy
  EXPECT_EQ(a.Events.Numero(), 1);

  // Bit 2 gives button 2 and bit 4 gives button 1. With both set (6) button 2 wins, and other bits
  // alone give 0, the same as no bits.
  const std::pair<int, int> botones[] = {{0, 0}, {1, 0}, {2, 2}, {4, 1}, {6, 2}, {1024, 0}};
  for (auto [bits, boton] : botones) EXPECT_EQ(TShiftState(bits).Get_TMouseButton(), boton) << bits;
  EXPECT_EQ(Nombre_Evento_DFM(evOnCompare), std::string("OnCompare"));
  // A kind without a layout key has a null name, so callers must test it before making a string of
  // it.
  EXPECT_EQ(Nombre_Evento_DFM(evEditTercero), nullptr);
  EXPECT_EQ(Tipo_Evento_DFM("OnMouseWheel"), 26);
}

namespace {
// A control built in two steps: the constructor makes no window, and Creat makes it once the
// parent is known.
class TPanelCodigo : public wxPanel, public TwxVCLsize {
 public:
  TPanelCodigo() : wxPanel(), TwxVCLsize(this) {}
  void* Creat(TControl* p) override {
    // The parent's window must exist by now. The new one starts at 0, 0, which is why adding 5 to
    // Left later gives 5.
    wxPanel::Create(p->window, GetID(), wxPoint(0, 0), wxSize(30, 30));
    return this;
  }
};
}  // namespace

TEST(ControlesVCL, PropertiesOfAControlMadeInCode) {
  VARNO_REQUIRE_WX();
  wxFrame marco(nullptr, wxID_ANY, "t");
  // Declared after the frame so that it is destroyed first and detaches itself; otherwise the
  // frame would delete a child that lives on the stack.
  TPanelCodigo padre;
  padre.wxPanel::Create(&marco, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
  auto* hijo = new TPanelCodigo;
  hijo->Parent = &padre;
  hijo->Parent = &padre;  // placed once
  EXPECT_EQ(padre.children.Numero(), 1);
  EXPECT_EQ((TControl*)hijo->Parent, &padre);
  hijo->SetMinSize(wxSize(50, 50));
  hijo->Width = 10;  // below the minimum: still the width asked for
  EXPECT_EQ((int)hijo->Width, 10);
  hijo->Left += 5;
  EXPECT_EQ((int)hijo->Left, 5);
  hijo->Color = TColorIG(0x112233);
  EXPECT_EQ((uint32_t)(TColorIG)hijo->Color, 0x112233u);
  hijo->Visible = false;
  EXPECT_FALSE((bool)hijo->Visible);
  hijo->Caption = "texto";
  EXPECT_EQ(hijo->dfm.Caption, "texto");
  delete hijo;  // leaves its parent's children
  EXPECT_EQ(padre.children.Numero(), 0);
}

TEST(ControlesVCL, LayoutUnitsFollowTheFormsScale) {
  VARNO_REQUIRE_WX();
  TLector pixeles;
  pixeles.scale = 0;
  // Scale 0 takes the numbers as pixels.
  TRectwxDlg a(10, 20, &pixeles);
  EXPECT_EQ(a.Rect(), wxRect(0, 0, 10, 20));
  TLector doble;
  // A negative scale multiplies by its size: 10, 3, 7, 1 become 20, 6, 14, 2.
  doble.scale = -2;
  TDataDFM d;
  d.Left = 10;
  d.Top = 3;
  d.Width = 7;
  d.Height = 1;
  EXPECT_EQ(TRectwxDlg(d, &doble).Rect(), wxRect(20, 6, 14, 2));
  // No form: dialog units of the window's font, then 2/3 across and 8/13 down.
  wxFrame marco(nullptr, wxID_ANY, "t");
  TPanelCodigo p;
  p.wxPanel::Create(&marco, wxID_ANY);
  wxPoint du = p.ConvertDialogToPixels(wxPoint(10, 13));
  // The expected value follows the same order, converting to whole pixels first and then scaling
  // and truncating; swapping the steps could differ by a pixel.
  EXPECT_EQ(TRectwxDlg(d, &p).x, (int)(p.ConvertDialogToPixels(wxPoint(10, 3)).x * 0.6666667f));
  EXPECT_EQ(TRectwxDlg(13, 13, &p).height, (int)(du.y * 0.61538464f));
}

TEST(ControlesVCL, ItemAdaptorsAndBatches) {
  VARNO_REQUIRE_WX();
  wxFrame marco(nullptr, wxID_ANY, "t");
  auto* lista = new wxListBox(&marco, wxID_ANY);
  TwxvclItemsL items(nullptr, lista);
  items.BeginUpdate();
  // Inside a batch the strings are held back, and the index returned is the one they would have in
  // the batch alone.
  EXPECT_EQ(items.Add(DString("a")), 0);
  EXPECT_EQ(items.Add(DString("b")), 1);
  int dato = 7;
  EXPECT_EQ(items.InsertObject(-1, DString("c"), &dato), 0);  // an object bypasses the batch
  EXPECT_EQ(items.GetCount(), 1);
  items.EndUpdate();
  // The held strings go in after what is already there, giving c, a, b. So b ends at 2, although
  // Add had returned 1.
  EXPECT_EQ(items.GetCount(), 3);
  EXPECT_EQ(items.GetString(2), "b");
  EXPECT_EQ(items.GetClientData(0), &dato);

  wxString dos[] = {"x", "y"};
  auto* radio = new wxRadioBox(&marco, wxID_ANY, "r", wxDefaultPosition, wxDefaultSize, 2, dos);
  TwxvclItemsR r(nullptr, radio);
  // A radio box has a fixed set of buttons, so inserting is refused with -1.
  EXPECT_EQ(r.InsertObject(-1, DString("z"), &dato), -1);
  wxArrayString tres;
  tres.Add("p");
  tres.Add("q");
  tres.Add("s");
  // Three texts for two buttons: the first two become the labels and "s" is dropped.
  r.AppendVecString(tres);
  EXPECT_EQ(r.GetCount(), 2);
  EXPECT_EQ(r.GetString(1), "q");
}
