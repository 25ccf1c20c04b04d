#include "forms/wx/Unit_Frame_Coordenada_Angular.h"

#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
// One rewrite of a value box at a time, whichever angle editor runs it.
bool g_reescribiendo_angular = false;

// Settings of the frame.
int Cifras_Resaltadas_Angular() { return Ajuste_Int("Coordenadas", "Proyection_Blue_Nums", 3); }
}  // namespace

TFrame_Coordenada_Angular::TFrame_Coordenada_Angular(TControl* parent) : TFrame(parent) { scale = 0; }

void TFrame_Coordenada_Angular::DeclareControls() {
  EditGr2 = Control<TRichEdit>("EditGr2");
  EditGr = Control<TEdit>("EditGr");
  EditMin = Control<TEdit>("EditMin");
  EditSeg = Control<TEdit>("EditSeg");
  St = Control<TLabel>("St");
  LabelMetros = Control<TLabel>("LabelMetros");
  LabelMin = Control<TLabel>("LabelMin");
  LabelSeg = Control<TLabel>("LabelSeg");
  ComboBoxSigno = Control<TComboBox>("ComboBoxSigno");
  PanelEdits = Control<TPanel>("PanelEdits");
  PanelLabel = Control<TPanel>("PanelLabel");
  MenuCopy = Control<TMenuItem>("MenuCopy");
  MenuPaste = Control<TMenuItem>("MenuPaste");
  DECLARA_EVENTO_VCL(TFrame_Coordenada_Angular, EditGrChange);
  DECLARA_EVENTO_VCL(TFrame_Coordenada_Angular, EditGr2Change);
  DECLARA_EVENTO_VCL(TFrame_Coordenada_Angular, EditMinChange);
  DECLARA_EVENTO_VCL(TFrame_Coordenada_Angular, EditSegChange);
  DECLARA_EVENTO_VCL(TFrame_Coordenada_Angular, MenuCopyClick);
  DECLARA_EVENTO_VCL(TFrame_Coordenada_Angular, MenuPasteClick);
  DECLARA_EVENTO_VCL(TFrame_Coordenada_Angular, EditGr2Exit);
  DECLARA_EVENTO_VCL(TFrame_Coordenada_Angular, EditGrEnter);
  DECLARA_EVENTO_VCL(TFrame_Coordenada_Angular, EditGr2ContextPopup);
  if (EditGr2) altoGr2 = EditGr2->Height;
  if (LabelMin) LabelMin->Caption = "'";
  if (EditGr) EditGr->Visible = false;
  llenando = true;
}

int TFrame_Coordenada_Angular::Notacion() { return Ajuste_Int("Coordenadas", "Modo_Grados_Min_Seg", 1); }

DString TFrame_Coordenada_Angular::Texto_Metrico(double valor) {
  char t[64];
  if (Ajuste_Int("Coordenadas", "Precision_Display", 0) == 2)
    std::snprintf(t, sizeof t, "%.2f", valor);
  else
    // Half away from zero: a negative value must not drift by one metre towards the east or
    // north each time it is shown and read back.
    std::snprintf(t, sizeof t, "%.0f", std::round(valor) + 0.0);  // never "-0"
  return DString(t);
}

// ---- layout ----

void TFrame_Coordenada_Angular::Posiciona_Combo(int x) {
  if (!ComboBoxSigno) return;
  ComboBoxSigno->Left = x;
  ComboBoxSigno->TControl::Visible = true;
  int ancho = x + ComboBoxSigno->Width + 5;
  if (PanelLabel && PanelLabel->IsShown()) ancho += PanelLabel->Width;
  Width = ancho;
}

void TFrame_Coordenada_Angular::PosEditGrads(int ancho, bool combo) {
  if (!EditGr2 || !LabelMetros) return;
  EditGr2->Width = ancho;
  LabelMetros->Left = EditGr2->Left + ancho + 2;
  if (combo) Posiciona_Combo(LabelMetros->Left + LabelMetros->Width + 5);
}

