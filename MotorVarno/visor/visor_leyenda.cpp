// The colour legend of the track colouring, its range dialog, colour scales and hypsometric
// pictures into a rectangle, the map hint text and the waypoint projection command.
#include <cstring>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/submenus_comandas.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/graficas/gadget_escala_color.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

bool Cmd_Vuelos_Show_DialogFixVColor(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Show_DialogFixVColor();
  return true;
}

bool Cmd_Popup_Waypoint_Proyectar_Nuevo(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // The element that came with the command wins; the selected object is used only when there is
  // none.
  v.Click_Command_Popup_Waypoint_Proyectar_Nuevo(e ? e : v.GetObjetoSeleccionado());
  return true;
}

}  // namespace

TTablaComandas Comandas_Leyenda() {
  static const TRegistroComanda filas[] = {
      {Command_Popup_Waypoint_Proyectar_Nuevo, Cmd_Popup_Waypoint_Proyectar_Nuevo},
      {Command_Vuelos_Show_DialogFixVColor, Cmd_Vuelos_Show_DialogFixVColor},
  };
  return Tabla_Comandas(filas, "Leyenda");
}

// Runs with each paint of the view. Without a colouring field or coloured tracks the gadget is
// hidden but kept, so it can be shown again without being rebuilt.
void TVisor_Varnoxis::Pinta_GadgetEscalaColorVariable(IDC_Varnoxis& view, int coloured) {
  const TEnumCampo campo = Config.campos.Campos_Colorear.Get();
  if (campo < 0 || coloured <= 0) {
    if (gadget_escala) gadget_escala->visible = false;
    return;
  }
  // The cached base picture is shared by frames that show another playback time.
  if (anidado > 0) return;
  // Created at the first paint that needs it and released by Libera_Leyenda.
  if (!gadget_escala) gadget_escala = new TGadgetEscalaColorVariable;
  gadget_escala->visible = true;
  // An empty or inverted range means that there are no usable limits yet, so they are taken from
  // the tracks. A range of 0 to 0 is worked out here, while 10 to 50 is kept as it is.
  if (params_color_variable.valor_max <= params_color_variable.valor_min)
    Obten_Extremos_Colores_Vuelos(params_color_variable);
  TVolGPS* t = datos ? datos->Busca_Vuelo(datos->animador.animado) : nullptr;
  TValCampo valor;
  if (t) {
    // The playback time is first converted to this track's own time, and then to the index of a
    // point. A negative index, or a point without the field, leaves valor empty.
    const TTempsUTC cuando = datos->animador.TempsVol(*t);
    const int i = t->Posicion_Tiempo(cuando, false);
    TValCampo v;
    TParamsRetValCampo p;
    p.con_unidad = true;
    if (i >= 0 && t->Retorna_Val_Campo_Punto(campo, i, v, p)) {
      TElementoGPS::Prepara_String_Campo_S(campo, v, p, ::Magnitud_Campo(campo));
      valor = v;
    }
  }
  // The gadget is painted with the 4x4 matrix switched off, or the map's transformation would
  // apply to it too.
  if (view.OpenGL()) view.Desactiva_Matrix4x4_OpenGL();
  gadget_escala->Pinta(view, params_color_variable, t != nullptr, valor);
}

// Without a dialog hook the refresh below still runs. The tracks are recoloured before the change
// is announced, so that a repaint finds the new colours.
void TVisor_Varnoxis::Show_DialogFixVColor() {
  if (fn_Alarma_Campo) fn_Alarma_Campo(*this, alarma_color_variable, Config.campos.Campos_Colorear.Get());
  Actu_Checks_Global();
  Actu_Color_Variable_Tracks();
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis::Pinta_Escala_Colores(IDC& dc, const TRectIG& rect) {
  const TEnumCampo campo = Config.campos.Campos_Colorear.Get();
  if (campo < 0) return;
  // The limits are worked out anew on each call, whereas the gadget keeps a valid range. Both use
  // the same params_color_variable, so this call also changes what the gadget shows next.
  Obten_Extremos_Colores_Vuelos(params_color_variable);
  params_color_variable.Pinta_Escala_Colores(dc, rect, campo, 1, nullptr);
}

void TVisor_Varnoxis::Pinta_Rect_Iposometrico(const TRectIG& rect) {
  if (!vista || !datos) return;
  // A local copy takes the fixed range of 0 to 3000, so colores_hipsometricos keeps its own
  // limits.
  TColorVariableParams tabla;
  tabla = colores_hipsometricos;
  tabla.SetExtremos(0, 3000);
  // Both edges are included: a rectangle from 0 to 9 paints ten rows and ten columns.
  for (int y = rect.top; y <= rect.bottom; y++)
    for (int x = rect.left; x <= rect.right; x++) {
      TPuntoCoord c;
      // A pixel with no map coordinate keeps the colour it had.
      if (!vista->cvar_inv(TPointIG(x, y), c)) continue;
      const float h = datos->Altura_Suelo(c, false, -9999);
      vista->SetPixel(x, y, tabla.ColorParam(h, TColorIG(0)));
    }
}

bool TVisor_Varnoxis::Hint_Mapa_2D(DString& text, bool) {
  // Whatever is thrown while the hint is being built ends as "no hint" and does not reach the
  // caller.
  try {
    text = "";
    if (estado != 0 && estado != 13) return false;
    if (!Config.windows.Ver_Hints_Mapa.Get() || !datos) return false;
    TElementoGPS* e = objeto_senyalado;
    if (!e) return false;
    TPuntoCoord suelo;
    const bool hay_punto = GetCoordsPantallaSuperf(punto_raton, suelo);
    // The selected part matters only when the element under the mouse is also the selected one;
    // otherwise -1 says that no part is selected.
    const long long parte_sel = e == datos->GetElemSelect() ? indice_seleccionado : -1;
    e->Hint_Elemento(text, indice_senyalado, hay_punto ? &suelo : nullptr, parte_sel);
    // In hint mode only the part's sounds play; nothing opens outside the program.
    if (TContenedor* adjuntos = e->GetContenedor((int)indice_senyalado)) {
      DString error;
      Ejecuta_Contenedor(adjuntos, 6, error, -1, nullptr, nullptr);
    }
    return text.strlen() > 0;
  } catch (...) {
    return false;
  }
}

bool TVisor_Varnoxis::Click_Command_Popup_Waypoint_Proyectar_Nuevo(TElementoGPS* e) {
  // The target set is requested only once a waypoint has been found. The result is false without a
  // document, a waypoint, a target or a projection hook.
  TBaliza* w = datos ? datos->Busca_Waypoint(e) : nullptr;
  if (!w) return false;
  TBalizas* destino = datos->BalizasUserA(true);
  if (!destino) return false;
  return fn_Proyectar_Waypoint && fn_Proyectar_Waypoint(*this, *w, *destino);
}

// Outside the gadget the caller's menu is left as it was; it is emptied only after a hit.
bool TVisor_Varnoxis::Menu_Leyenda(const TPointIG& p, TVectorComandas& menu) {
  if (!gadget_escala || !gadget_escala->Punt_Interior(p)) return false;
  menu.Vacia(true);
  CreaMenuColorVariable(menu);
  return menu.Numero() > 0;
}

void TVisor_Varnoxis::Libera_Leyenda() {
  delete gadget_escala;
  // With the pointer cleared, a second call does no harm and the next paint creates a new gadget.
  gadget_escala = nullptr;
}
