// The properties panel in the main window under xvfb-run, on a real waypoint: a double click
// on the name row opens the memo and Enter writes the name with one undo step that 1901 takes
// back; a checkbox row flips 0 and 1; the close button writes an empty value; a refused value
// shows its reason once and records nothing. Hidden values never leave the panel. The frame's
// keys, popup, style item, explorer, developer's jump and a failed page export.
#include "panel_propiedades_prueba.h"

#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/modo_desarrollador.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/wx/dialogo_input.h"

using namespace props_prueba;

TEST_F(PanelPropiedades, TheNameWrittenInPlaceHasOneUndoStepThat1901TakesBack) {
  EXPECT_EQ(panel->GetElem(), w);
  EXPECT_TRUE(visor_prueba::Fn_isFramePropsVisibible(marco->Visor(), Escritorio_Visor(&marco->Visor())->ctx_GUI));
  EXPECT_STREQ(panel->Nav().titulo.c_str(), "cima");
  const int antes = Undo();
  Escribe_Nombre("collado");
  EXPECT_STREQ(w->Nombre(), "collado");
  EXPECT_EQ(Undo(), antes + 1);
  EXPECT_TRUE(vistas.empty());
  // The refresh after the write shows the new name in the strip.
  EXPECT_STREQ(panel->Nav().titulo.c_str(), "collado");

  Escritorio_Visor(&marco->Visor())->Ejecuta_Comanda_ObjD(Command_Edit_Undo, "", false);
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
  DString copia, hint;
  ASSERT_TRUE(panel->Texto_Copia(copia));
  varno_test::TempDir dir;
  Exporta(dir.file("p.html"));
  const std::string pagina = varno_test::ReadFile(dir.file("p.html"));
  panel->OnMouseMove(Centro(Fila(kOculto)->rectValor), 0);
  panel->DoShowHint(hint);
  for (const std::string& t : {std::string(copia.c_str()), pagina, std::string(hint.c_str())})
    EXPECT_EQ(t.find("s3cret"), std::string::npos);
  EXPECT_NE(pagina.find("cima"), std::string::npos);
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
  // A loaded element outside the selection is no member.
  TBaliza* fuera = new TBaliza(fichero);
  fichero->Anyade(*fuera);
  panel->ComboBoxMultipleChange(fuera);
  EXPECT_EQ(panel->GetElem(), &m);
  EXPECT_EQ(m.actual, nullptr);
  // Choosing a member shows its own fields.
  panel->ComboBoxMultipleChange(otros[1]);
  EXPECT_EQ(m.actual, otros[1]);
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

struct Salto {
  const char* respuesta;  // null: cancelled
  std::vector<std::string> preguntas;
};

TEST_F(PanelPropiedades, TheDevelopersJumpTakesOnlyANumberOfASibling) {
  TBaliza* otro = new TBaliza(fichero);
  otro->SetSubString(TBaliza::TXT_NOMBRE, "valle");
  fichero->Anyade(*otro);
  Salto salto;
  Execute_Dialog_Input_Guion(
      [](void* c, const char* texto, const char*, DString& valor) {
        auto* s = static_cast<Salto*>(c);
        s->preguntas.push_back(texto);
        if (!s->respuesta) return false;
        valor = s->respuesta;
        return true;
      },
      &salto);
  struct Caso {
    bool desarrollador;
    const char* respuesta;
    bool pregunta;
    TElementoGPS* mostrado;
  };
  const Caso casos[] = {{false, "1", false, w}, {true, nullptr, true, w}, {true, "2", true, w},
                        {true, "-1", true, w},  {true, "1x", true, w},    {true, "1", true, otro}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.respuesta ? c.respuesta : "cancel");
    Set_Modo_Desarrollador(c.desarrollador);
    panel->Init(w, Visor_Varnoxis(&marco->Visor()), false);
    salto = {c.respuesta, {}};
    Frame()->PanelNavClick(nullptr);
    EXPECT_EQ(salto.preguntas, c.pregunta ? std::vector<std::string>{"Itroduce element #, (from 0 to 1)"}
                                          : std::vector<std::string>{});
    EXPECT_EQ(panel->GetElem(), c.mostrado);
  }
  EXPECT_EQ(datos->GetElemSelect(), otro);
  // A single child offers no jump.
  fichero->Saca_Hijo(*otro);
  delete otro;
  panel->Init(w, Visor_Varnoxis(&marco->Visor()), false);
  salto = {"0", {}};
  Frame()->PanelNavClick(nullptr);
  EXPECT_TRUE(salto.preguntas.empty());
  Set_Modo_Desarrollador(false);
  Execute_Dialog_Input_Guion(nullptr, nullptr);
}

// The index of the selected row among the table's rows.
int Fila_Seleccionada(TCFrame_Propiedades* p) {
  for (int i = 0; i < p->Tabla().Numero(); i++)
    if (&p->Tabla().Item(i) == p->Tabla().Seleccionado()) return i;
  return -1;
}