void TFrame_Coordenada_Angular::PosEditMin(int ancho, bool combo) {
  if (!EditMin || !LabelMin || !LabelMetros) return;
  EditMin->Visible = true;
  LabelMin->Visible = true;
  EditMin->Width = ancho;
  EditMin->Left = LabelMetros->Left + LabelMetros->Width + 3;
  LabelMin->Left = EditMin->Left + ancho + 3;
  if (combo) Posiciona_Combo(LabelMin->Left + LabelMin->Width + 2);
}

void TFrame_Coordenada_Angular::PosEditSeg(int ancho, bool combo) {
  if (!EditSeg || !LabelSeg || !LabelMin) return;
  EditSeg->Visible = true;
  LabelSeg->Visible = true;
  EditSeg->Width = ancho;
  EditSeg->Left = LabelMin->Left + LabelMin->Width + 5;
  LabelSeg->Left = EditSeg->Left + ancho + 5;
  if (combo) Posiciona_Combo(LabelSeg->Left + LabelSeg->Width + 2);
}

void TFrame_Coordenada_Angular::Pon_Casillas_Grados(int notacion) {
  if (LabelMetros) {
    LabelMetros->Caption = Texto_Idioma("DirizAVE", 97, "\xC2\xBA");
    LabelMetros->Top = 0;
  }
  switch (notacion) {
    case 1:
      PosEditGrads(50, false);
      PosEditMin(80, true);
      break;
    case 2:
      PosEditGrads(50, false);
      PosEditMin(35, false);
      PosEditSeg(45, true);
      break;
    case 3:
      if (LabelMetros) {
        LabelMetros->Caption = "gr";
        LabelMetros->Top = 8;
      }
      PosEditGrads(121, false);
      break;
    case 4:  // signed degrees: no hemisphere either
      PosEditGrads(121, false);
      break;
    default:
      PosEditGrads(121, true);
      break;
  }
}

void TFrame_Coordenada_Angular::Pon_Casillas_Grados_UTM() {
  for (TControl* c : {(TControl*)EditMin, (TControl*)LabelMin, (TControl*)EditSeg, (TControl*)LabelSeg,
                      (TControl*)ComboBoxSigno})
    if (c) c->Visible = false;
  if (ComboBoxSigno) {
    ComboBoxSigno->Vacia_Lista();
    ComboBoxSigno->Anyade_Texto(latitud ? "N" : "E");
    ComboBoxSigno->Anyade_Texto(latitud ? "S" : "W");
  }
  if (!Es_Metrico()) {
    if (St) St->Caption = latitud ? "LAT" : "LON";
    Pon_Casillas_Grados(Notacion());
    if (EditGr2) EditGr2->Height = altoGr2;
  } else {
    PosEditGrads(121, false);
    if (St) St->Caption = latitud ? "y:" : "x:";
    if (LabelMetros) {
      LabelMetros->Caption = "m ";
      LabelMetros->Top = 8;
    }
    Width = 230;
    if (EditGr2) EditGr2->Height = 26;
  }
  if (caption && St) St->Caption = caption;
}

int TFrame_Coordenada_Angular::CalcWidtMin() {
  int w = 100;
  if (ComboBoxSigno && ComboBoxSigno->IsShown()) w = std::max(w, ComboBoxSigno->Left + ComboBoxSigno->Width + 8);
  if (LabelMetros && LabelMetros->IsShown()) w = std::max(w, LabelMetros->Left + LabelMetros->Width + 8);
  return w;
}

void TFrame_Coordenada_Angular::SetWidth(int ancho) { Width = std::max(ancho, 230); }

void TFrame_Coordenada_Angular::Captions_Menu() {
  if (MenuCopy) MenuCopy->caption = Texto_Idioma("Windows", 24);
  if (MenuPaste) MenuPaste->caption = Texto_Idioma("Windows", 26);
}

// ---- filling ----

void TFrame_Coordenada_Angular::Activa(bool lat, const char* texto, int proy) {
  llenando = true;
  latitud = lat;
  proyeccion = proy < 0 ? Ajuste_Int("Coordenadas", "Sistema", 1) : proy;
  caption = nullptr;
  Pon_Casillas_Grados_UTM();
  if (EditGr2) {
    EditGr2->Text = "";
    EditGr2->Text = texto ? texto : "";
  }
  if (EditMin) EditMin->Text = "";
  if (EditSeg) EditSeg->Text = "";
  Captions_Menu();
  llenando = false;
}

