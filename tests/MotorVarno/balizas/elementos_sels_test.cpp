#include "MotorVarno/balizas/elementos_sels.h"

#include <gtest/gtest.h>

#include "MotorVarno/elementos/elemento_gps.h"

TEST(TTElementoGPS_Sels, SelectionMask) {
  TElementoGPS a(TIPO_OBJ_BALIZAS, nullptr), b(TIPO_OBJ_BALIZAS, nullptr), c(TIPO_OBJ_BALIZAS, nullptr);
  VectorP<TElementoGPS> una(0, 10, false), dos(0, 10, false);
  una.Anyade(b);
  dos.Anyade(b);
  dos.Anyade(c);
  struct Caso {
    TElementoGPS* sel;
    TElementoGPS* bajo;
    VectorP<TElementoGPS>* multiple;
    TElementoGPS* e;
    int mascara;
  } casos[] = {
      {&a, &a, nullptr, &a, 3},     // selected and under the pointer
      {&a, nullptr, nullptr, &a, 1},
      {nullptr, &a, nullptr, &a, 2},
      {&a, &b, nullptr, &c, 0},     // no list: only the two pointers decide
      {&a, nullptr, &una, &b, 0},   // a selection of one: membership alone does not count
      {&a, nullptr, &dos, &b, 1},
      {&a, &c, &dos, &c, 3},
      {&b, nullptr, &dos, &b, 1},   // the selected element itself
      {&a, nullptr, &dos, &a, 1},
  };
  for (const Caso& k : casos) {
    TTElementoGPS_Sels s;
    s.seleccionado = k.sel;
    s.senyalado = k.bajo;
    s.seleccion_multiple = k.multiple;
    EXPECT_EQ(s.GetSelMask(k.e), k.mascara) << (&k - casos);
  }
  TTElementoGPS_Sels vacio;
  EXPECT_EQ(vacio.flags, 0);
  EXPECT_EQ(vacio.indice, -1);
  EXPECT_EQ(vacio.indice2, -1);
}
