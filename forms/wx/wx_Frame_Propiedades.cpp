#include "forms/wx/wx_Frame_Propiedades.h"

#include <wx/cursor.h>
#include <wx/filedlg.h>
#include <wx/scrolbar.h>

#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/property_controls.h"
#include "forms/comun/property_table.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
bool Guarda_Web_Real(const DString& html) {
  wxFileDialog dlg(nullptr, wxEmptyString, wxEmptyString, "properties.html", "*.html",
                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dlg.ShowModal() != wxID_OK) return false;
  // Written beside and renamed, so a failed write keeps the previous page.
  const std::string destino = dlg.GetPath().utf8_string();
  const std::string temporal = destino + ".tmp";
  FILE* f = std::fopen(temporal.c_str(), "wb");
  if (!f) return false;
  const size_t n = (size_t)html.strlen();
  const bool ok = std::fwrite(html.c_str(), 1, n, f) == n;
  if (std::fclose(f) != 0 || !ok || std::rename(temporal.c_str(), destino.c_str()) != 0) {
    std::remove(temporal.c_str());
    return false;
  }
  return true;
}

TPointIG Punto(const wxMouseEvent& e) { return TPointIG(e.GetX(), e.GetY()); }
}  // namespace

bool (*TFrame_Propiedades::fn_Guarda_Web)(const DString&) = Guarda_Web_Real;

TFrame_Propiedades::TFrame_Propiedades(wxWindow* padre, TCFrame_Propiedades* panel) : TFrame(nullptr), panel(panel) {
  scale = 0;
  Create_WX(padre);
}

void TFrame_Propiedades::DeclareControls() {
  PanelPaint = Control<TPanel>("PanelPaint");
  PanelNav2 = Control<TPanel>("PanelNav2");
  PaintBoxProps_ = Control<TPaintBox>("PaintBoxProps");
  PaintBoxNav = Control<TPaintBox>("PaintBoxNav");
  ScrollBarProps = Control<TScrollBar>("ScrollBarProps");
  ComboBoxMultiple = Control<TComboBox>("ComboBoxMultiple");
  PopupMenuProps = Control<TPopupMenu>("PopupMenuProps");
  struct {
    const char* nombre;
    void (TFrame_Propiedades::*f)(TvclObject*);
  } menus[] = {{"MenuCopy", &TFrame_Propiedades::MenuCopyClick},
               {"MenuPaste", &TFrame_Propiedades::MenuPasteClick},
               {"MenuEstilo", &TFrame_Propiedades::MenuEstiloClick},
               {"MenuExportWEB", &TFrame_Propiedades::MenuExportWEBClick},
               {"MenuPredeterninar", &TFrame_Propiedades::MenuPredeterninarClick}};
  for (auto& m : menus)
    if (TMenuItem* item = Control<TMenuItem>(m.nombre)) item->AddEvent_RunTime(this, EventoVCL(m.f), evOnClick);
  Conecta_Eventos();
}

void TFrame_Propiedades::Conecta_Eventos() {
  if (PaintBoxProps_) {
    TPaintBox* caja = PaintBoxProps_;
    caja->AlPintar = [this](TPaintBox& c) {
      if (!panel || !c.Canvas.dc) return;
      if (c.Width() != ancho || c.Height() != alto) {
        ancho = c.Width();
        alto = c.Height();
        panel->OnResize(TRectIG(0, 0, ancho, alto));
      }
      panel->OnPaintProps(*c.Canvas.dc);
    };
    caja->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      if (panel) panel->OnMouseDown(Punto(e), 1);
    });
    caja->Bind(wxEVT_RIGHT_DOWN, [this, caja](wxMouseEvent& e) {
      if (!panel) return;
      panel->OnMouseDown(Punto(e), 2);
      if (PopupMenuProps) {
        PopupMenuProps->ventana = caja;
        PopupMenuProps->Popup(e.GetX(), e.GetY());
      }
    });
    caja->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
      if (panel) panel->OnMouseUp(Punto(e), 0);
    });
    caja->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
      if (panel) panel->OnMouseDblClk(Punto(e), 1);
    });
    caja->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
      e.Skip();
      if (panel) panel->OnMouseLeave();
    });
    caja->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
      if (!panel) return;
      if (panel->Tabla().MouseWheel(e.GetWheelRotation() > 0 ? -1 : 1)) Invalidate2();
    });
    caja->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      if (!panel || !panel->ExecKeyDownUp(e.GetKeyCode(), true)) e.Skip();
    });
    caja->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
      e.Skip();
      if (!panel) return;
      panel->OnMouseMove(Punto(e), e.LeftIsDown() ? 1 : 0);
      DString hint;
      panel->DoShowHint(hint);
      const wxString t = wxString::FromUTF8(hint.c_str());
      if (PaintBoxProps_->GetToolTipText() != t) PaintBoxProps_->SetToolTip(t);
    });
  }
  if (PaintBoxNav) {
    PaintBoxNav->AlPintar = [this](TPaintBox& c) {
      if (panel && c.Canvas.dc) panel->OnPaintNav(*c.Canvas.dc);
    };
    PaintBoxNav->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      if (panel) panel->OnMouseDownNav(Punto(e));
    });
    PaintBoxNav->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
      if (panel) panel->OnMouseMoveNav(Punto(e));
    });
    PaintBoxNav->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
      if (panel) panel->OnMouseUpNav(Punto(e));
    });
  }
  if (ScrollBarProps) {
    ScrollBarProps->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent&) {
      if (panel) panel->ScrollBarPropsChange(ScrollBarProps->GetThumbPosition(), ScrollBarProps->GetThumbSize());
    });
    ScrollBarProps->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent&) {
      if (panel) panel->ScrollBarPropsChange(ScrollBarProps->GetThumbPosition(), ScrollBarProps->GetThumbSize());
    });
  }
  if (ComboBoxMultiple) {
    ComboBoxMultiple->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      const int i = ComboBoxMultiple->GetSelection();
      if (panel && i >= 0) panel->ComboBoxMultipleChange(static_cast<TElementoGPS*>(ComboBoxMultiple->GetClientData(i)));
    });
  }
}

