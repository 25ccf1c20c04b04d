#include "ModulosComunes/geometria/rect4d.h"

#include <gtest/gtest.h>

#include "ModulosComunes/dibujo/objetos_idc.h"

static TRect4d Esquinas(vector2D a, vector2D b, vector2D c, vector2D d) {
  TRect4d r;
  r.esquina[0] = a;
  r.esquina[1] = b;
  r.esquina[2] = c;
  r.esquina[3] = d;
  return r;
}

TEST(Rect4d, ImportaAndSignedArea) {
  TRect4d r;
  r.Importa(TRectIG(0, 0, 10, 20));
  EXPECT_EQ(r.esquina[1].x, 10);
  EXPECT_EQ(r.esquina[1].y, 0);
  EXPECT_EQ(r.esquina[3].y, 20);
  EXPECT_EQ(r.Area(), -200);
  // Set_Extremos goes round the other way.
  r.Set_Extremos(vector2D(0, 0), vector2D(10, 20));
  EXPECT_EQ(r.esquina[1].y, 20);
  EXPECT_EQ(r.Area(), 200);
}

TEST(Rect4d, EnclosingRectangles) {
  TRect4d r = Esquinas({5.4, -1}, {10.6, 5}, {5, 10.5}, {-0.5, 5});
  TRectIGd d;
  r.Rect_Excrito(d);
  EXPECT_EQ(d.left, -0.5);
  EXPECT_EQ(d.right, 10.6);
  EXPECT_EQ(d.top, 10.5);
  EXPECT_EQ(d.bottom, -1);
  TRectIG i, ins;
  r.Rect_Excrito(i);
  EXPECT_EQ(i, TRectIG(-1, -1, 11, 10));  // -0.5 and 10.5 round down on the tie
  r.Rect_Inscrito(ins);
  EXPECT_EQ(ins, i);
}

TEST(Rect4d, RectMedio) {
  struct Case {
    const char* nombre;
    TRect4d r;
    TRectIG want;
  };
  const Case cases[] = {
      {"square", Esquinas({0, 0}, {10, 0}, {10, 10}, {0, 10}), TRectIG(0, 0, 10, 10)},
      {"diamond", Esquinas({5, 0}, {10, 5}, {5, 10}, {0, 5}), TRectIG(2, 2, 8, 8)},
      {"flat", Esquinas({0, 3}, {4, 3}, {9, 3}, {2, 3}), TRectIG(0, 3, 9, 3)},
      {"zero width", Esquinas({3, 0}, {3, 4}, {3, 9}, {3, 2}), TRectIG(3, 0, 3, 9)},
      // Half the area of its 20 x 10 box, same proportions: 14.1 x 7.07 around (10, 5).
      {"dented", Esquinas({0, 0}, {20, 0}, {20, 10}, {10, 5}), TRectIG(3, 2, 17, 8)},
  };
  for (const Case& c : cases) {
    TRectIG out;
    c.r.Rect_Medio(out);
    EXPECT_EQ(out, c.want) << c.nombre << ": " << out.left << "," << out.top << "," << out.right << ","
                           << out.bottom;
  }
}
