#include "forms/wx/Unit_Form_Vista_Total.h"

#include <wx/display.h>

#include <string>

#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/vista/idc_gps.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "forms/wx/frame_2d.h"

TForm_Vista_Total::TForm_Vista_Total(TControl*) : TForm(nullptr) {
  anclado = Config.vistas.Dock_Miniature;
  Create_wx();
  Bind(wxEVT_MOVE, &TForm_Vista_Total::AlMover, this);
  Bind(wxEVT_CLOSE_WINDOW, &TForm_Vista_Total::AlCerrar, this);
  Bind(wxEVT_SIZE, &TForm_Vista_Total::AlTamanyo, this);
  // A resize by the user stays within the sizes Limita_Tamanyo allows.
  SetSizeHints(kLadoMinimo, kLadoMinimo, kLadoMaximo, kLadoMaximo);
  if (PaintBoxTotal) {
    PaintBoxTotal->Bind(wxEVT_LEFT_DOWN, &TForm_Vista_Total::AlRaton, this);
    PaintBoxTotal->Bind(wxEVT_MOTION, &TForm_Vista_Total::AlRaton, this);
    PaintBoxTotal->Bind(wxEVT_MOUSEWHEEL, &TForm_Vista_Total::AlRaton, this);
  }
}

void TForm_Vista_Total::DeclareControls() {
  PaintBoxTotal = Control<TPaintBox>("PaintBoxTotal");
  CheckBoxAnclado = Control<TCheckBox>("CheckBoxAnclado");
  DECLARA_EVENTO_VCL(TForm_Vista_Total, PaintBoxTotalPaint);
  DECLARA_EVENTO_VCL(TForm_Vista_Total, CheckBoxAncladoClick);
}

void TForm_Vista_Total::PaintBoxTotalPaint(TvclObject*) {
  if (!PaintBoxTotal || !PaintBoxTotal->Canvas.dc) return;
  IDC& dc = *PaintBoxTotal->Canvas.dc;
  TImagenIG* imagen = visor ? Escritorio_Visor(visor)->imagen_miniatura : nullptr;
  TDibIG opaca;
  if (imagen && imagen->dib.GetBits() && imagen->dib.Width() > 0 && imagen->dib.Bits_Per_Pixel() == 32 &&
      opaca.Asigna(imagen->dib, false)) {
    // The rasterizer leaves the alpha byte clear, and a copy would blend such pixels away.
    for (int y = 0; y < opaca.AbsHeight(); y++) {
      uint8_t* fila = opaca.GetBits() + (int64_t)y * opaca.LineSizeBytes();
      for (int x = 0; x < opaca.Width(); x++) fila[x * 4 + 3] = 255;
    }
    dc.StretchDIBits(opaca.Rect(), opaca.Rect(), opaca);
  } else {
    dc.SetPen(TColoresIG::White, 1, 0);
    dc.SetBrush(TColoresIG::White);
    dc.Rectangle(rect_total);
  }
  if (!con_marco) return;
  dc.SetPen(TColoresIG::LtRed, 1, 0);
  dc.Rectangle_Vacio(rect_visible);
}

void TForm_Vista_Total::CheckBoxAncladoClick(TvclObject*) {
  if (!CheckBoxAnclado) return;
  anclado = CheckBoxAnclado->Checked;
  Config.vistas.Dock_Miniature = anclado;
}

void TForm_Vista_Total::Activa(TVisor_Varnoxis* v, TFrame* frame, TPopupMenu*, int num_vista) {
  // A shown window keeps what it shows.
  if (IsShown()) return;
  if (CheckBoxAnclado) {
    CheckBoxAnclado->Checked = anclado;
    CheckBoxAnclado->Show(Modo_Desarrollador());
  }
  ocupado = true;
  frame_mapa = frame;
  visor = v;
  rect_total = TRectIG(0, 0, 300, 300);
  rect_miniatura = rect_total;
  DString titulo = Texto_Idioma("DirizAVE", 86);
  if (!titulo.strlen()) titulo = "Overview";
  if (num_vista >= 2) titulo += (" #" + std::to_string(num_vista)).c_str();
  SetTitle(wxString::FromUTF8(titulo.c_str()));
  // Undocked it reopens where it was left; docked, in the map's corner.
  // A place on a screen no longer there is not taken: the window would open out of sight.
  const wxPoint guardado(Config.vistas.Pos_X_Mapa_Miniatura, Config.vistas.Pos_Y_Mapa_Miniatura);
  if (!anclado && wxDisplay::GetFromPoint(guardado) != wxNOT_FOUND) Move(guardado);
  Show();
  if (anclado) Posiciona_Docked();
  mostrado = true;
  con_marco = false;
  ocupado = false;
}

