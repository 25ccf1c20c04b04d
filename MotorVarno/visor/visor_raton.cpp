// Pointer input of the desktop viewer: press, move and release by window state, pointer mode
// and editing sub-mode; element drags, the ruler, waypoints by click and the state caption.
#include <cstdlib>
#include <cstring>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/superposiciones/selector_rect.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Turns presses, moves and releases into panning, element drags, line editing, distance measuring
// and the commands that wait for a click. A press records its point and may arm a map pan or an
// element drag, and moves carry the gesture on. The release tries the active gestures in a fixed
// order and only then treats the event as a click for the current estado. The handlers share
// punto_pulsado, objeto_drag, arrastre_mapa_pendiente, pan_temporal and estado, so each release
// depends on what its press left there. The overlay painting and the caption read the same state.
constexpr int kUmbralPan = 2;       // a move beyond this after a press on the empty map pans
constexpr int kUmbralClick = 5;     // a release nearer than this to the press is a click
constexpr int kUmbralArrastre = 10; // a drag released within this in x and y moves nothing
constexpr float kSinTerreno_Raton = -9999;

// Adds both offsets, so a diagonal counts for more than its straight length: from (10,10) to
// (12,11) gives 3, beyond kUmbralPan but still under kUmbralClick.
int Manhattan_Raton(const TPointIG& a, const TPointIG& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// Elements that cover the map: a press on them still drags the map.
bool Es_Nivel_Mapa(const TElementoGPS* e) {
  if (!e) return false;
  const int t = e->Tipo();
  return t == TIPO_OBJ_RELIEVE || t == TIPO_OBJ_MAPA || t == 21 || t == 54;
}

// The temporary overlay drawings go before a button handler runs and again when it leaves,
// by any way out.
class BorraSuperpuesto {
 public:
  // Null has to be accepted, because the button handlers build this guard before they test vista
  // themselves.
  explicit BorraSuperpuesto(IDC_Varnoxis* v) : vista(v) {
    if (vista) vista->RestoreAll();
  }
  ~BorraSuperpuesto() {
    if (vista) vista->RestoreAll();
  }
  // A copy would run RestoreAll from its own destructor, at a moment the handler does not expect.
  BorraSuperpuesto(const BorraSuperpuesto&) = delete;
  BorraSuperpuesto& operator=(const BorraSuperpuesto&) = delete;

 private:
  IDC_Varnoxis* vista;
};

DString Texto_Sin_Ampersand(const char* seccion, int n) {
  DString t = Texto_Idioma(seccion, n, "");
  t.Elimina_Umpersand();
  return t;
}

}  // namespace

// ------------------------------------------------------------------------------ engine move

void TVisor_Varnoxis_Comun::MouseMove(int x, int y, int botones, double) {
  const TPointIG p(x, y);
  // Stored before the branches because the overlay painting takes the pointer position from here,
  // not from an argument.
  punto_raton = p;
  if (!botones) {
    // The rubber band of the edited route follows the pointer.
    Invalidate(nullptr);
    return;
  }
  // While an element is dragged only punto_drag follows the pointer, and the view gets no move, so
  // the map does not pan beneath it.
  if (objeto_drag) {
    punto_drag = p;
    Invalidate(nullptr);
    return;
  }
  if (vista) vista->MouseMove(0, p, true, vista->modo, Config.vistas.Use_Inertial_Panning_p2.Get());
}

void TVisor_Varnoxis_Comun::MouseDblClick(int x, int y) {
  ZoomWheel((int)Config.vistas.Wheel_Scale.Get(), TPointIG(x, y), 0.65f);
}

// ------------------------------------------------------------------------------ press

