#include "forms/wx/frame_2d.h"

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <cstdlib>
#include <memory>

#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/tcFrame_Calibrar_Inferior.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/form_lupa.h"
#include "forms/wx/frame_combo_escala.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "forms/wx/wx_toolbar_varno.h"
// image library entries dropped on the map
#include "forms/comun/tcFrame_Image_Library.h"
#include "forms/wx/wx_vcl_ListView.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include <wx/treectrl.h>
#include "forms/wx/Unit_Form_Seleccionar_Tecla.h"
#include <algorithm>

namespace {
bool fallo_opengl = false;

int Codigo_Tecla(int k) {
  switch (k) {
    case WXK_LEFT: case WXK_NUMPAD_LEFT: return 37;
    case WXK_UP: case WXK_NUMPAD_UP: return 38;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: return 39;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: return 40;
    default: return 0;
  }
}

// The virtual-key code of a toolkit key, 0 for keys the map does not take.
int Codigo_Virtual(int k) {
  if (const int f = Codigo_Tecla(k)) return f;
  switch (k) {
    case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP: return 0x21;
    case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN: return 0x22;
    case WXK_SPACE: return 0x20;
    case WXK_DELETE: case WXK_NUMPAD_DELETE: return 0x2E;
    case WXK_RETURN: case WXK_NUMPAD_ENTER: return 0x0D;
    case WXK_F7: return 0x76;
    case WXK_F8: return 0x77;
    default: return 0;
  }
}

int Ajuste_Defecto(const char* seccion, const char* clave, int defecto) {
  DString t;
  if (!Config.GetValorStr(seccion, clave, t) || !t.c_str() || !*t.c_str()) return defecto;
  return std::atoi(t.c_str());
}

bool Es_Flecha(int c) { return TFrame_2D::GetComandaPorCursor(c) >= 0; }

// Nearest stock cursor of the program's own ones.
wxStockCursor Cursor_Stock(int c) {
  switch (c) {
    case TFrame_2D::crCruz: case TFrame_2D::crCursorSeleccion: return wxCURSOR_CROSS;
    case TFrame_2D::crManoHint: case TFrame_2D::crCursorMano: return wxCURSOR_HAND;
    case TFrame_2D::crOcupado: return wxCURSOR_WAIT;
    case TFrame_2D::crCursorManoCerrada: return wxCURSOR_SIZING;
    case TFrame_2D::crCursorZoom: return wxCURSOR_MAGNIFIER;
    case TFrame_2D::crCursorEditLinea: return wxCURSOR_PENCIL;
    case TFrame_2D::crCursorPincelCirc: return wxCURSOR_BULLSEYE;
    case TFrame_2D::crCursorUp: case TFrame_2D::crCursorDown: return wxCURSOR_SIZENS;
    case TFrame_2D::crCursorLeft: case TFrame_2D::crCursorRight: return wxCURSOR_SIZEWE;
    case TFrame_2D::crCursorUpLeft: case TFrame_2D::crCursorDownRight: return wxCURSOR_SIZENWSE;
    case TFrame_2D::crCursorUpRight: case TFrame_2D::crCursorDownLeft: return wxCURSOR_SIZENESW;
    default: return wxCURSOR_ARROW;
  }
}

// How often a held edge arrow pans again.
constexpr int kMsRepitePan = 100;
}  // namespace

int TFrame_2D::Errores_Pintado() { return ::Errores_Pintado(); }
bool TFrame_2D::Fallo_OpenGL() { return fallo_opengl; }

TFrame_2D::TFrame_2D(wxWindow* padre, TCFrame_2D* p) : TFrame_2D(padre, wxDefaultSize) { panel = p; }

void Enlaza_Frame_2D() {
  Enlaza_Crea_Frame_2D([](wxWindow* padre, TCFrame_2D* p) -> TFrame_2D_Base* { return new TFrame_2D(padre, p); });
  Enlaza_Arrastre_Elementos();
}

void TFrame_2D::Invalidate2(TTipoInvalidate*) { caja->Refresh(false); }

void TFrame_2D::Datos_Modificados(TElementoGPS*) { caja->Refresh(false); }

TFrame_2D::TFrame_2D(wxWindow* padre, const wxSize& tam) : TFrame(nullptr) {
  scale = 0;
  Create_WX(padre);
  if (!caja) {
    // A layout without the map window: the frame still has one, filling it.
    caja = new TPaintBox(this, nullptr, tam);
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(caja, 1, wxEXPAND);
    SetSizer(s);
  }
  if (tam != wxDefaultSize) SetSize(tam);
  caja->Bind(wxEVT_LEFT_DOWN, &TFrame_2D::Raton, this);
  caja->Bind(wxEVT_LEFT_UP, &TFrame_2D::Raton, this);
  caja->Bind(wxEVT_MOTION, &TFrame_2D::Raton, this);
  caja->Bind(wxEVT_RIGHT_DOWN, &TFrame_2D::BotonDerecho, this);
  caja->Bind(wxEVT_RIGHT_UP, &TFrame_2D::BotonDerecho, this);
  caja->Bind(wxEVT_LEFT_DCLICK, &TFrame_2D::DobleClick, this);
  caja->Bind(wxEVT_MIDDLE_DOWN, [this](wxMouseEvent& e) {
    e.Skip();
    if (!visor) return;
    caja->SetFocus();
    try {
      visor->MButtonDown(TPointIG(e.GetX(), e.GetY()));
    } catch (...) {
    }
  });
  caja->Bind(wxEVT_MIDDLE_UP, [this](wxMouseEvent& e) {
    e.Skip();
    if (caja->HasCapture()) caja->ReleaseMouse();
    if (!visor) return;
    try {
      visor->MButtonUp(TPointIG(e.GetX(), e.GetY()));
    } catch (...) {
    }
  });
  caja->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    e.Skip();
    if (!visor) return;
    try {
      visor->MouseLeave();
    } catch (...) {
    }
  });
  caja->Bind(wxEVT_CONTEXT_MENU, &TFrame_2D::MenuTeclado, this);
  caja->Bind(wxEVT_MOUSEWHEEL, &TFrame_2D::Rueda, this);
  caja->Bind(wxEVT_KEY_DOWN, &TFrame_2D::Tecla, this);
  caja->Bind(wxEVT_KEY_UP, &TFrame_2D::Tecla, this);
  timer_pan = new wxTimer;
  timer_pan->Bind(wxEVT_TIMER, &TFrame_2D::Repite_Pan, this);
  caja->Bind(wxEVT_SIZE, &TFrame_2D::Tamanyo, this);
  Bind(wxEVT_IDLE, &TFrame_2D::Ocioso, this);
}

