// The modification notice keeps the view consistent with the document: extent, title,
// legend, repaint, the blank base map that gives an empty document its projection, the GUI's
// panels, and the view either fitted to the data or left where it was.
#include <cmath>

#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/idc_gps.h"

// With moviles_en_fijos set, every invalidation also asks for the base to be repainted, so a
// change that touches only the mobiles costs a full redraw.
void TVisor_Varnoxis_Comun::Invalidate(TTipoInvalidate* inv) {
  if (!vista) return;
  if (moviles_en_fijos) vista->RepintarBase = true;
  vista->Invalidate(inv);
}

void TVisor_Varnoxis_Comun::RefrescaElementoGPS(TElementoGPS* e) {
  Datos_Modificados(e);
  Invalidate(&InvTodo);
}

bool TVisor_Varnoxis_Comun::Datos_Vacio() const { return !datos || datos->DatosVacio(); }

// Doubles the paint time, converts it from milliseconds to seconds and adds a margin that grows
// for slow views: 500 ms gives 1 and returns 1.2, while 1500 ms gives 3 and returns 4.
double TVisor_Varnoxis_Comun::Tiempo_Repintados_Recomendado() const {
  double x = 2.0 * tiempo_pintado / 1000.0;
  return x < 2 ? x + 0.2 : x + 1;
}

// The rectangle grows in place, so whatever the caller already put in it is kept. The maps count
// only when extension_con_mapas is set, and without a document the answer just tells whether the
// rectangle came in filled.
bool TVisor_Varnoxis_Comun::Incre_Extremos3(TRectCoord& rect, bool flag) {
  if (!datos) return rect.lleno;
  if (extension_con_mapas) {
    datos->charts.Incre_Extremos(rect);
    if (vista) vista->rectExtension = rect;
  }
  datos->Incre_Extremos(rect, flag);
  if (vista) vista->rectExtension = rect;
  return rect.lleno;
}

// The factor trims both sides, not the total: 0.75 on a width of 1000 pixels takes 250 from each
// edge and leaves 500. From 0.99 up the whole client area is used.
bool TVisor_Varnoxis_Comun::Obten_Rect_Pantalla(TRectCoord& rect, float factor) {
  if (!vista) return false;
  TRectIG r = vista->GetClientRect();
  if (factor < 0.99f) {
    int dx = (int)((1 - factor) * r.Width()), dy = (int)((1 - factor) * r.Height());
    r.left += dx;
    r.right -= dx;
    r.top += dy;
    r.bottom -= dy;
  }
  if (!datos || datos->charts.Numero() == 0) return false;
  TPuntoCoord a, b;
  // Only two opposite corners are converted, and either one failing leaves rect as the caller
  // passed it. Normalizate then puts the edges in order, whichever corner is the larger.
  if (!vista->cvar_inv(TPointIG(r.left, r.top), a) || !vista->cvar_inv(TPointIG(r.right, r.bottom), b)) return false;
  rect = TRectCoord();
  rect.Incrementa(a, 0, false);
  rect.Incrementa(b, 0, false);
  rect.Normalizate();
  return rect.lleno;
}

// Only the first relief is consulted. The output is written once its grid and projection are known
// to exist, so a false answer leaves the caller's projection unchanged.
bool TVisor_Varnoxis_Comun::Proyeccion_Relieve(TProyeccion& proyeccion) {
  if (!datos || datos->relieves.Numero() == 0 || !datos->relieves.Existe(0)) return false;
  TRelieve& r = datos->relieves[0];
  if (!r.Dem() || r.Proyeccion_Grid().Es_NULL()) return false;
  proyeccion = r.Proyeccion_Grid();
  if (proyeccion.Get_Proyeccion() == PROY_LATLON) {
    // Lat/lon stays for a world-wide grid (in metres); a regional one gets Mercator.
    if (r.Cubre_Mundo())
      proyeccion.SetUnidadMetros(true);
    else
      proyeccion.Set_Proyeccion(PROY_MERCATOR);
  }
  return true;
}

