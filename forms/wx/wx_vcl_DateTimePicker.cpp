#include "forms/wx/wx_vcl_DateTimePicker.h"

#include <cstdio>
#include <cstring>

namespace {
// The seconds a date control reads when it shows no date.
const double SegsSinFecha = 10799;
// A shown day reads at this hour, in UTC.
const double SegsHoraFecha = 10800;
}  // namespace

// ---- TDatePickerPriv ----

TDatePickerPriv::TDatePickerPriv() : wxDatePickerCtrlGeneric(), TControl(this) {}
TDatePickerPriv::~TDatePickerPriv() = default;

bool TDatePickerPriv::CreaEvento_WX(eTipoEventos k) {
  if (k == evOnChange) {
    if (!conectado) Bind(wxEVT_DATE_CHANGED, &TDatePickerPriv::OnChangeW, this);
    conectado = true;
  }
  return TControl::CreaEvento_WX(k);
}

void* TDatePickerPriv::Creat(TControl* parent) {
  const wxRect r = TRectwxDlg(dfm, parent).Rect();
  const int id = GetID();
  // Without a date until one is set: an untouched picker reads as having none.
  wxDatePickerCtrlGeneric::Create(parent ? parent->window : nullptr, id, wxDefaultDateTime, r.GetPosition(),
                                  r.GetSize(), wxDP_DEFAULT | wxDP_ALLOWNONE, wxDefaultValidator, "datectrl");
  SetValue(wxInvalidDateTime);
  return this;
}

// ---- TDateTimePicker ----

TDateTimePicker::TDateTimeMng::operator TTempsLocal() const {
  TTempsLocal t;
  p->GetTemps(t);
  return t;
}

TDateTimePicker::TDateTimeMng::operator TTemps() const {
  TTemps t;
  p->GetTemps(t);
  return t;
}

TDateTimePicker::TDateTimePicker() = default;
TDateTimePicker::~TDateTimePicker() = default;

void* TDateTimePicker::Creat(TControl* parent) {
  kind = dfm.DateKind;
  dfm.BevelOuter = 0;
  TPanel::Creat(parent);
  editHora = new TEdit;
  editHora->dfm.Align = 5;
  editHora->Parent = this;
  fecha = new TDatePickerPriv;
  fecha->dfm.Align = 5;
  fecha->Parent = this;
  SetKind(kind);
  return this;
}

void TDateTimePicker::SetKind(TDateTimeKind k) {
  kind = k;
  if (editHora) editHora->Visible = kind == 1;
  if (fecha) fecha->Visible = kind == 0;
}

bool TDateTimePicker::AddEvent_RunTime(TControl* owner, UEventFuncts f, eTipoEventos k) {
  bool ok = false;
  if (editHora) ok |= editHora->AddEvent_RunTime(owner, f, k);
  if (fecha) ok |= fecha->AddEvent_RunTime(owner, f, k);
  return ok;
}

void TDateTimePicker::GetTemps(TTemps& t) const {
  t.dia = valor.dia;
  t.mes = valor.mes;
  t.anyo = valor.anyo;
  t.hora = valor.hora;
  t.minuto = valor.minuto;
  t.segundos = valor.segundos;
  if (kind == 1) {
    if (!editHora) return;
    const DString texto = editHora->Text;
    const char* p = texto.c_str();
    int dos_puntos = 0;
    for (; *p; p++) dos_puntos += *p == ':';
    if (dos_puntos >= 2) t.Lee_Hora(texto.c_str());
    return;
  }
  // The day as the control shows it, whatever the time zone: its calendar fields, counted
  // in UTC, so that no zone offset moves it to a neighbouring day.
  const wxDateTime d = fecha ? fecha->GetValue() : wxInvalidDateTime;
  if (!d.IsValid()) {
    t.SetSegs1970(SegsSinFecha);
    return;
  }
  TTemps dia;
  dia.anyo = d.GetYear();
  dia.mes = (int)d.GetMonth() + 1;
  dia.dia = d.GetDay();
  t.SetSegs1970(dia.Segs1970() + SegsHoraFecha);
}

void TDateTimePicker::SetTemps(const TTemps& t) {
  valor.dia = t.dia;
  valor.mes = t.mes;
  valor.anyo = t.anyo;
  valor.hora = t.hora;
  valor.minuto = t.minuto;
  valor.segundos = t.segundos;
  if (kind == 1) {
    if (!editHora) return;
    char texto[48];
    std::snprintf(texto, sizeof texto, "%02d:%02d:%02d", t.hora, t.minuto, (int)t.segundos);
    editHora->ChangeValue(texto);
    return;
  }
  if (!fecha) return;
  // The control shows t's own day (local midnight of it), not the day of t's UTC instant.
  const bool valido = t.mes >= 1 && t.mes <= 12 && t.dia >= 1 && t.dia <= TTemps::Dias_del_Mes(t.mes, t.anyo);
  if (!valido) {
    fecha->SetValue(wxInvalidDateTime);
    return;
  }
  fecha->SetValue(wxDateTime((wxDateTime::wxDateTime_t)t.dia, (wxDateTime::Month)(t.mes - 1), t.anyo));
}

namespace {
TControl* Crea_DateTimePicker() { return new TDateTimePicker; }
}  // namespace

void Registra_DateTimePicker_VCL() { Registra_Clase_VCL("TDateTimePicker", Crea_DateTimePicker); }
