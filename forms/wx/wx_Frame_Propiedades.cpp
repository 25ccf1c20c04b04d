/*
 * Hosts the property panel's controls: it paints the property table and the navigation strip
 * through the panel, passes mouse, key, scroll bar and combo box input on to it, and carries out
 * the popup menu, including the export of the properties as a web page. DeclareControls finds the
 * controls by name and then binds their events. Paint and resize both tell the panel the size of
 * the paint box, and the panel in turn drives the scroll bar, combo box and cursor through the
 * small methods here. Those that show or hide a control act only on a change, because each change
 * sends a new size event.
 */
#include "forms/wx/wx_Frame_Propiedades.h"

#include <wx/cursor.h>
#include <wx/scrolbar.h>

#include <cstdlib>
#include <string>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/script/pagina_web_tabla.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/property_controls.h"
#include "forms/comun/property_nav.h"
#include "forms/comun/property_table.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/dialogo_input.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
// Magnitudes of file and folder names: the explorer reveals the value itself.
enum { kMagCarpeta = 28, kMagFichero = 29, kMagOculto = 100 };
const TEnumCampo kCampoIcono3D = 170;

// The image tag of an exported cell: markup of the page's own around the percent-encoded source.
DString Etiqueta_Imagen(const char* fichero) {
  DString t;
  t << "<img border=\"0\" src=\"" << TPaginaWEBTabla::Codifica_URL(fichero) << "\" width=\"32\" height=\"32\">";
  return t;
}

TPointIG Punto(const wxMouseEvent& e) { return TPointIG(e.GetX(), e.GetY()); }

// The file an element lies in: a waypoint's name holds its packed texts, its file is its list's.
DString Fichero_De(const TElementoGPS& e) {
  // A waypoint without a parent, or an element without a name, gives an empty text and never a
  // null one.
  const TElementoGPS* f = e.Tipo() == TIPO_OBJ_BALIZA ? e.Padre() : &e;
  return f && f->nombre.c_str() ? DString(f->nombre.c_str()) : DString("");
}
}  // namespace

TFrame_Propiedades::TFrame_Propiedades(wxWindow* padre, TCFrame_Propiedades* panel) : TFrame(nullptr), panel(panel) {
  scale = 0;
  Create_WX(padre);
  // The controls may be missing from the layout, so each pointer is tested before use, here and in
  // the other methods.
  if (PanelPaint) PanelPaint->Show(true);
  // The style entry is offered in developer mode only.
  if (MenuEstilo) MenuEstilo->Visible = Modo_Desarrollador();
  if (PaintBoxProps_) {
    PaintBoxProps_->OnKeyDown = EventoVCL(&TFrame_Propiedades::PaintBoxPropsKeyDown);
    PaintBoxProps_->OnKeyUp = EventoVCL(&TFrame_Propiedades::PaintBoxPropsKeyUp);
  }
}