// Once Anyade_Chart accepts the new map it belongs to the document's set and must not be deleted
// here; on any earlier failure it is still owned by this method and is deleted at the end.
void TVisor_Varnoxis_Comun::Recarga_Chart_Vacia(const TRectCoord& rect, TProyeccion* proyeccion) {
  if (!datos) return;
  TMapa* m = new TMapa(&datos->charts);
  TRectIG cliente = vista ? vista->GetClientRect() : TRectIG();
  int w = cliente.right > 0 && cliente.bottom > 0 ? cliente.Width() : 500;
  int h = cliente.right > 0 && cliente.bottom > 0 ? cliente.Height() : 500;
  DString error;
  if (m->Set_Vacia(rect, w, h, proyeccion) && datos->charts.Anyade_Chart(*m, error, nullptr, nullptr)) {
    if (vista) {
      vista->escala = 1.0f;
      // The only map loaded is the primary one, by load order.
      vista->Set_Proyeccion(m->Proyeccion);
    }
    return;
  }
  if (vista) vista->Proyeccion_NULL();
  delete m;
}

// Measures the whole document before handing over to the overload below. The test for
// abriendo_archivos comes first so that opening many files does not measure the extent for each
// one.
void TVisor_Varnoxis_Comun::Modificado_Objetos(bool ajustar, TElementoGPS* e) {
  if (abriendo_archivos) return;
  TRectCoord rect;
  Incre_Extremos3(rect, true);
  Modificado_Objetos(rect, ajustar, e);
}

void TVisor_Varnoxis_Comun::Modificado_Objetos(TRectCoord& rect, bool ajustar, TElementoGPS* e) {
  if (abriendo_archivos) return;
  if (!vista || !datos) {
    Datos_Modificados(e);
    return;
  }
  TPuntoCoord centro;
  float escala = 0;
  // Centre and scale are read before anything is rebuilt, because the last step puts them back. If
  // there is nothing to restore, the view is fitted to the data instead.
  if (Visor2DVacio() || !vista->Get_Centro_y_Escala(centro, escala)) {
    vista->topleft = vector2D(0, 0);
    ajustar = true;
  }
  Actu_Color_Variable_Tracks();
  vista->RepintarBase = true;
  rehacer_miniatura = true;
  SetTitulo();
  Set_Leyenda2();
  vista->Actualiza_Scrolls();
  vista->Invalidate(nullptr);

  TProyeccion terreno;
  bool hay_terreno = Proyeccion_Relieve(terreno);
  TCjtoCharts& charts = datos->charts;
  if (charts.Numero() > 0) {
    // The only loaded map, when it is the blank base map (reliefs alone with it may stand in
    // the primary place, but they are no maps of their own).
    TMapa* base = charts.Numero() == 1 && charts.VecCharts.Existe(0) && charts.VecCharts[0].Es_Vacio()
                      ? &charts.VecCharts[0]
                      : nullptr;
    TMapa* primario = charts.Primario();
    bool conflicto = base && hay_terreno && !(base->Proyeccion == terreno);
    // When the maps can stay and the view already shows a usable area, the method ends here
    // without moving it. With ajustar set, that also needs the screen to touch the data; a blank
    // map whose projection differs from the relief's is always rebuilt.
    if (primario && (primario->Dib || !ajustar) && !conflicto) {
      TRectCoord pantalla;
      if (Obten_Rect_Pantalla(pantalla, 1.0f) && (!ajustar || (rect.lleno && pantalla.Rect_Contacto(rect)))) {
        Datos_Modificados(e);
        return;
      }
    }
    // The projection and the polyline being edited are let go before the maps are emptied. After
    // Vacia neither base nor primario may be used.
    if (base || (primario && primario->Es_Vacio())) {
      vista->Proyeccion_NULL();
      polilineas_editando = nullptr;
      charts.Vacia();
    }
  }
  // The count is read again because the block above may have emptied the set. An unfilled extent
  // creates no blank map.
  if (charts.Numero() == 0 && rect.lleno) Recarga_Chart_Vacia(rect, hay_terreno ? &terreno : nullptr);
  Datos_Modificados(e);
  if (ajustar) {
    // escala starts at 0, so a scale that was never obtained, or is practically zero, is not
    // restored.
    if (rect.lleno && vista->Proyeccion()) vista->Set_Rect_Vista(rect, true);
  } else if (escala > 1e-8f) {
    vista->Posiciona_Centro_y_Escala(centro, escala);
  }
}
