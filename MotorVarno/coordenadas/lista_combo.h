#pragma once
// A list of texts with at most one chosen, as a combo box of the windows shows it. The datum
// and unit tables fill and read their choice lists through it, so they need nothing of the
// control layer; the combo box implements it.
#include "ModulosComunes/texto/DGstring.h"

class TListaCombo {
 public:
  virtual ~TListaCombo() = default;
  // Appends between the two calls may be collected and shown at the end.
  virtual void Inicio_Lote() {}
  virtual void Fin_Lote() {}
  virtual void Vacia_Lista() = 0;
  virtual void Anyade_Texto(const char* texto) = 0;
  virtual int Numero_Textos() = 0;
  virtual DString Texto_Item(int i) = 0;
  // -1 when nothing is chosen.
  virtual int Indice_Seleccionado() = 0;
  virtual void Selecciona(int i) = 0;
};
