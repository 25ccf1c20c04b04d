#include "forms/wx/Unit_Form_Offset_Track.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

const double kGrados = 3.14159265358979323846 / 180.0;

// The whole text as a number ("," or "." as decimal point); blanks around it are allowed, an
// empty text is not.
bool Lee_Numero_Track(const DString& texto, double& valor) {
  std::string t = texto.c_str();
  for (char& c : t)
    if (c == ',') c = '.';
  const char* s = t.c_str();
  char* fin = nullptr;
  valor = std::strtod(s, &fin);
  if (fin == s) return false;
  while (*fin == ' ') fin++;
  return *fin == 0 && std::isfinite(valor);
}

DString Texto(double v) {
  DString t;
  t.Dsprintf("%g", v);
  return t;
}

}  // namespace

TForm_Offset_Track::TForm_Offset_Track() {
  scale = 0;
  Create_wx();
}

void TForm_Offset_Track::DeclareControls() {
  LabelEste = Control<TLabel>("LabelEste");
  LabelNorte = Control<TLabel>("LabelNorte");
  EditEste = Control<TEdit>("EditEste");
  EditNorte = Control<TEdit>("EditNorte");
  EditAltura = Control<TEdit>("EditAltura");
  EditBaro = Control<TEdit>("EditBaro");
  EditTiempo = Control<TEdit>("EditTiempo");
  DECLARA_EVENTO_VCL(TForm_Offset_Track, BotOkClick);
}

void TForm_Offset_Track::BotOkClick(TvclObject*) {
  double x = 0;
  TEdit* mal = nullptr;
  for (TEdit* e : {EditEste, EditNorte, EditAltura, EditBaro})
    if (!mal && e && e->IsShown() && !Lee_Numero_Track(e->Text, x)) mal = e;
  if (!mal && EditTiempo && EditTiempo->IsShown() && !Lee_Tiempo(DString(EditTiempo->Text).c_str(), x))
    mal = EditTiempo;
  if (mal) {
    mal->SetFocus();
    return;
  }
  ModalResult = 1;
  if (IsModal()) EndModal(1);
}

bool TForm_Offset_Track::Lee_Tiempo(const char* texto, double& segundos) {
  if (!texto) return false;
  while (*texto == ' ') texto++;
  if (!std::strchr(texto, ':')) return Lee_Numero_Track(DString(texto), segundos);
  const bool negativo = *texto == '-';
  if (negativo || *texto == '+') texto++;
  double partes[3] = {0, 0, 0};
  int n = 0;
  const char* p = texto;
  while (n < 3) {
    char* fin = nullptr;
    if (*p < '0' || *p > '9') return false;
    partes[n++] = std::strtod(p, &fin);
    p = fin;
    if (*p != ':') break;
    p++;
  }
  while (*p == ' ') p++;
  if (*p || n < 2 || partes[1] >= 60 || partes[2] >= 60) return false;
  segundos = partes[0] * 3600 + partes[1] * 60 + partes[2];
  if (negativo) segundos = -segundos;
  return true;
}

bool TForm_Offset_Track::Ejecuta(vector2D& d, float& dz, float& dz_baro, TDifTemps& dt, const char* titulo,
                                 bool posicion, bool baro, bool tiempo, bool polar) {
  if (!EditEste || !EditNorte || !EditAltura || !EditBaro || !EditTiempo) return false;
  if (titulo) SetTitle(wxString::FromUTF8(titulo));
  const bool sin_valor = d.x == -1 && d.y == -1;
  double este = sin_valor ? 0 : d.x, norte = sin_valor ? 0 : d.y;
  if (polar) {
    if (LabelEste) LabelEste->Caption = Texto_Lengua("Vuelos", 343, "Distance (m):");
    if (LabelNorte) LabelNorte->Caption = Texto_Lengua("Vuelos", 344, "Bearing (degrees):");
    const double dist = std::hypot(este, norte);
    double rumbo = dist > 0 ? std::atan2(este, norte) / kGrados : 0;
    if (rumbo < 0) rumbo += 360;
    este = dist;
    norte = rumbo;
  } else {
    if (LabelEste) LabelEste->Caption = Texto_Lengua("Vuelos", 345, "East (m):");
    if (LabelNorte) LabelNorte->Caption = Texto_Lengua("Vuelos", 346, "North (m):");
  }
  EditEste->Text = Texto(este);
  EditNorte->Text = Texto(norte);
  EditAltura->Text = Texto(dz);
  // A row not shown reads as 0: its output is not left at whatever the caller held.
  EditBaro->Text = baro ? Texto(dz_baro) : DString("0");
  EditTiempo->Text = tiempo ? Texto(dt.segs) : DString("0");
  EditEste->Enabled = posicion;
  EditNorte->Enabled = posicion;
  EditBaro->Show(baro);
  EditTiempo->Show(tiempo);
  if (TLabel* l = Control<TLabel>("LabelBaro")) l->Show(baro);
  if (TLabel* l = Control<TLabel>("LabelTiempo")) l->Show(tiempo);
  ModalResult = 0;
  if (ShowModal() != 1) return false;
  double a, b, z, zb, s;
  if (!Lee_Numero_Track(EditEste->Text, a) || !Lee_Numero_Track(EditNorte->Text, b) || !Lee_Numero_Track(EditAltura->Text, z) ||
      !Lee_Numero_Track(EditBaro->Text, zb) || !Lee_Tiempo(DString(EditTiempo->Text).c_str(), s))
    return false;
  if (posicion) {
    if (polar) {
      d.x = a * std::sin(b * kGrados);
      d.y = a * std::cos(b * kGrados);
    } else {
      d.x = a;
      d.y = b;
    }
  } else if (sin_valor) {
    d.x = d.y = 0;
  }
  dz = (float)z;
  dz_baro = baro ? (float)zb : 0.0f;
  dt.segs = tiempo ? s : 0;
  return true;
}

TForm_Offset_Track& Form_Offset_Track() {
  static TForm_Offset_Track* f = new TForm_Offset_Track;
  return *f;
}
