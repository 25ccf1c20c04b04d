// Zoom, orientation, rotation and arrow keys of the desktop viewer: what changes the view
// without changing the data.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/simulador_3d.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_fwd.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Steps for a single press; a held key scales them by its time.
constexpr float kPasoRumbo = 0.2617994f;   // 15 degrees
constexpr float kPasoGiro3D = 0.08726646f; // 5 degrees
constexpr float kFactorMinimoTecla = 0.5f;
constexpr float kFactorRueda = 0.8f;
constexpr float kMargenRect = 1000;

// Pixel distance without a square root: offsets of 3 and 4 give 7.
int Manhattan_Zoom(const TPointIG& a, const TPointIG& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// Metres (projection units) per pixel that show the rectangle in the view, widened by the
// margin on each side when it is narrower than the margin.
float CalculaEscalaMpix_Rect(const TRectCoord& r, IDC_Varnoxis& vista, float margen) {
  const TRectIG c = vista.GetClientRect();
  TProyeccion* proy = vista.Proyeccion();
  // The tiny value means that no scale could be worked out. Zoom_To_it compares against 0.00001
  // and then falls back to ZoomRect.
  if (c.Width() < 1 || c.Height() < 1 || !proy) return 0.0000001f;
  TRectIGd rp;
  if (!proy->Coords_a_Proyeccion(r, rp, -1)) return 0.0000001f;
  // The width alone decides, but both axes are widened: 400 x 200 with a margin of 1000 becomes
  // 2400 x 2200. A negative margin widens nothing.
  if (std::fabs(rp.Width()) < margen) rp.Inflate(margen, margen);
  // The larger ratio makes both sides fit: 2400 x 2200 in an 800 x 600 window gives 3 and 3.67, so
  // 3.67 is used.
  return (float)std::max(std::fabs(rp.Width()) / c.Width(), std::fabs(rp.Height()) / c.Height());
}

// The factor of a zoom key held for t ms: 1 - t / (1000 x speed), at least 0.5.
float Factor_Tecla(float factor, int t, const TDatos_Varnoxis* datos) {
  // A factor given by the caller passes unchanged, and so does -1 when there is no key time; the
  // zoom methods read a negative factor as their default step.
  if (factor >= 0 || t <= 0) return factor;
  const float velocidad = datos && datos->velocidad_animacion > 0 ? datos->velocidad_animacion : 1.0f;
  // At speed 1, 200 ms give 0.8, while 800 ms would give 0.2 and are held at 0.5. The floor also
  // keeps a long press from reaching zero or below.
  return std::max(kFactorMinimoTecla, 1 + t / (velocidad * -1000.0f));
}

}  // namespace

// ------------------------------------------------------------------------------ step and wheel

void TVisor_Varnoxis::ZoomDins(const TPointIG* p, bool empila, float factor, int t) {
  if (!vista) return;
  // The view is stacked before it changes, so the stack holds the state to go back to.
  if (empila) Empila_Vista_Previa();
  factor = Factor_Tecla(factor, t, datos);
  // In 3D the zoom takes no anchor pixel; the wheel has its own way of holding the point under the
  // pointer.
  if (vista->modo3D) p = nullptr;
  // A factor still negative here means neither the caller nor the key time set one, so the base
  // class applies its own step.
  if (factor < 0)
    vista->TZoomScrolls::ZoomDins(p);
  else
    vista->ZoomProp(factor, p, false);
  vista->DesactivaTemp_ModoDesplaza_MovingMap(2);
  Invalidate(nullptr);
}

void TVisor_Varnoxis::ZoomFora(const TPointIG* p, bool empila, float factor, int t) {
  if (!vista) return;
  if (empila) Empila_Vista_Previa();
  factor = Factor_Tecla(factor, t, datos);
  if (vista->modo3D) p = nullptr;
  // The threshold also catches zero, which the division below could not take.
  if (factor < 0.000001f)
    vista->TZoomScrolls::ZoomFora(p);
  else
    vista->ZoomProp(1 / factor, p, false);
  // Zooming out uses the inverse of the zoom-in factor, so 0.8 becomes 1.25 and one step in undoes
  // one step out.
  vista->DesactivaTemp_ModoDesplaza_MovingMap(2);
  Invalidate(nullptr);
}

