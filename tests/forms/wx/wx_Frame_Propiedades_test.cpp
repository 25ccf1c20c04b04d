// The properties panel in the main window under xvfb-run, on a real waypoint: a double click
// on the name row opens the memo and Enter writes the name with one undo step that 1901 takes
// back; a checkbox row flips 0 and 1; the close button writes an empty value; a refused value
// shows its reason once and records nothing. Hidden values never leave the panel.
#include "forms/wx/wx_Frame_Propiedades.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>
#include <vector>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/property_controls.h"
#include "forms/comun/property_nav.h"
#include "forms/comun/property_table.h"
#include "forms/wx/property_controls_wx.h"
#include "forms/wx/Unit_Form_Show_Frame.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

enum { kNombre = 701, kCheck = 5004, kOculto = 5005 };

std::vector<std::string>* cajas = nullptr;
int Caja(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  if (cajas) cajas->push_back(texto ? texto : "");
  return 1;
}

// A waypoint with a yes/no field, a secret one and, when asked, a refusal of every name.
class BalizaProps : public TBaliza {
 public:
  explicit BalizaProps(TElementoGPS* padre) : TBaliza(padre) {}
  void Obten_Campos_Props(TCampos& c) override {
    TBaliza::Obten_Campos_Props(c);
    if (c.Busca(kNombre) < 0) c.Anyade(kNombre);
    c.Anyade(kCheck);
    c.Anyade(kOculto);
  }
  TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo f) override {
    if (f == kCheck) return (TEnumTipoMagnitudes)22;
    if (f == kOculto) return (TEnumTipoMagnitudes)100;
    return TBaliza::Magnitud_Campo(f);
  }
  bool Campo_Global_Editable(TEnumCampo f) const override {
    return f == kCheck || f == kOculto || TBaliza::Campo_Global_Editable(f);
  }
  bool PropiedadDeleteable(TEnumCampo f) override { return f == kCheck; }
  bool Retorna_Val_Campo_Global1(TEnumCampo f, TValCampo& v, bool crudo, bool unidad) override {
    if (f == kCheck) {
      v.numero = check;
      v.texto = "";
      v.texto << (int)check;
      return true;
    }
    if (f == kOculto) {
      v.texto = "s3cret";
      return true;
    }
    return TBaliza::Retorna_Val_Campo_Global1(f, v, crudo, unidad);
  }
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, DString& error) override {
    if (f == kCheck) {
      check = v.numero;
      escritos.push_back(std::to_string((int)v.numero) + (v.texto.strlen() ? "" : " empty"));
      return true;
    }
    if (f == kNombre && motivo) {
      error = motivo;
      return false;
    }
    return TBaliza::Modifica_Campo_Global2(f, v, error);
  }
  bool Valida(DString& error) override {
    // This one has no position: only the test's reason makes it invalid.
    if (!invalido) return true;
    error = invalido;
    return false;
  }
  double check = 0;
  const char* motivo = nullptr;
  const char* invalido = nullptr;
  std::vector<std::string> escritos;
};

void Gira(int n = 5) {
  for (int i = 0; i < n; i++) wxTheApp->Yield(true);
}