void TFrame_Propiedades::DeclareControls() {
  PanelPaint = Control<TPanel>("PanelPaint");
  PanelNav2 = Control<TPanel>("PanelNav2");
  PaintBoxProps_ = Control<TPaintBox>("PaintBoxProps");
  PaintBoxNav = Control<TPaintBox>("PaintBoxNav");
  ScrollBarProps = Control<TScrollBar>("ScrollBarProps");
  ComboBoxMultiple = Control<TComboBox>("ComboBoxMultiple");
  PopupMenuProps = Control<TPopupMenu>("PopupMenuProps");
  MenuExportWEB = Control<TMenuItem>("MenuExportWEB");
  MenuPredeterninar = Control<TMenuItem>("MenuPredeterninar");
  MenuViewExplorer = Control<TMenuItem>("MenuViewExplorer");
  MenuCopy = Control<TMenuItem>("MenuCopy");
  MenuPaste = Control<TMenuItem>("MenuPaste");
  MenuEstilo = Control<TMenuItem>("MenuEstilo");
  // Pairs each menu item's name with its handler; an item the layout lacks is simply passed over.
  // A new entry needs a line here to react to clicks.
  struct {
    const char* nombre;
    void (TFrame_Propiedades::*f)(TvclObject*);
  } menus[] = {{"MenuCopy", &TFrame_Propiedades::MenuCopyClick},
               {"MenuPaste", &TFrame_Propiedades::MenuPasteClick},
               {"MenuEstilo", &TFrame_Propiedades::MenuEstiloClick},
               {"MenuExportWEB", &TFrame_Propiedades::MenuExportWEBClick},
               {"MenuPredeterninar", &TFrame_Propiedades::MenuPredeterninarClick},
               {"MenuViewExplorer", &TFrame_Propiedades::MenuViewExplorerClick}};
  for (auto& m : menus)
    if (TMenuItem* item = Control<TMenuItem>(m.nombre)) item->AddEvent_RunTime(this, EventoVCL(m.f), evOnClick);
  if (PanelNav2) PanelNav2->AddEvent_RunTime(this, EventoVCL(&TFrame_Propiedades::PanelNavClick), evOnClick);
  // Must follow the lookups above, as it binds events only to the controls that were found.
  Conecta_Eventos();
}

void TFrame_Propiedades::Conecta_Eventos() {
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    // Put off until the current event is done, so the layout has already given the paint box its
    // new size when FrameResize measures it.
    CallAfter([this]() { FrameResize(nullptr); });
  });
  if (PaintBoxProps_) {
    TPaintBox* caja = PaintBoxProps_;
    // The layout names no paint handler: the boxes paint only once their paint is bound.
    caja->CreaEvento_WX(evOnPaint);
    caja->AlPintar = [this](TPaintBox& c) {
      if (!panel || !c.Canvas.dc) return;
      // A paint can arrive before the delayed resize, so the size is compared here too and the
      // panel learns of a new one before it draws.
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
      // Replays the click in the panel and fills the menu, and must therefore come before the
      // popup. The panel is tested again afterwards because handling the click may have detached
      // it.
      PaintBoxPropsContextPopup(Punto(e));
      if (panel && PopupMenuProps) {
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
      // Only the direction of the wheel counts: a rotation of 120 gives -1 and one of -120 gives
      // 1. The box is repainted only when the table reports a change.
      if (panel->Tabla().MouseWheel(e.GetWheelRotation() > 0 ? -1 : 1)) Invalidate2();
    });
    caja->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
      e.Skip();
      if (!panel) return;
      panel->OnMouseMove(Punto(e), e.LeftIsDown() ? 1 : 0);
      DString hint;
      panel->DoShowHint(hint);
      const wxString t = wxString::FromUTF8(hint.c_str());
      // The tip is replaced only when its text differs, not at each mouse move over the same row.
      if (PaintBoxProps_->GetToolTipText() != t) PaintBoxProps_->SetToolTip(t);
    });
  }
  if (PaintBoxNav) {
    PaintBoxNav->CreaEvento_WX(evOnPaint);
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
    PaintBoxNav->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
      e.Skip();
      if (!panel) return;
      panel->Nav().MouseLeave();
      // MouseLeave goes straight to the navigation object, so the strip has to be invalidated
      // here.
      Invalida_Nav();
    });
  }
  if (ScrollBarProps) {
    // Position and thumb size are read from the bar itself. Binding both events makes the table
    // follow the thumb while it is dragged as well as when scrolling ends.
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
      // The client data is the element pointer stored by Combo_Anyade; an index below zero means
      // that nothing is selected.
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
    // The frame keeps its size when the strip appears or goes, so the size event is sent by hand
    // to have the paint box measured again.
    SendSizeEvent();
  }
}