void TVisor_Varnoxis::ZoomWheel(int pasos, const TPointIG& p, float factor) {
  if (!vista) return;
  // Only the sign of d is used below: a turn of three notches in one call zooms as much as one
  // notch.
  const int d = (int)(pasos * Config.vistas.Wheel_Scale.Get());
  const float k = factor >= 0 ? factor : kFactorRueda;
  // While the view follows a camera element, the zoom is not anchored at the pointer unless bit 0
  // of the pause reasons is set.
  const bool sobre_puntero = !elemento_camara || (vista->motivosPausa & 1);
  if (sobre_puntero && vista->modo3D) {
    TPuntoCoord suelo;
    // Without ground under the pointer there is nothing to hold in place, and the 3D view does not
    // zoom.
    if (!GetCoordsPantallaSuperf(p, suelo)) return;
    // Here the factor multiplies the scale, so zooming in uses the inverse: 0.8 gives 1.25.
    vista->Modifica_Escala(d > 0 ? 1 / k : k, nullptr);
    // cvar needs the new matrices to tell where the ground point has moved to.
    vista->Calcula_Matrices();
    // The ground point under the pointer is brought back under it.
    for (int i = 0; i < 10; i++) {
      // Each round measures the remaining error and pans it away. It stops below 3 pixels, when
      // the point no longer projects, or after ten rounds.
      TPointIG q;
      if (!vista->cvar(suelo, q) || Manhattan_Zoom(q, p) < 3) break;
      // The pan takes pixels at the scale of the view centre; the point lies nearer or
      // farther, where a metre spans other pixels.
      const float local = vista->EscalaPunt(suelo);
      // This k is the pan correction and hides the zoom factor of the same name. With a view scale
      // of 0.1 and a local scale of 0.05 it is 2, so an error of 20 pixels is panned as 40.
      const float k = local > 0 && vista->escala > 0 ? vista->escala / local : 1;
      vista->Realizando_Panning3(vector3D((p.x - q.x) * k, (p.y - q.y) * k, 0), false, nullptr);
      // Without this the next round would measure the position from before the pan.
      vista->Calcula_Matrices();
    }
    // The pan is closed once, after the last correction.
    vista->Realizado_Panning(true);
    vista->DesactivaTemp_ModoDesplaza_MovingMap(2);
    Invalidate(nullptr);
    return;
  }
  // A null anchor leaves the pointer out of the zoom. Wheel steps are not stacked as previous
  // views.
  const TPointIG* punto = sobre_puntero ? &p : nullptr;
  if (d > 0)
    ZoomDins(punto, false, k, -1);
  else
    ZoomFora(punto, false, k, -1);
}

void TVisor_Varnoxis::MouseDblClick(int x, int y) {
  // The setting enters twice, here and inside ZoomWheel, so its sign cancels out: with -1 the
  // product is 1 and a double click still zooms in.
  ZoomWheel((int)Config.vistas.Wheel_Scale.Get(), TPointIG(x, y), 0.65f);
}

void TVisor_Varnoxis::Click_Command_Vistas_Zoom_Ventana() {
  if (!vista) return;
  // A second call while the mode is on cancels it, as with the selection mode.
  if (vista->modo == 1) {
    Anula_ZoomPan();
    return;
  }
  vista->modo = vista->modoDefecto = 1;
  modo_edicion = 0;
  vista->DesactivaTemp_ModoDesplaza_MovingMap(3);
  Actu_Cursor_Arrow();
  Actu_Checks_Global();
}

// ------------------------------------------------------------------------------ rectangles and elements