class PanelPropiedades : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    varno_test::Carga_PlugIns_Imagen();
    Enlaza_Iconos_Skin_Cache();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Config.View_Tree = false;
    Enlaza_Controles_Editor_Wx();
    Enlaza_Modifica_Campo_Props([](TVisor_Varnoxis* v, TElementoGPS& e, TEnumCampo c, TValCampo& x) {
      return v && v->Modifica_Campo_Global3(e, c, x);
    });
    marco = new MyFrame();
    marco->SetSize(1000, 700);
    marco->Show();
    Gira();
    cajas = &vistas;
    SetCallbackProcesosLentos(nullptr, Caja, nullptr);
    datos = marco->Visor().datos;
    fichero = new TBalizas(nullptr);
    fichero->nombre = "/tmp/props.wpt";
    ASSERT_TRUE(datos->Anyade_Objeto(*fichero));
    w = new BalizaProps(fichero);
    w->SetSubString(TBaliza::TXT_NOMBRE, "cima");
    fichero->Anyade(*w);
    ASSERT_TRUE(marco->EvMuestraPropiedades(w, false, -1, false, nullptr));
    panel = marco->Gestor()->Busca<TCFrame_Propiedades>();
    ASSERT_NE(panel, nullptr);
    Gira();
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    cajas = nullptr;
    Enlaza_Modifica_Campo_Props(nullptr);
    if (marco) marco->Destroy();
    Gira(3);
    Config.View_Tree.ResetValor();
  }
  // Paints the table, so the rows have their rectangles, and answers the row of a field.
  TPropertyItemQRB* Fila(int campo) {
    auto* f = dynamic_cast<TFrame_Propiedades*>(panel->Frame());
    if (!f || !f->PaintBoxProps_) return nullptr;
    f->PaintBoxProps_->PintaAhora();
    for (int i = 0; i < panel->Tabla().Numero(); i++)
      if (panel->Tabla().Item(i).id == campo) return &panel->Tabla().Item(i);
    return nullptr;
  }
  static TPointIG Centro(const TRectIG& r) { return TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  void Click(const TRectIG& r) {
    panel->OnMouseDown(Centro(r), 1);
    panel->OnMouseUp(Centro(r), 0);
  }
  int Undo() const { return datos->Undo().Numero(); }
  // Double click on the name row, type, Enter.
  void Escribe_Nombre(const char* texto) {
    TPropertyItemQRB* fila = Fila(kNombre);
    ASSERT_NE(fila, nullptr);
    const TPointIG p = Centro(fila->rectValor);
    panel->OnMouseDown(p, 1);
    panel->OnMouseUp(p, 0);
    panel->OnMouseDblClk(p, 1);
    TPropertyEditorQRB& ed = panel->Editor();
    ASSERT_TRUE(ed.IsActive());
    ed.controles->Memo_SetText(texto, false);
    unsigned short tecla = 13;
    ed.MemoPropKeyDown(nullptr, tecla, TShiftState());
  }

  varno_test::EntornoConfig entorno;
  MyFrame* marco = nullptr;
  TDatos_Varnoxis* datos = nullptr;
  TBalizas* fichero = nullptr;
  BalizaProps* w = nullptr;
  TCFrame_Propiedades* panel = nullptr;
  std::vector<std::string> vistas;
};

}  // namespace

TEST_F(PanelPropiedades, TheNameWrittenInPlaceHasOneUndoStepThat1901TakesBack) {
  EXPECT_EQ(panel->GetElem(), w);
  EXPECT_TRUE(marco->Visor().fn_isFramePropsVisibible(marco->Visor().ctx_GUI));
  EXPECT_STREQ(panel->Nav().titulo.c_str(), "cima");
  const int antes = Undo();
  Escribe_Nombre("collado");
  EXPECT_STREQ(w->Nombre(), "collado");
  EXPECT_EQ(Undo(), antes + 1);
  EXPECT_TRUE(vistas.empty());
  // The refresh after the write shows the new name in the strip.
  EXPECT_STREQ(panel->Nav().titulo.c_str(), "collado");

  marco->Visor().Ejecuta_Comanda_ObjD(1901, "", false);
  EXPECT_STREQ(w->Nombre(), "cima");
  EXPECT_EQ(Undo(), antes);
}

TEST_F(PanelPropiedades, TheCheckboxFlipsAndTheCloseButtonWritesAnEmptyValue) {
  TPropertyItemQRB* fila = Fila(kCheck);
  ASSERT_NE(fila, nullptr);
  EXPECT_EQ(fila->check, 2);  // unchecked
  Click(Fila(kCheck)->rectCheck);
  EXPECT_EQ(w->check, 1);
  EXPECT_EQ(Fila(kCheck)->check, 1);
  Click(Fila(kCheck)->rectCheck);
  EXPECT_EQ(w->check, 0);
  ASSERT_TRUE(Fila(kCheck)->cerrable);
  Click(Fila(kCheck)->rectCerrar);
  EXPECT_EQ(w->escritos, (std::vector<std::string>{"1", "0", "0 empty"}));
}

TEST_F(PanelPropiedades, ARefusalShowsItsReasonOnceAndRecordsNothing) {
  w->motivo = "Name not allowed";
  const int antes = Undo();
  Escribe_Nombre("collado");
  EXPECT_STREQ(w->Nombre(), "cima");
  EXPECT_EQ(Undo(), antes);
  EXPECT_EQ(vistas, (std::vector<std::string>{"Name not allowed"}));
}

TEST_F(PanelPropiedades, AHiddenValueNeverReachesTheCopyThePageOrTheTooltip) {
  TPropertyItemQRB* fila = Fila(kOculto);
  ASSERT_NE(fila, nullptr);
  EXPECT_EQ(fila->estado_valor, 1);
  panel->Tabla().SetSelected(kOculto);
  DString copia, pagina, hint;
  ASSERT_TRUE(panel->Texto_Copia(copia));
  ASSERT_TRUE(panel->Exporta_Web(pagina));
  panel->OnMouseMove(Centro(Fila(kOculto)->rectValor), 0);
  panel->DoShowHint(hint);
  for (const DString* t : {&copia, &pagina, &hint}) EXPECT_EQ(std::string(t->c_str()).find("s3cret"), std::string::npos);
  EXPECT_NE(std::string(pagina.c_str()).find("cima"), std::string::npos);
}