void TFrame_Propiedades::Ajusta_Scroll(bool visible, int pagina, int rango, int posicion) {
  if (!ScrollBarProps) return;
  // Setting the bar queues a resize, and the resize a paint, which comes back here: set it only
  // when it changes, or a visible bar repaints the panel for ever.
  if (visible && (ScrollBarProps->GetThumbPosition() != posicion || ScrollBarProps->GetThumbSize() != pagina ||
                  ScrollBarProps->GetRange() != rango || ScrollBarProps->GetPageSize() != pagina))
    ScrollBarProps->SetScrollbar(posicion, pagina, rango, pagina, true);
  // The bar takes its room from the paint box and not from the frame, hence the explicit size
  // event. It is sent only when the visibility changes, or each paint would lead to the next.
  if (ScrollBarProps->IsShown() != visible) {
    ScrollBarProps->Show(visible);
    SendSizeEvent();
  }
}

void TFrame_Propiedades::Combo_Vacia() {
  if (ComboBoxMultiple) ComboBoxMultiple->Clear();
}

void TFrame_Propiedades::Combo_Anyade(const char* texto, TElementoGPS* e) {
  // The element is attached as untyped client data, which the combo box does not delete. The list
  // must be emptied before its elements are freed, or a selection would hand on a dangling
  // pointer.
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
  // The last cursor is remembered, so repeated requests for the same one cost nothing. The value
  // -4 gives the sideways sizing cursor and any other value the arrow.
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

// ------------------------------------------------------------------------------ keyboard and editing

void TFrame_Propiedades::PaintBoxPropsKeyDown(TvclObject*, unsigned short& key, TShiftState shift) {
  int k = key;
  // A press reports letters in upper case: the editor starts with what was typed.
  if (k >= 'A' && k <= 'Z' && !shift.Contains(TShiftState::ssShift)) k += 'a' - 'A';
  // Combinations with Ctrl or Alt leave with the key untouched, so they remain available as
  // shortcuts and never open the editor.
  if (shift.Contains(TShiftState::ssCtrl) || shift.Contains(TShiftState::ssAlt)) return;
  ExecKeyDownUp(k, true);
  // Zero tells the caller that the key was used up. Only the local copy was turned to lower case,
  // so an unused key goes back with its original code.
  if (k == 0) key = 0;
}

void TFrame_Propiedades::PaintBoxPropsKeyUp(TvclObject*, unsigned short& key, TShiftState) {
  int k = key;
  ExecKeyDownUp(k, false);
  if (k == 0) key = 0;
}

// Handles the keys of the property table. The result is false on every path: a key that was used
// up is reported by setting it to zero, which only Enter does. Releases are ignored, and so are
// presses while the in-place editor is active, because those belong to the editor.
bool TFrame_Propiedades::ExecKeyDownUp(int& key, bool down) {
  if (!down || !panel || panel->Editor().IsActive()) return false;
  int paso = 0;
  // The codes are the Windows virtual keys: 13 Enter, 33 and 34 Page Up and Page Down, 37 to 40
  // left, up, right and down. Enter acts as a double click; the pages move ten rows and the arrows
  // one.
  switch (key) {
    case 13:
      panel->OnMouseDblClk(TPointIG(0, 0), 1);
      key = 0;
      return false;
    case 33: paso = -10; break;
    case 34: paso = 10; break;
    case 37:
    case 38: paso = -1; break;
    case 39:
    case 40: paso = 1; break;
    default:
      // A letter or a digit opens the editor with that character as its first input; any other key
      // is left alone.
      if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) Start_Editor(key);
      return false;
  }
  if (panel->Tabla().KeyArrow(paso)) Invalidate2();
  return false;
}

void TFrame_Propiedades::Start_Editor(int firstKey) {
  if (panel) panel->Start_Editor((char)firstKey);
}

bool TFrame_Propiedades::DoShowHint(DString& texto, TControl* control) {
  // Answers only for the property paint box. A true result means the control was recognised, even
  // if the panel left the text empty.
  if (!panel || !control || control != PaintBoxProps_) return false;
  panel->DoShowHint(texto);
  return true;
}

