#pragma once
// Fills the program's projection registry once per test process, after the datum table.
#include <gtest/gtest.h>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"

inline void Registro_Iniciado() {
  Carga_Tabla_Datums();
  // Once per process, whichever test file of the suite comes first.
  if (ListaProyecciones->Numero() > 0) return;
  DString error;
  ASSERT_TRUE(ListaProyecciones->Init(error)) << error.c_str();
}