TEST_F(PanelPropiedades, TheModalWindowShowsTheElementOnAFieldWithoutTitleStrip) {
  TEnumCampo abierto = -1;
  TElementoGPS* mostrado = nullptr;
  bool tira = true;
  TForm::Encola_Resultado_Modal(1, [&](TForm& host) {
    for (wxWindow* h : host.GetChildren()) {
      auto* f = dynamic_cast<TFrame_Propiedades*>(h);
      if (!f) {
        for (wxWindow* n : h->GetChildren())
          if ((f = dynamic_cast<TFrame_Propiedades*>(n))) break;
      }
      if (!f || !f->Panel()) continue;
      abierto = f->Panel()->GetSelCampo();
      mostrado = f->Panel()->GetElem();
      tira = f->PanelNav2 && f->PanelNav2->IsShown();
    }
  });
  const int paneles = marco->Gestor()->Numero();
  EXPECT_TRUE(marco->EvMuestraPropiedades(w, true, kCheck, false, nullptr));
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0);
  EXPECT_EQ(mostrado, w);
  EXPECT_EQ(abierto, kCheck);
  EXPECT_FALSE(tira);
  // The docked panel is untouched and no panel was added.
  EXPECT_EQ(marco->Gestor()->Numero(), paneles);
}

TEST_F(PanelPropiedades, AMultipleSelectionListsItsMembersAndAGoneElementEmptiesThePanel) {
  auto* f = dynamic_cast<TFrame_Propiedades*>(panel->Frame());
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->ComboBoxMultiple, nullptr);
  EXPECT_FALSE(f->ComboBoxMultiple->IsShown());
  TBaliza* otros[2];
  for (int i = 0; i < 2; i++) {
    otros[i] = new TBaliza(fichero);
    otros[i]->SetSubString(TBaliza::TXT_NOMBRE, i ? "valle" : "collado");
    fichero->Anyade(*otros[i]);
  }
  TElementoGPSMultipleProps& m = datos->Multiple();
  m.seleccionados.Anyade(*w);
  m.seleccionados.Anyade(*otros[0]);
  m.seleccionados.Anyade(*otros[1]);
  panel->Set_Seleccionado(otros[0], -1);
  EXPECT_EQ(panel->GetElem(), &m);
  ASSERT_EQ(f->ComboBoxMultiple->GetCount(), 3u);
  EXPECT_EQ(f->ComboBoxMultiple->GetString(0).utf8_string(), "1: cima");
  EXPECT_EQ(f->ComboBoxMultiple->GetString(2).utf8_string(), "3: valle");
  EXPECT_EQ(f->ComboBoxMultiple->GetSelection(), 0);
  EXPECT_TRUE(f->ComboBoxMultiple->IsShown());
  // Choosing a member shows its own fields.
  panel->ComboBoxMultipleChange(otros[1]);
  EXPECT_STREQ(panel->Nav().titulo.c_str(), "valle");
  m.seleccionados.Vacia(false);

  // The shown element leaves the document: the next notice empties the panel.
  panel->ReInit(otros[1]);
  fichero->Saca_Hijo(*otros[1]);
  delete otros[1];
  panel->Datos_Modificados(nullptr);
  EXPECT_EQ(panel->GetElem(), nullptr);
  EXPECT_EQ(panel->Tabla().Numero(), 0);
}

TEST_F(PanelPropiedades, TheTitleStripStepsAmongSiblingsAndStopsAtTheEnds) {
  TBaliza* otro = new TBaliza(fichero);
  otro->SetSubString(TBaliza::TXT_NOMBRE, "valle");
  fichero->Anyade(*otro);
  panel->Actu();
  EXPECT_EQ(panel->Nav().posicion, 1);
  EXPECT_EQ(panel->Nav().numero, 2);
  panel->BotIzqClick();  // the first: nothing before it
  EXPECT_EQ(panel->GetElem(), w);
  panel->BotDerClick();
  EXPECT_EQ(panel->GetElem(), otro);
  EXPECT_EQ(datos->GetElemSelect(), otro);
  EXPECT_EQ(panel->Nav().posicion, 2);
  panel->BotDerClick();  // the last: nothing after it
  EXPECT_EQ(panel->GetElem(), otro);
}