bool TVisor_Varnoxis::ZoomRect(const TRectCoord& r, float margen, bool animar) {
  // Answers true once the view has been moved or the animation has started; an empty rectangle is
  // refused.
  if (!vista || !r.lleno) return false;
  if (margen < 0) margen = kMargenRect;
  TRectCoord q = r;
  // A single point has no size to fit, so it is grown by the margin first.
  if (q.Solo_1_Punto()) q.Expandete(margen);
  if (animar) {
    const float s = CalculaEscalaMpix_Rect(q, *vista, margen);
    TPuntoCoord c;
    // The scale in metres per pixel is inverted into pixels per metre. If the animation does not
    // start, the view jumps straight to the rectangle below.
    if (q.PuntoCentral(c) && s > 0 && StartTransicionadorCoord(c, 1 / s, -10)) return true;
  }
  vista->Set_Rect_Vista(q, true);
  Invalidate(nullptr);
  return true;
}

bool TVisor_Varnoxis::Zoom_To_it(TElementoGPS* e, float mpix, float margen, bool animar) {
  if (!e || !vista) return false;
  TRectCoord r;
  // An element without extents of its own is looked up again by name, and the element found under
  // that name supplies them. The rectangle is reset first so no partial result is left in it.
  if (!e->Incre_Extremos(r) || !r.lleno) {
    r = TRectCoord();
    TElementoGPS* otro = datos && e->nombre.strlen() ? datos->Busca_Elemento_GPS_nom(e->nombre) : nullptr;
    if (!otro || !otro->Incre_Extremos(r) || !r.lleno) return false;
  }
  const TRectIG cliente = vista->GetClientRect();
  if (mpix > 0.00001f && cliente.Height() > 0) {
    // A scale too fine for the element to fit is dropped.
    TRectIGd rp;
    TProyeccion* proy = vista->Proyeccion();
    // An element 6000 units high in a 600 pixel window needs 10 per pixel: a requested 5 is
    // dropped and a requested 20 is kept. The width is not compared.
    if (proy && proy->Coords_a_Proyeccion(r, rp, -1) && mpix < std::fabs(rp.Height()) / cliente.Height()) mpix = -1;
  }
  float s = mpix > 0.00001f ? mpix : -1;
  if (s < 0.000001f) s = CalculaEscalaMpix_Rect(r, *vista, margen);
  // Written as a negation so that a value that is not a number also takes the fallback.
  if (!(s > 0.00001f)) {
    ZoomRect(r, margen, animar);
    Invalidate(nullptr);
    vista->DesactivaTemp_ModoDesplaza_MovingMap(3);
    return true;
  }
  TPuntoCoord centro;
  if (!r.PuntoCentral(centro)) return false;
  if (animar) {
    // An animated move needs a centring mode, so a mode of 0 is replaced, and the menu checks
    // follow the change.
    if (Config.tiempo_real.CenterMode_MovingMap.Get() == 0) {
      Config.tiempo_real.CenterMode_MovingMap = 3;
      Actu_Checks_Global();
    }
    if (StartTransicionadorCoord(centro, 1 / s, -10)) return true;
  }
  vista->Posiciona_Centro_y_Escala(centro, 1 / s);
  Invalidate(nullptr);
  return true;
}

// Shifts a rectangle of the window's own size and zooms to it, so the centre moves and the scale
// stays. In an 800 x 600 window, a point at (500, 300) moves the rectangle 100 pixels to the
// right.
bool TVisor_Varnoxis::CentraCoord(const TPuntoCoord& c) {
  if (!vista) return false;
  TPointIG q;
  if (!vista->cvar(c, q)) return false;
  TRectIG r = vista->GetClientRect();
  r.Offset(q.x - (r.left + r.right) / 2, q.y - (r.top + r.bottom) / 2);
  vista->ZoomWindow(r, false, false, nullptr, false);
  Invalidate(nullptr);
  return true;
}