TFrame_2D::~TFrame_2D() {
  delete timer_pan;
  if (frame_escala && frame_escala->ctx_Cambio == this) frame_escala->fn_Cambio = nullptr;
  Desengancha();
  if (vista && vista->frame_2D == this) vista->frame_2D = nullptr;
  if (Form_Lupa) Form_Lupa->Suelta_Mapa(this);
  if (visor && visor->ctx_Marco_Lupa == this) visor->fn_Marco_Lupa = nullptr;
  // The overview window belongs to this map: it goes with it.
  if (form_total) {
    form_total->Suelta_Mapa();
    form_total->Destroy();
  }
  if (caja) {
    caja->Canvas.dc = nullptr;
    caja->AlPintar = nullptr;
    caja->OnFalloOpenGL = nullptr;
  }
}

void TFrame_2D::Desengancha() {
  if (!visor || visor->ctx_GUI != this) return;
  visor->ctx_GUI = nullptr;
  visor->fn_Invalidate = nullptr;
  visor->fn_StartTimerPlay = nullptr;
  visor->fn_HayTimerPlayOn = nullptr;
}

void TFrame_2D::Suelta_Visor() {
  if (form_total) form_total->Suelta_Mapa();
  visor = nullptr;
  vista = nullptr;
  play = false;
  caja->Canvas.dc = nullptr;
}

void TFrame_2D::Init(TVisor_Varnoxiswx* v) {
  if (v != visor) Desengancha();
  if (vista && vista->frame_2D == this) vista->frame_2D = nullptr;
  if (visor && visor->ctx_Marco_Lupa == this) visor->fn_Marco_Lupa = nullptr;
  visor = v;
  vista = v ? &v->vista_win : nullptr;
  if (vista) vista->frame_2D = this;
  // The magnifier enlarges what the box last showed.
  if (visor) {
    visor->ctx_Marco_Lupa = this;
    visor->fn_Marco_Lupa = [](void* c) -> const TDibIG* {
      TPaintBox* caja = static_cast<TFrame_2D*>(c)->caja;
      return caja ? caja->Canvas.Bitmap() : nullptr;
    };
  }
  caja->Canvas.dc = vista;
  // The layout's paint handler paints a box of the layout.
  if (!PaintBoxGPS) caja->AlPintar = [this](TPaintBox&) { Repintarse(); };
  caja->OnFalloOpenGL = [this](TPaintBox&) { FalloOpenGL(); };
  if (!vista) return;
  Actu_Paneles_Nocturno();
  if (PanelHorizDerecha) PanelHorizDerecha->SetSize(20, 20);
  if (PanelScrollHoriz) PanelScrollHoriz->SetSize(PanelScrollHoriz->GetSize().x, 20);
  Captions_Popup_Select();
  Actu_Botones();
  vista->Actualiza_Scrolls();
}

void TFrame_2D::Repintarse() {
  tr2d = 0;
  if (!visor || !vista || nivel_pintado > 0) return;
  // A view drawing at a multiple of screen resolution (printing, a large export) is busy.
  if ((float)vista->fontScale > 1.1f) return;
  nivel_pintado++;
  try {
    // In 3D the viewer draws into the box's OpenGL context, current by now; in 2D the box
    // has bound the view to its bitmap.
    void* destino_gl = vista->IsOpenGLRequired() ? (void*)caja : nullptr;
    tr2d = 1;
    visor->Pinta_Panel(destino_gl);
    tr2d = 3;
    if (elemento_arrastre && visor->Verifica_Objeto(elemento_arrastre))
      elemento_arrastre->Pinta_Drag(*vista, pixel_arrastre, -1, 1);
    if (OnDespuesPintar) OnDespuesPintar();
    tr2d = 4;
    vista->RestoreAll();
  } catch (...) {
    Error_Pintado();
  }
  nivel_pintado--;
  if (punto_lupa.x >= -9) {
    Actu_Form_Lupa2(punto_lupa);
    punto_lupa.x = -10000;
  }
  // ---- overview window (begin)
  if (!visor || !vista) return;
  Sigue_Miniatura();
  // Windows are not made inside a paint: the restore runs once the paint is over.
  if (restaurar_pendiente && !visor->EstaVacio() && vista->modo3D == 0) {
    restaurar_pendiente = false;
    CallAfter([this] { Actu_Lupa_y_Miniatura(); });
  }
  // ---- (end)
}

void TFrame_2D::Error_Pintado() {
  const DString texto = Registra_Error_Pintado(tr2d);
  try {
    vista->RestoreAll();
    Pinta_Error_Pintado(*vista, texto);
  } catch (...) {
    // The view itself is broken: the log has the text.
  }
}