void TFrame_Coordenada_Angular::Activa(bool lat, double valor, bool mostrar, int proy, const char* cap) {
  llenando = true;
  latitud = lat;
  proyeccion = proy < 0 ? Ajuste_Int("Coordenadas", "Sistema", 1) : proy;
  caption = cap;
  Pon_Casillas_Grados_UTM();
  for (TEdit* e : {(TEdit*)EditGr2, EditMin, EditSeg})
    if (e) e->Text = "";
  if (mostrar) {
    if (Es_Metrico()) {
      if (EditGr2) EditGr2->Text = Texto_Metrico(valor);
    } else {
      DString g, m, s;
      TPuntoGrados::A_Str_Coord_GGMMSS(lat, valor, g, m, s, -1);
      // Grads have no hemisphere box: the text keeps its sign, or a southern or western value
      // would come back from OK in the other hemisphere.
      if (Notacion() == 3) g.Dsprintf("%.7f", (lat ? valor : valor - grados_latitud_paris) * 100 / 90);
      if (EditGr2) EditGr2->Text = g;
      if (EditMin) EditMin->Text = m;
      if (EditSeg) EditSeg->Text = s;
      if (ComboBoxSigno) ComboBoxSigno->Selecciona(valor < 0 ? 1 : 0);
    }
  }
  Captions_Menu();
  llenando = false;
}

// ---- reading ----

void TFrame_Coordenada_Angular::MsgError(int tipo, const char* detalle) {
  DString t;
  switch (tipo) {
    case 0:
    case 1:
      t.Dsprintf(Texto_Idioma("DirizAVE", 24).c_str(), tipo == 0 ? "X" : "Y");
      break;
    case 2:
      t = Texto_Idioma("DirizAVE", 26);
      break;
    case 3:
      t = Texto_Idioma("DirizAVE", 25);
      t << (detalle ? detalle : "");
      break;
    case 4:
      t = Texto_Idioma("DirizAVE", 55);
      break;
    default:
      t = "Error indet. en TForm_DialogUTM::MsgError";
      break;
  }
  Application_MessageBox(t.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 16);
}

bool TFrame_Coordenada_Angular::Lee(DString& texto, bool informar) {
  texto = EditGr2 ? DString(EditGr2->Text) : DString();
  if (texto.strlen() > 0) return true;
  if (informar) MsgError(latitud ? 1 : 0, nullptr);
  return false;
}

bool TFrame_Coordenada_Angular::Lee(double& valor, bool informar) {
  if (!EditGr2) return false;
  const DString g = EditGr2->Text;
  if (g.strlen() == 0) {
    if (informar) MsgError(latitud ? 1 : 0, nullptr);
    return false;
  }
  const int notacion = Notacion();
  const bool conSigno = !Es_Metrico() && notacion != 3 && notacion != 4;
  int signo = 1;
  if (conSigno) {
    const int i = ComboBoxSigno ? ComboBoxSigno->Indice_Seleccionado() : -1;
    if (i < 0) {
      if (informar) MsgError(4, nullptr);
      return false;
    }
    signo = i == 1 ? -1 : 1;
  }
  DString error;
  double v = 0;
  bool ok;
  if (Es_Metrico()) {
    double x = 0;
    ok = Numero_Edit(EditGr2, x);
    v = x;
    if (!ok) error = g;
  } else {
    // Every box must be a number: the reader's own conversion takes "4x" as 4.
    ok = true;
    const int cajas = notacion == 1 ? 2 : notacion == 2 ? 3 : 1;
    TEdit* boxes[3] = {EditGr2, EditMin, EditSeg};
    for (int i = 0; i < cajas && ok; i++) {
      double x = 0;
      if (!boxes[i] || !Numero_Edit(boxes[i], x) || x < 0 && (i > 0 || conSigno)) {
        ok = false;
        error = boxes[i] ? DString(boxes[i]->Text) : DString();
      }
    }
    if (ok)
      ok = TPuntoGrados::Lee_GGMMSS(latitud, v, g.c_str(), EditMin ? DString(EditMin->Text).c_str() : "",
                                    EditSeg ? DString(EditSeg->Text).c_str() : "", signo, error, true);
    if (ok && std::fabs(v) > (latitud ? 90 : 180)) {
      ok = false;
      error = g;
    }
  }
  if (!ok) {
    if (informar) MsgError(3, error.c_str());
    return false;
  }
  valor = v;
  return true;
}