TEST_F(PanelPropiedades, KeysMoveTheSelectionByRowsOrPagesAndHomeAndEndDoNothing) {
  ASSERT_NE(Fila(kNombre), nullptr);
  // The last row reachable one step at a time (collapsed groups hide rows).
  panel->Tabla().SetSelected(panel->Tabla().Item(0).id);
  while (panel->Tabla().KeyArrow(1)) {
  }
  const int ultima = Fila_Seleccionada(panel);
  panel->Tabla().KeyArrow(-1);
  const int penultima = Fila_Seleccionada(panel);
  ASSERT_GE(penultima, 12);
  struct Caso {
    int tecla, desde, hasta;
  };
  const Caso casos[] = {{40, 1, 2}, {39, 1, 2}, {38, 2, 1}, {37, 2, 1}, {33, 3, 0},
                        {34, penultima, ultima}, {36, 2, 2}, {35, 2, 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecla);
    panel->Tabla().SetSelected(panel->Tabla().Item(c.desde).id);
    int tecla = c.tecla;
    EXPECT_FALSE(Frame()->ExecKeyDownUp(tecla, true));
    EXPECT_EQ(Fila_Seleccionada(panel), c.hasta);
    EXPECT_EQ(tecla, c.tecla);  // not consumed
    EXPECT_FALSE(panel->Editor().IsActive());
  }
  // A release does nothing.
  panel->Tabla().SetSelected(panel->Tabla().Item(1).id);
  int abajo = 40;
  Frame()->ExecKeyDownUp(abajo, false);
  EXPECT_EQ(Fila_Seleccionada(panel), 1);
  // The toolkit's keys on the paint box arrive in virtual-key codes.
  for (int tecla : {WXK_DOWN, WXK_PAGEUP}) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = tecla;
    e.SetEventObject(Frame()->PaintBoxProps_);
    Frame()->PaintBoxProps_->GetEventHandler()->ProcessEvent(e);
  }
  EXPECT_EQ(Fila_Seleccionada(panel), 0);
}

TEST_F(PanelPropiedades, EnterOrALetterStartsTheEditorWhichThenKeepsTheKeys) {
  struct Caso {
    int tecla;
    const char* texto;
    int queda;
  };
  const Caso casos[] = {{13, "cima", 0}, {'7', "7", '7'}, {'q', "q", 'q'}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecla);
    ASSERT_NE(Fila(kNombre), nullptr);
    panel->Tabla().SetSelected(kNombre);
    int tecla = c.tecla;
    Frame()->ExecKeyDownUp(tecla, true);
    TPropertyEditorQRB& ed = panel->Editor();
    ASSERT_TRUE(ed.IsActive());
    EXPECT_STREQ(ed.controles->Memo_Text().c_str(), c.texto);
    EXPECT_EQ(tecla, c.queda);
    // While it is open the grid takes no key.
    int abajo = 40;
    Frame()->ExecKeyDownUp(abajo, true);
    EXPECT_EQ(panel->GetSelCampo(), kNombre);
    // Back to the old text: leaving the editor writes nothing.
    const int antes = Undo();
    ed.controles->Memo_SetText("cima", false);
    ed.ControlExit();
    EXPECT_EQ(Undo(), antes);
    EXPECT_STREQ(w->Nombre(), "cima");
  }
  // A read-only row opens nothing.
  panel->Tabla().SetSelected(kGrupo);
  int tecla = 'x';
  Frame()->ExecKeyDownUp(tecla, true);
  EXPECT_FALSE(panel->Editor().IsActive());
}

TEST_F(PanelPropiedades, TheStyleItemKeepsStyle2FirstThenAlternates) {
  EXPECT_EQ(panel->Tabla().estilo, 2);
  const int estilos[] = {2, 1, 2, 1};
  for (int e : estilos) {
    Frame()->MenuEstiloClick(nullptr);
    EXPECT_EQ(panel->Tabla().estilo, e);
  }
}