// ------------------------------------------------------------------------------ orientation

void TVisor_Varnoxis::Orientar_Punt_Rumbo(const TPuntoCoord& c, float rumbo) {
  if (!vista) return;
  TPointIG q;
  const TRectIG r = vista->GetClientRect();
  // A point already in the window stays at its pixel and the view turns around it; a point outside
  // needs the transition, which moves and turns together.
  if (vista->cvar(c, q) && q.x >= r.left && q.x < r.right && q.y >= r.top && q.y < r.bottom) {
    vista->Posiciona(c, q, -1, nullptr);
    Invalidate(nullptr);
    // The view turns against the heading, hence the sign.
    SetRumboVistaAnim(-rumbo);
  } else {
    StartTransicionadorCoord(c, -1, rumbo);
  }
}

void TVisor_Varnoxis::Click_Command_Pupup_Vistas_OrientarAqui(TElementoGPS* e) {
  if (!e) return;
  int indice = (int)indice_seleccionado;
  // A track point is replaced by its track and its index there, because position and heading are
  // asked for by index.
  if (e->Tipo() == TPuntVol::TIPO) {
    TElementoGPS* track = e->Padre();
    if (!track) return;
    indice = track->Indice_Subobjeto(e);
    if (indice < 0) return;
    e = track;
  }
  TPuntoCoord* c = e->CoordPtr(indice);
  if (!c || !c->Rellenado()) return;
  const float rumbo = e->Rumbo(indice);
  // Negative headings mean there is none. The margin of half a unit lets a value just below zero
  // through.
  if (rumbo < -0.5f) return;
  Orientar_Punt_Rumbo(*c, rumbo);
  // Set last, so the setting changes only when the view was really oriented.
  Config.tiempo_real.TrackUp_MovingMap = 1;
}

void TVisor_Varnoxis::Click_Command_Vistas_GIROS(TComandasVarnoxis comanda, int t) {
  if (!vista) return;
  float rumbo = kPasoRumbo, giro = kPasoGiro3D;
  // A held key turns in proportion to its time: 300 ms make one full step and 600 ms turn 30
  // degrees. Values up to 1 count as a single press.
  if (t > 1) {
    rumbo *= t / 300.0f;
    giro *= t / 300.0f;
  }
  switch (comanda) {
    case Command_Vistas_Gira_Izquierda: case Command_Vistas_Gira_Izquierda_3D:
      vista->IncreAngloVista(rumbo);
      vista->DesactivaTemp_ModoDesplaza_MovingMap(4);
      break;
    case Command_Vistas_Gira_Derecha: case Command_Vistas_Gira_Derecha_3D:
      vista->IncreAngloVista(-rumbo);
      vista->DesactivaTemp_ModoDesplaza_MovingMap(4);
      break;
    case Command_Vistas_Inclina_Arriba:
      vista->IncreAngloVista3Dx(-giro);
      vista->DesactivaTemp_ModoDesplaza_MovingMap(8);
      break;
    case Command_Vistas_Inclina_Abajo:
      vista->IncreAngloVista3Dx(giro);
      vista->DesactivaTemp_ModoDesplaza_MovingMap(8);
      break;
    case Command_Vistas_Gira_Antihorario:
      vista->IncreAngloVista3Dz(giro);
      vista->DesactivaTemp_ModoDesplaza_MovingMap(8);
      break;
    case Command_Vistas_Gira_Horario:
      vista->IncreAngloVista3Dz(-giro);
      vista->DesactivaTemp_ModoDesplaza_MovingMap(8);
      break;
    case Command_Vistas_Mover_Arriba: case Command_Vistas_Mover_Abajo: {
      // A quarter of a unit per millisecond, so 40 ms move 10; without a time the step is 7.5. Up
      // takes the negative sign.
      const float paso = t > 0 ? t * 0.25f : 7.5f;
      vista->Realizando_Panning3(vector3D(0, 0, comanda == Command_Vistas_Mover_Arriba ? -paso : paso), false, nullptr);
      vista->Realizado_Panning(true);
      vista->Actualiza_Scrolls();
      break;
    }
    default:
      break;
  }
  // Factor 1 keeps the scale. The call is made after every command, including those the switch
  // does not know.
  vista->Modifica_Escala(1, nullptr);
}

