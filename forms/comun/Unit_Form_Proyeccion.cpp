/*
 * Lets the user pick a projection and, if the caller has one, a datum in a modal dialog. Ejecuta
 * fills both lists from the program's tables, selects the current values and writes back only
 * after OK. A row number doubles as the table index, so the rows must keep the order of the
 * tables. Pregunta_Proyeccion_Form does the whole round on a dialog that lives for one call.
 */
#include "forms/comun/Unit_Form_Proyeccion.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/thread.h>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"

namespace {
wxString Wx_Proyeccion(const DString& s) { return wxString::FromUTF8(s.c_str()); }
}  // namespace

TForm_Proyeccion::TForm_Proyeccion(wxWindow* padre)
    : wxDialog(padre, wxID_ANY, "Projection", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxRESIZE_BORDER,
               "Form_Proyeccion") {
  wxBoxSizer* s = new wxBoxSizer(wxVERTICAL);
  choice_proyeccion = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(320, -1), 0, nullptr, 0,
                                   wxDefaultValidator, "ChoiceProyeccion");
  choice_datum = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(320, -1), 0, nullptr, 0,
                              wxDefaultValidator, "ChoiceDatum");
  s->Add(new wxStaticText(this, wxID_ANY, "Projection"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  s->Add(choice_proyeccion, 0, wxALL | wxEXPAND, 8);
  s->Add(new wxStaticText(this, wxID_ANY, "Datum"), 0, wxLEFT | wxRIGHT, 8);
  s->Add(choice_datum, 0, wxALL | wxEXPAND, 8);
  s->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizerAndFit(s);
}

bool TForm_Proyeccion::Ejecuta(TProyeccion& proyeccion, int* datum) {
  if (!wxTheApp || !wxThread::IsMain()) return false;
  choice_proyeccion->Clear();
  // With no list np is 0, which also guards the later uses of the pointer: the choice stays empty
  // and the projection unchanged.
  const int np = ListaProyecciones ? ListaProyecciones->Numero() : 0;
  for (int i = 0; i < np; i++) choice_proyeccion->Append(Wx_Proyeccion(ListaProyecciones->NomProyeccion(i)));
  if (np > 0) {
    int actual = ListaProyecciones->PosVec_EProyeccion(proyeccion.Get_Proyeccion());
    // A projection that is not in the list shows row 0, and OK then applies that row.
    choice_proyeccion->SetSelection(actual >= 0 && actual < np ? actual : 0);
  }
  choice_datum->Clear();
  for (int i = 0; i < Datums.Numero(); i++) choice_datum->Append(Wx_Proyeccion(Datums[i].nombre));
  // With a null datum the list is still filled but greyed, with no row selected.
  choice_datum->Enable(datum != nullptr);
  if (datum && Datums.Numero() > 0) choice_datum->SetSelection(Datums.Resuelve(*datum) < Datums.Numero() ? Datums.Resuelve(*datum) : 0);
  Fit();
  if (ShowModal() != wxID_OK) return false;
  int sel = choice_proyeccion->GetSelection();
  if (sel >= 0 && sel < np) {
    EProyeccion k = ListaProyecciones->GetEProyeccion(sel);
    // Accepting the same kind makes no call, so the object stays as it was.
    if (k != proyeccion.Get_Proyeccion()) proyeccion.Set_Proyeccion(k);
  }
  // Stores the row, which can differ from the number that came in if Resuelve mapped it to
  // another.
  if (datum && choice_datum->GetSelection() >= 0) *datum = choice_datum->GetSelection();
  return true;
}

bool Pregunta_Proyeccion_Form(TProyeccion& proyeccion, int& datum) {
  TForm_Proyeccion f(nullptr);
  return f.Ejecuta(proyeccion, &datum);
}
