// The element lists' table drawn through the font renderer: its captions in the bold of the
// face fontconfig gives for "Tahoma", its cells in the regular weight, each text inside its
// own box, the selected row's text in the selection text colour and a search match's yellow
// behind the match alone.
#include <gtest/gtest.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "forms/comun/property_table_2d.h"
#include "forms/wx/wx_Font_Render.h"
#include "support/LienzoRaster.h"
#include "support/TestSupport.h"

using varno_test::LienzoIDC;

namespace {

const char* const kPalabras[] = {"Speed", "Name", "Time"};

bool Texto_Tabla(void*, int fila, int columna, DString& t, int& inicio, int& fin) {
  t = fila == 2 && columna == 1 ? "abcdef" : kPalabras[columna];
  if (fila == 2 && columna == 1) inicio = 2, fin = 4;
  return true;
}
bool Pinta(void*, IDC&, const TRectIG&, int, int) { return false; }

struct Recuento {
  int tinta = 0, fuera = 0, rojizos = 0, amarillos = 0;
  int x0 = 1 << 30, x1 = -1;  // span of the yellow
};
// Pixels of r unlike the fill, and of them those outside the box [izq, der).
Recuento Cuenta(const LienzoIDC& l, const TRectIG& r, uint32_t relleno, int izq, int der) {
  Recuento c;
  for (int y = r.top; y < r.bottom; y++)
    for (int x = r.left; x < r.right; x++) {
      const uint32_t p = l(x, y);
      if (p == 0xFFFF00) {
        c.amarillos++;
        c.x0 = std::min(c.x0, x);
        c.x1 = std::max(c.x1, x);
      }
      if ((p >> 16) > 0x60) c.rojizos++;
      if (p == relleno) continue;
      c.tinta++;
      if (x < izq || x >= der) c.fuera++;
    }
  return c;
}

TEST(TFontRender, TableTextsInTheirBoxesInTahomaBoldAndRegular) {
  VARNO_REQUIRE_WX();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  SkinVarnoxis.Init(true);
  SkinVarnoxis.BackgroundWin = TColorIG(0xFFFFFF);
  SkinVarnoxis.TextWin = TColorIG(0);
  SkinVarnoxis.MenuSelectedBackground = TColorIG(0x804000);
  SkinVarnoxis.MenuSelectedText = TColorIG(0xFFFFFF);
  TFontRender f;
  f.Instala();

  TPropertyTable2D_QRB t;
  for (const char* p : kPalabras) t.columnas.push_back({p, 80});
  t.SetNumFilas(3);
  t.Selecciona(1);
  t.columna_foco = 2;
  t.fn_pinta = Pinta;
  t.fn_texto_marca = Texto_Tabla;
  LienzoIDC l(400, 120);
  t.Paint(l.dc);

  // Columns are painted from x = 11 + 100 c; captions from 23 px in, cell texts from 22.
  for (int c = 0; c < 3; c++) {
    const int x = 11 + 100 * c;
    const TRectIG caption(x + 20, 11, x + 100, 31), celda(x + 20, 31, x + 100, 50);
    const Recuento negrita = Cuenta(l, caption, 0xFFFFFF, x + 23, x + 97);
    const Recuento normal = Cuenta(l, celda, 0xFFFFFF, x + 22, x + 98);
    EXPECT_GT(normal.tinta, 20) << kPalabras[c];
    EXPECT_GT(negrita.tinta, normal.tinta * 115 / 100) << kPalabras[c];
    EXPECT_EQ(negrita.fuera + normal.fuera, 0) << kPalabras[c];
  }
  // The selected row: its texts in the selection text colour (white, the fill has no red) on
  // the selection fill.
  const Recuento sel = Cuenta(l, TRectIG(111 + 20, 51, 211, 70), 0x004080, 111 + 22, 211 - 2);
  EXPECT_GT(sel.rojizos, 20);
  EXPECT_EQ(sel.fuera, 0);
  // The match "cd" of "abcdef": yellow from the width of "ab" to that of "abcd".
  l.dc.SetFont(t.fuente_celdas);
  const int ab = l.dc.GetTextExtent("ab", 2).cx, abcd = l.dc.GetTextExtent("abcd", 4).cx;
  const Recuento m = Cuenta(l, TRectIG(111, 71, 211, 90), 0xFFFFFF, 111 + 22, 211 - 2);
  EXPECT_GT(m.amarillos, 20);
  EXPECT_EQ(m.x0, 111 + 22 + ab);
  EXPECT_EQ(m.x1, 111 + 22 + abcd - 1);
  SkinVarnoxis.Init(true);
}

}  // namespace