// ------------------------------------------------------------------------------ arrow keys

bool TVisor_Varnoxis::CursorFlechas_KeyUp(int tecla, int t) {
  // Three parties can take the key, in this order: the 3D simulator when it holds the camera, the
  // key cursor when it is active, and otherwise the view itself.
  if (!vista) return false;
  // The camera element is checked before the next line reads its type.
  Verifica_Camara_Exclava();
  if (elemento_camara && elemento_camara->Tipo() == TIPO_OBJ_SIMULADOR_3D)
    return static_cast<TSimulador3D*>(elemento_camara)->CursorFlechas_KeyUp(tecla, t);
  if (cursor_flechas && cursor_flechas->cursor_activo) {
    if (Visor2DVacio()) return false;
    const bool movido = cursor_flechas->KeyUp(*vista, tecla);
    TPointIG& c = cursor_flechas->pixel_cursor;
    punto_popup = c;
    if (!movido) return false;
    // Starts at -1 here, whereas a mouse click starts at 0, so an element found without a part is
    // selected with part -1.
    int64_t sub = -1;
    TElementoGPS* e = Busca_Objeto_en(c, sub, false);
    // Moving the cursor selects what lies under it, except during route editing, where the
    // selection must stay on the route.
    if (e != GetObjetoSeleccionado() && !Esta_Editando_Ruta()) {
      indice_seleccionado = sub;
      SetObjetoSeleccionado(e);
    }
    // The map scrolls under the cursor rather than letting it leave the window.
    const TRectIG r = vista->GetClientRectV();
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Cursor and map move by the same 10 pixels, so the cursor stays over the same place: at y = 5
    // it goes to 15 and the map follows. In a window 600 high, y = 595 goes to 585.
    if (c.y <= 9) {
      c.y += 10;
      vista->Desplaza(TPointIG(0, 10));
    } else if (h - c.y <= 9) {
      c.y -= 10;
      vista->Desplaza(TPointIG(0, -10));
    }
    if (c.x <= 9) {
      c.x += 10;
      vista->Desplaza(TPointIG(10, 0));
    } else if (w - c.x <= 9) {
      c.x -= 10;
      vista->Desplaza(TPointIG(-10, 0));
    }
    // Copied again because the edge correction may have moved the cursor since the first copy.
    punto_popup = c;
  } else if (vista->modo == 5) {
    // An unknown time gives a step of 15, about what 300 ms give. Horizontal keys turn three times
    // as much as vertical ones.
    const float s = t < 0 ? 15.0f : t * 15.03f / 300;
    vector2D v;
    switch (tecla) {
      // Windows virtual key codes: 37 left, 38 up, 39 right, 40 down.
      case 37: v = vector2D(-3 * s, 0); break;
      case 38: v = vector2D(0, -s); break;
      case 39: v = vector2D(3 * s, 0); break;
      case 40: v = vector2D(0, s); break;
      default: return false;
    }
    vista->Realizando_GirosA(v, false);
  } else {
    // A negative time is passed on as -1; otherwise 300 ms give 0.25.
    const double f = t < 0 ? -1 : t * 0.25 / 300;
    switch (tecla) {
      case 37: vista->Tecla_Left(f); break;
      case 38: vista->Tecla_Up(f); break;
      case 39: vista->Tecla_Right(f); break;
      case 40: vista->Tecla_Down(f); break;
      default: return false;
    }
  }
  Invalidate(nullptr);
  return true;
}

