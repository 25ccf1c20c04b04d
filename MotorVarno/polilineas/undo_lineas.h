#pragma once
// Undo and redo of the editing of one polyline set. Each entry keeps a copy of one line as it
// was; an undone entry goes to the redo list and back. A deleted line comes back at the index
// it had, so that an undo gives the set back in its order.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"

class TCjtoPolilineasCoords;
class TPolilineaCoords;

class TUnUndoEditLineas {
 public:
  TUnUndoEditLineas() = default;
  ~TUnUndoEditLineas();
  TUnUndoEditLineas(const TUnUndoEditLineas&) = delete;
  TUnUndoEditLineas& operator=(const TUnUndoEditLineas&) = delete;

  TPolilineaCoords* linea = nullptr;  // the set's line, not owned
  TPolilineaCoords* copia = nullptr;  // owned
  bool borrada = false;
  bool anyadida = false;
  bool encadenada = false;  // one user action with the entry below
  int32_t vertice_select = -1;
  int32_t linea_select = -1;
  int32_t indice = -1;  // the line's index in the set when pushed
};

class TUndoEditLineas {
 public:
  TUndoEditLineas() = default;
  TUndoEditLineas(const TUndoEditLineas&) = delete;
  TUndoEditLineas& operator=(const TUndoEditLineas&) = delete;

  // Records the line before it changes: before its removal for a deletion, after it was put
  // in for an addition. Keeps 20 entries and forgets what could be redone.
  void Empila_Linea(TCjtoPolilineasCoords& cjto, TPolilineaCoords& linea, bool borrada,
                    bool anyadida, bool encadenada);
  void Undo(TCjtoPolilineasCoords& cjto);
  void Redo(TCjtoPolilineasCoords& cjto);
  // Binds the history to the set; another set's history is discarded.
  void Verifica_Lineas(TCjtoPolilineasCoords& cjto);

  // Forgets every entry (a new track starts being drawn in the same set).
  void Vacia() {
    undo.Vacia(true);
    redo.Vacia(true);
  }
  int Numero_Undo() const { return undo.Numero(); }
  int Numero_Redo() const { return redo.Numero(); }

 private:
  VectorP<TUnUndoEditLineas> undo{0, 100, true};
  VectorP<TUnUndoEditLineas> redo{0, 20, true};
  TCjtoPolilineasCoords* cjto_actual = nullptr;  // not owned
};
