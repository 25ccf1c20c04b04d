#include "forms/wx/dialogo_archivo_wx.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/toplevel.h>

#include "MotorVarno/documento/Nom_Archivos.h"

namespace {
wxFileDialog* activo = nullptr;
wxString Wx(const DString& s) { return wxString::FromUTF8(s.c_str()); }
}  // namespace

bool Dialogo_Archivo_wx(TPeticionDialogoArchivo& p) {
  if (!wxTheApp) return false;
  long estilo = wxFD_OPEN;
  if (p.modo == GNA_ABRIR_VARIOS) estilo |= wxFD_MULTIPLE;
  if (p.modo == GNA_GUARDAR) estilo = wxFD_SAVE;
  wxWindow* padre = wxWindow::FindFocus();
  if (padre) padre = wxGetTopLevelParent(padre);
  wxFileDialog d(padre, Wx(p.titulo), Wx(p.carpeta), wxEmptyString, Wx(p.filtro), estilo);
  activo = &d;
  const int r = d.ShowModal();
  activo = nullptr;
  if (r != wxID_OK) return false;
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