// Null while the key cursor is off, which makes the zoom commands run without an anchor pixel.
const TPointIG* TVisor_Varnoxis::Pixel_Cursor_Teclas() const {
  return cursor_flechas && cursor_flechas->cursor_activo ? &cursor_flechas->pixel_cursor : nullptr;
}

// Key presses matter only to the key cursor; the other modes act on release, in
// CursorFlechas_KeyUp.
bool TVisor_Varnoxis::CursorFlechas_KeyDown(int tecla) {
  if (!vista || !cursor_flechas || !cursor_flechas->cursor_activo || Visor2DVacio()) return false;
  return cursor_flechas->KeyDown(*vista, tecla);
}

void TVisor_Varnoxis::Click_Command_Vistas_Cursor_Teclas() {
  if (cursor_flechas->cursor_activo) {
    cursor_flechas->cursor_activo = false;
  } else if (vista && !Visor2DVacio()) {
    cursor_flechas->Start(*vista);
    // Start has just placed the cursor, so the popup point is copied after it.
    punto_popup = cursor_flechas->pixel_cursor;
  }
  Actu_Checks_Global();
  Invalidate(nullptr);
}

// ------------------------------------------------------------------------------ commands

namespace {

bool Cmd_Vistas_ZoomDins(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // With factor -1 the key time in x.valor sets the strength of the zoom, and the previous view is
  // stacked.
  v.ZoomDins(v.Pixel_Cursor_Teclas(), true, -1, x.valor);
  return true;
}

bool Cmd_Vistas_ZoomFora(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.ZoomFora(v.Pixel_Cursor_Teclas(), true, -1, x.valor);
  return true;
}

bool Cmd_Vistas_Demora_Distancia(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vistas_Demora_Distancia();
  return true;
}

bool Cmd_Vistas_Zoom_Ventana(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vistas_Zoom_Ventana();
  return true;
}

bool Cmd_Vistas_Cursor_Teclas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vistas_Cursor_Teclas();
  return true;
}

bool Cmd_Vistas_CursorFlechas_Arriba(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.CursorFlechas_KeyUp(38, x.valor);
  return true;
}

bool Cmd_Vistas_CursorFlechas_Abajo(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.CursorFlechas_KeyUp(40, x.valor);
  return true;
}

bool Cmd_Vistas_CursorFlechas_Izquierda(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.CursorFlechas_KeyUp(37, x.valor);
  return true;
}

bool Cmd_Vistas_CursorFlechas_Derecha(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.CursorFlechas_KeyUp(39, x.valor);
  return true;
}

bool Cmd_Vistas_CursorFlechas_Arriba_Izquierda(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A diagonal is two key releases in a row with the same time, so with the key cursor active the
  // element under it is looked up after each half.
  v.CursorFlechas_KeyUp(38, x.valor), v.CursorFlechas_KeyUp(37, x.valor);
  return true;
}

bool Cmd_Vistas_CursorFlechas_Abajo_Izquierda(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.CursorFlechas_KeyUp(40, x.valor), v.CursorFlechas_KeyUp(37, x.valor);
  return true;
}

bool Cmd_Vistas_CursorFlechas_Arriba_Derecha(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.CursorFlechas_KeyUp(38, x.valor), v.CursorFlechas_KeyUp(39, x.valor);
  return true;
}

bool Cmd_Vistas_CursorFlechas_Abajo_Derecha(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.CursorFlechas_KeyUp(40, x.valor), v.CursorFlechas_KeyUp(39, x.valor);
  return true;
}

bool Cmd_Vistas_GIROS(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // One handler serves all turns, tilts and height moves, so the command itself must be passed on.
  v.Click_Command_Vistas_GIROS(c, x.valor);
  return true;
}

bool Cmd_Vistas_Zoom_To_it(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // Without an element the command is reported as not handled.
  if (!e) return false;
  v.Click_Command_Popup_Vistas_Zoom_To_It(e, true);
  return true;
}

