// The polyline edit history: undo and redo of deletions, additions and changes, chained
// actions, its limit of 20 and its binding to one set.
#include "MotorVarno/polilineas/undo_lineas.h"

#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/polilineas/polilineas_coords.h"

namespace {
TPolilineaCoords& Linea_Lineas(TCjtoPolilineasCoords& s, const char* nom, int vertices) {
  TPolilineaCoords* l = new TPolilineaCoords(&s);
  l->nombre = nom;
  for (int i = 0; i < vertices; i++) l->puntos.Anyade(TPuntoCoord());
  s.Anyade_Linea(*l);
  return *l;
}

std::string Nombres(TCjtoPolilineasCoords& s) {
  std::string r;
  for (int i = 0; i < s.lineas.Numero(); i++)
    r += std::string(s.lineas[i].nombre.c_str()) + "/" + std::to_string(s.lineas[i].Numero_Vertices()) + " ";
  return r;
}
}  // namespace

TEST(TUndoEditLineas, ADeletedLineComesBackAtItsIndex) {
  TCjtoPolilineasCoords s(nullptr);
  Linea_Lineas(s, "a", 2);
  TPolilineaCoords& b = Linea_Lineas(s, "b", 3);
  Linea_Lineas(s, "c", 1);
  s.linea_select = 1;
  s.vertice_select = 2;
  TUndoEditLineas h;
  h.Empila_Linea(s, b, true, false, false);
  s.Elimina_Linea(1);
  s.linea_select = -1;
  s.vertice_select = -1;

  h.Undo(s);
  EXPECT_EQ(Nombres(s), "a/2 b/3 c/1 ");
  EXPECT_EQ(s.linea_select, 1);  // exchanged with the saved values
  EXPECT_EQ(s.vertice_select, 2);
  EXPECT_EQ(h.Numero_Undo(), 0);
  EXPECT_EQ(h.Numero_Redo(), 1);
  h.Redo(s);
  EXPECT_EQ(Nombres(s), "a/2 c/1 ");
  EXPECT_EQ(s.linea_select, -1);
  h.Undo(s);
  EXPECT_EQ(Nombres(s), "a/2 b/3 c/1 ");
  EXPECT_EQ(s.lineas[1].Padre(), &s);
  h.Undo(s);  // empty: nothing
  EXPECT_EQ(Nombres(s), "a/2 b/3 c/1 ");
}

TEST(TUndoEditLineas, ChangesAndAdditionsOfOneActionGoTogether) {
  TCjtoPolilineasCoords s(nullptr);
  TPolilineaCoords& a = Linea_Lineas(s, "a", 2);
  TUndoEditLineas h;
  h.Empila_Linea(s, a, false, false, false);  // a change ...
  a.nombre = "a2";
  a.puntos.Anyade(TPuntoCoord());
  TPolilineaCoords& n = Linea_Lineas(s, "n", 4);
  h.Empila_Linea(s, n, false, true, true);  // ... and an addition in the same action
  EXPECT_EQ(Nombres(s), "a2/3 n/4 ");

  h.Undo(s);
  EXPECT_EQ(Nombres(s), "a/2 ");
  EXPECT_TRUE(a.Modificado());
  EXPECT_EQ(h.Numero_Redo(), 2);
  h.Redo(s);
  EXPECT_EQ(Nombres(s), "a2/3 n/4 ");
  EXPECT_EQ(h.Numero_Undo(), 2);
}

TEST(TUndoEditLineas, TwentyEntriesANewPushForgetsRedoAndAnotherSetStartsAfresh) {
  TCjtoPolilineasCoords s(nullptr), otro(nullptr);
  TPolilineaCoords& a = Linea_Lineas(s, "a", 1);
  TUndoEditLineas h;
  for (int i = 0; i < 21; i++) {
    h.Empila_Linea(s, a, false, false, false);
    a.puntos.Anyade(TPuntoCoord());  // 1 + i vertices recorded
  }
  EXPECT_EQ(h.Numero_Undo(), 20);  // the oldest went
  for (int i = 0; i < 20; i++) h.Undo(s);
  EXPECT_EQ(a.Numero_Vertices(), 2);  // back to the second push, not the first
  EXPECT_EQ(h.Numero_Redo(), 20);
  h.Empila_Linea(s, a, false, false, false);
  EXPECT_EQ(h.Numero_Redo(), 0);
  EXPECT_EQ(h.Numero_Undo(), 1);

  TPolilineaCoords& b = Linea_Lineas(otro, "b", 1);
  h.Empila_Linea(otro, b, false, false, false);
  EXPECT_EQ(h.Numero_Undo(), 1);  // the first set's entry was discarded
  h.Undo(s);                      // binding back discards again
  EXPECT_EQ(h.Numero_Undo(), 0);
  EXPECT_EQ(h.Numero_Redo(), 0);
}