void TVisor_Varnoxis::LButtonDown(const TPointIG& p) {
  BorraSuperpuesto borra(vista);
  // Both flags are cleared before the first return, so a gesture whose release never arrived
  // cannot leave a pan armed or a vertex grabbed.
  arrastre_mapa_pendiente = false;
  vertice_agarrado = false;
  punto_pulsado = p;
  if (!vista) return;
  // The user works on this view now: a later change of the window's size keeps it where it is.
  vista->ajusteRect.vigente = false;
  if (selector_rect && selector_rect->LButtonDown(*vista, p)) return;
  if (polilineas_editando && vista->modo == 0) {
    // Appending takes presses only while a track is drawn; following roads takes none.
    if (modo_edicion <= 3 && (modo_edicion != 1 || estado == 15)) Edita_Polilinea_Pulsa(p);
    // Returns even when the press is not taken: while a line is edited in mode 0, a press neither
    // selects another element nor arms a map pan.
    return;
  }
  if (vista->modo == 0) {
    SetFocus_Objeto_Coords(p, false);
    TElementoGPS* sel = datos ? datos->GetElemSelect() : nullptr;
    // The pan is only armed here. MouseMove starts it once the pointer passes kUmbralPan, so a
    // plain click still selects without shifting the map.
    if (!objeto_senyalado || Es_Nivel_Mapa(sel)) arrastre_mapa_pendiente = true;
  }
  // In estado 23 the press, the moves and the release all go to the engine's handlers instead of
  // the view. The three tests must stay in step, or one side would get a release without its
  // press.
  if (estado == 23)
    MouseDown(p.x, p.y, 1, 0);
  else
    vista->LButtonDown(0, p, 0, vista->modo);
}

void TVisor_Varnoxis::ShiftButtonDown(TPointIG& p) {
  BorraSuperpuesto borra(vista);
  punto_pulsado = p;
  if (!vista || vista->modo != 0) return;
  if (polilineas_editando) {
    // In the other editing modes the press is swallowed, so the focus does not leave the line
    // being edited.
    if (modo_edicion == 0 || modo_edicion == 2 || modo_edicion == 3) Selecciona_Polilinea_Click(p, false, true);
    return;
  }
  SetFocus_Objeto_Coords(p, true);
}

// Arms a copy drag. The element itself stays where it is while punto_drag follows the pointer, and
// Fin_Arrastre makes the copy at the release.
void TVisor_Varnoxis::CntrButtonDown(TPointIG& p) {
  BorraSuperpuesto borra(vista);
  punto_pulsado = p;
  if (!vista) return;
  vista->modo = 0;
  Actu_Cursor_Arrow();
  // No drag is armed while a line is edited, which lets CntrButtonUp add a point to it instead.
  if (polilineas_editando) return;
  SetFocus_Objeto_Coords(p, false);
  TElementoGPS* sel = GetObjetoSeleccionado();
  if (sel && sel->Dragable(1, (int)indice_seleccionado)) {
    objeto_drag = sel;
    indice_drag = (int)indice_seleccionado;
    arrastre_copia = true;
    punto_drag = p;
  }
}

// Arms the same kind of drag as the control press, but with arrastre_copia false, so Fin_Arrastre
// moves the element itself. The stored index tells Desplaza_a which part of it to move.
void TVisor_Varnoxis::AltButtonDown(TPointIG& p) {
  BorraSuperpuesto borra(vista);
  punto_pulsado = p;
  if (!vista) return;
  vista->modo = 0;
  Actu_Cursor_Arrow();
  SetFocus_Objeto_Coords(p, false);
  TElementoGPS* sel = GetObjetoSeleccionado();
  if (sel && sel->Dragable(1, (int)indice_seleccionado)) {
    objeto_drag = sel;
    indice_drag = (int)indice_seleccionado;
    arrastre_copia = false;
    punto_drag = p;
  }
}

// ------------------------------------------------------------------------------ move

