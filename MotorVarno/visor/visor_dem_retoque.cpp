// Retouching of elevation grids from the map view: the relief brush with its undo, and hole
// filling of a relief, of a multiple selection or of a rectangle.
#include "MotorVarno/visor/visor_dem_retoque.h"

#include <algorithm>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/visor/visor_dem_comun.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// The stroke in progress, null between strokes.
TRasterUndoGroup* RasterUndoGroup = nullptr;

// Marks the cells of an undo record that the stroke did not touch. The constructor hands it to the
// base as sin_valor and Undo skips it, so both must use the same value.
const int kSinCambio = 32767;

}  // namespace

// Without a grid the size fields stay as the base class set them. The relief is held by plain
// pointer and may disappear before the undo is used.
TRasterUndoDem::TRasterUndoDem(TRelieve& r, TVisor_Varnoxis* v) : TRasterUndo(&r), relieve(&r), visor(v) {
  sin_valor = kSinCambio;
  if (Tdem* d = r.Dem()) {
    ancho = d->columnas;
    alto = d->filas;
  }
}

bool TRasterUndoDem::Undo() {
  // The order matters: the viewer confirms that the relief still exists before relieve is
  // dereferenced for its grid.
  if (!visor || !visor->Verifica_Objeto(relieve) || !TieneMalla() || !relieve->Dem()) return false;
  Tdem& d = *relieve->Dem();
  bool alguno = false;
  for (int f = 0; f < filas; f++)
    for (int c = 0; c < columnas; c++) {
      const int32_t v = Valor(c, f);
      // The record covers only a window of the grid, so its cells are moved by the origin. With
      // origin (120, 40), record cell (3, 2) restores grid cell (123, 42).
      if (v != kSinCambio && d.Set_Altura(origen_x + c, origen_y + f, v)) alguno = true;
    }
  // The relief's picture is rebuilt once after all cells, and only if at least one height was
  // really written back.
  if (alguno) d.CreaChartDem(true, nullptr);
  return alguno;
}

// ------------------------------------------------------------------------------ the brush

