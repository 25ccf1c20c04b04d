// The scale choices: the standard list, the entries for a value and for the current view,
// and the comparison with the view's scale.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/superposiciones/escalas_norm.h"
#include "MotorVarno/superposiciones/rejilla_prueba.h"

using rejilla_prueba::Rejilla;

namespace {

// Builds the scale list with and without a view and checks its entries, their texts and the
// selected index. Texto finds an entry by its metres per pixel, so most checks don't depend on its
// place; it returns the first match, which matters when the view's own scale equals a standard
// one.
std::string Texto(VectorP<TValCampo>& l, double numero) {
  for (int i = 0; i < l.Numero(); i++)
    if (std::fabs(l[i].numero - numero) < 1e-6) return l[i].texto.c_str();
  return "(missing)";
}

}  // namespace

using EscalasNorm = Rejilla;

TEST_F(EscalasNorm, WithoutAViewTheStandardScalesAndNoComparison) {
  VectorP<TValCampo> lista{0, 10, true};
  lista.Anyade(*new TValCampo(7, "old"));
  int sel = -1;
  Crea_Lista_Escalas_Norm(nullptr, lista, sel, 0, false);
  // The "old" entry is gone: 13 is the entry for 0 plus the twelve standard scales.
  ASSERT_EQ(lista.Numero(), 13);
  EXPECT_EQ(sel, 0);
  EXPECT_EQ(lista[0].numero, 0);
  EXPECT_STREQ(lista[0].texto.c_str(), "T143");
  const double esperados[12] = {500, 200, 100, 50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1};
  for (int i = 0; i < 12; i++) EXPECT_NEAR(lista[i + 1].numero, esperados[i], 1e-6) << i;
  // The second figure is metres per pixel times 10000, and decimals grow as the scale shrinks: 5,
  // 2.0, 0.50.
  EXPECT_EQ(Texto(lista, 5), "5 m/pix   1:50000");
  EXPECT_EQ(Texto(lista, 2), "2.0 m/pix   1:20000");
  EXPECT_EQ(Texto(lista, 0.5), "0.50 m/pix   1:5000");

  // A value outside the standard list gets its own entry right after the first, and sel moves to
  // it.
  Crea_Lista_Escalas_Norm(nullptr, lista, sel, 3, false);
  EXPECT_EQ(lista.Numero(), 14);
  EXPECT_EQ(sel, 1);
  EXPECT_EQ(lista[1].numero, 3);
  EXPECT_STREQ(lista[1].texto.c_str(), "3.0 m/pix   1:30000");
}

TEST_F(EscalasNorm, TheViewsScaleIsListedAndComparedWith) {
  struct Caso {
    bool inverso;
    const char *de5, *de20, *de10;
  };
  // At 10 metres a pixel, 5 gets one text and 20 the other, and inverso swaps them. The equal
  // scale, 10, goes with the coarser side.
  const Caso casos[] = {{false, "T145", "T144", "T144"}, {true, "T144", "T145", "T145"}};
  for (const Caso& c : casos) {
    vista_prueba::Coordenadas v;
    v.escala = 0.1f;  // 10 metres a pixel
    VectorP<TValCampo> lista{0, 10, true};
    int sel = -1;
    Crea_Lista_Escalas_Norm(&v, lista, sel, 0, c.inverso);
    ASSERT_EQ(lista.Numero(), 14);
    EXPECT_EQ(sel, 0);
    EXPECT_NEAR(lista[1].numero, 10, 1e-5);
    EXPECT_EQ(std::string(lista[1].texto.c_str()), "10 m/pix   T185");
    EXPECT_EQ(Texto(lista, 5), std::string("5 m/pix   1:50000 (") + c.de5 + ")");
    EXPECT_EQ(Texto(lista, 20), std::string("20 m/pix   1:200000 (") + c.de20 + ")");
    // Taken by index because Texto would stop at the view's own entry in 1; the standard 10 comes
    // after 500, 200, 100, 50 and 20, in 7.
    EXPECT_EQ(std::string(lista[7].texto.c_str()), std::string("10 m/pix   1:100000 (") + c.de10 + ")");
  }
  // A view scale of 1e-7 pixels a metre or less is no scale.
  vista_prueba::Coordenadas v;
  v.escala = 5e-8f;
  VectorP<TValCampo> lista{0, 10, true};
  int sel = -1;
  Crea_Lista_Escalas_Norm(&v, lista, sel, 0, false);
  // Same result as with no view: no entry for its scale and no comparison in brackets.
  EXPECT_EQ(lista.Numero(), 13);
  EXPECT_EQ(Texto(lista, 5), "5 m/pix   1:50000");
}
