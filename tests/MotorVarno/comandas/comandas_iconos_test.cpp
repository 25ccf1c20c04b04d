// Pictures of the commands and what a command does to its button or menu.
#include <gtest/gtest.h>

#include "MotorVarno/comandas/comandas.h"

TEST(ComandasIconos, PicturesByStateAndPlace) {
  struct Caso {
    int comanda;
    bool marcado, menu;
    int icono;
  } casos[] = {
      {500, false, false, 136},   // unknown: the generic picture on a button
      {500, false, true, -1},     // and none in a menu
      {201, true, false, 29},     // two-state, on
      {201, true, true, 29},
      {201, false, false, 14},    // and off
      {1311, true, false, 32},    // two-state ids share pictures
      {708, false, true, 9},
      {11, false, false, -1},     // never a picture, whatever the place
      {2305, true, false, -1},
      {270, false, false, -1},
      {576, false, true, -1},
      {10, false, false, 60},     // first and last entries of the table
      {3015, false, true, 28},
      {701, true, false, 1},      // one-picture ids ignore the state
      {1650, false, false, 121},
  };
  for (const Caso& c : casos) EXPECT_EQ(IDiconComanda(c.comanda, c.marcado, c.menu), c.icono) << c.comanda;
}

TEST(ComandasIconos, RepeatingMenuKeepingAndRecentLists) {
  // Edges of every range and their neighbours.
  struct Caso {
    int comanda;
    bool repite, cierra, recientes;
  } casos[] = {
      {101, true, true, false},   {103, false, true, false},  {131, false, true, false},
      {132, true, true, false},   {135, true, true, false},   {136, false, true, false},
      {1347, true, true, false},  {1348, false, true, false}, {1358, true, true, false},
      {129, false, false, false}, {269, false, false, false}, {270, false, false, false},
      {271, false, true, false},  {2508, false, true, false}, {2505, false, false, false},
      {2542, false, false, false}, {2543, false, true, false}, {509, false, true, true},
      {510, false, true, false},  {585, false, true, true},   {589, false, true, true},
      {590, false, true, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(ComandaRepetitiva(c.comanda), c.repite) << c.comanda;
    EXPECT_EQ(ComandaCierraMenu(c.comanda), c.cierra) << c.comanda;
    EXPECT_EQ(isCommandRecentFiles(c.comanda), c.recientes) << c.comanda;
  }
}
