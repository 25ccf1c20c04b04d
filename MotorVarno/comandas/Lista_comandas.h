#pragma once
// The commands a user may place in each kind of command vector, in the order they are
// offered (the command editor's list of available commands).
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/comandas/comandas.h"

class TListaTodasComandas : public Vector<int> {
 public:
  TListaTodasComandas() : Vector<int>(100, 100) {}

  void Anyade(TComandasVarnoxis comanda) { Vector<int>::Anyade(comanda, -1); }
  // Empties the list and fills it with the offer for a vector kind; kinds without a
  // vector leave it empty.
  void Set_Comandas(ETipoComandasVarnoxis tipo);
  // Drops the commands that cannot show as a button (no picture at all).
  void Vacia_SinIcono();

  // Blocks of the offer; handheld selects the handheld and device variant.
  void Anyade_Vistas(bool handheld);
  void Anyade_3D();
  void Anyade_ActvMovingMap(bool handheld);
  void Anyade_MovingMap(bool handheld);
  // listas adds the recent-file lists.
  void Anyade_Objetos(bool listas, bool handheld);
  void Anyade_Comm(bool handheld);
  void Anyade_EditLineas(bool);
  void Anyade_Edit();
};

// Sea mode of use, for the commands offered on land only (bound at start-up; unbound,
// land is every mode but air).
void Enlaza_Modo_Uso_Mar_Comandas(bool (*f)());