void TFrame_Propiedades::FrameResize(TvclObject*) {
  // The table lives on its paint box, which the layout keeps inside the frame.
  if (!panel || !PaintBoxProps_) return;
  // The stored size is the one the paint handler compares with, so the next paint does not report
  // the same size again.
  ancho = PaintBoxProps_->Width();
  alto = PaintBoxProps_->Height();
  panel->OnResize(TRectIG(0, 0, ancho, alto));
}

// ------------------------------------------------------------------------------ popup menu

void TFrame_Propiedades::PaintBoxPropsContextPopup(const TPointIG& p) {
  if (!panel) return;
  // Press and release are passed to the panel before GetSelCampo is read, so the menu is built for
  // the selection as it stands after the click. The panel is tested again because those calls may
  // detach it.
  panel->OnMouseDown(p, 2);
  panel->OnMouseUp(p, 2);
  if (panel) Carga_Menu_Popup(panel->GetSelCampo());
}

void TFrame_Propiedades::Carga_Menu_Popup(TEnumCampo campo) {
  struct {
    TMenuItem* item;
    const char* seccion;
    int n;
    const char* defecto;
  } captions[] = {{MenuExportWEB, "Menu", 51, "Export web page"},
                  {MenuPredeterninar, "Menu", 315, "Set as default"},
                  {MenuViewExplorer, "DirizAVE", 181, "Show in file manager"},
                  {MenuCopy, "Windows", 24, "Copy"},
                  {MenuPaste, "Windows", 26, "Paste"}};
  // Captions are fetched at each opening, so the menu follows the language in use at that moment.
  for (auto& c : captions)
    if (c.item) c.item->caption = Texto_Idioma(c.seccion, c.n, c.defecto);
  TElementoGPS* e = panel ? panel->GetElem() : nullptr;
  // Without an element these three stay false, and the entries that need one are hidden.
  bool predeterminar = false, pegar = false, explorar = false;
  if (e) {
    predeterminar = e->PuedePredeterminar();
    pegar = e->Campo_Global_Editable(campo);
    // A negative field means that no field is selected; its magnitude is then taken as 0, which
    // matches neither the file nor the folder case.
    const int magnitud = campo >= 0 ? (int)e->Magnitud_Campo(campo) : 0;
    // There is something to reveal when the element's own file has a folder part, or when the
    // selected field itself holds a file or folder name.
    explorar = TStringNomFitx(Fichero_De(*e)).npath().strlen() > 0 || magnitud == kMagCarpeta || magnitud == kMagFichero;
  }
  if (MenuPredeterninar) MenuPredeterninar->Visible = predeterminar;
  if (MenuPaste) MenuPaste->Visible = pegar;
  if (MenuViewExplorer) MenuViewExplorer->Visible = explorar;
  if (MenuExportWEB) MenuExportWEB->Visible = true;
  if (MenuCopy) MenuCopy->Visible = true;
  TVisor_Escritorio* v = panel && panel->Visor() ? Escritorio_Visor(panel->Visor()) : nullptr;
  TClipboardObjsVarno* portapapeles = v && v->datos ? v->datos->Clipboard() : nullptr;
  // Two separate conditions: the field decides whether Paste is visible, the clipboard whether it
  // is enabled. With no viewer or no document there is no clipboard and the entry is greyed out.
  if (MenuPaste) MenuPaste->Enabled = portapapeles && portapapeles->Paste_Enabled_Text();
}

void TFrame_Propiedades::MenuCopyClick(TvclObject*) {
  DString texto;
  if (panel && panel->GetElem() && panel->Texto_Copia(texto)) Clipboard_SetTextBuf(texto);
}

