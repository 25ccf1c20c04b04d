// The relief brush through the desktop viewer over two overlapping grids, its undo, and hole
// filling of a relief and of a multiple selection, on grids written as files.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/visor/visor_dem_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using visor_dem_prueba::VisorDem;
using visor_prueba::VisorPuntero;

namespace {

// Cells of a ten thousandth of a degree: some 8 by 11 metres, so the brush of 16 pixels
// (metres) covers a few.
const double kDim = 1e-4;

int Alt(int c, int f) { return 500 + 3 * c + 2 * f; }

class VisorRetoque : public VisorDem {
 protected:
  // The grid's heights as saved bytes.
  std::string Bytes(TRelieve& r, const char* nombre) {
    DString e;
    const std::string f = dir.file(nombre);
    EXPECT_TRUE(r.Dem()->GravateComo(TStringNomFitx(f.c_str()), e, nullptr, nullptr)) << e.c_str();
    return varno_test::ReadFile(dir.file(std::string(nombre).replace(std::string(nombre).size() - 3, 3, "bil")));
  }
};

// One stroke over two reliefs (the second one's last column under the brush), painting some
// cells twice, is one undo step that restores both grids byte for byte.
TEST_F(VisorRetoque, StrokeOverTwoReliefsUndoesInOneStep) {
  TRelieve* a = Rejilla("a", 60, -30, -30, kDim, Alt);
  // b ends one column east of the centre.
  TRelieve* b = Rejilla("b", 40, -38, -20, kDim, [](int c, int f) { return 900 - c - f; });
  ASSERT_TRUE(a && b);
  const std::string a0 = Bytes(*a, "a0.hdr"), b0 = Bytes(*b, "b0.hdr");
  const int pila = v.datos.Undo().Numero();
  TPointIG p = VisorPuntero::Pixel(0, 0), q = VisorPuntero::Pixel(6, 0);
  visor_prueba::ManchaPincelRelieve(v.visor, p, 16);
  visor_prueba::ManchaPincelRelieve(v.visor, q, 16);
  visor_prueba::ManchaPincelRelieve(v.visor, p, 16);
  visor_prueba::FinManchaPincelRelieve(v.visor);
  EXPECT_EQ(v.datos.Undo().Numero(), pila + 1);
  EXPECT_TRUE(a->Modificado() && b->Modificado());
  double col, fila;
  ASSERT_TRUE(b->Dem()->Posicion_Celda(VisorPuntero::En(0, 0), col, fila));
  EXPECT_EQ(b->Dem()->Altura_Bruta(39, (int)fila), -32000);  // the last column was painted
  EXPECT_NE(Bytes(*a, "a1.hdr"), a0);
  ASSERT_TRUE(v.datos.Undo().Undo());
  EXPECT_EQ(Bytes(*a, "a2.hdr"), a0);
  EXPECT_EQ(Bytes(*b, "b2.hdr"), b0);
}

// Command 603 writes the painted grid over its own file.
TEST_F(VisorRetoque, SavingWritesThePaintedGrid) {
  TRelieve* a = Rejilla("a", 60, -30, -30, kDim, Alt);
  ASSERT_TRUE(a);
  TPointIG p = VisorPuntero::Pixel(0, 0);
  visor_prueba::ManchaPincelRelieve(v.visor, p, 16);
  visor_prueba::FinManchaPincelRelieve(v.visor);
  v.escritorio.Ejecuta_Comanda(Command_Mapa3D_Guardar, false, "", 0);
  ASSERT_TRUE(u.cajas.empty()) << u.cajas[0];
  Tdem leido;
  DString e;
  ASSERT_TRUE(leido.Lee(TStringNomFitx(dir.file("a.hdr").c_str()), e, nullptr)) << e.c_str();
  EXPECT_EQ(leido.alturas, a->Dem()->alturas);
  EXPECT_EQ(leido.Altura_Bruta(30, 30), -32000);
  EXPECT_FALSE(a->Modificado());
}

TEST_F(VisorRetoque, StrokeOutsideEveryReliefLeavesNoUndoStep) {
  ASSERT_TRUE(Rejilla("a", 20, 200, 200, kDim, Alt));
  const int pila = v.datos.Undo().Numero();
  TPointIG p = VisorPuntero::Pixel(0, 0);
  visor_prueba::ManchaPincelRelieve(v.visor, p, 16);
  visor_prueba::FinManchaPincelRelieve(v.visor);
  EXPECT_EQ(v.datos.Undo().Numero(), pila);
  visor_prueba::FinManchaPincelRelieve(v.visor);  // no stroke: nothing
}

// The brush's holes filled again by command 658 come from their neighbours.
TEST_F(VisorRetoque, HoleFillingCommandFillsWhatTheBrushPunched) {
  TRelieve* a = Rejilla("a", 60, -30, -30, kDim, Alt);
  ASSERT_TRUE(a);
  TPointIG p = VisorPuntero::Pixel(0, 0);
  visor_prueba::ManchaPincelRelieve(v.visor, p, 16);
  visor_prueba::FinManchaPincelRelieve(v.visor);
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapa3D_Arreglar_Agujeros, a, false, "", 0);
  EXPECT_TRUE(u.cajas.empty());
  for (int f = 0; f < 60; f++)
    for (int c = 0; c < 60; c++) ASSERT_NEAR(a->Dem()->Altura_Bruta(c, f), Alt(c, f), 2) << c << "," << f;
}

// A relief read without heights fails first: the relief after it stays as it was, and the
// failure is shown.
TEST_F(VisorRetoque, MultipleSelectionStopsAtFirstFailure) {
  TRelieve* sin = new TRelieve(&v.datos.relieves);
  Escribe_Rejilla(dir.file("s"), 4, 4, std::vector<int16_t>(16, 1), lon, lat, kDim);
  DString e;
  ASSERT_TRUE(sin->LeeEx(TStringNomFitx(dir.file("s.hdr").c_str()), e, nullptr, true, nullptr));
  v.datos.relieves.Anyade(*sin);
  TRelieve* b = Rejilla("b", 10, 50, 50, kDim, [](int c, int f) { return c == 4 && f == 4 ? -9999 : 10; });
  ASSERT_TRUE(b);
  TElementoGPSMultipleProps& m = v.datos.Multiple();
  m.seleccionados.Anyade(*sin);
  m.seleccionados.Anyade(*b);
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapa3D_Arreglar_Agujeros, &m, false, "", 0);
  EXPECT_EQ(b->Dem()->Altura_Bruta(4, 4), -9999);
  ASSERT_EQ(u.cajas.size(), 1u);
  EXPECT_EQ(u.cajas[0], "The DEM has no heights");
  m.seleccionados.Vacia(false);
}

}  // namespace