void TVisor_Varnoxis::MouseMove(const TPointIG& p, int botones, bool control, int& cursor) {
  tecla_control = control;
  // The previous buttons are kept to recognise the first move of a right or middle drag.
  const int antes = botones_previos;
  botones_previos = botones;
  if (!vista) return;
  if (botones == 2 || botones == 0x10) {
    // Right and middle drags turn and lift the 3D view only; the 2D view ignores them.
    if (vista->modo3D != 0) {
      // The drag passes its own mode to the view, and the current one is put back afterwards so
      // that the left button keeps its function.
      const int modo = vista->modo;
      // On the first move the last point is set to the current one. Otherwise the view would jump
      // by the distance from wherever the previous drag ended.
      if (antes != botones) vista->ultimoPunto = p.vec2D();
      vista->MouseMove(0, p, true, botones == 0x10 ? 6 : 5);
      vista->modo = modo;
      if (botones == 2) vista->DesactivaTemp_ModoDesplaza_MovingMap(12);
      Invalidate(nullptr);
    }
    Actu_Barras_Status();
    return;
  }
  punto_raton = p;
  if (!datos || datos->charts.Numero() == 0) return;
  if (selector_rect && vista->modo3D == 0 && selector_rect->MouseMove(*vista, p, (botones & 1) != 0, cursor)) {
    Invalidate(nullptr);
    return;
  }
  const bool pulsado = (botones & 1) != 0;
  // With a press at (100,100), a move to (101,101) adds up to 2 and still waits, while (102,101)
  // adds up to 3 and starts the pan.
  if (arrastre_mapa_pendiente && pulsado && Manhattan_Raton(p, punto_pulsado) > kUmbralPan) {
    // The mode must change before LButtonDown is called again: with mode 2 that call skips the
    // selection and line editing branches and reaches the view's own press. pan_temporal tells the
    // release to return to modoDefecto.
    vista->modo = 2;
    pan_temporal = true;
    Actu_Checks_Global();
    arrastre_mapa_pendiente = false;
    // The pan starts where the pointer is now.
    LButtonDown(p);
    return;
  }
  if (estado == 23) {
    TVisor_Varnoxis_Comun::MouseMove(p.x, p.y, botones, 0);
    return;
  }
  if (botones && objeto_drag) {
    punto_drag = p;
    Invalidate(nullptr);
    return;
  }
  bool movido = false;
  // With control held the view gets no move, so it stays still under the pointer.
  if (!control) {
    movido = vista->MouseMove(0, p, pulsado, vista->modo, Config.vistas.Use_Inertial_Panning_p2.Get());
    if (vista->EvTimer_IsOn() || vista->PanningInercial) StartTimerPlay(true);
  }
  // Hovering looks up the element under the pointer only with no button down and the view at rest.
  // A repaint is asked for only when the element or its part changes, and not while the play timer
  // is on.
  if (Config.windows.Ver_Hints_Mapa.Get() && !botones && !vista->EvTimer_IsOn()) {
    int64_t sub = -1;
    TElementoGPS* e = Busca_Objeto_en(punto_raton, sub, false);
    if (e != objeto_senyalado || sub != indice_senyalado) {
      objeto_senyalado = e;
      indice_senyalado = sub;
      if (!HayTimerPlayOn()) Invalidate(nullptr);
    }
  }
  Calcula_Datos_Ptr_Status(p);
  Actu_Barras_Status();
  if (linea_medicion.Siguiendo()) {
    TPuntoCoord c;
    if (vista->cvar_inv(p, c)) {
      c.altura = datos->Altura_Suelo(c, true, kSinTerreno_Raton);
      // When the measuring line takes the move, the method ends here and line editing does not see
      // it.
      if (linea_medicion.MoviendoMouse(c)) {
        Invalidate(nullptr);
        return;
      }
    }
  }
  // A move the view has already used must not drag a vertex as well.
  if (polilineas_editando && !movido) Edita_Polilinea_Mueve(p, botones);
}

// ------------------------------------------------------------------------------ release

void TVisor_Varnoxis::Fin_Arrastre(const TPointIG& p) {
  TElementoGPS* e = objeto_drag;
  // Cleared before any return, so every outcome ends the drag. The element is then verified before
  // use, since it may have been removed while the button was down.
  objeto_drag = nullptr;
  if (!e || !datos || !Verifica_Objeto(e)) return;
  // Each axis is tested alone, unlike the click test: offsets of 8 and 9 move nothing though they
  // add up to 17, while 11 in x alone does move the element.
  if (std::abs(p.x - punto_pulsado.x) <= kUmbralArrastre && std::abs(p.y - punto_pulsado.y) <= kUmbralArrastre) return;
  TPuntoCoord pos;
  if (!GetCoordsPantallaSuperf(p, pos)) return;
  if (arrastre_copia) {
    TElementoGPS* padre = e->Padre();
    // Only a drag with index 0 is copied, and the copy needs a parent to be inserted into.
    if (indice_drag != 0 || !padre) return;
    TElementoGPS* copia = datos->CreaElementoGPS(e->Tipo(), padre);
    if (!copia) return;
    TPosInsertaHijo donde;
    donde.pos = padre->Indice_Subobjeto(e);
    DString error;
    // The copy belongs to this method until Inserta_Hijo accepts it, so both failures delete it.
    if (!e->Clonate((TTipoObjetoGPS)2, copia)) {
      delete copia;
      return;
    }
    copia->Desplaza_a(pos, -1);
    if (!padre->Inserta_Hijo(*copia, donde, error)) {
      delete copia;
      return;
    }
    // An addition is recorded once the copy is in place, while the branch below records the
    // element before moving it, so that undo has the old position.
    datos->Undo().Empila(*copia, UNDO_ELEM_ANYADIDO, false);
    Modificado_Objetos(false, padre);
  } else {
    datos->Undo().Empila(*e, UNDO_ELEM_MODIFICADO, false);
    {
      // The block limits the lock to the move itself; it is released before the change is
      // announced.
      TThreadBlockElem bloqueo(*e, true, "Fin_Arrastre");
      e->Desplaza_a(pos, indice_drag);
    }
    Modificado_Objetos(false, e);
  }
  Invalidate(nullptr);
}

