/*
 * Empila_Linea puts an entry on the undo list; Undo and Redo take the newest entry of one list,
 * apply it to the set and move it to the other. For a changed line the entry and the set exchange
 * contents, so the same entry serves both directions. Removed or added lines are rebuilt from the
 * copy or deleted again. All three first call Verifica_Lineas.
 */
#include "MotorVarno/polilineas/undo_lineas.h"

#include <utility>

#include "MotorVarno/polilineas/polilineas_coords.h"

namespace {
const int MAX_UNDO_LINEAS = 20;

TPolilineaCoords* Nueva_Linea(TCjtoPolilineasCoords& cjto, const TPolilineaCoords& desde, int indice) {
  TPolilineaCoords* l = new TPolilineaCoords(&cjto);
  *l = desde;
  l->Set_Padre(&cjto);
  // The upper bound is inclusive: after the last of 3 lines (index 2) is deleted, Numero() is 2,
  // and index 2 still puts it back at the end.
  if (indice >= 0 && indice <= cjto.lineas.Numero())
    cjto.lineas.Anyade(*l, indice);
  else
    cjto.Anyade_Linea(*l);
  return l;
}

void Intercambia(TPolilineaCoords& a, TPolilineaCoords& b) {
  TPolilineaCoords t(nullptr);
  t = a;
  a = b;
  b = t;
  a.TeModifique();
}

// Moves the newest entry of one list to the end of the other, without copying.
TUnUndoEditLineas& Pasa_Ultima(VectorP<TUnUndoEditLineas>& de, VectorP<TUnUndoEditLineas>& a) {
  TUnUndoEditLineas& u = de[de.Numero() - 1];
  de.EliminaP_sinDelete(&u);
  a.Anyade(u);
  return u;
}
}  // namespace

TUnUndoEditLineas::~TUnUndoEditLineas() { delete copia; }

void TUndoEditLineas::Verifica_Lineas(TCjtoPolilineasCoords& cjto) {
  if (cjto_actual != &cjto) {
    undo.Vacia();
    redo.Vacia();
  }
  cjto_actual = &cjto;
}

void TUndoEditLineas::Empila_Linea(TCjtoPolilineasCoords& cjto, TPolilineaCoords& linea,
                                   bool borrada, bool anyadida, bool encadenada) {
  Verifica_Lineas(cjto);
  TUnUndoEditLineas* u = new TUnUndoEditLineas;
  u->linea = &linea;
  u->borrada = borrada;
  u->anyadida = anyadida;
  u->encadenada = encadenada;
  u->copia = new TPolilineaCoords(&cjto);
  *u->copia = linea;
  u->linea_select = cjto.linea_select;
  u->vertice_select = cjto.vertice_select;
  // An index is found because the line is in the set at this moment, both for a deletion and for
  // an addition.
  u->indice = cjto.Busca_Linea(&linea);
  undo.Anyade(*u);
  while (undo.Numero() > MAX_UNDO_LINEAS) undo.Elimina(0);
  redo.Vacia();
}

void TUndoEditLineas::Undo(TCjtoPolilineasCoords& cjto) {
  Verifica_Lineas(cjto);
  // A chained entry goes back together with the entry below it.
  while (undo.Numero() > 0) {
    TUnUndoEditLineas& u = undo[undo.Numero() - 1];
    int i = cjto.Busca_Linea(u.linea);
    if (u.borrada) {
      u.linea = Nueva_Linea(cjto, *u.copia, u.indice);
    } else if (u.anyadida) {
      if (i >= 0) {
        *u.copia = *u.linea;
        cjto.Elimina_Linea(i);
      }
    } else if (i >= 0) {
      Intercambia(*u.linea, *u.copia);
    }
    // Swapped rather than assigned, so the entry now holds the selection Redo has to set.
    std::swap(cjto.linea_select, u.linea_select);
    std::swap(cjto.vertice_select, u.vertice_select);
    Pasa_Ultima(undo, redo);
    // u is still valid here because the entry changed lists without being deleted.
    if (!u.encadenada) break;
  }
}

void TUndoEditLineas::Redo(TCjtoPolilineasCoords& cjto) {
  Verifica_Lineas(cjto);
  while (redo.Numero() > 0) {
    int antes = redo.Numero();
    TUnUndoEditLineas& u = redo[antes - 1];
    int i = cjto.Busca_Linea(u.linea);
    if (u.borrada) {
      if (i >= 0) {
        *u.copia = *u.linea;
        cjto.Elimina_Linea(i);
      }
    } else if (u.anyadida) {
      u.linea = Nueva_Linea(cjto, *u.copia, u.indice);
    } else if (i >= 0) {
      Intercambia(*u.linea, *u.copia);
    }
    cjto.linea_select = u.linea_select;
    cjto.vertice_select = u.vertice_select;
    // With A and B chained to A, undoing leaves redo as [B, A]. Redo takes A, then finds B chained
    // at the end and goes on. When antes is 1 the list is now empty and must not be indexed.
    Pasa_Ultima(redo, undo);
    // The entry above this one in the same action is chained to it.
    if (antes <= 1 || !redo[redo.Numero() - 1].encadenada) break;
  }
}
