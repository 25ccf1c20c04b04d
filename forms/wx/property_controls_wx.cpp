/*
 * Makes the toolkit controls the property editor asks for and sends their events back to it. Crea
 * makes or reuses a control by kind, and the two Crea_Marco methods make the frames, which share
 * the kind kMarco; the other methods then fill, read or focus whatever exists, and mostly do
 * nothing or return a neutral value when it doesn't. The memo and track bar are kept once made,
 * the pick list is replaced at each request, and the date picker is replaced when its kind
 * changes.
 */
#include "forms/wx/property_controls_wx.h"

#include <wx/dc.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/generic/datectrl.h>
#include <wx/odcombo.h>
#include <wx/timectrl.h>

#include "MotorVarno/elementos/skins_land_air.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/wx/Unit_Form_Dialog_Coords.h"
#include "forms/wx/Unit_Frame_Coordenada_Angular.h"
#include "forms/wx/Unit_Frame_Edit_Color_Variable.h"
#include "forms/wx/wx_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "forms/wx/wx_vcl_StringGrid.h"

namespace {

wxWindow* Padre(TControl* parent) { return parent ? parent->window : nullptr; }

// The editor's pick list: drawn by the editor in styles 2, as plain text otherwise; keys go
// to the editor first.
class TComboPropQRB : public wxOwnerDrawnComboBox, public TControl {
 public:
  // Builds the object only; the toolkit window exists after Creat, which must follow before any
  // window call. The editor is held by reference and must outlive the control.
  TComboPropQRB(TPropertyEditorQRB& ed, int estilo) : wxOwnerDrawnComboBox(), TControl(this), ed(ed), estilo(estilo) {}
  void* Creat(TControl* parent) override {
    // Only style 0 lets the user type text; the other styles just pick from the list.
    wxOwnerDrawnComboBox::Create(Padre(parent), GetID(), "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 estilo == 0 ? 0 : wxCB_READONLY);
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ed.ComboChange(this); });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      // True means the editor has used the key. Otherwise Skip lets the combo handle it as usual.
      if (!ed.ComboBoxKeyDown(Tecla_VK(e))) e.Skip();
    });
    return this;
  }
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override {
    // With nothing selected the toolkit can ask for item -1, which has no text to draw.
    if (item < 0) return;
    if (estilo != 2) {
      dc.DrawText(GetString(item), rect.x + 10, rect.y + 2);
      return;
    }
    IDC_wx idc;
    if (!idc.Start(dc, false, &rect)) return;
    // The editor draws in coordinates that start at the row's own corner: a 20-pixel row at y = 40
    // arrives as 0 to 20. Its place in the window went to Start.
    ed.ComboDrawItem(idc, TRectIG(0, 0, rect.width, rect.height), item, (flags & wxODCB_PAINTING_SELECTED) != 0);
    idc.End();
  }
  wxCoord OnMeasureItem(size_t) const override { return alto > 0 ? alto : 20; }
  // Row height in pixels; until Combo_ItemHeight sets a positive one, rows are 20 high. It belongs
  // to this combo, so it must be set again after each Crea(kCombo).
  int alto = -1;

 private:
  TPropertyEditorQRB& ed;
  int estilo;
};

class TFechaPropQRB : public wxDatePickerCtrlGeneric, public TControl {
 public:
  explicit TFechaPropQRB(TPropertyEditorQRB& ed) : wxDatePickerCtrlGeneric(), TControl(this), ed(ed) {}
  void* Creat(TControl* parent) override {
    wxDatePickerCtrlGeneric::Create(Padre(parent), GetID());
    Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) { ed.DateTimePickerChange(this); });
    return this;
  }

 private:
  TPropertyEditorQRB& ed;
};

// The time counterpart of TFechaPropQRB. Both report to the same editor handler, which gets the
// control as sender.
class THoraPropQRB : public wxTimePickerCtrl, public TControl {
 public:
  explicit THoraPropQRB(TPropertyEditorQRB& ed) : wxTimePickerCtrl(), TControl(this), ed(ed) {}
  void* Creat(TControl* parent) override {
    wxTimePickerCtrl::Create(Padre(parent), GetID());
    Bind(wxEVT_TIME_CHANGED, [this](wxDateEvent&) { ed.DateTimePickerChange(this); });
    return this;
  }

 private:
  TPropertyEditorQRB& ed;
};

class TControlesEditorWx : public TControlesEditorQRB {
 public:
  explicit TControlesEditorWx(TPropertyEditorQRB& ed) : ed(ed) {}
  // Destroys what is still held. After Olvida_Todo the pointers are null and nothing is touched,
  // as is needed when the windows have already gone with their parent.
  ~TControlesEditorWx() override {
    if (combo) combo->Destroy();
    if (memo) memo->Destroy();
    if (track) track->Destroy();
    if (fecha) ventana_fecha->Destroy();
    Borra_Marco();
  }

