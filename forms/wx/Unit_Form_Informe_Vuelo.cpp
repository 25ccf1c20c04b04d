#include "forms/wx/Unit_Form_Informe_Vuelo.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/graficas/analisis_vuelo.h"

void Muestra_Informe_Vuelo(wxWindow* padre, const TInformeVuelo& informe) {
  wxDialog d(padre, wxID_ANY, wxString::FromUTF8(informe.titulo.c_str()), wxDefaultPosition, wxDefaultSize,
             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  size_t columnas = 1;
  for (const auto& f : informe.filas) columnas = std::max(columnas, f.size());
  // The texts are the dialog's own children: what a reader of the window finds first.
  auto* rejilla = new wxFlexGridSizer((int)columnas, 4, 16);
  for (size_t i = 0; i < informe.filas.size(); i++) {
    for (size_t c = 0; c < columnas; c++) {
      const char* t = c < informe.filas[i].size() ? informe.filas[i][c].c_str() : "";
      auto* texto = new wxStaticText(&d, wxID_ANY, wxString::FromUTF8(t ? t : ""));
      if (informe.cabecera && i == 0) texto->SetFont(texto->GetFont().Bold());
      rejilla->Add(texto, 0, c + 1 < columnas || columnas == 1 ? wxALIGN_LEFT : wxALIGN_RIGHT);
    }
  }
  auto* todo = new wxBoxSizer(wxVERTICAL);
  todo->Add(rejilla, 1, wxALL | wxEXPAND, 12);
  // One button that closes; Escape presses it.
  if (wxSizer* botones = d.CreateSeparatedButtonSizer(wxOK)) todo->Add(botones, 0, wxALL | wxEXPAND, 8);
  d.SetEscapeId(wxID_OK);
  d.SetSizerAndFit(todo);
  d.CentreOnParent();
  d.ShowModal();
}

void Muestra_Imagen_Vuelo(wxWindow* padre, const char* titulo, const char* pie, const TDibIGrasterizable& imagen) {
  const int w = imagen.Width(), h = std::abs(imagen.Height());
  if (w <= 0 || h <= 0) return;
  wxImage img(w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // The engine's colours hold red in the low byte.
      const uint32_t c = imagen.GetPixel(x, y).color;
      img.SetRGB(x, y, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
  wxDialog d(padre, wxID_ANY, wxString::FromUTF8(titulo ? titulo : ""), wxDefaultPosition, wxDefaultSize,
             wxDEFAULT_DIALOG_STYLE);
  auto* todo = new wxBoxSizer(wxVERTICAL);
  todo->Add(new wxStaticBitmap(&d, wxID_ANY, wxBitmap(img)), 0, wxALL, 8);
  todo->Add(new wxStaticText(&d, wxID_ANY, wxString::FromUTF8(pie ? pie : "")), 0, wxLEFT | wxRIGHT, 12);
  if (wxSizer* botones = d.CreateSeparatedButtonSizer(wxOK)) todo->Add(botones, 0, wxALL | wxEXPAND, 8);
  d.SetEscapeId(wxID_OK);
  d.SetSizerAndFit(todo);
  d.CentreOnParent();
  d.ShowModal();
}
