// The element table's pointer, wheel and keys: the table decides what an event means, the
// panel carries it out on the list (selection to the viewer, sorting, column widths and
// moves, the field chooser, the in-place editor).
#include <cstdlib>

#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/comun/tcFrame_Listas.h"

namespace {
// A press has to travel this far before it becomes a drag, so a click never starts one.
const int kUmbralArrastre = 3;
}  // namespace

void TFrameListasDatos::Activa_Reordenar_Header() {
  ordenable_header = true;
  tabla.selector_campos = PuedeSeleccionarCampos();
  tabla.header_ordenable = ordenable_header;
  tabla.direccion_orden = direccion_orden;
  tabla.columna_orden = -1;
  for (int i = 0; i < campos.Numero(); i++)
    if (campos.Existe(i) && campos[i].campo == campo_orden) tabla.columna_orden = i;
}

void TCFrame_Listas::PaintBoxTablaMouseDown(const TPointIG& p, bool izquierdo, bool shift, bool ctrl) {
  if (!izquierdo) return;
  bool cambiada = false;
  const bool repinta = datos.tabla.MouseDown(p, shift, ctrl, false, cambiada);
  if (cambiada) datos.ActuSels_PropertyTable_to_Ppal();
  if (repinta) datos.Invalidate2();
}

int TCFrame_Listas::PaintBoxTablaMouseMove(const TPointIG& p, bool izquierdo, bool& arrastrar) {
  TPropertyTable2D_QRB& t = datos.tabla;
  bool fila = false, columna = false;
  if (t.MouseMove(p, izquierdo ? 1 : 0, fila, columna)) datos.Invalidate2();
  // Only a press on a data row drags; a header, border or chooser press is the table's.
  const TPointIG d = t.punto_ultimo - t.punto_pulsado;
  arrastrar = izquierdo && !columna && t.modo_raton == TPropertyTable2D_QRB::modoCeldaPulsada &&
              t.celda_encima.y >= 0 && std::abs(d.x) + std::abs(d.y) > kUmbralArrastre;
  if (fila) return cursorBordeFila;
  if (columna) return cursorBordeColumna;
  return cursorNormal;
}

void TCFrame_Listas::PaintBoxTablaMouseUp(const TPointIG& p) {
  int accion = 0, indice = 0, valor = 0;
  datos.tabla.MouseUp(p, accion, indice, valor);
  switch (accion) {
    case TPropertyTable2D_QRB::accAnchoColumna:
      // Held in the list's fields; stored with the next column move or field choice.
      if (datos.campos.Existe(indice)) datos.campos[indice].ancho = valor;
      break;
    case TPropertyTable2D_QRB::accOrdenar:
      if (datos.Click_Reordena_Items(indice)) datos.Reordena_Items(nullptr);
      datos.Activa_Reordenar_Header();
      break;
    case TPropertyTable2D_QRB::accMoverColumna:
      datos.ColumnMoved(indice, valor);
      datos.Init_Header();
      break;
    case TPropertyTable2D_QRB::accSelectorCampos:
      datos.Seleccionar_Campos();
      break;
    default:
      break;
  }
  datos.Invalidate2();
}

void TCFrame_Listas::PaintBoxTablaMouseLeave() {
  if (datos.tabla.MouseLeave()) datos.Invalidate2();
}

bool TCFrame_Listas::FrameMouseWheel(int rotacion) {
  if (!datos.tabla.MouseWheel(rotacion)) return false;
  datos.ActuSels_PropertyTable_to_Ppal();
  datos.Invalidate2();
  return true;
}

bool TCFrame_Listas::PreContextrMenu(const TPointIG& p) {
  bool cambiada = false;
  const bool repinta = datos.tabla.MouseDown(p, false, false, true, cambiada);
  // A context press starts nothing: the release that follows is no column action.
  datos.tabla.modo_raton = TPropertyTable2D_QRB::modoNada;
  datos.tabla.columna_modo = -1;
  if (cambiada) datos.ActuSels_PropertyTable_to_Ppal();
  if (repinta) datos.Invalidate2();
  return datos.tabla.fila_ancla == -1;
}

TElementoGPS* TCFrame_Listas::Elemento_Arrastre() {
  const int f = datos.GetSelItem();
  if (f >= 0 && datos.filas.Existe(f)) return &datos.filas[f];
  if (!datos.visor) return nullptr;
  TVisor_Varnoxis_Comun* visor = Comun_Visor(datos.visor);
  return visor->datos ? visor->datos->GetElemSelect() : nullptr;
}

bool TCFrame_Listas::ExecKeyDownUp(int tecla, bool abajo) {
  if (!abajo || (Form() && Form()->Editor_Activo())) return false;
  if (tecla == 13) {
    Edita_Celda_Foco();
    return true;
  }
  bool repinta = false, cambiada = false;
  const bool hecha = datos.tabla.KeyArrow(tecla, repinta, cambiada);
  if (cambiada) datos.ActuSels_PropertyTable_to_Ppal();
  if (repinta) datos.Invalidate2();
  return hecha;
}

bool TCFrame_Listas::OnContextMenu(const TPointIG& p) {
  if (!Form()) return false;
  const bool fuera = PreContextrMenu(p);
  TVectorComandas menu;
  if (datos.Carga_Menu_Popup(menu, fuera, (int)datos.tabla.Seleccion().size())) Form()->Muestra_Menu(menu, p);
  return true;
}