void TFrame_2D::FalloOpenGL() {
  // The frame goes on in 2D; the user hears of it once per run.
  if (vista) vista->modo3D = 0;
  if (fallo_opengl) return;
  fallo_opengl = true;
  DString texto = Texto_Idioma("3D", 60);
  if (texto.strlen() == 0) texto = "OpenGL could not start in the map window: it is drawn in 2D";
  RegistraComun(texto.c_str(), true);
  DString titulo = Texto_Idioma("DirizAVE", 1);
  if (visor && visor->datos)
    visor->datos->MessageBoxGPS(texto.c_str(), titulo.c_str(), 16, 0, nullptr);
  else
    Application_MessageBox(texto.c_str(), titulo.c_str(), 16);
}

void TFrame_2D::Set_Play(bool on) {
  play = on;
  if (on) wxWakeUpIdle();
}

bool TFrame_2D::EvTimer() { return visor && visor->EvTimer(-1); }

void TFrame_2D::Ocioso(wxIdleEvent& e) {
  e.Skip();
  if (!play) return;
  const bool seguir = EvTimer();
  caja->Refresh(false);
  caja->Update();
  if (seguir)
    e.RequestMore();
  else
    play = false;
}

void TFrame_2D::Anula_ZoomPan() {
  const bool habia_modo = vista && vista->modo != 0;
  // The tool the cancel takes away, Space gives back. The polyline drawing modes stay: Ctrl
  // held while drawing a line means something to them.
  if (habia_modo) idc_modo_previo = vista->modo;
  if (vista) vista->modo = vista->modoDefecto = 0;
  Actu_Cursor_Arrow(false);
  // The zoom and pan buttons show the mode gone.
  if (habia_modo && visor) visor->Actu_Checks_Global();
}

void TFrame_2D::Actu_Cursor_Arrow(bool panning) {
  const int modo = vista ? vista->modo : 0;
  int c = crCursorArrow;
  TCFrame_Calibrar_Inferior* cal = Panel_Calibracion();
  if (panning && modo == 2)
    c = crCursorMano;
  else if (cal && modo == 0 && cal->Usar_Cursor_Cruz())
    c = crCruz;
  else if (visor && (visor->polilineas_editando || visor->Esta_Editando_Ruta()))
    c = crCruz;
  else if (modo == 8 || modo == 4)
    c = crCursorPincelCirc;
  else if (ocupado)
    c = crOcupado;
  else if (modo == 1)
    c = crCursorZoom;
  else if (modo == 2 || modo == 5)
    c = crCursorMano;
  else if (modo == 3)
    c = crCursorSeleccion;
  Cambia_Cursor_Arrow(c);
}

// ---- calib (begin)
TCFrame_Calibrar_Inferior* TFrame_2D::Panel_Calibracion() const {
  // While a zone map is edited the viewer takes the releases itself.
  if (!ProveedorCalibracion || !visor || visor->estado == 16) return nullptr;
  return ProveedorCalibracion();
}
// ---- (end)

void TFrame_2D::Cambia_Cursor_Arrow(int c) {
  if (c == cursor_actual) return;
  cursor_actual = c;
  caja->SetCursor(wxCursor(Cursor_Stock(c)));
}

int TFrame_2D::GetComandaPorCursor(int c) {
  switch (c) {
    case crCursorUp: return 132;
    case crCursorDown: return 133;
    case crCursorLeft: return 134;
    case crCursorRight: return 135;
    case crCursorUpLeft: return 158;
    case crCursorDownLeft: return 159;
    case crCursorUpRight: return 160;
    case crCursorDownRight: return 161;
    default: return -1;
  }
}

void TFrame_2D::Actu_Cursor_Pan(int x, int y) {
  const wxSize s = caja->GetClientSize();
  const int w = s.GetWidth(), h = s.GetHeight();
  const bool izq = x >= 0 && x <= 7, arriba = y >= 0 && y <= 7;
  const bool der = x > w - 8 && x <= w, abajo = y > h - 10 && y <= h;
  int c = 0;
  if (izq && arriba) c = crCursorUpLeft;
  else if (arriba && der) c = crCursorUpRight;
  else if (izq && abajo) c = crCursorDownLeft;
  else if (abajo && der) c = crCursorDownRight;
  else if (arriba) c = crCursorUp;
  else if (izq) c = crCursorLeft;
  else if (abajo) c = crCursorDown;
  else if (der) c = crCursorRight;
  if (c)
    Cambia_Cursor_Arrow(c);
  else if (Es_Flecha(cursor_actual))
    Actu_Cursor_Arrow(false);
}

void TFrame_2D::SetComboEscala(float escala) {
  escala_combo = escala;
  TFrame_Combo_Escala* de_barra = barras ? barras->ComboEscala() : nullptr;
  if (!frame_escala && !de_barra) return;
  double referencia = 1;
  DString nombre;
  if (visor) escala = (float)(escala * visor->Factor_Escala_Suelo());
  if (visor && visor->datos) {
    referencia = visor->datos->charts.Escala_Dib();
    visor->datos->charts.Nom_Primario(nombre);
  }
  if (frame_escala) frame_escala->Set_Escala(escala, referencia, nombre.c_str());
  if (de_barra) de_barra->Set_Escala(escala, referencia, nombre.c_str());
}

void TFrame_2D::Set_Frame_Escala(TFrame_Combo_Escala* f) {
  frame_escala = f;
  if (!f) return;
  f->fn_Cambio = &TFrame_2D::EvChangeComboEscala;
  f->ctx_Cambio = this;
}

