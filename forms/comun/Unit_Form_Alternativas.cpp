/*
 * Shows the alternatives of a route in a modeless list window and hands the user's pick back to
 * the viewer that supplied them. The viewer comes in through Actu_Form_Alternativas, which makes
 * the window when needed and lets Actualiza fill, show or hide it. A click goes the other way,
 * from OnLista through Elige to the viewer last given to Actualiza. The shared state is `ventana`:
 * the destructor and Cierra_Form_Alternativas both clear it, so the next non-empty update builds a
 * new window.
 */
#include "forms/comun/Unit_Form_Alternativas.h"

#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/thread.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

TForm_Alternativas* ventana = nullptr;

wxString Wx(const DString& s) { return wxString::FromUTF8(s.c_str()); }

// Adds the great-circle legs between neighbouring points; a line of fewer than two points measures
// 0.
double Longitud(const TPolilineaCoords& c) {
  double l = 0;
  for (int i = 1; i < c.Numero_Puntos(); i++) l += Distancia(c.Punto(i - 1), c.Punto(i), DIST_CIRCULO_MAXIMO);
  return l;
}

}  // namespace

DString Texto_Alternativa(TAlternativasRuta& a, int i) {
  // A bad index or a geometry without points leaves c null: the line then has the numbered name
  // and no length.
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
    // The limit is tested before rounding, so 999.6 still takes the metre branch and reads "1000
    // m".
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

TForm_Alternativas::TForm_Alternativas(wxWindow* padre)
    : wxDialog(padre, wxID_ANY, "Roads", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxRESIZE_BORDER,
               "Form_Alternativas") {
  wxBoxSizer* s = new wxBoxSizer(wxVERTICAL);
  lista = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(260, 160), 0, nullptr, wxLB_SINGLE,
                        wxDefaultValidator, "ListaAlternativas");
  s->Add(lista, 1, wxALL | wxEXPAND, 6);
  SetSizerAndFit(s);
  lista->Bind(wxEVT_LISTBOX, &TForm_Alternativas::OnLista, this);
}

void TForm_Alternativas::Actualiza(TVisor_Varnoxis& v, TAlternativasRuta* a, bool todo) {
  visor = &v;
  if (!a || a->Numero() == 0) {
    lista->Clear();
    if (IsShown()) Hide();
    return;
  }
  if (todo || (int)lista->GetCount() != a->Numero()) {
    lista->Clear();
    for (int i = 0; i < a->Numero(); i++) lista->Append(Wx(Texto_Alternativa(*a, i)));
  }
  if (!IsShown()) Show();
}

void TForm_Alternativas::Elige(int n) {
  if (visor && n >= 0) visor->EvClickAlterntiva(n);
}

void TForm_Alternativas::OnLista(wxCommandEvent& e) { Elige(e.GetSelection()); }

void Actu_Form_Alternativas(TVisor_Varnoxis& visor, TAlternativasRuta* alternativas, bool todo) {
  if (!wxTheApp || !wxThread::IsMain()) return;
  if (!ventana) {
    // Nothing to show yet: no window is made for an empty list.
    if (!alternativas || alternativas->Numero() == 0) return;
    ventana = new TForm_Alternativas(wxTheApp->GetTopWindow());
  }
  ventana->Actualiza(visor, alternativas, todo);
}

TForm_Alternativas* Form_Alternativas() { return ventana; }

TForm_Alternativas::~TForm_Alternativas() {
  // The parent may delete the window first; clearing the pointer here keeps it from dangling.
  if (ventana == this) ventana = nullptr;
}

void Cierra_Form_Alternativas() {
  TForm_Alternativas* w = ventana;
  ventana = nullptr;
  // At once: a hidden window left for later could still come back on screen meanwhile.
  delete w;
}
