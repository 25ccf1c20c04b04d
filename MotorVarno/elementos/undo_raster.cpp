#include "MotorVarno/elementos/undo_raster.h"

TRasterUndo::~TRasterUndo() { delete[] malla; }

void TRasterUndo::AddPoint(int columna, int fila, int valor) {
  // A caller's cell outside the raster would land in another cell or beyond the grid.
  if (columna < 0 || fila < 0 || columna >= ancho || fila >= alto) return;
  if (!malla) {
    origen_x = origen_y = 0;
    columnas = ancho;
    filas = alto;
    int64_t n = (int64_t)columnas * filas;
    malla = new int32_t[(size_t)n];
    for (int64_t i = 0; i < n; i++) malla[i] = sin_valor;
  }
  // The size may have changed after the grid was made: the grid's own size rules.
  if (columna >= columnas || fila >= filas) return;
  int32_t& celda = malla[(int64_t)fila * columnas + columna];
  if (celda == sin_valor) celda = valor;
}

int32_t TRasterUndo::Valor(int columna, int fila) const {
  if (!malla || columna < 0 || fila < 0 || columna >= columnas || fila >= filas) return sin_valor;
  return malla[(int64_t)fila * columnas + columna];
}

TRasterUndo* TRasterUndoGroup::Busca(TElementoGPS& e) {
  for (int i = 0; i < registros.Numero(); i++)
    if (registros[i].elemento == &e) return &registros[i];
  return nullptr;
}

bool TRasterUndoGroup::Undo() {
  bool alguno = false;
  for (int i = 0; i < registros.Numero(); i++)
    if (registros[i].Undo()) alguno = true;
  return alguno;
}