void TFrame_2D::EvChangeComboEscala(void* ctx, float escala) { static_cast<TFrame_2D*>(ctx)->onChangeComboEscala(escala); }

// The combo speaks of ground pixels per metre at the view's centre, as its percentage does.
void TFrame_2D::onChangeComboEscala(float escala) {
  if (!visor || !vista || !(escala > 0) || !(vista->escala > 0)) return;
  vista->Modifica_Escala((float)(escala / visor->Factor_Escala_Suelo() / vista->escala), &InvTodo);
  SetComboEscala(vista->escala);
  visor->Invalidate(&InvTodo);
  caja->SetFocus();
}

// A cursor the viewer asks for during a move stays until a move asks for none; the hand shows
// over an element with a hint.
void TFrame_2D::Tras_Mover(int botones, int cursor) {
  if (cursor != kSinCursor) {
    if (cursor_guardado == kSinCursor) {
      cursor_guardado = cursor_actual;
      Cambia_Cursor_Arrow(cursor);
    }
    return;
  }
  if (cursor_guardado != kSinCursor) {
    Cambia_Cursor_Arrow(cursor_guardado);
    cursor_guardado = kSinCursor;
  }
  if (botones && !wxWindow::GetCapture()) caja->CaptureMouse();
  if (!Ajuste_Defecto("Windows", "Ver_Hints_Mapa", 1)) return;
  visor->Verifica_Objetos_SenySelec();
  const TElementoGPS* e = visor->objeto_senyalado;
  // Maps, elevation models and map tiles lie under every pointer: they give no hand.
  const bool con_hint = e && !visor->polilineas_editando && e->Tipo() != 6 && e->Tipo() != 8 && e->Tipo() != 54;
  if (con_hint) {
    if (cursor_actual != crManoHint) {
      cursor_hint_guardado = cursor_actual;
      Cambia_Cursor_Arrow(crManoHint);
    }
  } else if (cursor_actual == crManoHint && botones == 0) {
    Cambia_Cursor_Arrow(cursor_hint_guardado == crCursorManoCerrada ? crCursorMano : cursor_hint_guardado);
  }
}

// The pan runs at the press and then while the button stays down.
void TFrame_2D::Repite_Pan(wxTimerEvent&) {
  if (!visor || comanda_rep < 0) return;
  try {
    visor->Ejecuta_Comanda(comanda_rep, false, nullptr, -1);
  } catch (...) {
  }
}

void TFrame_2D::Para_Pan() {
  timer_pan->Stop();
  comanda_rep = -1;
  pendiente_pan = false;
  if (vista) vista->modo = modo_guardado;
  Actu_Cursor_Arrow(false);
}

// A throw from a handler must not end the program: the event is dropped.
void TFrame_2D::Raton(wxMouseEvent& e) {
  e.Skip();
  if (!visor) return;
  TPointIG p(e.GetX(), e.GetY());
  try {
    if (e.GetEventType() == wxEVT_LEFT_DOWN) {
      pulsado_en_mapa = true;
      caja->SetFocus();
      if (!caja->HasCapture()) caja->CaptureMouse();
      const bool sin_teclas = !e.ControlDown() && !e.ShiftDown() && !e.AltDown();
      if (sin_teclas && vista && vista->modo == kHerramientaPincelRelieve) {
        pincel_relieve = true;
        visor->ManchaPincelRelieve(p, kRadioPincelRelieve);
      } else if (e.ControlDown())
        visor->CntrButtonDown(p);
      else if (e.ShiftDown())
        visor->ShiftButtonDown(p);
      else if (e.AltDown())
        visor->AltButtonDown(p);
      else {
        if (Ajuste_Defecto("Vistas", "Use_Cursor_Arrows", 1)) {
          Actu_Cursor_Pan(p.x, p.y);
          if (Es_Flecha(cursor_actual)) {
            comanda_rep = GetComandaPorCursor(cursor_actual);
            pendiente_pan = true;
            modo_guardado = vista ? vista->modo : 0;
            if (vista) vista->modo = 0;
            wxTimerEvent ev;
            Repite_Pan(ev);
            timer_pan->Start(kMsRepitePan);
            return;
          }
        }
        const int modo = vista ? vista->modo : 0;
        if (modo == 2)
          Cambia_Cursor_Arrow(crCursorManoCerrada);
        else if (modo == 1)
          Cambia_Cursor_Arrow(crCursorZoom);
        else if (modo == 3)
          Cambia_Cursor_Arrow(crCursorSeleccion);
        visor->LButtonDown(p);
      }
    } else if (e.GetEventType() == wxEVT_LEFT_UP) {
      if (caja->HasCapture()) caja->ReleaseMouse();
      if (pendiente_pan || Es_Flecha(cursor_actual)) {
        pulsado_en_mapa = false;
        Para_Pan();
        return;
      }
      if (cursor_actual == crCursorManoCerrada) Cambia_Cursor_Arrow(crCursorMano);
      const bool pulsado = pulsado_en_mapa;
      pulsado_en_mapa = false;
      if (pincel_relieve) {
        pincel_relieve = false;
        visor->FinManchaPincelRelieve();
        return;
      }
      if (!pulsado) return;
      if (e.ShiftDown())
        visor->ShiftButtonUp(p);
      else if (e.ControlDown())
        visor->CntrButtonUp(p);
      else if (TCFrame_Calibrar_Inferior* cal = Panel_Calibracion())
        cal->LButtonUp(p);
      else
        visor->LButtonUp(p);
    } else {
      if (pincel_relieve && e.LeftIsDown()) {
        visor->ManchaPincelRelieve(p, kRadioPincelRelieve);
        return;
      }
      if (e.ControlDown()) Anula_ZoomPan();
      if (e.RightIsDown() && pulsado_derecho.x >= 0 &&
          (std::abs(p.x - pulsado_derecho.x) > 2 || std::abs(p.y - pulsado_derecho.y) > 2))
        arrastre_derecho = true;
      int botones = (e.LeftIsDown() && pulsado_en_mapa ? 1 : 0) + (e.RightIsDown() ? 2 : 0);
      if (e.MiddleIsDown()) botones |= 0x10;
      if (botones == 0 && Ajuste_Defecto("Vistas", "Use_Cursor_Arrows", 1) && !visor->Visor2DVacio())
        Actu_Cursor_Pan(p.x, p.y);
      int cursor = kSinCursor;
      visor->MouseMove(p, botones, e.ControlDown(), cursor);
      Tras_Mover(botones, cursor);
      Actu_Form_Lupa2(p);
    }
  } catch (...) {
  }
}