  TControl* Crea(EControl c, TControl* parent, int estilo) override {
    switch (c) {
      case kMemo:
        // Only the first call uses parent; later calls return the same memo, under its first
        // parent.
        if (!memo) {
          memo = new TMemo;
          memo->Creat(parent);
          memo->Visible = false;
          memo->AddEvent_RunTime(&ed, EventoVCL(&TPropertyEditorQRB::MemoExit), evOnExit);
          memo->AddEvent_RunTime(&ed, EventoVCL(&TPropertyEditorQRB::MemoPropKeyDown), evOnKeyDown);
        }
        return memo;
      // A pointer returned by an earlier call is no longer valid after this, and the new list
      // starts without items.
      case kCombo:
        // Made anew at every use: its style follows the field.
        if (combo) combo->Destroy();
        combo = new TComboPropQRB(ed, estilo);
        combo->Creat(parent);
        return combo;
      case kTrackBar:
        if (!track) {
          track = new TTrackBar;
          track->Creat(parent);
          track->Visible = false;
          track->AddEvent_RunTime(&ed, EventoVCL(&TPropertyEditorQRB::TrackBarPropChange), evOnChange);
        }
        return track;
      case kFecha:
        // One picker, of the date or the time kind (style 1) as the field asks.
        if (fecha && hora != (estilo == 1)) {
          ventana_fecha->Destroy();
          fecha = nullptr;
        }
        if (!fecha) {
          hora = estilo == 1;
          if (hora) {
            auto* h = new THoraPropQRB(ed);
            h->Creat(parent);
            fecha = h;
            ventana_fecha = h;
          } else {
            auto* d = new TFechaPropQRB(ed);
            d->Creat(parent);
            fecha = d;
            ventana_fecha = d;
          }
          fecha->Visible = false;
        }
        return fecha;
      // kMarco ends here too: frames need a value or a table, so they have makers of their own.
      default:
        return nullptr;
    }
  }
  TControl* Control(EControl c) override {
    switch (c) {
      case kMemo: return memo;
      case kCombo: return combo;
      case kTrackBar: return track;
      case kFecha: return fecha;
      case kMarco: return marco ? static_cast<TControl*>(marco) : escala;
      default: return nullptr;
    }
  }
  // Lets go of the controls without destroying them; the next Crea makes new ones.
  void Olvida_Todo() override { memo = nullptr, combo = nullptr, track = nullptr, fecha = nullptr, ventana_fecha = nullptr, marco = nullptr, escala = nullptr; }
  void Foco(EControl c) override {
    TControl* k = Control(c);
    // Focus goes to the input inside the frame, or to the frame itself when it has none.
    if (c == kMarco && marco && marco->EditGr2) k = marco->EditGr2;
    if (c == kMarco && escala && escala->StringGridColors) k = escala->StringGridColors;
    if (k && k->window) k->window->SetFocus();
  }

  void Memo_SetText(const char* t, bool todo) override {
    if (!memo) return;
    // ChangeValue, unlike SetValue, sends no text event, so filling the memo doesn't look like an
    // edit.
    memo->ChangeValue(wxString::FromUTF8(t));
    if (todo) memo->SelectAll();
    else memo->SetInsertionPointEnd();
  }
  DString Memo_Text() override { return memo ? DString(memo->GetValue().utf8_str().data()) : DString(""); }

  void Combo_Clear() override {
    if (combo) combo->Clear();
  }
  int Combo_Add(const char* t) override { return combo ? combo->Append(wxString::FromUTF8(t)) : -1; }
  int Combo_Count() override { return combo ? (int)combo->GetCount() : 0; }
  void Combo_SetSelection(int i) override {
    // With three items, -1 to 2 are accepted and -1 clears the selection; 3 leaves it as it was.
    if (combo && i >= -1 && i < (int)combo->GetCount()) combo->SetSelection(i < 0 ? wxNOT_FOUND : i);
  }
  int Combo_GetSelection() override { return combo ? combo->GetSelection() : -1; }
  DString Combo_Text() override { return combo ? DString(combo->GetValue().utf8_str().data()) : DString(""); }
  void Combo_SetText(const char* t) override {
    if (combo) combo->SetValue(wxString::FromUTF8(t));
  }
  void Combo_ItemHeight(int h) override {
    if (combo) combo->alto = h;
  }

  void TrackBar_Set(int minimo, int maximo, int pos) override {
    if (!track) return;
    // The range goes first, so that pos is set against the new limits and not those of the
    // previous field.
    track->SetRange(minimo, maximo);
    track->SetValue(pos);
    track->SetPageSize(10);
  }
  int TrackBar_Pos() override { return track ? track->GetValue() : 0; }

