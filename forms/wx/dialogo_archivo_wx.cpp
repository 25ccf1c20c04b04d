/*
 * Runs a wxFileDialog for a request of the engine and writes the chosen paths and filter index
 * back into it. The request's preview painter travels through pintor_activo to the panel maker,
 * and the panel then asks the dialog for its selection on a timer and paints through that painter.
 * Both file-level pointers hold one dialog at a time and are set only around its modal call.
 */
#include "forms/wx/dialogo_archivo_wx.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/arrstr.h>
#include <wx/toplevel.h>

#include <cctype>

#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/file_thumb_paint.h"
#include "forms/wx/wx_PaintBox.h"

namespace {
wxFileDialog* activo = nullptr;
// The painter of the dialog being shown: the extra-control maker takes no data of its own.
TFileThumbPaint* pintor_activo = nullptr;
wxString Wx_Wx(const DString& s) { return wxString::FromUTF8(s.c_str()); }

// "*.gpx" -> "*.[gG][pP][xX]"; empty when the pattern has no letter to fold.
wxString Patron_Ambas_Cajas(const wxString& p) {
  // A pattern that already has a bracket gets no twin: folding the letters inside a set would nest
  // brackets.
  if (p.Find('[') != wxNOT_FOUND) return wxString();
  wxString r;
  bool letra = false;
  for (wxUniChar c : p) {
    if (c.IsAscii() && isalpha(static_cast<unsigned char>(c.GetValue()))) {
      const char b = static_cast<char>(c.GetValue());
      r << '[' << static_cast<char>(tolower(b)) << static_cast<char>(toupper(b)) << ']';
      letra = true;
    } else {
      r << c;
    }
  }
  return letra ? r : wxString();
}
}  // namespace

wxString Filtro_Ambas_Cajas(const wxString& filtro) {
  // Texts and patterns alternate between bars, so the odd parts are the patterns.
  // "GPX|*.gpx;*.GPX" becomes "GPX|*.gpx;*.GPX;*.[gG][pP][xX]": both patterns fold to the same
  // twin, which is added once. The '\0' turns off backslash escaping in the split and the join.
  wxArrayString partes = wxSplit(filtro, '|', '\0');
  for (size_t i = 1; i < partes.size(); i += 2) {
    const wxArrayString patrones = wxSplit(partes[i], ';', '\0');
    wxArrayString dobles;
    for (const wxString& p : patrones) {
      const wxString doble = Patron_Ambas_Cajas(p);
      if (!doble.empty() && patrones.Index(doble) == wxNOT_FOUND && dobles.Index(doble) == wxNOT_FOUND)
        dobles.Add(doble);
    }
    for (const wxString& d : dobles) partes[i] << ';' << d;
  }
  return wxJoin(partes, '|', '\0');
}

TPanelVistaPrevia::TPanelVistaPrevia(wxWindow* padre, TFileThumbPaint* p, std::function<wxString()> f)
    : wxPanel(padre, wxID_ANY, wxDefaultPosition, wxSize(kAncho, kAlto)), pintor(p), fichero(std::move(f)),
      reloj(this) {
  SetMinSize(wxSize(kAncho, kAlto));
  // Painted whole each time from the painter's bitmap.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    Pinta(dc);
  });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Paso(); });
  reloj.Start(100);
}

TPanelVistaPrevia::~TPanelVistaPrevia() { reloj.Stop(); }

void TPanelVistaPrevia::Paso() {
  const wxString f = fichero ? fichero() : wxString();
  if (visto && f == actual && completo) return;
  // Another file voids the painter's last verdict, so refreshes go on until a paint of the new
  // file is called final.
  if (f != actual) completo = false;
  actual = f;
  visto = true;
  refrescos++;
  Refresh(false);
}

void TPanelVistaPrevia::Pinta(wxDC& dc) {
  // Until the first step has asked for the file under the cursor there is nothing to preview:
  // an early expose paints the background and asks the painter nothing.
  if (!pintor || !visto) {
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    return;
  }
  int w = 0, h = 0;
  GetClientSize(&w, &h);
  if (w <= 0 || h <= 0) return;
  TRectIG r(0, 0, w, h);
  const wxRect area(0, 0, w, h);
  // When the paint cannot start, completo stays as it was, and a false one makes the next step try
  // again.
  if (!StartPaintWX(idc, false, false, dc, &bmp, &area)) return;
  TStringNomFitx nombre(actual.utf8_str().data());
  completo = pintor->Paint(r, idc, nombre, 0, TRectCoord());
  EndPaintWX(idc, false, false, dc, &bmp, &area, false);
}

wxWindow* Crea_Panel_Vista_Previa(wxWindow* padre) {
  // With a parent that is no file dialog the cast gives null and the panel reads an empty path.
  // The panel is the dialog's child, so the pointer kept in the lambda does not outlive the
  // dialog.
  wxFileDialog* d = wxDynamicCast(padre, wxFileDialog);
  return new TPanelVistaPrevia(padre, pintor_activo, [d]() {
    return d ? d->GetCurrentlySelectedFilename() : wxString();
  });
}

bool Dialogo_Archivo_wx(TPeticionDialogoArchivo& p) {
  if (!wxTheApp) return false;
  long estilo = wxFD_OPEN;
  if (p.modo == GNA_ABRIR_VARIOS) estilo |= wxFD_MULTIPLE;
  if (p.modo == GNA_GUARDAR) estilo = wxFD_SAVE;
  wxWindow* padre = wxWindow::FindFocus();
  if (padre) padre = wxGetTopLevelParent(padre);
  wxFileDialog d(padre, Wx_Wx(p.titulo), Wx_Wx(p.carpeta), wxEmptyString, Filtro_Ambas_Cajas(Wx_Wx(p.filtro)),
                 estilo);
  if (p.miniaturas && d.SupportsExtraControl()) {
    // Set before the modal call, as the maker reads it when the toolkit builds the panel.
    pintor_activo = p.miniaturas;
    d.SetExtraControlCreator(Crea_Panel_Vista_Previa);
  }
  activo = &d;
  const int r = d.ShowModal();
  activo = nullptr;
  pintor_activo = nullptr;
  // The painter is told of the end on Cancel too, so this comes before the result is looked at.
  if (p.miniaturas) p.miniaturas->Fin();
  if (r != wxID_OK) return false;
  // The request's names and filter index change only after OK; on Cancel they stay as they came.
  p.nombres.Vacia();
  if (p.modo == GNA_ABRIR_VARIOS) {
    wxArrayString rutas;
    d.GetPaths(rutas);
    for (const wxString& r : rutas) p.nombres.Anyade(DString(r.utf8_str().data()));
  } else {
    p.nombres.Anyade(DString(d.GetPath().utf8_str().data()));
  }
  p.indice_filtro = d.GetFilterIndex();
  return true;
}

wxFileDialog* Dialogo_Archivo_Activo() { return activo; }

void Enlaza_Dialogo_Archivo_wx() { Enlaza_Dialogo_Archivo(Dialogo_Archivo_wx); }
