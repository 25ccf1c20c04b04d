// The desktop viewer's services to the panels: field writes with undo and units, symbols
// dropped on the map, and the element a drag from a control carries.
#include <cstring>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

DString Titulo_Caja_Campos() {
  return Texto_Idioma("DirizAVE", 1, "Varnoxis");
}

// The undo record the element asks for before the field changes; true when one was pushed.
bool Empila_Undo_Campo(TUndoEditElementoGPS& undo, TElementoGPS& e, TEnumCampo campo) {
  switch (e.PuedeEmpilarPropUndo(campo)) {
    case 1: return undo.Empila_Propiedad(e, campo);
    case 2: return undo.Empila(e, UNDO_ELEM_MODIFICADO, false);
    case 3: return e.Padre() && undo.Empila(*e.Padre(), UNDO_ELEM_MODIFICADO, false);
    default: return false;
  }
}

}  // namespace

bool TVisor_Varnoxis::Modifica_Campo_Global3(TElementoGPS& e, TEnumCampo campo, TValCampo& valor) {
  if (!Verifica_Objeto(&e)) return false;
  TValCampo actual;
  e.Retorna_Val_Campo_Global1(campo, actual, false, false);
  bool empilado = false;
  if (datos && !(actual.texto == valor.texto)) empilado = Empila_Undo_Campo(datos->Undo(), e, campo);

  const TEnumTipoMagnitudes magnitud = e.Magnitud_Campo(campo);
  const TEnumUnidades internacional = Unidades.Unidad_Internacional(magnitud);
  if (internacional != UNI_NINGUNA && valor.unidad != (int32_t)internacional) {
    // A number that names its unit is read in that unit; an unstated one is in the user's.
    valor.numero = Unidades.Convierte_a_Metrico(valor.numero, magnitud, valor.unidad ? valor.unidad : -1);
    valor.unidad = (int32_t)internacional;
  }

  DString error;
  if (!e.Modifica_Campo_Global2(campo, valor, error)) {
    // A refused value changed nothing: its undo record would put back what is already there.
    if (empilado) datos->Undo().UndoCancel(e);
    if (error.strlen()) MessageBox_Procesos_Lentos(error.c_str(), Titulo_Caja_Campos().c_str(), 16);
    return false;
  }
  Modificado_Objetos(false, &e);
  InvalidateAll(nullptr);
  return true;
}

bool TVisor_Varnoxis::DropIconHere(const TPointIG& pixel, const TDibIGyMask& icono) {
  int64_t sub = -1;
  TElementoGPS* destino = Busca_Objeto_en(pixel, sub, true);
  // A map takes a symbol only while its own vector map is the one being edited.
  if (destino && destino->Tipo() == TIPO_OBJ_MAPA) {
    TMapaVectorial* mv = static_cast<TMapa*>(destino)->GetMapaVectorialEd();
    if (!mv || !polilineas_editando || polilineas_editando != &mv->cjto) {
      destino = nullptr;
      sub = -1;
    }
  }
  TPuntoCoord c;
  if (!Posicion_Suelo(pixel, c)) return false;
  if (!destino) {
    destino = datos ? datos->balizas.BalizasUserC() : nullptr;
    sub = -1;
  }
  if (!destino || !destino->Asocia_Icono(icono, sub, c)) return false;
  Datos_Modificados(destino);
  InvalidateAll(nullptr);
  indice_seleccionado = sub;
  subobjeto_select = sub;
  SetObjetoSeleccionado(destino);
  Cambia_Objeto_Seleccionado();
  return true;
}

TElementoGPS* TVisor_Varnoxis::LeeElementoDrag_VCL(TvclObject* origen) {
  if (!origen || !lee_control_drag) return nullptr;
  TElementoGPS* e = nullptr;
  switch (lee_control_drag(origen, e)) {
    case 1:
      if (!e && datos) e = datos->GetElemSelect();
      break;
    case 2:
      if (!e) return nullptr;
      break;
    case 3: break;
    default: e = nullptr; break;
  }
  return e && Verifica_Objeto(e) ? e : nullptr;
}
