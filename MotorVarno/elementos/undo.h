#pragma once
// Undo of element edits. The document keeps one stack of entries, each remembering enough to
// put one change back: an element removed, added or modified (by a full copy), one field's
// former value, or any undo object. Undo works newest first, one user action at a time:
// entries pushed as grouped go back together with the entry below them.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/elementos/campos.h"

class TElementoGPS;
class TDocumentoElementosGPS;

// Something that knows how to put one change back.
class TUndoVirtual {
 public:
  virtual ~TUndoVirtual() = default;
  virtual bool Undo() { return false; }
};

// What the stack needs of the viewer that owns it.
class TPropietarioUndo {
 public:
  virtual ~TPropietarioUndo() = default;
  virtual bool Verifica_Objeto(const TElementoGPS* e) const = 0;  // does it still exist
  // Takes the element out of its container and deletes it.
  virtual bool Elimina_Objeto(TElementoGPS& e, bool flag) = 0;
  virtual int64_t Get_SubObjeto_Select() const = 0;
  virtual void Set_SubObjeto_Select(int64_t n) = 0;
};

enum : int32_t {
  UNDO_ELEM_BORRADO = 0,
  UNDO_ELEM_ANYADIDO = 1,
  UNDO_ELEM_MODIFICADO = 2,
  UNDO_ELEM_PROPIEDAD = 3,
  UNDO_ELEM_OBJETO = 4,
};

// One entry of the stack.
class TUnUndoEditElementoGPS {
 public:
  TUnUndoEditElementoGPS() = default;
  ~TUnUndoEditElementoGPS();
  TUnUndoEditElementoGPS(const TUnUndoEditElementoGPS&) = delete;
  TUnUndoEditElementoGPS& operator=(const TUnUndoEditElementoGPS&) = delete;

  TElementoGPS* padre = nullptr;     // container when the entry was made, not owned
  TElementoGPS* elemento = nullptr;  // not owned; null for a removal
  const void* borrado = nullptr;     // the removed element's address, only compared
  TElementoGPS* copia = nullptr;     // owned
  TUndoVirtual* objeto = nullptr;    // owned
  TElementoGPS* elem_select = nullptr;
  int32_t subobjeto_select = -1;  // low 32 bits of the viewer's index
  int32_t tipo = UNDO_ELEM_BORRADO;
  TValCampo valor;
  TEnumCampo campo = -1;
  int32_t posicion = -1;  // among the parent's children, for a removal
  bool agrupado = false;  // one user action with the entry below
};

class TUndoEditElementoGPS {
 public:
  TUndoEditElementoGPS() = default;
  TUndoEditElementoGPS(const TUndoEditElementoGPS&) = delete;
  TUndoEditElementoGPS& operator=(const TUndoEditElementoGPS&) = delete;

  // The document whose maker copies elements and whose selection is saved; not owned.
  void Set_Documento(TDocumentoElementosGPS* d) { documento = d; }
  TPropietarioUndo* Propietario() const { return propietario; }
  void Set_Propietario(TPropietarioUndo* p) { propietario = p; }

  // A removal (before the element is taken out), an addition (after it was put in) or a
  // modification (before it changes) of a track, route, waypoint, waypoint file or track
  // point that has a parent. False, nothing pushed, for other elements or when no copy can
  // be made.
  bool Empila(TElementoGPS& e, int tipo, bool agrupado);
  // The field's present value, before it is changed.
  bool Empila_Propiedad(TElementoGPS& e, TEnumCampo campo);
  // Takes the object on success; keeps at most 20 entries.
  bool Empila_UndoV(TUndoVirtual* objeto);
  // Undoes the newest user action; the answer of its last step.
  bool Undo();
  // Drops the newest entry without undoing it.
  bool UndoCancel(TElementoGPS& e);
  int Numero() const { return entradas.Numero(); }
  int MemoriaUsada() const { return 4 * entradas.Numero(); }
  const TUnUndoEditElementoGPS& operator[](int i) const { return entradas[i]; }

 private:
  bool Deshaz(TUnUndoEditElementoGPS& u);

  TPropietarioUndo* propietario = nullptr;    // the viewer, not owned
  TDocumentoElementosGPS* documento = nullptr;  // not owned
  VectorP<TUnUndoEditElementoGPS> entradas{0, 10, true};  // oldest first
};
