#pragma once
// Pixel undo: the values cells of raster data had before a brush stroke first touched them.
// A stroke keeps one record per raster element in a group, and the group goes onto the
// element undo stack as one entry.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/elementos/undo.h"

class TElementoGPS;

class TRasterUndo : public TUndoVirtual {
 public:
  explicit TRasterUndo(TElementoGPS* e) : elemento(e) {}
  ~TRasterUndo() override;
  TRasterUndo(const TRasterUndo&) = delete;
  TRasterUndo& operator=(const TRasterUndo&) = delete;

  // Keeps the value only for the first change of the cell. Cells outside the record's size
  // are ignored.
  void AddPoint(int columna, int fila, int valor);
  // The saved value of a cell; the unset value where none was saved or outside the grid.
  int32_t Valor(int columna, int fila) const;
  bool TieneMalla() const { return malla != nullptr; }

  TElementoGPS* elemento;  // not owned
  int32_t origen_x = 0, origen_y = 0;
  int32_t ancho = 0, alto = 0;  // in cells, set by the record's owner
  int32_t columnas = 0, filas = 0;
  int32_t sin_valor = 0;

 private:
  int32_t* malla = nullptr;  // row after row
};

class TRasterUndoGroup : public TUndoVirtual {
 public:
  TRasterUndo* Busca(TElementoGPS& e);
  // Whether the group holds a record.
  bool Compacta() { return registros.Numero() > 0; }
  // Every record in turn; true when any put something back.
  bool Undo() override;

  VectorP<TRasterUndo> registros{0, 10, true};
};
