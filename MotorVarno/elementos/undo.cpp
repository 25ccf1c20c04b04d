#include "MotorVarno/elementos/undo.h"

#include <utility>
#include <vector>

#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/fabrica_elementos.h"

namespace {
// Each operation refuses to run inside itself (a callback of the element it works on may call
// back into the stack); the flag falls also when an exception leaves.
struct TOcupado {
  explicit TOcupado(bool& f) : flag(f), libre(!f) { flag = true; }
  ~TOcupado() {
    if (libre) flag = false;
  }
  bool& flag;
  bool libre;
};

bool ocupado_undo = false;
bool ocupado_cancel = false;
bool ocupado_empila = false;
bool ocupado_propiedad = false;
bool ocupado_undov = false;

const int MAX_ENTRADAS_OBJETO = 20;

bool Tipo_Con_Undo(int tipo) {
  return tipo == TIPO_OBJ_TRACK || tipo == TIPO_OBJ_RUTA || tipo == TIPO_OBJ_BALIZA ||
         tipo == TIPO_OBJ_BALIZAS || tipo == TIPO_OBJ_PUNTO_TRACK;
}
}  // namespace

TUnUndoEditElementoGPS::~TUnUndoEditElementoGPS() {
  delete copia;
  delete objeto;
}

bool TUndoEditElementoGPS::Empila(TElementoGPS& e, int tipo, bool agrupado) {
  TOcupado guarda(ocupado_empila);
  if (!guarda.libre) return false;
  // A step of an undo (the owner's removal of an added element) records nothing: the entry
  // would be undone at once by the same action.
  if (ocupado_undo) return false;
  if (!Tipo_Con_Undo(e.Tipo()) || !e.Padre()) return false;
  if (tipo < UNDO_ELEM_BORRADO || tipo > UNDO_ELEM_MODIFICADO) return false;
  TElementoGPS* padre = e.Padre();
  TUnUndoEditElementoGPS* u = new TUnUndoEditElementoGPS;
  u->padre = padre;
  u->tipo = tipo;
  u->agrupado = agrupado;
  if (tipo == UNDO_ELEM_BORRADO) {
    u->posicion = padre->Indice_Subobjeto(&e);
    u->borrado = &e;
  } else
    u->elemento = &e;
  u->copia = documento ? documento->CreaElementoGPS(e.Tipo(), padre) : nullptr;
  u->elem_select = documento ? documento->GetElemSelect() : nullptr;
  if (propietario) u->subobjeto_select = (int32_t)(uint32_t)propietario->Get_SubObjeto_Select();
  if (u->copia && e.Clonate((TTipoObjetoGPS)e.Tipo(), static_cast<void*>(u->copia))) {
    entradas.Anyade(*u);
    return true;
  }
  delete u;
  return false;
}

bool TUndoEditElementoGPS::Empila_Propiedad(TElementoGPS& e, TEnumCampo campo) {
  TOcupado guarda(ocupado_propiedad);
  if (!guarda.libre) return false;
  TUnUndoEditElementoGPS* u = new TUnUndoEditElementoGPS;
  u->padre = e.Padre();
  u->elemento = &e;
  u->tipo = UNDO_ELEM_PROPIEDAD;
  u->campo = campo;
  e.Retorna_Val_Campo_Global1(campo, u->valor, true, false);
  entradas.Anyade(*u);
  return true;
}

bool TUndoEditElementoGPS::Empila_UndoV(TUndoVirtual* objeto) {
  TOcupado guarda(ocupado_undov);
  if (!guarda.libre || !objeto) return false;
  TUnUndoEditElementoGPS* u = new TUnUndoEditElementoGPS;
  u->tipo = UNDO_ELEM_OBJETO;
  u->objeto = objeto;
  entradas.Anyade(*u);
  while (entradas.Numero() > MAX_ENTRADAS_OBJETO) entradas.Elimina(0);
  return true;
}

bool TUndoEditElementoGPS::Deshaz(TUnUndoEditElementoGPS& u) {
  auto existe = [this](const TElementoGPS* e) {
    return propietario && e && propietario->Verifica_Objeto(e);
  };
  switch (u.tipo) {
    case UNDO_ELEM_BORRADO: {
      if (!existe(u.padre) || !u.copia) return false;
      TPosInsertaHijo pos;
      pos.pos = u.posicion;
      DString error;
      if (!u.padre->Inserta_Hijo(*u.copia, pos, error)) return false;
      u.copia = nullptr;  // the parent owns it now
      return true;
    }
    case UNDO_ELEM_ANYADIDO:
      if (!existe(u.elemento)) return false;
      propietario->Elimina_Objeto(*u.elemento, false);
      u.elemento = nullptr;
      delete u.copia;
      u.copia = nullptr;
      return true;
    case UNDO_ELEM_MODIFICADO:
      if (!existe(u.elemento) || !u.copia) return false;
      return u.copia->Clonate((TTipoObjetoGPS)u.copia->Tipo(), static_cast<void*>(u.elemento));
    case UNDO_ELEM_PROPIEDAD: {
      if (!existe(u.elemento)) return false;
      DString error;
      return u.elemento->Modifica_Campo_Global2(u.campo, u.valor, error);
    }
    case UNDO_ELEM_OBJETO:
      return u.objeto && u.objeto->Undo();
    default:
      return false;
  }
}

bool TUndoEditElementoGPS::Undo() {
  TOcupado guarda(ocupado_undo);
  if (!guarda.libre) return false;
  bool r = false;
  // Removed elements of this action and the copies that took their places.
  std::vector<std::pair<const void*, TElementoGPS*>> vueltos;
  for (;;) {
    int n = entradas.Numero();
    if (n == 0) return false;
    TUnUndoEditElementoGPS& u = entradas[n - 1];
    TElementoGPS* copia = u.copia;
    r = Deshaz(u);
    if (r && u.tipo == UNDO_ELEM_BORRADO) vueltos.push_back({u.borrado, copia});
    bool sigue = n > 1 && u.agrupado;
    if (!sigue) {
      // A selected element that was removed is gone: its restored copy stands for it. Any
      // other saved selection is kept only while it still exists.
      TElementoGPS* sel = u.elem_select;
      bool era_borrado = false;
      // Newest first; a copy may sit at the address of an element freed earlier in the
      // action, so the first match ends the search.
      for (auto& v : vueltos)
        if (sel && v.first == sel) {
          sel = v.second;
          era_borrado = true;
          break;
        }
      if (sel && !era_borrado && !(propietario && propietario->Verifica_Objeto(sel)))
        sel = nullptr;
      if (documento) documento->SetElemSelect(sel);
      if (propietario) propietario->Set_SubObjeto_Select((int64_t)u.subobjeto_select);
    }
    entradas.Elimina(n - 1);
    if (!sigue) break;
  }
  return r;
}

bool TUndoEditElementoGPS::UndoCancel(TElementoGPS&) {
  TOcupado guarda(ocupado_cancel);
  if (!guarda.libre || entradas.Numero() == 0) return false;
  entradas.Elimina(entradas.Numero() - 1);
  return true;
}