TEST_F(PanelPropiedades, ThePopupShowsWhatTheElementAndTheFieldAllow) {
  TFrame_Propiedades* f = Frame();
  ASSERT_NE(f->MenuPaste, nullptr);
  struct Caso {
    const char* nombre;
    bool con_elemento;
    int campo;
    bool pegar, explorar;
  };
  const Caso casos[] = {{"cima", true, kNombre, true, false},
                        {"cima", true, kGrupo, false, false},
                        {"/tmp/x/cima.wpt", true, kGrupo, false, true},
                        {"/tmp/x/cima.wpt", false, kNombre, false, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    fichero->nombre = c.nombre;
    f->MenuCopy->caption = "";
    panel->Init(c.con_elemento ? w : nullptr, Visor_Varnoxis(&marco->Visor()), false);
    f->Carga_Menu_Popup(c.campo);
    EXPECT_EQ((bool)f->MenuPaste->Visible, c.pegar);
    EXPECT_EQ((bool)f->MenuViewExplorer->Visible, c.explorar);
    EXPECT_EQ((bool)f->MenuPredeterninar->Visible, c.con_elemento && w->PuedePredeterminar());
    EXPECT_TRUE((bool)f->MenuExportWEB->Visible);
    EXPECT_TRUE((bool)f->MenuCopy->Visible);
    EXPECT_STREQ(f->MenuCopy->caption.c_str(), "&Copy");
  }
  // A file-name field offers the explorer whatever the element's file.
  fichero->nombre = "cima";
  panel->Init(w, Visor_Varnoxis(&marco->Visor()), false);
  f->Carga_Menu_Popup(kFichero);
  EXPECT_TRUE((bool)f->MenuViewExplorer->Visible);
  // The style item is a developer's.
  EXPECT_FALSE((bool)f->MenuEstilo->Visible);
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

std::vector<std::string>* avisos_Frame_Propiedades = nullptr;
int Aviso_Frame_Propiedades(void*, const char* texto, const char*, int flags) {
  if (avisos_Frame_Propiedades) avisos_Frame_Propiedades->push_back(std::string(texto ? texto : "") + "|" + std::to_string(flags));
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
    avisos_Frame_Propiedades = &vistos;
    Application_MessageBox_Guion(&Aviso_Frame_Propiedades, nullptr);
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
    avisos_Frame_Propiedades = nullptr;
  }
  w->invalido = nullptr;
}

TEST_F(PanelPropiedades, AnExportThatCannotBeWrittenSaysSoAndACancelledOneWritesNothing) {
  std::vector<std::string> vistos;
  avisos_Frame_Propiedades = &vistos;
  Application_MessageBox_Guion(&Aviso_Frame_Propiedades, nullptr);
  varno_test::TempDir dir;
  Exporta("");
  Exporta(dir.file("no/such/folder/p.html"));
  Application_MessageBox_Guion(nullptr, nullptr);
  avisos_Frame_Propiedades = nullptr;
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_NE(vistos[0].find("no/such/folder/p.html"), std::string::npos) << vistos[0];
  EXPECT_EQ(vistos[0].substr(vistos[0].size() - 3), "|16");
}

TEST_F(PanelPropiedades, TheExplorerRevealsTheElementsFileOrTheSelectedFileName) {
  fichero->nombre = "/no/such/folder/props.wpt";
  struct Caso {
    TEnumCampo campo;
    const char* fichero;
  };
  const Caso casos[] = {{kNombre, "/no/such/folder/props.wpt"}, {kFichero, "/no/such/photo.jpg"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    ASSERT_NE(Fila(c.campo), nullptr);
    panel->Tabla().SetSelected(c.campo);
    // Neither exists: the viewer names what it was asked to show. The last warning is the
    // process's: one from a worker of the fixture may land between the click and the read,
    // so the click is tried again then.
    const std::string esperado = std::string("Show_File_Explorer: no folder, no file. ") + c.fichero;
    std::string visto;
    for (int i = 0; i < 3 && visto != esperado; i++) {
      Frame()->MenuViewExplorerClick(nullptr);
      visto = Ultimo_Aviso_Texto().c_str();
    }
    EXPECT_EQ(visto, esperado);
  }
}

TEST_F(PanelPropiedades, CopyAndPasteGoThroughTheClipboardWithOneUndoStep) {
  ASSERT_NE(Fila(kNombre), nullptr);
  panel->Tabla().SetSelected(kNombre);
  Frame()->MenuCopyClick(nullptr);
  DString texto;
  Clipboard_GetTextBuf(texto);
  if (std::string(texto.c_str()) != "cima") GTEST_SKIP() << "no clipboard on this display";
  Clipboard_SetTextBuf(DString("collado"));
  const int antes = Undo();
  Frame()->MenuPasteClick(nullptr);
  EXPECT_STREQ(w->Nombre(), "collado");
  EXPECT_EQ(Undo(), antes + 1);
}

}  // namespace

// A window too short for the rows shows the bar; setting the bar on every paint queued a
// resize that painted again, for ever (a wxYield never came back). Once shown, it rests.
TEST_F(PanelPropiedades, AVisibleScrollBarLetsThePanelRest) {
  TPaintBox* caja = Frame()->PaintBoxProps_;
  ASSERT_NE(caja, nullptr);
  int pinturas = 0;
  auto pinta = caja->AlPintar;
  caja->AlPintar = [&](TPaintBox& c) {
    pinturas++;
    pinta(c);
  };
  marco->SetSize(1000, 260);
  for (int i = 0; i < 100 && !Frame()->ScrollBarProps->IsShown(); i++) {
    caja->Refresh();
    wxMilliSleep(10);
    Gira(1);
  }
  ASSERT_TRUE(Frame()->ScrollBarProps->IsShown());
  for (int i = 0; i < 20; i++) {
    wxMilliSleep(10);
    Gira(1);
  }
  const int asentado = pinturas;
  for (int i = 0; i < 30; i++) {
    wxMilliSleep(10);
    Gira(1);
  }
  // A late paint of a loaded machine may still come; the loop painted at every turn.
  EXPECT_LT(pinturas - asentado, 10);
  caja->AlPintar = pinta;
}