TEST_F(PanelPropiedades, KeysMoveTheSelectionAndALetterStartsTheEditorWithIt) {
  ASSERT_NE(Fila(kNombre), nullptr);
  panel->Tabla().SetSelected(kNombre);
  EXPECT_FALSE(panel->ExecKeyDownUp('7', false));  // key up: nothing
  ASSERT_TRUE(panel->ExecKeyDownUp('7', true));
  TPropertyEditorQRB& ed = panel->Editor();
  ASSERT_TRUE(ed.IsActive());
  EXPECT_STREQ(ed.controles->Memo_Text().c_str(), "7");
  EXPECT_FALSE(panel->ExecKeyDownUp(317, true));  // the editor has the keys
  EXPECT_EQ(panel->GetSelCampo(), kNombre);
  // Back to the old text: leaving the editor writes nothing.
  const int antes = Undo();
  ed.controles->Memo_SetText("cima", false);
  ed.ControlExit();
  EXPECT_EQ(Undo(), antes);
  EXPECT_STREQ(w->Nombre(), "cima");
  EXPECT_TRUE(panel->ExecKeyDownUp(317, true));
  EXPECT_NE(panel->GetSelCampo(), kNombre);
  EXPECT_TRUE(panel->ExecKeyDownUp(315, true));
  EXPECT_EQ(panel->GetSelCampo(), kNombre);
}

namespace {

// The modal host open on top, null when none is.
TForm_Show_Frame* Host_Abierto() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* h = dynamic_cast<TForm_Show_Frame*>(w))
      if (h->IsModal()) return h;
  return nullptr;
}

void Pulsa(TButton* b) {
  wxCommandEvent e(wxEVT_BUTTON, b->GetId());
  e.SetEventObject(b);
  b->GetEventHandler()->ProcessEvent(e);
}

std::vector<std::string>* avisos = nullptr;
int Aviso(void*, const char* texto, const char*, int flags) {
  if (avisos) avisos->push_back(std::string(texto ? texto : "") + "|" + std::to_string(flags));
  return 1;
}

TEST_F(PanelPropiedades, UI_OkWritesTheValueBeingTypedAndClosesOnlyOnAValidElement) {
  struct Caso {
    const char* invalido;
    bool respuesta;
    const char* nombre;
    std::vector<std::string> avisos;
  };
  const Caso casos[] = {
      {nullptr, true, "collado", {}},
      {"Needs a symbol", false, "collado", {"Needs a symbol|16"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.invalido ? c.invalido : "valid");
    w->SetSubString(TBaliza::TXT_NOMBRE, "cima");
    w->invalido = c.invalido;
    std::vector<std::string> vistos;
    avisos = &vistos;
    Application_MessageBox_Guion(&Aviso, nullptr);
    TForm::Vacia_Resultados_Modales();
    int paso = 0;
    bool abierto_tras_ok = false;
    varno_test::Sonda sonda([&]() {
      TForm_Show_Frame* host = Host_Abierto();
      if (!host) return false;
      if (++paso > 100) {  // never hang the suite
        host->EndModal(wxID_CANCEL);
        return true;
      }
      TCFrame_Propiedades* modal = nullptr;
      for (wxWindow* h : host->GetChildren())
        for (wxWindow* n : h->GetChildren())
          if (auto* f = dynamic_cast<TFrame_Propiedades*>(n)) modal = f->Panel();
      if (!modal || !host->BotOk || !host->BotOk->IsShown()) return false;
      // The name typed in place and not confirmed yet.
      modal->Tabla().SetSelected(kNombre);
      if (!modal->Start_Editor(0)) return false;
      modal->Editor().controles->Memo_SetText("collado", false);
      Pulsa(host->BotOk);
      abierto_tras_ok = host->IsModal();
      if (abierto_tras_ok) Pulsa(host->BotCancel);
      return true;
    });
    EXPECT_EQ(marco->EvMuestraPropiedades(w, true, -1, true, nullptr), c.respuesta);
    EXPECT_TRUE(sonda.hecho);
    EXPECT_LE(paso, 100);
    EXPECT_EQ(abierto_tras_ok, !c.respuesta);
    EXPECT_STREQ(w->Nombre(), c.nombre);
    EXPECT_EQ(vistos, c.avisos);
    EXPECT_EQ(Host_Abierto(), nullptr);
    Application_MessageBox_Guion(nullptr, nullptr);
    avisos = nullptr;
  }
  w->invalido = nullptr;
}

}  // namespace