void TVisor_Varnoxis::LButtonUp(const TPointIG& p) {
  BorraSuperpuesto borra(vista);
  // The flag is read and then cleared at once: the click test below still needs its value, but an
  // early return must not leave it set.
  const bool agarrado = vertice_agarrado;
  vertice_agarrado = false;
  punto_click = p;
  arrastre_mapa_pendiente = false;
  tecla_control = false;
  if (!vista) return;
  if (selector_rect && selector_rect->LButtonUp(*vista, p)) return;
  if (polilineas_editando) {
    if (dibujando_a_mano) {
      Fin_Dibujo_A_Mano(p);
      return;
    }
    // A click on an alternative's marker extends the line along it, and that is all.
    if (modo_edicion == 4 && Manhattan_Raton(p, punto_pulsado) < kUmbralClick && Click_Alternativa(p)) return;
  }
  // Comes before the view's release, because an element drag was never a gesture of the view.
  if (objeto_drag) {
    Fin_Arrastre(p);
    return;
  }
  if (estado == 23) {
    MouseUp(p.x, p.y, 1);
    if (pan_temporal) {
      pan_temporal = false;
      vista->modo = vista->modoDefecto;
    }
    return;
  }
  // Read before the view's release and the end of a temporary pan, since both can change it. The
  // tests below need the mode the gesture was made in.
  const int modo = vista->modo;
  const bool hecho = vista->LButtonUp(0, p, 0, Config.vistas.Use_Inertial_Panning_p2.Get());
  if (pan_temporal) {
    pan_temporal = false;
    vista->modo = vista->modoDefecto;
  }
  if (modo == 5) Actu_Checks_Global();
  // The view used the release for its own gesture, so it is not a click. Inertial panning may go
  // on from here and needs the timer.
  if (hecho) {
    if (vista->EvTimer_IsOn() || vista->PanningInercial) StartTimerPlay(true);
    return;
  }
  // A total offset of 4 is a click and 5 is not. A grabbed vertex or a line being edited goes on
  // at any distance, since its release ends an edit.
  if (!(Manhattan_Raton(p, punto_pulsado) < kUmbralClick || agarrado || polilineas_editando)) return;
  switch (estado) {
    case 19:
      punto_click = p;
      if (datos) {
        if (TBalizas* b = datos->BalizasUserA(true)) {
          // Crea_Baliza_en_Click takes no arguments, so the selection and punto_click are set
          // before it is called.
          SetObjetoSeleccionado(b);
          Crea_Baliza_en_Click();
        }
      }
      return;
    case 5: {
      TPuntoCoord c;
      // If the click has no coordinate, estado stays at 5 and the next click is tried as the first
      // point again.
      if (!GetClickCoord(c, nullptr, nullptr)) return;
      if (datos) c.altura = datos->Altura_Suelo(c, true, kSinTerreno_Raton);
      estado = 6;
      linea_medicion.Init(*vista, c);
      Invalidate(nullptr);
      return;
    }
    case 6: {
      TPuntoCoord c;
      if (!GetClickCoord(c, nullptr, nullptr)) return;
      if (datos) c.altura = datos->Altura_Suelo(c, true, kSinTerreno_Raton);
      DString texto;
      linea_medicion.Fin(*vista, c, texto);
      FinMedirDistancia();
      estado = 0;
      polilineas_editando = nullptr;
      Invalidate(nullptr);
      return;
    }
    case 7: {
      // The selection may be the track itself or something inside it, so the parent track is
      // looked up when the cast fails.
      TElementoGPS* sel = GetObjetoSeleccionado();
      TVolGPS* t = sel ? dynamic_cast<TVolGPS*>(sel) : nullptr;
      if (!t && sel) t = dynamic_cast<TVolGPS*>(sel->GetPadreTipo(TIPO_OBJ_TRACK));
      if (t && datos && datos->Pregunta_Firma_Editable(*t, true)) {
        const int i = (int)indice_seleccionado;
        bool borrado = false;
        {
          TThreadBlockElem bloqueo(*t, true, "Borrar punto");
          // The index is tested under the same lock as the deletion, so the point cannot disappear
          // between the two.
          if (t->PuntoExiste(i)) {
            t->Elimina_Punto(i, true);
            borrado = true;
          }
        }
        if (borrado) Invalidate(nullptr);
      }
      // The command serves a single click, whether or not a point was deleted.
      estado = 0;
      return;
    }
    default:
      break;
  }
  // modo is the value saved before the view's release, not the current one.
  if (polilineas_editando)
    Edita_Polilinea_Click(p, modo, agarrado);
  else if (estado == 0)
    SetFocus_Objeto_Coords(p, false);
}