// A right click opens the context menu; a right drag (turning the 3D view) does not.
void TFrame_2D::BotonDerecho(wxMouseEvent& e) {
  e.Skip();
  if (!visor) return;
  const TPointIG p(e.GetX(), e.GetY());
  if (e.GetEventType() == wxEVT_RIGHT_DOWN) {
    caja->SetFocus();
    pulsado_derecho = p;
    arrastre_derecho = false;
    try {
      visor->RButtonDown(p);
    } catch (...) {
    }
    return;
  }
  const TPointIG a = pulsado_derecho;
  pulsado_derecho = TPointIG(-1, -1);
  if (a.x < 0) return;
  const bool arrastrado = arrastre_derecho || std::abs(p.x - a.x) > 2 || std::abs(p.y - a.y) > 2;
  arrastre_derecho = false;
  // In 3D a right drag turned the view: no menu after it.
  if (arrastrado && vista && vista->modo3D != 0) return;
  try {
    Menu_Contextual(p);
  } catch (...) {
  }
}

// The menu key opens the menu at the keyboard cursor while it is on, else at the middle of the
// map; a menu asked for by the mouse was opened by the right click already.
void TFrame_2D::MenuTeclado(wxContextMenuEvent& e) {
  if (!visor || e.GetPosition() != wxDefaultPosition) return;
  const TCursorFlechas* c = visor->cursor_flechas.get();
  const wxSize s = caja->GetClientSize();
  const TPointIG p = c && c->cursor_activo ? c->pixel_cursor : TPointIG(s.GetWidth() / 2, s.GetHeight() / 2);
  try {
    Menu_Contextual(p);
  } catch (...) {
  }
}

void TFrame_2D::DobleClick(wxMouseEvent& e) {
  e.Skip();
  if (!visor) return;
  try {
    if (menu_contextual.Prepara(*visor, TPointIG(e.GetX(), e.GetY()))) menu_contextual.Ejecuta_Defecto();
  } catch (...) {
  }
}

bool TFrame_2D::Menu_Contextual(const TPointIG& p) {
  if (!visor) return false;
  Anula_ZoomPan();
  if (!menu_contextual.Prepara(*visor, p)) return false;
  std::unique_ptr<wxMenu> m(menu_contextual.Crea_wxMenu());
  const wxPoint donde(p.x, p.y);
  const int id = MuestraMenu ? MuestraMenu(*m, donde) : caja->GetPopupMenuSelectionFromUser(*m, donde);
  return id != wxID_NONE && menu_contextual.Ejecuta(id);
}

void TFrame_2D::Rueda(wxMouseEvent& e) {
  if (!visor) return;
  // Over the overview window the wheel is its own.
  if (TForm_Vista_Total* f = form_total.get()) {
    const wxPoint s = caja->ClientToScreen(e.GetPosition());
    TPointIG p(s.x, s.y);
    if (f->Rueda_desde_Ppal(p, e.GetWheelRotation())) return;
  }
  const int delta = e.GetWheelDelta() > 0 ? e.GetWheelDelta() : 120;
  const int pasos = e.GetWheelRotation() / delta;
  if (pasos == 0) return;
  // Outside the map the wheel is left to the windows under it.
  const wxSize s = caja->GetClientSize();
  if (e.GetX() < 0 || e.GetY() < 0 || e.GetX() > s.GetWidth() || e.GetY() > s.GetHeight() || !IsEnabled()) {
    e.Skip();
    return;
  }
  try {
    const bool limitado = vista && (!vista->Is_Zoom_In_Enabled() || !vista->Is_Zoom_Out_Enabled());
    visor->ZoomWheel(pasos, TPointIG(e.GetX(), e.GetY()), -1);
    // The zoom buttons follow the limits.
    if (limitado || (vista && (!vista->Is_Zoom_In_Enabled() || !vista->Is_Zoom_Out_Enabled())))
      visor->Actu_Checks_Global();
    punto_lupa = TPointIG(e.GetX(), e.GetY());
  } catch (...) {
  }
}

void TFrame_2D::Tecla(wxKeyEvent& e) {
  const int codigo = Codigo_Virtual(e.GetKeyCode());
  if (!codigo && e.GetEventType() == wxEVT_KEY_DOWN && TeclaUsuario && TeclaUsuario(Tecla_De_Evento(e))) return;
  if (!visor || !codigo) {
    e.Skip();
    return;
  }
  int k = codigo | (e.AltDown() ? 0x8000 : 0);
  ExecKeyDownUp(k, e.GetEventType() == wxEVT_KEY_DOWN);
}