void TForm_Vista_Total::Repintate(const TRectIG& miniatura, const TRectIG& visible, bool mostrar) {
  Show(mostrar);
  rect_miniatura = miniatura;
  ocupado = true;
  ClientWidth = miniatura.right - miniatura.left;
  ClientHeight = miniatura.bottom - miniatura.top;
  rect_visible = visible;
  // The view shows more than the whole map: no frame to draw.
  const bool mayor = (miniatura.right - miniatura.left) < (visible.right - visible.left) &&
                     (miniatura.bottom - miniatura.top) < (visible.bottom - visible.top);
  con_marco = !mayor;
  Repintate();
  ocupado = false;
}

void TForm_Vista_Total::Repintate() {
  if (PaintBoxTotal) PaintBoxTotal->Refresh(false);
}

bool TForm_Vista_Total::Rueda_desde_Ppal(TPointIG& p, int rotacion) {
  if (!IsShown() || !Punto_Sobre_Mapa(p)) return false;
  Rueda(p, rotacion);
  return true;
}

bool TForm_Vista_Total::GetCoord(const TPointIG& p, TPuntoCoord& c) {
  if (!visor || !Escritorio_Visor(visor)->idc_miniatura) return false;
  return Escritorio_Visor(visor)->idc_miniatura->cvar_inv(p, c);
}

void TForm_Vista_Total::Desplaza_Rect(const TPointIG& centro) {
  const int mw = (int)((rect_visible.right - rect_visible.left) * 0.5);
  const int mh = (int)((rect_visible.bottom - rect_visible.top) * 0.5);
  rect_visible = TRectIG(centro.x - mw, centro.y - mh, centro.x + mw, centro.y + mh);
  Repintate();
}

namespace {

// The view centred on a thumbnail pixel at a scale; nothing without a coordinate there.
void Centra_Vista(TForm_Vista_Total& f, const TPointIG& p, float escala) {
  TPuntoCoord c;
  if (!f.visor || !Escritorio_Visor(f.visor)->vista || !f.GetCoord(p, c)) return;
  Escritorio_Visor(f.visor)->vista->Posiciona_Centro_y_Escala(c, escala);
  Escritorio_Visor(f.visor)->Invalidate(nullptr);
}

}  // namespace

void TForm_Vista_Total::Pulsa(const TPointIG& p) {
  if (!con_marco) return;
  const TRectIG& r = rect_visible;
  if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) {
    offset_drag = TPointIG(0, 0);
    Desplaza_Rect(p);
  } else {
    offset_drag = TPointIG((r.left + r.right) / 2 - p.x, (r.top + r.bottom) / 2 - p.y);
  }
  if (visor && Escritorio_Visor(visor)->vista) Centra_Vista(*this, p, Escritorio_Visor(visor)->vista->Escala());
}

void TForm_Vista_Total::Arrastra(const TPointIG& p) {
  if (!con_marco) return;
  const TPointIG q(p.x + offset_drag.x, p.y + offset_drag.y);
  Desplaza_Rect(q);
  if (visor && Escritorio_Visor(visor)->vista) Centra_Vista(*this, q, Escritorio_Visor(visor)->vista->Escala());
}

bool TForm_Vista_Total::Rueda(const TPointIG& punto_pantalla, int rotacion) {
  if (!Punto_Sobre_Mapa(punto_pantalla) || !visor || !Escritorio_Visor(visor)->vista) return false;
  const int pasos = (int)((float)rotacion * (float)Config.vistas.Wheel_Scale);
  const wxPoint c = PaintBoxTotal ? PaintBoxTotal->ScreenToClient(wxPoint(punto_pantalla.x, punto_pantalla.y))
                                  : ScreenToClient(wxPoint(punto_pantalla.x, punto_pantalla.y));
  const float escala = Escritorio_Visor(visor)->vista->Escala();
  Centra_Vista(*this, TPointIG(c.x, c.y), pasos > 0 ? escala * kPasoZoom : escala / kPasoZoom);
  return true;
}