void TVisor_Varnoxis::ShiftButtonUp(TPointIG& p) {
  BorraSuperpuesto borra(vista);
  punto_click = p;
  if (!polilineas_editando) {
    Selecciona_Subtrack(p);
    return;
  }
  if (datos && datos->Multiple().Numero() > 1) return;
  if (!Shift_Edita_Polilinea(p)) Relieve_Deselecciona();
}

void TVisor_Varnoxis::CntrButtonUp(const TPointIG& p) {
  BorraSuperpuesto borra(vista);
  // A copy drag ends through the normal release path, and no point is added to the line.
  if (objeto_drag) {
    LButtonUp(p);
    return;
  }
  punto_click = p;
  Anyade_Punto_Edicion(p);
}

// ------------------------------------------------------------------------------ overlays

void TVisor_Varnoxis::PintaMouseMove() {
  if (!vista) return;
  // A measured line stays on the map until cancelled.
  if (linea_medicion.estado == 2) linea_medicion.Pinta(*vista);
  if (linea_medicion.Siguiendo()) linea_medicion.PintaMouseMove(*vista, punto_raton);
  if (polilineas_editando) Pinta_Edicion_MouseMove(*vista);
}

// Gives an empty text for states without a caption, which Repinta_Modo takes as nothing to draw.
// While measuring, the ending 1 or 2 tells which point is awaited.
DString TVisor_Varnoxis::Texto_Modo() const {
  DString t;
  switch (estado) {
    case 5:
    case 6:
      t = Texto_Sin_Ampersand("Menu", 31);
      t << ": " << Texto_Sin_Ampersand("DirizAVE", 3) << (estado == 5 ? " 1." : " 2.   ");
      break;
    case 7: t = Texto_Sin_Ampersand("Vuelos", 30); break;
    case 19: t = Texto_Sin_Ampersand("Balizas", 57); break;
    default: break;
  }
  return t;
}

void TVisor_Varnoxis::Repinta_Modo(IDCcoord& dc) {
  const DString t = Texto_Modo();
  if (t.strlen()) {
    dc.SetFont("Arial", 20, 0, 0, 0, 0, false, false, 0);
    dc.SetBkMode(5);
    dc.SetBkColor(TColorIG(0xFFFFFF));
    dc.SetTextColor(TColorIG(0));
    dc.TextOut(10, 10, t.c_str());
  }
  if (Modo_Desarrollador() && datos && datos->flota.EsActivo() && vista) Pinta_TiemposDesplazarMovingMap(dc, 5, 80);
}

void TVisor_Varnoxis::Pinta_TiemposDesplazarMovingMap(IDCcoord& dc, int x, int y) {
  // The whole seconds left before the moving map takes the view back from the user.
  if (!vista || vista->motivosPausa == 0) return;
  // The cast drops the fraction, so with less than a second left the result is 0 and nothing is
  // drawn.
  const int quedan = (int)(vista->finPausa.Segs1970() - Utc_Visor());
  if (quedan <= 0) return;
  DString t;
  t << quedan;
  dc.SetFontStock(3);
  dc.SetBkMode(5);
  dc.SetBkColor(TColorIG(0xFFFFFF));
  dc.SetTextColor(TColorIG(0x6060FF));  // light red: colours keep red in the low byte
  dc.TextOut(x, y, t.c_str());
}

// ------------------------------------------------------------------------------ commands

void TVisor_Varnoxis::Click_Command_Vistas_Demora_Distancia() {
  Anula_ZoomPan();
  // A line left on the map is cleared first; the next press starts anew.
  if (linea_medicion.estado > 0 || estado == 5 || estado == 6) {
    estado = 0;
    linea_medicion.Cancel();
    polilineas_editando = nullptr;
  } else {
    estado = 5;
    linea_medicion.Start();
  }
  if (vista) Repinta_Modo(*vista);
  Invalidate(nullptr);
  Actu_Checks_Global();
}
