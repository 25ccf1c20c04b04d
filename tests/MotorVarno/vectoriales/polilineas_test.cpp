// The polyline set as undo uses it: its lines, removal and the selection that follows them.
#include "MotorVarno/vectoriales/polilineas.h"

#include <gtest/gtest.h>

TEST(TCjtoPolilineasCoords, RemovingLinesKeepsTheSelectionOnItsLine) {
  TCjtoPolilineasCoords set(nullptr);
  TPolilineaCoords* l[4];
  for (int i = 0; i < 4; i++) {
    l[i] = new TPolilineaCoords(nullptr);
    EXPECT_EQ(set.Anyade_Linea(*l[i]), i);
    EXPECT_EQ(l[i]->Padre(), &set);
  }
  set.linea_select = 2;
  set.vertice_select = 5;
  ASSERT_TRUE(set.Elimina_Linea(0, true));  // before it: the index follows
  EXPECT_EQ(set.linea_select, 1);
  EXPECT_EQ(set.vertice_select, 5);
  ASSERT_TRUE(set.Elimina_Linea(2, true));  // after it: unchanged
  EXPECT_EQ(set.linea_select, 1);
  TPolilineaCoords* sacada = &set.lineas[1];
  ASSERT_TRUE(set.Elimina_Linea(1, false));  // itself, kept alive: no selection left
  EXPECT_EQ(set.linea_select, -1);
  EXPECT_EQ(set.vertice_select, -1);
  EXPECT_EQ(sacada, l[2]);
  delete sacada;
  EXPECT_FALSE(set.Elimina_Linea(5, true));
  EXPECT_EQ(set.NumeroLineas(), 1);
  VectorP<TElementoGPS> hijos{0, 10, false};
  EXPECT_EQ(set.ObtenHijos_Adv(hijos, nullptr), 1);
  EXPECT_EQ(&hijos[0], l[1]);
}

TEST(TPolilineaCoords, AssignmentCopiesContentNotParentOrFlags) {
  TCjtoPolilineasCoords set(nullptr);
  TPolilineaCoords a(&set), b(nullptr);
  a.nombre = "river";
  TPuntoCoord p;
  p.lat = 10;
  p.lon = 20;
  a.Anyade_Punto(p);
  b.TeModifique();
  b = a;
  EXPECT_STREQ(b.nombre.c_str(), "river");
  ASSERT_EQ(b.NumeroPuntos(), 1);
  EXPECT_EQ(b[0], p);
  EXPECT_EQ(b.Padre(), nullptr);
  EXPECT_TRUE(b.Modificado());
  a[0].lat = 11;  // its own copy
  EXPECT_EQ(b[0].lat, 10);
}