void TVisor_Varnoxis::ManchaPincelRelieve(TPointIG& punto, int radio) {
  if (!vista || !datos) return;
  TPuntoCoord centro;
  if (!vista->cvar_inv(punto, centro) || !centro.Rellenado()) return;
  TRectCoord rect;
  // The brush is a screen circle, while the grid needs a coordinate rectangle, which is grown from
  // the four extremes. For a centre of (200, 150) and radius 10 these are (190, 150), (200, 140),
  // (210, 150) and (200, 160). If one of them has no coordinate, nothing is painted.
  const TPointIG lados[4] = {TPointIG(punto.x - radio, punto.y), TPointIG(punto.x, punto.y - radio),
                             TPointIG(punto.x + radio, punto.y), TPointIG(punto.x, punto.y + radio)};
  for (const TPointIG& l : lados) {
    TPuntoCoord p;
    if (!vista->cvar_inv(l, p) || !p.Rellenado()) return;
    rect.Incrementa(p, 0, false);
  }
  // Brush values of -32999 and below are all painted as -32000; others lose their fraction, so
  // 12.7 paints 12.
  const int altura = altura_pincel <= -32999 ? -32000 : (int)altura_pincel;
  // The first dab of a stroke creates the group and later dabs reuse it, so the whole stroke is
  // undone in one step.
  if (!RasterUndoGroup) RasterUndoGroup = new TRasterUndoGroup();
  TRelieves& lista = datos->relieves;
  for (int i = 0; i < lista.Numero(); i++) {
    if (!lista.Existe(i)) continue;
    TRelieve& r = lista[i];
    // The centre decides which reliefs are painted: one touched only by the brush's edge is left
    // alone, and overlapping ones are all painted.
    if (!r.Dem() || !r.Dem()->Punto_Pertenece(centro, false, false)) continue;
    // Each relief has one record per stroke, which must be in place before ManchaPincel receives
    // it to save the old heights.
    TRasterUndo* u = RasterUndoGroup->Busca(r);
    if (!u) {
      u = new TRasterUndoDem(r, this);
      RasterUndoGroup->registros.Anyade(*u);
    }
    if (r.Dem()->ManchaPincel(rect, 0, altura, u) > 0) r.TeModifique();
  }
  datos->charts.Actu_Relieves();
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::FinManchaPincelRelieve() {
  if (!RasterUndoGroup) return;
  TRasterUndoGroup* g = RasterUndoGroup;
  // The global is cleared before the group is handed over, so the next dab starts a new stroke
  // whatever happens to this one.
  RasterUndoGroup = nullptr;
  // The stack takes the group when it takes it at all.
  if (g->Compacta() && datos && datos->Undo().Empila_UndoV(g)) return;
  // Reached when Compacta answers false, when there is no data, or when the stack refuses the
  // group.
  delete g;
}

// ------------------------------------------------------------------------------ hole filling

namespace {

bool Rellena_Relieve(TRelieve& r, DString& error, TMonitorProc* monitor) {
  Tdem* d = r.Dem();
  // A relief without a grid counts as done, so it does not stop a multiple selection.
  if (!d) return true;
  if (!d->Elimina_Agujeros_de_3DR(monitor, -9998, error, nullptr)) return false;
  r.TeModifique();
  d->CreaChartDem(true, nullptr);
  return true;
}

}  // namespace

bool TVisor_Varnoxis::func_fix_dem_holes(void* elemento, DString& error, TMonitorProc* monitor) {
  // The void* must have been made from a TElementoGPS*, as the popup command does; the real type
  // is found afterwards by dynamic_cast.
  TElementoGPS* e = static_cast<TElementoGPS*>(elemento);
  if (!e) return false;
  if (TElementoGPSMultipleProps* m = dynamic_cast<TElementoGPSMultipleProps*>(e)) {
    if (monitor) monitor->Start(m->seleccionados.Numero());
    for (int i = 0; i < m->seleccionados.Numero(); i++) {
      // Once Incre answers false, the element is skipped rather than the function left, so the
      // result is still true and reliefs already filled stay filled.
      if (monitor && !monitor->Incre()) continue;
      TRelieve* r = m->seleccionados.Existe(i) ? dynamic_cast<TRelieve*>(&m->seleccionados[i]) : nullptr;
      if (!r) continue;
      if (monitor) {
        TStringNomFitx f(r->nombre.c_str());
        monitor->str_paso = f.nom_fitx_ext();
      }
      // The outer monitor counts elements, so each filling gets its own and cannot disturb that
      // count.
      TMonitorProc propio;
      // The first failure ends the run; reliefs filled before it keep their changes.
      if (!Rellena_Relieve(*r, error, &propio)) return false;
    }
    return true;
  }
  if (TRelieve* r = dynamic_cast<TRelieve*>(e)) return Rellena_Relieve(*r, error, monitor);
  return false;
}

void TVisor_Varnoxis::Click_Command_Popup_Mapa3D_Arreglar_Agujeros(TElementoGPS* e) {
  DString error;
  if (!Ejecuta_Proceso_Lento(func_fix_dem_holes, e, error, Texto_Idioma("Relieves", 129, "Fill Holes").c_str(),
                             Titulo_Cajas_DEM().c_str(), true))
    return Muestra_Error_DEM(error.c_str());
  if (datos) datos->charts.Actu_Relieves();
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::FixDemHolesRect(TRectCoordi& rect) {
  if (!datos) return;
  TRelieves& lista = datos->relieves;
  for (int i = 0; i < lista.Numero(); i++) {
    if (!lista.Existe(i) || !lista[i].Dem()) continue;
    DString error;
    // This runs directly, without a monitor. A relief that fails stays unmarked and the loop goes
    // on with the next.
    if (lista[i].Dem()->Elimina_Agujeros_de_3DR(nullptr, -9998, error, &rect)) lista[i].TeModifique();
  }
}