// Zoom and pan keys act as they go down, so a key pressed once zooms once; Delete and Return
// act on the release.
bool TFrame_2D::ExecKeyDownUp(int& key, bool down) {
  if (!visor) return true;
  const int codigo = key & 0xFFF;
  const bool alt = (key & 0x8000) != 0;
  try {
    if (down && codigo == 0x21) {
      visor->ZoomDins(nullptr, true, -1, -1);
      return true;
    }
    if (down && codigo == 0x22) {
      visor->ZoomFora(nullptr, true, -1, -1);
      return true;
    }
    if (!down && codigo == 0x2E) {
      visor->Key_Delete();
      return true;
    }
    if (down && codigo == 0x20) {
      Restaura_Modo_Previo();
      return true;
    }
    const TCursorFlechas* c = visor->cursor_flechas.get();
    if (c && c->cursor_activo) {
      // The keyboard cursor moves one step a key, however fast they come.
      if (down && codigo >= 0x25 && codigo <= 0x28) visor->CursorFlechas_KeyUp(codigo, -1);
      if (!down && codigo == 0x0D) Menu_Contextual(c->pixel_cursor);
      return true;
    }
    if (down && codigo >= 0x25 && codigo <= 0x28) {
      // A held key pans by the time it was held: the ms since the previous arrow key, at most
      // 1000; after a longer pause one step of 1.
      const double ahora = visor->Ticks_Visor();
      const double dt = tick_flecha < 0 ? 1e9 : ahora - tick_flecha;
      tick_flecha = ahora;
      visor->CursorFlechas_KeyUp(codigo, dt > 1000 || dt < 0 ? 1 : (int)dt);
    }
    // Alt+F8 and Alt+F7 turn the heading a little; a scale change of 1 recomputes the view.
    if (down && alt && vista && (codigo == 0x77 || codigo == 0x76)) {
      vista->rumbo += codigo == 0x77 ? -0.01f : 0.01f;
      vista->Modifica_Escala(1.0f, &InvTodo);
      visor->Invalidate(&InvTodo);
    }
  } catch (...) {
  }
  return true;
}

void TFrame_2D::Tamanyo(wxSizeEvent& e) {
  e.Skip();
  if (!visor) return;
  const wxSize s = caja->GetClientSize();
  // North-up in the middle; track-up low in the window, so that more lies ahead.
  TPointIG normal(s.GetWidth() / 2, s.GetHeight() / 2), rumbo(s.GetWidth() / 2, 4 * s.GetHeight() / 5);
  vista->clientWidth = (float)s.GetWidth();
  vista->clientHeight = (float)s.GetHeight();
  // The gadgets size themselves by the screen's density and pixels per millimetre.
  vista->factorDensidad = (float)caja->GetContentScaleFactor();
  const wxSize ppi = wxGetDisplayPPI();
  if (ppi.GetWidth() > 0) vista->ppmm = ppi.GetWidth() / 25.4;
  try {
    visor->SetPixelPosMobile(normal, rumbo);
    // A view fitted to data while the window was still taking its size is fitted again; the
    // fit also brings the data back to the middle, where the new centre pixel had moved it.
    if (!visor->Visor2DVacio()) vista->Reajusta_Rect_Vista();
  } catch (...) {
  }
  Posiciona_Form_Miniatura();
  caja->Refresh(false);
}

void Init_Frame_2D(TFrame_2D* panel, TVisor_Varnoxiswx& visor, TDatos_Varnoxis* datos) {
  if (datos) visor.SetDatos(datos);
  visor.ctx_GUI = panel;
  visor.fn_Invalidate = [](void* c) { static_cast<TFrame_2D*>(c)->Caja()->Refresh(false); };
  visor.fn_StartTimerPlay = [](void* c, bool) {
    static_cast<TFrame_2D*>(c)->Set_Play(true);
    return true;
  };
  visor.fn_HayTimerPlayOn = [](void* c) { return static_cast<TFrame_2D*>(c)->Play(); };
  panel->Init(&visor);
}

// ---- layout, scroll bars, tool bars, magnifier and drops (begin)
void TFrame_2D::DeclareControls() {
  PaintBoxGPS = Control<TPaintBox>("PaintBoxGPS");
  PanelToolBars = Control<TPanel>("PanelToolBars");
  Panel_Mapa = Control<TPanel>("Panel_Mapa");
  Panel_Mapa_2 = Control<TPanel>("Panel_Mapa_2");
  PanelHorizDerecha = Control<TPanel>("PanelHorizDerecha");
  PanelScrollHoriz = Control<TPanel>("PanelScrollHoriz");
  ScrollBarVertical = Control<TScrollBar>("ScrollBarVertical");
  ScrollBarHorizontal = Control<TScrollBar>("ScrollBarHorizontal");
  PopupMenuMultiSelect = Control<TPopupMenu>("PopupMenuMultiSelect");
  PopupMenuNew = Control<TPopupMenu>("PopupMenuNew");
  PopupDebugSetClipRect = Control<TMenuItem>("PopupDebugSetClipRect");
  caja = PaintBoxGPS;
  Declara_Popup_Select();
  DECLARA_EVENTO_VCL(TFrame_2D, PaintBoxGPSPaint);
  DECLARA_EVENTO_VCL(TFrame_2D, FrameResize);
  DECLARA_EVENTO_VCL(TFrame_2D, Panel_MapaResize);
  DECLARA_EVENTO_VCL(TFrame_2D, ScrollBarVerticalChange);
  DECLARA_EVENTO_VCL(TFrame_2D, ScrollBarHorizontalChange);
  DECLARA_EVENTO_VCL(TFrame_2D, PaintBoxGPSDragOver);
  DECLARA_EVENTO_VCL(TFrame_2D, PaintBoxGPSDragDrop);
  for (TScrollBar* b : {ScrollBarVertical, ScrollBarHorizontal})
    if (b) b->SetScrollbar(0, kRangoScroll, kRangoScroll, kRangoScroll);
  if (PanelToolBars) {
    barras = new TFrame_ToolBarVarno();
    barras->Create_WX(PanelToolBars);
    barras->fn_Cambia_Alto = [this] { Coloca_Barras(); };
    // The strip spans its panel, which the layout widens and narrows with the frame.
    PanelToolBars->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      e.Skip();
      barras->SetSize(0, 0, PanelToolBars->GetClientSize().x, barras->Pila().Height());
    });
    PanelToolBars->Hide();
  }
}

