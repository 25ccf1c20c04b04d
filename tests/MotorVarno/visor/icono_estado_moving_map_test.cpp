// The moving map's status boxes: the text and colour a fix gives, and the row of the
// rectangle each box fills.
#include "MotorVarno/visor/icono_estado_moving_map.h"

#include <gtest/gtest.h>

#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "support/LienzoRaster.h"

// Estado 1 with a position is green and shows the type cut to four letters plus the satellite
// count, so ABCDEF with 7 gives ABCD7. A differential fix puts D in front and lowers the type, and
// vario puts V before that: 3D with 5 becomes VD3d5. Without a position, or with estado 0 or 2,
// the type stands alone.
TEST(Icono_Estado_MovingMap, TextAndColourOfAFix) {
  struct Caso {
    int estado;
    bool posicion;
    int satelites;
    const char* tipo;
    bool diferencial, vario;
    const char* texto;
    uint32_t color;  // 0x00BBGGRR
  };
  const Caso casos[] = {
      {1, true, 7, "3D", false, false, "3D7", 0x00FF00},
      {1, true, 7, "ABCDEF", false, false, "ABCD7", 0x00FF00},
      {1, true, 0, "GPS", true, false, "Dgps0", 0x00FF00},
      {1, true, 5, "3D", true, true, "VD3d5", 0x00FF00},
      {1, false, -1, "NO", false, false, "NO", 0x00FFFF},
      {0, true, 7, "3D", false, false, "3D", 0x0000FF},
      {2, true, 7, "3D", false, false, "3D", 0xFFFFFF},
  };
  for (const Caso& c : casos) {
    TDatosGPSActual f;
    f.estado = c.estado;
    f.tiene_posicion = c.posicion;
    f.satelites = c.satelites;
    f.tipo_fix = c.tipo;
    f.diferencial = c.diferencial;
    f.hay_vario = c.vario;
    DString t;
    TColorIG color;
    Texto_Icono_Estado_MovingMap(f, t, color);
    EXPECT_STREQ(t.c_str(), c.texto) << c.tipo;
    EXPECT_EQ(color.color & 0xFFFFFF, c.color) << c.tipo;
  }
}

TEST(Icono_Estado_MovingMap, BoxesFillTheirRow) {
  varno_test::LienzoIDC l(60, 90);
  TDatosGPSActual f;
  f.estado = 1;
  f.tiene_posicion = true;
  f.satelites = 7;
  // Row 1 is the middle of three 30-pixel rows, y 30 to 59, so only the sample at y 45 may turn
  // green.
  Pinta_Icono_Estado_MovingMap(l.dc, TRectIG(0, 0, 60, 90), f, 1);
  EXPECT_EQ(l(30, 10), 0xFFFFFFu);
  EXPECT_EQ(l(30, 45), 0x00FF00u);  // pixels are 0x00RRGGBB
  EXPECT_EQ(l(30, 75), 0xFFFFFFu);
  // No error text gives a cyan bottom row and "timeout" a red one; the middle row must keep the
  // green of the first call.
  DString sin_error, error("timeout");
  Pinta_Icono_Estado_EnviosMovingMap(l.dc, TRectIG(0, 0, 60, 90), "GPRS", sin_error);
  EXPECT_EQ(l(30, 75), 0x00FFFFu);
  Pinta_Icono_Estado_EnviosMovingMap(l.dc, TRectIG(0, 0, 60, 90), "GPRS", error);
  EXPECT_EQ(l(30, 75), 0xFF0000u);
  EXPECT_EQ(l(30, 45), 0x00FF00u);
}
