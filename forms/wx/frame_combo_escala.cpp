/*
 * Shows the zoom as a percentage of a reference scale and turns the user's choices into requests
 * for a new scale. Set_Escala keeps the reference and the texts that the typed entries start from;
 * the menu, a double click and the input dialogs then send a scale to fn_Cambio. Scales are in
 * pixels per metre, so metres per pixel are their inverse. Init has to run after construction to
 * give the menu its real captions.
 */
#include "forms/wx/frame_combo_escala.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/wx/dialogo_input.h"

// The position ties each value to its menu id and to ItemClick's n. A value left out would be 0,
// which ItemClick ignores.
const int TFrame_Combo_Escala::escalas_porc[NumEscalas] = {10, 25, 50, 75, 100, 200, 400, 1000};

namespace {
wxString Wx_Escala(const DString& t) { return wxString::FromUTF8(t.c_str()); }

// A typed number, with a point or a comma as decimal separator; false for anything else.
bool Numero_Tecleado(const DString& t, double& x) {
  // Reads "12,5 %" as 12.5. "1.234,5" becomes "1.234.5" and is refused, because text remains after
  // the number.
  std::string s = t.c_str();
  for (char& c : s)
    if (c == ',') c = '.';
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t') p++;
  char* fin = nullptr;
  x = std::strtod(p, &fin);
  // No digits were consumed, which also covers an empty text.
  if (fin == p) return false;
  while (*fin == ' ' || *fin == '\t' || *fin == '%') fin++;
  // strtod accepts "inf" and "nan", hence the finite test.
  return *fin == 0 && std::isfinite(x);
}
}  // namespace

TFrame_Combo_Escala::TFrame_Combo_Escala(wxWindow* padre) : wxPanel(padre, wxID_ANY) {
  PanelEscala = new wxPanel(this, wxID_ANY);
  LabelComboEscala = new wxStaticText(PanelEscala, wxID_ANY, "");
  auto* si = new wxBoxSizer(wxHORIZONTAL);
  si->Add(LabelComboEscala, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
  PanelEscala->SetSizer(si);
  auto* s = new wxBoxSizer(wxHORIZONTAL);
  s->Add(PanelEscala, 1, wxEXPAND | wxALL, 1);
  SetSizer(s);
  PopupMenuEscalas = new wxMenu;
  // The captions come with Init; the toolkit takes no empty ones.
  for (int i = 0; i < NumEscalas; i++) PopupMenuEscalas->Append(IdItem1 + i, "%");
  PopupMenuEscalas->AppendSeparator();
  PopupMenuEscalas->Append(IdSelectEscalaPorc, "%...");
  PopupMenuEscalas->Append(IdSelectEscalaMxP, "m...");
  PopupMenuEscalas->Bind(wxEVT_MENU, &TFrame_Combo_Escala::OnMenu, this);
  LabelComboEscala->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { LabelComboEscalaDblClick(); });
  LabelComboEscala->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { BotComboDownClick(); });
  // Mouse events do not propagate from a child window to its parent, so all three windows need the
  // handlers.
  for (wxWindow* w : {(wxWindow*)this, (wxWindow*)PanelEscala, (wxWindow*)LabelComboEscala}) {
    w->Bind(wxEVT_ENTER_WINDOW, &TFrame_Combo_Escala::OnRaton, this);
    w->Bind(wxEVT_MOTION, &TFrame_Combo_Escala::OnRaton, this);
    w->Bind(wxEVT_LEAVE_WINDOW, &TFrame_Combo_Escala::OnRaton, this);
  }
}

// The menu is shown with PopupMenu and belongs to no menu bar, so it must be deleted here.
TFrame_Combo_Escala::~TFrame_Combo_Escala() { delete PopupMenuEscalas; }

void TFrame_Combo_Escala::Init() {
  for (int i = 0; i < NumEscalas; i++) {
    char t[24];
    std::snprintf(t, sizeof t, "%d%%", escalas_porc[i]);
    PopupMenuEscalas->SetLabel(IdItem1 + i, t);
  }
  PopupMenuEscalas->SetLabel(IdSelectEscalaPorc, Wx_Escala(Texto_Idioma("DirizAVE", 110, "Type a percentage...")));
  PopupMenuEscalas->SetLabel(IdSelectEscalaMxP, Wx_Escala(Texto_Idioma("DirizAVE", 111, "Type metres per pixel...")));
  SetToolTip(Wx_Escala(Texto_Idioma("Menu", 115, "Scale")));
}