// ---- typing ----

void TFrame_Coordenada_Angular::EditGr2Change(TvclObject*) {
  if (!EditGr2 || g_reescribiendo_angular) return;
  const wxString antes = EditGr2->GetValue();
  if (antes.Contains("EditGr2")) return;
  g_reescribiendo_angular = true;
  try {
    std::string t = antes.ToStdString(wxConvUTF8);
    long caret = EditGr2->GetInsertionPoint();
    auto quita = [&](const char* letras, int item) {
      bool hubo = false;
      for (size_t p; (p = t.find_first_of(letras)) != std::string::npos;) {
        t.erase(p, 1);
        if ((long)p < caret) caret--;
        hubo = true;
      }
      if (hubo && ComboBoxSigno) ComboBoxSigno->Selecciona(item);
    };
    if (!Es_Metrico()) {
      quita(latitud ? "nN" : "eE", 0);
      quita(latitud ? "sS" : "wW", 1);
    }
    for (size_t p; (p = t.find_first_of("\r\n")) != std::string::npos;) {
      t.erase(p, 1);
      if ((long)p < caret) caret--;
    }
    const int n = Notacion();
    const size_t maximo = !Es_Metrico() && (n == 1 || n == 2) ? 3 : 11;
    if (t.size() > maximo) t.resize(maximo);
    const wxString nuevo = wxString::FromUTF8(t.c_str());
    if (nuevo != antes) EditGr2->ChangeValue(nuevo);
    const long largo = (long)nuevo.length();
    // The trailing digits of a metric value take the highlight: the metres the eye compares.
    marcados = 0;
    if (Es_Metrico() && largo > 0) {
      int cuenta = Cifras_Resaltadas_Angular();
      size_t sep = t.find('.');
      if (sep == std::string::npos) sep = t.find(',');
      if (sep != std::string::npos) cuenta += (int)(t.size() - sep);
      marcados = (int)std::min<long>(cuenta, largo);
      EditGr2->SetStyle(0, largo, wxTextAttr(*wxBLACK));
      EditGr2->SetStyle(largo - marcados, largo, wxTextAttr(*wxRED));
    } else if (largo > 0) {
      EditGr2->SetStyle(0, largo, wxTextAttr(*wxBLACK));
    }
    EditGr2->SetInsertionPoint(std::max(0L, std::min(caret, largo)));
  } catch (...) {
  }
  g_reescribiendo_angular = false;
  if (FuncCambio && !llenando) FuncCambio(this);
}

void TFrame_Coordenada_Angular::EditMinChange(TvclObject*) {
  if (FuncCambio && !llenando) FuncCambio(this);
}

// ---- clipboard ----

void TFrame_Coordenada_Angular::EditGr2ContextPopup(TvclObject* sender, TPointIG&, bool& handled) {
  // The menu's items fire with themselves as sender: the box that opened it is kept here.
  origenMenu = Caja_De(sender);
  handled = false;
}

TEdit* TFrame_Coordenada_Angular::Caja_De(TvclObject* sender) {
  if (dynamic_cast<TMenuItem*>(sender)) return origenMenu;
  auto* e = dynamic_cast<TEdit*>(sender);
  return e == EditGr2 || e == EditMin || e == EditSeg || e == EditGr ? e : nullptr;
}

void TFrame_Coordenada_Angular::MenuCopyClick(TvclObject* sender) {
  TEdit* e = Caja_De(sender);
  if (!e) return;
  const DString t = e->Text;
  if (t.strlen() > 0) Clipboard_SetTextBuf(t);
}

void TFrame_Coordenada_Angular::MenuPasteClick(TvclObject* sender) {
  TEdit* e = Caja_De(sender);
  DString t;
  Clipboard_GetTextBuf(t);
  TPuntoGrados p;
  DString error;
  if (p.LeeEx(t.c_str(), error)) {
    if (FuncPegar) FuncPegar(this);
    return;
  }
  if (e) e->Text = t;
}