TControl* TFrame_Propiedades::PaintBoxProps() { return PaintBoxProps_; }

void TFrame_Propiedades::Invalidate2() {
  if (PaintBoxProps_) PaintBoxProps_->Invalidate();
}

void TFrame_Propiedades::Invalida_Nav() {
  if (PaintBoxNav) PaintBoxNav->Invalidate();
}

void TFrame_Propiedades::Invalida_Panel() {
  if (PanelPaint) PanelPaint->Refresh(true);
}

void TFrame_Propiedades::Muestra_Nav(bool visible) {
  if (PanelNav2 && PanelNav2->IsShown() != visible) {
    PanelNav2->Show(visible);
    if (PanelPaint) PanelPaint->Layout();
    SendSizeEvent();
  }
}

void TFrame_Propiedades::Ajusta_Scroll(bool visible, int pagina, int rango, int posicion) {
  if (!ScrollBarProps) return;
  if (visible) ScrollBarProps->SetScrollbar(posicion, pagina, rango, pagina, true);
  if (ScrollBarProps->IsShown() != visible) {
    ScrollBarProps->Show(visible);
    SendSizeEvent();
  }
}

void TFrame_Propiedades::Combo_Vacia() {
  if (ComboBoxMultiple) ComboBoxMultiple->Clear();
}

void TFrame_Propiedades::Combo_Anyade(const char* texto, TElementoGPS* e) {
  if (ComboBoxMultiple) ComboBoxMultiple->Append(wxString::FromUTF8(texto), static_cast<void*>(e));
}

void TFrame_Propiedades::Combo_Selecciona(int i) {
  if (ComboBoxMultiple) ComboBoxMultiple->SetSelection(i);
}

void TFrame_Propiedades::Combo_Muestra(bool visible) {
  if (ComboBoxMultiple && ComboBoxMultiple->IsShown() != visible) {
    ComboBoxMultiple->Show(visible);
    SendSizeEvent();
  }
}

void TFrame_Propiedades::Cursor_Props(int c) {
  if (!PaintBoxProps_ || c == cursor) return;
  cursor = c;
  PaintBoxProps_->SetCursor(wxCursor(c == -4 ? wxCURSOR_SIZEWE : wxCURSOR_ARROW));
}

void TFrame_Propiedades::Foco_Props() {
  if (PaintBoxProps_) PaintBoxProps_->SetFocus();
}

void TFrame_Propiedades::Foco_Panel() {
  if (PanelPaint) PanelPaint->SetFocus();
}

void TFrame_Propiedades::MenuCopyClick(TvclObject*) {
  DString texto;
  if (panel && panel->Texto_Copia(texto)) Clipboard_SetTextBuf(texto);
}

void TFrame_Propiedades::MenuPasteClick(TvclObject*) {
  if (!panel) return;
  int campo = 0;
  TRectIG r;
  void* datos = nullptr;
  if (!panel->Tabla().GetSelectedEx(campo, r, &datos)) return;
  TElementoGPS* e = datos ? static_cast<TElementoGPS*>(datos) : panel->GetElem();
  if (e) panel->Editor().Paste(*e, campo);
}

void TFrame_Propiedades::MenuEstiloClick(TvclObject*) {
  if (panel) panel->MenuEstiloClick();
}

void TFrame_Propiedades::MenuExportWEBClick(TvclObject*) {
  DString html;
  if (panel && panel->Exporta_Web(html) && fn_Guarda_Web) fn_Guarda_Web(html);
}

void TFrame_Propiedades::MenuPredeterninarClick(TvclObject*) {
  if (!panel || !panel->GetElem() || !panel->GetElem()->PuedePredeterminar()) return;
  panel->GetElem()->Predeterminar();
  panel->Actu();
}

void Enlaza_Frame_Propiedades() {
  Enlaza_Crea_Frame_Propiedades([](wxWindow* padre, TCFrame_Propiedades* panel) -> TFrame_Propiedades_Base* {
    return new TFrame_Propiedades(padre, panel);
  });
}

void TFrame_Propiedades::ModalOnClicl(TvclObject* sender) {
  auto* boton = dynamic_cast<TButton*>(sender);
  if (!boton) return;
  if (!panel) {
    boton->ModalResult = 1;
    return;
  }
  panel->Editor().Oculta_Controles();
  DString error;
  TElementoGPS* e = panel->GetElem();
  if (!e || e->Valida(error) || !error.strlen()) {
    boton->ModalResult = 1;
    return;
  }
  Application_MessageBox(error.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 16);
  boton->ModalResult = 0;
}