void TFrame_Propiedades::MenuPasteClick(TvclObject*) {
  if (!panel) return;
  int campo = 0;
  TRectIG r;
  void* datos = nullptr;
  if (!panel->Tabla().GetSelectedEx(campo, r, &datos)) return;
  // A row can carry an element of its own, which then receives the text; otherwise the one shown
  // in the panel does.
  TElementoGPS* e = datos ? static_cast<TElementoGPS*>(datos) : panel->GetElem();
  if (e) panel->Editor().Paste(*e, campo);
}

void TFrame_Propiedades::MenuEstiloClick(TvclObject*) {
  if (!panel) return;
  // The style alternates between 1 and 2: from 2 the increment gives 3, which goes back to 1. A
  // starting value of 0 is left at the first click and does not return.
  if (++estilo >= 3) estilo = 1;
  panel->Tabla().estilo = estilo;
  panel->Actu_Propiedades(panel->GetSelCampo());
}

void TFrame_Propiedades::MenuPredeterninarClick(TvclObject*) {
  // The condition is tested again and not taken from the menu's state, because the element is read
  // anew at the click.
  if (!panel || !panel->GetElem() || !panel->GetElem()->PuedePredeterminar()) return;
  panel->GetElem()->Predeterminar();
  panel->Actu();
}

void TFrame_Propiedades::MenuViewExplorerClick(TvclObject*) {
  TElementoGPS* e = panel ? panel->GetElem() : nullptr;
  if (!e || !panel->Visor()) return;
  DString fichero = Fichero_De(*e);
  const TEnumCampo campo = panel->GetSelCampo();
  const int magnitud = campo >= 0 ? (int)e->Magnitud_Campo(campo) : 0;
  // For a file or folder field the value shown in the table is revealed; in the other cases it is
  // the file the element lies in.
  if (magnitud == kMagCarpeta || magnitud == kMagFichero) fichero = panel->Tabla().GetSelValue();
  Escritorio_Visor(panel->Visor())->Show_File_Explorer(fichero.c_str());
}

// ------------------------------------------------------------------------------ web page

void TFrame_Propiedades::MenuExportWEBClick(TvclObject*) {
  TElementoGPS* e = panel ? panel->GetElem() : nullptr;
  if (!e) return;
  TStringNomFitx fichero;
  // Giving up the file dialog ends the export before anything is built.
  if (!Get_Nombre_Archivo(TA_HTML, fichero, GNA_GUARDAR, Texto_Idioma("Menu", 51, "Export web page").c_str())) return;
  TPaginaWEBTabla pagina("Properties", fichero, false);
  // Two columns of 50 each, for name and value; the rows added later must hold the same two cells.
  pagina.Anyade_Header("", 50);
  pagina.Anyade_Header("", 50);
  TCampos campos;
  e->Obten_Campos_Props(campos);
  Anyade_Campos_WEB(0, campos, pagina);
  DString error;
  // Only a failed save is reported; a successful one ends without a message.
  if (!pagina.Guarda(error)) Application_MessageBox(error.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 16);
}

void TFrame_Propiedades::Anyade_Campos_WEB(int nivel, TCampos& campos, TPaginaWEBTabla& pagina) {
  Anyade_Filas_WEB(nivel, campos, pagina);
}