  TControl* Crea_Marco_Angular(TControl* parent, bool latitud, double valor, int) override {
    Borra_Marco();
    marco = new TFrame_Coordenada_Angular;
    marco->Create_wx(parent);
    // The sheet edits latitudes and longitudes, whatever the element's projection.
    marco->Activa(latitud, valor, true, 1, nullptr);
    if (marco->PanelLabel) marco->PanelLabel->Visible = false;
    marco->SetBackgroundColour(wxColour(SkinVarnoxis.MenuSelectedBackground.Rojo(),
                                        SkinVarnoxis.MenuSelectedBackground.Verde(),
                                        SkinVarnoxis.MenuSelectedBackground.Azul()));
    return marco;
  }
  bool Dialogo_Posicion(TPuntoCoord& p, const char* titulo, TVisor_Varnoxis* visor) override {
    TForm_Dialog_Coords dlg;
    dlg.datos = visor ? Comun_Visor(visor)->datos : nullptr;
    return dlg.Ejecuta(p, titulo, false, false, false, 0, nullptr, nullptr);
  }
  TControl* Crea_Marco_Escala(TControl* parent, TColorVariableParams& tabla) override {
    Borra_Marco();
    escala = new TFrame_Edit_Color_Variable;
    escala->Create_wx(parent);
    escala->Init(tabla);
    return escala;
  }
  bool Aplica_Marco_Escala() override { return escala && escala->Aplica(); }
  void Borra_Marco() {
    // One frame slot: the previous frame goes when another is made.
    if (marco) marco->Destroy();
    if (escala) escala->Destroy();
    marco = nullptr;
    escala = nullptr;
  }
  // False without an angular frame, and then valor is left untouched.
  bool Lee_Marco_Angular(double& valor) override { return marco && marco->Lee(valor, false); }
  int Ancho_Minimo_Marco() override { return marco ? marco->CalcWidtMin() : 0; }

  void Fecha_Set(bool, double t) override {
    // Keeps the full instant, in whole seconds, for Fecha_Get to complete the picker's part.
    // Fecha_Set must therefore run before Fecha_Get.
    original = wxDateTime((time_t)t);
    // The picker's real type decides, not the bool argument; at most one of the two casts
    // succeeds.
    if (auto* d = dynamic_cast<wxDatePickerCtrlGeneric*>(ventana_fecha)) d->SetValue(wxDateTime((time_t)t));
    if (auto* h = dynamic_cast<wxTimePickerCtrl*>(ventana_fecha)) h->SetValue(wxDateTime((time_t)t));
  }
  double Fecha_Get() override {
    // Each picker changes only its own part: the other part of the instant stays as it was.
    wxDateTime t;
    if (auto* d = dynamic_cast<wxDatePickerCtrlGeneric*>(ventana_fecha)) {
      const wxDateTime v = d->GetValue();
      // With 3 May 14:30:10 stored and 7 May picked, the result is 7 May 14:30:10.
      t = wxDateTime(v.GetDay(), v.GetMonth(), v.GetYear(), original.GetHour(), original.GetMinute(),
                     original.GetSecond());
      return (double)t.GetTicks();
    }
    if (auto* h = dynamic_cast<wxTimePickerCtrl*>(ventana_fecha)) {
      const wxDateTime v = h->GetValue();
      // Here the day is kept: with 3 May 14:30:10 stored and 09:15:00 picked, the result is 3 May
      // 09:15:00.
      t = original;
      t.SetHour(v.GetHour()).SetMinute(v.GetMinute()).SetSecond(v.GetSecond());
      return (double)t.GetTicks();
    }
    // No picker exists; the value can't be told from the instant 0.
    return 0;
  }

 private:
  TPropertyEditorQRB& ed;
  TMemo* memo = nullptr;
  TComboPropQRB* combo = nullptr;
  TTrackBar* track = nullptr;
  TControl* fecha = nullptr;
  // The same object as fecha, seen as a window: TControl and wxWindow are separate bases, and
  // Destroy and the casts to the picker types go through this one. Both must be set together.
  wxWindow* ventana_fecha = nullptr;
  // True when the current picker is the time kind; it means nothing while fecha is null.
  bool hora = false;
  wxDateTime original;
  // At most one of marco and escala is set, since both makers call Borra_Marco first.
  // Control(kMarco) relies on this.
  TFrame_Coordenada_Angular* marco = nullptr;
  TFrame_Edit_Color_Variable* escala = nullptr;
};

// The caller owns the returned object.
TControlesEditorQRB* Crea_Controls_wx(TPropertyEditorQRB& ed) { return new TControlesEditorWx(ed); }

}  // namespace

void Enlaza_Controles_Editor_Wx() { Enlaza_Controles_Editor(Crea_Controls_wx); }