void TFrame_2D::PaintBoxGPSPaint(TvclObject*) { Repintarse(); }

void TFrame_2D::Panel_MapaResize(TvclObject*) {
  wxSizeEvent e(caja->GetSize());
  Tamanyo(e);
}

// A bar whose whole range is its thumb has no room to move: a movement means nothing.
void TFrame_2D::ScrollBarVerticalChange(TvclObject*) {
  if (!ScrollBarVertical || !vista) return;
  const int espacio = ScrollBarVertical->GetRange() - ScrollBarVertical->GetThumbSize();
  if (espacio <= 0) return;
  vista->MovidoScrollV((double)ScrollBarVertical->GetThumbPosition() / espacio);
  Repinta_Ventana_Miniatura();
  caja->Refresh(false);
}

void TFrame_2D::ScrollBarHorizontalChange(TvclObject*) {
  if (!ScrollBarHorizontal || !vista) return;
  const int espacio = ScrollBarHorizontal->GetRange() - ScrollBarHorizontal->GetThumbSize();
  if (espacio <= 0) return;
  vista->MovidoScrollH((double)ScrollBarHorizontal->GetThumbPosition() / espacio);
  Repinta_Ventana_Miniatura();
  caja->Refresh(false);
}

void TFrame_2D::ActuScroll(bool vertical, double posicion, double tamanyo) {
  TScrollBar* b = vertical ? ScrollBarVertical : ScrollBarHorizontal;
  if (!b) return;
  int pagina = kRangoScroll, pos = 0;
  if (tamanyo >= 0 && tamanyo < 1) {
    pagina = std::max(1, (int)(tamanyo * kRangoScroll));
    pos = (int)(std::clamp(posicion, 0.0, 1.0) * (kRangoScroll - pagina) + 0.5);
  }
  if (b->GetThumbPosition() == pos && b->GetThumbSize() == pagina && b->GetRange() == kRangoScroll) return;
  b->SetScrollbar(pos, pagina, kRangoScroll, pagina);
}

void TFrame_2D::Set_Scrolls_Visible(bool visible) {
  bool cambia = false;
  for (wxWindow* w : {(wxWindow*)PanelScrollHoriz, (wxWindow*)ScrollBarVertical})
    if (w && w->IsShown() != visible) {
      w->Show(visible);
      cambia = true;
    }
  if (cambia && Panel_Mapa) Panel_Mapa->RelayoutVCL(Panel_Mapa->GetClientRect());
}

int TFrame_2D::Get_nFrame() const { return panel ? panel->Get_nFrame() : 1; }

void TFrame_2D::Actu_Paneles_Nocturno() {
  SkinVarnoxis.Init(false);
  if (barras) barras->SetColors(SkinVarnoxis.ToolBar_bk1, SkinVarnoxis.ToolBar_bk2);
  Set_Scrolls_Visible(Config.vistas.View_Scrolls.Get() != 0);
}

void TFrame_2D::Actu_Botones() {
  if (!barras) return;
  barras->Crea_Botones(0, TipoComandas_ToolBar_2D, nullptr, visor, 24, false);
  barras->Crea_Botones(1, TipoComandas_ToolBar_3D, nullptr, visor, 24, false);
  barras->Crea_Botones(2, TipoComandas_EditLineas, nullptr, visor, 24, false);
  barras->SetToolName(2, Texto_Idioma("Relieves", 50, "Polyline editing").c_str());
  Actu_Visibilidad_Barras();
  if (TFrame_Combo_Escala* combo = barras->ComboEscala()) {
    combo->fn_Cambio = &TFrame_2D::EvChangeComboEscala;
    combo->ctx_Cambio = this;
  }
}

void TFrame_2D::Actu_Visibilidad_Barras() {
  if (!barras || !vista) return;
  barras->SetBarVisible(0, vista->modo3D == 0);
  barras->SetBarVisible(1, vista->modo3D != 0);
  barras->SetBarVisible(2, visor && visor->polilineas_editando);
}

void TFrame_2D::Actu_Checks_Global_Frame() {
  if (!visor || !barras) return;
  barras->Actu_Botones();
  Actu_Visibilidad_Barras();
}

void TFrame_2D::Actu_Ocultar_Botones(bool ocultar) {
  if (!ocultar) Coloca_Barras();
  else if (PanelToolBars && PanelToolBars->IsShown()) {
    PanelToolBars->Hide();
    RelayoutVCL(GetClientRect());
  }
  Actu_Checks_Global_Frame();
}

// The strip is as tall as the bars it shows, and hidden without any.
void TFrame_2D::Coloca_Barras() {
  if (!PanelToolBars || !barras) return;
  const int alto = barras->Pila().Height();
  const wxSize s = GetClientSize();
  PanelToolBars->SetSize(s.x, alto);
  barras->SetSize(0, 0, s.x, alto);
  PanelToolBars->Show(alto > 0);
  RelayoutVCL(GetClientRect());
}

