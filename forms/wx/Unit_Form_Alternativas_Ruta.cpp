#include "forms/wx/Unit_Form_Alternativas_Ruta.h"

#include <wx/app.h>
#include <wx/thread.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/wx/wx_vcl_ComboBox.h"

namespace {

TForm_Alternativas_Ruta* ventana = nullptr;

wxString Wx_Alternativa(const DString& s) { return wxString::FromUTF8(s.c_str()); }

double Longitud(const TPolilineaCoords& c) {
  double l = 0;
  for (int i = 1; i < c.Numero_Puntos(); i++) l += Distancia(c.Punto(i - 1), c.Punto(i), DIST_CIRCULO_MAXIMO);
  return l;
}

}  // namespace

DString Texto_Alternativa(TAlternativasRuta& a, int i) {
  const TPolilineaCoords* c = i >= 0 && i < a.Numero() ? &a.Alternativa(i).geometria : nullptr;
  if (c && c->Numero_Puntos() == 0) c = nullptr;
  DString t;
  if (c && c->nombre.strlen() > 0) {
    t = c->nombre.c_str();
  } else {
    t = Texto_Idioma("Mapas", 232);
    if (t.strlen() == 0) t = "Road";
    t += " ";
    t << i + 1;
  }
  if (c) {
    const double m = Longitud(*c);
    DString l;
    l.Set_prec_float(1);
    if (m >= 1000)
      l << m / 1000, l += " km";
    else
      l << (int)(m + 0.5), l += " m";
    t += " (";
    t += l;
    t += ")";
  }
  return t;
}

TForm_Alternativas_Ruta::TForm_Alternativas_Ruta(TControl* padre) : TForm(padre) { Create_wx(); }

TForm_Alternativas_Ruta::~TForm_Alternativas_Ruta() {
  if (ventana == this) ventana = nullptr;
}

void TForm_Alternativas_Ruta::DeclareControls() {
  ListBoxAlternativas = Control<TListBox>("ListBoxAlternativas");
  DECLARA_EVENTO_VCL(TForm_Alternativas_Ruta, ListBoxAlternativasClick);
  DECLARA_EVENTO_VCL(TForm_Alternativas_Ruta, ListBoxAlternativasDblClick);
}

void TForm_Alternativas_Ruta::Activa(TAlternativasRuta& a, bool llenar, TVisor_Varnoxis* v) {
  alternativas = &a;
  visor = v;
  if (!ListBoxAlternativas) return;
  if (llenar) {
    SetTitle("Alternativas");
    ListBoxAlternativas->Clear();
    for (int i = 0; i < a.Numero(); i++)
      if (a.alternativas.Existe(i)) ListBoxAlternativas->Append(Wx_Alternativa(Texto_Alternativa(a, i)));
    if (!IsShown()) Show();
  }
  if (a.senyalado >= 0 && a.senyalado < (int)ListBoxAlternativas->GetCount())
    ListBoxAlternativas->SetSelection(a.senyalado);
}

void TForm_Alternativas_Ruta::ListBoxAlternativasClick(TvclObject*) {
  const int n = ListBoxAlternativas ? ListBoxAlternativas->GetSelection() : -1;
  if (alternativas && visor && n >= 0) Escritorio_Visor(visor)->EvSelectAlternativa(n);
}

void TForm_Alternativas_Ruta::ListBoxAlternativasDblClick(TvclObject*) {
  Elige(ListBoxAlternativas ? ListBoxAlternativas->GetSelection() : -1);
}

void TForm_Alternativas_Ruta::Elige(int n) {
  if (alternativas && visor && n >= 0) Escritorio_Visor(visor)->EvClickAlterntiva(n);
}

void Actu_Form_Alternativas_Ruta(TVisor_Varnoxis& visor, TAlternativasRuta* alternativas, bool todo) {
  if (!wxTheApp || !wxThread::IsMain()) return;
  if (!alternativas || alternativas->Numero() == 0) {
    if (ventana && ventana->IsShown()) ventana->Hide();
    return;
  }
  if (!ventana) ventana = new TForm_Alternativas_Ruta(nullptr);
  ventana->Activa(*alternativas, todo || !ventana->IsShown(), &visor);
}

TForm_Alternativas_Ruta* Form_Alternativas_Ruta() { return ventana; }

void Cierra_Form_Alternativas_Ruta() {
  TForm_Alternativas_Ruta* w = ventana;
  ventana = nullptr;
  // At once: a hidden window left for later could still come back on screen meanwhile.
  delete w;
}