// Writes one row for each field and, right after it, the rows of its subfields one level deeper,
// so the page keeps the order of the tree. All values are read from the panel's current element,
// whatever the depth.
void TFrame_Propiedades::Anyade_Filas_WEB(int nivel, const VectorP<TDatosCampo>& campos, TPaginaWEBTabla& pagina) {
  TElementoGPS* e = panel ? panel->GetElem() : nullptr;
  if (!e) return;
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i)) continue;
    const TDatosCampo& dc = campos[i];
    const TEnumCampo f = dc.campo;
    DString fila, nombre;
    // Four hard spaces per level: a field at level 2 is indented by eight. They are markup and so
    // are added outside the escaping of the name.
    for (int n = 0; n < nivel; n++) fila << "&nbsp;&nbsp;&nbsp;&nbsp;";
    Nombre_Campo(f, nombre, 1);
    // The tab separates the name cell from the value cell.
    fila << TPaginaWEBTabla::Escapa_HTML(nombre.c_str()) << "\t";
    TValCampo v;
    e->Retorna_Val_Campo_Global1(f, v, false, true);
    if (f == kCampoIcono3D) {
      // An empty value falls back to the icon name from the configuration, and the extension is
      // added to either.
      DString icono(v.texto.strlen() ? v.texto.c_str() : Config.tiempo_real.Nom_3DIcon_MovingMap_Anim.Get().c_str());
      icono << ".bmp";
      // If the picture does not exist the value cell stays empty, but the row is still written.
      if (TFitxUtils::Verifica_Existencia_Archivo(icono.c_str())) fila << Etiqueta_Imagen(icono.c_str());
    } else if (v.icono && v.icono->nom_fitx.strlen()) {
      fila << Etiqueta_Imagen(v.icono->nom_fitx.c_str());
    } else if ((int)e->Magnitud_Campo(f) == kMagOculto) {
      // A hidden value never leaves the panel.
      fila << "*****";
    } else {
      // Escaped, so a value containing '<' or '&' shows as text and does not break the table.
      fila << TPaginaWEBTabla::Escapa_HTML(v.texto.c_str());
    }
    pagina.Anyade_Linea_Tabla(fila);
    if (dc.TieneSubcampos()) Anyade_Filas_WEB(nivel + 1, *dc.subcampos, pagina);
  }
}

// ------------------------------------------------------------------------------ navigation

void TFrame_Propiedades::PanelNavClick(TvclObject*) {
  TElementoGPS* e = panel ? panel->GetElem() : nullptr;
  // Jumping by number is a developer function, and it needs a parent whose children can be
  // counted.
  if (!Modo_Desarrollador() || !e || !e->Padre()) return;
  VectorP<TElementoGPS> hijos(100, 100, false);
  e->Padre()->ObtenHijos_Adv(hijos, nullptr);
  const int n = hijos.Numero();
  // With fewer than two children there is no sibling to go to.
  if (n < 2) return;
  DString prompt, valor;
  prompt << "Itroduce element #, (from 0 to " << (n - 1) << ")";
  if (!Execute_Dialog_Input(prompt.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), valor)) return;
  const char* t = valor.c_str() ? valor.c_str() : "";
  char* fin = nullptr;
  const long i = std::strtol(t, &fin, 10);
  // The whole input must be a number within range. With five children "3" is accepted, while an
  // empty text, "3a", "-1" and "5" are refused without a message. The panel is tested again
  // because it may have been detached while the dialog was open.
  if (fin == t || *fin || i < 0 || i >= n || !hijos.Existe((int)i) || !panel) return;
  panel->Muestra_Hermano(&hijos[(int)i]);
}

// The panel code receives the frame through its base type, so it can create one without knowing
// the toolkit class.
void Enlaza_Frame_Propiedades() {
  Enlaza_Crea_Frame_Propiedades([](wxWindow* padre, TCFrame_Propiedades* panel) -> TFrame_Propiedades_Base* {
    return new TFrame_Propiedades(padre, panel);
  });
}

void TFrame_Propiedades::ModalOnClicl(TvclObject* sender) {
  auto* boton = dynamic_cast<TButton*>(sender);
  if (!boton) return;
  if (!panel) {
    // With no panel left there is nothing to validate, so the dialog may close.
    boton->ModalResult = 1;
    return;
  }
  panel->Editor().Oculta_Controles();
  DString error;
  TElementoGPS* e = panel->GetElem();
  // The dialog closes when there is no element, when the element is valid, or when validation
  // fails without giving a text; only a failure with a message holds it back.
  if (!e || e->Valida(error) || !error.strlen()) {
    boton->ModalResult = 1;
    return;
  }
  Application_MessageBox(error.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 16);
  // A modal result of 0 keeps the dialog open, so the user can correct the value after reading the
  // message.
  boton->ModalResult = 0;
}
