#include "forms/comun/tcFrame_Warnings.h"

#include <wx/listbox.h>
#include <wx/panel.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"

void TCFrame_Warnings::NewWarining(int codigo, const char* texto) {
  std::string linea = std::to_string(codigo) + ": " + (texto ? texto : "");
  lineas.push_back(linea);
  if (!Ventana()) lista = nullptr;  // the window went with its parent
  if (lista) {
    lista->Append(wxString::FromUTF8(linea.c_str()));
    lista->EnsureVisible((int)lista->GetCount() - 1);
  }
}

void TCFrame_Warnings::Construct() {
  if (lista || !Ventana()) return;
  lista = new wxListBox(Ventana(), wxID_ANY);
  for (const std::string& l : lineas) lista->Append(wxString::FromUTF8(l.c_str()));
  OnSize();
}

void TCFrame_Warnings::GetTitle(DString& titulo) {
  titulo = Texto_Idioma("DirizAVE", 360);
  if (!titulo.strlen()) titulo = "Warnings";
}

wxWindow* TCFrame_Warnings::GetFrame() { return lista; }

void TCFrame_Warnings::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 0;
  alto = 150;
}