void TForm_Vista_Total::Limita_Tamanyo(int& ancho, int& alto) {
  for (int* v : {&ancho, &alto}) {
    if (*v > kLadoMaximo) *v = kLadoMaximo;
    if (*v < kLadoMinimo) *v = kLadoMinimo;
  }
}

void TForm_Vista_Total::Posiciona_Docked() {
  auto* marco = dynamic_cast<wxWindow*>(frame_mapa);
  if (!marco) return;
  const wxSize m = marco->GetSize(), w = GetSize();
  wxPoint p(m.x - w.x, m.y - w.y);
  // A window of its own floats over the map: the corner in screen pixels.
  if (IsTopLevel()) p = marco->ClientToScreen(p);
  Move(p);
}

void TForm_Vista_Total::Guarda_Posicion() {
  if (!mostrado || anclado || ocupado || !IsShown()) return;
  const wxPoint p = GetPosition();
  Config.vistas.Pos_Y_Mapa_Miniatura = p.y;
  Config.vistas.Pos_X_Mapa_Miniatura = p.x;
}

void TForm_Vista_Total::AlMover(wxMoveEvent& e) {
  e.Skip();
  Guarda_Posicion();
}

void TForm_Vista_Total::Oculta() {
  Guarda_Posicion();
  Hide();
}

void TForm_Vista_Total::Suelta_Mapa() {
  Oculta();
  visor = nullptr;
  frame_mapa = nullptr;
}

void TForm_Vista_Total::AlCerrar(wxCloseEvent& e) {
  // Only the program's end destroys it; the user's close hides it and tells its map.
  if (!e.CanVeto()) {
    e.Skip();
    return;
  }
  Oculta();
  if (auto* mapa = dynamic_cast<TFrame_2D*>(frame_mapa)) {
    TMessage m{};
    mapa->MsgMiniaturaCerrar(m);
  }
}

void TForm_Vista_Total::AlTamanyo(wxSizeEvent& e) {
  e.Skip();
  FormResize(nullptr);
}

void TForm_Vista_Total::FormResize(TvclObject*) {
  if (ocupado || !mostrado) return;
  const wxSize c = GetClientSize();
  int ancho = c.x, alto = c.y;
  Limita_Tamanyo(ancho, alto);
  TRectIG r(rect_total.left, rect_total.top, rect_total.left + ancho, rect_total.top + alto);
  r.Crece_Copiando_Aspecto(rect_total);
  // The window taking the size it was given asks for nothing new.
  if (r.Width() == rect_total.right && r.Height() == rect_total.bottom) return;
  rect_total.right = r.Width();
  rect_total.bottom = r.Height();
  if (!visor) return;
  Escritorio_Visor(visor)->rehacer_miniatura = true;
  Escritorio_Visor(visor)->Invalidate(&InvTodo);
}

void TForm_Vista_Total::AlRaton(wxMouseEvent& e) {
  const TPointIG p(e.GetX(), e.GetY());
  if (e.GetEventType() == wxEVT_MOUSEWHEEL) {
    const wxPoint s = PaintBoxTotal->ClientToScreen(e.GetPosition());
    Rueda(TPointIG(s.x, s.y), e.GetWheelRotation());
  } else if (e.GetEventType() == wxEVT_LEFT_DOWN) {
    Pulsa(p);
  } else if (e.Dragging() && e.LeftIsDown()) {
    Arrastra(p);
  }
  e.Skip();
}

bool TForm_Vista_Total::Punto_Sobre_Mapa(const TPointIG& p) {
  if (!IsShown()) return false;
  const wxPoint c = ScreenToClient(wxPoint(p.x, p.y));
  return c.x >= rect_miniatura.left && c.x < rect_miniatura.right && c.y >= rect_miniatura.top &&
         c.y < rect_miniatura.bottom;
}