bool Cmd_Pupup_Vistas_OrientarAqui(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  v.Click_Command_Pupup_Vistas_OrientarAqui(e);
  return true;
}

}  // namespace

TTablaComandas Comandas_Vista() {
  // The 3D zoom commands share the handlers of the flat ones. The rows whose handlers need an
  // element leave out kCaminoPlano.
  static const TRegistroComanda filas[] = {
      {Command_Vistas_ZoomDins, Cmd_Vistas_ZoomDins, kCaminoPlano},
      {Command_Vistas_ZoomFora, Cmd_Vistas_ZoomFora, kCaminoPlano},
      {Command_Vistas_Demora_Distancia, Cmd_Vistas_Demora_Distancia, kCaminoPlano},
      {Command_Vistas_Zoom_Ventana, Cmd_Vistas_Zoom_Ventana, kCaminoPlano},
      {Command_Vistas_Zoom_To_it, Cmd_Vistas_Zoom_To_it},
      {Command_Vistas_Cursor_Teclas, Cmd_Vistas_Cursor_Teclas, kCaminoPlano},
      {Command_Vistas_CursorFlechas_Arriba, Cmd_Vistas_CursorFlechas_Arriba, kCaminoPlano},
      {Command_Vistas_CursorFlechas_Abajo, Cmd_Vistas_CursorFlechas_Abajo, kCaminoPlano},
      {Command_Vistas_CursorFlechas_Izquierda, Cmd_Vistas_CursorFlechas_Izquierda, kCaminoPlano},
      {Command_Vistas_CursorFlechas_Derecha, Cmd_Vistas_CursorFlechas_Derecha, kCaminoPlano},
      {Command_Vistas_Gira_Izquierda, Cmd_Vistas_GIROS, kCaminoPlano},
      {Command_Vistas_Gira_Derecha, Cmd_Vistas_GIROS, kCaminoPlano},
      {Command_Vistas_Zoom_To_it_Fichero, Cmd_Vistas_Zoom_To_it},
      {Command_Vistas_CursorFlechas_Arriba_Izquierda, Cmd_Vistas_CursorFlechas_Arriba_Izquierda, kCaminoPlano},
      {Command_Vistas_CursorFlechas_Abajo_Izquierda, Cmd_Vistas_CursorFlechas_Abajo_Izquierda, kCaminoPlano},
      {Command_Vistas_CursorFlechas_Arriba_Derecha, Cmd_Vistas_CursorFlechas_Arriba_Derecha, kCaminoPlano},
      {Command_Vistas_CursorFlechas_Abajo_Derecha, Cmd_Vistas_CursorFlechas_Abajo_Derecha, kCaminoPlano},
      {Command_Pupup_Vistas_OrientarAqui, Cmd_Pupup_Vistas_OrientarAqui},
      {Command_Vistas3D_ZoomDins, Cmd_Vistas_ZoomDins, kCaminoPlano},
      {Command_Vistas3D_ZoomFora, Cmd_Vistas_ZoomFora, kCaminoPlano},
      {Command_Vistas_Gira_Izquierda_3D, Cmd_Vistas_GIROS, kCaminoPlano},
      {Command_Vistas_Gira_Derecha_3D, Cmd_Vistas_GIROS, kCaminoPlano},
      {Command_Vistas_Inclina_Arriba, Cmd_Vistas_GIROS, kCaminoPlano},
      {Command_Vistas_Inclina_Abajo, Cmd_Vistas_GIROS, kCaminoPlano},
      {Command_Vistas_Gira_Antihorario, Cmd_Vistas_GIROS, kCaminoPlano},
      {Command_Vistas_Gira_Horario, Cmd_Vistas_GIROS, kCaminoPlano},
      {Command_Vistas_Mover_Arriba, Cmd_Vistas_GIROS, kCaminoPlano},
      {Command_Vistas_Mover_Abajo, Cmd_Vistas_GIROS, kCaminoPlano},
  };
  return Tabla_Comandas(filas, "Vista");
}