void TFrame_2D::Aborta() {
  if (vista && vista->modo != 0) Anula_ZoomPan();
  if (visor) visor->Aborta2();
}

void TFrame_2D::Actu_Form_Lupa2(const TPointIG& p) {
  if (Form_Lupa && visor) Form_Lupa->Actu_Form_Lupa2(p, visor);
}

void TFrame_2D::Click_Command_Vistas_Ver_Lupa(const char* param) {
  const int n = param ? std::atoi(param) : 0;
  // Parameter 2 freezes or frees the magnified spot of an existing magnifier.
  if (n == 2 && Form_Lupa) {
    Form_Lupa->retenida = !Form_Lupa->retenida;
    return;
  }
  const bool mostrar = !isFormLupaOn();
  if (visor) visor->Invalidate(&InvTodo);
  if (!Form_Lupa) Form_Lupa = new TForm_Lupa(this);
  const int num_vista = Get_nFrame();
  Form_Lupa->Activa(mostrar, visor, this, num_vista);
  if (visor) visor->Actu_Checks_Global();
  if (num_vista == 1) Config.vistas.Ver_Vista_Lupa = mostrar;
}

bool TFrame_2D::isFormLupaOn() const { return Form_Lupa && Form_Lupa->IsShown(); }

void TFrame_2D::MsgLupaCerrar(TMessage&) {
  if (Get_nFrame() == 1) Config.vistas.Ver_Vista_Lupa = false;
  if (visor) visor->Actu_Checks_Global();
}

void TFrame_2D::Restaura_Modo_Previo() {
  if (!visor || !vista) return;
  if (idc_modo_previo != 0 && idc_modo_previo != vista->modo) {
    vista->modo = idc_modo_previo;
    Actu_Cursor_Arrow(false);
    visor->Actu_Checks_Global();
  }
  if (modo_pintar_previo != 0 && modo_pintar_previo != visor->modo_edicion) {
    vista->modo = 0;
    visor->modo_edicion = modo_pintar_previo;
    Actu_Cursor_Arrow(false);
    visor->Actu_Checks_Global();
  }
  idc_modo_previo = modo_pintar_previo = 0;
}

// The element a drag from a panel carries, with the coordinate under the pixel; null when the
// map shows nothing, the source carries no element or the pixel has no coordinate.
TElementoGPS* TFrame_2D::Elemento_Arrastrado(TvclObject* source, int x, int y, TPuntoCoord& c) {
  if (!visor || !vista || visor->Visor2DVacio()) return nullptr;
  TElementoGPS* e = visor->LeeElementoDrag_VCL(source);
  if (!e || !vista->cvar_inv(TPointIG(x, y), c)) return nullptr;
  return e;
}

void TFrame_2D::PaintBoxGPSDragOver(TvclObject*, TvclObject* source, int x, int y, TDragState, bool& acepta) {
  TPuntoCoord c;
  TElementoGPS* e = Elemento_Arrastrado(source, x, y, c);
  const int tipo = e ? e->Tipo() : -1;
  acepta = tipo == 2 || tipo == 33 || tipo == 36 || tipo == 50;
  TElementoGPS* antes = elemento_arrastre;
  elemento_arrastre = acepta ? e : nullptr;
  pixel_arrastre = TPointIG(x, y);
  if (visor && (acepta || antes)) {
    visor->Borra_Over1();
    caja->Refresh(false);
  }
}

// The element moves to the drop point as one undoable step; the viewer hears of it once the
// drop is over.
void TFrame_2D::PaintBoxGPSDragDrop(TvclObject*, TvclObject* source, int x, int y) {
  elemento_arrastre = nullptr;
  TPuntoCoord c;
  TElementoGPS* e = Elemento_Arrastrado(source, x, y, c);
  if (!e) {
    caja->Refresh(false);
    return;
  }
  // Image-library entries give their picture to what lies there.
  if (e->Tipo() == TIPO_OBJ_BIBLIOTECA_IMAGENES) {
    auto* entrada = dynamic_cast<TIconLibraryImageVarno*>(e);
    if (entrada && entrada->imagen) visor->DropIconHere(TPointIG(x, y), *entrada->imagen);
    caja->Refresh(false);
    return;
  }
  if (visor->datos) visor->datos->Undo().Empila(*e, 2, false);
  e->Desplaza_a(c, -1);
  PostExecuteF(EventoVCL(&TFrame_2D::PostModificado_Objetos));
}

void TFrame_2D::PostModificado_Objetos(TvclObject*) {
  if (visor) visor->Modificado_Objetos(false, nullptr);
}

namespace {
// A drag object of the program that carries an element (list panels, tool bar).
int Lee_Control_Drag(TvclObject* origen, TElementoGPS*& e) {
  if (auto* d = dynamic_cast<TArrastreElemento*>(origen)) {
    e = d->elemento;
    return 3;
  }
  // A tree's drag carries the selection the tree has handed the viewer.
  if (dynamic_cast<wxTreeCtrl*>(origen)) return 1;
  // A list view's drag carries the element of its selected row (image library).
  if (auto* lista = dynamic_cast<TListView*>(origen)) {
    const long fila = lista->GetFirstSelected();
    auto* item = fila >= 0 ? reinterpret_cast<TListItem*>(lista->GetItemData(fila)) : nullptr;
    e = item ? item->Data : nullptr;
    return 2;
  }
  return 0;
}
}  // namespace

void Enlaza_Arrastre_Elementos() { TVisor_Varnoxis::Enlaza_Lee_Control_Drag(Lee_Control_Drag); }
// ---- (end)
