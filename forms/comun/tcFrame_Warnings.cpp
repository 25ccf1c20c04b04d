#include "forms/comun/tcFrame_Warnings.h"

#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

TCFrame_Warnings::~TCFrame_Warnings() {
  // The list may outlive the panel for a moment: no event of it reaches the panel any more.
  if (lista && Ventana()) {
    lista->Unbind(wxEVT_LISTBOX, &TCFrame_Warnings::AlElegir, this);
    lista->Unbind(wxEVT_CONTEXT_MENU, &TCFrame_Warnings::AlMenuContexto, this);
  }
  delete menu;
}

void TCFrame_Warnings::NewWarining(int codigo, const char* texto) {
  filas.push_back({texto ? texto : "", codigo});
  seleccion = (int)filas.size() - 1;
  if (!Ventana()) lista = nullptr;  // the window went with its parent
  if (lista) {
    lista->Append(wxString::FromUTF8(filas.back().texto.c_str()));
    Muestra_Seleccion();
  }
}

void TCFrame_Warnings::Selecciona(int fila) {
  seleccion = (fila >= 0 && fila < Numero()) ? fila : -1;
  Muestra_Seleccion();
}

void TCFrame_Warnings::Muestra_Seleccion() {
  if (!lista) return;
  if (seleccion < 0) {
    lista->SetSelection(wxNOT_FOUND);
    return;
  }
  lista->SetSelection(seleccion);
  lista->EnsureVisible(seleccion);
}

void TCFrame_Warnings::Quita(int fila) {
  filas.erase(filas.begin() + fila);
  if (lista) lista->Delete((unsigned)fila);
}

void TCFrame_Warnings::MenuQuitarClick() {
  if (seleccion < 0) return;
  Quita(seleccion);
  seleccion = -1;
  Muestra_Seleccion();
}

void TCFrame_Warnings::MenuIgnorarClick() {
  if (seleccion < 0) return;
  const int codigo = filas[seleccion].codigo;
  // Backwards, so removals do not shift rows still to be visited.
  for (int i = Numero() - 1; i >= 0; i--)
    if (filas[i].codigo == codigo) Quita(i);
  seleccion = -1;
  Muestra_Seleccion();
  CallbackWarningsVarnoxis.Ignora(codigo);
}

void TCFrame_Warnings::MenuDebugNextTimeClick() {
  if (seleccion < 0) return;
  CallbackWarningsVarnoxis.Debuga(filas[seleccion].codigo);
}

void TCFrame_Warnings::MenuClearAllClick() {
  filas.clear();
  seleccion = -1;
  if (lista) lista->Clear();
}

void TCFrame_Warnings::MenuCopyClick() {
  if (seleccion < 0) return;
  Clipboard_SetTextBuf(DString(filas[seleccion].texto.c_str()));
}

void TCFrame_Warnings::ListBoxWarningsContextPopup() {
  if (seleccion < 0 || !menu) return;
  menu->Check(kMenuDebugNextTime, CallbackWarningsVarnoxis.Debugado(filas[seleccion].codigo));
}

void TCFrame_Warnings::AlElegir(wxCommandEvent& e) { seleccion = e.GetSelection(); }

void TCFrame_Warnings::AlMenuContexto(wxContextMenuEvent&) {
  ListBoxWarningsContextPopup();
  if (lista && menu) lista->PopupMenu(menu);
}

void TCFrame_Warnings::Construct() {
  if (lista || !Ventana()) return;
  lista = new wxListBox(Ventana(), wxID_ANY);
  for (const Fila& f : filas) lista->Append(wxString::FromUTF8(f.texto.c_str()));
  Muestra_Seleccion();
  // The user's pick in the list is the row the menu acts on.
  lista->Bind(wxEVT_LISTBOX, &TCFrame_Warnings::AlElegir, this);
  if (!menu) {
    menu = new wxMenu;
    menu->Append(kMenuQuitar, "Remove");
    menu->Append(kMenuIgnorar, "Ignore");
    menu->AppendCheckItem(kMenuDebugNextTime, "Debug next time");
    menu->Append(kMenuClearAll, "Clear all");
    menu->Append(kMenuCopy, "Copy");
    menu->Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
      switch (e.GetId()) {
        case kMenuQuitar: MenuQuitarClick(); break;
        case kMenuIgnorar: MenuIgnorarClick(); break;
        case kMenuDebugNextTime: MenuDebugNextTimeClick(); break;
        case kMenuClearAll: MenuClearAllClick(); break;
        case kMenuCopy: MenuCopyClick(); break;
      }
    });
  }
  lista->Bind(wxEVT_CONTEXT_MENU, &TCFrame_Warnings::AlMenuContexto, this);
  ReLayout();
}

void TCFrame_Warnings::ReLayout() {
  if (!lista || !Ventana()) return;
  lista->SetSize(Ventana()->GetClientRect());
}

void TCFrame_Warnings::OnSize() {
  ReLayout();
}

void TCFrame_Warnings::GetTitle(DString& titulo) { titulo = "Warnings..."; }

wxWindow* TCFrame_Warnings::GetFrame() { return lista; }

void TCFrame_Warnings::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 0;
  alto = 150;
}