void TFrame_Combo_Escala::Set_Escala(double s, double r, const char* nombre_mapa) {
  // A scale near zero would spoil the divisions below. The label is blanked, while the reference
  // and the stored texts keep their last values.
  if (s < 1e-11 || r < 1e-11) {
    LabelComboEscala->SetLabel("");
    return;
  }
  escala_ref = r;
  char t[64];
  // The cast truncates: 0.29 against 1 computes as slightly under 29 and would show 28. Adding 0.1
  // gives 29.
  std::snprintf(t, sizeof t, "%d", (int)(s / r * 100 + 0.1));
  texto_porc = t;
  LabelComboEscala->SetLabel(wxString(t) + "%");
  DString hint = Texto_Idioma("Menu", 115, "Scale");
  hint += "\r\n";
  hint += t;
  hint += "%";
  if (nombre_mapa && *nombre_mapa) {
    hint += " ";
    hint += Texto_Idioma("Mapas", 75, "Map");
    hint += " ";
    hint += nombre_mapa;
  }
  // A scale of 0.25 pixels per metre is shown as 4.00 m/pixel.
  const double v = s > 1e-5 ? 1 / s : s;
  std::snprintf(t, sizeof t, "%.2f", v);
  texto_res = t;
  hint += "\r\n";
  hint += t;
  hint += " m/pixel";
  SetToolTip(Wx_Escala(hint));
}

// Without a hook the box shows the scale itself, with 1.0 as the new reference.
void TFrame_Combo_Escala::Pide(double escala) {
  if (fn_Cambio)
    fn_Cambio(ctx_Cambio, (float)escala);
  else
    Set_Escala(escala, 1.0, nullptr);
}

void TFrame_Combo_Escala::ItemClick(int n) {
  if (n < 1 || n > NumEscalas) return;
  const int p = escalas_porc[n - 1];
  if (p < 5 || p > 5000) return;
  // With a reference of 0.4, the 50 % entry asks for 0.2.
  Pide(p / 100.0 * escala_ref);
}

// Asking for the reference itself returns to 100 %.
void TFrame_Combo_Escala::LabelComboEscalaDblClick() { Pide(escala_ref); }

// A typed value that is no number, zero or negative would ask the view for an impossible
// scale: it changes nothing.
void TFrame_Combo_Escala::SelectEscalaPorcClick() {
  DString valor = texto_porc;
  if (!Execute_Dialog_Input(Texto_Idioma("DirizAVE", 112, "Zoom in percent:").c_str(),
                            Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), valor))
    return;
  double x = 0;
  if (!Numero_Tecleado(valor, x) || x <= 0) return;
  // Stored only once accepted, so a rejected entry does not replace the text offered next time.
  texto_porc = valor;
  if (fn_Cambio) fn_Cambio(ctx_Cambio, (float)(x / 100 * escala_ref));
}

void TFrame_Combo_Escala::SelectEscalaMxPClick() {
  DString valor = texto_res;
  if (!Execute_Dialog_Input(Texto_Idioma("DirizAVE", 113, "Metres per pixel:").c_str(),
                            Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), valor))
    return;
  double x = 0;
  // The lower limit also keeps the inverse below from exceeding a million.
  if (!Numero_Tecleado(valor, x) || x < 1e-6) return;
  texto_res = valor;
  // Typing 2.5 asks for 0.4 pixels per metre; the reference does not enter the result.
  if (escala_ref >= 1e-6 && fn_Cambio) fn_Cambio(ctx_Cambio, (float)(1 / x));
}

void TFrame_Combo_Escala::BotComboDownClick() {
  PopupMenu(PopupMenuEscalas, LabelComboEscala->GetPosition() + wxPoint(0, LabelComboEscala->GetSize().GetHeight()));
}

void TFrame_Combo_Escala::OnMenu(wxCommandEvent& e) {
  const int id = e.GetId();
  // The ids are consecutive: 7103 gives n = 3, the 50 % entry.
  if (id >= IdItem1 && id < IdItem1 + NumEscalas)
    ItemClick(id - IdItem1 + 1);
  else if (id == IdSelectEscalaPorc)
    SelectEscalaPorcClick();
  else if (id == IdSelectEscalaMxP)
    SelectEscalaMxPClick();
}

void TFrame_Combo_Escala::Resalta(bool on) {
  const TColorIG c = color_resalte;
  // Green and blue are taken from bits 8 to 15 and 16 to 23 of the stored colour.
  PanelEscala->SetBackgroundColour(on ? wxColour(c.Rojo(), (c.color >> 8) & 0xFF, (c.color >> 16) & 0xFF)
                                      : GetBackgroundColour());
  PanelEscala->SetWindowStyleFlag(on ? wxBORDER_RAISED : wxBORDER_NONE);
  PanelEscala->Refresh();
}

void TFrame_Combo_Escala::OnRaton(wxMouseEvent& e) {
  e.Skip();
  if (e.GetEventType() != wxEVT_LEAVE_WINDOW) {
    Resalta(true);
    return;
  }
  // Leaving the label for its panel is no leave of the frame.
  const wxPoint p = ScreenToClient(wxGetMousePosition());
  if (!GetClientRect().Contains(p)) Resalta(false);
}
